// The WORKDAY page: the working days of each month of a calendar year.
#include "setup/SystemConfigPages.h"

#include "setup/frmSystemConfig.h"

#include "core/FigureBoxes.h"
#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

// Builds the year combo, the month grid and the two boxes, and wires both clicks. Nothing is read
// here: the months come in once Load_Workday_Years runs.
SystemConfigWorkdayPage::SystemConfigWorkdayPage(frmSystemConfig *form)
    : SystemConfigPage(form, QStringLiteral("WORKDAY"))
{
    fraWorkDay = makeFrame(form, "fraWorkDay", QStringLiteral("Calendar Workdays Maintenance"));
    cboYear = makeCombo(fraWorkDay, "cboYear", false);
    grdWorkDay = makeNamed<FlexGrid>(fraWorkDay, "grdWorkDay");
    txtMonth = makeLineEdit(fraWorkDay, "txtMonth");
    txtWorkDay = makeLineEdit(fraWorkDay, "txtWorkDay");
    takeWholeNumbersOnly(txtWorkDay);
    // Save_Workday sends the month as part of the key, so it is taken from a clicked grid row and
    // not typed.
    Set_Control_Locked(txtMonth, true);
    auto *g = new QGridLayout(fraWorkDay);
    addField(g, 0, 0, QStringLiteral("Year"), cboYear);
    g->addWidget(grdWorkDay, 1, 0, 1, 4);
    addField(g, 2, 0, QStringLiteral("Month"), txtMonth);
    addField(g, 2, 1, QStringLiteral("Work Days"), txtWorkDay);
    // QComboBox emits activated when the user picks an item, not when code sets the index, so
    // Load_Workday_Years has to call cboYear_Click itself.
    connect(cboYear, &QComboBox::activated, this, [this] { cboYear_Click(); });
    connect(grdWorkDay, &FlexGrid::cellClicked, this, [this] { grdWorkDay_Click(); });
    // The list's current row is the record shown (txtMonth), none while none is.
    grdWorkDay->followShownRecord(0, txtMonth);
}

QWidget *SystemConfigWorkdayPage::frame() const
{
    return fraWorkDay;
}

void SystemConfigWorkdayPage::setupMonthGrid()
{
    Setup_Gridbox(QStringLiteral("SYSCONFIGMTH"), 0, grdWorkDay);
}

// Refills the year combo from the stored years, makes sure this year and the next are in it,
// selects this year and loads its months.
void SystemConfigWorkdayPage::Load_Workday_Years()
{
    const QString thisYear = QString::number(QDate::currentDate().year());
    const QString nextYear = QString::number(QDate::currentDate().year() + 1);
    cboYear->blockSignals(true);
    cboYear->clear();
    if (auto rows = ExecuteSQL(QStringLiteral("calendar_workday_cyear_get ")))
        for (int r = 0; r < rows->rowCount(); ++r)
            cboYear->addItem(rows->text(r, u"cyear").trimmed());
    // Next year goes on top when it is not stored yet. In 2024, with 2023 and 2022 stored, the
    // list becomes 2025, 2023, 2022.
    if (cboYear->findText(nextYear) < 0)
        cboYear->insertItem(0, nextYear);
    int current = cboYear->findText(thisYear);
    // At least next year is in the list by now, so index 1 is valid and puts this year right below
    // the top: 2025, 2024, 2023, 2022, with current = 1.
    if (current < 0) {
        cboYear->insertItem(1, thisYear);
        current = 1;
    }
    cboYear->setCurrentIndex(current);
    cboYear->blockSignals(false);
    cboYear_Click();
}

// Shows the months of the chosen year and creates them first when it has none, so choosing a year
// can write to the database. The second load happens once and after a successful creation; there
// is no further retry.
void SystemConfigWorkdayPage::cboYear_Click()
{
    Load_Workdays();
    // Row 0 is the heading, so more than one row means the year has months.
    if (grdWorkDay->Rows() > 1)
        return;
    if (Create_Workday_Year(cboYear->currentText()))
        Load_Workdays();
}

void SystemConfigWorkdayPage::Load_Workdays()
{
    grdWorkDay->setRows(1);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("calendar_workday_get"))
                               .arg(cboYear->currentText().trimmed(), C)
                               .text());
    // A read that gives no result counts as a year without months.
    const int count = rows ? rows->rowCount() : 0;
    grdWorkDay->setRows(1 + count);
    for (int r = 0; r < count; ++r) {
        grdWorkDay->setTextMatrix(r + 1, 0, rows->text(r, u"cmonth"));
        grdWorkDay->setTextMatrix(r + 1, 1, rows->text(r, u"work_day"));
    }
    // The heading is fixed while months stand below it. A year without months leaves one row that
    // is not fixed, and grdWorkDay_Click ignores it because its index is 0.
    grdWorkDay->setFixedRows(count > 0 ? 1 : 0);
}

// The twelve months of a year, 20 working days each, all or none
// ("calendar_workday_year_create").
bool SystemConfigWorkdayPage::Create_Workday_Year(const QString &year)
{
    // A blank year creates nothing, and the false answer spares cboYear_Click the second load.
    if (year.trimmed().isEmpty())
        return false;
    // All twelve names travel in one argument, "January|February|...|December" under an English
    // locale. QLocale() is the application's default locale, so the names sent depend on it at the
    // moment the year is created.
    QString months;
    for (int m = 1; m <= 12; ++m) {
        if (m > 1)
            months += QLatin1Char('|');
        months += QLocale().standaloneMonthName(m, QLocale::LongFormat);
    }
    return Run_Procedure(Procedure_Call_Text(QStringLiteral("calendar_workday_year_create"))
                             .arg(year.trimmed(), C)
                             .arg(months, C)
                             .arg(Current_Login()->User_ID, C)
                             .text(),
                         true);
}

void SystemConfigWorkdayPage::grdWorkDay_Click()
{
    const int row = grdWorkDay->Row();
    // Row 0 is the heading and a lower value is no row; the boxes then keep what they show.
    if (row <= 0)
        return;
    txtMonth->setText(grdWorkDay->TextMatrix(row, 0));
    txtWorkDay->setText(grdWorkDay->TextMatrix(row, 1));
}

// Writes the day count of the month shown. Year and month name the record, and the count goes as a
// number (N) where the others go as text (C).
void SystemConfigWorkdayPage::Save_Workday()
{
    if (!numberBoxesValid({txtWorkDay}))
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("calendar_workday_update"))
                      .arg(cboYear->currentText().trimmed(), C)
                      .arg(txtMonth->text(), C)
                      .arg(txtWorkDay->text(), N)
                      .arg(Current_Login()->User_ID, C)
                      .text(),
                  true);
    // Runs whether or not the update succeeded, so the grid shows what is stored and not what was
    // typed.
    Load_Workdays();
}

} // namespace wms
