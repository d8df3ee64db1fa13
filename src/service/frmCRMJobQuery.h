#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QGroupBox;
class QLineEdit;
class QTextEdit;

namespace wms {

// The job detail window of the appointment slot inquiry: one service job,
// read-only. Its frame carries the job's "CLIENT | JOB" text; the job is read
// again whenever the window becomes active.
class frmCRMJobQuery : public Screen
{
    Q_OBJECT
public:
    explicit frmCRMJobQuery(QWidget *parent = nullptr);

    // Shows the job of a "CLIENT | JOB" text and brings the window to the front.
    void showJob(const QString &clientJob);
    void Load_Job_Detail();
    QString jobText() const;

protected:
    void Form_Activate() override;

private:
    QGroupBox *fraJob;
    QLineEdit *txtBrand, *txtAppointmentDate, *txtAppointmentFrom, *txtModel, *txtTechnician, *txtConsumer,
        *txtAddress1, *txtAddress2, *txtCountry, *txtPostCode, *txtDistrict, *txtHomePhone, *txtOfficePhone,
        *txtMobilePhone;
    QTextEdit *txtComplaint;
    RecordBinding m_fields;
};

} // namespace wms
