/*
 * Marks a widget through a dynamic property on itself, so no separate list is kept.
 */
#include "core/TypedIdBox.h"

#include <QWidget>

namespace wms {

namespace {
constexpr const char *TypedIdProperty = "wmsTypedIdBox";
} // namespace

void takesTypedId(QWidget *box)
{
    if (box)
        box->setProperty(TypedIdProperty, true);
}

bool isTypedIdBox(const QWidget *box)
{
    // An unset property reads as false.
    return box && box->property(TypedIdProperty).toBool();
}

} // namespace wms
