// Serial number entry on the real database: three serials recorded for a
// receipt line before its stock exists, one corrected, and what the line
// then lists and still needs.
#include "inventory/frmSerialUpdate.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/Tag.h"
#include "pickers/PickerSession.h"
#include "support/ScriptedMessages.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace wms;
using namespace wms::test;

namespace {

class SerialEntryDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(testDb->grantOption(QStringLiteral("SUPERVISORS"), QStringLiteral("mnuIncoming")));
        session.User_Group = QStringLiteral("SUPERVISORS");
        session.AccessLvl = 40;
        signOnSession(QStringLiteral("SUPER1"), QString());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        // The receipt screen's boxes the dialog reads: a line of three units.
        receipt = std::make_unique<QWidget>();
        auto *button = new QPushButton(receipt.get());
        button->setObjectName(QStringLiteral("cmdSerial"));
        setTag(button, QStringLiteral("Receipt"));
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
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 1);
        return out;
    }

    std::unique_ptr<QWidget> receipt;
};

TEST_F(SerialEntryDbTest, ThreeSerialsOfAReceiptLineAndOneCorrected)
{
    ScriptedMessages messages;
    auto dialog = openDialog();
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtNumSerial")->text(), "3");
    add(dialog.get(), "X1");
    add(dialog.get(), "X2");
    add(dialog.get(), "X1");
    EXPECT_TRUE(messages.lastBox().text.contains("already recorded")) << messages.lastBox().text.toStdString();
    EXPECT_EQ(listed(dialog.get()), (QStringList{"X1", "X2"}));
    add(dialog.get(), "X3");
    EXPECT_TRUE(messages.lastBox().text.contains("Required serial numbers updated."));
    EXPECT_FALSE(dialog->isVisible()) << "the last required serial closes the dialog";
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtSerialCount")->text(), "3");
    dialog.reset();

    // The clerk opens it again and corrects X2 to X4.
    auto again = openDialog();
    EXPECT_EQ(listed(again.get()), (QStringList{"X1", "X2", "X3"}));
    EXPECT_EQ(child<QLineEdit>(again.get(), "txtNumSerial")->text(), "0");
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
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"X1", "X3", "X4"}));
}

} // namespace
