#pragma once

#include "core/Screen.h"
#include "inquiry/DashboardKeys.h"

#include <QDateTime>
#include <functional>

class QGroupBox;
class QTabBar;

namespace wms {

class FlexGrid;
class KpiChart;
class LookupCombo;

// The operator activity dashboard: for a warehouse and a range of dates, the
// tasks each operator was assigned and completed, as a grid over every
// movement and as a chart of up to 25 operators for one movement; a third
// page sums the outstanding tasks of a task type by zone and lists a zone's
// tasks. It refreshes on activation, on its button and every 64 seconds; a
// refresh never starts while another runs. Print and Preview run "Operator
// Productivity.rpt".
class frmKPIOperator : public Screen
{
    Q_OBJECT
public:
    explicit frmKPIOperator(QWidget *parent = nullptr);

    void cmdPrint() override { Print_Report(false); }
    void cmdPreview() override { Print_Report(true); }
    void Refresh_Activity();
    void Timer1_Timer();
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

private:
    void Load_Activity_Chart();
    void Setup_Activity_Chart();
    void Load_Activity_Grid();
    void Load_Zone_Summary();
    void Load_Zone_Tasks();
    void Zone_Click();
    void Print_Report(bool preview);
    void showPage();
    QString tabKey(const QTabBar *tabs) const;

    DashboardKeys m_keys;
    QTabBar *tabPage, *tabMovement, *tabMove;
    FlexGrid *Grid, *grdZone, *grdTasks;
    QGroupBox *fraChart, *fraZone;
    KpiChart *msChart;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    int Highlighted_Row = 0;
    bool m_busy = false;
};

} // namespace wms
