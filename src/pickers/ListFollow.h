#pragma once

#include <QString>

#include <functional>

namespace wms {

class FlexGrid;

// A master screen's two lists beside its record (the first letters of its
// codes with their counts, and the codes under the letter chosen) follow
// the record the screen shows.
struct CodeLists
{
    FlexGrid *prefixes = nullptr; // the first letters ("GRIDPREFIX")
    FlexGrid *codes = nullptr;    // the codes of one letter, the code in column 0
    QString ownerType;            // what prefix_listing_get counts ("CLIENT", "CUSTOMER", ...)
    QString ownerKey;             // whose codes (the client; empty for clients)
    std::function<void(const QString &prefix)> loadCodes; // the screen's own fill of the code list
};

// A code stored (just loaded or saved): the letters are read again (a new
// first letter joins them, a count grows), the code's letter is chosen and
// its codes listed, and the code's row is made current and bold, scrolled
// into view. prefix, prefixRow and codeRow are the screen's own notes of the
// letter listed and of the rows made bold.
void showCodeInLists(const CodeLists &lists, const QString &code, QString &prefix, int &prefixRow, int &codeRow);

// A code loaded: as showCodeInLists, unless the code list has its row
// current already (the code was chosen there), when nothing is read again.
void followCodeInLists(const CodeLists &lists, const QString &code, QString &prefix, int &prefixRow, int &codeRow);

// The letter a master screen's list opens on, once its letters are (re)read:
// the letter listed last when the letters hold it still, else the first
// letter listed (every listed letter has codes), its row made current and
// bold (prefixRow notes it). Empty, with no row current, when no letter is
// listed. A list never opens on a letter that lists nothing while another
// letter seems chosen.
QString openingPrefix(FlexGrid *prefixes, const QString &kept, int &prefixRow);

// A code typed that is not the one the list has current (a new code, or one
// not read yet): no row of the list stays current or bold.
void leaveCodeListRow(FlexGrid *codes, const QString &code, int &codeRow);

} // namespace wms
