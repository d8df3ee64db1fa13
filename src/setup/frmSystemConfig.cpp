/*
 * Runs the system configuration screen as a shell around a set of page objects. A click in the
 * menu grid stores the page key in Selected_Page, and currentPage turns that key into the page
 * that handles row clicks, save, delete, clear and print. The layout has to exist before the pages
 * are made, because addPage places their frames in its slots. Form_Load then fills the menu, and
 * the first Form_Activate opens its first row. A key without its own page goes to the general
 * parameter page, which works with the shared Selected_Parameter_Type and Parameter_Code_Length.
 */
#include "setup/frmSystemConfig.h"

#include "setup/SysConfigDocRefPage.h"
#include "setup/SysConfigLanguagePages.h"
#include "setup/SysConfigListPages.h"
#include "setup/SysConfigOrderTypePage.h"

#include "setup/SystemConfigPage.h"
#include "setup/SystemConfigPages.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/FormRouting.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmSystemConfig);

// A form carrying this tag is in first sign-on mode: Form_Load shows the command buttons and
// Form_Unload records the configuration as done. The tag must be set before Form_Load runs, or the
// buttons stay hidden.
const QString frmSystemConfig::kFirstSignOnTag = QStringLiteral("g_fFirstSignOn");

namespace {
using TypeCode::C;

// Compared directly with Selected_Page, which grdMenu_Click stores in upper case, so this constant
// must be upper case as well.
const QString kConfiguration = QStringLiteral("CONFIGURATION");
} // namespace

frmSystemConfig::frmSystemConfig(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmSystemConfig"));
    setWindowTitle(QStringLiteral("System Configuration Maintenance"));
    // These letters hold only until the first menu selection, when grdMenu_Click replaces them
    // with those of the chosen page.
    setToolbarLetters(QStringLiteral("CDVPS"));
    setCaptionFromStatusBar(true);
    buildLayout();
    createPages();
}

frmSystemConfig::~frmSystemConfig() = default;

void frmSystemConfig::buildLayout()
{
    grdMenu = makeNamed<FlexGrid>(this, "grdMenu");
    grdMenu->setMinimumWidth(200);

    fraParameter = makeFrame(this, "fraParameter");
    grdParameter = makeNamed<FlexGrid>(fraParameter, "grdParameter");
    Grid = makeNamed<FlexGrid>(fraParameter, "Grid");
    lblParameter = makeLabel(fraParameter, QStringLiteral("Selected Parameter"), QStringLiteral("lblParameter"));
    fraParam = makeFrame(fraParameter, "fraParam");
    txtCode = makeLineEdit(fraParam, "txtCode");
    txtDescription = makeLineEdit(fraParam, "txtDescription");
    cboValue = makeCombo(fraParam, "cboValue");
    lblValue = makeLabel(fraParam, QStringLiteral("Parameter Value"), QStringLiteral("lblValue"));
    lblMaker = makeLabel(fraParam, QString(), QStringLiteral("lblMaker"));
    lblUpdate = makeLabel(fraParam, QString(), QStringLiteral("lblUpdate"));
    {
        auto *g = new QGridLayout(fraParam);
        addField(g, 0, 0, QStringLiteral("Parameter Code"), txtCode);
        addField(g, 1, 0, QStringLiteral("Description"), txtDescription);
        g->addWidget(lblValue, 2, 0);
        g->addWidget(cboValue, 2, 1);
        addField(g, 3, 0, QStringLiteral("Updated By"), lblMaker);
        addField(g, 4, 0, QStringLiteral("Date Updated"), lblUpdate);
    }
    upperCaseTyping(txtCode);
    fraState = makeFrame(fraParameter, "fraState");
    cboCountry = makeCombo(fraState, "cboCountry");
    txtStateCode = makeLineEdit(fraState, "txtStateCode");
    txtStateName = makeLineEdit(fraState, "txtStateName");
    upperCaseTyping(txtStateCode);
    {
        auto *g = new QGridLayout(fraState);
        addField(g, 0, 0, QStringLiteral("Country"), cboCountry);
        addField(g, 1, 0, QStringLiteral("State Code"), txtStateCode);
        addField(g, 2, 0, QStringLiteral("State Name"), txtStateName);
    }
    {
        auto *v = new QVBoxLayout(fraParameter);
        auto *top = new QHBoxLayout;
        top->addWidget(grdParameter, 1);
        auto *right = new QVBoxLayout;
        right->addWidget(lblParameter);
        right->addWidget(Grid, 1);
        top->addLayout(right, 2);
        v->addLayout(top, 1);
        v->addWidget(fraParam);
        v->addWidget(fraState);
        // Starts empty; addPage fills it with the frames of pages hosted in this panel, so they
        // appear below the shared fields.
        parameterSlot = new QVBoxLayout;
        v->addLayout(parameterSlot);
    }

    fraProcedure = makeFrame(this, "fraProcedure");
    grdProcedure = makeNamed<FlexGrid>(fraProcedure, "grdProcedure");
    {
        auto *v = new QVBoxLayout(fraProcedure);
        v->addWidget(grdProcedure, 1);
        procedureSlot = new QVBoxLayout;
        v->addLayout(procedureSlot);
    }

    fraDocRef = makeFrame(this, "fraDocRef");
    grdSeries = makeNamed<FlexGrid>(fraDocRef, "grdSeries");
    grdDocRef = makeNamed<FlexGrid>(fraDocRef, "grdDocRef");
    txtSeqGroup = makeLineEdit(fraDocRef, "txtSeqGroup");
    makeReadOnly(txtSeqGroup);
    {
        auto *v = new QVBoxLayout(fraDocRef);
        auto *top = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        left->addWidget(grdSeries, 1);
        auto *seqGroupLabel = makeLabel(fraDocRef, QStringLiteral("Selected Option Description"));
        seqGroupLabel->setBuddy(txtSeqGroup);
        left->addWidget(seqGroupLabel);
        left->addWidget(txtSeqGroup);
        top->addLayout(left, 1);
        top->addWidget(grdDocRef, 3);
        v->addLayout(top, 1);
        docRefSlot = new QVBoxLayout;
        v->addLayout(docRefSlot);
    }

    cmdSaveButton = makeButton(this, QStringLiteral("cmdSaveButton"), QStringLiteral("&Save"));
    cmdDeleteButton = makeButton(this, QStringLiteral("cmdDeleteButton"), QStringLiteral("&Delete"));
    cmdClearButton = makeButton(this, QStringLiteral("cmdClearButton"), QStringLiteral("C&lear"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSaveButton);
    buttons->addWidget(cmdDeleteButton);
    buttons->addWidget(cmdClearButton);
    // Form_Load shows these buttons again only under the first sign-on tag.
    for (QPushButton *b : {cmdSaveButton, cmdDeleteButton, cmdClearButton})
        b->hide();

    pageArea = new QVBoxLayout;
    pageArea->addWidget(fraParameter, 1);
    pageArea->addWidget(fraProcedure, 1);
    pageArea->addWidget(fraDocRef, 1);
    // The button row must stay the last item, because addPage inserts unhosted frames at count() -
    // 1. With three panels and this row the count is 4, so the first such frame goes to index 3
    // and pushes the buttons to 4.
    pageArea->addLayout(buttons);

    auto *main = new QHBoxLayout(this);
    main->addWidget(grdMenu, 1);
    main->addLayout(pageArea, 4);

    connect(grdMenu, &FlexGrid::cellClicked, this, [this] { grdMenu_Click(); });
    connect(grdParameter, &FlexGrid::cellClicked, this, [this] { grdParameter_Click(); });
    // The page is looked up at the time of the click, so one connection serves whichever page is
    // selected. Row 0 is the heading and is ignored; the three grids below follow the same rule.
    connect(Grid, &FlexGrid::cellClicked, this, [this](int row) {
        if (SystemConfigPage *page = currentPage(); page && row >= 1)
            page->rowClicked(row);
    });
    connect(grdProcedure, &FlexGrid::cellClicked, this, [this](int row) {
        if (SystemConfigPage *page = currentPage(); page && row >= 1)
            page->procedureRowClicked(row);
    });
    connect(grdSeries, &FlexGrid::cellClicked, this, [this](int row) {
        if (SystemConfigPage *page = currentPage(); page && row >= 1)
            page->seriesRowClicked(row);
    });
    connect(grdDocRef, &FlexGrid::cellClicked, this, [this](int row) {
        if (SystemConfigPage *page = currentPage(); page && row >= 1)
            page->docRefRowClicked(row);
    });
    // textChanged also fires when code sets the text, so the check runs for values filled in by a
    // page as well as for typing.
    connect(txtCode, &QLineEdit::textChanged, this, [this] { txtCode_Change(); });
    connect(cmdSaveButton, &QPushButton::clicked, this, [this] { cmdSave(); });
    connect(cmdDeleteButton, &QPushButton::clicked, this, [this] { cmdDelete(); });
    connect(cmdClearButton, &QPushButton::clicked, this, [this] { cmdClear(); });
}

// The one place the pages are made. Pages of document serials, languages,
// task priorities, units, order types and devices are added here too.
void frmSystemConfig::createPages()
{
    // This page must stay registered under the empty key. pageFor falls back to that entry,
    // grdMenu_Click uses the result without a null check, and cmdGet, ParameterDelete and
    // StateDelete cast the entry to this class.
    addPage(new SystemConfigParameterPage(this)); // every key without a page of its own
    addPage(new SystemConfigKeysPage(this));      // CONFIGURATION
    addPage(new SystemConfigWorkdayPage(this));   // WORKDAY
    addPage(new SystemConfigProcedurePage(this)); // PROCEDURE
    addPage(new SystemConfigCompanyPage(this));   // COMPANY_DATA
    addPage(new SysConfigDocRefPage(this));       // DOC_REF
    addPage(new SysConfigOrderTypePage(this));    // ORDER_TYPE
    auto *captions = new SysConfigCaptionPage(this);
    addPage(captions);                            // LANGUAGE
    auto *language = new SysConfigLanguagePage(this);
    // The language page works with a text box that belongs to the caption page, so the caption
    // page has to be created first.
    language->setCaptionBox(captions->siteTextBox());
    addPage(language);                            // LANG_GROUP
    addPage(new SysConfigTaskPage(this));         // TASKS_SETUP
    addPage(new SysConfigUomPage(this));          // PRODUCT_UOM
    addPage(new SysConfigDevicePage(this));       // DEVICE_REGISTRY
    // Further pages: addPage(new ...Page(this));
}

void frmSystemConfig::addPage(SystemConfigPage *page)
{
    // Keys are stored in upper case because pageFor looks them up that way. A second page with the
    // same key would take over the lookups of the first.
    m_pages.insert(page->key().toUpper(), page);
    QWidget *frame = page->frame();
    // A page may have no frame of its own and work only with the shell's shared controls; it is
    // still registered above.
    if (!frame)
        return;
    switch (page->host()) {
    case SystemConfigPage::Host::Parameter:
        parameterSlot->addWidget(frame);
        break;
    case SystemConfigPage::Host::Procedure:
        procedureSlot->addWidget(frame);
        break;
    case SystemConfigPage::Host::DocRef:
        docRefSlot->addWidget(frame);
        break;
    case SystemConfigPage::Host::None:
        // Inserts before the button row, which is the last item of pageArea.
        pageArea->insertWidget(pageArea->count() - 1, frame, 1);
        break;
    }
    // Frames stay hidden until grdMenu_Click shows the one that belongs to the selected page.
    frame->hide();
}

SystemConfigPage *frmSystemConfig::pageFor(const QString &key) const
{
    // Trimming and upper-casing make " doc_ref " find DOC_REF. A missing key yields a null
    // pointer, which leads to the fallback below.
    if (SystemConfigPage *page = m_pages.value(key.trimmed().toUpper()))
        return page;
    return m_pages.value(QString());
}

SystemConfigPage *frmSystemConfig::currentPage() const
{
    // No page is shown before the first selection (an empty menu leaves it so).
    if (Selected_Page.isEmpty())
        return nullptr;
    return pageFor(Selected_Page);
}

bool frmSystemConfig::isParameterPage(const QString &key) const
{
    // A blank key is ruled out first, since pageFor would resolve it to the fallback page too.
    // WORKDAY has its own page and gives false; an unregistered key gives true.
    return !key.trimmed().isEmpty() && pageFor(key) == m_pages.value(QString());
}

// ---- protocol -----------------------------------------------------------------

void frmSystemConfig::Form_Load()
{
    Setup_Parameter_Grids();
    Load_Page_Menu();
    // Loading only fills the menu; this flag leaves the opening of the first page to
    // Form_Activate.
    m_firstActivation = true;
    if (Tag(this) == kFirstSignOnTag) {
        for (QPushButton *b : {cmdSaveButton, cmdDeleteButton, cmdClearButton})
            b->show();
    }
    hideAllPanels();
}

void frmSystemConfig::Form_Activate()
{
    if (!m_firstActivation)
        return;
    // Cleared before the menu is tested, so the first row is opened at most once per load. Later
    // activations keep the user's page and input, and an empty menu is not tried again.
    m_firstActivation = false;
    // Rows() includes the heading, so 2 means at least one entry. The row is set first because
    // grdMenu_Click reads it from the grid.
    if (grdMenu->Rows() >= 2) {
        grdMenu->setRow(1);
        grdMenu_Click();
        // The first page's letters, not the screen's own, are offered.
        Set_Toolbar(formName(), windowTitle(), toolbarLetters());
    }
}

void frmSystemConfig::Form_Unload()
{
    // The first-sign-on screen is shown once: closing it marks the database configured.
    if (Tag(this) == kFirstSignOnTag) {
        Run_Procedure(Procedure_Call_Text(QStringLiteral("upd_config"))
                          .arg(QStringLiteral("SYSTEM CONFIGURED"), C)
                          .arg(QStringLiteral("The first administrator has completed the system configuration (Y/N)"), C)
                          .arg(QStringLiteral("Y"), C)
                          .text(),
                      true);
    }
}

void frmSystemConfig::cmdHelp()
{
    Show_Help(QStringLiteral("frmSystemConfig"), this);
}

// ---- page menu ------------------------------------------------------------------

void frmSystemConfig::Setup_Parameter_Grids()
{
    Setup_Gridbox(QStringLiteral("SYSCONFIGPARAM"), 1, Grid);
    // The cast relies on createPages registering a SystemConfigWorkdayPage under WORKDAY; any
    // other class under that key would make it invalid.
    if (SystemConfigPage *workday = m_pages.value(QStringLiteral("WORKDAY")))
        static_cast<SystemConfigWorkdayPage *>(workday)->setupMonthGrid();
}

void frmSystemConfig::Load_Page_Menu()
{
    Setup_Gridbox(QStringLiteral("SYSCONFIGMENU"), 0, grdMenu);
    // grdMenu_Click takes the page key from column 0 and the title from column 1, so the loaded
    // rows must keep that order.
    Load_Grid(grdMenu, Procedure_Call_Text(QStringLiteral("config_system_group_get")).text());
}

void frmSystemConfig::hideAllPanels()
{
    // fraParam and fraState sit inside fraParameter but are hidden explicitly, so that showing the
    // outer frame does not bring them back for a page that has no use for them.
    for (QWidget *w : {static_cast<QWidget *>(fraParameter), static_cast<QWidget *>(fraProcedure),
                       static_cast<QWidget *>(fraDocRef), static_cast<QWidget *>(fraParam),
                       static_cast<QWidget *>(fraState)})
        w->hide();
    // as_const keeps the range loop from detaching the implicitly shared Qt container.
    for (SystemConfigPage *page : std::as_const(m_pages)) {
        if (QWidget *frame = page->frame())
            frame->hide();
    }
}

void frmSystemConfig::grdMenu_Click()
{
    if (grdMenu->Rows() < 2 || grdMenu->Row() < 1)
        return;
    // Keeps the user from clicking again while the page is being built. Any return added below
    // must enable the form first, or the screen stays dead.
    setEnabled(false);
    m_menuRow = Highlight_Grid_Row(m_menuRow, grdMenu);
    const int row = grdMenu->Row();
    Selected_Page = grdMenu->TextMatrix(row, 0).trimmed().toUpper();
    Selected_Page_Title = grdMenu->TextMatrix(row, 1);
    // The highlighted option row belonged to the previous page, so grdParameter_Click must not
    // pass it on as the old row.
    m_optionRow = 0;

    hideAllPanels();
    // A lock left by the previous page would otherwise remain, and txtCode_Change skips its check
    // while the field is locked.
    Set_Control_Locked(txtCode, false);

    SystemConfigPage *page = pageFor(Selected_Page);
    QGroupBox *host = nullptr;
    switch (page->host()) {
    case SystemConfigPage::Host::Parameter: host = fraParameter; break;
    case SystemConfigPage::Host::Procedure: host = fraProcedure; break;
    case SystemConfigPage::Host::DocRef: host = fraDocRef; break;
    // Such a page has its own frame directly in pageArea, so host stays null and no shared panel
    // is shown.
    case SystemConfigPage::Host::None: break;
    }
    if (host) {
        host->show();
        if (page->hostTitled())
            host->setTitle(Selected_Page_Title.trimmed());
    }
    if (QWidget *frame = page->frame())
        frame->show();

    setToolbarLetters(page->toolbarLetters());
    // The buttons follow the page's letters: "CS" enables Save and Clear but leaves Delete
    // disabled. This is done even while the buttons are hidden.
    cmdSaveButton->setEnabled(page->toolbarLetters().contains(QLatin1Char('S')));
    cmdDeleteButton->setEnabled(page->toolbarLetters().contains(QLatin1Char('D')));
    cmdClearButton->setEnabled(page->toolbarLetters().contains(QLatin1Char('C')));
    // The toolbar is changed only while this form is the active one, so that another form's
    // letters are not overwritten.
    if (activeForm() == this)
        Set_Toolbar(formName(), windowTitle(), toolbarLetters());

    page->showPage();
    // Set after showPage, so the menu title stands on this frame even if the page gave it another.
    fraParameter->setTitle(Selected_Page_Title.trimmed());
    // Clearing comes after showPage and empties cboValue, so values a page puts there in showPage
    // survive only if its clearRecord fills them in again.
    cmdClear();
    setEnabled(true);
}

void frmSystemConfig::grdParameter_Click()
{
    Setup_Parameter_Grids();
    // Leaves only the heading row. This happens before the row test, so old values disappear even
    // when no parameter is selected.
    Grid->setRows(1);
    if (grdParameter->Rows() < 2 || grdParameter->Row() < 1)
        return;
    const int row = grdParameter->Row();
    lblValue->setText(Translate(QStringLiteral("Parameter Value")));
    m_optionRow = Highlight_Grid_Row(m_optionRow, grdParameter);
    fraParameter->setEnabled(true);
    Selected_Parameter_Type = grdParameter->TextMatrix(row, 1).trimmed().toUpper();
    // Rounds the length in column 2 and clamps it to the qint16 range before the cast: 12.6
    // becomes 13, -5 becomes 0 and 40000 becomes 32767 instead of wrapping to a negative number.
    Parameter_Code_Length = qint16(qBound(0, qRound(To_Number(grdParameter->TextMatrix(row, 2))), 32767));
    lblParameter->setText(grdParameter->TextMatrix(row, 0));
    // The type, code length and label are already set here, so the page sees the new parameter and
    // not the previous one.
    if (SystemConfigPage *page = currentPage())
        page->optionRowChosen(row);
    cmdClear();
}

// ---- commands --------------------------------------------------------------------

void frmSystemConfig::cmdClear()
{
    // The value list is shared between pages, so the shell empties it itself and leaves the rest
    // to the page. Before the first selection there is no page and only this list is cleared.
    cboValue->clear();
    if (SystemConfigPage *page = currentPage())
        page->clearRecord();
}

void frmSystemConfig::cmdSave()
{
    if (SystemConfigPage *page = currentPage())
        page->saveRecord();
}

void frmSystemConfig::cmdDelete()
{
    if (SystemConfigPage *page = currentPage())
        page->deleteRecord();
}

void frmSystemConfig::cmdGet()
{
    // Every page but the workdays looks the code field's text up among the
    // codes of the chosen parameter type; a code not found clears the page.
    if (Selected_Page == QLatin1String("WORKDAY"))
        return;
    // Goes to the general parameter page whichever page is selected, not through currentPage.
    static_cast<SystemConfigParameterPage *>(m_pages.value(QString()))->getRecord();
}

void frmSystemConfig::cmdPrint()
{
    if (SystemConfigPage *page = currentPage())
        page->printRecord();
}

void frmSystemConfig::cmdPreview()
{
    if (SystemConfigPage *page = currentPage())
        page->previewRecord();
}

// ---- the shell's own routines ----------------------------------------------------

void frmSystemConfig::ParameterDelete()
{
    // Both the type and the code are needed to identify a record, so nothing is asked or deleted
    // while either is empty.
    if (Selected_Parameter_Type.isEmpty() || txtCode->text().trimmed().isEmpty())
        return;
    if (!Messages().askQuestion(Program().App_Title,
                                QStringLiteral("Delete code ") + txtCode->text().trimmed() + QStringLiteral(" of ")
                                    + Selected_Parameter_Type + QStringLiteral("?"),
                                true))
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("del_parameters"))
                      .arg(Selected_Parameter_Type, C)
                      .arg(txtCode->text().trimmed(), C)
                      .arg(Current_Login()->User_ID, C)
                      .text(),
                  true);
    // Reloads the codes of the same type, as the list would otherwise still show the deleted one.
    static_cast<SystemConfigParameterPage *>(m_pages.value(QString()))->Load_Parameter_List(Selected_Parameter_Type);
}

void frmSystemConfig::StateDelete()
{
    if (txtStateCode->text().trimmed().isEmpty())
        return;
    if (!Messages().askQuestion(Program().App_Title,
                                QStringLiteral("Delete state ") + txtStateCode->text().trimmed() + QStringLiteral(" of ")
                                    + cboCountry->currentText().trimmed() + QStringLiteral("?"),
                                true))
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("country_state_delete"))
                      .arg(cboCountry->currentText().trimmed(), C)
                      .arg(txtStateCode->text().trimmed(), C)
                      .arg(Current_Login()->User_ID, C)
                      .text(),
                  true);
    // The fields may be cleared only now, because the question and the procedure call above read
    // the country and state code from them.
    cmdClear();
    static_cast<SystemConfigParameterPage *>(m_pages.value(QString()))->Load_State_List();
}

void frmSystemConfig::Print_Parameter_List(bool preview)
{
    auto &report = Report_Engine();
    report.reportName(QStringLiteral("Parameter List.Rpt"));
    // The report receives the current type as its parameter 1, so Selected_Parameter_Type must be
    // set before printing or previewing.
    report.Parm_List(1, Selected_Parameter_Type);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmSystemConfig::Load_StoredProcedure(QComboBox *list, const QString &type, const QString &option)
{
    // The wms:: prefix is required: inside the class the plain name finds this three-argument
    // member, which hides the free function. The wrapper adds the form name as the fourth
    // argument.
    wms::Load_StoredProcedure(list, type, option, formName());
}

// ---- field checks ----------------------------------------------------------------

void frmSystemConfig::txtCode_Change()
{
    // Codes on the CONFIGURATION page are not held to a parameter type's length, and a locked
    // field cannot be typed in, so neither is checked.
    if (Selected_Page == kConfiguration || isControlLocked(txtCode))
        return;
    // The limit is the one grdParameter_Click last stored, so it follows the chosen parameter row.
    Validate_Key_Field(txtCode, Parameter_Code_Length);
}

} // namespace wms

#include "moc_frmSystemConfig.cpp"
