// A warehouse day on the real database, through the screens' own routines:
// a new client (served from WH01, back orders allowed), its customer,
// supplier and item are made on their screens; a purchase order is entered,
// released and received in part, the receipt checked in at its locations;
// an order of more than is free, with "Back Order" ticked, is released
// short, picked on the task screen, despatched and confirmed delivered while
// its back order stays open (a third of its pick packed, the rest going out
// loose); the rest of the purchase order arrives, the order is released
// again for what is outstanding, picked onto a pallet at the despatch grid,
// packed (the packing list offers the back order's pick only, not what was
// delivered), despatched, loaded on a truck and confirmed, and only then
// closes. The
// documents of the day are read back from PDF, and every stock figure of
// the item is checked at each step.
#include "inbound/frmPOEntry.h"
#include "inbound/ReceiptDetailPage.h"
#include "inbound/ReceiptHeaderPage.h"
#include "inbound/frmReceipt.h"
#include "support/NamedControl.h"
#include "master/frmClient.h"
#include "master/frmCustomer.h"
#include "master/ProductPages.h"
#include "master/frmProduct.h"
#include "master/frmSupplier.h"
#include "operations/frmWhseTask.h"
#include "outbound/frmDeliveryConfirm.h"
#include "outbound/frmDeliveryOrder.h"
#include "outbound/frmPackDespatch.h"
#include "outbound/frmSOEntry.h"
#include "outbound/SOEntryLinesPage.h"
#include "outbound/frmTruckLoading.h"

#include <QLabel>

#include "OutputTestSupport.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "output/ReportClass.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerSession.h"
#include "session/SessionGlobals.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the screens one after another on one fixture and compares the database with figures
// worked out beforehand. Each helper does one step of the day through a screen's own handlers; the
// steps that make a receipt, order or delivery order return its number, which the test body hands
// to the next step. What links the steps is otherwise in the database, under client DAY, so they
// must run in the order the test calls them. Answers to message boxes are queued before the call
// that raises them, and boxes() puts the texts shown into failure messages.
class WarehouseDayDbTest : public SignedOnDbTest
{
protected:
    // Calls DatabaseTest's set-up directly rather than SignedOnDbTest's, because the sign-on is
    // made here as ADMIN. The access level and group are put in the session before signOnSession,
    // and the warehouse is set before the main frame or a screen exists.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so it has
        // to be asked for here; otherwise the lines below would go on to use a database that may
        // not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        session.AccessLvl = 50; // client maintenance is the administrator's
        session.User_Group = QStringLiteral("ADMINISTRATORS");
        signOnSession(QStringLiteral("ADMIN"), reportsFolder());
        if (HasFatalFailure())
            return;
        // Goods received notes and previews as a site that prints them.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "update system_config set cfg_value = 'Y' where cfg_code in ('prtGRN', 'PRINTPREVIEW')")));
        // The current warehouse is kept in two places, the pickers' session and the globals, and
        // both must say WH01.
        pickers::setSessionValuesForTest({});
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        Globals().Current_Warehouse = QStringLiteral("WH01");
        // The right to release sales orders, needed by both releases of the day. It is a global
        // and outlives the test, so TearDown takes it back.
        Globals().User_SO_Release = true;
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    // Undoes the set-up from the outside in: the report window first, then the main frame, then
    // whatever still waits for deletion, and the base class last.
    void TearDown() override
    {
        Close_Report_Window();
        frame.reset();
        // An object given to deleteLater goes when its deferred delete event is delivered. Sending
        // those events here ends such objects before the base class's teardown, not at some later
        // point in another test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Globals().User_SO_Release = false;
        SignedOnDbTest::TearDown();
    }

    // The texts of the message boxes shown, joined with a bar. Streamed into the checks, it tells
    // why a screen refused a step when the database shows merely that nothing was saved.
    std::string boxes() const { return messages.texts().join(u'|').toStdString(); }

    // Gives null when the framework opens nothing or a screen of another class, since dynamic_cast
    // yields null for both; callers check the result before using it. Events are processed once so
    // that what the opening has posted is done before the fields are filled.
    template <typename Form>
    Form *open(const QString &form, const QString &option, const QString &tag = {})
    {
        auto *w = dynamic_cast<Form *>(Open_Screen(form, option, QStringLiteral("Day"), tag));
        QCoreApplication::processEvents();
        return w;
    }

    // Finds the tab by the key in its data, so the test does not depend on the order of the tabs.
    // An unknown key changes nothing and reports nothing; the fields looked up afterwards would
    // then be on a page that is not in front.
    static void page(QTabBar *tabs, const QString &key)
    {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toString() == key)
                tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }

    // Replaces the whole list with one entry and selects it, so the current text and the current
    // index agree. Typing the text alone could leave the index on another entry.
    static void setItem(QComboBox *box, const QString &text)
    {
        clearList(box);
        box->addItem(text);
        box->setCurrentIndex(0);
    }

    // The item's stock as one line: on hand, free, allocated (reserved on the
    // stock), picked (on the order's picked pallets), and the order line's
    // ordered / allocated / picked / back order quantities and statuses.
    std::string figures()
    {
        // The sums give null when no row matches, and concat_ws drops nulls, so each is coalesced
        // to 0 to keep its place in the line. Picked goods still count as on hand: after the first
        // pick the line reads onhand=60 free=0 reserved=0 picked=60. trim_scale takes off trailing
        // zeros, so 60.000 reads 60.
        const QString stock = scalar(QStringLiteral(
            "select concat_ws(' ', 'onhand=' || trim_scale(coalesce(sum(qty) filter (where stock_status <> 'RECEIVING'), 0)), "
            "'free=' || trim_scale(coalesce(sum(qty - qty_reserved) filter (where stock_status = 'AVAIL'), 0)), "
            "'reserved=' || trim_scale(coalesce(sum(qty_reserved), 0)), "
            "'picked=' || trim_scale(coalesce(sum(qty) filter (where stock_status = 'PICKED'), 0))) "
            "from stock where client = 'DAY' and item_no = 'DAY-ITEM'"));
        // Counts on a single order line for the item, as the day makes just one order. Before that
        // order exists no row is found and the text after the bar is empty, which the check after
        // the first receipt expects. The two statuses are the line's, then the order's.
        const QString line = scalar(QStringLiteral(
            "select concat_ws(' ', 'ordered=' || trim_scale(l.qty_ordered), 'allocated=' || trim_scale(l.qty_allocated), "
            "'picked=' || trim_scale(l.qty_picked), 'backorder=' || trim_scale(l.qty_backorder), "
            "l.status || '/' || h.status) "
            "from sales_order_line l join sales_order_master h on h.client = l.client and h.order_no = l.order_no "
            "where l.client = 'DAY' and l.item_no = 'DAY-ITEM'"));
        return (stock + QStringLiteral(" | ") + line).toStdString();
    }

    // The report the screen last set up, written to a PDF and read back.
    QString reportText(const QString &name)
    {
        // Exports whatever the report engine holds at that moment, so it has to run before another
        // report is set up. The name decides the file in the test's data folder; the same name
        // twice writes to the same path.
        QString pdf = dataFolder.filePath(name + QStringLiteral(".pdf"));
        Report_Engine().Export_Report(pdf);
        return pdfText(pdf);
    }

    // Sets a document up from its template, without relying on what a screen left in the engine,
    // then reads it back. The PDF is named after the template: "Load Manifest.rpt" gives "Load
    // Manifest.pdf".
    QString documentText(const QString &templateFile, const QStringList &parameters)
    {
        Report_Engine().reportName(templateFile);
        // Report parameters are numbered from 1 and the list from 0: for the delivery order, DAY
        // becomes parameter 1 and the order's number parameter 2.
        for (int i = 0; i < parameters.size(); ++i)
            Report_Engine().Parm_List(i + 1, parameters[i]);
        return reportText(QFileInfo(templateFile).completeBaseName());
    }

    void makeClientCustomerAndSupplier();
    void makeItem();
    void enterPurchaseOrder();
    QString receive(const QString &qty, const QString &location);
    QString enterAndReleaseOrder();
    void pick(const QString &order);
    QString despatch(const QString &order);
    void confirmDelivery(const QString &deliveryOrder);
    void releaseAgain(const QString &order);
    void pack(const QString &order, const QString &toPack, const QString &qty, const QString &carton);
    void load(const QString &deliveryOrder);

    // The main window of the test, shown in SetUp before a screen is opened and destroyed in
    // TearDown while the session still stands.
    std::unique_ptr<TestMainFrame> frame;
};

// The client has to be saved first, since the customer and the supplier are both entered under its
// code. Each save is checked in the database before the next screen is opened, so a refusal shows
// up at the screen that caused it.
void WarehouseDayDbTest::makeClientCustomerAndSupplier()
{
    auto *client = open<frmClient>(QStringLiteral("frmClient"), QStringLiteral("mnuClient"));
    ASSERT_NE(client, nullptr);
    client->cmdClear();
    child<QLineEdit>(client, "txtClientCode")->setText(QStringLiteral("DAY"));
    child<LookupCombo>(client, "cboClientName")->setEditText(QStringLiteral("Day Trading Ltd"));
    child<QLineEdit>(client, "txtStreet")->setText(QStringLiteral("7 Depot Road"));
    child<QLineEdit>(client, "txtCity")->setText(QStringLiteral("Singapore"));
    child<LookupCombo>(client, "cboCountry")->setEditText(QStringLiteral("SG"));
    child<QLineEdit>(client, "txtPostCode")->setText(QStringLiteral("460010"));
    page(child<QTabBar>(client, "tabPage"), QStringLiteral("CONFIGURATION"));
    // These three methods are given as the one entry of their lists, so the client is saved with
    // known values whatever the lists would have offered.
    setItem(child<LookupCombo>(client, "cboPickMethod"), QStringLiteral("FIFO"));
    setItem(child<LookupCombo>(client, "cboPutawayMethod"), QStringLiteral("MANUAL"));
    setItem(child<LookupCombo>(client, "cboPickSeqMethod"), QStringLiteral("LOCATION"));
    child<QCheckBox>(client, "chkBackOrderFlag")->setChecked(true);
    bool ticked = false;
    // The warehouse is looked for by the code in the entry's user data, not by its visible text.
    // The flag makes a missing WH01 fail here rather than later, when a receipt or an order asks
    // for that warehouse.
    for (int i = 0; i < child<QListWidget>(client, "lstWarehouse")->count(); ++i) {
        QListWidgetItem *item = child<QListWidget>(client, "lstWarehouse")->item(i);
        if (item->data(Qt::UserRole).toString() == u"WH01") {
            item->setCheckState(Qt::Checked);
            ticked = true;
        }
    }
    ASSERT_TRUE(ticked) << "WH01 is listed";
    client->cmdSave();
    ASSERT_EQ(scalar("select concat_ws('|', client_name, backorder_flag) from client_master where client = 'DAY'"),
              "Day Trading Ltd|Y")
        << boxes();
    ASSERT_EQ(scalar("select string_agg(warehouse, ',') from client_warehouse where client = 'DAY'"), "WH01");

    auto *customer = open<frmCustomer>(QStringLiteral("frmCustomer"), QStringLiteral("mnuCustomer"));
    ASSERT_NE(customer, nullptr);
    child<LookupCombo>(customer, "cboClient")->setEditText(QStringLiteral("DAY"));
    // Setting the edit text does not choose an entry from the list, so the screen's own handler
    // for the choice is called directly. The same is done on the other screens after a client, an
    // item or a warehouse is filled in.
    customer->cboClient_Click();
    child<QLineEdit>(customer, "txtCustomer")->setText(QStringLiteral("DAYSHOP"));
    child<LookupCombo>(customer, "cboCustName")->setEditText(QStringLiteral("Day Shop"));
    child<QLineEdit>(customer, "txtStreet")->setText(QStringLiteral("1 Bedok North"));
    child<QLineEdit>(customer, "txtCity")->setText(QStringLiteral("Singapore"));
    child<LookupCombo>(customer, "cboCountry")->setEditText(QStringLiteral("SG"));
    child<QLineEdit>(customer, "txtPostCode")->setText(QStringLiteral("460010"));
    customer->cmdSave();
    ASSERT_EQ(scalar("select customer_name from customer_master where client = 'DAY' and customer = 'DAYSHOP'"), "Day Shop")
        << boxes();

    auto *supplier = open<frmSupplier>(QStringLiteral("frmSupplier"), QStringLiteral("mnuSupplier"));
    ASSERT_NE(supplier, nullptr);
    supplier->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("DAY"));
    supplier->cboClient_Click();
    supplier->findChild<QLineEdit *>(QStringLiteral("txtSupplierCode"))->setText(QStringLiteral("FASTCOURIER"));
    // The handler must be in place before the drop-down is called: a modal dialog keeps that call
    // from returning until it is closed, and the test would hang there. The dialog is closed by
    // reject.
    handleNextModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    supplier->cboSupplierName_DropDown();
    supplier->cmdSave();
    ASSERT_EQ(scalar("select status from supplier_master where client = 'DAY' and supplier = 'FASTCOURIER'"), "APPROVED")
        << boxes();
}

// Makes an item with three packing levels: a pallet of 40 cartons, a carton of 12 each and the
// each itself, so a full pallet is 480 each. The quantities of the day are all given in EA, the
// lowest level.
void WarehouseDayDbTest::makeItem()
{
    auto *form = open<frmProduct>(QStringLiteral("frmProduct"), QStringLiteral("mnuItem"), QStringLiteral("g_fItem"));
    ASSERT_NE(form, nullptr);
    form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("DAY"));
    form->findChild<QComboBox *>(QStringLiteral("cboItem"))->setEditText(QStringLiteral("DAY-ITEM"));
    messages.answer(Msg::Yes); // Add new item code?
    form->cmdGet();
    form->findChild<QComboBox *>(QStringLiteral("cboItemDescription"))->setEditText(QStringLiteral("Day Muesli 500g"));
    // As the guide ticks them: the receipt asks for the lot and the expiry date.
    form->findChild<QCheckBox *>(QStringLiteral("chkLot"))->setChecked(true);
    form->findChild<QCheckBox *>(QStringLiteral("chkExpiry"))->setChecked(true);
    form->findChild<QLineEdit *>(QStringLiteral("txtPreAlert"))->setText(QStringLiteral("30"));
    form->findChild<FlexGrid *>(QStringLiteral("grdZones"))->AddItem(QStringLiteral("A"));
    // The units can be entered once the item has a zone, so the page is told the grid's row count
    // after the zone is added; the check below makes sure that the frame did open.
    form->basicPage()->Enable_UOM_Frame(form->findChild<FlexGrid *>(QStringLiteral("grdZones"))->Rows());
    ASSERT_TRUE(form->findChild<QGroupBox *>(QStringLiteral("fraUOM"))->isEnabled());
    // The pallet as the defaults give it, then the carton of 12 and the each, dimensions from Calculate.
    form->basicPage()->addUnit();
    // Two rows are the heading and one line; the other grid checks in these helpers count in the
    // same way.
    ASSERT_EQ(form->findChild<FlexGrid *>(QStringLiteral("grdUOM"))->Rows(), 2) << boxes();
    for (const char *qty : {"12", "1"}) {
        // Both quantities begin with 1, so the second character is looked at as well: "1" ends
        // there and "12" does not. For the last level alone the packing is chosen by hand, as EA.
        if (qty[0] == '1' && qty[1] == 0)
            ASSERT_TRUE(Find_In_List(QStringLiteral("EA"), form->findChild<QComboBox *>(QStringLiteral("cboPacking"))));
        form->findChild<QLineEdit *>(QStringLiteral("txtQty"))->setText(QString::fromLatin1(qty));
        ASSERT_TRUE(Find_In_List(QStringLiteral("EA"), form->findChild<QComboBox *>(QStringLiteral("cboUnit"))));
        // Offered once the level's quantity and unit are given.
        ASSERT_TRUE(form->findChild<QPushButton *>(QStringLiteral("cmdAutoCalcDim"))->isEnabled()) << qty;
        // Calculate comes before the unit is added, so that the level is stored with its
        // dimensions. The truck loading step relies on this, because it insists that the each has
        // a weight other than zero.
        form->basicPage()->autoCalculate();
        form->basicPage()->addUnit();
    }
    form->cmdSave();
    // Aggregated in the order of seq_no, so the check covers the order of the levels too, from the
    // pallet down to the each.
    ASSERT_EQ(scalar("select string_agg(packing || ':' || pkg_qty::text || ':' || uom, ',' order by seq_no) from product_uom "
                     "where client = 'DAY' and item_no = 'DAY-ITEM'"),
              "PALLET:40:CTN,CTN:12:EA,EA:1:EA")
        << boxes();
    ASSERT_EQ(scalar("select lot_no || expiry_dt from product_master where client = 'DAY' and item_no = 'DAY-ITEM'"), "YY");
}

// Fetching a number that does not exist yet creates the order in DATA ENTRY; the line is then
// added on the second tab and the order released from the first. The 100 each are what the two
// receipts, 60 and 40, later use up.
void WarehouseDayDbTest::enterPurchaseOrder()
{
    auto *po = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(po, nullptr);
    ctl<LookupCombo>(po, "cboClient")->setEditText(QStringLiteral("DAY"));
    ctl<LookupCombo>(po, "cboOrder")->setEditText(QStringLiteral("PO-DAY"));
    ctl<LookupCombo>(po, "cboSupplier")->setEditText(QStringLiteral("FASTCOURIER"));
    po->cmdGet();
    ASSERT_EQ(scalar("select status from purchase_order where client = 'DAY' and po_no = 'PO-DAY'"), "DATA ENTRY") << boxes();
    ctl<QTabBar>(po, "tabPage")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ctl<LookupCombo>(po, "cboItem")->setEditText(QStringLiteral("DAY-ITEM"));
    po->Load_Item_Settings();
    ctl<LookupCombo>(po, "cboUnit2")->setEditText(QStringLiteral("EA"));
    ctl<QLineEdit>(po, "txtQty2")->setText(QStringLiteral("100"));
    po->cmdSave();
    ASSERT_EQ(ctl<FlexGrid>(po, "grdOrder")->Rows(), 2) << boxes();
    ctl<QTabBar>(po, "tabPage")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(po->PO_Authorisation_Required) << "a new client's purchase orders need no second user";
    po->cmdRelease_Click();
    EXPECT_EQ(ctl<QLabel>(po, "lblStatus")->text(), "WAITING") << boxes();
}

// A MANUAL receipt of the purchase order: one line at its location, checked
// in (the stock stands where it was put), its goods received note read.
QString WarehouseDayDbTest::receive(const QString &qty, const QString &location)
{
    // This helper returns a value, and the ASSERT macros can be used only in functions returning
    // void. It therefore checks with EXPECT and returns an empty number where it cannot go on,
    // which the test body asserts on.
    auto *form = open<frmReceipt>(QStringLiteral("frmReceipt"), QStringLiteral("mnuIncoming"), QStringLiteral("g_fIncoming"));
    EXPECT_NE(form, nullptr);
    if (!form)
        return {};
    form->cmdClear();
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("DAY"));
    // The header is filled from the top, with each field's handler called before the next field is
    // set, as an operator leaving the boxes would do. The handlers may change later fields, so
    // values set too early could be lost.
    form->headerPage()->cboClient_LostFocus();
    ctl<LookupCombo>(form, "cboReceiptType")->setCurrentText(QStringLiteral("MANUAL"));
    form->headerPage()->cboReceiptType_Click();
    ctl<LookupCombo>(form, "cboLocAssign")->setCurrentText(QStringLiteral("MANUAL"));
    form->headerPage()->cboLocAssign_Click();
    ctl<LookupCombo>(form, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
    form->headerPage()->cboWarehouse_Click();
    ctl<LookupCombo>(form, "cboCheckIn")->setCurrentText(QStringLiteral("IN01"));
    ctl<LookupCombo>(form, "cboPurchase")->setCurrentText(QStringLiteral("PO-DAY"));
    form->cmdSave();
    const QString receipt = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    EXPECT_FALSE(receipt.isEmpty()) << boxes();
    if (receipt.isEmpty())
        return {};
    page(ctl<QTabBar>(form, "tabPage"), QStringLiteral("DETAIL"));
    ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(0);
    ctl<LookupCombo>(form, "cboItemNo")->setCurrentText(QStringLiteral("DAY-ITEM"));
    // The item's defaults are applied before the unit, quantity, lot and expiry are filled in, so
    // that they cannot overwrite what the test enters. They also have to run before the lot and
    // expiry boxes are checked for being enabled.
    form->detailPage()->Apply_Item_Defaults();
    ctl<LookupCombo>(form, "cboUOM2")->setCurrentText(QStringLiteral("EA"));
    ctl<QLineEdit>(form, "txtQty2")->setText(qty);
    ctl<QLineEdit>(form, "txtQty2")->setEnabled(true);
    // The item tracks lot and expiry: both boxes take them.
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLotNo")->isEnabled());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtExpiry")->isEnabled());
    ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("LDAY"));
    // Reckoned from today, so the goods are a year from expiry on whatever day the test runs.
    ctl<QLineEdit>(form, "txtExpiry")->setText(QDate::currentDate().addYears(1).toString(Qt::ISODate));
    ctl<LookupCombo>(form, "cboLocation")->setCurrentText(location);
    form->cmdSave();
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 2) << boxes();
    page(ctl<QTabBar>(form, "tabPage"), QStringLiteral("HEADER"));
    // The receipt is fetched again on the header page after its line is saved, and the check-in
    // button is read after that.
    form->cmdGet();
    // With the MANUAL location assignment the guide presses "Confirm Receipt".
    EXPECT_EQ(ctl<QPushButton>(form, "cmdCheckIn")->text(), "Confirm Receipt");
    messages.answer(Msg::Yes); // Receipt detail entry completed?
    form->cmdCheckIn_Click();
    EXPECT_EQ(scalar("select status from receipt_master where receipt_no = '" + receipt + "'"), "CLOSED") << boxes();
    // All stock rows of the receipt are joined, so goods split over two rows or locations would
    // fail the check as well. For the first receipt the text is B02-05-1:60:AVAIL: followed by the
    // item's default grade.
    EXPECT_EQ(scalar("select string_agg(location || ':' || trim_scale(qty) || ':' || stock_status || ':' || grade, ',') "
                     "from stock where receipt_no = '" + receipt + "'"),
              location + u':' + qty + QStringLiteral(":AVAIL:")
                  + scalar("select default_grade from product_master where client = 'DAY' and item_no = 'DAY-ITEM'"))
        << "checked in where it was put, in the item's grade";
    // Check-in itself leaves the goods received note in the report engine, as SetUp has switched
    // its printing on. It is read straight away, and its file carries the receipt number so that
    // the second note does not overwrite the first.
    EXPECT_EQ(Report_Engine().reportName(), "Goods Received Note.rpt");
    const QString grn = reportText(QStringLiteral("grn-") + receipt);
    EXPECT_TRUE(grn.contains(receipt) && grn.contains(QStringLiteral("DAY-ITEM"))) << grn.toStdString();
    // The same screen is opened again for the second receipt, so this one is closed and its events
    // are worked off first.
    Close_Screen(form);
    QCoreApplication::processEvents();
    return receipt;
}

// 100 ordered with "Back Order" ticked while 60 are free: 60 allocated and
// picks generated, 40 on back order.
QString WarehouseDayDbTest::enterAndReleaseOrder()
{
    auto *form = open<frmSOEntry>(QStringLiteral("frmSOEntry"), QStringLiteral("mnuSOEntry"));
    EXPECT_NE(form, nullptr);
    if (!form)
        return {};
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("DAY"));
    form->cboClient_LostFocus();
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("DAYSHOP"));
    form->Customer_Activate();
    ctl<QCheckBox>(form, "chkBackOrder")->setChecked(true);
    messages.answer(Msg::Yes); // Create new Sales Order ?
    form->cmdSave();
    const QString order = ctl<LookupCombo>(form, "cboOrder")->currentText();
    EXPECT_TRUE(order.startsWith(QStringLiteral("SO"))) << boxes();
    if (order.isEmpty())
        return {};
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(1);
    ctl<LookupCombo>(form, "cboItem")->setCurrentText(QStringLiteral("DAY-ITEM"));
    form->linesPage()->cboItem_LostFocus();
    // Free stock is read on the line before a quantity is entered. It must be the 60 just
    // received, which makes the 100 below exceed it and brings up the question about going on.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQtyFree")->text().toDouble(), 60) << "the received stock is free for the order";
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("100"));
    messages.answer(Msg::Yes); // ... is greater than Free Qty (60). Continue?
    form->cmdSave();
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSales")->Rows(), 2) << boxes();
    // Entering the line takes nothing: the 60 stay free and both allocated and back order stand at
    // 0. The split into 60 and 40 comes with the release.
    EXPECT_EQ(figures(), "onhand=60 free=60 reserved=0 picked=0 | ordered=100 allocated=0 picked=0 backorder=0 "
                         "WAITING/DATA ENTRY");

    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(0);
    // Clears what earlier steps left, then queues the answers in the order in which the boxes
    // appear: the notice of the release first, the question about pick tasks second.
    messages.clear();
    messages.answer(Msg::Ok);  // released
    messages.answer(Msg::Yes); // Generate Pick Tasks Now?
    form->cmdRelease_Click();
    // The 60 allocated lie in one location, so one pick task is enough for them.
    EXPECT_EQ(scalar("select count(*) from works_order_task where doc_no = '" + order + "' and movement = 'P'"), "1") << boxes();
    Close_Screen(form);
    QCoreApplication::processEvents();
    return order;
}

// The operator takes the order's open works order on the task screen and confirms it whole.
void WarehouseDayDbTest::pick(const QString &order)
{
    // Closed works orders are left out because the order gets a second one after the second
    // release. In that round this finds the new one, where a plain minimum would give the first,
    // already picked.
    const QString wo = scalar("select min(works_order_no) from works_orders where doc_no = '" + order + "' and status <> 'CLOSED'");
    ASSERT_FALSE(wo.isEmpty()) << "a works order to pick";
    // Built on the stack and loaded by hand instead of through the screen framework, so it goes
    // when the function returns, also when an ASSERT leaves early. The despatch, packing, loading
    // and confirming steps do the same.
    frmWhseTask screen;
    screen.Load();
    child<LookupCombo>(&screen, "cboOperator")->setEditText(QStringLiteral("ADMIN"));
    // The operator is chosen before the works order is fetched, so that the offer to assign the
    // order has someone to assign it to.
    screen.cboOperator_Click();
    messages.clear();
    messages.answer(Msg::Yes); // ... is not assigned to any operator. Assign?
    child<LookupCombo>(&screen, "cboWoNo")->setEditText(wo);
    screen.cmdGet();
    ASSERT_EQ(child<LookupCombo>(&screen, "cboWoNo")->currentText(), wo) << boxes();
    // More than the heading row: there must be a task to confirm, or confirming them all would
    // prove nothing.
    ASSERT_GT(child<FlexGrid>(&screen, "Grid")->Rows(), 1) << boxes();
    messages.clear();
    messages.answer(Msg::Ok); // confirmed
    // Answering No ends the work after this works order, so the status checked below is that of
    // the order fetched here.
    messages.answer(Msg::No); // Continue with next Work Order?
    screen.cmdConfirmALL_Click();
    EXPECT_EQ(scalar("select status from works_orders where works_order_no = '" + wo + "'"), "CLOSED") << boxes();
}

// The despatch screen makes the delivery order of the picked order; its document is read back.
QString WarehouseDayDbTest::despatch(const QString &order)
{
    frmDeliveryOrder form;
    form.Load();
    ctl<LookupCombo>(&form, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("DAY"));
    form.cboClient_LostFocus();
    // The order number is looked up in column 2 of the grid. Row 0 is the heading, so a usable row
    // is 1 or higher.
    const int row = findGridRow(ctl<FlexGrid>(&form, "grdSO"), 2, order);
    EXPECT_GT(row, 0) << "the picked order waits for despatch; " << boxes();
    if (row < 0)
        return {};
    ctl<FlexGrid>(&form, "grdSO")->setRow(row);
    form.grdSO_DblClick();
    // Of these three copy boxes, only the last asks for a copy.
    ctl<QLineEdit>(&form, "txtCopy(0)")->setText(QStringLiteral("0"));
    ctl<QLineEdit>(&form, "txtCopy(1)")->setText(QStringLiteral("0"));
    ctl<QLineEdit>(&form, "txtCopy(2)")->setText(QStringLiteral("1"));
    messages.answer(Msg::Yes); // Make and preview them now?
    form.cmdPreview();
    Close_Report_Window();
    // The status singles out the delivery order just made. At the second despatch the first one
    // has already been confirmed and is CLOSED, so the query passes over it and gives the new
    // number.
    const QString deliveryOrder = scalar("select max(delivery_order_no) from delivery_order where client = 'DAY' and order_no = '"
                                         + order + "' and status = 'DO PRINT'");
    EXPECT_FALSE(deliveryOrder.isEmpty()) << boxes();
    // The document is set up afresh from its template with client and number, so the text read
    // does not depend on what the preview left in the engine.
    const QString text = documentText(QStringLiteral("Delivery Order.rpt"), {QStringLiteral("DAY"), deliveryOrder});
    EXPECT_TRUE(text.contains(deliveryOrder) && text.contains(QStringLiteral("DAY-ITEM"))) << text.toStdString();
    return deliveryOrder;
}

// Enters the date and the recipient and saves, which closes the delivery order. Whether the sales
// order closes with it depends on what is outstanding: it stays open after the first delivery with
// 40 on back order, and closes after the second.
void WarehouseDayDbTest::confirmDelivery(const QString &deliveryOrder)
{
    frmDeliveryConfirm form;
    // A form built directly gets no tag from the framework, so it is set here, and before Load, so
    // that the form has it while loading.
    setTag(&form, QStringLiteral("g_fDOConfirm"));
    form.Load();
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("DAY"));
    form.cboClient_Chosen();
    ctl<LookupCombo>(&form, "cboDO")->setCurrentText(deliveryOrder);
    form.cmdGet();
    ctl<QLineEdit>(&form, "txtDeliveredDate")->setText(QDate::currentDate().toString(Qt::ISODate));
    ctl<QLineEdit>(&form, "txtRecipient")->setText(QStringLiteral("Ann"));
    form.cmdSave();
    EXPECT_EQ(scalar("select status from delivery_order where delivery_order_no = '" + deliveryOrder + "'"), "CLOSED")
        << boxes();
}

// Fetches the existing order instead of making one and presses the same release button. The stock
// for the 40 must have been received first. Afterwards nothing is outstanding and the button has
// to be disabled.
void WarehouseDayDbTest::releaseAgain(const QString &order)
{
    auto *form = open<frmSOEntry>(QStringLiteral("frmSOEntry"), QStringLiteral("mnuSOEntry"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("DAY"));
    form->cboClient_LostFocus();
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(order);
    form->cmdGet();
    ASSERT_TRUE(ctl<QPushButton>(form, "cmdRelease")->isEnabled()) << "an order waiting on back order can be released again; " << boxes();
    messages.clear();
    messages.answer(Msg::Ok);  // released
    messages.answer(Msg::Yes); // Generate Pick Tasks Now?
    form->cmdRelease_Click();
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdRelease")->isEnabled()) << boxes();
    Close_Screen(form);
    QCoreApplication::processEvents();
}

// The packing list: of what is left to pack of the order's pick (toPack:
// picked, less what delivery orders carry and what is packed besides) qty
// packed into one carton on one pallet, the packing closed and its list read.
void WarehouseDayDbTest::pack(const QString &order, const QString &toPack, const QString &qty, const QString &carton)
{
    frmPackDespatch form;
    form.Load();
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("DAY"));
    ctl<QTabBar>(&form, "tabOrderType")->setCurrentIndex(0);
    ctl<LookupCombo>(&form, "cboOrderNo")->setCurrentText(order);
    form.Load_Order_Lines();
    // The heading and the order's single line; that line is then row 1 in the calls below.
    ASSERT_EQ(ctl<FlexGrid>(&form, "grdOrderItem")->Rows(), 2) << boxes();
    // First round: 60 picked, nothing delivered or packed, so 60. Second round: 100 picked less
    // the 60 delivered is 40. The 20 packed earlier are part of those 60, and taking them off
    // again would wrongly give 20.
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdOrderItem")->TextMatrix(1, 5), toPack)
        << "what was picked and is neither delivered nor packed yet";
    ctl<FlexGrid>(&form, "grdOrderItem")->setRow(1);
    form.grdOrderItem_Click();
    // The pallet's number is made from the carton's, so the two rounds use different pallets,
    // PLT-CTN-DAY1 and PLT-CTN-DAY2.
    ctl<LookupCombo>(&form, "cboPallet")->setCurrentText(QStringLiteral("PLT-") + carton);
    ctl<LookupCombo>(&form, "cboCarton")->setCurrentText(carton);
    ctl<QLineEdit>(&form, "txtBoxWeight")->setText(QStringLiteral("10"));
    ctl<QLineEdit>(&form, "txtQty")->setText(qty);
    form.cmdAdd_Click();
    const QString packing = ctl<LookupCombo>(&form, "cboPacking")->currentText();
    ASSERT_TRUE(packing.startsWith(QStringLiteral("SH"))) << boxes();
    // Each call makes a packing of its own, so the sum over its lines is just the quantity added
    // here, 20 in the first round and 40 in the second.
    EXPECT_EQ(scalar("select trim_scale(sum(qty)) from shipment_packing_line where shipment_no = '" + packing + "'"), qty);
    messages.answer(Msg::Yes); // Close Shipment Packing?
    form.cmdClose_Click();
    EXPECT_EQ(ctl<QLabel>(&form, "lblStatus")->text(), "CLOSED") << boxes();
    form.Print_Packing_List(true);
    Close_Report_Window();
    // Closing the window leaves the report set up in the engine, so the list is exported as the
    // screen prepared it. The carton in the name keeps the two lists in separate files.
    const QString list = reportText(QStringLiteral("packing-") + carton);
    EXPECT_TRUE(list.contains(QStringLiteral("Packing List")) && list.contains(order) && list.contains(carton))
        << list.toStdString();
}

// Truck loading: the delivery order on a new load, the manifest printed and read.
void WarehouseDayDbTest::load(const QString &deliveryOrder)
{
    frmTruckLoading form;
    form.Load();
    ctl<LookupCombo>(&form, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("DAY"));
    form.cboClient_LostFocus();
    // Column 1 holds the delivery order's number in this grid. The delivery order must still be
    // unconfirmed here, so loading comes before confirmDelivery.
    const int r = findGridRow(ctl<FlexGrid>(&form, "grdUnSelected"), 1, deliveryOrder);
    ASSERT_GT(r, 0) << "the delivery order waits for a truck; " << boxes();
    ctl<FlexGrid>(&form, "grdUnSelected")->setRow(r);
    form.grdUnSelected_Click();
    messages.answer(Msg::Yes);
    form.cmdSelect_Click();
    const QString loadRef = ctl<LookupCombo>(&form, "cboLoadRef")->currentText();
    ASSERT_TRUE(loadRef.startsWith(QStringLiteral("TR"))) << boxes();
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdSelected")->Rows(), 2);
    // The load's summary: the 40 each at their unit's stored weight and
    // volume (no pallet recorded), to the thousandth whatever the numeric
    // format of quantities.
    const QString unit = QStringLiteral("from product_uom where client = 'DAY' and item_no = 'DAY-ITEM' and packing = 'EA'");
    // The 40 is fixed, so this helper fits the second delivery and not the first of 60. The total
    // is rounded after multiplying: an each of 0.5125 would give 20.500, shown as 20.5.
    const QString weight = scalar("select trim_scale(round(40 * weight, 3)) " + unit);
    // Without a weight both sides could be empty or 0 and the comparison would pass without
    // testing anything.
    ASSERT_FALSE(weight.isEmpty() || weight == u"0") << "the each has a weight";
    EXPECT_EQ(ctl<QLabel>(&form, "lblWeight")->text(), weight);
    EXPECT_EQ(ctl<QLabel>(&form, "lblVolume")->text(), scalar("select trim_scale(round(40 * volume, 3)) " + unit));
    ctl<QLineEdit>(&form, "txtCopy(0)")->setText(QStringLiteral("1"));
    form.cmdPreview();
    Close_Report_Window();
    const QString manifest = documentText(QStringLiteral("Load Manifest.rpt"), {loadRef});
    EXPECT_TRUE(manifest.contains(deliveryOrder)) << manifest.toStdString();
}

TEST_F(WarehouseDayDbTest, ANewClientsDayFromPurchaseOrderToTheTruckKeepsEveryFigure)
{
    makeClientCustomerAndSupplier();
    // A failed ASSERT leaves just the helper it stands in, so the test body has to ask after each
    // void helper and stop there. Going on would bury the first cause under the failures that
    // follow from it.
    ASSERT_FALSE(HasFatalFailure());
    makeItem();
    ASSERT_FALSE(HasFatalFailure());
    enterPurchaseOrder();
    ASSERT_FALSE(HasFatalFailure());

    // 60 of the 100 arrive.
    const QString first = receive(QStringLiteral("60"), QStringLiteral("B02-05-1"));
    ASSERT_FALSE(first.isEmpty());
    // The receipt is booked against the purchase order line as well: 60 of 100, so the purchase
    // order is still open for the second receipt.
    EXPECT_EQ(scalar("select trim_scale(qty_received) from purchase_order_line where po_no = 'PO-DAY'"), "60");
    EXPECT_EQ(figures(), "onhand=60 free=60 reserved=0 picked=0 | ");

    // The order: 60 allocated, 40 on back order.
    const QString order = enterAndReleaseOrder();
    ASSERT_FALSE(order.isEmpty());
    // 100 ordered less the 60 free leaves 40 on back order. The goods have not moved, so they are
    // still on hand, but reserved: free is 60 - 60 = 0.
    EXPECT_EQ(figures(), "onhand=60 free=0 reserved=60 picked=0 | ordered=100 allocated=60 picked=0 backorder=40 "
                         "BACK ORDER/PICKING");

    pick(order);
    ASSERT_FALSE(HasFatalFailure());
    // The pick turns the reservation into picked stock, so reserved falls to 0. The line's
    // allocated stays at 60: it counts what the order has been given so far and is not reduced by
    // picking.
    EXPECT_EQ(figures(), "onhand=60 free=0 reserved=0 picked=60 | ordered=100 allocated=60 picked=60 backorder=40 "
                         "BACK ORDER/PICKED");

    // A third packed, all despatched and delivered: the order stays open on its back order.
    pack(order, QStringLiteral("60"), QStringLiteral("20"), QStringLiteral("CTN-DAY1"));
    ASSERT_FALSE(HasFatalFailure());
    const QString firstDelivery = despatch(order);
    ASSERT_FALSE(firstDelivery.isEmpty());
    confirmDelivery(firstDelivery);
    // The stock is gone, yet the order line keeps its history: 60 allocated and picked, 40 still
    // owed. That back order holds both line and order at BACK ORDER.
    EXPECT_EQ(figures(), "onhand=0 free=0 reserved=0 picked=0 | ordered=100 allocated=60 picked=60 backorder=40 "
                         "BACK ORDER/BACK ORDER");
    EXPECT_EQ(scalar("select coalesce(date_closed::text, 'open') from sales_order_master where order_no = '" + order + "'"),
              "open");

    // The other 40 arrive; the order is released again for what is outstanding.
    const QString second = receive(QStringLiteral("40"), QStringLiteral("B02-04-1"));
    ASSERT_FALSE(second.isEmpty());
    // 60 and 40 make up the 100 ordered, so the purchase order closes with the second receipt.
    EXPECT_EQ(scalar("select status from purchase_order where po_no = 'PO-DAY'"), "CLOSED");
    // The arrival alone gives the order nothing. The 40 are free stock and the back order stands
    // until the order is released again.
    EXPECT_EQ(figures(), "onhand=40 free=40 reserved=0 picked=0 | ordered=100 allocated=60 picked=60 backorder=40 "
                         "BACK ORDER/BACK ORDER");
    releaseAgain(order);
    ASSERT_FALSE(HasFatalFailure());
    // The second release adds to the first: allocated goes from 60 to 100 and back order from 40
    // to 0, while picked stays at 60 until the new pick is confirmed.
    EXPECT_EQ(figures(), "onhand=40 free=0 reserved=40 picked=0 | ordered=100 allocated=100 picked=60 backorder=0 "
                         "PICKING/PICKING");
    pick(order);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(figures(), "onhand=40 free=0 reserved=0 picked=40 | ordered=100 allocated=100 picked=100 backorder=0 "
                         "PICKED/PICKED");
    // The pick pallet stands at the warehouse's despatch grid (the order names
    // none), and the movements record the 40 leaving the receipt's location.
    EXPECT_EQ(scalar("select string_agg(distinct s.location || '/' || p.location, ',') from stock s "
                     "join pallet p on p.pallet_no = s.pallet_no "
                     "where s.client = 'DAY' and s.stock_status = 'PICKED' and s.qty > 0"),
              "OUT01/OUT01");
    // The highest works order number of the order is the second pick's. The movement is a change
    // of quantity at one location, so before and after name the same place, and 40 down to 0 gives
    // -40.
    EXPECT_EQ(scalar("select string_agg(m.location_before || '>' || m.location_after || ':' "
                     "|| trim_scale(m.qty_after - m.qty_before), ',' order by m.movement_id) from stock_movement m "
                     "where m.client = 'DAY' and m.move_type = 'W' and m.location_before is not null "
                     "and m.doc_ref = (select max(works_order_no) from works_orders where doc_no = '" + order + "')"),
              "B02-04-1>B02-04-1:-40");

    // Packed, despatched, loaded and delivered: now the order closes. What is
    // to pack is the back order's 40: the first delivery's 60 went out, 20
    // of them packed.
    pack(order, QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("CTN-DAY2"));
    ASSERT_FALSE(HasFatalFailure());
    const QString secondDelivery = despatch(order);
    ASSERT_FALSE(secondDelivery.isEmpty());
    // The back order goes out on a delivery order of its own; the closed first one is not used
    // again.
    EXPECT_NE(secondDelivery, firstDelivery);
    EXPECT_EQ(scalar("select trim_scale(sum(qty)) from delivery_order_line where delivery_order_no = '" + secondDelivery + "'"),
              "40");
    load(secondDelivery);
    ASSERT_FALSE(HasFatalFailure());
    confirmDelivery(secondDelivery);
    // Now allocated and picked both equal the 100 ordered and nothing is owed, so the confirmed
    // delivery closes the line and the order together.
    EXPECT_EQ(figures(), "onhand=0 free=0 reserved=0 picked=0 | ordered=100 allocated=100 picked=100 backorder=0 "
                         "CLOSED/CLOSED");
}

} // namespace
