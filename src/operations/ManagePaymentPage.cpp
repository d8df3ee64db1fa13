// The console's payment mode: a customer's cheque posted against the
// invoices selected in the list.
#include "operations/ManagePages.h"
#include "operations/frmManage.h"

#include "core/NumberBox.h"
#include "core/NumberText.h"
#include "core/Config.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
using TypeCode::DATE;
} // namespace

// The base leaves m_frame null. A page with controls makes its frame in its own constructor, and
// one without them keeps the null that frame() then reports.
ManagePage::ManagePage(frmManage *console, const QString &mode)
    : ScreenPage(mode, console)
    , m_console(console)
{
}

QWidget *ManagePage::frame() const { return m_frame; }

// These five hand out the console's own widgets, looked up at each call. They are shared with the
// other modes, so text or labels a page changes through them stay changed until something sets
// them again.
FlexGrid *ManagePage::sharedList() const { return m_console->Grid; }
LookupCombo *ManagePage::clientBox() const { return m_console->cboClient; }
QLabel *ManagePage::clientLabel() const { return m_console->lblClient; }
QLabel *ManagePage::referenceLabel() const { return m_console->lblOrderNumber; }
QLineEdit *ManagePage::referenceBox() const { return m_console->txtOrder; }

ManagePaymentPage::ManagePaymentPage(frmManage *console)
    : ManagePage(console, QStringLiteral("MNGINVP"))
{
    // The frame comes first because it is handed to every control made below and to the grid
    // layout that arranges them.
    m_frame = makeFrame(console, QStringLiteral("fraInvoice"));
    txtCustomer = makeLineEdit(m_frame, QStringLiteral("txtCustomer"), 20);
    cboBank = makeCombo(m_frame, QStringLiteral("cboBank"), false);
    txtCheckNo = makeLineEdit(m_frame, QStringLiteral("txtCheckNo"), 30);
    txtAmount = makeLineEdit(m_frame, QStringLiteral("txtAmount"), 20);
    takeNumbersOnly(txtAmount);
    dtpDate = makeDateBox(m_frame, QStringLiteral("dtpDate"));
    dtpDate->setDate(QDate::currentDate());
    cmdPostPayment = makeButton(m_frame, QStringLiteral("cmdPostPayment"), QStringLiteral("Post Payment"));
    auto *fv = new QGridLayout(m_frame);
    addField(fv, 0, 0, QStringLiteral("Customer"), txtCustomer);
    addField(fv, 0, 1, QStringLiteral("Bank"), cboBank);
    addField(fv, 0, 2, QStringLiteral("Check Number"), txtCheckNo);
    addField(fv, 1, 0, QStringLiteral("Check Amount"), txtAmount);
    addField(fv, 1, 1, QStringLiteral("Date"), dtpDate);
    fv->addWidget(cmdPostPayment, 1, 5);
    connect(cmdPostPayment, &QPushButton::clicked, this, [this] { postPayment(); });
}

void ManagePaymentPage::showPage()
{
    // The bank list is read again whenever the page is shown, and the date goes back to today, so
    // a date picked for an earlier cheque is not carried over.
    Load_Parameter_Combo(cboBank, QStringLiteral("BANK"), false);
    dtpDate->setDate(QDate::currentDate());
}

void ManagePaymentPage::loadList()
{
    // This page reads the list by column position: 0 is the invoice number, 3 the customer and 11
    // the amount due. A change to the HMNGINVP layout has to keep those places or change the reads
    // with it.
    Setup_Gridbox(QStringLiteral("HMNGINVP"), 1, sharedList());
    m_console->Fill_List(Procedure_Call_Text(QStringLiteral("frmManage2_grid_get")).arg(QStringLiteral("HMNGINVP"), C)
                             .arg(m_console->clientCode(), C),
                         true);
}

// Emptying the customer also lifts the restriction rowChosen applies, so the next row clicked may
// belong to anyone. Index -1 leaves no bank chosen, and postPayment then asks for one.
void ManagePaymentPage::clearRecord()
{
    for (QLineEdit *b : {txtCustomer, txtCheckNo, txtAmount})
        b->clear();
    cboBank->setCurrentIndex(-1);
    dtpDate->setDate(QDate::currentDate());
}

// A cheque pays the invoices of one customer.
bool ManagePaymentPage::rowChosen(int row)
{
    const QString customer = m_console->listText(row, 3);
    // The first row clicked fills the customer box, and each later row must match it exactly.
    // After a row of customer A100, a row of B200 brings the message and false, which leaves that
    // row as it was. A customer already in the box restricts the rows in the same way.
    if (txtCustomer->text().isEmpty()) {
        txtCustomer->setText(customer);
    } else if (txtCustomer->text() != customer) {
        askBox(QStringLiteral("Check update is by individual customer only"), Msg::Information | Msg::OkOnly);
        return false;
    }
    return true;
}

// An invoice's amount due as the list holds it: the stored number's plain
// text (a "." point whatever the workstation's separators), never read as typed.
Decimal ManagePaymentPage::amountDue(int row) const
{
    return Decimal::value(QVariant(m_console->listText(row, 11)));
}

// The deposit and every selected invoice stand or fall together: one
// refusal (or -99999) rolls the whole posting back, so a cheque is never
// half posted, and the database refuses a cheque deposited before.
void ManagePaymentPage::postPayment()
{
    // The lambda returns nothing, so "return info(...)" shows the message and leaves this void
    // method in one statement.
    const auto info = [](const QString &text) { askBox(text, Msg::Information | Msg::OkOnly); };
    if (txtCustomer->text().trimmed().isEmpty())
        return info(QStringLiteral("Please specify customer."));
    if (cboBank->currentText().trimmed().isEmpty())
        return info(QStringLiteral("Please specify Bank Code."));
    if (txtCheckNo->text().trimmed().isEmpty())
        return info(QStringLiteral("Please specify Check Number."));
    if (txtAmount->text().trimmed().isEmpty())
        return info(QStringLiteral("Please specify check amount."));
    Decimal total;
    // The selection is read once, so the rows added up here are the same rows posted below.
    const QList<int> rows = m_console->selectedRows();
    for (int r : rows)
        total += amountDue(r);
    if (total.isZero())
        return info(QStringLiteral("No invoice amount to post against. Posting Failed."));
    // The comparison has no tolerance: invoices of 100.10 and 200.20 need a cheque of 300.30, and
    // 300.00 is refused. The amount box is read as typed text, the list cells as stored values.
    // Taking rows.first() is possible because an empty selection adds nothing to the total and has
    // already returned above.
    if (Decimal::typed(txtAmount->text()) != total)
        return info(QStringLiteral("Selected Invoices Amount (") + moneyText(total, m_console->listText(rows.first(), 12))
                    + QStringLiteral(") not equal to check amount."));
    const QString client = m_console->clientCode();
    const QString bank = cboBank->currentText();
    const QString cheque = txtCheckNo->text();
    QString succeeded, failedText;
    bool ok = true;
    {
        // The block sets the life of the transaction: it is finished before the closing message is
        // shown and the list is read again.
        TransactionScope scope;
        Result_Protocol answer;
        // The deposit is identified by bank and cheque number run together, so bank ABC and cheque
        // 1001 give ABC1001. The bank and the cheque number also go as arguments of their own.
        QString sql = Procedure_Call_Text(QStringLiteral("acc_bank_master_update")).arg(client, C).arg(bank + cheque, C)
                          .arg(bank, C).arg(QString(), C).arg(QStringLiteral("DEPOSIT"), C).arg(cheque, C)
                          .arg(dtpDate->date(), DATE).arg(txtAmount->text(), N)
                          .arg(txtCustomer->text(), C).arg(bank, C).arg(QString(), C).arg(signedOnUserId(), C);
        // The deposit accepts any status from zero up, while an invoice below must answer exactly
        // zero. A status of 1 would pass here and stop the posting there.
        ok = Run_Procedure(sql, true, &answer) && answer.SQLstatus >= 0;
        // Testing ok in the loop condition means a refused deposit posts no invoice, and the first
        // refused invoice ends the loop. The failed text therefore names one invoice at most.
        for (int i = 0; ok && i < rows.size(); ++i) {
            const QString invoice = m_console->listText(rows[i], 0);
            sql = Procedure_Call_Text(QStringLiteral("invoice_paid_update")).arg(client, C).arg(txtCustomer->text(), C)
                      .arg(bank, C).arg(cheque, C).arg(invoice, C)
                      .arg(amountDue(rows[i]).toVariant(), N)
                      .arg(signedOnUserId(), C);
            ok = Run_Procedure(sql, true, &answer);
            if (ok && answer.SQLstatus == 0) {
                succeeded += u' ' + invoice;
                continue;
            }
            ok = false;
            // A status of -99999 stops the posting like any other refusal, but its invoice is not
            // named in the message.
            if (answer.SQLstatus != -99999)
                failedText += u' ' + invoice;
        }
        if (!ok)
            TransactionScope::noteFailure();
        // The commit stands on the left so that it is called even when ok is already false; the
        // other way round, && would skip it. Its own result counts too: if every call was accepted
        // but the commit fails, the payment is reported as failed.
        ok = scope.commit() && ok;
    }
    // The invoices gathered in succeeded are not mentioned here, since they were undone with the
    // rest. The entries stay in their boxes for another try. The detail text is empty when the
    // deposit was refused or the commit failed.
    if (!ok) {
        // The refusal itself was shown by the call.
        Show_Message(QStringLiteral("Posting Failed. Nothing of this payment was posted."),
                     failedText.isEmpty() ? QString() : QStringLiteral("Failed:") + failedText, Msg::Critical);
        return;
    }
    QString summary = QStringLiteral("Invoices posted \n\n");
    if (!succeeded.isEmpty())
        summary += QStringLiteral("Succeeded: ") + succeeded + QStringLiteral("\n\n");
    info(summary);
    // A posted cheque is not offered for posting again, and the list shows
    // the invoices as they now stand.
    txtCheckNo->clear();
    txtAmount->clear();
    m_console->cmdGet();
}

void ManagePaymentPage::printDocument(const QString &reference, bool preview)
{
    // The template is looked up for the current client. The report's parameters go by number,
    // client first and invoice reference second, and are set before it is previewed or printed.
    const QString client = m_console->clientCode();
    ReportClass &report = Report_Engine();
    report.reportName(Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_INV"), QString(), true));
    report.Parm_List(1, client);
    report.Parm_List(2, reference);
    preview ? report.Preview_Report() : report.Print_Report();
}

} // namespace wms

#include "moc_ManagePages.cpp"
