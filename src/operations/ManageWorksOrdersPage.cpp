// The console's works order mode: a warehouse's works orders by task type,
// re-prioritised or a task given another location.
#include "operations/ManagePages.h"
#include "operations/frmManage.h"

#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "session/SessionGlobals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

ManageWorksOrdersPage::ManageWorksOrdersPage(frmManage *console)
    : ManagePage(console, QStringLiteral("MNGWO"))
{
    m_frame = makeFrame(console, QStringLiteral("fraWorksOrders"));
    cboTaskType = makeCombo(m_frame, QStringLiteral("cboTaskType"), false);
    auto *fraLocation = makeFrame(m_frame, QStringLiteral("fraLocation"));
    lblLocation = makeLabel(fraLocation, QStringLiteral("Location"), QStringLiteral("lblLocation"));
    cboLocation = makeCombo(fraLocation, QStringLiteral("cboLocation"));
    upperCaseTyping(cboLocation);
    cmdLocation = makeButton(fraLocation, QStringLiteral("cmdLocation"), QStringLiteral("Change"));
    auto *fl = new QHBoxLayout(fraLocation);
    fl->addWidget(lblLocation);
    fl->addWidget(cboLocation);
    fl->addWidget(cmdLocation);
    auto *fw = new QGridLayout(m_frame);
    addField(fw, 0, 0, QStringLiteral("Task Type"), cboTaskType);
    fw->addWidget(fraLocation, 0, 2);

    // The locations depend on the task clicked, so they are looked up when the list is opened and
    // not when the page is shown.
    cboLocation->onDropDown = [this] { cboLocation_DropDown(); };
    connect(cmdLocation, &QPushButton::clicked, this, [this] { cmdLocation_Click(); });
}

// The console's shared client box is relabelled and filled with warehouses, so on this page the
// value picked there is a warehouse.
void ManageWorksOrdersPage::showPage()
{
    LookupCombo *client = clientBox();
    clientLabel()->setText(Translate(QStringLiteral("Warehouse")));
    Load_Facility_Combo(client, QStringLiteral("WAREHOUSE"));
    // If the user's own warehouse is not in the list, the session's current warehouse is written
    // in as text instead.
    if (!Find_In_List(Fetch_User_Warehouse(), client))
        client->setEditText(Globals().Current_Warehouse);
    cboTaskType->clear();
    // These words are sent to the query as they stand, so they are values as well as captions;
    // translating or rewording one would change what the procedure receives. ALL comes first and
    // is the default.
    cboTaskType->addItems({QStringLiteral("ALL"), QStringLiteral("PUTAWAY"), QStringLiteral("PICKS"),
                           QStringLiteral("REPLENISHMENT")});
    cboTaskType->setCurrentIndex(0);
}

// The batch bar offers the priority here, with its start and close actions switched off.
std::optional<ManageBar> ManageWorksOrdersPage::batchBar() const
{
    ManageBar bar;
    bar.priority = true;
    bar.startEnabled = bar.closeEnabled = false;
    return bar;
}

void ManageWorksOrdersPage::loadList()
{
    // One key names both the grid layout and the list wanted from the procedure, so the two have
    // to change together. On a fresh page the call carries HMNGWO, the warehouse, ALL and the
    // console's reference.
    const QString key = QStringLiteral("HMNGWO");
    Setup_Gridbox(key, 1, sharedList());
    m_console->Fill_List(Procedure_Call_Text(QStringLiteral("frmManage2_grid_get"))
                             .arg(key, C).arg(m_console->clientCode(), C).arg(cboTaskType->currentText(), C)
                             .arg(m_console->listReference(), C),
                         true);
}

// A click names the task whose location may change, and whether it is the
// location taken from or put to.
bool ManageWorksOrdersPage::rowChosen(int row)
{
    // The row is kept because cboLocation_DropDown reads the task's type from the grid later on.
    m_row = row;
    const FlexGrid *grid = sharedList();
    // The task number from column 0 lives in the combo's tag; both the location lookup and the
    // Change button take the task from there.
    setTag(cboLocation, grid->TextMatrix(row, 0));
    // The type is read from the last column, so a grid layout for this list must keep it there:
    // with 12 columns it is column 11.
    const QString type = grid->TextMatrix(row, grid->Cols() - 1);
    // Types P and R take stock from a location, S puts it to one. Task 1042 of type P reads "1042
    // Location From", while type S would read "1042 Location To".
    if (type == u"P" || type == u"R")
        lblLocation->setText(Tag(cboLocation) + u' ' + Translate(QStringLiteral("Location From")));
    else if (type == u"S")
        lblLocation->setText(Tag(cboLocation) + u' ' + Translate(QStringLiteral("Location To")));
    return true;
}

bool ManageWorksOrdersPage::chooseClient(const QString &search)
{
    Popup_Select(QStringLiteral("WAREHOUSE"), clientBox(), search, QString(), QString());
    return true;
}

void ManageWorksOrdersPage::cboLocation_DropDown()
{
    // The locations listed are the chosen task's: none chosen yet, none to list.
    if (Tag(cboLocation).trimmed().isEmpty()) {
        titledBox(QStringLiteral("Choose a task of the list first."), Msg::Information);
        return;
    }
    // The tag's number fetches the movement itself, which supplies the client and item that the
    // location list needs.
    const QString sql = Procedure_Call_Text(QStringLiteral("stock_movements_row_id_get")).arg(Tag(cboLocation), N);
    auto rows = ExecuteSQL(sql);
    // A failed call and an empty result end alike: the problem is logged with its SQL text and no
    // list opens.
    if (!rows || rows->rowCount() == 0) {
        Log_Runtime_Error(m_console->formName() + QStringLiteral(".cboLocation_DropDown"), sql, -1,
                          QStringLiteral("The task was not found."), QStringLiteral("operations"));
        return;
    }
    const QString client = rows->text(0, u"Client");
    const QString item = rows->text(0, u"Item_No");
    const FlexGrid *grid = sharedList();
    // The list may have been refilled since the click, so the remembered row is checked against
    // the present size. Row 8 kept from before a refill to 5 rows, or heading row 0, gives an
    // empty type, and then neither list below opens.
    const QString type = m_row > 0 && m_row < grid->Rows() ? grid->TextMatrix(m_row, grid->Cols() - 1) : QString();
    // For a pick or replenishment the choice is narrowed by the task's client and item within the
    // warehouse. The putaway branch passes neither, just the text typed so far and the warehouse.
    if (type == u"P" || type == u"R")
        Popup_Select_Row(QStringLiteral("STKQRYLOC2"), cboLocation, {client, item, m_console->clientCode()});
    else if (type == u"S")
        Popup_Select_Row(QStringLiteral("RECEIPT LOCATION"), cboLocation,
                         {QString(), cboLocation->currentText(), QString(), m_console->clientCode()});
}

void ManageWorksOrdersPage::cmdLocation_Click()
{
    // The location goes to the procedure as typed, with no check on this side; whether it is
    // acceptable is for the procedure's answer to say.
    const QString sql = Procedure_Call_Text(QStringLiteral("whse_task_location_change")).arg(signedOnUserId(), C)
                            .arg(Tag(cboLocation), N).arg(cboLocation->currentText(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(sql));
    // There are three ways not to succeed: the call failed, which has been reported already; the
    // procedure answered with a refusal, whose own text is shown; or it gave no answer, which gets
    // the fixed text.
    if (!answer.done()) {
        if (!answer.failed) // (a failed call was said by ExecuteSQL)
            Show_Message(answer.answered ? answer.sqlmsg : QStringLiteral("Error! The location was not changed."),
                         answer.sqlmsg2, Msg::Critical);
        return;
    }
    // The list is refreshed after a successful change alone; a refusal returns above and keeps the
    // typed location for another try.
    m_console->cmdGet();
}

// The sheet of the works order's movement: picks, a putaway's label or list, any other.
void ManageWorksOrdersPage::printDocument(const QString &reference, bool preview)
{
    // The reference is a works order number, and its movement code has to be read first because
    // the code decides which template is printed.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("generic_sp_get")).arg(QStringLiteral("works_orders"), C)
                               .arg(QStringLiteral("movement"), C).arg(QStringLiteral("works_order"), C)
                               .arg(reference, C));
    if (!rows || rows->rowCount() == 0) {
        Show_Message(QStringLiteral("Invalid Work Order."), reference, Msg::Critical);
        return;
    }
    const QString client = m_console->clientCode();
    const QString movement = rows->text(0, 0);
    QString templateName;
    if (movement == u"P") {
        templateName = Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_PICKS"), QString(), true);
    } else if (movement == u"S") {
        // The second button, No, is the default, so Enter leads to the putaway list and not to
        // labels.
        const int answer = askBox(QStringLiteral("Print Barcode Label (YES = Print Label, NO = Print Putaway List, CANCEL = Abort)?"),
                                  Msg::YesNoCancel | Msg::Question | Msg::DefaultButton2);
        // Cancel leaves before the report engine is touched, so nothing is printed or previewed.
        if (answer == Msg::Cancel)
            return;
        // The label is a system-wide template, while the list is looked up for the client code and
        // so may differ between them.
        templateName = answer == Msg::Yes ? Get_System_Report_Template(QStringLiteral("SYSRPT - PUTAWAY LABEL"))
                                          : Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_PUTAWAY"), QString(), true);
    } else {
        // Any code other than P or S ends up here, replenishment's R included.
        templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - GENERIC WORKORDER"));
    }
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    // Whichever template was chosen, it gets the works order number as its first parameter, so a
    // new template must expect it there.
    report.Parm_List(1, reference);
    preview ? report.Preview_Report() : report.Print_Report();
}

} // namespace wms
