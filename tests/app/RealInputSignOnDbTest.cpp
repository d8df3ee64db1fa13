// Sign-on refused, met with a real keyboard (Xvfb, openbox, xdotool; the
// fixture is RealInput.h): Return in the User ID box moves on to the
// password and tries nothing; each wrong password is one attempt, its box
// answered with Return and gone, the next attempt's box shown in its turn,
// and the third refusal says the ID is now locked before the program ends.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

using RealInputSignOnDbTest = RealInputDbTest;

TEST_F(RealInputSignOnDbTest, EachWrongPasswordIsOneAttemptAndEachBoxIsAnsweredByItsOwnReturn)
{
    startProgram();
    focusOn(QStringLiteral("txtUserID"));
    type(QStringLiteral("SUPER1"));
    // Return after the User ID: on to the password, no attempt made.
    key(QStringLiteral("Return"));
    Probe p = waitFor([](const Probe &p) { return p.focus() == u"txtPassword" || p.messageBox(); });
    ASSERT_EQ(p.focus().toStdString(), "txtPassword") << "Return in the User ID box made a sign-on attempt" << seen(p);

    const QStringList expected = {
        QStringLiteral("2 attempts left before the user ID is locked."),
        QStringLiteral("1 attempt left before the user ID is locked."),
        QStringLiteral("The user ID is now locked after 3 failed attempts."),
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt + 1);
        p = waitFor([](const Probe &p) { return p.focus() == u"txtPassword" && !p.messageBox(); });
        ASSERT_EQ(p.focus().toStdString(), "txtPassword") << "the password box waits for the next attempt" << seen(p);
        type(QStringLiteral("wrong-%1").arg(attempt + 1));
        key(QStringLiteral("Return"));
        p = waitFor([](const Probe &p) { return p.messageBox(); });
        ASSERT_TRUE(p.messageBox()) << "the refusal is said" << seen(p);
        EXPECT_TRUE(p.message().contains(expected[attempt])) << p.message().toStdString();
        EXPECT_EQ(scalar("select failed_attempts from user_profile where user_id = 'SUPER1'"), QString::number(attempt + 1));
        if (attempt == 2)
            break;
        // The Return that answers the box answers only that box.
        const QString said = p.message();
        key(QStringLiteral("Return"));
        p = waitFor([&](const Probe &p) { return !p.messageBox() && p.focus() == u"txtPassword"; });
        ASSERT_FALSE(p.messageBox()) << "after \"" << said.toStdString() << "\" answered" << seen(p);
        EXPECT_EQ(scalar("select failed_attempts from user_profile where user_id = 'SUPER1'"), QString::number(attempt + 1))
            << "the Return that answered the box made another attempt";
    }
    // The lock said, then the program's own farewell, then the program ends.
    key(QStringLiteral("Return"));
    p = waitFor([](const Probe &p) { return p.messageBox() && p.message().startsWith(u"Sign-on refused"); }, 5000);
    ASSERT_TRUE(p.message().startsWith(u"Sign-on refused 3 times.")) << seen(p);
    key(QStringLiteral("Return"));
    EXPECT_TRUE(programEnds(20000)) << "the program ends after the third refusal";
    EXPECT_EQ(scalar("select failed_attempts from user_profile where user_id = 'SUPER1'"), QStringLiteral("3"));
}

} // namespace
