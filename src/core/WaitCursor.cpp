#include "core/WaitCursor.h"

#include <QApplication>

namespace wms {

WaitCursor::WaitCursor()
{
    // Only a widget application has a pointer to change.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
}

void WaitCursor::release()
{
    if (m_set)
        QApplication::restoreOverrideCursor();
    m_set = false;
}

} // namespace wms
