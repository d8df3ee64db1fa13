#pragma once

#include "core/ResultSet.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace wms {

// The answer of a Find by a document's key (a trip, an air waybill, a job):
// true when it holds a row. Without one the document shown before is cleared
// by clearDocument, so that no save or scan acts on it under the key now
// typed; the key stays in keyControl, and an unknown key is named
// ("<what> <key> not found."; no message without a what: a key that may
// name nothing, as an optional address) and kept in its box with the
// cursor, selected for correcting (the Tab or click that left it does not
// carry the cursor on). A key that names a document or item
// the user may not see (of another client, or outside the group's limits) is
// said with the refusal a call naming it answers instead, and handed back in
// refusal when given: a screen that would take a key not found for a new
// document's keeps a refused key from every save. A read that failed was
// reported already: the document is cleared without a further message.
bool documentFound(const std::optional<ResultSet> &rows, QWidget *keyControl, const QString &what,
                   const std::function<void()> &clearDocument, QString *refusal = nullptr);
// Whether the key in keyControl names a document or item (what: "Item",
// "Receipt" ...) the user may not see; then its refusal is said (a modal box:
// the caller checks its widgets after). For a screen that would otherwise
// offer to add it as new.
bool keyRefused(QWidget *keyControl, const QString &what);
// The refusal keyRefused would say, unsaid: empty when the key names no row
// the user may not see, nor the number of another client's document (for a
// screen that says it in its own time, or keeps it from a save).
QString keyRefusalText(QWidget *keyControl, const QString &what);
// The same for a Find whose read answered nothing for the key.
void documentNotFound(QWidget *keyControl, const QString &what, const std::function<void()> &clearDocument,
                      bool answered = true, QString *refusal = nullptr);

} // namespace wms
