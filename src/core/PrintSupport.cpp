#include "core/PrintSupport.h"

#include "core/SharedLibrary.h"

#include <QMutex>
#include <QMutexLocker>

namespace wms {

PrintSupport *printSupport(QString *error)
{
    static QMutex mutex;
    static PrintSupport *support = nullptr;
    static QString why;
    QMutexLocker lock(&mutex);
    if (!support) {
        using Factory = PrintSupport *(*)();
        if (const auto factory = reinterpret_cast<Factory>(
                SharedLibrary::moduleFunction(QStringLiteral("wms_print"), "wms_print_support", &why)))
            support = factory();
    }
    if (!support && error)
        *error = QStringLiteral("Printing is not available: ") + why;
    return support;
}

} // namespace wms
