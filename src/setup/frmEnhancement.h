#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <QStringList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;

namespace wms {

class FlexGrid;
class ScreenPage;
class SystemUpdatePage;
class CustomRequestPage;

// The enhancement history screen: the enhancements of the installed system,
// a free note per stored procedure and function, the system update history
// (SystemUpdatePage) and, for the support user on the support database, the
// client customisation requests (CustomRequestPage).
class frmEnhancement : public Screen
{
    Q_OBJECT

public:
    explicit frmEnhancement(QWidget *parent = nullptr);
    ~frmEnhancement() override;

    void cmdGet() override;
    void cmdSave() override;
    void cmdClear() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // A note in the chunks it is stored in: at most 2000 characters each, no
    // chunk beginning or ending with a blank (call texts trim them), and an
    // empty chunk after a full last one, so an empty note is one empty chunk.
    static QStringList Note_Chunks(const QString &note);
    static constexpr int kNoteChunkLength = 2000;

    void tabOption_Click();
    void Load_Enhancement_List();
    void Grid_Click();
    void Get_Enhancement();
    void Save_Enhancement();
    void Print_Enhancement_Report(bool preview);
    void Load_Procedure_List(const QString &objectType);
    void grdProcedure_Click();
    void Get_Procedure_Notes();
    // True when the whole note was stored (or the user kept it as it was).
    bool Save_Procedure_Notes();

    QString currentTab() const { return Current_Tab; }
    QString noteObject() const { return m_noteObject; }
    SystemUpdatePage *systemUpdatePage() const { return m_systemUpdate; }
    CustomRequestPage *customPage() const { return m_custom; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void buildLayout();
    void Setup_Grids();
    void declareToolbar(const QString &letters);
    // Runs the tab's work; a repeat (activation) keeps a note being edited.
    void showTab(bool repeat);
    void detailClear();
    ScreenPage *currentPage() const;

    QString Current_Tab;
    QString Database_Version;
    QString m_noteObject; // the object whose note the note box shows
    int m_listRow = 0, m_procedureRow = 0;

    QTabBar *tabOption;
    FlexGrid *Grid, *grdProcedure;
    QGroupBox *fraDetail, *fraProcedure;
    QLineEdit *txtEnhanceRef, *txtEnhanceSummary, *txtForm, *txtProgramProcedure, *txtStoredProcedure, *txtVersion,
        *txtBuild, *txtDBversion, *txtRequestor, *txtContact;
    QDateEdit *dtpDate;
    QPlainTextEdit *txtGenDescr, *txtSystemChange, *txtProcedure;
    QComboBox *cboType;
    RecordBinding m_enhancement; // the text fields, as enhancement_history_get answers them
    SystemUpdatePage *m_systemUpdate;
    CustomRequestPage *m_custom;
};

} // namespace wms
