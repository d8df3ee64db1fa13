/*
 * Holds the decisions of the item inquiry as plain functions, without widgets or database calls:
 * its tabs, their grid layouts, the drill-down from a stock bucket, paging, the default start date
 * and the report templates. The tab key links the first three, since drillDownFor returns keys
 * that layoutOfKey understands. The page functions read their text through leadingNumber and bring
 * the result into range. The tables are constant and built on first use, so no result depends on
 * an earlier call.
 */
#include "inquiry/QueryItemRules.h"

#include <QRegularExpression>

#include <cmath>

namespace wms::queryitem {

// The list is built once and returned by reference, valid for the rest of the program. A new tab
// also needs a branch in layoutOfKey, unless the default layout suits it, as with SERIAL.
const QList<QueryTab> &queryTabs()
{
    static const QList<QueryTab> tabs{
        {QStringLiteral("Stock Status"), QStringLiteral("INVSUMMARY"), QStringLiteral("QISTKSM"),
         QStringLiteral("Item Stock Status Summary Query"), QStringLiteral("CGVP"), true},
        {QStringLiteral("Stock Detail"), QStringLiteral("INVDETAIL"), QStringLiteral("QISTKDE"),
         QStringLiteral("Item Stock Detail Query"), QStringLiteral("CGVP"), true},
        {QStringLiteral("Matrix "), QStringLiteral("MATRIX"), QStringLiteral("QISTKMX"),
         QStringLiteral("Item Size Matrix Display"), QStringLiteral("CG"), true},
        {QStringLiteral("Trx Detail"), QStringLiteral("TRXDETAIL"), QStringLiteral("QITRXDE"),
         QStringLiteral("Transaction Detail Query"), QStringLiteral("CGVP"), true},
        {QStringLiteral("Trx Summary"), QStringLiteral("TRXSUMMARY"), QStringLiteral("QITRXSM"),
         QStringLiteral("Transactions Summary Query"), QStringLiteral("CGVP"), true},
        {QStringLiteral("PO Detail"), QStringLiteral("PURCHASE"), QStringLiteral("QIPODE"),
         QStringLiteral("Purchase Orders of Item"), QStringLiteral("CG"), true},
        {QStringLiteral("Receipt Detail"), QStringLiteral("RECEIPT"), QStringLiteral("QIRCDE"),
         QStringLiteral("Receipt Detail Query"), QStringLiteral("CG"), true},
        {QStringLiteral("Sales Orders"), QStringLiteral("SALESORDER"), QStringLiteral("QISODE"),
         QStringLiteral("Sales Orders Query"), QStringLiteral("CG"), true},
        {QStringLiteral("Attribute Qry"), QStringLiteral("ATTRIBUTE"), QStringLiteral("QISTKAT"),
         QStringLiteral("Stock Query by Attributes"), QStringLiteral("CGVP"), false},
        {QStringLiteral("Serial Query"), QStringLiteral("SERIAL"), QStringLiteral("QISERIAL"),
         QStringLiteral("Serial Numbers Query"), QStringLiteral("CGVP"), false},
        {QStringLiteral("OS Picks"), QStringLiteral("OS_PICKS"), QStringLiteral("QIMVPK"),
         QStringLiteral("Outstanding Pick Tasks"), QStringLiteral("CGVP"), true},
        {QStringLiteral("OS Putaway"), QStringLiteral("OS_PUTAWAY"), QStringLiteral("QIMVPU"),
         QStringLiteral("Outstanding Putaway Tasks"), QStringLiteral("CGVP"), true},
        {QStringLiteral("Stock List"), QStringLiteral("QISTKLIST"), QStringLiteral("QISTKLIST"),
         QStringLiteral("Loading of Stock may take some times"), QStringLiteral("CVP"), false},
    };
    return tabs;
}

// The comparison is exact, including case, and the result is a copy. Callers must expect no value
// even for a key used elsewhere: REPLENISH has a layout and a drill-down but no tab.
std::optional<QueryTab> tabOfKey(const QString &key)
{
    for (const auto &tab : queryTabs())
        if (tab.key == key)
            return tab;
    return std::nullopt;
}

// The two matrix tabs get only a matrix mode and no grid key. A key without a branch returns the
// default TabLayout.
TabLayout layoutOfKey(const QString &key)
{
    // Starts from a fresh TabLayout, so the assignment replaces everything in l. The flags of a
    // tab must therefore be set after it, as the branches below do.
    const auto keyed = [](const QString &gridKey, int fixedCols) {
        TabLayout t;
        t.gridKey = gridKey;
        t.fixedCols = fixedCols;
        return t;
    };
    TabLayout l;
    if (key == u"INVSUMMARY") {
        l.matrixMode = QStringLiteral("GRADE");
    } else if (key == u"INVDETAIL") {
        l = keyed(QStringLiteral("STQI1"), 2);
        l.statusSort = l.customer = true;
    } else if (key == u"MATRIX") {
        l.matrixMode = QStringLiteral("SIZE");
    } else if (key == u"TRXDETAIL") {
        l = keyed(QStringLiteral("MVTXD1"), 4);
        l.dateRange = l.historySort = l.customer = true;
    } else if (key == u"TRXSUMMARY") {
        l = keyed(QStringLiteral("QITXSM"), 2);
        l.dateRange = l.customer = true;
    } else if (key == u"PURCHASE") {
        l = keyed(QStringLiteral("QIPODE2"), 3);
        l.dateRange = true;
    } else if (key == u"RECEIPT") {
        l = keyed(QStringLiteral("QIITRC"), 3);
        l.dateRange = true;
    } else if (key == u"SALESORDER") {
        l = keyed(QStringLiteral("QISODE"), 3);
        l.dateRange = true;
    } else if (key == u"OS_PICKS") {
        l = keyed(QStringLiteral("QIITMVP"), 4);
    } else if (key == u"OS_PUTAWAY") {
        l = keyed(QStringLiteral("QIITMVS"), 4);
    } else if (key == u"REPLENISH") {
        l = keyed(QStringLiteral("QIITMVR"), 4);
    } else if (key == u"QISTKLIST") {
        l = keyed(QStringLiteral("QISTKLIST"), 1);
    } else if (key == u"ATTRIBUTE") {
        l = keyed(QStringLiteral("QISTKAT"), 4);
    }
    return l;
}

// Looks for a known word anywhere in the code, with case mattering, and the first entry of the
// list that fits wins. A code such as "SALES RESERVED" contains two of the words and gives
// RESERVED, because that entry stands before SALES. The last string of an entry is the bucket
// keyword for document lists, or the task kind where the middle one is TASKS. An empty code
// matches nothing.
std::optional<DrillDown> drillDownFor(const QString &bucketCode)
{
    static const QList<std::pair<QString, DrillDown>> words{
        {QStringLiteral("ON ORDER"), {QStringLiteral("PURCHASE"), QStringLiteral("PURCHASE"), QStringLiteral("ON ORDER")}},
        {QStringLiteral("ASN"), {QStringLiteral("RECEIPT"), QStringLiteral("RECEIPT"), QStringLiteral("ASN")}},
        {QStringLiteral("PUTAWAY"), {QStringLiteral("OS_PUTAWAY"), QStringLiteral("TASKS"), QStringLiteral("S")}},
        {QStringLiteral("RECEIVING"), {QStringLiteral("RECEIPT"), QStringLiteral("RECEIPT"), QStringLiteral("RECEIVING")}},
        {QStringLiteral("RESERVED"), {QStringLiteral("SALESORDER"), QStringLiteral("SALESORDER"), QStringLiteral("RESERVED")}},
        {QStringLiteral("SALES"), {QStringLiteral("SALESORDER"), QStringLiteral("SALESORDER"), QStringLiteral("SALES")}},
        {QStringLiteral("PICKING"), {QStringLiteral("OS_PICKS"), QStringLiteral("TASKS"), QStringLiteral("P")}},
        {QStringLiteral("REPLENISH"), {QStringLiteral("REPLENISH"), QStringLiteral("TASKS"), QStringLiteral("R")}},
        {QStringLiteral("PICKED"), {QStringLiteral("SALESORDER"), QStringLiteral("SALESORDER"), QStringLiteral("PICKED")}},
    };
    for (const auto &[word, drill] : words)
        if (bucketCode.contains(word))
            return drill;
    return std::nullopt;
}


// Reads only the number at the start and ignores what follows: "12 of 40" gives 12, " -4.5x" gives
// -4.5, while "page 3" and an empty text give 0. The decimal sign is a point whatever the locale,
// so "1,234" gives 1.
double leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

int firstPage()
{
    return 1;
}

// The fraction is cut before the step back, so "3.9" leads to page 2. Page 1, an empty box or a
// negative number all end at 1.
int previousPage(const QString &pageText)
{
    const int page = int(std::trunc(leadingNumber(pageText))) - 1;
    return page > 0 ? page : 1;
}

// A tag that is empty or holds no number counts as 0 and becomes page 1, so there is at least one
// page to go to.
int lastPage(const QString &lastPageTag)
{
    const int last = int(std::trunc(leadingNumber(lastPageTag)));
    return last > 0 ? last : 1;
}

// Caps at the last page first and raises to 1 afterwards. On page 5 of 5 the step gives 6, cut
// back to 5. With an empty tag the cap gives 0, which only the final check turns into 1, so the
// two steps cannot change places.
int nextPage(const QString &pageText, const QString &lastPageTag)
{
    int page = int(std::trunc(leadingNumber(pageText))) + 1;
    const int last = int(std::trunc(leadingNumber(lastPageTag)));
    if (last < page)
        page = last;
    return page > 0 ? page : 1;
}

// Zero, an empty text and words all read as 0 and become page 1, a valid entry. A negative number
// is returned as it is and marked invalid: "-2" gives -2 and false. The upper end is not checked,
// as the last page is not known here.
PageEntry pageBoxEntry(const QString &text)
{
    int page = int(std::trunc(leadingNumber(text)));
    if (page == 0)
        page = 1;
    return {page, page >= 1};
}

// During the first nine days of a month the range starts a month earlier, so it is not just a few
// days long: 5 January 2024 gives 1 December 2023, 10 January gives 1 January. An invalid date
// gives an invalid date.
QDate startDateFor(const QDate &today)
{
    const QDate first(today.year(), today.month(), 1);
    return today.day() < 10 ? first.addMonths(-1) : first;
}

// Case and surrounding blanks do not matter. An unknown option gives an empty name, which
// Print_Attribute_Report takes as the sign to show its message and not to print.
QString attributeReportTemplate(const QString &option)
{
    const QString o = option.trimmed().toUpper();
    if (o == u"STOCK STATUS")
        return QStringLiteral("Stock Status - Attribute.rpt");
    if (o == u"ITEM-LOCATION")
        return QStringLiteral("Item Locations - Attribute.rpt");
    if (o == u"LOCATION-ITEM")
        return QStringLiteral("Location Item - Attribute.rpt");
    return {};
}

} // namespace wms::queryitem
