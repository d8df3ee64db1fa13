// The pages of the inter-warehouse transfer screen: the warehouses and
// stations, and the lines.
#include "inventory/InterWhseTransferPages.h"
#include "inventory/frmInterWhseTransfer.h"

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
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/MasterCombos.h"
#include "pickers/PickerSession.h"
#include "pickers/ProductConfig.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;

// ---- the warehouses and stations ---------------------------------------------------

InterWhseTransferHeaderPage::InterWhseTransferHeaderPage(frmInterWhseTransfer *shell, QWidget *parentWidget)
    : ScreenPage(QStringLiteral("HEADER"), parentWidget)
    , m_shell(shell)
{
    fraHeader = makeFrame(parentWidget, QStringLiteral("fraHeader"));
    auto *g = new QGridLayout(fraHeader);
    const QString side[2] = {QStringLiteral("Source Warehouse"), QStringLiteral("Destination Warehouse")};
    const QString station[2] = {QStringLiteral("Despatch Grid"), QStringLiteral("Check In Station")};
    // Both sides are built in one pass: index 0 is the source and 1 the destination. The same
    // index picks the address block in m_address, so the two must stay in this order.
    for (int index = 0; index < 2; ++index) {
        const QString n = QString::number(index);
        LookupCombo *warehouse = makeCombo(fraHeader, index ? QStringLiteral("cboWhseDest") : QStringLiteral("cboWhseSource"),
                                           false);
        LookupCombo *stationBox = makeCombo(fraHeader, index ? QStringLiteral("cboCheckIn") : QStringLiteral("cboDespatch"),
                                            false);
        (index ? cboWhseDest : cboWhseSource) = warehouse;
        (index ? cboCheckIn : cboDespatch) = stationBox;
        // Each field takes a label column and a box column, so the source side starts at column 0
        // and the destination side at column 2.
        const int col = index * 2;
        addField(g, 0, col, side[index], warehouse);
        const QList<QPair<QString, QString>> block{{QStringLiteral("txtWhseName"), QString()},
                                                   {QStringLiteral("txtStreet"), QStringLiteral("Street")},
                                                   {QStringLiteral("txtBuilding"), QStringLiteral("Building")},
                                                   {QStringLiteral("txtPostCode"), QStringLiteral("Postal Code")},
                                                   {QStringLiteral("txtCountry"), QStringLiteral("Country")}};
        // Matched by position with the boxes in block above: entry f names the result column shown
        // in box f. A box added to one list needs its column at the same place in the other.
        const QString columns[5] = {QStringLiteral("Description"), QStringLiteral("address"),
                                    QStringLiteral("Building"), QStringLiteral("post_code"), QStringLiteral("Country")};
        for (int f = 0; f < block.size(); ++f) {
            // The side's number ends the object name, so the street boxes are txtStreet0 and
            // txtStreet1.
            QLineEdit *box = makeLineEdit(fraHeader, block.at(f).first + n);
            makeReadOnly(box);
            // The five address boxes fill rows 1 to 5, between the warehouse in row 0 and the
            // station in row 6.
            addField(g, 1 + f, col, block.at(f).second, box);
            m_address[index].bind(box, columns[f]);
        }
        addField(g, 6, col, station[index], stationBox);
    }
    txtRemark = makeLineEdit(fraHeader, QStringLiteral("txtRemark"));
    limitTextLength(txtRemark, 200);
    addField(g, 7, 0, QStringLiteral("Remarks"), txtRemark, 2);
    cmdProcess = makeButton(fraHeader, QStringLiteral("cmdProcess"), QStringLiteral("Process"));
    cmdProcess->setEnabled(false);
    g->addWidget(cmdProcess, 8, 3);
    g->setRowStretch(9, 1);

    // These signals also fire when code changes the index, and loadOrder depends on that to have
    // the stations reloaded.
    connect(cboWhseSource, &QComboBox::currentIndexChanged, this, [this] { sourceChosen(); });
    connect(cboWhseDest, &QComboBox::currentIndexChanged, this, [this] { destinationChosen(); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { m_shell->cmdProcess_Click(); });
}

QWidget *InterWhseTransferHeaderPage::frame() const
{
    return fraHeader;
}

QString InterWhseTransferHeaderPage::sourceWarehouse() const
{
    // Trimmed, so that blank text counts as no warehouse in sourceChosen.
    return cboWhseSource->currentText().trimmed();
}

QString InterWhseTransferHeaderPage::destinationWarehouse() const
{
    return cboWhseDest->currentText().trimmed();
}

QString InterWhseTransferHeaderPage::despatchStation() const
{
    return cboDespatch->currentText().trimmed();
}

QString InterWhseTransferHeaderPage::checkInStation() const
{
    return cboCheckIn->currentText().trimmed();
}

QString InterWhseTransferHeaderPage::remarks() const
{
    return txtRemark->text();
}

void InterWhseTransferHeaderPage::loadWarehouses()
{
    {
        // Filling the lists would otherwise run sourceChosen and destinationChosen for passing
        // selections, each with its own queries. The blockers end with this scope, and
        // sourceChosen is then called once by hand.
        const QSignalBlocker blockSource(cboWhseSource);
        const QSignalBlocker blockDest(cboWhseDest);
        Load_Facility_Combo(cboWhseSource, QString());
        Load_Facility_Combo(cboWhseDest, QString());
        // A current warehouse that is not in the list gives index -1, so no source is chosen and
        // sourceChosen empties the address and the stations.
        cboWhseSource->setCurrentIndex(cboWhseSource->findText(pickers::currentWarehouse()));
        cboWhseDest->setCurrentIndex(-1);
    }
    sourceChosen();
}

void InterWhseTransferHeaderPage::sourceChosen()
{
    // The address and the stations belong to the warehouse, so without one neither may stay from
    // the previous choice.
    if (sourceWarehouse().isEmpty()) {
        m_address[0].clear();
        emptyCombo(cboDespatch);
        return;
    }
    Show_Warehouse_Address(sourceWarehouse(), 0);
    Load_WhseStation(cboDespatch, sourceWarehouse(), QStringLiteral("DESPATCH"));
}

void InterWhseTransferHeaderPage::destinationChosen()
{
    // Mirrors sourceChosen for the other side, with address block 1 and the stations of the
    // CHECK-IN kind.
    if (destinationWarehouse().isEmpty()) {
        m_address[1].clear();
        emptyCombo(cboCheckIn);
        return;
    }
    Show_Warehouse_Address(destinationWarehouse(), 1);
    Load_WhseStation(cboCheckIn, destinationWarehouse(), QStringLiteral("CHECK-IN"));
}

void InterWhseTransferHeaderPage::Show_Warehouse_Address(const QString &warehouse, int index)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_warehouse"))
                                     .arg(warehouse, C)
                                     .arg(Current_Login() ? Current_Login()->User_Group : QString(), C)
                                     .arg(QStringLiteral("WAREHOUSE"), C));
    // A failed read and an unknown warehouse both clear the block, so the address of the warehouse
    // shown before does not stay beside the new one.
    if (rows && !rows->isEmpty())
        m_address[index].load(*rows);
    else
        m_address[index].clear();
}

void InterWhseTransferHeaderPage::loadOrder(const ResultSet &rows)
{
    // The warehouses must be set before the stations. A changed index runs sourceChosen or
    // destinationChosen at once, which reloads the station list; a station picked earlier would be
    // lost in that reload. A value missing from its list gives -1 and leaves the box without a
    // choice.
    cboWhseSource->setCurrentIndex(cboWhseSource->findText(rows.text(0, u"whse_source")));
    cboWhseDest->setCurrentIndex(cboWhseDest->findText(rows.text(0, u"whse_dest")));
    // A list whose warehouse did not change was not reloaded: the stations
    // are picked from the lists as they stand.
    cboDespatch->setCurrentIndex(cboDespatch->findText(rows.text(0, u"despatch")));
    cboCheckIn->setCurrentIndex(cboCheckIn->findText(rows.text(0, u"checkin_dest")));
    txtRemark->setText(rows.text(0, u"Remarks"));
}

void InterWhseTransferHeaderPage::clearOrder()
{
    cboWhseSource->setCurrentIndex(-1);
    // Cleared by hand as well, because setting the index to -1 sends no signal when it was -1
    // already.
    m_address[0].clear();
    emptyCombo(cboDespatch);
    clearDestination();
}

void InterWhseTransferHeaderPage::clearDestination()
{
    // As in clearOrder, the address and the stations are cleared directly and do not wait for the
    // index signal. The source side is left alone, so this can be used while the source warehouse
    // stays chosen.
    cboWhseDest->setCurrentIndex(-1);
    m_address[1].clear();
    emptyCombo(cboCheckIn);
    txtRemark->clear();
}

// ---- the lines ----------------------------------------------------------------------

InterWhseTransferLinesPage::InterWhseTransferLinesPage(frmInterWhseTransfer *shell, QWidget *parentWidget)
    : ScreenPage(QStringLiteral("DETAIL"), parentWidget)
    , m_shell(shell)
{
    fraDetail = makeFrame(parentWidget, QStringLiteral("fraDetail"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    txtLine = makeLineEdit(fraDetail, QStringLiteral("txtLine"));
    makeReadOnly(txtLine);
    cboItem = makeCombo(fraDetail, QStringLiteral("cboItem"), true, QStringLiteral("Item Code"));
    cboItemDescription = makeCombo(fraDetail, QStringLiteral("cboItemDescription"), true);
    txtUOM = makeLineEdit(fraDetail, QStringLiteral("txtUOM"));
    makeReadOnly(txtUOM);
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 0, QStringLiteral("Quantity (Loose)"));
    takeNumbersOnly(txtQty);
    cboGrade = makeCombo(fraDetail, QStringLiteral("cboGrade"), false);
    cmdStockQuery = makeButton(fraDetail, QStringLiteral("cmdStockQuery"), QStringLiteral("Stock"),
                               QStringLiteral("Batch-Lot... Status"));
    upperCaseTyping(cboItem);

    // The tab bar holds no pages itself. Both attribute panels lie in the layout below it, and
    // tabAttribute_Click shows one and hides the other.
    tabAttribute = makeTabs(fraDetail, QStringLiteral("tabAttribute"), {});
    addKeyedTab(tabAttribute, QStringLiteral("1"), QStringLiteral("LIST1"), QStringLiteral("Attributes List 1"));
    addKeyedTab(tabAttribute, QStringLiteral("2"), QStringLiteral("LIST2"), QStringLiteral("Attributes List 2"));
    const QString blankTip = QStringLiteral("Leave fields blank unless specific attribute required");

    picList1 = makeNamed<QWidget>(fraDetail, QStringLiteral("picList1"));
    picList1->setToolTip(blankTip);
    txtSize = makeLineEdit(picList1, QStringLiteral("txtSize"));
    txtColor = makeLineEdit(picList1, QStringLiteral("txtColor"));
    txtClass = makeLineEdit(picList1, QStringLiteral("txtClass"));
    cboSupplier = makeCombo(picList1, QStringLiteral("cboSupplier"), true);
    cboOwner = makeCombo(picList1, QStringLiteral("cboOwner"), true);
    txtLotNo = makeLineEdit(picList1, QStringLiteral("txtLotNo"));
    txtBatchNo = makeLineEdit(picList1, QStringLiteral("txtBatchNo"));
    txtProdDate = makeLineEdit(picList1, QStringLiteral("txtProdDate"));
    txtExpiry = makeLineEdit(picList1, QStringLiteral("txtExpiry"));
    for (QLineEdit *box : {txtSize, txtColor, txtClass, txtLotNo, txtBatchNo})
        upperCaseTyping(box);
    upperCaseTyping(cboSupplier);
    upperCaseTyping(cboOwner);
    auto *g1 = new QGridLayout(picList1);
    addField(g1, 0, 0, QStringLiteral("Item Size"), txtSize);
    addField(g1, 0, 2, QStringLiteral("Item Color"), txtColor);
    addField(g1, 0, 4, QStringLiteral("Item Class"), txtClass);
    addField(g1, 1, 0, QStringLiteral("Supplier"), cboSupplier);
    addField(g1, 1, 2, QStringLiteral("Owner"), cboOwner);
    addField(g1, 2, 0, QStringLiteral("Lot Number"), txtLotNo);
    addField(g1, 2, 2, QStringLiteral("Batch Number"), txtBatchNo);
    addField(g1, 3, 0, QStringLiteral("Production Date"), txtProdDate);
    addField(g1, 3, 2, QStringLiteral("Expiry Date"), txtExpiry);

    picList2 = makeNamed<QWidget>(fraDetail, QStringLiteral("picList2"));
    picList2->setToolTip(blankTip);
    txtQOH = makeLineEdit(picList2, QStringLiteral("txtQOH"));
    txtQtyAvail = makeLineEdit(picList2, QStringLiteral("txtQtyAvail"));
    takeNumbersOnly(txtQtyAvail);
    txtLineStatus = makeLineEdit(picList2, QStringLiteral("txtLineStatus"));
    // These are shown, not typed: the two figures come from Refresh_Stock_Figures and the status
    // from the loaded line.
    for (QLineEdit *box : {txtQOH, txtQtyAvail, txtLineStatus})
        makeReadOnly(box);
    auto *g2 = new QGridLayout(picList2);
    addField(g2, 0, 0, QStringLiteral("Qty On Hand"), txtQOH);
    addField(g2, 0, 2, QStringLiteral("Qty Available"), txtQtyAvail);
    addField(g2, 1, 0, QStringLiteral("Line Status"), txtLineStatus);

    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Line"), txtLine);
    addField(g, 0, 2, QStringLiteral("Item Code"), cboItem);
    addField(g, 0, 4, QStringLiteral("Description"), cboItemDescription);
    addField(g, 1, 0, QStringLiteral("UOM"), txtUOM);
    addField(g, 1, 2, QStringLiteral("Quantity"), txtQty);
    addField(g, 1, 4, QStringLiteral("Grade"), withButton(cboGrade, cmdStockQuery));
    auto *v = new QVBoxLayout(fraDetail);
    v->addWidget(Grid, 1);
    v->addLayout(g);
    v->addWidget(tabAttribute);
    v->addWidget(picList1);
    v->addWidget(picList2);

    // Ties each box to its column in the answer of iwt_detail_get. Supplier, owner and grade are
    // left out because they must be picked from their lists, which Grid_Click does itself after
    // the load. The same set tells Clear_Line_Fields which controls to mark as holding nothing
    // typed.
    m_line.bind(cboItem, QStringLiteral("Item_No"))
        .bind(cboItemDescription, QStringLiteral("Description"))
        .bind(txtUOM, QStringLiteral("UOM"))
        .bind(txtQty, QStringLiteral("Qty"))
        .bind(txtBatchNo, QStringLiteral("Batch_No"))
        .bind(txtLotNo, QStringLiteral("Lot_No"))
        .bind(txtExpiry, QStringLiteral("expiry_date"))
        .bind(txtProdDate, QStringLiteral("Prod_Date"))
        .bind(txtClass, QStringLiteral("Item_Class"))
        .bind(txtColor, QStringLiteral("Item_Color"))
        .bind(txtSize, QStringLiteral("Item_Size"))
        .bind(txtLineStatus, QStringLiteral("Status"));

    // Opening either list starts the product selection, and the flag tells which of the two boxes
    // holds the search text.
    cboItem->onDropDown = [this] { selectItem(false); };
    cboItemDescription->onDropDown = [this] { selectItem(true); };
    // An item typed shows its description, owners and settings as the list's
    // choice does.
    showTypedCodeName(cboItem, cboItemDescription,
                      {QStringLiteral("Item"),
                       [this](const QString &code) { return Get_Product_Description(m_shell->client(), code); },
                       [this] { itemChosen(); }});
    // The figures are read for the chosen grade, so they are read again whenever it changes, also
    // when code changes it.
    connect(cboGrade, &QComboBox::currentIndexChanged, this, [this] { Refresh_Stock_Figures(); });
    // The handler runs only when the focus moves to another control of the same form, so switching
    // to another window does not bring up the quantity message.
    onFocusOut(txtQty, [this] { txtQty_LostFocus(); });
    connect(tabAttribute, &QTabBar::currentChanged, this, [this] { tabAttribute_Click(); });
    connect(cmdStockQuery, &QPushButton::clicked, this, [this] { cmdStockQuery_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(fraDetail);
    // The lines list's current row is the line shown, none while a new line is.
    Grid->followShownRecord(0, txtLine);
}

QWidget *InterWhseTransferLinesPage::frame() const
{
    return fraDetail;
}

QWidget *InterWhseTransferLinesPage::lineKey() const
{
    return txtLine;
}

void InterWhseTransferLinesPage::showPage()
{
    Setup_Gridbox(QStringLiteral("WHSETRANSFER"), 0, Grid);
}

int InterWhseTransferLinesPage::lineCount() const
{
    // The grid's first row is the heading: 4 rows mean 3 lines. A grid without rows gives 0, not
    // -1.
    return qMax(0, Grid->Rows() - 1);
}

void InterWhseTransferLinesPage::loadGrades()
{
    Load_Parameter_Combo(cboGrade, QStringLiteral("GRADE"), true);
}

void InterWhseTransferLinesPage::loadSuppliers(const QString &client)
{
    // A blank client leaves the list as it stands, since suppliers are read per client.
    if (!client.trimmed().isEmpty())
        Load_Supplier_Combo(cboSupplier, client, true);
}

void InterWhseTransferLinesPage::clearGrid()
{
    // Keeps the heading row, so lineCount() then gives 0.
    Grid->setRows(1);
}

void InterWhseTransferLinesPage::tabAttribute_Click()
{
    const QString key = currentTabKey(tabAttribute);
    // Any key but LIST2 shows the first panel, so exactly one of the two is chosen even when the
    // tab bar gives no key.
    picList1->setVisible(key != u"LIST2");
    picList2->setVisible(key == u"LIST2");
}

// Starts the product search from the code (M2) or from the description (D2), for active items of
// the shell's client. itemChosen follows in either case and does nothing if the item box is still
// empty.
void InterWhseTransferLinesPage::selectItem(bool byDescription)
{
    QString search = byDescription ? cboItemDescription->currentText() : cboItem->currentText();
    Select_Item(cboItem, m_shell->client(), search, byDescription ? QStringLiteral("D2") : QStringLiteral("M2"),
                QStringLiteral("ACTIVE"), cboItemDescription);
    itemChosen();
}

void InterWhseTransferLinesPage::itemChosen()
{
    const QString item = cboItem->currentText().trimmed();
    if (item.isEmpty())
        return;
    // The owners are loaded before the settings are applied: Apply_Item_Config may drop the owner
    // again, and it ends by reading stock figures that depend on the owner.
    Load_Product_Owner_Combo(cboOwner, m_shell->client(), item);
    Apply_Item_Config();
}

// Opens only the attribute boxes that the product's settings ask for, then fills in the unit and
// the default grade. The stock figures come last because their query takes the grade and the owner
// settled here.
void InterWhseTransferLinesPage::Apply_Item_Config()
{
    const QString item = cboItem->currentText().trimmed();
    if (item.isEmpty())
        return;
    const Product_Config_Record config = Get_Product_Config(m_shell->client(), item);
    Set_Control_Enabled(txtLotNo, config.Lot_Required);
    Set_Control_Enabled(txtBatchNo, config.Batch_Required);
    Set_Control_Enabled(txtExpiry, config.Expiry_Required);
    Set_Control_Enabled(txtProdDate, config.Production_Required);
    Set_Control_Enabled(txtSize, config.Size_Required);
    Set_Control_Enabled(txtColor, config.Colour_Required);
    Set_Control_Enabled(txtClass, config.Class_Required);
    Set_Control_Enabled(cboSupplier, config.Supplier_Required);
    Set_Control_Enabled(cboOwner, config.Owner_Required);
    // The owner is an argument of both the stock query and the save, so a product that needs none
    // must not carry a leftover choice into them.
    if (!config.Owner_Required)
        cboOwner->setCurrentIndex(-1);
    txtUOM->setText(Get_Whole_Loose_UOM(m_shell->client(), item));
    // The default fills in only where no grade is chosen, so a grade already picked for the line
    // is kept. A default that is missing from the list leaves the box without a choice.
    if (cboGrade->currentIndex() < 0 && !config.Default_Grade.trimmed().isEmpty())
        cboGrade->setCurrentIndex(cboGrade->findText(config.Default_Grade.trimmed()));
    // Needed although a change of grade also refreshes: when the grade stays the same no signal
    // comes, yet the item or owner may be new.
    Refresh_Stock_Figures();
    Set_Focus_Safe(txtQty);
}

void InterWhseTransferLinesPage::Refresh_Stock_Figures()
{
    // Figures of another line or item never stay beside this one.
    txtQOH->clear();
    txtQtyAvail->clear();
    // Without a client and an item there is nothing to ask for; the figures cleared above stay
    // blank.
    if (m_shell->client().trimmed().isEmpty() || cboItem->currentText().trimmed().isEmpty())
        return;
    // The figures are for the line exactly as it stands in the boxes, in the source warehouse of
    // the header page. The arguments go by position, so their order must match the procedure's.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("item_whse_stock_get"))
                                     .arg(m_shell->client(), C)
                                     .arg(cboItem->currentText(), C)
                                     .arg(m_shell->headerPage()->sourceWarehouse(), C)
                                     .arg(cboGrade->currentText(), C)
                                     .arg(txtBatchNo->text(), C)
                                     .arg(txtLotNo->text(), C)
                                     .arg(dateArgument(txtExpiry), DATE)
                                     .arg(dateArgument(txtProdDate), DATE)
                                     .arg(txtClass->text(), C)
                                     .arg(txtColor->text(), C)
                                     .arg(txtSize->text(), C)
                                     .arg(cboSupplier->currentText(), C)
                                     .arg(cboOwner->currentText(), C));
    // A failed or empty read leaves both figures blank; no zero is put in their place.
    if (!rows || rows->isEmpty())
        return;
    // The figures to their unit's places, as every quantity shows.
    txtQOH->setText(shownCellText(*rows, 0, rows->columnIndex(u"qoh")));
    txtQtyAvail->setText(shownCellText(*rows, 0, rows->columnIndex(u"qty_avail")));
}

void InterWhseTransferLinesPage::txtQty_LostFocus()
{
    // Equal amounts pass: with 10 available, 10 is silent and 12 brings the message. It only
    // informs, leaving the typed quantity and the focus as they are.
    if (Decimal::typed(txtQty->text()) > Decimal::typed(txtQtyAvail->text()))
        titledBox(QStringLiteral("Cannot transfer more than available in Source Warehouse"), Msg::Information);
}

void InterWhseTransferLinesPage::cmdStockQuery_Click()
{
    if (m_shell->client().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify Client."), Msg::Critical);
        return;
    }
    if (cboItem->currentText().trimmed().isEmpty()) {
        refuseAt(cboItem, QStringLiteral("Please specify Product."), Msg::Critical);
        return;
    }
    // The query dialog takes its input by position in a list of 31 texts, and entries not set here
    // stay empty. The source warehouse is given twice, in places 5 and 21.
    QStringList values(31);
    values[0] = m_shell->client();
    values[1] = cboItem->currentText().trimmed();
    values[2] = QStringLiteral("frmInterWhseTransfer");
    values[4] = QStringLiteral("LOCATION");
    values[5] = m_shell->headerPage()->sourceWarehouse();
    values[21] = m_shell->headerPage()->sourceWarehouse();
    QStringList answer(31);
    Show_Stock_Query(values, answer);
    // Closed without a choice, the query leaves the line as it was.
    if (answer.value(20) != u"SELECTED")
        return;
    // A chosen row without a grade leaves the grade as it was: never one
    // the stock chosen is not in.
    if (!answer.value(0).isEmpty())
        cboGrade->setCurrentIndex(cboGrade->findText(answer.value(0)));
    // The quantity is taken over only when the shell's quantityHelp() says so; otherwise the typed
    // one stays.
    if (m_shell->quantityHelp())
        txtQty->setText(answer.value(1));
    // Lot, batch and both dates are replaced together, even by empty texts, because they describe
    // the one stock row chosen. Keeping an old lot beside a new batch would mix two rows.
    txtLotNo->setText(answer.value(5));
    txtBatchNo->setText(answer.value(6));
    txtExpiry->setText(answer.value(7));
    txtProdDate->setText(answer.value(8));
    // Setting the text boxes does not refresh by itself, and a change of grade above has already
    // read figures with the old lot and batch. This last read uses the complete choice.
    Refresh_Stock_Figures();
}

void InterWhseTransferLinesPage::Load_Transfer_Lines()
{
    if (!m_shell->Check_Order_Selected())
        return;
    // Remembered because loading fills the grid anew, and the user should stay at the same place
    // in a long order.
    const int top = Grid->TopRow();
    // Two arguments ask for all lines of the order; Grid_Click adds the line number as a third to
    // get a single one.
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("iwt_detail_get"))
                        .arg(m_shell->client(), C)
                        .arg(m_shell->orderNo(), C));
    // Restored only if that row still exists: with top row 8 and 6 rows after a delete, the grid
    // is left where the load put it. Row 1 is the first line, so there is nothing to restore for
    // it.
    if (top > 1 && top < Grid->Rows())
        Grid->setTopRow(top);
}

void InterWhseTransferLinesPage::Grid_Click()
{
    // Cleared before anything is read, so each early return below leaves an empty line and not the
    // fields of the one shown before.
    Clear_Line_Fields();
    if (Grid->Rows() < 2)
        return;
    // The row highlighted last goes in and the new one comes back, to be kept for the next click.
    // A result below 1 is the heading or no row at all.
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    if (m_lastRow < 1)
        return;
    // Column 0 holds the line number, which is the key the single line is read by.
    const QString line = Grid->TextMatrix(m_lastRow, 0);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("iwt_detail_get"))
                                     .arg(m_shell->client(), C)
                                     .arg(m_shell->orderNo(), C)
                                     .arg(line, C));
    if (!rows || rows->isEmpty())
        return; // the line is gone: nothing to show
    // Filled only once the line has been found. Save_Transfer_Line and Delete_Transfer_Line take
    // their line number from this box.
    txtLine->setText(line);
    m_line.load(*rows);
    cboSupplier->setCurrentIndex(cboSupplier->findText(rows->text(0, u"Supplier")));
    // The owners listed depend on the item, so the list is loaded for this line's item before its
    // owner can be found in it.
    Load_Product_Owner_Combo(cboOwner, m_shell->client(), rows->text(0, u"Item_No"));
    cboOwner->setCurrentIndex(cboOwner->findText(rows->text(0, u"Owner")));
    // For a stored line the owner box opens when the list has entries, while Apply_Item_Config
    // goes by the product's settings.
    Set_Control_Enabled(cboOwner, cboOwner->count() > 0);
    cboGrade->setCurrentIndex(cboGrade->findText(rows->text(0, u"Grade")));
    // Called directly because a grade equal to the one before sends no signal, and the figures
    // must still follow the new line.
    Refresh_Stock_Figures();
}

void InterWhseTransferLinesPage::Clear_Line_Fields()
{
    txtLine->clear();
    // The item is emptied before the grade is reset, so the refresh set off by the grade finds no
    // item and clears the figures without a query.
    emptyCombo(cboItem);
    emptyCombo(cboItemDescription);
    // No grade the user did not choose: the item gives its default grade,
    // and a line left without one takes stock of any grade.
    cboGrade->setCurrentIndex(-1);
    for (QLineEdit *box : {txtUOM, txtQty, txtBatchNo, txtLotNo, txtExpiry, txtProdDate, txtClass, txtColor, txtSize,
                           txtLineStatus})
        box->clear();
    // Only the choice is dropped here, since the supplier list goes by client and serves the next
    // line too. The owner list goes by item and is emptied altogether.
    cboSupplier->setCurrentIndex(-1);
    emptyCombo(cboOwner);
    // An emptied line (a save taken, another order) holds nothing typed.
    recordFieldsSettled(m_line.controls());
}

void InterWhseTransferLinesPage::Save_Transfer_Line()
{
    if (!m_shell->Check_Order_Selected())
        return;
    // Lines can be changed only while the order is in DATA ENTRY; any other status is refused
    // before anything is sent.
    if (m_shell->status() != u"DATA ENTRY") {
        titledBox(QStringLiteral("Order already processed. Amendment is not allowed."), Msg::Information);
        return;
    }
    if (cboItem->currentText().trimmed().isEmpty()) {
        refuseAt(cboItem, QStringLiteral("Please specify item."), Msg::Information);
        return;
    }
    const Decimal qty = Decimal::typed(txtQty->text());
    // Written as "not above zero", so both 0 and -3 are refused while 0.5 passes.
    if (!(qty > Decimal())) {
        refuseAt(txtQty, QStringLiteral("Zero and negative quantity is not allowed"), Msg::Information);
        return;
    }
    // Both dates are tested before the call is built, since dateArgument turns the same boxes into
    // arguments below.
    if (!dateBoxesValid({txtExpiry, txtProdDate}))
        return;
    // One call serves new and existing lines: the line number goes as shown, filled by Grid_Click
    // for a stored line and empty for a new one. The quantity is sent as the parsed number, not as
    // the typed text.
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("iwt_detail_update"))
                                           .arg(m_shell->client(), C)
                                           .arg(m_shell->orderNo(), C)
                                           .arg(txtLine->text(), C)
                                           .arg(cboItem->currentText(), C)
                                           .arg(txtUOM->text(), C)
                                           .arg(qty.toVariant(), N)
                                           .arg(cboGrade->currentText(), C)
                                           .arg(txtBatchNo->text(), C)
                                           .arg(txtLotNo->text(), C)
                                           .arg(dateArgument(txtExpiry), DATE)
                                           .arg(dateArgument(txtProdDate), DATE)
                                           .arg(txtClass->text(), C)
                                           .arg(txtColor->text(), C)
                                           .arg(txtSize->text(), C)
                                           .arg(cboSupplier->currentText(), C)
                                           .arg(cboOwner->currentText(), C)
                                           .arg(signedOnUserId(), C)));
    if (!answer.answered)
        return; // reported; the line stays in its fields
    // A status of 0 or more counts as accepted and shows as information; a negative one is a
    // refusal and shows as critical.
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus >= 0 ? Msg::Information : Msg::Critical);
    // The list is read again after a refusal too, so it shows what the database holds and not what
    // was typed.
    Load_Transfer_Lines();
    // A refused line stays in its fields to be put right.
    if (answer.SQLstatus >= 0)
        Clear_Line_Fields();
}

void InterWhseTransferLinesPage::Delete_Transfer_Line()
{
    if (!m_shell->Check_Order_Selected())
        return;
    // The line to delete is the one in the fields, not merely a highlighted row, so a line must
    // have been loaded by Grid_Click first.
    if (txtLine->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify line to deleted"), Msg::Information);
        return;
    }
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("iwt_detail_delete"))
                                           .arg(m_shell->client(), C)
                                           .arg(m_shell->orderNo(), C)
                                           .arg(txtLine->text(), C)
                                           .arg(signedOnUserId(), C)));
    // An unanswered call has no message of its own to show, so the box is left out.
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus >= 0 ? Msg::Information : Msg::Critical);
    Load_Transfer_Lines();
    // Unlike a refused save, a refused delete empties the fields as well: nothing typed is waiting
    // to be put right, and the line can be clicked again.
    Clear_Line_Fields();
}

} // namespace wms

#include "moc_InterWhseTransferPages.cpp"
