#pragma once

#include "setup/WhseSetupPage.h"
#include "core/RecordBinding.h"
#include "core/RecordKey.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace wms {

class LookupCombo;

class WhseSetupWarehousePage : public WhseSetupPage
{
    Q_OBJECT
public:
    explicit WhseSetupWarehousePage(frmWhseSetup *form);

    QWidget *frame() const override;
    void showPage() override;
    void loadList() override;
    void saveRecord() override;
    void deleteRecord() override;
    void clearRecord() override;
    void rowClicked(int row) override;
    void getRecord() override;

    QString warehouse_cfg;

    void Load_Warehouse_List();
    bool Get_Warehouse();
    // Whether the facility's locations carry check digits (its first flag).
    bool checkDigitsUsed() const;
    void Update_Warehouse();
    void Delete_Warehouse();
    void Clear_Warehouse();

private:
    QGroupBox *fraWarehouse;
    QGroupBox *fraAddress;
    QLineEdit *txtAddress, *txtBuilding, *txtStreet3, *txtTown, *txtPostCode, *txtPhone, *txtFax;
    LookupCombo *cboCountry, *cboState, *cboSeqGroup, *cboStatus, *cboWalkSeq, *cboPrinter;
    QCheckBox *chkCheckDigit, *chkAutoZone, *chkPalletMergePrompt;
    QLineEdit *txtHostWhse, *txtRemark, *txtArea, *txtGS1country, *txtGS1Company, *txtLastSSCC;
    QLineEdit *txtNumLocation, *txtNumPallet;

    // The facility record's fields (the code, description and flags aside).
    RecordBinding m_fields;
    // The warehouse shown: a save under another code that names a stored
    // warehouse asks first.
    RecordKey m_shown;
};

} // namespace wms
