#pragma once

#include "core/Screen.h"

#include <QDateTime>
#include <QHash>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace wms {

class FlexGrid;
class KpiChart;

// "Inquiry - Warehouse Operations Status": one warehouse's purchase, sales
// and delivery orders by status and its tasks by type and state over a range
// of dates, with the movements in a grid and a bar chart. It reloads at
// every tick of its timer (64000 ms) while open, on its refresh button and
// when the warehouse box is left. Refreshes never overlap, and a tick never
// opens a message box.
class frmKPIWhseActivity : public Screen
{
    Q_OBJECT

public:
    explicit frmKPIWhseActivity(QWidget *parent = nullptr);

    // A refresh the user asked for: a blank warehouse is told once.
    void Refresh_Activity();
    // The timer's tick: the same refresh, silent when there is nothing to show.
    void Timer1_Timer();
    bool isRefreshing() const { return m_refreshing; }
    // The clock the refresh time is read from (tests set a fixed one).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void refresh(bool byTimer);
    void loadFigures();
    void Load_Activity_Chart();
    void Format_Activity_Chart();
    void Load_Activity_Grid();
    void cmdBarChart_Click();
    QString callText(const QString &name) const;
    QGroupBox *figureFrame(QWidget *parent, const QString &name, const QString &caption,
                           const QList<std::pair<QString, QString>> &boxes);

    QComboBox *cboWarehouse;
    QDateEdit *txtStartDate, *txtEndDate;
    QLineEdit *txtTime;
    QCheckBox *chkStacked, *chkLegend;
    QPushButton *cmdRefresh, *cmdBarChart;
    QTimer *Timer1;
    QGroupBox *fraData, *fraBarChart;
    FlexGrid *Grid;
    KpiChart *msChart;
    QHash<QString, QLineEdit *> m_figures; // summary column -> its box

    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    bool m_refreshing = false;
};

} // namespace wms
