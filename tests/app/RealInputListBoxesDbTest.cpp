// List boxes and locked keys as a user meets them with a real mouse and
// keyboard (Xvfb, openbox, xdotool; the fixture is RealInput.h): a click into
// Warehouse Tasks' reason box opens its list, which takes typed text and Tab;
// a sales order's number typed over while its order is shown says to Clear
// first and keeps the order's number; Clear - F6 works on each of its tabs and
// neither F6 nor Return - F12 asks anything right after the order is loaded.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

using RealInputListBoxesDbTest = RealInputDbTest;

// The reason box clicked (its text, not its arrow) opens the reason list; the
// first letters of a reason typed there move to it, and Tab chooses it.
TEST_F(RealInputListBoxesDbTest, AClickOpensTheReasonListWhichTakesTypedTextAndTab)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOperations"), QStringLiteral("mnuJobs"),
                                       QStringLiteral("frmWhseTask"), QStringLiteral("cboWoNo")));
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.tab(QStringLiteral("tabAttribute"), 0).isValid(); });
    int reasonPage = -1;
    for (int i = 0; i < 6; ++i)
        if (p.find(QStringLiteral("tab"), QStringLiteral("tabAttribute"), QString::number(i)).value(4).startsWith(u"Reason"))
            reasonPage = i;
    ASSERT_GE(reasonPage, 0) << seen(p);
    click(p.tab(QStringLiteral("tabAttribute"), reasonPage));
    p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("cboReason")).isValid(); }, 5000);
    const QRect box = p.control(QStringLiteral("cboReason"));
    ASSERT_TRUE(box.isValid()) << "the reason page shows" << seen(p);

    click(QRect(box.left() + 4, box.top() + 2, 8, box.height() - 4));
    p = waitFor([](const Probe &p) { return p.modal() == u"frmPopupHelp" && p.active() == u"frmPopupHelp"; }, 10000);
    ASSERT_EQ(p.modal().toStdString(), "frmPopupHelp") << "a click opens the reason list" << seen(p);
    type(QStringLiteral("EX"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("lblSelected")) == u"EXPIRED"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("lblSelected")).toStdString(), "EXPIRED") << "the typed text moves to its reason" << seen(p);
    key(QStringLiteral("Tab"));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("cboReason")) == u"EXPIRED"; }, 10000);
    EXPECT_EQ(p.text(QStringLiteral("cboReason")).toStdString(), "EXPIRED") << "Tab chose the reason" << seen(p);
}

// A sales order shown: its number typed over says it stays and to Clear
// first, and the number shown is the order's.
TEST_F(RealInputListBoxesDbTest, ALoadedSalesOrdersNumberTypedOverSaysToClearFirst)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(loadSalesOrder(QStringLiteral("ACME"), QStringLiteral("DEMO-PACK1"),
                                           [](const Probe &p) { return !p.text(QStringLiteral("txtStatus")).isEmpty(); }));

    focusOn(QStringLiteral("cboOrder"));
    type(QStringLiteral("9"));
    const QStringList said = answerBoxes([](const Probe &p) { return p.focus() == u"cboOrder"; });
    EXPECT_TRUE(said.join(u'|').contains(QLatin1String("DEMO-PACK1 stays while its document is shown. Press Clear - F6 first")))
        << said.join(u'|').toStdString();
    key(QStringLiteral("Tab"));
    const Probe p = waitFor([](const Probe &p) { return p.settled() && p.focus() != u"cboOrder"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("cboOrder")).toStdString(), "DEMO-PACK1") << seen(p);
}

// A sales order in data entry just loaded: F6 on the Order Details tab clears
// the line in hand and keeps the order, and with no line in hand clears the
// order; F6 on the header's Delivery tab clears the order; F12 closes the
// screen. Nothing was edited, so nothing is asked. Once a header entry is
// typed, F12 asks first.
TEST_F(RealInputListBoxesDbTest, ALoadedSalesOrderClearsFromEachTabAndClosesAskingOnlyAfterAnEdit)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const auto loaded = [](const Probe &p) {
        return p.text(QStringLiteral("cboOrder")) == u"PLAN-0002" && p.text(QStringLiteral("txtStatus")) == u"DATA ENTRY";
    };
    ASSERT_NO_FATAL_FAILURE(loadSalesOrder(QStringLiteral("ACME"), QStringLiteral("PLAN-0002"), loaded));

    // Order Details: the line clicked in the grid, then F6.
    Probe p = probe();
    click(p.tab(QStringLiteral("tabPage"), 1));
    p = waitFor([](const Probe &p) { return p.settled() && p.gridRows(QStringLiteral("grdSales")) > 1; }, 5000);
    ASSERT_GT(p.gridRows(QStringLiteral("grdSales")), 1) << "the Order Details tab lists the lines" << seen(p);
    click(p.gridRow(QStringLiteral("grdSales"), 1));
    p = waitFor([](const Probe &p) { return p.settled() && !p.text(QStringLiteral("txtLineNo")).isEmpty(); }, 5000);
    ASSERT_FALSE(p.text(QStringLiteral("txtLineNo")).isEmpty()) << "the line is in hand" << seen(p);
    key(QStringLiteral("F6"));
    QStringList said = answerBoxes([](const Probe &p) { return p.text(QStringLiteral("txtLineNo")).isEmpty(); }, 10000);
    p = probe();
    EXPECT_TRUE(p.text(QStringLiteral("txtLineNo")).isEmpty()) << "F6 clears the line in hand" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboOrder")).toStdString(), "PLAN-0002") << "the order stays" << seen(p);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();

    // No line in hand: F6 clears the order and shows the header.
    key(QStringLiteral("F6"));
    said = answerBoxes([](const Probe &p) { return p.text(QStringLiteral("cboOrder")).isEmpty(); }, 10000);
    p = waitFor([](const Probe &p) { return p.settled() && p.tab(QStringLiteral("tabOption"), 1).isValid(); }, 5000);
    EXPECT_TRUE(p.text(QStringLiteral("cboOrder")).isEmpty()) << "F6 clears the order" << seen(p);
    EXPECT_TRUE(p.tab(QStringLiteral("tabOption"), 1).isValid()) << "the header shows" << seen(p);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();

    // The header's Delivery tab.
    ASSERT_NO_FATAL_FAILURE(loadSalesOrder(QStringLiteral("ACME"), QStringLiteral("PLAN-0002"), loaded));
    p = probe();
    click(p.tab(QStringLiteral("tabOption"), 1));
    p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("txtVoyageNo")).isValid(); }, 5000);
    ASSERT_TRUE(p.control(QStringLiteral("txtVoyageNo")).isValid()) << "the Delivery tab shows" << seen(p);
    key(QStringLiteral("F6"));
    said = answerBoxes([](const Probe &p) { return p.text(QStringLiteral("cboOrder")).isEmpty(); }, 10000);
    p = probe();
    EXPECT_TRUE(p.text(QStringLiteral("cboOrder")).isEmpty()) << "F6 clears the order" << seen(p);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();

    // Loaded again: an entry typed, F12 asks (Escape keeps the screen); nothing typed, F12 closes at once.
    ASSERT_NO_FATAL_FAILURE(loadSalesOrder(QStringLiteral("ACME"), QStringLiteral("PLAN-0002"), loaded));
    focusOn(QStringLiteral("txtCustPO"));
    type(QStringLiteral("PO-9"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("txtCustPO")).endsWith(u"PO-9"); }, 5000);
    key(QStringLiteral("F12"));
    p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "F12 asks before typed entries are lost" << seen(p);
    EXPECT_TRUE(p.message().startsWith(u"Changes may be lost")) << p.message().toStdString();
    key(QStringLiteral("n"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 5000);
    EXPECT_EQ(p.screen().toStdString(), "frmSOEntry") << "No keeps the screen" << seen(p);
    EXPECT_TRUE(p.text(QStringLiteral("txtCustPO")).endsWith(u"PO-9")) << seen(p);

    key(QStringLiteral("F6"));
    said = answerBoxes([](const Probe &p) { return p.text(QStringLiteral("cboOrder")).isEmpty(); }, 10000);
    EXPECT_EQ(said.size(), 1) << "Clear asks too: " << said.join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(loadSalesOrder(QStringLiteral("ACME"), QStringLiteral("PLAN-0002"), loaded));
    key(QStringLiteral("F12"));
    said = answerBoxes([](const Probe &p) { return p.screen() != u"frmSOEntry"; }, 10000);
    p = probe();
    EXPECT_NE(p.screen().toStdString(), "frmSOEntry") << "F12 closes the screen" << seen(p);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
}

} // namespace
