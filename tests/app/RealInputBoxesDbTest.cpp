// Boxes that do what they look like, met with a real mouse and keyboard
// (Xvfb, openbox, xdotool; the fixture is RealInput.h): a client typed into
// the packing screen shows its own name; a receipt number locked while its
// receipt is shown says to Clear first when typed into; the purchase order's
// Release answers the first click, also right after the product box it
// leaves has run its checks.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

using RealInputBoxesDbTest = RealInputDbTest;

TEST_F(RealInputBoxesDbTest, AClientTypedIntoThePackingScreenShowsItsOwnName)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuPacking"),
                                       QStringLiteral("frmPackDespatch"), QStringLiteral("cboClient")));
    for (const char *client : {"CORAL", "BETA", "ACME"}) {
        SCOPED_TRACE(client);
        const QString code = QString::fromLatin1(client);
        const QString name = scalar("select client_name from client_master where client = '" + code + "'");
        ASSERT_FALSE(name.isEmpty());
        focusOn(QStringLiteral("cboClient"));
        type(code);
        key(QStringLiteral("Tab"));
        const QStringList boxes = answerBoxes([&](const Probe &p) { return p.focus() != u"cboClient"; });
        const Probe p = waitFor([&](const Probe &p) { return p.text(QStringLiteral("txtClientName")) == name; }, 5000);
        EXPECT_EQ(p.text(QStringLiteral("cboClient")), code) << seen(p);
        EXPECT_EQ(p.text(QStringLiteral("txtClientName")), name) << "boxes: " << boxes.join(u" | ").toStdString() << seen(p);
    }
}

TEST_F(RealInputBoxesDbTest, ALockedReceiptNumberTypedIntoSaysToClearFirst)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuIncoming"),
                                       QStringLiteral("frmReceipt"), QStringLiteral("cboReceiptNo")));
    focusOn(QStringLiteral("cboClient"));
    type(QStringLiteral("ACME"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.focus() != u"cboClient"; });
    focusOn(QStringLiteral("cboReceiptNo"));
    type(QStringLiteral("RC00000001"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return !p.text(QStringLiteral("cboSupplier")).isEmpty(); });
    Probe p = waitFor([](const Probe &p) { return !p.text(QStringLiteral("cboSupplier")).isEmpty(); }, 5000);
    ASSERT_FALSE(p.text(QStringLiteral("cboSupplier")).isEmpty()) << "the receipt loaded" << seen(p);

    // Another number typed over the one shown: said, and the receipt stays.
    focusOn(QStringLiteral("cboReceiptNo"));
    type(QStringLiteral("R"));
    const QStringList said = answerBoxes([](const Probe &p) { return p.modal() == u"-"; });
    EXPECT_EQ(said.join(u" | ").toStdString(),
              "Receipt Number RC00000001 stays while its document is shown. Press Clear - F6 first, then type another.");
    p = probe();
    EXPECT_EQ(p.text(QStringLiteral("cboReceiptNo")), "RC00000001") << seen(p);

    // After Clear the box takes a number.
    key(QStringLiteral("F6"));
    answerBoxes([](const Probe &p) { return p.text(QStringLiteral("cboReceiptNo")).isEmpty(); });
    focusOn(QStringLiteral("cboReceiptNo"));
    type(QStringLiteral("RC9"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("cboReceiptNo")) == u"RC9"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("cboReceiptNo")), "RC9") << seen(p);
}

// A member of a group limited to warehouse WH02 types a receipt of WH01 and
// Tab: its refusal is said, the number stays over an empty header with no
// status, and Save - F8 says the refusal again and stores nothing under it.
TEST_F(RealInputBoxesDbTest, AReceiptNumberOfAnotherWarehouseLoadsNothingAndIsSavedAsNoNewReceipt)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
        "values ('SUPERVISORS', 'WAREHOUSE', 'WH02', 'Y')")));
    const QString refusal = QStringLiteral("Error! User is not authorised for warehouse WH01.");
    // The receipts stored and the refused one as it is stored.
    const QString stored = QStringLiteral(
        "select (select count(*) from receipt_master)::text || ' ' || (select row_to_json(r)::text from receipt_master r"
        " where client = 'ACME' and receipt_no = 'RC00000001')");
    const auto before = testDb->adminQuery(stored);
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuIncoming"),
                                       QStringLiteral("frmReceipt"), QStringLiteral("cboReceiptNo")));
    focusOn(QStringLiteral("cboClient"));
    type(QStringLiteral("ACME"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.focus() != u"cboClient"; });
    focusOn(QStringLiteral("cboReceiptNo"));
    type(QStringLiteral("RC00000001"));
    key(QStringLiteral("Tab"));
    QStringList said = answerBoxes([](const Probe &p) { return p.focus() != u"cboReceiptNo" || p.settled(); });
    Probe p = probe();
    EXPECT_TRUE(said.join(u'|').contains(refusal)) << said.join(u'|').toStdString();
    EXPECT_EQ(p.text(QStringLiteral("cboReceiptNo")), "RC00000001") << seen(p);
    EXPECT_TRUE(p.text(QStringLiteral("txtStatus")).isEmpty()) << "no receipt, not even a new one" << seen(p);

    key(QStringLiteral("F8"));
    said = answerBoxes([](const Probe &p) { return p.settled(); });
    EXPECT_TRUE(said.join(u'|').contains(refusal)) << said.join(u'|').toStdString();
    const auto after = testDb->adminQuery(stored);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->text(0, 0), before->text(0, 0)) << "nothing stored under the number";
    p = probe();
    EXPECT_TRUE(p.text(QStringLiteral("txtStatus")).isEmpty()) << seen(p);
}

// A member of a group limited to product group FOOD types an item of group
// TOPS into Products and Tab: its refusal is said as Find says it, the box is
// emptied, and Save - F8 then asks for the item, nothing of a new item's units.
TEST_F(RealInputBoxesDbTest, AnItemOutsideTheGroupsProductGroupsTypedWithTabIsSaidAndBeginsNoNewItem)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
        "values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y')")));
    const QString refusal = QStringLiteral("Error! User is not authorised for item TEE-BASIC of client CORAL.");
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openProductsOfClient(QStringLiteral("CORAL")));
    focusOn(QStringLiteral("cboItem"));
    type(QStringLiteral("TEE-BASIC"));
    key(QStringLiteral("Tab"));
    QStringList said = answerBoxes([](const Probe &p) { return p.settled(); });
    Probe p = probe();
    EXPECT_EQ(said.join(u'|'), refusal) << seen(p);
    EXPECT_TRUE(p.text(QStringLiteral("cboItem")).isEmpty()) << seen(p);

    key(QStringLiteral("F8"));
    said = answerBoxes([](const Probe &p) { return p.settled(); });
    EXPECT_EQ(said.join(u'|'), "Please specify Client and Item No.");
}

// As the user's guide enters it: a new order (of a client whose release needs
// no second user), a line saved with F8, the cursor back in the product box,
// and one click on Release. Leaving the
// product box runs its checks (its unit lists are filled) before the button
// takes the click; the click still asks the question.
TEST_F(RealInputBoxesDbTest, APurchaseOrderIsReleasedByTheFirstClick)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuEditPO"),
                                       QStringLiteral("frmPOEntry"), QStringLiteral("cboOrder")));
    focusOn(QStringLiteral("cboClient"));
    type(QStringLiteral("BETA"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.focus() != u"cboClient"; });
    focusOn(QStringLiteral("cboOrder"));
    type(QStringLiteral("PO-CLICK1"));
    focusOn(QStringLiteral("cboSupplier"));
    type(QStringLiteral("SHENZHENX"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.focus() != u"cboSupplier"; });
    key(QStringLiteral("F7")); // "Create Specified Purchase Order Number?": Yes
    answerBoxes([this](const Probe &) { return scalar("select count(*) from purchase_order where po_no = 'PO-CLICK1'") == u"1"; });
    ASSERT_EQ(scalar("select count(*) from purchase_order where po_no = 'PO-CLICK1'"), "1");

    Probe p = probe();
    click(p.tab(QStringLiteral("tabPage"), 1));
    focusOn(QStringLiteral("cboItem"));
    type(QStringLiteral("USB-C-1M"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return !p.text(QStringLiteral("cboItemDescr")).isEmpty(); });
    focusOn(QStringLiteral("txtQty2"));
    type(QStringLiteral("100"));
    key(QStringLiteral("F8"));
    answerBoxes([](const Probe &p) { return p.enabled(QStringLiteral("cmdRelease")); });
    ASSERT_EQ(scalar("select count(*) from purchase_order_line where po_no = 'PO-CLICK1'"), "1");

    // The cursor back in the product box, then one click on Release.
    focusOn(QStringLiteral("cboItem"));
    p = waitFor([](const Probe &p) { return p.enabled(QStringLiteral("cmdRelease")); }, 5000);
    click(p.control(QStringLiteral("cmdRelease")));
    const QStringList boxes = answerBoxes([this](const Probe &) {
        return scalar("select status from purchase_order where po_no = 'PO-CLICK1'") != u"DATA ENTRY";
    });
    EXPECT_TRUE(boxes.join(u'|').contains(QLatin1String("Release Purchase Order (For Receipt)?")))
        << "the first click on Release was lost; boxes: " << boxes.join(u" | ").toStdString();
    EXPECT_EQ(scalar("select status from purchase_order where po_no = 'PO-CLICK1'"), "WAITING")
        << "boxes: " << boxes.join(u" | ").toStdString();
}

// A client typed into QA Hold's client box is taken as one chosen from the
// list; an unknown one is still refused.
TEST_F(RealInputBoxesDbTest, AClientTypedIntoQAHoldIsTakenAndAnUnknownOneRefused)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInventory"), QStringLiteral("mnuQaOnhold"),
                                       QStringLiteral("frmQAMaintain"), QStringLiteral("cboClient")));
    const struct
    {
        const char *client;
        bool refused;
    } cases[] = {{"ACME", false}, {"CORAL", false}, {"NOSUCH1", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.client);
        focusOn(QStringLiteral("cboClient"));
        key(QStringLiteral("ctrl+a"));
        type(QString::fromLatin1(c.client));
        key(QStringLiteral("Tab"));
        const QStringList said = answerBoxes([](const Probe &p) { return p.modal() == u"-"; }, 5000);
        EXPECT_EQ(said.join(u'|').contains(QStringLiteral("Client %1 not found.").arg(QLatin1String(c.client))), c.refused)
            << said.join(u'|').toStdString();
        const Probe p = probe();
        EXPECT_EQ(p.text(QStringLiteral("cboClient")).toStdString(), c.client) << "the code typed stays" << seen(p);
    }

    // An item of ACME's shown, then an unknown client: one box, and nothing
    // asked of the item under the client refused.
    focusOn(QStringLiteral("cboClient"));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("ACME"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
    focusOn(QStringLiteral("cboItem"));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("CEREAL-500"));
    key(QStringLiteral("Tab"));
    QStringList said = answerBoxes([](const Probe &p) { return p.settled() && !p.text(QStringLiteral("txtItem")).isEmpty(); }, 10000);
    Probe p = probe();
    ASSERT_FALSE(p.text(QStringLiteral("txtItem")).isEmpty()) << "the item is named; said: " << said.join(u'|').toStdString() << seen(p);
    focusOn(QStringLiteral("cboClient"));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("NOSUCH"));
    key(QStringLiteral("Tab"));
    said = answerBoxes([](const Probe &p) { return p.settled() && p.focus() == u"cboClient"; }, 10000);
    p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboClient"; }, 5000);
    EXPECT_EQ(said.join(u'|').toStdString(), "Client NOSUCH not found.") << seen(p);
    EXPECT_EQ(p.focus().toStdString(), "cboClient") << "the unknown client is there to correct" << seen(p);
    EXPECT_TRUE(p.text(QStringLiteral("txtItem")).isEmpty()) << "no item is named under the unknown client" << seen(p);
}

// An unknown client typed and left with Tab is said once its message is
// answered the box has the focus back with the code selected, so the next
// typing replaces it; a known client typed then shows its name beside it,
// and the box emptied and left shows no name (none of the client before).
TEST_F(RealInputBoxesDbTest, AnUnknownClientTypedStaysSelectedInItsBoxAKnownOneIsNamedAndAnEmptiedOneNamesNone)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const struct
    {
        const char *menu, *entry, *form, *nameBox; // "": no name beside the box
    } cases[] = {{"mnuTopInbound", "mnuIncoming", "frmReceipt", ""},
                 {"mnuTopInbound", "mnuEditPO", "frmPOEntry", ""},
                 {"mnuTopInventory", "mnuStockTakeInit", "frmStockCountMgt", "txtClient"},
                 {"mnuTopInventory", "mnuKittingOrder", "frmKittingOrder", "txtClient"},
                 {"mnuTopOutbound", "mnuEditSO", "frmSOEntry", "txtClient"},
                 {"mnuTopOutbound", "mnuTruckLoading", "frmTruckLoading", "txtClient"},
                 {"mnuTopBilling", "mnuCreditNote", "frmK7VNoteCredit", "txtClientName"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.menu), QString::fromLatin1(c.entry),
                                           QString::fromLatin1(c.form), QStringLiteral("cboClient")));
        focusOn(QStringLiteral("cboClient"));
        key(QStringLiteral("ctrl+a"));
        type(QStringLiteral("NOSUCH"));
        key(QStringLiteral("Tab"));
        const QStringList said = answerBoxes([](const Probe &p) { return p.focus() == u"cboClient"; }, 5000);
        EXPECT_TRUE(said.contains(QStringLiteral("Client NOSUCH not found."))) << said.join(u'|').toStdString();
        Probe p = probe();
        EXPECT_EQ(p.focus().toStdString(), "cboClient") << seen(p);
        EXPECT_EQ(p.text(QStringLiteral("cboClient")).toStdString(), "NOSUCH") << seen(p);
        if (*c.nameBox)
            EXPECT_EQ(p.text(QString::fromLatin1(c.nameBox)).toStdString(), "") << "no other client's name beside an unknown code";
        // Typed straight on: the selected code is replaced.
        type(QStringLiteral("CORAL"));
        key(QStringLiteral("Tab"));
        answerBoxes([](const Probe &p) { return p.focus() != u"cboClient"; }, 5000);
        p = probe();
        EXPECT_EQ(p.text(QStringLiteral("cboClient")).toStdString(), "CORAL") << seen(p);
        if (*c.nameBox)
            EXPECT_EQ(p.text(QString::fromLatin1(c.nameBox)).toStdString(), "Coral Apparel") << seen(p);
        // Emptied and left: no client's name stays beside the empty box.
        if (*c.nameBox) {
            focusOn(QStringLiteral("cboClient"));
            key(QStringLiteral("ctrl+a"));
            key(QStringLiteral("BackSpace"));
            key(QStringLiteral("Tab"));
            answerBoxes([](const Probe &p) { return p.settled() && p.focus() != u"cboClient"; }, 5000);
            p = waitFor([](const Probe &p) { return p.settled() && p.focus() != u"cboClient"; }, 5000);
            EXPECT_EQ(p.text(QStringLiteral("cboClient")).toStdString(), "") << seen(p);
            EXPECT_EQ(p.text(QString::fromLatin1(c.nameBox)).toStdString(), "") << "an emptied client names none" << seen(p);
        }
        key(QStringLiteral("F12"));
        answerBoxes([&](const Probe &p) { return p.screen() != QLatin1String(c.form); }, 5000);
    }
}

// A screen whose page tabs come first opens with the focus in its key box,
// so the first keys typed are taken, never lost on the tabs.
TEST_F(RealInputBoxesDbTest, AScreenWithPageTabsOpensWithTheFocusInItsKeyBox)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const struct
    {
        const char *menu, *entry, *form;
        QStringList boxes; // where the focus may be: the client box, or the number once a client is chosen
    } cases[] = {{"mnuTopInbound", "mnuIncoming", "frmReceipt", {QStringLiteral("cboClient"), QStringLiteral("cboReceiptNo")}},
                 {"mnuTopBilling", "mnuAccountPayable", "frmK7VPayableEntry", {QStringLiteral("cboCompany")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.menu), QString::fromLatin1(c.entry),
                                           QString::fromLatin1(c.form), c.boxes.first()));
        Probe p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
        ASSERT_TRUE(c.boxes.contains(p.focus())) << seen(p);
        const QString box = p.focus();
        type(QStringLiteral("ZZ"));
        p = waitFor([&](const Probe &p) { return p.text(box).endsWith(u"ZZ"); }, 5000);
        EXPECT_TRUE(p.text(box).endsWith(u"ZZ")) << box.toStdString() << seen(p);
        key(QStringLiteral("F12"));
        answerBoxes([&](const Probe &p) { return p.screen() != QLatin1String(c.form); }, 5000);
    }
}

// A page shown by a click on its tab puts the focus in its first box: the
// keys typed next are taken, never lost on a control hidden or disabled by
// the page change.
TEST_F(RealInputBoxesDbTest, APageShownByItsTabHasTheFocusInItsFirstBox)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuEditPO"),
                                       QStringLiteral("frmPOEntry"), QStringLiteral("cboOrder")));
    focusOn(QStringLiteral("cboClient"));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("ACME"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.focus() != u"cboClient"; });
    focusOn(QStringLiteral("cboOrder"));
    type(QStringLiteral("PO-1002"));
    key(QStringLiteral("F7"));
    answerBoxes([](const Probe &p) { return p.enabled(QStringLiteral("cmdRelease")); });
    Probe p = probe();
    ASSERT_TRUE(p.enabled(QStringLiteral("cmdRelease"))) << "PO-1002 not loaded" << seen(p);

    click(p.tab(QStringLiteral("tabPage"), 1));
    p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboItem"; }, 5000);
    ASSERT_EQ(p.focus(), QStringLiteral("cboItem")) << seen(p);
    type(QStringLiteral("RICE"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("cboItem")) == u"RICE"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("cboItem")), QStringLiteral("RICE")) << seen(p);
}

// A bill code typed right after the click into the payable line's Bill Code
// box keeps every letter, round after round (the demo company's payable
// codes).
TEST_F(RealInputBoxesDbTest, ABillCodeTypedAtOnceAfterTheClickKeepsItsFirstLetter)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuAccountPayable"),
                                       QStringLiteral("frmK7VPayableEntry"), QStringLiteral("cboCompany")));
    const struct
    {
        const char *box, *text;
    } header[] = {{"cboCompany", "VANTREL"}, {"cboCreditor", "LIFTCO"}, {"cboCurrency", "SGD"}, {"txtDocRef", "INV-HIRE"}};
    for (const auto &h : header) {
        focusOn(QString::fromLatin1(h.box));
        key(QStringLiteral("ctrl+a"));
        type(QString::fromLatin1(h.text));
        key(QStringLiteral("Tab"));
        answerBoxes([&](const Probe &p) { return p.focus() != QLatin1String(h.box); });
    }
    key(QStringLiteral("F8"));
    answerBoxes([](const Probe &p) { return p.text(QStringLiteral("cboAPreference")).startsWith(u"AP"); });
    Probe p = probe();
    ASSERT_TRUE(p.text(QStringLiteral("cboAPreference")).startsWith(u"AP")) << seen(p);
    click(p.tab(QStringLiteral("tabOption"), 1));
    p = waitFor([](const Probe &p) { return p.control(QStringLiteral("cboChargeCode")).isValid() && p.enabled(QStringLiteral("cboChargeCode")); }, 5000);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // An empty line, the focus somewhere else, then straight into the
        // box: the click and the keys at once, nothing between them.
        key(QStringLiteral("F6"));
        answerBoxes([](const Probe &p) { return p.text(QStringLiteral("cboChargeCode")).isEmpty(); });
        p = probe();
        click(p.control(QStringLiteral("txtUnitPrice")));
        p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"txtUnitPrice"; }, 5000);
        ASSERT_EQ(p.focus(), QStringLiteral("txtUnitPrice")) << seen(p);
        click(p.control(QStringLiteral("cboChargeCode")));
        type(QStringLiteral("TRUCK-HIRE"));
        p = waitFor([](const Probe &p) { return p.text(QStringLiteral("cboChargeCode")) == u"TRUCK-HIRE"; }, 5000);
        EXPECT_EQ(p.text(QStringLiteral("cboChargeCode")), QStringLiteral("TRUCK-HIRE")) << seen(p);
    }
}

// A sales order loaded by its number and Tab: the focus is in a box that
// takes typing, and a click on a header page's tab puts it in that page's
// box, never on the screen's window frame where the keys typed are lost.
TEST_F(RealInputBoxesDbTest, ALoadedSalesOrderKeepsTheFocusInABoxThroughItsPageTabs)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const auto loaded = [](const Probe &p) {
        return p.text(QStringLiteral("cboOrder")) == u"PLAN-0002" && p.text(QStringLiteral("txtStatus")) == u"DATA ENTRY";
    };
    ASSERT_NO_FATAL_FAILURE(loadSalesOrder(QStringLiteral("ACME"), QStringLiteral("PLAN-0002"), loaded));
    Probe p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    EXPECT_NE(p.focus().toStdString(), "cboOrderType") << "the loaded order's type is passed over by Tab" << seen(p);
    EXPECT_EQ(p.focusForm().toStdString(), "frmSOEntry") << seen(p);

    for (int tab = 1; tab < 5; ++tab) {
        click(p.tab(QStringLiteral("tabOption"), tab));
        p = waitFor([](const Probe &p) { return p.settled() && p.focusForm() == u"frmSOEntry"; }, 5000);
        ASSERT_EQ(p.focusForm().toStdString(), "frmSOEntry") << "tab " << tab << ": the focus in a box" << seen(p);
    }
    // The Billing page: typing lands in its box.
    const QString box = p.focus();
    const QString before = p.text(box);
    type(QStringLiteral("Q"));
    p = waitFor([&](const Probe &p) { return p.text(box) != before; }, 5000);
    EXPECT_TRUE(p.text(box).contains(u'Q', Qt::CaseInsensitive)) << box.toStdString() << seen(p);
}

// A client typed into the Customers screen's client box loads its prefix
// list, as one chosen from the list does.
TEST_F(RealInputBoxesDbTest, AClientTypedIntoCustomersLoadsItsPrefixList)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopMaster"), QStringLiteral("mnuCustomers"),
                                       QStringLiteral("frmCustomer"), QStringLiteral("cboClient")));
    focusOn(QStringLiteral("cboClient"));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("ACME"));
    key(QStringLiteral("Tab"));
    const QStringList said = answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
    const Probe p = waitFor([](const Probe &p) { return !p.cell(QStringLiteral("grdPrefix"), 1, 0).isEmpty(); }, 5000);
    EXPECT_FALSE(p.cell(QStringLiteral("grdPrefix"), 1, 0).isEmpty()) << "said: " << said.join(u'|').toStdString() << seen(p);
}

// A billable service line typed by hand and saved with F8 from its Unit Rate
// box: the line is cleared and the keys typed next land where the next line
// starts (its billing group), not in the Unit Rate box the save was pressed in.
TEST_F(RealInputBoxesDbTest, AfterABillableServiceLineIsSavedTheNextKeysStartTheNextLine)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuBillableService"),
                                       QStringLiteral("frmK7VBillingEntry"), QStringLiteral("cboCompany")));
    for (const auto &step : {std::pair{"cboCompany", "VANTREL"}, std::pair{"cboClient", "ACME"}}) {
        const QString box = QString::fromLatin1(step.first);
        focusOn(box);
        key(QStringLiteral("ctrl+a"));
        type(QString::fromLatin1(step.second));
        key(QStringLiteral("Tab"));
        answerBoxes([&](const Probe &p) { return p.settled() && p.focus() != box; });
    }
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.tab(QStringLiteral("tabPage"), 1).isValid(); }, 5000);
    int maintain = -1;
    for (int i = 0; i < 6 && maintain < 0; ++i)
        if (p.find(QStringLiteral("tab"), QStringLiteral("tabPage"), QString::number(i)).value(4).remove(u'&') == u"Maintenance")
            maintain = i;
    ASSERT_GE(maintain, 0) << seen(p);
    click(p.tab(QStringLiteral("tabPage"), maintain));
    answerBoxes([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cboBillCode")); }, 10000);
    // The line as a user keys it: the billing group and unit the first of
    // their lists, the service code typed, then quantity and rate.
    const struct
    {
        const char *box, *text; // "": the list's first entry (Down)
    } line[] = {{"cboBillingGroup", ""}, {"cboBillCode", "ADHOC-LABEL"}, {"cboBillUOM", ""},
                {"txtBillQuantity", "10"}, {"txtUnitRate", "0.15"}};
    for (const auto &l : line) {
        const QString box = QString::fromLatin1(l.box);
        focusOn(box);
        if (!*l.text) {
            key(QStringLiteral("Down"));
        } else {
            key(QStringLiteral("ctrl+a"));
            type(QString::fromLatin1(l.text));
        }
        if (box != u"txtUnitRate") {
            key(QStringLiteral("Tab"));
            answerBoxes([&](const Probe &p) { return p.settled() && p.focus() != box; }, 10000);
        }
    }
    p = probe();
    ASSERT_EQ(p.focus(), QStringLiteral("txtUnitRate")) << seen(p);
    ASSERT_FALSE(p.text(QStringLiteral("cboBillingGroup")).isEmpty()) << seen(p);
    key(QStringLiteral("F8"));
    const QStringList said =
        answerBoxes([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtUnitRate")).isEmpty(); }, 10000);
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtUnitRate")).isEmpty(); }, 5000);
    ASSERT_TRUE(p.text(QStringLiteral("txtUnitRate")).isEmpty()) << "the line saved and cleared; said: "
                                                                 << said.join(u'|').toStdString() << seen(p);
    EXPECT_EQ(p.focus(), QStringLiteral("cboBillingGroup")) << "the next line starts in its first box" << seen(p);
}

// After a sales order line is saved the item stays for the next line and so
// does the grade its line was saved with: the next line, saved at once, is in
// that grade, never in one nobody chose ("01").
TEST_F(RealInputBoxesDbTest, TheNextSalesOrderLineKeepsTheGradeOfTheLineBefore)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    QString order;
    ASSERT_NO_FATAL_FAILURE(enterSalesOrderWithLine(order));
    const QString first = scalar("select coalesce(grade, '') from sales_order_line where order_no = '" + order + "'");
    Probe p = waitFor([&](const Probe &p) { return p.text(QStringLiteral("cboGrade")) == first; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("cboGrade")).toStdString(), first.toStdString()) << seen(p);
    focusOn(QStringLiteral("txtQty2"));
    type(QStringLiteral("3"));
    key(QStringLiteral("F8"));
    const QStringList said = answerBoxes([&](const Probe &) {
        return scalar("select count(*) from sales_order_line where order_no = '" + order + "'") == u"2";
    });
    EXPECT_EQ(scalar("select string_agg(coalesce(grade, '-'), ',' order by line_no) from sales_order_line where order_no = '"
                     + order + "'").toStdString(),
              (first.isEmpty() ? QStringLiteral("-,-") : first + u',' + first).toStdString())
        << "said: " << said.join(u'|').toStdString();
}

// Warehouse Setup's page chosen by a click on its tab, then Clear (F6): a
// warehouse ID typed lands in the Warehouse ID box.
TEST_F(RealInputBoxesDbTest, AKeyTypedAfterClearLandsInTheKeyBox)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopSetup"), QStringLiteral("mnuWhseSetup"),
                                       QStringLiteral("frmWhseSetup"), QStringLiteral("txtWhse")));
    Probe p = waitFor([](const Probe &p) { return p.tab(QStringLiteral("tabPage"), 0).isValid(); }, 5000);
    click(p.tab(QStringLiteral("tabPage"), 0));
    answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
    key(QStringLiteral("F6"));
    answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
    p = waitFor([](const Probe &p) { return p.focus() == u"txtWhse"; }, 5000);
    EXPECT_EQ(p.focus(), "txtWhse") << "after Clear" << seen(p);
    type(QStringLiteral("WHX9"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("txtWhse")) == u"WHX9"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtWhse")), "WHX9") << seen(p);
}

// Where the cursor goes as users met it, and the keys typed next land there:
// Clear on a receipt's Details page with its line entry empty clears the
// receipt and puts it in the receipt number, not the product box; a page shown by its tab puts
// it in the page's first box, not a header box above the pages; Tab from a
// client goes on to the next box that takes typing, never a read-only name
// box, the scan box a screen sends its scanner to, or the page tabs; Tab from
// a receipt line's product goes to its whole quantity, not past it.
TEST_F(RealInputBoxesDbTest, TheCursorGoesToTheBoxTheUserTypesIntoNext)
{
    struct Case {
        const char *top, *entry, *form;
        const char *before; // steps (runSteps)
        const char *from;   // the box clicked into
        const char *keys;   // then, one by one: a key, "tab:bar=caption", or "text:..." typed
        const char *landed; // the box the focus must be in ("*": any box that takes typing)
        const char *notLanded;
        const char *typed; // typed there ("": nothing) and read back
    };
    const Case cases[] = {
        {"mnuTopBilling", "mnuBillableService", "frmK7VBillingEntry", "cboCompany=VANTREL;cboClient=ACME", "cboCompany",
         "tab:tabPage=Maintenance", "txtRef", "", "DOC9"},
        {"mnuTopTransport", "mnuTransportOrder", "frmTransportOrder", "", "cboClient", "text:ACME Tab", "*",
         "txtClientName", ""},
        {"mnuTopOutbound", "mnuTruckLoading", "frmTruckLoading", "", "cboClient", "text:CORAL Tab", "cboCustomer",
         "txtScan", ""},
        {"mnuTopMaster", "mnuCustomers", "frmCustomer", "", "cboClient", "text:ACME Tab", "*", "", ""},
        {"mnuTopInbound", "mnuIncoming", "frmReceipt",
         "cboClient=ACME;cboReceiptNo=RC00000001;tab:tabPage=Receipt Details", "txtQty2", "F6", "cboReceiptNo",
         "cboItemNo", ""},
        // A product counted in cartons and eaches: Tab from it reaches the
        // whole quantity "Qty" first, then the loose "Quantity".
        {"mnuTopInbound", "mnuIncoming", "frmReceipt",
         "cboClient=ACME;cboReceiptNo=RC00000001;tab:tabPage=Receipt Details", "cboItemNo", "text:CEREAL-500 Tab",
         "mskQty", "txtQty2", "3"},
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form), from = QString::fromLatin1(c.from);
        // The screen shows the box its steps start in (the box clicked into
        // may be on a page shown later).
        const QString shownFirst = *c.before ? QString::fromLatin1(c.before).section(u'=', 0, 0) : from;
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.top), QString::fromLatin1(c.entry), form, shownFirst));
        QStringList said = runSteps(QString::fromLatin1(c.before));
        focusOn(from);
        key(QStringLiteral("ctrl+a"));
        for (const QString &step : QString::fromLatin1(c.keys).split(u' ')) {
            if (step.startsWith(QLatin1String("tab:")))
                said << runSteps(step);
            else if (step.startsWith(QLatin1String("text:")))
                type(step.mid(5));
            else
                key(step);
            said << answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        }
        Probe p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
        const QString landed = p.focus();
        if (QString::fromLatin1(c.landed) == u"*")
            EXPECT_FALSE(p.kind(landed).isEmpty()) << "the focus in " << landed.toStdString() << ", no box to type in"
                                                   << seen(p);
        else
            EXPECT_EQ(landed.toStdString(), c.landed) << "said: " << said.join(u'|').toStdString() << seen(p);
        if (*c.notLanded)
            EXPECT_NE(landed.toStdString(), c.notLanded) << seen(p);
        if (*c.typed) {
            type(QString::fromLatin1(c.typed));
            p = waitFor([&](const Probe &p) { return p.settled() && p.text(landed) == QLatin1String(c.typed); }, 5000);
            EXPECT_EQ(p.text(landed).toStdString(), c.typed) << seen(p);
            key(QStringLiteral("ctrl+a"));
            key(QStringLiteral("BackSpace"));
        }
        closeScreen(form);
        answerBoxes([&](const Probe &p) { return p.settled() && p.screen() != form; }, 10000);
        ASSERT_NE(probe().screen(), form) << "closed";
    }
}

// A delivery order loaded into Delivery Confirmation shows what is stored
// (its customer's code beside the name), and a date typed shows in the
// screens' date form once its box is left.
TEST_F(RealInputBoxesDbTest, DeliveryConfirmationShowsTheOrderAsStoredAndTypedDatesInTheDateForm)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuDlvyConfirmation"),
                                       QStringLiteral("frmDeliveryConfirm"), QStringLiteral("cboClient")));
    const QStringList said = runSteps(QStringLiteral("cboClient=CORAL;cboDO=DOTL00001"));
    Probe p = waitFor([](const Probe &p) { return p.settled() && !p.text(QStringLiteral("txtCustomer")).isEmpty(); }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("cboCustomer")), "STYLEHUB") << said.join(u'|').toStdString() << seen(p);
    for (const char *box : {"txtDeliveredDate", "txtInvoiceDate"}) {
        SCOPED_TRACE(box);
        const QString name = QString::fromLatin1(box);
        if (!probe().enabled(name))
            continue;
        focusOn(name);
        key(QStringLiteral("ctrl+a"));
        type(QStringLiteral("17/12/2026"));
        key(QStringLiteral("Tab"));
        answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
        p = waitFor([&](const Probe &p) { return p.settled() && p.text(name) != u"17/12/2026"; }, 5000);
        EXPECT_EQ(p.text(name), "17 Dec 2026") << seen(p);
    }
}

// A purchase order's lines page as a user types a line: a date typed into
// Requirement Date shows in the program's date form as soon as the box is
// left, and is saved as that date; Clear (F6) with a line typed asks first
// (No keeps the line), then empties it and puts the cursor in Product ID,
// where the keys typed next land.
TEST_F(RealInputBoxesDbTest, APurchaseOrderLineTakesTypedDatesAndClearAsksThenGoesToTheProduct)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuEditPO"),
                                       QStringLiteral("frmPOEntry"), QStringLiteral("cboOrder")));
    typeOver(QStringLiteral("cboClient"), QStringLiteral("BETA"), QStringLiteral("Tab"),
             [](const Probe &p) { return p.focus() != u"cboClient"; });
    focusOn(QStringLiteral("cboOrder"));
    type(QStringLiteral("PO-CLEAR1"));
    typeOver(QStringLiteral("cboSupplier"), QStringLiteral("SHENZHENX"), QStringLiteral("Tab"),
             [](const Probe &p) { return p.focus() != u"cboSupplier"; });
    key(QStringLiteral("F7")); // "Create Specified Purchase Order Number?": Yes
    answerBoxes([this](const Probe &) { return scalar("select count(*) from purchase_order where po_no = 'PO-CLEAR1'") == u"1"; });
    ASSERT_EQ(scalar("select count(*) from purchase_order where po_no = 'PO-CLEAR1'"), "1");
    click(probe().tab(QStringLiteral("tabPage"), 1));
    answerBoxes([](const Probe &p) { return p.settled(); }, 5000);

    const auto typeLine = [this] {
        typeOver(QStringLiteral("cboItem"), QStringLiteral("USB-C-1M"), QStringLiteral("Tab"),
                 [](const Probe &p) { return !p.text(QStringLiteral("cboItemDescr")).isEmpty(); });
        typeOver(QStringLiteral("txtQty2"), QStringLiteral("10"));
    };
    // Dates typed in the forms users type them: each shows as the program
    // shows dates once left; a text that is no date stays as typed.
    ASSERT_NO_FATAL_FAILURE(typeLine());
    struct DateCase {
        const char *typed, *shown;
    };
    for (const DateCase &c : {DateCase{"20/12/2026", "20 Dec 2026"}, DateCase{"2026-12-21", "21 Dec 2026"},
                              DateCase{"5-Jan-2027", "05 Jan 2027"}, DateCase{"31/02/2026", "31/02/2026"},
                              DateCase{"21/12/2026", "21 Dec 2026"}}) {
        typeOver(QStringLiteral("txtRequiredDate"), QString::fromLatin1(c.typed));
        const Probe p = waitFor([](const Probe &p) { return p.focus() != u"txtRequiredDate" && p.settled(); }, 5000);
        EXPECT_EQ(p.text(QStringLiteral("txtRequiredDate")).toStdString(), c.shown) << "typed " << c.typed << seen(p);
    }

    // Clear with the line typed asks; No keeps every entry.
    focusOn(QStringLiteral("txtQty2"));
    key(QStringLiteral("F6"));
    Probe p = waitFor([](const Probe &p) { return p.messageBox(); }, 5000);
    EXPECT_EQ(p.message(), "Changes may be lost when cleared. Proceed?") << seen(p);
    if (p.messageBox()) {
        key(QStringLiteral("Escape"));
        p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    }
    EXPECT_EQ(p.text(QStringLiteral("cboItem")), "USB-C-1M") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtQty2")), "10") << seen(p);
    // Yes empties the line; the keys typed next land in Product ID.
    key(QStringLiteral("F6"));
    const QStringList said = answerBoxes([](const Probe &p) { return p.text(QStringLiteral("cboItem")).isEmpty(); }, 5000);
    EXPECT_EQ(said.join(u'|'), "Changes may be lost when cleared. Proceed?");
    p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboItem"; }, 5000);
    EXPECT_EQ(p.focus(), "cboItem") << seen(p);
    EXPECT_TRUE(p.text(QStringLiteral("txtQty2")).isEmpty()) << seen(p);
    type(QStringLiteral("USB"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("cboItem")) == u"USB"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("cboItem")), "USB") << seen(p);
    EXPECT_NE(p.text(QStringLiteral("txtQty2")), "USB") << seen(p);

    // The line saved with its typed date keeps that date, shown in the one form.
    ASSERT_NO_FATAL_FAILURE(typeLine());
    typeOver(QStringLiteral("txtRequiredDate"), QStringLiteral("20/12/2026"));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtRequiredDate")) == u"20 Dec 2026"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtRequiredDate")), "20 Dec 2026") << seen(p);
    key(QStringLiteral("F8"));
    answerBoxes([this](const Probe &) { return scalar("select count(*) from purchase_order_line where po_no = 'PO-CLEAR1'") == u"1"; });
    EXPECT_EQ(scalar("select req_delivery from purchase_order_line where po_no = 'PO-CLEAR1'"), "2026-12-20");
}

} // namespace
