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

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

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

namespace {
// A statement of the cluster's superuser in the database postgres over the
// named connection (opened when it is not); the error, empty on success.
QString clusterStatement(const QHash<QString, QString> &info, const QString &connection, const QString &sql)
{
    QSqlDatabase raw = QSqlDatabase::contains(connection) ? QSqlDatabase::database(connection, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    if (!raw.isOpen()) {
        raw.setHostName(info.value(QStringLiteral("SOCKET")));
        raw.setPort(info.value(QStringLiteral("PORT")).toInt());
        raw.setDatabaseName(QStringLiteral("postgres"));
        raw.setUserName(info.value(QStringLiteral("ADMIN_USER")));
        if (!raw.open())
            return raw.lastError().text();
    }
    QSqlQuery statement(raw);
    return statement.exec(sql) ? QString() : statement.lastError().text();
}

// File copy: the throwaway cluster runs without fsync, so copying the
// template's files costs about half of writing every block to the WAL (the
// default), once per test.
QString createStatement(const QString &name, const QString &templ)
{
    return QStringLiteral("create database %1 template %2 strategy file_copy").arg(name, templ);
}

QString dropStatement(const QString &name)
{
    return QStringLiteral("drop database if exists %1 with (force)").arg(name);
}

bool g_copiesAside = false;

// The copies of the template a test program makes and drops, on a thread of
// their own with one superuser connection to the cluster. A copy with file
// copy waits for two checkpoints of the whole cluster and a drop for one;
// with every entry of a run making copies, the checkpointer's turn comes
// slowly. So while a test runs the next test's copy is made (only when the
// program has a further test to run), and a test's copy is dropped without
// the next test waiting for it. The program ends with no copy of its own
// left (finishTestDatabases, called by the test main).
class CopyMaker
{
public:
    static CopyMaker &instance()
    {
        static CopyMaker maker;
        return maker;
    }

    // A copy of the template under a new name: the one made ahead when it is
    // of this template, else one made now. The error is empty on success.
    QString take(const QHash<QString, QString> &info, const QString &templ, QString *name)
    {
        std::shared_future<QString> made;
        {
            std::unique_lock lock(m_mutex);
            m_info = info;
            if (m_spare && m_spareTemplate == templ) {
                *name = m_spareName;
                made = *m_spare;
                m_spare.reset();
            } else {
                *name = newName();
                made = queue(Job::Create, *name, templ);
            }
        }
        return made.get();
    }

    // Makes the next copy of the template while the caller's test runs.
    void makeAhead(const QString &templ)
    {
        std::unique_lock lock(m_mutex);
        if (m_spare)
            return;
        m_spareTemplate = templ;
        m_spareName = newName();
        m_spare = queue(Job::Create, m_spareName, templ);
    }

    void drop(const QHash<QString, QString> &info, const QString &name)
    {
        std::unique_lock lock(m_mutex);
        m_info = info;
        queue(Job::Drop, name, {});
    }

    // Drops the copy made ahead and waits for every drop: nothing of the
    // program's is left on the cluster.
    void finish()
    {
        {
            std::unique_lock lock(m_mutex);
            if (m_spare) {
                queue(Job::Drop, m_spareName, {});
                m_spare.reset();
            }
            if (!m_thread.joinable())
                return;
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    enum class Job { Create, Drop };
    struct Task
    {
        Job job;
        QString name;
        QString templ;
        std::promise<QString> done;
    };

    CopyMaker() = default;
    ~CopyMaker() { finish(); }

    static QString newName()
    {
        static int counter = 0;
        return QStringLiteral("wms_t%1_%2").arg(QCoreApplication::applicationPid()).arg(counter++);
    }

    // Called with the mutex held.
    std::shared_future<QString> queue(Job job, const QString &name, const QString &templ)
    {
        Task task{job, name, templ, {}};
        std::shared_future<QString> result = task.done.get_future().share();
        m_tasks.push_back(std::move(task));
        if (!m_thread.joinable()) {
            m_stopping = false;
            m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_all();
        return result;
    }

    void run()
    {
        const QString connection = QStringLiteral("admin-copies");
        for (;;) {
            Task task;
            QHash<QString, QString> info;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
                if (m_tasks.empty())
                    break;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
                info = m_info;
            }
            task.done.set_value(clusterStatement(
                info, connection, task.job == Job::Create ? createStatement(task.name, task.templ) : dropStatement(task.name)));
        }
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    std::thread m_thread;
    bool m_stopping = false;
    QHash<QString, QString> m_info;
    std::optional<std::shared_future<QString>> m_spare;
    QString m_spareName;
    QString m_spareTemplate;
};

// Whether the program runs a test after the one running now (in the order
// GoogleTest runs them, unshuffled).
bool aTestFollows()
{
    const ::testing::UnitTest *unit = ::testing::UnitTest::GetInstance();
    const ::testing::TestInfo *current = unit->current_test_info();
    if (!current || GTEST_FLAG_GET(shuffle))
        return false;
    bool passed = false;
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
        const ::testing::TestSuite *suite = unit->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const ::testing::TestInfo *test = suite->GetTestInfo(j);
            if (test == current)
                passed = true;
            else if (passed && test->should_run())
                return true;
        }
    }
    return false;
}
} // namespace

void makeTestDatabasesAside()
{
    g_copiesAside = true;
}

void finishTestDatabases()
{
    if (g_copiesAside)
        CopyMaker::instance().finish();
}

TestDatabase::TestDatabase(const QString &templateName)
    : m_info(readInfo())
{
    if (m_info.value(QStringLiteral("PORT")).isEmpty()) {
        m_error = QStringLiteral("no test cluster (set %1)").arg(QLatin1String(kInfoVariable));
        return;
    }
    const QString templ = templateName.isEmpty() ? m_info.value(QStringLiteral("TEMPLATE")) : templateName;
    if (g_copiesAside) {
        m_error = CopyMaker::instance().take(m_info, templ, &m_name);
        if (m_error.isEmpty() && aTestFollows())
            CopyMaker::instance().makeAhead(templ);
    } else {
        static QAtomicInt counter;
        m_name = QStringLiteral("wms_t%1_s%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
        // Admin statements are not call texts: they use a raw connection of their own.
        m_error = clusterStatement(m_info, QStringLiteral("admin-") + m_name, createStatement(m_name, templ));
        QSqlDatabase::removeDatabase(QStringLiteral("admin-") + m_name);
    }
    m_valid = m_error.isEmpty();
}

TestDatabase::~TestDatabase()
{
    if (!m_valid)
        return;
    QSqlDatabase::removeDatabase(QStringLiteral("fixture-") + m_name);
    if (g_copiesAside) {
        CopyMaker::instance().drop(m_info, m_name);
        return;
    }
    clusterStatement(m_info, QStringLiteral("admin-") + m_name, dropStatement(m_name));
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
    auto db = connectWorker();
    if (db->isOpen())
        signOnWorker(*db, QStringLiteral("ADMIN"));
    return db;
}

std::unique_ptr<SqlDatabase> TestDatabase::connectWorker()
{
    ConnectionSettings settings = workSettings();
    settings.preloadReadOnlyCalls = false;
    auto db = std::make_unique<SqlDatabase>(settings);
    db->open();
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
    db = testDb->connectWorker();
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
