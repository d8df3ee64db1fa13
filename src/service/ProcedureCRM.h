#pragma once

#include <QString>

class QWidget;

namespace wms {

// The customer service helpers the consumer, service request, service action
// and slot screens share. Each makes at most one read; none keeps state.
// The combo boxes are the screens' own; every loader empties its boxes first,
// adds the answered values in the answer's order and selects nothing.

// The consumer number last chosen through a consumer lookup (the consumer
// profile and service request screens), or through the job lookup; empty
// after a cancelled lookup. The screens read it when they are opened.
QString &Current_CRM_Customer();

// The service department of a client's item; empty when the product has none
// or the read fails (the failure is written to the error log).
QString GetProd_Dept(const QString &client, const QString &item);
// The service codes of one type ("SYMPTOM", "DEFECT", "REPAIR") and department.
void Load_Service_Code_Combo(QWidget *combo, const QString &codeType, const QString &department);
// The description of a service code; empty for a blank code (no read) or an
// unknown one.
QString Get_Service_Code_Description(const QString &codeType, const QString &code, const QString &department);
// The staff of a department with the status into one or two combo boxes: one
// item per employee, its text the employee code as stored, nothing appended.
void Load_Technician_Combos(const QString &department, const QString &status, QWidget *combo,
                            QWidget *second = nullptr);
// The same loader under the name the consumer side uses.
inline void Load_Department_Staff_Combos(const QString &department, const QString &status, QWidget *combo,
                                         QWidget *second = nullptr)
{
    Load_Technician_Combos(department, status, combo, second);
}
// The appointment times of a department.
void Load_Appointment_Time_Combo(const QString &department, QWidget *combo);

} // namespace wms
