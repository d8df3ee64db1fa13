#pragma once

#include "core/ScreenPage.h"
#include "inquiry/QueryItemRules.h"

#include <QStringList>

#include <optional>

namespace wms {

class frmQueryItem;

// The item inquiry's present-stock tabs: the stock status by bucket and
// grade ("INVSUMMARY") with its drill-down, the stock lines ("INVDETAIL") and
// the size-colour matrix ("MATRIX"). Their criteria are the shell's.
class QueryItemStockPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit QueryItemStockPage(frmQueryItem *shell);

    QWidget *frame() const override { return nullptr; }
    void getRecord() override;

    void Get_Inventory_Status();
    void Get_Stock_Status_Detail();
    void Get_Size_Color_Matrix();

    // The drill-down of a clicked stock status cell: nothing for a cell whose
    // quantity rounds to 0 or a bucket without documents behind it; else the
    // row is highlighted and the bucket's code (as the procedure answered it,
    // whatever name the row shows) names what to list.
    std::optional<queryitem::DrillDown> drillDownAt(int row, int col);
    // The bucket codes of the rows shown (row 1 first).
    const QStringList &bucketCodes() const { return m_bucketCodes; }
    void forgetBuckets() { m_bucketCodes.clear(); }

private:
    frmQueryItem *m_shell;
    QStringList m_bucketCodes;
    int Highlighted_Row = 0;
};

} // namespace wms
