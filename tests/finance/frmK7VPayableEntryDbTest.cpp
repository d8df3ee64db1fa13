// Payables and bank vouchers against the real database through the screens'
// own routines: a payable entered with a line, released and paid through the
// bank payment dialog (the bank balance and what is outstanding change; a
// second payment is refused and keeps nothing); a refused bank record posts
// nothing; a receipt voucher posted against a receivable and its cheque
// reconciled on the account query; a posted receipt loaded by its number;
// vouchers, the bank balance and payables in their currency's decimals.
#include "finance/frmK7VBankTrx.h"
#include "finance/frmK7VPayableEntry.h"
#include "finance/frmK7VPayableEntryLines.h"
#include "finance/frmK7VQueryAccount.h"
#include "finance/frmPayment.h"
#include "finance/ProcedureK7V.h"

#include "core/DialogExchange.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/Session.h"
#include "core/ValueHelpers.h"
#include "output/ReportClass.h"
#include "output/ReportDocument.h"
#include "output/ReportPreviewWindow.h"
#include "OutputTestSupport.h"
#include "PayableHeader.h"
#include "pickers/PickerSession.h"
#include "pickers/frmPopupHelp.h"
#include "support/KeptNumberPlaces.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

class PayablesBankDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        if (!startSignedOn(supervisor(), reportsFolder()))
            return;
        pickers::setCurrentCompany(QStringLiteral("VANTREL"));
        ASSERT_NO_FATAL_FAILURE(showMainFrame());
        // The mode screens take their mode at their first activation.
        QApplication::setActiveWindow(frame.get());
    }

    void TearDown() override
    {
        Close_Report_Window();
        SignedOnDbTest::TearDown();
    }

    QString bank() { return scalar(QStringLiteral("select trim_scale(amount) from acc_bank_account where company = 'VANTREL' "
                                                  "and bank_code = 'DBS' and acct_no = '001-234567-8'")); }

    // Opens the bank payment dialog with the values, presses Update and
    // answers whether Update was disabled (a payment posted) after it.
    bool payThroughDialog(const DialogValues &values)
    {
        bool posted = false;
        handleNextModal([&](QWidget *modal) {
            auto *dialog = dynamic_cast<frmPayment *>(modal);
            ASSERT_NE(dialog, nullptr);
            // The first bank code and its first account come selected, with the balance.
            EXPECT_EQ(child<QComboBox>(dialog, "cboBank")->currentText(), QStringLiteral("DBS"));
            EXPECT_EQ(child<QComboBox>(dialog, "cboBankAccount")->currentText(), QStringLiteral("001-234567-8"));
            EXPECT_FALSE(child<QLineEdit>(dialog, "txtAccBalance")->text().isEmpty());
            dialog->cmdUpdate_Click();
            posted = !child<QPushButton>(dialog, "cmdUpdate")->isEnabled();
            dialog->reject();
        });
        exchangeWithDialog(QStringLiteral("frmPayment"), values);
        return posted;
    }
};

TEST_F(PayablesBankDbTest, APayableIsReleasedAndPaidOnceThroughTheScreen)
{
    auto *form = open<frmK7VPayableEntry>(QStringLiteral("frmK7VPayableEntry"), QStringLiteral("mnuAccountPayable"));
    ASSERT_NE(form, nullptr);
    messages.clear();
    saveLiftcoPayableHeader(form, QStringLiteral("SGD"), QStringLiteral("INV-900"));
    const QString ref = form->apReference();
    ASSERT_TRUE(ref.startsWith(QStringLiteral("AP"))) << boxes().toStdString();
    EXPECT_EQ(form->status(), QStringLiteral("DATA ENTRY"));
    // The new payable's number is said.
    EXPECT_TRUE(boxes().contains(QStringLiteral("Payable %1 saved.").arg(ref))) << boxes().toStdString();
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdPost")->isEnabled()) << "no line yet";

    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("DETAIL"));
    ctl<LookupCombo>(form, "cboChargeCode")->setEditText(QStringLiteral("FORKLIFT"));
    ctl<QLineEdit>(form, "txtChargeDesc")->setText(QStringLiteral("Forklift hire"));
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("2"));
    ctl<QLineEdit>(form, "txtUnitPrice")->setText(QStringLiteral("45"));
    ctl<QLineEdit>(form, "txtLineGSTAmount")->setText(QStringLiteral("8.10"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineTotal")->text(), QStringLiteral("98.10"));
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select trim_scale(line_amount) || '/' || trim_scale(line_total) from acc_ap_detail "
                                    "where ap_reference = '%1'").arg(ref)),
              QStringLiteral("90/98.1"))
        << boxes().toStdString();
    // A delete without a chosen line deletes nothing.
    form->cmdDelete();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_ap_detail where ap_reference = '%1'").arg(ref)),
              QStringLiteral("1"));

    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("HEADER"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPayableTotal")->text(), QStringLiteral("98.10"));
    ASSERT_TRUE(ctl<QPushButton>(form, "cmdPost")->isEnabled());
    form->cmdPost_Click();
    EXPECT_EQ(form->status(), QStringLiteral("WAITING")) << boxes().toStdString();
    ASSERT_TRUE(ctl<QPushButton>(form, "cmdPayment")->isEnabled());

    const double before = bank().toDouble();
    bool posted = false;
    handleNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<frmPayment *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mode(), QStringLiteral("WITHDRAWAL"));
        EXPECT_EQ(child<QLineEdit>(dialog, "txtCheckAmount")->text(), QStringLiteral("98.10"));
        EXPECT_EQ(child<QLineEdit>(dialog, "txtCheckNumber")->text(), QStringLiteral("INV-900"));
        EXPECT_EQ(child<QDateEdit>(dialog, "dtpCheckDate")->date(), QDate(2026, 6, 30));
        dialog->cmdUpdate_Click();
        posted = !child<QPushButton>(dialog, "cmdUpdate")->isEnabled();
        // Posted: the payment's boxes take nothing more.
        for (const char *box : {"txtCheckAmount", "txtCheckNumber", "cboCheckCurrency", "cboBank", "cboBankAccount"})
            EXPECT_FALSE(child<QWidget>(dialog, box)->isEnabled()) << box;
        dialog->reject();
    });
    form->cmdPayment_Click();
    EXPECT_TRUE(posted) << boxes().toStdString();
    // Paid: the cursor waits on the payable's reference, where the next one is typed.
    QWidget *cursor = form->window()->focusWidget();
    QWidget *referenceBox = ctl<QWidget>(form, "cboAPreference");
    EXPECT_TRUE(cursor == referenceBox || referenceBox->isAncestorOf(cursor))
        << (cursor ? cursor->objectName().toStdString() : std::string("nothing"));
    EXPECT_NEAR(bank().toDouble(), before - 98.10, 1e-6);
    EXPECT_EQ(form->status(), QStringLiteral("CLOSED"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtAmountPaid")->text(), QStringLiteral("98.10"));
    EXPECT_FALSE(ctl<QLineEdit>(form, "txtPaymentReference")->text().isEmpty());
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdPayment")->isEnabled());
    EXPECT_EQ(scalar(QStringLiteral("select status || ' ' || trim_scale(amount_paid) from acc_open_item where doc_no = '%1'").arg(ref)),
              QStringLiteral("PAID 98.1"));

    // Paying it again through the dialog is refused, and neither the second
    // voucher nor a bank movement stays.
    const QString vouchers = scalar(QStringLiteral("select count(*) from acc_bank_master"));
    messages.clear();
    EXPECT_FALSE(payThroughDialog({{QStringLiteral("company"), QStringLiteral("VANTREL")},
                                   {QStringLiteral("pay_code"), QStringLiteral("LIFTCO")},
                                   {QStringLiteral("mode"), QStringLiteral("WITHDRAWAL")},
                                   {QStringLiteral("check_amount"), QStringLiteral("98.1")},
                                   {QStringLiteral("ref"), ref},
                                   {QStringLiteral("ref_amount"), QStringLiteral("98.1")},
                                   {QStringLiteral("check_number"), QStringLiteral("CHQ-AGAIN")},
                                   {QStringLiteral("check_date"), QStringLiteral("2026-07-02")}}));
    EXPECT_TRUE(boxes().contains(QStringLiteral("has nothing outstanding"))) << boxes().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_bank_master")), vouchers);
    EXPECT_NEAR(bank().toDouble(), before - 98.10, 1e-6);
}

// After a part payment "Post Payment" offers the rest, not the whole total
// the posting would refuse; the dialog's account balance shows what a
// payment left of it.
TEST_F(PayablesBankDbTest, PostPaymentOffersWhatIsStillOutstandingAfterAPartPayment)
{
    auto *form = open<frmK7VPayableEntry>(QStringLiteral("frmK7VPayableEntry"), QStringLiteral("mnuAccountPayable"));
    ASSERT_NE(form, nullptr);
    saveLiftcoPayableHeader(form, QStringLiteral("SGD"), QStringLiteral("INV-920"));
    const QString ref = form->apReference();
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("DETAIL"));
    ctl<LookupCombo>(form, "cboChargeCode")->setEditText(QStringLiteral("FORKLIFT"));
    ctl<QLineEdit>(form, "txtChargeDesc")->setText(QStringLiteral("Forklift hire"));
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("2"));
    ctl<QLineEdit>(form, "txtUnitPrice")->setText(QStringLiteral("45"));
    ctl<QLineEdit>(form, "txtLineGSTAmount")->setText(QStringLiteral("8.10"));
    form->cmdSave();
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("HEADER"));
    form->cmdPost_Click();
    ASSERT_TRUE(ctl<QPushButton>(form, "cmdPayment")->isEnabled()) << boxes().toStdString();

    QString offered;
    QString balanceShown;
    handleNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<frmPayment *>(modal);
        ASSERT_NE(dialog, nullptr);
        offered = child<QLineEdit>(dialog, "txtCheckAmount")->text();
        child<QLineEdit>(dialog, "txtCheckAmount")->setText(QStringLiteral("50"));
        dialog->cmdUpdate_Click();
        balanceShown = child<QLineEdit>(dialog, "txtAccBalance")->text();
        dialog->reject();
    });
    form->cmdPayment_Click();
    EXPECT_EQ(To_Decimal(offered).toString(), QStringLiteral("98.1")) << "first the whole total";
    EXPECT_EQ(To_Decimal(balanceShown).toString(), bank()) << "the dialog's balance shows what the payment left";
    ASSERT_EQ(scalar(QStringLiteral("select trim_scale(amount_paid) from acc_open_item where doc_no = '%1'").arg(ref)),
              QStringLiteral("50"))
        << boxes().toStdString();
    ASSERT_TRUE(ctl<QPushButton>(form, "cmdPayment")->isEnabled());

    offered.clear();
    handleNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<frmPayment *>(modal);
        ASSERT_NE(dialog, nullptr);
        offered = child<QLineEdit>(dialog, "txtCheckAmount")->text();
        child<QLineEdit>(dialog, "txtCheckNumber")->setText(QStringLiteral("INV-920-B"));
        dialog->cmdUpdate_Click();
        dialog->reject();
    });
    form->cmdPayment_Click();
    EXPECT_EQ(To_Decimal(offered).toString(), QStringLiteral("48.1")) << "then what is still outstanding";
    EXPECT_EQ(scalar(QStringLiteral("select status || ' ' || trim_scale(amount_paid) from acc_open_item where doc_no = '%1'")
                         .arg(ref)),
              QStringLiteral("PAID 98.1"))
        << "the rest offered is paid as it is: " << boxes().toStdString();
}

// A payable whose line was saved elsewhere after it was read (another
// window, another station) keeps its currency: one chosen or typed is refused
// at once, not first at Save, and the stored one shows again. Return asks
// before header entries not yet saved are lost, and only then.
TEST_F(PayablesBankDbTest, APayableWithLinesSavedElsewhereRefusesAnotherCurrencyAtOnceAndReturnAsksForUnsavedEntries)
{
    auto *form = open<frmK7VPayableEntry>(QStringLiteral("frmK7VPayableEntry"), QStringLiteral("mnuAccountPayable"));
    ASSERT_NE(form, nullptr);
    saveLiftcoPayableHeader(form, QStringLiteral("SGD"), QStringLiteral("INV-910"));
    const QString ref = form->apReference();
    ASSERT_TRUE(ref.startsWith(QStringLiteral("AP"))) << boxes().toStdString();
    ASSERT_EQ(form->linesPage()->lineCount(), 0);
    ASSERT_TRUE(testDb->adminExec(
        QStringLiteral("insert into acc_ap_detail (company, ap_reference, line_no, charge_code, description, uom, "
                       "unit_price, qty, line_amount, gst_amount, line_total, created_by) "
                       "values ('VANTREL', '%1', 1, 'FORKLIFT', 'Forklift hire', 'EA', 45, 2, 90, 0, 90, 'ADMIN')")
            .arg(ref)));

    auto *currency = ctl<LookupCombo>(form, "cboCurrency");
    ASSERT_TRUE(currency->lineEdit());
    // Typed, and the box left.
    messages.clear();
    currency->setFocus();
    currency->lineEdit()->selectAll();
    QTest::keyClicks(currency->lineEdit(), QStringLiteral("USD"));
    QMetaObject::invokeMethod(currency->lineEdit(), "editingFinished");
    EXPECT_TRUE(boxes().contains(QStringLiteral("Error! The currency of payable %1 is SGD.").arg(ref))) << boxes().toStdString();
    EXPECT_EQ(currency->currentText(), QStringLiteral("SGD"));
    EXPECT_EQ(form->linesPage()->lineCount(), 1) << "the line saved elsewhere is on show";

    EXPECT_EQ(scalar(QStringLiteral("select currency from acc_ap_master where ap_reference = '%1'").arg(ref)), QStringLiteral("SGD"));

    // Nothing unsaved: Return closes without a question; a remark typed: it
    // asks, and No keeps the screen and the remark.
    auto *remark = ctl<QLineEdit>(form, "txtRemark");
    remark->setText(QStringLiteral("Urgent"));
    ASSERT_EQ(remark->text(), QStringLiteral("Urgent"));
    ASSERT_TRUE(form->isVisible());
    messages.clear();
    messages.answer(Msg::No);
    form->close();
    EXPECT_TRUE(boxes().contains(QStringLiteral("Changes may be lost when closed. Proceed?"))) << boxes().toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(remark->text(), QStringLiteral("Urgent"));
    form->cmdSave();
    // A line's price typed and not saved: asked about too, and No keeps it.
    auto *price = ctl<QLineEdit>(form, "txtUnitPrice");
    price->setText(QStringLiteral("12"));
    messages.clear();
    messages.answer(Msg::No);
    form->close();
    EXPECT_TRUE(boxes().contains(QStringLiteral("Changes may be lost when closed. Proceed?"))) << boxes().toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(price->text(), QStringLiteral("12"));
    form->linesPage()->ClearPayableLine();
    messages.clear();
    QPointer<frmK7VPayableEntry> guard(form);
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty()) << boxes().toStdString();
    EXPECT_TRUE(!guard || !guard->isVisible());
}

TEST_F(PayablesBankDbTest, AReceiptIsPostedAgainstAReceivableAndItsChequeReconciled)
{
    // A receivable of ACMEHOLD of 96.30, and a cheque C-1 already deposited.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "select ledger_post('VANTREL', 'AR', 'DN', 'DN-E2E', date '2026-06-30', 'ACMEHOLD', 'SGD', "
        "array['STORAGE-PLT', 'GST-OUT'], array[90, 6.30]::numeric[])")));
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "select acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', 'DEPOSIT', 'C-1', date '2026-07-01', null, "
        "'ACMEHOLD', 'DBS', null, 'ADMIN', 'SGD', 5, null)")));
    const double before = bank().toDouble();

    // The dialog's bank record is refused (the cheque is deposited already): nothing is posted.
    messages.clear();
    EXPECT_FALSE(payThroughDialog({{QStringLiteral("company"), QStringLiteral("VANTREL")},
                                   {QStringLiteral("pay_code"), QStringLiteral("ACMEHOLD")},
                                   {QStringLiteral("mode"), QStringLiteral("DEPOSIT")},
                                   {QStringLiteral("check_amount"), QStringLiteral("96.3")},
                                   {QStringLiteral("ref"), QStringLiteral("DN-E2E")},
                                   {QStringLiteral("ref_amount"), QStringLiteral("96.3")},
                                   {QStringLiteral("check_number"), QStringLiteral("C-1")}}));
    EXPECT_TRUE(boxes().contains(QStringLiteral("has already been deposited"))) << boxes().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select trim_scale(amount_paid) from acc_open_item where doc_no = 'DN-E2E'")),
              QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_settlement where doc_no = 'DN-E2E'")), QStringLiteral("0"));
    EXPECT_NEAR(bank().toDouble(), before, 1e-6);

    // A receipt voucher on the bank screen, posted against the receivable.
    auto *trx = open<frmK7VBankTrx>(QStringLiteral("frmK7VBankTrx"), QStringLiteral("mnuBankUpdateReceipt"),
                                    QStringLiteral("g_fBankReceipt"));
    ASSERT_NE(trx, nullptr);
    EXPECT_EQ(trx->BankTrxType(), QStringLiteral("DEPOSIT"));
    ctl<LookupCombo>(trx, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    trx->cboCompany_LostFocus();
    EXPECT_EQ(ctl<QComboBox>(trx, "cboBank")->currentText(), QStringLiteral("DBS"));
    ctl<LookupCombo>(trx, "cboPayCode")->setEditText(QStringLiteral("ACMEHOLD"));
    trx->LoadOutstanding();
    auto *grid = ctl<FlexGrid>(trx, "Grid");
    // The partner's outstanding documents: the demo's posted debit note and this one.
    int noteRow = 0;
    for (int r = 1; r < grid->Rows() && noteRow == 0; ++r)
        for (int c = 0; c < grid->Cols(); ++c)
            if (grid->TextMatrix(r, c) == u"DN-E2E")
                noteRow = r;
    ASSERT_GT(noteRow, 0);
    clickGridRow(grid, noteRow);
    EXPECT_EQ(ctl<QLineEdit>(trx, "txtRef")->text(), QStringLiteral("DN-E2E"));
    ctl<QLineEdit>(trx, "txtCheckNumber")->setText(QStringLiteral("C-2"));
    ctl<QDateEdit>(trx, "dtpCheckDate")->setDate(QDate(2026, 7, 1));
    ctl<QLineEdit>(trx, "txtCheckAmount")->setText(QStringLiteral("40"));
    trx->SaveVoucher();
    const QString voucher = ctl<QComboBox>(trx, "cboPaymentRef")->currentText();
    ASSERT_TRUE(voucher.startsWith(QStringLiteral("RV"))) << boxes().toStdString();
    trx->cmdAutoPosting_Click();
    EXPECT_EQ(scalar(QStringLiteral("select status || ' ' || trim_scale(amount_paid) from acc_open_item where doc_no = 'DN-E2E'")),
              QStringLiteral("OUTSTANDING 40"))
        << boxes().toStdString();
    EXPECT_NEAR(bank().toDouble(), before + 40, 1e-6);
    EXPECT_EQ(ctl<QLineEdit>(trx, "txtAmountToPost")->text(), QStringLiteral("0.00")); // in the company's SGD

    // The receipt voucher report shows the voucher and the document it pays.
    trx->PrintVoucher(true);
    auto *window = qobject_cast<ReportPreviewWindow *>(Report_Engine().Report_Window());
    ASSERT_NE(window, nullptr) << boxes().toStdString();
    QStringList shown;
    for (const ReportPage &p : window->document().pages)
        for (const ReportDrawItem &item : p.items)
            shown << item.text;
    Close_Report_Window();
    EXPECT_TRUE(shown.contains(QStringLiteral("RECEIPT VOUCHER"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("DN-E2E"))) << shown.join(u'|').toStdString();

    // Its cheque reconciled on the account query.
    auto *query = open<frmK7VQueryAccount>(QStringLiteral("frmK7VQueryAccount"), QStringLiteral("mnuBankReconcile"),
                                           QStringLiteral("g_fBankReconcile"));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->optionType(), QStringLiteral("BRC"));
    ctl<LookupCombo>(query, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    ctl<QDateEdit>(query, "dtpDate")->setDate(QDate(2026, 1, 1));
    query->cmdGet();
    auto *rows = ctl<FlexGrid>(query, "grdQuery");
    const int row = findGridRow(rows, 0, voucher);
    ASSERT_GT(row, 0) << boxes().toStdString();
    clickGridRow(rows, row);
    EXPECT_EQ(ctl<QLineEdit>(query, "txtReference")->text(), voucher);
    EXPECT_EQ(ctl<QLineEdit>(query, "txtCheckNo")->text(), QStringLiteral("C-2"));
    ctl<QDateEdit>(query, "dtpEncashDate")->setDate(QDate(2026, 7, 3));
    query->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select encash_date from acc_bank_master where payment_ref = '%1'").arg(voucher)),
              QStringLiteral("2026-07-03"))
        << boxes().toStdString();
}

// A receivable in USD (the books in SGD) is paid in USD: part through the
// payment dialog with a USD cheque, the rest on Bank Receipts with another;
// each settles its figure in USD, the bank gets the cheque's SGD at its
// date's rate, the difference from what the note was posted at is realised,
// and the voucher's balance to post is in USD.
TEST_F(PayablesBankDbTest, AUsdReceivableIsPaidInUsdThroughTheDialogAndBankReceipts)
{
    // 545 USD posted on 30 June at 1.34 (730.30 SGD); USD is 1.40 from July.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "select ledger_post('VANTREL', 'AR', 'DN', 'DN-USD1', date '2026-06-30', 'ACMEHOLD', 'USD', "
        "array['STORAGE-PLT', 'GST-OUT'], array[500, 45]::numeric[])")));
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into exchange_rate (client, currency, local_currency, effective_date, rate) "
        "values ('*', 'USD', 'SGD', date '2026-07-01', 1.40)")));
    const double before = bank().toDouble();
    const auto fx = [this] {
        return scalar(QStringLiteral("select trim_scale(coalesce(sum(l.debit - l.credit), 0)) from acc_journal_line l "
                                     "where l.gl_code = '7900-FX'"));
    };
    const auto balanced = [this] {
        return scalar(QStringLiteral("select sum(debit) = sum(credit) from acc_journal_line"));
    };
    const QString fxBefore = fx();

    messages.clear();
    EXPECT_TRUE(payThroughDialog({{QStringLiteral("company"), QStringLiteral("VANTREL")},
                                  {QStringLiteral("pay_code"), QStringLiteral("ACMEHOLD")},
                                  {QStringLiteral("mode"), QStringLiteral("DEPOSIT")},
                                  {QStringLiteral("check_amount"), QStringLiteral("200")},
                                  {QStringLiteral("currency"), QStringLiteral("USD")},
                                  {QStringLiteral("ref"), QStringLiteral("DN-USD1")},
                                  {QStringLiteral("ref_amount"), QStringLiteral("545")},
                                  {QStringLiteral("check_number"), QStringLiteral("C-USD1")},
                                  {QStringLiteral("check_date"), QStringLiteral("2026-07-01")}}))
        << boxes().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select status || ' ' || currency || ' ' || trim_scale(amount - amount_paid) || ' / SGD ' "
                                    "|| trim_scale(local_amount - local_paid) from acc_open_item where doc_no = 'DN-USD1'")),
              QStringLiteral("OUTSTANDING USD 345 / SGD 462.3"));
    EXPECT_NEAR(bank().toDouble(), before + 280, 1e-6) << "200 USD at 1.40";
    EXPECT_EQ(balanced(), QStringLiteral("true"));

    // The rest on Bank Receipts: a USD cheque of 345 on 2 July.
    auto *trx = open<frmK7VBankTrx>(QStringLiteral("frmK7VBankTrx"), QStringLiteral("mnuBankUpdateReceipt"),
                                    QStringLiteral("g_fBankReceipt"));
    ASSERT_NE(trx, nullptr);
    ctl<LookupCombo>(trx, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    trx->cboCompany_LostFocus();
    ctl<LookupCombo>(trx, "cboPayCode")->setEditText(QStringLiteral("ACMEHOLD"));
    trx->LoadOutstanding();
    auto *grid = ctl<FlexGrid>(trx, "Grid");
    const int noteRow = findGridRow(grid, 0, QStringLiteral("DN-USD1"));
    ASSERT_GT(noteRow, 0);
    clickGridRow(grid, noteRow);
    EXPECT_EQ(ctl<QLineEdit>(trx, "txtAmount")->text(), QStringLiteral("345.00"));
    ctl<QLineEdit>(trx, "txtCheckNumber")->setText(QStringLiteral("C-USD2"));
    ctl<QDateEdit>(trx, "dtpCheckDate")->setDate(QDate(2026, 7, 2));
    ctl<QComboBox>(trx, "cboCheckCurrency")->setEditText(QStringLiteral("USD"));
    ctl<QLineEdit>(trx, "txtCheckAmount")->setText(QStringLiteral("345"));
    trx->SaveVoucher();
    const QString voucher = ctl<QComboBox>(trx, "cboPaymentRef")->currentText();
    ASSERT_TRUE(voucher.startsWith(QStringLiteral("RV"))) << boxes().toStdString();
    EXPECT_EQ(ctl<QLineEdit>(trx, "txtLocalAmount")->text(), QStringLiteral("483.00")) << "345 USD at 1.40, in SGD";
    EXPECT_EQ(ctl<QLineEdit>(trx, "txtAmountToPost")->text(), QStringLiteral("345.00")) << "the balance to post is in USD";
    messages.clear();
    trx->cmdAutoPosting_Click();
    EXPECT_EQ(scalar(QStringLiteral("select status || ' ' || trim_scale(amount_paid) || ' / SGD ' "
                                    "|| trim_scale(local_amount - local_paid) from acc_open_item where doc_no = 'DN-USD1'")),
              QStringLiteral("PAID 545 / SGD 0"))
        << boxes().toStdString();
    EXPECT_EQ(ctl<QLineEdit>(trx, "txtAmountToPost")->text(), QStringLiteral("0.00"));
    EXPECT_NEAR(bank().toDouble(), before + 280 + 483, 1e-6);
    // 763.00 SGD received for 730.30 posted: 32.70 realised, credited.
    EXPECT_NEAR(fx().toDouble() - fxBefore.toDouble(), -32.70, 1e-6);
    EXPECT_EQ(balanced(), QStringLiteral("true"));

    // Loaded again by its number, the voucher shows its USD balance.
    ctl<LookupCombo>(trx, "cboPaymentRef")->setEditText(voucher);
    trx->LoadVoucher();
    EXPECT_EQ(ctl<QComboBox>(trx, "cboCheckCurrency")->currentText(), QStringLiteral("USD"));
    EXPECT_EQ(ctl<QLineEdit>(trx, "txtAmountToPost")->text(), QStringLiteral("0.00"));
}

} // namespace

namespace {

// A receipt number typed into Bank Receipts loads its receipt, one posted in
// full too (to see or print it), with nothing left to post.
TEST_F(PayablesBankDbTest, ATypedReceiptNumberLoadsItsReceiptWhateverItsStatus)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "select ledger_post('VANTREL', 'AR', 'DN', 'DN-TYPED', date '2026-06-30', 'ACMEHOLD', 'SGD', "
        "array['STORAGE-PLT'], array[120]::numeric[])")));
    const QString voucher = scalar(QStringLiteral(
        "select payment_ref from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', 'DEPOSIT', 'C-TYPED', "
        "date '2026-07-01', null, 'ACMEHOLD', 'DBS', null, 'ADMIN', 'SGD', 120, null)"));
    ASSERT_TRUE(voucher.startsWith(QStringLiteral("RV"))) << voucher.toStdString();
    ASSERT_EQ(scalar(QStringLiteral("select \"SQLstatus\" from acc_payment_receipt_post('VANTREL', '%1', null, null, "
                                    "null, 'ADMIN', 'DN-TYPED')")
                         .arg(voucher)),
              QStringLiteral("0"));
    ASSERT_EQ(scalar(QStringLiteral("select status from acc_bank_master where payment_ref = '%1'").arg(voucher)),
              QStringLiteral("CLOSED"));

    auto *trx = open<frmK7VBankTrx>(QStringLiteral("frmK7VBankTrx"), QStringLiteral("mnuBankUpdateReceipt"),
                                    QStringLiteral("g_fBankReceipt"));
    ASSERT_NE(trx, nullptr);
    ctl<LookupCombo>(trx, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    trx->cboCompany_LostFocus();
    ctl<LookupCombo>(trx, "cboPaymentRef")->setEditText(voucher.toLower());
    messages.clear();
    trx->LoadVoucher();
    EXPECT_EQ(ctl<QComboBox>(trx, "cboPaymentRef")->currentText(), voucher) << boxes().toStdString();
    EXPECT_EQ(ctl<QLineEdit>(trx, "txtCheckNumber")->text(), QStringLiteral("C-TYPED"));
    EXPECT_EQ(ctl<QComboBox>(trx, "cboPayCode")->currentText(), QStringLiteral("ACMEHOLD"));
    EXPECT_EQ(ctl<QLineEdit>(trx, "txtAmountToPost")->text(), QStringLiteral("0.00")); // the company's currency, SGD
}

// A voucher's amounts, the bank balance and a payable's figures show with
// their currency's decimals: the voucher's and the balance's in the company's
// own currency, the payable's in its currency; what is stored is what shows.
TEST_F(PayablesBankDbTest, VoucherAndPayableAmountsShowWithTheirCurrencysDecimals)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into parameter (param_group, param_code, param_desc, param_value) values "
        "('CURRENCY', 'JPY', 'Yen', '0'), ('CURRENCY', 'KWD', 'Kuwaiti Dinar', '3') "
        "on conflict (param_group, param_code) do update set param_value = excluded.param_value")));
    NumberPlaces known = numberPlaces();
    known.currencies.insert(QStringLiteral("JPY"), 0);
    known.currencies.insert(QStringLiteral("KWD"), 3);
    const KeptNumberPlaces places(known);

    auto *trx = open<frmK7VBankTrx>(QStringLiteral("frmK7VBankTrx"), QStringLiteral("mnuBankUpdateReceipt"),
                                    QStringLiteral("g_fBankReceipt"));
    ASSERT_NE(trx, nullptr);
    const struct
    {
        const char *currency, *cheque, *stored, *toPost, *balanceDecimals;
    } vouchers[] = {
        {"SGD", "120.5", "120.5", "120.50", "\\.\\d\\d$"},
        {"JPY", "542.5", "543", "543", "^-?\\d+$"}, // half away from zero, as stored
        {"KWD", "1.2345", "1.235", "1.235", "\\.\\d\\d\\d$"},
    };
    for (const auto &v : vouchers) {
        SCOPED_TRACE(v.currency);
        ASSERT_TRUE(testDb->adminExec(
            QStringLiteral("update company set currency = '%1' where company = 'VANTREL'").arg(QLatin1String(v.currency))));
        const QString voucher = scalar(QStringLiteral(
            "select payment_ref from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', 'DEPOSIT', 'C-%1', "
            "date '2026-07-01', null, 'ACMEHOLD', 'DBS', null, 'ADMIN', '%1', %2, null)")
                                           .arg(QLatin1String(v.currency), QLatin1String(v.cheque)));
        ASSERT_TRUE(voucher.startsWith(QStringLiteral("RV"))) << voucher.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select trim_scale(amount) from acc_bank_master where payment_ref = '%1'")
                             .arg(voucher)),
                  QString::fromLatin1(v.stored));
        ctl<LookupCombo>(trx, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
        trx->cboCompany_LostFocus();
        ctl<LookupCombo>(trx, "cboPaymentRef")->setEditText(voucher);
        messages.clear();
        trx->LoadVoucher();
        EXPECT_EQ(ctl<QLineEdit>(trx, "txtAmountToPost")->text(), QString::fromLatin1(v.toPost)) << boxes().toStdString();
        QLineEdit balanceBox;
        Show_Account_Balance(&balanceBox, QStringLiteral("VANTREL"), QStringLiteral("DBS"), QStringLiteral("001-234567-8"));
        const QString balance = balanceBox.text();
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(v.balanceDecimals)).match(balance).hasMatch())
            << balance.toStdString();
    }

    // A payable in yen: its line and totals show no decimals, and the save
    // sends the exact line figures, which the database rounds as shown.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update company set currency = 'SGD' where company = 'VANTREL'")));
    auto *form = open<frmK7VPayableEntry>(QStringLiteral("frmK7VPayableEntry"), QStringLiteral("mnuAccountPayable"));
    ASSERT_NE(form, nullptr);
    saveLiftcoPayableHeader(form, QStringLiteral("JPY"), QStringLiteral("INV-JPY"));
    const QString ref = form->apReference();
    ASSERT_TRUE(ref.startsWith(QStringLiteral("AP"))) << boxes().toStdString();
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("DETAIL"));
    ctl<LookupCombo>(form, "cboChargeCode")->setEditText(QStringLiteral("FORKLIFT"));
    ctl<QLineEdit>(form, "txtChargeDesc")->setText(QStringLiteral("Forklift hire"));
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("3"));
    ctl<QLineEdit>(form, "txtUnitPrice")->setText(QStringLiteral("180.5"));
    ctl<QLineEdit>(form, "txtLineGSTAmount")->setText(QStringLiteral("54"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineAmount")->text(), QStringLiteral("542"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineTotal")->text(), QStringLiteral("596"));
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select trim_scale(line_amount) || '/' || trim_scale(line_total) from acc_ap_detail "
                                    "where ap_reference = '%1'").arg(ref)),
              QStringLiteral("542/596"))
        << boxes().toStdString();
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("HEADER"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPayableTotal")->text(), QStringLiteral("596"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtGSTamount")->text(), QStringLiteral("54"));
}

} // namespace

namespace {

// Bank Receipts as a clerk meets it: a company and a paying bank typed show
// their names as a choice from their lists does (an unknown company is said
// and shows no name), the amount outstanding of a document picked shows in
// its currency's decimals, and Post Payment before Save says to save first
// and posts nothing.
TEST_F(PayablesBankDbTest, BankReceiptsFillTypedNamesShowAmountsInDecimalsAndPostOnlyASavedVoucher)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "select ledger_post('VANTREL', 'AR', 'DN', 'DN-545', date '2026-06-30', 'ACMEHOLD', 'SGD', "
        "array['STORAGE-PLT', 'GST-OUT'], array[500, 45]::numeric[])")));
    auto *trx = open<frmK7VBankTrx>(QStringLiteral("frmK7VBankTrx"), QStringLiteral("mnuBankUpdateReceipt"),
                                    QStringLiteral("g_fBankReceipt"));
    ASSERT_NE(trx, nullptr);
    auto *company = ctl<LookupCombo>(trx, "cboCompany");
    auto *companyName = ctl<QLineEdit>(trx, "txtCompany");
    auto *remark = ctl<QLineEdit>(trx, "txtRemark");
    const auto typeInto = [&](LookupCombo *box, const QString &code) {
        box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), code);
        remark->setFocus(Qt::OtherFocusReason); // the box is left for another of the screen
        QCoreApplication::processEvents();
    };
    const struct
    {
        const char *typed, *name, *said;
    } companies[] = {
        {"NOSUCHCO", "", "Company NOSUCHCO not found."},
        {"vantrel", "@", ""},
    };
    for (const auto &c : companies) {
        SCOPED_TRACE(c.typed);
        companyName->setText(QStringLiteral("a name shown before"));
        messages.clear();
        typeInto(company, QString::fromLatin1(c.typed));
        const QString name = QLatin1String(c.name) == u"@"
                                 ? scalar(QStringLiteral("select company_name from company where company = 'VANTREL'"))
                                 : QString::fromLatin1(c.name);
        EXPECT_EQ(companyName->text(), name);
        EXPECT_EQ(boxes(), QString::fromLatin1(c.said));
    }
    EXPECT_FALSE(companyName->text().isEmpty());
    typeInto(ctl<LookupCombo>(trx, "cboPayBank"), QStringLiteral("DBS"));
    EXPECT_EQ(ctl<QLineEdit>(trx, "txtPayBankName")->text(), QStringLiteral("DBS Bank"));

    ctl<LookupCombo>(trx, "cboPayCode")->setEditText(QStringLiteral("ACMEHOLD"));
    trx->LoadOutstanding();
    auto *grid = ctl<FlexGrid>(trx, "Grid");
    const int row = findGridRow(grid, 0, QStringLiteral("DN-545"));
    ASSERT_GT(row, 0) << boxes().toStdString();
    clickGridRow(grid, row);
    EXPECT_EQ(ctl<QLineEdit>(trx, "txtAmount")->text(), QStringLiteral("545.00"));

    // Post Payment before the voucher is saved: it says so and posts nothing.
    ctl<QLineEdit>(trx, "txtCheckAmount")->setText(QStringLiteral("545"));
    messages.clear();
    trx->cmdAutoPosting_Click();
    EXPECT_EQ(boxes(), frmK7VBankTrx::postBeforeSaveMessage());
    EXPECT_EQ(scalar(QStringLiteral("select trim_scale(amount_paid) from acc_open_item where doc_no = 'DN-545'")),
              QStringLiteral("0"));
}

// A bill code typed on a payable's line, and a transaction code typed on a
// bank voucher, show their description when the box is left, as the list's
// choice does; an unknown code is said and leaves no description of the code
// before; a code of the other kind (a receivable's on a payable) is not one.
TEST_F(PayablesBankDbTest, ATypedBillOrTransactionCodeShowsItsDescriptionAndAnUnknownOneIsSaid)
{
    auto *form = open<frmK7VPayableEntry>(QStringLiteral("frmK7VPayableEntry"), QStringLiteral("mnuAccountPayable"));
    ASSERT_NE(form, nullptr);
    saveLiftcoPayableHeader(form, QStringLiteral("SGD"), QStringLiteral("INV-901"));
    ASSERT_TRUE(form->apReference().startsWith(QStringLiteral("AP"))) << boxes().toStdString();
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("DETAIL"));
    auto *trx = open<frmK7VBankTrx>(QStringLiteral("frmK7VBankTrx"), QStringLiteral("mnuBankUpdatePayment"),
                                    QStringLiteral("g_fBankPayment"));
    ASSERT_NE(trx, nullptr);
    ctl<LookupCombo>(trx, "cboCompany")->setEditText(QStringLiteral("VANTREL"));

    const struct
    {
        QWidget *screen;
        const char *box, *nameBox, *typed, *name, *said;
    } cases[] = {
        {form, "cboChargeCode", "txtChargeDesc", "FORKLIFT", "Forklift hire", ""},
        {form, "cboChargeCode", "txtChargeDesc", "NOSUCH", "", "Bill Code NOSUCH not found."},
        {form, "cboChargeCode", "txtChargeDesc", "STORAGE-PLT", "", "Bill Code STORAGE-PLT not found."},
        {trx, "cboTrxCode", "txtTrxDetail", "STORAGE-PLT", "Pallet storage per pallet day", ""},
        {trx, "cboTrxCode", "txtTrxDetail", "NOSUCH", "", "Transaction Code NOSUCH not found."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + ' ' + c.typed);
        QApplication::setActiveWindow(c.screen->window());
        auto *box = ctl<LookupCombo>(c.screen, c.box);
        auto *name = ctl<QLineEdit>(c.screen, c.nameBox);
        name->setText(QStringLiteral("a description shown before"));
        box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        box->lineEdit()->selectAll();
        messages.clear();
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(name->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(boxes(), QString::fromLatin1(c.said));
    }
}

// The Bill Code list of a payable's line offers the company's payable codes
// (the demo's included) that start with what is typed, never receivable ones;
// a code chosen from it fills the line's code and description.
TEST_F(PayablesBankDbTest, ThePayableBillCodeListOffersThePayableCodesStartingWithWhatIsTyped)
{
    auto *form = open<frmK7VPayableEntry>(QStringLiteral("frmK7VPayableEntry"), QStringLiteral("mnuAccountPayable"));
    ASSERT_NE(form, nullptr);
    saveLiftcoPayableHeader(form, QStringLiteral("SGD"), QStringLiteral("INV-902"));
    ASSERT_TRUE(form->apReference().startsWith(QStringLiteral("AP"))) << boxes().toStdString();
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("DETAIL"));
    auto *box = ctl<LookupCombo>(form, "cboChargeCode");
    const struct
    {
        const char *typed;
        QStringList offered, never;
    } cases[] = {
        {"", {QStringLiteral("FORKLIFT"), QStringLiteral("LABOUR-HIRE"), QStringLiteral("TRUCK-HIRE")},
         {QStringLiteral("STORAGE-PLT"), QStringLiteral("TRUCKING")}},
        {"TRUCK", {QStringLiteral("TRUCK-HIRE")}, {QStringLiteral("TRUCKING"), QStringLiteral("FORKLIFT")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        box->setEditText(QString::fromLatin1(c.typed));
        QStringList listed;
        bool shown = false;
        handleNextModal([&](QWidget *modal) {
            auto *popup = qobject_cast<frmPopupHelp *>(modal);
            if (!popup) {
                modal->close();
                return;
            }
            shown = true;
            auto *grid = child<FlexGrid>(popup, "Grid");
            for (int r = 1; r < grid->Rows(); ++r)
                listed << grid->TextMatrix(r, 0).trimmed();
            const int at = findGridRow(grid, 0, c.offered.first());
            if (at <= 0) {
                child<QPushButton>(popup, "cmdAbort")->click();
                return;
            }
            clickGridRow(grid, at);
            child<QPushButton>(popup, "cmdSelect")->click();
        });
        messages.clear();
        box->onDropDown();
        ASSERT_TRUE(shown) << "said: " << boxes().toStdString();
        for (const QString &code : c.offered)
            EXPECT_TRUE(listed.contains(code)) << code.toStdString() << " not offered: " << listed.join(u',').toStdString();
        for (const QString &code : c.never)
            EXPECT_FALSE(listed.contains(code)) << code.toStdString() << " offered";
        EXPECT_EQ(box->currentText(), c.offered.first());
        EXPECT_FALSE(ctl<QLineEdit>(form, "txtChargeDesc")->text().isEmpty());
    }
}

} // namespace
