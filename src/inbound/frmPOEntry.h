#pragma once

#include "core/RecordBinding.h"
#include "core/DocumentLock.h"
#include "core/Screen.h"
#include "pickers/ProductConfig.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Purchase Order Entry": a client's purchase orders, header (supplier and
// address, shipping instruction, shipment and letter-of-credit information)
// and lines, released to the warehouse for receipt. The procedures decide
// what an order in a given status may still undergo.
class frmPOEntry : public Screen
{
    Q_OBJECT

public:
    explicit frmPOEntry(QWidget *parent = nullptr);

    // Form state.
    QString Current_Page;
    bool Client_Typed = false;
    QString Default_PO_Type;
    bool PO_Authorisation_Required = false;
    Product_Config_Record Item_Config;

    // The order shown takes no change to its header and lines (locked by its status).
    bool orderLocked() const;

    // Toolbar.
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override { Print_Purchase_Order(false); }
    void cmdPreview() override { Print_Purchase_Order(true); }
    void cmdPostIt() override;
    void cmdHelp() override;

    // Header.
    void tabPage_Click();
    void cboClient_DropDown();
    void Read_PO_Authorisation();
    void Save_PO_Header();
    void Delete_Purchase_Order();
    void Clear_PO_Header();
    void Print_Purchase_Order(bool preview);
    void cmdRelease_Click();

    // Load and lines.
    bool Load_Purchase_Order();
    void readStoredState();
    void Load_PO_Lines();
    void grdOrder_Click();
    void cboOrder_LostFocus();
    void txtQty2_LostFocus();
    void Load_Item_Settings();
    void Save_PO_Line();
    bool Update_Order_Line();
    void Delete_PO_Line();
    void Clear_PO_Line();
    void tabAttribute_Click();

    // Shipping, approval, supplier.
    void tabShip_Click();
    void Update_Ship_Info(const QString &flag);
    void cmdApprovalCheck_Click();
    void cboSupplier_LostFocus();
    void cmdStock_Click();

protected:
    void Form_Load() override;

private:
    // Controls.
    QGroupBox *fraClient;
    LookupCombo *cboClient, *cboOrder, *cboOrderType;
    QLineEdit *txtReference;
    QLabel *lblCreated, *lblStatus;
    QTabBar *tabPage;
    QPushButton *cmdRelease;
    QGroupBox *fraHeader, *Frame2;
    LookupCombo *cboSupplier, *cboPaymentTerm;
    QLineEdit *txtSupplier, *txtStreet, *txtBldg, *txtStreet3, *txtTown, *txtState, *txtCountry, *txtPostalCode,
        *txtContact, *txtPhone, *txtFax;
    QLabel *lblCreatedBy, *lblUpdated, *lblUpdatedBy, *lblReceived, *lblReceipt;
    QTabBar *tabShip;
    QGroupBox *fraShipInstr, *fraShipInfo;
    LookupCombo *cboShipMode, *cboCarrier, *cboShipFrom, *cboShipTo, *cboBank, *cboLCno;
    QLineEdit *txtRequestBy, *txtApprovalLevel, *txtApprovalFlag, *txtVessel, *txtNumContainer;
    QLineEdit *dtpLCreqdDate, *dtpLCissueDate, *dtpLCexpiry, *dtpETD, *dtpETA;
    QPlainTextEdit *txtShipInstruction, *txtRemark2, *txtRemark;
    QPushButton *cmdApprovalCheck, *cmdShipInfo;
    QGroupBox *fraDetail;
    FlexGrid *grdOrder;
    QLineEdit *txtLine, *txtQty2, *txtQty, *txtUnitCost, *txtLineStatus;
    LookupCombo *cboItem, *cboItemDescr, *cboGrade, *cboUnit2, *cboUnit, *cboCustomer, *cboCurrency;
    QPushButton *cmdStock;
    QTabBar *tabAttribute;
    QWidget *picPG1, *picPG2, *picPG3, *picPG4, *picPrice;
    QLineEdit *txtRequiredDate, *txtLotNo, *txtBatchNo, *txtExpiry, *txtProdDate;
    QLineEdit *txtSize, *txtColor, *txtClass, *txtWidth, *txtDepth, *txtHeight, *txtWeight;
    QPlainTextEdit *txtLineRemark;
    QLineEdit *txtUDF1, *txtUDF2, *txtUDF3, *txtUDF4, *txtUDF5;
    void buildKeys();
    void buildHeaderPage();
    void buildShipTabs(QWidget *parent);
    void buildDetailPage();
    void connectLookups();
    void setSaveDelete(bool enabled);
    void lockOrderShown();
    void updateReleaseButton();
    void loadOrder(bool offerCreate);
    void showStoredState(const ResultSet &rows);
    bool headerSaved() const;
    // False, with a message, when the number of containers typed is no number.
    bool containersReadable();
    QString client() const;

    // The order's plain fields (supplier address, shipping and letter of
    // credit texts), listed once for load, clear and the save calls.
    RecordBinding m_header;
    int m_highlightedRow = 0;
    // The product whose units, grade and price the line fields were preset from.
    QString m_settingsItem;
    // The line boxes hold entries the user typed or chose since the line was
    // cleared or read: Clear on the lines page asks before emptying them.
    bool m_lineTyped = false;
    // The client of the order on screen; empty while none is loaded.
    QString m_orderClient;
    QString m_loadedOrder; // the order number the database answered last
    // What an order past data entry has locked (header, lines; shipment once closed).
    DocumentLock m_lock;
};

} // namespace wms
