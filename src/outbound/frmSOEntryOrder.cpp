// The sales order header: reading an order, the customer and its delivery
// address, saving the header and its extension, and deleting orders and lines.
#include "outbound/frmSOEntry.h"

#include "outbound/SOEntryHelpers.h"

#include "core/DateBoxes.h"
#include "core/AccessHelpers.h"
#include "core/ControlState.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/PlatformHelpers.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "output/AlertReport.h"
#include "pickers/CodeChecks.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <cmath>

namespace wms {

using namespace TypeCode;
using namespace soentry;

namespace {

int wholeDays(const QString &text)
{
    return static_cast<int>(std::nearbyint(To_Number(text)));
}


} // namespace

void frmSOEntry::GetSOInfo(bool showErrors)
{
    if (orderNo().isEmpty())
        return;
    SQL_Text = Procedure_Call_Text(QStringLiteral("get_sales_order"))
                   .arg(cboClient->currentText(), C)
                   .arg(cboCustomer->currentText(), C)
                   .arg(cboOrder->currentText(), C)
                   .arg(txtReference->text(), C)
                   .arg(txtInvoice->text(), C);
    const auto rows = ExecuteSQL(SQL_Text);
    if (!rows || rows->rowCount() == 0)
        return;
    auto c = [&](const char *name) { return col(rows, QString::fromLatin1(name)); };
    if (c("SQLstatus").toInt() < 0) {
        if (showErrors)
            Show_Message(c("sqlmsg"), c("sqlmsg2"), Msg::Critical);
        return;
    }
    cboOrder->setCurrentText(c("Order_No"));
    Set_Control_Locked(cboOrder, !orderNo().isEmpty());
    txtReference->setText(c("reference_no"));
    txtCustPO->setText(c("customer_po_no"));
    txtInvoice->setText(c("invoice_no"));
    txtConsignment->setText(c("consignment_no"));
    txtDateEntry->setText(shownDate(c("create_date")));
    const QDate delivery = QDate::fromString(c("delivery_date").left(10), Qt::ISODate);
    setTag(txtDelivery, c("delivery_date"));
    txtDelivery->setText(delivery.isValid() ? longDateText(delivery) : c("delivery_date"));
    lblPickedBy->setText(c("picked_by"));
    const QDateTime updated = QDateTime::fromString(c("Last_Update").left(19), Qt::ISODate);
    lblUpdate->setText(updated.isValid() ? shortDateTimeText(updated) : c("Last_Update"));
    lblUpdateBy->setText(c("updated_by"));
    txtStatus->setText(c("Status"));
    chkFullPickFlag->setChecked(c("full_pick_flag").trimmed() == u"Y");
    chkBackOrder->setChecked(c("backorder").trimmed() == u"Y");
    cboOrderType->setCurrentText(c("ORDER_TYPE").trimmed());
    Find_In_List(c("ORDER_TYPE").trimmed(), cboOrderType);
    cboPaymentTerm->setCurrentText(c("payment_term").trimmed());
    if (!Find_In_List(c("whse_source"), cboWarehouse) && !c("whse_source").isEmpty()) {
        cboWarehouse->insertItem(0, c("whse_source"));
        cboWarehouse->setCurrentIndex(0);
    }
    Set_Combo_Text(cboDespatch, c("despatch").trimmed());
    cboCarrier->setCurrentText(c("Carrier").trimmed());
    // An order without a container shows none (never the order shown before).
    const QString container = c("Container").trimmed();
    if (container.isEmpty()) {
        cboContainer->setCurrentIndex(-1);
        cboContainer->setCurrentText(QString());
    } else if (!Find_In_List(container, cboContainer)) {
        cboContainer->insertItem(0, container);
        cboContainer->setCurrentIndex(0);
    }
    txtSealID->setText(c("seal_id"));
    cboVehicle->setCurrentText(c("Vehicle"));
    cboCustomer->setCurrentText(c("Customer"));
    setTag(cboCustomer, c("Customer"));
    cboCustomerName->setCurrentText(c("customer_name"));
    txtPhone->setText(c("telephone"));
    txtContact->setText(c("Contact"));
    txtBill_To->setText(c("bill_to"));
    txtBill_Street->setText(c("bill_street"));
    txtBill_Bldg->setText(c("bill_bldg"));
    txtBill_Street3->setText(c("bill_street3"));
    txtBill_Town->setText(c("bill_town"));
    txtBill_State->setText(c("bill_state"));
    txtBill_Country->setText(c("bill_country"));
    txtBill_PostCode->setText(c("bill_postcode"));
    const QString deliveryCode = c("Dlvr_code");
    for (auto [box, name] : {std::pair{txtDlvr_to, "dlvr_to"}, {txtDlvr_Street, "dlvr_street"},
                             {txtDlvr_Bldg, "dlvr_bldg"}, {txtDlvr_Street3, "dlvr_street3"},
                             {txtDlvr_Town, "dlvr_town"}, {txtDlvr_State, "dlvr_state"},
                             {txtDlvr_Country, "dlvr_country"}, {txtDlvr_PostCode, "dlvr_postcode"},
                             {txtStop, "dlvry_stop"}, {txtRemarks, "Remarks"}})
        box->setText(c(name));
    cboRoute->setCurrentText(c("Route"));
    setTag(cmdRelease, c("Priority").trimmed().isEmpty() ? QStringLiteral("50") : c("Priority"));
    if (!Find_In_List(c("custom_type"), cboCustomType))
        cboCustomType->setCurrentIndex(-1);
    txtCustomPermit->setText(c("custom_permit_no"));
    Set_Combo_Text(cboShipment, c("shipment_no"));
    txtVessel->setText(c("VESSEL"));
    txtVoyageNo->setText(c("voyage_no"));
    txtETD->setText(shownDate(c("ETD")));
    txtAWB->setText(c("awb_no"));
    txtHAWB->setText(c("hawb_no"));
    txtBL->setText(c("bl_no"));
    cboShipMode->setCurrentText(c("ship_mode"));
    txtPickingInstr->setText(c("picking_instruction"));
    txtPackingInstr->setText(c("packing_instruction"));
    txtDeliveryInstr->setText(c("delivery_instruction"));
    txtCustomText1->setText(c("custom_text1"));
    txtCustomText2->setText(c("custom_text2"));
    cboDeliveryTerm->setCurrentText(c("delivery_term"));
    cboTOcurrency->setCurrentText(c("Currency"));
    txtCustomerVAT->setText(c("customer_vat_id"));
    txtDebitNote->setText(c("debit_note"));
    Entry_Mode = QStringLiteral("EXISTING");
    cmdDeliveryData->setVisible(txtStatus->text() == u"CLOSED");
    chkServiceNonBill->setChecked(c("service_nonbillable") == u"Y");
    txtHostInvoice->setText(c("host_invoice"));
    // An order without a pick-by date shows today's, as a new order does,
    // never the date of the order shown before.
    const QDate pick = QDate::fromString(c("pick_date").left(10), Qt::ISODate);
    dtpPickDate->setDate(pick.isValid() ? pick : QDate::currentDate());
    setEta(c("required_date")); // an order without an ETA shows none
    txtNumTrip->setText(c("num_trip"));
    for (int u = 1; u <= 5; ++u)
        txtSoUDF[u]->setText(c(QStringLiteral("udf%1").arg(u).toLatin1().constData()));
    txtDatePicked->setText(c("picked_date"));
    txtDatePacked->setText(c("date_packed"));
    txtDateDOPrint->setText(c("date_do_print"));
    txtDateDespatched->setText(c("date_despatched"));
    txtDateClosed->setText(c("date_closed"));
    txtDeliveryOrder->setText(c("do_no"));
    if (!c("operator").isEmpty())
        Find_In_List(c("operator"), cboOperator);

    LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
    Enable_Order_Keys(false);
    Load_Delivery_Combo(cboDlvr_Code, cboClient->currentText(), cboCustomer->currentText());
    if (!Find_In_List(deliveryCode, cboDlvr_Code))
        cboDlvr_Code->setCurrentIndex(-1);
    Customer_Default_Grade = Get_Client_Parameter(client(), customer(), QStringLiteral("CUSTOMER_PARAMETER"),
                                                  QStringLiteral("DEFAULT_SO_GRADE"));
    cmdUDFUpdate->setEnabled(txtStatus->text() != kDataEntry);
    cmdDebitNote->setEnabled(txtStatus->text() == u"CLOSED");
    Release_Activate();
    cmdDespatchLabel->setEnabled(txtStatus->text() != kDataEntry);
    Header_Edited = false;
}

void frmSOEntry::Customer_Activate()
{
    if (customer().isEmpty())
        return;
    setTag(cboCustomer, customer());
    Read_Customer_Info();
    Price_Activate(picPrice, client(), customer());
    if (!Find_In_List(customer(), cboDlvr_Code))
        cboDlvr_Code->setCurrentIndex(-1);
}

void frmSOEntry::Read_Customer_Info()
{
    SQL_Text = Procedure_Call_Text(QStringLiteral("get_customer_info")).arg(cboClient->currentText(), C).arg(cboCustomer->currentText(), C);
    const auto rows = ExecuteSQL(SQL_Text);
    if (!rows || rows->rowCount() == 0)
        return;
    auto c = [&](const char *name) { return col(rows, QString::fromLatin1(name)); };
    chkBackOrder->setChecked(Is_Y_Or_1(c("backorder")));
    chkFullPickFlag->setChecked(Is_Y_Or_1(c("full_pick_flag")));
    cboCustomer->setCurrentText(c("Customer"));
    cboCustomerName->setCurrentText(c("customer_name"));
    txtBill_To->setText(c("bill_to"));
    txtBill_Street->setText(c("bill_street"));
    txtBill_Bldg->setText(c("bill_building"));
    txtBill_Street3->setText(c("bill_street3"));
    txtBill_Town->setText(c("bill_town"));
    txtBill_State->setText(c("bill_state"));
    txtBill_Country->setText(c("bill_country"));
    txtBill_PostCode->setText(c("bill_postcode"));
    cboPaymentTerm->setCurrentText(c("payment_term").trimmed());
    // The order starts with the customer's instructions in force (none: empty,
    // never those of the customer chosen before).
    txtPackingInstr->setText(c("pack_instruction"));
    txtDeliveryInstr->setText(c("delivery_instruction"));
    txtPickingInstr->setText(c("pick_instruction"));
    Pick_Window_Days = wholeDays(c("pick_window"));
    Delivery_Window_Days = wholeDays(c("delivery_window"));
    const QString despatch = c("despatch").trimmed();
    if (despatch.isEmpty() || !Find_In_List(despatch, cboDespatch))
        cboDespatch->setCurrentIndex(cboDespatch->count() > 0 ? 0 : -1);
    // The customer's own delivery address (its first address carries its code).
    const auto address = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_customer_delivery"))
                                        .arg(cboClient->currentText(), C)
                                        .arg(cboCustomer->currentText(), C)
                                        .arg(cboCustomer->currentText(), C));
    if (address && address->rowCount() > 0) {
        auto a = [&](const char *name) { return col(address, QString::fromLatin1(name)); };
        txtPhone->setText(a("deliver_phone"));
        setTag(txtPhone, a("deliver_fax"));
        txtContact->setText(a("deliver_contact"));
        setTag(cmdMap, a("map_filename"));
        Show_Delivery_Address(cboCustomer->currentText());
    }
    Load_Delivery_Combo(cboDlvr_Code, client(), customer());
    Customer_Default_Grade = Get_Client_Parameter(client(), customer(), QStringLiteral("CUSTOMER_PARAMETER"),
                                                  QStringLiteral("DEFAULT_SO_GRADE"));
}

void frmSOEntry::Show_Delivery_Address(const QString &code)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_customer_delivery"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(code, C));
    if (!rows || rows->rowCount() == 0)
        return;
    auto c = [&](const char *name) { return col(rows, QString::fromLatin1(name)); };
    txtDlvr_to->setText(c("DELIVER_TO"));
    txtDlvr_Street->setText(c("deliver_street"));
    txtDlvr_Bldg->setText(c("deliver_building"));
    txtDlvr_Street3->setText(c("deliver_street3"));
    txtDlvr_Town->setText(c("deliver_town"));
    txtDlvr_State->setText(c("deliver_state"));
    txtDlvr_Country->setText(c("deliver_country"));
    txtDlvr_PostCode->setText(c("deliver_postcode"));
    cboRoute->setCurrentText(c("route_id"));
    txtStop->setText(c("drop_seq"));
    txtRemarks->setText(c("instruction"));
    if (!c("despatch_grid").trimmed().isEmpty())
        Set_Combo_Text(cboDespatch, c("despatch_grid").trimmed());
}

void frmSOEntry::cmdSave()
{
    if (!Authorise_User_Entity(QStringLiteral("CLIENT"), cboClient->currentText(), cboCustomer->currentText())) {
        cboClient->clear();
        Set_Focus_Safe(cboClient);
        return;
    }
    if (Entry_Mode == u"NEW" && !orderNo().isEmpty()) {
        GetSOInfo(false);
        if (Entry_Mode == u"EXISTING") {
            Show_Message(QStringLiteral("Sales Order existing. New sales order create aborted."), QString(), Msg::Critical);
            return;
        }
    }
    if (customer().isEmpty()) {
        box(QStringLiteral("Error! Invalid Customer."), Msg::Critical);
        return;
    }
    if (Current_Page == u"HEADER") {
        Update_Sales_Order();
        Set_Focus_Safe(tabPage);
    } else if (Current_Page == u"DETAIL") {
        Validate_SO_Line();
    }
}

void frmSOEntry::Update_Sales_Order()
{
    if (orderNo().isEmpty() && ask(QStringLiteral("Create new Sales Order ? "), Msg::YesNo) != Msg::Yes)
        return;
    const QDate delivery = QDate::fromString(Tag(txtDelivery).left(10), Qt::ISODate);
    if (delivery.isValid() && delivery < QDate::currentDate()
        && ask(Translate(QStringLiteral("Delivery Date Backdated. Continue?")), Msg::YesNo) != Msg::Yes)
        return;
    const QString yes = QStringLiteral("'Y'"), no = QStringLiteral("'N'");
    Procedure_Call_Text call(QStringLiteral("upd_sales_order"));
    call.arg(cboClient->currentText(), C).arg(cboCustomer->currentText(), C).arg(cboCustomerName->currentText(), C)
        .arg(txtContact->text(), C).arg(txtPhone->text(), C).arg(Tag(txtPhone), C).arg(txtBill_To->text(), C)
        .arg(txtBill_Street->text(), C).arg(txtBill_Bldg->text(), C).arg(txtBill_Town->text(), C)
        .arg(txtBill_Country->text(), C).arg(txtBill_PostCode->text(), C).arg(cboPaymentTerm->currentText(), C)
        .arg(cboDlvr_Code->currentText(), C).arg(txtDlvr_to->text(), C).arg(txtDlvr_Street->text(), C)
        .arg(txtDlvr_Bldg->text(), C).arg(txtDlvr_Town->text(), C).arg(txtDlvr_Country->text(), C)
        .arg(txtDlvr_PostCode->text(), C).arg(cboOrder->currentText(), C).arg(cboOrderType->currentText(), C)
        .arg(txtReference->text(), C).arg(txtInvoice->text(), C).arg(txtConsignment->text(), C)
        .literal(chkFullPickFlag->isChecked() ? yes : no).literal(chkBackOrder->isChecked() ? yes : no)
        .arg(Tag(cmdRelease), N).arg(cboShipment->currentText(), C).arg(cboShipMode->currentText(), C)
        .arg(txtVessel->text(), C).arg(txtETD->text(), DATE).arg(txtAWB->text(), C).arg(txtHAWB->text(), C)
        .arg(txtBL->text(), C).arg(cboCarrier->currentText(), C).arg(cboContainer->currentText(), C)
        .arg(cboVehicle->currentText(), C).arg(cboRoute->currentText(), C).arg(txtStop->text(), N)
        .arg(cboDespatch->currentText(), C).arg(Tag(txtDelivery), DATE).arg(txtRemarks->text(), C)
        .arg(txtStatus->text(), C).arg(userId(), C).arg(cboWarehouse->currentText(), C)
        .arg(txtDlvr_Street3->text(), C).arg(txtDlvr_State->text(), C).arg(txtBill_Street3->text(), C)
        .arg(txtBill_State->text(), C).literal(yes).arg(cboCustomType->currentText(), C)
        .arg(txtCustomPermit->text(), C).arg(txtCustPO->text(), C)
        .arg(chkServiceNonBill->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), C)
        .arg(dtpPickDate->date().toString(Qt::ISODate), DATE).arg(txtVoyageNo->text(), C).arg(txtSealID->text(), C)
        .arg(Tag(txtETA), DATE).arg(txtNumTrip->text(), N);
    for (int u = 1; u <= 5; ++u)
        call.arg(txtSoUDF[u]->text(), C);
    SQL_Text = call.text();
    // The header and its extension (instructions, customs and commercial
    // fields) stand or fall together; a refusal keeps the entries on the
    // screen to be put right, and the stored order is read back only after a
    // save.
    const QString typedOrder = cboOrder->currentText();
    {
        TransactionScope scope;
        const auto rows = ExecuteSQL(SQL_Text);
        const bool answered = rows && rows->rowCount() > 0;
        if (!answered || col(rows, u"SQLstatus").toInt() != 0) {
            scope.rollback();
            if (!answered)
                Log_Runtime_Error(QStringLiteral("frmSOEntry.Update_Sales_Order"), SQL_Text, -1,
                                  QStringLiteral("No answer to the order save."), {}, {});
            else
                Show_Message(col(rows, u"sqlmsg"), col(rows, u"sqlmsg2"), Msg::Critical);
            return;
        }
        cboOrder->setCurrentText(col(rows, u"Order_No"));
        if (!SOExtUpdate() || !scope.commit()) {
            scope.rollback();
            cboOrder->setCurrentText(typedOrder);
            return;
        }
    }
    Entry_Mode = QStringLiteral("EXISTING");
    cmdGet();
}

bool frmSOEntry::SOExtUpdate()
{
    SQL_Text = Procedure_Call_Text(QStringLiteral("sales_order_ext_update"))
                   .arg(cboClient->currentText(), C)
                   .arg(cboOrder->currentText(), C)
                   .arg(cboCustomer->currentText(), C)
                   .arg(QStringLiteral("N"), C)
                   .arg(txtPickingInstr->text(), C)
                   .arg(txtPackingInstr->text(), C)
                   .arg(txtDeliveryInstr->text(), C)
                   .arg(txtCustomText1->text(), C)
                   .arg(txtCustomText2->text(), C)
                   .arg(QString(), C)
                   .arg(cboDeliveryTerm->currentText(), C)
                   .arg(cboTOcurrency->currentText(), C)
                   .arg(txtCustomerVAT->text(), C)
                   .arg(txtHostInvoice->text(), C);
    // The extension's answer is checked: a refusal is shown, never lost.
    return Run_Procedure(SQL_Text, true);
}

void frmSOEntry::txtDelivery_Change()
{
    const QDate delivery = QDate::fromString(Tag(txtDelivery).left(10), Qt::ISODate);
    if (!delivery.isValid())
        return;
    if (No_Backdate_Delivery && QDate::currentDate().daysTo(delivery) < 0) {
        Show_Message(QStringLiteral("Backdating of delivery not allowed"), QString(), Msg::Critical);
        Set_Focus_Safe(txtDelivery);
    }
    QDate pick = delivery.addDays(-Pick_Window_Days);
    if (pick < QDate::currentDate())
        pick = QDate::currentDate();
    dtpPickDate->setDate(pick);
}

void frmSOEntry::cboOrderType_Click()
{
    if (cboOrderType->currentText().trimmed().isEmpty())
        return;
    SQL_Text = Procedure_Call_Text(QStringLiteral("order_type_get")).arg(QStringLiteral("SALES"), C).arg(cboOrderType->currentText(), C);
    const auto rows = ExecuteSQL(SQL_Text);
    if (rows && rows->rowCount() > 0)
        Order_Class = col(rows, u"order_class");
}

void frmSOEntry::cboWarehouse_Click()
{
    const QString warehouse = cboWarehouse->currentText().trimmed();
    if (warehouse.isEmpty())
        return;
    Load_WhseStation(cboDespatch, warehouse, QStringLiteral("DESPATCH"));
    Load_Task_Operator_Combo(cboOperator, warehouse, QString(), QString(), QStringLiteral("Y"));
    cboOperator->insertItem(0, QString());
    cboOperator->setCurrentIndex(0);
}

void frmSOEntry::cmdDelete()
{
    if (Current_Page == u"HEADER")
        DeleteSalesOrder();
    else if (Current_Page == u"DETAIL")
        SOLineRemove();
}

void frmSOEntry::DeleteSalesOrder()
{
    if (ask(QStringLiteral("All data for Sales Order will be discarded! Proceed?"), Msg::YesNo | Msg::Question) != Msg::Yes)
        return;
    Entry_Mode = QStringLiteral("DELETE");
    SQL_Text = Procedure_Call_Text(QStringLiteral("del_sales_order"))
                   .arg(cboClient->currentText(), C)
                   .arg(cboCustomer->currentText(), C)
                   .arg(cboOrder->currentText(), C)
                   .arg(userId(), C);
    const auto rows = ExecuteSQL(SQL_Text);
    if (!rows || rows->rowCount() == 0)
        return;
    if (col(rows, u"SQLstatus").toInt() != 0) {
        box(col(rows, u"sqlmsg"), Msg::Critical);
        return;
    }
    Print_Alert_Report(client(), orderNo(), QStringLiteral("SYSRPT - SO_CANCELLED_ALERT"));
    box(col(rows, u"sqlmsg"), Msg::Information);
    cmdClear();
    Entry_Mode = QStringLiteral("NEW");
}

void frmSOEntry::SOLineRemove()
{
    if (txtLineStatus->text().trimmed() != u"WAITING") {
        box(QStringLiteral("Error! Selected order line have been processed."), Msg::Critical);
        return;
    }
    SQL_Text = Procedure_Call_Text(QStringLiteral("delete_SO_line"))
                   .arg(cboClient->currentText(), C)
                   .arg(cboCustomer->currentText(), C)
                   .arg(cboOrder->currentText(), C)
                   .arg(txtLineNo->text(), C)
                   .arg(cboItem->currentText(), C)
                   .arg(userId(), C);
    const auto rows = ExecuteSQL(SQL_Text);
    if (rows && rows->rowCount() > 0) {
        if (col(rows, u"SQLstatus").toInt() < 0) {
            Show_Message(col(rows, u"sqlmsg"), col(rows, u"sqlmsg2"), Msg::Critical);
        } else {
            Show_Message(col(rows, u"sqlmsg"), col(rows, u"sqlmsg2"), Msg::Information);
            txtLineNo->clear();
            cmdClear();
        }
    }
    LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
    Set_Focus_Safe(cboItem);
}

} // namespace wms
