// Code boxes as a user meets them with a real mouse and keyboard (Xvfb,
// openbox, xdotool; the fixture is RealInput.h): a code typed into a code box
// (a box whose codes come from its list or its lookup) and left with Tab is
// found and named as choosing it from the list does, or said and kept in the
// box for correcting.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputCodeBoxesDbTest : public RealInputDbTest
{
protected:
    // An unknown code typed over the box's and Tab: what was said once the
    // focus is back in the box.
    QStringList typeUnknown(const QString &box, const QString &code)
    {
        return typeOver(box, code, QStringLiteral("Tab"), [&](const Probe &p) { return p.focus() == box; }, 10000);
    }
};

// The screens whose code boxes took typed codes wrongly: a delivery point
// taken unknown with no word and no name, a billable service code emptied,
// currency and unit lists that took no typing, a cheque currency
// taken unknown with no word, and lists a screen fills itself (e-mail report
// codes, a client's warehouses) that took no typing. Each box: an unknown code
// typed and Tab is said and stays, selected, with the focus back in it; a
// known code typed over it and Tab is taken, its name shown where the box
// names its codes; the box emptied and Tab names nothing; the unknown code
// typed again over it is said, and the known code's name is not shown
// beside it. Boxes whose screens check a
// code in their own words (a purchase order's supplier, a sales order's
// customer, a receipt line's product, Item Inquiry's item, a bill of materials' set) say it once in
// those words, never a second message after it, and keep it with the focus
// as the other code boxes do.
TEST_F(RealInputCodeBoxesDbTest, ACodeTypedIntoACodeBoxIsFoundAndNamedOrSaidAndKept)
{
    struct Case {
        const char *top, *entry, *form;
        const char *before; // "box=typed" left with Tab, "tab:bar=caption" a page clicked
        const char *box, *unknown, *said, *known;
        const char *nameBox, *name; // "": the box shows no name beside it
    };
    const Case cases[] = {
        {"mnuTopTransport", "mnuTransportOrder", "frmTransportOrder", "cboClient=ACME", "cboDestCode", "FAIRMART",
         "Delivery Point FAIRMART not found.", "FAIRMART-DC", "txtDestName", "Fairmart Distribution Centre"},
        {"mnuTopBilling", "mnuBillableService", "frmK7VBillingEntry",
         "cboCompany=VANTREL;cboClient=ACME;tab:tabPage=Maintenance", "cboBillCode", "NOSUCH",
         "Billable Service Code NOSUCH not found.", "ADHOC-LABEL", "txtDescription", "Labelling"},
        {"mnuTopBilling", "mnuBilling", "frmK7VBillingSetup", "cboCompany=VANTREL;cboClient=ACME", "cboCurrency", "ZZZ",
         "Currency ZZZ not found.", "USD", "", ""},
        {"mnuTopMaster", "mnuItem", "frmProduct", "cboClient=ACME;cboItem=CEREAL-500", "cboUnit", "ZZZ",
         "UOM ZZZ not found.", "CTN", "", ""},
        {"mnuTopBilling", "mnuBankUpdateReceipt", "frmK7VBankTrx", "cboCompany=VANTREL", "cboCheckCurrency", "ZZZ",
         "Currency ZZZ not found.", "USD", "", ""},
        // Lists a screen fills itself: the e-mail report codes, a client's warehouses.
        {"mnuTopSystem", "mnuEmailReportSchedule", "frmEmailReportSchedule", "cboClient=ACME", "cboEmailCode", "NOSUCH",
         "Email Report Code NOSUCH not found.", "EMAIL STOCK BALANCE", "", ""},
        {"mnuTopInbound", "mnuIncoming", "frmReceipt", "cboClient=ACME", "cboWarehouse", "ZZZ",
         "Warehouse ZZZ not found.", "WH01", "", ""},
        // Warehouses whose list's choice clears the screen, typed once the
        // client is in (the focus comes back through the client's box).
        {"mnuTopOutbound", "mnuOutgoing", "frmDeliveryOrder", "cboClient=ACME", "cboWarehouse", "ZZZ",
         "Warehouse ZZZ not found.", "WH01", "", ""},
        {"mnuTopOutbound", "mnuTruckLoading", "frmTruckLoading", "cboWarehouse=WH01;cboClient=CORAL", "cboWarehouse",
         "ZZZ", "Warehouse ZZZ not found.", "WH01", "", ""},
        // Boxes whose screens check a code in their own words.
        {"mnuTopInbound", "mnuEditPO", "frmPOEntry", "cboClient=ACME", "cboSupplier", "ZQ9X",
         "Supplier ZQ9X not found.", "SUNFOODS", "txtSupplier", "Sun Foods Manufacturing"},
        {"mnuTopOutbound", "mnuEditSO", "frmSOEntry", "cboClient=ACME", "cboCustomer", "ZQ9X",
         "Error! Invalid Customer.   \u2022 ZQ9X", "FAIRMART", "cboCustomerName", "FairMart Supermarkets"},
        {"mnuTopInbound", "mnuIncoming", "frmReceipt",
         "cboClient=ACME;cboReceiptNo=RC00000001;tab:tabPage=Receipt Details", "cboItemNo", "ZQ9X",
         "Invalid Product ID.", "CEREAL-500", "", ""},
        {"mnuTopInquiry", "mnuQryItems", "frmQueryItem", "cboClient=ACME", "cboItemNo", "ZQ9X", "Item ZQ9X not found.",
         "CEREAL-500", "cboItemName", "Crunchy Oat Cereal 500g"},
        {"mnuTopMaster", "mnuBOMmaterial", "frmBOMaterial", "cboClient=ACME", "cboSetCode", "ZQ9X",
         "Item ZQ9X not found.", "CEREAL-500", "txtDescription", "Crunchy Oat Cereal 500g"},
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form), box = QString::fromLatin1(c.box);
        // The screen is up once the box of its first step shows.
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.top), QString::fromLatin1(c.entry), form,
                                           QString::fromLatin1(c.before).section(u'=', 0, 0)));
        QStringList said = runSteps(QString::fromLatin1(c.before));
        Probe p = waitFor([&](const Probe &p) { return p.settled() && p.control(box).isValid() && p.enabled(box); }, 10000);
        ASSERT_TRUE(p.enabled(box)) << box.toStdString() << " takes typing; said: " << said.join(u'|').toStdString() << seen(p);

        // The unknown code: said, and kept selected with the focus in its box.
        said = typeUnknown(box, QString::fromLatin1(c.unknown));
        p = waitFor([&](const Probe &p) { return p.settled() && p.focus() == box; }, 5000);
        EXPECT_EQ(said.join(u'|').toStdString(), c.said) << seen(p);
        EXPECT_EQ(p.text(box).toStdString(), c.unknown) << "the code typed stays" << seen(p);
        EXPECT_EQ(p.focus(), box) << "the focus is back in the box" << seen(p);
        if (*c.nameBox)
            EXPECT_NE(p.text(QString::fromLatin1(c.nameBox)).toStdString(), c.name) << seen(p);

        // The known code typed over it (the box's text selected): taken and named.
        type(QString::fromLatin1(c.known));
        key(QStringLiteral("Tab"));
        said = answerBoxes([&](const Probe &p) { return p.focus() != box; }, 10000);
        p = waitFor([&](const Probe &p) { return p.settled() && p.focus() != box; }, 5000);
        EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
        EXPECT_EQ(p.text(box).toStdString(), c.known) << seen(p);
        EXPECT_NE(p.focus(), box) << "Tab moved on" << seen(p);
        if (*c.nameBox)
            EXPECT_EQ(p.text(QString::fromLatin1(c.nameBox)).toStdString(), c.name) << seen(p);

        // Emptied and left: taken as empty, and the name box the kit knows
        // beside it (a list choice's) shows no name.
        const QString kitNameBox = probe().nameBox(box);
        said = typeOver(box, QString(), QStringLiteral("Tab"),
                        [&](const Probe &p) { return p.settled() && p.focus() != box; }, 10000);
        p = waitFor([&](const Probe &p) { return p.settled() && p.focus() != box; }, 5000);
        EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
        EXPECT_EQ(p.text(box).toStdString(), "") << seen(p);
        if (kitNameBox != u"-")
            EXPECT_EQ(p.text(kitNameBox).toStdString(), "") << "an emptied code names none" << seen(p);

        // The unknown code typed over the known one: said, and the known
        // code's name no longer stands beside it.
        said = typeUnknown(box, QString::fromLatin1(c.unknown));
        p = waitFor([&](const Probe &p) { return p.settled() && p.focus() == box; }, 5000);
        EXPECT_EQ(said.join(u'|').toStdString(), c.said) << seen(p);
        EXPECT_EQ(p.text(box).toStdString(), c.unknown) << seen(p);
        if (*c.nameBox)
            EXPECT_NE(p.text(QString::fromLatin1(c.nameBox)).toStdString(), c.name) << "the name of the code taken before" << seen(p);
        closeScreen(form);
    }
}

} // namespace

namespace {

// A code typed into a box whose lookup needs another box first (the
// substitute of no item, the client of no company) is kept, unchecked, and
// what the lookup needs is said in the screen's words, never "... not found"
// nor nothing at all: on Tab (a code box's check asks its lookup), which
// moves on so that the box asked for can be reached, or on opening its list
// (F2; a key box, checked by its screen's Find).
TEST_F(RealInputCodeBoxesDbTest, ACodeTypedWhereItsLookupNeedsAnotherBoxFirstIsKeptAndTheNeedSaid)
{
    struct Case {
        const char *top, *entry, *form;
        const char *before; // "box=typed" left with Tab ("box=": emptied)
        const char *box, *typed, *how, *said;
    };
    const Case cases[] = {
        {"mnuTopMaster", "mnuItem", "frmProduct", "cboClient=ACME", "cboSubstitute", "CEREAL-500", "Tab",
         "Please specify Product."},
        {"mnuTopBilling", "mnuQueryDebit", "frmK7VQueryAccount", "cboCompany=", "cboClient", "ACME", "F2",
         "Please specify Company"},
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form), box = QString::fromLatin1(c.box);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.top), QString::fromLatin1(c.entry), form,
                                           QString::fromLatin1(c.before).section(u'=', 0, 0)));
        runSteps(QString::fromLatin1(c.before));
        const bool tab = QString::fromLatin1(c.how) == u"Tab";
        const QStringList said = typeOver(box, QString::fromLatin1(c.typed), QString::fromLatin1(c.how),
                                          [&](const Probe &p) { return p.settled() && (!tab || p.focus() != box); }, 10000);
        const Probe p = waitFor([&](const Probe &p) { return p.settled() && (!tab || p.focus() != box); }, 5000);
        EXPECT_EQ(said.join(u'|').toStdString(), c.said) << seen(p);
        EXPECT_EQ(p.text(box).toStdString(), c.typed) << "the code typed stays" << seen(p);
        if (tab)
            EXPECT_NE(p.focus(), box) << "Tab moves on to where the box asked for can be reached" << seen(p);
        closeScreen(form);
    }
}

} // namespace

namespace {

// A code refused as its box is left by a click on another page's tab (the
// tab takes no focus; the page change would hide the box): said once, the
// page stays with the cursor in the box and the code there to correct; what
// the code taken before filled in (its unit and rate) no longer stands beside it.
TEST_F(RealInputCodeBoxesDbTest, ACodeRefusedAsAPageTabIsClickedKeepsThePageAndTheCursor)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const QString form = QStringLiteral("frmK7VBillingEntry"), box = QStringLiteral("cboBillCode");
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuBillableService"), form,
                                       QStringLiteral("cboCompany")));
    runSteps(QStringLiteral("cboCompany=VANTREL;cboClient=ACME;tab:tabPage=Maintenance;cboBillingGroup=STANDARD"));
    Probe p = waitFor([&](const Probe &p) { return p.settled() && p.enabled(box); }, 10000);
    ASSERT_TRUE(p.enabled(box)) << seen(p);
    QStringList said = typeOver(box, QStringLiteral("ADHOC-LABEL"), QStringLiteral("Tab"),
                                [&](const Probe &p) { return p.settled() && p.focus() != box; }, 10000);
    p = waitFor([&](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtUnitRate")) == u"0.15"; }, 5000);
    ASSERT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
    ASSERT_EQ(p.text(QStringLiteral("txtUnitRate")), QStringLiteral("0.15")) << seen(p);
    ASSERT_EQ(p.text(QStringLiteral("cboBillUOM")), QStringLiteral("CTN")) << seen(p);

    focusOn(box);
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("ZZBAD"));
    said = runSteps(QStringLiteral("tab:tabPage=Debit Note"));
    p = waitFor([&](const Probe &p) { return p.settled() && p.focus() == box; }, 5000);
    EXPECT_EQ(said, QStringList{QStringLiteral("Billable Service Code ZZBAD not found.")}) << seen(p);
    EXPECT_EQ(p.focus(), box) << "the cursor stays in the box" << seen(p);
    EXPECT_EQ(p.text(box), QStringLiteral("ZZBAD")) << seen(p);
    EXPECT_TRUE(p.control(QStringLiteral("txtUnitRate")).isValid()) << "the Maintenance page stays" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtUnitRate")), QString()) << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboBillUOM")), QString()) << seen(p);
    // The keys typed next replace the code in the box.
    type(QStringLiteral("ADHOC-LABEL"));
    p = waitFor([&](const Probe &p) { return p.settled() && p.text(box) == u"ADHOC-LABEL"; }, 5000);
    EXPECT_EQ(p.text(box), QStringLiteral("ADHOC-LABEL")) << seen(p);
    closeScreen(form);
}

} // namespace
