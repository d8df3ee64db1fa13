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

class LayoutEndToEndDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        session.User_ID = QStringLiteral("ADMIN");
        session.User_Group = QStringLiteral("ADMIN");
        session.AccessLvl = 50;
        session.Signed_On = true;
        installSession(&session);
        installWorkingDatabase(db.get());
        pickers::setSessionValuesForTest({});
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        frame.reset();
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
    ScriptedMessages messages;
    std::unique_ptr<TestMainFrame> frame;
};

TEST_F(LayoutEndToEndDbTest, ANewWarehouseFromFacilityToCarrier)
{
    auto *form = dynamic_cast<frmWhseSetup *>(
        Open_Screen(QStringLiteral("frmWhseSetup"), QStringLiteral("mnuWhseSetup"), QStringLiteral("Warehouse Setup"),
                    QStringLiteral("g_fWhseSetup")));
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(form->tabPage->count(), 6);
    ASSERT_EQ(form->Current_Page, QStringLiteral("WAREHOUSE"));

    // The facility.
    form->txtWhse->setText(QStringLiteral("WH09"));
    form->txtDescription->setText(QStringLiteral("Airport Annex"));
    form->warehousePage->chkCheckDigit->setChecked(true);
    form->cmdSave();
    ASSERT_GT(findGridRow(form->Grid, 0, QStringLiteral("WH09")), 0) << messages.texts().join(u'|').toStdString();
    form->cmdClear();
    form->txtWhse->setText(QStringLiteral("WH09"));
    form->cmdGet();
    EXPECT_EQ(form->txtDescription->text(), QStringLiteral("Airport Annex"));
    EXPECT_TRUE(form->warehousePage->chkCheckDigit->isChecked());

    // Its stations, made as numbered ranges on the set-up sub-tab.
    chooseTab(form->tabPage, QStringLiteral("STATION"));
    auto *stations = form->stationPage;
    stations->tabStation->setCurrentIndex(1);
    stations->cboStationType->setEditText(QStringLiteral("CHECK-IN"));
    stations->cboPrefix->setEditText(QStringLiteral("IN"));
    stations->txtStart->setText(QStringLiteral("1"));
    stations->txtEnd->setText(QStringLiteral("2"));
    form->cmdSave();
    stations->cboStationType->setEditText(QStringLiteral("DESPATCH"));
    stations->cboPrefix->setEditText(QStringLiteral("OUT"));
    stations->txtStart->setText(QStringLiteral("1"));
    stations->txtEnd->setText(QStringLiteral("1"));
    form->cmdSave();
    stations->tabStation->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_GT(findGridRow(form->Grid, 0, QStringLiteral("IN02")), 0);
    EXPECT_GT(findGridRow(form->Grid, 0, QStringLiteral("OUT01")), 0);

    // Two zones, each served by a check-in and a despatch station.
    chooseTab(form->tabPage, QStringLiteral("ZONE"));
    auto *zones = form->zonePage;
    ASSERT_EQ(zones->grdCheckIn->Rows(), 3);
    ASSERT_EQ(zones->grdDespatch->Rows(), 2);
    for (const QString &code : {QStringLiteral("BLK"), QStringLiteral("COL")}) {
        zones->txtZoneCode->setText(code);
        zones->txtZoneName->setText(code == QLatin1String("BLK") ? QStringLiteral("Bulk") : QStringLiteral("Cold"));
        zones->grdCheckIn->setTextMatrix(1, 0, QStringLiteral("Y"));
        zones->grdDespatch->setTextMatrix(1, 0, QStringLiteral("Y"));
        form->cmdSave();
    }
    const int blk = findGridRow(form->Grid, 0, QStringLiteral("BLK"));
    ASSERT_GT(blk, 0);
    clickGridRow(form->Grid, blk);
    EXPECT_EQ(zones->txtZoneName->text(), QStringLiteral("Bulk"));
    EXPECT_EQ(zones->grdCheckIn->TextMatrix(1, 0), QStringLiteral("Y"));
    EXPECT_EQ(zones->grdCheckIn->TextMatrix(2, 0), QStringLiteral("N"));

    // An aisle definition, marked and generated.
    chooseTab(form->tabPage, QStringLiteral("LOC_SETUP"));
    auto *aisles = form->aislePage;
    aisles->cboAisle->setEditText(QStringLiteral("Q"));
    aisles->txtBay_Start->setText(QStringLiteral("1"));
    aisles->txtBay_End->setText(QStringLiteral("3"));
    aisles->txtLevel_Start->setText(QStringLiteral("1"));
    aisles->txtLevel_End->setText(QStringLiteral("2"));
    aisles->txtSlot_Start->setText(QStringLiteral("1"));
    aisles->txtSlot_End->setText(QStringLiteral("2"));
    for (QLineEdit *box : {aisles->txtPhyHeight, aisles->txtPhyWidth, aisles->txtPhyDepth})
        box->setText(QStringLiteral("1500"));
    for (QLineEdit *box : {aisles->txtUseHeight, aisles->txtUseWidth, aisles->txtUseDepth})
        box->setText(QStringLiteral("1400"));
    aisles->txtWeight->setText(QStringLiteral("900"));
    aisles->txtPalletUnit->setText(QStringLiteral("1"));
    aisles->txtMaxSKU->setText(QStringLiteral("1"));
    aisles->cboZone->setEditText(QStringLiteral("BLK"));
    aisles->cboStorage->setEditText(QStringLiteral("RACKS"));
    form->cmdSave();
    const int definition = findGridRow(form->Grid, 1, QStringLiteral("Q"));
    ASSERT_GT(definition, 0) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(form->cmdGenerate->isEnabled());
    form->Grid->setRow(definition);
    emit form->Grid->cellDoubleClicked(definition, 0);
    EXPECT_EQ(scalar(QStringLiteral("select gen_mark from aisle_definition where warehouse = 'WH09' and aisle = 'Q'")),
              QStringLiteral("Y"));
    messages.clear();
    messages.answer(Msg::Yes);
    aisles->cmdGenerate_Click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Location Matrix created: 12 new location(s)."));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from location where warehouse = 'WH09'")), QStringLiteral("12"));
    EXPECT_EQ(scalar(QStringLiteral("select count(checkdigit) from location where warehouse = 'WH09'")), QStringLiteral("12"));
    clickGridRow(form->Grid, findGridRow(form->Grid, 1, QStringLiteral("Q")));
    EXPECT_EQ(aisles->txtBay_End->text(), QStringLiteral("3"));

    // The locations, found in location maintenance by their aisle.
    chooseTab(form->tabPage, QStringLiteral("LOC_MAINT"));
    auto *maint = form->locationPage;
    const int aisleRow = findGridRow(maint->grdAisle, 0, QStringLiteral("Q"));
    ASSERT_GT(aisleRow, 0);
    clickGridRow(maint->grdAisle, aisleRow);
    ASSERT_EQ(form->Grid->Rows(), 13);
    const int loc = findGridRow(form->Grid, 2, QStringLiteral("Q-02-01-02"));
    ASSERT_GT(loc, 0);
    clickGridRow(form->Grid, loc);
    EXPECT_EQ(maint->txtLocation->text(), QStringLiteral("Q-02-01-02"));
    EXPECT_EQ(maint->txtLocPHeight->text(), QStringLiteral("1500"));
    EXPECT_EQ(maint->cboLocZone->currentText(), QStringLiteral("BLK"));
    EXPECT_EQ(maint->txtLocPVolume->text(), QStringLiteral("3.375"));

    // Re-zoning one location of level 01 on the map, then reading the level again.
    chooseTab(form->tabPage, QStringLiteral("LOC_ZONE"));
    auto *map = form->zoningMap;
    ASSERT_GT(map->grdLevel->Rows(), 1);
    EXPECT_EQ(map->grdLevel->TextMatrix(1, 0), QStringLiteral("01"));
    ASSERT_EQ(map->grdWhseLayout->TextMatrix(0, 3), QStringLiteral("Q"));
    const int colRow = findGridRow(map->grdZone, 0, QStringLiteral("COL"));
    ASSERT_GT(colRow, 0);
    clickGridRow(map->grdZone, colRow);
    const int bay2 = findGridRow(map->grdWhseLayout, 0, QStringLiteral("02"));
    ASSERT_GT(bay2, 0);
    map->grdWhseLayout->setRow(bay2);
    map->grdWhseLayout->setCol(3);
    const QString code = map->currentLocationCode();
    map->grdWhseLayout_Click();
    EXPECT_EQ(scalar(QStringLiteral("select zone from location where warehouse = 'WH09' and location = '%1'").arg(code)),
              QStringLiteral("COL"));
    const QColor cold = map->grdZone->gridModel()->cellBackColor(colRow, 1);
    map->showCurrentLevel();
    EXPECT_EQ(map->grdWhseLayout->gridModel()->cellBackColor(bay2, 3), cold);
    form->close();

    // A route of the new warehouse with one drop.
    testDb->adminExec(QStringLiteral(
        "insert into customer_delivery (client, customer, delivery, delivery_name, warehouse) "
        "values ('DEMO', 'CUST09', 'MAIN', 'Annex Canteen', 'WH09')"));
    auto *route = dynamic_cast<frmRoute *>(
        Open_Screen(QStringLiteral("frmRoute"), QStringLiteral("mnuRoutes"), QStringLiteral("Routes")));
    ASSERT_NE(route, nullptr);
    QCoreApplication::processEvents();
    route->txtRoute->setText(QStringLiteral("R09"));
    route->cboWarehouse->setEditText(QStringLiteral("WH09"));
    Set_Combo_Text(route->cboDespatch, QStringLiteral("OUT01"));
    route->txtLoadUnit->setText(QStringLiteral("20"));
    route->cmdSave();
    const int routeRow = findGridRow(route->Grid, 0, QStringLiteral("R09"));
    ASSERT_GT(routeRow, 0) << messages.texts().join(u'|').toStdString();
    clickGridRow(route->Grid, routeRow);
    EXPECT_EQ(route->txtSelWhse->text(), QStringLiteral("WH09"));
    EXPECT_EQ(route->txtLoadUnit->text(), QStringLiteral("20"));
    route->tabOption->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(route->Current_Tab, QStringLiteral("DROP"));
    const int point = findGridRow(route->Grid, 3, QStringLiteral("CUST09"));
    ASSERT_GT(point, 0);
    clickGridRow(route->Grid, point);
    EXPECT_EQ(scalar(QStringLiteral("select route || '/' || drop_seq from customer_delivery where customer = 'CUST09'")),
              QStringLiteral("R09/1"));
    EXPECT_EQ(route->Grid->TextMatrix(findGridRow(route->Grid, 3, QStringLiteral("CUST09")), 0), QStringLiteral("R09"));
    route->close();

    // A carrier with a contact.
    auto *entity = dynamic_cast<frmEntity *>(
        Open_Screen(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"), QStringLiteral("Entities")));
    ASSERT_NE(entity, nullptr);
    QCoreApplication::processEvents();
    entity->txtEntityCode->setText(QStringLiteral("QCARRIER"));
    entity->txtEntityName->setText(QStringLiteral("Quick Carrier"));
    entity->cboEntityType->setEditText(QStringLiteral("CARRIER"));
    entity->cmdSave();
    entity->tabPage->setCurrentIndex(1);
    QCoreApplication::processEvents();
    entity->txtContact->setText(QStringLiteral("Ann Lee"));
    entity->txtJobTitle->setText(QStringLiteral("Dispatcher"));
    entity->cmdSave();
    ASSERT_EQ(entity->grdContact->Rows(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(entity->grdContact->TextMatrix(1, 0), QStringLiteral("Ann Lee"));
    EXPECT_EQ(entity->grdContact->TextMatrix(1, 1), QStringLiteral("Dispatcher"));
    entity->tabPage->setCurrentIndex(0);
    QCoreApplication::processEvents();
    entity->cmdClear();
    entity->txtEntityCode->setText(QStringLiteral("QCARRIER"));
    entity->cmdGet();
    EXPECT_EQ(entity->txtEntityName->text(), QStringLiteral("Quick Carrier"));
    EXPECT_EQ(entity->cboEntityType->currentText(), QStringLiteral("CARRIER"));
}

// A record read and saved again without an edit stays as it was: values the
// screen's lists do not hold are shown and sent back, blank numbers stay blank.
TEST_F(LayoutEndToEndDbTest, SavingAnUnchangedWarehouseOrStationChangesNothing)
{
    // A station made outside the screen: no dimensions, a status of its own, a stack factor of 3.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update station set stack_factor = 3 where warehouse = 'WH01' and station = 'IN01'")));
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
        const QString before = scalar(warehouseRow.arg(whse));
        form->cmdClear();
        form->txtWhse->setText(whse);
        form->cmdGet();
        messages.clear();
        form->cmdSave();
        EXPECT_EQ(scalar(warehouseRow.arg(whse)).toStdString(), before.toStdString()) << whse.toStdString() << ": " << messages.texts().join(u'|').toStdString();
    }

    form->cmdClear();
    form->txtWhse->setText(QStringLiteral("WH01"));
    form->cmdGet();
    chooseTab(form->tabPage, QStringLiteral("STATION"));
    auto *stations = form->stationPage;
    stations->tabStation->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const int row = findGridRow(form->Grid, 0, QStringLiteral("IN01"));
    ASSERT_GT(row, 0);
    clickGridRow(form->Grid, row);
    EXPECT_EQ(stations->txtStackFactor->text(), QStringLiteral("3")) << "read with the station";
    EXPECT_EQ(stations->cboStationStatus->currentText(), QStringLiteral("ACTIVE"));
    EXPECT_TRUE(stations->txtLength->text().isEmpty());
    const QString before = scalar(stationRow);
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(scalar(stationRow).toStdString(), before.toStdString()) << messages.texts().join(u'|').toStdString();
    form->cmdClear();
    EXPECT_EQ(stations->txtStackFactor->text(), QStringLiteral("1")) << "cleared with the page";
}

} // namespace
