// The chart tables of the operator and order dashboards.
#include "core/ResultSet.h"
#include "inquiry/KpiChart.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

// Feeds small in-memory answers to the functions that build the dashboards' chart tables and
// compares the labels and values that come back, so no form or database takes part. The two
// helpers wrap plain cells in a ResultSet under fixed column names, and the tests pass that to the
// operator or the order table. The numbers are chosen so that a shifted row or a wrongly added
// figure shows.
ResultSet operatorRows(int n)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows << QVariantList{QStringLiteral("OP%1").arg(i), i, 2 * i};
    return ResultSet::fromRows({QStringLiteral("operator"), QStringLiteral("assigned"), QStringLiteral("completed")}, rows);
}

// Each inner list must hold document type, status and quantity in this order, since the names are
// attached by position.
ResultSet orderRows(const QList<QVariantList> &rows)
{
    return ResultSet::fromRows({QStringLiteral("document_type"), QStringLiteral("Order_Status"), QStringLiteral("Qty")}, rows);
}

TEST(DashboardChart, OperatorChartHoldsTheOperatorsAnsweredUpToTwentyFive)
{
    const struct
    {
        int operators;
        // No operators still gives 25 categories, three give just three, and thirty are cut to 25.
        int categories;
    } cases[] = {{0, 25}, {3, 3}, {25, 25}, {30, 25}};
    for (const auto &c : cases) {
        const KpiChartTable t = operatorChartTable(operatorRows(c.operators));
        // This has to stop the test on a mismatch, because the loop below indexes labels and
        // values up to this count.
        ASSERT_EQ(t.rows(), c.categories) << c.operators;
        for (int r = 0; r < c.categories; ++r) {
            if (c.operators > 0) {
                EXPECT_EQ(t.labels[r], QStringLiteral("OP%1").arg(r + 1));
                EXPECT_EQ(t.values[r], (QList<double>{double(r + 1), double(2 * (r + 1))}));
            } else {
                // An empty answer leaves the chart's categories blank.
                EXPECT_EQ(t.labels[r], QString()) << r;
                EXPECT_EQ(t.values[r], (QList<double>{0, 0}));
            }
        }
    }
}

TEST(DashboardChart, StatusGroups)
{
    const struct
    {
        const char *status;
        // The group is the position in the seven values of an order chart row, and -1 means no
        // position. Matching is exact and case-sensitive, so "waiting" gets -1 although "WAITING"
        // gets 1.
        int group;
    } cases[] = {{"DATA ENTRY", 0}, {"WAITING", 1},    {"BACK ORDER", 1}, {"PICKING", 2},   {"PUTAWAY", 2},
                 {"LOADING", 2},    {"PICKED", 3},     {"IN TRANSIT", 3}, {"DESPATCHED", 4}, {"DO PRINT", 4},
                 {"LOADED", 4},     {"CLOSED", 5},     {"DELETED", 6},    {"CANCELLED", -1}, {"waiting", -1},
                 {"", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(orderStatusGroup(QString::fromLatin1(c.status)), c.group) << c.status;
}

TEST(DashboardChart, OrderChartGroupsRunsOfOneDocumentType)
{
    // For SALES ORDER, 3 waiting and 2 on back order add up to 5 in group 1, and 4 goes to group
    // 4. The 9 cancelled are added nowhere. RECEIPT keeps its row although lower-case "closed"
    // matches no group and the empty quantity counts as 0.
    const KpiChartTable two = orderChartTable(orderRows({{QStringLiteral("SALES ORDER"), QStringLiteral("WAITING"), 3},
                                                               {QStringLiteral("SALES ORDER"), QStringLiteral("BACK ORDER"), 2},
                                                               {QStringLiteral("SALES ORDER"), QStringLiteral("DO PRINT"), 4},
                                                               {QStringLiteral("SALES ORDER"), QStringLiteral("CANCELLED"), 9},
                                                               {QStringLiteral("RECEIPT"), QStringLiteral("closed"), 1},
                                                               {QStringLiteral("RECEIPT"), QStringLiteral("CLOSED"), QString()}}));
    ASSERT_EQ(two.rows(), 5);
    EXPECT_EQ(two.labels, (QStringList{QStringLiteral("SALES ORDER"), QStringLiteral("RECEIPT"), QString(), QString(), QString()}));
    EXPECT_EQ(two.values[0], (QList<double>{0, 5, 0, 0, 4, 0, 0}));
    EXPECT_EQ(two.values[1], (QList<double>{0, 0, 0, 0, 0, 0, 0}));

    // Only neighbouring rows of one type are joined, so A, B, A, C, D fill the five places and E
    // and F are dropped.
    QList<QVariantList> six;
    for (const char *type : {"A", "B", "A", "C", "D", "E", "F"})
        six << QVariantList{QString::fromLatin1(type), QStringLiteral("CLOSED"), 1};
    const KpiChartTable split = orderChartTable(orderRows(six));
    EXPECT_EQ(split.labels, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C"),
                                         QStringLiteral("D")}))
        << "a split type takes two rows; types after the fifth row are not read";

    // The five places stay, with blank labels, when the answer has no rows.
    const KpiChartTable none = orderChartTable(orderRows({}));
    EXPECT_EQ(none.labels, QStringList(5, QString()));
}

} // namespace
