#include "pickers/PickerControls.h"

#include "core/ControlText.h"
#include "core/DialogParent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace wms {

namespace {
int g_tabKeys = 0;
}

bool isComboBox(const QWidget *control) { return qobject_cast<const QComboBox *>(control) != nullptr; }

bool isTextBox(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control)
        || qobject_cast<const QTextEdit *>(control);
}

bool isLabel(const QWidget *control) { return qobject_cast<const QLabel *>(control) != nullptr; }

int comboStyle(const QComboBox *combo)
{
    if (!combo)
        return 2;
    const QVariant style = combo->property("Style");
    if (style.isValid() && style.toInt() == 1)
        return 1;
    // A list-only box made to take a typed code stays a list to its fillers.
    if (combo->property(ListOnlyBoxProperty).toBool())
        return 2;
    return combo->isEditable() ? 0 : 2;
}

int listCount(const QWidget *list)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(list))
        return combo->count();
    if (const auto *box = qobject_cast<const QListWidget *>(list))
        return box->count();
    return 0;
}

QString listItem(const QWidget *list, int index)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(list))
        return combo->itemText(index);
    if (const auto *box = qobject_cast<const QListWidget *>(list)) {
        const QListWidgetItem *item = box->item(index);
        return item ? item->text() : QString();
    }
    return {};
}

int listIndex(const QWidget *list)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(list))
        return combo->currentIndex();
    if (const auto *box = qobject_cast<const QListWidget *>(list))
        return box->currentRow();
    return -1;
}

void setListIndex(QWidget *list, int index)
{
    if (auto *combo = qobject_cast<QComboBox *>(list)) {
        combo->setCurrentIndex(index);
        if (index < 0 && combo->isEditable())
            combo->setEditText(QString());
    } else if (auto *box = qobject_cast<QListWidget *>(list)) {
        box->setCurrentRow(index);
    }
}

void clearList(QWidget *list)
{
    if (auto *combo = qobject_cast<QComboBox *>(list)) {
        combo->clear();
        if (combo->isEditable())
            combo->setEditText(QString());
    } else if (auto *box = qobject_cast<QListWidget *>(list)) {
        box->clear();
    }
}

void addListItem(QWidget *list, const QString &text, int index)
{
    if (auto *combo = qobject_cast<QComboBox *>(list)) {
        // Adding to an empty editable box would select the item; the lists
        // keep their selection as it was, as the screens expect.
        const int before = combo->currentIndex();
        const QString typed = combo->isEditable() ? combo->currentText() : QString();
        if (index < 0 || index > combo->count())
            combo->addItem(text);
        else
            combo->insertItem(index, text);
        if (before < 0) {
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(typed);
        }
    } else if (auto *box = qobject_cast<QListWidget *>(list)) {
        if (index < 0 || index > box->count())
            box->addItem(text);
        else
            box->insertItem(index, text);
    }
}

void removeListItem(QWidget *list, int index)
{
    if (auto *combo = qobject_cast<QComboBox *>(list))
        combo->removeItem(index);
    else if (auto *box = qobject_cast<QListWidget *>(list))
        delete box->takeItem(index);
}

bool isListItemSelected(const QWidget *list, int index)
{
    if (const auto *box = qobject_cast<const QListWidget *>(list)) {
        const QListWidgetItem *item = box->item(index);
        return item && item->isSelected();
    }
    return false;
}

void setListItemSelected(QWidget *list, int index, bool selected)
{
    if (auto *box = qobject_cast<QListWidget *>(list)) {
        if (QListWidgetItem *item = box->item(index))
            item->setSelected(selected);
    }
}

namespace {

// Presses Tab in the focused control of the window the choice was made for;
// from the box the choice was made for when it is given and still open in
// that window (the window system's activation gives a dialog back its first
// control, not the box its list was dropped from).
void pressQueuedTab(const QPointer<QWidget> &from = {})
{
    if (QWidget *focus = QApplication::focusWidget(); from && focus && focus != from.data() && !from->isAncestorOf(focus)
        && focus->window() == from->window() && from->isVisible() && from->isEnabled())
        from->setFocus(Qt::OtherFocusReason);
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (guard) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(guard, &release);
    }
}

// Holds a queued Tab until the window it belongs to is active again: a
// window manager gives the activation back to it only some time after the
// list closed, and until then no control of the program has the focus. A
// Tab still waiting when the bound passes, or when another modal window shows
// first, is dropped.
class TabAfterActivation : public QObject
{
public:
    TabAfterActivation(QWidget *window, QWidget *modal, bool hadModal, QWidget *from)
        : QObject(window)
        , m_window(window)
        , m_modal(modal)
        , m_from(from)
        , m_hadModal(hadModal)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(5000, this, [this] { deleteLater(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_done || event->type() != QEvent::WindowActivate || watched != m_window.data())
            return QObject::eventFilter(watched, event);
        m_done = true;
        // Once the activation has given the window's control its focus.
        QTimer::singleShot(0, qApp, [window = m_window, modal = m_modal, hadModal = m_hadModal, from = m_from] {
            if (QApplication::activeModalWidget() != modal.data() || (hadModal && modal.isNull()))
                return;
            if (window && QApplication::focusWidget() && QApplication::focusWidget()->window() == window)
                pressQueuedTab(from);
        });
        deleteLater();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_modal;
    QPointer<QWidget> m_from;
    bool m_hadModal;
    bool m_done = false;
};

} // namespace

void queueTabKey(QWidget *from)
{
    ++g_tabKeys;
    // The Tab belongs to the window the choice was made for: it goes nowhere
    // when another modal window is in front by then. When a question
    // opened meanwhile (the choice's own handler asked one), it is dropped
    // rather than moving that box's focus to its next button.
    const QPointer<QWidget> modal = QApplication::activeModalWidget();
    const bool hadModal = !modal.isNull();
    const QPointer<QWidget> window = dialogParent();
    const QPointer<QWidget> box(from);
    QTimer::singleShot(0, qApp, [modal, hadModal, window, box] {
        QWidget *now = QApplication::activeModalWidget();
        if (now != modal.data() || (hadModal && modal.isNull()))
            return;
        if (QApplication::focusWidget()) {
            pressQueuedTab();
            return;
        }
        // No control has the focus yet: the window system has still to
        // give the window back its activation.
        if (window && window->isVisible())
            new TabAfterActivation(window, modal, hadModal, box);
    });
}

int queuedTabKeys() { return g_tabKeys; }

} // namespace wms
