/*
 * Gathers a profile's settings from its INI file and the native settings, and turns them into
 * connection settings. StartupArguments::parse yields the profile name, ProfileSettings::load
 * looks up the file and fills the fields, and checkConnection and workConnection build their
 * results from those fields. Which source wins is decided group by group: the server group needs a
 * server in the file, the working login only needs the file to exist. Folder values of both
 * sources are kept side by side, and chooseFolder applies the order of preference among the values
 * it is given.
 */
#include "session/ProfileSettings.h"

#include "core/Config.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

namespace wms {

namespace {

// The keys of a profile file by "SECTION/KEY" in upper case; a value that
// QSettings split at commas is joined again.
QHash<QString, QString> readIni(const QString &path)
{
    QHash<QString, QString> out;
    QSettings ini(path, QSettings::IniFormat);
    const QStringList keys = ini.allKeys();
    for (const QString &key : keys) {
        const QVariant value = ini.value(key);
        const QString text = value.userType() == QMetaType::QStringList ? value.toStringList().join(u',')
                                                                          : value.toString();
        // Upper-case keys make the lookup independent of the file's spelling; of keys that differ
        // only in case, the one inserted last remains.
        out.insert(key.toUpper(), text.trimmed());
    }
    return out;
}

// The order of the folders is the priority: the first folder holding either spelling wins. Both
// spellings are tried because file names may be case-sensitive. An empty result means no file.
QString findIni(const QString &profile, const QStringList &folders)
{
    const QStringList names = {profile + QStringLiteral(".INI"), profile + QStringLiteral(".ini")};
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        for (const QString &name : names) {
            const QFileInfo file(QDir(folder), name);
            if (file.isFile())
                return file.absoluteFilePath();
        }
    }
    return {};
}

int toPort(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    // Text that is no number or lies outside 1 to 65535 gives 5432: "5433" stays 5433, while "",
    // "0" and "70000" all become 5432.
    return ok && port > 0 && port < 65536 ? port : 5432;
}

} // namespace

StartupArguments StartupArguments::parse(const QStringList &arguments, const QString &defaultProfile)
{
    StartupArguments out;
    QStringList words;
    // Arguments are split at spaces, so one quoted argument and separate ones read alike: "LIVE"
    // and "anna abc" give profile LIVE, user ANNA and password abc, whose case is kept. Words
    // after the third are ignored.
    for (const QString &a : arguments)
        words << a.split(u' ', Qt::SkipEmptyParts);
    out.Profile_Name = words.value(0, defaultProfile);
    if (words.size() >= 2)
        out.userId = words.at(1).trimmed().toUpper();
    if (words.size() >= 3)
        out.password = words.at(2);
    return out;
}

ProfileSettings ProfileSettings::load(const QString &profile, const QStringList &folders)
{
    ProfileSettings s;
    s.Profile_Name = profile;
    s.iniPath = findIni(profile, folders);
    const bool haveIni = !s.iniPath.isEmpty();
    const QHash<QString, QString> ini = haveIni ? readIni(s.iniPath) : QHash<QString, QString>();
    // Keys must be written in upper case here, as readIni stores them; a missing key, or no file
    // at all, gives an empty string.
    auto iniValue = [&ini](const char *key) { return ini.value(QString::fromLatin1(key)); };
    auto reg = [&profile](const char *section, const char *name) {
        return Get_Registry_Setting(profile, QString::fromLatin1(section), QString::fromLatin1(name)).trimmed();
    };
    auto orDefault = [](const QString &value, const char *fallback) {
        return value.isEmpty() ? QString::fromLatin1(fallback) : value;
    };

    // Server, driver, database and check login: the file when it names a
    // server, else the native settings.
    s.fromIniServer = haveIni && !iniValue("DATABASE/SERVER").isEmpty();
    // The group comes whole from one source. With a server in the file, an empty DRIVER there is
    // not looked up in the native settings but gets the default below.
    if (s.fromIniServer) {
        s.driver = iniValue("DATABASE/DRIVER");
        s.server = iniValue("DATABASE/SERVER");
        s.port = toPort(iniValue("DATABASE/PORT"));
        s.applicationDb = iniValue("DATABASE/APPLICATION_DB");
        s.loginUid = iniValue("DATABASE/LOGIN_UID");
        s.passFile = iniValue("DATABASE/PASSFILE");
    } else {
        s.driver = reg("Network Connection", "Driver");
        s.server = reg("Network Connection", "Server");
        s.port = toPort(reg("Network Connection", "Port"));
        s.applicationDb = reg("Network Connection", "Application Database");
        s.loginUid = reg("Network Connection", "Login UID");
        s.passFile = reg("Network Connection", "Password File");
    }
    // The working login: the file when there is one, else the native settings.
    if (haveIni) {
        s.databaseDsn = iniValue("DATABASE/DATABASE_DSN");
        s.databaseUid = iniValue("DATABASE/DATABASE_UID");
        // This matters for a file without a server: the native password file was read above, and
        // the file's entry only fills the gap.
        if (s.passFile.isEmpty())
            s.passFile = iniValue("DATABASE/PASSFILE");
    } else {
        s.databaseDsn = reg("Network Connection", "Database DSN");
        s.databaseUid = reg("Network Connection", "Database UID");
    }
    // Defaults come last, so they cover blanks from either source; the server has none and may
    // stay empty.
    s.driver = orDefault(s.driver, "SQL Server");
    s.applicationDb = orDefault(s.applicationDb, "vantrelwms");
    s.databaseDsn = orDefault(s.databaseDsn, "WMS_USER");
    s.loginUid = orDefault(s.loginUid, "wms_check");
    s.databaseUid = orDefault(s.databaseUid, "wms_user");

    s.iniDataPath = iniValue("APPLICATION_PATH/DATAPATH");
    s.iniImagePath = iniValue("APPLICATION_PATH/IMAGEPATH");
    s.iniHelpPath = iniValue("APPLICATION_PATH/HELPPATH");
    s.iniReportPath = iniValue("APPLICATION_PATH/REPORTPATH");
    s.regDataPath = reg("Application Paths", "Data");
    s.regImagePath = reg("Application Paths", "Image");
    s.regHelpPath = reg("Application Paths", "Help");
    s.regReportPath = reg("Application Paths", "Reports");
    s.webBrowser = iniValue("APPLICATION_PATH/WEB_BROWSER");
    if (s.webBrowser.isEmpty())
        s.webBrowser = reg("Application Paths", "Web Browser");

    // Once a file exists it alone decides, even when its entry is empty.
    s.debugUserId = (haveIni ? iniValue("DEBUG/USER_ID") : reg("Debug", "User ID")).toUpper();
    return s;
}

ConnectionSettings ProfileSettings::checkConnection() const
{
    ConnectionSettings c;
    c.driver = ConnectionSettings::normaliseDriver(driver);
    c.host = server;
    c.port = port;
    c.database = applicationDb;
    c.user = loginUid;
    c.passFile = passFile;
    c.preloadReadOnlyCalls = false; // a few calls before the sign-on
    return c;
}

ConnectionSettings ProfileSettings::workConnection() const
{
    // Host, port, database and password file are shared with the check connection, so a change
    // there reaches both.
    ConnectionSettings c = checkConnection();
    c.user = databaseUid;
    c.preloadReadOnlyCalls = true;
    // An ODBC driver reaches the working database through its data source.
    if (!c.isPostgres())
        c.dsn = databaseDsn;
    return c;
}

// Only the configured folder is tested for existence; the later candidates are taken as soon as
// they are not blank. With a configured folder that does not exist, an empty ini and " /srv/wms "
// as registry, the result is "/srv/wms".
QString ProfileSettings::chooseFolder(const QString &configured, const QString &ini, const QString &registry,
                                      const QString &fallback)
{
    const QString c = configured.trimmed();
    // A web address (the help folder may be one) cannot be tested; it counts as given.
    if (!c.isEmpty() && (c.contains(QLatin1String("://")) || QFileInfo(c).isDir()))
        return c;
    if (!ini.trimmed().isEmpty())
        return ini.trimmed();
    if (!registry.trimmed().isEmpty())
        return registry.trimmed();
    return fallback;
}

} // namespace wms
