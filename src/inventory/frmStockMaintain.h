#pragma once

#include "core/Screen.h"

namespace wms {

class LocationMovePage;
class ScreenPage;
class StockPalletPage;

// The destination pallet of an item transfer under the location pallet rule:
// the warehouse cut to 17 less the location's length (trimmed), "-", the location.
QString Location_Pallet_ID(const QString &warehouse, const QString &location);

// "Manage - Stock Maintenance": relocates a pallet, transfers a quantity to
// another pallet, relabels or adjusts a stock record, or moves stock from
// location to location. One instance per mode tag; the shell keeps the page
// of its mode (StockMaintainPages.h, LocationMovePage.h) and hands it the
// toolbar's commands.
class frmStockMaintain : public Screen
{
    Q_OBJECT

public:
    explicit frmStockMaintain(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // Sets the page of the mode up (enabled boxes, captions, warehouses).
    void Set_Maintenance_Mode();

    // The page of the mode tag: the pallet frame for a pallet relocation,
    // item transfer, adjustment or relabel; null otherwise (and the other way
    // round for the location-to-location move).
    StockPalletPage *palletPage();
    LocationMovePage *locationPage();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // Makes the page of the mode tag on first use.
    ScreenPage *page();

    ScreenPage *m_page = nullptr;
    StockPalletPage *m_pallet = nullptr;
    LocationMovePage *m_move = nullptr;
    bool m_activated = false;
};

} // namespace wms
