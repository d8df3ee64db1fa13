/*
 * Shows and edits enhancement records, keeps a free note per stored procedure or function, and
 * hosts two pages for update history and customisation requests. The key of the chosen tab,
 * Current_Tab, steers the work: showTab sets it, shows the matching area and declares its toolbar,
 * and the commands branch on it or hand over to the page from currentPage. A click in the list
 * carries a reference into txtEnhanceRef, by which the record is read, saved and printed; notes
 * hang on m_noteObject instead. Form_Load must read the database version and set the tab before it
 * clears the detail fields.
 */
#include "setup/frmEnhancement.h"

#include "setup/CustomRequestPage.h"
#include "setup/SystemUpdatePage.h"

#include "core/Config.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmEnhancement);

namespace {
using TypeCode::C;
using TypeCode::DATE;
using TypeCode::N;

// The Tab key moves on to the next field here. A QPlainTextEdit would otherwise take it as a
// character of the text.
QPlainTextEdit *makeTextBox(QWidget *parent, const char *name)
{
    auto *box = makeNamed<QPlainTextEdit>(parent, QString::fromLatin1(name));
    box->setTabChangesFocus(true);
    return box;
}

// The revision number behind " Build " in the program's version text.
QString buildNumber(const QString &versionText)
{
    // The match needs a blank, the word Build, a blank and digits, in that case: "5.2 Build 417"
    // gives "417", while "5.2 build 417" and plain "5.2" give a null string, which leaves the
    // build box empty.
    const auto match = QRegularExpression(QStringLiteral(" Build (\\d+)")).match(versionText);
    return match.hasMatch() ? match.captured(1) : QString();
}
} // namespace

// The constructor sends no query of its own. Grid layouts, the list, the access check and the type
// choices wait for Form_Load. The toolbar letters set here are those showTab declares for the LIST
// tab, which is current first.
frmEnhancement::frmEnhancement(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmEnhancement"));
    setWindowTitle(QStringLiteral("System Enhancement History"));
    setToolbarLetters(QStringLiteral("PV"));
    setCaptionFromStatusBar(true);
    buildLayout();
}

frmEnhancement::~frmEnhancement() = default;

void frmEnhancement::buildLayout()
{
    // The keys, not the captions, are what showTab and the commands compare, so a caption can
    // change without touching the logic. LIST is added first and so becomes the current tab.
    tabOption = makeTabs(this, QStringLiteral("tabOption"), {});
    addKeyedTab(tabOption, QStringLiteral("Enhancements"), QStringLiteral("LIST"), QStringLiteral("List of Enhancements"));
    addKeyedTab(tabOption, QStringLiteral("Enhance Details"), QStringLiteral("DETAIL"),
                QStringLiteral("Detail of Selected Enhancement"));
    addKeyedTab(tabOption, QStringLiteral("Procedures"), QStringLiteral("PROCEDURE"),
                QStringLiteral("List of Stored Procedures"));
    addKeyedTab(tabOption, QStringLiteral("Functions"), QStringLiteral("FUNCTION"), QStringLiteral("List of Functions"));
    addKeyedTab(tabOption, QStringLiteral("System Update"), QStringLiteral("SYS_UPDATE"),
                QStringLiteral("System Update History"));

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));

    fraDetail = makeFrame(this, QStringLiteral("fraDetail"), QStringLiteral("Enhancement Details"));
    txtEnhanceRef = makeLineEdit(fraDetail, QStringLiteral("txtEnhanceRef"), 20);
    upperCaseTyping(txtEnhanceRef);
    dtpDate = makeDateBox(fraDetail, QStringLiteral("dtpDate"));
    cboType = makeCombo(fraDetail, QStringLiteral("cboType"), false);
    txtEnhanceSummary = makeLineEdit(fraDetail, QStringLiteral("txtEnhanceSummary"), 200);
    txtForm = makeLineEdit(fraDetail, QStringLiteral("txtForm"));
    txtProgramProcedure = makeLineEdit(fraDetail, QStringLiteral("txtProgramProcedure"));
    txtStoredProcedure = makeLineEdit(fraDetail, QStringLiteral("txtStoredProcedure"));
    txtVersion = makeLineEdit(fraDetail, QStringLiteral("txtVersion"), 30);
    txtBuild = makeLineEdit(fraDetail, QStringLiteral("txtBuild"), 10);
    txtDBversion = makeLineEdit(fraDetail, QStringLiteral("txtDBversion"), 30);
    txtRequestor = makeLineEdit(fraDetail, QStringLiteral("txtRequestor"), 60);
    txtContact = makeLineEdit(fraDetail, QStringLiteral("txtContact"), 60);
    txtGenDescr = makeTextBox(fraDetail, "txtGenDescr");
    txtSystemChange = makeTextBox(fraDetail, "txtSystemChange");
    auto *detail = new QGridLayout(fraDetail);
    addField(detail, 0, 0, QStringLiteral("Enhancement Ref"), txtEnhanceRef);
    addField(detail, 0, 1, QStringLiteral("Date"), dtpDate);
    addField(detail, 0, 2, QStringLiteral("Type"), cboType);
    addField(detail, 1, 0, QStringLiteral("Enhancement Description"), txtEnhanceSummary, 3);
    addField(detail, 2, 0, QStringLiteral("Form Name"), txtForm, 3);
    addField(detail, 3, 0, QStringLiteral("Program Procedure"), txtProgramProcedure, 3);
    addField(detail, 4, 0, QStringLiteral("Stored Procedure"), txtStoredProcedure, 3);
    addField(detail, 5, 0, QStringLiteral("Program Version"), txtVersion);
    addField(detail, 5, 1, QStringLiteral("Program Build"), txtBuild);
    addField(detail, 5, 2, QStringLiteral("Database Version"), txtDBversion);
    addField(detail, 6, 0, QStringLiteral("Request Company"), txtRequestor);
    addField(detail, 6, 1, QStringLiteral("Contact Person"), txtContact);
    addField(detail, 7, 0, QStringLiteral("General Description of Change"), txtGenDescr, 3);
    addField(detail, 8, 0, QStringLiteral("System / Database Modification"), txtSystemChange, 3);

    fraProcedure = makeFrame(this, QStringLiteral("fraProcedure"), QStringLiteral("Stored Procedures Information"));
    grdProcedure = makeNamed<FlexGrid>(fraProcedure, QStringLiteral("grdProcedure"));
    txtProcedure = makeTextBox(fraProcedure, "txtProcedure");
    auto *notes = new QGridLayout(fraProcedure);
    notes->addWidget(grdProcedure, 0, 0);
    notes->addWidget(txtProcedure, 0, 1);
    // The grid's column keeps stretch 0, so extra width goes to the note box.
    notes->setColumnStretch(1, 2);

    // Both pages have to exist before their frames go into the layout below.
    m_systemUpdate = new SystemUpdatePage(this);
    m_custom = new CustomRequestPage(this);

    // The areas are stacked with equal stretch, but showTab leaves one of them visible at a time.
    // Hidden widgets take no room in a layout, so the visible area gets the whole height under the
    // tabs.
    auto *top = new QVBoxLayout(this);
    top->addWidget(tabOption);
    top->addWidget(Grid, 1);
    top->addWidget(fraDetail, 1);
    top->addWidget(fraProcedure, 1);
    top->addWidget(m_systemUpdate->frame(), 1);
    top->addWidget(m_custom->frame(), 1);

    // Get_Enhancement loads and detailClear empties through this one binding, so a text field
    // missing here would keep the value of the record before. The date and the type are not bound;
    // the date is set by hand in both places, the type when a record is loaded.
    m_enhancement.bind(txtEnhanceRef, QStringLiteral("enhance_ref"))
        .bind(txtEnhanceSummary, QStringLiteral("enhance_summary"))
        .bind(txtForm, QStringLiteral("form_name"))
        .bind(txtProgramProcedure, QStringLiteral("program_procedure"))
        .bind(txtStoredProcedure, QStringLiteral("stored_procedure"))
        .bind(txtVersion, QStringLiteral("program_version"))
        .bind(txtBuild, QStringLiteral("program_build"))
        .bind(txtDBversion, QStringLiteral("db_version"))
        .bind(txtRequestor, QStringLiteral("requestor"))
        .bind(txtContact, QStringLiteral("Contact"))
        .bind(txtGenDescr, QStringLiteral("enhance_descr"))
        .bind(txtSystemChange, QStringLiteral("enhance_change"));

    // Connected after the tabs were added on purpose of order: QTabBar signals currentChanged for
    // the first tab it gets, and showTab would then reach for frames and pages not yet created.
    // Form_Load calls tabOption_Click itself for that first tab.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The list's current row is the record shown (txtEnhanceRef), none while none is.
    Grid->followShownRecord(0, txtEnhanceRef);
    connect(grdProcedure, &FlexGrid::cellClicked, this, [this] { grdProcedure_Click(); });
}

// The order matters: grids are laid out before the list is loaded, and the closing cmdClear needs
// both Database_Version and Current_Tab to be set.
void frmEnhancement::Form_Load()
{
    Setup_Grids();
    Load_Enhancement_List();
    // Kept for the life of the screen, since detailClear offers it as the database version of each
    // new record.
    Database_Version = Read_System_Config(QStringLiteral("CURRENT_WMS_VERSION"), QString());
    // The customisation requests are the support user's on the support
    // database only; the database says whether this is that user there.
    const auto access = ExecuteSQL(QStringLiteral("enhance_client_access_get"));
    // No answer, an empty one or anything but "Y" leaves the tab out. Without the tab, Current_Tab
    // can't become CUSTOM and the commands don't reach that page.
    if (access && !access->isEmpty() && access->text(0, u"allowed") == QLatin1String("Y"))
        addKeyedTab(tabOption, QStringLiteral("Customisation"), QStringLiteral("CUSTOM"));
    // Runs whether or not the tab was added, as do the page's grid setup and the creation of its
    // frame.
    m_custom->Form_Load();
    cboType->addItems({QStringLiteral("ENHANCEMENT"), QStringLiteral("PATCH"), QStringLiteral("SYSTEM")});
    cboType->setCurrentIndex(0);
    // Sets Current_Tab to LIST. Before this it is empty, and cmdClear would match no branch and
    // leave the version fields blank.
    tabOption_Click();
    cmdClear();
}

// Passing true marks a return to the screen rather than a tab change, so the toolbar is declared
// again but a note in progress survives.
void frmEnhancement::Form_Activate()
{
    showTab(true);
}

void frmEnhancement::Setup_Grids()
{
    Setup_Gridbox(QStringLiteral("ENHANCEMENT"), 1, Grid);
    Setup_Gridbox(QStringLiteral("ENHANCEMENTPROC"), 0, grdProcedure);
    m_custom->Setup_Grid();
}

// Stores the letters on the screen and passes the same ones to the toolbar, so that the two don't
// drift apart when the tab changes.
void frmEnhancement::declareToolbar(const QString &letters)
{
    setToolbarLetters(letters);
    Set_Toolbar(formName(), windowTitle(), letters);
}

// Gives null for the four tabs the screen handles itself, so callers test the result and treat
// null as their own case.
ScreenPage *frmEnhancement::currentPage() const
{
    if (Current_Tab == QLatin1String("SYS_UPDATE"))
        return m_systemUpdate;
    if (Current_Tab == QLatin1String("CUSTOM"))
        return m_custom;
    return nullptr;
}

void frmEnhancement::tabOption_Click()
{
    showTab(false);
}

// Switches the visible area and the toolbar to the current tab. The old key is remembered before
// it is overwritten, because the notes branch needs both to tell a return from a change. The new
// key must be in place before Load_Procedure_List runs, as that ends in cmdGet, which branches on
// it.
void frmEnhancement::showTab(bool repeat)
{
    const QString before = Current_Tab;
    Current_Tab = currentTabKey(tabOption);
    const bool notes = Current_Tab == QLatin1String("PROCEDURE") || Current_Tab == QLatin1String("FUNCTION");
    Grid->setVisible(Current_Tab == QLatin1String("LIST"));
    fraDetail->setVisible(Current_Tab == QLatin1String("DETAIL"));
    fraProcedure->setVisible(notes);
    m_systemUpdate->frame()->setVisible(Current_Tab == QLatin1String("SYS_UPDATE"));
    m_custom->frame()->setVisible(Current_Tab == QLatin1String("CUSTOM"));
    if (Current_Tab == QLatin1String("LIST")) {
        declareToolbar(QStringLiteral("PV"));
    } else if (Current_Tab == QLatin1String("DETAIL")) {
        declareToolbar(QStringLiteral("CPVS"));
    } else if (notes) {
        // Coming back to the screen keeps a note being written; a tab change
        // lists the objects afresh.
        if (!(repeat && before == Current_Tab))
            Load_Procedure_List(Current_Tab == QLatin1String("PROCEDURE") ? QStringLiteral("P") : QStringLiteral("FN"));
        // With PROCEDURE open and a note half written, activation finds repeat true and the key
        // unchanged, so nothing was reloaded above. A click from PROCEDURE to FUNCTION has repeat
        // false and lists the "FN" objects.
        declareToolbar(QStringLiteral("PVS"));
    } else if (ScreenPage *page = currentPage()) {
        declareToolbar(page->toolbarLetters());
        page->showPage();
    }
}

// Called without a reference, the procedure fills the list; Get_Enhancement calls the same one
// with a reference for a single record.
void frmEnhancement::Load_Enhancement_List()
{
    // Cutting back to the heading row first keeps the old entries from standing above the new
    // ones.
    Grid->setRows(1);
    Load_Grid(Grid, QStringLiteral("enhancement_history_get"));
    // The remembered highlight belonged to the old rows and must not be used on the new ones.
    m_listRow = 0;
}

// Fills the detail fields while the LIST tab stays open, so the record is ready when the user
// turns to DETAIL or prints.
void frmEnhancement::Grid_Click()
{
    // One row means the heading alone, with no record to choose.
    if (Grid->Rows() < 2)
        return;
    const int row = Grid->Row();
    m_listRow = Highlight_Grid_Row(m_listRow, Grid);
    if (row < 1)
        return;
    txtEnhanceRef->setText(Grid->TextMatrix(row, 0));
    Get_Enhancement();
}

// Reads the record named in txtEnhanceRef, whether a list click or the user's typing put it there.
// The answer is dereferenced only after documentFound has accepted it.
void frmEnhancement::Get_Enhancement()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("enhancement_history_get"))
                                     .arg(txtEnhanceRef->text().trimmed(), C));
    // A reference not found leaves nothing of the enhancement before under it.
    if (!documentFound(rows, txtEnhanceRef, QString(), [this] { detailClear(); }))
        return;
    m_enhancement.load(*rows);
    dtpDate->setDate(rows->value(0, u"enhance_date").toDate());
    // A stored type that is not among the choices shows as no selection, so the type of the
    // previous record isn't mistaken for this one's.
    if (!Find_In_List(rows->text(0, u"modify_type"), cboType))
        cboType->setCurrentIndex(-1);
}

// Prepares a new record with today's date and the versions now running. The binding is cleared
// first because it includes the version, build and database version boxes; clearing later would
// wipe the values just offered.
void frmEnhancement::detailClear()
{
    m_enhancement.clear();
    dtpDate->setDate(QDate::currentDate());
    txtVersion->setText(Program().Version_Text);
    txtBuild->setText(buildNumber(Program().Version_Text));
    txtDBversion->setText(Database_Version);
}

// Stores the detail fields under the reference shown. The arguments go by position, so their order
// has to stay that of the procedure. Without an answer it stops silently, and a refusal is shown
// with the fields left as typed.
void frmEnhancement::Save_Enhancement()
{
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("enhancement_history_update"))
                                           .arg(signedOnUserId(), C)
                                           .arg(txtEnhanceRef->text().trimmed(), C)
                                           .arg(dtpDate, DATE)
                                           .arg(txtEnhanceSummary, C)
                                           .arg(txtForm, C)
                                           .arg(txtProgramProcedure, C)
                                           .arg(txtStoredProcedure, C)
                                           .arg(txtVersion, C)
                                           .arg(txtBuild, C)
                                           .arg(txtDBversion, C)
                                           .arg(txtRequestor, C)
                                           .arg(txtContact, C)
                                           .arg(txtGenDescr, C)
                                           .arg(txtSystemChange, C)
                                           .arg(cboType->currentText(), C)));
    if (!answer.answered)
        return;
    if (!answer.done(true)) {
        answer.show();
        return;
    }
    // The reference comes from the answer, not from what was typed, so the box names the record as
    // the database knows it. The reload then brings the list into line.
    txtEnhanceRef->setText(answer.text(u"enhance_ref"));
    Load_Enhancement_List();
}

// Reports on the record shown, or on the whole list when no reference is filled in. With a heading
// and three records, Rows() is 4, so the range runs from the reference in row 1 to the one in row
// 3. An empty list prints nothing, even if a reference is typed.
void frmEnhancement::Print_Enhancement_Report(bool preview)
{
    if (Grid->Rows() < 2)
        return;
    QString from = txtEnhanceRef->text().trimmed();
    QString to = from;
    if (from.isEmpty()) {
        from = Grid->TextMatrix(1, 0);
        to = Grid->TextMatrix(Grid->Rows() - 1, 0);
    }
    auto &report = Report_Engine();
    report.reportName(QStringLiteral("Enhancement Reports.rpt"));
    report.Parm_List(1, signedOnUserId());
    report.Parm_List(2, from);
    report.Parm_List(3, to);
    report.Parm_List(4, QStringLiteral("Y"));
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

// Lists the objects of one type and opens the note of the first, which sets m_noteObject and fills
// the note box.
void frmEnhancement::Load_Procedure_List(const QString &objectType)
{
    Setup_Gridbox(QStringLiteral("ENHANCEMENTPROC"), 0, grdProcedure);
    m_procedureRow = 0;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("stored_procedure_get"))
                                     .arg(objectType, C)
                                     .arg(QStringLiteral("A"), C));
    if (!rows || rows->isEmpty()) {
        // No object to write to: the note box no longer shows another list's note.
        m_noteObject.clear();
        txtProcedure->clear();
        return;
    }
    // Rows() is read before the row is added, so with only the heading present the first object is
    // numbered 1, the next 2. The name lands in column 1, where grdProcedure_Click looks for it.
    for (int r = 0; r < rows->rowCount(); ++r)
        grdProcedure->AddItem(QString::number(grdProcedure->Rows()) + u'\t' + rows->text(r, u"Name"));
    grdProcedure->setFixedRows(grdProcedure->Rows() > 1 ? 1 : 0);
    // The click handler is called directly to read the first object's note.
    grdProcedure->setRow(1);
    grdProcedure_Click();
}

void frmEnhancement::grdProcedure_Click()
{
    if (grdProcedure->Rows() < 2)
        return;
    const int row = grdProcedure->Row();
    m_procedureRow = Highlight_Grid_Row(m_procedureRow, grdProcedure);
    if (row < 1)
        return;
    // From here on a save writes to this object, so the name is set just before its note is
    // fetched.
    m_noteObject = grdProcedure->TextMatrix(row, 1);
    cmdGet();
}

// The box is emptied before the query, so a failed read can't leave another object's note under
// the new name. Chunks are joined with nothing between them, since Note_Chunks cuts without
// dropping a character.
void frmEnhancement::Get_Procedure_Notes()
{
    txtProcedure->clear();
    if (m_noteObject.isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("procedure_detail_get")).arg(m_noteObject, C));
    if (!rows)
        return;
    QString note;
    for (int r = 0; r < rows->rowCount(); ++r)
        note += rows->text(r, u"descr");
    txtProcedure->setPlainText(note);
}

// A note of 4500 letters without blanks gives chunks of 2000, 2000 and 500. One of 4000 letters
// gives 2000, 2000 and an empty chunk.
QStringList frmEnhancement::Note_Chunks(const QString &note)
{
    // Call texts send a text trimmed, so a chunk never begins or ends with a
    // blank: the cut moves back to lie between two other characters, and the
    // chunks join back to the whole note.
    const auto blank = [&note](qsizetype i) { return note.at(i).isSpace(); };
    QStringList chunks;
    qsizetype start = 0;
    while (start < note.size()) {
        qsizetype end = qMin(start + kNoteChunkLength, note.size());
        if (end < note.size()) {
            // With start 0 and a blank at position 2000, the cut moves to 1999 and stays if 1998
            // and 1999 hold letters; the blank becomes the second character of the next chunk. If
            // the search gets down to start + 1, the full length is kept, so the loop still
            // advances.
            qsizetype cut = end;
            while (cut > start + 1 && (blank(cut - 1) || blank(cut)))
                --cut;
            if (cut > start + 1)
                end = cut;
        }
        chunks << note.mid(start, end - start);
        start = end;
    }
    // An empty note is one empty chunk (it deletes the note); a note that
    // fills its last chunk ends with an empty one.
    if (chunks.isEmpty() || chunks.last().size() == kNoteChunkLength)
        chunks << QString();
    return chunks;
}

// A note of blanks alone counts as empty and asks before deleting. The question comes before the
// transaction is opened, so none is held while the user decides.
bool frmEnhancement::Save_Procedure_Notes()
{
    if (m_noteObject.isEmpty())
        return false;
    const QString note = txtProcedure->toPlainText();
    if (note.trimmed().isEmpty()
        && askBox(QStringLiteral("Delete detail?"), Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return true;
    // The whole note or nothing of it: the chunks go in one transaction.
    TransactionScope scope;
    const QStringList chunks = Note_Chunks(note);
    // Chunks are numbered from 1: a note of 4500 letters makes calls 1, 2 and 3, an empty note one
    // call with number 1 and no text. The loop stops at the first failure, and the commit decides
    // the result.
    for (int i = 0; i < chunks.size() && !scope.failed(); ++i)
        Run_Procedure(Procedure_Call_Text(QStringLiteral("procedure_detail_update"))
                          .arg(signedOnUserId(), C)
                          .arg(m_noteObject, C)
                          .arg(i + 1, N)
                          .arg(chunks[i], C),
                      true);
    return scope.commit();
}

// Does nothing on LIST or on the two page tabs. grdProcedure_Click also comes through here to
// fetch a note.
void frmEnhancement::cmdGet()
{
    if (Current_Tab == QLatin1String("DETAIL"))
        Get_Enhancement();
    else if (Current_Tab == QLatin1String("PROCEDURE") || Current_Tab == QLatin1String("FUNCTION"))
        Get_Procedure_Notes();
}

void frmEnhancement::cmdSave()
{
    if (Current_Tab == QLatin1String("DETAIL"))
        Save_Enhancement();
    else if (Current_Tab == QLatin1String("PROCEDURE") || Current_Tab == QLatin1String("FUNCTION"))
        Save_Procedure_Notes();
    else if (ScreenPage *page = currentPage())
        page->saveRecord();
}

// LIST and DETAIL share the detail fields, so both clear them. The note tabs have no page and are
// left alone, which keeps the note and its object.
void frmEnhancement::cmdClear()
{
    if (Current_Tab == QLatin1String("LIST") || Current_Tab == QLatin1String("DETAIL"))
        detailClear();
    else if (ScreenPage *page = currentPage())
        page->clearRecord();
}

void frmEnhancement::cmdDelete()
{
    if (ScreenPage *page = currentPage())
        page->deleteRecord();
}

// The note tabs have no report of their own, so printing there gives the enhancement report, as on
// LIST and DETAIL.
void frmEnhancement::cmdPrint()
{
    if (ScreenPage *page = currentPage())
        page->printRecord();
    else
        Print_Enhancement_Report(false);
}

// The update page has its own preview, the CUSTOM tab has none, and the other tabs preview the
// enhancement report.
void frmEnhancement::cmdPreview()
{
    if (Current_Tab == QLatin1String("SYS_UPDATE"))
        m_systemUpdate->Print_System_Update_Report(true);
    else if (Current_Tab != QLatin1String("CUSTOM"))
        Print_Enhancement_Report(true);
}

} // namespace wms

#include "moc_frmEnhancement.cpp"
