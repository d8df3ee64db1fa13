// Code boxes select their code on the first click; key boxes load a typed key.
#include "core/KeyBox.h"

#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBox.h"
#include "core/DateBoxes.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ValueHelpers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

namespace wms {

namespace {

const char *const KeyBoxProperty = "wmsKeyBox";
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

    QPointer<QWidget> m_box;

private:
    void selectAllNow()
    {
        m_selectPending = false;
        if (QLineEdit *line = lineOf(m_box))
            line->selectAll();
    }

    bool m_selectPending = false;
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
        if (event->type() == QEvent::FocusIn)
            selectAllLater();
        watchPending(event);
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
                m_armed = false;
                selectAllLater();
                break;
            case Qt::OtherFocusReason:
                // The program put the focus here (a screen opened, a load or a
                // refusal moved it): the code shown is replaced by typing, as
                // after Tab; a first click still selects it again.
                m_armed = true;
                selectAllLater();
                break;
            default:
                // The window got the focus back (a message closed, another
                // window left): the user's own typing there goes on.
                m_armed = true;
                break;
            }
            break;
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
    bool m_armed = false;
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
        box->setProperty(KeyBoxProperty, true);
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
        const std::function<void()> load = m_load; // a copy: the load may close the screen, this with it
        load();
    }

    QPointer<QWidget> m_box;
    std::function<void()> m_load;
    QString m_typed;
    bool m_pending = false;
};

// Number boxes of the whole program: a box entered by a click or Tab whose
// text is a number gets its whole text selected once the click has placed
// the cursor (and, after Tab, once the box's own focus steps have run), so
// the number typed next is its whole value: a "0" shown never becomes "100"
// and "0" stored as 1000. Keys that come before that select at once. The
// first click into a box the program gave the focus does the same. Code
// boxes keep their own rule (CodeClickSelect); a second click into a box
// places the cursor as usual.
class NumberEntrySelect final : public QObject
{
public:
    static void install()
    {
        static QPointer<NumberEntrySelect> rule;
        if (!rule && qApp) {
            rule = new NumberEntrySelect(qApp);
            qApp->installEventFilter(rule);
        }
    }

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
        switch (event->type()) {
        case QEvent::FocusIn:
            if (watched->isWidgetType()) {
                const auto reason = static_cast<QFocusEvent *>(event)->reason();
                auto *box = static_cast<QWidget *>(watched);
                if (!takesWholeValue(box))
                    break;
                if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                    selectLater(box);
                else if (reason == Qt::OtherFocusReason)
                    // The program put the focus here (a screen opened, a line
                    // loaded): the user's first click into it still enters it.
                    m_armed = box;
            }
            break;
        case QEvent::MouseButtonPress:
            // A spin box's clicks reach its own text box.
            if (m_armed && (watched == m_armed.data() || watched->parent() == m_armed.data())) {
                QWidget *box = m_armed.data();
                m_armed.clear();
                if (takesWholeValue(box))
                    selectLater(box);
            }
            break;
        case QEvent::KeyPress:
            if (m_armed && watched == m_armed.data())
                m_armed.clear();
            if (m_pending && watched == m_pending.data())
                selectNow();
            break;
        case QEvent::FocusOut:
            if (m_armed && watched == m_armed.data())
                m_armed.clear();
            if (m_pending && watched == m_pending.data())
                m_pending.clear();
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    void selectLater(QWidget *box)
    {
        m_pending = box;
        QMetaObject::invokeMethod(
            this, [this, target = QPointer<QWidget>(box)] {
                if (m_pending && m_pending == target)
                    selectNow();
            },
            Qt::QueuedConnection);
    }

    void selectNow()
    {
        QWidget *box = m_pending.data();
        m_pending.clear();
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
            spin->selectAll();
        else if (auto *line = qobject_cast<QLineEdit *>(box))
            line->selectAll();
    }

    QPointer<QWidget> m_pending;
    QPointer<QWidget> m_armed;
};

} // namespace

void selectNumbersOnEntry()
{
    NumberEntrySelect::install();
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

void selectBoxText(QWidget *box)
{
    if (QLineEdit *line = lineOf(box); line && !line->isReadOnly())
        line->selectAll();
}

void loadTypedKey(QWidget *box, std::function<void()> load)
{
    selectCodeOnClick(box);
    new TypedKeyLoad(box, std::move(load));
}

bool isKeyBox(const QWidget *box)
{
    return box && box->property(KeyBoxProperty).toBool();
}

QString lockedKeyBoxMessage(const QWidget *box)
{
    return QStringLiteral("%1 %2 stays while its document is shown. Press Clear - F6 first, then type another.")
        .arg(fieldCaption(box), controlText(box).trimmed());
}

void sayWhenKeyBoxLocked(QWidget *box, const QKeyEvent *press)
{
    if (!isKeyBox(box) || !press || (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return;
    const QString text = press->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return;
    Show_Message(lockedKeyBoxMessage(box), {}, Msg::Exclamation);
}

} // namespace wms
