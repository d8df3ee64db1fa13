#pragma once

#include "core/ScreenPage.h"

class QGroupBox;
class QLineEdit;

namespace wms {

class FlexGrid;
class LookupCombo;

// The appointment options of the CRM specific parameters screen: the slots a
// department offers per date ("APPOINTMENT SLOT") and the department's
// appointment times ("APPOINTMENT TIME"). Each page fills the screen's list
// grid it is given and reads the answers of its changes: a refusal shows as
// an error and the entry fields keep what was typed.
class AppointmentSlotPage : public ScreenPage
{
    Q_OBJECT
public:
    AppointmentSlotPage(QWidget *shell, FlexGrid *list);

    QWidget *frame() const override;
    void showPage() override;
    void saveRecord() override;
    void clearRecord() override;
    void rowClicked(int row) override;

    void cboDepartment_Click();
    // The department's slots from today: date, weekday, offered, booked, free.
    void Load_Appointment_Slots();
    // Sends the slots offered; true when the database took them.
    bool Save_Appointment_Slot();

private:
    FlexGrid *m_list;
    QGroupBox *fraApptSlot;
    LookupCombo *cboDepartment;
    QLineEdit *txtDepartmentName, *txtServiceDate, *txtDay, *txtApptSlotMax;
};

class AppointmentTimePage : public ScreenPage
{
    Q_OBJECT
public:
    AppointmentTimePage(QWidget *shell, FlexGrid *list);

    QWidget *frame() const override;
    void showPage() override;
    void saveRecord() override;
    void deleteRecord() override;
    void clearRecord() override;
    void rowClicked(int row) override;

    void cboTimeDepartment_Click();
    void Load_Appointment_Times();
    // A picked time's sequence names the time changed; none adds a time.
    bool Save_Appointment_Time();
    // Deletes the picked time after asking; nothing without a picked one.
    bool Delete_Appointment_Time();

private:
    FlexGrid *m_list;
    QGroupBox *fraApptTime;
    LookupCombo *cboTimeDepartment;
    QLineEdit *txtTimeDepartmentName, *txtApptSeq, *txtApptTime;
};

} // namespace wms
