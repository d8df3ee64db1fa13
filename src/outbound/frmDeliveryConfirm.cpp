// The delivery confirmation screen: modes, the order list by status, loading
// an order, detail pages, and the confirmations of delivery and transport
// orders with their side buttons.
#include "outbound/frmDeliveryConfirm.h"
#include "core/NumberBox.h"
#include "core/UnsavedEdits.h"
#include "core/ControlState.h"
#include "core/DocumentFind.h"
#include "core/Messages.h"
#include "core/ResultSet.h"


#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/PageTabFocus.h"
#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "session/SessionGlobals.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmDeliveryConfirm);

using namespace TypeCode;

namespace {



// Does nothing when no main frame exists. Callers pass Offer_Save, or Offer_Save together with the
// lock state, so the button follows the configuration and not just the order on screen.
void setSaveEnabled(bool enabled)
{
    if (MainFrame *frame = mainFrame())
        frame->setButtonEnabled(QStringLiteral("cmdSave"), enabled);
}

} // namespace

frmDeliveryConfirm::frmDeliveryConfirm(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmDeliveryConfirm"));
    setWindowTitle(QStringLiteral("Manage - Delivery Confirmation"));
    // Save's letter is left out at this point because Offer_Save is not read until Form_Load,
    // which then sets the letters again from letters().
    setToolbarLetters(QStringLiteral("CGO"));
    setCaptionFromStatusBar(true);
    build();
}

// Builds the boxes first and connects them last, since the handlers reach across panels. The list
// panel and the detail panel share one layout and are swapped by visibility, so grdSales can serve
// every detail page while grdOrder keeps its rows and marks behind it.
void frmDeliveryConfirm::build()
{
    auto *top = new QGridLayout;
    cboClient = makeCombo(this, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    cboStatus = makeCombo(this, QStringLiteral("cboStatus"), false);
    addField(top, 0, 0, QStringLiteral("Client"), cboClient);
    addField(top, 0, 1, QStringLiteral("Status"), cboStatus);
    tabOption = makeNamed<QTabBar>(this, QStringLiteral("tabOption"));
    addKeyedTab(tabOption, QStringLiteral("Delivery Status"), QStringLiteral("HEADER"));

    fraSalesOrder = makeNamed<QGroupBox>(this, QStringLiteral("fraSalesOrder"));
    auto *list = new QVBoxLayout(fraSalesOrder);
    grdOrder = makeNamed<FlexGrid>(fraSalesOrder, QStringLiteral("grdOrder"));
    fraOrder = makeNamed<QGroupBox>(fraSalesOrder, QStringLiteral("fraOrder"));
    list->addWidget(grdOrder, 1);
    list->addWidget(fraOrder);
    auto *g = new QGridLayout(fraOrder);
    auto line = [this](const char *name) { return makeLineEdit(fraOrder, QString::fromLatin1(name)); };
    cboSalesOrder = makeCombo(fraOrder, QStringLiteral("cboSalesOrder"));
    upperCaseTyping(cboSalesOrder);
    lblOrder = makeLabel(fraOrder, QStringLiteral("Sales Order"), QStringLiteral("lblOrder"));
    cboDO = makeCombo(fraOrder, QStringLiteral("cboDO"));
    upperCaseTyping(cboDO);
    cboCustomer = makeCombo(fraOrder, QStringLiteral("cboCustomer"), false);
    txtCustomer = line("txtCustomer");
    // The customer's name, shown beside its code: no save reads it.
    makeReadOnly(txtCustomer);
    txtStatus = line("txtStatus");
    makeReadOnly(txtStatus);
    txtDeliveryDate = line("txtDeliveryDate");
    txtDespatchDate = line("txtDespatchDate");
    lblDeliveryDate = makeLabel(fraOrder, QStringLiteral("Delivery Date"), QStringLiteral("lblDeliveryDate"));
    lblDespatchDate = makeLabel(fraOrder, QStringLiteral("Despatch Date"), QStringLiteral("lblDespatchDate"));
    txtDeliveredDate = line("txtDeliveredDate");
    cboDeliveredTime = makeCombo(fraOrder, QStringLiteral("cboDeliveredTime"));
    txtInvoice = line("txtInvoice");
    txtInvoiceDate = line("txtInvoiceDate");
    txtRecipient = line("txtRecipient");
    txtRecipientID = line("txtRecipientID");
    // Ties three boxes to result column names. Load_Confirm_Order fills them through load(), and
    // both confirmation calls read them back with text() under these same names, so a name changed
    // here must change in Confirm_Delivery_Order and Confirm_Transport_Order too.
    m_confirmation.bind(txtInvoice, QStringLiteral("invoice_no"))
        .bind(txtRecipient, QStringLiteral("Recipient"))
        .bind(txtRecipientID, QStringLiteral("recipientid"));
    txtRemark = line("txtRemark");
    chkServiceNonBillable = makeNamed<QCheckBox>(fraOrder, QStringLiteral("chkServiceNonBillable"));
    chkServiceNonBillable->setText(QStringLiteral("Service NonBillable"));
    cboPalletType = makeCombo(fraOrder, QStringLiteral("cboPalletType"));
    txtPalletQty = line("txtPalletQty");
    takeNumbersOnly(txtPalletQty);
    txtCarrier = line("txtCarrier");
    cboShipper = makeCombo(fraOrder, QStringLiteral("cboShipper"), false);
    txtShipperName = line("txtShipperName");
    cboBillingParty = makeCombo(fraOrder, QStringLiteral("cboBillingParty"), false);
    txtBillingName = line("txtBillingName");
    cboPickup = makeCombo(fraOrder, QStringLiteral("cboPickup"), false);
    txtPickupName = line("txtPickupName");
    // The index ties each button to a date box: 0 is the delivered date, 1 the despatch date, 2
    // the invoice date. The order differs from the layout, where button 1 sits a row above button
    // 0, and dateFields further down must keep the same order.
    for (int i = 0; i < 3; ++i) {
        cmdDate[i] = makeNamed<QPushButton>(fraOrder, QStringLiteral("cmdDate(%1)").arg(i));
        cmdDate[i]->setText(QStringLiteral("..."));
    }
    describeButton(cmdDate[0], QStringLiteral("Choose ") + QStringLiteral("Delivered Date"));
    describeButton(cmdDate[1], QStringLiteral("Choose ") + QStringLiteral("Despatch Date"));
    describeButton(cmdDate[2], QStringLiteral("Choose ") + QStringLiteral("Invoice Date"));
    g->addWidget(lblOrder, 0, 0);
    g->addWidget(cboSalesOrder, 0, 1);
    addField(g, 0, 1, QStringLiteral("Delivery Order"), cboDO);
    addField(g, 1, 0, QStringLiteral("Customer"), cboCustomer);
    g->addWidget(txtCustomer, 1, 2, 1, 2);
    addField(g, 1, 2, QStringLiteral("Status"), txtStatus);
    g->addWidget(lblDeliveryDate, 2, 0);
    g->addWidget(txtDeliveryDate, 2, 1);
    g->addWidget(lblDespatchDate, 2, 2);
    g->addWidget(txtDespatchDate, 2, 3);
    g->addWidget(cmdDate[1], 2, 4);
    addField(g, 3, 0, QStringLiteral("Delivered Date"), txtDeliveredDate);
    g->addWidget(cmdDate[0], 3, 2);
    addField(g, 3, 2, QStringLiteral("Delivered Time"), cboDeliveredTime);
    addField(g, 4, 0, QStringLiteral("Invoice #"), txtInvoice);
    addField(g, 4, 1, QStringLiteral("Invoice Date"), txtInvoiceDate);
    g->addWidget(cmdDate[2], 4, 4);
    addField(g, 5, 0, QStringLiteral("Acknowledged by"), txtRecipient);
    g->addWidget(txtRecipientID, 5, 2);
    addField(g, 6, 0, QStringLiteral("Remarks"), txtRemark, 3);
    addField(g, 7, 0, QStringLiteral("Pallet Type"), cboPalletType);
    addField(g, 7, 1, QStringLiteral("Pallet Quantity"), txtPalletQty);
    g->addWidget(chkServiceNonBillable, 7, 4);
    addField(g, 8, 0, QStringLiteral("Carrier"), txtCarrier);
    addField(g, 9, 0, QStringLiteral("Shipper"), cboShipper);
    g->addWidget(txtShipperName, 9, 2);
    addField(g, 10, 0, QStringLiteral("Billing Party"), cboBillingParty);
    g->addWidget(txtBillingName, 10, 2);
    addField(g, 11, 0, QStringLiteral("Pickup Point"), cboPickup);
    g->addWidget(txtPickupName, 11, 2);

    fraDetail = makeNamed<QGroupBox>(this, QStringLiteral("fraDetail"));
    fraDetail->setTitle(QStringLiteral("Sales Order Details"));
    auto *d = new QVBoxLayout(fraDetail);
    grdSales = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdSales"));
    d->addWidget(grdSales);

    auto *buttons = new QHBoxLayout;
    cmdVAService = makeNamed<QPushButton>(this, QStringLiteral("cmdVAService"));
    cmdVAService->setText(QStringLiteral("VA Services"));
    cmdDebitNote = makeNamed<QPushButton>(this, QStringLiteral("cmdDebitNote"));
    cmdDebitNote->setText(QStringLiteral("Job Billing"));
    cmdFileAttachment = makeNamed<QPushButton>(this, QStringLiteral("cmdFileAttachment"));
    cmdFileAttachment->setText(QStringLiteral("File Attachment"));
    for (QPushButton *b : {cmdVAService, cmdDebitNote, cmdFileAttachment})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabOption);
    layout->addWidget(fraSalesOrder, 1);
    layout->addWidget(fraDetail, 1);
    layout->addLayout(buttons);
    // The screen opens on the list page. tabOption_Click shows one of the two panels and hides the
    // other from then on.
    fraDetail->setVisible(false);

    // Connected only now, after the panels and grids exist. QTabBar makes its first added tab
    // current and emits currentChanged, so a connection made before that tab was added would have
    // run tabOption_Click on panels not yet built.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(grdOrder, &FlexGrid::cellClicked, this, [this] { grdOrder_Click(); });
    connect(cmdDebitNote, &QPushButton::clicked, this, [this] { cmdDebitNote_Click(); });
    connect(cmdVAService, &QPushButton::clicked, this, [this] { cmdVAService_Click(); });
    connect(cmdFileAttachment, &QPushButton::clicked, this, [this] {
        Show_File_Attachments(QStringLiteral("SALESORDER-POD"), cboClient->currentText(), cboSalesOrder->currentText());
    });
    // activated fires for a choice made by the user, not for one made in code. Loading an order
    // therefore selects the customer without this lookup and takes the name from the order's own
    // row.
    connect(cboCustomer, &QComboBox::activated, this, [this] {
        txtCustomer->setText(Get_Customer_Name(cboClient->currentText(), cboCustomer->currentText()));
    });
    QLineEdit *dateFields[3] = {txtDeliveredDate, txtDespatchDate, txtInvoiceDate};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *field = dateFields[i];
        connect(cmdDate[i], &QPushButton::clicked, this, [field] {
            Popup_Date_Select(field->text(), field, {field->x(), field->y()});
        });
    }
    // A date typed shows in the screens' date form once taken; one the date
    // reader cannot read stays as typed, and Save names it.
    for (QLineEdit *field : {txtDeliveryDate, txtDespatchDate, txtDeliveredDate, txtInvoiceDate}) {
        // setText resets the modified flag, so a date put there by loading an order is not
        // rewritten, and a typed one is rewritten once, not each time the box is left.
        onFocusOut(field, [field] {
            const QDate date = boxDate(field->text());
            if (date.isValid() && field->isModified())
                field->setText(shortDateText(date));
        });
    }
    clientLookupBox(cboClient);
    // A client typed and left lists its own orders as one chosen from the
    // lookup does (an unknown one is said and kept by the box's check).
    onFocusOut(cboClient, [this] {
        // m_listClient is the client whose orders were last listed. Leaving the box with the same
        // code, in whatever case, does nothing, so tabbing through the field neither reloads the
        // list nor drops the order shown.
        const QString client = cboClient->currentText().trimmed();
        if (client.compare(m_listClient, Qt::CaseInsensitive) == 0)
            return;
        // A blank client skips this check and goes on to cboClient_Chosen, where Load_Order_List
        // empties the grid and stops.
        if (!client.isEmpty() && checkedClientName(cboClient).isEmpty())
            return;
        cboClient_Chosen();
    });
    cboClient->onDropDown = [this] {
        QString search = cboClient->currentText();
        // A list escaped (nothing chosen) drops nothing shown or typed.
        if (!Select_Client(cboClient, search))
            return;
        grdOrder->setRows(grdOrder->FixedRows());
        cboClient_Chosen();
    };
    cboStatus->onDropDown = [this] {
        // The order shown is dropped while the old list is still in place, so its highlight is
        // taken off before the new status replaces the rows.
        cmdClear();
        Popup_Select_Row(QStringLiteral("PARAMETER"), cboStatus, {QStringLiteral("DELIVERY_SO_STATUS")});
        Load_Order_List();
    };
    // A number picked here is searched by delivery order alone: the sales order box is emptied
    // first because the lookup in Load_Confirm_Order sends that box too. No key box is passed, as
    // the number was picked and not typed.
    cboDO->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("DELIVERY ORDER"), cboDO,
                         {cboClient->currentText(), cboDO->currentText(), QStringLiteral("DO")});
        if (!cboDO->currentText().trimmed().isEmpty()) {
            cboSalesOrder->setCurrentText(QString());
            Load_Confirm_Order(cboDO->currentText());
        }
    };
    // The document's key: cboClient and cboDO (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    // A typed key passes its own box and a name for it, so Load_Confirm_Order can word the message
    // when nothing is found and put the trimmed key back into the box.
    loadTypedKey(cboDO, [this] {
        cboSalesOrder->setCurrentText(QString());
        Load_Confirm_Order(cboDO->currentText(), cboDO, QStringLiteral("Delivery order"));
    });
    // Passing cboSalesOrder as the key box also changes the query in delivery mode: the number
    // then goes only into the sales order argument and the delivery order argument is sent blank.
    loadTypedKey(cboSalesOrder, [this] {
        Load_Confirm_Order(cboSalesOrder->currentText(), cboSalesOrder,
                           Confirm_Mode == u"TO" ? QStringLiteral("Transport order") : QStringLiteral("Sales order"));
    });
    cboSalesOrder->onDropDown = [this] {
        if (Confirm_Mode == u"TO")
            Popup_Select_Row(QStringLiteral("TRANSPORT"), cboSalesOrder,
                             {cboClient->currentText(), cboSalesOrder->currentText(), QStringLiteral("OPEN")});
        else
            Popup_Select_Row(QStringLiteral("DELIVERY ORDER"), cboSalesOrder,
                             {cboClient->currentText(), cboSalesOrder->currentText(), QStringLiteral("SO")});
        if (!cboSalesOrder->currentText().trimmed().isEmpty())
            Load_Confirm_Order(cboSalesOrder->currentText());
    };
    cboDeliveredTime->onDropDown = [this] {
        Popup_Select(QStringLiteral("TIME_INTERVAL"), cboDeliveredTime, cboDeliveredTime->currentText(), QString(),
                     QString());
    };
    cboPalletType->onDropDown = [this] { Select_Parameter(QStringLiteral("PALLET_TYPE"), cboPalletType); };
}

// Works out the toolbar from two conditions: Save's letter S is added only when the configuration
// offers Save and the order shown is not locked. Form_Activate and tabOption_Click ask for it
// again, so a page change keeps the toolbar in step with the lock.
QString frmDeliveryConfirm::letters() const
{
    return Offer_Save && !m_orderLocked ? QStringLiteral("CGOS") : QStringLiteral("CGO");
}

// Sets the starting state but loads no orders: Confirm_Mode is not settled until the first
// Form_Activate, and the list query needs it.
void frmDeliveryConfirm::Form_Load()
{
    Setup_Confirm_Grid(QStringLiteral("HEADER"));
    First_Activation = true;
    cboStatus->clear();
    // The list starts on the one status whose orders load unlocked in delivery mode;
    // Load_Confirm_Order compares against this same text.
    cboStatus->addItem(QStringLiteral("DO PRINT"));
    cboStatus->setCurrentIndex(0);
    txtDeliveredDate->clear();
    txtInvoiceDate->clear();
    cboDeliveredTime->clear();
    // The default client has to be in the box before readClientSettings runs, since both settings
    // are looked up by its code.
    Default_Current_Client(cboClient);
    // Save is offered only when the setting reads N after trimming and upper-casing, so " n "
    // counts as N. A blank or any other value withholds Save from the toolbar and makes cmdSave
    // return at once.
    Offer_Save = Read_System_Config(QStringLiteral("DELIVERY LOGSERVICE"), QString()).trimmed().toUpper() == u"N";
    setToolbarLetters(letters());
    readClientSettings();
    cmdVAService->setEnabled(false);
    cmdDebitNote->setEnabled(false);
}

// Both flags belong to the client in the box and must be read again whenever it changes.
// Batch_Confirm is true only for the value Y. VA_Service_Allowed stays false for a blank client,
// without asking the database.
void frmDeliveryConfirm::readClientSettings()
{
    const QString client = cboClient->currentText().trimmed();
    Batch_Confirm = Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_PARAMETER"),
                                         QStringLiteral("DO_BATCH_CONFIRM"))
                        .trimmed()
                        .toUpper()
                    == u"Y";
    VA_Service_Allowed = !client.isEmpty() && Check_Value_Add_Activity(client);
}

void frmDeliveryConfirm::cboClient_Chosen()
{
    Load_Customer_Combo(cboCustomer, cboClient->currentText(), false);
    // Read before the list is loaded, because followOrderInList, which ends that load, treats bold
    // rows differently when Batch_Confirm is on.
    readClientSettings();
    // An order shown of another client goes with that client's list: nothing
    // of it stays below the new client's orders for a save to confirm.
    if (!m_orderClient.isEmpty() && m_orderClient.compare(cboClient->currentText().trimmed(), Qt::CaseInsensitive) != 0)
        cmdClear();
    // The list shows the chosen client's orders, never the previous client's or none.
    Load_Order_List();
}

// The toolbar is set on each activation, but the mode and its list are set up only on the first,
// so coming back to the screen keeps the order and the page as they were left.
void frmDeliveryConfirm::Form_Activate()
{
    Set_Toolbar(formName(), windowTitle(), letters());
    if (First_Activation) {
        // The mode comes from the form's tag: g_fTOConfirm gives TO and anything else gives DO. It
        // must be set before Setup_Confirm_Mode, where the labels, tabs, key box and list query
        // all depend on it.
        Confirm_Mode = Tag(this) == u"g_fTOConfirm" ? QStringLiteral("TO") : QStringLiteral("DO");
        Setup_Confirm_Mode();
        // Called by hand because Setup_Confirm_Mode blocks the tab bar's signals, so its return to
        // the first tab does not reach this handler.
        tabOption_Click();
    }
    First_Activation = false;
}

// Fits the one form to its mode: labels, tabs and which key boxes are open. In TO mode the sales
// order box holds the transport order number and the delivery order box is disabled, which is why
// other methods pick their key by Confirm_Mode.
void frmDeliveryConfirm::Setup_Confirm_Mode()
{
    cmdClear();
    // These three only show what the loaded order holds, so they are disabled in both modes.
    // lockOrderShown finds them disabled and leaves them out of its lock.
    for (LookupCombo *c : {cboShipper, cboBillingParty, cboPickup})
        c->setEnabled(false);
    // Removing, adding and selecting tabs can emit currentChanged, which would run tabOption_Click
    // halfway through the setup. The block lasts to the end of the method.
    const QSignalBlocker block(tabOption);
    // The first tab stays, with its HEADER key, and is only renamed below. The tabs after it are
    // rebuilt for the mode.
    while (tabOption->count() > 1)
        tabOption->removeTab(1);
    // The middle date button chooses the date its label names in this mode.
    describeButton(cmdDate[1], QStringLiteral("Choose ") + Confirm_Mode == u"DO" ? QStringLiteral("Despatch Date") : QStringLiteral("Delivery Date"));
    if (Confirm_Mode == u"DO") {
        tabOption->setTabText(0, QStringLiteral("Delivery Status"));
        lblDeliveryDate->setText(QStringLiteral("Delivery Date"));
        lblDespatchDate->setText(QStringLiteral("Despatch Date"));
        lblOrder->setText(QStringLiteral("Sales Order"));
        cboDO->setEnabled(true);
        for (LookupCombo *c : {cboShipper, cboBillingParty, cboPickup})
            c->clear();
        addKeyedTab(tabOption, QStringLiteral("SO Details"), QStringLiteral("SODETAIL"), Translate(QStringLiteral("Sales Order Details")));
        addKeyedTab(tabOption, QStringLiteral("DO Details"), QStringLiteral("DODETAIL"),
               Translate(QStringLiteral("Delivery Order Details")));
    } else {
        tabOption->setTabText(0, QStringLiteral("Order Status"));
        lblDeliveryDate->setText(QStringLiteral("Pick Up Date"));
        lblDespatchDate->setText(QStringLiteral("Delivery Date"));
        lblOrder->setText(QStringLiteral("Transport Order"));
        cboDO->setEnabled(false);
        // Without a login the group is blank instead of a null pointer being read.
        const QString group = Current_Login() ? Current_Login()->User_Group : QString();
        for (LookupCombo *c : {cboShipper, cboBillingParty, cboPickup})
            Load_Client_Combo(c, group);
        addKeyedTab(tabOption, QStringLiteral("Transport Details"), QStringLiteral("TODETAIL"),
               Translate(QStringLiteral("Transport Order Details")));
    }
    tabOption->setCurrentIndex(0);
    Load_Order_List();
}

// Chooses the grid layout for a page key; SODETAIL, for example, becomes the layout
// DELIVERYCFMSODETAIL. The detail pages share grdSales, so the layout must be set before each
// load. A key not named here leaves both grids alone.
void frmDeliveryConfirm::Setup_Confirm_Grid(const QString &pageKey)
{
    if (pageKey == u"HEADER")
        Setup_Gridbox(QStringLiteral("DELIVERYCFMHEADER"), 0, grdOrder, this);
    else if (pageKey == u"SODETAIL" || pageKey == u"DODETAIL")
        Setup_Gridbox(QStringLiteral("DELIVERYCFM") + pageKey, 3, grdSales, this);
    else if (pageKey == u"TODETAIL")
        Setup_Gridbox(QStringLiteral("DELIVERYCFMTODETAIL"), 2, grdSales, this);
}

// Reloads the order grid for the client, mode and status now in the boxes, then marks the order
// shown if it is among the rows. A blank client leaves an empty list.
void frmDeliveryConfirm::Load_Order_List()
{
    List_Status = cboStatus->currentText();
    // Recorded before the early return for a blank client, so the focus check on cboClient
    // compares against what the list really stands for, even when that is nothing.
    m_listClient = cboClient->currentText().trimmed();
    grdOrder->setRows(grdOrder->FixedRows());
    // The rows are gone, so the remembered highlight has to go too; otherwise the next highlight
    // would take the bold off an unrelated row in the new list.
    Previous_Row = 0;
    // A blank status lists the orders in every status.
    if (cboClient->currentText().trimmed().isEmpty())
        return;
    WaitCursor wait;
    // Pending events are handled here, and a false answer ends the load before the grid is used
    // again.
    if (!letEventsRun(this))
        return;
    Load_Grid(grdOrder, Procedure_Call_Text(QStringLiteral("orderlist_get"))
                            .arg(cboClient->currentText(), C)
                            .arg(Confirm_Mode, C)
                            .arg(List_Status, C));
    followOrderInList();
}

// Brings the grid's current row into line with the order in the key box. Load_Order_List, cmdClear
// and Load_Confirm_Order finish with it, after the keys have their final text, because the text is
// all it goes by.
void frmDeliveryConfirm::followOrderInList()
{
    const QString shown = (Confirm_Mode == u"TO" ? cboSalesOrder->currentText() : cboDO->currentText()).trimmed();
    // Column 0 holds the order number. Row 0 is the heading, so 0 can stand for both a blank key
    // and an order that is not in the list.
    const int row = shown.isEmpty() ? 0 : Index_In_Array(shown, grdOrder, 0);
    if (Batch_Confirm) {
        // Bold marks the orders chosen for the batch: only the current row follows.
        grdOrder->setRow(row);
        return;
    }
    // The row is already current and highlighted, as after a click on it, so neither the bold nor
    // the scroll position is disturbed.
    if (row > 0 && row == Previous_Row && grdOrder->Row() == row)
        return;
    if (row == 0) {
        // The bounds check matters when the list has become shorter since the highlight was set:
        // Previous_Row may then lie past the last row.
        if (Previous_Row > 0 && Previous_Row < grdOrder->Rows())
            Set_Grid_Row_Bold(grdOrder, Previous_Row, false);
        Previous_Row = 0;
        grdOrder->setRow(0);
        return;
    }
    grdOrder->setRow(row);
    Previous_Row = Highlight_Grid_Row(Previous_Row, grdOrder);
    // Grid rows count the heading but the model's rows do not, so grid row 5 is model row 4.
    grdOrder->scrollTo(grdOrder->model()->index(row - 1, 0));
}

// Locks or frees the boxes of the order and sets Save to match. m_orderLocked is set as well
// because cmdSave and letters() read it, so a save that does not come through the button is held
// back too.
void frmDeliveryConfirm::lockOrderShown(bool locked)
{
    m_orderLocked = locked;
    if (locked) {
        // Every box of the order: the database takes none of them on a
        // confirmed order. Its keys stay open for the next order, and boxes
        // this mode greys already stay as they are.
        QList<QWidget *> keep{cboSalesOrder, cboDO};
        for (QWidget *w : fraOrder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!w->isEnabled())
                keep.append(w);
        m_lock.lock(QList<QWidget *>{fraOrder}, keep);
    } else {
        m_lock.unlock();
    }
    setSaveEnabled(Offer_Save && !locked);
}

// Loads the order on the clicked row. In batch mode the click also turns the row's bold on or off,
// and that bold is the only record of which orders Confirm_Delivery_Orders will send.
void frmDeliveryConfirm::grdOrder_Click()
{
    // Fewer than two rows means there is only the heading, and row 0 is the heading itself;
    // neither is an order.
    if (grdOrder->Rows() < 2 || grdOrder->Row() < 1)
        return;
    const int row = grdOrder->Row();
    bool unmarked = false;
    if (Batch_Confirm) {
        // CellFontBold answers for the current cell, so the column has to be set before it is
        // read. Column 0 is also the one Confirm_Delivery_Orders tests later.
        grdOrder->setCol(0);
        const bool bold = !grdOrder->CellFontBold();
        Set_Grid_Row_Bold(grdOrder, row, bold);
        unmarked = !bold;
    } else {
        Previous_Row = Highlight_Grid_Row(Previous_Row, grdOrder);
    }
    // The number is taken before cmdClear can run, since that moves the grid's current row back to
    // 0.
    const QString orderNo = grdOrder->TextMatrix(row, 0);
    if (unmarked)
        cmdClear();
    // A listed delivery order is found by its own number, never narrowed by
    // the sales order of the order shown before.
    if (Confirm_Mode == u"DO")
        cboSalesOrder->setCurrentText(QString());
    Load_Confirm_Order(orderNo);
}

// Looks an order up and fills the screen from it. The order of steps matters: query, check that
// something was found, clear the old order, fill the boxes, lock if needed, then move the list's
// mark. keyBox is given when the number was typed, and decides how it is searched and reported.
void frmDeliveryConfirm::Load_Confirm_Order(const QString &orderNo, QWidget *keyBox, const QString &what)
{
    // Save stays withheld where the setting does not offer it.
    setSaveEnabled(Offer_Save);
    std::optional<ResultSet> rows;
    if (Confirm_Mode == u"TO")
        rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_transport_order_get"))
                              .arg(cboClient->currentText(), C)
                              .arg(QStringLiteral("OPEN"), C)
                              .arg(orderNo, C));
    else
        // A number typed as the sales order is read as one (or as its
        // delivery order's number), never as a delivery order alone.
        rows = ExecuteSQL(QStringLiteral("get_do2 ") + SQL_Value(cboClient->currentText(), C) + QStringLiteral(" , ")
                          + SQL_Value(cboSalesOrder->currentText(), C) + QStringLiteral(" , ")
                          + SQL_Value(keyBox == cboSalesOrder ? QString() : orderNo, C));
    // The order is looked up first: a key typed that finds nothing is named
    // and leaves nothing of the order before (what the user typed over none
    // stays); one found replaces the order before, over what is typed only
    // once the user agrees.
    if (keyBox)
        setControlText(keyBox, orderNo.trimmed());
    if (!documentFound(rows, keyBox, what, [this] { Clear_Order_Fields(); })) {
        // Unless the typed key was kept back, the list's mark is moved to match whatever the key
        // boxes hold now.
        if (!keyLoadKeptBack(keyBox))
            followOrderInList();
        return;
    }
    Clear_Order_Fields();
    // Clear_Order_Fields empties cboDO, so a delivery order typed there has to be written back
    // after the clear.
    if (keyBox)
        setControlText(keyBox, orderNo.trimmed());
    // The last row is used when several come back: 3 rows give r = 2. This counts on documentFound
    // having turned away an empty result, because 0 rows would give -1.
    const int r = rows->rowCount() - 1;
    // A column absent from the result reads as blank, so the same code can ask for fields that not
    // every procedure returns.
    auto value = [&](QStringView column) { return rows->hasColumn(column) ? rows->text(r, column) : QString(); };
    // Shows a code even when the combo's list lacks it: findText then gives -1, and the code is
    // inserted at position 0 and selected. A blank code leaves the combo as Clear_Order_Fields
    // left it.
    auto select = [](LookupCombo *combo, const QString &code) {
        if (code.isEmpty())
            return;
        int i = combo->findText(code);
        if (i < 0) {
            combo->insertItem(0, code);
            i = 0;
        }
        combo->setCurrentIndex(i);
    };
    if (Confirm_Mode == u"TO") {
        Set_Combo_Text(cboSalesOrder, orderNo);
        select(cboShipper, value(u"shipper_code"));
        select(cboBillingParty, value(u"bill_code"));
        select(cboPickup, value(u"src_code"));
        select(cboCustomer, value(u"dest_code"));
        txtStatus->setText(value(u"Order_Status"));
        txtShipperName->setText(value(u"shipper_name"));
        txtBillingName->setText(value(u"bill_name"));
        txtPickupName->setText(value(u"src_name"));
        txtCustomer->setText(value(u"dest_name"));
        txtRemark->setText(value(u"ship_instruction"));
        txtCarrier->setText(value(u"Carrier"));
    } else {
        // Both keys are taken from the row found, so an order looked up by either number ends up
        // showing both, and a later save sends the matching pair.
        Set_Combo_Text(cboDO, value(u"delivery"));
        txtStatus->setText(value(u"Status"));
        Set_Combo_Text(cboSalesOrder, value(u"sales_order"));
        select(cboCustomer, value(u"Customer"));
        txtCustomer->setText(value(u"customer_name"));
        txtDespatchDate->setText(shownDate(value(u"despatch_date")));
        txtDeliveryDate->setText(shownDate(value(u"delivery_date")));
        txtRemark->setText(value(u"Remark"));
        chkServiceNonBillable->setChecked(value(u"service_nonbillable") == u"Y");
    }
    // The delivered time as it was given: none when none was (the delivered
    // moment's midnight is no time anyone gave).
    txtDeliveredDate->setText(shownDate(value(u"delivered_date")));
    Set_Combo_Text(cboDeliveredTime, value(u"delivered_time").trimmed());
    // When present, these two columns replace what the boxes got above. In TO mode the boxes are
    // labelled Pick Up Date and Delivery Date, so etd_date shows as the pick-up and eta_date as
    // the delivery.
    if (rows->hasColumn(u"etd_date"))
        txtDeliveryDate->setText(shownDate(value(u"etd_date")));
    if (rows->hasColumn(u"eta_date"))
        txtDespatchDate->setText(shownDate(value(u"eta_date")));
    txtInvoiceDate->setText(shownDate(value(u"invoice_date")));
    m_confirmation.load(*rows, r);
    // Remembers whose order is on screen, so cboClient_Chosen can drop it when another client is
    // chosen.
    m_orderClient = cboClient->currentText().trimmed();
    const bool hasOrder = !cboSalesOrder->currentText().trimmed().isEmpty();
    // Clear_Order_Fields has already disabled this button, so skipping the line keeps it disabled
    // for a client without the service.
    if (VA_Service_Allowed)
        cmdVAService->setEnabled(hasOrder);
    cmdDebitNote->setEnabled(hasOrder);
    // A delivery order confirmed or closed already shows as it stands.
    const QString status = txtStatus->text().trimmed();
    // An order with a blank status or exactly DO PRINT stays open for saving. Other statuses lock
    // it, provided it has a sales order. Transport orders are not locked here.
    if (Confirm_Mode == u"DO" && hasOrder && !status.isEmpty() && status != u"DO PRINT")
        lockOrderShown(true);
    followOrderInList();
}

// Empties the order's boxes but leaves the client, the status filter and cboSalesOrder alone.
// Load_Confirm_Order relies on that while replacing one order with another; cmdClear empties
// cboSalesOrder itself.
void frmDeliveryConfirm::Clear_Order_Fields()
{
    for (LookupCombo *c : {cboCustomer, cboDO, cboDeliveredTime, cboPalletType}) {
        c->clear();
        c->setCurrentText(QString());
    }
    m_confirmation.clear();
    m_orderClient.clear();
    for (QLineEdit *e : {txtCustomer, txtDeliveryDate, txtDespatchDate, txtDeliveredDate, txtInvoiceDate, txtRemark,
                         txtShipperName, txtBillingName, txtPickupName, txtPalletQty, txtCarrier, txtStatus})
        e->clear();
    // Only the selection is dropped. In TO mode the lists were filled once by Setup_Confirm_Mode
    // and are needed for the next order, so clear() would lose them.
    for (LookupCombo *c : {cboShipper, cboBillingParty, cboPickup})
        c->setCurrentIndex(-1);
    chkServiceNonBillable->setChecked(false);
    cmdVAService->setEnabled(false);
    cmdDebitNote->setEnabled(false);
    // An empty screen must not stay locked. Releasing the lock also gives Save back where the
    // configuration offers it.
    if (m_orderLocked)
        lockOrderShown(false);
}

// Starts by showing the list page and emptying the detail grid, then switches to the detail panel
// only if a detail page passes its checks and loads. An early return therefore leaves the list
// showing.
void frmDeliveryConfirm::tabOption_Click()
{
    Set_Toolbar(formName(), windowTitle(), letters());
    fraSalesOrder->setVisible(true);
    fraDetail->setVisible(false);
    // One row is the heading, so the lines of the page shown before do not linger under the next
    // one.
    grdSales->setRows(1);
    const QString key = currentTabKey(tabOption);
    // Changing the tab emits currentChanged and runs this method again for the HEADER page, which
    // leaves the list panel visible before the message appears.
    auto back = [this](const QString &message) {
        // Back on the list before it is said: the tab and its page agree while the box shows.
        tabOption->setCurrentIndex(0);
        titledBox(message, Msg::Critical);
    };
    if (key == u"DODETAIL") {
        if (cboDO->currentText().trimmed().isEmpty())
            return back(QStringLiteral("Please select order "));
        if (Confirm_Mode == u"TO")
            return back(QStringLiteral("Selection is not valid for Transport Order "));
        fraDetail->setTitle(Translate(QStringLiteral("Delivery Order Details")));
        Setup_Confirm_Grid(key);
        Load_Grid(grdSales, Procedure_Call_Text(QStringLiteral("delivery_detail_get"))
                                .arg(cboClient->currentText(), C)
                                .arg(QString(), C)
                                .arg(QString(), C)
                                .arg(cboDO->currentText(), C));
    } else if (key == u"SODETAIL" || key == u"TODETAIL") {
        // One check serves both pages because cboSalesOrder holds the transport order number in TO
        // mode.
        if (cboSalesOrder->currentText().trimmed().isEmpty())
            return back(QStringLiteral("Please specify order number "));
        Setup_Confirm_Grid(key);
        if (Confirm_Mode == u"TO") {
            fraDetail->setTitle(Translate(QStringLiteral("Transport Order Details")));
            Load_Grid(grdSales, Procedure_Call_Text(QStringLiteral("tms_transport_detail_get"))
                                    .arg(cboClient->currentText(), C)
                                    .arg(cboSalesOrder->currentText(), C)
                                    .arg(QString(), C)
                                    .arg(QStringLiteral("DELIVERYCFMTODETAIL"), C));
        } else {
            fraDetail->setTitle(Translate(QStringLiteral("Sales Order Details")));
            Load_Grid(grdSales, Procedure_Call_Text(QStringLiteral("exec get_sales_details"))
                                    .arg(cboClient->currentText(), C)
                                    .arg(QString(), C)
                                    .arg(cboSalesOrder->currentText(), C)
                                    .arg(QString(), C)
                                    .arg(QStringLiteral("DELIVERYCFMSODETAIL"), C));
        }
    } else {
        // The HEADER page needs nothing more: the panels were already set at the top.
        return;
    }
    fraSalesOrder->setVisible(false);
    fraDetail->setVisible(true);
}

// Toolbar --------------------------------------------------------------------------

// Find loads the order given; without one it lists the client's orders.
void frmDeliveryConfirm::cmdGet()
{
    // In delivery mode only the delivery order box decides. With a sales order filled in and no
    // delivery order, Find lists the client's orders.
    const QString orderNo = Confirm_Mode == u"TO" ? cboSalesOrder->currentText() : cboDO->currentText();
    if (orderNo.trimmed().isEmpty())
        Load_Order_List();
    else
        Load_Confirm_Order(orderNo);
}

// Empties both key boxes before followOrderInList runs. With the key blank that method finds row 0
// and, outside batch mode, takes the highlight off the previous row. In batch mode the bold marks
// survive a clear.
void frmDeliveryConfirm::cmdClear()
{
    cboSalesOrder->clear();
    cboSalesOrder->setCurrentText(QString());
    Clear_Order_Fields();
    followOrderInList();
}

void frmDeliveryConfirm::cmdHelp()
{
    Show_Help(QStringLiteral("DESPATCH MODULE"), this);
}

void frmDeliveryConfirm::cmdPostIt()
{
    if (!cboSalesOrder->currentText().trimmed().isEmpty())
        Show_PostIt(cboClient->currentText(), QStringLiteral("SALESORDER"), cboSalesOrder->currentText(), false);
}

// Checks what both modes share, then hands over to the confirmation for the mode. The date check
// comes first because the confirmations read the boxes with boxDate, which gives no valid date for
// text it cannot read.
void frmDeliveryConfirm::cmdSave()
{
    // The database decides; the screen offers Save only where the setting does.
    if (!Offer_Save || m_orderLocked)
        return;
    // A date typed that is none is named, never sent as no date.
    if (!dateBoxesValid({txtDeliveryDate, txtDespatchDate, txtDeliveredDate, txtInvoiceDate}))
        return;
    // The confirmations show messages and may let events run, during which the form can be
    // destroyed. The pointer then turns null, and the test below stops before it touches any
    // member.
    const QPointer<QWidget> form(this);
    if (Confirm_Mode == u"TO")
        Confirm_Transport_Order();
    else
        Confirm_Delivery_Orders();
    // Confirmed and cleared: the next order is typed into the key box.
    if (form && cboSalesOrder->currentText().trimmed().isEmpty() && cboDO->currentText().trimmed().isEmpty())
        focusKeyBoxAfterSaveClear(this);
}

// Confirms either the order on screen or, in batch mode, each bold row of the list. The list is
// reloaded and the screen cleared only after success.
void frmDeliveryConfirm::Confirm_Delivery_Orders()
{
    // A pallet quantity that is no number would book the pallets handed over as none.
    if (!numberBoxesValid({txtPalletQty}))
        return;
    if (!Batch_Confirm) {
        // A refusal keeps the typed proof of delivery for a correction.
        if (!Confirm_Delivery_Order(cboDO->currentText(), cboSalesOrder->currentText(), false))
            return;
        Load_Order_List();
        cmdClear();
        return;
    }
    int confirmed = 0;
    // Starts at 1 to skip the heading. The current cell is moved to column 0 of each row because
    // CellFontBold reads only the current cell.
    for (int r = 1; r < grdOrder->Rows(); ++r) {
        grdOrder->setRow(r);
        grdOrder->setCol(0);
        if (!grdOrder->CellFontBold())
            continue;
        // The sales order goes blank because the box holds at most the one of the order last
        // loaded, which need not belong to this row. Each row is a call of its own, so a refusal
        // on the third bold row comes after two have been confirmed.
        if (!Confirm_Delivery_Order(grdOrder->TextMatrix(r, 0), QString(), true)) {
            Show_Message(QStringLiteral("Error confirming Selected Delivery Order"), QString(), Msg::Information);
            return;
        }
        ++confirmed;
    }
    // No bold row means nothing was chosen, and this is reported with the same message as a
    // refusal.
    if (confirmed == 0) {
        Show_Message(QStringLiteral("Error confirming Selected Delivery Order"), QString(), Msg::Information);
        return;
    }
    Show_Message(QStringLiteral("Selected Delivery Order Confirmed"), QString(), Msg::Information);
    Load_Order_List();
    cmdClear();
}

// Sends one delivery order with the dates, invoice, recipient and remark now on screen, and
// returns false after showing the database's message when the status is negative. In a batch those
// boxes are not reloaded between rows, so every order gets the same values.
bool frmDeliveryConfirm::Confirm_Delivery_Order(const QString &deliveryOrder, const QString &salesOrder, bool batch)
{
    // A blank delivered time is sent blank: the proof of delivery records no time nobody gave.
    Result_Protocol answer;
    {
        // The inner block ends the wait cursor before a message box can open.
        WaitCursor wait;
        answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_delivery_confirmation"))
                              .arg(signedOnUserId(), C)
                              .arg(QStringLiteral("Y"), C)
                              .arg(cboClient->currentText(), C)
                              .arg(salesOrder, C)
                              .arg(deliveryOrder, C)
                              .arg(boxDate(txtDespatchDate->text()), DATE)
                              .arg(boxDate(txtDeliveredDate->text()), DATE)
                              .arg(cboDeliveredTime->currentText(), C)
                              .arg(m_confirmation.text(QStringLiteral("invoice_no")), C)
                              .arg(boxDate(txtInvoiceDate->text()), DATE)
                              .arg(m_confirmation.text(QStringLiteral("Recipient")), C)
                              .arg(m_confirmation.text(QStringLiteral("recipientid")), C)
                              .arg(txtRemark->text(), C)
                              .arg(To_Yes_No(chkServiceNonBillable->isChecked()), C)));
    }
    if (answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return false;
    }
    // Each confirmed delivery order books the pallets handed over with it.
    Post_Pallet_Out_Movement(deliveryOrder);
    // In a batch the caller gives one message at the end instead of one per order.
    if (!batch)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    return true;
}

// Runs after a confirmation has been accepted, so a refused order books no pallets. In a batch the
// boxes stay the same: a quantity of 4 with three bold rows is sent three times, once under each
// delivery order.
void frmDeliveryConfirm::Post_Pallet_Out_Movement(const QString &deliveryOrder)
{
    Execute_Command(Procedure_Call_Text(QStringLiteral("pallet_stock_movements_update"))
                        .arg(signedOnUserId(), C)
                        .arg(cboClient->currentText(), C)
                        .arg(deliveryOrder, C)
                        .arg(cboPalletType->currentText(), C)
                        .arg(QStringLiteral("OUT"), C)
                        .arg(txtPalletQty->text(), N));
}

// Sends the transport order with its delivery details. The arguments go by position, and the user
// comes last here but first in the delivery order call, so the two lists cannot be copied from
// each other.
void frmDeliveryConfirm::Confirm_Transport_Order()
{
    {
        WaitCursor wait;
        Run_Procedure(Procedure_Call_Text(QStringLiteral("tms_transport_delivery_confirm"))
                          .arg(cboClient->currentText(), C)
                          .arg(cboSalesOrder->currentText(), C)
                          .arg(boxDate(txtDeliveredDate->text()), DATE)
                          .arg(cboDeliveredTime->currentText(), C)
                          .arg(m_confirmation.text(QStringLiteral("invoice_no")), C)
                          .arg(boxDate(txtInvoiceDate->text()), DATE)
                          .arg(m_confirmation.text(QStringLiteral("Recipient")), C)
                          .arg(m_confirmation.text(QStringLiteral("recipientid")), C)
                          .arg(txtRemark->text(), C)
                          .arg(signedOnUserId(), C));
    }
    // The key is still in cboSalesOrder, so this looks the order up again and the screen shows
    // what the database now holds.
    cmdGet();
}

// Has the database compute the billable activities of the sales order shown and reports its
// answer. A status below zero picks the critical box, and zero or above the information box.
void frmDeliveryConfirm::cmdDebitNote_Click()
{
    if (cboSalesOrder->currentText().isEmpty())
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("billable_activity_sales_order_compute"))
                                     .arg(signedOnUserId(), C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboSalesOrder->currentText(), C)));
    // A refusal shows as a refusal.
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
}

void frmDeliveryConfirm::cmdVAService_Click()
{
    const bool to = Confirm_Mode == u"TO";
    // In TO mode the delivery order is passed blank and the transport number goes in the sales
    // order place, with M instead of P telling the two kinds apart.
    Show_VA_Service({cboClient->currentText(), to ? QString() : cboDO->currentText(), cboSalesOrder->currentText(),
                     to ? QStringLiteral("M") : QStringLiteral("P"), cboCustomer->currentText()});
    setSaveEnabled(Offer_Save);
}

} // namespace wms

#include "moc_frmDeliveryConfirm.cpp"
