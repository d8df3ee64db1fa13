#pragma once

#include <QString>

class QComboBox;
class QGridLayout;
class QWidget;

namespace wms {

class FlexGrid;

// Small grid and list helpers of the mail, note and attachment forms. They do
// what the pickers' Setup_Gridbox, Load_Grid, Highlight_Grid_Row,
// Set_Combo_Text and Find_In_List do for these forms, and give way to those
// once the forms can use them.
namespace outputforms {

// Lays the grid out from its layout key ("system_gridtitle_get "): one
// column per row with its title, width (col_width x 110 twips) and
// alignment. A key without rows shows "Gridbox Configuration Not defined."
// and leaves the grid as it was.
bool layoutGrid(FlexGrid *grid, const QString &gridKey, int fixedCols);
// Cuts the grid to its title row and adds one row per result row of the call.
// Answers the rows added; a failed call adds none.
int fillGrid(FlexGrid *grid, const QString &sql);
// Shows the current row in bold and the previous one in normal weight again;
// answers the current row, or 0 after "Invalid Selection - Grid is Empty.".
int highlightRow(int previousRow, FlexGrid *grid);
// An editable combo box takes the text; a list gets it as its only item.
void setComboText(QComboBox *combo, const QString &text);
// Selects the item whose trimmed text equals the trimmed text.
bool findInList(const QString &text, QComboBox *combo);
// A caption label and its control in one row of a form grid.
void addRow(QGridLayout *layout, int row, const QString &caption, QWidget *control, int span = 1);

} // namespace outputforms
} // namespace wms
