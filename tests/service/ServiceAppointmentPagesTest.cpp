// The appointment slot and time options of the CRM parameters: the slot list
// with weekday and free slots, the checks before a save, a refused save shown
// as an error with the typed values kept, and a time deleted only when picked
// and confirmed.
#include "service/ServiceAppointmentPages.h"

#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include <QDate>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Both pages are built on the same host and the same list, so a test finds boxes by name through
// host and reads rows from list whichever page it drives.
class AppointmentPagesTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so the base set-up has to be called by hand,
        // and it comes before any widget is built.
        ScreenFixture::SetUp();
        list = new FlexGrid(&host);
        list->setCols(5);
        slotPage = new AppointmentSlotPage(&host, list);
        timePage = new AppointmentTimePage(&host, list);
    }

    // The code becomes the combo's only item; an empty code is how the refusal cases leave the
    // department unspecified.
    void chooseDepartment(const char *box, const QString &code)
    {
        setOnlyItem(ctl<LookupCombo>(&host, box), code);
    }

    // The list is created with host as its parent, so Qt deletes it along with host and no test
    // frees it.
    QWidget host;
    FlexGrid *list = nullptr;
    AppointmentSlotPage *slotPage = nullptr;
    AppointmentTimePage *timePage = nullptr;
};

TEST_F(AppointmentPagesTest, ASlotRowShowsItsWeekdayAndTheFreeSlots)
{
    // The answer holds a maximum of 10 and 3 allocated but no free count, so the 7 expected in
    // column 4 has to be worked out as 10 - 3. 16 August 2013 is a Friday, day 5 in Qt's
    // numbering. The answer must be set before the click that asks for it.
    db.answer(QStringLiteral("crm_appt_slot_get"),
              {QStringLiteral("Today"), QStringLiteral("daily_max"), QStringLiteral("allocated")},
              {{QDate(2013, 8, 16), 10, 3}});
    chooseDepartment("cboDepartment", QStringLiteral("CS"));
    slotPage->cboDepartment_Click();
    // One heading row plus one slot; the assert stops the test before row 1 is read if that row is
    // absent.
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->TextMatrix(1, 0), shortDateText(QDate(2013, 8, 16)));
    EXPECT_EQ(list->TextMatrix(1, 1), QLocale().dayName(5));
    EXPECT_EQ(list->TextMatrix(1, 4), QStringLiteral("7"));
    // Picking the row fills the box with the daily maximum, 10, not with the 7 still free.
    slotPage->rowClicked(1);
    EXPECT_EQ(ctl<QLineEdit>(&host, "txtApptSlotMax")->text(), QStringLiteral("10"));
    EXPECT_EQ(ctl<QLineEdit>(&host, "txtDay")->text(), QLocale().dayName(5));
}

TEST_F(AppointmentPagesTest, ASlotSaveChecksFirstAndShowsARefusalAsAnError)
{
    const struct
    {
        const char *department, *date, *count, *message;
    } refused[] = {
        {"", "today", "5", "Please specify department"},
        {"CS", "today", " ", "Please specify available slot"},
        {"CS", "yesterday", "5", "Past date's number of available slots cannot be changed."},
    };
    for (const auto &c : refused) {
        chooseDepartment("cboDepartment", QString::fromLatin1(c.department));
        // Dates are taken relative to today so the past-date case stays in the past whenever the
        // test runs.
        const QDate d = QDate::currentDate().addDays(QByteArray(c.date) == "yesterday" ? -1 : 0);
        ctl<QLineEdit>(&host, "txtServiceDate")->setText(shortDateText(d));
        ctl<QLineEdit>(&host, "txtApptSlotMax")->setText(QString::fromLatin1(c.count));
        // Emptying both records each round ties the first message and the absence of an update
        // call to this case alone.
        messages.clear();
        db.clearCalls();
        EXPECT_FALSE(slotPage->Save_Appointment_Slot()) << c.message;
        EXPECT_EQ(messages.texts().value(0), QString::fromLatin1(c.message));
        EXPECT_TRUE(db.callsTo(QStringLiteral("crm_appt_slot_update")).isEmpty()) << c.message;
    }

    chooseDepartment("cboDepartment", QStringLiteral("CS"));
    ctl<QLineEdit>(&host, "txtServiceDate")->setText(shortDateText(QDate::currentDate()));
    ctl<QLineEdit>(&host, "txtApptSlotMax")->setText(QStringLiteral("four"));
    db.clearCalls();
    EXPECT_FALSE(slotPage->Save_Appointment_Slot());
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_appt_slot_update")).isEmpty()) << "a count that is no number is not sent";

    ctl<QLineEdit>(&host, "txtApptSlotMax")->setText(QStringLiteral("1"));
    // Here the input passes the page's own checks and the database refuses it with status -1; the
    // save must return false, show one critical box and keep the typed 1.
    db.answerStatus(QStringLiteral("crm_appt_slot_update"), -1, QStringLiteral("Error! 2 appointment slots are already booked."));
    messages.clear();
    EXPECT_FALSE(slotPage->Save_Appointment_Slot());
    ASSERT_EQ(messages.boxes().size(), 1);
    // The style combines flags, so the critical bit is masked out rather than compared whole.
    EXPECT_NE(messages.boxes().first().style & Msg::Critical, 0);
    EXPECT_EQ(ctl<QLineEdit>(&host, "txtApptSlotMax")->text(), QStringLiteral("1"));
}

TEST_F(AppointmentPagesTest, ATimeIsDeletedOnlyWhenPickedAndConfirmed)
{
    // With a department chosen and no row clicked, the missing sequence is what stops the delete.
    chooseDepartment("cboTimeDepartment", QStringLiteral("CS"));
    messages.clear();
    EXPECT_FALSE(timePage->Delete_Appointment_Time());
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Please select Apointment Sequence"));

    // Cutting the list to its heading makes the added item row 1; tabs split it into sequence,
    // time, user and a blank cell.
    list->setRows(1);
    list->AddItem(QStringLiteral("2\t11:00 - 13:00\tADMIN\t"));
    timePage->rowClicked(1);
    db.clearCalls();
    messages.answer(Msg::No);
    EXPECT_FALSE(timePage->Delete_Appointment_Time());
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_appt_time_delete")).isEmpty()) << "No keeps the time";

    db.answerStatus(QStringLiteral("crm_appt_time_delete"), 0, QStringLiteral("Appointment time 11:00 - 13:00 deleted."));
    messages.answer(Msg::Yes);
    EXPECT_TRUE(timePage->Delete_Appointment_Time());
    const QStringList calls = db.callsTo(QStringLiteral("crm_appt_time_delete"));
    ASSERT_EQ(calls.size(), 1);
    // Only the first three arguments are compared: department, then the sequence and time of the
    // picked row.
    EXPECT_EQ(literalsOf(calls.first()).mid(0, 3),
              (QStringList{QStringLiteral("CS"), QStringLiteral("2"), QStringLiteral("11:00 - 13:00")}));
    EXPECT_TRUE(ctl<QLineEdit>(&host, "txtApptSeq")->text().isEmpty());
}

} // namespace
