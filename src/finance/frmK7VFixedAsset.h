#pragma once

#include "core/RecordBinding.h"
#include "core/RecordKey.h"
#include "core/Screen.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace wms {

class FlexGrid;
class LookupCombo;

// The depreciation amount per period that the asset screen proposes, before
// formatting: straight line the purchase price less the residual value over
// the period (unchanged while the period is 0 or blank), reducing balance
// the rate of the book value over 100 (bookValue, blank for an asset not yet
// depreciated: its purchase price), never more than the book value above the
// residual value; any other method keeps the amount. Values are the texts
// typed, read as exact decimals.
QString depreciationAmount(const QString &method, const QString &purchasePrice, const QString &period,
                           const QString &rate, const QString &residualValue, const QString &amount,
                           const QString &bookValue = {});

// The fixed asset register of a billing company: each asset's description,
// purchase, classification, department and location, residual value and
// depreciation method, period, rate and amount per period.
class frmK7VFixedAsset : public Screen
{
    Q_OBJECT

public:
    explicit frmK7VFixedAsset(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdHelp() override;

    void Load_Asset_List();
    void companyTyped();
    void Grid_Click();
    void methodPicked();
    void showMethodBoxes();
    void Compute_Depreciation();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    // The list's current row follows the asset shown (none: no row).
    void followAssetInList();
    // A money box's amount in the company's currency's form (blank stays blank).
    void showMoney(QLineEdit *box) const;
    // The company's own currency: the assets' values are in it.
    QString companyCurrency() const;
    LookupCombo *cboCompany;
    QLineEdit *txtCompanyName, *txtAssetID;
    QPlainTextEdit *txtAssetDescr;
    LookupCombo *cboAssetGroup, *cboDepartment, *cboDepreciationMethod, *cboLocation;
    QDateEdit *dtpPurchaseDate;
    QLineEdit *txtPurchaseValue, *txtBookValue, *txtDepreciationPeriod, *txtDepreciationRate, *txtDepreciationAmount;
    QLineEdit *txtLocation, *txtFYRcode, *txtLastUpdate, *txtMaker, *txtDepreciationDescr;
    FlexGrid *Grid;
    // The asset's fields and the answer columns of one asset.
    RecordBinding m_asset;
    // The book value of the asset shown once it has been depreciated (blank:
    // none shown, or not yet depreciated, when it is the purchase price).
    QString m_depreciatedBook;
    int m_gridRow = 0;
    // The asset shown: its key, a key typed that names a stored asset, and
    // the entries not yet saved.
    RecordKey m_shown;
};

} // namespace wms
