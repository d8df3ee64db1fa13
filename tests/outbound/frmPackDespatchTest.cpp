// The packing list screen over scripted answers: choosing a packing keeps
// its stored transport data for the next line, Clear starts the next packing
// without the previous one's, the quantity check of Save and Add, removing a
// chosen line after a question, closing, and the order lines still to pack.
#include "outbound/frmPackDespatch.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Tag.h"
#include "PackingFixture.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedMessages.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The scripted rows are matched to these names by position, so each row for this procedure needs
// twenty values in this order. Inserting a name in the middle shifts all values after it in the
// rows below.
const QStringList kPackingColumns = {"Carrier", "Container", "AWB", "hawb", "bill_of_lading", "VESSEL", "voyage_no",
                                     "ship_mode", "despatch_date", "Customer", "ship_date", "Status", "Remark",
                                     "source_document", "Order_No", "vehicle", "route", "driver", "pallet_no",
                                     "carton_no"};
// Both order line procedures are scripted with this one layout. A row has eighteen values, with
// Item_No at index 3 and pend_qty at index 5; a test further down reads the item from grid column
// 3 as well.
const QStringList kLineColumns = {"order_line", "row_id", "Rec_Num", "Item_No", "UOM", "pend_qty", "Grade", "batch",
                                  "lot", "Expiry", "Prod_Date", "Item_Size", "Item_Color", "Item_Class", "Supplier",
                                  "custom_lot", "Customer", "source_document"};
// The save procedure's one-row answer. SQLstatus 0 stands for an accepted line and -1 for a
// refused one; a refusal carries null for the shipment number and the status.
const QStringList kSaveAnswer = {"SQLstatus", "sqlmsg", "sqlmsg2", "shipment_no", "Status"};

class frmPackDespatchTest : public ScreenFixture
{
protected:
    // Opens the screen with a client already chosen, then forgets the calls and messages that
    // opening caused. Counts such as "one box shown" or "no update sent" therefore start from zero
    // in each test.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        form = open<frmPackDespatch>(QStringLiteral("frmPackDespatch"), QStringLiteral("mnuPacking"));
        // A fatal failure here keeps the test body from running, so no test goes on with a null
        // form.
        ASSERT_NE(form, nullptr);
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        db.clearCalls();
        messages.clear();
    }

    void answerPacking()
    {
        // The answer is one row per carton with the packing's own data repeated. The two rows
        // differ in the last value, CT01 and CT02, which gives the carton list two entries from a
        // single header.
        db.answer("shipment_packing_get", kPackingColumns,
                  {{"FASTFREIGHT", "C1", "AWB-1", "", "BL-1", "MV STAR", "V12", "SEA", QDate(2026, 12, 11), "FAIRMART",
                    QDate(2026, 12, 10), "DATA ENTRY", "", "DO", "DO000001", "TRK-07", "R-NORTH", "J. SMITH", "P0001", "CT01"},
                   {"FASTFREIGHT", "C1", "AWB-1", "", "BL-1", "MV STAR", "V12", "SEA", QDate(2026, 12, 11), "FAIRMART",
                    QDate(2026, 12, 10), "DATA ENTRY", "", "DO", "DO000001", "TRK-07", "R-NORTH", "J. SMITH", "P0001", "CT02"}});
    }

    // One order line of DO000001: line 1, record 77, 12 CEREAL-500 to pack.
    void answerLines(double pending = 12)
    {
        // Both procedures are answered, so a test can load lines whichever order type tab is
        // current. The rows are alike except for source_document, DO here and SO below.
        db.answer("do_packing_pending_get", kLineColumns,
                  {{1, 1, 77, "CEREAL-500", "EA", pending, "A", "", "L1", QVariant(), QVariant(), "", "", "", "", "",
                    "FAIRMART", "DO"}});
        db.answer("shipment_packing_salesorder_get", kLineColumns,
                  {{1, 1, 77, "CEREAL-500", "EA", pending, "A", "", "L1", QVariant(), QVariant(), "", "", "", "", "",
                    "FAIRMART", "SO"}});
    }

    // Needs a grid that already holds a line. Row 0 is the heading, so row 1 is the first order
    // line. The click handler is called directly and works from the row set just before it.
    void chooseLine()
    {
        ctl<FlexGrid>(form, "grdOrderItem")->setRow(1);
        form->grdOrderItem_Click();
    }

    frmPackDespatch *form = nullptr;
};

// Follows the stored values from the packing answer into the screen and on into the arguments of
// the next save. No field is typed in between except the packing number, so whatever is sent came
// from the scripted answers.
TEST_F(frmPackDespatchTest, ChoosingAPackingKeepsItsStoredTransportDataForTheNextLine)
{
    answerPacking();
    answerLines();
    // All the measures differ from one another, so a height, depth, width or weight put in the
    // wrong box, or a pallet value in a carton box, would show up in the checks on the sent
    // arguments.
    db.answer("shipment_packing_package_get", {"pallet_no", "box_height", "box_depth", "box_width", "box_weight", "num_pack",
                                               "ship_packing", "plt_height", "plt_depth", "plt_width", "plt_weight"},
              {{"P0001", "300", "400", "500", "12", "2", "CARTON", "1500", "1200", "1000", "250"}});
    ctl<LookupCombo>(form, "cboPacking")->setCurrentText(QStringLiteral("SH000001"));
    form->Load_Packing();
    EXPECT_EQ(form->packingTransport().Vehicle, "TRK-07");
    EXPECT_EQ(form->packingTransport().Route, "R-NORTH");
    EXPECT_EQ(form->packingTransport().Driver, "J. SMITH");
    EXPECT_EQ(form->packingTransport().Despatch_Date, QDate(2026, 12, 11));
    // The row's source_document is DO, which belongs to the second tab, index 1. The fixture has
    // not touched the tab, so the change comes from loading the packing.
    EXPECT_EQ(ctl<QTabBar>(form, "tabOrderType")->currentIndex(), 1) << "the packing's order type";
    EXPECT_EQ(ctl<LookupCombo>(form, "cboOrderNo")->currentText(), "DO000001");
    // One entry for each of the two answered rows; the first row's carton, CT01, is the one shown.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCarton")->count(), 2);
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCarton")->currentText(), "CT01");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->currentText(), "P0001");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtBoxHeight")->text(), "300");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPltWeight")->text(), "250");
    // The heading row plus the single line from answerLines. Loading the packing has also loaded
    // its order's lines, with no separate call from the test.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdOrderItem")->Rows(), 2);

    chooseLine();
    // Scripted just before the save that uses it. Status 0 with a number makes this an accepted
    // line.
    db.answer("shipment_packing_update", kSaveAnswer, {{0, "Packed.", "", "SH000001", "DATA ENTRY"}});
    form->cmdSave();
    const QStringList sent = callArgs(db.callsTo("shipment_packing_update").value(0));
    // Fatal on purpose: the checks below index into the list, up to position 34, and would read
    // past its end if fewer arguments were sent. The joined list in the message shows which
    // argument is missing or extra.
    ASSERT_EQ(sent.size(), 37) << sent.join('|').toStdString();
    EXPECT_EQ(sent[5], "DO");
    EXPECT_EQ(sent[6], "DO000001");
    EXPECT_EQ(sent[7], "1");
    EXPECT_EQ(sent[8], "FASTFREIGHT");
    EXPECT_EQ(sent[9], "R-NORTH");
    EXPECT_EQ(sent[10], "TRK-07");
    EXPECT_EQ(sent[11], "J. SMITH");
    EXPECT_EQ(sent[19], "C1");
    EXPECT_EQ(sent[20], "P0001");
    EXPECT_EQ(sent[25], "CT01");
    // Four values from position 21, so 21 to 24. They follow the pallet number at 20, and the
    // carton number comes next at 25. The order is height, depth, width, weight, as in the package
    // answer.
    EXPECT_EQ(sent.mid(21, 4), (QStringList{"1500", "1200", "1000", "250"})) << "the pallet's measures";
    EXPECT_EQ(sent.mid(27, 4), (QStringList{"300", "400", "500", "12"})) << "the carton's measures";
    EXPECT_EQ(sent[32], "CEREAL-500");
    EXPECT_EQ(sent[33], "77");
    // No quantity was typed. The 12 is the pending quantity of the scripted line, which choosing
    // the line puts forward as the quantity to pack.
    EXPECT_EQ(sent[34], "12");
    // Looks for the ISO text of the date in the whole recorded call and does not fix its position
    // among the arguments.
    EXPECT_TRUE(db.callsTo("shipment_packing_update").value(0).contains("2026-12-11")) << "the stored despatch date";
}

// Everything the next packing could wrongly inherit is filled first, by loading a packing and
// choosing a line. Without that, the empty values after Clear would prove nothing.
TEST_F(frmPackDespatchTest, ClearStartsTheNextPackingWithoutThePreviousTransportDataOrLine)
{
    answerPacking();
    answerLines();
    ctl<LookupCombo>(form, "cboPacking")->setCurrentText(QStringLiteral("SH000001"));
    form->Load_Packing();
    chooseLine();
    form->cmdClear();
    EXPECT_EQ(form->packingTransport().Carrier, "");
    EXPECT_EQ(form->packingTransport().Vehicle, "");
    EXPECT_EQ(form->packingTransport().Route, "");
    EXPECT_EQ(form->packingTransport().Driver, "");
    // Clear gives the date a fresh default, today, in place of the stored 2026-12-11. The other
    // transport fields have no default and become empty.
    EXPECT_EQ(form->packingTransport().Despatch_Date, QDate::currentDate());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtItem")->text(), "");
    // The Tag is a value kept beside the visible text, so emptying the text does not empty it. A
    // leftover Tag would still describe the line chosen before.
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtUOM")), "");
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), "DATA ENTRY");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtNumPack")->text(), "1");
    // Loading order lines locks the order type, so Clear has to unlock it again or the next
    // packing could not choose between sales and delivery orders.
    EXPECT_TRUE(ctl<QTabBar>(form, "tabOrderType")->isEnabled());
    // The client is the one choice that is checked to survive, as the next packing is normally for
    // the same one.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboClient")->currentText(), "ACME");
}

// A packing number the database does not know is a new packing: it never
// sends its lines with the order, transport data, pallets and cartons of the
// packing shown before.
TEST_F(frmPackDespatchTest, AnUnknownPackingNeverTakesThePreviousPackingsData)
{
    answerPacking();
    answerLines();
    ctl<LookupCombo>(form, "cboPacking")->setCurrentText(QStringLiteral("SH000001"));
    form->Load_Packing();
    // Makes sure the old data really arrived. If the first load had failed, the empty values
    // expected later would be there for the wrong reason.
    ASSERT_EQ(form->packingTransport().Vehicle, "TRK-07");
    // Drops the scripted answers of the first packing, so the second load cannot be given its rows
    // again. The order lines are then answered anew, and the packing itself gets a header without
    // rows, which is how an unknown number looks.
    db.clearAnswers();
    answerLines();
    db.answer("shipment_packing_get", kPackingColumns, {});
    ctl<LookupCombo>(form, "cboPacking")->setCurrentText(QStringLiteral("SH000099"));
    form->Load_Packing();
    EXPECT_EQ(form->packingTransport().Carrier, "");
    EXPECT_EQ(form->packingTransport().Vehicle, "");
    EXPECT_EQ(form->packingTransport().Container, "");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCarton")->count(), 0);
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->currentText(), "");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPltWeight")->text(), "");
    // The typed number stays although nothing was found for it; what is cleared is the data around
    // it.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPacking")->currentText(), "SH000099");
    // The order belongs to the packing shown before, which holds it.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboOrderNo")->currentText(), "");
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), "DATA ENTRY");
}

// One row of the quantity table. The expected call and the expected message are separate flags
// because one case, Add with an empty box, has neither.
struct QuantityCase
{
    const char *what;
    const char *qty;
    // True runs cmdAdd_Click, false runs cmdSave; the two treat an empty quantity differently.
    bool viaAdd;
    bool sent;
    bool message;
};

// A carton chosen from the list that has no stored measures shows none of the
// carton chosen before: they would be saved with this one.
TEST_F(frmPackDespatchTest, ACartonWithoutMeasuresShowsNoneOfTheCartonBefore)
{
    answerPacking();
    answerLines();
    const QStringList columns = {"pallet_no", "box_height", "box_depth", "box_width", "box_weight", "num_pack",
                                 "ship_packing", "plt_height", "plt_depth", "plt_width", "plt_weight"};
    db.answer("shipment_packing_package_get", columns,
              {{"P0001", "300", "400", "500", "12", "2", "CARTON", "1500", "1200", "1000", "250"}});
    ctl<LookupCombo>(form, "cboPacking")->setCurrentText(QStringLiteral("SH000001"));
    form->Load_Packing();
    ASSERT_EQ(ctl<QLineEdit>(form, "txtBoxHeight")->text(), "300");
    // From here the same package lookup finds nothing. The carton text is not changed; the empty
    // answer alone makes the click behave as for a carton without stored measures.
    db.clearAnswers();
    db.answer("shipment_packing_package_get", columns, {});
    form->cboCarton_Click();
    // Covers the four carton boxes, which the first load filled with 300, 400, 500 and 12. The
    // pallet's measures are not part of this check.
    for (const char *box : {"txtBoxHeight", "txtBoxDepth", "txtBoxWidth", "txtBoxWeight"})
        EXPECT_TRUE(ctl<QLineEdit>(form, box)->text().isEmpty()) << box;
    // A new carton is one package, as it is stored when the box is left so.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtNumPack")->text(), "1");
}

TEST_F(frmPackDespatchTest, SaveAndAddCheckTheQuantity)
{
    // The text 12x must be refused as a whole and not read as its leading 12. Zero and negative
    // numbers are valid numbers but no quantity to pack, so they bring a message too.
    const QuantityCase cases[] = {
        {"Add, empty: nothing at all", "", true, false, false},
        {"Save, empty", "", false, false, true},
        {"Save, not a number", "12x", false, false, true},
        {"Add, zero", "0", true, false, true},
        {"Save, negative", "-3", false, false, true},
        {"Save, a quantity", "5", false, true, false},
        {"Add, a quantity", "5", true, true, false},
    };
    answerLines();
    ctl<QTabBar>(form, "tabOrderType")->setCurrentIndex(0);
    ctl<LookupCombo>(form, "cboOrderNo")->setCurrentText(QStringLiteral("SO000001"));
    form->Load_Order_Lines();
    for (const QuantityCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Calls and messages are cleared for each case; otherwise the count of sent updates would
        // include the cases before it.
        db.clearCalls();
        messages.clear();
        // The line is chosen again in each round because an accepted save empties the item fields.
        // Choosing also fills in a quantity, so the case's own text has to be set after it.
        chooseLine();
        ctl<QLineEdit>(form, "txtQty")->setText(QString::fromLatin1(c.qty));
        // Scripted in all rounds, including those that should send nothing. A wrongly sent update
        // then gets a normal answer and is reported by the count below. The answers are identical,
        // so an unused one does not disturb a later round.
        db.answer("shipment_packing_update", kSaveAnswer, {{0, "Packed.", "", "SH000001", "DATA ENTRY"}});
        if (c.viaAdd)
            form->cmdAdd_Click();
        else
            form->cmdSave();
        EXPECT_EQ(db.callsTo("shipment_packing_update").size(), c.sent ? 1 : 0);
        EXPECT_EQ(messages.boxes().isEmpty(), !c.message);
    }
}

TEST_F(frmPackDespatchTest, AnAcceptedLineShowsTheNumberAndARefusedOneKeepsTheFields)
{
    answerLines();
    ctl<LookupCombo>(form, "cboOrderNo")->setCurrentText(QStringLiteral("SO000001"));
    form->Load_Order_Lines();
    chooseLine();
    // Two answers are lined up and used in order: the refusal for the first save with 13, the
    // acceptance for the second with 12.
    db.answer("shipment_packing_update", kSaveAnswer,
              {{-1, "Error! Only 12 left to pack.", "CEREAL-500", QVariant(), QVariant()}});
    db.answer("shipment_packing_update", kSaveAnswer, {{0, "Packed.", "", "SH000004", "DATA ENTRY"}});
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("13"));
    form->cmdSave();
    // The style is a set of flags combined in one number, so the critical flag is tested by
    // masking and not by comparing the whole value.
    EXPECT_NE(messages.lastBox().style & Msg::Critical, 0);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty")->text(), "13");
    // A refusal brings no shipment number, so the new packing still has none.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPacking")->currentText(), "");

    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("12"));
    form->cmdSave();
    // The number comes from the save answer. The following lines would go to this packing, while
    // the item and quantity are emptied for them.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPacking")->currentText(), "SH000004");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtItem")->text(), "");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty")->text(), "");
}

TEST_F(frmPackDespatchTest, OrderLinesSkipNothingLeftAndLockTheOrderType)
{
    db.answer("shipment_packing_salesorder_get", kLineColumns,
              {{1, 1, 77, "CEREAL-500", "EA", 0, "A", "", "", QVariant(), QVariant(), "", "", "", "", "", "FAIRMART", "SO"},
               {2, 2, 78, "CEREAL-250", "EA", 4, "A", "", "", QVariant(), QVariant(), "", "", "", "", "", "FAIRMART", "SO"}});
    ctl<LookupCombo>(form, "cboOrderNo")->setCurrentText(QStringLiteral("SO000001"));
    form->Load_Order_Lines();
    ASSERT_EQ(ctl<FlexGrid>(form, "grdOrderItem")->Rows(), 2);
    EXPECT_EQ(ctl<FlexGrid>(form, "grdOrderItem")->TextMatrix(1, 3), "CEREAL-250");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCustomer")->currentText(), "FAIRMART");
    EXPECT_FALSE(ctl<QTabBar>(form, "tabOrderType")->isEnabled());

    // A line chosen for one order is not carried into another.
    chooseLine();
    ctl<LookupCombo>(form, "cboOrderNo")->setCurrentText(QStringLiteral("SO000002"));
    // The second order has no lines at all, so nothing from its answer could overwrite the item
    // chosen for the first one; the screen has to clear it itself.
    db.answer("shipment_packing_salesorder_get", kLineColumns, {});
    form->Load_Order_Lines();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtItem")->text(), "");
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtItem")), "");
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtUOM")), "");
}

TEST_F(frmPackDespatchTest, RemoveActsOnAChosenLineAfterAQuestion)
{
    // The packing and carton are set as text and the carton's lines loaded directly, without going
    // through Load_Packing.
    ctl<LookupCombo>(form, "cboPacking")->setCurrentText(QStringLiteral("SH000001"));
    ctl<LookupCombo>(form, "cboCarton")->setCurrentText(QStringLiteral("CT01"));
    db.answer("shipment_packing_detail_get", {"Line_No", "Order_No", "order_line", "Rec_Num", "Item_No", "UOM", "Qty"},
              {{3, "SO000001", 1, 77, "CEREAL-500", "EA", 5}});
    form->Load_Carton_Lines();
    ASSERT_EQ(ctl<FlexGrid>(form, "grdCarton")->Rows(), 2);

    // The grid has a line but none was clicked, and that alone must stop the removal.
    form->cmdRemove_Click();
    EXPECT_TRUE(db.callsTo("shipment_packing_detail_delete").isEmpty()) << "no line chosen";

    ctl<FlexGrid>(form, "grdCarton")->setRow(1);
    form->grdCarton_Click();
    messages.clear();
    // Scripted before the click, because the question is asked and answered inside the handler.
    messages.answer(Msg::No);
    form->cmdRemove_Click();
    EXPECT_TRUE(db.callsTo("shipment_packing_detail_delete").isEmpty()) << "answered No";
    // The question must come up with its second button as the default, so that a removal takes a
    // deliberate choice.
    EXPECT_NE(messages.lastBox().style & Msg::DefaultButton2, 0);

    db.answerStatus("shipment_packing_detail_delete", -1, "Error! Shipment SH000001 is closed.");
    messages.answer(Msg::Yes);
    // No new click on the grid: answering No left the line chosen, and the second attempt works on
    // it.
    form->cmdRemove_Click();
    const QStringList sent = callArgs(db.callsTo("shipment_packing_detail_delete").value(0));
    // The 3 is Line_No from the carton line, not its order_line, which is 1. Client, packing and
    // carton come from the screen and the last value is the signed-on user.
    EXPECT_EQ(sent, (QStringList{"ACME", "SH000001", "CT01", "3", "CLERK1"}));
    EXPECT_NE(messages.lastBox().style & Msg::Critical, 0) << "a refused removal is shown";
}

TEST_F(frmPackDespatchTest, CloseShowsARefusalAsARefusal)
{
    ctl<LookupCombo>(form, "cboPacking")->setCurrentText(QStringLiteral("SH000001"));
    // The answer still has a packing status, DATA ENTRY, next to the -1. The result has to be
    // judged by SQLstatus, or the refusal could pass for a normal answer.
    db.answer("shipment_packing_close", {"Status", "SQLstatus", "sqlmsg", "sqlmsg2"},
              {{"DATA ENTRY", -1, "Error! Nothing packed yet.", ""}});
    messages.answer(Msg::Yes);
    form->cmdClose_Click();
    EXPECT_NE(messages.lastBox().style & Msg::Critical, 0);
    EXPECT_EQ(callArgs(db.callsTo("shipment_packing_close").value(0)), (QStringList{"ACME", "SH000001", "CLERK1"}));
}

// A closed packing offers none of its changing buttons (closing again,
// adding, removing, a new pallet, Save); Clear offers them again.
TEST_F(frmPackDespatchTest, AClosedPackingOffersNoChangingButton)
{
    // Lists what can be used at the moment as one string in a fixed order, so a single comparison
    // names any button that is wrong. Save is not a push button here and is recognised by the
    // letter S among the toolbar letters.
    const auto offered = [this] {
        QStringList on;
        for (const char *name : {"cmdClose", "cmdAdd", "cmdRemove", "cmdNewPallet"})
            if (ctl<QPushButton>(form, name)->isEnabled())
                on << QString::fromLatin1(name);
        if (form->toolbarLetters().contains(u'S'))
            on << QStringLiteral("Save");
        return on.join(u' ');
    };
    // The starting state is checked first; an empty list after closing means something only if all
    // five were offered before.
    ASSERT_EQ(offered(), "cmdClose cmdAdd cmdRemove cmdNewPallet Save");
    ctl<LookupCombo>(form, "cboPacking")->setCurrentText(QStringLiteral("SH000001"));
    db.answer("shipment_packing_close", {"Status", "SQLstatus", "sqlmsg", "sqlmsg2"},
              {{"CLOSED", 0, "Shipment packing SH000001 closed.", ""}});
    messages.answer(Msg::Yes);
    form->cmdClose_Click();
    EXPECT_EQ(offered(), "") << "closed by the button";
    form->cmdClear();
    EXPECT_EQ(offered(), "cmdClose cmdAdd cmdRemove cmdNewPallet Save");

    db.clearAnswers();
    answerLines();
    // The second way to meet a closed packing: its status arrives with the loaded data and not
    // from the close answer. Both ways must take the same buttons away.
    db.answer("shipment_packing_get", kPackingColumns,
              {{"FASTFREIGHT", "C1", "", "", "", "", "", "SEA", QDate(2026, 12, 11), "FAIRMART", QDate(2026, 12, 10),
                "CLOSED", "", "DO", "DO000001", "", "", "", "P0001", "CT01"}});
    ctl<LookupCombo>(form, "cboPacking")->setCurrentText(QStringLiteral("SH000001"));
    form->Load_Packing();
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), "CLOSED");
    EXPECT_EQ(offered(), "") << "a closed packing chosen";
}

TEST_F(frmPackDespatchTest, PrintingNeedsClientAndPackingClientFirst)
{
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QString());
    form->cmdPrint();
    // Exactly one box: with the client missing, the check stops there and does not go on to
    // complain about the packing as well.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().text, "Invalid Client!");
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    // The second check runs through the preview, so printing and previewing are both shown to
    // refuse incomplete input.
    form->cmdPreview();
    EXPECT_EQ(messages.lastBox().text, "Invalid Shipment Packing Reference!");
}

TEST_F(frmPackDespatchTest, ANewPalletIsShownWithoutItsSuffix)
{
    // The procedure gives nine characters and the screen shows eight: P00004560 loses its last
    // character and becomes P0000456.
    db.answer("get_next_pallet_no", {"SQLstatus", "Pallet"}, {{0, "P00004560"}});
    form->cmdNewPallet_Click();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->currentText(), "P0000456");
    // The shown text and the selected list entry have to agree on the new pallet.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->findText("P0000456"), ctl<LookupCombo>(form, "cboPallet")->currentIndex());
}

} // namespace
