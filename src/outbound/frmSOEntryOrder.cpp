// The sales order header: reading an order, the customer and its delivery
// address, saving the header and its extension, and deleting orders and lines.
#include "outbound/frmSOEntry.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "outbound/SalesOrderRules.h"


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
using salesorder::kDataEntry;

namespace {

// Turns the text of a day window into whole days. std::nearbyint rounds to the nearest whole
// number in the current rounding mode, and by default a half goes to the even neighbour: "2.6"
// gives 3, "2.5" gives 2 and "3.5" gives 4.
int wholeDays(const QString &text)
{
    return static_cast<int>(std::nearbyint(To_Number(text)));
}


} // namespace

// Reads the order named by the keys on the screen and fills the header boxes, then the lines and
// the delivery codes. Each early return comes before the first box is written, so an order that
// cannot be read leaves the screen and Entry_Mode as they were. cmdSave relies on this: it calls
// with showErrors false and learns from Entry_Mode alone whether the order exists.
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
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(SQL_Text));
    if (!answer.answered)
        return;
    auto c = [&](const char *name) { return answer.text(QString::fromLatin1(name)); };
    // The status is tested only when the answer carries that column; an answer without it is taken
    // as the order itself. A negative status is a refusal, while zero or a positive one goes on to
    // fill the screen.
    if (answer.rows.hasColumn(u"SQLstatus") && answer.SQLstatus < 0) {
        if (showErrors)
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    // The number in the answer replaces the typed one, and the later calls here that name the
    // order read it from this box. The box is locked only when a number came back.
    cboOrder->setCurrentText(c("Order_No"));
    Set_Control_Locked(cboOrder, !orderNo().isEmpty());
    // The whole row is kept, not just what the boxes show. Update_Sales_Order and SOExtUpdate take
    // many of their arguments from m_header by column name, so a column missing here has no box to
    // stand in for it there.
    m_header.load(answer.rows);
    txtDateEntry->setText(shownDate(c("create_date")));
    // The first ten characters are the date part: "2024-03-15 00:00:00" is cut to "2024-03-15",
    // which Qt::ISODate reads. A value that is no date is shown as it came.
    const QDate delivery = QDate::fromString(c("delivery_date").left(10), Qt::ISODate);
    // The tag keeps the value uncut, beside the long text meant for reading. Update_Sales_Order
    // and txtDelivery_Change work from the tag, so tag and text must be set together.
    setTag(txtDelivery, c("delivery_date"));
    txtDelivery->setText(delivery.isValid() ? longDateText(delivery) : c("delivery_date"));
    // Nineteen characters reach to the seconds, so a fraction such as ".123" behind them is
    // dropped before parsing.
    const QDateTime updated = QDateTime::fromString(c("Last_Update").left(19), Qt::ISODate);
    lblUpdate->setText(updated.isValid() ? shortDateTimeText(updated) : c("Last_Update"));
    txtStatus->setText(c("Status"));
    chkFullPickFlag->setChecked(c("full_pick_flag").trimmed() == u"Y");
    chkBackOrder->setChecked(c("backorder").trimmed() == u"Y");
    cboOrderType->setCurrentText(c("ORDER_TYPE").trimmed());
    Find_In_List(c("ORDER_TYPE").trimmed(), cboOrderType);
    cboPaymentTerm->setCurrentText(c("payment_term").trimmed());
    // A warehouse that is not in the list is added at the top and chosen. The save sends this
    // box's text as the warehouse, so the order keeps its own even when the list does not offer
    // it.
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
        // As with the warehouse, a container outside the list is added so that the next save sends
        // it back unchanged.
        cboContainer->insertItem(0, container);
        cboContainer->setCurrentIndex(0);
    }
    cboVehicle->setCurrentText(c("Vehicle"));
    cboCustomer->setCurrentText(c("Customer"));
    setTag(cboCustomer, c("Customer"));
    cboCustomerName->setCurrentText(c("customer_name"));
    // The code is held back here because the list it is looked up in is loaded further down, once
    // client and customer are in their boxes.
    const QString deliveryCode = c("Dlvr_code");
    cboRoute->setCurrentText(c("Route"));
    // The priority has no box of its own in this code: it travels in the tag of the release
    // button, and Update_Sales_Order sends it from there as a number. A blank priority becomes 50,
    // so the number sent is not empty.
    setTag(cmdRelease, c("Priority").trimmed().isEmpty() ? QStringLiteral("50") : c("Priority"));
    if (!Find_In_List(c("custom_type"), cboCustomType))
        cboCustomType->setCurrentIndex(-1);
    Set_Combo_Text(cboShipment, c("shipment_no"));
    txtETD->setText(shownDate(c("ETD")));
    cboShipMode->setCurrentText(c("ship_mode"));
    cboDeliveryTerm->setCurrentText(c("delivery_term"));
    cboTOcurrency->setCurrentText(c("Currency"));
    // From here a save changes this order. cmdSave makes its test for a number already in use only
    // while the mode is NEW.
    Entry_Mode = QStringLiteral("EXISTING");
    // This reads the status box, so it must stay below the line that fills it. The same holds for
    // the buttons enabled by status at the end.
    cmdDeliveryData->setVisible(txtStatus->text() == u"CLOSED");
    chkServiceNonBill->setChecked(c("service_nonbillable") == u"Y");
    // An order without a pick-by date shows today's, as a new order does,
    // never the date of the order shown before.
    const QDate pick = QDate::fromString(c("pick_date").left(10), Qt::ISODate);
    dtpPickDate->setDate(pick.isValid() ? pick : QDate::currentDate());
    setEta(c("required_date")); // an order without an ETA shows none
    txtDatePicked->setText(c("picked_date"));
    txtDatePacked->setText(c("date_packed"));
    txtDateDOPrint->setText(c("date_do_print"));
    txtDateDespatched->setText(c("date_despatched"));
    txtDateClosed->setText(c("date_closed"));
    if (!c("operator").isEmpty())
        Find_In_List(c("operator"), cboOperator);

    // The lines are read by the keys in the boxes, which by now hold the order number and customer
    // of the answer, not what was typed to find the order.
    LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
    // The keys are closed once the order is shown. Saving and deleting name the order by these
    // same boxes, so a key changed now would send this order's data under another key.
    Enable_Order_Keys(false);
    Load_Delivery_Combo(cboDlvr_Code, cboClient->currentText(), cboCustomer->currentText());
    // With no matching entry nothing is chosen, so the box does not offer the first address of the
    // list as if it were the order's.
    if (!Find_In_List(deliveryCode, cboDlvr_Code))
        cboDlvr_Code->setCurrentIndex(-1);
    // Read_Customer_Info fetches the same grade, but loading an order does not pass through it, so
    // the grade is read here too.
    Customer_Default_Grade = Get_Client_Parameter(client(), customer(), QStringLiteral("CUSTOMER_PARAMETER"),
                                                  QStringLiteral("DEFAULT_SO_GRADE"));
    cmdUDFUpdate->setEnabled(txtStatus->text() != kDataEntry);
    cmdDebitNote->setEnabled(txtStatus->text() == u"CLOSED");
    Release_Activate();
    cmdDespatchLabel->setEnabled(txtStatus->text() != kDataEntry);
    // Reset after the boxes are filled, so that a mark set while they were being filled does not
    // outlast the load.
    Header_Edited = false;
}

// Brings in what hangs on the customer: its master data, its prices and its delivery code. The
// order of the calls matters, since Read_Customer_Info may rewrite the customer box and loads the
// delivery list searched at the end.
void frmSOEntry::Customer_Activate()
{
    if (customer().isEmpty())
        return;
    setTag(cboCustomer, customer());
    Read_Customer_Info();
    // customer() is asked again after the read, so prices are looked up under the code as the read
    // left it.
    Price_Activate(picPrice, client(), customer());
    // A customer's own address carries the customer's code, so that code is looked for among the
    // delivery codes. Without such an address the box is left with no choice.
    if (!Find_In_List(customer(), cboDlvr_Code))
        cboDlvr_Code->setCurrentIndex(-1);
}

// Fills the billing, instruction and despatch boxes from the customer's record, then makes a
// second read for its delivery address. It overwrites boxes that GetSOInfo fills from the order,
// such as payment term, back order and despatch, so running it on a loaded order would put the
// customer's defaults over the order's own values.
void frmSOEntry::Read_Customer_Info()
{
    SQL_Text = Procedure_Call_Text(QStringLiteral("get_customer_info")).arg(cboClient->currentText(), C).arg(cboCustomer->currentText(), C);
    const auto rows = ExecuteSQL(SQL_Text);
    if (!rows || rows->rowCount() == 0)
        return;
    auto c = [&](const char *name) { return cellText(rows, QString::fromLatin1(name)); };
    chkBackOrder->setChecked(Is_Y_Or_1(c("backorder")));
    chkFullPickFlag->setChecked(Is_Y_Or_1(c("full_pick_flag")));
    // The code on file replaces the typed one, and the address read below uses it from this box.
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
    // txtDelivery_Change subtracts this window from the delivery date. With "2" on file, a
    // delivery on 20 March brings a pick date of 18 March.
    Pick_Window_Days = wholeDays(c("pick_window"));
    Delivery_Window_Days = wholeDays(c("delivery_window"));
    const QString despatch = c("despatch").trimmed();
    // A customer without a station, or with one this list lacks, gets the first entry; index -1
    // covers an empty list, where there is no entry to choose.
    if (despatch.isEmpty() || !Find_In_List(despatch, cboDespatch))
        cboDespatch->setCurrentIndex(cboDespatch->count() > 0 ? 0 : -1);
    // The customer's own delivery address (its first address carries its code).
    const auto address = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_customer_delivery"))
                                        .arg(cboClient->currentText(), C)
                                        .arg(cboCustomer->currentText(), C)
                                        .arg(cboCustomer->currentText(), C));
    // The customer's code was passed twice, as the customer and as the address code. Without such
    // an address the phone, contact and address boxes are not touched.
    if (address && address->rowCount() > 0) {
        auto a = [&](const char *name) { return cellText(address, QString::fromLatin1(name)); };
        txtPhone->setText(a("deliver_phone"));
        // The fax is kept in the tag of the phone box; Update_Sales_Order sends it from there,
        // right after the telephone.
        setTag(txtPhone, a("deliver_fax"));
        txtContact->setText(a("deliver_contact"));
        setTag(cmdMap, a("map_filename"));
        // This runs the same procedure again with the same code to fill the address boxes. Phone,
        // contact and map are set only above, so showing another address does not change them.
        Show_Delivery_Address(cboCustomer->currentText());
    }
    // Customer_Activate searches this list straight after the read, so it must be loaded before
    // returning.
    Load_Delivery_Combo(cboDlvr_Code, client(), customer());
    Customer_Default_Grade = Get_Client_Parameter(client(), customer(), QStringLiteral("CUSTOMER_PARAMETER"),
                                                  QStringLiteral("DEFAULT_SO_GRADE"));
}

// Shows one address of the customer, chosen by its code, together with the route, stop and remarks
// that belong to it. A code that finds nothing leaves the boxes as they are.
void frmSOEntry::Show_Delivery_Address(const QString &code)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_customer_delivery"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(code, C));
    if (!rows || rows->rowCount() == 0)
        return;
    auto c = [&](const char *name) { return cellText(rows, QString::fromLatin1(name)); };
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
    // An address may name its own despatch station, which then wins over the customer's, since
    // Read_Customer_Info sets that one before calling here. A blank one leaves the choice
    // standing.
    if (!c("despatch_grid").trimmed().isEmpty())
        Set_Combo_Text(cboDespatch, c("despatch_grid").trimmed());
}

// Checks what header and line saves have in common, then hands over to the page that is open. On a
// page other than these two nothing is saved.
void frmSOEntry::cmdSave()
{
    // The right to this client and customer is tested before anything is read or written. A
    // refusal empties the client box and puts the cursor there.
    if (!Authorise_User_Entity(QStringLiteral("CLIENT"), cboClient->currentText(), cboCustomer->currentText())) {
        cboClient->clear();
        Set_Focus_Safe(cboClient);
        return;
    }
    // A new order with a typed number is first looked up under it. If the number is in use,
    // GetSOInfo turns the mode to EXISTING and the save stops, with the stored order now on the
    // screen. If it is free, the mode is still NEW and the save goes on.
    if (Entry_Mode == u"NEW" && !orderNo().isEmpty()) {
        GetSOInfo(false);
        if (Entry_Mode == u"EXISTING") {
            Show_Message(QStringLiteral("Sales Order existing. New sales order create aborted."), QString(), Msg::Critical);
            return;
        }
    }
    if (customer().isEmpty()) {
        titledBox(QStringLiteral("Error! Invalid Customer."), Msg::Critical);
        return;
    }
    if (Current_Page == u"HEADER") {
        Update_Sales_Order();
        Set_Focus_Safe(tabPage);
    } else if (Current_Page == u"DETAIL") {
        Validate_SO_Line();
    }
}

// Saves the header and its extension in one transaction, then reads the order back. The questions
// come before the transaction opens, so no transaction waits on the user's answer.
void frmSOEntry::Update_Sales_Order()
{
    // An empty number means a new order, whose number comes back in the answer. Anything but Yes
    // leaves without saving.
    if (orderNo().isEmpty() && askBox(QStringLiteral("Create new Sales Order ? "), Msg::YesNo) != Msg::Yes)
        return;
    const QDate delivery = QDate::fromString(Tag(txtDelivery).left(10), Qt::ISODate);
    // Only a date before today raises the question; delivery today passes, and so does an order
    // with no readable delivery date.
    if (delivery.isValid() && delivery < QDate::currentDate()
        && askBox(Translate(QStringLiteral("Delivery Date Backdated. Continue?")), Msg::YesNo) != Msg::Yes)
        return;
    // These carry their own quotes because they go through literal(), which is given no type,
    // unlike arg().
    const QString yes = QStringLiteral("'Y'"), no = QStringLiteral("'N'");
    auto field = [this](const QString &column) { return m_header.text(column); };
    // The arguments carry no names, so their position alone tells the procedure what they are. A
    // new or moved argument must match the procedure's own order, or values land in the wrong
    // fields.
    Procedure_Call_Text call(QStringLiteral("upd_sales_order"));
    call.arg(cboClient->currentText(), C).arg(cboCustomer->currentText(), C).arg(cboCustomerName->currentText(), C)
        .arg(field("Contact"), C).arg(field("telephone"), C).arg(Tag(txtPhone), C).arg(field("bill_to"), C)
        .arg(field("bill_street"), C).arg(field("bill_bldg"), C).arg(field("bill_town"), C)
        .arg(field("bill_country"), C).arg(field("bill_postcode"), C).arg(cboPaymentTerm->currentText(), C)
        .arg(cboDlvr_Code->currentText(), C).arg(field("dlvr_to"), C).arg(field("dlvr_street"), C)
        .arg(field("dlvr_bldg"), C).arg(field("dlvr_town"), C).arg(field("dlvr_country"), C)
        .arg(field("dlvr_postcode"), C).arg(cboOrder->currentText(), C).arg(cboOrderType->currentText(), C)
        .arg(field("reference_no"), C).arg(field("invoice_no"), C).arg(field("consignment_no"), C)
        .literal(chkFullPickFlag->isChecked() ? yes : no).literal(chkBackOrder->isChecked() ? yes : no)
        .arg(Tag(cmdRelease), N).arg(cboShipment->currentText(), C).arg(cboShipMode->currentText(), C)
        .arg(field("VESSEL"), C).arg(txtETD->text(), DATE).arg(field("awb_no"), C).arg(field("hawb_no"), C)
        .arg(field("bl_no"), C).arg(cboCarrier->currentText(), C).arg(cboContainer->currentText(), C)
        .arg(cboVehicle->currentText(), C).arg(cboRoute->currentText(), C).arg(field("dlvry_stop"), N)
        .arg(cboDespatch->currentText(), C).arg(Tag(txtDelivery), DATE).arg(field("Remarks"), C)
        .arg(txtStatus->text(), C).arg(signedOnUserId(), C).arg(cboWarehouse->currentText(), C)
        .arg(field("dlvr_street3"), C).arg(field("dlvr_state"), C).arg(field("bill_street3"), C)
        .arg(field("bill_state"), C).literal(yes).arg(cboCustomType->currentText(), C)
        .arg(field("custom_permit_no"), C).arg(field("customer_po_no"), C)
        .arg(chkServiceNonBill->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), C)
        .arg(dtpPickDate->date().toString(Qt::ISODate), DATE).arg(field("voyage_no"), C).arg(field("seal_id"), C)
        .arg(Tag(txtETA), DATE).arg(field("num_trip"), N);
    // The five user fields, udf1 to udf5, close the argument list.
    for (int u = 1; u <= 5; ++u)
        call.arg(field(QStringLiteral("udf%1").arg(u)), C);
    SQL_Text = call.text();
    // The header and its extension (instructions, customs and commercial
    // fields) stand or fall together; a refusal keeps the entries on the
    // screen to be put right, and the stored order is read back only after a
    // save.
    const QString typedOrder = cboOrder->currentText();
    {
        // The scope covers both procedure calls. The ways out on failure roll back by name, and
        // the block ends before the order is read back.
        TransactionScope scope;
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(SQL_Text));
        const bool answered = answer.answered;
        // Any status but zero refuses the save, which is stricter than the negative test in
        // GetSOInfo. A missing answer has no message to show, so it goes to the error log with the
        // SQL text instead.
        if (!answered || answer.SQLstatus != 0) {
            scope.rollback();
            if (!answered)
                Log_Runtime_Error(QStringLiteral("frmSOEntry.Update_Sales_Order"), SQL_Text, -1,
                                  QStringLiteral("No answer to the order save."), {}, {});
            else
                Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
            return;
        }
        // The number must be in the box before the extension is saved, because SOExtUpdate reads
        // it from there. For a new order the box was empty until now.
        cboOrder->setCurrentText(answer.text(u"Order_No"));
        // The commit is tried only when the extension was accepted; if either fails, the header is
        // undone as well.
        if (!SOExtUpdate() || !scope.commit()) {
            scope.rollback();
            // The number given by the undone save is taken back. A new order has an empty box
            // again, so the next save asks and creates it afresh instead of naming an order that
            // was never stored.
            cboOrder->setCurrentText(typedOrder);
            return;
        }
    }
    // Set before the order is read back, so that the next save does not take its number for a
    // duplicate of a new order.
    Entry_Mode = QStringLiteral("EXISTING");
    cmdGet();
}

// Saves the second part of the header: instructions, customs texts and commercial fields. It opens
// no transaction of its own and counts on that of Update_Sales_Order, which rolls the header back
// when this returns false.
bool frmSOEntry::SOExtUpdate()
{
    // Delivery term and currency come from their boxes, while the instructions and customs texts
    // come from m_header. As in the header save, the position of each argument is what identifies
    // it.
    SQL_Text = Procedure_Call_Text(QStringLiteral("sales_order_ext_update"))
                   .arg(cboClient->currentText(), C)
                   .arg(cboOrder->currentText(), C)
                   .arg(cboCustomer->currentText(), C)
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
    return Run_Procedure(SQL_Text, true);
}

// Works out the pick date as the delivery date less the customer's pick window, but no earlier
// than today. With a window of 3 days on 10 June, delivery on 20 June gives 17 June; delivery on
// 12 June would give 9 June and is moved up to 10 June.
void frmSOEntry::txtDelivery_Change()
{
    const QDate delivery = QDate::fromString(Tag(txtDelivery).left(10), Qt::ISODate);
    // Without a readable delivery date there is nothing to count back from, so the pick date
    // stays.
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
    // The type is looked up among those of SALES, and its class is kept for the rest of the
    // screen.
    SQL_Text = Procedure_Call_Text(QStringLiteral("order_type_get")).arg(QStringLiteral("SALES"), C).arg(cboOrderType->currentText(), C);
    const auto rows = ExecuteSQL(SQL_Text);
    if (rows && rows->rowCount() > 0)
        Order_Class = cellText(rows, u"order_class");
}

// Stations and operators belong to a warehouse, so both lists are loaded again for the one chosen.
// An empty warehouse leaves them alone.
void frmSOEntry::cboWarehouse_Click()
{
    const QString warehouse = cboWarehouse->currentText().trimmed();
    if (warehouse.isEmpty())
        return;
    Load_WhseStation(cboDespatch, warehouse, QStringLiteral("DESPATCH"));
    Load_Task_Operator_Combo(cboOperator, warehouse, QString(), QString(), QStringLiteral("Y"));
    // A blank entry is put on top and chosen, so no operator is assigned until the user picks one.
    cboOperator->insertItem(0, QString());
    cboOperator->setCurrentIndex(0);
}

// The open page decides what is deleted: the whole order on the header page, a single line on the
// detail page.
void frmSOEntry::cmdDelete()
{
    if (Current_Page == u"HEADER")
        DeleteSalesOrder();
    else if (Current_Page == u"DETAIL")
        SOLineRemove();
}

// Deletes the order with all its data once the user has said Yes, then prints the cancellation
// alert and clears the screen for a new order.
void frmSOEntry::DeleteSalesOrder()
{
    if (askBox(QStringLiteral("All data for Sales Order will be discarded! Proceed?"), Msg::YesNo | Msg::Question) != Msg::Yes)
        return;
    Entry_Mode = QStringLiteral("DELETE");
    SQL_Text = Procedure_Call_Text(QStringLiteral("del_sales_order"))
                   .arg(cboClient->currentText(), C)
                   .arg(cboCustomer->currentText(), C)
                   .arg(cboOrder->currentText(), C)
                   .arg(signedOnUserId(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(SQL_Text));
    if (!answer.answered)
        return;
    // Any status but zero is a refusal: its message is shown and the order stays on the screen.
    if (answer.SQLstatus != 0) {
        titledBox(answer.sqlmsg, Msg::Critical);
        return;
    }
    // The alert needs the client and order number, so it must run before cmdClear.
    Print_Alert_Report(client(), orderNo(), QStringLiteral("SYSRPT - SO_CANCELLED_ALERT"));
    titledBox(answer.sqlmsg, Msg::Information);
    cmdClear();
    // With the mode back at NEW, a number typed next is again checked against stored orders when
    // saved.
    Entry_Mode = QStringLiteral("NEW");
}

// Removes the line shown in the line boxes, named by its number and item within the order.
void frmSOEntry::SOLineRemove()
{
    // Only a line still WAITING may go; any other status, an empty one included, is refused before
    // the database is asked.
    if (txtLineStatus->text().trimmed() != u"WAITING") {
        titledBox(QStringLiteral("Error! Selected order line have been processed."), Msg::Critical);
        return;
    }
    SQL_Text = Procedure_Call_Text(QStringLiteral("delete_SO_line"))
                   .arg(cboClient->currentText(), C)
                   .arg(cboCustomer->currentText(), C)
                   .arg(cboOrder->currentText(), C)
                   .arg(txtLineNo->text(), C)
                   .arg(cboItem->currentText(), C)
                   .arg(signedOnUserId(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(SQL_Text));
    if (answer.answered) {
        // Here only a negative status refuses; the line boxes are then kept, so the user still
        // sees which line it was.
        if (answer.SQLstatus < 0) {
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        } else {
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
            txtLineNo->clear();
            cmdClear();
        }
    }
    LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
    Set_Focus_Safe(cboItem);
}

} // namespace wms
