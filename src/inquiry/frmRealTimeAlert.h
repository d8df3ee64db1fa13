#pragma once

#include "core/Screen.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTimer;

namespace wms {

class FlexGrid;
class LookupCombo;
class RealTimeClock;

// The real-time order monitor of a warehouse, for one client or "ALL" (the
// clients of the user's group): stage counts, incoming new orders and orders
// due for picking under blinking banners with an alert sound, and a clock.
// The clock ticks every second; once the interval typed on it (whole minutes,
// at least 1; other text is refused and the last good value stays) has run
// from the full date and time of the last refresh, it refreshes and sends the
// incoming-order alerts. A refresh never starts while another runs. Picked
// orders are gathered into delivery orders, which print, only when the
// monitor prints delivery orders. Nothing the timer runs opens a message box.
class frmRealTimeAlert : public Screen
{
    Q_OBJECT
public:
    static constexpr int TickMilliseconds = 1000;

    explicit frmRealTimeAlert(QWidget *parent = nullptr);

    // The interval text as whole minutes of at least 1; nothing otherwise.
    static std::optional<int> intervalMinutes(const QString &text);
    // Whole minutes from the last refresh to now, each taken down to its
    // minute (10:15:59 to 10:16:00 counts 1), reach the interval.
    static bool refreshDue(const QDateTime &lastRefresh, const QDateTime &now, int minutes);

    void cmdGet() override;
    void tmrActive_Timer();
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // The interval in use: the last good value of txtInterval.
    int interval() const { return m_interval; }
    QDateTime lastRefresh() const { return m_lastRefresh; }
    int deliveryOrderCopies() const { return Delivery_Order_Copies; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh(bool timed);
    void Load_Status_Counts();
    void Print_Picked_Delivery_Orders();
    void Load_New_And_Due_Orders();
    void Send_Order_Alerts();
    void Send_Client_Order_Alert(const QString &client);
    bool Alert_Recipients_Exist();
    void Draw_Clock();
    void blink(QLineEdit *banner, const FlexGrid *grid);
    void cboClient_Click();
    void lblStatus_Click(int index);
    void grdNew_Click();
    void grdDue_Click();
    void readInterval();
    QString alertSoundPath() const;

    LookupCombo *cboClient, *cboWhse;
    QLabel *lblLastUpdate;
    QGroupBox *fraOrderStatus, *fraSalesOrder, *fraDelivery;
    QList<QLabel *> Label2, lblStatus;
    QLineEdit *lblNew, *lblDue;
    FlexGrid *grdNew, *grdDue, *grdClient;
    RealTimeClock *picClock;
    QLineEdit *txtInterval;
    QLabel *lblToday, *lblTime;
    QTimer *tmrActive;
    QStatusBar *StatusBar;
    QLabel *panelDatabase, *panelAlert, *panelMail;

    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    QDateTime m_lastRefresh;
    int m_interval = 1;
    bool m_busy = false;
    bool m_loading = false;
    QString Alert_Sound_File;
    bool Alert_Mail_Enabled = false;
    int Delivery_Order_Copies = 0;
    int New_Highlighted_Row = 0;
    int Due_Highlighted_Row = 0;
    QPointer<QWidget> m_queryForm;
};

} // namespace wms
