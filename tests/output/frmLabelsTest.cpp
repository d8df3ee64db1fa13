// The label printing screen loading a sales order and a sales order line.
#include "output/MailTestSupport.h"
#include "output/frmLabels.h"

#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "support/UiDriver.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

using frmLabelsTest = MailOutputTest;

// A sales order line's expiry and production dates show as the short date.
TEST_F(frmLabelsTest, ALoadedSalesLineShowsItsDatesAsTheShortDate)
{
    frmLabels labels;
    test::child<QComboBox>(&labels, "cboClient")->setEditText(QStringLiteral("ACME"));
    test::child<FlexGrid>(&labels, "grdSales")->setRows(2);
    test::child<FlexGrid>(&labels, "grdSales")->setTextMatrix(1, 0, QStringLiteral("1"));
    test::child<FlexGrid>(&labels, "grdSales")->setRow(1);
    const QDate expiry(2027, 1, 2), made(2026, 3, 4);
    db.answer(QStringLiteral("get_sales_details"),
              {QStringLiteral("Item_No"), QStringLiteral("Lot_No"), QStringLiteral("expiry_date"), QStringLiteral("prod_date")},
              {{QStringLiteral("CEREAL-500"), QStringLiteral("L1"), expiry, made}});
    labels.grdSales_Click();
    EXPECT_EQ(test::child<QLineEdit>(&labels, "txtLot")->text(), QStringLiteral("L1"));
    EXPECT_EQ(test::child<QLineEdit>(&labels, "txtExpiry")->text(), shortDateText(expiry));
    EXPECT_EQ(test::child<QLineEdit>(&labels, "txtProd")->text(), shortDateText(made));
    EXPECT_EQ(boxDate(test::child<QLineEdit>(&labels, "txtExpiry")->text()), expiry);
}

// An item typed that the client does not have is said when the box is left,
// and the description of the item before does not stay beside it.
TEST_F(frmLabelsTest, AnUnknownItemTypedIsSaidAndLeavesNoDescription)
{
    frmLabels labels;
    test::child<QComboBox>(&labels, "cboClient")->setEditText(QStringLiteral("ACME"));
    test::child<QLineEdit>(&labels, "txtItem")->setText(QStringLiteral("Crunchy Oat Cereal 500g"));
    test::child<QComboBox>(&labels, "cboItem")->setEditText(QStringLiteral("NOSUCHITEM"));
    db.answer(QStringLiteral("get_matching_product"), {QStringLiteral("item_no")}, QList<QVariantList>{});
    messages.clear();
    labels.cboItem_LostFocus();
    EXPECT_EQ(messages.texts().join(QStringLiteral(" | ")), QStringLiteral("Item NOSUCHITEM not found."));
    EXPECT_TRUE(test::child<QLineEdit>(&labels, "txtItem")->text().isEmpty());
    EXPECT_EQ(test::child<QComboBox>(&labels, "cboItem")->currentText(), QStringLiteral("NOSUCHITEM")) << "kept to correct";
}

// The labels an issue needs: one per pack and one for what is left, counted
// exactly (binary floating point made 0.45 in packs of 0.15 four labels).
TEST_F(frmLabelsTest, TheLabelsRequiredAreCountedExactly)
{
    frmLabels labels;
    const struct
    {
        const char *issue, *pack, *labels;
    } cases[] = {{"100", "24", "5"},   {"96", "24", "4"},     {"0.45", "0.15", "3"},   {"0.33", "0.03", "11"},
                 {"0.87", "0.29", "3"}, {"0.46", "0.15", "4"}, {"0.1", "0.3", "1"},     {"0", "5", "0"},
                 {"1,200", "0.5", "2400"}};
    for (const auto &c : cases) {
        test::child<QLineEdit>(&labels, "txtIssueQty")->setText(QString::fromLatin1(c.issue));
        test::child<QLineEdit>(&labels, "txtPackQty")->setText(QString::fromLatin1(c.pack));
        labels.Compute_Labels_Required();
        EXPECT_EQ(test::child<QLineEdit>(&labels, "txtQty")->text(), QString::fromLatin1(c.labels))
            << c.issue << " in packs of " << c.pack;
    }
}

// A sales order loaded by its number: the client's order whatever customer
// the box shows (the one of the order before), its lines by their names into
// the layout's columns (line, item, description, unit, quantity, lot, batch,
// expiry) and its own customer shown; an unknown number is said and lists
// nothing.
TEST_F(frmLabelsTest, ASalesOrderListsItsLinesByNameAndShowsItsCustomer)
{
    frmLabels labels;
    auto *grid = test::child<FlexGrid>(&labels, "grdSales");
    grid->setCols(8); // the layout's columns
    auto *customer = test::child<QComboBox>(&labels, "cboCustomer");
    customer->addItem(QStringLiteral("HOMEPLUS"));
    customer->setCurrentIndex(0);
    const QDate expiry(2027, 1, 31);
    db.answer(QStringLiteral("get_sales_order"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("order_no"), QStringLiteral("customer")},
              {{0, QString(), QStringLiteral("DEMO-PACK1"), QStringLiteral("FAIRMART")}});
    db.answer(QStringLiteral("get_sales_details"),
              {QStringLiteral("line_no"), QStringLiteral("item_no"), QStringLiteral("description"), QStringLiteral("input_uom"),
               QStringLiteral("input_qty"), QStringLiteral("whole_uom"), QStringLiteral("whole"), QStringLiteral("lot_no"),
               QStringLiteral("batch_no"), QStringLiteral("expiry_date")},
              {{1, QStringLiteral("CEREAL-500"), QStringLiteral("Cereal"), QStringLiteral("EA"), 24, QStringLiteral("CTN"), 2,
                QStringLiteral("L2601"), QStringLiteral("B7"), expiry}});
    auto *order = test::child<QComboBox>(&labels, "cboSalesOrder");
    order->setEditText(QStringLiteral("DEMO-PACK1"));
    labels.Load_Sales_Lines(QStringLiteral("ACME"), order->currentText());
    ASSERT_EQ(grid->Rows(), 2);
    QStringList row;
    for (int c = 0; c < 8; ++c)
        row << grid->TextMatrix(1, c);
    EXPECT_EQ(row, QStringList({"1", "CEREAL-500", "Cereal", "EA", "24", "L2601", "B7", shortDateText(expiry)}));
    EXPECT_EQ(customer->currentText(), QStringLiteral("FAIRMART"));
    for (const QString &call : db.calls())
        EXPECT_FALSE(call.contains(QStringLiteral("HOMEPLUS"))) << call.toStdString();

    db.clearAnswers();
    db.answer(QStringLiteral("get_sales_order"), {QStringLiteral("SQLstatus"), QStringLiteral("customer")}, {});
    messages.clear();
    order->setEditText(QStringLiteral("NO-SUCH"));
    labels.Load_Sales_Lines(QStringLiteral("ACME"), order->currentText());
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Sales order NO-SUCH not found."));
}

} // namespace
