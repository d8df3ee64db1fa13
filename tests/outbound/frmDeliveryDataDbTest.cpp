// The despatch data dialog's Print on the real database, as the despatch
// screen opens it for the demo order that needs a customs permit: refused
// without the permit; with it the despatch data and the declaration are
// stored, the order's delivery order is generated from its picked pallet
// (which leaves stock), and the despatch label and the delivery order print.
// With the client's PDF templates the printed documents are also written as
// PDF files into the client's export folder and attached to the order once.
#include "outbound/frmDeliveryData.h"

#include "core/LookupCombo.h"
#include "core/Tag.h"
#include "output/ReportClass.h"
#include "output/ReportPrinters.h"
#include "OutputTestSupport.h"
#include "pickers/PickerSession.h"
#include "support/SignedOnDbFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Signs on as ADMIN against the real database and puts a FakePrinters in place of the printer
// system, so the tests can count what was printed and read it back. The fixture owns the fake
// while the printer system gets just the raw pointer, which is why TearDown has to take it out
// again.
class frmDeliveryDataDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // Calls DatabaseTest directly, so a SetUp in SignedOnDbTest does not run; the sign-on
        // follows explicitly, with the user and the reports folder chosen here.
        DatabaseTest::SetUp();
        // A GoogleTest skip or fatal failure returns from the function that raised it and no
        // further, so it is asked for after each step. Without this the sign-on would go on with
        // no database behind it.
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("ADMIN"), reportsFolder());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        // The single printer offered is Office-Laser, and the tests read its output back under
        // that name.
        printers = std::make_unique<FakePrinters>(QStringList{QStringLiteral("Office-Laser")}, dataFolder.path());
        installPrinterSystem(printers.get());
    }
    void TearDown() override
    {
        // The report window closes while the fake printers are still installed, and the pointer is
        // taken out before the fixture destroys the object it points to.
        Close_Report_Window();
        installPrinterSystem(nullptr);
        SignedOnDbTest::TearDown();
    }

    // The argument goes into the select as bare SQL text, so a caller can pass an expression over
    // several columns, such as a concat_ws, as well as one column name.
    QString orderValue(const char *column)
    {
        return scalar(QStringLiteral("select %1 from sales_order_master where client = 'CORAL' and order_no = 'DEMO-DSP2'")
                          .arg(QString::fromLatin1(column)));
    }

    // The dialog as the despatch screen opens it for the demo order.
    void openForDemoOrder(frmDeliveryData &form)
    {
        // The Tag is the dialog's mode and DO is the one in which Print is offered. It goes in
        // before show(), like the key fields, because the first activation works from them.
        setTag(&form, QStringLiteral("DO"));
        form.findChild<QLineEdit *>(QStringLiteral("txtWarehouse"))->setText(QStringLiteral("WH01"));
        form.findChild<QLineEdit *>(QStringLiteral("txtClient"))->setText(QStringLiteral("CORAL"));
        form.findChild<QLineEdit *>(QStringLiteral("txtSalesOrder"))->setText(QStringLiteral("DEMO-DSP2"));
        form.findChild<QLineEdit *>(QStringLiteral("txtCustomer"))->setText(QStringLiteral("STYLEHUB"));
        form.show();
        // Lets the events posted by the show run, so the dialog has finished its activation before
        // the caller types into it.
        QApplication::processEvents();
    }

    // Gives the paths in the order they were attached, so comparing with a list checks the number,
    // the order and the absence of duplicates in one step.
    QStringList attachments()
    {
        QStringList paths;
        const auto rows = testDb->adminQuery(QStringLiteral(
            "select attachment_filename from file_attachment where doc_type = 'SALES ORDER' and client = 'CORAL' "
            "and doc_id = 'DEMO-DSP2' order by attachment_id"));
        // A failed query gives no rows object; the loop is then skipped and the list stays empty,
        // which the caller's comparison reports.
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            paths << rows->text(r, 0);
        return paths;
    }

    std::unique_ptr<FakePrinters> printers;
};

TEST_F(frmDeliveryDataDbTest, PrintOfAnOrderThatNeedsItsCustomsPermit)
{
    frmDeliveryData form;
    setTag(&form, QStringLiteral("DO"));
    form.findChild<QLineEdit *>(QStringLiteral("txtWarehouse"))->setText(QStringLiteral("WH01"));
    form.findChild<QLineEdit *>(QStringLiteral("txtClient"))->setText(QStringLiteral("CORAL"));
    form.findChild<QLineEdit *>(QStringLiteral("txtSalesOrder"))->setText(QStringLiteral("DEMO-DSP2"));
    form.findChild<QLineEdit *>(QStringLiteral("txtCustomer"))->setText(QStringLiteral("STYLEHUB"));
    // Y in this Tag marks the permit as required for the order. The combo's text is the customs
    // type and is a separate value.
    setTag(form.findChild<QComboBox *>(QStringLiteral("cboCustomType")), QStringLiteral("Y"));
    form.show();
    QApplication::processEvents();
    ASSERT_TRUE(form.findChild<QPushButton *>(QStringLiteral("cmdMultiPrint"))->isEnabled());
    form.findChild<QComboBox *>(QStringLiteral("cboCarrier"))->setCurrentText(QStringLiteral("DHL"));
    form.findChild<QLineEdit *>(QStringLiteral("txtVoyage"))->setText(QStringLiteral("V-9"));
    form.findChild<QComboBox *>(QStringLiteral("cboDriver"))->setCurrentText(QStringLiteral("DRV01"));
    // Box 0 is the despatch label and box 2 the delivery order, so a press that goes through
    // prints two documents.
    form.findChild<QLineEdit *>(QStringLiteral("txtCopy(0)"))->setText(QStringLiteral("1"));
    form.findChild<QLineEdit *>(QStringLiteral("txtCopy(2)"))->setText(QStringLiteral("1"));

    form.cmdMultiPrint_Click();
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"Customs Permit Required."));
    EXPECT_TRUE(orderValue("voyage_no").isEmpty()) << "nothing saved";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from delivery_order where order_no = 'DEMO-DSP2'")), u"0");
    EXPECT_TRUE(printers->printed.isEmpty());

    // Drops the refusal's texts, so the messages shown by a later failure come from the second
    // press.
    messages.clear();
    form.findChild<QLineEdit *>(QStringLiteral("txtCustomPermit"))->setText(QStringLiteral("PERMIT-7"));
    form.cmdMultiPrint_Click();
    const QString deliveryOrder = scalar(QStringLiteral("select delivery_order_no from delivery_order where order_no = 'DEMO-DSP2'"));
    // Fatal, because the checks below compare with this number and would say little if the
    // generation had been refused.
    ASSERT_FALSE(deliveryOrder.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("txtDO"))->text(), deliveryOrder);
    EXPECT_EQ(Tag(form.findChild<QPushButton *>(QStringLiteral("cmdMultiPrint"))), u"P");
    // concat_ws leaves out nulls, so a value that was not stored shortens the text: without the
    // driver it would read V-9/DHL/PERMIT-7/DO PRINT and fail.
    EXPECT_EQ(orderValue("concat_ws('/', voyage_no, carrier, driver, custom_permit_no, status)"),
              u"V-9/DHL/DRV01/PERMIT-7/DO PRINT");
    // count(location) counts rows with a location, so 0/0 means the pallet's row is still there
    // with no quantity and a null location. Had the row been deleted, sum would be null, concat_ws
    // would skip it and the text would be a single 0.
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('/', sum(qty), count(location)) from stock where pallet_no = 'DSPDEMO20'")),
              u"0/0")
        << "the picked pallet left stock and its location";
    EXPECT_EQ(scalar(QStringLiteral("select transport_order from sales_transport_order where order_no = 'DEMO-DSP2'")),
              u"DEMO-DSP2");
    EXPECT_EQ(printers->printed.size(), 2) << "the despatch label and the delivery order: "
                                           << printers->printed.join(u',').toStdString() << " "
                                           << messages.texts().join(u'|').toStdString();
    const QString text = pdfText(printers->output(QStringLiteral("Office-Laser")));
    EXPECT_TRUE(text.contains(deliveryOrder)) << "the delivery order printed last: " << text.toStdString();

    const QString adviceSent = QStringLiteral(
        "select concat_ws('/', advice_sent_by, advice_sent_at) from delivery_order where order_no = 'DEMO-DSP2'");
    // Kept as text with user and time, so a second recording of the advice would show as a
    // different time after the next press.
    const QString firstAdvice = scalar(adviceSent);
    EXPECT_TRUE(firstAdvice.startsWith(u"ADMIN/")) << "the advice is recorded as sent: " << firstAdvice.toStdString();

    // A second press prints again and generates nothing new; the advice,
    // recorded as sent, is not sent again.
    form.cmdMultiPrint_Click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from delivery_order where order_no = 'DEMO-DSP2'")), u"1");
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("txtDO"))->text(), deliveryOrder);
    EXPECT_EQ(scalar(adviceSent), firstAdvice);

    // A dialog opened again for the order, whose load is complete, prints
    // the same delivery order again.
    frmDeliveryData again;
    openForDemoOrder(again);
    again.findChild<QLineEdit *>(QStringLiteral("txtCustomPermit"))->setText(QStringLiteral("PERMIT-7"));
    again.findChild<QLineEdit *>(QStringLiteral("txtCopy(2)"))->setText(QStringLiteral("1"));
    // Counted from here because the first dialog's presses have printed already. This dialog asks
    // for box 2 alone, so exactly one more document is expected.
    const qsizetype before = printers->printed.size();
    messages.clear();
    again.cmdMultiPrint_Click();
    EXPECT_EQ(again.findChild<QLineEdit *>(QStringLiteral("txtDO"))->text(), deliveryOrder)
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(printers->printed.size(), before + 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from delivery_order where order_no = 'DEMO-DSP2'")), u"1");
}

TEST_F(frmDeliveryDataDbTest, PrintedDocumentsAreWrittenAsPdfAndAttachedOnce)
{
    // The folder and the files written into it are removed when this object goes out of scope at
    // the end of the test.
    QTemporaryDir exportRoot;
    ASSERT_TRUE(exportRoot.isValid());
    // The parameters are deleted before they are inserted and the templates are inserted or
    // updated, so the test does not depend on what the demo data hold for this client. The %1 is
    // the export folder.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "delete from client_parameter where client = 'CORAL' and second_key = '' "
        "and param_group = 'CLIENT_INTERFACE' and param_code = 'FTP_EXPORT'; "
        "insert into client_parameter (client, second_key, param_group, param_code, param_value) "
        "values ('CORAL', '', 'CLIENT_INTERFACE', 'FTP_EXPORT', '%1'); "
        "insert into report_template (client, template_code, customer, template_name) values "
        "('CORAL', 'PDF_TEMPLATE_PACKING2', '', 'Packing List.rpt'), "
        "('CORAL', 'PDF_TEMPLATE_DO', '', 'Delivery Order.rpt') "
        "on conflict (client, template_code, customer) do update set template_name = excluded.template_name; "
        "delete from client_parameter where client = 'CORAL' and second_key = '' and param_group = 'EMAIL_PARAMETER' "
        "and param_code in ('EMAIL_ENABLED', 'EMAIL_QUEUE'); "
        "insert into client_parameter (client, second_key, param_group, param_code, param_value) values "
        "('CORAL', '', 'EMAIL_PARAMETER', 'EMAIL_ENABLED', 'Y'), ('CORAL', '', 'EMAIL_PARAMETER', 'EMAIL_QUEUE', 'Y')")
                                      .arg(exportRoot.path())));
    frmDeliveryData form;
    openForDemoOrder(form);
    form.findChild<QLineEdit *>(QStringLiteral("txtCustomPermit"))->setText(QStringLiteral("PERMIT-7"));
    // Box 1 is the packing list and box 2 the delivery order, the two documents that were given a
    // PDF template above.
    form.findChild<QLineEdit *>(QStringLiteral("txtCopy(1)"))->setText(QStringLiteral("1"));
    form.findChild<QLineEdit *>(QStringLiteral("txtCopy(2)"))->setText(QStringLiteral("1"));

    const QString folder = QDir(exportRoot.path()).filePath(QStringLiteral("PDF"));
    // The order matters as well as the names: the packing list is attached before the delivery
    // order, and attachments() returns them that way round.
    const QStringList expected{QDir(folder).absoluteFilePath(QStringLiteral("DEMO-DSP2_PL.pdf")),
                               QDir(folder).absoluteFilePath(QStringLiteral("DEMO-DSP2_DO.pdf"))};
    form.cmdMultiPrint_Click();
    const QString deliveryOrder = form.findChild<QLineEdit *>(QStringLiteral("txtDO"))->text();
    ASSERT_FALSE(deliveryOrder.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(attachments(), expected) << messages.texts().join(u'|').toStdString();
    for (const QString &path : expected)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(pdfText(expected[1]).contains(deliveryOrder))
        << "the delivery order's copy shows its number";
    // The shipping notice of the delivery order carries the copies, queued
    // for the client that queues its mail.
    const QString notices = QStringLiteral(
        "select coalesce(string_agg(concat_ws('/', key1, key2, key3, attachment), '|' order by job_no), '') "
        "from email_queue where proc_name = 'email_delivery_asn_get' and key3 = '%1' and coalesce(attachment, '') <> ''")
                                .arg(deliveryOrder);
    // Both values are filled in by one arg call, so a percent sign in a path is not taken for a
    // placeholder. The attachment column holds the two paths joined by a semicolon, packing list
    // first.
    const QString notice = QStringLiteral("CORAL/STYLEHUB/%1/%2").arg(deliveryOrder, expected.join(u';'));
    EXPECT_EQ(scalar(notices), notice);
    EXPECT_TRUE(scalar(QStringLiteral("select asn_sent_by from delivery_order where delivery_order_no = '%1'")
                           .arg(deliveryOrder))
                    .startsWith(u"ADMIN"));

    // A second press replaces the files and attaches nothing twice.
    QFile::remove(expected[0]);
    form.cmdMultiPrint_Click();
    EXPECT_TRUE(QFile::exists(expected[0])) << "written again " << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(attachments(), expected);
    EXPECT_EQ(scalar(notices), notice) << "the notice goes out once";
}

// The load manifest and the load summary record the order's truck load
// under its number: the dialog's transport and despatch date, its delivery
// order on the load, and the load as left once its summary printed.
TEST_F(frmDeliveryDataDbTest, LoadDocumentsRecordTheOrdersTruckLoad)
{
    frmDeliveryData form;
    openForDemoOrder(form);
    form.findChild<QLineEdit *>(QStringLiteral("txtCustomPermit"))->setText(QStringLiteral("PERMIT-7"));
    form.findChild<QComboBox *>(QStringLiteral("cboCarrier"))->setCurrentText(QStringLiteral("DHL"));
    form.findChild<QComboBox *>(QStringLiteral("cboDriver"))->setCurrentText(QStringLiteral("DRV01"));
    // The two dates differ so that the stored one shows its source: 2031-05-08 is the despatch
    // date, 2031-05-09 the delivery date.
    form.findChild<QDateEdit *>(QStringLiteral("dtpDelivery"))->setDate(QDate(2031, 5, 9));
    form.findChild<QDateEdit *>(QStringLiteral("dtpDespatch"))->setDate(QDate(2031, 5, 8));
    form.findChild<QLineEdit *>(QStringLiteral("txtCopy(2)"))->setText(QStringLiteral("1"));
    // Box 3 is the load manifest and box 6 the load summary. Box 2 is asked for too, because load
    // documents need a delivery order.
    form.findChild<QLineEdit *>(QStringLiteral("txtCopy(3)"))->setText(QStringLiteral("1"));
    form.findChild<QLineEdit *>(QStringLiteral("txtCopy(6)"))->setText(QStringLiteral("1"));
    form.cmdMultiPrint_Click();
    const QString deliveryOrder = form.findChild<QLineEdit *>(QStringLiteral("txtDO"))->text();
    ASSERT_FALSE(deliveryOrder.isEmpty()) << messages.texts().join(u'|').toStdString();
    // The status keeps the last step alone, here SUMMARY; manifest_by and summary_by together show
    // that both documents recorded the load.
    EXPECT_EQ(scalar(QStringLiteral(
                  "select concat_ws('/', status, carrier, driver, despatch_date, manifest_by, summary_by) "
                  "from truck_load where load_ref = 'DEMO-DSP2'")),
              u"SUMMARY/DHL/DRV01/2031-05-08/ADMIN/ADMIN")
        << messages.texts().join(u'|').toStdString();
    // The aggregate would show a second delivery order on the load after a comma, so equality
    // means that there is one.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(delivery_order_no, ',') from truck_load_order "
                                    "where load_ref = 'DEMO-DSP2'")),
              deliveryOrder);
    EXPECT_EQ(scalar(QStringLiteral("select despatch_date from delivery_order where delivery_order_no = '%1'")
                         .arg(deliveryOrder)),
              u"2031-05-08");
}

} // namespace
