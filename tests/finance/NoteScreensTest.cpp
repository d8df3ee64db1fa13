// The debit and credit note screens over scripted answers: the actions a
// fetched note offers, a fetch that finds nothing (on either screen), printing that never posts
// unasked, and the credit limits on leaving a box.
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include "core/ControlText.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ValueHelpers.h"
#include "session/SessionGlobals.h"
#include "finance/frmK7VNoteCredit.h"
#include "finance/frmK7VNoteCreditLines.h"
#include "finance/frmK7VNoteDebit.h"
#include "finance/frmK7VNoteDebitLines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

const QStringList kHeader = {"Client", "document_ref", "dn_date", "Status", "company_name", "discount_rate",
                             "Currency", "payment_term", "dn_amount", "dn_total", "payment_reference"};

class NoteScreensTest : public ScreenFixture
{
protected:
    frmK7VNoteDebit *openDebit()
    {
        auto *form = open<frmK7VNoteDebit>(QStringLiteral("frmK7VNoteDebit"), QStringLiteral("mnuDebitNote"));
        if (form)
            ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
        return form;
    }

    void fetch(frmK7VNoteDebit *form, const QString &number, const QList<QVariantList> &rows)
    {
        db.clearAnswers();
        db.answer("acc_debit_note_master_get", kHeader, rows);
        db.answer("acc_debit_note_detail_get", {"Line_No", "dn_amount", "discount_amount", "dn_net", "gst_amount", "dn_total"},
                  {{1, 57.5, 5.75, 51.75, 3.62, 55.37}});
        ctl<LookupCombo>(form, "cboDebitNote")->setEditText(number);
        form->cmdGet();
    }

    bool calledAny(const QString &procedure) const
    {
        for (const QString &call : db.calls())
            if (call.contains(procedure))
                return true;
        return false;
    }
};

// Posting is offered for a note in data entry; reversal and payment for a
// posted note that is not paid (paid notes: APartPaidNoteIsOutstandingAndTakesTheRest).
TEST_F(NoteScreensTest, AFetchedNoteOffersTheActionsOfItsStatus)
{
    auto *form = openDebit();
    ASSERT_NE(form, nullptr);
    const struct
    {
        const char *status, *paymentRef;
        bool post, reverse, pay;
    } cases[] = {{"DATA ENTRY", "", true, false, false},
                 {"CLOSED", "", false, true, true}};
    for (const auto &c : cases) {
        fetch(form, QStringLiteral("DN1"),
              {{"ACME", "REF", "2026-06-30", c.status, "ACME Holdings", 10, "SGD", "C30", 57.5, 55.37, c.paymentRef}});
        EXPECT_EQ(ctl<QPushButton>(form, "cmdPost")->isEnabled(), c.post) << c.status << c.paymentRef;
        EXPECT_EQ(ctl<QPushButton>(form, "cmdReverse")->isEnabled(), c.reverse) << c.status << c.paymentRef;
        EXPECT_EQ(ctl<QPushButton>(form, "cmdPayment")->isEnabled(), c.pay) << c.status << c.paymentRef;
    }
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDebitNoteTotal")->text(), QStringLiteral("55.37"));
}

// A posted note is paid on while a balance is left: part paid it is shown
// outstanding (as the receivables list it), still takes a payment of the
// rest and is no longer reversed; paid in full it is closed. Its stored
// status stays "CLOSED" (posted) for every rule of the screen. An empty
// screen offers no posting.
TEST_F(NoteScreensTest, APartPaidNoteIsOutstandingAndTakesTheRest)
{
    auto *form = openDebit();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdPost")->isEnabled()) << "an empty screen";
    const QStringList header = kHeader + QStringList{"payment_type", "ar_amount_received"};
    const struct
    {
        const char *status, *paymentRef;
        double received;
        const char *shown;
        bool post, reverse, pay;
    } cases[] = {{"DATA ENTRY", "", 0, "DATA ENTRY", true, false, false},
                 {"CLOSED", "", 0, "OUTSTANDING", false, true, true},
                 {"CLOSED", "RV0001", 30, "OUTSTANDING", false, false, true},
                 {"CLOSED", "RV0002", 55.37, "CLOSED", false, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE((c.shown + QStringLiteral(" ") + QString::number(c.received)).toStdString());
        ctl<LookupCombo>(form, "cboDebitNote")->setEditText(QStringLiteral("DN1"));
        db.clearAnswers();
        db.answer("acc_debit_note_master_get", header,
                  {{"ACME", "REF", "2026-06-30", c.status, "ACME Holdings", 10, "SGD", "C30", 57.5, 55.37, c.paymentRef,
                    QString::fromLatin1(*c.paymentRef ? "CHEQUE" : ""), c.received}});
        db.answer("acc_debit_note_detail_get", {"Line_No", "dn_amount", "discount_amount", "dn_net", "gst_amount", "dn_total"},
                  {{1, 57.5, 5.75, 51.75, 3.62, 55.37}});
        form->cmdGet();
        EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(form->status(), QString::fromLatin1(c.status));
        EXPECT_EQ(ctl<QPushButton>(form, "cmdPost")->isEnabled(), c.post);
        EXPECT_EQ(ctl<QPushButton>(form, "cmdReverse")->isEnabled(), c.reverse);
        EXPECT_EQ(ctl<QPushButton>(form, "cmdPayment")->isEnabled(), c.pay);
    }
    form->cmdClear();
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdPost")->isEnabled()) << "cleared";
}

// Texts stand left and only figures right: the payment's reference and type
// are texts beside the note's figures. The GST boxes say how the tax is
// worked out: each line's rounded, the note's the sum of its lines'.
TEST_F(NoteScreensTest, TextsStandLeftFiguresRightAndTheGstSaysItIsTheLinesSum)
{
    auto *debit = openDebit();
    ASSERT_NE(debit, nullptr);
    for (const char *text : {"txtPaymentRef", "txtPaymentType"})
        EXPECT_TRUE(ctl<QLineEdit>(debit, text)->alignment() & Qt::AlignLeft) << text;
    for (const char *figure : {"txtDebitNoteAmount", "txtDiscountAmt", "txtDebitNoteNet", "txtGSTamount",
                               "txtDebitNoteTotal", "txtAmountPaid"})
        EXPECT_TRUE(ctl<QLineEdit>(debit, figure)->alignment() & Qt::AlignRight) << figure;
    auto *credit = open<frmK7VNoteCredit>(QStringLiteral("frmK7VNoteCredit"), QStringLiteral("mnuCreditNote"));
    ASSERT_NE(credit, nullptr);
    const struct
    {
        QWidget *form;
        const char *box, *says;
    } tips[] = {{debit, "txtGSTamount", "The GST of the whole document, rounded once"},
                {debit, "txtLineGSTAmount", "This line's share of the document's GST"},
                {credit, "txtGSTamount", "The GST of the whole document, rounded once"},
                {credit, "txtCreditGSTamount", "The GST of the whole document, rounded once"},
                {credit, "txtLineGSTAmount", "This line's share of the document's GST"}};
    for (const auto &t : tips)
        EXPECT_TRUE(ctl<QLineEdit>(t.form, t.box)->toolTip().startsWith(QString::fromLatin1(t.says)))
            << t.box << ": " << ctl<QLineEdit>(t.form, t.box)->toolTip().toStdString();
}

// A number that finds no note leaves nothing of the note shown before.
TEST_F(NoteScreensTest, AFetchThatFindsNothingClearsTheScreen)
{
    auto *form = openDebit();
    ASSERT_NE(form, nullptr);
    fetch(form, QStringLiteral("DN1"),
          {{"ACME", "REF", "2026-06-30", "CLOSED", "ACME Holdings", 10, "SGD", "C30", 57.5, 55.37, ""}});
    ASSERT_EQ(ctl<QLineEdit>(form, "txtBillTo")->text(), QStringLiteral("ACME Holdings"));
    fetch(form, QStringLiteral("DN404"), {});
    EXPECT_EQ(ctl<LookupCombo>(form, "cboClient")->currentText(), QString());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtBillTo")->text(), QString());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDebitNoteTotal")->text(), QString());
    EXPECT_EQ(form->status(), QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(form->debitNote(), QStringLiteral("DN404"));
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdReverse")->isEnabled());
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Debit note DN404 not found."));
}

// On the credit note screen an unknown credit note, or an unknown debit note
// to credit against, leaves nothing of the note shown before: no bill-to
// party or debited figures to be saved under the new number.
TEST_F(NoteScreensTest, TheCreditNoteScreenClearsWhatAnUnknownNumberLeaves)
{
    auto *form = open<frmK7VNoteCredit>(QStringLiteral("frmK7VNoteCredit"), QStringLiteral("mnuCreditNote"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    struct Case
    {
        const char *keyBox, *procedure, *message;
        std::function<void()> find;
    } cases[] = {
        {"cboDebitNote", "acc_debit_note_master_get", "Debit note DN404 not found.", [form] { form->Get_Debit_Note(); }},
        {"cboCreditNote", "acc_credit_note_master_get", "Credit note DN404 not found.", [form] { form->Get_Credit_Note(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyBox);
        db.clearAnswers();
        answerGridLayout(db, 26);
        db.answer(c.procedure,
                  {"Client", "debit_note", "document_ref", "billto_code", "company_name", "billto_name", "dn_date", "Status"},
                  {{"ACME", "DN1", "REF-1", "ACME", "ACME Holdings", "ACME Holdings", "2026-06-30", "DATA ENTRY"}});
        db.answer(c.procedure, {"Client"}, {}); // then nothing for the next number
        ctl<LookupCombo>(form, c.keyBox)->setEditText(QStringLiteral("DN1"));
        c.find();
        ASSERT_EQ(ctl<QLineEdit>(form, "txtDocRef")->text(), QStringLiteral("REF-1"));
        ASSERT_EQ(ctl<QLineEdit>(form, "txtBillToName")->text(), QStringLiteral("ACME Holdings"));

        ctl<LookupCombo>(form, c.keyBox)->setEditText(QStringLiteral("DN404"));
        messages.clear();
        c.find();
        EXPECT_EQ(controlText(ctl<LookupCombo>(form, c.keyBox)), QStringLiteral("DN404"));
        EXPECT_TRUE(ctl<QLineEdit>(form, "txtDocRef")->text().isEmpty());
        EXPECT_TRUE(ctl<QLineEdit>(form, "txtBillToName")->text().isEmpty());
        EXPECT_TRUE(ctl<LookupCombo>(form, "cboClient")->currentText().isEmpty());
        EXPECT_EQ(messages.lastBox().text, QString::fromLatin1(c.message));
        form->cmdClear();
    }
}

// Printing asks whether to post only after a print of a note in data entry;
// a refused print or a posted note asks nothing and posts nothing.
TEST_F(NoteScreensTest, ARefusedPrintNeverPosts)
{
    auto *form = openDebit();
    ASSERT_NE(form, nullptr);
    const struct
    {
        const char *company, *number, *refusal;
    } cases[] = {{"", "DN1", "Please specify company code."}, {"VANTREL", "", "Please specify debit note number."}};
    for (const auto &c : cases) {
        ctl<LookupCombo>(form, "cboCompany")->setEditText(QString::fromLatin1(c.company));
        ctl<LookupCombo>(form, "cboDebitNote")->setEditText(QString::fromLatin1(c.number));
        messages.clear();
        db.clearCalls();
        form->cmdPrint();
        EXPECT_EQ(messages.lastBox().text, QString::fromLatin1(c.refusal));
        EXPECT_EQ(messages.boxes().size(), 1) << "no question whether to post";
        EXPECT_FALSE(calledAny(QStringLiteral("acc_debit_note_close")));
    }
}

// Posting a credit note to the receivable asks first, as the debit note's
// posting does: No sends nothing, Yes posts once.
TEST_F(NoteScreensTest, TheCreditNotesPostingAsksFirst)
{
    auto *form = open<frmK7VNoteCredit>(QStringLiteral("frmK7VNoteCredit"), QStringLiteral("mnuCreditNote"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    db.clearAnswers();
    answerGridLayout(db, 26);
    db.answer("acc_credit_note_master_get",
              {"Client", "debit_note", "document_ref", "billto_code", "company_name", "billto_name", "dn_date", "Status"},
              {{"ACME", "DN1", "REF-1", "ACME", "ACME Holdings", "ACME Holdings", "2026-06-30", "DATA ENTRY"}});
    ctl<LookupCombo>(form, "cboCreditNote")->setEditText(QStringLiteral("CN1"));
    form->Get_Credit_Note();
    ASSERT_EQ(form->status(), QStringLiteral("DATA ENTRY"));
    db.answer("acc_credit_note_close", {"SQLstatus", "sqlmsg", "Status"}, {{0, "Credit Note CN1 posted.", "CLOSED"}});
    for (const int said : {int(Msg::No), int(Msg::Yes)}) {
        SCOPED_TRACE(said == Msg::Yes ? "Yes" : "No");
        messages.clear();
        db.clearCalls();
        messages.answer(said);
        form->cmdPost_Click();
        ASSERT_FALSE(messages.boxes().isEmpty());
        EXPECT_EQ(messages.boxes().first().text, QStringLiteral("Post Account Receivable?"));
        int posts = 0;
        for (const QString &call : db.calls())
            posts += call.contains(QStringLiteral("acc_credit_note_close")) ? 1 : 0;
        EXPECT_EQ(posts, said == Msg::Yes ? 1 : 0) << db.calls().join(u'\n').toStdString();
    }
    EXPECT_EQ(form->status(), QStringLiteral("CLOSED"));
}

// The Details tab needs a note number.
TEST_F(NoteScreensTest, TheDetailsTabNeedsANoteNumber)
{
    auto *form = openDebit();
    ASSERT_NE(form, nullptr);
    messages.clear();
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(1);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please specify Invoice Number to update."));
    EXPECT_EQ(form->Current_Tab, QStringLiteral("HEADER"));
    EXPECT_EQ(ctl<QTabBar>(form, "tabOption")->currentIndex(), 0);
}

// A saved note keeps its own GST rate: the header save sends the rate the
// fetched note shows, not the configured one, and the field keeps it.
TEST_F(NoteScreensTest, TheHeaderSaveKeepsTheNotesOwnGstRate)
{
    Globals().GST_Percent = Decimal(9);
    auto *form = openDebit();
    ASSERT_NE(form, nullptr);
    QStringList header = kHeader;
    header << "gst_rate";
    const QList<QVariantList> note{{"ACME", "REF", "2026-06-30", "DATA ENTRY", "ACME Holdings", 10, "SGD", "C30", 57.5,
                                    55.37, "", 7}};
    db.answer("acc_debit_note_master_get", header, note);
    db.answer("acc_debit_note_detail_get", {"Line_No", "dn_amount", "discount_amount", "dn_net", "gst_amount", "dn_total"},
              {{1, 57.5, 5.75, 51.75, 3.62, 55.37}});
    ctl<LookupCombo>(form, "cboDebitNote")->setEditText(QStringLiteral("DN1"));
    form->cmdGet();
    ASSERT_EQ(ctl<QLineEdit>(form, "txtGSTrate")->text(), QStringLiteral("7"));
    db.answer("acc_debit_note_master_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "debit_note", "Status"},
              {{0, "Debit Note DN1 saved.", "", "DN1", "DATA ENTRY"}});
    db.clearCalls();
    form->cmdSave();
    const QStringList saves = db.callsTo("acc_debit_note_master_update");
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves.first().split(QStringLiteral(", ")).value(18).trimmed(), QStringLiteral("7")) << saves.first().toStdString();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtGSTrate")->text(), QStringLiteral("7"));
    Globals().GST_Percent = Decimal(0);
}

// Deleting the last line of a note leaves totals of nothing, not those of
// the line that went.
TEST_F(NoteScreensTest, DeletingTheLastLineLeavesNoTotals)
{
    auto *form = openDebit();
    ASSERT_NE(form, nullptr);
    fetch(form, QStringLiteral("DN1"),
          {{"ACME", "REF", "2026-06-30", "DATA ENTRY", "ACME Holdings", 10, "SGD", "C30", 57.5, 55.37, ""}});
    ASSERT_EQ(ctl<QLineEdit>(form, "txtDebitNoteTotal")->text(), QStringLiteral("55.37"));
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(1);
    form->linesPage()->Grid_Click(1);
    ASSERT_EQ(ctl<QLineEdit>(form, "txtLineNo")->text(), QStringLiteral("1"));
    db.clearAnswers();
    db.answerStatus("acc_debit_note_delete", 0, "Line deleted.");
    db.answer("acc_debit_note_detail_get", {"Line_No", "dn_amount", "discount_amount", "dn_net", "gst_amount", "dn_total"},
              QList<QVariantList>{});
    messages.answer(Msg::Yes);
    form->linesPage()->Delete_Line();
    ASSERT_EQ(db.callsTo("acc_debit_note_delete").size(), 1);
    for (const char *box : {"txtDebitNoteAmount", "txtDiscountAmt", "txtDebitNoteNet", "txtGSTamount", "txtDebitNoteTotal"})
        EXPECT_EQ(To_Number(ctl<QLineEdit>(form, box)->text()), 0) << box << ctl<QLineEdit>(form, box)->text().toStdString();
}

// Leaving the quantity or price of a credit line: from 0 up to what was
// debited passes; above it, below 0 or not a number is refused and the box
// gets the debited value back.
TEST_F(NoteScreensTest, ACreditLineStaysWithinTheDebitedQuantityAndPrice)
{
    auto *form = open<frmK7VNoteCredit>(QStringLiteral("frmK7VNoteCredit"), QStringLiteral("mnuCreditNote"));
    ASSERT_NE(form, nullptr);
    ResultSet line({"Line_No", "billing_group", "bill_code", "bill_detail", "bill_ref", "bill_uom", "unit_price", "Qty",
                    "line_gst_rate"});
    line.appendRow({1, "G1", "T-NOTE", "Handling", "R1", "CTN", 12.5, 3, 7});
    form->linesPage()->showDebitLine(line);
    const struct
    {
        const char *box, *typed, *kept;
        bool refused;
    } cases[] = {{"txtQty", "3", "3", false},         {"txtQty", "2.5", "2.5", false}, {"txtQty", "3.01", "3", true},
                 {"txtQty", "-1", "3", true},         {"txtQty", "x", "3", true},      {"txtUnitPrice", "12.5", "12.5", false},
                 {"txtUnitPrice", "12.51", "12.5", true}, {"txtUnitPrice", "-0.01", "12.5", true}};
    for (const auto &c : cases) {
        auto *box = ctl<QLineEdit>(form, c.box);
        box->setText(QString::fromLatin1(c.typed));
        messages.clear();
        if (QString::fromLatin1(c.box) == u"txtQty")
            form->linesPage()->txtQty_LostFocus();
        else
            form->linesPage()->txtUnitPrice_LostFocus();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.kept)) << c.box << " " << c.typed;
        EXPECT_EQ(!messages.boxes().isEmpty(), c.refused) << c.box << " " << c.typed;
        if (c.refused && !messages.boxes().isEmpty())
            EXPECT_EQ(messages.lastBox().text, QStringLiteral("Crediting greater than debited not allowed."));
        box->setText(QString::fromLatin1(c.kept));
    }
}

// The credit line's boxes say what they hold: the line amount and the line
// total each under a label of its own, and the total is what the line adds
// to the note: 15 cartons at 0.35 (5.25) less the debit note's 5% discount
// (0.26), plus 9% GST on the rest (0.45), is 5.44, never 5.25 + 0.45.
TEST_F(NoteScreensTest, ACreditLineShowsItsAmountAndWhatItAddsToTheNote)
{
    auto *form = open<frmK7VNoteCredit>(QStringLiteral("frmK7VNoteCredit"), QStringLiteral("mnuCreditNote"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    ctl<QLineEdit>(form, "txtCurrency")->setText(QStringLiteral("SGD"));
    db.answer("acc_debit_note_master_get", {"dn_net", "gst_amount", "dn_total", "discount_rate"},
              {{39.9, 3.59, 43.49, 5}});
    db.answer("acc_debit_note_detail_get", {"Line_No"}, {{2}});
    form->Get_Debit_Note_Totals(QStringLiteral("VANTREL"), QStringLiteral("DN00000001"));
    ResultSet line({"Line_No", "billing_group", "bill_code", "bill_detail", "bill_ref", "bill_uom", "unit_price", "Qty",
                    "line_gst_rate"});
    line.appendRow({2, "STANDARD", "ADHOC-LABEL", "Labelling", "VA-DEC", "CTN", 0.35, 120, 9});
    form->linesPage()->showDebitLine(line);
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("15"));
    form->linesPage()->txtQty_LostFocus();
    const auto labelOf = [form](const char *box) {
        for (QLabel *label : form->findChildren<QLabel *>())
            if (label->buddy() == ctl<QLineEdit>(form, box))
                return label->text();
        return QString();
    };
    EXPECT_EQ(labelOf("txtLineAmount").toStdString(), "Line Amount");
    EXPECT_EQ(labelOf("txtLineTotal").toStdString(), "Line Total");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineAmount")->text().toStdString(), "5.25");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineGSTAmount")->text().toStdString(), "0.45");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineTotal")->text().toStdString(), "5.44");
}

} // namespace

namespace {

// A fetched debit note in SGD whose lines the screen has loaded, or not (its
// lines saved elsewhere since): a currency typed over it is refused.
struct CurrencyCase
{
    const char *name;
    bool linesShown;
    bool sent; // the refusal comes from the database, not from the screen
};

} // namespace

// A note with lines keeps its currency: another one is refused (by the screen
// when it shows the lines, else by the database) and the box shows the
// note's own currency again, its amounts in that currency's decimals, so that
// the next save does not send the refused one.
TEST_F(NoteScreensTest, ARefusedCurrencyLeavesTheBoxForTheNotesOwn)
{
    auto *form = openDebit();
    ASSERT_NE(form, nullptr);
    const CurrencyCase cases[] = {{"lines shown", true, false}, {"lines saved elsewhere", false, true}};
    for (const CurrencyCase &c : cases) {
        SCOPED_TRACE(c.name);
        db.clearAnswers();
        db.answer("acc_debit_note_master_get", kHeader,
                  {{"ACME", "REF", "2026-06-30", "DATA ENTRY", "ACME Holdings", 10, "SGD", "C30", 57.5, 55.37, ""}});
        if (c.linesShown)
            db.answer("acc_debit_note_detail_get",
                      {"Line_No", "dn_amount", "discount_amount", "dn_net", "gst_amount", "dn_total"},
                      {{1, 57.5, 5.75, 51.75, 3.62, 55.37}});
        else
            db.answer("acc_debit_note_detail_get", {"Line_No"}, {});
        db.answer("acc_debit_note_master_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "debit_note", "Status"},
                  {{-1, "Error! The currency of debit note DN1 is SGD.", "Remove its lines first to change the currency.",
                    "DN1", "DATA ENTRY"}});
        ctl<LookupCombo>(form, "cboDebitNote")->setEditText(QStringLiteral("DN1"));
        form->cmdGet();
        ASSERT_EQ(form->currency(), QStringLiteral("SGD"));
        const QString total = ctl<QLineEdit>(form, "txtDebitNoteTotal")->text();

        ctl<LookupCombo>(form, "cboCurrency")->setEditText(QStringLiteral("JPY"));
        messages.clear();
        db.clearCalls();
        form->cmdSave();
        EXPECT_EQ(db.callsTo("acc_debit_note_master_update").size(), c.sent ? 1 : 0);
        EXPECT_EQ(form->currency(), QStringLiteral("SGD"));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtDebitNoteTotal")->text(), total);
        EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error! The currency of debit note DN1 is SGD.")))
            << messages.lastBox().text.toStdString();
    }
}

// A posted note keeps its date, currency and discount: the boxes say so and
// take nothing; a note in data entry takes them.
TEST_F(NoteScreensTest, APostedNotesDateCurrencyAndDiscountTakeNothing)
{
    auto *form = openDebit();
    ASSERT_NE(form, nullptr);
    for (const char *status : {"CLOSED", "DATA ENTRY"}) {
        const bool open = QString::fromLatin1(status) == QStringLiteral("DATA ENTRY");
        fetch(form, QStringLiteral("DN1"),
              {{"ACME", "REF", "2026-06-30", status, "ACME Holdings", 10, "SGD", "C30", 57.5, 55.37, ""}});
        EXPECT_EQ(ctl<QWidget>(form, "dtpDNdate")->isEnabled(), open) << status;
        EXPECT_EQ(ctl<LookupCombo>(form, "cboCurrency")->isEnabled(), open) << status;
        EXPECT_EQ(ctl<QLineEdit>(form, "txtDiscount")->isReadOnly(), !open) << status;
    }
}

// A saved credit note with lines credits its own debit note: choosing
// another is refused (by the screen when it shows the lines, else by the
// database on saving) and the box, the bill-to party, the currency and the
// debited figures are the stored debit note's again, so nothing of the
// refused one is left to be saved.
TEST_F(NoteScreensTest, ARefusedDebitNoteLeavesTheCreditNoteOnItsOwn)
{
    auto *form = open<frmK7VNoteCredit>(QStringLiteral("frmK7VNoteCredit"), QStringLiteral("mnuCreditNote"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    const struct
    {
        const char *name;
        bool linesShown;
    } cases[] = {{"lines shown", true}, {"lines saved elsewhere", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db.clearAnswers();
        db.answer("acc_credit_note_master_get",
                  {"Client", "document_ref", "cn_date", "Status", "billto_code", "billto_name", "Currency",
                   "debit_note", "dn_date", "cn_net", "gst_amount", "cn_total"},
                  {{"ACME", "REF", "2026-06-30", "DATA ENTRY", "ACME", "ACME Holdings", "SGD", "DN1", "2026-06-01", 10,
                    0.7, 10.7}});
        // Every debit note read answers DN1's figures and DN2's header: what
        // choosing DN2 shows differs from the stored note in each box.
        db.answer("acc_debit_note_master_get",
                  {"Client", "document_ref", "dn_date", "billto_code", "company_name", "Currency", "dn_net",
                   "gst_amount", "dn_total", "discount_rate"},
                  {{"ACME", "OTHER", "2026-06-15", "ACME2", "ACME Branch", "USD", 100, 7, 107, 0}});
        db.answer("acc_debit_note_detail_get", {"Line_No"}, {{1}});
        if (c.linesShown)
            db.answer("acc_credit_note_detail_get", {"Line_No", "cn_amount", "gst_amount", "cn_total"},
                      {{1, 10, 0.7, 10.7}});
        else
            db.answer("acc_credit_note_detail_get", {"Line_No"}, {});
        db.answer("acc_credit_note_update", {"credit_note", "Status", "SQLstatus", "sqlmsg", "sqlmsg2"},
                  {{"CN1", "DATA ENTRY", -1, "Error! Credit Note CN1 has lines of Debit Note DN1.",
                    "Its lines are deleted before another debit note is credited."}});
        ctl<LookupCombo>(form, "cboCreditNote")->setEditText(QStringLiteral("CN1"));
        form->Get_Credit_Note();
        ASSERT_EQ(form->debitNote(), QStringLiteral("DN1"));
        const QString total = ctl<QLineEdit>(form, "txtDebitNoteTotal")->text();

        messages.clear();
        db.clearCalls();
        ctl<LookupCombo>(form, "cboDebitNote")->setEditText(QStringLiteral("DN2"));
        form->Get_Debit_Note();
        if (!c.linesShown) {
            ASSERT_EQ(ctl<QLineEdit>(form, "txtBillToName")->text(), QStringLiteral("ACME Branch"));
            form->cmdSave();
        }
        EXPECT_EQ(db.callsTo("acc_credit_note_update").size(), c.linesShown ? 0 : 1);
        EXPECT_EQ(form->debitNote(), QStringLiteral("DN1"));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtBillToCode")->text(), QStringLiteral("ACME"));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtBillToName")->text(), QStringLiteral("ACME Holdings"));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtDocRef")->text(), QStringLiteral("REF"));
        EXPECT_EQ(form->currency(), QStringLiteral("SGD"));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtDebitNoteTotal")->text(), total);
        EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error! Credit Note CN1 has lines of Debit Note DN1.")))
            << messages.lastBox().text.toStdString();
    }
}
