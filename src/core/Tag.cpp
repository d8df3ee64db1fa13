/*
 * Keeps an object's tag as a Qt property; a null object reads as empty and ignores writes.
 */
#include "core/Tag.h"

#include <QObject>
#include <QVariant>

namespace wms {

namespace {
const char *const kTagProperty = "Tag";
} // namespace

QString Tag(const QObject *object)
{
    return object ? object->property(kTagProperty).toString() : QString();
}

void setTag(QObject *object, const QString &tag)
{
    if (object)
        object->setProperty(kTagProperty, tag);
}

} // namespace wms
