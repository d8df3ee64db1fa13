#include "core/ResultSet.h"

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
