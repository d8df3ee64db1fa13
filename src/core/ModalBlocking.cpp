/*
 * Decides whether a modal dialog blocks a window by walking up the parents of each.
 */
#include "core/ModalBlocking.h"

#include <QWidget>

namespace wms {

bool blockedByModal(const QWidget *window, const QWidget *modal)
{
    if (!window || !modal || window == modal)
        return false;
    // Comes before the modality test, so the dialog's own descendants stay usable.
    for (const QWidget *w = window; w; w = w->parentWidget())
        if (w == modal)
            return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    for (const QWidget *w = modal->parentWidget(); w; w = w->parentWidget())
        if (w->window() == window)
            return true;
    return false;
}

} // namespace wms
