// The billing screens' own decisions over scripted answers: what a billing
// group check without an answer means, that "Process" tells every service type
// that failed and repeats the adhoc computation with its flag, that deleting
// on the Debit Note tab counts the ticks in the grid at that moment, that a
// line read without a row leaves no old values, that a job cost save without
// an answer is a failure, that a failed reference close is told, and that a
// batch unticks what it computed and reports what it did not.
#include "finance/BillingEntryPages.h"
#include "finance/ProcedureK7V.h"
#include "finance/frmJobCosting.h"
#include "finance/frmK7VBatchBillCompute.h"
#include "finance/frmK7VBillingEntry.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "pickers/ListHelpers.h"
#include "support/KeptNumberPlaces.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>

using namespace wms;
using namespace wms::test;

namespace {

// Tests here share one pattern: script the answers and the replies to message boxes, drive the
// form through its own handlers, then read the recorded calls, the boxes and the controls.
// Scripting comes first because a handler runs its calls and questions to the end before it
// returns.
class BillingScreensTest : public ScreenFixture
{
protected:
    // Company and client are typed straight into the lookups, so a test starts with both filled.
    // Tests that need a bill reference, a period or a status set these themselves on the returned
    // form.
    frmK7VBillingEntry *openEntry()
    {
        auto *form = open<frmK7VBillingEntry>(QStringLiteral("frmK7VBillingEntry"), QStringLiteral("mnuBillableService"));
        ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
        ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
        return form;
    }

    // Activity rows as the read answers them: the selection flags given, the
    // six trailing columns of reference BR1.
    void answerActivities(const QStringList &flags)
    {
        // One row is built per flag, so the number of flags decides the grid size: two flags give
        // two data rows, and Rows() is 3 with the heading row.
        QList<QVariantList> rows;
        int line = 0;
        for (const QString &flag : flags) {
            ++line;
            // The 23 values match the column names below by position, so a column added in one
            // list needs its value at the same place in the other. Grid checks rely on the order
            // too: column 0 is the tick and column 3 the line number.
            rows << QVariantList{flag, QStringLiteral("DOC"), QStringLiteral("MANUAL"), line, QStringLiteral("2026-11-30"),
                                 QStringLiteral("STANDARD"), QStringLiteral("ADHOC-LABEL"), QStringLiteral("Line"),
                                 QStringLiteral("CTN"), 1, QStringLiteral("SGD"), 2, 2, QString(), 100 + line, QString(),
                                 QVariant(), QStringLiteral("BR1"), QString(), QStringLiteral("2026-11-01"),
                                 QStringLiteral("2026-11-30"), QStringLiteral("WAITING"), 1};
        }
        db.answer(QStringLiteral("acc_billable_activity_get"),
                  {QStringLiteral("selected"), QStringLiteral("doc_ref"), QStringLiteral("source"), QStringLiteral("line_no"),
                   QStringLiteral("trx_date"), QStringLiteral("billing_group"), QStringLiteral("bill_code"),
                   QStringLiteral("description"), QStringLiteral("bill_uom"), QStringLiteral("bill_qty"),
                   QStringLiteral("currency"), QStringLiteral("unit_rate"), QStringLiteral("amount"), QStringLiteral("item_no"),
                   QStringLiteral("activity_id"), QStringLiteral("unit_uom"), QStringLiteral("unit_qty"),
                   QStringLiteral("bill_ref"), QStringLiteral("debit_note"), QStringLiteral("date_from"),
                   QStringLiteral("date_to"), QStringLiteral("status"), QStringLiteral("last_page")},
                  rows);
    }
};

// Status 0 in a row that was really read is the one way to pass. An empty result must not be taken
// for zero, or a client would be billed without having been checked.
TEST_F(BillingScreensTest, TheBillingGroupCheckPassesOnlyOnAReadAnswerOfZero)
{
    struct Case
    {
        const char *what;
        // An empty optional scripts an answer that has the status column but no rows. That differs
        // from -1, where a row arrives and reports an error.
        std::optional<int> status; // none: no row
        bool expected;
    } cases[] = {{"passed", 0, true}, {"refused", 1, false}, {"an error", -1, false}, {"no row", std::nullopt, false}};
    for (const Case &c : cases) {
        // Without this, an answer scripted for an earlier case could still be served to the next
        // one.
        db.clearAnswers();
        if (c.status)
            db.answerStatus(QStringLiteral("acc_billing_group_check"), *c.status, QStringLiteral("Group X not priced"));
        else
            db.answer(QStringLiteral("acc_billing_group_check"), {QStringLiteral("SQLstatus")}, {});
        EXPECT_EQ(BillingGroupCheck(QStringLiteral("ACME")), c.expected) << c.what;
    }
    // Boxes pile up over the four cases, so this shows that the procedure's text reached the user
    // in at least one of them, not in which.
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Group X not priced")));
    // The recorded calls of the loop are dropped, so the empty list below speaks for the blank
    // client alone.
    db.clearCalls();
    EXPECT_FALSE(BillingGroupCheck(QStringLiteral("   ")));
    EXPECT_TRUE(db.calls().isEmpty()) << "a blank client is not asked about";
}

// Three service types run in one go: one fails after a question, one fails at once and one
// succeeds. The closing box must name both failures, so a failure may neither stop the run nor be
// overwritten by a later result.
TEST_F(BillingScreensTest, ProcessTellsEveryFailedTypeAndRepeatsTheAdhocCallWithItsFlag)
{
    auto *form = openEntry();
    ASSERT_NE(form, nullptr);
    form->setBillRef(QStringLiteral("BR1"));
    // The later date is handed over first. The check on the adhoc call further down expects
    // 2026-11-01 to stand before 2026-11-30.
    form->setPeriod(QDate(2026, 11, 30), QDate(2026, 11, 1));
    db.answer(QStringLiteral("acc_service_charge_info_get"), {QStringLiteral("billing_group"), QStringLiteral("bill_code")},
              {{QStringLiteral("STANDARD"), QStringLiteral("X")}});
    // With status 0 and 90 days left the quotation check shows no box, as the quotation test below
    // proves, so it adds nothing to the boxes of this run.
    db.answer(QStringLiteral("client_quotation_validity_check"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("day_to_expiry")},
              {{0, QString(), QString(), 90}});
    db.answerStatus(QStringLiteral("acc_billing_group_check"), 0);
    db.answerStatus(QStringLiteral("open_order_check"), 0);
    db.answerStatus(QStringLiteral("billable_activity_computed_check"), 0);
    // Answers for the same procedure are served in the order scripted. The first, -100, is a
    // question and not a failure; Yes to it leads to a second call, which gets -1 and is the
    // failure reported at the end.
    db.answerStatus(QStringLiteral("acc_service_adhoc_update"), -100, QStringLiteral("3 adhoc activities have no rate"));
    db.answerStatus(QStringLiteral("acc_service_adhoc_update"), -1, QStringLiteral("Adhoc refused"));
    db.answerStatus(QStringLiteral("acc_billable_service_calculate"), -1, QStringLiteral("Storage refused"));
    db.answerStatus(QStringLiteral("acc_service_flat_charge_update"), 0, QStringLiteral("Fixed done"));
    for (int box : {0, 2, 3})
        ctl<QCheckBox>(form, QStringLiteral("chkServiceType(%1)").arg(box).toLatin1().constData())->setChecked(true);
    // Replies are used in the order given, so the one for Proceed has to come before the one for
    // the adhoc question. Both must be waiting before the click, which shows the boxes while it
    // runs.
    messages.answer(Msg::Yes); // Proceed?
    messages.answer(Msg::Yes); // the adhoc question
    form->computePage()->cmdComputeBillable_Click();

    const QStringList adhoc = db.callsTo(QStringLiteral("acc_service_adhoc_update"));
    // Stops the test here if the repeat did not happen, since both entries are read by index
    // below.
    ASSERT_EQ(adhoc.size(), 2);
    // The two flags close the call.
    EXPECT_EQ(literalsOf(adhoc[0]).mid(literalsOf(adhoc[0]).size() - 2), (QStringList{QStringLiteral("Y"), QStringLiteral("Y")}));
    // After the question is answered, the next-to-last flag goes from Y to N while the last stays
    // Y. Repeating the call with Y would put the same question again.
    EXPECT_EQ(literalsOf(adhoc[1]).mid(literalsOf(adhoc[1]).size() - 2), (QStringList{QStringLiteral("N"), QStringLiteral("Y")}));
    EXPECT_TRUE(adhoc[0].contains(QStringLiteral("2026-11-01")) && adhoc[0].indexOf(QStringLiteral("2026-11-01")) < adhoc[0].indexOf(QStringLiteral("2026-11-30")))
        << adhoc[0].toStdString();
    // One box at the end carries the texts of both failed types, so the last box is enough to
    // check them.
    const ScriptedMessages::Box last = messages.lastBox();
    EXPECT_TRUE(last.style & Msg::Critical);
    EXPECT_TRUE(last.text.contains(QStringLiteral("Adhoc refused"))) << last.text.toStdString();
    EXPECT_TRUE(last.text.contains(QStringLiteral("Storage refused"))) << last.text.toStdString();
    // One type did succeed, yet the box that lists failures must not speak of completion as well.
    EXPECT_FALSE(last.text.contains(QStringLiteral("Complated")));
}

TEST_F(BillingScreensTest, AQuotationEndingSoonIsAWarningAndValidToItsLastDay)
{
    auto *form = openEntry();
    ASSERT_NE(form, nullptr);
    // Status decides whether the quotation is valid, and the days decide whether a warning is due:
    // 0 days passes with status 0 and fails with -1. An icon of 0 means that no box is expected.
    // The table shows that 16 days warns and 90 does not, but leaves the limit between them open.
    const struct { int status; int days; bool valid; int icon; } cases[] = {
        {0, 90, true, 0},                // far off: nothing said
        {0, 16, true, Msg::Exclamation}, // soon: a warning, not an error
        {0, 0, true, Msg::Exclamation},  // its last day is still in force
        {-1, 0, false, Msg::Critical},   // none in force
    };
    for (const auto &c : cases) {
        // Boxes are counted per case, so those of the case before have to go first.
        messages.clear();
        db.clearAnswers();
        db.answer(QStringLiteral("client_quotation_validity_check"),
                  {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("day_to_expiry")},
                  {{c.status, QStringLiteral("Quotation QT1"), QString(), c.days}});
        EXPECT_EQ(form->ClientQuotationValidity(QDate(2026, 12, 15)), c.valid) << c.days;
        if (c.icon == 0) {
            EXPECT_TRUE(messages.boxes().isEmpty()) << c.days;
            continue;
        }
        ASSERT_EQ(messages.boxes().size(), 1) << c.days;
        // The style can hold more than the icon, so the icon bits are masked out before comparing.
        // This is what tells a warning from an error here.
        EXPECT_EQ(messages.lastBox().style & Msg::IconMask, c.icon) << c.days;
    }
}

// The same command has two meanings on this tab: with ticked rows it deletes those rows, without
// any it offers to delete the whole reference. The choice must follow the grid as it stands,
// because the first delete removes the ticked row and so changes what the second one means.
TEST_F(BillingScreensTest, DeletingOnTheDebitNoteTabCountsTheTicksInTheGridNow)
{
    auto *form = openEntry();
    ASSERT_NE(form, nullptr);
    answerActivities({QStringLiteral("Y"), QStringLiteral("N")});
    form->cmdGet();
    ASSERT_EQ(form->grid()->Rows(), 3);
    form->chooseTab(QStringLiteral("DEBIT"));
    ASSERT_EQ(form->currentTab(), QStringLiteral("DEBIT"));
    db.answerStatus(QStringLiteral("acc_billable_activity_row_delete"), 0);
    messages.answer(Msg::Yes);
    form->cmdDelete();
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Deleting selected records - Continue?")));
    EXPECT_TRUE(db.callsTo(QStringLiteral("acc_billable_activity_delete")).isEmpty()) << "the reference stays";
    ASSERT_EQ(db.callsTo(QStringLiteral("acc_billable_activity_row_delete")).size(), 1);
    // The row is named by its activity id, 100 + 1, which the grid received with the read.
    EXPECT_TRUE(db.callsTo(QStringLiteral("acc_billable_activity_row_delete")).first().contains(QStringLiteral("101")));
    EXPECT_EQ(form->grid()->Rows(), 2);

    // Nothing ticked now: the whole reference.
    messages.clear();
    // No is enough here, as the wording of the question already shows which of the two deletes was
    // chosen.
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Delete Bill Reference - Continue?")));
}

// A refusal in the middle must neither stop the remaining deletes nor lose the refused row. The
// user keeps the tick and gets the reason, so the delete can be tried again.
TEST_F(BillingScreensTest, TickedRowsTheProcedureRefusesStayTickedAndAreNamedWithTheReason)
{
    auto *form = openEntry();
    ASSERT_NE(form, nullptr);
    answerActivities({QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("Y")});
    form->cmdGet();
    ASSERT_EQ(form->grid()->Rows(), 4);
    form->chooseTab(QStringLiteral("DEBIT"));
    // Bottom up: line 3 goes, line 2 is refused, line 1 goes.
    db.answerStatus(QStringLiteral("acc_billable_activity_row_delete"), 0);
    db.answerStatus(QStringLiteral("acc_billable_activity_row_delete"), -1, QStringLiteral("Error! Line already billed."),
                    QStringLiteral("DN0001"));
    db.answerStatus(QStringLiteral("acc_billable_activity_row_delete"), 0);
    messages.clear();
    // One Yes covers the three deletes; the question is not put per row.
    messages.answer(Msg::Yes);
    form->cmdDelete();
    ASSERT_EQ(db.callsTo(QStringLiteral("acc_billable_activity_row_delete")).size(), 3);
    ASSERT_EQ(form->grid()->Rows(), 2) << "only the refused row stays";
    EXPECT_EQ(form->grid()->TextMatrix(1, 3), QStringLiteral("2"));
    EXPECT_EQ(form->grid()->TextMatrix(1, 0), QStringLiteral("Y")) << "still ticked";
    const ScriptedMessages::Box last = messages.lastBox();
    EXPECT_EQ(last.style & Msg::IconMask, Msg::Critical);
    EXPECT_TRUE(last.text.contains(QStringLiteral("DOC line 2: Error! Line already billed. DN0001"))) << last.text.toStdString();
    EXPECT_FALSE(last.text.contains(QStringLiteral("line 1"))) << last.text.toStdString();
}

TEST_F(BillingScreensTest, ALineReadWithoutARowLeavesNoValuesOfTheLineBefore)
{
    auto *form = openEntry();
    ASSERT_NE(form, nullptr);
    answerActivities({QStringLiteral("N"), QStringLiteral("N")});
    form->cmdGet();
    form->chooseTab(QStringLiteral("MAINTAIN"));
    // No amount is scripted, so the 10.00 expected below has to come from 4 x 2.5 on the page.
    db.answer(QStringLiteral("acc_billable_activity_line_get"),
              {QStringLiteral("bill_description"), QStringLiteral("bill_qty"), QStringLiteral("unit_rate")},
              {{QStringLiteral("First line"), 4, 2.5}});
    form->linesPage()->loadLine(1);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDescription")->text(), QStringLiteral("First line"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtAmount")->text(), QStringLiteral("10.00")); // with its currency's decimals
    db.clearAnswers();
    db.answer(QStringLiteral("acc_billable_activity_line_get"), {QStringLiteral("bill_description")}, {});
    form->linesPage()->loadLine(2);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLine")->text(), QStringLiteral("2"));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtBillQuantity")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtUnitRate")->text().isEmpty());
    // The line number and the id 102 do not depend on the line read: they are there although it
    // came back empty, because the grid already has them.
    EXPECT_EQ(form->linesPage()->activityRowId(), QStringLiteral("102"));
}

// A line priced from the quotation keeps its currency: the database refuses
// another one, and the currency box shows the line's again.
TEST_F(BillingScreensTest, ARefusedLineCurrencyShowsTheLinesCurrencyAgain)
{
    auto *form = openEntry();
    ASSERT_NE(form, nullptr);
    auto *currency = ctl<QComboBox>(form, "cboCurrency");
    // The box needs both currencies in its list before either the line's value or the user's
    // choice can be selected.
    currency->addItems({QStringLiteral("SGD"), QStringLiteral("JPY")});
    answerActivities({QStringLiteral("N")});
    form->cmdGet();
    form->chooseTab(QStringLiteral("MAINTAIN"));
    db.answer(QStringLiteral("acc_billable_activity_line_get"),
              {QStringLiteral("bill_description"), QStringLiteral("bill_qty"), QStringLiteral("unit_rate"),
               QStringLiteral("Currency")},
              {{QStringLiteral("Storage"), 3, 1.5, QStringLiteral("SGD")}});
    form->linesPage()->loadLine(1);
    // Fixes the starting point. Without it, finding SGD after the save could not be told from a
    // box that never held anything else.
    ASSERT_EQ(currency->currentText(), QStringLiteral("SGD"));
    form->setStatus(QStringLiteral("WAITING")); // the reference is open
    // Stands for the user choosing another currency, which makes the box differ from the stored
    // line until the save is refused.
    Find_In_List(QStringLiteral("JPY"), currency);
    db.answer(QStringLiteral("acc_billable_activity_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("bill_ref"),
               QStringLiteral("Line_No")},
              {{-1, QStringLiteral("Error! The currency of line 1 is SGD."),
                QStringLiteral("A line priced from the quotation keeps its currency."), QStringLiteral("BR1"), 1}});
    messages.clear();
    form->linesPage()->cmdSave();
    ASSERT_EQ(db.callsTo(QStringLiteral("acc_billable_activity_update")).size(), 1);
    EXPECT_EQ(currency->currentText(), QStringLiteral("SGD"));
    // The first message part is exactly 37 characters long, so whatever the box adds after it,
    // such as the second part, is left out of the comparison.
    EXPECT_EQ(messages.lastBox().text.left(37), QStringLiteral("Error! The currency of line 1 is SGD."));
}

TEST_F(BillingScreensTest, AFailedOrUnansweredCloseIsToldAsFailed)
{
    auto *form = openEntry();
    ASSERT_NE(form, nullptr);
    form->setBillRef(QStringLiteral("BR1"));
    form->setStatus(QStringLiteral("WAITING"));
    // The close gets a result without a row. It must count as failed, so the status stays WAITING
    // and the reference is not shown as closed on the strength of a missing answer.
    db.answer(QStringLiteral("acc_billable_activity_bill_ref_close"), {QStringLiteral("SQLstatus")}, {});
    messages.answer(Msg::Yes);
    form->debitPage()->cmdBillRefClose_Click();
    EXPECT_TRUE(messages.lastBox().style & Msg::Critical);
    EXPECT_EQ(form->status(), QStringLiteral("WAITING")) << "nothing closed";
}

TEST_F(BillingScreensTest, AJobCostSaveWithoutAnAnswerKeepsTheLine)
{
    auto *form = open<frmJobCosting>(QStringLiteral("frmJobCosting"), QStringLiteral("mnuJobCost"), QStringLiteral("g_fJobCost"));
    ASSERT_NE(form, nullptr);
    // Makes sure that the form has a job mode before the save, without changing one that opening
    // may already have set.
    if (form->jobMode().isEmpty())
        form->Set_Job_Mode();
    ctl<QLineEdit>(form, "mskQty")->setText(QStringLiteral("3"));
    db.answer(QStringLiteral("job_cost_detail_update"), {QStringLiteral("SQLstatus")}, {});
    // Opening the form may itself read the job lines, so the calls are cleared to make the check
    // on job_cost_detail_get count just what follows the save.
    db.clearCalls();
    form->cmdSave();
    // The typed quantity has to survive a failed save, otherwise the user would have to enter the
    // line again.
    EXPECT_EQ(ctl<QLineEdit>(form, "mskQty")->text(), QStringLiteral("3"));
    EXPECT_TRUE(messages.lastBox().style & Msg::Critical);
    EXPECT_TRUE(db.callsTo(QStringLiteral("job_cost_detail_get")).isEmpty()) << "nothing was saved to reload";
}

// The job-cost boxes preview the money the database stores: amount and tax
// rounded half away from zero to cents from the exact product, the total
// their sum, shown with the decimals of the client's company's currency (two
// for a company without one).
TEST_F(BillingScreensTest, AJobCostLinePreviewsTheCentsItStores)
{
    auto *form = open<frmJobCosting>(QStringLiteral("frmJobCosting"), QStringLiteral("mnuJobCost"), QStringLiteral("g_fJobCost"));
    ASSERT_NE(form, nullptr);
    // JPY gets no decimals and KWD three. The blank currency in the other cases is in neither list
    // and falls back to two.
    const KeptNumberPlaces places({{{QStringLiteral("JPY"), 0}, {QStringLiteral("KWD"), 3}}, {}});
    // For 3 x 1.1 at 7 percent the amount is 3.3, the tax 0.231 becomes 0.23 and the total is
    // 3.53. The values 1.005 and 2.675 lie slightly below their decimal value in a double, so
    // rounding one would give 1.00 and 2.67 instead of 1.01 and 2.68. In the fourth case a tax of
    // 0.045 goes up to 0.05. Currency affects the total alone: 3.53 shows as 4 in JPY and 3.530 in
    // KWD.
    const struct
    {
        const char *qty, *rate, *taxRate, *amount, *tax, *total, *currency;
    } cases[] = {{"3", "1.1", "7", "3.3", "0.23", "3.53", ""},
                 {"1.005", "1", "0", "1.01", "0", "1.01", ""},
                 {"2.675", "1", "10", "2.68", "0.27", "2.95", ""},
                 {"1.5", "1", "3", "1.5", "0.05", "1.55", ""},
                 {"0.1", "0.2", "50", "0.02", "0.01", "0.03", ""},
                 {"3", "1.1", "7", "3.3", "0.23", "4", "JPY"},
                 {"3", "1.1", "7", "3.3", "0.23", "3.530", "KWD"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.qty);
        SCOPED_TRACE(c.currency);
        // The client's company, and that company's currency.
        const QString company = QStringLiteral("CO-") + QString::fromLatin1(c.currency);
        // The two lookups form a chain from client to company to currency. Both are scripted
        // before the client is typed, so they are ready whenever the form asks.
        db.clearAnswers();
        db.answer(QStringLiteral("get_client_company"), {QStringLiteral("Company")}, {{company}});
        db.answer(QStringLiteral("acc_company_get"), {QStringLiteral("company"), QStringLiteral("currency")},
                  {{company, QString::fromLatin1(c.currency)}});
        ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("CL-") + QString::fromLatin1(c.currency));
        // QLineEdit signals a text change just when the text differs. The last two cases type
        // identical figures, so going through 0 first makes the tax rate really change again and
        // gives the form a reason to compute.
        ctl<QLineEdit>(form, "mskTaxRate")->setText(QStringLiteral("0"));
        ctl<QLineEdit>(form, "mskQty")->setText(QString::fromLatin1(c.qty));
        ctl<QLineEdit>(form, "mskUnitRate")->setText(QString::fromLatin1(c.rate));
        ctl<QLineEdit>(form, "mskTaxRate")->setText(QString::fromLatin1(c.taxRate));
        EXPECT_EQ(ctl<QLineEdit>(form, "mskAmount")->text(), QString::fromLatin1(c.amount));
        EXPECT_EQ(ctl<QLineEdit>(form, "mskTax")->text(), QString::fromLatin1(c.tax));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtTotal")->text(), QString::fromLatin1(c.total));
    }
}

// Unticking is what protects a client from being billed twice: a computed row drops out of the
// next run, while a row that failed keeps its tick and is tried again.
TEST_F(BillingScreensTest, ABatchUnticksWhatItComputedAndReportsWhatItDidNot)
{
    auto *form = open<frmK7VBatchBillCompute>(QStringLiteral("frmK7VBatchBillCompute"), QStringLiteral("mnuBatchBillCompute"));
    ASSERT_NE(form, nullptr);
    // The third row has a small "y" on purpose. It must not count as ticked, so two calls are
    // expected from three rows.
    db.answer(QStringLiteral("get_billable_client"),
              {QStringLiteral("selected"), QStringLiteral("client"), QStringLiteral("client_name"), QStringLiteral("quotation_no"),
               QStringLiteral("bill_ref"), QStringLiteral("service_type")},
              {{QStringLiteral("Y"), QStringLiteral("ACME"), QStringLiteral("Acme"), QStringLiteral("Q1"), QString(), QStringLiteral("STORAGE")},
               {QStringLiteral("Y"), QStringLiteral("BETA"), QStringLiteral("Beta"), QStringLiteral("Q2"), QString(), QStringLiteral("STORAGE")},
               {QStringLiteral("y"), QStringLiteral("CORAL"), QStringLiteral("Coral"), QStringLiteral("Q3"), QString(), QStringLiteral("STORAGE")}});
    form->chooseTab(QStringLiteral("STORAGE"));
    FlexGrid *grid = ctl<FlexGrid>(form, "Grid");
    ASSERT_EQ(grid->Rows(), 4);
    db.answer(QStringLiteral("acc_billable_service_calculate"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("bill_ref")},
              {{0, QStringLiteral("done"), QString(), QStringLiteral("BR7")}});
    // On the entry screen -100 leads to a question. The batch asks nothing and treats it as not
    // computed: no reference, tick kept, and the text reported with the client's name.
    db.answer(QStringLiteral("acc_billable_service_calculate"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("bill_ref")},
              {{-100, QStringLiteral("Needs a question"), QString(), QString()}});
    db.clearCalls();
    form->cmdCompute_Click();
    const QStringList calls = db.callsTo(QStringLiteral("acc_billable_service_calculate"));
    ASSERT_EQ(calls.size(), 2) << "only \"Y\" counts as ticked";
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_next_seq")).isEmpty()) << "no reference is taken before a row computes";
    // Column 4 is the bill reference and column 0 the tick. BR7 comes from the answer to the
    // calculation itself.
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("BR7"));
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("N"));
    EXPECT_TRUE(grid->TextMatrix(2, 4).isEmpty());
    EXPECT_EQ(grid->TextMatrix(2, 0), QStringLiteral("Y"));
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("BETA: Needs a question"))) << messages.lastBox().text.toStdString();

    // Compute again: the computed row is not billed twice.
    db.clearCalls();
    form->cmdCompute_Click();
    ASSERT_EQ(db.callsTo(QStringLiteral("acc_billable_service_calculate")).size(), 1);
    // ACME is now N and CORAL still has its small "y", which leaves BETA as the one row to
    // compute.
    EXPECT_TRUE(db.callsTo(QStringLiteral("acc_billable_service_calculate")).first().contains(QStringLiteral("BETA")));
}

// Ticks stay with their tab when the user switches tabs, and Compute bills
// every tab's ticked rows, not only the tab in front.
TEST_F(BillingScreensTest, ABatchKeepsEachTabsTicksAndComputesThemAll)
{
    auto *form = open<frmK7VBatchBillCompute>(QStringLiteral("frmK7VBatchBillCompute"), QStringLiteral("mnuBatchBillCompute"));
    ASSERT_NE(form, nullptr);
    const QStringList columns{QStringLiteral("selected"), QStringLiteral("client"), QStringLiteral("client_name"),
                              QStringLiteral("quotation_no"), QStringLiteral("bill_ref"), QStringLiteral("service_type")};
    // Lists are scripted with N in the tick column throughout, so a Y seen later can only come
    // from the test's own ticks as the form kept them.
    const auto clients = [&](const QString &type, const QStringList &names) {
        QList<QVariantList> rows;
        for (const QString &name : names)
            rows << QVariantList{QStringLiteral("N"), name, name, QStringLiteral("Q"), QString(), type};
        db.answer(QStringLiteral("get_billable_client"), columns, rows);
    };
    FlexGrid *grid = ctl<FlexGrid>(form, "Grid");
    // The lists as the three tab choices read them, in order.
    const QStringList storageClients{QStringLiteral("ACME"), QStringLiteral("BETA"), QStringLiteral("CORAL")};
    clients(QStringLiteral("STORAGE"), storageClients);
    clients(QStringLiteral("ADHOC"), {QStringLiteral("BETA")});
    // The return to STORAGE reads the list again, with nothing ticked. The form has to put its
    // kept ticks back over the fresh rows.
    clients(QStringLiteral("STORAGE"), storageClients);
    form->chooseTab(QStringLiteral("STORAGE"));
    ASSERT_EQ(grid->Rows(), 4);
    // Rows 1 and 3 are ticked with a gap between them, so ticks that were shifted or set for the
    // whole tab would show.
    grid->setTextMatrix(1, 0, QStringLiteral("Y"));
    grid->setTextMatrix(3, 0, QStringLiteral("Y"));

    form->chooseTab(QStringLiteral("ADHOC"));
    ASSERT_EQ(grid->Rows(), 2);
    // BETA is row 1 here, and row 1 was ticked on the other tab for ACME. Ticks kept by row number
    // alone would wrongly appear on BETA.
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("N")) << "another tab's ticks stay on their tab";
    grid->setTextMatrix(1, 0, QStringLiteral("Y"));

    form->chooseTab(QStringLiteral("STORAGE"));
    // Row 2 is BETA, which has just been ticked under ADHOC. It must still read N here, so a tick
    // belongs to client and tab together, not to the client alone.
    const struct
    {
        int row;
        const char *tick;
    } shown[] = {{1, "Y"}, {2, "N"}, {3, "Y"}};
    for (const auto &c : shown)
        EXPECT_EQ(grid->TextMatrix(c.row, 0), QString::fromLatin1(c.tick)) << "row " << c.row << " back on its tab";

    db.clearCalls();
    // STORAGE is in front at this point. Its rows go to acc_billable_service_calculate and the
    // ADHOC row to acc_service_adhoc_update, so the two procedures show which tabs were computed.
    form->cmdCompute_Click();
    const QStringList storage = db.callsTo(QStringLiteral("acc_billable_service_calculate"));
    const QStringList adhoc = db.callsTo(QStringLiteral("acc_service_adhoc_update"));
    ASSERT_EQ(storage.size(), 2);
    // Calls follow the grid from top to bottom: ACME in row 1, then CORAL in row 3.
    EXPECT_TRUE(storage[0].contains(QStringLiteral("ACME")) && storage[1].contains(QStringLiteral("CORAL")))
        << storage.join(u'\n').toStdString();
    ASSERT_EQ(adhoc.size(), 1) << "the ticks of the tab not in front are computed too";
    EXPECT_TRUE(adhoc[0].contains(QStringLiteral("BETA")));
}

} // namespace

// The hand line asks for the quotation's rate in its own currency: the
// database converts it at a stored rate, or offers none, and says which; the
// screen shows what it says and never a figure of another currency.
TEST_F(BillingScreensTest, AQuotedRateComesInTheLinesCurrencyWithWhatTheDatabaseSays)
{
    auto *form = openEntry();
    ASSERT_NE(form, nullptr);
    auto *currency = ctl<QComboBox>(form, "cboCurrency");
    currency->addItems({QStringLiteral("SGD"), QStringLiteral("USD")});
    // The line's currency is chosen before any rate is asked for, because it goes into the call as
    // an argument.
    Find_In_List(QStringLiteral("USD"), currency);
    form->chooseTab(QStringLiteral("MAINTAIN"));
    auto *rate = ctl<QLineEdit>(form, "txtUnitRate");
    auto *description = ctl<QLineEdit>(form, "txtDescription");
    // In the first case 85.00 / 1.34 gives 63.4328, shown with its four decimals. In the second no
    // rate is offered, so the box must end up empty and not show the 85.00 SGD named in the note.
    // In the third a plain 85 is shown as 85.00 and nothing is said.
    const struct {
        QVariant offered;
        const char *note, *shown;
    } cases[] = {
        {QStringLiteral("63.4328"), "The rate of TRUCKING is 85.00 SGD (QT-ACME-01): at 1 USD = 1.34 SGD it is 63.4328 USD.",
         "63.4328"},
        {QVariant(), "The rate of TRUCKING is 85.00 SGD (QT-ACME-01), and no exchange rate from SGD to USD is stored.", ""},
        {QStringLiteral("85"), "", "85.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // An old rate is put in first, so the empty box expected in the second case proves that it
        // was cleared and not merely left alone.
        rate->setText(QStringLiteral("12"));
        db.clearAnswers();
        db.clearCalls();
        // A blank note is sent as a null value, the way a database column without a text arrives.
        db.answer(QStringLiteral("acc_bill_code_rate_get"),
                  {QStringLiteral("unit_rate"), QStringLiteral("Description"), QStringLiteral("currency"),
                   QStringLiteral("rate_note")},
                  {{c.offered, QStringLiteral("Local trucking"), QStringLiteral("USD"),
                    *c.note ? QVariant(QString::fromLatin1(c.note)) : QVariant()}});
        messages.clear();
        form->linesPage()->BillCodeRate(QStringLiteral("ACME"), QStringLiteral("STANDARD"), QStringLiteral("TRUCKING"), rate,
                                        description);
        const QStringList calls = db.callsTo(QStringLiteral("acc_bill_code_rate_get"));
        ASSERT_EQ(calls.size(), 1);
        // The currency is the last argument, written as a Unicode string literal, so the end of
        // the call shows which currency was asked for.
        EXPECT_TRUE(calls.first().endsWith(QStringLiteral("N'USD'"))) << calls.first().toStdString();
        EXPECT_EQ(rate->text(), QString::fromLatin1(c.shown));
        // With a blank note the joined texts must be empty too, so this also proves that no text
        // is shown when there is nothing to say, and that a note is shown once.
        EXPECT_EQ(messages.texts().join(u'|'), QString::fromLatin1(c.note));
    }
}
