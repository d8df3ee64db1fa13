/*
 * Declares a screen that pairs a grid with grouped fields for an employee's staff, address, job
 * and miscellaneous data. It plugs into Screen by overriding Form_Load, cmdGet, cmdSave and
 * cmdClear. The employee and job updates are separate methods that each return a bool, and each
 * group of fields has its own RecordBinding.
 */
#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTextEdit;

namespace wms {

class FlexGrid;

class LookupCombo;

// Employees of a company: personal, address, job and pay data.
class frmStaff : public Screen
{
    Q_OBJECT

public:
    explicit frmStaff(QWidget *parent = nullptr);

    QString Current_Tab;

    void cmdGet() override;
    void cmdSave() override;
    void cmdClear() override;

    void tabOption_Click();
    void Load_Employee_List();
    void Grid_Click();
    bool Update_Employee();
    bool Update_Employee_Job();
    void cmdDate_Click(int index);

protected:
    void Form_Load() override;

private:
    // None of these widget pointers has an initialiser, so the constructor must assign them before
    // any other method reads them.
    LookupCombo *cboCompany;
    QLineEdit *txtCompanyName;
    FlexGrid *Grid;
    QTabBar *tabOption;
    QGroupBox *fraStaff, *fraAddress, *fraStaffJob, *fraStaffMisc;
    QLineEdit *txtEmployeeID, *txtNRIC, *txtEmployeeName;
    LookupCombo *cboStatus;
    QLineEdit *txtStreet, *txtBuilding, *txtStreet3, *txtTown, *txtPostCode, *txtBirthdate, *txtCommenceDate;
    QLineEdit *txtPhone, *txtPhoneOff, *txtMobile, *txtFax, *txtEmail;
    LookupCombo *cboState, *cboCountry;
    // The array holds two buttons, so 0 and 1 are its only valid subscripts.
    QPushButton *cmdDate[2];
    LookupCombo *cboJobTitle, *cboJobType, *cboDepartment, *cboPayTerm, *cboPayPeriod;
    LookupCombo *cboExempt, *cboTaxWithholding, *cboBenefit, *cboPayrollDeduction;
    QLineEdit *txtPayRate;
    QTextEdit *txtRemark;

    void Clear_Staff_Fields();
    void Clear_Job_Fields();

    // The record's fields, by the tab that clears them.
    RecordBinding m_staff, m_address, m_job, m_misc;
    int m_lastRow = 0;
};

} // namespace wms
