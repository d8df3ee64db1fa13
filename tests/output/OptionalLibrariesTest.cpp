// Mail, workbooks and barcodes load their libraries the first time they are
// used. Without a library the feature says which one is missing, writes and
// sends nothing, and works again once the library is there.
#include "output/CurlLibrary.h"
#include "output/MailSmtpClient.h"
#include "output/ReportBarcode.h"
#include "output/ReportDocument.h"
#include "output/ReportSpreadsheet.h"
#include "output/XlsxLibrary.h"
#include "output/ZintLibrary.h"

#include "core/PrintSupport.h"
#include "core/SharedLibrary.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;

namespace {

// Serves twice: as a file name the loader will not find, and as the text the error messages must
// contain.
const QString kMissing = QStringLiteral("libwms-not-installed.so.3");

// Points a library at a file that is not there for the life of the object.
class MissingLibrary
{
public:
    // The real name is kept before it is replaced. Only a reference to the library is held, so the
    // library must outlive this object.
    explicit MissingLibrary(SharedLibrary &library)
        : m_library(library), m_file(library.fileName())
    {
        m_library.setFileName(kMissing);
    }
    // Without this, later tests of the same process would go on looking for the missing file.
    ~MissingLibrary() { m_library.setFileName(m_file); }

private:
    SharedLibrary &m_library;
    QString m_file;
};

// The message must name both the feature the user asked for and the file that could not be loaded.
void expectNamesTheMissingLibrary(const QString &error, const QString &feature)
{
    EXPECT_TRUE(error.contains(feature)) << error.toStdString();
    EXPECT_TRUE(error.contains(kMissing)) << error.toStdString();
}

} // namespace

TEST(OptionalLibraries, ABarcodeWithoutItsLibraryIsEmptyWithTheReason)
{
    {
        // Lives only to the end of this block, so the second encode below runs with the real name
        // back. With the same arguments it must now succeed, which shows that the failed load is
        // not remembered for good.
        MissingLibrary missing(zintSharedLibrary());
        QString error;
        EXPECT_TRUE(ReportBarcode::encode(BARCODE_CODE128, QStringLiteral("PAL000123"), true, &error).isNull());
        expectNamesTheMissingLibrary(error, QStringLiteral("barcode"));
    }
    QString error;
    EXPECT_FALSE(ReportBarcode::encode(BARCODE_CODE128, QStringLiteral("PAL000123"), true, &error).isNull())
        << error.toStdString();
}

// The same document goes to the same path twice, first without the library and then with it, so
// the library is the only difference.
TEST(OptionalLibraries, AWorkbookWithoutItsLibraryIsNotWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ReportDocument document;
    document.title = QStringLiteral("Stock");
    const QString path = dir.filePath(QStringLiteral("stock.xlsx"));
    {
        MissingLibrary missing(xlsxSharedLibrary());
        QString error;
        EXPECT_FALSE(writeReportSpreadsheet(document, path, &error));
        expectNamesTheMissingLibrary(error, QStringLiteral("workbook"));
        // A failed attempt must not leave even an empty file behind.
        EXPECT_FALSE(QFile::exists(path));
    }
    QString error;
    EXPECT_TRUE(writeReportSpreadsheet(document, path, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(path));
}

TEST(OptionalLibraries, MailWithoutItsLibraryIsNotSent)
{
    SmtpServer server;
    server.host = QStringLiteral("127.0.0.1");
    // No server needs to listen here, since the send is expected to end before any connection.
    server.port = 25;
    MailMessage message;
    message.fromAddress = QStringLiteral("clerk@warehouse.example");
    message.recipients = QStringLiteral("buyer@client.example");
    message.subject = QStringLiteral("Goods received");
    message.body = QStringLiteral("Received");

    // Stays in force to the end of the test, as no second send follows.
    MissingLibrary missing(curlSharedLibrary());
    const MailSendResult result = SmtpClient::send(server, message);
    EXPECT_FALSE(result.sent);
    // A refused connection would leave sent false too; the code shows that the library was the
    // reason.
    EXPECT_EQ(result.code, MailSendResult::LibraryFailure);
    expectNamesTheMissingLibrary(result.error, QStringLiteral("mail"));
}

TEST(OptionalLibraries, ThePrintModuleAnswersForThePrintSystem)
{
    QString error;
    PrintSupport *support = printSupport(&error);
    ASSERT_NE(support, nullptr) << error.toStdString();
    // An empty name asks for a printer without choosing one, so this also works on a machine that
    // has none.
    std::unique_ptr<QPrinter> printer = support->newPrinter(QString());
    ASSERT_NE(printer, nullptr);
    EXPECT_FALSE(support->failed(*printer));
    // Every printer listed has a name; the default one is listed or absent.
    const PrintSupport::Printer fallback = support->defaultPrinter();
    for (const PrintSupport::Printer &p : support->printers())
        EXPECT_FALSE(p.name.isEmpty());
    // An empty name means there is no default printer, and then there is nothing to look for.
    if (!fallback.name.isEmpty()) {
        bool listed = false;
        for (const PrintSupport::Printer &p : support->printers())
            listed = listed || p.name == fallback.name;
        EXPECT_TRUE(listed);
    }
}
