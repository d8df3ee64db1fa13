// Truck loading end to end on the real database through the screen: two of
// the demo's printed delivery orders go on a new load reference (their
// despatch data written as they join), the manifest, the invoices and the
// summary are printed (one invoice per order, the load in "SUMMARY"), a
// second invoice run reproduces the invoices instead of making new ones,
// and the documents read back from their PDFs.
#include "outbound/frmTruckLoading.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "output/ReportClass.h"
#include "OutputTestSupport.h"
#include "PackingDbFixture.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the screen against a real database, so results are checked twice: in the controls and by
// queries on the tables.
class frmTruckLoadingDbTest : public PackingDbTest
{
protected:
    void SetUp() override
    {
        // Without a sign-on no screen is made and form stays null.
        if (!signOnClerk())
            return;
        form = std::make_unique<frmTruckLoading>();
        form->Load();
        ctl<LookupCombo>(form, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("CORAL"));
        // Choosing the client in code moves no focus, so the handler that reacts to the choice is
        // called here.
        form->cboClient_LostFocus();
    }
    void TearDown() override
    {
        // The screen goes first, so that it does not outlive what the base fixture takes down.
        form.reset();
        PackingDbTest::TearDown();
    }

    // Looks up a delivery order in column 1. The search starts below the heading, so 0 can stand
    // for "not in the list".
    int rowOf(FlexGrid *grid, const QString &deliveryOrder)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == deliveryOrder)
                return r;
        return 0;
    }
    // Moves one waiting order to the load as a user would: click its row, then select and reply
    // Yes. The row is looked up each time because the list shrinks as orders leave it.
    void select(const QString &deliveryOrder)
    {
        const int r = rowOf(ctl<FlexGrid>(form, "grdUnSelected"), deliveryOrder);
        // An ASSERT in a helper leaves only the helper; the test itself goes on and fails at its
        // next check.
        ASSERT_GT(r, 0) << deliveryOrder.toStdString() << " waits";
        ctl<FlexGrid>(form, "grdUnSelected")->setRow(r);
        form->grdUnSelected_Click();
        messages.answer(Msg::Yes);
        form->cmdSelect_Click();
    }
    // Exports one report and returns the text of its PDF. Each call writes the same doc.pdf, so
    // the text is read before the next export replaces it.
    QString documentText(const QString &templateFile, const QStringList &parameters)
    {
        ReportClass &report = Report_Engine();
        report.reportName(templateFile);
        // The engine counts parameters from 1, the list from 0.
        for (int i = 0; i < parameters.size(); ++i)
            report.Parm_List(i + 1, parameters[i]);
        QString pdf = dataFolder.filePath(QStringLiteral("doc.pdf"));
        report.Export_Report(pdf);
        return pdfText(pdf);
    }

    std::unique_ptr<frmTruckLoading> form;
};

TEST_F(frmTruckLoadingDbTest, TwoOrdersOnANewLoadPrintedInvoicedAndSummarised)
{
    ASSERT_GT(rowOf(ctl<FlexGrid>(form, "grdUnSelected"), QStringLiteral("DOTL00001")), 0);
    select(QStringLiteral("DOTL00001"));
    // The first order is selected with no load chosen, so the reference is made on the way. It is
    // kept for all the queries below.
    const QString load = ctl<LookupCombo>(form, "cboLoadRef")->currentText();
    ASSERT_TRUE(load.startsWith(QStringLiteral("TR"))) << load.toStdString();
    select(QStringLiteral("DOTL00002"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboLoadRef")->currentText(), load) << "the second order joins the same load";
    // Two orders and the heading row.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSelected")->Rows(), 3);
    EXPECT_EQ(rowOf(ctl<FlexGrid>(form, "grdUnSelected"), QStringLiteral("DOTL00001")), 0);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtNumDO")->text(), QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from truck_load_order where load_ref = '%1'").arg(load)), "2");
    EXPECT_EQ(scalar(QStringLiteral("select etd from sales_order_master where client = 'CORAL' and order_no = 'DEMO-TL2'")),
              QDate::currentDate().toString(Qt::ISODate))
        << "the despatch data was written as the order joined";
    // Joins count and number in one text, such as 1/ followed by the load reference, so one
    // comparison catches both a second transport order and a wrong number.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || '/' || min(transport_order) from sales_transport_order "
                                    "where client = 'CORAL' and load_ref = '%1'")
                         .arg(load)),
              QStringLiteral("1/") + load)
        << "the load has one transport order, numbered with its reference";

    // Preview first: nothing is saved or invoiced.
    ctl<QLineEdit>(form, "txtCopy(0)")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtCopy(2)")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtCopy(3)")->setText(QStringLiteral("1"));
    // The preview runs with the same copies as the print that follows, so any difference in the
    // tables comes from printing.
    form->cmdPreview();
    EXPECT_EQ(scalar(QStringLiteral("select status from truck_load where load_ref = '%1'").arg(load)), "LOADING");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from invoice_master where load_ref = '%1'").arg(load)), "0");

    form->cmdPrint();
    EXPECT_EQ(scalar(QStringLiteral("select status from truck_load where load_ref = '%1'").arg(load)), "SUMMARY");
    // 2/2 means two invoices for two different delivery orders; 2/1 would mean that one order was
    // invoiced twice.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || '/' || count(distinct delivery_order_no) from invoice_master "
                                    "where load_ref = '%1'")
                         .arg(load)),
              "2/2")
        << "one invoice per order";
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboLoadRef")->currentText().isEmpty()) << "the screen let go of the load";

    // The load found again shows its orders with their invoices; a second
    // invoice run makes none.
    ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(load);
    // Printing emptied the screen, so the load has to be found again before its invoices can be
    // seen.
    form->cmdGet();
    ASSERT_EQ(ctl<FlexGrid>(form, "grdSelected")->Rows(), 3);
    // Column 5 holds the invoice number. If the order were missing, rowOf would give 0 and the
    // heading would be read, which the IV check below would catch.
    const QString invoice = ctl<FlexGrid>(form, "grdSelected")->TextMatrix(rowOf(ctl<FlexGrid>(form, "grdSelected"), QStringLiteral("DOTL00001")), 5);
    EXPECT_TRUE(invoice.startsWith(QStringLiteral("IV"))) << invoice.toStdString();
    // Setting these two copies to 0 leaves the invoices as the document to print again.
    ctl<QLineEdit>(form, "txtCopy(0)")->setText(QStringLiteral("0"));
    ctl<QLineEdit>(form, "txtCopy(3)")->setText(QStringLiteral("0"));
    // Cleared so that the search for "Failed: " covers the second run only.
    messages.clear();
    form->cmdPrint();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from invoice_master where load_ref = '%1'").arg(load)), "2");
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Failed: ")));

    // The invoice report takes the client first and then the invoice number; the two load reports
    // below take just the load reference.
    const QString invoiceText = documentText(QStringLiteral("Invoice.rpt"), {QStringLiteral("CORAL"), invoice});
    EXPECT_TRUE(invoiceText.contains(QStringLiteral("INVOICE"))) << invoiceText.toStdString();
    EXPECT_TRUE(invoiceText.contains(QStringLiteral("348.00"))) << invoiceText.toStdString();
    const QString manifest = documentText(QStringLiteral("Load Manifest.rpt"), {load});
    EXPECT_TRUE(manifest.contains(QStringLiteral("DOTL00001")) && manifest.contains(QStringLiteral("DOTL00002")))
        << manifest.toStdString();
    const QString summary = documentText(QStringLiteral("Load Summary.rpt"), {load});
    EXPECT_TRUE(summary.contains(QStringLiteral("Delivery orders: 2"))) << summary.toStdString();
}

} // namespace

namespace {

// A clerk whose own warehouse (DC01) serves none of the clients: the screen
// starts there and moves to the client's warehouse when one is chosen.
TEST_F(PackingDbTest, TruckLoadingStartsInTheClerksWarehouseAndFollowsTheClients)
{
    // Set before the screen is made and loaded, because the screen starts in the clerk's
    // warehouse.
    workIn(QStringLiteral("DC01"));
    frmTruckLoading form;
    form.Load();
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboWarehouse")->currentText(), "DC01");
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("CORAL"));
    form.cboClient_LostFocus();
    EXPECT_EQ(ctl<LookupCombo>(&form, "cboWarehouse")->currentText(), "WH01");
    form.cmdGet();
    // More than one row means that at least one order stands below the heading.
    EXPECT_GT(ctl<FlexGrid>(&form, "grdUnSelected")->Rows(), 1) << "the client's printed delivery orders wait in WH01";
}

// A truck's room in cubic metres from its stored millimetres, exact, and its
// weight as stored: never 0, an exponent or a binary tail.
TEST_F(PackingDbTest, ATrucksCapacityShowsItsStoredMeasuresExactly)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // The volume is length x width x height divided by 1,000,000,000: 35 x 200 x 300 = 2,100,000
    // gives 0.0021, and 13600 x 2435.5 x 2600 gives 86.11928. Weights lose only their trailing
    // zeros: 1234.5670 becomes 1234.567.
    const struct
    {
        // Kept as text, so the digits go into the SQL as written and are compared as shown, with
        // no floating-point step in the test.
        const char *code, *length, *width, *height, *weight, *volume, *shownWeight;
    } cases[] = {{"TRK-SMALL", "35", "200", "300", "1234.5670", "0.0021", "1234.567"},
                 {"TRK-TINY", "1", "1", "1", "0.1", "0.000000001", "0.1"},
                 {"TRK-LONG", "13600", "2435.5", "2600", "24000.000", "86.11928", "24000"}};
    frmTruckLoading form;
    form.Load();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // Each case adds its own truck first; if that fails, the test stops, since there would be
        // nothing to look up.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral("insert into equipment (equipment_code, equipment_type, load_length, "
                                                     "load_width, load_height, load_weight) values ('%1', 'TRUCK', %2, %3, %4, %5)")
                                          .arg(QString::fromLatin1(c.code), QString::fromLatin1(c.length),
                                               QString::fromLatin1(c.width), QString::fromLatin1(c.height),
                                               QString::fromLatin1(c.weight))));
        ctl<QLineEdit>(&form, "txtVehicle")->setText(QString::fromLatin1(c.code));
        // Looks up the truck named in txtVehicle. One screen serves all three cases, so each call
        // must replace the figures of the truck before.
        form.Get_Truck_Capacity();
        EXPECT_EQ(ctl<QLineEdit>(&form, "txtTruckLoadVolume")->text(), QString::fromLatin1(c.volume));
        EXPECT_EQ(ctl<QLineEdit>(&form, "txtTruckLoadWeight")->text(), QString::fromLatin1(c.shownWeight));
    }
}

} // namespace
