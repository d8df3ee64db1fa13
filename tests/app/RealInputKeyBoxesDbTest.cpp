// Code and key boxes as a user meets them with a real mouse and keyboard
// (Xvfb, openbox, xdotool; the fixture is RealInput.h): a click into a filled
// code box and typing replace its code; a refused code lets the user move on;
// a list dialog's Select button stays where it was after a row is clicked, so
// the second click lands on it; a key typed and Tab load the document as the
// list does.
#include "RealInput.h"
#include "core/Session.h"
#include "support/KeyDocuments.h"

#include <QScopeGuard>

using namespace wms;
using namespace wms::test;

namespace {

class RealInputKeyBoxesDbTest : public RealInputDbTest
{
protected:
    // Signs on and opens a screen from its menu.
    void signOnAndOpen(const QString &topMenu, const QString &entry, const QString &form, const QString &control)
    {
        startProgram();
        ASSERT_NO_FATAL_FAILURE(signOn());
        ASSERT_NO_FATAL_FAILURE(openScreen(topMenu, entry, form, control));
    }

    // Types into the box in focus and leaves it with Tab, answering the boxes
    // that follow until `done` holds; their texts.
    QStringList typeAndTab(const QString &text, const std::function<bool(const Probe &)> &done)
    {
        type(text);
        key(QStringLiteral("Tab"));
        return answerBoxes(done);
    }
};

// The purchase order screen: a client typed, an unknown supplier refused
// when its box is left and kept there with the focus for correcting (as every
// code box keeps an unknown code); emptied, the user moves on, and a click
// back into the filled client box selects its code, so the next client typed
// replaces it ("ACME", never "BETAACME").
TEST_F(RealInputKeyBoxesDbTest, AFilledCodeBoxClickedIsReplacedByTypingAndARefusedCodeStaysForCorrecting)
{
    ASSERT_NO_FATAL_FAILURE(signOnAndOpen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuEditPO"),
                                          QStringLiteral("frmPOEntry"), QStringLiteral("cboClient")));
    focusOn(QStringLiteral("cboClient"));
    typeAndTab(QStringLiteral("BETA"), [](const Probe &p) { return p.focus() != u"cboClient"; });

    focusOn(QStringLiteral("cboSupplier"));
    const QStringList refused =
        typeAndTab(QStringLiteral("NOSUCHSUPPLIER"), [](const Probe &p) { return p.focus() == u"cboSupplier"; });
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboSupplier"; }, 5000);
    EXPECT_EQ(refused.size(), 1) << refused.join(u'|').toStdString();
    EXPECT_EQ(refused.join(u'|').toStdString(), "Supplier NOSUCHSUPPLIER not found.");
    EXPECT_EQ(p.focus(), "cboSupplier") << "the refused supplier keeps the cursor" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboSupplier")), "NOSUCHSUPPLIER") << seen(p);
    key(QStringLiteral("ctrl+a"));
    key(QStringLiteral("BackSpace"));

    focusOn(QStringLiteral("cboClient"));
    type(QStringLiteral("ACME"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("cboClient")).size() >= 4; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("cboClient")), "ACME") << seen(p);
    answerBoxes([](const Probe &) { return true; });
}

// The client list (F2 in the client box): a row clicked leaves the Select
// button where it was, and a click there chooses the row.
TEST_F(RealInputKeyBoxesDbTest, AListDialogKeepsItsSelectButtonInPlaceWhenARowIsClicked)
{
    ASSERT_NO_FATAL_FAILURE(signOnAndOpen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuEditPO"),
                                          QStringLiteral("frmPOEntry"), QStringLiteral("cboClient")));
    focusOn(QStringLiteral("cboClient"));
    key(QStringLiteral("F2"));
    Probe p = waitFor([](const Probe &p) {
        return p.modal() != u"-" && p.control(QStringLiteral("cmdSelect")).isValid() && p.control(QStringLiteral("Grid")).isValid();
    });
    const QRect select = p.control(QStringLiteral("cmdSelect"));
    const QRect grid = p.control(QStringLiteral("Grid"));
    ASSERT_TRUE(select.isValid() && grid.isValid()) << "the client list opened" << seen(p);

    // The first row under the title row.
    click(QRect(grid.x() + 30, grid.y() + 30, 8, 8));
    p = waitFor([](const Probe &p) { return !p.text(QStringLiteral("lblSelected")).isEmpty(); }, 5000);
    ASSERT_FALSE(p.text(QStringLiteral("lblSelected")).isEmpty()) << "a row was clicked" << seen(p);
    EXPECT_EQ(p.control(QStringLiteral("cmdSelect")), select) << "Select moved after the row was clicked";

    click(p.control(QStringLiteral("cmdSelect")));
    p = waitFor([](const Probe &p) { return p.modal() == u"-" && !p.text(QStringLiteral("cboClient")).isEmpty(); }, 10000);
    EXPECT_FALSE(p.text(QStringLiteral("cboClient")).isEmpty()) << "the click on Select chose the row" << seen(p);
}

// A key typed and Tab load the document, as choosing it from the list does:
// a bill of lading, and a company's fixed assets.
TEST_F(RealInputKeyBoxesDbTest, ATypedKeyAndTabLoadItsDocument)
{
    ASSERT_NO_FATAL_FAILURE(signOnAndOpen(QStringLiteral("mnuTopTransport"), QStringLiteral("mnuBillOfLading"),
                                          QStringLiteral("frmBillOfLading"), QStringLiteral("cboBillLading")));
    focusOn(QStringLiteral("cboBillLading"));
    const QStringList billBoxes = typeAndTab(QStringLiteral("DEMO-BL1"), [](const Probe &p) {
        return !p.text(QStringLiteral("cboClient")).isEmpty();
    });
    Probe p = probe();
    EXPECT_FALSE(p.text(QStringLiteral("cboClient")).isEmpty())
        << "the bill of lading loaded; boxes: " << billBoxes.join(u'|').toStdString() << seen(p);
    EXPECT_NE(p.focus(), "cboBillLading") << seen(p);

    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuFixedAsset"),
                                       QStringLiteral("frmK7VFixedAsset"), QStringLiteral("cboCompany")));
    focusOn(QStringLiteral("cboCompany"));
    const QStringList companyBoxes = typeAndTab(QStringLiteral("VANTREL"), [](const Probe &p) {
        return !p.text(QStringLiteral("txtCompanyName")).isEmpty();
    });
    p = probe();
    EXPECT_FALSE(p.text(QStringLiteral("txtCompanyName")).isEmpty())
        << "the company loaded; boxes: " << companyBoxes.join(u'|').toStdString() << seen(p);
}

// An air waybill is loaded whole however it is reached: chosen from its list
// (which brings its airline and country with its number), and typed with its
// airline and country. Its client (the shipper), consignee and routing show,
// the shipper's and consignee's addresses those its document shows.
TEST_F(RealInputKeyBoxesDbTest, AnAirWaybillChosenFromItsListOrTypedLoadsWhole)
{
    ASSERT_NO_FATAL_FAILURE(signOnAndOpen(QStringLiteral("mnuTopTransport"), QStringLiteral("mnuAirWaybill"),
                                          QStringLiteral("frmAWB"), QStringLiteral("cboAirWaybill")));
    const auto whole = [](const Probe &p) {
        return p.settled() && p.text(QStringLiteral("cboAirline")) == u"618" && p.text(QStringLiteral("cboCountry")) == u"SIN"
               && p.text(QStringLiteral("cboClient")) == u"ACME" && p.text(QStringLiteral("cboConsignee")) == u"FAIRMART-DC"
               && p.text(QStringLiteral("txtAirportTo")) == u"SYD" && !p.text(QStringLiteral("txtClientAddress")).isEmpty()
               && !p.text(QStringLiteral("txtConsigneeAddress")).isEmpty();
    };
    // From the list: the demo waybill's row, and Select.
    focusOn(QStringLiteral("cboAirWaybill"));
    key(QStringLiteral("F2"));
    Probe p = waitFor([](const Probe &p) {
        return p.modal() != u"-" && p.control(QStringLiteral("cmdSelect")).isValid() && p.control(QStringLiteral("Grid")).isValid();
    });
    ASSERT_TRUE(p.control(QStringLiteral("Grid")).isValid()) << "the waybill list opened" << seen(p);
    type(QStringLiteral("12345675"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("lblSelected")) == u"12345675"; }, 5000);
    ASSERT_EQ(p.text(QStringLiteral("lblSelected")).toStdString(), "12345675") << seen(p);
    click(p.control(QStringLiteral("cmdSelect")));
    QStringList said = answerBoxes(whole, 10000);
    p = probe();
    EXPECT_TRUE(whole(p)) << "the waybill chosen loaded whole; said: " << said.join(u'|').toStdString() << seen(p);

    // Cleared, then typed: airline, country and number.
    key(QStringLiteral("F6"));
    answerBoxes([](const Probe &p) { return p.settled() && p.text(QStringLiteral("cboClient")).isEmpty(); }, 10000);
    for (const auto &[box, typed] : {std::pair{"cboAirline", "618"}, std::pair{"cboCountry", "SIN"}, std::pair{"cboAirWaybill", "12345675"}}) {
        focusOn(QString::fromLatin1(box));
        key(QStringLiteral("ctrl+a"));
        type(QString::fromLatin1(typed));
        key(QStringLiteral("Tab"));
        said << answerBoxes([](const Probe &p) { return p.settled(); });
    }
    p = waitFor(whole, 10000);
    EXPECT_TRUE(whole(p)) << "the waybill typed loaded whole; said: " << said.join(u'|').toStdString() << seen(p);
}

// The documents users typed a number of and saw nothing load: a delivery
// note on Packing and Despatch (its screen opens on the sales orders' tab),
// a receipt voucher on Bank Receipts and a works order on Warehouse Tasks.
// Each is made first, as its screens make it, by the user who types it.
TEST_F(RealInputKeyBoxesDbTest, ATypedDeliveryNoteReceiptOrWorksOrderLoadsOnTab)
{
    struct Case {
        const char *top, *entry, *form, *before, *box, *document, *shows;
    };
    const Case cases[] = {
        {"mnuTopOutbound", "mnuPacking", "frmPackDespatch", "cboClient=ACME", "cboOrderNo", "deliveryOrderToPack", "cboCustomer"},
        {"mnuTopBilling", "mnuBankUpdateReceipt", "frmK7VBankTrx", "cboCompany=VANTREL", "cboPaymentRef", "bankReceipt", "cboPayCode"},
        {"mnuTopOperations", "mnuJobs", "frmWhseTask", "", "cboWoNo", "assignedWorksOrder", "txtStatus"},
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString number = documentMadeBy(QStringLiteral("SUPER1"), QString::fromLatin1(c.document));
        ASSERT_FALSE(number.isEmpty());
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.top), QString::fromLatin1(c.entry),
                                           QString::fromLatin1(c.form), QString::fromLatin1(c.box)));
        QStringList said;
        for (const QString &pair : QString::fromLatin1(c.before).split(u';', Qt::SkipEmptyParts)) {
            focusOn(pair.section(u'=', 0, 0));
            key(QStringLiteral("ctrl+a"));
            said << typeAndTab(pair.section(u'=', 1), [](const Probe &p) { return p.settled(); });
        }
        const QString box = QString::fromLatin1(c.box), shows = QString::fromLatin1(c.shows);
        focusOn(box);
        key(QStringLiteral("ctrl+a"));
        said << typeAndTab(number, [&](const Probe &p) { return !p.text(shows).trimmed().isEmpty(); });
        const Probe p = probe();
        EXPECT_FALSE(p.text(shows).trimmed().isEmpty())
            << number.toStdString() << " loaded; said: " << said.join(u'|').toStdString() << seen(p);
        EXPECT_NE(p.focus(), box) << "Tab left the key box" << seen(p);
    }
}

// A screen that opens with its client box filled (the current client put
// there) and its document box empty puts the cursor in the document box, not
// in the filled client box Qt's tab order begins with: a number typed at
// once lands there and the client keeps ACME (never "ACMEZQ9", nor "ZQ9"
// in place of the client).
TEST_F(RealInputKeyBoxesDbTest, AScreenOpeningWithItsClientFilledHasTheCursorInItsDocumentBox)
{
    struct Case {
        const char *top, *entry, *form, *box, *document;
    };
    const Case cases[] = {
        {"mnuTopOutbound", "mnuPacking", "frmPackDespatch", "cboClient", "cboPacking"},
        {"mnuTopOutbound", "mnuEditSO", "frmSOEntry", "cboClient", "cboOrder"},
    };
    // The user worked for ACME last: the screens open with it.
    const QString before = scalar("select param_value from user_parameter where user_id = 'SUPER1' "
                                  "and param_code = 'LAST_CLIENT_ACCESSED'");
    scalar("insert into user_parameter (user_id, param_code, param_value) values ('SUPER1', 'LAST_CLIENT_ACCESSED', 'ACME') "
           "on conflict (user_id, param_code) do update set param_value = excluded.param_value returning param_value");
    const auto restore = qScopeGuard([&] {
        scalar("update user_parameter set param_value = " + (before.isEmpty() ? QStringLiteral("null") : u'\'' + before + u'\'')
               + " where user_id = 'SUPER1' and param_code = 'LAST_CLIENT_ACCESSED' returning param_value");
    });
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString box = QString::fromLatin1(c.box), document = QString::fromLatin1(c.document);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.top), QString::fromLatin1(c.entry),
                                           QString::fromLatin1(c.form), box));
        Probe p = waitFor([&](const Probe &p) { return p.settled() && p.focus() == document && !p.text(box).isEmpty(); }, 10000);
        ASSERT_EQ(p.focus(), document) << "the screen opens with the cursor in its empty document box" << seen(p);
        ASSERT_FALSE(p.text(box).isEmpty()) << "the client box opens filled" << seen(p);
        const QString shown = p.text(box);
        type(QStringLiteral("ZQ9"));
        p = waitFor([&](const Probe &p) { return p.settled() && p.text(document) == u"ZQ9"; }, 5000);
        EXPECT_EQ(p.text(document).toStdString(), "ZQ9") << "the number typed lands in the document box" << seen(p);
        EXPECT_EQ(p.text(box), shown) << "the client keeps its own" << seen(p);
        key(QStringLiteral("ctrl+a"));
        key(QStringLiteral("BackSpace"));
        p = waitFor([&](const Probe &p) { return p.settled() && p.text(document).isEmpty(); }, 5000);
        EXPECT_EQ(p.text(box), shown) << seen(p);
        closeScreen(QString::fromLatin1(c.form));
    }
}

// A key box's text is the key typed, never completed to a longer code of
// its list: the screens open with ACME in their client box (the client the
// user worked for last), and "AC" typed over it and Tab is said as unknown
// and stays for correcting, not taken as ACME.
TEST_F(RealInputKeyBoxesDbTest, AKeyTypedIntoAKeyBoxIsNotCompletedToALongerCode)
{
    struct Case {
        const char *top, *entry, *form, *box, *typed, *said;
    };
    const Case cases[] = {
        {"mnuTopOutbound", "mnuEditSO", "frmSOEntry", "cboClient", "AC", "Client AC not found."},
        {"mnuTopOutbound", "mnuPacking", "frmPackDespatch", "cboClient", "AC", "Client AC not found."},
        {"mnuTopInbound", "mnuEditPO", "frmPOEntry", "cboClient", "AC", "Client AC not found."},
    };
    const QString before = scalar("select param_value from user_parameter where user_id = 'SUPER1' "
                                  "and param_code = 'LAST_CLIENT_ACCESSED'");
    const auto restore = qScopeGuard([&] {
        scalar("update user_parameter set param_value = " + (before.isEmpty() ? QStringLiteral("null") : u'\'' + before + u'\'')
               + " where user_id = 'SUPER1' and param_code = 'LAST_CLIENT_ACCESSED' returning param_value");
    });
    // The user worked for ACME last: the screens open with it (the client
    // typed is refused, so ACME stays the current one).
    scalar("insert into user_parameter (user_id, param_code, param_value) values ('SUPER1', 'LAST_CLIENT_ACCESSED', 'ACME') "
           "on conflict (user_id, param_code) do update set param_value = excluded.param_value returning param_value");
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString box = QString::fromLatin1(c.box);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.top), QString::fromLatin1(c.entry),
                                           QString::fromLatin1(c.form), box));
        Probe p = waitFor([&](const Probe &p) { return p.settled() && p.text(box) == u"ACME"; }, 10000);
        ASSERT_EQ(p.text(box).toStdString(), "ACME") << "the client box opens with ACME" << seen(p);
        focusOn(box);
        key(QStringLiteral("ctrl+a"));
        type(QString::fromLatin1(c.typed));
        p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
        EXPECT_EQ(p.text(box).toStdString(), c.typed) << "the box shows what was typed" << seen(p);
        key(QStringLiteral("Tab"));
        const QStringList said = answerBoxes([&](const Probe &p) { return p.settled() && p.focus() == box; }, 10000);
        p = waitFor([&](const Probe &p) { return p.settled() && p.focus() == box; }, 5000);
        EXPECT_EQ(said.join(u'|').toStdString(), c.said) << seen(p);
        EXPECT_EQ(p.text(box).toStdString(), c.typed) << "the key typed stays for correcting" << seen(p);
        EXPECT_EQ(p.focus(), box) << seen(p);
        // Emptied, so that the screen closes without a word about it.
        key(QStringLiteral("ctrl+a"));
        key(QStringLiteral("BackSpace"));
        closeScreen(QString::fromLatin1(c.form));
    }
}

// An unknown client typed into Sales Orders' or Customers' client box and
// left with Tab is said; Return answers the message and a click on Return -
// F12 closes the screen at once, then a menu is clicked, Warehouse Setup open
// behind: the screen goes while its client box is being given the focus
// back, and the program goes on. Rounds with the click sent with the Return
// and up to a twentieth of a second after it.
TEST_F(RealInputKeyBoxesDbTest, AScreenClosedRightAfterAnUnknownClientIsSaidLeavesTheProgramRunning)
{
    ASSERT_NO_FATAL_FAILURE(signOnAndOpen(QStringLiteral("mnuTopSetup"), QStringLiteral("mnuWhseSetup"),
                                          QStringLiteral("frmWhseSetup"), QStringLiteral("txtWhse")));
    struct Screen {
        const char *top, *entry, *form;
    };
    const Screen screens[] = {{"mnuTopOutbound", "mnuEditSO", "frmSOEntry"}, {"mnuTopMaster", "mnuCustomers", "frmCustomer"}};
    const int delays[] = {0, 0, 10, 20, 30, 40, 50, 5};
    for (int round = 0; round < 8; ++round) {
        const Screen &s = screens[round % 2];
        const QString form = QString::fromLatin1(s.form);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(s.top), QString::fromLatin1(s.entry), form,
                                           QStringLiteral("cboClient")));
        focusOn(QStringLiteral("cboClient"));
        key(QStringLiteral("ctrl+a"));
        type(QStringLiteral("NOSUCH"));
        key(QStringLiteral("Tab"));
        Probe p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
        ASSERT_TRUE(p.messageBox()) << "round " << round << ": the unknown client is said" << seen(p);
        EXPECT_TRUE(p.message().contains(QLatin1String("NOSUCH"))) << p.message().toStdString();
        const QRect back = p.control(QStringLiteral("cmdBack"));
        const QRect menu = p.menu(QString::fromLatin1(screens[(round + 1) % 2].top));
        ASSERT_TRUE(back.isValid() && menu.isValid()) << seen(p);
        ahead([&] {
            key(QStringLiteral("Return"));
            QThread::msleep(delays[round]);
            click(back);
            click(menu);
        });
        ASSERT_TRUE(programRunning()) << "round " << round << ": the program ended";
        answerBoxes([&](const Probe &p) { return p.screen() != form; }, 10000);
        p = waitFor([&](const Probe &p) { return p.settled() && p.screen() != form; }, 10000);
        ASSERT_NE(p.screen(), form) << "round " << round << ": Return - F12 closed the screen" << seen(p);
        key(QStringLiteral("Escape")); // the menu the click opened
    }
    ASSERT_TRUE(programRunning());
}

// A client typed over another and left with Tab lists that client's orders
// on Delivery Confirmation, as a client chosen from the lookup does; an order
// of the new client typed then has its row current.
TEST_F(RealInputKeyBoxesDbTest, AClientRetypedListsItsOwnOrders)
{
    ASSERT_NO_FATAL_FAILURE(signOnAndOpen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuDlvyConfirmation"),
                                          QStringLiteral("frmDeliveryConfirm"), QStringLiteral("cboClient")));
    const QString list = QStringLiteral("grdOrder");
    auto listed = [&](const Probe &p, const QString &order) {
        for (int r = 1; r <= p.gridRows(list); ++r)
            if (p.cell(list, r, 0) == order)
                return r;
        return 0;
    };
    QStringList said = runSteps(QStringLiteral("cboClient=ACME"));
    Probe p = waitFor([&](const Probe &p) { return p.settled() && p.gridRows(list) > 0; }, 10000);
    ASSERT_GT(p.gridRows(list), 0) << "ACME's orders listed; said: " << said.join(u'|').toStdString() << seen(p);
    EXPECT_EQ(listed(p, QStringLiteral("DOTL00001")), 0) << "CORAL's order is not ACME's" << seen(p);

    said = runSteps(QStringLiteral("cboClient=CORAL"));
    p = waitFor([&](const Probe &p) { return p.settled() && listed(p, QStringLiteral("DOTL00001")) > 0; }, 10000);
    EXPECT_GT(listed(p, QStringLiteral("DOTL00001")), 0)
        << "CORAL's orders listed; said: " << said.join(u'|').toStdString() << seen(p);

    said = runSteps(QStringLiteral("cboDO=DOTL00002"));
    p = waitFor([&](const Probe &p) { return p.settled() && !p.text(QStringLiteral("txtCustomer")).isEmpty(); }, 10000);
    const int row = listed(p, QStringLiteral("DOTL00002"));
    EXPECT_GT(row, 0) << said.join(u'|').toStdString() << seen(p);
    EXPECT_EQ(p.currentRow(list), row) << "the order shown is the list's current row" << seen(p);
}

// A transport order of another client typed under ACME is not found: the
// number stays in its box with the cursor, selected, so the next typing
// replaces it (never moving on to Order Type).
TEST_F(RealInputKeyBoxesDbTest, AKeyNotFoundKeepsTheCursorWithTheKeySelected)
{
    ASSERT_NO_FATAL_FAILURE(signOnAndOpen(QStringLiteral("mnuTopTransport"), QStringLiteral("mnuTransportOrder"),
                                          QStringLiteral("frmTransportOrder"), QStringLiteral("cboOrder")));
    runSteps(QStringLiteral("cboClient=ACME"));
    focusOn(QStringLiteral("cboOrder"));
    const QStringList said =
        typeAndTab(QStringLiteral("TO-DEMO-01"), [](const Probe &p) { return p.settled(); });
    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboOrder"; }, 5000);
    EXPECT_EQ(p.focus(), "cboOrder") << "said: " << said.join(u'|').toStdString() << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboOrder")), "TO-DEMO-01") << seen(p);
    type(QStringLiteral("NOSUCH1"));
    p = taken();
    EXPECT_EQ(p.text(QStringLiteral("cboOrder")), "NOSUCH1") << "the key was selected: typing replaced it" << seen(p);
}

} // namespace
