/*
 * Maintains the report catalogue: the user picks a report type and a report, then edits either its
 * definition and group access or its parameters. The type tab sets Selected_Report_Type and
 * Template_Folder, which the catalogue queries and template checks use. A click in Grid leads
 * through Get_Report_Definition to the bound fields, the parameter grid and the access list.
 * cmdSave, cmdDelete and cmdClear act on the page that tabOption shows. Clearing on the parameter
 * page keeps the loaded report, because the parameter calls send its id or name.
 */
#include "output/frmReportSetup.h"

#include "core/DocumentFind.h"
#include "core/ScreenKit.h"
#include "core/PickerButton.h"
#include "output/ReportClass.h"
#include "output/frmReport.h"
#include "output/ReportPaths.h"
#include "output/ReportPrinters.h"

#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmReportSetup);

namespace {

// Each string is both the data of a type tab and the report type sent to the database, so it is a
// key and not display text. The visible titles are given separately in Load_Report_Types.
const QString kSite = QStringLiteral("SITE REPORTS");
const QString kStandard = QStringLiteral("VANTREL REPORTS");
const QString kDadari = QStringLiteral("DADARI REPORTS");
const QString kSystem = QStringLiteral("SYSTEM REPORTS");

QString sqlSetupText(const QString &value)
{
    return SQL_Value(value, TypeCode::C);
}

} // namespace

// Builds the widgets and the field binding first and connects the signals last, so that adding the
// tabs here sets off no handler. The data is read later, in Form_Load.
frmReportSetup::frmReportSetup(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmReportSetup"));
    setWindowTitle(tr("Reports Menu Setup"));
    setToolbarLetters(QStringLiteral("CDGS"));
    setCaptionFromStatusBar(true);

    tabReportType = new QTabBar(this);
    tabReportType->setObjectName(QStringLiteral("tabReportType"));
    // A placeholder: Load_Report_Types removes it before adding the types the user may see.
    tabReportType->addTab(tr("Report Type"));
    tabOption = new QTabBar(this);
    tabOption->setObjectName(QStringLiteral("tabOption"));
    tabOption->addTab(tr("Report"));
    // pageKey reads this data, so a page is known by its key and its title can be translated
    // freely.
    tabOption->setTabData(0, QStringLiteral("REPORT"));
    tabOption->setTabToolTip(0, tr("Report Definition"));
    tabOption->addTab(tr("Parameters"));
    tabOption->setTabData(1, QStringLiteral("PARAMETER"));
    tabOption->setTabToolTip(1, tr("Report Parameter Maintenance"));

    fraReport = new QGroupBox(this);
    fraReport->setObjectName(QStringLiteral("fraReport"));
    txtReportID = makeLineEdit(fraReport, QStringLiteral("txtReportID"));
    txtReportID->setToolTip(tr("System Conrol Number"));
    txtReport = makeLineEdit(fraReport, QStringLiteral("txtReport"));
    txtReport->setToolTip(tr("Report Name must be unique. And prefixed with site name to prevent overwritten during update."));
    markKeyBox(txtReport); // a report's definition is found by its name
    auto *reportRow = new QGridLayout(fraReport);
    reportRow->addWidget(makeLabel(fraReport, tr("Report ID")), 0, 0);
    reportRow->addWidget(txtReportID, 0, 1);
    reportRow->addWidget(makeLabel(fraReport, tr("Report Name")), 1, 0);
    reportRow->addWidget(txtReport, 1, 1);

    Grid = new FlexGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));

    fraDefinition = new QGroupBox(this);
    fraDefinition->setObjectName(QStringLiteral("fraDefinition"));
    txtTemplate = makeLineEdit(fraDefinition, QStringLiteral("txtTemplate"));
    txtTemplate->setToolTip(tr("Max Length includes path string = 255"));
    txtTemplate->setMaxLength(255);
    cmdFileName = new QToolButton(fraDefinition);
    cmdFileName->setObjectName(QStringLiteral("cmdFileName"));
    cmdFileName->setText(QStringLiteral("..."));
    cmdFileName->setToolTip(tr("Click to select/change report template"));
    cboReportGroup = makeCombo(fraDefinition, QStringLiteral("cboReportGroup"));
    txtReportDescription = makeLineEdit(fraDefinition, QStringLiteral("txtReportDescription"));
    txtReportDescription->setMaxLength(255);
    // A catalogue's description reads whole (the demo's run to some 80 characters).
    fitNameText(txtReportDescription, 80);
    lstUserGroup = new QListWidget(fraDefinition);
    lstUserGroup->setObjectName(QStringLiteral("lstUserGroup"));
    lstUserGroup->setSelectionMode(QAbstractItemView::MultiSelection);
    cboPrinter = makeCombo(fraDefinition, QStringLiteral("cboPrinter"));
    auto *definition = new QGridLayout(fraDefinition);
    definition->addWidget(makeLabel(fraDefinition, tr("Selected Report Template")), 0, 0);
    definition->addWidget(txtTemplate, 0, 1);
    definition->addWidget(cmdFileName, 0, 2);
    markPickerButton(txtTemplate, cmdFileName);
    definition->addWidget(makeLabel(fraDefinition, tr("Report Group")), 1, 0);
    definition->addWidget(cboReportGroup, 1, 1, 1, 2);
    definition->addWidget(makeLabel(fraDefinition, tr("Description")), 2, 0);
    definition->addWidget(txtReportDescription, 2, 1, 1, 2);
    definition->addWidget(makeLabel(fraDefinition, tr("Output Printer Name")), 3, 0);
    definition->addWidget(cboPrinter, 3, 1, 1, 2);
    definition->addWidget(makeLabel(fraDefinition, tr("User Group Access")), 4, 0, Qt::AlignTop);
    definition->addWidget(lstUserGroup, 4, 1, 1, 2);

    fraParameter = new QGroupBox(tr("Report Parameters"), this);
    fraParameter->setObjectName(QStringLiteral("fraParameter"));
    cboParameter = new QComboBox(fraParameter);
    markKeyBox(cboParameter); // a report's parameter is keyed by its code
    cboParameter->setObjectName(QStringLiteral("cboParameter"));
    cboParameter->setEditable(true);
    // Codes may be typed, and NoInsert keeps the typed ones from joining the list.
    cboParameter->setInsertPolicy(QComboBox::NoInsert);
    cboFlag = new QComboBox(fraParameter);
    cboFlag->setObjectName(QStringLiteral("cboFlag"));
    txtFixedValue = makeLineEdit(fraParameter, QStringLiteral("txtFixedValue"));
    txtSeq = makeLineEdit(fraParameter, QStringLiteral("txtSeq"));
    // The number is filled in only by a click in grdParameter, so it is empty for an entry that
    // did not come from the grid.
    txtSeq->setReadOnly(true);
    Set_Control_Enabled(txtSeq, false, 1);
    grdParameter = new FlexGrid(fraParameter);
    grdParameter->setObjectName(QStringLiteral("grdParameter"));
    lblNote = new QLabel(fraParameter);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    auto *parameter = new QGridLayout(fraParameter);
    parameter->addWidget(makeLabel(fraParameter, tr("Parameter")), 0, 0);
    parameter->addWidget(cboParameter, 0, 1);
    parameter->addWidget(makeLabel(fraParameter, tr("Seq")), 0, 2);
    parameter->addWidget(txtSeq, 0, 3);
    parameter->addWidget(makeLabel(fraParameter, tr("Flag")), 1, 0);
    parameter->addWidget(cboFlag, 1, 1);
    parameter->addWidget(makeLabel(fraParameter, tr("Fixed Value")), 1, 2);
    parameter->addWidget(txtFixedValue, 1, 3);
    parameter->addWidget(grdParameter, 2, 0, 1, 4);
    parameter->addWidget(makeLabel(fraParameter, tr("Note")), 3, 0, Qt::AlignTop);
    parameter->addWidget(lblNote, 3, 1, 1, 3);

    auto *right = new QVBoxLayout;
    right->addWidget(tabOption);
    right->addWidget(fraReport);
    // Both panels have the same stretch, since tabOption_Click shows one and hides the other in
    // the same space.
    right->addWidget(fraDefinition, 1);
    right->addWidget(fraParameter, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(Grid, 1);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabReportType);
    layout->addLayout(body, 1);

    // The report definition, listed once for loading, clearing and saving.
    m_definition.bind(txtReportID, QStringLiteral("report_id"))
        .bind(txtReport, QStringLiteral("report_name"))
        .bind(txtTemplate, QStringLiteral("template_name"))
        .bind(cboReportGroup, QStringLiteral("report_group"))
        .bind(txtReportDescription, QStringLiteral("report_description"))
        .bind(cboPrinter, QStringLiteral("dest_printer"));

    // The signal is sent before the bar itself switches tabs. The index is therefore set here
    // first, because tabReportType_Click reads the current tab.
    connect(tabReportType, &QTabBar::tabBarClicked, this, [this](int index) {
        tabReportType->setCurrentIndex(index);
        tabReportType_Click();
    });
    // currentChanged is silent when the index stays the same, so code that must refresh the page
    // calls tabOption_Click itself.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
    connect(grdParameter, &FlexGrid::cellClicked, this, [this] { grdParameter_Click(); });
    connect(cmdFileName, &QToolButton::clicked, this, &frmReportSetup::cmdFileName_Click);
    // Neither combo gets a list when the screen loads; opening one asks for a printer or a report
    // group at that moment.
    cboPrinter->onDropDown = [this] { cboPrinter_DropDown(); };
    cboReportGroup->onDropDown = [this] { cboReportGroup_DropDown(); };
    connect(cboFlag, &QComboBox::currentIndexChanged, this, &frmReportSetup::cboFlag_Click);
    // Spaces at the ends do not count. A name of 53 characters brings the message and is cut to
    // 50; setText then fires this handler again, which finds 50 and does nothing.
    connect(txtReport, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.trimmed().size() > 50) {
            titledBox(QStringLiteral("Error! Report Name Limited 50 Characters "), Msg::Critical);
            txtReport->setText(text.trimmed().left(50));
        }
    });
}

frmReportSetup::~frmReportSetup() = default;

// The answer opens the report id for editing and, for report types other than kSite, the parameter
// panel.
bool frmReportSetup::isMakerUser() const
{
    return isSupportUser();
}

QString frmReportSetup::pageKey() const
{
    return tabOption->tabData(tabOption->currentIndex()).toString();
}

// ---------------------------------------------------------------- loading

void frmReportSetup::Form_Load()
{
    // Both folders are known before the type tabs are built, because choosing a type picks one of
    // them as Template_Folder.
    Template_Folder = Current_Login()->ReportPath;
    DADARI_Folder = Read_System_Config(QStringLiteral("DADARIPATH"), QString());
    Setup_Report_Grids();
    Load_Report_Types();
    Load_Parameter_Codes();
    Load_Authorised_Group_Combo(lstUserGroup, Current_Login()->User_Group);
    cboFlag->clear();
    // frmReport acts on these letters: M marks the label, F shows the stored fixed value and D
    // fills in the user's own data. O has no branch there, so the flag itself changes nothing.
    cboFlag->addItems({QStringLiteral("O"), QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("D")});
    cboFlag->setCurrentIndex(-1);
    tabOption_Click();
    Set_Control_Enabled(txtReportID, isMakerUser(), 1);
    txtReportID->setReadOnly(!isMakerUser());
    lblNote->setText(Translate(QStringLiteral("Deletion - selected parameter plus those below ")
                               + QStringLiteral("are deleted as insert Is not allowed.")));
}

void frmReportSetup::Setup_Report_Grids()
{
    Setup_Gridbox(QStringLiteral("REPORTMENU"), 0, Grid);
    Setup_Gridbox(QStringLiteral("REPORTPARAM"), 0, grdParameter);
}

void frmReportSetup::Load_Report_Types()
{
    while (tabReportType->count() > 0)
        tabReportType->removeTab(0);
    QFont bold = tabReportType->font();
    bold.setBold(true);
    tabReportType->setFont(bold);
    auto addType = [this](const QString &key, const QString &title) {
        const int index = tabReportType->addTab(title);
        tabReportType->setTabData(index, key);
    };
    addType(kSite, tr("UDF"));
    // The access level decides which types appear: below 40 only UDF, from 40 to 49 also Standard,
    // from 50 all four. From 50 the screen starts on the Standard tab, otherwise on the first one.
    const int level = Current_Login()->AccessLvl;
    if (level >= 40)
        addType(kStandard, tr("Standard"));
    if (level >= 50) {
        addType(kDadari, tr("DADARI"));
        addType(kSystem, tr("System"));
        tabReportType->setCurrentIndex(Find_Tab(kStandard, tabReportType) - 1);
    }
    // Level 45 gives two tabs of 2500 twips each; one tab or four get 1515. The style sheet needs
    // pixels, hence the conversion.
    const int twips = tabReportType->count() == 2 ? 2500 : 1515;
    tabReportType->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(FlexGrid::twipsToPixels(twips)));
    // Adding or selecting tabs in code does not send tabBarClicked, so the first type is loaded by
    // this call.
    tabReportType_Click();
}

void frmReportSetup::Load_Parameter_Codes()
{
    const auto rows = ExecuteSQL(QStringLiteral("system_report_parameter_get "));
    // Without an answer the list stays empty, USERGROUP included, but a code can still be typed.
    if (!rows || rows->rowCount() == 0)
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        cboParameter->addItem(rows->text(r, u"param_code"));
    // An empty entry goes to the front and USERGROUP to the end, whatever the database listed.
    // frmReport fills a USERGROUP row flagged D with the user's group.
    cboParameter->insertItem(0, QString());
    cboParameter->addItem(QStringLiteral("USERGROUP"));
    cboParameter->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- tabs

void frmReportSetup::tabReportType_Click()
{
    // Set before anything else, because the rights, the folder and the report list below depend on
    // the type.
    Selected_Report_Type = tabReportType->tabData(tabReportType->currentIndex()).toString();
    // Starts with the name locked and opens up by type. The report name can be edited for kSite
    // and kDadari, the parameter panel for kSite or by a support user.
    Set_Control_Enabled(txtReport, false, 1);
    fraParameter->setEnabled(isMakerUser());
    // Level 45 on the Standard tab keeps CG and level 50 gets CGDS, while kSite offers CDGS at any
    // level.
    QString letters = QStringLiteral("CG");
    if (Current_Login()->AccessLvl >= 50)
        letters += QStringLiteral("DS");
    Template_Folder = Current_Login()->ReportPath;
    if (Selected_Report_Type == kSite) {
        Set_Control_Enabled(txtReport, true, 1);
        fraParameter->setEnabled(true);
        letters = QStringLiteral("CDGS");
    } else if (Selected_Report_Type == kDadari) {
        Set_Control_Enabled(txtReport, true, 1);
        Template_Folder = DADARI_Folder;
    }
    // The letters stay with the screen, so that coming back to it offers
    // what this type allows and no more.
    setToolbarLetters(letters);
    // The toolbar is changed only while this screen is loaded and active, so that another screen's
    // buttons are not replaced.
    if (isLoaded() && activeForm() == this)
        Set_Toolbar(formName(), windowTitle(), letters);
    LoadReports(Selected_Report_Type);
    // The Report page has to be showing before cmdClear runs, as the definition is emptied only
    // there. With the Parameters page still open, the previous type's report would stay in the
    // fields.
    tabOption->setCurrentIndex(0);
    tabOption_Click();
    cmdClear();
}

void frmReportSetup::tabOption_Click()
{
    const QString key = pageKey();
    // The id and name are locked on the Parameters page, so the report that the parameters belong
    // to cannot be switched halfway.
    fraReport->setEnabled(key == QLatin1String("REPORT"));
    fraParameter->setVisible(key == QLatin1String("PARAMETER"));
    fraDefinition->setVisible(key == QLatin1String("REPORT"));
}

// ---------------------------------------------------------------- reading

void frmReportSetup::LoadReports(const QString &reportType)
{
    // The scroll position is carried over the reload. If row 40 was at the top and only 30 rows
    // come back, it is not restored, because that row no longer exists.
    const int top = Grid->TopRow();
    Grid->setRows(1);
    Load_Grid(Grid, QStringLiteral("system_report_get ") + sqlSetupText(signedOnUserId()) + QStringLiteral(", ")
                        + sqlSetupText(reportType) + QStringLiteral(", ") + sqlSetupText(QString()) + QStringLiteral(", ") + sqlSetupText(QString())
                        + QStringLiteral(", ") + sqlSetupText(QStringLiteral("REPORTMENU")), kCatalogueGridColumns);
    for (int r = 1; r < Grid->Rows(); ++r)
        Grid->setTextMatrix(r, 0, QString::number(r));
    if (top > 1 && top < Grid->Rows())
        Grid->setTopRow(top);
}

void frmReportSetup::Grid_Click()
{
    // The previous values are cleared and pending events handled before the new report is read. If
    // letEventsRun answers false, the method ends without using the grid.
    cmdClear();
    if (!letEventsRun(this))
        return;
    if (Grid->Rows() < 2)
        return;
    Previous_Report_Row = Highlight_Grid_Row(Previous_Report_Row, Grid);
    txtReport->setText(Grid->TextMatrix(Grid->Row(), 1));
    Get_Report_Definition(txtReport->text());
}

// Loads one report of the selected type by name: the bound fields, the parameter grid, then the
// groups with access. It serves both a click in the grid and cmdGet, where the name may have been
// typed.
void frmReportSetup::Get_Report_Definition(const QString &reportName)
{
    const auto rows = ExecuteSQL(QStringLiteral("system_report_get ") + sqlSetupText(signedOnUserId()) + QStringLiteral(", ")
                                 + sqlSetupText(Selected_Report_Type) + QStringLiteral(", ") + sqlSetupText(reportName));
    // A report not found leaves nothing of the report shown before to be
    // saved under its name.
    if (!documentFound(rows, txtReport, QStringLiteral("Report"), [this] {
            grdParameter->setRows(1);
            m_definition.clear();
            Clear_List_Selection(lstUserGroup);
            Clear_Parameter_Entry();
        }))
        return;
    // txtReport is one of the bound fields, so the access query below uses the name held in the
    // catalogue.
    m_definition.load(*rows);
    Load_Report_Parameters(reportName);

    const auto access = ExecuteSQL(QStringLiteral("exec get_report_access ") + sqlSetupText(Selected_Report_Type) + QStringLiteral(", ")
                                   + sqlSetupText(txtReport->text()));
    if (!access)
        return;
    // Each row names one group, and its entry is selected in a list that allows several
    // selections.
    for (int r = 0; r < access->rowCount(); ++r)
        Select_List_Items(lstUserGroup, access->text(r, u"User_Group"));
    if (access->rowCount() == 0)
        return;
    // NoUpdate takes the current row away without changing the groups just selected.
    lstUserGroup->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    lstUserGroup->update();
    QString templatePath = txtTemplate->text();
    QString folder = Template_Folder;
    Validate_Report_File(templatePath, folder);
}

// Leaves the fourth argument empty and sends REPORTPARAM as the fifth to list the report's
// parameters. grdParameter_Click makes the same call with a sequence number in the fourth place to
// read one of them.
void frmReportSetup::Load_Report_Parameters(const QString &reportName)
{
    Load_Grid(grdParameter, QStringLiteral("system_report_get ") + sqlSetupText(signedOnUserId()) + QStringLiteral(", ")
                                + sqlSetupText(Selected_Report_Type) + QStringLiteral(", ") + sqlSetupText(reportName) + QStringLiteral(", ")
                                + sqlSetupText(QString()) + QStringLiteral(", ") + sqlSetupText(QStringLiteral("REPORTPARAM")), kCatalogueGridColumns);
}

void frmReportSetup::grdParameter_Click()
{
    if (grdParameter->Rows() < 2)
        return;
    // Column 0 holds the sequence number; text that is not a whole number becomes 0.
    const int seq = grdParameter->TextMatrix(grdParameter->Row(), 0).trimmed().toInt();
    const auto rows = ExecuteSQL(QStringLiteral("system_report_get ") + sqlSetupText(signedOnUserId()) + QStringLiteral(", ")
                                 + sqlSetupText(Selected_Report_Type) + QStringLiteral(", ") + sqlSetupText(txtReport->text())
                                 + QStringLiteral(", ") + sqlSetupText(QString::number(seq)) + QStringLiteral(", ")
                                 + sqlSetupText(QStringLiteral("REPORTPARAM")));
    if (!rows || rows->rowCount() == 0)
        return;
    txtSeq->setText(rows->text(0, u"param_seq"));
    cboParameter->setEditText(rows->text(0, u"param_code"));
    // The flag is set before the fixed value, because a change to a flag other than F runs
    // cboFlag_Click, which empties txtFixedValue.
    cboFlag->setCurrentIndex(cboFlag->findText(rows->text(0, u"param_flag")));
    txtFixedValue->setText(rows->text(0, u"fixed_value"));
}

// ---------------------------------------------------------------- commands

void frmReportSetup::cmdGet()
{
    Get_Report_Definition(txtReport->text());
}

void frmReportSetup::cmdSave()
{
    if (pageKey() == QLatin1String("REPORT"))
        Save_Report_Definition();
    else if (pageKey() == QLatin1String("PARAMETER"))
        Save_Report_Parameter();
}

void frmReportSetup::cmdDelete()
{
    if (pageKey() == QLatin1String("REPORT"))
        Delete_Report_Definition();
    else if (pageKey() == QLatin1String("PARAMETER"))
        Delete_Report_Parameter();
    // Comes after the delete, which reads the id, name, code and sequence number from the boxes
    // emptied here.
    cmdClear();
}

// On the Report page the definition, the parameter grid and the group selection go as well. On the
// Parameters page only the entry fields are emptied, so another parameter can be entered for the
// same report.
void frmReportSetup::cmdClear()
{
    if (pageKey() == QLatin1String("REPORT")) {
        grdParameter->setRows(1);
        m_definition.clear();
        Clear_List_Selection(lstUserGroup);
    }
    Clear_Parameter_Entry();
}

void frmReportSetup::cmdHelp()
{
    Show_Help(QStringLiteral("REPORTS_SETUP"), this);
}

void frmReportSetup::Clear_Parameter_Entry()
{
    cboParameter->setCurrentIndex(-1);
    // The box can hold a typed code that matches no list item, so its text is emptied explicitly
    // along with the selection.
    cboParameter->setEditText(QString());
    cboFlag->setCurrentIndex(-1);
    txtSeq->clear();
    txtFixedValue->clear();
}

// Saves in two steps, the definition first and the group access after it. A template that fails
// the check, or a definition the database refuses, ends the method before the access rows are
// touched.
void frmReportSetup::Save_Report_Definition()
{
    QString templatePath = txtTemplate->text();
    // The template is looked for in the folder of the report type, where the
    // screen also reads it.
    QString folder = Template_Folder;
    if (!Validate_Report_File(templatePath, folder))
        return;
    // The values are fetched by column name through the binding, but the procedure receives them
    // by position, so the order below matters.
    const auto field = [this](const char *column) { return sqlSetupText(m_definition.text(QString::fromLatin1(column))); };
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(
        QStringLiteral("system_report_master_update ") + sqlSetupText(signedOnUserId()) + QStringLiteral(", ") + field("report_id")
        + QStringLiteral(", ") + sqlSetupText(Selected_Report_Type) + QStringLiteral(", ") + field("report_name")
        + QStringLiteral(", ") + field("report_group") + QStringLiteral(", ") + field("template_name")
        + QStringLiteral(", ") + field("dest_printer") + QStringLiteral(", ") + field("report_description")));
    if (!answer.answered)
        return;
    // The id the database answered with goes back into txtReportID, which the parameter and delete
    // calls send. This happens before the outcome is tested.
    m_definition.setText(QStringLiteral("report_id"), answer.text(u"report_id"));
    if (!answer.done()) {
        answer.show();
        return;
    }
    // Who may run the report: the rows of the groups this user may manage are
    // taken away and those of the listed groups written again, together (rows
    // of groups this user may not manage stay).
    QStringList granted, listed;
    // Two lists are built in one pass. With groups A, B and C shown and A and C selected, granted
    // goes out as A;C and listed as A;B;C.
    for (int i = 0; i < lstUserGroup->count(); ++i) {
        const QString group = lstUserGroup->item(i)->text().trimmed();
        listed << group;
        if (lstUserGroup->item(i)->isSelected())
            granted << group;
    }
    // Access rows are filed under a shorter type than the report itself: kDadari has its own, and
    // the other report types share REPORT.
    const QString accessType = Selected_Report_Type == kDadari ? QStringLiteral("DADARI") : QStringLiteral("REPORT");
    {
        TransactionScope scope;
        // The second call runs only if the delete worked, and a failed commit counts like a failed
        // call. The rollback then brings the old access rows back. The definition stays saved, as
        // it was stored before this scope began.
        const bool saved = Run_Procedure(QStringLiteral("delete_report_access ") + sqlSetupText(txtReport->text())
                                             + QStringLiteral(", ") + sqlSetupText(Selected_Report_Type),
                                         true)
            && Run_Procedure(QStringLiteral("report_access_update ") + sqlSetupText(signedOnUserId()) + QStringLiteral(", ")
                                 + sqlSetupText(accessType) + QStringLiteral(", ") + sqlSetupText(txtReport->text()) + QStringLiteral(", ")
                                 + sqlSetupText(granted.join(u';')) + QStringLiteral(", ") + sqlSetupText(listed.join(u';')),
                             true);
        if (!saved || !scope.commit()) {
            scope.rollback();
            Show_Message(QStringLiteral("Report access not saved."), txtReport->text(), Msg::Critical);
            return;
        }
    }
    // The database's answer is shown only here, once the definition and the access rows are both
    // stored.
    answer.show();
}

void frmReportSetup::Save_Report_Parameter()
{
    Run_Procedure(QStringLiteral("system_report_detail_update") + sqlSetupText(signedOnUserId()) + QStringLiteral(", ")
                  + sqlSetupText(txtReportID->text()) + QStringLiteral(", ") + sqlSetupText(cboParameter->currentText()) + QStringLiteral(", ")
                  + SQL_Value(txtSeq->text(), TypeCode::N) + QStringLiteral(", ") + sqlSetupText(txtFixedValue->text())
                  + QStringLiteral(", ") + sqlSetupText(cboFlag->currentText()));
    // The grid is read again while txtReport still names the report. cmdClear then empties just
    // the entry fields, since cmdSave comes here only from the Parameters page.
    Load_Report_Parameters(txtReport->text());
    cmdClear();
}

void frmReportSetup::Delete_Report_Definition()
{
    Run_Procedure(QStringLiteral("system_report_master_delete ") + sqlSetupText(signedOnUserId()) + QStringLiteral(", ")
                  + sqlSetupText(txtReportID->text()) + QStringLiteral(", ") + sqlSetupText(Selected_Report_Type) + QStringLiteral(", ")
                  + sqlSetupText(txtReport->text()));
    // The list is read again to show what the database now holds; cmdDelete clears the fields
    // afterwards.
    LoadReports(Selected_Report_Type);
}

void frmReportSetup::Delete_Report_Parameter()
{
    Run_Procedure(QStringLiteral("system_report_detail_delete ") + sqlSetupText(signedOnUserId()) + QStringLiteral(", ")
                  + sqlSetupText(txtReportID->text()) + QStringLiteral(", ") + sqlSetupText(cboParameter->currentText()) + QStringLiteral(", ")
                  + sqlSetupText(txtSeq->text()));
    // One delete can take several rows away, as lblNote tells the user, so the grid is reloaded as
    // a whole instead of dropping a single row.
    Load_Report_Parameters(txtReport->text());
}

// ---------------------------------------------------------------- entry fields

void frmReportSetup::useTemplateFile(const QString &path)
{
    // The full path goes in first and stays when the file lies outside the type's folder.
    txtTemplate->setText(path);
    // A template inside the type's folder is kept by its name there.
    QString folder = ReportPaths::normalise(Template_Folder);
    const QString chosen = ReportPaths::normalise(path);
    // The comparison ignores case. An empty folder is ruled out first, because any path starts
    // with empty text.
    if (!folder.isEmpty() && chosen.toUpper().startsWith(folder.toUpper())) {
        // With the folder /srv/reports and the path /srv/reports/site/a.rpt, where normalise
        // leaves both as they are, the rest is /site/a.rpt. The leading slash is then dropped and
        // site/a.rpt is kept. A folder that already ends in a slash gives site/a.rpt at once.
        QString rest = path.mid(folder.size());
        if (!folder.endsWith(u'/') && (rest.startsWith(u'/') || rest.startsWith(u'\\')))
            rest = rest.mid(1);
        txtTemplate->setText(rest);
    }
}

void frmReportSetup::cmdFileName_Click()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Report Template"), Template_Folder,
                                                      tr("Report templates (*.rpt);;All files (*)"));
    // Cancelling the dialog gives an empty path and leaves the template as it was.
    if (!path.isEmpty())
        useTemplateFile(path);
}

void frmReportSetup::cboPrinter_DropDown()
{
    if (!printerSystem().choosePrinter(this))
        return;
    // The screen may be closed while events run, so the combo is written only when letEventsRun
    // answers true.
    if (!letEventsRun(this))
        return;
    cboPrinter->setEditText(currentPrinter().deviceName);
}

// Only flag F takes a fixed value. Any other choice, no choice included, locks the box and empties
// it, so a leftover value is not saved under a flag that does not use it.
void frmReportSetup::cboFlag_Click()
{
    const bool fixed = cboFlag->currentText().trimmed() == QLatin1String("F");
    Set_Control_Enabled(txtFixedValue, fixed, 0);
    if (!fixed)
        txtFixedValue->clear();
}

void frmReportSetup::cboReportGroup_DropDown()
{
    Select_Parameter(QStringLiteral("REPORT GROUP"), cboReportGroup);
}

} // namespace wms

#include "moc_frmReportSetup.cpp"
