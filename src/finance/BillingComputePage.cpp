/*
 * Offers five kinds of billable service as check boxes and has stored procedures compute the
 * ticked ones for the client and period held by the shell. A click on a box lists the billing
 * terms of the ticked kinds in the grid. The Process button refreshes that list, goes through a
 * chain of checks and questions, then computes the kinds one after the other and gathers the
 * failures for one message at the end. The check methods answer 0 to go on and -1 to stop. The
 * bill reference is also kept in the shell, which receives a new one when it has none.
 */
#include "finance/BillingEntryPages.h"

#include "finance/ProcedureK7V.h"
#include "finance/frmK7VBillingEntry.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"
#include "pickers/GridLayout.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace wms {

namespace {
using TypeCode::C;

// type is the code sent to the procedures. The constructor stores it as the tag of the check box,
// and the other methods read it back from there.
struct ServiceType
{
    const char *caption;
    const char *type;
    const char *toolTip;
};

// The order is that of the check boxes and also the order in which the kinds are computed. The
// codes must match the ones compared in computationCall() and cmdComputeBillable_Click(); a code
// unknown there would go to the general procedure without a word.
const ServiceType kServiceTypes[5] = {
    {"Adhoc", "ADHOC", "Compute adhoc service for period"},
    {"Service", "SYSTEM", "Compute System-derivable services for period"},
    {"Storage", "STORAGE", "Compute Storage for period"},
    {"Fixed", "FIXED", "Fixed Fee for period"},
    {"Transport", "TRANSPORT", "Compute transport services for period"},
};

// Writes to the panel that PanelBack saves and restores further down, so the number 2 has to be
// the same in both places. Without a main frame it does nothing.
void statusPanel(const QString &text)
{
    if (MainFrame *frame = mainFrame())
        frame->setPanelText(2, text);
}
} // namespace

// The frame is created as a child of the shell, not of this page, and handed out by frame(). The
// boxes react to clicked, which a change made by setChecked() does not raise, so code that unticks
// a box must refresh the grid itself.
BillingComputePage::BillingComputePage(frmK7VBillingEntry *shell)
    : ScreenPage(QStringLiteral("COMPUTE"), shell)
    , m_shell(shell)
{
    fraCompute = makeFrame(shell, QStringLiteral("fraCompute"), QStringLiteral("Compute Billable Services"));
    auto *types = makeFrame(fraCompute, QStringLiteral("fraServiceType"), QStringLiteral("Service Type"));
    auto *typeRow = new QGridLayout(types);
    for (int i = 0; i < 5; ++i) {
        chkServiceType[i] = makeCheck(types, QStringLiteral("chkServiceType(%1)").arg(i),
                                      QString::fromLatin1(kServiceTypes[i].caption), QString::fromLatin1(kServiceTypes[i].toolTip));
        setTag(chkServiceType[i], QString::fromLatin1(kServiceTypes[i].type));
        typeRow->addWidget(chkServiceType[i], 0, i);
        connect(chkServiceType[i], &QCheckBox::clicked, this, [this] { chkServiceType_Click(); });
    }
    grdCalculation = makeNamed<FlexGrid>(fraCompute, QStringLiteral("grdCalculation"));
    cmdComputeBillable = makeButton(fraCompute, QStringLiteral("cmdComputeBillable"), QStringLiteral("Process"),
                                    QStringLiteral("Process Billable Service"));
    auto *layout = new QGridLayout(fraCompute);
    layout->addWidget(types, 0, 0);
    layout->addWidget(cmdComputeBillable, 0, 1);
    layout->addWidget(grdCalculation, 1, 0, 1, 2);
    connect(cmdComputeBillable, &QPushButton::clicked, this, [this] { cmdComputeBillable_Click(); });
}

QWidget *BillingComputePage::frame() const
{
    return fraCompute;
}

void BillingComputePage::setupGrid()
{
    Setup_Gridbox(QStringLiteral("BILLENTRYCAL"), 0, grdCalculation);
}

// Chooses the procedure by kind. SYSTEM and STORAGE share the general one, which takes six
// arguments; the other three kinds have their own, which take two flags more. firstFlag is
// therefore without effect for SYSTEM and STORAGE.
QString BillingComputePage::computationCall(const QString &serviceType, const QString &client, const QString &billRef,
                                            const QDate &from, const QDate &to, const QString &firstFlag)
{
    QString name = QStringLiteral("acc_billable_service_calculate");
    bool flags = false;
    if (serviceType == QLatin1String("ADHOC")) {
        name = QStringLiteral("acc_service_adhoc_update");
        flags = true;
    } else if (serviceType == QLatin1String("FIXED")) {
        name = QStringLiteral("acc_service_flat_charge_update");
        flags = true;
    } else if (serviceType == QLatin1String("TRANSPORT")) {
        name = QStringLiteral("acc_billable_transport_calculate");
        flags = true;
    }
    Procedure_Call_Text call(name);
    call.arg(client, C).arg(billRef, C).arg(serviceType, C).arg(from, TypeCode::DATE).arg(to, TypeCode::DATE).arg(signedOnUserId(), C);
    if (flags)
        call.arg(firstFlag, C).arg(QStringLiteral("Y"), C);
    return call;
}

// Builds the list anew from all ticked boxes, whichever was clicked. Only the heading row is left
// when the shell has no client.
void BillingComputePage::chkServiceType_Click()
{
    grdCalculation->setFixedRows(0);
    grdCalculation->setRows(1);
    if (m_shell->client().trimmed().isEmpty())
        return;
    for (int i = 0; i < 5; ++i) {
        if (!chkServiceType[i]->isChecked())
            continue;
        // The query takes the start of the period as its date, so the list depends on dateFrom()
        // and has to be refreshed when the period changes.
        const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_service_charge_info_get"))
                                                             .arg(m_shell->company(), C)
                                                             .arg(m_shell->client(), C)
                                                             .arg(QString(), C)
                                                             .arg(QStringLiteral("ACTIVE"), C)
                                                             .arg(Tag(chkServiceType[i]), C)
                                                             .arg(m_shell->dateFrom(), TypeCode::DATE));
        if (!rows || rows->isEmpty()) {
            Show_Message(QStringLiteral("No billing is defined for this service."), QString(), Msg::Critical);
            // A kind without billing terms is unticked and the list is built again from the start.
            // With Adhoc and Fixed ticked and nothing defined for Fixed, the second pass lists
            // Adhoc alone. Each pass has one ticked box less, so the recursion ends; the return is
            // needed because the inner call has already finished the grid.
            chkServiceType[i]->setChecked(false);
            chkServiceType_Click();
            return;
        }
        for (int row = 0; row < rows->rowCount(); ++row) {
            const int r = grdCalculation->Rows();
            grdCalculation->setRows(r + 1);
            // The order of these names fixes the grid columns 0 to 5.
            const char16_t *cols[] = {u"billing_group", u"bill_code", u"calculate_method", u"trx_date_type", u"billing_period",
                                      u"billing_method"};
            for (int c = 0; c < 6; ++c)
                grdCalculation->setTextMatrix(r, c, cellText(*rows, cols[c], row));
        }
    }
    // The heading is fixed only when at least one data row stands below it.
    grdCalculation->setFixedRows(grdCalculation->Rows() > 1 ? 1 : 0);
}

// Asks the user whether to go on when the database answers with a positive status about the
// client's bill references. No answer at all counts as consent to go on.
qint16 BillingComputePage::OpenBillRef(const QString &client)
{
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("open_bill_ref_check")).arg(client, C));
    if (!rows || rows->isEmpty())
        return 0;
    const Result_Protocol answer = Result_Protocol::of(rows);
    if (answer.SQLstatus > 0)
        return askBox(answer.sqlmsg + QStringLiteral("\r\r") + answer.sqlmsg2, Msg::YesNo) == Msg::Yes ? 0 : -1;
    return 0;
}

qint16 BillingComputePage::OpenOrder()
{
    // A period that ends in the future is checked by its first day instead. On 10 May the period 1
    // to 31 May is checked with 1 May, while the period 1 to 30 April is checked with 30 April.
    const QDate date = m_shell->dateTo() > QDate::currentDate() ? m_shell->dateFrom() : m_shell->dateTo();
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("open_order_check")).arg(m_shell->client(), C).arg(date, TypeCode::DATE)));
    if (!answer.answered || answer.SQLstatus == 0)
        return 0;
    return askBox(Translate(answer.sqlmsg) + QStringLiteral("\r\n\r\n") + answer.sqlmsg2, Msg::YesNo) == Msg::Yes ? 0 : -1;
}

qint16 BillingComputePage::BillableComputed(const QString &serviceType)
{
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("billable_activity_computed_check"))
                                                         .arg(signedOnUserId(), C)
                                                         .arg(m_shell->client(), C)
                                                         .arg(serviceType, C)
                                                         .arg(m_shell->dateFrom(), TypeCode::DATE)
                                                         .arg(m_shell->dateTo(), TypeCode::DATE));
    if (!rows || rows->isEmpty())
        return 0;
    const Result_Protocol answer = Result_Protocol::of(rows);
    const QString detail = QStringLiteral("(") + serviceType + QStringLiteral(") ") + answer.sqlmsg2;
    // Status -80000 leaves the decision to the user, with No as the default button. Any other
    // negative status is a refusal that is only shown, so this test has to come first.
    if (answer.SQLstatus == -80000)
        return askBox(answer.sqlmsg + QLatin1Char(' ') + detail, Msg::YesNo | Msg::DefaultButton2) == Msg::Yes ? 0 : -1;
    if (answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, detail, Msg::Critical);
        return -1;
    }
    return 0;
}

void BillingComputePage::cmdComputeBillable_Click()
{
    // The button stays disabled while the method runs, so a second click cannot start another
    // computation. The local object enables it again on leaving, which spares each early return a
    // call of its own.
    cmdComputeBillable->setEnabled(false);
    struct Enable
    {
        QPushButton *button;
        ~Enable() { button->setEnabled(true); }
    } enableAgain{cmdComputeBillable};

    // A period entered backwards is turned round: 31 May to 1 May becomes 1 May to 31 May. This
    // comes before the refresh below, which already queries with dateFrom().
    if (m_shell->dateFrom() > m_shell->dateTo())
        m_shell->setPeriod(m_shell->dateTo(), m_shell->dateFrom());
    // Refreshes the list for the current client and period and unticks kinds without billing
    // terms, so that the loops below do not compute them.
    chkServiceType_Click();
    if (!m_shell->referenceOpen()) {
        Show_Message(QStringLiteral("Bill Reference have been processed."), QString(), Msg::Information);
        return;
    }
    if (!m_shell->ClientQuotationValidity(m_shell->dateFrom()))
        return;
    if (askBox(QStringLiteral("Proceed with Computation of Billable Services?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const QString client = m_shell->client();
    // The question is put only when the group check fails; a passed check goes on without asking.
    if (!BillingGroupCheck(client) && askBox(QStringLiteral("Continue with computation?"), Msg::YesNo) != Msg::Yes)
        return;
    // A new reference is drawn only when the shell has none, and only after the question about
    // open ones. A No there leaves the number series untouched.
    if (m_shell->billRef().trimmed().isEmpty()) {
        if (OpenBillRef(client) == -1)
            return;
        m_shell->setBillRef(Get_Next_Document_Id(Fetch_Client_Warehouse(client), QStringLiteral("BILLING REF")));
    }
    if (OpenOrder() == -1)
        return;
    // All ticked kinds are checked before the first one is computed, so a refusal for the last
    // kind still stops the run before any computation.
    for (int i = 0; i < 5; ++i)
        if (chkServiceType[i]->isChecked() && BillableComputed(Tag(chkServiceType[i])) == -1)
            return;

    // The status bar says what is computed while it runs; whatever ends the
    // run (its end, a No, the screen closed) gives it back what it showed
    // before, ahead of the end message.
    struct PanelBack
    {
        QString before = mainFrame() ? mainFrame()->panelText(2) : QString();
        // restore() is called before the end message and again by the destructor. The flag makes
        // the second call do nothing, so a text put into the panel in between is not overwritten.
        bool done = false;
        void restore()
        {
            if (!done)
                statusPanel(before);
            done = true;
        }
        ~PanelBack() { restore(); }
    } panelBack;
    WaitCursor wait;
    QStringList failures;
    QString lastMessage, lastDetail;
    bool closingDone = false;
    int saidAlready = 0;
    for (int i = 0; i < 5; ++i) {
        if (!chkServiceType[i]->isChecked())
            continue;
        const QString type = Tag(chkServiceType[i]);
        statusPanel(Translate(QStringLiteral("Computing ") + type + QStringLiteral(". Please wait...")));
        // For SYSTEM the closing quantities of the movement history are updated from the start of
        // the period, before the computation is sent. The flag limits this to once a run.
        if (type == QLatin1String("SYSTEM") && !closingDone) {
            Execute_Command(Procedure_Call_Text(QStringLiteral("util_movements_history_closing_qty_update"))
                                .arg(client, C)
                                .arg(m_shell->dateFrom(), TypeCode::DATE));
            closingDone = true;
        }
        Result_Protocol answer = Result_Protocol::of(
            ExecuteSQL(computationCall(type, client, m_shell->billRef(), m_shell->dateFrom(), m_shell->dateTo())));
        if (!letEventsRun(this))
            return;
        // Status -100 from ADHOC is a question, not a failure. No ends the whole run, with the
        // kinds after it not computed; Yes sends the same call again with the first flag "N", and
        // the new answer replaces the old one for the tests below.
        if (type == QLatin1String("ADHOC") && answer.SQLstatus == -100) {
            if (askBox(Translate(answer.sqlmsg + QStringLiteral(" - Continue?")), Msg::YesNo) != Msg::Yes)
                return;
            // The repetition says "do not ask again" through its first flag.
            answer = Result_Protocol::of(ExecuteSQL(computationCall(type, client, m_shell->billRef(), m_shell->dateFrom(),
                                                                    m_shell->dateTo(), QStringLiteral("N"))));
        }
        if (!letEventsRun(this))
            return;
        // A call that failed was said by ExecuteSQL (a refusal in the
        // database's own words): nothing more is said of it.
        if (answer.failed) {
            // Counted so that the end does not announce a completed computation after a failure;
            // the remaining kinds are still computed.
            ++saidAlready;
            continue;
        }
        // Any status other than 0 counts as a failure, positive ones too. The entry reads like
        // "(FIXED) message - detail", without the dash when there is no detail.
        if (!answer.answered || answer.SQLstatus != 0) {
            lastMessage = answer.answered ? answer.sqlmsg : Translate(QStringLiteral("No answer from the computation of ")) + type;
            lastDetail = answer.sqlmsg2;
            failures << QStringLiteral("(") + type + QStringLiteral(") ") + lastMessage
                            + (lastDetail.isEmpty() ? QString() : QStringLiteral(" - ") + lastDetail);
        }
    }
    // The shell is refreshed even after failures, since other kinds may have been computed. The
    // panel is restored before the message, so it no longer speaks of computing while the message
    // waits for the user.
    m_shell->cmdGet();
    panelBack.restore();
    // Every type that failed is told, not only the last one run.
    if (failures.isEmpty()) {
        // With saidAlready above 0 and no other failure nothing is shown here, as the user has
        // been told already. A single failure is shown with its own message, several with their
        // number and one line each.
        if (saidAlready == 0)
            Show_Message(QStringLiteral("Billing Computation Complated."), QString(), Msg::Information);
    } else if (failures.size() == 1)
        Show_Message(lastMessage + QStringLiteral(" Please check."), failures.first(), Msg::Critical);
    else
        Show_Message(QString::number(failures.size()) + Translate(QStringLiteral(" service types were not computed.")) + QStringLiteral(" Please check."),
                     failures.join(QLatin1Char('\n')), Msg::Critical);
}

} // namespace wms
