/*
 * Runs two maintenance pages, one for the slots a department offers per day and one for its
 * appointment times. Picking a department loads the page's list and clears its boxes, a clicked
 * row is copied from the list into the boxes, and a save or delete sends the boxes to a procedure,
 * after which the list is read again. Both pages load through reloadList and judge the answer to a
 * change through taken. Row clicks read cells by column number, so they depend on the column order
 * the loaders build.
 */
#include "service/ServiceAppointmentPages.h"

#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterReads.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// The list keeps its titles, takes one row per answered row and scrolls
// back to its top row.
template <typename RowText>
void reloadList(FlexGrid *list, const QString &sql, RowText rowText)
{
    // The top row is noted before the list shrinks to its title row, and is put back only if it
    // still exists: with 12 noted and 10 rows answered the list has 11 rows, so the position is
    // not restored. A failed read leaves just the titles.
    const int top = list->TopRow();
    list->setRows(1);
    if (const auto rows = ExecuteSQL(sql))
        for (int r = 0; r < rows->rowCount(); ++r)
            list->AddItem(rowText(*rows, r));
    // The title row is fixed only when a data row follows it.
    list->setFixedRows(list->Rows() > 1 ? 1 : 0);
    if (top > 0 && top < list->Rows())
        list->setTopRow(top);
}

// Qt numbers the days from 1 for Monday to 7 for Sunday in both calls, so 3 gives Wednesday in the
// default locale's language. An invalid date gives empty text, which blanks the day box while a
// date is still half typed.
QString weekday(const QDate &d) { return d.isValid() ? QLocale().dayName(d.dayOfWeek()) : QString(); }

// A change's answer: a refusal shows as an error; true when it was taken.
bool taken(const QString &sql)
{
    // There are three outcomes: no answer gives false with no message from here, a refusal shows
    // its message and gives false, and a change that was done gives true silently.
    const auto answer = Result_Protocol::of(ExecuteSQL(sql));
    if (!answer.answered)
        return false;
    if (!answer.done())
        answer.show();
    return answer.done();
}
} // namespace

AppointmentSlotPage::AppointmentSlotPage(QWidget *shell, FlexGrid *list)
    : ScreenPage(QStringLiteral("APPOINTMENT SLOT"), shell)
    , m_list(list)
{
    fraApptSlot = makeFrame(shell, QStringLiteral("fraApptSlot"), QStringLiteral("Appointment Slots"));
    cboDepartment = makeCombo(fraApptSlot, QStringLiteral("cboDepartment"), false);
    txtDepartmentName = makeLineEdit(fraApptSlot, QStringLiteral("txtDepartmentName"));
    makeReadOnly(txtDepartmentName);
    txtServiceDate = makeLineEdit(fraApptSlot, QStringLiteral("txtServiceDate"));
    markKeyBox(cboDepartment); // a department's slots
    auto *dateButton = makeButton(fraApptSlot, QStringLiteral("cmdServiceDate"), QStringLiteral("..."));
    dateButton->setMaximumWidth(28);
    describeButton(dateButton, QStringLiteral("Calendar"));
    txtDay = makeLineEdit(fraApptSlot, QStringLiteral("txtDay"));
    makeReadOnly(txtDay);
    txtApptSlotMax = makeLineEdit(fraApptSlot, QStringLiteral("txtApptSlotMax"), 6,
                                  QStringLiteral("Maximum Appointment Slot Available"));
    takeNumbersOnly(txtApptSlotMax);
    auto *g = new QGridLayout(fraApptSlot);
    addField(g, 0, 0, QStringLiteral("Department"), cboDepartment);
    addField(g, 0, 1, QStringLiteral("Department Description"), txtDepartmentName, 2);
    addField(g, 1, 0, QStringLiteral("Appointment Date"), withButton(txtServiceDate, dateButton));
    addField(g, 1, 1, QStringLiteral("Day"), txtDay);
    addField(g, 1, 2, QStringLiteral("Available Slots"), txtApptSlotMax);

    // The activated signal comes only from a pick by the user, so filling the box in showPage does
    // not load slots or clear the record.
    connect(cboDepartment, &QComboBox::activated, this, [this] { cboDepartment_Click(); });
    // This also fires when code sets a different date, so the calendar button, a row click and
    // clearRecord update the day through it too.
    connect(txtServiceDate, &QLineEdit::textChanged, this,
            [this] { txtDay->setText(weekday(boxDate(txtServiceDate->text()))); });
    connect(dateButton, &QPushButton::clicked, this, [this] {
        // When no date comes back the box keeps its text.
        if (const auto d = Popup_Date(boxDate(txtServiceDate->text())))
            txtServiceDate->setText(shortDateText(*d));
    });
}

QWidget *AppointmentSlotPage::frame() const { return fraApptSlot; }

void AppointmentSlotPage::showPage() { Load_Department_Combo(cboDepartment); }

void AppointmentSlotPage::cboDepartment_Click()
{
    txtDepartmentName->setText(Get_Parameter_Description(QStringLiteral("DEPARTMENT"), cboDepartment->currentText()));
    Load_Appointment_Slots();
    // The boxes still hold values from the department picked before; left in place, they could be
    // saved under the new one.
    clearRecord();
}

void AppointmentSlotPage::Load_Appointment_Slots()
{
    const QString department = cboDepartment->currentText().trimmed();
    // A blank department reduces the list to its titles without a read.
    if (department.isEmpty()) {
        m_list->setRows(1);
        m_list->setFixedRows(0);
        return;
    }
    reloadList(m_list,
               Procedure_Call_Text(QStringLiteral("crm_appt_slot_get"))
                   .arg(department, C)
                   .arg(QDate::currentDate(), TypeCode::DATE),
               [](const ResultSet &rows, int r) {
                   const QDate day = boxDate(rows.text(r, u"Today"));
                   const QString offered = rows.text(r, u"daily_max"), booked = rows.text(r, u"allocated");
                   // The last column is what remains: 10 offered and 3 booked give 7. An empty
                   // cell counts as 0, because toLongLong returns 0 for it. rowClicked takes the
                   // date from column 0 and the number offered from column 2, so a change of order
                   // here must be made there too.
                   return QStringList{shortDateText(day), weekday(day), offered, booked,
                                      QString::number(offered.toLongLong() - booked.toLongLong())}
                       .join(u'\t');
               });
}

void AppointmentSlotPage::rowClicked(int row)
{
    const QDate day = boxDate(m_list->TextMatrix(row, 0));
    txtServiceDate->setText(shortDateText(day));
    // This is the number offered, not the number remaining: a row with 10 offered, 3 booked and 7
    // left puts 10 in the box, which is the figure a save sends.
    txtApptSlotMax->setText(m_list->TextMatrix(row, 2));
    // Set here as well because textChanged stays silent when the date is the same: after
    // clearRecord the date box holds today and the day box is empty, so a click on today's row
    // would otherwise leave the day empty.
    txtDay->setText(weekday(day));
}

bool AppointmentSlotPage::Save_Appointment_Slot()
{
    // The checks stop at the first that fails, and nothing is sent until all have passed.
    if (cboDepartment->currentText().trimmed().isEmpty()) {
        refuseAt(cboDepartment, QStringLiteral("Please specify department"), {}, Msg::Information);
        return false;
    }
    if (txtApptSlotMax->text().trimmed().isEmpty()) {
        refuseAt(txtApptSlotMax, QStringLiteral("Please specify available slot"), {}, Msg::Information);
        return false;
    }
    const QDate date = boxDate(txtServiceDate->text());
    if (!date.isValid()) {
        refuseAt(txtServiceDate, QStringLiteral("Please specify appointment date"), txtServiceDate->text(), Msg::Critical);
        return false;
    }
    // Today still passes; only earlier days are turned away.
    if (date < QDate::currentDate()) {
        Show_Message(QStringLiteral("Past date's number of available slots cannot be changed."));
        return false;
    }
    // The number offered is sent as the number typed; a text that is none is named.
    if (!numberBoxesValid({txtApptSlotMax}))
        return false;
    return taken(Procedure_Call_Text(QStringLiteral("crm_appt_slot_update"))
                     .arg(cboDepartment->currentText(), C)
                     .arg(date, TypeCode::DATE)
                     .arg(numberText(txtApptSlotMax->text()).value_or(QString()), N)
                     .arg(Current_Login()->User_ID, C));
}

void AppointmentSlotPage::saveRecord()
{
    Save_Appointment_Slot();
    // Save_Appointment_Slot does not reload the list itself, so it is done here, after a refused
    // save as well. The boxes keep what was typed.
    Load_Appointment_Slots();
}

void AppointmentSlotPage::clearRecord()
{
    txtServiceDate->setText(shortDateText(QDate::currentDate()));
    txtApptSlotMax->clear();
    // Cleared after the date, because a change of date writes its weekday into this box.
    txtDay->clear();
}

AppointmentTimePage::AppointmentTimePage(QWidget *shell, FlexGrid *list)
    : ScreenPage(QStringLiteral("APPOINTMENT TIME"), shell)
    , m_list(list)
{
    fraApptTime = makeFrame(shell, QStringLiteral("fraApptTime"), QStringLiteral("Appointment Timing"));
    cboTimeDepartment = makeCombo(fraApptTime, QStringLiteral("cboTimeDepartment"), false);
    txtTimeDepartmentName = makeLineEdit(fraApptTime, QStringLiteral("txtTimeDepartmentName"));
    makeReadOnly(txtTimeDepartmentName);
    txtApptSeq = makeLineEdit(fraApptTime, QStringLiteral("txtApptSeq"));
    takeNumbersOnly(txtApptSeq);
    // The user cannot type a sequence number: it comes from a clicked row and tells a save or
    // delete which time is meant.
    makeReadOnly(txtApptSeq);
    txtApptTime = makeLineEdit(fraApptTime, QStringLiteral("txtApptTime"), 30);
    markKeyBox(cboTimeDepartment); // a department's appointment times
    auto *g = new QGridLayout(fraApptTime);
    addField(g, 0, 0, QStringLiteral("Department"), cboTimeDepartment);
    addField(g, 0, 1, QStringLiteral("Department Description"), txtTimeDepartmentName, 2);
    addField(g, 1, 0, QStringLiteral("Sequence #"), txtApptSeq);
    addField(g, 1, 1, QStringLiteral("Appointment Timing"), txtApptTime, 2);
    connect(cboTimeDepartment, &QComboBox::activated, this, [this] { cboTimeDepartment_Click(); });
}

QWidget *AppointmentTimePage::frame() const { return fraApptTime; }

void AppointmentTimePage::showPage() { Load_Department_Combo(cboTimeDepartment); }

void AppointmentTimePage::cboTimeDepartment_Click()
{
    txtTimeDepartmentName->setText(
        Get_Parameter_Description(QStringLiteral("DEPARTMENT"), cboTimeDepartment->currentText()));
    Load_Appointment_Times();
    // Without this the sequence number of the earlier department's row would go out with the new
    // department on the next save or delete.
    clearRecord();
}

void AppointmentTimePage::Load_Appointment_Times()
{
    reloadList(m_list,
               Procedure_Call_Text(QStringLiteral("crm_appt_time_get")).arg(cboTimeDepartment->currentText(), C),
               [](const ResultSet &rows, int r) {
                   // rowClicked reads the sequence from column 0 and the time from column 1, so
                   // these two must stay first.
                   return QStringList{rows.text(r, u"appt_time_seq"), rows.text(r, u"appt_time"),
                                      rows.text(r, u"maker"),
                                      shortDateText(boxDate(rows.text(r, u"Last_Update")))}
                       .join(u'\t');
               });
}

void AppointmentTimePage::rowClicked(int row)
{
    txtApptSeq->setText(m_list->TextMatrix(row, 0));
    txtApptTime->setText(m_list->TextMatrix(row, 1));
}

bool AppointmentTimePage::Save_Appointment_Time()
{
    if (cboTimeDepartment->currentText().trimmed().isEmpty()) {
        refuseAt(cboTimeDepartment, QStringLiteral("Please specify department"), {}, Msg::Information);
        return false;
    }
    if (txtApptTime->text().trimmed().isEmpty()) {
        refuseAt(txtApptTime, QStringLiteral("Please specify Apointment Timing"), {}, Msg::Information);
        return false;
    }
    // The sequence is not checked here, so with no row clicked it goes out empty; a delete insists
    // on one.
    const bool ok = taken(Procedure_Call_Text(QStringLiteral("crm_appt_time_update"))
                              .arg(cboTimeDepartment->currentText(), C)
                              .arg(txtApptSeq->text(), N)
                              .arg(txtApptTime->text(), C)
                              .arg(Current_Login()->User_ID, C));
    // Read again whatever the answer was; the result is kept in ok beforehand, so the caller
    // learns about the save and not the reload. The boxes stay filled, and a second save sends the
    // same sequence.
    Load_Appointment_Times();
    return ok;
}

bool AppointmentTimePage::Delete_Appointment_Time()
{
    if (cboTimeDepartment->currentText().trimmed().isEmpty()) {
        refuseAt(cboTimeDepartment, QStringLiteral("Please specify department"), {}, Msg::Information);
        return false;
    }
    if (txtApptSeq->text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please select Apointment Sequence"));
        return false;
    }
    // Any answer other than Yes ends here, before anything is sent.
    if (askBox(QStringLiteral("Delete appointment time ") + txtApptTime->text().trimmed() + u'?',
               Msg::YesNo | Msg::Question)
        != Msg::Yes)
        return false;
    const bool ok = taken(Procedure_Call_Text(QStringLiteral("crm_appt_time_delete"))
                              .arg(cboTimeDepartment->currentText(), C)
                              .arg(txtApptSeq->text(), N)
                              .arg(txtApptTime->text(), C)
                              .arg(Current_Login()->User_ID, C));
    Load_Appointment_Times();
    // Emptied only when the deletion was taken: a refusal leaves the record in the boxes for
    // another try, while the sequence of a deleted time cannot slip into the next save.
    if (ok)
        clearRecord();
    return ok;
}

void AppointmentTimePage::saveRecord() { Save_Appointment_Time(); }
void AppointmentTimePage::deleteRecord() { Delete_Appointment_Time(); }

void AppointmentTimePage::clearRecord()
{
    txtApptSeq->clear();
    txtApptTime->clear();
}

} // namespace wms

#include "moc_ServiceAppointmentPages.cpp"
