#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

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
class DocumentLock
{
public:
    void lock(std::initializer_list<QWidget *> roots, std::initializer_list<QWidget *> keep = {});
    void lock(const QList<QWidget *> &roots, const QList<QWidget *> &keep = {});
    void unlock();
    bool locked() const { return m_locked; }

private:
    bool m_locked = false;
    QList<QPointer<QWidget>> m_boxes;
    QList<QPointer<QWidget>> m_buttons;
};

} // namespace wms

namespace wms {

class FormBase;

// The screen's toolbar offers just `letters` ("CDGVPSO" less Save and
// Delete for a document locked, say): kept for every activation of the
// screen and applied to the toolbar at once.
void offerToolbarLetters(FormBase &form, const QString &letters);

} // namespace wms
