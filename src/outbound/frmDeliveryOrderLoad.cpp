// The despatch screen's load: orders joining and leaving it, the load
// summary, the pallet list with its marks, and the delivery address page.
#include "outbound/frmDeliveryOrder.h"
#include "outbound/DespatchData.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"


#include "core/DateBoxes.h"
#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "pickers/GridFill.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace wms {

using namespace TypeCode;

// Orders --------------------------------------------------------------------------

void frmDeliveryOrder::grdSO_Click()
{
    // Row 0 holds the headings, so a grid without an order row, or with none selected, has nothing
    // to read.
    if (grdSO->Rows() < 2 || grdSO->Row() < 1)
        return;
    const int row = grdSO->Row();
    // The despatch data given for the order shown and not yet sent are asked
    // about before another order's (or this one's, read again) replace them:
    // No keeps them and the order they were given for.
    if (!despatchDataMayDrop(Losing::Cleared)) {
        // The click has already moved the grid's current row, so a No moves it back to the row
        // whose column 2 holds the order still in txtSalesOrder. With that box empty there is no
        // row to go back to.
        for (int r = 1; r < grdSO->Rows(); ++r)
            if (grdSO->TextMatrix(r, 2) == txtSalesOrder->text() && !txtSalesOrder->text().isEmpty()) {
                grdSO->setRow(r);
                break;
            }
        return;
    }
    // Another order's address is never shown (or saved) for this one.
    if (grdSO->TextMatrix(row, 2) != txtSalesOrder->text())
        Clear_Delivery_Address();
    // The order box and the customer must be set before the calls below, which take their
    // arguments from these controls and not from the grid row.
    txtSalesOrder->setText(grdSO->TextMatrix(row, 2));
    if (Find_In_List(grdSO->TextMatrix(row, 3), cboCustomer))
        cboCustomer_Click();
    namespace dd = despatchdata;
    // The customs mark and permit come from columns 7 and 8 of the grid row, the same columns
    // joinOrLeave checks. They are not in the list of keys blanked below, so they survive a call
    // that fails.
    Despatch_Data.insert(dd::CustomsRequired, grdSO->TextMatrix(row, 7));
    Despatch_Data.insert(dd::CustomPermit, grdSO->TextMatrix(row, 8));
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_sales_order"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(txtSalesOrder->text(), C)));
    // Until this order's despatch data are read, none of the previous order's
    // travel with it into the load.
    for (const QString &key : {dd::Carrier, dd::Container, dd::Vehicle, dd::Route, dd::Driver, dd::Voyage, dd::AWB,
                               dd::HAWB, dd::BL, dd::Vessel, dd::ShipMode})
        Despatch_Data.insert(key, QString());
    // Today's dates go in first and are replaced further down only by a valid ETD or delivery
    // date. An order with an ETD but no delivery date thus gets its own despatch date and today's
    // delivery date.
    resetDespatchDates();
    // The blanked values are recorded as the stored state before the answer is looked at. Either
    // return below then leaves nothing that counts as given and not yet sent, so the next click on
    // an order does not ask about it.
    m_despatchStored.stored(Despatch_Data);
    if (!answer.answered)
        return;
    // Here a positive status stops the load as well as a negative one. The order stays in its box,
    // with blank transport values and today's dates.
    if (answer.SQLstatus != 0) {
        Show_Message(answer.sqlmsg, QString(), Msg::Critical);
        return;
    }
    Despatch_Data.insert(dd::Carrier, answer.text(u"Carrier"));
    Despatch_Data.insert(dd::Container, answer.text(u"Container"));
    Despatch_Data.insert(dd::Vehicle, answer.text(u"Vehicle"));
    // Route, voyage and driver are the clicked order's too, never the last
    // order's: the despatch data dialog saves what it was given.
    const auto more = ExecuteSQL(QStringLiteral("get_sales_order2 ") + SQL_Value(cboClient->currentText(), C)
                                 + QStringLiteral(" , '', ") + SQL_Value(txtSalesOrder->text(), C));
    // These three come from get_sales_order2, the call Load_Delivery_Address also makes for the
    // address. The other values are taken from the first answer.
    Despatch_Data.insert(dd::Route, cellText(more, u"route"));
    Despatch_Data.insert(dd::Voyage, cellText(more, u"voyage_no"));
    Despatch_Data.insert(dd::Driver, cellText(more, u"driver"));
    const QDate etd = answeredDate(answer.rows, u"ETD");
    if (etd.isValid())
        Despatch_Data.insert(dd::DespatchDate, dd::dateValue(etd));
    // A blank delivery date is today's, as for a new load, never the previous order's.
    const QDate delivery = answeredDate(answer.rows, u"delivery_date");
    if (delivery.isValid())
        Despatch_Data.insert(dd::DeliveryDate, dd::dateValue(delivery));
    Despatch_Data.insert(dd::AWB, answer.text(u"awb_no"));
    Despatch_Data.insert(dd::HAWB, answer.text(u"hawb_no"));
    Despatch_Data.insert(dd::BL, answer.text(u"bl_no"));
    Despatch_Data.insert(dd::Vessel, answer.text(u"VESSEL"));
    Despatch_Data.insert(dd::ShipMode, answer.text(u"ship_mode"));
    // The order's despatch data as stored.
    m_despatchStored.stored(Despatch_Data);
}

void frmDeliveryOrder::grdSO_DblClick()
{
    if (grdSO->Rows() < 2 || grdSO->Row() < 1)
        return;
    joinOrLeave(grdSO->Row());
}

// Works as a toggle on the mark in column 0. A row marked Y leaves the load: the checks are
// skipped and session stays empty, which is how Update_Load_Summary is told of leaving. A row with
// another mark, blank included, must pass the checks and is then sent with the screen's session
// number.
void frmDeliveryOrder::joinOrLeave(int row)
{
    const QString mark = grdSO->TextMatrix(row, 0).trimmed();
    const QString order = grdSO->TextMatrix(row, 2).trimmed();
    const QString customType = grdSO->TextMatrix(row, 7);
    const QString permit = grdSO->TextMatrix(row, 8);
    QString session;
    if (mark != u"Y") {
        // This check reads just the grid row, so it comes before the two that call the database. A
        // permit of spaces counts as missing.
        if (customType == u"Y" && permit.trimmed().isEmpty()) {
            Show_Message(QStringLiteral("Customs Permit Required."), QStringLiteral("Please update."), Msg::Critical);
            return;
        }
        // Unfinished picking is a warning the clerk may override, with No as the default button.
        // Missing serials, checked next, are a plain refusal, and Check_Despatch_Serials shows the
        // message itself.
        if (Check_Work_In_Progress(cboClient->currentText(), order)
            && askBox(Translate(QStringLiteral("Order is not completely fulfilled / Picked. Continue?")),
                   Msg::YesNo | Msg::DefaultButton2)
                   != Msg::Yes)
            return;
        if (!Check_Despatch_Serials(cboClient->currentText(), order))
            return;
        session = lblSession->text();
    }
    grdSO->Refresh();
    grdSO->setRow(row);
    Update_Load_Summary(cboClient->currentText(), session, order);
}

// Toggles each row in turn and does not simply select them all: with marks Y, blank, blank, the
// first order is asked to leave and the other two to join. A row that is refused does not stop the
// rows after it, and each row brings up its own questions and messages.
void frmDeliveryOrder::fraSOlist_DblClick()
{
    const QString caption = fraSOlist->title();
    const int count = grdSO->Rows() - 1;
    for (int r = 1; r <= count; ++r) {
        // The counter is built from the saved caption each time, so the second of five rows reads
        // "(2/5)" after the caption and the counters do not pile up. The caption is put back after
        // the loop.
        fraSOlist->setTitle(QStringLiteral("%1 (%2/%3) ").arg(caption).arg(r).arg(count));
        grdSO->setRow(r);
        joinOrLeave(r);
    }
    fraSOlist->setTitle(caption);
}

// Sends one order with the load's transport values, then brings the marks, the toolbar and the
// pallet list into line. An empty session takes the order off the load. The toolbar and pallet
// steps run even after a refusal or a call without an answer.
void frmDeliveryOrder::Update_Load_Summary(const QString &client, const QString &session, const QString &order)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_load_summary"))
                                     .arg(client, C)
                                     .arg(session, C)
                                     .arg(order, C)
                                     .arg(QString(), C)
                                     .arg(signedOnUserId(), C)
                                     .arg(despatchValue(despatchdata::Carrier), C)
                                     .arg(despatchValue(despatchdata::Container), C)
                                     .arg(despatchValue(despatchdata::Vehicle), C)
                                     .arg(despatchValue(despatchdata::Route), C)
                                     .arg(despatchValue(despatchdata::Driver), C)));
    // The answer is the order's new mark (none: blank). A refusal is shown
    // and leaves the mark as it was: its text is never written in as a mark.
    // Without an answer the mark stays as it was: the order's state is unknown.
    const bool answered = answer.answered;
    // Just a negative status is a refusal here. With zero or a positive one, sqlmsg carries the
    // new mark, so this test must come before the text is written to the grid.
    const bool refused = answered && answer.SQLstatus < 0;
    if (refused) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    } else if (answered) {
        const QString mark = answer.sqlmsg.trimmed();
        // The order joined the load with the transport given.
        if (mark == u"Y" && !session.isEmpty())
            loadDespatchDataStored();
        // The rows are searched by order number and not by the current row, so an order listed on
        // two rows gets the same mark and the same bold on both.
        for (int r = 1; r < grdSO->Rows(); ++r) {
            if (grdSO->TextMatrix(r, 2).trimmed() == order.trimmed()) {
                grdSO->setTextMatrix(r, 0, mark);
                Set_Grid_Row_Bold(grdSO, r, mark == u"Y");
            }
        }
    }
    // The marks are counted again from the grid, as the answer may have changed one. None or one
    // marked order gives the toolbar CGPVSO; from the second on it is CGPSO, without the V.
    int marked = 0;
    for (int r = 1; r < grdSO->Rows(); ++r)
        if (grdSO->TextMatrix(r, 0) == u"Y")
            ++marked;
    Set_Toolbar(formName(), windowTitle(), marked <= 1 ? QStringLiteral("CGPVSO") : QStringLiteral("CGPSO"));
    Load_Pallet_Items();
}

// Pallets -------------------------------------------------------------------------

void frmDeliveryOrder::Load_Pallet_Items()
{
    // The pallets are looked up by client and session number, so without a session there is
    // nothing to ask for and the list is left as it is.
    if (lblSession->text().isEmpty())
        return;
    WaitCursor wait;
    // The old rows go before the new ones are read, so pallets of an order that has just left the
    // load do not linger. The fixed heading rows are kept.
    grdPallet->setRows(grdPallet->FixedRows());
    Load_Grid(grdPallet, Procedure_Call_Text(QStringLiteral("exec despatch_sodetail_get"))
                             .arg(cboClient->currentText(), C)
                             .arg(lblSession->text(), C)
                             .text()
                         + QStringLiteral(", 'N' "));
}

// A pallet is marked as a whole. The clicked row decides the new mark, N becoming Y and anything
// else N, and the rows with the same pallet in column 5 take it. If a pallet has three rows and
// the clicked one shows N, all three become Y, whatever the other two showed.
void frmDeliveryOrder::grdPallet_Click()
{
    if (grdPallet->Rows() < 2 || grdPallet->Row() < 1)
        return;
    const int row = grdPallet->Row();
    const QString pallet = grdPallet->TextMatrix(row, 5);
    const QString mark = grdPallet->TextMatrix(row, 0).trimmed() == u"N" ? QStringLiteral("Y") : QStringLiteral("N");
    for (int r = 1; r < grdPallet->Rows(); ++r)
        if (grdPallet->TextMatrix(r, 5) == pallet)
            grdPallet->setTextMatrix(r, 0, mark);
    grdPallet->Refresh();
    // A click saves the whole list at once, not just the pallet clicked, and confirms it, since
    // tell is true by default.
    Update_Load_Pallets();
}

// Sends one call per grid row, inside one transaction. An empty list still commits and returns
// true, so Generate_Delivery_Orders is not stopped by it.
bool frmDeliveryOrder::Update_Load_Pallets(bool tell)
{
    {
        // The inner block ends before the closing message, so the wait cursor and the transaction
        // are over by the time that box waits for the clerk.
        WaitCursor wait;
        // The marks of the whole list stand or fall together: a refused row
        // keeps none of this save, rather than the rows before it.
        TransactionScope scope;
        for (int r = 1; r < grdPallet->Rows(); ++r) {
            // The arguments go by position: columns 2, 7, 4 and 1, then columns 5 and 6 trimmed
            // and joined into one value, so P1 and A are sent as P1A.
            QString call = QStringLiteral("upd_despatch_delivery  ")
                           + QStringList{SQL_Value(grdPallet->TextMatrix(r, 2), C), SQL_Value(grdPallet->TextMatrix(r, 7), C),
                                         SQL_Value(grdPallet->TextMatrix(r, 4), C), SQL_Value(grdPallet->TextMatrix(r, 1), C),
                                         SQL_Value(grdPallet->TextMatrix(r, 5).trimmed() + grdPallet->TextMatrix(r, 6).trimmed(), C)}
                                 .join(QStringLiteral(", "))
                           + QStringLiteral(", ");
            // Both branches must supply six values, or the user id added after them would land in
            // the wrong place. A marked row sends the session and five transport values, with the
            // carrier after the route, unlike the order in Update_Load_Summary. Other rows send
            // six nulls.
            if (grdPallet->TextMatrix(r, 0).trimmed() == u"Y")
                call += QStringList{SQL_Value(lblSession->text(), C), SQL_Value(despatchValue(despatchdata::Container), C),
                                    SQL_Value(despatchValue(despatchdata::Vehicle), C),
                                    SQL_Value(despatchValue(despatchdata::Route), C),
                                    SQL_Value(despatchValue(despatchdata::Carrier), C),
                                    SQL_Value(despatchValue(despatchdata::Driver), C)}
                            .join(QStringLiteral(", "))
                        + QStringLiteral(", ");
            else
                call += QStringLiteral("null, null, null, null, null, null, ");
            call += SQL_Value(signedOnUserId(), C);
            const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
            // A status other than zero ends the save. The rollback comes before the message, so
            // the transaction is not held open while the box waits.
            if (answer.SQLstatus != 0) {
                scope.rollback();
                // A call without an answer was said by ExecuteSQL: no empty box after it.
                if (answer.answered)
                    titledBox(answer.sqlmsg, Msg::Critical);
                return false;
            }
        }
        if (!scope.commit())
            return false;
    }
    // The marked pallets went with the transport given.
    for (int r = 1; r < grdPallet->Rows(); ++r)
        if (grdPallet->TextMatrix(r, 0).trimmed() == u"Y") {
            // One marked row is enough, as the transport values belong to the load and not to a
            // pallet. With no row marked they were sent to nobody, so they still count as not yet
            // sent.
            loadDespatchDataStored();
            break;
        }
    if (tell)
        titledBox(QStringLiteral("Pallets updated."), Msg::Information);
    return true;
}

// Delivery address ---------------------------------------------------------------

void frmDeliveryOrder::setDeliveryDate(const QDate &date)
{
    // The tag keeps the ISO form that deliveryDate() reads back, while the box shows the long form
    // for the clerk. Both must be set together, so the date should be changed through this method
    // and not through the box's text.
    setTag(txtDelivery, date.isValid() ? date.toString(Qt::ISODate) : QString());
    txtDelivery->setText(longDateText(date));
}

QDate frmDeliveryOrder::deliveryDate() const
{
    // An empty tag parses to an invalid date, which stands for no delivery date.
    return QDate::fromString(Tag(txtDelivery), Qt::ISODate);
}

// The order of steps matters: the customer's codes are listed, the order's code is chosen, which
// may bring in that code's address, and the order's own address is loaded last so that it wins.
void frmDeliveryOrder::Load_Delivery_Address()
{
    if (txtSalesOrder->text().trimmed().isEmpty())
        return;
    Load_Delivery_Combo(cboDlvr_Code, cboClient->currentText(), cboCustomer->currentText());
    const auto rows = ExecuteSQL(QStringLiteral("get_sales_order2 ") + SQL_Value(cboClient->currentText(), C)
                                 + QStringLiteral(" , '', ") + SQL_Value(txtSalesOrder->text(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    // The code's address is fetched only if the search moved the selection, say from 0 to 2. If
    // the code was already chosen, the call is spared, as the order's own address is about to fill
    // the fields.
    const int before = cboDlvr_Code->currentIndex();
    if (Find_In_List(cellText(rows, u"Dlvr_code"), cboDlvr_Code)) {
        if (cboDlvr_Code->currentIndex() != before)
            cboDlvr_Code_Click();
    } else {
        // A code that is not among the customer's leaves none selected, but the order's own
        // address below is still shown.
        cboDlvr_Code->setCurrentIndex(-1);
    }
    setDeliveryDate(answeredDate(*rows, u"delivery_date"));
    // The order's own values replace every field, blanks included, so that no
    // order shows or saves another order's phone, contact or remarks.
    m_address.load(*rows);
}

// Lists the customer's delivery codes and takes the first, whose address then fills the page.
// grdSO_Click runs this too, so a clicked order first shows that address until
// Load_Delivery_Address puts its own in place.
void frmDeliveryOrder::cboCustomer_Click()
{
    Load_Delivery_Combo(cboDlvr_Code, cboClient->currentText(), cboCustomer->currentText());
    if (cboDlvr_Code->count() > 0) {
        cboDlvr_Code->setCurrentIndex(0);
        cboDlvr_Code_Click();
    } else {
        cboDlvr_Code->setCurrentIndex(-1);
    }
}

void frmDeliveryOrder::cboDlvr_Code_Click()
{
    // The answer names its columns differently from the order's, so the table below pairs each
    // address field with the column that fills it.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_customer_delivery"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(cboDlvr_Code->currentText(), C));
    // A delivery code's address leaves the order's phone, contact and remarks
    // alone; a code without one shows none of the address before.
    static const std::pair<const char *, const char *> codeColumns[] = {
        {"dlvr_to", "DELIVER_TO"},         {"dlvr_street", "deliver_street"},   {"dlvr_bldg", "deliver_building"},
        {"dlvr_street3", "deliver_street3"}, {"dlvr_town", "deliver_town"},     {"dlvr_state", "deliver_state"},
        {"dlvr_country", "deliver_country"}, {"dlvr_postcode", "deliver_postcode"}};
    // The fields are set one by one because m_address.load() would replace the phone, contact and
    // remarks as well.
    for (const auto &[field, column] : codeColumns)
        m_address.setText(QString::fromLatin1(field), cellText(rows, QString::fromLatin1(column)));
}

void frmDeliveryOrder::Save_Delivery_Address()
{
    // The arguments go by position. The third street line and the state come last, after the user
    // id, and must not be moved up beside the other address parts.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_delivery_info"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(txtSalesOrder->text(), C)
                                     .arg(cboDlvr_Code->currentText(), C)
                                     .arg(deliveryDate(), DATE)
                                     .arg(m_address.text(QStringLiteral("dlvr_to")), C)
                                     .arg(m_address.text(QStringLiteral("dlvr_street")), C)
                                     .arg(m_address.text(QStringLiteral("dlvr_bldg")), C)
                                     .arg(m_address.text(QStringLiteral("dlvr_town")), C)
                                     .arg(m_address.text(QStringLiteral("dlvr_country")), C)
                                     .arg(m_address.text(QStringLiteral("dlvr_postcode")), C)
                                     .arg(m_address.text(QStringLiteral("telephone")), C)
                                     .arg(m_address.text(QStringLiteral("Contact")), C)
                                     .arg(m_address.text(QStringLiteral("Remarks")), C)
                                     .arg(signedOnUserId(), C)
                                     .arg(m_address.text(QStringLiteral("dlvr_street3")), C)
                                     .arg(m_address.text(QStringLiteral("dlvr_state")), C)));
    if (!answer.answered)
        return;
    // The database words both the success and the refusal; the status decides just the kind of
    // box. The fields stay as typed, so a refused address can be corrected and saved again.
    titledBox(answer.sqlmsg, answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
}

void frmDeliveryOrder::Clear_Delivery_Address()
{
    // The customer goes with the address. grdSO_Click calls this before it looks for the new
    // order's customer, so one that is not in the list does not leave the previous order's
    // customer chosen.
    cboCustomer->setCurrentIndex(-1);
    cboDlvr_Code->setCurrentIndex(-1);
    m_address.clear();
}

} // namespace wms
