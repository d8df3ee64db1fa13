// Sales Orders met with a real mouse and keyboard (Xvfb, openbox, xdotool;
// the fixture is RealInput.h): a click right after a line save lands where
// the user clicked (the whole-quantity box takes the cartons typed, and no
// letter, a line of the grid loads), however the product box left checks its code; and an order
// number typed that finds no order is asked about before a new order is made
// under it.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputSalesOrderClicksDbTest : public RealInputDbTest
{
protected:
    QString orderCount(const QString &order)
    {
        return scalar(QStringLiteral("select count(*) from sales_order_master where order_no = '%1'").arg(order));
    }

    // Sales Orders under ACME: the order number and FAIRMART typed, each left
    // with Tab.
    void typeNewOrder(const QString &order)
    {
        typeOver(QStringLiteral("cboOrder"), order);
        typeOver(QStringLiteral("cboCustomer"), QStringLiteral("FAIRMART"), QStringLiteral("Tab"),
                 [](const Probe &p) { return !p.text(QStringLiteral("cboCustomerName")).isEmpty(); });
    }
};

// A number typed for a new order (one that finds no order) is a new order as
// a blank one is: the save asks first; No stores nothing, Yes stores it under
// the number typed.
TEST_F(RealInputSalesOrderClicksDbTest, ANewOrderNumberTypedIsAskedAboutBeforeTheOrderIsMade)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuEditSO"),
                                          QStringLiteral("frmSOEntry"), QStringLiteral("cboOrder"),
                                          QStringLiteral("cboClient=ACME")));
    const QString order = QStringLiteral("ZZSO99");
    ASSERT_EQ(orderCount(order), "0");
    typeNewOrder(order);
    key(QStringLiteral("F8"));
    Probe p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "the save asks first" << seen(p);
    EXPECT_TRUE(p.frontMessage().startsWith(QLatin1String("Create new Sales Order ?"))) << p.frontMessage().toStdString();
    key(QStringLiteral("n"));
    answerBoxes([](const Probe &p) { return p.settled(); });
    EXPECT_EQ(orderCount(order), "0") << "No stores nothing";
    p = probe();
    EXPECT_EQ(p.text(QStringLiteral("cboOrder")), order) << "the number typed stays" << seen(p);

    key(QStringLiteral("F8"));
    const QStringList said = answerBoxes([&](const Probe &) { return orderCount(order) == u"1"; }, 10000);
    EXPECT_EQ(orderCount(order), "1") << "Yes stores the order; said: " << said.join(u'|').toStdString();
    EXPECT_TRUE(said.join(u'|').startsWith(QLatin1String("Create new Sales Order ?"))) << said.join(u'|').toStdString();
}

// Right after a line save the cursor waits in the product box with the
// product kept: a click into "Quantity (Whole)" puts the cursor there, so
// cartons typed are cartons; after the next save a click on line 1 of the
// grid loads line 1 (no new line is made over the product kept).
TEST_F(RealInputSalesOrderClicksDbTest, AClickRightAfterALineSaveLandsWhereClicked)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuEditSO"),
                                          QStringLiteral("frmSOEntry"), QStringLiteral("cboOrder"),
                                          QStringLiteral("cboClient=ACME")));
    const QString order = QStringLiteral("ZZSO98");
    typeNewOrder(order);
    key(QStringLiteral("F8"));
    QStringList said = answerBoxes([&](const Probe &) { return orderCount(order) == u"1"; }, 10000);
    ASSERT_EQ(orderCount(order), "1") << said.join(u'|').toStdString();

    const auto lines = [&] {
        return scalar(QStringLiteral("select count(*) from sales_order_line where order_no = '%1'").arg(order));
    };
    click(waitFor([](const Probe &p) { return p.settled(); }).tab(QStringLiteral("tabPage"), 1));
    typeOver(QStringLiteral("cboItem"), QStringLiteral("CEREAL-500"), QStringLiteral("Tab"),
             [](const Probe &p) { return !p.text(QStringLiteral("cboItemName")).isEmpty(); });
    typeOver(QStringLiteral("txtQty2"), QStringLiteral("12"), QStringLiteral("F8"), [&](const Probe &) { return lines() == u"1"; });
    ASSERT_EQ(lines(), "1");
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboItem"; }, 5000);
    ASSERT_EQ(p.focus(), "cboItem") << "the cursor waits in the product box" << seen(p);
    ASSERT_EQ(p.text(QStringLiteral("cboItem")), "CEREAL-500") << "the product kept" << seen(p);
    const QString looseBefore = p.text(QStringLiteral("txtQty2"));

    // One click into the whole box, 3 typed.
    click(p.control(QStringLiteral("txtQty")));
    p = waitFor([](const Probe &p) { return p.settled() && p.focus() != u"cboItem"; }, 5000);
    type(QStringLiteral("3"));
    p = waitFor([](const Probe &p) { return p.settled() && (p.text(QStringLiteral("txtQty")) == u"3" || p.text(QStringLiteral("txtQty2")).contains(u'3')); }, 5000);
    EXPECT_EQ(p.focus(), "txtQty") << "the box clicked has the cursor" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtQty")), "3") << "cartons typed are cartons" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtQty2")), looseBefore) << "the loose box took nothing" << seen(p);

    // A letter typed into the quantity is refused where it is typed: the
    // 0 typed after it lands after the 3 (never "3Z0", saved as no quantity).
    type(QStringLiteral("Z0"));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtQty")).endsWith(u'0'); }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtQty")), "30") << "a quantity box took a letter" << seen(p);
    key(QStringLiteral("BackSpace"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.text(QStringLiteral("txtQty")).endsWith(u'0'); }, 5000);
    ASSERT_EQ(p.text(QStringLiteral("txtQty")), "3") << seen(p);

    // The line saved: 3 cartons of 12.
    key(QStringLiteral("F8"));
    said = answerBoxes([&](const Probe &) { return lines() == u"2"; }, 10000);
    ASSERT_EQ(lines(), "2") << said.join(u'|').toStdString();
    p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboItem"; }, 5000);

    // One click on line 1 of the grid: line 1 loads.
    click(p.gridRow(QStringLiteral("grdSales"), 1));
    said = answerBoxes([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtLineNo")) == u"1"; }, 5000);
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtLineNo")) == u"1"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtLineNo")), "1") << "the line clicked loads; said: " << said.join(u'|').toStdString() << seen(p);
}

// Release To Whse, its questions answered with Return ("Generate Pick Tasks
// Now?" Yes, the pick tasks said) from the lines page: the cursor is back in
// its product box, never on a button a further Return would press (Despatch
// Label prints).
TEST_F(RealInputSalesOrderClicksDbTest, AfterTheReleaseAndItsPickTasksTheCursorIsInABoxNotOnAButton)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    QString order;
    ASSERT_NO_FATAL_FAILURE(enterSalesOrderWithLine(order));
    ASSERT_NO_FATAL_FAILURE(releaseByOneClick(order));
    const Probe p = waitFor([](const Probe &p) { return p.settled() && !p.focus().isEmpty(); }, 10000);
    EXPECT_NE(p.focus().toStdString(), "cmdDespatchLabel") << seen(p);
    EXPECT_FALSE(p.focus().startsWith(u"cmd")) << "a button has the cursor" << seen(p);
    EXPECT_EQ(p.focus().toStdString(), "cboItem") << "the lines page's working box: the product" << seen(p);
}

} // namespace
