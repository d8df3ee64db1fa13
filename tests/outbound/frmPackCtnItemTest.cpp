// Carton item packing over scripted answers: qualified barcodes read with a
// client's data identifiers, the header loaded with its transport data, close
// and reopen answers, what a closed packing no longer offers, carton-line
// moves (limit, sign, grade "01") and qualified scans packing into the
// scanned carton and pallet.
#include "outbound/frmPackCtnItem.h"
#include "outbound/PackDetailPage.h"
#include "outbound/PackHeaderPage.h"
#include "outbound/frmPackCtnItemScan.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "PackingFixture.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/RecordingDatabase.h"
#include "support/ScriptedMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;
using packing::ScanField;

namespace {

// ---- qualified barcodes -------------------------------------------------------

packing::PackIdentifiers ids(const QString &start, const QString &end, const QStringList &codes)
{
    // The codes are matched to fields by position, so a short list gives a code to the first
    // fields and leaves the rest without one. {"I", "Q"} sets item and quantity, and pallet
    // onwards stay codeless, which several cases below depend on.
    return packing::PackIdentifiers::fromCodes(start, end, codes);
}

// Codes in field order: item, qty, pallet, carton, lot, batch, size, colour, class, expiry, production, serial.
const QStringList kCodes = {"I", "Q", "P", "C", "LT", "B", "S", "K", "A", "E", "D", "N"};

// One scan text with the start identifier to cut it at and the pieces expected back, in scan
// order.
struct SplitCase
{
    const char *what;
    const char *start;
    const char *scan;
    QStringList pieces;
};

// The identifier stays at the front of its piece, because the later prefix match needs it:
// "#ICEREAL#Q5#PPLT1#CCT1" gives "#ICEREAL", not "ICEREAL". "AB#I1#Q2" gives three pieces, the
// first being the text ahead of the first "#". A two-character start such as "##" is not cut at
// all, so the whole scan comes back as one piece.
TEST(PackQualifiedScan, SplitsAtTheStartIdentifier)
{
    const SplitCase cases[] = {
        {"one-character start", "#", "#ICEREAL#Q5#PPLT1#CCT1", {"#ICEREAL", "#Q5", "#PPLT1", "#CCT1"}},
        {"two-character start: one piece", "##", "##ICEREAL##Q5", {"##ICEREAL##Q5"}},
        {"fewer than two starts: one piece", "#", "#ICEREAL", {"#ICEREAL"}},
        {"no start identifier", "", "#ICEREAL#Q5", {"#ICEREAL#Q5"}},
        {"text before the first start is kept", "#", "AB#I1#Q2", {"AB", "#I1", "#Q2"}},
        {"the last value runs to the end", "]", "]ITEE]Q2]SM", {"]ITEE", "]Q2", "]SM"}},
    };
    for (const SplitCase &c : cases) {
        // The trace puts the name of the row into a failure message. As the check is an EXPECT,
        // the remaining rows still run after a mismatch.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(packing::splitQualifiedBarcode(QString::fromLatin1(c.scan), QString::fromLatin1(c.start)), c.pieces);
    }
}

// A single piece with the identifiers in force, and the field and value it must be read as.
// ScanField::None goes with an empty value.
struct PieceCase
{
    const char *what;
    packing::PackIdentifiers identifiers;
    const char *piece;
    ScanField field;
    const char *value;
};

// A field's prefix is start, code and end joined; the fields are tried in order and what follows
// the first matching prefix is the value. With codes {"Q", "QT"} the piece "#QT5" begins with the
// item prefix "#Q" as well as the quantity prefix "#QT"; item comes first, so the value is "T5".
// The order of the codes therefore decides between overlapping ones, and matching is case
// sensitive: code "i" does not read "#ICEREAL".
TEST(PackQualifiedScan, ReadsAPieceByTheFirstMatchingPrefix)
{
    const PieceCase cases[] = {
        {"item", ids("#", "", kCodes), "#ICEREAL-500", ScanField::Item, "CEREAL-500"},
        {"quantity", ids("#", "", kCodes), "#Q12", ScanField::Qty, "12"},
        {"lot before batch", ids("#", "", kCodes), "#LTL1", ScanField::Lot, "L1"},
        {"an end identifier closes the code", ids("#", "/", kCodes), "#P/PLT7", ScanField::Pallet, "PLT7"},
        {"item prefix tried before quantity", ids("#", "", {"Q", "QT"}), "#QT5", ScanField::Item, "T5"},
        {"no identifiers: nothing matches", ids("", "", {}), "ICEREAL", ScanField::None, ""},
        {"a field without a code is never read", ids("#", "", {}), "#X", ScanField::None, ""},
        {"stored in lower case never matches", ids("#", "", {"i"}), "#ICEREAL", ScanField::None, ""},
        {"a codeless field takes nothing of those after it", ids("#", "", {"I", "", "P"}), "#P7", ScanField::Pallet, "7"},
        {"nor does it swallow another field's piece", ids("#", "", {"", "Q"}), "#Q5", ScanField::Qty, "5"},
        {"unknown code", ids("#", "", kCodes), "#ZZ", ScanField::None, ""},
    };
    for (const PieceCase &c : cases) {
        SCOPED_TRACE(c.what);
        const packing::ScanPiece read = packing::parseQualifiedPiece(c.identifiers, QString::fromLatin1(c.piece));
        // Compared as int so that a failure prints the two field numbers in a readable form.
        EXPECT_EQ(int(read.field), int(c.field));
        EXPECT_EQ(read.value, QString::fromLatin1(c.value));
    }
}

// of() returns the complete prefix, "#" + "I" + "/" = "#I/", or an empty text when the field has
// no code. It must not return the bare "#/" for a codeless field, since an empty prefix is how
// such a field is told apart from one that has to be scanned.
TEST(PackQualifiedScan, AFieldWithoutACodeHasNoPrefixAndIsNotAskedFor)
{
    const auto withEnd = ids("#", "/", {"I", "Q"});
    EXPECT_EQ(withEnd.of(ScanField::Item), "#I/");
    EXPECT_EQ(withEnd.of(ScanField::Pallet), "") << "no pallet identifier: no pallet piece is needed";
    EXPECT_EQ(ids("", "", {"I", "Q"}).of(ScanField::Pallet), "");
}

// The same rule without a start identifier: a code still makes a prefix with the end alone, "I/",
// but an end identifier without a code makes none. Were "/" returned for the pallet, the field
// would look as if it had been set up.
TEST(PackQualifiedScan, FieldsWithoutCodeHaveNoPrefix)
{
    const auto withEnd = ids("", "/", {"I", "Q"});
    EXPECT_EQ(withEnd.of(ScanField::Pallet), "") << "a line never waits for a pallet piece without a pallet code";
    EXPECT_EQ(withEnd.of(ScanField::Item), "I/");
    EXPECT_EQ(ids("", "", {"I", "Q"}).of(ScanField::Pallet), "");
}

// ---- the screen ----------------------------------------------------------------

const QStringList kPackStatus = {"SQLstatus", "sqlmsg", "sqlmsg2"};

// Gives every screen test a newly built form with client, customer and shipment number chosen and
// with empty grids. GoogleTest creates a new fixture object per test, so rows, answers and
// recorded calls do not carry over from one TEST_F to the next. Within a test they do, which is
// why the loops below reset them themselves.
class frmPackCtnItemTest : public RecordedFormTest<frmPackCtnItem>
{
protected:
    void SetUp() override
    {
        // The sign-on comes before the form is built, so the constructor already runs in a
        // signed-on session.
        signOn(50);
        form = std::make_unique<frmPackCtnItem>();
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
        ctl<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("SH1"));
        // Each grid gets its columns before any cell is written, and one fixed header row as its
        // only row. Data therefore starts at row 1, which is the row number the tests use for the
        // first order, item or carton line.
        for (FlexGrid *g : {ctl<FlexGrid>(form, "grdSO"), ctl<FlexGrid>(form, "grdOrderItem"), ctl<FlexGrid>(form, "grdCarton")}) {
            g->setCols(16);
            g->setFixedRows(1);
            g->setRows(1);
        }
    }

    // One order item row: item, available, grade, size, colour.
    void orderItem(const QString &item, const QString &qty, const QString &grade = QStringLiteral("A"),
                   const QString &size = {}, const QString &color = {})
    {
        // Rows() is read before the grid grows, so the old count is the index of the new row: with
        // only the header present it is 1, and the first item lands in row 1. Column 1 is left
        // unset. The new row also becomes the current one, so a test that adds several items and
        // wants another row current must call setRow afterwards.
        FlexGrid *g = ctl<FlexGrid>(form, "grdOrderItem");
        const int r = g->Rows();
        g->setRows(r + 1);
        g->setTextMatrix(r, 0, item);
        g->setTextMatrix(r, 2, qty);
        g->setTextMatrix(r, 3, grade);
        g->setTextMatrix(r, 4, size);
        g->setTextMatrix(r, 5, color);
        g->setRow(r);
    }

    // The client's data identifiers, in the order the screen reads them.
    void identifiers(const QString &start, const QString &end, const QStringList &codes)
    {
        // All fourteen answers belong to the same procedure, so only their order ties a value to
        // its meaning: start, end, then the twelve codes in field order. A change to the order in
        // which Load_Data_Identifiers reads them has to be made here too.
        db.answer("client_parameter_tbl_get", {"param_value"}, {{start}});
        db.answer("client_parameter_tbl_get", {"param_value"}, {{end}});
        for (int i = 0; i < 12; ++i)
            db.answer("client_parameter_tbl_get", {"param_value"}, {{codes.value(i)}});
        // Loading runs while the answers are in place. They are dropped right after it, so a later
        // parameter read in the test cannot pick up one of them.
        form->detailPage()->Load_Data_Identifiers(QStringLiteral("ACME"));
        db.clearAnswers();
    }
};

// Follows one packing through load, save and a change to an unknown number. What the load puts
// into the boxes is what the save sends, so a transport value missed on loading would be stored
// back as something else.
TEST_F(frmPackCtnItemTest, LoadingShowsTheStoredTransportDataSoASaveKeepsThem)
{
    // A different driver is put in first, so that reading "Joe" afterwards proves the load
    // replaced the box and did not merely fill an empty one.
    ctl<LookupCombo>(form, "cboDriver")->setCurrentText(QStringLiteral("OLD DRIVER"));
    const QStringList columns = {"Customer", "ship_date", "Carrier", "vehicle", "driver", "route", "despatch_date",
                                 "ETD", "eta", "ship_mode", "AWB", "hawb", "bill_of_lading", "VESSEL", "voyage_no",
                                 "Container", "Remark", "Status", "pallet_no", "carton_no"};
    // These 17 values cover Customer to Remark; each row below adds status, pallet and carton to
    // reach the 20 columns. The header is repeated on every row, as the answer has one row per
    // pallet and carton pair.
    const QVariantList header = {"FAIRMART", QDate(2026, 3, 1), "DHL", "TRK1", "Joe", "R1", QDate(2026, 3, 2),
                                 QVariant(), QVariant(), "AIR", "AWB1", "", "BL1", "SEA STAR", "V9", "CONT1",
                                 "fragile"};
    // The three rows hold P1/C1, P1/C2 and P2 without a carton. Pallets are listed once each,
    // giving P1 and P2, and the null carton adds no entry, so both lists count 2 although there
    // are 3 rows.
    db.answer("shipment_packing_get", columns,
              {header + QVariantList{"DATA ENTRY", "P1", "C1"}, header + QVariantList{"DATA ENTRY", "P1", "C2"},
               header + QVariantList{"DATA ENTRY", "P2", QVariant()}});
    form->cboShipmentNo_LostFocus();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboVehicle")->currentText(), "TRK1");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboRoute")->currentText(), "R1");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboDriver")->currentText(), "Joe");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->currentText(), "CONT1");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCarton")->count(), 2);
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->count(), 2);
    EXPECT_FALSE(ctl<LookupCombo>(form, "cboClient")->isEnabled()) << "a loaded number fixes the client";
    // Filling the carton list also selects its first entry. The count of 1 guards against reading
    // the lines a second time, once for the selection and once for the load.
    EXPECT_EQ(db.callsTo("shipment_packing_detail_carton_get").size(), 1) << "the first carton's lines are read once";

    db.clearCalls();
    db.answer("shipment_packing_master_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "shipment_no"},
              {{0, "Shipment packing SH1 saved.", "", "SH1"}});
    form->cmdSave();
    // value(0) yields an empty text when the save was not sent, where an index would run past the
    // list. The size check that follows stops the test before single positions are compared.
    const QStringList sent = callArgs(db.callsTo("shipment_packing_master_update").value(0));
    ASSERT_EQ(sent.size(), 20) << db.callsTo("shipment_packing_master_update").value(0).toStdString();
    // Arguments are counted from 0 here and in the other tests: 6, 7 and 8 are vehicle, driver and
    // route, and 18 is the container.
    EXPECT_EQ(sent.mid(6, 3), (QStringList{"TRK1", "Joe", "R1"})) << "vehicle, driver and route are sent back";
    EXPECT_EQ(sent.value(18), "CONT1");

    // A number the database does not know never shows this packing's header or cartons.
    db.clearAnswers();
    // Column names without rows stand for a number the database does not have, as opposed to a
    // call that failed.
    db.answer("shipment_packing_get", columns, {});
    ctl<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("SH-NEW"));
    form->cboShipmentNo_LostFocus();
    // The customer is the exception: it stays as chosen, while the transport boxes checked below
    // and the carton list are emptied.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCustomer")->currentText(), "FAIRMART");
    for (const QString &shown : {ctl<LookupCombo>(form, "cboVehicle")->currentText(), ctl<LookupCombo>(form, "cboDriver")->currentText(),
                                 ctl<LookupCombo>(form, "cboContainer")->currentText(), ctl<QLineEdit>(form, "txtAWB")->text(), ctl<QLineEdit>(form, "txtRemark")->text(),
                                 ctl<LookupCombo>(form, "cboCarton")->currentText()})
        EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCarton")->count(), 0);
}

// The update answers without a status row, so the form knows neither success nor refusal. It has
// to read the orders again and show the stored "N" instead of the "Y" it asked for.
TEST_F(frmPackCtnItemTest, AnUnansweredAttachShowsWhatIsStored)
{
    ctl<FlexGrid>(form, "grdSO")->setRows(2);
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 0, QStringLiteral("N"));
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 1, QStringLiteral("SO1"));
    ctl<FlexGrid>(form, "grdSO")->setRow(1);
    db.answer("so_picked_shipment_no_update", {"SQLstatus", "sqlmsg", "sqlmsg2"}, {});
    db.answer("sales_order_picked_get", {"Attach", "sales_order", "delivery_order", "shipment_no"},
              {{"N", "SO1", "", ""}});
    form->headerPage()->grdSO_Click();
    EXPECT_EQ(db.callsTo("sales_order_picked_get").size(), 1);
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), "N");
}

// One press of the status button: the status before it, the procedure it must call, the scripted
// answer, and the icon, status and caption expected afterwards.
struct StatusCase
{
    const char *what;
    const char *shown;      // status before
    const char *call;       // procedure expected
    int answer;             // SQLstatus answered
    const char *answered;   // Status answered
    int icon;               // icon of the box
    const char *after;      // status shown after
    const char *caption;    // button caption after
};

// The status shown decides the procedure: "DATA ENTRY" closes and "CLOSED" reopens. The status and
// caption afterwards follow the Status column of the answer, so a refused close, answered with -1
// and "DATA ENTRY", leaves the caption at "Close Shipment Packing". Only the icon tells the user
// that nothing was done.
TEST_F(frmPackCtnItemTest, CloseAndReopenShowARefusalAsARefusal)
{
    const StatusCase cases[] = {
        {"close", "DATA ENTRY", "shipment_packing_close", 0, "CLOSED", Msg::Information, "CLOSED",
         "Reopen Shipment Packing"},
        {"close refused", "DATA ENTRY", "shipment_packing_close", -1, "DATA ENTRY", Msg::Critical, "DATA ENTRY",
         "Close Shipment Packing"},
        {"reopen refused (level)", "CLOSED", "shipment_packing_reopen", -1, "CLOSED", Msg::Critical, "CLOSED",
         "Reopen Shipment Packing"},
        {"reopen", "CLOSED", "shipment_packing_reopen", 0, "DATA ENTRY", Msg::Information, "DATA ENTRY",
         "Close Shipment Packing"},
    };
    for (const StatusCase &c : cases) {
        SCOPED_TRACE(c.what);
        ctl<QLabel>(form, "lblStatus")->setText(QString::fromLatin1(c.shown));
        db.clearCalls();
        // The rows share one form and procedures recur between them, so calls, answers and boxes
        // are all reset. Otherwise an answer or box of the row before could satisfy this one.
        db.clearAnswers();
        messages.clear();
        db.answer(c.call, {"SQLstatus", "sqlmsg", "sqlmsg2", "Status"}, {{c.answer, "answer", "", c.answered}});
        // Yes is scripted ahead of the click for the question that the handler asks before it
        // calls the procedure.
        messages.answer(Msg::Yes);
        form->headerPage()->cmdStatusUpdate_Click();
        EXPECT_EQ(db.callsTo(c.call).size(), 1);
        ASSERT_FALSE(messages.boxes().isEmpty());
        // The result box comes after the question, hence the last box. The style also carries the
        // button bits, so it is masked down to the icon before comparing.
        EXPECT_EQ(messages.lastBox().style & Msg::IconMask, c.icon);
        EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), c.after);
        EXPECT_EQ(ctl<QPushButton>(form, "cmdStatusUpdate")->text(), c.caption);
    }
}

TEST_F(frmPackCtnItemTest, AClosedPackingOffersNoSavesAttachingOrPacking)
{
    ctl<QLabel>(form, "lblStatus")->setText(QStringLiteral("CLOSED"));
    db.answer("shipment_packing_close", {"SQLstatus", "sqlmsg", "sqlmsg2", "Status"}, {{0, "closed", "", "CLOSED"}});
    ctl<QLabel>(form, "lblStatus")->setText(QStringLiteral("DATA ENTRY"));
    messages.answer(Msg::Yes);
    // The packing is closed through the button and not by setting the label alone, so that the
    // buttons and toolbar are refreshed as they are for a user.
    form->headerPage()->cmdStatusUpdate_Click();
    ASSERT_TRUE(form->packingClosed());
    EXPECT_FALSE(form->toolbarLetters().contains(u'S'));
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdAdd")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdRemove")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdNewCarton")->isEnabled());

    // The close itself was recorded as a call. It is cleared so that the check below can demand no
    // database call whatsoever from the four attempts: attach, save, quantity key and barcode.
    db.clearCalls();
    ctl<FlexGrid>(form, "grdSO")->setRows(2);
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 1, QStringLiteral("SO1"));
    ctl<FlexGrid>(form, "grdSO")->setRow(1);
    form->headerPage()->grdSO_Click();
    form->cmdSave();
    ctl<QLineEdit>(form, "txtItem")->setText(QStringLiteral("CEREAL-500"));
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("1"));
    form->detailPage()->txtQty_Enter();
    ctl<QLineEdit>(form, "txtBarcode")->setText(QStringLiteral("8880000000017"));
    form->detailPage()->txtBarcode_Enter();
    // This covers reads as well as updates: a closed packing does not even look the barcode up.
    EXPECT_TRUE(db.calls().isEmpty()) << db.calls().join(u'\n').toStdString();
    // Column 0 was left empty when the row was made, so any toggle would show as text here.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), "") << "the attach flag is not toggled";
}

// One press of Add or Remove with the limit kept on the quantity box, the quantity typed, and what
// must be sent. The numbers are text so that they reach the boxes digit for digit.
struct MoveCase
{
    const char *what;
    bool remove;
    const char *limit, *qty;
    bool sent;
    const char *sentQty;
};

// The limit sits in the tag of txtQty. A quantity above it is refused and one equal to it passes:
// with limit 2, typing 3 sends nothing and typing 2 sends "2", or "-2" for Remove, since both
// buttons use the same procedure and the sign alone gives the direction.
TEST_F(frmPackCtnItemTest, AddAndRemoveCheckTheLimitAndSignTheQuantity)
{
    // The two decimal rows would fail if the quantity went through a double: 0.000000001 is
    // commonly written back as 1e-09, and the 19 digits of 1234567890.123456789 are more than a
    // double can hold.
    const MoveCase cases[] = {
        {"add over the limit", false, "2", "3", false, ""},
        {"add the limit", false, "2", "2", true, "2"},
        {"remove over the limit", true, "2", "3", false, ""},
        {"remove is negated", true, "2", "2", true, "-2"},
        // Quantities go as the exact number typed: no exponent, no binary tail.
        {"remove a billionth", true, "0.000000001", "0.000000001", true, "-0.000000001"},
        {"add a long quantity", false, "1234567890.123456789", "1234567890.123456789", true, "1234567890.123456789"},
    };
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.what);
        db.clearCalls();
        messages.clear();
        ctl<FlexGrid>(form, "grdOrderItem")->setRows(1);
        ctl<FlexGrid>(form, "grdCarton")->setRows(1);
        // The order row offers 2 in every case, yet the long quantity far above 2 is still sent.
        // That shows the tag to be the limit when it is set, with the row's own figure not
        // consulted.
        orderItem(QStringLiteral("CEREAL-500"), QStringLiteral("2"));
        ctl<LookupCombo>(form, "cboCarton")->setCurrentText(QStringLiteral("CT1"));
        FlexGrid *carton = ctl<FlexGrid>(form, "grdCarton");
        carton->setRows(2);
        carton->setTextMatrix(1, 0, QStringLiteral("CEREAL-500"));
        // The carton line has grade "01" while the order line has the helper's default "A". The
        // two differ so that the grade sent reveals which grid the move was taken from: the carton
        // for Remove, the order items for Add.
        carton->setTextMatrix(1, 3, QStringLiteral("01"));
        carton->setRow(1);
        ctl<QLineEdit>(form, "txtItem")->setText(QStringLiteral("CEREAL-500"));
        setTag(ctl<QLineEdit>(form, "txtQty"), QString::fromLatin1(c.limit));
        ctl<QLineEdit>(form, "txtQty")->setText(QString::fromLatin1(c.qty));
        db.answerStatus("shipment_packing_detail_carton_update", 0, "ok");
        if (c.remove)
            form->detailPage()->cmdRemove_Click();
        else
            form->detailPage()->cmdAdd_Click();
        const QStringList calls = db.callsTo("shipment_packing_detail_carton_update");
        // This must stay an ASSERT, because calls[0] below needs an entry to exist.
        ASSERT_EQ(calls.size(), c.sent ? 1 : 0);
        if (!c.sent) {
            EXPECT_EQ(messages.lastBox().text.contains("Quanity to pack cannot be greater than available."), true);
            continue;
        }
        const QStringList sent = callArgs(calls[0]);
        EXPECT_EQ(sent.value(5), c.sentQty);
        EXPECT_EQ(sent.value(6), c.remove ? "01" : "A") << "the grade of the row moved";
        // An emptied tag means one chosen line is good for one move. A second press cannot reuse a
        // limit that the first has already consumed.
        EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtQty")), "") << "the limit goes with the move";
    }

    // Clear takes the limit with the line: a quantity typed afterwards is
    // checked against a line chosen again, never against the cleared one.
    setTag(ctl<QLineEdit>(form, "txtQty"), QStringLiteral("2"));
    form->cmdClear();
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtQty")), "");
    db.clearCalls();
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("2"));
    form->detailPage()->cmdAdd_Click();
    EXPECT_TRUE(db.callsTo("shipment_packing_detail_carton_update").isEmpty());
}

// An item typed, no row of "Item To Pack" clicked: Add finds the item's row
// and checks against what that row has left.
TEST_F(frmPackCtnItemTest, ATypedItemPacksFromItsOwnRow)
{
    // Row 1 has 5 CEREAL-500 of grade A and row 2 has 3 JUICE-1L of grade B. JUICE-1L may go up to
    // 3 and is refused at 4, "juice-1l" finds the same row since case is ignored, and RICE-5KG is
    // in neither row.
    const struct
    {
        const char *item, *qty;
        bool sent;
        const char *message, *grade;
    } cases[] = {
        {"JUICE-1L", "1", true, "", "B"},
        {"juice-1l", "3", true, "", "B"},
        {"JUICE-1L", "4", false, "Quanity to pack cannot be greater than available.", ""},
        {"RICE-5KG", "1", false, "Item not found among the items to pack.", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item + std::string(" ") + c.qty);
        db.clearCalls();
        messages.clear();
        ctl<FlexGrid>(form, "grdOrderItem")->setRows(1);
        orderItem(QStringLiteral("CEREAL-500"), QStringLiteral("5"));
        orderItem(QStringLiteral("JUICE-1L"), QStringLiteral("3"), QStringLiteral("B"));
        // The current row is deliberately the wrong item. If Add took the current row, 4 would
        // pass against its 5 and the grade sent would be "A", so both the refusal and the "B"
        // depend on the search by item.
        ctl<FlexGrid>(form, "grdOrderItem")->setRow(1);
        ctl<LookupCombo>(form, "cboCarton")->setCurrentText(QStringLiteral("CT1"));
        // An empty tag is the state in which no line has been clicked. With a limit left in it,
        // the row search would not be put to the test.
        setTag(ctl<QLineEdit>(form, "txtQty"), QString());
        ctl<QLineEdit>(form, "txtItem")->setText(QString::fromLatin1(c.item));
        ctl<QLineEdit>(form, "txtQty")->setText(QString::fromLatin1(c.qty));
        db.answerStatus("shipment_packing_detail_carton_update", 0, "ok");
        form->detailPage()->cmdAdd_Click();
        const QStringList calls = db.callsTo("shipment_packing_detail_carton_update");
        ASSERT_EQ(calls.size(), c.sent ? 1 : 0) << messages.texts().join(u'|').toStdString();
        if (!c.sent) {
            EXPECT_TRUE(messages.lastBox().text.startsWith(QString::fromLatin1(c.message)))
                << messages.lastBox().text.toStdString();
            continue;
        }
        EXPECT_TRUE(messages.boxes().isEmpty() || !messages.lastBox().text.contains(QStringLiteral("greater")))
            << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(callArgs(calls[0]).value(6), c.grade) << "the grade of the typed item's row";
    }
}

// Scanning an EAN packs at once, without Add: the quantity is the barcode's unit_equivalent, or 1
// when that is 0 or null, with the sign of the plus/minus button. So 12 gives "12" or "-12", and 0
// with minus gives "-1". The typed quantity further down takes the same route with the same fixed
// grade.
TEST_F(frmPackCtnItemTest, TheQuantityKeyAndScansPackWithGrade01SignedByTheToggle)
{
    struct Case
    {
        const char *what;
        bool minus;
        // A QVariant, so that a null from the database can be scripted as something other than 0.
        QVariant convert;
        const char *sentQty;
    };
    const Case cases[] = {
        {"EAN, plus", false, 12, "12"},
        {"EAN, minus", true, 12, "-12"},
        {"EAN without pack quantity, minus", true, 0, "-1"},
        {"EAN with a null pack quantity", false, QVariant(), "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.clearCalls();
        db.clearAnswers();
        // The caption of the button is the state itself: the handler reads the sign from it, so
        // setting the text is enough to switch direction.
        ctl<QPushButton>(form, "cmdPlusMinus")->setText(c.minus ? QStringLiteral("-") : QStringLiteral("+"));
        db.answer("get_product_barcode", {"Item_No", "Item_Size", "Item_Color", "Item_Class", "unit_equivalent"},
                  {{"CEREAL-500", QVariant(), QVariant(), QVariant(), c.convert}});
        db.answerStatus("shipment_packing_detail_carton_update", 0, "ok");
        ctl<LookupCombo>(form, "cboCarton")->setCurrentText(QStringLiteral("CT1"));
        // Index 1 is the method that looks the scan up with get_product_barcode. Index 0 and index
        // 2 are the other two methods, the latter being the qualified one.
        ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(1);
        ctl<QLineEdit>(form, "txtBarcode")->setText(QStringLiteral("18880000000014"));
        form->detailPage()->txtBarcode_Enter();
        const QStringList sent = callArgs(db.callsTo("shipment_packing_detail_carton_update").value(0));
        EXPECT_EQ(sent.value(5), c.sentQty);
        EXPECT_EQ(sent.value(6), "01");
        EXPECT_EQ(sent.value(16), "18880000000014") << "the scan goes as the last value";
        // The box has to be empty for the next scan, which would otherwise be appended to this
        // one.
        EXPECT_EQ(ctl<QLineEdit>(form, "txtBarcode")->text(), "");
    }

    // The quantity key moves a typed quantity above 0, never an empty box,
    // a text that is no number or 0 as a move of 0.
    struct KeyCase
    {
        const char *qty;
        int sent;
        // Whether a box is shown. An empty quantity is passed over silently, whereas "x" and "0"
        // are reported; neither kind sends a move.
        bool message;
    } keyCases[] = {{"", 0, false}, {"x", 0, true}, {"0", 0, true}, {"5", 1, false}};
    // The item is typed once for all four rows. That works because the only row that packs, "5",
    // comes last. The toggle still stands at "+" from the last scan case, so the quantity is
    // expected without a sign.
    ctl<QLineEdit>(form, "txtItem")->setText(QStringLiteral("CEREAL-500"));
    for (const KeyCase &c : keyCases) {
        SCOPED_TRACE(c.qty);
        db.clearCalls();
        messages.clear();
        ctl<QLineEdit>(form, "txtQty")->setText(QString::fromLatin1(c.qty));
        form->detailPage()->txtQty_Enter();
        const QStringList calls = db.callsTo("shipment_packing_detail_carton_update");
        EXPECT_EQ(calls.size(), c.sent);
        EXPECT_EQ(!messages.boxes().isEmpty(), c.message);
        if (c.sent) {
            EXPECT_EQ(callArgs(calls.value(0)).value(5), "5");
            EXPECT_EQ(callArgs(calls.value(0)).value(6), "01");
        }
    }
}

// An EAN that no item has is said and leaves nothing of the item scanned
// before: the quantity key then packs nothing under it.
TEST_F(frmPackCtnItemTest, AnUnknownBarcodeLeavesNothingOfTheItemScannedBefore)
{
    // Size and colour are filled on purpose, so that the first scan has something to leave behind
    // in those boxes as well as in the item.
    db.answer("get_product_barcode", {"Item_No", "Item_Size", "Item_Color", "Item_Class", "unit_equivalent"},
              {{"CEREAL-500", "L", "RED", QVariant(), 12}});
    db.answerStatus("shipment_packing_detail_carton_update", 0, "ok");
    ctl<LookupCombo>(form, "cboCarton")->setCurrentText(QStringLiteral("CT1"));
    ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(1);
    ctl<QLineEdit>(form, "txtBarcode")->setText(QStringLiteral("18880000000014"));
    form->detailPage()->txtBarcode_Enter();
    // Without a first scan that really packed, the empty boxes checked later would prove nothing.
    ASSERT_EQ(db.callsTo("shipment_packing_detail_carton_update").size(), 1);
    db.clearCalls();
    db.clearAnswers();
    // Columns without a row mean that no item has this barcode.
    db.answer("get_product_barcode", {"Item_No", "Item_Size", "Item_Color", "Item_Class", "unit_equivalent"}, {});
    messages.clear();
    ctl<QLineEdit>(form, "txtBarcode")->setText(QStringLiteral("99999999999999"));
    form->detailPage()->txtBarcode_Enter();
    EXPECT_EQ(messages.texts().join(u'|').toStdString(), "Invalid barcode. Please update is correct.");
    for (const char *box : {"txtItem", "txtSize", "txtColor", "txtQty"})
        EXPECT_EQ(ctl<QLineEdit>(form, box)->text().toStdString(), "") << box;
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("12"));
    form->detailPage()->txtQty_Enter();
    // The loop accepts no call at all, and it would also accept one under another item. What it
    // forbids is a move of CEREAL-500, the item of the earlier scan.
    for (const QString &call : db.callsTo("shipment_packing_detail_carton_update"))
        EXPECT_NE(callArgs(call).value(4), "CEREAL-500") << "the item of the scan before was packed again";
}

// Follows the pieces over several scans. A line is sent as soon as everything it needs is there;
// item, quantity, size and colour then go, while carton and pallet remain for the following lines
// until the header is cleared.
TEST_F(frmPackCtnItemTest, AQualifiedScanPacksIntoTheScannedCartonAndPalletWithItsSizeAndColour)
{
    identifiers(QStringLiteral("#"), QString(), kCodes);
    ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(2);
    ASSERT_EQ(form->detailPage()->inputMethod(), "QLD");
    // A different carton is chosen beforehand to show that the scanned one wins and replaces it in
    // the list.
    ctl<LookupCombo>(form, "cboCarton")->setCurrentText(QStringLiteral("OTHER"));
    db.answerStatus("shipment_packing_detail_carton_update", 0, "ok");

    // Split at "#" and read by prefix this gives item TEE-BASIC, quantity 3, pallet PLT9, carton
    // CT7, size M and colour RED, the complete line in a single scan.
    ctl<QLineEdit>(form, "txtBarcode")->setText(QStringLiteral("#ITEE-BASIC#Q3#PPLT9#CCT7#SM#KRED"));
    form->detailPage()->txtBarcode_Enter();
    QStringList calls = db.callsTo("shipment_packing_detail_carton_update");
    ASSERT_EQ(calls.size(), 1) << db.calls().join(u'\n').toStdString();
    QStringList sent = callArgs(calls[0]);
    ASSERT_EQ(sent.size(), 18) << calls[0].toStdString();
    EXPECT_EQ(sent.value(3), "CT7") << "the scanned carton";
    EXPECT_EQ(sent.value(4), "TEE-BASIC");
    EXPECT_EQ(sent.value(5), "3");
    EXPECT_EQ(sent.value(6), "01");
    EXPECT_EQ(sent.value(7), "M") << "the scanned size";
    EXPECT_EQ(sent.value(8), "RED") << "the scanned colour";
    EXPECT_EQ(sent.value(17), "PLT9") << "the scanned pallet";
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCarton")->currentText(), "CT7");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->currentText(), "PLT9");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtItem")->text(), "");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty")->text(), "");

    // The next line needs only item and quantity: carton and pallet stay chosen.
    db.clearCalls();
    // A quantity alone is kept although the item is asked for. The next scan brings only the item,
    // and the line goes out with the 2 from here.
    ctl<QLineEdit>(form, "txtBarcode")->setText(QStringLiteral("#Q2"));
    messages.clear();
    form->detailPage()->txtBarcode_Enter();
    EXPECT_TRUE(db.callsTo("shipment_packing_detail_carton_update").isEmpty());
    EXPECT_EQ(messages.lastBox().text.contains("Please scan Item Code first."), true);
    ctl<QLineEdit>(form, "txtBarcode")->setText(QStringLiteral("#IJUICE-1L"));
    form->detailPage()->txtBarcode_Enter();
    calls = db.callsTo("shipment_packing_detail_carton_update");
    ASSERT_EQ(calls.size(), 1);
    sent = callArgs(calls[0]);
    EXPECT_EQ(sent.value(3), "CT7");
    EXPECT_EQ(sent.value(5), "2");
    // A value that was not scanned goes as NULL. "M" at this position would mean that the size of
    // the TEE-BASIC line had been carried over to the juice.
    EXPECT_EQ(sent.value(7), "NULL") << "size and colour belong to the scan that carried them";
    EXPECT_EQ(sent.value(17), "PLT9");

    // An unknown piece is reported; the other pieces of the scan are still read.
    db.clearCalls();
    messages.clear();
    ctl<QLineEdit>(form, "txtBarcode")->setText(QStringLiteral("#ZZ#ICEREAL-500#Q1"));
    form->detailPage()->txtBarcode_Enter();
    // The first box is checked and not the last, as the scan goes on after the report and may show
    // more. "#ZZ" matches no prefix, but "#ICEREAL-500" and "#Q1" complete a line with the carton
    // and pallet still held.
    EXPECT_EQ(messages.boxes().first().text.contains("Invalid barcode reading."), true);
    EXPECT_EQ(db.callsTo("shipment_packing_detail_carton_update").size(), 1);

    // The scanned carton and pallet belong to this packing: a header clear drops them.
    ASSERT_EQ(form->detailPage()->scannedCarton(), "CT7");
    form->cmdClear();
    EXPECT_EQ(form->detailPage()->scannedCarton(), "");
    EXPECT_EQ(form->detailPage()->scannedPallet(), "");
}

// The item's configuration decides which further pieces a line needs. With lot_no "Y" and the rest
// "N", item, quantity, pallet and carton are not enough, and the line is held over to the next
// scan.
TEST_F(frmPackCtnItemTest, AQualifiedLineWaitsForThePiecesTheItemNeeds)
{
    identifiers(QStringLiteral("#"), QString(), kCodes);
    ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(2);
    db.answer("get_product_config", {"lot_no", "batch_no", "expiry_dt", "production_dt", "item_size", "item_color",
                                     "item_class", "serial_no"},
              {{"Y", "N", "N", "N", "N", "N", "N", "N"}});
    db.answerStatus("shipment_packing_detail_carton_update", 0, "ok");
    ctl<QLineEdit>(form, "txtBarcode")->setText(QStringLiteral("#ICEREAL-500#Q4#PPLT1#CCT1"));
    form->detailPage()->txtBarcode_Enter();
    EXPECT_TRUE(db.callsTo("shipment_packing_detail_carton_update").isEmpty()) << "the lot is still missing";
    // The prefix is "#LT", so the value is "LOT-7". As the last missing piece it sends the whole
    // line, including what the first scan brought.
    ctl<QLineEdit>(form, "txtBarcode")->setText(QStringLiteral("#LTLOT-7"));
    form->detailPage()->txtBarcode_Enter();
    const QStringList sent = callArgs(db.callsTo("shipment_packing_detail_carton_update").value(0));
    EXPECT_EQ(sent.value(11), "LOT-7");
    EXPECT_EQ(form->detailPage()->scannedCarton(), "CT1");
    EXPECT_EQ(form->detailPage()->scannedPallet(), "PLT1");
}

// Here the update does answer, with -1. The call asked for "Y", but the grid must end on the "N"
// that is read back, and the message has to carry the critical icon.
TEST_F(frmPackCtnItemTest, ARefusedAttachShowsWhatIsStored)
{
    ctl<FlexGrid>(form, "grdSO")->setRows(2);
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 0, QStringLiteral("N"));
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 1, QStringLiteral("SO1"));
    ctl<FlexGrid>(form, "grdSO")->setRow(1);
    db.answerStatus("so_picked_shipment_no_update", -1, "Error! Sales order SO1 is attached to shipment packing SH9.");
    db.answer("sales_order_picked_get", {"Attach", "sales_order", "delivery_order", "shipment_no"},
              {{"N", "SO1", "", "SH9"}});
    form->headerPage()->grdSO_Click();
    EXPECT_EQ(callArgs(db.callsTo("so_picked_shipment_no_update").value(0)).value(6), "Y");
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), "N") << "the refused attach is not shown as attached";
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
}

} // namespace

namespace {

// Runs in one sequence in which each step builds on the one before: the new pallet is already
// listed when the new carton brings its stored pallet, and the package save sends the measures
// which that carton loaded.
TEST_F(frmPackCtnItemTest, NewCartonsAndPalletsAndTheirPackageData)
{
    // Nothing without a client.
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QString());
    form->detailPage()->cmdNewCarton_Click();
    form->detailPage()->cmdNewPallet_Click();
    EXPECT_TRUE(db.calls().isEmpty()) << db.calls().join(u'\n').toStdString();
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));

    // A new pallet is listed without its check suffix.
    db.answer("get_next_pallet_no", {"SQLstatus", "sqlmsg", "sqlmsg2", "Pallet"}, {{0, "", "", "A0000000070"}});
    // The procedure returns 11 characters, "A0000000070", and the list shows the first 10,
    // "A000000007". The last character is cut off whatever it is, so the list never holds the
    // number as answered.
    form->detailPage()->cmdNewPallet_Click();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->currentText(), "A000000007");

    // A new carton is chosen, which reads its package data: its stored pallet
    // goes to the top of the list when it is not listed.
    db.answer("get_next_seq", {"next_seq"}, {{"CT00000009"}});
    db.answer("shipment_packing_package_get",
              {"pallet_no", "box_height", "box_depth", "box_width", "box_weight", "pack_id", "num_pack",
               "ship_packing", "plt_height", "plt_depth", "plt_width", "plt_weight"},
              {{"B000000001", 30, 20, 40, 2.5, "7", 1, "CARTON", 100, 80, 120, 25}});
    form->detailPage()->cmdNewCarton_Click();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCarton")->currentText(), "CT00000009");
    // Choosing the carton triggers this read. "BOX" with the carton number asks for the carton's
    // data, and the answer brings the pallet's measures along with it.
    EXPECT_EQ(callArgs(db.callsTo("shipment_packing_package_get").value(0)),
              (QStringList{"ACME", "SH1", "BOX", "CT00000009"}));
    // Index 0 shows that the stored pallet was put ahead of A000000007, which was already in the
    // list, and it also becomes the chosen one.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->itemText(0), "B000000001");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPallet")->currentText(), "B000000001");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtBoxWeight")->text(), "2.5");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPltWidth")->text(), "120");

    // The package save sends the measures as text, height, depth, width, weight.
    db.clearCalls();
    db.answerStatus("shipment_packing_data_update", -1, "Error! Carton height must be a number of 0 or more.");
    messages.clear();
    // The second character is the letter O, so this is no number. It must reach the database as
    // typed, because the refusal comes from there; a conversion on the way would store a different
    // height.
    ctl<QLineEdit>(form, "txtBoxHeight")->setText(QStringLiteral("3O"));
    // The page in front decides what cmdSave saves: on index 1 it is the package data, not the
    // header.
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(1);
    form->cmdSave();
    const QStringList sent = callArgs(db.callsTo("shipment_packing_data_update").value(0));
    ASSERT_EQ(sent.size(), 15);
    // The pallet number and its four measures come first, at 3 to 7, followed by the carton with
    // its four at 8 to 12. Both groups keep the order height, depth, width, weight.
    EXPECT_EQ(sent.mid(3, 5), (QStringList{"B000000001", "100", "80", "120", "25"}));
    EXPECT_EQ(sent.mid(8, 5), (QStringList{"CT00000009", "3O", "20", "40", "2.5"}));
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
}

} // namespace

namespace {

// Quantity and carton are missing from this scan, so no line is sent and the pieces stay held for
// display. The list names the four basic pieces and those the item's configuration asks for, here
// size and colour; a piece not yet scanned shows its prefix and nothing after the colon.
TEST_F(frmPackCtnItemTest, TheScannedDataShowOnlyInTheQualifiedMethod)
{
    identifiers(QStringLiteral("#"), QString(), kCodes);
    db.answer("get_product_config", {"Item_Size", "Item_Color"}, {{"Y", "Y"}});
    ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(2);
    ctl<QLineEdit>(form, "txtBarcode")->setText(QStringLiteral("#ITEE#PPLT1#SM"));
    form->detailPage()->txtBarcode_Enter();
    messages.clear();
    form->detailPage()->lblBarcode_Click();
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().title, "Scanned Data");
    const QString tab(QChar(9));
    // The lines are joined by carriage returns (13) and their columns by tabs (9). The prefix in
    // brackets is what the clerk has to scan, for example "[#Q]" for the quantity still missing.
    EXPECT_EQ(messages.lastBox().text.split(QChar(13)),
              (QStringList{"Item No" + tab + "[#I]" + tab + ": TEE", "Quantity" + tab + "[#Q]" + tab + ": ",
                           "Pallet #" + tab + "[#P]" + tab + ": PLT1", "Carton #" + tab + "[#C]" + tab + ": ",
                           "Item Size[" + tab + "#S]" + tab + ": M", "Item Color[" + tab + "#K]" + tab + ": "}));
    // The scanned pieces are still held at this point. The label stays silent because of the
    // method chosen, not because there is nothing to show.
    for (int method : {0, 1}) {
        ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(method);
        messages.clear();
        form->detailPage()->lblBarcode_Click();
        EXPECT_TRUE(messages.boxes().isEmpty());
    }
}

} // namespace

namespace {

// A double click on an order (as a clerk used to double clicks elsewhere
// gives it) attaches it once: its second click does not detach it again.
TEST_F(frmPackCtnItemTest, ADoubleClickOnAnOrderAttachesItOnce)
{
    FlexGrid *g = ctl<FlexGrid>(form, "grdSO");
    g->setRows(3);
    g->setTextMatrix(1, 0, QStringLiteral("N"));
    g->setTextMatrix(1, 1, QStringLiteral("SO1"));
    g->setTextMatrix(2, 0, QStringLiteral("N"));
    g->setTextMatrix(2, 1, QStringLiteral("SO2"));
    db.answerStatus("so_picked_shipment_no_update", 0, "attached");
    // What the view reports for a double click: a click, the double click
    // and a second click.
    g->setRow(1);
    // The model counts from 0 without the header row, so index(0, 1) is grid row 1. The signals
    // are emitted directly and do not move the current cell, which is why the row is set
    // separately.
    const QModelIndex order = g->model()->index(0, 1);
    emit g->clicked(order);
    emit g->doubleClicked(order);
    // Acted upon, this second click would send another update and turn the "Y" back into "N". The
    // double click before it is what makes the handler pass over it.
    emit g->clicked(order);
    const QStringList sent = db.callsTo("so_picked_shipment_no_update");
    ASSERT_EQ(sent.size(), 1) << sent.join(u'\n').toStdString();
    EXPECT_EQ(callArgs(sent[0]).value(6), "Y");
    EXPECT_EQ(g->TextMatrix(1, 0), "Y");

    // The next press starts a new choice: a single click on the next order acts.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, {});
    // The press goes to the viewport, where an item view receives its mouse events, and sendEvent
    // delivers it before returning. Without a press in between, the click on the next order would
    // still count as the tail of the double click.
    QCoreApplication::sendEvent(g->viewport(), &press);
    // Set after the press, since the press itself may move the current cell.
    g->setRow(2);
    emit g->clicked(g->model()->index(1, 1));
    // The calls were not cleared, so 2 is the one attach of SO1 plus this click.
    EXPECT_EQ(db.callsTo("so_picked_shipment_no_update").size(), 2);
}

} // namespace
