#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>

class QTimer;

namespace wms {

// Signs an idle user off. Started at sign-on when "MINUTE INACTIVE" is above
// 0, it looks every 64 seconds whether more minutes than that have passed
// since the last activity. Any key or click in any window of the program counts
// as activity (an application-wide event filter), so that a clerk typing or
// scanning into one screen is never signed off mid-work; the toolbar, screen
// openings, the lookup popup and the sign-on stamp the time as well.
class IdleMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickMilliseconds = 64000;

    explicit IdleMonitor(QObject *parent = nullptr);
    ~IdleMonitor() override;

    // The clock the monitor reads (tests move it on by hand).
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const;

    void start(int minutes);
    void stop();
    bool isRunning() const;
    int minutes() const { return m_minutes; }

    // Stamps the activity time now.
    void stamp();
    // One tick: true (and timedOut emitted) when the user has been idle too long.
    bool check();

    // Watches the whole application for keys and clicks.
    void watchApplication();

signals:
    void timedOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<QDateTime()> m_clock;
    QTimer *m_timer = nullptr;
    int m_minutes = 0;
};

} // namespace wms
