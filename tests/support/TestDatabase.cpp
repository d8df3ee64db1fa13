#include "support/TestDatabase.h"

#include "core/SqlDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

namespace wms::test {

namespace {
constexpr auto kInfoVariable = "WMS_TEST_DB_INFO";
}

QHash<QString, QString> TestDatabase::readInfo()
{
    QHash<QString, QString> info;
    QFile file(qEnvironmentVariable(kInfoVariable));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return info;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const auto eq = line.indexOf(u'=');
        if (eq > 0)
            info.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return info;
}

bool TestDatabase::clusterAvailable()
{
    return !readInfo().value(QStringLiteral("PORT")).isEmpty();
}

TestDatabase::TestDatabase(const QString &templateName)
    : m_info(readInfo())
{
    if (m_info.value(QStringLiteral("PORT")).isEmpty()) {
        m_error = QStringLiteral("no test cluster (set %1)").arg(QLatin1String(kInfoVariable));
        return;
    }
    static QAtomicInt counter;
    m_name = QStringLiteral("wms_t%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
    const QString templ = templateName.isEmpty() ? m_info.value(QStringLiteral("TEMPLATE")) : templateName;
    // Admin statements are not call texts: they use a raw connection of their own.
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin-") + m_name);
        raw.setHostName(m_info.value(QStringLiteral("SOCKET")));
        raw.setPort(m_info.value(QStringLiteral("PORT")).toInt());
        raw.setDatabaseName(QStringLiteral("postgres"));
        raw.setUserName(m_info.value(QStringLiteral("ADMIN_USER")));
        if (!raw.open()) {
            m_error = raw.lastError().text();
        } else {
            // File copy: the throwaway cluster runs without fsync, so copying
            // the template's files costs about half of writing every block to
            // the WAL (the default), once per test.
            QSqlQuery create(raw);
            if (!create.exec(QStringLiteral("create database %1 template %2 strategy file_copy").arg(m_name, templ)))
                m_error = create.lastError().text();
            else
                m_valid = true;
            raw.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin-") + m_name);
}

TestDatabase::~TestDatabase()
{
    if (!m_valid)
        return;
    QSqlDatabase::removeDatabase(QStringLiteral("fixture-") + m_name);
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin-") + m_name);
        raw.setHostName(m_info.value(QStringLiteral("SOCKET")));
        raw.setPort(m_info.value(QStringLiteral("PORT")).toInt());
        raw.setDatabaseName(QStringLiteral("postgres"));
        raw.setUserName(m_info.value(QStringLiteral("ADMIN_USER")));
        if (raw.open()) {
            QSqlQuery drop(raw);
            drop.exec(QStringLiteral("drop database if exists %1 with (force)").arg(m_name));
            raw.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin-") + m_name);
}

ConnectionSettings TestDatabase::workSettings() const
{
    ConnectionSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = m_info.value(QStringLiteral("PORT")).toInt();
    s.database = m_name;
    s.user = m_info.value(QStringLiteral("WORK_USER"));
    s.passFile = m_info.value(QStringLiteral("PASSFILE"));
    return s;
}

QString TestDatabase::serverLogPath() const
{
    return m_info.value(QStringLiteral("DIR")) + QStringLiteral("/cluster/server.log");
}

ConnectionSettings TestDatabase::checkSettings() const
{
    ConnectionSettings s = workSettings();
    s.user = m_info.value(QStringLiteral("CHECK_USER"));
    return s;
}

bool TestDatabase::writeProfileFile(const QString &path) const
{
    const ConnectionSettings check = checkSettings();
    QFile ini(path);
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[DATABASE]\nDRIVER=QPSQL\nSERVER=%1\nPORT=%2\nAPPLICATION_DB=%3\n"
                             "LOGIN_UID=%4\nDATABASE_UID=%5\nPASSFILE=%6\n")
                  .arg(check.host)
                  .arg(check.port)
                  .arg(check.database, check.user, workSettings().user, check.passFile)
                  .toUtf8());
    return ini.flush();
}

std::unique_ptr<SqlDatabase> TestDatabase::connectAsWorker()
{
    // The fixture's connection asks the server whether a call only reads when
    // it must know (after a lost connection, per procedure), instead of
    // reading the whole function catalogue at every test's first connect: on
    // a fresh copy of the template that read is the largest single statement
    // of most tests. The program's own working connection still reads it.
    ConnectionSettings settings = workSettings();
    settings.preloadReadOnlyCalls = false;
    auto db = std::make_unique<SqlDatabase>(settings);
    if (db->open())
        signOnWorker(*db, QStringLiteral("ADMIN"));
    return db;
}

bool TestDatabase::signOnWorker(SqlDatabase &worker, const QString &userId, const QString &station)
{
    const QString key = openTestSession(userId, station, true);
    return !key.isEmpty() && presentSessionKey(worker, key);
}

QString TestDatabase::openTestSession(const QString &userId, const QString &station, bool endEarlier)
{
    // Test sessions use a product code of their own, so that they never count
    // as a sign-on of the program's product (the program may sign on the same user).
    static QAtomicInt counter;
    const QString key = QStringLiteral("testkey%1x%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
    const QString user = userId.trimmed().toUpper();
    if (endEarlier
        && !adminExec(QStringLiteral("update user_session set ended_at = now(), end_reason = 'test sign-on' "
                                     "where product_code = 'DBTEST' and ended_at is null")))
        return {};
    const auto made = adminQuery(QStringLiteral("insert into user_session (user_id, station, product_code, key_hash) "
                                                "select user_id, '%1', 'DBTEST', digest('%2', 'sha256') from user_profile "
                                                "where user_id = '%3' returning session_id")
                                     .arg(QString(station).replace(u'\'', QStringLiteral("''")), key,
                                          QString(user).replace(u'\'', QStringLiteral("''"))));
    return made && made->rowCount() == 1 ? key : QString();
}

bool TestDatabase::presentSessionKey(SqlDatabase &worker, const QString &key)
{
    const auto bound = worker.query(QStringLiteral("exec user_session_open N'%1'").arg(key));
    if (!bound || bound->isEmpty() || bound->text(0, u"SQLstatus").toInt() != 0)
        return false;
    worker.setSessionKey(bound->text(0, u"rebind_key"));
    worker.setSessionIdentity(bound->text(0, u"user_id"), QString());
    return true;
}

namespace {
QSqlDatabase fixtureConnection(const QString &name, const QHash<QString, QString> &info)
{
    const QString connection = QStringLiteral("fixture-") + name;
    QSqlDatabase raw = QSqlDatabase::contains(connection) ? QSqlDatabase::database(connection, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    if (!raw.isOpen()) {
        raw.setHostName(info.value(QStringLiteral("SOCKET")));
        raw.setPort(info.value(QStringLiteral("PORT")).toInt());
        raw.setDatabaseName(name);
        raw.setUserName(info.value(QStringLiteral("ADMIN_USER")));
        raw.open();
    }
    return raw;
}
} // namespace

bool TestDatabase::adminExec(const QString &sql)
{
    QSqlQuery q(fixtureConnection(m_name, m_info));
    if (!q.exec(sql)) {
        m_error = q.lastError().text();
        return false;
    }
    return true;
}

bool TestDatabase::grantOption(const QString &group, const QString &option)
{
    return adminExec(QStringLiteral("insert into user_group_menu (groupid, product_code, option_name, grant_flag) "
                                    "values ('%1', 'WMS', '%2', 'Y') on conflict (groupid, product_code, option_name) "
                                    "do update set grant_flag = 'Y'")
                         .arg(QString(group).replace(u'\'', QStringLiteral("''")),
                              QString(option).replace(u'\'', QStringLiteral("''"))));
}

bool TestDatabase::makeCallNames(const QStringList &procedures)
{
    for (const QString &name : procedures)
        if (!adminExec(QStringLiteral("insert into call_right (proc_name) values ('%1') on conflict do nothing")
                           .arg(QString(name).replace(u'\'', QStringLiteral("''")))))
            return false;
    return adminExec(QStringLiteral("select call_wrappers_make()"));
}

std::optional<ResultSet> TestDatabase::adminQuery(const QString &sql)
{
    QSqlQuery q(fixtureConnection(m_name, m_info));
    if (!q.exec(sql)) {
        m_error = q.lastError().text();
        return std::nullopt;
    }
    const QSqlRecord record = q.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    ResultSet rows(columns);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        rows.appendRow(row);
    }
    return rows;
}

void DatabaseTest::SetUp()
{
    if (!qEnvironmentVariableIsSet(kInfoVariable))
        GTEST_SKIP() << "no test cluster; run through ctest";
    testDb = std::make_unique<TestDatabase>();
    ASSERT_TRUE(testDb->isValid()) << testDb->error().toStdString();
    db = testDb->connectAsWorker();
    ASSERT_TRUE(db->isOpen()) << "cannot connect as the working login";
    ASSERT_TRUE(signOnAs(QStringLiteral("ADMIN"))) << "cannot sign the working connection on";
}

bool DatabaseTest::signOnAs(const QString &userId, const QString &station)
{
    return testDb && db && testDb->signOnWorker(*db, userId, station);
}

void DatabaseTest::TearDown()
{
    db.reset();
    testDb.reset();
}

} // namespace wms::test
