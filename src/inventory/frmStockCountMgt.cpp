
/*
 * Builds the screen that sets up a stock take or cycle count, offers to cancel, post or reverse
 * it, and has a second page for exporting the stock status. The constructor creates both pages and
 * wires the controls; Form_Load then fills the lists, and Form_Activate picks the page from the
 * screen's tag. The tab handlers keep the chosen keys in Option_Key, Count_Type_Key and
 * Cycle_Count_Type_Key, which the client and look-up steps read to decide what to load. A client
 * picked or typed, like a change of count type, goes through cmdClear before its own data is
 * loaded, so code added to cmdClear runs on all of those paths.
 */
#include "inventory/frmStockCountMgt.h"

#include "core/FigureBoxes.h"
#include "core/UnsavedEdits.h"
#include "core/NumberBox.h"
#include "core/CountText.h"
#include "core/LookupCombo.h"
#include "core/RecordBinding.h"
#include "core/ControlEvents.h"
#include "core/DocumentFind.h"
#include "core/Choosers.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"

#include <QPointer>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmStockCountMgt);

namespace {
using TypeCode::C;

// Selects the first entry, or none (-1) when the list is empty, so callers can use it before a
// list has been filled.
void firstItem(QComboBox *box)
{
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// Selects the list entry equal (trimmed) to the value, else shows the value.
bool chooseOrType(QComboBox *box, const QString &value)
{
    // Both sides are trimmed, so a stored value padded with spaces still matches its entry; the
    // comparison stays case-sensitive and the first match wins.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).trimmed() == value.trimmed()) {
            box->setCurrentIndex(i);
            return true;
        }
    // The index is dropped before the text is written, because setting it to -1 also empties an
    // editable box's text. In the reverse order the value would be wiped again.
    box->setCurrentIndex(-1);
    box->setEditText(value);
    // False tells the caller that the value is shown as typed text without being a list entry; the
    // zone step in Load_Stocktake_Master depends on this.
    return false;
}

// Month names come out in English whatever the system's language, since the locale is fixed here.
// A value that can't be read as a date and time is shown as its plain text, so a null gives an
// empty string.
QString englishDate(const QVariant &value, const QString &layout)
{
    const QDateTime when = value.toDateTime();
    return when.isValid() ? QLocale(QLocale::English).toString(when, layout) : value.toString();
}
} // namespace

// Creates the controls first, then the layouts, the criteria binding and last the signal
// connections. No data is read here; the lists stay empty until Form_Load. The object names given
// to the controls match the member names, so keep the two in step when adding one.
frmStockCountMgt::frmStockCountMgt(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmStockCountMgt"));
    setWindowTitle(QStringLiteral("Stock Take - Initialisation"));
    setToolbarLetters(QStringLiteral("CVP"));
    setCaptionFromStatusBar(true);

    cboClient = makeCombo(this, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    // Read-only because the name is derived from the client code: showClientName and clientTyped
    // write it, and text typed here would have no effect on the client used.
    makeReadOnly(txtClient);
    cboWarehouse = makeCombo(this, QStringLiteral("cboWarehouse"), true, QStringLiteral("Warehouse"));
    txtWarehouse = makeLineEdit(this, QStringLiteral("txtWarehouse"));
    makeReadOnly(txtWarehouse);
    lblCode = makeLabel(this, QStringLiteral("Client"), QStringLiteral("lblCode"));
    // Each tab pairs a caption with a key. The handlers compare the keys, so captions may be
    // reworded freely, but a changed key must also be changed in tabOption_Click,
    // cboClient_DropDown and clientTyped. Form_Activate selects these tabs by position, 0 for the
    // count page and 1 for the export page, so their order matters too.
    tabOption = makeTabs(this, QStringLiteral("tabOption"),
                         {{"StockTake Initiation", "STOCKCOUNT"}, {"Export Stock Balance", "STOCKSTATUS"}});

    // Stock count page.
    fraStockCount = makeFrame(this, QStringLiteral("fraStockCount"), QStringLiteral("Stock Count Options"));
    // The key chosen here becomes Count_Type_Key, which decides the visible frame and is also
    // passed to the reference search as its first argument.
    tabCountType = makeTabs(fraStockCount, QStringLiteral("tabCountType"),
                            {{"Cycle Count", "CYCLECOUNT"}, {"Stock Take", "STOCKTAKE"}});
    txtStockTake = makeLineEdit(fraStockCount, QStringLiteral("txtStockTake"), 30);
    upperCaseTyping(txtStockTake);
    cmdHelpStockTake = makeButton(fraStockCount, QStringLiteral("cmdHelpStockTake"), QStringLiteral("..."));
    cmdCountSetup = makeButton(fraStockCount, QStringLiteral("cmdCountSetup"), QStringLiteral("Setup Stock Count"));
    cmdCountCancel = makeButton(fraStockCount, QStringLiteral("cmdCountCancel"), QStringLiteral("Cancel Stock Count"));
    cmdCountPost = makeButton(fraStockCount, QStringLiteral("cmdCountPost"), QStringLiteral("Close / Post Stock Take"),
                              QStringLiteral("Close with / without Posting Stock Take"));
    cmdUnPost = makeButton(fraStockCount, QStringLiteral("cmdUnPost"), QStringLiteral("Reverse Stocktake Posting"));
    chkBlindCount = makeCheck(fraStockCount, QStringLiteral("chkBlindCount"), QStringLiteral("RF Stock Count - Blind"));
    Frame2 = makeFrame(fraStockCount, QStringLiteral("Frame2"), QStringLiteral("Stock Take Reports"));
    grdParameter = makeNamed<FlexGrid>(Frame2, QStringLiteral("grdParameter"));
    (new QVBoxLayout(Frame2))->addWidget(grdParameter);

    fraStockTake = makeFrame(fraStockCount, QStringLiteral("fraStockTake"), QString());
    // The order is relied on: Load_Stocktake_Master moves to Product as index 0 and Location as
    // index 1. A tab inserted before them would make a stored count open on the wrong criteria.
    tabStockTakeType = makeTabs(fraStockTake, QStringLiteral("tabStockTakeType"),
                                {{"Product", "PRODUCT"}, {"Location", "LOCATION"}, {"Random", "RANDOM"}});
    fraProduct = makeFrame(fraStockTake, QStringLiteral("fraProduct"), QStringLiteral("Product"));
    cboItem = makeCombo(fraProduct, QStringLiteral("cboItem"), true, QStringLiteral("Leave Blank for all items"));
    upperCaseTyping(cboItem);
    txtItem = makeLineEdit(fraProduct, QStringLiteral("txtItem"));
    makeReadOnly(txtItem);
    cboProductGroup = makeCombo(fraProduct, QStringLiteral("cboProductGroup"), true,
                                QStringLiteral("Leave Blank for all product groups"));
    cboCategory = makeCombo(fraProduct, QStringLiteral("cboCategory"), true, QStringLiteral("Leave Blank for all categories"));
    cboABCclass = makeCombo(fraProduct, QStringLiteral("cboABCclass"), true, QStringLiteral("Leave Blank for All"));
    cboABCvalue = makeCombo(fraProduct, QStringLiteral("cboABCvalue"), true, QStringLiteral("Leave Blank for All"));
    cboGrade = makeCombo(fraProduct, QStringLiteral("cboGrade"), true, QStringLiteral("Leave Blank for all grades"));
    auto *product = new QGridLayout(fraProduct);
    product->addWidget(cboItem, 0, 0);
    product->addWidget(txtItem, 0, 1, 1, 3);
    addField(product, 1, 0, QStringLiteral("Product Group"), cboProductGroup);
    addField(product, 1, 1, QStringLiteral("Category"), cboCategory);
    addField(product, 2, 0, QStringLiteral("ABC - Movement"), cboABCclass);
    addField(product, 2, 1, QStringLiteral("ABC - Value"), cboABCvalue);
    addField(product, 3, 0, QStringLiteral("Product Grade"), cboGrade);
    fraLocation = makeFrame(fraStockTake, QStringLiteral("fraLocation"), QStringLiteral("Location"));
    fraLocation->setToolTip(QStringLiteral("Location Re-Configuration / Block and/or Release"));
    cboZone = makeCombo(fraLocation, QStringLiteral("cboZone"), false, QStringLiteral("Zone"));
    txtLocation = makeLineEdit(fraLocation, QStringLiteral("txtLocation"), 20,
                               QStringLiteral("For example: A%, A_01% or AB01%"));
    upperCaseTyping(txtLocation);
    auto *location = new QGridLayout(fraLocation);
    addField(location, 0, 0, QStringLiteral("Zone"), cboZone);
    addField(location, 1, 0, QStringLiteral("Location (pattern)"), txtLocation);
    location->addWidget(makeLabel(fraLocation, QStringLiteral("(eg. A%, A_01% or AB01%)")), 1, 2);
    fraRandom = makeFrame(fraStockTake, QStringLiteral("fraRandom"), QStringLiteral("Random"));
    txtNumber = makeLineEdit(fraRandom, QStringLiteral("txtNumber"), 6);
    takeNumbersOnly(txtNumber);
    // Holds the client's item total, filled by tabStockTakeType_Click when Random is chosen.
    // txtNumber_Change uses it as the upper limit for the number of items typed above it.
    txtItemCount = makeLineEdit(fraRandom, QStringLiteral("txtItemCount"));
    takeNumbersOnly(txtItemCount);
    makeReadOnly(txtItemCount);
    auto *random = new QGridLayout(fraRandom);
    addField(random, 0, 0, QStringLiteral("Items Selected"), txtNumber);
    addField(random, 1, 0, QStringLiteral("Item Count Total"), txtItemCount);
    auto *stockTake = new QVBoxLayout(fraStockTake);
    stockTake->addWidget(makeLabel(fraStockTake, QStringLiteral("Selection Method")));
    stockTake->addWidget(tabStockTakeType);
    stockTake->addWidget(fraProduct);
    stockTake->addWidget(fraLocation);
    stockTake->addWidget(fraRandom);

    fraCycleCount = makeFrame(fraStockCount, QStringLiteral("fraCycleCount"), QStringLiteral("Cycle Count Management"));
    // These keys are also the ending of the grid layout's name in tabCycleCountType_Click, so
    // renaming one needs a layout of the matching name.
    tabCycleCountType = makeTabs(fraCycleCount, QStringLiteral("tabCycleCountType"),
                                 {{"By Items", "ITEM"}, {"By Locations", "LOCATION"}});
    Grid = makeNamed<FlexGrid>(fraCycleCount, QStringLiteral("Grid"));
    Grid->setToolTip(QStringLiteral("Cycle Count Detail"));
    txtCountDate = makeLineEdit(fraCycleCount, QStringLiteral("txtCountDate"));
    txtStatus = makeLineEdit(fraCycleCount, QStringLiteral("txtStatus"));
    makeReadOnly(txtCountDate);
    makeReadOnly(txtStatus);
    auto *cycle = new QGridLayout(fraCycleCount);
    cycle->addWidget(makeLabel(fraCycleCount, QStringLiteral("Cycle Count Option")), 0, 0);
    cycle->addWidget(tabCycleCountType, 0, 1, 1, 3);
    cycle->addWidget(Grid, 1, 0, 1, 4);
    addField(cycle, 2, 0, QStringLiteral("Count Date"), txtCountDate);
    addField(cycle, 2, 1, QStringLiteral("Status"), txtStatus);

    auto *count = new QGridLayout(fraStockCount);
    count->addWidget(makeLabel(fraStockCount, QStringLiteral("Stock Count Option")), 0, 0);
    count->addWidget(tabCountType, 0, 1, 1, 2);
    count->addWidget(makeLabel(fraStockCount, QStringLiteral("Stock Count Ref")), 1, 0);
    count->addWidget(withButton(txtStockTake, cmdHelpStockTake), 1, 1, 1, 2);
    count->addWidget(chkBlindCount, 1, 3);
    // Shares its grid cell with fraCycleCount on the next line. The two would overlap if both were
    // visible, so tabCountType_Click shows one and hides the other.
    count->addWidget(fraStockTake, 2, 0, 1, 4);
    count->addWidget(fraCycleCount, 2, 0, 1, 4);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdCountSetup, cmdCountCancel, cmdCountPost, cmdUnPost})
        buttons->addWidget(b);
    buttons->addWidget(Frame2, 1);
    count->addLayout(buttons, 0, 4, 3, 1);

    // Stock status page.
    fraStockStatus = makeFrame(this, QStringLiteral("fraStockStatus"), QStringLiteral("Stock Status Closing Balance"));
    fraReport = makeFrame(fraStockStatus, QStringLiteral("fraReport"), QStringLiteral("Report Selection"));
    tabReportOption = makeTabs(fraReport, QStringLiteral("tabReportOption"), {{"By Item Code", "ITEM"}, {"By Customer", "CUSTOMER"}});
    cboCode = makeCombo(fraReport, QStringLiteral("cboCode"), true,
                        QStringLiteral("Customer - Leave BLANK if all customers is required"));
    txtCode = makeLineEdit(fraReport, QStringLiteral("txtCode"), 0, QStringLiteral("Customer Name / Description"));
    auto *report = new QVBoxLayout(fraReport);
    report->addWidget(tabReportOption);
    report->addWidget(cboCode);
    report->addWidget(txtCode);
    fraBatchCount = makeFrame(fraStockStatus, QStringLiteral("fraBatchCount"), QStringLiteral("Cycle Count - Batch Initiation"));
    cboCustomerOwner = makeCombo(fraBatchCount, QStringLiteral("cboCustomerOwner"), true,
                                 QStringLiteral("Leave BLANK for all Customers"));
    txtCustomerName = makeLineEdit(fraBatchCount, QStringLiteral("txtCustomerName"), 0,
                                   QStringLiteral("Customer Name / Description"));
    txtCycleCountPeriod = makeLineEdit(fraBatchCount, QStringLiteral("txtCycleCountPeriod"), 5);
    takeWholeNumbersOnly(txtCycleCountPeriod);
    // The same value txtCycleCountPeriod_LostFocus puts back after a refused entry, so the field
    // starts out with a period that passes the check.
    txtCycleCountPeriod->setText(QStringLiteral("1"));
    txtClientItemCount = makeLineEdit(fraBatchCount, QStringLiteral("txtClientItemCount"));
    txtItemToCount = makeLineEdit(fraBatchCount, QStringLiteral("txtItemToCount"));
    makeReadOnly(txtClientItemCount);
    makeReadOnly(txtItemToCount);
    cboLastCount = makeCombo(fraBatchCount, QStringLiteral("cboLastCount"), false);
    cmdVerifyItem = makeButton(fraBatchCount, QStringLiteral("cmdVerifyItem"), QStringLiteral("Verify Period and Items"),
                               QStringLiteral("Click to refresh data"));
    cmdProcessCC = makeButton(fraBatchCount, QStringLiteral("cmdProcessCC"), QStringLiteral("Process Cycle Count"),
                              QStringLiteral("Click to refresh data"));
    cmdPrintCycleCount = makeButton(fraBatchCount, QStringLiteral("cmdPrintCycleCount"), QStringLiteral("Print Count Report"));
    auto *batch = new QGridLayout(fraBatchCount);
    addField(batch, 0, 0, QStringLiteral("Customer-Owner"), cboCustomerOwner);
    batch->addWidget(txtCustomerName, 0, 2, 1, 2);
    addField(batch, 1, 0, QStringLiteral("Count Cycle (days)"), txtCycleCountPeriod);
    addField(batch, 1, 1, QStringLiteral("Item Total"), txtClientItemCount);
    addField(batch, 2, 0, QStringLiteral("Items to Count"), txtItemToCount);
    addField(batch, 2, 1, QStringLiteral("Last Counts"), cboLastCount);
    batch->addWidget(cmdVerifyItem, 3, 0, 1, 2);
    batch->addWidget(cmdProcessCC, 3, 2);
    batch->addWidget(cmdPrintCycleCount, 3, 3);
    fraExportStatus = makeFrame(fraStockStatus, QStringLiteral("fraExportStatus"), QStringLiteral("Export Stock Status"));
    chkAdvanceReceipt = makeCheck(fraExportStatus, QStringLiteral("chkAdvanceReceipt"), QStringLiteral("Advance Receipt"));
    chkWIP = makeCheck(fraExportStatus, QStringLiteral("chkWIP"), QStringLiteral("Work In Progress"));
    chkAdvancePick = makeCheck(fraExportStatus, QStringLiteral("chkAdvancePick"), QStringLiteral("Advance Picking"));
    chkRefreshSpanshot = makeCheck(fraExportStatus, QStringLiteral("chkRefreshSpanshot"), QStringLiteral("REFRESH SPANSHOT"));
    txtFileName = makeLineEdit(fraExportStatus, QStringLiteral("txtFileName"));
    cmdBrowse = makeButton(fraExportStatus, QStringLiteral("cmdBrowse"), QStringLiteral("..."),
                           QStringLiteral("Browse / Show File Selection"));
    txtLastUpdate = makeLineEdit(fraExportStatus, QStringLiteral("txtLastUpdate"));
    txtMaker = makeLineEdit(fraExportStatus, QStringLiteral("txtMaker"));
    makeReadOnly(txtLastUpdate);
    makeReadOnly(txtMaker);
    cmdExport = makeButton(fraExportStatus, QStringLiteral("cmdExport"), QStringLiteral("Generate Inventory Status file"),
                           QStringLiteral("Ensure that destination File Name is specified"));
    auto *exportLayout = new QGridLayout(fraExportStatus);
    exportLayout->addWidget(makeLabel(fraExportStatus, QStringLiteral("Includes")), 0, 0);
    exportLayout->addWidget(chkAdvanceReceipt, 0, 1);
    exportLayout->addWidget(chkAdvancePick, 0, 2);
    exportLayout->addWidget(chkWIP, 0, 3);
    exportLayout->addWidget(chkRefreshSpanshot, 1, 1);
    addField(exportLayout, 2, 0, QStringLiteral("File Name"), withButton(txtFileName, cmdBrowse), 2);
    addField(exportLayout, 3, 0, QStringLiteral("Last Update"), txtLastUpdate);
    addField(exportLayout, 3, 1, QStringLiteral("User ID"), txtMaker);
    exportLayout->addWidget(cmdExport, 4, 0, 1, 4);
    lblNote = makeLabel(fraStockStatus, QString(), QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    auto *status = new QGridLayout(fraStockStatus);
    status->addWidget(fraReport, 0, 0);
    status->addWidget(fraBatchCount, 0, 1);
    status->addWidget(fraExportStatus, 1, 0, 1, 2);
    status->addWidget(lblNote, 2, 0, 1, 2);

    auto *top = new QGridLayout;
    top->addWidget(lblCode, 0, 0);
    top->addWidget(cboClient, 0, 1);
    top->addWidget(txtClient, 0, 2);
    addField(top, 1, 0, QStringLiteral("Warehouse"), cboWarehouse);
    top->addWidget(txtWarehouse, 1, 2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(tabOption);
    main->addWidget(fraStockCount, 1);
    main->addWidget(fraStockStatus, 1);
    // Both pages sit in the same column with equal stretch, and hiding one gives the other the
    // full height. The count page is the one seen until tabOption_Click decides otherwise.
    fraStockStatus->hide();

    // The stocktake's criteria as the stocktake master answers them and the
    // setup call takes them.
    m_stocktake.bind(cboWarehouse, QStringLiteral("Warehouse"))
        .bind(cboZone, QStringLiteral("zone_code"))
        .bind(txtLocation, QStringLiteral("location_from"))
        .bind(cboItem, QStringLiteral("Item_No"))
        .bind(cboProductGroup, QStringLiteral("product_group"))
        .bind(cboCategory, QStringLiteral("Category"))
        .bind(cboABCclass, QStringLiteral("abc_class"))
        .bind(cboABCvalue, QStringLiteral("abc_value"))
        .bind(cboGrade, QStringLiteral("grade"));

    // The connections come after all tabs are added, because a QTabBar emits currentChanged when
    // its first tab goes in. Wired earlier, the handlers would run while controls they use were
    // still unset.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    // tabBarClicked is used instead of currentChanged so that a click on the tab already current
    // runs the handler too, clearing the page and starting afresh. A change made by code does not
    // run it, so code that moves this tab must call tabCountType_Click itself.
    connect(tabCountType, &QTabBar::tabBarClicked, this, [this](int i) {
        // The signal arrives before the bar has moved to the clicked tab. Without this line the
        // handler would read the key of the tab being left.
        tabCountType->setCurrentIndex(i);
        tabCountType_Click();
    });
    connect(tabStockTakeType, &QTabBar::currentChanged, this, [this] { tabStockTakeType_Click(); });
    connect(tabCycleCountType, &QTabBar::currentChanged, this, [this] { tabCycleCountType_Click(); });
    connect(tabReportOption, &QTabBar::currentChanged, this, [this] { tabReportOption_Click(); });
    // editTextChanged also fires when code sets the text, so the flag rises for a defaulted or
    // listed client as well. Form_Load and cboClient_DropDown lower it again after their own
    // changes, leaving it to mean text entered since then.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    loadTypedKey(cboClient, [this] { clientTyped(); });
    // activated comes from the user's choice and not from code that selects an entry, so steps
    // that move the warehouse themselves call showWarehouseName directly. The zone list is not
    // touched here; it follows when the focus leaves the box.
    connect(cboWarehouse, &QComboBox::activated, this, [this] { showWarehouseName(); });
    // A typed warehouse shows its name as a chosen one does.
    onFocusOut(cboWarehouse, [this] {
        showWarehouseName();
        // The zones depend on the warehouse and are read once the user has finished with the box,
        // not at each keystroke.
        Load_Zone_Combo(cboZone, cboWarehouse->currentText(), false);
    });
    cboItem->onDropDown = [this] {
        QString search = cboItem->currentText();
        Select_Item(cboItem, cboClient->currentText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"));
    };
    // The description is looked up again on leaving, so a code typed by hand gets its text too and
    // an emptied or changed box does not keep the previous item's description.
    onFocusOut(cboItem, [this] { txtItem->setText(Get_Product_Description(cboClient->currentText(), cboItem->currentText())); });
    // textEdited reports the user's typing and not setText, so filling the box from code raises no
    // message.
    connect(txtNumber, &QLineEdit::textEdited, this, [this] { txtNumber_Change(); });
    onFocusOut(txtCycleCountPeriod, [this] { txtCycleCountPeriod_LostFocus(); });
    connect(cmdHelpStockTake, &QPushButton::clicked, this, [this] { cmdHelpStockTake_Click(); });
    connect(cmdCountSetup, &QPushButton::clicked, this, [this] { cmdCountSetup_Click(); });
    connect(cmdCountCancel, &QPushButton::clicked, this, [this] { cmdCountCancel_Click(); });
    connect(cmdCountPost, &QPushButton::clicked, this, [this] { cmdCountPost_Click(); });
    connect(cmdUnPost, &QPushButton::clicked, this, [this] { cmdUnPost_Click(); });
    // Only the user's click sends the flag: a Clear or a look-up that sets
    // the box from the stored flag writes nothing.
    connect(chkBlindCount, &QCheckBox::clicked, this, [this] { chkBlindCount_Click(); });
    connect(grdParameter, &FlexGrid::cellClicked, this, [this] { grdParameter_Click(); });
    connect(cmdVerifyItem, &QPushButton::clicked, this, [this] { cmdVerifyItem_Click(); });
    connect(cmdProcessCC, &QPushButton::clicked, this, [this] { cmdProcessCC_Click(); });
    connect(cmdPrintCycleCount, &QPushButton::clicked, this, [this] { cmdPrintCycleCount_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseOpenFile(
            this, Program().App_Title, Data_Folder,
            QStringLiteral("Comma Delimited File (*.csv)|*.csv|Text (*.txt)|*.txt|Excel Files(*.xls)|*.xls|All Files (*.*)|*.*"));
        // A cancelled file dialog returns an empty name; the name already in the box then stays.
        if (!chosen.isEmpty())
            txtFileName->setText(chosen);
    });
    cboCustomerOwner->onDropDown = [this] {
        Select_Customer(cboCustomerOwner, cboClient->currentText(), cboCustomerOwner->currentText(),
                        QStringLiteral("CODE"), txtCustomerName);
    };
    // A customer typed shows its name as the list's choice does.
    showTypedCodeName(cboCustomerOwner, txtCustomerName,
                      {QStringLiteral("Customer"), [this](const QString &code) {
                           return Get_Customer_Name(cboClient->currentText(), code);
                       }});
    // One box serves both report options. The tab key is read at the moment the list opens, so the
    // same box lists items or customers without being rewired when the option changes.
    cboCode->onDropDown = [this] {
        if (currentTabKey(tabReportOption) == u"ITEM") {
            QString search = cboCode->currentText();
            Select_Item(cboCode, cboClient->currentText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtCode);
        } else {
            Select_Customer(cboCode, cboClient->currentText(), cboCode->currentText(), QStringLiteral("NAME"), txtCode);
        }
    };
    // Its leaving steps say an unknown code in the screen's own words.
    checksItsOwnCode(cboCode);
    // Uses the same tab key as the drop-down, so a typed code is looked up among items or
    // customers to match the list the user would have seen.
    onFocusOut(cboCode, [this] {
        const QString code = cboCode->currentText().trimmed();
        const bool item = currentTabKey(tabReportOption) == u"ITEM";
        txtCode->setText(item ? Get_Product_Description(cboClient->currentText(), code)
                              : Get_Customer_Name(cboClient->currentText(), code));
        // A code counts as unknown when no name comes back for it. A blank box is accepted without
        // a message, as blank stands for all customers.
        if (!code.isEmpty() && txtCode->text().isEmpty()) {
            // The QPointer becomes null if the box is destroyed while documentNotFound is running,
            // so the next step is not handed a dangling pointer. Nothing after that call uses the
            // screen itself, and an added line that did would need the same guard.
            const QPointer<QWidget> kept(cboCode);
            documentNotFound(cboCode, item ? QStringLiteral("Item") : QStringLiteral("Customer"), {});
            keepCodeForCorrecting(kept);
        }
    });
}

// ---- load and activation ------------------------------------------------------

void frmStockCountMgt::Form_Load()
{
    // Without a login the folder is empty, and the default export name built further down is then
    // a relative path. The file chooser starts from this folder as well.
    Data_Folder = Current_Login() ? Current_Login()->DataPath.trimmed() : QString();
    Load_Select_Option_Grid(grdParameter, QStringLiteral("STOCKTAKE_REPORT_WMS"), 0);
    // The reports' titles and codes show whole ("SYSRPT - STOCKTAKE VARIANCE").
    grdParameter->showColumnsWhole();
    // The client has to be set before the warehouses are read, because the warehouse list is
    // loaded for the client shown in the box.
    Default_Current_Client(cboClient, txtClient);
    Load_Warehouse_Combo(cboWarehouse, cboClient->currentText(), QString());
    Load_Parameter_Combo(cboProductGroup, QStringLiteral("Product Group"), true);
    Load_Parameter_Combo(cboCategory, QStringLiteral("Category"), true);
    Load_Parameter_Combo(cboABCclass, QStringLiteral("ABC CLASS"), true);
    Load_Parameter_Combo(cboABCvalue, QStringLiteral("ABC VALUE"), true);
    Load_Parameter_Combo(cboGrade, QStringLiteral("GRADE"), true);
    lblNote->setText(Translate(QStringLiteral("Stock Take - Initialisation capture a snap-shot of the inventory status."))
                     + u'\r' + Translate(QStringLiteral("Before activation, ensure all tasks have been completed and confirmed."))
                     + u'\r' + Translate(QStringLiteral("No activity should take place until the stock take is completed.")));
    // The default name carries the day, month and two-digit year, so exports on different days get
    // different names, while a second one on the same day is offered the same name again.
    txtFileName->setText(QDir(Data_Folder).filePath(QStringLiteral("wmsStk") + QDate::currentDate().toString(QStringLiteral("ddMMyy"))
                                                    + QStringLiteral(".csv")));
    // Runs after the lists are filled: its cmdClear selects the first warehouse, which needs a
    // loaded list, and it shows the frame for the current count type.
    tabCountType_Click();
    // Defaulting the client above changed the box's text and may have raised the flag. Lowered
    // here, the first drop-down starts from an empty search instead of searching for the defaulted
    // client.
    Client_Typed = false;
    chkRefreshSpanshot->setChecked(true);
}

void frmStockCountMgt::Form_Activate()
{
    // The page is the instance's: its mode tag, never the translated caption.
    // It is set up once; coming back from another window keeps the
    // reference and the criteria entered.
    const QString tag = Tag(this);
    if (m_activated) {
        // The report grid's step runs at every activation, unlike the page set-up below.
        grdParameter_Click();
        return;
    }
    // Set before the set-up and not after it, so a further activation arriving while the set-up
    // runs takes the short path above and does not clear the page again.
    m_activated = true;
    if (tag == u"g_fStockCountMgt") {
        // selectTab is silent, so the handler is called explicitly after it. A tag matching
        // neither branch leaves the page as Form_Load prepared it.
        selectTab(tabOption, 0);
        tabOption_Click();
        tabCountType_Click();
    } else if (tag == u"g_fStockStatusExport") {
        selectTab(tabOption, 1);
        tabOption_Click();
    }
    grdParameter_Click();
}

// Moves a tab bar without running its handler. The caller then runs the handler itself, exactly
// once: an unblocked change would run it twice, while a tab already at the index would emit
// nothing at all. The block ends with the function.
void frmStockCountMgt::selectTab(QTabBar *tabs, int index)
{
    const QSignalBlocker block(tabs);
    tabs->setCurrentIndex(index);
}

QString frmStockCountMgt::client() const
{
    return cboClient->currentText();
}

// Gives the flag as Y or N. Reading is wider than writing: Load_Stocktake_Master also takes a
// stored 1 as ticked.
QString frmStockCountMgt::blindFlag() const
{
    return chkBlindCount->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

// Shows the page of the current tab and records its key in Option_Key, which the client steps test
// to decide whether a new client needs its last snapshot read. Entering the export page reads the
// snapshot for the client already shown.
void frmStockCountMgt::tabOption_Click()
{
    Option_Key = currentTabKey(tabOption);
    fraStockCount->setVisible(Option_Key == u"STOCKCOUNT");
    fraStockStatus->setVisible(Option_Key == u"STOCKSTATUS");
    if (Option_Key == u"STOCKSTATUS")
        Show_Last_Snapshot();
}

// Starts the chosen kind of count from an empty page, so a reference or criteria entered under the
// other kind is not carried over. It is called from Form_Load, from the first activation and from
// a click on the tab.
void frmStockCountMgt::tabCountType_Click()
{
    cmdClear();
    Count_Type_Key = currentTabKey(tabCountType);
    fraStockTake->setVisible(Count_Type_Key == u"STOCKTAKE");
    fraCycleCount->setVisible(Count_Type_Key == u"CYCLECOUNT");
    if (Count_Type_Key == u"STOCKTAKE") {
        tabStockTakeType_Click();
    } else {
        // Comes before the active count is loaded, because it sets Cycle_Count_Type_Key and lays
        // out the grid for that key.
        tabCycleCountType_Click();
        Load_Active_Cycle_Count();
    }
}

// Shows the criteria frame for the selection method and returns the client to the default one. It
// also runs when Load_Stocktake_Master moves the tab, since it hangs on currentChanged.
void frmStockCountMgt::tabStockTakeType_Click()
{
    const QString key = currentTabKey(tabStockTakeType);
    fraProduct->setVisible(key == u"PRODUCT");
    fraLocation->setVisible(key == u"LOCATION");
    fraRandom->setVisible(key == u"RANDOM");
    lblCode->setText(Translate(QStringLiteral("Client")));
    // Emptied for every method, so that an item total left from an earlier Random choice is not
    // taken for the present client's.
    txtItemCount->clear();
    Default_Current_Client(cboClient, txtClient);
    if (!Set_Focus_Safe(cboItem))
        return;
    if (key == u"LOCATION")
        Set_Focus_Safe(cboWarehouse);
    else if (key == u"RANDOM")
        txtItemCount->setText(QString::number(Get_Client_Item_Count(cboClient->currentText())));
}

void frmStockCountMgt::tabCycleCountType_Click()
{
    cboWarehouse->setEnabled(true);
    firstItem(cboWarehouse);
    Cycle_Count_Type_Key = currentTabKey(tabCycleCountType);
    // The grid's columns come from a layout named by prefix and key: ITEM gives STOCKCOUNTMGTITEM
    // and LOCATION gives STOCKCOUNTMGTLOCATION.
    Setup_Gridbox(QStringLiteral("STOCKCOUNTMGT") + Cycle_Count_Type_Key, 0, Grid);
}

// Opens the client list, searching by what the user typed or, if nothing was typed since the last
// choice, from an empty text. A client chosen clears the page, then brings its snapshot on the
// export page and its warehouses.
void frmStockCountMgt::cboClient_DropDown()
{
    if (!Client_Typed)
        cboClient->setEditText(QString());
    QString search = cboClient->currentText();
    const bool chosen = Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient, Cycle_Count_Type_Key == u"LOCATION");
    // Both the emptying above and the list's own choice change the text and raise the flag. It is
    // lowered before the early return, so an escaped list resets it as well.
    Client_Typed = false;
    // A list escaped (nothing chosen) drops nothing typed.
    if (!chosen)
        return;
    cmdClear();
    if (!client().trimmed().isEmpty() && Option_Key == u"STOCKSTATUS")
        Show_Last_Snapshot();
    // Comes after cmdClear, which selects from whatever warehouse list is loaded at that moment;
    // the new client's list then replaces the old one.
    Load_Warehouse_Combo(cboWarehouse, client().trimmed(), QString());
}

// A client typed is taken as the list's choice is: its name, its
// warehouses, the criteria cleared; an unknown one is said and keeps no other
// client's name or warehouses.
void frmStockCountMgt::clientTyped()
{
    // The client is looked up before anything is written: an unknown one is
    // said and drops nothing typed; a known one over edits asks first, and
    // No keeps the screen as it was.
    const QString code = client().trimmed();
    // A blank code skips the query and leaves the name empty, so it takes the same path as an
    // unknown client.
    const QString name = code.isEmpty() ? QString() : Get_Client_Field(code, QStringLiteral("client_name"));
    if (name.isEmpty()) {
        // The clearing is handed over as a callback and not run here, leaving documentNotFound to
        // decide about it. Inside it the warehouse boxes are emptied after cmdClear, because
        // cmdClear selects the first warehouse and writes its name.
        documentNotFound(cboClient, QStringLiteral("Client"), [this] {
            txtClient->clear();
            cmdClear();
            cboWarehouse->clear();
            txtWarehouse->clear();
        });
        return;
    }
    if (!foundKeyMayShow(cboClient))
        return;
    txtClient->setText(name);
    cmdClear();
    if (Option_Key == u"STOCKSTATUS")
        Show_Last_Snapshot();
    Load_Warehouse_Combo(cboWarehouse, client().trimmed(), QString());
    // cmdClear wrote the name for the former client's warehouse list. It is read again now that
    // the list has been replaced, so code and name agree.
    showWarehouseName();
}

// The names beside the client and warehouse boxes are those of the codes the
// boxes show, whatever put them there.
void frmStockCountMgt::showClientName()
{
    const QString code = client().trimmed();
    txtClient->setText(code.isEmpty() ? QString() : Get_Client_Field(code, QStringLiteral("client_name")));
}

void frmStockCountMgt::showWarehouseName()
{
    const QString code = cboWarehouse->currentText().trimmed();
    txtWarehouse->setText(code.isEmpty() ? QString() : Get_Warehouse_Description(code));
}

// Returns the page to the state for a new count: no reference, empty item and location criteria,
// today's date and status WAITING. The client stays, and the warehouse goes to the first in its
// list instead of blank. It calls neither the tab handlers nor Show_Last_Snapshot, so these can
// call it without looping.
void frmStockCountMgt::cmdClear()
{
    txtStockTake->clear();
    cboItem->clear();
    cboItem->setEditText(QString());
    txtItem->clear();
    cboProductGroup->setCurrentIndex(-1);
    cboCategory->setCurrentIndex(-1);
    firstItem(cboWarehouse);
    cboZone->setCurrentIndex(-1);
    txtLocation->clear();
    cboCustomerOwner->clear();
    txtCustomerName->clear();
    // Keeps one row, the heading, and drops the detail lines.
    Grid->setRows(1);
    txtCountDate->setText(shortDateText(QDate::currentDate()));
    txtStatus->setText(QStringLiteral("WAITING"));
    chkBlindCount->setChecked(false);
    // The names are refreshed after the warehouse has been reset above, so they belong to the
    // codes now shown.
    showClientName();
    showWarehouseName();
    tabCycleCountType->setEnabled(true);
}

// Looks up a reference of the current count type. A cancelled search changes nothing; a chosen one
// is put in the box first, because Load_Stocktake_Master reads the reference from there.
void frmStockCountMgt::cmdHelpStockTake_Click()
{
    QStringList row;
    QString clientText, description, code;
    if (!Popup_Search({Count_Type_Key, client(), txtStockTake->text(), QStringLiteral("DATA ENTRY")}, row, clientText,
                      description, code))
        return;
    // value(0) gives an empty string if the row has no columns, and Load_Stocktake_Master then
    // returns without a query.
    txtStockTake->setText(row.value(0));
    Load_Stocktake_Master();
    Load_Cycle_Count_Detail();
}

// Reads the stored count for the client and reference shown, puts its criteria into the boxes and
// opens the tab they belong to. A failed call and an empty answer are treated alike: the blind
// flag is unticked and the criteria are left alone.
void frmStockCountMgt::Load_Stocktake_Master()
{
    if (txtStockTake->text().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("stocktake_master_get"))
                                     .arg(client(), C)
                                     .arg(txtStockTake->text(), C));
    if (!rows || rows->rowCount() == 0) {
        chkBlindCount->setChecked(false);
        return;
    }
    const QString blind = rows->text(0, u"blind_flag");
    chkBlindCount->setChecked(blind == u"Y" || blind == u"1");
    // Holds the tab number plus one, with 0 meaning that no criterion was found. Later criteria
    // overwrite earlier ones, so the order of the calls below sets the priority.
    int tab = 0;
    // Shows one stored column in the combo bound to it and notes its tab; an empty column changes
    // neither. It suits combos alone, as the cast gives null for any other control.
    auto apply = [&](const QString &column, int tabNo) {
        const QString value = rows->text(0, column);
        if (value.trimmed().isEmpty())
            return;
        auto *box = qobject_cast<QComboBox *>(m_stocktake.control(column));
        if (box == cboZone) {
            // A zone missing from the loaded list replaces that list as its one entry, so the box
            // has it properly selected. The full list returns when the focus next leaves the
            // warehouse box.
            if (!chooseOrType(box, value)) {
                box->clear();
                box->addItem(value);
                box->setCurrentIndex(0);
            }
        } else {
            chooseOrType(box, value);
        }
        tab = tabNo;
    };
    apply(QStringLiteral("Warehouse"), 2);
    apply(QStringLiteral("zone_code"), 2);
    if (!rows->text(0, u"location_from").trimmed().isEmpty()) {
        // Set through the binding and not through apply, because the location is a line edit and
        // the cast to QComboBox there would give null.
        m_stocktake.setText(QStringLiteral("location_from"), rows->text(0, u"location_from"));
        tab = 2;
    }
    apply(QStringLiteral("Item_No"), 1);
    apply(QStringLiteral("product_group"), 1);
    apply(QStringLiteral("Category"), 1);
    // For example, a count with a warehouse and an item sets tab to 2 and then to 1, so it opens
    // at index 0, Product. With a warehouse alone it stays 2 and opens at index 1, Location. With
    // no criterion the current tab is kept.
    if (tab > 0 && tabStockTakeType->currentIndex() != tab - 1)
        tabStockTakeType->setCurrentIndex(tab - 1);
}

// Shows when the client's last snapshot was taken and by whom. A blank client returns before any
// query, and a client without one has the page cleared.
void frmStockCountMgt::Show_Last_Snapshot()
{
    if (client().trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("stocktake_last_get")).arg(client(), C));
    if (!rows || rows->rowCount() == 0) {
        cmdClear();
        return;
    }
    txtLastUpdate->setText(englishDate(rows->value(0, u"Last_Update"), QStringLiteral("dd MMM yyyy hh:mm:ss")));
    txtMaker->setText(rows->text(0, u"maker"));
}

void frmStockCountMgt::txtCycleCountPeriod_LostFocus()
{
    // Zero and negative periods are refused and replaced by 1, so the field is left with a usable
    // period after the message.
    if (To_Decimal(txtCycleCountPeriod->text()) <= Decimal()) {
        titledBox(QStringLiteral("Cycle count period cannot be ZERO"), Msg::Critical);
        txtCycleCountPeriod->setText(QStringLiteral("1"));
    }
}

void frmStockCountMgt::txtNumber_Change()
{
    // Compares as numbers, since as text 9 would rank above 10. The limit itself is allowed: with
    // 120 items available, 120 passes and 121 is refused.
    if (To_Double(txtItemCount->text()) < To_Double(txtNumber->text())) {
        refuseAt(txtNumber, QStringLiteral("Required item number for stock take cannot be greater than available item count"), Msg::Information);
    }
}

} // namespace wms
#include "moc_frmStockCountMgt.cpp"
