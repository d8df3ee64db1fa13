#pragma once

#include "core/Screen.h"

#include <QDate>
#include <QList>
#include <QString>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabBar;
class QVBoxLayout;

namespace wms {

class FlexGrid;
class LookupCombo;
class ScreenPage;
class QueryItemStockPage;
class QueryItemHistoryPage;
class QueryItemAttributePage;
class QueryItemSerialPage;
class QueryItemStockListPage;

// "Item Inventory Enquiry": one item of one client, its stock by status
// bucket and grade, by line and as a size matrix, its transactions, orders,
// receipts, outstanding tasks, stock by attributes, serial numbers and the
// client's whole stock list. A shell: the client and item, the item criteria
// (date range, customer, sort options), the thirteen query tabs, the one
// grid and Hide Empty; each tab's query is run by the page that owns it.
class frmQueryItem : public Screen
{
    Q_OBJECT

public:
    explicit frmQueryItem(QWidget *parent = nullptr);
    ~frmQueryItem() override;

    void cmdGet() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // What the pages read of the shell.
    QString clientText() const;
    QString itemText() const;
    void setItem(const QString &code, const QString &description);
    // The focus to the item code box (after "Item No must be specified").
    void focusItem();
    QString customerText() const;
    QDate startDate() const;
    QDate endDate() const;
    bool statusSortByLocation() const;
    bool historySortByDate() const;
    const QString &queryKey() const { return Query_Key; }
    FlexGrid *grid() const { return Grid; }
    bool previewMode() const { return Preview_Mode; }
    // The rows of a page: as many as the grid shows as it is laid out when a
    // page is read (at least 10).
    int pageSize() const;
    void setQuerySql(const QString &sql) { Query_SQL = sql; }
    const QString &querySql() const { return Query_SQL; }

    // Lays out criteria and grid for a key (also "REPLENISH", which no tab has).
    void Setup_Query_Tab(const QString &queryKey);
    // Selects the tab (counted from 1) and runs the tab selection handling.
    void Select_Query_Tab(int tabNumber);
    void Clear_Query();
    void Print_Report();
    // Runs a report template with its parameters (numbered from 1).
    static void runReport(const QString &templateName, const QStringList &parameters, bool preview);

    // The pages, for tests.
    QueryItemStockPage *stockPage() const { return m_stockPage; }
    QueryItemHistoryPage *historyPage() const { return m_historyPage; }
    QueryItemAttributePage *attributePage() const { return m_attributePage; }
    QueryItemSerialPage *serialPage() const { return m_serialPage; }
    QueryItemStockListPage *stockListPage() const { return m_stockListPage; }

protected:
    void Form_Load() override;

private:
    // Whether Find runs the query of the tab in front (an item is there, or the tab needs none).
    bool queryRuns() const;
    // The page that runs a query key's query.
    ScreenPage *pageOfKey(const QString &key) const;
    void tabOption_Click();
    void Grid_Click();
    void Enable_Item_Criteria();
    void Enable_Date_Range(bool on);
    void Enable_Customer_Criteria(bool on);
    void Enable_Status_Sort_Options(bool on);
    void Enable_History_Sort_Options(bool on);
    void cboClient_DropDown();
    void cboItem_DropDown(bool byDescription);
    void Forget_Item();
    void cboItemNo_LostFocus();
    void cboCustomer_DropDown();
    void cmdImage_Click();
    void showClientName();

    LookupCombo *cboClient, *cboItemNo, *cboItemName, *cboCustomer;
    QPushButton *cmdImage;
    QTabBar *tabOption;
    FlexGrid *Grid;
    QCheckBox *chkHideEmptyColumn;
    QGroupBox *fraItem, *FrameDate, *FrameCustomer, *FrameQtyLocOpt, *FrameDateLocOpt;
    QDateEdit *DTPickerStartDate, *DTPickerEndDate;
    QRadioButton *optStatusByLoc, *optStatusByQty, *optByDate, *optByLocation;

    QueryItemStockPage *m_stockPage;
    QueryItemHistoryPage *m_historyPage;
    QueryItemAttributePage *m_attributePage;
    QueryItemSerialPage *m_serialPage;
    QueryItemStockListPage *m_stockListPage;
    QList<ScreenPage *> m_pages;

    QString Query_Key;
    // The item the grid was last queried for.
    QString Item_Queried;
    QString Query_SQL;
    bool Client_Typed = false;
    bool Hide_Empty = false;
    bool Preview_Mode = false;
};

} // namespace wms
