// Code boxes select their code on the first click; key boxes load a typed key.
#include "core/KeyBox.h"

#include "core/ControlEvents.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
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

void selectAllLater(QLineEdit *line)
{
    QMetaObject::invokeMethod(line, &QLineEdit::selectAll, Qt::QueuedConnection);
}

// Watches the box (and, for a combo, its line edit, which gets the clicks):
// a click that brings the focus selects the code once the click has placed
// the cursor; focus that came otherwise arms the next click to do the same.
class CodeClickSelect final : public QObject
{
public:
    explicit CodeClickSelect(QWidget *box)
        : QObject(box)
        , m_box(box)
    {
        box->setProperty(SelectsOnClickProperty, true);
        box->installEventFilter(this);
        watchLine();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            watchLine();
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason) {
                m_armed = false;
                if (QLineEdit *line = lineOf(m_box))
                    selectAllLater(line);
            } else {
                m_armed = true;
            }
            break;
        case QEvent::MouseButtonPress:
            if (m_armed) {
                m_armed = false;
                if (QLineEdit *line = lineOf(m_box))
                    selectAllLater(line);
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

    QPointer<QWidget> m_box;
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

void loadTypedKey(QWidget *box, std::function<void()> load)
{
    selectCodeOnClick(box);
    new TypedKeyLoad(box, std::move(load));
}

bool isKeyBox(const QWidget *box)
{
    return box && box->property(KeyBoxProperty).toBool();
}

} // namespace wms
