#include "finance/BillingEntryPages.h"

#include "finance/frmK7VBillingEntry.h"

#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "session/AuthoriserClass.h"

#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

void askForReference()
{
    Show_Message(QStringLiteral("Please specify required Billing Reference."), QString(), Msg::Information);
}
} // namespace

BillingDebitPage::BillingDebitPage(frmK7VBillingEntry *shell)
    : ScreenPage(QStringLiteral("DEBIT"), shell)
    , m_shell(shell)
{
    fraDebit = makeFrame(shell, QStringLiteral("fraDebit"), QStringLiteral("Generate Debit Note"));
    txtInvoice = makeLineEdit(fraDebit, QStringLiteral("txtInvoice"));
    makeReadOnly(txtInvoice);
    cndDebitNote = makeButton(fraDebit, QStringLiteral("cndDebitNote"), QStringLiteral("..."), QStringLiteral("Process Debit Note"));
    cmdDebitNote = makeButton(fraDebit, QStringLiteral("cmdDebitNote"), QStringLiteral("Generate DN"),
                              QStringLiteral("Process and Generate Debit Note"));
    cmdBillRefClose = makeButton(fraDebit, QStringLiteral("cmdBillRefClose"), QStringLiteral("Close Bill Reference"),
                                 QStringLiteral("Close Billable Activities"));
    cmdBillRefReopen = makeButton(fraDebit, QStringLiteral("cmdBillRefReopen"), QStringLiteral("Reopen Bill Reference"),
                                  QStringLiteral("Reactivate CLOSED billable activities"));
    cmdDeSelectAll = makeButton(fraDebit, QStringLiteral("cmdDeSelectAll"), QStringLiteral("DeSelect All"));
    auto *g = new QGridLayout(fraDebit);
    g->addWidget(makeLabel(fraDebit, QStringLiteral("Debit Note Number")), 0, 0);
    g->addWidget(withButton(txtInvoice, cndDebitNote), 1, 0);
    g->addWidget(cmdDebitNote, 2, 0);
    g->addWidget(cmdBillRefClose, 0, 2);
    g->addWidget(cmdDeSelectAll, 1, 1);
    g->addWidget(cmdBillRefReopen, 1, 2);
    connect(cmdDebitNote, &QPushButton::clicked, this, [this] { cmdDebitNote_Click(); });
    connect(cndDebitNote, &QPushButton::clicked, this, [this] { cndDebitNote_Click(); });
    connect(cmdBillRefClose, &QPushButton::clicked, this, [this] { cmdBillRefClose_Click(); });
    connect(cmdBillRefReopen, &QPushButton::clicked, this, [this] { cmdBillRefReopen_Click(); });
    connect(cmdDeSelectAll, &QPushButton::clicked, this, [this] { cmdDeSelectAll_Click(); });
}

QWidget *BillingDebitPage::frame() const
{
    return fraDebit;
}

QString BillingDebitPage::invoice() const
{
    return txtInvoice->text();
}

void BillingDebitPage::setInvoice(const QString &text)
{
    txtInvoice->setText(text);
}

// Activities listed that no debit note bills yet: what "Generate DN" bills.
bool BillingDebitPage::activitiesToBill() const
{
    return m_shell->grid()->Rows() >= 2 && m_shell->listedStatus() != QLatin1String("BILLED");
}

void BillingDebitPage::enterTab()
{
    showState();
}

// The buttons follow the reference's stored status as last read: an open
// ("WAITING") reference is offered closing, a closed one reopening; with no
// reference named neither.
void BillingDebitPage::showState()
{
    const bool named = !blank(m_shell->billRef());
    const QString status = m_shell->status().trimmed();
    const bool open = status == QLatin1String("WAITING");
    cmdBillRefClose->setEnabled(named && open);
    cmdBillRefReopen->setEnabled(named && !open && !status.isEmpty());
    cmdDebitNote->setEnabled(activitiesToBill());
    m_shell->Lock_Closed_Reference();
}

int BillingDebitPage::tickedRows() const
{
    FlexGrid *grid = m_shell->grid();
    int ticked = 0;
    for (int row = 1; row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, 0) == QLatin1String("Y"))
            ++ticked;
    return ticked;
}

void BillingDebitPage::cmdDebitNote_Click()
{
    // Said, never passed over in silence (Return on the button, a billed list).
    if (!activitiesToBill()) {
        Show_Message(QStringLiteral("There is no activity to generate debit note."), QString(), Msg::Information);
        return;
    }
    if (askBox(Translate(QStringLiteral("Generate debit note?")), Msg::YesNo) != Msg::Yes)
        return;
    std::optional<ResultSet> rows;
    {
        WaitCursor wait;
        rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_dn_service_create"))
                              .arg(m_shell->company(), C)
                              .arg(m_shell->client(), C)
                              .arg(m_shell->billRef(), C)
                              .arg(signedOnUserId(), C));
    }
    if (!rows || rows->isEmpty())
        return;
    const Result_Protocol answer = Result_Protocol::of(rows);
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
    const QString ref = m_shell->billRef().trimmed();
    const QString note = answer.text(u"debit_note");
    m_shell->grid()->setRows(1);
    m_shell->cmdClear();
    // The reference stays (closing it is the next step; refused, its
    // activities still wait) and is read again: what is listed is its
    // activities still to bill, or, when its note bills every one, the
    // billed ones beside the note's number ("..." opens it).
    m_shell->setBillRef(ref);
    m_shell->GetBillabelService();
    if (answer.SQLstatus < 0)
        return;
    if (m_shell->billRef().trimmed().isEmpty()) {
        m_shell->setBillRef(ref);
        m_shell->readReference();
    }
    if (txtInvoice->text().trimmed().isEmpty())
        txtInvoice->setText(note);
    showState();
    m_shell->focusBillRef();
}

void BillingDebitPage::cndDebitNote_Click()
{
    if (blank(txtInvoice->text()))
        return;
    if (!ScreenRegistry::instance().contains(QStringLiteral("frmK7VNoteDebit"))) {
        Open_Screen(QStringLiteral("frmK7VNoteDebit"), QStringLiteral("mnuDebitNote"), Translate(QStringLiteral("Debit Note Entry")));
        return;
    }
    QWidget *form = findOpenForm(QStringLiteral("frmK7VNoteDebit"));
    if (!form)
        form = Open_Screen(QStringLiteral("frmK7VNoteDebit"), QStringLiteral("mnuDebitNote"), Translate(QStringLiteral("Debit Note Entry")));
    if (!form)
        return;
    form->setWindowTitle(Translate(QStringLiteral("Debit Note Entry")));
    // The note is read under the company that made it, not the one the note screen showed last.
    if (QWidget *box = form->findChild<QWidget *>(QStringLiteral("cboCompany")))
        setControlText(box, m_shell->company());
    // A reference billed in two currencies names a note for each: the first opens.
    if (QWidget *box = form->findChild<QWidget *>(QStringLiteral("cboDebitNote")))
        setControlText(box, txtInvoice->text().section(u',', 0, 0).trimmed());
    callFormCommand(form, QStringLiteral("cmdGet"));
    Open_Screen(QStringLiteral("frmK7VNoteDebit"), QStringLiteral("mnuDebitNote"), Translate(QStringLiteral("Debit Note Entry")));
}

void BillingDebitPage::cmdBillRefClose_Click()
{
    if (blank(m_shell->billRef())) {
        askForReference();
        return;
    }
    if (askBox(Translate(QStringLiteral("Close Billable Activities?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billable_activity_bill_ref_close"))
                                                         .arg(m_shell->company(), C)
                                                         .arg(m_shell->client(), C)
                                                         .arg(m_shell->billRef(), C)
                                                         .arg(signedOnUserId(), C));
    // A close without a readable answer did not close anything: it is told as failed.
    if (!rows || rows->isEmpty()) {
        Show_Message(QStringLiteral("The Billing Reference was not closed."), m_shell->billRef(), Msg::Critical);
        return;
    }
    const Result_Protocol answer = Result_Protocol::of(rows);
    // Closed or refused, the reference is read again: the status and the
    // buttons are the stored ones before the answer is said.
    rereadAfter(cmdBillRefClose);
    Show_Message(answer.sqlmsg, answer.text(u"SQLmsgs"), answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
}

void BillingDebitPage::cmdBillRefReopen_Click()
{
    const QString action = Translate(QStringLiteral("Reopen Billable Activities?"));
    if (blank(m_shell->billRef())) {
        askForReference();
        return;
    }
    AuthoriserClass authoriser;
    if (!authoriser.Authorised(action, QStringLiteral("Y"), QString())) {
        Show_Message(QStringLiteral("Invalid Authorisation. Unable to reopen billable activities"), QString(), Msg::Critical);
        return;
    }
    // The procedure checks the authorisation again and records the authoriser.
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billable_activity_bill_ref_reopen"))
                                                         .arg(m_shell->company(), C)
                                                         .arg(m_shell->client(), C)
                                                         .arg(m_shell->billRef(), C)
                                                         .arg(signedOnUserId(), C));
    if (!rows || rows->isEmpty())
        return;
    const Result_Protocol answer = Result_Protocol::of(rows);
    // Reopened or refused, the reference is read again (status and buttons as stored).
    rereadAfter(cmdBillRefReopen);
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
}

// The reference read again after the button's action; the cursor leaves
// the button when it is offered no more (never left on one that refuses).
void BillingDebitPage::rereadAfter(QPushButton *button)
{
    const QPointer<QPushButton> pressed(button);
    const bool hadFocus = button->hasFocus();
    m_shell->GetBillabelService();
    if (pressed && hadFocus && !pressed->isEnabled())
        m_shell->focusBillRef();
}

void BillingDebitPage::toggleRow(int row)
{
    FlexGrid *grid = m_shell->grid();
    if (grid->Rows() < 2 || row < 1)
        return;
    m_shell->linesPage()->setLineRowTag(QString::number(row));
    lastRow = Highlight_Grid_Row(lastRow, grid);
    const QString mark = grid->TextMatrix(row, 0);
    if (mark == QLatin1String("Y"))
        MarkSelection(QStringLiteral("N"), QString::number(row));
    else if (mark == QLatin1String("N"))
        MarkSelection(QStringLiteral("Y"), QString::number(row));
    // Ticks choose rows to delete; closing follows the reference's status alone.
}

void BillingDebitPage::MarkSelection(const QString &mark, const QString &row)
{
    FlexGrid *grid = m_shell->grid();
    if (row == QLatin1String("ALL")) {
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setTextMatrix(r, 0, mark);
        return;
    }
    const long r = std::lround(To_Double(row));
    if (r < 1 || r >= grid->Rows())
        return;
    grid->setTextMatrix(int(r), 0, mark);
}

void BillingDebitPage::cmdDeSelectAll_Click()
{
    MarkSelection(QStringLiteral("N"), QStringLiteral("ALL"));
}

// Deletes the ticked rows one by one. A row the procedure refuses (or that
// got no answer) stays in the list, ticked, and the user is told which rows
// stay and why.
void BillingDebitPage::DeleteSelected()
{
    FlexGrid *grid = m_shell->grid();
    QStringList refused;
    for (int row = grid->Rows() - 1; row >= 1; --row) {
        if (grid->TextMatrix(row, 0) != QLatin1String("Y"))
            continue;
        const long id = std::lround(To_Double(grid->TextMatrix(row, 14)));
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billable_activity_row_delete"))
                                                                          .arg(qlonglong(id), N)
                                                                          .arg(signedOnUserId(), C)));
        if (answer.answered && answer.SQLstatus == 0) {
            if (grid->Rows() > 2)
                grid->RemoveItem(row);
            else
                grid->setRows(1);
            continue;
        }
        if (answer.failed)
            continue; // said by ExecuteSQL; the row stays, ticked
        const QString why = answer.answered ? QStringList{answer.sqlmsg, answer.sqlmsg2}.join(u' ').trimmed()
                                            : QStringLiteral("no answer from the database");
        refused.prepend(grid->TextMatrix(row, 1) + QStringLiteral(" line ") + grid->TextMatrix(row, 3) + QStringLiteral(": ")
                        + why);
    }
    // What the page offers follows the rows left (the refused ones stay, ticked).
    showState();
    if (!refused.isEmpty())
        Show_Message(QStringLiteral("These ticked records were not deleted and stay ticked:"), refused.join(u'\n'),
                     Msg::Critical);
}

void BillingDebitPage::DeleteBillRef()
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billable_activity_delete"))
                                                                      .arg(m_shell->client(), C)
                                                                      .arg(m_shell->billRef(), C)
                                                                      .arg(QString(), N)
                                                                      .arg(signedOnUserId(), C)));
    if (answer.answered)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
}

void BillingDebitPage::PrintBillableService(bool preview)
{
    if (blank(m_shell->billRef())) {
        askForReference();
        return;
    }
    const QString summary = askBox(Translate(QStringLiteral("Summary Report?")), Msg::YesNo) == Msg::Yes ? QStringLiteral("Y")
                                                                                                          : QStringLiteral("N");
    ReportClass &report = Report_Engine();
    report.reportName(Get_Report_Template(m_shell->client(), QStringLiteral("REPORT_TEMPLATE_ACC_BILLABLE_SERVICE"), QString(), true));
    report.Parm_List(1, m_shell->client());
    report.Parm_List(2, m_shell->billRef());
    report.Parm_List(3, signedOnUserId());
    report.Parm_List(4, summary);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms
