/*
 * Runs one console screen that serves many modes, the mode being read once from the screen's tag
 * at first activation. The constructor builds the shared controls and one page object for each
 * known mode key; Set_Manage_Mode then picks the matching page and shows the parts it asks for.
 * Commands such as get, clear and delete go to that page, which can fill the shared list through
 * Fill_List or listByClient. A row's selection is kept as the bold state of its cells, so
 * counters, batch actions and the selected-rows view derive from the grid and must be recounted
 * whenever rows are loaded or their state changes.
 */
#include "operations/frmManage.h"
#include "operations/ManagePages.h"

#include "core/Config.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmManage);

namespace {
using TypeCode::C;
using TypeCode::N;

} // namespace

// Builds the controls for all modes at once and connects their signals. Nothing here depends on
// the mode, which is not known until the first activation, so m_page is still null when the
// constructor ends.
frmManage::frmManage(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmManage"));
    setWindowTitle(QStringLiteral("Manage"));
    setToolbarLetters(QString(""));
    setCaptionFromStatusBar(true);

    fraManage = makeFrame(this, QStringLiteral("fraManage"));
    lblClient = makeLabel(fraManage, QStringLiteral("Client  "), QStringLiteral("lblClient"));
    cboClient = makeCombo(fraManage, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    lblOrderNumber = makeLabel(fraManage, QStringLiteral("Reference"), QStringLiteral("lblOrderNumber"));
    txtOrder = makeLineEdit(fraManage, QStringLiteral("txtOrder"), 30);
    cmdDetail = makeButton(fraManage, QStringLiteral("cmdDetail"), QStringLiteral("List Order Detail"));
    auto *fm = new QGridLayout(fraManage);
    fm->addWidget(lblClient, 0, 0);
    fm->addWidget(cboClient, 0, 1);
    fm->addWidget(lblOrderNumber, 0, 2);
    fm->addWidget(txtOrder, 0, 3);
    fm->addWidget(cmdDetail, 0, 4);

    fraNonTransport = makeFrame(this, QStringLiteral("fraNonTransport"));
    fraPriority = makeFrame(fraNonTransport, QStringLiteral("fraPriority"));
    txtPriority = makeLineEdit(fraPriority, QStringLiteral("txtPriority"), 3, QStringLiteral("Task Priority :  0 (highest)  - 99 (lowest)"));
    takeNumbersOnly(txtPriority);
    cmdPriority = makeButton(fraPriority, QStringLiteral("cmdPriority"), QStringLiteral("Set"), QStringLiteral("Update Priority"));
    auto *fp = new QHBoxLayout(fraPriority);
    fp->addWidget(makeLabel(fraPriority, QStringLiteral("Priority")));
    fp->addWidget(txtPriority);
    fp->addWidget(cmdPriority);
    cmdListSelect = makeButton(fraNonTransport, QStringLiteral("cmdListSelect"), QStringLiteral("List SELECTED"));
    cmdSelectAll = makeButton(fraNonTransport, QStringLiteral("cmdSelectAll"), QStringLiteral("Select ALL"));
    cmdSelectNone = makeButton(fraNonTransport, QStringLiteral("cmdSelectNone"), QStringLiteral("Clear Selection"));
    cmdStart = makeButton(fraNonTransport, QStringLiteral("cmdStart"), QStringLiteral("Start Job"),
                      QStringLiteral("Initiate / Release / Start Tasks"));
    cmdCloseJob = makeButton(fraNonTransport, QStringLiteral("cmdCloseJob"), QStringLiteral("Close Job"),
                         QStringLiteral("Force Close Jobs / Orders"));
    fraSortBy = makeFrame(fraNonTransport, QStringLiteral("fraSortBy"), QStringLiteral("Sort Sequence"));
    cboSortBy = makeCombo(fraSortBy, QStringLiteral("cboSortBy"), false);
    (new QHBoxLayout(fraSortBy))->addWidget(cboSortBy);
    lblOrderSelected = makeLabel(fraNonTransport, QStringLiteral("0"), QStringLiteral("lblOrderSelected"));
    lblOrderSelected->setToolTip(QStringLiteral("Number of Orders Selected"));
    lblSKUSelected = makeLabel(fraNonTransport, QStringLiteral("0"), QStringLiteral("lblSKUSelected"));
    auto *fn = new QHBoxLayout(fraNonTransport);
    for (QWidget *w : {static_cast<QWidget *>(fraPriority), static_cast<QWidget *>(cmdListSelect),
                       static_cast<QWidget *>(cmdSelectAll), static_cast<QWidget *>(cmdSelectNone),
                       static_cast<QWidget *>(cmdStart), static_cast<QWidget *>(cmdCloseJob),
                       static_cast<QWidget *>(fraSortBy)})
        fn->addWidget(w);
    fn->addWidget(makeLabel(fraNonTransport, QStringLiteral("Selected"), QStringLiteral("Label4")));
    fn->addWidget(lblOrderSelected);
    fn->addWidget(lblSKUSelected);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    fraDetail = makeFrame(this, QStringLiteral("fraDetail"), QStringLiteral("Order Details"));
    grdDetail = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdDetail"));
    cmdPickLine = makeButton(fraDetail, QStringLiteral("cmdPickLine"), QStringLiteral("Pick Selected Line"));
    auto *fd = new QVBoxLayout(fraDetail);
    fd->addWidget(grdDetail, 1);
    fd->addWidget(cmdPickLine);
    fraDetail->hide();

    auto *top = new QVBoxLayout(this);
    top->addWidget(fraManage);
    // Each page is handed the console while it is still being built, so the boxes and grids above
    // must exist by now. Some classes serve several modes and are told apart only by the key they
    // are given: ManageDocumentPage, for one, is built for MNGPO, MNGRC and MNGINVG.
    m_pages = {new ManageSalesPage(this), new ManageWorksOrdersPage(this),
               new ManageReplenishPage(this), new ManageCompanyPage(this),
               new ManageDocumentPage(this, QStringLiteral("MNGPO")), new ManageDocumentPage(this, QStringLiteral("MNGRC")),
               new ManageDocumentPage(this, QStringLiteral("MNGINVG")), new ManagePaymentPage(this), new ManageServicePage(this, QStringLiteral("QRYSERVICE")),
               new ManageServicePage(this, QStringLiteral("QRYIPICK")),
               new ManageServicePage(this, QStringLiteral("QRYMSGCENTER")),
               new ManageInterfacePage(this, QStringLiteral("QRYINTERFACE")),
               new ManageInterfacePage(this, QStringLiteral("QRYIFARCHIVE"))};
    // A page may have no frame and work with the shared list alone. The frames that exist are
    // stacked between the header and the batch bar, all hidden until Set_Manage_Mode shows the one
    // in use.
    for (ManagePage *page : std::as_const(m_pages)) {
        if (QWidget *frame = page->frame()) {
            top->addWidget(frame);
            frame->hide();
        }
    }
    top->addWidget(fraNonTransport);
    // The list and the detail frame have the same stretch and are shown in turn, so whichever is
    // visible takes the free height.
    top->addWidget(Grid, 1);
    top->addWidget(fraDetail, 1);

    // Events.
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    connect(grdDetail, &FlexGrid::cellClicked, this, [this] {
        // Row 0 holds the headings, so a grid of fewer than two rows has no line to highlight. The
        // returned row is kept, as the next click passes it back as the previous one.
        if (grdDetail->Rows() >= 2)
            Last_Detail_Row = Highlight_Grid_Row(Last_Detail_Row, grdDetail);
    });
    connect(cmdDetail, &QPushButton::clicked, this, [this] { cmdDetail_Click(); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { Mark_All_Rows(true); });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] { Mark_All_Rows(false); });
    connect(cmdListSelect, &QPushButton::clicked, this, [this] { cmdListSelect_Click(); });
    connect(cboSortBy, &QComboBox::activated, this, [this] {
        // First_Activation is lowered only after Set_Manage_Mode has run, so a choice made before
        // then does not load a list for a mode not yet set.
        if (!First_Activation)
            cmdGet();
    });
    // This signal also comes when code changes the text, not just when the operator types. Code
    // that sets the client must therefore lower the flag afterwards, as the drop-down handler and
    // Form_Activate do.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    // The lists are a client's, narrowed by an order number's pattern.
    markKeyBox(cboClient);
    markKeyBox(txtOrder);
    // Text typed since the last choice is used as the search. Otherwise the box holds the client
    // already chosen, and it is emptied first so that the search is not limited to that one.
    cboClient->onDropDown = [this] {
        if (!Client_Typed)
            cboClient->setEditText(QString());
        QString search = cboClient->currentText();
        // The page gets the first chance to choose the client. The general selection by code runs
        // when there is no page or the page answers false.
        if (!m_page || !m_page->chooseClient(search))
            Select_Client(cboClient, search, QStringLiteral("CODE"));
        // Lowered after the choice, because filling the box raised it again, and before the list
        // is loaded.
        Client_Typed = false;
        cmdGet();
    };
    // Leaving the client box loads the list only in modes that list documents, and a blank client
    // loads nothing.
    onFocusOut(cboClient, [this] {
        if (m_page && m_page->listsDocuments() && !cboClient->currentText().trimmed().isEmpty())
            cmdGet();
    });
    onEnterKey(txtOrder, [this] { txtOrder_Return(); });
    onFocusOut(txtPriority, [this] {
        // Rewrites the entry as a plain number with up to 15 significant digits, so 05 becomes 5.
        // An empty box is left empty rather than turned into 0.
        if (!txtPriority->text().isEmpty())
            txtPriority->setText(QString::number(To_Double(txtPriority->text()), 'g', 15));
    });
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdCloseJob, &QPushButton::clicked, this, [this] { cmdCloseJob_Click(); });
    connect(cmdPriority, &QPushButton::clicked, this, [this] { cmdPriority_Click(); });
    connect(cmdPickLine, &QPushButton::clicked, this, [this] { cmdPickLine_Click(); });
}

// The grid tells the bold state only for its current cell, so the current cell is moved to column
// 0 of the row, read, and put back. Although the method is const, the grid's position changes for
// a moment; both row and column must be restored, since callers rely on the current row.
bool frmManage::rowSelected(int row) const
{
    auto *g = Grid;
    const int saveRow = g->Row(), saveCol = g->Col();
    g->setRow(row);
    g->setCol(0);
    const bool bold = g->CellFontBold();
    g->setRow(saveRow);
    g->setCol(saveCol);
    return bold;
}

// ---- load, activation and modes ----------------------------------------------------------

void frmManage::Form_Load()
{
    // Raised before the clearing, so that the next activation sets the mode. No page is chosen at
    // this point on a new screen, so cmdClear then touches just the console's own controls.
    First_Activation = true;
    cmdClear();
}

void frmManage::Form_Activate()
{
    // The mode is set on the first activation only; coming back to the screen later keeps the list
    // and the selection as they were.
    if (First_Activation) {
        letWindowsRepaint();
        Set_Manage_Mode();
        First_Activation = false;
    }
    // Must follow Set_Manage_Mode, which puts the current client in the box and so raises the
    // flag. Left raised, the first drop-down would search for that preset client as if it had been
    // typed.
    Client_Typed = false;
}

// Finds the mode for this menu entry, chooses its page and arranges the screen to suit. Shared
// parts are first put in a neutral state and then opened as the page asks, so nothing is carried
// over from an earlier mode.
void frmManage::Set_Manage_Mode()
{
    lblSKUSelected->setVisible(isSupportUser());
    Manage_Mode = Get_Parameter_Value(QStringLiteral("OPTION_TYPE"), Tag(this)).trimmed().toUpper();
    if (Manage_Mode.isEmpty()) {
        // With no mode the screen stays without a page. Form_Activate still lowers
        // First_Activation afterwards, so the mode is not looked up again on a later activation.
        Show_Message(QStringLiteral("Selected option not activated."), QStringLiteral("Please contact vendor"), Msg::Critical);
        return;
    }
    Toolbar_Letters = QStringLiteral("C");
    fraManage->show();
    m_page = nullptr;
    // Every frame is hidden in the loop and the chosen one is shown only after it, so the order of
    // the pages does not matter. A key that matches no page leaves m_page null.
    for (ManagePage *page : std::as_const(m_pages)) {
        if (page->frame())
            page->frame()->hide();
        if (page->key() == Manage_Mode)
            m_page = page;
    }
    // An empty optional means that the page wants no batch bar. Without a page a default bar
    // stands in, but the bar is hidden again further down, so its settings are never applied.
    const std::optional<ManageBar> bar = m_page ? m_page->batchBar() : std::optional<ManageBar>(ManageBar());
    fraNonTransport->setVisible(bar.has_value());
    if (m_page) {
        fraManage->setVisible(m_page->usesHeader());
        if (m_page->frame())
            m_page->frame()->show();
    }
    for (QWidget *w : {fraSortBy, fraPriority})
        w->hide();
    cmdPickLine->hide();
    cmdDetail->setEnabled(false);
    cmdDetail->setText(Translate(QStringLiteral("List Order Details")));
    cmdDetail->hide();
    lblOrderNumber->setText(Translate(QStringLiteral("Order Number")));
    List_All = true;
    Load_Parameter_Combo(cboSortBy, QStringLiteral("SORTBY"), false);
    cboClient->setEditText(Globals().Current_Client);
    const QString m = Manage_Mode;
    if (m_page && bar) {
        fraSortBy->setVisible(bar->sortBy);
        if (bar->sortBy)
            Find_In_List(QStringLiteral("ORDER NO"), cboSortBy);
        fraPriority->setVisible(bar->priority);
        cmdPickLine->setVisible(bar->pickLine);
        cmdCloseJob->setVisible(bar->closeShown);
        cmdStart->setEnabled(bar->startEnabled);
        cmdCloseJob->setEnabled(bar->closeEnabled);
    }
    if (m_page) {
        cmdDetail->setVisible(m_page->listsDetail());
        // The page's letters replace the default set above. They reach the toolbar at the end of
        // the method, once the page has been shown.
        Toolbar_Letters = m_page->toolbarLetters();
        m_page->showPage();
    } else {
        fraNonTransport->hide();
    }
    // The list shows its column headers from the start, before any Find.
    if (m_page && m_page->hasListLayout())
        Setup_Gridbox(QStringLiteral("H") + m, 1, Grid);
    setToolbarLetters(Toolbar_Letters);
    Set_Toolbar(formName(), windowTitle(), Toolbar_Letters);
}

void frmManage::cmdClear()
{
    // Keeps the heading row and drops the data rows. The recount comes after this, so that the
    // counters and Selected_Orders fall to nothing with the rows.
    Grid->setRows(1);
    Recount_Selection();
    for (QLineEdit *b : {txtPriority, txtOrder})
        b->clear();
    if (m_page)
        m_page->clearRecord();
}

// Fills a list with the call names of a kind.
void frmManage::Load_StoredProcedure(QComboBox *list, const QString &type, const QString &option)
{
    // The qualifier reaches the free function of the same name; unqualified, the name would find
    // this member, which does not take the form name.
    wms::Load_StoredProcedure(list, type, option, formName());
}

void frmManage::cmdDelete()
{
    if (m_page)
        m_page->deleteRecord();
}

// ---- the list -------------------------------------------------------------------------

void frmManage::cmdGet()
{
    // Loading always returns to the list, even when the order details were showing.
    Grid->show();
    fraDetail->hide();
    cmdDetail->setToolTip(Translate(QStringLiteral("Display Last Clicked Order")));
    if (m_page) {
        m_page->loadList();
        return;
    }
    // A mode without a page lists by its key alone.
    listByClient(false);
}

// The common end of a list load: runs the call into the main grid, colours it on request and
// recounts the selection. The call text stays in SQL_Text.
void frmManage::Fill_List(const QString &sql, bool coloured)
{
    SQL_Text = sql;
    Load_Grid(Grid, SQL_Text);
    if (coloured) {
        Colour_Grid_Due_Dates(Grid, 1, 2, 0);
        Colour_Grid_Order_Status(Grid, 2);
        // A list by the typed number keeps it; any other names no row of it.
        if (!Listing_By_Reference)
            txtOrder->clear();
    }
    // Remembers the normal row height, which cmdListSelect_Click needs to bring back rows it has
    // hidden. An empty result keeps the height from the last list.
    if (Grid->Rows() > 1)
        Row_Height = Grid->RowHeightMin();
    Recount_Selection();
}

QString frmManage::clientCode() const { return cboClient->currentText(); }

QString frmManage::listReference() const { return Listing_By_Reference ? txtOrder->text().trimmed() : QString(); }

// Return in the reference box lists, as F7 does, what the typed number finds.
void frmManage::txtOrder_Return()
{
    if (!m_page || !m_page->listsByReference())
        return;
    // The flag is up just for this load. While it is, listReference returns the typed number and
    // Fill_List leaves the box filled; a load by F7 finds it down and is not narrowed.
    Listing_By_Reference = true;
    // Loading a list may let other events run, and the screen could be destroyed meanwhile. The
    // guarded pointer becomes null then, and the flag is not written into a dead object.
    const QPointer<frmManage> alive(this);
    cmdGet();
    if (alive)
        Listing_By_Reference = false;
}

void frmManage::listByClient(bool coloured)
{
    // The same key names the grid layout and the list call, so the columns and the data belong
    // together: mode MNGPO uses HMNGPO here and DMNGPO for its details.
    const QString key = QStringLiteral("H") + Manage_Mode;
    Setup_Gridbox(key, 1, Grid);
    Fill_List(Procedure_Call_Text(QStringLiteral("frmManage2_grid_get")).arg(key, C).arg(cboClient->currentText(), C),
              coloured);
}

QString frmManage::sortOrder() const { return cboSortBy->currentText(); }

QString frmManage::listText(int row, int col) const { return Grid->TextMatrix(row, col); }

// Returns the bold rows in ascending order, starting at 1 because row 0 holds the headings. The
// numbers hold only until the list is loaded again.
QList<int> frmManage::selectedRows() const
{
    QList<int> rows;
    for (int r = 1; r < Grid->Rows(); ++r)
        if (rowSelected(r))
            rows.append(r);
    return rows;
}

bool frmManage::marksRows() const { return m_page && m_page->marksRows(); }

// A reload or Clear lists rows anew, none selected: the counters and the
// selection follow the list, never the rows it showed before.
void frmManage::Recount_Selection()
{
    Marked_Count = 0;
    // The marks are counted from the cells rather than assumed to be none, so rows that arrive
    // with Y in the first cell are included.
    if (marksRows())
        for (int r = 1; r < Grid->Rows(); ++r)
            Marked_Count += Grid->TextMatrix(r, 0) == u"Y" ? 1 : 0;
    Count_Selected_Orders();
    if (m_page)
        m_page->selectionChanged(false);
}

// Toggles the selection of the current row, after the page has had its say. Mark_All_Rows also
// calls it with the current row set by code, so it must work from Grid->Row() and not from a mouse
// position.
void frmManage::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    const int row = Grid->Row();
    const int top = Grid->TopRow();
    Last_Grid_Row = row;
    // Read before anything else touches the row, since the new state is the opposite of this one
    // unless the mode marks rows.
    const bool wasBold = rowSelected(row);
    txtOrder->setText(Grid->TextMatrix(row, 0));
    // A page that answers false ends the click here: the reference box is already filled, but the
    // row's selection and the counters stay as they were.
    if (m_page && !m_page->rowChosen(row))
        return;
    bool bold = !wasBold;
    // Asks whether the button itself was hidden for this mode. Unlike isVisible, the answer does
    // not change when a parent or the whole screen is not showing.
    if (!cmdDetail->isHidden()) {
        cmdDetail->setEnabled(true);
    } else if (marksRows()) {
        // In a marking mode the cell decides, not the earlier bold state. A row with N becomes Y,
        // turns bold and adds 1 to Marked_Count; the next click sets N, removes the bold and takes
        // the 1 away.
        const bool mark = Grid->TextMatrix(row, 0) != u"Y";
        Grid->setTextMatrix(row, 0, mark ? QStringLiteral("Y") : QStringLiteral("N"));
        Marked_Count += mark ? 1 : -1;
        bold = mark;
    } else if (!m_page) {
        Show_Message(QStringLiteral("Option is not support in function."), QStringLiteral("Please verify with vendor."),
                     Msg::Information);
    }
    Set_Grid_Row_Bold(Grid, row, bold);
    if (m_page)
        m_page->selectionChanged(false);
    if (Grid->Rows() > 1 && top > 0)
        Grid->setTopRow(top <= 1 ? 1 : top);
    Count_Selected_Orders();
    // Leaves the clicked row current, because cmdDetail_Click checks the current row before it
    // shows details.
    Grid->setRow(row);
}

void frmManage::Mark_All_Rows(bool mark)
{
    if (Grid->Rows() < 2)
        return;
    WaitCursor wait;
    // The screen takes no input while the rows change, so a click cannot alter the selection
    // halfway. Each path past this point must reach the setEnabled(true) below.
    setEnabled(false);
    if (marksRows()) {
        // The mark and the bold state go together, so that the counters, the
        // actions and the message deletion all see the same selection.
        for (int r = 1; r < Grid->Rows(); ++r) {
            Grid->setTextMatrix(r, 0, mark ? QStringLiteral("Y") : QStringLiteral("N"));
            Set_Grid_Row_Bold(Grid, r, mark);
        }
        // The heading row is not counted: a grid of 11 rows gives 10 marks.
        Marked_Count = mark ? Grid->Rows() - 1 : 0;
    } else if (mark) {
        // Select ALL selects: a row already selected stays so.
        Grid->setCol(0);
        for (int r = 1; r < Grid->Rows(); ++r) {
            // Grid_Click toggles, so calling it on a selected row would clear that row.
            if (rowSelected(r))
                continue;
            Grid->setRow(r);
            // Going through Grid_Click lets the page accept or refuse each row just as it does for
            // a single click.
            Grid_Click();
        }
    } else {
        for (int r = 1; r < Grid->Rows(); ++r)
            Set_Grid_Row_Bold(Grid, r, false);
    }
    Count_Selected_Orders();
    setEnabled(true);
    // The page is told true only when the whole selection is cleared; the other calls in this
    // class pass false.
    if (!mark && m_page)
        m_page->selectionChanged(true);
}

// Rebuilds Selected_Orders and both counters from the bold rows. Call it after any change of the
// bold state, because nothing updates them by itself.
void frmManage::Count_Selected_Orders()
{
    Selected_Orders.clear();
    int count = 0;
    for (int r = 1; r < Grid->Rows(); ++r) {
        if (!rowSelected(r))
            continue;
        // The separator carries the inner quotes, and the outer ones are not added here: orders
        // 1001 and 1002 give 1001', '1002.
        if (!Selected_Orders.isEmpty())
            Selected_Orders += QStringLiteral("', '");
        Selected_Orders += Grid->TextMatrix(r, 0);
        ++count;
    }
    lblOrderSelected->setText(QString::number(count));
    lblSKUSelected->setText(QString::number(Count_Selected_Items()));
}

int frmManage::Count_Selected_Items()
{
    // With nothing selected the answer is 0 without asking the database. A call that fails or
    // returns no rows also counts as 0.
    if (Selected_Orders.trimmed().isEmpty())
        return 0;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("selected_so_items_count")).arg(cboClient->currentText(), C)
                               .arg(Selected_Orders, C));
    return rows && rows->rowCount() > 0 ? int(To_Double(rows->text(0, u"item_count"))) : 0;
}

void frmManage::cmdListSelect_Click()
{
    if (To_Double(lblOrderSelected->text()) <= 0) {
        Show_Message(QStringLiteral("No order selected for processing"), {}, Msg::Critical);
        return;
    }
    // Rows are hidden by giving them height 0, not removed, so row numbers and selection stay
    // valid. With List_All true, a row that is not bold gets 0 and a bold one Row_Height; on the
    // next click List_All is false and all rows get Row_Height back.
    for (int r = 1; r < Grid->Rows(); ++r)
        Grid->setRowHeight(r, List_All && !rowSelected(r) ? 0 : Row_Height);
    List_All = !List_All;
    // The caption names what the next click will do, so it is set after the flag has been turned.
    cmdListSelect->setText(Translate(List_All ? QStringLiteral("List Selected") : QStringLiteral("List All")));
}

void frmManage::cmdDetail_Click()
{
    if (Grid->Row() < 1) {
        askBox(QStringLiteral("No Order Selected."), Msg::Critical | Msg::OkOnly);
        return;
    }
    // The button switches between two views, and the list's visibility tells which one is showing:
    // a visible list opens the details, a hidden one brings the list back.
    if (Grid->isVisible()) {
        const QString m = Manage_Mode;
        if (!m_page || !m_page->listsDetail()) {
            Show_Message(QStringLiteral("Option is not support in function."), QStringLiteral("Please verify with vendor."),
                         Msg::Information);
            return;
        }
        Grid->hide();
        fraDetail->show();
        // The batch actions work on the list's selection, so their bar is disabled while the list
        // is out of sight.
        fraNonTransport->setEnabled(false);
        cmdDetail->setText(Translate(QStringLiteral("List Orders")));
        cmdDetail->setToolTip(Translate(QStringLiteral("List Orders")));
        Setup_Gridbox(QStringLiteral("D") + m, 2, grdDetail);
        // The page may supply its own detail call for the order in the reference box. An empty
        // answer selects the general call, with the D key of the mode, the client and the order.
        SQL_Text = m_page ? m_page->detailCall(txtOrder->text()) : QString();
        if (SQL_Text.isEmpty())
            SQL_Text = Procedure_Call_Text(QStringLiteral("frmManage2_grid_get")).arg(QStringLiteral("D") + m, C)
                           .arg(cboClient->currentText(), C).arg(txtOrder->text(), C).arg(QString(), C);
        Load_Grid(grdDetail, SQL_Text);
        Colour_Grid_Due_Dates(grdDetail, 2, 10, 0);
        Colour_Grid_Order_Status(grdDetail, 3);
        // The grid now holds another order's lines, so the row highlighted before no longer means
        // anything.
        Last_Detail_Row = 0;
        return;
    }
    Grid->show();
    fraDetail->hide();
    fraNonTransport->setEnabled(true);
    cmdDetail->setText(Translate(QStringLiteral("List Order Detail")));
    cmdDetail->setToolTip(Translate(QStringLiteral("Display Last Clicked Order")));
}

} // namespace wms

#include "moc_frmManage.cpp"
