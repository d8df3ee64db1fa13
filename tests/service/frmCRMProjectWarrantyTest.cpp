// The project warranty screen on the recording database: deletes of a
// project or a serial number need the key and a question first, and the
// proposed warranty-till date is the commencement date plus the months.
#include "service/frmCRMProjectWarranty.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Runs the project warranty screen against a database that records calls and gives prepared
// answers. A test fills the boxes, prepares the answers to the question and the procedure, and
// only then calls the screen's routine, because both are used up inside that call; afterwards it
// reads the recorded calls to see what was sent. The chosen tab matters: cmdDelete is aimed at the
// project at first and at a serial number once DETAIL is chosen.
class ProjectWarrantyTest : public ScreenFixture
{
protected:
    frmCRMProjectWarranty *openProjects()
    {
        return open<frmCRMProjectWarranty>(QStringLiteral("frmCRMProjectWarranty"), QStringLiteral("mnuCRMProjectWarranty"));
    }
};

// Three attempts in a row: without a key, with a key but answered No, and answered Yes. Only the
// last may reach the database.
TEST_F(ProjectWarrantyTest, AProjectDeleteNeedsAProjectAndAsksFirst)
{
    auto *form = openProjects();
    ASSERT_NE(form, nullptr);
    // Drops what opening the screen recorded, so that the checks see only what the delete does.
    db.clearCalls();
    messages.clear();
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("pm_project_delete")).isEmpty());
    // Without a project the user must not even be asked.
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Deleted selected project?")));

    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("BETA"));
    ctl<LookupCombo>(form, "cboProjectNo")->setEditText(QStringLiteral("PJ0000001"));
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("pm_project_delete")).isEmpty());
    messages.answer(Msg::Yes);
    db.answerStatus(QStringLiteral("pm_project_delete"), 0, QStringLiteral("Deleted."));
    form->cmdDelete();
    ASSERT_EQ(db.callsTo(QStringLiteral("pm_project_delete")).size(), 1);
    // Only the first two arguments, client and project number, are compared.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("pm_project_delete")).first()).mid(0, 2),
              (QStringList{"BETA", "PJ0000001"}));
}

TEST_F(ProjectWarrantyTest, ASerialDeleteNeedsTheUnitAndAsksFirst)
{
    auto *form = openProjects();
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("BETA"));
    ctl<LookupCombo>(form, "cboProjectNo")->setEditText(QStringLiteral("PJ0000001"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("DETAIL"));
    ASSERT_EQ(form->pageKey(), QStringLiteral("DETAIL"));
    ctl<LookupCombo>(form, "cboItem")->setEditText(QStringLiteral("PWR-65W"));
    db.clearCalls();
    messages.clear();
    // Client, project and item are filled in, so the missing serial number alone has to stop the
    // delete.
    form->cmdDelete(); // no serial number
    EXPECT_TRUE(db.callsTo(QStringLiteral("pm_project_serial_delete")).isEmpty());
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Deleted selected serial number?")));

    ctl<QLineEdit>(form, "txtSerialNumber")->setText(QStringLiteral("SN-1"));
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("pm_project_serial_delete")).isEmpty());
    messages.answer(Msg::Yes);
    db.answer(QStringLiteral("pm_project_serial_delete"), {QStringLiteral("sqlmsg"), QStringLiteral("SQLstatus")},
              {{QStringLiteral("Deleted."), 0}});
    form->cmdDelete();
    ASSERT_EQ(db.callsTo(QStringLiteral("pm_project_serial_delete")).size(), 1);
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("pm_project_serial_delete")).first()).mid(0, 4),
              (QStringList{"BETA", "PJ0000001", "PWR-65W", "SN-1"}));
}

// Months are added to 31 Jan 2026 and the day is cut to the month's last: 1 month gives 28 Feb
// 2026 and 25 months give 29 Feb 2028, a leap year. A blank or unreadable number counts as no
// months and gives the commencement date itself.
TEST_F(ProjectWarrantyTest, TheProposedWarrantyTillDateAddsTheMonths)
{
    auto *form = openProjects();
    ASSERT_NE(form, nullptr);
    ctl<QDateEdit>(form, "txtCommenceDate")->setDate(QDate(2026, 1, 31));
    const struct
    {
        const char *months;
        QDate till;
    } cases[] = {{"1", QDate(2026, 2, 28)}, {"", QDate(2026, 1, 31)}, {"25", QDate(2028, 2, 29)}, {"x", QDate(2026, 1, 31)}};
    for (const auto &c : cases) {
        ctl<QLineEdit>(form, "txtWarrantyMth")->setText(QString::fromLatin1(c.months));
        EXPECT_EQ(form->proposedWarrantyTill(), c.till) << c.months;
    }
}

// The serial number box is left twice, first untouched and then after typing. The unit's stored
// date, 30 Jun 2030, is far from the proposal, 31 Jan 2026 plus 12 months, so the date box tells
// which one won.
TEST_F(ProjectWarrantyTest, OnlyATypedSerialNumberProposesAWarrantyTillDate)
{
    auto *form = openProjects();
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("BETA"));
    ctl<LookupCombo>(form, "cboProjectNo")->setEditText(QStringLiteral("PJ0000001"));
    ctl<QDateEdit>(form, "txtCommenceDate")->setDate(QDate(2026, 1, 31));
    ctl<QLineEdit>(form, "txtWarrantyMth")->setText(QStringLiteral("12"));
    // The answer has to be ready before Load_Project_Grids asks for it; its single row becomes row
    // 1 of the serial grid, below the heading.
    db.answer(QStringLiteral("pm_project_item_serial_get"),
              {QStringLiteral("unit_no"), QStringLiteral("Item_No"), QStringLiteral("Serial_No"), QStringLiteral("color"),
               QStringLiteral("Qty"), QStringLiteral("warranty_till"), QStringLiteral("last_serviced")},
              {{QStringLiteral("#01"), QStringLiteral("PWR-65W"), QStringLiteral("SN-1"), QString(), 1,
                QDate(2030, 6, 30), QVariant()}});
    form->Load_Project_Grids(QString());
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("DETAIL"));
    // Clicking the row brings the unit into the boxes, its own warranty date included.
    clickGridRow(ctl<FlexGrid>(form, "grdSerial"), 1);
    auto *serial = ctl<QLineEdit>(form, "txtSerialNumber");
    auto *till = ctl<QDateEdit>(form, "txtWarrantyDate");
    ASSERT_EQ(till->date(), QDate(2030, 6, 30));
    auto *unitNo = ctl<QLineEdit>(form, "txtUnitNo");
    // Focus changes reach the boxes only in an active window, and the screen reacts to the box
    // losing focus.
    form->activateWindow();
    serial->setFocus();
    unitNo->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(till->date(), QDate(2030, 6, 30)); // the unit's own date stays

    // A second click places the cursor after the code the focus selected.
    serial->setFocus();
    QCoreApplication::processEvents();
    // end(false) drops the selection and goes to the end of the text, so the typed 2 makes SN-12.
    // With the code still selected it would be replaced by the 2 alone.
    serial->end(false);
    typeText(serial, QStringLiteral("2"));
    unitNo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(serial->text(), QStringLiteral("SN-12"));
    // Now the proposal replaces the unit's date: 31 Jan 2026 plus 12 months.
    EXPECT_EQ(till->date(), QDate(2027, 1, 31));
}

} // namespace
