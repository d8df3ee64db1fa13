#include "session/InputProbe.h"

#include "core/FormBase.h"
#include "core/MainFrame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <QWidget>

namespace wms {

namespace {

QString nameOf(const QObject *object)
{
    if (!object)
        return QStringLiteral("-");
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// Tabs and line breaks would split the probe's fields.
QString flat(QString text)
{
    text.replace(u'\t', u' ');
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

QString formOf(const QWidget *widget)
{
    const FormBase *form = widget ? FormBase::of(widget) : nullptr;
    return form ? nameOf(form->formWidget()) : QStringLiteral("-");
}

QString place(const QWidget *widget, const QRect &local)
{
    const QPoint topLeft = widget->mapToGlobal(local.topLeft());
    return QStringLiteral("%1 %2 %3 %4").arg(topLeft.x()).arg(topLeft.y()).arg(local.width()).arg(local.height());
}

QString controlText(const QWidget *w)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    return {};
}

// A menu entry, named by its action or, for a submenu, by its menu.
void describeAction(const QAction *action, const QWidget *owner, const QRect &where, QStringList &lines)
{
    const QString name = !action->objectName().isEmpty() ? action->objectName()
        : action->menu()                                   ? action->menu()->objectName()
                                                           : QString();
    if (!name.isEmpty())
        lines << QStringLiteral("menu\t%1\t%2\t%3").arg(name, place(owner, where), flat(action->text()));
}

void describeWindow(QWidget *window, QStringList &lines)
{
    lines << QStringLiteral("window\t%1\t%2\t%3\t%4\t%5")
                 .arg(nameOf(window), QString::fromLatin1(window->metaObject()->className()),
                      place(window, window->rect()), flat(window->windowTitle()))
                 .arg(window->winId());
    if (auto *box = qobject_cast<QMessageBox *>(window))
        lines << QStringLiteral("message\t%1").arg(flat(box->text()));
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The part a click can reach: what its parents do not cut off.
        lines << QStringLiteral("control\t%1\t%2\t%3\t%4\t%5")
                     .arg(w->objectName(), formOf(w), place(w, w->visibleRegion().boundingRect()),
                          w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"), flat(controlText(w)));
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                lines << QStringLiteral("tab\t%1\t%2\t%3\t%4")
                             .arg(w->objectName())
                             .arg(i)
                             .arg(place(w, tabs->tabRect(i)), flat(tabs->tabText(i)));
        }
    }
    const QList<QMenuBar *> bars = window->findChildren<QMenuBar *>();
    for (QMenuBar *bar : bars)
        for (QAction *action : bar->actions())
            if (action->isVisible() && bar->actionGeometry(action).isValid())
                describeAction(action, bar, bar->actionGeometry(action), lines);
    if (auto *menu = qobject_cast<QMenu *>(window))
        for (QAction *action : menu->actions())
            if (action->isVisible())
                describeAction(action, menu, menu->actionGeometry(action), lines);
}

void writeProbe(const QString &path)
{
    QStringList lines;
    QWidget *focus = QApplication::focusWidget();
    MainFrame *frame = mainFrame();
    lines << QStringLiteral("active\t%1").arg(nameOf(QApplication::activeWindow()));
    lines << QStringLiteral("modal\t%1").arg(nameOf(QApplication::activeModalWidget()));
    lines << QStringLiteral("focus\t%1\t%2").arg(nameOf(focus), formOf(focus));
    lines << QStringLiteral("screen\t%1").arg(nameOf(frame ? frame->activeScreen() : nullptr));
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->isVisible())
            describeWindow(window, lines);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(lines.join(u'\n').toUtf8() + '\n');
    file.commit();
}

class EventLog : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            fprintf(stderr, "EV %d %s %s spont=%d level=%d\n", int(event->type()), qPrintable(nameOf(watched)),
                    watched->metaObject()->className(), event->spontaneous(), QThread::currentThread()->loopLevel());
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void startInputProbe(const QString &path)
{
    if (qEnvironmentVariableIsSet("WMS_INPUT_PROBE_LOG"))
        qApp->installEventFilter(new EventLog(qApp));
    auto *timer = new QTimer(qApp);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, qApp, [path] { writeProbe(path); });
    timer->start();
}

} // namespace wms
