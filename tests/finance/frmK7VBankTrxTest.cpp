// The voucher screen's transaction type comes from its menu tag, whatever
// caption the menu gives it; over scripted answers, the payment dialog posts
// nothing after a refused bank record, and the voucher delete asks first and
// needs a voucher; a voucher or payable number typed into its key box needs
// the company and an unknown one is said.
#include "finance/frmK7VBankTrx.h"
#include "finance/frmK7VPayableEntry.h"
#include "finance/frmPayment.h"

#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/RecordBinding.h"
#include "support/KeptNumberPlaces.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

TEST(BankTrxType, TheMenuTagGivesTheType)
{
    struct Case
    {
        const char *tag;
        const char *type;
    } cases[] = {{"g_fBankReceipt", "DEPOSIT"},
                 {"g_fBankPayment", "WITHDRAWAL"},
                 {"G_FBANKRECEIPT", "DEPOSIT"},
                 {"g_fBankDeposit", ""},
                 {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(frmK7VBankTrx::typeOfTag(QString::fromLatin1(c.tag)), QString::fromLatin1(c.type)) << c.tag;
}

class BankScreensTest : public ScreenFixture
{
protected:
    // The voucher screen as the menu opens it for receipts or payments.
    frmK7VBankTrx *openVouchers(bool payments)
    {
        return open<frmK7VBankTrx>(QStringLiteral("frmK7VBankTrx"),
                                   payments ? QStringLiteral("mnuBankUpdatePayment") : QStringLiteral("mnuBankUpdateReceipt"),
                                   payments ? QStringLiteral("g_fBankPayment") : QStringLiteral("g_fBankReceipt"));
    }

    // A company put into the box and left, as a user leaves it.
    static void leaveCompany(frmK7VBankTrx *form, const QString &company)
    {
        setOnlyItem(ctl<LookupCombo>(form, "cboCompany"), company);
        form->cboCompany_LostFocus();
    }
};

TEST_F(BankScreensTest, ARefusedBankRecordPostsNothingAndKeepsTheOpenersReference)
{
    frmPayment dialog;
    dialog.exchangeBinding().setValues({{QStringLiteral("company"), QStringLiteral("VANTREL")},
                                        {QStringLiteral("payment_ref"), QStringLiteral("PV-OLD")},
                                        {QStringLiteral("pay_code"), QStringLiteral("LIFTCO")},
                                        {QStringLiteral("check_amount"), QStringLiteral("98.10")},
                                        {QStringLiteral("ref"), QStringLiteral("AP1")},
                                        {QStringLiteral("check_number"), QStringLiteral("C-1")}});
    dialog.takeValues({{QStringLiteral("mode"), QStringLiteral("WITHDRAWAL")}, {QStringLiteral("ref_amount"), QStringLiteral("98.10")}});
    db.answerStatus(QStringLiteral("acc_bank_master_update"), -1, QStringLiteral("Error! Refused."));
    dialog.cmdUpdate_Click();
    EXPECT_EQ(db.callsTo(QStringLiteral("acc_bank_master_update")).size(), 1);
    EXPECT_TRUE(db.callsTo(QStringLiteral("acc_payment_receipt_post")).isEmpty());
    EXPECT_TRUE(test::child<QPushButton>(&dialog, "cmdUpdate")->isEnabled());
    EXPECT_EQ(test::child<QLineEdit>(&dialog, "txtPaymentRef")->text(), QStringLiteral("PV-OLD"));

    // A zero cheque amount sends nothing and says so.
    db.clearCalls();
    test::child<QLineEdit>(&dialog, "txtCheckAmount")->setText(QStringLiteral("0"));
    dialog.cmdUpdate_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("acc_bank_master_update")).isEmpty());
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please specify the cheque amount."));
}

// The cheque amount the opener hands over, and one typed, show in the
// currency's decimals; the payee's whole name can be read.
TEST_F(BankScreensTest, ThePaymentShowsItsAmountInItsCurrencysDecimals)
{
    const KeptNumberPlaces places({{{QStringLiteral("SGD"), 2}, {QStringLiteral("JPY"), 0}, {QStringLiteral("KWD"), 3}}, {}});
    const struct
    {
        const char *currency, *handed, *shown, *typed, *typedShown;
    } cases[] = {{"SGD", "250", "250.00", "99.1", "99.10"},
                 {"JPY", "250", "250", "1200", "1200"},
                 {"KWD", "1234.5", "1234.500", "0.25", "0.250"},
                 {"SGD", "10.125", "10.125", "7", "7.00"}, // every digit kept: the amount sent is the one handed over
                 {"", "250", "250.00", "abc", "abc"}};     // no currency: two; no number: left for the check to name
    const QString payee = QStringLiteral("Lift Company (Singapore) Private Limited - Jurong Branch");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.currency);
        frmPayment dialog;
        dialog.exchangeBinding().setValues({{QStringLiteral("company"), QStringLiteral("VANTREL")},
                                            {QStringLiteral("pay_code"), QStringLiteral("LIFTCO")},
                                            {QStringLiteral("pay_name"), payee},
                                            {QStringLiteral("check_amount"), QString::fromLatin1(c.handed)},
                                            {QStringLiteral("currency"), QString::fromLatin1(c.currency)},
                                            {QStringLiteral("ref"), QStringLiteral("AP1")}});
        dialog.takeValues({{QStringLiteral("mode"), QStringLiteral("WITHDRAWAL")},
                           {QStringLiteral("ref_amount"), QString::fromLatin1(c.handed)}});
        auto *amount = test::child<QLineEdit>(&dialog, "txtCheckAmount");
        EXPECT_EQ(amount->text(), QString::fromLatin1(c.shown));
        amount->setText(QString::fromLatin1(c.typed));
        emit amount->editingFinished();
        EXPECT_EQ(amount->text(), QString::fromLatin1(c.typedShown));
        EXPECT_EQ(test::child<QLineEdit>(&dialog, "txtPayName")->toolTip(), payee);
    }
}

// The payee's name box takes the width of both columns of its frame.
TEST_F(BankScreensTest, ThePayeesNameTakesTheFramesWidth)
{
    frmPayment dialog;
    dialog.resize(700, 400);
    dialog.show();
    QCoreApplication::processEvents();
    const auto *name = test::child<QLineEdit>(&dialog, "txtPayName");
    const auto *company = test::child<QLineEdit>(&dialog, "txtCompany");
    const auto *reference = test::child<QLineEdit>(&dialog, "txtRef");
    EXPECT_EQ(name->geometry().left(), company->geometry().left());
    EXPECT_EQ(name->geometry().right(), reference->geometry().right());
}

TEST_F(BankScreensTest, AVoucherDeleteAsksFirstAndNeedsAVoucher)
{
    auto *form = openVouchers(false);
    ASSERT_NE(form, nullptr);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("acc_bank_master_delete")).isEmpty()) << "no voucher, nothing deleted";
    setOnlyItem(ctl<LookupCombo>(form, "cboPaymentRef"), QStringLiteral("RV00000001"));
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("acc_bank_master_delete")).isEmpty()) << "answered No";
    messages.answer(Msg::Yes);
    db.answerStatus(QStringLiteral("acc_bank_master_delete"), 0, QStringLiteral("Voucher RV00000001 deleted."));
    form->cmdDelete();
    EXPECT_EQ(db.callsTo(QStringLiteral("acc_bank_master_delete")).size(), 1);
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboPaymentRef")->currentText().isEmpty());
}

// A number typed into the key box and Enter: without a company the user is
// asked for one and nothing is read; under a company, an unknown voucher or
// payable is said and nothing of the document shown before stays.
TEST_F(BankScreensTest, ATypedNumberNeedsItsCompanyAndAnUnknownOneIsSaid)
{
    const struct
    {
        const char *form, *option, *tag, *box, *procedure, *shown, *unknown;
    } cases[] = {
        {"frmK7VBankTrx", "mnuBankUpdateReceipt", "g_fBankReceipt", "cboPaymentRef", "acc_bank_master_voucher_get",
         "txtPayName", "Voucher RV-NONE not found."},
        {"frmK7VPayableEntry", "mnuAccountPayable", "", "cboAPreference", "acc_ap_master_get", "txtCreditorName",
         "Payable AP-NONE not found."},
        {"frmK7VBillingSetup", "mnuBilling", "", "cboQuotation", "acc_service_quotation_get", nullptr,
         "Quotation QT-NONE"},
    };
    for (const auto &c : cases) {
        auto *form = open<QWidget>(QString::fromLatin1(c.form), QString::fromLatin1(c.option), QString::fromLatin1(c.tag));
        ASSERT_NE(form, nullptr) << c.form;
        auto *box = ctl<LookupCombo>(form, c.box);
        auto *company = ctl<LookupCombo>(form, "cboCompany");
        const QString key = QString::fromLatin1(c.unknown).section(u' ', 1, 1);
        const auto typeKey = [&] {
            box->lineEdit()->clear();
            QTest::keyClicks(box->lineEdit(), key);
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        };
        setOnlyItem(company, QString());
        db.clearCalls();
        messages.clear();
        typeKey();
        EXPECT_TRUE(db.callsTo(QString::fromLatin1(c.procedure)).isEmpty()) << c.form;
        EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please specify Company")) << c.form;
        if (!c.shown)
            continue;

        setOnlyItem(company, QStringLiteral("VANTREL"));
        ctl<QLineEdit>(form, c.shown)->setText(QStringLiteral("the document before"));
        db.answer(QString::fromLatin1(c.procedure), {QStringLiteral("payment_ref")}, {});
        messages.clear();
        typeKey();
        EXPECT_EQ(db.callsTo(QString::fromLatin1(c.procedure)).size(), 1) << c.form;
        EXPECT_EQ(messages.lastBox().text, QString::fromLatin1(c.unknown)) << c.form;
        EXPECT_TRUE(ctl<QLineEdit>(form, c.shown)->text().isEmpty()) << c.form;
        EXPECT_EQ(box->currentText(), key) << c.form << ": the typed number stays to be put right";
    }
}

// Leaving the company box as it was keeps what was typed below it; another
// company sets the voucher up afresh for that company's banks.
TEST_F(BankScreensTest, LeavingTheCompanyAsItWasKeepsTheVoucherTyped)
{
    auto *form = openVouchers(false);
    ASSERT_NE(form, nullptr);
    auto *company = ctl<LookupCombo>(form, "cboCompany");
    auto *cheque = ctl<QLineEdit>(form, "txtCheckNumber");
    for (const QString &held : {QString(), QStringLiteral("VANTREL")}) {
        SCOPED_TRACE(held.toStdString());
        setOnlyItem(company, held);
        form->cboCompany_LostFocus(); // the company set up
        cheque->setText(QStringLiteral("C-100"));
        db.clearCalls();
        form->cboCompany_LostFocus();
        EXPECT_EQ(cheque->text(), QStringLiteral("C-100")) << "the cheque typed was cleared";
        EXPECT_TRUE(db.calls().isEmpty())
            << "the same company's banks read again";
    }
    setOnlyItem(company, QStringLiteral("OTHERCO"));
    messages.answer(Msg::Yes); // the cheque typed may be lost (No is the question's default)
    form->cboCompany_LostFocus();
    EXPECT_TRUE(cheque->text().isEmpty()) << "another company's voucher keeps the cheque of the one before";
    EXPECT_FALSE(db.calls().isEmpty()) << "another company's banks are not read";
}

// Clear - F6 pressed in the account box (or any box of the voucher): the
// voucher's boxes empty, the company, bank and account stay, and the focus
// is in the voucher box, where the next voucher is typed or a new one is
// started; a number typed next never lands in the account or a cheque box.
TEST_F(BankScreensTest, ClearPutsTheFocusInTheVoucherBoxAndKeepsTheAccount)
{
    const struct
    {
        const char *option, *tag;
    } cases[] = {{"mnuBankUpdateReceipt", "g_fBankReceipt"}, {"mnuBankUpdatePayment", "g_fBankPayment"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        auto *form = open<frmK7VBankTrx>(QStringLiteral("frmK7VBankTrx"), QString::fromLatin1(c.option),
                                         QString::fromLatin1(c.tag));
        ASSERT_NE(form, nullptr);
        QApplication::setActiveWindow(form->window());
        auto *company = ctl<LookupCombo>(form, "cboCompany");
        auto *bank = ctl<LookupCombo>(form, "cboBank");
        auto *account = ctl<LookupCombo>(form, "cboBankAccount");
        auto *voucher = ctl<LookupCombo>(form, "cboPaymentRef");
        auto *cheque = ctl<QLineEdit>(form, "txtCheckNumber");
        setOnlyItem(company, QStringLiteral("VANTREL"));
        form->cboCompany_LostFocus();
        setOnlyItem(bank, QStringLiteral("DBS"));
        setOnlyItem(account, QStringLiteral("001-234567-8"));
        setOnlyItem(voucher, QStringLiteral("RV00000001"));
        cheque->setText(QStringLiteral("C-100"));
        // The cheque typed may be lost: Yes (No is the question's default).
        messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
        for (QWidget *from : std::initializer_list<QWidget *>{account, cheque}) {
            SCOPED_TRACE(from->objectName().toStdString());
            from->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            ASSERT_TRUE(from->hasFocus() || from->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
            QCoreApplication::processEvents();
            const QWidget *focus = QApplication::focusWidget();
            EXPECT_TRUE(focus == voucher || voucher->isAncestorOf(focus))
                << "the focus is in " << (focus ? focus->objectName().toStdString() : std::string("nothing"));
            EXPECT_TRUE(voucher->currentText().isEmpty());
            EXPECT_TRUE(cheque->text().isEmpty()) << "Clear did not run";
            EXPECT_EQ(company->currentText(), QStringLiteral("VANTREL"));
            EXPECT_EQ(bank->currentText(), QStringLiteral("DBS"));
            EXPECT_EQ(account->currentText(), QStringLiteral("001-234567-8"));
            // What is typed next goes into the voucher box.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("RV2"));
            EXPECT_EQ(voucher->currentText(), QStringLiteral("RV2"));
            EXPECT_EQ(account->currentText(), QStringLiteral("001-234567-8"));
            EXPECT_TRUE(cheque->text().isEmpty());
            voucher->setEditText(QString());
            cheque->setText(QStringLiteral("C-100"));
        }
    }
}

// Clear - F6 asks before entries not yet saved are lost (a name or remark
// typed on a new voucher or on one loaded); No keeps them all. Nothing typed
// since the voucher was loaded or cleared clears without a question.
TEST_F(BankScreensTest, ClearAsksBeforeUnsavedVoucherEntriesAreLost)
{
    auto *form = openVouchers(true);
    ASSERT_NE(form, nullptr);
    auto *voucher = ctl<LookupCombo>(form, "cboPaymentRef");
    auto *name = ctl<QLineEdit>(form, "txtPayName");
    auto *remark = ctl<QLineEdit>(form, "txtRemark");
    leaveCompany(form, QStringLiteral("VANTREL"));
    const QString question = QStringLiteral("Changes may be lost when cleared. Proceed?");
    const auto loadVoucher = [&] {
        db.answer(QStringLiteral("acc_bank_master_voucher_get"),
                  {QStringLiteral("payment_ref"), QStringLiteral("check_no"), QStringLiteral("pay_name"),
                   QStringLiteral("check_currency"), QStringLiteral("check_amount"), QStringLiteral("amount"),
                   QStringLiteral("post_amount"), QStringLiteral("Remark"), QStringLiteral("check_date"),
                   QStringLiteral("pay_code"), QStringLiteral("pay_bank")},
                  {{QStringLiteral("PV00000007"), QStringLiteral("C-7"), QStringLiteral("Liftco Pte Ltd"),
                    QStringLiteral("SGD"), QStringLiteral("50.00"), QStringLiteral("50.00"), QStringLiteral("0"),
                    QStringLiteral("stored remark"), QDate(2026, 3, 2), QStringLiteral("LIFTCO"), QString()}});
        voucher->setEditText(QStringLiteral("PV00000007"));
        form->LoadVoucher();
        ASSERT_EQ(name->text(), QStringLiteral("Liftco Pte Ltd"));
    };

    struct Case
    {
        const char *what;
        bool loaded;
        const char *typedName, *typedRemark;
    } cases[] = {{"new voucher, name and remark typed", false, "Walk-in payee", "cash for crates"},
                 {"new voucher, remark typed", false, "", "cash for crates"},
                 {"loaded voucher, remark changed", true, nullptr, "changed remark"},
                 {"loaded voucher, name changed", true, "Liftco Holdings", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        form->cmdClear();
        if (c.loaded)
            ASSERT_NO_FATAL_FAILURE(loadVoucher());
        if (c.typedName)
            name->setText(QString::fromLatin1(c.typedName));
        if (c.typedRemark)
            remark->setText(QString::fromLatin1(c.typedRemark));
        const QString nameTyped = name->text(), remarkTyped = remark->text(), voucherShown = voucher->currentText();

        messages.clear();
        messages.answer(Msg::No);
        form->cmdClear();
        EXPECT_EQ(messages.texts(), QStringList{question});
        EXPECT_EQ(name->text(), nameTyped) << "No lost the name";
        EXPECT_EQ(remark->text(), remarkTyped) << "No lost the remark";
        EXPECT_EQ(voucher->currentText(), voucherShown);

        messages.clear();
        messages.answer(Msg::Yes);
        form->cmdClear();
        EXPECT_EQ(messages.texts(), QStringList{question});
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_TRUE(remark->text().isEmpty());
        EXPECT_TRUE(voucher->currentText().isEmpty());
    }

    // Nothing typed since the clear, nor since a load: no question.
    messages.clear();
    form->cmdClear();
    ASSERT_NO_FATAL_FAILURE(loadVoucher());
    form->cmdClear();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(name->text().isEmpty());
}

// Tab from the company goes on to the bank code, from the bank code to the
// account: the grey name and balance boxes beside them are shown, never typed
// into, and Tab passes over them.
TEST_F(BankScreensTest, TabPassesOverTheNameBoxesToTheNextKey)
{
    auto *form = openVouchers(true);
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(form->window());
    setOnlyItem(ctl<LookupCombo>(form, "cboCompany"), QStringLiteral("VANTREL"));
    const struct
    {
        const char *from, *to;
    } cases[] = {{"cboCompany", "cboBank"}, {"cboBank", "cboBankAccount"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        QWidget *from = ctl<QWidget>(form, c.from);
        from->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QWidget *focus = QApplication::focusWidget();
        QWidget *to = ctl<QWidget>(form, c.to);
        EXPECT_TRUE(focus == to || to->isAncestorOf(focus))
            << "the focus is in " << (focus ? focus->objectName().toStdString() : std::string("nothing"));
    }
}

// Unsaved voucher entries are lost only when the user says so, whether the
// voucher is left by another company or by closing the screen; No keeps them
// (and the company they were typed under). Nothing typed: no question.
TEST_F(BankScreensTest, AnotherCompanyOrClosingAsksBeforeUnsavedVoucherEntriesAreLost)
{
    auto *form = openVouchers(true);
    ASSERT_NE(form, nullptr);
    auto *company = ctl<LookupCombo>(form, "cboCompany");
    auto *remark = ctl<QLineEdit>(form, "txtRemark");
    setOnlyItem(company, QStringLiteral("VANTREL"));
    form->cboCompany_LostFocus();

    messages.clear();
    EXPECT_TRUE(form->Form_QueryUnload()) << "nothing typed, yet closing was refused";
    EXPECT_TRUE(messages.texts().isEmpty()) << "nothing typed, yet asked";

    remark->setText(QStringLiteral("cash for crates"));
    messages.answer(Msg::No);
    EXPECT_FALSE(form->Form_QueryUnload());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Changes may be lost when closed. Proceed?")});

    messages.clear();
    messages.answer(Msg::No);
    setOnlyItem(company, QStringLiteral("OTHERCO"));
    form->cboCompany_LostFocus();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Changes may be lost when cleared. Proceed?")});
    EXPECT_EQ(company->currentText(), QStringLiteral("VANTREL")) << "No kept another company";
    EXPECT_EQ(remark->text(), QStringLiteral("cash for crates")) << "No lost the remark";

    messages.clear();
    messages.answer(Msg::Yes);
    setOnlyItem(company, QStringLiteral("OTHERCO"));
    form->cboCompany_LostFocus();
    EXPECT_EQ(company->currentText(), QStringLiteral("OTHERCO"));
    EXPECT_TRUE(remark->text().isEmpty()) << "the other company's voucher keeps the remark";
    messages.clear();
    EXPECT_TRUE(form->Form_QueryUnload()) << "a voucher set up afresh asks on close";
}

// Clear - F6 with no company: the keys typed next go to the company (the
// first empty key box), not to the voucher box below it.
TEST_F(BankScreensTest, ClearWithoutACompanyPutsTheFocusInTheCompany)
{
    auto *form = openVouchers(false);
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(form->window());
    auto *company = ctl<LookupCombo>(form, "cboCompany");
    setOnlyItem(company, QString());
    form->cboCompany_LostFocus();
    auto *cheque = ctl<QLineEdit>(form, "txtCheckNumber");
    cheque->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCoreApplication::processEvents();
    const QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == company || company->isAncestorOf(focus))
        << "the focus is in " << (focus ? focus->objectName().toStdString() : std::string("nothing"));
}

// Post Payable asks first, as the notes' posting does: No sends nothing,
// Yes releases the payable shown.
TEST_F(BankScreensTest, PostPayableAsksFirst)
{
    auto *form = open<frmK7VPayableEntry>(QStringLiteral("frmK7VPayableEntry"), QStringLiteral("mnuAccountPayable"), QString());
    ASSERT_NE(form, nullptr);
    setOnlyItem(ctl<LookupCombo>(form, "cboCompany"), QStringLiteral("VANTREL"));
    setOnlyItem(ctl<LookupCombo>(form, "cboAPreference"), QStringLiteral("AP1"));
    for (const int said : {int(Msg::No), int(Msg::Yes)}) {
        SCOPED_TRACE(said == Msg::Yes ? "Yes" : "No");
        messages.clear();
        db.clearCalls();
        messages.answer(said);
        form->cmdPost_Click();
        ASSERT_FALSE(messages.boxes().isEmpty()) << "posted without asking";
        EXPECT_EQ(messages.boxes().first().text, QStringLiteral("Post Account Payable?"));
        EXPECT_EQ(db.callsTo(QStringLiteral("acc_account_payable_release")).size(), said == Msg::Yes ? 1 : 0);
    }
}

// The payer or payee typed stays when its list is opened and closed without
// a choice (Escape, or a list that offers no row), on receipts and payments:
// the box is never emptied by itself, and its name and what it owes stay.
TEST_F(BankScreensTest, APayerTypedStaysWhenItsListIsClosedUnanswered)
{
    for (const bool payments : {false, true}) {
        SCOPED_TRACE(payments ? "payments" : "receipts");
        auto *form = openVouchers(payments);
        ASSERT_NE(form, nullptr);
        leaveCompany(form, QStringLiteral("VANTREL"));
        auto *payer = ctl<LookupCombo>(form, "cboPayCode");
        auto *name = ctl<QLineEdit>(form, "txtPayName");
        auto *cheque = ctl<QLineEdit>(form, "txtCheckNumber");
        cheque->setText(QStringLiteral("C-100"));
        payer->setEditText(QStringLiteral("LIFTCO"));
        name->setText(QStringLiteral("Liftco Pte Ltd"));
        bool shown = false;
        handleNextModal([&](QWidget *modal) {
            shown = true;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        }, 2000);
        payer->showPopup();
        QCoreApplication::processEvents();
        cancelPendingModalHandlers();
        EXPECT_EQ(payer->currentText(), QStringLiteral("LIFTCO")) << (shown ? "closed unanswered" : "no row offered");
        EXPECT_EQ(name->text(), QStringLiteral("Liftco Pte Ltd"));
        EXPECT_EQ(cheque->text(), QStringLiteral("C-100"));
        form->close();
    }
}

} // namespace
