// The despatch screen on the real database for a clerk working in DC01: the
// clerk's own warehouse (DC01) to start with, the client's (WH01) once a
// client it does not serve is chosen; and the delivery address page, which
// never shows or saves one order's phone, contact or remarks for another.
#include "outbound/frmDeliveryOrder.h"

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

class frmDeliveryOrderDbTest : public PackingDbTest
{
protected:
    void SetUp() override
    {
        if (!signOnClerk())
            return;
        // The clerk's group works in DC01, which serves none of the clients.
        workIn(QStringLiteral("DC01"));
        form = std::make_unique<frmDeliveryOrder>();
        form->Load();
    }

    void TearDown() override
    {
        form.reset();
        PackingDbTest::TearDown();
    }

    void chooseClient(const QString &client)
    {
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(client);
        form->cboClient_LostFocus();
    }

    void clickOrder(const QString &order)
    {
        const int row = findGridRow(ctl<FlexGrid>(form, "grdSO"), 2, order);
        ASSERT_GT(row, 0) << order.toStdString();
        ctl<FlexGrid>(form, "grdSO")->setRow(row);
        form->grdSO_Click();
    }

    std::unique_ptr<frmDeliveryOrder> form;
};

TEST_F(frmDeliveryOrderDbTest, StartsInTheClerksWarehouseAndListsWhereTheClientsGoodsAre)
{
    EXPECT_EQ(ctl<LookupCombo>(form, "cboWarehouse")->currentText(), "DC01");
    chooseClient(QStringLiteral("CORAL"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboWarehouse")->currentText(), "WH01");
    EXPECT_GT(findGridRow(ctl<FlexGrid>(form, "grdSO"), 2, QStringLiteral("DEMO-DSP1")), 0) << messages.texts().join(u'|').toStdString();
}

TEST_F(frmDeliveryOrderDbTest, AnOrderWithABlankPhoneContactAndRemarksNeverTakesThePreviousOrders)
{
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

    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(list);
    clickOrder(QStringLiteral("DEMO-DSP2"));
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(address);
    for (QLineEdit *box : {ctl<QLineEdit>(form, "txtPhone"), ctl<QLineEdit>(form, "txtContact"), ctl<QLineEdit>(form, "txtRemarks")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString() << ": " << box->text().toStdString();
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('/', telephone, contact, remarks) from sales_order_master "
                                    "where client = 'CORAL' and order_no = 'DEMO-DSP2'")),
              "")
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('/', telephone, contact, remarks) from sales_order_master "
                                    "where client = 'CORAL' and order_no = 'DEMO-DSP1'")),
              "+65 6111 0001/Mei Ling/Ring twice");

    // Find without a chosen order empties every address field.
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(list);
    clickOrder(QStringLiteral("DEMO-DSP1"));
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(address);
    ASSERT_EQ(ctl<QLineEdit>(form, "txtDlvr_Street3")->text(), "Level 3");
    ctl<QLineEdit>(form, "txtSalesOrder")->clear();
    form->cmdGet();
    for (QLineEdit *box : {ctl<QLineEdit>(form, "txtDlvr_Street"), ctl<QLineEdit>(form, "txtDlvr_Street3"), ctl<QLineEdit>(form, "txtDlvr_State"), ctl<QLineEdit>(form, "txtRemarks"),
                           ctl<QLineEdit>(form, "txtPhone")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(form->currentPage(), "SOLIST");
}

} // namespace
