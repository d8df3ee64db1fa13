#pragma once

#include <QString>
#include <QStringList>

namespace wms::test {

// Documents of the demo database made as their screens make them: through
// the procedures those screens send, on the program's working connection,
// so the signed-on user acts and every right and check of the database
// applies. A test that loads a document by its key (a typed key and Tab)
// makes the one it needs by name. Each document is made once a database:
// asked for again on the same database it answers the same key.
class KeyDocuments
{
public:
    // The key of the document `name` names in `database` (KeyDocuments.cpp),
    // made now when it is not yet; empty, with a test failure that tells
    // what the database answered, when it cannot be made.
    static QString key(const QString &database, const QString &name);
    // Another document of that kind, made now whatever was made before (a
    // test that works one through needs a new one each round).
    static QString fresh(const QString &name);
};

} // namespace wms::test
