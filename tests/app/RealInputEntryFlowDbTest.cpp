// Entry screens as a new user meets them with a real keyboard and mouse
// (Xvfb, openbox, xdotool; the fixture is RealInput.h): a stored master's
// code typed and left with Tab shows it as stored (entries typed first are
// not lost unasked); a purchase order's number is locked while it is shown;
// a sales order number of another client is said and kept; a receipt type
// that forces manual putaway shows it at once; a zone chosen for a product
// leaves the cursor on the zones list, never on Remove, is the row
// highlighted and is not lost unasked on closing; a fixed asset's refused
// save puts the cursor in the box its message names; and a saved sales
// order line leaves no product code without its name.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputEntryFlowDbTest : public RealInputDbTest
{
protected:
    // Types a text over a box's and leaves it with Tab; the messages said.
    QStringList typeInto(const QString &box, const QString &text, const std::function<bool(const Probe &)> &done)
    {
        focusOn(box);
        key(QStringLiteral("ctrl+a"));
        type(text);
        key(QStringLiteral("Tab"));
        return answerBoxes(done);
    }
};

// Clients, Customers and Suppliers: the code of a stored record typed after
// the screen opens and left with Tab shows the record, with no Find and no
// question; on Suppliers, a name typed first is kept unless the user says to
// show the stored record (the question's default, No, keeps it).
TEST_F(RealInputEntryFlowDbTest, AStoredMastersCodeTypedAndLeftWithTabShowsItAsStored)
{
    struct Case {
        const char *entry, *form, *before, *box, *code, *nameBox, *nameSql;
    };
    const Case cases[] = {
        {"mnuClients", "frmClient", "", "txtClientCode", "BETA", "cboClientName",
         "select client_name from client_master where client = 'BETA'"},
        {"mnuCustomers", "frmCustomer", "cboClient=ACME", "txtCustomer", "FAIRMART", "cboCustName",
         "select customer_name from customer_master where client = 'ACME' and customer = 'FAIRMART'"},
        {"mnuSupplier", "frmSupplier", "cboClient=ACME", "txtSupplierCode", "SUNFOODS", "cboSupplierName",
         "select supplier_name from supplier_master where client = 'ACME' and supplier = 'SUNFOODS'"},
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form), box = QString::fromLatin1(c.box),
                      nameBox = QString::fromLatin1(c.nameBox);
        const QString name = scalar(QString::fromLatin1(c.nameSql));
        ASSERT_FALSE(name.isEmpty());
        ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopMaster"), QString::fromLatin1(c.entry), form, box));
        QStringList said = runSteps(QString::fromLatin1(c.before));
        said << typeInto(box, QString::fromLatin1(c.code), [&](const Probe &p) { return p.text(nameBox) == name; });
        Probe p = waitFor([&](const Probe &p) { return p.settled() && p.text(nameBox) == name; }, 5000);
        EXPECT_EQ(p.text(nameBox).toStdString(), name.toStdString()) << "the stored record shows" << seen(p);
        EXPECT_TRUE(said.isEmpty()) << "nothing asked: " << said.join(u'|').toStdString();
        if (form != u"frmSupplier") {
            closeScreen(form);
            continue;
        }
        // Cleared, a name typed first, then the code: asked, and No keeps the name typed.
        key(QStringLiteral("F6"));
        answerBoxes([&](const Probe &p) { return p.settled() && p.text(box).isEmpty(); });
        said = typeInto(nameBox, QStringLiteral("MY OWN NAME"), [](const Probe &p) { return p.settled(); });
        said = typeInto(box, QString::fromLatin1(c.code), [](const Probe &p) { return p.settled(); });
        p = probe();
        EXPECT_EQ(said.join(u'|').toStdString(), "Supplier SUNFOODS already exists. Show it to change it?");
        EXPECT_EQ(p.text(nameBox).toStdString(), "MY OWN NAME") << "the entries typed stay" << seen(p);
        key(QStringLiteral("F6"));
        answerBoxes([&](const Probe &p) { return p.settled() && p.text(box).isEmpty(); });
        closeScreen(form);
    }
}

// Purchase Orders: a loaded order's number takes no typing; what is typed is
// answered with how to change it, and the order stays.
TEST_F(RealInputEntryFlowDbTest, ALoadedPurchaseOrdersNumberSaysToClearFirst)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuEditPO"), QStringLiteral("frmPOEntry"), QStringLiteral("cboOrder"), QStringLiteral("cboClient=ACME")));
    typeInto(QStringLiteral("cboOrder"), QStringLiteral("PO-1002"),
             [](const Probe &p) { return p.text(QStringLiteral("cboSupplier")) == u"SUNFOODS"; });
    Probe p = waitFor([](const Probe &p) { return p.text(QStringLiteral("cboSupplier")) == u"SUNFOODS"; }, 5000);
    ASSERT_EQ(p.text(QStringLiteral("cboSupplier")), "SUNFOODS") << "the order loaded" << seen(p);

    focusOn(QStringLiteral("cboOrder"));
    type(QStringLiteral("X"));
    const QStringList said = answerBoxes([](const Probe &p) { return p.modal() == u"-"; });
    EXPECT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(said.join(u'|').contains(QLatin1String("PO-1002 stays while its document is shown. Press Clear - F6 first")))
        << said.join(u'|').toStdString();
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.settled(); });
    p = probe();
    EXPECT_EQ(p.text(QStringLiteral("cboOrder")), "PO-1002") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboSupplier")), "SUNFOODS") << "the order stays" << seen(p);

    // After Clear the box takes a number.
    key(QStringLiteral("F6"));
    answerBoxes([](const Probe &p) { return p.settled() && p.text(QStringLiteral("cboOrder")).isEmpty(); });
    focusOn(QStringLiteral("cboOrder"));
    type(QStringLiteral("PO9"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("cboOrder")) == u"PO9"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("cboOrder")), "PO9") << seen(p);
}

// Sales Orders under ACME: the number of BETA's order typed and Tab is said
// as BETA's; the number and the cursor stay, no new order opens under it.
TEST_F(RealInputEntryFlowDbTest, AnotherClientsSalesOrderNumberIsSaidAndKept)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into sales_order_master (client, order_no, status, warehouse) values ('BETA', 'SO-BETA-77', 'DATA ENTRY', 'WH01')")));
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuEditSO"), QStringLiteral("frmSOEntry"), QStringLiteral("cboOrder"), QStringLiteral("cboClient=ACME")));
    const QStringList said = typeInto(QStringLiteral("cboOrder"), QStringLiteral("SO-BETA-77"),
                                      [](const Probe &p) { return p.focus() == u"cboOrder"; });
    const Probe p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboOrder"; }, 5000);
    EXPECT_EQ(said.join(u'|').toStdString(), "Error! Sales order SO-BETA-77 belongs to client BETA.");
    EXPECT_EQ(p.text(QStringLiteral("cboOrder")), "SO-BETA-77") << seen(p);
    EXPECT_EQ(p.focus(), "cboOrder") << "the cursor stays for correcting" << seen(p);
    EXPECT_NE(p.text(QStringLiteral("txtStatus")), "DATA ENTRY") << "no new order opened" << seen(p);
}

// Receipts: the receipt type MANUAL typed and left shows the manual putaway
// it forces at once, before any save.
TEST_F(RealInputEntryFlowDbTest, AReceiptTypeTypedShowsTheLocationAssignItForces)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuIncoming"), QStringLiteral("frmReceipt"), QStringLiteral("cboReceiptType"), QStringLiteral("cboClient=ACME")));
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cboReceiptType")); }, 5000);
    ASSERT_NE(p.text(QStringLiteral("cboReceiptType")), "MANUAL") << seen(p);
    const QStringList said = typeInto(QStringLiteral("cboReceiptType"), QStringLiteral("MANUAL"),
                                      [](const Probe &p) { return p.text(QStringLiteral("cboLocAssign")) == u"MANUAL"; });
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("cboLocAssign")) == u"MANUAL"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("cboReceiptType")), "MANUAL") << said.join(u'|').toStdString() << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboLocAssign")), "MANUAL") << "shown as the type is taken" << seen(p);
}

// Products: a zone chosen from the list the Add button opens leaves the
// cursor on the zones list, so Return removes nothing.
TEST_F(RealInputEntryFlowDbTest, AZoneChosenForAProductLeavesTheCursorOnTheZonesList)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopMaster"), QStringLiteral("mnuItem"), QStringLiteral("frmProduct"), QStringLiteral("cboItem"), QStringLiteral("cboClient=ACME")));
    typeInto(QStringLiteral("cboItem"), QStringLiteral("CEREAL-500"),
             [](const Probe &p) { return !p.text(QStringLiteral("cboItemDescription")).isEmpty(); });
    const int zonesBefore = waitFor([](const Probe &p) { return p.settled(); }).gridRows(QStringLiteral("grdZones"));
    click(waitFor([](const Probe &p) { return p.enabled(QStringLiteral("cmdZone")); }).control(QStringLiteral("cmdZone")));
    Probe p = waitFor([](const Probe &p) {
        return p.modal() != u"-" && p.control(QStringLiteral("cmdSelect")).isValid() && p.control(QStringLiteral("Grid")).isValid();
    });
    ASSERT_TRUE(p.control(QStringLiteral("Grid")).isValid()) << "the zone list opened" << seen(p);
    // The last row of the list: a zone the item may not have yet.
    const int rows = p.gridRows(QStringLiteral("Grid"));
    ASSERT_GT(rows, 1) << seen(p);
    click(p.gridRow(QStringLiteral("Grid"), std::min(rows - 1, 1)));
    p = waitFor([](const Probe &p) { return !p.text(QStringLiteral("lblSelected")).isEmpty(); }, 5000);
    click(p.control(QStringLiteral("cmdSelect")));
    answerBoxes([](const Probe &p) { return p.modal() == u"-"; });
    p = waitFor([](const Probe &p) { return p.settled() && p.focus() != u"cmdZone"; }, 5000);
    EXPECT_EQ(p.focus(), "grdZones") << "the zones list takes the cursor" << seen(p);
    EXPECT_NE(p.focus(), "cmdZoneDelete") << seen(p);
    EXPECT_GE(p.gridRows(QStringLiteral("grdZones")), zonesBefore) << seen(p);
}

// Products: a zone added to the item's zones is the row highlighted, and it
// is an entry like a typed one: F12 (and Ctrl+F4, the window's close) asks before it is lost (No keeps the
// screen and the zone), and once the item is saved F12 closes at once with
// the zone stored.
TEST_F(RealInputEntryFlowDbTest, AZoneAddedToAProductIsHighlightedAndNotLostUnasked)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopMaster"), QStringLiteral("mnuItem"), QStringLiteral("frmProduct"), QStringLiteral("cboItem"), QStringLiteral("cboClient=ACME")));
    typeInto(QStringLiteral("cboItem"), QStringLiteral("CEREAL-500"),
             [](const Probe &p) { return !p.text(QStringLiteral("cboItemDescription")).isEmpty(); });
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cmdZone")); });
    const QString zones = QStringLiteral("grdZones");
    const int rowsBefore = p.gridRows(zones);
    QStringList listed;
    for (int row = 1; row <= rowsBefore; ++row)
        listed << p.cell(zones, row, 0);
    // The item's zones in the database: what a save stores and a close must not lose unasked.
    const auto storedZones = [this] {
        return scalar(QStringLiteral("select coalesce(string_agg(zone, ',' order by zone), '') from product_zoning "
                                             "where client = 'ACME' and item_no = 'CEREAL-500'"));
    };
    const QString storedBefore = storedZones();

    click(p.control(QStringLiteral("cmdZone")));
    p = waitFor([](const Probe &p) {
        return p.modal() != u"-" && p.control(QStringLiteral("cmdSelect")).isValid() && p.control(QStringLiteral("Grid")).isValid();
    });
    ASSERT_TRUE(p.control(QStringLiteral("Grid")).isValid()) << "the zone list opened" << seen(p);
    // A zone of the list the item has not yet.
    int pick = 0;
    QString zone;
    for (int row = 1; row <= p.rowsWhollyInView(QStringLiteral("Grid")) && pick == 0; ++row)
        if (!p.cell(QStringLiteral("Grid"), row, 0).isEmpty() && !listed.contains(p.cell(QStringLiteral("Grid"), row, 0))) {
            pick = row;
            zone = p.cell(QStringLiteral("Grid"), row, 0);
        }
    ASSERT_GT(pick, 0) << "a zone the item lacks; it has " << listed.join(u',').toStdString() << seen(p);
    click(p.gridRow(QStringLiteral("Grid"), pick));
    p = waitFor([](const Probe &p) { return !p.text(QStringLiteral("lblSelected")).isEmpty(); }, 5000);
    click(p.control(QStringLiteral("cmdSelect")));
    answerBoxes([](const Probe &p) { return p.modal() == u"-"; });
    p = waitFor([&](const Probe &p) { return p.settled() && p.gridRows(zones) > rowsBefore; }, 5000);
    ASSERT_EQ(p.gridRows(zones), rowsBefore + 1) << zone.toStdString() << " added" << seen(p);
    EXPECT_EQ(p.cell(zones, p.currentRow(zones), 0).toStdString(), zone.toStdString())
        << "the zone added is the row highlighted (row " << p.currentRow(zones) << ")" << seen(p);

    // F12 asks, and so does Ctrl+F4 (the window's close, the same road); No
    // keeps the screen with the zone added.
    for (const char *close : {"F12", "ctrl+F4"}) {
        SCOPED_TRACE(close);
        key(QString::fromLatin1(close));
        p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
        ASSERT_TRUE(p.messageBox()) << close << " asks before the zone added is lost" << seen(p);
        EXPECT_TRUE(p.message().startsWith(u"Changes may be lost")) << p.message().toStdString();
        key(QStringLiteral("n"));
        p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 5000);
        EXPECT_EQ(p.screen().toStdString(), "frmProduct") << "No keeps the screen" << seen(p);
        EXPECT_EQ(p.gridRows(zones), rowsBefore + 1) << seen(p);
        EXPECT_EQ(storedZones(), storedBefore) << "nothing is stored before the save";
    }

    // Saved: the zone is stored, and F12 closes with nothing to ask.
    key(QStringLiteral("F8"));
    answerBoxes([](const Probe &p) { return p.settled() && p.modal() == u"-"; }, 20000);
    EXPECT_TRUE(storedZones().split(u',').contains(zone)) << storedZones().toStdString();
    key(QStringLiteral("F12"));
    p = waitFor([](const Probe &p) { return p.messageBox() || (p.settled() && p.screen() != u"frmProduct"); }, 10000);
    EXPECT_FALSE(p.messageBox()) << "nothing left to lose: " << p.message().toStdString();
    EXPECT_NE(p.screen().toStdString(), "frmProduct") << seen(p);
}

// Fixed Assets: a save refused for a box left blank or wrong ("Please
// specify Location of Asset", "Purchase Price cannot be ZERO or Negative")
// puts the cursor in the box the message names once it is answered, wherever
// F8 was pressed; a stored asset shows its residual value in its box and its
// book value in the list.
TEST_F(RealInputEntryFlowDbTest, ASaveRefusedForABoxPutsTheCursorInThatBox)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuFixedAsset"), QStringLiteral("frmK7VFixedAsset"), QStringLiteral("cboCompany"), QStringLiteral("cboCompany=VANTREL;txtAssetID=FA-REACH01")));
    key(QStringLiteral("F7"));
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("cboLocation")) == u"WH01"; }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("cboLocation")).toStdString(), "WH01") << "the demo asset shown" << seen(p);
    // Its residual value in its box, its book value (the price, not yet depreciated) listed.
    EXPECT_EQ(p.text(QStringLiteral("txtBookValue")).toStdString(), "2000.00") << seen(p);
    const int bookColumn = p.column(QStringLiteral("Grid"), QStringLiteral("Book Value"));
    for (int row = 1; row <= p.rowsWhollyInView(QStringLiteral("Grid")); ++row)
        if (p.cell(QStringLiteral("Grid"), row, 0) == u"FA-REACH01")
            EXPECT_EQ(p.cell(QStringLiteral("Grid"), row, bookColumn).toStdString(), "38000.00") << seen(p);

    struct Case {
        const char *steps; // after the description of a new asset
        const char *from;  // the box F8 is pressed in
        const char *said, *box;
    } cases[] = {
        {"txtPurchaseValue=1000;txtBookValue=100", "txtPurchaseValue", "Please specify Location of Asset", "cboLocation"},
        {"txtPurchaseValue=0;txtBookValue=0", "txtBookValue", "Purchase Price cannot be ZERO or Negative", "txtPurchaseValue"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.steps);
        key(QStringLiteral("F6"));
        answerBoxes([](const Probe &p) { return p.text(QStringLiteral("txtAssetID")).isEmpty(); }, 10000);
        focusOn(QStringLiteral("txtAssetDescr"));
        type(QStringLiteral("ZQ refused asset"));
        waitFor([](const Probe &p) { return p.text(QStringLiteral("txtAssetDescr")).endsWith(u"asset"); }, 5000);
        runSteps(QString::fromLatin1(c.steps));
        focusOn(QString::fromLatin1(c.from));
        key(QStringLiteral("F8"));
        p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
        ASSERT_TRUE(p.messageBox()) << "the save is refused" << seen(p);
        EXPECT_EQ(p.message().toStdString(), c.said);
        key(QStringLiteral("Return"));
        p = waitFor([&](const Probe &p) { return p.settled() && !p.messageBox() && p.focus() == QLatin1String(c.box); }, 5000);
        EXPECT_EQ(p.focus().toStdString(), c.box) << "the cursor is in the box the message names" << seen(p);
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_fixed_asset where asset_descr like 'ZQ refused%'")).toStdString(),
              "0")
        << "nothing refused is stored";
}

// Equipment: a save refused for the equipment number left blank puts the
// cursor in that box once the message is answered, so a code scanned next
// lands there and not in the description F8 was pressed in.
TEST_F(RealInputEntryFlowDbTest, KeysTypedAfterARefusalLandInTheBoxItNames)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopSetup"), QStringLiteral("mnuEquipment"), QStringLiteral("frmEquipment"), QStringLiteral("txtEquipmentType"), QStringLiteral("txtEquipmentType=VESSEL;txtDescription=ZQ scanned boat")));
    focusOn(QStringLiteral("txtDescription"));
    key(QStringLiteral("F8"));
    Probe p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "the save is refused" << seen(p);
    EXPECT_EQ(p.message().toStdString(), "Please specify Equipment Number.");
    key(QStringLiteral("Return"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox() && p.focus() == u"txtEquipmentNo"; }, 5000);
    EXPECT_EQ(p.focus().toStdString(), "txtEquipmentNo") << seen(p);
    // The scanner's code, typed at once.
    type(QStringLiteral("ZQVSL1"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("txtEquipmentNo")) == u"ZQVSL1"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtEquipmentNo")).toStdString(), "ZQVSL1") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtDescription")).toStdString(), "ZQ scanned boat") << "the description untouched";
}

// Fixed Assets: the depreciation method and the location are lists, yet a
// code typed into them and left with Tab is taken as the list's choice is: a
// method typed shows its description and enables the boxes it needs (the
// rate for a reducing balance, the amount for a straight line); a location
// it does not know is said and kept, selected, for correcting; a box emptied
// with keys holds no code, so the save asks for the location.
TEST_F(RealInputEntryFlowDbTest, AMethodOrLocationTypedIsTakenAsTheListsChoice)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuFixedAsset"), QStringLiteral("frmK7VFixedAsset"), QStringLiteral("cboCompany"), QStringLiteral("cboCompany=VANTREL")));

    const struct {
        const char *method, *description, *enabled, *disabled;
    } methods[] = {
        {"REDUCING_BALANCE", "Reducing balance", "txtDepreciationRate", "txtDepreciationAmount"},
        {"STRAIGHT_LINE", "Straight line", "txtDepreciationAmount", "txtDepreciationRate"},
    };
    for (const auto &m : methods) {
        SCOPED_TRACE(m.method);
        const QStringList said = typeInto(QStringLiteral("cboDepreciationMethod"), QString::fromLatin1(m.method),
                                          [&](const Probe &p) {
                                              return p.focus() != u"cboDepreciationMethod"
                                                  && p.text(QStringLiteral("txtDepreciationDescr")).startsWith(QLatin1String(m.description));
                                          });
        const Probe p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
        EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
        EXPECT_EQ(p.text(QStringLiteral("cboDepreciationMethod")).toStdString(), m.method) << seen(p);
        EXPECT_TRUE(p.text(QStringLiteral("txtDepreciationDescr")).startsWith(QLatin1String(m.description))) << seen(p);
        EXPECT_TRUE(p.enabled(QString::fromLatin1(m.enabled))) << m.enabled << seen(p);
        EXPECT_FALSE(p.enabled(QString::fromLatin1(m.disabled))) << m.disabled << seen(p);
    }

    // An unknown location: said, kept selected with the cursor in its box.
    QStringList said = typeInto(QStringLiteral("cboLocation"), QStringLiteral("NOWHERE"),
                                [](const Probe &p) { return p.focus() == u"cboLocation"; });
    Probe p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    EXPECT_EQ(said.filter(QStringLiteral("NOWHERE not found.")).size(), 1) << said.join(u'|').toStdString();
    EXPECT_EQ(p.text(QStringLiteral("cboLocation")).toStdString(), "NOWHERE") << seen(p);
    EXPECT_EQ(p.focus().toStdString(), "cboLocation") << seen(p);
    EXPECT_TRUE(p.text(QStringLiteral("txtLocation")).isEmpty()) << seen(p);

    // Corrected: the location's name shows.
    said = typeInto(QStringLiteral("cboLocation"), QStringLiteral("OFFICE"),
                    [](const Probe &p) { return p.focus() != u"cboLocation"; });
    p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
    EXPECT_EQ(p.text(QStringLiteral("txtLocation")).toStdString(), "Office") << seen(p);

    // Emptied with keys: no code, no name, and the save asks for it.
    runSteps(QStringLiteral("cboLocation="));
    p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    EXPECT_TRUE(p.text(QStringLiteral("cboLocation")).isEmpty()) << seen(p);
    EXPECT_TRUE(p.text(QStringLiteral("txtLocation")).isEmpty()) << seen(p);
    focusOn(QStringLiteral("txtAssetDescr"));
    type(QStringLiteral("ZQ typed asset"));
    waitFor([](const Probe &p) { return p.text(QStringLiteral("txtAssetDescr")).endsWith(u"asset"); }, 5000);
    runSteps(QStringLiteral("txtPurchaseValue=1000;txtDepreciationPeriod=5;txtBookValue=100"));
    key(QStringLiteral("F8"));
    p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    EXPECT_EQ(p.message().toStdString(), "Please specify Location of Asset") << seen(p);
    key(QStringLiteral("Return"));
    waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 5000);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from acc_fixed_asset where asset_descr like 'ZQ typed%'")).toStdString(),
              "0")
        << "nothing stored without its location";
}

// Fixed Assets: an asset ID typed and left with Tab shows the asset whole, as
// Find does: its method's description, the boxes its method enables (as
// picking the method does), money in its currency's form and its list row as
// the current one. Its description emptied, F8 says so with the cursor in
// it; F12 asks before the change is lost (No keeps the screen); and a new
// asset typed is not lost unasked either.
TEST_F(RealInputEntryFlowDbTest, AnAssetTypedAndLeftShowsWholeAndItsEntriesAreNotLostUnasked)
{
    ASSERT_NO_FATAL_FAILURE(startOnScreen(QStringLiteral("mnuTopBilling"), QStringLiteral("mnuFixedAsset"), QStringLiteral("frmK7VFixedAsset"), QStringLiteral("cboCompany")));
    Probe p = waitFor([](const Probe &p) { return p.settled(); }, 10000);
    EXPECT_EQ(p.text(QStringLiteral("cboCompany")).trimmed().isEmpty(), p.text(QStringLiteral("txtCompanyName")).isEmpty())
        << "a company name only beside its code" << seen(p);
    runSteps(QStringLiteral("cboCompany=VANTREL"));
    const QStringList said = typeInto(QStringLiteral("txtAssetID"), QStringLiteral("FA-REACH01"),
                                      [](const Probe &p) { return p.text(QStringLiteral("cboLocation")) == u"WH01"; });
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("cboLocation")) == u"WH01"; }, 10000);
    ASSERT_EQ(p.text(QStringLiteral("cboLocation")).toStdString(), "WH01") << "the ID typed loads the asset: "
                                                                            << said.join(u'|').toStdString() << seen(p);
    const QString method = p.text(QStringLiteral("cboDepreciationMethod"));
    ASSERT_FALSE(method.isEmpty()) << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtDepreciationDescr")).toStdString(),
              scalar("select param_desc from parameter where param_group = 'DEPRECIATION' and param_code = '" + method
                     + "'")
                  .toStdString())
        << seen(p);
    EXPECT_EQ(p.enabled(QStringLiteral("txtDepreciationRate")), method == u"REDUCING_BALANCE") << seen(p);
    EXPECT_EQ(p.enabled(QStringLiteral("txtDepreciationAmount")), method == u"STRAIGHT_LINE") << seen(p);
    EXPECT_TRUE(p.text(QStringLiteral("txtPurchaseValue")).endsWith(u".00")) << seen(p);
    EXPECT_EQ(p.cell(QStringLiteral("Grid"), p.currentRow(QStringLiteral("Grid")), 0).toStdString(), "FA-REACH01")
        << "the list's current row is the asset shown" << seen(p);

    // The description emptied: said, the cursor in it, nothing saved.
    focusOn(QStringLiteral("txtAssetDescr"));
    key(QStringLiteral("ctrl+a"));
    key(QStringLiteral("BackSpace"));
    focusOn(QStringLiteral("txtPurchaseValue"));
    key(QStringLiteral("F8"));
    p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "the save is refused" << seen(p);
    EXPECT_EQ(p.message().toStdString(), "Please specify Asset Description");
    key(QStringLiteral("Return"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox() && p.focus() == u"txtAssetDescr"; }, 5000);
    EXPECT_EQ(p.focus().toStdString(), "txtAssetDescr") << seen(p);
    EXPECT_FALSE(scalar("select asset_descr from acc_fixed_asset where asset_id = 'FA-REACH01'").isEmpty());

    // F12 asks before the change is lost; No keeps the screen.
    key(QStringLiteral("F12"));
    p = waitFor([](const Probe &p) { return p.messageBox(); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "F12 asks" << seen(p);
    EXPECT_EQ(p.message().toStdString(), "Changes may be lost when closed. Proceed?");
    key(QStringLiteral("n"));
    p = waitFor([](const Probe &p) { return p.settled() && !p.messageBox(); }, 5000);
    EXPECT_EQ(p.screen().toStdString(), "frmK7VFixedAsset") << "No keeps the screen" << seen(p);

    // Cleared (answered Yes if asked), then a new asset typed: F12 asks too.
    key(QStringLiteral("F6"));
    answerBoxes([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtAssetID")).isEmpty(); }, 10000);
    runSteps(QStringLiteral("txtAssetID=ZQNEW1"));
    focusOn(QStringLiteral("txtAssetDescr"));
    type(QStringLiteral("ZQ new asset"));
    runSteps(QStringLiteral("txtPurchaseValue=1800"));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtPurchaseValue")) == u"1800.00"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtPurchaseValue")).toStdString(), "1800.00") << seen(p);
    key(QStringLiteral("F12"));
    p = waitFor([](const Probe &p) { return p.messageBox() || (p.settled() && p.screen() != u"frmK7VFixedAsset"); }, 10000);
    ASSERT_TRUE(p.messageBox()) << "F12 asks before a new asset typed is lost" << seen(p);
    EXPECT_EQ(p.message().toStdString(), "Changes may be lost when closed. Proceed?");
    key(QStringLiteral("y"));
    p = waitFor([](const Probe &p) { return p.settled() && p.screen() != u"frmK7VFixedAsset"; }, 10000);
    EXPECT_NE(p.screen().toStdString(), "frmK7VFixedAsset") << "Yes closes" << seen(p);
}

// Clients: the screen opens with the cursor in Client Code, as Customers and
// Suppliers open in their key box: a code typed at once after the menu
// choice, with Tab, shows that client, never going to the letters list.
TEST_F(RealInputEntryFlowDbTest, ClientsOpensWithTheCursorInClientCode)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    const QString name = scalar("select client_name from client_master where client = 'CORAL'");
    ASSERT_FALSE(name.isEmpty());
    click(waitFor([](const Probe &p) { return p.menu(QStringLiteral("mnuTopMaster")).isValid(); }).menu(QStringLiteral("mnuTopMaster")));
    click(waitFor([](const Probe &p) { return p.menu(QStringLiteral("mnuClients")).isValid(); }).menu(QStringLiteral("mnuClients")));
    // Typed at once, as the screen opens.
    type(QStringLiteral("CORAL"));
    key(QStringLiteral("Tab"));
    const QStringList said = answerBoxes([&](const Probe &p) { return p.text(QStringLiteral("cboClientName")) == name; }, 20000);
    const Probe p = waitFor([&](const Probe &p) { return p.settled() && p.text(QStringLiteral("cboClientName")) == name; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtClientCode")).toStdString(), "CORAL") << said.join(u'|').toStdString() << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboClientName")).toStdString(), name.toStdString()) << seen(p);
}

// Sales Order Details: a line saved keeps the product for the next line with
// its name and units, never the code alone.
TEST_F(RealInputEntryFlowDbTest, ASavedSalesOrderLineLeavesNoProductCodeWithoutItsName)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    QString order;
    ASSERT_NO_FATAL_FAILURE(enterSalesOrderWithLine(order));
    const Probe p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
    const QString item = p.text(QStringLiteral("cboItem"));
    EXPECT_EQ(item.isEmpty(), p.text(QStringLiteral("cboItemName")).isEmpty())
        << "code '" << item.toStdString() << "' beside name '" << p.text(QStringLiteral("cboItemName")).toStdString() << "'"
        << seen(p);
    EXPECT_EQ(item.isEmpty(), p.text(QStringLiteral("cboUOM2")).isEmpty()) << "and its unit" << seen(p);
}

} // namespace

namespace {

// Receipts: Clear - F6 on the Details page with its line entry empty clears
// the receipt and brings the header page to the front with the cursor in the
// receipt number, so a number typed at once (no pause after F6) loads that
// receipt, never lands in the product box.
TEST_F(RealInputEntryFlowDbTest, ClearOnTheReceiptDetailsPageThenANumberTypedAtOnceLoadsThatReceipt)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    QStringList said;
    ASSERT_NO_FATAL_FAILURE(openReceiptDetails(&said));
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("cboItemNo")).isValid(); }, 5000);
    ASSERT_TRUE(p.control(QStringLiteral("cboItemNo")).isValid()) << said.join(u'|').toStdString() << seen(p);
    ASSERT_EQ(p.text(QStringLiteral("txtStatus")), "DATA ENTRY") << seen(p);
    ASSERT_TRUE(p.text(QStringLiteral("cboItemNo")).isEmpty()) << seen(p);

    focusOn(QStringLiteral("cboItemNo"));
    key(QStringLiteral("F6"));
    type(QStringLiteral("RC90000001"));
    key(QStringLiteral("Tab"));
    said = answerBoxes([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtStatus")) == u"ASN ENTRY"; }, 10000);
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtStatus")) == u"ASN ENTRY"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("cboReceiptNo")), "RC90000001") << said.join(u'|').toStdString() << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtStatus")), "ASN ENTRY") << said.join(u'|').toStdString() << seen(p);
    EXPECT_FALSE(said.join(u'|').contains(QLatin1String("Invalid Product ID"))) << said.join(u'|').toStdString();
    EXPECT_TRUE(p.text(QStringLiteral("cboItemNo")).isEmpty()) << seen(p);
}

} // namespace
