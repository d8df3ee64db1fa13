// The proof of delivery on the real database: what the clerk leaves blank is
// stored blank, what the clerk types is stored as typed.
#include "outbound/frmDeliveryConfirm.h"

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
            QStringLiteral("select status || ' ' || coalesce(received_time, '(no time)') from delivery_order "
                           "where delivery_order_no = '%1'").arg(deliveryOrder));
        return rows && rows->rowCount() == 1 ? rows->text(0, 0) : QStringLiteral("(no row)");
    }
};

TEST_F(frmDeliveryConfirmDbTest, TheDeliveredTimeIsStoredAsGivenAndABlankOneStaysBlank)
{
    struct Case
    {
        const char *deliveryOrder;
        const char *time;
        const char *stored;
    } cases[] = {{"DEMO-DO-FC1", "", "CLOSED (no time)"}, {"DOTL00001", "14:30", "CLOSED 14:30"}};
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
        ctl<QLineEdit>(&form, "txtRecipient")->setText(QStringLiteral("Ann"));
        form.cmdSave();
        EXPECT_EQ(stored(QString::fromLatin1(c.deliveryOrder)), QString::fromLatin1(c.stored))
            << messages.texts().join(u'|').toStdString();
    }
}

} // namespace
