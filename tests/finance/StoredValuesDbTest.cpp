// A change the database refuses on a payable or a bank voucher, through the
// screens as the menu opens them: the refusal is said in the database's
// words, nothing of the row changes, and the screen shows what is stored
// again (the currency with the amounts in its decimals; a released payable's
// creditor with its name and address).
#include "finance/frmK7VBankTrx.h"
#include "finance/frmK7VPayableEntry.h"

#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "pickers/PickerSession.h"
#include "pickers/frmPopupHelp.h"
#include "PayableHeader.h"
#include "support/KeptNumberPlaces.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the payable and bank voucher screens against a real database and checks that a refused
// change leaves no trace. Each case in the table arranges a document, through the screen or by
// stored procedures, and returns an Arranged record that holds the change as a function not yet
// run. The loop then copies the stored row and the shown boxes, makes the change, and compares
// both with the copies. The fixture's seeds and number places must be in force before a screen
// opens, because the amounts are compared as formatted text.
class StoredValuesDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        if (!startSignedOn(supervisor()))
            return;
        pickers::setCurrentCompany(QStringLiteral("VANTREL"));
        // Kuwaiti dinars keep three decimals, yen none; a second creditor.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into parameter (param_group, param_code, param_desc, param_value) values "
            "('CURRENCY', 'JPY', 'Yen', '0'), ('CURRENCY', 'KWD', 'Kuwaiti Dinar', '3') "
            "on conflict (param_group, param_code) do update set param_value = excluded.param_value")));
        // FASTCOURIER is the creditor that both released-payable cases try to switch to. Unlike
        // the insert above, this one has no conflict clause, so it counts on the partner not being
        // there yet.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into acc_trade_partner (company, partner_id, partner_type, payment_term, currency, active_flag) "
            "values ('VANTREL', 'FASTCOURIER', 'AP', '30D', 'USD', 'Y')")));
        // A dinar payable is released into the SGD books at the dinar's rate.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into exchange_rate (client, currency, local_currency, effective_date, rate) "
            "values ('*', 'KWD', 'SGD', date '2026-01-01', 4.3710)")));
        // Starts from a copy of the places already known, so other currencies keep theirs. The 0
        // and 3 repeat what was just written to the parameter table; the two must agree.
        NumberPlaces known = numberPlaces();
        known.currencies.insert(QStringLiteral("JPY"), 0);
        known.currencies.insert(QStringLiteral("KWD"), 3);
        places = std::make_unique<KeptNumberPlaces>(known);
        // An ASSERT inside showMainFrame returns only from that function; the wrapper makes its
        // failure stop SetUp too.
        ASSERT_NO_FATAL_FAILURE(showMainFrame());
        // Qt gives keyboard focus only within the active window.
        QApplication::setActiveWindow(frame.get());
    }

    // The base fixture goes down while the test's number places still apply. This also runs after
    // a SetUp that stopped early, when places is still null and the reset does nothing.
    void TearDown() override
    {
        SignedOnDbTest::TearDown();
        places.reset();
    }

    // A payable of LIFTCO in dinars with a line of 3 x 1.2345, entered
    // through the screen; released when asked.
    frmK7VPayableEntry *payableWithALine(bool release)
    {
        auto *form = open<frmK7VPayableEntry>(QStringLiteral("frmK7VPayableEntry"), QStringLiteral("mnuAccountPayable"));
        // ASSERT macros need a void function, so the failure is recorded here and the null return
        // tells the case to give up.
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        saveLiftcoPayableHeader(form, QStringLiteral("KWD"), QStringLiteral("INV-KWD"), QStringLiteral("1 Forklift Way"));
        // A reference starting with AP shows that the header was stored; on failure the message
        // boxes are printed to say why not.
        EXPECT_TRUE(form->apReference().startsWith(QStringLiteral("AP"))) << boxes().toStdString();
        // The line is typed and saved with DETAIL chosen. HEADER is chosen again afterwards, so
        // the release and a case's own save run from there.
        chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("DETAIL"));
        ctl<LookupCombo>(form, "cboChargeCode")->setEditText(QStringLiteral("FORKLIFT"));
        ctl<QLineEdit>(form, "txtChargeDesc")->setText(QStringLiteral("Forklift hire"));
        ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("3"));
        ctl<QLineEdit>(form, "txtUnitPrice")->setText(QStringLiteral("1.2345"));
        form->cmdSave();
        chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("HEADER"));
        if (release) {
            form->cmdPost_Click();
            EXPECT_EQ(form->status(), QStringLiteral("WAITING")) << boxes().toStdString();
        }
        // 3 x 1.2345 is 3.7035, which the dinar's three decimals show as 3.704. Two decimals could
        // not give this text, so it also proves the seeded places are in use.
        EXPECT_EQ(ctl<QLineEdit>(form, "txtPayableTotal")->text(), QStringLiteral("3.704")) << boxes().toStdString();
        return form;
    }

    // A pointer because the value can be built only during SetUp, yet must last through the test
    // body.
    std::unique_ptr<KeptNumberPlaces> places;
};

// What a case arranged: the screen with its document loaded, the box the user
// changes, the change as the user makes it, the stored row, the database's
// refusal, and the boxes that show what is stored.
struct Arranged
{
    // Stays null when arranging fails; the loop takes that as the sign to stop.
    QWidget *form = nullptr;
    // Points at a control of the screen, as shown does, so neither may be used once the screen is
    // closed.
    QComboBox *box = nullptr;
    // Kept as a function so that the row and boxes can be copied before it runs.
    std::function<void()> change;
    // The where text goes into the query as it stands and must pick out the case's own row. The
    // refusal is matched as the start of a message.
    QString table, where, refusal;
    QList<QLineEdit *> shown;
};

TEST_F(StoredValuesDbTest, ARefusedChangeWritesNothingAndTheStoredValueShowsAgain)
{
    // Generic over the form because both screen classes have a cmdSave. The pointers are captured
    // by value, since the returned function runs after the arranging lambda has ended.
    const auto saved = [](auto *form, QComboBox *box, const QString &value) {
        return [form, box, value] {
            box->setEditText(value);
            form->cmdSave();
        };
    };
    const struct
    {
        const char *name;
        // Runs only when the loop reaches the case, so each document is created just before its
        // change.
        std::function<Arranged()> arrange;
    } cases[] = {
        {"a payable's currency, the payable with a line",
         [&] {
             Arranged a;
             auto *form = payableWithALine(false);
             if (!form)
                 return a;
             const QString ref = form->apReference();
             a.form = form;
             a.box = ctl<LookupCombo>(form, "cboCurrency");
             a.change = saved(form, a.box, QStringLiteral("JPY"));
             a.table = QStringLiteral("acc_ap_master");
             a.where = QStringLiteral("ap_reference = '%1'").arg(ref);
             // The expected wording is asked of the database function itself, so the test doesn't
             // hold its own copy of the text.
             a.refusal = scalar(QStringLiteral("select currency_change_refusal('payable %1', 'KWD', 'JPY', true)").arg(ref));
             a.shown = {ctl<QLineEdit>(form, "txtPayableTotal"), ctl<QLineEdit>(form, "txtAmountPayable")};
             return a;
         }},
        {"a released payable's creditor, chosen from the list",
         [&] {
             Arranged a;
             auto *form = payableWithALine(true);
             if (!form)
                 return a;
             a.form = form;
             a.box = ctl<LookupCombo>(form, "cboCreditor");
             // The combo is captured under its own type because onDropDown is not a member of
             // QComboBox, the type of a.box.
             a.change = [box = ctl<LookupCombo>(form, "cboCreditor")] {
                 box->setEditText(QStringLiteral("FAST"));
                 // Registered before the list opens, because a modal dialog would otherwise block
                 // the test with nobody to answer it.
                 handleNextModal([](QWidget *modal) {
                     auto *popup = qobject_cast<frmPopupHelp *>(modal);
                     if (!popup) {
                         modal->close();
                         return;
                     }
                     auto *grid = test::child<FlexGrid>(popup, "Grid");
                     const int at = findGridRow(grid, 0, QStringLiteral("FASTCOURIER"));
                     // Row 0 does not count as a match, nor does a negative result. The picker is
                     // then aborted so the test can go on.
                     if (at <= 0) {
                         test::child<QPushButton>(popup, "cmdAbort")->click();
                         return;
                     }
                     clickGridRow(grid, at);
                     test::child<QPushButton>(popup, "cmdSelect")->click();
                 });
                 // No save follows: the choice from the list must bring the refusal by itself.
                 box->onDropDown();
             };
             a.table = QStringLiteral("acc_ap_master");
             a.where = QStringLiteral("ap_reference = '%1'").arg(form->apReference());
             a.refusal = QStringLiteral("Error! The payable is released; its creditor and currency stay as released.");
             a.shown = {ctl<QLineEdit>(form, "txtCreditorName"), ctl<QLineEdit>(form, "txtStreet"),
                        ctl<QLineEdit>(form, "txtPayableTotal")};
             return a;
         }},
        {"a released payable's creditor, typed and saved",
         [&] {
             Arranged a;
             auto *form = payableWithALine(true);
             if (!form)
                 return a;
             a.form = form;
             a.box = ctl<LookupCombo>(form, "cboCreditor");
             // The full code is typed and the picker is never opened, so here the save must bring
             // the refusal.
             a.change = saved(form, a.box, QStringLiteral("FASTCOURIER"));
             a.table = QStringLiteral("acc_ap_master");
             a.where = QStringLiteral("ap_reference = '%1'").arg(form->apReference());
             a.refusal = QStringLiteral("Error! The payable is released; its creditor and currency stay as released.");
             a.shown = {ctl<QLineEdit>(form, "txtCreditorName"), ctl<QLineEdit>(form, "txtPayableTotal")};
             return a;
         }},
        {"a posted voucher's currency",
         [&] {
             Arranged a;
             if (!testDb->adminExec(QStringLiteral(
                     "select ledger_post('VANTREL', 'AR', 'DN', 'DN-HELD', date '2026-06-30', 'ACMEHOLD', 'SGD', "
                     "array['STORAGE-PLT'], array[250]::numeric[])")))
                 return a;
             // The voucher is made by the stored procedure, not the screen: 200.5 SGD, to be
             // posted against the debit note of 250 above.
             const QString voucher = scalar(QStringLiteral(
                 "select payment_ref from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8', 'DEPOSIT', "
                 "'C-HELD', date '2026-07-01', null, 'ACMEHOLD', 'DBS', null, 'ADMIN', 'SGD', 200.5, null)"));
             const QString posted = scalar(QStringLiteral("select \"SQLstatus\" || ' ' || sqlmsg from "
                                                          "acc_payment_receipt_post('VANTREL', '%1', null, null, null, "
                                                          "'ADMIN', 'DN-HELD')")
                                               .arg(voucher));
             // Status and message are joined by a space, so success reads as "0 " and then the
             // message. A status of -1 or an empty answer fails here.
             if (!posted.startsWith(u"0 ")) {
                 ADD_FAILURE() << voucher.toStdString() << ": " << posted.toStdString();
                 return a;
             }
             auto *trx = open<frmK7VBankTrx>(QStringLiteral("frmK7VBankTrx"), QStringLiteral("mnuBankUpdateReceipt"),
                                             QStringLiteral("g_fBankReceipt"));
             if (!trx)
                 return a;
             ctl<LookupCombo>(trx, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
             // Setting the text moves no focus, so the handler is called by hand. The company
             // comes before the voucher number, which is looked up under it.
             trx->cboCompany_LostFocus();
             ctl<LookupCombo>(trx, "cboPaymentRef")->setEditText(voucher);
             trx->LoadVoucher();
             a.form = trx;
             a.box = ctl<LookupCombo>(trx, "cboCheckCurrency");
             a.change = saved(trx, a.box, QStringLiteral("USD"));
             a.table = QStringLiteral("acc_bank_master");
             a.where = QStringLiteral("payment_ref = '%1'").arg(voucher);
             a.refusal = scalar(QStringLiteral("select currency_change_refusal('voucher %1', 'SGD', 'USD', true)").arg(voucher));
             a.shown = {ctl<QLineEdit>(trx, "txtCheckAmount"), ctl<QLineEdit>(trx, "txtAmountToPost"),
                        ctl<QLineEdit>(trx, "txtLocalAmount")};
             return a;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const Arranged a = c.arrange();
        ASSERT_NE(a.form, nullptr) << boxes().toStdString();
        // Every string starts with an empty one, so an empty refusal would match whatever box
        // appeared.
        ASSERT_FALSE(a.refusal.isEmpty());
        // Read after arranging, so the effects of the line, release or posting are already in the
        // copy.
        const QString before = storedRow(a.table, a.where);
        // Two empty reads would compare equal and prove nothing.
        ASSERT_FALSE(before.isEmpty());
        const QString stored = a.box->currentText();
        QStringList shownBefore;
        for (QLineEdit *box : a.shown)
            shownBefore << box->text();
        // Boxes raised while arranging must not count as the refusal.
        messages.clear();
        a.change();
        // Other boxes may appear beside the refusal, and more text may follow it.
        EXPECT_TRUE(std::any_of(messages.boxes().cbegin(), messages.boxes().cend(),
                                [&](const auto &box) { return box.text.startsWith(a.refusal); }))
            << a.refusal.toStdString() << " in " << boxes().toStdString();
        EXPECT_EQ(storedRow(a.table, a.where), before);
        EXPECT_EQ(a.box->currentText(), stored);
        QStringList shownAfter;
        for (QLineEdit *box : a.shown)
            shownAfter << box->text();
        EXPECT_EQ(shownAfter, shownBefore);
        // Closes this case's screen before the next case opens its own, and lets queued events
        // run.
        Close_Screen(a.form);
        QCoreApplication::processEvents();
    }
}

} // namespace
