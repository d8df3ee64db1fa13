// The pages of the stock ownership transfer screen: the destination
// information and the lines.
#include "inventory/OwnerTransferPages.h"
#include "inventory/frmItemOwnerTransfer.h"

#include "core/NumberBox.h"
#include "core/NumberText.h"
#include "core/UnsavedEdits.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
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
#include "pickers/ProductConfig.h"
#include "pickers/StockFigures.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace wms {

using namespace TypeCode;

namespace {
// The grid's columns, in the order of the list.
const char *const kGridColumns[] = {"Line_No",    "orig_client", "orig_item_no", "UOM",        "Qty",        "Grade",
                                    "orig_owner", "dest_client", "dest_item_no", "dest_owner", "line_status"};

// A stored unit price as its box shows it: four decimals at least, every
// stored digit kept, in the workstation's notation (so a save sends it back
// as it stands).
QString shownPrice(const QString &stored)
{
    // A text that Decimal cannot read is returned as it came, so an empty or odd value is shown
    // unaltered rather than turned into a number.
    const auto exact = Decimal::fromValue(stored);
    if (!exact)
        return stored;
    QString text = exact->toString();
    const qsizetype point = text.indexOf(u'.');
    // Counts the digits behind the point. 12.5 has one place and gets three zeros, giving 12.5000;
    // 3 has none and becomes 3.0000; 1.23456 has five, so max(0, 4 - 5) adds nothing and no digit
    // is cut.
    const qsizetype places = point < 0 ? 0 : text.size() - point - 1;
    // A whole number needs its point before the zeros go on, or 3 would grow into 30000.
    if (point < 0)
        text += u'.';
    text += QString(std::max<qsizetype>(0, 4 - places), u'0');
    // The point is searched for and the zeros added in Decimal's own notation. Only the finished
    // text is turned into the workstation's, where the decimal sign may differ.
    return numberShown(text);
}
} // namespace

// ---- the destination information ---------------------------------------------------

OwnerTransferHeaderPage::OwnerTransferHeaderPage(frmItemOwnerTransfer *shell, QWidget *parentWidget)
    : ScreenPage(QStringLiteral("HEADER"), parentWidget)
    , m_shell(shell)
{
    fraHeader = makeFrame(parentWidget, QStringLiteral("fraHeader"), QStringLiteral("Destination Information"));
    cboNewClient = makeCombo(fraHeader, QStringLiteral("cboNewClient"), true, QStringLiteral("Destination Client"));
    upperCaseTyping(cboNewClient);
    txtNewClient = makeLineEdit(fraHeader, QStringLiteral("txtNewClient"), 0, QStringLiteral("Destination Client Name"));
    makeReadOnly(txtNewClient);
    cboWarehouse = makeCombo(fraHeader, QStringLiteral("cboWarehouse"), false);
    txtRemark = makeLineEdit(fraHeader, QStringLiteral("txtRemark"));
    limitTextLength(txtRemark, 200);
    cmdProcess = makeButton(fraHeader, QStringLiteral("cmdProcess"), QStringLiteral("Process"));
    // The layout is installed on fraHeader, so Qt makes the frame the parent of the boxes placed
    // in it and deletes them with it; nothing here has to free them.
    auto *g = new QGridLayout(fraHeader);
    addField(g, 0, 0, QStringLiteral("TO Client"), cboNewClient);
    g->addWidget(txtNewClient, 0, 2, 1, 2);
    addField(g, 1, 0, QStringLiteral("Warehouse"), cboWarehouse);
    addField(g, 2, 0, QStringLiteral("Remarks"), txtRemark, 2);
    g->addWidget(cmdProcess, 3, 3);
    g->setRowStretch(4, 1);

    clientLookupBox(cboNewClient);
    cboNewClient->onDropDown = [this] { cboNewClient_DropDown(); };
    blankNameWhileTyped(cboNewClient, txtNewClient);
    // A typed destination is checked on leaving the box: an unknown one is
    // said and kept for correcting, with no name beside it and no owners
    // read under it; a known one shows its name and owners as one chosen.
    connect(cboNewClient->lineEdit(), &QLineEdit::textEdited, this, [this] { Dest_Typed = true; });
    onFocusOut(cboNewClient, [this] {
        // textEdited comes from the user's typing and not from text set by code, so a destination
        // filled in by loadHeader or clearHeader is not checked again when the focus merely passes
        // through the box.
        if (!Dest_Typed)
            return;
        // Cleared before the check: should a message during the check move the focus again, the
        // second call finds the flag down and returns.
        Dest_Typed = false;
        const QString name = checkTypedClient(cboNewClient, true);
        txtNewClient->setText(name);
        // The line page is asked for when the focus leaves, not when this page is built, so the
        // shell may create its pages in either order.
        if (!name.isEmpty())
            m_shell->linePage()->loadDestinationOwners(destClient().trimmed());
    });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { m_shell->cmdProcess_Click(); });
}

QWidget *OwnerTransferHeaderPage::frame() const
{
    return fraHeader;
}

// Gives the text as it stands in the box, spaces included. Code that compares it or tests it for
// blank has to trim it first, as lineRefusal and cboNewItem_LostFocus do.
QString OwnerTransferHeaderPage::destClient() const
{
    return cboNewClient->currentText();
}

QString OwnerTransferHeaderPage::warehouse() const
{
    return cboWarehouse->currentText();
}

QString OwnerTransferHeaderPage::remark() const
{
    return txtRemark->text();
}

void OwnerTransferHeaderPage::loadWarehouses(const QString &client)
{
    // With no client there is nothing to read warehouses for, and the list keeps what it held.
    if (client.trimmed().isEmpty())
        return;
    Load_Warehouse_Combo(cboWarehouse, client, QString());
}

// Fills the page from row 0 of the order's rows, which must therefore hold at least one row. It
// does not read the destination's owners; Grid_Click loads those for the line that is clicked.
void OwnerTransferHeaderPage::loadHeader(const ResultSet &rows)
{
    const QString dest = rows.text(0, u"dest_client");
    // A stored destination may be absent from the list. It is then put at the top and made
    // current, so that the order still shows its own client, and the name is read by its code.
    if (!Find_In_List(dest, cboNewClient)) {
        cboNewClient->insertItem(0, dest);
        cboNewClient->setCurrentIndex(0);
        txtNewClient->setText(Get_Client_Field(dest, QStringLiteral("client_name")));
    }
    setControlText(cboWarehouse, rows.text(0, u"Warehouse"));
    txtRemark->setText(rows.text(0, u"Remark"));
}

void OwnerTransferHeaderPage::clearHeader()
{
    // The destination and warehouse of the transfer shown before go with it.
    cboNewClient->setEnabled(true);
    // The old destination and its name are emptied before Default_Current_Client runs, so that
    // whatever it fills in is not wiped afterwards.
    setControlText(cboNewClient, QString());
    txtNewClient->clear();
    Default_Current_Client(cboNewClient, txtNewClient);
    // Index -1 takes away the choice but leaves the entries, so the warehouse list need not be
    // read again for the same client.
    cboWarehouse->setCurrentIndex(-1);
    txtRemark->clear();
}

// Opens the client selection with the text already in the box as the search. The owners are read
// afterwards for whatever the box then holds, whether or not the selection changed it.
void OwnerTransferHeaderPage::cboNewClient_DropDown()
{
    QString search = destClient();
    Select_Client(cboNewClient, search, QStringLiteral("CODE"), txtNewClient, false);
    m_shell->linePage()->loadDestinationOwners(destClient().trimmed());
}

// ---- the lines ----------------------------------------------------------------------

OwnerTransferLinePage::OwnerTransferLinePage(frmItemOwnerTransfer *shell, QWidget *parentWidget)
    : ScreenPage(QStringLiteral("DETAIL"), parentWidget)
    , m_shell(shell)
{
    fraDetail = makeFrame(parentWidget, QStringLiteral("fraDetail"));
    txtLineNo = makeLineEdit(fraDetail, QStringLiteral("txtLineNo"));
    makeReadOnly(txtLineNo);
    cboItem = makeCombo(fraDetail, QStringLiteral("cboItem"), true, QStringLiteral("Item / Product Code"));
    txtItemDescription = makeLineEdit(fraDetail, QStringLiteral("txtItemDescription"));
    cmdDescrSearch = makeButton(fraDetail, QStringLiteral("cmdDescrSearch"), QStringLiteral("..."),
                                QStringLiteral("Search by Description"));
    cboUOM = makeCombo(fraDetail, QStringLiteral("cboUOM"), true, QStringLiteral("Unit of Measure (Loose)"));
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 0, QStringLiteral("Qty (loose)"));
    takeNumbersOnly(txtQty);
    cboGrade = makeCombo(fraDetail, QStringLiteral("cboGrade"), false, QStringLiteral("Product Grade"));
    cmdStockQuery = makeButton(fraDetail, QStringLiteral("cmdStockQuery"), QStringLiteral("Stock"),
                               QStringLiteral("Stock Details"));
    // The casts give both entries the same pointer type, without which the type of the braced list
    // could not be deduced.
    for (QComboBox *box : {static_cast<QComboBox *>(cboItem), static_cast<QComboBox *>(cboUOM)})
        upperCaseTyping(box);

    fraDestItem = makeFrame(fraDetail, QStringLiteral("fraDestItem"));
    cboNewCustomer = makeCombo(fraDestItem, QStringLiteral("cboNewCustomer"), true,
                               QStringLiteral("Destination Customer-Owner"));
    cboNewItem = makeCombo(fraDestItem, QStringLiteral("cboNewItem"), true, QStringLiteral("Product Code"));
    upperCaseTyping(cboNewItem);
    upperCaseTyping(cboNewCustomer);
    txtNewProduct = makeLineEdit(fraDestItem, QStringLiteral("txtNewProduct"));
    auto *gd = new QGridLayout(fraDestItem);
    addField(gd, 0, 0, QStringLiteral("Destinated Owner"), cboNewCustomer);
    addField(gd, 1, 0, QStringLiteral("Destinated Product ID"), cboNewItem);
    gd->addWidget(txtNewProduct, 1, 2);

    tabAttribute = makeTabs(fraDetail, QStringLiteral("tabAttribute"), {});
    // MAIN, SUPPLE and STOCK are the words tabAttribute_Click compares the current tab's key with;
    // a tab renamed here must be renamed there, or its panel stays hidden.
    addKeyedTab(tabAttribute, QStringLiteral("1"), QStringLiteral("MAIN"));
    addKeyedTab(tabAttribute, QStringLiteral("2"), QStringLiteral("SUPPLE"));
    addKeyedTab(tabAttribute, QStringLiteral("Stock"), QStringLiteral("STOCK"), QStringLiteral("Stock Status (in EA)"));

    picMain = makeNamed<QWidget>(fraDetail, QStringLiteral("picMain"));
    cboLocation = makeCombo(picMain, QStringLiteral("cboLocation"));
    cboCurrency = makeCombo(picMain, QStringLiteral("cboCurrency"));
    mskUnitPrice = makeLineEdit(picMain, QStringLiteral("mskUnitPrice"), 0, QStringLiteral("Unit Price"));
    cboLotNo = makeCombo(picMain, QStringLiteral("cboLotNo"), true, QStringLiteral("Shipment / Production Lot #"));
    cboBatchNo = makeCombo(picMain, QStringLiteral("cboBatchNo"), true, QStringLiteral("Batch #"));
    txtExpiry = makeLineEdit(picMain, QStringLiteral("txtExpiry"));
    txtProdDate = makeLineEdit(picMain, QStringLiteral("txtProdDate"));
    cboSupplier = makeCombo(picMain, QStringLiteral("cboSupplier"), true, QStringLiteral("Supplier Code"));
    cboCustomer = makeCombo(picMain, QStringLiteral("cboCustomer"), true, QStringLiteral("Current Customer-Owner"));
    for (QComboBox *box : {static_cast<QComboBox *>(cboLotNo), static_cast<QComboBox *>(cboBatchNo),
                           static_cast<QComboBox *>(cboSupplier), static_cast<QComboBox *>(cboCustomer),
                           static_cast<QComboBox *>(cboLocation)})
        upperCaseTyping(box);
    auto *gm = new QGridLayout(picMain);
    addField(gm, 0, 0, QStringLiteral("Source Location"), cboLocation);
    addField(gm, 0, 2, QStringLiteral("Currency"), cboCurrency);
    addField(gm, 0, 4, QStringLiteral("Price"), mskUnitPrice);
    addField(gm, 1, 0, QStringLiteral("Lot Number"), cboLotNo);
    addField(gm, 1, 2, QStringLiteral("Batch Number"), cboBatchNo);
    addField(gm, 2, 0, QStringLiteral("Expiry Date"), txtExpiry);
    addField(gm, 2, 2, QStringLiteral("Production Date"), txtProdDate);
    addField(gm, 3, 0, QStringLiteral("Supplier"), cboSupplier);
    addField(gm, 3, 2, QStringLiteral("Original Owner"), cboCustomer);

    picSupple = makeNamed<QWidget>(fraDetail, QStringLiteral("picSupple"));
    txtReceipt = makeLineEdit(picSupple, QStringLiteral("txtReceipt"), 0,
                              QStringLiteral("Specify ONLY if specific receipt date is required"));
    takeTypedDate(txtReceipt); // a date, named for what it dates
    txtSize = makeLineEdit(picSupple, QStringLiteral("txtSize"));
    txtColor = makeLineEdit(picSupple, QStringLiteral("txtColor"));
    txtClass = makeLineEdit(picSupple, QStringLiteral("txtClass"), 0, QStringLiteral("User Defined Classification"));
    for (QLineEdit *box : {txtSize, txtColor, txtClass})
        upperCaseTyping(box);
    auto *gs = new QGridLayout(picSupple);
    addField(gs, 0, 0, QStringLiteral("Receipt Date"), txtReceipt);
    addField(gs, 1, 0, QStringLiteral("Item Size"), txtSize);
    addField(gs, 1, 2, QStringLiteral("Item Color"), txtColor);
    addField(gs, 2, 0, QStringLiteral("Item Class"), txtClass);

    picStock = makeNamed<QWidget>(fraDetail, QStringLiteral("picStock"));
    auto *gk = new QGridLayout(picStock);
    // Each entry pairs the address of a member pointer with the box's object name and its caption.
    // The loop below creates the box and stores it through that address, so a new figure needs its
    // member and one entry here.
    const QList<std::pair<QLineEdit **, QPair<QString, QString>>> figures{
        {&txtQOH, {QStringLiteral("txtQOH"), QStringLiteral("On Hand")}},
        {&txtQtyAvail, {QStringLiteral("txtQtyAvail"), QStringLiteral("Available")}},
        {&txtQtySales, {QStringLiteral("txtQtySales"), QStringLiteral("Sales Orders")}},
        {&txtQtyReserved, {QStringLiteral("txtQtyReserved"), QStringLiteral("SO Reserved")}},
        {&txtQOO, {QStringLiteral("txtQOO"), QStringLiteral("On  Order")}},
        {&txtQtyFree, {QStringLiteral("txtQtyFree"), QStringLiteral("Free")}},
        {&txtQtyPicking, {QStringLiteral("txtQtyPicking"), QStringLiteral("Picking")}},
        {&txtQtyPicked, {QStringLiteral("txtQtyPicked"), QStringLiteral("Despatching")}},
        {&txtQtyRecvg, {QStringLiteral("txtQtyRecvg"), QStringLiteral("Receiving")}},
        {&txtQtyNonPick, {QStringLiteral("txtQtyNonPick"), QStringLiteral("Non-Pick")}},
        {&txtQtyReplenish, {QStringLiteral("txtQtyReplenish"), QStringLiteral("Replenishment")}}};
    int at = 0;
    for (const auto &figure : figures) {
        *figure.first = makeLineEdit(picStock, figure.second.first);
        makeReadOnly(*figure.first);
        // Three figures go in a row, and each takes two grid columns, one for the caption and one
        // for the box. The eighth entry, Despatching, has at = 7 and so lands in row 7 / 3 = 2,
        // column (7 % 3) * 2 = 2.
        addField(gk, at / 3, (at % 3) * 2, figure.second.second, *figure.first);
        ++at;
    }
    // This has to follow the loop, since txtQtyAvail points to no box until the loop has made it.
    txtQtyAvail->setToolTip(QStringLiteral("Qty On Hand - Qty Picking"));
    lblUOM = makeLabel(picStock, QString(), QStringLiteral("lblUOM"));
    // The eleven figures take rows 0 to 3, which leaves row 4 as the first free one for the unit.
    // A twelfth would still fit; a thirteenth would collide with this label.
    gk->addWidget(lblUOM, 4, 0);

    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));

    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Line #"), txtLineNo);
    addField(g, 0, 2, QStringLiteral("Product ID"), withButton(cboItem, cmdDescrSearch));
    addField(g, 0, 4, QStringLiteral("Description"), txtItemDescription);
    addField(g, 1, 0, QStringLiteral("UOM"), cboUOM);
    addField(g, 1, 2, QStringLiteral("Quantity"), txtQty);
    addField(g, 1, 4, QStringLiteral("Grade"), withButton(cboGrade, cmdStockQuery));
    auto *v = new QVBoxLayout(fraDetail);
    v->addLayout(g);
    v->addWidget(fraDestItem);
    v->addWidget(tabAttribute);
    // The three attribute panels are stacked in one column, and tabAttribute_Click shows one and
    // hides the others. Hidden widgets take no room in a Qt layout, so the visible one sits
    // directly under the tabs.
    v->addWidget(picMain);
    v->addWidget(picSupple);
    v->addWidget(picStock);
    // The stretch of 1 gives the spare height to the list of lines when the window grows.
    v->addWidget(Grid, 1);

    // Ties each box to the column it is filled from when Grid_Click loads a line. The unit, grade,
    // supplier, destination owner and price are not bound: Grid_Click selects the first four in
    // their lists, and the price needs shownPrice first.
    m_line.bind(txtLineNo, QStringLiteral("Line_No"))
        .bind(cboItem, QStringLiteral("orig_item_no"))
        .bind(cboNewItem, QStringLiteral("dest_item_no"))
        .bind(cboCustomer, QStringLiteral("orig_owner"))
        .bind(txtQty, QStringLiteral("Qty"))
        .bind(cboLotNo, QStringLiteral("lot"))
        .bind(cboBatchNo, QStringLiteral("batch"))
        .bind(cboCurrency, QStringLiteral("Currency"))
        .bind(txtClass, QStringLiteral("Item_Class"))
        .bind(txtSize, QStringLiteral("Item_Size"))
        .bind(txtColor, QStringLiteral("Item_Color"))
        .bind(txtExpiry, QStringLiteral("expiry_date"))
        .bind(txtProdDate, QStringLiteral("Prod_Date"))
        .bind(txtReceipt, QStringLiteral("receipt_date"))
        .bind(cboLocation, QStringLiteral("Location"));

    cboItem->onDropDown = [this] { selectItem(false); };
    connect(cmdDescrSearch, &QPushButton::clicked, this, [this] { selectItem(true); });
    onFocusOut(cboItem, [this] { cboItem_LostFocus(); });
    onFocusIn(cboUOM, [this] { cboUOM_GotFocus(); });
    onFocusOut(cboUOM, [this] { Validate_UOM_Combo(cboUOM); });
    // The client and product are read at the moment the list is opened, so the owners offered
    // belong to the source product as it stands then. The destination owner box below does the
    // same with the destination's client and product.
    cboCustomer->onDropDown = [this] {
        Popup_Select(QStringLiteral("STOCK_OWNER"), cboCustomer, m_shell->client(), cboCustomer->currentText(),
                     sourceProduct());
    };
    cboNewCustomer->onDropDown = [this] {
        Popup_Select(QStringLiteral("STOCK_OWNER"), cboNewCustomer, m_shell->headerPage()->destClient(),
                     cboNewCustomer->currentText(), destinationProduct());
    };
    cboNewItem->onDropDown = [this] {
        QString search = cboNewItem->currentText();
        Select_Item(cboNewItem, m_shell->headerPage()->destClient(), search, QStringLiteral("M2"),
                    QStringLiteral("ACTIVE"), txtNewProduct);
        // A product picked from the dialog is handled at once instead of on leaving the box, so
        // the owner box is already enabled or disabled when the user goes on to it.
        if (!cboNewItem->currentText().trimmed().isEmpty())
            cboNewItem_LostFocus();
    };
    onFocusOut(cboNewItem, [this] { cboNewItem_LostFocus(); });
    onFocusIn(txtNewProduct, [this] { txtNewProduct_GotFocus(); });
    cboCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency); };
    takeTypedCode(cboCurrency, QStringLiteral("Currency"));
    cboLocation->onDropDown = [this] { Query_Location_Stock(QStringLiteral("LOCATION")); };
    // activated is sent for a choice made by the user and not for one made by code, so grades set
    // while a line or a product loads do not start a stock reading of their own.
    connect(cboGrade, &QComboBox::activated, this, [this] {
        if (!sourceProduct().trimmed().isEmpty())
            tabAttribute_Click();
    });
    // Connected after the tabs are in place: QTabBar reports a change when its first tab is added,
    // and the handler uses panels that did not exist at that point.
    connect(tabAttribute, &QTabBar::currentChanged, this, [this] { tabAttribute_Click(); });
    onFocusOut(txtQty, [this] { txtQty_LostFocus(); });
    connect(cmdStockQuery, &QPushButton::clicked, this, [this] { cmdStockQuery_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(fraDetail);
    // The lines list's current row is the line shown, none while a new line is.
    Grid->followShownRecord(0, txtLineNo);
}

QWidget *OwnerTransferLinePage::frame() const
{
    return fraDetail;
}

QWidget *OwnerTransferLinePage::lineKey() const
{
    return txtLineNo;
}

void OwnerTransferLinePage::showPage()
{
    Setup_Gridbox(QStringLiteral("ITEMOWNERTRF"), 3, Grid);
}

QString OwnerTransferLinePage::lineNo() const
{
    return txtLineNo->text();
}

QString OwnerTransferLinePage::sourceProduct() const
{
    return cboItem->currentText().trimmed();
}

QString OwnerTransferLinePage::destinationProduct() const
{
    return cboNewItem->currentText().trimmed();
}

// The first grid row is the heading and is not counted. A grid without even that row gives 0
// rather than -1.
int OwnerTransferLinePage::lineCount() const
{
    return qMax(0, Grid->Rows() - 1);
}

void OwnerTransferLinePage::clearLines()
{
    // One row is kept for the headings, which lineCount and Grid_Click rely on.
    Grid->setRows(1);
}

// Rebuilds the list from the order's rows. The cells follow kGridColumns, whose first entry must
// stay Line_No, because Grid_Click reads the line number from column 0 to fetch the whole line.
void OwnerTransferLinePage::loadLines(const ResultSet &rows)
{
    clearLines();
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A row without a source product is no line. Adding it would make lineCount too high and
        // give the user an empty row to click.
        if (rows.text(r, u"orig_item_no").isEmpty())
            continue;
        QStringList cells;
        for (const char *column : kGridColumns)
            cells << shownCellText(rows, r, rows.columnIndex(QString::fromLatin1(column)));
        Grid->AddItem(cells.join(QLatin1Char('\t')));
    }
    // The heading is fixed only when a line stands under it: two lines make three rows, one of
    // them fixed, while an empty list has one row and none fixed.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void OwnerTransferLinePage::loadSuppliers(const QString &client)
{
    if (!client.trimmed().isEmpty())
        Load_Supplier_Combo(cboSupplier, client, true);
}

void OwnerTransferLinePage::setCurrency(const QString &currency)
{
    setControlText(cboCurrency, currency);
}

void OwnerTransferLinePage::loadGrades()
{
    Load_Parameter_Combo(cboGrade, QStringLiteral("GRADE"), true);
}

void OwnerTransferLinePage::loadDestinationOwners(const QString &destClient)
{
    Load_Customer_Combo(cboNewCustomer, destClient, false);
}

// Serves both the drop-down of the product box and the description button. They differ in the text
// searched for and in the mode, M2 for the code and D2 for the description; the product chosen
// goes into cboItem either way.
void OwnerTransferLinePage::selectItem(bool byDescription)
{
    QString search = byDescription ? txtItemDescription->text() : cboItem->currentText();
    Select_Item(cboItem, m_shell->client(), search, byDescription ? QStringLiteral("D2") : QStringLiteral("M2"),
                QStringLiteral("ACTIVE"), txtItemDescription);
    // The product's units and settings are loaded straight away. The test looks at the box and not
    // at the dialog's outcome, so a product already there is loaded again when the dialog is left
    // without a choice.
    if (!sourceProduct().isEmpty())
        cboItem_LostFocus();
}

// Prepares the line for the source product: units, the boxes its configuration calls for, default
// grade, description, attribute lists and price. An unknown product gets none of this and no
// message here; the focus moved at the end reaches cboUOM_GotFocus, which reports it.
void OwnerTransferLinePage::cboItem_LostFocus()
{
    const QString item = sourceProduct();
    if (item.isEmpty())
        return;
    const QString client = m_shell->client().trimmed();
    if (!client.isEmpty() && Matching_Product_Exists(client, item)) {
        WaitCursor wait;
        Load_UOM_Combo(cboUOM, client, item);
        // The last unit is preselected when there are several, so three units give index 2. A
        // single one gives index 0, and an empty list gives -1, no choice.
        cboUOM->setCurrentIndex(cboUOM->count() > 1 ? cboUOM->count() - 1 : (cboUOM->count() ? 0 : -1));
        const Product_Config_Record config = Get_Product_Config(client, item);
        // The product's configuration decides which boxes can be filled in. Whether the owner box
        // is enabled is also a rule later on: lineRefusal demands a source owner only while
        // cboCustomer is enabled.
        Set_Control_Enabled(cboLotNo, config.Lot_Required);
        Set_Control_Enabled(cboBatchNo, config.Batch_Required);
        Set_Control_Enabled(txtExpiry, config.Expiry_Required);
        Set_Control_Enabled(txtProdDate, config.Production_Required);
        Set_Control_Enabled(txtSize, config.Size_Required);
        Set_Control_Enabled(txtColor, config.Colour_Required);
        Set_Control_Enabled(txtClass, config.Class_Required);
        Set_Control_Enabled(cboSupplier, config.Supplier_Required);
        Set_Control_Enabled(cboCustomer, config.Owner_Required);
        Find_In_List(config.Default_Grade, cboGrade);
        txtItemDescription->setText(Get_Product_Description(client, item));
        // Comes after the enabling above, since it asks the boxes themselves; a product without
        // lot or batch costs no query for them.
        if (cboLotNo->isEnabled())
            Load_Attribute_List(cboLotNo, QStringLiteral("L"));
        if (cboBatchNo->isEnabled())
            Load_Attribute_List(cboBatchNo, QStringLiteral("B"));
        Fetch_Selling_Price(client, cboNewCustomer->currentText(), item, cboCurrency, mskUnitPrice);
        // Remembers that this product was found for the client, so that cboUOM_GotFocus, next in
        // line through the focus change, does not look it up a second time.
        m_confirmedItem = item;
    }
    // Brings the stock figures up to date for the new product if their tab is the one showing.
    tabAttribute_Click();
    Set_Focus_Safe(cboUOM);
}

void OwnerTransferLinePage::Load_Attribute_List(LookupCombo *list, const QString &kind)
{
    // Emptied before anything can return, so that a missing product or a failed query leaves an
    // empty list and not the lots of the product before.
    emptyCombo(list);
    const QString client = m_shell->client().trimmed();
    if (client.isEmpty() || sourceProduct().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_item_control"))
                                     .arg(client, C)
                                     .arg(sourceProduct(), C)
                                     .arg(kind, C));
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        list->addItem(rows->text(r, u"Attribute"));
    // Qt makes the first entry current when entries are added to an empty list. Index -1 undoes
    // this, so that a lot or batch is saved only when it was chosen.
    list->setCurrentIndex(-1);
}

// The check that stops an unknown source product. It sits on entering the unit box, so the user
// can still leave the product box for the search button without being refused.
void OwnerTransferLinePage::cboUOM_GotFocus()
{
    const QString item = sourceProduct();
    // A product already confirmed needs no query. One loaded by Grid_Click does not set
    // m_confirmedItem, so it is looked up here once unless it equals the last one confirmed.
    if (item.isEmpty() || item == m_confirmedItem)
        return;
    if (Matching_Product_Exists(m_shell->client(), item)) {
        m_confirmedItem = item;
        return;
    }
    titledBox(QStringLiteral("Error! ") + item + QStringLiteral(" is not a valid item for ") + m_shell->client()
                  + QStringLiteral("."),
              Msg::Critical);
    Set_Focus_Safe(cboItem);
}

void OwnerTransferLinePage::cboNewItem_LostFocus()
{
    const QString dest = m_shell->headerPage()->destClient().trimmed();
    const QString item = destinationProduct();
    // An unknown destination product changes nothing here; the refusal is left to
    // txtNewProduct_GotFocus, when the user moves on to the description.
    if (item.isEmpty() || dest.isEmpty() || !Matching_Product_Exists(dest, item))
        return;
    // The destination product's own configuration decides, not the source's: the same goods may be
    // kept by owner at one client and not at the other.
    const bool owner = Get_Product_Config(dest, item).Owner_Required;
    Set_Control_Enabled(cboNewCustomer, owner);
    // The owner of a product chosen before must not remain in a disabled box, because Save_Line
    // sends the box's text whether it is enabled or not.
    if (!owner)
        emptyCombo(cboNewCustomer);
}

void OwnerTransferLinePage::txtNewProduct_GotFocus()
{
    const QString dest = m_shell->headerPage()->destClient().trimmed();
    const QString item = destinationProduct();
    if (item.isEmpty() || dest.isEmpty() || Matching_Product_Exists(dest, item))
        return;
    titledBox(QStringLiteral("Error! ") + item + QStringLiteral(" is not a valid item for ") + dest + QStringLiteral("."),
              Msg::Critical);
    Set_Focus_Safe(cboNewItem);
}

void OwnerTransferLinePage::tabAttribute_Click()
{
    const QString key = currentTabKey(tabAttribute);
    // With no current tab the key is empty, and the main panel is shown, so that one panel is
    // visible in every such case.
    picMain->setVisible(key == u"MAIN" || key.isEmpty());
    picSupple->setVisible(key == u"SUPPLE");
    picStock->setVisible(key == u"STOCK");
    // The figures are read only while their panel is up, so changing product or grade on another
    // tab costs no stock query. Coming to the tab reads them afresh.
    if (key == u"STOCK") {
        // The figures are narrowed by every attribute the line holds so far, so they describe the
        // stock this line would draw on and not the product as a whole.
        StockCriteria criteria;
        criteria.grade = cboGrade->currentText();
        criteria.lotNo = cboLotNo->currentText();
        criteria.batchNo = cboBatchNo->currentText();
        criteria.size = txtSize->text();
        criteria.colour = txtColor->text();
        criteria.itemClass = txtClass->text();
        criteria.customer = cboCustomer->currentText();
        criteria.supplier = cboSupplier->currentText();
        Show_Item_Stock(m_shell, m_shell->client(), sourceProduct(), criteria);
        lblUOM->setText(Get_Whole_Loose_UOM(m_shell->client(), sourceProduct()).trimmed());
    }
    fraDestItem->raise();
}

void OwnerTransferLinePage::txtQty_LostFocus()
{
    // A unit that cannot be split takes whole quantities, as on the order screen.
    roundQuantityToUnit(txtQty, cboUOM->currentText());
    StockCriteria criteria;
    criteria.grade = cboGrade->currentText();
    // Read again whichever tab is showing, because the comparison takes the available quantity
    // from its box on the stock panel. Only the grade narrows it here, unlike on the stock tab,
    // where lot, batch and the other attributes count too.
    Show_Item_Stock(m_shell, m_shell->client(), sourceProduct(), criteria);
    WaitCursor wait;
    // Only a larger quantity is refused: with 10 available, 10 passes and 12 does not. Both texts
    // are compared as Decimal, so no binary rounding can tip an equal pair.
    if (Decimal::typed(txtQtyAvail->text()) < Decimal::typed(txtQty->text())) {
        refuseAt(txtQty, QStringLiteral("ERROR! Transfer Qty CANNOT be greater than Available Qty"), Msg::Critical);
    }
}

void OwnerTransferLinePage::cmdStockQuery_Click()
{
    if (m_shell->client().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify Client."), Msg::Critical);
        return;
    }
    if (sourceProduct().isEmpty()) {
        refuseAt(cboItem, QStringLiteral("Please specify Product."), Msg::Critical);
        return;
    }
    // The stock query takes and returns lists of 31 texts in which the position gives the meaning:
    // here 0 is the client, 1 the product and 2 the calling screen. The positions in the answer
    // are a separate set, where 0 is the grade and 1 the quantity.
    QStringList values(31);
    values[0] = m_shell->client();
    values[1] = sourceProduct();
    values[2] = QStringLiteral("frmItemOwnerTransfer");
    QStringList answer(31);
    Show_Stock_Query(values, answer);
    // Position 20 says whether a stock row was chosen. Without it the line keeps its values, since
    // the answer would otherwise blank them.
    if (answer.value(20) != u"SELECTED")
        return;
    Find_In_List(answer.value(0), cboGrade);
    txtQty->setText(answer.value(1));
    setControlText(cboLotNo, answer.value(5));
    setControlText(cboBatchNo, answer.value(6));
    txtExpiry->setText(answer.value(7));
    txtProdDate->setText(answer.value(8));
}

// Lets the user pick the stock to move, narrowed by the warehouse, source owner and lot already
// entered. Unlike cmdStockQuery_Click it leaves the quantity alone, and it also takes over colour,
// size, class and, in LOCATION mode, the location.
void OwnerTransferLinePage::Query_Location_Stock(const QString &mode)
{
    if (m_shell->client().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify Client Code."), Msg::Critical);
        return;
    }
    if (sourceProduct().isEmpty()) {
        refuseAt(cboItem, QStringLiteral("Please specify Item Code."), Msg::Critical);
        return;
    }
    QStringList values(31);
    values[0] = m_shell->client();
    values[1] = sourceProduct();
    values[2] = QStringLiteral("frmItemOwnerTransfer");
    values[3] = QStringLiteral("TRUE");
    values[4] = mode;
    values[5] = m_shell->headerPage()->warehouse();
    values[6] = cboCustomer->currentText();
    values[9] = cboLotNo->currentText();
    values[21] = m_shell->headerPage()->warehouse();
    QStringList answer(31);
    Show_Stock_Query(values, answer);
    if (answer.value(20) != u"SELECTED")
        return;
    // A row without a grade leaves the grade already chosen.
    if (!answer.value(0).isEmpty())
        Find_In_List(answer.value(0), cboGrade);
    setControlText(cboLotNo, answer.value(5));
    setControlText(cboBatchNo, answer.value(6));
    txtExpiry->setText(answer.value(7));
    txtProdDate->setText(answer.value(8));
    txtColor->setText(answer.value(9));
    txtSize->setText(answer.value(10));
    txtClass->setText(answer.value(11));
    if (mode == u"LOCATION")
        setControlText(cboLocation, answer.value(14));
    if (sourceProduct().isEmpty())
        setControlText(cboItem, answer.value(17));
    // The lot, batch and other attributes have just changed, and the stock tab narrows its figures
    // by them.
    tabAttribute_Click();
}

void OwnerTransferLinePage::Grid_Click()
{
    // Row 0 is the heading, so a click there, or in a list without lines, loads nothing.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    Grid->setCol(0);
    const QString line = Grid->TextMatrix(Grid->Row(), 0);
    // The list shows only some of the columns, so the full line is read from the database by
    // client, order and line number.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_owner_trf"))
                                                                      .arg(m_shell->client(), C)
                                                                      .arg(m_shell->orderNo(), C)
                                                                      .arg(line, N)));
    const QString client = m_shell->client();
    const QString dest = m_shell->headerPage()->destClient();
    if (answer.done() && !answer.text(u"Line_No").isEmpty()) {
        // Must come first: it puts the two products in their boxes, and the unit and owner lists
        // below are read for the products found there.
        m_line.load(answer.rows);
        Load_UOM_Combo(cboUOM, client, sourceProduct());
        // Pallets are taken out of the choice before the line's own unit is looked up.
        Remove_List_Item(QStringLiteral("PALLET"), cboUOM);
        Load_Product_Owner_Combo(cboNewCustomer, dest, destinationProduct());
        // Each value is selected only after its list has been filled; the other way round, the
        // loading would replace the choice or there would be no entry to find.
        Find_In_List(answer.text(u"dest_owner"), cboNewCustomer);
        Find_In_List(answer.text(u"UOM"), cboUOM);
        Find_In_List(answer.text(u"Grade"), cboGrade);
        Find_In_List(answer.text(u"Supplier"), cboSupplier);
        const QString price = answer.text(u"unit_price");
        mskUnitPrice->setText(shownPrice(price));
    }
    // The descriptions are not taken from the line but read by the product codes now in the boxes,
    // for the source under the order's client and for the product received under the destination
    // client.
    txtItemDescription->setText(Get_Product_Description(client, sourceProduct()));
    txtNewProduct->setText(Get_Product_Description(dest, destinationProduct()));
}

// Gives the first reason the line cannot be saved, or an empty text when there is none. It shows
// nothing itself; Save_Line puts up the message.
QString OwnerTransferLinePage::lineRefusal() const
{
    if (cboCustomer->isEnabled() && cboCustomer->currentText().trimmed().isEmpty())
        return QStringLiteral("Please specify stock owner to transfer FROM.");
    // The destination owner must be one of the list's entries, so a typed code that is not in it
    // is refused like a blank one. A disabled box is passed over, as the destination product is
    // not kept by owner.
    if (cboNewCustomer->isEnabled() && cboNewCustomer->findText(cboNewCustomer->currentText()) < 0)
        return QStringLiteral("Please specify stock owner to transfer TO.");
    // A blank destination product is the source product: the line would
    // otherwise pass as a transfer to another product.
    const QString destItem = destinationProduct().isEmpty() ? sourceProduct() : destinationProduct();
    // All three must agree before the move counts as one to itself. Product X from owner 1 to
    // owner 2 at the same client passes, and so does X from owner 1 to owner 1 at another client.
    if (destItem == sourceProduct() && cboNewCustomer->currentText().trimmed() == cboCustomer->currentText().trimmed()
        && m_shell->headerPage()->destClient().trimmed() == m_shell->client().trimmed())
        return QStringLiteral("Stock cannot be transfered to itself!");
    // Zero itself is refused as well: 0 and -5 are stopped, 0.5 passes.
    if (Decimal::typed(txtQty->text()) <= Decimal())
        return QStringLiteral("Quantity to be transfered cannot be ZERO or negative.");
    return {};
}

void OwnerTransferLinePage::Save_Line()
{
    // A processed order takes no line, whatever the fields hold; nothing is
    // saved first.
    if (m_shell->status() == u"CLOSED") {
        titledBox(QStringLiteral("Transfer Order has been processed."), Msg::Critical);
        return;
    }
    // This and the date check come before Save_Header, so that a line that cannot be saved does
    // not leave a new header behind in the database.
    const QString refusal = lineRefusal();
    if (!refusal.isEmpty()) {
        titledBox(refusal, Msg::Critical);
        return;
    }
    if (!dateBoxesValid({txtReceipt, txtProdDate, txtExpiry}))
        return;
    // The header is saved first when the order has no number yet or has changes still waiting. The
    // order number is read again for the call below, so a number given by that save reaches the
    // line.
    if (m_shell->orderNo().trimmed().isEmpty() || m_shell->headerPending()) {
        // The line goes only with a header the database took.
        if (!m_shell->Save_Header())
            return;
    }
    // An empty price goes as a null and not as zero, which keeps a line without a price apart from
    // one priced at 0.
    const QString price = mskUnitPrice->text().trimmed();
    // The arguments are matched by position, so their order must stay that of the procedure. A
    // blank destination product is sent blank; lineRefusal puts the source product in its place
    // only for its own comparison.
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_owner_trf_detail"))
                                           .arg(m_shell->orderNo(), C)
                                           .arg(txtLineNo->text(), C)
                                           .arg(m_shell->client(), C)
                                           .arg(m_shell->headerPage()->destClient(), C)
                                           .arg(cboCustomer->currentText(), C)
                                           .arg(cboNewCustomer->currentText(), C)
                                           .arg(sourceProduct(), C)
                                           .arg(destinationProduct(), C)
                                           .arg(cboUOM->currentText(), C)
                                           .arg(Decimal::typed(txtQty->text()).toVariant(), N)
                                           .arg(cboGrade->currentText(), C)
                                           .arg(dateArgument(txtReceipt), DATE)
                                           .arg(dateArgument(txtProdDate), DATE)
                                           .arg(dateArgument(txtExpiry), DATE)
                                           .arg(cboLotNo->currentText(), C)
                                           .arg(cboBatchNo->currentText(), C)
                                           .arg(txtSize->text(), C)
                                           .arg(txtColor->text(), C)
                                           .arg(txtClass->text(), C)
                                           .arg(cboSupplier->currentText(), C)
                                           .arg(cboCurrency->currentText(), C)
                                           .arg(price.isEmpty() ? QVariant() : Decimal::typed(price).toVariant(), N)
                                           .arg(m_shell->headerPage()->remark(), C)
                                           .arg(cboLocation->currentText(), C)
                                           .arg(signedOnUserId(), C)));
    if (!answer.answered)
        return; // the failure has been reported; the fields stay for another try
    if (answer.SQLstatus != 0) {
        titledBox(answer.sqlmsg, Msg::Critical);
        return; // the fields stay, so that the refused line can be put right
    }
    // Reached only once the database has taken the line: the order is read again so that the list
    // shows it as stored, and the fields are then emptied for the next one.
    m_shell->Load_Order();
    Clear_Line();
}

void OwnerTransferLinePage::Clear_Line()
{
    // These boxes lose their entries along with their text, as the entries belong to the product
    // or client of the line just left. The supplier list stays and loses only its choice, since
    // loadSuppliers fills it by client.
    for (LookupCombo *box : {cboCustomer, cboNewCustomer, cboItem, cboNewItem, cboLotNo, cboBatchNo, cboLocation})
        emptyCombo(box);
    cboSupplier->setCurrentIndex(-1);
    for (QLineEdit *box : {txtItemDescription, txtNewProduct, txtLineNo, txtQty, mskUnitPrice, txtClass, txtSize,
                           txtColor, txtExpiry, txtProdDate, txtReceipt})
        box->clear();
    // A new line starts in the client's currency, not in that of the line shown before.
    setControlText(cboCurrency, m_shell->clientCurrency());
    // Forgotten so that the next product is looked up even if it has the same code, since the
    // order may by then belong to another client.
    m_confirmedItem.clear();
    // An emptied line (a save taken, another order) holds nothing typed.
    recordFieldsSettled(m_line.controls());
}

} // namespace wms

#include "moc_OwnerTransferPages.cpp"
