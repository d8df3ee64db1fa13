#include "inventory/frmStockCountMgt.h"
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
#include "core/PageTabFocus.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "exchange/InterfaceExport.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "session/AuthoriserClass.h"

#include <QPointer>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmStockCountMgt);

namespace {
using TypeCode::C;
using TypeCode::N;


QString currentKey(const QTabBar *tabs)
{
    return tabs->tabData(tabs->currentIndex()).toString();
}




void firstItem(QComboBox *box)
{
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// Selects the list entry equal (trimmed) to the value, else shows the value.
bool chooseOrType(QComboBox *box, const QString &value)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).trimmed() == value.trimmed()) {
            box->setCurrentIndex(i);
            return true;
        }
    box->setCurrentIndex(-1);
    box->setEditText(value);
    return false;
}

QString englishDate(const QVariant &value, const QString &layout)
{
    const QDateTime when = value.toDateTime();
    return when.isValid() ? QLocale(QLocale::English).toString(when, layout) : value.toString();
}
} // namespace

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
    makeReadOnly(txtClient);
    cboWarehouse = makeCombo(this, QStringLiteral("cboWarehouse"), true, QStringLiteral("Warehouse"));
    txtWarehouse = makeLineEdit(this, QStringLiteral("txtWarehouse"));
    makeReadOnly(txtWarehouse);
    lblCode = makeLabel(this, QStringLiteral("Client"), QStringLiteral("lblCode"));
    tabOption = makeTabs(this, QStringLiteral("tabOption"),
                         {{"StockTake Initiation", "STOCKCOUNT"}, {"Export Stock Balance", "STOCKSTATUS"}});

    // Stock count page.
    fraStockCount = makeFrame(this, QStringLiteral("fraStockCount"), QStringLiteral("Stock Count Options"));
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
    txtItemCount = makeLineEdit(fraRandom, QStringLiteral("txtItemCount"));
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
    count->addWidget(txtStockTake, 1, 1);
    count->addWidget(cmdHelpStockTake, 1, 2);
    count->addWidget(chkBlindCount, 1, 3);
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
    takeNumbersOnly(txtCycleCountPeriod);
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
    addField(exportLayout, 2, 0, QStringLiteral("File Name"), txtFileName, 2);
    exportLayout->addWidget(cmdBrowse, 2, 5);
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

    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(tabCountType, &QTabBar::tabBarClicked, this, [this](int i) {
        tabCountType->setCurrentIndex(i);
        tabCountType_Click();
    });
    connect(tabStockTakeType, &QTabBar::currentChanged, this, [this] { tabStockTakeType_Click(); });
    connect(tabCycleCountType, &QTabBar::currentChanged, this, [this] { tabCycleCountType_Click(); });
    connect(tabReportOption, &QTabBar::currentChanged, this, [this] { tabReportOption_Click(); });
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    loadTypedKey(cboClient, [this] { clientTyped(); });
    connect(cboWarehouse, &QComboBox::activated, this, [this] { showWarehouseName(); });
    // A typed warehouse shows its name as a chosen one does.
    onFocusOut(cboWarehouse, [this] {
        showWarehouseName();
        Load_Zone_Combo(cboZone, cboWarehouse->currentText(), false);
    });
    cboItem->onDropDown = [this] {
        QString search = cboItem->currentText();
        Select_Item(cboItem, cboClient->currentText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"));
    };
    onFocusOut(cboItem, [this] { txtItem->setText(Get_Product_Description(cboClient->currentText(), cboItem->currentText())); });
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
    cboCode->onDropDown = [this] {
        if (currentKey(tabReportOption) == u"ITEM") {
            QString search = cboCode->currentText();
            Select_Item(cboCode, cboClient->currentText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtCode);
        } else {
            Select_Customer(cboCode, cboClient->currentText(), cboCode->currentText(), QStringLiteral("NAME"), txtCode);
        }
    };
    // Its leaving steps say an unknown code in the screen's own words.
    checksItsOwnCode(cboCode);
    onFocusOut(cboCode, [this] {
        const QString code = cboCode->currentText().trimmed();
        const bool item = currentKey(tabReportOption) == u"ITEM";
        txtCode->setText(item ? Get_Product_Description(cboClient->currentText(), code)
                              : Get_Customer_Name(cboClient->currentText(), code));
        if (!code.isEmpty() && txtCode->text().isEmpty()) {
            const QPointer<QWidget> kept(cboCode);
            documentNotFound(cboCode, item ? QStringLiteral("Item") : QStringLiteral("Customer"), {});
            keepCodeForCorrecting(kept);
        }
    });
}

// ---- load and activation ------------------------------------------------------

void frmStockCountMgt::Form_Load()
{
    Data_Folder = Current_Login() ? Current_Login()->DataPath.trimmed() : QString();
    Load_Select_Option_Grid(grdParameter, QStringLiteral("STOCKTAKE_REPORT_WMS"), 0);
    // The reports' titles and codes show whole ("SYSRPT - STOCKTAKE VARIANCE").
    grdParameter->showColumnsWhole();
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
    txtFileName->setText(QDir(Data_Folder).filePath(QStringLiteral("wmsStk") + QDate::currentDate().toString(QStringLiteral("ddMMyy"))
                                                    + QStringLiteral(".csv")));
    tabCountType_Click();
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
        grdParameter_Click();
        return;
    }
    m_activated = true;
    if (tag == u"g_fStockCountMgt") {
        selectTab(tabOption, 0);
        tabOption_Click();
        tabCountType_Click();
    } else if (tag == u"g_fStockStatusExport") {
        selectTab(tabOption, 1);
        tabOption_Click();
    }
    grdParameter_Click();
}

void frmStockCountMgt::selectTab(QTabBar *tabs, int index)
{
    const QSignalBlocker block(tabs);
    tabs->setCurrentIndex(index);
}

QString frmStockCountMgt::client() const
{
    return cboClient->currentText();
}

QString frmStockCountMgt::blindFlag() const
{
    return chkBlindCount->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

void frmStockCountMgt::tabOption_Click()
{
    Option_Key = currentKey(tabOption);
    fraStockCount->setVisible(Option_Key == u"STOCKCOUNT");
    fraStockStatus->setVisible(Option_Key == u"STOCKSTATUS");
    if (Option_Key == u"STOCKSTATUS")
        Show_Last_Snapshot();
}

void frmStockCountMgt::tabCountType_Click()
{
    cmdClear();
    Count_Type_Key = currentKey(tabCountType);
    fraStockTake->setVisible(Count_Type_Key == u"STOCKTAKE");
    fraCycleCount->setVisible(Count_Type_Key == u"CYCLECOUNT");
    if (Count_Type_Key == u"STOCKTAKE") {
        tabStockTakeType_Click();
    } else {
        tabCycleCountType_Click();
        Load_Active_Cycle_Count();
    }
}

void frmStockCountMgt::tabStockTakeType_Click()
{
    const QString key = currentKey(tabStockTakeType);
    fraProduct->setVisible(key == u"PRODUCT");
    fraLocation->setVisible(key == u"LOCATION");
    fraRandom->setVisible(key == u"RANDOM");
    lblCode->setText(Translate(QStringLiteral("Client")));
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
    Cycle_Count_Type_Key = currentKey(tabCycleCountType);
    Setup_Gridbox(QStringLiteral("STOCKCOUNTMGT") + Cycle_Count_Type_Key, 0, Grid);
}

void frmStockCountMgt::cboClient_DropDown()
{
    if (!Client_Typed)
        cboClient->setEditText(QString());
    QString search = cboClient->currentText();
    Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient, Cycle_Count_Type_Key == u"LOCATION");
    Client_Typed = false;
    cmdClear();
    if (!client().trimmed().isEmpty() && Option_Key == u"STOCKSTATUS")
        Show_Last_Snapshot();
    Load_Warehouse_Combo(cboWarehouse, client().trimmed(), QString());
}

// A client typed is taken as the list's choice is: its name, its
// warehouses, the criteria cleared; an unknown one is said and keeps no other
// client's name or warehouses.
void frmStockCountMgt::clientTyped()
{
    showClientName();
    if (txtClient->text().isEmpty()) {
        documentNotFound(cboClient, QStringLiteral("Client"), [this] {
            cmdClear();
            cboWarehouse->clear();
            txtWarehouse->clear();
        });
        return;
    }
    cmdClear();
    if (Option_Key == u"STOCKSTATUS")
        Show_Last_Snapshot();
    Load_Warehouse_Combo(cboWarehouse, client().trimmed(), QString());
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
    Grid->setRows(1);
    txtCountDate->setText(shortDateText(QDate::currentDate()));
    txtStatus->setText(QStringLiteral("WAITING"));
    chkBlindCount->setChecked(false);
    showClientName();
    showWarehouseName();
    tabCycleCountType->setEnabled(true);
}

void frmStockCountMgt::cmdHelpStockTake_Click()
{
    QStringList row;
    QString clientText, description, code;
    if (!Popup_Search({Count_Type_Key, client(), txtStockTake->text(), QStringLiteral("DATA ENTRY")}, row, clientText,
                      description, code))
        return;
    txtStockTake->setText(row.value(0));
    Load_Stocktake_Master();
    Load_Cycle_Count_Detail();
}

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
    int tab = 0;
    auto apply = [&](const QString &column, int tabNo) {
        const QString value = rows->text(0, column);
        if (value.trimmed().isEmpty())
            return;
        auto *box = qobject_cast<QComboBox *>(m_stocktake.control(column));
        if (box == cboZone) {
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
        m_stocktake.setText(QStringLiteral("location_from"), rows->text(0, u"location_from"));
        tab = 2;
    }
    apply(QStringLiteral("Item_No"), 1);
    apply(QStringLiteral("product_group"), 1);
    apply(QStringLiteral("Category"), 1);
    if (tab > 0 && tabStockTakeType->currentIndex() != tab - 1)
        tabStockTakeType->setCurrentIndex(tab - 1);
}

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
    if (To_Decimal(txtCycleCountPeriod->text()) <= Decimal()) {
        titledBox(QStringLiteral("Cycle count period cannot be ZERO"), Msg::Critical);
        txtCycleCountPeriod->setText(QStringLiteral("1"));
    }
}

void frmStockCountMgt::txtNumber_Change()
{
    if (To_Double(txtItemCount->text()) < To_Double(txtNumber->text())) {
        refuseAt(txtNumber, QStringLiteral("Required item number for stock take cannot be greater than available item count"), Msg::Information);
    }
}

// ---- stocktakes ------------------------------------------------------------------

// An action on a count is asked first and authorised once the user said
// yes: an approval is never given for an action then declined. Refused or
// cancelled, the action's own words say it was aborted.
bool frmStockCountMgt::authorised(const QString &action, const QString &aborted)
{
    AuthoriserClass authoriser;
    if (authoriser.Authorised(action, QStringLiteral("Y"), QStringLiteral("Y")))
        return true;
    Show_Message(aborted, QString(), Msg::Critical);
    return false;
}

bool frmStockCountMgt::setUpAuthorised()
{
    return authorised(QStringLiteral("Initialise Stock Count."), QStringLiteral("Stocktake Initialisation Aborted."));
}

bool frmStockCountMgt::cancelAuthorised()
{
    return authorised(QStringLiteral("Cancel Stock Count."), QStringLiteral("Stocktake Cancellation Aborted."));
}

void frmStockCountMgt::cmdCountSetup_Click()
{
    if (Count_Type_Key == u"STOCKTAKE")
        Create_Stocktake();
    else if (Count_Type_Key == u"CYCLECOUNT")
        Initiate_Cycle_Count();
}

void frmStockCountMgt::Create_Stocktake()
{
    if (askBox(QStringLiteral("Initialise New Stocktake?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes
        || !setUpAuthorised())
        return;
    QString text;
    if (currentKey(tabStockTakeType) == u"RANDOM") {
        text = Procedure_Call_Text(QStringLiteral("create_stocktake_random"))
                   .arg(client(), C)
                   .arg(txtNumber->text(), C)
                   .arg(signedOnUserId(), C)
                   .arg(blindFlag(), C);
    } else {
        // Only the chosen method's criteria go: what stays on the hidden
        // page never narrows the count.
        const bool byLocation = currentKey(tabStockTakeType) == u"LOCATION";
        const auto product = [&](const char *column) {
            return byLocation ? QString() : m_stocktake.text(QString::fromLatin1(column));
        };
        const auto location = [&](const char *column) {
            return byLocation ? m_stocktake.text(QString::fromLatin1(column)) : QString();
        };
        text = Procedure_Call_Text(QStringLiteral("create_stocktake2"))
                   .arg(client(), C)
                   .arg(txtStockTake->text(), C)
                   .arg(product("Item_No"), C)
                   .arg(product("product_group"), C)
                   .arg(product("Category"), C)
                   .arg(product("abc_class"), C)
                   .arg(product("abc_value"), C)
                   .arg(m_stocktake.text(QStringLiteral("Warehouse")), C)
                   .arg(location("zone_code"), C)
                   .arg(location("location_from"), C)
                   .arg(signedOnUserId(), C)
                   .arg(product("grade"), C)
                   .arg(blindFlag(), C);
    }
    WaitCursor wait;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(text));
    if (!answer.answered)
        return;
    if (answer.done())
        txtStockTake->setText(answer.text(u"stocktake_ref"));
    answer.show();
}

void frmStockCountMgt::cmdCountCancel_Click()
{
    if (Count_Type_Key == u"STOCKTAKE")
        Cancel_Stocktake();
    else if (Count_Type_Key == u"CYCLECOUNT")
        Cancel_Cycle_Count();
}

void frmStockCountMgt::Cancel_Stocktake()
{
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please Specify Client."), QString(), Msg::Critical);
        return;
    }
    if (txtStockTake->text().trimmed().isEmpty()) {
        refuseAt(txtStockTake, QStringLiteral("No Stock Count Reference selected"), QString(), Msg::Critical);
        return;
    }
    if (askBox(QStringLiteral("Cancel current stocktake?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes
        || !cancelAuthorised())
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("cancel_stocktake"))
                                                                      .arg(client(), C)
                                                                      .arg(txtStockTake->text(), C)
                                                                      .arg(signedOnUserId(), C)));
    answer.show(true);
    // A refused or failed cancel keeps the count shown, to be put right.
    if (!answer.done(true))
        return;
    cmdClear();
    focusKeyBoxAfterSaveClear(this);
}

void frmStockCountMgt::cmdCountPost_Click()
{
    if (txtStockTake->text().trimmed().isEmpty()) {
        refuseAt(txtStockTake, QStringLiteral("No Stock Count Reference selected"), QString(), Msg::Critical);
        return;
    }
    const int answer = askBox(Translate(QStringLiteral("Close Stock Count. Post Variance?")), Msg::YesNoCancel | Msg::DefaultButton3);
    if (answer != Msg::Yes && answer != Msg::No)
        return;
    // Posting takes only the counted lines: an uncounted line's stock stays
    // as the system holds it. Said before anything goes, with a way back.
    if (answer == Msg::Yes && !uncountedLinesAccepted())
        return;
    if (!authorised(QStringLiteral("Post / Close Stock Count."), QStringLiteral("Stocktake Closing / Posting Aborted.")))
        return;
    const QString text = Procedure_Call_Text(answer == Msg::Yes ? QStringLiteral("update_stock_variance")
                                                                : QStringLiteral("stock_count_close_no_post"))
                             .arg(client(), C)
                             .arg(txtStockTake->text(), C)
                             .arg(signedOnUserId(), C);
    std::optional<ResultSet> rows;
    {
        WaitCursor wait;
        rows = ExecuteSQL(text);
    }
    const Result_Protocol closed = Result_Protocol::of(rows);
    closed.show(true);
    // A refused or failed close keeps the count shown, to be put right.
    if (!closed.done(true))
        return;
    cmdClear();
    focusKeyBoxAfterSaveClear(this);
}

bool frmStockCountMgt::uncountedLinesAccepted()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("stock_count_whse_location_get"))
                                     .arg(QStringLiteral("STOCK_COUNT_AISLE"), C)
                                     .arg(client(), C)
                                     .arg(txtStockTake->text().trimmed(), C)
                                     .arg(QString(), C));
    if (!rows)
        return false;
    qint64 lines = 0;
    qint64 uncounted = 0;
    for (int r = 0; r < rows->rowCount(); ++r) {
        lines += rows->value(r, u"lines").toLongLong();
        uncounted += rows->value(r, u"lines").toLongLong() - rows->value(r, u"counted").toLongLong();
    }
    if (uncounted == 0)
        return true;
    // "1 of the 4 lines ... has not been counted", "2 of the 4 lines ... have".
    const bool one = uncounted == 1;
    return askBox(QStringLiteral("%1 of the %2 of stock count %3 %4 not been counted. Posting leaves %5 "
                                 "stock as it stands (no variance is posted for %6). Post the counted lines?")
                      .arg(uncounted)
                      .arg(countText(lines, QStringLiteral("line")))
                      .arg(txtStockTake->text().trimmed(), one ? QStringLiteral("has") : QStringLiteral("have"),
                           one ? QStringLiteral("its") : QStringLiteral("their"), one ? QStringLiteral("it") : QStringLiteral("them")),
                  Msg::YesNo | Msg::DefaultButton2 | Msg::Question)
        == Msg::Yes;
}

// Reversing a posting changes stock as closing does: it asks the same
// authorisation and a question first.
void frmStockCountMgt::cmdUnPost_Click()
{
    if (txtStockTake->text().trimmed().isEmpty()) {
        refuseAt(txtStockTake, QStringLiteral("No Stock Count Reference selected"), QString(), Msg::Critical);
        return;
    }
    if (askBox(Translate(QStringLiteral("Reverse the posting of stock count ")) + txtStockTake->text().trimmed() + u'?', Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    if (!authorised(QStringLiteral("Reverse Stocktake Posting."), QStringLiteral("Stocktake Posting Reversal Aborted.")))
        return;
    std::optional<ResultSet> rows;
    {
        WaitCursor wait;
        rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("stocktake_posting_reverse"))
                              .arg(signedOnUserId(), C)
                              .arg(client(), C)
                              .arg(txtStockTake->text(), C));
    }
    const Result_Protocol answer = Result_Protocol::of(rows);
    answer.show(true);
    // The count shown is no longer posted: its status and lines are read again.
    if (answer.done(true))
        Load_Cycle_Count_Detail();
}

void frmStockCountMgt::chkBlindCount_Click()
{
    if (txtStockTake->text().trimmed().isEmpty())
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("stocktake_blind_count_update"))
                                                                      .arg(signedOnUserId(), C)
                                                                      .arg(client(), C)
                                                                      .arg(txtStockTake->text(), C)
                                                                      .arg(blindFlag(), C)));
    // A flag the database did not take is not shown as set.
    if (!answer.done()) {
        const QSignalBlocker block(chkBlindCount);
        chkBlindCount->setChecked(!chkBlindCount->isChecked());
        answer.show();
    }
}

// ---- cycle counts ------------------------------------------------------------------

void frmStockCountMgt::Initiate_Cycle_Count()
{
    if (askBox(Translate(QStringLiteral("Start Cycle Count?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes
        || !setUpAuthorised())
        return;
    WaitCursor wait;
    const auto rows = ExecuteSQL(Procedure_Call_Text(Cycle_Count_Type_Key == u"LOCATION"
                                                         ? QStringLiteral("cycle_count_location_initiate")
                                                         : QStringLiteral("cycle_count_item_initiate"))
                                     .arg(client(), C)
                                     .arg(cboWarehouse->currentText(), C)
                                     .arg(signedOnUserId(), C)
                                     .arg(blindFlag(), C));
    // A call that failed was said by ExecuteSQL (a refusal in its own words).
    if (!rows)
        return;
    if (rows->rowCount() == 0) {
        Show_Message(QStringLiteral("Cycle count not started."), QStringLiteral("No answer from the database."),
                     Msg::Critical);
        return;
    }
    // A refused initiation started nothing: the screen keeps what it showed.
    const Result_Protocol answer = Result_Protocol::of(rows);
    if (answer.done()) {
        txtStockTake->setText(answer.text(u"count_ref"));
        txtCountDate->setText(shortDateText(QDate::currentDate()));
        txtStatus->setText(QStringLiteral("WAITING"));
    }
    answer.show();
    if (answer.done())
        Load_Cycle_Count_Detail();
}

void frmStockCountMgt::Cancel_Cycle_Count()
{
    if (txtStockTake->text().trimmed().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Cancel Cycle Count?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes
        || !cancelAuthorised())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("cycle_count_cancel"))
                                     .arg(Cycle_Count_Type_Key, C)
                                     .arg(client(), C)
                                     .arg(txtStockTake->text(), C)
                                     .arg(signedOnUserId(), C));
    // A call that failed was said by ExecuteSQL (a refusal in its own words).
    if (!rows)
        return;
    if (rows->rowCount() == 0) {
        Show_Message(QStringLiteral("Cycle count not cancelled."), QStringLiteral("No answer from the database."),
                     Msg::Critical);
        return;
    }
    const Result_Protocol answer = Result_Protocol::of(rows);
    if (answer.done())
        cmdClear();
    answer.show();
}

void frmStockCountMgt::Load_Active_Cycle_Count()
{
    cmdClear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("cycle_count_active_get"))
                                     .arg(Cycle_Count_Type_Key, C)
                                     .arg(client(), C)
                                     .arg(cboWarehouse->currentText(), C));
    if (rows && rows->rowCount() > 0)
        txtStockTake->setText(rows->text(0, u"cycle_count_ref"));
    Load_Cycle_Count_Detail();
}

void frmStockCountMgt::Load_Cycle_Count_Detail()
{
    Grid->setRows(1);
    if (txtStockTake->text().trimmed().isEmpty())
        return;
    const QString text = Procedure_Call_Text(QStringLiteral("cycle_count_detail_get"))
                             .arg(client(), C)
                             .arg(txtStockTake->text(), C);
    const auto rows = ExecuteSQL(text);
    if (!rows || rows->rowCount() == 0)
        return;
    const QString type = rows->text(0, u"count_type");
    const int tab = Find_Tab(type, tabCycleCountType);
    tabCycleCountType->setCurrentIndex(tab - 1);
    tabCycleCountType_Click();
    tabCycleCountType->setEnabled(false);
    txtCountDate->setText(shownDate(rows->text(0, u"count_date")));
    txtStatus->setText(rows->text(0, u"Status"));
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (Cycle_Count_Type_Key == u"ITEM")
            Grid->AddItem(rows->text(r, u"Item_No") + u'\t' + rows->text(r, u"Description"));
        else
            Grid->AddItem(rows->text(r, u"Warehouse") + u'\t' + rows->text(r, u"Location") + u'\t'
                          + rows->text(r, u"Zone"));
    }
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

int frmStockCountMgt::ClientCustomerItemCount(const QString &clientText, const QString &customer)
{
    if (clientText.isEmpty())
        return 0;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_customer_item_count_get"))
                                     .arg(clientText, C)
                                     .arg(customer, C));
    if (!rows || rows->rowCount() == 0)
        return 0;
    return int(std::lround(To_Double(rows->text(0, u"item_count"))));
}

void frmStockCountMgt::cmdVerifyItem_Click()
{
    // The month goes by its English name: the calendar is found whatever the
    // workstation's language.
    const QDate today = QDate::currentDate();
    const auto days = ExecuteSQL(Procedure_Call_Text(QStringLiteral("calendar_workday_get"))
                                     .arg(QString::number(today.year()).rightJustified(4, u'0'), C)
                                     .arg(QLocale(QLocale::English).monthName(today.month()), C));
    if (days && days->rowCount() > 0)
        txtCycleCountPeriod->setText(days->text(0, u"work_day"));
    const int total = ClientCustomerItemCount(client(), cboCustomerOwner->currentText());
    txtClientItemCount->setText(QString::number(total));
    const Decimal cycle = To_Decimal(txtCycleCountPeriod->text());
    if (cycle <= Decimal()) {
        txtItemToCount->clear();
        titledBox(QStringLiteral("Cycle count period cannot be ZERO"), Msg::Critical);
    } else {
        // The whole items a day of the cycle counts, exactly (33 items over 1.1 days is 30).
        txtItemToCount->setText(QString::number(Decimal(total).wholeTimes(cycle)));
    }
    const auto dates = ExecuteSQL(Procedure_Call_Text(QStringLiteral("count_date_get"))
                                      .arg(client(), C)
                                      .arg(cboCustomerOwner->currentText(), C));
    if (!dates || dates->rowCount() == 0)
        return;
    cboLastCount->clear();
    for (int r = 0; r < dates->rowCount(); ++r)
        cboLastCount->addItem(shortDateText(dates->value(r, u"count_date").toDate()));
    cboLastCount->setCurrentIndex(0);
}

void frmStockCountMgt::cmdProcessCC_Click()
{
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify client code"), Msg::Information);
        return;
    }
    if (txtClientItemCount->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("There is no item to process"), Msg::Information);
        return;
    }
    if (askBox(QStringLiteral("Proceed with Cycle Count Processing?"), Msg::YesNo) != Msg::Yes)
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("cycle_count_item_select"))
                                     .arg(client(), C)
                                     .arg(cboCustomerOwner->currentText(), C)
                                     .arg(txtCycleCountPeriod->text(), N)
                                     .arg(signedOnUserId(), C));
    if (const Result_Protocol answer = Result_Protocol::of(rows); answer.answered)
        titledBox(answer.sqlmsg, answer.done(true) ? Msg::Information : Msg::Critical);
    cmdVerifyItem_Click();
}

void frmStockCountMgt::cmdPrintCycleCount_Click()
{
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client must be specified."), 0);
        return;
    }
    if (cboLastCount->currentText().trimmed().isEmpty()) {
        refuseAt(cboLastCount, QStringLiteral("Please specify Cycle Count Date."), Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(Get_System_Report_Template(QStringLiteral("SYSRPT - CYCLE COUNT WORKSHEET")));
    report.Parm_List(1, client());
    report.Parm_List(2, cboCustomerOwner->currentText());
    report.Parm_List(3, boxDate(cboLastCount->currentText())
                            .toString(QStringLiteral("yyyy/MM/dd")));
    report.Preview_Report();
}

// ---- stock status export -------------------------------------------------------------

void frmStockCountMgt::Refresh_Stock_Snapshot(bool *failed)
{
    WaitCursor wait;
    const bool done = Run_Procedure(Procedure_Call_Text(QStringLiteral("get_stocktake_count"))
                                        .arg(client(), C)
                                        .arg(To_Yes_No(chkAdvanceReceipt->isChecked()), C)
                                        .arg(To_Yes_No(chkAdvancePick->isChecked()), C)
                                        .arg(To_Yes_No(chkWIP->isChecked()), C)
                                        .arg(signedOnUserId(), C),
                                    true);
    if (failed)
        *failed = !done;
    Show_Last_Snapshot();
}

// The client's own export procedure, else the default of the procedure map;
// a name from data runs only when the database allows it for this export.
QString frmStockCountMgt::exportProcedure()
{
    const QString type = QStringLiteral("EXPORT STOCK STATUS");
    return Allowed_Export_Procedure(client(), type, type);
}

void frmStockCountMgt::cmdExport_Click()
{
    if (txtFileName->text().trimmed().isEmpty()) {
        refuseAt(txtFileName, QStringLiteral("Please specify file destination."), Msg::Critical);
        return;
    }
    if (chkRefreshSpanshot->isChecked()) {
        bool failed = false;
        Refresh_Stock_Snapshot(&failed);
        // A file from a snapshot that could not be refreshed would pass old
        // figures for new ones.
        if (failed) {
            titledBox(QStringLiteral("Unable to Complete Data Export"), Msg::Critical);
            return;
        }
    }
    WaitCursor wait;
    const QString procedure = exportProcedure();
    bool done = false;
    if (!procedure.isEmpty()) {
        QString fileName = txtFileName->text();
        done = ExportGeneric(Procedure_Call_Text(procedure).arg(client(), C).text(), fileName, false, QString(),
                             QString(), QStringLiteral("cmdExport_Click"));
    }
    if (done)
        titledBox(QStringLiteral("Data Export Completed."), Msg::Information);
    else
        titledBox(QStringLiteral("Unable to Complete Data Export"), Msg::Critical);
}

// ---- reports -------------------------------------------------------------------------

void frmStockCountMgt::cmdPrint()
{
    if (Option_Key == u"STOCKCOUNT" || Option_Key.isEmpty())
        Print_Stocktake_Report(false);
    else
        Print_Report(false);
}

void frmStockCountMgt::cmdPreview()
{
    if (Option_Key == u"STOCKCOUNT" || Option_Key.isEmpty())
        Print_Stocktake_Report(true);
    else
        Print_Report(true);
}

void frmStockCountMgt::Print_Stocktake_Report(bool preview)
{
    const int row = grdParameter->Row();
    if (grdParameter->Rows() <= 1 || row < 1) {
        titledBox(QStringLiteral("Please select required report"), Msg::Information);
        return;
    }
    const QString templateName = Get_System_Report_Template(grdParameter->TextMatrix(row, 1));
    const QString value = grdParameter->TextMatrix(row, 2);
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client must be specified."), 0);
        return;
    }
    if (txtStockTake->text().trimmed().isEmpty()) {
        refuseAt(txtStockTake, QStringLiteral("Please specify Stocktake Reference."), Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    report.Parm_List(1, client());
    report.Parm_List(2, txtStockTake->text());
    report.Parm_List(3, value);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmStockCountMgt::Print_Report(bool preview)
{
    const QString key = currentKey(tabReportOption);
    const QString clientText = client().trimmed();
    QString code = cboCode->currentText().trimmed();
    if (clientText.isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client must be specified."), 0);
        return;
    }
    ReportClass &report = Report_Engine();
    QString detail = QStringLiteral("N");
    if (key == u"CUSTOMER") {
        report.reportName(QStringLiteral("StockTake Inventory Status - Customer.rpt"));
        if (askBox(Translate(QStringLiteral("Print with Detail?")), Msg::YesNo) == Msg::Yes)
            detail = QStringLiteral("Y");
    } else {
        report.reportName(QStringLiteral("StockTake Inventory Status.rpt"));
    }
    if (code.isEmpty())
        code = QStringLiteral("ALL");
    report.Parm_List(1, clientText);
    report.Parm_List(2, key);
    report.Parm_List(3, code);
    report.Parm_List(4, detail);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmStockCountMgt::grdParameter_Click()
{
    if (grdParameter->Row() > 0)
        Report_Row = Highlight_Grid_Row(Report_Row, grdParameter);
}

void frmStockCountMgt::tabReportOption_Click()
{
    cboCode->clear();
    cboCode->setEditText(QString());
    txtCode->clear();
}

} // namespace wms
#include "moc_frmStockCountMgt.cpp"
