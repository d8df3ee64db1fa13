#include "session/InputProbe.h"

#include "core/FormBase.h"
#include "core/KeyBox.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/TypeAhead.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QRegion>
#include <QTextEdit>
#include <QTableView>
#include <QHeaderView>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <QWidget>

#include <xcb/xcb.h>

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
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w)) // a date box: what it shows
        return spin->text();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *text = qobject_cast<const QPlainTextEdit *>(w)) // an address: its lines
        return text->toPlainText();
    if (auto *page = qobject_cast<const QTextEdit *>(w)) // a page shown: its line at the top of the view
        return page->cursorForPosition(QPoint(2, 2)).block().text();
    return {};
}

// Whether a text box (or the box of a date box, or of a combo box that takes
// typing) shows its whole text: "whole" when the text fits the room the box
// gives it, "cut" when part of it is scrolled out of sight; an empty box is
// measured by its placeholder text, which the user reads in its place; empty
// for other controls.
QString textFit(const QWidget *w)
{
    const QLineEdit *edit = qobject_cast<const QLineEdit *>(w);
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        edit = spin->findChild<QLineEdit *>();
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        edit = combo->lineEdit();
    if (!edit)
        return {};
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    // The box keeps a margin of two pixels on either side of its text.
    const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                         .marginsRemoved(edit->textMargins())
                         .width() - 4;
    const QString shown = edit->displayText().isEmpty() ? edit->placeholderText() : edit->displayText();
    return edit->fontMetrics().horizontalAdvance(shown) <= room ? QStringLiteral("whole") : QStringLiteral("cut");
}

// What kind of box a control is to the kit's rules of typing: "key" for a
// box of its screen's key (Clear's cursor goes to the first empty one),
// "whole" for a box that takes the first typing after it is entered as its
// whole value (a number, a date), "code" for a box that takes a typed code
// (found in its lookup, or said: core/LookupCombo.h, isTypedCodeBox), "text"
// for another box that takes typing; empty for any other control.
QString boxKind(const QWidget *w)
{
    if (holdsScreenKey(w))
        return QStringLiteral("key");
    if (isWholeValueBox(w))
        return QStringLiteral("whole");
    bool typing = false;
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        typing = !edit->isReadOnly() && !qobject_cast<const QComboBox *>(w->parentWidget())
              && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    else if (auto *combo = qobject_cast<const QComboBox *>(w))
        typing = combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly();
    else if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        typing = !spin->isReadOnly();
    else if (auto *text = qobject_cast<const QTextEdit *>(w))
        typing = !text->isReadOnly();
    if (!typing || !w->isEnabled() || !(w->focusPolicy() & Qt::ClickFocus))
        return {};
    return isTypedCodeBox(w) ? QStringLiteral("code") : QStringLiteral("text");
}

// The box a code box shows its code's name in (the name box a list choice
// or a typed code names it in: pickers/Lookup.h); "-" for none known.
QString nameBoxOf(const QWidget *w)
{
    for (const char *property : {"wmsTypedNameBox", "wmsChoiceNameBox"})
        if (auto *box = qobject_cast<QWidget *>(w->property(property).value<QObject *>()))
            return nameOf(box);
    return QStringLiteral("-");
}

// A named grid's titles and the rows in its view ("cell", grid, row, column,
// text: row 0 the titles, rows from 1), and a line "grid" with its rows, the
// rows wholly in view, the pixels left below the last of them, the height of
// a row, where the view of the rows is and its current row (from 1; 0: none).
void describeGrid(const QTableView *view, QStringList &lines)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    const QString name = view->objectName();
    const int columns = model->columnCount();
    for (int c = 0; c < columns; ++c)
        if (!view->isColumnHidden(c))
            lines << QStringLiteral("cell\t%1\t0\t%2\t%3")
                         .arg(name)
                         .arg(c)
                         .arg(flat(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
    const int height = view->viewport()->height();
    const int first = view->rowAt(0);
    int whole = 0;
    int bottom = 0;
    for (int r = first; r >= 0 && r < model->rowCount(); ++r) {
        const int top = view->rowViewportPosition(r);
        if (top >= height)
            break;
        const bool inView = top >= 0 && top + view->rowHeight(r) <= height;
        if (inView) {
            ++whole;
            bottom = top + view->rowHeight(r);
        }
        for (int c = 0; c < columns; ++c)
            if (!view->isColumnHidden(c))
                lines << QStringLiteral("cell\t%1\t%2\t%3\t%4")
                             .arg(name)
                             .arg(r + 1)
                             .arg(c)
                             .arg(flat(model->index(r, c).data(Qt::DisplayRole).toString()));
    }
    const QModelIndex current = view->currentIndex();
    lines << QStringLiteral("grid\t%1\t%2\t%3\t%4\t%5\t%6\t%7")
                 .arg(name)
                 .arg(model->rowCount())
                 .arg(whole)
                 .arg(height - bottom)
                 .arg(view->verticalHeader()->defaultSectionSize())
                 .arg(place(view->viewport(), view->viewport()->rect()))
                 .arg(current.isValid() ? current.row() + 1 : 0);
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

// The part of a tab a click reaches: not scrolled out of its bar, not under
// the bar's scroll arrows, not cut off by the window; empty when none is.
QRect clickablePart(const QTabBar *tabs, int index)
{
    QRegion reach = QRegion(tabs->tabRect(index)) & tabs->visibleRegion();
    const QList<QAbstractButton *> arrows = tabs->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    for (const QAbstractButton *arrow : arrows)
        if (arrow->isVisible())
            reach -= arrow->geometry();
    QRect largest;
    for (const QRect &part : reach)
        if (part.width() * part.height() > largest.width() * largest.height())
            largest = part;
    return largest;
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
        lines << QStringLiteral("control\t%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
                     .arg(w->objectName(), formOf(w), place(w, w->visibleRegion().boundingRect()),
                          w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"), flat(controlText(w)),
                          textFit(w), boxKind(w), nameBoxOf(w));
        if (auto *view = qobject_cast<QTableView *>(w))
            describeGrid(view, lines);
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                lines << QStringLiteral("tab\t%1\t%2\t%3\t%4")
                             .arg(w->objectName())
                             .arg(i)
                             .arg(place(w, clickablePart(tabs, i)), flat(tabs->tabText(i)));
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

void writeProbe(const QString &path, bool idle, quint32 inputMark, quint32 closes)
{
    QStringList lines;
    QWidget *focus = QApplication::focusWidget();
    MainFrame *frame = mainFrame();
    lines << QStringLiteral("loop\t%1").arg(idle ? QStringLiteral("idle") : QStringLiteral("busy"));
    lines << QStringLiteral("input\t%1").arg(inputMark);
    lines << QStringLiteral("closes\t%1").arg(closes);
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

// The input mark: a driver of the program sets the property _WMS_INPUT_MARK
// (a number) on the root window after the input it sent. The X server puts
// the property's change in the program's queue after every key and button
// event it sent before, and the program handles its queue in order; so once
// the change is read here and the loop goes to wait, every input before the
// mark has been handled (or a modal loop it started is waiting). The probe
// names the last mark so seen.
class InputMarkFilter : public QAbstractNativeEventFilter
{
public:
    InputMarkFilter()
    {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        m_connection = x11 ? x11->connection() : nullptr;
        if (!m_connection)
            return;
        m_atom = intern("_WMS_INPUT_MARK");
        m_protocols = intern("WM_PROTOCOLS");
        m_deleteWindow = intern("WM_DELETE_WINDOW");
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
            m_roots << screens.data->root;
        m_mark = read();
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (m_atom == XCB_NONE || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (change->atom == m_atom && m_roots.contains(change->window))
                m_mark = read();
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (client->format == 32 && client->type == m_protocols && client->data.data32[0] == m_deleteWindow)
                ++m_closes;
            break;
        }
        default:
            break;
        }
        return false;
    }

    quint32 mark() const { return m_mark; }
    // How many times the window manager asked one of the program's windows
    // to close (Alt+F4, the title bar's button), whether the program let it.
    quint32 closes() const { return m_closes; }

private:
    xcb_atom_t intern(const char *name) const
    {
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t id = atom ? atom->atom : xcb_atom_t(XCB_NONE);
        free(atom);
        return id;
    }

    // The property's value on the first root window (0 when unset).
    quint32 read() const
    {
        if (m_roots.isEmpty())
            return 0;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_roots.first(), m_atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        quint32 value = 0;
        if (reply) {
            if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
                value = *static_cast<const quint32 *>(xcb_get_property_value(reply));
            free(reply);
        }
        return value;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_atom = XCB_NONE;
    xcb_atom_t m_protocols = XCB_NONE;
    xcb_atom_t m_deleteWindow = XCB_NONE;
    QList<xcb_window_t> m_roots;
    quint32 m_mark = 0;
    quint32 m_closes = 0;
};

// Writes the probe as the main thread's event loop goes to wait. A reading
// marked idle shows the program waiting for the user: the loop is the main
// one (every handler has returned, no processEvents inside one), no modal
// window is open, and the loop has waited twice in a row with nothing
// delivered in between (no posted event, timer or window event left over).
// A reading follows at once on input and on a change between busy and idle,
// else every tenth of a second; a handler that keeps the loop from waiting
// still gets one, marked busy, each tenth.
class ProbeWriter : public QObject
{
public:
    ProbeWriter(const QString &path, QObject *parent)
        : QObject(parent)
        , m_path(path)
    {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { aboutToWait(); });
        connect(&m_tick, &QTimer::timeout, this, [this] { tick(); });
        m_tick.start(100);
        m_recheck.setSingleShot(true);
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(&m_marks);
    }
    ~ProbeWriter() override { qApp->removeNativeEventFilter(&m_marks); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_tick && watched != &m_recheck)
            ++m_delivered;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (event->spontaneous())
                m_due = true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void aboutToWait()
    {
        m_waited = true;
        const bool calm = QThread::currentThread()->loopLevel() == 1 && !QApplication::activeModalWidget();
        const bool idle = calm && m_calmWait && m_delivered == m_deliveredAtWait;
        m_calmWait = calm;
        m_deliveredAtWait = m_delivered;
        // Wakes the loop soon to see whether it stayed quiet.
        if (calm && !idle && !m_recheck.isActive())
            m_recheck.start(10);
        // Keys held back for the next box are not taken yet.
        const quint32 mark = typeAheadPending() ? m_writtenMark : m_marks.mark(), closes = m_marks.closes();
        if (!m_due && idle == m_idle && mark == m_writtenMark && closes == m_writtenCloses)
            return;
        m_due = false;
        m_idle = idle;
        m_writtenMark = mark;
        m_writtenCloses = closes;
        writeProbe(m_path, idle, mark, closes);
    }

    void tick()
    {
        if (!m_waited)
            writeProbe(m_path, false, m_writtenMark, m_writtenCloses);
        m_waited = false;
        m_due = true;
    }

    QString m_path;
    QTimer m_tick;
    QTimer m_recheck;
    InputMarkFilter m_marks;
    quint32 m_writtenMark = 0;
    quint32 m_writtenCloses = 0;
    quint64 m_delivered = 0;
    quint64 m_deliveredAtWait = 0;
    bool m_calmWait = false;
    bool m_due = true;
    bool m_idle = false;
    bool m_waited = false;
};

} // namespace

void startInputProbe(const QString &path)
{
    if (qEnvironmentVariableIsSet("WMS_INPUT_PROBE_LOG"))
        qApp->installEventFilter(new EventLog(qApp));
    new ProbeWriter(path, qApp);
}

} // namespace wms
