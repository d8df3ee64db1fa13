#pragma once

#include "core/Screen.h"
#include "inquiry/DashboardKeys.h"

#include <QDateTime>
#include <functional>


namespace wms {

class FlexGrid;
class KpiChart;
class LookupCombo;

// The order status dashboard: the orders of a warehouse (one client or
// "ALL", always within the user's group) dated in a range, counted by
// document type and status in a grid and, by seven status groups, in a bar
// chart. It refreshes on activation, on its button, on a client choice and
// every 64 seconds; a refresh never starts while another runs.
class frmKPIOrder : public Screen
{
    Q_OBJECT
public:
    explicit frmKPIOrder(QWidget *parent = nullptr);

    void Refresh_Order_Summary();
    void Timer1_Timer();
    // The clock the refresh stamps (tests set their own).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

private:
    void Load_Order_Chart();
    void Load_Order_Grid();
    QString callText() const;

    LookupCombo *cboClient;
    DashboardKeys m_keys;
    FlexGrid *Grid;
    KpiChart *msChart;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    bool m_busy = false;
};

} // namespace wms
