/*
 * Builds and runs the header page of a transport order: pickup and delivery points, shipping data,
 * delivery type and priority, and the instruction. The constructor creates the boxes and binds
 * most of them to column names in m_fields, through which an order is loaded and cleared; dates,
 * the labor check and the two description labels are handled by hand beside it. Choosing or
 * setting a point code refills that point's address from the database. Saving runs two procedures
 * in one transaction, the second using the order number the first answers, and then has the shell
 * show that order. Client, order number, status and the like are asked from the shell when needed,
 * not kept here.
 */
#include "transport/TransportOrderPages.h"

#include "transport/frmTransportOrder.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/TaxText.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/CodeChecks.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::DATE;

// Initialised at program start, so it holds the untranslated text; Translate runs when the prompt
// is put in a name box.
const QString kNamePrompt = QStringLiteral("<Please input name and address>");
} // namespace

// The order of the steps matters: the boxes are created first, because the layouts, the bindings
// and the drop-down handlers all use the member pointers set here.
TransportOrderHeaderPage::TransportOrderHeaderPage(frmTransportOrder *shell)
    : ScreenPage(QStringLiteral("HEADER"), shell)
    , m_shell(shell)
{
    fraHeader = makeFrame(shell, QStringLiteral("fraHeader"));
    auto *fraSource = makeFrame(fraHeader, QStringLiteral("fraSource"), QStringLiteral("Pickup"));
    auto *fraDestination = makeFrame(fraHeader, QStringLiteral("fraDestination"), QStringLiteral("Delivery"));
    auto *Frame1 = makeFrame(fraHeader, QStringLiteral("Frame1"), QStringLiteral("Shipping"));

    // Holds the addresses of the page's member pointers, so that buildPoint can create a widget
    // and store it in the right member. The braced lists in the two calls follow the order
    // declared here: four combos, nine line edits, one date box. Entries of the same type can be
    // swapped without a compile error, and a box would then sit under the wrong member.
    struct PointBoxes {
        LookupCombo **code, **state, **country, **time;
        QLineEdit **name, **a1, **a2, **a3, **town, **post, **phone, **contact, **reference;
        DateBox **date;
    };
    // Builds one point's frame. The prefix goes into the object names, so "Src" gives cboSrcCode
    // and txtSrcName, while the reference, date and time boxes have names outside that pattern.
    // The prefix also picks the captions: whatever is not "Src" gets the delivery wording.
    auto buildPoint = [](QGroupBox *frame, const QString &prefix, const QString &codeHint, const QString &dateCaption,
                         const QString &dateName, const QString &timeName, const PointBoxes &b) {
        *b.code = makeCombo(frame, QStringLiteral("cbo%1Code").arg(prefix), true, codeHint);
        upperCaseTyping(*b.code);
        // The delivery point a new order takes shows whole.
        if (prefix == u"Dest")
            fitCodeText(*b.code, QStringLiteral("MISCELLANEOUS"));
        *b.reference = makeLineEdit(frame, QStringLiteral("txt%1").arg(prefix == u"Src" ? QStringLiteral("LoadingReference")
                                                                                         : QStringLiteral("UnloadingReference")), 50);
        *b.name = makeLineEdit(frame, QStringLiteral("txt%1Name").arg(prefix), 50);
        *b.a1 = makeLineEdit(frame, QStringLiteral("txt%1Address1").arg(prefix), 50);
        *b.a2 = makeLineEdit(frame, QStringLiteral("txt%1Address2").arg(prefix), 50);
        *b.a3 = makeLineEdit(frame, QStringLiteral("txt%1Address3").arg(prefix), 50);
        *b.town = makeLineEdit(frame, QStringLiteral("txt%1Town").arg(prefix), 50);
        *b.state = makeCombo(frame, QStringLiteral("cbo%1State").arg(prefix));
        *b.country = makeCombo(frame, QStringLiteral("cbo%1Country").arg(prefix));
        *b.post = makeLineEdit(frame, QStringLiteral("txt%1PostCode").arg(prefix), 50);
        *b.phone = makeLineEdit(frame, QStringLiteral("txt%1Phone").arg(prefix), 50);
        *b.contact = makeLineEdit(frame, QStringLiteral("txt%1Contact").arg(prefix), 50);
        *b.date = makeDateBox(frame, dateName, true); // may be blank
        *b.time = makeCombo(frame, timeName, false);
        auto *g = new QGridLayout(frame);
        addField(g, 0, 0, prefix == u"Src" ? QStringLiteral("Pickup Point") : QStringLiteral("Delivery Point"), *b.code);
        addField(g, 0, 1, QStringLiteral("Reference"), *b.reference);
        addField(g, 1, 0, QString(), *b.name, 2);
        addField(g, 2, 0, QString(), *b.a1, 2);
        addField(g, 3, 0, QString(), *b.a2, 2);
        addField(g, 4, 0, QString(), *b.a3, 2);
        addField(g, 5, 0, QStringLiteral("Town"), *b.town);
        addField(g, 5, 1, QStringLiteral("State"), *b.state);
        addField(g, 6, 0, QStringLiteral("Country"), *b.country);
        addField(g, 6, 1, QStringLiteral("Post Code"), *b.post);
        addField(g, 7, 0, QStringLiteral("Phone"), *b.phone);
        addField(g, 7, 1, QStringLiteral("Contact Person"), *b.contact);
        // Date and time share one caption, so they are put in a holder widget that addField can
        // place as one; without margins the holder lines up with the boxes above it.
        auto *when = new QWidget(frame);
        auto *row = new QHBoxLayout(when);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(*b.date);
        row->addWidget(*b.time);
        addField(g, 8, 0, dateCaption, when, 2);
    };
    buildPoint(fraSource, QStringLiteral("Src"), QStringLiteral("Pickup Code"), QStringLiteral("Pickup Date / Time"),
               QStringLiteral("txtETD"), QStringLiteral("cboETDTime"),
               {&cboSrcCode, &cboSrcState, &cboSrcCountry, &cboETDTime, &txtSrcName, &txtSrcAddress1, &txtSrcAddress2,
                &txtSrcAddress3, &txtSrcTown, &txtSrcPostCode, &txtSrcPhone, &txtSrcContact, &txtLoadingReference,
                &txtETD});
    buildPoint(fraDestination, QStringLiteral("Dest"), QStringLiteral("Delivery Code"),
               QStringLiteral("Delivery Date / Time"), QStringLiteral("txtETA"), QStringLiteral("cboETATime"),
               {&cboDestCode, &cboDestState, &cboDestCountry, &cboETATime, &txtDestName, &txtDestAddress1,
                &txtDestAddress2, &txtDestAddress3, &txtDestTown, &txtDestPostCode, &txtDestPhone, &txtDestContact,
                &txtUnloadingReference, &txtETA});

    cboShipMode = makeCombo(Frame1, QStringLiteral("cboShipMode"));
    upperCaseTyping(cboShipMode);
    cboCarrier = makeCombo(Frame1, QStringLiteral("cboCarrier"));
    upperCaseTyping(cboCarrier);
    cboTruck = makeCombo(Frame1, QStringLiteral("cboTruck"));
    upperCaseTyping(cboTruck);
    txtVessel = makeLineEdit(Frame1, QStringLiteral("txtVessel"), 50, QStringLiteral("Vessel Name / Flight Number"));
    txtVoyageNo = makeLineEdit(Frame1, QStringLiteral("txtVoyageNo"), 50);
    txtBL = makeLineEdit(Frame1, QStringLiteral("txtBL"), 50);
    txtAWB = makeLineEdit(Frame1, QStringLiteral("txtAWB"), 14);
    upperCaseTyping(txtAWB);
    cmdAWB = makeButton(Frame1, QStringLiteral("cmdAWB"), QStringLiteral("..."), QStringLiteral("Open Air Waybill Form"));
    describeButton(cmdAWB, QStringLiteral("Open Air Waybill Form"));
    txtHAWB = makeLineEdit(Frame1, QStringLiteral("txtHAWB"), 50, QStringLiteral("House Airway Bill"));
    cboCurrency = makeCombo(Frame1, QStringLiteral("cboCurrency"));
    upperCaseTyping(cboCurrency);
    txtTotalAmount = makeLineEdit(Frame1, QStringLiteral("txtTotalAmount"));
    // The total and the GST are shown from the order's read and are not among the values either
    // save procedure is sent.
    makeReadOnly(txtTotalAmount);
    txtTotalAmount->setAlignment(Qt::AlignRight);
    txtGSTAmount = makeLineEdit(Frame1, QStringLiteral("txtGSTAmount"));
    makeReadOnly(txtGSTAmount);
    txtGSTAmount->setAlignment(Qt::AlignRight);
    txtGSTAmount->setToolTip(documentTaxToolTip());
    auto *s = new QGridLayout(Frame1);
    addField(s, 0, 0, QStringLiteral("Shipping Mode"), cboShipMode);
    addField(s, 0, 1, QStringLiteral("Carrier / Forwarder"), cboCarrier);
    addField(s, 0, 2, QStringLiteral("Truck Number"), cboTruck);
    addField(s, 1, 0, QStringLiteral("Vessel / Flight"), txtVessel);
    addField(s, 1, 1, QStringLiteral("Voyage Number"), txtVoyageNo);
    addField(s, 1, 2, QStringLiteral("Bill of Lading"), txtBL);
    addField(s, 2, 0, QStringLiteral("AWB"), withButton(txtAWB, cmdAWB));
    addField(s, 2, 1, QStringLiteral("HAWB"), txtHAWB);
    addField(s, 2, 2, QStringLiteral("Currency"), cboCurrency);
    addField(s, 3, 0, QStringLiteral("Total Amount"), txtTotalAmount);
    addField(s, 3, 1, QStringLiteral("GST"), txtGSTAmount);

    cboDeliveryType = makeCombo(fraHeader, QStringLiteral("cboDeliveryType"), false);
    lblDeliveryType = makeLabel(fraHeader, QString(), QStringLiteral("lblDeliveryType"));
    cboDeliveryPriority = makeCombo(fraHeader, QStringLiteral("cboDeliveryPriority"), false);
    lblDeliveryPriority = makeLabel(fraHeader, QString(), QStringLiteral("lblDeliveryPriority"));
    chkLaborFlag = makeCheck(fraHeader, QStringLiteral("chkLaborFlag"), QStringLiteral("Labor Charges"));
    txtInstruction = makeNamed<QPlainTextEdit>(fraHeader, QStringLiteral("txtInstruction"));
    txtInstruction->setToolTip(QStringLiteral("Transport Instruction"));
    // QPlainTextEdit has no length limit of its own, unlike a line edit, so the 255 characters are
    // enforced separately.
    limitTextLength(txtInstruction, 255);

    // The grid is eight columns wide: the two points take four each and the shipping frame spans
    // all eight.
    auto *g = new QGridLayout(fraHeader);
    g->addWidget(fraSource, 0, 0, 1, 4);
    g->addWidget(fraDestination, 0, 4, 1, 4);
    g->addWidget(Frame1, 1, 0, 1, 8);
    addField(g, 2, 0, QStringLiteral("Type of Delivery"), cboDeliveryType);
    g->addWidget(lblDeliveryType, 2, 2);
    addField(g, 2, 3, QStringLiteral("Delivery Priority"), cboDeliveryPriority);
    // Under its list, where the frames' width leaves it room.
    g->addWidget(lblDeliveryPriority, 3, 6, 1, 2);
    g->addWidget(chkLaborFlag, 3, 0, 1, 2);
    addField(g, 4, 0, QStringLiteral("Instruction"), txtInstruction, 4);

    // The fields the order's read fills, listed once.
    m_fields.bind(cboSrcCode, QStringLiteral("src_code"))
        .bind(txtSrcName, QStringLiteral("src_name"))
        .bind(txtSrcAddress1, QStringLiteral("src_address1"))
        .bind(txtSrcAddress2, QStringLiteral("src_address2"))
        .bind(txtSrcAddress3, QStringLiteral("src_address3"))
        .bind(txtSrcTown, QStringLiteral("src_town"))
        .bind(cboSrcState, QStringLiteral("src_state"))
        .bind(cboSrcCountry, QStringLiteral("src_country"))
        .bind(txtSrcPostCode, QStringLiteral("src_postcode"))
        .bind(txtSrcPhone, QStringLiteral("src_phone"))
        .bind(txtSrcContact, QStringLiteral("src_contact"))
        .bind(txtLoadingReference, QStringLiteral("loading_reference"))
        .bind(cboETDTime, QStringLiteral("etd_time"))
        .bind(cboDestCode, QStringLiteral("dest_code"))
        .bind(txtDestName, QStringLiteral("dest_name"))
        .bind(txtDestAddress1, QStringLiteral("dest_address1"))
        .bind(txtDestAddress2, QStringLiteral("dest_address2"))
        .bind(txtDestAddress3, QStringLiteral("dest_address3"))
        .bind(txtDestTown, QStringLiteral("dest_town"))
        .bind(cboDestState, QStringLiteral("dest_state"))
        .bind(cboDestCountry, QStringLiteral("dest_country"))
        .bind(txtDestPostCode, QStringLiteral("dest_postcode"))
        .bind(txtDestPhone, QStringLiteral("dest_phone"))
        .bind(txtDestContact, QStringLiteral("dest_contact"))
        .bind(txtUnloadingReference, QStringLiteral("unloading_reference"))
        .bind(cboETATime, QStringLiteral("eta_time"))
        .bind(cboShipMode, QStringLiteral("ship_mode"))
        .bind(cboTruck, QStringLiteral("Vehicle_no"))
        .bind(cboCarrier, QStringLiteral("Carrier"))
        .bind(txtVessel, QStringLiteral("vessel_name"))
        .bind(txtVoyageNo, QStringLiteral("voyage_no"))
        .bind(txtBL, QStringLiteral("bill_lading"))
        .bind(cboCurrency, QStringLiteral("Currency"))
        .bind(txtAWB, QStringLiteral("AWB"))
        .bind(txtHAWB, QStringLiteral("hawb"))
        .bind(txtTotalAmount, QStringLiteral("total_amount"))
        .bind(txtGSTAmount, QStringLiteral("gst_amount"))
        .bind(cboDeliveryType, QStringLiteral("delivery_type"))
        .bind(cboDeliveryPriority, QStringLiteral("delivery_priority"))
        .bind(txtInstruction, QStringLiteral("ship_instruction"));

    // Both points share one handler and pass their own code box, by which Load_Point_Address tells
    // pickup from delivery.
    cboSrcCode->onDropDown = [this] { pointDropDown(cboSrcCode); };
    cboDestCode->onDropDown = [this] { pointDropDown(cboDestCode); };
    // A point typed is found through its list and named with its address, or said and kept.
    takeTypedCode(cboSrcCode);
    takeTypedCode(cboDestCode);
    cboShipMode->onDropDown = [this] { Select_Parameter(QStringLiteral("SHIP MODE"), cboShipMode); };
    cboCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency); };
    // The description is looked up after Select_Parameter returns, from the code the box then
    // holds; the other way round, the label would describe the code held before the list was
    // opened.
    cboDeliveryType->onDropDown = [this] {
        Select_Parameter(QStringLiteral("DELIVERYTYPE"), cboDeliveryType);
        lblDeliveryType->setText(Get_Parameter_Desc(QStringLiteral("DELIVERYTYPE"), cboDeliveryType->currentText()));
    };
    cboDeliveryPriority->onDropDown = [this] {
        Select_Parameter(QStringLiteral("DELIVERYPRIORITY"), cboDeliveryPriority);
        lblDeliveryPriority->setText(Get_Parameter_Desc(QStringLiteral("DELIVERYPRIORITY"), cboDeliveryPriority->currentText()));
    };
    // The sign-on is read at each drop-down, not when the page is built. With nobody signed on,
    // the user group is passed as an empty text.
    cboCarrier->onDropDown = [this] {
        const SessionData *login = Current_Login();
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                         {cboCarrier->currentText(), QStringLiteral("CARRIER"), login ? login->User_Group : QString()});
    };
    // The arguments stand in the other order than for the carrier: here the kind, TRUCK, comes
    // before the typed text.
    cboTruck->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("EQUIPMENT"), cboTruck, {QStringLiteral("TRUCK"), cboTruck->currentText()});
    };
    // The pointer is captured by value, so each handler keeps its own box; a reference to the loop
    // variable would dangle once the loop has ended.
    for (LookupCombo *time : {cboETDTime, cboETATime})
        time->onDropDown = [time] { Popup_Select(QStringLiteral("TIME_INTERVAL"), time, time->currentText(), QString(), QString()); };
    // Naming the page as context object makes Qt drop the connection when the page is destroyed,
    // so the handler cannot run on a deleted page.
    QObject::connect(cmdAWB, &QPushButton::clicked, this, [this] { m_shell->cmdAWB_Click(); });
}

QWidget *TransportOrderHeaderPage::frame() const
{
    return fraHeader;
}

// The bound boxes are loaded first, because the lists and description labels below take their
// codes from what that load put in the boxes. A field without a binding needs its own line here
// and another in clearHeader.
void TransportOrderHeaderPage::loadOrder(const ResultSet &rows)
{
    m_fields.load(rows);
    for (LookupCombo *list : {cboETDTime, cboETATime, cboDeliveryType, cboDeliveryPriority}) {
        // The code is taken out before the list is emptied and then put back as its single entry.
        // Entries offered while another order was shown are gone, and the next drop-down fills the
        // list again.
        const QString code = controlText(list);
        emptyCombo(list);
        setOnlyItem(list, code);
    }
    txtETD->showDate(answeredDate(rows, u"etd_date"));
    txtETA->showDate(answeredDate(rows, u"eta_date"));
    // The comparison is exact: "Y" checks the box, while "N", a blank or a lower-case "y" leaves
    // it unchecked. Saving writes "Y" or "N".
    chkLaborFlag->setChecked(rows.text(0, u"labor_flag") == u"Y");
    // A blank code empties the label without a lookup, so the description of the order shown
    // before does not stay.
    lblDeliveryType->setText(cboDeliveryType->currentText().trimmed().isEmpty()
                                 ? QString()
                                 : Get_Parameter_Desc(QStringLiteral("DELIVERYTYPE"), cboDeliveryType->currentText()));
    lblDeliveryPriority->setText(cboDeliveryPriority->currentText().trimmed().isEmpty()
                                     ? QString()
                                     : Get_Parameter_Desc(QStringLiteral("DELIVERYPRIORITY"), cboDeliveryPriority->currentText()));
}

void TransportOrderHeaderPage::clearHeader()
{
    // The truck list keeps its entries: its first is offered again.
    const QStringList trucks = [this] {
        // Copied before m_fields.clear(), since the truck box is bound like the others and is
        // cleared with them.
        QStringList out;
        for (int i = 0; i < cboTruck->count(); ++i)
            out << cboTruck->itemText(i);
        return out;
    }();
    m_fields.clear();
    // addItems appends, so this relies on clear() having emptied the list; entries still there
    // would appear twice.
    cboTruck->addItems(trucks);
    // With three trucks the first, index 0, is selected; an empty list gets -1, which is Qt's
    // value for no selection.
    cboTruck->setCurrentIndex(cboTruck->count() > 0 ? 0 : -1);
    txtETD->setBlank();
    txtETA->setBlank();
    chkLaborFlag->setChecked(false);
    lblDeliveryType->clear();
    lblDeliveryPriority->clear();
}

void TransportOrderHeaderPage::setPickupCode(const QString &code)
{
    setOnlyItem(cboSrcCode, code);
    // The text must be in the box before the address is loaded, because the read below sends the
    // box's text and not the code passed to it.
    cboSrcCode->setEditText(code);
    Load_Point_Address(cboSrcCode, code);
}

// The point's name and address show with its code, as for the pickup point.
void TransportOrderHeaderPage::setDeliveryCode(const QString &code)
{
    setOnlyItem(cboDestCode, code);
    cboDestCode->setEditText(code);
    // An empty code wipes the delivery address too, as the boxes are cleared before the key is
    // tested.
    Load_Point_Address(cboDestCode, code);
}

QString TransportOrderHeaderPage::deliveryCode() const
{
    // The code as it stands in the box, saved or not, and not trimmed.
    return cboDestCode->currentText();
}

QString TransportOrderHeaderPage::currency() const
{
    // Answers the currency the order is stored with, not one just chosen in the box. Trimming and
    // upper case make " usd" and "USD" the same for callers that compare.
    return m_fields.storedText(QStringLiteral("Currency")).trimmed().toUpper();
}

QString TransportOrderHeaderPage::awbNumber() const
{
    return txtAWB->text();
}

void TransportOrderHeaderPage::pointDropDown(LookupCombo *pointBox)
{
    // The address is loaded after the list returns, even if the code is unchanged, so address text
    // edited by hand is replaced by what the database holds for the point.
    Popup_Select(QStringLiteral("LOAD_UNLOAD"), pointBox, m_shell->client(), pointBox->currentText(), QString());
    // Each point's address comes from its own code.
    Load_Point_Address(pointBox, pointBox->currentText());
}

// Clears the point's name, address, state and country, then fills them if the database knows the
// code. Clearing first means that a blank code, a failed read or an unknown point leaves empty
// boxes and not the former point's address under a new code. The side is chosen by comparing
// pointers: a box other than cboSrcCode counts as delivery. Reference, date and time are left
// alone.
void TransportOrderHeaderPage::Load_Point_Address(LookupCombo *pointBox, const QString &key)
{
    const bool pickup = pointBox == cboSrcCode;
    QLineEdit *name = pickup ? txtSrcName : txtDestName;
    const QList<QLineEdit *> lines = pickup ? QList<QLineEdit *>{txtSrcAddress1, txtSrcAddress2, txtSrcAddress3, txtSrcTown,
                                                                 txtSrcPostCode, txtSrcPhone, txtSrcContact}
                                            : QList<QLineEdit *>{txtDestAddress1, txtDestAddress2, txtDestAddress3,
                                                                 txtDestTown, txtDestPostCode, txtDestPhone, txtDestContact};
    LookupCombo *state = pickup ? cboSrcState : cboDestState;
    LookupCombo *country = pickup ? cboSrcCountry : cboDestCountry;
    // A point the list does not know asks for its name: the prompt shows in
    // the empty name box and is never its text (nor saved).
    name->clear();
    name->setPlaceholderText(Translate(kNamePrompt));
    for (QLineEdit *line : lines)
        line->clear();
    emptyCombo(state);
    emptyCombo(country);
    if (key.trimmed().isEmpty())
        return;
    // The point is asked for by the box's own text, while key is only tested for blank above. A
    // caller must therefore see that the box already holds the code it passes.
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_load_unload_point_get"))
                                                         .arg(m_shell->client(), C)
                                                         .arg(pointBox->currentText(), C));
    if (!rows || rows->isEmpty())
        return;
    name->setText(rows->text(0, u"point_name"));
    // These columns run in step with the box lists above: index 3 puts Town in the town box, index
    // 4 post_code in the post code box. The loop counts the boxes, so a box added to the lists
    // needs its column here at the same place, or the loop reads past the end of this array.
    const char16_t *columns[] = {u"address1", u"address2", u"address3", u"Town", u"post_code", u"Phone", u"contact_person"};
    for (int i = 0; i < lines.size(); ++i)
        lines[i]->setText(rows->text(0, columns[i]));
    // setEditText shows the value although the list was just emptied and has no such entry.
    state->setEditText(rows->text(0, u"State"));
    country->setEditText(rows->text(0, u"Country"));
}

// Builds the call for the shipping data without running it, so that the save can run it inside its
// transaction. The order number is a parameter because a new order has none in the shell yet; it
// comes from the header procedure's answer. The values are passed by position, so their order here
// must stay that of the procedure's parameters.
QString TransportOrderHeaderPage::instructionsCall(const QString &orderNo) const
{
    return Procedure_Call_Text(QStringLiteral("tms_transport_order_instruction_update"))
        .arg(m_shell->client(), C)
        .arg(orderNo, C)
        .arg(m_shell->clientRef(), C)
        .arg(cboShipMode->currentText(), C)
        .arg(cboTruck->currentText(), C)
        .arg(cboCarrier->currentText(), C)
        .arg(txtVessel->text(), C)
        .arg(txtVoyageNo->text(), C)
        .arg(txtBL->text(), C)
        .arg(cboCurrency->currentText(), C)
        .arg(txtAWB->text(), C)
        .arg(txtHAWB->text(), C)
        .arg(txtETD, DATE)
        .arg(txtETA, DATE)
        .arg(cboETDTime->currentText(), C)
        .arg(cboETATime->currentText(), C)
        .arg(txtInstruction->toPlainText(), C)
        .arg(txtLoadingReference->text(), C)
        .arg(txtUnloadingReference->text(), C)
        .arg(cboDeliveryType->currentText(), C)
        .arg(cboDeliveryPriority->currentText(), C)
        .arg(chkLaborFlag->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), C);
}

// Saves in stages, each able to end the save: the status must allow changes, a changed currency
// must be allowed, and both procedures must succeed together. Until the transaction starts nothing
// is written, and on each early return the order is not shown anew, so the other entries stay in
// the boxes for another try.
void TransportOrderHeaderPage::Save_Transport_Header()
{
    if (!Status_Change_Allowed(m_shell->changeMask(), m_shell->status())) {
        titledBox(QStringLiteral("Amendment have been disabled"), Msg::Information);
        return;
    }
    // An order with lines keeps its currency: another one is refused here,
    // by the lines the database holds (the Detail page may not be loaded),
    // and the stored one shown again.
    const QString stored = m_fields.storedText(QStringLiteral("Currency")).trimmed().toUpper();
    // The lines are read only for an order that already has a number and whose currency differs
    // after trimming and upper-casing. Typing "usd" over a stored "USD" costs no read, and a new
    // order skips the check.
    if (!m_shell->orderNo().isEmpty()
        && m_fields.text(QStringLiteral("Currency")).trimmed().toUpper() != stored) {
        const std::optional<ResultSet> lines = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_transport_detail_get"))
                                                              .arg(m_shell->client(), C)
                                                              .arg(m_shell->orderNo(), C));
        if (!currencyChangeAllowed(m_fields, QStringLiteral("Currency"), lines && !lines->isEmpty(),
                                   QStringLiteral("transport order ") + m_shell->orderNo()))
            return;
    }
    // Values go by position: client, order number, type, entry date and status, then the boxes of
    // the two points, and the user last.
    Procedure_Call_Text header(QStringLiteral("tms_transport_order_update2"));
    header.arg(m_shell->client(), C)
        .arg(m_shell->orderNo(), C)
        .arg(m_shell->orderType(), C)
        .arg(m_shell->entryDate(), DATE)
        .arg(m_shell->status(), C);
    // Eleven pickup boxes are followed by the matching eleven delivery boxes, in the same
    // sequence. All go as text, so a box moved or left out shifts the later values into wrong
    // parameters without any compile error. The list type is spelled out because combos and line
    // edits have no common type the compiler could deduce.
    for (QWidget *field : std::initializer_list<QWidget *>{cboSrcCode, txtSrcName, txtSrcAddress1, txtSrcAddress2,
                                                           txtSrcAddress3, txtSrcTown, cboSrcState, cboSrcCountry,
                                                           txtSrcPostCode, txtSrcPhone, txtSrcContact, cboDestCode,
                                                           txtDestName, txtDestAddress1, txtDestAddress2, txtDestAddress3,
                                                           txtDestTown, cboDestState, cboDestCountry, txtDestPostCode,
                                                           txtDestPhone, txtDestContact}) {
        header.arg(controlText(field), C);
    }
    header.arg(signedOnUserId(), C);

    // Declared outside the block because they are read after the transaction has ended. Message
    // boxes and the reload wait until then, so the transaction is not held open while the user
    // reads a message.
    Result_Protocol answer, shipping;
    QString orderNo;
    bool saved = false;
    {
        // The header and the shipping data are kept together or not at all.
        TransactionScope scope;
        // The shipping call is nested because it needs the order number from this answer; if the
        // header is refused it does not run, and shipping stays as it was initialised.
        if (Run_Procedure(header, true, &answer)) {
            orderNo = answer.text(u"Order_No");
            Run_Procedure(instructionsCall(orderNo), true, &shipping);
        }
        // The result of the shipping call is not tested where it runs; its failure counts here
        // through the scope. The && skips the commit once something has failed, and a commit that
        // itself fails also leaves saved false.
        saved = !scope.failed() && scope.commit();
    }
    if (!saved) {
        // An order with lines keeps its currency: the refused one leaves the box.
        restoreRefusedCurrency(m_fields, QStringLiteral("Currency"), shipping);
        return;
    }
    // The message shown is the header procedure's. A negative status such as -1 gives the critical
    // box, zero or above the information box.
    titledBox(answer.sqlmsg, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
    // Uses the number the database answered, since the shell has none for a new order; a blank one
    // leaves the page as it is.
    if (!orderNo.trimmed().isEmpty())
        m_shell->Show_Order(orderNo);
}

} // namespace wms
