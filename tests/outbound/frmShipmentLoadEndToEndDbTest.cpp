// Shipment loading and the packing list end to end on the real database
// through the screens. Shipment loading: the demo delivery order joins a new
// shipment with its transport data, both its pallets go into container C1
// (volume and weight from their dimensions), the container report lists
// them, and the shipment found again shows what was stored. Packing list: a
// picked order's line packed into a new packing, a second line beyond the
// pick refused, the packing closed and found again.
#include "outbound/frmPackDespatch.h"
#include "outbound/frmShipmentLoad.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "output/ReportClass.h"
#include "OutputTestSupport.h"
#include "PackingDbFixture.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/UiDriver.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the two screens by calling their slots directly and compares three views of each step:
// the widgets, the message boxes raised and the rows in the database. Each test runs as one long
// chain in which later steps use the number, grid rows and stored data left by earlier ones, so
// the order of calls matters. Checks that later steps depend on are ASSERTs and end the test; the
// others are EXPECTs and let it go on. Both tests finish by clearing the form and loading by
// number, which shows what was stored rather than what was still on screen.
class ShipmentLoadEndToEndDbTest : public PackingDbTest
{
protected:
    // Joins the text of the message boxes into one line for failure output, so that a refused step
    // shows the reason the screen gave.
    QString boxes() const { return messages.texts().join(u'|'); }
};

TEST_F(ShipmentLoadEndToEndDbTest, ADeliveryOrderJoinsANewShipmentAndItsPalletsGoIntoAContainer)
{
    frmShipmentLoad form;
    form.Load();
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("CORAL"));
    ctl<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("STYLEHUB"));
    form.Load_Delivery_Orders();
    // Row 0 is the grid's heading, so a match must be greater than 0. The order number stands in
    // column 3 and the attached flag, N or Y, in column 0.
    const int row = findGridRow(ctl<FlexGrid>(&form, "grdSO"), 3, QStringLiteral("DEMO-DO-SHIP1"));
    ASSERT_GT(row, 0) << "the demo delivery order is offered";
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdSO")->TextMatrix(row, 0), "N");
    ctl<LookupCombo>(&form, "cboCarrier")->setCurrentText(QStringLiteral("FASTFREIGHT"));
    ctl<LookupCombo>(&form, "cboVehicle")->setCurrentText(QStringLiteral("TRK01"));
    ctl<LookupCombo>(&form, "cboRoute")->setCurrentText(QStringLiteral("R01"));
    ctl<LookupCombo>(&form, "cboDriver")->setCurrentText(QStringLiteral("J. Smith"));
    ctl<QLineEdit>(&form, "txtVessel")->setText(QStringLiteral("MV STAR"));

    // Attaching without a number: a new one, the header saved under it.
    messages.answer(Msg::Yes); // New Shipment Number?
    // The slot is called without a real mouse event, so the current row must be set first to say
    // which order is meant.
    ctl<FlexGrid>(&form, "grdSO")->setRow(row);
    form.grdSO_DblClick();
    const QString shipment = ctl<LookupCombo>(&form, "cboShipmentNo")->currentText();
    // The number goes into the SQL, the report parameter and the later search, so nothing after
    // this makes sense without it.
    ASSERT_TRUE(shipment.startsWith(QStringLiteral("SH"))) << boxes().toStdString();
    EXPECT_EQ(scalar("select shipment_no || '/' || delivery_order_no from shipment_packing_order "
                     "where client = 'CORAL' and order_no = 'DEMO-SHIP1'"),
              shipment + QStringLiteral("/DEMO-DO-SHIP1"))
        << boxes().toStdString();
    // The row is looked up again instead of reusing the earlier index, so the check holds even if
    // attaching changed the order of the list.
    const int attached = findGridRow(ctl<FlexGrid>(&form, "grdSO"), 3, QStringLiteral("DEMO-DO-SHIP1"));
    ASSERT_GT(attached, 0);
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdSO")->TextMatrix(attached, 0), "Y");

    // Both pallets into C1.
    ctl<QTabBar>(&form, "tabPage")->setCurrentIndex(1);
    ASSERT_EQ(form.currentPage(), "DETAIL");
    // Three rows are the heading plus two pallets.
    ASSERT_EQ(ctl<FlexGrid>(&form, "grdPallet")->Rows(), 3) << "two pallets to load";
    ctl<LookupCombo>(&form, "cboContainer")->setCurrentText(QStringLiteral("C1"));
    form.cboContainer_LostFocus();
    ctl<FlexGrid>(&form, "grdPallet")->setRow(1);
    form.grdPallet_DblClick();
    // Row 1 again, not 2: the first pallet has left the list and the second has moved up. This one
    // goes in through the add button, so both ways of loading are covered.
    ctl<FlexGrid>(&form, "grdPallet")->setRow(1);
    // No keeps the shipment open; the status check after the reload still expects DATA ENTRY.
    messages.answer(Msg::No); // Close Shipment?
    form.cmdAdd_Click();
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("Close Shipment?"))) << boxes().toStdString();
    // Only the heading is left, while the container list has grown to the heading plus two
    // pallets.
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdPallet")->Rows(), 1);
    ASSERT_EQ(ctl<FlexGrid>(&form, "grdContainer")->Rows(), 3);
    // Comparing the double exactly works because the label's text is parsed: 2.76 and 2.760 give
    // the same value.
    EXPECT_EQ(ctl<QLabel>(&form, "lblVolume")->text().toDouble(), 2.76);
    EXPECT_EQ(ctl<QLabel>(&form, "lblWeight")->text().toDouble(), 300);

    // A click in the container list changes nothing stored.
    ctl<FlexGrid>(&form, "grdContainer")->setRow(1);
    form.grdContainer_Click();
    EXPECT_EQ(scalar("select count(*) from shipment_container_pallet where shipment_no = '" + shipment + "'"), "2");

    // The container report.
    ReportClass engine;
    engine.reportName(QStringLiteral("Shipment Container.rpt"));
    engine.Parm_List(1, QStringLiteral("CORAL"));
    engine.Parm_List(2, QString());
    engine.Parm_List(3, shipment);
    QString file = dataFolder.filePath(QStringLiteral("container.pdf"));
    engine.Export_Report(file);
    const QString text = pdfText(file);
    // The volume appears here with three decimals, the same 2.76 as on the label.
    EXPECT_TRUE(text.contains(QStringLiteral("Container: C1")) && text.contains(QStringLiteral("SHDEMO1"))
                && text.contains(QStringLiteral("2.760")))
        << text.toStdString();

    // Found again: the stored header, transport data included, and the container.
    ctl<QTabBar>(&form, "tabPage")->setCurrentIndex(0);
    form.cmdClear();
    // An empty vehicle shows that the clear worked, so the values checked below must come from the
    // load.
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboVehicle")->currentText(), "");
    ctl<LookupCombo>(&form, "cboShipmentNo")->setCurrentText(shipment);
    form.cmdGet();
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboCustomer")->currentText(), "STYLEHUB");
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboCarrier")->currentText(), "FASTFREIGHT");
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboVehicle")->currentText(), "TRK01");
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboRoute")->currentText(), "R01");
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboDriver")->currentText(), "J. Smith");
    EXPECT_EQ(ctl<QLineEdit>(&form, "txtVessel")->text(), "MV STAR");
    EXPECT_EQ(ctl<QLabel>(&form, "lblStatus")->text(), "DATA ENTRY");
    // findText gives -1 when the text is missing, so this demands both that C1 is listed and that
    // it comes no earlier than index 2.
    EXPECT_GE(ctl<LookupCombo>(&form, "cboContainer")->findText(QStringLiteral("C1")), 2);

    // A header save keeps them, and closing closes the shipment.
    form.cmdSave();
    // Saving straight after a load must write the loaded transport data back, not blank it.
    EXPECT_EQ(scalar("select vehicle || '/' || route || '/' || driver from shipment_packing where shipment_no = '"
                     + shipment + "'"),
              "TRK01/R01/J. Smith");
    messages.answer(Msg::Yes);
    form.cmdClose_Click();
    EXPECT_EQ(ctl<QLabel>(&form, "lblStatus")->text(), "CLOSED");
    EXPECT_EQ(scalar("select status from shipment_packing where shipment_no = '" + shipment + "'"), "CLOSED");
}

TEST_F(ShipmentLoadEndToEndDbTest, APickedOrderIsPackedNeverBeyondItsPick)
{
    frmPackDespatch form;
    form.Load();
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("CORAL"));
    ctl<QTabBar>(&form, "tabOrderType")->setCurrentIndex(0);
    ctl<LookupCombo>(&form, "cboOrderNo")->setCurrentText(QStringLiteral("DEMO-DSP1"));
    form.Load_Order_Lines();
    ASSERT_EQ(ctl<FlexGrid>(&form, "grdOrderItem")->Rows(), 2) << "one line to pack";
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboCustomer")->currentText(), "STYLEHUB");
    // Column 5 holds the quantity still to pack: 6 now, 2 once 4 have been packed.
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdOrderItem")->TextMatrix(1, 5).toDouble(), 6);
    ctl<FlexGrid>(&form, "grdOrderItem")->setRow(1);
    form.grdOrderItem_Click();
    ctl<LookupCombo>(&form, "cboPallet")->setCurrentText(QStringLiteral("PLT-A"));
    ctl<LookupCombo>(&form, "cboCarton")->setCurrentText(QStringLiteral("CTN-1"));
    ctl<QLineEdit>(&form, "txtBoxWeight")->setText(QStringLiteral("4.5"));
    ctl<QLineEdit>(&form, "txtQty")->setText(QStringLiteral("4"));
    form.cmdAdd_Click();
    const QString packing = ctl<LookupCombo>(&form, "cboPacking")->currentText();
    ASSERT_TRUE(packing.startsWith(QStringLiteral("SH"))) << boxes().toStdString();
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdOrderItem")->TextMatrix(1, 5).toDouble(), 2) << "2 left to pack";
    EXPECT_EQ(ctl<QLineEdit>(&form, "txtQty")->text().toDouble(), 2) << "the line refilled from the grid";
    ASSERT_EQ(ctl<FlexGrid>(&form, "grdCarton")->Rows(), 2);
    // Column 6 of the carton list is the packed quantity, here the 4 just added.
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdCarton")->TextMatrix(1, 6).toDouble(), 4);

    // One more than the 2 left: 4 + 3 would make 7 against a pick of 6.
    ctl<QLineEdit>(&form, "txtQty")->setText(QStringLiteral("3"));
    form.cmdSave();
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error! Only 2 left to pack of line 1.")))
        << boxes().toStdString();
    // The stored sum is still 4, so the refused save wrote no part of the 3.
    EXPECT_EQ(scalar("select sum(qty) from shipment_packing_line where shipment_no = '" + packing + "'"), "4");

    messages.answer(Msg::Yes);
    form.cmdClose_Click();
    EXPECT_EQ(ctl<QLabel>(&form, "lblStatus")->text(), "CLOSED");

    form.cmdClear();
    // Only the packing number is entered after the clear; order, carton, pallet and weight must
    // all be filled by the load.
    ctl<LookupCombo>(&form, "cboPacking")->setCurrentText(packing);
    form.Load_Packing();
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboOrderNo")->currentText(), "DEMO-DSP1");
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboCarton")->currentText(), "CTN-1");
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboPallet")->currentText(), "PLT-A");
    EXPECT_EQ(ctl<QLineEdit>(&form, "txtBoxWeight")->text().toDouble(), 4.5);
    EXPECT_EQ(ctl<QLabel>(&form, "lblStatus")->text(), "CLOSED");
    ASSERT_EQ(ctl<FlexGrid>(&form, "grdCarton")->Rows(), 2);
}

} // namespace
