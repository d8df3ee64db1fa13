// The quotation screen on the real database: a clerk activates the demo
// quotation under a supervisor's authorisation, after which the clerk's
// saves are refused by the screen and by the database; and a new quotation
// gets its number, a service line and a rate tier through the screen.
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/SqlValue.h"
#include "finance/QuotationHeaderPage.h"
#include "finance/QuotationLinesPage.h"
#include "finance/frmK7VBillingSetup.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerSession.h"
#include "session/AuthoriserClass.h"
#include "session/LoginClass.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <memory>

using namespace wms;
using namespace wms::test;

namespace {

// Runs the billing screen inside a main frame with CLERK1 of group CLERKS signed on, and checks
// each step twice: in the screen's controls and messages, and in the rows read back with scalar().
// SetUp builds the database session first, then the in-memory login, then the frame; TearDown
// takes the frame down before the base fixture. Tests that need a second user install an answer
// with approveAs() before they activate. That hook is static, so it is shared beyond one test and
// is cleared at the end.
class QuotationDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        SignedOnDbTest::SetUp();
        // A skip or a fatal assertion in the base SetUp only leaves that function, so it has to be
        // checked here before testDb is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The option granted is the same mnuBilling that openQuotations() passes to Open_Screen.
        ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuBilling")));
        signOnSession(QStringLiteral("CLERK1"), QString());
        if (HasFatalFailure())
            return;
        // The login object repeats the user of the database session, so the screen and the
        // database act for the same clerk; the first test expects CLERK1 in activated_by.
        login.User_ID = QStringLiteral("CLERK1");
        login.User_Group = QStringLiteral("CLERKS");
        login.AccessLvl = 30;
        login.Signed_On = true;
        login.DataPath = dataFolder.path();
        login.Authorisation_Level = 1;
        // The session gets the address of this member, not of a temporary, so the login lives as
        // long as the fixture.
        installSession(&login);
        pickers::setSessionValuesForTest({});
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        // The installed lambda may hold a pointer to a list local to the test body, which is gone
        // by now, so it is dropped before anything else runs.
        AuthoriserClass::setAsker({});
        frame.reset();
        // Objects released with deleteLater() go only when their DeferredDelete event is
        // delivered. A null receiver delivers it for all objects, here before the base fixture is
        // taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedOnDbTest::TearDown();
    }

    frmK7VBillingSetup *openQuotations()
    {
        // The cast gives null when no screen opens or it is of another type, so callers check the
        // result before using it.
        auto *form = dynamic_cast<frmK7VBillingSetup *>(
            Open_Screen(QStringLiteral("frmK7VBillingSetup"), QStringLiteral("mnuBilling"), QStringLiteral("Billing Setup")));
        QCoreApplication::processEvents();
        return form;
    }

    // The authoriser's dialog answered by that user with that password; the
    // actions asked go to `asked` when given.
    static void approveAs(const QString &user, const QString &password, QStringList *asked = nullptr)
    {
        // User and password are captured by value because the lambda runs after this function has
        // returned. The list is captured as a pointer and must outlive the installed asker.
        AuthoriserClass::setAsker([user, password, asked](const QString &action, bool same) {
            if (asked)
                *asked << action;
            // Each question gets its own copy, so the captured password stays unchanged for the
            // next one.
            QString typed = password;
            const auto check = AuthoriserClass::checkAuthoriser(user, typed, same, action);
            // A refused check is reported to the screen as an empty authoriser id.
            return check.accepted ? check.authoriserId : QString();
        });
    }

    // The screen showing the demo quotation QT-ACME-02, still waiting.
    frmK7VBillingSetup *openDemoQuotation()
    {
        auto *form = openQuotations();
        if (!form)
            return nullptr;
        ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
        ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
        ctl<LookupCombo>(form, "cboQuotation")->setEditText(QStringLiteral("QT-ACME-02"));
        // The header is loaded by an explicit call, after company, client and quotation have all
        // been filled in.
        form->headerPage()->Load_Quotation_Header();
        return form;
    }

    void chooseTab(frmK7VBillingSetup *form, int index)
    {
        // The tests use index 2 for DETAIL and 3 for RATE, and assert Current_Tab afterwards
        // rather than rely on the switch having happened.
        ctl<QTabBar>(form, "tabPage")->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }

    // Declared before the frame and so destroyed after it.
    LoginClass login;
    std::unique_ptr<TestMainFrame> frame;
};

TEST_F(QuotationDbTest, ASecondUserActivatesTheQuotationAndAClerkThenAmendsNothing)
{
    QStringList asked;
    approveAs(QStringLiteral("SUPER1"), QStringLiteral("super1-demo"), &asked);
    auto *form = openDemoQuotation();
    ASSERT_NE(form, nullptr);
    // The test depends on the demo quotation not having been activated yet, so it stops here if
    // the data is in another state.
    ASSERT_EQ(form->status(), QStringLiteral("WAITING"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRemark")->text(), QStringLiteral("Rates for 2027"));

    messages.clear();
    form->cmdQuotationActivate_Click();
    EXPECT_EQ(form->status(), QStringLiteral("ACTIVE")) << messages.texts().join(u'|').toStdString();
    // Comparing the whole list also proves that the authoriser was asked exactly once.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Activate selected quotation? - QT-ACME-02")});
    EXPECT_EQ(scalar(QStringLiteral("select status || '/' || activated_by || '/' || authorised_by from acc_service_quotation "
                                    "where quotation_no = 'QT-ACME-02'")),
              QStringLiteral("ACTIVE/CLERK1/SUPER1"));

    // The clerk's save is refused on the screen, and the database refuses a line sent all the same.
    ctl<QLineEdit>(form, "txtRemark")->setText(QStringLiteral("changed after activation"));
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Quotation have been confirmed or deleted.\r\rAmendment not allowed."));
    // This calls the delete procedure directly, past the screen's own check. The query below then
    // expects the old remark and all 6 lines, giving "Rates for 2027/6".
    const Result_Protocol sentAnyway = Result_Protocol::of(ExecuteSQL(
        QStringLiteral("acc_service_quotation_details_delete N'VANTREL', N'QT-ACME-02', N'CLERK1'")));
    EXPECT_EQ(sentAnyway.SQLstatus, -1);
    EXPECT_EQ(scalar(QStringLiteral("select remark || '/' || (select count(*) from acc_service_quotation_detail d "
                                    "where d.quotation_no = q.quotation_no) from acc_service_quotation q "
                                    "where quotation_no = 'QT-ACME-02'")),
              QStringLiteral("Rates for 2027/6"));

    // Activating again is refused by the database and keeps the status shown.
    messages.clear();
    form->cmdQuotationActivate_Click();
    EXPECT_EQ(form->status(), QStringLiteral("ACTIVE"));
    // The mask keeps only bits 4 to 6 of the style, so other flags in it do not affect the
    // comparison.
    EXPECT_EQ(messages.lastBox().style & 0x70, Msg::Critical);
}

// An approver without the billing right: the activation is refused, and the
// box says why (the approver lacks the right), not that another user must
// authorise it.
TEST_F(QuotationDbTest, AnApproverWithoutTheBillingRightIsNamedInTheRefusal)
{
    // GUEST1 is a different user from the signed-on CLERK1, so the refusal must come from the
    // missing right and not from approving one's own action.
    approveAs(QStringLiteral("GUEST1"), QStringLiteral("guest1-demo"));
    auto *form = openDemoQuotation();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->status(), QStringLiteral("WAITING"));

    messages.clear();
    form->cmdQuotationActivate_Click();
    EXPECT_EQ(form->status(), QStringLiteral("WAITING"));
    const QString said = messages.lastBox().text;
    EXPECT_TRUE(said.contains(QStringLiteral("The approver GUEST1 lacks the right to approve it (Billing Setup).")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Another user must authorise"))) << said.toStdString();
}

// The steps build on each other: the header save yields the number, the line is stored under that
// number, and the rate tier belongs to the line.
TEST_F(QuotationDbTest, ANewQuotationGetsItsNumberALineAndARateTier)
{
    auto *form = openQuotations();
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("BETA"));
    form->headerPage()->Load_Client_Address();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtClient")->text(), QStringLiteral("Beta Electronics"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStreet")->text(), QStringLiteral("9 Science Park Road"));
    ctl<QLineEdit>(form, "txtMinTotal")->setText(QStringLiteral("250.5"));
    form->cmdSave();
    // The number is read only after the save, and the later queries use it to find the rows of
    // this quotation.
    const QString number = form->quotationNo();
    ASSERT_TRUE(number.startsWith(u"QT")) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select client || '/' || status || '/' || min_total from acc_service_quotation "
                                    "where quotation_no = '%1'").arg(number)),
              QStringLiteral("BETA/DATA ENTRY/250.5"));
    // Read again, the minimum shows as money in the quotation's currency.
    ctl<QLineEdit>(form, "txtMinTotal")->clear();
    // The field was emptied first, so 250.50 can only come from the reload: 250.5 was typed and
    // stored, and two decimals are shown.
    ASSERT_TRUE(form->headerPage()->Load_Quotation_Header());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtMinTotal")->text(), QStringLiteral("250.50"));

    chooseTab(form, 2);
    ASSERT_EQ(form->Current_Tab, QStringLiteral("DETAIL"));
    Set_Combo_Text(ctl<LookupCombo>(form, "cboServiceType"), QStringLiteral("STORAGE"));
    // Called explicitly once the service type is set. The saved line is expected to hold DAILY and
    // UNIT, which the test never enters itself.
    form->linesPage()->Apply_Service_Type_Rules();
    setOnlyItem(ctl<LookupCombo>(form, "cboBillingGroup"), QStringLiteral("STANDARD"));
    setOnlyItem(ctl<LookupCombo>(form, "cboBillCode"), QStringLiteral("STORAGE-PLT"));
    ctl<QLineEdit>(form, "txtMinCharge")->setText(QStringLiteral("80"));
    messages.clear();
    form->cmdSave();
    ASSERT_EQ(form->linesPage()->lineNo(), QStringLiteral("1")) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select bill_type || '/' || billing_period || '/' || billing_method || '/' || min_charge "
                                    "from acc_service_quotation_detail where quotation_no = '%1'").arg(number)),
              QStringLiteral("STORAGE/DAILY/UNIT/80"));

    chooseTab(form, 3);
    ASSERT_EQ(form->Current_Tab, QStringLiteral("RATE")) << messages.texts().join(u'|').toStdString();
    ctl<QLineEdit>(form, "txtTierTo")->setText(QStringLiteral("100"));
    ctl<QLineEdit>(form, "txtUnitRate")->setText(QStringLiteral("1.35"));
    form->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select range_from || '-' || range_to || '@' || unit_rate from acc_service_quotation_rate "
                                    "where quotation_no = '%1'").arg(number)),
              QStringLiteral("0-100@1.35"))
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<FlexGrid>(form, "grdRate")->Rows(), 2);
    // Index 0 checks the position as well as the presence: 100, the end of the saved tier, must be
    // the first start offered.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboTierFr")->findText(QStringLiteral("100")), 0)
        << "the next tier starts where this one ends";
}

} // namespace
