#pragma once

#include <QString>

class QObject;

namespace wms {

// The Tag every control and form carries, kept in the "Tag" dynamic property.

// Kept in the "Tag" dynamic property; an unset Tag reads as "".
QString Tag(const QObject *object);
void setTag(QObject *object, const QString &tag);

} // namespace wms
