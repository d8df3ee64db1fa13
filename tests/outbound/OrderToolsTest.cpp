// The order tools over scripted answers: the merge screen's plan colours,
// choices, merge, release and pick sequence and the plans it keeps or gives up; the
// duplication dialog's Create and Release outcomes and line quantities; the
// line copy's checks; the set code's checks and refusals; the order cartons.
#include "outbound/SOMergePages.h"
#include "outbound/frmSOCarton.h"
#include "outbound/frmSOCopy.h"
#include "outbound/frmSODuplicate.h"
#include "outbound/frmSOMerge.h"
#include "outbound/frmSOSetcode.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenRegistry.h"
#include "core/Tag.h"
#include "PackingFixture.h"
#include "support/GridLayoutAnswer.h"
#include "support/RecordingDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/UiDriver.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

// The leading columns shared by the status replies scripted here. Tests copy the list before
// appending the columns of one procedure, so the constant itself never changes.
const QStringList kStatus = {"SQLstatus", "sqlmsg", "sqlmsg2"};
// The order must match the nine values that mergeScreen puts in a row. The tests also read the
// plan grid by this order: column 0 is the Y/N flag and column 2 the plan's order number.
const QStringList kPlanColumns = {"selected", "customer", "order_no", "customer_name", "delivery_date",
                                  "status", "warehouse", "line_count", "lines_in_stock"};

// Shared ground for the tests below. A test scripts the database's answers and the replies to
// message boxes, drives a form through its widgets' object names, and then checks the recorded
// calls and what the form shows. Renaming a widget therefore breaks these tests.
class OrderToolsTest : public SignedOnFixture
{
protected:
    // The base set-up runs first, then the session is replaced whole, so a value an earlier test
    // left in it cannot leak in. CLERK1 is the user expected later in the arguments of the
    // recorded calls.
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        session = SessionData();
        session.User_ID = QStringLiteral("CLERK1");
        session.AccessLvl = 30;
        session.Signed_On = true;
        // Empties the session values the pickers use, so nothing stored by an earlier test fills a
        // field.
        pickers::setSessionValuesForTest({});
    }

    static QLineEdit *box(const QObject *form, const char *name) { return child<QLineEdit>(form, name); }

    // Clears every answer scripted so far, not just the merge ones, so answers for other
    // procedures must be added after this call. The merged order number goes back in the fourth
    // column: answerMerge("SO00000007") replies {0, "", "", "SO00000007"}. A negative status
    // stands for a refusal.
    void answerMerge(const QString &mergeOrder, int status = 0, const QString &msg = {})
    {
        db.clearAnswers();
        db.answer("merge_order_select_update", QStringList(kStatus) << "merge_order",
                  {{status, msg, QString(), mergeOrder}});
    }

    // A merge screen showing ACME's plans (rows: flag, customer, order, lines, lines in stock).
    std::unique_ptr<frmSOMerge> mergeScreen(const QList<QStringList> &plans)
    {
        db.clearAnswers();
        // The grid layout has to be answered before Load.
        answerGridLayout(db, 9);
        auto form = std::make_unique<frmSOMerge>();
        form->Load();
        // The client is set before the tab click, because the plans are listed for that client;
        // ACME is then expected in the calls.
        child<LookupCombo>(form.get(), "cboClient")->setEditText(QStringLiteral("ACME"));
        QList<QVariantList> rows;
        for (const QStringList &p : plans)
            rows << QVariantList{p.value(0), p.value(1), p.value(2), "Name", "2026-12-20", "DATA ENTRY", "WH01",
                                 p.value(3), p.value(4)};
        // Scripted ahead of the tab click, which is what fetches the plans and fills the grid.
        db.answer("shipment_plan_get", kPlanColumns, rows);
        form->tabPage_Click();
        // Drops the calls and boxes of the set-up, so a test counts only what its own actions
        // cause. Tests queue their message replies after this helper returns.
        db.clearCalls();
        messages.clear();
        return form;
    }

    // Emits the grid's signal directly, so no visible window or mouse position is needed. The
    // current row is moved first so that it agrees with the row in the signal. Plans count from
    // row 1, as row 0 is the heading.
    void doubleClickPlan(frmSOMerge *form, int row)
    {
        auto *grid = child<FlexGrid>(form, "grdPlan");
        grid->setRow(row);
        emit grid->cellDoubleClicked(row, 0);
    }
};

// ---- the order screen's hand-over ------------------------------------------------

TEST_F(OrderToolsTest, TheOrderScreenFindsEachToolByNameWithTheBoxesItPresets)
{
    // The presets are object names of line edits. The lookup is by name and type, so a box that is
    // renamed or turned into another kind of widget fails here.
    struct Case
    {
        const char *form;
        QStringList presets;
    } cases[] = {{"frmSODuplicate", {"txtClient", "txtOrderNo", "txtCustomer"}},
                 {"frmSOCopy", {"txtClient", "txtOrderNo", "txtCustomer"}},
                 {"frmSOCarton", {"txtClient", "txtOrderNo", "txtCustomer"}},
                 {"frmSOSetcode", {"txtClient"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        // The pointer from the registry is owned here and deleted at the end of each pass. That
        // matters for frmSOCarton, which the registry shares between calls: the instance does not
        // outlive this test.
        std::unique_ptr<QWidget> form(ScreenRegistry::instance().create(QString::fromLatin1(c.form)));
        ASSERT_NE(qobject_cast<QDialog *>(form.get()), nullptr) << "a modal dialog the order screen can run";
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.form));
        for (const QString &name : c.presets)
            EXPECT_NE(form->findChild<QLineEdit *>(name), nullptr) << name.toStdString();
    }
}

// ---- merge ----------------------------------------------------------------------

TEST_F(OrderToolsTest, PlanColoursFollowTheLinesInStock)
{
    const QColor magenta(255, 0, 255), yellow(255, 255, 0), green(0, 255, 0);
    // No line in stock gives magenta, some give yellow, all give green. The zero check comes
    // before the equality check, so 0 of 0 is magenta and not green. More in stock than there are
    // lines (1 and 2), a text that is no number and an empty value all give an invalid QColor,
    // meaning no colour.
    struct Case
    {
        const char *lines, *inStock;
        QColor colour;
    } cases[] = {{"0", "0", magenta}, {"3", "0", magenta}, {"3", "1", yellow}, {"2", "2", green},
                 {"1", "2", QColor()}, {"x", "1", QColor()}, {"2", "", QColor()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.lines) + "/" + c.inStock);
        EXPECT_EQ(SOMergePlanPage::planColour(QString::fromLatin1(c.lines), QString::fromLatin1(c.inStock)), c.colour);
    }

    // On the list: the plan order's cell carries the colour, and the current
    // cell is left on the last plan (whose lines the Order Details tab shows).
    auto form = mergeScreen({{"N", "FAIRMART", "PLAN-1", "2", "0"}, {"N", "HOMEPLUS", "PLAN-2", "2", "2"}});
    auto *grid = child<FlexGrid>(form.get(), "grdPlan");
    // CellBackColor reads the current cell, so row and column are moved before each check. PLAN-1
    // has 0 of 2 lines in stock and PLAN-2 has 2 of 2.
    grid->setRow(1);
    grid->setCol(2);
    EXPECT_EQ(grid->CellBackColor(), magenta);
    grid->setRow(2);
    EXPECT_EQ(grid->CellBackColor(), green);
    grid->setCol(1);
    EXPECT_NE(grid->CellBackColor(), green) << "only the order cell is coloured";
}

// Three attempts on the same plan of one form: declined, refused by the server, accepted. Since
// the form is kept, the last attempt also shows that the two failures left nothing behind that
// blocks a new choice.
TEST_F(OrderToolsTest, APlanChoiceTheServerRefusesIsNotShownAsMade)
{
    auto form = mergeScreen({{"N", "FAIRMART", "PLAN-1", "1", "1"}});
    auto *grid = child<FlexGrid>(form.get(), "grdPlan");

    // Declining a new merged order changes nothing, not even the flag.
    messages.answer(Msg::No);
    doubleClickPlan(form.get(), 1);
    EXPECT_EQ(grid->TextMatrix(1, 0), "N");
    EXPECT_TRUE(db.callsTo("merge_order_select_update").isEmpty());

    messages.answer(Msg::Yes);
    // The refusal carries no merged order number, and the flag must read N again afterwards;
    // otherwise the list would show a choice the server does not hold.
    answerMerge(QString(), -1, QStringLiteral("Error! Only a sales order in DATA ENTRY can be merged."));
    doubleClickPlan(form.get(), 1);
    EXPECT_EQ(grid->TextMatrix(1, 0), "N") << "a refused choice puts the flag back";
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);

    messages.answer(Msg::Yes);
    answerMerge(QStringLiteral("SO00000007"));
    doubleClickPlan(form.get(), 1);
    EXPECT_EQ(grid->TextMatrix(1, 0), "Y");
    // The merged order number comes from the server's answer, while the customer and delivery code
    // are taken from the chosen plan.
    EXPECT_EQ(child<LookupCombo>(form.get(), "cboMergeOrder")->currentText(), "SO00000007");
    EXPECT_EQ(child<LookupCombo>(form.get(), "cboCustomer")->currentText(), "FAIRMART");
    EXPECT_EQ(child<LookupCombo>(form.get(), "cboDlvr_Code")->currentText(), "FAIRMART");
    // The third argument is NULL because no merged order existed when the plan was chosen; the
    // server made the number. last() is used since the refused attempt before it was recorded as
    // well.
    EXPECT_EQ(callArgs(db.callsTo("merge_order_select_update").last()),
              (QStringList{"CLERK1", "ACME", "NULL", "FAIRMART", "PLAN-1", "Y"}));
}

// No reply is queued for a question: the status in the box stops the save before the merge is
// sent, with a message.
TEST_F(OrderToolsTest, SaveMergesOnlyAnOrderInDataEntry)
{
    for (const char *status : {"PROCESSED", "WAITING", "PICKING"}) {
        SCOPED_TRACE(status);
        auto form = mergeScreen({});
        box(form.get(), "txtStatus")->setText(QString::fromLatin1(status));
        form->cmdSave();
        EXPECT_TRUE(db.callsTo("merge_order_process").isEmpty());
        EXPECT_EQ(messages.lastBox().text, "Marge order already processed.");
    }
}

// Merge, release and pick form a chain in which each step runs only if the one before succeeded
// and its question was answered Yes. The status box must end on the status of the last step that
// succeeded.
TEST_F(OrderToolsTest, TheReleaseSequenceFollowsEachAnswer)
{
    struct Case
    {
        const char *name;
        int release;
        int pick; // 99: not asked for
        bool picksAsked;
        const char *status;
    } cases[] = {
        {"released and picked", 0, 0, true, "PICKING"},
        {"release refused: no pick", -1, 99, false, "DATA ENTRY"},
        {"pick warning keeps the release's status", 0, 1, true, "WAITING"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.clearAnswers();
        auto form = mergeScreen({});
        child<LookupCombo>(form.get(), "cboMergeOrder")->setEditText(QStringLiteral("SO00000007"));
        // Scripted after mergeScreen, which clears the answers. The same holds for the two
        // procedures below.
        db.answerStatus("merge_order_process", 0, "Merged.");
        // A refused release answers with DATA ENTRY, the status the order keeps; a successful one
        // answers WAITING, which the box shows until the picks succeed.
        db.answer("release_sales_order", QStringList(kStatus) << "status",
                  {{c.release, "release", QString(), c.release < 0 ? "DATA ENTRY" : "WAITING"}});
        // PICKING is answered even when the pick returns 1, yet that case expects WAITING: the
        // status in the pick's answer counts only when its return status is 0.
        db.answer("manual_pick_sales_order", QStringList(kStatus) << "status" << "works_order",
                  {{c.pick, "pick", QString(), "PICKING", "WO1"}});
        // Replies are used up in the order the boxes appear, so this list mirrors the sequence of
        // the screen. An extra box in cmdSave would shift every later reply by one.
        messages.answer(Msg::Yes); // merge
        messages.answer(Msg::Ok);  // its message
        messages.answer(Msg::Yes); // release
        messages.answer(Msg::Ok);  // its message
        messages.answer(Msg::Yes); // picks
        form->cmdSave();
        EXPECT_EQ(db.callsTo("release_sales_order").size(), 1);
        EXPECT_EQ(db.callsTo("manual_pick_sales_order").size(), c.picksAsked ? 1 : 0);
        EXPECT_EQ(box(form.get(), "txtStatus")->text(), QString::fromLatin1(c.status));
    }
}

TEST_F(OrderToolsTest, AMergeWhoseReleaseIsDeclinedReadsProcessedAndSendsNoRelease)
{
    auto form = mergeScreen({});
    child<LookupCombo>(form.get(), "cboMergeOrder")->setEditText(QStringLiteral("SO00000007"));
    db.answerStatus("merge_order_process", 0, "Merged.");
    messages.answer(Msg::Yes); // merge
    messages.answer(Msg::Ok);  // its message
    messages.answer(Msg::No);  // release
    form->cmdSave();
    EXPECT_EQ(box(form.get(), "txtStatus")->text(), "PROCESSED");
    EXPECT_TRUE(db.callsTo("release_sales_order").isEmpty());
    // value(0) yields an empty string when no call was recorded, so a missing merge fails the
    // count instead of reading past the end of the list.
    EXPECT_EQ(callArgs(db.callsTo("merge_order_process").value(0)).size(), 15);

    // A refused merge leaves the status as it was.
    auto again = mergeScreen({});
    // No release reply is queued: a refused merge ends the sequence at its error box, and the
    // status stays at the one a new screen starts with.
    db.answerStatus("merge_order_process", -1, "Error! No shipment plan selected.");
    messages.answer(Msg::Yes);
    again->cmdSave();
    EXPECT_EQ(box(again.get(), "txtStatus")->text(), "DATA ENTRY");
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
}

// What Clear does depends on the current tab. On the tab with the selected lines it must neither
// touch the server nor empty the merged order on the Header tab.
TEST_F(OrderToolsTest, ClearOnALinesTabLeavesTheScreenAsItIs)
{
    auto form = mergeScreen({{"Y", "FAIRMART", "PLAN-1", "1", "1"}});
    child<LookupCombo>(form.get(), "cboMergeOrder")->setEditText(QStringLiteral("SO00000007"));
    chooseTab(child<QTabBar>(form.get(), "tabPage"), QStringLiteral("SELECTED"));
    // Cleared after the tab change, so calls made by switching tabs are not counted against Clear.
    db.clearCalls();
    form->cmdClear();
    EXPECT_TRUE(db.callsTo("merge_order_select_update").isEmpty());
    EXPECT_EQ(child<LookupCombo>(form.get(), "cboMergeOrder")->currentText(), "SO00000007");
}

// Leaving the screen must not give up plans: each way out is checked for no update call and no
// Yes/No question. The plans are loaded with flag Y, so giving them up would show as calls to
// merge_order_select_update.
TEST_F(OrderToolsTest, ClearAClientChoiceAndClosingLeaveTheChosenPlansOnTheServer)
{
    // A merged order a colleague prepared, loaded with its chosen plans.
    const QList<QStringList> plans = {{"Y", "FAIRMART", "PLAN-1", "1", "1"}, {"Y", "HOMEPLUS", "PLAN-2", "1", "1"}};
    struct Case
    {
        const char *name;
        const char *tab;
        // The way of leaving the screen, run once the tab above has been chosen.
        std::function<void(frmSOMerge *)> act;
    } cases[] = {
        {"toolbar Clear", "HEADER", [](frmSOMerge *f) { f->cmdClear(); }},
        {"a client chosen", "HEADER",
         [](frmSOMerge *f) {
             // The handler must be in place before the drop-down opens its modal window. That
             // window runs its own event loop, so code placed after the call would not run until
             // it had been closed.
             handleNextModal([](QWidget *modal) { modal->close(); });
             f->cboClient_DropDown();
         }},
        {"closed on the Header tab", "HEADER", [](frmSOMerge *f) { f->close(); }},
        {"closed on the Order Details tab", "PLAN", [](frmSOMerge *f) { f->close(); }},
        {"closed on the Selected Details tab", "SELECTED", [](frmSOMerge *f) { f->close(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = mergeScreen(plans);
        child<LookupCombo>(form.get(), "cboMergeOrder")->setEditText(QStringLiteral("SO00000007"));
        chooseTab(child<QTabBar>(form.get(), "tabPage"), QString::fromLatin1(c.tab));
        // Choosing the tab can make calls and show boxes of its own; both are dropped so that only
        // the act is judged.
        db.clearCalls();
        messages.clear();
        c.act(form.get());
        EXPECT_TRUE(db.callsTo("merge_order_select_update").isEmpty()) << db.calls().join("\n").toStdString();
        // The button bits are masked out of the style, so a Yes/No question is found whatever icon
        // it has. The loop variable hides the fixture's box helper inside this loop.
        for (const auto &box : messages.boxes())
            EXPECT_NE(box.style & Msg::ButtonMask, Msg::YesNo) << "no question on leaving: " << box.text.toStdString();
    }

    // Plans chosen on this screen stay chosen too when it is cleared or closed.
    auto form = mergeScreen({{"N", "FAIRMART", "PLAN-1", "1", "1"}});
    // With a merged order already filled in, choosing a plan does not ask whether to start a new
    // one, so no reply is queued before the double click.
    child<LookupCombo>(form.get(), "cboMergeOrder")->setEditText(QStringLiteral("SO00000007"));
    answerMerge(QStringLiteral("SO00000007"));
    doubleClickPlan(form.get(), 1);
    // Proves the choice really reached the server; without it, the empty call list at the end
    // would also hold if the double click had done nothing.
    ASSERT_EQ(db.callsTo("merge_order_select_update").size(), 1);
    db.clearCalls();
    form->cmdClear();
    form->close();
    EXPECT_TRUE(db.callsTo("merge_order_select_update").isEmpty());
}

TEST_F(OrderToolsTest, DeselectGivesUpOnlyThePlansChosenHereAfterAQuestion)
{
    // PLAN-1 came chosen with the merged order; this screen chooses PLAN-2
    // and PLAN-3, then lets PLAN-3 go again by a double click.
    auto form = mergeScreen({{"Y", "FAIRMART", "PLAN-1", "1", "1"},
                             {"N", "HOMEPLUS", "PLAN-2", "1", "1"},
                             {"N", "HOMEPLUS", "PLAN-3", "1", "1"}});
    child<LookupCombo>(form.get(), "cboMergeOrder")->setEditText(QStringLiteral("SO00000007"));
    auto *deselect = child<QPushButton>(form.get(), "cmdUnselect");
    EXPECT_FALSE(deselect->isEnabled()) << "nothing chosen here yet";
    answerMerge(QStringLiteral("SO00000007"));
    // Row 2 is chosen once and row 3 twice, first on and then off again. That leaves PLAN-2 as the
    // one plan chosen here, although three updates were sent. The single scripted answer serves
    // all of them.
    doubleClickPlan(form.get(), 2);
    doubleClickPlan(form.get(), 3);
    doubleClickPlan(form.get(), 3);
    EXPECT_TRUE(deselect->isEnabled());

    // Declining the question sends nothing.
    db.clearCalls();
    messages.answer(Msg::No);
    deselect->click();
    EXPECT_EQ(messages.lastBox().style & Msg::ButtonMask, Msg::YesNo);
    EXPECT_TRUE(db.callsTo("merge_order_select_update").isEmpty());

    // Yes gives up PLAN-2 alone.
    db.clearCalls();
    messages.answer(Msg::Yes);
    deselect->click();
    const QStringList sent = db.callsTo("merge_order_select_update");
    ASSERT_EQ(sent.size(), 1) << db.calls().join("\n").toStdString();
    // The same procedure chooses and gives up a plan; the last argument tells which, Y or N.
    // PLAN-1 must not appear because it was already chosen when the list was loaded.
    EXPECT_EQ(callArgs(sent.at(0)), (QStringList{"CLERK1", "ACME", "SO00000007", "HOMEPLUS", "PLAN-2", "N"}));
    EXPECT_FALSE(deselect->isEnabled());

    // A merge settles the choices: nothing is left to give up.
    auto merged = mergeScreen({{"N", "FAIRMART", "PLAN-1", "1", "1"}});
    child<LookupCombo>(merged.get(), "cboMergeOrder")->setEditText(QStringLiteral("SO00000008"));
    answerMerge(QStringLiteral("SO00000008"));
    doubleClickPlan(merged.get(), 1);
    // Has to follow answerMerge, which would have cleared it.
    db.answerStatus("merge_order_process", 0, "Merged.");
    messages.answer(Msg::Yes); // merge
    messages.answer(Msg::Ok);  // its message
    messages.answer(Msg::No);  // release
    merged->cmdSave();
    EXPECT_FALSE(child<QPushButton>(merged.get(), "cmdUnselect")->isEnabled());
}

// ---- duplication ---------------------------------------------------------------

class DuplicateTest : public OrderToolsTest
{
protected:
    // Fills the three boxes before Load, as the order screen presets them, and leaves the customer
    // grid without rows. Tests that need customers call loadCustomers.
    void SetUp() override
    {
        OrderToolsTest::SetUp();
        answerGridLayout(db, 9);
        dialog = std::make_unique<frmSODuplicate>();
        box(dialog.get(), "txtClient")->setText(QStringLiteral("ACME"));
        box(dialog.get(), "txtCustomer")->setText(QStringLiteral("HOMEPLUS"));
        box(dialog.get(), "txtOrderNo")->setText(QStringLiteral("SRC-1"));
        dialog->Load();
        grid = child<FlexGrid>(dialog.get(), "grdCustomer");
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base tears down what it works with. The grid pointer
        // is no longer valid after this.
        dialog.reset();
        OrderToolsTest::TearDown();
    }
    // Lists the customers through the dialog's own loading method, one grid row each in the given
    // order. Each row starts with the multiplier then in the box.
    void loadCustomers(const QStringList &customers)
    {
        QList<QVariantList> rows;
        for (const QString &c : customers)
            rows << QVariantList{c, c + " Ltd", "Street", "", "SG", "100000"};
        db.answer("get_group_customer", {"Customer", "customer_name", "Street", "Building", "Country", "post_code"}, rows);
        dialog->Load_Group_Customers("ACME", "HOMEPLUS", "RETAIL");
    }
    // Types the multiplier and then clicks the row, which is how the dialog carries the box's
    // value into that row.
    void setMultiplier(int row, const char *value)
    {
        box(dialog.get(), "txtMultiplier")->setText(QString::fromLatin1(value));
        grid->setRow(row);
        dialog->grdCustomer_Click();
    }
    // Queues one reply for the next order to be created. Calls take the replies in order, so tests
    // must add them in the order of the rows that will be processed.
    void answerOrder(int status, const QString &order)
    {
        db.answer("duplicate_sales_order", QStringList(kStatus) << "Order_No" << "ORDER_TYPE" << "Order_Status",
                  {{status, status ? "refused" : "created", QString(), order, "NORMAL", "DATA ENTRY"}});
    }
    // Reads one grid column from top to bottom without the heading row. Column 0 holds the
    // multiplier, 1 the customer, 2 the new order number and 4 the release status.
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, col);
        return out;
    }

    std::unique_ptr<frmSODuplicate> dialog;
    // Borrowed from the dialog, which owns the widget.
    FlexGrid *grid = nullptr;
};

// An order is kept only together with its lines. A row that fails stays listed without an order
// number, so that Create can be pressed again for it; a row with multiplier 0 is left out and
// removed.
TEST_F(DuplicateTest, CreateKeepsEveryRowThatGotAnOrderAndNoOrderWithoutItsLines)
{
    // Nothing listed: nothing to create.
    dialog->cmdCreateDupOrder_Click();
    EXPECT_EQ(messages.lastBox().text, "No customers have been selected!");
    EXPECT_TRUE(db.callsTo("duplicate_sales_order").isEmpty());

    loadCustomers({"CUST-A", "CUST-B", "CUST-C", "CUST-D"});
    EXPECT_EQ(column(0), (QStringList{"1", "1", "1", "1"})) << "every customer starts with the box's multiplier";
    setMultiplier(2, "1.2345678");
    setMultiplier(3, "0");
    // A: created; B: created but its lines not copied; C: left out; D: refused.
    answerOrder(0, "SO-A");
    answerOrder(0, "SO-B");
    answerOrder(-1, QString());
    // Two replies are enough for three created or refused orders: CUST-D is refused at the order
    // itself, so its lines are never copied.
    db.answerStatus("copy_so_detail2", 0, "copied");
    db.answerStatus("copy_so_detail2", -1, "Error! Source sales order has no lines.");
    messages.answer(Msg::Yes);
    dialog->cmdCreateDupOrder_Click();

    EXPECT_EQ(column(1), (QStringList{"CUST-A", "CUST-B", "CUST-D"})) << "only the row left out goes";
    EXPECT_EQ(column(2), (QStringList{"SO-A", "", ""})) << "an order without its lines is not kept";
    const QStringList copies = db.callsTo("copy_so_detail2");
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(callArgs(copies.at(0)), (QStringList{"ACME", "HOMEPLUS", "SRC-1", "CUST-A", "SO-A", "CLERK1", "1", "Y"}));
    EXPECT_EQ(callArgs(copies.at(1)).value(6), "1.2345678") << "the row's multiplier, exact";
    // Each row has its own transaction. CUST-A commits, CUST-B rolls back because its lines failed
    // and CUST-D because its order was refused. One shared transaction would have lost SO-A with
    // them.
    EXPECT_EQ(db.transactionLog(), (QStringList{"begin", "commit", "begin", "rollback", "begin", "rollback"}));

    // A second Create takes only the rows still without an order.
    db.clearCalls();
    db.clearAnswers();
    answerOrder(0, "SO-B2");
    answerOrder(0, "SO-D");
    // One reply for two copies: the last scripted answer goes on serving further calls.
    db.answerStatus("copy_so_detail2", 0, "copied");
    messages.answer(Msg::Yes);
    dialog->cmdCreateDupOrder_Click();
    EXPECT_EQ(column(2), (QStringList{"SO-A", "SO-B2", "SO-D"}));
    EXPECT_EQ(db.callsTo("duplicate_sales_order").size(), 2);
}

TEST_F(DuplicateTest, PicksFollowOnlyASuccessfulReleaseAndNothingRunsTwice)
{
    loadCustomers({"CUST-A", "CUST-B"});
    // The orders are written straight into the grid, so the release is tested without running
    // Create first. Column 4 decides what a run still has to do for each row.
    grid->setTextMatrix(1, 2, "SO-A");
    grid->setTextMatrix(2, 2, "SO-B");
    grid->setTextMatrix(1, 4, "DATA ENTRY");
    grid->setTextMatrix(2, 4, "DATA ENTRY");
    // The first reply goes to row 1 and the second to row 2, so SO-A is refused and SO-B released.
    // Only one pick reply is then needed.
    db.answer("release_sales_order", QStringList(kStatus) << "status", {{-1, "Error! No stock.", "", "DATA ENTRY"}});
    db.answer("release_sales_order", QStringList(kStatus) << "status", {{0, "Released.", "", "WAITING"}});
    db.answer("manual_pick_sales_order", QStringList(kStatus) << "status", {{0, "Picks.", "", "PICKING"}});
    // The question is about the picks, not the release: No would still release the orders, as the
    // printing test shows.
    messages.answer(Msg::Yes);
    dialog->cmdReleaseDupOrder_Click();
    EXPECT_EQ(column(4), (QStringList{"FAILED Release", "Released/Pick Generated"}));
    ASSERT_EQ(db.callsTo("manual_pick_sales_order").size(), 1) << "no picks for an order that was not released";
    EXPECT_EQ(callArgs(db.callsTo("manual_pick_sales_order").at(0)).value(2), "SO-B");

    // A later run retries the failed release only; picks are never made twice.
    db.clearCalls();
    db.clearAnswers();
    db.answer("release_sales_order", QStringList(kStatus) << "status", {{0, "Released.", "", "WAITING"}});
    // A pick status of 1 counts as a failure too, not only a negative one. The row must remember
    // that the release itself succeeded.
    db.answer("manual_pick_sales_order", QStringList(kStatus) << "status", {{1, "Error! No allocated stock.", "", ""}});
    messages.answer(Msg::Yes);
    dialog->cmdReleaseDupOrder_Click();
    EXPECT_EQ(db.callsTo("release_sales_order").size(), 1);
    EXPECT_EQ(db.callsTo("manual_pick_sales_order").size(), 1);
    EXPECT_EQ(column(4), (QStringList{"Released/FAILED Pick Gen", "Released/Pick Generated"}));
    db.clearCalls();
    db.clearAnswers();
    // No release reply is scripted: a row marked as released with failed picks resumes at the pick
    // step, and the finished row is skipped.
    db.answer("manual_pick_sales_order", QStringList(kStatus) << "status", {{0, "Picks.", "", "PICKING"}});
    messages.answer(Msg::Yes);
    dialog->cmdReleaseDupOrder_Click();
    EXPECT_EQ(column(4), (QStringList{"Released/Pick Generated", "Released/Pick Generated"}));
    EXPECT_TRUE(db.callsTo("release_sales_order").isEmpty());
}

TEST_F(DuplicateTest, AReleasedOrderIsQueuedForPrintingOnlyWithItsTemplate)
{
    // A global setting that outlives the test, so it is switched off again at the end.
    Globals().Print_Queue_Enabled = true;
    loadCustomers({"CUST-A"});
    grid->setTextMatrix(1, 2, "SO-A");
    struct Case
    {
        const char *name;
        const char *templateName;
        int queued;
    } cases[] = {{"template found", "Sales Order.rpt", 1}, {"no template", "", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Put back for each pass, because the first one leaves the row marked as released and the
        // second would then not release it again.
        grid->setTextMatrix(1, 4, "DATA ENTRY");
        db.clearCalls();
        db.clearAnswers();
        // An empty template name means there is nothing to print: the order is still released but
        // no print job is queued.
        db.answer("get_menu_report", {"template_name"}, {{QString::fromLatin1(c.templateName)}});
        db.answer("release_sales_order", QStringList(kStatus) << "status", {{0, "Released.", "", "WAITING"}});
        messages.answer(Msg::No);
        dialog->cmdReleaseDupOrder_Click();
        EXPECT_EQ(db.callsTo("print_queue_update").size(), c.queued);
        EXPECT_TRUE(db.callsTo("manual_pick_sales_order").isEmpty()) << "no picks when not asked for";
    }
    Globals().Print_Queue_Enabled = false;
}

// The dialog squeezed to its least size still shows a quantity whole in its
// quantity boxes, and they take only a number.
TEST_F(DuplicateTest, TheQuantityBoxesShowAQuantityWholeAndTakeOnlyANumber)
{
    // The layout gives the boxes their real widths only once the dialog is shown and its events
    // have run, so both happen before measuring.
    dialog->resize(dialog->minimumSizeHint());
    dialog->show();
    QApplication::processEvents();
    for (const char *name : {"txtWholeQty", "txtLooseQty"}) {
        SCOPED_TRACE(name);
        QLineEdit *quantity = box(dialog.get(), name);
        // Compares the room left for text, without frame and text margins, with the drawn width of
        // the sample in the box's own font. The check thus follows the platform's font and style
        // instead of a fixed pixel count.
        EXPECT_GE(quantity->contentsRect().marginsRemoved(quantity->textMargins()).width(),
                  quantity->fontMetrics().horizontalAdvance(QStringLiteral("1,234,567.125")))
            << "a box " << quantity->width() << " px wide";
        EXPECT_TRUE(isMarkedNumberBox(quantity)) << "takes letters";
    }
    dialog->hide();
}

// A duplicated line of a whole and a loose quantity shows both, each in its
// unit, and the line's quantity they make; both go back together, and only
// when changed; the line then shows what the database holds.
TEST_F(DuplicateTest, ALinesWholeAndLooseQuantitiesAreShownAndWrittenTogether)
{
    const QStringList lineColumns{"line_no",   "item_no", "description", "input_uom",
                                  "input_qty", "whole_uom", "whole",     "qty_ordered"};
    loadCustomers({"CUST-A"});
    grid->setTextMatrix(1, 2, "SO-A");
    // The lines the database holds, the item's units (a carton of 12 eaches:
    // the line's quantity is worked out from them) and the answer to an
    // update, each scripted afresh.
    auto script = [&](const QList<QVariantList> &lines, int updateStatus) {
        // Replaces all answers, and the recorded calls are dropped at the end, so each use starts
        // a new step of the test. The lines given here are what the dialog reads back after an
        // update.
        db.clearAnswers();
        db.answer("get_sales_details", lineColumns, lines);
        db.answer("product_uom_whole_loose_get", {"item_packing", "item_uom"}, {{"CTN", "EA"}});
        db.answer("get_product_uom", {"uom", "pkg_qty", "contains_uom", "factor", "item_no"},
                  {{"CTN", 12, "EA", 12, "CEREAL-500"}, {"EA", 1, "EA", 1, "CEREAL-500"}});
        db.answerStatus("sales_details_line_update", updateStatus,
                        updateStatus ? "Error! Selected order line have been processed." : "Quantity updated.");
        db.clearCalls();
    };
    // Loose quantity 4 in EA and whole quantity 3 in CTN: 3 x 12 + 4 = 40, the ordered quantity in
    // the last value.
    const QVariantList cereal{1, "CEREAL-500", "Cereal", "EA", 4, "CTN", 3, 40};
    script({cereal, {2, "RICE-5KG", "Rice", "EA", 24, "", "", 24}}, 0);
    // Clicking the customer's row loads the lines of the order in that row.
    grid->setRow(1);
    dialog->grdCustomer_Click();
    auto *table = child<QTableView>(dialog.get(), "dgSODetail");
    auto *model = table->model();
    auto row = [model](int r) {
        QStringList cells;
        for (int c = 0; c < dgSODetailClass::ColumnCount; ++c)
            cells << model->data(model->index(r, c)).toString();
        return cells.join(u'|').toStdString();
    };
    // The cells read line, item, whole quantity and unit, loose quantity and unit, ordered
    // quantity with its unit, description. A line without a whole unit leaves the two whole cells
    // empty.
    EXPECT_EQ(row(0), "1|CEREAL-500|3|CTN|4|EA|40 EA|Cereal");
    EXPECT_EQ(row(1), "2|RICE-5KG|||24|EA|24 EA|Rice");
    for (int c = 0; c < dgSODetailClass::ColumnCount; ++c)
        EXPECT_FALSE(model->flags(model->index(0, c)) & Qt::ItemIsEditable) << "nothing is typed into the table";

    // The first line is chosen: its boxes hold both parts and the line's quantity.
    QLineEdit *whole = box(dialog.get(), "txtWholeQty"), *loose = box(dialog.get(), "txtLooseQty"),
              *shown = box(dialog.get(), "txtLineQty");
    auto *update = child<QPushButton>(dialog.get(), "cmdUpdateQty");
    EXPECT_EQ(whole->text(), "3");
    EXPECT_EQ(loose->text(), "4");
    EXPECT_EQ(shown->text(), "40 EA");
    EXPECT_TRUE(shown->isReadOnly());
    EXPECT_EQ(child<QComboBox>(dialog.get(), "cboWholeUOM")->currentText(), "CTN");
    EXPECT_FALSE(child<QComboBox>(dialog.get(), "cboWholeUOM")->isEnabled()) << "the line keeps its units";

    // Unchanged: nothing sent. Typed: the line's quantity shown before the update.
    db.clearCalls();
    update->click();
    EXPECT_TRUE(db.callsTo("sales_details_line_update").isEmpty());
    const QVariantList changed{1, "CEREAL-500", "Cereal", "EA", 5, "CTN", 2, 29};
    // Scripted before the click because the line is read again after the update. The answer holds
    // this line alone, yet the rice line must stay in the table: it is chosen further down.
    script({changed}, 0);
    whole->setText("2");
    loose->setText("5");
    // Worked out from the boxes before anything is sent: 2 x 12 + 5 = 29.
    EXPECT_EQ(shown->text(), "29 EA");
    update->click();
    // The loose quantity is the fifth argument and the whole quantity comes last, after the user.
    EXPECT_EQ(callArgs(db.callsTo("sales_details_line_update").value(0)),
              (QStringList{"ACME", "CUST-A", "SO-A", "1", "5", "CLERK1", "2"}))
        << "the loose and the whole quantity together";
    EXPECT_EQ(row(0), "1|CEREAL-500|2|CTN|5|EA|29 EA|Cereal");

    // A refusal: the line shows what the database still holds; a text that
    // is no number is said and nothing is sent.
    script({changed}, -1);
    // Changes the whole quantity only; the refused 9 must give way to the 2 that is read back, so
    // the box does not show a quantity the database never took.
    whole->setText("9");
    update->click();
    EXPECT_EQ(db.callsTo("sales_details_line_update").size(), 1);
    EXPECT_TRUE(messages.lastBox().text.startsWith("Error! Selected order line have been processed."))
        << messages.lastBox().text.toStdString();
    EXPECT_EQ(whole->text(), "2") << "the line shows what it still holds";
    db.clearCalls();
    loose->setText("abc");
    update->click();
    EXPECT_TRUE(db.callsTo("sales_details_line_update").isEmpty());
    EXPECT_TRUE(messages.lastBox().text.startsWith("Only Numeric charters are permited."));

    // A line without a whole unit: no whole box, its loose quantity alone,
    // exact, never cut to a few digits.
    table->setCurrentIndex(model->index(1, dgSODetailClass::QTY));
    EXPECT_FALSE(whole->isEnabled());
    EXPECT_EQ(whole->text(), "");
    // The quantity is scripted as text and compared as text. Formatting it as a number with a
    // limited count of digits anywhere on the way would change 1234567.8915.
    script({{2, "RICE-5KG", "Rice", "EA", "1234567.8915", "", "", "1234567.8915"}}, 0);
    loose->setText("1234567.8915");
    update->click();
    // Six arguments instead of seven: without a whole unit the whole quantity is left off
    // altogether, not sent as zero.
    EXPECT_EQ(callArgs(db.callsTo("sales_details_line_update").value(0)),
              (QStringList{"ACME", "CUST-A", "SO-A", "2", "1234567.8915", "CLERK1"}));
    EXPECT_EQ(row(1), "2|RICE-5KG|||1234567.8915|EA|1234567.8915 EA|Rice");
}

// ---- line copy, set code, cartons ----------------------------------------------------

TEST_F(OrderToolsTest, TheLineCopyChecksItsKeysBeforeCopying)
{
    // The customers are checked before the order numbers: the first case lacks both source values
    // and gets the customer message. Order numbers are compared without surrounding blanks, so " "
    // counts as empty and " SO1 " equals SO1.
    struct Case
    {
        const char *target, *targetOrder, *source, *sourceOrder, *message;
    } cases[] = {
        {"FAIRMART", "SO1", "", "", "Error! Please Specify both Source and Target Customer."},
        {"", "SO1", "HOMEPLUS", "SO2", "Error! Please Specify both Source and Target Customer."},
        {"FAIRMART", "SO1", "HOMEPLUS", " ", "Error! Please Specify both Source and Target Order Number."},
        {"FAIRMART", "SO1", "FAIRMART", " SO1 ", "Error! Order cannot be copied into itself."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // A new dialog for each case, so no value from the case before is left in a box.
        frmSOCopy dialog;
        box(&dialog, "txtClient")->setText("ACME");
        box(&dialog, "txtCustomer")->setText(QString::fromLatin1(c.target));
        box(&dialog, "txtOrderNo")->setText(QString::fromLatin1(c.targetOrder));
        child<LookupCombo>(&dialog, "cboSourceCustomer")->setEditText(QString::fromLatin1(c.source));
        box(&dialog, "txtSourceOrder")->setText(QString::fromLatin1(c.sourceOrder));
        dialog.cmdOrderCopy_Click();
        EXPECT_EQ(messages.lastBox().text, QString::fromLatin1(c.message));
        EXPECT_TRUE(db.callsTo("copy_so_detail").isEmpty());
    }

    // The same number under another customer is copied; a warning shows as critical.
    frmSOCopy dialog;
    box(&dialog, "txtClient")->setText("ACME");
    box(&dialog, "txtCustomer")->setText("FAIRMART");
    box(&dialog, "txtOrderNo")->setText("SO1");
    child<LookupCombo>(&dialog, "cboSourceCustomer")->setEditText("HOMEPLUS");
    box(&dialog, "txtSourceOrder")->setText("SO1");
    db.answerStatus("copy_so_detail", 1, "Some lines were not copied.");
    dialog.cmdOrderCopy_Click();
    // The source customer and order come before the target's, although the dialog's own boxes hold
    // the target. Swapping the pairs would copy lines the wrong way.
    EXPECT_EQ(callArgs(db.callsTo("copy_so_detail").value(0)),
              (QStringList{"ACME", "HOMEPLUS", "SO1", "FAIRMART", "SO1", "CLERK1"}));
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
}

TEST_F(OrderToolsTest, TheSetCodeChecksItsInputAndShowsARefusal)
{
    // Stands in for the order screen. The dialog finds the client and order by the object names of
    // these combo boxes, so the names have to match.
    QWidget caller;
    auto *client = new QComboBox(&caller);
    client->setObjectName("cboClient");
    client->addItem("ACME");
    auto *order = new QComboBox(&caller);
    order->setObjectName("cboOrder");
    order->addItem("SO1");
    db.answer("get_bom_master", {"setcode", "description"}, {{"BREAKFAST-SET", "Breakfast"}});
    frmSOSetcode dialog;
    // Must be set before Load, which reads the client and order from the caller.
    dialog.setProperty("frmCaller", QVariant::fromValue(static_cast<QObject *>(&caller)));
    dialog.Load();
    EXPECT_EQ(box(&dialog, "txtClient")->text(), "ACME");
    EXPECT_EQ(box(&dialog, "txtSalesOrder")->text(), "SO1");
    // Zero, negative, empty and non-numeric quantities all end at the same message, before any
    // question or call.
    for (const char *qty : {"0", "-1", "", "abc"}) {
        SCOPED_TRACE(qty);
        box(&dialog, "txtQty")->setText(QString::fromLatin1(qty));
        dialog.cmdProcess_Click();
        EXPECT_EQ(messages.lastBox().text, "Quantity not specified / Invalid");
    }
    EXPECT_TRUE(db.callsTo("setcode_requirement_process").isEmpty());

    box(&dialog, "txtQty")->setText("3");
    messages.answer(Msg::Yes);
    db.answerStatus("setcode_requirement_process", -1, "Error! Lines of this set code have been processed.");
    // Shown first, because a dialog that was never opened would report itself invisible and the
    // last check could not tell whether it had stayed open.
    dialog.show();
    dialog.cmdProcess_Click();
    EXPECT_EQ(callArgs(db.callsTo("setcode_requirement_process").value(0)),
              (QStringList{"ACME", "SO1", "BREAKFAST-SET", "3", "CLERK1"}));
    EXPECT_EQ(messages.lastBox().text.left(6), "Error!") << "the refusal is shown";
    EXPECT_TRUE(dialog.isVisible()) << "and the dialog stays for another choice";
}

TEST_F(OrderToolsTest, CartonScansListTheAnsweredCartonOnce)
{
    answerGridLayout(db, 1);
    // The registry returns the same dialog on each request while it exists, so this test holds a
    // plain pointer and deletes it itself at the end.
    auto *dialog = qobject_cast<frmSOCarton *>(ScreenRegistry::instance().create("frmSOCarton"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ScreenRegistry::instance().create("frmSOCarton"), dialog) << "one shared instance";
    dialog->Load();
    box(dialog, "txtClient")->setText("ACME");
    box(dialog, "txtOrderNo")->setText("SO1");
    auto *grid = child<FlexGrid>(dialog, "Grid");
    // Replaces the answers each time, so the next scan meets exactly this reply. The carton number
    // in the reply may differ from the one scanned.
    auto answerCarton = [this](int status, const char *carton) {
        db.clearAnswers();
        db.answer("sales_carton_update", QStringList(kStatus) << "carton_no", {{status, status ? "refused" : "", "", carton}});
    };
    auto listed = [grid] {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 0);
        return out;
    };
    answerCarton(0, "CTN-1");
    // Scanned in lower case but answered as CTN-1, and the answered form is listed. That is how
    // the second scan is recognised as the same carton.
    dialog->Update_Order_Carton("ctn-1", "+");
    answerCarton(0, "CTN-1");
    dialog->Update_Order_Carton("CTN-1", "+");
    EXPECT_EQ(listed(), QStringList{"CTN-1"}) << "the answered carton, listed once";
    answerCarton(0, "CTN-9");
    // Taking off a carton that is not listed succeeds on the server and leaves the list as it was.
    dialog->Update_Order_Carton("CTN-9", "-");
    EXPECT_EQ(listed(), QStringList{"CTN-1"});
    answerCarton(-1, "CTN-2");
    dialog->Update_Order_Carton("CTN-2", "+");
    EXPECT_EQ(listed(), QStringList{"CTN-1"});
    db.clearCalls();
    // A blank scan is dropped before it reaches the database.
    dialog->Update_Order_Carton("  ", "+");
    EXPECT_TRUE(db.callsTo("sales_carton_update").isEmpty());

    // A double click takes the carton off whatever the action button shows.
    answerCarton(0, "CTN-1");
    // The double click acts on the current row, so the row is set first.
    grid->setRow(1);
    dialog->Grid_DblClick();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(Tag(child<QPushButton>(dialog, "cmdAction")), "+");
    // The list is empty by now, so processing must stop at the message without creating any carton
    // details.
    dialog->cmdProcess_Click();
    EXPECT_EQ(messages.lastBox().text, "No Carton is selected.");
    EXPECT_TRUE(db.callsTo("sales_carton_detail_create").isEmpty());
    // Ends the shared instance, so its list and boxes do not carry over to a later test.
    delete dialog;
}

} // namespace
