// Shipment packing on the real database for a clerk working in DC01: the
// clerk's own warehouse (DC01) does not serve the client, whose goods are in
// WH01. Attaching an order under a new number stores and shows it, the number
// comes from the series of the warehouse the packing works in, a new carton
// starts without the measures of the carton before it, and the packing list
// of a packing with nothing packed yet shows its header.
#include "outbound/frmPackCtnItem.h"
#include "outbound/PackDetailPage.h"
#include "outbound/PackHeaderPage.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/ReportClass.h"
#include "PackingDbFixture.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/UiDriver.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class frmPackCtnItemDbTest : public PackingDbTest
{
protected:
    void SetUp() override
    {
        if (!signOnClerk())
            return;
        // The clerk's group works in DC01, which numbers in a series of its own here.
        workIn(QStringLiteral("DC01"));
        ASSERT_TRUE(testDb->adminExec(QStringLiteral("update warehouse set seq_group = 'DCSERIES' where warehouse = 'DC01'")));
        form = std::make_unique<frmPackCtnItem>();
        form->Load();
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
        form->cmdGet();
    }

    void TearDown() override
    {
        form.reset();
        PackingDbTest::TearDown();
    }

    // Clicks the order with no packing number, answering Yes to a new one.
    QString attachUnderNewNumber(const QString &order)
    {
        const int row = findGridRow(ctl<FlexGrid>(form, "grdSO"), 1, order);
        EXPECT_GT(row, 0) << messages.texts().join(u'|').toStdString();
        ctl<FlexGrid>(form, "grdSO")->setRow(row);
        messages.answer(Msg::Yes); // New Packing Reference?
        form->headerPage()->grdSO_Click();
        return ctl<LookupCombo>(form, "cboShipmentNo")->currentText();
    }

    std::unique_ptr<frmPackCtnItem> form;
};

TEST_F(frmPackCtnItemDbTest, AnOrderAttachedUnderANewNumberIsStoredAndShown)
{
    const QString number = attachUnderNewNumber(QStringLiteral("DEMO-PACK1"));
    ASSERT_FALSE(number.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select shipment_no from shipment_packing_order where client = 'ACME' "
                                    "and order_no = 'DEMO-PACK1'")),
              number)
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(findGridRow(ctl<FlexGrid>(form, "grdSO"), 1, QStringLiteral("DEMO-PACK1")), 0), "Y");
    // Numbered in the series of WH01, where the client's goods are, not the clerk's DC01.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from last_number_counter where seq_group = 'DCSERIES'")), "0");
    EXPECT_EQ(scalar(QStringLiteral("select warehouse from shipment_packing where shipment_no = '%1'").arg(number)),
              "WH01");
}

TEST_F(frmPackCtnItemDbTest, ANewCartonIsStoredWithItsOwnMeasuresNotThePreviousCartons)
{
    const QString number = attachUnderNewNumber(QStringLiteral("DEMO-PACK1"));
    ASSERT_FALSE(number.isEmpty());
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(1);
    form->detailPage()->cmdNewPallet_Click();
    form->detailPage()->cmdNewCarton_Click();
    const QString first = ctl<LookupCombo>(form, "cboCarton")->currentText();
    ctl<QLineEdit>(form, "txtBoxHeight")->setText(QStringLiteral("30"));
    ctl<QLineEdit>(form, "txtBoxWidth")->setText(QStringLiteral("40"));
    ctl<QLineEdit>(form, "txtBoxDepth")->setText(QStringLiteral("20"));
    ctl<QLineEdit>(form, "txtBoxWeight")->setText(QStringLiteral("12.5"));
    form->cmdSave();

    form->detailPage()->cmdNewCarton_Click();
    const QString second = ctl<LookupCombo>(form, "cboCarton")->currentText();
    ASSERT_NE(second, first);
    for (QLineEdit *box : {ctl<QLineEdit>(form, "txtBoxHeight"), ctl<QLineEdit>(form, "txtBoxWidth"), ctl<QLineEdit>(form, "txtBoxDepth"), ctl<QLineEdit>(form, "txtBoxWeight")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    form->cmdSave();
    const QString measures = QStringLiteral("select concat_ws('/', height, width, depth, weight) "
                                            "from shipment_packing_carton where carton_no = '%1'");
    EXPECT_EQ(scalar(measures.arg(first)), "30/40/20/12.5");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from shipment_packing_carton where carton_no = '%1'").arg(second)),
              "1");
    EXPECT_EQ(scalar(measures.arg(second)), "") << "the second carton is stored without measures";
    // Choosing the first carton again shows its own measures.
    Find_In_List(first, ctl<LookupCombo>(form, "cboCarton"));
    form->detailPage()->cboCarton_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtBoxWeight")->text(), "12.5");
}

TEST_F(frmPackCtnItemDbTest, APackingListOfAPackingWithNothingPackedShowsItsHeader)
{
    const QString number = attachUnderNewNumber(QStringLiteral("DEMO-PACK1"));
    ASSERT_FALSE(number.isEmpty());
    // Read as the clerk reads it (the report's procedure answers signed-on users only).
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("rpt_shipment_packing"))
                                     .arg(QStringLiteral("ACME"), TypeCode::C)
                                     .arg(number, TypeCode::C)
                                     .arg(QStringLiteral("CLERK1"), TypeCode::C));
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->text(0, u"shipment_no"), number);
    EXPECT_EQ(rows->text(0, u"customer"), "FAIRMART");
    EXPECT_FALSE(rows->text(0, u"customer_name").isEmpty());
    EXPECT_EQ(rows->text(0, u"status"), "DATA ENTRY");

    // Previewed, the list comes up in front; the packing stays open on No.
    messages.answer(Msg::No); // Closing Shipment?
    form->cmdPreview();
    QWidget *preview = Report_Engine().Report_Window();
    ASSERT_NE(preview, nullptr) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(preview->isVisible());
    Close_Report_Window();
}

} // namespace
