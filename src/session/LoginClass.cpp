/*
 * Carries a workstation from its stored profile to a signed-on session and back. A short-lived
 * check connection tests the server, reads the first settings and later tests the password; a
 * longer-lived working connection is then opened, bound to the server's session and installed
 * program-wide. The connection check can run on a worker thread, which hands over its outcome
 * first and releases the station's lockout afterwards, so a sign-on has to wait for that thread.
 * Configuration rows are spread over this object, the program values and the session globals, and
 * the user's profile must be in place before the full configuration is applied.
 */
#include "session/LoginClass.h"

#include "core/NumberText.h"
#include "core/TypeCodes.h"
#include "core/Database.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/LibpqDatabase.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "session/SessionGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <cmath>

namespace wms {

namespace {

// The program's folder, also before the application object exists (the
// start reads its settings before making it).
QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // On Linux this link leads to the running binary; canonicalPath() resolves it and gives the
    // folder holding the binary, not the binary's own path.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// Not owned. The constructor sets it and the destructor clears it only if it still points to the
// same object, so destroying an older LoginClass leaves a newer one registered.
LoginClass *g_login = nullptr;

// The number a configuration text begins with (0 when none), exact.
Decimal leadingDecimal(const QString &text)
{
    // Takes leading blanks, a sign, digits and a fraction after a point, and ignores the rest:
    // "12.5 kg" gives 12.5 and "1,000" gives 1. A digit must come before the point, so ".5" gives
    // 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d+(\\.\\d+)?)"));
    const auto m = number.match(text);
    return m.hasMatch() ? Decimal::fromPlainText(m.captured(1)).value_or(Decimal()) : Decimal();
}

double leadingNumber(const QString &text)
{
    return leadingDecimal(text).toDouble();
}

// Overwrites a secret before letting it go.
void wipe(QString &secret)
{
    // QString copies share their data and fill() detaches first, so other copies keep their text.
    // Each holder of a secret therefore has to wipe its own string.
    secret.fill(u'\0');
    secret.clear();
}

QString cLiteral(const QString &text) { return SQL_Value(text, TypeCode::C); }

// One call text for the three places that release a lockout. It takes plain values, so the worker
// thread can be given a finished string and needs to read neither Station nor Program().
QString resetStationCall(const QString &station, const QString &productCode)
{
    return QStringLiteral("exec reset_station_login ") + cLiteral(station) + QStringLiteral(", ") + cLiteral(productCode);
}

} // namespace

// Null before a LoginClass has been made and after the registered one is gone.
LoginClass *Login() { return g_login; }

LoginClass::LoginClass(const StartupArguments &arguments)
    : m_arguments(arguments)
{
    Station = QSysInfo::machineHostName();
    // A password from the start arguments is kept only together with a user ID; without one it is
    // dropped by the wipe below.
    if (!arguments.userId.isEmpty()) {
        Login_User_ID = arguments.userId;
        m_loginPassword = arguments.password;
    }
    // m_arguments stays for the profile name it holds, so its copy of the password goes now. From
    // here m_loginPassword is the member that holds it, until takeLoginPassword hands it out.
    wipe(m_arguments.password);
    m_factory = [](const ConnectionSettings &settings) -> std::unique_ptr<Database> {
        return std::make_unique<SqlDatabase>(settings);
    };
    // Only the check connection chooses by server type; the working connection uses SqlDatabase in
    // either case, unless setDatabaseFactory replaces both.
    m_checkFactory = [](const ConnectionSettings &settings) -> std::unique_ptr<Database> {
        if (settings.isPostgres())
            return std::make_unique<LibpqDatabase>(settings);
        return std::make_unique<SqlDatabase>(settings);
    };
    // Every call text of these procedures carries a password or a session key.
    registerSecretProcedure(QStringLiteral("valid_user"));
    registerSecretProcedure(QStringLiteral("user_session_open"));
    registerSecretProcedure(QStringLiteral("update_user"));
    registerSecretProcedure(QStringLiteral("change_password"));
    registerSecretProcedure(QStringLiteral("authorisation_checks"));
    g_login = this;
    installSession(this);
}

LoginClass::~LoginClass()
{
    // The worker uses this object's members, so destruction blocks here until its lockout release
    // has ended.
    waitForLockoutRelease();
    // m_work is destroyed with the members after this body, so the program-wide pointer to it is
    // withdrawn first and never outlives the connection.
    if (wms::workingDatabase() == m_work.get())
        installWorkingDatabase(nullptr);
    wipe(m_loginPassword);
    if (g_login == this) {
        g_login = nullptr;
        installSession(nullptr);
    }
}

// Gives the password out once; a second call returns an empty string. The copy in out survives the
// wipe because filling the member detaches it from the shared text.
QString LoginClass::takeLoginPassword()
{
    QString out = m_loginPassword;
    wipe(m_loginPassword);
    return out;
}

void LoginClass::useSettings(const ProfileSettings &settings)
{
    Settings = settings;
    // Makes Load_Connection_Settings keep these settings instead of reading a profile.
    m_settingsGiven = true;
}

void LoginClass::setDatabaseFactory(DatabaseFactory factory)
{
    // Copied before the move: in the other order the check factory would be taken from a
    // moved-from function.
    m_checkFactory = factory;
    m_factory = std::move(factory);
}

// The step stands in a paragraph of its own: number 7, text "Timeout" and step "Opening" give
// "Error # 7 Timeout", a blank line, then "Opening".
void LoginClass::showLoginError(int number, const QString &text, const QString &step) const
{
    QString message = QStringLiteral("Error # ") + QString::number(number) + u' ' + text;
    if (!step.isEmpty())
        message += QStringLiteral("\n\n") + step;
    Messages().showBox(Msg::Critical, Program().App_Title + QStringLiteral(" - Login Error"), message);
}

// Settings must be loaded first. The caller owns the returned connection; null means both attempts
// failed, with the error shown, stored, both or neither as the arguments ask.
std::unique_ptr<Database> LoginClass::openCheckConnection(bool showErrors, DbError *errorOut) const
{
    auto check = m_checkFactory(Settings.checkConnection());
    DbError error;
    // A failed connection is tried once more before it is reported.
    if (!check->open(&error) && !check->open(&error)) {
        if (showErrors)
            showLoginError(error.number, error.description, QStringLiteral("Invalid ODBC Connectivity"));
        if (errorOut)
            *errorOut = error;
        return nullptr;
    }
    return check;
}

// Prefers the connection Take_Connection_Check kept. Moving it out leaves m_check null, so it
// serves one caller and the next call opens a fresh one.
std::unique_ptr<Database> LoginClass::takeCheckConnection(bool showErrors)
{
    if (m_check && m_check->isOpen())
        return std::move(m_check);
    m_check.reset();
    return openCheckConnection(showErrors);
}

// The way through on one thread: load, check, take in. Passing false leaves the check connection
// open, so that Reset_Lockout can use it for the release.
bool LoginClass::Established_Connection()
{
    Load_Connection_Settings();
    return Take_Connection_Check(Check_Connection(false));
}

void LoginClass::Load_Connection_Settings()
{
    // A profile named in the start arguments comes before the program's own. It is looked for with
    // the working folder and the program's folder as places.
    if (!m_settingsGiven) {
        Settings = ProfileSettings::load(m_arguments.Profile_Name.isEmpty() ? Program().Profile_Name
                                                                             : m_arguments.Profile_Name,
                                         {QDir::currentPath(), programFolder()});
    }
    // The debug user only fills a gap; a user ID from the start arguments stays.
    if (Login_User_ID.isEmpty())
        Login_User_ID = Settings.debugUserId;
    Database_Name = Settings.applicationDb;
    Server_IP = Settings.server;
    // With the PostgreSQL driver the server's host stands as its name; other drivers show the data
    // source name.
    Server_Name = ConnectionSettings::normaliseDriver(Settings.driver) == QLatin1String("QPSQL") ? Settings.server
                                                                                                  : Settings.databaseDsn;
    Database_UID = Settings.databaseUid;
}

// May run on the worker thread, so it shows no box and reports through its result: failedStep and
// error for a step that broke, noServerDate for an empty answer. The connection is handed over
// only after every step has succeeded, so a caller can take its presence as success.
LoginClass::ConnectionCheck LoginClass::checkSteps() const
{
    ConnectionCheck out;
    auto check = openCheckConnection(false, &out.error);
    if (!check) {
        out.failedStep = QStringLiteral("Invalid ODBC Connectivity");
        return out;
    }
    // Style 106 gives a date such as "05 Mar 2024", which fills the 11 characters. Its text is not
    // used; the query only has to return a row.
    const auto date = check->query(QStringLiteral("select convert(nvarchar(11),getdate(),106) server_date "),
                                   &out.error);
    if (!date) {
        out.failedStep = QStringLiteral("Reading the server date");
        return out;
    }
    if (date->isEmpty()) {
        out.noServerDate = true;
        return out;
    }
    // Before sign-on the database answers only the settings the sign-on reads;
    // the whole configuration comes with the sign-on (Valid_User).
    out.configuration = check->query(QStringLiteral("exec about_system "), &out.error);
    if (!out.configuration) {
        out.failedStep = QStringLiteral("Loading the system configuration");
        return out;
    }
    out.connection = std::move(check);
    return out;
}

// With releaseLockout the same connection also frees the station and is closed, so none is left to
// keep; lockoutReleased then tells Reset_Lockout to skip its own call. The release's answer is not
// examined.
LoginClass::ConnectionCheck LoginClass::Check_Connection(bool releaseLockout) const
{
    ConnectionCheck out = checkSteps();
    if (releaseLockout && out.connection) {
        out.connection->query(resetStationCall(Station, Program().Product_Code));
        out.connection->close();
        out.connection.reset();
        out.lockoutReleased = true;
    }
    return out;
}

std::future<LoginClass::ConnectionCheck> LoginClass::Start_Connection_Check()
{
    // m_startCheck holds one worker, so an earlier one has to finish before it is replaced.
    waitForLockoutRelease();
    auto answer = std::make_shared<std::promise<ConnectionCheck>>();
    std::future<ConnectionCheck> outcome = answer->get_future();
    // After the answer the thread touches nothing of this object: the
    // program's thread is taking the outcome in.
    m_startCheck = std::async(std::launch::async,
                              [this, answer, release = resetStationCall(Station, Program().Product_Code)] {
                                  // This reads Settings and the check factory from the object, so
                                  // neither may be changed until the returned future is ready.
                                  ConnectionCheck check = checkSteps();
                                  // Taken out before the answer is given, because the thread still
                                  // needs the connection for the release. The receiver of the
                                  // outcome finds none in it.
                                  std::unique_ptr<Database> connection = std::move(check.connection);
                                  // Says that the release is on its way, not that it is done: the
                                  // query runs after set_value, so the caller need not wait for
                                  // it. Valid_User waits for its end.
                                  check.lockoutReleased = connection != nullptr;
                                  answer->set_value(std::move(check));
                                  if (connection) {
                                      connection->query(release);
                                      connection->close();
                                  }
                              });
    return outcome;
}

void LoginClass::waitForLockoutRelease()
{
    // get() blocks until the worker has returned and leaves the future invalid, so further calls
    // return at once.
    if (m_startCheck.valid())
        m_startCheck.get();
}

// The counterpart of checkSteps for the thread that shows messages. On failure it shows a box,
// returns false and leaves the present configuration as it was.
bool LoginClass::Take_Connection_Check(ConnectionCheck check)
{
    if (!check.failedStep.isEmpty()) {
        showLoginError(check.error.number, check.error.description, check.failedStep);
        return false;
    }
    // An empty date answer sets no failedStep and carries no database error, so it needs its own
    // test and a fixed text.
    if (check.noServerDate || !check.configuration) {
        titledBox(QStringLiteral("Error! Unable to establish connection to Database Server."), Msg::Critical);
        return false;
    }
    applyConfiguration(*check.configuration);
    // Kept for the lockout release before the sign-on dialog.
    m_check = std::move(check.connection);
    m_lockoutReleased = check.lockoutReleased;
    return true;
}

void LoginClass::Reset_Lockout()
{
    // The flag covers one call only: it is cleared here, so a later sign-on dialog sends its own
    // release.
    if (m_lockoutReleased) {
        // Released by the start's connection check, just before this first dialog.
        m_lockoutReleased = false;
        return;
    }
    waitForLockoutRelease();
    // No box is shown when the connection fails; the release is skipped, and Valid_User reports a
    // connection that still cannot be opened.
    auto check = takeCheckConnection(false);
    if (!check)
        return;
    check->query(resetStationCall(Station, Program().Product_Code));
    check->close();
}

// The password is tested over a check connection, and only then is the working connection opened
// and bound. The caller's password string is wiped whatever the outcome. Status -100 means a
// connection, query or binding failed; another negative status is the server's refusal, with its
// message. accepted is set only at the very end.
LoginClass::SignOnResult LoginClass::Valid_User(const QString &userId, QString &password)
{
    SignOnResult result;
    const QString user = userId.trimmed().toUpper();
    QString call = QStringLiteral("exec valid_user ") + cLiteral(user) + QStringLiteral(", ")
                   + cLiteral(password) + QStringLiteral(", ") + cLiteral(Station) + QStringLiteral(", ")
                   + cLiteral(Program().Product_Code);
    wipe(password);

    // The start's release of this station's lockout comes before the sign-on,
    // never after it (it would sign the new session off).
    waitForLockoutRelease();
    auto check = openCheckConnection(true);
    if (!check) {
        wipe(call);
        result.status = -100;
        return result;
    }
    DbError error;
    const auto rows = check->query(call, &error);
    // The call text contains the password, so it is wiped as soon as the query returns, before the
    // answer is looked at.
    wipe(call);
    check->close();
    if (!rows || rows->isEmpty()) {
        showLoginError(error.number, error.description, QStringLiteral("Checking the user ID"));
        result.status = -100;
        return result;
    }
    // The sign-on's answer is read here, not through Result_Protocol: its row
    // carries the session key, which is wiped once bound below, and an answer
    // object would keep a further copy of the whole row.
    result.status = rows->text(0, u"SQLstatus").toInt();
    result.message = rows->text(0, u"sqlmsg");
    result.detail = rows->text(0, u"sqlmsg2");
    result.mustChangePassword = rows->text(0, u"must_change") == QLatin1String("Y");
    // The refusal goes back without a box, with message and detail for the caller to show. An
    // earlier working connection has not been touched at this point.
    if (result.status < 0)
        return result;

    // The password was right: open the working connection and bind it to the
    // session the sign-on opened.
    if (m_work && wms::workingDatabase() == m_work.get())
        installWorkingDatabase(nullptr);
    // The assignment destroys any earlier working connection, which is why the program-wide
    // pointer to it was withdrawn just before.
    m_work = m_factory(Settings.workConnection());
    m_work->setQueryTimeout(Program().Query_Timeout);
    if (!m_work->open(&error)) {
        showLoginError(error.number, error.description, QStringLiteral("Opening the working connection"));
        m_work.reset();
        result.status = -100;
        return result;
    }
    QString key = rows->text(0, u"session_key");
    QString bind = QStringLiteral("exec user_session_open ") + cLiteral(key);
    wipe(key);
    const Result_Protocol bound = Result_Protocol::of(m_work->query(bind, &error));
    wipe(bind);
    if (!bound.done()) {
        // If the server answered, its own message explains the refusal; otherwise only the
        // database error is there to show.
        showLoginError(error.number, bound.answered ? bound.sqlmsg : error.description,
                       QStringLiteral("Opening the working connection"));
        m_work->close();
        m_work.reset();
        result.status = -100;
        return result;
    }
    QString rebindKey = bound.text(u"rebind_key");
    m_work->setSessionKey(rebindKey);
    wipe(rebindKey);
    // The order matters: this fills User_ID, which setSessionIdentity needs next, and Resize_Grid,
    // which applyConfiguration combines with the configured setting further down.
    applyProfile(*rows);
    m_work->setSessionIdentity(User_ID, Station);
    // Installed only once it is open and bound, so the rest of the program does not see a
    // connection without a session.
    installWorkingDatabase(m_work.get());
    Signed_On = true;
    Program().Last_Activity_Time = QDateTime::currentDateTime();

    // The whole configuration as it stands now (the check login read only the
    // sign-on's settings); folder changes reach a user here.
    if (const auto config = m_work->query(QStringLiteral("exec about_system ")))
        applyConfiguration(*config);
    // The places amounts and quantities show with (core/NumberText.h).
    if (const auto known = m_work->query(QStringLiteral("exec number_places_get "))) {
        // Filled apart and handed over whole; if the query fails, the places in force stay. A row
        // of kind CURRENCY with code " jpy " and places 0 is stored as currency JPY with 0; any
        // other kind counts as a unit.
        NumberPlaces places;
        for (int r = 0; r < known->rowCount(); ++r) {
            const QString code = known->text(r, u"code").trimmed().toUpper();
            const int digits = known->text(r, u"places").toInt();
            (known->text(r, u"kind") == u"CURRENCY" ? places.currencies : places.units).insert(code, digits);
        }
        setNumberPlaces(std::move(places));
    }
    result.accepted = true;
    return result;
}

// Reads row 0 of the sign-on's answer, so the caller must have made sure that there is one.
void LoginClass::applyProfile(const ResultSet &rows)
{
    User_ID = rows.text(0, u"user_id").trimmed();
    User_Name = rows.text(0, u"UserName");
    User_Group = rows.text(0, u"user_group");
    Group_Name = rows.text(0, u"Group_Name");
    AccessLvl = rows.text(0, u"access_level").toInt();
    User_Language = rows.text(0, u"language").trimmed();
    User_Printer_Group = rows.text(0, u"printer_group");
    Resize_Form = rows.text(0, u"resize_form") == QLatin1String("Y");
    Resize_Grid = rows.text(0, u"resize_grid") == QLatin1String("Y");
    Resize_Menu = rows.text(0, u"resize_menu") == QLatin1String("Y");
    Back_Color = rows.text(0, u"back_color");
    SessionGlobals &g = Globals();
    g.Current_Warehouse = rows.text(0, u"Warehouse");
    g.Current_Client = rows.text(0, u"last_client");
    g.Current_Company = rows.text(0, u"last_company");
}

// The reverse of applyProfile, plus Signed_On: a field added there has to be cleared here too, or
// it would carry over to the next user. Connection settings and configuration stay for the next
// sign-on.
void LoginClass::clearUser()
{
    User_ID.clear();
    User_Name.clear();
    User_Group.clear();
    Group_Name.clear();
    AccessLvl = 0;
    User_Language.clear();
    User_Printer_Group.clear();
    Back_Color.clear();
    Resize_Form = Resize_Grid = Resize_Menu = false;
    Signed_On = false;
    Globals().Current_Client.clear();
    Globals().Current_Company.clear();
    Globals().Current_Warehouse.clear();
}

// Works on the signed-on session's own connection and for its own user only. Both strings are
// wiped on every path, so the caller has to ask for them again after a refusal.
LoginClass::PasswordChange LoginClass::changeOwnPassword(QString &current, QString &password)
{
    PasswordChange change;
    if (!m_work || !Signed_On) {
        wipe(current);
        wipe(password);
        change.message = QStringLiteral("Error! You are not signed on.");
        return change;
    }
    // The procedure takes the new password before the current one; swapping the two would test the
    // wrong text.
    QString call = QStringLiteral("exec change_password ") + cLiteral(User_ID) + QStringLiteral(", ")
                   + cLiteral(password.trimmed()) + QStringLiteral(", ") + cLiteral(current.trimmed())
                   + QStringLiteral(", 'N', ") + cLiteral(User_ID);
    wipe(current);
    wipe(password);
    DbError error;
    const auto rows = m_work->query(call, &error);
    wipe(call);
    if (!rows || rows->isEmpty()) {
        change.message = QStringLiteral("The password was not changed.");
        change.detail = error.description;
        return change;
    }
    const Result_Protocol answer = Result_Protocol::of(rows);
    change.changed = answer.done();
    change.message = answer.sqlmsg;
    // The second message is passed on only for a refusal; after a success detail stays unset.
    if (!change.changed)
        change.detail = answer.sqlmsg2;
    return change;
}

void LoginClass::Logout()
{
    // The server is told first, while the connection and User_ID still exist. The answer is not
    // looked at, so a failed call does not stop the local clean-up.
    if (m_work && Signed_On && !User_ID.isEmpty()) {
        m_work->query(QStringLiteral("exec system_logout ") + cLiteral(User_ID) + QStringLiteral(", ")
                      + cLiteral(Program().Product_Code));
    }
    if (m_work) {
        // Withdrawn before closing, so that nobody reaches a closed connection through the
        // program-wide pointer.
        if (wms::workingDatabase() == m_work.get())
            installWorkingDatabase(nullptr);
        m_work->close();
        m_work.reset();
    }
    clearUser();
}

// Runs with the few settings readable before the sign-on and again with all of them. The table is
// rebuilt each time, so a code that is absent mostly falls back to its default rather than its
// earlier value. The query timeout, key field length, support user and privileged group are the
// exceptions: they keep what they had.
void LoginClass::applyConfiguration(const ResultSet &rows)
{
    m_config.clear();
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Codes are stored trimmed and in upper case, so the lookups below must spell them in
        // upper case. If a code comes twice, the later row wins.
        const QString code = rows.text(r, u"Cfg_Code").trimmed().toUpper();
        if (!code.isEmpty())
            m_config.insert(code, {rows.text(r, u"cfg_value"), rows.text(r, u"description")});
    }
    auto value = [this](const char *code) { return m_config.value(QString::fromLatin1(code)).value; };
    auto has = [this](const char *code) { return m_config.contains(QString::fromLatin1(code)); };
    auto flag = [&value](const char *code) { return value(code).trimmed() == QLatin1String("Y"); };
    auto flagOr1 = [&value](const char *code) {
        const QString v = value(code).trimmed();
        return v == QLatin1String("Y") || v == QLatin1String("1");
    };
    // A blank text counts as not configured; any other is returned untrimmed.
    auto orStandard = [&value](const char *code) {
        const QString v = value(code);
        return v.trimmed().isEmpty() ? QStringLiteral("Standard") : v;
    };

    ProgramValues &p = Program();
    SessionGlobals &g = Globals();

    if (has("SQL_QUERYTIMEOUT")) {
        // A working connection that is already open was given the earlier timeout, so the new one
        // is passed on to it as well.
        p.Query_Timeout = queryTimeoutOf(value("SQL_QUERYTIMEOUT"));
        if (m_work)
            m_work->setQueryTimeout(p.Query_Timeout);
    }
    // One row supplies two names: its description becomes Company, its value the company for
    // reports.
    Company = m_config.value(QStringLiteral("COMPANY")).description;
    ReportCompany = value("COMPANY");
    Authorisation_Level = int(leadingNumber(value("AUTHORISATION")));
    const int productLength = int(leadingNumber(value("PRODUCT CFG")));
    // Zero, negative or unreadable gives 20, and 30 is the ceiling: 0 becomes 20, 12 stays 12 and
    // 45 becomes 30.
    Product_Length = productLength <= 0 ? 20 : (productLength >= 30 ? 30 : productLength);
    if (const int keyLength = int(leadingNumber(value("KEY FIELD"))); keyLength > 0)
        p.Key_Field_Length = keyLength;
    p.Numeric_Format = orStandard("NUMERIC FORMAT");
    p.Currency_Format = orStandard("CURRENCY FORMAT");
    p.Volume_Format = orStandard("VOLUME FORMAT");
    // Fixed, not configured; the suffix length set below must match this text's one character.
    p.Pallet_Check_Suffix = QStringLiteral("0");
    p.Speech_Enabled = flag("TEXT2SPEECH");

    g.Pallet_Check_Suffix_Length = 1;
    const int rowHeight = int(leadingNumber(value("GRIDROWHEIGHT")));
    g.Grid_Row_Height = rowHeight > 0 ? rowHeight : 240;
    g.Grid_Colour_Coding = value("COLOR_CODING") == QLatin1String("Y");
    g.Auto_Return_One_Row = flag("AUTORTN_1ROW");
    g.Email_Method = value("EMAIL_METHOD");
    g.Alert_Preview = flag("ALERT PREVIEW");
    g.Print_Queue_Enabled = flag("PRINT_QUEUE_ENABLED");
    g.Short_Pick_Alert = flagOr1("SHORT PICK");
    g.Short_Supplied_Alert = flagOr1("SHORT SUPPLIED");
    g.User_SO_Release = flag("USERSORELEASE");
    g.Bonded_Prefix = value("BONDED PREFIX");
    g.Bonded_Prefix_Length = int(g.Bonded_Prefix.size());
    // The rate applies to money: read exactly, as configured.
    g.GST_Percent = leadingDecimal(value("GST PERCENT"));
    const QString exportFormat = value("INTERFACE_FILE_EXPORT_UNICODE").trimmed();
    // Only the exact texts "-1" and "-2" are taken over; everything else, a missing setting
    // included, means 0.
    g.Export_Text_Format = (exportFormat == QLatin1String("-1") || exportFormat == QLatin1String("-2"))
                               ? exportFormat.toInt()
                               : 0;
    g.VMI_Client = value("VMI_CLIENT");
    g.VMI_Customer = value("VMI_CUSTOMER");
    g.VMI_Warehouse = value("VMI_WAREHOUSE");
    g.Excel_Title_Color = value("EXCELWSTITLECOLOR");
    // Either the configuration or the user's own profile can turn this on, so applyProfile has to
    // run before this is worked out for a user.
    g.Resize_Grids = value("RESIZE_GRID_ENABLED").trimmed().toUpper() == QLatin1String("Y") || Resize_Grid;
    g.Minute_Inactive = int(leadingNumber(value("MINUTE INACTIVE")));
    const QString timeDiff = value("TIME_DIFF").trimmed();
    // Only an empty setting means 30. A configured "0" stays 0, and so does a text that begins
    // with no number.
    g.Time_Diff = timeDiff.isEmpty() ? 30 : int(leadingNumber(timeDiff));

    if (!value("SUPPORT USER ID").trimmed().isEmpty())
        Support_User_ID = value("SUPPORT USER ID").trimmed();
    if (!value("PRIVILEGED GROUP").trimmed().isEmpty())
        Privileged_Group = value("PRIVILEGED GROUP").trimmed();
    Database_Version = value("CURRENT_WMS_VERSION").trimmed();
    // Comes last because it reads the folders from the table filled above.
    resolveFolders();
}

// Each folder is chosen from the configuration's value, the ini file's and the registry's. Only
// the reports have a further fallback, the Reports folder beside the program.
void LoginClass::resolveFolders()
{
    auto configured = [this](const char *code) { return m_config.value(QString::fromLatin1(code)).value; };
    DataPath = ProfileSettings::chooseFolder(configured("DATAPATH"), Settings.iniDataPath, Settings.regDataPath);
    ImagePath = ProfileSettings::chooseFolder(configured("IMAGEPATH"), Settings.iniImagePath, Settings.regImagePath);
    HelpPath = ProfileSettings::chooseFolder(configured("HELPPATH"), Settings.iniHelpPath, Settings.regHelpPath);
    ReportPath = ProfileSettings::chooseFolder(configured("REPORTPATH"), Settings.iniReportPath, Settings.regReportPath,
                                               QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports")));
    Web_Browser = Settings.webBrowser;
}

bool LoginClass::clocksAgree(const QDateTime &serverUtc, const QDateTime &workstationUtc, int allowedMinutes)
{
    // A time that could not be read counts as agreement, so it raises no clock complaint.
    if (!serverUtc.isValid() || !workstationUtc.isValid())
        return true;
    const qint64 seconds = std::abs(serverUtc.secsTo(workstationUtc));
    // The limit itself still agrees, in either direction: with 30 minutes, 1800 seconds pass and
    // 1801 do not. Widening before the multiplication keeps a large limit from overflowing int.
    return seconds <= qint64(allowedMinutes) * 60;
}

int LoginClass::queryTimeoutOf(const QString &value)
{
    const double seconds = std::floor(leadingNumber(value));
    // Under 600 seconds, or more than an int holds, gives 1800: "599" and an empty text become
    // 1800, "900.7" becomes 900. The range is tested on the double because converting one that is
    // too large to int is undefined.
    return seconds < 600 || seconds > 2147483647.0 ? 1800 : int(seconds);
}

bool LoginClass::versionsMatch(const QString &programVersion, const QString &databaseVersion)
{
    // Compares the leading "major.minor.patch" of both; the build number is free.
    static const QRegularExpression head(QStringLiteral("^\\s*(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const auto db = head.match(databaseVersion);
    if (!db.hasMatch())
        return true; // the database names no version
    const auto prog = head.match(programVersion);
    // The database names a version but the program's cannot be read, which counts as a mismatch.
    if (!prog.hasMatch())
        return false;
    for (int i = 1; i <= 3; ++i) {
        if (db.captured(i).toInt() != prog.captured(i).toInt())
            return false;
    }
    return true;
}

} // namespace wms
