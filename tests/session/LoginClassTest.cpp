/*
 * Checks the sign-on rules that need no database: how configuration rows become settings, how
 * dates, clocks and versions are compared, and how a password on the command line or in a pipe is
 * handled. Configuration tests build rows in memory, pass them to applyConfiguration and read the
 * result from the LoginClass object or from the shared Program() and Globals() values. Those
 * shared values outlive a single test, so the date and GST tests put theirs back at the end. The
 * password tests work on ordinary argument arrays and file descriptors.
 */
#include "session/LoginClass.h"
#include "session/SessionGlobals.h"
#include "session/StartUp.h"

#include "core/DateBoxes.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace wms;

namespace {

// Each inner list is one row and must give its three values in heading order: code, value,
// description.
ResultSet config(const QList<QVariantList> &rows)
{
    return ResultSet::fromRows({"Cfg_Code", "cfg_value", "description"}, rows);
}

// Every date shows in one form (fields and a document's long dates alike),
// whatever the workstation's locale; its own short form may still be typed.
TEST(ProgramValues, EveryDateShowsInOneFormAndTheWorkstationsFormMayBeTyped)
{
    // A full copy, because setProgramValues changes the shared object. The checks below do not
    // abort the test, so the restore on the last line is reached even when one fails.
    const ProgramValues kept = Program();
    setProgramValues();
    const QDate date(2027, 12, 31);
    EXPECT_EQ(Program().Short_Date_Format, Program().Long_Date_Format);
    const struct { QString shown; } forms[] = {{shortDateText(date)}, {longDateText(date)}, {shownDate("2027-12-31")}};
    for (const auto &f : forms)
        EXPECT_EQ(f.shown, QStringLiteral("31 Dec 2027"));
    // The C locale fixes any month or day names, so the typed text does not depend on the machine
    // running the test.
    const QString typed = QLocale::c().toString(date, Program().Typed_Date_Format);
    for (const QString &text : {QStringLiteral("31 Dec 2027"), typed, QStringLiteral("2027-12-31")})
        EXPECT_EQ(boxDate(text), date) << qPrintable(text);
    Program() = kept;
}

TEST(LoginClassTest, QueryTimeoutFromConfiguration)
{
    LoginClass login;
    const struct
    {
        const char *value;
        int expected;
    } cases[] = {{"599", 1800}, {"600", 600}, {"2400.9", 2400}, {"abc", 1800}, {"", 1800}, {"3600 s", 3600}};
    for (const auto &c : cases) {
        // One object serves all cases, so "abc" after 2400.9 must actively set 1800; keeping the
        // previous value would fail.
        login.applyConfiguration(config({{"SQL_QUERYTIMEOUT", c.value, ""}}));
        EXPECT_EQ(Program().Query_Timeout, c.expected) << c.value;
    }
}

// The rate is compared as text, so a rounding error or a lost decimal place in 7.1234567 would
// show. Text without a number gives 0 and not the rate read before it.
TEST(LoginClassTest, TheGstRateIsReadExactly)
{
    LoginClass login;
    const struct
    {
        const char *value, *rate;
    } cases[] = {{"7", "7"}, {"8.125", "8.125"}, {"7.1234567", "7.1234567"}, {"0.1 %", "0.1"}, {"abc", "0"}, {"", "0"}};
    for (const auto &c : cases) {
        login.applyConfiguration(config({{"GST PERCENT", c.value, ""}}));
        EXPECT_EQ(Globals().GST_Percent.toString(), QString::fromLatin1(c.rate)) << c.value;
    }
    Globals().GST_Percent = Decimal();
}

// Unusable values are replaced instead of stored: a blank numeric format becomes Standard and a
// row height of 0 becomes 240. The product length is held between limits, so 45 is cut to 30, 0
// gives 20 and 25 is kept.
TEST(LoginClassTest, ConfigurationValues)
{
    LoginClass login;
    login.applyConfiguration(config({{"COMPANY", "VDL", "Vantrel Demo Logistics"},
                                     {"AUTHORISATION", "1", ""},
                                     {"PRODUCT CFG", "45", ""},
                                     {"NUMERIC FORMAT", " ", ""},
                                     {"EMAIL_METHOD", "MAPI ", ""},
                                     {"SHORT PICK", "1", ""},
                                     {"COLOR_CODING", "y", ""},
                                     {"GRIDROWHEIGHT", "0", ""},
                                     {"INTERFACE_FILE_EXPORT_UNICODE", "-1", ""},
                                     {"BONDED PREFIX", "BD", ""},
                                     {"SUPPORT USER ID", "HELPDESK", ""},
                                     {"MINUTE INACTIVE", "15", ""}}));
    // One row feeds two fields: its description becomes Company and its value ReportCompany.
    EXPECT_EQ(login.Company, "Vantrel Demo Logistics");
    EXPECT_EQ(login.ReportCompany, "VDL");
    EXPECT_EQ(login.Authorisation_Level, 1);
    EXPECT_EQ(login.Product_Length, 30);
    EXPECT_EQ(Program().Numeric_Format, "Standard");
    EXPECT_EQ(Program().Currency_Format, "Standard");
    EXPECT_EQ(Globals().Email_Method, "MAPI ") << "kept exactly as stored";
    EXPECT_TRUE(Globals().Short_Pick_Alert);
    EXPECT_FALSE(Globals().Grid_Colour_Coding) << "only an exact Y";
    EXPECT_EQ(Globals().Grid_Row_Height, 240);
    EXPECT_EQ(Globals().Export_Text_Format, -1);
    // Derived from the prefix text: BD has two characters.
    EXPECT_EQ(Globals().Bonded_Prefix_Length, 2);
    EXPECT_EQ(Globals().Minute_Inactive, 15);
    EXPECT_EQ(Globals().Time_Diff, 30) << "30 when unset";
    EXPECT_EQ(login.Support_User_ID, "HELPDESK");
    // The ID differs from the setting only in case and must still match. Changing User_ID after
    // installSession also changes the answer, so the session follows this object.
    login.User_ID = QStringLiteral("helpdesk");
    installSession(&login);
    EXPECT_EQ(supportUserId(), "HELPDESK") << "every screen reads the one setting";
    EXPECT_TRUE(isSupportUser());
    login.User_ID = QStringLiteral("CLERK1");
    EXPECT_FALSE(isSupportUser());
    installSession(nullptr);
    EXPECT_EQ(SessionData().Support_User_ID, "HOBKERZ4") << "one default";
    EXPECT_EQ(login.Privileged_Group, "Palomer Quint") << "the default stays when not configured";

    login.applyConfiguration(config({{"PRODUCT CFG", "0", ""}}));
    EXPECT_EQ(login.Product_Length, 20);
    login.applyConfiguration(config({{"PRODUCT CFG", "25", ""}}));
    EXPECT_EQ(login.Product_Length, 25);
}

// The tolerance is in minutes, counts in both directions and includes its limit: 30 minutes apart
// agrees, one second more does not.
TEST(LoginClassTest, ClockComparison)
{
    const QDateTime server(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    EXPECT_TRUE(LoginClass::clocksAgree(server, server.addSecs(30 * 60), 30));
    EXPECT_FALSE(LoginClass::clocksAgree(server, server.addSecs(30 * 60 + 1), 30));
    EXPECT_FALSE(LoginClass::clocksAgree(server, server.addSecs(-31 * 60), 30));
    EXPECT_TRUE(LoginClass::clocksAgree(QDateTime(), server, 30)) << "no server time: nothing to compare";
}

// The build suffix plays no part, and a shorter database version is compared only as far as it
// goes, so 1.0 matches 1.0.0.
TEST(LoginClassTest, VersionComparison)
{
    EXPECT_TRUE(LoginClass::versionsMatch("1.0.0 Build 12", "1.0.0"));
    EXPECT_TRUE(LoginClass::versionsMatch("1.0.0 Build 12", "1.0"));
    EXPECT_FALSE(LoginClass::versionsMatch("1.0.0 Build 12", "1.1.0"));
    EXPECT_FALSE(LoginClass::versionsMatch("2.0.0 Build 1", "1.0.0"));
    EXPECT_TRUE(LoginClass::versionsMatch("1.0.0 Build 12", "")) << "a database without a version";
}

TEST(LoginClassTest, InstallsItselfAsTheSession)
{
    {
        // The inner block makes the destructor run before the last two checks. After it Login() is
        // null, while Current_Login() still returns an object.
        LoginClass login;
        EXPECT_EQ(Current_Login(), &login);
        EXPECT_EQ(Login(), &login);
    }
    EXPECT_EQ(Login(), nullptr);
    EXPECT_NE(Current_Login(), nullptr);
}

// The process list shows the program's own arguments: a password given there
// is overwritten once read, whichever way the words were grouped; the other
// words stay.
TEST(CommandLinePassword, IsOverwrittenInTheArguments)
{
    // The password is the third word after the program name, counted across all arguments with
    // repeated spaces skipped. One star replaces each character, so the length stays the same: a
    // six-letter word becomes six stars.
    const struct
    {
        std::vector<std::string> arguments;
        std::vector<std::string> after;
        bool hidden;
    } cases[] = {
        {{"wms", "SITE2", "clerk1", "pw1"}, {"wms", "SITE2", "clerk1", "***"}, true},
        {{"wms", "SITE2 clerk1 secret extra"}, {"wms", "SITE2 clerk1 ****** extra"}, true},
        {{"wms", " SITE2  clerk1", "pw"}, {"wms", " SITE2  clerk1", "**"}, true},
        {{"wms", "SITE2", "clerk1"}, {"wms", "SITE2", "clerk1"}, false},
        {{"wms"}, {"wms"}, false},
    };
    for (const auto &c : cases) {
        // The pointers in argv lead into these strings, so overwriting through argv shows up in
        // storage. The vector must not grow once the pointers are taken.
        std::vector<std::string> storage = c.arguments;
        std::vector<char *> argv;
        for (std::string &s : storage)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        EXPECT_EQ(hideCommandLinePassword(int(storage.size()), argv.data()), c.hidden);
        EXPECT_EQ(storage, c.after);
    }
}

// With a user ID alone, the password comes from standard input when that is a
// pipe (one line, as far as it is there); a terminal or /dev/null is not read.
TEST(CommandLinePassword, ComesFromAPipeWhenOnlyAUserIsGiven)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The size less one leaves out the closing zero byte. Two lines are written to show that
    // reading stops at the first line end.
    const char text[] = "from the pipe\nnext line\n";
    ASSERT_EQ(::write(fds[1], text, sizeof text - 1), ssize_t(sizeof text - 1));
    ::close(fds[1]);
    EXPECT_EQ(passwordFromInput(fds[0]), QStringLiteral("from the pipe"));
    ::close(fds[0]);

    // The writing end stays open here, so a plain blocking read would hang the test.
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_TRUE(passwordFromInput(fds[0]).isEmpty()) << "an open pipe that holds nothing is not waited for";
    ::close(fds[1]);
    ::close(fds[0]);

    const int null = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(null, 0);
    EXPECT_TRUE(passwordFromInput(null).isEmpty());
    ::close(null);
}

} // namespace
