/*
 * Drives the route, entity, equipment and staff screens through their own controls and checks what
 * reaches the database and the user. A test opens a form by screen name and menu option, finds
 * boxes by control name and fills them, queues database answers and message replies, then runs the
 * form's command. It judges the outcome by the recorded call texts, the boxes shown and what the
 * fields hold afterwards. The recorders db and messages live through a whole test, so they are
 * cleared just before a step whose own effect is to be judged. Replies and answers must be queued
 * before the command that uses them.
 */
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include "core/ScreenKit.h"
#include "setup/frmEntity.h"
#include "setup/frmEquipment.h"
#include "setup/frmRoute.h"
#include "setup/frmStaff.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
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
    // Route and warehouse are typed before the tab is switched, because the drop tab turns back a
    // user who has named no route. R01 then appears as the fifth literal of the update call.
    ctl<QLineEdit>(form, "txtSelRoute")->setText(QStringLiteral("R01"));
    ctl<QLineEdit>(form, "txtSelWhse")->setText(QStringLiteral("WH01"));
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(1);
    // Halves go to the even neighbour, so a typed 2.5 is sent as 2 but 3.5 as 4. An empty box
    // falls back on the number the grid shows, here 7. A typed 0 falls back too, and the grid's
    // number is rounded in its turn: 3.5 is sent as 4.
    const struct
    {
        const char *typed;
        const char *shown;
        const char *sent;
    } cases[] = {{"2.5", "7", "2"}, {"3.5", "7", "4"}, {"", "7", "7"}, {"0", "3.5", "4"}};
    // The row is written anew on each pass, so no case depends on what the previous assignment
    // left in the grid.
    for (const auto &c : cases) {
        ctl<FlexGrid>(form, "Grid")->setRows(2);
        // Column 0 holds the route the point is already on. Empty means none, so Assign_Drop takes
        // the path that assigns a number and not the one that asks about removal.
        ctl<FlexGrid>(form, "Grid")->setTextMatrix(1, 0, QString());
        ctl<FlexGrid>(form, "Grid")->setTextMatrix(1, 1, QString::fromLatin1(c.shown));
        // Columns 2 to 4 identify the delivery point and come back as the second, third and fourth
        // literals of the call.
        ctl<FlexGrid>(form, "Grid")->setTextMatrix(1, 2, QStringLiteral("DEMO"));
        ctl<FlexGrid>(form, "Grid")->setTextMatrix(1, 3, QStringLiteral("CUST01"));
        ctl<FlexGrid>(form, "Grid")->setTextMatrix(1, 4, QStringLiteral("MAIN"));
        ctl<FlexGrid>(form, "Grid")->setRow(1);
        ctl<QLineEdit>(form, "txtDrop")->setText(QString::fromLatin1(c.typed));
        // Cleared after the fields are filled, so that the first recorded update below is this
        // pass's own.
        db.clearCalls();
        form->Assign_Drop();
        // value(0) yields an empty string when no call was made, so a missing update fails as a
        // plain mismatch and does not read past the end of the list.
        EXPECT_EQ(db.callsTo(QStringLiteral("customer_delivery_route_update")).value(0),
                  QStringLiteral("customer_delivery_route_update  N'CLERK1',  N'DEMO',  N'CUST01',  N'MAIN',  N'R01',  N'%1'")
                      .arg(QString::fromLatin1(c.sent)))
            << c.typed;
        // The box must be empty after each assignment, or the number would be carried over to the
        // next point.
        EXPECT_TRUE(ctl<QLineEdit>(form, "txtDrop")->text().isEmpty());
    }
    // A point on a route is taken off it only after the question.
    ctl<FlexGrid>(form, "Grid")->setRows(2);
    // A filled column 0 turns the same command into a removal, here of a point that sits on R02
    // while R01 is the selected route.
    ctl<FlexGrid>(form, "Grid")->setTextMatrix(1, 0, QStringLiteral("R02"));
    ctl<FlexGrid>(form, "Grid")->setRow(1);
    // The reply has to be waiting before the command runs, since the question is answered in the
    // middle of Assign_Drop.
    messages.answer(Msg::No);
    db.clearCalls();
    form->Assign_Drop();
    EXPECT_TRUE(db.callsTo(QStringLiteral("customer_delivery_route_update")).isEmpty());
    // The row is set up again so that the Yes case starts from the same state, whatever the
    // declined removal did to the grid.
    ctl<FlexGrid>(form, "Grid")->setRows(2);
    ctl<FlexGrid>(form, "Grid")->setTextMatrix(1, 0, QStringLiteral("R02"));
    ctl<FlexGrid>(form, "Grid")->setRow(1);
    messages.answer(Msg::Yes);
    form->Assign_Drop();
    // Removal uses the same procedure as assignment, with NULL for the route and -1 for the drop.
    // The calls were not cleared since the No, but that step was shown to record none, so the
    // first one here belongs to the Yes.
    EXPECT_TRUE(db.callsTo(QStringLiteral("customer_delivery_route_update")).value(0).endsWith(QStringLiteral(", NULL,  N'-1'")));
}

TEST_F(SetupScreenTest, TheDropTabNeedsARoute)
{
    // No route is typed in this test, which is the condition that makes the switch to tab 1 fail.
    auto *form = open<frmRoute>(QStringLiteral("frmRoute"), QStringLiteral("mnuRoutes"));
    messages.clear();
    // The tab is back on the routes while the box shows.
    QList<int> behind;
    // The callback runs while a box is up and notes the tab index at that moment. Checking the
    // index only afterwards could not tell whether the tab went back before or after the message.
    messages.whileShown([&](const ScriptedMessages::Box &) { behind << ctl<QTabBar>(form, "tabOption")->currentIndex(); });
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(1);
    // Pending events are run first, so that a message posted by the tab change is counted as well
    // as one shown directly within it.
    QCoreApplication::processEvents();
    // The callback refers to the local list and form, so it is removed before they go out of
    // scope.
    messages.whileShown({});
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Please select Route to define.")});
    // A single 0 proves two things: one box appeared, and the tab strip had already returned to
    // the first tab.
    EXPECT_EQ(behind, QList<int>{0});
    // The form keeps its own note of the current page beside the tab strip's index, and the two
    // must agree after the switch is turned back.
    EXPECT_EQ(form->Current_Tab, QStringLiteral("ROUTE"));
}

TEST_F(SetupScreenTest, AFileThatCannotBeReadImportsNothing)
{
    auto *form = open<frmRoute>(QStringLiteral("frmRoute"), QStringLiteral("mnuRoutes"));
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(3);
    // The directory is new and empty, so missing.txt surely does not exist in it. It and its files
    // are removed when dir goes out of scope.
    QTemporaryDir dir;
    ctl<LookupCombo>(form, "cboCountryID")->setEditText(QStringLiteral("SG"));
    ctl<QLineEdit>(form, "txtSource")->setText(dir.filePath(QStringLiteral("missing.txt")));
    db.clearCalls();
    messages.clear();
    form->cmdUpload_Click();
    // Neither the import nor the workspace load before it may run, or a failed read would leave
    // rows behind for a later import to pick up.
    EXPECT_TRUE(db.callsTo(QStringLiteral("singpost_postcode_import")).isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("interface_manual_workspace_update")).isEmpty());
    // Two boxes are expected for an unreadable file, but only the closing one is compared word for
    // word.
    EXPECT_EQ(messages.boxes().size(), 2);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Nothing was imported."));

    // A readable file goes to the workspace and then to its import, whose answer is shown as it is.
    QFile file(dir.filePath(QStringLiteral("streets.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ORC,Orchard Road,S0300\r\n");
    // Closing writes the buffered line to disk before the form opens the file by its name.
    file.close();
    ctl<QLineEdit>(form, "txtSource")->setText(file.fileName());
    // The inner tab picks the kind of import: index 1 calls the street procedure and passes STREET
    // as its second literal.
    ctl<QTabBar>(form, "tabSingPost")->setCurrentIndex(1);
    // A negative status marks the import as failed, which is why the critical icon is expected
    // further down.
    db.answerStatus(QStringLiteral("singpost_street_import"), -1, QStringLiteral("No valid record in 1 uploaded line; nothing was imported."));
    messages.clear();
    form->cmdUpload_Click();
    EXPECT_EQ(db.callsTo(QStringLiteral("singpost_street_import")).value(0),
              QStringLiteral("singpost_street_import  N'SG',  N'STREET',  N'CLERK1'"));
    // The style combines several settings in one value, so the mask singles out the icon before
    // the comparison.
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    EXPECT_EQ(messages.lastBox().title, Program().App_Title) << "the program's title, as every box";

    // Without a country nothing is loaded.
    ctl<LookupCombo>(form, "cboCountryID")->setEditText(QString());
    db.clearCalls();
    form->cmdUpload_Click();
    // The whole record is checked and not one procedure. A readable file is still named in
    // txtSource, so it is the empty country alone that stops the upload before any database work.
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please specify country to upload against"));
}

TEST_F(SetupScreenTest, APostalCodeIsRemovedOnlyAfterTheQuestion)
{
    auto *form = open<frmRoute>(QStringLiteral("frmRoute"), QStringLiteral("mnuRoutes"));
    // Tab 2 is the one with the postal code boxes.
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(2);
    ctl<LookupCombo>(form, "cboCountry")->setEditText(QStringLiteral("SG"));
    ctl<QLineEdit>(form, "txtPostCode")->setText(QStringLiteral("460010"));
    db.clearCalls();
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("post_code_delivery_zone_delete")).isEmpty());
    // Nothing is typed again before this second delete, so the declined one must also have left SG
    // and 460010 in their boxes.
    messages.answer(Msg::Yes);
    form->cmdDelete();
    // The user comes first in this call, followed by the country and the code that together name
    // the record.
    EXPECT_EQ(db.callsTo(QStringLiteral("post_code_delivery_zone_delete")).value(0),
              QStringLiteral("post_code_delivery_zone_delete  N'CLERK1',  N'SG',  N'460010'"));
}

// ---- entities --------------------------------------------------------------------------

TEST_F(SetupScreenTest, TheConfigurationTabNeedsLevelForty)
{
    // The level is set before the form is opened, since the tabs are counted as opening left them.
    // Level 30 gives two tabs and level 40 gives three.
    session.AccessLvl = 30;
    auto *low = open<frmEntity>(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"));
    EXPECT_EQ(ctl<QTabBar>(low, "tabPage")->count(), 2);
    // The first form is closed and its events are run before the level changes, so that the second
    // count is taken on a form opened under level 40.
    low->close();
    QCoreApplication::processEvents();
    session.AccessLvl = 40;
    auto *high = open<frmEntity>(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"));
    // This stops the test when the third tab is absent, as the next checks read tab 2.
    ASSERT_EQ(ctl<QTabBar>(high, "tabPage")->count(), 3);
    // The tab's data holds the page key while its tool tip holds the caption for the user, so each
    // is checked by itself.
    EXPECT_EQ(ctl<QTabBar>(high, "tabPage")->tabData(2).toString(), QStringLiteral("CONFIG"));
    EXPECT_EQ(ctl<QTabBar>(high, "tabPage")->tabToolTip(2), QStringLiteral("Configuration"));
}

TEST_F(SetupScreenTest, ACarrierSaveSendsItsNumberingQuietlyAndShowsTheStoredLastNumber)
{
    auto *form = open<frmEntity>(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"));
    ctl<QLineEdit>(form, "txtEntityCode")->setText(QStringLiteral("FASTCOURIER"));
    ctl<LookupCombo>(form, "cboEntityType")->setEditText(QStringLiteral("CARRIER"));
    // Index 1 of the method list is the one sent as SEQUENTIAL.
    ctl<QComboBox>(form, "cboWaybillIDMethod")->setCurrentIndex(1);
    // An empty From box is allowed and goes as NULL, unlike the 9x in the next box, which is text
    // but no number and must be refused.
    ctl<QLineEdit>(form, "txtWaybillFrom")->setText(QString());
    ctl<QLineEdit>(form, "txtWaybillTo")->setText(QStringLiteral("9x"));
    // The user types 5 while the database answers 9, so the value shown after the save tells which
    // of the two the form trusts.
    ctl<QLineEdit>(form, "txtWaybillLast")->setText(QStringLiteral("5"));
    db.answerStatus(QStringLiteral("entity_master_update"), 0, QStringLiteral("Entity FASTCOURIER updated."));
    // Status 1 comes with a second text, a warning about the last number. The save still counts as
    // done, and the warning must reach the user in the last box.
    db.answerStatus(QStringLiteral("waybill_parameter_update"), 1, QStringLiteral("Waybill numbering saved."),
                    QStringLiteral("Last Number kept at 9: waybill numbers were issued meanwhile."));
    // This is the record read back after the save. Its waybill_last of 9 replaces the typed 5 in
    // the box.
    db.answer(QStringLiteral("entity_master_get"), {QStringLiteral("entity_code"), QStringLiteral("waybill_last")},
              {{QStringLiteral("FASTCOURIER"), 9}});
    db.clearCalls();
    messages.clear();
    // A number box holding no number is refused before anything is sent.
    form->cmdSave();
    // The number boxes are checked before the first call, so the entity itself is not stored
    // either when only its numbering is wrong.
    EXPECT_TRUE(db.calls().isEmpty());
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error! Please enter a number.")));
    // The message ends with the refused text, which tells the user which entry to correct.
    EXPECT_TRUE(messages.lastBox().text.endsWith(QStringLiteral(": 9x")));
    // A comma that does not mark off three digits and a second decimal point are both refused, so
    // 12,5 cannot slip through as 125 nor 1.2.3 as 1.2.
    for (const char *notANumber : {"12,5", "1.2.3"}) {
        ctl<QLineEdit>(form, "txtWaybillTo")->setText(QString::fromLatin1(notANumber));
        form->cmdSave();
        EXPECT_TRUE(db.calls().isEmpty()) << notANumber;
    }
    ctl<QLineEdit>(form, "txtWaybillTo")->setText(QStringLiteral("9999"));
    messages.clear();
    form->cmdSave();
    const QStringList args = literalsOf(db.callsTo(QStringLiteral("waybill_parameter_update")).value(0));
    // The size is asserted first because the lines after it index into the list. Position 2 is the
    // method, 4 the From number and 5 the To number.
    ASSERT_EQ(args.size(), 9);
    EXPECT_EQ(args[2], QStringLiteral("SEQUENTIAL"));
    EXPECT_EQ(args[4], QStringLiteral("NULL"));
    EXPECT_EQ(args[5], QStringLiteral("9999"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtWaybillLast")->text(), QStringLiteral("9"));
    EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("Last Number kept at 9")));

    // Only the type changes here and the numbering boxes are left alone, so the missing numbering
    // call is due to the entity no longer being a carrier.
    ctl<LookupCombo>(form, "cboEntityType")->setEditText(QStringLiteral("SHIPPER"));
    db.clearCalls();
    form->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("waybill_parameter_update")).isEmpty());
}

TEST_F(SetupScreenTest, EntitiesOpenWithTheHighlightedPrefixListed)
{
    // Queued before the form is opened, because opening already fills the prefix grid and lists
    // the highlighted prefix.
    db.answer(QStringLiteral("prefix_listing_get"), {QStringLiteral("prefix"), QStringLiteral("count")},
              {{QStringLiteral("F"), 1}, {QStringLiteral("Q"), 2}});
    auto *form = open<frmEntity>(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"));
    QCoreApplication::processEvents();
    // Row 0 is the heading, so a highlighted prefix has to be at row 1 or below.
    ASSERT_GE(ctl<FlexGrid>(form, "grdPrefix")->Row(), 1);
    const QString highlighted = ctl<FlexGrid>(form, "grdPrefix")->TextMatrix(ctl<FlexGrid>(form, "grdPrefix")->Row(), 0);
    // The expected call is built from the cell that is highlighted, so the test holds whether the
    // form starts on F or on Q.
    EXPECT_EQ(db.callsTo(QStringLiteral("entity_master_get")).value(0),
              QStringLiteral("entity_master_get  N'%1'").arg(highlighted))
        << "not a fixed letter that may list nothing";
}

TEST_F(SetupScreenTest, FindingAnUnknownEntityLeavesTheBoxes)
{
    auto *form = open<frmEntity>(QStringLiteral("frmEntity"), QStringLiteral("mnuEntity"));
    ctl<QLineEdit>(form, "txtEntityName")->setText(QStringLiteral("Typed"));
    ctl<QLineEdit>(form, "txtEntityCode")->setText(QStringLiteral("A"));
    // The answer holds ACME although A was asked for. Only an exact code counts as found, so this
    // record must not be loaded into the boxes.
    db.answer(QStringLiteral("entity_master_get"), {QStringLiteral("entity_code"), QStringLiteral("entity_name")},
              {{QStringLiteral("ACME"), QStringLiteral("Acme Haulage")}});
    form->cmdGet();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtEntityName")->text(), QStringLiteral("Typed"));
}

// ---- equipment ---------------------------------------------------------------------------

TEST_F(SetupScreenTest, EquipmentNeedsCodeAndTypeAndComputesTheNextService)
{
    auto *form = open<frmEquipment>(QStringLiteral("frmEquipment"), QStringLiteral("mnuEquipment"));
    messages.clear();
    // Number and type are both missing, yet only the number is asked for. The checks run in order
    // and stop at the first refusal.
    form->cmdSave();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Please specify Equipment Number.")});
    ctl<QLineEdit>(form, "txtEquipmentNo")->setText(QStringLiteral("TRK09"));
    form->cmdSave();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Please specify Equipment Type."));
    // The calls have not been cleared since the form opened, so this covers both refused saves.
    EXPECT_TRUE(db.callsTo(QStringLiteral("update_equipment")).isEmpty());

    ctl<QLineEdit>(form, "txtEquipmentType")->setText(QStringLiteral("TRUCK"));
    // The date is typed in the workstation's own short format, as a user would, and must come out
    // in the call as a date literal with the year first.
    ctl<QLineEdit>(form, "txtDate_0")->setText(QDate(2026, 3, 1).toString(Program().Short_Date_Format));
    ctl<QLineEdit>(form, "txtMaintainInterval")->setText(QStringLiteral("30"));
    db.answerStatus(QStringLiteral("update_equipment"), 0, QStringLiteral("Equipment TRK09 created."));
    form->cmdSave();
    const QString call = db.callsTo(QStringLiteral("update_equipment")).value(0);
    // The blank after the d makes no difference to the literal's meaning, so both spellings are
    // accepted.
    EXPECT_TRUE(call.contains(QStringLiteral("{d '2026-03-01'}")) || call.contains(QStringLiteral("{d'2026-03-01'}")))
        << call.toStdString();
    // The last argument is the equipment class. Its box was left empty, which goes as NULL and not
    // as an empty text.
    EXPECT_TRUE(call.endsWith(QStringLiteral("N'CLERK1', NULL"))) << call.toStdString();
    // The next service is the entered date plus the interval in days: 1 March and 30 days give 31
    // March.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtNextService")->text(), QDate(2026, 3, 31).toString(Program().Short_Date_Format));
}

TEST_F(SetupScreenTest, AVesselHasACaptainAndAHomePort)
{
    db.answer(QStringLiteral("parameter_get2"), {QStringLiteral("param_code")}, {{QStringLiteral("TRUCK")}, {QStringLiteral("VESSEL")}});
    auto *form = open<frmEquipment>(QStringLiteral("frmEquipment"), QStringLiteral("mnuEquipment"));
    // Four rows are the heading, ALL and the two answered types. VESSEL is therefore row 3, which
    // the test selects by number below.
    ASSERT_EQ(ctl<FlexGrid>(form, "grdEquipment")->Rows(), 4);
    EXPECT_EQ(ctl<FlexGrid>(form, "grdEquipment")->TextMatrix(1, 0), QStringLiteral("ALL"));
    // Opening lists the equipment of the type the grid highlights.
    const int shown = ctl<FlexGrid>(form, "grdEquipment")->Row();
    ASSERT_GE(shown, 1);
    // The first listing must follow the highlighted row, so the expected type is read from the
    // grid.
    EXPECT_EQ(db.callsTo(QStringLiteral("get_equipment")).value(0),
              QStringLiteral("get_equipment  N'%1'").arg(ctl<FlexGrid>(form, "grdEquipment")->TextMatrix(shown, 0)));
    // Setting the row only moves the highlight, so the click handler is called to make the form
    // act on it.
    ctl<FlexGrid>(form, "grdEquipment")->setRow(3);
    form->grdEquipment_Click();
    EXPECT_EQ(ctl<QLabel>(form, "lblDriver")->text(), QStringLiteral("Captain"));
    EXPECT_EQ(ctl<QLabel>(form, "lblParking")->text(), QStringLiteral("Home Port"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtEquipmentType")->text(), QStringLiteral("VESSEL"));
    ctl<FlexGrid>(form, "grdEquipment")->setRow(1);
    form->grdEquipment_Click();
    EXPECT_EQ(ctl<QLabel>(form, "lblDriver")->text(), QStringLiteral("Driver"));
    // ALL is a choice for listing and not a type, so it empties the type box even though it is
    // sent as the listing's argument. The captions return to those of a vehicle.
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtEquipmentType")->text().isEmpty());
    EXPECT_EQ(db.callsTo(QStringLiteral("get_equipment")).last(), QStringLiteral("get_equipment  N'ALL'"));
    messages.answer(Msg::No);
    ctl<QLineEdit>(form, "txtEquipmentNo")->setText(QStringLiteral("VSL01"));
    db.clearCalls();
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("delete_equipment")).isEmpty());
}

// A listed equipment's record shows in its boxes, goes back unchanged in the
// save call's order, and a clear leaves none of it behind.
TEST_F(SetupScreenTest, AnEquipmentRecordShowsSavesAndClears)
{
    auto *form = open<frmEquipment>(QStringLiteral("frmEquipment"), QStringLiteral("mnuEquipment"));
    ASSERT_NE(form, nullptr);
    FlexGrid *list = ctl<FlexGrid>(form, "Grid");
    // One row leaves just the heading, so the added item becomes row 1. The tab character
    // separates its columns, type first and then number.
    list->setRows(1);
    list->AddItem(QStringLiteral("TRUCK\tTRK01"));
    // Queued after the form is open, so that the click on the row reads it. The record has no
    // column for the number or the type.
    db.answer(QStringLiteral("get_equipment"),
              {QStringLiteral("Description"), QStringLiteral("equipment_class"), QStringLiteral("Driver"),
               QStringLiteral("parking_lot"), QStringLiteral("load_weight"), QStringLiteral("load_unit"),
               QStringLiteral("load_length"), QStringLiteral("load_width"), QStringLiteral("load_height"),
               QStringLiteral("road_tax"), QStringLiteral("road_tax_valid"), QStringLiteral("insurer"),
               QStringLiteral("insurance"), QStringLiteral("insurance_validity"), QStringLiteral("maintain_period"),
               QStringLiteral("last_maintain"), QStringLiteral("next_maintain"), QStringLiteral("Remark")},
              {{QStringLiteral("Box truck"), QStringLiteral("HEAVY"), QStringLiteral("Tan"), QStringLiteral("Bay 4"), 9000,
                12, 6, 2, 3, 450, QDate(2026, 6, 30), QStringLiteral("Acme"), 1200, QDate(2026, 5, 31), 30,
                QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("Tail lift")}});
    // TRK01 and TRUCK can come only from the clicked row, as the record does not hold them, and
    // both are needed again by the save.
    clickGridRow(list, 1);
    const QString shortDate = Program().Short_Date_Format;
    EXPECT_EQ(ctl<QLineEdit>(form, "txtEquipmentNo")->text(), QStringLiteral("TRK01"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDescription")->text(), QStringLiteral("Box truck"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboEquipmentClass")->currentText(), QStringLiteral("HEAVY"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtParkingLot")->text(), QStringLiteral("Bay 4"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDate_2")->text(), QDate(2026, 6, 30).toString(shortDate));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtNextService")->text(), QDate(2026, 3, 31).toString(shortDate));
    EXPECT_EQ(ctl<QTextEdit>(form, "txtRemark")->toPlainText(), QStringLiteral("Tail lift"));

    db.answerStatus(QStringLiteral("update_equipment"), 0, QStringLiteral("Saved."));
    db.clearCalls();
    form->cmdSave();
    const QString call = db.callsTo(QStringLiteral("update_equipment")).value(0);
    // The call's order is not the record's: the class is read second but sent last, after the
    // user. The next service date is not sent at all, since it follows from the last service and
    // the interval.
    EXPECT_EQ(call, QStringLiteral("update_equipment  N'TRK01',  N'Box truck',  N'TRUCK',  N'Tan',  N'Bay 4', 9000, 12, 6, 2, "
                                   "3, 450,  {d'2026-06-30'},  N'Acme', 1200,  {d'2026-05-31'}, 30,  {d'2026-03-01'},  "
                                   "N'Tail lift',  N'CLERK1',  N'HEAVY'"));

    // The boxes checked after the clear include plain, date and computed ones, and the combo box
    // and remark are looked at separately because they are other kinds of control.
    form->cmdClear();
    for (const char *box : {"txtEquipmentNo", "txtDescription", "txtParkingLot", "txtLoadWeight", "txtDate_2", "txtNextService"})
        EXPECT_TRUE(ctl<QLineEdit>(form, box)->text().isEmpty()) << box;
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboEquipmentClass")->currentText().isEmpty());
    EXPECT_TRUE(ctl<QTextEdit>(form, "txtRemark")->toPlainText().isEmpty());
}

// ---- employees --------------------------------------------------------------------------

TEST_F(SetupScreenTest, JobDataFollowsOnlyAnAcceptedPersonalSave)
{
    auto *form = open<frmStaff>(QStringLiteral("frmStaff"), QStringLiteral("mnuStaff"));
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    ctl<QLineEdit>(form, "txtEmployeeID")->setText(QStringLiteral("E009"));
    // The first two values are the statuses answered by the personal and the job save. Any
    // personal status but 0 stops the job call, the positive 1 as much as -1. With 0 and -1 the
    // job data is sent but not confirmed, and only 0 and 0 shows the closing message.
    const struct
    {
        int personal, job;
        bool jobSent, confirmed;
    } cases[] = {{1, 0, false, false}, {-1, 0, false, false}, {0, -1, true, false}, {0, 0, true, true}};
    for (const auto &c : cases) {
        // A stopped save leaves its job answer unused. Without this line the next case could be
        // given that old status in place of its own.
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
    ctl<QLineEdit>(form, "txtEmployeeName")->setText(QStringLiteral("Kept"));
    ctl<QLineEdit>(form, "txtPayRate")->setText(QStringLiteral("10"));
    // Clear acts on the tab in front, so the job tab is chosen after a box on each tab has been
    // filled.
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(1);
    form->cmdClear();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtEmployeeName")->text(), QStringLiteral("Kept"));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtPayRate")->text().isEmpty());
}

// The pay rate goes as a number read in the workstation's format, never as
// text for the database to strip; a rate that is no number is not sent.
TEST_F(SetupScreenTest, ThePayRateGoesAsANumber)
{
    auto *form = open<frmStaff>(QStringLiteral("frmStaff"), QStringLiteral("mnuStaff"));
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    ctl<QLineEdit>(form, "txtEmployeeID")->setText(QStringLiteral("E009"));
    db.answerStatus(QStringLiteral("employee_master_update"), 0);
    db.answerStatus(QStringLiteral("employee_master_job_update"), 0);
    // The comma marks thousands here, so the text stands for 1850.5 and the trailing zero is gone
    // from the call.
    ctl<QLineEdit>(form, "txtPayRate")->setText(QStringLiteral("1,850.50"));
    db.clearCalls();
    form->cmdSave();
    QStringList calls = db.callsTo(QStringLiteral("employee_master_job_update"));
    // Exactly one call is required before the first is read, as first() on an empty list is not
    // allowed.
    ASSERT_EQ(calls.size(), 1);
    // The comma and blank directly before the digits show that the rate is sent bare, without the
    // N and quotes of a text.
    EXPECT_TRUE(calls.first().contains(QStringLiteral(", 1850.5"))) << calls.first().toStdString();
    // Only two digits follow the comma, so this is no valid number. It must stop the job call and
    // not go out as 185.
    ctl<QLineEdit>(form, "txtPayRate")->setText(QStringLiteral("1,85"));
    db.clearCalls();
    form->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("employee_master_job_update")).isEmpty());
}

} // namespace
