// The order tools end to end on the real database through the screens' own
// routines: two shipment plans merged into one order, released and picked,
// and the merge then refused to be reversed; an order duplicated to the
// customers of a group with the multipliers 1, 2 and 0, released with picks;
// a set code written on an order twice (its earlier lines replaced) and
// refused on a released order; the plan colours as the database answers them;
// the order screen's own tool launcher opening the set code and duplication
// dialogs on the order it shows.
#include "outbound/frmSODuplicate.h"
#include "outbound/frmSOEntry.h"
#include "outbound/frmSOMerge.h"
#include "outbound/frmSOSetcode.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "OutputTestSupport.h"
#include "pickers/PickerSession.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class OrderToolsEndToEndDbTest : public SignedOnDbTest
{
protected:
    // Calls DatabaseTest::SetUp directly and then signs on itself as CLERK1. A skip or fatal
    // failure in a called function ends only that function, so the state is checked after each
    // step; without the checks the set-up would go on without a database or a session.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("CLERK1"), reportsFolder());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
    }

    // Returns the first column of every row in query order. A failed query gives the same empty
    // list as a query without rows, so compare with a non-empty list when a failure must show. The
    // query needs an order by wherever the expected values differ from each other.
    QStringList column(const QString &sql)
    {
        QStringList out;
        if (const auto rows = testDb->adminQuery(sql))
            for (int r = 0; r < rows->rowCount(); ++r)
                out << rows->text(r, 0);
        return out;
    }

    // The duplication dialog on HOMEPLUS's PLAN-0002, the customers of the
    // group RETAIL listed.
    static void openDuplication(frmSODuplicate &dialog)
    {
        child<QLineEdit>(&dialog, "txtClient")->setText(QStringLiteral("ACME"));
        child<QLineEdit>(&dialog, "txtCustomer")->setText(QStringLiteral("HOMEPLUS"));
        child<QLineEdit>(&dialog, "txtOrderNo")->setText(QStringLiteral("PLAN-0002"));
        dialog.Load();
        dialog.Load_Group_Customers(QStringLiteral("ACME"), QStringLiteral("HOMEPLUS"), QStringLiteral("RETAIL"));
    }

    // No mouse event is sent, so nothing moves the grid's current row by itself. It is set first,
    // so that a handler reading either the current row or the signal's argument sees the same row.
    static void doubleClick(FlexGrid *grid, int row)
    {
        grid->setRow(row);
        emit grid->cellDoubleClicked(row, 0);
    }
};

// Works on PLAN-0001 of FAIRMART (24 cereal) and PLAN-0002 of HOMEPLUS (12 cereal and 6 juice),
// following one merged order from the plan grid to its picks.
TEST_F(OrderToolsEndToEndDbTest, TwoPlansMergedReleasedAndPicked)
{
    frmSOMerge form;
    form.Load();
    child<LookupCombo>(&form, "cboClient")->setEditText(QStringLiteral("ACME"));
    form.tabPage_Click();
    auto *plans = child<FlexGrid>(&form, "grdPlan");
    // Column 2 holds the plan number. Row 0 is the heading, hence the checks for a row above 0
    // before either row is used.
    const int first = findGridRow(plans, 2, QStringLiteral("PLAN-0001"));
    const int second = findGridRow(plans, 2, QStringLiteral("PLAN-0002"));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);

    // The plan colours: every line in stock (green), the juice on hold (yellow).
    plans->setCol(2);
    // CellBackColor answers for the current cell, so the row is moved before each reading while
    // the column stays at 2.
    plans->setRow(first);
    EXPECT_EQ(plans->CellBackColor(), QColor(0, 255, 0));
    plans->setRow(second);
    EXPECT_EQ(plans->CellBackColor(), QColor(255, 255, 0));

    // One Yes is queued for two double-clicks: the merged order is started once, and the second
    // plan joins it.
    messages.answer(Msg::Yes); // a new merged order
    doubleClick(plans, first);
    doubleClick(plans, second);
    const QString merged = child<LookupCombo>(&form, "cboMergeOrder")->currentText();
    ASSERT_FALSE(merged.isEmpty()) << messages.lastBox().text.toStdString();
    // The two plans belong to different customers; the merged order takes the customer of the plan
    // chosen first.
    EXPECT_EQ(child<LookupCombo>(&form, "cboCustomer")->currentText(), "FAIRMART");

    // cmdSave runs through merge, release and picks in one call, so all five answers are queued
    // beforehand. Their order is the order of the boxes; adding or dropping a box in the routine
    // shifts every later answer.
    messages.answer(Msg::Yes); // merge
    messages.answer(Msg::Ok);  // merged
    messages.answer(Msg::Yes); // release
    messages.answer(Msg::Ok);  // released
    messages.answer(Msg::Yes); // picks
    form.cmdSave();
    // Lines of the same item are not added together: the 24 and the 12 cereal stay two lines, each
    // naming the plan it came from in merged_from_order.
    EXPECT_EQ(column(QStringLiteral("select item_no || ' ' || qty_ordered::int || ' ' || merged_from_order "
                                    "from sales_order_line where client = 'ACME' and order_no = '%1' order by line_no")
                         .arg(merged)),
              (QStringList{"CEREAL-500 24 PLAN-0001", "CEREAL-500 12 PLAN-0002", "JUICE-1L 6 PLAN-0002"}));
    // No order by is needed here, as both rows are expected to hold the same word.
    EXPECT_EQ(column(QStringLiteral("select status from sales_order_master where client = 'ACME' and order_no in "
                                    "('PLAN-0001', 'PLAN-0002')")),
              (QStringList{"MERGED", "MERGED"}));
    // 24 + 12 = 36 of the 42 ordered; the 6 juice add nothing to the sum.
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty_allocated)::int from sales_order_line where client = 'ACME' "
                                    "and order_no = '%1'").arg(merged)),
              "36")
        << "the cereal is allocated, the juice on hold is not";
    // One works order covers the whole merged order, although two of its lines are allocated.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from works_orders where wo_type = 'P' and client = 'ACME' "
                                    "and doc_no = '%1'").arg(merged)),
              "1")
        << "the picks are generated";
    // Compared with the stored status and not with a fixed word, so the check is that the form
    // shows the state the release left behind.
    EXPECT_EQ(child<QLineEdit>(&form, "txtStatus")->text(),
              scalar(QStringLiteral("select status from sales_order_master where client = 'ACME' and order_no = '%1'")
                         .arg(merged)));

    // Released, the merge is no longer reversed: the lines stay.
    messages.answer(Msg::Yes);
    form.cmdDelete();
    EXPECT_TRUE(messages.lastBox().text.startsWith("Error! Merged order has been released and cannot be reversed."))
        << messages.lastBox().text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sales_order_line where client = 'ACME' and order_no = '%1'")
                         .arg(merged)),
              "3");
}

// PLAN-0002 holds 12 cereal and 6 juice, and each copy's quantities are these times the customer's
// multiplier.
TEST_F(OrderToolsEndToEndDbTest, AnOrderDuplicatedWithMultipliersOneTwoAndZero)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into customer_master (client, customer, customer_name, customer_group) values "
        "('ACME', 'MARTX', 'Mart X', 'RETAIL'), ('ACME', 'SHOPZ', 'Shop Z', 'RETAIL')")));
    frmSODuplicate dialog;
    openDuplication(dialog);
    auto *grid = child<FlexGrid>(&dialog, "grdCustomer");
    const int fairmart = findGridRow(grid, 1, QStringLiteral("FAIRMART"));
    const int martx = findGridRow(grid, 1, QStringLiteral("MARTX"));
    const int shopz = findGridRow(grid, 1, QStringLiteral("SHOPZ"));
    // The heading and three customers. HOMEPLUS, whose order is being duplicated, has no row of
    // its own.
    ASSERT_EQ(grid->Rows(), 4);
    auto *multiplier = child<QLineEdit>(&dialog, "txtMultiplier");
    // The multiplier typed in the field goes to a row only when that row is clicked. MARTX gets 2
    // and SHOPZ 0, while FAIRMART is never clicked and keeps 1.
    multiplier->setText(QStringLiteral("2"));
    grid->setRow(martx);
    dialog.grdCustomer_Click();
    multiplier->setText(QStringLiteral("0"));
    grid->setRow(shopz);
    dialog.grdCustomer_Click();

    messages.answer(Msg::Yes);
    dialog.cmdCreateDupOrder_Click();
    ASSERT_EQ(grid->Rows(), 3) << "the customer left out goes";
    // The row of SHOPZ has gone, so row numbers found before the creation may no longer fit; each
    // customer is looked up again. Column 2 now holds the number of the new order.
    const QString one = grid->TextMatrix(findGridRow(grid, 1, QStringLiteral("FAIRMART")), 2);
    const QString two = grid->TextMatrix(findGridRow(grid, 1, QStringLiteral("MARTX")), 2);
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    Q_UNUSED(fairmart);
    auto lines = [this](const QString &order) {
        return column(QStringLiteral("select item_no || ' ' || qty_ordered::int from sales_order_line "
                                     "where client = 'ACME' and order_no = '%1' order by line_no").arg(order));
    };
    EXPECT_EQ(lines(one), (QStringList{"CEREAL-500 12", "JUICE-1L 6"}));
    // Twice the source lines: 12 x 2 = 24 and 6 x 2 = 12.
    EXPECT_EQ(lines(two), (QStringList{"CEREAL-500 24", "JUICE-1L 12"}));
    // A multiplier of 0 creates no order header at all, rather than an order with zero quantities.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sales_order_master where client = 'ACME' and customer = 'SHOPZ'")),
              "0");

    messages.answer(Msg::Yes); // picks with the release
    dialog.cmdReleaseDupOrder_Click();
    // Column 4 shows the outcome of the release; the rows are found by order number this time.
    EXPECT_EQ(grid->TextMatrix(findGridRow(grid, 2, one), 4), "Released/Pick Generated");
    EXPECT_EQ(grid->TextMatrix(findGridRow(grid, 2, two), 4), "Released/Pick Generated");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from works_orders where wo_type = 'P' and client = 'ACME' "
                                    "and doc_no in ('%1', '%2')").arg(one, two)),
              "2");
}

// A line of 3 CTN and 4 EA (40 EA) is duplicated with both quantities; the
// dialog shows both and the 40 EA they make, and a change of both is stored
// as the line's new quantity.
TEST_F(OrderToolsEndToEndDbTest, AWholeAndLooseLineIsDuplicatedShownAndChangedWithBothQuantities)
{
    // The line is replaced by a single one, so row 0 of the detail grid is known to be it. A CTN
    // of this item is 12 EA: 3 x 12 + 4 = 40.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into customer_master (client, customer, customer_name, customer_group) values "
        "('ACME', 'MARTX', 'Mart X', 'RETAIL');"
        "delete from sales_order_line where client = 'ACME' and order_no = 'PLAN-0002';"
        "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, whole_uom, whole_qty, "
        "input_uom, input_qty, status) values ('ACME', 'PLAN-0002', 1, 'CEREAL-500', 'EA', 40, 'CTN', 3, 'EA', 4, "
        "'WAITING')")));
    frmSODuplicate dialog;
    openDuplication(dialog);
    auto *grid = child<FlexGrid>(&dialog, "grdCustomer");
    messages.answer(Msg::Yes);
    dialog.cmdCreateDupOrder_Click();
    const int row = findGridRow(grid, 1, QStringLiteral("MARTX"));
    ASSERT_GT(row, 0);
    const QString copy = grid->TextMatrix(row, 2);
    ASSERT_FALSE(copy.isEmpty()) << messages.lastBox().text.toStdString();
    // trim_scale drops the trailing zeros of a numeric, so the text compares the same whatever
    // scale the columns are stored with. The query is kept as a string because it is run both
    // before and after the change.
    const QString stored = QStringLiteral("select whole_uom || ' ' || trim_scale(whole_qty) || ' + ' || input_uom || ' ' "
                                          "|| trim_scale(input_qty) || ' = ' || trim_scale(qty_ordered) || ' ' || uom "
                                          "from sales_order_line where client = 'ACME' and order_no = '%1'")
                               .arg(copy);
    EXPECT_EQ(scalar(stored), "CTN 3 + EA 4 = 40 EA");

    // Clicking the customer's row brings the lines of its new order into the detail grid.
    grid->setRow(row);
    dialog.grdCustomer_Click();
    auto *model = child<QTableView>(&dialog, "dgSODetail")->model();
    QStringList cells;
    // Relies on the five columns from WHOLE_QTY to LINE_QTY standing next to each other in this
    // order: whole quantity and unit, loose quantity and unit, line total.
    for (int c = dgSODetailClass::WHOLE_QTY; c <= dgSODetailClass::LINE_QTY; ++c)
        cells << model->data(model->index(0, c)).toString();
    EXPECT_EQ(cells.join(u'|'), "3|CTN|4|EA|40 EA");
    auto *whole = child<QLineEdit>(&dialog, "txtWholeQty");
    auto *loose = child<QLineEdit>(&dialog, "txtLooseQty");
    auto *shown = child<QLineEdit>(&dialog, "txtLineQty");
    EXPECT_EQ(shown->text(), "40 EA");
    whole->setText(QStringLiteral("2"));
    loose->setText(QStringLiteral("5"));
    // 2 x 12 + 5 = 29, worked out from the two fields as they change, before the update button is
    // clicked.
    EXPECT_EQ(shown->text(), "29 EA") << "shown before the update";
    child<QPushButton>(&dialog, "cmdUpdateQty")->click();
    EXPECT_EQ(scalar(stored), "CTN 2 + EA 5 = 29 EA") << messages.lastBox().text.toStdString();
    // Read through the model pointer taken before the update, so the dialog has to refill that
    // model and not put a new one in its place.
    EXPECT_EQ(model->data(model->index(0, dgSODetailClass::LINE_QTY)).toString(), "29 EA");
}

TEST_F(OrderToolsEndToEndDbTest, ASetCodeExplodedIntoItsComponents)
{
    // A plain widget takes the place of the order screen: the dialog finds client and order
    // through child combos named cboClient and cboOrder, so these object names must match the
    // screen's.
    QWidget caller;
    auto *client = new QComboBox(&caller);
    client->setObjectName(QStringLiteral("cboClient"));
    client->addItem(QStringLiteral("ACME"));
    auto *order = new QComboBox(&caller);
    order->setObjectName(QStringLiteral("cboOrder"));
    order->addItem(QStringLiteral("PLAN-0001"));
    // Each call builds a new dialog, so nothing typed in one run carries over into the next. The
    // caller is handed over as a QObject pointer before Load.
    auto process = [&](const QString &sets) {
        frmSOSetcode dialog;
        dialog.setProperty("frmCaller", QVariant::fromValue(static_cast<QObject *>(&caller)));
        dialog.Load();
        EXPECT_EQ(child<QComboBox>(&dialog, "cboSetCode")->currentText(), "BREAKFAST-SET");
        child<QLineEdit>(&dialog, "txtQty")->setText(sets);
        messages.answer(Msg::Yes);
        dialog.cmdProcess_Click();
    };
    auto setLines = [this] {
        return column(QStringLiteral("select item_no || ' ' || qty_ordered::int from sales_order_line where client = "
                                     "'ACME' and order_no = 'PLAN-0001' and setcode = 'BREAKFAST-SET' order by line_no"));
    };
    process(QStringLiteral("3"));
    // One set is 2 cereal and 1 juice, so 3 sets give 6 and 3, and the 2 sets of the next run give
    // 4 and 2.
    EXPECT_EQ(setLines(), (QStringList{"CEREAL-500 6", "JUICE-1L 3"}));
    process(QStringLiteral("2"));
    EXPECT_EQ(setLines(), (QStringList{"CEREAL-500 4", "JUICE-1L 2"})) << "the earlier set lines are replaced";
    // The order's own line and two set lines. Had the second run added to the first, there would
    // be 5.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sales_order_line where client = 'ACME' and order_no = 'PLAN-0001'")),
              "3")
        << "the order's own line stays";

    // On a picked order the process is refused, and the refusal is shown.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update sales_order_master set status = 'PICKING' where client = 'ACME' and order_no = 'PLAN-0001'")));
    // Emptied so that the last box read below can only come from this run.
    messages.clear();
    process(QStringLiteral("1"));
    EXPECT_EQ(messages.lastBox().text.left(6), "Error!");
    // One set would have made 2 and 1; the quantities of the run before show that nothing was
    // written.
    EXPECT_EQ(setLines(), (QStringList{"CEREAL-500 4", "JUICE-1L 2"}));
}

// The two halves build on each other: the set code lines written first are part of the order that
// is duplicated afterwards.
TEST_F(OrderToolsEndToEndDbTest, TheOrderScreenOpensSetCodeAndDuplicationOnItsOrder)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into customer_master (client, customer, customer_name, customer_group) values "
        "('ACME', 'MARTX', 'Mart X', 'RETAIL')")));
    frmSOEntry form;
    form.Load();
    child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    // Setting the text from code moves no focus, so the routines that normally follow leaving the
    // field are called by hand, client before order.
    form.cboClient_LostFocus();
    child<LookupCombo>(&form, "cboOrder")->setCurrentText(QStringLiteral("PLAN-0001"));
    form.cboOrder_Validate();
    ASSERT_EQ(form.entryMode(), QStringLiteral("EXISTING")) << messages.texts().join(u'|').toStdString();
    auto *lines = child<FlexGrid>(&form, "grdSales");
    // Looks through every cell below the heading, so the check does not depend on which column
    // shows the item.
    auto shows = [lines](const QString &item) {
        for (int r = 1; r < lines->Rows(); ++r)
            for (int c = 0; c < lines->Cols(); ++c)
                if (lines->TextMatrix(r, c).trimmed() == item)
                    return true;
        return false;
    };
    EXPECT_FALSE(shows(QStringLiteral("JUICE-1L")));

    // Set code: the dialog reads the screen's client and order; three sets.
    QStringList presets;
    // The handler is set before the launcher is called, because a modal dialog holds up
    // cmdTool_Click until it closes. What it reads is collected in presets and compared after the
    // call returns.
    handleNextModal([&presets](QWidget *modal) {
        presets << modal->objectName() << child<QLineEdit>(modal, "txtClient")->text()
                << child<QLineEdit>(modal, "txtSalesOrder")->text();
        child<QLineEdit>(modal, "txtQty")->setText(QStringLiteral("3"));
        child<QPushButton>(modal, "cmdProcess")->click();
        if (modal->isVisible()) // never left waiting
            qobject_cast<QDialog *>(modal)->reject();
    });
    messages.answer(Msg::Yes); // existing records over-written
    form.cmdTool_Click(QStringLiteral("frmSOSetcode"));
    EXPECT_EQ(presets, (QStringList{"frmSOSetcode", "ACME", "PLAN-0001"}));
    EXPECT_FALSE(QApplication::activeModalWidget()) << "the dialog closed";
    // The order's own 24 cereal, then three sets of 2 cereal and 1 juice.
    EXPECT_EQ(column(QStringLiteral("select item_no || ' ' || qty_ordered::int from sales_order_line where client = "
                                    "'ACME' and order_no = 'PLAN-0001' order by line_no")),
              (QStringList{"CEREAL-500 24", "CEREAL-500 6", "JUICE-1L 3"}));
    EXPECT_TRUE(shows(QStringLiteral("JUICE-1L"))) << "the screen shows the order's lines again after the dialog";

    // Duplication: the screen presets client, order and customer; the order
    // goes twice to a customer of the group.
    presets.clear();
    QString copy;
    handleNextModal([&presets, &copy, this](QWidget *modal) {
        // If some other dialog opens it is closed at once, so the test does not hang; presets then
        // stays empty and the comparison after the call fails.
        auto *dialog = qobject_cast<frmSODuplicate *>(modal);
        if (!dialog) {
            qobject_cast<QDialog *>(modal)->reject();
            return;
        }
        presets << modal->objectName() << child<QLineEdit>(modal, "txtClient")->text()
                << child<QLineEdit>(modal, "txtOrderNo")->text() << child<QLineEdit>(modal, "txtCustomer")->text();
        auto *group = child<QComboBox>(modal, "cboCustomerGroup");
        group->setCurrentIndex(group->findText(QStringLiteral("RETAIL")));
        // Qt sends activated only when a user picks an entry, not when the index is set from code,
        // so it is emitted here to have the customers listed.
        emit group->activated(group->currentIndex());
        auto *grid = child<FlexGrid>(modal, "grdCustomer");
        // Customers start at 1 and would each get an order, so every row is first set to 0 and
        // then MARTX alone to 2.
        child<QLineEdit>(modal, "txtMultiplier")->setText(QStringLiteral("0"));
        for (int r = 1; r < grid->Rows(); ++r) {
            grid->setRow(r);
            dialog->grdCustomer_Click();
        }
        child<QLineEdit>(modal, "txtMultiplier")->setText(QStringLiteral("2"));
        grid->setRow(findGridRow(grid, 1, QStringLiteral("MARTX")));
        dialog->grdCustomer_Click();
        messages.answer(Msg::Yes);
        dialog->cmdCreateDupOrder_Click();
        const int row = findGridRow(grid, 1, QStringLiteral("MARTX"));
        // Without a row for MARTX the copy stays empty, which the assertion after the dialog
        // reports.
        if (row > 0)
            copy = grid->TextMatrix(row, 2);
        child<QPushButton>(modal, "cmdOK")->click();
        if (modal->isVisible())
            dialog->reject();
    });
    form.cmdTool_Click(QStringLiteral("frmSODuplicate"));
    EXPECT_EQ(presets, (QStringList{"frmSODuplicate", "ACME", "PLAN-0001", "FAIRMART"}));
    EXPECT_FALSE(QApplication::activeModalWidget()) << "the dialog closed";
    ASSERT_FALSE(copy.isEmpty()) << messages.texts().join(u'|').toStdString();
    // Twice the order as the set code left it: 24, 6 and 3 become 48, 12 and 6.
    EXPECT_EQ(column(QStringLiteral("select m.customer || ' ' || l.item_no || ' ' || l.qty_ordered::int "
                                    "from sales_order_line l join sales_order_master m using (client, order_no) "
                                    "where l.client = 'ACME' and l.order_no = '%1' order by l.line_no").arg(copy)),
              (QStringList{"MARTX CEREAL-500 48", "MARTX CEREAL-500 12", "MARTX JUICE-1L 6"}));
    // HOMEPLUS has a plan of its own, so numbers beginning with PLAN- are kept out of the count.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sales_order_master where client = 'ACME' and customer = "
                                    "'HOMEPLUS' and order_no not like 'PLAN-%'")),
              "0")
        << "a customer left at 0 gets no order";
    EXPECT_EQ(child<LookupCombo>(&form, "cboOrder")->currentText(), QStringLiteral("PLAN-0001")) << "the screen keeps its order";
}

} // namespace
