/*
 * Checks how connection, folder and debug-user settings are put together from an INI file, the
 * per-user native settings and built-in defaults, and how command-line words become a profile, a
 * user ID and a password. A typical fixture test plants registry values or writes the file, calls
 * load(), and compares the fields and the two connections derived from them. Where a LoginClass
 * takes part, it is given the loaded settings first and the database's configuration rows second,
 * so the rows are weighed against values already in place.
 */
#include "session/LoginClass.h"
#include "session/ProfileSettings.h"

#include "core/ResultSet.h"
#include "core/Session.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace wms;

namespace {

// A profile file and native settings of their own, in a temporary folder.
class ProfileSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // setPath() affects only QSettings objects created afterwards, so both formats are
        // redirected before the first registry() call. The setting is process-wide, which is why
        // each test points it at its own folder again.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("registry")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("registry")));
        registry().clear();
    }

    // Created on first use and not as a plain member: a QSettings built together with the fixture
    // would exist before SetUp() has redirected the path, and would keep the old location.
    QSettings &registry()
    {
        if (!m_registry)
            m_registry = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                     QStringLiteral("Vantrel Solutions"), QStringLiteral("TESTWMS"));
        return *m_registry;
    }
    void setRegistry(const QString &key, const QString &value)
    {
        // sync() writes the value out at once instead of leaving it to the event loop, which these
        // tests do not run, so a following load() can find it.
        registry().setValue(key, value);
        registry().sync();
    }
    void writeIni(const QString &text)
    {
        // WriteOnly truncates, so a second call in the same test replaces the whole file. The
        // temporary stream flushes at the end of its statement and the QFile closes on return, so
        // the text is on disk before load() runs.
        QFile file(dir.filePath(QStringLiteral("TESTWMS.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&file) << text;
    }
    // The profile name has to match both the file name in writeIni() and the application name in
    // registry(); otherwise load() would look at neither.
    ProfileSettings load() { return ProfileSettings::load(QStringLiteral("TESTWMS"), {dir.path()}); }

    // Members are destroyed in reverse order, so m_registry writes its last changes and lets go
    // before the folder is removed. Keep dir first.
    QTemporaryDir dir;
    std::unique_ptr<QSettings> m_registry;
};

TEST_F(ProfileSettingsTest, ProfileFileOverRegistry)
{
    // Each registry value here has a differing counterpart in the file below, so a value taken
    // from the wrong source shows up as a "reg" name.
    setRegistry(QStringLiteral("Network Connection/Server"), QStringLiteral("regserver"));
    setRegistry(QStringLiteral("Network Connection/Application Database"), QStringLiteral("regdb"));
    setRegistry(QStringLiteral("Network Connection/Database UID"), QStringLiteral("reguser"));
    setRegistry(QStringLiteral("Debug/User ID"), QStringLiteral("regclerk"));
    // LOGIN_PSWD and the debug PASSWORD are planted on purpose: the empty passwords checked below
    // mean something only because the file offers some.
    writeIni(QStringLiteral("[DATABASE]\nDRIVER=QPSQL\nSERVER=db.local\nPORT=6543\nAPPLICATION_DB=inidb\n"
                            "LOGIN_UID=checker\nDATABASE_UID=worker\nPASSFILE=/etc/wms/pgpass\n"
                            "LOGIN_PSWD=secret\n[DEBUG]\nUSER_ID=clerk1\nPASSWORD=clerk1-demo\n"));
    const ProfileSettings s = load();
    EXPECT_TRUE(s.fromIniServer);
    EXPECT_EQ(s.server, "db.local");
    EXPECT_EQ(s.port, 6543);
    EXPECT_EQ(s.applicationDb, "inidb");
    EXPECT_EQ(s.databaseUid, "worker");
    // User IDs are folded to upper case on loading: clerk1 in the file becomes CLERK1.
    EXPECT_EQ(s.debugUserId, "CLERK1");
    // Both connections come from the same settings but differ in login: LOGIN_UID goes to the
    // check connection and DATABASE_UID to the working one.
    const ConnectionSettings check = s.checkConnection();
    EXPECT_EQ(check.user, "checker");
    EXPECT_EQ(check.passFile, "/etc/wms/pgpass");
    EXPECT_TRUE(check.password.isEmpty()) << "passwords are never read from settings";
    EXPECT_FALSE(check.preloadReadOnlyCalls) << "the check login asks about a procedure only when it must";
    EXPECT_EQ(s.workConnection().user, "worker");
    EXPECT_TRUE(s.workConnection().preloadReadOnlyCalls);
    EXPECT_TRUE(s.workConnection().password.isEmpty());
}

TEST_F(ProfileSettingsTest, FileWithoutServerTakesConnectionFromRegistry)
{
    setRegistry(QStringLiteral("Network Connection/Server"), QStringLiteral("regserver"));
    setRegistry(QStringLiteral("Network Connection/Application Database"), QStringLiteral("regdb"));
    setRegistry(QStringLiteral("Network Connection/Login UID"), QStringLiteral("regcheck"));
    setRegistry(QStringLiteral("Network Connection/Database UID"), QStringLiteral("reguser"));
    // The missing SERVER key decides the case. Without it the server, database and check login
    // come from the registry, even though the file exists and has a [DATABASE] section.
    writeIni(QStringLiteral("[DATABASE]\nDATABASE_UID=iniuser\n[DEBUG]\nUSER_ID=iniclerk\n"));
    const ProfileSettings s = load();
    EXPECT_FALSE(s.fromIniServer);
    EXPECT_EQ(s.server, "regserver");
    EXPECT_EQ(s.applicationDb, "regdb");
    EXPECT_EQ(s.loginUid, "regcheck");
    // The working login and the debug user still come from the file when it exists.
    EXPECT_EQ(s.databaseUid, "iniuser");
    EXPECT_EQ(s.debugUserId, "INICLERK");
}

TEST_F(ProfileSettingsTest, WithoutFileEverythingFromRegistryElseDefaults)
{
    // SetUp() cleared the registry and no file was written, so this first load shows the bare
    // defaults.
    ProfileSettings s = load();
    EXPECT_TRUE(s.iniPath.isEmpty());
    // The stored default and the driver in use differ: "SQL Server" stays in the field, while
    // checkConnection() turns it into QPSQL.
    EXPECT_EQ(s.driver, "SQL Server");
    EXPECT_EQ(s.checkConnection().driver, "QPSQL");
    EXPECT_EQ(s.applicationDb, "vantrelwms");
    EXPECT_EQ(s.databaseDsn, "WMS_USER");

    setRegistry(QStringLiteral("Network Connection/Server"), QStringLiteral("regserver"));
    setRegistry(QStringLiteral("Network Connection/Database DSN"), QStringLiteral("REGDSN"));
    setRegistry(QStringLiteral("Network Connection/Database UID"), QStringLiteral("reguser"));
    setRegistry(QStringLiteral("Debug/User ID"), QStringLiteral("regclerk"));
    s = load();
    EXPECT_EQ(s.server, "regserver");
    EXPECT_EQ(s.databaseDsn, "REGDSN");
    EXPECT_EQ(s.databaseUid, "reguser");
    EXPECT_EQ(s.debugUserId, "REGCLERK");
}

TEST_F(ProfileSettingsTest, CommentsAfterValuesAreIgnored)
{
    // The text from the semicolon on and the blanks before it are cut, so DRIVER reads as QPSQL.
    // DATABASE_DSN has nothing left after the cut and counts as not set.
    writeIni(QStringLiteral("[DATABASE]\nDRIVER=QPSQL                 ; or the name of an ODBC driver\n"
                            "SERVER=db.example\nDATABASE_DSN=                ; an ODBC data source name\n"));
    const ProfileSettings s = load();
    EXPECT_EQ(s.driver, "QPSQL");
    EXPECT_EQ(s.databaseDsn, "WMS_USER") << "an empty value takes the default";
    EXPECT_TRUE(s.checkConnection().isPostgres());
}

TEST_F(ProfileSettingsTest, ValuesWithCommasAndOdbcDriver)
{
    // QSettings' own INI reading would split an unquoted a,b into a list of two, so the value has
    // to come back whole. The driver is compared by its exact name: "PostgreSQL Unicode" is an
    // ODBC driver, which connects through the DSN.
    writeIni(QStringLiteral("[DATABASE]\nDRIVER=PostgreSQL Unicode\nSERVER=a,b\nDATABASE_DSN=WMSDSN\n"));
    const ProfileSettings s = load();
    EXPECT_EQ(s.server, "a,b");
    const ConnectionSettings work = s.workConnection();
    EXPECT_FALSE(work.isPostgres());
    EXPECT_EQ(work.dsn, "WMSDSN");
}

TEST_F(ProfileSettingsTest, FoldersConfigurationOverFileOverRegistry)
{
    const QString existing = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(existing));
    const QString missing = dir.filePath(QStringLiteral("no-such-folder"));
    struct Case
    {
        // Only the configured folder has to exist. The /ini, /reg and /fallback paths are not
        // created here and are still expected back as they stand.
        QString configured, ini, registry, fallback, expected;
    } cases[] = {
        {existing, "/ini/data", "/reg/data", {}, existing},          // an existing configured folder wins
        {missing, "/ini/data", "/reg/data", {}, "/ini/data"},        // a configured folder that is not there does not
        {{}, "/ini/data", "/reg/data", {}, "/ini/data"},             // the file over the registry
        {{}, {}, "/reg/data", "/fallback", "/reg/data"},             // the registry over the fallback
        {{}, {}, {}, "/fallback", "/fallback"},
        {"http://help.example/wms", "/ini/help", {}, {}, "http://help.example/wms"}, // a web address counts
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProfileSettings::chooseFolder(c.configured, c.ini, c.registry, c.fallback), c.expected)
            << c.configured.toStdString();
}

TEST_F(ProfileSettingsTest, SessionFoldersFollowThePrecedence)
{
    // Each folder is settled at a different level: Data by the configuration because its folder
    // exists, Image by the file because the configured one is missing, Help by the registry
    // because the file has no entry, and Report by the default.
    const QString configuredData = dir.filePath(QStringLiteral("configured-data"));
    ASSERT_TRUE(QDir().mkpath(configuredData));
    setRegistry(QStringLiteral("Application Paths/Data"), QStringLiteral("/reg/data"));
    setRegistry(QStringLiteral("Application Paths/Image"), QStringLiteral("/reg/image"));
    setRegistry(QStringLiteral("Application Paths/Help"), QStringLiteral("/reg/help"));
    writeIni(QStringLiteral("[DATABASE]\nSERVER=x\n[APPLICATION_PATH]\nDATAPATH=/ini/data\nIMAGEPATH=/ini/image\n"));

    LoginClass login;
    login.useSettings(load());
    login.applyConfiguration(ResultSet::fromRows({"Cfg_Code", "cfg_value", "description"},
                                                 {{"DATAPATH", configuredData, "DATAPATH"},
                                                  {"IMAGEPATH", dir.filePath("not-there"), "IMAGEPATH"}}));
    EXPECT_EQ(login.DataPath, configuredData);
    EXPECT_EQ(login.ImagePath, "/ini/image");
    EXPECT_EQ(login.HelpPath, "/reg/help");
    EXPECT_TRUE(login.ReportPath.endsWith("Reports")) << login.ReportPath.toStdString();
}

TEST_F(ProfileSettingsTest, TheHelpBrowserIsTheWorkstationsSetting)
{
    // The configuration's value (shared by every workstation) is not used.
    setRegistry(QStringLiteral("Application Paths/Web Browser"), QStringLiteral("/usr/bin/reg-browser"));
    writeIni(QStringLiteral("[DATABASE]\nSERVER=x\n"));
    LoginClass login;
    login.useSettings(load());
    login.applyConfiguration(ResultSet::fromRows({"Cfg_Code", "cfg_value", "description"},
                                                 {{"WEB_BROWSER", "/tmp/evil", "WEB_BROWSER"}}));
    EXPECT_EQ(login.Web_Browser, "/usr/bin/reg-browser");

    // This replaces the earlier file, and now the file's browser wins over the registry value that
    // is still set.
    writeIni(QStringLiteral("[DATABASE]\nSERVER=x\n[APPLICATION_PATH]\nWEB_BROWSER=/usr/bin/firefox\n"));
    EXPECT_EQ(load().webBrowser, "/usr/bin/firefox");
}

TEST(StartupArgumentsTest, CommandLineWords)
{
    // With no words at all, the second argument supplies the profile name.
    StartupArguments a = StartupArguments::parse({}, "WMS");
    EXPECT_EQ(a.Profile_Name, "WMS");
    EXPECT_TRUE(a.userId.isEmpty());

    a = StartupArguments::parse({"SITE2"}, "WMS");
    EXPECT_EQ(a.Profile_Name, "SITE2");

    // A user ID alone fills in the login dialog, which asks for the password;
    // further words are ignored.
    a = StartupArguments::parse({"SITE2", "clerk1"}, "WMS");
    EXPECT_EQ(a.userId, "CLERK1");
    EXPECT_TRUE(a.password.isEmpty());
    {
        LoginClass alone(a);
        EXPECT_EQ(alone.Login_User_ID, "CLERK1");
        EXPECT_FALSE(alone.hasLoginPassword());
    }
    // One argument holding blanks is split into words: SITE2 is the profile, clerk1 the user ID,
    // pw1 the password, and the fourth word is dropped. The password keeps its case, unlike the
    // user ID.
    a = StartupArguments::parse({"SITE2 clerk1 pw1 extra"}, "WMS");
    EXPECT_EQ(a.userId, "CLERK1");
    EXPECT_EQ(a.password, "pw1");

    LoginClass login(a);
    EXPECT_EQ(login.Login_User_ID, "CLERK1");
    EXPECT_TRUE(login.hasLoginPassword());
    // Taking the password also empties it in the login, so a second dialog cannot sign on with it
    // again.
    EXPECT_EQ(login.takeLoginPassword(), "pw1");
    EXPECT_FALSE(login.hasLoginPassword()) << "the password is handed over once";
}

} // namespace
