// The receivables road against the real database through the screens' own
// routines: a debit note of the demo company entered with a discount and
// GST, posted (balanced GL entries, an open receivable), its reversal refused
// without a second user (also for the support user) and accepted with one,
// posted again, and one line credited by a credit note that reduces the
// receivable.
#include "finance/frmK7VNoteCredit.h"
#include "finance/frmK7VNoteCreditLines.h"
#include "finance/frmK7VNoteDebit.h"
#include "finance/frmK7VNoteDebitLines.h"

#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/Decimal.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/SqlValue.h"
#include "output/ReportClass.h"
#include "output/ReportDocument.h"
#include "output/ReportPreviewWindow.h"
#include "OutputTestSupport.h"
#include "core/TypeCodes.h"
#include "core/Screen.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "pickers/PickerSession.h"
#include "session/AuthoriserClass.h"
#include "session/LoginClass.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// The tests sign on themselves through signOn, because they run as different users; SetUp only
// prepares the database. Questions from the screens are answered by replies queued beforehand, so
// the screens' routines can be called straight from the test.
class NoteDebitCreditDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // DatabaseTest is called by name, past the direct base, so the sign-on stays with signOn.
        // TearDown ends the same way.
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the call above only returns from that call, so it has to be
        // looked at here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // T-NOTE sets where a line is posted: the receivable is debited to 1100-AR and the sale
        // credited to 4000-SALES. The two users give the tests a support user and a second
        // supervisor. Their inserts leave rows that already exist as they are, in which case the
        // password already stored is the one that counts.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into acc_trx_code (company, trx_code, trx_type, trx_descr, debit_gl, credit_gl) values "
            "('VANTREL', 'T-NOTE', 'AR', 'Test note services', '1100-AR', '4000-SALES');"
            "insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by) "
            "values ('HOBKERZ4', 'Support', 'ADMINISTRATORS', 50, 'FULL', 'TEST') on conflict (user_id) do nothing;"
            "insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by) "
            "values ('SUPER9', 'Second Supervisor', 'SUPERVISORS', 40, 'FULL', 'TEST') on conflict (user_id) do nothing;"
            "insert into user_password (user_id, password_hash) values ('HOBKERZ4', crypt('support-test', gen_salt('bf', 8))), "
            "('SUPER9', crypt('super9-test', gen_salt('bf', 8))) on conflict (user_id) do nothing")));
    }

    // Fills the login first, then signs on with it and installs it together with the database for
    // the screens' routines. A failing ASSERT leaves only this function, so the caller must look
    // at HasFatalFailure before going on.
    void signOn(const QString &user, const QString &group, int level)
    {
        login.User_ID = user;
        login.User_Group = group;
        login.AccessLvl = level;
        login.Signed_On = true;
        login.Authorisation_Level = 1;
        login.DataPath = dataFolder.path();
        login.ReportPath = reportsFolder();
        ASSERT_TRUE(signOnAs(login.User_ID));
        // The session is given the address of the fixture's own login, so TearDown takes it out
        // again before the fixture is destroyed.
        installSession(&login);
        installWorkingDatabase(db.get());
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentCompany(QStringLiteral("VANTREL"));
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        // The test goes on only once the window is on show; a wait that runs out fails here and
        // not in some later step.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    // The asker goes first, because an asker may refer to a local of the test, which is gone by
    // now. The frame and the objects queued for deletion are destroyed while the session and the
    // database are still installed, so code run by their closing can still reach both. Only then
    // are the two taken out.
    void TearDown() override
    {
        AuthoriserClass::setAsker({});
        Close_Report_Window();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    // Returns null when no screen was opened or when it is of another type, so callers check the
    // result first. Events are run once so that what the opening has queued is done before the
    // test touches a control.
    template <typename Form>
    Form *open(const QString &form, const QString &option)
    {
        auto *w = dynamic_cast<Form *>(Open_Screen(form, option, QStringLiteral("Test")));
        QCoreApplication::processEvents();
        return w;
    }

    // The answers are queued beforehand because a routine asks its questions while it runs, when
    // the test has no turn to reply.
    void goAhead(int questions = 20)
    {
        for (int i = 0; i < questions; ++i)
            messages.answer(Msg::Yes);
    }

    // The message texts on one line, passed to the checks so that a failure also shows what the
    // screen had to say.
    QString boxes() const { return messages.texts().join(u'|'); }

    // Every text of the report the last preview shows.
    QString previewed()
    {
        auto *window = qobject_cast<ReportPreviewWindow *>(Report_Engine().Report_Window());
        EXPECT_NE(window, nullptr) << boxes().toStdString();
        // EXPECT records the failure but carries on, so a missing window has to end the function
        // here.
        if (!window)
            return {};
        QStringList shown;
        for (const ReportPage &p : window->document().pages)
            for (const ReportDrawItem &item : p.items)
                shown << item.text;
        // The texts are gathered before the window is closed, as they are read through it.
        Close_Report_Window();
        return shown.join(u'|');
    }

    // Every authorisation asked is given by the user with that password.
    void authoriseAs(const QString &user, const QString &password)
    {
        // User and password are captured by value, as the asker is kept and called after this
        // function has returned. Each question works on a fresh copy of the password, since the
        // captured one is const and must serve the next question too. An empty answer stands for a
        // refusal.
        AuthoriserClass::setAsker([user, password](const QString &action, bool same) {
            QString typed = password;
            const auto check = AuthoriserClass::checkAuthoriser(user, typed, same, action);
            return check.accepted ? check.authoriserId : QString();
        });
    }

    // The debit note's GL balance per account, and its receivable.
    QString ledgerOf(const QString &docType, const QString &doc)
    {
        // Balances are debits less credits, so a credit shows as negative and a balanced document
        // adds up to zero. The journals of the document are summed together, which lets a posting
        // and its reversal cancel out to 0.00 per account. Ordering by account keeps the text the
        // same from run to run.
        return scalar(QStringLiteral("select string_agg(gl_code || ' ' || balance, ', ' order by gl_code) from ("
                                     "select l.gl_code, sum(l.debit) - sum(l.credit) as balance from acc_journal j "
                                     "join acc_journal_line l on l.journal_id = j.journal_id "
                                     "where j.company = 'VANTREL' and j.doc_type = '%1' and j.doc_no = '%2' "
                                     "group by l.gl_code) x")
                          .arg(docType, doc));
    }

    // Each row of a note's line grid whose figures do not add up (amount less
    // discount plus GST is the line total), by the columns' titles.
    static QStringList linesNotAddingUp(FlexGrid *grid)
    {
        // Looked up by title, so the check does not depend on the order of the columns; -1 when no
        // title matches.
        auto column = [grid](const QString &title) {
            for (int c = 0; c < grid->Cols(); ++c)
                if (grid->TextMatrix(0, c) == title)
                    return c;
            return -1;
        };
        const int amount = column(QStringLiteral("Amount")), discount = column(QStringLiteral("Discount")),
                  gst = column(QStringLiteral("GST Amount")), total = column(QStringLiteral("Line Total"));
        // A missing column is reported as an entry of its own, because an empty list tells the
        // callers that the lines add up.
        if (amount < 0 || discount < 0 || gst < 0 || total < 0)
            return {QStringLiteral("columns Amount, Discount, GST Amount, Line Total not all shown")};
        QStringList wrong;
        // Thousands commas are taken out before the text is read. A cell that is no number gives
        // an empty value, which counts as wrong below.
        auto figure = [grid](int row, int col) { return Decimal::fromPlainText(grid->TextMatrix(row, col).remove(u',')); };
        // Row 0 holds the titles. A grid without lines gives an empty list, so the callers check
        // the number of rows as well.
        for (int r = 1; r < grid->Rows(); ++r) {
            const auto a = figure(r, amount), d = figure(r, discount), g = figure(r, gst), t = figure(r, total);
            // Compared exactly, with no tolerance: 37.50 - 3.75 + 2.36 must be 36.11 to the cent.
            if (!a || !d || !g || !t || *a - *d + *g != *t)
                wrong << QStringLiteral("%1 - %2 + %3 = %4").arg(grid->TextMatrix(r, amount), grid->TextMatrix(r, discount),
                                                                  grid->TextMatrix(r, gst), grid->TextMatrix(r, total));
        }
        return wrong;
    }

    // Reads as amount, amount paid and status, for example "55.37 0 OUTSTANDING".
    QString receivable(const QString &dn)
    {
        return scalar(QStringLiteral("select amount || ' ' || amount_paid || ' ' || status from acc_open_item "
                                     "where company = 'VANTREL' and doc_type = 'DN' and doc_no = '%1'")
                          .arg(dn));
    }

    LoginClass login;
    std::unique_ptr<TestMainFrame> frame;
};

// The steps build on each other: the note saved first is posted, reversed, posted again and then
// credited, so a failure early on can show up again further down.
TEST_F(NoteDebitCreditDbTest, ADebitNoteIsPostedReversedUnderASecondUserAndCreditedLineByLine)
{
    signOn(QStringLiteral("SUPER1"), QStringLiteral("SUPERVISORS"), 40);
    if (HasFatalFailure())
        return;
    auto *form = open<frmK7VNoteDebit>(QStringLiteral("frmK7VNoteDebit"), QStringLiteral("mnuDebitNote"));
    ASSERT_NE(form, nullptr);

    // The header of a new note: client ACME, 10% discount.
    setControlText(ctl<QComboBox>(form, "cboClient"), QStringLiteral("ACME"));
    setControlText(ctl<QComboBox>(form, "cboBillTo"), QStringLiteral("ACME"));
    ctl<QLineEdit>(form, "txtBillTo")->setText(QStringLiteral("ACME Holdings"));
    setControlText(ctl<QComboBox>(form, "cboCurrency"), QStringLiteral("SGD"));
    ctl<QLineEdit>(form, "txtDiscount")->setText(QStringLiteral("10"));
    // The header alone stores nothing: a note is saved with its first line.
    const QString notesBefore = scalar(QStringLiteral("select count(*) from acc_debit_note"));
    goAhead();
    form->cmdSave();
    // Both sides are checked: the screen has no note number and the table has not grown. The count
    // is compared with the one taken before, since the table may hold other notes.
    EXPECT_TRUE(form->debitNote().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_debit_note")), notesBefore) << boxes().toStdString();

    // A refused first line keeps nothing either (an unknown bill code).
    ASSERT_EQ(form->Current_Tab, QStringLiteral("DETAIL")) << boxes().toStdString();
    setControlText(ctl<QComboBox>(form, "cboBillCode"), QStringLiteral("NO-CODE"));
    setControlText(ctl<QComboBox>(form, "cboBillUOM"), QStringLiteral("CTN"));
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtUnitPrice")->setText(QStringLiteral("1"));
    form->cmdSave();
    EXPECT_TRUE(form->debitNote().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_debit_note")), notesBefore) << boxes().toStdString();

    // Two lines on the Details tab, figures worked out as typed; the first stores the note with it.
    // A line's total is what it adds to the note: its amount less its share of the 10% discount, plus GST,
    // each shown.
    struct Line
    {
        // First line: 3 x 12.5 = 37.50, less 3.75 leaves 33.75; 7% of that is 2.3625, so 2.36, and
        // the total is 36.11. Second line: 20.00 less 2.00 is 18.00, GST 1.26, total 19.26. GST is
        // taken after the discount and rounded line by line.
        const char *qty, *price, *rate, *amount, *discount, *gst, *total;
    } lines[] = {{"3", "12.5", "7", "37.50", "3.75", "2.36", "36.11"}, {"2", "10", "7", "20.00", "2.00", "1.26", "19.26"}};
    for (const Line &l : lines) {
        setControlText(ctl<QComboBox>(form, "cboBillCode"), QStringLiteral("T-NOTE"));
        setControlText(ctl<QComboBox>(form, "cboBillUOM"), QStringLiteral("CTN"));
        ctl<QLineEdit>(form, "txtQty")->setText(QString::fromLatin1(l.qty));
        ctl<QLineEdit>(form, "txtUnitPrice")->setText(QString::fromLatin1(l.price));
        ctl<QLineEdit>(form, "txtLineGSTrate")->setText(QString::fromLatin1(l.rate));
        // Read before the save, so these figures can only come from the typing.
        EXPECT_EQ(ctl<QLineEdit>(form, "txtLineAmount")->text(), QString::fromLatin1(l.amount));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtLineDiscount")->text(), QString::fromLatin1(l.discount));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtLineGSTAmount")->text(), QString::fromLatin1(l.gst));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtLineTotal")->text(), QString::fromLatin1(l.total));
        form->cmdSave();
    }
    const QString dn = form->debitNote();
    ASSERT_FALSE(dn.isEmpty()) << boxes().toStdString();
    EXPECT_EQ(form->status(), QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_debit_note_line where debit_note = '%1'").arg(dn)),
              QStringLiteral("2"));
    // The sum of the rounded line totals, 36.11 + 19.26.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDebitNoteTotal")->text(), QStringLiteral("55.37")) << boxes().toStdString();
    // The title row and the two lines.
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 3);
    EXPECT_EQ(linesNotAddingUp(ctl<FlexGrid>(form, "Grid")), QStringList());

    // Posted: balanced GL entries and the receivable of the total.
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(0);
    goAhead();
    form->cmdPost_Click();
    EXPECT_EQ(form->status(), QStringLiteral("CLOSED")) << boxes().toStdString();
    // The receivable is debited with the full 55.37. The credits are the GST, 2.36 + 1.26 = 3.62,
    // and the sales after discount, 33.75 + 18.00 = 51.75, so the three balances add up to zero.
    EXPECT_EQ(ledgerOf(QStringLiteral("DN"), dn), QStringLiteral("1100-AR 55.37, 2100-GST -3.62, 4000-SALES -51.75"));
    EXPECT_EQ(receivable(dn), QStringLiteral("55.37 0 OUTSTANDING"));
    form->cmdPreview();
    const QString printed = previewed();
    // 5.75 is the discount of both lines together, 3.75 + 2.00.
    for (const QString &shown : {dn + QStringLiteral("  (CLOSED)"), QStringLiteral("ACME Holdings"), QStringLiteral("37.50"),
                                 QStringLiteral("5.75"), QStringLiteral("55.37")})
        EXPECT_TRUE(printed.contains(shown)) << shown.toStdString() << " in " << printed.toStdString();

    // No second user: refused.
    AuthoriserClass::setAsker([](const QString &, bool) { return QString(); });
    form->cmdReverse_Click();
    EXPECT_EQ(form->status(), QStringLiteral("CLOSED"));
    // The user himself as authoriser: refused by the database as well.
    authoriseAs(QStringLiteral("SUPER1"), QStringLiteral("super1-demo"));
    form->cmdReverse_Click();
    EXPECT_EQ(form->status(), QStringLiteral("CLOSED"));
    EXPECT_EQ(receivable(dn), QStringLiteral("55.37 0 OUTSTANDING"));
    // A reversal sent without the screen's question is refused by the procedure.
    const auto direct = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("reverse_debit_note_posting"))
                                                           .arg(QStringLiteral("VANTREL"), TypeCode::C)
                                                           .arg(dn, TypeCode::C)
                                                           .arg(login.User_ID, TypeCode::C)));
    EXPECT_EQ(direct.SQLstatus, -1);
    EXPECT_EQ(direct.sqlmsg, QStringLiteral("Reversal of Debit Note NOT Authorised!"));

    // With a second supervisor's authorisation the posting is reversed.
    authoriseAs(QStringLiteral("SUPER9"), QStringLiteral("super9-test"));
    form->cmdReverse_Click();
    EXPECT_EQ(form->status(), QStringLiteral("DATA ENTRY")) << boxes().toStdString();
    // The accounts are still listed, with zero balances, so the posting was offset and not
    // deleted: without journal lines the query would find no account to list.
    EXPECT_EQ(ledgerOf(QStringLiteral("DN"), dn), QStringLiteral("1100-AR 0.00, 2100-GST 0.00, 4000-SALES 0.00"));
    // Amount and amount paid stay as they were; the status alone tells that nothing is owed any
    // more.
    EXPECT_EQ(receivable(dn), QStringLiteral("55.37 0 CANCELLED"));
    EXPECT_EQ(scalar(QStringLiteral("select reversal_authoriser from acc_debit_note where debit_note = '%1'").arg(dn)),
              QStringLiteral("SUPER9"));

    // Posted again, then one line credited.
    goAhead();
    form->cmdPost_Click();
    ASSERT_EQ(form->status(), QStringLiteral("CLOSED")) << boxes().toStdString();
    auto *credit = open<frmK7VNoteCredit>(QStringLiteral("frmK7VNoteCredit"), QStringLiteral("mnuCreditNote"));
    ASSERT_NE(credit, nullptr);
    setControlText(ctl<QComboBox>(credit, "cboDebitNote"), dn);
    // Called directly once the number is set; the checks below show that it brings the debit
    // note's client and total into the credit note's header.
    credit->Get_Debit_Note();
    EXPECT_EQ(ctl<QComboBox>(credit, "cboClient")->currentText(), QStringLiteral("ACME"));
    EXPECT_EQ(ctl<QLineEdit>(credit, "txtDebitNoteTotal")->text(), QStringLiteral("55.37"));
    credit->cmdSave();
    const QString cn = credit->creditNote();
    ASSERT_FALSE(cn.isEmpty()) << boxes().toStdString();
    ctl<QTabBar>(credit, "tabOption")->setCurrentIndex(1);
    ASSERT_EQ(credit->Current_Tab, QStringLiteral("DETAIL")) << boxes().toStdString();
    auto *lineChoice = ctl<QComboBox>(credit, "cboLineNo");
    // One choice for each line of the debit note; the first is the line of 3 at 12.5.
    ASSERT_EQ(lineChoice->count(), 2);
    lineChoice->setCurrentIndex(0);
    credit->linesPage()->cboLineNo_Click();
    // The debited quantity is the limit: one more is refused and the box gets it back.
    ctl<QLineEdit>(credit, "txtQty")->setText(QStringLiteral("4"));
    // The quantity is checked when the box loses the focus. Setting the text moves no focus, so
    // the handler is called by hand.
    credit->linesPage()->txtQty_LostFocus();
    EXPECT_EQ(ctl<QLineEdit>(credit, "txtQty")->text(), QStringLiteral("3"));
    EXPECT_TRUE(boxes().contains(QStringLiteral("Crediting greater than debited not allowed."))) << boxes().toStdString();
    // 2 x 12.5 = 25.00, less 10% is 22.50; 7% GST on that is 1.575, rounded to 1.58, which makes
    // 24.08.
    ctl<QLineEdit>(credit, "txtQty")->setText(QStringLiteral("2"));
    credit->linesPage()->txtQty_LostFocus();
    // The one line's total is the credit note's total; what the line shows adds up to it.
    EXPECT_EQ(QStringList({ctl<QLineEdit>(credit, "txtLineAmount")->text(), ctl<QLineEdit>(credit, "txtLineDiscount")->text(),
                           ctl<QLineEdit>(credit, "txtLineGSTAmount")->text(), ctl<QLineEdit>(credit, "txtLineTotal")->text()}),
              QStringList({QStringLiteral("25.00"), QStringLiteral("2.50"), QStringLiteral("1.58"), QStringLiteral("24.08")}));
    credit->cmdSave();
    EXPECT_EQ(ctl<QLineEdit>(credit, "txtCreditNoteTotal")->text(), QStringLiteral("24.08")) << boxes().toStdString();
    // The title row and the one credited line.
    EXPECT_EQ(ctl<FlexGrid>(credit, "Grid")->Rows(), 2);
    EXPECT_EQ(linesNotAddingUp(ctl<FlexGrid>(credit, "Grid")), QStringList());
    // A quantity above the limit that reaches the save is refused by the database.
    ctl<QLineEdit>(credit, "txtQty")->setText(QStringLiteral("5"));
    // The lost-focus handler is not called this time, so the 5 is not put back to 3 on the way.
    // The stored quantity must still be the 2 saved before.
    credit->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select qty from acc_credit_note_line where credit_note = '%1'").arg(cn)), QStringLiteral("2"));

    ctl<QTabBar>(credit, "tabOption")->setCurrentIndex(0);
    goAhead();
    credit->cmdPost_Click();
    EXPECT_EQ(credit->status(), QStringLiteral("CLOSED")) << boxes().toStdString();
    // The credit counts as paid against the debit note: 55.37 - 24.08 leaves 31.29 open, so the
    // status stays OUTSTANDING.
    EXPECT_EQ(receivable(dn), QStringLiteral("55.37 24.08 OUTSTANDING"));
    // The signs are the reverse of a debit note's: the receivable goes down by 24.08, while GST of
    // 1.58 and sales of 22.50 are debited back.
    EXPECT_EQ(ledgerOf(QStringLiteral("CN"), cn), QStringLiteral("1100-AR -24.08, 2100-GST 1.58, 4000-SALES 22.50"));
}

// The support user is authorised like everyone else: without a second user
// the reversal is refused, on the screen and in the database.
// A stored note shows its own date, not today's; a new debit note's header
// GST rate, which the save takes from the configuration, takes no typing and
// looks so.
TEST_F(NoteDebitCreditDbTest, AStoredNoteShowsItsDateAndANewNotesGstRateIsReadOnly)
{
    signOn(QStringLiteral("SUPER1"), QStringLiteral("SUPERVISORS"), 40);
    if (HasFatalFailure())
        return;
    const struct
    {
        const char *form, *option, *keyBox, *dateBox, *stored;
    } notes[] = {
        {"frmK7VNoteDebit", "mnuDebitNote", "cboDebitNote", "dtpDNdate",
         "select dn_date from acc_debit_note where company = 'VANTREL' and debit_note = 'DN00000001'"},
        {"frmK7VNoteCredit", "mnuCreditNote", "cboCreditNote", "dtpCNdate",
         "select cn_date from acc_credit_note where company = 'VANTREL' and credit_note = 'CN00000001'"},
    };
    for (const auto &n : notes) {
        SCOPED_TRACE(n.form);
        // Opened as the common base Screen, which is enough for cmdGet and for finding controls by
        // name, so one loop serves both kinds of note.
        auto *form = open<Screen>(QString::fromLatin1(n.form), QString::fromLatin1(n.option));
        ASSERT_NE(form, nullptr);
        const QDate stored = QDate::fromString(scalar(QString::fromLatin1(n.stored)), Qt::ISODate);
        ASSERT_TRUE(stored.isValid());
        // If the stored date were today's, a screen showing today's date by mistake would pass the
        // check below.
        ASSERT_NE(stored, QDate::currentDate());
        setControlText(ctl<QComboBox>(form, n.keyBox),
                       QString::fromLatin1(QByteArray(n.keyBox) == "cboDebitNote" ? "DN00000001" : "CN00000001"));
        form->cmdGet();
        QCoreApplication::processEvents();
        EXPECT_EQ(ctl<QDateEdit>(form, n.dateBox)->date(), stored) << boxes().toStdString();
    }

    auto *debit = open<frmK7VNoteDebit>(QStringLiteral("frmK7VNoteDebit"), QStringLiteral("mnuDebitNote"));
    ASSERT_NE(debit, nullptr);
    // Puts the screen to a new note, the case in which the GST rate must be closed to typing.
    debit->cmdClear();
    auto *gst = ctl<QLineEdit>(debit, "txtGSTrate");
    bool readOnly = false;
    // The state comes back through readOnly; the ASSERT on the return value keeps its starting
    // value from being taken for an answer.
    ASSERT_TRUE(typingBoxState(gst, &readOnly));
    EXPECT_TRUE(readOnly);
    // txtRemarks serves as the sample of a box that is open to typing, so the two background
    // colours have to differ.
    EXPECT_NE(gst->palette().color(QPalette::Base), ctl<QLineEdit>(debit, "txtRemarks")->palette().color(QPalette::Base))
        << "the GST rate looks like a box to type in";
}

// A stored note's lines grid shows every amount to its currency's decimals:
// the line's and the note's discount too (they showed "25", "2.1" and "27.1"
// beside an amount of "500.00").
TEST_F(NoteDebitCreditDbTest, ANotesLinesShowEveryAmountToItsCurrencysDecimals)
{
    signOn(QStringLiteral("SUPER1"), QStringLiteral("SUPERVISORS"), 40);
    if (HasFatalFailure())
        return;
    // Titles are matched by their exact text. Columns not named here are passed over, so a
    // quantity or a rate may show other decimals.
    const QStringList money = {QStringLiteral("Amount"),      QStringLiteral("Discount"),      QStringLiteral("GST Amount"),
                               QStringLiteral("Line Total"),  QStringLiteral("Note Amount"),   QStringLiteral("Note Discount"),
                               QStringLiteral("Note Net"),    QStringLiteral("Note GST"),      QStringLiteral("Note Total")};
    const struct
    {
        const char *form, *option, *keyBox, *number, *table, *column;
    } notes[] = {
        {"frmK7VNoteDebit", "mnuDebitNote", "cboDebitNote", "DN00000001", "acc_debit_note", "debit_note"},
        {"frmK7VNoteCredit", "mnuCreditNote", "cboCreditNote", "CN00000001", "acc_credit_note", "credit_note"},
    };
    for (const auto &n : notes) {
        SCOPED_TRACE(n.form);
        auto *form = open<Screen>(QString::fromLatin1(n.form), QString::fromLatin1(n.option));
        ASSERT_NE(form, nullptr);
        const QString currency = scalar(QStringLiteral("select currency from %1 where company = 'VANTREL' and %2 = '%3'")
                                            .arg(QString::fromLatin1(n.table), QString::fromLatin1(n.column),
                                                 QString::fromLatin1(n.number)));
        // The expected number of decimals follows the currency stored with the note and is not
        // fixed at two.
        const int places = currencyPlaces(currency);
        setControlText(ctl<QComboBox>(form, n.keyBox), QString::fromLatin1(n.number));
        form->cmdGet();
        QCoreApplication::processEvents();
        // The two lines pages load through routines of different names, so the actual type of the
        // screen decides which one is called.
        if (auto *debit = dynamic_cast<frmK7VNoteDebit *>(form))
            debit->linesPage()->Load_Details();
        else if (auto *credit = dynamic_cast<frmK7VNoteCredit *>(form))
            credit->linesPage()->Load_Credit_Note_Lines();
        auto *grid = ctl<FlexGrid>(form, "Grid");
        // Without a line the loops below would compare nothing, so the test stops here.
        ASSERT_GT(grid->Rows(), 1) << boxes().toStdString();
        int checked = 0;
        for (int c = 0; c < grid->Cols(); ++c) {
            if (!money.contains(grid->TextMatrix(0, c)))
                continue;
            for (int r = 1; r < grid->Rows(); ++r) {
                const QString cell = grid->TextMatrix(r, c);
                const int dot = cell.indexOf(u'.');
                // Counts the digits after the point: "500.00" has size 6 and its point at 3, which
                // gives 2. A cell without a point counts as 0, so "25" fails for a currency with
                // two decimals.
                EXPECT_EQ(dot < 0 ? 0 : int(cell.size() - dot - 1), places)
                    << grid->TextMatrix(0, c).toStdString() << " row " << r << ": \"" << cell.toStdString() << "\" in "
                    << currency.toStdString();
                ++checked;
            }
        }
        // If no title matched, every column would be passed over and nothing compared; the count
        // of cells looked at turns that into a failure.
        EXPECT_GT(checked, 0);
        Close_Screen(form);
        QCoreApplication::processEvents();
    }
}

// The support user signs on at level 50, above the second supervisor's 40, and still cannot
// reverse alone: neither the screen nor the procedure makes an exception for the level or the
// group.
TEST_F(NoteDebitCreditDbTest, TheSupportUserNeedsASecondUserToReverse)
{
    signOn(QStringLiteral("HOBKERZ4"), QStringLiteral("ADMINISTRATORS"), 50);
    if (HasFatalFailure())
        return;
    // If this user were not taken for the support user, the refusals below would prove nothing
    // about that case.
    ASSERT_TRUE(isSupportUser());
    auto *form = open<frmK7VNoteDebit>(QStringLiteral("frmK7VNoteDebit"), QStringLiteral("mnuDebitNote"));
    ASSERT_NE(form, nullptr);
    // A new note: its header, then its first line, which saves both.
    setControlText(ctl<QComboBox>(form, "cboClient"), QStringLiteral("ACME"));
    goAhead();
    form->cmdSave();
    setControlText(ctl<QComboBox>(form, "cboBillCode"), QStringLiteral("T-NOTE"));
    setControlText(ctl<QComboBox>(form, "cboBillUOM"), QStringLiteral("EA"));
    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtUnitPrice")->setText(QStringLiteral("100"));
    form->cmdSave();
    const QString dn = form->debitNote();
    ASSERT_FALSE(dn.isEmpty()) << boxes().toStdString();
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(0);
    goAhead();
    form->cmdPost_Click();
    ASSERT_EQ(form->status(), QStringLiteral("CLOSED")) << boxes().toStdString();

    QStringList asked;
    // Notes each question and refuses it by returning an empty string. It holds a reference to the
    // local list, so it must not be asked again once the test has ended.
    AuthoriserClass::setAsker([&asked](const QString &action, bool) {
        asked << action;
        return QString();
    });
    form->cmdReverse_Click();
    // Comparing the whole list shows that the question was asked exactly once and that it names
    // the note.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Reverse Posted Debit Note. - ") + dn});
    EXPECT_EQ(form->status(), QStringLiteral("CLOSED"));
    // Sent past the screen and its asker, so this refusal has to come from the procedure itself;
    // the status read afterwards shows that the note is still posted.
    const auto direct = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("reverse_debit_note_posting"))
                                                           .arg(QStringLiteral("VANTREL"), TypeCode::C)
                                                           .arg(dn, TypeCode::C)
                                                           .arg(login.User_ID, TypeCode::C)));
    EXPECT_EQ(direct.sqlmsg, QStringLiteral("Reversal of Debit Note NOT Authorised!"));
    EXPECT_EQ(scalar(QStringLiteral("select status from acc_debit_note where debit_note = '%1'").arg(dn)),
              QStringLiteral("CLOSED"));
}

} // namespace
