// The order status dashboard over the recording database: the refresh that
// never overlaps.
#include "inquiry/frmKPIOrder.h"

#include "session/SessionGlobals.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class KPIOrderTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Globals().Current_Warehouse = QStringLiteral("WH01");
        db.answer(QStringLiteral("get_user_warehouse"), {QStringLiteral("Warehouse")},
                  {{QStringLiteral("WH01")}, {QStringLiteral("WH02")}});
        db.answer(QStringLiteral("kpi_whse_order_status_get"),
                  {QStringLiteral("document_type"), QStringLiteral("Order_Status"), QStringLiteral("Qty")},
                  {{QStringLiteral("SALES ORDER"), QStringLiteral("WAITING"), 3}});
    }
    void TearDown() override
    {
        Globals().Current_Warehouse.clear();
        ScreenFixture::TearDown();
    }
};

// A tick or a click that arrives while a refresh waits on its first answer
// sends nothing; the refresh still sends its second call.
TEST_F(KPIOrderTest, ATickOrClickDuringARefreshStartsNoSecondOne)
{
    frmKPIOrder form;
    form.show();
    QCoreApplication::processEvents();
    db.clearCalls();
    int sentMeanwhile = -1;
    db.duringNextCall(QStringLiteral("kpi_whse_order_status_get"), [&] {
        const qsizetype before = db.calls().size();
        form.Timer1_Timer();
        ctl<QPushButton>(&form, "cmdRefresh")->click();
        sentMeanwhile = int(db.calls().size() - before);
    });
    form.Refresh_Order_Summary();
    EXPECT_EQ(sentMeanwhile, 0);
    EXPECT_EQ(db.callsTo(QStringLiteral("kpi_whse_order_status_get")).size(), 2) << "chart and grid, once each";

    form.Timer1_Timer();
    EXPECT_EQ(db.callsTo(QStringLiteral("kpi_whse_order_status_get")).size(), 4);
}

} // namespace
