/*
 * Builds the header tab of the air waybill screen and moves its record between the widgets and the
 * stored procedures. The constructor creates the boxes and binds each text box to a column name in
 * m_fields; load, save and clear then work through that binding, while the two dates are handled
 * one by one beside it. The shell supplies the waybill key, the key arguments of the procedure
 * calls and the close action. A save checks the currency first, sends its arguments by position,
 * and reloads the stored header unless the caller asked for quiet. The drop-down handlers fill
 * codes and look up the addresses that belong to them.
 */
#include "transport/AirWaybillPages.h"
#include "transport/frmAWB.h"

#include "core/ControlState.h"
#include "core/DateBox.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/UnsavedEdits.h"
#include "core/SqlValue.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "session/SessionGlobals.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::DATE;

// Status that Clear_AWB_Header gives an empty header. It is saved like typed text: Status is the
// second name in the first column list, so it goes out as argument 5.
const QString kDataEntry = QStringLiteral("DATA ENTRY");

QPlainTextEdit *makeMultiLine(QWidget *parent, const QString &name)
{
    // Tab moves on to the next field instead of putting a tab character into the address or note,
    // so the keyboard can leave the box. The height is capped because several of these boxes share
    // one form.
    auto *box = makeNamed<QPlainTextEdit>(parent, name);
    box->setTabChangesFocus(true);
    box->setMaximumHeight(64);
    limitTextLength(box, 255);
    return box;
}

// A date the read answered; a blank when it answered none, never today's,
// which a save would store as the waybill's date. Only a new waybill starts
// at today (clear).
void showDate(DateBox *box, const ResultSet &rows, QStringView column)
{
    box->showDate(answeredDate(rows, column));
}

// The header record's text columns in the order of the header save's
// arguments 4 to 45; the two dates (arguments 26 and 43) go in their places.
const QStringList kBeforeRequestedDate = {
    QStringLiteral("hawb_no"), QStringLiteral("Status"), QStringLiteral("agent_address"), QStringLiteral("Client"),
    QStringLiteral("client_name"), QStringLiteral("client_address"), QStringLiteral("sales_order"),
    QStringLiteral("consignee"), QStringLiteral("consignee_name"), QStringLiteral("consignee_address"),
    QStringLiteral("agent_info"), QStringLiteral("agent_iata_code"), QStringLiteral("account_no"),
    QStringLiteral("airport_departure"), QStringLiteral("airport_to"), QStringLiteral("carrier_via"),
    QStringLiteral("airport_to_2"), QStringLiteral("carrier_via_2"), QStringLiteral("airport_to_3"),
    QStringLiteral("carrier_via_3"), QStringLiteral("airport_destination"), QStringLiteral("requested_flight")};
// The first list has 22 names and fills arguments 4 to 25, so the requested date is 26. These 16
// names fill 27 to 42, which makes the execute date 43. A name added, dropped or moved here shifts
// every argument after it, and the procedure's parameter order has to change with it.
const QStringList kBeforeExecuteDate = {
    QStringLiteral("accounting_info"), QStringLiteral("reference_no"), QStringLiteral("shipment_info"),
    QStringLiteral("shipment_info_2"), QStringLiteral("Currency"), QStringLiteral("charge_code"),
    QStringLiteral("wt_val_ppd"), QStringLiteral("wt_val_col"), QStringLiteral("other_ppd"),
    QStringLiteral("other_col"), QStringLiteral("value_carriage"), QStringLiteral("value_custom"),
    QStringLiteral("amount_insured"), QStringLiteral("handling_information"), QStringLiteral("sci"),
    QStringLiteral("behalf_shipper")};
// Arguments 44 and 45. The signed-on user follows them as argument 46.
const QStringList kAfterExecuteDate = {QStringLiteral("execute_place"), QStringLiteral("execute_by")};
} // namespace

// Creates the widgets, lays them out, binds them to their columns and connects the drop-downs, in
// that order, since each step uses pointers set by the one before. Qt's default Tab order follows
// the order of creation, so moving a make call can also change how Tab walks through the form.
AirWaybillHeaderPage::AirWaybillHeaderPage(frmAWB *shell)
    : ScreenPage(QStringLiteral("HEADER"), shell)
    , m_shell(shell)
{
    fraHeader = makeFrame(shell, QStringLiteral("fraHeader"));
    txtHAWB = makeLineEdit(fraHeader, QStringLiteral("txtHAWB"), 30);
    txtStatus = makeLineEdit(fraHeader, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    txtAgentAddress = makeMultiLine(fraHeader, QStringLiteral("txtAgentAddress"));
    cmdClose = makeButton(fraHeader, QStringLiteral("cmdClose"), QStringLiteral("Close Air Waybill"));

    fraClient = makeFrame(fraHeader, QStringLiteral("fraClient"), QStringLiteral("Client(Shipper)"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    txtClient = makeLineEdit(fraClient, QStringLiteral("txtClient"));
    // The client name starts hidden and cannot be typed. It is still bound to client_name, so it
    // is loaded and saved with the header; the client lookups are handed this box together with
    // the code.
    makeReadOnly(txtClient);
    txtClient->hide();
    txtClientAddress = makeMultiLine(fraClient, QStringLiteral("txtClientAddress"));
    cboSalesOrder = makeCombo(fraClient, QStringLiteral("cboSalesOrder"));
    upperCaseTyping(cboSalesOrder);
    auto *clientGrid = new QGridLayout(fraClient);
    addField(clientGrid, 0, 0, QString(), cboClient);
    addField(clientGrid, 0, 1, QStringLiteral("Sales Order #"), cboSalesOrder);
    clientGrid->addWidget(txtClient, 1, 0);
    clientGrid->addWidget(txtClientAddress, 2, 0, 1, 4);

    fraConsignee = makeFrame(fraHeader, QStringLiteral("fraConsignee"), QStringLiteral("Consignee's Name and Address"));
    cboConsignee = makeCombo(fraConsignee, QStringLiteral("cboConsignee"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboConsignee);
    txtConsignee = makeLineEdit(fraConsignee, QStringLiteral("txtConsignee"));
    // Handled like the client name: hidden at first and read-only, yet part of the saved record as
    // consignee_name.
    makeReadOnly(txtConsignee);
    txtConsignee->hide();
    txtConsigneeAddress = makeMultiLine(fraConsignee, QStringLiteral("txtConsigneeAddress"));
    auto *consigneeGrid = new QGridLayout(fraConsignee);
    consigneeGrid->addWidget(cboConsignee, 0, 0);
    consigneeGrid->addWidget(txtConsignee, 1, 0);
    consigneeGrid->addWidget(txtConsigneeAddress, 2, 0);

    txtAgentInfo = makeMultiLine(fraHeader, QStringLiteral("txtAgentInfo"));
    txtIATAcode = makeLineEdit(fraHeader, QStringLiteral("txtIATAcode"), 20);
    txtAccountNo = makeLineEdit(fraHeader, QStringLiteral("txtAccountNo"), 20);
    txtAirportDeparture = makeLineEdit(fraHeader, QStringLiteral("txtAirportDeparture"), 60);
    txtAirportTo = makeLineEdit(fraHeader, QStringLiteral("txtAirportTo"), 10);
    txtCarrierVia = makeLineEdit(fraHeader, QStringLiteral("txtCarrierVia"), 20);
    txtAirportTo2 = makeLineEdit(fraHeader, QStringLiteral("txtAirportTo2"), 10);
    txtCarrierVia2 = makeLineEdit(fraHeader, QStringLiteral("txtCarrierVia2"), 20);
    txtAirportTo3 = makeLineEdit(fraHeader, QStringLiteral("txtAirportTo3"), 10);
    txtCarrierVia3 = makeLineEdit(fraHeader, QStringLiteral("txtCarrierVia3"), 20);
    txtAirportDestination = makeLineEdit(fraHeader, QStringLiteral("txtAirportDestination"), 60);
    txtRequestedFlight = makeLineEdit(fraHeader, QStringLiteral("txtRequestedFlight"), 20);
    dtpRequestedDate = makeDateBox(fraHeader, QStringLiteral("dtpRequestedDate"), true);
    txtAccountInfo = makeMultiLine(fraHeader, QStringLiteral("txtAccountInfo"));
    txtReferenceNo = makeLineEdit(fraHeader, QStringLiteral("txtReferenceNo"), 30);
    txtShipmentInfo = makeLineEdit(fraHeader, QStringLiteral("txtShipmentInfo"), 60);
    txtShipmentInfo2 = makeLineEdit(fraHeader, QStringLiteral("txtShipmentInfo2"), 60);
    cboCurrency = makeCombo(fraHeader, QStringLiteral("cboCurrency"));
    upperCaseTyping(cboCurrency);
    txtChargeCode = makeLineEdit(fraHeader, QStringLiteral("txtChargeCode"), 5, QStringLiteral("Charges Code"));
    txtWtValPPD = makeLineEdit(fraHeader, QStringLiteral("txtWtValPPD"), 0, QStringLiteral("PPD"));
    txtWtValCOL = makeLineEdit(fraHeader, QStringLiteral("txtWtValCOL"), 0, QStringLiteral("COLL"));
    txtOtherPPD = makeLineEdit(fraHeader, QStringLiteral("txtOtherPPD"), 0, QStringLiteral("PPD"));
    txtOtherCOL = makeLineEdit(fraHeader, QStringLiteral("txtOtherCOL"), 0, QStringLiteral("COLL"));
    // These four marks cannot be typed over. They are bound columns all the same, so a load fills
    // them and a save sends back what they show.
    for (QLineEdit *mark : {txtWtValPPD, txtWtValCOL, txtOtherPPD, txtOtherCOL}) {
        makeReadOnly(mark);
        mark->setAlignment(Qt::AlignCenter);
    }
    txtCarriageValue = makeLineEdit(fraHeader, QStringLiteral("txtCarriageValue"), 30);
    txtCustomValue = makeLineEdit(fraHeader, QStringLiteral("txtCustomValue"), 30);
    txtAmountInsured = makeLineEdit(fraHeader, QStringLiteral("txtAmountInsured"), 30);
    txtHandlingInformation = makeMultiLine(fraHeader, QStringLiteral("txtHandlingInformation"));
    txtSCI = makeLineEdit(fraHeader, QStringLiteral("txtSCI"), 20);

    // The execution data belongs to the header; the Charges tab shows it.
    fraExecute = makeFrame(shell, QStringLiteral("fraExecute"));
    // These boxes sit in a frame of their own, apart from the one frame() returns, but they are
    // bound and saved with the header. Moving them on screen therefore changes nothing in the
    // procedure call.
    txtBehalfShipper = makeLineEdit(fraExecute, QStringLiteral("txtBehalfShipper"), 60);
    dtpExecuteDate = makeDateBox(fraExecute, QStringLiteral("dtpExecuteDate"), true);
    txtExecuteAt = makeLineEdit(fraExecute, QStringLiteral("txtExecuteAt"), 60);
    txtExecuteBy = makeLineEdit(fraExecute, QStringLiteral("txtExecuteBy"), 60);
    auto *execute = new QGridLayout(fraExecute);
    addField(execute, 0, 0, QStringLiteral("Behalf of Shipper or its Agent"), txtBehalfShipper, 3);
    addField(execute, 1, 0, QStringLiteral("Executed On (Date)"), dtpExecuteDate);
    addField(execute, 1, 1, QStringLiteral("at (place)"), txtExecuteAt);
    addField(execute, 2, 0, QStringLiteral("Name of Carrier or its Agent"), txtExecuteBy, 3);

    auto *g = new QGridLayout(fraHeader);
    addField(g, 0, 0, QStringLiteral("House Air Waybill"), txtHAWB);
    addField(g, 0, 1, QStringLiteral("Status"), txtStatus);
    g->addWidget(cmdClose, 0, 5);
    // The two party frames share row 1 of a six-column grid: the client takes columns 0 to 2 and
    // the consignee columns 3 to 5.
    g->addWidget(fraClient, 1, 0, 1, 3);
    g->addWidget(fraConsignee, 1, 3, 1, 3);
    addField(g, 2, 0, QStringLiteral("Agent Name and Address"), txtAgentAddress);
    addField(g, 2, 1, QStringLiteral("Issuing Carrier's Agent Name and Address"), txtAgentInfo);
    addField(g, 2, 2, QStringLiteral("Accounting Information"), txtAccountInfo);
    addField(g, 3, 0, QStringLiteral("Agent's IATA Code"), txtIATAcode);
    addField(g, 3, 1, QStringLiteral("Accounts No"), txtAccountNo);
    addField(g, 3, 2, QStringLiteral("Reference Number"), txtReferenceNo);
    // The long routing caption takes the first three columns, its field the rest.
    auto *departure = makeLabel(fraHeader, QStringLiteral("Airport of Departure (Addr of First Carrier) and Requested Routing"));
    // This caption is made by hand, not through addField, so its link to the field and its
    // alignment have to be set here.
    departure->setBuddy(txtAirportDeparture);
    departure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(departure, 4, 0, 1, 3);
    g->addWidget(txtAirportDeparture, 4, 3, 1, 3);
    addField(g, 5, 0, QStringLiteral("To"), txtAirportTo);
    addField(g, 5, 1, QStringLiteral("By First Carrier"), txtCarrierVia);
    addField(g, 6, 0, QStringLiteral("To"), txtAirportTo2);
    addField(g, 6, 1, QStringLiteral("By"), txtCarrierVia2);
    addField(g, 7, 0, QStringLiteral("To"), txtAirportTo3);
    addField(g, 7, 1, QStringLiteral("By"), txtCarrierVia3);
    addField(g, 8, 0, QStringLiteral("Airport of Destination"), txtAirportDestination);
    addField(g, 8, 1, QStringLiteral("Requested Flight / Date"), txtRequestedFlight);
    g->addWidget(dtpRequestedDate, 8, 4);
    addField(g, 9, 0, QStringLiteral("Optional Shipment Information"), txtShipmentInfo);
    g->addWidget(txtShipmentInfo2, 9, 2, 1, 2);
    addField(g, 10, 0, QStringLiteral("Currency"), cboCurrency);
    addField(g, 10, 1, QStringLiteral("Chgs Code"), txtChargeCode);
    addField(g, 10, 2, QStringLiteral("SCI"), txtSCI);
    addField(g, 11, 0, QStringLiteral("WT/VAL"), txtWtValPPD);
    g->addWidget(txtWtValCOL, 11, 2);
    addField(g, 11, 1, QStringLiteral("Others"), txtOtherPPD);
    g->addWidget(txtOtherCOL, 11, 4);
    addField(g, 12, 0, QStringLiteral("Carriage Values"), txtCarriageValue);
    addField(g, 12, 1, QStringLiteral("Customs Value"), txtCustomValue);
    addField(g, 12, 2, QStringLiteral("Insurance"), txtAmountInsured);
    addField(g, 13, 0, QStringLiteral("Handling Information"), txtHandlingInformation, 3);
    wrapCaptionOf(txtAgentInfo);

    // The header record, listed once (the two dates are read and sent by hand).
    m_fields.bind(txtHAWB, QStringLiteral("hawb_no"))
        .bind(txtStatus, QStringLiteral("Status"))
        .bind(txtAgentAddress, QStringLiteral("agent_address"))
        .bind(cboClient, QStringLiteral("Client"))
        .bind(txtClient, QStringLiteral("client_name"))
        .bind(txtClientAddress, QStringLiteral("client_address"))
        .bind(cboSalesOrder, QStringLiteral("sales_order"))
        .bind(cboConsignee, QStringLiteral("consignee"))
        .bind(txtConsignee, QStringLiteral("consignee_name"))
        .bind(txtConsigneeAddress, QStringLiteral("consignee_address"))
        .bind(txtAgentInfo, QStringLiteral("agent_info"))
        .bind(txtIATAcode, QStringLiteral("agent_iata_code"))
        .bind(txtAccountNo, QStringLiteral("account_no"))
        .bind(txtAirportDeparture, QStringLiteral("airport_departure"))
        .bind(txtAirportTo, QStringLiteral("airport_to"))
        .bind(txtCarrierVia, QStringLiteral("carrier_via"))
        .bind(txtAirportTo2, QStringLiteral("airport_to_2"))
        .bind(txtCarrierVia2, QStringLiteral("carrier_via_2"))
        .bind(txtAirportTo3, QStringLiteral("airport_to_3"))
        .bind(txtCarrierVia3, QStringLiteral("carrier_via_3"))
        .bind(txtAirportDestination, QStringLiteral("airport_destination"))
        .bind(txtRequestedFlight, QStringLiteral("requested_flight"))
        .bind(txtAccountInfo, QStringLiteral("accounting_info"))
        .bind(txtReferenceNo, QStringLiteral("reference_no"))
        .bind(txtShipmentInfo, QStringLiteral("shipment_info"))
        .bind(txtShipmentInfo2, QStringLiteral("shipment_info_2"))
        .bind(cboCurrency, QStringLiteral("Currency"))
        .bind(txtChargeCode, QStringLiteral("charge_code"))
        .bind(txtWtValPPD, QStringLiteral("wt_val_ppd"))
        .bind(txtWtValCOL, QStringLiteral("wt_val_col"))
        .bind(txtOtherPPD, QStringLiteral("other_ppd"))
        .bind(txtOtherCOL, QStringLiteral("other_col"))
        .bind(txtCarriageValue, QStringLiteral("value_carriage"))
        .bind(txtCustomValue, QStringLiteral("value_custom"))
        .bind(txtAmountInsured, QStringLiteral("amount_insured"))
        .bind(txtHandlingInformation, QStringLiteral("handling_information"))
        .bind(txtSCI, QStringLiteral("sci"))
        .bind(txtBehalfShipper, QStringLiteral("behalf_shipper"))
        .bind(txtExecuteAt, QStringLiteral("execute_place"))
        .bind(txtExecuteBy, QStringLiteral("execute_by"));

    // The handler further down that empties the address listens to textEdited, which Qt emits for
    // the user's typing but not for text set by code. With textChanged instead, loading a waybill
    // could wipe the address just read.
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // A client typed shows its name and address as the list's choice does.
    showTypedClientName(cboClient, txtClient, [this] { showClientAddress(); });
    // A client being typed has no address yet: none of the client before stays.
    connect(cboClient->lineEdit(), &QLineEdit::textEdited, txtClientAddress, [this] { txtClientAddress->clear(); });
    // The drop-down hooks capture this page, so they must not be called after it is gone.
    cboSalesOrder->onDropDown = [this] { cboSalesOrder_DropDown(); };
    cboConsignee->onDropDown = [this] { cboConsignee_DropDown(); };
    cboCurrency->onDropDown = [this] { cboCurrency_DropDown(); };
    QObject::connect(cmdClose, &QPushButton::clicked, this, [this] { m_shell->cmdClose_Click(); });
}

QWidget *AirWaybillHeaderPage::frame() const
{
    return fraHeader;
}

// Trims the code, so a box holding only blanks counts as no client for the lookups. The save does
// not use this method; it sends the text m_fields gives for Client.
QString AirWaybillHeaderPage::client() const
{
    return cboClient->currentText().trimmed();
}

QString AirWaybillHeaderPage::status() const
{
    return txtStatus->text();
}

// Changes only the box. The database learns of the new status at the next header save, which sends
// the bound Status column.
void AirWaybillHeaderPage::setStatus(const QString &status)
{
    txtStatus->setText(status);
}

// Returns true only when a stored header was found and put on screen. With no key, a failed read,
// no row, or a No to the question about edits, it returns false before any box is touched, so the
// caller still has the earlier contents in view.
bool AirWaybillHeaderPage::Load_AWB_Header()
{
    // Without a key there is nothing to ask the database for, so no call is made.
    if (!m_shell->hasKey())
        return false;
    const std::optional<ResultSet> rows =
        ExecuteSQL(m_shell->keyCall(QStringLiteral("airwaybill_master_get")));
    // A number not yet stored keeps what the screen shows here: the tabs
    // reload the header over what the user typed for a new waybill (a Find
    // clears it, frmAWB::cmdGet).
    if (!rows || rows->isEmpty())
        return false;
    // A typed number's waybill found over edits asks first: No shows nothing of it.
    if (!foundKeyMayShow(m_shell->numberBox()))
        return false;
    // Nothing is written to the boxes above this point. The load covers only the bound columns;
    // the two dates are not among them and need the calls that follow, or they would keep the
    // dates of the waybill shown before.
    m_fields.load(*rows);
    showDate(dtpRequestedDate, *rows, u"requested_date");
    showDate(dtpExecuteDate, *rows, u"execute_date");
    return true;
}

// Tells whether the waybill already has amounts that depend on its currency. It asks the database
// in up to three reads and stops at the first that proves it.
bool AirWaybillHeaderPage::currencyHeld() const
{
    // True when the procedure answers at least one row for this waybill; a read without an answer
    // counts as no rows.
    const auto any = [this](const QString &procedure) {
        const std::optional<ResultSet> rows = ExecuteSQL(m_shell->keyCall(procedure));
        return rows && !rows->isEmpty();
    };
    // For rating lines and other charges a row is proof enough, whatever its amounts. The second
    // read runs only when the first found nothing.
    if (any(QStringLiteral("airwaybill_detail_get")) || any(QStringLiteral("airwaybill_etc_charge_get")))
        return true;
    // For this record the row alone proves nothing, so its amounts are examined.
    const std::optional<ResultSet> charges = ExecuteSQL(m_shell->keyCall(QStringLiteral("airwaybill_charge_get")));
    if (!charges || charges->isEmpty())
        return false;
    // One amount other than zero in the first row is enough. With 0, 0, 12.50 and 0 the loop
    // returns true at tax_ppd; with four zeros it runs to the end and the currency may still
    // change.
    for (const char16_t *column : {u"valuation_charge_ppd", u"valuation_charge_col", u"tax_ppd", u"tax_col"})
        if (Decimal::value(charges->value(0, column)) != Decimal())
            return true;
    return false;
}

// Returns true when the procedure reports the save done. With quiet set, the result message and
// the reload are left out; a caller that needs the details passes answer. When the currency check
// refuses, the method returns false before any call, and answer is left as the caller gave it.
bool AirWaybillHeaderPage::Save_AWB_Header(bool quiet, Result_Protocol *answer)
{
    // A waybill with rating lines or charges keeps its currency: another one
    // is refused here, by what the database holds of it (the pages may not
    // be loaded), and the stored one shown again.
    const QString stored = m_fields.storedText(QStringLiteral("Currency")).trimmed().toUpper();
    // Both sides are trimmed and put in upper case, so "usd " against a stored "USD" is no change.
    // The tests run from left to right: the reads of currencyHeld are made only when there is a
    // key and the currency really differs, so an ordinary save costs no extra queries.
    if (m_shell->hasKey() && m_fields.text(QStringLiteral("Currency")).trimmed().toUpper() != stored
        && !currencyChangeAllowed(m_fields, QStringLiteral("Currency"), currencyHeld(),
                                  QStringLiteral("air waybill ") + m_shell->awbNo(),
                                  QStringLiteral("Remove its lines and charges first to change the currency.")))
        return false;
    // The key call brings the leading arguments, which is why the column lists start at argument
    // 4. From here on, the order of the arg calls is the order of the parameters.
    Procedure_Call_Text call = m_shell->keyCall(QStringLiteral("airwaybill_master_update"));
    for (const QString &column : kBeforeRequestedDate)
        call.arg(m_fields.text(column), C);
    // The dates go in as date boxes with the DATE type, between the text lists, because they are
    // not bound in m_fields.
    call.arg(dtpRequestedDate, DATE);
    for (const QString &column : kBeforeExecuteDate)
        call.arg(m_fields.text(column), C);
    call.arg(dtpExecuteDate, DATE);
    for (const QString &column : kAfterExecuteDate)
        call.arg(m_fields.text(column), C);
    // The user goes last, after every header column.
    call.arg(signedOnUserId(), C);
    Result_Protocol own;
    // The result is written straight into the caller's object when there is one, else into the
    // local one, so the rest of the method need not tell the two apart.
    Result_Protocol &result = answer ? *answer : own;
    Run_Procedure(call, true, &result);
    // A waybill with rating lines or charges keeps its currency: a refused
    // one leaves the box for the stored one.
    if (!result.done(true))
        restoreRefusedCurrency(m_fields, QStringLiteral("Currency"), result);
    else
        m_fields.markStored();
    // The message comes before the reload, so the user reads the answer to the save before the
    // boxes are filled again.
    if (!quiet && result.answered && result.SQLstatus == 0)
        result.show();
    // The stored header, with its status and pay-mode marks.
    if (!quiet && result.done(true))
        Load_AWB_Header();
    // Reports the save alone. Whether the reload above found and showed the header does not change
    // the answer.
    return result.done(true);
}

// Resets the page for a new waybill: the bound boxes are emptied, then the defaults are put back.
// The order matters, since anything set before m_fields.clear() in a bound box is lost unless it
// is kept aside.
void AirWaybillHeaderPage::Clear_AWB_Header()
{
    // Taken before the clear because the client box is itself a bound field.
    const QString shownClient = client();
    txtAgentAddress->setPlainText(Get_Composite_Address(QStringLiteral("COMPANY"), shownClient, QString(), QString()));
    // The agent address is kept in a local over the clear, as txtAgentAddress is bound too, and is
    // put back right after it.
    const QString agentAddress = txtAgentAddress->toPlainText();
    m_fields.clear();
    txtAgentAddress->setPlainText(agentAddress);
    // Set after the clear, so client() here reads the box as the clear left it, unlike shownClient
    // above. The warehouse comes from the session's globals.
    txtAgentInfo->setPlainText(
        Get_Composite_Address(QStringLiteral("WAREHOUSE"), client(), Globals().Current_Warehouse, QString()));
    // The clear does not reach the two date boxes, which are outside m_fields; without these lines
    // the dates of the previous waybill would stay.
    dtpRequestedDate->setDate(QDate::currentDate());
    dtpExecuteDate->setDate(QDate::currentDate());
    // Has to follow the clear, which covers the status box as well.
    txtStatus->setText(kDataEntry);
}

// The text already typed goes to the lookup with the name box. The address is then looked up for
// whatever code the client box holds afterwards.
void AirWaybillHeaderPage::cboClient_DropDown()
{
    Popup_Select(QStringLiteral("CLIENT"), cboClient, cboClient->currentText(), QString(), QString(), txtClient);
    showClientAddress();
}

// Shared by the drop-down and the typed-client hook, so both ways of choosing a client give the
// same address. It replaces the whole text of the box, including wording the user typed there.
void AirWaybillHeaderPage::showClientAddress()
{
    txtClientAddress->setPlainText(Get_Composite_Address(QStringLiteral("CLIENT"), client(), QString(), QString()));
}

void AirWaybillHeaderPage::cboSalesOrder_DropDown()
{
    // The lookup's values go by position: client, typed order, three blanks, then ALL in sixth
    // place. The blanks must stay, or ALL would move to another parameter.
    Popup_Select_Row(QStringLiteral("SALESORDER"), cboSalesOrder,
                     {client(), cboSalesOrder->currentText(), QString(), QString(), QString(), QStringLiteral("ALL")});
}

void AirWaybillHeaderPage::cboConsignee_DropDown()
{
    // Customers are looked up under a client, so with none given the user is sent to the client
    // box. The return comes before the lookup, and the consignee and its address stay as they
    // were.
    if (client().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify client"), QString(), Msg::Information);
        return;
    }
    Popup_Select_Row(QStringLiteral("CUSTOMER"), cboConsignee, {client(), cboConsignee->currentText()});
    // The customer address needs two keys, the client and the consignee code, where a client
    // address needs only one. The code is read again here because the lookup may have changed it.
    txtConsigneeAddress->setPlainText(
        Get_Composite_Address(QStringLiteral("CUSTOMER"), client(), cboConsignee->currentText().trimmed(), QString()));
}

// Any currency can be picked here; whether the waybill may change to it is decided in
// Save_AWB_Header.
void AirWaybillHeaderPage::cboCurrency_DropDown()
{
    Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency);
}

} // namespace wms
