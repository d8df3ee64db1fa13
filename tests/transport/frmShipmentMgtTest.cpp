// Shipment advices on the screen: a new number only after the question, the
// status never edited, and deleting, closing and container changes only for
// the advice taken from the list, after a question, under its own key.
#include "transport/frmShipmentMgt.h"

#include "core/DateBox.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Answer rows are matched to these names by position, so each row must list its values in this
// order. The date test appends eta and ETD, and its rows then carry eight values.
const QStringList kShipmentColumns = {QStringLiteral("seq"), QStringLiteral("shipment_type"),
                                      QStringLiteral("shipment_no"), QStringLiteral("Status"),
                                      QStringLiteral("Warehouse"), QStringLiteral("booking_ref")};

class ShipmentMgtTest : public ScreenFixture
{
protected:
    // Everything is answered before the form opens, so reads made while opening already find data.
    // The client set here is the ACME that the container save is later expected to send first.
    frmShipmentMgt *openScreen()
    {
        pickers::setCurrentClient(QStringLiteral("ACME"));
        // The order matters because the tests pick the type by index: 0 is IMPORT and 1 is EXPORT.
        db.answer(QStringLiteral("parameter_get "), {QStringLiteral("Param_Code")},
                  {{QStringLiteral("IMPORT")}, {QStringLiteral("EXPORT")}});
        db.answer(QStringLiteral("tms_shipment_master_get"), kShipmentColumns,
                  {{1, QStringLiteral("IMPORT"), QStringLiteral("SH00000002"), QStringLiteral("OPEN"),
                    QStringLiteral("DC01"), QStringLiteral("BK-55120")}});
        return open<frmShipmentMgt>(QStringLiteral("frmShipmentMgt"), QStringLiteral("mnuShipment"));
    }
};

TEST_F(ShipmentMgtTest, WithoutASelectionDeleteCloseAndContainerChangesSendNothing)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    // The key boxes are filled by hand, yet nothing was taken from the list.
    ctl<QLineEdit>(form, "txtShipment")->setText(QStringLiteral("SH00000002"));
    // Drops the calls made while opening, so that only what the buttons send is counted below.
    db.clearCalls();
    form->cmdDelete();
    form->cmdShipmentClose_Click();
    // The same cmdDelete and cmdSave work on containers once this tab is chosen, so delete is
    // tried once on each side of the switch.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("CONTAINER"));
    ctl<QLineEdit>(form, "txtContainerNo")->setText(QStringLiteral("MSKU7000011"));
    form->cmdDelete();
    form->cmdSave();
    // Checked after all the attempts, so a call sent by any one of them fails here, with its name
    // printed.
    for (const char *call : {"tms_shipment_master_delete", "tms_shipment_master_close", "tms_station_history_delete",
                             "tms_station_history_update"})
        EXPECT_TRUE(db.callsTo(QString::fromLatin1(call)).isEmpty()) << call;
    EXPECT_TRUE(messages.texts().contains(
        QStringLiteral("To enable containers updating, select shipment from shipment gridbox")));
}

TEST_F(ShipmentMgtTest, ContainersGoUnderTheShipmentTakenFromTheListWhateverTheFiltersSayLater)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    // Row 1 is the single shipment answered in openScreen, and the assert on its number proves the
    // selection before anything relies on it.
    clickGridRow(ctl<FlexGrid>(form, "Grid"), 1);
    ASSERT_EQ(form->selected().shipmentNo, QStringLiteral("SH00000002"));
    // The filters change after the selection.
    ctl<LookupCombo>(form, "cboShipmentType")->setCurrentIndex(1);
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("CONTAINER"));
    ctl<QLineEdit>(form, "txtContainerNo")->setText(QStringLiteral("MSKU7000033"));
    ctl<LookupCombo>(form, "cboContainerType")->setCurrentIndex(0);
    db.answerStatus(QStringLiteral("tms_station_history_update"), 0, QStringLiteral("Container added."));
    form->cmdSave();
    const auto saves = db.callsTo(QStringLiteral("tms_station_history_update"));
    // This has to stop the test on failure, since first() below needs a list that is not empty.
    ASSERT_EQ(saves.size(), 1);
    // The literals are read by position. A position past the end gives an empty string from
    // value(), so a shortened statement fails the comparison instead of crashing.
    const QStringList values = literalsOf(saves.first());
    EXPECT_EQ(values.value(0), QStringLiteral("ACME"));
    EXPECT_EQ(values.value(1), QStringLiteral("DC01"));
    // The type box was moved to index 1, EXPORT, after the click. A save that read the box instead
    // of the selection would send EXPORT here.
    EXPECT_EQ(values.value(2), QStringLiteral("IMPORT"));
    EXPECT_EQ(values.value(3), QStringLiteral("SH00000002"));
    EXPECT_EQ(values.value(6), QStringLiteral("BK-55120"));

    // The removal asks first; No sends nothing, Yes removes from that shipment.
    db.clearCalls();
    // Typed again so that the removal has a container number whatever the save left in the box.
    ctl<QLineEdit>(form, "txtContainerNo")->setText(QStringLiteral("MSKU7000033"));
    // The reply must be in place before the call, because the question is asked inside cmdDelete.
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("tms_station_history_delete")).isEmpty());
    messages.answer(Msg::Yes);
    form->cmdDelete();
    ASSERT_EQ(db.callsTo(QStringLiteral("tms_station_history_delete")).size(), 1);
    // In the delete the type is at position 1, not 2 as in the update. It must still be IMPORT
    // while the box stands on EXPORT.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("tms_station_history_delete")).first()).value(1),
              QStringLiteral("IMPORT"));
}

TEST_F(ShipmentMgtTest, ANewNumberIsDrawnOnlyAfterYes)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    // No row is clicked in this test, so the save is for a new shipment, of type IMPORT.
    ctl<LookupCombo>(form, "cboShipmentType")->setCurrentIndex(0);
    db.clearCalls();
    messages.answer(Msg::No);
    form->cmdSave();
    // After No neither step may happen: a number drawn for a refused save would be used up for
    // nothing.
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_next_seq")).isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("tms_shipment_master_update")).isEmpty());

    db.answer(QStringLiteral("get_next_seq"), {QStringLiteral("next_seq")}, {{QStringLiteral("SH00000003")}});
    db.answerStatus(QStringLiteral("tms_shipment_master_update"), 0, QStringLiteral("Shipment created."));
    messages.answer(Msg::Yes);
    form->cmdSave();
    ASSERT_EQ(db.callsTo(QStringLiteral("get_next_seq")).size(), 1);
    // The sequence is chosen by type: index 0 gives IMPORT, hence SHIPMENT IMPORT.
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_next_seq")).first().contains(QStringLiteral("SHIPMENT IMPORT")));
    ASSERT_EQ(db.callsTo(QStringLiteral("tms_shipment_master_update")).size(), 1);
    // The drawn number has to travel from the get_next_seq answer into the update: SH00000003 goes
    // in above and comes out as literal 3.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("tms_shipment_master_update")).first()).value(3),
              QStringLiteral("SH00000003"));
}

// A shipment read without its ETA or ETD shows them blank and saves them
// blank (never today's); one with its dates shows and saves them.
TEST_F(ShipmentMgtTest, AShipmentReadShowsAndSavesTheDatesItHasAndNoneWhereItHasNone)
{
    // An invalid QVariant plays the missing date. datesSent drives both checks: whether the boxes
    // are filled and whether the save carries dates.
    struct Case
    {
        const char *what;
        QVariant eta, etd;
        bool datesSent;
    } cases[] = {{"without dates", QVariant(), QVariant(), false},
                 {"with dates", QVariant(QDate(2026, 12, 20)), QVariant(QDate(2026, 12, 14)), true}};
    // Both cases run on one form, so the second also shows that dates appear after a shipment that
    // had none.
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The answers from openScreen have no date columns, so they are removed before the wider
        // row is set up.
        db.clearAnswers();
        QStringList columns = kShipmentColumns;
        columns << QStringLiteral("eta") << QStringLiteral("ETD");
        db.answer(QStringLiteral("tms_shipment_master_get"), columns,
                  {{1, QStringLiteral("IMPORT"), QStringLiteral("SH00000002"), QStringLiteral("OPEN"), QStringLiteral("DC01"),
                    QStringLiteral("BK-55120"), c.eta, c.etd}});
        // The grid was filled before this answer existed, so the dates can reach the boxes only
        // through a read made on the click.
        clickGridRow(ctl<FlexGrid>(form, "Grid"), 1);
        auto *eta = ctl<DateBox>(form, "dtETA");
        auto *etd = ctl<DateBox>(form, "dtETD");
        EXPECT_EQ(eta->isBlank(), !c.datesSent) << eta->text().toStdString();
        EXPECT_EQ(etd->isBlank(), !c.datesSent) << etd->text().toStdString();
        // Cleared in each round, otherwise the second case would count the first save too and find
        // two.
        db.clearCalls();
        db.answerStatus(QStringLiteral("tms_shipment_master_update"), 0, QStringLiteral("Shipment updated."));
        form->cmdSave();
        const QStringList saves = db.callsTo(QStringLiteral("tms_shipment_master_update"));
        ASSERT_EQ(saves.size(), 1);
        // simplified() folds line breaks and runs of spaces, so the layout of the statement does
        // not matter. ETA comes first, and the two days differ, so swapped dates would fail.
        // Without dates, the search for the bare opening of a date literal catches any date,
        // today's included.
        if (c.datesSent)
            EXPECT_TRUE(saves[0].simplified().contains(QStringLiteral("{d'2026-12-20'}, {d'2026-12-14'}"))) << saves[0].toStdString();
        else
            EXPECT_FALSE(saves[0].contains(QStringLiteral("{d'"))) << "no date of its own: " << saves[0].toStdString();
    }
}

} // namespace
