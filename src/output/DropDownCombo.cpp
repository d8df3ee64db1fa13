/*
 * Turns a combo box's request for its popup into a signal and keeps typed text out of its list.
 */
#include "output/DropDownCombo.h"

namespace wms {

DropDownCombo::DropDownCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void DropDownCombo::showPopup()
{
    emit dropDown();
}

} // namespace wms

#include "moc_DropDownCombo.cpp"
