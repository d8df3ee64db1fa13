// Code boxes select their code on the first click; key boxes load a typed key.
#include "core/KeyBox.h"

#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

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
        m_load();
    }

    QPointer<QWidget> m_box;
    std::function<void()> m_load;
    QString m_typed;
    bool m_pending = false;
};

} // namespace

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
