#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// Project warranties: a client's customer projects with site, contact,
// commencement date and warranty months (page "HEADER"), and the units
// installed under a project by item and serial number with their
// warranty-till dates (page "DETAIL"). Save, Delete and Clear act on the page
// in front.
class frmCRMProjectWarranty : public Screen
{
    Q_OBJECT

public:
    explicit frmCRMProjectWarranty(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;

    QString pageKey() const { return m_page; }

    void tabPage_Click();
    void Load_Open_Projects();
    void cboProjectNo_Click();
    void Fill_Customer_Details();
    void Save_Project();
    void Delete_Project();
    void Clear_Project();

    void Load_Project_Grids(const QString &item);
    void grdItem_Click();
    void grdSerial_Click();
    void Save_Serial();
    void Delete_Serial();
    void Clear_Serial();
    // The commencement date plus the warranty months.
    QDate proposedWarrantyTill() const;

protected:
    void Form_Load() override;

private:
    QTabBar *tabPage;
    QGroupBox *fraClient, *fraHeader, *fraDetail;
    LookupCombo *cboClient, *cboProjectNo, *cboCustomer, *cboItem, *cboColor;
    QLineEdit *txtClientName, *txtProjectName, *txtDate, *txtStatus, *txtWarrantyMth, *txtCustomerName, *txtAddress1,
        *txtAddress2, *txtTown, *txtCountry, *txtPostCode, *txtContact, *txtPhone, *txtFax, *txtMobile, *txtEmail;
    QPlainTextEdit *txtRemark;
    QDateEdit *txtCommenceDate, *txtWarrantyDate;
    QPushButton *cmdCustNameHelp;
    QLineEdit *txtItemDescription, *txtSerialNumber, *txtUnitNo, *txtLastServiced, *txtQty, *txtBatchNo, *txtLotNo;
    FlexGrid *grdItem, *grdSerial;

    RecordBinding m_project; // the project page as the project read answers it
    QString m_page;
    int m_itemRow = 0;
};

} // namespace wms
