// The sales order screen's own documents on the real database: the delivery
// ASN file written by the spreadsheet exporter into the export folder, the
// transport order made from the Transport page and its printed document, and
// the customer tag.
#include "outbound/frmSOEntry.h"
#include "outbound/SOEntryHeaderPage.h"
#include "outbound/SOEntryLinesPage.h"
#include "support/UiDriver.h"

#include "core/LookupCombo.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "OutputTestSupport.h"
#include "pickers/PickerSession.h"
#include "session/SessionGlobals.h"
#include "support/SignedOnDbFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class frmSOEntryDocumentsDbTest : public SignedOnDbTest
{
protected:
    // Starts from DatabaseTest::SetUp and signs on by itself, because these tests need the session
    // opened with the reports folder. The orders are inserted through the admin connection after
    // the sign-on.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own function. Without
        // this check the code would go on and use a database that is not there. The same holds
        // after the sign-on below.
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("CLERK1"), reportsFolder());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        // The mail method is a global that the screen reads when it sends. It outlives the form,
        // so TearDown empties it again.
        Globals().Email_Method = QStringLiteral("SMTP");
        // ASN1 went out on a delivery order; ASN2 has none yet.
        testDb->adminQuery(
            "insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, dlvr_to, "
            "  dlvr_street, dlvr_town) values "
            "('ACME', 'ASN1', 'FAIRMART', 'Fairmart Stores', 'DO PRINT', 'WH01', 'Fairmart DC', '1 Harbour Rd', 'Portside'),"
            "('ACME', 'ASN2', 'FAIRMART', 'Fairmart Stores', 'PICKED', 'WH01', 'Fairmart DC', '1 Harbour Rd', 'Portside')");
        testDb->adminQuery("insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered) values "
                           "('ACME', 'ASN1', 1, 'CEREAL-500', 'EA', 24), ('ACME', 'ASN2', 1, 'CEREAL-500', 'EA', 5)");
        // ASN1 alone gets a delivery order. That difference decides whether the ASN has rows to
        // write: one line of 24 from lot L2601 for ASN1, nothing for ASN2.
        testDb->adminQuery("insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, "
                           "  delivery_date, status) values ('DOASN1', 'ACME', 'FAIRMART', 'ASN1', 'WH01', "
                           "  date '2026-03-02', 'DO PRINT')");
        testDb->adminQuery("insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty, "
                           "  lot_no, pallet_no) values ('DOASN1', 1, 1, 'CEREAL-500', 'EA', 24, 'L2601', 'P7770')");
    }

    // The global is reset before the base takes the session and database down, so the next test
    // does not start with mail switched on.
    void TearDown() override
    {
        Globals().Email_Method.clear();
        SignedOnDbTest::TearDown();
    }

    // Brings the form to a known order without loading it from the database. Both invoice fields
    // are emptied so the ASN falls back on the order number; a test that wants another reference
    // has to set it after this call.
    void showOrder(frmSOEntry &form, const QString &order)
    {
        child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        child<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
        child<LookupCombo>(&form, "cboOrder")->setCurrentText(order);
        child<QLineEdit>(&form, "txtInvoice")->clear();
        child<QLineEdit>(&form, "txtHostInvoice")->clear();
    }

    QString exportFolder() const { return QDir(dataFolder.path()).filePath(QStringLiteral("EXPORT")); }
    // No mail server is set up in these tests, so an attempt to send ends in this message. Its
    // presence is the sign that the screen got as far as mailing, and its absence that it did not.
    bool mailTried() const { return messages.texts().join(u'|').contains(QStringLiteral("SMTP Server not defined.")); }
};

TEST_F(frmSOEntryDocumentsDbTest, TheDeliveryAsnIsASpreadsheetInTheExportFolder)
{
    frmSOEntry form;
    form.Load();
    showOrder(form, QStringLiteral("ASN1"));
    // The answers are taken in the order in which the screen asks, so these two lines must not
    // change places.
    messages.answer(Msg::Yes); // Email Delivery ASN?
    messages.answer(Msg::No);  // Print Customer Tag?
    form.cmdDliveryASNFile_Click();

    // The interface workbook: saved as xlsx, the column names in row 1, the rows after it.
    const QString file = QDir(exportFolder()).filePath(QStringLiteral("ASN_ASN1.XLSX"));
    // Fatal, since the checks below read the file. The collected messages are printed because they
    // tell why the screen wrote nothing.
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join(u'|').toStdString();
    // The whole folder is compared, so a second file left beside the workbook would fail the test
    // too.
    EXPECT_EQ(QDir(exportFolder()).entryList(QDir::Files), QStringList{QStringLiteral("ASN_ASN1.XLSX")});
    const auto cells = readXlsxCells(file);
    EXPECT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("order_no"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")), QStringLiteral("ASN1"));
    // Gathers the values of all cells without their addresses. Apart from column A, the test
    // checks that the values are present and leaves the order of the columns open.
    QStringList row;
    for (const QString &c : cells.values())
        row << c;
    // The delivery line holds pallet P7770 and the workbook is expected to show P777, the number
    // without its last character.
    for (const char *value : {"DOASN1", "CEREAL-500", "L2601", "24", "P777"})
        EXPECT_TRUE(row.contains(QString::fromLatin1(value))) << value << " in " << row.join(u'|').toStdString();
    EXPECT_EQ(child<QLineEdit>(&form, "txtInvoice")->text(), QStringLiteral("ASN1")) << "the order stands in for the missing invoice";
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("No record generated")));
    EXPECT_TRUE(mailTried()) << "a written file goes to the mail";
}

TEST_F(frmSOEntryDocumentsDbTest, NoRowsMeansNoFileAndNoMailEvenWithAnOlderFile)
{
    // The folder is made here because nothing has been exported yet in this test, and the old file
    // must lie there before the screen runs.
    QDir().mkpath(exportFolder());
    const QString stale = QDir(exportFolder()).filePath(QStringLiteral("ASN_ASN2.XLSX"));
    {
        // The inner block closes the file when it ends. An open handle could keep the screen from
        // removing it on some systems.
        QFile old(stale);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older notice");
    }
    frmSOEntry form;
    form.Load();
    showOrder(form, QStringLiteral("ASN2"));
    // The mail is agreed to, and still none may go out: without rows there is no file to send, and
    // the old one must not take its place.
    messages.answer(Msg::Yes); // Email Delivery ASN?
    messages.answer(Msg::No);  // Print Customer Tag?
    form.cmdDliveryASNFile_Click();
    const QString texts = messages.texts().join(u'|');
    // Two messages are expected, one about the empty data and one about the order, so the user
    // sees why no file came.
    EXPECT_TRUE(texts.contains(QStringLiteral("There is no data based on specified parameter."))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("No record generated for order."))) << texts.toStdString();
    EXPECT_FALSE(QFile::exists(stale)) << "an older file is never left to be taken for this one";
    EXPECT_FALSE(mailTried());
}

TEST_F(frmSOEntryDocumentsDbTest, AReferenceWithPathCharactersStaysInTheExportFolder)
{
    frmSOEntry form;
    form.Load();
    showOrder(form, QStringLiteral("ASN1"));
    // Set after showOrder, which empties this field. The host invoice then takes the place of the
    // order number in the file name.
    child<QLineEdit>(&form, "txtHostInvoice")->setText(QStringLiteral("../../INV:9"));
    // Declining the mail does not stop the export; the file is still written.
    messages.answer(Msg::No); // Email Delivery ASN?
    messages.answer(Msg::No); // Print Customer Tag?
    form.cmdDliveryASNFile_Click();
    const QStringList files = QDir(exportFolder()).entryList(QDir::Files);
    // Fatal because the next check takes the first entry of the list.
    ASSERT_EQ(files.size(), 1) << messages.texts().join(u'|').toStdString();
    // From ../../INV:9 the slashes and the colon have to go, which leaves a name ending in INV9.
    // The start and the end are checked, while what becomes of the dots is left open.
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("ASN_")) && files.first().endsWith(QStringLiteral("INV9.XLSX")))
        << files.first().toStdString();
    EXPECT_FALSE(QFile::exists(QDir(dataFolder.path()).filePath(QStringLiteral("INV:9.XLS"))));
}

TEST_F(frmSOEntryDocumentsDbTest, AProcedureNotAllowedForTheAsnIsNeverCalled)
{
    // Changes the procedure name configured for this client and customer to another report's. The
    // update relies on the parameter row being there already; it would change nothing if the row
    // were missing.
    testDb->adminQuery("update client_parameter set param_value = 'rpt_sales_order' where client = 'ACME' "
                       "and second_key = 'FAIRMART' and param_code = 'DELIVERY_ASN_SP'");
    frmSOEntry form;
    form.Load();
    showOrder(form, QStringLiteral("ASN1"));
    // Answers for the two usual questions, in case the screen asks them before it looks at the
    // procedure name.
    messages.answer(Msg::No);
    messages.answer(Msg::No);
    form.cmdDliveryASNFile_Click();
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Stored procedure INVALID")));
    // Also holds when the folder was never made, as Qt lists no entries for a missing folder.
    EXPECT_TRUE(QDir(exportFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(frmSOEntryDocumentsDbTest, TheTransportOrderIsMadeOnThePageAndPrinted)
{
    frmSOEntry form;
    form.Load();
    showOrder(form, QStringLiteral("ASN1"));
    // The page's fields are filled by hand because showOrder sets just the client, customer and
    // order.
    child<LookupCombo>(&form, "cboCarrier")->setCurrentText(QStringLiteral("FASTWAY"));
    child<QLineEdit>(&form, "txtLoading")->setText(QStringLiteral("2026-03-02"));
    child<QLineEdit>(&form, "txtETDTime")->setText(QStringLiteral("10:00"));
    child<QLineEdit>(&form, "txtLoadRef")->setText(QStringLiteral("DOCK 4"));
    child<QLineEdit>(&form, "txtGoodsDescr")->setText(QStringLiteral("Breakfast cereal"));
    child<QLineEdit>(&form, "txtPrice")->setText(QStringLiteral("350"));
    form.headerPage()->cmdTOupdate_Click();
    const QString number = child<QLineEdit>(&form, "txtTransportOrder")->text();
    // The number is given when the order is saved and is not known beforehand. The rest of the
    // test looks the order up by it, so an empty one ends the test.
    ASSERT_FALSE(number.isEmpty()) << messages.texts().join(u'|').toStdString();
    // Joins three columns into one text so a single query checks them all. In SQL a null in one of
    // them makes the whole result null, so a column that was not stored fails the comparison as
    // well.
    EXPECT_EQ(scalar("select order_no || '/' || loading_reference || '/' || carrier from sales_transport_order "
                     "where client = 'ACME' and transport_order = '" + number + "'"),
              QStringLiteral("ASN1/DOCK 4/FASTWAY"));

    // Read back on another instance as the page shows it.
    frmSOEntry again;
    // A fresh form has none of the typed values, so what it shows must come from the database.
    // Choosing the order does not count on a load by itself; the transport order is fetched by the
    // explicit call below.
    again.Load();
    showOrder(again, QStringLiteral("ASN1"));
    again.headerPage()->GetSOTransportOrder();
    EXPECT_EQ(child<QLineEdit>(&again, "txtTransportOrder")->text(), number);
    EXPECT_EQ(child<QLineEdit>(&again, "txtGoodsDescr")->text(), QStringLiteral("Breakfast cereal"));

    // The document: the screen's template with its parameters; no price unless asked.
    ReportClass engine;
    engine.reportName(Get_Report_Template(QStringLiteral("ACME"), QStringLiteral("REPORT_TEMPLATE_TO"), QString(), true));
    engine.Parm_List(1, QStringLiteral("ACME"));
    engine.Parm_List(2, QString());
    // The report gets the number read from the screen, which ties the printed document to the
    // order just saved.
    engine.Parm_List(3, number);
    engine.Parm_List(4, QStringLiteral("N"));
    QString file = QDir(dataFolder.path()).filePath(QStringLiteral("to.pdf"));
    engine.Export_Report(file);
    const QString text = pdfText(file);
    // The values come from different places: the number and DOCK 4 from the transport order,
    // CEREAL-500 from the order line and Fairmart DC from the sales order's delivery address.
    for (const QString &expected : {number, QStringLiteral("DOCK 4"), QStringLiteral("CEREAL-500"), QStringLiteral("Fairmart DC")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in " << text.toStdString();
    // A price of 350 was entered on the page, so its absence here is due to the N passed as the
    // fourth parameter and not to a missing value.
    EXPECT_FALSE(text.contains(QStringLiteral("350.00"))) << text.toStdString();
}

TEST_F(frmSOEntryDocumentsDbTest, TheCustomerTagPrintsOneTagPerPickedPallet)
{
    // Two pallets are set up for ASN2, which has none from SetUp. They need three things: the
    // pallet itself, its picked stock and its link to the order.
    testDb->adminQuery("insert into pallet (pallet_no, warehouse, location, client) values "
                       "('TAGP10', 'WH01', 'A02-01-2', 'ACME'), ('TAGP20', 'WH01', 'A02-01-2', 'ACME')");
    // The quantities 3 and 2 add up to the 5 ordered on ASN2, so the order is fully picked over
    // two pallets.
    testDb->adminQuery("insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status) values "
                       "('WH01', 'A02-01-2', 'TAGP10', 'ACME', 'CEREAL-500', 3, 'PICKED'),"
                       "('WH01', 'A02-01-2', 'TAGP20', 'ACME', 'CEREAL-500', 2, 'PICKED')");
    testDb->adminQuery("insert into despatch_order_pallet (client, order_no, pallet_no) values "
                       "('ACME', 'ASN2', 'TAGP10'), ('ACME', 'ASN2', 'TAGP20')");
    // The report is run directly, without the screen and its question. The template is looked up
    // for the customer as well as the client.
    ReportClass engine;
    engine.reportName(Get_Report_Template(QStringLiteral("ACME"), QStringLiteral("REPORT_TEMPLATE_TAG"),
                                          QStringLiteral("FAIRMART"), true));
    engine.Parm_List(1, QStringLiteral("ACME"));
    engine.Parm_List(2, QStringLiteral("ASN2"));
    QString file = QDir(dataFolder.path()).filePath(QStringLiteral("tag.pdf"));
    engine.Export_Report(file);
    // One page for each pallet.
    EXPECT_EQ(pdfPageCount(file), 2);
    const QString text = pdfText(file);
    // The tags show the pallets without their last character, TAGP10 as TAGP1 and TAGP20 as TAGP2,
    // and count them within the order, 1 of 2 and 2 of 2.
    for (const char *expected : {"Fairmart Stores", "TAGP1", "TAGP2", "1 of 2", "2 of 2"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " in " << text.toStdString();
}

} // namespace
