// Serial number entry on the real database: three serials recorded for a
// receipt line before its stock exists, one corrected, and what the line
// then lists and still needs; a sales order's serial list printed.
#include "inventory/frmSerialUpdate.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/Tag.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/PickerSession.h"
#include "OutputTestSupport.h"
#include "support/ScriptedMessages.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

using namespace wms;
using namespace wms::test;

namespace {

// Fixture that signs on SUPER1 with the mnuIncoming right and plays the receipt screen with a
// plain widget holding the boxes the dialog looks up by object name. openDialog, add and listed
// then drive the real dialog against the test database, so what one dialog stores is there for the
// next one.
class SerialEntryDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // Calls DatabaseTest by name, so an override in SignedOnDbTest does not run: the sign-on
        // has to wait until the option is granted and the session has its group and level.
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone; without this
        // check the code below would go on to use testDb.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(testDb->grantOption(QStringLiteral("SUPERVISORS"), QStringLiteral("mnuIncoming")));
        session.User_Group = QStringLiteral("SUPERVISORS");
        session.AccessLvl = 40;
        signOnSession(QStringLiteral("SUPER1"), reportsFolder());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        // The receipt screen's boxes the dialog reads: a line of three units.
        receipt = std::make_unique<QWidget>();
        auto *button = new QPushButton(receipt.get());
        button->setObjectName(QStringLiteral("cmdSerial"));
        // The tag on cmdSerial tells the dialog who calls it; a receipt's serials are stored under
        // mode R, the value the query at the end of the first test asks for.
        setTag(button, QStringLiteral("Receipt"));
        // txtLineNo is empty because the line has not been given a number yet, and txtQty2 is the
        // quantity that decides how many serials are required.
        for (const auto &[name, text] : QList<std::pair<QString, QString>>{
                 {"cboClient", "BETA"}, {"cboItemNo", "USB-C-1M"}, {"cboPallet", "B000003701"},
                 {"cboReceiptNo", "RCV-DB37"}, {"txtLineNo", ""}, {"txtQty2", "3"}, {"cboSupplier", ""}}) {
            auto *box = new QLineEdit(receipt.get());
            box->setObjectName(name);
            box->setText(text);
        }
    }

    std::unique_ptr<frmSerialUpdate> openDialog()
    {
        auto dialog = std::make_unique<frmSerialUpdate>();
        // The property must hold a QObject pointer, hence the explicit template argument. It
        // passes no ownership, so receipt has to outlive the dialog.
        dialog->setProperty("frmCaller", QVariant::fromValue<QObject *>(receipt.get()));
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }

    void add(frmSerialUpdate *dialog, const QString &serial)
    {
        child<QLineEdit>(dialog, "txtSerialNo")->setText(serial);
        dialog->cmdAddSerial_Click();
    }

    static QStringList listed(frmSerialUpdate *dialog)
    {
        QStringList out;
        auto *grid = child<FlexGrid>(dialog, "grdSerial");
        // Row 0 is the heading, so the serials start at row 1; column 1 holds the serial.
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 1);
        return out;
    }

    // Owns the button and boxes through Qt parenthood. As a fixture member it is destroyed after
    // the dialogs, which are locals of the test body.
    std::unique_ptr<QWidget> receipt;
};

// Follows the required count: 3 at the start, 2 after X1, 1 after X2, still 1 after the repeated
// X1, 0 after X3, which closes the dialog. On reopening it is 0, deleting X2 makes it 1, and X4
// brings it back to 0.
TEST_F(SerialEntryDbTest, ThreeSerialsOfAReceiptLineAndOneCorrected)
{
    ScriptedMessages messages;
    auto dialog = openDialog();
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtNumSerial")->text(), "3");
    add(dialog.get(), "X1");
    add(dialog.get(), "X2");
    // The duplicate must be refused without using up a place, otherwise X3 would no longer be the
    // last required serial.
    add(dialog.get(), "X1");
    EXPECT_TRUE(messages.lastBox().text.contains("already recorded")) << messages.lastBox().text.toStdString();
    EXPECT_EQ(listed(dialog.get()), (QStringList{"X1", "X2"}));
    add(dialog.get(), "X3");
    EXPECT_TRUE(messages.lastBox().text.contains("Required serial numbers updated."));
    EXPECT_FALSE(dialog->isVisible()) << "the last required serial closes the dialog";
    // Closing hides the dialog but the unique_ptr still owns it, so its count box can be read
    // afterwards.
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtSerialCount")->text(), "3");
    // Destroying the dialog makes the second one start from the stored serials and not from
    // anything kept in the first.
    dialog.reset();

    // The clerk opens it again and corrects X2 to X4.
    auto again = openDialog();
    EXPECT_EQ(listed(again.get()), (QStringList{"X1", "X2", "X3"}));
    EXPECT_EQ(child<QLineEdit>(again.get(), "txtNumSerial")->text(), "0");
    // Row 2 is X2, since the list just checked is X1, X2, X3 below the heading row.
    clickGridRow(child<FlexGrid>(again.get(), "grdSerial"), 2);
    again->cmdDelSerial_Click();
    EXPECT_EQ(listed(again.get()), (QStringList{"X1", "X3"}));
    EXPECT_EQ(child<QLineEdit>(again.get(), "txtNumSerial")->text(), "1");
    add(again.get(), "X4");
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(child<QLineEdit>(again.get(), "txtSerialCount")->text(), "3");
    again.reset();

    // What is stored: the line's three serials, none on a stock record yet.
    const auto rows = ExecuteSQL(QStringLiteral("product_serial_get N'BETA', N'R', N'RCV-DB37', NULL, N'USB-C-1M'"));
    ASSERT_TRUE(rows.has_value());
    QStringList stored;
    for (int r = 0; r < rows->rowCount(); ++r)
        stored << rows->text(r, u"Serial_No");
    // Sorted so that the comparison does not depend on the order in which the procedure returns
    // the rows.
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"X1", "X3", "X4"}));
}

TEST_F(SerialEntryDbTest, TheSerialListOfASalesOrderPrintsItsSerialsByItem)
{
    ASSERT_TRUE(testDb->grantOption(QStringLiteral("SUPERVISORS"), QStringLiteral("mnuProductSerial")));
    // Two serials of the demo order SO-5001 (one on two items) and one of another order.
    ASSERT_TRUE(testDb->adminExec(
        "insert into sales_order_master (client, order_no, customer, status) values ('ACME', 'SO-OTHER', 'FAIRMART', 'PENDING')"));
    // SO-SN9 is on CEREAL-500 like SO-SN1, so the order number alone must keep it off the printed
    // list.
    for (const auto &[item, serial, order] : QList<std::tuple<QString, QString, QString>>{
             {"CEREAL-500", "SO-SN1", "SO-5001"}, {"JUICE-1L", "SO-SN2", "SO-5001"}, {"CEREAL-500", "SO-SN9", "SO-OTHER"}}) {
        // The three-argument form of arg fills all places in one pass, so a percent sign inside a
        // value is not taken for another place.
        const auto rows = ExecuteSQL(QStringLiteral("update_serial_no N'ACME', N'%1', N'%2', N'%3', NULL, NULL, NULL, NULL, N'X'")
                                         .arg(item, serial, order));
        // Stops the test before row 0 is read when the call failed or returned nothing.
        ASSERT_TRUE(rows && !rows->isEmpty());
        ASSERT_EQ(rows->text(0, u"SQLstatus"), "0") << rows->text(0, u"sqlmsg").toStdString();
    }

    // The maintenance screen's template with its three values: client, order, an empty text.
    ScriptedMessages messages;
    ReportClass engine;
    engine.reportName(QStringLiteral("SaleOrderSerialList.rpt"));
    engine.Parm_List(1, QStringLiteral("ACME"));
    engine.Parm_List(2, QStringLiteral("SO-5001"));
    engine.Parm_List(3, QString());
    QString file = dataFolder.filePath(QStringLiteral("serials.pdf"));
    engine.Export_Report(file);
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join('|').toStdString();
    const QString text = pdfText(file);
    for (const char *expected : {"Sales Order Serial List", "SO-5001", "CEREAL-500", "SO-SN1", "JUICE-1L", "SO-SN2",
                                 "FAIRMART"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("SO-SN9"))) << "another order's serial";

    // It is a system report of the catalogue, so a site can point it at a template of its own.
    EXPECT_EQ(Get_System_Report_Template(QStringLiteral("SYSRPT - SALES ORDER SERIAL LIST")),
              QStringLiteral("SaleOrderSerialList.rpt"));
}

} // namespace
