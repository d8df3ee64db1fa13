/*
 * Checks how the access helpers turn stored procedure results into a yes or no, an access level or
 * a language font, and that random codes hardly ever repeat. The database tests queue an answer
 * under a procedure's name, call the helper, then compare its result and often the exact call
 * text. Answers are cleared before a new case is queued, so the order of these steps matters
 * within a test.
 */
#include "support/SignedOnFixture.h"

#include "core/AccessHelpers.h"

#include <QRegularExpression>
#include <QSet>

using namespace wms;
using namespace wms::test;

namespace {

using AccessHelpersTest = SignedOnFixture;

TEST_F(AccessHelpersTest, AuthoriseUserEntity)
{
    // Two answers for one procedure, used in turn: status 0 lets C01 through, -1 refuses C02 and
    // its message is shown in a critical box.
    db.answerStatus(QStringLiteral("authorise_user_access_entity"), 0);
    db.answerStatus(QStringLiteral("authorise_user_access_entity"), -1, QStringLiteral("No access to client C02."));
    EXPECT_TRUE(Authorise_User_Entity(QStringLiteral("CLIENT"), QStringLiteral("C01"), QString()));
    // The test passes no user, so the helper itself adds CLERK1; the null last argument goes out
    // as NULL.
    EXPECT_EQ(db.lastCall(), QStringLiteral("authorise_user_access_entity  N'CLIENT',  N'CLERK1',  N'C01', NULL"));
    EXPECT_TRUE(messages.boxes().isEmpty());
    EXPECT_FALSE(Authorise_User_Entity(QStringLiteral("CLIENT"), QStringLiteral("C02"), QString()));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("No access to client C02."));
    EXPECT_EQ(messages.lastBox().style, Msg::Critical);

    db.clearAnswers();
    // A result with no row at all is a refusal too, but a silent one: there is no message to show.
    db.answer(QStringLiteral("authorise_user_access_entity"), {QStringLiteral("SQLstatus")}, {});
    messages.clear();
    EXPECT_FALSE(Authorise_User_Entity(QStringLiteral("CLIENT"), QStringLiteral("C03"), QString()));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(AccessHelpersTest, ZoneAccessNeedsARow)
{
    db.answer(QStringLiteral("user_group_access_zone_check"), {QStringLiteral("zone")}, {{QStringLiteral("Z1")}});
    EXPECT_TRUE(Check_Group_Zone_Access(QStringLiteral("OPER1"), QStringLiteral("Z1")));
    EXPECT_EQ(db.lastCall(), QStringLiteral("user_group_access_zone_check  N'OPER1',  N'Z1'"));
    // A blank zone is refused before the database is asked, which is why the call count below is
    // still 1.
    EXPECT_FALSE(Check_Group_Zone_Access(QStringLiteral("OPER1"), QStringLiteral("  ")));
    EXPECT_EQ(db.calls().size(), 1);
    db.clearAnswers();
    db.answer(QStringLiteral("user_group_access_zone_check"), {QStringLiteral("zone")}, {});
    EXPECT_FALSE(Check_Group_Zone_Access(QStringLiteral("OPER1"), QStringLiteral("Z9")));
}

TEST_F(AccessHelpersTest, GroupAccessLevels)
{
    const QStringList columns = {QStringLiteral("group_id"), QStringLiteral("access_level")};
    db.answer(QStringLiteral("user_group_get"), columns, {{QStringLiteral("STORE"), 30}});
    EXPECT_EQ(Get_Group_Access_Level(QStringLiteral("STORE")), 30);
    EXPECT_EQ(db.lastCall(), QStringLiteral("user_group_get  N'STORE'"));

    db.clearAnswers();
    db.answer(QStringLiteral("user_group_get"), columns, {});
    // An unknown group gets the lowest level expected here, 10, not 0.
    EXPECT_EQ(Get_Group_Access_Level(QStringLiteral("NONE")), 10);

    // A stored 0: the privileged group (a setting, same default as ever) administers.
    db.clearAnswers();
    db.answer(QStringLiteral("user_group_get"), columns, {{QStringLiteral("X"), 0}});
    // The setting has no row, so the built-in group name applies. That group's stored 0 becomes
    // 50; the same name in capitals gets 10, so the comparison is case-sensitive.
    db.answer(QStringLiteral("get_system_config"), {QStringLiteral("SQLstatus"), QStringLiteral("cfg_value")}, {});
    EXPECT_EQ(Get_Group_Access_Level(QStringLiteral("Palomer Quint")), 50);
    EXPECT_EQ(Get_Group_Access_Level(QStringLiteral("PALOMER QUINT")), 10);
    db.clearAnswers();
    db.answer(QStringLiteral("user_group_get"), columns, {{QStringLiteral("X"), 0}});
    // A configured name replaces the built-in one instead of adding to it: ADMINS now gets 50 and
    // the former group falls to 10.
    db.answer(QStringLiteral("get_system_config"), {QStringLiteral("SQLstatus"), QStringLiteral("cfg_value")},
              {{0, QStringLiteral("ADMINS")}});
    EXPECT_EQ(Get_Group_Access_Level(QStringLiteral("ADMINS")), 50);
    EXPECT_EQ(Get_Group_Access_Level(QStringLiteral("Palomer Quint")), 10);
}

TEST_F(AccessHelpersTest, LanguageDescriptionAndFont)
{
    const QStringList columns = {QStringLiteral("Description"), QStringLiteral("font_type"), QStringLiteral("font_size"),
                                 QStringLiteral("font_height"), QStringLiteral("dbcs_flag"), QStringLiteral("charSet")};
    // The size is stored as text, "9.50", and must come out as the number 9.5; "Y" becomes true.
    // The character set 0 is a real value and must not be swapped for the fallback 3.
    db.answer(QStringLiteral("get_language"), columns,
              {{QStringLiteral("Bahasa"), QStringLiteral("Arial"), QStringLiteral("9.50"), 300, QStringLiteral("Y"), 0}});
    EXPECT_EQ(Get_Language_Description(QStringLiteral("MALAY")), QStringLiteral("Bahasa"));
    // Load_Language_Font() takes no argument: it reads the language from the session, so this has
    // to be set first.
    session.User_Language = QStringLiteral("MALAY");
    const LanguageFont &font = Load_Language_Font();
    EXPECT_EQ(db.lastCall(), QStringLiteral("get_language  N'MALAY'"));
    EXPECT_EQ(font.fontType, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(font.fontSize, 9.5);
    EXPECT_EQ(font.fontHeight, 300);
    EXPECT_TRUE(font.dbcs);
    EXPECT_EQ(font.charSet, 0);

    db.clearAnswers();
    // With no row the description is empty, while the font falls back to a complete set of
    // defaults.
    db.answer(QStringLiteral("get_language"), columns, {});
    EXPECT_EQ(Get_Language_Description(QStringLiteral("NONE")), QString());
    const LanguageFont &fallback = Load_Language_Font();
    EXPECT_EQ(fallback.fontType, QStringLiteral("TAHOMA"));
    EXPECT_DOUBLE_EQ(fallback.fontSize, 8);
    EXPECT_EQ(fallback.fontHeight, 255);
    EXPECT_FALSE(fallback.dbcs);
    EXPECT_EQ(fallback.charSet, 3);
}

TEST_F(AccessHelpersTest, RandomCodesKeepTheirShapeAndDoNotRepeat)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Z]{6}[0-9]{2}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString code = Make_Random_Code();
        EXPECT_TRUE(shape.match(code).hasMatch()) << qPrintable(code);
        seen.insert(code);
    }
    // A clock-seeded generator would repeat within the same second.
    EXPECT_GT(seen.size(), 195);
}

} // namespace
