/*
 * Keeps a list of first letters and a list of codes in step with the record on screen.
 * followCodeInLists does nothing when the code's row is current already and otherwise hands over
 * to showCodeInLists, which reloads the letters, settles the letter, has the screen's loadCodes
 * fill the codes and then highlights the row. Row 0 is the title row and stands for "no row"
 * throughout. The caller keeps prefixRow and codeRow between calls.
 */
#include "pickers/ListFollow.h"

#include "core/FlexGrid.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

namespace wms {

namespace {

// Cells are trimmed but the code is not, so callers trim it first. Case does not matter.
int rowOf(FlexGrid *grid, const QString &code)
{
    if (!grid)
        return 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0).trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return r;
    return 0;
}

void unbold(FlexGrid *grid, int row)
{
    // The noted row may be out of date, since the list can have been refilled with fewer rows.
    if (!grid || row < 1 || row >= grid->Rows())
        return;
    for (int c = 0; c < grid->Cols(); ++c)
        grid->setCellFontBold(row, c, false);
}

} // namespace

QString openingPrefix(FlexGrid *prefixes, const QString &kept, int &prefixRow)
{
    prefixRow = 0;
    if (!prefixes)
        return {};
    int row = kept.trimmed().isEmpty() ? 0 : rowOf(prefixes, kept.trimmed());
    if (row == 0 && prefixes->Rows() > 1)
        row = 1;
    if (row == 0) {
        prefixes->setRow(0);
        return {};
    }
    prefixes->setRow(row);
    prefixRow = Highlight_Grid_Row(0, prefixes);
    return prefixes->TextMatrix(row, 0).trimmed();
}

void showCodeInLists(const CodeLists &lists, const QString &code, QString &prefix, int &prefixRow, int &codeRow)
{
    const QString key = code.trimmed().toUpper();
    if (key.isEmpty() || !lists.codes)
        return;
    if (lists.prefixes) {
        Load_Prefix_Grid(lists.prefixes, lists.ownerType, lists.ownerKey);
        // The letters have just been laid out anew, so the row noted before no longer holds.
        prefixRow = 0;
        if (const int r = rowOf(lists.prefixes, key.left(1))) {
            prefix = lists.prefixes->TextMatrix(r, 0);
            lists.prefixes->setRow(r);
            prefixRow = Highlight_Grid_Row(0, lists.prefixes);
        }
    }
    // The code's own letter, also when the letters list does not show it.
    if (prefix.compare(key.left(1), Qt::CaseInsensitive) != 0)
        prefix = key.left(1);
    if (lists.loadCodes)
        lists.loadCodes(prefix);
    codeRow = 0;
    if (const int r = rowOf(lists.codes, key)) {
        lists.codes->setRow(r);
        codeRow = Highlight_Grid_Row(0, lists.codes);
        // The model counts data rows from 0, without the title row: grid row 5 is model row 4.
        lists.codes->scrollTo(lists.codes->model()->index(r - 1, 0));
    } else {
        lists.codes->setRow(0);
    }
}

void followCodeInLists(const CodeLists &lists, const QString &code, QString &prefix, int &prefixRow, int &codeRow)
{
    if (!lists.codes || code.trimmed().isEmpty())
        return;
    const int current = lists.codes->Row();
    if (current >= 1 && current == rowOf(lists.codes, code.trimmed()))
        return;
    showCodeInLists(lists, code, prefix, prefixRow, codeRow);
}

void leaveCodeListRow(FlexGrid *codes, const QString &code, int &codeRow)
{
    if (!codes)
        return;
    const int current = codes->Row();
    if (current >= 1 && current < codes->Rows()
        && codes->TextMatrix(current, 0).trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0)
        return;
    unbold(codes, codeRow);
    codeRow = 0;
    codes->setRow(0);
}

} // namespace wms
