#pragma once

#include "inventory/StockPalletPage.h"

namespace wms {

// Pallet relocation (mode T): the whole pallet goes to another location.
class PalletTransferPage : public StockPalletPage
{
    Q_OBJECT
public:
    explicit PalletTransferPage(frmStockMaintain *form);
    bool UpdatePalletLocation();

protected:
    void applyMode() override;
    void afterGet(const QString &pallet) override;
    void saveMode() override;
};

// Item transfer (mode U): a quantity of one record goes to another pallet.
class ItemTransferPage : public StockPalletPage
{
    Q_OBJECT
public:
    explicit ItemTransferPage(frmStockMaintain *form);
    bool UpdateItemRelocation();

protected:
    void applyMode() override;
    void offerAttributes(const Product_Config_Record &config, bool serialTracked) override;
    void saveMode() override;
};

// The pages that change a record's attributes: relabel and adjustment.
class AttributeChangePage : public StockPalletPage
{
    Q_OBJECT
public:
    using StockPalletPage::StockPalletPage;

protected:
    void offerAttributes(const Product_Config_Record &config, bool serialTracked) override;
};

// Stock adjustment (mode A): a record's quantity and attributes, or a new item.
class StockAdjustPage : public AttributeChangePage
{
    Q_OBJECT
public:
    explicit StockAdjustPage(frmStockMaintain *form);
    bool UpdateStockAdjust();

protected:
    void applyMode() override;
    void afterGet(const QString &pallet) override;
    void showDestinationLocation(const QString &location) override;
    void saveMode() override;
};

// Relabel (mode L): a record's attributes under another label.
class ItemRelabelPage : public AttributeChangePage
{
    Q_OBJECT
public:
    explicit ItemRelabelPage(frmStockMaintain *form);
    bool UpdateItemRelable();

protected:
    void applyMode() override;
    void afterGet(const QString &pallet) override;
    void showDestinationLocation(const QString &location) override;
    void saveMode() override;
};

} // namespace wms
