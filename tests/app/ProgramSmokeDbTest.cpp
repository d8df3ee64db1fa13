// The whole program on a fresh demo database: the administrator signs on as
// the program does, and every menu option whose screen is in the program is
// opened through the router, exercised with the commands that change nothing,
// pictured and closed with Return.

#include "core/FigureBoxes.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBox.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/Dialog.h"
#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "core/FormBase.h"
#include "core/KeyBox.h"
#include "core/PageTabFocus.h"
#include "core/PickerButton.h"
#include "core/LookupCombo.h"
#include "core/NumberBox.h"
#include "core/MainFrame.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/TypedIdBox.h"
#include "core/UnsavedEdits.h"
#include "core/ValueHelpers.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/LettersList.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerSession.h"
#include "session/LoginClass.h"
#include "session/MenuRouter.h"
#include "session/ProfileSettings.h"
#include "session/RouteTable.h"
#include "session/StartUp.h"
#include "session/frmMain.h"

#include "support/CallRecorder.h"
#include "support/KeyDocuments.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/UiDriver.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHash>
#include <QHeaderView>
#include <QTimeEdit>
#include <QStyleOptionFrame>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace wms;

namespace wms {
// How gtest names a route in its output.
void PrintTo(const MenuRoute &route, std::ostream *os)
{
    *os << route.optionName.toStdString() << " -> " << route.formName.toStdString() << ' '
        << route.modeTag.toStdString();
}
} // namespace wms

namespace {

// The menu option's route; an empty one for an option the program lacks.
MenuRoute routeOf(const char *option)
{
    const MenuRoute *route = findMenuRoute(QLatin1String(option));
    return route ? *route : MenuRoute{};
}

// ---- what the program says on the side ---------------------------------------

// Qt messages of the run: call texts the dialect refused, and the warnings
// that betray a broken screen (a layout set twice, a signal that is not there).
struct MessageWatch
{
    QStringList refused;
    QStringList missingColumns;
    QStringList droppedCells; // values written outside their grid
    QStringList faults;
    QStringList all;
};

MessageWatch *g_watch = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (g_watch) {
        const QString category = QString::fromLatin1(context.category ? context.category : "");
        g_watch->all << category + QStringLiteral(": ") + text;
        if (category == QLatin1String("wms.db") && text.contains(QLatin1String("Call text refused")))
            g_watch->refused << text;
        if (category == QLatin1String("wms.columns") && !g_watch->missingColumns.contains(text))
            g_watch->missingColumns << text;
        if (category == QLatin1String("wms.grid"))
            g_watch->droppedCells << text;
        static const char *const faultSigns[] = {"QLayout", "QWidget::setLayout", "QObject::connect",
                                                 "QObject::disconnect", "QMetaObject::invokeMethod",
                                                 "QPainter::", "ASSERT"};
        for (const char *sign : faultSigns)
            if (text.contains(QLatin1String(sign)))
                g_watch->faults << category + QStringLiteral(": ") + text;
        if (type == QtCriticalMsg || type == QtFatalMsg)
            g_watch->faults << category + QStringLiteral(": ") + text;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

QStringList layoutFaults(QWidget *form);

// A picker's button (captioned "...": a date picker, a list, a file chooser
// or a calculator for the box beside it) is the kit's, withButton's or
// markPickerButton's: Tab passes it and F2 in its box presses it. One left
// unmarked takes a stop of Tab (the keys typed next are lost on it) and F2
// in its box presses nothing. Every such button of the form, shown or not.
QStringList unmarkedPickerButtons(const QWidget *form)
{
    QStringList faults;
    for (const QAbstractButton *button : form->findChildren<QAbstractButton *>())
        if (button->text().remove(u'&').trimmed() == QLatin1String("...") && !pickerBoxOf(button))
            faults << QStringLiteral("picker button %1 is not marked with its box (Tab stops on it, F2 in the box "
                                     "presses nothing)")
                          .arg(button->objectName());
    return faults;
}

// A box to type in or choose from that takes entries now.
bool takesEntries(const QWidget *box)
{
    bool readOnly = false;
    return qobject_cast<const QComboBox *>(box) || (typingBoxState(box, &readOnly) && !readOnly);
}

// Whether the form shows a box that Tab reaches and that takes entries.
bool hasTypingBox(QWidget *form)
{
    for (const QWidget *box : form->findChildren<QWidget *>())
        if (box->isVisible() && box->isEnabled() && (box->focusPolicy() & Qt::TabFocus) && !box->focusProxy()
            && takesEntries(box))
            return true;
    return false;
}
QStringList titleFaults(const QWidget *window);

// Closes every modal dialog that a command opens (a lookup list, a file
// chooser ...) as a user pressing Escape would, and notes which it was.
class ModalCloser
{
public:
    ModalCloser()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (answer && answer(modal))
                return;
            const QString which = QString::fromLatin1(modal->metaObject()->className()) + u' ' + modal->windowTitle();
            closed << which;
            // What a user sees of the dialog before closing it.
            if (dynamic_cast<Dialog *>(modal))
                for (const QString &fault : titleFaults(modal) + layoutFaults(modal) + unmarkedPickerButtons(modal))
                    faults << which + QStringLiteral(": ") + fault;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        m_timer.start();
    }

    QStringList closed;
    QStringList faults; // layout faults of the dialogs it closed
    // A case's own answer to a dialog (true: answered, not closed).
    std::function<bool(QWidget *modal)> answer;

private:
    QTimer m_timer;
};

// ---- layout faults a person would see ------------------------------------------

// The text a text box (not a combo's own), a spin box or a wrapped text
// shows when part of it lies out of sight (an empty box too, when it has no room at all); none
// when it shows whole. The room is the input probe's ("fit"): the box's text
// area less the margin of two pixels on either side.
std::optional<QString> cutBoxText(const QWidget *w)
{
    // A text that wraps (a report's notes) shows whole when its lines all
    // fit the height it was given.
    if (auto *wrapped = qobject_cast<const QLabel *>(w); wrapped && wrapped->wordWrap()) {
        const QRect room = wrapped->contentsRect().marginsRemoved(QMargins(wrapped->margin(), wrapped->margin(),
                                                                           wrapped->margin(), wrapped->margin()));
        const QRect needed = wrapped->fontMetrics().boundingRect(room, int(wrapped->alignment()) | Qt::TextWordWrap,
                                                                 wrapped->text());
        if (wrapped->text().isEmpty() || wrapped->textFormat() == Qt::RichText || wrapped->text().contains(u'<')
            || (needed.height() <= room.height() && needed.width() <= room.width()))
            return std::nullopt;
        return wrapped->text();
    }
    const QLineEdit *edit = qobject_cast<const QLineEdit *>(w);
    if (edit && (qobject_cast<const QComboBox *>(w->parentWidget()) || qobject_cast<const QAbstractSpinBox *>(w->parentWidget())))
        return std::nullopt;
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        edit = spin->findChild<QLineEdit *>();
    // A combo box shows its text whole too (a product's description cut to
    // "Crunchy Oat Cer"): one to type in through its text box, a list only
    // in the field its style paints the text in.
    if (auto *combo = qobject_cast<const QComboBox *>(w)) {
        if (combo->lineEdit()) {
            edit = combo->lineEdit();
        } else {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = false;
            option.currentText = combo->currentText();
            const int room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                                 .width() - 4;
            if (combo->currentText().isEmpty() || combo->fontMetrics().horizontalAdvance(combo->currentText()) <= room)
                return std::nullopt;
            return combo->currentText();
        }
    }
    if (!edit)
        return std::nullopt;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                         .marginsRemoved(edit->textMargins())
                         .width() - 4;
    if (edit->fontMetrics().horizontalAdvance(edit->displayText()) <= room)
        return std::nullopt;
    return edit->displayText();
}

// What a text box or spin box shows.
QString controlTextOfBox(const QWidget *box)
{
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(box))
        return spin->text();
    return controlText(box);
}

// The visible controls of a screen: none collapsed, every caption of a label,
// button, check box and grid column shown whole.
QStringList layoutFaults(QWidget *form)
{
    QStringList faults;
    auto name = [](const QWidget *w) {
        return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    };
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    widgets.prepend(form);
    for (QWidget *w : widgets) {
        if (!w->isVisible() || (w->isWindow() && w != form))
            continue;
        // A box that takes no typing looks read-only, however it was made
        // so (a combo through the text box it paints its text in).
        if (bool readOnly = false; w->isEnabled() && typingBoxState(w, &readOnly) && readOnly
                                   && !(qobject_cast<QLineEdit *>(w) && qobject_cast<QComboBox *>(w->parentWidget()))) {
            const QWidget *painted = w;
            if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
                painted = combo->lineEdit();
            if (painted->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Base))
                faults << QStringLiteral("box %1 takes no typing but looks like a box to type in").arg(name(w));
        }
        // Every date box is the kit's: it takes a whole typed date and shows it whole.
        if (auto *date = qobject_cast<QDateTimeEdit *>(w); date && !qobject_cast<QTimeEdit *>(w)) {
            if (!qobject_cast<DateBox *>(w))
                faults << QStringLiteral("date box %1 is not the kit's date box").arg(name(w));
            else if (date->sizeHint().width() > date->width() + 2)
                faults << QStringLiteral("date box %1 is too narrow for its date").arg(name(w));
            continue;
        }
        // Every text box and spin box shows its whole text, as the input
        // probe's "fit" reads it (a name cut to "Acme Consumer Go", a copy
        // count under its arrows).
        if (const auto cut = cutBoxText(w))
            faults << QStringLiteral("box %1 \"%2\" is cut").arg(name(w), *cut);
        const bool control = qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)
                             || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                             || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTabWidget *>(w)
                             || qobject_cast<QTabBar *>(w) || qobject_cast<QAbstractSpinBox *>(w);
        // Parts of a compound control (the line edit of a combo box, the editor of a grid).
        if (QWidget *parent = w->parentWidget(); parent && w != form
            && (parent->inherits("QAbstractSpinBox") || parent->inherits("QComboBox") || parent->inherits("QTabBar")
                || qobject_cast<QAbstractItemView *>(parent)
                || (parent->parentWidget() && qobject_cast<QAbstractItemView *>(parent->parentWidget()))))
            continue;
        // Whatever shows is given room: a widget on show with no width or
        // no height (a page tab bar squeezed out by the frames under it)
        // cannot be seen or clicked, whatever kind it is; an empty holder
        // of no control shows nothing to lose.
        const bool holdsControls = std::any_of(w->children().cbegin(), w->children().cend(), [](const QObject *o) {
            const auto *child = qobject_cast<const QWidget *>(o);
            return child && child->isVisible();
        });
        if (w != form && (control || holdsControls) && !w->objectName().startsWith(QLatin1String("qt_"))
            && (w->width() <= 0 || w->height() <= 0)) {
            faults << QStringLiteral("%1 is collapsed to %2x%3").arg(name(w)).arg(w->width()).arg(w->height());
            continue;
        }
        if (!control)
            continue;
        if (w->width() < 8 || w->height() < 8) {
            faults << QStringLiteral("%1 is collapsed to %2x%3").arg(name(w)).arg(w->width()).arg(w->height());
            continue;
        }
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && label->pixmap().isNull()) {
            const QString text = label->text().remove(u'&');
            if (!text.isEmpty() && !text.contains(u'<') && !text.contains(u'\n') && !text.contains(u'\r')
                && label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width())
                faults << QStringLiteral("label %1 \"%2\" is cut (%3 of %4 pixels)")
                              .arg(name(w), text)
                              .arg(label->contentsRect().width())
                              .arg(label->fontMetrics().horizontalAdvance(text));
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            // Every page tab can be reached: it lies within the bar, or the
            // bar's scroll buttons show to bring it there.
            const auto *scroll = bar->findChild<QToolButton *>();
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && !bar->rect().contains(bar->tabRect(i)) && !(scroll && scroll->isVisible()))
                    faults << QStringLiteral("tab bar %1 page \"%2\" lies out of reach").arg(name(w), bar->tabText(i).remove(u'&'));
        } else if (auto *check = qobject_cast<QCheckBox *>(w); check && !check->text().isEmpty()) {
            if (check->sizeHint().width() > check->width())
                faults << QStringLiteral("check box %1 \"%2\" is cut").arg(name(w), check->text());
        } else if (auto *button = qobject_cast<QPushButton *>(w); button && !button->text().isEmpty()) {
            const QString text = button->text().remove(u'&');
            if (button->fontMetrics().horizontalAdvance(text) + 4 > button->width())
                faults << QStringLiteral("button %1 \"%2\" is cut").arg(name(w), text);
        } else if (auto *grid = qobject_cast<FlexGrid *>(w)) {
            QHeaderView *header = grid->horizontalHeader();
            const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int c = 0; c < grid->Cols(); ++c) {
                const QString title = grid->TextMatrix(0, c);
                const int width = header->sectionSize(c);
                if (title.isEmpty() || width == 0 || header->isSectionHidden(c))
                    continue;
                const int needed = header->fontMetrics().horizontalAdvance(title) + margin;
                if (needed > width)
                    faults << QStringLiteral("grid %1 column %2 \"%3\" is cut (%4 of %5 pixels)")
                                  .arg(name(w))
                                  .arg(c)
                                  .arg(title)
                                  .arg(width)
                                  .arg(needed);
            }
            // Every text in the first rows shown whole: a code, a status or
            // a number is read whole or not at all ("AVA" for AVAILABLE),
            // and a name cut short ("Northwind Fr...") is not the name.
            QList<int> cutColumns; // one fault a column
            for (int r = 1; r < std::min(grid->Rows(), 6); ++r) {
                for (int c = 0; c < grid->Cols(); ++c) {
                    const QString text = grid->TextMatrix(r, c).trimmed();
                    const int width = header->sectionSize(c);
                    if (text.isEmpty() || width == 0 || header->isSectionHidden(c) || cutColumns.contains(c))
                        continue;
                    const int needed = grid->fontMetrics().horizontalAdvance(text) + margin;
                    if (needed <= width)
                        continue;
                    cutColumns << c;
                    faults << QStringLiteral("grid %1 column %2 \"%3\" cuts \"%4\" (%5 of %6 pixels)")
                                  .arg(name(w))
                                  .arg(c)
                                  .arg(grid->TextMatrix(0, c), text)
                                  .arg(width)
                                  .arg(needed);
                }
            }
        }
    }
    // Chart axes and titles drawn whole: the chart cuts a text it has no
    // room for short with an ellipsis.
    for (QGraphicsView *view : form->findChildren<QGraphicsView *>()) {
        if (!view->isVisible() || !view->scene())
            continue;
        for (QGraphicsItem *item : view->scene()->items()) {
            QString text;
            if (auto *rich = dynamic_cast<QGraphicsTextItem *>(item))
                text = rich->toPlainText();
            else if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                text = simple->text();
            if (item->isVisible() && (text.contains(QChar(0x2026)) || text.endsWith(QLatin1String("..."))))
                faults << QStringLiteral("chart %1 cuts a label to \"%2\"").arg(name(view), text);
        }
    }
    return faults;
}

// A dialog shows its title whole in the window manager's title bar.
QStringList titleFaults(const QWidget *window)
{
    const QString title = window->windowTitle();
    if (title.isEmpty() || Dialog::titleWidth(title) <= window->width())
        return {};
    return {QStringLiteral("its title \"%1\" is cut (%2 of %3 pixels)").arg(title).arg(window->width()).arg(Dialog::titleWidth(title))};
}

// ---- a screen of 1024x768 --------------------------------------------------------

// Every box for a container's or a seal's number shown (found by its caption
// or name, not a box of its status or type) shows a whole ISO 6346 number
// put in it: the last character of "MSCU1234565" lay out of sight in Truck
// Loading's box at 1024x768. What the box held is put back.
QStringList cutContainerNumbers(QWidget *form)
{
    static const QRegularExpression caption(QStringLiteral("\\b(container|seal)( ?(no\\.?|number|id|#))?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression name(QStringLiteral("^(cbo|txt)(Container|Seal)(No|Number|ID)?$"));
    QStringList faults;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        auto *combo = qobject_cast<QComboBox *>(w);
        QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(w);
        if (!edit || !w->isVisible() || (!combo && qobject_cast<QComboBox *>(w->parentWidget()))
            || !(caption.match(fieldCaption(w).trimmed()).hasMatch() || name.match(w->objectName()).hasMatch()))
            continue;
        for (const QString &number : {QStringLiteral("MSCU1234565"), QStringLiteral("WWWU8888888")}) {
            const QString held = edit->text();
            {
                const QSignalBlocker quietBox(w);
                const QSignalBlocker quietEdit(edit);
                edit->setText(number);
            }
            if (const auto cut = cutBoxText(w))
                faults << QStringLiteral("box %1 cuts the container number %2").arg(w->objectName(), number);
            const QSignalBlocker quietBox(w);
            const QSignalBlocker quietEdit(edit);
            edit->setText(held);
        }
    }
    return faults;
}

// Inside a grid, a list or another view whose content scrolls by design.
bool insideScrolledView(const QWidget *w, const QWidget *form)
{
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (auto *view = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()); view && view->viewport() == p)
            return true;
    return false;
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// What of a screen in the MDI area a user cannot reach without scrolling: a
// least size above the area's, a child window reaching past the area, scroll
// bars on the area, and each shown control lying outside it (under the
// status bar, or right of the window's edge).
QStringList fitFaults(QMdiArea *area, QWidget *form)
{
    QStringList faults;
    QWidget *viewport = area->viewport();
    const QRect seen = viewport->rect();
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    if (!sub || sub->mdiArea() != area)
        return {QStringLiteral("it is not a child window of the main window")};
    const QSize least = sub->minimumSizeHint();
    if (least.width() > seen.width() || least.height() > seen.height())
        faults << QStringLiteral("it needs at least %1x%2 where the area is %3x%4")
                      .arg(least.width())
                      .arg(least.height())
                      .arg(seen.width())
                      .arg(seen.height());
    if (!seen.contains(sub->geometry()))
        faults << QStringLiteral("its window lies %1, past the area's %2").arg(rectText(sub->geometry()), rectText(seen));
    if (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
        faults << QStringLiteral("the area shows scroll bars");
    QStringList outside;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))
            || insideScrolledView(w, form))
            continue;
        const QRect at(w->mapTo(viewport, QPoint(0, 0)), w->size());
        if (!seen.contains(at))
            outside << w->objectName() + u' ' + rectText(at);
    }
    if (!outside.isEmpty())
        faults << QStringLiteral("controls outside the area: ") + outside.join(QStringLiteral(", "));
    return faults;
}

// Chooses every page of the screen's tab strips in turn, as a user looking
// around would, and hands each page's caption to `look`; the first pages again
// at the end.
void eachTabPage(QWidget *form, const std::function<void(const QString &page)> &look)
{
    const QPointer<QWidget> guardForm(form);
    const QList<QTabBar *> tabBars = form->findChildren<QTabBar *>();
    for (QTabBar *bar : tabBars) {
        const QPointer<QTabBar> guard(bar);
        for (int i = 0; guard && i < bar->count(); ++i) {
            if (!bar->isVisible() || !bar->isEnabled() || !bar->isTabEnabled(i) || !bar->isTabVisible(i))
                continue;
            bar->setCurrentIndex(i);
            for (int n = 0; n < 5; ++n)
                QApplication::processEvents();
            if (!guardForm)
                return;
            if (!guard)
                break;
            look(bar->tabText(i).remove(u'&'));
        }
        if (guard && bar->count() > 0 && bar->isVisible() && bar->isEnabled())
            bar->setCurrentIndex(0);
        for (int n = 0; n < 5; ++n)
            QApplication::processEvents();
        if (!guardForm)
            return;
    }
}

// ---- browsing a screen ----------------------------------------------------------

// The lists whose first row a user looking around picks, in order, on each
// screen (picking a row shows its record; nothing is changed until Save).
const QHash<QString, QStringList> &listsToPick()
{
    static const QHash<QString, QStringList> lists = {
        {QStringLiteral("mnuRpt"), {QStringLiteral("grdReportGroup"), QStringLiteral("Grid")}},
        {QStringLiteral("mnuGridTitle"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuProductSerial"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuDefineRpt"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuPallet_Label"), {}},
        {QStringLiteral("mnuEmailReportSchedule"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuWhseSetup"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuLocation"), {QStringLiteral("grdAisle"), QStringLiteral("Grid")}},
        {QStringLiteral("mnuLocationsLite"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuStaff"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuRoutes"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuEntity"), {QStringLiteral("grdPrefix"), QStringLiteral("Grid")}},
        {QStringLiteral("mnuEquipment"), {QStringLiteral("grdEquipment"), QStringLiteral("Grid")}},
        {QStringLiteral("mnuItem"), {}},
        {QStringLiteral("mnuQryProduct"), {}},
        {QStringLiteral("mnuVMIproduct"), {}},
        {QStringLiteral("mnuCustomerItem"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuSupplierItem"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuProductPrice"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuClients"), {QStringLiteral("grdPrefix"), QStringLiteral("Grid")}},
        {QStringLiteral("mnuCustomers"), {QStringLiteral("grdPrefix"), QStringLiteral("grdCustomer")}},
        {QStringLiteral("mnuSupplier"), {QStringLiteral("grdPrefix"), QStringLiteral("Grid")}},
        {QStringLiteral("mnuIncoming"), {}},
        {QStringLiteral("mnuASN"), {}},
        {QStringLiteral("mnuReceiptCosting"), {}},
        {QStringLiteral("mnuEditPO"), {}},
        {QStringLiteral("mnuMRA"), {}},
        {QStringLiteral("mnuNBPutaway"), {QStringLiteral("grdPallet")}},
        {QStringLiteral("mnuAdminUsers"), {QStringLiteral("grdUser")}},
        {QStringLiteral("mnuAdminGroup"), {QStringLiteral("grdGroup"), QStringLiteral("grdMenu")}},
        {QStringLiteral("mnuComplaint"), {QStringLiteral("grdHistory")}},
        {QStringLiteral("mnuEnhancement"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuAdminConfig"), {QStringLiteral("grdMenu"), QStringLiteral("grdParameter"), QStringLiteral("Grid")}},
        {QStringLiteral("mnuUtilityMiscell"), {QStringLiteral("grdMenu")}},
        {QStringLiteral("mnuTransfer"), {QStringLiteral("grdItem")}},
        {QStringLiteral("mnuItemXfr"), {QStringLiteral("grdItem")}},
        {QStringLiteral("mnuJobs"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuManageSO"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuManagePO"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuManageReceipt"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuManageReplenish"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuManageWO"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuManageDOInvoicing"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuManageInvoice"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuCompanyClient"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuQryInterface"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuQryIfArchive"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuQryIPick"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuQryItems"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuQryLocation"), {QStringLiteral("grdAisle"), QStringLiteral("grdPltLoc")}},
        {QStringLiteral("mnuQryPallet"), {QStringLiteral("grdAisle"), QStringLiteral("grdPltLoc")}},
        {QStringLiteral("mnuQueryServiceMsg"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuQueryDO"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuQueryGrade"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuQueryInvoice"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuQueryKit"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuQueryPO"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuQueryPOreceipt"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuQueryRC"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuQueryShipment"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuQuerySO"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuQueryStkCnt"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuQueryWO"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuManageSAPMD"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuQryIfManualWksp"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuMsgCenter"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuAdjustments"), {QStringLiteral("grdItem")}},
        {QStringLiteral("mnuReLabel"), {QStringLiteral("grdItem")}},
        {QStringLiteral("mnuLoc2Loc"), {QStringLiteral("grdFrom")}},
        {QStringLiteral("mnuEditSO"), {}},
        {QStringLiteral("mnuSOMerge"), {QStringLiteral("grdPlan")}},
        {QStringLiteral("mnuShipmentLoad"), {QStringLiteral("grdSO")}},
        {QStringLiteral("mnuPacking"), {}},
        {QStringLiteral("mnuOutgoing"), {QStringLiteral("grdSO")}},
        {QStringLiteral("mnuCartonItemPack"), {}},
        {QStringLiteral("mnuTruckLoading"), {QStringLiteral("grdUnSelected"), QStringLiteral("grdSelected")}},
        {QStringLiteral("mnuAutoUpload"), {}},
        {QStringLiteral("mnuImport"), {QStringLiteral("grdInterfaceMethod")}},
        {QStringLiteral("mnuExport"), {QStringLiteral("grdInterfaceMethod")}},
        {QStringLiteral("mnuInterfaceManual"), {QStringLiteral("grdInterfaceMethod")}},
        {QStringLiteral("mnuRealTimeAlert"), {}},
        {QStringLiteral("mnuKPIOperator"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuKPIOrder"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuDlvyConfirmation"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuTransportConfirm"), {QStringLiteral("grdOrder")}},
        {QStringLiteral("mnuTransportOrder"), {}},
        {QStringLiteral("mnuFleetJobManage"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuFleetJobQuery"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuPsgrData"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuVisitorRegistry"), {QStringLiteral("Grid")}},

        {QStringLiteral("mnuShipment"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuYardGate"), {QStringLiteral("grdContainer")}},
        {QStringLiteral("mnuDeliveryManage"), {}},
        {QStringLiteral("mnuCRMwarranty"), {QStringLiteral("grdDemography")}},
        {QStringLiteral("mnuCRMProjectWarranty"), {}},

        {QStringLiteral("mnuAirWaybill"), {}},

        {QStringLiteral("mnuPsgrEmbark"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuPsgrDisembark"), {QStringLiteral("Grid")}},

        {QStringLiteral("mnuBillOfLading"), {}},
        {QStringLiteral("mnuWaybill"), {}},

        {QStringLiteral("mnuPsgrCharter"), {}},
        {QStringLiteral("mnuNBDespatch"), {QStringLiteral("grdPallet")}},
        {QStringLiteral("mnuQaOnhold"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuQaRelease"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuStockTakeInit"), {QStringLiteral("grdParameter"), QStringLiteral("Grid")}},
        {QStringLiteral("mnuStockStatusExport"), {QStringLiteral("grdParameter")}},
        {QStringLiteral("mnuStockCountEntry"), {QStringLiteral("grdAisle"), QStringLiteral("grdLocation"), QStringLiteral("Grid")}},
        {QStringLiteral("mnuBOMmaterial"), {QStringLiteral("grdSet")}},
        {QStringLiteral("mnuKittingOrder"), {}},
        {QStringLiteral("mnuDeKit"), {}},
        {QStringLiteral("mnuKPIWhseUsage"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuKPIWhseActivity"), {}},
        {QStringLiteral("mnuInterWhseTransfer"), {}},
        {QStringLiteral("mnuOwnerItemTrf"), {}},
        {QStringLiteral("mnuPickZoneTransfer"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuBilling"), {}},
        {QStringLiteral("mnuAccountPayable"), {QStringLiteral("grdDetail")}},
        {QStringLiteral("mnuBankUpdateReceipt"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuBankUpdatePayment"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuQueryDebit"), {QStringLiteral("grdQuery")}},
        {QStringLiteral("mnuQueryCredit"), {QStringLiteral("grdQuery")}},
        {QStringLiteral("mnuQueryPayable"), {QStringLiteral("grdQuery")}},
        {QStringLiteral("mnuQueryBank"), {QStringLiteral("grdQuery")}},
        {QStringLiteral("mnuBankReconcile"), {QStringLiteral("grdQuery")}},
        {QStringLiteral("mnuWIImport"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuUdfInterfaceSetup"), {QStringLiteral("grdAvail")}},
        {QStringLiteral("mnuInterfaceIn"), {}},
        {QStringLiteral("mnuInterfaceOut"), {}},
        {QStringLiteral("mnuVMIreceipt"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuVMIpick"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuBillableService"), {}},
        {QStringLiteral("mnuBatchBillCompute"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuJobCost"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuJobRate"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuWhseCosts"), {}},
        {QStringLiteral("mnuCompanyProfile"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuAccountCodeSetup"), {QStringLiteral("Grid")}},
        {QStringLiteral("mnuFixedAsset"), {QStringLiteral("Grid")}},

        {QStringLiteral("mnuDebitNote"), {}},
        {QStringLiteral("mnuCreditNote"), {}},
        {QStringLiteral("mnuCRMServiceRequest"), {QStringLiteral("grdWarranty")}},
        {QStringLiteral("mnuCRMServiceAction"), {QStringLiteral("grdParts")}},
        {QStringLiteral("mnuCRMSlotQuery"), {QStringLiteral("grdSlot")}},
        {QStringLiteral("mnuCRMspecificParameter"), {QStringLiteral("grdOption"), QStringLiteral("Grid")}},
    };
    return lists;
}

// Clicks the data row (1 the first) of the grid, in its first shown column;
// false when the grid has no such row to pick.
bool pickRow(FlexGrid *grid, int row)
{
    if (!grid || row < 1 || grid->Rows() <= row || !grid->isVisible())
        return false;
    grid->scrollTo(grid->model()->index(row - 1, 0));
    for (int c = 0; c < grid->Cols(); ++c) {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, c));
        if (cell.width() > 2 && cell.height() > 2 && grid->viewport()->rect().contains(cell.center())) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            return true;
        }
    }
    return false;
}

bool pickFirstRow(FlexGrid *grid)
{
    return pickRow(grid, 1);
}


// ---- the routes --------------------------------------------------------------

std::vector<MenuRoute> routesWhere(bool registered)
{
    std::vector<MenuRoute> out;
    for (const MenuRoute &route : menuRoutes())
        if (ScreenRegistry::instance().contains(route.formName) == registered)
            out.push_back(route);
    return out;
}

std::string routeName(const ::testing::TestParamInfo<MenuRoute> &info)
{
    return info.param.optionName.toStdString();
}

// ---- the fixture -------------------------------------------------------------

// A signed-on program over its test database, kept between the cases of a
// suite that only looks around (open, pick, page, Clear, Find, Return): each
// such case leaves the menu page as it found it. A case that fails, or leaves
// more than the menu page open, ends it, and the next case signs on afresh.
struct SignedOnProgram
{
    std::unique_ptr<test::TestDatabase> testDb;
    std::unique_ptr<SqlDatabase> db;
    std::unique_ptr<LoginClass> login;
    std::unique_ptr<frmMain> window;
    std::unique_ptr<QTemporaryDir> temp;
    QByteArray oldTmp;
};
std::unique_ptr<SignedOnProgram> g_keptProgram;

// Closes the program and gives back what it took: the environment, the database.
void endProgram(SignedOnProgram &p)
{
    if (p.window) {
        p.window->close();
        p.window.reset();
    }
    Close_Report_Window();
    p.login.reset();
    if (p.oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", p.oldTmp);
    p.db.reset();
    p.testDb.reset();
    p.temp.reset();
}

class ProgramDbTest : public test::DatabaseTest
{
protected:
    // The boxes a user fills first, in order, separated by ';': "box=text"
    // (the shown one of the boxes of that name), a page tab by its strip and
    // key ("tabOption=SALES") or by its caption ("tab:Trade Partners"), a
    // list's row holding a text ("pick:grdMenu=UOM_AMEND").
    void fillFirst(const QPointer<QWidget> &form, const char *steps)
    {
        for (const QString &step : QString::fromLatin1(steps).split(u';', Qt::SkipEmptyParts)) {
            ASSERT_FALSE(form.isNull()) << step.toStdString();
            if (step.startsWith(QLatin1String("tab:"))) {
                bool chosen = false;
                for (QTabBar *bar : form->findChildren<QTabBar *>())
                    for (int i = 0; i < bar->count() && !chosen; ++i)
                        if (bar->isVisible() && bar->tabText(i).remove(u'&') == step.mid(4)) {
                            bar->setCurrentIndex(i);
                            chosen = true;
                        }
                ASSERT_TRUE(chosen) << step.toStdString();
            } else if (step.startsWith(QLatin1String("pick:"))) {
                auto *grid = form->findChild<FlexGrid *>(step.mid(5).section(u'=', 0, 0));
                ASSERT_NE(grid, nullptr) << step.toStdString();
                int at = 0;
                for (int r = 1; r < grid->Rows() && !at; ++r)
                    for (int c = 0; c < grid->Cols(); ++c)
                        if (grid->TextMatrix(r, c).trimmed() == step.section(u'=', 1))
                            at = r;
                ASSERT_TRUE(pickRow(grid, at)) << step.toStdString();
            } else {
                QWidget *first = shownChild(form, step.section(u'=', 0, 0));
                ASSERT_NE(first, nullptr) << step.toStdString();
                if (auto *tabs = qobject_cast<QTabBar *>(first))
                    test::chooseTab(tabs, step.section(u'=', 1));
                else
                    setControlText(first, step.section(u'=', 1));
            }
            settle();
        }
        ASSERT_FALSE(form.isNull());
    }

    // The shown one of a form's controls of that name (a tool page holds
    // several), else the first.
    static QWidget *shownChild(QWidget *form, const QString &name)
    {
        const QList<QWidget *> all = form->findChildren<QWidget *>(name);
        for (QWidget *w : all)
            if (w->isVisible())
                return w;
        return all.isEmpty() ? nullptr : all.first();
    }

    // Whether the cases of this fixture may share one signed-on program
    // (SignedOnProgram); the suite ends the kept one in its TearDownTestSuite.
    virtual bool sharesTheProgram() const { return false; }
    static void endKeptProgram()
    {
        if (g_keptProgram)
            endProgram(*g_keptProgram);
        g_keptProgram.reset();
    }

    void SetUp() override
    {
        if (sharesTheProgram() && g_keptProgram) {
            testDb = std::move(g_keptProgram->testDb);
            db = std::move(g_keptProgram->db);
            login = std::move(g_keptProgram->login);
            window = std::move(g_keptProgram->window);
            m_temp = std::move(g_keptProgram->temp);
            m_oldTmp = g_keptProgram->oldTmp;
            g_keptProgram.reset();
            watchTheCase();
            startCase();
            return;
        }
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The error log and whatever else the screens write go to a folder of this test.
        m_temp = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_temp->isValid());
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp->path().toLocal8Bit());
        QDir().mkpath(screensFolder());
        watchTheCase();

        setProgramValues();
        setProductIdentity();
        login = std::make_unique<LoginClass>();
        login->Station = QStringLiteral("TEST-APP");
        login->useSettings(settings());
        Report_Engine();
        ASSERT_TRUE(login->Established_Connection());
        window = std::make_unique<frmMain>(login.get());
        window->resize(1280, 900);
        window->show();

        // The demo administrator, with the password an administrator would set first.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral("select set_first_admin_password('Admin-Pass-1')")));
        QString password = QStringLiteral("Admin-Pass-1");
        const auto signOn = login->Valid_User(QStringLiteral("ADMIN"), password);
        ASSERT_TRUE(signOn.accepted) << boxTexts();
        // The password an administrator set is changed first, as the sign-on dialog asks.
        ASSERT_TRUE(signOn.mustChangePassword);
        QString current = QStringLiteral("Admin-Pass-1");
        QString fresh = QStringLiteral("Changed-Pass-2");
        ASSERT_TRUE(login->changeOwnPassword(current, fresh).changed) << boxTexts();
        ASSERT_TRUE(window->afterLogin()) << boxTexts();
        startCase();
    }

    // The Qt messages of the case go to its watch, with the reads of a
    // column that an answer lacks.
    void watchTheCase()
    {
        g_watch = &watch;
        g_previousHandler = qInstallMessageHandler(watchMessages);
        QLoggingCategory::setFilterRules(QStringLiteral("wms.columns.info=true"));
    }

    // What a case watches starts empty.
    void startCase()
    {
        QApplication::processEvents();
        m_logSizeAtStart = QFileInfo(errorLogPath()).size();
        m_droppedAtStart = FlexGridModel::droppedCells();
        messages.clear();
        watch = MessageWatch();
    }

    void TearDown() override
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(g_previousHandler);
        g_previousHandler = nullptr;
        g_watch = nullptr;
        SignedOnProgram program{std::move(testDb), std::move(db), std::move(login), std::move(window), std::move(m_temp),
                                m_oldTmp};
        const bool atTheMenu = program.window && program.window->screens() == QList<QWidget *>({program.window->menuPage()});
        if (sharesTheProgram() && !HasFailure() && atTheMenu)
            g_keptProgram = std::make_unique<SignedOnProgram>(std::move(program));
        else
            endProgram(program);
        DatabaseTest::TearDown();
    }

    ProfileSettings settings() const
    {
        const ConnectionSettings work = testDb->workSettings();
        ProfileSettings s;
        s.driver = QStringLiteral("QPSQL");
        s.server = work.host;
        s.port = work.port;
        s.applicationDb = work.database;
        s.loginUid = testDb->checkSettings().user;
        s.databaseUid = work.user;
        s.passFile = work.passFile;
        // The folders as the run script's profile names them.
        s.iniReportPath = QStringLiteral(WMS_SOURCE_DIR "/reports");
        s.iniDataPath = m_temp->path();
        return s;
    }

    std::string boxTexts() const { return messages.texts().join(QStringLiteral(" | ")).toStdString(); }

    QString enabledLetters() const
    {
        QString out;
        for (const QChar letter : MainFrame::toolbarLetters())
            if (window->isButtonEnabled(MainFrame::buttonForLetter(letter)))
                out += letter;
        return out;
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // Every list of lines on every page of the form: a list beside the
    // record's boxes (not a list of records, followShownRecord) whose first
    // row, clicked, fills boxes of the record that take typing. With one of
    // those boxes typed over, a click on the row again asks first ("Changes
    // may be lost when cleared. Proceed?"); No keeps what was typed and the
    // list's row, Yes loads the line and leaves none of its boxes edited.
    // Answers the lists checked.
    int checkListsOfLines(const QPointer<QWidget> &form)
    {
        int checked = 0;
        QList<QPair<QPointer<QTabBar>, int>> pages{{nullptr, -1}};
        for (QTabBar *bar : form->findChildren<QTabBar *>())
            if (bar->isVisible() && bar->isEnabled())
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isTabEnabled(i))
                        pages.append({bar, i});
        QSet<const FlexGrid *> tried;
        for (const auto &page : pages) {
            if (form.isNull())
                return checked;
            if (page.first) {
                page.first->setCurrentIndex(page.second);
                settle();
            }
            for (FlexGrid *found : form->findChildren<FlexGrid *>()) {
                const QPointer<FlexGrid> grid(found);
                if (form.isNull())
                    return checked;
                if (grid.isNull() || tried.contains(grid) || !grid->isVisible() || !grid->isEnabled() || grid->Rows() < 2
                    || grid->isRowHidden(0) || grid->followsShownRecord())
                    continue;
                tried.insert(grid);
                // The record's boxes, and every text or number box of the
                // line page the list loads into, watched or not (a quantity
                // a screen writes by hand is the line's as much as a bound box).
                const auto shownFields = [&form, &grid] {
                    QHash<QWidget *, QString> out;
                    const QWidget *lineBoxes = grid ? grid->rowBoxes() : nullptr;
                    for (QWidget *w : form->findChildren<QWidget *>())
                        if (w->isVisible()
                            && (isRecordField(w)
                                || (lineBoxes && lineBoxes != form.data() && lineBoxes->isAncestorOf(w)
                                    && qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()))))
                            out.insert(w, controlText(w));
                    return out;
                };
                const auto clickFirstRow = [&grid] {
                    grid->scrollTo(grid->model()->index(0, 0));
                    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                    settle();
                };
                // Boxes showing something once the row is clicked, that take typing.
                QList<QPointer<QWidget>> filled;
                clickFirstRow();
                if (form.isNull() || grid.isNull())
                    return checked;
                const QHash<QWidget *, QString> loaded = shownFields();
                // In the form's own order, so that every run types into the same box.
                for (QWidget *w : form->findChildren<QWidget *>())
                    if (loaded.contains(w) && !loaded.value(w).trimmed().isEmpty()) {
                        auto *line = qobject_cast<QLineEdit *>(w);
                        if (line && line->isEnabled() && !line->isReadOnly() && !isControlLocked(line)
                            && !isTypedCodeBox(line))
                            filled << line;
                    }
                // Which of them the click writes: emptied, and the click again fills them.
                QList<QPointer<QWidget>> written;
                {
                    QHash<QWidget *, QString> held;
                    for (const QPointer<QWidget> &w : filled)
                        if (w) {
                            held.insert(w, controlText(w));
                            setControlText(w, QString());
                        }
                    formFieldsSettled(form);
                    clickFirstRow();
                    if (form.isNull() || grid.isNull())
                        return checked;
                    for (const QPointer<QWidget> &w : filled)
                        if (w && !controlText(w).isEmpty() && controlText(w) == held.value(w))
                            written << w;
                }
                if (written.isEmpty())
                    continue;
                ++checked;
                SCOPED_TRACE(grid->objectName().toStdString());
                EXPECT_TRUE(grid->rowBoxes()) << "a click on a line loads it over what is typed unasked";
                // A box the line's load writes, typed over.
                QPointer<QWidget> field;
                QString typed;
                for (const QPointer<QWidget> &w : written) {
                    auto *line = qobject_cast<QLineEdit *>(w.data());
                    if (!line || !line->isVisible() || !line->isEnabled())
                        continue;
                    line->setFocus(Qt::OtherFocusReason);
                    settle();
                    if (!line->hasFocus())
                        continue;
                    const QString was = line->text();
                    // A figure (a rate, a quantity) is typed over with another figure.
                    const bool figureBox = takesNumbersOnly(line) || Decimal::fromTyped(was).has_value();
                    const QDate wasDate = figureBox ? QDate() : boxDate(was);
                    if (figureBox) {
                        // A figure within the one shown (a credit may not pass
                        // what was debited): one step of its last decimal less.
                        const Decimal shown = Decimal::typed(was);
                        const Decimal step = Decimal::fromPlainText(QStringLiteral("1e-%1").arg(shown.ownPlaces())).value_or(Decimal(1));
                        QString figure = (shown - step).shown();
                        if (!(shown - step > Decimal()))
                            figure = shown == Decimal(7) ? QStringLiteral("8") : QStringLiteral("7");
                        line->selectAll();
                        QTest::keyClicks(line, figure);
                    } else if (wasDate.isValid()) {
                        // Another date (a text that is no date is refused as the box is left).
                        line->selectAll();
                        QTest::keyClicks(line, shortDateText(wasDate.addDays(1)));
                    } else {
                        QTest::keyClick(line, Qt::Key_End);
                        QTest::keyClicks(line, QStringLiteral(" ZQ"));
                    }
                    settle();
                    if (form.isNull())
                        return checked;
                    if (!w || controlText(w) == was)
                        continue;
                    // Every box of the line the click writes, typed over, is an edit of the line.
                    EXPECT_TRUE(editedFields(form).contains(w.data()))
                        << w->objectName().toStdString() << " typed over is no edit: a click on a line drops it unasked";
                    if (field.isNull() && editedFields(form).contains(w.data())) {
                        field = w;
                        typed = controlText(w);
                    } else {
                        setControlText(w, was); // shows what it showed: no edit
                    }
                }
                if (field) {
                    field->setFocus(Qt::OtherFocusReason);
                    // A figure the screen works out from the boxes typed
                    // after it (an amount from its rate) is typed again.
                    if (auto *line = qobject_cast<QLineEdit *>(field.data()); line && controlText(line) != typed) {
                        settle();
                        line->selectAll();
                        QTest::keyClicks(line, typed);
                        settle();
                    }
                }
                if (field.isNull()) {
                    ADD_FAILURE() << "no box the line's load writes takes typing as an edit of the record";
                    continue;
                }
                SCOPED_TRACE(field->objectName().toStdString());
                const auto asked = [this] {
                    return messages.texts().filter(QStringLiteral("Changes may be lost when cleared. Proceed?")).size();
                };
                // The value typed: a figure shows to its decimals once its box is left.
                const bool figure = takesNumbersOnly(field) || Decimal::fromTyped(typed).has_value();
                const auto holdsTyped = [&field, &typed, figure] {
                    const QString now = controlText(field);
                    return figure ? Decimal::typed(now) == Decimal::typed(typed) : now == typed;
                };
                const int rowBefore = grid->Row();
                messages.clear();
                messages.answer(Msg::No);
                clickFirstRow();
                if (form.isNull() || grid.isNull() || field.isNull()) {
                    ADD_FAILURE() << "the screen went";
                    return checked;
                }
                EXPECT_EQ(asked(), 1) << boxTexts();
                EXPECT_TRUE(holdsTyped()) << "No did not keep what was typed: " << controlText(field).toStdString() << " for "
                                          << typed.toStdString();
                EXPECT_EQ(grid->Row(), rowBefore) << "No did not keep the list's row";
                messages.clear();
                messages.answer(Msg::Yes);
                clickFirstRow();
                if (form.isNull() || field.isNull())
                    return checked;
                EXPECT_EQ(asked(), 1) << boxTexts();
                EXPECT_FALSE(holdsTyped()) << "Yes did not load the line: " << boxTexts();
                EXPECT_FALSE(editedFields(form).contains(field.data())) << "Yes left the dropped edit standing";
            }
        }
        return checked;
    }

    QWidget *openedForm(const MenuRoute &route) const
    {
        return route.isMultiMode() ? findFormByTag(route.modeTag) : findOpenForm(route.formName);
    }

    // Opens the option as the menu does; the form in front, or nullptr.
    QWidget *open(const MenuRoute &route)
    {
        const bool ok = MenuOptionCall(route.optionName);
        settle();
        EXPECT_TRUE(ok) << "the router did not open it: " << boxTexts();
        QWidget *form = openedForm(route);
        EXPECT_NE(form, nullptr) << "no open form answers to the option";
        return form;
    }

    QString screenshot(QWidget *form, const QString &name)
    {
        QWidget *what = form;
        if (auto *screen = dynamic_cast<FormBase *>(form); screen && form->parentWidget())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
                what = sub;
        const QString file = QDir(screensFolder()).filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(what->grab().save(file)) << file.toStdString();
        if (const QByteArray keep = qgetenv("WMS_SCREENSHOT_DIR"); !keep.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(keep));
            QFile::copy(file, QDir(QString::fromLocal8Bit(keep)).filePath(name + QStringLiteral(".png")));
        }
        return file;
    }

    // What went wrong on the side since the case began: refused call texts,
    // reads of columns an answer lacks, broken-screen warnings, runtime-error
    // boxes, blocks in the error log, and values a grid could not show (an
    // answer wider than its grid's layout, a cell written past its grid's
    // end), counted by the grid kit.
    QStringList sideFaults() const
    {
        QStringList out;
        for (const QString &text : watch.refused)
            out << QStringLiteral("refused: ") + text;
        for (const QString &text : watch.missingColumns)
            out << QStringLiteral("read but not answered: ") + text;
        out << watch.faults;
        if (const qint64 dropped = FlexGridModel::droppedCells() - m_droppedAtStart; dropped > 0)
            out << QStringLiteral("%1 value(s) written outside their grid:\n").arg(dropped)
                       + watch.droppedCells.join(u'\n');
        for (const auto &box : messages.boxes())
            if (box.title == QLatin1String("Runtime Error Encountered"))
                out << QStringLiteral("runtime error box: ") + box.text;
        QFile log(errorLogPath());
        if (QFileInfo(log).size() > m_logSizeAtStart && log.open(QIODevice::ReadOnly)) {
            log.seek(m_logSizeAtStart);
            out << QStringLiteral("the error log grew:\n") + QString::fromLocal8Bit(log.readAll());
        }
        return out;
    }

    void expectQuiet(const ModalCloser &closer)
    {
        const QStringList faults = sideFaults() + closer.faults;
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
        // What the user saw, for whoever reads a failure (or asks for it).
        if (HasFailure() || qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE")) {
            std::cerr << "boxes: " << boxTexts() << "\nclosed dialogs: "
                      << closer.closed.join(QStringLiteral(" | ")).toStdString() << "\nmessages:\n"
                      << watch.all.join(QStringLiteral("\n")).toStdString() << std::endl;
        }
    }

    test::ScriptedMessages messages;
    MessageWatch watch;
    std::unique_ptr<LoginClass> login;
    std::unique_ptr<frmMain> window;

private:
    QString screensFolder() const { return QDir(m_temp->path()).filePath(QStringLiteral("screens")); }

    std::unique_ptr<QTemporaryDir> m_temp;
    QByteArray m_oldTmp;
    qint64 m_logSizeAtStart = 0;
    qint64 m_droppedAtStart = 0;
};

// ---- every screen of the menu, one at a time ----------------------------------

// Cases that share one signed-on program: a user opens one screen after another.
template <typename Case>
class OneProgramCases : public ProgramDbTest, public ::testing::WithParamInterface<Case>
{
protected:
    bool sharesTheProgram() const override { return true; }
    static void TearDownTestSuite() { endKeptProgram(); }
};

using EveryMenuScreen = OneProgramCases<MenuRoute>;

TEST_P(EveryMenuScreen, OpensWorksAndClosesCleanly)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;

    QPointer<QWidget> form = open(route);
    ASSERT_FALSE(form.isNull());
    auto *base = dynamic_cast<FormBase *>(form.data());
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->isLoaded());
    ASSERT_NE(window->mdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), form.data()) << "the screen is not in front";
    // Activation declared the screen's toolbar.
    QString declared = base->toolbarLetters();
    std::sort(declared.begin(), declared.end());
    EXPECT_EQ(enabledLetters(), declared);
    EXPECT_EQ(window->returnTag(), base->formName());
    EXPECT_FALSE(form->windowTitle().trimmed().isEmpty());

    screenshot(form, route.optionName);
    QStringList layout = layoutFaults(form);

    // A record picked from each list the screen offers.
    ASSERT_TRUE(listsToPick().contains(route.optionName)) << "the option needs its row in the table of lists";
    for (const QString &list : listsToPick().value(route.optionName)) {
        auto *grid = form->findChild<FlexGrid *>(list);
        ASSERT_NE(grid, nullptr) << "no list " << list.toStdString();
        if (pickFirstRow(grid)) {
            settle();
            ASSERT_FALSE(form.isNull()) << "picking a row of " << list.toStdString() << " closed the screen";
            screenshot(form, route.optionName + QStringLiteral("-picked-") + list);
            // The rows a pick brought, shown whole.
            for (const QString &fault : layoutFaults(form))
                if (!layout.contains(fault))
                    layout << QStringLiteral("picked in ") + list + QStringLiteral(": ") + fault;
        }
    }

    // Every page of its tab strips, as a user looking around would choose them.
    eachTabPage(form, [&](const QString &page) {
        screenshot(form, route.optionName + u'-' + QString(page).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_")));
        for (const QString &fault : layoutFaults(form))
            if (!layout.contains(fault))
                layout << page + QStringLiteral(": ") + fault;
    });
    ASSERT_FALSE(form.isNull()) << "a tab page closed the screen";
    EXPECT_TRUE(layout.isEmpty()) << layout.join(u'\n').toStdString();
    // (Made by now: the pages' controls too, shown or not.)
    const QStringList unmarked = unmarkedPickerButtons(form);
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u'\n').toStdString();

    // The commands that change nothing: Clear, then Find on the cleared screen.
    // After Clear the keys typed next land in a box of the screen (its key
    // box), never on its tabs, a grid or nothing, where the pages left it.
    const QString letters = base->toolbarLetters();
    if (letters.contains(u'C')) {
        QApplication::setActiveWindow(form->window());
        window->pressButton(QStringLiteral("cmdClear"));
        settle();
        ASSERT_FALSE(form.isNull()) << "Clear destroyed the screen";
        const QWidget *focus = QApplication::focusWidget();
        // (A screen a list's row opened in front takes the Clear itself.)
        if (hasTypingBox(form) && window->activeScreen() == form.data())
            EXPECT_TRUE(focus && form->isAncestorOf(focus) && takesEntries(focus))
                << "after Clear the focus is on " << (focus ? focus->metaObject()->className() : "nothing") << ' '
                << (focus ? focus->objectName().toStdString() : std::string());
    }
    if (letters.contains(u'G')) {
        if (letters.contains(u'C')) {
            window->pressButton(QStringLiteral("cmdClear"));
            settle();
        }
        window->pressButton(QStringLiteral("cmdGet"));
        settle();
        ASSERT_FALSE(form.isNull()) << "Find destroyed the screen";
    }

    // Return closes it and leaves the menu page.
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    EXPECT_TRUE(form.isNull() || !form->isVisible()) << "Return left the screen open: " << boxTexts();
    EXPECT_EQ(window->screens(), QList<QWidget *>({window->menuPage()}));

    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryMenuScreen, ::testing::ValuesIn(routesWhere(true)), routeName);

// ---- all of them at once --------------------------------------------------------

TEST_F(ProgramDbTest, EveryMenuScreenOpenAtOnceThenReturnClosesThemAll)
{
    ModalCloser closer;
    QList<QPointer<QWidget>> forms;
    for (const MenuRoute &route : routesWhere(true)) {
        SCOPED_TRACE(route.optionName.toStdString());
        forms << open(route);
    }
    // Choosing an option again brings its open screen to the front.
    for (const MenuRoute &route : routesWhere(true)) {
        SCOPED_TRACE(route.optionName.toStdString());
        ASSERT_TRUE(MenuOptionCall(route.optionName));
        settle();
        QWidget *form = openedForm(route);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(forms.contains(form)) << "a second instance was made";
        EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), form);
    }
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    for (const QPointer<QWidget> &form : forms)
        EXPECT_TRUE(form.isNull() || !form->isVisible());
    EXPECT_EQ(window->screens(), QList<QWidget *>({window->menuPage()}));
    expectQuiet(closer);
}

// ---- screens of 1024x768 and 1366x768 ---------------------------------------------

// In a main window of 1024x768 every menu of the menu bar shows (none behind
// its extension), and on both common screen sizes every screen of the menu,
// on each of its pages, fits the area between the toolbar and the status bar
// and shows its captions, titles, text and spin boxes and the texts of its
// lists' first rows whole.
TEST_F(ProgramDbTest, EveryMenuAndEveryScreenFitsA1024x768Window)
{
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        settle();
        ASSERT_EQ(window->size(), size);

        QMenuBar *bar = window->menuBar();
        QStringList hiddenMenus;
        for (QAction *menu : bar->actions())
            if (menu->isVisible() && !bar->rect().contains(bar->actionGeometry(menu)))
                hiddenMenus << menu->text().remove(u'&');
        const auto *extension = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        EXPECT_TRUE(hiddenMenus.isEmpty() && !(extension && extension->isVisible()))
            << "menus behind the menu bar's extension: " << hiddenMenus.join(QStringLiteral(", ")).toStdString();

        ModalCloser closer;
        QStringList misfits;
        // Each screen, looked at, is returned from: what its lists' first rows
        // loaded is dropped (the question's default keeps it, the screen open).
        messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
        for (const MenuRoute &route : routesWhere(true)) {
            SCOPED_TRACE(route.optionName.toStdString());
            QPointer<QWidget> form = open(route);
            if (!form)
                continue;
            const QString screen = route.optionName + QStringLiteral(" (") + form->windowTitle() + QStringLiteral(")");
            const auto note = [&](const QString &where, const QStringList &faults) {
                for (const QString &fault : faults)
                    if (!misfits.contains(screen + QStringLiteral(": ") + fault))
                        misfits << screen + where + QStringLiteral(": ") + fault;
            };
            note(QString(), fitFaults(window->mdiArea(), form) + layoutFaults(form) + cutContainerNumbers(form));
            // A box is cut only once its text is in it: the record of each
            // list's first row, loaded as a user picks it, is looked at too.
            for (const QString &list : listsToPick().value(route.optionName)) {
                if (!pickFirstRow(form->findChild<FlexGrid *>(list)))
                    continue;
                settle();
                if (!form)
                    break;
                note(QStringLiteral(", picked in ") + list, fitFaults(window->mdiArea(), form) + layoutFaults(form));
            }
            if (!form)
                continue;
            eachTabPage(form, [&](const QString &page) {
                note(QStringLiteral(", page ") + page,
                     fitFaults(window->mdiArea(), form) + layoutFaults(form) + cutContainerNumbers(form));
            });
            window->pressButton(QStringLiteral("cmdBack"));
            settle();
            EXPECT_TRUE(form.isNull() || !form->isVisible()) << "Return left the screen open: " << screen.toStdString();
        }
        messages.answerByText(QStringLiteral("Changes may be lost"));
        EXPECT_TRUE(misfits.isEmpty()) << "screens that do not fit " << size.width() << "x" << size.height() << ":\n"
                                       << misfits.join(u'\n').toStdString();
    }
}

// Every list a screen shows as it opens in a 1024x768 window, with the walk's
// client current (CORAL: a customer under "S", a supplier under "W"), shows
// its first column, never scrolled right by what filled it; a master screen's
// list beside its letters (grdPrefix) shows rows when the letters list any,
// and a letter that seems chosen (the letters' current row) is the one
// listed, marked bold.
TEST_F(ProgramDbTest, EveryListOpensAtItsFirstColumnAndALettersListShowsRows)
{
    window->resize(1024, 768);
    settle();
    const QString before = pickers::currentClient();
    pickers::setCurrentClient(QStringLiteral("CORAL"));
    ModalCloser closer;
    QStringList faults;
    int letterScreens = 0;
    for (const MenuRoute &route : routesWhere(true)) {
        SCOPED_TRACE(route.optionName.toStdString());
        QPointer<QWidget> form = open(route);
        if (!form)
            continue;
        const QString screen = route.optionName + QStringLiteral(" (") + form->windowTitle() + QStringLiteral("): ");
        const QList<FlexGrid *> grids = form->findChildren<FlexGrid *>();
        for (FlexGrid *grid : grids) {
            if (!grid->isVisible() || grid->Rows() <= grid->FixedRows())
                continue;
            if (grid->horizontalScrollBar()->value() != 0)
                faults << screen + grid->objectName() + QStringLiteral(" opens scrolled right, its first column hidden");
        }
        for (FlexGrid *letters : grids) {
            if (letters->objectName() != u"grdPrefix" || !letters->isVisible() || letters->Rows() < 2)
                continue;
            ++letterScreens;
            bool listed = false;
            for (FlexGrid *grid : grids)
                listed = listed || (grid != letters && grid->isVisible() && grid->Rows() > 1);
            if (!listed)
                faults << screen + QStringLiteral("its letters list %1 rows, its list none").arg(letters->Rows() - 1);
            const int chosen = letters->Row();
            if (chosen >= 1 && !letters->gridModel()->cellBold(chosen, 0))
                faults << screen + QStringLiteral("letter %1 seems chosen but is not the one listed").arg(letters->TextMatrix(chosen, 0));
        }
        window->pressButton(QStringLiteral("cmdBack"));
        settle();
    }
    pickers::setCurrentClient(before);
    EXPECT_GE(letterScreens, 3) << "the master screens with letters were not found";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The Reports screen shows each report's notes whole on both common screen
// sizes, the longest the catalogue takes (255 characters) too: each report of
// "All Reports" is picked as a user picks it and its notes box looked at.
TEST_F(ProgramDbTest, EveryReportsNotesShowWholeOnBothScreenSizes)
{
    QString longest;
    while (longest.size() < 255)
        longest += QStringLiteral("notes of the report ");
    longest = longest.left(255).trimmed();
    ModalCloser closer;
    const MenuRoute route = routeOf("mnuRpt");
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        settle();
        QPointer<QWidget> form = open(route);
        ASSERT_FALSE(form.isNull());
        auto *groups = form->findChild<FlexGrid *>(QStringLiteral("grdReportGroup"));
        auto *reports = form->findChild<FlexGrid *>(QStringLiteral("Grid"));
        auto *notes = form->findChild<QLabel *>(QStringLiteral("txtDescription"));
        ASSERT_TRUE(groups && reports && notes);
        const int all = [&] {
            for (int r = 1; r < groups->Rows(); ++r)
                if (groups->TextMatrix(r, 0) == QLatin1String("All Reports"))
                    return r;
            return 0;
        }();
        ASSERT_TRUE(pickRow(groups, all)) << "no \"All Reports\" row";
        settle();
        ASSERT_GT(reports->Rows(), 2);
        // The first report listed takes the longest notes.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral("update report_master set report_description = '%1' "
                                                     "where report_name = '%2'")
                                          .arg(longest, reports->TextMatrix(1, 1))));
        QStringList faults;
        bool sawLongest = false;
        for (int r = 1; r < reports->Rows(); ++r) {
            ASSERT_TRUE(pickRow(reports, r));
            settle();
            ASSERT_FALSE(form.isNull());
            sawLongest = sawLongest || notes->text() == longest;
            for (const QString &fault : layoutFaults(form) + fitFaults(window->mdiArea(), form))
                if (!faults.contains(fault))
                    faults << reports->TextMatrix(r, 1) + QStringLiteral(": ") + fault;
        }
        EXPECT_TRUE(sawLongest) << "the report of the longest notes was not shown";
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        window->pressButton(QStringLiteral("cmdBack"));
        settle();
    }
    expectQuiet(closer);
}

// ---- number and date boxes take what is typed whole -----------------------------------------

// Every shown box of the form holding a number (a default "0", a count, a
// copy count) or a date (a default date) that has not been tried yet is
// entered as a user does, by a click from another box at its left (a number:
// where the cursor would land before it) or its right (a date: after it), and
// "2" or "20/12/2026" is typed: it must read back 2 (never "20" from a "0",
// saved as ten times the count) or 20 Dec 2026 (never the date shown with
// the typed one after it). A box so found holding a figure (its name goes to
// `figureBoxes`) takes only a number: a letter typed after the "2" is
// refused, the box reading 2 (never "2Z", read as 0 once left) - a box of
// text that shows digits (a code, a post code, a phone number, a build, an
// order number, a key or an ID the user gives) is none. Each box tried goes
// to `tried` as "where name"; each that took the typing otherwise, to the
// answer.
bool holdsAnId(const QWidget *box);
bool holdsTextOfDigits(const QWidget *box)
{
    static const QRegularExpression caption(
        QStringLiteral("\\b(code|post ?code|zip|phone|tel\\.?|fax|mobile|build|version|order)$"), QRegularExpression::CaseInsensitiveOption);
    return holdsAnId(box) || isKeyBox(box) || caption.match(fieldCaption(box).trimmed()).hasMatch();
}

QStringList numberBoxFaults(QWidget *form, const QString &where, QSet<QWidget *> &done, QStringList &tried,
                            QStringList *figureBoxes = nullptr)
{
    QStringList wrong;
    QApplication::setActiveWindow(form->window());
    for (QWidget *box : form->findChildren<QWidget *>()) {
        if (done.contains(box) || !box->isVisible() || box->isWindow() || !isWholeValueBox(box)
            || box->focusPolicy() == Qt::NoFocus || insideScrolledView(box, form))
            continue;
        done << box;
        tried << where + u' ' + box->objectName();
        const QString before = controlTextOfBox(box);
        const bool number = isNumberBox(box);
        QWidget *clicked = box;
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
            clicked = spin->findChild<QLineEdit *>();
        // Entered from elsewhere, as a click into it from another box does.
        if (box->hasFocus())
            box->clearFocus();
        QTest::mouseClick(clicked, Qt::LeftButton, {},
                          QPoint(number ? 3 : clicked->width() - 3, clicked->height() / 2));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QWidget *focus = QApplication::focusWidget();
        if (!focus || (focus != box && focus->focusProxy() != box))
            continue; // the click moved on (a lookup opened): not a box to type over
        const QString typed = number ? QStringLiteral("2") : QStringLiteral("20/12/2026");
        QTest::keyClicks(focus, typed);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QString after = controlTextOfBox(box);
        if (number ? numberText(after) != QStringLiteral("2") : boxDate(after) != QDate(2026, 12, 20)) {
            wrong << QStringLiteral("%1 %2: showed \"%3\", and \"%4\" typed after a click gives \"%5\"")
                         .arg(where, box->objectName(), before, typed, after);
            continue;
        }
        if (!number || holdsTextOfDigits(box) || QApplication::focusWidget() != focus)
            continue;
        if (figureBoxes)
            *figureBoxes << box->objectName();
        QTest::keyClicks(focus, QStringLiteral("Z"));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        if (const QString lettered = controlTextOfBox(box); numberText(lettered) != QStringLiteral("2"))
            wrong << QStringLiteral("%1 %2 (%3): a box holding a figure took a letter: \"2\" and \"Z\" typed give \"%4\"")
                         .arg(where, box->objectName(), fieldCaption(box), lettered);
        // A count of days (its caption, tip or name says days) is a whole
        // number: its box is marked so (what is typed stays as typed; a
        // fraction is said at the save, never stored: Shelf Life and Pre
        // Alert took 1.5 days).
        static const QRegularExpression days(QStringLiteral("\\bdays?\\b|days?\\)"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression dayName(QStringLiteral("Days?$|ShelfLife$|PreAlert$"));
        if (!days.match(fieldCaption(box)).hasMatch() && !days.match(box->toolTip()).hasMatch()
            && !dayName.match(box->objectName()).hasMatch())
            continue;
        if (figureBoxes)
            *figureBoxes << box->objectName() + QStringLiteral(" (days)");
        if (!isWholeNumberBox(box))
            wrong << QStringLiteral("%1 %2 (%3): a count of days is no whole-number box")
                         .arg(where, box->objectName(), fieldCaption(box));
    }
    return wrong;
}

// Every screen of the menu as it opens, on each of its pages and with the
// first row of each of its lists picked.
TEST_F(ProgramDbTest, EveryPrefilledNumberOrDateBoxTakesWhatIsTypedAsItsWholeValue)
{
    ModalCloser closer;
    QStringList wrong;
    QStringList tried;
    for (const MenuRoute &route : routesWhere(true)) {
        SCOPED_TRACE(route.optionName.toStdString());
        QPointer<QWidget> form = open(route);
        if (!form)
            continue;
        QSet<QWidget *> done;
        const auto look = [&](const QString &where) {
            if (!form)
                return;
            wrong << numberBoxFaults(form, where, done, tried);
            eachTabPage(form, [&](const QString &page) {
                if (form)
                    wrong << numberBoxFaults(form, where + QStringLiteral(" (") + page + u')', done, tried);
            });
        };
        look(route.optionName);
        for (const QString &list : listsToPick().value(route.optionName))
            if (form && pickFirstRow(form->findChild<FlexGrid *>(list))) {
                settle();
                look(route.optionName + QStringLiteral(" picked in ") + list);
            }
        if (form && dynamic_cast<FormBase *>(form.data())->toolbarLetters().contains(u'C')) {
            window->pressButton(QStringLiteral("cmdClear"));
            settle();
        }
        window->pressButton(QStringLiteral("cmdBack"));
        settle();
    }
    EXPECT_FALSE(tried.isEmpty()) << "no number box found";
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    if (HasFailure() || qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
        std::cerr << "number boxes tried:\n" << tried.join(u'\n').toStdString() << std::endl;
}

// ---- the watch itself ------------------------------------------------------------

// The checks above see what they look for: a refused call text, a failing
// call, a read of a column the answer lacks.
TEST_F(ProgramDbTest, TheWatchSeesWhatGoesWrongOnTheSide)
{
    EXPECT_TRUE(sideFaults().isEmpty());
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("get_system_config N'A'; delete from system_config")).has_value());
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("no_such_procedure N'A'")).has_value());
    const auto rows = ExecuteSQL(QStringLiteral("get_system_config N'KEY FIELD'"));
    ASSERT_TRUE(rows.has_value());
    rows->text(0, u"no_such_column");
    const QString faults = sideFaults().join(u'\n');
    EXPECT_TRUE(faults.contains(QLatin1String("refused: Call text refused"))) << faults.toStdString();
    EXPECT_TRUE(faults.contains(QLatin1String("the error log grew"))) << faults.toStdString();
    EXPECT_TRUE(faults.contains(QLatin1String("read but not answered: no column no_such_column")))
        << faults.toStdString();
}

// ---- grid layouts ----------------------------------------------------------------

TEST_F(ProgramDbTest, EveryGridLayoutShowsItsColumnTitlesWhole)
{
    const auto keys = testDb->adminQuery(QStringLiteral("select distinct grid_key from grid_title order by 1"));
    ASSERT_TRUE(keys.has_value());
    QStringList cut;
    for (int r = 0; r < keys->rowCount(); ++r) {
        FlexGrid grid;
        grid.resize(2000, 300);
        grid.show();
        Setup_Gridbox(keys->text(r, 0), 0, &grid);
        for (const QString &fault : layoutFaults(&grid))
            cut << keys->text(r, 0) + QStringLiteral(": ") + fault;
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// A document grid's status column holds every status its documents are in
// whole, the longest ("BACK ORDER", "DATA ENTRY", "DESPATCHED") too: a list
// fits its columns to its first rows only, and the demo's need not show them.
TEST_F(ProgramDbTest, DocumentGridsShowEveryStatusWhole)
{
    const QStringList salesOrders = {"DATA ENTRY", "WAITING", "RELEASED", "ALLOCATED", "BACK ORDER", "PICKING",
                                     "PICKED", "DESPATCHED", "CLOSED", "CANCELLED"};
    const QStringList inbound = {"DATA ENTRY", "ASN ENTRY", "RELEASED", "RECEIVING", "RECEIVED", "PUTAWAY",
                                 "CLOSED", "CANCELLED"};
    const struct
    {
        const char *key;
        const QStringList &statuses;
    } grids[] = {{"SOENT01", salesOrders},       {"LABELPRINT", salesOrders},     {"DELIVERYCFMSODETAIL", salesOrders},
                 {"POPUPHELPSALESORDER", salesOrders}, {"DELIVERYSO", salesOrders}, {"SOMERGEPLAN", salesOrders},
                 {"RCD2", inbound},              {"POPUPHELPRECEIPT", inbound},   {"POPUPHELPPURCHASE", inbound},
                 {"RCASN01", inbound},           {"POENTRY", inbound},            {"QUERYPO", inbound},
                 {"POPUPHELPMRA", inbound},      {"POPUPHELPPO_LC", inbound}};
    QStringList cut;
    for (const auto &g : grids) {
        FlexGrid grid;
        grid.resize(2000, 300);
        grid.show();
        Setup_Gridbox(QString::fromLatin1(g.key), 0, &grid);
        grid.setRows(2);
        bool hasStatus = false;
        for (int c = 0; c < grid.Cols(); ++c) {
            if (grid.TextMatrix(0, c) != u"Status")
                continue;
            hasStatus = true;
            for (const QString &status : g.statuses) {
                grid.setTextMatrix(1, c, status);
                for (const QString &fault : layoutFaults(&grid))
                    cut << QString::fromLatin1(g.key) + QStringLiteral(": ") + fault;
                grid.setTextMatrix(1, c, QString());
            }
        }
        EXPECT_TRUE(hasStatus) << g.key;
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// User Groups on both common screen sizes: its page tabs show, each lies
// within the strip where a user clicks it, and the CLIENT page clicked says
// whether the group is limited to its ticked clients.
TEST_F(ProgramDbTest, UserGroupsPageTabsShowAndTheClientPageSaysWhetherTheGroupIsLimited)
{
    const MenuRoute route = routeOf("mnuAdminGroup");
    ASSERT_FALSE(route.formName.isEmpty());
    const QSize before = window->size();
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        settle();
        QPointer<QWidget> form = open(route);
        ASSERT_FALSE(form.isNull());
        auto *tabs = form->findChild<QTabBar *>(QStringLiteral("tabPage"));
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(tabs->isVisible());
        ASSERT_GE(tabs->height(), tabs->sizeHint().height()) << "the tab strip is squeezed to " << tabs->height();
        auto *groups = form->findChild<FlexGrid *>(QStringLiteral("grdGroup"));
        ASSERT_NE(groups, nullptr);
        ASSERT_TRUE(pickFirstRow(groups));
        settle();
        const int client = tabIndexOfKey(tabs, QStringLiteral("CLIENT"));
        ASSERT_GE(client, 0) << "no CLIENT page";
        // The CLIENT page where it is clicked; the last ones, where the strip
        // is narrower than its tabs, behind the strip's scroll arrows.
        ASSERT_TRUE(tabs->rect().contains(tabs->tabRect(client))) << "CLIENT lies out of the strip";
        const auto *scroll = tabs->findChild<QToolButton *>();
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i)) || (scroll && scroll->isVisible() && scroll->height() > 0))
                << tabs->tabText(i).toStdString() << " lies out of the strip";
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(client).center());
        settle();
        ASSERT_EQ(tabs->currentIndex(), client);
        auto *note = form->findChild<QLabel *>(QStringLiteral("lblMsg"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().startsWith(QLatin1String("Not limited")) || note->text().startsWith(QLatin1String("Limited")))
            << note->text().toStdString();
        EXPECT_TRUE(layoutFaults(form).isEmpty()) << layoutFaults(form).join(u'\n').toStdString();
        window->pressButton(QStringLiteral("cmdBack"));
        settle();
    }
    window->resize(before);
    settle();
}

// The transport order's delivery point box shows the "MISCELLANEOUS" a new
// order takes whole, on the smaller screen.
TEST_F(ProgramDbTest, TheTransportOrdersDeliveryPointShowsItsDefaultWhole)
{
    window->resize(QSize(1024, 768));
    settle();
    const MenuRoute route = routeOf("mnuTransportOrder");
    ASSERT_FALSE(route.formName.isEmpty());
    QPointer<QWidget> form = open(route);
    ASSERT_FALSE(form.isNull());
    for (const char *name : {"cboDestCode"}) {
        auto *box = form->findChild<QComboBox *>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        box->setEditText(QStringLiteral("MISCELLANEOUS"));
        settle();
        const QLineEdit *line = box->lineEdit();
        ASSERT_NE(line, nullptr);
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width() - 4)
            << name << " cuts " << line->text().toStdString() << " (" << line->contentsRect().width() << " pixels)";
    }
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
}

// ---- options whose screens are not in the program ---------------------------------

// A key that starts with a company: the screen opens with the cursor in the
// company box while it is empty, never in the client after it (Billable
// Services lists a company's clients).
TEST_F(ProgramDbTest, AScreenKeyedByCompanyOpensInItsEmptyCompanyBox)
{
    ModalCloser closer;
    pickers::setCurrentClient(QString());
    pickers::setCurrentCompany(QString());
    const MenuRoute route = routeOf("mnuBillableService");
    ASSERT_FALSE(route.formName.isEmpty());
    QPointer<QWidget> form = open(route);
    ASSERT_FALSE(form.isNull());
    QApplication::setActiveWindow(form->window());
    settle();
    ASSERT_FALSE(form.isNull());
    auto *company = form->findChild<QComboBox *>(QStringLiteral("cboCompany"));
    ASSERT_NE(company, nullptr);
    ASSERT_TRUE(company->currentText().trimmed().isEmpty()) << "the company is not empty";
    const QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && (focus == company || company->isAncestorOf(focus)))
        << "opens with the cursor in " << (focus ? focus->objectName().toStdString() : std::string("nothing"));
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    expectQuiet(closer);
}

TEST_F(ProgramDbTest, OptionsWithoutTheirScreenSaySo)
{
    QStringList wrong;
    for (const MenuRoute &route : routesWhere(false)) {
        messages.clear();
        const bool opened = MenuOptionCall(route.optionName);
        const QString text = messages.lastBox().text;
        // The user reads the option's description, never the program's form name.
        const bool namesForm = text.contains(route.formName) || messages.lastBox().title.contains(route.formName);
        if (opened || messages.boxes().size() != 1
            || !text.startsWith(QLatin1String("This screen is not available in this version.")) || namesForm
            || window->screens().size() != 1)
            wrong << route.optionName + QStringLiteral(": ") + (opened ? QStringLiteral("opened") : text);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    EXPECT_TRUE(watch.refused.isEmpty()) << watch.refused.join(u'\n').toStdString();
}

// ---- every key box with a list: a typed key and Tab load its document -------------

// A key box of a screen: the option that opens it, the boxes a user fills
// first ("cboClient=ACME;..."; a tab bar takes the key of its tab), a key of
// the demo data or "@name" for the key of a document that the shared fixture
// makes first (support/KeyDocuments), and a control that shows the loaded
// document (a grid shows it in rows). A box whose document cannot be had has
// no key; `shows` says why. `unknown` is what an unknown key does: says
// "<what> <key> not found." with the what given, or, as NewDocument, starts a
// new document under the number typed; `unknownKey` is such a key of the
// form the box takes; `keeps` names controls that show what the screen reads
// for the client once a document of it is shown (a line's default list
// choice), not the document ("cboA;cboB").
const char *const NewDocument = "";

struct KeyBoxRow
{
    const char *option;
    const char *form;
    const char *box;
    const char *before;
    const char *key;
    const char *shows;
    const char *unknown;
    const char *unknownKey = "NOSUCH1";
    const char *keeps = "";
};

std::ostream &operator<<(std::ostream &out, const KeyBoxRow &row)
{
    return out << row.form << '.' << row.box;
}

const std::vector<KeyBoxRow> &keyBoxRows()
{
    static const std::vector<KeyBoxRow> rows = {
        {"mnuBillOfLading", "frmBillOfLading", "cboBillLading", "", "DEMO-BL1", "cboClient", "Bill of lading"},
        {"mnuAirWaybill", "frmAWB", "cboAirWaybill", "cboAirline=618;cboCountry=SIN", "12345675", "txtStatus", "Air waybill", "12345686"},
        {"mnuWaybill", "frmWaybill", "cboSalesOrder", "cboClient=CORAL", "DEMO-FC1", "txtCustomer", "Sales order"},
        {"mnuWaybill", "frmWaybill", "cboDO", "cboClient=CORAL", "DEMO-DO-FC1", "txtCustomer", "Delivery order"},
        {"mnuFixedAsset", "frmK7VFixedAsset", "cboCompany", "", "VANTREL", "txtCompanyName", "Company"},
        {"mnuPacking", "frmPackDespatch", "cboOrderNo", "cboClient=ACME", "@deliveryOrderToPack", "grdOrderItem", "Order"},
        {"mnuPacking", "frmPackDespatch", "cboPacking", "cboClient=ACME", "@shipmentPacking", "cboCustomer", NewDocument},
        {"mnuCreditNote", "frmK7VNoteCredit", "cboCreditNote", "cboCompany=VANTREL", "CN00000001", "cboClient", "Credit note"},
        {"mnuCreditNote", "frmK7VNoteCredit", "cboDebitNote", "cboCompany=VANTREL", "DN00000001", "txtBillToName", "Debit note"},
        {"mnuDebitNote", "frmK7VNoteDebit", "cboDebitNote", "cboCompany=VANTREL", "DN00000001", "txtStatus", "Debit note"},
        {"mnuBankUpdateReceipt", "frmK7VBankTrx", "cboPaymentRef", "cboCompany=VANTREL", "@bankReceipt", "cboPayCode", "Voucher"},
        {"mnuJobs", "frmWhseTask", "cboWoNo", "", "@assignedWorksOrder", "Grid", "Works order"},
        {"mnuStockTakeInit", "frmStockCountMgt", "cboClient", "", "ACME", "txtClient", "Client"},
        {"mnuCustomers", "frmCustomer", "cboClient", "", "ACME", "grdPrefix", "Client"},
        {"mnuBOMmaterial", "frmBOMaterial", "cboClient", "", "ACME", "grdSet", "Client"},
        {"mnuSOMerge", "frmSOMerge", "cboClient", "", "ACME", "txtClient", "Client"},
        {"mnuBillableService", "frmK7VBillingEntry", "cboBillRef", "cboClient=ACME", "@billingReference", "Grid", "Billing reference"},
        {"mnuBilling", "frmK7VBillingSetup", "cboQuotation", "cboCompany=VANTREL", "QT-ACME-01", "cboClient", "Quotation"},
        {"mnuAccountPayable", "frmK7VPayableEntry", "cboAPreference", "cboCompany=VANTREL", "@payable", "cboCreditor", "Payable"},
        {"mnuJobCost", "frmJobCosting", "cboJobNo", "cboClient=ACME;cboJobType=INBOUND", "@jobCost", "Grid", "Job"},
        {"mnuInterWhseTransfer", "frmInterWhseTransfer", "cboOrder", "cboClient=ACME", "@transferOrder", "cboWhseDest", "Transfer order"},
        {"mnuDeKit", "frmDekitting", "cboOrderNo", "cboClient=ACME", "@dekittingOrder", "cboSetcode", "Kit order"},
        {"mnuProductSerial", "frmSerialMaintain", "cboSalesOrder", "cboClient=ACME", "@salesOrderSerial", "txtCustomer", "Sales order"},
        {"mnuStockCountEntry", "frmStockCount", "cboStockTake", "cboClient=CORAL", "ST-DEMO-01", "cboWarehouse", "Stock take"},
        {"mnuSOMerge", "frmSOMerge", "cboMergeOrder", "cboClient=ACME", "@mergeOrder", "txtDate", "Merge order"},
        {"mnuShipmentLoad", "frmShipmentLoad", "cboShipmentNo", "cboClient=ACME", "@shipmentPacking", "cboCustomer", NewDocument},
        {"mnuTruckLoading", "frmTruckLoading", "cboLoadRef", "cboWarehouse=WH01;cboClient=CORAL", "@truckLoad", "grdSelected", NewDocument},
        {"mnuPallet_Label", "frmLabels", "cboSalesOrder", "cboClient=ACME;tabOption=SALES", "DEMO-PACK1", "grdSales", "Sales order"},
        {"mnuCRMServiceAction", "frmCRMServiceAction", "cboJobNo", "cboClient=BETA", "J0000001", "txtJobStatus", "Service job"},
        {"mnuTransportOrder", "frmTransportOrder", "cboOrder", "cboClient=CORAL", "TO-DEMO-01", "txtClientRef", "Transport order", "NOSUCH1",
         "cboBillingGroup"},
        {"mnuIncoming", "frmReceipt", "cboReceiptNo", "cboClient=ACME", "RC00000001", "cboSupplier", "Receipt"},
        {"mnuDlvyConfirmation", "frmDeliveryConfirm", "cboDO", "cboClient=CORAL", "DEMO-DO-DLV1", "txtCustomer", "Delivery order"},
        {"mnuDlvyConfirmation", "frmDeliveryConfirm", "cboSalesOrder", "cboClient=CORAL", "DEMO-DO-DLV1", "txtCustomer", "Sales order"},
        {"mnuVMIreceipt", "frmVMItransaction", "cboOrder", "cboClient=ACME", "RC00000001", "cboCode", "Receipt"},
        {"mnuNBDespatch", "frmNBDespatch", "cboTripNo", "", "TRPDEMO01", "txtStatus", "Trip"},
        {"mnuPsgrCharter", "frmPsgrCharter", "cboTripNo", "", "@charterTrip", "cboClient", "Trip"},
        {"mnuNBPutaway", "frmNBPutaway", "cboReceiptNo", "cboClient=ACME", "RC00000001", "txtDate", "Receipt"},
        {"mnuOwnerItemTrf", "frmItemOwnerTransfer", "cboOrder", "cboClient=ACME", "@ownerTransfer", "cboNewClient", "Transfer order",
         "NOSUCH1", "cboCurrency"},
        {"mnuKittingOrder", "frmKittingOrder", "cboKitOrder", "cboClient=ACME", "@kitOrder", "cboSetcode", NewDocument},
        {"mnuEditPO", "frmPOEntry", "cboOrder", "cboClient=ACME", "PO-1001", "lblStatus", NewDocument},
        {"mnuMRA", "frmMRA", "cboMRAref", "cboClient=ACME", "MRA0000001", "lblStatus", "Returns advice"},
        {"mnuEditSO", "frmSOEntry", "cboOrder", "cboClient=ACME", "DEMO-PACK1", "txtStatus", NewDocument},
    };
    return rows;
}

std::string keyBoxRowName(const ::testing::TestParamInfo<KeyBoxRow> &info)
{
    return std::string(info.param.form) + '_' + info.param.box;
}

// Every box a screen makes a key box through the kit has its row, and every
// row names such a box: a new screen with a key box cannot be missed.
TEST_F(ProgramDbTest, EveryKeyBoxOfTheRegisteredScreensHasItsRow)
{
    QStringList made;
    for (const QString &name : ScreenRegistry::instance().formNames()) {
        std::unique_ptr<QWidget> form(ScreenRegistry::instance().create(name));
        if (!form)
            continue;
        for (const QWidget *box : form->findChildren<QWidget *>())
            if (isKeyBox(box))
                made << form->objectName() + u'.' + box->objectName();
    }
    QStringList listed;
    for (const KeyBoxRow &row : keyBoxRows())
        listed << QString::fromLatin1(row.form) + u'.' + QString::fromLatin1(row.box);
    made.removeDuplicates();
    made.sort();
    listed.sort();
    EXPECT_EQ(made.join(u'\n').toStdString(), listed.join(u'\n').toStdString());
}

// A key box's screen opened as the menu opens it, with the boxes a user
// fills first filled, and a key typed into the box as a user types it.
class EveryKeyBox : public OneProgramCases<KeyBoxRow>
{
protected:
    // The row's known key (a document the shared fixture makes is asked for).
    void knownKey(const KeyBoxRow &row, QString *key)
    {
        *key = QString::fromLatin1(row.key);
        if (key->startsWith(u'@')) {
            *key = test::KeyDocuments::key(testDb->name(), key->mid(1));
            ASSERT_FALSE(key->isEmpty());
        }
    }

    // Opens the row's screen and fills the boxes filled first; the key box
    // and the control that shows the document (left empty, so that what the
    // screen shows before is not taken for the document).
    void openScreen(const KeyBoxRow &row, QPointer<QWidget> *form, QWidget **box, QWidget **shows)
    {
        const MenuRoute route = routeOf(row.option);
        ASSERT_FALSE(route.formName.isEmpty()) << "no route " << row.option;
        *form = open(route);
        ASSERT_FALSE(form->isNull());
        *box = (*form)->findChild<QWidget *>(QLatin1String(row.box));
        ASSERT_NE(*box, nullptr);
        ASSERT_TRUE(isKeyBox(*box));
        ASSERT_NO_FATAL_FAILURE(fillFirst(*form, row.before));
        *shows = (*form)->findChild<QWidget *>(QLatin1String(row.shows));
        ASSERT_NE(*shows, nullptr) << row.shows;
        blank(*shows);
        QApplication::setActiveWindow((*box)->window());
        settle();
    }

    // The row's screen opened and filled, then the text typed into its key
    // box and Tab.
    void openAndType(const KeyBoxRow &row, const QString &typed, QPointer<QWidget> *form, QWidget **box, QWidget **shows)
    {
        ASSERT_NO_FATAL_FAILURE(openScreen(row, form, box, shows));
        ASSERT_NO_FATAL_FAILURE(typeKeyAndTab(*box, typed));
        ASSERT_FALSE(form->isNull());
    }

    static void blank(QWidget *shows)
    {
        if (auto *grid = qobject_cast<FlexGrid *>(shows))
            grid->setRows(grid->FixedRows());
        else
            setControlText(shows, QString());
    }

    // The key typed over the box's text, then Tab.
    void typeKeyAndTab(QWidget *box, const QString &key)
    {
        // The box in focus before may take its leaving steps (a client's lists)
        // and move the focus on; then the key box is entered again.
        box->setFocus(Qt::OtherFocusReason);
        settle();
        box->setFocus(Qt::OtherFocusReason);
        const QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == box || box->isAncestorOf(focus))
            << "the focus is in " << (focus ? focus->objectName().toStdString() : std::string("nothing"))
            << "; boxes: " << boxTexts();
        auto *typing = qobject_cast<QComboBox *>(box) ? static_cast<QWidget *>(qobject_cast<QComboBox *>(box)->lineEdit()) : box;
        if (auto *line = qobject_cast<QLineEdit *>(typing))
            line->selectAll();
        messages.clear();
        QTest::keyClicks(typing, key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }

    static void expectShown(const QWidget *shows, const char *name, const std::string &boxes)
    {
        if (auto *grid = qobject_cast<const FlexGrid *>(shows))
            // Rows below the title row (which some grids fix only once they list a row).
            EXPECT_GT(grid->Rows(), std::max(grid->FixedRows(), 1)) << name << " lists nothing; boxes: " << boxes;
        else
            EXPECT_FALSE(controlText(shows).trimmed().isEmpty()) << name << " shows nothing; boxes: " << boxes;
    }

    // What the screen's boxes, labels and grid rows show, by control (the key
    // box aside): a grid's data rows as "<grid>#<row text>".
    static QHash<QString, QString> shown(QWidget *form, const QWidget *box)
    {
        QHash<QString, QString> out;
        for (QWidget *control : form->findChildren<QWidget *>()) {
            if (control == box || box->isAncestorOf(control) || control->objectName().isEmpty())
                continue;
            if (auto *grid = qobject_cast<FlexGrid *>(control)) {
                for (int r = 1; r < grid->Rows(); ++r) { // below the title row
                    QStringList cells;
                    for (int c = 0; c < grid->Cols(); ++c)
                        cells << grid->TextMatrix(r, c).trimmed();
                    if (!cells.join(QString()).isEmpty())
                        out.insert(control->objectName() + u'#' + cells.join(u'|'), QStringLiteral("row"));
                }
                continue;
            }
            if (!isTextControl(control) || qobject_cast<QAbstractButton *>(control))
                continue;
            // A combo's own line edit is read through the combo.
            if (qobject_cast<QLineEdit *>(control) && qobject_cast<QComboBox *>(control->parentWidget()))
                continue;
            const QString text = controlText(control).trimmed();
            if (!text.isEmpty())
                out.insert(control->objectName(), text);
        }
        return out;
    }
};

// The demo key typed into the box and Tab: the document shows, as choosing
// it from the list shows it, and nothing is said to be missing.
TEST_P(EveryKeyBox, ATypedKeyAndTabLoadItsDocument)
{
    const KeyBoxRow row = GetParam();
    if (!row.key)
        GTEST_SKIP() << row.shows;
    QString key;
    ASSERT_NO_FATAL_FAILURE(knownKey(row, &key));
    ModalCloser closer;
    QPointer<QWidget> form;
    QWidget *box = nullptr;
    QWidget *shows = nullptr;
    ASSERT_NO_FATAL_FAILURE(openAndType(row, key, &form, &box, &shows));
    EXPECT_NE(QApplication::focusWidget(), box) << "Tab left the focus in the key box";
    expectShown(shows, row.shows, boxTexts());
    EXPECT_FALSE(boxTexts().find("not found") != std::string::npos) << boxTexts();
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    expectQuiet(closer);
}

// The demo key typed into the box, the focus left in it, and "Find - F7":
// the document shows, as Tab shows it (a Find that does nothing leaves the
// user with an empty screen and no word). The screens whose Find reads the
// document of their key box (on others it reads another key or prints).
class KeyBoxFind : public EveryKeyBox
{
};

std::vector<KeyBoxRow> findKeyBoxRows()
{
    static const QStringList found = {
        QStringLiteral("frmK7VNoteDebit.cboDebitNote"), QStringLiteral("frmK7VNoteCredit.cboCreditNote"),
        QStringLiteral("frmDekitting.cboOrderNo"), QStringLiteral("frmCRMServiceAction.cboJobNo")};
    std::vector<KeyBoxRow> rows;
    for (const KeyBoxRow &row : keyBoxRows())
        if (found.contains(QString::fromLatin1(row.form) + u'.' + QString::fromLatin1(row.box)))
            rows.push_back(row);
    return rows;
}

TEST_P(KeyBoxFind, ATypedKeyAndFindLoadItsDocument)
{
    const KeyBoxRow row = GetParam();
    if (!row.key)
        GTEST_SKIP() << row.shows;
    QString key;
    ASSERT_NO_FATAL_FAILURE(knownKey(row, &key));
    ModalCloser closer;
    QPointer<QWidget> form;
    QWidget *box = nullptr;
    QWidget *shows = nullptr;
    ASSERT_NO_FATAL_FAILURE(openScreen(row, &form, &box, &shows));
    auto *base = dynamic_cast<FormBase *>(form.data());
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(base->toolbarLetters().contains(u'G')) << "the screen offers no Find";
    box->setFocus(Qt::OtherFocusReason);
    settle();
    auto *typing = qobject_cast<QComboBox *>(box) ? static_cast<QWidget *>(qobject_cast<QComboBox *>(box)->lineEdit()) : box;
    if (auto *line = qobject_cast<QLineEdit *>(typing))
        line->selectAll();
    messages.clear();
    QTest::keyClicks(typing, key);
    window->pressButton(QStringLiteral("cmdGet"));
    settle();
    ASSERT_FALSE(form.isNull());
    expectShown(shows, row.shows, boxTexts());
    EXPECT_FALSE(boxTexts().find("not found") != std::string::npos) << boxTexts();
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    expectQuiet(closer);
}

// A document loaded by its key, each of its lists' first row clicked, on
// each page: every box then holding a number takes what is typed after a
// click as its whole value (the purchase order line's quantity, a count).
TEST_P(EveryKeyBox, ItsDocumentsNumberBoxesTakeWhatIsTypedWhole)
{
    const KeyBoxRow row = GetParam();
    if (!row.key)
        GTEST_SKIP() << row.shows;
    QString key;
    ASSERT_NO_FATAL_FAILURE(knownKey(row, &key));
    ModalCloser closer;
    QPointer<QWidget> form;
    QWidget *box = nullptr;
    QWidget *shows = nullptr;
    ASSERT_NO_FATAL_FAILURE(openAndType(row, key, &form, &box, &shows));
    QSet<QWidget *> done;
    QStringList tried;
    QStringList wrong;
    QStringList figures;
    const auto look = [&](const QString &where) {
        for (FlexGrid *grid : form->findChildren<FlexGrid *>())
            if (form && pickFirstRow(grid)) {
                settle();
                if (form)
                    wrong << numberBoxFaults(form, where + QStringLiteral(" picked in ") + grid->objectName(), done, tried,
                                             &figures);
            }
    };
    look(QString::fromLatin1(row.option));
    eachTabPage(form, [&](const QString &page) {
        if (form)
            look(QString::fromLatin1(row.option) + QStringLiteral(" (") + page + u')');
    });
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    // The boxes users named are among those tried.
    const std::pair<const char *, const char *> named[] = {
        {"mnuEditPO", "txtQty2"}, {"mnuStockCountEntry", "txtCountQty"}, {"mnuIncoming", "txtQty2"}};
    for (const auto &pair : named)
        if (QLatin1String(row.option) == QLatin1String(pair.first))
            EXPECT_TRUE(std::any_of(tried.begin(), tried.end(),
                                    [&](const QString &t) { return t.endsWith(u' ' + QLatin1String(pair.second)); }))
                << pair.second << " was not tried; tried:\n" << tried.join(u'\n').toStdString();
    if (form) {
        window->pressButton(QStringLiteral("cmdBack"));
        settle();
    }
    // Each box found holding a figure takes only a number from the moment
    // its screen opens, before any document is loaded or saved (shown or
    // not yet, taking typing or not yet): the screen opened afresh.
    QPointer<QWidget> fresh;
    ASSERT_NO_FATAL_FAILURE(openScreen(row, &fresh, &box, &shows));
    QStringList late;
    for (const QString &name : std::as_const(figures))
        for (QLineEdit *line : fresh->findChildren<QLineEdit *>(name))
            if (!isMarkedNumberBox(line) && !late.contains(name))
                late << name;
    EXPECT_TRUE(late.isEmpty()) << "boxes holding a figure that take letters until a load or a save: "
                                << late.join(QStringLiteral(", ")).toStdString();
    if (fresh) {
        window->pressButton(QStringLiteral("cmdBack"));
        settle();
    }
}

// A document loaded by its key, on both common screen sizes: every box,
// caption and list row of it shows whole, on each page, with each list's
// first row picked (a bill-to name cut to "ACME Holdings Pte L" is only seen
// once the document is in the boxes).
TEST_P(EveryKeyBox, ItsLoadedDocumentShowsWholeOnBothScreenSizes)
{
    const KeyBoxRow row = GetParam();
    if (!row.key)
        GTEST_SKIP() << row.shows;
    QString key;
    ASSERT_NO_FATAL_FAILURE(knownKey(row, &key));
    ModalCloser closer;
    const QSize before = window->size();
    QStringList misfits;
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        settle();
        ASSERT_EQ(window->size(), size);
        QPointer<QWidget> form;
        QWidget *box = nullptr;
        QWidget *shows = nullptr;
        ASSERT_NO_FATAL_FAILURE(openAndType(row, key, &form, &box, &shows));
        expectShown(shows, row.shows, boxTexts());
        const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        const auto note = [&](const QString &where) {
            if (!form)
                return;
            for (const QString &fault : fitFaults(window->mdiArea(), form) + layoutFaults(form)) {
                const QString line = at + where + QStringLiteral(": ") + fault;
                if (!misfits.contains(line))
                    misfits << line;
            }
        };
        const auto look = [&](const QString &where) {
            note(where);
            for (FlexGrid *grid : form->findChildren<FlexGrid *>())
                if (form && grid->isVisible() && pickFirstRow(grid)) {
                    settle();
                    note(where + QStringLiteral(", picked in ") + grid->objectName());
                }
        };
        look(QString());
        eachTabPage(form, [&](const QString &page) {
            if (form)
                look(QStringLiteral(", page ") + page);
        });
        ASSERT_FALSE(form.isNull());
        window->pressButton(QStringLiteral("cmdBack"));
        settle();
    }
    window->resize(before);
    settle();
    EXPECT_TRUE(misfits.isEmpty()) << row.option << " with " << key.toStdString() << " loaded:\n"
                                   << misfits.join(u'\n').toStdString();
    expectQuiet(closer);
}

// A document loaded by its key names every code it shows: a code box whose
// typed code shows its name beside it (a bill of lading's shipper) shows the
// stored code's name once the document is in the boxes, as a choice does.
TEST_P(EveryKeyBox, ItsLoadedDocumentNamesTheCodesItShows)
{
    const KeyBoxRow row = GetParam();
    if (!row.key)
        GTEST_SKIP() << row.shows;
    QString key;
    ASSERT_NO_FATAL_FAILURE(knownKey(row, &key));
    ModalCloser closer;
    QPointer<QWidget> form;
    QWidget *box = nullptr;
    QWidget *shows = nullptr;
    ASSERT_NO_FATAL_FAILURE(openScreen(row, &form, &box, &shows));
    // The codes the document brings (not those filled first).
    QHash<QWidget *, QString> before;
    for (QWidget *code : form->findChildren<QWidget *>())
        if (typedNameBoxOf(code))
            before.insert(code, controlText(code).trimmed());
    ASSERT_NO_FATAL_FAILURE(typeKeyAndTab(box, key));
    ASSERT_FALSE(form.isNull());
    expectShown(shows, row.shows, boxTexts());
    QStringList unnamed;
    for (QWidget *code : form->findChildren<QWidget *>()) {
        QWidget *name = typedNameBoxOf(code);
        // A name box the user types into holds the document's own text.
        bool shownOnly = false;
        if (!name || !typingBoxState(name, &shownOnly) || !shownOnly)
            continue;
        if (!code->isVisible() || !name->isVisible() || controlText(code).trimmed().isEmpty()
            || before.value(code) == controlText(code).trimmed())
            continue;
        if (controlText(name).trimmed().isEmpty())
            unnamed << code->objectName() + QStringLiteral(" = ") + controlText(code).trimmed() + QStringLiteral(", ")
                           + name->objectName() + QStringLiteral(" empty");
    }
    EXPECT_TRUE(unnamed.isEmpty()) << row.option << " with " << key.toStdString() << " loaded:\n"
                                   << unnamed.join(u'\n').toStdString();
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    expectQuiet(closer);
}

// After a document, a key that names none and Tab: the key is named as not
// found (or, where a new number starts a new document, nothing is said), the
// key stays for the user to correct, the focus moves on, and nothing the
// document showed is left in a box, label or grid row: no save or print acts
// on the last document under the key now typed. What the screen shows for
// the unknown key without a document before (a new document's defaults, the
// lists it offers) is not the document's.
TEST_P(EveryKeyBox, AnUnknownKeyIsSaidAndLeavesNothingOfTheLastDocument)
{
    const KeyBoxRow row = GetParam();
    if (!row.key)
        GTEST_SKIP() << row.shows;
    QString key;
    ASSERT_NO_FATAL_FAILURE(knownKey(row, &key));
    ModalCloser closer;
    QPointer<QWidget> form;
    QWidget *box = nullptr;
    QWidget *shows = nullptr;
    const QString unknown = QString::fromLatin1(row.unknownKey);
    ASSERT_NO_FATAL_FAILURE(openAndType(row, unknown, &form, &box, &shows));
    const QHash<QString, QString> fresh = shown(form, box);
    blank(shows);
    ASSERT_NO_FATAL_FAILURE(typeKeyAndTab(box, key));
    ASSERT_FALSE(form.isNull());
    expectShown(shows, row.shows, boxTexts());
    EXPECT_FALSE(boxTexts().find("not found") != std::string::npos) << boxTexts();
    const QHash<QString, QString> document = shown(form, box);

    // A screen that locks the key of the document it shows says so when
    // typed into, and takes another key after Clear.
    auto *line = qobject_cast<QComboBox *>(box) ? qobject_cast<QComboBox *>(box)->lineEdit() : qobject_cast<QLineEdit *>(box);
    if (!box->isEnabled() || (line && line->isReadOnly())) {
        if (box->isEnabled()) {
            const QString expected = lockedKeyBoxMessage(box);
            box->setFocus(Qt::OtherFocusReason);
            settle();
            messages.clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
            settle();
            EXPECT_EQ(messages.texts().join(QStringLiteral(" | ")).toStdString(), expected.toStdString())
                << "a locked key box typed into says nothing";
        }
        window->pressButton(QStringLiteral("cmdClear"));
        settle();
    }
    ASSERT_NO_FATAL_FAILURE(typeKeyAndTab(box, unknown));
    ASSERT_FALSE(form.isNull());
    const QString said = messages.texts().join(QStringLiteral(" | "));
    if (QLatin1String(row.unknown).isEmpty())
        EXPECT_FALSE(said.contains(QLatin1String("not found"))) << "a new number is said to be missing: " << boxTexts();
    else
        EXPECT_EQ(said.toStdString(),
                  (QString::fromLatin1(row.unknown) + u' ' + unknown + QStringLiteral(" not found.")).toStdString());
    EXPECT_EQ(controlText(box).trimmed(), unknown) << "the key typed did not stay";
    // An unknown key said (a client's too) stays in its box with the cursor
    // for correcting, whatever the Tab reached; a new number lets the focus
    // move on.
    if (lookupKindOf(box) == u"CLIENT" || !QLatin1String(row.unknown).isEmpty())
        EXPECT_TRUE(QApplication::focusWidget() == box || box->isAncestorOf(QApplication::focusWidget()))
            << "the unknown key is not there to correct";
    else
        EXPECT_NE(QApplication::focusWidget(), box) << "Tab left the focus in the key box";
    EXPECT_TRUE(box->isEnabled()) << "the key cannot be corrected";
    QStringList left;
    const QHash<QString, QString> after = shown(form, box);
    const QStringList keeps = QString::fromLatin1(row.keeps).split(u';', Qt::SkipEmptyParts);
    for (auto it = document.begin(); it != document.end(); ++it)
        if (fresh.value(it.key()) != it.value() && after.value(it.key()) == it.value() && !keeps.contains(it.key()))
            left << it.key() + QStringLiteral(" = ") + it.value();
    left.sort();
    EXPECT_TRUE(left.isEmpty()) << "left of the last document:\n" << left.join(u'\n').toStdString();
    // The document cleared held no edit, nor does the screen now: Clear asks nothing.
    EXPECT_TRUE(editedFields(form).isEmpty()) << "edits after the clearing: " << editedFields(form).size();
    const auto *base = dynamic_cast<FormBase *>(form.data());
    if (base && base->toolbarLetters().contains(u'C')) {
        messages.clear();
        window->pressButton(QStringLiteral("cmdClear"));
        settle();
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(messages.texts().filter(QStringLiteral("Changes may be lost")).isEmpty())
            << "Clear asked with nothing edited: " << boxTexts();
    }
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    expectQuiet(closer);
}

// Every screen with a document key box, its demo document loaded: every
// list of lines on its pages asks before a click loads a line over what is
// typed into the line's boxes (checkListsOfLines: the lists are found by what
// a click on their rows does).
TEST_P(EveryKeyBox, ALineClickedInItsListAsksBeforeTheLineTypedIsLost)
{
    const KeyBoxRow row = GetParam();
    if (!row.key)
        GTEST_SKIP() << row.shows;
    QString key;
    ASSERT_NO_FATAL_FAILURE(knownKey(row, &key));
    ModalCloser closer;
    QPointer<QWidget> form;
    QWidget *box = nullptr;
    QWidget *shows = nullptr;
    ASSERT_NO_FATAL_FAILURE(openAndType(row, key, &form, &box, &shows));
    ASSERT_FALSE(form.isNull());
    const int lists = checkListsOfLines(form);
    if (qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
        std::cerr << lists << " lists of lines" << std::endl;
    messages.answer(Msg::Yes);
    if (!form.isNull())
        window->pressButton(QStringLiteral("cmdBack"));
    settle();
}

// Billable Services' activities, on both common screen sizes: every column
// up to the amount lies within the list's view, no scrolling needed to read
// what an activity costs.
class BillableActivitiesFit : public EveryKeyBox
{
};

std::vector<KeyBoxRow> billableActivityRows()
{
    std::vector<KeyBoxRow> rows;
    for (const KeyBoxRow &row : keyBoxRows())
        if (QLatin1String(row.form) == QLatin1String("frmK7VBillingEntry"))
            rows.push_back(row);
    return rows;
}

TEST_P(BillableActivitiesFit, TheAmountColumnLiesWithinTheWindow)
{
    const KeyBoxRow row = GetParam();
    QString key;
    ASSERT_NO_FATAL_FAILURE(knownKey(row, &key));
    ModalCloser closer;
    const QSize before = window->size();
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        settle();
        QPointer<QWidget> form;
        QWidget *box = nullptr;
        QWidget *shows = nullptr;
        ASSERT_NO_FATAL_FAILURE(openAndType(row, key, &form, &box, &shows));
        auto *grid = qobject_cast<FlexGrid *>(shows);
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(grid->Rows(), 1) << boxTexts();
        int amount = -1;
        for (int c = 0; c < grid->Cols(); ++c)
            if (grid->TextMatrix(0, c) == u"Amount")
                amount = c;
        ASSERT_GE(amount, 0);
        const auto within = [&](const QString &page) {
            if (!form || !grid->isVisible())
                return;
            grid->horizontalScrollBar()->setValue(0);
            settle();
            const int right = grid->columnViewportPosition(amount) + grid->columnWidth(amount);
            EXPECT_LE(right, grid->viewport()->width()) << page.toStdString() << ": the Amount column ends " << right
                                                        << " px into a view of " << grid->viewport()->width();
            EXPECT_LE(grid->mapTo(window.get(), QPoint(grid->width(), 0)).x(), window->width()) << page.toStdString();
        };
        within(QStringLiteral("first page"));
        eachTabPage(form, within);
        ASSERT_FALSE(form.isNull());
        window->pressButton(QStringLiteral("cmdBack"));
        settle();
    }
    window->resize(before);
    settle();
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryKeyBox, ::testing::ValuesIn(keyBoxRows()), keyBoxRowName);
INSTANTIATE_TEST_SUITE_P(Program, KeyBoxFind, ::testing::ValuesIn(findKeyBoxRows()), keyBoxRowName);
INSTANTIATE_TEST_SUITE_P(Program, BillableActivitiesFit, ::testing::ValuesIn(billableActivityRows()), keyBoxRowName);

// ---- a client typed into a screen's client box ----------------------------------

// A screen whose client box reads the client's lists (or name) when left: the
// menu option, the boxes a user fills first ("cboCompany=VANTREL") and a
// client of the demo data the screen works for.
struct TypedClientRow
{
    const char *option;
    const char *before;
    const char *known;
};

std::ostream &operator<<(std::ostream &out, const TypedClientRow &row)
{
    return out << row.option;
}

const std::vector<TypedClientRow> &typedClientRows()
{
    static const std::vector<TypedClientRow> rows = {
        {"mnuEditSO", "", "ACME"},
        {"mnuTruckLoading", "cboWarehouse=WH01", "CORAL"},
        {"mnuOutgoing", "", "ACME"},
        {"mnuShipmentLoad", "", "ACME"},
        {"mnuPallet_Label", "", "ACME"},
        {"mnuStockCountEntry", "", "CORAL"},
        {"mnuTransfer", "", "ACME"},
        {"mnuPickZoneTransfer", "", "ACME"},
        {"mnuInterWhseTransfer", "", "ACME"},
        {"mnuProductPrice", "", "ACME"},
        {"mnuBillableService", "cboCompany=VANTREL", "ACME"},
        {"mnuBilling", "cboCompany=VANTREL", "ACME"},
        {"mnuCreditNote", "cboCompany=VANTREL", "ACME"},
        {"mnuOwnerItemTrf", "", "ACME"},
    };
    return rows;
}

std::string typedClientRowName(const ::testing::TestParamInfo<TypedClientRow> &info)
{
    return info.param.option;
}

using EveryTypedClientBox = OneProgramCases<TypedClientRow>;

// An unknown client typed and left with Tab is said and stays in the box,
// selected for correcting; a known one is taken without a word.
TEST_P(EveryTypedClientBox, AnUnknownClientIsSaidAndKeptForCorrecting)
{
    const TypedClientRow row = GetParam();
    ModalCloser closer;
    const MenuRoute route = routeOf(row.option);
    ASSERT_FALSE(route.formName.isEmpty()) << "no route " << row.option;
    QPointer<QWidget> form = open(route);
    ASSERT_FALSE(form.isNull());
    ASSERT_NO_FATAL_FAILURE(fillFirst(form, row.before));
    QComboBox *box = nullptr;
    for (auto *candidate : form->findChildren<QComboBox *>(QStringLiteral("cboClient")))
        if (candidate->isVisible() && candidate->isEnabled())
            box = candidate;
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->lineEdit(), nullptr);
    QApplication::setActiveWindow(box->window());
    settle();
    const auto typeAndTab = [&](const QString &code) {
        box->setFocus(Qt::OtherFocusReason);
        settle();
        box->lineEdit()->selectAll();
        messages.clear();
        QTest::keyClicks(box->lineEdit(), code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    };

    typeAndTab(QStringLiteral("NOSUCH"));
    EXPECT_EQ(boxTexts(), "Client NOSUCH not found.");
    EXPECT_EQ(box->currentText().trimmed(), QStringLiteral("NOSUCH")) << "the client typed did not stay";
    const QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == box || box->isAncestorOf(focus)) << "the unknown client is not there to correct";
    EXPECT_EQ(box->lineEdit()->selectedText().trimmed(), QStringLiteral("NOSUCH"));

    typeAndTab(QString::fromLatin1(row.known));
    EXPECT_EQ(boxTexts(), "") << "a known client is said to be missing";
    EXPECT_EQ(box->currentText().trimmed(), QString::fromLatin1(row.known));
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryTypedClientBox, ::testing::ValuesIn(typedClientRows()), typedClientRowName);

// ---- a code typed into a lookup box names itself ---------------------------------

// A lookup box with a name box beside it: the menu option, what a user does
// first ("pick:grdMenu=UOM_AMEND" a row of a list, "tab:Trade Partners" a
// page, "cboClient=ACME" a box), the box, a code of the demo data, the name
// box and the name it shows, and the kind an unknown code is said as.
struct TypedNameRow
{
    const char *option;
    const char *before;
    const char *box;
    const char *code;
    const char *nameBox;
    const char *name;
    const char *what;
};

std::ostream &operator<<(std::ostream &out, const TypedNameRow &row)
{
    return out << row.option << ' ' << row.box;
}

const std::vector<TypedNameRow> &typedNameRows()
{
    static const std::vector<TypedNameRow> rows = {
        {"mnuCustomerItem", "cboClient=ACME", "cboCustomer", "FAIRMART", "txtCustomer", "FairMart Supermarkets", "Customer"},
        {"mnuCustomerItem", "cboClient=ACME", "cboProduct", "CEREAL-500", "txtDescription", "Crunchy Oat Cereal 500g", "Item"},
        {"mnuSupplierItem", "cboClient=ACME", "cboCustomer", "SUNFOODS", "txtCustomer", "Sun Foods Manufacturing", "Supplier"},
        {"mnuCompanyProfile", "tab:Trade Partners", "txtPartnerID", "ACMEHOLD", "txtPartnerName", "ACME Holdings Pte Ltd",
         "Entity"},
        {"mnuUtilityMiscell", "pick:grdMenu=UOM_AMEND;cboCode=ACME", "cboItem", "CEREAL-500", "txtDescription",
         "Crunchy Oat Cereal 500g", "Item"},
        {"mnuUtilityMiscell", "pick:grdMenu=UPD_DUMMY_CODE;cboCode=ACME", "txtOriginalItemCode", "CEREAL-500",
         "txtOrgItemName", "Crunchy Oat Cereal 500g", "Item"},
        {"mnuVisitorRegistry", "", "cboWarehouse", "WH01", "txtWarehouse", "Main Warehouse", "Warehouse"},
        {"mnuBankUpdatePayment", "cboCompany=VANTREL", "cboPayCode", "LIFTCO", "txtPayName", "Liftco Forklift Hire",
         "Creditor"},
        {"mnuUtilityMiscell", "pick:grdMenu=ATTRIBUTE_EXCLUSION;cboCode=ACME", "cboAttributeCustomer", "FAIRMART",
         "txtAttributeCustName", "FairMart Supermarkets", "Customer"},
        {"mnuUtilityMiscell", "pick:grdMenu=WAREHOUSE_TRANSFER;cboCode=ACME", "cboCltSrcWhse", "WH01", "txtCltSrcWhse",
         "Main Warehouse", "Warehouse"},
        {"mnuUtilityMiscell", "pick:grdMenu=WAREHOUSE_TRANSFER;cboCode=ACME", "cboCltDestWhse", "DC01", "txtCltDestWhse",
         "Harbour Distribution Centre", "Warehouse"},
        {"mnuBankUpdatePayment", "cboCompany=VANTREL", "cboTrxCode", "FORKLIFT", "txtTrxDetail", "Forklift hire",
         "Transaction Code"},
    };
    return rows;
}

std::string typedNameRowName(const ::testing::TestParamInfo<TypedNameRow> &info)
{
    return std::string(info.param.option) + '_' + info.param.box;
}

using EveryTypedNameBox = OneProgramCases<TypedNameRow>;

// A code typed and left with Tab shows its name in the box beside it, as the
// list's choice does; an unknown code after it is said and blanks the name,
// so no name of another code stays beside it, and stays selected in its box.
TEST_P(EveryTypedNameBox, ATypedCodeShowsItsNameAndAnUnknownOneNone)
{
    const TypedNameRow row = GetParam();
    ModalCloser closer;
    const MenuRoute route = routeOf(row.option);
    ASSERT_FALSE(route.formName.isEmpty()) << "no route " << row.option;
    QPointer<QWidget> form = open(route);
    ASSERT_FALSE(form.isNull());
    ASSERT_NO_FATAL_FAILURE(fillFirst(form, row.before));
    const auto shownBox = [&](const char *name) { return shownChild(form, QString::fromLatin1(name)); };
    QWidget *box = shownBox(row.box);
    QWidget *nameBox = shownBox(row.nameBox);
    ASSERT_NE(box, nullptr) << row.box;
    ASSERT_NE(nameBox, nullptr) << row.nameBox;
    ASSERT_TRUE(box->isEnabled()) << row.box << " takes no typing";
    auto *typing = qobject_cast<QComboBox *>(box) ? qobject_cast<QComboBox *>(box)->lineEdit() : qobject_cast<QLineEdit *>(box);
    ASSERT_NE(typing, nullptr);
    QApplication::setActiveWindow(box->window());
    settle();
    const auto typeAndTab = [&](const QString &code) {
        box->setFocus(Qt::OtherFocusReason);
        settle();
        typing->selectAll();
        messages.clear();
        QTest::keyClicks(typing, code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    };

    // The name shown beside its code is the code's, no entry of the user's:
    // on the screens whose save reads no name box, it looks so and takes no
    // typing.
    const bool nameNotSaved = QLatin1String(row.option) == QLatin1String("mnuCustomerItem")
                              || QLatin1String(row.option) == QLatin1String("mnuSupplierItem");
    if (auto *nameLine = qobject_cast<QLineEdit *>(nameBox); nameLine && nameNotSaved)
        EXPECT_TRUE(nameLine->isReadOnly() || !nameLine->isEnabled()) << row.nameBox << " takes typing";
    typeAndTab(QString::fromLatin1(row.code));
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(controlText(nameBox).toStdString(), row.name) << "boxes: " << boxTexts();
    EXPECT_EQ(boxTexts().find("not found"), std::string::npos) << boxTexts();
    EXPECT_NE(QApplication::focusWidget(), typing) << "Tab left the focus in the box";

    typeAndTab(QStringLiteral("NOSUCH"));
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(controlText(nameBox).isEmpty()) << "the name of the code before stays: " << controlText(nameBox).toStdString();
    EXPECT_NE(boxTexts().find(std::string(row.what) + " NOSUCH not found."), std::string::npos) << boxTexts();
    // The unknown code stays in its box, selected, for the user to correct.
    EXPECT_TRUE(QApplication::focusWidget() == box || QApplication::focusWidget() == typing)
        << "the focus left the unknown code's box";
    EXPECT_EQ(typing->selectedText().toStdString(), "NOSUCH");
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryTypedNameBox, ::testing::ValuesIn(typedNameRows()), typedNameRowName);

// ---- every client box found on the screens ----------------------------------------

// What a screen needs before its client box is typed into: the boxes a user
// fills first ("cboCompany=VANTREL") and a client of the demo data it works
// for. A screen not named here needs nothing first and works for ACME. The
// client boxes themselves are found on the screens, not listed here.
struct TypedClientNeeds
{
    const char *option;
    const char *before;
    const char *known;
};

TypedClientNeeds typedClientNeeds(const QString &option)
{
    static const TypedClientNeeds needs[] = {
        {"mnuTruckLoading", "cboWarehouse=WH01", "CORAL"},
        {"mnuStockCountEntry", "", "CORAL"},
        {"mnuBillableService", "cboCompany=VANTREL", "ACME"},
        {"mnuBilling", "cboCompany=VANTREL", "ACME"},
        {"mnuCreditNote", "cboCompany=VANTREL", "ACME"},
        // (Its "client" box holds the company's creditor.)
        {"mnuQueryPayable", "cboCompany=VANTREL", "LIFTCO"},
    };
    for (const TypedClientNeeds &n : needs)
        if (option == QLatin1String(n.option))
            return n;
    return {"", "", "ACME"};
}

// Every screen the menu opens, its client boxes found by what their lists
// are: each lookup box's list is opened (and closed), and the boxes the
// client lookup serves are the screen's client boxes. An unknown client typed
// into one and left with Tab is said, stays in the box selected for
// correcting, and nothing is read under it (no call but the check names it);
// a known one is taken without a word.
// The screens of the menu with the boxes a user fills first, for the suites
// that look through every box found on them.
// The boxes of the screen's record that take text as it opens (below).
QList<QWidget *> typableFields(QWidget *form);

class FoundBoxCases : public OneProgramCases<MenuRoute>
{
protected:
    // The screen opened from the menu with the boxes filled first and, when
    // asked, its shown client boxes still empty given the screen's known client.
    QPointer<QWidget> openFilled(const MenuRoute &route, bool withClient = false)
    {
        QPointer<QWidget> form = open(route);
        if (form.isNull())
            return form;
        const TypedClientNeeds needs = typedClientNeeds(route.optionName);
        fillFirst(form, needs.before);
        if (form.isNull())
            return form;
        QApplication::setActiveWindow(form->window());
        // The client typed and left as a user leaves it: the screen's steps
        // for it (its defaults, what they enable or disable) have run before
        // the boxes are looked at, as they have for a user typing after it.
        if (withClient) {
            for (QPointer<QComboBox> client : form->findChildren<QComboBox *>(QStringLiteral("cboClient"))) {
                if (!client->isVisible() || !client->currentText().trimmed().isEmpty())
                    continue;
                if (!client->isEnabled() || !client->lineEdit() || client->lineEdit()->isReadOnly()) {
                    setControlText(client, QString::fromLatin1(needs.known));
                    continue;
                }
                client->setFocus(Qt::OtherFocusReason);
                settle();
                if (form.isNull() || client.isNull())
                    break;
                client->lineEdit()->selectAll();
                QTest::keyClicks(client->lineEdit(), QString::fromLatin1(needs.known));
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : client->lineEdit(), Qt::Key_Tab);
                settle();
                if (form.isNull())
                    return form;
            }
        }
        settle();
        return form;
    }

public:
    static QList<LookupCombo *> typedLookupBoxes(QWidget *form)
    {
        QList<LookupCombo *> out;
        for (LookupCombo *box : form->findChildren<LookupCombo *>())
            out << box;
        return out;
    }

    static bool typable(const LookupCombo *box)
    {
        return box->isVisible() && box->isEnabled() && box->lineEdit() && !box->lineEdit()->isReadOnly()
               && !isControlLocked(box);
    }

protected:
    // Returns from the screen, dropping what is typed (the question before
    // it is dropped defaults to No: it is answered Yes by its words).
    void closeForm(QPointer<QWidget> &form)
    {
        const QString losing = QStringLiteral("Changes may be lost");
        messages.answerByText(losing, Msg::Yes);
        if (!form.isNull())
            window->pressButton(QStringLiteral("cmdBack"));
        settle();
        messages.answerByText(losing);
    }

public:
    // The first box of the record (typableFields) that takes " ZQ" typed at its
    // end (a box whose length is full takes none of it); its text goes to
    // `typed`. None when no box takes it (or the screen went). With
    // `thenFocus`, the box is left for it and must still hold what was typed
    // (a box its leaving empties, a code not found, is passed over).
    static QPointer<QWidget> typeAtTheEndOfAField(const QPointer<QWidget> &form, QString *typed,
                                                  QWidget *thenFocus = nullptr)
    {
        for (QWidget *candidate : typableFields(form)) {
            const QPointer<QWidget> kept(candidate);
            kept->setFocus(Qt::OtherFocusReason);
            settle();
            if (form.isNull())
                return nullptr;
            if (kept.isNull() || !kept->hasFocus())
                continue;
            const QString before = controlText(kept);
            QTest::keyClick(kept, Qt::Key_End);
            QTest::keyClicks(kept, QStringLiteral(" ZQ"));
            settle();
            if (form.isNull())
                return nullptr;
            if (!kept.isNull() && thenFocus && controlText(kept).contains(QLatin1String("ZQ"))) {
                thenFocus->setFocus(Qt::OtherFocusReason);
                settle();
                if (form.isNull())
                    return nullptr;
            }
            if (!kept.isNull() && controlText(kept).contains(QLatin1String("ZQ")) && !before.contains(QLatin1String("ZQ"))) {
                *typed = controlText(kept);
                return kept;
            }
        }
        return nullptr;
    }

    // Where no box of the record takes text: the first number box of the
    // record (a figure typed over it) or date box (its date stepped with the
    // Up arrow) whose value the user's input changes; its text goes to `typed`.
    static QPointer<QWidget> changeAWholeValueField(const QPointer<QWidget> &form, QString *typed)
    {
        QList<QPointer<QWidget>> fields;
        for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
            if (form->isAncestorOf(w) && isRecordField(w) && w->isVisible() && w->isEnabled() && !isControlLocked(w))
                fields << w;
        for (const QPointer<QWidget> &kept : fields) {
            if (form.isNull())
                return nullptr;
            if (kept.isNull())
                continue;
            auto *date = qobject_cast<QDateEdit *>(kept.data());
            auto *line = qobject_cast<QLineEdit *>(kept.data());
            if (!(date && !date->isReadOnly()) && !(line && !line->isReadOnly() && takesNumbersOnly(line)))
                continue;
            const QString before = controlText(kept);
            kept->setFocus(Qt::OtherFocusReason);
            settle();
            if (form.isNull())
                return nullptr;
            if (kept.isNull() || !kept->hasFocus())
                continue;
            if (date) {
                QTest::keyClick(date, Qt::Key_Up);
            } else {
                line->selectAll();
                QTest::keyClicks(line, before.trimmed() == u"7" ? QStringLiteral("8") : QStringLiteral("7"));
            }
            settle();
            if (form.isNull())
                return nullptr;
            if (!kept.isNull() && controlText(kept) != before) {
                *typed = controlText(kept);
                return kept;
            }
        }
        return nullptr;
    }
protected:
};

// ---- IDs the user gives or scans ----------------------------------------------

// A box whose caption or name says it holds a pallet, lot, batch, serial,
// container or seal number or a reference (a document's own, "Document
// Reference"; a document picked by its number is a document's key): an ID
// the user gives or scans.
bool holdsAnId(const QWidget *box)
{
    static const QRegularExpression caption(
        QStringLiteral("(\\b(pallet|lot|batch|serial|container|seal)( ?(no\\.?|number|id|#))?|\\breference)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression name(
        QStringLiteral("^(cbo|txt)[A-Za-z]*(Pallet|Lot|Batch|Serial|Container|Seal)(No|Number|ID)?$"));
    return caption.match(fieldCaption(box).trimmed()).hasMatch() || name.match(box->objectName()).hasMatch();
}

using EveryIdBox = FoundBoxCases;

// Every menu screen (its client typed), every box of it that holds an ID
// (found by its caption or name, on every page, shown or not), but a box of
// the screen's key: no code rule of the kit checks it (an ID typed is no code
// of a list), and each one shown takes "P10A" and Tab as typed, without a
// word, the focus moving on.
TEST_P(EveryIdBox, TakesTheIdAsTyped)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    QPointer<QWidget> form = openFilled(route, true);
    ASSERT_FALSE(form.isNull());
    QStringList codeBoxes;
    QList<int> shown;
    const QList<QComboBox *> all = form->findChildren<QComboBox *>();
    for (int i = 0; i < all.size(); ++i) {
        QComboBox *box = all.at(i);
        if (!holdsAnId(box) || holdsScreenKey(box))
            continue;
        if (isTypedCodeBox(box) || isLookupRuleBox(box))
            codeBoxes << box->objectName() + QStringLiteral(" (") + fieldCaption(box) + u')';
        if (box->isVisible() && box->isEnabled() && box->lineEdit() && !box->lineEdit()->isReadOnly()
            && !isControlLocked(box))
            shown << i;
    }
    EXPECT_TRUE(codeBoxes.isEmpty()) << "ID boxes under the code rule: " << codeBoxes.join(u' ').toStdString();
    closeForm(form);
    for (const int index : shown) {
        form = openFilled(route, true);
        ASSERT_FALSE(form.isNull());
        QPointer<QComboBox> box = form->findChildren<QComboBox *>().value(index);
        ASSERT_FALSE(box.isNull());
        SCOPED_TRACE(box->objectName().toStdString());
        QApplication::setActiveWindow(box->window());
        box->setFocus(Qt::OtherFocusReason);
        settle();
        ASSERT_FALSE(box.isNull());
        ASSERT_TRUE(box->hasFocus());
        box->lineEdit()->selectAll();
        messages.clear();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("P10A"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        ASSERT_FALSE(box.isNull());
        EXPECT_EQ(boxTexts().find("not found"), std::string::npos) << boxTexts();
        EXPECT_EQ(box->currentText().trimmed().toStdString(), "P10A");
        EXPECT_FALSE(box->hasFocus()) << "Tab left the focus in the box";
        closeForm(form);
    }
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryIdBox, ::testing::ValuesIn(routesWhere(true)), routeName);

// ---- what is typed is not dropped unasked -------------------------------------

// The boxes of the screen's record (its RecordBinding) that take text as the
// screen opens, in the tab order: a text box or text area, not a box of its
// key, a code box or a number or date box.
QList<QWidget *> typableFields(QWidget *form)
{
    QList<QWidget *> out;
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (!form->isAncestorOf(w) || !isRecordField(w) || !w->isVisible() || !w->isEnabled() || isControlLocked(w)
            || isWholeValueBox(w) || isTypedCodeBox(w) || out.contains(w))
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(w);
            line && !line->isReadOnly() && line->echoMode() == QLineEdit::Normal && !line->validator())
            out << w;
        else if (auto *area = qobject_cast<QPlainTextEdit *>(w); area && !area->isReadOnly())
            out << w;
        else if (auto *area = qobject_cast<QTextEdit *>(w); area && !area->isReadOnly())
            out << w;
    }
    return out;
}

using EverySavingScreen = FoundBoxCases;

// Every menu screen that saves (its toolbar offers Save) with a box of its
// record to type in once it is open and its client typed: " ZQ" typed at the end of that box, Clear and
// Return each ask first ("Changes may be lost when cleared. Proceed?", "...
// closed ..."), No keeps the screen and what was typed; Return answered Yes
// closes it. The screens and their boxes are found from the screens.
TEST_P(EverySavingScreen, AsksBeforeClearOrReturnDropsWhatIsTyped)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    QPointer<QWidget> form = openFilled(route, true);
    ASSERT_FALSE(form.isNull());
    auto *base = dynamic_cast<FormBase *>(form.data());
    ASSERT_NE(base, nullptr);
    QApplication::setActiveWindow(form->window());
    settle();
    const QString letters = base->toolbarLetters();
    QString typed;
    QPointer<QWidget> field = letters.contains(u'S') ? typeAtTheEndOfAField(form, &typed) : nullptr;
    ASSERT_FALSE(form.isNull());
    if (field.isNull() && letters.contains(u'S'))
        field = changeAWholeValueField(form, &typed);
    ASSERT_FALSE(form.isNull());
    if (field.isNull()) {
        // A screen whose Save stores no record the user types: it writes the
        // rows listed to an interface file (Interface In / Out).
        static const QStringList savesNothingTyped = {QStringLiteral("frmInOutInteface")};
        // Its record's boxes may take typing only once a document is read
        // (a line page, a package of an order): the screen must still list
        // them for the kit, on whatever page they lie.
        bool watchesFields = false;
        for (const QWidget *w : form->findChildren<QWidget *>())
            watchesFields = watchesFields || isRecordField(w);
        if (letters.contains(u'S'))
            EXPECT_TRUE(watchesFields || savesNothingTyped.contains(form->objectName()))
                << "saves, and lists no box of its record for the kit (no box the save reads is watched)";
        if (letters.contains(u'S') && qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
            std::cerr << "saves, nothing to type into as it opens" << std::endl;
        window->pressButton(QStringLiteral("cmdBack"));
        settle();
        expectQuiet(closer);
        return;
    }
    if (qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
        std::cerr << "typed into " << field->objectName().toStdString() << std::endl;
    SCOPED_TRACE(field->objectName().toStdString());
    EXPECT_TRUE(hasUnsavedEdits(form));
    const auto asked = [this](const char *question) {
        return messages.texts().filter(QString::fromLatin1(question)).size();
    };

    if (letters.contains(u'C')) {
        messages.clear();
        messages.answer(Msg::No);
        window->pressButton(QStringLiteral("cmdClear"));
        settle();
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(asked("Changes may be lost when cleared. Proceed?"), 1) << boxTexts();
        ASSERT_FALSE(field.isNull());
        EXPECT_EQ(controlText(field), typed) << "No to the question did not keep what was typed in " << field->objectName().toStdString();
    }
    // Get loads the record again (or another one) over what is typed: asked too.
    if (letters.contains(u'G')) {
        messages.clear();
        messages.answer(Msg::No);
        window->pressButton(QStringLiteral("cmdGet"));
        settle();
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(asked("Changes may be lost when cleared. Proceed?"), 1) << "Get: " << boxTexts();
        ASSERT_FALSE(field.isNull());
        EXPECT_EQ(controlText(field), typed) << "No to Get's question did not keep what was typed";
    }
    messages.clear();
    messages.answer(Msg::No);
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    ASSERT_FALSE(form.isNull()) << "Return closed the screen over what was typed";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(asked("Changes may be lost when closed. Proceed?"), 1) << boxTexts();
    ASSERT_FALSE(field.isNull());
    EXPECT_EQ(controlText(field), typed);

    messages.clear();
    messages.answer(Msg::Yes);
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    EXPECT_TRUE(form.isNull() || !form->isVisible()) << "Yes left the screen open: " << boxTexts();
    EXPECT_EQ(asked("Changes may be lost when closed. Proceed?"), 1) << "asked more than once: " << boxTexts();
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EverySavingScreen, ::testing::ValuesIn(routesWhere(true)), routeName);

using EveryRecordList = FoundBoxCases;

// Every menu screen (its client typed) with a list of its records shown (a
// grid whose current row is the record shown, FlexGrid::followShownRecord)
// holding a row of another record: " ZQ" typed at the end of a box of the
// record, a click on that row asks first ("Changes may be lost when cleared.
// Proceed?"); No keeps what was typed and the list's row, Yes picks the row
// and nothing typed before is an edit any more. The screens, lists and boxes
// are found from the screens.
TEST_P(EveryRecordList, AsksBeforeARowPickedDropsWhatIsTyped)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    QPointer<QWidget> form = openFilled(route, true);
    ASSERT_FALSE(form.isNull());
    QApplication::setActiveWindow(form->window());
    settle();
    QPointer<FlexGrid> list;
    int other = 0;
    for (FlexGrid *grid : form->findChildren<FlexGrid *>()) {
        if (!grid->followsShownRecord() || !grid->isVisible() || !grid->isEnabled() || grid->Rows() < 2)
            continue;
        grid->followShownNow();
        for (int row = 1; row < grid->Rows() && other == 0; ++row)
            if (row != grid->Row() && !grid->isRowHidden(row - 1))
                other = row;
        if (other > 0) {
            list = grid;
            break;
        }
    }
    QString typed;
    QPointer<QWidget> field = list ? typeAtTheEndOfAField(form, &typed, list) : nullptr;
    ASSERT_FALSE(form.isNull());
    if (field.isNull() || list.isNull()) {
        if (qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
            std::cerr << (list ? "a list, nothing to type into" : "no list of records with rows") << std::endl;
        closeForm(form);
        expectQuiet(closer);
        return;
    }
    if (qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
        std::cerr << "typed into " << field->objectName().toStdString() << ", list " << list->objectName().toStdString()
                  << std::endl;
    SCOPED_TRACE(list->objectName().toStdString() + " / " + field->objectName().toStdString());
    ASSERT_TRUE(hasUnsavedEdits(form));
    const int rowBefore = list->Row();
    const auto clickRow = [&] {
        list->scrollTo(list->model()->index(other - 1, 0));
        const QRect cell = list->visualRect(list->model()->index(other - 1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    };
    const auto asked = [this] { return messages.texts().filter(QStringLiteral("Changes may be lost when cleared. Proceed?")).size(); };

    messages.clear();
    messages.answer(Msg::No);
    clickRow();
    ASSERT_FALSE(form.isNull());
    ASSERT_FALSE(list.isNull());
    EXPECT_EQ(asked(), 1) << boxTexts();
    ASSERT_FALSE(field.isNull());
    EXPECT_EQ(controlText(field), typed) << "No to the question did not keep what was typed in " << field->objectName().toStdString();
    EXPECT_EQ(list->Row(), rowBefore) << "No to the question did not keep the list's row";

    messages.clear();
    messages.answer(Msg::Yes);
    clickRow();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(asked(), 1) << boxTexts();
    EXPECT_FALSE(hasUnsavedEdits(form)) << "Yes left an edit standing";
    ASSERT_FALSE(list.isNull());
    EXPECT_EQ(list->Row(), other) << "Yes did not pick the row";
    closeForm(form);
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryRecordList, ::testing::ValuesIn(routesWhere(true)), routeName);
// Every menu screen (its client typed): every list of lines its pages show
// as it opens asks before a click loads a line over what is typed
// (checkListsOfLines).
TEST_P(EveryRecordList, ALineClickedInAListOfLinesAsksBeforeTheLineTypedIsLost)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    QPointer<QWidget> form = openFilled(route, true);
    ASSERT_FALSE(form.isNull());
    QApplication::setActiveWindow(form->window());
    settle();
    const int lists = checkListsOfLines(form);
    if (qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
        std::cerr << lists << " lists of lines" << std::endl;
    messages.answer(Msg::Yes);
    closeForm(form);
}


using EveryKeyLookup = FoundBoxCases;

// Every menu screen (its client typed) and every box that loads its record
// by its key (loadTypedKey) and opens a lookup's list: " ZQ" typed at the end of a box of the record, the list
// opened and its first row picked, when that is another key than the box
// shows, asks first ("Changes may be lost when cleared. Proceed?"); No keeps
// the key shown and what was typed. The screens and boxes are found from the
// screens; a list whose first row is the key shown (or that has none) tells
// nothing.
TEST_P(EveryKeyLookup, AsksBeforeAKeyPickedFromItsListDropsWhatIsTyped)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    bool choosing = false;
    closer.answer = [&choosing](QWidget *modal) {
        if (modal->objectName() != QLatin1String("frmPopupHelp"))
            return false;
        auto *popup = qobject_cast<QDialog *>(modal);
        auto *grid = modal->findChild<FlexGrid *>(QStringLiteral("Grid"));
        auto *select = modal->findChild<QPushButton *>(QStringLiteral("cmdSelect"));
        if (choosing && grid && select && pickRow(grid, 1) && select->isEnabled()) {
            choosing = false;
            select->click();
        } else if (popup) {
            popup->reject();
        }
        return popup != nullptr;
    };
    QPointer<QWidget> form = openFilled(route, true);
    ASSERT_FALSE(form.isNull());
    QList<int> keyBoxes;
    const QList<LookupCombo *> boxes = typedLookupBoxes(form);
    for (int i = 0; i < boxes.size(); ++i)
        if (typable(boxes.at(i)) && boxes.at(i)->onDropDown && isKeyBox(boxes.at(i)))
            keyBoxes << i;
    closeForm(form);
    int asked = 0;
    for (const int index : keyBoxes) {
        form = openFilled(route, true);
        ASSERT_FALSE(form.isNull());
        QPointer<LookupCombo> box = typedLookupBoxes(form).value(index);
        ASSERT_FALSE(box.isNull());
        SCOPED_TRACE(box->objectName().toStdString());
        QString typed;
        QPointer<QWidget> field = typeAtTheEndOfAField(form, &typed, box);
        if (form.isNull() || box.isNull() || field.isNull() || !hasUnsavedEdits(form)) {
            messages.clear();
            if (!form.isNull() && hasUnsavedEdits(form))
                messages.answer(Msg::Yes);
            closeForm(form);
            continue;
        }
        const QString keyBefore = box->currentText();
        messages.clear();
        messages.answer(Msg::No);
        choosing = true;
        box->showPopup();
        settle();
        choosing = false;
        ASSERT_FALSE(form.isNull());
        const int questions = messages.texts().filter(QStringLiteral("Changes may be lost when cleared. Proceed?")).size();
        ASSERT_FALSE(box.isNull());
        if (questions == 0) {
            EXPECT_EQ(box->currentText(), keyBefore)
                << "a key picked from the list was taken over what was typed, unasked: " << boxTexts();
        } else {
            ++asked;
            EXPECT_EQ(questions, 1) << boxTexts();
            EXPECT_EQ(box->currentText(), keyBefore) << "No to the question did not keep the key shown";
            ASSERT_FALSE(field.isNull());
            EXPECT_EQ(controlText(field), typed) << "No to the question did not keep what was typed in " << field->objectName().toStdString();
        }
        messages.clear();
        messages.answer(Msg::Yes);
        closeForm(form);
    }
    if (qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
        std::cerr << keyBoxes.size() << " key lookups, " << asked << " asked" << std::endl;
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryKeyLookup, ::testing::ValuesIn(routesWhere(true)), routeName);

using EveryLookupEscaped = FoundBoxCases;

// Every menu screen (its client typed), " ZQ" typed at the end of a box of
// the record: every lookup's list opened and escaped, nothing chosen, leaves
// what was typed and the box as it was. The screens and boxes are found from
// the screens.
TEST_P(EveryLookupEscaped, AListEscapedDropsNothingTyped)
{
    const MenuRoute route = GetParam();
    ModalCloser closer; // every list and dialog escaped
    QPointer<QWidget> form = openFilled(route, true);
    ASSERT_FALSE(form.isNull());
    QList<QPointer<LookupCombo>> boxes;
    for (LookupCombo *box : typedLookupBoxes(form))
        if (typable(box) && box->onDropDown)
            boxes << box;
    // A box that keeps what was typed when it is left for a lookup's box.
    QString typed;
    QPointer<QWidget> field = boxes.isEmpty() ? nullptr : typeAtTheEndOfAField(form, &typed, boxes.first());
    if (!field.isNull() && hasUnsavedEdits(form)) {
        for (const QPointer<LookupCombo> &box : std::as_const(boxes)) {
            if (form.isNull() || field.isNull())
                break;
            if (box.isNull() || box.data() == field.data() || !typable(box) || !box->onDropDown)
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            const QString shown = box->currentText();
            messages.clear();
            box->showPopup();
            settle();
            ASSERT_FALSE(form.isNull());
            ASSERT_FALSE(field.isNull());
            EXPECT_EQ(controlText(field), typed)
                << "the list escaped dropped what was typed in " << field->objectName().toStdString() << "; " << boxTexts();
            if (!box.isNull())
                EXPECT_EQ(box->currentText(), shown) << "the list escaped changed its box";
            if (controlText(field) != typed)
                break;
        }
    }
    messages.clear();
    closeForm(form);
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryLookupEscaped, ::testing::ValuesIn(routesWhere(true)), routeName);

using EveryListEscapedKeepsTheScreen = FoundBoxCases;

// What the screen's shown text boxes and combos hold (a combo's own box is its combo's).
std::map<const QWidget *, std::pair<QString, QString>> shownBoxTexts(QWidget *form)
{
    std::map<const QWidget *, std::pair<QString, QString>> texts;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const bool box = qobject_cast<QComboBox *>(w)
                         || (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()));
        if (box && w->isVisible())
            texts[w] = {w->objectName(), controlText(w)};
    }
    return texts;
}

// Every menu screen (its client typed): every lookup's list opened from its
// box and escaped, nothing chosen, leaves every box the screen shows as it
// was: the box's own code and what that code filled in beside it (a name, a
// unit, a rate), not only what was typed. The screens and boxes are found
// from the screens.
TEST_P(EveryListEscapedKeepsTheScreen, NoShownBoxChanges)
{
    const MenuRoute route = GetParam();
    ModalCloser closer; // every list and dialog escaped
    QPointer<QWidget> form = openFilled(route, true);
    ASSERT_FALSE(form.isNull());
    QList<QPointer<LookupCombo>> boxes;
    for (LookupCombo *box : typedLookupBoxes(form))
        if (box->onDropDown)
            boxes << box;
    for (const QPointer<LookupCombo> &box : std::as_const(boxes)) {
        if (form.isNull())
            break;
        if (box.isNull() || !box->isVisible() || !box->isEnabled() || isControlLocked(box))
            continue;
        SCOPED_TRACE(box->objectName().toStdString());
        const auto before = shownBoxTexts(form);
        messages.clear();
        closer.closed.clear();
        box->showPopup();
        settle();
        ASSERT_FALSE(form.isNull());
        if (closer.closed.isEmpty())
            continue; // no list shown (what it needs first was said): nothing escaped
        const auto after = shownBoxTexts(form);
        for (const auto &[widget, shown] : before) {
            const auto now = after.find(widget);
            if (now != after.end())
                EXPECT_EQ(now->second.second.toStdString(), shown.second.toStdString())
                    << shown.first.toStdString() << " changed by the list escaped (" << closer.closed.join(u'|').toStdString()
                    << ")";
        }
    }
    messages.clear();
    closeForm(form);
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryListEscapedKeepsTheScreen, ::testing::ValuesIn(routesWhere(true)), routeName);

using EveryFoundClientBox = FoundBoxCases;

TEST_P(EveryFoundClientBox, AnUnknownClientIsSaidKeptForCorrectingAndNothingIsReadUnderIt)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;

    // The client boxes: every lookup box that takes typing opens its list.
    QPointer<QWidget> form = openFilled(route);
    ASSERT_FALSE(form.isNull());
    QList<int> clientBoxes;
    const QList<LookupCombo *> boxes = typedLookupBoxes(form);
    for (int i = 0; i < boxes.size(); ++i) {
        QPointer<LookupCombo> box = boxes.at(i);
        if (!typable(box) || !box->onDropDown)
            continue;
        box->showPopup();
        settle();
        if (form.isNull())
            break;
        if (box && lookupKindOf(box) == u"CLIENT")
            clientBoxes << i;
    }
    closeForm(form);
    if (clientBoxes.isEmpty()) {
        expectQuiet(closer);
        return;
    }

    const TypedClientNeeds needs = typedClientNeeds(route.optionName);
    const QString known = QString::fromLatin1(needs.known);
    test::CallRecorder recorder(workingDatabase());
    Database *working = workingDatabase();
    for (const int index : clientBoxes) {
        form = openFilled(route);
        ASSERT_FALSE(form.isNull());
        LookupCombo *box = typedLookupBoxes(form).value(index);
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(box->objectName().toStdString());
        if (!typable(box)) {
            closeForm(form);
            continue;
        }
        const auto typeAndTab = [&](const QString &code) {
            box->setFocus(Qt::OtherFocusReason);
            settle();
            box->lineEdit()->selectAll();
            messages.clear();
            recorder.clear();
            installWorkingDatabase(&recorder);
            QTest::keyClicks(box->lineEdit(), code);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
            installWorkingDatabase(working);
        };

        typeAndTab(QStringLiteral("NOSUCH"));
        const QString said = messages.texts().join(QStringLiteral(" | "));
        EXPECT_TRUE(said.contains(QLatin1String("NOSUCH")) || said.contains(QLatin1String("client"), Qt::CaseInsensitive))
            << "the unknown client is not said: " << said.toStdString();
        EXPECT_EQ(box->currentText().trimmed(), QStringLiteral("NOSUCH")) << "the client typed did not stay";
        const QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == box || box->isAncestorOf(focus)) << "the unknown client is not there to correct";
        EXPECT_EQ(box->lineEdit()->selectedText().trimmed(), QStringLiteral("NOSUCH"));
        QStringList procedures;
        for (const QString &call : recorder.calls()) {
            if (!call.contains(QLatin1String("'NOSUCH")))
                continue;
            QString text = call.trimmed();
            if (text.startsWith(QLatin1String("exec "), Qt::CaseInsensitive))
                text = text.mid(5).trimmed();
            const QString procedure = text.section(u' ', 0, 0).toLower();
            if (!procedures.contains(procedure))
                procedures << procedure;
        }
        EXPECT_LE(procedures.size(), 1) << "read under the unknown client: " << procedures.join(u' ').toStdString();

        typeAndTab(known);
        EXPECT_EQ(boxTexts(), "") << "a known client is said to be missing";
        EXPECT_EQ(box->currentText().trimmed(), known);
        closeForm(form);
    }
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryFoundClientBox, ::testing::ValuesIn(routesWhere(true)), routeName);

// ---- every typed-name box found on the screens ------------------------------------

// Every screen the menu opens (with its client filled), its lookup boxes with
// a name box beside them found from the screen itself: the box its typed-code
// rule names (typedNameBoxOf) or the box its list writes a choice's name into
// (choiceNameBoxOf, known once the list has opened). The first row of the
// box's list is chosen: a code and the name it shows. That code typed afresh
// and left with Tab shows the same name; an unknown code after it is said and
// blanks the name. Boxes shown only after steps (a tool, a page, a line) are
// in the table of typed names above.
using EveryFoundTypedNameBox = FoundBoxCases;

TEST_P(EveryFoundTypedNameBox, ATypedCodeShowsTheNameItsChoiceShows)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    const bool verbose = qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE");
    const auto typableWithList = [](const LookupCombo *box) {
        return box && box->isVisible() && box->isEnabled() && box->lineEdit() && !box->lineEdit()->isReadOnly()
               && !isControlLocked(box) && box->onDropDown;
    };
    const auto nameBoxOf = [](const QWidget *box) {
        QWidget *named = typedNameBoxOf(box);
        return named ? named : choiceNameBoxOf(box);
    };

    // A list is closed unseen, or its first row chosen while choosing.
    bool choosing = false;
    closer.answer = [&choosing](QWidget *modal) {
        if (modal->objectName() != QLatin1String("frmPopupHelp"))
            return false;
        auto *popup = qobject_cast<QDialog *>(modal);
        auto *grid = modal->findChild<FlexGrid *>(QStringLiteral("Grid"));
        auto *select = modal->findChild<QPushButton *>(QStringLiteral("cmdSelect"));
        if (choosing && grid && select && pickRow(grid, 1) && select->isEnabled()) {
            choosing = false;
            select->click();
        } else if (popup) {
            popup->reject();
        }
        return popup != nullptr;
    };

    // A master screen's own key box: a code it does not know is a new
    // record's, not a fault, and the record is read by Get.
    const QStringList newRecordKeys = {QStringLiteral("frmProduct.cboItem")};

    // The boxes: every typable lookup box's list is opened (and closed).
    QPointer<QWidget> form = openFilled(route, true);
    ASSERT_FALSE(form.isNull());
    QList<int> named;
    const QList<LookupCombo *> boxes = form->findChildren<LookupCombo *>();
    for (int i = 0; i < boxes.size() && !form.isNull(); ++i) {
        QPointer<LookupCombo> box = boxes.at(i);
        if (!typableWithList(box))
            continue;
        if (!typedNameBoxOf(box)) {
            box->showPopup();
            settle();
        }
        if (!box.isNull() && nameBoxOf(box) && !newRecordKeys.contains(route.formName + u'.' + box->objectName()))
            named << i;
    }
    closeForm(form);

    for (const int index : named) {
        form = openFilled(route, true);
        ASSERT_FALSE(form.isNull());
        QPointer<LookupCombo> box = form->findChildren<LookupCombo *>().value(index);
        ASSERT_FALSE(box.isNull());
        SCOPED_TRACE(box->objectName().toStdString());
        if (!typableWithList(box)) {
            if (verbose)
                std::cerr << "typed-name box " << box->objectName().toStdString() << ": not shown" << std::endl;
            closeForm(form);
            continue;
        }
        box->setFocus(Qt::OtherFocusReason);
        settle();
        choosing = true;
        box->showPopup();
        settle();
        choosing = false;
        ASSERT_FALSE(form.isNull());
        ASSERT_FALSE(box.isNull());
        // A choice moves on from the box (its Tab comes after the list closes,
        // once the screen's window is active again).
        QApplication::setActiveWindow(box->window());
        // Waited for, not asserted: what the box then holds is what is checked.
        (void)QTest::qWaitFor([&] {
            const QWidget *focus = QApplication::focusWidget();
            return box.isNull() || (focus && focus != box && !box->isAncestorOf(focus));
        }, 1000);
        settle();
        ASSERT_FALSE(box.isNull());
        QPointer<QWidget> nameBox = nameBoxOf(box);
        ASSERT_FALSE(nameBox.isNull());
        const QString code = box->currentText().trimmed();
        const QString name = controlText(nameBox).trimmed();
        // A list with no row for the screen as it opens offers nothing to compare.
        if (code.isEmpty() || name.isEmpty() || !typableWithList(box)) {
            if (verbose)
                std::cerr << "typed-name box " << box->objectName().toStdString() << ": nothing chosen" << std::endl;
            closeForm(form);
            continue;
        }
        if (verbose)
            std::cerr << "typed-name box " << box->objectName().toStdString() << " -> "
                      << nameBox->objectName().toStdString() << ": " << code.toStdString() << " = "
                      << name.toStdString() << std::endl;
        const auto typeAndTab = [&](const QString &typed) {
            QApplication::setActiveWindow(box->window());
            box->setFocus(Qt::OtherFocusReason);
            settle();
            box->lineEdit()->selectAll();
            messages.clear();
            QTest::keyClicks(box->lineEdit(), typed);
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : box->lineEdit(), Qt::Key_Tab);
            settle();
        };
        // The unknown code first: no name of the code chosen stays beside it.
        typeAndTab(QStringLiteral("NOSUCH"));
        ASSERT_FALSE(form.isNull());
        ASSERT_FALSE(nameBox.isNull());
        // A screen whose choice showed a document keeps its key until Clear:
        // the typing is refused, nothing was typed to name.
        if (box->currentText().trimmed() == code && boxTexts().empty()) {
            if (verbose)
                std::cerr << "typed-name box " << box->objectName().toStdString() << ": kept its code" << std::endl;
            closeForm(form);
            continue;
        }
        EXPECT_TRUE(controlText(nameBox).trimmed().isEmpty())
            << "the name of the code before stays: " << controlText(nameBox).toStdString();
        // (What a client box says of an unknown client is the client boxes' own rule.)
        if (lookupKindOf(box) != u"CLIENT")
            EXPECT_NE(boxTexts().find("NOSUCH"), std::string::npos) << "the unknown code is not said: " << boxTexts();

        typeAndTab(code);
        ASSERT_FALSE(form.isNull());
        ASSERT_FALSE(nameBox.isNull());
        EXPECT_EQ(controlText(nameBox).trimmed(), name)
            << code.toStdString() << " typed into " << box->objectName().toStdString() << "; boxes: " << boxTexts();
        EXPECT_EQ(boxTexts().find("not found"), std::string::npos) << boxTexts();
        closeForm(form);
    }
    closer.answer = {};
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryFoundTypedNameBox, ::testing::ValuesIn(routesWhere(true)), routeName);

// ---- every code box found on the screens -------------------------------------------

// Every screen the menu opens (with its client filled), its code boxes found
// from the screen itself (isTypedCodeBox: every list-only box the kit's
// code-list loaders fill, the boxes given the rule beside a lookup, and every
// lookup box the kit's rule over lookup boxes makes one), so a screen's new
// code list is tried without a mark of its own: a code of the box's own (the
// first of its list, or the first row its lookup offers, chosen there) typed
// afresh and left with Tab is taken without a word; an unknown code is said
// (not found, or what its lookup needs first: "Please specify client code")
// and stays in the box, selected, the focus back in it. A lookup box its
// lookup shows to be no code box (the lookup writes into another box, or
// opens a dialog of its own) takes what is typed and is no code box after.
using EveryFoundCodeBox = FoundBoxCases;

TEST_P(EveryFoundCodeBox, ATypedCodeIsFoundOrSaidAndKept)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    const auto typableCodeBox = [](const QComboBox *box) {
        return box && isTypedCodeBox(box) && box->isVisible() && box->isEnabled() && box->lineEdit()
               && !box->lineEdit()->isReadOnly() && !isControlLocked(box);
    };
    bool choosing = false;
    closer.answer = [&choosing](QWidget *modal) {
        if (modal->objectName() != QLatin1String("frmPopupHelp"))
            return false;
        auto *popup = qobject_cast<QDialog *>(modal);
        auto *grid = modal->findChild<FlexGrid *>(QStringLiteral("Grid"));
        auto *select = modal->findChild<QPushButton *>(QStringLiteral("cmdSelect"));
        if (choosing && grid && select && pickRow(grid, 1) && select->isEnabled()) {
            choosing = false;
            select->click();
        } else if (popup) {
            popup->reject();
        }
        return popup != nullptr;
    };

    QPointer<QWidget> form = openFilled(route, true);
    ASSERT_FALSE(form.isNull());
    QList<int> found;
    const QList<QComboBox *> boxes = form->findChildren<QComboBox *>();
    for (int i = 0; i < boxes.size(); ++i)
        if (typableCodeBox(boxes.at(i)))
            found << i;
    closeForm(form);

    for (const int index : found) {
        form = openFilled(route, true);
        ASSERT_FALSE(form.isNull());
        QPointer<QComboBox> box = form->findChildren<QComboBox *>().value(index);
        ASSERT_FALSE(box.isNull());
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_TRUE(typableCodeBox(box));
        // A code of the box's own: its list's first, or its lookup's first row chosen.
        QString code;
        auto *lookup = qobject_cast<LookupCombo *>(box.data());
        if (lookup && lookup->onDropDown) {
            box->setFocus(Qt::OtherFocusReason);
            settle();
            choosing = true;
            box->showPopup();
            settle();
            // A list that offered no row chose nothing: the box's text (one
            // the screen put in) is no code of its list.
            const bool chosen = !choosing;
            choosing = false;
            ASSERT_FALSE(box.isNull());
            // A choice moves on from the box (its Tab comes after the list closes).
            QApplication::setActiveWindow(box->window());
            (void)QTest::qWaitFor([&] {
                const QWidget *focus = QApplication::focusWidget();
                return box.isNull() || (focus && focus != box && !box->isAncestorOf(focus));
            }, 1000);
            settle();
            ASSERT_FALSE(box.isNull());
            if (chosen)
                code = box->currentText().trimmed();
        } else {
            for (int i = 0; i < box->count() && code.isEmpty(); ++i)
                code = box->itemText(i).trimmed();
        }
        const auto typeAndTab = [&](const QString &typed) {
            QApplication::setActiveWindow(box->window());
            box->setFocus(Qt::OtherFocusReason);
            settle();
            box->lineEdit()->selectAll();
            messages.clear();
            QTest::keyClicks(box->lineEdit(), typed);
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : box->lineEdit(), Qt::Key_Tab);
            settle();
        };

        // (A list-only box the kit made take typing.)
        const bool wasListOnly = box->property("wmsMadeTypable").toBool();
        // No code of any list, and within the shortest code box (a country
        // code holds 5 characters and says so of a sixth).
        typeAndTab(QStringLiteral("NOSUC"));
        ASSERT_FALSE(box.isNull());
        if (!isTypedCodeBox(box)) {
            // Its lookup showed it to be no code box: what was typed stays;
            // a list-only box the kit made take typing is a list only again,
            // holding none of it.
            settle();
            ASSERT_FALSE(box.isNull());
            if (wasListOnly) {
                EXPECT_FALSE(box->isEditable()) << "a list only box still takes typing";
                EXPECT_NE(box->currentText().trimmed().toStdString(), "NOSUC") << "the text typed stayed in a list";
            } else {
                EXPECT_EQ(box->currentText().trimmed().toStdString(), "NOSUC") << "the text typed did not stay";
            }
            closeForm(form);
            continue;
        }
        // What the lookup needs first ("Please specify client code", "Choose a
        // task of the list first."): said in its own words, never naming the
        // code, which stays unchecked; the focus goes where the Tab sent it,
        // so the box asked for can be reached.
        const bool needsFirst = !boxTexts().empty() && boxTexts().find("NOSUC") == std::string::npos;
        EXPECT_TRUE(needsFirst || boxTexts().find("NOSUC not found.") != std::string::npos)
            << "the unknown code is not said: " << boxTexts();
        EXPECT_EQ(box->currentText().trimmed().toStdString(), "NOSUC") << "the code typed did not stay";
        if (!needsFirst) {
            const QWidget *focus = QApplication::focusWidget();
            EXPECT_TRUE(focus == box || box->isAncestorOf(focus)) << "the unknown code is not there to correct";
            EXPECT_EQ(box->lineEdit()->selectedText().trimmed().toStdString(), "NOSUC");
        }
        // Said once: nothing more of it as the box waits for correcting.
        EXPECT_EQ(messages.texts().filter(QStringLiteral("NOSUC")).size(), needsFirst ? 0 : 1) << boxTexts();

        if (!code.isEmpty() && !needsFirst) {
            typeAndTab(code);
            ASSERT_FALSE(box.isNull());
            EXPECT_EQ(boxTexts().find("not found"), std::string::npos) << code.toStdString() << ": " << boxTexts();
            EXPECT_EQ(box->currentText().trimmed(), code);
            EXPECT_NE(QApplication::focusWidget(), box->lineEdit()) << "Tab left the focus in the box";
        } else {
            // The screen closed with the unknown code still in its box says no more of it.
            messages.clear();
            closeForm(form);
            EXPECT_EQ(boxTexts().find("NOSUC"), std::string::npos) << "said again as its screen closed: " << boxTexts();
            continue;
        }
        closeForm(form);
    }
    closer.answer = {};
    expectQuiet(closer);
}

// A grid column whose cells are edited in a lookup box of warehouses.
class WarehouseCellEditor final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        LookupCombo *box = makeCombo(parent, QStringLiteral("cboCellWarehouse"));
        box->onDropDown = [box] {
            Popup_Select(QStringLiteral("WAREHOUSE"), box, box->currentText(), QString(), QString());
        };
        return box;
    }
};

// Boxes a screen makes after it loaded (a page or a line built on demand, a
// box given its lookup later), made on every screen once it shows: a lookup
// box built with a page shown later, a box shown first and given its lookup
// afterwards, a list-only box a code-list loader fills, and a grid column's
// cell editor that picks a warehouse. Each takes a typed code as the boxes
// made with the screen do: an unknown one is said ("ZQ9X not found.") and
// stays selected with the focus back in its box (the cell keeps what it
// held); a code of its own is taken without a word, the focus moving on (into
// the cell).
TEST_P(EveryFoundCodeBox, ABoxMadeAfterTheScreenLoadedTakesATypedCodeToo)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    closer.answer = [](QWidget *modal) {
        auto *popup = qobject_cast<QDialog *>(modal);
        if (modal->objectName() != QLatin1String("frmPopupHelp") || !popup)
            return false;
        popup->reject();
        return true;
    };
    // (Nothing typed into the screen's own boxes: none of them holds the
    // focus for correcting. A screen that opens in its empty client box,
    // which it refuses to leave empty, has its client typed first, as a user
    // types it.)
    QPointer<QWidget> form = openFilled(route);
    ASSERT_FALSE(form.isNull());
    QWidget *openedIn = QApplication::focusWidget();
    const auto *opening = qobject_cast<QComboBox *>(openedIn);
    if (!opening && openedIn)
        opening = qobject_cast<QComboBox *>(openedIn->parentWidget());
    if (opening && opening->objectName() == u"cboClient" && opening->currentText().trimmed().isEmpty()) {
        closeForm(form);
        form = openFilled(route, true);
    }
    ASSERT_FALSE(form.isNull());
    ASSERT_TRUE(dynamic_cast<FormBase *>(form.data()) && dynamic_cast<FormBase *>(form.data())->isLoaded());

    const auto warehouseLookup = [](LookupCombo *box) {
        return [box] { Popup_Select(QStringLiteral("WAREHOUSE"), box, box->currentText(), QString(), QString()); };
    };
    // A page built now and shown afterwards, over the screen.
    QPointer<QFrame> page = makeNamed<QFrame>(form, QStringLiteral("fraBuiltLater"));
    page->hide();
    QPointer<LookupCombo> built = makeCombo(page, QStringLiteral("cboBuiltLater"));
    built->onDropDown = warehouseLookup(built);
    QPointer<LookupCombo> givenLater = makeCombo(page, QStringLiteral("cboGivenLookupLater"));
    QPointer<QComboBox> filled = makeNamed<QComboBox>(page, QStringLiteral("cboFilledLater"));
    QPointer<QTableWidget> grid = makeNamed<QTableWidget>(page, QStringLiteral("grdBuiltLater"));
    grid->setRowCount(1);
    grid->setColumnCount(1);
    grid->setItemDelegate(new WarehouseCellEditor(grid));
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("HELD")));
    auto *row = new QHBoxLayout(page);
    row->addWidget(built);
    row->addWidget(givenLater);
    row->addWidget(filled);
    row->addWidget(grid);
    page->adjustSize();
    page->show();
    page->raise();
    settle();
    ASSERT_FALSE(form.isNull());
    ASSERT_FALSE(page.isNull());
    givenLater->onDropDown = warehouseLookup(givenLater);
    Load_All_UOM_Combo(filled);
    ASSERT_GT(filled->count(), 0) << "no unit listed";
    const QString unit = filled->itemText(0).trimmed();

    const auto typeAndTab = [&](QComboBox *box, const QString &typed) {
        QApplication::setActiveWindow(box->window());
        box->setFocus(Qt::OtherFocusReason);
        settle();
        ASSERT_TRUE(box->lineEdit()) << "the box takes no typing";
        box->lineEdit()->selectAll();
        messages.clear();
        QTest::keyClicks(box->lineEdit(), typed);
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : box->lineEdit(), Qt::Key_Tab);
        settle();
    };
    const std::pair<QPointer<QComboBox>, QString> cases[] = {
        {built.data(), QStringLiteral("WH01")}, {givenLater.data(), QStringLiteral("WH01")}, {filled, unit}};
    for (const auto &[box, known] : cases) {
        ASSERT_FALSE(form.isNull());
        ASSERT_FALSE(box.isNull());
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_NO_FATAL_FAILURE(typeAndTab(box, QStringLiteral("ZQ9X")));
        ASSERT_FALSE(box.isNull());
        EXPECT_TRUE(isTypedCodeBox(box)) << "not a code box";
        EXPECT_EQ(messages.texts().filter(QStringLiteral("ZQ9X not found.")).size(), 1) << boxTexts();
        EXPECT_EQ(box->currentText().trimmed().toStdString(), "ZQ9X") << "the code typed did not stay";
        const QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == box.data() || box->isAncestorOf(focus)) << "the unknown code is not there to correct";
        EXPECT_EQ(box->lineEdit()->selectedText().trimmed().toStdString(), "ZQ9X");

        ASSERT_NO_FATAL_FAILURE(typeAndTab(box, known));
        ASSERT_FALSE(box.isNull());
        EXPECT_EQ(boxTexts().find("not found"), std::string::npos) << known.toStdString() << ": " << boxTexts();
        EXPECT_EQ(box->currentText().trimmed(), known);
        focus = QApplication::focusWidget();
        EXPECT_FALSE(focus == box.data() || box->isAncestorOf(focus)) << "Tab left the focus in the box";
    }

    // The grid's cell, edited in its lookup box.
    ASSERT_FALSE(grid.isNull());
    QApplication::setActiveWindow(grid->window());
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentCell(0, 0);
    grid->editItem(grid->item(0, 0));
    settle();
    QPointer<LookupCombo> editor = grid->findChild<LookupCombo *>(QStringLiteral("cboCellWarehouse"));
    ASSERT_FALSE(editor.isNull()) << "the cell opened no editor";
    ASSERT_NO_FATAL_FAILURE(typeAndTab(editor, QStringLiteral("ZQ9X")));
    ASSERT_FALSE(grid.isNull());
    EXPECT_EQ(grid->item(0, 0)->text().toStdString(), "HELD") << "the unknown code went into the cell";
    ASSERT_FALSE(editor.isNull()) << "the editor closed on the unknown code";
    EXPECT_EQ(messages.texts().filter(QStringLiteral("ZQ9X not found.")).size(), 1) << boxTexts();
    EXPECT_EQ(editor->currentText().trimmed().toStdString(), "ZQ9X") << "the code typed did not stay";
    EXPECT_EQ(QApplication::focusWidget(), editor.data()) << "the unknown code is not there to correct";
    ASSERT_NO_FATAL_FAILURE(typeAndTab(editor, QStringLiteral("WH01")));
    ASSERT_FALSE(grid.isNull());
    EXPECT_EQ(boxTexts().find("not found"), std::string::npos) << boxTexts();
    EXPECT_EQ(grid->item(0, 0)->text().toStdString(), "WH01");
    EXPECT_TRUE(editor.isNull() || !editor->isVisible()) << "the editor stayed open on a known code";

    delete page;
    closeForm(form);
    closer.answer = {};
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryFoundCodeBox, ::testing::ValuesIn(routesWhere(true)), routeName);


// ---- every key box that picks a code -------------------------------------------

// Every screen the menu opens (with its client filled), the boxes of its key
// that pick from a list of codes found from the screen itself: a lookup box
// the screen marks as a box of its key (a company, an airline, a country, a
// warehouse), not a document's number (loadTypedKey: the key-box table) and
// not a client (the client boxes' own suite). An unknown code typed and left
// with Tab is said, stays in the box selected and keeps the focus there; a
// key the user gives (a new record's code, an ID, a file) is in the table
// below and takes what is typed.
using EveryFoundKeyCodeBox = FoundBoxCases;

TEST_P(EveryFoundKeyCodeBox, AnUnknownCodeIsSaidAndKept)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    // Keys the user gives: a new record's code, an ID, a file.
    const QStringList takesTypedKey = {
        QStringLiteral("frmProduct.cboItem"),            // a new product
        QStringLiteral("frmProductPrice.cboRefNo"),      // a new price reference
        QStringLiteral("frmStockMaintain.cboPallet"),    // a pallet ID scanned
        QStringLiteral("frmQueryPltLoc.cboPltLoc"),      // a pallet or location asked for
        QStringLiteral("frmPackCtnItem.cboShipmentNo"),  // the shipment packed into
        QStringLiteral("frmInterfaceManual.cboFileName"), // a file
    };

    QPointer<QWidget> form = openFilled(route, true);
    ASSERT_FALSE(form.isNull());
    QList<int> keyCodeBoxes;
    const QList<LookupCombo *> boxes = typedLookupBoxes(form);
    for (int i = 0; i < boxes.size() && !form.isNull(); ++i) {
        QPointer<LookupCombo> box = boxes.at(i);
        if (!typable(box) || !box->onDropDown || !holdsScreenKey(box) || isKeyBox(box)
            || box->property("wmsClientBox").toBool()
            || takesTypedKey.contains(route.formName + u'.' + box->objectName()))
            continue;
        box->showPopup();
        settle();
        if (!box.isNull() && lookupKindOf(box) != u"CLIENT")
            keyCodeBoxes << i;
    }
    closeForm(form);

    for (const int index : keyCodeBoxes) {
        form = openFilled(route, true);
        ASSERT_FALSE(form.isNull());
        QPointer<LookupCombo> box = typedLookupBoxes(form).value(index);
        ASSERT_FALSE(box.isNull());
        SCOPED_TRACE(box->objectName().toStdString());
        if (!typable(box)) {
            closeForm(form);
            continue;
        }
        QApplication::setActiveWindow(box->window());
        box->setFocus(Qt::OtherFocusReason);
        settle();
        box->lineEdit()->selectAll();
        messages.clear();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("ZZQ9"));
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : box->lineEdit(), Qt::Key_Tab);
        settle();
        ASSERT_FALSE(form.isNull());
        ASSERT_FALSE(box.isNull());
        // What the lookup needs first ("Please specify Company") is said
        // instead, the code kept unchecked and the focus free to go there.
        const bool needsFirst = !boxTexts().empty() && boxTexts().find("ZZQ9") == std::string::npos;
        EXPECT_FALSE(boxTexts().empty()) << "the unknown code is taken silently";
        EXPECT_EQ(box->currentText().trimmed().toStdString(), "ZZQ9") << "the code typed did not stay";
        // (A screen that checks the code in its own words says it and leaves
        // the focus to go on: its save refuses it.)
        focus = QApplication::focusWidget();
        if (isTypedCodeBox(box) && !needsFirst)
            EXPECT_TRUE(focus == box || box->isAncestorOf(focus)) << "the unknown code is not there to correct";
        closeForm(form);
    }
    closer.answer = {};
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryFoundKeyCodeBox, ::testing::ValuesIn(routesWhere(true)), routeName);

QWidget *openingKeyBox(QWidget *form);

// ---- Clear drops a code typed, never checks it ---------------------------------

// Every screen the menu opens that offers Clear, every box of the kit's code
// rules it shows (a code box, a client box, a box naming its code beside
// it), key box or not: an unknown code typed and Clear (F6) straight from
// the box, and the same code typed, left with Tab (said once) and then
// Clear (its button, as F6 gives it), are not said (again): Clear clears,
// the box emptied, the cursor in a key box of the screen. (Its leaving check ran as Clear moved the focus
// on: "not found" again, the code kept, the screen never cleared.)
using EveryCodeBoxCleared = FoundBoxCases;

TEST_P(EveryCodeBoxCleared, ClearDropsAnUnknownCodeWithoutSayingItAgain)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    QPointer<QWidget> form = openFilled(route, true);
    ASSERT_FALSE(form.isNull());
    if (!window->isButtonEnabled(QStringLiteral("cmdClear"))) {
        closeForm(form);
        expectQuiet(closer);
        return;
    }
    // (A box whose screen checks its code in its own words is not said
    // again either; what its own Clear keeps of it is its screen's.)
    const auto kitRuled = [](const QWidget *box) {
        return isTypedCodeBox(box) || box->property("wmsClientBox").toBool() || typedNameBoxOf(box);
    };
    const auto ruled = [&](const QWidget *box) { return kitRuled(box) || checksItsOwnCodeBox(box); };
    QStringList names;
    for (LookupCombo *box : typedLookupBoxes(form))
        if (typable(box) && ruled(box) && !names.contains(box->objectName()))
            names << box->objectName();
    // Clear - F6 as its button gives it (a screen whose scanner takes the
    // keys offers it by the button alone), the user in the screen's window.
    const auto pressClear = [&](QWidget *box) {
        QApplication::setActiveWindow(form->window());
        if (!QApplication::focusWidget() || !form->isAncestorOf(QApplication::focusWidget()))
            box->setFocus(Qt::OtherFocusReason);
        settle();
        messages.clear();
        window->pressButton(QStringLiteral("cmdClear"));
        settle();
        // A Clear that asks first (edits to lose) is agreed to.
        if (!form.isNull() && messages.texts().filter(QStringLiteral("Changes may be lost")).size() == 1) {
            messages.clear();
            messages.answer(Msg::Yes);
            window->pressButton(QStringLiteral("cmdClear"));
            settle();
        }
    };
    for (const QString &name : std::as_const(names)) {
        for (const bool leftFirst : {false, true}) {
            SCOPED_TRACE(name.toStdString() + (leftFirst ? ", left with Tab first" : ", Clear straight from it"));
            if (form.isNull())
                form = openFilled(route, true);
            ASSERT_FALSE(form.isNull());
            QPointer<LookupCombo> box = form->findChild<LookupCombo *>(name);
            if (box.isNull() || !typable(box) || !ruled(box))
                continue;
            QApplication::setActiveWindow(box->window());
            box->setFocus(Qt::OtherFocusReason);
            settle();
            if (box.isNull() || !box->hasFocus() || !box->lineEdit())
                continue;
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), QStringLiteral("ZZQ9"));
            if (leftFirst) {
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : box->lineEdit(), Qt::Key_Tab);
                settle();
            }
            ASSERT_FALSE(form.isNull());
            ASSERT_FALSE(box.isNull());
            if (box->currentText().trimmed() != u"ZZQ9")
                continue; // (a box that took it otherwise: its rule's own test)
            pressClear(box);
            ASSERT_FALSE(form.isNull()) << "Clear closed the screen";
            EXPECT_TRUE(messages.texts().filter(QStringLiteral("ZZQ9")).isEmpty())
                << "Clear said the code again: " << boxTexts();
            ASSERT_FALSE(box.isNull());
            if (kitRuled(box))
                EXPECT_NE(box->currentText().trimmed().toStdString(), "ZZQ9") << "Clear left the code typed";
            const QWidget *focus = QApplication::focusWidget();
            bool inKeyBox = false;
            for (const QWidget *w = focus; w && w != form.data(); w = w->parentWidget())
                inKeyBox = inKeyBox || holdsScreenKey(w);
            if (openingKeyBox(form))
                EXPECT_TRUE(inKeyBox) << "after Clear the cursor is in "
                                      << (focus ? focus->objectName().toStdString() : std::string("nothing"));
        }
    }
    closeForm(form);
    closer.answer = {};
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryCodeBoxCleared, ::testing::ValuesIn(routesWhere(true)), routeName);

// ---- a client list escaped keeps the client ----------------------------------------

// Every screen the menu opens, every client box found by its list (as the
// client boxes' suite finds them): a client's code begun in it ("ZQ", no
// client's: the list offers nothing, or is escaped), its list opened, leaves
// the box holding what was typed, neither emptied nor the current client put in.
using EveryClientListEscaped = FoundBoxCases;

TEST_P(EveryClientListEscaped, KeepsWhatTheBoxHeld)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    QPointer<QWidget> form = openFilled(route);
    ASSERT_FALSE(form.isNull());
    QList<int> clientBoxes;
    {
        const QList<LookupCombo *> boxes = typedLookupBoxes(form);
        for (int i = 0; i < boxes.size() && !form.isNull(); ++i) {
            QPointer<LookupCombo> box = boxes.at(i);
            if (!typable(box) || !box->onDropDown)
                continue;
            box->showPopup();
            settle();
            if (!box.isNull() && lookupKindOf(box) == u"CLIENT")
                clientBoxes << i;
        }
    }
    closeForm(form);
    const QString current = pickers::currentClient();
    const QString typed = QStringLiteral("ZQ");
    for (const int index : std::as_const(clientBoxes)) {
        form = openFilled(route);
        ASSERT_FALSE(form.isNull());
        // A current client there is: an escaped list must not put it in.
        pickers::setCurrentClient(QString::fromLatin1(typedClientNeeds(route.optionName).known));
        QPointer<LookupCombo> box = typedLookupBoxes(form).value(index);
        ASSERT_FALSE(box.isNull());
        SCOPED_TRACE(box->objectName().toStdString());
        if (!typable(box)) {
            closeForm(form);
            continue;
        }
        QApplication::setActiveWindow(box->window());
        box->setFocus(Qt::OtherFocusReason);
        settle();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), typed);
        closer.closed.clear();
        box->showPopup(); // its list, escaped by the closer
        settle();
        ASSERT_FALSE(form.isNull());
        ASSERT_FALSE(box.isNull());
        EXPECT_EQ(box->currentText().trimmed().toStdString(), typed.toStdString())
            << "the escaped list changed the box (lists closed: " << closer.closed.join(u'|').toStdString() << ")";
        closeForm(form);
    }
    pickers::setCurrentClient(current);
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryClientListEscaped, ::testing::ValuesIn(routesWhere(true)), routeName);
// ---- every screen with a list opens with the cursor in its key box ------------------

// The key box a screen opening or cleared puts the cursor in: its first key
// box that Tab reaches and that is empty, else its first key box; null when
// the screen has none.
QWidget *openingKeyBox(QWidget *form)
{
    QWidget *first = nullptr;
    for (QWidget *next = form->nextInFocusChain(); next && next != form; next = next->nextInFocusChain()) {
        bool readOnly = false;
        if (!form->isAncestorOf(next) || !holdsScreenKey(next) || !next->isVisible() || !next->isEnabled()
            || !(next->focusPolicy() & Qt::TabFocus) || next->focusProxy() || (typingBoxState(next, &readOnly) && readOnly))
            continue;
        if (controlText(next).trimmed().isEmpty())
            return next;
        if (!first)
            first = next;
    }
    return first;
}

// The lists a screen shows (a letters list, its codes, a document's lines):
// the controls a focus Qt hands on lands in when the first control made is a list.
QStringList shownLists(QWidget *form)
{
    QStringList names;
    for (const QAbstractItemView *list : form->findChildren<QAbstractItemView *>())
        if (list->isVisible() && (list->focusPolicy() & Qt::TabFocus) && !qobject_cast<const QComboBox *>(list->parentWidget()))
            names << list->objectName();
    return names;
}

using EveryScreenWithAList = OneProgramCases<MenuRoute>;

// Every menu screen that shows a list and has a key box opens with the
// cursor in a box to type in, never in a list, on its tabs or nowhere: where
// Qt would hand the focus to a list (the first control the screen made), the
// key box takes it. A screen with a letters list beside its codes (the kit's,
// isLettersList) opens with it in its key box exactly: a code typed at once
// after the menu choice lands there, never in the letters. The screens are
// those of the menu that show a list once opened: none is named here.
TEST_P(EveryScreenWithAList, OpensWithTheCursorInItsKeyBox)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    QPointer<QWidget> form = open(route);
    ASSERT_FALSE(form.isNull());
    QApplication::setActiveWindow(form->window());
    settle();
    ASSERT_FALSE(form.isNull());
    QWidget *keyBox = openingKeyBox(form);
    const QStringList lists = shownLists(form);
    if (keyBox && !lists.isEmpty() && window->activeScreen() == form.data()) {
        QWidget *focus = QApplication::focusWidget();
        bool lettersList = false;
        for (const QWidget *list : form->findChildren<QWidget *>())
            lettersList = lettersList || (list->isVisible() && isLettersList(list));
        const std::string seen = route.formName.toStdString() + " (lists " + lists.join(u' ').toStdString()
                                 + ") opens with the focus on " + (focus ? focus->metaObject()->className() : "nothing")
                                 + ' ' + (focus ? focus->objectName().toStdString() : std::string()) + "; its key box is "
                                 + keyBox->objectName().toStdString();
        bool inList = false;
        for (const QWidget *w = focus; w; w = w->parentWidget())
            inList = inList || qobject_cast<const QAbstractItemView *>(w);
        EXPECT_TRUE(focus && form->isAncestorOf(focus) && !inList && takesEntries(focus)) << seen;
        if (lettersList)
            EXPECT_TRUE(focus && (focus == keyBox || keyBox->isAncestorOf(focus))) << seen;
    }
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryScreenWithAList, ::testing::ValuesIn(routesWhere(true)), routeName);

using EveryScreenWithAKeyBox = OneProgramCases<MenuRoute>;

// Every menu screen with an empty key box opens with the cursor in its first
// empty key box (in the tab order), unless the screen itself put it in a box as it opened (its load or
// first activation): the first control Qt hands the focus to (a key box that
// holds its default, a warehouse, a company, a date) keeps no cursor, so a
// code typed at once never replaces a key shown. None is named here.
TEST_P(EveryScreenWithAKeyBox, OpensInAnEmptyKeyBoxUnlessItChoseABox)
{
    const MenuRoute route = GetParam();
    ModalCloser closer;
    QPointer<QWidget> form = open(route);
    ASSERT_FALSE(form.isNull());
    QApplication::setActiveWindow(form->window());
    settle();
    ASSERT_FALSE(form.isNull());
    QWidget *keyBox = openingKeyBox(form);
    if (keyBox && controlText(keyBox).trimmed().isEmpty() && window->activeScreen() == form.data()) {
        QWidget *focus = QApplication::focusWidget();
        bool chosen = false;
        QWidget *focusKey = nullptr;
        for (QWidget *w = focus; w && w != form.data(); w = w->parentWidget()) {
            chosen = chosen || isOpeningFocusChoice(w);
            if (!focusKey && holdsScreenKey(w))
                focusKey = w;
        }
        const std::string seen = route.formName.toStdString() + " opens with the focus on "
                                 + (focus ? focus->metaObject()->className() : "nothing") + ' '
                                 + (focus ? focus->objectName().toStdString() : std::string())
                                 + (focusKey ? " holding \"" + controlText(focusKey).toStdString() + '"' : std::string())
                                 + "; its first empty key box is " + keyBox->objectName().toStdString();
        ASSERT_TRUE(focus && form->isAncestorOf(focus)) << seen;
        if (chosen)
            EXPECT_TRUE(takesEntries(focus)) << seen;
        else
            EXPECT_EQ(focusKey, keyBox) << seen;
    }
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    expectQuiet(closer);
}

INSTANTIATE_TEST_SUITE_P(Program, EveryScreenWithAKeyBox, ::testing::ValuesIn(routesWhere(true)), routeName);


// ---- a key typed over what is typed: looked up first --------------------------


// The screens whose record takes a value only from a dialog it opens (no box
// of it takes typing or a pick): the button, the dialog's box and a value
// it takes, given with the dialog's Done.
struct DialogEditRow
{
    const char *form, *button, *dialog, *box, *value, *shownIn;
};
const DialogEditRow dialogEdits[] = {
    {"frmTruckLoading", "cmdDeliveryData", "frmDeliveryData", "cboVehicle", "TRK01", "txtVehicle"},
};

// Every key box, its demo document loaded and an edit made in a box of the
// record (" ZQ" typed at the end of a text; where none takes text, a figure
// or a date changed, else a value picked from a lookup's list, else a value
// given in the screen's dialog, dialogEdits): a key that names no document,
// typed and Tab, is looked up before anything is asked: it is said ("<what>
// <key> not found.") and asks nothing, and the edit stays (where an unknown
// number starts a new document, its clearing asks first, and No keeps it).
// The demo key typed again and Tab finds the document and then asks once;
// No keeps the edit (a screen that reads nothing again for the key it shows
// asks nothing and keeps it too). A key box its screen locks while its
// document shows, or a document that takes no edit, is tried over no
// document: the screen cleared and the boxes filled first filled again, the
// edit a new document's, over which a key typed is looked up first all the
// same (an unknown number starting a new document keeps it, asking nothing;
// the demo key asks once).
TEST_P(EveryKeyBox, AKeyTypedOverEditsIsLookedUpBeforeAnythingIsAsked)
{
    const KeyBoxRow row = GetParam();
    if (!row.key)
        GTEST_SKIP() << row.shows;
    QString key;
    ASSERT_NO_FATAL_FAILURE(knownKey(row, &key));
    ModalCloser closer;
    // A lookup's list picks its first row; a dialog of dialogEdits takes its value.
    bool choosing = false;
    const DialogEditRow *dialogEdit = nullptr;
    for (const DialogEditRow &d : dialogEdits)
        if (QLatin1String(d.form) == QLatin1String(row.form))
            dialogEdit = &d;
    closer.answer = [&choosing, &dialogEdit](QWidget *modal) {
        if (dialogEdit && modal->objectName() == QLatin1String(dialogEdit->dialog)) {
            if (auto *box = modal->findChild<QWidget *>(QLatin1String(dialogEdit->box)))
                setControlText(box, QString::fromLatin1(dialogEdit->value));
            if (auto *done = modal->findChild<QPushButton *>(QStringLiteral("cmdUpdate")))
                done->click();
            return true;
        }
        if (modal->objectName() != QLatin1String("frmPopupHelp"))
            return false;
        auto *popup = qobject_cast<QDialog *>(modal);
        auto *grid = modal->findChild<FlexGrid *>(QStringLiteral("Grid"));
        auto *select = modal->findChild<QPushButton *>(QStringLiteral("cmdSelect"));
        if (choosing && grid && select && pickRow(grid, 1) && select->isEnabled()) {
            choosing = false;
            select->click();
        } else if (popup) {
            popup->reject();
        }
        return popup != nullptr;
    };
    QPointer<QWidget> form;
    QWidget *box = nullptr;
    QWidget *shows = nullptr;
    ASSERT_NO_FATAL_FAILURE(openAndType(row, key, &form, &box, &shows));
    const QPointer<QWidget> keyBox(box);
    const auto takesAKey = [&keyBox] {
        auto *combo = qobject_cast<QComboBox *>(keyBox.data());
        return !keyBox.isNull() && keyBox->isEnabled() && !isControlLocked(keyBox)
               && !(combo && combo->lineEdit() && combo->lineEdit()->isReadOnly());
    };
    QString typed;
    QPointer<QWidget> field;
    const auto editShown = [&] {
        field = FoundBoxCases::typeAtTheEndOfAField(form, &typed);
        if (field.isNull() && !form.isNull())
            field = FoundBoxCases::changeAWholeValueField(form, &typed);
        for (LookupCombo *lookup : form.isNull() || !field.isNull() ? QList<LookupCombo *>() : form->findChildren<LookupCombo *>()) {
            const QPointer<LookupCombo> kept(lookup);
            if (!FoundBoxCases::typable(lookup) || !lookup->onDropDown || !isRecordField(lookup) || isKeyBox(lookup)
                || holdsScreenKey(lookup) || lookupKindOf(lookup) == u"CLIENT")
                continue;
            kept->setFocus(Qt::OtherFocusReason);
            settle();
            if (form.isNull() || kept.isNull())
                break;
            const QString before = kept->currentText();
            choosing = true;
            kept->showPopup();
            settle();
            choosing = false;
            if (form.isNull() || kept.isNull())
                break;
            if (kept->currentText() != before && editedFields(form).contains(kept.data())) {
                typed = kept->currentText();
                field = kept.data();
                break;
            }
        }
    };
    // The boxes shown first, else those of another page or choice of the
    // screen's tabs, else a dialog's value.
    QList<QPair<QPointer<QTabBar>, int>> shownFirst;
    const auto edit = [&] {
        editShown();
        // (The pages chosen to find a box are put back as they were: the
        // key is typed where the user types it.)
        shownFirst.clear();
        for (QTabBar *bar : form.isNull() ? QList<QTabBar *>() : form->findChildren<QTabBar *>())
            shownFirst.append({bar, bar->currentIndex()});
        for (int pass = 0; pass < 3 && field.isNull() && !form.isNull(); ++pass) {
            QList<QPointer<QTabBar>> bars;
            for (QTabBar *bar : form->findChildren<QTabBar *>())
                if (bar->isVisible() && bar->isEnabled())
                    bars << bar;
            for (const QPointer<QTabBar> &bar : std::as_const(bars)) {
                for (int i = 0; !bar.isNull() && i < bar->count() && field.isNull() && !form.isNull(); ++i) {
                    if (i == bar->currentIndex() || !bar->isTabEnabled(i))
                        continue;
                    bar->setCurrentIndex(i);
                    emit bar->tabBarClicked(i);
                    settle();
                    if (!form.isNull())
                        editShown();
                }
                if (!field.isNull() || form.isNull())
                    break;
            }
        }
        if (field.isNull() && !form.isNull() && dialogEdit) {
            if (auto *button = form->findChild<QPushButton *>(QLatin1String(dialogEdit->button)); button && button->isEnabled()) {
                button->click();
                settle();
            }
            if (!form.isNull()) {
                field = form->findChild<QWidget *>(QLatin1String(dialogEdit->shownIn));
                typed = field.isNull() ? QString() : controlText(field);
                // A value the dialog's Done stored at once (a load that holds
                // orders keeps its transport) is no edit to lose: tried over a
                // new document.
                if (typed != QLatin1String(dialogEdit->value) || !hasUnsavedEdits(form))
                    field = nullptr;
            }
        }
    };
    // A row whose unknown number starts a new document asks over the
    // document shown whether or not the key is looked up first: it is tried
    // over a new document as well, where a key looked up first asks nothing.
    bool overDocumentTried = false;
    for (int round = 0; round < 2; ++round) {
        if (round == 1 && !(QLatin1String(row.unknown).isEmpty() && overDocumentTried))
            break;
        field = nullptr;
        typed.clear();
        bool overDocument = round == 0 && takesAKey();
        if (overDocument)
            edit();
        if (field.isNull() && !form.isNull()) {
            overDocument = false;
            messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
            window->pressButton(QStringLiteral("cmdClear"));
            settle();
            messages.answerByText(QStringLiteral("Changes may be lost"));
            ASSERT_FALSE(form.isNull());
            ASSERT_NO_FATAL_FAILURE(fillFirst(form, row.before));
            ASSERT_TRUE(takesAKey()) << "the key box takes no key after Clear";
            ASSERT_FALSE(hasUnsavedEdits(form)) << "edits after Clear: " << editedFields(form).size();
            edit();
        }
        SCOPED_TRACE(overDocument ? "over the document shown" : "over a new document");
        ASSERT_FALSE(form.isNull());
        if (field.isNull()) {
            // A screen whose record takes nothing of the user's (none, or every
            // box locked) has no edit to lose.
            bool takes = false;
            for (QWidget *w : form->findChildren<QWidget *>())
                takes = takes || (isRecordField(w) && !isControlLocked(w));
            if (!takes) {
                messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
                window->pressButton(QStringLiteral("cmdBack"));
                settle();
                messages.answerByText(QStringLiteral("Changes may be lost"));
                GTEST_SKIP() << "the record takes no edit";
            }
            QStringList fields;
            for (QWidget *w : form->findChildren<QWidget *>())
                if (isRecordField(w))
                    fields << w->objectName() + u'(' + QString::fromLatin1(w->metaObject()->className())
                                  + QString::fromLatin1(w->isVisible() ? "" : " hidden") + QString::fromLatin1(w->isEnabled() ? "" : " disabled")
                                  + QString::fromLatin1(isControlLocked(w) ? " locked" : "") + QString::fromLatin1(isTypedCodeBox(w) ? " code" : "")
                                  + QString::fromLatin1(isWholeValueBox(w) ? " whole" : "") + u')';
            FAIL() << "no box of the record takes an edit; the record's boxes: " << fields.join(u' ').toStdString();
        }
        SCOPED_TRACE(field->objectName().toStdString());
        ASSERT_TRUE(hasUnsavedEdits(form)) << "edited and no edit";
        QApplication::setActiveWindow(form->window());
        settle();
        ASSERT_FALSE(form.isNull());
        // The key box's page in front again (an edit made on another page): the
        // pages shown first where the key box takes no cursor on this one.
        if (!keyBox.isNull() && keyBox->isVisible()) {
            keyBox->setFocus(Qt::OtherFocusReason);
            settle();
            ASSERT_FALSE(form.isNull() || keyBox.isNull());
            const QWidget *focus = QApplication::focusWidget();
            if (!(focus == keyBox || keyBox->isAncestorOf(focus)))
                for (const auto &[bar, index] : std::as_const(shownFirst))
                    if (!bar.isNull() && bar->currentIndex() != index) {
                        bar->setCurrentIndex(index);
                        emit bar->tabBarClicked(index);
                        settle();
                    }
            ASSERT_FALSE(form.isNull() || keyBox.isNull());
        }
        for (QTabBar *bar : keyBox.isNull() || keyBox->isVisible() ? QList<QTabBar *>() : form->findChildren<QTabBar *>()) {
            const QPointer<QTabBar> kept(bar);
            for (int i = 0; !kept.isNull() && kept->isVisible() && i < kept->count() && !keyBox.isNull() && !keyBox->isVisible(); ++i) {
                kept->setCurrentIndex(i);
                emit kept->tabBarClicked(i);
                settle();
            }
            if (form.isNull() || keyBox.isNull() || keyBox->isVisible())
                break;
        }
        ASSERT_FALSE(form.isNull() || keyBox.isNull());
        ASSERT_TRUE(keyBox->isVisible()) << "the key box is on no page";
        ASSERT_FALSE(field.isNull());
        ASSERT_EQ(controlText(field), typed) << "the edit was dropped going back to the key's page";
        const auto asked = [this] {
            return messages.texts().filter(QStringLiteral("Changes may be lost when cleared. Proceed?")).size();
        };

        const QString unknown = QString::fromLatin1(row.unknownKey);
        messages.clear();
        messages.answerByText(QStringLiteral("Changes may be lost"), Msg::No);
        ASSERT_NO_FATAL_FAILURE(typeKeyAndTab(keyBox, unknown));
        ASSERT_FALSE(form.isNull());
        if (QLatin1String(row.unknown).isEmpty()) {
            // A new number over the document: its clearing drops the edit, asked
            // first. Over a new document's edits it takes them as they are.
            EXPECT_EQ(asked(), overDocument ? 1 : 0) << boxTexts();
        } else {
            EXPECT_EQ(asked(), 0) << "asked before the key was looked up: " << boxTexts();
            EXPECT_TRUE(messages.texts().contains(QString::fromLatin1(row.unknown) + u' ' + unknown + QStringLiteral(" not found.")))
                << boxTexts();
        }
        ASSERT_FALSE(field.isNull());
        EXPECT_EQ(controlText(field), typed) << "the unknown key dropped the edit";
        // (A new number over a new document's edits takes them as that document's.)
        if (overDocument || !QLatin1String(row.unknown).isEmpty())
            EXPECT_TRUE(hasUnsavedEdits(form));

        messages.clear();
        messages.answerByText(QStringLiteral("Changes may be lost"), Msg::No);
        ASSERT_NO_FATAL_FAILURE(typeKeyAndTab(keyBox, key));
        ASSERT_FALSE(form.isNull());
        // Asked once at most (a screen that reads nothing again for the key it
        // shows, or keeps the edit under the key found, asks nothing), the edit kept.
        EXPECT_LE(asked(), 1) << boxTexts();
        EXPECT_FALSE(boxTexts().find("not found") != std::string::npos) << boxTexts();
        ASSERT_FALSE(field.isNull());
        EXPECT_EQ(controlText(field), typed) << (asked() ? "No did not keep the edit" : "the document was loaded over the edit, unasked");
        overDocumentTried = overDocument;
    }
    messages.clear();
    messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    messages.answerByText(QStringLiteral("Changes may be lost"));
}

// Every key box's screen (the boxes filled first): a value picked from the
// list of each other lookup box is an edit, as one typed is; the demo key
// typed and Tab then asks first ("Changes may be lost when cleared.
// Proceed?"), and No keeps the picks.
TEST_P(EveryKeyBox, AValuePickedFromAListIsAnEditAKeyTypedAsksAbout)
{
    const KeyBoxRow row = GetParam();
    if (!row.key)
        GTEST_SKIP() << row.shows;
    QString key;
    ASSERT_NO_FATAL_FAILURE(knownKey(row, &key));
    ModalCloser closer;
    bool choosing = false;
    closer.answer = [&choosing](QWidget *modal) {
        if (modal->objectName() != QLatin1String("frmPopupHelp"))
            return false;
        auto *popup = qobject_cast<QDialog *>(modal);
        auto *grid = modal->findChild<FlexGrid *>(QStringLiteral("Grid"));
        auto *select = modal->findChild<QPushButton *>(QStringLiteral("cmdSelect"));
        if (choosing && grid && select && pickRow(grid, 1) && select->isEnabled()) {
            choosing = false;
            select->click();
        } else if (popup) {
            popup->reject();
        }
        return popup != nullptr;
    };
    QPointer<QWidget> form;
    QWidget *box = nullptr;
    QWidget *shows = nullptr;
    ASSERT_NO_FATAL_FAILURE(openScreen(row, &form, &box, &shows));
    const QPointer<QWidget> keyBox(box);
    QStringList before;
    for (const QString &step : QString::fromLatin1(row.before).split(u';', Qt::SkipEmptyParts))
        before << step.section(u'=', 0, 0);
    // The boxes filled first are entered and left, as a user who typed them
    // goes on to the next box: what their leaving reads comes before the picks.
    for (const QString &name : std::as_const(before)) {
        if (form.isNull())
            break;
        if (QWidget *filled = shownChild(form, name); filled && filled->isEnabled()) {
            filled->setFocus(Qt::OtherFocusReason);
            settle();
        }
    }
    ASSERT_FALSE(form.isNull());
    QList<QPointer<LookupCombo>> lookups;
    for (LookupCombo *lookup : form->findChildren<LookupCombo *>())
        if (FoundBoxCases::typable(lookup) && lookup->onDropDown && !isKeyBox(lookup) && !holdsScreenKey(lookup)
            && !before.contains(lookup->objectName()) && lookup->objectName() != u"cboClient")
            lookups << lookup;
    QStringList notCounted;
    QList<QPair<QPointer<LookupCombo>, QString>> picked;
    QList<QPointer<LookupCombo>> loaders;
    messages.answerByText(QStringLiteral("Changes may be lost"), Msg::No);
    for (const QPointer<LookupCombo> &lookup : std::as_const(lookups)) {
        if (form.isNull())
            break;
        if (lookup.isNull() || !FoundBoxCases::typable(lookup))
            continue;
        lookup->setFocus(Qt::OtherFocusReason);
        settle();
        if (lookup.isNull() || form.isNull())
            continue;
        // What the box shows once entered (the box left before may fill it).
        const QString shown = lookup->currentText();
        const QList<QWidget *> editedBefore = editedFields(form);
        const QString keyShown = keyBox.isNull() ? QString() : controlText(keyBox);
        choosing = true;
        lookup->showPopup();
        settle();
        choosing = false;
        if (form.isNull() || lookup.isNull() || lookup->currentText() == shown || lookupKindOf(lookup) == u"CLIENT")
            continue;
        // A pick that wrote another key into the key box loaded that
        // document: the pick is a key, no edit (its question is tried below).
        if (!keyBox.isNull() && controlText(keyBox) != keyShown) {
            loaders << lookup;
            continue;
        }
        const QList<QWidget *> edited = editedFields(form);
        if (!edited.contains(lookup.data()) && edited.size() <= editedBefore.size())
            notCounted << lookup->objectName() + QStringLiteral(" (") + shown + QStringLiteral(" -> ") + lookup->currentText() + u')';
        picked.append({lookup, lookup->currentText()});
    }
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(notCounted.isEmpty()) << "picked and not counted as an edit: " << notCounted.join(u' ').toStdString();
    // No keeps what the boxes show now (a later pick may fill a box picked
    // before it, as a bill-to chosen fills its currency).
    for (auto &[lookup, value] : picked)
        if (!lookup.isNull())
            value = lookup->currentText();
    // A list whose pick loads a document, picked again over the picks since,
    // asks first; No keeps them and the document shown.
    const auto picksKept = [&picked] {
        for (const auto &[lookup, value] : std::as_const(picked))
            if (!lookup.isNull())
                EXPECT_EQ(lookup->currentText(), value) << "No did not keep the pick in " << lookup->objectName().toStdString();
    };
    for (const QPointer<LookupCombo> &lookup : std::as_const(loaders)) {
        if (picked.isEmpty() || form.isNull() || lookup.isNull())
            break;
        const QString keyShown = keyBox.isNull() ? QString() : controlText(keyBox);
        lookup->setFocus(Qt::OtherFocusReason);
        settle();
        ASSERT_FALSE(form.isNull() || lookup.isNull());
        messages.clear();
        messages.answerByText(QStringLiteral("Changes may be lost"), Msg::No);
        choosing = true;
        lookup->showPopup();
        settle();
        choosing = false;
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(messages.texts().filter(QStringLiteral("Changes may be lost when cleared. Proceed?")).size(), 1)
            << lookup->objectName().toStdString() << " loaded a document over the values picked: " << boxTexts();
        if (!keyBox.isNull())
            EXPECT_EQ(controlText(keyBox), keyShown);
        picksKept();
    }
    // (A document a pick loaded holds its key: none is typed over it.)
    if (!picked.isEmpty() && loaders.isEmpty() && !keyBox.isNull() && keyBox->isEnabled()) {
        QApplication::setActiveWindow(form->window());
        settle();
        ASSERT_FALSE(form.isNull());
        messages.clear();
        messages.answerByText(QStringLiteral("Changes may be lost"), Msg::No);
        ASSERT_NO_FATAL_FAILURE(typeKeyAndTab(keyBox, key));
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(messages.texts().filter(QStringLiteral("Changes may be lost when cleared. Proceed?")).size(), 1)
            << "the document loaded over the values picked: " << boxTexts();
        picksKept();
    }
    if (qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
        std::cerr << lookups.size() << " lookups, " << picked.size() << " picked" << std::endl;
    messages.clear();
    messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
    window->pressButton(QStringLiteral("cmdBack"));
    settle();
    messages.answerByText(QStringLiteral("Changes may be lost"));
}

} // namespace
