#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include <QDate>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QTextEdit;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmCRMServiceRequest;

// The service job of the service request screen: the Complaint tab (a new or
// chosen job with its department, appointment date and time slot, the
// department's slot status and the assigned technicians), the Service tab
// (the result of the visit and "Close Job") and the History tab (the jobs of
// the chosen warranty). The job's number and status are only ever the
// database's answers; technicians are employee codes.
class ServiceRequestJobPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit ServiceRequestJobPage(frmCRMServiceRequest *shell);

    QWidget *frame() const override;
    QList<QWidget *> frames() const;
    void showPage() override;
    // Shows the frame of the tab key (Complaint, Service or History), hides the others.
    void showFrameOf(const QString &tabKey);

    QString jobNo() const;
    QString jobStatus() const;
    // The lists filled at opening: district, closing codes, departments.
    void loadLists();
    // The symptom, observation and repair codes of the department shown.
    void loadCodeLists();
    void selectDistrict(const QString &district);
    // Selects the department (none when it is not listed) and loads its lists.
    void selectDepartment(const QString &department);

    void Load_Service_History();
    void clearHistory();
    void grdService_Click(int row);
    // The slot status of the department from the date (an invalid date: today).
    void Load_Appointment_Slots(const QDate &date);
    void grdApptSlot_Click(int row);
    void cboDepartment_Click();
    // Saves the job on screen; true when the database took it.
    bool Save_Service_Job();
    void cmdCloseJob_Click();
    void Clear_Job();

private:
    void technicianPicked(LookupCombo *picked, LookupCombo *pair, const QString &message);

    frmCRMServiceRequest *m_shell;
    QGroupBox *fraJob, *fraService, *fraHistory;
    // Complaint.
    QLineEdit *txtJobNo, *txtJobStatus, *txtCreateDate, *txtCreateBy, *txtApptDate, *txtSymptomDescription;
    QTabBar *tabJobType;
    LookupCombo *cboDepartment, *cboApptTime, *cboTechAssign1, *cboTechAssign2, *cboSymptomCode, *cboDistrict;
    QLabel *lblApptSlot;
    FlexGrid *grdApptSlot;
    QCheckBox *chkRepeatJob;
    QTextEdit *txtSymptom, *txtAddInstruction;
    // Service.
    LookupCombo *cboDefectCode, *cboRepairCode, *cboTechRepair1, *cboTechRepair2, *cboJobClosingCode;
    QLineEdit *txtDefectDescription, *txtRepairDescription, *txtServiceDate, *txtServiceFrom, *txtServiceTo;
    QTextEdit *txtDefectRemark, *txtRepairRemark;
    // History.
    FlexGrid *grdService;
    int m_slotRow = 0, m_historyRow = 0;

    RecordBinding m_texts; // the job's plain text fields, listed once
};

} // namespace wms
