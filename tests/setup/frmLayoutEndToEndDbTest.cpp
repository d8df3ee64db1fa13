// The warehouse layout screens against the real database, as an administrator
// sets up a new warehouse: facility, stations, zones, an aisle definition and
// its generated locations, the locations found again and re-zoned on the map,
// a route with a drop and a carrier with a contact. Each step is read back.
#include "setup/frmEntity.h"
#include "setup/frmLocationZoning.h"
#include "setup/frmRoute.h"
#include "setup/frmWhseSetup.h"
#include "setup/WhseSetupAislePage.h"
#include "setup/WhseSetupLitePage.h"
#include "setup/WhseSetupLocationPage.h"
#include "setup/WhseSetupStationPage.h"
#include "setup/WhseSetupWarehousePage.h"
#include "setup/WhseSetupZonePage.h"

#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerSession.h"
#include "core/ScreenKit.h"
#include "support/NamedControl.h"
#include "support/UiDriver.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestMainFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// Works the warehouse, route and entity set-up screens through their widgets against a live test
// database, and reads the results back from the screens or by direct SQL. SetUp signs on an
// administrator, installs the session and the database for the screens to use and shows a main
// frame; TearDown takes all of that down again. The first test is one long chain in which later
// steps use the codes saved by earlier ones, so its steps cannot be freely reordered. The second
// loads existing records, saves them untouched and compares the whole row before and after.
class LayoutEndToEndDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        session.User_ID = QStringLiteral("ADMIN");
        session.User_Group = QStringLiteral("ADMIN");
        session.AccessLvl = 50;
        session.Signed_On = true;
        // Hands out the address of a member of this fixture, so TearDown must withdraw it before
        // the fixture is destroyed.
        installSession(&session);
        installWorkingDatabase(db.get());
        // The pickers keep their values outside this fixture, so they are emptied before the
        // starting warehouse is set. The first test moves on from WH01 to the WH09 it creates.
        pickers::setSessionValuesForTest({});
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        // The frame goes first, while the session and database are still installed for whatever
        // its screens do on closing. After an early return from SetUp it is null and reset does
        // nothing.
        frame.reset();
        // Objects released with deleteLater are normally destroyed by a running event loop.
        // Sending their events here destroys them now, before the database and session are
        // withdrawn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    QString scalar(const QString &sql)
    {
        auto rows = testDb->adminQuery(sql);
        return rows && rows->rowCount() > 0 ? rows->text(0, 0) : QStringLiteral("<none>");
    }



    SessionData session;
    // Takes the place of real message boxes: it collects the texts and gives the reply set with
    // answer() to a question.
    ScriptedMessages messages;
    std::unique_ptr<TestMainFrame> frame;
};

TEST_F(LayoutEndToEndDbTest, ANewWarehouseFromFacilityToCarrier)
{
    // The cast gives null both when no screen opens and when it is of another type, so the one
    // check below covers both.
    auto *form = dynamic_cast<frmWhseSetup *>(
        Open_Screen(QStringLiteral("frmWhseSetup"), QStringLiteral("mnuWhseSetup"), QStringLiteral("Warehouse Setup"),
                    QStringLiteral("g_fWhseSetup")));
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(ctl<QTabBar>(form, "tabPage")->count(), 6);
    ASSERT_EQ(form->Current_Page, QStringLiteral("WAREHOUSE"));

    // The facility.
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH09"));
    ctl<QLineEdit>(form, "txtDescription")->setText(QStringLiteral("Airport Annex"));
    ctl<QCheckBox>(form, "chkCheckDigit")->setChecked(true);
    form->cmdSave();
    // Row 0 is the header, so a found record is above 0. The name Grid yields facilities here and
    // stations, zones, aisle definitions or locations on later tabs, which is why it is looked up
    // again each time.
    ASSERT_GT(findGridRow(ctl<FlexGrid>(form, "Grid"), 0, QStringLiteral("WH09")), 0) << messages.texts().join(u'|').toStdString();
    // Clearing before the read makes sure that the values checked below come from the database and
    // were not simply left in the boxes.
    form->cmdClear();
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH09"));
    form->cmdGet();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDescription")->text(), QStringLiteral("Airport Annex"));
    EXPECT_TRUE(ctl<QCheckBox>(form, "chkCheckDigit")->isChecked());

    // Its stations, made as numbered ranges on the set-up sub-tab.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("STATION"));
    // Sub-tab 1 makes stations from a range; sub-tab 0, chosen again below, lists them.
    ctl<QTabBar>(form, "tabStation")->setCurrentIndex(1);
    ctl<LookupCombo>(form, "cboStationType")->setEditText(QStringLiteral("CHECK-IN"));
    ctl<LookupCombo>(form, "cboPrefix")->setEditText(QStringLiteral("IN"));
    // Numbers are padded to two digits after the prefix, so IN with 1 to 2 gives IN01 and IN02,
    // and OUT with 1 to 1 gives just OUT01.
    ctl<QLineEdit>(form, "txtStart")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtEnd")->setText(QStringLiteral("2"));
    form->cmdSave();
    ctl<LookupCombo>(form, "cboStationType")->setEditText(QStringLiteral("DESPATCH"));
    ctl<LookupCombo>(form, "cboPrefix")->setEditText(QStringLiteral("OUT"));
    ctl<QLineEdit>(form, "txtStart")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtEnd")->setText(QStringLiteral("1"));
    form->cmdSave();
    ctl<QTabBar>(form, "tabStation")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_GT(findGridRow(ctl<FlexGrid>(form, "Grid"), 0, QStringLiteral("IN02")), 0);
    EXPECT_GT(findGridRow(ctl<FlexGrid>(form, "Grid"), 0, QStringLiteral("OUT01")), 0);

    // Two zones, each served by a check-in and a despatch station.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("ZONE"));
    // The header plus IN01 and IN02 makes three rows, and the header plus OUT01 makes two.
    // Stations of another warehouse in these lists would break the counts.
    ASSERT_EQ(ctl<FlexGrid>(form, "grdCheckIn")->Rows(), 3);
    ASSERT_EQ(ctl<FlexGrid>(form, "grdDespatch")->Rows(), 2);
    for (const QString &code : {QStringLiteral("BLK"), QStringLiteral("COL")}) {
        ctl<QLineEdit>(form, "txtZoneCode")->setText(code);
        ctl<QLineEdit>(form, "txtZoneName")->setText(code == QLatin1String("BLK") ? QStringLiteral("Bulk") : QStringLiteral("Cold"));
        // Column 0 holds the Y or N mark. Only the first check-in station is marked, so the second
        // can be checked for N afterwards.
        ctl<FlexGrid>(form, "grdCheckIn")->setTextMatrix(1, 0, QStringLiteral("Y"));
        ctl<FlexGrid>(form, "grdDespatch")->setTextMatrix(1, 0, QStringLiteral("Y"));
        form->cmdSave();
    }
    const int blk = findGridRow(ctl<FlexGrid>(form, "Grid"), 0, QStringLiteral("BLK"));
    ASSERT_GT(blk, 0);
    // COL was saved last, so finding Bulk in the name box proves that the click loaded the clicked
    // zone.
    clickGridRow(ctl<FlexGrid>(form, "Grid"), blk);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtZoneName")->text(), QStringLiteral("Bulk"));
    EXPECT_EQ(ctl<FlexGrid>(form, "grdCheckIn")->TextMatrix(1, 0), QStringLiteral("Y"));
    EXPECT_EQ(ctl<FlexGrid>(form, "grdCheckIn")->TextMatrix(2, 0), QStringLiteral("N"));

    // An aisle definition, marked and generated.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_SETUP"));
    auto *aisles = form->aislePage;
    ctl<LookupCombo>(form, "cboAisle")->setEditText(QStringLiteral("Q"));
    // Bays 1 to 3, levels 1 to 2 and slots 1 to 2 make 3 x 2 x 2 = 12 locations, the number the
    // message and the counts below expect.
    ctl<QLineEdit>(form, "txtBay_Start")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtBay_End")->setText(QStringLiteral("3"));
    ctl<QLineEdit>(form, "txtLevel_Start")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtLevel_End")->setText(QStringLiteral("2"));
    ctl<QLineEdit>(form, "txtSlot_Start")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtSlot_End")->setText(QStringLiteral("2"));
    // The physical sizes differ from the usable ones, so a mix-up between the two would show when
    // the location is read back.
    for (QLineEdit *box : {ctl<QLineEdit>(form, "txtPhyHeight"), ctl<QLineEdit>(form, "txtPhyWidth"), ctl<QLineEdit>(form, "txtPhyDepth")})
        box->setText(QStringLiteral("1500"));
    for (QLineEdit *box : {ctl<QLineEdit>(form, "txtUseHeight"), ctl<QLineEdit>(form, "txtUseWidth"), ctl<QLineEdit>(form, "txtUseDepth")})
        box->setText(QStringLiteral("1400"));
    ctl<QLineEdit>(form, "txtWeight")->setText(QStringLiteral("900"));
    ctl<QLineEdit>(form, "txtPalletUnit")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtMaxSKU")->setText(QStringLiteral("1"));
    // BLK has to exist by now; it was saved in the zone step above.
    ctl<LookupCombo>(form, "cboZone")->setEditText(QStringLiteral("BLK"));
    ctl<LookupCombo>(form, "cboStorage")->setEditText(QStringLiteral("RACKS"));
    form->cmdSave();
    const int definition = findGridRow(ctl<FlexGrid>(form, "Grid"), 1, QStringLiteral("Q"));
    ASSERT_GT(definition, 0) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(ctl<QPushButton>(form, "cmdGenerate")->isEnabled());
    // Double-clicking a definition marks it for generation. The row is made current and the signal
    // emitted by hand, and the mark is already stored when the query below runs.
    ctl<FlexGrid>(form, "Grid")->setRow(definition);
    emit ctl<FlexGrid>(form, "Grid")->cellDoubleClicked(definition, 0);
    EXPECT_EQ(scalar(QStringLiteral("select gen_mark from aisle_definition where warehouse = 'WH09' and aisle = 'Q'")),
              QStringLiteral("Y"));
    messages.clear();
    // Generating asks for confirmation from inside the handler, so the reply must be set before
    // the call.
    messages.answer(Msg::Yes);
    aisles->cmdGenerate_Click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Location Matrix created: 12 new locations."));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from location where warehouse = 'WH09'")), QStringLiteral("12"));
    // count(checkdigit) leaves out nulls, so 12 means that every location got a check digit, as
    // ticked on the facility.
    EXPECT_EQ(scalar(QStringLiteral("select count(checkdigit) from location where warehouse = 'WH09'")), QStringLiteral("12"));
    clickGridRow(ctl<FlexGrid>(form, "Grid"), findGridRow(ctl<FlexGrid>(form, "Grid"), 1, QStringLiteral("Q")));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtBay_End")->text(), QStringLiteral("3"));

    // The locations, found in location maintenance by their aisle.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_MAINT"));
    const int aisleRow = findGridRow(ctl<FlexGrid>(form, "grdAisle"), 0, QStringLiteral("Q"));
    ASSERT_GT(aisleRow, 0);
    clickGridRow(ctl<FlexGrid>(form, "grdAisle"), aisleRow);
    // The 12 generated locations plus the header row.
    ASSERT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 13);
    // A location code starts with the aisle, followed by its numbers padded to two digits.
    const int loc = findGridRow(ctl<FlexGrid>(form, "Grid"), 2, QStringLiteral("Q-02-01-02"));
    ASSERT_GT(loc, 0);
    clickGridRow(ctl<FlexGrid>(form, "Grid"), loc);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLocation")->text(), QStringLiteral("Q-02-01-02"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLocPHeight")->text(), QStringLiteral("1500"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboLocZone")->currentText(), QStringLiteral("BLK"));
    // Worked out from the physical size: 1.5 x 1.5 x 1.5 metres = 3.375 cubic metres. The usable
    // size of 1.4 would give 2.744.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLocPVolume")->text(), QStringLiteral("3.375"));

    // Re-zoning one location of level 01 on the map, then reading the level again.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_ZONE"));
    // The map is a child widget of the form and is found by its type.
    auto *map = form->findChild<setup::LocationZoningMap *>();
    ASSERT_GT(ctl<FlexGrid>(form, "grdLevel")->Rows(), 1);
    EXPECT_EQ(ctl<FlexGrid>(form, "grdLevel")->TextMatrix(1, 0), QStringLiteral("01"));
    // The top row of the map carries the aisles. Q must stand in column 3, because the steps below
    // address its cells by that number.
    ASSERT_EQ(ctl<FlexGrid>(form, "grdWhseLayout")->TextMatrix(0, 3), QStringLiteral("Q"));
    const int colRow = findGridRow(ctl<FlexGrid>(form, "grdZone"), 0, QStringLiteral("COL"));
    ASSERT_GT(colRow, 0);
    // Picks COL as the zone to apply, so this has to come before the click on the map.
    clickGridRow(ctl<FlexGrid>(form, "grdZone"), colRow);
    const int bay2 = findGridRow(ctl<FlexGrid>(form, "grdWhseLayout"), 0, QStringLiteral("02"));
    ASSERT_GT(bay2, 0);
    // The click handler works on the current cell, so row and column are set first and the handler
    // is then called directly.
    ctl<FlexGrid>(form, "grdWhseLayout")->setRow(bay2);
    ctl<FlexGrid>(form, "grdWhseLayout")->setCol(3);
    // Read before the click, so the query below checks the very location that the current cell
    // stood for.
    const QString code = map->currentLocationCode();
    map->grdWhseLayout_Click();
    EXPECT_EQ(scalar(QStringLiteral("select zone from location where warehouse = 'WH09' and location = '%1'").arg(code)),
              QStringLiteral("COL"));
    // The zone list shows each zone's colour in column 1, and the map paints a location in the
    // colour of its zone.
    const QColor cold = ctl<FlexGrid>(form, "grdZone")->gridModel()->cellBackColor(colRow, 1);
    // Draws the level again, so the colour compared below does not rest on what the click itself
    // painted.
    map->showCurrentLevel();
    EXPECT_EQ(ctl<FlexGrid>(form, "grdWhseLayout")->gridModel()->cellBackColor(bay2, 3), cold);
    form->close();

    // A route of the new warehouse with one drop.
    testDb->adminExec(QStringLiteral(
        "insert into customer_delivery (client, customer, delivery, delivery_name, warehouse) "
        "values ('DEMO', 'CUST09', 'MAIN', 'Annex Canteen', 'WH09')"));
    // The delivery point inserted above belongs to WH09 and names no route, so it is free to be
    // taken as a drop of the new route.
    auto *route = dynamic_cast<frmRoute *>(
        Open_Screen(QStringLiteral("frmRoute"), QStringLiteral("mnuRoutes"), QStringLiteral("Routes")));
    ASSERT_NE(route, nullptr);
    QCoreApplication::processEvents();
    ctl<QLineEdit>(route, "txtRoute")->setText(QStringLiteral("R09"));
    ctl<LookupCombo>(route, "cboWarehouse")->setEditText(QStringLiteral("WH09"));
    // OUT01 is the despatch station made for WH09 in the station step.
    Set_Combo_Text(ctl<LookupCombo>(route, "cboDespatch"), QStringLiteral("OUT01"));
    ctl<QLineEdit>(route, "txtLoadUnit")->setText(QStringLiteral("20"));
    route->cmdSave();
    const int routeRow = findGridRow(ctl<FlexGrid>(route, "Grid"), 0, QStringLiteral("R09"));
    ASSERT_GT(routeRow, 0) << messages.texts().join(u'|').toStdString();
    clickGridRow(ctl<FlexGrid>(route, "Grid"), routeRow);
    EXPECT_EQ(ctl<QLineEdit>(route, "txtSelWhse")->text(), QStringLiteral("WH09"));
    EXPECT_EQ(ctl<QLineEdit>(route, "txtLoadUnit")->text(), QStringLiteral("20"));
    ctl<QTabBar>(route, "tabOption")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(route->Current_Tab, QStringLiteral("DROP"));
    const int point = findGridRow(ctl<FlexGrid>(route, "Grid"), 3, QStringLiteral("CUST09"));
    ASSERT_GT(point, 0);
    // On the drop tab a click is enough to give the point to the route chosen before; there is no
    // save.
    clickGridRow(ctl<FlexGrid>(route, "Grid"), point);
    // As the route's first drop it gets sequence 1. Joining with a null gives null, so a point
    // without a route or sequence could not match.
    EXPECT_EQ(scalar(QStringLiteral("select route || '/' || drop_seq from customer_delivery where customer = 'CUST09'")),
              QStringLiteral("R09/1"));
    // The row is looked up again instead of reusing point, so the check holds wherever the
    // assigned point now stands in the list.
    EXPECT_EQ(ctl<FlexGrid>(route, "Grid")->TextMatrix(findGridRow(ctl<FlexGrid>(route, "Grid"), 3, QStringLiteral("CUST09")), 0), QStringLiteral("R09"));
    route->close();

    // A carrier with a contact.
    auto *entity = dynamic_cast<frmEntity *>(
        Open_Screen(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"), QStringLiteral("Entities")));
    ASSERT_NE(entity, nullptr);
    QCoreApplication::processEvents();
    ctl<QLineEdit>(entity, "txtEntityCode")->setText(QStringLiteral("QCARRIER"));
    ctl<QLineEdit>(entity, "txtEntityName")->setText(QStringLiteral("Quick Carrier"));
    ctl<LookupCombo>(entity, "cboEntityType")->setEditText(QStringLiteral("CARRIER"));
    // The carrier is saved before its contact is entered. The same cmdSave later stores the
    // contact, because it acts on the tab being shown.
    entity->cmdSave();
    ctl<QTabBar>(entity, "tabPage")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ctl<QLineEdit>(entity, "txtContact")->setText(QStringLiteral("Ann Lee"));
    ctl<QLineEdit>(entity, "txtJobTitle")->setText(QStringLiteral("Dispatcher"));
    entity->cmdSave();
    // The header plus the one contact.
    ASSERT_EQ(ctl<FlexGrid>(entity, "grdContact")->Rows(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<FlexGrid>(entity, "grdContact")->TextMatrix(1, 0), QStringLiteral("Ann Lee"));
    EXPECT_EQ(ctl<FlexGrid>(entity, "grdContact")->TextMatrix(1, 1), QStringLiteral("Dispatcher"));
    ctl<QTabBar>(entity, "tabPage")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // Emptied first, so the name and type below can only come from reading the carrier back.
    entity->cmdClear();
    ctl<QLineEdit>(entity, "txtEntityCode")->setText(QStringLiteral("QCARRIER"));
    entity->cmdGet();
    EXPECT_EQ(ctl<QLineEdit>(entity, "txtEntityName")->text(), QStringLiteral("Quick Carrier"));
    EXPECT_EQ(ctl<LookupCombo>(entity, "cboEntityType")->currentText(), QStringLiteral("CARRIER"));
}

// A record read and saved again without an edit stays as it was: values the
// screen's lists do not hold are shown and sent back, blank numbers stay blank.
TEST_F(LayoutEndToEndDbTest, SavingAnUnchangedWarehouseOrStationChangesNothing)
{
    // A station made outside the screen: no dimensions, a status of its own, a stack factor of 3.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update station set stack_factor = 3 where warehouse = 'WH01' and station = 'IN01'")));
    // Turning the whole row into JSON makes a change in any column show up without listing the
    // columns. The two update stamps are taken out because a save may rightly change them.
    const QString warehouseRow = QStringLiteral(
        "select (to_jsonb(w) - 'updated_by' - 'updated_at')::text from warehouse w where warehouse = '%1'");
    const QString stationRow = QStringLiteral(
        "select (to_jsonb(s) - 'updated_by' - 'updated_at')::text from station s where warehouse = 'WH01' and station = 'IN01'");
    auto *form = dynamic_cast<frmWhseSetup *>(
        Open_Screen(QStringLiteral("frmWhseSetup"), QStringLiteral("mnuWhseSetup"), QStringLiteral("Warehouse Setup"),
                    QStringLiteral("g_fWhseSetup")));
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();

    for (const QString &whse : {QStringLiteral("WH01"), QStringLiteral("DC01")}) {
        // Taken before the screen touches the record, so it is the stored state that the save must
        // reproduce.
        const QString before = scalar(warehouseRow.arg(whse));
        form->cmdClear();
        ctl<QLineEdit>(form, "txtWhse")->setText(whse);
        form->cmdGet();
        // Cleared after the read, so the text printed on failure comes from the save alone.
        messages.clear();
        form->cmdSave();
        EXPECT_EQ(scalar(warehouseRow.arg(whse)).toStdString(), before.toStdString()) << whse.toStdString() << ": " << messages.texts().join(u'|').toStdString();
    }

    // The loop ended on DC01, so WH01 is loaded again before the station tab is opened; the
    // station compared below belongs to it.
    form->cmdClear();
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    form->cmdGet();
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("STATION"));
    ctl<QTabBar>(form, "tabStation")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const int row = findGridRow(ctl<FlexGrid>(form, "Grid"), 0, QStringLiteral("IN01"));
    ASSERT_GT(row, 0);
    clickGridRow(ctl<FlexGrid>(form, "Grid"), row);
    // 3 differs from the 1 that a cleared page shows, so it can only have come from the stored
    // station.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStackFactor")->text(), QStringLiteral("3")) << "read with the station";
    EXPECT_EQ(ctl<LookupCombo>(form, "cboStationStatus")->currentText(), QStringLiteral("ACTIVE"));
    // A dimension that was never given must show as blank. Shown as 0, it would be saved as 0 and
    // change the row.
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLength")->text().isEmpty());
    const QString before = scalar(stationRow);
    messages.clear();
    // Sends back everything the page shows, so a value lost or replaced while loading would appear
    // as a difference in the row.
    form->cmdSave();
    EXPECT_EQ(scalar(stationRow).toStdString(), before.toStdString()) << messages.texts().join(u'|').toStdString();
    form->cmdClear();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStackFactor")->text(), QStringLiteral("1")) << "cleared with the page";
}

} // namespace
