// An unknown client as a walk by real input met it (Xvfb, openbox,
// xdotool; the fixture is RealInput.h): Clear (F6) after it was said drops
// it without a word, reads nothing under it and leaves the cursor in the
// client box; its list opened (Alt+Down) says it once, in the words its box
// uses, and nothing more is said as it is left or its screen closed.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputUnknownClientDbTest : public RealInputDbTest
{
protected:
    struct Screen
    {
        const char *top, *entry, *form, *company; // company: typed first when the screen needs one
    };

    void open(const Screen &s)
    {
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(s.top), QString::fromLatin1(s.entry),
                                           QString::fromLatin1(s.form), QStringLiteral("cboClient")));
        answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        if (*s.company)
            typeOver(QStringLiteral("cboCompany"), QString::fromLatin1(s.company));
    }

    void typeClient(const QString &text)
    {
        focusOn(QStringLiteral("cboClient"));
        key(QStringLiteral("ctrl+a"));
        type(text);
        waitFor([&](const Probe &p) { return p.text(QStringLiteral("cboClient")) == text; }, 5000);
    }
};

// Billable Services kept ZZ and put the cursor in Billing Reference (the
// next keys landed there); Receipts said "No warehouse valid for client /
// user" for ZZ and put the cursor in Receipt Number. Sales Orders as it was.
TEST_F(RealInputUnknownClientDbTest, ClearDropsAnUnknownClientSilentlyAndGoesToTheClientBox)
{
    const Screen screens[] = {{"mnuTopBilling", "mnuBillableService", "frmK7VBillingEntry", "VANTREL"},
                              {"mnuTopInbound", "mnuIncoming", "frmReceipt", ""},
                              {"mnuTopOutbound", "mnuEditSO", "frmSOEntry", ""}};
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const QString client = QStringLiteral("cboClient");
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.form);
        ASSERT_NO_FATAL_FAILURE(open(s));
        typeClient(QStringLiteral("ZZ"));
        key(QStringLiteral("Tab"));
        QStringList said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        ASSERT_EQ(said.filter(QStringLiteral("ZZ")).size(), 1) << said.join(u'|').toStdString();
        key(QStringLiteral("F6"));
        said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        const Probe p = waitFor([&](const Probe &p) { return p.settled() && p.text(client).isEmpty() && p.focus() == client; }, 5000);
        EXPECT_TRUE(said.isEmpty()) << "Clear said: " << said.join(u'|').toStdString();
        EXPECT_TRUE(p.text(client).isEmpty()) << "Clear kept the unknown client" << seen(p);
        EXPECT_EQ(p.focus(), client) << seen(p);
        // The keys typed next land in the client box.
        type(QStringLiteral("AC"));
        EXPECT_EQ(waitFor([&](const Probe &p) { return p.text(client) == u"AC"; }, 5000).text(client).toStdString(), "AC");
        key(QStringLiteral("ctrl+a"));
        key(QStringLiteral("BackSpace"));
        closeScreen(QString::fromLatin1(s.form));
    }
}

// Receipts said "No Record matching search criteria is found." and at once
// "Specified Client ID invalid."; Sales Orders said "Client ZZ not found."
// as its screen closed (F12). One message, the box's own words, and
// nothing more as the box is left or the screen closed.
TEST_F(RealInputUnknownClientDbTest, AnUnknownClientsListSaysItOnceInTheBoxsWords)
{
    const Screen screens[] = {{"mnuTopInbound", "mnuIncoming", "frmReceipt", ""},
                              {"mnuTopOutbound", "mnuEditSO", "frmSOEntry", ""}};
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.form);
        ASSERT_NO_FATAL_FAILURE(open(s));
        typeClient(QStringLiteral("ZZ"));
        key(QStringLiteral("alt+Down"));
        // The list (if it shows) escaped, every box answered.
        QStringList said;
        for (int i = 0; i < 4; ++i) {
            said += answerBoxes([](const Probe &p) { return p.settled() || p.modal() != u"-"; }, 10000);
            const Probe p = probe();
            if (p.settled())
                break;
            key(QStringLiteral("Escape"));
            taken();
        }
        EXPECT_EQ(said, QStringList{QStringLiteral("Client ZZ not found.")}) << said.join(u'|').toStdString();
        Probe p = probe();
        EXPECT_EQ(p.text(QStringLiteral("cboClient")).toStdString(), "ZZ") << seen(p);
        key(QStringLiteral("Tab"));
        said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        EXPECT_TRUE(said.isEmpty()) << "said again on leaving: " << said.join(u'|').toStdString();
        // Closed at once: a close checks nothing.
        focusOn(QStringLiteral("cboClient"));
        key(QStringLiteral("F12"));
        said = answerBoxes([&](const Probe &p) { return p.screen() != QString::fromLatin1(s.form); }, 10000);
        EXPECT_TRUE(said.isEmpty()) << "said on closing: " << said.join(u'|').toStdString();
        p = probe();
        EXPECT_NE(p.screen().toStdString(), s.form) << seen(p);
    }
}

// Find (F7) with a key that finds nothing says what, once: Air Waybills said
// "Please specify airline, country and air waybill number." and then
// "Country ZQ not found."; Sales Orders with an order number no order has
// said nothing; the Debit Note Inquiry with a client said unknown before
// said nothing and listed nothing.
TEST_F(RealInputUnknownClientDbTest, FindWithAnUnknownKeySaysWhatOnce)
{
    const struct
    {
        const char *top, *entry, *form, *steps, *box, *typed, *said;
    } cases[] = {
        {"mnuTopTransport", "mnuAirWaybill", "frmAWB", "cboAirline=618", "cboCountry", "ZQ", "Country ZQ not found."},
        {"mnuTopOutbound", "mnuEditSO", "frmSOEntry", "cboClient=ACME", "cboOrder", "SO99999999",
         "Sales order SO99999999 not found."},
        // A client said unknown as it was left (and kept to correct): F7 says it again, reads nothing.
        {"mnuTopBilling", "mnuQueryDebit", "frmK7VQueryAccount", "cboCompany=VANTREL;cboClient=NOPE", "", "",
         "Client NOPE not found."},
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.top), QString::fromLatin1(c.entry),
                                           QString::fromLatin1(c.form), QStringLiteral("cboClient")));
        answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        runSteps(QString::fromLatin1(c.steps));
        if (*c.box) {
            // Typed, F7 pressed from the box.
            const QString box = QString::fromLatin1(c.box);
            focusOn(box);
            key(QStringLiteral("ctrl+a"));
            type(QString::fromLatin1(c.typed));
            waitFor([&](const Probe &p) { return p.text(box) == QString::fromLatin1(c.typed); }, 5000);
        }
        key(QStringLiteral("F7"));
        const QStringList said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        EXPECT_EQ(said, QStringList{QString::fromLatin1(c.said)}) << said.join(u'|').toStdString();
        closeScreen(QString::fromLatin1(c.form));
    }
}

// Bank Receipts: a cheque amount typed as 100 stayed "100" once left, beside
// a local amount of 100.00: left, it shows to its currency's decimals
// (every digit typed kept).
TEST_F(RealInputUnknownClientDbTest, AChequeAmountLeftShowsItsCurrencysDecimals)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuBankUpdateReceipt"),
                                       QStringLiteral("frmK7VBankTrx"), QStringLiteral("cboCompany")));
    answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
    runSteps(QStringLiteral("cboCompany=VANTREL"));
    const QString amount = QStringLiteral("txtCheckAmount");
    for (const auto &[typed, shown] : {std::pair{"100", "100.00"}, std::pair{"7.5", "7.50"},
                                       std::pair{"12.3456", "12.3456"}}) {
        typeOver(amount, QString::fromLatin1(typed));
        const Probe p = waitFor([&](const Probe &p) { return p.settled() && p.focus() != amount; }, 5000);
        EXPECT_EQ(p.text(amount).toStdString(), shown) << typed << seen(p);
    }
}

} // namespace
