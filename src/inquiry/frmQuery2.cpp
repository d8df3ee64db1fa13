/*
 * Queries documents of several kinds through one screen: a mode read from the form's tag picks the
 * captions, statuses, toolbar letters, grid layouts and procedure arguments. Set_Query_Mode has to
 * run before a list can load; the first activation or Show_Order sees to that. Load_Order_List
 * reads the list by the criteria, and a click on a row stores its keys in Selected_Order,
 * Selected_Client and Second_Key and loads header and detail by them. Printing and the delivery
 * button work on those stored keys, which a new list clears, so edits to the criteria cannot
 * redirect them to another document.
 */
#include "inquiry/frmQuery2.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/DialogExchange.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmQuery2);

namespace {

using TypeCode::C;

// What a mode changes of the default set-up.
struct ModeSetup
{
    const char *mode;
    const char *letters;
    QStringList statuses; // after "ALL"
    const char *defaultStatus;
    // A null caption means the default one that Set_Query_Mode passes to text().
    const char *pattern = nullptr, *status = nullptr, *dateFrom = nullptr, *dateTo = nullptr;
    const char *header = nullptr, *detail = nullptr;
    bool itemButton = false;
    // Doubles as the switch for cmdDelivery: null hides the button.
    const char *deliveryCaption = nullptr;
};

const QList<ModeSetup> &modeTable()
{
    // The entries fill the fields by position, so a field added in the middle of ModeSetup shifts
    // the later values. Unused captions before a used one need a nullptr: SO gives two, which
    // leave "Order Pattern" and "Status" as they are, before its two date captions.
    static const QList<ModeSetup> table{
        {"DO", "CGPV", {"WAITING", "LOADING", "LOADED", "CLOSED"}, "WAITING"},
        {"IN", "CGPV", {"WAITING", "CLOSED"}, "WAITING", nullptr, nullptr, "Invoice Date From", "Invoice Date To"},
        {"ITEM", "CGPV", {}, "", "Product ID", "Grade", "Not Applicable", "Not Applicable", "Item Detaila",
         "Pallet Details", true},
        {"PO", "CGPV", {"DATA ENTRY", "WAITING", "CLOSED"}, "WAITING"},
        {"PO_RC", "CG", {"DATA ENTRY", "WAITING", "CLOSED"}, "WAITING", "Product ID", nullptr, nullptr, nullptr,
         "PO Details", "Receipt Details", true},
        {"RC", "CGPV", {"ASN ENTRY", "DATA ENTRY", "WAITING", "PUTAWAY", "CLOSED"}, "DATA ENTRY", nullptr, nullptr,
         "Receipt Date From", "Receipt Date To"},
        {"SO", "CGPV", {"DATA ENTRY", "WAITING", "PENDING-R", "PICKING", "PICKED", "BACK ORDER", "CLOSED"}, "WAITING",
         nullptr, nullptr, "Delivery Date From", "Delivery Date To", nullptr, nullptr, false, "Delivery Info"},
        {"WO", "CGPV", {"UNASSIGNED", "ASSIGNED", "CLOSED"}, "UNASSIGNED"},
        {"MNGSAPMD", "CGPV", {"WAITING", "CLOSED"}, "WAITING", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         false, "List Stock Location"},
    };
    return table;
}

// Takes the first entry whose mode matches and falls back to a plain set-up without item or
// delivery button for an unknown or empty mode. The reference stays valid because both the table
// and the fallback are static.
const ModeSetup &setupOf(const QString &mode)
{
    static const ModeSetup generic{"", "CG", {"DATA ENTRY", "WAITING", "CLOSED"}, "WAITING"};
    for (const ModeSetup &m : modeTable())
        if (mode == QLatin1String(m.mode))
            return m;
    return generic;
}

QString text(const char *s, const char *fallback)
{
    return Translate(QString::fromLatin1(s ? s : fallback));
}

} // namespace

frmQuery2::frmQuery2(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmQuery2"));
    setWindowTitle(QStringLiteral("Query"));
    setCaptionFromStatusBar(true);
    setToolbarLetters(QStringLiteral("CGPV"));

    auto *fraOrder = makeFrame(this, QStringLiteral("fraOrder"));
    cboClient = makeCombo(fraOrder, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    txtOrder = makeLineEdit(fraOrder, QStringLiteral("txtOrder"), 30);
    upperCaseTyping(txtOrder);
    cmdItemNo = makeButton(fraOrder, QStringLiteral("cmdItemNo"), QStringLiteral("..."));
    cboStatus = makeNamed<QComboBox>(fraOrder, QStringLiteral("cboStatus"));
    // Its statuses are filled in once the inquiry is known: the box grows to
    // the longest of them ("UNASSIGNED", "DATA ENTRY") rather than keeping
    // the width it had empty.
    cboStatus->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    txtDocRef = makeLineEdit(fraOrder, QStringLiteral("txtDocRef"), 30);
    lblClient = makeLabel(fraOrder, QStringLiteral("Client"), QStringLiteral("lblClient"));
    lblOrder = makeLabel(fraOrder, QStringLiteral("Order Pattern"), QStringLiteral("lblOrder"));
    lblStatus = makeLabel(fraOrder, QStringLiteral("Status"), QStringLiteral("lblStatus"));
    auto *criteria = new QGridLayout;
    criteria->addWidget(lblClient, 0, 0);
    criteria->addWidget(cboClient, 0, 1);
    criteria->addWidget(lblOrder, 0, 2);
    criteria->addWidget(withButton(txtOrder, cmdItemNo), 0, 3);
    criteria->addWidget(lblStatus, 0, 4);
    criteria->addWidget(cboStatus, 0, 5);
    for (int i = 0; i < 2; ++i) {
        txtDate[i] = makeLineEdit(fraOrder, QStringLiteral("txtDate%1").arg(i));
        makeReadOnly(txtDate[i]);
        cmdDate[i] = makeButton(fraOrder, QStringLiteral("cmdDate%1").arg(i), QStringLiteral("..."));
        lblDate[i] = makeLabel(fraOrder, i == 0 ? QStringLiteral("Date From") : QStringLiteral("Date To"),
                               QStringLiteral("lblDate%1").arg(i));
        // Each date takes two columns: i = 0 uses 0 and 1, i = 1 uses 2 and 3, which leaves 4 and
        // 5 of the row to the document reference.
        criteria->addWidget(lblDate[i], 1, 2 * i);
        criteria->addWidget(withButton(txtDate[i], cmdDate[i]), 1, 2 * i + 1);
        connect(cmdDate[i], &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
    }
    addField(criteria, 1, 4, QStringLiteral("Document Ref"), txtDocRef);
    grdOrder = makeNamed<FlexGrid>(fraOrder, QStringLiteral("grdOrder"));
    auto *orderBox = new QVBoxLayout(fraOrder);
    orderBox->addLayout(criteria);
    orderBox->addWidget(grdOrder, 1);

    lblHeader = makeLabel(this, QStringLiteral("Order Header"), QStringLiteral("lblHeader"));
    grdHeader = makeNamed<FlexGrid>(this, QStringLiteral("grdHeader"));
    lblDetail = makeLabel(this, QStringLiteral("Order Details"), QStringLiteral("lblDetail"));
    grdDetail = makeNamed<FlexGrid>(this, QStringLiteral("grdDetail"));
    cmdDelivery = makeButton(this, QStringLiteral("cmdDelivery"), QStringLiteral("Delivery Info"));
    Label1 = makeLabel(this, QStringLiteral("Note: *** - indicate item awaiting replenishment"), QStringLiteral("Label1"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label1, 1);
    bottom->addWidget(cmdDelivery);

    auto *top = new QVBoxLayout(this);
    top->addWidget(fraOrder, 3);
    top->addWidget(lblHeader);
    top->addWidget(grdHeader, 1);
    top->addWidget(lblDetail);
    top->addWidget(grdDetail, 3);
    top->addLayout(bottom);

    // This signal also fires when code changes the text, so Set_Query_Mode and cboClient_DropDown
    // reset the flag after putting a client in.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    // The orders queried are a client's, found by their number's pattern.
    markKeyBox(cboClient);
    markKeyBox(txtOrder);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // activated comes only from the user's own choice, so Set_Query_Mode and cmdGet can change the
    // status without starting an extra load.
    connect(cboStatus, &QComboBox::activated, this, [this] { Load_Order_List(); });
    connect(grdOrder, &FlexGrid::cellClicked, this, [this] { grdOrder_Click(); });
    connect(grdDetail, &FlexGrid::cellClicked, this, [this] {
        Highlighted_Detail_Row = Highlight_Grid_Row(Highlighted_Detail_Row, grdDetail);
    });
    connect(cmdItemNo, &QPushButton::clicked, this, [this] { cmdItemNo_Click(); });
    connect(cmdDelivery, &QPushButton::clicked, this, [this] { cmdDelivery_Click(); });
}

QString frmQuery2::client() const
{
    return cboClient->currentText().trimmed();
}

void frmQuery2::Form_Load()
{
    // Puts the set-up off until the first activation, by when Show_Order may already have done it
    // and cleared the flag.
    First_Activation = true;
}

void frmQuery2::Form_Activate()
{
    if (First_Activation) {
        First_Activation = false;
        Set_Query_Mode();
    }
    letWindowsRepaint();
}

void frmQuery2::Set_Query_Mode()
{
    // Upper case, because the comparisons with the mode are case-sensitive.
    Query_Mode = Get_Parameter_Value(QStringLiteral("OPTION_TYPE"), Tag(this)).trimmed().toUpper();
    Setup_Query_Grids();
    cboStatus->clear();
    cmdItemNo->hide();
    Default_Current_Client(cboClient);
    // Filling in the default client may have set the flag through editTextChanged, though the user
    // typed nothing.
    Client_Typed = false;

    const ModeSetup &m = setupOf(Query_Mode);
    lblClient->setText(Translate(Query_Mode == u"WO" ? QStringLiteral("Warehouse") : QStringLiteral("Client")));
    lblOrder->setText(text(m.pattern, "Order Pattern"));
    lblStatus->setText(text(m.status, "Status"));
    lblDate[0]->setText(text(m.dateFrom, "Order Date From"));
    lblDate[1]->setText(text(m.dateTo, "Order Date To"));
    lblHeader->setText(text(m.header, "Order Header"));
    lblDetail->setText(text(m.detail, "Order Details"));
    const bool dates = Query_Mode != u"ITEM";
    for (int i = 0; i < 2; ++i)
        cmdDate[i]->setEnabled(dates);
    cmdItemNo->setVisible(m.itemButton);
    cmdDelivery->setVisible(m.deliveryCaption != nullptr);
    if (m.deliveryCaption)
        cmdDelivery->setText(Translate(QString::fromLatin1(m.deliveryCaption)));
    setToolbarLetters(QString::fromLatin1(m.letters));
    Set_Toolbar(formName(), windowTitle(), toolbarLetters());

    // A works order is looked up by warehouse: the client box then carries a warehouse code in
    // place of the default client, and client() returns that code.
    if (Query_Mode == u"WO")
        cboClient->setEditText(Globals().Current_Warehouse);
    // In this mode the status box offers grades, and the chosen one later becomes the second key.
    // An empty grade list leaves the index at -1, with nothing chosen.
    if (Query_Mode == u"ITEM") {
        Load_Parameter_Combo(cboStatus, QStringLiteral("GRADE"), true);
        cboStatus->setCurrentIndex(cboStatus->count() > 0 ? 0 : -1);
    } else {
        cboStatus->addItem(QStringLiteral("ALL"));
        cboStatus->addItems(m.statuses);
        Find_In_List(QString::fromLatin1(m.defaultStatus), cboStatus);
    }
    Load_Order_List();
}

void frmQuery2::Setup_Query_Grids()
{
    if (Query_Mode.isEmpty())
        return;
    // The layout name is the mode plus a letter: SO gives SOO, SOH and SOD. The loads pass the
    // same names to their procedures, so layout and data have to change together.
    Setup_Gridbox(Query_Mode + u'O', 0, grdOrder);
    Setup_Gridbox(Query_Mode + u'H', 1, grdHeader);
    Setup_Gridbox(Query_Mode + u'D', 1, grdDetail);
}

// A new list forgets the document shown: Print and the delivery button act
// only on a document of the list in front, of the client it was listed for.
void frmQuery2::Forget_Selected_Order()
{
    Selected_Order.clear();
    Selected_Client.clear();
    Second_Key.clear();
    Highlighted_Row = 0;
    Highlighted_Detail_Row = 0;
}

void frmQuery2::Load_Order_List()
{
    // The grids are emptied and the selection dropped before the checks below, so an early return
    // leaves no rows of the former query on screen.
    for (FlexGrid *g : {grdOrder, grdHeader, grdDetail})
        g->setRows(1);
    Forget_Selected_Order();
    if (client().isEmpty() || Query_Mode.isEmpty())
        return;
    // Here the pattern box holds the product, which is also the second key for header and detail,
    // so nothing loads without one.
    if (Query_Mode == u"PO_RC" && txtOrder->text().trimmed().isEmpty())
        return;
    Load_Grid(grdOrder, Procedure_Call_Text(QStringLiteral("frmQuery2_orders_get"))
                            .arg(Query_Mode + u'O', C)
                            .arg(client(), C)
                            .arg(txtOrder->text(), C)
                            .arg(cboStatus->currentText(), C)
                            .arg(dateArgument(txtDate[0]), QStringLiteral("DATE"))
                            .arg(dateArgument(txtDate[1]), QStringLiteral("DATE"))
                            .arg(txtDocRef->text(), C));
}

void frmQuery2::grdOrder_Click()
{
    if (grdOrder->Rows() < 2)
        return;
    Highlighted_Row = Highlight_Grid_Row(Highlighted_Row, grdOrder);
    if (Highlighted_Row < 1)
        return;
    Selected_Order = grdOrder->TextMatrix(Highlighted_Row, 0);
    // Kept from this moment, so typing another client afterwards does not pair that client with
    // this order.
    Selected_Client = client();
    // The second key depends on the mode: the product typed for PO_RC, the grade chosen for ITEM,
    // and otherwise column 1 of the row. Only the last case copies the order number into the
    // pattern box; for PO_RC that would overwrite the product the next list needs.
    if (Query_Mode == u"PO_RC") {
        Second_Key = txtOrder->text().trimmed();
    } else if (Query_Mode == u"ITEM") {
        Second_Key = cboStatus->currentText();
    } else {
        Second_Key = grdOrder->TextMatrix(Highlighted_Row, 1);
        txtOrder->setText(Selected_Order);
    }
    Load_Order_Header(Selected_Order, Second_Key);
    Load_Order_Detail(Selected_Order, Second_Key);
}

void frmQuery2::Load_Order_Header(const QString &key, const QString &secondKey)
{
    if (key.isEmpty())
        return;
    Load_Grid(grdHeader, Procedure_Call_Text(QStringLiteral("frmQuery2_order_header_get"))
                             .arg(Query_Mode + u'H', C)
                             .arg(Selected_Client, C)
                             .arg(key, C)
                             .arg(secondKey, C));
}

void frmQuery2::Load_Order_Detail(const QString &key, const QString &secondKey)
{
    Highlighted_Detail_Row = 0;
    if (key.isEmpty())
        return;
    if (Query_Mode == u"SO") {
        Load_Grid(grdDetail, Procedure_Call_Text(QStringLiteral("gridbox_sales_details_get"))
                                 .arg(Query_Mode + u'D', C)
                                 .arg(Selected_Client, C)
                                 .arg(key, C));
        return;
    }
    Load_Grid(grdDetail, Procedure_Call_Text(QStringLiteral("frmQuery2_order_detail_get"))
                             .arg(Query_Mode + u'D', C)
                             .arg(Selected_Client, C)
                             .arg(key, C)
                             .arg(secondKey, C));
}

void frmQuery2::cmdGet()
{
    // A long entry is taken as a specific number, which the status should not filter out: "SO1234"
    // with 6 characters switches to ALL, "SO123" with 5 keeps the status. ITEM is exempt because
    // its box lists grades.
    if (txtOrder->text().size() > 5 && Query_Mode != u"ITEM")
        Find_In_List(QStringLiteral("ALL"), cboStatus);
    Load_Order_List();
    if (grdOrder->Rows() < 2)
        return;
    grdOrder->setRow(1);
    // Opens the first match as a click would. In modes other than PO_RC and ITEM this also
    // replaces the pattern with that order's number, so the next Get searches for this number.
    grdOrder_Click();
}

void frmQuery2::Show_Order(const QString &modeTag, const QString &client, const QString &order)
{
    // The set-up is skipped when the screen is already in the mode asked for. Clearing the flag
    // here keeps Form_Activate from running the set-up later and putting the default client over
    // the one shown.
    if (First_Activation || Tag(this) != modeTag) {
        setTag(this, modeTag);
        First_Activation = false;
        Set_Query_Mode();
    }
    cboClient->setEditText(client);
    txtOrder->setText(order);
    cmdGet();
}

// Clears the pattern and the dates only; the list and the selected document stay, so Print still
// works on them until the next load.
void frmQuery2::cmdClear()
{
    txtOrder->clear();
    txtDate[0]->clear();
    txtDate[1]->clear();
}

void frmQuery2::cmdPrint()
{
    Print_Selected_Document(false);
}

void frmQuery2::cmdPreview()
{
    Print_Selected_Document(true);
}

void frmQuery2::Print_Selected_Document(bool preview)
{
    if (Selected_Order.isEmpty()) {
        Show_Message(QStringLiteral("No order is selected."), {}, Msg::Critical);
        return;
    }
    const QString &c = Selected_Client;
    // Stays empty for ITEM, PO_RC and a mode outside the table, since no branch below sets it;
    // these end at the message about a missing template.
    QString templateName;
    QStringList parameters{c, Selected_Order};
    const auto byCode = [&c](const QString &code) { return Get_Report_Template(c, code, QString(), true); };
    if (Query_Mode == u"DO") {
        templateName = byCode(QStringLiteral("REPORT_TEMPLATE_DO"));
    } else if (Query_Mode == u"IN") {
        templateName = byCode(QStringLiteral("REPORT_TEMPLATE_INV"));
    } else if (Query_Mode == u"PO") {
        templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - PURCHASE ORDER RECEIPT"));
        parameters << QStringLiteral("ALL");
    } else if (Query_Mode == u"RC") {
        templateName = byCode(QStringLiteral("REPORT_TEMPLATE_GRN"));
    } else if (Query_Mode == u"SO") {
        templateName = byCode(QStringLiteral("REPORT_TEMPLATE_SO"));
        parameters << cboStatus->currentText();
    } else if (Query_Mode == u"MNGSAPMD") {
        templateName = QStringLiteral("SAP Material Documents Report.rpt");
    } else if (Query_Mode == u"WO") {
        // The movement of the works order decides the document: P takes the PICKS template, S a
        // putaway label or list, anything else the generic one. A failed read, no row and a blank
        // movement all end with the message below.
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("frmQuery2_works_order_movement_get"))
                                         .arg(c, C)
                                         .arg(Selected_Order, C));
        const QString movement = rows && !rows->isEmpty() ? rows->text(0, u"movement").trimmed() : QString();
        if (movement.isEmpty()) {
            Show_Message(QStringLiteral("Invalid Work Order."), Selected_Order, Msg::Critical);
            return;
        }
        parameters = QStringList{Selected_Order};
        if (movement == u"P") {
            templateName = byCode(QStringLiteral("REPORT_TEMPLATE_PICKS"));
        } else if (movement == u"S") {
            // No is the default button, so Enter chooses the putaway list, not the label.
            const int answer = askBox(
                QStringLiteral("Print Barcode Label (YES = Print Label, NO = Print Putaway List, CANCEL = Abort)?"),
                Msg::YesNoCancel | Msg::Question | Msg::DefaultButton2);
            if (answer == Msg::Cancel)
                return;
            templateName = answer == Msg::Yes ? Get_System_Report_Template(QStringLiteral("SYSRPT - PUTAWAY LABEL"))
                                              : byCode(QStringLiteral("REPORT_TEMPLATE_PUTAWAY"));
        } else {
            templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - GENERIC WORKORDER"));
        }
    }
    // A mode without a document template prints nothing rather than an empty report.
    if (templateName.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("No Report Template Available."), {}, Msg::Information);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    // Report parameters count from 1. For PO, Parm_List gets 1 = client, 2 = order and 3 = "ALL";
    // a works order passes only 1 = order.
    for (int i = 0; i < parameters.size(); ++i)
        report.Parm_List(i + 1, parameters.at(i));
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmQuery2::cmdDate_Click(int index)
{
    // Cleared before the popup opens, so closing it without a date is the way to remove this date;
    // the list reloads either way.
    txtDate[index]->clear();
    const std::optional<QDate> date = Popup_Date(QDate());
    if (date && date->isValid())
        txtDate[index]->setText(shortDateText(*date));
    Load_Order_List();
}

void frmQuery2::cboClient_DropDown()
{
    if (Query_Mode == u"WO") {
        cboClient->setEditText(Globals().Current_Warehouse);
        Popup_Select(QStringLiteral("WAREHOUSE"), cboClient, QString(), cboClient->currentText(), QString());
    } else {
        // Only text the user typed serves as the search; a client already chosen is cleared first,
        // so that it does not narrow the search.
        if (!Client_Typed)
            cboClient->setEditText(QString());
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"));
        cboClient->setToolTip(Get_Client_Field(cboClient->currentText(), QStringLiteral("client_name")));
    }
    // The text changes above can set the flag through editTextChanged; without the reset, the
    // client just picked would count as typed at the next drop-down.
    Client_Typed = false;
}

void frmQuery2::cmdItemNo_Click()
{
    QString search = txtOrder->text();
    Select_Item(txtOrder, client(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"));
    cmdGet();
}

void frmQuery2::cmdDelivery_Click()
{
    if (Selected_Client.isEmpty() || Selected_Order.trimmed().isEmpty())
        return;
    // These are the two modes with a delivery caption in the table; a third caption would show the
    // button but need a branch here.
    if (Query_Mode == u"SO")
        Show_Delivery_Info();
    else if (Query_Mode == u"MNGSAPMD")
        Relabel_Detail_Line();
}

void frmQuery2::Show_Delivery_Info()
{
    exchangeWithDialog(QStringLiteral("frmQueryDelivery"),
                       {{QStringLiteral("client"), Selected_Client}, {QStringLiteral("order_no"), Selected_Order}});
}

// Hands the current line of the material document to the relabelling screen:
// only a line still waiting, and only for a user whose group holds the
// relabelling right for the client (the server decides).
void frmQuery2::Relabel_Detail_Line()
{
    if (grdDetail->Rows() < 2)
        return;
    const int row = grdDetail->Row() >= 1 ? grdDetail->Row() : 1;
    // The columns are fixed by position in the MNGSAPMDD layout: 0 is the line, 1 its status, 2
    // the item, 9 to 11 quantity, move code and move type, 13 the warehouse. Moving a column there
    // means changing the numbers here.
    const auto cell = [this, row](int c) { return grdDetail->TextMatrix(row, c); };
    if (cell(1).trimmed() != u"WAITING") {
        Show_Message(QStringLiteral("Line already processed"), {}, Msg::Information);
        return;
    }
    const Result_Protocol check = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("frmQuery2_relabel_check"))
                       .arg(Selected_Client, C)
                       .arg(Selected_Order, C)
                       .arg(cell(0), C)));
    if (!check.done()) {
        if (check.answered)
            Show_Message(check.sqlmsg, check.sqlmsg2, Msg::Critical);
        return;
    }
    exchangeWithDialog(QStringLiteral("frmSAPRelabel"), {{QStringLiteral("client"), Selected_Client},
                                                         {QStringLiteral("mat_doc"), Selected_Order},
                                                         {QStringLiteral("line_no"), cell(0)},
                                                         {QStringLiteral("item_no"), cell(2)},
                                                         {QStringLiteral("reqd_qty"), cell(9)},
                                                         {QStringLiteral("move_code"), cell(10)},
                                                         {QStringLiteral("move_type"), cell(11)},
                                                         {QStringLiteral("warehouse"), cell(13)}});
    // Read again whatever the outcome of the dialog, so that the lines show their present status.
    Load_Order_Detail(Selected_Order, QString());
}

} // namespace wms

#include "moc_frmQuery2.cpp"
