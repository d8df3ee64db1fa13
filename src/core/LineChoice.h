#pragma once

class QString;

namespace wms {

// Before a line's Delete: the key of the line chosen from the list (blank
// while the boxes show a new line). Blank is said ("Please select the line
// to delete from the list.") and answers false: nothing is asked or sent.
bool lineChosenToDelete(const QString &lineKey);

} // namespace wms
