// The despatch screen on the real database for a clerk working in DC01: the
// clerk's own warehouse (DC01) to start with, the client's (WH01) once a
// client it does not serve is chosen; and the delivery address page, which
// never shows or saves one order's phone, contact or remarks for another.
#include "outbound/frmDeliveryOrder.h"

#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "PackingDbFixture.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/UiDriver.h"

#include <QLineEdit>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Signs a clerk on, loads a real form against the test database and drives it by setting named
// controls and then calling the form's own handlers. The helpers choose a client, pick an order
// row or put DEMO-DSP1 into the load, so that a test body can start from that state.
class frmDeliveryOrderDbTest : public PackingDbTest
{
protected:
    void SetUp() override
    {
        // On this path form stays null. TearDown still works then, because resetting an empty
        // unique_ptr does nothing.
        if (!signOnClerk())
            return;
        // The clerk's group works in DC01, which serves none of the clients.
        workIn(QStringLiteral("DC01"));
        // The form is built and loaded after the clerk's warehouse is set, since the starting
        // warehouse is expected to be DC01 as soon as Load has run.
        form = std::make_unique<frmDeliveryOrder>();
        form->Load();
    }

    void TearDown() override
    {
        // The form goes before the base fixture is torn down, so it never outlives what that
        // fixture set up.
        form.reset();
        PackingDbTest::TearDown();
    }

    // Setting the text from code moves no focus, so the lost-focus handler is called by hand. The
    // tests rely on the warehouse and the order list having followed the client once this returns.
    void chooseClient(const QString &client)
    {
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(client);
        form->cboClient_LostFocus();
    }

    void clickOrder(const QString &order)
    {
        // Column 2 holds the order number. Row 0 is the heading, so only a row above 0 counts as
        // found.
        const int row = findGridRow(ctl<FlexGrid>(form, "grdSO"), 2, order);
        ASSERT_GT(row, 0) << order.toStdString();
        // The handler takes no row argument, so the grid's current row has to be set before the
        // click.
        ctl<FlexGrid>(form, "grdSO")->setRow(row);
        form->grdSO_Click();
    }

    // The orders the list shows, top to bottom.
    QStringList listedOrders()
    {
        auto *list = ctl<FlexGrid>(form, "grdSO");
        QStringList orders;
        // Rows() includes the heading: a grid of 3 rows gives the orders of rows 1 and 2.
        for (int r = 1; r < list->Rows(); ++r)
            orders << list->TextMatrix(r, 2);
        return orders;
    }

    // CORAL's DEMO-DSP1 joins the load, one delivery order to make and preview.
    void loadDemoOrder()
    {
        // Granted here and not in SetUp, so the tests that only list orders or edit addresses run
        // without this grant.
        ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuOutgoing")));
        chooseClient(QStringLiteral("CORAL"));
        auto *list = ctl<FlexGrid>(form, "grdSO");
        const int row = findGridRow(list, 2, QStringLiteral("DEMO-DSP1"));
        ASSERT_GT(row, 0) << messages.texts().join(u'|').toStdString();
        list->setRow(row);
        form->grdSO_DblClick();
        // A "Y" in column 0 marks the order as part of the load. Without it the preview would have
        // nothing of this order to make, so the helper stops here.
        ASSERT_EQ(list->TextMatrix(row, 0), QStringLiteral("Y")) << messages.texts().join(u'|').toStdString();
        ctl<QLineEdit>(form, "txtCopy(0)")->setText(QStringLiteral("0"));
        ctl<QLineEdit>(form, "txtCopy(1)")->setText(QStringLiteral("0"));
        ctl<QLineEdit>(form, "txtCopy(2)")->setText(QStringLiteral("1"));
    }

    // The count comes back as text, which is why callers compare it with "0" and "1".
    QString deliveryOrdersOfDemoOrder()
    {
        return scalar(QStringLiteral("select count(*) from delivery_order where client = 'CORAL' and order_no = 'DEMO-DSP1'"));
    }

    std::unique_ptr<frmDeliveryOrder> form;
};

// A make the database refuses (the order's stock frozen by an open stock
// count) says the refusal once, in its own words, and nothing after it; the
// list and the load stay as shown, and nothing is made or moved.
TEST_F(frmDeliveryOrderDbTest, AMakeRefusedByAnOpenStockCountSaysItOnceAndKeepsTheList)
{
    // A failed ASSERT inside a helper returns from the helper alone; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(loadDemoOrder());
    // The count is opened after the order has joined the load, so the refusal comes at the make
    // and not at the double click. One count line is written for each PICKED stock row of CORAL,
    // all under STZQ1.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into stocktake_master (stocktake_ref, client, warehouse, count_kind, count_type, created_by) "
        "values ('STZQ1', 'CORAL', 'WH01', 'STOCKTAKE', 'LOCATION', 'ADMIN'); "
        "insert into stock_count_line (stocktake_ref, stock_id, warehouse, location, pallet_no, client, item_no, system_qty) "
        "select 'STZQ1', stock_id, warehouse, location, pallet_no, client, item_no, qty from stock "
        "where client = 'CORAL' and stock_status = 'PICKED'")));
    // These values are taken after the stock count is inserted and just before the preview, so any
    // later difference comes from cmdPreview.
    const QStringList listed = listedOrders();
    const QString session = form->sessionNo();
    const QString picked = scalar(QStringLiteral("select count(*) from stock where client = 'CORAL' and stock_status = 'PICKED'"));
    ASSERT_EQ(deliveryOrdersOfDemoOrder(), "0");

    // Clearing drops the messages of the loading steps, so box 0 is the question and box 1 the
    // refusal.
    messages.clear();
    messages.answer(Msg::Yes); // Make and preview them now?
    form->cmdPreview();

    const QStringList said = messages.texts();
    // Fatal, because at(1) below needs a second box. Exactly two also proves that nothing follows
    // the refusal.
    ASSERT_EQ(messages.boxes().size(), 2) << said.join(u'|').toStdString();
    const auto refusal = messages.boxes().at(1);
    EXPECT_TRUE(refusal.text.startsWith(QStringLiteral("Error! Item "))) << refusal.text.toStdString();
    EXPECT_TRUE(refusal.text.contains(QStringLiteral("is frozen by the open stock count STZQ1"))) << refusal.text.toStdString();
    EXPECT_FALSE(refusal.text.contains(QStringLiteral("generate_do"))) << "no call text";
    EXPECT_FALSE(refusal.text.contains(QStringLiteral("CONTEXT"))) << "no statement text";
    EXPECT_NE(refusal.title, QStringLiteral("Runtime Error Encountered"));
    EXPECT_FALSE(said.join(u'|').contains(QStringLiteral("Load session"))) << said.join(u'|').toStdString();

    EXPECT_EQ(listedOrders(), listed) << "the list is kept";
    EXPECT_EQ(form->sessionNo(), session) << "the load is kept";
    // listedOrders reads column 2 only and would miss a lost "Y", so the mark is checked
    // separately.
    const int row = findGridRow(ctl<FlexGrid>(form, "grdSO"), 2, QStringLiteral("DEMO-DSP1"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(row, 0), QStringLiteral("Y")) << "the order stays in the load";
    EXPECT_EQ(deliveryOrdersOfDemoOrder(), "0") << "no delivery order is made";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from stock where client = 'CORAL' and stock_status = 'PICKED'")), picked)
        << "no stock is despatched";
}

// Once the load's delivery orders are made, the next load starts with the
// client's orders still waiting listed again (as Find would list them).
TEST_F(frmDeliveryOrderDbTest, AfterAMakeTheClientsWaitingOrdersAreListedAgain)
{
    ASSERT_NO_FATAL_FAILURE(loadDemoOrder());
    // The expected list is the one shown now without the loaded order. With DEMO-DSP1 and
    // DEMO-DSP2 listed, DEMO-DSP2 would remain. The later comparison covers the sequence too.
    QStringList waiting = listedOrders();
    waiting.removeAll(QStringLiteral("DEMO-DSP1"));
    // With no other order waiting, a list merely left empty would pass the comparison below.
    ASSERT_FALSE(waiting.isEmpty()) << "another order of the client waits";
    const QString session = form->sessionNo();

    messages.clear();
    messages.answer(Msg::Yes); // Make and preview them now?
    form->cmdPreview();
    Close_Report_Window();

    EXPECT_EQ(deliveryOrdersOfDemoOrder(), "1") << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(listedOrders(), waiting) << messages.texts().join(u'|').toStdString();
    EXPECT_NE(form->sessionNo(), session) << "a new load";
    EXPECT_EQ(ctl<LookupCombo>(form, "cboClient")->currentText(), QStringLiteral("CORAL"));
    // The new load keeps the client's warehouse and does not fall back to the clerk's DC01.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboWarehouse")->currentText(), QStringLiteral("WH01"));
}

TEST_F(frmDeliveryOrderDbTest, StartsInTheClerksWarehouseAndListsWhereTheClientsGoodsAre)
{
    // Read before a client is chosen, because that choice replaces the warehouse.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboWarehouse")->currentText(), "DC01");
    chooseClient(QStringLiteral("CORAL"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboWarehouse")->currentText(), "WH01");
    EXPECT_GT(findGridRow(ctl<FlexGrid>(form, "grdSO"), 2, QStringLiteral("DEMO-DSP1")), 0) << messages.texts().join(u'|').toStdString();
}

// The first order fills the boxes and the second has nulls in the same columns, so any text left
// over on the address page must come from the first.
TEST_F(frmDeliveryOrderDbTest, AnOrderWithABlankPhoneContactAndRemarksNeverTakesThePreviousOrders)
{
    // The street and state values serve the Find step at the end, which needs filled boxes to
    // empty.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update sales_order_master set telephone = '+65 6111 0001', contact = 'Mei Ling', remarks = 'Ring twice', "
        "dlvr_street3 = 'Level 3', dlvr_state = 'Central' where client = 'CORAL' and order_no = 'DEMO-DSP1'")));
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update sales_order_master set telephone = null, contact = null, remarks = null "
        "where client = 'CORAL' and order_no = 'DEMO-DSP2'")));
    chooseClient(QStringLiteral("CORAL"));
    const int address = tabIndexOfKey(ctl<QTabBar>(form, "tabPage"), QStringLiteral("ADDRESS"));
    const int list = tabIndexOfKey(ctl<QTabBar>(form, "tabPage"), QStringLiteral("SOLIST"));

    clickOrder(QStringLiteral("DEMO-DSP1"));
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(address);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPhone")->text(), "+65 6111 0001");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRemarks")->text(), "Ring twice");

    // QTabBar emits currentChanged only when the index changes, so going back to the list makes
    // the next switch to the address page a real one.
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(list);
    clickOrder(QStringLiteral("DEMO-DSP2"));
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(address);
    for (QLineEdit *box : {ctl<QLineEdit>(form, "txtPhone"), ctl<QLineEdit>(form, "txtContact"), ctl<QLineEdit>(form, "txtRemarks")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString() << ": " << box->text().toStdString();
    // Saving with the boxes empty shows whether the blanks, and not the first order's values,
    // reach the database.
    form->cmdSave();
    // concat_ws skips nulls but keeps empty strings: three nulls give "", while three empty
    // strings would give "//". The blanks must therefore be stored as nulls.
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('/', telephone, contact, remarks) from sales_order_master "
                                    "where client = 'CORAL' and order_no = 'DEMO-DSP2'")),
              "")
        << messages.texts().join(u'|').toStdString();
    // The first order's row must come through the second order's save unchanged.
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('/', telephone, contact, remarks) from sales_order_master "
                                    "where client = 'CORAL' and order_no = 'DEMO-DSP1'")),
              "+65 6111 0001/Mei Ling/Ring twice");

    // Find without a chosen order empties every address field.
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(list);
    clickOrder(QStringLiteral("DEMO-DSP1"));
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(address);
    // Proves the box is filled beforehand, so finding it empty later means that cmdGet cleared it.
    ASSERT_EQ(ctl<QLineEdit>(form, "txtDlvr_Street3")->text(), "Level 3");
    ctl<QLineEdit>(form, "txtSalesOrder")->clear();
    form->cmdGet();
    for (QLineEdit *box : {ctl<QLineEdit>(form, "txtDlvr_Street"), ctl<QLineEdit>(form, "txtDlvr_Street3"), ctl<QLineEdit>(form, "txtDlvr_State"), ctl<QLineEdit>(form, "txtRemarks"),
                           ctl<QLineEdit>(form, "txtPhone")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    // The address page was current before cmdGet, so the return to the list is its doing.
    EXPECT_EQ(form->currentPage(), "SOLIST");
}

} // namespace
