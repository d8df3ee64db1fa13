#include "inventory/frmStockCount.h"
#include "core/LookupCombo.h"

#include "core/DocumentFind.h"
#include "core/ControlEvents.h"

#include "core/Config.h"
#include "core/ControlText.h"
#include "core/ControlState.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/UnsavedEdits.h"
#include "core/ValueHelpers.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"
#include "pickers/ProductConfig.h"
#include "session/LoginClass.h"

#include <QPointer>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace wms {

WMS_REGISTER_FORM(frmStockCount);

namespace {
using TypeCode::C;
using TypeCode::N;

// The count's variance as the screen shows it: the configured number format
// when that keeps every digit, the exact figure otherwise.
QString shownVariance(const Decimal &variance)
{
    return Format_Exact_Number(variance, Read_System_Config(QStringLiteral("NUMERIC FORMAT"), QStringLiteral("Standard")));
}

} // namespace

frmStockCount::frmStockCount(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmStockCount"));
    setWindowTitle(QStringLiteral("Manage - Stock Count Entry"));
    setToolbarLetters(QStringLiteral("CGS"));
    setCaptionFromStatusBar(true);

    cboClient = makeCombo(this, QStringLiteral("cboClient"));
    cboStockTake = makeCombo(this, QStringLiteral("cboStockTake"));
    cboWarehouse = makeCombo(this, QStringLiteral("cboWarehouse"));
    cboLocation = makeCombo(this, QStringLiteral("cboLocation"));
    upperCaseTyping(cboClient);
    upperCaseTyping(cboLocation);
    limitTextLength(cboLocation, 20);
    chkVariance = makeNamed<QCheckBox>(this, QStringLiteral("chkVariance"));
    chkVariance->setText(QStringLiteral("Variance Only"));
    chkVariance->setToolTip(QStringLiteral("List aisles/locations with variance only"));
    grdAisle = makeNamed<FlexGrid>(this, QStringLiteral("grdAisle"));
    grdLocation = makeNamed<FlexGrid>(this, QStringLiteral("grdLocation"));
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));

    fraCountEntry = makeNamed<QGroupBox>(this, QStringLiteral("fraCountEntry"));
    txtLineNo = makeLineEdit(fraCountEntry, QStringLiteral("txtLineNo"), 20);
    m_lock.showsLinesIn(fraCountEntry, txtLineNo);
    txtPallet = makeLineEdit(fraCountEntry, QStringLiteral("txtPallet"), 20);
    upperCaseTyping(txtPallet);
    cboItem = makeCombo(fraCountEntry, QStringLiteral("cboItem"));
    upperCaseTyping(cboItem);
    txtDescription = makeLineEdit(fraCountEntry, QStringLiteral("txtDescription"));
    cboGrade = makeCombo(fraCountEntry, QStringLiteral("cboGrade"));
    cboUOM = makeCombo(fraCountEntry, QStringLiteral("cboUOM"));
    txtCountQty = makeLineEdit(fraCountEntry, QStringLiteral("txtCountQty"), 20);
    txtCountQty->setAlignment(Qt::AlignRight);
    tabPage = makeNamed<QTabBar>(fraCountEntry, QStringLiteral("tabPage"));
    tabPage->setTabData(tabPage->addTab(QStringLiteral("1")), QStringLiteral("PG1"));
    tabPage->setTabData(tabPage->addTab(QStringLiteral("2")), QStringLiteral("PG2"));
    fraAttributes0 = makeNamed<QGroupBox>(fraCountEntry, QStringLiteral("fraAttributes0"));
    fraAttributes1 = makeNamed<QGroupBox>(fraCountEntry, QStringLiteral("fraAttributes1"));
    txtLot = makeLineEdit(fraAttributes0, QStringLiteral("txtLot"), 20);
    txtBatch = makeLineEdit(fraAttributes0, QStringLiteral("txtBatch"), 20);
    txtExpiry = makeLineEdit(fraAttributes0, QStringLiteral("txtExpiry"), 20);
    txtProdDate = makeLineEdit(fraAttributes0, QStringLiteral("txtProdDate"), 20);
    cboOwner = makeCombo(fraAttributes0, QStringLiteral("cboOwner"));
    txtSize = makeLineEdit(fraAttributes0, QStringLiteral("txtSize"), 20);
    txtColor = makeLineEdit(fraAttributes0, QStringLiteral("txtColor"), 20);
    txtClass = makeLineEdit(fraAttributes0, QStringLiteral("txtClass"), 20);
    txtRemark = makeNamed<QPlainTextEdit>(fraAttributes1, QStringLiteral("txtRemark"));
    limitTextLength(txtRemark, 50);
    txtSystemQty = makeLineEdit(fraAttributes1, QStringLiteral("txtSystemQty"), 20);
    takeNumbersOnly(txtSystemQty);
    txtVariance = makeLineEdit(fraAttributes1, QStringLiteral("txtVariance"), 20);
    txtCountNo = makeLineEdit(fraAttributes1, QStringLiteral("txtCountNo"));
    for (QLineEdit *e : {txtSystemQty, txtVariance, txtCountNo})
        e->setAlignment(Qt::AlignRight);
    for (QLineEdit *e : {txtLineNo, txtDescription, txtSystemQty, txtVariance, txtCountNo})
        makeReadOnly(e);

    auto *entry = new QGridLayout(fraCountEntry);
    addField(entry, 0, 0, QStringLiteral("Stock ID"), txtLineNo);
    addField(entry, 1, 0, QStringLiteral("Pallet ID"), txtPallet);
    addField(entry, 2, 0, QStringLiteral("Item Code"), cboItem);
    addField(entry, 3, 0, QStringLiteral("Description"), txtDescription);
    addField(entry, 4, 0, QStringLiteral("Grade"), cboGrade);
    addField(entry, 5, 0, QStringLiteral("UOM"), cboUOM);
    addField(entry, 6, 0, QStringLiteral("Count Qty"), txtCountQty);
    auto *pg1 = new QGridLayout(fraAttributes0);
    addField(pg1, 0, 0, QStringLiteral("Lot Number"), txtLot);
    addField(pg1, 1, 0, QStringLiteral("Batch Number"), txtBatch);
    addField(pg1, 2, 0, QStringLiteral("Expiry Date"), txtExpiry);
    addField(pg1, 3, 0, QStringLiteral("Production Date"), txtProdDate);
    addField(pg1, 4, 0, QStringLiteral("Owner"), cboOwner);
    addField(pg1, 5, 0, QStringLiteral("Item Size"), txtSize);
    addField(pg1, 6, 0, QStringLiteral("Item Color"), txtColor);
    addField(pg1, 7, 0, QStringLiteral("Item Class"), txtClass);
    auto *pg2 = new QGridLayout(fraAttributes1);
    addField(pg2, 0, 0, QStringLiteral("Remarks"), txtRemark);
    addField(pg2, 1, 0, QStringLiteral("System Quantity"), txtSystemQty);
    addField(pg2, 2, 0, QStringLiteral("Count Variance"), txtVariance);
    addField(pg2, 3, 0, QStringLiteral("Count Number"), txtCountNo);
    entry->addWidget(fraAttributes0, 0, 2, 8, 1);
    entry->addWidget(fraAttributes1, 0, 2, 8, 1);
    entry->addWidget(tabPage, 0, 3, 2, 1);

    auto *top = new QGridLayout;
    addField(top, 0, 0, QStringLiteral("Client"), cboClient);
    addField(top, 0, 1, QStringLiteral("Stocktake Ref"), cboStockTake);
    addField(top, 0, 2, QStringLiteral("Warehouse"), cboWarehouse);
    addField(top, 0, 3, QStringLiteral("Location"), cboLocation);
    top->addWidget(chkVariance, 0, 8);
    auto *lists = new QVBoxLayout;
    lists->addWidget(grdAisle);
    lists->addWidget(grdLocation);
    auto *right = new QVBoxLayout;
    right->addWidget(Grid, 1);
    right->addWidget(fraCountEntry);
    auto *body = new QHBoxLayout;
    body->addLayout(lists);
    body->addLayout(right, 1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(body, 1);

    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Changed = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] {
        if (!Client_Changed)
            cboClient->setEditText(QString());
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"));
        Client_Changed = false;
    };
    onFocusOut(cboClient, [this] { cboClient_LostFocus(); });
    cboStockTake->onDropDown = [this] { cboStockTake_DropDown(); };
    // The document's key: cboClient and cboStockTake (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboStockTake, [this] { stockTakeChosen(cboStockTake->currentText().trimmed()); });
    cboWarehouse->onDropDown = [this] {
        Popup_Select(QStringLiteral("WHSE_CLT"), cboWarehouse, cboClient->currentText(), QString(), QString());
    };
    cboLocation->onDropDown = [this] {
        Popup_Select(QStringLiteral("LOCATION"), cboLocation, cboWarehouse->currentText(), cboLocation->currentText(),
                     QString());
        Load_Count_Lines();
    };
    cboItem->onDropDown = [this] {
        QString search = cboItem->currentText();
        Select_Item(cboItem, cboClient->currentText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"),
                    txtDescription);
        cboItem_LostFocus();
    };
    // Its leaving steps say an unknown code in the screen's own words.
    checksItsOwnCode(cboItem);
    onFocusOut(cboItem, [this] { cboItem_LostFocus(); });
    connect(cboItem, &QComboBox::editTextChanged, this, [this](const QString &text) {
        const int length = Login() ? Login()->Product_Length : 20;
        if (length > 0 && text.trimmed().size() > length) {
            Show_Message(QStringLiteral("Item Code is limited to number of characters "), QString::number(length),
                         Msg::Critical);
            cboItem->setEditText(text.trimmed().left(length));
        }
    });
    connect(chkVariance, &QCheckBox::clicked, this, [this] { Load_Aisle_Grid(); });
    connect(grdAisle, &FlexGrid::cellClicked, this, [this] { grdAisle_Click(); });
    connect(grdLocation, &FlexGrid::cellClicked, this, [this] { grdLocation_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The lists' current rows are the location and the count line shown (a
    // line by its record number, the list's last column), none while none is.
    grdLocation->followShownRecord(0, cboLocation);
    Grid->followShownRecord([this] { return Grid->rowOfKey(Grid->Cols() - 1, txtLineNo->text()); }, {txtLineNo});
    connect(txtCountQty, &QLineEdit::textChanged, this, [this] { txtCountQty_Change(); });
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    // The count line's fields, listed once: loaded from the answer row and sent by the save.
    m_line.bind(txtLineNo, QStringLiteral("Rec_Num"))
        .bind(txtCountNo, QStringLiteral("count_no"))
        .bind(cboLocation, QStringLiteral("Location"))
        .bind(txtPallet, QStringLiteral("Pallet"))
        .bind(cboClient, QStringLiteral("Client"))
        .bind(cboItem, QStringLiteral("Item_No"))
        .bind(txtDescription, QStringLiteral("Description"))
        .bind(cboUOM, QStringLiteral("UOM"))
        .bind(txtLot, QStringLiteral("lot"))
        .bind(txtBatch, QStringLiteral("batch"))
        .bind(txtSize, QStringLiteral("Item_Size"))
        .bind(txtColor, QStringLiteral("Item_Color"))
        .bind(txtClass, QStringLiteral("Item_Class"))
        .bind(txtRemark, QStringLiteral("Remark"));
}

// ---- load and activation ------------------------------------------------------

void frmStockCount::Form_Load()
{
    // The menu entry's own description (before translation) sets the mode.
    m_menuText = mainFrame() ? mainFrame()->panelText(2) : windowTitle();
    Setup_Gridbox(QStringLiteral("STOCK_COUNT"), 2, Grid);
    Setup_Gridbox(QStringLiteral("STOCK_COUNT_AISLE"), 0, grdAisle);
    Setup_Gridbox(QStringLiteral("STOCK_COUNT_LOC"), 0, grdLocation);
    Default_Current_Client(cboClient);
    // The current client's count in progress is read as the screen opens,
    // quietly (no box over the screen opening); the cursor then goes to the
    // first empty key box as on every screen.
    m_opening = !cboClient->currentText().trimmed().isEmpty();
    if (m_opening)
        cboClient_LostFocus();
    tabPage_Click();
    Load_Parameter_Combo(cboGrade, QStringLiteral("GRADE"), true);
    Client_Changed = false;
}

void frmStockCount::Form_Activate()
{
    Stock_Cycle_Mode = m_menuText.contains(QStringLiteral("Stock / Cycle Count"));
}

QString frmStockCount::varianceFlag() const
{
    return chkVariance->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

void frmStockCount::tabPage_Click()
{
    const bool first = tabPage->currentIndex() <= 0;
    fraAttributes0->setVisible(first);
    fraAttributes1->setVisible(!first);
}

// Clear - F6: the count line is emptied; the count (client and count) in
// hand stays for the next line, which is keyed from its pallet: the cursor
// goes to Pallet ID. With no count in hand the cursor goes to the first empty
// key box as on every screen.
void frmStockCount::cmdClear()
{
    clearCountLine();
    if (!cboClient->currentText().trimmed().isEmpty() && !cboStockTake->currentText().trimmed().isEmpty()
        && txtPallet->isVisible() && txtPallet->isEnabled())
        Set_Focus_Safe(txtPallet);
}

void frmStockCount::clearCountLine()
{
    for (QLineEdit *e : {txtCountNo, txtLineNo, txtPallet, txtDescription, txtSystemQty, txtCountQty, txtVariance,
                         txtLot, txtBatch, txtExpiry, txtProdDate, txtSize, txtColor, txtClass})
        e->clear();
    for (QComboBox *c : {static_cast<QComboBox *>(cboItem), static_cast<QComboBox *>(cboUOM),
                         static_cast<QComboBox *>(cboOwner)})
        c->setEditText(QString());
    txtRemark->clear();
    // No grade the user did not choose: a count left without one is the
    // count of the stock's own grade (the save takes it from the count).
    cboGrade->setCurrentIndex(-1);
    cboGrade->setEditText(QString());
    for (QWidget *w : std::initializer_list<QWidget *>{txtPallet, cboItem, cboUOM, cboGrade})
        Set_Control_Enabled(w, true);
    cboClient->setEnabled(true);
    Lock_Ended_Count();
}

void frmStockCount::Lock_Ended_Count()
{
    if (!m_countOpen) {
        m_lock.lock({fraCountEntry});
        offerToolbarLetters(*this, QStringLiteral("CG"));
    } else {
        m_lock.unlock();
        offerToolbarLetters(*this, QStringLiteral("CGS"));
    }
}

void frmStockCount::cmdSave()
{
    if (m_lock.locked())
        return; // Save is greyed: the count is no longer open for counting
    CountUpdate();
}

// ---- the count in progress ------------------------------------------------------

void frmStockCount::cboClient_LostFocus()
{
    const bool opening = std::exchange(m_opening, false);
    if (cboClient->currentText().isEmpty())
        return;
    // The focus passing through the client read already (the cursor put in
    // the count box as the screen opens, a Tab over it) reads nothing again
    // and keeps the count chosen under it.
    if (!opening && !Client_Changed && cboClient->currentText().trimmed() == m_clientRead)
        return;
    // Another client read starts the screen again: not over what is typed or
    // picked unasked. No puts back the client the work is under.
    if (!opening && cboClient->currentText().trimmed() != m_clientRead) {
        const QPointer<frmStockCount> self(this);
        const bool mayRead = recordMayLoadOverEdits(this);
        if (!self)
            return;
        if (!mayRead) {
            if (!m_clientRead.isEmpty())
                setControlText(cboClient, m_clientRead);
            Client_Changed = false;
            return;
        }
    }
    Client_Changed = false;
    emptyCombo(cboStockTake);
    emptyCombo(cboLocation);
    Grid->setRows(1);
    m_countOpen = true;
    clearCountLine();
    const QString client = cboClient->currentText().trimmed();
    // An unknown client is said and kept for correcting: nothing is read under it.
    if (client.isEmpty() || checkTypedClient(cboClient, true).isEmpty())
        return;
    m_clientRead = client;
    Load_Customer_Combo(cboOwner, client, false);
    Load_Warehouse_Combo(cboWarehouse, client, QString());
    Load_Stocktake_Ref(!opening);
}

void frmStockCount::Load_Stocktake_Ref(bool sayNone)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("stocktake_ref_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(QStringLiteral("WAITING"), C));
    QString ref;
    if (rows && rows->rowCount() > 0) {
        ref = rows->text(0, u"stocktake_ref");
        if (!ref.trimmed().isEmpty()) {
            Count_Type = rows->text(0, u"count_type");
            cboWarehouse->setEditText(rows->text(0, u"Warehouse"));
        }
    }
    if (ref.trimmed().isEmpty()) {
        // No count: no count type of another client's count stays either.
        Count_Type.clear();
        // (The screen opening under the current client says nothing: its
        // cursor waits in the count box, empty.)
        if (sayNone)
            Show_Message(QStringLiteral("No stocktake / cycle count in progress."));
        return;
    }
    Set_Combo_Text(cboStockTake, ref);
    m_countOpen = true; // the client's WAITING count
    Lock_Ended_Count();
    Load_Aisle_Grid();
}

// The count picked in the look-up is the one worked on, with its own type and
// warehouse; without a pick the client's first waiting count stands.
void frmStockCount::cboStockTake_DropDown()
{
    const bool chosen =
        Popup_Select(QStringLiteral("STOCKTAKE"), cboStockTake, cboClient->currentText(), QString(), QString());
    stockTakeChosen(chosen ? cboStockTake->currentText().trimmed() : QString());
}

// The stock take chosen from the list or typed: its warehouse and aisles.
void frmStockCount::stockTakeChosen(const QString &picked)
{
    if (picked.isEmpty()) {
        Load_Stocktake_Ref();
        return;
    }
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("stocktake_master_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(picked, C));
    // An unknown stock take leaves nothing of the count shown before.
    if (!documentFound(rows, cboStockTake, QStringLiteral("Stock take"), [this] {
            Count_Type.clear();
            cboWarehouse->setEditText(QString());
            emptyCombo(cboLocation);
            for (FlexGrid *grid : {Grid, grdAisle, grdLocation})
                grid->setRows(1);
            m_aisleRow = 0;
            m_countOpen = true;
            clearCountLine();
        }))
        return;
    // Only a WAITING count takes counts (update_stock_count refuses any other).
    m_countOpen = rows->text(0, u"Status").trimmed().compare(QStringLiteral("WAITING"), Qt::CaseInsensitive) == 0;
    Lock_Ended_Count();
    Count_Type = rows->text(0, u"count_type");
    cboWarehouse->setEditText(rows->text(0, u"Warehouse"));
    cboClient->setEnabled(false);
    emptyCombo(cboLocation);
    Grid->setRows(1);
    Load_Aisle_Grid();
}

// The aisle and location grids keep the layout the form's load gave them; a
// list read again does not read their titles again.
QString frmStockCount::countPlacesCall(const QString &grid, const QString &aisle) const
{
    return Procedure_Call_Text(QStringLiteral("stock_count_whse_location_get"))
        .arg(grid, C)
        .arg(cboClient->currentText(), C)
        .arg(cboStockTake->currentText(), C)
        .arg(cboWarehouse->currentText(), C)
        .arg(aisle, C)
        .arg(varianceFlag(), C);
}

void frmStockCount::Load_Aisle_Grid()
{
    grdLocation->setRows(1);
    m_aisleRow = 0;
    Load_Grid(grdAisle, countPlacesCall(QStringLiteral("STOCK_COUNT_AISLE"), QString()));
    if (grdAisle->Rows() > 1) {
        if (grdAisle->Row() < 1)
            grdAisle->setRow(1);
        grdAisle_Click();
    }
}

void frmStockCount::grdAisle_Click()
{
    if (grdAisle->Rows() <= 1)
        return;
    m_aisleRow = Highlight_Grid_Row(m_aisleRow, grdAisle);
    const QString aisle = grdAisle->TextMatrix(grdAisle->Row(), 0);
    Grid->setRows(1);
    clearCountLine();
    Load_Location_Grid(aisle);
    // Its first location is chosen as the count's first aisle is: the row
    // the list shows chosen is the location whose lines are listed.
    if (grdLocation->Rows() > 1) {
        grdLocation->setRow(1);
        grdLocation_Click();
    }
}

void frmStockCount::Load_Location_Grid(const QString &aisle)
{
    m_locationRow = 0;
    Load_Grid(grdLocation, countPlacesCall(QStringLiteral("STOCK_COUNT_LOC"), aisle));
}

void frmStockCount::grdLocation_Click()
{
    if (grdLocation->Rows() <= 1)
        return;
    m_locationRow = Highlight_Grid_Row(m_locationRow, grdLocation);
    cboLocation->setEditText(grdLocation->TextMatrix(grdLocation->Row(), 0));
    clearCountLine();
    Load_Count_Lines();
}

void frmStockCount::Load_Count_Lines()
{
    const int top = Grid->TopRow();
    Grid->setRows(1);
    m_gridRow = 0;
    // The line shown below belonged to the list read before: it goes with
    // it, so that no save sends a line the list no longer shows.
    clearCountLine();
    if (cboLocation->currentText().trimmed().isEmpty())
        return;
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("get_stock_count"))
                        .arg(cboClient->currentText(), C)
                        .arg(cboStockTake->currentText(), C)
                        .arg(cboWarehouse->currentText(), C)
                        .arg(cboLocation->currentText(), C)
                        .arg(varianceFlag(), C));
    if (top > 1 && top < Grid->Rows())
        Grid->setTopRow(top);
}

// ---- one count line --------------------------------------------------------------

void frmStockCount::Grid_Click()
{
    m_gridRow = Highlight_Grid_Row(m_gridRow, Grid);
    Show_Count_Line();
}

void frmStockCount::Lock_Count_Line_Fields()
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtPallet, cboItem, cboUOM, cboGrade, txtLot, txtBatch, txtExpiry,
                                                       txtProdDate, txtSize, txtColor, txtClass, cboOwner})
        Set_Control_Enabled(w, false, 1);
}

void frmStockCount::Show_Count_Line()
{
    clearCountLine();
    Lock_Count_Line_Fields();
    Lock_Ended_Count();
    if (Grid->Rows() <= 1 || Grid->Row() < 1)
        return;
    bool whole = false;
    const qlonglong recNum = Grid->TextMatrix(Grid->Row(), Grid->Cols() - 1).trimmed().toLongLong(&whole);
    if (!whole)
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_stock_count"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboStockTake->currentText(), C)
                                     .arg(cboWarehouse->currentText(), C)
                                     .arg(cboLocation->currentText(), C)
                                     .arg(QStringLiteral("N"), C)
                                     .arg(QString::number(recNum), N));
    if (!rows || rows->rowCount() == 0)
        return;
    m_line.load(*rows);
    Find_In_List(rows->text(0, u"Grade"), cboGrade);
    txtExpiry->setText(shownDate(rows->text(0, u"Expiry")));
    txtProdDate->setText(shownDate(rows->text(0, u"Production_Date")));
    Find_In_List(rows->text(0, u"Owner"), cboOwner);
    txtSystemQty->setText(Decimal::value(rows->value(0, u"system_qty")).shown());
    txtCountQty->setText(Decimal::value(rows->value(0, u"count_qty")).shown());
    if (Stock_Cycle_Mode) {
        txtVariance->setText(rows->text(0, u"variance"));
        if (txtVariance->text().trimmed().isEmpty())
            txtVariance->setText(shownVariance(countVariance()));
    }
}

Decimal frmStockCount::countVariance() const
{
    return Decimal::typed(txtCountQty->text()) - Decimal::typed(txtSystemQty->text());
}

void frmStockCount::txtCountQty_Change()
{
    txtVariance->setText(shownVariance(countVariance()));
}

void frmStockCount::Enable_Count_Line_Attributes()
{
    const Product_Config_Record config =
        Get_Product_Config(cboClient->currentText().trimmed(), cboItem->currentText().trimmed());
    Set_Control_Enabled(cboGrade, true);
    Set_Control_Enabled(txtLot, config.Lot_Required);
    Set_Control_Enabled(txtBatch, config.Batch_Required);
    Set_Control_Enabled(txtExpiry, config.Expiry_Required);
    Set_Control_Enabled(txtProdDate, config.Production_Required);
    Set_Control_Enabled(txtSize, config.Size_Required);
    Set_Control_Enabled(txtColor, config.Colour_Required);
    Set_Control_Enabled(txtClass, config.Class_Required);
    Set_Control_Enabled(cboOwner, config.Owner_Required);
}

void frmStockCount::cboItem_LostFocus()
{
    if (!cboItem->isEnabled() || cboItem->currentText().trimmed().isEmpty())
        return;
    const QString client = cboClient->currentText().trimmed();
    const QString item = cboItem->currentText().trimmed();
    Enable_Count_Line_Attributes();
    txtDescription->setText(Get_Product_Description(cboClient->currentText(), cboItem->currentText()));
    if (txtDescription->text().isEmpty()) {
        // Said, and kept for correcting: nothing is read under an unknown item.
        const QPointer<QWidget> kept(cboItem);
        documentNotFound(cboItem, QStringLiteral("Item"), {});
        keepCodeForCorrecting(kept);
        return;
    }
    const QString typed = cboItem->currentText();
    Load_UOM_Combo(cboUOM, client, item);
    Remove_List_Item(QStringLiteral("PALLET"), cboUOM);
    cboUOM->setCurrentIndex(cboUOM->count() >= 1 ? cboUOM->count() - 1 : -1);
    Load_Product_Owner_Combo(cboOwner, client, item);
    if (cboItem->currentText() != typed)
        cboItem->setEditText(typed);
}

void frmStockCount::CountUpdate()
{
    if (Stock_Cycle_Mode && cboLocation->currentText().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Adding of count not permited in Review or Location not specified."), Msg::Information);
        return;
    }
    if (!dateBoxesValid({txtExpiry, txtProdDate}))
        return;
    const QString text = Procedure_Call_Text(QStringLiteral("update_stock_count"))
                             .arg(cboStockTake->currentText(), C)
                             .arg(m_line.text(QStringLiteral("Rec_Num")), N)
                             .arg(Count_Type, C)
                             .arg(cboWarehouse->currentText(), C)
                             .arg(m_line.text(QStringLiteral("Location")), C)
                             .arg(m_line.text(QStringLiteral("count_no")), N)
                             .arg(m_line.text(QStringLiteral("Pallet")), C)
                             .arg(m_line.text(QStringLiteral("Client")), C)
                             .arg(m_line.text(QStringLiteral("Item_No")), C)
                             .arg(m_line.text(QStringLiteral("UOM")), C)
                             .arg(txtSystemQty->text(), N)
                             .arg(txtCountQty->text(), N)
                             .arg(countVariance().toVariant(), N) // exact, never the shown rounding
                             .arg(cboGrade->currentText(), C)
                             .arg(m_line.text(QStringLiteral("lot")), C)
                             .arg(m_line.text(QStringLiteral("batch")), C)
                             .arg(dateArgument(txtExpiry), QStringLiteral("DATE"))
                             .arg(dateArgument(txtProdDate), QStringLiteral("DATE"))
                             .arg(m_line.text(QStringLiteral("Item_Size")), C)
                             .arg(m_line.text(QStringLiteral("Item_Color")), C)
                             .arg(m_line.text(QStringLiteral("Item_Class")), C)
                             .arg(cboOwner->currentText(), C)
                             .arg(signedOnUserId(), C)
                             .arg(m_line.text(QStringLiteral("Remark")), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(text));
    if (!answer.answered) {
        Log_Runtime_Error(QStringLiteral("frmStockCount.CountUpdate"), text, 0, QStringLiteral("No answer"));
        return;
    }
    if (!answer.done(true)) {
        answer.show(true);
        return;
    }
    const bool newLine = m_line.text(QStringLiteral("Rec_Num")).trimmed().isEmpty();
    showSavedCount(answer.text(u"Rec_Num"), newLine ? 0 : (Grid->Row() > 0 ? Grid->Row() : m_gridRow));
}

// After a save the screen shows what the count now holds: the counted
// figures of the aisle and the location and the location's lines, the saved
// line's count and variance in its row; the aisle and location chosen stay
// chosen. The clerk goes on to the next line to count: the line after the
// one saved (the line now where it was, when "Variance Only" no longer lists
// it) is shown with the cursor in its count; after the location's last line,
// or a line added, the line is emptied for the next pallet found, the cursor
// in its Pallet ID. A count typed next never goes to the line just saved.
void frmStockCount::showSavedCount(const QString &recNum, int savedRow)
{
    const QString aisle = grdAisle->Row() > 0 ? grdAisle->TextMatrix(grdAisle->Row(), 0) : QString();
    if (grdAisle->Rows() > 1) {
        Load_Grid(grdAisle, countPlacesCall(QStringLiteral("STOCK_COUNT_AISLE"), QString()));
        m_aisleRow = selectCountRow(grdAisle, 0, aisle);
    }
    if (grdAisle->Row() > 0) {
        Load_Location_Grid(grdAisle->TextMatrix(grdAisle->Row(), 0));
        m_locationRow = selectCountRow(grdLocation, 0, cboLocation->currentText().trimmed());
    }
    Load_Count_Lines();
    int next = 0;
    if (savedRow > 0) {
        const int saved = countRowOf(Grid, Grid->Cols() - 1, recNum.trimmed());
        next = saved > 0 ? saved + 1 : savedRow;
    }
    if (next > 0 && next < Grid->Rows()) {
        m_gridRow = selectCountRow(Grid, Grid->Cols() - 1, Grid->TextMatrix(next, Grid->Cols() - 1).trimmed());
        Show_Count_Line();
        Set_Focus_Safe(txtCountQty);
    } else {
        Set_Focus_Safe(txtPallet);
    }
}

// The row whose column holds the text; 0 when none does.
int frmStockCount::countRowOf(FlexGrid *grid, int column, const QString &text)
{
    if (text.isEmpty() || column < 0)
        return 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, column).trimmed() == text)
            return r;
    return 0;
}

// Chooses and marks the row whose column holds the text; 0 when none does.
int frmStockCount::selectCountRow(FlexGrid *grid, int column, const QString &text)
{
    const int r = countRowOf(grid, column, text);
    if (r == 0)
        return 0;
    grid->setRow(r);
    grid->setRowSel(r);
    return Highlight_Grid_Row(0, grid);
}

} // namespace wms
#include "moc_frmStockCount.cpp"
