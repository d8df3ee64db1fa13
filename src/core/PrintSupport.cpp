#include "core/PrintSupport.h"

#include "core/SharedLibrary.h"

#include <QLibrary>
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
        if (auto module = SharedLibrary::loadModule(QStringLiteral("wms_print"), &why)) {
            using Factory = PrintSupport *(*)();
            if (const auto factory = reinterpret_cast<Factory>(module->resolve("wms_print_support")))
                support = factory();
            else
                why = QStringLiteral("The program's module wms_print is not of this version of the program.");
        }
    }
    if (!support && error)
        *error = QStringLiteral("Printing is not available: ") + why;
    return support;
}

} // namespace wms
