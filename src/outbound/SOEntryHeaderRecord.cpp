// The sales order header page's record: reading and emptying the header,
// the customer and its delivery address, saving the header and its
// extension, the transport order, the shipment and the delivery data.
#include "outbound/SOEntryHeaderPage.h"
#include "outbound/DespatchData.h"
#include "outbound/frmSOEntry.h"

#include "core/DateBox.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/DialogExchange.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/PlatformHelpers.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/AlertReport.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <cmath>

namespace wms {

using namespace TypeCode;

namespace {

int wholeDays(const QString &text)
{
    return static_cast<int>(std::nearbyint(To_Number(text)));
}

} // namespace

void SOEntryHeaderPage::loadRecord(const Result_Protocol &answer)
{
    auto c = [&](const char *name) { return answer.text(QString::fromLatin1(name)); };
    m_header.load(answer.rows);
    const auto shown = [&](QStringView column) {
        return shownCellText(answer.rows, 0, answer.rows.columnIndex(column));
    };
    lblUpdate->setText(shortDateTimeText(answer.rows.value(0, u"Last_Update").toDateTime()));
    cboPaymentTerm->setCurrentText(c("payment_term").trimmed());
    // The order's warehouse, or none: never the warehouse of the order shown
    // before. Another warehouse brings its own despatch stations and pickers.
    const QString warehouseBefore = cboWarehouse->currentText().trimmed();
    const QString warehouse = c("whse_source").trimmed();
    if (!Find_In_List(warehouse, cboWarehouse)) {
        if (warehouse.isEmpty()) {
            cboWarehouse->setCurrentIndex(-1);
        } else {
            cboWarehouse->insertItem(0, warehouse);
            cboWarehouse->setCurrentIndex(0);
        }
    }
    if (warehouse != warehouseBefore) {
        if (warehouse.isEmpty())
            emptyCombo(cboOperator);
        else
            cboWarehouse_Click();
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
    cboVehicle->setCurrentText(c("Vehicle"));
    cboRoute->setCurrentText(c("Route"));
    if (!Find_In_List(c("custom_type"), cboCustomType))
        cboCustomType->setCurrentIndex(-1);
    Set_Combo_Text(cboShipment, c("shipment_no"));
    txtETD->setText(shortDateText(answeredDate(answer.rows, u"ETD")));
    cboShipMode->setCurrentText(c("ship_mode"));
    cboDeliveryTerm->setCurrentText(c("delivery_term"));
    cboTOcurrency->setCurrentText(c("Currency"));
    chkServiceNonBill->setChecked(c("service_nonbillable") == u"Y");
    // An order stored without a pick-by date shows none (and a save keeps
    // none), never today's nor the date of the order shown before.
    dtpPickDate->showDate(answeredDate(answer.rows, u"pick_date"));
    setEta(answeredDate(answer.rows, u"required_date")); // an order without an ETA shows none
    // When the order was picked, packed, printed, despatched and closed: in
    // the program's date-time form, never as the answer's raw text.
    txtDatePicked->setText(shown(u"picked_date"));
    txtDatePacked->setText(shown(u"date_packed"));
    txtDateDOPrint->setText(shown(u"date_do_print"));
    txtDateDespatched->setText(shown(u"date_despatched"));
    txtDateClosed->setText(shown(u"date_closed"));
    // The order's picker, or none (the empty choice): never the picker of
    // the order shown before.
    if (!Find_In_List(c("operator"), cboOperator))
        cboOperator->setCurrentIndex(cboOperator->count() > 0 && cboOperator->itemText(0).isEmpty() ? 0 : -1);
    // The fax goes back with the order as it was stored, not the fax of the
    // customer chosen before; the order's customer's pick and delivery
    // windows and its delivery address's map replace those of that customer.
    setTag(txtPhone, c("fax"));
    m_form->Pick_Window_Days = wholeDays(c("pick_window"));
    m_form->Delivery_Window_Days = wholeDays(c("delivery_window"));
    setTag(cmdMap, c("map_filename"));
}

void SOEntryHeaderPage::loadDeliveryCodes()
{
    Load_Delivery_Combo(cboDlvr_Code, m_form->cboClient->currentText(), m_form->cboCustomer->currentText());
}

void SOEntryHeaderPage::showDeliveryCode(const QString &code)
{
    if (!Find_In_List(code, cboDlvr_Code))
        cboDlvr_Code->setCurrentIndex(-1);
}

void SOEntryHeaderPage::enableForStatus(const QString &status)
{
    cmdDebitNote->setEnabled(status == u"CLOSED");
}

void SOEntryHeaderPage::clearRecord()
{
    cboPaymentTerm->setCurrentText(QString());
    chkServiceNonBill->setChecked(false);
    m_header.clear();
    dtpPickDate->setDate(QDate::currentDate());
    lblUpdate->clear();
    cboDlvr_Code->setCurrentIndex(-1);
    cboCarrier->setCurrentText(QString());
    cboContainer->setCurrentIndex(-1);
    for (QComboBox *c : {static_cast<QComboBox *>(cboVehicle), static_cast<QComboBox *>(cboRoute)}) {
        c->clear();
        c->setCurrentText(QString());
    }
    txtETD->clear();
    setTag(txtPhone, QString());
    cboShipment->setCurrentIndex(-1);
    cboShipMode->setCurrentText(QString());
    cboDespatch->setCurrentIndex(cboDespatch->count() > 0 ? 0 : -1);
    setTag(cmdMap, QString());
    txtLoading->setText(shortDateText(QDate::currentDate()));
    for (QLineEdit *e : {txtETDTime, txtLoadRef, txtGoodsDescr, txtUnloadRef, txtETATime, txtPrice, txtTransportOrder,
                         txtDatePicked, txtDatePacked, txtDateDOPrint, txtDateDespatched, txtDateClosed})
        e->clear();
    for (QComboBox *c : {static_cast<QComboBox *>(cboDeliveryTerm), static_cast<QComboBox *>(cboTOcurrency)}) {
        c->clear();
        c->setCurrentText(QString());
    }
    setEta(QDate());
    // Nothing of the order shown before carries over to a new one: its
    // customs type (blank until chosen) and debit note.
    cboCustomType->setCurrentIndex(0);
    cmdDebitNote->setEnabled(false);
}

void SOEntryHeaderPage::showFirstOption()
{
    tabOption->setCurrentIndex(0);
    tabOption_Click();
}

void SOEntryHeaderPage::setPickDate(const QDate &date)
{
    dtpPickDate->setDate(date);
}

QString SOEntryHeaderPage::warehouse() const
{
    return cboWarehouse->currentText();
}

QString SOEntryHeaderPage::despatch() const
{
    return cboDespatch->currentText();
}

QString SOEntryHeaderPage::carrier() const
{
    return cboCarrier->currentText();
}

QString SOEntryHeaderPage::container() const
{
    return cboContainer->currentText();
}

QString SOEntryHeaderPage::vehicle() const
{
    return cboVehicle->currentText();
}

QString SOEntryHeaderPage::route() const
{
    return cboRoute->currentText();
}

QString SOEntryHeaderPage::etd() const
{
    return txtETD->text();
}

QString SOEntryHeaderPage::assignedPicker() const
{
    return cboOperator->currentText();
}

QString SOEntryHeaderPage::currency() const
{
    return cboCurrency->currentText();
}

void SOEntryHeaderPage::setCurrency(const QString &code)
{
    cboCurrency->setCurrentText(code);
}

void SOEntryHeaderPage::fetchSellingPrice(const QString &item, QWidget *unitPrice)
{
    Fetch_Selling_Price(m_form->client(), m_form->cboCustomer->currentText(), item, cboCurrency, unitPrice);
}

void SOEntryHeaderPage::loadChoices()
{
    Load_Parameter_Combo(cboCustomType, QStringLiteral("CUSTOM_DECLARE_TYPE"), false);
    // The customs declaration type is the user's choice: the list's second
    // code is no order's default.
    cboCustomType->insertItem(0, QString());
    cboCustomType->setCurrentIndex(0);
}

void SOEntryHeaderPage::clientChosen(const QString &client)
{
    Load_Shipment_Combo(cboShipment, QStringLiteral("EXPORT"), QStringLiteral("CLOSED"), client);
    Load_Warehouse_Combo(cboWarehouse, client, QString());
    if (cboWarehouse->count() > 0) {
        cboWarehouse->setCurrentIndex(0);
        cboWarehouse_Click();
    }
}

void SOEntryHeaderPage::setEta(const QDate &date)
{
    setTag(txtETA, date.isValid() ? date.toString(Qt::ISODate) : QString());
    txtETA->setText(longDateText(date));
}

void SOEntryHeaderPage::tabOption_Click()
{
    const QString key = currentTabKey(tabOption);
    fraDelivery->setVisible(key == u"DELIVERY");
    fraBilling->setVisible(key == u"BILLING");
    fraInstruction->setVisible(key == u"INSTRUCTION");
    fraTransport->setVisible(key == u"TRANSPORT");
    fraCustom->setVisible(key == u"CUSTOM");
    if (key == u"TRANSPORT")
        GetSOTransportOrder();
}

bool SOEntryHeaderPage::Read_Customer_Info(bool *answered)
{
    const QString sql = Procedure_Call_Text(QStringLiteral("get_customer_info"))
                            .arg(m_form->cboClient->currentText(), C)
                            .arg(m_form->cboCustomer->currentText(), C);
    const auto rows = ExecuteSQL(sql);
    if (answered)
        *answered = rows.has_value();
    if (!rows || rows->rowCount() == 0) {
        // A customer not found leaves no address or instruction of the customer before.
        clearCustomerFields();
        return false;
    }
    auto c = [&](const char *name) { return cellText(rows, QString::fromLatin1(name)); };
    m_form->chkBackOrder->setChecked(Is_Y_Or_1(c("backorder")));
    m_form->chkFullPickFlag->setChecked(Is_Y_Or_1(c("full_pick_flag")));
    m_form->cboCustomer->setCurrentText(c("Customer"));
    m_form->cboCustomerName->setCurrentText(c("customer_name"));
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
    m_form->Pick_Window_Days = wholeDays(c("pick_window"));
    m_form->Delivery_Window_Days = wholeDays(c("delivery_window"));
    const QString despatch = c("despatch").trimmed();
    if (despatch.isEmpty() || !Find_In_List(despatch, cboDespatch))
        cboDespatch->setCurrentIndex(cboDespatch->count() > 0 ? 0 : -1);
    // The customer's main delivery address (its delivery address of its own
    // code, else the customer's own address: its goods go there), with the
    // order's phone, fax and contact and the address's map.
    txtPhone->setText(c("deliver_phone"));
    setTag(txtPhone, c("deliver_fax"));
    txtContact->setText(c("deliver_contact"));
    setTag(cmdMap, c("map_filename"));
    writeDeliveryAddress(c, "dr_route", "dr_dlvry_stop", "despatch_grid");
    Load_Delivery_Combo(cboDlvr_Code, m_form->client(), m_form->customer());
    m_form->Customer_Default_Grade = Get_Client_Parameter(m_form->client(), m_form->customer(), QStringLiteral("CUSTOMER_PARAMETER"),
                                                  QStringLiteral("DEFAULT_SO_GRADE"));
    return true;
}

// The customer's columns of the header: its billing and delivery addresses,
// its contact and its instructions.
void SOEntryHeaderPage::clearCustomerFields()
{
    for (const char *column : {"bill_to", "bill_street", "bill_bldg", "bill_street3", "bill_town", "bill_state",
                               "bill_country", "bill_postcode", "picking_instruction", "packing_instruction",
                               "delivery_instruction"})
        m_header.setText(QString::fromLatin1(column), QString());
    cboPaymentTerm->setCurrentText(QString());
    m_form->Pick_Window_Days = 0;
    m_form->Delivery_Window_Days = 0;
    clearDeliveryAddress();
}

// The address a delivery code brings: its lines, stop and route (the
// order's phone and contact are not part of it).
static void clearCodeAddress(RecordBinding &header, QComboBox *route)
{
    for (const char *column : {"dlvr_to", "dlvr_street", "dlvr_bldg", "dlvr_street3", "dlvr_town", "dlvr_state",
                               "dlvr_country", "dlvr_postcode", "dlvry_stop"})
        header.setText(QString::fromLatin1(column), QString());
    route->setCurrentText(QString());
}

void SOEntryHeaderPage::clearDeliveryAddress()
{
    for (const char *column : {"telephone", "Contact"})
        m_header.setText(QString::fromLatin1(column), QString());
    setTag(txtPhone, QString());
    setTag(cmdMap, QString());
    clearCodeAddress(m_header, cboRoute);
}

void SOEntryHeaderPage::Show_Delivery_Address(const QString &code)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_customer_delivery"))
                                     .arg(m_form->cboClient->currentText(), C)
                                     .arg(m_form->cboCustomer->currentText(), C)
                                     .arg(code, C));
    if (!rows || rows->rowCount() == 0) {
        // A code without an address shows none of the address before; the
        // order's own phone and contact stay.
        clearCodeAddress(m_header, cboRoute);
        return;
    }
    writeDeliveryAddress([&](const char *name) { return cellText(rows, QString::fromLatin1(name)); }, "route_id",
                         "drop_seq", "despatch_grid");
}

void SOEntryHeaderPage::writeDeliveryAddress(const std::function<QString(const char *)> &c, const char *route,
                                             const char *drop, const char *despatch)
{
    txtDlvr_to->setText(c("DELIVER_TO"));
    txtDlvr_Street->setText(c("deliver_street"));
    txtDlvr_Bldg->setText(c("deliver_building"));
    txtDlvr_Street3->setText(c("deliver_street3"));
    txtDlvr_Town->setText(c("deliver_town"));
    txtDlvr_State->setText(c("deliver_state"));
    txtDlvr_Country->setText(c("deliver_country"));
    txtDlvr_PostCode->setText(c("deliver_postcode"));
    cboRoute->setCurrentText(c(route));
    txtStop->setText(c(drop));
    txtRemarks->setText(c("instruction"));
    // An address without a despatch station leaves the one chosen.
    if (despatch && !c(despatch).trimmed().isEmpty())
        Set_Combo_Text(cboDespatch, c(despatch).trimmed());
}

void SOEntryHeaderPage::Update_Sales_Order()
{
    // A new order is asked for, its number left blank (one is drawn) or typed
    // (a number that found no order): a mistyped number of a stored order
    // makes no second order unasked.
    if ((m_form->orderNo().isEmpty() || m_form->entryMode() == u"NEW")
        && askBox(QStringLiteral("Create new Sales Order ? "), Msg::YesNo) != Msg::Yes)
        return;
    const QDate delivery = m_form->deliveryDate();
    if (delivery.isValid() && delivery < QDate::currentDate()
        && askBox(Translate(QStringLiteral("Delivery Date Backdated. Continue?")), Msg::YesNo) != Msg::Yes)
        return;
    const QString yes = QStringLiteral("'Y'"), no = QStringLiteral("'N'");
    auto field = [this](const QString &column) { return m_header.text(column); };
    Procedure_Call_Text call(QStringLiteral("upd_sales_order"));
    call.arg(m_form->cboClient->currentText(), C).arg(m_form->cboCustomer->currentText(), C).arg(m_form->cboCustomerName->currentText(), C)
        .arg(field("Contact"), C).arg(field("telephone"), C).arg(Tag(txtPhone), C).arg(field("bill_to"), C)
        .arg(field("bill_street"), C).arg(field("bill_bldg"), C).arg(field("bill_town"), C)
        .arg(field("bill_country"), C).arg(field("bill_postcode"), C).arg(cboPaymentTerm->currentText(), C)
        .arg(cboDlvr_Code->currentText(), C).arg(field("dlvr_to"), C).arg(field("dlvr_street"), C)
        .arg(field("dlvr_bldg"), C).arg(field("dlvr_town"), C).arg(field("dlvr_country"), C)
        .arg(field("dlvr_postcode"), C).arg(m_form->cboOrder->currentText(), C).arg(m_form->cboOrderType->currentText(), C)
        .arg(field("reference_no"), C).arg(field("invoice_no"), C).arg(field("consignment_no"), C)
        .literal(m_form->chkFullPickFlag->isChecked() ? yes : no).literal(m_form->chkBackOrder->isChecked() ? yes : no)
        .arg(Tag(m_form->cmdRelease), N).arg(cboShipment->currentText(), C).arg(cboShipMode->currentText(), C)
        .arg(field("VESSEL"), C).arg(txtETD->text(), DATE).arg(field("awb_no"), C).arg(field("hawb_no"), C)
        .arg(field("bl_no"), C).arg(cboCarrier->currentText(), C).arg(cboContainer->currentText(), C)
        .arg(cboVehicle->currentText(), C).arg(cboRoute->currentText(), C).arg(field("dlvry_stop"), N)
        .arg(cboDespatch->currentText(), C).arg(delivery, DATE).arg(field("Remarks"), C)
        .arg(m_form->txtStatus->text(), C).arg(signedOnUserId(), C).arg(cboWarehouse->currentText(), C)
        .arg(field("dlvr_street3"), C).arg(field("dlvr_state"), C).arg(field("bill_street3"), C)
        .arg(field("bill_state"), C).literal(yes).arg(cboCustomType->currentText(), C)
        .arg(field("custom_permit_no"), C).arg(field("customer_po_no"), C)
        .arg(chkServiceNonBill->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), C)
        .arg(dtpPickDate, DATE).arg(field("voyage_no"), C).arg(field("seal_id"), C)
        .arg(QDate::fromString(Tag(txtETA), Qt::ISODate), DATE).arg(field("num_trip"), N);
    for (int u = 1; u <= 5; ++u)
        call.arg(field(QStringLiteral("udf%1").arg(u)), C);
    const QString sql = call.text();
    // The header and its extension (instructions, customs and commercial
    // fields) stand or fall together; a refusal keeps the entries on the
    // screen to be put right, and the stored order is read back only after a
    // save.
    const QString typedOrder = m_form->cboOrder->currentText();
    {
        TransactionScope scope;
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(sql));
        const bool answered = answer.answered;
        if (!answered || answer.SQLstatus != 0) {
            scope.rollback();
            if (answer.failed)
                return; // said by ExecuteSQL (a refusal in the database's own words)
            if (!answered)
                Log_Runtime_Error(QStringLiteral("frmSOEntry.Update_Sales_Order"), sql, -1,
                                  QStringLiteral("No answer to the order save."), {}, {});
            else
                Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
            return;
        }
        m_form->cboOrder->setCurrentText(answer.text(u"Order_No"));
        if (!SOExtUpdate() || !scope.commit()) {
            scope.rollback();
            m_form->cboOrder->setCurrentText(typedOrder);
            return;
        }
    }
    m_form->Entry_Mode = QStringLiteral("EXISTING");
    m_form->findOrder();
}

bool SOEntryHeaderPage::SOExtUpdate()
{
    const QString sql = Procedure_Call_Text(QStringLiteral("sales_order_ext_update"))
                        .arg(m_form->cboClient->currentText(), C)
                        .arg(m_form->cboOrder->currentText(), C)
                        .arg(m_form->cboCustomer->currentText(), C)
                        .arg(QStringLiteral("N"), C)
                        .arg(m_header.text(QStringLiteral("picking_instruction")), C)
                        .arg(m_header.text(QStringLiteral("packing_instruction")), C)
                        .arg(m_header.text(QStringLiteral("delivery_instruction")), C)
                        .arg(m_header.text(QStringLiteral("custom_text1")), C)
                        .arg(m_header.text(QStringLiteral("custom_text2")), C)
                        .arg(QString(), C)
                        .arg(cboDeliveryTerm->currentText(), C)
                        .arg(cboTOcurrency->currentText(), C)
                        .arg(m_header.text(QStringLiteral("customer_vat_id")), C)
                        .arg(m_header.text(QStringLiteral("host_invoice")), C);
    // The extension's answer is checked: a refusal is shown, never lost.
    return Run_Procedure(sql, true);
}

void SOEntryHeaderPage::cboWarehouse_Click()
{
    const QString warehouse = cboWarehouse->currentText().trimmed();
    if (warehouse.isEmpty())
        return;
    Load_WhseStation(cboDespatch, warehouse, QStringLiteral("DESPATCH"));
    Load_Task_Operator_Combo(cboOperator, warehouse, QString(), QString(), QStringLiteral("Y"));
    cboOperator->insertItem(0, QString());
    cboOperator->setCurrentIndex(0);
}

QString SOEntryHeaderPage::optionKey() const
{
    return currentTabKey(tabOption);
}

void SOEntryHeaderPage::Print_Transport_Order(bool preview)
{
    if (txtTransportOrder->text().trimmed().isEmpty())
        return;
    WaitCursor wait;
    Report_Engine().reportName(Get_Report_Template(m_form->client(), QStringLiteral("REPORT_TEMPLATE_TO"), QString(), true));
    Report_Engine().Parm_List(1, m_form->client());
    Report_Engine().Parm_List(2, QString());
    Report_Engine().Parm_List(3, txtTransportOrder->text().trimmed());
    Report_Engine().Parm_List(4, QStringLiteral("N"));
    if (preview)
        Report_Engine().Preview_Report();
    else
        Report_Engine().Print_Report();
}

void SOEntryHeaderPage::cmdDebitNote_Click()
{
    if (m_form->orderNo().isEmpty())
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("billable_activity_sales_order_compute"))
                      .arg(signedOnUserId(), C)
                      .arg(m_form->cboClient->currentText(), C)
                      .arg(m_form->cboOrder->currentText(), C));
}

void SOEntryHeaderPage::GetSOTransportOrder()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("sales_order_transport_order_get"))
                                     .arg(m_form->cboClient->currentText(), C)
                                     .arg(m_form->cboOrder->currentText(), C));
    if (!rows || rows->rowCount() == 0) {
        // An order without a transport order shows none of another order's:
        // its number would send the update to that transport order.
        txtLoading->setText(shortDateText(QDate::currentDate()));
        for (QLineEdit *e : {txtETDTime, txtLoadRef, txtGoodsDescr, txtUnloadRef, txtETATime, txtPrice, txtTransportOrder})
            e->clear();
        return;
    }
    txtLoading->setText(shownDate(cellText(rows, u"etd_date")));
    txtETDTime->setText(cellText(rows, u"etd_time"));
    txtLoadRef->setText(cellText(rows, u"loading_reference"));
    txtGoodsDescr->setText(cellText(rows, u"bill_description"));
    txtUnloadRef->setText(cellText(rows, u"unloading_reference"));
    txtETATime->setText(cellText(rows, u"eta_time"));
    // A transport order without a currency of its own keeps the order's.
    if (const QString currency = cellText(rows, u"Currency"); !currency.isEmpty())
        cboTOcurrency->setCurrentText(currency);
    txtPrice->setText(cellText(rows, u"unit_price"));
    txtTransportOrder->setText(cellText(rows, u"Order_No"));
}

void SOEntryHeaderPage::Arrange_Transport_Tab()
{
    const bool disabled = Get_Client_Parameter(m_form->client(), QString(), QStringLiteral("CLIENT_PARAMETER"),
                                               QStringLiteral("DISABLED_SO_TO"))
        == u"Y";
    const bool third = tabOption->count() > 2 && tabOption->tabData(2).toString() == u"TRANSPORT";
    if (!disabled && !third) {
        tabOption->insertTab(2, QStringLiteral("Transport"));
        tabOption->setTabData(2, QStringLiteral("TRANSPORT"));
        tabOption->setTabToolTip(2, QStringLiteral("Transport Order"));
    } else if (disabled && third) {
        tabOption->removeTab(2);
    }
    // The strip's tabs expand to fill its width (QTabBar::expanding), so only
    // the frame of the selected tab is left to show.
    tabOption_Click();
}

void SOEntryHeaderPage::cmdTOupdate_Click()
{
    if (m_form->orderNo().isEmpty())
        return;
    // A price that is no number is refused, never sent as none.
    if (!txtPrice->text().trimmed().isEmpty() && !numberText(txtPrice->text())) {
        refuseAt(txtPrice, QStringLiteral("Error! Invalid price."), Msg::Critical);
        return;
    }
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("sales_order_transport_order_generate"))
                                     .arg(m_form->cboClient->currentText(), C)
                                     .arg(m_form->cboOrder->currentText(), C)
                                     .arg(txtLoading->text(), DATE)
                                     .arg(txtETDTime->text(), C)
                                     .arg(txtLoadRef->text(), C)
                                     .arg(txtGoodsDescr->text(), C)
                                     .arg(txtUnloadRef->text(), C)
                                     .arg(txtETATime->text(), C)
                                     .arg(cboTOcurrency->currentText(), C)
                                     .arg(txtPrice->text(), N)
                                     .arg(txtTransportOrder->text(), C)
                                     .arg(cboCarrier->currentText(), C)
                                     .arg(signedOnUserId(), C)));
    // No answer row is no success: nothing is shown as done.
    if (!answer.answered)
        return;
    const int status = answer.SQLstatus;
    // A refusal keeps the number shown: the order's transport order is still
    // the one the page was read with.
    if (status >= 0)
        txtTransportOrder->setText(answer.text(u"transport_order"));
    Show_Message(answer.sqlmsg, answer.sqlmsg2, status == 0 ? Msg::Information : Msg::Critical);
}

void SOEntryHeaderPage::cboShipment_Click()
{
    const QString sql = Procedure_Call_Text(QStringLiteral("tms_shipment_master_get"))
                        .arg(m_form->cboClient->currentText(), C)
                        .literal(QStringLiteral("'EXPORT'"))
                        .arg(cboShipment->currentText(), C)
                        .text();
    const auto rows = ExecuteSQL(sql);
    if (!rows)
        return; // the failed read is in the error log; the containers stay
    // A shipment not found shows none of the shipment chosen before.
    txtAWB->setText(cellText(rows, u"awb_no"));
    txtHAWB->setText(cellText(rows, u"hawb_no"));
    txtBL->setText(cellText(rows, u"bl_no"));
    txtETD->setText(shownDate(cellText(rows, u"ETD")));
    txtVessel->setText(cellText(rows, u"vessel_flight"));
    Load_Container_Combo(cboContainer, m_form->cboClient->currentText(), QStringLiteral("EXPORT"), cboShipment->currentText());
}

void SOEntryHeaderPage::cmdDeliveryData_Click()
{
    if (m_form->orderNo().isEmpty())
        return;
    namespace dd = despatchdata;
    // The order's own dates go in too: confirming the dialog never puts
    // today's date over them.
    DialogValues values{
        {dd::Mode, QStringLiteral("SOE")},
        {dd::Warehouse, cboWarehouse->currentText()},
        {dd::Client, m_form->cboClient->currentText()},
        {dd::SalesOrder, m_form->cboOrder->currentText()},
        {dd::Customer, m_form->cboCustomer->currentText()},
        {dd::Carrier, cboCarrier->currentText()},
        {dd::Container, cboContainer->currentText()},
        {dd::Vehicle, cboVehicle->currentText()},
        {dd::Route, cboRoute->currentText()},
        {dd::AWB, txtAWB->text()},
        {dd::HAWB, txtHAWB->text()},
        {dd::BL, txtBL->text()},
        {dd::Vessel, txtVessel->text()},
        {dd::ShipMode, cboShipMode->currentText()},
        {dd::DeliveryDate, dd::dateValue(m_form->deliveryDate())},
        {dd::DespatchDate, dd::dateValue(boxDate(txtETD->text()))},
    };
    // What was given before and refused comes back for correcting.
    for (auto it = m_form->Given_Despatch.cbegin(); it != m_form->Given_Despatch.cend(); ++it)
        values.insert(it.key(), it.value());
    const auto back = exchangeWithDialog(QStringLiteral("frmDeliveryData"), values);
    if (!back)
        return;
    cboCarrier->setCurrentText(back->value(dd::Carrier));
    cboContainer->setCurrentText(back->value(dd::Container));
    cboVehicle->setCurrentText(back->value(dd::Vehicle));
    cboRoute->setCurrentText(back->value(dd::Route));
    txtAWB->setText(back->value(dd::AWB));
    txtHAWB->setText(back->value(dd::HAWB));
    txtBL->setText(back->value(dd::BL));
    txtVessel->setText(back->value(dd::Vessel));
    cboShipMode->setCurrentText(back->value(dd::ShipMode));
    const QDate despatch = dd::dateOf(*back, dd::DespatchDate);
    txtETD->setText(shortDateText(despatch));
    const QDate delivery = dd::dateOf(*back, dd::DeliveryDate);
    m_form->setDelivery(delivery);
    if (Save_Despatch_Data(despatch, delivery, back->value(dd::Driver)))
        return;
    // Refused (and said): the order shows what is stored; what was given is
    // held for correcting, and asked about before Clear, Return, closing or
    // another order drops it.
    DialogValues given;
    for (const QString &key : {dd::Carrier, dd::Container, dd::Vehicle, dd::Route, dd::Driver, dd::AWB, dd::HAWB, dd::BL,
                               dd::Vessel, dd::ShipMode, dd::DespatchDate, dd::DeliveryDate})
        given.insert(key, back->value(key));
    m_form->Given_Despatch = given;
}

// The despatch data confirmed in the dialog go to the order header, on
// whichever page the screen shows; the order is read back as stored (a
// refusal shows and the stored values come back). True when stored.
bool SOEntryHeaderPage::Save_Despatch_Data(const QDate &despatch, const QDate &delivery, const QString &driver)
{
    namespace dd = despatchdata;
    const QString sql = dd::updateCallText({{dd::Client, m_form->cboClient->currentText()},
                                            {dd::SalesOrder, m_form->cboOrder->currentText()},
                                            {dd::Carrier, cboCarrier->currentText()},
                                            {dd::ShipMode, cboShipMode->currentText()},
                                            {dd::Vessel, txtVessel->text()},
                                            {dd::Voyage, txtVoyageNo->text()},
                                            {dd::Container, cboContainer->currentText()},
                                            {dd::BL, txtBL->text()},
                                            {dd::AWB, txtAWB->text()},
                                            {dd::HAWB, txtHAWB->text()},
                                            {dd::Vehicle, cboVehicle->currentText()},
                                            {dd::Route, cboRoute->currentText()},
                                            {dd::Driver, driver}},
                                           despatch, delivery);
    const bool stored = Run_Procedure(sql);
    m_form->GetSOInfo(true);
    return stored;
}

void SOEntryHeaderPage::cmdMap_Click()
{
    if (Tag(cmdMap).isEmpty())
        Show_Message(QStringLiteral("No map is available"), QString(), Msg::Information);
    else
        Open_File_Viewer(Tag(cmdMap));
}

void SOEntryHeaderPage::DeleteSalesOrder()
{
    if (askBox(QStringLiteral("All data for Sales Order will be discarded! Proceed?"), Msg::YesNo | Msg::Question) != Msg::Yes)
        return;
    m_form->Entry_Mode = QStringLiteral("DELETE");
    const QString sql = Procedure_Call_Text(QStringLiteral("del_sales_order"))
                            .arg(m_form->cboClient->currentText(), C)
                            .arg(m_form->cboCustomer->currentText(), C)
                            .arg(m_form->cboOrder->currentText(), C)
                            .arg(signedOnUserId(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(sql));
    if (!answer.answered)
        return;
    if (answer.SQLstatus != 0) {
        titledBox(answer.sqlmsg, Msg::Critical);
        return;
    }
    Print_Alert_Report(m_form->client(), m_form->orderNo(), QStringLiteral("SYSRPT - SO_CANCELLED_ALERT"));
    titledBox(answer.sqlmsg, Msg::Information);
    m_form->cmdClear();
    m_form->Entry_Mode = QStringLiteral("NEW");
}

} // namespace wms
