// The interface exports on the real database: a confirmed receipt's client
// file, numbered, in the client's export folder; a delivery order's
// serial-number ASN as a workbook, read back; a procedure the allow-list does
// not name for the use never runs.
#include "exchange/DeliveryAdvice.h"
#include "exchange/InterfaceExport.h"

#include "output/OutputTestSupport.h"
#include "support/SignedOnDbFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Runs the exports that client and customer parameters control, and reads the resulting files
// back. Each test picks a seeded receipt or order by query, writes the parameters that name the
// procedure and the folder, calls the export function and inspects the temporary folder. Outcomes
// are judged by the files there and by the recorded messages. The parameters have to be written
// before the call that depends on them.
class InterfaceExportsDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(exportDir.isValid());
        signOnSession(QStringLiteral("CLERK1"), dataFolder.path());
    }

    // Replaces one parameter of ACME. The customer goes into second_key, and an empty one makes
    // the row client-wide. The four values are filled in by a single arg() call, so a percent sign
    // inside a value is not expanded again. The assertion returns only from this helper; a failure
    // is recorded, but the calling test goes on.
    void setParameter(const QString &customer, const QString &group, const QString &code, const QString &value)
    {
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "delete from client_parameter where client = 'ACME' and second_key = '%1' and param_group = '%2' "
            "and param_code = '%3'; insert into client_parameter (client, second_key, param_group, param_code, param_value) "
            "values ('ACME', '%1', '%2', '%3', '%4')").arg(customer, group, code, value)));
    }

    // Lists plain files directly in the folder, sorted by name; anything written into a subfolder
    // would not be counted.
    QStringList exported() const { return QDir(exportDir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir exportDir;
};

} // namespace

TEST_F(InterfaceExportsDbTest, AConfirmedReceiptLeavesTheClientsNumberedFile)
{
    // Ordering before the limit makes the choice repeatable: the lowest completed receipt number
    // is taken on each run.
    const QString receipt = scalar("select receipt_no from receipt_master where client = 'ACME' and status = 'COMPLETED' "
                                   "order by receipt_no limit 1");
    // Stops the test if the seed data has no completed receipt, since the later checks would then
    // mean nothing.
    ASSERT_FALSE(receipt.isEmpty());
    // This row names the procedure that the export runs; the last part of the test rewrites the
    // same key.
    setParameter(QString(), QStringLiteral("CLIENT_INTERFACE"), QStringLiteral("ORDER_CONFIRM_IN"), QStringLiteral("export_receipt_confirm"));
    setParameter(QString(), QStringLiteral("CLIENT_INTERFACE"), QStringLiteral("FTP_EXPORT"), exportDir.path());
    ExportProcedure(QStringLiteral("IN"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("ACME"), receipt, QString(),
                    QString(), QStringLiteral("cmdConfirm"));
    const QStringList files = exported();
    ASSERT_EQ(files.size(), 1) << messages.texts().join(u'\n').toStdString();
    // The pattern asks for IN, ten digits and at least one more, so IN12345678901.CSV matches and
    // IN1234567890.CSV does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^IN[0-9]{10}[0-9]+\\.CSV$")).match(files.first()).hasMatch())
        << files.first().toStdString();
    QFile file(QDir(exportDir.path()).filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // This file has no heading line: its first bytes are already the quoted receipt number and a
    // comma.
    EXPECT_TRUE(file.readAll().startsWith(("\"" + receipt + "\",").toLatin1()));

    // A second confirmation draws the next number: no file is overwritten.
    ExportProcedure(QStringLiteral("IN"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("ACME"), receipt, QString(),
                    QString(), QStringLiteral("cmdConfirm"));
    EXPECT_EQ(exported().size(), 2);

    // A procedure not allowed for receipt exports never runs, whatever the parameter says.
    setParameter(QString(), QStringLiteral("CLIENT_INTERFACE"), QStringLiteral("ORDER_CONFIRM_IN"), QStringLiteral("interface_method_upload"));
    // Cleared so that the refusal found below can only come from the next call.
    messages.clear();
    ExportProcedure(QStringLiteral("IN"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("ACME"), receipt, QString(),
                    QString(), QStringLiteral("cmdConfirm"));
    // The count stays at the two files of the earlier confirmations, so the refused call wrote
    // nothing.
    EXPECT_EQ(exported().size(), 2);
    EXPECT_TRUE(messages.texts().join(u'\n').contains(QStringLiteral("Stored procedure INVALID")));
}

TEST_F(InterfaceExportsDbTest, ADeliveryOrdersAsnWorkbookReadsBack)
{
    const QString order = scalar("select order_no from delivery_order where client = 'ACME' and customer = 'FAIRMART' "
                                 "and status <> 'CANCELLED' order by delivery_order_no limit 1");
    // Both queries sort by delivery_order_no, because one order number may belong to several
    // delivery orders and the lowest is wanted.
    const QString deliveryOrder = scalar(QStringLiteral("select delivery_order_no from delivery_order where order_no = '%1' "
                                                        "order by delivery_order_no limit 1").arg(order));
    ASSERT_FALSE(order.isEmpty());
    // Counts the lines over all delivery orders of this order that are not cancelled, not just the
    // one passed to the export. The count fixes where the closing line of the sheet is expected.
    const QString lines = scalar(QStringLiteral("select count(*) from delivery_order d join delivery_order_line l using (delivery_order_no) "
                                                "where d.client = 'ACME' and d.order_no = '%1' and d.status <> 'CANCELLED'").arg(order));
    setParameter(QString(), QStringLiteral("CLIENT_INTERFACE"), QStringLiteral("FTP_EXPORT"), exportDir.path());
    // The procedure, prefix and file type are stored under the customer FAIRMART, while the export
    // folder above is client-wide.
    setParameter(QStringLiteral("FAIRMART"), QStringLiteral("CUSTOMER_PARAMETER"), QStringLiteral("DELIVERY_SN_ASN_SP"),
                 QStringLiteral("delivery_sn_asn_export"));
    // The prefix tries to climb out of the folder. Its dots and slash are dropped and the rest is
    // put in capitals, so with type xlsx an order 1001 gives SN1001.XLSX.
    setParameter(QStringLiteral("FAIRMART"), QStringLiteral("CUSTOMER_PARAMETER"), QStringLiteral("DELIVERY_SN_ASN_PREFIX"),
                 QStringLiteral("../sn"));
    setParameter(QStringLiteral("FAIRMART"), QStringLiteral("CUSTOMER_PARAMETER"), QStringLiteral("DELIVERY_ASN_FILETYPE"),
                 QStringLiteral("xlsx"));
    EmailDeliveryAdvice(QStringLiteral("ACME"), QStringLiteral("FAIRMART"), order, deliveryOrder);
    // The prefix from data is a plain name part: the file stays in the folder.
    const QString book = QDir(exportDir.path()).filePath(QStringLiteral("SN") + order + QStringLiteral(".XLSX"));
    // On failure this prints the files that were written and the messages, which shows whether the
    // name or the export itself was wrong.
    ASSERT_TRUE(QFileInfo::exists(book)) << exported().join(u',').toStdString() << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(readXlsxSheetNames(book), QStringList{QStringLiteral("DATA")});
    const auto cells = readXlsxCells(book);
    EXPECT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("order_no"));
    EXPECT_EQ(cells.value(QStringLiteral("B1")), QStringLiteral("delivery_order_no"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")), order);
    // The heading is in row 1 and n lines fill rows 2 to n + 1; the closing line comes after a
    // gap, in row n + 3. Four lines put it in A7.
    EXPECT_TRUE(cells.value(QStringLiteral("A%1").arg(lines.toInt() + 3)).startsWith(QStringLiteral("Generate from ")));
}
