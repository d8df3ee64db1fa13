// Export files over scripted answers: file names, quoting, the folder, and
// procedures taken from client parameters.
#include "exchange/InterfaceExport.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "support/SignedOnFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Each test scripts the database with db.answer before it calls the export. Answers scripted under
// one procedure name are handed out in the order given, so the order of the db.answer calls is
// part of each test.
class InterfaceExportTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        // DataPath is set after the base set-up, so that the temporary folder is the one in force
        // when the test body runs.
        SignedOnFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        session.DataPath = dir.path();
    }
    // A file that cannot be opened reads as empty text, so a comparison with expected rows also
    // fails when the file is missing. It is opened without the Text flag, which keeps the \r\n
    // line ends visible to the comparison.
    QString read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir dir;
};

TEST_F(InterfaceExportTest, RowsAreQuotedAndTheNameGetsItsExtensionAndFolder)
{
    // The second row has an empty Label, which must still come out as a quoted empty field, and
    // the first has quotes inside its text: say "hi" is written as "say ""hi""".
    db.answer("barcode_receipt_get", {"pallet", "item_no", "Label"},
              {{"A001", "CEREAL-500", "say \"hi\""}, {"A002", "JUICE-1L", ""}});
    QString name = QStringLiteral("RC00000002");
    // The name goes in bare as RC00000002 and is changed by the call to the full path of the file
    // written, which is why the checks below read it back. No heading is asked for, so the file
    // starts with the first row.
    ASSERT_TRUE(ExportGeneric(QStringLiteral("barcode_receipt_get N'ACME', N'RC00000002'"), name));
    EXPECT_EQ(name, QDir(dir.path()).filePath(QStringLiteral("EXPORT/RC00000002.CSV")));
    EXPECT_EQ(read(name), QStringLiteral("\"A001\",\"CEREAL-500\",\"say \"\"hi\"\"\"\r\n\"A002\",\"JUICE-1L\",\"\"\r\n"));
}

TEST_F(InterfaceExportTest, OneColumnIsWrittenBareEvenWhenAHeaderIsAsked)
{
    db.answer("barcode_receipt_get", {"Label"}, {{"L1"}, {"L2"}});
    // A name that already has a folder and an extension is kept as given: no EXPORT folder and no
    // .CSV are added.
    QString name = dir.filePath(QStringLiteral("labels.txt"));
    ASSERT_TRUE(ExportGeneric(QStringLiteral("barcode_receipt_get N'ACME', N'R1'"), name, true));
    EXPECT_EQ(name, dir.filePath(QStringLiteral("labels.txt")));
    // The heading line belongs to answers of two columns or more.
    EXPECT_EQ(read(name), QStringLiteral("L1\r\nL2\r\n"));
}

TEST_F(InterfaceExportTest, AnExportNeverOverwritesAFileOfTheSameName)
{
    db.answer("barcode_receipt_get", {"Label"}, {{"L1"}});
    // The number goes between the base name and the extension and starts at 2, since the plain
    // name counts as the first.
    const QStringList expected = {dir.filePath(QStringLiteral("OUT.CSV")), dir.filePath(QStringLiteral("OUT_2.CSV")),
                                  dir.filePath(QStringLiteral("OUT_3.CSV"))};
    for (const QString &written : expected) {
        // The wanted name is set afresh in each turn, because ExportGeneric replaces it with the
        // name it used.
        QString name = dir.filePath(QStringLiteral("OUT.CSV"));
        ASSERT_TRUE(ExportGeneric(QStringLiteral("barcode_receipt_get N'ACME', N'R1'"), name));
        EXPECT_EQ(name, written);
    }
    // All three are read after the last export. A file that a later export had added to would hold
    // L1 twice.
    for (const QString &file : expected)
        EXPECT_EQ(read(file), QStringLiteral("L1\r\n")) << file.toStdString();
    // A name without an extension, and a free name, as they stand.
    EXPECT_EQ(exchange::unusedFileName(dir.filePath(QStringLiteral("FREE.TXT"))), dir.filePath(QStringLiteral("FREE.TXT")));
    // Opening for writing creates an empty file, and its existence is enough to make the name
    // taken. Without an extension the number goes at the end.
    QFile bare(dir.filePath(QStringLiteral("BARE")));
    ASSERT_TRUE(bare.open(QIODevice::WriteOnly));
    EXPECT_EQ(exchange::unusedFileName(dir.filePath(QStringLiteral("BARE"))), dir.filePath(QStringLiteral("BARE_2")));
}

TEST_F(InterfaceExportTest, NoRowsWritesNothingAndSaysSo)
{
    // The answer has its column but no rows, so this is an empty result and not a failed call.
    db.answer("barcode_receipt_get", {"Label"}, {});
    QString name = QStringLiteral("R9");
    EXPECT_FALSE(ExportGeneric(QStringLiteral("barcode_receipt_get N'ACME', N'R9'"), name));
    EXPECT_FALSE(QFile::exists(name));
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.boxes().first().text.contains(QStringLiteral("There is no data based on specified parameter.")));
}

TEST_F(InterfaceExportTest, FileNameOfAnExport)
{
    // The name is prefix, date, hour and sequence: RCV_ (trimmed), 20261213, 09 and 0000042. The
    // minutes and the letters EXP do not appear, and an empty extension becomes CSV.
    const QDateTime when(QDate(2026, 12, 13), QTime(9, 41));
    EXPECT_EQ(exportFileName(QStringLiteral(" RCV_ "), when, QStringLiteral("EXP0000042"), QString()),
              QStringLiteral("RCV_20261213090000042.CSV"));
    // A short sequence is not padded: RC1, 20261213, 09 and 7 give RC120261213097.
    EXPECT_EQ(exportFileName(QStringLiteral("RC1"), when, QStringLiteral("7"), QStringLiteral("TXT")),
              QStringLiteral("RC120261213097.TXT"));
}

TEST_F(InterfaceExportTest, AReceiptExportRunsOnlyAnAllowedProcedure)
{
    // No extension, separator or folder of the client's own; then the procedure.
    for (int i = 0; i < 3; ++i)
        db.answer("client_parameter_tbl_get", {"param_value"}, {});
    // The fourth parameter read is the procedure name. The check scripted next refuses it with
    // status -3.
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"drop_everything"}});
    db.answer("procedure_allowed_check", {"SQLstatus", "sqlmsg", "sqlmsg2", "proc_name"},
              {{-3, "Error! Procedure not allowed.", "drop_everything", QVariant()}});
    ExportProcedure(QStringLiteral("RC"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("ACME"),
                    QStringLiteral("RC00000002"), {}, {}, {});
    // The refused name was read from the parameter but must not reach the database as a call.
    EXPECT_TRUE(db.callsTo(QStringLiteral("drop_everything")).isEmpty());
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.boxes().first().text.contains(
        QStringLiteral("Stored procedure INVALID. Please contact implementation team.")));
}

TEST_F(InterfaceExportTest, AReceiptExportWritesTheProcedureRowsIntoTheClientFile)
{
    // No extension, separator or folder of the client's own; then ORDER_CONFIRM_IN; no method.
    for (int i = 0; i < 3; ++i)
        db.answer("client_parameter_tbl_get", {"param_value"}, {});
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"export_receipt_confirm"}});
    // The fifth read, the method, comes back empty, so the rows go to a file. The queued export
    // further down scripts "queue" here instead.
    db.answer("client_parameter_tbl_get", {"param_value"}, {});
    db.answer("procedure_allowed_check", {"SQLstatus", "sqlmsg", "sqlmsg2", "proc_name"},
              {{0, "", "", "export_receipt_confirm"}});
    // The sequence ends up in the file name: EXP0000003 gives the ending 0000003.CSV checked
    // below.
    db.answer("get_next_seq", {"next_seq"}, {{"EXP0000003"}});
    db.answer("export_receipt_confirm", {"receipt_no", "item_no"}, {{"RC00000002", "CEREAL-500"}});
    ExportProcedure(QStringLiteral("ORDER_NO"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("ACME"),
                    QStringLiteral("RC00000002"), {}, {}, {});
    const QStringList calls = db.callsTo(QStringLiteral("export_receipt_confirm"));
    ASSERT_EQ(calls.size(), 1);
    // The procedure gets the file name as its first argument, ahead of client and receipt. The
    // digits are matched loosely because the date and hour in them come from the clock.
    EXPECT_TRUE(calls.first().contains(QRegularExpression(QStringLiteral("^export_receipt_confirm +N'ORDER_NO[0-9]+\\.CSV', +N'ACME', +N'RC00000002'$"))))
        << calls.first().toStdString();
    const QStringList files = QDir(dir.filePath(QStringLiteral("EXPORT"))).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("ORDER_NO")));
    EXPECT_TRUE(files.first().endsWith(QStringLiteral("0000003.CSV")));
}

TEST_F(InterfaceExportTest, ATypeNotKnownByNameIsItsOwnParameter)
{
    // Known types are matched whatever their case, as "export despatch" shows. Others come back as
    // their own code with the outer blanks removed.
    const struct
    {
        const char *type, *code;
    } cases[] = {{"EXPORT RECEIPT", "ORDER_CONFIRM_IN"},
                 {"export despatch", "ORDER_CONFIRM_LOAD"},
                 {"CUSTOMS_RECEIPT", "CUSTOMS_RECEIPT"},
                 {" EXPORT_STOCK_PROCEDURE ", "EXPORT_STOCK_PROCEDURE"}};
    for (const auto &c : cases)
        EXPECT_EQ(exportProcedureCode(QString::fromLatin1(c.type)), QString::fromLatin1(c.code)) << c.type;
}

TEST_F(InterfaceExportTest, AQueuedExportWritesTheQueueRowAndNoFile)
{
    // No extension, separator or folder; then CUSTOMS_RECEIPT and the method.
    for (int i = 0; i < 3; ++i)
        db.answer("client_parameter_tbl_get", {"param_value"}, {});
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"export_receipt_customs"}});
    // The method "queue" turns the export into a row for later processing, so the allowed
    // procedure is not run now.
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"queue"}});
    db.answer("procedure_allowed_check", {"SQLstatus", "sqlmsg", "sqlmsg2", "proc_name"},
              {{0, "", "", "export_receipt_customs"}});
    db.answer("get_next_seq", {"next_seq"}, {{"EXP0000004"}});
    ExportProcedure(QStringLiteral("DTAX"), QStringLiteral("CUSTOMS_RECEIPT"), QStringLiteral("ACME"),
                    QStringLiteral("RC00000002"), QStringLiteral("CLERK1"), {}, {});
    EXPECT_TRUE(db.callsTo(QStringLiteral("export_receipt_customs")).isEmpty());
    const QStringList queued = db.callsTo(QStringLiteral("interface_queue_insert"));
    ASSERT_EQ(queued.size(), 1);
    // simplified() reduces each run of blanks to one, so the spacing of the statement does not
    // matter here.
    EXPECT_TRUE(queued.first().simplified().contains(QStringLiteral("N'DTAX', N'CUSTOMS_RECEIPT', N'ACME', N'RC00000002', N'CLERK1', NULL, N'CLERK1', N'VB - ExportProcedure'")))
        << queued.first().toStdString();
    // An EXPORT folder that was never created also lists as empty, so the check holds with or
    // without it.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("EXPORT"))).entryList(QDir::Files).isEmpty());
}

} // namespace
