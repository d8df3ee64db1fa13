#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace wms {

class FlexGrid;
class ResultSet;

// Fills a laid-out grid below its title row from a query: one grid row per
// result row, result column i into grid column i (the grid's column count
// never changes: its layout must give a column to every value the answer
// holds). A value beyond the grid's last column is not shown; the grid kit
// counts it (FlexGridModel::droppedCells) and, once the load is done, every
// user is told how many values grid "form.grid (Grid Key: KEY)" could not
// show. Progress shows in status-bar panel 2; the grid and the main window
// are disabled meanwhile. A failed call or an empty text leaves the title row
// only. An answer whose first columns are the grid's and whose others are a
// record the screen reads elsewhere (one shape for several uses) gives
// gridColumns: only its first gridColumns columns are written.
void Load_Grid(FlexGrid *grid, const QString &sql, int gridColumns = -1);
// The same fill from an answer the screen has read already (its header
// figures, say): the lines are not asked for a second time.
void loadGridRows(FlexGrid *grid, const std::optional<ResultSet> &rows, int gridColumns = -1);

// Writes a cell by its flat index (row * Cols + col) when the index lies
// inside the grid and the text is not empty. A text for an index outside the
// grid is not shown: it counts as a dropped value and the user is told so,
// with the grid's name, as Load_Grid does.
void Set_Grid_Text(FlexGrid *grid, int index, const QString &text);

// Shows the selected row in bold, un-bolds the previous one (row 1 when it is
// beyond the grid) and answers the new row; 0 with a message on an empty grid.
int Highlight_Grid_Row(int previousRow, FlexGrid *grid);

void Set_Grid_Row_Bold(FlexGrid *grid, int row, bool bold);
// Fore colour of a whole row by a colour word ("BLUE", "GREEN", "AVAIL",
// "AVAILABLE", "GREY", "DISABLED", "INACTIVE", "RED", "BLOCKED"; else black).
void Set_Grid_Row_Colour(FlexGrid *grid, int row, const QString &colourWord);
// Back colour of column 0 by the order status in statusCol (colour coding on).
void Colour_Grid_Order_Status(FlexGrid *grid, int statusCol);
// Back colour of the date cell by its due date (date + daysToAdd) against
// today; "CANCELLED" and "CLOSED" rows are left (colour coding on).
void Colour_Grid_Due_Dates(FlexGrid *grid, int dateCol, int statusCol, qint16 daysToAdd);
// Back colour of the percentage cell by its rounded value.
void Colour_Grid_Percentage(FlexGrid *grid, int percentCol);
// "N" into column 0 of every data row.
void Reset_Grid_Selection(FlexGrid *grid);
// "Y" into column 0 of the first data row whose column 1 equals the key.
void Select_Grid_Row_By_Key(FlexGrid *grid, const QString &key);
// Width 0 for every column without a non-blank data cell; no row is removed.
void Hide_Blank_Grid_Columns(FlexGrid *grid);

// The text a result value shows as in a grid cell: numbers in their general
// form with the locale's decimal separator, dates in the short date format
// (with the time when it is not midnight), True/False, Null as empty.
QString gridCellText(const QVariant &value);
// gridCellText with the date format and separator of the moment it is called,
// for a grid that turns a cell into text only when it is read: the cells keep
// the format of their fill.
std::function<QString(const QVariant &)> gridCellTextOfNow();

} // namespace wms
