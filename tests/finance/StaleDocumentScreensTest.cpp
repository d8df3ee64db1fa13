// A finance read that finds no row leaves nothing of the document read before:
// the bank reconciliation's payment (whose reference a save would mark
// encashed) and the quotation's client address.
#include "finance/QuotationHeaderPage.h"
#include "finance/frmK7VBillingSetup.h"
#include "finance/frmK7VQueryAccount.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QDate>
#include <QLineEdit>

using namespace wms;
using namespace wms::test;

namespace {

// Both tests queue two answers for the same read, first a row and then nothing, and go through the
// two in that order on one form. The first result is asserted before the second read, so boxes
// found empty later were cleared and not just never filled.
class StaleDocumentScreensTest : public ScreenFixture
{
};

TEST_F(StaleDocumentScreensTest, APaymentNotFoundLeavesNoChequeOfTheOneBeforeToEncash)
{
    db.answer("get_parameters", {"param_value"}, {{"BRC"}});
    auto *form = open<frmK7VQueryAccount>(QStringLiteral("frmK7VQueryAccount"), QStringLiteral("mnuBankReconcile"),
                                          QStringLiteral("g_fBankReconcile"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    auto *grid = ctl<FlexGrid>(form, "grdQuery");
    // Row 0 is left for the headings, so the two payments stand in rows 1 and 2.
    grid->setRows(3);
    grid->setTextMatrix(1, 0, QStringLiteral("PAY1"));
    grid->setTextMatrix(2, 0, QStringLiteral("PAY2"));
    const QStringList columns = {"payment_ref", "check_no", "check_date", "encash_date"};
    db.answer("frmQueryAccount2_header_get", columns, {{"PAY1", "CHQ-111", QDate(2026, 3, 1), QVariant()}});
    // Used by the second click. With only the first answer given, PAY2 would show the cheque of
    // PAY1 again.
    db.answer("frmQueryAccount2_header_get", columns, {});
    clickGridRow(grid, 1);
    ASSERT_EQ(ctl<QLineEdit>(form, "txtCheckNo")->text(), QStringLiteral("CHQ-111"));

    clickGridRow(grid, 2);
    // The reference matters most of the three, since the save below works from it.
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtReference")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtCheckNo")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtCheckDate")->text().isEmpty());
    db.clearCalls();
    // The user may still press save with no payment shown. With the reference empty, no call may
    // go out, or the cheque of PAY1 would be marked.
    form->cmdSave();
    EXPECT_TRUE(db.callsTo("acc_bank_check_reconcile").isEmpty()) << "no cheque is marked encashed";
}

TEST_F(StaleDocumentScreensTest, AClientNotFoundShowsNoAddressOfTheClientBefore)
{
    auto *form = open<frmK7VBillingSetup>(QStringLiteral("frmK7VBillingSetup"), QStringLiteral("mnuBilling"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    db.answer("get_client", {"client_name", "Street", "Town", "post_code"},
              {{"Acme Foods", "1 Kallang Way", "Singapore", "349100"}});
    db.answer("get_client", {"client_name", "Street", "Town", "post_code"}, {});
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    form->headerPage()->Load_Client_Address();
    ASSERT_EQ(ctl<QLineEdit>(form, "txtStreet")->text(), QStringLiteral("1 Kallang Way"));

    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("NOSUCH"));
    // The client code has changed but the read finds no row, so the page must empty the boxes
    // itself instead of returning early.
    form->headerPage()->Load_Client_Address();
    // Checks the name and each address part by itself, because one box left filled would mix two
    // clients.
    for (const char *box : {"txtClient", "txtStreet", "txtCity", "txtPostCode"})
        EXPECT_TRUE(ctl<QLineEdit>(form, box)->text().isEmpty()) << box;
}

} // namespace
