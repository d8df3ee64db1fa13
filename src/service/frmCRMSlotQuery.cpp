/*
 * Shows one department's appointments for one day as a grid of times against technicians, and
 * opens the job detail for a booked cell. A change of department or date, a day step and Get all
 * end in cboDepartment_Click, which rebuilds the grid and then places the jobs. Load_Slot_Jobs
 * relies on the layout Build_Slot_Grid leaves: technician codes in row 1 from column 3, times in
 * column 1 from row 2. The text of the clicked cell decides whether the detail window opens or
 * closes.
 */
#include "service/frmCRMSlotQuery.h"

#include "service/frmCRMJobQuery.h"

#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "pickers/ListHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmCRMSlotQuery);

namespace {
using TypeCode::C;
constexpr int kColumnWidth = 1650;
constexpr int kRowHeight = 420;
constexpr int kCentre = 4; // flexAlignCenterCenter
} // namespace

frmCRMSlotQuery::frmCRMSlotQuery(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmCRMSlotQuery"));
    setWindowTitle(QStringLiteral("Appointment Slot Inquiry"));
    setToolbarLetters(QStringLiteral("G"));
    setCaptionFromStatusBar(true);

    grdSlot = makeNamed<FlexGrid>(this, QStringLiteral("grdSlot"));
    auto *Frame1 = makeFrame(this, QStringLiteral("Frame1"));
    cboDepartment = makeCombo(Frame1, QStringLiteral("cboDepartment"), false);
    txtJobNo = makeLineEdit(Frame1, QStringLiteral("txtJobNo"));
    makeReadOnly(txtJobNo);
    cmdPrevious = makeButton(Frame1, QStringLiteral("cmdPrevious"), QStringLiteral("<"), QStringLiteral("Previous"));
    cmdNext = makeButton(Frame1, QStringLiteral("cmdNext"), QStringLiteral(">"), QStringLiteral("Next"));
    dtpApptDate = makeDateBox(Frame1, QStringLiteral("dtpApptDate"));
    auto *row = new QHBoxLayout(Frame1);
    row->addWidget(makeLabel(Frame1, QStringLiteral("Department")));
    row->addWidget(cboDepartment, 1);
    row->addWidget(makeLabel(Frame1, QStringLiteral("Selected Client-Job")));
    row->addWidget(txtJobNo, 2);
    row->addWidget(cmdPrevious);
    row->addWidget(makeLabel(Frame1, QStringLiteral("Appointment Date")));
    row->addWidget(dtpApptDate);
    row->addWidget(cmdNext);
    auto *top = new QVBoxLayout(this);
    top->addWidget(grdSlot, 1);
    top->addWidget(Frame1);

    connect(cboDepartment, &QComboBox::currentIndexChanged, this, [this] { cboDepartment_Click(); });
    connect(dtpApptDate, &QDateEdit::dateChanged, this, [this] { cboDepartment_Click(); });
    // The step buttons only move the date box; its dateChanged signal does the reload.
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { setApptDate(apptDate().addDays(-1)); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { setApptDate(apptDate().addDays(1)); });
    connect(grdSlot, &FlexGrid::cellClicked, this, [this](int r, int c) { grdSlot_Click(r, c); });
}

QString frmCRMSlotQuery::selectedJob() const { return txtJobNo->text(); }
QDate frmCRMSlotQuery::apptDate() const { return dtpApptDate->date(); }
void frmCRMSlotQuery::setApptDate(const QDate &date) { dtpApptDate->setDate(date); }

void frmCRMSlotQuery::Form_Load()
{
    {
        const QSignalBlocker block(cboDepartment);
        Load_Department_Combo(cboDepartment);
        cboDepartment->setCurrentIndex(cboDepartment->count() > 0 ? 0 : -1);
    }
    // With no department to select, cboDepartment_Click returns early, so the headings come from
    // this call.
    Build_Slot_Grid();
    // Blocked until the function ends, so setting today's date does not load the jobs once more
    // before the explicit call below.
    const QSignalBlocker block(dtpApptDate);
    dtpApptDate->setDate(QDate::currentDate());
    cboDepartment_Click();
}

void frmCRMSlotQuery::Form_Unload()
{
    // No pointer to the detail window is kept; it is looked up by form name each time.
    if (QWidget *detail = findOpenForm(QStringLiteral("frmCRMJobQuery")))
        Close_Screen(detail);
}

void frmCRMSlotQuery::cmdGet()
{
    cboDepartment_Click();
}

void frmCRMSlotQuery::cboDepartment_Click()
{
    if (cboDepartment->currentText().trimmed().isEmpty())
        return;
    Build_Slot_Grid();
    Load_Slot_Jobs();
}

void frmCRMSlotQuery::Build_Slot_Grid()
{
    const QString department = cboDepartment->currentText();
    // Both lists are filled from the same rows, so entry i of each belongs to grid column i + 3.
    QStringList districts, codes;
    if (const auto rows = ExecuteSQL(QStringLiteral("employee_master_field_get '', ") + SQL_Value(department, C)
                                     + QStringLiteral(", ") + SQL_Value(QStringLiteral("ACTIVE"), C)))
        for (int r = 0; r < rows->rowCount(); ++r) {
            districts << rows->text(r, u"district");
            codes << rows->text(r, u"personnel_code");
        }
    grdSlot->Clear();
    grdSlot->setRows(0);
    // The three extra columns are the slot sequence, the time and the unassigned jobs. Two
    // technicians give five columns, with their codes in columns 3 and 4.
    grdSlot->setCols(codes.size() + 3);
    grdSlot->AddItem((QStringList{Translate(QStringLiteral("Slot")), Translate(QStringLiteral("DISTRICT")),
                                  Translate(QStringLiteral("JOB"))}
                      + districts)
                         .join(u'\t'));
    grdSlot->AddItem((QStringList{Translate(QStringLiteral("No")), Translate(QStringLiteral("Appointment Time")),
                                  Translate(QStringLiteral("UNASSIGNED"))}
                      + codes)
                         .join(u'\t'));
    grdSlot->setFixedRows(0);
    grdSlot->setFixedCols(2);
    grdSlot->setRowHeightMin(kRowHeight);
    // Column 0 carries the slot sequence but is hidden by its zero width; the loop below starts at
    // 1 to leave it so.
    grdSlot->setColWidth(0, 0);
    for (int c = 1; c < grdSlot->Cols(); ++c) {
        grdSlot->setColWidth(c, kColumnWidth);
        grdSlot->setColAlignment(c, kCentre);
        grdSlot->setColAlignmentFixed(c, kCentre);
    }
    if (const auto rows = ExecuteSQL(QStringLiteral("crm_appointment_slot_get ") + SQL_Value(department, C)))
        for (int r = 0; r < rows->rowCount(); ++r)
            grdSlot->AddItem(rows->text(r, u"appt_time_seq") + u'\t' + rows->text(r, u"appt_time"));
    // Set after the time rows are in, so that a scrolling row remains. Eight times make ten rows
    // and both headings are fixed; no times leave two rows and only the first is fixed.
    grdSlot->setFixedRows(grdSlot->Rows() > 2 ? 2 : 1);
    grdSlot->setRowHeight(0, kRowHeight);
}

void frmCRMSlotQuery::Load_Slot_Jobs()
{
    m_unplaced.clear();
    const auto rows = ExecuteSQL(QStringLiteral("crm_job_slot_get ") + SQL_Value(cboDepartment->currentText(), C)
                                 + QStringLiteral(", ") + SQL_Value(apptDate(), TypeCode::DATE));
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString slot = rows->text(r, u"appt_time_slot");
        // Jobs name their technician by the employee code as stored.
        const QString tech = rows->text(r, u"tech_assign_1").trimmed();
        const QString job = rows->text(r, u"clt_job");
        // -1 means not found. A job without a technician goes to column 2; otherwise the first
        // code equal after trimming, whatever its case, wins.
        int col = -1;
        if (tech.isEmpty()) {
            col = 2;
        } else {
            for (int c = 3; c < grdSlot->Cols(); ++c)
                if (grdSlot->TextMatrix(1, c).trimmed().compare(tech, Qt::CaseInsensitive) == 0) {
                    col = c;
                    break;
                }
        }
        // The time must match the text in column 1 exactly; no trimming is done here.
        int timeRow = -1;
        for (int t = 2; t < grdSlot->Rows(); ++t)
            if (grdSlot->TextMatrix(t, 1) == slot) {
                timeRow = t;
                break;
            }
        // A technician outside the active list or an unlisted time has no cell, so the job is kept
        // in m_unplaced instead of being dropped.
        if (col < 0 || timeRow < 0) {
            m_unplaced << job;
            continue;
        }
        grdSlot->setTextMatrix(timeRow, col, job);
    }
    if (!m_unplaced.isEmpty())
        txtJobNo->setToolTip(Translate(QStringLiteral("Not shown in the grid: ")) + m_unplaced.join(QStringLiteral(", ")));
}

void frmCRMSlotQuery::grdSlot_Click(int row, int col)
{
    if (grdSlot->Rows() < 2 || row < 0 || col < 0)
        return;
    txtJobNo->setText(grdSlot->TextMatrix(row, col));
    // The separator marks a job cell, as in "CLIENT | JOB"; a time or an empty cell lacks it.
    if (txtJobNo->text().contains(QStringLiteral(" | "))) {
        QWidget *detail = findOpenForm(QStringLiteral("frmCRMJobQuery"));
        if (!detail)
            detail = Open_Screen(QStringLiteral("frmCRMJobQuery"), QString());
        // The cast gives null for a null or different window, so a window that did not open is
        // skipped.
        if (auto *job = qobject_cast<frmCRMJobQuery *>(detail))
            job->showJob(txtJobNo->text());
    } else if (QWidget *detail = findOpenForm(QStringLiteral("frmCRMJobQuery"))) {
        // A cell without a job closes the detail, which would otherwise still show the job
        // selected before.
        Close_Screen(detail);
    }
}

} // namespace wms

#include "moc_frmCRMSlotQuery.cpp"
