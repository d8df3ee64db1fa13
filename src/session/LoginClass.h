#pragma once

#include "core/ConnectionSettings.h"
#include "core/Database.h"
#include "core/ResultSet.h"
#include "core/Session.h"
#include "session/ProfileSettings.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace wms {

class Database;
class ResultSet;

// The session object Current_Login: the connection settings, the check
// connection around start-up and sign-on, the working connection every screen
// shares after a sign-on, and what the signed-on user's profile and the system
// configuration tell the screens.
//
// No password is kept: the typed one goes into the sign-on call and is wiped;
// the logins' passwords stay in the libpq password file (Database_Pswd and
// User_Pswd exist for the screens that read them and are always empty).
class LoginClass : public SessionData
{
public:
    using DatabaseFactory = std::function<std::unique_ptr<Database>(const ConnectionSettings &)>;

    explicit LoginClass(const StartupArguments &arguments = {});
    ~LoginClass() override;
    LoginClass(const LoginClass &) = delete;
    LoginClass &operator=(const LoginClass &) = delete;

    // Members the screens read, besides those of SessionData.
    QString ReportCompany;
    QString Server_Name;     // the working connection's data source (or server)
    QString Server_IP;       // the server
    QString Database_UID;    // the working login
    QString Database_Pswd;   // always empty: see above
    QString User_Pswd;       // always empty: see above
    QString Trailer;         // nothing assigns it
    QString Group_Name;
    int Product_Length = 20;
    int Authorisation_Level = 0;
    QString Back_Color;
    bool Resize_Form = false;
    bool Resize_Grid = false;
    bool Resize_Menu = false;
    QString Database_Version;
    // The privileged group: configuration key "PRIVILEGED GROUP", with its
    // historic default (the support user is the session's Support_User_ID).
    QString Privileged_Group = QStringLiteral("Palomer Quint");
    ProfileSettings Settings;

    // What the login dialog opens with.
    QString Login_User_ID;
    bool hasLoginPassword() const { return !m_loginPassword.isEmpty(); }
    // The command-line password, handed over once.
    QString takeLoginPassword();

    // Start-up step 5: reads the settings, opens the check connection, reads
    // the server date and the configuration, closes the connection. False
    // (after the message) when the program cannot go on.
    bool Established_Connection();
    // Releases what a program that did not end cleanly left signed on at this station.
    void Reset_Lockout();

    // The same step in three parts, so that the program's start builds its main
    // window while the database answers: the settings (first), the database
    // work (on any one thread: it touches nothing of the program and shows
    // nothing; with releaseLockout it also releases the station's lockout and
    // closes the connection there), then its outcome taken in (messages,
    // configuration) on the program's thread.
    struct ConnectionCheck
    {
        std::unique_ptr<Database> connection; // still open: kept for the lockout release
        DbError error;
        QString failedStep;     // empty when every step answered
        bool noServerDate = false;
        std::optional<ResultSet> configuration;
        bool lockoutReleased = false;
    };
    void Load_Connection_Settings();
    ConnectionCheck Check_Connection(bool releaseLockout) const;
    bool Take_Connection_Check(ConnectionCheck check);
    // The program's start: the check on a thread of its own, its outcome
    // answered as soon as the configuration is read. When the check passed,
    // the station's lockout is released on that thread after the answer (the
    // first sign-on dialog need not wait for it); a sign-on, a later release
    // and the end of this object wait until it is done.
    std::future<ConnectionCheck> Start_Connection_Check();
    void waitForLockoutRelease();

    struct SignOnResult
    {
        bool accepted = false;
        int status = 0;     // the sign-on's SQLstatus; -100 when the database could not be reached
        QString message;
        QString detail;
        // The password was set by an administrator: the user must change it
        // (frmChangePassword) before anything opens; the database refuses
        // every other change until then.
        bool mustChangePassword = false;
    };
    // Checks user and password in the database (check connection) and, when
    // right, opens the working connection for the user. The password is wiped.
    SignOnResult Valid_User(const QString &userId, QString &password);
    struct PasswordChange
    {
        bool changed = false;
        QString message;
        QString detail;
    };
    // "change_password" for the signed-on user's own password, on the working
    // connection, with the current one (the database checks it). Both are wiped.
    PasswordChange changeOwnPassword(QString &current, QString &password);
    // "exec system_logout ": the user is signed off and the working connection closed.
    void Logout();
    bool isSignedOn() const { return Signed_On; }

    // The configuration rows of "exec about_system " (Cfg_Code, cfg_value,
    // description) into the session and the program-wide values.
    void applyConfiguration(const ResultSet &rows);
    QString configValue(const QString &code) const { return m_config.value(code.toUpper()).value; }

    // After-login checks.
    static bool clocksAgree(const QDateTime &serverUtc, const QDateTime &workstationUtc, int allowedMinutes);
    // The statement time-out a "SQL_QUERYTIMEOUT" value gives: the whole
    // seconds of its leading number, 1800 below 600 (or without a number).
    static int queryTimeoutOf(const QString &value);
    static bool versionsMatch(const QString &programVersion, const QString &databaseVersion);

    // Replaces files and connections (the check's and the working one), for
    // tests and other hosts.
    void useSettings(const ProfileSettings &settings);
    void setDatabaseFactory(DatabaseFactory factory);
    Database *workingDatabase() const { return m_work.get(); }

private:
    struct ConfigRow
    {
        QString value;
        QString description;
    };

    std::unique_ptr<Database> openCheckConnection(bool showErrors, DbError *error = nullptr) const;
    // The check's steps up to the configuration; the connection stays open in
    // the outcome when every step answered.
    ConnectionCheck checkSteps() const;
    // The check connection of start-up, kept open until the sign-on uses it:
    // one connection between the start and the sign-on dialog, not one per step.
    std::unique_ptr<Database> takeCheckConnection(bool showErrors);
    void showLoginError(int number, const QString &text, const QString &step) const;
    void applyProfile(const ResultSet &rows);
    void resolveFolders();
    void clearUser();

    StartupArguments m_arguments;
    QString m_loginPassword;
    bool m_settingsGiven = false;
    DatabaseFactory m_factory;
    // The check connection: straight over libpq on PostgreSQL (no driver
    // plugin to load before the sign-on dialog), else as m_factory.
    DatabaseFactory m_checkFactory;
    std::unique_ptr<Database> m_work;
    std::unique_ptr<Database> m_check;
    bool m_lockoutReleased = false; // by the start's connection check, for the first sign-on dialog
    QHash<QString, ConfigRow> m_config;
    std::future<void> m_startCheck; // the start's check thread, until its lockout release is done
};

// The one session object of the run, once start-up has made it.
LoginClass *Login();

} // namespace wms
