// The tool box's product import and transaction reversal on the real
// database, driven through the screen as the user does.
#include "setup/UtilityImportLog.h"
#include "setup/frmUtilityMiscell.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "output/PostItDialog.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <typeinfo>

using namespace wms;
using namespace wms::test;

namespace {

// The remark dialog opens by its form name: its registration is linked in.
[[maybe_unused]] const std::type_info &postItLinked = typeid(frmPostIt);

// Each test gets one form, built at set-up and kept to the end, so successive runs within a test
// share the screen's entries and its import log.
class UtilityToolsEndToEndDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        SignedOnDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("ADMIN"), QString());
        // Signing on can fail fatally inside its own function, which does not stop this one, so
        // the state is checked again before the form is built.
        if (HasFatalFailure())
            return;
        session.User_Group = QStringLiteral("ADMINISTRATORS");
        // The import logs go to the temporary folder the environment names.
        savedTemp = qgetenv("TEMP");
        // Set before the form exists, so the form never sees the machine's own temporary folder.
        // The former value is put back in TearDown().
        qputenv("TEMP", tempFolder.path().toLocal8Bit());
        form = std::make_unique<frmUtilityMiscell>();
        form->Load();
    }

    void TearDown() override
    {
        // The form and its deferred deletions are finished while the session and the database of
        // the base fixture still stand; the base teardown comes last.
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qputenv("TEMP", savedTemp);
        SignedOnDbTest::TearDown();
    }

    // Looks for the exact code and confirms through Selected_Tool that the click took effect. A
    // failure here ends only this helper; the test itself carries on with its next statement.
    void chooseTool(const QString &code)
    {
        FlexGrid *menu = form->menuGrid();
        for (int row = 1; row < menu->Rows(); ++row) {
            if (menu->TextMatrix(row, 1) == code) {
                menu->setRow(row);
                form->grdMenu_Click();
                ASSERT_EQ(form->Selected_Tool, code);
                return;
            }
        }
        FAIL() << "tool " << code.toStdString() << " not in the menu";
    }

    void setClient(const QString &client)
    {
        auto *code = form->findChild<QComboBox *>(QStringLiteral("cboCode"));
        ASSERT_NE(code, nullptr);
        code->setEditText(client);
    }

    // Only EXPECT is possible in a function that returns a value, so a missing control is reported
    // by name and null is returned.
    template <typename T> T *control(const char *name)
    {
        auto *c = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Writes into the data folder, replacing a file of the same name, and returns the full path,
    // which the screen needs and the summary message repeats.
    QString writeFile(const QString &name, const QByteArray &contents)
    {
        const QString path = dataFolder.path() + QStringLiteral("/") + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    // An unreadable file gives an empty text. A check that something is absent would then pass, so
    // it needs a check for expected text beside it.
    static QString readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::unique_ptr<frmUtilityMiscell> form;
    QTemporaryDir tempFolder;
    QByteArray savedTemp;
};

// A three-line product file with one unknown item: the two known items
// change, the third is refused and logged, the file goes to ERROR, and a
// second run of the same name keeps the first as "_backup1".
TEST_F(UtilityToolsEndToEndDbTest, ProductImportUpdatesKnownItemsAndFilesTheRest)
{
    chooseTool(QStringLiteral("PRODUCT_DATA_SYN"));
    setClient(QStringLiteral("ACME"));
    // The first line reaches the price through a run of empty fields. The second stops after two
    // fields, and its quoted text holds a comma and doubled quotes that must arrive as Juice,
    // "fresh" 1L. The third names an item the client does not have.
    const QByteArray contents = "CEREAL-500,Oat Cereal 500g box,,,,,,,,,,,,,,,,,,,,,3.25\r\n"
                                "JUICE-1L,\"Juice, \"\"fresh\"\" 1L\"\r\n"
                                "GHOST-1,Unknown item\r\n";
    const QString path = writeFile(QStringLiteral("products.csv"), contents);
    control<QLineEdit>("txtFileName")->setText(path);
    form->cmdUpdate_Click();

    // Description and price are read as one text, so a value that slipped into a neighbouring
    // field would show.
    EXPECT_EQ(scalar(QStringLiteral("select description || ' ' || landed_price from product_master "
                                    "where client = 'ACME' and item_no = 'CEREAL-500'")),
              QStringLiteral("Oat Cereal 500g box 3.25"));
    EXPECT_EQ(scalar(QStringLiteral("select description from product_master where client = 'ACME' and item_no = 'JUICE-1L'")),
              QStringLiteral("Juice, \"fresh\" 1L"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from product_master where item_no = 'GHOST-1'")), QStringLiteral("0"));

    ImportLogSession &log = form->importLog();
    const QString errors = readAll(log.errorLogPath());
    // The error log must carry the failed statement, its parameters, the status and the database's
    // message, enough to find the refused line again.
    EXPECT_TRUE(errors.contains(QStringLiteral("Failed - exec upload_update_product"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("N'GHOST-1'"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("SQLSTATUS = -1"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("SQLMSG = Error! Item GHOST-1 not found for client ACME.")))
        << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("CEREAL-500"))) << "only the refused line is logged";
    // The same sentence is expected in the log and in the box. One refused line of three gives "1
    // of 3", and the other two stay uploaded: a refusal does not undo its neighbours. One error is
    // enough to send the whole file to the error folder.
    const QString summary = QStringLiteral("Error! Products file ") + path
                            + QStringLiteral(" partially uploaded (1 of 3 record(s) contained errors and were not uploaded).");
    EXPECT_TRUE(errors.contains(summary)) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    const QString filed = log.errorFolder() + QStringLiteral("/products.csv");
    EXPECT_TRUE(QFile::exists(filed)) << filed.toStdString();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_EQ(messages.boxes().last().text, summary);
    // Only the icon bits are compared, not the buttons.
    EXPECT_EQ(messages.boxes().last().style & 0x70, Msg::Exclamation);

    // The screen still holds the client and the path, so putting the file back is all a second run
    // needs. The copy filed first then becomes _backup1.
    writeFile(QStringLiteral("products.csv"), contents);
    form->cmdUpdate_Click();
    EXPECT_TRUE(QFile::exists(filed));
    EXPECT_TRUE(QFile::exists(filed + QStringLiteral("_backup1")));
}

// A blank client is refused on the screen: nothing is sent and the file stays.
TEST_F(UtilityToolsEndToEndDbTest, ProductImportWithoutClientSendsNothing)
{
    chooseTool(QStringLiteral("PRODUCT_DATA_SYN"));
    setClient(QString());
    const QString path = writeFile(QStringLiteral("noclient.csv"), "CEREAL-500,Changed\r\n");
    control<QLineEdit>("txtFileName")->setText(path);
    form->cmdUpdate_Click();
    EXPECT_TRUE(QFile::exists(path));
    // This is the description from the demo data. The import test above changes the same item, so
    // the check relies on each test starting from fresh data.
    EXPECT_EQ(scalar(QStringLiteral("select description from product_master where client = 'ACME' and item_no = 'CEREAL-500'")),
              QStringLiteral("Crunchy Oat Cereal 500g"));
}

// The closed demo receipt reversed with a remark: its movements are reversed
// and its stock is back to what it was before the receipt.
TEST_F(UtilityToolsEndToEndDbTest, ReversingAClosedReceiptTakesItsStockBack)
{
    // Kept as query texts so that the same question can be asked before and after the reversal.
    const QString stockOfReceipt =
        QStringLiteral("select coalesce(sum(qty), 0) from stock where client = 'ACME' and receipt_no = 'RC00002820'");
    const QString rice = QStringLiteral("select coalesce(sum(qty), 0) from stock where client = 'ACME' and item_no = 'UTL-COFFEE'");
    // The receipt brought 120 and 40, together 160. Checking this first shows that there is
    // something to reverse.
    ASSERT_EQ(scalar(stockOfReceipt), QStringLiteral("160"));
    const double riceBefore = scalar(rice).toDouble();

    chooseTool(QStringLiteral("REVERSE_TRX"));
    setClient(QStringLiteral("ACME"));
    auto *ref = control<LookupCombo>("cboRef");
    ref->setEditText(QStringLiteral("RC00002820"));

    // The remark dialog: a reason and a remark, saved.
    handleNextModal([](QWidget *dialog) {
        QApplication::setActiveWindow(dialog);
        auto *reason = dialog->findChild<QComboBox *>(QStringLiteral("cboReasonCode"));
        // The reason has to be in the list: findText() gives -1 otherwise and the dialog would be
        // left without one.
        reason->setCurrentIndex(reason->findText(QStringLiteral("DAMAGED")));
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("txtRemark"))->setPlainText(QStringLiteral("Wrong supplier"));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        // If OK did not close the dialog, it is closed here; left open, it would keep
        // cmdUpdate_Click() from returning and the test would hang.
        if (dialog->isVisible())
            dialog->close();
    });
    // The answer and the dialog handler must both be in place before the click, because
    // cmdUpdate_Click() runs through the dialog and the question before it returns.
    messages.answer(Msg::Yes);
    form->cmdUpdate_Click();

    EXPECT_EQ(scalar(QStringLiteral("select count(*) from system_post_it where doc_type = 'RECEIPT' "
                                    "and doc_no = 'RC00002820' and remark = 'Wrong supplier'")),
              QStringLiteral("1"));
    EXPECT_EQ(scalar(stockOfReceipt), QStringLiteral("0"));
    // Only the receipt's 40 of this item go; stock from elsewhere stays, hence a difference and
    // not zero.
    EXPECT_DOUBLE_EQ(scalar(rice).toDouble(), riceBefore - 40);
    // The movements are not deleted but balanced: 120 + 40 - 120 - 40 = 0.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(sum(qty), 0) from stock_transaction "
                                    "where client = 'ACME' and doc_no = 'RC00002820'")),
              QStringLiteral("0"));
    // The receipt is open for entry again instead of CLOSED.
    EXPECT_EQ(scalar(QStringLiteral("select status from receipt_master where client = 'ACME' and receipt_no = 'RC00002820'")),
              QStringLiteral("DATA ENTRY"));
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.boxes().last().text.contains(QStringLiteral("Receipt RC00002820 reversed.")))
        << messages.boxes().last().text.toStdString();
    // The grid shows the movements as the server now reports them: each
    // receipt line and its reversal.
    auto *grid = control<FlexGrid>("grdTrx");
    QStringList kinds;
    for (int row = 1; row < grid->Rows(); ++row)
        kinds << grid->TextMatrix(row, 2) + QStringLiteral(" ") + grid->TextMatrix(row, 7);
    // Sorted so that the order of the grid does not matter. The sort is by text, so 120 comes
    // before 40 and the expected list must be written that way.
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("RECEIPT 120"), QStringLiteral("RECEIPT 40"),
                                  QStringLiteral("REVERSAL -120"), QStringLiteral("REVERSAL -40")}));
}

// Answering No to the confirmation leaves the receipt as it was.
TEST_F(UtilityToolsEndToEndDbTest, ReversalAnsweredNoChangesNothing)
{
    chooseTool(QStringLiteral("REVERSE_TRX"));
    setClient(QStringLiteral("ACME"));
    control<LookupCombo>("cboRef")->setEditText(QStringLiteral("RC00002820"));
    // The remark is filled in and saved just as in the reversal that succeeds, so the No below is
    // the only difference between the two tests.
    handleNextModal([](QWidget *dialog) {
        QApplication::setActiveWindow(dialog);
        auto *reason = dialog->findChild<QComboBox *>(QStringLiteral("cboReasonCode"));
        reason->setCurrentIndex(reason->findText(QStringLiteral("DAMAGED")));
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("txtRemark"))->setPlainText(QStringLiteral("Checking"));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        if (dialog->isVisible())
            dialog->close();
    });
    messages.answer(Msg::No);
    form->cmdUpdate_Click();
    // Both the stock and the status are checked, since a reversal stopped halfway could change one
    // without the other.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(sum(qty), 0) from stock where client = 'ACME' and receipt_no = 'RC00002820'")),
              QStringLiteral("160"));
    EXPECT_EQ(scalar(QStringLiteral("select status from receipt_master where client = 'ACME' and receipt_no = 'RC00002820'")),
              QStringLiteral("CLOSED"));
}

} // namespace
