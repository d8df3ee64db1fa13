#pragma once

#include "core/Screen.h"
#include "setup/UtilityTool.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace wms {

class FlexGrid;
class ImportLogSession;
class LookupCombo;

// The system utility tool box: a menu of the tools the user's group holds
// (grdMenu) and, for the tool chosen, its frame and the two action buttons.
// Every tool is a UtilityTool in a file of its own, registered with
// WMS_REGISTER_UTILITY_TOOL; the screen keeps the state the tools share,
// the frames several tools use, the working folders and the import log.
class frmUtilityMiscell : public Screen
{
    Q_OBJECT

public:
    explicit frmUtilityMiscell(QWidget *parent = nullptr);
    ~frmUtilityMiscell() override;

    // The chosen tool: its code and title (columns 1 and 2 of the menu row).
    QString Selected_Tool;
    QString Selected_Tool_Title;

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override {}
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // The tool menu and the set-up of the chosen row.
    void Load_Tool_Menu();
    void grdMenu_Click();
    // The two action buttons.
    void cmdUpdate_Click();
    void cmdUpdate2_Click();

    // The working folders and the product import log (kept while open).
    int Open_Import_Logs();
    void Write_Import_Log(const QString &kind, const QString &message);
    QString Move_Import_File(const QString &kind, const QString &file);
    ImportLogSession &importLog() const { return *m_importLog; }
    // A file chosen through the screen's open dialog (empty on cancel).
    QString chooseFile(const QString &title);

    // The tool that serves a code (null for none) and the chosen one.
    UtilityTool *toolFor(const QString &code) const;
    UtilityTool *currentTool() const { return toolFor(Selected_Tool); }
    FlexGrid *menuGrid() const { return grdMenu; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

private:
    friend class UtilityTool;

    void buildLayout();
    void buildSharedFrames();
    void createTools();
    void commonReset();
    void cboCode_DropDown();
    void cboCode_LostFocus();
    void cmdDate_Click();
    void cmdFileName_Click();
    void refreshClientWarehouses(const QString &client);

    FlexGrid *grdMenu;
    QGroupBox *fraCode;
    QLabel *lblCode;
    LookupCombo *cboCode;
    QLineEdit *txtCode;
    QPushButton *cmdUpdate, *cmdUpdate2;
    QVBoxLayout *toolArea;
    UtilitySharedControls m_shared{};
    QList<QGroupBox *> m_frames; // every frame the common reset hides

    QList<UtilityTool *> m_tools;
    QMap<QString, UtilityTool *> m_toolByCode;
    std::unique_ptr<ImportLogSession> m_importLog;
    int m_menuRow = 0;
    bool m_codeChanged = false;
    bool m_codeCheckEnabled = true;
    bool m_firstActivation = true;
};

} // namespace wms
