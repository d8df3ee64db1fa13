// The tool box's free query, for support staff only: the typed statement
// runs on the database's free-query path (one statement, read-only, under
// the statement time-out, with the working login's rights) after the
// database has logged the run and allowed the user.
#include "setup/UtilityTool.h"

#include "core/Config.h"
#include "core/Database.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace wms {

namespace {

// The support staff's user-ID prefix: the setting, else the first seven
// characters of the support user's ID.
QString supportUserPrefix()
{
    const QString prefix = Read_System_Config(QStringLiteral("SUPPORT USER PREFIX"), QString()).trimmed();
    return prefix.isEmpty() ? Current_Login()->Support_User_ID.left(7) : prefix;
}

// Whether a user ID begins with the prefix, letter case included.
bool isSupportUser(const QString &userId, const QString &prefix)
{
    return !prefix.isEmpty() && userId.left(7) == prefix;
}

class FreeQueryTool final : public UtilityTool
{
public:
    explicit FreeQueryTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("SQL_QUERY")})
    {
        fraSQLQuery = addFrame(QStringLiteral("fraSQLQuery"));
        txtSQL = makeNamed<QPlainTextEdit>(fraSQLQuery, QStringLiteral("txtSQL"));
        lstResult = makeNamed<QListWidget>(fraSQLQuery, QStringLiteral("lstResult"));
        auto *layout = new QVBoxLayout(fraSQLQuery);
        layout->addWidget(txtSQL, 1);
        layout->addWidget(lstResult, 2);
    }

    void setUp() override
    {
        // Only support staff see the query; for anyone else the box stays
        // empty and Process does nothing.
        if (isSupportUser(signedOnUserId(), supportUserPrefix())) {
            showFrame(fraSQLQuery);
        } else {
            txtSQL->clear();
            lstResult->clear();
        }
    }

    void update() override { Run_SQL_Query(); }

private:
    void Run_SQL_Query()
    {
        const QString sql = txtSQL->toPlainText().trimmed();
        if (sql.isEmpty() || fraSQLQuery->isHidden())
            return;
        lstResult->clear();
        // The database logs the run and refuses anyone but support staff.
        Result_Protocol allowed;
        if (!Run_Procedure(Procedure_Call_Text(QStringLiteral("sql_query_run_log")).arg(sql, TypeCode::C), true, &allowed)
            || !allowed.done())
            return;
        Database *db = workingDatabase();
        if (!db)
            return;
        DbError error;
        std::optional<ResultSet> rows;
        {
            WaitCursor wait;
            rows = db->freeQuery(sql, &error);
        }
        if (!rows) {
            Show_Message(error.description, {}, Msg::Critical);
            return;
        }
        const int column = rows->columnIndex(QStringLiteral("result"));
        if (column < 0)
            return;
        for (int r = 0; r < rows->rowCount(); ++r)
            lstResult->addItem(rows->text(r, column));
    }

    QGroupBox *fraSQLQuery = nullptr;
    QPlainTextEdit *txtSQL = nullptr;
    QListWidget *lstResult = nullptr;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(FreeQueryTool);

} // namespace wms
