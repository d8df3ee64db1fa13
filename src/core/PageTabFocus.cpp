#include "core/PageTabFocus.h"

#include "core/AppFilter.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/FormSteps.h"
#include "core/ControlEvents.h"
#include "core/KeyBox.h"
#include "core/LookupCombo.h"
#include "core/PickerButton.h"
#include "core/TypeAhead.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QMdiArea>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTimer>

#include <utility>

namespace wms {

namespace {

// The screen a control belongs to: the widget an MDI child window holds, or
// the control's own window.
QWidget *screenOf(QWidget *control)
{
    QWidget *w = control;
    while (w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

// Whether a control is gone from under the user: hidden or disabled.
bool gone(const QWidget *control)
{
    return !control || !control->isVisible() || !control->isEnabled();
}

bool tabReaches(const QWidget *form, const QWidget *box);

// A control Tab passes over: a box that shows what it holds and takes no
// typing (a name beside its code; a key box locked while its document is
// shown stays reachable, to say why), a strip of page tabs (a page is
// chosen by a click on its tab), and a picker's button beside its box
// (core/PickerButton.h).
bool passedByTab(const QWidget *control)
{
    if (qobject_cast<const QTabBar *>(control))
        return true;
    // A picker's button beside its box: a click presses it, as does F2 in
    // the box; Tab goes on to the next box.
    if (pickerBoxOf(control))
        return true;
    if (!qobject_cast<const QLineEdit *>(control) && !qobject_cast<const QComboBox *>(control)
        && !qobject_cast<const QTextEdit *>(control) && !qobject_cast<const QPlainTextEdit *>(control)
        && !qobject_cast<const QAbstractSpinBox *>(control))
        return false;
    bool readOnly = false;
    return typingBoxState(control, &readOnly) && readOnly && !holdsScreenKey(control);
}

// Whether the control is a list or lies in one (a grid's cell editor).
bool inList(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    return false;
}

// Whether the control is a box of its screen's key (or lies in one: a
// combo box's own line).
bool inKeyBox(const QWidget *control)
{
    for (const QWidget *w = control; w && !w->isWindow(); w = w->parentWidget())
        if (holdsScreenKey(w))
            return true;
    return false;
}

// Tab that brought the focus to a control it passes over takes it on to the
// next control of the same screen that takes Tab in the same direction
// (none: it stays); Tab from a key box passes over lists as well (a letters
// list, the codes listed), to the record's next box. Never into another
// screen: the MDI area hands the focus back to the screen it activates.
void passOn(QWidget *control, bool forward, bool pastLists)
{
    QWidget *screen = screenOf(control);
    if (screen == control)
        return;
    for (QWidget *next = forward ? control->nextInFocusChain() : control->previousInFocusChain();
         next && next != control; next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        if (!screen->isAncestorOf(next) || !next->isVisible() || !next->isEnabled()
            || !(next->focusPolicy() & Qt::TabFocus) || next->focusProxy() || passedByTab(next)
            || (pastLists && inList(next)))
            continue;
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

// The controls of a screen shown now (a page shown by its tab is the
// controls shown after its click that were not before).
QSet<const QWidget *> shownControls(QWidget *screen)
{
    QSet<const QWidget *> shown;
    for (const QWidget *w : screen->findChildren<QWidget *>())
        if (w->isVisibleTo(screen))
            shown.insert(w);
    return shown;
}

// A click on a tab: the focus before it, and whether the screen placed the
// focus itself while answering it. The focus Qt moves on from a control
// hidden or disabled comes as a Tab move; a screen's own is another reason.
class PageTabFocusFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A press comes to the window first, before the focus moves for
            // it: what an earlier click left is forgotten.
            if (!watched->isWidgetType())
                m_leftByClick = nullptr;
            if (auto *tabs = qobject_cast<QTabBar *>(watched);
                tabs && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                // A click on another page's tab leaves the code box the cursor
                // is in (the page change would hide it with its code): the
                // box's check comes first, once, and a code it refuses keeps
                // the page, the cursor going back to the box (the check's
                // doing) with the code to correct. The click may have moved
                // the focus already (to a screen taking click focus), the
                // check having run on that leaving.
                const QPointer<QWidget> left = std::exchange(m_leftByClick, nullptr);
                QWidget *focus = QApplication::focusWidget();
                if (focus && qobject_cast<QComboBox *>(focus->parentWidget()))
                    focus = focus->parentWidget();
                QWidget *box = focus && isTypedCodeBox(focus) ? focus : left.data();
                const int clicked = tabs->tabAt(static_cast<QMouseEvent *>(event)->position().toPoint());
                if (box && isTypedCodeBox(box) && clicked >= 0 && clicked != tabs->currentIndex()
                    && screenOf(box) == screenOf(tabs)) {
                    const QPointer<QTabBar> heldTabs(tabs);
                    if (box == focus ? !leavingCheckTakes(box) : lastLeavingRefused(box))
                        return true;
                    if (!heldTabs)
                        return true;
                }
                m_tabs = tabs;
                m_before = QApplication::focusWidget();
                m_placed = false;
                m_shownBefore = shownControls(screenOf(tabs));
            }
            return false;
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Seen before the box's own check: a code box a click leaves.
            if (reason == Qt::MouseFocusReason && watched->isWidgetType()) {
                auto *w = static_cast<QWidget *>(watched);
                if (qobject_cast<QComboBox *>(w->parentWidget()))
                    w = w->parentWidget();
                m_leftByClick = isTypedCodeBox(w) ? w : nullptr;
            }
            // Where a Tab began (not a control it passed over on the way).
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !m_passing
                && watched->isWidgetType())
                m_tabFrom = static_cast<QWidget *>(watched);
            return false;
        }
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !m_passing) {
                auto *control = qobject_cast<QWidget *>(watched);
                // Tab from a key box goes to the record's next box, past the
                // lists between (picked by a click, or by Tab from another box).
                const bool pastLists = control && m_tabFrom && m_tabFrom != control && inKeyBox(m_tabFrom)
                                    && screenOf(m_tabFrom) == screenOf(control);
                // A few passes before the events queued meanwhile are done:
                // never a round of focus handed back and forth.
                if (control && control == QApplication::focusWidget()
                    && (passedByTab(control) || (pastLists && inList(control))) && m_passes < 8) {
                    if (m_passes++ == 0)
                        QTimer::singleShot(0, this, [this] { m_passes = 0; });
                    m_passing = true;
                    passOn(control, reason == Qt::TabFocusReason, pastLists);
                    m_passing = false;
                    return false;
                }
                m_tabFrom.clear();
            }
            // The MDI child window taking the click's focus is Qt's doing (its
            // focus box refuses focus), not the screen placing it.
            if (m_tabs && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason
                && !qobject_cast<QMdiSubWindow *>(watched))
                m_placed = true;
            return false;
        }
        case QEvent::MouseButtonRelease:
            if (watched == m_tabs && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                // After the screen's own answer to the click has run.
                QTimer::singleShot(0, this, [this] { settle(); });
            return false;
        default:
            return false;
        }
    }

private:
    void settle()
    {
        const QPointer<QTabBar> tabs = m_tabs;
        const QPointer<QWidget> before = m_before;
        const bool placed = m_placed;
        const QSet<const QWidget *> shownBefore = std::exchange(m_shownBefore, {});
        m_tabs.clear();
        m_before.clear();
        if (!tabs || !tabs->isVisible() || placed || QApplication::activeModalWidget())
            return; // the screen placed the focus, or a message of its own is up and places it when answered
        QWidget *screen = screenOf(tabs);
        if (!screen->isActiveWindow())
            return;
        QWidget *focus = QApplication::focusWidget();
        // The screen's own MDI child window holding the focus holds it on nothing.
        const bool onFrame = focus && focus == screen->parentWidget() && qobject_cast<QMdiSubWindow *>(focus);
        if (focus && !onFrame && !screen->isAncestorOf(focus))
            return; // the user is elsewhere
        // The page the click showed: its first box to type in takes the
        // focus, unless the focus is in the page already; never a box of the
        // header above the pages, nor a pager below them.
        if (focus && !onFrame && !gone(focus) && !shownBefore.contains(focus))
            return; // the focus is in the page shown
        bool pageShown = false;
        for (QWidget *next = tabs->nextInFocusChain(); next && next != tabs; next = next->nextInFocusChain()) {
            if (!screen->isAncestorOf(next) || shownBefore.contains(next) || !next->isVisibleTo(screen))
                continue;
            pageShown = true;
            if (tabReaches(screen, next)) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        // The focus on nothing, on the tabs, or moved on by Qt from a box the
        // page change hid or disabled.
        const bool lost = onFrame || gone(focus) || qobject_cast<QTabBar *>(focus)
                       || (before && before != focus && gone(before));
        if (!lost)
            return;
        // A page shown with no box to type in: the focus on its tab (not in
        // a pager below it). Else the shown page's first box takes it.
        if (pageShown) {
            if (focus != tabs && (tabs->focusPolicy() & Qt::TabFocus))
                tabs->setFocus(Qt::TabFocusReason);
            return;
        }
        focusFirstBoxAfter(screen, tabs);
    }

    QPointer<QTabBar> m_tabs; // the tab strip pressed, until its click is settled
    QPointer<QWidget> m_leftByClick; // the code box the click being pressed left
    QPointer<QWidget> m_before;
    bool m_placed = false;
    bool m_passing = false; // Tab taken on past a control it passes over
    QPointer<QWidget> m_tabFrom; // the control the last Tab left
    int m_passes = 0;       // passes since the event loop last ran its timers
    QSet<const QWidget *> m_shownBefore; // the controls shown as the tab was pressed
};

// A box to type in or choose from, taking entries.
bool isBox(const QWidget *control)
{
    if (!qobject_cast<const QComboBox *>(control) && !qobject_cast<const QLineEdit *>(control)
        && !qobject_cast<const QAbstractSpinBox *>(control) && !qobject_cast<const QTextEdit *>(control)
        && !qobject_cast<const QPlainTextEdit *>(control))
        return false;
    bool readOnly = false;
    return !typingBoxState(control, &readOnly) || !readOnly;
}

// A box that takes the focus from Tab inside the form now.
bool tabReaches(const QWidget *form, const QWidget *box)
{
    return isBox(box) && box->isVisibleTo(form) && box->isEnabledTo(form) && (box->focusPolicy() & Qt::TabFocus)
           && !box->focusProxy();
}

} // namespace

void focusKeyBoxAfterClear(QWidget *form, QWidget *before, bool answered)
{
    if (!form || !form->isVisible() || QApplication::activeModalWidget())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != form->window())
        return; // the user is in another window
    const bool inBox = focus && form->isAncestorOf(focus) && !gone(focus) && isBox(focus);
    // A focus Qt moved on from a box Clear hid or disabled is not the screen's choice.
    const bool movedByScreen = inBox && focus != before && !(before && gone(before));
    if (movedByScreen)
        return; // the screen's Clear put it in a box
    QWidget *firstKey = nullptr;
    QWidget *lastKey = nullptr;
    for (QWidget *next = form->nextInFocusChain(); next && next != form; next = next->nextInFocusChain()) {
        if (!form->isAncestorOf(next) || !holdsScreenKey(next) || !tabReaches(form, next))
            continue;
        if (controlText(next).trimmed().isEmpty()) {
            if (next != focus)
                next->setFocus(Qt::TabFocusReason);
            return;
        }
        if (!firstKey)
            firstKey = next;
        lastKey = next;
    }
    if (answered) {
        // Every key box holds its key after a Clear that asked (and was
        // declined): the user goes on where he was.
        if (inBox)
            return;
        if (firstKey)
            firstKey->setFocus(Qt::TabFocusReason);
        else
            focusFirstBoxAfter(form, form);
        return;
    }
    // A Clear that keeps every key (the warehouse and client whose orders
    // are listed): the keys typed next change the last of them, the most
    // particular one, never the box the user was in (a count, a scan box).
    if (lastKey) {
        if (lastKey != focus)
            lastKey->setFocus(Qt::TabFocusReason);
        selectBoxText(lastKey);
    } else if (!inBox) {
        focusFirstBoxAfter(form, form);
    }
}

namespace {

// The first empty key box of the form that takes typing, else its first key
// box; null when it has none.
QWidget *keyBoxAfterSaveClear(QWidget *form)
{
    QWidget *firstKey = nullptr;
    for (QWidget *next = form->nextInFocusChain(); next && next != form; next = next->nextInFocusChain()) {
        if (!form->isAncestorOf(next) || !holdsScreenKey(next) || !tabReaches(form, next))
            continue;
        if (controlText(next).trimmed().isEmpty())
            return next;
        if (!firstKey)
            firstKey = next;
    }
    return firstKey;
}

// The form's key boxes that are empty now.
QList<QPointer<QWidget>> emptyKeyBoxes(QWidget *form)
{
    QList<QPointer<QWidget>> empty;
    for (QWidget *next = form->nextInFocusChain(); next && next != form; next = next->nextInFocusChain())
        if (form->isAncestorOf(next) && holdsScreenKey(next) && controlText(next).trimmed().isEmpty())
            empty << next;
    return empty;
}

// Puts the focus where the keys typed after a screen's own clear go, now.
void placeFocusAfterSaveClear(QWidget *form)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != form->window())
        return; // the user is in another window
    // (The window's focus given back on its activation may be anywhere in
    // it, the menu page's tree too: the screen that saved takes it.)
    if (QWidget *key = keyBoxAfterSaveClear(form)) {
        if (key != focus)
            key->setFocus(Qt::TabFocusReason);
        return;
    }
    if (!(focus && form->isAncestorOf(focus) && isBox(focus) && !gone(focus)))
        focusFirstBoxAfter(form, form);
}

constexpr const char *OpeningFocusPlaced = "wmsOpeningFocusPlaced";

// Whether the control (or the box it lies in, a combo box's own line) is
// the one its screen chose for its opening focus, or the key box the kit
// placed it in.
bool chosenForOpening(const QWidget *control, const QWidget *form)
{
    for (const QWidget *w = control; w && w != form; w = w->parentWidget())
        if (isOpeningFocusChoice(w) || w->property(OpeningFocusPlaced).toBool())
            return true;
    return false;
}

// The box the screen chose for its opening focus, while it takes typing;
// null when it chose none.
QWidget *openingChoice(QWidget *form)
{
    for (QWidget *box : form->findChildren<QWidget *>())
        if (isOpeningFocusChoice(box))
            return isBox(box) && !gone(box) && !inList(box) ? box : nullptr;
    return nullptr;
}

// The opening focus, now: a focus in a list of the screen (or on another
// control of it that takes no typing), outside it or nowhere goes to the key
// box; so does a focus in a box the screen did not choose (the first control
// Qt hands it to) while a key box is empty, or that is no key box.
void placeOpeningFocus(QWidget *form)
{
    if (!form->isVisible())
        return;
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != form->window())
        return; // a box in front answers first
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != form->window())
        return; // the user is in another window
    const bool inForm = focus && form->isAncestorOf(focus);
    if (inForm && !inList(focus) && isBox(focus) && !gone(focus) && chosenForOpening(focus, form))
        return; // a box the screen chose (or the key box placed already)
    if (!inForm) {
        // Outside the screen only while the screen is the child window in front.
        auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        if (sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
            return;
    }
    // The box the screen chose, where Qt (or the child window) has not put
    // the focus yet.
    if (QWidget *chosen = openingChoice(form)) {
        if (focus != chosen)
            chosen->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget *key = keyBoxAfterSaveClear(form);
    if (!key)
        return;
    // The box placed keeps the cursor once the child window hands it on
    // (the keys typed at once fill it).
    key->setProperty(OpeningFocusPlaced, true);
    if (key != focus)
        key->setFocus(Qt::TabFocusReason);
}

bool placeableNow(const QWidget *form)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return form->isVisible() && form->isActiveWindow() && (!modal || modal == form->window());
}

// The step waiting until the screen's window is active again (a preview or
// a box in front): once activated it places the focus, unless a click in
// the window came first or a key box its clear emptied holds a key again
// (a document shown meanwhile).
class KeyBoxWhenActive final : public QObject
{
public:
    explicit KeyBoxWhenActive(QWidget *form)
        : QObject(form)
        , m_form(form)
        , m_window(form->window())
        , m_emptied(emptyKeyBoxes(form))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_form || !m_window) {
            deleteLater();
            return false;
        }
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            // The user clicked into the screen's window: the user's choice.
            qApp->removeEventFilter(this);
            deleteLater();
            return false;
        }
        if (type != QEvent::WindowActivate || watched != m_window)
            return false;
        qApp->removeEventFilter(this);
        // Qt (and an MDI child window) give the focus back where it was
        // first; the key box takes it after that.
        QTimer::singleShot(0, this, [this] {
            QWidget *form = m_form;
            bool keyShownAgain = false;
            for (const QPointer<QWidget> &box : std::as_const(m_emptied))
                keyShownAgain = keyShownAgain || (box && !controlText(box).trimmed().isEmpty());
            if (form && placeableNow(form) && !keyShownAgain)
                placeFocusAfterSaveClear(form);
            deleteLater();
        });
        return false;
    }

private:
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_emptied; // the key boxes empty as the step began
};

} // namespace

void focusKeyBoxAfterSaveClear(QWidget *form)
{
    // What a cleared screen shows holds after a save's clear too (an emptied
    // code names nothing beside it).
    if (!form || !runEveryClearStep(form))
        return;
    // One waiting step for a screen: the last clear's.
    QList<KeyBoxWhenActive *> waiting;
    for (QObject *child : form->children())
        if (auto *step = dynamic_cast<KeyBoxWhenActive *>(child))
            waiting << step;
    qDeleteAll(waiting);
    if (placeableNow(form))
        placeFocusAfterSaveClear(form);
    else if (form->isVisible())
        new KeyBoxWhenActive(form);
}

bool focusFirstBoxAfter(QWidget *form, QWidget *from)
{
    for (QWidget *next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        if (form->isAncestorOf(next) && tabReaches(form, next)) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void focusPagesShownByTheirTabs()
{
    installAppFilterOnce<PageTabFocusFilter>();
}




void focusKeyBoxOnOpening(QWidget *form)
{
    if (!form)
        return;
    placeOpeningFocus(form);
    // The child window hands the focus on once its activation is done; the
    // keys typed while the screen opened go to the box placed then.
    QTimer::singleShot(0, form, [form = QPointer<QWidget>(form)] {
        if (form) {
            placeOpeningFocus(form);
            screenOpened(form);
        }
    });
}

namespace {

void placeDialogTypingFocus(QWidget *dialog)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!dialog->isVisible() || (modal && modal != dialog))
        return; // a box in front answers first
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != dialog || !dialog->isAncestorOf(focus) || isOpeningFocusChoice(focus))
        return;
    bool readOnly = false;
    if (!typingBoxState(focus, &readOnly) || !readOnly)
        return;
    focusFirstBoxAfter(dialog, focus);
}

} // namespace

void focusTypingBoxOnDialogOpening(QWidget *dialog)
{
    if (!dialog)
        return;
    placeDialogTypingFocus(dialog);
    QTimer::singleShot(0, dialog, [dialog = QPointer<QWidget>(dialog)] {
        if (dialog)
            placeDialogTypingFocus(dialog);
    });
}

} // namespace wms
