/*
 * Runs purchase order entry: the order's keys stand on the left, and beside them either the header
 * page or the detail page. cmdGet loads an order through loadOrder, which then settles from the
 * status in lblStatus whether Save and Delete are offered, what is locked and whether the order
 * can be released. Current_Page, set by tabPage_Click, decides whether Save, Delete and Clear work
 * on the header or on the line in hand. A saved header is read back through cmdGet, so the screen
 * shows what was stored. Lines need a loaded order: the detail page opens only while cboOrder
 * still holds the number in m_loadedOrder.
 */
#include "inbound/frmPOEntry.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"
#include "core/ControlEvents.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "session/AuthoriserClass.h"

#include <QComboBox>
#include <QDate>
#include <QPointer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmPOEntry);

namespace {
using TypeCode::C;

// The status of a new order, both shown and sent to the database. It must stay in upper case,
// because lockOrderShown compares it with the upper-cased status.
const QString kOrderDataEntry = QStringLiteral("DATA ENTRY");

} // namespace

frmPOEntry::frmPOEntry(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmPOEntry"));
    setWindowTitle(QStringLiteral("Purchase Order Entry"));
    // The full set of buttons; setSaveDelete later swaps it for one without D and S.
    setToolbarLetters(QStringLiteral("CDGVPSO"));
    setCaptionFromStatusBar(true);

    // The keys come first because buildHeaderPage binds txtReference, which buildKeys makes, and
    // both pages must exist before the layout and the connections below use them.
    buildKeys();
    buildHeaderPage();
    buildDetailPage();
    m_lock.showsLinesIn(fraDetail, txtLine);

    auto *left = new QVBoxLayout;
    left->addWidget(fraClient);
    left->addWidget(tabPage);
    left->addStretch();
    left->addWidget(cmdRelease);
    auto *pages = new QVBoxLayout;
    // Both pages sit in the same column with equal stretch; tabPage_Click hides one of them, so
    // the other gets the whole height.
    pages->addWidget(fraHeader, 1);
    pages->addWidget(fraDetail, 1);
    auto *top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(pages, 1);
    resize(1100, 680);

    connectLookups();
    // Tab changes before the screen is loaded are ignored; Form_Load calls tabPage_Click itself
    // for the first page.
    connect(tabPage, &QTabBar::currentChanged, this, [this] {
        if (isLoaded())
            tabPage_Click();
    });
    connect(cmdRelease, &QPushButton::clicked, this, [this] { cmdRelease_Click(); });
    // What the user types or chooses into the line boxes is the line in hand,
    // until the line is cleared, saved or another is shown.
    for (QLineEdit *box : fraDetail->findChildren<QLineEdit *>())
        connect(box, &QLineEdit::textEdited, this, [this] { m_lineTyped = true; });
    // The signal activated, like textEdited above, comes only from the user, so filling the boxes
    // from code does not mark the line as typed. Text typed into an editable combo is caught by
    // the loop above, because findChildren also finds the combo's inner line edit.
    for (QComboBox *box : fraDetail->findChildren<QComboBox *>())
        connect(box, &QComboBox::activated, this, [this] { m_lineTyped = true; });
    // QPlainTextEdit has no signal for user edits alone: textChanged also fires when code changes
    // the remark, so m_lineTyped has to be reset after such a change, not before it.
    connect(txtLineRemark, &QPlainTextEdit::textChanged, this, [this] { m_lineTyped = true; });
}

void frmPOEntry::buildKeys()
{
    fraClient = makeNamed<QGroupBox>(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    cboOrder = makeCombo(fraClient, QStringLiteral("cboOrder"), true,
                         QStringLiteral("Manual PO # - input relevant and click Get."));
    upperCaseTyping(cboOrder);
    txtReference = makeLineEdit(fraClient, QStringLiteral("txtReference"), 20, QStringLiteral("Client's Document Reference"));
    upperCaseTyping(txtReference);
    cboOrderType = makeCombo(fraClient, QStringLiteral("cboOrderType"), false, QStringLiteral("Select Order Type"));
    lblCreated = makeLabel(fraClient, shortDateText(QDate::currentDate()), QStringLiteral("lblCreated"));
    lblCreated->setToolTip(QStringLiteral("PO Date Created"));
    // More than a display: this label holds the order's status, which Save_PO_Header sends and
    // which the lock, the release button and loadOrder read back from its text.
    lblStatus = makeLabel(fraClient, kOrderDataEntry, QStringLiteral("lblStatus"));
    lblStatus->setToolTip(QStringLiteral("Purchase Order Status"));
    auto *g = new QGridLayout(fraClient);
    addField(g, 0, 0, QStringLiteral("Client"), cboClient);
    addField(g, 1, 0, QStringLiteral("P O Number"), cboOrder);
    addField(g, 2, 0, QStringLiteral("Document Ref"), txtReference);
    addField(g, 3, 0, QStringLiteral("Order Type"), cboOrderType);
    addField(g, 4, 0, QStringLiteral("PO Date"), lblCreated);
    addField(g, 5, 0, QStringLiteral("Status"), lblStatus);
    // The second text of each pair is the tab's data, which tabPage_Click compares; a caption can
    // change freely, a key only together with those comparisons.
    tabPage = makeTabs(this, QStringLiteral("tabPage"), {{"Order Header", "HEADER"}, {"Order Detail", "DETAIL"}});
    cmdRelease = makeNamed<QPushButton>(this, QStringLiteral("cmdRelease"));
    cmdRelease->setText(QStringLiteral("Release "));
    cmdRelease->setToolTip(QStringLiteral("Release to Warehouse for Receipt"));
}

void frmPOEntry::buildHeaderPage()
{
    fraHeader = makeNamed<QGroupBox>(this, QStringLiteral("fraHeader"));
    cboSupplier = makeCombo(fraHeader, QStringLiteral("cboSupplier"), true, QStringLiteral("Supplier Code"));
    upperCaseTyping(cboSupplier);
    cboPaymentTerm = makeCombo(fraHeader, QStringLiteral("cboPaymentTerm"), true, QStringLiteral("Payment Term"));
    txtSupplier = makeLineEdit(fraHeader, QStringLiteral("txtSupplier"), 40, QStringLiteral("Person / Company to bill"));
    txtStreet = makeLineEdit(fraHeader, QStringLiteral("txtStreet"), 40, QStringLiteral("House # / Block # / Street "));
    txtBldg = makeLineEdit(fraHeader, QStringLiteral("txtBldg"), 40, QStringLiteral("Building / Unit #"));
    txtStreet3 = makeLineEdit(fraHeader, QStringLiteral("txtStreet3"), 40, QStringLiteral("Building / Unit #"));
    txtTown = makeLineEdit(fraHeader, QStringLiteral("txtTown"), 40, QStringLiteral("Town / City"));
    txtState = makeLineEdit(fraHeader, QStringLiteral("txtState"), 40);
    txtCountry = makeLineEdit(fraHeader, QStringLiteral("txtCountry"), 40);
    txtPostalCode = makeLineEdit(fraHeader, QStringLiteral("txtPostalCode"), 20, QStringLiteral("Postal / Zip Code"));
    txtContact = makeLineEdit(fraHeader, QStringLiteral("txtContact"), 40, QStringLiteral("Name of Person to Contact"));
    txtPhone = makeLineEdit(fraHeader, QStringLiteral("txtPhone"), 20);
    txtFax = makeLineEdit(fraHeader, QStringLiteral("txtFax"), 20);
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Supplier Code"), cboSupplier);
    addField(g, 0, 1, QStringLiteral("Payment Term"), cboPaymentTerm);
    addField(g, 1, 0, QStringLiteral("Supplier Name"), txtSupplier, 2);
    addField(g, 2, 0, QStringLiteral("Address"), txtStreet);
    addField(g, 2, 1, QString(), txtBldg);
    addField(g, 3, 0, QString(), txtStreet3);
    addField(g, 3, 1, QStringLiteral("Town / City"), txtTown);
    addField(g, 4, 0, QStringLiteral("State"), txtState);
    addField(g, 4, 1, QStringLiteral("Country"), txtCountry);
    addField(g, 5, 0, QStringLiteral("Postal code"), txtPostalCode);
    addField(g, 5, 1, QStringLiteral("Attention of"), txtContact);
    addField(g, 6, 0, QStringLiteral("Phone"), txtPhone);
    addField(g, 6, 1, QStringLiteral("Fax"), txtFax);

    Frame2 = makeNamed<QGroupBox>(fraHeader, QStringLiteral("Frame2"));
    auto *audit = new QGridLayout(Frame2);
    // Each entry holds the address of a label member, so the loop below can create the label and
    // store it in the class at once.
    const std::initializer_list<std::tuple<QLabel **, const char *, const char *, const char *>> labels{
        {&lblCreatedBy, "lblCreatedBy", "Entered By", "Created By"},
        {&lblUpdated, "lblUpdated", "Last Updated ", "Date of last update"},
        {&lblUpdatedBy, "lblUpdatedBy", "Updated By", "Last Updated By"},
        {&lblReceived, "lblReceived", "Last Receipt", "Date of last receipt"},
        {&lblReceipt, "lblReceipt", "Last Received By", "Received By"}};
    // Three to a row, so that the order fits a 1024x768 screen.
    int n = 0;
    for (const auto &[label, name, caption, tip] : labels) {
        *label = makeLabel(Frame2, QString(), QString::fromLatin1(name));
        (*label)->setToolTip(QString::fromLatin1(tip));
        // Row and column come from the running number: the fourth label has n = 3 and goes to row
        // 1, column 0, and the fifth has n = 4 and goes to row 1, column 1.
        addField(audit, n / 3, n % 3, QString::fromLatin1(caption), *label);
        ++n;
    }

    auto *v = new QVBoxLayout(fraHeader);
    v->addLayout(g);
    v->addWidget(Frame2);
    buildShipTabs(fraHeader);
    // One list pairs each box with its column name. Save_PO_Header asks for texts by the same
    // names, so a name changed here must change there too. cboSupplier and cboShipMode are not
    // bound, which is why Clear_PO_Header empties them itself.
    m_header
        .bind(txtReference, QStringLiteral("reference_no"))
        .bind(txtSupplier, QStringLiteral("supplier_name"))
        .bind(txtStreet, QStringLiteral("Street"))
        .bind(txtBldg, QStringLiteral("bldg"))
        .bind(txtStreet3, QStringLiteral("Street3"))
        .bind(txtTown, QStringLiteral("Town"))
        .bind(txtState, QStringLiteral("State"))
        .bind(txtCountry, QStringLiteral("Country"))
        .bind(txtPostalCode, QStringLiteral("PostCode"))
        .bind(txtContact, QStringLiteral("Contact"))
        .bind(txtPhone, QStringLiteral("Phone"))
        .bind(txtFax, QStringLiteral("fax"))
        .bind(cboCarrier, QStringLiteral("Carrier"))
        .bind(txtShipInstruction, QStringLiteral("ship_instruction"))
        .bind(txtRequestBy, QStringLiteral("request_by"))
        .bind(cboBank, QStringLiteral("bank_code"))
        .bind(txtVessel, QStringLiteral("VESSEL"))
        .bind(txtNumContainer, QStringLiteral("num_container"))
        .bind(txtRemark, QStringLiteral("Remarks"))
        .bind(txtRemark2, QStringLiteral("remarks2"));
}

void frmPOEntry::Form_Load()
{
    Setup_Gridbox(QStringLiteral("POENTRY"), 3, grdOrder);
    // A client already in the box is kept; only an empty box takes the current default.
    if (cboClient->currentText().trimmed().isEmpty())
        Default_Current_Client(cboClient);
    if (!client().isEmpty())
        Read_PO_Authorisation();
    Load_Order_Type_Combo(cboOrderType, QStringLiteral("PURCHASE"));
    // Read before cmdClear, because Clear_PO_Header selects this type again for each new order.
    Default_PO_Type = Read_System_Config(QStringLiteral("DEFAULT POTYPE"), QString());
    Find_In_List(Default_PO_Type, cboOrderType);
    lblCreated->setText(shortDateText(QDate::currentDate()));
    lblStatus->setText(kOrderDataEntry);
    cmdClear();
    txtRequiredDate->setText(shortDateText(QDate::currentDate()));
    txtExpiry->clear();
    txtProdDate->clear();
    // Called directly, as the first page shows without any tab being changed; this sets
    // Current_Page and hides the other page.
    tabPage_Click();
    tabShip_Click();
    // The client filled in by code does not count as typed, so the next drop-down empties the box
    // before searching.
    Client_Typed = false;
}

QString frmPOEntry::client() const
{
    return cboClient->currentText().trimmed();
}

// Switches only Save and Delete: the shorter set is the full one without D and S, and the other
// buttons stay as they are.
void frmPOEntry::setSaveDelete(bool enabled)
{
    // Kept for the screen's next activation too, not only until then.
    offerToolbarLetters(*this, enabled ? QStringLiteral("CDGVPSO") : QStringLiteral("CGVPO"));
}

// An order saved with at least one line can be released, from either page,
// while it is in data entry: a released order is offered no second release
// (the release procedure refuses one).
void frmPOEntry::updateReleaseButton()
{
    // Rows() counts the heading row, so an order with one line has 2. The result rests on the
    // grid, the number and the status as they are now, so this must be called again after any of
    // them changes.
    cmdRelease->setEnabled(grdOrder->Rows() > 1 && !cboOrder->currentText().trimmed().isEmpty()
                           && lblStatus->text().trimmed().compare(kOrderDataEntry, Qt::CaseInsensitive) == 0);
}

// Only Y, in either case and with blanks around it, asks for authorisation; an empty or any other
// value means that none is needed. The answer is kept for cmdRelease_Click, so it has to be read
// again when the client changes.
void frmPOEntry::Read_PO_Authorisation()
{
    PO_Authorisation_Required =
        Get_Client_Parameter(client(), QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("PO_AUTHORISATION"))
            .trimmed()
            .toUpper()
        == u"Y";
}

// The order on screen is one the database has: loaded, or saved and loaded again.
bool frmPOEntry::headerSaved() const
{
    // The number in the box must still be the loaded one: after loading "PO100", "po100" counts as
    // saved, but "PO101" does not, although the other boxes still show the loaded order.
    return !m_loadedOrder.isEmpty()
           && cboOrder->currentText().trimmed().compare(m_loadedOrder, Qt::CaseInsensitive) == 0;
}

void frmPOEntry::tabPage_Click()
{
    Current_Page = tabPage->tabData(tabPage->currentIndex()).toString();
    // Lines belong to a saved header: the detail page waits for it.
    if (Current_Page == u"DETAIL" && !headerSaved()) {
        // Tells a number typed but not yet saved from no number at all, as each gets its own
        // message.
        const bool typed = !cboOrder->currentText().trimmed().isEmpty();
        // Find_Tab counts from 1 and QTabBar from 0, hence the minus one. The change of tab raises
        // currentChanged, which runs this method again for the header page, so this run only has
        // to give the message and return.
        tabPage->setCurrentIndex(Find_Tab(QStringLiteral("HEADER"), tabPage) - 1);
        if (typed)
            Show_Message(QStringLiteral("Please save the Purchase Order header first (Save - F8)."),
                         cboOrder->currentText().trimmed(), Msg::Exclamation);
        else
            refuseAt(cboOrder, QStringLiteral("Please specify Purchase Order"), {}, Msg::Critical);
        return;
    }
    const bool header = Current_Page == u"HEADER";
    fraHeader->setVisible(header);
    fraDetail->setVisible(!header);
    // The keys are closed while lines are on view, so the client and the order number cannot
    // change under them.
    fraClient->setEnabled(header);
    updateReleaseButton();
}

void frmPOEntry::cboClient_DropDown()
{
    // Text left from before is not used as a search; only what was typed since the flag was last
    // reset narrows the lookup.
    if (!Client_Typed)
        cboClient->setEditText(QString());
    Client_Typed = false;
    QString search = cboClient->currentText();
    Select_Client(cboClient, search, QStringLiteral("CODE"));
    if (!client().isEmpty()) {
        Show_Costing_Control(picPrice, client(), QStringLiteral("COSTING"));
        // From now on the client box takes focus by a click only, so Tab passes over it.
        cboClient->setFocusPolicy(Qt::ClickFocus);
        Read_PO_Authorisation();
    }
    // Runs whether or not a client was chosen, because the order on screen belonged to the client
    // before. The key frame is enabled only on the header page, so the header is emptied along
    // with the line.
    cmdClear();
}

// ---------------------------------------------------------------- toolbar

void frmPOEntry::cmdGet()
{
    loadOrder(true);
}

// Loads the order typed (by number or reference), whatever its status; one
// not found is created on request, or (offerCreate false) left as typed.
void frmPOEntry::loadOrder(bool offerCreate)
{
    if (client().isEmpty())
        return;
    // Either key is enough: an order can be found by its number or by the client's reference.
    if (cboOrder->currentText().trimmed().isEmpty() && txtReference->text().trimmed().isEmpty())
        return;
    // The client's authorisation rule holds for whichever order is loaded.
    Read_PO_Authorisation();
    bool editable = false;
    if (Load_Purchase_Order()) {
        Load_PO_Lines();
        // Read after the load, which brings in the stored status.
        const QString status = lblStatus->text().trimmed();
        editable = status == kOrderDataEntry || status == u"WAITING";
    } else {
        // Toolbar, lock and release button stay as they were too, since nothing new was loaded.
        if (!offerCreate)
            return;
        if (askBox(QStringLiteral("Create Specified Purchase Order Number?"), Msg::YesNo) != Msg::Yes) {
            refuseAt(cboOrder, QStringLiteral("Error! Invalid Purchase Order."), Msg::Critical);
            return;
        }
        // A successful save calls cmdGet and so comes back into loadOrder, which then finds the
        // order and shows it before this call returns.
        Save_PO_Header();
        Load_Purchase_Order();
        // Holds after a refused save as well, so what was typed can be corrected and saved again.
        editable = true;
    }
    setSaveDelete(editable);
    // Comes after setSaveDelete because it has the last word: for a locked order it withdraws Save
    // and Delete.
    lockOrderShown();
    updateReleaseButton();
}

// An order past data entry takes no change to its header or lines (the
// database refuses them): they show locked and Save is greyed. Its shipment
// information is still taken (Update Information) until the order is closed.
void frmPOEntry::lockOrderShown()
{
    const QString status = lblStatus->text().trimmed().toUpper();
    // A number that is not the loaded one counts as a new order, so it is unlocked whatever status
    // is still shown.
    if (!headerSaved() || status == kOrderDataEntry || status == u"WAITING") {
        m_lock.unlock();
        return;
    }
    // The first list is what gets locked, the second what stays usable inside it. A closed order
    // keeps just the approval check and the stock button, while any other locked order also keeps
    // its shipment boxes.
    if (status == u"CLOSED")
        m_lock.lock({txtReference, cboOrderType, fraHeader, fraDetail}, {cmdApprovalCheck, cmdStock});
    else
        m_lock.lock({txtReference, cboOrderType, fraHeader, fraDetail},
                    {fraShipInfo, txtRequestBy, cboShipFrom, cboShipTo, txtRemark2, cmdApprovalCheck, cmdStock});
    setSaveDelete(false);
}

bool frmPOEntry::orderLocked() const
{
    return m_lock.locked();
}

void frmPOEntry::cmdSave()
{
    if (m_lock.locked())
        return; // Save is greyed: the order takes no change to its header or lines
    if (Current_Page == u"DETAIL")
        Save_PO_Line();
    else
        Save_PO_Header();
}

// The page decides how much goes: on the detail page the line in hand, otherwise the whole order.
// A locked order loses neither.
void frmPOEntry::cmdDelete()
{
    if (m_lock.locked())
        return;
    if (Current_Page == u"DETAIL")
        Delete_PO_Line();
    else
        Delete_Purchase_Order();
}

void frmPOEntry::cmdClear()
{
    // On the lines page Clear empties the line in hand: entries typed and not
    // yet saved go only when the user agrees (No keeps them), and the cursor
    // goes to the line's product, where the next line is typed.
    const bool lines = Current_Page == u"DETAIL";
    if (lines) {
        // The question can keep the event loop running, and the screen may be closed and destroyed
        // meanwhile; the QPointer turns null then, and no member may be touched after that.
        const QPointer<frmPOEntry> self(this);
        if (!mayLoseChanges(m_lineTyped, Losing::Cleared) || !self)
            return;
    }
    // On the header page the whole order is cleared, without a question, and the line with it; on
    // the detail page the header stays, so the next line goes to the same order.
    if (Current_Page == u"HEADER")
        Clear_PO_Header();
    cboItem->clear();
    Clear_PO_Line();
    if (lines && fraDetail->isVisible())
        Set_Focus_Safe(cboItem);
}

void frmPOEntry::cmdPostIt()
{
    Show_PostIt(cboClient->currentText(), QStringLiteral("PURCHASE_ORDER"), cboOrder->currentText(), false);
}

void frmPOEntry::cmdHelp()
{
    Show_Help(QStringLiteral("PURCHASE_ORDER"), this);
}

// ---------------------------------------------------------------- header

void frmPOEntry::Save_PO_Header()
{
    // Checked before anything is sent, so a failure here leaves both the database and the boxes
    // unchanged.
    if (!containersReadable())
        return;
    // The arguments go by position, so their order must stay as it is: Street3 and State come
    // last, after the user, not beside the other address fields. Bound fields such as Remarks and
    // VESSEL are not part of this call.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("upd_purchase_order"))
                                     .arg(client(), C)
                                     .arg(cboOrder->currentText().trimmed(), C)
                                     .arg(cboOrderType->currentText().trimmed(), C)
                                     .arg(lblStatus->text(), C)
                                     .arg(txtReference->text().trimmed(), C)
                                     .arg(cboSupplier->currentText().trimmed(), C)
                                     .arg(cboPaymentTerm->currentText(), C)
                                     .arg(m_header.text(QStringLiteral("supplier_name")), C)
                                     .arg(m_header.text(QStringLiteral("Street")), C)
                                     .arg(m_header.text(QStringLiteral("bldg")), C)
                                     .arg(m_header.text(QStringLiteral("Town")), C)
                                     .arg(m_header.text(QStringLiteral("Country")), C)
                                     .arg(m_header.text(QStringLiteral("PostCode")), C)
                                     .arg(m_header.text(QStringLiteral("Contact")), C)
                                     .arg(m_header.text(QStringLiteral("Phone")), C)
                                     .arg(m_header.text(QStringLiteral("fax")), C)
                                     .arg(cboShipMode->currentText(), C)
                                     .arg(m_header.text(QStringLiteral("Carrier")), C)
                                     .arg(m_header.text(QStringLiteral("ship_instruction")), C)
                                     .arg(signedOnUserId(), C)
                                     .arg(m_header.text(QStringLiteral("Street3")), C)
                                     .arg(m_header.text(QStringLiteral("State")), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    // Without an answer the outcome is unknown, so number, status and entries stay as typed.
    if (!a.answered)
        return;
    a.show(true);
    if (!a.done(true))
        return;
    // Only a save takes the order's number and status.
    cboOrder->setEditText(a.text(u"Order_No"));
    lblStatus->setText(a.text(u"Status"));
    // Needs the number just put into the box, and comes before cmdGet because that reads the order
    // back over the boxes.
    Update_Ship_Info(QStringLiteral("N"));
    // Reads back what was stored, which also sets m_loadedOrder's order on screen, the lock and
    // the release button anew.
    cmdGet();
}

void frmPOEntry::Delete_Purchase_Order()
{
    if (askBox(QStringLiteral("Confirm deletion of selected Purchase Order?"), Msg::YesNo) != Msg::Yes)
        return;
    // Sent only after the user confirmed; the user's id goes along with the two keys.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("del_purchase_order"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboOrder->currentText(), C)
                                     .arg(signedOnUserId(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (!a.answered)
        return;
    // The database's own message is shown for success and refusal alike; only the icon differs.
    titledBox(a.sqlmsg, a.done() ? Msg::Information : Msg::Critical);
    // A refused deletion keeps the order on screen as it is.
    if (!a.done())
        return;
    // The list is filled again so that it no longer offers the deleted order, and then the screen
    // is emptied for a new one.
    Load_Purchase_Order_Combo(cboOrder, client(), QStringLiteral("Data Entry"), QStringLiteral("Order_No"));
    cmdClear();
}

// Makes the screen ready for a new order of the same client; the client box is not touched.
void frmPOEntry::Clear_PO_Header()
{
    m_orderClient.clear();
    // With no order loaded headerSaved is false, so the detail page stays closed until a header is
    // saved or loaded.
    m_loadedOrder.clear();
    m_lock.unlock();
    // A new order's lines are required by today unless a date is given (an
    // order shown locked showed none of its own).
    if (txtRequiredDate->text().trimmed().isEmpty())
        txtRequiredDate->setText(shortDateText(QDate::currentDate()));
    // A new order's number may be typed again.
    Set_Control_Locked(cboOrder, false);
    // A new order starts with the configured type, not with the one chosen for the order before.
    Find_In_List(Default_PO_Type, cboOrderType);
    cboOrder->setCurrentIndex(-1);
    cboOrder->setEditText(QString());
    cboUnit->setEditText(QString());
    cboUnit2->setEditText(QString());
    txtQty2->clear();
    txtQty->clear();
    cboSupplier->clear();
    cboSupplier->setEditText(QString());
    m_header.clear();
    cboShipMode->setEditText(QString()); // no mode until one is chosen from its list
    txtReference->clear();
    for (QLabel *label : {lblCreatedBy, lblUpdated, lblUpdatedBy, lblReceived, lblReceipt})
        label->clear();
    lblCreated->setText(shortDateText(QDate::currentDate()));
    // A header saved after clearing is a new order's, whatever was shown before.
    lblStatus->setText(kOrderDataEntry);
    txtLineStatus->setText(QStringLiteral("WAITING"));
    for (QLineEdit *box : {txtLotNo, txtBatchNo, txtExpiry, txtProdDate, txtSize, txtColor, txtClass, txtWidth,
                           txtDepth, txtHeight, txtWeight})
        box->clear();
    // Leaves only the heading row, and the remembered highlight goes with the lines it pointed
    // into.
    grdOrder->setRows(1);
    m_highlightedRow = 0;
    // The order shown before may have withdrawn Save and Delete; a new one needs them back.
    setSaveDelete(true);
    // Set directly, since an order without number and lines cannot be released anyway.
    cmdRelease->setEnabled(false);
    cboLCno->clear();
    cboLCno->setEditText(QString());
    for (QLineEdit *date : {dtpLCexpiry, dtpETD, dtpETA, dtpLCreqdDate, dtpLCissueDate})
        date->clear();
    txtApprovalLevel->clear();
    cboShipFrom->setEditText(QString());
    cboShipTo->setEditText(QString());
    txtApprovalFlag->setText(QStringLiteral("N"));
    tabShip->setCurrentIndex(0);
}

void frmPOEntry::Print_Purchase_Order(bool preview)
{
    // Client and number are both needed to find the order, so each is checked first, and the
    // cursor goes to the one missing.
    if (client().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Invalid Client!"), Msg::Critical);
        return;
    }
    if (cboOrder->currentText().trimmed().isEmpty()) {
        refuseAt(cboOrder, QStringLiteral("Invalid Purchase Order!"), Msg::Critical);
        return;
    }
    // The template is looked up per client, so two clients can print the same order form
    // differently.
    const QString report = Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_PO"), QString(), true);
    // Lasts until the method returns, so it covers the preview or the printing too.
    WaitCursor wait;
    ReportClass &engine = Report_Engine();
    engine.reportName(report);
    // The report gets its parameters by number: 1 the client, 2 the order, 3 the user. Only these
    // keys are passed, so entries not yet saved do not reach it.
    engine.Parm_List(1, client());
    engine.Parm_List(2, cboOrder->currentText().trimmed());
    engine.Parm_List(3, signedOnUserId());
    if (preview)
        engine.Preview_Report();
    else
        engine.Print_Report();
}

// ---------------------------------------------------------------- release

void frmPOEntry::cmdRelease_Click()
{
    if (askBox(QStringLiteral("Release Purchase Order (For Receipt)?"), Msg::YesNo) != Msg::Yes)
        return;
    // Uses the rule last read for this client. A refused authorisation returns before the release
    // procedure is called, so the order keeps its status.
    if (PO_Authorisation_Required) {
        AuthoriserClass authoriser;
        if (authoriser.Authorised(Translate(QStringLiteral("Approve Purchase Order - ")) + cboOrder->currentText(),
                                  QStringLiteral("Y"), QString())) {
            Show_Message(QStringLiteral("Purchase Order Authorised"), {}, Msg::Information);
        } else {
            Show_Message(QStringLiteral("Purchase Order Not Authorised"), {}, Msg::Information);
            return;
        }
    }
    // The procedure decides whether the release is possible; the button's own check only rests on
    // what the screen shows.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("po_release_update"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboOrder->currentText(), C)
                                     .arg(signedOnUserId(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (a.done()) {
        // The status must be in the label before updateReleaseButton runs, because that method
        // reads it from there.
        lblStatus->setText(a.text(u"Status"));
        // Released: what the release stored (status, approval, who and
        // when) is read again; the button is offered no more, and the
        // cursor goes back to the order's number (never left on a button
        // that refuses).
        const bool hadFocus = cmdRelease->hasFocus();
        readStoredState();
        updateReleaseButton();
        // The focus was noted before the button was disabled, as Qt takes the focus from a
        // disabled widget and asking now would come too late.
        if (hadFocus && !cmdRelease->isEnabled())
            Set_Focus_Safe(cboOrder);
    } else {
        // Refused (released meanwhile elsewhere, say): shown as stored.
        readStoredState();
        // Shown after the stored state was read, so the order behind the message is already up to
        // date.
        a.show();
    }
}

} // namespace wms

#include "moc_frmPOEntry.cpp"
