#include "core/DocumentLock.h"

#include "core/ControlState.h"
#include "core/FormBase.h"
#include "core/MainFrame.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace wms {

namespace {

bool kept(const QWidget *w, const QList<QWidget *> &keep)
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
    if (isControlLocked(w))
        return false;
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return !qobject_cast<QComboBox *>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())
               && !edit->isReadOnly();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    if (auto *text = qobject_cast<QTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    return qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w);
}

} // namespace

void DocumentLock::lock(std::initializer_list<QWidget *> roots, std::initializer_list<QWidget *> keep)
{
    lock(QList<QWidget *>(roots), QList<QWidget *>(keep));
}

void DocumentLock::lock(const QList<QWidget *> &roots, const QList<QWidget *> &keep)
{
    unlock();
    m_locked = true;
    for (QWidget *root : roots) {
        if (!root)
            continue;
        QList<QWidget *> all = root->findChildren<QWidget *>();
        all.prepend(root);
        for (QWidget *w : std::as_const(all)) {
            if (kept(w, keep))
                continue;
            if (qobject_cast<QAbstractButton *>(w) && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w)) {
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
}

void DocumentLock::unlock()
{
    for (const QPointer<QWidget> &w : std::as_const(m_boxes))
        if (w)
            Set_Control_Locked(w, false);
    for (const QPointer<QWidget> &w : std::as_const(m_buttons))
        if (w)
            w->setEnabled(true);
    m_boxes.clear();
    m_buttons.clear();
    m_locked = false;
}

} // namespace wms

namespace wms {

void offerToolbarLetters(FormBase &form, const QString &letters)
{
    form.setToolbarLetters(letters);
    MainFrame *frame = mainFrame();
    if (!frame)
        return;
    for (const QChar letter : MainFrame::toolbarLetters()) {
        if (letter == u'E')
            continue;
        frame->setButtonEnabled(MainFrame::buttonForLetter(letter), letters.contains(letter, Qt::CaseSensitive));
    }
}

} // namespace wms
