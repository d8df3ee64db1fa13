#pragma once

#include "core/ScreenPage.h"

namespace wms {

class frmQueryItem;

// The item inquiry's history and document tabs: Trx Detail, Trx Summary, PO
// Detail, Receipt Detail, Sales Orders, OS Picks and OS Putaway, and the
// lists behind a stock bucket that the stock status drills into. The
// criteria are the shell's (client, item, customer, date range, sort).
class QueryItemHistoryPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit QueryItemHistoryPage(frmQueryItem *shell);

    QWidget *frame() const override { return nullptr; }
    void getRecord() override;

    void Get_Item_Movements();
    void Get_Transaction_Summary();
    // A blank bucket lists the tab's own documents between the dates; a
    // bucket keyword the documents behind that stock bucket.
    void Get_Item_Receipts(const QString &bucket);
    void Get_Item_Sales_Orders(const QString &bucket);
    void Get_Item_Purchases(const QString &bucket);
    // Task kind "P" picks, "S" putaways, "R" replenishments.
    void Get_Outstanding_Tasks(const QString &kind);

    // The box an empty dated query shows.
    static QString emptyResultText(const QString &item, const QString &startDate, const QString &endDate);

private:
    // False (after "Error! Item No must be specified.") without an item.
    bool itemGiven() const;
    void loadDated(const QString &sql);
    void showEmptyResult() const;
    void Load_Purchase_Rows(const QString &sql);

    frmQueryItem *m_shell;
};

} // namespace wms
