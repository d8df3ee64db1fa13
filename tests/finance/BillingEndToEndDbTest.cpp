// The billing road against the real database through the screens' own
// routines: ACME's November computed for storage, system and adhoc services
// into a newly numbered reference, paged, a manual line added, the debit note
// made (its lines and totals checked), the reference closed and reopened under
// a second user's authorisation; then two clients batch-computed, Compute
// pressed again and nothing billed twice. Job costing and the warehouse costs
// calculator against their worked examples. Each screen's print previews its
// report with the rows it names.
#include "finance/BillingEntryPages.h"
#include "finance/frmJobCosting.h"
#include "finance/frmK7VBatchBillCompute.h"
#include "finance/frmK7VBillingEntry.h"
#include "finance/frmK7VBillingSetup.h"
#include "finance/frmK7VNoteDebit.h"
#include "finance/frmWhseCosts.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "output/ReportClass.h"
#include "output/ReportDocument.h"
#include "output/ReportPreviewWindow.h"
#include "OutputTestSupport.h"
#include "pickers/PickerSession.h"
#include "session/AuthoriserClass.h"
#include "session/LoginClass.h"
#include "support/CallRecorder.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

// Each box's text with what the status bar's second panel said while it
// showed; the boxes are answered by the service under it.
class PanelAtEachBox final : public MessageService
{
public:
    // Installs itself on construction, so every box raised from then on comes here first. The
    // caller passes the service that was answering before, and it goes on answering. It must
    // outlive this object, since only a reference to it is kept.
    explicit PanelAtEachBox(MessageService &answering)
        : m_answering(answering)
    {
        installMessageService(this);
    }
    // Puts back the service given to the constructor, not whichever one happened to be installed.
    // These watchers must therefore end in the reverse order of their making, which a plain local
    // in a block ensures.
    ~PanelAtEachBox() override { installMessageService(&m_answering); }
    int showBox(int style, const QString &title, const QString &text) override
    {
        // The panel is read before the box is passed on, so the text stored is the one on show
        // while the box is up. Two boxes with the same text share one key, and the later reading
        // replaces the earlier. With no main frame an empty text is stored.
        panels.insert(text, mainFrame() ? mainFrame()->panelText(2) : QString());
        return m_answering.showBox(style, title, text);
    }
    void playSound(const QString &file) override { m_answering.playSound(file); }
    bool speak(const QString &text) override { return m_answering.speak(text); }

    QMap<QString, QString> panels; // box text -> panel 2 meanwhile

private:
    // Not owned. It is the fixture's own message service in these tests, and both the forwarding
    // and the destructor's restore depend on it still being there.
    MessageService &m_answering;
};

// Signs on a supervisor against the test database, with a real main window shown, so the tests
// below can open screens by name as the menu does and press their buttons by calling the click
// routines. The helpers split the work: open() brings up a screen, goAhead() queues the answers,
// boxes() tells what was said and previewed() reads a printed report.
class BillingEndToEndDbTest : public SignedOnDbTest
{
protected:
    // Calls DatabaseTest::SetUp directly, not that of the class it derives from, because the
    // sign-on is done here with this fixture's own login. The order matters: the user, the session
    // and the working database come before the main window and before a screen is opened.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // An ASSERT or a skip inside the base SetUp returns only from that routine, so this one
        // has to look for itself. Without the check it would go on to sign on and install a
        // database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        login.User_ID = QStringLiteral("SUPER1");
        login.User_Group = QStringLiteral("SUPERVISORS");
        login.AccessLvl = 40;
        login.Signed_On = true;
        login.Authorisation_Level = 1;
        login.DataPath = dataFolder.path();
        login.ReportPath = reportsFolder();
        ASSERT_TRUE(signOnAs(login.User_ID));
        installSession(&login);
        installWorkingDatabase(db.get());
        // One grant for each menu option the tests pass to open(). A test that opens a screen
        // under a further option needs that option added here, for the group the user was given
        // above.
        for (const char *option : {"mnuBillableService", "mnuBatchBillCompute", "mnuJobCost", "mnuWhseCosts", "mnuBilling",
                                   "mnuDebitNote"})
            ASSERT_TRUE(testDb->grantOption(login.User_Group, QString::fromLatin1(option)));
        // Starts from an empty set of session values and then names client, company and warehouse,
        // so a choice left by an earlier test cannot decide what a screen starts with.
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentCompany(QStringLiteral("VANTREL"));
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        // The tests on focus, visibility and column positions need a window that is really on
        // show. Waiting here makes a display that never comes up fail in SetUp and not as a
        // puzzling geometry error later.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    // Googletest runs this even when SetUp stopped early or the test failed, so each step has to
    // cope with a frame never made. It undoes SetUp from the screens down to the database.
    void TearDown() override
    {
        // A test's asker may hold a reference to one of its locals, such as the list of actions
        // asked. Those locals are gone by now, so the asker is dropped before anything else can
        // call it.
        AuthoriserClass::setAsker({});
        Close_Report_Window();
        frame.reset();
        // Widgets given to deleteLater are not destroyed by a plain processEvents outside an event
        // loop. Sending the deferred deletes by hand destroys them now, while the session and the
        // working database are still installed for destructors that may use them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installWorkingDatabase(nullptr);
        // The session points at the login member of this fixture, which is destroyed after the
        // test. Clearing the pointer keeps the next test from meeting a dead login.
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    // Opens a screen by its name under a menu option and gives it back as its own class. The
    // result is null when no screen came up or it is of another class, so each caller checks it
    // before use. Events are then processed so that work the screen queued while opening is done
    // before a field is filled.
    template <typename Form>
    Form *open(const QString &form, const QString &option, const QString &mode = {})
    {
        auto *w = dynamic_cast<Form *>(Open_Screen(form, option, QStringLiteral("Test"), mode));
        QCoreApplication::processEvents();
        return w;
    }

    // Every question of the next steps answered Yes.
    void goAhead(int questions = 30)
    {
        // The answers are queued ahead because a box is shown and answered inside the click
        // routine itself, and the test gets control back only when the whole step is over. The
        // default of 30 is meant to be more than a step asks.
        for (int i = 0; i < questions; ++i)
            messages.answer(Msg::Yes);
    }

    // Joins the texts with a bar, so comparing the result with one single text also proves that
    // exactly one box was shown. It is printed with most failures too, because a refused step
    // usually explains itself in a box.
    QString boxes() const { return messages.texts().join(u'|'); }

    // Every text of the report the last preview shows, page by page; empty
    // (with the boxes said) when no preview came up.
    QString previewed()
    {
        // EXPECT and a return by hand are used here because the ASSERT macros cannot be used in a
        // function that returns a value.
        auto *window = qobject_cast<ReportPreviewWindow *>(Report_Engine().Report_Window());
        EXPECT_NE(window, nullptr) << boxes().toStdString();
        if (!window)
            return {};
        // Each drawn item becomes one entry, in page and drawing order. The bar between them lets
        // a test split the result back into cells when a match within a longer text would prove
        // too little.
        QStringList shown;
        for (const ReportPage &p : window->document().pages)
            for (const ReportDrawItem &item : p.items)
                shown << item.text;
        // Closed only after the texts are copied out, since the document belongs to the window.
        // Closing also means that a following preview in the same test cannot be mistaken for this
        // one.
        Close_Report_Window();
        return shown.join(u'|');
    }

    // Billable Services on ACME's November, its first three service types
    // ticked, every question answered Yes.
    frmK7VBillingEntry *openAcmeNovember()
    {
        // Returns null when the screen did not open, leaving the assertion to the test. On success
        // the form is filled in but nothing is computed yet; the Yes answers queued at the end are
        // for the Compute press the caller makes next.
        auto *form = open<frmK7VBillingEntry>(QStringLiteral("frmK7VBillingEntry"), QStringLiteral("mnuBillableService"));
        if (!form)
            return nullptr;
        ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
        ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
        form->setPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
        // The control names carry their index, as in chkServiceType(0). The pointer from constData
        // is good only until the end of this statement, so the name has to be used up within the
        // call and must not be kept in a variable.
        for (int box : {0, 1, 2})
            ctl<QCheckBox>(form, QStringLiteral("chkServiceType(%1)").arg(box).toLatin1().constData())->setChecked(true);
        goAhead();
        return form;
    }

    LoginClass login;
    std::unique_ptr<TestMainFrame> frame;
};

// Follows one reference through its whole life, each stage resting on the one before: compute,
// page, add a line, bill, open the note, close, reopen, close again. ref and dn tie the stages
// together, and most are checked twice, on the screen and in the tables, because either could be
// right alone.
TEST_F(BillingEndToEndDbTest, AMonthIsComputedPagedBilledClosedAndReopened)
{
    auto *form = openAcmeNovember();
    ASSERT_NE(form, nullptr);
    // Taken before Compute is pressed, as the text the status bar has to return to. It is compared
    // while the closing box is up and again once the routine has returned.
    const QString panelBefore = frame->panelText(2);
    {
        // The block ends the watch before the later steps, so their boxes go straight to the
        // fixture's message service again.
        PanelAtEachBox watch(messages);
        form->computePage()->cmdComputeBillable_Click();
        // The computation is over when its end is said: the status bar says so too.
        ASSERT_TRUE(watch.panels.contains(QStringLiteral("Billing Computation Complated."))) << boxes().toStdString();
        // Reading a key that is missing gives an empty text, which could equal an empty panel.
        // That is why the box is first asserted to have been shown.
        EXPECT_EQ(watch.panels.value(QStringLiteral("Billing Computation Complated.")), panelBefore);
    }
    EXPECT_EQ(frame->panelText(2), panelBefore);
    const QString ref = form->billRef();
    ASSERT_TRUE(ref.startsWith(QStringLiteral("BR"))) << boxes().toStdString();
    // One source for each of the three boxes ticked in openAcmeNovember. Sorting inside string_agg
    // makes the text the same whatever order the rows come in.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(distinct source, ',' order by source) from acc_billable_activity "
                                    "where client = 'ACME' and bill_ref = '%1'").arg(ref)),
              QStringLiteral("ADHOC,STORAGE,SYSTEM"));
    EXPECT_EQ(scalar(QStringLiteral("select amount::text from acc_billable_activity where bill_ref = '%1' and source = 'ADHOC'").arg(ref)),
              QStringLiteral("30.00"));
    // Counted before the manual line is added and not counted again, so the checks further down
    // allow for that extra line themselves.
    const int lines = scalar(QStringLiteral("select count(*) from acc_billable_activity where bill_ref = '%1'").arg(ref)).toInt();
    ASSERT_GE(lines, 3);

    // Two lines a page.
    form->setPageSize(2);
    form->cmdPage1_Click();
    FlexGrid *grid = form->grid();
    // Rows counts the heading row as well, here and in the other grid checks: two lines a page
    // make three rows.
    EXPECT_EQ(grid->Rows(), 3);
    // Rounds up to whole pages: 3 lines make (3 + 1) / 2 = 2 pages, 4 lines also make 2, and 5
    // make 3.
    EXPECT_EQ(form->lastPageTag(), QString::number((lines + 1) / 2));
    form->cmdPageLast_Click();
    // The last page holds two lines when the count is even and one when it is odd, plus the
    // heading row.
    EXPECT_EQ(grid->Rows(), 1 + (lines % 2 == 0 ? 2 : 1));
    // 99 stands for a page far past the end. The screen has to say which page is the last and put
    // that number in the box, so the box and the list agree again.
    ctl<QLineEdit>(form, "txtPage")->setText(QStringLiteral("99"));
    messages.clear();
    form->txtPage_Enter();
    EXPECT_TRUE(boxes().contains(QStringLiteral("Last Page is"))) << boxes().toStdString();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPage")->text(), form->lastPageTag());

    // A manual line.
    form->chooseTab(QStringLiteral("MAINTAIN"));
    ctl<QComboBox>(form, "cboBillingGroup")->setEditText(QStringLiteral("STANDARD"));
    ctl<LookupCombo>(form, "cboBillCode")->setEditText(QStringLiteral("ADHOC-LABEL"));
    ctl<QLineEdit>(form, "txtDescription")->setText(QStringLiteral("Relabelling by hand"));
    ctl<QComboBox>(form, "cboBillUOM")->setEditText(QStringLiteral("CTN"));
    ctl<QLineEdit>(form, "txtBillQuantity")->setText(QStringLiteral("10"));
    ctl<QLineEdit>(form, "txtUnitRate")->setText(QStringLiteral("0.15"));
    // 10 cartons at 0.15 make 1.5, shown with two decimals. The stored amount is compared with the
    // same text after the save, so preview and table cannot differ in their cents.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtAmount")->text(), QStringLiteral("1.50")); // as the database rounds and stores it
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select amount::text from acc_billable_activity where bill_ref = '%1' and source = 'MANUAL'").arg(ref)),
              QStringLiteral("1.50"))
        << boxes().toStdString();
    EXPECT_EQ(form->billRef(), ref);
    // The line saved is said, in the database's words.
    const QString manualLine = scalar(
        QStringLiteral("select line_no::text from acc_billable_activity where bill_ref = '%1' and source = 'MANUAL'").arg(ref));
    EXPECT_TRUE(boxes().contains(QStringLiteral("Line %1 added.").arg(manualLine))) << boxes().toStdString();

    // The debit note bills every line with the tax of its bill code (the demo's 9%);
    // the quotation's least total tops the month up.
    form->setPageSize(50);
    // Fifty a page brings the whole reference onto one page, so the row count taken after billing
    // can be compared with all its activities.
    form->cmdPage1_Click();
    form->chooseTab(QStringLiteral("DEBIT"));
    // chooseTab can be turned down and leave the page as it was, for instance when no reference is
    // named. Checking the tab here stops the test before it presses a button on a page that is not
    // showing.
    ASSERT_EQ(form->currentTab(), QStringLiteral("DEBIT")) << boxes().toStdString();
    goAhead();
    form->debitPage()->cmdDebitNote_Click();
    const QString dn = form->invoice();
    ASSERT_TRUE(dn.startsWith(QStringLiteral("DN"))) << boxes().toStdString();
    // "is distinct from" also counts the rows whose debit_note is null. With a plain "<>" those
    // comparisons would be null, the unbilled lines would drop out and the count would be 0 even
    // if nothing had been billed.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_billable_activity where bill_ref = '%1' and debit_note is distinct from '%2'")
                         .arg(ref, dn)),
              QStringLiteral("0"));
    // lines was counted before the manual line, so one is added for that and one for the top-up.
    // With 3 computed lines the note has 5.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_debit_note_line where debit_note = '%1'").arg(dn)),
              QString::number(lines + 2)) << "every activity and the top-up to the least total";
    // Six figures in one text: the note's amount, tax and grand total, then its lines' summed
    // amount and summed tax, then how many lines lack a bill code. 500.00 at 9% is 45.00, which
    // makes 545.00. One arg call is enough, as it replaces every %1 in the text.
    EXPECT_EQ(scalar(QStringLiteral("select total_amount || ' ' || total_tax || ' ' || grand_total || ' ' "
                                    "|| (select sum(amount) || ' ' || sum(tax_amount) from acc_debit_note_line where debit_note = '%1') "
                                    "|| ' ' || (select count(*) from acc_debit_note_line where debit_note = '%1' and bill_code is null) "
                                    "from acc_debit_note where debit_note = '%1'").arg(dn)),
              QStringLiteral("500.00 45.00 545.00 500.00 45.00 0")) << "the note's GST on its 500.00 at 9%, taxed once (45.00, never 45.01), its lines' shares adding up to it";

    // The reference billed stays on the screen (closing it is the next
    // step), listing the activities its note bills beside the note's number,
    // with the cursor on it; nothing is left to generate, and "Generate DN"
    // says so rather than nothing.
    EXPECT_EQ(form->billRef(), ref);
    // The count is read again because lines misses the manual line.
    EXPECT_EQ(form->grid()->Rows(),
              1 + scalar(QStringLiteral("select count(*) from acc_billable_activity where bill_ref = '%1'").arg(ref)).toInt());
    EXPECT_EQ(form->invoice(), dn);
    EXPECT_EQ(form->status(), QStringLiteral("WAITING"));
    auto *generate = ctl<QPushButton>(form, "cmdDebitNote");
    EXPECT_FALSE(generate->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>(form, "cmdBillRefClose")->isEnabled());
    QWidget *cursor = form->window()->focusWidget();
    auto *billRefBox = ctl<LookupCombo>(form, "cboBillRef");
    // The focus usually sits in the edit field inside the combo and not on the combo itself, so
    // both are accepted.
    EXPECT_TRUE(cursor == billRefBox || billRefBox->isAncestorOf(cursor)) << (cursor ? cursor->objectName().toStdString() : "none");
    messages.clear();
    // The routine is called directly, since the button is disabled and a click on it would do
    // nothing. This shows that the routine has its own guard, and the count below that no second
    // note was made.
    form->debitPage()->cmdDebitNote_Click();
    EXPECT_EQ(boxes(), QStringLiteral("There is no activity to generate debit note."));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_debit_note where bill_ref = '%1'").arg(ref)), QStringLiteral("1"));

    // The note opens in the debit note screen under its company, whatever company that screen showed.
    auto *notes = open<frmK7VNoteDebit>(QStringLiteral("frmK7VNoteDebit"), QStringLiteral("mnuDebitNote"));
    ASSERT_NE(notes, nullptr) << boxes().toStdString();
    // Set to another company on purpose. If the screen already showed VANTREL, the checks below
    // would pass even if the company were never handed over.
    ctl<LookupCombo>(notes, "cboCompany")->setEditText(QStringLiteral("VTMY"));
    form->debitPage()->cndDebitNote_Click();
    EXPECT_EQ(notes->company(), QStringLiteral("VANTREL"));
    EXPECT_EQ(notes->debitNote(), dn);
    EXPECT_EQ(notes->client(), QStringLiteral("ACME")) << boxes().toStdString();

    // Closed as it is shown, then reopened under CLERK1's authorisation, which the procedure records.
    goAhead();
    form->debitPage()->cmdBillRefClose_Click();
    EXPECT_EQ(form->status(), QStringLiteral("CLOSED")) << boxes().toStdString();
    QStringList asked;
    // Takes the place of the authorisation dialog: it notes the action asked for and runs the real
    // check as CLERK1. An empty text is returned when the check refuses, so a refused authoriser
    // cannot pass for an accepted one.
    AuthoriserClass::setAsker([&asked](const QString &action, bool same) {
        asked << action;
        QString password = QStringLiteral("clerk1-demo");
        const auto check = AuthoriserClass::checkAuthoriser(QStringLiteral("CLERK1"), password, same, action);
        return check.accepted ? check.authoriserId : QString();
    });
    form->debitPage()->cmdBillRefReopen_Click();
    // Comparing the whole list shows that authorisation was asked exactly once, and for this
    // action.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Reopen Billable Activities?")});
    EXPECT_EQ(form->status(), QStringLiteral("WAITING")) << boxes().toStdString();
    // Status and authoriser are read together, which shows that the reopening was stored under
    // CLERK1 and not under the user signed on.
    EXPECT_EQ(scalar(QStringLiteral("select status || ' ' || reopen_authoriser from acc_billing_reference where bill_ref = '%1'").arg(ref)),
              QStringLiteral("WAITING CLERK1"));

    // The authorisation is used once: a second reopening needs a new one.
    goAhead();
    form->debitPage()->cmdBillRefClose_Click();
    // Calls the procedure without going through the screen, so no asker runs and no new
    // authorisation is given. The one from the first reopening is already spent, hence the refusal
    // with -1 and the status left at CLOSED.
    const auto again = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billable_activity_bill_ref_reopen"))
                                                          .arg(QStringLiteral("VANTREL"), TypeCode::C)
                                                          .arg(QStringLiteral("ACME"), TypeCode::C)
                                                          .arg(ref, TypeCode::C)
                                                          .arg(login.User_ID, TypeCode::C)));
    EXPECT_EQ(again.SQLstatus, -1);
    EXPECT_EQ(scalar(QStringLiteral("select status from acc_billing_reference where bill_ref = '%1'").arg(ref)), QStringLiteral("CLOSED"));
}

// Every step of a reference's road shows its status as the database keeps
// it and offers Close only while it is open, Reopen only while it is not:
// load, generate, close (pressing again is not offered), a tick, Clear,
// paging, typing the reference again, reopen.
// The Maintenance page shown with no line in its boxes has no row of the
// list current (highlighted), though a row was current on the page before;
// a line clicked then is the row current.
TEST_F(BillingEndToEndDbTest, TheMaintenancePageWithNoLineShownHighlightsNoRow)
{
    auto *form = openAcmeNovember();
    ASSERT_NE(form, nullptr);
    form->computePage()->cmdComputeBillable_Click();
    ASSERT_TRUE(form->billRef().startsWith(QStringLiteral("BR"))) << boxes().toStdString();
    FlexGrid *grid = form->grid();
    ASSERT_GT(grid->Rows(), 2) << boxes().toStdString();
    // Makes a row current on the page before, so there is something for the Maintenance page to
    // clear. Row 2 is clicked further down, which is why more than two rows are required above.
    grid->setRow(1);
    QCoreApplication::processEvents();
    form->chooseTab(QStringLiteral("MAINTAIN"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(ctl<QLineEdit>(form, "txtLine")->text().isEmpty());
    EXPECT_EQ(grid->Row(), 0);
    // Row 0 is the heading, which is how the grid reports that no line is current. The model index
    // and the selection are checked as well, because either one left behind could still paint a
    // row as highlighted.
    EXPECT_FALSE(grid->currentIndex().isValid());
    EXPECT_FALSE(grid->selectionModel()->hasSelection());

    // The other half of the rule: clearing the highlight must not stop a click from filling the
    // boxes and making its row current.
    clickGridRow(grid, 2);
    QCoreApplication::processEvents();
    ASSERT_FALSE(ctl<QLineEdit>(form, "txtLine")->text().isEmpty());
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(BillingEndToEndDbTest, TheStatusAndTheCloseAndReopenButtonsFollowTheStoredReference)
{
    auto *form = openAcmeNovember();
    ASSERT_NE(form, nullptr);
    form->computePage()->cmdComputeBillable_Click();
    const QString ref = form->billRef();
    ASSERT_TRUE(ref.startsWith(QStringLiteral("BR"))) << boxes().toStdString();
    // Counted once and used at every step below. Billing adds no activity here, so the same number
    // has to hold from the load to the last refused close.
    const int lines = scalar(QStringLiteral("select count(*) from acc_billable_activity where bill_ref = '%1'").arg(ref)).toInt();
    form->setPageSize(50);
    form->chooseTab(QStringLiteral("DEBIT"));
    ASSERT_EQ(form->currentTab(), QStringLiteral("DEBIT")) << boxes().toStdString();

    auto *close = ctl<QPushButton>(form, "cmdBillRefClose");
    auto *reopen = ctl<QPushButton>(form, "cmdBillRefReopen");
    // Holds the form to one rule after each step: the same reference, a status equal to the stored
    // one, exactly one of Close and Reopen enabled, and all activities listed. The row count works
    // only because a page of 50 takes the whole reference.
    auto expectShown = [&](const char *step, const QString &status, bool closeOffered) {
        // Names the step in the failure message. Without it every failure would point into this
        // lambda and not tell which call was meant.
        SCOPED_TRACE(step);
        EXPECT_EQ(form->billRef(), ref) << boxes().toStdString();
        EXPECT_EQ(form->status(), status) << boxes().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select status from acc_billing_reference where bill_ref = '%1'").arg(ref)), status);
        EXPECT_EQ(close->isEnabled(), closeOffered);
        EXPECT_EQ(reopen->isEnabled(), !closeOffered);
        EXPECT_EQ(form->grid()->Rows(), 1 + lines) << "the reference's activities stay listed";
    };
    expectShown("loaded", QStringLiteral("WAITING"), true);

    goAhead();
    form->debitPage()->cmdDebitNote_Click();
    ASSERT_TRUE(form->invoice().startsWith(QStringLiteral("DN"))) << boxes().toStdString();
    expectShown("billed", QStringLiteral("WAITING"), true);

    goAhead();
    form->debitPage()->cmdBillRefClose_Click();
    expectShown("closed", QStringLiteral("CLOSED"), false);

    // A tick chooses rows to delete; it offers no second closing.
    form->debitPage()->toggleRow(1);
    // Close has to stay off although a row is ticked, because the reference is already closed. The
    // tick is taken away again before the next step.
    EXPECT_FALSE(close->isEnabled());
    form->debitPage()->cmdDeSelectAll_Click();
    form->cmdClear();
    expectShown("cleared on the debit note page", QStringLiteral("CLOSED"), false);
    form->cmdPage1_Click();
    expectShown("paged", QStringLiteral("CLOSED"), false);
    // Runs what follows when a reference is typed, with the same text still in the box. The closed
    // status must be read again and not fall back to that of an open reference.
    form->billRefTyped();
    expectShown("typed again", QStringLiteral("CLOSED"), false);

    AuthoriserClass::setAsker([](const QString &action, bool same) {
        QString password = QStringLiteral("clerk1-demo");
        const auto check = AuthoriserClass::checkAuthoriser(QStringLiteral("CLERK1"), password, same, action);
        return check.accepted ? check.authoriserId : QString();
    });
    form->debitPage()->cmdBillRefReopen_Click();
    expectShown("reopened", QStringLiteral("WAITING"), true);

    // Closed behind the screen's back: a refused close shows what is stored.
    ASSERT_EQ(Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billable_activity_bill_ref_close"))
                                                 .arg(QStringLiteral("VANTREL"), TypeCode::C)
                                                 .arg(QStringLiteral("ACME"), TypeCode::C)
                                                 .arg(ref, TypeCode::C)
                                                 .arg(login.User_ID, TypeCode::C)))
                  .SQLstatus,
              0);
    // The form still shows the reference as open at this point, because the close went past it.
    // Pressing Close therefore really reaches the database, which refuses it, and the screen has
    // to give up its outdated status.
    goAhead();
    form->debitPage()->cmdBillRefClose_Click();
    expectShown("closed elsewhere", QStringLiteral("CLOSED"), false);
}

// A line saved by hand on a reference already billed waits for a note of
// its own: the Debit Note page, shown again, lists it as the stored
// activities are now and offers "Generate DN", which bills it in a new note.
TEST_F(BillingEndToEndDbTest, ALineSavedAfterTheNoteIsOfferedOnTheDebitNotePage)
{
    auto *form = openAcmeNovember();
    ASSERT_NE(form, nullptr);
    form->computePage()->cmdComputeBillable_Click();
    const QString ref = form->billRef();
    ASSERT_TRUE(ref.startsWith(QStringLiteral("BR"))) << boxes().toStdString();
    form->setPageSize(50);
    form->chooseTab(QStringLiteral("DEBIT"));
    ASSERT_EQ(form->currentTab(), QStringLiteral("DEBIT")) << boxes().toStdString();
    goAhead();
    form->debitPage()->cmdDebitNote_Click();
    // Kept so that the text in the box can be checked later: the first note's number has to stay
    // in front of the new one.
    const QString first = form->invoice();
    ASSERT_TRUE(first.startsWith(QStringLiteral("DN"))) << boxes().toStdString();
    auto *generate = ctl<QPushButton>(form, "cmdDebitNote");
    ASSERT_FALSE(generate->isEnabled()) << "everything billed";

    form->chooseTab(QStringLiteral("MAINTAIN"));
    ctl<QComboBox>(form, "cboBillingGroup")->setEditText(QStringLiteral("STANDARD"));
    ctl<LookupCombo>(form, "cboBillCode")->setEditText(QStringLiteral("ADHOC-LABEL"));
    ctl<QComboBox>(form, "cboBillUOM")->setEditText(QStringLiteral("CTN"));
    ctl<QLineEdit>(form, "txtBillQuantity")->setText(QStringLiteral("10"));
    ctl<QLineEdit>(form, "txtUnitRate")->setText(QStringLiteral("0.15"));
    messages.clear();
    form->cmdSave();
    // A null debit_note marks a line as not yet billed. Exactly one such row proves that the save
    // worked and that the earlier lines kept their note.
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from acc_billable_activity where bill_ref = '%1' and debit_note is null").arg(ref)),
              QStringLiteral("1"))
        << boxes().toStdString();

    form->chooseTab(QStringLiteral("DEBIT"));
    ASSERT_EQ(form->currentTab(), QStringLiteral("DEBIT")) << boxes().toStdString();
    EXPECT_EQ(form->billRef(), ref);
    EXPECT_EQ(form->status(), QStringLiteral("WAITING"));
    EXPECT_EQ(form->listedStatus(), QStringLiteral("WAITING"));
    // The heading and the single waiting line. If the billed lines were listed too, or in its
    // place, the count would be higher, as the computed month has more lines than that.
    ASSERT_EQ(form->grid()->Rows(), 2) << "the line waiting, not the lines billed";
    EXPECT_TRUE(generate->isEnabled()) << "the waiting line is offered";
    goAhead();
    form->debitPage()->cmdDebitNote_Click();
    // The Debit Note box names both notes of the reference, the first first.
    const QString both = form->invoice();
    // Only the beginning of the second number is checked, since its digits are not known in
    // advance. The text has the form of the first number, a comma, and another number starting
    // with DN.
    EXPECT_TRUE(both.startsWith(first + QStringLiteral(", DN"))) << both.toStdString() << boxes().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_billable_activity where bill_ref = '%1' and debit_note is null").arg(ref)),
              QStringLiteral("0"));
    EXPECT_FALSE(generate->isEnabled());
}

// A reference billed by its note and then given a new line lists that one
// line waiting (a list shorter than the billed one). A page past its end,
// read again with F7 on a tab page, stays on the kind listed: its last page,
// and "Last Page is" says there is no more; never the billed list instead.
TEST_F(BillingEndToEndDbTest, APagePastTheEndOfTheListStaysOnTheKindListed)
{
    auto *form = openAcmeNovember();
    ASSERT_NE(form, nullptr);
    form->computePage()->cmdComputeBillable_Click();
    const QString ref = form->billRef();
    ASSERT_TRUE(ref.startsWith(QStringLiteral("BR"))) << boxes().toStdString();
    form->setPageSize(50);
    form->chooseTab(QStringLiteral("DEBIT"));
    ASSERT_EQ(form->currentTab(), QStringLiteral("DEBIT")) << boxes().toStdString();
    goAhead();
    form->debitPage()->cmdDebitNote_Click();
    ASSERT_TRUE(form->invoice().startsWith(QStringLiteral("DN"))) << boxes().toStdString();
    form->chooseTab(QStringLiteral("MAINTAIN"));
    ctl<QComboBox>(form, "cboBillingGroup")->setEditText(QStringLiteral("STANDARD"));
    ctl<LookupCombo>(form, "cboBillCode")->setEditText(QStringLiteral("ADHOC-LABEL"));
    ctl<QComboBox>(form, "cboBillUOM")->setEditText(QStringLiteral("CTN"));
    ctl<QLineEdit>(form, "txtBillQuantity")->setText(QStringLiteral("10"));
    ctl<QLineEdit>(form, "txtUnitRate")->setText(QStringLiteral("0.15"));
    form->cmdSave();
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from acc_billable_activity where bill_ref = '%1' and debit_note is null").arg(ref)),
              QStringLiteral("1"))
        << boxes().toStdString();
    // The test needs this difference in length. With three billed lines at two a page, page 2
    // exists in the billed list but not in the waiting one, so a screen that fell back to the
    // billed list would find something to show there.
    ASSERT_GE(scalar(QStringLiteral("select count(*) from acc_billable_activity where bill_ref = '%1' and debit_note is not null").arg(ref))
                  .toInt(),
              3)
        << "the billed list is the longer one";

    form->setPageSize(2);
    for (const char *tab : {"MAINTAIN", "DEBIT"}) {
        SCOPED_TRACE(tab);
        form->chooseTab(QString::fromLatin1(tab));
        ASSERT_EQ(form->currentTab(), QString::fromLatin1(tab)) << boxes().toStdString();
        // One waiting line at two a page makes one page, so page 2 is just past the end. The box
        // has to come back as 1.
        ctl<QLineEdit>(form, "txtPage")->setText(QStringLiteral("2"));
        messages.clear();
        form->cmdGet(); // F7
        EXPECT_EQ(form->listedStatus(), QStringLiteral("WAITING")) << "not the billed list";
        EXPECT_EQ(form->grid()->Rows(), 2) << "the one line waiting";
        EXPECT_EQ(ctl<QLineEdit>(form, "txtPage")->text(), QStringLiteral("1")) << "its last page";
        // Exactly one box: a second one would mean that the correction of the page number set off
        // another refused read.
        EXPECT_EQ(messages.boxes().size(), 1) << boxes().toStdString();
        EXPECT_TRUE(boxes().startsWith(QStringLiteral("Last Page is"))) << boxes().toStdString();
        EXPECT_EQ(form->billRef(), ref) << "the reference stays";
    }
}

// A computation the database refuses is said once, in the database's own
// words: no summary of it follows, nor a completion.
TEST_F(BillingEndToEndDbTest, AComputationTheDatabaseRefusedIsSaidOnceAndNothingMore)
{
    // Replaces the real function in the test database with one that only raises an error.
    // PostgreSQL replaces a function only when the argument types match; with others this would
    // become a second overload and the real computation would still run.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "create or replace function acc_billable_service_calculate(p_client text, p_bill_ref text, p_service_type text, "
        "p_from date, p_to date, p_user_id text default null) "
        "returns table(\"SQLstatus\" integer, sqlmsg text, sqlmsg2 text, bill_ref text) language plpgsql as $$ "
        "begin raise exception 'Error! The period is closed for computing.'; end $$")));
    auto *form = openAcmeNovember();
    ASSERT_NE(form, nullptr);
    // Unticks two of the three boxes, leaving box 1 alone. One service type means one computation,
    // so a single refusal is the right number to expect. The tag check below makes sure that the
    // box left is the one meant.
    for (int box : {0, 2})
        ctl<QCheckBox>(form, QStringLiteral("chkServiceType(%1)").arg(box).toLatin1().constData())->setChecked(false);
    ASSERT_EQ(Tag(ctl<QCheckBox>(form, "chkServiceType(1)")), QStringLiteral("SYSTEM"));
    messages.clear();
    goAhead();
    form->computePage()->cmdComputeBillable_Click();
    // After the questions before the computation, the refusal alone.
    const QStringList said = messages.texts();
    // Counts the boxes after the question: if it is at index 2 of 4 texts, 4 - 2 - 1 = 1 box
    // followed. A missing question gives -1, which is caught first as the sum would mean nothing
    // then.
    const qsizetype asked = said.indexOf(QStringLiteral("Proceed with Computation of Billable Services?"));
    ASSERT_GE(asked, 0) << boxes().toStdString();
    ASSERT_EQ(said.size() - asked - 1, 1) << boxes().toStdString();
    EXPECT_TRUE(said.last().contains(QStringLiteral("The period is closed for computing."))) << boxes().toStdString();
}

// On a fresh screen there is no reference and so no status. A click on the
// Debit Note tab leaves the user on the page before, the tab, page and
// toolbar agreeing while the box says what is missing, then the cursor in
// the billing reference.
TEST_F(BillingEndToEndDbTest, TheDebitNoteTabWithoutAReferenceAsksForOneOnThePageBefore)
{
    auto *form = open<frmK7VBillingEntry>(QStringLiteral("frmK7VBillingEntry"), QStringLiteral("mnuBillableService"));
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->status().isEmpty()) << "no reference, no status: " << form->status().toStdString();
    auto *tabs = ctl<QTabBar>(form, "tabPage");
    struct Seen
    {
        QString tab;
        bool computeShown, debitShown;
    };
    // Like PanelAtEachBox, but it takes a snapshot through a callback. The callback is needed
    // because a class declared inside a function cannot use that function's local variables, while
    // a lambda can capture them.
    class PageAtEachBox final : public MessageService
    {
    public:
        PageAtEachBox(MessageService &answering, std::function<Seen()> look)
            : m_answering(answering)
            , m_look(std::move(look))
        {
            installMessageService(this);
        }
        ~PageAtEachBox() override { installMessageService(&m_answering); }
        int showBox(int style, const QString &title, const QString &text) override
        {
            // The snapshot is taken before the box is answered. Once the routine has returned it
            // would be too late to see a tab that had run ahead of its page for a moment.
            seen.append(m_look());
            return m_answering.showBox(style, title, text);
        }
        void playSound(const QString &file) override { m_answering.playSound(file); }
        bool speak(const QString &text) override { return m_answering.speak(text); }
        QList<Seen> seen;

    private:
        MessageService &m_answering;
        std::function<Seen()> m_look;
    };
    // isVisibleTo(form) tells whether a page is shown within the form, whatever the state of the
    // windows around the form. Tab text and both frames are read together so that a mismatch
    // between them can be seen.
    auto look = [&] {
        return Seen{tabs->tabText(tabs->currentIndex()), ctl<QGroupBox>(form, "fraCompute")->isVisibleTo(form),
                    ctl<QGroupBox>(form, "fraDebit")->isVisibleTo(form)};
    };
    // From the Compute page, and from Maintenance with the client named.
    const struct
    {
        const char *from, *client, *tabText;
    } cases[] = {{"COMPUTE", "", "Compute"}, {"MAINTAIN", "ACME", "Maintenance"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        form->chooseTab(QString::fromLatin1(c.from));
        ctl<LookupCombo>(form, "cboClient")->setEditText(QString::fromLatin1(c.client));
        messages.clear();
        // Made anew for each case, after the page is chosen, so only the boxes of this one tab
        // change are seen. It ends with the loop body, which puts the fixture's service back
        // before the next round.
        PageAtEachBox watch(messages, look);
        // A tab bar signals only a real change of index. The case before must therefore have gone
        // back from tab 2, or this line would do nothing and no box would come.
        tabs->setCurrentIndex(2); // as a click on "Debit Note" does
        ASSERT_EQ(boxes(), QStringLiteral("Please specify required Billing Reference."));
        // The style also holds the buttons, so the mask keeps only the icon part for the
        // comparison.
        EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Information);
        ASSERT_EQ(watch.seen.size(), 1);
        EXPECT_EQ(watch.seen.first().tab, QString::fromLatin1(c.tabText)) << "the tab agrees with the page while the box shows";
        EXPECT_EQ(watch.seen.first().computeShown, QLatin1String(c.from) == QLatin1String("COMPUTE"));
        EXPECT_FALSE(watch.seen.first().debitShown);
        EXPECT_EQ(form->currentTab(), QString::fromLatin1(c.from));
        // The toolbar belongs to the page on show. Comparing it with the letters that page itself
        // gives catches a toolbar already switched to the Debit Note page.
        EXPECT_EQ(form->toolbarLetters(),
                  QLatin1String(c.from) == QLatin1String("COMPUTE") ? form->computePage()->toolbarLetters()
                                                                    : form->linesPage()->toolbarLetters());
        QCoreApplication::processEvents();
        QWidget *cursor = form->window()->focusWidget();
        auto *billRefBox = ctl<LookupCombo>(form, "cboBillRef");
        EXPECT_TRUE(cursor == billRefBox || billRefBox->isAncestorOf(cursor)) << (cursor ? cursor->objectName().toStdString() : "none");
        EXPECT_TRUE(form->status().isEmpty());
    }
}

// In the main window at 1024x768 the activities' amounts are read whole,
// with their cents, without scrolling: on the Compute page and on the Debit
// Note page (with its "Sel" column), the description giving way.
TEST_F(BillingEndToEndDbTest, TheAmountColumnIsInViewAt1024x768)
{
    // Everything below is measured against this size, so a test frame of another size has to fail
    // here and not let the widths pass or fail by accident.
    ASSERT_EQ(frame->size(), QSize(1024, 768));
    auto *form = openAcmeNovember();
    ASSERT_NE(form, nullptr);
    form->computePage()->cmdComputeBillable_Click();
    ASSERT_TRUE(form->billRef().startsWith(QStringLiteral("BR"))) << boxes().toStdString();
    FlexGrid *grid = form->grid();
    ASSERT_GE(grid->Rows(), 4);
    // When the form sits inside the main window, window() gives the main frame, and the parent
    // widget is then the frame around the form. Otherwise the form has a window of its own.
    const QWidget *window = form->window() == frame.get() ? form->parentWidget() : form->window();
    EXPECT_LE(window->frameGeometry().right(), frame->width()) << "the screen's window fits the main window";
    // The column is found by its heading, so adding or moving a column does not break the test. It
    // stays -1 when there is no such heading, which the assertion after the loop catches.
    int amountCol = -1;
    for (int c = 0; c < grid->Cols(); ++c)
        if (grid->TextMatrix(0, c) == QLatin1String("Amount"))
            amountCol = c;
    ASSERT_GE(amountCol, 0);
    for (const char *tab : {"COMPUTE", "DEBIT"}) {
        SCOPED_TRACE(tab);
        form->chooseTab(QString::fromLatin1(tab));
        QCoreApplication::processEvents();
        // Gives the layout a moment to settle, since column widths read straight after the change
        // of page could still be those of the page before.
        QTest::qWait(20);
        ASSERT_EQ(form->currentTab(), QString::fromLatin1(tab)) << boxes().toStdString();
        ASSERT_TRUE(grid->isVisible());
        const QFontMetrics metrics(grid->font());
        // The position is relative to the viewport and moves with scrolling, so this is the right
        // edge as the user sees it before scrolling.
        const int right = grid->columnViewportPosition(amountCol) + grid->columnWidth(amountCol);
        EXPECT_LE(right, grid->viewport()->width()) << "the Amount column ends inside the grid, at its first scroll";
        for (int row = 1; row < grid->Rows(); ++row) {
            const QString amount = grid->TextMatrix(row, amountCol);
            // Digits and commas followed by exactly two decimals, with an optional minus: 1,200.00
            // passes, 1,200 and 1,200.0 do not.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?[0-9,]+\\.[0-9]{2}$")).match(amount).hasMatch()) << amount.toStdString();
            // Having the column in view is not enough, as a text wider than its column would still
            // be cut short. Each amount is measured in the grid's own font.
            EXPECT_LE(metrics.horizontalAdvance(amount), grid->columnWidth(amountCol)) << amount.toStdString();
        }
    }
}

// Runs the batch three times over the same month: ticked, unticked, and ticked again. The count
// and sum of the storage lines and the number of references are noted after the first run and must
// not move in the other two.
TEST_F(BillingEndToEndDbTest, ABatchComputesTwoClientsAndComputeAgainBillsNothingTwice)
{
    auto *form = open<frmK7VBatchBillCompute>(QStringLiteral("frmK7VBatchBillCompute"), QStringLiteral("mnuBatchBillCompute"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    ctl<QDateEdit>(form, "dtpFrom")->setDate(QDate(2026, 10, 1));
    ctl<QDateEdit>(form, "dtpTo")->setDate(QDate(2026, 10, 31));
    form->chooseTab(QStringLiteral("STORAGE"));
    FlexGrid *grid = ctl<FlexGrid>(form, "Grid");
    ASSERT_EQ(grid->Rows(), 3) << "ACME and BETA bill storage";
    form->MarkAllRows(QStringLiteral("Y"));
    form->cmdCompute_Click();
    // Rows 1 and 2 are the two clients. Column 4 takes the reference made for the row and column 0
    // holds its tick, which has to fall back to N so that a second press does not pick the row up
    // again.
    for (int row : {1, 2}) {
        EXPECT_TRUE(grid->TextMatrix(row, 4).startsWith(QStringLiteral("BR"))) << boxes().toStdString();
        EXPECT_EQ(grid->TextMatrix(row, 0), QStringLiteral("N")) << "a computed row is unticked";
    }
    // Count and sum are joined into one text, so a line added or an amount changed both show up in
    // a single comparison.
    const QString billed = scalar(QStringLiteral("select count(*) || '/' || sum(amount) from acc_billable_activity where source = 'STORAGE'"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_billing_reference")), QStringLiteral("2"));

    // Compute again: nothing is ticked, nothing runs.
    messages.clear();
    form->cmdCompute_Click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || '/' || sum(amount) from acc_billable_activity where source = 'STORAGE'")), billed);
    // Ticked again on purpose: the computed month is refused, reported, and no reference taken.
    form->MarkAllRows(QStringLiteral("Y"));
    messages.clear();
    form->cmdCompute_Click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || '/' || sum(amount) from acc_billable_activity where source = 'STORAGE'")), billed);
    // Still one reference for each client. A refused computation that had already taken a number
    // would leave an empty reference behind and make this 3 or 4.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_billing_reference")), QStringLiteral("2"));
    EXPECT_TRUE(boxes().contains(QStringLiteral("ACME:"))) << boxes().toStdString();
    EXPECT_TRUE(boxes().contains(QStringLiteral("BETA:"))) << boxes().toStdString();
}

// Covers two ways into the screen: a line typed and saved by hand, then a job handed over from
// another screen while this one is already open. The second part reuses the same form and grid, so
// leftovers of the first job would show in the row count.
TEST_F(BillingEndToEndDbTest, AJobsCostLinesAreWorkedOutSavedAndHandedOver)
{
    auto *form = open<frmJobCosting>(QStringLiteral("frmJobCosting"), QStringLiteral("mnuJobCost"), QStringLiteral("g_fJobCost"));
    ASSERT_NE(form, nullptr);
    // The mode is set here only when opening the screen has not done it already, as the fields
    // below belong to the JOBCOST mode.
    if (form->jobMode().isEmpty())
        form->Set_Job_Mode();
    ASSERT_EQ(form->jobMode(), QStringLiteral("JOBCOST"));
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<QComboBox>(form, "cboJobType")->setCurrentText(QStringLiteral("INBOUND"));
    ctl<LookupCombo>(form, "cboJobNo")->setEditText(QStringLiteral("RC-BILL-1105"));
    ctl<LookupCombo>(form, "cboServiceCode")->setEditText(QStringLiteral("FORKLIFT"));
    ctl<LookupCombo>(form, "cboServiceProvider")->setEditText(QStringLiteral("LIFTCO"));
    ctl<QComboBox>(form, "cboUOM")->setEditText(QStringLiteral("HR"));
    ctl<QLineEdit>(form, "mskQty")->setText(QStringLiteral("3"));
    ctl<QLineEdit>(form, "mskUnitRate")->setText(QStringLiteral("1.1"));
    ctl<QLineEdit>(form, "mskTaxRate")->setText(QStringLiteral("7"));
    EXPECT_EQ(ctl<QLineEdit>(form, "mskAmount")->text(), QStringLiteral("3.3"));
    // 3 hours at 1.1 make 3.3, and 7% of that is 0.231, shown as 0.23. The total adds the rounded
    // tax: 3.3 + 0.23 = 3.53.
    EXPECT_EQ(ctl<QLineEdit>(form, "mskTax")->text(), QStringLiteral("0.23")) << "the tax previewed is the tax stored";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTotal")->text(), QStringLiteral("3.53"));
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select amount || ' ' || tax from job_cost_detail where job_no = 'RC-BILL-1105'")),
              QStringLiteral("3.30 0.23"))
        << "stored in cents, as every amount: " << boxes().toStdString();
    FlexGrid *grid = ctl<FlexGrid>(form, "Grid");
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_TRUE(ctl<QLineEdit>(form, "mskQty")->text().isEmpty()) << "a saved line clears the line fields";

    // The receipt screen hands another job over to the open screen: its lines load.
    ASSERT_TRUE(testDb->adminExec(
        "insert into job_cost_detail (client, job_type, job_no, line_no, service_code, qty, unit_rate, amount) values "
        "('ACME', 'INBOUND', 'RC00001820', 1, 'FORKLIFT', 2, 45, 90), ('ACME', 'INBOUND', 'RC00001820', 2, 'FORKLIFT', 1, 45, 45)"));
    // From here the test acts as the screen that hands the job over: it tags the form, fills in
    // type, client and job number, and locks the job frame. Events are then processed so that the
    // loading is finished before the rows are counted.
    setTag(form, QStringLiteral("g_fJobCost"));
    ctl<QComboBox>(form, "cboJobType")->setCurrentText(QStringLiteral("INBOUND"));
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboJobNo")->setEditText(QStringLiteral("RC00001820"));
    ctl<QGroupBox>(form, "fraJob")->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Rows(), 3) << "the handed-over job's two lines";
}

// Checks the figures of both pages in one pass, then runs the calculator with inputs that leave
// nothing to divide by. The cost items loaded on the first page and the rates on the second
// describe the same warehouse, so their totals have to fit together.
TEST_F(BillingEndToEndDbTest, TheCalculatorGivesTheWarehousesRates)
{
    auto *form = open<frmWhseCosts>(QStringLiteral("frmWhseCosts"), QStringLiteral("mnuWhseCosts"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboWarehouse")->setEditText(QStringLiteral("WH01"));
    ctl<LookupCombo>(form, "cboYearZone")->setEditText(QStringLiteral("2026"));
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 6) << "the five cost items";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTotal")->text(), QStringLiteral("1920"));

    auto *tabs = ctl<QTabBar>(form, "tabPage");
    tabs->setCurrentIndex(1);
    ASSERT_EQ(form->pageKey(), QStringLiteral("COSTING"));
    // The same box serves both pages: it took the year 2026 on the first and takes a zone on this
    // one. It must be filled after the change of tab, or the text would be read as a year.
    ctl<LookupCombo>(form, "cboYearZone")->setEditText(QStringLiteral("A"));
    form->cmdGet();
    ctl<QLineEdit>(form, "txtOperatorNum")->setText(QStringLiteral("2"));
    form->cmdStotageCalculate_Click();
    // The two totals of 960 add up to the 1920 of the first page. The area rates agree as well: 12
    // a square metre divided by about 10.764 square feet gives 1.115 after rounding to three
    // places.
    const std::pair<const char *, const char *> expected[] = {
        {"txtStorageTotal", "960"}, {"txtHandlingTotal", "960"}, {"txtStorageSqM", "12"}, {"txtStorageSqFt", "1.115"},
        {"txtStoragePallet", "24"}, {"txtStorageCbM", "16"},    {"txtCostFTE", "2"},     {"txtCostFTEhr", "0.25"}};
    for (const auto &[box, text] : expected)
        EXPECT_EQ(ctl<QLineEdit>(form, box)->text(), QString::fromLatin1(text)) << box;
    // A figure nothing can be divided for is emptied: no rate of the
    // calculation before stays beside the new ones.
    ASSERT_GT(ctl<FlexGrid>(form, "grdHandling")->Rows(), 1);
    // Each case changes one input and lists the results that must be emptied and those that must
    // stay. The inputs are not put back, so the second case runs with the usage still at 0. That
    // is why it expects only the pallet rate to stay and says nothing of the area rates.
    struct Case
    {
        const char *box, *text;
        QStringList emptied, kept;
    } cases[] = {{"txtUsagePercent", "0", {"txtStorageSqM", "txtStorageSqFt"}, {"txtStoragePallet", "txtStorageCbM"}},
                 {"txtWorkDay", "", {"txtCostFTE", "txtCostFTEhr"}, {"txtStoragePallet"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        ctl<QLineEdit>(form, c.box)->setText(QString::fromLatin1(c.text));
        form->cmdStotageCalculate_Click();
        for (const QString &box : c.emptied)
            EXPECT_TRUE(ctl<QLineEdit>(form, box.toLatin1().constData())->text().isEmpty()) << box.toStdString();
        for (const QString &box : c.kept)
            EXPECT_FALSE(ctl<QLineEdit>(form, box.toLatin1().constData())->text().isEmpty()) << box.toStdString();
    }
    // Only the heading row is left. The grid was checked to hold lines before the cases ran, so
    // this shows that they were really taken away.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdHandling")->Rows(), 1) << "no handling costs at an FTE cost not computed";
}

// A year typed into the costs' year box is read once it is whole (Enter, or
// the box left), not at each key on the way ("2", "20", "202").
TEST_F(BillingEndToEndDbTest, AYearTypedLoadsItsCostsOnceWhenTaken)
{
    auto *form = open<frmWhseCosts>(QStringLiteral("frmWhseCosts"), QStringLiteral("mnuWhseCosts"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboWarehouse")->setEditText(QStringLiteral("WH01"));
    auto *year = ctl<LookupCombo>(form, "cboYearZone");
    // Emptied before the recorder is installed, so that a read caused by this change is not
    // counted against the typing.
    year->setEditText(QString());
    // The recorder notes each call and passes it on to the real database, as the costs do load
    // through it below.
    CallRecorder recorder(db.get());
    installWorkingDatabase(&recorder);
    // Sends real key presses, because setEditText would put the whole year in at once and hide a
    // read at each key. Even the complete 2026 must not load before Return is pressed.
    QTest::keyClicks(year, QStringLiteral("2026"));
    EXPECT_TRUE(recorder.callsTo(QStringLiteral("warehouse_costs_get")).isEmpty()) << recorder.calls().join(u'\n').toStdString();
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 1);
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(recorder.callsTo(QStringLiteral("warehouse_costs_get")).size(), 1);
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 6) << "the five cost items";
    // The recorder is a local of this test, while the screen lives on until TearDown. The real
    // database is put back so that nothing calls a recorder already gone.
    installWorkingDatabase(db.get());
}

// The quotation previews with its lines, their rate tiers and its terms, for
// its client and for "ALL" alike (a blank client on the screen).
TEST_F(BillingEndToEndDbTest, TheQuotationPrintShowsItsLinesTiersAndTerms)
{
    auto *form = open<frmK7VBillingSetup>(QStringLiteral("frmK7VBillingSetup"), QStringLiteral("mnuBilling"));
    ASSERT_NE(form, nullptr);
    // Both rounds use the same open screen, so the second also shows that blanking the client
    // takes effect after a named one was printed.
    for (const QString &client : {QStringLiteral("ACME"), QString()}) {
        SCOPED_TRACE(client.toStdString());
        ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
        ctl<LookupCombo>(form, "cboClient")->setEditText(client);
        ctl<LookupCombo>(form, "cboQuotation")->setEditText(QStringLiteral("QT-ACME-01"));
        messages.clear();
        form->cmdPreview();
        EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Services Quotation.rpt"));
        // The second report parameter carries the client, and a blank one has to go out as ALL. An
        // empty parameter would ask for a client with an empty name.
        EXPECT_EQ(Report_Engine().parameterList().value(1).second, client.isEmpty() ? QStringLiteral("ALL") : client);
        const QString text = previewed();
        for (const char *shown : {"QT-ACME-01  (ACTIVE)", "Pallet storage", "Cold room storage by area", "1.2000 a unit",
                                  "Above 0 up to 100", "800.00 fixed", "Invoices are payable within 30 days."})
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " in " << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Rates for 2027"))) << "only the quotation asked for";
    }
}

// The billable services of a reference: in detail every activity, in summary
// one line per bill code with the summed amount; the total is the same.
TEST_F(BillingEndToEndDbTest, TheBillableServicePrintShowsTheReferencesActivities)
{
    // Three lines with sums easy to follow: 15 + 30 for labelling and 1200 for storage, 1245 in
    // all. They are written straight to the tables, so the report is tested without depending on a
    // computation.
    ASSERT_TRUE(testDb->adminExec(
        "insert into acc_billing_reference (client, bill_ref, company, date_from, date_to) values "
        "('ACME', 'BR-RPT-1970', 'VANTREL', date '2026-10-01', date '2026-10-31');"
        "insert into acc_billable_activity (client, bill_ref, line_no, source, doc_ref, trx_date, billing_group, bill_code, "
        "description, bill_uom, bill_qty, currency, unit_rate, amount) values "
        "('ACME', 'BR-RPT-1970', 1, 'ADHOC', 'VA-RPT-1', date '2026-10-03', 'STANDARD', 'ADHOC-LABEL', 'Labelling', 'CTN', 100, 'SGD', 0.15, 15),"
        "('ACME', 'BR-RPT-1970', 2, 'ADHOC', 'VA-RPT-2', date '2026-10-09', 'STANDARD', 'ADHOC-LABEL', 'Labelling', 'CTN', 200, 'SGD', 0.15, 30),"
        "('ACME', 'BR-RPT-1970', 3, 'STORAGE', 'OCT-2026', date '2026-10-31', 'STANDARD', 'STORAGE-PLT', 'Pallet storage', 'PLT', 1000, 'SGD', 1.2, 1200)"));
    auto *form = open<frmK7VBillingEntry>(QStringLiteral("frmK7VBillingEntry"), QStringLiteral("mnuBillableService"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    form->setBillRef(QStringLiteral("BR-RPT-1970"));

    struct Case
    {
        int answer;
        QStringList shown;
        QStringList hidden;
    };
    // The summary adds up the two labelling lines, 100 + 200 = 300 cartons and 15.00 + 30.00 =
    // 45.00, so a document number or a single 15.00 in it would mean that details came through.
    // The grand total of 1,245.00 is asked of both.
    const Case cases[] = {
        {Msg::No, {"BILLABLE SERVICES", "VA-RPT-1", "VA-RPT-2", "OCT-2026", "15.00", "30.00", "1,200.00", "1,245.00"}, {"SUMMARY"}},
        {Msg::Yes, {"BILLABLE SERVICES SUMMARY", "ADHOC-LABEL", "300", "45.00", "1,200.00", "1,245.00"}, {"VA-RPT-1", "15.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer == Msg::Yes ? "summary" : "detail");
        messages.clear();
        // Exactly one answer is queued, for the one question the print asks. It decides which form
        // of the report comes up.
        messages.answer(c.answer); // Summary Report?
        form->cmdPreview();
        EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Billable Services.rpt"));
        const QString text = previewed();
        for (const QString &shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
        for (const QString &hidden : c.hidden)
            EXPECT_FALSE(text.contains(hidden)) << hidden.toStdString() << " in " << text.toStdString();
    }
}

// A reference billed in two currencies prints in summary one row per charge:
// 60 PLT of storage and its minimum-charge top-up (40.00 alone, no "1 PLT")
// apart, never "61" for 100.00; the header names both notes (SGD and USD), each row its own.
TEST_F(BillingEndToEndDbTest, TheSummaryShowsEachChargeOnItsOwnRowAndEveryNote)
{
    ASSERT_TRUE(testDb->adminExec(
        "insert into acc_billing_reference (client, bill_ref, company, date_from, date_to) values "
        "('ACME', 'BR-RPT-3900', 'VANTREL', date '2026-10-01', date '2026-10-31');"
        "insert into acc_billable_activity (client, bill_ref, line_no, source, doc_ref, trx_date, billing_group, bill_code, "
        "description, bill_uom, bill_qty, currency, unit_rate, amount, charge_kind) values "
        "('ACME', 'BR-RPT-3900', 1, 'STORAGE', null, date '2026-10-31', 'STANDARD', 'STORAGE-PLT', 'Pallet storage', 'PLT', 60, "
        "'SGD', 1.00, 60.00, 'RATE'),"
        "('ACME', 'BR-RPT-3900', 2, 'STORAGE', null, date '2026-10-31', 'STANDARD', 'STORAGE-PLT', "
        "'Minimum charge top-up Pallet storage', 'PLT', 1, 'SGD', 40.00, 40.00, 'TOPUP'),"
        "('ACME', 'BR-RPT-3900', 3, 'ADHOC', 'VA-RPT-3900', date '2026-10-09', 'STANDARD', 'ADHOC-LABEL', 'Labelling', 'CTN', "
        "10, 'USD', 0.50, 5.00, 'RATE')"));
    const Result_Protocol billed = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_dn_service_create"))
                                                                       .arg(QStringLiteral("VANTREL"), TypeCode::C)
                                                                       .arg(QStringLiteral("ACME"), TypeCode::C)
                                                                       .arg(QStringLiteral("BR-RPT-3900"), TypeCode::C)
                                                                       .arg(QStringLiteral("SUPER1"), TypeCode::C)));
    ASSERT_EQ(billed.SQLstatus, 0) << billed.sqlmsg.toStdString();
    // Sorted by number, because the header is compared below with these same numbers joined in
    // this order. The two currencies give one note each, hence the size of two.
    const QStringList notes = scalar(QStringLiteral("select string_agg(debit_note, ',' order by debit_note) from acc_debit_note "
                                                    "where bill_ref = 'BR-RPT-3900'"))
                                  .split(u',');
    ASSERT_EQ(notes.size(), 2);

    auto *form = open<frmK7VBillingEntry>(QStringLiteral("frmK7VBillingEntry"), QStringLiteral("mnuBillableService"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    form->setBillRef(QStringLiteral("BR-RPT-3900"));
    messages.clear();
    messages.answer(Msg::Yes); // Summary Report?
    form->cmdPreview();
    // Split into cells so that whole texts are compared. A search for 1 or 60 in the joined text
    // would find them inside dates and other amounts.
    const QStringList cells = previewed().split(u'|');
    EXPECT_TRUE(cells.contains(notes.join(QStringLiteral(", ")))) << cells.join(u'|').toStdString();
    for (const QString &amount : {QStringLiteral("60.00"), QStringLiteral("40.00"), QStringLiteral("5.00")})
        EXPECT_TRUE(cells.contains(amount)) << amount.toStdString() << " in " << cells.join(u'|').toStdString();
    EXPECT_TRUE(cells.contains(QStringLiteral("60")));
    // The top-up is its amount alone: no "1" of a unit it never handled, no rate.
    EXPECT_FALSE(cells.contains(QStringLiteral("1"))) << cells.join(u'|').toStdString();
    // Only the pallet row may show the unit. A second PLT would belong to the top-up, which is
    // stored with a quantity of 1 PLT that must not be printed.
    EXPECT_EQ(cells.count(QStringLiteral("PLT")), 1) << cells.join(u'|').toStdString();
    EXPECT_FALSE(cells.contains(QStringLiteral("40.0000"))) << cells.join(u'|').toStdString();
    // These are the figures a merged row would show: 60 + 1 pallets and 60.00 + 40.00.
    EXPECT_FALSE(cells.contains(QStringLiteral("61")) || cells.contains(QStringLiteral("100.00")))
        << "the top-up is never added to the pallets: " << cells.join(u'|').toStdString();
    // The header names both notes in one joined cell, which does not equal a single number. A
    // match here therefore comes from a cell of its own, beside the charges.
    for (const QString &note : notes)
        EXPECT_GE(cells.count(note), 1) << note.toStdString();
}

// The job costing print shows the job on the screen (parameters 3 and 4 are
// both its number), its figures with three decimals, and no other job.
TEST_F(BillingEndToEndDbTest, TheJobCostingPrintShowsTheJobOnTheScreen)
{
    // Two jobs whose numbers differ only in the last digit, to catch a print that picks up its
    // neighbour. For the first, 3 x 1234.5 = 3703.5, 7% of it is 259.245, and together they make
    // 3962.745, so all three decimals matter.
    ASSERT_TRUE(testDb->adminExec(
        "insert into job_cost_detail (client, job_type, job_no, line_no, service_code, service_provider, uom, qty, unit_rate, "
        "amount, tax_rate, tax) values "
        "('ACME', 'INBOUND', 'RC-RPT-1971', 1, 'FORKLIFT', 'LIFTCO', 'HR', 3, 1234.5, 3703.5, 7, 259.245),"
        "('ACME', 'INBOUND', 'RC-RPT-1972', 1, 'FORKLIFT', 'LIFTCO', 'HR', 1, 45, 45, 0, 0)"));
    auto *form = open<frmJobCosting>(QStringLiteral("frmJobCosting"), QStringLiteral("mnuJobCost"), QStringLiteral("g_fJobCost"));
    ASSERT_NE(form, nullptr);
    if (form->jobMode().isEmpty())
        form->Set_Job_Mode();
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<QComboBox>(form, "cboJobType")->setCurrentText(QStringLiteral("INBOUND"));
    ctl<LookupCombo>(form, "cboJobNo")->setEditText(QStringLiteral("RC-RPT-1971"));
    messages.clear();
    form->cmdPreview();
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Job Costing.rpt"));
    const QString text = previewed();
    for (const char *shown : {"Job RC-RPT-1971", "FORKLIFT Forklift hire", "LIFTCO", "1,234.500", "3,703.500", "259.245", "3,962.745"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("RC-RPT-1972"))) << text.toStdString();
}

// The costs calculator's print shows the zone's storage and handling costs
// apart, each with its total, and the warehouse's total.
TEST_F(BillingEndToEndDbTest, TheWarehouseCostingPrintShowsTheZonesCosts)
{
    auto *form = open<frmWhseCosts>(QStringLiteral("frmWhseCosts"), QStringLiteral("mnuWhseCosts"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboWarehouse")->setEditText(QStringLiteral("WH01"));
    // The print takes the zone from this page. The tab is changed first because the box filled
    // next would otherwise hold a year.
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(1);
    ASSERT_EQ(form->pageKey(), QStringLiteral("COSTING"));
    ctl<LookupCombo>(form, "cboYearZone")->setEditText(QStringLiteral("A"));
    messages.clear();
    form->cmdPreview();
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("WarehouseCosting.rpt"));
    const QString text = previewed();
    // 960.00 is the total of the storage costs and of the handling costs alike, so the two
    // headings are looked for as well. Added together they give the 1,920.00 of the warehouse.
    for (const char *shown : {"WH01", "Zone A", "Storage Costs", "Handling Costs", "Warehouse rent", "600.00", "960.00", "1,920.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " in " << text.toStdString();
}

} // namespace
