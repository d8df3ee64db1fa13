#include "core/ResultSet.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

using wms::ResultSet;

TEST(ResultSet, ColumnsAreFoundWithoutRegardToCase)
{
    const auto rs = ResultSet::fromRows({"SQLstatus", "sqlmsg", "Cfg_Value"}, {{0, "done", QVariant()}, {-1, "bad", "x"}});
    EXPECT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.value(0, u"sqlstatus").toInt(), 0);
    EXPECT_EQ(rs.value(1, u"SQLSTATUS").toInt(), -1);
    EXPECT_EQ(rs.text(1, u"CFG_VALUE"), QStringLiteral("x"));
    EXPECT_EQ(rs.text(0, u"cfg_value"), QString()); // Null reads as empty text
    EXPECT_FALSE(rs.value(0, u"missing").isValid());
    EXPECT_FALSE(rs.value(5, u"sqlmsg").isValid());
}

// Narrow answers are searched along their columns, wide ones through a table
// of names: both find the first column of a name, whatever its case.
TEST(ResultSet, NarrowAndWideAnswersFindTheFirstColumnOfAName)
{
    for (const int width : {3, 8, 9, 23}) {
        QStringList columns;
        QVariantList row;
        for (int c = 0; c < width; ++c) {
            columns << QStringLiteral("Col%1").arg(c);
            row << c;
        }
        columns[1] = QStringLiteral("Location");
        columns[width - 1] = QStringLiteral("LOCATION"); // a second column of that name
        const auto rs = ResultSet::fromRows(columns, {row});
        EXPECT_EQ(rs.columnIndex(u"location"), 1) << width;
        EXPECT_EQ(rs.value(0, u"LoCaTiOn").toInt(), 1) << width;
        const int other = width - 2 == 1 ? 0 : width - 2;
        EXPECT_EQ(rs.columnIndex(QStringLiteral("col%1").arg(other)), other) << width;
        EXPECT_EQ(rs.columnIndex(u"Col"), -1) << width;
        EXPECT_EQ(rs.columnIndex(u"col0x"), -1) << width;
    }
}

TEST(ResultSet, CursorWalksFromFirstRowToEnd)
{
    auto rs = ResultSet::fromRows({"a"}, {{1}, {2}, {3}});
    QList<int> seen;
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext())
        seen << rs.field(u"A").toInt();
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(ResultSet().atEnd());
    EXPECT_TRUE(ResultSet({"a"}).isEmpty());
}

namespace {
QStringList g_columnNotes;
void noteColumns(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    if (QByteArray(context.category) == "wms.columns")
        g_columnNotes << text;
}
} // namespace

// A whole-program test finds screens that read a column an answer lacks by
// switching this category on; it is silent otherwise.
TEST(ResultSet, AReadOfAMissingColumnIsNamedOnItsCategory)
{
    const auto rs = ResultSet::fromRows({"param_code", "param_desc"}, {{"A", "Alpha"}});
    g_columnNotes.clear();
    const QtMessageHandler previous = qInstallMessageHandler(noteColumns);
    rs.text(0, u"param_value");
    EXPECT_TRUE(g_columnNotes.isEmpty()) << "off by default";
    QLoggingCategory::setFilterRules(QStringLiteral("wms.columns.info=true"));
    rs.text(0, u"param_value");
    rs.value(0, u"PARAM_DESC");   // present: nothing to say
    rs.value(3, u"param_value");  // no such row: nothing read
    EXPECT_FALSE(rs.hasColumn(u"other")); // asking first is no read
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_columnNotes.size(), 1);
    EXPECT_EQ(g_columnNotes.first(), QStringLiteral("no column param_value among param_code,param_desc"));
}
