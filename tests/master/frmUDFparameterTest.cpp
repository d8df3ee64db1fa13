// The parameter table editor's value pickers: a cancelled printer or folder
// dialog keeps the value, the interface folders come from the folder dialog
// (never the file dialog), and a numeric value is never made up from digits.
#include "master/frmUDFparameter.h"

#include "core/Choosers.h"
#include "core/LookupCombo.h"
#include "core/Tag.h"
#include "support/SignedOnFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class ParameterEditorTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        editor = std::make_unique<frmUDFparameter>();
        editor->findChild<QLineEdit *>(QStringLiteral("txtClient"))->setText(QStringLiteral("ACME"));
    }

    void TearDown() override
    {
        setPrinterChooser({});
        setOpenFileChooser({});
        setFolderChooser({});
        editor.reset();
        SignedOnFixture::TearDown();
    }

    // The value box of one parameter, holding a value, its picker opened.
    QString pick(const char *group, const char *code, const char *value)
    {
        editor->Current_Group = QString::fromLatin1(group);
        editor->findChild<QLineEdit *>(QStringLiteral("txtParameter"))->setText(QString::fromLatin1(code));
        setTag(editor->findChild<LookupCombo *>(QStringLiteral("cboParamValue")), QStringLiteral("TEXT"));
        editor->findChild<LookupCombo *>(QStringLiteral("cboParamValue"))->setEditText(QString::fromLatin1(value));
        editor->cboParamValue_DropDown();
        return editor->findChild<LookupCombo *>(QStringLiteral("cboParamValue"))->currentText();
    }

    std::unique_ptr<frmUDFparameter> editor;
};

TEST_F(ParameterEditorTest, PrinterDialogCancelKeepsTheValue)
{
    setPrinterChooser([](QWidget *) { return QString(); });
    EXPECT_EQ(pick("CLT_REPORT_FLAG", "PRINTER_APP_DEFAULT", "LABELS-1"), "LABELS-1");
    setPrinterChooser([](QWidget *) { return QStringLiteral("OFFICE-2"); });
    EXPECT_EQ(pick("CLT_REPORT_FLAG", "PRINTER_APP_DEFAULT", "LABELS-1"), "OFFICE-2");
}

TEST_F(ParameterEditorTest, ALookupThatChoosesNothingKeepsTheValue)
{
    // The recording database answers the lookup with no rows: nothing is chosen.
    EXPECT_EQ(pick("CLT_REPORT_FLAG", "REPORT_GRN", "GRN-ACME.rpt"), "GRN-ACME.rpt");
    EXPECT_EQ(pick("CLIENT_PARAMETER", "WHSE_PRIMARY_SO", "WH01"), "WH01");
}

TEST_F(ParameterEditorTest, InterfaceFoldersArePickedAsFolders)
{
    int filesAsked = 0;
    setOpenFileChooser([&filesAsked](QWidget *, const QString &) {
        ++filesAsked;
        return QStringLiteral("/data/export/orders.csv");
    });
    QStringList captions;
    setFolderChooser([&captions](QWidget *, const QString &caption) {
        captions << caption;
        return QStringLiteral("/data/export");
    });
    EXPECT_EQ(pick("CLIENT_INTERFACE", "FTP_EXPORT", ""), QDir::toNativeSeparators(QStringLiteral("/data/export")));
    EXPECT_EQ(pick("CLIENT_INTERFACE", "FTP_IMPORT", ""), QDir::toNativeSeparators(QStringLiteral("/data/export")));
    EXPECT_EQ(captions, QStringList({"FTP_EXPORT", "FTP_IMPORT"}));
    EXPECT_EQ(filesAsked, 0);
    setFolderChooser([](QWidget *, const QString &) { return QString(); });
    EXPECT_EQ(pick("CLIENT_INTERFACE", "FTP_IMPORT", "/in"), "/in") << "a cancelled folder dialog keeps the value";
    // A company's report file is still a file.
    EXPECT_EQ(pick("COMPANY_PARAMETER", "RPT_DEBIT_NOTE", ""), "/data/export/orders.csv");
    EXPECT_EQ(filesAsked, 1);
}

TEST_F(ParameterEditorTest, NumericValueIsANumberOrStaysAsTyped)
{
    setTag(editor->findChild<LookupCombo *>(QStringLiteral("cboParamValue")), QStringLiteral("NUMERIC"));
    const struct
    {
        const char *typed, *kept;
    } cases[] = {{"9.50", "9.5"}, {"007", "7"}, {"", ""}, {"12abc", "12abc"}, {"abc", "abc"},
                 // Plain and whole, never the exponent or fifteen digits of a double.
                 {"0.0000001", "0.0000001"}, {"12345678901234567.5", "12345678901234567.5"}};
    for (const auto &c : cases) {
        editor->findChild<LookupCombo *>(QStringLiteral("cboParamValue"))->setEditText(QString::fromLatin1(c.typed));
        emit editor->findChild<LookupCombo *>(QStringLiteral("cboParamValue"))->lineEdit()->editingFinished();
        EXPECT_EQ(editor->findChild<LookupCombo *>(QStringLiteral("cboParamValue"))->currentText(), QString::fromLatin1(c.kept)) << c.typed;
    }
}

} // namespace
