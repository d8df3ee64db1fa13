#pragma once

#include "core/DocumentLock.h"
#include "core/RecordBinding.h"
#include "core/Screen.h"
#include "core/ScreenPage.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmBillOfLading;

// The "Details" page: the package lines of the bill of lading shown.
class BillOfLadingPackagePage : public ScreenPage
{
    Q_OBJECT
public:
    BillOfLadingPackagePage(frmBillOfLading *form, QWidget *parent);
    QWidget *frame() const override;
    void getRecord() override;    // Get_BL_Packages
    void saveRecord() override;   // Save_BL_Package
    void deleteRecord() override; // Delete_BL_Package
    void clearRecord() override;  // Clear_BL_Package
    void showPage() override;     // the grid layout
    void Grid_Click();
    void emptyList();
    QString lineKey() const { return m_lineKey; }

private:
    frmBillOfLading *m_form;
    QGroupBox *fraDetail;
    FlexGrid *Grid;
    QPlainTextEdit *txtMark, *txtNumPack;
    QLineEdit *txtWeight, *txtVolume;
    QString m_lineKey; // the line chosen from the grid; empty for a new line
};

// The "Charges" page: the freight charges, revenue tons times rate.
class BillOfLadingChargePage : public ScreenPage
{
    Q_OBJECT
public:
    BillOfLadingChargePage(frmBillOfLading *form, QWidget *parent);
    QWidget *frame() const override;
    void getRecord() override;    // Get_BL_Charges
    void saveRecord() override;   // Save_BL_Charge
    void deleteRecord() override; // Delete_BL_Charge
    void clearRecord() override;  // Clear_BL_Charge
    void showPage() override;     // the unit list
    void grdCharge_Click();
    void Compute_Amount(); // txtRTon_Change, txtRate_Change
    QString lineKey() const { return m_lineKey; }

private:
    frmBillOfLading *m_form;
    QGroupBox *fraCharge;
    FlexGrid *grdCharge;
    QLineEdit *txtFreightCharge, *txtRTon, *txtRate, *txtAmount;
    LookupCombo *cboUOM;
    QTabBar *tabPayMode;
    QString m_lineKey;
};

// Bills of lading: the header of a client's shipment by vessel, its package
// lines and its freight charges; close, unclose (level 40) and printing as
// original or copy.
class frmBillOfLading : public Screen
{
    Q_OBJECT
public:
    explicit frmBillOfLading(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    void tabPage_Click();
    void chooseTab(const QString &key);
    QString pageKey() const { return m_pageKey; }
    void Clear_BL_Header();
    void Get_BL_Header();
    void Save_BL_Header();
    void Delete_BL_Header();
    void cmdClose_Click();
    void cmdUnClose_Click();
    void Print_BL(bool preview);
    void Fill_BL_Consignee();

    // The bill of lading the lines belong to: the one read or saved last.
    QString billNo() const { return m_billNo; }
    QString client() const { return m_client; }
    BillOfLadingPackagePage *packagePage() const { return m_packages; }
    // The bill shown is closed: its boxes are locked, Save and Delete greyed.
    bool billLocked() const;
    BillOfLadingChargePage *chargePage() const { return m_charges; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    DocumentLock m_lock;
    void lockBillShown();
    void cboBillLading_DropDown();
    void cboClient_DropDown();
    void cboSalesOrder_DropDown();
    void cboConsignee_DropDown();
    void showConsigneeAddress();
    void showAnswer(const struct Result_Protocol &answer);
    ScreenPage *currentPage() const;
    void takeDocument(const QString &billNo, const QString &client);

    QTabBar *tabPage;
    QGroupBox *fraBillLading, *fraHeader;
    LookupCombo *cboBillLading, *cboClient, *cboSalesOrder, *cboConsignee;
    QLineEdit *txtStatus, *txtClient, *txtPreCarriageBy, *txtPlaceReceipt, *txtVessel, *txtPortLoading,
        *txtPortDischarge, *txtPlaceDelivery, *txtFreightPayable, *txtNumBL, *txtShippedOnBoard, *txtPlaceIssue,
        *txtOnBehalf;
    QPlainTextEdit *txtClientAddress, *txtConsigneeAddress, *txtNotifyParty, *txtDeliveryAgent;
    QDateEdit *dtpDateIssue;
    QPushButton *cmdClose, *cmdUnClose;
    BillOfLadingPackagePage *m_packages;
    BillOfLadingChargePage *m_charges;
    RecordBinding m_header;
    QString m_pageKey = QStringLiteral("HEADER");
    QString m_billNo, m_client;
};

} // namespace wms
