// A save never overwrites a stored record the screen did not show.
#include "core/RecordKey.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/UnsavedEdits.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <iterator>
#include <utility>

namespace wms {

namespace {

// Hooks the typing of a combo box's line edit: the one it has now, and one it
// is given later (a list-only box the kit makes take typing once its list is
// loaded), found as the line edit is shown or the box is entered.
class ComboTypingWatch final : public QObject
{
public:
    ComboTypingWatch(QComboBox *box, QObject *context, std::function<void()> typed)
        : QObject(box)
        , m_box(box)
        , m_context(context)
        , m_typed(std::move(typed))
    {
        hook();
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && (event->type() == QEvent::ChildPolished || event->type() == QEvent::FocusIn))
            hook();
        return false;
    }

private:
    void hook()
    {
        QLineEdit *edit = m_box->lineEdit();
        if (!edit || edit == m_hooked || !m_context)
            return;
        m_hooked = edit;
        QObject::connect(edit, &QLineEdit::textEdited, m_context.data(), m_typed);
    }

    QComboBox *m_box;
    QPointer<QObject> m_context;
    std::function<void()> m_typed;
    QPointer<QLineEdit> m_hooked;
};

} // namespace

void onComboTyped(QComboBox *box, QObject *context, std::function<void()> typed)
{
    if (box && context && typed)
        new ComboTypingWatch(box, context, std::move(typed));
}

RecordKey::RecordKey(QString what, std::function<QString()> key, std::function<bool()> exists,
                     std::function<void()> load)
    : m_what(std::move(what))
    , m_key(std::move(key))
    , m_exists(std::move(exists))
    , m_load(std::move(load))
{
}

QString RecordKey::current() const
{
    return m_key().trimmed().toUpper();
}

void RecordKey::loaded()
{
    m_loaded = current();
    m_edited = false;
    if (m_form)
        formFieldsSettled(m_form);
}

void RecordKey::forget()
{
    m_loaded.clear();
    m_edited = false;
    if (m_form)
        formFieldsSettled(m_form);
}

void RecordKey::keyLeft()
{
    if (m_leaving || !anotherStored())
        return;
    if (!m_edited) {
        m_leaving = true;
        m_load();
        m_leaving = false;
        return;
    }
    // The question runs the event loop: the screen that owns this key may be
    // gone when it is answered, and this object with it.
    const std::weak_ptr<bool> alive = m_alive;
    m_leaving = true;
    askToShow();
    if (!alive.expired())
        m_leaving = false;
}

void RecordKey::watchEdits(QWidget *form, std::initializer_list<const QWidget *> keyBoxes)
{
    if (!form)
        return;
    m_form = form;
    const QList<const QWidget *> keys(keyBoxes);
    const auto isKey = [&keys](const QWidget *w) {
        for (const QWidget *k : keys)
            if (k && (w == k || k->isAncestorOf(w)))
                return true;
        return false;
    };
    for (const QWidget *key : keys)
        watchRecordKeyField(const_cast<QWidget *>(key));
    const auto edited = [this] { m_edited = true; };
    // A combo box's own line edit is watched with its box (below): also one
    // the box is given after this watch began.
    for (QLineEdit *edit : form->findChildren<QLineEdit *>())
        if (!isKey(edit) && !qobject_cast<QComboBox *>(edit->parentWidget()))
            QObject::connect(edit, &QLineEdit::textEdited, form, edited);
    for (QPlainTextEdit *edit : form->findChildren<QPlainTextEdit *>())
        if (!isKey(edit))
            QObject::connect(edit, &QPlainTextEdit::textChanged, form, [this, edit] {
                if (edit->hasFocus())
                    m_edited = true;
            });
    for (QComboBox *combo : form->findChildren<QComboBox *>())
        if (!isKey(combo)) {
            QObject::connect(combo, qOverload<int>(&QComboBox::activated), form, edited);
            onComboTyped(combo, form, edited);
        }
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>())
        if (button->isCheckable() && !qobject_cast<QPushButton *>(button) && !isKey(button))
            QObject::connect(button, &QAbstractButton::clicked, form, edited);
}

bool RecordKey::maySave()
{
    if (!anotherStored())
        return true;
    askToShow();
    return false;
}

bool RecordKey::anotherStored() const
{
    const QString key = current();
    return !key.isEmpty() && key != m_loaded && m_exists();
}

void RecordKey::askToShow()
{
    const QString shown = m_key().section(u'\x1f', -1).trimmed();
    const std::weak_ptr<bool> alive = m_alive;
    const int answer = Show_Message(m_what + u' ' + shown + QStringLiteral(" already exists. Show it to change it?"),
                                    QString(), Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    if (answer != Msg::Yes || alive.expired())
        return;
    // Showing it drops what was typed on the screen: the kit's question for
    // a record loaded over edits comes first (No keeps every edit).
    if (m_form && !recordMayLoadOverEdits(m_form))
        return;
    if (!alive.expired())
        m_load();
}

QString recordKeyOf(std::initializer_list<QString> parts)
{
    if (parts.size() == 0 || std::data(parts)[parts.size() - 1].trimmed().isEmpty())
        return QString();
    QStringList kept;
    for (const QString &part : parts)
        kept << part.trimmed();
    return kept.join(u'\x1f');
}

bool anyRow(const QString &callText)
{
    const auto rows = ExecuteSQL(callText);
    return rows && rows->rowCount() > 0;
}

} // namespace wms
