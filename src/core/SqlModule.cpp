/*
 * Hands out database connections made by a factory function that is looked up in a library loaded
 * at run time. One shared state, guarded by a mutex, keeps the factory, the library and the last
 * error. A preload thread can fill it early; a request for a connection waits for that thread, or
 * loads the library itself when no factory is there yet. When loading fails, callers still get a
 * connection object, one that refuses every operation and reports why.
 */
#include "core/SqlModule.h"

#include "core/SharedLibrary.h"

#include <QLibrary>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace wms {

namespace {

struct ModuleState
{
    std::mutex mutex;
    std::condition_variable done;
    bool loading = false; // a preload thread is at work
    // Set only when the library itself gave the factory; a linked factory leaves it false, so
    // checks look at factory too.
    bool loaded = false;
    SqlDatabaseFactory factory = nullptr;
    QString error;
    std::unique_ptr<QLibrary> library; // stays loaded: its code serves every connection
};

ModuleState &state()
{
    // Never destroyed: a preload may still be at work when the program ends.
    static ModuleState *s = new ModuleState;
    return *s;
}

// Loads the module; called with the state's mutex not held.
void loadModule(const QString &programFolder, QString *error, std::unique_ptr<QLibrary> *library,
                SqlDatabaseFactory *factory)
{
    *library = SharedLibrary::loadModule(QStringLiteral("wms_sql"), error, programFolder);
    if (!*library)
        return;
    if (const auto f = reinterpret_cast<SqlDatabaseFactory>((*library)->resolve("wms_sql_database_new")))
        *factory = f;
    else
        *error = QStringLiteral("The program's module wms_sql is not of this version of the program.");
}

// The factory, loading the module when nobody has yet; *error when none.
SqlDatabaseFactory moduleFactory(QString *error)
{
    ModuleState &s = state();
    std::unique_lock lock(s.mutex);
    // Returns at once when no preload is at work; otherwise the mutex is released while waiting,
    // so the preload thread can store its result.
    s.done.wait(lock, [&s] { return !s.loading; });
    // A failed load leaves both unset, so the next call tries again, this time without a program
    // folder. The mutex stays held meanwhile, and other callers wait for the outcome.
    if (!s.loaded && !s.factory) {
        std::unique_ptr<QLibrary> library;
        SqlDatabaseFactory factory = nullptr;
        QString why;
        loadModule(QString(), &why, &library, &factory);
        s.factory = factory;
        s.library = std::move(library);
        s.error = why;
        s.loaded = factory != nullptr;
    }
    if (!s.factory && error)
        *error = QStringLiteral("The database cannot be reached: ") + s.error;
    return s.factory;
}

// Stands in for a connection when the module is missing: every open fails
// with the reason, nothing is ever sent.
class MissingDatabase final : public Database
{
public:
    MissingDatabase(QString database, QString why)
        : m_database(std::move(database))
        , m_why(std::move(why))
    {
    }
    bool open(DbError *error) override
    {
        if (error) {
            *error = DbError();
            error->number = DbError::NotConnected;
            error->description = m_why;
            error->source = QStringLiteral("wms_sql");
            error->connectionLost = true;
        }
        return false;
    }
    void close() override {}
    bool isOpen() const override { return false; }
    QString databaseName() const override { return m_database; }
    std::optional<ResultSet> query(const QString &, DbError *error) override
    {
        // Called only to fill in the error; its result is always false.
        open(error);
        return std::nullopt;
    }
    bool execute(const QString &, DbError *error) override { return open(error); }
    bool beginTransaction() override { return false; }
    bool commit() override { return false; }
    bool rollback() override { return false; }
    bool inTransaction() const override { return false; }
    void setQueryTimeout(int seconds) override { m_timeout = seconds; }
    int queryTimeout() const override { return m_timeout; }
    void setSessionIdentity(const QString &, const QString &) override {}

private:
    QString m_database;
    QString m_why;
    int m_timeout = 1800;
};

} // namespace

std::unique_ptr<Database> newSqlDatabase(const ConnectionSettings &settings)
{
    QString why;
    // The factory returns a bare pointer, which the caller owns from here on.
    if (const SqlDatabaseFactory factory = moduleFactory(&why))
        return std::unique_ptr<Database>(factory(settings));
    return std::make_unique<MissingDatabase>(settings.database, why);
}

QString sqlModuleError()
{
    QString why;
    moduleFactory(&why);
    return why;
}

void preloadSqlModule(const QString &programFolder)
{
    ModuleState &s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.loading || s.loaded || s.factory)
            return;
        // Set before the thread starts, so that a connection asked for right after this call waits
        // instead of loading the library a second time.
        s.loading = true;
    }
    std::thread([programFolder] {
        ModuleState &s = state();
        std::unique_ptr<QLibrary> library;
        SqlDatabaseFactory factory = nullptr;
        QString why;
        loadModule(programFolder, &why, &library, &factory);
        {
            std::lock_guard lock(s.mutex);
            // The result and the end of loading are stored under one lock: a waiter that sees
            // loading false also sees the factory or the error.
            s.factory = factory;
            s.library = std::move(library);
            s.error = why;
            s.loaded = factory != nullptr;
            s.loading = false;
        }
        s.done.notify_all();
    }).detach();
}

// Call it before any preload or first connection: with factory set, neither of them loads the
// library.
void useLinkedSqlDatabase(SqlDatabaseFactory factory)
{
    ModuleState &s = state();
    std::lock_guard lock(s.mutex);
    s.factory = factory;
}

} // namespace wms
