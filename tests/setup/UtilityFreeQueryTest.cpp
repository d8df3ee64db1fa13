// The tool box's free query on the recording database: it runs a statement
// only after the database allowed and logged the run, never through the
// call texts, and lists the rows' "result" column.
#include "setup/frmUtilityMiscell.h"

#include "core/FlexGrid.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace wms;
using namespace wms::test;

namespace {

class UtilityFreeQueryTest : public ScreenFixture
{
protected:
    frmUtilityMiscell *openQuery(const QString &user)
    {
        session.User_ID = user;
        db.answer(QStringLiteral("parameter_get"), {QStringLiteral("row"), QStringLiteral("code"), QStringLiteral("title")},
                  {{1, QStringLiteral("SQL_QUERY"), QStringLiteral("Free Query")}});
        auto *form = open<frmUtilityMiscell>(QStringLiteral("frmUtilityMiscell"), QStringLiteral("mnuUtilityMiscell"));
        if (form) {
            clickGridRow(form->menuGrid(), 1, 1);
            form->grdMenu_Click();
        }
        return form;
    }

    static QStringList listed(const QListWidget *list)
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
};

TEST_F(UtilityFreeQueryTest, RunsOnlyWhatTheDatabaseAllowedAndListsTheResultColumn)
{
    frmUtilityMiscell *form = openQuery(QStringLiteral("HOBKERZ2"));
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(child<QGroupBox>(form, "fraSQLQuery")->isHidden());
    auto *sql = child<QPlainTextEdit>(form, "txtSQL");
    auto *list = child<QListWidget>(form, "lstResult");
    const QString statement = QStringLiteral("select item_no as result, qty from calls.get_stock()");
    sql->setPlainText(statement);

    // The database refuses the first run and allows the next ones; the
    // statement answers rows with a result column, then rows without one.
    db.answerStatus(QStringLiteral("sql_query_run_log"), -1, QStringLiteral("Error! The free query is for support staff only."));
    db.answerStatus(QStringLiteral("sql_query_run_log"), 0);
    db.answer(QStringLiteral("select item_no"), {QStringLiteral("Result"), QStringLiteral("qty")},
              {{QStringLiteral("JUICE-1L"), 5}, {QVariant(), 1}, {QStringLiteral("TEA-BOX"), 2}});
    db.answer(QStringLiteral("select item_no"), {QStringLiteral("item_no")}, {{QStringLiteral("JUICE-1L")}});

    // Refused by the database: the statement is not run.
    form->cmdUpdate_Click();
    EXPECT_TRUE(db.freeQueries().isEmpty());
    EXPECT_TRUE(db.lastCall().contains(QStringLiteral("sql_query_run_log")));

    // Allowed: the statement goes on the free-query path, as typed, and the
    // rows' result column is listed in order (a null as an empty line).
    form->cmdUpdate_Click();
    EXPECT_EQ(db.freeQueries(), QStringList{statement});
    EXPECT_EQ(listed(list), (QStringList{QStringLiteral("JUICE-1L"), QString(), QStringLiteral("TEA-BOX")}));
    for (const QString &call : db.calls())
        EXPECT_FALSE(call.startsWith(QStringLiteral("select item_no"))) << "the statement never goes as a call text";

    // Rows without a result column list nothing.
    form->cmdUpdate_Click();
    EXPECT_EQ(db.freeQueries().size(), 2);
    EXPECT_TRUE(listed(list).isEmpty());
}

TEST_F(UtilityFreeQueryTest, AnotherUserSeesNoQueryAndProcessRunsNothing)
{
    frmUtilityMiscell *form = openQuery(QStringLiteral("HOBKERX2"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(child<QGroupBox>(form, "fraSQLQuery")->isHidden());
    child<QPlainTextEdit>(form, "txtSQL")->setPlainText(QStringLiteral("select 1 as result"));
    db.clearCalls();
    form->cmdUpdate_Click();
    EXPECT_TRUE(db.freeQueries().isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("sql_query_run_log")).isEmpty());
}

} // namespace
