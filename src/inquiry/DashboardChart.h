#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QChartView;
class QCheckBox;
class QDate;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace wms {

class LookupCombo;
class ResultSet;

// The keys of a dashboard, each under its given name: warehouse, date range,
// the time of the last refresh, "Stacked" and "Legend" (both ticked), the
// refresh button and the 64-second timer.
struct DashboardKeys
{
    static constexpr int TickMilliseconds = 64000;

    LookupCombo *cboWhse = nullptr;
    QDateEdit *txtStartDate = nullptr;
    QDateEdit *txtEndDate = nullptr;
    QLineEdit *txtTime = nullptr;
    QCheckBox *chkStacked = nullptr;
    QCheckBox *chkLegend = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QTimer *Timer1 = nullptr;

    // Makes them on the form and answers their layout; a client box, when
    // given, stands beside the warehouse under "Client".
    QGridLayout *make(QWidget *form, QWidget *clientBox = nullptr);
    // The user's warehouses with the current one chosen (none when it is not
    // among them), both dates today, and the timer started.
    void load(const QDate &today);
};

// The data of a bar chart: one category per row (its label) and one value per
// series in each row. Rows without data have an empty label and zeros.
struct DashboardChartTable
{
    QStringList labels;
    QList<QList<double>> values; // values[row][series]

    DashboardChartTable(int rows = 0, int series = 0);
    int rows() const { return int(labels.size()); }
};

// The operator chart: 25 rows of operator, assigned and completed, in the
// order answered; once the answer is used up the remaining rows read "--"
// with 0 and 0; rows after the 25th are not read. An empty answer leaves
// every row without label or bars.
DashboardChartTable operatorChartTable(const ResultSet &rows);

// The order chart: 5 rows (document types) by 7 status groups, each run of
// consecutive rows of one document type making one chart row; statuses
// outside the groups (letter case counts) add nothing.
DashboardChartTable orderChartTable(const ResultSet &rows);
// The group (0 to 6) of an order status, -1 when it belongs to none.
int orderStatusGroup(const QString &status);

// One series of a bar chart: its legend text and fill colour.
struct DashboardSeries
{
    QString legend;
    QColor colour;
};

// Draws the table as bars: stacked or side by side, legend below (or
// hidden), the value axis titled; the plot area filled yellow.
void drawDashboardChart(QChartView *view, const DashboardChartTable &table, const QList<DashboardSeries> &series,
                        bool stacked, bool legend, const QString &axisTitle);

} // namespace wms
