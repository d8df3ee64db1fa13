#include "support/ScreenFixture.h"

#include "core/ScreenKit.h"
#include "setup/frmEntity.h"
#include "setup/frmEquipment.h"
#include "setup/frmRoute.h"
#include "setup/frmStaff.h"

#include "core/FlexGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

using namespace wms;
using namespace wms::test;

// The business screens of this folder, each at a main window.
using SetupScreenTest = ScreenFixture;

namespace {

// ---- routes, drops, postal codes and uploads ----------------------------------------

TEST_F(SetupScreenTest, DropNumbersFollowTheTypedNumberRoundedHalfToEven)
{
    auto *form = open<frmRoute>(QStringLiteral("frmRoute"), QStringLiteral("mnuRoutes"));
    ASSERT_NE(form, nullptr);
    form->txtSelRoute->setText(QStringLiteral("R01"));
    form->txtSelWhse->setText(QStringLiteral("WH01"));
    form->tabOption->setCurrentIndex(1);
    const struct
    {
        const char *typed;
        const char *shown;
        const char *sent;
    } cases[] = {{"2.5", "7", "2"}, {"3.5", "7", "4"}, {"", "7", "7"}, {"0", "3.5", "4"}};
    for (const auto &c : cases) {
        form->Grid->setRows(2);
        form->Grid->setTextMatrix(1, 0, QString());
        form->Grid->setTextMatrix(1, 1, QString::fromLatin1(c.shown));
        form->Grid->setTextMatrix(1, 2, QStringLiteral("DEMO"));
        form->Grid->setTextMatrix(1, 3, QStringLiteral("CUST01"));
        form->Grid->setTextMatrix(1, 4, QStringLiteral("MAIN"));
        form->Grid->setRow(1);
        form->txtDrop->setText(QString::fromLatin1(c.typed));
        db.clearCalls();
        form->Assign_Drop();
        EXPECT_EQ(db.callsTo(QStringLiteral("customer_delivery_route_update")).value(0),
                  QStringLiteral("customer_delivery_route_update  N'CLERK1',  N'DEMO',  N'CUST01',  N'MAIN',  N'R01',  N'%1'")
                      .arg(QString::fromLatin1(c.sent)))
            << c.typed;
        EXPECT_TRUE(form->txtDrop->text().isEmpty());
    }
    // A point on a route is taken off it only after the question.
    form->Grid->setRows(2);
    form->Grid->setTextMatrix(1, 0, QStringLiteral("R02"));
    form->Grid->setRow(1);
    messages.answer(Msg::No);
    db.clearCalls();
    form->Assign_Drop();
    EXPECT_TRUE(db.callsTo(QStringLiteral("customer_delivery_route_update")).isEmpty());
    form->Grid->setRows(2);
    form->Grid->setTextMatrix(1, 0, QStringLiteral("R02"));
    form->Grid->setRow(1);
    messages.answer(Msg::Yes);
    form->Assign_Drop();
    EXPECT_TRUE(db.callsTo(QStringLiteral("customer_delivery_route_update")).value(0).endsWith(QStringLiteral(", NULL,  N'-1'")));
}

TEST_F(SetupScreenTest, TheDropTabNeedsARoute)
{
    auto *form = open<frmRoute>(QStringLiteral("frmRoute"), QStringLiteral("mnuRoutes"));
    messages.clear();
    form->tabOption->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Please select Route to define.")});
    EXPECT_EQ(form->Current_Tab, QStringLiteral("ROUTE"));
}

TEST_F(SetupScreenTest, AFileThatCannotBeReadImportsNothing)
{
    auto *form = open<frmRoute>(QStringLiteral("frmRoute"), QStringLiteral("mnuRoutes"));
    form->tabOption->setCurrentIndex(3);
    QTemporaryDir dir;
    form->cboCountryID->setEditText(QStringLiteral("SG"));
    form->txtSource->setText(dir.filePath(QStringLiteral("missing.txt")));
    db.clearCalls();
    messages.clear();
    form->cmdUpload_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("singpost_postcode_import")).isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("interface_manual_workspace_update")).isEmpty());
    EXPECT_EQ(messages.boxes().size(), 2);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Nothing was imported."));

    // A readable file goes to the workspace and then to its import, whose answer is shown as it is.
    QFile file(dir.filePath(QStringLiteral("streets.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ORC,Orchard Road,S0300\r\n");
    file.close();
    form->txtSource->setText(file.fileName());
    form->tabSingPost->setCurrentIndex(1);
    db.answerStatus(QStringLiteral("singpost_street_import"), -1, QStringLiteral("No valid record in 1 uploaded line(s); nothing was imported."));
    messages.clear();
    form->cmdUpload_Click();
    EXPECT_EQ(db.callsTo(QStringLiteral("singpost_street_import")).value(0),
              QStringLiteral("singpost_street_import  N'SG',  N'STREET',  N'CLERK1'"));
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    EXPECT_EQ(messages.lastBox().title, Program().Profile_Name);

    // Without a country nothing is loaded.
    form->cboCountryID->setEditText(QString());
    db.clearCalls();
    form->cmdUpload_Click();
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please specify country to upload against"));
}

TEST_F(SetupScreenTest, APostalCodeIsRemovedOnlyAfterTheQuestion)
{
    auto *form = open<frmRoute>(QStringLiteral("frmRoute"), QStringLiteral("mnuRoutes"));
    form->tabOption->setCurrentIndex(2);
    form->cboCountry->setEditText(QStringLiteral("SG"));
    form->txtPostCode->setText(QStringLiteral("460010"));
    db.clearCalls();
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("post_code_delivery_zone_delete")).isEmpty());
    messages.answer(Msg::Yes);
    form->cmdDelete();
    EXPECT_EQ(db.callsTo(QStringLiteral("post_code_delivery_zone_delete")).value(0),
              QStringLiteral("post_code_delivery_zone_delete  N'CLERK1',  N'SG',  N'460010'"));
}

// ---- entities --------------------------------------------------------------------------

TEST_F(SetupScreenTest, TheConfigurationTabNeedsLevelForty)
{
    session.AccessLvl = 30;
    auto *low = open<frmEntity>(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"));
    EXPECT_EQ(low->tabPage->count(), 2);
    low->close();
    QCoreApplication::processEvents();
    session.AccessLvl = 40;
    auto *high = open<frmEntity>(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"));
    ASSERT_EQ(high->tabPage->count(), 3);
    EXPECT_EQ(high->tabPage->tabData(2).toString(), QStringLiteral("CONFIG"));
    EXPECT_EQ(high->tabPage->tabToolTip(2), QStringLiteral("Configuration"));
}

TEST_F(SetupScreenTest, ACarrierSaveSendsItsNumberingQuietlyAndShowsTheStoredLastNumber)
{
    auto *form = open<frmEntity>(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"));
    form->txtEntityCode->setText(QStringLiteral("FASTCOURIER"));
    form->cboEntityType->setEditText(QStringLiteral("CARRIER"));
    form->cboWaybillIDMethod->setCurrentIndex(1);
    form->txtWaybillFrom->setText(QString());
    form->txtWaybillTo->setText(QStringLiteral("9x"));
    form->txtWaybillLast->setText(QStringLiteral("5"));
    db.answerStatus(QStringLiteral("entity_master_update"), 0, QStringLiteral("Entity FASTCOURIER updated."));
    db.answerStatus(QStringLiteral("waybill_parameter_update"), 1, QStringLiteral("Waybill numbering saved."),
                    QStringLiteral("Last Number kept at 9: waybill numbers were issued meanwhile."));
    db.answer(QStringLiteral("entity_master_get"), {QStringLiteral("entity_code"), QStringLiteral("waybill_last")},
              {{QStringLiteral("FASTCOURIER"), 9}});
    db.clearCalls();
    messages.clear();
    // A number box holding no number is refused before anything is sent.
    form->cmdSave();
    EXPECT_TRUE(db.calls().isEmpty());
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error! Please enter a number.")));
    EXPECT_TRUE(messages.lastBox().text.endsWith(QStringLiteral(": 9x")));
    for (const char *notANumber : {"12,5", "1.2.3"}) {
        form->txtWaybillTo->setText(QString::fromLatin1(notANumber));
        form->cmdSave();
        EXPECT_TRUE(db.calls().isEmpty()) << notANumber;
    }
    form->txtWaybillTo->setText(QStringLiteral("9999"));
    messages.clear();
    form->cmdSave();
    const QStringList args = literalsOf(db.callsTo(QStringLiteral("waybill_parameter_update")).value(0));
    ASSERT_EQ(args.size(), 9);
    EXPECT_EQ(args[2], QStringLiteral("SEQUENTIAL"));
    EXPECT_EQ(args[4], QStringLiteral("NULL"));
    EXPECT_EQ(args[5], QStringLiteral("9999"));
    EXPECT_EQ(form->txtWaybillLast->text(), QStringLiteral("9"));
    EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("Last Number kept at 9")));

    form->cboEntityType->setEditText(QStringLiteral("SHIPPER"));
    db.clearCalls();
    form->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("waybill_parameter_update")).isEmpty());
}

TEST_F(SetupScreenTest, EntitiesOpenWithTheHighlightedPrefixListed)
{
    db.answer(QStringLiteral("prefix_listing_get"), {QStringLiteral("prefix"), QStringLiteral("count")},
              {{QStringLiteral("F"), 1}, {QStringLiteral("Q"), 2}});
    auto *form = open<frmEntity>(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"));
    QCoreApplication::processEvents();
    ASSERT_GE(form->grdPrefix->Row(), 1);
    const QString highlighted = form->grdPrefix->TextMatrix(form->grdPrefix->Row(), 0);
    EXPECT_EQ(db.callsTo(QStringLiteral("entity_master_get")).value(0),
              QStringLiteral("entity_master_get  N'%1'").arg(highlighted))
        << "not a fixed letter that may list nothing";
}

TEST_F(SetupScreenTest, FindingAnUnknownEntityLeavesTheBoxes)
{
    auto *form = open<frmEntity>(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"));
    form->txtEntityName->setText(QStringLiteral("Typed"));
    form->txtEntityCode->setText(QStringLiteral("A"));
    db.answer(QStringLiteral("entity_master_get"), {QStringLiteral("entity_code"), QStringLiteral("entity_name")},
              {{QStringLiteral("ACME"), QStringLiteral("Acme Haulage")}});
    form->cmdGet();
    EXPECT_EQ(form->txtEntityName->text(), QStringLiteral("Typed"));
}

// ---- equipment ---------------------------------------------------------------------------

TEST_F(SetupScreenTest, EquipmentNeedsCodeAndTypeAndComputesTheNextService)
{
    auto *form = open<frmEquipment>(QStringLiteral("frmEquipment"), QStringLiteral("mnuEquipment"));
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Please specify Equipment Number.")});
    form->txtEquipmentNo->setText(QStringLiteral("TRK09"));
    form->cmdSave();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Please specify Equipment Type."));
    EXPECT_TRUE(db.callsTo(QStringLiteral("update_equipment")).isEmpty());

    form->txtEquipmentType->setText(QStringLiteral("TRUCK"));
    form->txtDate[0]->setText(QDate(2026, 3, 1).toString(Program().Short_Date_Format));
    form->txtMaintainInterval->setText(QStringLiteral("30"));
    db.answerStatus(QStringLiteral("update_equipment"), 0, QStringLiteral("Equipment TRK09 created."));
    form->cmdSave();
    const QString call = db.callsTo(QStringLiteral("update_equipment")).value(0);
    EXPECT_TRUE(call.contains(QStringLiteral("{d '2026-03-01'}")) || call.contains(QStringLiteral("{d'2026-03-01'}")))
        << call.toStdString();
    EXPECT_TRUE(call.endsWith(QStringLiteral("N'CLERK1', NULL"))) << call.toStdString();
    EXPECT_EQ(form->txtNextService->text(), QDate(2026, 3, 31).toString(Program().Short_Date_Format));
}

TEST_F(SetupScreenTest, AVesselHasACaptainAndAHomePort)
{
    db.answer(QStringLiteral("parameter_get2"), {QStringLiteral("param_code")}, {{QStringLiteral("TRUCK")}, {QStringLiteral("VESSEL")}});
    auto *form = open<frmEquipment>(QStringLiteral("frmEquipment"), QStringLiteral("mnuEquipment"));
    ASSERT_EQ(form->grdEquipment->Rows(), 4);
    EXPECT_EQ(form->grdEquipment->TextMatrix(1, 0), QStringLiteral("ALL"));
    // Opening lists the equipment of the type the grid highlights.
    const int shown = form->grdEquipment->Row();
    ASSERT_GE(shown, 1);
    EXPECT_EQ(db.callsTo(QStringLiteral("get_equipment")).value(0),
              QStringLiteral("get_equipment  N'%1'").arg(form->grdEquipment->TextMatrix(shown, 0)));
    form->grdEquipment->setRow(3);
    form->grdEquipment_Click();
    EXPECT_EQ(form->lblDriver->text(), QStringLiteral("Captain"));
    EXPECT_EQ(form->lblParking->text(), QStringLiteral("Home Port"));
    EXPECT_EQ(form->txtEquipmentType->text(), QStringLiteral("VESSEL"));
    form->grdEquipment->setRow(1);
    form->grdEquipment_Click();
    EXPECT_EQ(form->lblDriver->text(), QStringLiteral("Driver"));
    EXPECT_TRUE(form->txtEquipmentType->text().isEmpty());
    EXPECT_EQ(db.callsTo(QStringLiteral("get_equipment")).last(), QStringLiteral("get_equipment  N'ALL'"));
    messages.answer(Msg::No);
    form->txtEquipmentNo->setText(QStringLiteral("VSL01"));
    db.clearCalls();
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("delete_equipment")).isEmpty());
}

// ---- employees --------------------------------------------------------------------------

TEST_F(SetupScreenTest, JobDataFollowsOnlyAnAcceptedPersonalSave)
{
    auto *form = open<frmStaff>(QStringLiteral("frmStaff"), QStringLiteral("mnuStaff"));
    form->cboCompany->setEditText(QStringLiteral("VANTREL"));
    form->txtEmployeeID->setText(QStringLiteral("E009"));
    const struct
    {
        int personal, job;
        bool jobSent, confirmed;
    } cases[] = {{1, 0, false, false}, {-1, 0, false, false}, {0, -1, true, false}, {0, 0, true, true}};
    for (const auto &c : cases) {
        db.clearAnswers();
        db.answerStatus(QStringLiteral("employee_master_update"), c.personal);
        db.answerStatus(QStringLiteral("employee_master_job_update"), c.job);
        db.clearCalls();
        messages.clear();
        form->cmdSave();
        EXPECT_EQ(!db.callsTo(QStringLiteral("employee_master_job_update")).isEmpty(), c.jobSent) << c.personal << c.job;
        EXPECT_EQ(messages.texts().contains(QStringLiteral("Staff data updated")), c.confirmed) << c.personal << c.job;
    }
    // Clear on the job tab keeps the personal data.
    form->txtEmployeeName->setText(QStringLiteral("Kept"));
    form->txtPayRate->setText(QStringLiteral("10"));
    form->tabOption->setCurrentIndex(1);
    form->cmdClear();
    EXPECT_EQ(form->txtEmployeeName->text(), QStringLiteral("Kept"));
    EXPECT_TRUE(form->txtPayRate->text().isEmpty());
}

// The pay rate goes as a number read in the workstation's format, never as
// text for the database to strip; a rate that is no number is not sent.
TEST_F(SetupScreenTest, ThePayRateGoesAsANumber)
{
    auto *form = open<frmStaff>(QStringLiteral("frmStaff"), QStringLiteral("mnuStaff"));
    form->cboCompany->setEditText(QStringLiteral("VANTREL"));
    form->txtEmployeeID->setText(QStringLiteral("E009"));
    db.answerStatus(QStringLiteral("employee_master_update"), 0);
    db.answerStatus(QStringLiteral("employee_master_job_update"), 0);
    form->txtPayRate->setText(QStringLiteral("1,850.50"));
    db.clearCalls();
    form->cmdSave();
    QStringList calls = db.callsTo(QStringLiteral("employee_master_job_update"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral(", 1850.5"))) << calls.first().toStdString();
    form->txtPayRate->setText(QStringLiteral("1,85"));
    db.clearCalls();
    form->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("employee_master_job_update")).isEmpty());
}

} // namespace
