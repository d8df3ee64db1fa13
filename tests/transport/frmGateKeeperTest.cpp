// The container yard's gate: which of the arrival and departure buttons an
// entry's status allows, what an arrival click accepts, the stamps it shows
// and sends, the entry number past 16 bits, and the save as the signed-on user.
#include "transport/frmGateKeeper.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Checks the gate's rules as plain functions first and then on the screen. The table tests cover
// button states, arrival refusals, stamp texts and entry numbers without a form or database. The
// screen tests open one entry through openGate, click it in the list, which reads it again by its
// number, and then save. What was sent is judged by the position of each value in the recorded
// call, so the order of the procedure's parameters matters to them.
TEST(GateTransitions, ButtonsFollowTheEntrysStatus)
{
    const struct
    {
        const char *status;
        bool arrival, departure;
    } cases[] = {
        {"PENDING", true, false},   // advised: it may arrive
        {"WAITING", false, true},   // in the yard: it may leave
        {"COMPLETED", false, false}, // departed: nothing more
        {"ON HOLD", false, true},   // a status of the database's own: it may leave
        {"", false, true},
    };
    for (const auto &c : cases) {
        const auto buttons = gate::buttonsFor(QString::fromLatin1(c.status));
        EXPECT_EQ(buttons.arrival, c.arrival) << c.status;
        EXPECT_EQ(buttons.departure, c.departure) << c.status;
    }
}

TEST(GateTransitions, ArrivalClickAcceptsOnlyAnAdvisedOrWaitingContainer)
{
    const struct
    {
        // A null refusal means the click is accepted. WAITING is accepted here although buttonsFor
        // disables the arrival button for it, so the two rules are separate and must not be
        // merged.
        const char *container, *status, *refusal;
    } cases[] = {
        {"MSKU1", "PENDING", nullptr},
        {"MSKU1", "WAITING", nullptr}, // a second click stamps the arrival again
        {"MSKU1", "COMPLETED", "Container already in process."},
        {"MSKU1", "", "Container already in process."},
        {" ", "PENDING", "Please Specify Container No."},
    };
    for (const auto &c : cases) {
        const auto refusal = gate::arrivalRefusal(QString::fromLatin1(c.container), QString::fromLatin1(c.status));
        // With value_or a missing refusal becomes an empty text, which fails the comparison
        // instead of reading an optional that holds nothing.
        if (c.refusal)
            EXPECT_EQ(refusal.value_or(QString()), QString::fromLatin1(c.refusal)) << c.status;
        else
            EXPECT_FALSE(refusal.has_value()) << c.status;
    }
}

TEST(GateStamps, ShownWithTwoBlanksSentWithOne)
{
    // The single-digit day shows the padding: 5 March must appear as "05 Mar 2013", followed by
    // two blanks and the time.
    const QDateTime moment(QDate(2013, 3, 5), QTime(14, 7));
    EXPECT_EQ(gate::shownStamp(moment), QStringLiteral("05 Mar 2013  14:07"));
    const struct
    {
        const char *typed, *sent;
    } cases[] = {
        {"05 Mar 2013  14:07", "05 Mar 2013 14:07"},
        {"05 Mar 2013 14:07", "05 Mar 2013 14:07"},
        {"2013-03-05 14:07", "05 Mar 2013 14:07"},
        {"", ""},
        {"tomorrow", "tomorrow"}, // the procedure refuses it with its message
    };
    // Text that can be read as a moment comes out in one form, whichever way it was typed; text
    // that cannot is passed on unchanged, and empty stays empty.
    for (const auto &c : cases)
        EXPECT_EQ(gate::sentStamp(QString::fromLatin1(c.typed)), QString::fromLatin1(c.sent)) << c.typed;
}

TEST(GateEntryNumber, WholeNumbersBeyondSixteenBits)
{
    // 40000 is above 32767, the highest signed 16-bit number. A failed reading would become 0
    // through value_or and so fail the comparison.
    EXPECT_EQ(gate::entryNumber(QStringLiteral("40000")).value_or(0), 40000);
    // Five thousand million does not fit in 32 bits either, so the number has to be carried in 64
    // bits all the way.
    EXPECT_EQ(gate::entryNumber(QStringLiteral("5000000000")).value_or(0), Q_INT64_C(5000000000));
    // Empty, fractional and negative texts give no value at all, which keeps them distinct from an
    // entry numbered 0.
    EXPECT_FALSE(gate::entryNumber(QStringLiteral("")).has_value());
    EXPECT_FALSE(gate::entryNumber(QStringLiteral("12.5")).has_value());
    EXPECT_FALSE(gate::entryNumber(QStringLiteral("-3")).has_value());
}

// The order must match the row in openGate value for value: the status is the third of the
// nineteen and the entry number the last.
const QStringList kEntryColumns = {
    QStringLiteral("Container_No"), QStringLiteral("container_type"), QStringLiteral("Status"),
    QStringLiteral("shipment_no"), QStringLiteral("Client"), QStringLiteral("station"),
    QStringLiteral("arrival_date"), QStringLiteral("depart_date"), QStringLiteral("Carrier"),
    QStringLiteral("truck_no"), QStringLiteral("trailer_no"), QStringLiteral("shipment_type"),
    QStringLiteral("booking_ref"), QStringLiteral("so_number"), QStringLiteral("receipt_no"),
    QStringLiteral("Remarks"), QStringLiteral("maker"), QStringLiteral("Last_Update"), QStringLiteral("entry_no")};

class GateKeeperTest : public ScreenFixture
{
protected:
    // Opens the gate with one entry in the given status. The lookup answers are set first, so they
    // are ready when the screen loads.
    frmGateKeeper *openGate(const QString &status)
    {
        db.answer(QStringLiteral("get_facility_type"), {QStringLiteral("Warehouse")}, {{QStringLiteral("WH01")}});
        db.answer(QStringLiteral("get_group_clients"), {QStringLiteral("Client")}, {{QStringLiteral("ACME")}});
        // The trailing blank keeps this answer apart from parameter_get2, whose name begins with
        // the same letters.
        db.answer(QStringLiteral("parameter_get "), {QStringLiteral("Param_Code")}, {{QStringLiteral("40HC")}});
        db.answer(QStringLiteral("parameter_get2"), {QStringLiteral("param_code"), QStringLiteral("param_desc")},
                  {{QStringLiteral("IMPORT"), QStringLiteral("Inbound")}});
        // Only YD01 is offered as a station, while the entry below stands at YD09, so the screen
        // has to show a value its list does not contain.
        db.answer(QStringLiteral("tms_station_master_get"), {QStringLiteral("station")}, {{QStringLiteral("YD01")}});
        // The same procedure serves the list and the read of one entry, so this row answers both.
        db.answer(QStringLiteral("tms_station_history_get"), kEntryColumns,
                  {{QStringLiteral("MSKU7000011"), QStringLiteral("40HC"), status, QStringLiteral("SH00000002"),
                    QStringLiteral("ACME"), QStringLiteral("YD09"), QString(), QString(), QStringLiteral("MAERSK"),
                    QString(), QString(), QStringLiteral("IMPORT"), QStringLiteral("BK-1"), QString(), QString(),
                    QString(), QStringLiteral("CLERK9"), QString(), QStringLiteral("70000")}});
        return open<frmGateKeeper>(QStringLiteral("frmGateKeeper"), QStringLiteral("mnuYardGate"));
    }
};

TEST_F(GateKeeperTest, AnArrivalIsSavedAsTheSignedOnUserWithTheEntrysOwnStation)
{
    auto *form = openGate(QStringLiteral("PENDING"));
    ASSERT_NE(form, nullptr);
    auto *list = ctl<FlexGrid>(form, "grdContainer");
    // The heading counts as a row, so two rows mean at least one entry to click.
    ASSERT_GE(list->Rows(), 2);
    // Drops the calls made while opening, so the reads found below come from the click.
    db.clearCalls();
    clickGridRow(list, 1);
    // The one-entry read names the entry by a number past 16 bits.
    ASSERT_FALSE(db.callsTo(QStringLiteral("tms_station_history_get")).isEmpty());
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("tms_station_history_get")).last()).last(), QStringLiteral("70000"));
    EXPECT_TRUE(ctl<QPushButton>(form, "cmdArrival")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdDeparture")->isEnabled());
    // A station no longer among the free ones is still shown.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboStation")->currentText(), QStringLiteral("YD09"));

    form->cmdArrival_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtContainerStatus")->text(), QStringLiteral("WAITING"));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtArrivalDate")->text().contains(QStringLiteral("  ")));
    // Set before the save, which needs a status and message from the procedure.
    db.answerStatus(QStringLiteral("tms_container_status_update"), 0, QStringLiteral("Container arrived."));
    form->cmdSave();
    const auto saves = db.callsTo(QStringLiteral("tms_container_status_update"));
    ASSERT_EQ(saves.size(), 1);
    // The literals keep their order in the call and are counted from 0, so value(15) is the
    // sixteenth one sent.
    const QStringList values = literalsOf(saves.first());
    EXPECT_EQ(values.value(15), QStringLiteral("WAITING"));
    // The box shows the stamp with two blanks, but the call must carry the form with one.
    EXPECT_FALSE(values.value(8).contains(QStringLiteral("  "))) << values.value(8).toStdString();
    // The entry was read with CLERK9 as its maker, so sending that field back would be caught
    // here.
    EXPECT_EQ(values.last(), session.User_ID) << "the maker read with the entry is not sent as the user";
}

TEST_F(GateKeeperTest, AnEntryGoneSinceTheListLeavesNothingToSave)
{
    auto *form = openGate(QStringLiteral("WAITING"));
    ASSERT_NE(form, nullptr);
    auto *list = ctl<FlexGrid>(form, "grdContainer");
    ASSERT_GE(list->Rows(), 2);
    // Added behind the answer already set: cmdGet still gets the row for the list, and the click
    // that follows gets no rows.
    db.answer(QStringLiteral("tms_station_history_get"), kEntryColumns, {});
    form->cmdGet(); // the list still holds the entry; it is gone when the entry is read
    ASSERT_GE(list->Rows(), 2);
    clickGridRow(list, 1);
    // The emptied container number is what the screen shows for an entry that could not be read;
    // the save that follows must then send nothing.
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtContainerNo")->text().isEmpty());
    db.clearCalls();
    form->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("tms_container_status_update")).isEmpty());
}

} // namespace
