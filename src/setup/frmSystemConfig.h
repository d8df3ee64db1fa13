#pragma once

#include "core/Screen.h"

#include <QDateTime>
#include <QMap>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace wms {

class FlexGrid;
class SystemConfigPage;

// The system configuration screen: a page menu (grdMenu) and, for the page
// chosen, its panels; each page is a SystemConfigPage (created in
// createPages()). The shell holds the panels several pages share and sends
// the toolbar's commands to the page shown.
//
// Opened from mnuAdminConfig, and by the main window at the first sign-on of
// an administrator to a database not yet configured: then modally, tagged
// kFirstSignOnTag, with its own Save, Delete and Clear buttons (the main
// window's toolbar cannot be reached behind a modal window).
class frmSystemConfig : public Screen
{
    Q_OBJECT

public:
    explicit frmSystemConfig(QWidget *parent = nullptr);
    ~frmSystemConfig() override;

    static const QString kFirstSignOnTag;

    // The screen state the pages read.
    QString Selected_Page;           // page key, upper case
    QString Selected_Page_Title;     // the menu row's second cell
    QString Selected_Parameter_Type; // grdParameter's row, upper case
    qint16 Parameter_Code_Length = 0;

    void cmdHelp() override;
    void cmdGet() override;
    void cmdClear() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdSave() override;

    // Fills a list with the call names "stored_procedure_get " answers for an
    // object type ("P", "FN") and option ("R": those the report map allows).
    void Load_StoredProcedure(QComboBox *list, const QString &type, const QString &option);

    // The shell's own routines: the deletes of a parameter code and of a
    // state (each asks first) and the parameter list report.
    void ParameterDelete();
    void StateDelete();
    void Print_Parameter_List(bool preview);

    // Page menu and page switch.
    void Load_Page_Menu();
    void grdMenu_Click();
    void grdParameter_Click();
    void Setup_Parameter_Grids();
    // The page object for a key: its own page, else the parameter page.
    SystemConfigPage *pageFor(const QString &key) const;
    SystemConfigPage *currentPage() const;
    bool isParameterPage(const QString &key) const;
    // The menu grid (for tests and the first-sign-on opening).
    FlexGrid *menuGrid() const { return grdMenu; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

private:
    friend class SystemConfigPage;

    void buildLayout();
    void createPages();
    void addPage(SystemConfigPage *page);
    void hideAllPanels();
    void txtCode_Change();

    FlexGrid *grdMenu;
    // fraParameter: option grid, code grid, the selected parameter, fraParam and fraState.
    QGroupBox *fraParameter;
    FlexGrid *grdParameter;
    FlexGrid *Grid;
    QLabel *lblParameter;
    QGroupBox *fraParam;
    QLineEdit *txtCode, *txtDescription;
    QComboBox *cboValue;
    QLabel *lblValue, *lblMaker, *lblUpdate;
    QGroupBox *fraState;
    QComboBox *cboCountry;
    QLineEdit *txtStateCode, *txtStateName;
    QVBoxLayout *parameterSlot;
    // fraProcedure: the list grid.
    QGroupBox *fraProcedure;
    FlexGrid *grdProcedure;
    QVBoxLayout *procedureSlot;
    // fraDocRef: series groups, the list grid and the chosen group.
    QGroupBox *fraDocRef;
    FlexGrid *grdSeries, *grdDocRef;
    QLineEdit *txtSeqGroup;
    QVBoxLayout *docRefSlot;
    QVBoxLayout *pageArea;
    // The first-sign-on buttons.
    QPushButton *cmdSaveButton, *cmdDeleteButton, *cmdClearButton;

    QMap<QString, SystemConfigPage *> m_pages; // page key -> page; "" the parameter page
    int m_menuRow = 0;
    int m_optionRow = 0;
    bool m_firstActivation = true;
};

} // namespace wms
