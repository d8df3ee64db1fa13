#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

class QGroupBox;
class QLineEdit;

namespace wms {

class LookupCombo;
class frmCRMspecificParameter;

// The "SERVICE STAFF" option: the service staff list and one staff member's
// employee record (department, job title, status, district, address, phones).
class ServiceStaffPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit ServiceStaffPage(frmCRMspecificParameter *shell);

    QWidget *frame() const override;
    void showPage() override;
    void loadList() override;
    void saveRecord() override;
    void clearRecord() override;
    void rowClicked(int row) override;

    void Load_Service_Staff();
    // Checks and sends the record; false when a check stopped it or the
    // database refused it.
    bool Save_Service_Staff();

private:
    frmCRMspecificParameter *m_shell;
    QGroupBox *fraEmployee;
    QLineEdit *txtPersonnelCode, *txtPersonnelName, *txtBlock, *txtUnit, *txtBuilding, *txtTown, *txtPostCode,
        *txtPhone, *txtMobile, *txtEmail;
    LookupCombo *cboStaffDepartment, *cboJobTitle, *cboStaffStatus, *cboDistrict, *cboStreet, *cboCountry;
    RecordBinding m_texts;
};

// The three service code options ("SERVICE CODE - SYMPTOM", "- DEFECT",
// "- REPAIR"): the codes of the option's kind and the chosen department.
class ServiceCodePage : public ScreenPage
{
    Q_OBJECT
public:
    explicit ServiceCodePage(frmCRMspecificParameter *shell);

    QWidget *frame() const override;
    void showPage() override;
    void loadList() override;
    void saveRecord() override;
    void clearRecord() override;
    void rowClicked(int row) override;

    // The kind of the chosen option: "SYMPTOM", "DEFECT" or "REPAIR".
    QString kind() const;
    void Load_Service_Codes();
    bool Save_Service_Code();

private:
    frmCRMspecificParameter *m_shell;
    QGroupBox *fraServiceCode;
    LookupCombo *cboServiceDepartment, *cboCategory;
    QLineEdit *txtServiceCode, *txtServiceDescription;
};

} // namespace wms
