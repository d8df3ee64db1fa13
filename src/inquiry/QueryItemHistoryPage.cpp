/*
 * Runs the history, document and task queries of the item inquiry and puts their rows in the
 * shell's grid. The page has no frame of its own, so client, item, customer, dates and sort order
 * are read from the shell at the moment of each call. getRecord picks the query from the shell's
 * query key, while a bucket keyword passed to the receipt, sales order or purchase method selects
 * the documents behind that bucket. Queries that need an item pass itemGiven first, and most then
 * go through loadDated, which also reports an empty result. The dated purchase list fills the grid
 * row by row instead.
 */
#include "inquiry/QueryItemHistoryPage.h"

#include "inquiry/frmQueryItem.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

namespace wms {

using TypeCode::C;
using TypeCode::DATE;

QueryItemHistoryPage::QueryItemHistoryPage(frmQueryItem *shell)
    : ScreenPage(QStringLiteral("HISTORY"), shell)
    , m_shell(shell)
{
}

// The empty bucket selects the list limited by the shell's date range. A key that is not named
// here runs no query and leaves the grid as it was.
void QueryItemHistoryPage::getRecord()
{
    const QString &key = m_shell->queryKey();
    if (key == u"TRXDETAIL")
        Get_Item_Movements();
    else if (key == u"TRXSUMMARY")
        Get_Transaction_Summary();
    else if (key == u"PURCHASE")
        Get_Item_Purchases(QString());
    else if (key == u"RECEIPT")
        Get_Item_Receipts(QString());
    else if (key == u"SALESORDER")
        Get_Item_Sales_Orders(QString());
    else if (key == u"OS_PICKS")
        Get_Outstanding_Tasks(QStringLiteral("P"));
    else if (key == u"OS_PUTAWAY")
        Get_Outstanding_Tasks(QStringLiteral("S"));
}

// The message comes before the focus change, so the user lands in the item box afterwards. Callers
// must return at once on false, before they build a call or touch the grid.
bool QueryItemHistoryPage::itemGiven() const
{
    if (!m_shell->itemText().isEmpty())
        return true;
    askBox(QStringLiteral("Error! Item No must be specified."), Msg::OkOnly);
    m_shell->focusItem();
    return false;
}

// Takes the dates as text already formatted and reads no state, so it can be used without a page.
// The empty fifth entry becomes the blank line above the closing hint.
QString QueryItemHistoryPage::emptyResultText(const QString &item, const QString &startDate, const QString &endDate)
{
    return QStringList{QStringLiteral("No records matching search criterion found:"),
                       QStringLiteral("1. Item       = ") + item,
                       QStringLiteral("2. Start Date = ") + startDate,
                       QStringLiteral("3. End Date   = ") + endDate,
                       QString(),
                       QStringLiteral("Try again with an earlier Start Date.")}
        .join(QStringLiteral("\r\n"));
}

void QueryItemHistoryPage::showEmptyResult() const
{
    titledBox(emptyResultText(m_shell->itemText(), shortDateText(m_shell->startDate()),
                              shortDateText(m_shell->endDate())),
              Msg::Information);
}

// The shell gets the call text before the grid is loaded, so it holds this query even when no rows
// come back. Despite its name it also serves bucket queries, which carry no dates.
void QueryItemHistoryPage::loadDated(const QString &sql)
{
    m_shell->setQuerySql(sql);
    Load_Grid(m_shell->grid(), sql);
    // The count includes the header row: 1 means no records, 2 means one record.
    if (m_shell->grid()->Rows() < 2)
        showEmptyResult();
}

// The item is checked before the wait cursor is set, so the "must be specified" box is not shown
// under it. Both dates are sent as the shell gives them, and the sort choice goes out as the word
// DATE or LOCATION.
void QueryItemHistoryPage::Get_Item_Movements()
{
    if (!itemGiven())
        return;
    WaitCursor wait;
    loadDated(Procedure_Call_Text(QStringLiteral("exec gridbox_item_movement_get"))
                  .arg(QStringLiteral("MVTXD1"), C)
                  .arg(m_shell->clientText(), C)
                  .arg(m_shell->itemText(), C)
                  .arg(m_shell->startDate(), DATE)
                  .arg(m_shell->endDate(), DATE)
                  .arg(m_shell->customerText(), C)
                  .arg(m_shell->historySortByDate() ? QStringLiteral("DATE") : QStringLiteral("LOCATION"), C));
}

// The customer stands before the two dates here but after them in Get_Item_Movements. The
// arguments are unnamed, so the two chains cannot be swapped or merged without reordering.
void QueryItemHistoryPage::Get_Transaction_Summary()
{
    if (!itemGiven())
        return;
    WaitCursor wait;
    loadDated(Procedure_Call_Text(QStringLiteral("exec gridbox_transaction_summary_get"))
                  .arg(QStringLiteral("QITXSM"), C)
                  .arg(m_shell->clientText(), C)
                  .arg(m_shell->itemText(), C)
                  .arg(m_shell->customerText(), C)
                  .arg(m_shell->startDate(), DATE)
                  .arg(m_shell->endDate(), DATE));
}

// The two branches call different procedures: the dated one sends the shell's start and end date,
// the bucket one sends the keyword and no dates.
void QueryItemHistoryPage::Get_Item_Receipts(const QString &bucket)
{
    if (!itemGiven())
        return;
    if (bucket.isEmpty()) {
        loadDated(Procedure_Call_Text(QStringLiteral("exec gridbox_item_receipt_get"))
                      .arg(QStringLiteral("QIITRC"), C)
                      .arg(m_shell->clientText(), C)
                      .arg(m_shell->itemText(), C)
                      .arg(m_shell->startDate(), DATE)
                      .arg(m_shell->endDate(), DATE));
        return;
    }
    // The grid is laid out under QIRCDE2 before loading, because the layout layoutOfKey names for
    // the receipt tab is QIITRC. The dated branch above needs no such step. The 3 equals the fixed
    // columns layoutOfKey gives that tab.
    Setup_Gridbox(QStringLiteral("QIRCDE2"), 3, m_shell->grid());
    loadDated(Procedure_Call_Text(QStringLiteral("exec item_query_order_get"))
                  .arg(QStringLiteral("QIRCDE2"), C)
                  .arg(m_shell->clientText(), C)
                  .arg(m_shell->itemText(), C)
                  .arg(bucket, C));
}

// An empty bucket lists the orders between the shell's dates. Otherwise the keyword replaces the
// dates: drillDownFor supplies RESERVED, SALES or PICKED for this list.
void QueryItemHistoryPage::Get_Item_Sales_Orders(const QString &bucket)
{
    if (!itemGiven())
        return;
    WaitCursor wait;
    if (bucket.isEmpty())
        loadDated(Procedure_Call_Text(QStringLiteral("exec get_item_salesorder"))
                      .arg(QStringLiteral("QISODE"), C)
                      .arg(m_shell->clientText(), C)
                      .arg(m_shell->itemText(), C)
                      .arg(m_shell->startDate(), DATE)
                      .arg(m_shell->endDate(), DATE));
    else
        loadDated(Procedure_Call_Text(QStringLiteral("exec item_query_order_get"))
                      .arg(QStringLiteral("QISODE2"), C)
                      .arg(m_shell->clientText(), C)
                      .arg(m_shell->itemText(), C)
                      .arg(bucket, C));
}

void QueryItemHistoryPage::Get_Item_Purchases(const QString &bucket)
{
    if (!itemGiven())
        return;
    WaitCursor wait;
    // QIPODE2 is also the layout key layoutOfKey gives the purchase tab, so the grid is not laid
    // out again here as it is for receipts. This branch shows no message when the bucket has no
    // documents.
    if (!bucket.isEmpty()) {
        const QString sql = Procedure_Call_Text(QStringLiteral("exec item_query_order_get"))
                                .arg(QStringLiteral("QIPODE2"), C)
                                .arg(m_shell->clientText(), C)
                                .arg(m_shell->itemText(), C)
                                .arg(bucket, C);
        m_shell->setQuerySql(sql);
        Load_Grid(m_shell->grid(), sql);
        return;
    }
    // The end date is sent one day later than the shell's: an end of 31 March goes out as 1 April.
    // The other dated queries here send it unchanged.
    Load_Purchase_Rows(Procedure_Call_Text(QStringLiteral("exec rpt_item_purchase"))
                           .arg(m_shell->clientText(), C)
                           .arg(m_shell->itemText(), C)
                           .arg(m_shell->startDate(), DATE)
                           .arg(m_shell->endDate().addDays(1), DATE));
}

// Places the values by position, so the order of the cells below has to follow the grid's columns.
// The grid is cut to its header first, which leaves no old rows behind when the query brings
// nothing.
void QueryItemHistoryPage::Load_Purchase_Rows(const QString &sql)
{
    FlexGrid *grid = m_shell->grid();
    grid->setRows(1);
    m_shell->setQuerySql(sql);
    const auto rows = ExecuteSQL(sql);
    // A missing result and a result without rows are handled alike: both end in the no-records
    // message.
    if (!rows || rows->isEmpty()) {
        showEmptyResult();
        return;
    }
    const QString numeric = Program().Numeric_Format;
    const auto date = [&](int r, QStringView column) { return shortDateText(rows->value(r, column).toDate()); };
    // A null quantity stays blank instead of being formatted, so it is not shown as a number.
    const auto number = [&](int r, QStringView column) {
        const QVariant v = rows->value(r, column);
        return v.isNull() ? QString() : Format_Number(v, numeric);
    };
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QStringList cells{rows->text(r, u"Order_No"),     date(r, u"po_date"),
                                rows->text(r, u"Line_No"),      rows->text(r, u"Item_No"),
                                rows->text(r, u"UOM"),          number(r, u"Qty"),
                                number(r, u"qty_received"),     number(r, u"qty_putaway"),
                                rows->text(r, u"Supplier"),     rows->text(r, u"supplier_ref"),
                                rows->text(r, u"last_receipt_no"), date(r, u"last_receipt"),
                                rows->text(r, u"Status"),       rows->text(r, u"received_by"),
                                rows->text(r, u"maker"),        date(r, u"Last_Update"),
                                QString()};
        // Rows counts the header too, so the count before growing is the index of the new row:
        // with only the header it is 1, the grid grows to 2 rows, and row 1 is filled.
        const int gridRow = grid->Rows();
        grid->setRows(gridRow + 1);
        // Stops at the shorter of the two, so a grid laid out with fewer columns than the 17 cells
        // loses the trailing ones instead of being written past its edge.
        for (int c = 0; c < cells.size() && c < grid->Cols(); ++c)
            grid->setTextMatrix(gridRow, c, cells.at(c));
    }
}

// Does not ask for an item: an empty one is passed on as it is. The kind is used twice, as an
// argument and as the ending of the grid key, so "P" gives QIITMVP, the key layoutOfKey has for
// OS_PICKS.
void QueryItemHistoryPage::Get_Outstanding_Tasks(const QString &kind)
{
    m_shell->grid()->setRows(1);
    Load_Grid(m_shell->grid(), Procedure_Call_Text(QStringLiteral("stock_movement_get"))
                                   .arg(QStringLiteral("QIITMV") + kind, C)
                                   .arg(m_shell->clientText(), C)
                                   .arg(m_shell->itemText(), C)
                                   .arg(kind, C)
                                   .arg(QStringLiteral("Y"), C));
}

} // namespace wms

#include "moc_QueryItemHistoryPage.cpp"
