// The accounts set-up, company profile and fixed asset screens against the
// real database through their own routines: codes saved and read back, a bank
// balance that level 40 cannot type, a year processed and closed from level
// 50 only; a company saved, found, its logo uploaded, a trade partner added
// and one with an outstanding document kept; an asset numbered, refused,
// saved and deleted.
#include "finance/frmAccountSetup.h"
#include "finance/frmK7VCompany.h"
#include "finance/frmK7VFixedAsset.h"

#include "core/DateBox.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/ValueHelpers.h"
#include "pickers/PickerSession.h"
#include "session/LoginClass.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

class AccountSetupEndToEndDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        login.User_ID = QStringLiteral("SUPER1");
        login.User_Group = QStringLiteral("SUPERVISORS");
        login.AccessLvl = 40;
        login.Signed_On = true;
        login.Authorisation_Level = 1;
        login.DataPath = dataFolder.path();
        ASSERT_TRUE(signOnAs(login.User_ID));
        installSession(&login);
        installWorkingDatabase(db.get());
        for (const char *option : {"mnuAccountCodeSetup", "mnuCompanyProfile", "mnuFixedAsset"})
            ASSERT_TRUE(testDb->grantOption(login.User_Group, QString::fromLatin1(option)));
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentCompany(QStringLiteral("VANTREL"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    template <typename Form>
    Form *open(const QString &form, const QString &option)
    {
        auto *w = dynamic_cast<Form *>(Open_Screen(form, option, QStringLiteral("Test")));
        QCoreApplication::processEvents();
        return w;
    }

    template <typename Form>
    void chooseTab(Form *form, const char *tabs, const char *key)
    {
        auto *bar = ctl<QTabBar>(form, tabs);
        bar->setCurrentIndex(tabIndexOfKey(bar, QString::fromLatin1(key)));
        QCoreApplication::processEvents();
    }

    // Clicks the grid row whose first cell is key; false when there is none.
    static bool clickRow(FlexGrid *grid, const QString &key, const std::function<void()> &click)
    {
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, 0) == key) {
                grid->setRow(row);
                click();
                return true;
            }
        return false;
    }

    void goAhead(int questions = 10)
    {
        for (int i = 0; i < questions; ++i)
            messages.answer(Msg::Yes);
    }

    QString boxes() const { return messages.texts().join(u'|'); }

    void raiseToLevel50()
    {
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "update user_group set access_level = 50 where groupid = 'SUPERVISORS'; "
            "update user_profile set access_lvl = 50 where user_id = 'SUPER1'")));
        login.AccessLvl = 50;
    }

    LoginClass login;
    std::unique_ptr<TestMainFrame> frame;
};

TEST_F(AccountSetupEndToEndDbTest, CodesBankAccountsAndTheYearEndThroughTheSetupScreen)
{
    auto *form = open<frmAccountSetup>(QStringLiteral("frmAccountSetup"), QStringLiteral("mnuAccountCodeSetup"));
    ASSERT_NE(form, nullptr);

    // A GL code, then a receivable code that posts to it.
    chooseTab(form, "tabOption", "GL_CODE");
    ctl<QLineEdit>(form, "txtGLcode")->setText(QStringLiteral("4100-OTHER"));
    ctl<QLineEdit>(form, "txtGLcodeDescr")->setText(QStringLiteral("Other income"));
    ctl<LookupCombo>(form, "cboAccountType")->setCurrentText(QStringLiteral("INCOMES"));
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select account_type from acc_gl_code where gl_code = '4100-OTHER'")),
              QStringLiteral("INCOMES")) << boxes().toStdString();

    chooseTab(form, "tabOption", "ACC_CODE");
    chooseTab(form, "tabLedgerType", "AR");
    ctl<QLineEdit>(form, "txtTrxCode")->setText(QStringLiteral("LATE-FEE"));
    ctl<QLineEdit>(form, "txtDescription")->setText(QStringLiteral("Late payment fee"));
    ctl<LookupCombo>(form, "cboDebitCode")->setCurrentText(QStringLiteral("1100-AR"));
    ctl<LookupCombo>(form, "cboCreditCode")->setCurrentText(QStringLiteral("4100-OTHER"));
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select trx_type || ' ' || debit_gl || ' ' || credit_gl from acc_trx_code "
                                    "where company = 'VANTREL' and trx_code = 'LATE-FEE'")),
              QStringLiteral("AR 1100-AR 4100-OTHER")) << boxes().toStdString();
    form->cmdClear();
    ASSERT_TRUE(clickRow(ctl<FlexGrid>(form, "Grid"), QStringLiteral("LATE-FEE"), [form] { form->Grid_Click(); }));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCreditCode")->currentText(), QStringLiteral("4100-OTHER"));

    // Level 40 saves a bank account but types no balance.
    chooseTab(form, "tabOption", "BANK_ACCTS");
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtAccBalance")->isReadOnly());
    ctl<LookupCombo>(form, "cboBank")->setEditText(QStringLiteral("UOB"));
    ctl<QLineEdit>(form, "txtBankAccount")->setText(QStringLiteral("300-111-2"));
    ctl<QLineEdit>(form, "txtAccBalance")->setText(QStringLiteral("5000"));
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select trim_scale(amount)::text || ' ' || gl_code from acc_bank_account "
                                    "where company = 'VANTREL' and bank_code = 'UOB'")),
              QStringLiteral("0 1000-BANK")) << boxes().toStdString();

    // The year end: refused below level 50, asked first, then processed and closed.
    chooseTab(form, "tabOption", "FYR");
    ctl<QLineEdit>(form, "txtFYRcode")->setText(QStringLiteral("FY2026"));
    messages.clear();
    goAhead();
    form->Process_Financial_Year(QStringLiteral("CLOSE"));
    EXPECT_TRUE(boxes().contains(QStringLiteral("Access level 50 or above is required."))) << boxes().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select status from acc_financial_year where company = 'VANTREL' and fy_code = 'FY2026'")),
              QStringLiteral("OPEN"));
    raiseToLevel50();
    messages.clear();
    messages.answer(Msg::No);
    form->Process_Financial_Year(QStringLiteral("CLOSE"));
    EXPECT_EQ(scalar(QStringLiteral("select status from acc_financial_year where company = 'VANTREL' and fy_code = 'FY2026'")),
              QStringLiteral("OPEN")) << "No sends nothing";
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "select ledger_post('VANTREL', 'AR', 'DN', 'DN-E2E', date '2026-06-01', 'ACMEHOLD', 'SGD', "
        "array['LATE-FEE'], array[50]::numeric[])")));
    goAhead();
    form->Process_Financial_Year(QStringLiteral("PROCESS"));
    EXPECT_EQ(scalar(QStringLiteral("select trim_scale(closing)::text from acc_gl_balance where company = 'VANTREL' "
                                    "and fy_code = 'FY2026' and gl_code = '4100-OTHER'")),
              QStringLiteral("-50")) << boxes().toStdString();
    goAhead();
    form->Process_Financial_Year(QStringLiteral("CLOSE"));
    EXPECT_EQ(scalar(QStringLiteral("select status from acc_financial_year where company = 'VANTREL' and fy_code = 'FY2026'")),
              QStringLiteral("CLOSED")) << boxes().toStdString();

    // The opening balances of the next year on their own tab.
    chooseTab(form, "tabOption", "GL_INIT");
    ctl<LookupCombo>(form, "cboFyr")->setEditText(QStringLiteral("FY2027"));
    form->Load_Setup_Grid();
    ASSERT_TRUE(clickRow(ctl<FlexGrid>(form, "Grid"), QStringLiteral("3100-RETAINED"), [form] { form->Grid_Click(); }));
    EXPECT_EQ(To_Number(ctl<QLineEdit>(form, "txtGLOBamount")->text()), -50.0);
}

// The company's exchange-difference account shows with its transaction
// codes; another one chosen is set by its button, an empty choice clears it,
// and what is stored shows again.
TEST_F(AccountSetupEndToEndDbTest, TheExchangeDifferenceAccountIsShownSetAndCleared)
{
    auto *form = open<frmAccountSetup>(QStringLiteral("frmAccountSetup"), QStringLiteral("mnuAccountCodeSetup"));
    ASSERT_NE(form, nullptr);
    chooseTab(form, "tabOption", "ACC_CODE");
    auto *account = ctl<LookupCombo>(form, "cboExchangeGL");
    EXPECT_EQ(account->currentText(), QStringLiteral("7900-FX")) << "the demo's";
    const QString stored = QStringLiteral("select coalesce(exchange_gl, '-') from company where company = 'VANTREL'");

    account->setCurrentIndex(account->findText(QStringLiteral("5000-COST")));
    messages.clear();
    form->cmdExchangeGL_Click();
    EXPECT_EQ(scalar(stored), QStringLiteral("5000-COST")) << boxes().toStdString();
    EXPECT_TRUE(boxes().contains(QStringLiteral("go to GL code 5000-COST"))) << boxes().toStdString();

    account->setCurrentIndex(0);
    form->cmdExchangeGL_Click();
    EXPECT_EQ(scalar(stored), QStringLiteral("-"));

    // Read back when the codes are read again.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update company set exchange_gl = '7900-FX' where company = 'VANTREL'")));
    form->Load_Setup_Grid();
    EXPECT_EQ(account->currentText(), QStringLiteral("7900-FX"));
}

// The Exchange Rate tab starts on the general rates, the ones the books post
// at, never on the last client used; it says which rate the books use on a
// date; a rate typed is kept as a bank quotes it (the box then shows it as
// stored), its boxes captioned; a client's own rate is
// saved with words that the books keep the general one.
TEST_F(AccountSetupEndToEndDbTest, TheExchangeTabStartsOnTheBooksRatesAndSaysWhichTheyUse)
{
    auto *form = open<frmAccountSetup>(QStringLiteral("frmAccountSetup"), QStringLiteral("mnuAccountCodeSetup"));
    ASSERT_NE(form, nullptr);
    chooseTab(form, "tabOption", "EXCHANGE");
    auto *client = ctl<LookupCombo>(form, "cboCompany");
    EXPECT_EQ(client->currentText(), QString()) << "no client filled in unasked";
    auto *said = ctl<QLabel>(form, "lblBooksRate");
    ctl<DateBox>(form, "dtpBooksRateDate")->setDate(QDate(2026, 12, 17));
    ctl<LookupCombo>(form, "cboForeignCurrency")->setCurrentText(QStringLiteral("USD"));
    ctl<LookupCombo>(form, "cboLocalCurrency")->setCurrentText(QStringLiteral("SGD"));
    EXPECT_EQ(said->text(), QStringLiteral("The books use 1 USD = 1.34 SGD on 17 Dec 2026 (the general rate of 01 Jan 2026)."));

    ctl<QLineEdit>(form, "txtBaseUnit")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtExchangeRate")->setText(QStringLiteral("1.3456789"));
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select client || ' ' || rate from exchange_rate where currency = 'USD' "
                                    "and effective_date = current_date")),
              QStringLiteral("* 1.3456790000")) << boxes().toStdString();
    // The box shows the rate as stored, not the digits the store dropped.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtExchangeRate")->text(), QStringLiteral("1.345679"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtBaseUnit")->text(), QStringLiteral("1"));
    // Both boxes are captioned as the list's columns are.
    for (const auto &[box, caption] : {std::pair{"txtBaseUnit", "Base Unit"}, std::pair{"txtExchangeRate", "Rate"}}) {
        QString shown;
        for (const QLabel *label : form->findChildren<QLabel *>())
            if (label->buddy() == ctl<QLineEdit>(form, box) && label->isVisibleTo(form))
                shown = label->text();
        EXPECT_EQ(shown.toStdString(), caption) << box;
    }
    ctl<DateBox>(form, "dtpBooksRateDate")->setDate(QDate::currentDate());
    EXPECT_TRUE(said->text().startsWith(QStringLiteral("The books use 1 USD = 1.345679 SGD"))) << said->text().toStdString();

    client->setEditText(QStringLiteral("ACME"));
    ctl<QLineEdit>(form, "txtExchangeRate")->setText(QStringLiteral("1.5"));
    messages.clear();
    form->cmdSave();
    EXPECT_TRUE(boxes().contains(QStringLiteral("Exchange rate of USD saved for client ACME only."))) << boxes().toStdString();
    EXPECT_TRUE(said->text().startsWith(QStringLiteral("The books use 1 USD = 1.345679 SGD"))) << said->text().toStdString();
}

TEST_F(AccountSetupEndToEndDbTest, ACompanyIsSavedFoundGivenALogoAndTradePartners)
{
    auto *form = open<frmK7VCompany>(QStringLiteral("frmK7VCompany"), QStringLiteral("mnuCompanyProfile"));
    ASSERT_NE(form, nullptr);
    ctl<QLineEdit>(form, "txtCompanyCode")->setText(QStringLiteral("NEWCO"));
    ctl<QLineEdit>(form, "txtCompanyName")->setText(QStringLiteral("New Logistics Co"));
    ctl<QLineEdit>(form, "txtGSTrate")->setText(QStringLiteral("9"));
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(boxes(), QStringLiteral("Company NEWCO saved."));
    EXPECT_EQ(scalar(QStringLiteral("select company_name || ' ' || trim_scale(gst_rate) from company where company = 'NEWCO'")),
              QStringLiteral("New Logistics Co 9"));

    // A code that no company has clears what the last company showed.
    ctl<QLineEdit>(form, "txtCompanyCode")->setText(QStringLiteral("NOSUCH"));
    form->cmdGet();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCompanyName")->text(), QString());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtGSTrate")->text(), QString());

    // The logo goes into the company's row and shows from there.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("logo.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(file));
    ctl<QLineEdit>(form, "txtCompanyCode")->setText(QStringLiteral("NEWCO"));
    chooseTab(form, "tabPage", "OTHER");
    ctl<LookupCombo>(form, "cboLogo")->setEditText(file);
    messages.clear();
    form->cmdSaveLogo_Click();
    EXPECT_TRUE(boxes().contains(QStringLiteral("Logo sucessfully uploaded"))) << boxes().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select logo is not null from company where company = 'NEWCO'")), QStringLiteral("true"));
    EXPECT_FALSE(ctl<QLabel>(form, "imgLogo")->pixmap().isNull());

    // Trade partners: one added; one with an outstanding document kept.
    ctl<QLineEdit>(form, "txtCompanyCode")->setText(QStringLiteral("VANTREL"));
    chooseTab(form, "tabPage", "TRADE");
    ctl<QLineEdit>(form, "txtPartnerID")->setText(QStringLiteral("FASTCOURIER"));
    ctl<LookupCombo>(form, "cboPartnerType")->setEditText(QStringLiteral("AP"));
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select partner_type from acc_trade_partner where company = 'VANTREL' and partner_id = 'FASTCOURIER'")),
              QStringLiteral("AP")) << boxes().toStdString();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPartnerID")->text(), QString());
    EXPECT_EQ(ctl<LookupCombo>(form, "cboPartnerType")->currentText(), QStringLiteral("AP"));
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "select ledger_post('VANTREL', 'AR', 'DN', 'DN-E2E', current_date, 'ACMEHOLD', 'SGD', "
        "array['STORAGE-PLT'], array[10]::numeric[])")));
    ctl<QLineEdit>(form, "txtPartnerID")->setText(QStringLiteral("ACMEHOLD"));
    messages.clear();
    form->cmdDelete();
    EXPECT_TRUE(boxes().contains(QStringLiteral("has outstanding documents"))) << boxes().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_trade_partner where company = 'VANTREL' and partner_id = 'ACMEHOLD'")),
              QStringLiteral("1"));
}

TEST_F(AccountSetupEndToEndDbTest, AnAssetIsNumberedRefusedSavedAndDeleted)
{
    auto *form = open<frmK7VFixedAsset>(QStringLiteral("frmK7VFixedAsset"), QStringLiteral("mnuFixedAsset"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    ctl<QPlainTextEdit>(form, "txtAssetDescr")->setPlainText(QStringLiteral("Reach truck"));
    auto *method = ctl<LookupCombo>(form, "cboDepreciationMethod");
    method->addItem(QStringLiteral("STRAIGHT_LINE"));
    method->setCurrentIndex(0);
    ctl<QLineEdit>(form, "txtPurchaseValue")->setText(QStringLiteral("12000"));
    ctl<QLineEdit>(form, "txtDepreciationPeriod")->setText(QStringLiteral("5"));
    ctl<QLineEdit>(form, "txtBookValue")->setText(QStringLiteral("2000")); // the residual value
    form->methodPicked();
    // The price less the residual value over the years, money of the
    // company: its currency's (SGD) decimals, a whole amount too.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDepreciationAmount")->text(), QStringLiteral("2000.00"));
    // The method's name, as its list shows it beside the code.
    ctl<QLineEdit>(form, "txtDepreciationDescr")->setText(QStringLiteral("Straight line"));

    // Without a location the save stops with the screen's message and keeps everything.
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(boxes(), QStringLiteral("Please specify Location of Asset"));
    auto *location = ctl<LookupCombo>(form, "cboLocation");
    location->addItem(QStringLiteral("WH01"));
    location->setCurrentIndex(0);
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(boxes(), QStringLiteral("Fixed asset FA000001 saved."));
    EXPECT_EQ(scalar(QStringLiteral("select trim_scale(depreciation_amount)::text || ' ' || trim_scale(depreciation_period) "
                                    "from acc_fixed_asset where company = 'VANTREL' and asset_id = 'FA000001'")),
              QStringLiteral("2000 5"));
    // The residual value and the book value (the price until depreciated), each in its column.
    EXPECT_EQ(scalar(QStringLiteral("select trim_scale(book_value) || ' / ' || trim_scale(residual_value) "
                                    "from acc_fixed_asset where company = 'VANTREL' and asset_id = 'FA000001'")),
              QStringLiteral("12000 / 2000"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtAssetID")->text(), QString()) << "a saved asset clears the fields";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDepreciationDescr")->text(), QString())
        << "the cleared method names nothing beside it";
    // Read again: the residual value in its box, the book value in the list.
    ASSERT_TRUE(clickRow(ctl<FlexGrid>(form, "Grid"), QStringLiteral("FA000001"), [form] { form->Grid_Click(); }));
    // Money in its currency's form; the method shown named beside it; the
    // list's current row is the asset shown.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtBookValue")->text(), QStringLiteral("2000.00"));
    EXPECT_FALSE(ctl<QLineEdit>(form, "txtDepreciationDescr")->text().isEmpty()) << "the method's description shows";
    auto *list = ctl<FlexGrid>(form, "Grid");
    EXPECT_EQ(list->TextMatrix(list->Row(), 0), QStringLiteral("FA000001")) << "the list follows the asset shown";
    for (int r = 1; r < list->Rows(); ++r)
        if (list->TextMatrix(r, 0) == u"FA000001")
            EXPECT_EQ(list->TextMatrix(r, 5), QStringLiteral("12000.00")) << "the book value listed";

    // An asset stored without its purchase date shows none when found again
    // (never today's), and a save of it stores none.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update acc_fixed_asset set purchase_date = null where company = 'VANTREL' and asset_id = 'FA000001'")));
    ASSERT_TRUE(clickRow(ctl<FlexGrid>(form, "Grid"), QStringLiteral("FA000001"), [form] { form->Grid_Click(); }));
    EXPECT_TRUE(ctl<DateBox>(form, "dtpPurchaseDate")->isBlank()) << ctl<DateBox>(form, "dtpPurchaseDate")->text().toStdString();
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(boxes(), QStringLiteral("Fixed asset FA000001 saved."));
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(purchase_date::text, 'none') from acc_fixed_asset "
                                    "where company = 'VANTREL' and asset_id = 'FA000001'")),
              QStringLiteral("none"));

    // Found again from the list, then deleted after the question.
    ASSERT_TRUE(clickRow(ctl<FlexGrid>(form, "Grid"), QStringLiteral("FA000001"), [form] { form->Grid_Click(); }));
    EXPECT_EQ(ctl<QPlainTextEdit>(form, "txtAssetDescr")->toPlainText(), QStringLiteral("Reach truck"));
    messages.clear();
    messages.answer(Msg::Yes);
    form->cmdDelete();
    EXPECT_TRUE(boxes().contains(QStringLiteral("Record Deleted."))) << boxes().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_fixed_asset where company = 'VANTREL' and asset_id = 'FA000001'")),
              QStringLiteral("0"));
}

// The method decides which of the rate and amount boxes takes an entry: a
// method picked or typed enables its own; the method emptied (keys, or
// Clear) greys both again, as they are with no method at all.
TEST_F(AccountSetupEndToEndDbTest, TheMethodEmptiedGreysTheRateAndAmountAgain)
{
    auto *form = open<frmK7VFixedAsset>(QStringLiteral("frmK7VFixedAsset"), QStringLiteral("mnuFixedAsset"));
    ASSERT_NE(form, nullptr);
    auto *method = ctl<LookupCombo>(form, "cboDepreciationMethod");
    auto *rate = ctl<QLineEdit>(form, "txtDepreciationRate");
    auto *amount = ctl<QLineEdit>(form, "txtDepreciationAmount");
    const auto state = [&] {
        return std::string(rate->isEnabled() ? "rate" : "-") + "/" + (amount->isEnabled() ? "amount" : "-");
    };
    EXPECT_EQ(state(), "-/-") << "no method: neither box";
    ASSERT_NE(method->lineEdit(), nullptr) << "the method box takes typing";
    const struct
    {
        const char *method, *expected;
        bool byClear; // emptied by Clear, else by keys
    } cases[] = {
        {"STRAIGHT_LINE", "-/amount", false},
        {"REDUCING_BALANCE", "rate/-", false},
        {"STRAIGHT_LINE", "-/amount", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        method->addItem(QString::fromLatin1(c.method));
        method->setCurrentIndex(method->count() - 1);
        form->methodPicked();
        EXPECT_EQ(state(), c.expected);
        if (c.byClear) {
            form->cmdClear();
        } else {
            method->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            QTest::keyClick(method->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(method->lineEdit(), Qt::Key_Delete);
            ctl<QLineEdit>(form, "txtPurchaseValue")->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(method->currentText(), QString());
        EXPECT_EQ(state(), "-/-") << "the method emptied uses neither box";
    }
}

} // namespace
