// The tool box's client purges and database initiation: one client's stock
// zeroised, its transactions cleared or all its data deleted, or the data of
// every client deleted for a new deployment. Each needs a second user's
// authorisation and a confirmation; the database checks both again.
#include "setup/UtilityTool.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "session/AuthoriserClass.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace wms {

namespace {

// Breaks the lines of the hints and questions below. purgeKinds copies it into its table on the
// first call, so it must stay defined above anything in this file that could make that call while
// statics are being set up.
const QString kCr = QStringLiteral("\r");

// One row for each purge. The table supplies the screen's texts, while statement and call branch
// on the tool code, so a new row also needs a branch in both: an unmatched code falls through to
// the initialise question and to db_initiate.
struct PurgeKind
{
    QString tool;
    QString caption;
    QString hint;
    // Handed to the authoriser as the matter being signed for. The question put to the user is a
    // different text, built by statement.
    QString confirmation;
};

// Built on the first call and kept until the program ends, so the pointers purgeKind hands out
// stay valid.
const QList<PurgeKind> &purgeKinds()
{
    static const QList<PurgeKind> kinds{
        {QStringLiteral("DELETE CLIENT"), QStringLiteral("Delete All Data of Selected Client"),
         QStringLiteral("This option delete all data related to the selected client.") + kCr + kCr
             + QStringLiteral("These include but not limited to the following: ") + kCr + kCr
             + QStringLiteral("      1. All Item Codes ") + kCr + kCr + QStringLiteral("      2. All stock status ") + kCr
             + kCr + QStringLiteral("      3. All transaction history ") + kCr + kCr
             + QStringLiteral("      4. All orders - purchase, receipt and sale "),
         QStringLiteral("Delete ALL DATA of selected client?")},
        {QStringLiteral("DB_NEWSTART"), QStringLiteral("Clear Inventory and Transactions"),
         QStringLiteral("This option set INVENTORY for selected client to ZERO") + kCr
             + QStringLiteral("and delete all transactional records") + kCr + kCr
             + QStringLiteral("THERE IS NO REVERSAL FOR THIS ACTION!") + kCr + kCr
             + QStringLiteral("You strongly urge to backup before taking this action"),
         QStringLiteral("Clear all transaction data for selected client?")},
        {QStringLiteral("ZERO_BALANCE"), QStringLiteral("Zeroize Client Stock Balance"),
         QStringLiteral("Function is designed to adjust client stock to ZERO.") + kCr + kCr
             + QStringLiteral("Transactions are updated as Stock Adjustment.") + kCr + kCr
             + QStringLiteral("Tranasaction reference is updated as Client + 'ZB' + YYYYMMDD"),
         QStringLiteral("ZEROIZE Stock Balance for selected client?")},
        {QStringLiteral("DB_INITIATE"), QStringLiteral("Initialise Database"),
         QStringLiteral("This option TRUNCATE all tables in the Database for new deployment") + kCr + kCr
             + QStringLiteral("THERE IS NO REVERSAL FOR THIS ACTION!") + kCr + kCr
             + QStringLiteral("You strongly urge to backup before taking this action"),
         QStringLiteral("Initiate database?")},
    };
    return kinds;
}

// Matches the code exactly, letter case included, and returns null when no row has it. setUp and
// Run_Data_Purge use the result without a test, so the selected tool must be one of purgeCodes.
const PurgeKind *purgeKind(const QString &tool)
{
    for (const PurgeKind &kind : purgeKinds())
        if (kind.tool == tool)
            return &kind;
    return nullptr;
}

// Read from the same table purgeKind searches, so a code given to the base class cannot lack a
// row.
QStringList purgeCodes()
{
    QStringList codes;
    for (const PurgeKind &kind : purgeKinds())
        codes << kind.tool;
    return codes;
}

class DataPurgeTool final : public UtilityTool
{
public:
    explicit DataPurgeTool(frmUtilityMiscell *form)
        : UtilityTool(form, purgeCodes())
    {
        // The password is a secret: its call carries it as a bound value,
        // never in the statement's text or a log.
        registerSecretProcedure(QStringLiteral("db_initiate"));
    }

    void setUp() override
    {
        const PurgeKind *kind = purgeKind(selectedTool());
        showFrame(shared().fraMiscellaneous);
        shared().lblMsg->setText(kind->hint);
        setUpdateCaption(kind->caption);
        // Only the initiation takes a password. The box is emptied and masked before its frame
        // appears, so nothing typed earlier is carried into this run.
        if (kind->tool == u"DB_INITIATE") {
            shared().txtPassword->clear();
            shared().txtPassword->setEchoMode(QLineEdit::Password);
            shared().fraPassWord->show();
        }
    }

    void update() override { Run_Data_Purge(); }

private:
    // Passes its gates in order: a client code, the user's Yes, the second user's authorisation,
    // and only then the database call. Leaving at any of the first three sends nothing. The
    // question defaults to its second button, No, so pressing Enter out of habit does not start a
    // purge.
    void Run_Data_Purge()
    {
        const PurgeKind *kind = purgeKind(selectedTool());
        const QString client = codeText();
        // A blank client never means every client.
        if (client.isEmpty()) {
            refuseAt(codeBox(), QStringLiteral("Error! Please specify client code."), {}, Msg::Critical);
            return;
        }
        // Asked first: the authoriser signs only for a purge the user goes on with.
        if (askBox(statement(kind->tool, client) + kCr + Translate(QStringLiteral("ARE YOU SURE?")),
                   Msg::YesNo | Msg::DefaultButton2)
            != Msg::Yes)
            return;
        if (!m_authoriser.Authorised(kind->confirmation, QStringLiteral("Y"), QString())) {
            askBox(QStringLiteral("Invalid Authorisation, process cancelled!"), Msg::OkOnly | Msg::Critical);
            return;
        }
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call(kind->tool, client)));
        // Emptied only now because call reads the password from the box while building the
        // statement. It happens whether the run succeeded, was refused or got no answer.
        shared().txtPassword->clear();
        // Without an answer there is no status to report, and the client code stays in its box.
        if (!answer.answered)
            return;
        // The icon follows the status: a refusal is no success.
        titledBox(answer.sqlmsg + (answer.sqlmsg2.isEmpty() ? QString() : QStringLiteral("\n\n") + answer.sqlmsg2),
                  answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
        // A success empties the client, so pressing the button again meets the blank-client check
        // instead of repeating the purge. After a refusal the code stays for another try.
        if (answer.SQLstatus == 0) {
            codeBox()->setEditText(QString());
            codeNameBox()->clear();
        }
    }

    // Only the fixed phrase goes through Translate; the client code is joined on afterwards. For
    // client ABC under DELETE CLIENT the untranslated question reads "Delete all data including
    // configuration related to ABC?", followed by "ARE YOU SURE?" on the next line.
    static QString statement(const QString &tool, const QString &client)
    {
        if (tool == u"DELETE CLIENT")
            return Translate(QStringLiteral("Delete all data including configuration related to ")) + client
                 + QStringLiteral("?");
        if (tool == u"DB_NEWSTART")
            return Translate(QStringLiteral("Clear inventory balance and all transactions data related to ")) + client;
        if (tool == u"ZERO_BALANCE")
            return Translate(QStringLiteral("ZEROISE stock balance related to ")) + client;
        return Translate(QStringLiteral("Initialise the database for new deployment?"));
    }

    // The arguments are positional and their order differs: the delete and new-start procedures
    // take client then user, the zero-balance one user then client. Swapping them would still give
    // a well-formed call, with the user ID in the client's place.
    QString call(const QString &tool, const QString &client) const
    {
        using namespace TypeCode;
        const QString user = signedOnUserId();
        if (tool == u"DELETE CLIENT")
            return Procedure_Call_Text(QStringLiteral("client_data_redundant_delete")).arg(client, C).arg(user, C);
        if (tool == u"DB_NEWSTART")
            return Procedure_Call_Text(QStringLiteral("client_new_start")).arg(client, C).arg(user, C);
        if (tool == u"ZERO_BALANCE")
            return Procedure_Call_Text(QStringLiteral("zero_balance_client_stock")).arg(user, C).arg(client, C);
        return Procedure_Call_Text(QStringLiteral("db_initiate")).arg(shared().txtPassword->text(), C);
    }

    AuthoriserClass m_authoriser;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(DataPurgeTool);

} // namespace wms
