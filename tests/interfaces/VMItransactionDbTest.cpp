// The VMI transaction screen on the real database: lines go into the
// client's open VMI document, Close Picks picks the order by hand and makes
// its delivery order, Close Receipt checks the receipt in, and the report
// mails record the replenishment day only when its report went out.
#include "interfaces/frmVMItransaction.h"

#include "core/FlexGrid.h"
#include "core/Tag.h"
#include "support/SignedOnDbFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDate>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class VMItransactionDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("SUPER1"), dataFolder.path());
    }

    std::unique_ptr<frmVMItransaction> open(const QString &tag, const QString &code)
    {
        auto form = std::make_unique<frmVMItransaction>();
        setTag(form.get(), tag);
        form->Load();
        combo(form.get(), "cboClient")->setEditText(QStringLiteral("ACME"));
        combo(form.get(), "cboCode")->setEditText(code);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(form.get(), &activate);
        return form;
    }

    static QComboBox *combo(QWidget *form, const char *name)
    {
        return form->findChild<QComboBox *>(QString::fromLatin1(name));
    }
    static QLineEdit *edit(QWidget *form, const char *name)
    {
        return form->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    static FlexGrid *grid(QWidget *form) { return form->findChild<FlexGrid *>(QStringLiteral("Grid")); }

    void enterLine(frmVMItransaction *form, const QString &item, const QString &uom, const QString &qty,
                   const QString &reference)
    {
        form->cmdNextLine_Click();
        combo(form, "cboItem")->setEditText(item);
        auto *units = combo(form, "cboUOM");
        units->clear();
        units->addItem(uom);
        units->setCurrentIndex(0);
        edit(form, "txtQty")->setText(qty);
        edit(form, "txtReference")->setText(reference);
        messages.clear();
        form->cmdSave();
    }
};

} // namespace

TEST_F(VMItransactionDbTest, ClosingAVmiPickPicksTheOrderAndMakesItsDeliveryOrder)
{
    auto form = open(QStringLiteral("g_fVMIpick"), QStringLiteral("GROCERLY"));
    ASSERT_EQ(form->Transaction_Type(), QStringLiteral("VMISO"));
    const QString order = combo(form.get(), "cboOrder")->currentText();
    ASSERT_FALSE(order.isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select order_type || '/' || status || '/' || customer from sales_order_master "
                                    "where client = 'ACME' and order_no = '%1'").arg(order)),
              QStringLiteral("VMI/DATA ENTRY/GROCERLY"));

    enterLine(form.get(), QStringLiteral("CEREAL-500"), QStringLiteral("EA"), QStringLiteral("6"), QStringLiteral("BAY 3"));
    ASSERT_EQ(grid(form.get())->Rows(), 2) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(grid(form.get())->TextMatrix(1, 1), QStringLiteral("CEREAL-500"));
    EXPECT_EQ(grid(form.get())->TextMatrix(1, 6), QStringLiteral("BAY 3"));

    // A second Find finds the same open order, not a new one.
    combo(form.get(), "cboOrder")->setEditText(QString());
    form->cmdGet();
    EXPECT_EQ(combo(form.get(), "cboOrder")->currentText(), order);

    messages.clear();
    form->cmdClose_Click();
    // The screen shows the order as it stands after its delivery order.
    EXPECT_EQ(edit(form.get(), "txtStatus")->text(),
              scalar(QStringLiteral("select status from sales_order_master where client = 'ACME' and order_no = '%1'").arg(order)))
        << messages.texts().join(u'\n').toStdString();
    EXPECT_NE(edit(form.get(), "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
    ASSERT_FALSE(form->deliveryOrder().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(delivery_order_no, ',') from delivery_order where client = 'ACME' and order_no = '%1'")
                         .arg(order)),
              form->deliveryOrder());
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty_picked) from sales_order_line where client = 'ACME' and order_no = '%1'")
                         .arg(order)).toDouble(),
              6.0);

    // The next Find of the screen opens a new VMI order: the picked one is done.
    combo(form.get(), "cboOrder")->setEditText(QString());
    form->cmdGet();
    EXPECT_NE(combo(form.get(), "cboOrder")->currentText(), order);
}
