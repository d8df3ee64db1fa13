// The service records against the real database, through the screens' own
// routines: a client's complaint codes, a complaint recorded, released and
// actioned, refusals that show what is stored; the enhancement history, a
// long procedure note read back whole, the system update history and the
// support user's customisation requests.
#include "setup/CustomRequestPage.h"
#include "setup/EventCodePage.h"
#include "setup/SystemUpdatePage.h"
#include "setup/frmEnhancement.h"
#include "setup/frmEventLog.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "output/ReportClass.h"
#include "pickers/PickerSession.h"
#include "OutputTestSupport.h"
#include "support/NamedControl.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestMainFrame.h"

#include <QCoreApplication>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// Each test gets its own main frame and a session of ADMIN at level 50. The screens are driven by
// calling their routines directly, message boxes are answered from the script in messages, and the
// outcome is checked both in the controls and in the tables.
class ServiceRecordsEndToEndDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The base class may have skipped or failed without stopping this method, and then there
        // is no database to sign on to.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(signOnAs(QStringLiteral("ADMIN")));
        session.User_ID = QStringLiteral("ADMIN");
        session.User_Group = QStringLiteral("ADMINISTRATORS");
        session.AccessLvl = 50;
        session.Signed_On = true;
        installSession(&session);
        installWorkingDatabase(db.get());
        pickers::setSessionValuesForTest({});
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        // The screens open as child windows of this frame, so the test waits until it is really
        // shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        // The frame goes first, while the session and database its screens may still use are
        // installed.
        frame.reset();
        // No event loop runs between tests, so objects waiting for deleteLater are deleted here by
        // hand instead of living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    QString scalar(const QString &sql)
    {
        auto rows = testDb->adminQuery(sql);
        return rows && rows->rowCount() > 0 ? rows->text(0, 0) : QStringLiteral("<none>");
    }

    // Gives null both when no screen opens and when the screen is of another class, so callers
    // assert on the result before using it. The events are processed so that what the opening has
    // posted is done before the test goes on.
    template <typename Form>
    Form *open(const char *form, const char *option)
    {
        auto *f = dynamic_cast<Form *>(Open_Screen(QString::fromLatin1(form), QString::fromLatin1(option), QString()));
        QCoreApplication::processEvents();
        return f;
    }

    // Finds the tab by the key in its data, so the tests depend neither on captions nor on
    // positions. An unknown key leaves the current tab as it is, without any error.
    static void selectTab(QTabBar *tabs, const QString &key)
    {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toString() == key)
                tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }

    // The keys come in the order of the tabs, so a comparison also checks that order.
    static QStringList tabKeys(const QTabBar *tabs)
    {
        QStringList keys;
        for (int i = 0; i < tabs->count(); ++i)
            keys << tabs->tabData(i).toString();
        return keys;
    }

    // The complaints screen on a new complaint of the client ACME.
    frmEventLog *openEntry()
    {
        // The client is chosen before the entry page is opened and cleared. The click routine is
        // called by the test itself after the text is set. Null is passed on when the screen did
        // not open.
        auto *f = open<frmEventLog>("frmEventLog", "mnuComplaint");
        if (!f)
            return nullptr;
        ctl<LookupCombo>(f, "cboClient")->setEditText(QStringLiteral("ACME"));
        f->cboClient_Click();
        selectTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("ENTRY"));
        f->cmdClear();
        return f;
    }

    // The style also carries the choice of buttons, so only the bits under the mask are compared.
    // Tests clear messages before the call they check, otherwise the last box could be an earlier
    // one.
    bool lastBoxIsError() const { return (messages.lastBox().style & 0x70) == Msg::Critical; }

    // Installed by its address, so a test can change the access level or report path in the middle
    // and the open screens work with the new value.
    SessionData session;
    ScriptedMessages messages;
    std::unique_ptr<TestMainFrame> frame;
};

// Follows one complaint through its states, DATA ENTRY, WAITING and CLOSED, on a single open
// screen. The order matters: the codes must be saved before the complaint can name them, and the
// history is searched last.
TEST_F(ServiceRecordsEndToEndDbTest, AComplaintIsRecordedReleasedActionedAndFoundClosed)
{
    auto *f = open<frmEventLog>("frmEventLog", "mnuComplaint");
    ASSERT_NE(f, nullptr);
    ctl<LookupCombo>(f, "cboClient")->setEditText(QStringLiteral("ACME"));
    f->cboClient_Click();

    // The client's codes, one of each type, saved on the code setup page.
    selectTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("CODE"));
    // No code type is chosen before this first save; the code is stored under the type the page
    // starts on, COMPLAINT, as the query below shows.
    ctl<QComboBox>(f, "cboCode")->setEditText(QStringLiteral("LATE"));
    ctl<QLineEdit>(f, "txtCode")->setText(QStringLiteral("Late delivery"));
    f->cmdSave();
    selectTab(ctl<QTabBar>(f, "tabCodeType"), QStringLiteral("RESOLUTION"));
    ctl<QComboBox>(f, "cboCode")->setEditText(QStringLiteral("CREDIT"));
    ctl<QLineEdit>(f, "txtCode")->setText(QStringLiteral("Credit note"));
    f->cmdSave();
    // Both codes are joined into one string in a fixed order, so a missing code, an extra one or a
    // wrong type all fail the same comparison.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(code_type || ':' || code, ',' order by code_type) "
                                    "from complaint_code where client = 'ACME'")),
              QStringLiteral("COMPLAINT:LATE,RESOLUTION:CREDIT"))
        << messages.texts().join(u'|').toStdString();
    // findText answers -1 for an absent entry, so 0 or more means the code is in the list.
    EXPECT_GE(ctl<QComboBox>(f, "cboResolution")->findText(QStringLiteral("CREDIT")), 0)
        << "a saved code is offered on the entry page at once";

    // A new complaint: saved in data entry, released, then actioned.
    selectTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("ENTRY"));
    // The same cmdSave stored codes on the setup page; with the entry page in front it stores the
    // complaint.
    f->cmdClear();
    ctl<QLineEdit>(f, "txtComplaintPerson")->setText(QStringLiteral("Bob Buyer"));
    ctl<QComboBox>(f, "cboComplaint")->setEditText(QStringLiteral("LATE"));
    ctl<QPlainTextEdit>(f, "txtComplaintDetail")->setPlainText(QStringLiteral("Delivered two days late"));
    f->cmdSave();
    // The save fills in the reference. If it is empty the save was refused, and the message texts
    // say why.
    const QString reference = ctl<QLineEdit>(f, "txtReference")->text();
    ASSERT_FALSE(reference.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<QLineEdit>(f, "txtStatus")->text(), QStringLiteral("DATA ENTRY"));

    f->cmdRelease_Click();
    // Releasing swaps the two frames: the complaint can no longer be changed and the resolution
    // can now be entered.
    EXPECT_EQ(ctl<QLineEdit>(f, "txtStatus")->text(), QStringLiteral("WAITING"));
    EXPECT_FALSE(ctl<QGroupBox>(f, "fraComplaint")->isEnabled());
    EXPECT_TRUE(ctl<QGroupBox>(f, "fraResolution")->isEnabled());

    ctl<QComboBox>(f, "cboResolution")->setEditText(QStringLiteral("CREDIT"));
    ctl<QPlainTextEdit>(f, "txtResolutionDetail")->setPlainText(QStringLiteral("Credit note issued"));
    // There is no save between entering the resolution and this call, so the query below also
    // proves that it stores the code and the detail itself.
    f->cmdActioned_Click();
    EXPECT_EQ(ctl<QLineEdit>(f, "txtStatus")->text(), QStringLiteral("CLOSED"));
    EXPECT_FALSE(ctl<QGroupBox>(f, "fraResolution")->isEnabled());
    // Joining with || gives null as soon as one part is null, so a field left unstored cannot pass
    // unnoticed.
    EXPECT_EQ(scalar(QStringLiteral("select status || '|' || resolution_code || '|' || resolution_detail from "
                                    "complaint_event where reference = '%1'")
                         .arg(reference)),
              QStringLiteral("CLOSED|CREDIT|Credit note issued"));

    // The history finds it closed.
    selectTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("HISTORY"));
    f->cmdGet();
    auto *history = ctl<FlexGrid>(f, "grdHistory");
    // Row 0 is the heading, so two rows mean exactly one complaint was found.
    ASSERT_EQ(history->Rows(), 2);
    EXPECT_EQ(history->TextMatrix(1, 1), reference);
    EXPECT_EQ(history->TextMatrix(1, 2), QStringLiteral("CLOSED"));
    EXPECT_EQ(history->TextMatrix(1, 3), QStringLiteral("LATE"));
}

TEST_F(ServiceRecordsEndToEndDbTest, ARefusedReleaseOrActionedShowsTheStoredStatus)
{
    // Stored before openEntry chooses the client, so the code is there when the screen turns to
    // ACME.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into complaint_code (client, code_type, code, description) values ('ACME', 'COMPLAINT', 'LATE', 'Late')")));
    auto *f = openEntry();
    ASSERT_NE(f, nullptr);

    // A new complaint without its event code: the release is refused, nothing is stored.
    messages.clear();
    f->cmdRelease_Click();
    EXPECT_TRUE(lastBoxIsError()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<QLineEdit>(f, "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
    EXPECT_TRUE(ctl<QGroupBox>(f, "fraComplaint")->isEnabled());
    // The status box alone could hide a row stored before the refusal; the empty table rules that
    // out.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from complaint_event")), QStringLiteral("0"));

    // Released, then actioned without a resolution code: it stays waiting.
    ctl<QComboBox>(f, "cboComplaint")->setEditText(QStringLiteral("LATE"));
    // The complaint has not been saved yet: release takes it from new to WAITING in one step. An
    // ASSERT, because the refusals below need a waiting complaint.
    f->cmdRelease_Click();
    ASSERT_EQ(ctl<QLineEdit>(f, "txtStatus")->text(), QStringLiteral("WAITING"));
    messages.clear();
    f->cmdActioned_Click();
    EXPECT_TRUE(lastBoxIsError());
    EXPECT_EQ(ctl<QLineEdit>(f, "txtStatus")->text(), QStringLiteral("WAITING"));
    EXPECT_TRUE(ctl<QGroupBox>(f, "fraResolution")->isEnabled());

    // A processed complaint is not deleted.
    messages.clear();
    // The complaint is still WAITING here, so being released is enough to block a deletion; it
    // need not be closed.
    f->cmdDelete();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Complaint Processed - Deletion not Allowed."));
}

TEST_F(ServiceRecordsEndToEndDbTest, CodeRefusalsAreErrorsAndADeleteAsksFirst)
{
    // Takes codes through a refused save, an accepted save, a declined delete and a confirmed
    // delete, each step relying on what the one before left behind.
    auto *f = open<frmEventLog>("frmEventLog", "mnuComplaint");
    ASSERT_NE(f, nullptr);
    selectTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("CODE"));

    // A client the database does not know: an error, and the code stays to be mended.
    ctl<LookupCombo>(f, "cboClient")->setEditText(QStringLiteral("NOSUCH"));
    // The client's click routine is not called for NOSUCH, so the unknown client first comes to
    // notice in the save.
    ctl<QComboBox>(f, "cboCode")->setEditText(QStringLiteral("LATE"));
    ctl<QLineEdit>(f, "txtCode")->setText(QStringLiteral("Late delivery"));
    messages.clear();
    f->cmdSave();
    EXPECT_TRUE(lastBoxIsError()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<QComboBox>(f, "cboCode")->currentText(), QStringLiteral("LATE"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtCode")->text(), QStringLiteral("Late delivery"));

    ctl<LookupCombo>(f, "cboClient")->setEditText(QStringLiteral("ACME"));
    f->cboClient_Click();
    ctl<QComboBox>(f, "cboCode")->setEditText(QStringLiteral("LATE"));
    ctl<QLineEdit>(f, "txtCode")->setText(QStringLiteral("Late delivery"));
    f->cmdSave();
    // The delete checks below mean nothing unless one code is really stored, so the test stops
    // here otherwise.
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from complaint_code where client = 'ACME'")), QStringLiteral("1"));

    // Delete asks first: No keeps the code, Yes deletes it.
    ctl<QComboBox>(f, "cboCode")->setEditText(QStringLiteral("LATE"));
    messages.clear();
    // The answer is given before the call, because the box is opened and answered while cmdDelete
    // runs.
    messages.answer(Msg::No);
    f->cmdDelete();
    // Guards the call of first() below, which must not be made on an empty list.
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_EQ(messages.boxes().first().style & Msg::ButtonMask, Msg::YesNo);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from complaint_code where client = 'ACME'")), QStringLiteral("1"));
    messages.answer(Msg::Yes);
    // The code is not typed again: after No it is still in the box, and this second call deletes
    // it.
    f->cmdDelete();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from complaint_code where client = 'ACME'")), QStringLiteral("0"));
    // The heading row remains even when no code is left.
    EXPECT_EQ(ctl<FlexGrid>(f, "grdCode")->Rows(), 1);
}

TEST_F(ServiceRecordsEndToEndDbTest, AnEnhancementAndALongNoteAreSavedAndReadBackWhole)
{
    // Goes through the tabs of one open screen. cmdClear, cmdSave, cmdGet and cmdPreview act on
    // the tab in front, so each part selects its tab first.
    auto *f = open<frmEnhancement>("frmEnhancement", "mnuEnhancement");
    ASSERT_NE(f, nullptr);
    // The whole list is compared, so a CUSTOM tab showing up for this user would fail. The last
    // test of the file changes the settings that bring it in.
    EXPECT_EQ(tabKeys(ctl<QTabBar>(f, "tabOption")),
              (QStringList{"LIST", "DETAIL", "PROCEDURE", "FUNCTION", "SYS_UPDATE"}))
        << "only the support user on the support database keeps customisation requests";

    selectTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("DETAIL"));
    f->cmdClear();
    ctl<QLineEdit>(f, "txtEnhanceSummary")->setText(QStringLiteral("Complaints screen"));
    ctl<QLineEdit>(f, "txtRequestor")->setText(QStringLiteral("Acme"));
    f->cmdSave();
    const QString reference = ctl<QLineEdit>(f, "txtEnhanceRef")->text();
    ASSERT_FALSE(reference.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<FlexGrid>(f, "Grid")->TextMatrix(1, 0), reference);
    // The kind of change was never entered; ENHANCEMENT is what a new record is stored with.
    EXPECT_EQ(scalar(QStringLiteral("select enhance_summary || '|' || modify_type from enhancement_history")),
              QStringLiteral("Complaints screen|ENHANCEMENT"));

    // A note of 5,000 characters: three chunks, read back whole.
    selectTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("PROCEDURE"));
    // The note belongs to the object the tab has selected by itself. Its name is kept to find the
    // stored rows.
    const QString object = f->noteObject();
    ASSERT_FALSE(object.isEmpty());
    QString note;
    // Numbered lines make each stretch of the note different, so chunks lost, doubled or joined in
    // the wrong order would show in the comparison.
    for (int i = 0; note.size() < 5000; ++i)
        note += QStringLiteral("line %1 of the note; ").arg(i);
    // The loop stops somewhere past 5,000 characters. Cutting to 4,999 and adding a full stop
    // gives exactly 5,000, and the text cannot end in a blank that trimming might remove.
    note.truncate(4999);
    note += u'.';
    ctl<QPlainTextEdit>(f, "txtProcedure")->setPlainText(note);
    f->cmdSave();
    // If each row but the last is full, three rows for 5,000 characters put the chunk size between
    // 1,667 and 2,499, so a note of another length needs its own count.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from procedure_note where object_name = '%1'").arg(object)),
              QStringLiteral("3"));
    // Emptied first, so the text compared below can only have come from the database.
    ctl<QPlainTextEdit>(f, "txtProcedure")->clear();
    f->cmdGet();
    EXPECT_EQ(ctl<QPlainTextEdit>(f, "txtProcedure")->toPlainText(), note);

    // A shorter note replaces it entirely.
    ctl<QPlainTextEdit>(f, "txtProcedure")->setPlainText(QStringLiteral("Reads the complaints."));
    // Rows of the longer note left behind would be read back after the new text; hence both the
    // text and the row count are checked.
    f->cmdSave();
    f->cmdGet();
    EXPECT_EQ(ctl<QPlainTextEdit>(f, "txtProcedure")->toPlainText(), QStringLiteral("Reads the complaints."));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from procedure_note where object_name = '%1'").arg(object)),
              QStringLiteral("1"));

    // A system update is listed at once and keeps its reference for the next save.
    selectTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("SYS_UPDATE"));
    f->cmdClear();
    ctl<QLineEdit>(f, "txtExeVersion")->setText(QStringLiteral("2.1"));
    ctl<QLineEdit>(f, "txtSPVersion")->setText(QStringLiteral("2.1.7"));
    f->cmdSave();
    const QString update = ctl<QLineEdit>(f, "txtOrderNo")->text();
    ASSERT_FALSE(update.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<FlexGrid>(f, "grdCommon")->TextMatrix(1, 0), update);
    // The reference is still in its box, so this save changes the same record: the count stays 1
    // and the remark is filled in.
    ctl<QLineEdit>(f, "txtUpdateRemark")->setText(QStringLiteral("installed"));
    f->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || '|' || max(remark) from system_update_history")),
              QStringLiteral("1|installed"));

    // Both reports run on their templates (parameters kept from 0): the update
    // list from its first to its last reference with the user last, the
    // enhancement shown alone.
    session.ReportPath = reportsFolder();
    messages.clear();
    f->cmdPreview();
    EXPECT_NE(Report_Engine().Report_Window(), nullptr) << messages.texts().join(u'|').toStdString();
    // There is one update so far, so the first and the last reference of the list are the same
    // value.
    EXPECT_EQ(Report_Engine().parameterList(),
              (QList<QPair<int, QString>>{{0, update}, {1, update}, {2, QStringLiteral("ADMIN")}}));
    // Closed before the next preview, so that the window found there belongs to the second report.
    Close_Report_Window();
    selectTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("DETAIL"));
    messages.clear();
    f->cmdPreview();
    EXPECT_NE(Report_Engine().Report_Window(), nullptr) << messages.texts().join(u'|').toStdString();
    // The same reference stands as both ends of the range, which limits the report to this one
    // enhancement. Here the user comes first, unlike in the update list.
    EXPECT_EQ(Report_Engine().parameterList(),
              (QList<QPair<int, QString>>{
                  {0, QStringLiteral("ADMIN")}, {1, reference}, {2, reference}, {3, QStringLiteral("Y")}}));
    Close_Report_Window();
}

// A complaint whose stored code the client's list no longer offers shows
// that code when found, and saving it again keeps the code.
TEST_F(ServiceRecordsEndToEndDbTest, AStoredCodeMissingFromTheListIsShownAndKeptBySaving)
{
    auto *f = openEntry();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into complaint_code (client, code_type, code, description) values ('ACME', 'COMPLAINT', 'OLDCODE', 'Old')")));
    // The code was inserted behind the screen's back after the client had been chosen, so the
    // client is clicked again to load it.
    f->cboClient_Click();
    selectTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("ENTRY"));
    f->cmdClear();
    ctl<QLineEdit>(f, "txtComplaintPerson")->setText(QStringLiteral("Ann Buyer"));
    ctl<QComboBox>(f, "cboComplaint")->setEditText(QStringLiteral("OLDCODE"));
    f->cmdSave();
    const QString reference = ctl<QLineEdit>(f, "txtReference")->text();
    ASSERT_FALSE(reference.isEmpty()) << messages.texts().join(u'|').toStdString();

    // The code leaves the client's list; the complaint keeps it.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("delete from complaint_code where client = 'ACME' and code = 'OLDCODE'")));
    // Clicking the client again reloads its codes, now without OLDCODE.
    f->cboClient_Click();
    selectTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("ENTRY"));
    f->cmdClear();
    // Confirms the premise: were the code still in the list, the rest would pass without testing
    // anything.
    ASSERT_LT(ctl<QComboBox>(f, "cboComplaint")->findText(QStringLiteral("OLDCODE")), 0);
    ctl<QLineEdit>(f, "txtReference")->setText(reference);
    f->cmdGet();
    EXPECT_EQ(ctl<QComboBox>(f, "cboComplaint")->currentText(), QStringLiteral("OLDCODE"));
    ctl<QPlainTextEdit>(f, "txtComplaintDetail")->setPlainText(QStringLiteral("Called again"));
    f->cmdSave();
    // The changed detail proves that the second save went through; the code beside it proves that
    // the save did not blank or replace it.
    EXPECT_EQ(scalar(QStringLiteral("select complaint_code || '|' || complaint_detail from complaint_event "
                                    "where reference = '%1'").arg(reference)),
              QStringLiteral("OLDCODE|Called again"));
}

// Switching to another screen and back while a note is being written keeps
// the note and the object it belongs to (nothing typed is replaced by the
// stored note).
TEST_F(ServiceRecordsEndToEndDbTest, ComingBackToTheScreenKeepsTheNoteBeingWritten)
{
    auto *f = open<frmEnhancement>("frmEnhancement", "mnuEnhancement");
    ASSERT_NE(f, nullptr);
    selectTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("PROCEDURE"));
    const QString object = f->noteObject();
    ASSERT_FALSE(object.isEmpty());
    ctl<QPlainTextEdit>(f, "txtProcedure")->setPlainText(QStringLiteral("Written, not saved yet."));

    // The main window's area wraps each screen in a sub-window, and it is this wrapper that is
    // activated, not the form.
    auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
    ASSERT_NE(sub, nullptr) << "the screen is a child window of the main window";
    auto *other = open<frmEventLog>("frmEventLog", "mnuComplaint");
    ASSERT_NE(other, nullptr);
    // Opening the complaints screen must have taken the activation away, or activating this one
    // again would change nothing and the test would prove nothing.
    ASSERT_NE(sub->mdiArea()->activeSubWindow(), sub);
    sub->mdiArea()->setActiveSubWindow(sub);
    // Lets whatever the activation has posted run before the note is checked, since a reload would
    // do its damage there.
    QCoreApplication::processEvents();
    ASSERT_EQ(sub->mdiArea()->activeSubWindow(), sub);

    EXPECT_EQ(f->noteObject(), object);
    EXPECT_EQ(ctl<QPlainTextEdit>(f, "txtProcedure")->toPlainText(), QStringLiteral("Written, not saved yet."));
}

// The Procedures tab lists the database's calls that answer rows, the
// Functions tab its other functions, each once and by name.
TEST_F(ServiceRecordsEndToEndDbTest, TheProceduresAndFunctionsTabsListTheirKindOfObject)
{
    auto *f = open<frmEnhancement>("frmEnhancement", "mnuEnhancement");
    ASSERT_NE(f, nullptr);
    // Both tabs fill the same grid, so the names are copied out before the other tab is selected.
    // Row 0 is the heading and column 1 holds the name.
    const auto listed = [f](const char *tab) {
        selectTab(ctl<QTabBar>(f, "tabOption"), QString::fromLatin1(tab));
        auto *grid = ctl<FlexGrid>(f, "grdProcedure");
        QStringList names;
        for (int r = 1; r < grid->Rows(); ++r)
            names << grid->TextMatrix(r, 1);
        return names;
    };
    // The order counts: Functions is listed last and stays in front, which the check of the note's
    // object at the end relies on.
    const QStringList procedures = listed("PROCEDURE");
    const QStringList functions = listed("FUNCTION");
    // A true flag means the object is expected once under Procedures and not at all under
    // Functions; false means the reverse.
    struct Case
    {
        const char *object;
        bool procedure;
    };
    const Case cases[] = {
        {"enhancement_history_get", true},
        {"stored_procedure_get", true},
        {"get_parameters", true},
        {"acting_user", false},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.object);
        // Counting instead of looking for the name also catches an object listed twice.
        EXPECT_EQ(procedures.count(name), c.procedure ? 1 : 0) << c.object;
        EXPECT_EQ(functions.count(name), c.procedure ? 0 : 1) << c.object;
    }
    // value(0) gives an empty string for an empty list, where an index would be out of range.
    EXPECT_EQ(f->noteObject(), functions.value(0)) << "the first function's note is shown";
}

TEST_F(ServiceRecordsEndToEndDbTest, AmendOpensTheResolutionToLevel50AndAFoundComplaintSetsTheFrames)
{
    // The complaint is put straight into WAITING, so the test depends neither on saving nor on
    // releasing.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into complaint_code (client, code_type, code, description) values ('ACME', 'COMPLAINT', 'LATE', 'Late'); "
        "insert into complaint_event (reference, client, status, complaint_date, complaint_code) "
        "values ('EV1', 'ACME', 'WAITING', current_date, 'LATE')")));
    auto *f = openEntry();
    ASSERT_NE(f, nullptr);
    // On a new complaint the complaint frame is open, so finding it closed after the get shows
    // that the get changed it.
    ASSERT_TRUE(ctl<QGroupBox>(f, "fraComplaint")->isEnabled());

    // Found by its reference: the frames follow the status it has.
    ctl<QLineEdit>(f, "txtReference")->setText(QStringLiteral("EV1"));
    f->cmdGet();
    EXPECT_EQ(ctl<QLineEdit>(f, "txtStatus")->text(), QStringLiteral("WAITING"));
    EXPECT_EQ(ctl<QComboBox>(f, "cboComplaint")->currentText(), QStringLiteral("LATE"));
    EXPECT_FALSE(ctl<QGroupBox>(f, "fraComplaint")->isEnabled());
    EXPECT_TRUE(ctl<QGroupBox>(f, "fraResolution")->isEnabled());

    const struct
    {
        int level;
        bool opens;
    } cases[] = {{40, false}, {50, true}, {60, true}};
    // The resolution frame is open when the loop starts. Level 40 must close it, 50 must open it
    // again and 60 keep it open, so Amend is seen to set the frame both ways.
    for (const auto &c : cases) {
        session.AccessLvl = c.level;
        f->cmdAmend_Click();
        EXPECT_EQ(ctl<QGroupBox>(f, "fraResolution")->isEnabled(), c.opens) << "level " << c.level;
    }
}

TEST_F(ServiceRecordsEndToEndDbTest, TheSupportUserOnTheSupportDatabaseKeepsCustomisationRequests)
{
    // A client connection cannot move the support database.
    ExecuteSQL(QStringLiteral("upd_config N'SUPPORT DATABASE', NULL, N'ELSEWHERE'"));
    // Read through the admin query, so this shows the stored value and not merely what the
    // client's call answered.
    EXPECT_EQ(scalar(QStringLiteral("select cfg_value from system_config where cfg_code = 'SUPPORT DATABASE'")),
              QStringLiteral("VANTRELWMS_NQDX"));

    // The admin connection may change these settings. Both are in place before the screen opens,
    // and its tabs then end with CUSTOM.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update system_config set cfg_value = 'ADMIN' where cfg_code = 'SUPPORT USER ID'; "
        "update system_config set cfg_value = lower(current_database()) where cfg_code = 'SUPPORT DATABASE'")));
    auto *f = open<frmEnhancement>("frmEnhancement", "mnuEnhancement");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(tabKeys(ctl<QTabBar>(f, "tabOption")).last(), QStringLiteral("CUSTOM"));
    selectTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("CUSTOM"));
    f->cmdClear();

    // Refused (no client): an error, and nothing of the answer is taken over.
    ctl<QLineEdit>(f, "txtEnhanceTitle")->setText(QStringLiteral("Extra report"));
    // The amount shows what the request stores: 3 x 0.335 in cents, half up.
    ctl<QLineEdit>(f, "txtQty")->setText(QStringLiteral("3"));
    // 3 x 0.335 is 1.005, exactly half a cent: rounding half up gives 1.01, rounding to the even
    // cent would give 1.00. The amount follows the typed fields at once, before any save.
    ctl<QLineEdit>(f, "txtUnitRate")->setText(QStringLiteral("0.335"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtAmount")->text(), QStringLiteral("1.01"));
    messages.clear();
    f->cmdSave();
    EXPECT_TRUE(lastBoxIsError()) << messages.texts().join(u'|').toStdString();
    // With the reference still empty, the corrected save below creates a request instead of
    // looking for one that was never stored.
    EXPECT_TRUE(ctl<QLineEdit>(f, "txtRefNo")->text().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(f, "txtEnhanceTitle")->text(), QStringLiteral("Extra report"));

    ctl<LookupCombo>(f, "cboClient")->setEditText(QStringLiteral("ACME"));
    // Only the client has been added; title, quantity and rate are still those typed before the
    // refusal.
    f->cmdSave();
    const QString reference = ctl<QLineEdit>(f, "txtRefNo")->text();
    ASSERT_FALSE(reference.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<QLineEdit>(f, "txtCustomStatus")->text(), QStringLiteral("OPEN"));
    // The cast to float8 drops trailing zeros, so the comparison does not depend on how many
    // decimals the column keeps.
    EXPECT_EQ(scalar(QStringLiteral("select amount::float8 from enhance_client_request")), QStringLiteral("1.01"));
    EXPECT_EQ(ctl<FlexGrid>(f, "grdCustom")->TextMatrix(1, 0), reference);

    // Delete asks first.
    messages.answer(Msg::No);
    // After No the request stays on the screen as well as in the table, so the second call can
    // delete it without finding it again.
    f->cmdDelete();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from enhance_client_request")), QStringLiteral("1"));
    messages.answer(Msg::Yes);
    f->cmdDelete();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from enhance_client_request")), QStringLiteral("0"));
    // The deleted request leaves the fields for a new one: today's reference
    // date only, the status box as it was.
    EXPECT_TRUE(ctl<QLineEdit>(f, "txtRefNo")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(f, "txtEnhanceTitle")->text().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(f, "txtDate_0")->text(), shortDateText(QDate::currentDate()));
    EXPECT_TRUE(ctl<QLineEdit>(f, "txtDate_1")->text().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(f, "txtCustomStatus")->text(), QStringLiteral("OPEN"));
}

} // namespace
