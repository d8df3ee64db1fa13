#include "core/LookupCombo.h"

#include "core/KeyBox.h"
#include "core/Session.h"

#include <QLineEdit>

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
