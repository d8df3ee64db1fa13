/*
 * Freezes the input widgets under a set of roots and later gives back just those. lock() walks
 * each root, locks the open boxes, greys the push buttons and records both in lists that unlock()
 * walks back. showsLinesIn() registers a line entry with its key box and sets up watchers; these
 * queue showNoLineEmpty(), which blanks the entry's boxes while the lock holds and the key is
 * blank. Registrations outlast unlock(), so a page makes them once and may lock many times.
 */
#include "core/DocumentLock.h"

#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/FormBase.h"
#include "core/MainFrame.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace wms {

namespace {

// A template because lock() passes plain pointers and showNoLineEmpty() passes the guarded ones in
// m_keep. Keeping a container keeps all inside it; null entries are skipped.
template<typename List>
bool kept(const QWidget *w, const List &keep)
{
    for (const QWidget *k : keep)
        if (k && (w == k || k->isAncestorOf(w)))
            return true;
    return false;
}

// A box taking typing now: text, date, spin, combo, check or option box (the
// text box inside a combo goes with its combo).
bool openBox(QWidget *w)
{
    // A box locked beforehand does not count as open, so lock() never records it and unlock()
    // leaves it locked.
    if (isControlLocked(w))
        return false;
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return !qobject_cast<QComboBox *>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())
               && !edit->isReadOnly();
    // Date and time boxes are handled here too, since QDateTimeEdit derives from QAbstractSpinBox.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    if (auto *text = qobject_cast<QTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    return qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w);
}

// Under `root` (the root itself included).
bool under(const QWidget *w, const QWidget *root)
{
    return w && root && (w == root || root->isAncestorOf(w));
}

// The box shows nothing (a date box that may not be blank keeps its date).
void empty(QWidget *w)
{
    if (qobject_cast<QAbstractButton *>(w))
        return; // (a tick box shows no text)
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w); spin && !qobject_cast<QDateTimeEdit *>(w)) {
        if (!spin->text().isEmpty())
            spin->clear();
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (!combo->isEditable() && combo->currentIndex() >= 0)
            combo->setCurrentIndex(-1);
        else if (combo->isEditable() && (!combo->currentText().isEmpty() || combo->currentIndex() >= 0)) {
            // Both calls are needed: with text typed by hand the index may already be -1, so
            // setting it again changes nothing and only setEditText clears the text.
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        }
        return;
    }
    if (!controlText(w).isEmpty())
        setControlText(w, QString());
}

// Runs `shown` when the widget it watches is shown.
class ShowWatch final : public QObject
{
public:
    ShowWatch(QWidget *watched, std::function<void()> shown)
        : QObject(watched)
        , m_shown(std::move(shown))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Show)
            m_shown();
        // False lets the event go on to the widget. The filter runs before the widget handles its
        // own show, one reason the emptying is queued.
        return false;
    }

private:
    std::function<void()> m_shown;
};

} // namespace

// The connections and show watches call back into this object but belong to widgets that may
// outlive it, so they are cut here.
DocumentLock::~DocumentLock()
{
    for (const QMetaObject::Connection &watch : std::as_const(m_watches))
        QObject::disconnect(watch);
    for (const QPointer<QObject> &watch : std::as_const(m_showWatches))
        delete watch.data();
}

void DocumentLock::showNoLineEmptySoon(QWidget *entry)
{
    // Queued, so it runs once control is back in the event loop. With `entry` as context the call
    // is dropped if the entry is deleted first; showNoLineEmpty() tests m_locked again because
    // unlock() may come in between.
    if (m_locked)
        QMetaObject::invokeMethod(entry, [this] { showNoLineEmpty(); }, Qt::QueuedConnection);
}

void DocumentLock::showsLinesIn(QWidget *entry, QWidget *lineKey, std::function<void()> emptied)
{
    if (!entry || !lineKey)
        return;
    m_lineEntries.append({entry, lineKey, std::move(emptied)});
    // The line chosen let go while the lock holds: once the page's own step
    // (its clear, which writes a new line's defaults) is over.
    const auto released = [this, entry, lineKey] {
        if (controlText(lineKey).trimmed().isEmpty())
            showNoLineEmptySoon(entry);
    };
    m_showWatches << new ShowWatch(entry, [this, entry] { showNoLineEmptySoon(entry); });
    // A key box of another kind gets no text watch; its entry is then blanked only on lock and on
    // show.
    if (auto *combo = qobject_cast<QComboBox *>(lineKey))
        m_watches << QObject::connect(combo, &QComboBox::currentTextChanged, entry, released);
    else if (auto *edit = qobject_cast<QLineEdit *>(lineKey))
        m_watches << QObject::connect(edit, &QLineEdit::textChanged, entry, released);
}

void DocumentLock::showNoLineEmpty()
{
    if (!m_locked)
        return;
    for (const LineEntry &line : std::as_const(m_lineEntries)) {
        if (!line.entry || !line.key || !controlText(line.key).trimmed().isEmpty())
            continue;
        // Gathered from two places: boxes this lock closed, and kept boxes still open for typing.
        // A box that was read-only for other reasons is in neither and keeps its text.
        QList<QWidget *> boxes;
        for (const QPointer<QWidget> &w : std::as_const(m_boxes))
            if (w && w != line.key && under(w, line.entry))
                boxes << w;
        for (QWidget *w : line.entry->findChildren<QWidget *>())
            if (w != line.key && !boxes.contains(w) && openBox(w) && kept(w, m_keep))
                boxes << w;
        // A box's own steps may write another (a product emptied empties its
        // description): again until every one shows nothing.
        for (int pass = 0; pass < 3; ++pass)
            for (QWidget *w : std::as_const(boxes))
                empty(w);
        if (line.emptied)
            line.emptied();
    }
}

void DocumentLock::lock(std::initializer_list<QWidget *> roots, std::initializer_list<QWidget *> keep)
{
    lock(QList<QWidget *>(roots), QList<QWidget *>(keep));
}

void DocumentLock::lock(const QList<QWidget *> &roots, const QList<QWidget *> &keep)
{
    // Without this, m_keep would still hold the previous call's widgets, and a box newly passed in
    // `keep` would stay locked.
    unlock();
    m_locked = true;
    for (QWidget *k : keep)
        m_keep << k;
    for (QWidget *root : roots) {
        if (!root)
            continue;
        // findChildren returns descendants only; adding the root lets a single box or button be
        // passed as a root.
        QList<QWidget *> all = root->findChildren<QWidget *>();
        all.prepend(root);
        for (QWidget *w : std::as_const(all)) {
            if (kept(w, keep))
                continue;
            // Check and option boxes are buttons to Qt but hold values, so they go on to the box
            // branch below.
            if (qobject_cast<QAbstractButton *>(w) && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w)) {
                // Only a button enabled now is recorded, so one greyed earlier, or met twice under
                // overlapping roots, is not recorded here.
                if (w->isEnabled()) {
                    w->setEnabled(false);
                    m_buttons.append(w);
                }
                continue;
            }
            if (!openBox(w))
                continue;
            Set_Control_Locked(w, true);
            m_boxes.append(w);
        }
    }
    showNoLineEmpty();
}

void DocumentLock::unlock()
{
    for (const QPointer<QWidget> &w : std::as_const(m_boxes))
        if (w)
            Set_Control_Locked(w, false);
    for (const QPointer<QWidget> &w : std::as_const(m_buttons))
        if (w)
            w->setEnabled(true);
    // Emptied lists make a second unlock() harmless. Text blanked by showNoLineEmpty() is not
    // restored.
    m_boxes.clear();
    m_buttons.clear();
    m_keep.clear();
    m_locked = false;
}

} // namespace wms

namespace wms {

void offerToolbarLetters(FormBase &form, const QString &letters)
{
    // Stored on the form first, so the choice is kept even when there is no main frame yet.
    form.setToolbarLetters(letters);
    MainFrame *frame = mainFrame();
    if (!frame)
        return;
    // Each button is set both ways: with "CG", C and G are enabled and every other toolbar letter
    // except E is disabled.
    for (const QChar letter : MainFrame::toolbarLetters()) {
        if (letter == u'E')
            continue;
        frame->setButtonEnabled(MainFrame::buttonForLetter(letter), letters.contains(letter, Qt::CaseSensitive));
    }
}

} // namespace wms
