// The location and pallet query, the location picker and the item image
// browser over the recording database: the call texts they send and what
// they do with the answers.
#include "inquiry/frmLocationHelp.h"
#include "inquiry/frmQueryItemImage.h"
#include "inquiry/frmQueryPltLoc.h"

#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include "core/ControlText.h"
#include "core/DialogExchange.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "output/ReportClass.h"

#include <QScrollBar>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// A quantity as the program shows it in its numeric format.
QString shownNumber(double value)
{
    // An answer holds a bare number such as 480 while the grid holds text, so the expected value
    // goes through the same format setting before the two are compared.
    QString format = Program().Numeric_Format;
    return Format_Number(value, format);
}

class LocationQueryTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Two aisles make three grid rows with the heading, and four in pallet mode, where the
        // screen adds "All". The row numbers clicked in the tests rest on this.
        db.answer(QStringLiteral("get_aisle"), {QStringLiteral("Aisle")}, {{QStringLiteral("A01")}, {QStringLiteral("B01")}});
        // The recording database gives these two locations for whichever aisle is asked, so rows 1
        // and 2 can be clicked after every change of aisle.
        db.answer(QStringLiteral("get_whse_location_status"),
                  {QStringLiteral("Location"), QStringLiteral("pallet_used"), QStringLiteral("item_used")},
                  {{QStringLiteral("A01-01-1"), 100, 0}, {QStringLiteral("A01-01-2"), 0, 0}});
        db.answer(QStringLiteral("pallet_location_get"), {QStringLiteral("Pallet"), QStringLiteral("Location")},
                  {{QStringLiteral("P123"), QStringLiteral("A01-01-1")}});
    }

    frmQueryPltLoc *openMode(const QString &tag)
    {
        // The menu name follows the tag, so that form and mode agree; a tag other than
        // g_fQueryPallet is taken as location mode.
        auto *form = open<frmQueryPltLoc>(QStringLiteral("frmQueryPltLoc"),
                                          tag == u"g_fQueryPallet" ? QStringLiteral("mnuQryPallet")
                                                                   : QStringLiteral("mnuQryLocation"),
                                          tag);
        // The first lists are loaded by events that opening leaves in the queue, so the tests
        // would find empty grids without this.
        QCoreApplication::processEvents();
        return form;
    }

    QStringList argsOfLast(const QString &procedure) const
    {
        // With three calls recorded this reads index 2. With none it asks for index -1, for which
        // value() gives an empty text, so a call that was not sent shows up as a failed comparison
        // and not as a crash.
        return literalsOf(db.callsTo(procedure).value(db.callsTo(procedure).size() - 1));
    }
};

// ---- frmQueryPltLoc -----------------------------------------------------------------

TEST_F(LocationQueryTest, FirstActivationFillsTheAislesAndTheFirstAisleWithoutAQuery)
{
    auto *form = openMode(QStringLiteral("g_fQueryLocation"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(argsOfLast(QStringLiteral("get_aisle")), QStringList{QStringLiteral("WH01")});
    // The second argument is the zone, which this screen leaves NULL and the picker fills. A01 is
    // simply the first aisle of the answer, taken without a click.
    EXPECT_EQ(argsOfLast(QStringLiteral("get_whse_location_status")),
              (QStringList{QStringLiteral("WH01"), QStringLiteral("NULL"), QStringLiteral("A01"),
                           QStringLiteral("LOCSTKHELPLOC")}));
    // Opening fills the lists at the side but must not start the status query, which waits for a
    // click or a command.
    EXPECT_TRUE(db.callsTo(QStringLiteral("gridbox_location_attribute_get")).isEmpty());
    EXPECT_EQ(ctl<FlexGrid>(form, "grdAisle")->Rows(), 3) << "no \"All\" row in location mode";
    EXPECT_EQ(ctl<FlexGrid>(form, "grdPltLoc")->TextMatrix(1, 0), QStringLiteral("A01-01-1"));
    // The lists beside the status grid show every column whole ("St" / "A"
    // for a location's status is not read): nothing is scrolled out of view.
    QCoreApplication::processEvents();
    for (const char *name : {"grdAisle", "grdPltLoc"}) {
        auto *list = ctl<FlexGrid>(form, name);
        // A scroll range that ends at 0 means that the columns fit the list's width. The events
        // are run first because the range is settled by the layout.
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << name << ": a column cut at the list's edge";
    }
}

TEST_F(LocationQueryTest, StatusQuerySendsThePatternUsageAndStatus)
{
    auto *form = openMode(QStringLiteral("g_fQueryLocation"));
    ASSERT_NE(form, nullptr);
    // A typed text without % gets one at its end, so A-01 is sent as A-01%. One that already holds
    // a % goes out unchanged, as A%1 does, and an empty text becomes % alone. The status tab with
    // the empty name is sent as NULL.
    const struct
    {
        const char *typed;
        const char *status;
        const char *pattern;
        const char *sentStatus;
    } cases[] = {{"A-01", "", "A-01%", "NULL"}, {"A%1", "AVAIL", "A%1", "AVAIL"}, {"", "BLOCKED", "%", "BLOCKED"}};
    for (const auto &c : cases) {
        chooseTab(ctl<QTabBar>(form, "tabStatus"), QString::fromLatin1(c.status));
        ctl<LookupCombo>(form, "cboPltLoc")->setEditText(QString::fromLatin1(c.typed));
        // The calls are cleared after the tab and the text are set, so that what is read below
        // comes from cmdGet.
        db.clearCalls();
        form->cmdGet();
        EXPECT_EQ(argsOfLast(QStringLiteral("gridbox_location_attribute_get")),
                  (QStringList{QStringLiteral("LOCSTK1"), QStringLiteral("WH01"), QString::fromLatin1(c.pattern),
                               QStringLiteral("ALL"), QString::fromLatin1(c.sentStatus)}))
            << c.typed;
    }
    // The set-up above gives no rows for the status query, so the message for an empty result has
    // to be among the texts shown.
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("No records found for specified criterion.")));
}

TEST_F(LocationQueryTest, UsageTabsOtherThanAllEmptyTheLocation)
{
    auto *form = openMode(QStringLiteral("g_fQueryLocation"));
    ASSERT_NE(form, nullptr);
    auto *location = ctl<LookupCombo>(form, "cboPltLoc");
    location->setEditText(QStringLiteral("A01-01-1"));
    // Choosing the tab sends the query by itself, which is why no cmdGet follows. The usage is the
    // fourth argument, read below at index 3.
    chooseTab(ctl<QTabBar>(form, "tabUsage"), QStringLiteral("OCCUPIED"));
    EXPECT_TRUE(location->currentText().isEmpty());
    EXPECT_EQ(argsOfLast(QStringLiteral("gridbox_location_attribute_get")).value(3), QStringLiteral("OCCUPIED"));
    // The text is put back first, so that the change to ALL has something it could wrongly empty.
    location->setEditText(QStringLiteral("A01-01-1"));
    chooseTab(ctl<QTabBar>(form, "tabUsage"), QStringLiteral("ALL"));
    EXPECT_EQ(location->currentText(), QStringLiteral("A01-01-1"));
}

TEST_F(LocationQueryTest, LocationHistoryIncludesTheWholeEndDayAndTheReportTheDatesPicked)
{
    auto *form = openMode(QStringLiteral("g_fQueryLocation"));
    ASSERT_NE(form, nullptr);
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("HISTORY"));
    ctl<QDateEdit>(form, "DTPickerStartDate")->setDate(QDate(2026, 5, 1));
    ctl<QDateEdit>(form, "DTPickerEndDate")->setDate(QDate(2026, 5, 31));
    ctl<LookupCombo>(form, "cboPltLoc")->setEditText(QStringLiteral("A01-01-1"));
    db.clearCalls();
    form->cmdGet();
    const QString call = db.callsTo(QStringLiteral("gridbox_movements_history_get")).value(0);
    // NULL stands where pallet mode sends its pallet. The text is compared as a whole, so the
    // double spaces after some of the commas belong to what is expected.
    EXPECT_TRUE(call.contains(QStringLiteral("N'MVHIST1',  N'DATE',  N'WH01', NULL,  N'A01-01-1'"))) << call.toStdString();
    // The end day 31 May is sent as 1 June, the start of the next day, so that a movement at any
    // hour of the 31st still falls within the period.
    EXPECT_TRUE(call.contains(QStringLiteral("2026-05-01")) && call.contains(QStringLiteral("2026-06-01")))
        << call.toStdString();
    EXPECT_TRUE(messages.texts().contains(
        QStringLiteral("No records matching search criterion found for location A01-01-1.")));

    form->LocHistoryReport(true);
    const auto &parameters = Report_Engine().parameterList();
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Location History.rpt"));
    // In location mode the list ends after five parameters; the pallet would be the sixth, as the
    // pallet report test below reads it. The check also guards the indexing that follows.
    ASSERT_EQ(parameters.size(), 5);
    EXPECT_EQ(parameters[2].second, QStringLiteral("2026-05-01"));
    // The report gets the end day as it was picked. The extra day belongs to the query alone, so
    // it must not be written back into the date field.
    EXPECT_EQ(parameters[3].second, QStringLiteral("2026-05-31"));
}

TEST_F(LocationQueryTest, HistoryWithoutALocationOrPalletIsRefused)
{
    for (const QString &tag : {QStringLiteral("g_fQueryLocation"), QStringLiteral("g_fQueryPallet")}) {
        auto *form = openMode(tag);
        ASSERT_NE(form, nullptr);
        chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("HISTORY"));
        // Choosing the tab may already have sent a query or shown a box, so both records are
        // emptied and what follows comes from cmdGet.
        db.clearCalls();
        messages.clear();
        form->cmdGet();
        // The check for an empty field comes before the query, so the user gets a message and the
        // database gets no call.
        EXPECT_TRUE(db.callsTo(QStringLiteral("gridbox_movements_history_get")).isEmpty());
        EXPECT_EQ(messages.lastBox().text, tag == u"g_fQueryPallet" ? QStringLiteral("Error! Pallet No must be specified.")
                                                                    : QStringLiteral("Error! Location No must be specified."));
    }
}

// A pallet without history: the query goes by the stored ID, the message
// names the pallet as the user typed it.
TEST_F(LocationQueryTest, PalletHistoryWithoutRowsNamesThePalletAsTyped)
{
    auto *form = openMode(QStringLiteral("g_fQueryPallet"));
    ASSERT_NE(form, nullptr);
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("HISTORY"));
    ctl<LookupCombo>(form, "cboPltLoc")->setEditText(QStringLiteral("P123"));
    // The answer has a column but no rows, which is a query that worked and found nothing.
    db.answer(QStringLiteral("gridbox_movements_history_get"), {QStringLiteral("Location")}, {});
    db.clearCalls();
    messages.clear();
    form->cmdGet();
    // The suffix is a 0: P123 as typed goes out as P1230. It stands in the fourth argument, where
    // a location's history sends NULL.
    EXPECT_EQ(argsOfLast(QStringLiteral("gridbox_movements_history_get")).value(3), QStringLiteral("P1230"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("No records matching search criterion found for pallet P123."));
}

TEST_F(LocationQueryTest, PalletModeListsEveryAisleAndSendsThePalletWithItsSuffix)
{
    auto *form = openMode(QStringLiteral("g_fQueryPallet"));
    ASSERT_NE(form, nullptr);
    auto *aisles = ctl<FlexGrid>(form, "grdAisle");
    ASSERT_EQ(aisles->Rows(), 4);
    EXPECT_EQ(aisles->TextMatrix(3, 0), QStringLiteral("All"));
    // Row 3 is the added "All" row. It is sent as that word in the aisle argument, while the
    // second argument, the place for a single pallet, stays NULL.
    clickGridRow(aisles, 3);
    EXPECT_EQ(argsOfLast(QStringLiteral("pallet_location_get")),
              (QStringList{QStringLiteral("WH01"), QStringLiteral("NULL"), QStringLiteral("PALLET_QUERY"),
                           QStringLiteral("All")}));

    // Nothing on P123: the history list tells a pallet never made from an
    // empty one by the pallet itself, not by a pallet that merely begins so.
    const struct
    {
        QList<QVariantList> history;
        const char *message;
    } cases[] = {{{{QStringLiteral("P1234")}}, "Pallet P123 has not been created in the database."},
                 {{{QStringLiteral("P1234")}, {QStringLiteral("P123")}}, "Pallet P123 is empty."}};
    // Answers for one procedure are used in the order they were registered. Both are set up before
    // the second loop, so each pass has to send exactly one get_history_pallet call to meet its
    // own case.
    for (const auto &c : cases)
        db.answer(QStringLiteral("get_history_pallet"), {QStringLiteral("pallet")}, c.history);
    for (const auto &c : cases) {
        ctl<LookupCombo>(form, "cboPltLoc")->setEditText(QStringLiteral("P123"));
        db.clearCalls();
        form->cmdGet();
        // The two queries name the pallet differently: the stock query takes the ID with its
        // suffix, P1230, and the history list takes the text as typed, P123. Swapping them would
        // break the comparison behind the message.
        EXPECT_EQ(argsOfLast(QStringLiteral("gridbox_warehouse_pallet_get")),
                  (QStringList{QStringLiteral("PLTSTK1"), QStringLiteral("WH01"), QStringLiteral("P1230")}));
        EXPECT_EQ(argsOfLast(QStringLiteral("get_history_pallet")),
                  (QStringList{QStringLiteral("WH01"), QStringLiteral("P123")}));
        EXPECT_EQ(messages.lastBox().text, QString::fromLatin1(c.message));
    }
}

TEST_F(LocationQueryTest, PalletStatusWithoutAPalletAsksForOne)
{
    auto *form = openMode(QStringLiteral("g_fQueryPallet"));
    ASSERT_NE(form, nullptr);
    db.clearCalls();
    // Nothing has been typed or clicked since the form opened, so the pallet field is still empty
    // when the command runs.
    form->cmdGet();
    EXPECT_TRUE(db.callsTo(QStringLiteral("gridbox_warehouse_pallet_get")).isEmpty());
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Pallet No must be specified."));
}

TEST_F(LocationQueryTest, PalletReportsAreAboutThePalletByItsId)
{
    // The pallet's ID with its check suffix, as the pallet queries send it;
    // where the pallet stands is not asked, and no location goes with it.
    struct Case
    {
        const char *tab, *report;
        // These positions count from 1, as a report numbers its parameters, so the checks below
        // subtract 1 to index the list.
        int locationParm, palletParm;
    } cases[] = {{"STATUS", "Warehouse Locations - Detail.Rpt", 6, 7}, {"HISTORY", "Location History.rpt", 2, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        auto *form = openMode(QStringLiteral("g_fQueryPallet"));
        ASSERT_NE(form, nullptr);
        chooseTab(ctl<QTabBar>(form, "tabOption"), QString::fromLatin1(c.tab));
        ctl<LookupCombo>(form, "cboPltLoc")->setEditText(QStringLiteral("P123"));
        db.clearCalls();
        // The report engine is shared and keeps its last report name. Emptying it first means that
        // a name found afterwards was set by this preview.
        Report_Engine().reportName(QString());
        form->cmdPreview();
        EXPECT_TRUE(db.callsTo(QStringLiteral("pallet_location_get")).isEmpty());
        EXPECT_EQ(Report_Engine().reportName(), QString::fromLatin1(c.report));
        const auto parms = Report_Engine().parameterList();
        // The list has to reach the pallet's position before it is indexed below, or the test
        // would read past its end.
        ASSERT_GE(parms.size(), c.palletParm);
        EXPECT_EQ(parms[c.palletParm - 1].second, QStringLiteral("P1230"));
        EXPECT_TRUE(parms[c.locationParm - 1].second.isEmpty());

        // Without a pallet nothing is printed and the user is told why.
        ctl<LookupCombo>(form, "cboPltLoc")->setEditText(QString());
        // The name from the preview above is still set and would look like a second report, so it
        // is emptied again.
        Report_Engine().reportName(QString());
        form->cmdPreview();
        EXPECT_TRUE(Report_Engine().reportName().isEmpty());
        EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Pallet No must be specified."));
    }
}

TEST_F(LocationQueryTest, AWarehouseTypedOverTheAislesReloadsThem)
{
    auto *form = openMode(QStringLiteral("g_fQueryLocation"));
    ASSERT_NE(form, nullptr);
    auto *warehouse = ctl<LookupCombo>(form, "cboWarehouse");
    // The reload hangs on leaving the warehouse field, so the field needs the focus before its
    // text is changed.
    warehouse->setFocus();
    db.clearCalls();
    warehouse->setEditText(QStringLiteral("WH02"));
    // Moving the focus away completes the entry. Both the aisles and the first aisle's locations
    // then have to be read again for the new warehouse.
    ctl<LookupCombo>(form, "cboPltLoc")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(argsOfLast(QStringLiteral("get_aisle")), QStringList{QStringLiteral("WH02")});
    EXPECT_EQ(argsOfLast(QStringLiteral("get_whse_location_status")).value(0), QStringLiteral("WH02"));
}

TEST_F(LocationQueryTest, ACallerPresetsTheLocationAndAsksForIt)
{
    // The caller here knows just the screen's name and reaches its controls and its command by
    // name as well, so renaming one of them breaks such callers without a compile error.
    QWidget *form = Open_Screen(QStringLiteral("frmQueryPltLoc"), QString(), QStringLiteral("Test"),
                                QStringLiteral("g_fQueryLocation"));
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();
    setControlText(form->findChild<QWidget *>(QStringLiteral("cboWarehouse")), QStringLiteral("WH01"));
    setControlText(form->findChild<QWidget *>(QStringLiteral("cboPltLoc")), QStringLiteral("A01-01-1"));
    db.clearCalls();
    ASSERT_TRUE(callFormCommand(form, QStringLiteral("cmdGet")));
    // The preset text is treated like a typed one and gets its % at the end.
    EXPECT_EQ(argsOfLast(QStringLiteral("gridbox_location_attribute_get")).value(2), QStringLiteral("A01-01-1%"));
}

TEST_F(LocationQueryTest, ClickingAislesAndLocationsKeepsOneBoldRowInEach)
{
    auto *form = openMode(QStringLiteral("g_fQueryLocation"));
    ASSERT_NE(form, nullptr);
    auto *aisles = ctl<FlexGrid>(form, "grdAisle");
    auto *list = ctl<FlexGrid>(form, "grdPltLoc");
    // The order mixes clicks in the list with aisle clicks that fill it again, so a bold mark left
    // behind on an earlier row would be counted below.
    clickGridRow(list, 1);
    clickGridRow(aisles, 2);
    clickGridRow(list, 2);
    clickGridRow(aisles, 1);
    clickGridRow(list, 1);
    clickGridRow(list, 2);
    auto boldRows = [](FlexGrid *grid) {
        int bold = 0;
        for (int r = 1; r < grid->Rows(); ++r) {
            // CellFontBold answers for the current cell, so row and column are moved first. This
            // changes the grid's selection, which is why the counting waits until the clicks are
            // done.
            grid->setRow(r);
            grid->setCol(0);
            bold += grid->CellFontBold() ? 1 : 0;
        }
        return bold;
    };
    EXPECT_EQ(boldRows(aisles), 1);
    EXPECT_EQ(boldRows(list), 1);
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPltLoc")->currentText(), QStringLiteral("A01-01-2"));
}

// ---- frmLocationHelp ----------------------------------------------------------------

class LocationPickerTest : public LocationQueryTest
{
protected:
    // The base set-up comes first because the picker reads its aisles and locations from the
    // answers registered there.
    void SetUp() override
    {
        LocationQueryTest::SetUp();
        // These give zone rows 1 and 2, and the picker adds "All Zones" as row 3; the cases below
        // click by these numbers.
        db.answer(QStringLiteral("zone_client_warehouse_get"), {QStringLiteral("Zone")},
                  {{QStringLiteral("A")}, {QStringLiteral("B")}});
        // One stock row means that the item grid has two rows while a location is picked and one,
        // the heading, when it is emptied.
        db.answer(QStringLiteral("rpt_location_status_attribute"),
                  {QStringLiteral("Client"), QStringLiteral("Item_No"), QStringLiteral("qty_avail"), QStringLiteral("Grade")},
                  {{QStringLiteral("ACME"), QStringLiteral("CEREAL-500"), 480, QStringLiteral("A")}});
    }
};

TEST_F(LocationPickerTest, TheReceiptHandOverGivesTheLocationClickedLast)
{
    frmLocationHelp picker;
    // Warehouse and client are handed over before the picker is shown, because the zones are read
    // for them as it opens.
    setControlText(picker.findChild<QWidget *>(QStringLiteral("txtWarehouse")), QStringLiteral("WH01"));
    setTag(picker.findChild<QWidget *>(QStringLiteral("txtWarehouse")), QStringLiteral("ACME"));
    runInModal(&picker, [&] {
        EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("zone_client_warehouse_get")).value(0)),
                  (QStringList{QStringLiteral("ACME"), QStringLiteral("WH01")}));
        auto *zones = test::child<FlexGrid>(&picker, "grdZone");
        EXPECT_EQ(zones->TextMatrix(zones->Rows() - 1, 0), QStringLiteral("All Zones"));
        auto *locations = test::child<FlexGrid>(&picker, "grdLocation");
        clickGridRow(locations, 1);
        EXPECT_EQ(test::child<FlexGrid>(&picker, "grdItem")->TextMatrix(1, 2), shownNumber(480));
        // The client argument is ALL although the caller named a client, so the picker shows what
        // stands in the location whoever owns it.
        EXPECT_TRUE(db.lastCall().contains(QStringLiteral("rpt_location_status_attribute  N'WH01', N'A01-01-1', N'ALL'")))
            << db.lastCall().toStdString();
        // A second location is clicked before Select, so the tag has to follow the latest click
        // and not keep the first.
        clickGridRow(locations, 2);
        test::child<QPushButton>(&picker, "cmdSelect")->click();
    });
    EXPECT_EQ(Tag(picker.findChild<QWidget *>(QStringLiteral("cmdSelect"))), QStringLiteral("Y"));
    EXPECT_EQ(Tag(picker.findChild<QWidget *>(QStringLiteral("grdLocation"))), QStringLiteral("A01-01-2"));
}

TEST_F(LocationPickerTest, AnotherZoneOrAisleLetsGoOfThePickedLocationAndItsStock)
{
    // The cases are another aisle, another zone and the added "All Zones" row; each of them
    // replaces the list from which the location was picked.
    struct Case
    {
        const char *grid;
        int row;
    } cases[] = {{"grdAisle", 2}, {"grdZone", 2}, {"grdZone", 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " row " + std::to_string(c.row));
        // Each case gets a new picker, so that no tag or selection from the case before can decide
        // the result.
        frmLocationHelp picker;
        setControlText(picker.findChild<QWidget *>(QStringLiteral("txtWarehouse")), QStringLiteral("WH01"));
        runInModal(&picker, [&] {
            auto *stock = test::child<FlexGrid>(&picker, "grdItem");
            clickGridRow(test::child<FlexGrid>(&picker, "grdLocation"), 1);
            ASSERT_EQ(stock->Rows(), 2);
            clickGridRow(test::child<FlexGrid>(&picker, c.grid), c.row);
            EXPECT_EQ(stock->Rows(), 1) << "the stock of a location no longer shown";
            // Boxes from earlier cases are cleared, so the one read below has to come from this
            // press of Select.
            messages.clear();
            test::child<QPushButton>(&picker, "cmdSelect")->click();
            EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please select Location from grid"));
            EXPECT_TRUE(picker.isVisible()) << "nothing picked: the picker stays open";
            picker.reject();
        });
        // Select has to give up the earlier pick completely: the answer is N and the location tag
        // is empty, so a caller that reads just one of the two is not misled.
        EXPECT_EQ(Tag(picker.findChild<QWidget *>(QStringLiteral("cmdSelect"))), QStringLiteral("N"));
        EXPECT_TRUE(Tag(picker.findChild<QWidget *>(QStringLiteral("grdLocation"))).isEmpty());
    }
}

TEST_F(LocationPickerTest, SelectWithoutALocationHandsNothingBack)
{
    frmLocationHelp picker;
    setControlText(picker.findChild<QWidget *>(QStringLiteral("txtWarehouse")), QStringLiteral("WH01"));
    runInModal(&picker, [&] {
        test::child<QPushButton>(&picker, "cmdSelect")->click();
        EXPECT_TRUE(picker.isVisible()) << "the picker stays open";
        picker.reject();
    });
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please select Location from grid"));
    // The caller is told by N, and not by an empty tag, that nothing was picked.
    EXPECT_EQ(Tag(picker.findChild<QWidget *>(QStringLiteral("cmdSelect"))), QStringLiteral("N"));
}

TEST_F(LocationPickerTest, TheTaskHandOverStartsAtItsZoneAndAllZonesGoesAsText)
{
    // The handler is set before the exchange starts, because exchangeWithDialog returns just when
    // the dialog has closed.
    handleNextModal([this](QWidget *dialog) {
        auto *zones = test::child<FlexGrid>(dialog, "grdZone");
        // The zone passed by the caller decides the starting row, so the picker opens on B, the
        // second zone, and not on the first.
        EXPECT_EQ(zones->TextMatrix(zones->Row(), 0), QStringLiteral("B"));
        EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("get_aisle")).last()),
                  (QStringList{QStringLiteral("WH01"), QStringLiteral("NULL"), QStringLiteral("B")}));
        // The last row is the added one. Its words are sent as the zone argument itself and not
        // turned into NULL, so the procedures have to know the text "All Zones".
        clickGridRow(zones, zones->Rows() - 1);
        EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("get_aisle")).last()).value(2), QStringLiteral("All Zones"));
        EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("get_whse_location_status")).last()).value(1),
                  QStringLiteral("All Zones"));
        clickGridRow(test::child<FlexGrid>(dialog, "grdLocation"), 2);
        test::child<QPushButton>(dialog, "cmdSelect")->click();
    });
    const auto answer = exchangeWithDialog(QStringLiteral("frmLocationHelp"), {{QStringLiteral("warehouse"), QStringLiteral("WH01")},
                                                                               {QStringLiteral("client"), QStringLiteral("ACME")},
                                                                               {QStringLiteral("zone"), QStringLiteral("B")}});
    // The answer is optional and is dereferenced on the next line, so a closed dialog has to stop
    // the test here.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value(QStringLiteral("location")), QStringLiteral("A01-01-2"));
}

TEST_F(LocationPickerTest, AClientWithoutZonesSeesEmptyListsWithoutAnErrorBox)
{
    // The zones from the set-up would be answered first if they stayed registered. Clearing
    // removes the grid layout answers too, so those are put back before the empty zone list is
    // added.
    db.clearAnswers();
    answerGridLayout(db, 26);
    db.answer(QStringLiteral("zone_client_warehouse_get"), {QStringLiteral("Zone")}, {});
    frmLocationHelp picker;
    setControlText(picker.findChild<QWidget *>(QStringLiteral("txtWarehouse")), QStringLiteral("WH01"));
    runInModal(&picker, [&] {
        EXPECT_EQ(test::child<FlexGrid>(&picker, "grdZone")->Rows(), 1) << "no \"All Zones\" without zones";
        // Without a zone the chain stops: no aisles are asked for, and so no later list can run
        // into an error box.
        EXPECT_TRUE(db.callsTo(QStringLiteral("get_aisle")).isEmpty());
    });
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(LocationPickerTest, ClosingThePickerAnswersNo)
{
    handleNextModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    const auto answer = exchangeWithDialog(QStringLiteral("frmLocationHelp"), {{QStringLiteral("warehouse"), QStringLiteral("WH01")},
                                                                               {QStringLiteral("client"), QStringLiteral("ACME")}});
    // Closing gives no value at all, which a caller can tell apart from an answer that holds an
    // empty location.
    EXPECT_FALSE(answer.has_value());
}

// ---- frmQueryItemImage ---------------------------------------------------------------

class ItemImageTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // folder.
        ASSERT_TRUE(folder.isValid());
        images = folder.path() + QStringLiteral("/images");
        QDir().mkpath(images);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        // The format is given outright because save would otherwise go by the suffix, and the
        // second name ends in JPG.
        for (const QString &name : {QStringLiteral("CEREAL.png"), QStringLiteral("No Image.JPG")})
            ASSERT_TRUE(picture.save(images + u'/' + name, "PNG"));
        // This file really exists one level above the image folder, so an empty path for it in the
        // test means its place was turned down and not that it was missing.
        QFile outside(folder.path() + QStringLiteral("/secret.png"));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        session.ImagePath = images;
        // The chosen item lives in program-wide state that outlasts a test, so a value left by an
        // earlier one is cleared.
        Program().Selected_Image_Item.clear();
    }

    void answerItem(const QString &file)
    {
        // The file name stands under data_string as well as under its own column, so the answer
        // serves a request for one field and a request for several.
        db.answer(QStringLiteral("product_field_get"),
                  {QStringLiteral("data_string"), QStringLiteral("status"), QStringLiteral("image_filename"),
                   QStringLiteral("Description")},
                  {{file, QStringLiteral("ACTIVE"), file, QStringLiteral("Crunchy Oat Cereal")}});
    }

    // The folder and the pictures in it are deleted when this member is destroyed, so their paths
    // hold for one test only.
    QTemporaryDir folder;
    QString images;
};

TEST_F(ItemImageTest, PicturesComeOnlyFromTheImageFolder)
{
    frmQueryItemImage dialog;
    setControlText(dialog.findChild<QWidget *>(QStringLiteral("txtClient")), QStringLiteral("ACME"));
    setControlText(dialog.findChild<QWidget *>(QStringLiteral("txtProduct")), QStringLiteral("CEREAL-500"));
    // A plain name is joined to the image folder, and an empty one falls back to "No Image.JPG". A
    // name that leads out of the folder, to a share or to a web address gives no path, written
    // here as an empty text.
    const struct
    {
        QString stored;
        QString shown;
    } cases[] = {{QStringLiteral("CEREAL.png"), images + QStringLiteral("/CEREAL.png")},
                 {QString(), images + QStringLiteral("/No Image.JPG")},
                 {QStringLiteral("../secret.png"), QString()},
                 {folder.path() + QStringLiteral("/secret.png"), QString()},
                 {QStringLiteral("\\\\server\\share\\CEREAL.png"), QString()},
                 {QStringLiteral("//server/share/CEREAL.png"), QString()},
                 {QStringLiteral("http://example.com/CEREAL.png"), QString()}};
    // The seven answers are queued in the order of the cases, so Item_Picture_Path has to ask once
    // per pass; a second call would take the next case's file.
    for (const auto &c : cases)
        answerItem(c.stored);
    for (const auto &c : cases) {
        db.clearCalls();
        // Both sides are made absolute, so that the file counts and not the spelling of its path.
        // An empty expectation is compared as empty.
        EXPECT_EQ(QFileInfo(dialog.Item_Picture_Path()).absoluteFilePath(),
                  c.shown.isEmpty() ? QString() : QFileInfo(c.shown).absoluteFilePath())
            << c.stored.toStdString();
        EXPECT_EQ(db.calls().value(0),
                  QStringLiteral("product_field_get  N'ACME',  N'CEREAL-500', 'image_filename, image_filename, Description' "));
        // The field shows the stored name even when no picture is given for it, so the user can
        // see what the item holds.
        EXPECT_EQ(ctl<QLineEdit>(&dialog, "txtFileName")->text(), c.stored);
    }
}

TEST_F(ItemImageTest, AnItemWithoutARowShowsNoOtherItemsFile)
{
    frmQueryItemImage dialog;
    setControlText(dialog.findChild<QWidget *>(QStringLiteral("txtClient")), QStringLiteral("ACME"));
    setControlText(dialog.findChild<QWidget *>(QStringLiteral("txtProduct")), QStringLiteral("CEREAL-500"));
    answerItem(QStringLiteral("CEREAL.png"));
    db.answer(QStringLiteral("product_field_get"), {QStringLiteral("data_string")}, {});
    // The first call takes the answer with a file and fills the fields. Without it, the second
    // call, which gets no row, would have nothing to clear and the checks below would prove
    // little.
    dialog.Item_Picture_Path();
    EXPECT_TRUE(dialog.Item_Picture_Path().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(&dialog, "txtFileName")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(&dialog, "txtProductDescription")->text().isEmpty());
}

TEST_F(ItemImageTest, TheListsCascadeAndOkHandsTheItemBack)
{
    // This one answer serves every list, so each level of the cascade holds the single code SUNNY
    // and passes it on as the choice for the next.
    db.answer(QStringLiteral("get_treeview_product"), {QStringLiteral("code")}, {{QStringLiteral("SUNNY")}});
    answerItem(QStringLiteral("CEREAL.png"));
    handleNextModal([this](QWidget *dialog) {
        EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("get_treeview_product")).value(0)),
                  (QStringList{QStringLiteral("QRYIMAGE_BRAND"), QStringLiteral("ACME"), QStringLiteral("CLERK1"),
                               QStringLiteral("Y"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL")}));
        // The item list is the fourth call. Its last three arguments carry the choices made in the
        // lists before it, where the first call still sent NULL for all three.
        EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("get_treeview_product")).value(3)),
                  (QStringList{QStringLiteral("QRYIMAGE_ITEM"), QStringLiteral("ACME"), QStringLiteral("CLERK1"),
                               QStringLiteral("Y"), QStringLiteral("SUNNY"), QStringLiteral("SUNNY"),
                               QStringLiteral("SUNNY")}));
        // Row 1 is the one brand from the answer, and the dialog adds "All Brands" after it.
        EXPECT_EQ(test::child<FlexGrid>(dialog, "grdBrand")->TextMatrix(2, 0), QStringLiteral("All Brands"));
        // The picture is there before any click, so the item handed over by the caller has to be
        // looked up as the dialog opens.
        EXPECT_FALSE(test::child<QLabel>(dialog, "picImage")->pixmap().isNull()) << "the preset item's picture";
        clickGridRow(test::child<FlexGrid>(dialog, "grdItem"), 1);
        EXPECT_EQ(test::child<QLineEdit>(dialog, "txtProduct")->text(), QStringLiteral("SUNNY"));
        test::child<QPushButton>(dialog, "cmdOK")->click();
    });
    const auto answer = exchangeWithDialog(QStringLiteral("frmQueryItemImage"),
                                           {{QStringLiteral("client"), QStringLiteral("ACME")},
                                            {QStringLiteral("item"), QStringLiteral("CEREAL-500")}});
    ASSERT_TRUE(answer.has_value());
    // The item goes back in two ways, through the program-wide field and through the dialog's
    // answer, and both have to carry the clicked item, not the preset CEREAL-500.
    EXPECT_EQ(Program().Selected_Image_Item, QStringLiteral("SUNNY"));
    EXPECT_EQ(answer->value(QStringLiteral("item")), QStringLiteral("SUNNY"));
}

TEST_F(ItemImageTest, AnEmptyItemListOrClientChoosesNothing)
{
    db.answer(QStringLiteral("get_treeview_product"), {QStringLiteral("code")}, {});
    handleNextModal([this](QWidget *dialog) {
        // The list is empty, so row 0, the heading, is all there is to click; it must not be taken
        // for an item and looked up.
        clickGridRow(test::child<FlexGrid>(dialog, "grdItem"), 0);
        EXPECT_TRUE(db.callsTo(QStringLiteral("product_field_get")).isEmpty());
        test::child<QPushButton>(dialog, "cmdStockQuery")->click();
        // The stock query stops at its message about the client and leaves the dialog open, so the
        // handler closes it to let the exchange return.
        static_cast<QDialog *>(dialog)->reject();
    });
    exchangeWithDialog(QStringLiteral("frmQueryItemImage"), {{QStringLiteral("client"), QString()}});
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please specify Client."));
    EXPECT_TRUE(Program().Selected_Image_Item.isEmpty()) << "closing hands nothing back";
}

} // namespace
