#pragma once

#include "core/RecordBinding.h"
#include "core/RecordKey.h"
#include "core/Screen.h"
#include "pickers/ListFollow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Customer Profiles Maintenance": a client's customers listed by code prefix,
// one customer's record on three pages, its special instructions and its
// delivery addresses; the toolbar commands act on the record of the page.
class frmCustomer : public Screen
{
    Q_OBJECT

public:
    explicit frmCustomer(QWidget *parent = nullptr);

    QString Current_Page_Key;
    QString Current_Prefix;
    bool Client_Backorder_Default = false;
    bool Client_Text_Typed = false;

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPreview() override;

    void cboClient_Click();
    void cboClient_DropDown();
    void grdPrefix_Click();
    void grdCustomer_Click();
    void tabOption_Click();
    void Load_Customer_List(const QString &prefix);
    CodeLists codeLists();
    bool Get_Client_Backorder_Flag(const QString &client);
    void Open_Customer_UDF_Parameters();

    bool Load_Customer();
    void Update_Customer_Master();
    void Delete_Customer();
    void Clear_Customer_Fields();
    void Clear_Billing_Fields();

    void Load_Delivery_List();
    void Load_Customer_Delivery();
    void Save_Customer_Delivery();
    void Delete_Customer_Delivery();
    void Clear_Delivery_Fields();
    void Default_Delivery_Address();
    void grdDelivery_Click();
    void txtDlvr_PostCode_LostFocus();
    void cmdMapView_Click();

    void Load_Delivery_Instructions();
    bool Save_Delivery_Instruction();
    void Delete_Delivery_Instruction();
    void Clear_Instruction_Fields();
    void grdInstruction_Click();

protected:
    void Form_Load() override;

private:
    QString client() const;
    void selectPage(const QString &key);
    void numericCheck(QLineEdit *box, const QString &message);

    QGroupBox *fraClient, *fraCustomer, *fraDetail, *fraBilling, *fraConfig, *fraInstruction, *fraDelivery;
    LookupCombo *cboClient;
    QTabBar *tabOption;
    FlexGrid *grdPrefix, *grdCustomer, *grdDelivery, *grdInstruction;

    // The record.
    QLineEdit *txtCustomer, *txtEAN, *txtEANCountry;
    LookupCombo *cboStatus, *cboCustName, *cboState, *cboCountry;
    QLineEdit *txtShortName, *txtContact, *txtStreet, *txtBuilding, *txtStreet3, *txtCity, *txtPostCode, *txtPhone,
        *txtFax;
    QPlainTextEdit *txtEmail;
    QLineEdit *txtBill_To, *txtBill_Street, *txtBill_Building, *txtBillStreet3, *txtBill_Town, *txtBill_PostCode;
    LookupCombo *cboBillState, *cboBillCountry, *cboPaymentTerm, *cboPriceType, *cboCurrency;
    QCheckBox *chkFullPickFlag, *chkBackOrder;
    LookupCombo *cboPickBy, *cboStockOwner, *cboCustomerGroup, *cboProductGroup;
    QComboBox *cboSeqGroup, *cboDespatch;
    QLineEdit *txtPickWindow, *txtDeliveryWindow, *txtPalletSeq, *txtPalletLength, *txtPalletAlpha;

    // Instructions.
    QLabel *lblInstructionNote;
    QLineEdit *txtReference;
    QDateEdit *txtRefDate;
    LookupCombo *cboTaskType;
    QPlainTextEdit *txtSpecialInstruction;

    // Delivery addresses.
    QLineEdit *txtDlvr_Code, *txtDlvr_To, *txtDlvr_Contact, *txtDlvr_Street, *txtDlvr_Building, *txtDlvrStreet3,
        *txtDlvr_Town, *txtDlvr_PostCode, *txtDlvr_Phone, *txtDlvr_Fax, *txtDlvr_Email, *txtDlvr_Email2, *txtDrop;
    QPlainTextEdit *txtInstruction;
    LookupCombo *cboDlvr_State, *cboDlvr_Country, *cboMapFilename, *cboRoute;
    QPushButton *cmdMapView;

    // The customer's record (its billing fields apart: the BILLING page clears
    // them alone); list boxes, ticks and the key are handled by the screen.
    RecordBinding m_record;
    RecordBinding m_billing;
    // The customer shown: a save under another code that names a stored
    // customer asks first.
    RecordKey m_shown;

    int m_lastCustomerRow = 0;
    int m_lastPrefixRow = 0;
    int m_lastDeliveryRow = 0;
    int m_lastInstructionRow = 0;
};

} // namespace wms
