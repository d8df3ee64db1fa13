// The receipt screen's other modes and roads over the real database: an
// advance shipping notice entered and released, then received against it;
// landed costing with a service charge in another currency; a cross-dock
// receipt checked in to its despatch station; a fresh receipt nullified.
#include "ReceiptDbFixture.h"
#include "inbound/ReceiptCostingPage.h"
#include "inbound/ReceiptNoticePage.h"

#include "pickers/MasterReads.h"
#include "support/UiDriver.h"

#include <QPointer>
#include <QPushButton>

using namespace wms;
using namespace wms::test;

namespace {

// Runs the receipt screen against a real database and follows whole jobs from typed header to
// stored stock. The tests fill named controls, call the page handlers that a user's focus changes
// or clicks would set off, and then save, check in or post through the form's commands. Outcomes
// are read twice where it matters: from the status field, grids and messages, and from the tables
// by query. The order of steps counts, since a header must be saved to get a receipt number before
// lines can be added, and costing starts from a receipt already checked in.
class ReceiptModesDbTest : public ReceiptDbFixture
{
protected:
    // RC00000001 checked in, shown on Receipt Costing's costing page (null
    // with a failure said when it is not).
    frmReceipt *checkedInReceiptCosting()
    {
        // The check-in goes straight to the stored procedure, which must answer one row with
        // status 0. Costing is then opened on a receipt that already has stock.
        auto checkIn = db->query(QStringLiteral("exec receipt_checkin N'ACME', N'RC00000001', N'SUPER1'"));
        EXPECT_TRUE(checkIn && checkIn->rowCount() == 1 && checkIn->text(0, u"SQLstatus") == u"0");
        frmReceipt *form = openReceipts(QStringLiteral("mnuReceiptCosting"), QStringLiteral("g_fReceiptCosting"));
        if (!form)
            return nullptr;
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        // Setting the text from code moves no focus, so the handler that follows a chosen client
        // is called by hand before the receipt number is set.
        form->headerPage()->cboClient_LostFocus();
        ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(QStringLiteral("RC00000001"));
        form->cmdGet();
        page(form, QStringLiteral("COSTING"));
        EXPECT_EQ(form->pageKey(), QStringLiteral("COSTING"));
        // Asking for a page does not guarantee it is shown. The key is compared again so that a
        // caller gets null instead of a form standing on another page.
        return form->pageKey() == u"COSTING" ? form : nullptr;
    }
};

TEST_F(ReceiptModesDbTest, ANoticeIsEnteredAndReleasedThenReceivedAgainstIt)
{
    frmReceipt *asn = openReceipts(QStringLiteral("mnuASN"), QStringLiteral("g_fASN"));
    ASSERT_NE(asn, nullptr);
    newHeader(asn, QStringLiteral("NORMAL"), QStringLiteral("SYSTEM"));
    ctl<LookupCombo>(asn, "cboPurchase")->setCurrentText(QStringLiteral("PO-1001"));
    asn->cmdSave();
    // The number is given by the save and read back from the combo. It is kept because the
    // check-in screen further down must fetch this same receipt.
    const QString receipt = ctl<LookupCombo>(asn, "cboReceiptNo")->currentText();
    ASSERT_FALSE(receipt.isEmpty()) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(ctl<QLineEdit>(asn, "txtStatus")->text(), QStringLiteral("ASN ENTRY"));

    page(asn, QStringLiteral("ASN"));
    ASSERT_EQ(asn->pageKey(), QStringLiteral("ASN"));
    ctl<LookupCombo>(asn, "cboASNItemNo")->setCurrentText(QStringLiteral("CEREAL-500"));
    asn->noticePage()->Fill_ASN_Item_Defaults();
    Find_In_List(QStringLiteral("CTN"), ctl<LookupCombo>(asn, "cboASNUOM"));
    ctl<QLineEdit>(asn, "txtASNQty")->setText(QStringLiteral("20"));
    ctl<QLineEdit>(asn, "txtASNLotNo")->setText(QStringLiteral("L2701"));
    ctl<QLineEdit>(asn, "txtASNCartonNo")->setText(QStringLiteral("CT-9"));
    asn->cmdSave();
    // One grid row is the heading, so two rows mean one stored line, found at row 1.
    ASSERT_EQ(ctl<FlexGrid>(asn, "grdASN")->Rows(), 2) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(ctl<FlexGrid>(asn, "grdASN")->TextMatrix(1, 1), QStringLiteral("CEREAL-500"));
    EXPECT_TRUE(ctl<QLineEdit>(asn, "txtASNQty")->text().isEmpty());

    // A line shown brings its own carton number; a cleared line has none.
    ctl<QLineEdit>(asn, "txtASNCartonNo")->setText(QStringLiteral("LEFT-OVER"));
    // LEFT-OVER differs from the stored CT-9, so the check can tell a carton number loaded from
    // the line from one that merely stayed in the box.
    clickGridRow(ctl<FlexGrid>(asn, "grdASN"), 1);
    EXPECT_EQ(ctl<QLineEdit>(asn, "txtASNCartonNo")->text(), QStringLiteral("CT-9"));
    asn->cmdClear();
    EXPECT_TRUE(ctl<QLineEdit>(asn, "txtASNCartonNo")->text().isEmpty());

    // Release moves the status from ASN ENTRY to DATA ENTRY. Without this step check-in mode would
    // refuse the notice and the rest of the test could not reach the detail page.
    asn->noticePage()->cmdASNRelease_Click();
    EXPECT_EQ(ctl<QLineEdit>(asn, "txtStatus")->text(), QStringLiteral("DATA ENTRY")) << messages.texts.join(u'|').toStdString();

    // Check-in mode: an item the notice does not bring is refused, the rest received.
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form->headerPage()->cboClient_LostFocus();
    ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(receipt);
    form->cmdGet();
    page(form, QStringLiteral("DETAIL"));
    ASSERT_EQ(form->pageKey(), QStringLiteral("DETAIL")) << messages.texts.join(u'|').toStdString();
    // Earlier messages are cleared so that the refusal found below can come from this item alone.
    messages.texts.clear();
    ctl<LookupCombo>(form, "cboItemNo")->setCurrentText(QStringLiteral("JUICE-1L"));
    form->detailPage()->cboItemNo_LostFocus();
    EXPECT_TRUE(messages.texts.join(u'|').contains(QStringLiteral("Item is not in the receipt ASN"))) << messages.texts.join(u'|').toStdString();
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboItemNo")->currentText().isEmpty());
    line(form, QStringLiteral("CEREAL-500"), QStringLiteral("CTN"), QStringLiteral("20"));
    ASSERT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 2) << messages.texts.join(u'|').toStdString();
    page(form, QStringLiteral("HEADER"));
    form->cmdCheckIn_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("PUTAWAY")) << messages.texts.join(u'|').toStdString();
    // Twenty cartons were received and stock is counted in pieces: 20 x 12 = 240 for this item.
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from stock where receipt_no = '%1'").arg(receipt)), QStringLiteral("240"));
}

TEST_F(ReceiptModesDbTest, CostingWithAServiceChargeInAnotherCurrencyIsPostedOntoTheStock)
{
    frmReceipt *form = checkedInReceiptCosting();
    ASSERT_NE(form, nullptr);
    // The heading and the two received items make three rows. The service charge saved later
    // brings the count to four.
    ASSERT_EQ(ctl<FlexGrid>(form, "grdCosting")->Rows(), 3) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboLocalCurrency")->currentText(), QStringLiteral("SGD"));

    // Each received item priced in its invoice currency.
    for (const auto &[row, price] : {std::pair{1, "36"}, std::pair{2, "10.8"}}) {
        clickGridRow(ctl<FlexGrid>(form, "grdCosting"), row);
        // On a received item's line the cost ID is fixed, so the combo is disabled and just the
        // currency, price and rate are entered.
        EXPECT_FALSE(ctl<LookupCombo>(form, "cbotxtCostID")->isEnabled());
        ctl<LookupCombo>(form, "cboInvoiceCurrency")->setCurrentText(QStringLiteral("SGD"));
        ctl<QLineEdit>(form, "txtUnitCost")->setText(QString::fromLatin1(price));
        ctl<QLineEdit>(form, "txtExchangeRate")->setText(QStringLiteral("1"));
        form->cmdSave();
    }
    // A refused line stays as typed.
    setTag(ctl<LookupCombo>(form, "cbotxtCostID"), QStringLiteral("SERVICE"));
    ctl<LookupCombo>(form, "cbotxtCostID")->setCurrentText(QStringLiteral("NOSUCH"));
    ctl<QLineEdit>(form, "txtCostQty")->setText(QStringLiteral("1"));
    ctl<LookupCombo>(form, "cboInvoiceCurrency")->setCurrentText(QStringLiteral("USD"));
    ctl<QLineEdit>(form, "txtUnitCost")->setText(QStringLiteral("100"));
    form->cmdSave();
    EXPECT_EQ(ctl<LookupCombo>(form, "cbotxtCostID")->currentText(), QStringLiteral("NOSUCH"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtUnitCost")->text(), QStringLiteral("100"));
    // The freight, in US dollars at the rate of the rate table.
    ctl<LookupCombo>(form, "cbotxtCostID")->setCurrentText(QStringLiteral("FREIGHT"));
    const Decimal rate = Fetch_Exchange_Rate(QStringLiteral("ACME"), QStringLiteral("USD"), QStringLiteral("SGD"));
    EXPECT_EQ(rate.toString(), "1.34");
    ctl<QLineEdit>(form, "txtExchangeRate")->setText(rate.shown());
    form->cmdSave();
    EXPECT_TRUE(ctl<LookupCombo>(form, "cbotxtCostID")->currentText().isEmpty()) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(ctl<FlexGrid>(form, "grdCosting")->Rows(), 4);
    // The service charge is 1 x 100 x 1.34 = 134 in local currency. The factor spreads it over the
    // goods: (2088 + 134) / 2088 = 1.064176 to six places.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtInvoiceTotal")->text(), QStringLiteral("2088"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtServiceTotal")->text(), QStringLiteral("134"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLCF")->text(), QStringLiteral("1.064176"));

    form->costingPage()->cmdProcess_Click();
    EXPECT_TRUE(messages.texts.join(u'|').contains(QStringLiteral("Receipt costing posted."))) << messages.texts.join(u'|').toStdString();
    // Stock carries the landed cost per piece. CEREAL-500 is 36 / 12 = 3, times 1.064176 =
    // 3.192528; JUICE-1L is 10.8 / 6 = 1.8, times 1.064176 = 1.915517 after rounding. Ordering by
    // item number keeps the joined text the same on each run.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(item_no || '=' || unit_cost, ',' order by item_no) from stock "
                                    "where receipt_no = 'RC00000001'")),
              QStringLiteral("CEREAL-500=3.192528,JUICE-1L=1.915517"));
}

// A costing entry changed and not saved (a line's currency or price, the
// local currency, the rate) is asked about before closing loses it, and No
// keeps the screen open with the entry; a page just read closes without a
// question.
TEST_F(ReceiptModesDbTest, AnUnsavedCostingEntryIsAskedAboutBeforeClosing)
{
    // Answers No to the question about losing changes, Yes or OK to the rest.
    class KeepChanges final : public MessageService
    {
    public:
        int showBox(int style, const QString &, const QString &text) override
        {
            // The text is recorded before the answer is chosen, so the test can check that the
            // question was asked as well as what followed from it.
            texts << text;
            // The style also carries other flags, so the button set is masked out before it is
            // compared.
            const int buttons = style & Msg::ButtonMask;
            if (text.startsWith(QLatin1String("Changes may be lost")))
                return Msg::No;
            return buttons == Msg::YesNo || buttons == Msg::YesNoCancel ? Msg::Yes : Msg::Ok;
        }
        void playSound(const QString &) override {}
        bool speak(const QString &) override { return true; }
        QStringList texts;
    } keep;
    frmReceipt *form = checkedInReceiptCosting();
    ASSERT_NE(form, nullptr);
    const QString closing = QStringLiteral("Changes may be lost when closed. Proceed?");
    // The pointer turns null if the form is deleted, so a close that went through by mistake shows
    // as a failed check instead of a call on a dead object.
    const QPointer<frmReceipt> kept(form);
    // Installed after the form is open and on its costing page, so the messages of that
    // preparation still go to the fixture's service.
    installMessageService(&keep);
    const struct
    {
        const char *box, *typed;
    } cases[] = {{"cboInvoiceCurrency", "USD"}, {"txtUnitCost", "7"}, {"cboLocalCurrency", "USD"}, {"txtExchangeRate", "2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        // Clicking the row reads the line afresh, and unsaved() must then be false. Otherwise the
        // question below could come from the previous case and not from the box under test.
        clickGridRow(ctl<FlexGrid>(form, "grdCosting"), 1);
        EXPECT_FALSE(form->costingPage()->unsaved()) << "a line just read holds nothing unsaved";
        QWidget *box = form->findChild<QWidget *>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        auto *combo = qobject_cast<QComboBox *>(box);
        // The four boxes are of two kinds, combos and line edits. A null combo pointer means a
        // line edit, and that choice is used for reading, typing, comparing and restoring.
        const QString before = combo ? combo->currentText() : static_cast<QLineEdit *>(box)->text();
        if (combo)
            combo->setCurrentText(QString::fromLatin1(c.typed));
        else
            static_cast<QLineEdit *>(box)->setText(QString::fromLatin1(c.typed));
        // Cleared just before closing, so the question has to be asked again in each of the four
        // cases.
        keep.texts.clear();
        form->close();
        EXPECT_TRUE(keep.texts.contains(closing)) << keep.texts.join(u'|').toStdString();
        // Both parts are needed: the form must still exist and must still be showing. The test
        // stops here if not, since the next lines use its boxes.
        ASSERT_TRUE(kept && form->isVisible()) << "No keeps the screen and the entry";
        EXPECT_EQ(combo ? combo->currentText() : static_cast<QLineEdit *>(box)->text(), QString::fromLatin1(c.typed));
        // Put back as read.
        if (combo)
            combo->setCurrentText(before);
        else
            static_cast<QLineEdit *>(box)->setText(before);
    }
    // Read and closed untouched: no question, and the screen closes.
    clickGridRow(ctl<FlexGrid>(form, "grdCosting"), 1);
    keep.texts.clear();
    form->close();
    EXPECT_FALSE(keep.texts.contains(closing)) << keep.texts.join(u'|').toStdString();
    // The local service ends with this test, so the fixture's own has to be the installed one
    // again by then.
    installMessageService(&messages);
}

TEST_F(ReceiptModesDbTest, ACrossDockReceiptIsCheckedInToItsDespatchStation)
{
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    newHeader(form, QStringLiteral("XDOCK-D"), QStringLiteral("SYSTEM"));
    // Setting the type's text is followed by a direct call of its click handler, and the checks
    // below rely on its result: the location assignment is locked and OUT01 stands in the zone.
    form->headerPage()->cboReceiptType_Click(); // the despatch stations of the warehouse chosen
    EXPECT_FALSE(ctl<LookupCombo>(form, "cboLocAssign")->isEnabled());
    EXPECT_EQ(ctl<LookupCombo>(form, "cboZone")->currentText(), QStringLiteral("OUT01")) << ctl<LookupCombo>(form, "cboZone")->count() << " " << ctl<LookupCombo>(form, "cboWarehouse")->currentText().toStdString() << " " << ctl<LookupCombo>(form, "cboReceiptType")->currentText().toStdString();
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    form->headerPage()->cboCustomer_LostFocus();
    // The order has to be in the list after the customer's handler has run. The test stops if it
    // is not, since the reservation checked at the end is against this order.
    ASSERT_TRUE(Find_In_List(QStringLiteral("SO-5002"), ctl<LookupCombo>(form, "cboSalesOrder")));
    form->cmdSave();
    const QString receipt = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    ASSERT_FALSE(receipt.isEmpty()) << messages.texts.join(u'|').toStdString();
    page(form, QStringLiteral("DETAIL"));
    line(form, QStringLiteral("JUICE-1L"), QStringLiteral("CTN"), QStringLiteral("20"));
    ASSERT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 2) << messages.texts.join(u'|').toStdString();
    page(form, QStringLiteral("HEADER"));
    form->cmdCheckIn_Click();
    // A cross-dock receipt goes straight to CLOSED, where the NORMAL receipts in the other tests
    // go to PUTAWAY.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("CLOSED")) << messages.texts.join(u'|').toStdString();
    // Twenty cartons of six make 120 pieces. They lie at the despatch station and all of them are
    // reserved, so none of this stock is left free for another order.
    EXPECT_EQ(scalar(QStringLiteral("select location || ' ' || stock_status || ' ' || qty_reserved from stock "
                                    "where receipt_no = '%1'").arg(receipt)),
              QStringLiteral("OUT01 AVAIL 120"));
    // The other side of the same reservation: the order line must show the 120 pieces that the
    // stock row holds for it.
    EXPECT_EQ(scalar(QStringLiteral("select qty_allocated from sales_order_line where order_no = 'SO-5002'")),
              QStringLiteral("120"));
}

TEST_F(ReceiptModesDbTest, AFreshReceiptIsNullifiedOnlyWithThePassword)
{
    // The user gets a password of its own, stored as a bcrypt hash with the lowest cost factor, 4,
    // which keeps the hashing quick.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by) "
        "values ('NULLADM', 'Null Admin', 'ADMINISTRATORS', 50, 'FULL', 'TEST'); "
        "insert into user_password (user_id, password_hash) values ('NULLADM', crypt('nullify-pw', gen_salt('bf', 4)))")));
    // The database sign-on and the session are separate, so both are switched to the new user, and
    // before the screen opens, as the nullify button is checked right after.
    ASSERT_TRUE(signOnAs(QStringLiteral("NULLADM")));
    session.User_ID = QStringLiteral("NULLADM");
    session.User_Group = QStringLiteral("ADMINISTRATORS");
    session.AccessLvl = 50;
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    // isHidden looks at the button's own hidden flag, so the result does not depend on whether its
    // parents are showing.
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdNullifyReceipt")->isHidden());
    newHeader(form, QStringLiteral("NORMAL"), QStringLiteral("SYSTEM"));
    form->cmdSave();
    const QString receipt = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    ASSERT_FALSE(receipt.isEmpty()) << messages.texts.join(u'|').toStdString();
    page(form, QStringLiteral("DETAIL"));
    line(form, QStringLiteral("CEREAL-500"), QStringLiteral("CTN"), QStringLiteral("40"));
    page(form, QStringLiteral("HEADER"));
    form->cmdCheckIn_Click();
    ASSERT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("PUTAWAY")) << messages.texts.join(u'|').toStdString();
    // The pallet number is read now because the final count needs it and the receipt's detail
    // cannot be relied on once the receipt is nullified.
    const QString pallet = scalar(QStringLiteral("select pallet_no from receipt_detail where receipt_no = '%1'").arg(receipt));

    // Arms a handler for the next modal dialog and must be called before the command that opens
    // it, because that command waits until the dialog is answered. The password is captured by
    // value, since the handler runs after this function has returned.
    auto typePassword = [](const QString &password) {
        handleNextModal([password](QWidget *dialog) {
            auto *value = dialog->findChild<QLineEdit *>(QStringLiteral("txtValue"));
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"));
            if (value && ok) {
                value->setText(password);
                ok->click();
            }
        });
    };
    // Differs from the real password just in its first letter's case, so the check is shown to be
    // case-sensitive.
    typePassword(QStringLiteral("Nullify-pw"));
    form->cmdNullifyReceipt_Click();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboReceiptNo")->currentText(), receipt) << "a refused nullify leaves the screen as it was";
    // The row must still be stored too: a screen left as it was would not by itself prove that
    // nothing was deleted.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from receipt_master where receipt_no = '%1'").arg(receipt)), QStringLiteral("1"));

    // The first handler was for one dialog, so a second is armed for the new attempt.
    typePassword(QStringLiteral("nullify-pw"));
    form->cmdNullifyReceipt_Click();
    EXPECT_TRUE(messages.texts.join(u'|').contains(QStringLiteral("Receipt nullified."))) << messages.texts.join(u'|').toStdString();
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboReceiptNo")->currentText().isEmpty());
    // Counts cannot be negative, so a sum of 0 means that the receipt, its stock and its pallet
    // are all gone. The first argument fills both places marked %1, the pallet number fills %2.
    EXPECT_EQ(scalar(QStringLiteral("select (select count(*) from receipt_master where receipt_no = '%1') "
                                    "+ (select count(*) from stock where receipt_no = '%1') "
                                    "+ (select count(*) from pallet where pallet_no = '%2')").arg(receipt, pallet)),
              QStringLiteral("0"));
}

} // namespace
