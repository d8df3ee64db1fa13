// The transport order and fleet job screens on the real database, through
// their own routines: a new order for the demo client with its points, two
// lines charged at the client's quotation rates, released and printed; a
// refused shipping data save keeps no order; and the order's truck, driver
// and window assigned on the managing fleet job screen, which the inquiry
// instance cannot do.
#include "transport/TransportOrderPages.h"
#include "transport/frmFleetJob.h"
#include "transport/frmTransportOrder.h"

#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Tag.h"
#include "output/ReportClass.h"
#include "output/ReportPrinters.h"
#include "OutputTestSupport.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerSession.h"
#include "support/SignedOnDbFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class TransportOrderDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("ADMIN"), reportsFolder());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        printers = std::make_unique<FakePrinters>(QStringList{QStringLiteral("Office-Laser")}, dataFolder.path());
        installPrinterSystem(printers.get());
    }
    void TearDown() override
    {
        Close_Report_Window();
        installPrinterSystem(nullptr);
        SignedOnDbTest::TearDown();
    }

    template <typename T>
    T *child(QWidget *form, const char *name)
    {
        T *w = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // A new order of ACME to Fairmart's distribution centre, as the user fills it.
    void fillNewOrder(frmTransportOrder &form, const QDate &pickup, const QDate &delivery)
    {
        child<LookupCombo>(&form, "cboClient")->setEditText(QStringLiteral("ACME"));
        form.Load_Transport_Client();
        form.Clear_Transport_Header();
        form.Load_Transport_Client();
        Find_In_List(QStringLiteral("DELIVERY"), child<QComboBox>(&form, "cboOrderType"));
        auto *dest = child<LookupCombo>(&form, "cboDestCode");
        setOnlyItem(dest, QStringLiteral("FAIRMART-DC"));
        form.headerPage()->Load_Point_Address(dest, dest->currentText());
        child<QLineEdit>(&form, "txtClientRef")->setText(QStringLiteral("PO-7781"));
        child<QDateEdit>(&form, "txtETD")->setDate(pickup);
        child<QDateEdit>(&form, "txtETA")->setDate(delivery);
        setOnlyItem(child<LookupCombo>(&form, "cboETDTime"), QStringLiteral("08:00"));
        setOnlyItem(child<LookupCombo>(&form, "cboETATime"), QStringLiteral("12:00"));
        child<LookupCombo>(&form, "cboShipMode")->setEditText(QStringLiteral("ROAD"));
        child<QPlainTextEdit>(&form, "txtInstruction")->setPlainText(QStringLiteral("Call the dock an hour ahead."));
    }

    void addLine(frmTransportOrder &form, const QString &billCode, const QString &qty)
    {
        auto *lines = form.linesPage();
        Find_In_List(QStringLiteral("STANDARD"), child<QComboBox>(&form, "cboBillingGroup"));
        lines->cboBillingGroup_Click();
        setOnlyItem(child<LookupCombo>(&form, "cboServiceCode"), billCode);
        child<QLineEdit>(&form, "txtQty")->setText(qty);
        lines->BillCodeRate(QStringLiteral("ACME"), QStringLiteral("STANDARD"), billCode, child<QLineEdit>(&form, "txtUnitPrice"));
        child<QLineEdit>(&form, "txtLineGSTRate")->setText(QStringLiteral("9"));
        child<QLineEdit>(&form, "txtHeight")->setText(QStringLiteral("300"));
        child<QLineEdit>(&form, "txtDepth")->setText(QStringLiteral("400"));
        child<QLineEdit>(&form, "txtWidth")->setText(QStringLiteral("200"));
        form.cmdSave();
    }

    QString order(const QString &number, const char *columns)
    {
        return scalar(QStringLiteral("select concat_ws('/', %1) from sales_transport_order where client = 'ACME' "
                                     "and transport_order = '%2'")
                          .arg(QString::fromLatin1(columns), number));
    }

    std::unique_ptr<FakePrinters> printers;
};

TEST_F(TransportOrderDbTest, AnOrderWithTwoChargedLinesIsReleasedPrintedAndAssignedToATruck)
{
    frmTransportOrder form;
    form.Load();
    form.show();
    QApplication::processEvents();
    fillNewOrder(form, QDate(2027, 1, 11), QDate(2027, 1, 11));
    // The pickup point is the client's warehouse, its address from the client's points.
    EXPECT_EQ(child<LookupCombo>(&form, "cboSrcCode")->currentText(), u"WH01");
    EXPECT_EQ(child<QLineEdit>(&form, "txtSrcName")->text(), u"Acme Main Warehouse");
    EXPECT_EQ(child<QLineEdit>(&form, "txtDestTown")->text(), u"Singapore");

    form.cmdSave();
    const QString number = child<LookupCombo>(&form, "cboOrder")->currentText();
    ASSERT_FALSE(number.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(order(number, "status, order_type, src_code, dest_code, dest_name, client_ref, etd_date, etd_time, eta_time, "
                            "ship_mode, ship_instruction"),
              QStringLiteral("DATA ENTRY/DELIVERY/WH01/FAIRMART-DC/Fairmart Distribution Centre/PO-7781/2027-01-11/08:00/"
                             "12:00/ROAD/Call the dock an hour ahead."));
    EXPECT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), u"DATA ENTRY");

    // Two lines charged at the quotation's rates: labelling 0.15 a carton, outbound handling 0.80 a line.
    form.chooseTab(QStringLiteral("DETAIL"));
    QApplication::processEvents();
    ASSERT_EQ(form.pageKey(), u"DETAIL");
    messages.clear();
    addLine(form, QStringLiteral("ADHOC-LABEL"), QStringLiteral("40"));
    addLine(form, QStringLiteral("HANDLING-OUT"), QStringLiteral("10"));
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(bill_code || ':' || amount::float8 || ':' || gst_amount::float8 || ':' "
                                    "|| volume::float8, ',' order by line_no) from transport_order_line "
                                    "where client = 'ACME' and transport_order = '%1'").arg(number)),
              u"ADHOC-LABEL:6:0.54:0.024,HANDLING-OUT:8:0.72:0.024")
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(order(number, "total_amount::float8, gst_amount::float8"), u"14/1.26");
    EXPECT_EQ(form.linesPage()->grid()->Rows(), 3) << "the grid shows both lines";

    // Release from data entry, after the question.
    form.chooseTab(QStringLiteral("HEADER"));
    QApplication::processEvents();
    EXPECT_EQ(child<QLineEdit>(&form, "txtTotalAmount")->text().toDouble(), 14.0);
    messages.answer(Msg::Yes);
    form.cmdRelease_Click();
    EXPECT_EQ(order(number, "status"), u"WAITING");
    EXPECT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), u"WAITING");
    // Released, the order is no longer amended.
    messages.clear();
    form.cmdSave();
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"Amendment have been disabled"));

    // Print: the document, then the order is in progress.
    form.cmdPrint();
    ASSERT_FALSE(printers->printed.isEmpty());
    // The document names the order, its delivery point and its charged lines.
    const QString printed = pdfText(printers->output(printers->printed.last()));
    for (const QString &expected : {number, QStringLiteral("Fairmart Distribution Centre"), QStringLiteral("ADHOC-LABEL"),
                                    QStringLiteral("HANDLING-OUT")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << " in " << printed.toStdString();
    EXPECT_EQ(order(number, "status"), u"IN PROGRESS");

    // The managing fleet job screen assigns the demo truck, its driver and a window.
    frmFleetJob fleet;
    setTag(&fleet, QStringLiteral("g_fFleetJobManage"));
    fleet.Load();
    fleet.show();
    QApplication::processEvents();
    child<QTabBar>(&fleet, "tabOption")->setCurrentIndex(5);
    QApplication::processEvents();
    auto *grid = child<FlexGrid>(&fleet, "Grid");
    int row = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == number)
            row = r;
    ASSERT_GT(row, 0) << "the order is among all open jobs";
    grid->setRow(row);
    fleet.Grid_Click();
    EXPECT_EQ(child<QLineEdit>(&fleet, "txtJobNo")->text(), number);
    EXPECT_EQ(child<QLineEdit>(&fleet, "txtClient")->text(), u"ACME");
    EXPECT_EQ(child<FlexGrid>(&fleet, "grdDetail")->Rows(), 3) << "its two requirement lines";
    child<QLineEdit>(&fleet, "txtFleetCode")->setText(QStringLiteral("TRK01"));
    child<QLineEdit>(&fleet, "txtDriver")->setText(QStringLiteral("DRV01"));
    child<QLineEdit>(&fleet, "txtDate(2)")->setText(shortDateText(QDate(2027, 1, 12)));
    child<QLineEdit>(&fleet, "txtTime(0)")->setText(QStringLiteral("09:00"));
    child<QLineEdit>(&fleet, "txtDate(3)")->setText(shortDateText(QDate(2027, 1, 12)));
    child<QLineEdit>(&fleet, "txtTime(1)")->setText(QStringLiteral("13:30"));
    messages.clear();
    fleet.cmdSave();
    EXPECT_EQ(order(number, "vehicle_no, driver, etd_date, etd_time, eta_date, eta_time"),
              u"TRK01/DRV01/2027-01-12/09:00/2027-01-12/13:30")
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from fleet_job_assignment where client = 'ACME' and transport_order = '%1'")
                         .arg(number)),
              u"1");

    // The inquiry instance shows the job but assigns nothing.
    frmFleetJob inquiry;
    setTag(&inquiry, QStringLiteral("g_fFleetJobQuery"));
    inquiry.Load();
    EXPECT_FALSE(child<QGroupBox>(&inquiry, "fraDetail")->isEnabled());
    child<QLineEdit>(&inquiry, "txtClient")->setText(QStringLiteral("ACME"));
    child<QLineEdit>(&inquiry, "txtJobNo")->setText(number);
    child<QLineEdit>(&inquiry, "txtFleetCode")->clear();
    inquiry.cmdSave();
    EXPECT_EQ(order(number, "vehicle_no"), u"TRK01");
}

// A new order shows its points with their names and addresses, the same on
// opening and after Clear: the client's warehouse as pickup point, the
// miscellaneous delivery point. A point the client has not defined asks for
// its name with a prompt that is not the box's text, so no prompt is saved.
TEST_F(TransportOrderDbTest, ANewOrderShowsItsPointsTheSameOnOpeningAndAfterClear)
{
    frmTransportOrder order;
    order.Load();
    order.show();
    QApplication::processEvents();
    frmTransportOrder *form = &order;
    child<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    form->Load_Transport_Client();
    const auto points = [&] {
        return QStringList{child<LookupCombo>(form, "cboSrcCode")->currentText(), child<QLineEdit>(form, "txtSrcName")->text(),
                           child<QLineEdit>(form, "txtSrcAddress1")->text(), child<LookupCombo>(form, "cboDestCode")->currentText(),
                           child<QLineEdit>(form, "txtDestName")->text()}
            .join(u'|');
    };
    const QString opened = points();
    EXPECT_EQ(opened, u"WH01|Acme Main Warehouse|12 Tuas Avenue 3|MISCELLANEOUS|Miscellaneous delivery point");
    form->cmdClear();
    EXPECT_EQ(points(), opened);

    // CORAL has no miscellaneous point: its name box is empty, the prompt shown in it.
    child<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("CORAL"));
    form->cmdClear();
    EXPECT_EQ(points(), u"WH01|Coral Warehouse WH01|12 Tuas Avenue 3|MISCELLANEOUS|");
    EXPECT_EQ(child<QLineEdit>(form, "txtDestName")->placeholderText(), u"<Please input name and address>");
}

TEST_F(TransportOrderDbTest, RefusedShippingDataKeepNoOrder)
{
    frmTransportOrder form;
    form.Load();
    form.show();
    QApplication::processEvents();
    const QString before = scalar(QStringLiteral("select count(*) from sales_transport_order where client = 'ACME'"));
    // Delivery before the pickup: the shipping data are refused, so the header is not kept either.
    fillNewOrder(form, QDate(2027, 1, 11), QDate(2027, 1, 9));
    messages.clear();
    form.cmdSave();
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"Delivery date is before the pickup date"))
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sales_transport_order where client = 'ACME'")), before);
    EXPECT_TRUE(child<LookupCombo>(&form, "cboOrder")->currentText().isEmpty());
    // Mended, the same screen saves it.
    child<QDateEdit>(&form, "txtETA")->setDate(QDate(2027, 1, 12));
    form.cmdSave();
    const QString number = child<LookupCombo>(&form, "cboOrder")->currentText();
    ASSERT_FALSE(number.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(order(number, "etd_date, eta_date"), u"2027-01-11/2027-01-12");
}

// An order in USD of a client quoted in SGD: the rate offered is the
// quotation's converted at the stored rate (85.00 SGD at 1 USD = 1.34 SGD),
// which the screen says, never 85.00 under the order's currency; with no
// stored rate no figure is offered, and why is said. A line saved without a
// unit or GST rate takes the quotation's (TRIP, SR at 9%), so the order's tax
// is not understated.
TEST_F(TransportOrderDbTest, ARateInAnotherCurrencyIsConvertedAndSaidAndALineTakesTheQuotedUnitAndTax)
{
    frmTransportOrder form;
    form.Load();
    form.show();
    QApplication::processEvents();
    fillNewOrder(form, QDate(2027, 1, 11), QDate(2027, 1, 11));
    child<LookupCombo>(&form, "cboCurrency")->setEditText(QStringLiteral("USD"));
    form.cmdSave();
    const QString number = child<LookupCombo>(&form, "cboOrder")->currentText();
    ASSERT_FALSE(number.isEmpty()) << messages.texts().join(u'|').toStdString();
    form.Get_Transport_Order(QStringLiteral("ACME"), number);
    ASSERT_EQ(order(number, "currency"), u"USD");
    ASSERT_EQ(form.headerPage()->currency(), u"USD");

    form.chooseTab(QStringLiteral("DETAIL"));
    QApplication::processEvents();
    auto *lines = form.linesPage();
    auto *price = child<QLineEdit>(&form, "txtUnitPrice");
    auto *gst = child<QLineEdit>(&form, "txtLineGSTRate");
    Find_In_List(QStringLiteral("STANDARD"), child<QComboBox>(&form, "cboBillingGroup"));
    lines->cboBillingGroup_Click();
    setOnlyItem(child<LookupCombo>(&form, "cboServiceCode"), QStringLiteral("TRUCKING"));
    child<QLineEdit>(&form, "txtQty")->setText(QStringLiteral("2"));
    child<QComboBox>(&form, "cboUOM")->setCurrentIndex(-1);
    gst->clear();
    messages.clear();
    lines->BillCodeRate(QStringLiteral("ACME"), QStringLiteral("STANDARD"), QStringLiteral("TRUCKING"), price);
    EXPECT_EQ(price->text(), u"63.4328");
    EXPECT_EQ(child<QComboBox>(&form, "cboUOM")->currentText(), u"TRIP")
        << "the quotation's unit shows before the line is saved";
    EXPECT_EQ(gst->text(), u"9") << "the quotation's tax rate offered where none is typed";
    EXPECT_EQ(messages.texts().join(u'|'),
              u"The rate of TRUCKING is 85.00 SGD (QT-ACME-01): at 1 USD = 1.34 SGD it is 63.4328 USD.");
    // The user clears the offered GST rate: the line still takes the quotation's.
    gst->clear();
    form.cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('/', uom, unit_price, gst_rate, amount, gst_amount) from transport_order_line "
                                    "where client = 'ACME' and transport_order = '%1'").arg(number)),
              u"TRIP/63.4328/9/126.87/11.42")
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(order(number, "total_amount, gst_amount"), u"126.87/11.42");

    // Without a stored rate no figure is offered.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("delete from exchange_rate where currency = 'USD' and local_currency = 'SGD'")));
    price->setText(QStringLiteral("12"));
    messages.clear();
    lines->BillCodeRate(QStringLiteral("ACME"), QStringLiteral("STANDARD"), QStringLiteral("TRUCKING"), price);
    EXPECT_TRUE(price->text().isEmpty());
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"no exchange rate from SGD to USD is stored"))
        << messages.texts().join(u'|').toStdString();
}

} // namespace
