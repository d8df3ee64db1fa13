#pragma once

class QCheckBox;
class QDate;
class QDateTime;
class QString;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace wms {

class LookupCombo;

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

} // namespace wms
