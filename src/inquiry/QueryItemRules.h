#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace wms::queryitem {

// The item inventory inquiry's rules that need no screen: its query tabs,
// each tab's criteria and grid layout, the drill-down from a stock bucket,
// the stock list's paging and the date range it opens with.

// One query tab: caption, key (the query key), tag (the grid key of the
// attribute and stock list tabs), tool tip, toolbar letters, and whether
// Find needs an item code.
struct QueryTab
{
    QString caption;
    QString key;
    QString tag;
    QString toolTip;
    QString letters;
    bool needsItem = true;
};
const QList<QueryTab> &queryTabs();
// The tab of a key; nothing for a key no tab has ("REPLENISH").
std::optional<QueryTab> tabOfKey(const QString &key);

// How a query key lays the grid out and which criteria it enables.
struct TabLayout
{
    QString gridKey;    // Setup_Gridbox key; empty for a matrix or the serial tab
    int fixedCols = 0;
    QString matrixMode; // "GRADE" or "SIZE" for Setup_Grade_Matrix_Grid
    bool dateRange = false;
    bool customer = false;
    bool statusSort = false;
    bool historySort = false;
};
TabLayout layoutOfKey(const QString &key);

// A drill-down from a stock bucket: the layout key for Setup_Query_Tab, the
// query to run ("PURCHASE", "RECEIPT", "SALESORDER" or "TASKS") and its
// argument (the bucket keyword, or the task kind for "TASKS").
struct DrillDown
{
    QString layoutKey;
    QString query;
    QString argument;
};
// The drill-down of a bucket code (the code the stock status answers, never
// its translated name): the first keyword it holds decides; nothing when it
// holds none.
std::optional<DrillDown> drillDownFor(const QString &bucketCode);

// The leading number of a text (0 when it has none): "3.7" 3.7, "12ab" 12.
double leadingNumber(const QString &text);
// The page the paging buttons ask for: never below 1.
int firstPage();
int previousPage(const QString &pageText);
// Next stays on the last page; before any page with rows loaded (no last
// page known) it asks for page 1, never page 0.
int nextPage(const QString &pageText, const QString &lastPageTag);
int lastPage(const QString &lastPageTag);
// Enter in the page box: the page the box then shows (its whole part, 1 for
// 0), and whether the page is loaded (1 or more).
struct PageEntry
{
    int page = 1;
    bool load = false;
};
PageEntry pageBoxEntry(const QString &text);

// The date range the screen opens with: from the first of this month (of
// the previous month before the 10th) to today.
QDate startDateFor(const QDate &today);

// The report template of an attribute report option; empty for an option
// without one.
QString attributeReportTemplate(const QString &option);

} // namespace wms::queryitem
