// The manual interface screen on the real database: a client's file is
// imported by its method, processed all or nothing and filed into UPLOADED;
// the same content again (under any name) is refused and filed into ERROR; a
// file with a bad line changes nothing; an export method's rows are written
// as text or as a workbook.
#include "interfaces/frmInterfaceManual.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Tag.h"
#include "exchange/ManualInterfaceFile.h"
#include "output/OutputTestSupport.h"
#include "output/XlsxLibrary.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Runs the interface screen and the warehouse move import against a live test database and real
// files, then checks table values, folders, logs and messages. SetUp grants the two menu options,
// signs a clerk on and points TEMP at a temporary folder. A screen test then calls open() to get a
// form with its method taken, writes a file with drop() or workbook(), and hands the path to
// run(). The order matters: run() relies on the method row and client that open() has set. The
// last test calls Import_Whse_Move_Excel directly, without a form.
class frmInterfaceManualDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // Calls DatabaseTest directly so that the menu options are granted before signOnSession
        // runs below.
        DatabaseTest::SetUp();
        // A skip or fatal assertion in the base SetUp returns from that function alone, so it must
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(inbox.isValid() && logsDir.isValid());
        for (const char *option : {"mnuImport", "mnuExport"})
            ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QString::fromLatin1(option)));
        signOnSession(QStringLiteral("CLERK1"), dataFolder.path());
        if (HasFatalFailure())
            return;
        // The variable must be set before a test opens a form, so that its logs stay out of the
        // machine's own temporary folder.
        qputenv("TEMP", logsDir.path().toUtf8());
    }

    // Writes the bytes unchanged, so a test decides its own line ends, and replaces a file of the
    // same name. The QFile closes as it goes out of scope, so the contents are on disk before the
    // screen reads them. EXPECT is used because ASSERT cannot return from a function with a
    // result.
    QString drop(const QString &name, const QByteArray &contents)
    {
        const QString path = inbox.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
        return path;
    }

    // Brings the form to the state cmdGo_Click needs: tag set before Load, window activated,
    // method row found by its code and clicked, client filled in. The caller owns the form.
    std::unique_ptr<frmInterfaceManual> open(const QString &tag, const QString &method)
    {
        auto form = std::make_unique<frmInterfaceManual>();
        setTag(form.get(), tag);
        form->Load();
        // The form is not shown here, so the activation is sent by hand; sendEvent handles it
        // before returning.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(form.get(), &activate);
        ctl<QLineEdit>(form.get(), "txtParam1")->setText(QStringLiteral("ACME"));
        auto *grid = ctl<FlexGrid>(form.get(), "grdInterfaceMethod");
        int row = -1;
        // Row 0 is the heading, so the search starts at 1; -1 means the method is not listed and
        // fails the check below.
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == method)
                row = r;
        EXPECT_GT(row, 0) << method.toStdString();
        form->grdInterfaceMethod_Click(row);
        // An export screen empties its slots when a method is taken.
        ctl<QLineEdit>(form.get(), "txtParam1")->setText(QStringLiteral("ACME"));
        return form;
    }

    // Types the path as a user would and presses Go. Messages are cleared first, so what a test
    // reads afterwards comes from this run alone.
    void run(frmInterfaceManual *form, const QString &file)
    {
        ctl<LookupCombo>(form, "cboFileName")->setEditText(file);
        messages.clear();
        form->cmdGo_Click();
    }

    // A workbook of one sheet with the given rows (texts; a number where the text is one).
    QString workbook(const QString &name, const QList<QStringList> &rows)
    {
        const QString path = inbox.filePath(name);
        const XlsxLibrary *xlsx = xlsxLibrary();
        EXPECT_NE(xlsx, nullptr);
        // EXPECT does not stop the function, so without the library it leaves here with a path to
        // a file that was not written.
        if (!xlsx)
            return path;
        lxw_workbook *book = xlsx->workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *sheet = xlsx->workbook_add_worksheet(book, nullptr);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                // "5" converts and becomes a number cell, while "CEREAL-500" does not and becomes
                // text. An empty string writes no cell at all, which is how a test leaves a gap in
                // a row.
                bool number = false;
                const double d = rows[r][c].toDouble(&number);
                if (number)
                    xlsx->worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), d, nullptr);
                else if (!rows[r][c].isEmpty())
                    xlsx->worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
            }
        // Closing is what writes the file and frees the book; until then there is nothing on disk
        // to import.
        EXPECT_EQ(xlsx->workbook_close(book), LXW_NO_ERROR);
        return path;
    }

    QString description() { return scalar("select description from product_master where client = 'ACME' and item_no = 'CEREAL-500'"); }

    // A file that cannot be opened reads as an empty string, so a contains() check on a missing
    // log fails instead of crashing.
    static QString readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // A new fixture object is built for each test, so both folders start empty and are removed
    // with it.
    QTemporaryDir inbox, logsDir;
};

} // namespace

TEST_F(frmInterfaceManualDbTest, AClientFileIsImportedOnceAndFiled)
{
    auto form = open(QStringLiteral("g_fImport"), QStringLiteral("ITEM DESCRIPTION"));
    ASSERT_EQ(form->mode(), QStringLiteral("IMPORT"));
    const QByteArray content = "ITEM_NO,DESCRIPTION\r\nCEREAL-500,Oat Rings 750g\r\n";
    run(form.get(), drop(QStringLiteral("ITEMS.CSV"), content));
    EXPECT_EQ(description(), QStringLiteral("Oat Rings 750g")) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(form->uploadedFolder() + QStringLiteral("ITEMS.CSV")));
    EXPECT_FALSE(QFileInfo::exists(inbox.filePath(QStringLiteral("ITEMS.CSV"))));
    // The content has two lines but the count is 1: the heading is not counted as an item.
    EXPECT_TRUE(readAll(form->logPath(QStringLiteral("SUCCESS"))).contains(QStringLiteral("ITEMS.CSV - 1 item descriptions imported.")));
    EXPECT_EQ(scalar("select count(*) from interface_manual_workspace"), QStringLiteral("0"));

    // The same content under another name is refused and changes nothing.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update product_master set description = 'Kept' where client = 'ACME' and item_no = 'CEREAL-500'")));
    // A second import would write "Oat Rings 750g" again and look the same as a refusal. The value
    // "Kept", set just before, makes any write visible.
    run(form.get(), drop(QStringLiteral("AGAIN.CSV"), content));
    EXPECT_EQ(description(), QStringLiteral("Kept"));
    EXPECT_TRUE(QFileInfo::exists(form->errorFolder() + QStringLiteral("AGAIN.CSV")));
    EXPECT_TRUE(messages.texts().join(u'\n').contains(QStringLiteral("imported already")))
        << messages.texts().join(u'\n').toStdString();

    // A file with one bad line imports none of its lines.
    run(form.get(), drop(QStringLiteral("BAD.CSV"), "CEREAL-500,Changed\r\nNO-SUCH-ITEM,Other\r\n"));
    // The first line is valid by itself, so "Changed" would show here if lines were applied one at
    // a time.
    EXPECT_EQ(description(), QStringLiteral("Kept"));
    EXPECT_TRUE(QFileInfo::exists(form->errorFolder() + QStringLiteral("BAD.CSV")));
    EXPECT_TRUE(readAll(form->logPath(QStringLiteral("ERROR"))).contains(QStringLiteral("invalid item NO-SUCH-ITEM")));
    EXPECT_EQ(scalar("select count(*) from interface_manual_workspace"), QStringLiteral("0"));

    // The same name imported twice more keeps the older files as backups.
    run(form.get(), drop(QStringLiteral("ITEMS.CSV"), "CEREAL-500,Second\r\n"));
    // The contents differ from each other and from the first file, so neither run is refused as a
    // repeat. With the first import that makes three files of one name: the plain name and two
    // backups.
    run(form.get(), drop(QStringLiteral("ITEMS.CSV"), "CEREAL-500,Third\r\n"));
    EXPECT_EQ(description(), QStringLiteral("Third"));
    for (const char *name : {"ITEMS.CSV", "ITEMS.CSV_backup1", "ITEMS.CSV_backup2"})
        EXPECT_TRUE(QFileInfo::exists(form->uploadedFolder() + QString::fromLatin1(name))) << name;
    EXPECT_TRUE(readAll(form->uploadedFolder() + QStringLiteral("ITEMS.CSV")).contains(QStringLiteral("Third")));
}

TEST_F(frmInterfaceManualDbTest, AFileThatCannotBeReadImportsNothingAndStaysInPlace)
{
    // Permission bits do not stop root from reading, so the refusal tested here could not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the super-user reads every file";
    auto form = open(QStringLiteral("g_fImport"), QStringLiteral("ITEM DESCRIPTION"));
    // An earlier file's lines wait in the workspace: they are never processed for this one.
    run(form.get(), drop(QStringLiteral("FIRST.CSV"), "CEREAL-500,First\r\n"));
    const QString locked = drop(QStringLiteral("LOCKED.CSV"), "CEREAL-500,Locked\r\n");
    // Leaving the owner write permission alone makes opening for reading fail while the file still
    // exists.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    run(form.get(), locked);
    EXPECT_EQ(description(), QStringLiteral("First"));
    EXPECT_TRUE(QFileInfo::exists(locked));
    // Two runs leave one upload message, so the unreadable file must not add a second.
    EXPECT_EQ(scalar("select count(*) from msg_center where msg_type = 'UPLOAD' and user_id = 'CLERK1'"), QStringLiteral("1"));
}

TEST_F(frmInterfaceManualDbTest, AnExportMethodIsWrittenAsTextOrWorkbook)
{
    auto form = open(QStringLiteral("g_fExport"), QStringLiteral("STOCK STATUS"));
    ASSERT_EQ(form->mode(), QStringLiteral("EXPORT"));
    auto *type = ctl<LookupCombo>(form.get(), "cboFileType");
    type->setCurrentIndex(type->findText(QStringLiteral("TEXT")));
    // The handler is called explicitly after the index is changed, so the new type is in force
    // before the run.
    form->cboFileType_Click();
    const QString text = inbox.filePath(QStringLiteral("STOCK.CSV"));
    run(form.get(), text);
    // Skipping empty parts drops the piece after the last line end, so lines.size() is the number
    // of exported rows.
    const QStringList lines = readAll(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty()) << messages.texts().join(u'\n').toStdString();
    // Text quoted, numbers as they are, no heading.
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("\"CEREAL-500\",\"Crunchy Oat Cereal 500g\",\"AVAIL\",")))
        << lines.first().toStdString();
    EXPECT_TRUE(messages.texts().join(u'\n').contains(QString::number(lines.size()) + QStringLiteral(" records exported to ")))
        << messages.texts().join(u'\n').toStdString();

    type->setCurrentIndex(type->findText(QStringLiteral("EXCEL")));
    form->cboFileType_Click();
    // The name is given as .XLS, but the workbook is expected under .XLSX.
    run(form.get(), inbox.filePath(QStringLiteral("STOCK.XLS")));
    const QString book = inbox.filePath(QStringLiteral("STOCK.XLSX"));
    ASSERT_TRUE(QFileInfo::exists(book)) << messages.texts().join(u'\n').toStdString();
    const auto cells = readXlsxCells(book);
    EXPECT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("item_no"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")), QStringLiteral("CEREAL-500"));
    // The heading is row 1 and n records fill rows 2 to n + 1, so the closing note sits at n + 3.
    // With one record that is A4.
    EXPECT_TRUE(cells.value(QStringLiteral("A%1").arg(lines.size() + 3)).startsWith(QStringLiteral("Generate from ")));
}

TEST_F(frmInterfaceManualDbTest, AWorkbookIsImportedThroughTheSpreadsheetReader)
{
    auto form = open(QStringLiteral("g_fImport"), QStringLiteral("ITEM DESCRIPTION"));
    // The comma and quotes inside the description would split or alter it if the cell were carried
    // over as unquoted text.
    run(form.get(), workbook(QStringLiteral("ITEMS.XLSX"), {{QStringLiteral("ITEM_NO"), QStringLiteral("DESCRIPTION")},
                                                            {QStringLiteral("CEREAL-500"), QStringLiteral("Oats, \"big\" box")}}));
    EXPECT_EQ(description(), QStringLiteral("Oats, \"big\" box")) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(form->uploadedFolder() + QStringLiteral("ITEMS.XLSX")));

    // Not a workbook inside: nothing is loaded and nothing processed.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update product_master set description = 'Kept' where client = 'ACME' and item_no = 'CEREAL-500'")));
    // Plain text under a workbook's name passes as an Excel file by extension and fails when it is
    // opened. It then stays in the inbox and is not moved to the error folder.
    const QString broken = drop(QStringLiteral("BROKEN.XLSX"), "CEREAL-500,Not a workbook\r\n");
    run(form.get(), broken);
    EXPECT_EQ(description(), QStringLiteral("Kept"));
    EXPECT_TRUE(QFileInfo::exists(broken));
    EXPECT_TRUE(readAll(form->logPath(QStringLiteral("ERROR"))).contains(QStringLiteral("BROKEN.XLSX - Error opening")));
}

TEST_F(frmInterfaceManualDbTest, WarehouseMoveRowsAreImportedAllOrNone)
{
    // Replaces the CLERK1 session from SetUp for this test.
    signOnSession(QStringLiteral("ADMIN"), dataFolder.path());
    // Four rows give two imported lines: the heading is passed over, and so is the third row,
    // whose first cell is empty. P1 has its "5" in the fifth column; P2 stops after the second, so
    // its col05 is null and reads as "-" in the query below.
    const QList<QStringList> good{{QStringLiteral("PALLET"), QStringLiteral("ITEM")},
                                  {QStringLiteral("P1"), QStringLiteral("CEREAL-500"), QString(), QString(), QStringLiteral("5")},
                                  {QString(), QStringLiteral("skipped")},
                                  {QStringLiteral("P2"), QStringLiteral("JUICE-1L")}};
    QString path = workbook(QStringLiteral("MOVES.xlsx"), good);
    EXPECT_EQ(Import_Whse_Move_Excel(path, QString(), QStringLiteral("WH01")), 2) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(path, inbox.filePath(QStringLiteral("MOVES.xlsx")));
    EXPECT_EQ(scalar("select string_agg(col01 || ':' || coalesce(col05, '-') || ':' || new_warehouse, ' ' order by line_id) "
                     "from whse_move_import_line"),
              QStringLiteral("P1:5:WH01 P2:-:WH01"));

    // A warehouse that does not exist refuses the first row: none is kept.
    path = workbook(QStringLiteral("MOVES2.xlsx"), good);
    EXPECT_EQ(Import_Whse_Move_Excel(path, QString(), QStringLiteral("NOWHERE")), -1);
    // The 2 rows are those of the first workbook; the refused one added none.
    EXPECT_EQ(scalar("select count(*) from whse_move_import_line"), QStringLiteral("2"));
    // A name without a workbook's extension is taken as .xls.
    QString bare = inbox.filePath(QStringLiteral("MISSING"));
    // No such file exists, so the result is -1, yet the path argument is still changed to the name
    // that was tried.
    EXPECT_EQ(Import_Whse_Move_Excel(bare, QString(), QStringLiteral("WH01")), -1);
    EXPECT_EQ(bare, inbox.filePath(QStringLiteral("MISSING.xls")));
}
