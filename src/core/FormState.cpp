/*
 * Climbs the parent chain from the widget itself, so the nearest FormState wins; null gives
 * nullptr.
 */
#include "core/FormState.h"

#include <QWidget>

namespace wms {

FormState *FormState::of(const QWidget *widget)
{
    for (QWidget *w = const_cast<QWidget *>(widget); w; w = w->parentWidget())
        if (auto *form = dynamic_cast<FormState *>(w))
            return form;
    return nullptr;
}

} // namespace wms
