#pragma once

#include <QCoreApplication>
#include <QPointer>

namespace wms {

// The kit's rules over every widget of the program are event filters on the
// application, one of each kind. installAppFilterOnce makes the filter of
// that kind (constructed with the application as its parent) and installs it
// the first time it is asked; later calls answer the same filter. A filter
// goes with its application, so a later application (a test's) gets its own.
// Without an application it makes none (nullptr).
template<typename Filter>
QPointer<Filter> &appFilterSlot()
{
    static QPointer<Filter> filter;
    return filter;
}

// The filter of that kind installed on the running application, if any.
template<typename Filter>
Filter *installedAppFilter()
{
    return appFilterSlot<Filter>().data();
}

template<typename Filter>
Filter *installAppFilterOnce()
{
    QPointer<Filter> &filter = appFilterSlot<Filter>();
    QCoreApplication *app = QCoreApplication::instance();
    if (!filter && app) {
        filter = new Filter(app);
        app->installEventFilter(filter);
    }
    return filter.data();
}

} // namespace wms
