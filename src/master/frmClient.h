#pragma once

#include "core/RecordBinding.h"
#include "core/RecordKey.h"
#include "core/Screen.h"
#include "pickers/ListFollow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QToolButton;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Client Profiles Maintenance": the clients listed by code prefix, one
// client's record on four pages, its stock owners, order amendment masks,
// logo, billing company and parameter table.
class frmClient : public Screen
{
    Q_OBJECT

public:
    explicit frmClient(QWidget *parent = nullptr);

    QString Current_Page;
    QString Current_Prefix;

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;

    void Load_Client_List(const QString &prefix);
    CodeLists codeLists();
    bool Load_Client();
    void Update_Client_Master();
    void Default_Billing_Address();
    void Delete_Client();
    void Grid_Click();
    void grdPrefix_Click();
    void tabPage_Click();
    void Select_Client_Row();
    void Load_Warehouses();
    QStringList Served_Warehouses() const;
    void Load_Stock_Owners();
    void Save_Stock_Owner();
    void Delete_Stock_Owner();
    void Clear_Stock_Owner_Fields();
    void grdStockOwner_Click();
    void cmdCustomer_Click();
    void Open_Client_Parameters();
    void HelpGenControlString(QComboBox *control);
    void Choose_Logo_File(QComboBox *control);
    void cmdSaveLogo_Click();

    // The picture file a logo name stands for: inside the report folder when
    // the name was shortened to it.
    QString logoFilePath() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    bool saveClientWithCompany();
    void applyAccessRule(const QString &accessStatus);
    void checkNumeric(QLineEdit *box, const QString &message, bool refocus);
    QString seriesArgument() const;

    FlexGrid *grdPrefix, *Grid, *grdStockOwner;
    QLabel *Label2, *lblNote, *imgLogo;
    QGroupBox *fraClient, *fraAddress, *fraBilling, *fraConfig, *fraStockOwner, *fraLogo, *Frame1, *fraWarehouse;
    // The warehouses that serve the client: ticked ones are saved with the record.
    QListWidget *lstWarehouse;
    QTabBar *tabPage, *tabIncoming, *tabOutgoing, *tabPickPackFirst, *tabPricing;

    QLineEdit *txtClientCode, *txtCountryCode, *txtEAN;
    LookupCombo *cboStatus;
    LookupCombo *cboClientName, *cboState, *cboCountry, *cboLogo;
    QLineEdit *txtContact, *txtStreet, *txtBuilding, *txtStreet3, *txtCity, *txtPostCode, *txtPhone, *txtFax,
        *txtEmail;
    QToolButton *cmdSaveLogo;
    LookupCombo *cboCompany, *cboCurrency, *cboPaymentTerm, *cboBillState, *cboBillCountry, *cboBankCode;
    QLineEdit *txtBill_To, *txtBillStreet, *txtBillBuilding, *txtBillStreet3, *txtBillTown, *txtBillPostCode,
        *txtAcctNo;
    LookupCombo *cboPutawayMethod, *cboPickMethod, *cboPickSeqMethod, *cboPickBy, *cboRCHchangeCS,
        *cboSOHchangeCS;
    QComboBox *cboSeqGroup;
    QCheckBox *chkReference, *chkBackOrderFlag, *chkTruckLoading, *chkDlvryConfirmation, *chkCustOwner;
    QLineEdit *txtPrefixInship, *txtPrefixOutship, *txtPalletLength, *txtPalletAlpha, *txtPalletSeq;
    QLineEdit *txtStockOwner, *txtStockOwnerName, *txtRemark;
    QPushButton *cmdCustomer;

    // The record's text fields; list boxes, ticks, tabs and the key are
    // handled by the screen.
    RecordBinding m_record;
    // The client shown: a save under another code that names a stored client asks first.
    RecordKey m_shown;

    bool m_firstActivation = true;
    QString m_reportFolder;
    QString m_loadedSeries;
    int m_lastRow = 0;
    int m_lastPrefixRow = 0;
    int m_lastOwnerRow = 0;
};

} // namespace wms
