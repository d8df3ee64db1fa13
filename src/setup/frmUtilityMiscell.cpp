/*
 * Puts a set of small utilities behind one screen: a click in the menu grid picks a tool by its
 * code, and the buttons and the get, save, print and preview commands are then passed to that
 * tool. The tools come from UtilityToolRegistry and share one code box and one set of frames,
 * which are put back to a neutral state before the chosen tool's setUp adjusts them. Controls have
 * to be built before the tools are created, and the menu has to be loaded before the first
 * activation selects a row. An import log session is opened on load and closed on unload; in
 * between it supplies the data folder and takes log lines and files to move.
 */
#include "setup/frmUtilityMiscell.h"

#include "setup/UtilityImportLog.h"

#include "core/ControlState.h"
#include "core/Choosers.h"
#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmUtilityMiscell);

namespace {
using TypeCode::C;
// First argument of parameter_get in Load_Tool_Menu; it has to match the kind under which the menu
// rows are stored, or the menu comes back without them.
const QString kMenuKind = QStringLiteral("MISCELL_UTILITY_WMS");
} // namespace

// The layout is built before the tools because each factory receives this screen: a tool that
// reaches for a shared control while being constructed would otherwise find it unset.
frmUtilityMiscell::frmUtilityMiscell(QWidget *parent)
    : Screen(parent)
    , m_importLog(std::make_unique<ImportLogSession>())
{
    setObjectName(QStringLiteral("frmUtilityMiscell"));
    setWindowTitle(QStringLiteral("System Utility - Miscellaneous Tools"));
    setToolbarLetters(QStringLiteral(""));
    setCaptionFromStatusBar(true);
    buildLayout();
    createTools();
}

// Defined here, where UtilityImportLog.h is included, because std::unique_ptr needs the complete
// ImportLogSession type to delete it.
frmUtilityMiscell::~frmUtilityMiscell() = default;

void frmUtilityMiscell::buildLayout()
{
    grdMenu = makeNamed<FlexGrid>(this, QStringLiteral("grdMenu"));
    grdMenu->setMinimumWidth(260);

    fraCode = makeFrame(this, QStringLiteral("fraCode"));
    lblCode = makeLabel(fraCode, Translate(QStringLiteral("Client")), QStringLiteral("lblCode"));
    cboCode = makeCombo(fraCode, QStringLiteral("cboCode"));
    upperCaseTyping(cboCode);
    txtCode = makeLineEdit(fraCode, QStringLiteral("txtCode"));
    makeReadOnly(txtCode);
    {
        auto *g = new QGridLayout(fraCode);
        g->addWidget(lblCode, 0, 0);
        g->addWidget(cboCode, 0, 1);
        g->addWidget(txtCode, 0, 2);
        g->setColumnStretch(2, 1);
    }

    cmdUpdate = makeButton(this, QStringLiteral("cmdUpdate"), Translate(QStringLiteral("Process")));
    // Stays hidden until a tool shows it, and commonReset hides it again at each change of tool; a
    // tool that uses it should set its own caption.
    cmdUpdate2 = makeButton(this, QStringLiteral("cmdUpdate2"), QStringLiteral("Common Update Button 2"));
    cmdUpdate2->hide();

    // Must exist before buildSharedFrames runs, since that adds each frame to it.
    toolArea = new QVBoxLayout;
    buildSharedFrames();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdUpdate2);

    auto *right = new QVBoxLayout;
    right->addWidget(fraCode);
    right->addLayout(toolArea, 1);
    right->addLayout(buttons);

    auto *main = new QHBoxLayout(this);
    main->addWidget(grdMenu, 1);
    main->addLayout(right, 3);

    connect(grdMenu, &FlexGrid::cellClicked, this, [this] { grdMenu_Click(); });
    // The signal fires for text set by code as well as for typing, which is why cboCode_DropDown
    // clears the flag again after its lookup.
    connect(cboCode, &QComboBox::editTextChanged, this, [this] { m_codeChanged = true; });
    clientLookupBox(cboCode);
    cboCode->onDropDown = [this] { cboCode_DropDown(); };
    blankNameWhileTyped(cboCode, txtCode);
    onFocusOut(cboCode, [this] { cboCode_LostFocus(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdUpdate2, &QPushButton::clicked, this, [this] { cmdUpdate2_Click(); });
}

// Each frame starts hidden in the same tool area, and a tool's setUp shows the one it needs.
void frmUtilityMiscell::buildSharedFrames()
{
    UtilitySharedControls &s = m_shared;
    // A new shared frame should go through here too: commonReset hides just the frames in
    // m_frames, so one left out would stay visible under the next tool.
    auto addShared = [this](QGroupBox *frame) {
        toolArea->addWidget(frame);
        m_frames.append(frame);
        frame->hide();
    };

    s.fraMiscellaneous = makeFrame(this, QStringLiteral("fraMiscellaneous"));
    s.lblMsg = makeLabel(s.fraMiscellaneous, QStringLiteral("Miscellaneous Messages"), QStringLiteral("lblMsg"));
    s.lblMsg->setWordWrap(true);
    (new QVBoxLayout(s.fraMiscellaneous))->addWidget(s.lblMsg);
    addShared(s.fraMiscellaneous);

    s.fraPassWord = makeFrame(this, QStringLiteral("fraPassWord"), Translate(QStringLiteral("Password Required")));
    s.txtPassword = makeLineEdit(s.fraPassWord, QStringLiteral("txtPassword"));
    s.txtPassword->setEchoMode(QLineEdit::Password);
    (new QVBoxLayout(s.fraPassWord))->addWidget(s.txtPassword);
    addShared(s.fraPassWord);

    s.fraUndoOrder = makeFrame(this, QStringLiteral("fraUndoOrder"));
    s.lblOrder = makeLabel(s.fraUndoOrder, QStringLiteral("Sales Order"), QStringLiteral("lblOrder"));
    s.cboOrder = makeCombo(s.fraUndoOrder, QStringLiteral("cboOrder"));
    upperCaseTyping(s.cboOrder);
    s.lblConsignment = makeLabel(s.fraUndoOrder, Translate(QStringLiteral("Consignment Number")),
                                 QStringLiteral("lblConsignment"));
    s.txtConsignment = makeLineEdit(s.fraUndoOrder, QStringLiteral("txtConsignment"));
    s.chkEmailASN = makeCheck(s.fraUndoOrder, QStringLiteral("chkEmailASN"), Translate(QStringLiteral("Email ASN")));
    {
        auto *g = new QGridLayout(s.fraUndoOrder);
        g->addWidget(s.lblOrder, 0, 0);
        g->addWidget(s.cboOrder, 0, 1);
        g->addWidget(s.lblConsignment, 1, 0);
        g->addWidget(s.txtConsignment, 1, 1);
        g->addWidget(s.chkEmailASN, 2, 1);
        // The empty row below the fields takes the spare height, which keeps the fields together
        // at the top.
        g->setRowStretch(3, 1);
    }
    // The tool is looked up when the list is dropped, not when the handler is built, so the one
    // handler serves whichever tool is selected at that moment.
    s.cboOrder->onDropDown = [this] {
        if (UtilityTool *tool = currentTool())
            tool->orderDropDown();
    };
    addShared(s.fraUndoOrder);

    s.fraFileExport = makeFrame(this, QStringLiteral("fraFileExport"), QStringLiteral("Create Interface Files"));
    s.lblFilePrefile = makeLabel(s.fraFileExport, QStringLiteral("Filename Prefix"), QStringLiteral("lblFilePrefile"));
    s.txtFilePrefix = makeLineEdit(s.fraFileExport, QStringLiteral("txtFilePrefix"));
    s.lblFileExport = makeLabel(s.fraFileExport, QStringLiteral("Order No"), QStringLiteral("lblFileExport"));
    s.txtOrderNo = makeLineEdit(s.fraFileExport, QStringLiteral("txtOrderNo"));
    s.cmdDate = makeButton(s.fraFileExport, QStringLiteral("cmdDate"), QStringLiteral("..."));
    describeButton(s.cmdDate, Translate(QStringLiteral("Correct Date")));
    {
        auto *g = new QGridLayout(s.fraFileExport);
        g->addWidget(s.lblFilePrefile, 0, 0);
        g->addWidget(s.txtFilePrefix, 0, 1);
        g->addWidget(s.lblFileExport, 1, 0);
        // The order number box doubles as a date box: cmdDate writes the picked date into it.
        // commonReset hides that button, so a tool that wants a date has to show it.
        g->addWidget(withButton(s.txtOrderNo, s.cmdDate), 1, 1);
        g->setRowStretch(2, 1);
    }
    connect(s.cmdDate, &QPushButton::clicked, this, [this] { cmdDate_Click(); });
    addShared(s.fraFileExport);

    s.fraClrDespatch = makeFrame(this, QStringLiteral("fraClrDespatch"));
    s.lblDate = makeLabel(s.fraClrDespatch, QStringLiteral("Delivery Date To"), QStringLiteral("lblDate"));
    s.txtDelivery = makeLineEdit(s.fraClrDespatch, QStringLiteral("txtDelivery"));
    {
        auto *g = new QGridLayout(s.fraClrDespatch);
        g->addWidget(s.lblDate, 0, 0);
        g->addWidget(s.txtDelivery, 0, 1);
        g->setRowStretch(1, 1);
    }
    addShared(s.fraClrDespatch);

    s.fraProductDataSyn = makeFrame(this, QStringLiteral("fraProductDataSyn"), Translate(QStringLiteral("Product Details Synchronise")));
    s.txtFileName = makeLineEdit(s.fraProductDataSyn, QStringLiteral("txtFileName"));
    s.cmdFileName = makeButton(s.fraProductDataSyn, QStringLiteral("cmdFileName"), QStringLiteral("..."));
    describeButton(s.cmdFileName, Translate(QStringLiteral("File Name")));
    s.chkHeader = makeCheck(s.fraProductDataSyn, QStringLiteral("chkHeader"), Translate(QStringLiteral("Create Export File with Header")));
    s.lblProductData = makeLabel(s.fraProductDataSyn, QString(), QStringLiteral("lblProductData"));
    s.lblProductData->setWordWrap(true);
    {
        auto *g = new QGridLayout(s.fraProductDataSyn);
        addField(g, 0, 0, Translate(QStringLiteral("File Name")), withButton(s.txtFileName, s.cmdFileName));
        g->addWidget(s.chkHeader, 1, 1);
        g->addWidget(s.lblProductData, 2, 0, 1, 2);
        g->setRowStretch(3, 1);
    }
    connect(s.cmdFileName, &QPushButton::clicked, this, [this] { cmdFileName_Click(); });
    addShared(s.fraProductDataSyn);

    // Belongs to no layout and is hidden: it holds the warehouses of the client in cboCode, filled
    // by refreshClientWarehouses.
    s.cboWarehouse = makeCombo(this, QStringLiteral("cboWarehouse"), false);
    s.cboWarehouse->hide();
}

// One tool may answer to several codes. Keys are trimmed and upper-cased, so " abc " is stored as
// "ABC". If two tools claim one code, the later one takes it, though both stay in m_tools and
// still hear about client lookups.
void frmUtilityMiscell::createTools()
{
    for (const auto &factory : UtilityToolRegistry::instance().factories()) {
        UtilityTool *tool = factory(this);
        m_tools.append(tool);
        for (const QString &code : tool->codes())
            m_toolByCode.insert(code.trimmed().toUpper(), tool);
    }
}

// Normalises the code as createTools does, and gives a null pointer for an unknown code, so the
// result needs a test before use.
UtilityTool *frmUtilityMiscell::toolFor(const QString &code) const
{
    return m_toolByCode.value(code.trimmed().toUpper());
}

// ---- protocol -----------------------------------------------------------------

void frmUtilityMiscell::Form_Load()
{
    m_codeCheckEnabled = true;
    Load_Tool_Menu();
    // Arms Form_Activate, which selects the first tool once per load.
    m_firstActivation = true;
    // A result above zero is reported in a message below, but the screen still finishes loading.
    const int code = Open_Import_Logs();
    letWindowsRepaint();
    if (code > 0)
        Show_Message(QStringLiteral("Warning: Errors encountered when creating working directories."),
                     m_importLog->dataFolder() + QStringLiteral(" (Msg Code: ") + QString::number(code)
                         + QStringLiteral(")"),
                     Msg::Exclamation);
    // Set on load and not in commonReset, so switching tools does not by itself put the date back
    // to today.
    m_shared.txtDelivery->setText(shortDateText(QDate::currentDate()));
}

// Activation can happen many times; just the first one after a load selects a tool, so coming back
// to the screen leaves the user's tool and entries alone.
void frmUtilityMiscell::Form_Activate()
{
    if (!m_firstActivation)
        return;
    // Cleared before the click, so that another activation during the tool's setUp does not select
    // it a second time.
    m_firstActivation = false;
    // Row 0 is the heading, so two rows mean at least one tool. A row that is already current is
    // kept; otherwise row 1 is taken.
    if (grdMenu->Rows() >= 2) {
        if (grdMenu->Row() < 1)
            grdMenu->setRow(1);
        grdMenu_Click();
    }
}

// Ends the session that Form_Load opened.
void frmUtilityMiscell::Form_Unload()
{
    m_importLog->close();
}

void frmUtilityMiscell::cmdHelp()
{
    Show_Help(QStringLiteral("MISCELL_UTILITY"), this);
}

// ---- working folders and import log ---------------------------------------------

int frmUtilityMiscell::Open_Import_Logs()
{
    const SessionData *login = Current_Login();
    // Without a login the data path goes in empty, and so does the second folder when TEMP is not
    // set.
    return m_importLog->Open_Import_Logs(login ? login->DataPath : QString(),
                                         QString::fromLocal8Bit(qgetenv("TEMP")));
}

void frmUtilityMiscell::Write_Import_Log(const QString &kind, const QString &message)
{
    m_importLog->Write_Import_Log(kind, message);
}

QString frmUtilityMiscell::Move_Import_File(const QString &kind, const QString &file)
{
    return m_importLog->Move_Import_File(kind, file);
}

// ---- tool menu ------------------------------------------------------------------

void frmUtilityMiscell::Load_Tool_Menu()
{
    Setup_Gridbox(QStringLiteral("UTILITYMISCELMENU"), 1, grdMenu);
    const SessionData *login = Current_Login();
    // The user's group is the last argument, empty when nobody is logged in.
    Load_Grid(grdMenu, Procedure_Call_Text(QStringLiteral("parameter_get"))
                           .arg(kMenuKind, C)
                           .arg(QString(), C)
                           .arg(QStringLiteral("DESC"), C)
                           .arg(login ? login->User_Group : QString(), C)
                           .text());
    // Column 0 shows a running number, so the third tool reads "3". Columns 1 and 2 hold the code
    // and title that grdMenu_Click reads.
    for (int row = 1; row < grdMenu->Rows(); ++row)
        grdMenu->setTextMatrix(row, 0, QString::number(row));
}

// Undoes what the previous tool did to the shared controls, so a setUp needs to state just its
// differences. What is not listed here carries over, such as the text in txtOrderNo and
// txtFileName; a tool that changes anything else has to allow for that.
void frmUtilityMiscell::commonReset()
{
    setToolbarLetters(QStringLiteral(""));
    // The toolbar is redrawn just when this screen is the active one, so that its letters do not
    // replace those of another screen.
    if (activeForm() == this)
        Set_Toolbar(formName(), windowTitle(), toolbarLetters());
    fraCode->show();
    for (QGroupBox *frame : std::as_const(m_frames))
        frame->hide();
    cmdUpdate->setText(Translate(QStringLiteral("Process")));
    cmdUpdate->setEnabled(true);
    cmdUpdate->show();
    cmdUpdate2->hide();
    m_shared.lblFileExport->show();
    m_shared.txtOrderNo->show();
    m_shared.cmdDate->hide();
    m_shared.lblFilePrefile->setText(QStringLiteral("Filename Prefix"));
    m_shared.lblConsignment->hide();
    m_shared.txtConsignment->hide();
    m_shared.chkEmailASN->setChecked(false);
    m_shared.chkEmailASN->hide();
    m_shared.chkHeader->show();
    lblCode->setText(Translate(QStringLiteral("Client")));
    Default_Current_Client(cboCode, txtCode);
}

// Also called by Form_Activate for the first selection, so it works from the grid's current row
// and not from a clicked cell.
void frmUtilityMiscell::grdMenu_Click()
{
    if (grdMenu->Rows() < 2)
        return;
    m_menuRow = Highlight_Grid_Row(m_menuRow, grdMenu);
    // No tool row is current: the selection is cleared, and the shared controls stay as they are.
    if (m_menuRow < 1) {
        Selected_Tool.clear();
        Selected_Tool_Title.clear();
        return;
    }
    Selected_Tool = grdMenu->TextMatrix(m_menuRow, 1).trimmed().toUpper();
    Selected_Tool_Title = grdMenu->TextMatrix(m_menuRow, 2);
    // The reset has to come before setUp; the other way round it would hide the frames and undo
    // the captions the tool had just set.
    commonReset();
    if (UtilityTool *tool = currentTool())
        tool->setUp();
}

// ---- code field -----------------------------------------------------------------

void frmUtilityMiscell::refreshClientWarehouses(const QString &client)
{
    // Emptied first, so a blank client, or one without warehouses, does not keep the previous
    // client's list.
    emptyCombo(m_shared.cboWarehouse);
    if (!client.trimmed().isEmpty()) {
        Load_Warehouse_Combo(m_shared.cboWarehouse, client.trimmed(), QString());
        if (m_shared.cboWarehouse->count() > 0)
            m_shared.cboWarehouse->setCurrentIndex(0);
    }
}

void frmUtilityMiscell::cboCode_DropDown()
{
    // Opening a lookup can take the focus from the box; with the check off, cboCode_LostFocus does
    // not treat the half-typed text as a finished client code meanwhile.
    m_codeCheckEnabled = false;
    UtilityTool *tool = currentTool();
    // The tool goes first: true from codeDropDown means it has handled the list itself, and the
    // client lookup is skipped.
    if (!tool || !tool->codeDropDown()) {
        // Text left over from the last lookup is blanked, so that the search is not narrowed to
        // the client already chosen. After picking "ABC", a second drop searches on nothing;
        // typing "AB" first searches on "AB".
        if (!m_codeChanged)
            cboCode->setEditText(QString());
        QString search = cboCode->currentText();
        Select_Client(cboCode, search, QStringLiteral("CODE"), txtCode, false);
        const QString client = cboCode->currentText().trimmed();
        // Reset after the lookup, because blanking the box or filling in a chosen client sets the
        // flag through editTextChanged.
        m_codeChanged = false;
        // Every tool hears of the client, not just the selected one, so one chosen later can
        // already know it.
        for (UtilityTool *each : std::as_const(m_tools))
            each->clientLookedUp(client);
        refreshClientWarehouses(client);
    }
    m_codeCheckEnabled = true;
}

void frmUtilityMiscell::cboCode_LostFocus()
{
    if (!m_codeCheckEnabled)
        return;
    UtilityTool *tool = currentTool();
    // True from codeLeft means the tool has dealt with the code, which need not be a client then;
    // the name and warehouses are left alone.
    if (tool && tool->codeLeft())
        return;
    const QString client = cboCode->currentText().trimmed();
    // A blank code clears the name without asking the database.
    txtCode->setText(client.isEmpty() ? QString() : Get_Client_Field(client, QStringLiteral("client_name")));
    refreshClientWarehouses(client);
}

// ---- actions --------------------------------------------------------------------

void frmUtilityMiscell::cmdUpdate_Click()
{
    if (UtilityTool *tool = currentTool())
        tool->update();
    // A tool's hourglass (WaitCursor) ends with the action: the normal pointer is back.
}

void frmUtilityMiscell::cmdUpdate2_Click()
{
    if (UtilityTool *tool = currentTool())
        tool->update2();
}

// Like the other commands passed on here, it does nothing when no tool is selected.
void frmUtilityMiscell::cmdGet()
{
    if (UtilityTool *tool = currentTool())
        tool->getRecord();
}

void frmUtilityMiscell::cmdSave()
{
    if (UtilityTool *tool = currentTool())
        tool->saveRecord();
}

// Shares printRecord with cmdPreview; the argument is false for printing and true for a preview.
void frmUtilityMiscell::cmdPrint()
{
    if (UtilityTool *tool = currentTool())
        tool->printRecord(false);
}

void frmUtilityMiscell::cmdPreview()
{
    if (UtilityTool *tool = currentTool())
        tool->printRecord(true);
}

void frmUtilityMiscell::cmdDate_Click()
{
    // The popup's position is the button's lower left corner in this screen's coordinates: a
    // button 20 high at (300, 100) gives (300, 120).
    const QPoint at = m_shared.cmdDate->mapTo(this, QPoint(0, m_shared.cmdDate->height()));
    Popup_Date_Select(m_shared.txtOrderNo->text(), m_shared.txtOrderNo, {at.x(), at.y()});
}

void frmUtilityMiscell::cmdFileName_Click()
{
    const QString file = chooseFile(Translate(QStringLiteral("File Name")));
    // An empty name means no file was chosen, and the earlier one stays in the box.
    if (!file.isEmpty())
        m_shared.txtFileName->setText(file);
}

// The filter alternates description and pattern, divided by "|", so a new file type needs both
// parts.
QString frmUtilityMiscell::chooseFile(const QString &title)
{
    // The open dialog starts in the data folder.
    return chooseOpenFile(this, title, m_importLog->dataFolder(),
                          QStringLiteral("Comma Delimited File (*.csv)|*.csv|Text (*.txt)|*.txt|"
                                         "Excel Files(*.xls)|*.xls|All Files (*.*)|*.*"));
}

} // namespace wms

#include "moc_frmUtilityMiscell.cpp"
