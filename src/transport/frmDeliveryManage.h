#pragma once

#include "core/Screen.h"

#include <QDate>
#include <QList>
#include <QPair>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class ChartArea;
class FlexGrid;
class LookupCombo;
class ResultSet;

namespace planning {
// The two-week chart's 14 points from the requirement rows in the order
// answered: the day's label and its trips (rounded half to even); "--" and 0
// once the rows run out.
QList<QPair<QString, int>> chartPoints(const ResultSet &rows);
} // namespace planning

// Delivery planning: the delivery requirement of a warehouse per day, the
// orders due on a day with their lines, moving an order to another delivery
// date, and a two-week chart of the trips needed.
class frmDeliveryManage : public Screen
{
    Q_OBJECT

public:
    explicit frmDeliveryManage(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdClear() override {}

    void Load_Delivery_Requirement();
    void Load_Day_Sales_Orders(const QDate &deliveryDate);
    void Load_Sales_Order_Lines();
    void Grid_DblClick();
    void grdSO_Click();
    void cmdSODetails_Click();
    void cmdCloseSO_Click();
    void cmdChart_Click();
    void tabChartType_Click();
    // Moves the selected order to the date, after a question.
    void Change_Delivery_Date(const QDate &date);

    QDate dateFrom() const { return m_dates[0]; }
    QDate dateTo() const { return m_dates[1]; }
    QString selectedClient() const { return m_selectedClient; }
    QList<QPair<QString, int>> chartData() const { return m_chartData; }

protected:
    void Form_Load() override;

private:
    void cmdDate_Click(int index);
    void setDate(int index, const QDate &date);
    void Format_Delivery_Chart();
    void Load_Delivery_Chart();
    bool showsLines() const { return m_showsLines; }

    LookupCombo *cboWarehouse;
    QLineEdit *txtDate[3];
    QPushButton *cmdDate[3];
    QTabBar *tabChartType;
    QPushButton *cmdChart, *cmdSODetails, *cmdCloseSO;
    QGroupBox *fraWhse, *fraDelivery, *fraSO, *fraChart;
    FlexGrid *Grid, *grdSO;
    QLineEdit *txtSalesOrder;
    ChartArea *msChart;

    QDate m_dates[3];
    QDate m_selectedDeliveryDate;
    QString m_selectedClient, m_selectedCustomer, m_selectedOrder;
    bool m_showsLines = false;
    bool m_chartOn = false;
    QList<QPair<QString, int>> m_chartData;
    int m_lastRow = 0, m_lastSORow = 0;
};

} // namespace wms
