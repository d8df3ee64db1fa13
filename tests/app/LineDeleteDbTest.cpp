// Delete (F9) on a document's line page while its boxes show a new line (no
// line chosen from the list): the user is told to choose the line ("Please
// select the line to delete from the list."), once, before any question, and
// nothing is sent to delete. Each screen loads a document with lines on the
// real database and shows its lines' page with no line chosen.
#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormBase.h"
#include "core/FormRouting.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/ReportClass.h"
#include "pickers/PickerSession.h"
#include "support/CallRecorder.h"
#include "support/KeyDocuments.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using namespace wms;
using namespace wms::test;

namespace line_delete {

// A screen with a lines page: how it opens, the document it loads and the
// page it shows (no line chosen), and the list whose lines must all stay.
struct LineScreen
{
    // Printed when a test fails and, cut down to its letters and digits, used as the last part of
    // the test's name.
    const char *name;
    // The first two go to Open_Screen as form and option. A null modeTag is passed on as an empty
    // string, and a row must say nullptr rather than leave it out.
    const char *form, *option, *modeTag;
    // Runs inside the test body, on a form that is already open. It uses ASSERT macros, which
    // leave only the lambda, so the caller must look at HasFatalFailure afterwards.
    std::function<void(QWidget *)> open;
    // Object name of the list on the page. Its row count includes the title row.
    const char *grid;
};

// Lets GoogleTest print a row by its name instead of dumping the bytes of the struct.
std::ostream &operator<<(std::ostream &out, const LineScreen &s) { return out << s.name; }

// Loads a document the way a user does. A failed ASSERT leaves only this helper and the calling
// lambda carries on, so the failure is picked up by the test's HasFatalFailure check.
void typeKeyAndEnter(QWidget *form, const char *combo, const QString &key)
{
    auto *box = ctl<QComboBox>(form, combo);
    ASSERT_TRUE(box && box->lineEdit()) << combo;
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), key);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Turns an answer that is not done into a fatal failure showing the call and the server's message.
// It returns void because ASSERT macros need that; callers wrap it in ASSERT_NO_FATAL_FAILURE so
// that they stop as well.
void sendDone(const Procedure_Call_Text &call)
{
    // During a test ExecuteSQL goes through the recorder installed in SetUp, so these preparing
    // calls are recorded too.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call.text()));
    ASSERT_TRUE(answer.done(true)) << call.text().toStdString() << ": " << answer.sqlmsg.toStdString();
}

// The test's database as its owner (a note and its lines are saved together).
TestDatabase *&ownerDb()
{
    // A borrowed pointer, set by SetUp for each test and owned by the fixture's testDb. The rows'
    // lambdas are free of the fixture and reach the database through it, so use it only while a
    // test runs.
    static TestDatabase *db = nullptr;
    return db;
}

// A debit note of VANTREL to ACME in data entry, with two lines.
QString debitNoteInDataEntry()
{
    // The do block is one statement: a raised exception undoes the note along with its lines, so
    // no half-made note stays behind. The user id is set for this transaction only. The note is
    // never closed here, which keeps it in data entry; the two lines get quantities 11 and 12.
    const auto made = ownerDb()->adminQuery(QStringLiteral(
        "do $$ declare r record; v_no text; begin"
        "  perform set_config('wms.user_id', 'ADMIN', true);"
        "  select * into r from acc_debit_note_master_update('VANTREL', null, 'DEL-LINES', date '2027-02-01', null,"
        "    'ACME', 'ACMEHOLD', 'ACME Holdings Pte Ltd', '1 Jurong Port Road', '', 'Singapore', 'SG', '619087',"
        "    'Accounts payable desk', 5, 'SGD', '30D', null, 9, null, null, null, 'Test: lines to delete', 'ADMIN', '', '');"
        "  if r.\"SQLstatus\" <> 0 then raise exception 'note: %', r.sqlmsg; end if;"
        "  v_no := r.debit_note;"
        "  for n in 1..2 loop"
        "    select * into r from acc_debit_note_detail_update('VANTREL', v_no, null, 'STANDARD', 'ADHOC-LABEL',"
        "      'Labelling ' || n, 'REF-' || n, 'CTN', 0.35, 10 + n, 9, null, 'ADMIN');"
        "    if r.\"SQLstatus\" <> 0 then raise exception 'line: %', r.sqlmsg; end if;"
        "  end loop;"
        "end $$"));
    // EXPECT rather than ASSERT, because a function returning a value cannot use ASSERT. The
    // caller stops on the empty key instead.
    EXPECT_TRUE(made.has_value());
    const auto rows = ownerDb()->adminQuery(
        QStringLiteral("select debit_note from acc_debit_note where company = 'VANTREL' and remark = 'Test: lines to delete'"));
    // A failed query and an answer without rows both give an empty string, which the caller
    // asserts against.
    return rows && !rows->isEmpty() ? rows->text(0, 0) : QString();
}

// The list is built when the tests are registered, before any database exists. That works because
// the lambdas only run later, inside a test; nothing in a row may touch the database while the
// list is built.
const std::vector<LineScreen> &lineScreens()
{
    static const std::vector<LineScreen> rows = {
        {"Payables", "frmK7VPayableEntry", "mnuAccountPayable", nullptr,
         [](QWidget *f) {
             const QString payable = KeyDocuments::fresh(QStringLiteral("payable"));
             ASSERT_FALSE(payable.isEmpty());
             for (int line = 1; line <= 2; ++line)
                 ASSERT_NO_FATAL_FAILURE(sendDone(Procedure_Call_Text(QStringLiteral("acc_ap_detail_update"))
                                                      .arg(QStringLiteral("VANTREL"), TypeCode::C)
                                                      .arg(payable, TypeCode::C)
                                                      .arg(QString(), TypeCode::C)
                                                      .arg(QStringLiteral("FORKLIFT"), TypeCode::C)
                                                      .arg(QStringLiteral("Hire"), TypeCode::C)
                                                      .arg(QStringLiteral("HR"), TypeCode::C)
                                                      .arg(QStringLiteral("10"), TypeCode::N)
                                                      .arg(QString::number(line), TypeCode::N)
                                                      .arg(QString::number(10 * line), TypeCode::N)
                                                      .arg(QStringLiteral("0"), TypeCode::N)
                                                      .arg(QString::number(10 * line), TypeCode::N)
                                                      .arg(signedOnUserId(), TypeCode::C)));
             // The company goes in before the key, so that it is already set when Enter loads the
             // document.
             setControlText(ctl<QWidget>(f, "cboCompany"), QStringLiteral("VANTREL"));
             typeKeyAndEnter(f, "cboAPreference", payable);
             chooseTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("DETAIL"));
         },
         "grdDetail"},
        {"Debit Notes", "frmK7VNoteDebit", "mnuDebitNote", nullptr,
         [](QWidget *f) {
             const QString note = debitNoteInDataEntry();
             ASSERT_FALSE(note.isEmpty());
             setControlText(ctl<QWidget>(f, "cboCompany"), QStringLiteral("VANTREL"));
             typeKeyAndEnter(f, "cboDebitNote", note);
             chooseTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("DETAIL"));
         },
         "Grid"},
        {"Kit Order components", "frmKittingOrder", "mnuKittingOrder", nullptr,
         [](QWidget *f) {
             const QString order = KeyDocuments::fresh(QStringLiteral("kitOrder"));
             ASSERT_FALSE(order.isEmpty());
             // The component lines come from this procedure and must exist before the order is
             // loaded, or the list would have no line to keep.
             ASSERT_NO_FATAL_FAILURE(sendDone(Procedure_Call_Text(QStringLiteral("generate_kit_detail"))
                                                  .arg(QStringLiteral("ACME"), TypeCode::C)
                                                  .arg(order, TypeCode::C)
                                                  .arg(signedOnUserId(), TypeCode::C)));
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
             typeKeyAndEnter(f, "cboKitOrder", order);
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("DETAIL"));
         },
         "Grid"},
        {"Charter lines", "frmPsgrCharter", "mnuPsgrCharter", nullptr,
         [](QWidget *f) {
             const QString trip = KeyDocuments::fresh(QStringLiteral("charterTrip"));
             ASSERT_FALSE(trip.isEmpty());
             // One goods line is enough, as the test needs just one row below the titles. The
             // figures 2 and 40 are sent as text here, unlike those of the payable.
             ASSERT_NO_FATAL_FAILURE(sendDone(Procedure_Call_Text(QStringLiteral("trip_detail_charter_update"))
                                                  .arg(signedOnUserId(), TypeCode::C)
                                                  .arg(trip, TypeCode::C)
                                                  .arg(QStringLiteral("GOODS"), TypeCode::C)
                                                  .arg(QStringLiteral("C1"), TypeCode::C)
                                                  .arg(QStringLiteral("Pump parts"), TypeCode::C)
                                                  .arg(QString(), TypeCode::C)
                                                  .arg(QStringLiteral("2"), TypeCode::C)
                                                  .arg(QString(), TypeCode::C)
                                                  .arg(QStringLiteral("40"), TypeCode::C)
                                                  .arg(QString(), TypeCode::C)
                                                  .arg(QString(), TypeCode::C)
                                                  .arg(QString(), TypeCode::C)));
             typeKeyAndEnter(f, "cboTripNo", trip);
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("GOODS"));
         },
         "Grid"},
        {"Quotation terms", "frmK7VBillingSetup", "mnuBilling", nullptr,
         [](QWidget *f) {
             // This quotation is not made here: the test data must hold it with at least one term,
             // otherwise the test stops at its check for listed lines.
             setControlText(ctl<QWidget>(f, "cboCompany"), QStringLiteral("VANTREL"));
             typeKeyAndEnter(f, "cboQuotation", QStringLiteral("QT-ACME-01"));
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("TERMS"));
         },
         "grdTerm"},
        {"Bill of Lading packages", "frmBillOfLading", "mnuBillOfLading", nullptr,
         [](QWidget *f) {
             // Also relies on a document already in the data. No client or company box is filled
             // first; the key alone is typed.
             typeKeyAndEnter(f, "cboBillLading", QStringLiteral("DEMO-BL1"));
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("DETAIL"));
         },
         "Grid"},
    };
    return rows;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so the rest is
// dropped: "Bill of Lading packages" becomes "BillofLadingpackages". Names must still differ from
// each other after that.
std::string screenName(const ::testing::TestParamInfo<LineScreen> &info)
{
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (const char *c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

class LineDeleteDbTest : public SignedOnDbTest, public ::testing::WithParamInterface<LineScreen>
{
protected:
    void SetUp() override
    {
        // When signing on fails, nothing below is set up, yet TearDown still runs; it therefore
        // has to cope with a null form and a null recorder.
        if (!startSignedOn({QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"), 50}, dataFolder.path()))
            return;
        ownerDb() = testDb.get();
        // Every call of the screens passes the recorder on its way to the server.
        recorder = std::make_unique<CallRecorder>(db.get());
        // The recorder has to be in place before the main frame and the screens make their calls.
        // It is installed as a raw pointer, so TearDown must put db back before the recorder is
        // destroyed.
        installWorkingDatabase(recorder.get());
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentCompany(QStringLiteral("VANTREL"));
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    void TearDown() override
    {
        // Closing a form may ask questions; the answers are queued beforehand so that none is left
        // waiting for a user.
        for (int i = 0; i < 5; ++i)
            messages.answer(Msg::Yes);
        if (!form.isNull())
            form->close();
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletions pending, so they are sent explicitly. The form
        // is then gone while the recorder and the database still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Close_Report_Window();
        installWorkingDatabase(db.get());
        SignedOnDbTest::TearDown();
    }

    std::unique_ptr<CallRecorder> recorder;
    // A member rather than a local, so that TearDown can close the form even when an ASSERT leaves
    // the test early. It becomes null by itself if the form is deleted.
    QPointer<QWidget> form;
};

TEST_P(LineDeleteDbTest, DeleteWithNoLineChosenAsksForALineAndSendsNothing)
{
    const LineScreen s = GetParam();
    form = Open_Screen(QString::fromLatin1(s.form), QString::fromLatin1(s.option), QStringLiteral("Test"),
                       s.modeTag ? QString::fromLatin1(s.modeTag) : QString());
    QCoreApplication::processEvents();
    ASSERT_FALSE(form.isNull()) << s.form;
    // Delete is called through the form's base class further down, so the test exercises the
    // command itself and not the F9 key.
    auto *screen = dynamic_cast<FormBase *>(form.data());
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 10; ++i)
        messages.answer(Msg::Yes); // every question of the way in
    s.open(form);
    // Failures inside the lambda do not end the test by themselves; without this check it would go
    // on with a document that was not loaded.
    ASSERT_FALSE(HasFatalFailure()) << boxes().toStdString();
    ASSERT_FALSE(form.isNull());
    auto *grid = ctl<FlexGrid>(form, s.grid);
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->Rows(), 1) << "no lines listed: " << boxes().toStdString();
    // Taken before Delete and compared afterwards. Titles count as a row, so a document of two
    // lines gives 3.
    const int lines = grid->Rows();

    // Whatever Delete would ask is answered Yes: a question before the word is a fault too.
    messages.clear();
    for (int i = 0; i < 3; ++i)
        messages.answer(Msg::Yes);
    // Loading the document, and for some rows making its lines, went through the recorder as well.
    // Clearing it here leaves just the calls that Delete causes.
    recorder->clear();
    screen->cmdDelete();
    QCoreApplication::processEvents();
    ASSERT_FALSE(form.isNull());
    // Comparing the whole list checks the wording, that it is said once, and that no other message
    // or question comes with it.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Please select the line to delete from the list.")});
    QStringList deletes;
    // A call counts when its text holds "delete" anywhere, in upper or lower case, so the check
    // needs no procedure name for each screen.
    for (const QString &call : recorder->calls())
        if (call.contains(QStringLiteral("delete"), Qt::CaseInsensitive))
            deletes << call;
    EXPECT_TRUE(deletes.isEmpty()) << deletes.join(u'\n').toStdString();
    EXPECT_EQ(grid->Rows(), lines);
}

// Makes one test per row, named for example
// LinePages/LineDeleteDbTest.DeleteWithNoLineChosenAsksForALineAndSendsNothing/Payables. A new
// screen needs only a new row in lineScreens.
INSTANTIATE_TEST_SUITE_P(LinePages, LineDeleteDbTest, ::testing::ValuesIn(lineScreens()), screenName);

} // namespace line_delete
