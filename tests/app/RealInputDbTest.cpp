// The built program on an X display of its own (Xvfb), driven by real mouse
// and keyboard input (xdotool) as a user drives it: sign on, open the sales
// order screen from the menu, type an order and its line, release it with one
// click while the focus is in the quantity box, preview it with F11 from the
// lines grid and close the screen with F12 from there; and point codes typed
// into the transport order's pickup and delivery boxes. Synthetic Qt events
// skip the window system; this road does not. Where the controls are comes
// from the program's own probe (WMS_INPUT_PROBE), not from fixed coordinates.
// On a 1024x768 display the release is driven again in the main window as the
// program opens it there.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

TEST_F(RealInputDbTest, SalesOrderReleasedByOneClickPreviewedAndClosedByFunctionKeys)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(mainWindowOnDisplay());
    Probe p;

    QString order;
    ASSERT_NO_FATAL_FAILURE(enterSalesOrderWithLine(order));
    ASSERT_NO_FATAL_FAILURE(releaseByOneClick(order));

    // The screen keeps the focus after its boxes closed.
    p = waitFor([](const Probe &p) { return p.focusForm() == u"frmSOEntry" && p.modal() == u"-"; }, 5000);
    EXPECT_EQ(p.focusForm(), "frmSOEntry") << "the screen keeps the focus after a message box" << seen(p);

    // F11 from the lines grid previews, in front.
    focusOn(QStringLiteral("grdSales"));
    key(QStringLiteral("F11"));
    p = waitFor([](const Probe &p) { return p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")); });
    ASSERT_TRUE(p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow"))) << "F11 from the grid previewed" << seen(p);
    p = waitFor([](const Probe &p) { return p.active() == u"ReportPreviewWindow"; }, 5000);
    EXPECT_EQ(p.active(), "ReportPreviewWindow") << "the preview opens in front" << seen(p);
    key(QStringLiteral("Escape"));
    p = waitFor([](const Probe &p) { return !p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")); }, 5000);
    p = waitFor([](const Probe &p) { return p.focusForm() == u"frmSOEntry"; }, 5000);
    EXPECT_EQ(p.focusForm(), "frmSOEntry") << "the screen keeps the focus after its preview closed" << seen(p);

    // F12 from the grid closes the screen.
    focusOn(QStringLiteral("grdSales"));
    key(QStringLiteral("F12"));
    p = waitFor([](const Probe &p) { return !p.control(QStringLiteral("cboOrder")).isValid(); }, 10000);
    EXPECT_FALSE(p.control(QStringLiteral("cboOrder")).isValid()) << "F12 from the grid closed the screen" << seen(p);
}

// A point code typed into the transport order's pickup or delivery box after
// a click into it shows as typed, once, upper-cased: over the client's
// warehouse the screen offers, over MISCELLANEOUS, and over a code typed
// before. The header saved with F8 keeps the typed codes.
TEST_F(RealInputDbTest, APointCodeTypedIntoTheTransportOrderStaysAsTyped)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(mainWindowOnDisplay());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopTransport"), QStringLiteral("mnuTransportOrder"),
                                       QStringLiteral("frmTransportOrder"), QStringLiteral("cboSrcCode")));
    // The client first: the screen offers its warehouse as the pickup point.
    focusOn(QStringLiteral("cboClient"));
    type(QStringLiteral("ACME"));
    key(QStringLiteral("Tab"));
    waitFor([](const Probe &p) { return !p.text(QStringLiteral("cboSrcCode")).isEmpty(); }, 5000);
    struct Case {
        const char *box, *typed;
    };
    const Case cases[] = {
        {"cboSrcCode", "WH01"},
        {"cboDestCode", "WH01"},
        {"cboSrcCode", "wh01"},
        {"cboDestCode", "wh01"},
    };
    for (const Case &c : cases) {
        const QString box = QString::fromLatin1(c.box);
        const QString before = probe().text(box);
        focusOn(box);
        type(QString::fromLatin1(c.typed));
        key(QStringLiteral("Tab"));
        const Probe p = waitFor([&](const Probe &p) { return p.focus() != box && p.modal() == u"-"; }, 5000);
        EXPECT_EQ(p.text(box).toStdString(), "WH01") << c.box << " over '" << before.toStdString() << "' typed " << c.typed << seen(p);
    }

    key(QStringLiteral("F8"));
    const QStringList saveBoxes = answerBoxes([](const Probe &p) { return !p.text(QStringLiteral("cboOrder")).isEmpty(); });
    const Probe saved = waitFor([](const Probe &p) { return !p.text(QStringLiteral("cboOrder")).isEmpty(); }, 10000);
    const QString order = saved.text(QStringLiteral("cboOrder"));
    ASSERT_FALSE(order.isEmpty()) << "the header saved; boxes: " << saveBoxes.join(u" | ").toStdString() << seen(saved);
    EXPECT_EQ(scalar("select src_code || '/' || dest_code from sales_transport_order where transport_order = '" + order + "'"),
              "WH01/WH01");
}

// The smallest screen the program is made for, with the main window at the
// size and place the program gives it there.
class SmallScreenRealInputDbTest : public RealInputDbTest
{
protected:
    QString screenSize() const override { return QStringLiteral("1024x768"); }
};

TEST_F(SmallScreenRealInputDbTest, SalesOrderReleasedByOneClickInTheWindowAsItOpens)
{
    startProgram();
    signOn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(mainWindowOnDisplay());

    QString order;
    enterSalesOrderWithLine(order);
    ASSERT_FALSE(HasFatalFailure());
    releaseByOneClick(order);
}

// A wide screen 768 lines high: the whole window and its status bar in sight.
class WideLowScreenRealInputDbTest : public RealInputDbTest
{
protected:
    QString screenSize() const override { return QStringLiteral("1366x768"); }
};

TEST_F(WideLowScreenRealInputDbTest, TheWholeWindowAndItsStatusBarAreOnTheScreen)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(mainWindowOnDisplay());
}

} // namespace
