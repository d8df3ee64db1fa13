// The ERP relabelling dialog on the real database: ticked pallets serve a
// material-document line in grid order, fractions included, and the bookings
// stand or fall together: a refusal for one pallet leaves none relabelled.
#include "interfaces/frmSAPRelabel.h"

#include "core/FlexGrid.h"
#include "support/SignedOnDbFixture.h"

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class SAPRelabelDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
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

    std::unique_ptr<frmSAPRelabel> open(const QString &required = QStringLiteral("24"))
    {
        auto form = std::make_unique<frmSAPRelabel>();
        form->exchangeBinding().setValues({{QStringLiteral("client"), QStringLiteral("ACME")},
                                           {QStringLiteral("mat_doc"), QStringLiteral("MD-4900001")},
                                           {QStringLiteral("line_no"), QStringLiteral("1")},
                                           {QStringLiteral("item_no"), QStringLiteral("CEREAL-500")},
                                           {QStringLiteral("reqd_qty"), required},
                                           {QStringLiteral("move_code"), QStringLiteral("311")}});
        form->takeValues({{QStringLiteral("move_type"), QStringLiteral("RELABEL")}});
        form->Load();
        return form;
    }

    QString line(const QString &column)
    {
        return scalar(QStringLiteral("select %1 from sap_material_document_line "
                                     "where client = 'ACME' and mat_doc = 'MD-4900001' and line_no = 1").arg(column));
    }
};

} // namespace

TEST_F(SAPRelabelDbTest, TickedPalletsServeTheLineInGridOrder)
{
    auto form = open();
    auto *grid = form->findChild<FlexGrid *>(QStringLiteral("Grid"));
    ASSERT_EQ(grid->Rows(), 3) << messages.texts().join(u'\n').toStdString();
    form->Grid_Click(1);
    form->cmdProcess_Click();
    EXPECT_EQ(messages.lastBox().text.contains(QStringLiteral("not adequate")), true);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sap_relabel_booking")), QStringLiteral("0"));

    form->Grid_Click(2);
    EXPECT_DOUBLE_EQ(form->Get_Selected_Qty(), 40);
    form->cmdProcess_Click();
    EXPECT_EQ(line(QStringLiteral("status")), QStringLiteral("PROCESSED"));
    EXPECT_EQ(line(QStringLiteral("qty_processed::int")), QStringLiteral("24"));
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(qty::int::text, ',' order by booking_id) from sap_relabel_booking")),
              QStringLiteral("20,4"));
    EXPECT_EQ(scalar(QStringLiteral("select status from sap_material_document where client = 'ACME' and mat_doc = 'MD-4900001'")),
              QStringLiteral("CLOSED"));
}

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
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sap_relabel_booking")), QStringLiteral("0"));
    EXPECT_EQ(line(QStringLiteral("qty_processed::int")), QStringLiteral("0"));
    EXPECT_EQ(line(QStringLiteral("status")), QStringLiteral("WAITING"));
    EXPECT_EQ(scalar(QStringLiteral("select qty::int from stock where stock_id = %1").arg(grid->TextMatrix(1, 0))),
              QStringLiteral("20"));
}

// Quantities with fractions travel as they are: pallets of 2.5 and 3.5 serve
// a requirement of 6 with 2.5 and 3.5, one of 3 with 2.5 and 0.5, and a
// requirement of 2.5 takes 2.5 of the first pallet.
struct FractionCase
{
    const char *required, *bookings;
};

class SAPRelabelFractionTest : public SAPRelabelDbTest, public ::testing::WithParamInterface<FractionCase>
{
};

TEST_P(SAPRelabelFractionTest, IsBookedAsItIs)
{
    const FractionCase c = GetParam();
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update stock s set qty = case when s.stock_id = (select min(t.stock_id) from stock t where t.client = 'ACME' "
        "and t.item_no = 'CEREAL-500' and t.grade = 'A' and t.stock_status = 'AVAIL') then 2.5 else 3.5 end "
        "where s.client = 'ACME' and s.item_no = 'CEREAL-500' and s.grade = 'A' and s.stock_status = 'AVAIL'")));
    auto form = open(QString::fromLatin1(c.required));
    auto *grid = form->findChild<FlexGrid *>(QStringLiteral("Grid"));
    ASSERT_EQ(grid->Rows(), 3) << messages.texts().join(u'\n').toStdString();
    form->Grid_Click(1);
    form->Grid_Click(2);
    messages.clear();
    form->cmdProcess_Click();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(trim_scale(qty)::text, ',' order by booking_id) "
                                    "from sap_relabel_booking")),
              QString::fromLatin1(c.bookings))
        << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(line(QStringLiteral("trim_scale(qty_processed)")), QString::fromLatin1(c.required));
}

INSTANTIATE_TEST_SUITE_P(Cases, SAPRelabelFractionTest,
                         ::testing::Values(FractionCase{"6", "2.5,3.5"}, FractionCase{"3", "2.5,0.5"},
                                           FractionCase{"2.5", "2.5"}));
