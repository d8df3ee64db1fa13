#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTextEdit;

namespace wms {

class LookupCombo;
class ServiceActionPartsPage;

// The service action update: a consumer's service job by client and job
// number, its appointment, technicians and service actions ("Job" and
// "Service" pages), its parts and services ("Parts Used", a page of its own),
// saving and closing it. The job's status is only ever the database's answer.
class frmCRMServiceAction : public Screen
{
    Q_OBJECT
public:
    explicit frmCRMServiceAction(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdGet() override;
    void cmdClear() override;

    // What the parts page works on.
    QString client() const;
    QString jobNo() const;
    QString consumerNo() const;
    QString currentTabKey() const { return Current_Tab_Key; }
    ServiceActionPartsPage *partsPage() const { return m_parts; }

    void Load_Job();
    // Saves the job (never its status); true when the database took it.
    bool Save_Job();
    void Clear_Job();
    void cmdCloseJob_Click();
    void cboJobNo_DropDown();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void tabOption_Click();
    void cboDepartment_Click();
    void selectJobType(const QString &key);

    QString Current_Tab_Key;
    LookupCombo *cboClient, *cboJobNo;
    QLineEdit *txtJobStatus;
    QTabBar *tabOption, *tabJobType;
    QPushButton *cmdCloseJob;
    QGroupBox *fraJob, *fraService;
    // Job page.
    QLineEdit *txtApptDate, *txtCreateDate, *txtCreateBy;
    LookupCombo *cboApptTime, *cboDepartment, *cboTechAssign1, *cboTechAssign2, *cboDistrict;
    QTextEdit *txtSymptom, *txtAddInstruction;
    QCheckBox *chkRepeatJob;
    QLineEdit *txtNRIC, *txtName, *txtBlock, *txtUnit, *txtBuilding, *txtCity, *txtPostCode, *txtCountry,
        *txtPhone, *txtOffice, *txtMobile, *txtPager, *txtEmail;
    LookupCombo *cboStreet;
    QLineEdit *txtWarranty, *txtApplication, *txtProductGroup, *txtItem, *txtItemDescription, *txtSerial, *txtIMEI,
        *txtBatch, *txtColor, *txtPurchaseDate, *txtDealer, *txtInstaller, *txtExpiryService, *txtExpiryParts,
        *txtExpiryKeyComp;
    // Service page.
    LookupCombo *cboDefectCode, *cboRepairCode, *cboTechRepair1, *cboTechRepair2, *cboJobClosingCode;
    QLineEdit *txtDefectDescription, *txtRepairDescription, *txtServiceDate, *txtServiceFrom, *txtServiceTo;
    QTextEdit *txtDefectRemark, *txtRepairRemark;

    RecordBinding m_texts; // the job's plain text fields, listed once
    ServiceActionPartsPage *m_parts = nullptr;
};

} // namespace wms
