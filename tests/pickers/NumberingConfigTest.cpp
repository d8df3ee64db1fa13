// Numbering call texts, the product configuration record, barcodes, unit
// conversions and the stock figure panel over scripted answers.
#include "PickerFixture.h"
#include "support/KeptNumberPlaces.h"

#include "pickers/Numbering.h"
#include "pickers/ProductConfig.h"
#include "pickers/StockFigures.h"

#include "core/Messages.h"
#include "core/ScreenFramework.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

using namespace wms;
using namespace wms::test;

namespace {
using NumberingTest = PickerFixture;
using ProductConfigTest = PickerFixture;
using StockFiguresTest = PickerFixture;

// Rows scripted against this list are positional, so a row needs one value per name in this order.
// Both tests that build whole rows size them from the list, so a column added here reaches them
// without further edits.
const QStringList kConfigColumns = {"Lot_No", "Batch_No", "expiry_dt", "production_dt", "Item_Size", "Item_Color",
                                    "Item_Class", "weight_required", "Dimensions", "Serial_No", "Supplier", "Owner",
                                    "Dual_Uom", "Bonded_Flag", "Auto_Zoning", "default_grade", "country_origin",
                                    "nonstandard_pack", "catch_weight_flag", "Description"};
} // namespace

// Each scripted answer is queued before the call that reads it, and the recorded text is then
// compared letter for letter. An empty argument must arrive as a bare NULL with one space before
// it, while a text value arrives as N'...' with two spaces before it, so the spacing in the
// expected strings matters.
TEST_F(NumberingTest, CallTextsSendEmptyValuesAsNull)
{
    // The old text in the target makes the check below meaningful: BP00000001 can only be there if
    // the call overwrote it.
    db.answer("get_next_seq", {"next_seq"}, {{"BP00000001"}});
    QLineEdit target;
    target.setText("old");
    Get_Next_Sequence(&target, "", "BATCH_PICK");
    EXPECT_EQ(db.lastCall(), "get_next_seq NULL,  N'BATCH_PICK',  N'CLERK1', NULL");
    EXPECT_EQ(target.text(), "BP00000001") << "the number replaces what the target held";

    db.answer("range_document_id_get", {"next_seq"}, {{"GLS100"}});
    EXPECT_EQ(Get_Next_Document_Id("WH01", "PARCEL_ID_GLS"), "GLS100");
    EXPECT_EQ(db.lastCall(), "range_document_id_get  N'CLERK1',  N'Y', NULL,  N'PARCEL_ID_GLS', NULL");

    // Columns without rows stand for a call that succeeded but returned nothing. The function then
    // gives an empty string, so callers have to test for that before using the number.
    db.answer("waybil_id_next", {"next_seq"}, {});
    EXPECT_EQ(Get_Next_Waybill_Id("FASTFR"), "");
    EXPECT_EQ(db.lastCall(), "waybil_id_next  N'CLERK1',  N'Y',  N'FASTFR', NULL");

    db.answer("next_custom_lot", {"custom_lot"}, {{"2601010001"}});
    EXPECT_EQ(Get_Next_Custom_Lot("WH01", "ACME", "CEREAL", "RC1"), "2601010001");
    EXPECT_EQ(db.lastCall(), "next_custom_lot  N'CLERK1',  N'WH01',  N'ACME',  N'CEREAL',  N'RC1'");
}

// The refused answer with status -1 still carries a pallet number, which proves that the status
// decides and not the presence of a number. The two answers are consumed in the order they were
// queued, and the refusal raises no message box.
TEST_F(NumberingTest, PalletNumberOnlyWithStatusZero)
{
    const QStringList columns = {"SQLstatus", "sqlmsg", "Pallet"};
    db.answer("get_next_pallet_no", columns, {{-1, "no", "A0000000090"}});
    db.answer("get_next_pallet_no", columns, {{0, "", "A0000000100"}});
    EXPECT_EQ(Fetch_Next_Pallet_No("ACME", ""), "");
    EXPECT_EQ(db.lastCall(), "exec get_next_pallet_no  N'ACME', NULL");
    EXPECT_EQ(Fetch_Next_Pallet_No("ACME", ""), "A0000000100");
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(NumberingTest, SequenceWithoutARowReportsAndKeepsTheTarget)
{
    db.answer("get_next_seq", {"next_seq"}, {});
    QLineEdit target;
    target.setText("old");
    // Starts as true so that the false below can only have been written by the call.
    bool ok = true;
    Get_Next_Sequence(&target, "WH01", "BATCH_PICK", {}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(target.text(), "old");
}

// The columns do not share one rule for yes, and the cases pin the differences. Lot_No accepts
// both 1 and Y, Bonded_Flag takes Y but not 1, catch_weight_flag takes 1, and Serial_No takes T or
// R but neither N nor 1. Batch_No refuses y and YES, so the match is exact in case and length.
// Merging these rules into one helper would break some of the cases.
TEST_F(ProductConfigTest, RecordRulesAsATableOfCases)
{
    // Each case: one column's value and the field it must set.
    const struct
    {
        QString column;
        // A QVariant rather than a string, so that a case can also hold a database Null, as the
        // Owner case does.
        QVariant value;
        // Picks the one flag the case is about, which lets a single loop check different members
        // of the record.
        std::function<bool(const Product_Config_Record &)> field;
        bool expected;
    } cases[] = {
        {"Lot_No", "1", [](auto &r) { return r.Lot_Required; }, true},
        {"Lot_No", "Y", [](auto &r) { return r.Lot_Required; }, true},
        {"Batch_No", "y", [](auto &r) { return r.Batch_Required; }, false},
        {"Batch_No", "YES", [](auto &r) { return r.Batch_Required; }, false},
        {"Bonded_Flag", "1", [](auto &r) { return r.Bonded; }, false},
        {"Bonded_Flag", "Y", [](auto &r) { return r.Bonded; }, true},
        {"Serial_No", "T", [](auto &r) { return r.Serial_Required; }, true},
        {"Serial_No", "R", [](auto &r) { return r.Serial_Required; }, true},
        {"Serial_No", "N", [](auto &r) { return r.Serial_Required; }, false},
        {"Serial_No", "1", [](auto &r) { return r.Serial_Required; }, false},
        {"Dual_Uom", "1", [](auto &r) { return r.Dual_UOM; }, false},
        {"catch_weight_flag", "1", [](auto &r) { return r.Catch_Weight; }, true},
        {"country_origin", "1", [](auto &r) { return r.Country_Origin_Required; }, false},
        {"Owner", QVariant(), [](auto &r) { return r.Owner_Required; }, false},
    };
    for (const auto &c : cases) {
        // A fresh database for each case holds just that case's row, so no answer left over from
        // an earlier case can be read and lastCall belongs to this case.
        RecordingDatabase one;
        installWorkingDatabase(&one);
        QVariantList row;
        // Every column except the one under test gets N, so a flag that comes out true can only
        // come from the case's own value. A case naming a column missing from the list would test
        // a row of N alone.
        for (const QString &column : kConfigColumns)
            row << (column == c.column ? c.value : QVariant("N"));
        one.answer("get_product_config", kConfigColumns, {row});
        EXPECT_EQ(c.field(Get_Product_Config("ACME", "X")), c.expected)
            << c.column.toStdString() << "=" << c.value.toString().toStdString();
        EXPECT_EQ(one.lastCall(), "exec get_product_config  N'ACME',  N'X'");
    }
    // The databases of the loop are gone by now, so the fixture's own one must be installed again
    // before anything else uses the working database.
    installWorkingDatabase(&db);
}

// Three ways of having no data are covered: no row, a failed call, and a row that exists but holds
// only Nulls. The first two must equal a default-constructed record.
TEST_F(ProductConfigTest, NoRowOrAFailedCallGivesTheDefaultRecord)
{
    db.answer("get_product_config", kConfigColumns, {});
    EXPECT_EQ(Get_Product_Config("ACME", "NONE"), Product_Config_Record());
    // Scripted ahead of the failing call, so that a question raised while it runs finds its reply
    // waiting.
    messages.answer(Msg::No);
    db.fail("get_product_config", DbError{-1, "down", {}, false});
    EXPECT_EQ(Get_Product_Config("ACME", "NONE"), Product_Config_Record());
    QVariantList row;
    for (int i = 0; i < kConfigColumns.size(); ++i)
        row << QVariant();
    // A separate database keeps the row of Nulls apart from the failure scripted on the fixture's
    // one.
    RecordingDatabase nulls;
    installWorkingDatabase(&nulls);
    nulls.answer("get_product_config", kConfigColumns, {row});
    const Product_Config_Record record = Get_Product_Config("ACME", "NULLS");
    EXPECT_TRUE(record.Description.isEmpty());
    EXPECT_FALSE(record.Lot_Required);
    // The local database ends with this test body, before the fixture is torn down, so the
    // fixture's one has to be back in place first.
    installWorkingDatabase(&db);
}

TEST_F(ProductConfigTest, BarcodeFillsOnlyNonBlankAttributes)
{
    // A barcode of spaces is turned away before the database is asked. The check for no calls must
    // stay ahead of the other lookups, which would add to the list.
    EXPECT_FALSE(Fetch_Product_Barcode("ACME", "  ", {}));
    EXPECT_TRUE(db.calls().isEmpty());

    const QStringList columns = {"Item_No", "Item_Color", "Item_Size", "Item_Class", "ctn_qty", "ctn_grade"};
    // The three answers serve the three lookups below in this order: a full match with a blank
    // class and grade, a match without a size, and no match.
    db.answer("get_product_barcode", columns, {{"TEE", "BLACK", "M", " ", "48.0", ""}});
    db.answer("get_product_barcode", columns, {{"TEE", "BLACK", "", "STD", "48", "A"}});
    db.answer("get_product_barcode", columns, {});
    QLineEdit item, grade, unit, qty, size, colour, cls;
    grade.setText("G");
    cls.setText("C");
    unit.setText("U");
    // Filled by position with pointers of one type, so swapping two of them would still compile
    // and would send values to the wrong controls. The order is item, grade, unit, quantity, size,
    // colour, class.
    const BarcodeTargets targets{&item, &grade, &unit, &qty, &size, &colour, &cls};
    EXPECT_TRUE(Fetch_Product_Barcode("CORAL", "9550000000015", targets));
    EXPECT_EQ(db.lastCall(), "get_product_barcode  N'CORAL', NULL,  N'9550000000015'");
    EXPECT_EQ(item.text(), "TEE");
    EXPECT_EQ(colour.text(), "BLACK");
    EXPECT_EQ(size.text(), "M");
    EXPECT_EQ(cls.text(), "C") << "a blank class leaves the control";
    // The answer held 48.0, so the quantity is shown without its trailing zero.
    EXPECT_EQ(qty.text(), "48");
    EXPECT_EQ(grade.text(), "G") << "an empty grade leaves the control";
    // The answer has no unit column, so the control keeps what it had.
    EXPECT_EQ(unit.text(), "U");

    // The second answer does carry a quantity of 48, so this text survives only because the empty
    // size holds the quantity back.
    qty.setText("kept");
    EXPECT_TRUE(Fetch_Product_Barcode("CORAL", "X", targets));
    EXPECT_EQ(qty.text(), "kept") << "without a size the quantity stays";
    EXPECT_EQ(grade.text(), "A");
    item.setText("unchanged");
    EXPECT_FALSE(Fetch_Product_Barcode("CORAL", "UNKNOWN", targets));
    EXPECT_EQ(item.text(), "unchanged");
}

TEST_F(ProductConfigTest, UnitConversionCallsAndAnswers)
{
    // Only the leading number of the answer is read: 0.5abc gives 0.5. The second answer has no
    // row and gives zero.
    db.answer("get_equivalent_qty", {"equivalent_qty"}, {{"0.5abc"}});
    db.answer("get_equivalent_qty", {"equivalent_qty"}, {});
    EXPECT_EQ(Fetch_Equivalent_Qty("ACME", "CEREAL", "CTN", Decimal(20), "EA", Decimal(), "PALLET").toString(), "0.5");
    // Decimal arguments go into the call as bare numbers without quotes, and a default Decimal is
    // sent as 0, not as NULL.
    EXPECT_EQ(db.lastCall(), "get_equivalent_qty  N'ACME',  N'CEREAL',  N'CTN', 20,  N'EA', 0,  N'PALLET'");
    EXPECT_TRUE(Fetch_Equivalent_Qty("ACME", "CEREAL", "CTN", Decimal(20), "EA", Decimal(), "PALLET").isZero());

    db.answer("product_uom_whole_loose_get", {"item_packing", "item_uom"}, {{" CTN ", " EA "}});
    // The same answer is treated differently by the two functions: the unit comes back trimmed,
    // the packing keeps its spaces.
    EXPECT_EQ(Get_Whole_Loose_UOM("ACME", "CEREAL"), "EA");
    EXPECT_EQ(Get_Whole_Loose_Packing("ACME", "CEREAL"), " CTN ");

    const QStringList columns = {"SQLstatus", "sqlmsg", "unit_qty"};
    // Three outcomes callers must tell apart: status 0 gives the quantity, any refusal shown here
    // gives -1 with a message box, and a missing row gives zero.
    db.answer("get_unit_qty2", columns, {{0, "", "504"}});
    db.answer("get_unit_qty2", columns, {{1, "Check the unit", "504"}});
    db.answer("get_unit_qty2", columns, {});
    EXPECT_EQ(Get_Unit_Qty("ACME", "CEREAL", "PALLET", Decimal(1), "CTN", Decimal(2)).toString(), "504");
    EXPECT_EQ(Get_Unit_Qty("ACME", "CEREAL", "PALLET", Decimal(1), "CTN", Decimal(2)).toString(), "-1")
        << "a warning status counts as refused";
    EXPECT_TRUE(messages.lastBox().text.startsWith("Check the unit"));
    EXPECT_TRUE(Get_Unit_Qty("ACME", "CEREAL", "PALLET", Decimal(1), "CTN", Decimal(2)).isZero());
}

namespace {
// A screen with the figure panel.
struct FigurePanel
{
    // Owns the line edits as their parent, so the pointers in the hash below are only borrowed and
    // must not be deleted separately.
    QWidget screen;
    QHash<QString, QLineEdit *> boxes;
    FigurePanel()
    {
        // The functions under test receive just the screen, so the object names are what lead them
        // to the boxes. txtQtyFree has no column of its own because its figure is calculated.
        for (const char *name : {"txtQOH", "txtQtyAvail", "txtQtyFree", "txtQOO", "txtQtyPicking", "txtQtyPicked",
                                 "txtQtyRecvg", "txtQtySales", "txtQtyReserved", "txtQtyNonPick", "txtQtyReplenish"}) {
            auto *box = new QLineEdit(&screen);
            box->setObjectName(name);
            boxes.insert(name, box);
        }
    }
    // The name must be one from the constructor's list; an unknown one yields a null pointer,
    // which is dereferenced here.
    QString text(const char *name) const { return boxes.value(name)->text(); }
};
const QStringList kFigureColumns = {"qoh", "qty_avail", "qty_sales", "qty_reserved", "qoo", "qty_picking",
                                    "qty_picked", "qty_rcvg", "qty_non_pick", "qty_replenish"};
} // namespace

TEST_F(StockFiguresTest, FreeQuantityAndItsColours)
{
    FigurePanel panel;
    // Free is available less sales less reserved: 100 - 30 - 70 = 0, which still counts as green.
    // The next answer gives 100 - 0 - 110 = -10 and turns red, and the last has no row.
    db.answer("compute_item_stock2", kFigureColumns, {{"100", "100", "30", "70", "5", "0", "0", "0", "2", "3"}});
    db.answer("compute_item_stock2", kFigureColumns, {{"100", "100", QVariant(), "110", "5", "0", "0", "0", "2", "3"}});
    db.answer("compute_item_stock2", kFigureColumns, {});
    StockCriteria criteria;
    criteria.grade = "A";
    Show_Item_Stock(&panel.screen, "ACME", "CEREAL", criteria);
    EXPECT_EQ(db.lastCall(),
              "exec compute_item_stock2  N'ACME',  N'CEREAL',  N'A', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
    EXPECT_EQ(panel.text("txtQtyFree"), "0");
    EXPECT_EQ(Tag(panel.boxes["txtQtyFree"]), "0");
    EXPECT_EQ(panel.boxes["txtQtyFree"]->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(panel.text("txtQOO"), "5");
    EXPECT_EQ(panel.text("txtQtyReplenish"), "3");

    Show_Item_Stock(&panel.screen, "ACME", "CEREAL", criteria);
    EXPECT_EQ(panel.text("txtQtyFree"), "-10") << "a Null sales figure counts as 0";
    EXPECT_EQ(panel.text("txtQtySales"), "");
    EXPECT_EQ(panel.boxes["txtQtyFree"]->palette().color(QPalette::Base), QColor(255, 0, 0));
    // A negative figure tells where it comes from.
    EXPECT_EQ(panel.boxes["txtQtyFree"]->toolTip(), "Available 100 less Sales Orders 0 less SO Reserved 110");

    // Empties the recorded calls, so that the check below shows the blank first argument stopped
    // the lookup.
    db.clearCalls();
    Show_Item_Stock(&panel.screen, "  ", "CEREAL", criteria);
    EXPECT_TRUE(db.calls().isEmpty());

    Clear_Stock_Fields(&panel.screen);
    EXPECT_EQ(panel.text("txtQOH"), "");
    EXPECT_EQ(panel.text("txtQtyFree"), "");
    EXPECT_TRUE(panel.boxes["txtQtyFree"]->toolTip().isEmpty());
    // Clearing leaves this box and the replenish box alone, so they still hold the figures of the
    // last answer.
    EXPECT_EQ(panel.text("txtQtyNonPick"), "2");
    EXPECT_EQ(panel.text("txtQtyReplenish"), "3");

    // An item without figures shows none of the item before.
    Show_Item_Stock(&panel.screen, "ACME", "CEREAL", criteria);
    // A lookup without a row goes further than Clear_Stock_Fields and empties the two boxes that
    // one leaves.
    for (const char *box : {"txtQOH", "txtQtyFree", "txtQtyNonPick", "txtQtyReplenish"})
        EXPECT_EQ(panel.text(box), "") << box;
    EXPECT_EQ(Tag(panel.boxes["txtQtyFree"]), "");
}

// Every figure shows to the places of the item's loose unit the answer names:
// On Order once showed "50.0000000000000004" on Sales Order Entry's Stock page.
TEST_F(StockFiguresTest, FiguresShowToTheirUnitsPlaces)
{
    // EA is kept with 0 places and KG with 3, while ZZ is deliberately absent to show what an
    // unknown unit does.
    const KeptNumberPlaces places({{}, {{QStringLiteral("EA"), 0}, {QStringLiteral("KG"), 3}}});
    FigurePanel panel;
    const QStringList columns = kFigureColumns + QStringList{"uom"};
    const struct
    {
        // On hand is also scripted as the available quantity, with sales and reserved at 0, so the
        // free figure must equal it. The places are a minimum, not a limit: 12.25 EA keeps its
        // decimals and 12.5 KG is padded to 12.500. Tiny remainders vanish, so
        // 49.99999999999999999998 shows as 50.
        const char *unit, *onHand, *onOrder, *shownOnHand, *shownOnOrder, *shownFree;
    } cases[] = {
        {"EA", "1044", "50.0000000000000004", "1044", "50", "1044"},
        {"EA", "12.25", "49.99999999999999999998", "12.25", "50", "12.25"},
        {"KG", "12.5", "300", "12.500", "300.000", "12.500"},
        {"ZZ", "7.00000001", "1", "7", "1", "7"},
    };
    // All answers are queued first and read back in the second loop, so both loops must run
    // through the cases in the same order.
    for (const auto &c : cases)
        db.answer("compute_item_stock2", columns, {{c.onHand, c.onHand, "0", "0", c.onOrder, "0", "0", "0", "0", "0", c.unit}});
    for (const auto &c : cases) {
        Show_Item_Stock(&panel.screen, "ACME", "CEREAL", StockCriteria());
        EXPECT_EQ(panel.text("txtQOO"), c.shownOnOrder) << c.unit << " " << c.onOrder;
        EXPECT_EQ(panel.text("txtQOH"), c.shownOnHand) << c.unit << " " << c.onHand;
        EXPECT_EQ(panel.text("txtQtyFree"), c.shownFree) << c.unit;
        // Zero is padded too, giving 0.000 for KG. qstrcmp compares the characters, where == would
        // compare the pointers.
        EXPECT_EQ(panel.text("txtQtyPicking"), QString(qstrcmp(c.unit, "KG") == 0 ? "0.000" : "0")) << c.unit;
    }
}

// The free quantity is worked out exactly: binary floating point showed
// 1.00000008274037e-09, and -2.77555756156289e-17 in red for nothing free.
TEST_F(StockFiguresTest, TheFreeQuantityIsExact)
{
    FigurePanel panel;
    // Worked through: 10.001 - 10 - 0 = 0.001, 0.3 - 0.1 - 0.2 = 0 and 0.3 - 0.2 - 0.2 = -0.1. The
    // results are compared as text, so even the smallest rounding remainder would fail.
    const struct
    {
        const char *avail, *sales, *reserved, *free;
        bool short_;
    } cases[] = {{"10.001", "10", "0", "0.001", false},
                 {"0.3", "0.1", "0.2", "0", false},
                 {"0.3", "0.2", "0.2", "-0.1", true}};
    for (const auto &c : cases)
        db.answer("compute_item_stock2", kFigureColumns, {{"1", c.avail, c.sales, c.reserved, "0", "0", "0", "0", "0", "0"}});
    for (const auto &c : cases) {
        Show_Item_Stock(&panel.screen, "ACME", "CEREAL", StockCriteria());
        EXPECT_EQ(panel.text("txtQtyFree"), c.free) << c.avail << " - " << c.sales << " - " << c.reserved;
        // Red is for figures below zero only; exactly zero must stay green, which the second case
        // checks.
        EXPECT_EQ(panel.boxes["txtQtyFree"]->palette().color(QPalette::Base), c.short_ ? QColor(255, 0, 0) : QColor(0, 255, 0))
            << c.free;
    }
}
