// The ERP relabelling dialog on the real database: ticked pallets serve a
// material-document line in grid order, fractions included, and the bookings
// stand or fall together: a refusal for one pallet leaves none relabelled.
#include "interfaces/frmSAPRelabel.h"

#include "core/Decimal.h"
#include "core/FlexGrid.h"
#include "support/SignedOnDbFixture.h"

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The tests put two pallets with known free quantities into the database, tick them in the
// dialog's grid and book them against one document line. SetUp grants the menu right, seeds the
// stock and signs on, in that order, and open() hands the line to the dialog and loads it. From
// there Grid_Click ticks a row and cmdProcess_Click books what is ticked. Results are read back
// with SQL through scalar() and line(), so they show what was stored and not just what the screen
// says. The parameterised fixture runs the same path with fractional quantities.
class SAPRelabelDbTest : public SignedOnDbTest
{
protected:
    // DatabaseTest::SetUp is called by name so that this fixture does its own sign-on at the end,
    // when the right and the stock are in place. Other CEREAL-500 stock goes to HOLD first, which
    // leaves the two new records of 20 as the item's only AVAIL stock.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base only leaves the base's own function, so it is
        // asked for here before testDb is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuManageSAPMD")));
        // Two pallet records of the line's item and grade with 20 free each.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "update stock set stock_status = 'HOLD' where client = 'ACME' and item_no = 'CEREAL-500'; "
            "insert into stock (warehouse, location, pallet_no, client, item_no, grade, qty, stock_status) "
            "select s.warehouse, s.location, s.pallet_no, s.client, s.item_no, 'A', 20, 'AVAIL' from stock s "
            "where s.client = 'ACME' and s.item_no = 'CEREAL-500' and s.warehouse = 'WH01' limit 1; "
            "insert into stock (warehouse, location, pallet_no, client, item_no, grade, qty, stock_status) "
            "select s.warehouse, s.location, s.pallet_no, s.client, s.item_no, 'A', 20, 'AVAIL' from stock s "
            "where s.client = 'ACME' and s.item_no = 'CEREAL-500' and s.warehouse = 'WH01' limit 1")));
        signOnSession(QStringLiteral("CLERK1"), dataFolder.path());
    }

    // The defaults ask for 24 while a pallet holds 20: one pallet is too little, and two give more
    // than is needed, so the second is booked in part.
    std::unique_ptr<frmSAPRelabel> open(const QString &lineNo = QStringLiteral("1"),
                                        const QString &item = QStringLiteral("CEREAL-500"),
                                        const QString &required = QStringLiteral("24"))
    {
        auto form = std::make_unique<frmSAPRelabel>();
        form->exchangeBinding().setValues({{QStringLiteral("client"), QStringLiteral("ACME")},
                                           {QStringLiteral("mat_doc"), QStringLiteral("MD-4900001")},
                                           {QStringLiteral("line_no"), lineNo},
                                           {QStringLiteral("item_no"), item},
                                           {QStringLiteral("reqd_qty"), required},
                                           {QStringLiteral("move_code"), QStringLiteral("311")}});
        // The move type goes in by takeValues and the rest through the binding. Both come before
        // Load(), because the tests expect the pallets in the grid as soon as open() returns.
        form->takeValues({{QStringLiteral("move_type"), QStringLiteral("RELABEL")}});
        form->Load();
        return form;
    }

    QString line(const QString &column, int lineNo = 1)
    {
        return scalar(QStringLiteral("select %1 from sap_material_document_line "
                                     "where client = 'ACME' and mat_doc = 'MD-4900001' and line_no = %2")
                          .arg(column)
                          .arg(lineNo));
    }
};

// Quantities with fractions travel as they are, decimal fractions that no
// binary fraction holds included: pallets of 0.1 and 0.2 meet a requirement of
// 0.3 (as binary fractions they sum to just above it and leave 0.19999... for
// the second), pallets of 0.7 and 0.1 one of 0.8 and pallets of 0.3 and 0.6 one
// of 0.9 (as binary fractions they fall just short), and pallets of 0.7 and
// 0.2 serve 0.8 with 0.7 and 0.1.
struct FractionCase
{
    // The numbers stay text so that the test itself never turns them into binary fractions. The
    // bookings are the expected quantities, joined by commas in the order they were made.
    const char *first, *second, *required, *bookings;
};

// WithParamInterface adds just the parameter. The fixture already is a gtest Test through its
// base, and TestWithParam would bring in a second one.
class SAPRelabelFractionTest : public SAPRelabelDbTest, public ::testing::WithParamInterface<FractionCase>
{
};

TEST_P(SAPRelabelFractionTest, IsBookedAsItIs)
{
    const FractionCase c = GetParam();
    // Fractions of a unit that takes decimals (a whole unit is never split).
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update uom set decimals = 'Y' where uom = 'EA'")));
    // Just the two seeded records match the filter. The one with the lower stock_id takes the
    // first quantity and the other the second, and both go in as SQL decimal literals.
    ASSERT_TRUE(testDb->adminExec(
        QStringLiteral(
            "update stock s set qty = case when s.stock_id = (select min(t.stock_id) from stock t where t.client = 'ACME' "
            "and t.item_no = 'CEREAL-500' and t.grade = 'A' and t.stock_status = 'AVAIL') then %1 else %2 end "
            "where s.client = 'ACME' and s.item_no = 'CEREAL-500' and s.grade = 'A' and s.stock_status = 'AVAIL'")
            .arg(QString::fromLatin1(c.first), QString::fromLatin1(c.second))));
    auto form = open(QStringLiteral("1"), QStringLiteral("CEREAL-500"), QString::fromLatin1(c.required));
    auto *grid = form->findChild<FlexGrid *>(QStringLiteral("Grid"));
    // The header counts as a row, so two pallets make three rows and the first pallet is row 1.
    ASSERT_EQ(grid->Rows(), 3) << messages.texts().join(u'\n').toStdString();
    form->Grid_Click(1);
    form->Grid_Click(2);
    messages.clear();
    form->cmdProcess_Click();
    // trim_scale drops trailing zeros, so a stored 0.10 compares as 0.1. Ordering by booking_id
    // shows which pallet was served first: for 0.7 and 0.2 against 0.8, the first gives 0.7 and
    // the second the 0.1 still open.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(trim_scale(qty)::text, ',' order by booking_id) "
                                    "from sap_relabel_booking")),
              QString::fromLatin1(c.bookings))
        << messages.texts().join(u'\n').toStdString();
    // The line must reach its requirement exactly; a sum just short of 0.8 would show here even if
    // the bookings looked right.
    EXPECT_EQ(line(QStringLiteral("trim_scale(qty_processed)")), QString::fromLatin1(c.required));
}

INSTANTIATE_TEST_SUITE_P(Cases, SAPRelabelFractionTest,
                         ::testing::Values(FractionCase{"0.1", "0.2", "0.3", "0.1,0.2"},
                                           FractionCase{"0.7", "0.1", "0.8", "0.7,0.1"},
                                           FractionCase{"0.3", "0.6", "0.9", "0.3,0.6"},
                                           FractionCase{"0.7", "0.2", "0.8", "0.7,0.1"}));

} // namespace

// One dialog goes through two attempts. With one pallet ticked, 20 is less than 24 and nothing may
// be written; with both ticked the line is served in full.
TEST_F(SAPRelabelDbTest, TickedPalletsServeTheLineInGridOrder)
{
    auto form = open();
    auto *grid = form->findChild<FlexGrid *>(QStringLiteral("Grid"));
    ASSERT_EQ(grid->Rows(), 3) << messages.texts().join(u'\n').toStdString();
    form->Grid_Click(1);
    form->cmdProcess_Click();
    EXPECT_EQ(messages.lastBox().text.contains(QStringLiteral("not adequate")), true);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sap_relabel_booking")), QStringLiteral("0"));

    // The refused attempt leaves row 1 ticked, so this one click brings the selection to 20 + 20 =
    // 40.
    form->Grid_Click(2);
    EXPECT_EQ(form->Get_Selected_Qty().toString(), QStringLiteral("40"));
    form->cmdProcess_Click();
    EXPECT_EQ(line(QStringLiteral("status")), QStringLiteral("PROCESSED"));
    EXPECT_EQ(line(QStringLiteral("qty_processed::int")), QStringLiteral("24"));
    // The first pallet gives all its 20 and the second the remaining 24 - 20 = 4, in grid order.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(qty::int::text, ',' order by booking_id) from sap_relabel_booking")),
              QStringLiteral("20,4"));
    // The document's header follows its line: once the line is processed the document is closed as
    // well.
    EXPECT_EQ(scalar(QStringLiteral("select status from sap_material_document where client = 'ACME' and mat_doc = 'MD-4900001'")),
              QStringLiteral("CLOSED"));
}

// Both pallets are ticked while they are free, and the second is reserved in full before
// processing. The grid therefore still offers a quantity that the database no longer grants.
TEST_F(SAPRelabelDbTest, ARefusalForOnePalletLeavesNoneRelabelled)
{
    auto form = open();
    auto *grid = form->findChild<FlexGrid *>(QStringLiteral("Grid"));
    ASSERT_EQ(grid->Rows(), 3);
    form->Grid_Click(1);
    form->Grid_Click(2);
    // The second pallet's stock is taken by someone else meanwhile.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update stock set qty_reserved = qty where stock_id = %1")
                                      .arg(grid->TextMatrix(2, 0))));
    messages.clear();
    form->cmdProcess_Click();
    EXPECT_TRUE(messages.texts().join(u'\n').contains(QStringLiteral("Not enough free stock")))
        << messages.texts().join(u'\n').toStdString();
    // The first pallet could have been booked by itself, so a count of nothing shows that its
    // booking was undone with the refused one.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sap_relabel_booking")), QStringLiteral("0"));
    EXPECT_EQ(line(QStringLiteral("qty_processed::int")), QStringLiteral("0"));
    EXPECT_EQ(line(QStringLiteral("status")), QStringLiteral("WAITING"));
    // Column 0 of the grid holds the stock_id, which finds the first pallet's record again. It
    // still has its full 20.
    EXPECT_EQ(scalar(QStringLiteral("select qty::int from stock where stock_id = %1").arg(grid->TextMatrix(1, 0))),
              QStringLiteral("20"));
}

// Quantities add as decimals: 0.1 and 0.2 kg of two pallets serve a line of
// 0.3 exactly, and leave both records at nothing (not 2e-17).
TEST_F(SAPRelabelDbTest, FractionsOfTwoPalletsAddUpExactly)
{
    // The join pairs each available CEREAL-500 record with both quantities. Ordering by stock_id
    // with a limit of 2 keeps the two pairs of the first record, so exactly one 0.1 and one 0.2
    // are added. The 0.1 is received a day earlier, which agrees with the booking order expected
    // below.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update stock set stock_status = 'HOLD' where client = 'ACME' and item_no = 'SUGAR-BULK'; "
        "insert into sap_material_document_line (client, mat_doc, line_no, status, item_no, uom, grade, qty_processed, "
        "qty_required, move_code, move_type, plant, warehouse) values "
        "('ACME', 'MD-4900001', 3, 'WAITING', 'SUGAR-BULK', 'KG', 'A', 0, 0.3, '311', 'RELABEL', 'P100', 'WH01'); "
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, qty, stock_status, received_at) "
        "select s.warehouse, s.location, s.pallet_no, 'ACME', 'SUGAR-BULK', 'A', x.qty, 'AVAIL', x.at from stock s, "
        "(values (0.1, now() - interval '2 days'), (0.2, now() - interval '1 day')) x(qty, at) "
        "where s.client = 'ACME' and s.item_no = 'CEREAL-500' and s.warehouse = 'WH01' and s.stock_status = 'AVAIL' "
        "order by s.stock_id limit 2")));
    auto form = open(QStringLiteral("3"), QStringLiteral("SUGAR-BULK"), QStringLiteral("0.3"));
    auto *grid = form->findChild<FlexGrid *>(QStringLiteral("Grid"));
    ASSERT_EQ(grid->Rows(), 3) << messages.texts().join(u'\n').toStdString();
    form->Grid_Click(1);
    form->Grid_Click(2);
    // Added as doubles the two would read 0.30000000000000004, so the plain text 0.3 shows a
    // decimal sum.
    EXPECT_EQ(form->Get_Selected_Qty().toString(), QStringLiteral("0.3"));
    form->cmdProcess_Click();
    EXPECT_EQ(line(QStringLiteral("status"), 3), QStringLiteral("PROCESSED")) << messages.texts().join(u'\n').toStdString();
    // This text is compared without trim_scale, so the stored number of decimals counts too: 0.30
    // would fail.
    EXPECT_EQ(line(QStringLiteral("qty_processed::text"), 3), QStringLiteral("0.3"));
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(qty::text, ',' order by booking_id) from sap_relabel_booking")),
              QStringLiteral("0.1,0.2"));
    // The count looks for crumbs, available records with more than nothing but less than 0.001,
    // which a rounding error would leave behind.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from stock where client = 'ACME' and item_no = 'SUGAR-BULK' "
                                    "and stock_status = 'AVAIL' and grade = 'A' and qty > 0 and qty < 0.001")),
              QStringLiteral("0"));
}
