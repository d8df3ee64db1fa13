/*
 * Builds and drives the job side of a service request: three frames for the complaint, the service
 * actions and the history, switched by tab key. The shell supplies the client, consumer and
 * warranty that the history is read by and a job is saved under. A click on a history row reads
 * that job again and fills the boxes. Saving checks the boxes, sends them in one procedure call
 * and shows the number and status the database returns, and closing saves first. The chosen
 * department decides the staff, time slots and service codes on offer, so it has to be set before
 * any value that is looked up in those lists.
 */
#include "service/ServiceRequestJobPage.h"

#include "service/ProcedureCRM.h"
#include "service/ServiceBoxes.h"
#include "service/ServiceRequestPartsPage.h"
#include "service/frmCRMServiceRequest.h"

#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterReads.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;

// These three keys are compared with the key of the selected tab in showFrameOf, so they must
// match the shell's tab keys exactly. The first is also the key this page hands to ScreenPage.
const QString kJob = QStringLiteral("JOB");
const QString kService = QStringLiteral("SERVICE");
const QString kHistory = QStringLiteral("HISTORY");

// Makes a small multi-line box for free text. Rich text is refused, so pasted formatting is
// dropped and toPlainText gives what the user sees, and the length is limited to 255.
QTextEdit *noteBox(QWidget *parent, const QString &name, const QString &toolTip)
{
    auto *t = makeNamed<QTextEdit>(parent, name);
    t->setAcceptRichText(false);
    t->setMaximumHeight(60);
    t->setToolTip(toolTip);
    limitTextLength(t, 255);
    return t;
}

// Leaves a combo with no choice. An editable box can hold text that matches no list entry, so its
// text is emptied as well as its index; otherwise currentText could still hand an old value to a
// save.
void deselect(QComboBox *box)
{
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(QString());
}
} // namespace

// Creates the controls of all three frames, lays them out, binds the plain text boxes to their
// columns and only then connects the signals. The lists are still empty afterwards; loadLists,
// loadCodeLists and the department choice fill them.
ServiceRequestJobPage::ServiceRequestJobPage(frmCRMServiceRequest *shell)
    : ScreenPage(kJob, shell)
    , m_shell(shell)
{
    // Complaint.
    fraJob = makeFrame(shell, QStringLiteral("fraJob"), QStringLiteral("Complaint and Repair Information"));
    // Read-only because the number comes from the database: it stays blank for a new job until a
    // save returns one, and jobNo reads it from here for each call.
    txtJobNo = makeLineEdit(fraJob, QStringLiteral("txtJobNo"), 20, QStringLiteral("Leave BLANK for new job"));
    makeReadOnly(txtJobNo);
    txtJobStatus = makeLineEdit(fraJob, QStringLiteral("txtJobStatus"));
    makeReadOnly(txtJobStatus);
    txtCreateDate = makeLineEdit(fraJob, QStringLiteral("txtCreateDate"));
    txtCreateBy = makeLineEdit(fraJob, QStringLiteral("txtCreateBy"));
    makeReadOnly(txtCreateDate);
    makeReadOnly(txtCreateBy);
    // The second text of each pair is the key that is saved as the job type and looked up again
    // when a job is loaded; the first is only the caption.
    tabJobType = makeTabs(fraJob, QStringLiteral("tabJobType"),
                          {{QStringLiteral("On Site"), QStringLiteral("OUTDOOR")},
                           {QStringLiteral("Carry In"), QStringLiteral("INDOOR")}});
    cboDepartment = makeCombo(fraJob, QStringLiteral("cboDepartment"), false);
    txtApptDate = makeLineEdit(fraJob, QStringLiteral("txtApptDate"));
    cboApptTime = makeCombo(fraJob, QStringLiteral("cboApptTime"), true, QStringLiteral("Appointment Time"));
    lblApptSlot = makeLabel(fraJob, QStringLiteral("Appointment Slots Status"), QStringLiteral("lblApptSlot"));
    grdApptSlot = makeNamed<FlexGrid>(fraJob, QStringLiteral("grdApptSlot"));
    cboTechAssign1 = makeCombo(fraJob, QStringLiteral("cboTechAssign1"), false, QStringLiteral("Technician Assigned 1"));
    cboTechAssign2 = makeCombo(fraJob, QStringLiteral("cboTechAssign2"), false, QStringLiteral("Technician Assigned 2"));
    chkRepeatJob = makeCheck(fraJob, QStringLiteral("chkRepeatJob"), QStringLiteral("Repeat Job"));
    cboSymptomCode = makeCombo(fraJob, QStringLiteral("cboSymptomCode"), false);
    txtSymptomDescription = makeLineEdit(fraJob, QStringLiteral("txtSymptomDescription"));
    makeReadOnly(txtSymptomDescription);
    txtSymptom = noteBox(fraJob, QStringLiteral("txtSymptom"), QStringLiteral("Detail description of complaint"));
    txtAddInstruction =
        noteBox(fraJob, QStringLiteral("txtAddInstruction"), QStringLiteral("Detail description of complaint"));
    cboDistrict = makeCombo(fraJob, QStringLiteral("cboDistrict"), false);
    // This grid has no parent yet. It and the widgets in it get their place in the frame when it
    // is added to the vertical layout below.
    auto *jl = new QGridLayout;
    addField(jl, 0, 0, QStringLiteral("Job Number"), txtJobNo);
    addField(jl, 0, 1, QStringLiteral("Job Status"), txtJobStatus);
    addField(jl, 0, 2, QStringLiteral("Job Type"), tabJobType);
    addField(jl, 1, 0, QStringLiteral("Create Date / Time"), txtCreateDate);
    addField(jl, 1, 1, QStringLiteral("Created by"), txtCreateBy);
    addField(jl, 1, 2, QStringLiteral("Department"), cboDepartment);
    addField(jl, 2, 0, QStringLiteral("Appointment Date"), serviceDateField(fraJob, txtApptDate, QStringLiteral("cmdApptDate")));
    addField(jl, 2, 1, QStringLiteral("Time Slot"), cboApptTime);
    addField(jl, 2, 2, QStringLiteral("District"), cboDistrict);
    addField(jl, 3, 0, QStringLiteral("Technician 1"), cboTechAssign1);
    addField(jl, 3, 1, QStringLiteral("Technician 2"), cboTechAssign2);
    // The check box carries its own caption, so it goes straight into the grid without a separate
    // label.
    jl->addWidget(chkRepeatJob, 3, 5);
    addField(jl, 4, 0, QStringLiteral("Symptom Code"), cboSymptomCode);
    addField(jl, 4, 1, QString(), txtSymptomDescription, 2);
    addField(jl, 5, 0, QStringLiteral("Reported Symptoms"), txtSymptom, 3);
    addField(jl, 6, 0, QStringLiteral("Additional Instructions"), txtAddInstruction, 3);
    auto *jv = new QVBoxLayout(fraJob);
    jv->addLayout(jl);
    jv->addWidget(lblApptSlot);
    // The stretch of 1 gives spare height to the slot grid, while the boxes above keep their
    // natural size.
    jv->addWidget(grdApptSlot, 1);

    // Service.
    fraService = makeFrame(shell, QStringLiteral("fraService"), QStringLiteral("Service Actions Update"));
    cboDefectCode = makeCombo(fraService, QStringLiteral("cboDefectCode"), true, QStringLiteral("Pre-Repair Observation Code"));
    upperCaseTyping(cboDefectCode);
    txtDefectDescription = makeLineEdit(fraService, QStringLiteral("txtDefectDescription"));
    makeReadOnly(txtDefectDescription);
    txtDefectRemark = noteBox(fraService, QStringLiteral("txtDefectRemark"), QStringLiteral("Pre-Repair Observation Details"));
    cboRepairCode = makeCombo(fraService, QStringLiteral("cboRepairCode"), true, QStringLiteral("Repair Action Code"));
    upperCaseTyping(cboRepairCode);
    txtRepairDescription = makeLineEdit(fraService, QStringLiteral("txtRepairDescription"));
    makeReadOnly(txtRepairDescription);
    txtRepairRemark = noteBox(fraService, QStringLiteral("txtRepairRemark"), QStringLiteral("Repair Action Details"));
    cboTechRepair1 = makeCombo(fraService, QStringLiteral("cboTechRepair1"), false, QStringLiteral("Technician Repair 1"));
    cboTechRepair2 = makeCombo(fraService, QStringLiteral("cboTechRepair2"), false, QStringLiteral("Technician Repair 2"));
    txtServiceDate = makeLineEdit(fraService, QStringLiteral("txtServiceDate"));
    txtServiceFrom = makeLineEdit(fraService, QStringLiteral("txtServiceFrom"), 8, QStringLiteral("HH:MM"));
    txtServiceTo = makeLineEdit(fraService, QStringLiteral("txtServiceTo"), 8, QStringLiteral("HH:MM"));
    cboJobClosingCode = makeCombo(fraService, QStringLiteral("cboJobClosingCode"), false);
    auto *sv = new QGridLayout(fraService);
    sv->addWidget(makeLabel(fraService, QStringLiteral("Pre-repair Observation Code and Details")), 0, 0, 1, 6);
    addField(sv, 1, 0, QString(), cboDefectCode);
    addField(sv, 1, 1, QString(), txtDefectDescription, 2);
    addField(sv, 2, 0, QString(), txtDefectRemark, 3);
    sv->addWidget(makeLabel(fraService, QStringLiteral("Repair Action Code and Details")), 3, 0, 1, 6);
    addField(sv, 4, 0, QString(), cboRepairCode);
    addField(sv, 4, 1, QString(), txtRepairDescription, 2);
    addField(sv, 5, 0, QString(), txtRepairRemark, 3);
    addField(sv, 6, 0, QStringLiteral("Technician 1"), cboTechRepair1);
    addField(sv, 6, 1, QStringLiteral("Technician 2"), cboTechRepair2);
    addField(sv, 7, 0, QStringLiteral("Service Date"), serviceDateField(fraService, txtServiceDate, QStringLiteral("cmdServiceDate")));
    addField(sv, 7, 1, QStringLiteral("Time From"), txtServiceFrom);
    addField(sv, 7, 2, QStringLiteral("Time To"), txtServiceTo);
    addField(sv, 8, 0, QStringLiteral("Job Closing Code"), cboJobClosingCode);

    // History.
    fraHistory = makeFrame(shell, QStringLiteral("fraHistory"), QStringLiteral("Service History"));
    grdService = makeNamed<FlexGrid>(fraHistory, QStringLiteral("grdService"));
    auto *hv = new QVBoxLayout(fraHistory);
    hv->addWidget(grdService);

    // Each box bound here is filled from its column by m_texts.load when a job is read and emptied
    // through m_texts.controls in Clear_Job. A new plain text box added to this chain takes part
    // in both without further code.
    m_texts.bind(txtCreateBy, QStringLiteral("create_by"))
        .bind(txtSymptom, QStringLiteral("symptom"))
        .bind(txtAddInstruction, QStringLiteral("add_instruction"))
        .bind(txtDefectRemark, QStringLiteral("defect_remark"))
        .bind(txtRepairRemark, QStringLiteral("repair_remark"));

    // The activated signal comes only from a choice by the user, not from a selection made in
    // code, which is why selectDepartment calls the handler itself.
    connect(cboDepartment, &QComboBox::activated, this, [this] { cboDepartment_Click(); });
    // editingFinished waits for Enter or loss of focus, so the slots are read once per finished
    // date and not for every character typed.
    connect(txtApptDate, &QLineEdit::editingFinished, this, [this] { Load_Appointment_Slots(boxDate(txtApptDate->text())); });
    connect(grdApptSlot, &FlexGrid::cellClicked, this, [this](int row, int) { grdApptSlot_Click(row); });
    connect(grdService, &FlexGrid::cellClicked, this, [this](int row, int) { grdService_Click(row); });
    // Runs only for a choice by the user, so loading a job neither raises the clash message nor
    // copies a technician. The clash check comes first because it may empty the box, and an
    // emptied box is then not copied to the repair side.
    connect(cboTechAssign1, &QComboBox::activated, this, [this] {
        technicianPicked(cboTechAssign1, cboTechAssign2, QStringLiteral("Assigned Technician 1 and 2 cannot be the same"));
        // The assigned technician is the first repair technician until one is chosen.
        if (!cboTechAssign1->currentText().trimmed().isEmpty() && cboTechRepair1->currentText().trimmed().isEmpty())
            Find_In_List(cboTechAssign1->currentText(), cboTechRepair1);
    });
    connect(cboTechAssign2, &QComboBox::activated, this, [this] {
        technicianPicked(cboTechAssign2, cboTechAssign1, QStringLiteral("Assigned Technician 1 and 2 cannot be the same"));
    });
    connect(cboTechRepair1, &QComboBox::activated, this, [this] {
        technicianPicked(cboTechRepair1, cboTechRepair2, QStringLiteral("Repair Technician 1 and 2 cannot be the same"));
    });
    connect(cboTechRepair2, &QComboBox::activated, this, [this] {
        technicianPicked(cboTechRepair2, cboTechRepair1, QStringLiteral("Repair Technician 1 and 2 cannot be the same"));
    });
    // Ties a code box to its description box. currentTextChanged also fires for changes made in
    // code, so the description follows when a job is loaded or cleared as well as when the user
    // types. The lookup uses the department chosen at that moment. The inner function holds copies
    // of its captures, since it outlives this constructor call.
    auto describe = [this](LookupCombo *code, QLineEdit *description, const QString &kind) {
        connect(code, &QComboBox::currentTextChanged, this, [this, code, description, kind] {
            description->setText(
                Get_Service_Code_Description(kind, code->currentText(), cboDepartment->currentText()));
        });
    };
    describe(cboSymptomCode, txtSymptomDescription, QStringLiteral("SYMPTOM"));
    describe(cboDefectCode, txtDefectDescription, QStringLiteral("DEFECT"));
    describe(cboRepairCode, txtRepairDescription, QStringLiteral("REPAIR"));
    // The closing code has no description box of its own, so the description appears as the tool
    // tip, and an empty code removes it.
    connect(cboJobClosingCode, &QComboBox::currentTextChanged, this, [this] {
        const QString code = cboJobClosingCode->currentText().trimmed();
        cboJobClosingCode->setToolTip(
            code.isEmpty() ? QString() : Get_Parameter_Description(QStringLiteral("JOB_CLOSE_CODE"), code));
    });
}

QWidget *ServiceRequestJobPage::frame() const { return fraJob; }
QList<QWidget *> ServiceRequestJobPage::frames() const { return {fraJob, fraService, fraHistory}; }

// At most one frame is visible afterwards. A key that belongs to none of the three hides them all,
// which leaves room for a tab whose frame belongs to another page.
void ServiceRequestJobPage::showFrameOf(const QString &tabKey)
{
    fraJob->setVisible(tabKey == kJob);
    fraService->setVisible(tabKey == kService);
    fraHistory->setVisible(tabKey == kHistory);
}

void ServiceRequestJobPage::showPage()
{
    // The slot grid is laid out under "CRMHISTORY" and the history grid under "CRMAPPTSLOT".
    Setup_Gridbox(QStringLiteral("CRMHISTORY"), 1, grdApptSlot);
    Setup_Gridbox(QStringLiteral("CRMAPPTSLOT"), 1, grdService);
}

QString ServiceRequestJobPage::jobNo() const { return txtJobNo->text().trimmed(); }
QString ServiceRequestJobPage::jobStatus() const { return txtJobStatus->text().trimmed(); }

// Fills the lists that do not depend on a department. The department list itself is among them, so
// this has to run before selectDepartment can find anything.
void ServiceRequestJobPage::loadLists()
{
    Load_Parameter_Combo(cboDistrict, QStringLiteral("SERVICE DISTRICT"), true);
    Load_Parameter_Combo(cboJobClosingCode, QStringLiteral("JOB_CLOSE_CODE"), true);
    Load_Department_Combo(cboDepartment);
}

// The three code lists are read for the department that is selected now, so call this after the
// department is set, as grdService_Click does.
void ServiceRequestJobPage::loadCodeLists()
{
    const QString department = cboDepartment->currentText();
    Load_Service_Code_Combo(cboSymptomCode, QStringLiteral("SYMPTOM"), department);
    Load_Service_Code_Combo(cboDefectCode, QStringLiteral("DEFECT"), department);
    Load_Service_Code_Combo(cboRepairCode, QStringLiteral("REPAIR"), department);
}

// A district that is not in the list leaves the box empty, so the district of the previous
// consumer cannot stay behind and be saved with the next job.
void ServiceRequestJobPage::selectDistrict(const QString &district)
{
    if (!Find_In_List(district, cboDistrict))
        deselect(cboDistrict);
}

void ServiceRequestJobPage::selectDepartment(const QString &department)
{
    if (!Find_In_List(department, cboDepartment))
        deselect(cboDepartment);
    // Selecting in code does not emit activated, so the lists that hang on the department are
    // refreshed by this direct call, also when the department was not found and the box is now
    // empty.
    cboDepartment_Click();
}

// Brings everything that depends on the department into line: the slot grid, the assigned and
// repair technicians and the time slots. It runs for a choice by the user and from
// selectDepartment, so values meant to stay in these boxes must be set after it.
void ServiceRequestJobPage::cboDepartment_Click()
{
    const QString department = cboDepartment->currentText();
    Load_Appointment_Slots(boxDate(txtApptDate->text()));
    Load_Department_Staff_Combos(department, QStringLiteral("ACTIVE"), cboTechAssign1, cboTechAssign2);
    Load_Department_Staff_Combos(department, QStringLiteral("ACTIVE"), cboTechRepair1, cboTechRepair2);
    Load_Appointment_Time_Combo(department, cboApptTime);
    // A time slot belongs to its department, so none is carried over. Save_Service_Job refuses an
    // empty slot, which makes the user choose one again.
    deselect(cboApptTime);
}

// Keeps the two technicians of a pair different. The box just changed is the one emptied and its
// partner stays; two empty boxes do not count as a clash.
void ServiceRequestJobPage::technicianPicked(LookupCombo *picked, LookupCombo *pair, const QString &message)
{
    const QString text = picked->currentText().trimmed();
    if (!text.isEmpty() && text == pair->currentText().trimmed()) {
        Show_Message(message, {}, Msg::Critical);
        deselect(picked);
    }
}

// Rebuilds the slot grid for the current department from the given date on, with today standing in
// for an invalid date. Without a department, or when the read gives nothing, only the heading row
// remains.
void ServiceRequestJobPage::Load_Appointment_Slots(const QDate &date)
{
    const QDate from = date.isValid() ? date : QDate::currentDate();
    const QString department = cboDepartment->currentText().trimmed();
    lblApptSlot->setText(department + QStringLiteral(" Appointment Slots Status"));
    // The scroll position has to be read before the rows are removed; it is put back at the end if
    // that row still exists. With a top row of 12 and only 8 new rows, for example, the grid stays
    // at its start.
    const int top = grdApptSlot->TopRow();
    grdApptSlot->setRows(1);
    // The remembered highlight points at a row that no longer exists, so it goes back to 0 before
    // the next click passes it to Highlight_Grid_Row.
    m_slotRow = 0;
    if (!department.isEmpty()) {
        const auto rows = ExecuteSQL(
            Procedure_Call_Text(QStringLiteral("crm_appt_slot_get")).arg(department, C).arg(from, TypeCode::DATE));
        if (rows) {
            for (int r = 0; r < rows->rowCount(); ++r) {
                const QDate day = boxDate(rows->text(r, u"Today"));
                const QString offered = rows->text(r, u"daily_max"), booked = rows->text(r, u"allocated");
                // Text that is not a number counts as 0. With 8 offered and 5 booked the free
                // column shows 3; with 8 and 10 it shows -2, so an overbooked day is visible as
                // such.
                const long long free = offered.toLongLong() - booked.toLongLong();
                // The date must stay the first cell, because grdApptSlot_Click reads the chosen
                // day from column 0. Cells are separated by tabs, which is how AddItem takes a
                // row.
                grdApptSlot->AddItem(QStringList{shortDateText(day), QLocale().dayName(day.dayOfWeek()), offered,
                                                 booked, QString::number(free)}
                                         .join(u'\t'));
            }
        }
    }
    // The heading is fixed only while there are rows below it; an empty list has no fixed row.
    grdApptSlot->setFixedRows(grdApptSlot->Rows() > 1 ? 1 : 0);
    if (top > 0 && top < grdApptSlot->Rows())
        grdApptSlot->setTopRow(top);
}

// Takes the day of the clicked slot as the appointment date. Clicks on the heading or in an empty
// grid are ignored. Setting the text does not emit editingFinished, so the grid is not read again
// under the click and keeps its highlight.
void ServiceRequestJobPage::grdApptSlot_Click(int row)
{
    if (grdApptSlot->Rows() < 2 || row < 1)
        return;
    m_slotRow = Highlight_Grid_Row(m_slotRow, grdApptSlot);
    const QDate day = boxDate(grdApptSlot->TextMatrix(row, 0));
    if (day.isValid())
        txtApptDate->setText(shortDateText(day));
}

// Lists the jobs of the shell's consumer and warranty. If either is missing, nothing is read and
// the grid is left with its heading row only, so jobs of an earlier consumer do not remain.
void ServiceRequestJobPage::Load_Service_History()
{
    const int top = grdService->TopRow();
    grdService->setRows(1);
    m_historyRow = 0;
    if (!m_shell->consumerNo().isEmpty() && !m_shell->warrantyNo().isEmpty()) {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_history_warranty_get"))
                                         .arg(m_shell->client(), C)
                                         .arg(m_shell->consumerNo(), C)
                                         .arg(m_shell->warrantyNo(), C));
        if (rows) {
            // This order is the column order of the grid. job_no must stay first, since
            // grdService_Click takes the job number from column 0, and a column that holds a date
            // must also be named in the test below to be shown as a short date.
            static const char *const columns[] = {
                "job_no",        "job_status",    "appt_date",     "appt_time_slot", "service_date",
                "service_from",  "service_to",    "symptom",       "add_instruction", "defect_code",
                "repair_code",   "tech_assign_1", "tech_assign_2", "tech_repair_1",   "tech_repair_2",
                "repeat_job",    "bill_status",   "date_billed",   "cancel_remark",   "job_closing_code",
                "department",    "create_by",     "create_date",   "maker",           "Last_Update"};
            for (int r = 0; r < rows->rowCount(); ++r) {
                QStringList cells;
                for (const char *column : columns) {
                    const QString name = QString::fromLatin1(column);
                    QString text = rows->text(r, name);
                    if (name == u"appt_date" || name == u"service_date" || name == u"date_billed"
                        || name == u"create_date" || name == u"Last_Update")
                        text = shortDateText(boxDate(text));
                    // A cell never splits a row: tabs and line breaks become blanks.
                    text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
                    cells << text;
                }
                grdService->AddItem(cells.join(u'\t'));
            }
        }
    }
    grdService->setFixedRows(grdService->Rows() > 1 ? 1 : 0);
    if (top > 0 && top < grdService->Rows())
        grdService->setTopRow(top);
}

// Empties the list without reading the database, and forgets the highlighted row along with the
// rows.
void ServiceRequestJobPage::clearHistory()
{
    grdService->setRows(1);
    grdService->setFixedRows(0);
    m_historyRow = 0;
}

// Loads the clicked job into the boxes. It is read again by its number and not copied from the
// grid, because the cells have lost their line breaks and do not hold the job type or the defect
// and repair remarks. If the read fails or finds nothing, the boxes keep what they had.
void ServiceRequestJobPage::grdService_Click(int row)
{
    if (grdService->Rows() < 2 || row < 1)
        return;
    m_historyRow = Highlight_Grid_Row(m_historyRow, grdService);
    const QString number = grdService->TextMatrix(row, 0).trimmed();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_history_warranty_get"))
                                     .arg(m_shell->client(), C)
                                     .arg(m_shell->consumerNo(), C)
                                     .arg(m_shell->warrantyNo(), C)
                                     .arg(number, C));
    if (!rows || rows->rowCount() == 0)
        return;
    const ResultSet &r = *rows;
    auto col = [&r](const char *name) { return r.text(0, QString::fromLatin1(name)); };
    // The job's department first, so that its staff and times are listed.
    selectDepartment(col("department"));
    // Must follow the department and come before the codes are selected below, because
    // Find_In_List can only find a code that is already listed.
    loadCodeLists();
    txtJobNo->setText(col("job_no"));
    txtJobStatus->setText(col("job_status"));
    // Fills the boxes bound in the constructor: the creator, the symptom, the instructions and the
    // two remarks.
    m_texts.load(r);
    txtCreateDate->setText(col("create_date"));
    txtApptDate->setText(shortDateText(boxDate(col("appt_date"))));
    // selectDepartment has already read the slots, but for the date that was in the box before
    // this job, so they are read again for the job's own date.
    Load_Appointment_Slots(boxDate(col("appt_date")));
    // A stored slot that the department no longer offers is kept as typed text, so saving the job
    // again does not lose it. The boxes further down are emptied in the same case.
    if (!Find_In_List(col("appt_time_slot"), cboApptTime))
        cboApptTime->setEditText(col("appt_time_slot"));
    chkRepeatJob->setChecked(col("repeat_job").trimmed() == QLatin1String("Y"));
    for (auto [box, column] : {std::pair{cboTechAssign1, "tech_assign_1"}, std::pair{cboTechAssign2, "tech_assign_2"},
                               std::pair{cboTechRepair1, "tech_repair_1"}, std::pair{cboTechRepair2, "tech_repair_2"},
                               std::pair{cboJobClosingCode, "job_closing_code"}, std::pair{cboDefectCode, "defect_code"},
                               std::pair{cboRepairCode, "repair_code"}})
        if (!Find_In_List(col(column), box))
            deselect(box);
    txtServiceDate->setText(shortDateText(boxDate(col("service_date"))));
    txtServiceFrom->setText(col("service_from"));
    txtServiceTo->setText(col("service_to"));
    // An unknown or empty job type gives a negative index and falls back to the first tab, On
    // Site.
    const int type = tabIndexOfKey(tabJobType, col("job_type").trimmed());
    tabJobType->setCurrentIndex(type < 0 ? 0 : type);
    // The lines listed on the parts page belong to the job that was shown before this one.
    m_shell->partsPage()->clearList();
}

// Checks the boxes in order and stops at the first refusal, before anything is sent. True means
// that the database took the job, and cmdCloseJob_Click relies on this before it closes one.
bool ServiceRequestJobPage::Save_Service_Job()
{
    if (m_shell->client().isEmpty() || m_shell->consumerNo().isEmpty() || m_shell->warrantyNo().isEmpty()) {
        Show_Message(QStringLiteral("Please select client code"));
        return false;
    }
    if (cboApptTime->currentText().trimmed().isEmpty()) {
        refuseAt(cboApptTime, QStringLiteral("Please specify appointment time slot"), {}, Msg::Information);
        return false;
    }
    const QDate apptDate = boxDate(txtApptDate->text());
    if (!apptDate.isValid()) {
        refuseAt(txtApptDate, QStringLiteral("Please specify appointment date"), txtApptDate->text(), Msg::Critical);
        return false;
    }
    // The service date may be empty, as a job can be saved before the work is done, but text that
    // is not a date is refused. The raw text is kept so that these two cases can be told apart.
    const QString serviceDateText = txtServiceDate->text().trimmed();
    const QDate serviceDate = boxDate(serviceDateText);
    if (!serviceDateText.isEmpty() && !serviceDate.isValid()) {
        refuseAt(txtServiceDate, QStringLiteral("Please specify service date"), serviceDateText, Msg::Critical);
        return false;
    }
    // Both times follow the same rule: empty is accepted and sent as empty text, and anything else
    // must be a valid time. It is sent with two digits each for hour and minute, so five past nine
    // goes out as 09:05.
    QString times[2];
    QLineEdit *timeBoxes[2] = {txtServiceFrom, txtServiceTo};
    for (int i = 0; i < 2; ++i) {
        const QString typed = timeBoxes[i]->text().trimmed();
        const QTime t = serviceBoxTime(typed);
        if (!typed.isEmpty() && !t.isValid()) {
            refuseAt(timeBoxes[i], QStringLiteral("Please specify the service time as HH:MM"), typed, Msg::Critical);
            return false;
        }
        times[i] = t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
    }
    // If no tab gives a key, the job counts as on site, the same default as in grdService_Click.
    const QString jobType = currentTabKey(tabJobType).isEmpty() ? QStringLiteral("OUTDOOR") : currentTabKey(tabJobType);
    // The values carry no names, so their order here must match the parameters of the procedure.
    // An empty service date goes as a null value, not as an invalid date, and the job number is
    // blank for a new job.
    const auto answer = Result_Protocol::of(ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("crm_service_history_update"))
            .arg(m_shell->client(), C)
            .arg(m_shell->consumerNo(), C)
            .arg(m_shell->warrantyNo(), C)
            .arg(jobNo(), C)
            .arg(jobType, C)
            .arg(chkRepeatJob->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), C)
            .arg(txtSymptom->toPlainText(), C)
            .arg(txtAddInstruction->toPlainText(), C)
            .arg(cboDefectCode->currentText(), C)
            .arg(txtDefectRemark->toPlainText(), C)
            .arg(cboRepairCode->currentText(), C)
            .arg(txtRepairRemark->toPlainText(), C)
            .arg(cboDepartment->currentText(), C)
            .arg(apptDate, TypeCode::DATE)
            .arg(cboApptTime->currentText(), C)
            .arg(serviceDate.isValid() ? QVariant(serviceDate) : QVariant(), TypeCode::DATE)
            .arg(times[0], C)
            .arg(times[1], C)
            .arg(cboJobClosingCode->currentText(), C)
            .arg(jobStatus(), C)
            .arg(cboTechAssign1->currentText(), C)
            .arg(cboTechAssign2->currentText(), C)
            .arg(cboTechRepair1->currentText(), C)
            .arg(cboTechRepair2->currentText(), C)
            .arg(cboDistrict->currentText(), C)
            .arg(QString(), C)
            .arg(Current_Login()->User_ID, C)));
    if (!answer.answered)
        return false;
    // A new job gets its number here. From then on jobNo returns it, so the next save goes to the
    // same job and a close that follows has a number to send.
    if (answer.done() && !answer.text(u"job_no").isEmpty())
        txtJobNo->setText(answer.text(u"job_no"));
    // The status is taken over even when the save was refused, because the answer tells how the
    // job stands in the database.
    if (!answer.text(u"job_status").isEmpty())
        txtJobStatus->setText(answer.text(u"job_status"));
    answer.show();
    // The save may have taken or moved a slot, so the booked and free figures are read again.
    if (answer.done())
        Load_Appointment_Slots(apptDate);
    return answer.done();
}

// Closes the job in four steps: check the boxes, ask the user, save, then call the close
// procedure. A refusal, a No or a failed save ends it with the job not closed.
void ServiceRequestJobPage::cmdCloseJob_Click()
{
    const QString status = jobStatus();
    // The rules for closing are worked out from the box texts alone, before the user is asked. An
    // empty result means there is no objection; otherwise it is the message to show.
    const QString refusal = jobCloseRefusal({status, jobNo(), cboJobClosingCode->currentText(), cboDefectCode->currentText(),
                                             cboRepairCode->currentText(), txtServiceDate->text(),
                                             cboTechRepair1->currentText()});
    if (!refusal.isEmpty()) {
        Show_Message(refusal);
        return;
    }
    if (askBox(QStringLiteral("Confirm close job?"), Msg::YesNo) != Msg::Yes)
        return;
    // What is on screen is saved first; the database then checks the stored
    // job and closes or cancels it, and its answer alone gives the status.
    if (!Save_Service_Job())
        return;
    // jobNo is read again here, after the save, which may have just filled it in.
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_job_close"))
                                                           .arg(m_shell->client(), C)
                                                           .arg(jobNo(), C)
                                                           .arg(Current_Login()->User_ID, C)));
    if (!answer.answered)
        return;
    if (!answer.text(u"job_status").isEmpty())
        txtJobStatus->setText(answer.text(u"job_status"));
    answer.show();
    if (answer.done())
        Load_Appointment_Slots(boxDate(txtApptDate->text()));
}

// Puts the page into the state for a new job: no number, the status DATA ENTRY, today as the
// appointment date and the first job type. The department and district stay as they are, so
// several jobs can be entered for the same place.
void ServiceRequestJobPage::Clear_Job()
{
    txtJobNo->clear();
    txtJobStatus->setText(QStringLiteral("DATA ENTRY"));
    for (QWidget *w : m_texts.controls())
        setControlText(w, QString());
    txtCreateDate->clear();
    txtApptDate->setText(shortDateText(QDate::currentDate()));
    for (QComboBox *box : std::initializer_list<QComboBox *>{cboApptTime, cboTechAssign1, cboTechAssign2, cboTechRepair1,
                                                             cboTechRepair2, cboJobClosingCode, cboSymptomCode,
                                                             cboDefectCode, cboRepairCode})
        deselect(box);
    chkRepeatJob->setChecked(false);
    // The descriptions are emptied after the code boxes, because emptying a code runs its lookup,
    // which writes to the description box once more.
    for (QLineEdit *box : {txtSymptomDescription, txtDefectDescription, txtRepairDescription, txtServiceDate,
                           txtServiceFrom, txtServiceTo})
        box->clear();
    tabJobType->setCurrentIndex(0);
    // The parts page keeps its own entry and list, so it has to be reset together with the job
    // they belong to.
    m_shell->partsPage()->resetForJob();
}

} // namespace wms

#include "moc_ServiceRequestJobPage.cpp"
