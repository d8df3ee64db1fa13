// The tool box's database maintenance: the backup request, which the
// database answers with the installation's own backup command, and the
// clearing of a system log up to an end date.
#include "setup/UtilityTool.h"

#include "core/Config.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "pickers/GridLayout.h"
#include "session/AuthoriserClass.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wms {

namespace {

// Serves two tools from one class: the backup borrows the form's shared file frame, while the log
// clearing has a frame of its own. setUp and update both branch on the selected tool, and
// lblAction's tag carries the chosen log from the grid click to the clearing.
class DatabaseMaintenanceTool final : public UtilityTool
{
public:
    explicit DatabaseMaintenanceTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("DB_BACKUP"), QStringLiteral("AUDIT TRAIL")})
    {
        fraLogMaint = addFrame(QStringLiteral("fraLogMaint"));
        grdLogs = makeNamed<FlexGrid>(fraLogMaint, QStringLiteral("grdLogs"));
        lblAction = makeLabel(fraLogMaint, QString(), QStringLiteral("lblAction"));
        txtEndDate = makeDateBox(fraLogMaint, QStringLiteral("txtEndDate"));
        auto *layout = new QVBoxLayout(fraLogMaint);
        layout->addWidget(grdLogs, 1);
        layout->addWidget(lblAction);
        layout->addWidget(txtEndDate);
        QObject::connect(grdLogs, &FlexGrid::cellClicked, this, [this] { chooseLog(); });
    }

    void setUp() override
    {
        if (selectedTool() == u"DB_BACKUP") {
            showFrame(shared().fraProductDataSyn);
            shared().lblProductData->setText(QStringLiteral("Function requires WRITE permission on destination disk.")
                                             + QStringLiteral("\r\r") + QStringLiteral("Full path and file name must be specified."));
            shared().chkHeader->hide();
            // The backup is of the whole database named by the login, so no client code is asked
            // for.
            codeFrame()->hide();
            setUpdateCaption(QStringLiteral("Back Database"));
            return;
        }
        showFrame(fraLogMaint);
        lblAction->setText(Translate(QStringLiteral("Clear Selected Log till End Date")));
        // A log chosen on an earlier visit does not carry over unseen.
        setTag(lblAction, QString());
        txtEndDate->setDate(QDate::currentDate());
        // chooseLog relies on the layout loaded here: column 0 holds the log's name for the label,
        // column 1 the code sent to the database.
        Load_Select_Option_Grid(grdLogs, QStringLiteral("AUDIT TRAIL"), 0);
    }

    void update() override
    {
        if (selectedTool() == u"DB_BACKUP")
            Backup_Database();
        else
            Clear_System_Log();
    }

private:
    // A blank file name ends the request without a message and before anything is sent.
    void Backup_Database()
    {
        using namespace TypeCode;
        if (shared().txtFileName->text().trimmed().isEmpty())
            return;
        // Declared outside the inner block so that the wait cursor's scope closes before the
        // answer is shown, while the answer itself outlives it.
        Result_Protocol answer;
        {
            WaitCursor wait;
            answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("sql_database_backup"))
                                                        .arg(signedOnUserId(), C)
                                                        .arg(Current_Login()->Database_Name, C)
                                                        .arg(shared().txtFileName->text(), C)));
        }
        answer.show();
    }

    // Row 0 is the heading, so a click there, or in a grid with no log below it, leaves the
    // earlier choice as it was.
    void chooseLog()
    {
        if (grdLogs->Rows() < 2 || grdLogs->Row() < 1)
            return;
        const int row = grdLogs->Row();
        lblAction->setText(Translate(QStringLiteral("Clear ") + grdLogs->TextMatrix(row, 0) + QStringLiteral("Till End Date.")));
        // The label shows the name, but the tag is what Clear_System_Log reads. The two are set
        // together so that the log named on screen is the one cleared.
        setTag(lblAction, grdLogs->TextMatrix(row, 1));
    }

    // Needs a log chosen since setUp, which blanks the tag; then the authorisation, then the call.
    // The end date is not checked here, and setUp starts it at today.
    void Clear_System_Log()
    {
        using namespace TypeCode;
        const QString code = Tag(lblAction).trimmed();
        if (code.isEmpty()) {
            Show_Message(QStringLiteral("Please choose the log to clear."), {}, Msg::Critical);
            return;
        }
        // What the authorisation requires comes from the system setting, and is an empty text when
        // the setting is absent.
        const QString required = Read_System_Config(QStringLiteral("CLEAR LOGS"), QString());
        // The label's text is passed on, so the authoriser is told which log is to be cleared.
        if (!m_authoriser.Authorised(lblAction->text(), required, QString()))
            return;
        Run_Procedure(Procedure_Call_Text(QStringLiteral("clear_log_manual"))
                          .arg(code, C)
                          .arg(txtEndDate->date(), DATE)
                          .arg(signedOnUserId(), C));
    }

    QGroupBox *fraLogMaint = nullptr;
    FlexGrid *grdLogs = nullptr;
    QLabel *lblAction = nullptr;
    QDateEdit *txtEndDate = nullptr;
    AuthoriserClass m_authoriser;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(DatabaseMaintenanceTool);

} // namespace wms
