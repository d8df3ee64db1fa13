#include "core/LookupCombo.h"

namespace wms {

LookupCombo::LookupCombo(QWidget *parent)
    : QComboBox(parent)
{
}

void LookupCombo::showPopup()
{
    if (onDropDown)
        onDropDown();
    else
        QComboBox::showPopup();
}

} // namespace wms

#include "moc_LookupCombo.cpp"
