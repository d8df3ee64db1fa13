#include "inventory/FocusOut.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace wms {

namespace {

class FocusOutWatch : public QObject
{
public:
    FocusOutWatch(QWidget *watched, std::function<void()> handler)
        : QObject(watched)
        , m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_handler();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void onFocusOut(QWidget *control, std::function<void()> handler)
{
    new FocusOutWatch(control, std::move(handler));
}

} // namespace wms
