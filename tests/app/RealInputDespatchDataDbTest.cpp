// The despatch data dialog and the truck loading screen as a clerk meets them
// by real input (Xvfb, openbox, xdotool; the fixture is RealInput.h): the
// dialog opens with the cursor where typing is taken and proposes nothing the
// user did not choose; Cancel drops an unknown code at one click; Truck
// Loading opens in its client box and a scan with no client says so.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputDespatchDataDbTest : public RealInputDbTest
{
protected:
    // Delivery Orders for WH01/ACME, no order chosen, its "Despatch Data"
    // dialog open.
    Probe openDespatchData()
    {
        click(waitFor([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cmdDeliveryData")); }, 10000)
                  .control(QStringLiteral("cmdDeliveryData")));
        answerBoxesUntilWaiting();
        const Probe p = waitFor(
            [](const Probe &p) { return p.dialogWaits() && p.modal() == u"frmDeliveryData" && !p.focus().isEmpty(); }, 10000);
        EXPECT_EQ(p.modal().toStdString(), "frmDeliveryData") << seen(p);
        return p;
    }

    void openDeliveryOrders()
    {
        ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuOutgoing"),
                                           QStringLiteral("frmDeliveryOrder"), QStringLiteral("cboClient")));
        runSteps(QStringLiteral("cboWarehouse=WH01;cboClient=ACME"));
        answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
    }
};

// Opened with no order chosen: the cursor in the first box that takes typing
// (the despatch date, not the grey warehouse), typing taken there; no
// container (the client's first export container is another shipment's) and
// no customs type proposed.
TEST_F(RealInputDespatchDataDbTest, DespatchDataOpensWhereTypingIsTakenAndProposesNothingUnchosen)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openDeliveryOrders());
    Probe p = openDespatchData();
    p = waitFor([](const Probe &p) { return p.dialogWaits() && p.focus() == u"dtpDespatch"; }, 5000);
    EXPECT_EQ(p.focus().toStdString(), "dtpDespatch") << "the first box that takes typing" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboContainer")).toStdString(), "") << "no other shipment's container" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboCustomType")).toStdString(), "") << "no customs type the user did not choose" << seen(p);
    key(QStringLiteral("Escape"));
    waitFor([](const Probe &p) { return p.settled(); }, 10000);
}

// An unknown code typed and said on Tab: one click on Cancel closes the
// dialog without saying it again (Cancel takes nothing).
TEST_F(RealInputDespatchDataDbTest, CancelClosesTheDialogAtOnceOverAnUnknownCode)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openDeliveryOrders());
    const struct
    {
        const char *box, *code, *said;
    } cases[] = {{"cboRoute", "R01", "Route R01 not found."}, {"cboVehicle", "ZZV9", "Vehicle Number ZZV9 not found."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        const QString box = QString::fromLatin1(c.box);
        Probe p = openDespatchData();
        ASSERT_NO_FATAL_FAILURE(focusOn(box));
        key(QStringLiteral("ctrl+a"));
        type(QString::fromLatin1(c.code));
        key(QStringLiteral("Tab"));
        p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
        EXPECT_EQ(p.message().toStdString(), c.said) << seen(p);
        key(QStringLiteral("Return"));
        p = waitFor([&](const Probe &p) { return p.dialogWaits() && !p.messageBox() && p.focus() == box; }, 10000);
        ASSERT_EQ(p.focus(), box) << "kept for correcting" << seen(p);
        click(p.control(QStringLiteral("cmdAbort")));
        p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
        EXPECT_FALSE(p.messageBox()) << "said again on the way to Cancel: " << p.message().toStdString();
        if (p.messageBox()) {
            key(QStringLiteral("Escape"));
            answerBoxesUntilWaiting();
            key(QStringLiteral("Escape"));
        }
        p = waitFor([](const Probe &p) { return p.settled(); }, 10000);
        EXPECT_EQ(p.modal().toStdString(), "-") << "one click on Cancel closes the dialog" << seen(p);
    }
}

// Truck Loading opens in its client box (typing at once names the client),
// and a scan typed with no client is answered with what is needed, the
// cursor back in the client box.
TEST_F(RealInputDespatchDataDbTest, TruckLoadingOpensInTheClientBoxAndAScanWithoutAClientSaysSo)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuTruckLoading"),
                                       QStringLiteral("frmTruckLoading"), QStringLiteral("cboClient")));
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboClient"; }, 10000);
    EXPECT_EQ(p.focus().toStdString(), "cboClient") << "opens in its key box" << seen(p);

    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("txtScan")));
    type(QStringLiteral("ACME"));
    key(QStringLiteral("Return"));
    const QStringList said = answerBoxes([](const Probe &p) { return p.focus() == u"cboClient"; }, 10000);
    EXPECT_EQ(said.join(u'|').toStdString(), "Please specify Client.") << "the scan is answered";
    p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboClient"; }, 5000);
    EXPECT_EQ(p.focus().toStdString(), "cboClient") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtScan")).toStdString(), "ACME") << "the scan is kept" << seen(p);
}

} // namespace
