// The proof of delivery on the real database: what the clerk leaves blank is
// stored blank and shows blank when the order is reopened, what the clerk
// types is stored and shown as typed.
#include "outbound/frmDeliveryConfirm.h"

#include "core/DateBoxes.h"
#include "core/LookupCombo.h"
#include "PackingDbFixture.h"
#include "support/NamedControl.h"

#include <QLineEdit>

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

} // namespace
