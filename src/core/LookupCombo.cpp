#include "core/LookupCombo.h"

#include "core/ControlEvents.h"
#include "core/KeyBox.h"
#include "core/Session.h"
#include "core/UnsavedEdits.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace wms {

LookupCombo::LookupCombo(QWidget *parent)
    : QComboBox(parent)
{
    // Wide enough for a whole key (a client, a document number) even while
    // its list is empty; a longer list widens it as before.
    setMinimumContentsLength(std::min(Program().Key_Field_Length, kKeyCharactersShown));
    // A click into it selects its code, so that a typed code replaces it.
    selectCodeOnClick(this);
}

namespace {
const char *const TypedCodeBoxProperty = "wmsTypedCodeBox";
const char *const OwnCodeCheckProperty = "wmsChecksOwnCode";
} // namespace

void checksItsOwnCode(QWidget *box)
{
    if (box)
        box->setProperty(OwnCodeCheckProperty, true);
}

bool checksItsOwnCodeBox(const QWidget *box)
{
    return box && box->property(OwnCodeCheckProperty).toBool();
}

bool isTypedCodeBox(const QWidget *box)
{
    return box && box->property(TypedCodeBoxProperty).toBool();
}

void setTypedCodeBox(QWidget *box, bool on)
{
    if (box)
        box->setProperty(TypedCodeBoxProperty, on);
}

namespace {
// The lists a lookup showed, and the ones chosen from (noteListShown).
quint64 g_listsShown = 0;
quint64 g_listsChosen = 0;
} // namespace

void noteListShown(bool chosen)
{
    ++g_listsShown;
    if (chosen)
        ++g_listsChosen;
}

void LookupCombo::showPopup()
{
    if (!onDropDown) {
        QComboBox::showPopup();
        return;
    }
    // A list escaped (or offering nothing) leaves the box as it was: what
    // the screen's drop-down did to its text meanwhile (emptied it to list
    // every code, put the current client in) is undone.
    const QString held = currentText();
    const TypedWork shown = shownWorkIn(this);
    const quint64 shownBefore = g_listsShown;
    const quint64 chosenBefore = g_listsChosen;
    const QPointer<LookupCombo> kept(this);
    {
        const BoxAnswering answering(this);
        onDropDown();
    }
    if (!kept || g_listsShown == shownBefore || g_listsChosen != chosenBefore)
        return;
    // Nor does it change what the screen's other boxes show: what was typed
    // into them, nor a name, unit or figure the box's code filled in beside
    // it (a screen's drop-down that cleared them before its list).
    keepTypedWork(shown);
    if (currentText() == held)
        return;
    if (lineEdit()) {
        setCurrentIndex(-1);
        setEditText(held);
    } else if (const int index = findText(held); index >= 0) {
        setCurrentIndex(index);
    }
}

namespace {

// Opens the box's list once the click that asked is done.
class ClickOpensList final : public QObject
{
public:
    explicit ClickOpensList(LookupCombo *box)
        : QObject(box)
        , m_box(box)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonRelease || !m_box)
            return false;
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton || !m_box->isEnabled()
            || (m_box->lineEdit() && m_box->lineEdit()->isReadOnly()))
            return false;
        QTimer::singleShot(0, m_box, [box = m_box] {
            if (box && box->isVisible() && box->isEnabled())
                box->showPopup();
        });
        return false;
    }

private:
    QPointer<LookupCombo> m_box;
};

} // namespace

void opensListOnClick(LookupCombo *box)
{
    if (!box || !box->lineEdit())
        return;
    box->lineEdit()->installEventFilter(new ClickOpensList(box));
}

void setOnlyItem(QComboBox *combo, const QString &text)
{
    combo->clear();
    if (combo->isEditable())
        combo->setEditText(QString());
    if (!text.isEmpty()) {
        combo->addItem(text);
        combo->setCurrentIndex(0);
    }
}

} // namespace wms

#include "moc_LookupCombo.cpp"
