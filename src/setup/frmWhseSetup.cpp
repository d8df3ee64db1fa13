#include "setup/frmWhseSetup.h"

#include "setup/LayoutRules.h"
#include "core/ScreenKit.h"
#include "setup/frmLocationZoning.h"

#include "core/Config.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerSession.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmWhseSetup);

namespace {
const QString kWarehouse = QStringLiteral("WAREHOUSE");
const QString kStation = QStringLiteral("STATION");
const QString kZone = QStringLiteral("ZONE");
const QString kLocSetup = QStringLiteral("LOC_SETUP");
const QString kLocMaint = QStringLiteral("LOC_MAINT");
const QString kLocLite = QStringLiteral("LOC_LITE");
const QString kLocZone = QStringLiteral("LOC_ZONE");

// The tab list each opening mode asks for (the third mode's menu option has
// an "s" that its tab-list key has not).
QString tabListKey(const QString &modeTag)
{
    if (modeTag == QLatin1String("g_fLocation"))
        return QStringLiteral("mnuLocation");
    if (modeTag == QLatin1String("g_fLocationLite"))
        return QStringLiteral("mnuLocationLite");
    return QStringLiteral("mnuWhseSetup");
}
} // namespace

frmWhseSetup::frmWhseSetup(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmWhseSetup"));
    setWindowTitle(QStringLiteral("System Admin - Warehouse Setup"));
    setToolbarLetters(QStringLiteral("CDGS"));
    setCaptionFromStatusBar(true);
    buildLayout();
}

frmWhseSetup::~frmWhseSetup() = default;

void frmWhseSetup::buildLayout()
{
    tabPage = makeNamed<QTabBar>(this, "tabPage");
    tabPage->setShape(QTabBar::RoundedEast);
    // The design's own tabs; the first activation replaces them with the mode's list.
    const struct
    {
        const char *caption, *key, *tip;
    } designTabs[] = {{"Warehouse", "WAREHOUSE", ""},
                      {"Stations", "STATION", "Setup Check In and Despatch stations"},
                      {"Zones", "ZONE", "Setup warehouse zones"},
                      {"Locations Setup", "LOC_SETUP", "Setup Locations"},
                      {"Location Maintain", "LOC_MAINT", "Location attributes maintenance"},
                      {"Location Zoning", "LOC_ZONE", "Location Zone and Status maintenance"}};
    tabPage->blockSignals(true);
    for (const auto &t : designTabs) {
        const int i = tabPage->addTab(QString::fromLatin1(t.caption));
        tabPage->setTabData(i, QString::fromLatin1(t.key));
        tabPage->setTabToolTip(i, QString::fromLatin1(t.tip));
    }
    tabPage->blockSignals(false);

    Grid = makeNamed<FlexGrid>(this, "Grid");
    Grid->setMinimumHeight(180);

    fraFacility = makeNamed<QGroupBox>(this, "fraFacility");
    fraFacility->setTitle(QStringLiteral("Warehouse ID"));
    txtWhse = makeLineEdit(fraFacility, "txtWhse", 0, QStringLiteral("Warehouse ID"));
    txtDescription = makeLineEdit(fraFacility, "txtDescription", 0, QStringLiteral("Facility Name"));
    upperCaseTyping(txtWhse);
    auto *facility = new QHBoxLayout(fraFacility);
    facility->addWidget(txtWhse, 1);
    facility->addWidget(txtDescription, 3);

    cmdGenerate = makeNamed<QPushButton>(this, "cmdGenerate");
    cmdGenerate->setText(QStringLiteral("Generate Locations"));

    warehousePage = new WhseSetupWarehousePage(this);
    stationPage = new WhseSetupStationPage(this);
    zonePage = new WhseSetupZonePage(this);
    aislePage = new WhseSetupAislePage(this);
    locationPage = new WhseSetupLocationPage(this);
    litePage = new WhseSetupLitePage(this);

    fraLocationZone = makeNamed<QGroupBox>(this, "fraLocationZone");
    txtSelectedWhse = makeLineEdit(fraLocationZone, "txtSelectedWhse");
    makeReadOnly(txtSelectedWhse);
    zoningMap = new setup::LocationZoningMap(fraLocationZone, this, false);
    zoningMap->txtSelectedWhse = txtSelectedWhse;
    zoningMap->warehouse = [this] { return warehouse(); };
    auto *zoneLayout = new QVBoxLayout(fraLocationZone);
    auto *selected = new QHBoxLayout;
    selected->addWidget(new QLabel(QStringLiteral("Warehouse"), fraLocationZone));
    selected->addWidget(txtSelectedWhse);
    selected->addStretch();
    zoneLayout->addLayout(selected);
    zoneLayout->addWidget(zoningMap->container(), 1);

    auto *pages = new QVBoxLayout;
    pages->addWidget(fraFacility);
    for (QGroupBox *frame : {warehousePage->fraWarehouse, stationPage->fraStation, zonePage->fraZone,
                             aislePage->fraLocSetup, locationPage->fraLocMaint, litePage->fraLite}) {
        pages->addWidget(frame);
        frame->hide();
    }
    pages->addWidget(cmdGenerate, 0, Qt::AlignRight);
    pages->addStretch();
    cmdGenerate->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(Grid, 1);
    left->addLayout(pages, 2);
    left->addWidget(fraLocationZone, 3);
    fraLocationZone->hide();
    leftColumn = left;
    pageFrames = pages;

    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addWidget(tabPage, 0, Qt::AlignTop);

    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    connect(Grid, &FlexGrid::cellDoubleClicked, this, [this] { Grid_DblClick(); });
    connect(txtWhse, &QLineEdit::textChanged, this, [this] { Validate_Key_Field(txtWhse, 20); });
    connect(cmdGenerate, &QPushButton::clicked, this, [this] { aislePage->cmdGenerate_Click(); });
}

// ---- protocol ---------------------------------------------------------------

void frmWhseSetup::Form_Load()
{
    if (MainFrame *frame = mainFrame())
        frame->setButtonEnabled(QStringLiteral("cmdPrint"), false);
    Set_Page_Notes();
    readAisleDigitLimit();
    m_firstActivation = true;
}

void frmWhseSetup::Form_Activate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    const QString mode = Tag(this);
    tabPage->blockSignals(true);
    Load_Form_Control_Tabs(tabPage, tabListKey(mode));
    tabPage->blockSignals(false);
    if (mode == QLatin1String("g_fLocation") || mode == QLatin1String("g_fLocationLite")) {
        txtWhse->setText(pickers::currentWarehouse());
        warehousePage->Get_Warehouse();
    }
    if (tabPage->count() > 0) {
        tabPage->blockSignals(true);
        tabPage->setCurrentIndex(0);
        tabPage->blockSignals(false);
        tabPage_Click();
    }
    tabPage->setEnabled(tabPage->count() > 1);
    txtSelectedWhse->setText(txtWhse->text());
}

void frmWhseSetup::Set_Page_Notes()
{
    zonePage->lblZoneNote->setText(Translate(QStringLiteral("MAKE CHANGE ONLY WHEN OPERATION IS HALTED")) + u'\r'
                                   + Translate(QStringLiteral("Zone's Stations change are AUTO updated to User Group access"))
                                   + u'\r'
                                   + Translate(QStringLiteral("Select stations closest to Zone (Maximum of 8 stations per station type.)")));
    aislePage->lblLocNote->setText(Translate(QStringLiteral("No check is made on created locations. "))
                                   + Translate(QStringLiteral("Users have to ensure no location overlapping range ")
                                               + QStringLiteral("else overwriting of attributes will occurs.")));
    stationPage->cboStationStatus->clear();
    stationPage->cboStationStatus->addItems({QStringLiteral("AVAILABLE"), QStringLiteral("BLOCKED")});
    stationPage->cboStationStatus->setCurrentIndex(-1);
}

void frmWhseSetup::readAisleDigitLimit()
{
    Aisle_Digit_Limit = setup::aisleDigitLimit(Read_System_Config(QStringLiteral("LOC_AISLE_DIGIT"), QString()));
}

QString frmWhseSetup::warehouse() const
{
    return txtWhse->text();
}

int &frmWhseSetup::lastRow()
{
    static const QStringList pages = {kWarehouse, kStation, kZone, kLocSetup, kLocMaint, kLocLite};
    static int spare = 0;
    const int i = pages.indexOf(Current_Page);
    if (i < 0) {
        spare = 0;
        return spare;
    }
    return m_lastRows[i];
}

// ---- pages ------------------------------------------------------------------

void frmWhseSetup::tabPage_Click()
{
    Current_Page = tabKey(tabPage, tabPage->currentIndex() + 1);
    if (Current_Page != kWarehouse && !Has_Text(txtWhse->text())) {
        Show_Message(QStringLiteral("Please specify Facility ID."), {}, Msg::Critical);
        tabPage->blockSignals(true);
        tabPage->setCurrentIndex(0);
        tabPage->blockSignals(false);
        Current_Page = tabKey(tabPage, 1);
    }

    warehousePage->fraWarehouse->setVisible(Current_Page == kWarehouse);
    stationPage->fraStation->setVisible(Current_Page == kStation);
    zonePage->fraZone->setVisible(Current_Page == kZone);
    aislePage->fraLocSetup->setVisible(Current_Page == kLocSetup);
    locationPage->fraLocMaint->setVisible(Current_Page == kLocMaint);
    litePage->fraLite->setVisible(Current_Page == kLocLite);
    fraLocationZone->setVisible(Current_Page == kLocZone);
    // The zoning map covers the list and the page area.
    Grid->setVisible(Current_Page != kLocZone);
    fraFacility->setVisible(Current_Page != kLocZone);
    leftColumn->setStretchFactor(pageFrames, Current_Page == kLocZone ? 0 : 2);
    fraFacility->setEnabled(Current_Page == kWarehouse);
    fraFacility->raise();
    cmdGenerate->setVisible(Current_Page == kLocSetup);

    const QString whse = warehouse();
    if (Current_Page == kWarehouse) {
        Setup_Gridbox(QStringLiteral("WHSESETUP"), 1, Grid);
    } else if (Current_Page == kStation) {
        Setup_Gridbox(QStringLiteral("STATION"), 1, Grid);
        stationPage->tabStation_Click();
    } else if (Current_Page == kZone) {
        Setup_Gridbox(QStringLiteral("ZONETYPE1"), 1, Grid);
        Setup_Gridbox(QStringLiteral("ZONETYPECHECK-IN"), 1, zonePage->grdCheckIn);
        Setup_Gridbox(QStringLiteral("ZONETYPEDESPATCH"), 1, zonePage->grdDespatch);
        zonePage->Load_Station_Choices(zonePage->grdCheckIn, whse, QStringLiteral("CHECK-IN"));
        zonePage->Load_Station_Choices(zonePage->grdDespatch, whse, QStringLiteral("DESPATCH"));
        zonePage->txtZoneName->clear();
        zonePage->txtZoneCode->clear();
    } else if (Current_Page == kLocSetup) {
        Setup_Gridbox(QStringLiteral("LCST1"), 8, Grid);
    } else if (Current_Page == kLocMaint) {
        locationPage->setUpPage();
    } else if (Current_Page == kLocLite) {
        litePage->setUpPage();
    } else if (Current_Page == kLocZone) {
        fraLocationZone->raise();
        Location_Separator = Read_System_Config(QStringLiteral("LOC_SEPARATOR"), QString());
        zoningMap->Location_Separator = Location_Separator;
        zoningMap->pageSetUp();
        Grid->setRows(1);
    }
    if (Current_Page != kStation)
        Refresh_Page_List();
    cmdClear();
}

void frmWhseSetup::Refresh_Page_List()
{
    if (Current_Page != kWarehouse && !Has_Text(txtWhse->text()))
        return;
    const int top = Grid->TopRow();
    Grid->setRows(1);
    if (Current_Page == kWarehouse)
        warehousePage->Load_Warehouse_List();
    else if (Current_Page == kStation)
        stationPage->Load_Station_List();
    else if (Current_Page == kZone)
        zonePage->Load_Zone_List();
    else if (Current_Page == kLocSetup)
        aislePage->Load_Aisle_Definition_List();
    else if (Current_Page == kLocMaint)
        locationPage->Load_Location_List();
    else if (Current_Page == kLocLite)
        litePage->Load_Lite_List();
    if (Grid->Rows() > 1 && top > 1)
        Grid->setTopRow(qMin(top, Grid->Rows() - 1));
}

// ---- commands ---------------------------------------------------------------

void frmWhseSetup::cmdGet()
{
    if (Current_Page != kWarehouse)
        return;
    if (!warehousePage->Get_Warehouse()) {
        Show_Message(QStringLiteral("Error! Invalid Warehouse."), {}, Msg::Critical);
        cmdClear();
    }
}

void frmWhseSetup::cmdClear()
{
    if (Current_Page == kWarehouse) {
        aislePage->Clear_Aisle_Fields();
        stationPage->Clear_Station();
        warehousePage->Clear_Warehouse();
    } else if (Current_Page == kStation) {
        stationPage->Clear_Station();
    } else if (Current_Page == kZone) {
        zonePage->txtZoneCode->clear();
        zonePage->txtZoneName->clear();
        zonePage->Clear_Zone_Fields();
    } else if (Current_Page == kLocSetup) {
        aislePage->Clear_Aisle_Fields();
    } else if (Current_Page == kLocMaint) {
        locationPage->Clear_Location_Fields();
    } else if (Current_Page == kLocLite) {
        litePage->Clear_Lite_Fields();
    }
}

void frmWhseSetup::cmdDelete()
{
    if (!Has_Text(txtWhse->text()))
        return;
    if (Current_Page == kWarehouse)
        warehousePage->Delete_Warehouse();
    else if (Current_Page == kStation)
        stationPage->Delete_Station();
    else if (Current_Page == kZone)
        zonePage->Delete_Zone();
    else if (Current_Page == kLocSetup)
        aislePage->Delete_Aisle_Definition();
    else if (Current_Page == kLocMaint)
        locationPage->Delete_Locations();
    else if (Current_Page == kLocLite)
        litePage->Delete_Lite_Location();
    cmdClear();
    Refresh_Page_List();
}

void frmWhseSetup::cmdSave()
{
    if (Current_Page == kWarehouse)
        warehousePage->Update_Warehouse();
    else if (Current_Page == kStation)
        stationPage->Save_Station();
    else if (Current_Page == kZone)
        zonePage->Save_Zone();
    else if (Current_Page == kLocSetup)
        aislePage->Save_Aisle_Definition();
    else if (Current_Page == kLocMaint)
        locationPage->Redefine_Locations();
    else if (Current_Page == kLocLite)
        litePage->Redefine_Lite_Location();
    Refresh_Page_List();
}

void frmWhseSetup::cmdHelp()
{
    Show_Help(QStringLiteral("WHSE_SETUP"));
}

// ---- the shared list ----------------------------------------------------------

void frmWhseSetup::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    const int row = Grid->Row();
    if (Current_Page == kWarehouse) {
        lastRow() = Highlight_Grid_Row(lastRow(), Grid);
        txtWhse->setText(Grid->TextMatrix(row, 0));
        txtSelectedWhse->setText(Grid->TextMatrix(row, 0));
        warehousePage->Get_Warehouse();
        readAisleDigitLimit();
    } else if (Current_Page == kStation) {
        lastRow() = Highlight_Grid_Row(lastRow(), Grid);
        stationPage->txtStation->setText(Grid->TextMatrix(row, 0));
        stationPage->Load_Station();
    } else if (Current_Page == kZone) {
        lastRow() = Highlight_Grid_Row(lastRow(), Grid);
        zonePage->txtZoneCode->setText(Grid->TextMatrix(row, 0));
        if (zonePage->grdCheckIn->Rows() < 2) {
            Messages().showBox(Msg::Information, Program().App_Title,
                               QStringLiteral("Please define Check In stations for Warehouse ") + txtWhse->text());
            if (MainFrame *frame = mainFrame())
                frame->setButtonEnabled(QStringLiteral("cmdSave"), false);
        }
        if (zonePage->grdDespatch->Rows() < 2) {
            Messages().showBox(Msg::Information, Program().App_Title,
                               QStringLiteral("Please define Despatch Grids for Warehouse ") + txtWhse->text());
            if (MainFrame *frame = mainFrame())
                frame->setButtonEnabled(QStringLiteral("cmdSave"), false);
        }
        zonePage->Load_Zone();
    } else if (Current_Page == kLocSetup) {
        lastRow() = Highlight_Grid_Row(lastRow(), Grid);
        aislePage->cboAisle->setEditText(Grid->TextMatrix(row, 1));
        aislePage->txtBay_Start->setText(Grid->TextMatrix(row, 2));
        aislePage->Load_Aisle_Definition();
    } else if (Current_Page == kLocMaint) {
        lastRow() = Highlight_Grid_Row(lastRow(), Grid);
        locationPage->txtLocation->setText(Grid->TextMatrix(row, 2));
        locationPage->Load_Location_Record();
    } else if (Current_Page == kLocLite) {
        lastRow() = Highlight_Grid_Row(lastRow(), Grid);
        litePage->txtLiteLocation->setText(Grid->TextMatrix(row, 0));
        litePage->Load_Lite_Record();
    }
}

void frmWhseSetup::Grid_DblClick()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    if (Current_Page != kLocSetup && Current_Page != kLocMaint)
        return;
    const int row = Grid->Row();
    const QString mark = Grid->TextMatrix(row, 0).trimmed() == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N");
    Grid->setTextMatrix(row, 0, mark);
    if (Current_Page == kLocSetup)
        aislePage->toggleGenerateMark(row);
}

} // namespace wms

#include "moc_frmWhseSetup.cpp"
