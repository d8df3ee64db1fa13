// The despatch data dialog and the truck loading screen as a clerk meets them
// by real input (Xvfb, openbox, xdotool; the fixture is RealInput.h): the
// dialog opens with the cursor where typing is taken and proposes nothing the
// user did not choose; Cancel drops an unknown code at one click; Truck
// Loading opens in its client box and a scan with no client says so, asks
// before Clear or Return drops the despatch data given in the dialog, and
// reads its waiting orders again when a filter such as the despatch station
// is changed and left.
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

    // Truck Loading from its menu with CORAL typed and left with Tab.
    void openTruckLoadingForCoral()
    {
        ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuTruckLoading"),
                                           QStringLiteral("frmTruckLoading"), QStringLiteral("cboClient")));
        runSteps(QStringLiteral("cboClient=CORAL"));
        const Probe p =
            waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtClient")).size() > 0; }, 10000);
        ASSERT_FALSE(p.text(QStringLiteral("txtClient")).isEmpty()) << seen(p);
    }

    // The delivery orders the waiting list shows.
    static QStringList waitingOrders(const Probe &p)
    {
        QStringList orders;
        for (int row = 1; row <= p.gridRows(QStringLiteral("grdUnSelected")) && row < 40; ++row)
            for (int column = 0; column < 8; ++column)
                if (p.cell(QStringLiteral("grdUnSelected"), row, column).startsWith(u"DOTL"))
                    orders << p.cell(QStringLiteral("grdUnSelected"), row, column);
        return orders;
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

// An unknown code typed is said on Tab, in every code box of the dialog, and
// kept there for correcting: one click on Cancel closes the dialog without
// saying it again (Cancel takes nothing).
TEST_F(RealInputDespatchDataDbTest, CancelClosesTheDialogAtOnceOverAnUnknownCode)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openDeliveryOrders());
    const struct
    {
        const char *box, *code, *said;
    } cases[] = {{"cboRoute", "R01", "Route R01 not found."},
                 {"cboVehicle", "ZZV9", "Vehicle Number ZZV9 not found."},
                 // Boxes of a code list without a lookup.
                 {"cboShipMode", "ZZ", "Shipping Mode ZZ not found."},
                 {"cboDriver", "ZZD9", "Driver ZZD9 not found."}};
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

// A row chosen with Return in the list of a dialog's box (Alt+Down) is
// written into that box and the cursor moves on from it to the next box, as
// on a screen: never back to the dialog's first box, where the keys typed
// next would land in the dates. Two rounds each: the window manager gives
// the dialog its activation back at another moment each time.
TEST_F(RealInputDespatchDataDbTest, AChoiceFromADialogBoxsListMovesOnFromThatBox)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openDeliveryOrders());
    const struct
    {
        const char *box, *next;
    } cases[] = {{"cboVehicle", "cboContainer"}, {"cboCarrier", "cboDriver"}};
    Probe p = openDespatchData();
    for (const auto &c : cases)
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(c.box) + " round " + std::to_string(round));
            const QString box = QString::fromLatin1(c.box), next = QString::fromLatin1(c.next);
            ASSERT_NO_FATAL_FAILURE(focusOn(box));
            key(QStringLiteral("ctrl+a"));
            key(QStringLiteral("BackSpace"));
            key(QStringLiteral("alt+Down"));
            p = waitFor([](const Probe &p) {
                return (p.dialogWaits() && p.modal() != u"frmDeliveryData") || p.messageBox();
            }, 10000);
            ASSERT_FALSE(p.messageBox()) << "the list opened" << seen(p);
            ASSERT_NE(p.modal(), "frmDeliveryData") << "the list opened" << seen(p);
            key(QStringLiteral("Return"));
            p = waitFor([&](const Probe &p) {
                return p.dialogWaits() && p.modal() == u"frmDeliveryData" && !p.text(box).isEmpty() && !p.focus().isEmpty()
                    && p.focus() != u"-" && p.focus() != box;
            }, 10000);
            EXPECT_FALSE(p.text(box).isEmpty()) << "Return chose the row" << seen(p);
            EXPECT_EQ(p.focus().toStdString(), next.toStdString()) << "the cursor moves on from the box picked for" << seen(p);
        }
    key(QStringLiteral("Escape"));
    waitFor([](const Probe &p) { return p.settled(); }, 10000);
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

// Values given in Truck Loading's Delivery Data dialog are the load's until
// an order joins it or its documents save it: Return (F12) asks first, No
// keeps them (the dialog shows them again) and Yes closes. A value the
// screen shows (the vehicle) and one it keeps unshown (the airway bill).
TEST_F(RealInputDespatchDataDbTest, DespatchDataGivenOnTruckLoadingIsAskedAboutBeforeClearOrReturnDropsIt)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const struct
    {
        const char *box, *value, *shownIn;
    } cases[] = {{"cboVehicle", "TRK01", "txtVehicle"}, {"txtAWB", "ZQAWB1", nullptr}};
    // The dialog's box as the load holds it: read in the dialog, which is
    // then left with Cancel.
    const auto heldInDialog = [&](const QString &box) {
        click(waitFor([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cmdDeliveryData")); }, 10000)
                  .control(QStringLiteral("cmdDeliveryData")));
        const Probe p = waitFor([](const Probe &p) { return p.dialogWaits() && p.modal() == u"frmDeliveryData"; }, 10000);
        const QString held = p.text(box);
        click(p.control(QStringLiteral("cmdAbort")));
        waitFor([](const Probe &p) { return p.settled(); }, 10000);
        return held;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        const QString box = QString::fromLatin1(c.box), value = QString::fromLatin1(c.value);
        ASSERT_NO_FATAL_FAILURE(openTruckLoadingForCoral());
        click(waitFor([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cmdDeliveryData")); }, 10000)
                  .control(QStringLiteral("cmdDeliveryData")));
        Probe p = waitFor([](const Probe &p) { return p.dialogWaits() && p.modal() == u"frmDeliveryData"; }, 10000);
        ASSERT_EQ(p.modal().toStdString(), "frmDeliveryData") << seen(p);
        ASSERT_NO_FATAL_FAILURE(focusOn(box));
        key(QStringLiteral("ctrl+a"));
        type(value);
        key(QStringLiteral("Tab"));
        p = waitFor([&](const Probe &p) { return p.dialogWaits() && p.text(box) == value; }, 10000);
        ASSERT_EQ(p.text(box), value) << seen(p);
        click(p.control(QStringLiteral("cmdUpdate")));
        p = waitFor([](const Probe &p) { return p.settled() && !p.focus().isEmpty(); }, 10000);
        if (c.shownIn)
            EXPECT_EQ(p.text(QString::fromLatin1(c.shownIn)), value) << seen(p);
        // Done gives the cursor back to the button the dialog was opened by
        // (never the Warehouse box, where keys would land unseen).
        EXPECT_EQ(p.focus().toStdString(), "cmdDeliveryData") << seen(p);

        key(QStringLiteral("F12"));
        p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
        ASSERT_TRUE(p.messageBox()) << "Return dropped the despatch data unasked" << seen(p);
        EXPECT_EQ(p.message().toStdString(), "Changes may be lost when closed. Proceed?") << seen(p);
        key(QStringLiteral("n"));
        p = waitFor([](const Probe &p) { return p.settled(); }, 10000);
        EXPECT_EQ(p.screen().toStdString(), "frmTruckLoading") << "No keeps the screen" << seen(p);
        EXPECT_EQ(heldInDialog(box), value) << "No keeps the value given";

        key(QStringLiteral("F12"));
        p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 10000);
        ASSERT_TRUE(p.messageBox()) << "Return dropped the despatch data unasked" << seen(p);
        EXPECT_EQ(p.message().toStdString(), "Changes may be lost when closed. Proceed?") << seen(p);
        key(QStringLiteral("y"));
        p = waitFor([](const Probe &p) { return p.settled() && p.screen() != u"frmTruckLoading"; }, 10000);
        EXPECT_NE(p.screen().toStdString(), "frmTruckLoading") << "Yes closes" << seen(p);
    }
}

// Transport given with Delivery Data after an order joined the load is the
// load's at once: the load and its delivery order hold it (its manifest, a
// preview too, shows it), the driver given among it (not the truck's), and
// Return has nothing left to ask about.
TEST_F(RealInputDespatchDataDbTest, TransportGivenToALoadWithOrdersIsStoredOnDone)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openTruckLoadingForCoral());
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("txtScan")));
    type(QStringLiteral("DOTL00001"));
    key(QStringLiteral("Return"));
    answerBoxes([](const Probe &p) {
        return p.gridRows(QStringLiteral("grdSelected")) > 1 && !p.text(QStringLiteral("cboLoadRef")).isEmpty();
    });
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.gridRows(QStringLiteral("grdSelected")) > 1; }, 10000);
    const QString load = p.text(QStringLiteral("cboLoadRef"));
    ASSERT_FALSE(load.isEmpty()) << "the order joined a load" << seen(p);

    click(p.control(QStringLiteral("cmdDeliveryData")));
    p = waitFor([](const Probe &p) { return p.dialogWaits() && p.modal() == u"frmDeliveryData"; }, 10000);
    ASSERT_EQ(p.modal().toStdString(), "frmDeliveryData") << seen(p);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("cboVehicle")));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("TRK01"));
    key(QStringLiteral("Tab"));
    p = waitFor([](const Probe &p) { return p.dialogWaits() && p.focus() == u"cboContainer"; }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("cboVehicle")).toStdString(), "TRK01") << seen(p);
    type(QStringLiteral("CONT-W7-001"));
    p = waitFor([](const Probe &p) { return p.dialogWaits() && p.text(QStringLiteral("cboContainer")) == u"CONT-W7-001"; }, 5000);
    // A driver of the list, given over the truck's own (it has none).
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("cboDriver")));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("DRV01"));
    key(QStringLiteral("Tab"));
    p = waitFor([](const Probe &p) { return p.dialogWaits() && p.focus() != u"cboDriver"; }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("cboDriver")).toStdString(), "DRV01") << seen(p);
    click(p.control(QStringLiteral("cmdUpdate")));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtVehicle")) == u"TRK01"; }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("txtVehicle")).toStdString(), "TRK01") << seen(p);

    EXPECT_EQ(scalar(QStringLiteral("select coalesce(vehicle, '-') || ' ' || coalesce(container, '-') || ' ' "
                                    "|| coalesce(driver, '-') || ' ' || status from truck_load where load_ref = '%1'")
                         .arg(load))
                  .toStdString(),
              "TRK01 CONT-W7-001 DRV01 LOADING")
        << "the load holds the transport, its status kept";
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(vehicle, '-') || ' ' || coalesce(container, '-') from delivery_order "
                                    "where delivery_order_no = 'DOTL00001'"))
                  .toStdString(),
              "TRK01 CONT-W7-001")
        << "and so does its delivery order";

    key(QStringLiteral("F12"));
    p = waitFor([](const Probe &p) { return p.messageBox() || (p.settled() && p.screen() != u"frmTruckLoading"); }, 10000);
    EXPECT_FALSE(p.messageBox()) << "nothing unstored to ask about: " << p.message().toStdString();
    if (p.messageBox())
        key(QStringLiteral("y"));
}

// The warehouse left presets its first despatch station, where CORAL's
// orders wait (their sales orders name no station): the preset lists them.
// Another station typed and left with Tab hides them; the station box
// emptied and left with Tab reads the list again, as Find does: every
// station's orders are listed.
TEST_F(RealInputDespatchDataDbTest, TheDespatchStationLeftWithTabListsThatStationsOrders)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuTruckLoading"),
                                       QStringLiteral("frmTruckLoading"), QStringLiteral("cboClient")));
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("cboWarehouse")));
    key(QStringLiteral("Tab"));
    Probe p = waitFor([](const Probe &p) { return p.settled() && !p.text(QStringLiteral("cboDespatchGrid")).isEmpty(); }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("cboDespatchGrid")).toStdString(), "OUT01") << "the first station preset" << seen(p);
    runSteps(QStringLiteral("cboClient=CORAL"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.text(QStringLiteral("txtClient")).isEmpty(); }, 10000);
    p = waitFor([](const Probe &p) { return p.settled() && !waitingOrders(p).isEmpty(); }, 10000);
    EXPECT_TRUE(waitingOrders(p).contains(QStringLiteral("DOTL00001")))
        << "an order naming no station waits at the first despatch station" << seen(p);

    const struct
    {
        const char *station;
        bool listed;
    } cases[] = {{"OUT02", false}, {"", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.station);
        const QString station = QString::fromLatin1(c.station);
        ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("cboDespatchGrid")));
        key(QStringLiteral("ctrl+a"));
        key(QStringLiteral("BackSpace"));
        if (!station.isEmpty())
            type(station);
        p = waitFor([&](const Probe &p) { return p.settled() && p.text(QStringLiteral("cboDespatchGrid")) == station; }, 5000);
        ASSERT_EQ(p.text(QStringLiteral("cboDespatchGrid")), station) << seen(p);
        key(QStringLiteral("Tab"));
        p = waitFor([&](const Probe &p) { return p.settled() && waitingOrders(p).isEmpty() != c.listed; }, 10000);
        EXPECT_EQ(waitingOrders(p).contains(QStringLiteral("DOTL00001")), c.listed) << seen(p);
    }
}

} // namespace
