// The shipping tabs of the purchase order screen (shipping instruction,
// shipment and letter-of-credit information), the approval check, the
// supplier address, the stock popup and the lookups of the header and line
// fields.

#include "inbound/frmPOEntry.h"

#include "core/DocumentFind.h"
#include "core/LookupCombo.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/ControlEvents.h"
#include "pickers/Lookup.h"
#include "pickers/DialogOpeners.h"
#include "pickers/Lookup.h"

#include <QPointer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::DATE;
using TypeCode::N;

} // namespace

// Builds both shipping frames and stacks them under one tab bar, with the first shown and the
// second hidden. The parent must already carry a QVBoxLayout, because the bar and the frames are
// appended to it at the end. The signals are connected last: a QTabBar announces a current tab as
// soon as its first tab is added, and tabShip_Click needs both frames to exist by then.
void frmPOEntry::buildShipTabs(QWidget *parent)
{
    tabShip = makeNamed<QTabBar>(parent, QStringLiteral("tabShip"));
    tabShip->addTab(QStringLiteral("Shipping Instruction"));
    // tabShip_Click chooses the frame by this key and not by caption or position, so a caption can
    // be reworded freely, but a changed key must be changed there too.
    tabShip->setTabData(0, QStringLiteral("INSTRUCTION"));
    tabShip->addTab(QStringLiteral("Shipment Information"));
    tabShip->setTabData(1, QStringLiteral("INFORMATION"));

    fraShipInstr = makeNamed<QGroupBox>(parent, QStringLiteral("fraShipInstr"));
    fraShipInstr->setTitle(QStringLiteral("Shipping Instruction"));
    cboShipMode = makeCombo(fraShipInstr, QStringLiteral("cboShipMode"), true, QStringLiteral("Mode of Shipment"));
    cboCarrier = makeCombo(fraShipInstr, QStringLiteral("cboCarrier"), true, QStringLiteral("Forwarder or Transporter"));
    cboShipFrom = makeCombo(fraShipInstr, QStringLiteral("cboShipFrom"));
    cboShipTo = makeCombo(fraShipInstr, QStringLiteral("cboShipTo"));
    txtRequestBy = makeLineEdit(fraShipInstr, QStringLiteral("txtRequestBy"), 40);
    txtApprovalLevel = makeLineEdit(fraShipInstr, QStringLiteral("txtApprovalLevel"));
    txtApprovalFlag = makeLineEdit(fraShipInstr, QStringLiteral("txtApprovalFlag"));
    txtApprovalLevel->setAlignment(Qt::AlignCenter);
    txtApprovalFlag->setAlignment(Qt::AlignCenter);
    // The flag reads "N" until cmdApprovalCheck_Click writes the procedure's answer over it.
    txtApprovalFlag->setText(QStringLiteral("N"));
    cmdApprovalCheck = makeNamed<QPushButton>(fraShipInstr, QStringLiteral("cmdApprovalCheck"));
    cmdApprovalCheck->setText(QStringLiteral("?"));
    cmdApprovalCheck->setToolTip(QStringLiteral("Check Approval Status"));
    txtShipInstruction = makeNamed<QPlainTextEdit>(fraShipInstr, QStringLiteral("txtShipInstruction"));
    limitTextLength(txtShipInstruction, 200);
    txtRemark2 = makeNamed<QPlainTextEdit>(fraShipInstr, QStringLiteral("txtRemark2"));
    limitTextLength(txtRemark2, 200);
    auto *a = new QGridLayout(fraShipInstr);
    addField(a, 0, 0, QStringLiteral("Shipping Mode"), cboShipMode);
    addField(a, 0, 1, QStringLiteral("Carrier "), cboCarrier);
    addField(a, 0, 2, QStringLiteral("Ship From"), cboShipFrom);
    // Three to a row, so that the order fits a 1024x768 screen.
    addField(a, 1, 0, QStringLiteral("Ship To"), cboShipTo);
    addField(a, 1, 1, QStringLiteral("Initiated By"), txtRequestBy);
    addField(a, 1, 2, QStringLiteral("Approval Level"), txtApprovalLevel);
    // No addField call uses row 2 of this grid, which leaves it to the flag and its check button.
    a->addWidget(txtApprovalFlag, 2, 4);
    a->addWidget(cmdApprovalCheck, 2, 5, Qt::AlignLeft);
    addField(a, 3, 0, QStringLiteral("Shipping Instruction"), txtShipInstruction, 2);
    addField(a, 3, 2, QStringLiteral("Remarks"), txtRemark2);

    fraShipInfo = makeNamed<QGroupBox>(parent, QStringLiteral("fraShipInfo"));
    fraShipInfo->setTitle(QStringLiteral("Shipment Information"));
    dtpLCreqdDate = makeLineEdit(fraShipInfo, QStringLiteral("dtpLCreqdDate"));
    dtpLCissueDate = makeLineEdit(fraShipInfo, QStringLiteral("dtpLCissueDate"));
    txtVessel = makeLineEdit(fraShipInfo, QStringLiteral("txtVessel"), 40);
    cboBank = makeCombo(fraShipInfo, QStringLiteral("cboBank"));
    dtpLCexpiry = makeLineEdit(fraShipInfo, QStringLiteral("dtpLCexpiry"));
    txtNumContainer = makeLineEdit(fraShipInfo, QStringLiteral("txtNumContainer"), 40, QStringLiteral("Number of Containers"));
    takeNumbersOnly(txtNumContainer);
    cboLCno = makeCombo(fraShipInfo, QStringLiteral("cboLCno"));
    upperCaseTyping(cboLCno);
    dtpETD = makeLineEdit(fraShipInfo, QStringLiteral("dtpETD"));
    dtpETA = makeLineEdit(fraShipInfo, QStringLiteral("dtpETA"));
    txtRemark = makeNamed<QPlainTextEdit>(fraShipInfo, QStringLiteral("txtRemark"));
    limitTextLength(txtRemark, 200);
    cmdShipInfo = makeNamed<QPushButton>(fraShipInfo, QStringLiteral("cmdShipInfo"));
    cmdShipInfo->setText(QStringLiteral("Update Information"));
    auto *b = new QGridLayout(fraShipInfo);
    addField(b, 0, 0, QStringLiteral("LC Required Date"), dtpLCreqdDate);
    addField(b, 0, 1, QStringLiteral("LC Issue Date"), dtpLCissueDate);
    addField(b, 0, 2, QStringLiteral("Vessel Name"), txtVessel);
    addField(b, 1, 0, QStringLiteral("Bank"), cboBank);
    addField(b, 1, 1, QStringLiteral("LC Expiry Date"), dtpLCexpiry);
    addField(b, 1, 2, QStringLiteral("Containers"), txtNumContainer);
    addField(b, 2, 0, QStringLiteral("Letter of Credit"), cboLCno);
    addField(b, 2, 1, QStringLiteral("Latest Ship Date"), dtpETD);
    addField(b, 2, 2, QStringLiteral("ETA"), dtpETA);
    addField(b, 3, 0, QStringLiteral("Remarks"), txtRemark, 2);
    b->addWidget(cmdShipInfo, 4, 2);

    // The cast is not checked at run time, so a parent with another kind of layout, or with none,
    // must not be passed in.
    auto *layout = static_cast<QVBoxLayout *>(parent->layout());
    layout->addWidget(tabShip);
    layout->addWidget(fraShipInstr);
    layout->addWidget(fraShipInfo);
    // The bar starts on tab 0, the instruction, and no change of tab is signalled after the
    // connect below, so the starting state has to be set by hand.
    fraShipInfo->hide();

    connect(tabShip, &QTabBar::currentChanged, this, [this] { tabShip_Click(); });
    // "Y" makes Update_Ship_Info read the stored state again and show the outcome; "N" would end
    // it right after the call.
    connect(cmdShipInfo, &QPushButton::clicked, this, [this] { Update_Ship_Info(QStringLiteral("Y")); });
    connect(cmdApprovalCheck, &QPushButton::clicked, this, [this] { cmdApprovalCheck_Click(); });
}

// Gives the boxes of the header and line their lookups, so the controls must have been built
// before this runs. The handlers read the boxes when a list is opened, not now, so each lookup
// works with the client, supplier or item standing in the form at that moment.
void frmPOEntry::connectLookups()
{
    // This signal comes with each change of the text, typed or set by code, so the test below runs
    // on every keystroke. While m_orderClient is empty nothing is cleared. The typed client is put
    // in upper case before comparing, so m_orderClient has to be held in upper case: with "ABC"
    // held, typing "abc" keeps the order, while "abcd" clears it.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] {
        Client_Typed = true;
        // An order belongs to its client: another client's number starts a new order.
        if (!m_orderClient.isEmpty() && client().toUpper() != m_orderClient) {
            // Emptied before cmdClear, so that a change of the client text during the clearing
            // finds no order client and cannot start a second clearing.
            m_orderClient.clear();
            m_loadedOrder.clear();
            cmdClear();
        }
    });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    cboOrder->onDropDown = [this] {
        QString key = cboClient->currentText();
        QString search = cboOrder->currentText();
        Popup_Select_Text(cboOrder, QStringLiteral("PURCHASE"), key, search, QStringLiteral("DATA ENTRY"));
    };
    // Its leaving steps say an unknown supplier in the screen's own words (the user may move on).
    checksItsOwnCode(cboSupplier);
    cboSupplier->onDropDown = [this] {
        Select_Supplier(cboSupplier, cboClient->currentText(), cboSupplier->currentText(), QStringLiteral("APPROVED"),
                        txtSupplier);
    };
    onFocusOut(cboSupplier, [this] { cboSupplier_LostFocus(); });
    // The handler keeps only the pointer to the group name, so pass string literals, which live as
    // long as the program; a temporary buffer would be gone when the list is opened.
    auto codeList = [](LookupCombo *combo, const char *group) {
        combo->onDropDown = [combo, group] { Select_Parameter(QString::fromLatin1(group), combo); };
    };
    codeList(cboPaymentTerm, "PAY-TERM");
    codeList(cboShipMode, "SHIP MODE");
    codeList(cboShipFrom, "COUNTRY");
    codeList(cboShipTo, "COUNTRY");
    codeList(cboBank, "BANK");
    codeList(cboGrade, "GRADE");
    codeList(cboCurrency, "CURRENCY");
    // The user group goes along as the last lookup value; with nobody signed on it is sent as an
    // empty string instead of reading through a null login.
    cboCarrier->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                         {cboCarrier->currentText(), QStringLiteral("CARRIER"),
                          Current_Login() ? Current_Login()->User_Group : QString()});
    };
    cboLCno->onDropDown = [this] {
        // The order chosen by its letter of credit is loaded; a cancelled lookup keeps the order shown.
        const QString before = cboOrder->currentText();
        QString key = cboClient->currentText();
        QString search = cboLCno->currentText();
        // A lookup that reports success but leaves the order box blank is treated like a cancelled
        // one, so cmdGet never runs without an order number.
        if (!Popup_Select_Text(cboOrder, QStringLiteral("PO_LC"), key, search)
            || cboOrder->currentText().trimmed().isEmpty()) {
            cboOrder->setEditText(before);
            return;
        }
        cmdGet();
    };
    // Searches by the description typed and hands over both the item and the description box. The
    // supplier decides the search code: with a blank supplier "D2" and an empty string are sent,
    // with supplier "S01" it is "DSU" and "S01". A box holding only spaces counts as blank.
    cboItemDescr->onDropDown = [this] {
        QString search = cboItemDescr->currentText();
        const bool noSupplier = cboSupplier->currentText().trimmed().isEmpty();
        Select_Item(cboItem, cboClient->currentText(), search,
                    noSupplier ? QStringLiteral("D2") : QStringLiteral("DSU"), QStringLiteral("ACTIVE"), cboItemDescr,
                    noSupplier ? QString() : cboSupplier->currentText());
    };
    // Unlike the description lookup, this one uses the same search code whether or not a supplier
    // is entered, and passes the supplier box as it stands.
    cboItem->onDropDown = [this] {
        QString search = cboItem->currentText();
        Select_Item(cboItem, cboClient->currentText(), search, QStringLiteral("SU"), QStringLiteral("ACTIVE"),
                    cboItemDescr, cboSupplier->currentText());
    };
    // The client and the current item go along with the text typed, so the choice depends on the
    // line being entered.
    cboCustomer->onDropDown = [this] {
        Popup_Select(QStringLiteral("STOCK_OWNER"), cboCustomer, cboClient->currentText(), cboCustomer->currentText(),
                     cboItem->currentText());
    };
    connect(cmdStock, &QPushButton::clicked, this, [this] { cmdStock_Click(); });
}

// Shows the frame whose key the current tab carries and hides the other. With no current tab the
// key is empty and both are hidden.
void frmPOEntry::tabShip_Click()
{
    const QString key = tabShip->tabData(tabShip->currentIndex()).toString();
    fraShipInstr->setVisible(key == u"INSTRUCTION");
    fraShipInfo->setVisible(key == u"INFORMATION");
}

// Tells whether the container count may be sent. A blank box passes, since the count is optional;
// text that numberText cannot read brings up a message with the text typed and returns false, and
// the caller must then stop.
bool frmPOEntry::containersReadable()
{
    if (txtNumContainer->text().trimmed().isEmpty() || numberText(txtNumContainer->text()))
        return true;
    // Never sent as empty: the number typed would be lost without a word.
    Show_Message(QStringLiteral("Error! Invalid Number."),
                 Translate(QStringLiteral("Containers")) + QStringLiteral(": ") + txtNumContainer->text().trimmed(),
                 Msg::Critical);
    return false;
}

// Sends the shipment fields to the database in one call. The flag is passed on as the last
// argument and also decides what follows: "N" ends quietly, any other value refreshes the screen
// and shows the result.
void frmPOEntry::Update_Ship_Info(const QString &flag)
{
    // Nothing is sent until both checks pass. The container count is tested first, and if it fails
    // the dates are not looked at, so the user gets one complaint at a time.
    if (!containersReadable() || !dateBoxesValid({dtpLCreqdDate, dtpLCissueDate, dtpLCexpiry, dtpETD, dtpETA}))
        return;
    // The arguments go by position, so their order is part of the agreement with the procedure; a
    // new value cannot be slipped in here alone. Some come from the controls and others through
    // the header binding, under its field names.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("po_ship_info_update"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboOrder->currentText(), C)
                                     .arg(m_header.text(QStringLiteral("request_by")), C)
                                     .arg(m_header.text(QStringLiteral("bank_code")), C)
                                     .arg(dateArgument(dtpLCreqdDate), DATE)
                                     .arg(cboLCno->currentText(), C)
                                     .arg(dateArgument(dtpLCissueDate), DATE)
                                     .arg(dateArgument(dtpLCexpiry), DATE)
                                     .arg(m_header.text(QStringLiteral("VESSEL")), C)
                                     .arg(m_header.text(QStringLiteral("num_container")), N)
                                     .arg(cboShipFrom->currentText(), C)
                                     .arg(cboShipTo->currentText(), C)
                                     .arg(dateArgument(dtpETD), DATE)
                                     .arg(dateArgument(dtpETA), DATE)
                                     .arg(m_header.text(QStringLiteral("Remarks")), C)
                                     .arg(m_header.text(QStringLiteral("remarks2")), C)
                                     .arg(signedOnUserId(), C)
                                     .arg(flag, C));
    // With "N" the procedure's answer is neither read nor shown, so such a caller learns nothing
    // of a refusal from here.
    if (flag == u"N")
        return;
    // Read again whether or not the update was accepted, and before the result is shown, so the
    // message appears over the state as stored.
    readStoredState();
    // A refused update shows as a failure.
    Result_Protocol::of(rows).show(true);
}

// Asks the database for the approval state of the order shown, puts level and flag into their
// boxes and refreshes the stored state. A message appears only when the check did not succeed;
// otherwise the two boxes are the answer.
void frmPOEntry::cmdApprovalCheck_Click()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("po_approval_check"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboOrder->currentText(), C)
                                     .arg(signedOnUserId(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    // Without an answer the level and flag already shown stay, rather than being overwritten with
    // blanks.
    if (!a.answered)
        return;
    // Filled before the outcome is tested, so a check that was answered but refused still shows
    // the level and flag it returned.
    txtApprovalLevel->setText(a.text(u"approval_level"));
    txtApprovalFlag->setText(a.text(u"approval_flag"));
    readStoredState();
    if (!a.done(true))
        a.show(true);
}

// Looks the supplier up for the current client when the box is left, and fills in name, address
// and contact. A blank supplier asks nothing and leaves those boxes as they are.
void frmPOEntry::cboSupplier_LostFocus()
{
    if (cboSupplier->currentText().trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_supplier"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboSupplier->currentText(), C)
                                     .text()
                                     .prepend(QStringLiteral("exec ")));
    // No result at all is kept apart from a result without rows: here the address stays untouched,
    // while an empty result below means the supplier is unknown.
    if (!rows)
        return;
    // Pairs each box with the result column that fills it. Clearing and filling both walk this
    // table, so a box added here is handled in both cases.
    const std::pair<QLineEdit *, const char *> fill[] = {
        {txtSupplier, "supplier_name"}, {txtStreet, "Street"},  {txtBldg, "Building"},
        {txtStreet3, "Street3"},        {txtTown, "Town"},      {txtState, "State"},
        {txtCountry, "Country"},        {txtPostalCode, "post_code"}, {txtPhone, "Phone"},
        {txtFax, "fax"},                {txtContact, "contact_person"}};
    if (rows->rowCount() == 0) {
        // Said when the box is left, not first at the header's save; the
        // user may still move on (to the client, say) and the save refuses
        // it. No other supplier's name and address stay beside it.
        for (const auto &[box, column] : fill)
            box->clear();
        // A QPointer turns null if the combo is destroyed while the message is being handled,
        // where a plain pointer would dangle.
        const QPointer<QWidget> kept(cboSupplier);
        documentNotFound(cboSupplier, QStringLiteral("Supplier"), {});
        keepCodeForCorrecting(kept);
        return;
    }
    // Only the first row is used, even if the procedure returns more.
    for (const auto &[box, column] : fill)
        box->setText(rows->text(0, QString::fromLatin1(column)));
}

// Opens the stock popup for the client and item in the form. Both are required and are tested in
// that order, so with both blank only the client is asked for. They are sent trimmed, together
// with this form's name.
void frmPOEntry::cmdStock_Click()
{
    auto refuse = [](const char *text) {
        titledBox(QString::fromLatin1(text), Msg::Critical);
    };
    if (cboClient->currentText().trimmed().isEmpty())
        return refuse("Please specify Client.");
    if (cboItem->currentText().trimmed().isEmpty())
        return refuse("Please specify Product.");
    QStringList result;
    Show_Stock_Query({cboClient->currentText().trimmed(), cboItem->currentText().trimmed(), formName(),
                      QStringLiteral("FALSE")},
                     result);
}

} // namespace wms
