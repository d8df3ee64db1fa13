#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class ServiceRequestJobPage;
class ServiceRequestPartsPage;

// The consumer service request: a clerk finds a consumer, picks one of the
// consumer's product warranties and then books and follows a service job for
// it (Complaint, Service and History tabs, ServiceRequestJobPage) and records
// the parts and services used (Parts Used, ServiceRequestPartsPage). The
// tabs follow the chain consumer, warranty, job: a tab chosen too early says
// what is missing and falls back along it.
class frmCRMServiceRequest : public Screen
{
    Q_OBJECT
public:
    explicit frmCRMServiceRequest(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdClear() override;
    void cmdGet() override;

    // What the pages work on.
    QString client() const;
    QString consumerNo() const;
    QString warrantyNo() const;
    QString itemNo() const;
    QString currentTabKey() const { return Current_Tab_Key; }
    // Selects the tab of the key and runs its handling.
    void selectTab(const QString &key);
    ServiceRequestJobPage *jobPage() const { return m_job; }
    ServiceRequestPartsPage *partsPage() const { return m_parts; }

    void Load_Consumer(const QString &consumerNo);
    void Load_Warranty_List();
    void grdWarranty_Click(int row);
    void Clear_Consumer();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void tabOption_Click();
    void Clear_Warranty();
    void cboClient_DropDown();

    QString Current_Tab_Key;
    LookupCombo *cboClient;
    QTabBar *tabOption;
    QPushButton *cmdCloseJob;
    QGroupBox *fraCustomer, *fraWarranty;
    QLineEdit *txtNRIC, *txtName, *txtBlock, *txtUnit, *txtBuilding, *txtCity, *txtPostCode, *txtCountry,
        *txtPhone, *txtOffice, *txtMobile, *txtPager, *txtEmail;
    LookupCombo *cboStreet;
    FlexGrid *grdWarranty;
    QLineEdit *txtWarranty, *txtApplication, *txtProductGroup, *txtItem, *txtItemDescription, *txtPurchaseDate,
        *txtExpiryService, *txtExpiryParts, *txtExpiryKeyComp, *txtColor, *txtSerial, *txtIMEI, *txtBatch,
        *txtDealer, *txtInstaller;
    int m_warrantyRow = 0;

    RecordBinding m_consumer; // the consumer's text boxes, listed once
    ServiceRequestJobPage *m_job = nullptr;
    ServiceRequestPartsPage *m_parts = nullptr;
};

} // namespace wms
