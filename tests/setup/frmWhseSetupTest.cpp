/*
 * Drives the warehouse set-up screen, its pages and the separate zoning screen against scripted
 * database answers and message boxes, and checks the calls, boxes and fields that result. A
 * typical test opens the form, enters a warehouse, changes to a page by its tab and then calls a
 * command or click handler directly. Answers must be scripted before the step that reads them, and
 * the warehouse must be entered before another page is chosen, or the screen refuses the change.
 * Calls and boxes add up during a test, so tests clear them just before a step whose effect they
 * count or read first.
 */
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include "core/ScreenKit.h"
#include "setup/frmLocationZoning.h"
#include "setup/frmWhseSetup.h"
#include "setup/WhseSetupAislePage.h"
#include "setup/WhseSetupLitePage.h"
#include "setup/WhseSetupLocationPage.h"
#include "setup/WhseSetupStationPage.h"
#include "setup/WhseSetupWarehousePage.h"
#include "setup/WhseSetupZonePage.h"

#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "support/UiDriver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>

using namespace wms;
using namespace wms::test;

namespace {

// The tabs are data: key_code is the name by which the form and chooseTab know a page, key_desc is
// its caption.
const QStringList kTabColumns = {QStringLiteral("key_code"), QStringLiteral("key_desc"), QStringLiteral("tool_tip")};

// The set-up screen takes its tabs from the database, so a test decides through openSetup which
// pages exist. One tab gives the quick mode, allTabs the full screen.
class WhseSetupTest : public ScreenFixture
{
protected:
    // The tab answer comes first because the form builds its tabs while it opens. The defaults
    // open the full set-up; the quick location tests pass another mode together with the menu
    // option that belongs to it.
    frmWhseSetup *openSetup(const QList<QVariantList> &tabs, const QString &mode = QStringLiteral("g_fWhseSetup"),
                            const QString &option = QStringLiteral("mnuWhseSetup"))
    {
        db.answer(QStringLiteral("app_form_control_get"), kTabColumns, tabs);
        return open<frmWhseSetup>(QStringLiteral("frmWhseSetup"), option, mode);
    }

    // The order is also the order of the tab indexes: WAREHOUSE is index 0, which the facility
    // test relies on when it expects the bar to be back there.
    static QList<QVariantList> allTabs()
    {
        return {{"WAREHOUSE", "Warehouse", ""}, {"STATION", "Stations", ""}, {"ZONE", "Zones", ""},
                {"LOC_SETUP", "Locations Setup", ""}, {"LOC_MAINT", "Location Maintain", ""},
                {"LOC_LITE", "Quick", ""}, {"LOC_ZONE", "Location Zoning", ""}};
    }

};

// With a single tab there is nothing to choose: the bar is disabled, the page is shown at once and
// its list is loaded during opening, for a warehouse that the test never typed.
TEST_F(WhseSetupTest, AModeWithOneTabShowsItsPageOnTheCurrentWarehouse)
{
    auto *form = openSetup({{"LOC_LITE", "Locations", ""}}, QStringLiteral("g_fLocationLite"),
                           QStringLiteral("mnuLocationsLite"));
    ASSERT_NE(form, nullptr);
    // The name sent is mnuLocationLite, without the s of the option mnuLocationsLite that the form
    // was opened with. The two are different names and must not be made alike.
    EXPECT_EQ(db.callsTo(QStringLiteral("app_form_control_get")).value(0),
              QStringLiteral("app_form_control_get  N'CLERK1',  N'mnuLocationLite'"));
    EXPECT_EQ(form->Current_Page, QStringLiteral("LOC_LITE"));
    EXPECT_FALSE(ctl<QTabBar>(form, "tabPage")->isEnabled());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtWhse")->text(), QStringLiteral("WH01"));
    EXPECT_TRUE(ctl<QGroupBox>(form, "fraLite")->isVisibleTo(form));
    EXPECT_FALSE(ctl<QGroupBox>(form, "fraWarehouse")->isVisibleTo(form));
    EXPECT_EQ(db.callsTo(QStringLiteral("get_warehouse_locations")).value(0),
              QStringLiteral("get_warehouse_locations  N'LOCATIONLITE',  N'WH01'"));
}

// In the full mode the test leaves the warehouse box as it opens, and a change to STATION has to
// be refused with a message.
TEST_F(WhseSetupTest, APageOtherThanWarehouseNeedsAFacility)
{
    auto *form = openSetup(allTabs());
    messages.clear();
    // The tab and its page agree while the box shows: back on the warehouse's.
    QStringList behind;
    // The function runs while a box is open, which is the moment at which a tab already moved on
    // with its old page still showing would be seen. It notes the tab index and whether the
    // warehouse frame is visible.
    messages.whileShown([&](const ScriptedMessages::Box &) {
        behind << QString::number(ctl<QTabBar>(form, "tabPage")->currentIndex()) + u' '
                + (ctl<QWidget>(form, "fraWarehouse")->isVisibleTo(form) ? QStringLiteral("shown") : QStringLiteral("hidden"));
    });
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("STATION"));
    // An empty function ends the watching, so later boxes add nothing to the list.
    messages.whileShown({});
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Please specify Facility ID.")});
    // The single entry says two things: just one box was shown, and behind it the tab was already
    // at index 0 with the warehouse frame visible.
    EXPECT_EQ(behind, QStringList{QStringLiteral("0 shown")});
    EXPECT_EQ(form->Current_Page, QStringLiteral("WAREHOUSE"));
    EXPECT_EQ(ctl<QTabBar>(form, "tabPage")->currentIndex(), 0);
}

// The procedure takes its values by position, so the test fixes their number first and then
// samples places along the list. A value added or left out in the middle would shift those behind
// it.
TEST_F(WhseSetupTest, SavingAWarehouseSendsItsTwentyFourValues)
{
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH02"));
    ctl<QLineEdit>(form, "txtDescription")->setText(QStringLiteral("North DC"));
    // The check boxes are saved as one string with a letter for each, in the order check digit,
    // auto zoning, merge prompt. With the first and third ticked and the second left alone,
    // argument 11 becomes YNY.
    ctl<QCheckBox>(form, "chkCheckDigit")->setChecked(true);
    ctl<QCheckBox>(form, "chkPalletMergePrompt")->setChecked(true);
    // The separator for thousands is typed on purpose: the call must carry 1200.5, a number the
    // database can read.
    ctl<QLineEdit>(form, "txtArea")->setText(QStringLiteral("1,200.5"));
    // Opening the screen makes calls too. Without this, the facility list loaded then could pass
    // for the reload after the save.
    db.clearCalls();
    form->cmdSave();
    const QString call = db.callsTo(QStringLiteral("warehouses_update")).value(0);
    const QStringList args = literalsOf(call);
    // The checks below index up to args[23], so a wrong number of values must end the test here.
    ASSERT_EQ(args.size(), 24) << call.toStdString();
    EXPECT_EQ(args[0], QStringLiteral("CLERK1"));
    EXPECT_EQ(args[1], QStringLiteral("WH02"));
    EXPECT_EQ(args[2], QStringLiteral("WAREHOUSE"));
    EXPECT_EQ(args[11], QStringLiteral("YNY"));
    EXPECT_EQ(args[12], QStringLiteral("ACTIVE"));
    EXPECT_EQ(args[18], QStringLiteral("1200.5"));
    EXPECT_EQ(args[23], QStringLiteral("NULL"));
    // The list is reloaded after every save.
    EXPECT_FALSE(db.callsTo(QStringLiteral("get_facility_type")).isEmpty());
}

// The reverse of the save: the letters of warehouse_cfg are read by position into the three check
// boxes.
TEST_F(WhseSetupTest, FlagsReadFromTheRecord)
{
    auto *form = openSetup(allTabs());
    // Short values leave the missing flags off: "Y" ticks the check digit alone and an empty value
    // ticks nothing. In NYNY the second letter ticks auto zoning, and the fourth must not tick any
    // of the three.
    const struct
    {
        const char *cfg;
        bool check, autoZone, merge;
    } cases[] = {{"YNY", true, false, true}, {"Y", true, false, false}, {"", false, false, false}, {"NYNY", false, true, false}};
    for (const auto &c : cases) {
        // Answers left from the case before are dropped, so that Get_Warehouse reads the record of
        // this case.
        db.clearAnswers();
        db.answer(QStringLiteral("get_warehouse"), {QStringLiteral("warehouse_cfg"), QStringLiteral("Status")},
                  {{QString::fromLatin1(c.cfg), QStringLiteral("ACTIVE")}});
        ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
        ASSERT_TRUE(form->warehousePage->Get_Warehouse());
        EXPECT_EQ(ctl<QCheckBox>(form, "chkCheckDigit")->isChecked(), c.check) << c.cfg;
        EXPECT_EQ(ctl<QCheckBox>(form, "chkAutoZone")->isChecked(), c.autoZone) << c.cfg;
        EXPECT_EQ(ctl<QCheckBox>(form, "chkPalletMergePrompt")->isChecked(), c.merge) << c.cfg;
    }
}

// Two conditions guard the delete: an access level of at least 50 and the answer Yes. The level is
// checked first, which the case with level 40 shows by having its Yes ready and still sending
// nothing.
TEST_F(WhseSetupTest, DeletingAWarehouseNeedsTheLevelAndTheAnswerYes)
{
    auto *form = openSetup(allTabs());
    // 50 is the boundary and is itself enough, so it appears with both answers; 60 shows that
    // higher levels pass as well.
    const struct
    {
        int level;
        int answer;
        bool sent;
    } cases[] = {{40, Msg::Yes, false}, {50, Msg::No, false}, {50, Msg::Yes, true}, {60, Msg::Yes, true}};
    for (const auto &c : cases) {
        session.AccessLvl = c.level;
        // Filled in again for each case, because the delete before has emptied the page.
        ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
        db.clearCalls();
        messages.clear();
        messages.answer(c.answer);
        form->cmdDelete();
        EXPECT_EQ(!db.callsTo(QStringLiteral("warehouses_delete")).isEmpty(), c.sent) << c.level << " " << c.answer;
        // The first box tells the two paths apart: below 50 it is the refusal, from 50 on it is
        // the question, whatever the answer to it.
        if (c.level < 50) {
            EXPECT_TRUE(messages.texts().value(0).startsWith(QStringLiteral("Error! Your access level")));
        } else
            EXPECT_TRUE(messages.texts().value(0).contains(QStringLiteral("NO REVERSAL IS POSSIBLE. Proceed?")));
        // Whatever happened, the page is cleared and the list reloaded.
        EXPECT_TRUE(ctl<QLineEdit>(form, "txtWhse")->text().isEmpty());
        EXPECT_FALSE(db.callsTo(QStringLiteral("get_facility_type")).isEmpty());
    }
}

// The warehouse delete is not the only one that asks: for a zone and for an aisle, No must keep
// the procedure from being called.
TEST_F(WhseSetupTest, ZoneAndAisleDeletesAskFirst)
{
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("ZONE"));
    ctl<QLineEdit>(form, "txtZoneCode")->setText(QStringLiteral("AMB"));
    db.clearCalls();
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("del_zone_details")).isEmpty());

    // The code is entered again, so the second attempt does not depend on what the refused one
    // left in the box.
    ctl<QLineEdit>(form, "txtZoneCode")->setText(QStringLiteral("AMB"));
    messages.answer(Msg::Yes);
    db.answerStatus(QStringLiteral("del_zone_details"), 0, QStringLiteral("Zone AMB deleted."));
    form->cmdDelete();
    // The whole text is compared, including the leading exec and the order warehouse, zone, user.
    EXPECT_EQ(db.callsTo(QStringLiteral("del_zone_details")).value(0),
              QStringLiteral("exec del_zone_details  N'WH01',  N'AMB',  N'CLERK1'"));

    // The same toolbar command serves the page now shown: on LOC_SETUP cmdDelete must turn to the
    // aisle and no longer to the zone.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_SETUP"));
    ctl<LookupCombo>(form, "cboAisle")->setEditText(QStringLiteral("A"));
    ctl<QLineEdit>(form, "txtBay_Start")->setText(QStringLiteral("1"));
    db.clearCalls();
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("delete_aisle_definition")).isEmpty());
}

// A storage zone takes at most eight stations of a type. The ninth tick is undone with a message,
// and the eight before it stay.
TEST_F(WhseSetupTest, ANinthStationOfATypeIsTakenBack)
{
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    QList<QVariantList> stations;
    // Ten stations, CI01 to CI10, are more than the limit. The number is padded to two digits, and
    // with the heading the grid has 11 rows.
    for (int i = 1; i <= 10; ++i)
        stations << QVariantList{QStringLiteral("N"), QStringLiteral("CI%1").arg(i, 2, 10, QLatin1Char('0'))};
    db.answer(QStringLiteral("tms_station_master_get2"), {QStringLiteral("selected"), QStringLiteral("station")}, stations);
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("ZONE"));
    FlexGrid *grid = ctl<FlexGrid>(form, "grdCheckIn");
    ASSERT_EQ(grid->Rows(), 11);
    messages.clear();
    // tickStation works on the current row, so the row is set before each call. Rows 1 to 8 become
    // ticked; row 9 goes over the limit and must read N again.
    for (int r = 1; r <= 9; ++r) {
        grid->setRow(r);
        form->zonePage->tickStation(grid);
    }
    // The count is taken from the grid passed in, which is how check-in and despatch can each have
    // a limit of their own.
    EXPECT_EQ(WhseSetupZonePage::Count_Ticked_Rows(grid), 8);
    EXPECT_EQ(grid->TextMatrix(9, 0), QStringLiteral("N"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Maximum allowed is 8 Stations per Storage Zone")});
    // The despatch grid counts apart.
    EXPECT_EQ(WhseSetupZonePage::Count_Ticked_Rows(ctl<FlexGrid>(form, "grdDespatch")), 0);
}

// A zone can be saved once at least one station is ticked in each of the two grids. The saves are
// tried in the order of those checks: nothing ticked, check-in only, then both.
TEST_F(WhseSetupTest, AZoneSavesWithItsStationsInOneTransaction)
{
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    db.answer(QStringLiteral("tms_station_master_get2"), {QStringLiteral("selected"), QStringLiteral("station")},
              {{QStringLiteral("N"), QStringLiteral("CI01")}, {QStringLiteral("N"), QStringLiteral("CI02")}});
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("ZONE"));
    ctl<QLineEdit>(form, "txtZoneCode")->setText(QStringLiteral("AMB"));
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("There is no work station selected for Receiving")});
    // The mark is written straight into the cell without tickStation. Row 2 is CI02, and the
    // despatch mark below goes to row 1, CI01, so a mix-up of the two grids would show in the
    // calls.
    ctl<FlexGrid>(form, "grdCheckIn")->setTextMatrix(2, 0, QStringLiteral("Y"));
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("There is no work station selected for Despatch")});

    ctl<FlexGrid>(form, "grdDespatch")->setTextMatrix(1, 0, QStringLiteral("Y"));
    // The second period tab is what sends W as argument 6 of zones_update.
    ctl<QTabBar>(form, "tabPeriod")->setCurrentIndex(1);
    db.answerStatus(QStringLiteral("zones_update"), 0, QStringLiteral("Zone AMB updated."));
    db.answerStatus(QStringLiteral("zone_station_delete"), 0);
    // Clears what the refused saves and the page change left in the log, so that the counts and
    // the first entries below belong to the accepted save.
    db.clearCalls();
    form->cmdSave();
    const QStringList zones = db.callsTo(QStringLiteral("zones_update"));
    ASSERT_EQ(zones.size(), 1);
    EXPECT_EQ(literalsOf(zones[0]).value(6), QStringLiteral("W"));
    // One call goes out for each ticked station, check-in before despatch. CI01 is offered in both
    // grids but is sent for DESPATCH only, since its check-in mark is still N.
    EXPECT_EQ(db.callsTo(QStringLiteral("zone_station_update")),
              (QStringList{QStringLiteral("zone_station_update  N'WH01',  N'AMB',  N'CHECK-IN',  N'CI02',  N'CLERK1',  N'N'"),
                           QStringLiteral("zone_station_update  N'WH01',  N'AMB',  N'DESPATCH',  N'CI01',  N'CLERK1',  N'N'")}));
    EXPECT_EQ(db.callsTo(QStringLiteral("zone_station_delete")).value(0),
              QStringLiteral("zone_station_delete N'WH01',  N'AMB',  N'CHECK-IN',  N'CLERK1',  N'Y'"));
    // The end of the log must be a begin followed directly by its commit: no second transaction
    // for the stations and no rollback.
    EXPECT_EQ(db.transactionLog().mid(db.transactionLog().size() - 2),
              (QStringList{QStringLiteral("begin"), QStringLiteral("commit")}));
    // An accepted save leaves the page empty, ready for the next zone.
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtZoneCode")->text().isEmpty());
}

// The limit applies while the user types: the excess character is taken off, the text is put in
// capitals and one message names the limit.
TEST_F(WhseSetupTest, AnAisleLongerThanTheLimitIsCut)
{
    // This has to be in place before the form opens, as the test finds Aisle_Digit_Limit set
    // afterwards without asking for it.
    db.answer(QStringLiteral("get_system_config"), {QStringLiteral("SQLstatus"), QStringLiteral("cfg_value")},
              {{0, QString()}});
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_SETUP"));
    ASSERT_EQ(form->Aisle_Digit_Limit, 2);
    messages.clear();
    ctl<LookupCombo>(form, "cboAisle")->setFocus();
    // Typing goes into the line edit of the combo, to pass through the same handling as a user's
    // keys. With the limit of 2, "abc" must end as "AB".
    typeText(ctl<LookupCombo>(form, "cboAisle")->lineEdit(), QStringLiteral("abc"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboAisle")->currentText(), QStringLiteral("AB"));
    // One box for the one excess character; cutting the text must not set off the check a second
    // time.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("Maximum number of characters should not exceed")));
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("2")));
}

// Three clicks go through the steps in turn: without an aisle there is a message and no call, with
// an aisle and No there is no call, and with Yes the call is sent and its answer shown.
TEST_F(WhseSetupTest, GenerationAsksAndSendsTheWarehouse)
{
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_SETUP"));
    messages.clear();
    db.clearCalls();
    form->aislePage->cmdGenerate_Click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Select Required Aisle to create.")});
    ctl<LookupCombo>(form, "cboAisle")->setEditText(QStringLiteral("A"));
    messages.answer(Msg::No);
    form->aislePage->cmdGenerate_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("generate_locations")).isEmpty());
    messages.answer(Msg::Yes);
    db.answerStatus(QStringLiteral("generate_locations"), 0, QStringLiteral("Location Matrix created: 96 new locations."));
    form->aislePage->cmdGenerate_Click();
    // The aisle has to be filled in, yet it is not an argument: the generation is sent for the
    // warehouse and the user.
    EXPECT_EQ(db.callsTo(QStringLiteral("generate_locations")).value(0),
              QStringLiteral("generate_locations  N'WH01',  N'CLERK1'"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Location Matrix created: 96 new locations."));
}

// The quick page edits a few fields of a location, but redefine_locations writes the full set. The
// attributes the page does not show must therefore come from the record read at the click, or a
// quick save would overwrite them.
TEST_F(WhseSetupTest, TheQuickSaveKeepsTheAttributesItDoesNotShow)
{
    auto *form = openSetup({{"LOC_LITE", "Locations", ""}}, QStringLiteral("g_fLocationLite"),
                           QStringLiteral("mnuLocationsLite"));
    ctl<FlexGrid>(form, "Grid")->setRows(2);
    ctl<FlexGrid>(form, "Grid")->setTextMatrix(1, 0, QStringLiteral("A-01-02-01"));
    // Scripted after the form has opened, because opening already reads the list through this same
    // procedure. The next reading, by Grid_Click, gets this record. Its physical sizes differ from
    // the usable ones (1800 against 1700 for the height), so a mix-up of the two would be noticed.
    db.answer(QStringLiteral("get_warehouse_locations"),
              {QStringLiteral("Height"), QStringLiteral("Width"), QStringLiteral("Depth"), QStringLiteral("Volume"),
               QStringLiteral("weight"), QStringLiteral("Zone"), QStringLiteral("Status"), QStringLiteral("checkdigit"),
               QStringLiteral("pallet_unit"), QStringLiteral("multi_sku"), QStringLiteral("Bonded"), QStringLiteral("storage"),
               QStringLiteral("phy_height"), QStringLiteral("phy_width"), QStringLiteral("phy_depth")},
              {{1700, 1200, 1100, 2.244, 1000, QStringLiteral("AMB"), QStringLiteral("AVAIL"), QStringLiteral("07"), 2, 3,
                QStringLiteral("Y"), QStringLiteral("DDRACKS"), 1800, 1300, 1200}});
    ctl<FlexGrid>(form, "Grid")->setRow(1);
    form->Grid_Click();
    ASSERT_EQ(ctl<QLineEdit>(form, "txtLiteLocation")->text(), QStringLiteral("A-01-02-01"));
    // The volume fits the usable sizes of the record: 1.7 x 1.2 x 1.1 = 2.244, with millimetres
    // turned into metres.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLiteVolume")->text(), QStringLiteral("2.244"));
    ctl<QLineEdit>(form, "txtLiteHeight")->setText(QStringLiteral("1600"));
    db.answerStatus(QStringLiteral("redefine_locations"), 0, QStringLiteral("Location A-01-02-01 updated."));
    db.clearCalls();
    form->cmdSave();
    // The height is the one value edited. Argument 6 must follow the edit to 1600, while the
    // others checked must come back as the record had them; the check digit stays text so that 07
    // keeps its zero.
    const QStringList args = literalsOf(db.callsTo(QStringLiteral("redefine_locations")).value(0));
    ASSERT_EQ(args.size(), 17);
    EXPECT_EQ(args[2], QStringLiteral("07"));       // check digit, as text
    EXPECT_EQ(args[3], QStringLiteral("1800"));     // physical dimensions kept as stored
    EXPECT_EQ(args[4], QStringLiteral("1300"));
    EXPECT_EQ(args[5], QStringLiteral("1200"));
    EXPECT_EQ(args[6], QStringLiteral("1600"));     // usable height as edited
    EXPECT_EQ(args[10], QStringLiteral("2"));       // maximum pallets
    EXPECT_EQ(args[11], QStringLiteral("3"));       // maximum different items
    EXPECT_EQ(args[12], QStringLiteral("Y"));       // bonded
    EXPECT_EQ(args[14], QStringLiteral("DDRACKS")); // storage type
    // An accepted save empties the fields without a message.
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLiteLocation")->text().isEmpty());
}

// The volume follows the three dimensions as they are typed, and the weight has an upper limit.
// Input that cannot be used is reported but left in the box.
TEST_F(WhseSetupTest, QuickDimensionsAndWeight)
{
    auto *form = openSetup({{"LOC_LITE", "Locations", ""}}, QStringLiteral("g_fLocationLite"),
                           QStringLiteral("mnuLocationsLite"));
    // The format decides how the volume is rounded for display, so it is fixed here before any
    // dimension is entered.
    Program().Numeric_Format = QStringLiteral("Standard");
    ctl<QLineEdit>(form, "txtLiteWidth")->setText(QStringLiteral("1200"));
    ctl<QLineEdit>(form, "txtLiteDepth")->setText(QStringLiteral("1000"));
    ctl<QLineEdit>(form, "txtLiteHeight")->setText(QStringLiteral("30"));
    // 1200 x 1000 x 30 cubic millimetres are 0.036 cubic metres, shown as 0.04 with two decimals.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLiteVolume")->text(), QStringLiteral("0.04"));
    // A dimension that holds no number is kept for correcting (it was
    // emptied unseen), said when the box is left; the volume waits for it.
    ctl<QLineEdit>(form, "txtLiteHeight")->setText(QStringLiteral("12a"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLiteHeight")->text(), QStringLiteral("12a"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLiteVolume")->text(), QStringLiteral("0.04"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLiteWidth")->text(), QStringLiteral("1200"));
    messages.clear();
    // setText does not emit this signal, so leaving the box is imitated by hand. The message
    // belongs to that moment and not to the typing.
    emit ctl<QLineEdit>(form, "txtLiteHeight")->editingFinished();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().value(0).endsWith(QStringLiteral(" must be a number."))) << messages.texts().value(0).toStdString();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLiteHeight")->text(), QStringLiteral("12a"));
    // A minus sign or a point is the beginning of a number still being typed. Were the box
    // corrected at each change, such a number could never be entered.
    for (const char *onTheWay : {"-", ".", "-5"}) {
        SCOPED_TRACE(onTheWay);
        ctl<QLineEdit>(form, "txtLiteHeight")->setText(QString::fromLatin1(onTheWay));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtLiteHeight")->text(), QString::fromLatin1(onTheWay));
    }
    messages.clear();
    // The limit itself is allowed: 500000 passes without a box, and half a kilogram more brings
    // the message. The text too heavy still stays for the user to correct.
    ctl<QLineEdit>(form, "txtLiteWeight")->setText(QStringLiteral("500000"));
    EXPECT_TRUE(messages.boxes().isEmpty());
    ctl<QLineEdit>(form, "txtLiteWeight")->setText(QStringLiteral("500000.5"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Maximum Load allowed is 500,000 Kg")});
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLiteWeight")->text(), QStringLiteral("500000.5"));
}

// Each failing case must give exactly one message and a false result. The last case passes, and
// the update of the current row is then tried with its values.
TEST_F(WhseSetupTest, LocationValidationStopsTheUpdate)
{
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    // Both lists are scripted before the page is chosen, because their combos are filled from
    // them. Index 0 then stands for AMB and for RACKS, and -1 for nothing selected.
    db.answer(QStringLiteral("get_whse_zone"), {QStringLiteral("zone")}, {{QStringLiteral("AMB")}, {QStringLiteral("CHL")}});
    db.answer(QStringLiteral("parameter_get"), {QStringLiteral("param_code")}, {{QStringLiteral("RACKS")}});
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_MAINT"));
    auto *page = form->locationPage;
    ctl<FlexGrid>(form, "Grid")->setRows(2);
    ctl<FlexGrid>(form, "Grid")->setRow(1);
    // A usable size may equal the physical one but not exceed it: 1000 against 1000 passes, 1001
    // against 1000 is refused. An empty physical height does not switch the check off, since a
    // usable height of 1 is still refused against it.
    const struct
    {
        int zone, storage;
        const char *pHeight, *uHeight, *pDepth, *uDepth;
        const char *message;
    } cases[] = {{-1, 0, "", "", "", "", "Error! Zone must be specified."},
                 {0, -1, "", "", "", "", "Error! Storage Type must be specified."},
                 {0, 0, "", "1", "", "", "Physical Dimension cannot be smaller than Usable Dimension"},
                 {0, 0, "1000", "1000", "1000", "1001", "Physical Dimension cannot be smaller than Usable Dimension"},
                 {0, 0, "1000", "1000", "1000", "1000", nullptr}};
    for (const auto &c : cases) {
        ctl<LookupCombo>(form, "cboLocZone")->setCurrentIndex(c.zone);
        ctl<LookupCombo>(form, "cboLocStorage")->setCurrentIndex(c.storage);
        ctl<QLineEdit>(form, "txtLocPHeight")->setText(QString::fromLatin1(c.pHeight));
        ctl<QLineEdit>(form, "txtLocUHeight")->setText(QString::fromLatin1(c.uHeight));
        ctl<QLineEdit>(form, "txtLocPDepth")->setText(QString::fromLatin1(c.pDepth));
        ctl<QLineEdit>(form, "txtLocUDepth")->setText(QString::fromLatin1(c.uDepth));
        messages.clear();
        EXPECT_EQ(page->Validate_Location_Fields(), c.message == nullptr) << (c.message ? c.message : "passes");
        if (c.message) {
            EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(c.message)});
        }
    }
    // The fields still hold the last case, the one that passes. The update writes them to the
    // current grid row and ticks it in column 0, which marks the row for the later save; nothing
    // here needs the database.
    page->cmdUpdateCurrent_Click();
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->TextMatrix(1, 0), QStringLiteral("Y"));
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->TextMatrix(1, 4), QStringLiteral("AMB"));
}

// Ticked rows go out together as one JSON list, so the database accepts or refuses them as a
// whole. The three cases are acceptance, refusal and a call that fails on the way.
TEST_F(WhseSetupTest, TheTickedLocationsAreSavedInOneCallAllOrNothing)
{
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_MAINT"));
    FlexGrid *g = ctl<FlexGrid>(form, "Grid");
    // The highest column filled below is 18, hence 19 columns.
    g->setCols(19);
    // Rows 1 and 3 are ticked and row 2 is not. An accepted save changes the marks, so the rows
    // are built anew for every case. Columns left out here, such as the width and the weight, are
    // blank on purpose and must arrive as null.
    const auto fill = [g] {
        g->setRows(4);
        const char *marks[] = {"", "Y", "N", "Y"};
        for (int r = 1; r < 4; ++r) {
            g->setTextMatrix(r, 0, QString::fromLatin1(marks[r]));
            g->setTextMatrix(r, 1, QStringLiteral("WH01"));
            g->setTextMatrix(r, 2, QStringLiteral("L%1").arg(r));
            g->setTextMatrix(r, 4, QStringLiteral("AMB"));
            g->setTextMatrix(r, 5, QStringLiteral("RACKS"));
            g->setTextMatrix(r, 7, QStringLiteral("1800"));
            g->setTextMatrix(r, 17, QStringLiteral("AVAIL"));
            g->setTextMatrix(r, 18, QStringLiteral("07"));
        }
        // The quote in the storage type has to survive both the JSON and the SQL text around it.
        g->setTextMatrix(3, 5, QStringLiteral("DD'RACKS"));
    };
    const struct
    {
        const char *name;
        int answer; // 0 accepted, -1 refused, 1 no answer
        const char *message;
        const char *markAfter;
    } cases[] = {{"accepted", 0, "Location modifications have been saved in the database.", "N"},
                 {"refused", -1, "Error! Invalid Zone.", "Y"},
                 // A call that failed is said by the kit alone (no second box).
                 {"call failed", 1, "connection", "Y"}};
    for (const auto &c : cases) {
        fill();
        db.clearCalls();
        db.clearAnswers();
        messages.clear();
        // The accepted answer counts 2 locations, as many as are ticked. The refusal names L3 in
        // its second message and counts 0, though L1 had nothing wrong with it. The third case
        // gives no answer row but a lost connection.
        if (c.answer == 0)
            db.answer(QStringLiteral("redefine_locations_set"), {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"),
                       QStringLiteral("sqlmsg2"), QStringLiteral("updated_count")},
                      {{0, QStringLiteral("2 locations updated."), QString(), 2}});
        else if (c.answer < 0)
            db.answer(QStringLiteral("redefine_locations_set"), {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"),
                       QStringLiteral("sqlmsg2"), QStringLiteral("updated_count")},
                      {{-1, QStringLiteral("Error! Invalid Zone."), QStringLiteral("L3: AMB"), 0}});
        else
            db.fail(QStringLiteral("redefine_locations_set"), DbError{-1, QStringLiteral("server closed the connection"),
                                                                       QString(), true});
        form->locationPage->Redefine_Locations();
        const QStringList calls = db.callsTo(QStringLiteral("redefine_locations_set"));
        ASSERT_GE(calls.size(), 1) << c.name;
        // The space at the end tells the procedure for one location from redefine_locations_set,
        // whose name starts the same way. No row may be sent singly besides the list.
        EXPECT_TRUE(db.callsTo(QStringLiteral("redefine_locations ")).isEmpty()) << c.name;
        const QStringList args = literalsOf(calls.value(0));
        ASSERT_EQ(args.size(), 2) << c.name;
        // The first argument is the list itself. Reading it as JSON makes the checks independent
        // of the order of the keys and of the spacing.
        const QJsonArray rows = QJsonDocument::fromJson(args[0].toUtf8()).array();
        ASSERT_EQ(rows.size(), 2) << c.name; // the ticked rows only
        EXPECT_EQ(rows[0].toObject().value(QStringLiteral("location")).toString(), QStringLiteral("L1"));
        EXPECT_EQ(rows[1].toObject().value(QStringLiteral("location")).toString(), QStringLiteral("L3"));
        EXPECT_EQ(rows[1].toObject().value(QStringLiteral("checkdigit")).toString(), QStringLiteral("07"));
        EXPECT_EQ(rows[1].toObject().value(QStringLiteral("phy_height")).toString(), QStringLiteral("1800"));
        // isNull is false for a key that is missing, so this asks for the key to be present with a
        // null value. A blank cell must not turn into 0 or an empty text.
        EXPECT_TRUE(rows[1].toObject().value(QStringLiteral("phy_width")).isNull());
        EXPECT_TRUE(rows[1].toObject().value(QStringLiteral("weight")).isNull());
        // Texts go as typed, as the single call sends them.
        EXPECT_EQ(rows[1].toObject().value(QStringLiteral("storage")).toString(), QStringLiteral("DD'RACKS"));
        bool found = false;
        // The boxes are searched for a part of the text, since the wording around it may differ
        // and the message need not stand in a particular box.
        for (const QString &text : messages.texts())
            found = found || text.contains(QString::fromLatin1(c.message));
        EXPECT_TRUE(found) << c.name << ": " << messages.texts().join(u'|').toStdString();
        if (c.answer == 1)
            EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("were not saved")))
                << messages.texts().join(u'|').toStdString();
        // Marks go back to N after an accepted save only. After a refusal or a failed call they
        // stay Y, so the same rows can be sent again without ticking them anew.
        EXPECT_EQ(g->TextMatrix(1, 0), QString::fromLatin1(c.markAfter)) << c.name;
        EXPECT_EQ(g->TextMatrix(3, 0), QString::fromLatin1(c.markAfter)) << c.name;
        EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("N")) << c.name;
    }

    // Nothing ticked: nothing is sent and the user is told nothing was saved.
    g->setRows(2);
    g->setTextMatrix(1, 0, QStringLiteral("N"));
    db.clearCalls();
    messages.clear();
    form->locationPage->Redefine_Locations();
    EXPECT_TRUE(db.callsTo(QStringLiteral("redefine_locations_set")).isEmpty());
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("No location is ticked: nothing was saved."));
}

// The maintenance page remembers its aisle between visits, but just for the warehouse it was
// chosen in. An aisle kept for another warehouse would load and change the wrong locations.
TEST_F(WhseSetupTest, AnotherWarehouseStartsWithoutThePreviousAisle)
{
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    db.answer(QStringLiteral("get_aisle"), {QStringLiteral("Aisle")}, {{QStringLiteral("A")}, {QStringLiteral("B")}});
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_MAINT"));
    auto *page = form->locationPage;
    // Row 0 is the heading, so row 2 is the second aisle, B.
    ctl<FlexGrid>(form, "grdAisle")->setRow(2);
    page->grdAisle_Click();
    ASSERT_EQ(ctl<QLineEdit>(form, "txtAisle")->text(), QStringLiteral("B"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("WAREHOUSE"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_MAINT"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtAisle")->text(), QStringLiteral("B")) << "the same warehouse keeps its aisle";

    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("WAREHOUSE"));
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH02"));
    // The list for aisle B of WH01 was read earlier in the test; clearing the log here leaves just
    // the calls made on entering the page for WH02.
    db.clearCalls();
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_MAINT"));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtAisle")->text().isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_warehouse_locations")).isEmpty()) << "no list of another warehouse's aisle";
}

// The filter takes the rows without a tick out of the grid and keeps the others in their order: of
// L1 to L4, with L2 and L4 ticked, the heading and two rows remain.
TEST_F(WhseSetupTest, FilterKeepsTheTickedRows)
{
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_MAINT"));
    FlexGrid *g = ctl<FlexGrid>(form, "Grid");
    g->setRows(5);
    const char *marks[] = {"", "N", "Y", "N", "Y"};
    for (int r = 1; r < 5; ++r) {
        g->setTextMatrix(r, 0, QString::fromLatin1(marks[r]));
        g->setTextMatrix(r, 2, QStringLiteral("L%1").arg(r));
    }
    form->locationPage->cmdFilter_Click();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("L2"));
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("L4"));
}

// ---- the zoning map -----------------------------------------------------------

TEST_F(WhseSetupTest, TheZoningMapPaintsAndRezonesOneLocation)
{
    // The separator for location codes. It is what joins the parts into A-01-01-01 in the update
    // call further down.
    db.answer(QStringLiteral("get_system_config"), {QStringLiteral("SQLstatus"), QStringLiteral("cfg_value")},
              {{0, QStringLiteral("-")}});
    // The first three columns name the place within an aisle, and the aisles follow: A is column 3
    // and B is column 4, the columns the cell checks below use.
    db.answer(QStringLiteral("system_gridtitle_whse_aisle"),
              {QStringLiteral("form_width"), QStringLiteral("col_title"), QStringLiteral("col_width"), QStringLiteral("col_align")},
              {{QVariant(), QStringLiteral("Bay"), 4, QStringLiteral("C")}, {QVariant(), QStringLiteral("Lvl"), 4, QStringLiteral("C")},
               {QVariant(), QStringLiteral("Slot"), 4, QStringLiteral("C")}, {QVariant(), QStringLiteral("A"), 4, QStringLiteral("C")},
               {QVariant(), QStringLiteral("B"), 4, QStringLiteral("C")}});
    db.answer(QStringLiteral("get_zone"), {QStringLiteral("Zone")}, {{QStringLiteral("AMB")}, {QStringLiteral("CHL")}, {QStringLiteral("PCK")}});
    db.answer(QStringLiteral("location_part_get"), {QStringLiteral("location_part")}, {{QStringLiteral("01")}, {QStringLiteral("02")}});
    // The first two records share bay, slot and level and differ in their aisle, so they fill one
    // row of the map. The third has slot 02 and makes a second row, which with the heading gives
    // the 3 rows expected.
    db.answer(QStringLiteral("location_usage_level_get"),
              {QStringLiteral("bay"), QStringLiteral("sLot"), QStringLiteral("Level"), QStringLiteral("Aisle"), QStringLiteral("Zone")},
              {{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("A"), QStringLiteral("AMB")},
               {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("B"), QStringLiteral("CHL")},
               {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("A"), QStringLiteral("PCK")}});
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_ZONE"));
    auto *map = form->findChild<setup::LocationZoningMap *>();
    FlexGrid *layout = ctl<FlexGrid>(form, "grdWhseLayout");
    ASSERT_EQ(layout->Rows(), 3);
    EXPECT_EQ(layout->TextMatrix(1, 0) + layout->TextMatrix(1, 1) + layout->TextMatrix(1, 2), QStringLiteral("010101"));
    // Legend: yellow, then towards blue; the third zone's text is white.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdZone")->gridModel()->cellBackColor(1, 0), QColor(255, 255, 0));
    // The colour moves from yellow to blue in steps of 255 / 3 = 85 for three zones: (255, 255,
    // 0), then (170, 170, 85), then (85, 85, 170). A different number of zones in the answer would
    // change these values.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdZone")->gridModel()->cellBackColor(3, 0), QColor(85, 85, 170));
    EXPECT_EQ(ctl<FlexGrid>(form, "grdZone")->gridModel()->cellForeColor(3, 0), QColor(Qt::white));
    // Row 1, column 4 is aisle B, whose zone is CHL, the second of the legend, and so it has the
    // second colour.
    EXPECT_EQ(layout->gridModel()->cellBackColor(1, 4), QColor(170, 170, 85));
    // Painting leaves the zone of the last painted location current.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdZone")->Row(), 3);

    // A location is rezoned in two clicks: first the zone in the legend, here CHL, then the cell
    // on the map. The cell at row 1, column 3 gives the code A-01-01-01, with the aisle from its
    // column and the other parts from its row.
    ctl<FlexGrid>(form, "grdZone")->setRow(2);
    map->grdZone_Click();
    layout->setRow(1);
    layout->setCol(3);
    // A status above 0 does not count as a refusal: the cell is painted in the colour of the new
    // zone and no box is shown, even though the answer has a text.
    db.answerStatus(QStringLiteral("location_zone_update"), 1, QStringLiteral("warned"));
    db.clearCalls();
    messages.clear();
    map->grdWhseLayout_Click();
    EXPECT_EQ(db.callsTo(QStringLiteral("location_zone_update")).value(0),
              QStringLiteral("location_zone_update N'WH01',  N'A-01-01-01',  N'CHL',  N'CLERK1'"));
    EXPECT_EQ(layout->gridModel()->cellBackColor(1, 3), QColor(170, 170, 85));
    EXPECT_TRUE(messages.boxes().isEmpty());

    // The toolbar's commands change nothing on this page.
    db.clearCalls();
    // The toolbar belongs to the whole form, so its commands can be given while the map is shown.
    // They must not reach the database from here, not even to read.
    form->cmdSave();
    form->cmdDelete();
    form->cmdGet();
    form->cmdClear();
    EXPECT_TRUE(db.calls().isEmpty());
}

// In the status view the colour of a cell stands for the status of the location and its letter for
// how far it is used. A click changes the status, so the colour must change and the letter must
// stay.
TEST_F(WhseSetupTest, TheStatusViewTogglesAndKeepsTheLetter)
{
    db.answer(QStringLiteral("system_gridtitle_whse_aisle"),
              {QStringLiteral("form_width"), QStringLiteral("col_title"), QStringLiteral("col_width"), QStringLiteral("col_align")},
              {{QVariant(), QStringLiteral("Bay"), 4, QStringLiteral("C")}, {QVariant(), QStringLiteral("Lvl"), 4, QStringLiteral("C")},
               {QVariant(), QStringLiteral("Slot"), 4, QStringLiteral("C")}, {QVariant(), QStringLiteral("A"), 4, QStringLiteral("C")}});
    db.answer(QStringLiteral("location_part_get"), {QStringLiteral("location_part")}, {{QStringLiteral("01")}});
    db.answer(QStringLiteral("level_location_status_get"),
              {QStringLiteral("bay"), QStringLiteral("sLot"), QStringLiteral("Level"), QStringLiteral("Aisle"),
               QStringLiteral("Status"), QStringLiteral("used_flag"), QStringLiteral("percent_used")},
              {{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("A"), QStringLiteral("AVAIL"),
                QStringLiteral("B"), 40}});
    auto *form = openSetup(allTabs());
    ctl<QLineEdit>(form, "txtWhse")->setText(QStringLiteral("WH01"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("LOC_ZONE"));
    // The second option changes the map from zones to statuses, after which it is filled from
    // level_location_status_get. The pending events are run before the grid is read.
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    FlexGrid *layout = ctl<FlexGrid>(form, "grdWhseLayout");
    ASSERT_EQ(layout->Rows(), 2);
    // On this map the letter is the used_flag of the record, B. The zoning screen in the next test
    // gets no flag and has to work the letter out.
    EXPECT_EQ(layout->TextMatrix(1, 3), QStringLiteral("B"));
    EXPECT_EQ(layout->gridModel()->cellBackColor(1, 3), QColor(0, 255, 0));
    // The new status comes from the answer, not from the screen: loc_status says BLOCKED, and the
    // cell turns from the green of AVAIL to red.
    db.answer(QStringLiteral("location_status_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("loc_status")},
              {{0, QString(), QString(), QStringLiteral("BLOCKED")}});
    layout->setRow(1);
    layout->setCol(3);
    form->findChild<setup::LocationZoningMap *>()->grdWhseLayout_Click();
    EXPECT_EQ(layout->gridModel()->cellBackColor(1, 3), QColor(255, 0, 0));
    EXPECT_EQ(layout->TextMatrix(1, 3), QStringLiteral("B"));
}

// This is the screen of its own, not the page in the set-up form: the warehouse is picked from a
// grid, and the letter is computed because used_flag is empty. A usage of 25.5 percent must give
// B.
TEST_F(WhseSetupTest, TheZoningScreenComputesLettersFromThePercentage)
{
    db.answer(QStringLiteral("frmPopupHelp_grid_get"), {QStringLiteral("col_1")}, {{QStringLiteral("WH01")}});
    db.answer(QStringLiteral("get_aisle"), {QStringLiteral("Aisle")}, {{QStringLiteral("A")}});
    db.answer(QStringLiteral("location_part_get"), {QStringLiteral("location_part")}, {{QStringLiteral("01")}});
    db.answer(QStringLiteral("level_location_status_get"),
              {QStringLiteral("bay"), QStringLiteral("sLot"), QStringLiteral("Level"), QStringLiteral("Aisle"),
               QStringLiteral("Status"), QStringLiteral("used_flag"), QStringLiteral("percent_used")},
              {{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("A"), QStringLiteral("AVAIL"),
                QString(), 25.5}});
    auto *form = open<frmLocationZoning>(QStringLiteral("frmLocationZoning"), QStringLiteral("mnuLocationZoning"));
    ASSERT_NE(form, nullptr);
    // The status view is chosen before the warehouse, so the map is already in that view when the
    // click on the warehouse fills it.
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(1);
    ctl<FlexGrid>(form, "grdWhse")->setRow(1);
    form->grdWhse_Click();
    FlexGrid *layout = ctl<FlexGrid>(form, "grdWhseLayout");
    // Three columns for the place, one for aisle A and a last one without a heading make 5.
    ASSERT_EQ(layout->Cols(), 5);
    EXPECT_EQ(layout->TextMatrix(0, 3), QStringLiteral("A"));
    EXPECT_EQ(layout->TextMatrix(0, 4), QString());
    ASSERT_EQ(layout->Rows(), 2);
    EXPECT_EQ(layout->TextMatrix(1, 3), QStringLiteral("B"));
}

} // namespace
