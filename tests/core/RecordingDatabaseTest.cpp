/*
 * Checks that scripted answers are matched by procedure name and used in order, and that refused
 * call text is kept apart from the calls made.
 */
#include "support/RecordingDatabase.h"

#include <gtest/gtest.h>

using wms::test::RecordingDatabase;

TEST(RecordingDatabase, AnswersInOrderAndKeepsTheLastAnswer)
{
    RecordingDatabase db;
    db.answerStatus("upd_config", 0, "first");
    db.answerStatus("upd_config", -1, "second");
    EXPECT_EQ(db.query("upd_config N'A', N'B', N'C'")->text(0, u"sqlmsg"), QStringLiteral("first"));
    // A leading exec does not change the name matched, so callsTo counts this call too.
    EXPECT_EQ(db.query("exec upd_config N'A', N'B', N'C'")->text(0, u"sqlmsg"), QStringLiteral("second"));
    // Both answers are used up by now, so the second one repeats.
    EXPECT_EQ(db.query("upd_config N'A', N'B', N'C'")->text(0, u"sqlmsg"), QStringLiteral("second"));
    EXPECT_EQ(db.callsTo("upd_config").size(), 3);
    // A procedure given no answer yields a result without rows.
    EXPECT_TRUE(db.query("other_proc")->isEmpty());
}

TEST(RecordingDatabase, RefusesWhatTheRealDialectRefuses)
{
    RecordingDatabase db;
    wms::DbError error;
    EXPECT_FALSE(db.query("get_item N'A'; drop table x", &error).has_value());
    EXPECT_EQ(error.number, wms::DbError::RefusedCallText);
    EXPECT_EQ(db.refused().size(), 1);
    EXPECT_TRUE(db.calls().isEmpty());
}
