// Stock Take - Initialisation: the stock status file written (after the
// snapshot is refreshed) and the stocktake reports printed.
#include "inventory/frmStockCountMgt.h"

#include "core/CountText.h"
#include "core/LookupCombo.h"
#include "core/RecordBinding.h"
#include "core/ControlEvents.h"
#include "core/DocumentFind.h"
#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "exchange/InterfaceExport.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

namespace wms {

using TypeCode::C;

// Rebuilds the client's snapshot with the three check boxes sent as yes or no values. The caller
// may pass a flag to learn whether it failed.
void frmStockCountMgt::Refresh_Stock_Snapshot(bool *failed)
{
    WaitCursor wait;
    const bool done = Run_Procedure(Procedure_Call_Text(QStringLiteral("get_stocktake_count"))
                                        .arg(client(), C)
                                        .arg(To_Yes_No(chkAdvanceReceipt->isChecked()), C)
                                        .arg(To_Yes_No(chkAdvancePick->isChecked()), C)
                                        .arg(To_Yes_No(chkWIP->isChecked()), C)
                                        .arg(signedOnUserId(), C),
                                    true);
    // The pointer is null by default, for callers that do not need the outcome.
    if (failed)
        *failed = !done;
    // The last snapshot is shown again after a failure too, so the screen tells which one is in
    // force.
    Show_Last_Snapshot();
}

// The client's own export procedure, else the default of the procedure map;
// a name from data runs only when the database allows it for this export.
QString frmStockCountMgt::exportProcedure()
{
    const QString type = QStringLiteral("EXPORT STOCK STATUS");
    return Allowed_Export_Procedure(client(), type, type);
}

// Writes the stock status file, refreshing the snapshot first if the box is ticked. With the box
// clear, the file is written without a refresh.
void frmStockCountMgt::cmdExport_Click()
{
    if (txtFileName->text().trimmed().isEmpty()) {
        refuseAt(txtFileName, QStringLiteral("Please specify file destination."), Msg::Critical);
        return;
    }
    if (chkRefreshSpanshot->isChecked()) {
        bool failed = false;
        Refresh_Stock_Snapshot(&failed);
        // A file from a snapshot that could not be refreshed would pass old
        // figures for new ones.
        if (failed) {
            titledBox(QStringLiteral("Unable to Complete Data Export"), Msg::Critical);
            return;
        }
    }
    // The wait cursor starts only here, after the refresh, which sets its own, and after any
    // failure message.
    WaitCursor wait;
    const QString procedure = exportProcedure();
    // Starting from false means that an empty procedure name, where no export is run, ends in the
    // failure message below.
    bool done = false;
    if (!procedure.isEmpty()) {
        // The export gets a copy of the name, so nothing it does to it reaches the text box.
        QString fileName = txtFileName->text();
        done = ExportGeneric(Procedure_Call_Text(procedure).arg(client(), C).text(), fileName, false, QString(),
                             QString(), QStringLiteral("cmdExport_Click"));
    }
    if (done)
        titledBox(QStringLiteral("Data Export Completed."), Msg::Information);
    else
        titledBox(QStringLiteral("Unable to Complete Data Export"), Msg::Critical);
}

void frmStockCountMgt::cmdPrint()
{
    // An empty key counts as the stock take page, so printing works before a page has been chosen.
    // cmdPreview makes the same test and the two must stay alike.
    if (Option_Key == u"STOCKCOUNT" || Option_Key.isEmpty())
        Print_Stocktake_Report(false);
    else
        Print_Report(false);
}

void frmStockCountMgt::cmdPreview()
{
    if (Option_Key == u"STOCKCOUNT" || Option_Key.isEmpty())
        Print_Stocktake_Report(true);
    else
        Print_Report(true);
}

// Prints the report selected in grdParameter for one stocktake. Column 1 names the template and
// column 2 holds the value sent as the third parameter, so a change to the grid's columns must be
// matched here.
void frmStockCountMgt::Print_Stocktake_Report(bool preview)
{
    const int row = grdParameter->Row();
    // Row 0 is the heading, so a grid of one row has no report to choose and a selection below 1
    // is none.
    if (grdParameter->Rows() <= 1 || row < 1) {
        titledBox(QStringLiteral("Please select required report"), Msg::Information);
        return;
    }
    const QString templateName = Get_System_Report_Template(grdParameter->TextMatrix(row, 1));
    const QString value = grdParameter->TextMatrix(row, 2);
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client must be specified."), 0);
        return;
    }
    if (txtStockTake->text().trimmed().isEmpty()) {
        refuseAt(txtStockTake, QStringLiteral("Please specify Stocktake Reference."), Msg::Critical);
        return;
    }
    // The engine is touched only after every check has passed, so a refusal leaves its report name
    // and parameters alone.
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    report.Parm_List(1, client());
    report.Parm_List(2, txtStockTake->text());
    report.Parm_List(3, value);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

// Prints the stock status report for the chosen option tab. The parameters go by position: client
// CL1 on the CUSTOMER tab, with no code and No to detail, sends CL1, CUSTOMER, ALL, N.
void frmStockCountMgt::Print_Report(bool preview)
{
    const QString key = currentTabKey(tabReportOption);
    const QString clientText = client().trimmed();
    QString code = cboCode->currentText().trimmed();
    if (clientText.isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client must be specified."), 0);
        return;
    }
    ReportClass &report = Report_Engine();
    // Detail stays N unless the CUSTOMER report is chosen and the user says Yes; the other report
    // is never asked about it.
    QString detail = QStringLiteral("N");
    if (key == u"CUSTOMER") {
        report.reportName(QStringLiteral("StockTake Inventory Status - Customer.rpt"));
        if (askBox(Translate(QStringLiteral("Print with Detail?")), Msg::YesNo) == Msg::Yes)
            detail = QStringLiteral("Y");
    } else {
        report.reportName(QStringLiteral("StockTake Inventory Status.rpt"));
    }
    // A blank code is not refused but widened to ALL.
    if (code.isEmpty())
        code = QStringLiteral("ALL");
    report.Parm_List(1, clientText);
    report.Parm_List(2, key);
    report.Parm_List(3, code);
    report.Parm_List(4, detail);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmStockCountMgt::grdParameter_Click()
{
    // A click on the heading row is ignored. Otherwise the previous row goes in and the result is
    // kept in Report_Row for the next click.
    if (grdParameter->Row() > 0)
        Report_Row = Highlight_Grid_Row(Report_Row, grdParameter);
}

void frmStockCountMgt::tabReportOption_Click()
{
    // A code picked under one tab must not carry over to the next. Until another is chosen,
    // Print_Report finds the box blank and sends ALL.
    cboCode->clear();
    cboCode->setEditText(QString());
    txtCode->clear();
}

} // namespace wms
