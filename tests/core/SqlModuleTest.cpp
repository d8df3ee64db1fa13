#include "core/SqlDatabase.h"
#include "core/SqlModule.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

Database *linkedConnection(const ConnectionSettings &settings) { return new SqlDatabase(settings); }

ConnectionSettings someSettings()
{
    ConnectionSettings settings;
    settings.driver = QStringLiteral("QPSQL");
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = 1;
    settings.database = QStringLiteral("nowhere");
    settings.user = QStringLiteral("nobody");
    return settings;
}

} // namespace

// The module takes what it uses of core from the program, which a test program
// does not export: loaded here it cannot fit, as a module of another build
// would not. The connection then says why, and nothing crashes.
TEST(SqlModule, AModuleThatCannotBeLoadedGivesAConnectionThatSaysWhy)
{
    useLinkedSqlDatabase(nullptr);
    auto connection = newSqlDatabase(someSettings());
    const QString why = sqlModuleError();
    useLinkedSqlDatabase(&linkedConnection);

    ASSERT_NE(connection, nullptr);
    DbError error;
    EXPECT_FALSE(connection->open(&error));
    EXPECT_FALSE(connection->isOpen());
    EXPECT_TRUE(error.connectionLost);
    EXPECT_NE(error.number, 0);
    EXPECT_TRUE(error.description.contains(QStringLiteral("wms_sql"))) << error.description.toStdString();
    EXPECT_EQ(why, error.description);
    EXPECT_EQ(connection->databaseName(), QStringLiteral("nowhere"));
    DbError callError;
    EXPECT_FALSE(connection->query(QStringLiteral("exec get_server_date"), &callError).has_value());
    EXPECT_EQ(callError.description, error.description);
    EXPECT_FALSE(connection->beginTransaction());
}

TEST(SqlModule, ALinkedFactoryIsUsedInsteadOfTheModule)
{
    useLinkedSqlDatabase(&linkedConnection);
    auto connection = newSqlDatabase(someSettings());
    EXPECT_NE(dynamic_cast<SqlDatabase *>(connection.get()), nullptr);
    EXPECT_TRUE(sqlModuleError().isEmpty());
}
