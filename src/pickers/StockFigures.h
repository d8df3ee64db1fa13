#pragma once

#include <QString>

class QWidget;

namespace wms {

// The criteria of the stock figures; the ones a screen does not have stay empty.
struct StockCriteria
{
    QString grade;
    QString lotNo;
    QString batchNo;
    QString size;
    QString colour;
    QString itemClass;
    QString customer;
    QString supplier;
    QString packing;
    QString warehouse;
};

// Fills the figure boxes of the screen (txtQOH, txtQtyAvail, txtQtyFree,
// txtQOO, txtQtyPicking, txtQtyPicked, txtQtyRecvg, txtQtySales,
// txtQtyReserved, txtQtyNonPick, txtQtyReplenish) for a client's item; the
// free quantity (available less sales and reserved) shows green, or red when
// short. An answer without a row leaves the panel as it was. A failed call or
// a missing box reports through ok (see PickerErrors.h).
void Show_Item_Stock(QWidget *screen, const QString &client, const QString &item, const StockCriteria &criteria,
                     bool *ok = nullptr);
// Empties the figures but the non-pick and replenishment ones.
void Clear_Stock_Fields(QWidget *screen, bool *ok = nullptr);

} // namespace wms
