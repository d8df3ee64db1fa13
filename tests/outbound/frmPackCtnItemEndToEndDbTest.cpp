// Carton item packing end to end on the real database: the demo order
// DEMO-PACK1 is attached under a new packing number, packed by EAN and by a
// qualified scan into a new carton on a new pallet (never beyond the pick),
// the carton's measures saved, the packing list previewed and written as
// PDF, the carton label previewed for the support user and printed for
// others, the packing closed; found again, the screen shows what was stored.
#include "outbound/frmPackCtnItem.h"
#include "outbound/PackDetailPage.h"
#include "outbound/PackHeaderPage.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Session.h"
#include "output/ReportClass.h"
#include "output/ReportPrinters.h"
#include "OutputTestSupport.h"
#include "PackingDbFixture.h"
#include "support/NamedControl.h"
#include "support/UiDriver.h"
#include "pickers/PickerSession.h"
#include "session/LoginClass.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QTest>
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

// Drives the packing screen as a clerk would and checks each step twice where it can, once in the
// widgets and once by SQL on the packing tables. The tests set combos and grid rows, call the
// pages' handlers directly, and queue the reply to a message box before the call that raises it.
// Steps build on each other: the packing number created by attaching the order feeds the later
// scans, queries and reports, so these preconditions use ASSERT and stop the test.
class frmPackCtnItemEndToEndDbTest : public PackingDbTest
{
protected:
    // Feeds one barcode through the Details page. The input method tab is chosen first, since the
    // handler takes only the text from the box: index 1 is used here for a plain EAN, index 2 for
    // a scan with # qualifiers.
    void scan(frmPackCtnItem &form, int method, const QString &text)
    {
        ctl<QTabBar>(&form, "tabInputMethod")->setCurrentIndex(method);
        ctl<QLineEdit>(&form, "txtBarcode")->setText(text);
        form.detailPage()->txtBarcode_Enter();
    }

    // Quantity stored for one item over all cartons of the packing, as text, so callers compare
    // with "12" and not 12. The coalesce turns the null sum of an item with no lines into 0.
    QString packed(const QString &number, const QString &item)
    {
        return scalar(QStringLiteral("select coalesce(sum(qty), 0) from shipment_packing_line where client = 'ACME' "
                                     "and shipment_no = '%1' and item_no = '%2'").arg(number, item));
    }

    // Receives the exported PDF and the fake printer's output, and is deleted with its files when
    // the fixture goes.
    QTemporaryDir m_temp;
};

// A customer typed and left with Tab lists its picked orders; what is packed
// shows in the order list once its page is shown again, without Find.
TEST_F(frmPackCtnItemEndToEndDbTest, ATypedCustomerListsItsOrdersAndTheListShowsWhatWasPacked)
{
    frmPackCtnItem form;
    form.Load();
    form.show();
    // Key events go to the focused widget, and Qt reports one only in the active window; without
    // this the Tab below would have no target.
    QApplication::setActiveWindow(&form);
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.detailPage()->Load_Data_Identifiers(QStringLiteral("ACME"));
    auto *customer = ctl<LookupCombo>(&form, "cboCustomer");
    customer->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Typed key by key and left with Tab, because leaving the field is what must list the orders;
    // this test never calls cmdGet.
    QTest::keyClicks(customer->lineEdit(), QStringLiteral("FAIRMART"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    auto *orders = ctl<FlexGrid>(&form, "grdSO");
    // Column 1 holds the order number and row 0 the headings, so only a row above 0 counts as
    // found.
    const int row = findGridRow(orders, 1, QStringLiteral("DEMO-PACK1"));
    ASSERT_GT(row, 0) << "the typed customer listed nothing; " << messages.texts().join(u'|').toStdString();

    orders->setRow(row);
    // Queued before the click, because the question comes up while grdSO_Click is still running.
    messages.answer(Msg::Yes); // New Packing Reference?
    form.headerPage()->grdSO_Click();
    const QString number = ctl<LookupCombo>(&form, "cboShipmentNo")->currentText();
    ASSERT_FALSE(number.isEmpty()) << messages.texts().join(u'|').toStdString();
    // Finds the column by its heading, so the test does not depend on the column order; -1 means
    // there is no such heading and fails the check below.
    const int packedColumn = [&] {
        for (int c = 0; c < orders->Cols(); ++c)
            if (orders->TextMatrix(0, c) == u"Packed")
                return c;
        return -1;
    }();
    ASSERT_GE(packedColumn, 0);
    ctl<QTabBar>(&form, "tabPage")->setCurrentIndex(1);
    form.detailPage()->cmdNewCarton_Click();
    form.detailPage()->cmdNewPallet_Click();
    scan(form, 1, QStringLiteral("18880000000014"));
    ASSERT_EQ(packed(number, QStringLiteral("CEREAL-500")), "12") << messages.texts().join(u'|').toStdString();
    // Going back to the first page is the only trigger for the new figure. The row is then
    // searched again rather than reused, as refilling the list may move the order.
    ctl<QTabBar>(&form, "tabPage")->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(orders->TextMatrix(findGridRow(orders, 1, QStringLiteral("DEMO-PACK1")), packedColumn), QStringLiteral("12"));
}

// Follows one packing through its whole life on a single form, then reads it back on a second one.
// The order matters: the label and list need packed lines, the preview must leave the packing
// open, and closing comes last because the final checks expect a closed packing.
TEST_F(frmPackCtnItemEndToEndDbTest, AttachPackPrintCloseAndFindAgain)
{
    frmPackCtnItem form;
    form.Load();
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.detailPage()->Load_Data_Identifiers(QStringLiteral("ACME"));
    ctl<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    ctl<LookupCombo>(&form, "cboVehicle")->setCurrentText(QStringLiteral("TRK01"));
    ctl<LookupCombo>(&form, "cboDriver")->setCurrentText(QStringLiteral("Sam"));
    form.cmdGet();
    int row = findGridRow(ctl<FlexGrid>(&form, "grdSO"), 1, QStringLiteral("DEMO-PACK1"));
    ASSERT_GT(row, 0) << messages.texts().join(u'|').toStdString();

    // Attaching without a number: a new packing is saved first.
    ctl<FlexGrid>(&form, "grdSO")->setRow(row);
    messages.answer(Msg::Yes); // New Packing Reference?
    form.headerPage()->grdSO_Click();
    const QString number = ctl<LookupCombo>(&form, "cboShipmentNo")->currentText();
    ASSERT_TRUE(number.startsWith(QStringLiteral("SH"))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select shipment_no from shipment_packing_order where client = 'ACME' "
                                    "and order_no = 'DEMO-PACK1'")), number);
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdSO")->TextMatrix(findGridRow(ctl<FlexGrid>(&form, "grdSO"), 1, QStringLiteral("DEMO-PACK1")), 0), "Y");
    // No cmdSave has run yet, so the vehicle and driver chosen before the click must have been
    // stored together with the new packing.
    EXPECT_EQ(scalar(QStringLiteral("select vehicle || '/' || driver from shipment_packing where shipment_no = '%1'")
                         .arg(number)), "TRK01/Sam");

    ctl<QTabBar>(&form, "tabPage")->setCurrentIndex(1);
    ASSERT_EQ(form.currentPage(), "DETAIL");
    // Column 2 is what is left to pack: 24 before any scan, 12 after the first carton of 12.
    ASSERT_EQ(ctl<FlexGrid>(&form, "grdOrderItem")->TextMatrix(findGridRow(ctl<FlexGrid>(&form, "grdOrderItem"), 0, QStringLiteral("CEREAL-500")), 2), "24");

    // A new carton on a new pallet.
    form.detailPage()->cmdNewCarton_Click();
    const QString carton = ctl<LookupCombo>(&form, "cboCarton")->currentText();
    ASSERT_TRUE(carton.startsWith(QStringLiteral("CT"))) << carton.toStdString();
    form.detailPage()->cmdNewPallet_Click();
    const QString pallet = ctl<LookupCombo>(&form, "cboPallet")->currentText();
    ASSERT_FALSE(pallet.isEmpty());

    // A carton of 12 cereal by its EAN barcode, twice; the third would pass the pick.
    scan(form, 1, QStringLiteral("18880000000014"));
    EXPECT_EQ(packed(number, QStringLiteral("CEREAL-500")), "12") << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdOrderItem")->TextMatrix(findGridRow(ctl<FlexGrid>(&form, "grdOrderItem"), 0, QStringLiteral("CEREAL-500")), 2), "12");
    // The Details grid shows what was packed, as the order list does.
    {
        FlexGrid *details = ctl<FlexGrid>(&form, "grdOrderItem");
        int packedColumn = -1;
        for (int c = 0; c < details->Cols(); ++c)
            if (details->TextMatrix(0, c) == u"Packed")
                packedColumn = c;
        ASSERT_GE(packedColumn, 0);
        EXPECT_EQ(details->TextMatrix(findGridRow(details, 0, QStringLiteral("CEREAL-500")), packedColumn), "12");
    }
    scan(form, 1, QStringLiteral("18880000000014"));
    // Clears what the two accepted scans may have reported, so the text found below can only come
    // from the third. That one would make 36 against a pick of 24, and the stored sum has to stay
    // at 24.
    messages.clear();
    scan(form, 1, QStringLiteral("18880000000014"));
    EXPECT_EQ(packed(number, QStringLiteral("CEREAL-500")), "24");
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("more than is left to pack")))
        << messages.texts().join(u'|').toStdString();
    // In the carton grid column 2 is the packed quantity; the two scans of 12 add up in one row
    // for the item.
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdCarton")->TextMatrix(findGridRow(ctl<FlexGrid>(&form, "grdCarton"), 0, QStringLiteral("CEREAL-500")), 2), "24");

    // Six juice by a qualified scan that names the carton and the pallet (juice
    // needs its lot and expiry date too).
    scan(form, 2, QStringLiteral("#IJUICE-1L#Q6#P%1#C%2#LTJ2601#E20270630").arg(pallet, carton));
    EXPECT_EQ(packed(number, QStringLiteral("JUICE-1L")), "6") << messages.texts().join(u'|').toStdString();
    // The stored pallet number carries a trailing 0 that the combo does not show, so the two are
    // not directly comparable.
    EXPECT_EQ(scalar(QStringLiteral("select pallet_no from shipment_packing_carton where carton_no = '%1'").arg(carton)),
              pallet + QStringLiteral("0"));
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboCarton")->currentText(), carton);
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboPallet")->currentText(), pallet);
    EXPECT_EQ(scalar(QStringLiteral("select lot || ' ' || expiry || ' ' || grade from shipment_packing_line "
                                    "where item_no = 'JUICE-1L' and shipment_no = '%1'").arg(number)),
              "J2601 2027-06-30 01");

    // The carton's measures.
    ctl<QLineEdit>(&form, "txtBoxHeight")->setText(QStringLiteral("30"));
    ctl<QLineEdit>(&form, "txtBoxWidth")->setText(QStringLiteral("40"));
    ctl<QLineEdit>(&form, "txtBoxDepth")->setText(QStringLiteral("20"));
    ctl<QLineEdit>(&form, "txtBoxWeight")->setText(QStringLiteral("12.5"));
    form.cmdSave();
    // concat_ws leaves out nulls, so a measure that was not saved would shorten the string and
    // fail the comparison.
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('/', height, width, depth, weight) from shipment_packing_carton "
                                    "where carton_no = '%1'").arg(carton)), "30/40/20/12.5");

    // The packing list, previewed (not closed yet) and written as PDF.
    messages.answer(Msg::No); // Closing Shipment?
    form.cmdPreview();
    EXPECT_NE(Report_Engine().Report_Window(), nullptr) << messages.texts().join(u'|').toStdString();
    Close_Report_Window();
    Report_Engine().reportName(QStringLiteral("Shipment Packing List.rpt"));
    // Client, packing number and user, in the order the report takes them.
    Report_Engine().Parm_List(1, QStringLiteral("ACME"));
    Report_Engine().Parm_List(2, number);
    Report_Engine().Parm_List(3, QStringLiteral("CLERK1"));
    QString pdf = m_temp.filePath(QStringLiteral("packing.pdf"));
    Report_Engine().Export_Report(pdf);
    const QString listed = pdfText(pdf);
    EXPECT_TRUE(listed.contains(carton)) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("JUICE-1L")));

    // The carton label: previewed for the support user, printed for the others.
    LoginClass login;
    login.User_ID = QStringLiteral("CLERK1");
    login.Signed_On = true;
    login.ReportPath = reportsFolder();
    login.DataPath = dataFolder.path();
    login.Support_User_ID = QStringLiteral("CLERK1");
    installSession(&login);
    form.detailPage()->cmdPrintCarton_Click();
    EXPECT_NE(Report_Engine().Report_Window(), nullptr) << messages.texts().join(u'|').toStdString();
    Close_Report_Window();
    FakePrinters printers({QStringLiteral("LABELS")}, m_temp.path());
    installPrinterSystem(&printers);
    // Changing the installed object is enough: the user no longer matches the support user, so the
    // same button now prints instead of previewing.
    login.Support_User_ID = QStringLiteral("HOBKERZ4");
    form.detailPage()->cmdPrintCarton_Click();
    // Meaningful only because the earlier preview was closed; a window left open would look like a
    // second preview.
    EXPECT_EQ(Report_Engine().Report_Window(), nullptr);
    EXPECT_EQ(printers.printed, QStringList{QStringLiteral("LABELS")});
    EXPECT_TRUE(pdfText(printers.output(QStringLiteral("LABELS"))).contains(carton));
    installSession(&session);

    // Closing.
    ctl<QTabBar>(&form, "tabPage")->setCurrentIndex(0);
    messages.answer(Msg::Yes); // Close Shipment Packing?
    form.headerPage()->cmdStatusUpdate_Click();
    EXPECT_EQ(ctl<QLabel>(&form, "lblStatus")->text(), "CLOSED") << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(form.toolbarLetters().contains(u'S'));

    // Found again on a fresh screen.
    frmPackCtnItem again;
    again.Load();
    ctl<LookupCombo>(&again, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(&again, "cboShipmentNo")->setCurrentText(number);
    // Setting the text in code moves no focus, so the handler that loads the packing is called by
    // hand.
    again.cboShipmentNo_LostFocus();
    EXPECT_EQ(ctl<QLabel>(&again, "lblStatus")->text(), "CLOSED");
    EXPECT_EQ(ctl<QPushButton>(&again, "cmdStatusUpdate")->text(), "Reopen Shipment Packing");
    EXPECT_EQ(ctl<LookupCombo>(&again, "cboCustomer")->currentText(), "FAIRMART");
    EXPECT_EQ(ctl<LookupCombo>(&again, "cboVehicle")->currentText(), "TRK01");
    EXPECT_EQ(ctl<LookupCombo>(&again, "cboDriver")->currentText(), "Sam");
    EXPECT_EQ(ctl<LookupCombo>(&again, "cboCarton")->currentText(), carton);
    EXPECT_EQ(ctl<QLineEdit>(&again, "txtBoxWeight")->text(), "12.5");
    EXPECT_EQ(ctl<LookupCombo>(&again, "cboPallet")->currentText(), pallet);
    EXPECT_EQ(ctl<FlexGrid>(&again, "grdOrderItem")->TextMatrix(findGridRow(ctl<FlexGrid>(&again, "grdOrderItem"), 0, QStringLiteral("JUICE-1L")), 2), "6");
    // The heading row plus one row per item, although cereal was scanned in twice.
    EXPECT_EQ(ctl<FlexGrid>(&again, "grdCarton")->Rows(), 3) << "cereal and juice in the carton";

    // A clerk (level 30) may not reopen it.
    messages.clear();
    // Yes is ready in case the screen asks, so the status cannot stay CLOSED merely because the
    // question was declined.
    messages.answer(Msg::Yes);
    again.headerPage()->cmdStatusUpdate_Click();
    EXPECT_EQ(ctl<QLabel>(&again, "lblStatus")->text(), "CLOSED");
    // The mask keeps only the icon part of the style, leaving the buttons out of the comparison.
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
}

} // namespace
