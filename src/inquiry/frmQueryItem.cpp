/*
 * Builds and drives the item inventory enquiry: client and item boxes, a tab bar, frames of
 * criteria and one grid that the tabs share. Choosing a tab stores its key in Query_Key; cmdGet
 * then lays out criteria and grid for that key and has the page that owns it fill the grid. Pages
 * read the client, item, dates and sort order back from this shell. Item_Queried remembers the
 * item last queried, so leaving the item box repeats no query needlessly. Printing also goes by
 * Query_Key, and a click on the summary grid can open a drill-down in the same grid.
 */
#include "inquiry/frmQueryItem.h"
#include "core/LookupCombo.h"

#include "inquiry/QueryItemAttributePage.h"
#include "inquiry/QueryItemHistoryPage.h"
#include "inquiry/QueryItemRules.h"
#include "inquiry/QueryItemSerialPage.h"
#include "inquiry/QueryItemStockListPage.h"
#include "inquiry/QueryItemStockPage.h"

#include "core/MainFrame.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DialogExchange.h"
#include "core/DocumentFind.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "output/ReportClass.h"
#include "pickers/CodeChecks.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"
#include "pickers/ProductConfig.h"

#include <QPointer>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <new>

namespace wms {

WMS_REGISTER_FORM(frmQueryItem);

using namespace queryitem;

// The controls and pages are built first, then the layouts, and the signals are connected last. A
// QTabBar makes its first tab current as it is added and signals that change; with the connection
// still to come, tabOption_Click does not run before the grid and pages exist. Form_Load starts
// the first tab instead.
frmQueryItem::frmQueryItem(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmQueryItem"));
    setWindowTitle(QStringLiteral("Item Inventory Enquiry"));
    setToolbarLetters(QStringLiteral("CGVP"));
    setCaptionFromStatusBar(true);

    auto *fraClientItem = makeFrame(this, QStringLiteral("fraClientItem"));
    cboClient = makeCombo(fraClientItem, QStringLiteral("cboClient"));
    cboItemNo = makeCombo(fraClientItem, QStringLiteral("cboItemNo"));
    cboItemName = makeCombo(fraClientItem, QStringLiteral("cboItemName"));
    upperCaseTyping(cboClient);
    upperCaseTyping(cboItemNo);
    cmdImage = makeButton(fraClientItem, QStringLiteral("cmdImage"), QStringLiteral("Image"),
                          QStringLiteral("Item Image Query"));
    auto *keys = new QGridLayout(fraClientItem);
    addField(keys, 0, 0, QStringLiteral("Client"), cboClient);
    addField(keys, 0, 1, QStringLiteral("Item Code"), cboItemNo);
    addField(keys, 0, 2, QStringLiteral("Item Description"), cboItemName);
    keys->addWidget(cmdImage, 0, 6);

    // The item criteria: date range, customer and the two pairs of sort options.
    fraItem = makeFrame(this, QStringLiteral("fraItem"));
    FrameDate = makeFrame(fraItem, QStringLiteral("FrameDate"));
    DTPickerStartDate = makeDateBox(FrameDate, QStringLiteral("DTPickerStartDate"));
    DTPickerEndDate = makeDateBox(FrameDate, QStringLiteral("DTPickerEndDate"));
    auto *dates = new QGridLayout(FrameDate);
    addField(dates, 0, 0, QStringLiteral("Date FROM"), DTPickerStartDate);
    addField(dates, 0, 1, QStringLiteral("Date TO"), DTPickerEndDate);
    FrameCustomer = makeFrame(fraItem, QStringLiteral("FrameCustomer"));
    cboCustomer = makeCombo(FrameCustomer, QStringLiteral("cboCustomer"));
    upperCaseTyping(cboCustomer);
    auto *customer = new QGridLayout(FrameCustomer);
    addField(customer, 0, 0, QStringLiteral("Customer"), cboCustomer);
    // Radio buttons under one parent exclude each other, so each pair has a frame of its own. In a
    // common frame, choosing "Sort by Date" would uncheck "Sort by Location" of the status pair.
    FrameQtyLocOpt = makeFrame(fraItem, QStringLiteral("FrameQtyLocOpt"));
    optStatusByLoc = makeNamed<QRadioButton>(FrameQtyLocOpt, QStringLiteral("optStatusByLoc"));
    optStatusByLoc->setText(QStringLiteral("Sort by Location"));
    optStatusByQty = makeNamed<QRadioButton>(FrameQtyLocOpt, QStringLiteral("optStatusByQty"));
    optStatusByQty->setText(QStringLiteral("Sort by Qty"));
    optStatusByLoc->setChecked(true);
    auto *statusSort = new QHBoxLayout(FrameQtyLocOpt);
    statusSort->addWidget(optStatusByLoc);
    statusSort->addWidget(optStatusByQty);
    FrameDateLocOpt = makeFrame(fraItem, QStringLiteral("FrameDateLocOpt"));
    optByDate = makeNamed<QRadioButton>(FrameDateLocOpt, QStringLiteral("optByDate"));
    optByDate->setText(QStringLiteral("Sort by Date"));
    optByLocation = makeNamed<QRadioButton>(FrameDateLocOpt, QStringLiteral("optByLocation"));
    optByLocation->setText(QStringLiteral("Sort by Location"));
    optByDate->setChecked(true);
    auto *historySort = new QHBoxLayout(FrameDateLocOpt);
    historySort->addWidget(optByDate);
    historySort->addWidget(optByLocation);
    // The two pairs of sort options one above the other, so that the enquiry
    // fits a 1024x768 screen.
    auto *itemCriteria = new QGridLayout(fraItem);
    itemCriteria->addWidget(FrameDate, 0, 0, 2, 1);
    itemCriteria->addWidget(FrameCustomer, 0, 1, 2, 1);
    itemCriteria->addWidget(FrameQtyLocOpt, 0, 2);
    itemCriteria->addWidget(FrameDateLocOpt, 1, 2);

    tabOption = makeTabs(this, QStringLiteral("tabOption"), {});
    // The key stored with a tab, not its caption or position, decides what is laid out, queried
    // and printed.
    for (const auto &tab : queryTabs())
        addKeyedTab(tabOption, tab.caption, tab.key, tab.toolTip);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    chkHideEmptyColumn = makeCheck(this, QStringLiteral("chkHideEmptyColumn"), QStringLiteral("Hide Empty"),
                                   QStringLiteral("Hide Empty Columns"));

    // The pages must exist before the layouts below, which place the frames of three of them.
    m_stockPage = new QueryItemStockPage(this);
    m_historyPage = new QueryItemHistoryPage(this);
    m_attributePage = new QueryItemAttributePage(this);
    m_serialPage = new QueryItemSerialPage(this);
    m_stockListPage = new QueryItemStockListPage(this);
    m_pages = {m_stockPage, m_historyPage, m_attributePage, m_serialPage, m_stockListPage};

    // The three criteria frames share one column; Setup_Query_Tab hides them and shows just the
    // one the key needs.
    auto *criteria = new QVBoxLayout;
    criteria->addWidget(fraItem);
    criteria->addWidget(m_attributePage->frame());
    criteria->addWidget(m_serialPage->frame());
    auto *gridBar = new QHBoxLayout;
    gridBar->addWidget(m_stockListPage->frame());
    gridBar->addStretch();
    gridBar->addWidget(chkHideEmptyColumn);
    auto *top = new QVBoxLayout(this);
    top->addWidget(fraClientItem);
    top->addWidget(tabOption);
    top->addLayout(criteria);
    top->addLayout(gridBar);
    top->addWidget(Grid, 1);
    resize(1100, 680);

    clientLookupBox(cboClient);
    // The inquiry is keyed by a client's item.
    markKeyBox(cboClient);
    markKeyBox(cboItemNo);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    cboItemNo->onDropDown = [this] { cboItem_DropDown(false); };
    cboItemName->onDropDown = [this] { cboItem_DropDown(true); };
    cboCustomer->onDropDown = [this] { cboCustomer_DropDown(); };
    // editTextChanged also comes when code sets the text. Only a change made while the box has the
    // focus counts as typing; cboClient_DropDown uses the flag to decide whether the text is a
    // search.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] {
        if (cboClient->hasFocus())
            Client_Typed = true;
    });
    onFocusOut(cboClient, [this] { showClientName(); });
    // Its leaving steps say an unknown code in the screen's own words.
    checksItsOwnCode(cboItemNo);
    onFocusOut(cboItemNo, [this] { cboItemNo_LostFocus(); });
    // QTabBar reports index -1 when no tab is current, and there is no key to query then.
    connect(tabOption, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            tabOption_Click();
    });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // Ticking only records the choice. The columns are hidden at the end of the next cmdGet, once
    // the grid has been filled.
    connect(chkHideEmptyColumn, &QCheckBox::toggled, this, [this](bool on) { Hide_Empty = on; });
    connect(cmdImage, &QPushButton::clicked, this, [this] { cmdImage_Click(); });
    // A sort option chosen re-runs the query of an item in the box.
    for (auto *option : {optStatusByLoc, optStatusByQty, optByDate, optByLocation})
        connect(option, &QRadioButton::clicked, this, [this] {
            // cmdGet alone would also query a tab that needs no item, so the item is tested here
            // as well. The signal is clicked, not toggled: a choice gives one query, where toggled
            // would fire for both buttons of the pair.
            if (!itemText().isEmpty())
                cmdGet();
        });
}

frmQueryItem::~frmQueryItem() = default;

int frmQueryItem::pageSize() const
{
    return Grid->rowsInView(10);
}

void frmQueryItem::Form_Load()
{
    // Client and dates are filled in before the first tab is selected, because that selection may
    // query with them at once. Client_Typed is reset last, so that filling in the default client
    // does not pass for typing.
    Default_Current_Client(cboClient);
    const QDate today = QDate::currentDate();
    DTPickerStartDate->setDate(startDateFor(today));
    DTPickerEndDate->setDate(today);
    m_attributePage->loadChoices();
    Select_Query_Tab(1);
    Hide_Empty = chkHideEmptyColumn->isChecked();
    Client_Typed = false;
}

QString frmQueryItem::clientText() const
{
    return cboClient->currentText().trimmed();
}

QString frmQueryItem::itemText() const
{
    return cboItemNo->currentText().trimmed();
}

// Fills code and description together so that they match. It starts no query and leaves
// Item_Queried alone, so a new code is queried when the item box is left or Find is used.
void frmQueryItem::setItem(const QString &code, const QString &description)
{
    setOnlyItem(cboItemNo, code);
    setOnlyItem(cboItemName, description);
}

void frmQueryItem::focusItem()
{
    Set_Focus_Safe(cboItemNo);
}

QString frmQueryItem::customerText() const
{
    return cboCustomer->currentText();
}

QDate frmQueryItem::startDate() const
{
    return DTPickerStartDate->date();
}

QDate frmQueryItem::endDate() const
{
    return DTPickerEndDate->date();
}

bool frmQueryItem::statusSortByLocation() const
{
    return optStatusByLoc->isChecked();
}

bool frmQueryItem::historySortByDate() const
{
    // Asked through the other button, so date order is also the answer if neither button is
    // checked.
    return !optByLocation->isChecked();
}

ScreenPage *frmQueryItem::pageOfKey(const QString &key) const
{
    if (key == u"INVSUMMARY" || key == u"INVDETAIL" || key == u"MATRIX")
        return m_stockPage;
    if (key == u"ATTRIBUTE")
        return m_attributePage;
    if (key == u"SERIAL")
        return m_serialPage;
    if (key == u"QISTKLIST")
        return m_stockListPage;
    // Keys not named above, such as TRXDETAIL, OS_PICKS or an unknown one, go to the history page;
    // the result is therefore not null once the pages are built.
    return m_historyPage;
}

void frmQueryItem::Select_Query_Tab(int tabNumber)
{
    if (tabNumber < 1 || tabNumber > tabOption->count())
        return;
    // setCurrentIndex signals only a real change. For tab 1 when index 0 is already current, as at
    // loading, nothing would be signalled, so the handler is called directly.
    if (tabOption->currentIndex() == tabNumber - 1)
        tabOption_Click();
    else
        tabOption->setCurrentIndex(tabNumber - 1); // its change runs the tab selection
}

// Query_Key is set first because the toolbar, the layout, the query and printing go by it. A key
// without a tab entry gets the letters "CG".
void frmQueryItem::tabOption_Click()
{
    Query_Key = currentTabKey(tabOption);
    const auto tab = tabOfKey(Query_Key);
    // The toolbar offers what the tab has: no Print or Preview where the tab
    // has no report, no Find on the stock list (its paging buttons load it).
    setToolbarLetters(tab ? tab.value().letters : QStringLiteral("CG"));
    Set_Toolbar(formName(), windowTitle(), toolbarLetters());
    if (Query_Key == u"SERIAL")
        m_serialPage->showPage();
    // The tab is set up once: by the query when it runs, else here.
    if (!queryRuns())
        Setup_Query_Tab(Query_Key);
    // Events handled here can do anything, even close the screen, so a false answer ends the
    // handler before the controls are used again. The tab bar is not yet disabled at this point
    // and cannot be left so.
    if (!letEventsRun(this))
        return;
    // With the tab bar disabled, no other tab can be clicked while the query runs, which would
    // change Query_Key under it.
    enableKeepingFocus(tabOption, false);
    cmdGet();
    enableKeepingFocus(tabOption, true);
    m_stockListPage->frame()->setVisible(Query_Key == u"QISTKLIST");
}

// Also called by Grid_Click with a drill-down's layout key, so it works from its argument and
// leaves Query_Key unchanged.
void frmQueryItem::Setup_Query_Tab(const QString &queryKey)
{
    // Everything is closed first and then opened as the key needs, so nothing stays open from the
    // layout before.
    fraItem->setVisible(false);
    m_attributePage->frame()->setVisible(false);
    m_serialPage->frame()->setVisible(false);
    Enable_Date_Range(false);
    Enable_Status_Sort_Options(false);
    Enable_History_Sort_Options(false);
    Enable_Customer_Criteria(false);
    FrameCustomer->setVisible(queryKey != u"INVSUMMARY");
    if (queryKey == u"ATTRIBUTE")
        m_attributePage->frame()->setVisible(true);
    else if (queryKey == u"SERIAL")
        m_serialPage->frame()->setVisible(true);
    else
        fraItem->setVisible(true);

    const TabLayout layout = layoutOfKey(queryKey);
    Enable_Date_Range(layout.dateRange);
    Enable_Customer_Criteria(layout.customer);
    Enable_Status_Sort_Options(layout.statusSort);
    Enable_History_Sort_Options(layout.historySort);
    // A matrix layout takes precedence over a plain grid key. With neither, the grid keeps its
    // present columns.
    if (!layout.matrixMode.isEmpty()) {
        QString mode = layout.matrixMode;
        Setup_Grade_Matrix_Grid(mode, Grid, cboClient->currentText(), cboItemNo->currentText());
    } else if (!layout.gridKey.isEmpty()) {
        Setup_Gridbox(layout.gridKey, layout.fixedCols, Grid);
    }
    if (queryKey == u"ATTRIBUTE") {
        m_attributePage->showPage();
        // The criteria follow the item in the box, or are all open without one.
        if (itemText().isEmpty())
            m_attributePage->enableAll();
        else
            Enable_Item_Criteria();
        return;
    }
    // With an item in the box, the product's configuration has the last word on the customer: if
    // the layout closes the customer box but Owner_Required is true, it ends up open. Without an
    // item, the layout's choice stands.
    Enable_Item_Criteria();
}

// A disabled frame disables the date boxes in it too. Their dates stay, and startDate() and
// endDate() still return them.
void frmQueryItem::Enable_Date_Range(bool on)
{
    FrameDate->setEnabled(on);
}

void frmQueryItem::Enable_Customer_Criteria(bool on)
{
    FrameCustomer->setEnabled(on);
    Set_Control_Enabled(cboCustomer, on, 0);
}

void frmQueryItem::Enable_Status_Sort_Options(bool on)
{
    FrameQtyLocOpt->setEnabled(on);
}

void frmQueryItem::Enable_History_Sort_Options(bool on)
{
    FrameDateLocOpt->setEnabled(on);
}

void frmQueryItem::Enable_Item_Criteria()
{
    if (itemText().isEmpty())
        return;
    const Product_Config_Record config = Get_Product_Config(clientText(), itemText());
    Enable_Customer_Criteria(config.Owner_Required);
    m_attributePage->enableFor(config);
}

// False only when the item box is empty and the tab needs an item; a key without a tab entry
// counts as needing one. With an item in the box it is true for any key.
bool frmQueryItem::queryRuns() const
{
    const auto tab = tabOfKey(Query_Key);
    return !((!tab || tab.value().needsItem) && itemText().isEmpty());
}

// The grid is laid out anew before the page fills it, which also replaces a drill-down's layout.
// The item is noted first, so leaving the box with the same code does not query again.
void frmQueryItem::cmdGet()
{
    if (!queryRuns())
        return;
    Item_Queried = itemText();
    Setup_Query_Tab(Query_Key);
    if (auto *page = pageOfKey(Query_Key))
        page->getRecord();
    // Must follow the query: which columns are blank is known only when the rows are in.
    if (Hide_Empty)
        Hide_Blank_Grid_Columns(Grid);
}

void frmQueryItem::cmdClear()
{
    Clear_Query();
}

// Client, dates and sort options stay. It also runs after the client list was opened, since an
// item belongs to a client.
void frmQueryItem::Clear_Query()
{
    if (Query_Key == u"ATTRIBUTE")
        m_attributePage->clearRecord();
    emptyCombo(cboItemNo);
    emptyCombo(cboCustomer);
    Forget_Item();
}

// The mode is a member, not just an argument, because pages can read it through previewMode(); it
// must be set before Print_Report.
void frmQueryItem::cmdPrint()
{
    Preview_Mode = false;
    Print_Report();
}

void frmQueryItem::cmdPreview()
{
    Preview_Mode = true;
    Print_Report();
}

void frmQueryItem::Print_Report()
{
    // These reports can cover more than one item, so an empty item box is accepted. For OS_PICKS
    // and OS_PUTAWAY the third parameter is then empty.
    static const QStringList noItemNeeded{QStringLiteral("ATTRIBUTE"), QStringLiteral("OS_PICKS"),
                                          QStringLiteral("OS_PUTAWAY"), QStringLiteral("QISTKLIST")};
    if (!noItemNeeded.contains(Query_Key) && itemText().isEmpty()) {
        askBox(QStringLiteral("Error! Item No must be specified."), Msg::OkOnly);
        focusItem();
        return;
    }
    // The attribute page prints for two keys, this one and ATTRIBUTE. For the others a template
    // and its parameters are chosen below.
    if (Query_Key == u"INVDETAIL") {
        m_attributePage->Print_Attribute_Report(QStringLiteral("ITEM-LOCATION"), false);
        return;
    }
    if (Query_Key == u"ATTRIBUTE") {
        m_attributePage->Print_Attribute_Report(QString());
        return;
    }
    // Dates reach the reports as dates (ISO), never in the workstation's format.
    const QString from = startDate().toString(Qt::ISODate);
    const QString to = endDate().toString(Qt::ISODate);
    QString templateName;
    QStringList parameters;
    const QString client = cboClient->currentText();
    const QString item = cboItemNo->currentText();
    // Parameters go by position, so their order in the list is part of the call: here the client
    // becomes number 1 and the item number 2.
    if (Query_Key == u"INVSUMMARY") {
        templateName = QStringLiteral("Item Inventory Summary.rpt");
        parameters = {client, item};
    } else if (Query_Key == u"TRXDETAIL") {
        templateName = QStringLiteral("Item History.rpt");
        parameters = {clientText(), itemText(), from, to,
                      historySortByDate() ? QStringLiteral("DATE") : QStringLiteral("LOCATION"),
                      QStringLiteral("ALL"), QString()};
    } else if (Query_Key == u"TRXSUMMARY") {
        templateName = QStringLiteral("Item Inventory Movement.rpt");
        parameters = {client, item, customerText(), from, to};
    } else if (Query_Key == u"SERIAL") {
        // The serial tab has two reports. The movements one takes the serial range, and any other
        // sub-tab prints the stock status for the item.
        if (m_serialPage->subTabKey() == u"SMOVES") {
            templateName = QStringLiteral("ProductSerialMovements.rpt");
            parameters = {client, item, m_serialPage->rangeFrom(), m_serialPage->rangeTo()};
        } else {
            templateName = QStringLiteral("Stock Status - Items-Serial.rpt");
            parameters = {client, item, QStringLiteral("ALL GRADES"), QString()};
        }
    } else if (Query_Key == u"OS_PICKS" || Query_Key == u"OS_PUTAWAY") {
        templateName = QStringLiteral("Outstanding Tasks - Client.rpt");
        parameters = {client, Query_Key == u"OS_PICKS" ? QStringLiteral("P") : QStringLiteral("S"), itemText()};
    } else if (Query_Key == u"QISTKLIST") {
        templateName = QStringLiteral("ProductIDInventoryStatus.rpt");
        parameters = {client, signedOnUserId(), QStringLiteral("Y")};
    } else {
        // Reached by keys without a template, such as MATRIX with an item in the box; nothing is
        // sent to the report engine.
        askBox(QStringLiteral("No Report Template Available."), Msg::OkOnly);
        return;
    }
    runReport(templateName, parameters, Preview_Mode);
}

void frmQueryItem::runReport(const QString &templateName, const QStringList &parameters, bool preview)
{
    auto &report = Report_Engine();
    report.reportName(templateName);
    for (int i = 0; i < parameters.size(); ++i)
        report.Parm_List(i + 1, parameters.at(i));
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmQueryItem::Grid_Click()
{
    // Row 0 holds the headings, so a grid of one row has nothing to choose.
    if (Grid->Rows() < 2)
        return;
    const int row = Grid->Row();
    if (row < 1)
        return;
    if (Query_Key == u"QISTKLIST") {
        // The stock list holds the code in column 0 and the description in column 1. A click only
        // takes the item over; the list stays on view.
        setItem(Grid->TextMatrix(row, 0), Grid->TextMatrix(row, 1));
        return;
    }
    if (Query_Key != u"INVSUMMARY")
        return;
    const auto drill = m_stockPage->drillDownAt(row, Grid->Col());
    if (!drill)
        return;
    // Only the layout changes. Query_Key stays INVSUMMARY, so Find brings the summary back. Laying
    // out must come before the query that fills the new columns.
    Setup_Query_Tab(drill->layoutKey);
    if (drill->query == u"TASKS")
        m_historyPage->Get_Outstanding_Tasks(drill->argument);
    else if (drill->query == u"PURCHASE")
        m_historyPage->Get_Item_Purchases(drill->argument);
    else if (drill->query == u"RECEIPT")
        m_historyPage->Get_Item_Receipts(drill->argument);
    else
        m_historyPage->Get_Item_Sales_Orders(drill->argument);
}

void frmQueryItem::showClientName()
{
    cboClient->setToolTip(Get_Client_Field(clientText(), QStringLiteral("client_name")));
}

void frmQueryItem::cboClient_DropDown()
{
    // A client already shown but not typed is no search text, so the selection starts from an
    // empty search. With the focus in the box this very change sets Client_Typed, which is why the
    // flag is reset after the selection.
    if (!Client_Typed)
        cboClient->setEditText(QString());
    QString search = cboClient->currentText();
    Select_Client(cboClient, search, QStringLiteral("CODE"), nullptr, false);
    showClientName();
    Client_Typed = false;
    Clear_Query();
}

// Both boxes are handed over whichever one was opened; byDescription only decides which text is
// searched and how. An item in the box afterwards runs the tab, even if it was there before.
void frmQueryItem::cboItem_DropDown(bool byDescription)
{
    QString search = byDescription ? cboItemName->currentText() : cboItemNo->currentText();
    Select_Item(cboItemNo, clientText(), search, byDescription ? QStringLiteral("D2") : QStringLiteral("M2"),
                QStringLiteral("ACTIVE"), cboItemName);
    if (!itemText().isEmpty())
        tabOption_Click();
}

void frmQueryItem::cboItemNo_LostFocus()
{
    // A cleared code leaves nothing of the item shown before.
    if (itemText().isEmpty()) {
        // Clears only if an item was queried or a description is shown. Otherwise, merely leaving
        // the empty box would wipe the rows of a tab that needs no item, such as the stock list.
        if (!Item_Queried.isEmpty() || !cboItemName->currentText().isEmpty())
            Forget_Item();
        return;
    }
    if (!Matching_Product_Exists(clientText(), itemText())) {
        // An unknown item is said; nothing of the item before stays beside it.
        const QPointer<QWidget> kept(cboItemNo);
        // The message can let events run in which the box is destroyed. QPointer then turns null,
        // where a plain pointer would dangle.
        documentNotFound(cboItemNo, QStringLiteral("Item"), [this] { Forget_Item(); });
        keepCodeForCorrecting(kept);
        return;
    }
    // The description is read again even for an unchanged code. The query is not: with A1 queried,
    // leaving the box with A1 does nothing more, while A2 runs the tab.
    setOnlyItem(cboItemName, Get_Product_Description(clientText(), itemText()));
    // A code left by Tab loads as one chosen from the list does.
    if (itemText() != Item_Queried)
        tabOption_Click();
}

// The item code itself stays, so that an unknown one can be corrected; Clear_Query empties that
// box separately. One grid row remains for the headings, and the stock page's buckets go together
// with the rows they belong to.
void frmQueryItem::Forget_Item()
{
    Item_Queried.clear();
    emptyCombo(cboItemName);
    Grid->setRows(1);
    m_stockPage->forgetBuckets();
}

// The query runs again after the selection, whether or not the customer changed; cmdGet itself
// returns if the tab still lacks an item.
void frmQueryItem::cboCustomer_DropDown()
{
    Select_Customer(cboCustomer, clientText(), cboCustomer->currentText(), QStringLiteral("CODE"));
    cmdGet();
}

void frmQueryItem::cmdImage_Click()
{
    // Only a failed memory allocation is caught and reported; other exceptions pass on to the
    // caller.
    try {
        exchangeWithDialog(QStringLiteral("frmQueryItemImage"),
                           {{QStringLiteral("client"), cboClient->currentText()},
                            {QStringLiteral("item"), cboItemNo->currentText()}});
    } catch (const std::bad_alloc &) {
        Show_Message(QStringLiteral("Inadequate system resources to activate."), QString(), Msg::Critical);
        return;
    }
    if (!letEventsRun(this))
        return;
    // The inquiry keeps its own item: an item chosen in the browser is not
    // taken, and is not left behind for the next screen that opens it.
    Program().Selected_Image_Item.clear();
    cmdGet();
}

} // namespace wms

#include "moc_frmQueryItem.cpp"
