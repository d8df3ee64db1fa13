// One order's road from packing to the truck on the real database, through
// the screens a clerk uses: the picked demo order DEMO-CHAIN1 is attached on
// Carton Item Packing under a new number, packed by an EAN and by a
// qualified scan into a new carton, the carton measured, the packing list
// and carton label printed, the packing closed; the despatch screen
// generates its delivery order; Shipment Loading attaches that delivery
// order to a new shipment (the closed packing hands the order on) and loads
// its pallet into container C1; Truck Loading puts it and a
// second printed order of the client on a new load and prints the manifest,
// the invoices and the summary. Each screen, opened again, shows what was
// stored.
#include "outbound/frmDeliveryOrder.h"
#include "outbound/frmPackCtnItem.h"
#include "outbound/PackDetailPage.h"
#include "outbound/PackHeaderPage.h"
#include "outbound/frmShipmentLoad.h"
#include "outbound/frmTruckLoading.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "output/ReportClass.h"
#include "output/ReportPrinters.h"
#include "OutputTestSupport.h"
#include "PackingDbFixture.h"
#include "pickers/PickerSession.h"
#include "session/LoginClass.h"
#include "support/NamedControl.h"
#include "support/UiDriver.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Holds one helper for each screen of the chain, and each helper hands back the number its screen
// made for the next one to use. The helpers return a value, so they can't use the ASSERT macros,
// which need a void function. They record failures with EXPECT, and return an empty string when
// the order's row isn't found so that the test body can stop there.
class PackingChainEndToEndDbTest : public PackingDbTest
{
protected:
    // packOnCartonItemPacking installs a session that lives in one of its inner blocks. The
    // fixture's own session goes back in here before the base class tears down, so that the
    // tear-down runs on a session object that still exists, even if the helper was left early.
    void TearDown() override
    {
        installSession(&session);
        PackingDbTest::TearDown();
    }

    // Joins the texts of the message boxes shown so far with a bar. It is appended to the checks
    // because a screen that refuses a step usually says why in a box, and the failed value alone
    // would not tell.
    std::string boxes() const { return messages.texts().join(u'|').toStdString(); }

    // Exports a report to a PDF in the temporary folder and reads its text back. The file takes
    // the template's name, so "Load Manifest.rpt" becomes "Load Manifest.pdf", and a second export
    // of the same template uses the same path again.
    QString documentText(const QString &templateFile, const QStringList &parameters)
    {
        ReportClass &report = Report_Engine();
        report.reportName(templateFile);
        // Report parameters count from 1 and the list from 0: for the invoice, parameters[0] (the
        // client) goes to parameter 1 and parameters[1] (the invoice number) to parameter 2.
        for (int i = 0; i < parameters.size(); ++i)
            report.Parm_List(i + 1, parameters[i]);
        QString pdf = m_temp.filePath(QFileInfo(templateFile).completeBaseName() + QStringLiteral(".pdf"));
        report.Export_Report(pdf);
        return pdfText(pdf);
    }

    // Carton Item Packing: attach, pack, measure, print, close. Answers the
    // packing number; carton and pallet through the arguments.
    QString packOnCartonItemPacking(QString &carton, QString &pallet);
    // This and the next two helpers return the number they made, or an empty string when the row
    // they need is missing from the grid.
    QString generateDeliveryOrder();
    QString loadIntoContainer(const QString &packing, const QString &deliveryOrder);
    QString loadTruck(const QString &deliveryOrder);

    // Takes both the exported PDFs and the files of the fake printers; the folder is removed with
    // the fixture object.
    QTemporaryDir m_temp;
};

QString PackingChainEndToEndDbTest::packOnCartonItemPacking(QString &carton, QString &pallet)
{
    frmPackCtnItem form;
    form.Load();
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.detailPage()->Load_Data_Identifiers(QStringLiteral("ACME"));
    // Customer, vehicle and driver are chosen before the packing number is made; the test expects
    // these same three values when it opens the packing again.
    ctl<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    ctl<LookupCombo>(&form, "cboVehicle")->setCurrentText(QStringLiteral("TRK01"));
    ctl<LookupCombo>(&form, "cboDriver")->setCurrentText(QStringLiteral("Sam"));
    form.cmdGet();
    // The column that holds the number differs by screen: the order is in column 1 here and in
    // column 2 on the despatch screen, while Shipment Loading has the delivery order in column 3.
    const int row = findGridRow(ctl<FlexGrid>(&form, "grdSO"), 1, QStringLiteral("DEMO-CHAIN1"));
    EXPECT_GT(row, 0) << "the picked order is offered; " << boxes();
    if (row < 0)
        return {};
    ctl<FlexGrid>(&form, "grdSO")->setRow(row);
    // Answers are queued ahead of the call that asks. The click below raises the question while it
    // runs, so an answer given after it would come too late.
    messages.answer(Msg::Yes); // New Packing Reference?
    form.headerPage()->grdSO_Click();
    const QString number = ctl<LookupCombo>(&form, "cboShipmentNo")->currentText();
    EXPECT_TRUE(number.startsWith(QStringLiteral("SH"))) << boxes();

    ctl<QTabBar>(&form, "tabPage")->setCurrentIndex(1);
    // Column 2 is the quantity still to pack: 24 here, and 0 once the two scans of 12 are in.
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdOrderItem")->TextMatrix(findGridRow(ctl<FlexGrid>(&form, "grdOrderItem"), 0, QStringLiteral("CEREAL-500")), 2), "24");
    form.detailPage()->cmdNewCarton_Click();
    // The carton number is made by the screen, so it is read back from the combo; the scan text,
    // the printed papers and the reopened screen are all checked with this value.
    carton = ctl<LookupCombo>(&form, "cboCarton")->currentText();
    EXPECT_TRUE(carton.startsWith(QStringLiteral("CT"))) << carton.toStdString();

    // 12 by a qualified scan that names the new carton and the order's pick
    // pallet (cereal needs its lot and expiry date), then a carton of 12 by
    // its EAN into the carton and pallet the scan left chosen; nothing is
    // left to pack after that.
    pallet = QStringLiteral("PKCHAIN1");
    // The input method has to match the kind of scan: tab 2 for the qualified text here, tab 1 for
    // the plain EAN further down.
    ctl<QTabBar>(&form, "tabInputMethod")->setCurrentIndex(2);
    // Each piece is a hash sign, one letter and the value, so with pallet PKCHAIN1 the %1 piece
    // reads #PPKCHAIN1. Both values are filled in by a single arg call.
    ctl<QLineEdit>(&form, "txtBarcode")->setText(QStringLiteral("#ICEREAL-500#Q12#P%1#C%2#LTL2601#E20270131").arg(pallet, carton));
    form.detailPage()->txtBarcode_Enter();
    // Checks the database between the two scans, so that a wrong quantity can be traced to the
    // scan that caused it; the sum of 24 below would not show which one failed.
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from shipment_packing_line where client = 'ACME' "
                                    "and order_no = 'DEMO-CHAIN1'")),
              "12")
        << boxes();
    // The EAN scan carries no pallet or carton of its own, so it depends on what the first scan
    // left chosen on the screen.
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboPallet")->currentText(), pallet);
    ctl<QTabBar>(&form, "tabInputMethod")->setCurrentIndex(1);
    // No quantity is entered with this code; the rise of the stored sum from 12 to 24 shows that
    // it counts as 12 units.
    ctl<QLineEdit>(&form, "txtBarcode")->setText(QStringLiteral("18880000000014"));
    form.detailPage()->txtBarcode_Enter();
    // Puts several facts in one text so that one comparison covers them: the sum of 24 units, the
    // lowest grade 01, and the count of 1 that proves both scans went into the same carton.
    EXPECT_EQ(scalar(QStringLiteral("select sum(l.qty) || '/' || min(l.grade) || '/' || count(distinct l.carton_no) "
                                    "|| '/' || min(c.pallet_no) from shipment_packing_line l "
                                    "join shipment_packing_carton c using (client, shipment_no, carton_no) "
                                    "where l.client = 'ACME' and l.order_no = 'DEMO-CHAIN1'")),
              "24/01/1/PKCHAIN10")
        << boxes();
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdOrderItem")->TextMatrix(findGridRow(ctl<FlexGrid>(&form, "grdOrderItem"), 0, QStringLiteral("CEREAL-500")), 2), "0");

    // The sizes are stored by cmdSave, before anything is printed; height 36 and weight 13 are
    // read again when the packing is reopened.
    ctl<QLineEdit>(&form, "txtBoxHeight")->setText(QStringLiteral("36"));
    ctl<QLineEdit>(&form, "txtBoxWidth")->setText(QStringLiteral("30"));
    ctl<QLineEdit>(&form, "txtBoxDepth")->setText(QStringLiteral("24"));
    ctl<QLineEdit>(&form, "txtBoxWeight")->setText(QStringLiteral("13"));
    form.cmdSave();

    // Carton label and packing list, printed (into PDF files); after the
    // packing list the packing is closed.
    {
        LoginClass login; // not the support user: the label is printed, not previewed
        login.User_ID = QStringLiteral("CLERK1");
        login.Signed_On = true;
        login.ReportPath = reportsFolder();
        login.DataPath = dataFolder.path();
        login.Support_User_ID = QStringLiteral("HOBKERZ4");
        installSession(&login);
        // LABELS is the one printer on offer, so the carton label and the packing list both go to
        // it. The object notes the name of the printer for each print and writes the output into
        // the temporary folder.
        FakePrinters printers({QStringLiteral("LABELS")}, m_temp.path());
        installPrinterSystem(&printers);
        form.detailPage()->cmdPrintCarton_Click();
        EXPECT_EQ(printers.printed, QStringList{QStringLiteral("LABELS")}) << boxes();
        EXPECT_TRUE(pdfText(printers.output(QStringLiteral("LABELS"))).contains(carton));
        // Queued before cmdPrint because the question comes up while that call runs. This Yes is
        // what leads to the CLOSED status checked at the end.
        messages.answer(Msg::Yes); // Closing Shipment?
        form.cmdPrint();
        // The list of prints keeps growing: one entry after the label, two after the packing list.
        EXPECT_EQ(printers.printed.size(), 2) << boxes();
        // Asks for the output of the same printer a second time; by now it is the packing list and
        // no longer the carton label.
        const QString listed = pdfText(printers.output(QStringLiteral("LABELS")));
        EXPECT_TRUE(listed.contains(QStringLiteral("Packing List")) && listed.contains(carton)
                    && listed.contains(QStringLiteral("Pallet ") + pallet + u' ')
                    && listed.contains(QStringLiteral("DEMO-CHAIN1")))
            << listed.toStdString();
        // The fake printers are local to this block, so they are taken out of the program before
        // the block ends; otherwise it would keep a pointer to an object that is gone.
        installPrinterSystem(nullptr);
    }
    installSession(&session); // the label's session let go of the program's
    EXPECT_EQ(ctl<QLabel>(&form, "lblStatus")->text(), "CLOSED") << boxes();
    return number;
}

// Marks the packed order on the despatch screen and lets the preview make its delivery order. The
// number is then read from the database by client and order, not from the screen.
QString PackingChainEndToEndDbTest::generateDeliveryOrder()
{
    frmDeliveryOrder form;
    form.Load();
    ctl<LookupCombo>(&form, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    // Setting the combo's text from code moves no focus, so the handler a clerk would trigger by
    // leaving the field is called by hand. The other screens need the same for their client and
    // container fields.
    form.cboClient_LostFocus();
    const int row = findGridRow(ctl<FlexGrid>(&form, "grdSO"), 2, QStringLiteral("DEMO-CHAIN1"));
    EXPECT_GT(row, 0) << "the packed order waits for despatch; " << boxes();
    if (row < 0)
        return {};
    ctl<FlexGrid>(&form, "grdSO")->setRow(row);
    form.grdSO_DblClick();
    // The row is looked up again after the double click, so the check for the Y mark in column 0
    // does not depend on the order keeping its old row.
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdSO")->TextMatrix(findGridRow(ctl<FlexGrid>(&form, "grdSO"), 2, QStringLiteral("DEMO-CHAIN1")), 0), "Y") << boxes();
    // Two of the copy counts are set to 0 and the third to 1, so the preview runs with a single
    // copy asked for.
    ctl<QLineEdit>(&form, "txtCopy(0)")->setText(QStringLiteral("0"));
    ctl<QLineEdit>(&form, "txtCopy(1)")->setText(QStringLiteral("0"));
    ctl<QLineEdit>(&form, "txtCopy(2)")->setText(QStringLiteral("1"));
    messages.answer(Msg::Yes); // the preview makes the delivery order: go ahead
    form.cmdPreview();
    // The preview window is closed while the form that opened it still exists.
    Close_Report_Window();
    const QString deliveryOrder = scalar(QStringLiteral(
        "select delivery_order_no from delivery_order where client = 'ACME' and order_no = 'DEMO-CHAIN1'"));
    EXPECT_FALSE(deliveryOrder.isEmpty()) << boxes();
    // Grouping by status folds the delivery order's lines into one row: a second pallet would show
    // up in the comma list, and the quantities add up to the 24 units packed.
    EXPECT_EQ(scalar(QStringLiteral("select status || '/' || string_agg(l.pallet_no, ',') || '/' || sum(l.qty) "
                                    "from delivery_order d join delivery_order_line l using (delivery_order_no) "
                                    "where d.delivery_order_no = '%1' group by d.status")
                         .arg(deliveryOrder)),
              "DO PRINT/PKCHAIN10/24");
    return deliveryOrder;
}

// Attaches the delivery order to a new shipment and loads its pallet. The packing number is passed
// in merely to prove that the shipment got a number of its own.
QString PackingChainEndToEndDbTest::loadIntoContainer(const QString &packing, const QString &deliveryOrder)
{
    frmShipmentLoad form;
    form.Load();
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.cboClient_LostFocus();
    ctl<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    // Called after client and customer are set, since the offered delivery orders are looked for
    // right after it.
    form.Load_Delivery_Orders();
    const int row = findGridRow(ctl<FlexGrid>(&form, "grdSO"), 3, deliveryOrder);
    EXPECT_GT(row, 0) << "the delivery order of the packed order is offered; " << boxes();
    // Row 0 is the grid's heading, so a usable row number starts at 1.
    if (row <= 0)
        return {};
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdSO")->TextMatrix(row, 0), "N");
    // Carrier and vessel are entered before the shipment number is made, and are expected again
    // when the shipment is reopened.
    ctl<LookupCombo>(&form, "cboCarrier")->setCurrentText(QStringLiteral("FASTFREIGHT"));
    ctl<QLineEdit>(&form, "txtVessel")->setText(QStringLiteral("MV CHAIN"));
    messages.answer(Msg::Yes); // New Shipment Number?
    ctl<FlexGrid>(&form, "grdSO")->setRow(row);
    form.grdSO_DblClick();
    const QString shipment = ctl<LookupCombo>(&form, "cboShipmentNo")->currentText();
    EXPECT_TRUE(shipment.startsWith(QStringLiteral("SH"))) << boxes();
    // Packing and shipment numbers share the prefix SH, so the prefix check alone could not tell a
    // new shipment from the packing's number used again.
    EXPECT_NE(shipment, packing) << "the shipment that loads is a new one";
    const int attached = findGridRow(ctl<FlexGrid>(&form, "grdSO"), 3, deliveryOrder);
    EXPECT_GT(attached, 0);
    // The cell is read only when the row was found; a missing row is already reported by the check
    // above.
    if (attached > 0) {
        EXPECT_EQ(ctl<FlexGrid>(&form, "grdSO")->TextMatrix(attached, 0), "Y") << boxes();
    }
    // The order's row must now carry the new shipment number next to the delivery order. If it
    // still named the packing, the comparison would fail.
    EXPECT_EQ(scalar(QStringLiteral("select shipment_no || '/' || delivery_order_no from shipment_packing_order "
                                    "where client = 'ACME' and order_no = 'DEMO-CHAIN1'")),
              shipment + u'/' + deliveryOrder);

    ctl<QTabBar>(&form, "tabPage")->setCurrentIndex(1);
    // The heading counts as a row, so 2 means one pallet and 1 means an empty grid. Loading moves
    // the pallet across: this grid drops from 2 to 1, and the container grid then has 2.
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdPallet")->Rows(), 2) << "the order's one pallet to load";
    ctl<LookupCombo>(&form, "cboContainer")->setCurrentText(QStringLiteral("C1"));
    form.cboContainer_LostFocus();
    ctl<FlexGrid>(&form, "grdPallet")->setRow(1);
    // No keeps the shipment open although nothing is left to load; that is why the reopened screen
    // must show DATA ENTRY.
    messages.answer(Msg::No); // Close Shipment?
    form.cmdAdd_Click();
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdPallet")->Rows(), 1) << boxes();
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdContainer")->Rows(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select container || '/' || pallet_no || '/' || order_no from shipment_container_pallet "
                                    "where client = 'ACME' and shipment_no = '%1'")
                         .arg(shipment)),
              "C1/PKCHAIN10/DEMO-CHAIN1");
    return shipment;
}

// Puts the chain's delivery order and DOCHAIN02 on one load. DOCHAIN02 is not made by this test,
// so the demo data has to bring it along, waiting for a truck.
QString PackingChainEndToEndDbTest::loadTruck(const QString &deliveryOrder)
{
    frmTruckLoading form;
    form.Load();
    ctl<LookupCombo>(&form, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.cboClient_LostFocus();
    for (const QString &order : {deliveryOrder, QStringLiteral("DOCHAIN02")}) {
        const int r = findGridRow(ctl<FlexGrid>(&form, "grdUnSelected"), 1, order);
        EXPECT_GT(r, 0) << order.toStdString() << " waits for a truck; " << boxes();
        if (r < 0)
            return {};
        ctl<FlexGrid>(&form, "grdUnSelected")->setRow(r);
        form.grdUnSelected_Click();
        // A Yes is queued on both rounds, before the call that may ask.
        messages.answer(Msg::Yes);
        form.cmdSelect_Click();
    }
    const QString load = ctl<LookupCombo>(&form, "cboLoadRef")->currentText();
    EXPECT_TRUE(load.startsWith(QStringLiteral("TR"))) << boxes();
    // The heading and the two orders make three rows.
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdSelected")->Rows(), 3);
    // Two orders on the load must still give a single transport order, and its number equals the
    // load's own: for load TRx the text is 1/TRx.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || '/' || min(transport_order) from sales_transport_order "
                                    "where client = 'ACME' and load_ref = '%1'")
                         .arg(load)),
              QStringLiteral("1/") + load)
        << "the load's one transport order";
    ctl<QLineEdit>(&form, "txtCopy(0)")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(&form, "txtCopy(2)")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(&form, "txtCopy(3)")->setText(QStringLiteral("1"));
    form.cmdPrint();
    // The load's status after printing is the last thing the screen stores here, so SUMMARY shows
    // that the run got as far as the summary.
    EXPECT_EQ(scalar(QStringLiteral("select status from truck_load where load_ref = '%1'").arg(load)), "SUMMARY")
        << boxes();
    return load;
}

// The stages must run in this order, since each one searches for what the one before it stored.
// The ASSERT after each stage ends the test on an empty number, because the EXPECT failures inside
// the helpers don't stop it.
TEST_F(PackingChainEndToEndDbTest, APickedOrderIsPackedDespatchedShippedAndLoadedOnATruck)
{
    QString carton, pallet;
    const QString packing = packOnCartonItemPacking(carton, pallet);
    ASSERT_FALSE(packing.isEmpty());
    const QString deliveryOrder = generateDeliveryOrder();
    ASSERT_FALSE(deliveryOrder.isEmpty());
    const QString shipment = loadIntoContainer(packing, deliveryOrder);
    ASSERT_FALSE(shipment.isEmpty());
    const QString load = loadTruck(deliveryOrder);
    ASSERT_FALSE(load.isEmpty());

    // One invoice per order.
    QStringList orders{deliveryOrder, QStringLiteral("DOCHAIN02")};
    // Sorted to match the order of the query's list. An order with two invoices would appear twice
    // in that list, so the comparison also rules out duplicates.
    orders.sort();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(delivery_order_no, ',' order by delivery_order_no) "
                                    "from invoice_master where load_ref = '%1'")
                         .arg(load)),
              orders.join(u','))
        << boxes();

    // Carton Item Packing, opened again: the closed packing with its carton.
    {
        // A new form object, so that what it shows can't be left over from the form that did the
        // packing.
        frmPackCtnItem again;
        again.Load();
        ctl<LookupCombo>(&again, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        ctl<LookupCombo>(&again, "cboShipmentNo")->setCurrentText(packing);
        again.cboShipmentNo_LostFocus();
        EXPECT_EQ(ctl<QLabel>(&again, "lblStatus")->text(), "CLOSED");
        EXPECT_EQ(ctl<LookupCombo>(&again, "cboCustomer")->currentText(), "FAIRMART");
        EXPECT_EQ(ctl<LookupCombo>(&again, "cboVehicle")->currentText(), "TRK01");
        EXPECT_EQ(ctl<LookupCombo>(&again, "cboDriver")->currentText(), "Sam");
        EXPECT_EQ(ctl<LookupCombo>(&again, "cboCarton")->currentText(), carton);
        EXPECT_EQ(ctl<LookupCombo>(&again, "cboPallet")->currentText(), pallet);
        EXPECT_EQ(ctl<QLineEdit>(&again, "txtBoxHeight")->text(), "36");
        EXPECT_EQ(ctl<QLineEdit>(&again, "txtBoxWeight")->text(), "13");
        // The two scans of 12 appear as one row of 24 for the item.
        EXPECT_EQ(ctl<FlexGrid>(&again, "grdCarton")->TextMatrix(findGridRow(ctl<FlexGrid>(&again, "grdCarton"), 0, QStringLiteral("CEREAL-500")), 2), "24");
    }

    // Shipment Loading, opened again: the delivery order attached, its pallet in C1.
    {
        frmShipmentLoad again;
        again.Load();
        ctl<LookupCombo>(&again, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        ctl<LookupCombo>(&again, "cboShipmentNo")->setCurrentText(shipment);
        again.cmdGet();
        EXPECT_EQ(ctl<LookupCombo>(&again, "cboCustomer")->currentText(), "FAIRMART");
        EXPECT_EQ(ctl<LookupCombo>(&again, "cboCarrier")->currentText(), "FASTFREIGHT");
        EXPECT_EQ(ctl<QLineEdit>(&again, "txtVessel")->text(), "MV CHAIN");
        EXPECT_EQ(ctl<QLabel>(&again, "lblStatus")->text(), "DATA ENTRY");
        const int row = findGridRow(ctl<FlexGrid>(&again, "grdSO"), 3, deliveryOrder);
        ASSERT_GT(row, 0);
        EXPECT_EQ(ctl<FlexGrid>(&again, "grdSO")->TextMatrix(row, 0), "Y");
        EXPECT_GE(ctl<LookupCombo>(&again, "cboContainer")->findText(QStringLiteral("C1")), 0);
        ctl<QTabBar>(&again, "tabPage")->setCurrentIndex(1);
        // The container is picked from the list this time instead of typed, which proves that C1
        // was stored with the shipment; cboContainer_Click then stands for the clerk's choice.
        ctl<LookupCombo>(&again, "cboContainer")->setCurrentIndex(ctl<LookupCombo>(&again, "cboContainer")->findText(QStringLiteral("C1")));
        again.cboContainer_Click();
        // An ASSERT, because the cells of row 1 are read next and need the row to exist.
        ASSERT_EQ(ctl<FlexGrid>(&again, "grdContainer")->Rows(), 2);
        EXPECT_EQ(ctl<FlexGrid>(&again, "grdContainer")->TextMatrix(1, 0), "PKCHAIN1");
        EXPECT_EQ(ctl<FlexGrid>(&again, "grdContainer")->TextMatrix(1, 1), "DEMO-CHAIN1");
        EXPECT_EQ(ctl<FlexGrid>(&again, "grdPallet")->Rows(), 1) << "nothing left to load";
    }

    // Truck Loading, opened again: the load with both orders and their invoices.
    {
        frmTruckLoading again;
        again.Load();
        ctl<LookupCombo>(&again, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
        ctl<LookupCombo>(&again, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        again.cboClient_LostFocus();
        ctl<LookupCombo>(&again, "cboLoadRef")->setCurrentText(load);
        again.cmdGet();
        ASSERT_EQ(ctl<FlexGrid>(&again, "grdSelected")->Rows(), 3);
        for (const QString &order : {deliveryOrder, QStringLiteral("DOCHAIN02")}) {
            const int r = findGridRow(ctl<FlexGrid>(&again, "grdSelected"), 1, order);
            ASSERT_GT(r, 0) << order.toStdString();
            // Column 5 holds the invoice number given when the load was printed.
            EXPECT_TRUE(ctl<FlexGrid>(&again, "grdSelected")->TextMatrix(r, 5).startsWith(QStringLiteral("IV"))) << order.toStdString();
        }
        const QString invoice = ctl<FlexGrid>(&again, "grdSelected")->TextMatrix(findGridRow(ctl<FlexGrid>(&again, "grdSelected"), 1, deliveryOrder), 5);
        // The three documents are exported anew from the stored data, using the numbers the
        // reopened screen shows, so they do not rely on the earlier print.
        const QString invoiceText = documentText(QStringLiteral("Invoice.rpt"), {QStringLiteral("ACME"), invoice});
        EXPECT_TRUE(invoiceText.contains(QStringLiteral("CEREAL-500"))) << invoiceText.toStdString();
        EXPECT_TRUE(invoiceText.contains(QStringLiteral("141.60"))) << "24 at 5.90; " << invoiceText.toStdString();
        const QString manifest = documentText(QStringLiteral("Load Manifest.rpt"), {load});
        EXPECT_TRUE(manifest.contains(deliveryOrder) && manifest.contains(QStringLiteral("DOCHAIN02")))
            << manifest.toStdString();
        const QString summary = documentText(QStringLiteral("Load Summary.rpt"), {load});
        EXPECT_TRUE(summary.contains(QStringLiteral("Delivery orders: 2"))) << summary.toStdString();
    }
}

} // namespace
