/*
 * Runs one setup screen whose pages share a single list, a warehouse box and the toolbar. A tab
 * change sets Current_Page, and currentPage() turns that key into the page object to which the
 * commands and list clicks are passed. The text of txtWhse is the key behind the pages: without it
 * only the warehouse page may be opened or listed. Form_Load must come before the first
 * Form_Activate, which loads the mode's tabs, fills the warehouse in the two location modes and
 * shows the first page.
 */
#include "setup/frmWhseSetup.h"

#include "setup/WhseSetupAislePage.h"
#include "setup/WhseSetupLitePage.h"
#include "setup/WhseSetupLocationPage.h"
#include "setup/WhseSetupStationPage.h"
#include "setup/WhseSetupWarehousePage.h"
#include "setup/WhseSetupZonePage.h"
#include "setup/WhseSetupZoningPage.h"

#include "setup/LayoutRules.h"
#include "core/ControlState.h"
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

// The tab list each opening mode asks for (the third mode's menu option has
// an "s" that its tab-list key has not).
QString tabListKey(const QString &modeTag)
{
    if (modeTag == QLatin1String("g_fLocation"))
        return QStringLiteral("mnuLocation");
    if (modeTag == QLatin1String("g_fLocationLite"))
        return QStringLiteral("mnuLocationLite");
    // An empty or unknown tag also ends here, so a screen opened without a mode gets the full
    // setup list.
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
        // The key goes into the tab's data, apart from its caption, so a caption can be reworded
        // without losing the page it opens.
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
    // The key of every page: Clear puts the cursor in it when it is emptied.
    markKeyBox(txtWhse);
    auto *facility = new QHBoxLayout(fraFacility);
    facility->addWidget(txtWhse, 1);
    facility->addWidget(txtDescription, 3);

    cmdGenerate = makeNamed<QPushButton>(this, "cmdGenerate");
    cmdGenerate->setText(QStringLiteral("Generate Locations"));

    // Created after the list, the warehouse boxes and the generate button, which the pages reach
    // through their base class. The order in m_pages matters only if two pages share a key:
    // currentPage() returns the first match.
    warehousePage = new WhseSetupWarehousePage(this);
    stationPage = new WhseSetupStationPage(this);
    zonePage = new WhseSetupZonePage(this);
    aislePage = new WhseSetupAislePage(this);
    locationPage = new WhseSetupLocationPage(this);
    litePage = new WhseSetupLitePage(this);
    zoningPage = new WhseSetupZoningPage(this);
    m_pages = {warehousePage, stationPage, zonePage, aislePage, locationPage, litePage, zoningPage};

    fraLocationZone = makeNamed<QGroupBox>(this, "fraLocationZone");
    txtSelectedWhse = makeLineEdit(fraLocationZone, "txtSelectedWhse");
    makeReadOnly(txtSelectedWhse);
    zoningMap = new setup::LocationZoningMap(fraLocationZone, this, false);
    // A callback instead of a copied value, so the map gets the text the box holds at the moment
    // it asks.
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
    for (WhseSetupPage *page : m_pages) {
        if (page == zoningPage)
            continue; // its map lives in the zoning frame
        pages->addWidget(page->frame());
        page->frame()->hide();
    }
    pages->addWidget(cmdGenerate, 0, Qt::AlignRight);
    pages->addStretch();
    cmdGenerate->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(Grid, 1);
    left->addLayout(pages, 2);
    left->addWidget(fraLocationZone, 3);
    fraLocationZone->hide();
    // Kept because tabPage_Click changes the stretch of the page area within this column when the
    // zoning map comes to the front.
    leftColumn = left;
    pageFrames = pages;

    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addWidget(tabPage, 0, Qt::AlignTop);

    // Connected last: tabPage_Click walks m_pages and touches most of the controls built above, so
    // it must not run before they exist.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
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
    // Set on each load, so that the activation after it does the full set-up again.
    m_firstActivation = true;
}

void frmWhseSetup::Form_Activate()
{
    // Later activations change nothing, which keeps the tab in front and whatever has been typed.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    const QString mode = Tag(this);
    // Replacing the tabs moves the current index. With signals on, tabPage_Click could run on a
    // half-built list and before the warehouse is filled in below.
    tabPage->blockSignals(true);
    Load_Form_Control_Tabs(tabPage, tabListKey(mode));
    tabPage->blockSignals(false);
    // These modes need a warehouse before the first page shows, because tabPage_Click refuses any
    // page but WAREHOUSE while the box is empty.
    if (mode == QLatin1String("g_fLocation") || mode == QLatin1String("g_fLocationLite")) {
        txtWhse->setText(pickers::currentWarehouse());
        warehousePage->Get_Warehouse();
    }
    if (tabPage->count() > 0) {
        // QTabBar emits nothing when index 0 is already current, so the signal is blocked and the
        // handler called by hand: it runs once in either case.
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
    zonePage->Set_Page_Note();
    aislePage->Set_Page_Note();
    stationPage->Set_Status_Choices();
}

void frmWhseSetup::readAisleDigitLimit()
{
    Aisle_Digit_Limit = setup::aisleDigitLimit(Read_System_Config(QStringLiteral("LOC_AISLE_DIGIT"), QString()));
}

QString frmWhseSetup::warehouse() const
{
    return txtWhse->text();
}

WhseSetupPage *frmWhseSetup::currentPage() const
{
    for (WhseSetupPage *page : m_pages) {
        if (page->key() == Current_Page)
            return page;
    }
    return nullptr;
}

int &frmWhseSetup::lastRow()
{
    // Callers get a reference they may write through, so there must be an int even when no page in
    // front uses the list. It is set back to 0 on each such call, so a row number written earlier
    // does not come back.
    static int spare = 0;
    WhseSetupPage *page = currentPage();
    if (!page || !page->usesList()) {
        spare = 0;
        return spare;
    }
    return page->lastRow;
}

// ---- pages ------------------------------------------------------------------

void frmWhseSetup::tabPage_Click()
{
    // QTabBar counts from 0 and tabKey from 1: the third tab has index 2 and is asked for as 3.
    Current_Page = tabKey(tabPage, tabPage->currentIndex() + 1);
    const bool refused = Current_Page != kWarehouse && !Has_Text(txtWhse->text());
    if (refused) {
        // Blocked because this call is still running and goes on to show the first tab's page
        // itself. With the design tabs, choosing STATION with an empty box ends with index 0 and
        // WAREHOUSE.
        tabPage->blockSignals(true);
        tabPage->setCurrentIndex(0);
        tabPage->blockSignals(false);
        Current_Page = tabKey(tabPage, 1);
    }

    WhseSetupPage *page = currentPage();
    // When no page answers to the key, page is null and this loop hides all the frames.
    for (WhseSetupPage *each : m_pages)
        each->frame()->setVisible(each == page);
    // A page that does not use the list (the zoning map) covers it and the page area.
    const bool covers = page && !page->usesList();
    Grid->setVisible(!covers);
    fraFacility->setVisible(!covers);
    // The 2 repeats the stretch given in buildLayout. At 0 the page area gives its share of the
    // height to the zoning frame.
    leftColumn->setStretchFactor(pageFrames, covers ? 0 : 2);
    // Only the warehouse page lets the user type in the key, so it cannot be edited under a page
    // that depends on it.
    fraFacility->setEnabled(page == warehousePage);
    fraFacility->raise();
    cmdGenerate->setVisible(page == aislePage);
    if (page) {
        setToolbarLetters(page->toolbarLetters());
        page->showPage();
    }
    if (!page || page->listsOnShow())
        Refresh_Page_List();
    // Comes after the list is loaded, so the page opens with a cleared record beside its rows.
    cmdClear();
    // Said once the warehouse page shows again: the tab and its page agree while the box shows.
    if (refused)
        refuseAt(txtWhse, QStringLiteral("Please specify Facility ID."), {}, Msg::Critical);
}

void frmWhseSetup::Refresh_Page_List()
{
    // Returns before the rows are dropped, so the list stays as it is when there is no warehouse
    // to read for.
    if (Current_Page != kWarehouse && !Has_Text(txtWhse->text()))
        return;
    // Read before the rows go, since cutting the list to its title row loses the scroll position.
    // If row 40 was on top and the reload leaves 25 rows with the title, the list scrolls to row
    // 24, the last one.
    const int top = Grid->TopRow();
    Grid->setRows(1);
    if (WhseSetupPage *page = currentPage())
        page->loadList();
    if (Grid->Rows() > 1 && top > 1)
        Grid->setTopRow(qMin(top, Grid->Rows() - 1));
}

// ---- commands ---------------------------------------------------------------

void frmWhseSetup::cmdGet()
{
    if (WhseSetupPage *page = currentPage())
        page->getRecord();
}

void frmWhseSetup::cmdClear()
{
    if (WhseSetupPage *page = currentPage())
        page->clearRecord();
}

void frmWhseSetup::cmdDelete()
{
    if (!Has_Text(txtWhse->text()))
        return;
    if (WhseSetupPage *page = currentPage())
        page->deleteRecord();
    // deleteRecord returns no result, so the clearing and the reload follow in either case.
    cmdClear();
    Refresh_Page_List();
}

void frmWhseSetup::cmdSave()
{
    if (WhseSetupPage *page = currentPage()) {
        // Reset before each save so that an earlier refusal does not count. If it is set after
        // saveRecord, the list is not reloaded.
        page->saveDeclined = false;
        page->saveRecord();
        if (page->saveDeclined)
            return;
    }
    Refresh_Page_List();
}

void frmWhseSetup::cmdHelp()
{
    Show_Help(QStringLiteral("WHSE_SETUP"), this);
}

// ---- the shared list ----------------------------------------------------------

void frmWhseSetup::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    WhseSetupPage *page = currentPage();
    if (!page || !page->usesList())
        return;
    // The highlighted row is kept in the page, not in the screen, so one page's row number is not
    // used to unmark a row in another page's list.
    page->lastRow = Highlight_Grid_Row(page->lastRow, Grid);
    page->rowClicked(Grid->Row());
}

void frmWhseSetup::Grid_DblClick()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    WhseSetupPage *page = currentPage();
    if (!page || !page->marksRows())
        return;
    const int row = Grid->Row();
    // Only an "N" turns into "Y"; a blank or anything else becomes "N".
    const QString mark = Grid->TextMatrix(row, 0).trimmed() == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N");
    // Written before rowMarked, so the page finds the new mark when it reads the row.
    Grid->setTextMatrix(row, 0, mark);
    page->rowMarked(row);
}

} // namespace wms

#include "moc_frmWhseSetup.cpp"
