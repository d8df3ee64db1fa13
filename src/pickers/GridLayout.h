#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace wms {

class FlexGrid;

// One column of a grid layout, as "system_gridtitle_get" answers it.
struct GridLayoutColumn
{
    int formWidth = 0;  // twips at design size; only the first column's counts
    QString title;      // trimmed
    int width = 0;      // units of 110 twips at design size; 0 hides the column
    QString align;      // "L", "R", "C" (any case); anything else: unchanged
    int colNo = -1;     // the column's own place in the layout; -1 when the answer has none
};

// The layout of a grid key, one entry per column in the order the signed-on
// user sees them (the user's own order when kept; colNo gives each column's
// own place). The key "LOCZONEAISLE" reads the warehouse's aisle layout by
// the second key.
// Nothing when the call failed (an unknown key answers an empty layout).
std::optional<QList<GridLayoutColumn>> Grid_Layout(const QString &gridKey, const QString &secondKey = {});

// Lays a grid out from its layout: title row only, the layout's columns with
// their titles, widths (scaled by the column factor) and alignments, the
// fixed rows and columns, the row heights, and "(Grid Key: key)" as tool tip.
// The grid's columns keep the layout's own order (col_no), which every fill
// and every read by column index follow; a user's own order and widths change
// only the order the view shows them in (FlexGrid::setColumnOrder), so each
// value stays under its own title.
// With a form (the lookup popup), also sizes the form to the layout's width
// and centres it in the main window; the form holds cmdSelect, cmdAbort and
// lblSelected. A failed call shows "Gridbox Configuration Not defined." and
// changes nothing.
void Setup_Gridbox(const QString &gridKey, int fixedCols, FlexGrid *grid, QWidget *form = nullptr,
                   const QString &secondKey = {});

// Lays a grid out as the grade matrix ("GRADE": 3 fixed columns) or size
// matrix ("SIZE", also for an empty mode, which the caller's text becomes:
// 4 fixed columns) of a client's item; other modes have no fixed column.
void Setup_Grade_Matrix_Grid(QString &mode, FlexGrid *grid, const QString &client, const QString &item);

// Fills a grid laid out as the size matrix (Setup_Grade_Matrix_Grid, "SIZE")
// with the free stock of a client's item that "item_size_color_stock_get"
// answers one row per grade, colour, class, unit and size: one grid row per
// grade, colour, class and unit (the first four columns), each size's
// quantity in the column whose title is that size; a size the layout lacks
// gets a column of its own at the end, so no stock is left out. A warehouse,
// when given, goes as the third argument (blank: every warehouse). An answer
// without rows shows "Item inventory is not controlled by Size and Color".
// The grid keeps one fixed row when it has data rows, else none. Answers the
// call it sent.
QString Load_Size_Color_Matrix(FlexGrid *grid, const QString &client, const QString &item,
                               const std::optional<QString> &warehouse = std::nullopt);

// Lays out and fills the code-prefix list ("GRIDPREFIX") of an owner type:
// "CLIENT" or "ENTITY" with an empty key, "CUSTOMER" or "SUPPLIER" with the client.
void Load_Prefix_Grid(FlexGrid *grid, const QString &ownerType, const QString &ownerKey);

// Lays out ("GRIDSELLECTOPTION") and fills the select options of a code list:
// description, code and value per row; the given column is widened to the
// grid's width.
void Load_Select_Option_Grid(FlexGrid *grid, const QString &parameterGroup, int widenColumn);

// Fills a laid-out grid with the codes of a parameter group; an empty listing
// mode becomes "DS" (also in the caller's text). With addAll the first data
// row holds "ALL".
void Load_Parameter_Grid(FlexGrid *grid, const QString &parameterGroup, bool addAll, QString &listingMode);

// Twips computed from the screen ratios are rounded half to even.
int roundTwips(double twips);

} // namespace wms
