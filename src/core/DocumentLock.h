#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace wms {

// A document the database no longer lets change (closed, posted, confirmed)
// is shown as it stands: every box under the given frames is locked (its
// value shown, no typing, the read-only look) and their command buttons are
// greyed, so nothing is typed that a save would only have refused. What the
// database still takes on such a document (its notes, a reopen or print
// command) is passed as `keep` and left as it is, with all it holds.
//
// The lock remembers exactly what it changed and unlock() gives back just
// that: boxes read-only or greyed for other reasons stay so. lock() on a lock
// already held first gives back, then locks again what is shown now (after a
// page's own steps opened boxes or buttons again).
//
// A locked document shows what it stores. Its line entry (the boxes beside
// its list of lines, showing the line chosen) shows the chosen line's stored
// values, and while no line is chosen every box the lock holds there (and
// every one it keeps open) shows empty: never the defaults a new line starts
// with (a date, a tax rate, the document's order, a grade), which no line
// stores. Whenever the lock is taken, whenever the line entry is shown (its
// page brought to the front, whose own steps write a new line's defaults) and
// whenever the line chosen is let go (its key box emptied: a clear, a line
// gone) while the lock holds.
class DocumentLock
{
public:
    DocumentLock() = default;
    DocumentLock(const DocumentLock &) = delete;
    DocumentLock &operator=(const DocumentLock &) = delete;
    ~DocumentLock();

    void lock(std::initializer_list<QWidget *> roots, std::initializer_list<QWidget *> keep = {});
    void lock(const QList<QWidget *> &roots, const QList<QWidget *> &keep = {});
    void unlock();
    bool locked() const { return m_locked; }
    // The boxes under `entry` show the line whose key (its number) `lineKey`
    // shows; blank, no line is chosen. `emptied` runs after the boxes were
    // emptied (a page that keeps its own copy of the line shown).
    void showsLinesIn(QWidget *entry, QWidget *lineKey, std::function<void()> emptied = {});

private:
    struct LineEntry
    {
        QPointer<QWidget> entry, key;
        std::function<void()> emptied;
    };
    void showNoLineEmpty();
    void showNoLineEmptySoon(QWidget *entry);

    bool m_locked = false;
    QList<QPointer<QWidget>> m_boxes;
    QList<QPointer<QWidget>> m_buttons;
    QList<QPointer<QWidget>> m_keep;
    QList<LineEntry> m_lineEntries;
    QList<QMetaObject::Connection> m_watches;
    QList<QPointer<QObject>> m_showWatches;
};

} // namespace wms

namespace wms {

class FormBase;

// The screen's toolbar offers just `letters` ("CDGVPSO" less Save and
// Delete for a document locked, say): kept for every activation of the
// screen and applied to the toolbar at once.
void offerToolbarLetters(FormBase &form, const QString &letters);

} // namespace wms
