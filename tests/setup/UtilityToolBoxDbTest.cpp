// The tool box on the real database: a group's menu lists exactly the tools
// the group holds, whatever group the screen names.
#include "setup/frmUtilityMiscell.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/SignedOnDbFixture.h"

#include <QCoreApplication>
#include <QSet>

using namespace wms;
using namespace wms::test;

namespace {

const QStringList kFiveTools = {QStringLiteral("BOOKED_STOCK_CORRECTION"), QStringLiteral("PALLET_MERGE"),
                                QStringLiteral("SYNLOCATION"), QStringLiteral("UOM_AMEND"),
                                QStringLiteral("WALK SEQ")};

class UtilityToolBoxDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        SignedOnDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A group with the tool box's right and five of its tools; a sixth
        // entry is listed but not granted.
        QString sql = QStringLiteral(
            "insert into user_group (groupid, group_name, access_level) values ('TOOLS5', 'Five tools', 40);"
            "insert into user_profile (user_id, user_name, user_group, access_lvl) values ('TOOLER', 'Tool user', 'TOOLS5', 40);"
            "insert into user_group_menu (groupid, product_code, option_name, grant_flag) "
            "  values ('TOOLS5', 'WMS', 'mnuUtilityMiscell', 'Y');"
            "insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
            "  values ('TOOLS5', 'MISCELL_UTILITY_WMS', 'DB_INITIATE', 'N');");
        for (const QString &tool : kFiveTools)
            sql += QStringLiteral("insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
                                  "values ('TOOLS5', 'MISCELL_UTILITY_WMS', '%1', 'Y');")
                       .arg(tool);
        ASSERT_TRUE(testDb->adminExec(sql));
    }

    QStringList menuCodes(const QString &user, const QString &group)
    {
        signOnSession(user, QString());
        session.User_Group = group;
        auto form = std::make_unique<frmUtilityMiscell>();
        form->Load();
        QStringList codes;
        for (int row = 1; row < form->menuGrid()->Rows(); ++row) {
            EXPECT_EQ(form->menuGrid()->TextMatrix(row, 0), QString::number(row));
            codes << form->menuGrid()->TextMatrix(row, 1);
        }
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return codes;
    }
};

TEST_F(UtilityToolBoxDbTest, AMemberSeesExactlyTheToolsOfTheGroup)
{
    const QStringList codes = menuCodes(QStringLiteral("TOOLER"), QStringLiteral("TOOLS5"));
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()), QSet<QString>(kFiveTools.begin(), kFiveTools.end()));
    EXPECT_EQ(codes.size(), kFiveTools.size()) << "each tool once";
}

TEST_F(UtilityToolBoxDbTest, NamingAnotherGroupListsOnlyTheUsersOwnTools)
{
    // The administrators hold every tool; the member still gets the group's five.
    const QStringList codes = menuCodes(QStringLiteral("TOOLER"), QStringLiteral("ADMINISTRATORS"));
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()), QSet<QString>(kFiveTools.begin(), kFiveTools.end()));
}

TEST_F(UtilityToolBoxDbTest, TheAdministratorsHoldEveryToolOfTheList)
{
    const QStringList codes = menuCodes(QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"));
    EXPECT_EQ(codes.size(), scalar(QStringLiteral("select count(*) from parameter "
                                                  "where param_group = 'MISCELL_UTILITY_WMS' and active_flag = 'Y'"))
                                .toInt());
    EXPECT_TRUE(codes.contains(QStringLiteral("DB_INITIATE")));
}

TEST_F(UtilityToolBoxDbTest, OtherCodeListsStillIgnoreTheGroup)
{
    signOnSession(QStringLiteral("TOOLER"), QString());
    const auto withGroup = ExecuteSQL(Procedure_Call_Text(QStringLiteral("parameter_get"))
                                          .arg(QStringLiteral("GROUP_ACCESS"), TypeCode::C)
                                          .arg(QString(), TypeCode::C)
                                          .arg(QStringLiteral("DESC"), TypeCode::C)
                                          .arg(QStringLiteral("TOOLS5"), TypeCode::C)
                                          .text());
    ASSERT_TRUE(withGroup.has_value());
    EXPECT_EQ(withGroup->rowCount(),
              scalar(QStringLiteral("select count(*) from parameter where param_group = 'GROUP_ACCESS' and active_flag = 'Y'"))
                  .toInt());
}

} // namespace
