#pragma once

#include "core/Screen.h"

class QLineEdit;
class QDateEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;

// The appointment slot inquiry: for one service department and date, one row
// per appointment time and one column per active technician (and one for
// jobs without one), each booked job in its cell as "CLIENT | JOB". A job
// cell opens the job detail window. Inquiry only.
class frmCRMSlotQuery : public Screen
{
    Q_OBJECT
public:
    explicit frmCRMSlotQuery(QWidget *parent = nullptr);

    void cmdGet() override;

    // The text of the cell clicked last ("Selected Client-Job").
    QString selectedJob() const;
    QDate apptDate() const;
    void setApptDate(const QDate &date);

    void cboDepartment_Click();
    void Build_Slot_Grid();
    void Load_Slot_Jobs();
    void grdSlot_Click(int row, int col);
    // Jobs the grid could not place (technician or time not in the grid).
    QStringList unplacedJobs() const { return m_unplaced; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    LookupCombo *cboDepartment;
    QLineEdit *txtJobNo;
    QPushButton *cmdPrevious, *cmdNext;
    QDateEdit *dtpApptDate;
    FlexGrid *grdSlot;
    QStringList m_unplaced;
};

} // namespace wms
