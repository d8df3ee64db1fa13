#pragma once

#include "core/ConnectionSettings.h"

#include <QString>
#include <QStringList>

namespace wms {

// What the program is started with: "[profile [user [password]]]".
struct StartupArguments
{
    QString Profile_Name;
    QString userId;   // fills in the login dialog
    QString password; // with a user ID only; handed to the login dialog, then dropped

    // Splits the words after the program name; further words are ignored.
    static StartupArguments parse(const QStringList &arguments, const QString &defaultProfile);
};

// The connection and folder settings of one profile: the profile file
// "<profile>.INI" first, then the native settings under
// "Vantrel Solutions/<profile>" (sections "Network Connection",
// "Application Paths", "Debug"). Passwords are never read from either: the
// logins' passwords come from the libpq password file named by PASSFILE.
struct ProfileSettings
{
    QString Profile_Name;
    QString iniPath;        // the file read; empty when none was found
    bool fromIniServer = false; // the connection keys came from the file

    // [DATABASE] / "Network Connection"
    QString driver;         // as given ("SQL Server", "QPSQL", an ODBC driver)
    QString server;
    int port = 5432;
    QString applicationDb;
    QString loginUid;
    QString databaseDsn;
    QString databaseUid;
    QString passFile;

    // [APPLICATION_PATH] and "Application Paths"
    QString iniDataPath, iniImagePath, iniHelpPath, iniReportPath;
    QString regDataPath, regImagePath, regHelpPath, regReportPath;
    // [APPLICATION_PATH] WEB_BROWSER, else "Application Paths" "Web Browser":
    // the program that opens help pages on this workstation (empty: the desktop's).
    QString webBrowser;

    // [DEBUG] / "Debug": the user ID offered in the login dialog.
    QString debugUserId;

    // Looks for "<profile>.INI" in the folders in turn (the start folder, then
    // the program's folder).
    static ProfileSettings load(const QString &profile, const QStringList &folders);

    // The check login (start-up and sign-on) and the working login.
    ConnectionSettings checkConnection() const;
    ConnectionSettings workConnection() const;

    // A folder: the configured one when it exists, else the file's, else the
    // native settings', else the fallback.
    static QString chooseFolder(const QString &configured, const QString &ini, const QString &registry,
                                const QString &fallback = {});
};

} // namespace wms
