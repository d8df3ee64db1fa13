#include "core/LookupCombo.h"

#include "core/Session.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>

namespace wms {

namespace {

// A click into a code box selects its code, as Tab into it does, so that a
// code typed next replaces it instead of joining it ("WH01WH01"). The
// selection is made once the click has placed the cursor; a second click
// into the box places the cursor as usual.
class SelectCodeOnClick final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason) {
            if (auto *combo = qobject_cast<QComboBox *>(watched); combo && combo->lineEdit())
                QMetaObject::invokeMethod(combo->lineEdit(), &QLineEdit::selectAll, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

LookupCombo::LookupCombo(QWidget *parent)
    : QComboBox(parent)
{
    // Wide enough for a whole key (a client, a document number) even while
    // its list is empty; a longer list widens it as before.
    setMinimumContentsLength(std::min(Program().Key_Field_Length, kKeyCharactersShown));
    installEventFilter(new SelectCodeOnClick(this));
}

void LookupCombo::showPopup()
{
    if (onDropDown)
        onDropDown();
    else
        QComboBox::showPopup();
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
