/*
 * Fills the shell's grid with present stock in one of three ways, chosen by the shell's query key.
 * The status by bucket also records a code for every row it adds, and drillDownAt later turns a
 * clicked cell into the query to run from that code. Codes and grid rows must therefore be cleared
 * and added together. The other two queries leave the codes alone.
 */
#include "inquiry/QueryItemStockPage.h"

#include "inquiry/frmQueryItem.h"

#include "core/NumberText.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

namespace wms {

using TypeCode::C;

QueryItemStockPage::QueryItemStockPage(frmQueryItem *shell)
    : ScreenPage(QStringLiteral("STOCK"), shell)
    , m_shell(shell)
{
}

void QueryItemStockPage::getRecord()
{
    const QString &key = m_shell->queryKey();
    if (key == u"INVSUMMARY")
        Get_Inventory_Status();
    else if (key == u"INVDETAIL")
        Get_Stock_Status_Detail();
    else if (key == u"MATRIX")
        Get_Size_Color_Matrix();
}

void QueryItemStockPage::Get_Inventory_Status()
{
    const QString client = m_shell->clientText();
    const QString item = m_shell->itemText();
    if (item.isEmpty())
        return;
    // The shell laid the grid out as the grade matrix for this item (the
    // tab's layout) before it asked for the record.
    FlexGrid *grid = m_shell->grid();
    // The layout, not the result, fixes how many columns are filled.
    const int cols = grid->Cols();
    grid->setRows(1);
    // Codes and highlight belong to the rows just removed; kept, they would point a click at the
    // wrong bucket.
    m_bucketCodes.clear();
    Highlighted_Row = 0;
    const QString sql = Procedure_Call_Text(QStringLiteral("item_grade_stock_get")).arg(client, C).arg(item, C);
    m_shell->setQuerySql(sql);
    const auto rows = ExecuteSQL(sql);
    if (!rows || rows->isEmpty()) {
        askBox(QStringLiteral("No records found for specified criterion."), Msg::OkOnly);
        return;
    }
    WaitCursor wait;
    const int nameCol = rows->columnIndex(u"stock_description");
    const int codeCol = rows->columnIndex(u"stock_code");
    for (int r = 0; r < rows->rowCount(); ++r) {
        const int gridRow = grid->Rows();
        grid->setRows(gridRow + 1);
        grid->setTextMatrix(gridRow, 0, Translate(nameCol >= 0 ? rows->text(r, nameCol) : QString()));
        // The code is stored untranslated and in upper case, so the drill-down does not depend on
        // the user's language. Without a stock_code column the untranslated description serves as
        // the code.
        m_bucketCodes << (codeCol >= 0 ? rows->text(r, codeCol) : rows->text(r, nameCol)).trimmed().toUpper();
        // The quantities start at the third field; a shorter row leaves the
        // remaining cells empty.
        for (int c = 1; c < cols; ++c) {
            // Grid column 1 takes field 2, column 2 field 3. With four grid columns and four
            // fields, columns 1 and 2 are filled and column 3 stays empty.
            const int field = c + 1;
            if (field < rows->columnCount())
                grid->setTextMatrix(gridRow, c, shownCellText(*rows, r, field).trimmed());
        }
    }
}

std::optional<queryitem::DrillDown> QueryItemStockPage::drillDownAt(int row, int col)
{
    FlexGrid *grid = m_shell->grid();
    // Row 0 is the header, and row 1 belongs to code 0. The check against the codes matters when
    // the grid holds rows that Get_Inventory_Status did not add, or after forgetBuckets.
    if (row < 1 || row >= grid->Rows() || row > m_bucketCodes.size())
        return std::nullopt;
    // Any stock drills down, a fraction of a unit too (0.4 is no 0).
    if (Decimal::typed(grid->TextMatrix(row, col)).isZero())
        return std::nullopt;
    // Done before the bucket is looked up, so the highlight moves even when the bucket has no
    // drill-down. The returned row is kept for the next call.
    Highlighted_Row = Highlight_Grid_Row(Highlighted_Row, grid);
    return queryitem::drillDownFor(m_bucketCodes.at(row - 1));
}

// The sort choice goes to the procedure as the word LOCATION or QTY and is read when the call is
// built, so a change shows only after another query.
void QueryItemStockPage::Get_Stock_Status_Detail()
{
    const QString sql = Procedure_Call_Text(QStringLiteral("exec get_item_stock_status"))
                            .arg(m_shell->clientText(), C)
                            .arg(m_shell->itemText(), C)
                            .arg(m_shell->customerText(), C)
                            .arg(m_shell->statusSortByLocation() ? QStringLiteral("LOCATION") : QStringLiteral("QTY"), C);
    m_shell->setQuerySql(sql);
    Load_Grid(m_shell->grid(), sql);
}

// The loader both fills the grid and returns the SQL it used, so here the shell gets the query
// text after the load.
void QueryItemStockPage::Get_Size_Color_Matrix()
{
    m_shell->setQuerySql(Load_Size_Color_Matrix(m_shell->grid(), m_shell->clientText(), m_shell->itemText()));
}

} // namespace wms

#include "moc_QueryItemStockPage.cpp"
