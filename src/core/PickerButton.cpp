#include "core/PickerButton.h"

#include <QAbstractButton>
#include <QVariant>
#include <QWidget>

namespace wms {

namespace {
// (Each names the other by a dynamic property: a button and its box are
// children of one cell and go together.)
constexpr const char *kButtonOfBox = "wmsPickerButton";
constexpr const char *kBoxOfButton = "wmsPickerOf";
} // namespace

void markPickerButton(QWidget *box, QAbstractButton *button)
{
    if (!box || !button)
        return;
    box->setProperty(kButtonOfBox, QVariant::fromValue(static_cast<QObject *>(button)));
    button->setProperty(kBoxOfButton, QVariant::fromValue(static_cast<QObject *>(box)));
}

QAbstractButton *pickerButtonOf(const QWidget *box)
{
    return box ? qobject_cast<QAbstractButton *>(box->property(kButtonOfBox).value<QObject *>()) : nullptr;
}

QWidget *pickerBoxOf(const QWidget *control)
{
    return control && qobject_cast<const QAbstractButton *>(control)
               ? qobject_cast<QWidget *>(control->property(kBoxOfButton).value<QObject *>())
               : nullptr;
}

} // namespace wms
