// Entry screens as a new user meets them with a real keyboard and mouse
// (Xvfb, openbox, xdotool; the fixture is RealInput.h): a stored master's
// code typed and left with Tab shows it as stored (entries typed first are
// not lost unasked); a purchase order's number is locked while it is shown;
// a sales order number of another client is said and kept; a receipt type
// that forces manual putaway shows it at once; a zone chosen for a product
// leaves the cursor on the zones list, never on Remove; and a saved sales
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
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuEditPO"),
                                       QStringLiteral("frmPOEntry"), QStringLiteral("cboOrder")));
    runSteps(QStringLiteral("cboClient=ACME"));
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
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuEditSO"),
                                       QStringLiteral("frmSOEntry"), QStringLiteral("cboOrder")));
    runSteps(QStringLiteral("cboClient=ACME"));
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
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuIncoming"),
                                       QStringLiteral("frmReceipt"), QStringLiteral("cboReceiptType")));
    runSteps(QStringLiteral("cboClient=ACME"));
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
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopMaster"), QStringLiteral("mnuItem"),
                                       QStringLiteral("frmProduct"), QStringLiteral("cboItem")));
    runSteps(QStringLiteral("cboClient=ACME"));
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
