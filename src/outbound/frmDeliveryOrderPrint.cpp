// The despatch screen's documents (labels, packing list, delivery orders with
// their generation, exports and delivery advice), its order checks and the
// dialogs it opens.
#include "outbound/frmDeliveryOrder.h"
#include "outbound/DespatchData.h"
#include "core/ControlState.h"
#include "core/Messages.h"
#include "core/PageTabFocus.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"


#include "core/DateBoxes.h"
#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "exchange/DeliveryAdvice.h"
#include "exchange/InterfaceExport.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QPushButton>
#include <QTabBar>

#include <cmath>
#include <memory>

namespace wms {

using namespace TypeCode;

// Documents ----------------------------------------------------------------------

void frmDeliveryOrder::Print_Despatch_Documents(bool preview)
{
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        const int copies = int(std::lround(To_Double(txtCopy[i]->text())));
        if (copies <= 0)
            continue;
        any = true;
        const QString tag = Tag(txtCopy[i]);
        if (tag == u"DL")
            Print_Despatch_Label(preview, copies, QStringLiteral("REPORT_PICKS_LABEL"));
        else if (tag == u"PL")
            Print_Despatch_Label(preview, copies, QStringLiteral("REPORT_TEMPLATE_PACKING2"));
        else if (tag == u"DN")
            Print_Delivery_Orders(preview, copies);
    }
    // Nothing to print says which boxes choose what is printed, with the
    // cursor in the first of them.
    if (!any)
        refuseAt(txtCopy[0], QStringLiteral("No Report specified."),
                 QStringLiteral("Set the copies of Despatch Label, Packing List or Delivery Order to 1 or more."),
                 Msg::Critical);
}

void frmDeliveryOrder::Print_Despatch_Label(bool preview, int copies, const QString &templateCode)
{
    if (txtSalesOrder->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select required Sales Order."), Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(Get_Report_Template(cboClient->currentText(), templateCode, QString(), true));
    report.Parm_List(1, cboClient->currentText().trimmed());
    report.Parm_List(2, txtSalesOrder->text().trimmed());
    report.Parm_List(3, lblSession->text());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report(copies);
}

void frmDeliveryOrder::Print_Delivery_Orders(bool preview, int copies)
{
    const int remembered = tabPage->currentIndex();
    tabPage->setCurrentIndex(tabIndexOfKey(tabPage, QStringLiteral("PALLET")));
    int marked = 0;
    for (int r = 1; r < grdSO->Rows(); ++r)
        if (grdSO->TextMatrix(r, 0) == u"Y")
            ++marked;
    if (marked == 0) {
        titledBox(QStringLiteral("There is no order selected for despatch"), Msg::Critical);
        tabPage->setCurrentIndex(remembered);
        return;
    }
    // A delivery order is numbered and marked printed when it is made, so a
    // preview of it changes the orders: the clerk is told and chooses.
    if (preview
        && askBox(QStringLiteral("Previewing the delivery orders makes them: each selected order gets its delivery "
                                 "order number and is marked as printed (DO PRINT).\n\nMake and preview them now?"),
                  Msg::YesNo | Msg::DefaultButton2 | Msg::Question)
               != Msg::Yes) {
        tabPage->setCurrentIndex(remembered);
        return;
    }
    if (!Generate_Delivery_Orders(preview, copies)) {
        tabPage->setCurrentIndex(remembered);
        return;
    }
    txtSalesOrder->clear();
    // The load's documents are made: what was given for it went with them.
    m_despatchStored.stored(Despatch_Data);
    tabPage->setCurrentIndex(tabIndexOfKey(tabPage, QStringLiteral("SOLIST")));
    if (!letEventsRun(this))
        return;
    // The next load: a new session number, the warehouse and client kept (the
    // screen's defaults), and the client's orders still waiting listed again.
    cmdClear();
    cmdGet();
    // Also once the preview in front is closed: the next despatch's keys go to the key box.
    focusKeyBoxAfterSaveClear(this);
}

bool frmDeliveryOrder::Generate_Delivery_Orders(bool preview, int copies)
{
    // A refused pallet row keeps the load: nothing is generated from a
    // half-saved set of pallet marks. Saved marks are no news of their own
    // here: a refused generation is not preceded by a success.
    if (!Update_Load_Pallets(false))
        return false;
    const QString loadChanged = QStringLiteral("Load session have been changed. Please restart function.");
    const QString session = lblSession->text();
    std::optional<ResultSet> rows;
    {
        WaitCursor wait;
        rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("generate_do"))
                              .arg(session, C)
                              .arg(QVariant(), C)
                              .arg(signedOnUserId(), C)
                              .arg(despatchDate(), DATE));
    }
    // A call that failed was said by ExecuteSQL (a refusal of the database's
    // in its own words): it made nothing, so the load stays as it is shown,
    // to be put right and made again. No answer row: the load is gone.
    if (!rows)
        return false;
    if (rows->rowCount() == 0) {
        Show_Message(loadChanged, QString(), Msg::Critical);
        return true;
    }
    // Every answer row counts: one refused order refuses the load.
    // A refused load is kept as it stands (the refusal changed nothing), so
    // the clerk can put right what was refused and generate again.
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (const Result_Protocol answer = answerOfRow(*rows, r); answer.SQLstatus < 0) {
            answer.show();
            return false;
        }
    }
    const auto summary = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delivery_load_summary_get"))
                                        .arg(cboWarehouse->currentText(), C)
                                        .arg(session, C));
    // The delivery orders are made: a summary that could not be read (said
    // by ExecuteSQL) prints nothing, and no second message follows.
    if (!summary)
        return true;
    if (summary->rowCount() == 0) {
        Show_Message(loadChanged, QString(), Msg::Critical);
        return true;
    }
    // The whole-load confirmation goes out once the delivery orders exist.
    if (Export_By_DO && Despatch_Option != u"INDIVIDUAL")
        ExportProcedure(Outship_File_Prefix, QStringLiteral("EXPORT DESPATCH"), cboClient->currentText(), session,
                        QString(), QString(), QStringLiteral("frmDeliveryOrder_1"));
    Setup_Gridbox(QStringLiteral("DELIVERYDOSO"), 0, grdDOlist, this);
    grdDOlist->setRows(grdDOlist->FixedRows());
    for (int r = 0; r < summary->rowCount(); ++r)
        grdDOlist->AddItem(QStringList{summary->text(r, u"Client"), summary->text(r, u"Customer"),
                                       summary->text(r, u"delivery"), summary->text(r, u"sales_order")}
                               .join(u'\t'));
    if (copies <= 0)
        copies = 1;
    const int count = grdDOlist->Rows() - grdDOlist->FixedRows();
    for (int r = grdDOlist->FixedRows(); r < grdDOlist->Rows(); ++r) {
        const bool show = count == 1 && copies == 1 && preview;
        const QString rowClient = grdDOlist->TextMatrix(r, 0), customer = grdDOlist->TextMatrix(r, 1),
                      deliveryOrder = grdDOlist->TextMatrix(r, 2), order = grdDOlist->TextMatrix(r, 3);
        Print_Document(QStringLiteral("REPORT_TEMPLATE_DO"), rowClient, customer, deliveryOrder, show, copies);
        if (!letEventsRun(this))
            return false;
        if (Export_By_DO && Despatch_Option == u"INDIVIDUAL")
            ExportProcedure(Outship_File_Prefix, QStringLiteral("EXPORT SALESORDER PICK"), rowClient, order, QString(),
                            QString(), QStringLiteral("frmDeliveryOrder_2"));
        EmailDeliveryAdvice(rowClient, customer, order, deliveryOrder);
    }
    if (Order_Filter != u"DESPATCH") {
        const int found = cboSelection->findText(cboSelection->currentText());
        if (found >= 0 && !cboSelection->currentText().isEmpty()) {
            cboSelection->removeItem(found);
            cboSelection->setCurrentIndex(cboSelection->count() > 0 ? 0 : -1);
        }
    }
    grdPallet->setRows(grdPallet->FixedRows());
    return true;
}

// Checks ---------------------------------------------------------------------------

bool frmDeliveryOrder::Check_Work_In_Progress(const QString &client, const QString &order)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("work_in_progress_check")).arg(client, C).arg(order, C).text()
                                 + QStringLiteral(", 'P'"));
    return rows && rows->rowCount() > 0 && rows->text(0, u"nCount").toInt() > 0;
}

bool frmDeliveryOrder::Check_Despatch_Serials(const QString &client, const QString &order)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("despatch_serial_check")).arg(client, C).arg(order, C)));
    if (answer.SQLstatus == 0)
        return true;
    titledBox(answer.sqlmsg, Msg::Critical);
    return false;
}

void frmDeliveryOrder::Clear_Incomplete_Despatch()
{
    grdPallet->setRows(grdPallet->FixedRows());
    if (!lblSession->text().isEmpty())
        Execute_Command(Procedure_Call_Text(QStringLiteral("clear_incompleted_despatch")).arg(lblSession->text(), C));
}

// Dialogs --------------------------------------------------------------------------

void frmDeliveryOrder::cmdDeliveryData_Click()
{
    if (Check_Work_In_Progress(cboClient->currentText(), txtSalesOrder->text())
        && askBox(Translate(QStringLiteral("Picks In Progress / Incomplete. Continue?")), Msg::YesNo | Msg::DefaultButton2)
               != Msg::Yes)
        return;
    namespace dd = despatchdata;
    // The dialog sets its dates at load; ours go in after that.
    DialogValues values;
    // Every despatch data key goes in, blank ones included.
    for (const QString &key : {dd::Carrier, dd::Container, dd::Vehicle, dd::Route, dd::Driver, dd::AWB, dd::HAWB,
                               dd::BL, dd::Vessel, dd::Voyage, dd::ShipMode, dd::CustomPermit, dd::CustomsRequired,
                               dd::DespatchDate, dd::DeliveryDate})
        values.insert(key, Despatch_Data.value(key));
    values.insert(dd::Mode, QStringLiteral("DO"));
    values.insert(dd::Warehouse, cboWarehouse->currentText());
    values.insert(dd::Client, cboClient->currentText());
    values.insert(dd::SalesOrder, txtSalesOrder->text());
    values.insert(dd::Customer, cboCustomer->currentText());
    DialogValues given;
    const auto back = exchangeWithDialog(QStringLiteral("frmDeliveryData"), values, &given);
    if (back) {
        given = *back;
        // Whether the order needs a customs permit is never read back.
        for (const QString &key : {dd::Carrier, dd::Container, dd::Vehicle, dd::Route, dd::Driver, dd::AWB, dd::HAWB,
                                   dd::BL, dd::Vessel, dd::Voyage, dd::ShipMode, dd::CustomPermit})
            Despatch_Data.insert(key, back->value(key));
        for (const QString &key : {dd::DespatchDate, dd::DeliveryDate})
            Despatch_Data.insert(key, dd::dateValue(dd::dateOf(*back, key)));
    }
    if (given.value(dd::Printed) == u"P") {
        // The dialog's Print stored the order's despatch data.
        m_despatchStored.stored(Despatch_Data);
        txtSalesOrder->clear();
        selectPage(QStringLiteral("SOLIST"));
    }
}

void frmDeliveryOrder::cmdPallet_Click()
{
    if (txtSalesOrder->text().trimmed().isEmpty())
        return;
    exchangeWithDialog(QStringLiteral("frmDespatchPallet"), {{despatchdata::Client, cboClient->currentText()},
                                                             {despatchdata::SalesOrder, txtSalesOrder->text()},
                                                             {despatchdata::Customer, cboCustomer->currentText()}});
}

void frmDeliveryOrder::cmdDelivery_Click()
{
    const QPoint at = fraDelivery->pos() + txtDelivery->pos();
    // A cancelled pick keeps the delivery date.
    const auto chosen = Popup_Date(deliveryDate(),
                                   {FlexGrid::pixelsToTwips(at.x()), FlexGrid::pixelsToTwips(at.y())});
    if (chosen)
        setDeliveryDate(*chosen);
}

} // namespace wms
