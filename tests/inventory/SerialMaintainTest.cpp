// The serial number maintenance screen over the recording database: the
// order's list, Save (the item question, the pallet suffix, nothing carried
// into the next record) and Delete.
#include "inventory/frmSerialMaintain.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Tag.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedMessages.h"
#include "support/UiDriver.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Fixture that opens the maintenance screen on scripted records for client ACME and order SO-5001.
// Calls are recorded and not executed, so the tests judge Save and Delete by the literals in the
// call text.
class SerialMaintainTest : public ScreenFixture
{
protected:
    // Queues the answer first, then opens the screen, fills in client and order and loads the
    // list; Load_Serials would find no records if it ran before the answer was set. Serials are
    // numbered from 1, so grid row n shows SNn.
    frmSerialMaintain *openList(int records = 2)
    {
        QList<QVariantList> rows;
        for (int i = 1; i <= records; ++i)
            rows.append({"CEREAL-500", QStringLiteral("SN%1").arg(i), "SUP1", "RCV1", "2026-12-01", "FAIRMART",
                         "SO-5001", "DO-1", "2026-12-02", "WO-1", "A000000001", "2026-12-03 10:00", "CLERK1", 5});
        db.answer("product_serial_get",
                  {"Item_No", "Serial_No", "Supplier", "receipt_no", "receipt_date", "Customer", "sales_order",
                   "delivery_order", "delivery_date", "works_order", "Pallet", "Last_Update", "maker",
                   "serial_required"},
                  rows);
        auto *f = open<frmSerialMaintain>(QStringLiteral("frmSerialMaintain"), QStringLiteral("mnuProductSerial"));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_NE(f, nullptr);
        child<LookupCombo>(f, "cboClient")->setEditText("ACME");
        child<LookupCombo>(f, "cboSalesOrder")->setEditText("SO-5001");
        f->Load_Serials();
        return f;
    }
    // Literals of the first update_serial_no call recorded since the last clearCalls.
    QStringList saved() const { return literalsOf(db.callsTo("update_serial_no").value(0)); }
};

TEST_F(SerialMaintainTest, ListShowsTheOrdersRecordsAndItsHeader)
{
    auto *f = openList(20);
    auto *grid = child<FlexGrid>(f, "Grid");
    // Twenty records and the heading row.
    ASSERT_EQ(grid->Rows(), 21);
    EXPECT_EQ(grid->TextMatrix(1, 2), "SN1");
    // Grid columns are one further than the positions in the answer: the pallet is at position 10
    // counted from 0 and shows in column 11.
    EXPECT_EQ(grid->TextMatrix(1, 11), "A000000001");
    EXPECT_EQ(child<QLineEdit>(f, "txtCustomer")->text(), "FAIRMART");
    EXPECT_EQ(child<QLineEdit>(f, "txtSerialRequired")->text(), "5");
}

// Saves one picked record with a changed item, first answering No and then Yes, and then saves a
// new serial with nothing picked, to show that no value of the first record leaks into the second.
TEST_F(SerialMaintainTest, SaveAsksForAChangedItemSendsThePalletWithItsSuffixAndCarriesNothingOn)
{
    ScriptedMessages messages;
    auto *f = openList();
    clickGridRow(child<FlexGrid>(f, "Grid"), 1);
    EXPECT_EQ(child<QLineEdit>(f, "txtSerial")->text(), "SN1");
    // The tag keeps the item as picked while the text can be edited. Here it stays CEREAL-500 when
    // JUICE-1L is typed, and Save asks about the change.
    EXPECT_EQ(Tag(child<LookupCombo>(f, "cboItem")), "CEREAL-500");
    child<LookupCombo>(f, "cboItem")->setEditText("JUICE-1L");
    messages.answer(Msg::No);
    f->cmdSave();
    EXPECT_TRUE(db.callsTo("update_serial_no").isEmpty()) << "No sends nothing";
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.lastBox().text.contains("Item Code have been Changed. Proceed?"));

    db.answerStatus("update_serial_no", 0);
    messages.answer(Msg::Yes);
    f->cmdSave();
    // The refused attempt recorded no call, so the confirmed one is at index 0.
    const QString call = db.callsTo("update_serial_no").value(0);
    EXPECT_EQ(saved().mid(0, 5), (QStringList{"ACME", "JUICE-1L", "SN1", "SO-5001", "DO-1"}));
    const QStringList args = literalsOf(call);
    // The date goes as an ODBC date escape, so it is looked for in the whole call text.
    EXPECT_TRUE(call.contains("{d'2026-12-02'}")) << call.toStdString();
    // Counted from the end: works order, then pallet, then one last argument. Pallet A000000001
    // gets a 0 appended and becomes A0000000010.
    EXPECT_EQ(args.mid(args.size() - 3, 2), (QStringList{"WO-1", "A0000000010"})) << call.toStdString();
    // The picked record is gone from the boxes: a serial typed next is sent
    // without its item, pallet, delivery order or works order.
    for (const char *box : {"txtSerial", "txtPallet", "txtDeliveryOrder", "txtWorksOrder"})
        EXPECT_EQ(child<QLineEdit>(f, box)->text(), "") << box;
    EXPECT_EQ(Tag(child<LookupCombo>(f, "cboItem")), "");

    // Without this, value(0) below would still return the JUICE-1L call.
    db.clearCalls();
    const auto asked = messages.boxes().size();
    child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
    child<QLineEdit>(f, "txtSerial")->setText("SN9");
    f->cmdSave();
    EXPECT_EQ(messages.boxes().size(), asked) << "no record picked: no question";
    const QStringList sent = literalsOf(db.callsTo("update_serial_no").value(0));
    EXPECT_EQ(sent.value(sent.size() - 2), "NULL")
        << "a blank pallet is sent as none, without the suffix";

    db.clearCalls();
    // Two refused saves in a row: the first has a blank serial, the second has a serial again but
    // a delivery date that cannot be read.
    child<QLineEdit>(f, "txtSerial")->setText("  ");
    f->cmdSave();
    child<QLineEdit>(f, "txtSerial")->setText("SN9");
    child<QLineEdit>(f, "txtDeliveryDate")->setText("31/02/xx");
    f->cmdSave();
    EXPECT_TRUE(db.callsTo("update_serial_no").isEmpty()) << "a blank serial or a date that is no date sends nothing";
}

// Picks row 2, so the call must name SN2. The status of -1 makes the database's own message the
// one shown after the confirmation.
TEST_F(SerialMaintainTest, DeleteShowsTheDatabasesAnswer)
{
    ScriptedMessages messages;
    auto *f = openList();
    clickGridRow(child<FlexGrid>(f, "Grid"), 2);
    db.answerStatus("delete_serial_no", -1, "Error! Serial number SN2 not found.");
    messages.answer(Msg::Yes);
    f->cmdDelete();
    // S marks the document number that follows as a sales order.
    EXPECT_EQ(literalsOf(db.callsTo("delete_serial_no").value(0)).mid(0, 5),
              (QStringList{"ACME", "S", "SO-5001", "CEREAL-500", "SN2"}));
    EXPECT_TRUE(messages.lastBox().text.contains("SN2 not found"));
}

} // namespace
