// Code boxes select their code on the first click; key boxes load a typed key.
#include "core/KeyBox.h"

#include "core/AppFilter.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBox.h"
#include "core/DateBoxes.h"
#include "core/Messages.h"
#include "core/UnsavedEdits.h"
#include "core/ValueHelpers.h"

#include <QPushButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

namespace wms {

namespace {

const char *const MarkedKeyBoxProperty = "wmsMarkedKeyBox";
const char *const SelectsOnClickProperty = "wmsSelectsCodeOnClick";

QLineEdit *lineOf(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(box);
}

// A selection of the whole text asked for now but made once the event that
// asked has done its own work (a click places the cursor first). A key that
// arrives before (a scanner, a quick typist, a busy workstation) selects at
// once, so it replaces the text and is never itself selected and replaced by
// the next key ("ACME" read as "CME").
class PendingSelect : public QObject
{
public:
    explicit PendingSelect(QWidget *box)
        : QObject(box)
        , m_box(box)
    {
    }

protected:
    void selectAllLater()
    {
        m_selectPending = true;
        QMetaObject::invokeMethod(
            this, [this] {
                if (m_selectPending)
                    selectAllNow();
            },
            Qt::QueuedConnection);
    }

    // Keys and focus: call from the event filter.
    void watchPending(QEvent *event)
    {
        if (event->type() == QEvent::KeyPress && m_selectPending)
            selectAllNow();
        else if (event->type() == QEvent::FocusOut)
            m_selectPending = false;
    }

    // A box entered by Tab or where the program put the focus: its first
    // click selects again (Tab and then a click replaces the text too);
    // typing or leaving ends that. Call from the event filter.
    void arm(bool armed) { m_armed = armed; }
    void watchArmedClick(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (m_armed) {
                m_armed = false;
                selectAllLater();
            }
            break;
        case QEvent::KeyPress:
        case QEvent::FocusOut:
            m_armed = false;
            break;
        default:
            break;
        }
    }

    QPointer<QWidget> m_box;

private:
    void selectAllNow()
    {
        m_selectPending = false;
        if (QLineEdit *line = lineOf(m_box))
            line->selectAll();
    }

    bool m_selectPending = false;
    bool m_armed = false;
};

// A text box that selects its text whenever it gets the focus.
class FocusSelect final : public PendingSelect
{
public:
    explicit FocusSelect(QLineEdit *box)
        : PendingSelect(box)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        watchPending(event);
        watchArmedClick(event);
        if (event->type() == QEvent::FocusIn) {
            selectAllLater();
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            arm(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason);
        }
        return false;
    }
};

// Watches the box (and, for a combo, its line edit, which gets the clicks):
// a click that brings the focus selects the code once the click has placed
// the cursor; focus that came otherwise arms the next click to do the same.
class CodeClickSelect final : public PendingSelect
{
public:
    explicit CodeClickSelect(QWidget *box)
        : PendingSelect(box)
    {
        box->setProperty(SelectsOnClickProperty, true);
        box->installEventFilter(this);
        watchLine();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        watchPending(event);
        switch (event->type()) {
        case QEvent::FocusIn:
            watchLine();
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            case Qt::MouseFocusReason:
                arm(false);
                selectAllLater();
                break;
            case Qt::OtherFocusReason:
                // The program put the focus here (a screen opened, a load or a
                // refusal moved it): the code shown is replaced by typing, as
                // after Tab; a first click still selects it again.
                arm(true);
                selectAllLater();
                break;
            case Qt::ActiveWindowFocusReason:
                if (m_pressedBeforeFocus) {
                    // The click into the box brought its window back (the
                    // press seen before the focus): it selects the code.
                    arm(false);
                    selectAllLater();
                    break;
                }
                // The window got the focus back (a message closed, another
                // window left): the user's own typing there goes on.
                arm(true);
                break;
            default:
                arm(true);
                break;
            }
            m_pressedBeforeFocus = false;
            break;
        case QEvent::MouseButtonPress:
            // A click that gives the focus, seen before the focus comes.
            m_pressedBeforeFocus = m_box && !m_box->hasFocus();
            watchArmedClick(event);
            break;
        case QEvent::FocusOut:
            m_pressedBeforeFocus = false;
            watchArmedClick(event);
            break;
        default:
            watchArmedClick(event);
            break;
        }
        return false;
    }

private:
    // A combo made editable after this was installed gets its line edit later.
    void watchLine()
    {
        QLineEdit *line = lineOf(m_box);
        if (line && line != m_box.data() && line != m_line.data()) {
            m_line = line;
            line->installEventFilter(this);
        }
    }

    QPointer<QLineEdit> m_line;
    bool m_pressedBeforeFocus = false;
};

// The key the user typed since the last load; loads it when the box is
// left or Enter is pressed, unless the program has put another key in.
class TypedKeyLoad final : public QObject
{
public:
    TypedKeyLoad(QWidget *box, std::function<void()> load)
        : QObject(box)
        , m_box(box)
        , m_load(std::move(load))
    {
        noteKeyBox(box);
        watchRecordKeyField(box);
        if (QLineEdit *line = lineOf(box))
            // Read the box, not the signal's text: upper-case typing may have
            // rewritten it already.
            connect(line, &QLineEdit::textEdited, this, [this, line] {
                m_typed = line->text().trimmed();
                m_pending = true;
            });
        onEnterKey(box, [this] { loadTyped(); });
        onFocusOut(box, [this] { loadTyped(); });
        box->installEventFilter(this);
    }

protected:
    // A key box made read-only (a lock keeps a combo's keys itself).
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QLineEdit *line = lineOf(m_box);
            if (line && line->isReadOnly())
                sayWhenKeyBoxLocked(m_box, static_cast<QKeyEvent *>(event));
        }
        return false;
    }

private:
    void loadTyped()
    {
        if (!m_pending)
            return;
        m_pending = false;
        const QLineEdit *line = lineOf(m_box);
        const QString key = line ? line->text().trimmed() : QString();
        if (key.isEmpty() || key.compare(m_typed, Qt::CaseInsensitive) != 0)
            return;
        // The key is looked up first: only a document found that would be
        // shown over what is typed on the screen asks (foundKeyMayShow); a
        // key that finds nothing is said and drops nothing typed.
        const QPointer<QWidget> box(m_box);
        const std::function<void()> load = m_load; // a copy: the load may close the screen, this with it
        const quint64 notFoundBefore = keysNotFound();
        keyLookupStarts(m_box);
        load();
        const bool keptBack = keyLookupEnds(box);
        // A load that said no key unknown shows the key's document (a screen
        // that finds it by a read of its own).
        if (box && !keptBack && keysNotFound() == notFoundBefore)
            keyShowsDocument(box, true);
    }

    QPointer<QWidget> m_box;
    std::function<void()> m_load;
    QString m_typed;
    bool m_pending = false;
};

// Number and date boxes of the whole program: the first typing after a box
// is entered is its whole value, however the user came: by a click, by Tab,
// by Tab and then a click, or where the program put the focus (a screen
// opened, a line loaded, a refusal); a click into it that brings its window
// back enters it too, the window given back otherwise (Alt+Tab) does not:
// the typing there goes on. The box entered stays "fresh" until the
// user types, moves the cursor with a key, clicks into it a second time (a
// click that enters it, or the first click after Tab, still selects), or
// leaves it; its first typing replaces its whole text, whatever the text was
// when the box was entered (a default "0" written after the focus came). The
// whole text is also shown selected once the click or Tab is done. Code boxes
// keep their own rule (CodeClickSelect).
class NumberEntrySelect final : public QObject
{
public:
    static void install() { installAppFilterOnce<NumberEntrySelect>(); }

    // Whether the box takes what is typed as its whole value now: a number
    // box, a kit date box that takes typing (it reads a whole date typed),
    // or a text box that shows a date (a default one, a date loaded).
    static bool takesWholeValue(const QWidget *box)
    {
        if (const auto *date = qobject_cast<const DateBox *>(box))
            return date->isEnabled() && !date->isReadOnly() && !date->property(SelectsOnClickProperty).toBool();
        const QString text = numberBoxText(box);
        return numberText(text).has_value() || (!text.trimmed().isEmpty() && boxDate(text).isValid());
    }

    // The text of a box that takes a number typed over it; null for any other box.
    static QString numberBoxText(const QWidget *box)
    {
        if (!box || !box->isEnabled() || box->property(SelectsOnClickProperty).toBool())
            return {};
        if (qobject_cast<const QSpinBox *>(box) || qobject_cast<const QDoubleSpinBox *>(box)) {
            const auto *spin = static_cast<const QAbstractSpinBox *>(box);
            return spin->isReadOnly() ? QString() : spin->text();
        }
        const auto *line = qobject_cast<const QLineEdit *>(box);
        // A combo's own text box and a spin box's are the combo's and the spin box's.
        if (!line || line->isReadOnly() || !line->inputMask().isEmpty()
            || qobject_cast<const QComboBox *>(line->parentWidget())
            || qobject_cast<const QAbstractSpinBox *>(line->parentWidget()))
            return {};
        return line->text();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            focusIn(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                press(boxOf(static_cast<QWidget *>(watched)));
            break;
        case QEvent::KeyPress:
            m_backInWindow.clear();
            if (m_fresh && boxOf(static_cast<QWidget *>(watched)) == m_fresh.data())
                keyPress(static_cast<QKeyEvent *>(event));
            break;
        case QEvent::FocusOut: {
            // A popup or another window taking the focus for a while (a
            // message answered) leaves the box as it was entered.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (watched == m_backInWindow.data())
                m_backInWindow.clear();
            if (watched == m_fresh.data() && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                leave();
            break;
        }
        default:
            break;
        }
        return false;
    }

public:
    using QObject::QObject;

private:
    // The box a control stands for: a spin box for its own text box.
    static QWidget *boxOf(QWidget *control)
    {
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(control->parentWidget()))
            return spin;
        return control;
    }

    static bool mayTakeWholeValue(const QWidget *box)
    {
        if (qobject_cast<const QAbstractSpinBox *>(box))
            return true;
        const auto *line = qobject_cast<const QLineEdit *>(box);
        return line && !qobject_cast<const QComboBox *>(line->parentWidget())
            && !qobject_cast<const QAbstractSpinBox *>(line->parentWidget());
    }

    void focusIn(QWidget *box, Qt::FocusReason reason)
    {
        const bool pressed = m_pressedBeforeFocus == box;
        m_pressedBeforeFocus.clear();
        m_backInWindow.clear();
        if (!mayTakeWholeValue(box) || box->property(SelectsOnClickProperty).toBool())
            return;
        switch (reason) {
        case Qt::MouseFocusReason:
            // The click that enters the box may still be on its way.
            enter(box, pressed ? 0 : 1);
            break;
        case Qt::ActiveWindowFocusReason:
            if (pressed) {
                // The click into the box, seen before its window came back,
                // brought the window back: it enters the box.
                enter(box, 0);
            } else {
                // The window came back. By the keyboard (Alt+Tab) the user's
                // typing goes on; by a click into this box, seen a moment
                // after, the click enters it (press).
                m_backInWindow = box;
                m_backSince.start();
            }
            break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::OtherFocusReason:
            // The first click after it still enters the box.
            enter(box, 1);
            break;
        default:
            // The window got the focus back: the user's own typing goes on.
            break;
        }
    }

    void enter(QWidget *box, int clicksThatSelect)
    {
        m_fresh = box;
        m_clicksThatSelect = clicksThatSelect;
        selectLater(box);
    }

    void press(QWidget *box)
    {
        if (!mayTakeWholeValue(box))
            return;
        if (box != QApplication::focusWidget()) {
            m_pressedBeforeFocus = box; // the click that gives it the focus
            return;
        }
        const bool bringsWindowBack = box == m_backInWindow.data() && m_backSince.elapsed() < kWindowBackClick;
        m_backInWindow.clear();
        if (bringsWindowBack) {
            enter(box, 0); // the click that brought the window back enters the box
            return;
        }
        if (box != m_fresh.data())
            return;
        if (m_clicksThatSelect > 0) {
            --m_clicksThatSelect;
            selectLater(box);
        } else {
            leave(); // a second click places the cursor
        }
    }

    void keyPress(QKeyEvent *key)
    {
        switch (key->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return; // no typing yet: the box stays as entered
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            break;
        default:
            if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35)
                return;
            if (!key->matches(QKeySequence::Paste)
                && ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || key->text().isEmpty()
                    || !key->text().at(0).isPrint())) {
                leave(); // the cursor moved, a command: the user edits in place
                return;
            }
            break;
        }
        // The first typing: the whole value.
        QWidget *box = m_fresh.data();
        leave();
        selectAll(box);
    }

    void leave()
    {
        m_fresh.clear();
        m_pending.clear();
        m_clicksThatSelect = 0;
    }

    void selectLater(QWidget *box)
    {
        m_pending = box;
        QMetaObject::invokeMethod(
            this, [this, target = QPointer<QWidget>(box)] {
                if (m_pending && m_pending == target) {
                    m_pending.clear();
                    selectAll(target);
                }
            },
            Qt::QueuedConnection);
    }

    static void selectAll(QWidget *box)
    {
        if (!box || !takesWholeValue(box))
            return;
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
            spin->selectAll();
        else if (auto *line = qobject_cast<QLineEdit *>(box))
            line->selectAll();
    }

    QPointer<QWidget> m_fresh;              // the box entered, not typed into yet
    int m_clicksThatSelect = 0;             // clicks into it that still select its text
    QPointer<QWidget> m_pending;            // a selection asked for, made once the event has run
    QPointer<QWidget> m_pressedBeforeFocus; // a click seen before the focus it gives
    QPointer<QWidget> m_backInWindow;       // the box whose window just came back, no key or click since
    QElapsedTimer m_backSince;
    // A click this soon after the window came back (the window manager hands
    // the window the keyboard on the click's press, then the press) is the
    // click that brought it back.
    static constexpr qint64 kWindowBackClick = 400;
};

} // namespace

void selectNumbersOnEntry()
{
    NumberEntrySelect::install();
}

namespace {
// Enter on a focused push button clicks it. A dialog's buttons are auto
// default ones and click themselves; on a screen a button would otherwise
// take Enter as nothing, while Space clicks it.
class ButtonEnter final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *press = static_cast<QKeyEvent *>(event);
        if ((press->key() != Qt::Key_Return && press->key() != Qt::Key_Enter)
            || (press->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !button->hasFocus() || button->autoDefault() || button->isDefault())
            return false;
        if (!button->isEnabled() || !button->isVisible() || press->isAutoRepeat())
            return true;
        button->click();
        return true;
    }
};
} // namespace

void buttonsAnswerEnter()
{
    installAppFilterOnce<ButtonEnter>();
}

bool isNumberBox(const QWidget *box)
{
    return numberText(NumberEntrySelect::numberBoxText(box)).has_value();
}

bool isWholeValueBox(const QWidget *box)
{
    return NumberEntrySelect::takesWholeValue(box);
}

void selectCodeOnClick(QWidget *box)
{
    if (box && !box->property(SelectsOnClickProperty).toBool())
        new CodeClickSelect(box);
}

void selectTextOnFocus(QLineEdit *box)
{
    if (box)
        new FocusSelect(box);
}


namespace {

// Takes the completer a combo's line edit comes with (QComboBox gives an
// editable combo an inline one over its list), now and when the combo is
// made editable after.
class NoCompletion final : public QObject
{
public:
    explicit NoCompletion(QComboBox *box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
        drop();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // The line edit is added before its completer is made.
        if (event->type() == QEvent::ChildAdded && qobject_cast<QLineEdit *>(static_cast<QChildEvent *>(event)->child()))
            QMetaObject::invokeMethod(this, [this] { drop(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void drop()
    {
        if (m_box && m_box->lineEdit() && m_box->completer())
            m_box->setCompleter(nullptr);
    }

    QPointer<QComboBox> m_box;
};

const char *const KeepsTypedTextProperty = "wmsKeepsTypedText";

} // namespace

void keepTypedText(QWidget *box)
{
    auto *combo = qobject_cast<QComboBox *>(box);
    if (!combo || combo->property(KeepsTypedTextProperty).toBool())
        return;
    combo->setProperty(KeepsTypedTextProperty, true);
    new NoCompletion(combo);
}

void loadTypedKey(QWidget *box, std::function<void()> load)
{
    selectCodeOnClick(box);
    keepTypedText(box);
    new TypedKeyLoad(box, std::move(load));
}


namespace {
bool windowInFrontOf(const QWidget *box)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != box->window();
}
} // namespace

void keepForCorrecting(QWidget *box)
{
    QTimer::singleShot(windowInFrontOf(box) ? 50 : 0, box, [kept = QPointer<QWidget>(box)] {
        if (!kept)
            return;
        if (windowInFrontOf(kept)) {
            keepForCorrecting(kept);
            return;
        }
        // A box that kept the focus (Enter) has its code selected too.
        kept->setProperty(FocusTakenBackProperty, true);
        const bool back = Set_Focus_Safe(kept);
        if (!kept)
            return;
        kept->setProperty(FocusTakenBackProperty, QVariant());
        if (back && kept->hasFocus())
            selectBoxText(kept);
    });
}

void markKeyBox(QWidget *box)
{
    if (!box)
        return;
    box->setProperty(MarkedKeyBoxProperty, true);
    watchRecordKeyField(box);
    keepTypedText(box);
}

bool holdsScreenKey(const QWidget *box)
{
    return isKeyBox(box) || (box && box->property(MarkedKeyBoxProperty).toBool());
}



} // namespace wms
