
/*
 * Runs the screen where a client's label definitions are found, saved and deleted and the data for
 * a run of labels is gathered. Client and label name form the key: a click in the label list fills
 * in the name and runs cmdGet, which loads the definition and lets its Y/N flags decide which data
 * boxes are enabled. The data is typed, or taken from a sales order: Load_Sales_Lines lists the
 * order's lines and grdSales_Click copies one into the boxes. Two RecordBinding members tie boxes
 * to column names, so loading and clearing need no code per box.
 */
#include "output/frmLabels.h"

#include "core/ControlState.h"
#include "core/LookupCombo.h"
#include "core/KeyBox.h"
#include "core/DocumentFind.h"
#include "core/NumberBox.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/PickerButton.h"
#include "output/ReportClass.h"
#include "output/ReportPrinters.h"
#include "core/ControlEvents.h"
#include "core/Decimal.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/CodeChecks.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"

#include <QPointer>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmLabels);

// Builds the controls frame by frame, then the bindings, and connects the events last, so that
// signals raised while the boxes are being built reach no handler. The control pointers have no
// initial value in the class, so a new control has to be created here before anything uses it.
// Qt's parent links own the widgets: the screen owns the frames, and each frame owns its controls.
frmLabels::frmLabels(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmLabels"));
    setWindowTitle(tr("Tool - Label Printing Utility"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    // ---- frame "Client"
    auto *fraClient = new QGroupBox(tr("Client"), this);
    fraClient->setObjectName(QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    txtClient = makeLineEdit(fraClient, QStringLiteral("txtClient"));
    cboCustomer = new QComboBox(fraClient);
    cboCustomer->setObjectName(QStringLiteral("cboCustomer"));
    cboCustomer->setEditable(true);
    // A customer code typed and confirmed with Enter must not become a list entry; the list holds
    // what Load_Customer_Combo reads and the customer Load_Sales_Lines adds.
    cboCustomer->setInsertPolicy(QComboBox::NoInsert);
    txtCustomer = makeLineEdit(fraClient, QStringLiteral("txtCustomer"));
    txtVendor = makeLineEdit(fraClient, QStringLiteral("txtVendor"), 20);
    txtName = makeLineEdit(fraClient, QStringLiteral("txtName"));
    txtStart = makeLineEdit(fraClient, QStringLiteral("txtStart"), 18);
    takeNumbersOnly(txtStart);
    txtStart->setToolTip(tr("Enter Starting Label or 0 for list of Unused Labels"));
    txtDestination = makeLineEdit(fraClient, QStringLiteral("txtDestination"), 20);
    txtFileName = makeLineEdit(fraClient, QStringLiteral("txtFileName"));
    cmdBrowse = new QToolButton(fraClient);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setText(QStringLiteral("..."));
    txtLabelName = makeLineEdit(fraClient, QStringLiteral("txtLabelName"));
    Grid = new FlexGrid(fraClient);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Both boxes only show names that belong to the code beside them, so the user cannot type
    // there.
    for (QLineEdit *display : {txtClient, txtCustomer}) {
        display->setReadOnly(true);
        Set_Control_Enabled(display, false, 1);
    }
    auto *client = new QGridLayout(fraClient);
    client->addWidget(new QLabel(tr("Client"), fraClient), 0, 0);
    client->addWidget(cboClient, 0, 1);
    client->addWidget(txtClient, 0, 2, 1, 2);
    client->addWidget(new QLabel(tr("Customer"), fraClient), 1, 0);
    client->addWidget(cboCustomer, 1, 1);
    client->addWidget(txtCustomer, 1, 2, 1, 2);
    client->addWidget(new QLabel(tr("Vendor"), fraClient), 2, 0);
    client->addWidget(txtVendor, 2, 1);
    client->addWidget(txtName, 2, 2, 1, 2);
    client->addWidget(new QLabel(tr("Label Start Number"), fraClient), 3, 0);
    client->addWidget(txtStart, 3, 1);
    client->addWidget(new QLabel(tr("Destination Code"), fraClient), 3, 2);
    client->addWidget(txtDestination, 3, 3);
    client->addWidget(new QLabel(tr("File Name"), fraClient), 4, 0);
    client->addWidget(txtFileName, 4, 1, 1, 2);
    client->addWidget(cmdBrowse, 4, 3, Qt::AlignLeft);
    markPickerButton(txtFileName, cmdBrowse);
    client->addWidget(new QLabel(tr("Label Name"), fraClient), 5, 0);
    client->addWidget(txtLabelName, 5, 1, 1, 3);
    // The label list spans all six rows on the right and takes the spare width through the stretch
    // on column 4.
    client->addWidget(Grid, 0, 4, 6, 1);
    client->setColumnStretch(4, 1);

    tabOption = new QTabBar(this);
    tabOption->setObjectName(QStringLiteral("tabOption"));
    tabOption->addTab(tr("Label Information"));
    // The tab data is the key tabOption_Click compares, so captions can be translated or tabs
    // moved without touching the handler.
    tabOption->setTabData(0, QStringLiteral("LABEL"));
    tabOption->addTab(tr("Sales Order Selection"));
    tabOption->setTabData(1, QStringLiteral("SALES"));

    // ---- frame "Label Information"
    fraLabel = new QGroupBox(tr("Label Information"), this);
    fraLabel->setObjectName(QStringLiteral("fraLabel"));
    cboItem = makeCombo(fraLabel, QStringLiteral("cboItem"));
    txtItem = makeLineEdit(fraLabel, QStringLiteral("txtItem"));
    txtItem->setReadOnly(true);
    Set_Control_Enabled(txtItem, false, 1);
    cboUOM = new QComboBox(fraLabel);
    cboUOM->setObjectName(QStringLiteral("cboUOM"));
    cboUOM->setEditable(true);

    chkDelivery = makeCheck(fraLabel, QStringLiteral("chkDelivery"), tr("Delivery Date"));
    chkLot = makeCheck(fraLabel, QStringLiteral("chkLot"), tr("Lot Number"));
    chkBatch = makeCheck(fraLabel, QStringLiteral("chkBatch"), tr("Batch Number"));
    chkSize = makeCheck(fraLabel, QStringLiteral("chkSize"), tr("Item Size"));
    chkClass = makeCheck(fraLabel, QStringLiteral("chkClass"), tr("Item Class"));
    chkColor = makeCheck(fraLabel, QStringLiteral("chkColor"), tr("Item Color"));
    chkSerial = makeCheck(fraLabel, QStringLiteral("chkSerial"), tr("Serial Number"));
    chkExpiry = makeCheck(fraLabel, QStringLiteral("chkExpiry"), tr("Expiry Date"));
    chkProdn = makeCheck(fraLabel, QStringLiteral("chkProdn"), tr("Production Date"));
    chkGrade = makeCheck(fraLabel, QStringLiteral("chkGrade"), tr("Item Grade"));
    chkWeight = makeCheck(fraLabel, QStringLiteral("chkWeight"), tr("Pack Weight"));
    chkDimension = makeCheck(fraLabel, QStringLiteral("chkDimension"), tr("Pack Width"));
    chkJob = makeCheck(fraLabel, QStringLiteral("chkJob"), tr("Job No"));
    chkLineNo = makeCheck(fraLabel, QStringLiteral("chkLineNo"), tr("Line No"));
    chkDO = makeCheck(fraLabel, QStringLiteral("chkDO"), tr("D/O No"));
    chkUOM = makeCheck(fraLabel, QStringLiteral("chkUOM"), tr("UOM"));
    chkPackQty = makeCheck(fraLabel, QStringLiteral("chkPackQty"), tr("Pack Qty"));

    // The box may be blank; it starts with today.
    txtDeliveryDate = makeDateBox(fraLabel, QStringLiteral("txtDeliveryDate"));
    txtDeliveryDate->allowBlank();
    txtLot = makeLineEdit(fraLabel, QStringLiteral("txtLot"), 20);
    txtBatch = makeLineEdit(fraLabel, QStringLiteral("txtBatch"), 20);
    txtSize = makeLineEdit(fraLabel, QStringLiteral("txtSize"), 20);
    txtClass = makeLineEdit(fraLabel, QStringLiteral("txtClass"), 20);
    txtColor = makeLineEdit(fraLabel, QStringLiteral("txtColor"), 20);
    txtSerial = makeLineEdit(fraLabel, QStringLiteral("txtSerial"), 20);
    txtExpiry = makeLineEdit(fraLabel, QStringLiteral("txtExpiry"), 20);
    txtProd = makeLineEdit(fraLabel, QStringLiteral("txtProd"), 20);
    txtGrade = makeLineEdit(fraLabel, QStringLiteral("txtGrade"), 20);
    txtWeight = makeLineEdit(fraLabel, QStringLiteral("txtWeight"), 20);
    txtWidth = makeLineEdit(fraLabel, QStringLiteral("txtWidth"), 20);
    txtDepth = makeLineEdit(fraLabel, QStringLiteral("txtDepth"), 20);
    txtHeight = makeLineEdit(fraLabel, QStringLiteral("txtHeight"), 20);
    txtJobNo = makeLineEdit(fraLabel, QStringLiteral("txtJobNo"), 20);
    txtLineNo = makeLineEdit(fraLabel, QStringLiteral("txtLineNo"), 20);
    txtDO = makeLineEdit(fraLabel, QStringLiteral("txtDO"), 20);
    txtPackQty = makeLineEdit(fraLabel, QStringLiteral("txtPackQty"), 20);
    takeNumbersOnly(txtPackQty);
    txtIssueQty = makeLineEdit(fraLabel, QStringLiteral("txtIssueQty"), 20);
    takeNumbersOnly(txtIssueQty);
    txtQty = makeLineEdit(fraLabel, QStringLiteral("txtQty"), 20);
    takeNumbersOnly(txtQty);
    txtPrinter = makeLineEdit(fraLabel, QStringLiteral("txtPrinter"));
    txtPrinter->setReadOnly(true);
    txtPrinter->setToolTip(tr("Click on the DropDown button to change printer"));
    Set_Control_Enabled(txtPrinter, false, 1);
    cmdPrinter = new QToolButton(fraLabel);
    cmdPrinter->setObjectName(QStringLiteral("cmdPrinter"));
    cmdPrinter->setText(QStringLiteral("..."));

    auto *label = new QGridLayout(fraLabel);
    label->addWidget(new QLabel(tr("Product"), fraLabel), 0, 0);
    label->addWidget(cboItem, 0, 1);
    label->addWidget(txtItem, 0, 2, 1, 3);
    label->addWidget(cboUOM, 0, 5);
    // Each tick box with the box shown beside it, in reading order. The unit has no partner here
    // because cboUOM already sits in the product row. This table only places the widgets;
    // flagFields decides which boxes a tick enables.
    const QList<QPair<QCheckBox *, QWidget *>> pairs = {
        {chkDelivery, txtDeliveryDate}, {chkLot, txtLot},       {chkBatch, txtBatch},   {chkSize, txtSize},
        {chkClass, txtClass},           {chkColor, txtColor},   {chkSerial, txtSerial}, {chkExpiry, txtExpiry},
        {chkProdn, txtProd},            {chkGrade, txtGrade},   {chkWeight, txtWeight}, {chkDimension, txtWidth},
        {chkJob, txtJobNo},             {chkLineNo, txtLineNo}, {chkDO, txtDO},         {chkUOM, nullptr},
        {chkPackQty, txtPackQty}};
    int row = 1;
    for (int i = 0; i < pairs.size(); ++i) {
        // Two pairs share a row: an even index starts in column 0 and an odd one in column 3.
        // Index 3 (chkSize) therefore lands in row 2, column 3, with its box in column 4.
        const int column = (i % 2) * 3;
        label->addWidget(pairs[i].first, row, column);
        if (pairs[i].second)
            label->addWidget(pairs[i].second, row, column + 1);
        if (i % 2)
            ++row;
    }
    // With 17 pairs the last one (index 16) stands alone in row 9 and the loop does not move on
    // after it. This step starts the next widgets in row 10; with an even number of pairs it would
    // leave an empty row instead.
    ++row;
    label->addWidget(new QLabel(tr("Pack Depth"), fraLabel), row, 0);
    label->addWidget(txtDepth, row, 1);
    label->addWidget(new QLabel(tr("Pack Height"), fraLabel), row, 3);
    label->addWidget(txtHeight, row, 4);
    ++row;
    label->addWidget(new QLabel(tr("Issue Qty"), fraLabel), row, 0);
    label->addWidget(txtIssueQty, row, 1);
    label->addWidget(new QLabel(tr("Labels Required"), fraLabel), row, 3);
    label->addWidget(txtQty, row, 4);
    ++row;
    label->addWidget(new QLabel(tr("Printer"), fraLabel), row, 0);
    label->addWidget(txtPrinter, row, 1, 1, 3);
    label->addWidget(cmdPrinter, row, 4, Qt::AlignLeft);
    markPickerButton(txtPrinter, cmdPrinter);

    // ---- frame "Select Sales Order"
    fraSO = new QGroupBox(tr("Select Sales Order"), this);
    fraSO->setObjectName(QStringLiteral("fraSO"));
    cboSalesOrder = makeCombo(fraSO, QStringLiteral("cboSalesOrder"));
    grdSales = new FlexGrid(fraSO);
    grdSales->setObjectName(QStringLiteral("grdSales"));
    auto *sales = new QGridLayout(fraSO);
    sales->addWidget(new QLabel(tr("Sales Order"), fraSO), 0, 0);
    sales->addWidget(cboSalesOrder, 0, 1);
    sales->setColumnStretch(2, 1);
    sales->addWidget(grdSales, 1, 0, 1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraClient);
    layout->addWidget(tabOption);
    // The two frames take the same place under the tabs: tabOption_Click shows one and hides the
    // other.
    layout->addWidget(fraLabel, 1);
    layout->addWidget(fraSO, 1);

    // The label definition's stored fields, and a sales order line's data fields.
    m_definition.bind(txtFileName, QStringLiteral("template_name"))
        .bind(txtStart, QStringLiteral("last_seq"))
        .bind(txtVendor, QStringLiteral("vendor_no"))
        .bind(txtName, QStringLiteral("vendor_name"))
        .bind(txtDestination, QStringLiteral("Destination"));
    // The expiry and production dates are left out because grdSales_Click passes them through
    // shownDate first. They must therefore be cleared by hand wherever m_salesLine is cleared.
    m_salesLine.bind(txtItem, QStringLiteral("Description"))
        .bind(txtIssueQty, QStringLiteral("input_qty")) // the line's quantity in its unit
        .bind(txtLot, QStringLiteral("Lot_No"))
        .bind(txtBatch, QStringLiteral("Batch_No"))
        .bind(txtGrade, QStringLiteral("Grade"));

    // ---- events
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
    connect(grdSales, &FlexGrid::cellClicked, this, [this] { grdSales_Click(); });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    blankNameWhileTyped(cboClient, txtClient);
    // textChanged also fires when code sets the text, not only on typing. Code that fills in a
    // client and does not want it to count as typed has to reset the flag afterwards, as Form_Load
    // does.
    connect(cboClient->lineEdit(), &QLineEdit::textChanged, this, [this] { m_clientTyped = true; });
    // activated is emitted only when the user chooses an entry. Code that selects a customer must
    // call cboCustomer_Click itself to bring the name up to date.
    connect(cboCustomer, &QComboBox::activated, this, &frmLabels::cboCustomer_Click);
    cboItem->onDropDown = [this] { cboItem_DropDown(); };
    // Choosing from the list runs the same steps as leaving the box, so description and units are
    // there before the focus moves.
    connect(cboItem, &QComboBox::activated, this, &frmLabels::cboItem_LostFocus);
    cboSalesOrder->onDropDown = [this] { cboSalesOrder_DropDown(); };
    // The document's key: cboClient and cboSalesOrder (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    nameBoxBeside(cboClient, txtClient);
    // A typed order number is loaded the same way as one picked in cboSalesOrder_DropDown.
    loadTypedKey(cboSalesOrder, [this] {
        Load_Sales_Lines(cboClient->currentText(), cboSalesOrder->currentText());
    });
    connect(cmdPrinter, &QToolButton::clicked, this, &frmLabels::cmdPrinter_Click);
    connect(cmdBrowse, &QToolButton::clicked, this, &frmLabels::cmdBrowse_Click);
    // Codes are typed in capitals.
    upperCaseTyping(txtLabelName);
    upperCaseTyping(cboCustomer);
    upperCaseTyping(cboItem);
    for (QLineEdit *box : {txtWeight, txtSerial, txtGrade, txtColor, txtClass, txtSize, txtExpiry, txtProd})
        selectTextOnFocus(box);
    onFocusOut(cboClient, [this] { cboClient_LostFocus(); });
    // Its leaving steps say an unknown code in the screen's own words.
    checksItsOwnCode(cboItem);
    onFocusOut(cboItem, [this] { cboItem_LostFocus(); });
    for (QLineEdit *box : {txtExpiry, txtProd})
        onFocusOut(box, [this, box] { txtDate_LostFocus(box); });
    onFocusOut(txtQty, [this] { txtQty_LostFocus(); });
    onFocusOut(txtPackQty, [this] { txtPackQty_LostFocus(); });
    onFocusOut(txtIssueQty, [this] { txtIssueQty_LostFocus(); });
}

frmLabels::~frmLabels() = default;

// ---------------------------------------------------------------- loading

void frmLabels::Form_Load()
{
    // The choice is offered only when a printer is installed but none is current. It comes before
    // txtPrinter is filled, so the box shows the printer just chosen.
    if (currentPrinter().isNull() && !printerSystem().installedPrinters().isEmpty()) {
        titledBox(QStringLiteral("Please set the default Printer first."), Msg::Critical);
        printerSystem().choosePrinter(this);
    }
    // Without printers preview and PDF still work: no caution.
    txtPrinter->setText(currentPrinter().deviceName);
    // The column layouts have to stand before any row is added; the list of labels is filled a few
    // lines below.
    Setup_Gridbox(QStringLiteral("LABELNAME"), 0, Grid);
    Setup_Gridbox(QStringLiteral("LABELPRINT"), 2, grdSales);
    // The default client comes first, because the label list is read for the code it leaves in the
    // box.
    Default_Current_Client(cboClient, txtClient);
    Load_Label_List(cboClient->currentText());
    cboClient->setEnabled(true);
    m_template = DefaultTemplate;
    // The date box starts with today, which would otherwise pass for a date the user had entered.
    clearDeliveryDate();
    // Filling in the default client set this flag through textChanged. Resetting it here lets the
    // first drop-down open with an empty search instead of searching for the default code.
    m_clientTyped = false;
    tabOption_Click();
}

void frmLabels::Form_Unload()
{
    Close_Report_Window();
}

// Works only because the constructor called allowBlank on the box. Form_Load and cmdClear both use
// it.
void frmLabels::clearDeliveryDate()
{
    txtDeliveryDate->setBlank();
}

// Shows the frame of the current tab and hides the other. What was entered in the hidden frame
// stays, so a line picked under the sales tab can be checked under the label tab.
void frmLabels::tabOption_Click()
{
    const QString key = currentTabKey(tabOption);
    fraSO->setVisible(key == QLatin1String("SALES"));
    fraLabel->setVisible(key == QLatin1String("LABEL"));
}

// Refills the label list for one client; it runs on loading, on a change of client and after each
// save or delete. A blank client leaves the list as it is.
void frmLabels::Load_Label_List(const QString &client)
{
    if (client.trimmed().isEmpty())
        return;
    // Cuts the list back to its heading row before reading, so a failed read leaves an empty list
    // and not the labels of another client.
    Grid->setRows(1);
    if (const auto rows = ExecuteSQL(QStringLiteral("label_utility_get ") + SQL_Value(client, TypeCode::C))) {
        for (int r = 0; r < rows->rowCount(); ++r)
            Grid->AddItem(rows->text(r, u"label_type"));
    }
    // The heading row is fixed only while label rows stand below it. With one row in all, the
    // count goes to 0.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

// Takes the clicked cell as the label name and loads that definition at once. A grid with fewer
// than two rows has only its heading, so the click is ignored.
void frmLabels::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    m_highlighted = Highlight_Grid_Row(m_highlighted, Grid);
    txtLabelName->setText(Grid->TextMatrix(Grid->Row(), Grid->Col()));
    cmdGet();
}

// ---------------------------------------------------------------- definition

bool frmLabels::Valid_Label_Key()
{
    // Finding, saving and deleting all begin here, because client and label name together identify
    // a definition. The client is checked first, and the first failure shows its message and ends
    // the check.
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please Specify Client."), QString(), Msg::Critical);
        return false;
    }
    if (txtLabelName->text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please select label template."), QString(), Msg::Critical);
        return false;
    }
    return true;
}

// The one table that ties a tick box to its stored column and to the boxes it governs. cmdGet
// reads the columns by name, but cmdSave sends the ticks by position, so the order here must match
// the parameters of update_label_utility. One tick can govern several boxes: chkDimension covers
// width, depth and height.
QList<frmLabels::FlagField> frmLabels::flagFields() const
{
    return {{chkDelivery, "delivery", {txtDeliveryDate}},
            {chkLot, "Lot_No", {txtLot}},
            {chkBatch, "Batch_No", {txtBatch}},
            {chkSize, "Size", {txtSize}},
            {chkClass, "Class", {txtClass}},
            {chkColor, "color", {txtColor}},
            {chkSerial, "Serial_No", {txtSerial}},
            {chkExpiry, "expiry_date", {txtExpiry}},
            {chkProdn, "Prod_Date", {txtProd}},
            {chkGrade, "Grade", {txtGrade}},
            {chkWeight, "weight", {txtWeight}},
            {chkDimension, "dimension", {txtWidth, txtDepth, txtHeight}},
            {chkJob, "job", {txtJobNo}},
            {chkLineNo, "Line", {txtLineNo}},
            {chkDO, "do_no", {txtDO}},
            {chkUOM, "UOM", {cboUOM}},
            {chkPackQty, "pack_issue", {txtPackQty, txtIssueQty}}};
}

// Reads the definition for the key and spreads it over the screen: the bound boxes first, then the
// customer, then the ticks with their boxes. When no row comes back the boxes keep what they held.
void frmLabels::cmdGet()
{
    if (!Valid_Label_Key())
        return;
    const auto rows = ExecuteSQL(QStringLiteral("get_label_utility ") + SQL_Value(cboClient->currentText(), TypeCode::C) + QStringLiteral(", ")
                                 + SQL_Value(txtLabelName->text(), TypeCode::C));
    if (rows && rows->rowCount() > 0) {
        m_definition.load(*rows);
        // Selecting the customer from code does not emit activated, so the name is fetched by a
        // direct call.
        if (Find_In_List(rows->text(0, u"Customer"), cboCustomer))
            cboCustomer_Click();
        for (const FlagField &flag : flagFields()) {
            // Only an exact "Y" ticks the box; an empty value, "N" or anything else leaves it
            // clear and disables its boxes.
            const bool ticked = rows->text(0, QString::fromLatin1(flag.column)) == QLatin1String("Y");
            flag.box->setChecked(ticked);
            for (QWidget *field : flag.fields)
                Set_Control_Enabled(field, ticked, 0);
            // With pack quantities in use the number of labels is worked out by
            // Compute_Labels_Required, so its box is locked. Without them the user types the
            // number, so it is opened.
            if (flag.box == chkPackQty)
                Set_Control_Enabled(txtQty, !ticked, 0);
        }
    }
    // The name is taken over here, after the load, so it is the stored template when a row was
    // found and otherwise the name already in the box.
    m_template = txtFileName->text();
}

// Sends the whole definition in one call, then reads the label list again so that a new label
// appears in it. Key, vendor code and vendor name must be filled in, or nothing is sent.
void frmLabels::cmdSave()
{
    if (!Valid_Label_Key())
        return;
    if (txtVendor->text().trimmed().isEmpty() || txtName->text().trimmed().isEmpty()) {
        // The cursor goes to the first of the two boxes that is blank, the code before the name.
        refuseAt(txtVendor->text().trimmed().isEmpty() ? txtVendor : txtName, QStringLiteral("Please Specify Vendor code and name."), Msg::Critical);
        return;
    }
    // Reads a bound box by its column name, so these names must be the ones given to
    // m_definition.bind in the constructor.
    const auto field = [this](const char *column) { return m_definition.text(QString::fromLatin1(column)); };
    // The procedure takes its parameters by position: these eight values, then one Y or N for each
    // of the 17 entries of flagFields, then the user, 26 in all. A value added or moved here needs
    // the same change in the procedure.
    QStringList values = {SQL_Value(cboClient->currentText(), TypeCode::C), SQL_Value(txtLabelName->text(), TypeCode::C),   SQL_Value(field("template_name"), TypeCode::C),
                          SQL_Value(field("last_seq"), TypeCode::N),        SQL_Value(field("vendor_no"), TypeCode::C),     SQL_Value(field("vendor_name"), TypeCode::C),
                          SQL_Value(field("Destination"), TypeCode::C),     SQL_Value(cboCustomer->currentText(), TypeCode::C)};
    for (const FlagField &flag : flagFields())
        values << SQL_Value(flag.box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), TypeCode::C);
    values << SQL_Value(signedOnUserId(), TypeCode::C);
    // The server's message is shown whether it reports success or refusal; only the icon differs.
    // Without an answer row no message is shown here.
    if (const auto answer = Result_Protocol::of(ExecuteSQL(QStringLiteral("update_label_utility ") + values.join(QStringLiteral(", "))));
        answer.answered)
        titledBox(answer.sqlmsg, answer.done() ? Msg::Information : Msg::Critical);
    Load_Label_List(cboClient->currentText());
}

// Deletes the definition under the current key after a question, then reads the list again and
// empties the boxes.
void frmLabels::cmdDelete()
{
    if (!Valid_Label_Key())
        return;
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    if (askBox(Translate(QStringLiteral("Delete selected record?")), Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    if (const auto answer = Result_Protocol::of(ExecuteSQL(QStringLiteral("delete_label_utility ") + SQL_Value(cboClient->currentText(), TypeCode::C)
                                                           + QStringLiteral(", ") + SQL_Value(txtLabelName->text(), TypeCode::C)
                                                           + QStringLiteral(", ") + SQL_Value(signedOnUserId(), TypeCode::C)));
        answer.answered)
        titledBox(answer.sqlmsg, answer.done() ? Msg::Information : Msg::Critical);
    Load_Label_List(cboClient->currentText());
    cmdClear();
}

// Empties the definition and the run data but keeps the client, the sales order and the ticks, so
// the next label of the same client can be entered straight away.
void frmLabels::cmdClear()
{
    cboClient->setEnabled(true);
    cboCustomer->setCurrentIndex(-1);
    m_definition.clear();
    m_salesLine.clear();
    // Only boxes outside the two bindings are listed here; the bound ones were emptied just above.
    // A new unbound box has to be added to this list, or its old value stays for the next label.
    for (QLineEdit *box : {txtLabelName, txtCustomer, txtSize, txtClass, txtSerial, txtExpiry, txtProd, txtColor,
                           txtWeight, txtQty, txtJobNo, txtLineNo, txtDO, txtPackQty, txtWidth, txtDepth, txtHeight})
        box->clear();
    // Only the text goes. Entries already loaded into the unit list stay until the next item
    // replaces them.
    cboItem->setEditText(QString());
    cboUOM->setEditText(QString());
    clearDeliveryDate();
}

void frmLabels::cmdHelp()
{
    Show_Help(QStringLiteral("frmLabels"), this);
}

// ---------------------------------------------------------------- client, customer, item

void frmLabels::cboClient_DropDown()
{
    // A code typed by the user is kept as the search text, while one left from before is wiped so
    // that it does not narrow the search. The flag is reset after the wipe, because wiping changes
    // the text and sets the flag again.
    if (!m_clientTyped)
        cboClient->setEditText(QString());
    m_clientTyped = false;
    QString search = cboClient->currentText();
    Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient, false);
    const QString client = cboClient->currentText().trimmed();
    // No client stands in the box after the popup, so the customers and labels already listed are
    // left alone.
    if (client.isEmpty())
        return;
    Load_Customer_Combo(cboCustomer, client, false);
    Load_Label_List(cboClient->currentText());
    // From here on the Tab key passes the client box by, and only a mouse click brings the focus
    // back to it.
    cboClient->setFocusPolicy(Qt::ClickFocus);
}

// Does for a typed client what the drop-down does for a picked one, but checks the code first.
void frmLabels::cboClient_LostFocus()
{
    const QString client = cboClient->currentText().trimmed();
    if (client.isEmpty())
        return;
    // An unknown client is said and kept for correcting: nothing is read under it.
    const QString name = checkTypedClient(cboClient, true);
    // The name is written even when it is empty, so an unknown code does not keep the name of the
    // client before it.
    txtClient->setText(name);
    if (name.isEmpty())
        return;
    Load_Customer_Combo(cboCustomer, client, false);
    Load_Label_List(cboClient->currentText());
    cboClient->setFocusPolicy(Qt::ClickFocus);
}

// Fetches the customer's name under the current client. It is also called directly by cmdGet and
// Load_Sales_Lines, where the customer is set from code.
void frmLabels::cboCustomer_Click()
{
    txtCustomer->setText(Get_Customer_Name(cboClient->currentText(), cboCustomer->currentText()));
}

void frmLabels::cboItem_DropDown()
{
    QString search = cboItem->currentText();
    Select_Item(cboItem, cboClient->currentText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtItem, QString());
    // A description in txtItem is taken as the sign that an item was picked. Its units are then
    // loaded before the focus moves on to the unit box.
    if (!txtItem->text().trimmed().isEmpty()) {
        cboItem_LostFocus();
        Set_Focus_Safe(cboUOM);
    }
}

// Checks the item under the current client and fills in its description, unit list and default
// unit. It runs on leaving the box, on a choice from the list, after the popup and from
// grdSales_Click, so it has to give the same result when it runs twice.
void frmLabels::cboItem_LostFocus()
{
    const QString client = cboClient->currentText();
    const QString item = cboItem->currentText();
    if (item.trimmed().isEmpty())
        return;
    // An unknown item is said, and no description of another stays beside it.
    if (!Matching_Product_Exists(client, item)) {
        // The pointer turns null if the box is destroyed while the message is up, so the step
        // after it does not receive a dangling address.
        const QPointer<QWidget> kept(cboItem);
        documentNotFound(cboItem, QStringLiteral("Item"), [this] { txtItem->clear(); });
        keepCodeForCorrecting(kept);
        return;
    }
    txtItem->setText(Get_Product_Description(client, item));
    Load_UOM_Combo(cboUOM, client, item);
    // The unit list must be loaded first, since the default unit is searched for among its
    // entries.
    Find_In_List(Get_Whole_Loose_UOM(client, item), cboUOM);
    letWindowsRepaint();
}

// ---------------------------------------------------------------- data fields

void frmLabels::txtDate_LostFocus(QLineEdit *box)
{
    // Serves both the expiry and the production date. A blank date is allowed, an invalid one is
    // reported and left as typed, and a valid one is rewritten in the short date form.
    if (box->text().trimmed().isEmpty())
        return;
    const QDate date = boxDate(box->text());
    if (!date.isValid()) {
        titledBox(QStringLiteral("Error! Invalid Date."), Msg::Critical);
        return;
    }
    box->setText(shortDateText(date));
}

// Rewrites a valid number in its display form and refuses anything else at the box itself. A blank
// box passes here without a message.
void frmLabels::txtQty_LostFocus()
{
    const QString text = txtQty->text();
    if (text.trimmed().isEmpty())
        return;
    if (numberText(text).has_value()) {
        txtQty->setText(typedNumberShown(text));
        return;
    }
    refuseAt(txtQty, QStringLiteral("Numeric required for 'Qty'."), Msg::Exclamation);
}

// Works the number of labels out again once the pack size is above zero. Otherwise it only shows a
// message, and the number already in txtQty stays.
void frmLabels::txtPackQty_LostFocus()
{
    if (To_Decimal(txtPackQty->text()) > Decimal())
        Compute_Labels_Required();
    else
        titledBox(QStringLiteral("Please Specify Pack Quantity"), Msg::Critical);
}

// The counterpart of txtPackQty_LostFocus: either quantity may be entered first, and leaving each
// box recalculates.
void frmLabels::txtIssueQty_LostFocus()
{
    if (To_Decimal(txtIssueQty->text()) > Decimal())
        Compute_Labels_Required();
    else
        titledBox(QStringLiteral("Please Issue Quantity"), Msg::Critical);
}

// Divides the issue quantity by the pack size, rounds up to whole labels and writes the result to
// txtQty. An issue quantity of 0 gives 0 labels.
void frmLabels::Compute_Labels_Required()
{
    // One label per pack and one for what is left: counted exactly, so that
    // 0.45 in packs of 0.15 is 3 labels.
    const Decimal pack = To_Decimal(txtPackQty->text());
    const Decimal issue = To_Decimal(txtIssueQty->text());
    // The quantity handlers each check only their own box, so an issue quantity can arrive here
    // before any pack size. Stopping here avoids a division by zero.
    if (pack <= Decimal())
        return;
    const Decimal packs = issue.divided(pack);
    // Rounding can go up, and the next step takes that back to get the full packs. For 11 in packs
    // of 4 the quotient 2.75 rounds to 3, which is too many, so 2 remain.
    Decimal whole = packs.rounded(0);
    if (whole > packs)
        whole -= Decimal(1);
    // What is left is measured by multiplying back, not by looking at the quotient, because a
    // quotient such as 1/3 has no exact decimal form. For 11 in packs of 4, 11 - 4 * 2 leaves 3,
    // so a third label is added.
    txtQty->setText((issue - pack * whole > Decimal() ? whole + Decimal(1) : whole).shown());
}

// ---------------------------------------------------------------- sales orders

void frmLabels::cboSalesOrder_DropDown()
{
    // Orders are looked up under a client, so without one the popup does not open and the cursor
    // goes to the client box.
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify Client"), Msg::Information);
        return;
    }
    // The popup reads its search keys by position: client, order number typed so far and customer,
    // with "ALL" in slot 5. The other slots stay empty strings.
    QStringList keys(15);
    keys[0] = cboClient->currentText();
    keys[1] = cboSalesOrder->currentText();
    keys[2] = cboCustomer->currentText();
    keys[5] = QStringLiteral("ALL");
    Popup_Select_Row(QStringLiteral("SALESORDER"), cboSalesOrder, keys);
    if (!cboSalesOrder->currentText().trimmed().isEmpty())
        Load_Sales_Lines(cboClient->currentText(), cboSalesOrder->currentText());
}

// Reads the order's heading, then its lines into the grid, then sets the customer the order names.
// It is reached both from the popup and from a typed number; a blank number changes nothing.
void frmLabels::Load_Sales_Lines(const QString &client, const QString &salesOrder)
{
    if (salesOrder.trimmed().isEmpty())
        return;
    // The old lines go before the first read, so every early return below leaves only the heading
    // row.
    grdSales->setRows(1);
    // The client's order of that number, whatever customer the box shows
    // (the one of the order before, say): the order names its customer. An
    // unknown order is said and leaves no line of the order before.
    const auto order = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_sales_order"))
                                      .arg(client, TypeCode::C)
                                      .arg(QString(), TypeCode::C)
                                      .arg(salesOrder, TypeCode::C));
    // A negative status is a refusal by the server and is shown in its own words. It has to be
    // tested before documentFound, which would otherwise judge the answer as an order.
    if (const Result_Protocol refused = Result_Protocol::of(order); refused.answered && refused.SQLstatus < 0) {
        refused.show();
        return;
    }
    if (!documentFound(order, cboSalesOrder, QStringLiteral("Sales order"), [this] {
            // The customer came with the order before.
            setControlText(cboCustomer, QString());
            txtCustomer->clear();
        }))
        return;
    // The lines by their names into the columns of the layout: line, item,
    // description, unit, quantity, lot, batch, expiry.
    const auto lines = ExecuteSQL(QStringLiteral("get_sales_details ") + SQL_Value(client, TypeCode::C) + QStringLiteral(", ")
                                  + SQL_Value(QString(), TypeCode::C) + QStringLiteral(", ") + SQL_Value(salesOrder, TypeCode::C)
                                  + QStringLiteral(", ") + SQL_Value(QString(), TypeCode::C) + QStringLiteral(", ")
                                  + SQL_Value(QStringLiteral("LABELPRINT"), TypeCode::C));
    // The order of these names is the order of the grid's columns. line_no must stay first,
    // because grdSales_Click reads the line number from column 0.
    static const char16_t *const columns[] = {u"line_no",   u"item_no", u"description", u"input_uom",
                                              u"input_qty", u"lot_no",  u"batch_no",    u"expiry_date"};
    for (int r = 0; lines && r < lines->rowCount(); ++r) {
        QStringList cells;
        // A column the result lacks gives an empty cell instead of being skipped, so the cells
        // after it stay under their headings.
        for (const char16_t *name : columns)
            cells << (lines->hasColumn(name) ? shownCellText(*lines, r, lines->columnIndex(name)) : QString());
        grdSales->AddItem(cells.join(u'\t'));
    }
    // Scrolls a long order to its end: with 20 rows, heading included, row 12 becomes the top one
    // and the last eight follow from there.
    if (grdSales->Rows() > 8)
        grdSales->setTopRow(grdSales->Rows() - 8);
    const QString orderCustomer = order->text(0, u"customer");
    // Find_In_List selects the customer when the list has it. Otherwise the code is added as the
    // last entry and selected there, so the order's customer is always the one shown.
    if (!orderCustomer.isEmpty() && !Find_In_List(orderCustomer, cboCustomer)) {
        cboCustomer->addItem(orderCustomer);
        cboCustomer->setCurrentIndex(cboCustomer->count() - 1);
    }
    cboCustomer_Click();
}

// Reads the clicked line afresh by its number and copies it into the label data. The steps after
// the read depend on their order: item first, then the line's own values over the item's defaults.
void frmLabels::grdSales_Click()
{
    if (grdSales->Rows() < 2)
        return;
    m_highlighted = Highlight_Grid_Row(m_highlighted, grdSales);
    txtLineNo->setText(grdSales->TextMatrix(grdSales->Row(), 0));
    // The same procedure lists the whole order in Load_Sales_Lines, where the line number is
    // empty; here the number narrows it to one line. The customer passed is the one that loading
    // the order put into the box.
    const auto rows = ExecuteSQL(QStringLiteral("get_sales_details ") + SQL_Value(cboClient->currentText(), TypeCode::C) + QStringLiteral(", ")
                                 + SQL_Value(cboCustomer->currentText(), TypeCode::C) + QStringLiteral(", ") + SQL_Value(cboSalesOrder->currentText(), TypeCode::C)
                                 + QStringLiteral(", ") + SQL_Value(txtLineNo->text(), TypeCode::C) + QStringLiteral(", ")
                                 + SQL_Value(QStringLiteral("LABELPRINT"), TypeCode::C));
    // A line gone since the list was read leaves nothing of the line before
    // to be printed under its number.
    if (!documentFound(rows, nullptr, QString(), [this] {
            m_salesLine.clear();
            cboItem->setEditText(QString());
            txtExpiry->clear();
            txtProd->clear();
        }))
        return;
    cboItem->setEditText(rows->text(0, u"Item_No"));
    // Setting the text from code raises no event, so the item's steps are called directly. They
    // fill in the product description and the unit list.
    cboItem_LostFocus();
    // Comes after the item's steps so that the description stored on the order line replaces the
    // one from the product.
    m_salesLine.load(*rows);
    // Replaces the item's default unit with the line's own, found in the list that
    // cboItem_LostFocus has just loaded.
    Find_In_List(rows->text(0, u"input_uom"), cboUOM);
    txtExpiry->setText(shownDate(rows->text(0, u"expiry_date")));
    txtProd->setText(shownDate(rows->text(0, u"Prod_Date")));
}

} // namespace wms

#include "moc_frmLabels.cpp"
