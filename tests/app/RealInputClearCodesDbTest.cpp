// Code boxes as the walk met them with a real mouse and keyboard (Xvfb,
// openbox, xdotool; the fixture is RealInput.h): Clear (F6) with an unknown
// company typed clears and says nothing more; a screen keyed by a company
// opens in its empty company box; a client list escaped keeps the client
// typed; an air waybill's unknown country is said once and kept, its own
// country loads it whole; an account query's client without a company says
// the need once, and with one an unknown client is said.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputClearCodesDbTest : public RealInputDbTest
{
protected:
    // Types over the box in focus (its text selected first).
    void typeInto(const QString &box, const QString &text)
    {
        focusOn(box);
        key(QStringLiteral("ctrl+a"));
        type(text);
        waitFor([&](const Probe &p) { return p.text(box) == text; }, 5000);
    }

    static QStringList mentioning(const QStringList &said, const QString &what)
    {
        return said.filter(what);
    }
};

// Debit Notes and Bank Receipts: "ZZQ9" typed into Company and F6 at once,
// and typed, left with Tab (said once) and F6: Clear says nothing of it,
// empties the box and leaves the cursor there, where the company typed next
// lands. (Its check ran again as Clear moved the cursor: "Company ZZQ9 not
// found." each time, the code kept and nothing cleared.)
TEST_F(RealInputClearCodesDbTest, ClearWithAnUnknownCompanyTypedClearsAndSaysNothing)
{
    struct Case
    {
        const char *entry, *form;
    };
    const Case cases[] = {{"mnuDebitNote", "frmK7VNoteDebit"}, {"mnuBankUpdateReceipt", "frmK7VBankTrx"}};
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const QString company = QStringLiteral("cboCompany");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QString::fromLatin1(c.entry),
                                           QString::fromLatin1(c.form), company));
        for (const bool leftFirst : {false, true}) {
            SCOPED_TRACE(leftFirst ? "left with Tab first" : "F6 straight from the box");
            typeInto(company, QStringLiteral("ZZQ9"));
            if (leftFirst) {
                key(QStringLiteral("Tab"));
                const QStringList said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
                ASSERT_EQ(mentioning(said, QStringLiteral("ZZQ9")).size(), 1) << said.join(u'|').toStdString();
            }
            key(QStringLiteral("F6"));
            const QStringList said = answerBoxes([&](const Probe &p) { return p.settled(); }, 10000);
            Probe p = waitFor([&](const Probe &p) { return p.settled() && p.text(company).isEmpty(); }, 5000);
            EXPECT_TRUE(mentioning(said, QStringLiteral("ZZQ9")).isEmpty()) << "Clear said: " << said.join(u'|').toStdString();
            EXPECT_TRUE(p.text(company).isEmpty()) << "Clear kept the unknown company" << seen(p);
            EXPECT_EQ(p.focus(), company) << seen(p);
        }
        // The company typed next lands in the box and is taken.
        type(QStringLiteral("VANTREL"));
        key(QStringLiteral("Tab"));
        const QStringList said = answerBoxes([&](const Probe &p) { return p.settled() && p.focus() != company; }, 10000);
        const Probe p = probe();
        EXPECT_EQ(p.text(company).toStdString(), "VANTREL") << said.join(u'|').toStdString() << seen(p);
        EXPECT_TRUE(mentioning(said, QStringLiteral("not found")).isEmpty()) << said.join(u'|').toStdString();
        closeScreen(QString::fromLatin1(c.form));
    }
}

// Billable Services is keyed by company, client and billing reference: with
// no company it opens with the cursor in Company, and a company typed at once
// lands there (it opened in Client).
TEST_F(RealInputClearCodesDbTest, BillableServicesOpensInItsEmptyCompanyBox)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuBillableService"),
                                       QStringLiteral("frmK7VBillingEntry"), QStringLiteral("cboCompany")));
    Probe p = waitFor([](const Probe &p) { return p.settled(); }, 10000);
    if (!p.text(QStringLiteral("cboCompany")).isEmpty()) {
        // Opened under a company: Clear keeps it; emptied by hand, reopened.
        typeInto(QStringLiteral("cboCompany"), QString());
        closeScreen(QStringLiteral("frmK7VBillingEntry"));
        ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuBillableService"),
                                           QStringLiteral("frmK7VBillingEntry"), QStringLiteral("cboCompany")));
        p = waitFor([](const Probe &p) { return p.settled(); }, 10000);
    }
    ASSERT_TRUE(p.text(QStringLiteral("cboCompany")).isEmpty()) << "the screen opens with a company" << seen(p);
    EXPECT_EQ(p.focus().toStdString(), "cboCompany") << seen(p);
    type(QStringLiteral("VAN"));
    p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("cboCompany")).toStdString(), "VAN") << seen(p);
    EXPECT_TRUE(p.text(QStringLiteral("cboClient")).isEmpty()) << seen(p);
}

// A client typed into a client box and its list opened (F2) and escaped: the
// box holds the client typed, neither emptied nor given the current client
// (Customers, Purchase Orders, Sales Order Merge).
TEST_F(RealInputClearCodesDbTest, AClientListEscapedKeepsTheClientTyped)
{
    struct Case
    {
        const char *top, *entry, *form;
    };
    const Case cases[] = {{"mnuTopMaster", "mnuCustomers", "frmCustomer"},
                          {"mnuTopInbound", "mnuEditPO", "frmPOEntry"},
                          {"mnuTopOutbound", "mnuSOMerge", "frmSOMerge"}};
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const QString client = QStringLiteral("cboClient");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.top), QString::fromLatin1(c.entry),
                                           QString::fromLatin1(c.form), client));
        typeInto(client, QStringLiteral("CORA"));
        key(QStringLiteral("F2"));
        Probe p = waitFor([](const Probe &p) { return p.modal() != u"-"; }, 10000);
        ASSERT_NE(p.modal(), "-") << "the client list opened" << seen(p);
        // The list (or its "nothing found" box) escaped.
        for (int i = 0; i < 3 && p.modal() != u"-"; ++i) {
            key(p.messageBox() ? QStringLiteral("Return") : QStringLiteral("Escape"));
            p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
        }
        EXPECT_EQ(p.text(client).toStdString(), "CORA") << "the escaped list changed the client" << seen(p);
        typeInto(client, QString());
        closeScreen(QString::fromLatin1(c.form));
    }
}

// Air Waybills: an unknown country typed and left is said once, stays in its
// box with the cursor; the demo waybill's own country (SIN, one of the
// country list's) is taken and loads the waybill whole with its number.
TEST_F(RealInputClearCodesDbTest, AnAirWaybillsCountryIsFoundOrSaidOnce)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopTransport"), QStringLiteral("mnuAirWaybill"),
                                       QStringLiteral("frmAWB"), QStringLiteral("cboCountry")));
    typeInto(QStringLiteral("cboAirline"), QStringLiteral("618"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
    typeInto(QStringLiteral("cboCountry"), QStringLiteral("ZZQ9"));
    key(QStringLiteral("Tab"));
    QStringList said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboCountry"; }, 5000);
    EXPECT_EQ(said.filter(QStringLiteral("Country ZZQ9 not found.")).size(), 1) << said.join(u'|').toStdString();
    EXPECT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_EQ(p.text(QStringLiteral("cboCountry")).toStdString(), "ZZQ9") << seen(p);
    EXPECT_EQ(p.focus().toStdString(), "cboCountry") << seen(p);

    typeInto(QStringLiteral("cboCountry"), QStringLiteral("SIN"));
    key(QStringLiteral("Tab"));
    said = answerBoxes([](const Probe &p) { return p.settled() && p.focus() != u"cboCountry"; }, 10000);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
    typeInto(QStringLiteral("cboAirWaybill"), QStringLiteral("12345675"));
    key(QStringLiteral("Tab"));
    const auto whole = [](const Probe &p) {
        return p.settled() && p.text(QStringLiteral("cboClient")) == u"ACME"
            && p.text(QStringLiteral("cboConsignee")) == u"FAIRMART-DC" && p.text(QStringLiteral("txtAirportTo")) == u"SYD";
    };
    said = answerBoxes(whole, 10000);
    p = probe();
    EXPECT_TRUE(whole(p)) << "said: " << said.join(u'|').toStdString() << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboCountry")).toStdString(), "SIN") << seen(p);
}

// Debit Note Inquiry: a client typed with no company says the company is
// needed, once, and keeps the client; with the company an unknown client
// is said and kept with the cursor, a known one taken.
TEST_F(RealInputClearCodesDbTest, AnAccountQuerysClientSaysTheCompanyNeededOnceThenIsChecked)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuQueryDebit"),
                                       QStringLiteral("frmK7VQueryAccount"), QStringLiteral("cboClient")));
    typeInto(QStringLiteral("cboCompany"), QString());
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
    typeInto(QStringLiteral("cboClient"), QStringLiteral("ACME"));
    key(QStringLiteral("Tab"));
    QStringList said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
    Probe p = probe();
    EXPECT_EQ(said.filter(QStringLiteral("Please specify Company")).size(), 1) << said.join(u'|').toStdString();
    EXPECT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_EQ(p.text(QStringLiteral("cboClient")).toStdString(), "ACME") << seen(p);

    typeInto(QStringLiteral("cboCompany"), QStringLiteral("VANTREL"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
    typeInto(QStringLiteral("cboClient"), QStringLiteral("ZZQ9"));
    key(QStringLiteral("Tab"));
    said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
    p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboClient"; }, 5000);
    EXPECT_EQ(said.filter(QStringLiteral("ZZQ9 not found.")).size(), 1) << said.join(u'|').toStdString();
    EXPECT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_EQ(p.text(QStringLiteral("cboClient")).toStdString(), "ZZQ9") << seen(p);
    EXPECT_EQ(p.focus().toStdString(), "cboClient") << seen(p);

    typeInto(QStringLiteral("cboClient"), QStringLiteral("ACME"));
    key(QStringLiteral("Tab"));
    said = answerBoxes([](const Probe &p) { return p.settled() && p.focus() != u"cboClient"; }, 10000);
    EXPECT_TRUE(said.filter(QStringLiteral("not found")).isEmpty()) << said.join(u'|').toStdString();
    EXPECT_EQ(probe().text(QStringLiteral("cboClient")).toStdString(), "ACME");
}

} // namespace
