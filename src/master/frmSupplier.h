#pragma once

#include "core/RecordBinding.h"
#include "core/RecordKey.h"
#include "core/Screen.h"
#include "pickers/ListFollow.h"

class QGroupBox;
class QLineEdit;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Supplier Maintenance": a client's suppliers listed by code prefix; one
// supplier found, created, changed or deleted.
class frmSupplier : public Screen
{
    Q_OBJECT

public:
    explicit frmSupplier(QWidget *parent = nullptr);

    QString Screen_Client;
    QString Current_Prefix;
    bool Client_Text_Typed = false;

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;

    bool Load_Supplier();
    void Select_Supplier_Row();
    void Load_Supplier_List();
    CodeLists codeLists();
    void cboClient_Click();
    void cboClient_DropDown();
    void tabPage_Click();
    void grdPrefix_Click();
    void Grid_Click();
    void cboSupplierName_DropDown();

protected:
    void Form_Load() override;

private:
    bool clientTaken();

    QGroupBox *fraClient, *fraSupplier, *fraAddress, *fraConfig;
    LookupCombo *cboClient;
    QTabBar *tabPage;
    FlexGrid *Grid, *grdPrefix;
    QLineEdit *txtSupplierCode, *txtContact, *txtStreet, *txtBuilding, *txtStreet3, *txtTown, *txtPostCode, *txtPhone,
        *txtFax, *txtEmail;
    LookupCombo *cboSupplierName, *cboCountry, *cboState, *cboStatus, *cboSupplierType, *cboPriceType;
    // The supplier's fields and the columns of "get_supplier" they show.
    RecordBinding m_fields;
    // The supplier shown: a save under another code that names a stored
    // supplier asks first.
    RecordKey m_shown;
    int m_lastRow = 0;
    int m_lastPrefixRow = 0;
};

} // namespace wms
