// The manual interface screen over scripted answers: its modes and logs, the
// checks before a run, and the parameter slots of a user-defined export.
#include "interfaces/frmInterfaceManual.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Tag.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the screen without a database: answers are queued by procedure name, the handlers are
// called directly, and the tests look at the controls, message boxes and recorded calls.
// openMode() queues the method list and the method's details before opening the screen, since
// answers are used in order. Clicking a method row then fills the controls, and Go is pressed
// against a cleared call list, so a check that stops a run shows as the absence of later calls.
// The names here are the columns of the method list, and a scripted row gives its values in this
// order.
const QStringList kMethodColumns{QStringLiteral("method_code"), QStringLiteral("file_type"), QStringLiteral("description"),
                                 QStringLiteral("method_kind")};

// Adds two temporary folders to the scripted database, session and message recorder of the base
// fixture: one for TEMP, one as the session's data path.
class frmInterfaceManualTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ASSERT_TRUE(temp.isValid() && data.isValid());
        // Both settings must be in place before openMode(), because the screen writes its session
        // log as it opens and later builds its default file name from the data path.
        qputenv("TEMP", temp.path().toUtf8());
        session.DataPath = data.path();
    }

    // The method list, then the details of the method taken (answers are used in order).
    frmInterfaceManual *openMode(const QString &tag, const QList<QVariantList> &methods,
                                 const QList<QVariantList> &details = {})
    {
        db.answer("upload_parameter_get", kMethodColumns, methods);
        // Same procedure as the list but other columns: this is the second answer, meant for the
        // click on a method row. Without details it is queued with no rows.
        db.answer("upload_parameter_get", {"file_type", "upload_desc", "upload_file"}, details);
        return open<frmInterfaceManual>(QStringLiteral("frmInterfaceManual"), tag == u"g_fImport" ? QStringLiteral("mnuImport")
                                                                                                  : QStringLiteral("mnuExport"),
                                        tag);
    }

    // Gives an empty string when the file cannot be opened, so a missing log fails the contains()
    // check.
    static QString read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir temp, data;
};

} // namespace

TEST_F(frmInterfaceManualTest, ImportAndExportScreensKeepTheirOwnLogsAndGoWaitsForAMethod)
{
    // Both screens are open at once with one TEMP folder, so their logs stay apart by the IMPORT_
    // or EXPORT_ prefix of the file name.
    auto *import = openMode(QStringLiteral("g_fImport"), {{"ITEM DESCRIPTION", "TEXT", "Items", "STD"}});
    auto *exportForm = openMode(QStringLiteral("g_fExport"), {{"STOCK STATUS", "TEXT", "Stock", "STD"}});
    ASSERT_NE(import, nullptr);
    ASSERT_NE(exportForm, nullptr);
    EXPECT_EQ(import->mode(), QStringLiteral("IMPORT"));
    EXPECT_EQ(exportForm->mode(), QStringLiteral("EXPORT"));
    EXPECT_TRUE(import->logPath(QStringLiteral("UPLOAD")).endsWith(QStringLiteral("IMPORT_UPLOAD.TXT")));
    EXPECT_TRUE(exportForm->logPath(QStringLiteral("ERROR")).endsWith(QStringLiteral("EXPORT_ERROR.TXT")));
    EXPECT_TRUE(read(import->logPath(QStringLiteral("UPLOAD"))).contains(QStringLiteral(" : Import Session started at ")));
    EXPECT_TRUE(read(exportForm->logPath(QStringLiteral("UPLOAD"))).contains(QStringLiteral(" : Import Session started at ")));
    EXPECT_TRUE(QFileInfo(import->uploadedFolder()).isDir());
    // isVisibleTo() asks whether the button would show if its form did, so the result does not
    // depend on the window being on screen.
    EXPECT_TRUE(ctl<QPushButton>(import, "cmdView")->isVisibleTo(import));
    EXPECT_FALSE(ctl<QPushButton>(exportForm, "cmdView")->isVisibleTo(exportForm));

    // Go before a method row is taken: nothing is sent and nothing is said.
    db.clearCalls();
    // Opening the screens has already made calls, so both records are emptied before Go is
    // pressed.
    messages.clear();
    import->cmdGo_Click();
    exportForm->cmdGo_Click();
    EXPECT_TRUE(db.calls().isEmpty()) << db.calls().join(u'\n').toStdString();
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(frmInterfaceManualTest, ARunIsCheckedBeforeAnythingIsLoaded)
{
    auto *form = openMode(QStringLiteral("g_fImport"), {{"ITEM DESCRIPTION", "EXCEL", "Items", "STD"}},
                          {{"EXCEL", "Items of the client", "C:\\in\\ITEMS.XLSX"}});
    ASSERT_NE(form, nullptr);
    form->grdInterfaceMethod_Click(1);
    EXPECT_EQ(ctl<QLabel>(form, "lblUpload")->text(), QStringLiteral("Items of the client"));
    // The method's file name, in the data folder whatever folder the method names.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboFileName")->currentText(), QDir(data.path()).filePath(QStringLiteral("ITEMS.XLSX")));
    // The CSV file really exists, so the second case can fail on its type and not on a missing
    // file.
    QFile csv(data.filePath(QStringLiteral("ITEMS.CSV")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.close();
    // The cases also fix the order of the checks. ITEMS.XLSX is not created, yet the first case
    // reports the client, so the client is checked before the file. MISSING.xls shows that .xls
    // passes as an Excel name and that existence is checked after that.
    const struct
    {
        const char *client, *file, *message;
    } cases[] = {
        {"", "ITEMS.XLSX", "Error! Invalid Client selected."},
        {"ACME", "ITEMS.CSV", "Please specify Excel file to upload!"},
        {"ACME", "MISSING.xls", "Error! File not found."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        ctl<QLineEdit>(form, "txtParam1")->setText(QString::fromLatin1(c.client));
        ctl<LookupCombo>(form, "cboFileName")->setEditText(data.filePath(QString::fromLatin1(c.file)));
        db.clearCalls();
        messages.clear();
        form->cmdGo_Click();
        // Exactly one box: a run stops at its first failed check and does not go on to report
        // others.
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.lastBox().text, QString::fromLatin1(c.message));
        // Neither the clearing of the workspace nor the upload call may have been made, so a
        // refused run leaves earlier data alone.
        EXPECT_TRUE(db.callsTo(QStringLiteral("interface_manual_workspace_delete")).isEmpty());
        EXPECT_TRUE(db.callsTo(QStringLiteral("bi_upload_option")).isEmpty());
        // The form must still accept input after a refusal, so that the user can correct the entry
        // and press Go again.
        EXPECT_TRUE(form->isEnabled());
    }
}

TEST_F(frmInterfaceManualTest, AUserDefinedExportShowsTenSlotsAndStoresValuesUpToAnEmptyClient)
{
    auto *form = openMode(QStringLiteral("g_fExport"), {{"MY STOCK", "", "My stock", "UDF"}});
    ASSERT_NE(form, nullptr);
    // Three named criteria and nine extras make twelve, two more than the ten slots being tested.
    QList<QVariantList> criteria{{"Warehouse", "WAREHOUSE", "WH01"}, {"Client", "client", ""}, {"Expiry", "EXPIRY_DATE", ""}};
    for (int i = 4; i <= 12; ++i)
        criteria << QVariantList{QStringLiteral("Extra %1").arg(i), QStringLiteral("F%1").arg(i), QString()};
    db.answer("udf_export_select_get", {"select_name", "select_field", "select_value"}, criteria);
    form->grdInterfaceMethod_Click(1);
    // The client and expiry date slots have a button beside them; the warehouse and the extra
    // field do not. Slot 2 gets its button although its field is written "client" in small
    // letters.
    const struct
    {
        const char *slot;
        bool shown, button;
    } slotCases[] = {{"1", true, false}, {"2", true, true}, {"3", true, true}, {"10", true, false}};
    for (const auto &s : slotCases) {
        SCOPED_TRACE(s.slot);
        EXPECT_EQ(form->findChild<QGroupBox *>(QStringLiteral("fraParam") + QString::fromLatin1(s.slot))->isVisibleTo(form), s.shown);
        EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("cmdParam") + QString::fromLatin1(s.slot))->isVisibleTo(form),
                  s.button);
    }
    EXPECT_EQ(ctl<QLabel>(form, "lblParam10")->text(), QStringLiteral("Extra 10"));

    // Slot 2 is the client, whatever its letter case, and it is empty: slot 1
    // is stored, nothing after it, and nothing is exported.
    db.clearCalls();
    messages.clear();
    form->cmdGo_Click();
    // Slot 1 holds WH01 and is stored before the empty client in slot 2 stops the run, so the
    // count is 1 and not 0.
    EXPECT_EQ(db.callsTo(QStringLiteral("udf_export_select_value_update")).size(), 1);
    EXPECT_TRUE(db.callsTo(QStringLiteral("udf_export_data_get")).isEmpty());
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please specify Client code."));
}

// An export starts in its method's file type, and the file name takes its extension.
TEST_F(frmInterfaceManualTest, AnExportStartsInItsMethodsFileType)
{
    // The third case gives the type in small letters and must still select TEXT. The method's own
    // STOCK.TXT does not keep its extension: it becomes .CSV for text and .XLSX for Excel.
    const struct
    {
        const char *fileType, *shown, *extension;
    } cases[] = {{"TEXT", "TEXT", ".CSV"}, {"EXCEL", "EXCEL", ".XLSX"}, {"text", "TEXT", ".CSV"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileType);
        auto *form = openMode(QStringLiteral("g_fExport"), {{"STOCK STATUS", c.fileType, "Stock", "STD"}},
                              {{c.fileType, "Stock status", "STOCK.TXT"}});
        ASSERT_NE(form, nullptr);
        form->grdInterfaceMethod_Click(1);
        EXPECT_EQ(ctl<LookupCombo>(form, "cboFileType")->currentText(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(ctl<LookupCombo>(form, "cboFileName")->currentText().endsWith(QString::fromLatin1(c.extension)))
            << ctl<LookupCombo>(form, "cboFileName")->currentText().toStdString();
        // The screen is closed and waiting events are run before the next pass queues its answers
        // and opens the screen again under the same name.
        Close_Screen(form);
        QCoreApplication::processEvents();
    }
}
