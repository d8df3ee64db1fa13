// The proof of delivery on the real database: what the clerk leaves blank is
// stored blank and shows blank when the order is reopened, what the clerk
// types is stored and shown as typed.
#include "outbound/frmDeliveryConfirm.h"

#include "core/DateBoxes.h"
#include "core/FlexGridModel.h"
#include "core/FlexGrid.h"
#include "core/ControlState.h"
#include "core/LookupCombo.h"
#include "PackingDbFixture.h"
#include "support/NamedControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class frmDeliveryConfirmDbTest : public PackingDbTest
{
protected:
    QString stored(const QString &deliveryOrder)
    {
        const auto rows = testDb->adminQuery(
            QStringLiteral("select status || ' ' || coalesce(received_time, '(no time)') || ' ' "
                           "|| coalesce(pod_invoice_date::text, '(no invoice date)') from delivery_order "
                           "where delivery_order_no = '%1'").arg(deliveryOrder));
        return rows && rows->rowCount() == 1 ? rows->text(0, 0) : QStringLiteral("(no row)");
    }
};

// Reopened by its number, a confirmed delivery order shows what was given:
// no delivered time and no invoice date where none was given (never the
// delivered moment's midnight or the delivered date), and those given as
// they were given.
TEST_F(frmDeliveryConfirmDbTest, TheDeliveredTimeAndInvoiceDateAreStoredAndShownAsGivenAndBlankOnesStayBlank)
{
    struct Case
    {
        const char *deliveryOrder;
        const char *time;
        const char *invoiceDate;
        const char *stored;
        QDate shownInvoiceDate;
    } cases[] = {{"DEMO-DO-FC1", "", "", "CLOSED (no time) (no invoice date)", QDate()},
                 {"DOTL00001", "14:30", "2026-12-02", "CLOSED 14:30 2026-12-02", QDate(2026, 12, 2)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.deliveryOrder);
        frmDeliveryConfirm form;
        form.Load();
        ASSERT_TRUE(form.offerSave());
        ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("CORAL"));
        form.cboClient_Chosen();
        ctl<LookupCombo>(&form, "cboDO")->setCurrentText(QString::fromLatin1(c.deliveryOrder));
        ctl<QLineEdit>(&form, "txtDeliveredDate")->setText(QStringLiteral("2026-12-01"));
        ctl<LookupCombo>(&form, "cboDeliveredTime")->setCurrentText(QString::fromLatin1(c.time));
        ctl<QLineEdit>(&form, "txtInvoiceDate")->setText(QString::fromLatin1(c.invoiceDate));
        ctl<QLineEdit>(&form, "txtRecipient")->setText(QStringLiteral("Ann"));
        form.cmdSave();
        EXPECT_EQ(stored(QString::fromLatin1(c.deliveryOrder)), QString::fromLatin1(c.stored))
            << messages.texts().join(u'|').toStdString();

        ASSERT_TRUE(ctl<LookupCombo>(&form, "cboDO")->currentText().isEmpty()) << "confirmed and cleared";
        ctl<LookupCombo>(&form, "cboDO")->setCurrentText(QString::fromLatin1(c.deliveryOrder));
        form.cmdGet();
        EXPECT_EQ(ctl<QLineEdit>(&form, "txtRecipient")->text(), QStringLiteral("Ann")) << "reopened";
        EXPECT_EQ(ctl<QLineEdit>(&form, "txtDeliveredDate")->text(), shortDateText(QDate(2026, 12, 1)));
        EXPECT_EQ(ctl<LookupCombo>(&form, "cboDeliveredTime")->currentText(), QString::fromLatin1(c.time));
        EXPECT_EQ(ctl<QLineEdit>(&form, "txtInvoiceDate")->text(),
                  c.shownInvoiceDate.isValid() ? shortDateText(c.shownInvoiceDate) : QString());
    }
}

// The list's current row is the order the boxes show: an order typed and
// found, none once the order is confirmed and the screen cleared. An order
// confirmed already shows as it stands: its boxes locked, Save sending
// nothing; the next open order typed takes typing again.
TEST_F(frmDeliveryConfirmDbTest, TheListFollowsTheOrderShownAndAConfirmedOrderIsLocked)
{
    frmDeliveryConfirm form;
    form.Load();
    ASSERT_TRUE(form.offerSave());
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("CORAL"));
    form.cboClient_Chosen();
    auto *list = ctl<FlexGrid>(&form, "grdOrder");
    const int listed = Index_In_Array(QStringLiteral("DOTL00002"), list, 0);
    ASSERT_GT(listed, 1) << "the demo order is listed below the first row";
    EXPECT_EQ(list->Row(), 0) << "no order shown, no row current";

    auto shown = [&](const char *order) {
        form.cmdClear();
        ctl<LookupCombo>(&form, "cboDO")->setCurrentText(QString::fromLatin1(order));
        form.cmdGet();
    };
    shown("DOTL00002");
    ASSERT_EQ(ctl<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("DO PRINT"));
    EXPECT_EQ(list->Row(), listed);
    EXPECT_TRUE(list->gridModel()->cellBold(listed, 0));
    EXPECT_FALSE(isControlLocked(ctl<QLineEdit>(&form, "txtRemark")));

    ctl<QLineEdit>(&form, "txtDeliveredDate")->setText(QStringLiteral("2026-12-01"));
    ctl<QLineEdit>(&form, "txtRemark")->setText(QStringLiteral("first"));
    form.cmdSave();
    ASSERT_EQ(stored(QStringLiteral("DOTL00002")).section(u' ', 0, 0), QStringLiteral("CLOSED"))
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(list->Row(), 0) << "confirmed and cleared: no row current";
    for (int r = 1; r < list->Rows(); ++r)
        EXPECT_FALSE(list->gridModel()->cellBold(r, 0)) << r;

    shown("DOTL00002");
    ASSERT_EQ(ctl<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("CLOSED"));
    EXPECT_EQ(list->Row(), 0) << "a confirmed order is not in the list of orders to confirm";
    for (const char *box : {"txtDeliveredDate", "txtInvoiceDate", "txtRemark", "txtRecipient", "txtPalletQty"})
        EXPECT_TRUE(isControlLocked(ctl<QLineEdit>(&form, box))) << box;
    EXPECT_TRUE(isControlLocked(ctl<LookupCombo>(&form, "cboDeliveredTime")));
    EXPECT_FALSE(ctl<QPushButton>(&form, "cmdDate(0)")->isEnabled());
    ctl<QLineEdit>(&form, "txtRemark")->setText(QStringLiteral("second"));
    messages.clear();
    form.cmdSave();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select pod_remarks from delivery_order where delivery_order_no = 'DOTL00002'")),
              QStringLiteral("first"));

    shown("DEMO-DO-SHIP1");
    ASSERT_EQ(ctl<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("DO PRINT"));
    EXPECT_FALSE(isControlLocked(ctl<QLineEdit>(&form, "txtRemark")));
    EXPECT_TRUE(ctl<QPushButton>(&form, "cmdDate(0)")->isEnabled());
    EXPECT_EQ(list->TextMatrix(list->Row(), 0), QStringLiteral("DEMO-DO-SHIP1"));
}

// Every box of the order's frame but its keys and the boxes this mode greys.
QList<QWidget *> orderBoxes(QWidget *form)
{
    QList<QWidget *> boxes;
    auto *frame = ctl<QGroupBox>(form, "fraOrder");
    for (QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QString name = w->objectName();
        if (name == u"cboSalesOrder" || name == u"cboDO" || !w->isEnabled())
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w))
            boxes.append(w);
    }
    return boxes;
}

// Clear empties every box of the order shown, whatever was typed into it;
// a confirmed order locks every box the database refuses on it (all but
// its keys), none left white and taking typing.
TEST_F(frmDeliveryConfirmDbTest, ClearEmptiesEveryBoxAndAConfirmedOrderLocksEveryBox)
{
    frmDeliveryConfirm form;
    form.Load();
    ctl<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("CORAL"));
    form.cboClient_Chosen();
    ctl<LookupCombo>(&form, "cboDO")->setCurrentText(QStringLiteral("DOTL00003"));
    form.cmdGet();
    ASSERT_EQ(ctl<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("DO PRINT"));
    const QList<QWidget *> boxes = orderBoxes(&form);
    ASSERT_GT(boxes.size(), 10);
    for (QWidget *w : boxes) {
        if (auto *check = qobject_cast<QCheckBox *>(w))
            check->setChecked(true);
        else if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->isEditable())
            combo->setCurrentText(QStringLiteral("TYPED"));
        else if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->isReadOnly())
            edit->setText(QStringLiteral("TYPED"));
    }
    form.cmdClear();
    for (QWidget *w : boxes) {
        SCOPED_TRACE(w->objectName().toStdString());
        if (auto *check = qobject_cast<QCheckBox *>(w))
            EXPECT_FALSE(check->isChecked());
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            EXPECT_TRUE(combo->currentText().isEmpty());
        else
            EXPECT_TRUE(qobject_cast<QLineEdit *>(w)->text().isEmpty());
    }

    ctl<LookupCombo>(&form, "cboDO")->setCurrentText(QStringLiteral("DEMO-DO-FC1"));
    testDb->adminExec(QStringLiteral("update delivery_order set status = 'CLOSED' where delivery_order_no = 'DEMO-DO-FC1'"));
    form.cmdGet();
    ASSERT_EQ(ctl<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("CLOSED"));
    for (QWidget *w : orderBoxes(&form)) {
        SCOPED_TRACE(w->objectName().toStdString());
        const auto *edit = qobject_cast<QLineEdit *>(w);
        EXPECT_TRUE(isControlLocked(w) || (edit && edit->isReadOnly())) << "takes no typing";
        EXPECT_NE(w->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base))
            << "does not look typable";
    }
    EXPECT_TRUE(ctl<LookupCombo>(&form, "cboDO")->isEnabled());
    EXPECT_FALSE(isControlLocked(ctl<LookupCombo>(&form, "cboDO")));
}

} // namespace
