// Stock Take - Initialisation: cycle counts started, cancelled and listed,
// batch cycle counts planned and processed, and their count sheets printed.
#include "inventory/frmStockCountMgt.h"

#include "core/CountText.h"
#include "core/LookupCombo.h"
#include "core/RecordBinding.h"
#include "core/ControlEvents.h"
#include "core/DocumentFind.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QDate>

namespace wms {

using TypeCode::C;
using TypeCode::N;

// The new count's reference comes back from the database and is put in txtStockTake, which is
// where Load_Cycle_Count_Detail then looks for it. Unless the answer is done, no box or grid on
// the screen is changed.
void frmStockCountMgt::Initiate_Cycle_Count()
{
    // The authoriser is asked only after a Yes, because the second test is skipped on any other
    // reply. The default button is No, so a stray Enter does not start a count.
    if (askBox(Translate(QStringLiteral("Start Cycle Count?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes
        || !setUpAuthorised())
        return;
    WaitCursor wait;
    // Only the key LOCATION starts a count by location; any other key, an empty one included,
    // starts a count by item.
    const auto rows = ExecuteSQL(Procedure_Call_Text(Cycle_Count_Type_Key == u"LOCATION"
                                                         ? QStringLiteral("cycle_count_location_initiate")
                                                         : QStringLiteral("cycle_count_item_initiate"))
                                     .arg(client(), C)
                                     .arg(cboWarehouse->currentText(), C)
                                     .arg(signedOnUserId(), C)
                                     .arg(blindFlag(), C));
    // A call that failed was said by ExecuteSQL (a refusal in its own words).
    if (!rows)
        return;
    // A call can succeed and still bring back no row. That holds neither a reference nor a message
    // to show, so the method gives its own message and stops.
    if (rows->rowCount() == 0) {
        Show_Message(QStringLiteral("Cycle count not started."), QStringLiteral("No answer from the database."),
                     Msg::Critical);
        return;
    }
    // A refused initiation started nothing: the screen keeps what it showed.
    const Result_Protocol answer = Result_Protocol::of(rows);
    if (answer.done()) {
        // These three boxes are filled before the message, so the user sees the new reference
        // behind it. If the detail call then returns no rows, today's date and WAITING stay as set
        // here.
        txtStockTake->setText(answer.text(u"count_ref"));
        txtCountDate->setText(shortDateText(QDate::currentDate()));
        txtStatus->setText(QStringLiteral("WAITING"));
    }
    answer.show();
    if (answer.done())
        Load_Cycle_Count_Detail();
}

// Cancels the count whose reference is in txtStockTake, and does nothing when that box is blank.
// The screen is cleared only if the database carried the cancellation out, so a refused one leaves
// the count on view.
void frmStockCountMgt::Cancel_Cycle_Count()
{
    if (txtStockTake->text().trimmed().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Cancel Cycle Count?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes
        || !cancelAuthorised())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("cycle_count_cancel"))
                                     .arg(Cycle_Count_Type_Key, C)
                                     .arg(client(), C)
                                     .arg(txtStockTake->text(), C)
                                     .arg(signedOnUserId(), C));
    // A call that failed was said by ExecuteSQL (a refusal in its own words).
    if (!rows)
        return;
    if (rows->rowCount() == 0) {
        Show_Message(QStringLiteral("Cycle count not cancelled."), QStringLiteral("No answer from the database."),
                     Msg::Critical);
        return;
    }
    const Result_Protocol answer = Result_Protocol::of(rows);
    // The outcome is already held in answer, so the screen can be cleared before the message is
    // shown. The reference was read for the call above and is no longer needed.
    if (answer.done())
        cmdClear();
    answer.show();
}

void frmStockCountMgt::Load_Active_Cycle_Count()
{
    // Clearing comes first, so the client and warehouse sent below are whatever cmdClear leaves in
    // their boxes.
    cmdClear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("cycle_count_active_get"))
                                     .arg(Cycle_Count_Type_Key, C)
                                     .arg(client(), C)
                                     .arg(cboWarehouse->currentText(), C));
    if (rows && rows->rowCount() > 0)
        txtStockTake->setText(rows->text(0, u"cycle_count_ref"));
    // This runs even when no active count was found; with a blank reference it just cuts the grid
    // back to its heading row.
    Load_Cycle_Count_Detail();
}

// Fills the grid, date and status from the reference in txtStockTake, so callers must set that box
// first. A blank reference, a failed call or an empty result leaves the grid with its heading row
// alone and the other boxes untouched.
void frmStockCountMgt::Load_Cycle_Count_Detail()
{
    Grid->setRows(1);
    if (txtStockTake->text().trimmed().isEmpty())
        return;
    const QString text = Procedure_Call_Text(QStringLiteral("cycle_count_detail_get"))
                             .arg(client(), C)
                             .arg(txtStockTake->text(), C);
    const auto rows = ExecuteSQL(text);
    if (!rows || rows->rowCount() == 0)
        return;
    // The first row's type, date and status stand for the whole count; the loop below reads only
    // the columns of each line.
    const QString type = rows->text(0, u"count_type");
    const int tab = Find_Tab(type, tabCycleCountType);
    // Find_Tab's result is taken as counting from 1 while QTabBar counts from 0, so tab 2 is index
    // 1.
    tabCycleCountType->setCurrentIndex(tab - 1);
    // The handler is called directly, and before the loop, because the loop chooses its columns by
    // Cycle_Count_Type_Key.
    tabCycleCountType_Click();
    // The type belongs to the loaded count, so the user may not switch tabs while it is shown.
    tabCycleCountType->setEnabled(false);
    txtCountDate->setText(shownDate(rows->text(0, u"count_date")));
    txtStatus->setText(rows->text(0, u"Status"));
    for (int r = 0; r < rows->rowCount(); ++r) {
        // Tabs separate the cells: two columns for an item count, three for any other type.
        if (Cycle_Count_Type_Key == u"ITEM")
            Grid->AddItem(rows->text(r, u"Item_No") + u'\t' + rows->text(r, u"Description"));
        else
            Grid->AddItem(rows->text(r, u"Warehouse") + u'\t' + rows->text(r, u"Location") + u'\t'
                          + rows->text(r, u"Zone"));
    }
    // The heading is fixed only once there are lines under it: three lines make four rows, the
    // first of them fixed.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

// Returns 0 for an empty client, a failed call or no row, so a caller cannot tell these from a
// client without items. The customer is passed on as given, even when blank.
int frmStockCountMgt::ClientCustomerItemCount(const QString &clientText, const QString &customer)
{
    if (clientText.isEmpty())
        return 0;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_customer_item_count_get"))
                                     .arg(clientText, C)
                                     .arg(customer, C));
    if (!rows || rows->rowCount() == 0)
        return 0;
    // Rounding to the nearest whole number, rather than cutting off, keeps a value such as 11.9999
    // at 12.
    return int(std::lround(To_Double(rows->text(0, u"item_count"))));
}

// Works out the daily plan from the item count and the period, then refills the list of count
// dates. cmdProcessCC_Click calls it again after processing to bring these figures up to date.
void frmStockCountMgt::cmdVerifyItem_Click()
{
    // The month goes by its English name: the calendar is found whatever the
    // workstation's language.
    const QDate today = QDate::currentDate();
    const auto days = ExecuteSQL(Procedure_Call_Text(QStringLiteral("calendar_workday_get"))
                                     .arg(QString::number(today.year()).rightJustified(4, u'0'), C)
                                     .arg(QLocale(QLocale::English).monthName(today.month()), C));
    // Without a calendar row the period already in the box stays and is used below.
    if (days && days->rowCount() > 0)
        txtCycleCountPeriod->setText(days->text(0, u"work_day"));
    const int total = ClientCustomerItemCount(client(), cboCustomerOwner->currentText());
    txtClientItemCount->setText(QString::number(total));
    const Decimal cycle = To_Decimal(txtCycleCountPeriod->text());
    // A period of zero or less cannot divide the items, so the daily figure is blanked. The count
    // dates are still loaded afterwards.
    if (cycle <= Decimal()) {
        txtItemToCount->clear();
        titledBox(QStringLiteral("Cycle count period cannot be ZERO"), Msg::Critical);
    } else {
        // The whole items a day of the cycle counts, exactly (33 items over 1.1 days is 30).
        txtItemToCount->setText(QString::number(Decimal(total).wholeTimes(cycle)));
    }
    const auto dates = ExecuteSQL(Procedure_Call_Text(QStringLiteral("count_date_get"))
                                      .arg(client(), C)
                                      .arg(cboCustomerOwner->currentText(), C));
    // A failed or empty answer leaves the earlier dates in the list, since it is cleared only
    // below this test.
    if (!dates || dates->rowCount() == 0)
        return;
    cboLastCount->clear();
    for (int r = 0; r < dates->rowCount(); ++r)
        cboLastCount->addItem(shortDateText(dates->value(r, u"count_date").toDate()));
    cboLastCount->setCurrentIndex(0);
}

void frmStockCountMgt::cmdProcessCC_Click()
{
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify client code"), Msg::Information);
        return;
    }
    // cmdVerifyItem_Click fills this box, so it has to run before a batch can be processed.
    if (txtClientItemCount->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("There is no item to process"), Msg::Information);
        return;
    }
    if (askBox(QStringLiteral("Proceed with Cycle Count Processing?"), Msg::YesNo) != Msg::Yes)
        return;
    // The period is sent as a number, the other values as text. It must be read before
    // cmdVerifyItem_Click, which may replace it with the calendar's figure.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("cycle_count_item_select"))
                                     .arg(client(), C)
                                     .arg(cboCustomerOwner->currentText(), C)
                                     .arg(txtCycleCountPeriod->text(), N)
                                     .arg(signedOnUserId(), C));
    if (const Result_Protocol answer = Result_Protocol::of(rows); answer.answered)
        titledBox(answer.sqlmsg, answer.done(true) ? Msg::Information : Msg::Critical);
    // This runs whatever the answer was, so the figures and dates shown are read afresh even after
    // a refusal.
    cmdVerifyItem_Click();
}

void frmStockCountMgt::cmdPrintCycleCount_Click()
{
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client must be specified."), 0);
        return;
    }
    if (cboLastCount->currentText().trimmed().isEmpty()) {
        refuseAt(cboLastCount, QStringLiteral("Please specify Cycle Count Date."), Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(Get_System_Report_Template(QStringLiteral("SYSRPT - CYCLE COUNT WORKSHEET")));
    report.Parm_List(1, client());
    report.Parm_List(2, cboCustomerOwner->currentText());
    // The date is turned from the screen's form into one fixed form for the report: 5 March 2024
    // goes as 2024/03/05.
    report.Parm_List(3, boxDate(cboLastCount->currentText())
                            .toString(QStringLiteral("yyyy/MM/dd")));
    report.Preview_Report();
}

} // namespace wms
