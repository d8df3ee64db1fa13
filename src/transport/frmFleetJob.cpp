/*
 * Lists transport jobs by tab and shows the clicked job with its lines, so that truck, driver,
 * dates and times can be assigned and the job printed. A tab sets Fleet_Job_Mode, which decides
 * how Load_Fleet_Jobs reads the list; a click passes client and order number to Show_Job, which
 * reads the job afresh and fills the detail boxes. Those boxes are then the only record of the
 * current job: loading the lines, saving and printing all take client and number from them. One
 * class serves two instances, one that manages and one that only inquires, told apart by the
 * form's tag in Form_Load.
 */
#include "transport/frmFleetJob.h"

#include "core/ControlState.h"
#include "core/UnsavedEdits.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmFleetJob);

namespace {
using TypeCode::C;
using TypeCode::DATE;

// The form's tag must equal this text exactly for the managing instance; any other tag gives the
// inquiry one.
const QString kManageTag = QStringLiteral("g_fFleetJobManage");

// The job list's columns, in the grid's order.
const char16_t *const kListColumns[] = {u"Order_No", u"Order_Status", u"Vehicle_no", u"etd_date", u"eta_date",
                                        u"Client", u"src_name", u"dest_name", u"no_line", u"no_package",
                                        u"Volume_ttl", u"weight_ttl", u"Carrier", u"trip_ref", u"ship_instruction"};

// A pick-up or delivery moment as the list shows it; empty for none.
QString listMoment(const ResultSet &rows, int row, QStringView column)
{
    // Tries the value as a date-time first and its text second. Text is cut to 19 characters, the
    // length of 2024-05-01T08:30:00, so whatever follows the seconds is dropped; that example is
    // shown as 2024-05-01 08:30.
    const QVariant value = rows.value(row, column);
    if (value.isNull())
        return {};
    QDateTime moment = value.toDateTime();
    if (!moment.isValid())
        moment = QDateTime::fromString(rows.text(row, column).left(19), Qt::ISODate);
    // Text that cannot be read as a moment is shown unchanged, so an odd value stays visible in
    // the list instead of turning into a blank.
    return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : rows.text(row, column);
}

// Turns a date box into a procedure argument. A box that holds no valid date yields an empty
// string value instead of an invalid QDate, and the callers pass either one with the DATE type.
QVariant boxDateValue(const QLineEdit *box)
{
    const QDate date = boxDate(box->text());
    return date.isValid() ? QVariant(date) : QVariant(QString());
}
} // namespace

frmFleetJob::frmFleetJob(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmFleetJob"));
    setWindowTitle(QStringLiteral("Fleet Jobs"));
    setToolbarLetters(QStringLiteral("CPSV"));

    tabOption = makeTabs(this, QStringLiteral("tabOption"), {});
    // The second text is the key that ends up in Fleet_Job_Mode. FLEET and JOBS are compared by
    // name in Load_Fleet_Jobs, and every key but FLEET is sent to the procedure, so a caption can
    // be reworded freely but a key cannot.
    addKeyedTab(tabOption, QStringLiteral("Fleet Current"), QStringLiteral("FLEET"), QStringLiteral("Current Job of Fleet"));
    addKeyedTab(tabOption, QStringLiteral("Fleet Jobs"), QStringLiteral("JOBS"));
    addKeyedTab(tabOption, QStringLiteral("Open"), QStringLiteral("OPEN"), QStringLiteral("Open Jobs"));
    addKeyedTab(tabOption, QStringLiteral("NEW"), QStringLiteral("ENTRY"), QStringLiteral("New / Unassigned Jobs"));
    addKeyedTab(tabOption, QStringLiteral("Close"), QStringLiteral("CLOSED"), QStringLiteral("Completed Job"));
    addKeyedTab(tabOption, QStringLiteral("All"), QStringLiteral("ALL"), QStringLiteral("All EXCEPT Closed Jobs"));

    auto dateBox = [](QWidget *parent, int index, const QString &tip) {
        QLineEdit *box = makeLineEdit(parent, QStringLiteral("txtDate(%1)").arg(index), 0, tip);
        makeReadOnly(box);
        return box;
    };
    auto button = [](QWidget *parent, const QString &name, const QString &opens) {
        QPushButton *b = makeButton(parent, name, QStringLiteral("..."));
        describeButton(b, opens);
        return b;
    };

    fraDate = makeFrame(this, QStringLiteral("fraDate"));
    txtQueryCode = makeLineEdit(fraDate, QStringLiteral("txtQueryCode"));
    makeReadOnly(txtQueryCode);
    cmdQueryCode = button(fraDate, QStringLiteral("cmdQueryCode"), QStringLiteral("Trucks"));
    txtDate[0] = dateBox(fraDate, 0, QString());
    txtDate[1] = dateBox(fraDate, 1, QString());
    // Buttons 0 and 1 belong to the query dates, 2 and 3 to the job's pick-up and delivery dates.
    // The detail frame does not exist yet at this point, so the last two start out on the form
    // itself.
    for (int i = 0; i < 4; ++i)
        cmdDate[i] = button(i < 2 ? static_cast<QWidget *>(fraDate) : this, QStringLiteral("cmdDate(%1)").arg(i),
                            QStringLiteral("Calendar"));
    auto *q = new QGridLayout(fraDate);
    addField(q, 0, 0, QStringLiteral("Query Fleet Code"), withButton(txtQueryCode, cmdQueryCode));
    addField(q, 0, 1, QStringLiteral("Date From"), withButton(txtDate[0], cmdDate[0]));
    addField(q, 0, 2, QStringLiteral("Date To"), withButton(txtDate[1], cmdDate[1]));

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));

    fraDetail = makeFrame(this, QStringLiteral("fraDetail"));
    // Moves the two job date buttons into the frame just created. As its children they are
    // disabled along with it when the instance may only inquire.
    cmdDate[2]->setParent(fraDetail);
    cmdDate[3]->setParent(fraDetail);
    auto readOnly = [this](const QString &name) {
        QLineEdit *box = makeLineEdit(fraDetail, name);
        makeReadOnly(box);
        return box;
    };
    txtJobNo = readOnly(QStringLiteral("txtJobNo"));
    txtJobDate = readOnly(QStringLiteral("txtJobDate"));
    txtStatus = readOnly(QStringLiteral("txtStatus"));
    txtClient = readOnly(QStringLiteral("txtClient"));
    txtVolume = readOnly(QStringLiteral("txtVolume"));
    txtVolume->setAlignment(Qt::AlignRight);
    txtWeight = readOnly(QStringLiteral("txtWeight"));
    txtWeight->setAlignment(Qt::AlignRight);
    // The two addresses are shown in multi-line boxes and are read-only, as they are no part of
    // what cmdSave sends.
    txtPickUp = makeNamed<QPlainTextEdit>(fraDetail, QStringLiteral("txtPickUp"));
    txtPickUp->setReadOnly(true);
    txtDeliverTo = makeNamed<QPlainTextEdit>(fraDetail, QStringLiteral("txtDeliverTo"));
    txtDeliverTo->setReadOnly(true);
    txtFleetCode = readOnly(QStringLiteral("txtFleetCode"));
    cmdFleetCode = button(fraDetail, QStringLiteral("cmdFleetCode"), QStringLiteral("Trucks"));
    txtDriver = makeLineEdit(fraDetail, QStringLiteral("txtDriver"), 20);
    upperCaseTyping(txtDriver);
    cmdDriver = button(fraDetail, QStringLiteral("cmdDriver"), QStringLiteral("Drivers"));
    txtDate[2] = dateBox(fraDetail, 2, QStringLiteral("Pick Up Date"));
    txtDate[3] = dateBox(fraDetail, 3, QStringLiteral("Delivery Date"));
    // Index 0 is the pick-up time and 1 the delivery time; they pair with date boxes 2 and 3, not
    // 0 and 1.
    for (int i = 0; i < 2; ++i) {
        txtTime[i] = makeLineEdit(fraDetail, QStringLiteral("txtTime(%1)").arg(i), 5, i == 0 ? QStringLiteral("Pick Up Time") : QString());
        makeReadOnly(txtTime[i]);
        cmdTime[i] = button(fraDetail, QStringLiteral("cmdTime(%1)").arg(i), QStringLiteral("Times"));
    }
    grdDetail = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdDetail"));
    auto *d = new QGridLayout(fraDetail);
    addField(d, 0, 0, QStringLiteral("Job Number"), txtJobNo);
    addField(d, 0, 1, QStringLiteral("Job Date"), txtJobDate);
    addField(d, 0, 2, QStringLiteral("Status"), txtStatus);
    addField(d, 1, 0, QStringLiteral("Client"), txtClient);
    addField(d, 1, 1, QStringLiteral("Volume (M3)"), txtVolume);
    addField(d, 1, 2, QStringLiteral("Weight (kg)"), txtWeight);
    addField(d, 2, 0, QStringLiteral("Pick Up"), txtPickUp);
    addField(d, 2, 1, QStringLiteral("Deliver To"), txtDeliverTo);
    addField(d, 3, 0, QStringLiteral("Fleet Code"), withButton(txtFleetCode, cmdFleetCode));
    addField(d, 3, 1, QStringLiteral("Driver / Captain"), withButton(txtDriver, cmdDriver));
    addField(d, 4, 0, QStringLiteral("DateTime From"), withButton(txtDate[2], cmdDate[2]));
    addField(d, 4, 1, QString(), withButton(txtTime[0], cmdTime[0]));
    addField(d, 5, 0, QStringLiteral("DateTime To"), withButton(txtDate[3], cmdDate[3]));
    addField(d, 5, 1, QString(), withButton(txtTime[1], cmdTime[1]));
    d->addWidget(grdDetail, 6, 0, 1, 6);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabOption);
    layout->addWidget(fraDate);
    layout->addWidget(Grid, 1);
    layout->addWidget(fraDetail, 1);

    // Connected after the tabs were added, so that building the tab bar, which makes its first tab
    // current, does not start a read from within the constructor.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
    for (int i = 0; i < 4; ++i)
        connect(cmdDate[i], &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(cmdTime[i], &QPushButton::clicked, this, [this, i] { cmdTime_Click(i); });
    connect(cmdFleetCode, &QPushButton::clicked, this, [this] { cmdFleetCode_Click(); });
    connect(cmdQueryCode, &QPushButton::clicked, this, [this] { cmdQueryCode_Click(); });
    connect(cmdDriver, &QPushButton::clicked, this, [this] { cmdDriver_Click(); });
    // The job's assignment the save sends (truck, driver, dates and times).
    watchRecordFieldsIn(fraDetail);
}

void frmFleetJob::Form_Load()
{
    // The instance's mode comes from the tag the menu gave it.
    m_manages = Tag(this) == kManageTag;
    // The inquiry instance loses the letter S from its toolbar, and its whole detail frame is
    // disabled below. cmdSave tests m_manages once more by itself.
    setToolbarLetters(m_manages ? QStringLiteral("CPSV") : QStringLiteral("CPV"));
    // The grids need their columns before the first load, because Load_Fleet_Jobs fills no more
    // columns than the grid has.
    Setup_Fleet_Grids();
    fraDetail->setEnabled(m_manages);
    tabOption->setCurrentIndex(0);
    // Called directly because QTabBar sends no currentChanged when the first tab is already the
    // current one; without this call the form would open with an empty list.
    tabOption_Click();
}

void frmFleetJob::Setup_Fleet_Grids()
{
    Setup_Gridbox(QStringLiteral("FLEETJOB1"), 3, Grid);
    Setup_Gridbox(QStringLiteral("FLEETJOB2"), 1, grdDetail);
}

// A change of tab drops the fleet code but keeps the query dates. The JOBS tab therefore always
// begins with the request for a code, and its list comes after cmdQueryCode has supplied one.
void frmFleetJob::tabOption_Click()
{
    txtQueryCode->clear();
    Fleet_Job_Mode = currentTabKey(tabOption);
    Load_Fleet_Jobs();
}

// Rebuilds the job list for the current mode. The old rows go first, so a refusal, a failed read
// or an empty answer leaves just the heading and never jobs from another tab.
void frmFleetJob::Load_Fleet_Jobs()
{
    Grid->setRows(1);
    // The remembered highlight belonged to the rows just removed.
    m_lastRow = 0;
    if (Fleet_Job_Mode == u"JOBS" && txtQueryCode->text().isEmpty()) {
        refuseAt(txtQueryCode, QStringLiteral("Please specify Query Fleet Code"), {}, Msg::Information);
        return;
    }
    std::optional<ResultSet> rows;
    // This read takes no arguments, so neither the fleet code nor the query dates narrow the list
    // on the FLEET tab.
    if (Fleet_Job_Mode == u"FLEET")
        rows = ExecuteSQL(QStringLiteral("fleet_current_job_get "));
    else
        rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("transport_orders_get"))
                              .arg(QString(), C)
                              .arg(QString(), C)
                              .arg(Fleet_Job_Mode, C)
                              .arg(txtQueryCode->text(), C)
                              .arg(boxDateValue(txtDate[0]), DATE)
                              .arg(boxDateValue(txtDate[1]), DATE));
    if (!rows || rows->isEmpty())
        return;
    for (int row = 0; row < rows->rowCount(); ++row) {
        // The row count before growing is the index of the new row: with only the heading present
        // it is 1, and the first job goes into row 1.
        const int at = Grid->Rows();
        Grid->setRows(at + 1);
        // Stops at the shorter of the column table and the grid, so a layout with fewer columns
        // just shows fewer values.
        for (int col = 0; col < int(std::size(kListColumns)) && col < Grid->Cols(); ++col) {
            const QStringView column(kListColumns[col]);
            // Positions 3 and 4 are etd_date and eta_date in kListColumns, the two shown as
            // moments. Reordering that table means changing these numbers and the cell positions
            // read in Grid_Click.
            Grid->setTextMatrix(at, col, col == 3 || col == 4 ? listMoment(*rows, row, column) : rows->text(row, column));
        }
    }
    Grid->setFixedRows(1);
}

void frmFleetJob::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    const int row = Grid->Row();
    // Column 5 is the client and column 0 the order number. Both are needed, as Show_Job looks a
    // job up by the pair.
    Show_Job(Grid->TextMatrix(row, 5), Grid->TextMatrix(row, 0));
}

// Reads one job with the procedure that also serves the list, here given only client and order. On
// a failed or empty read it returns false before any box changes, so the job shown before stays
// complete.
bool frmFleetJob::Show_Job(const QString &client, const QString &order)
{
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("transport_orders_get"))
                                                         .arg(client, C)
                                                         .arg(order, C));
    if (!rows || rows->isEmpty())
        return false;
    // Only the first row of the answer is used; the boxes describe a single job.
    auto cell = [&rows](const char16_t *column) { return rows->text(0, column); };
    txtJobNo->setText(cell(u"Order_No"));
    txtJobDate->setText(shownDate(cell(u"order_date")));
    txtStatus->setText(cell(u"Order_Status"));
    txtClient->setText(cell(u"Client"));
    txtVolume->setText(numberShown(cell(u"Volume_ttl")));
    txtWeight->setText(numberShown(cell(u"weight_ttl")));
    txtPickUp->setPlainText(cell(u"pick_UP"));
    txtDeliverTo->setPlainText(cell(u"DELIVER_TO"));
    txtFleetCode->setText(cell(u"Vehicle_no"));
    txtDriver->setText(cell(u"eq_driver"));
    // Date and time come in separate columns. Ten characters are the length of 2024-05-01, so a
    // time behind the date is cut off before the date is formatted.
    txtDate[2]->setText(shownDate(cell(u"etd_date").left(10)));
    txtTime[0]->setText(cell(u"etd_time"));
    txtDate[3]->setText(shownDate(cell(u"eta_date").left(10)));
    txtTime[1]->setText(cell(u"eta_time"));
    // Has to come after the boxes are filled, since the lines are looked up by the client and job
    // number standing in them.
    Load_Fleet_Job_Lines();
    return true;
}

void frmFleetJob::Load_Fleet_Job_Lines()
{
    grdDetail->setRows(1);
    // The last argument repeats the key that Setup_Fleet_Grids used for this grid's layout; keep
    // the two the same.
    Load_Grid(grdDetail, Procedure_Call_Text(QStringLiteral("tms_transport_detail_get"))
                             .arg(txtClient->text(), C)
                             .arg(txtJobNo->text(), C)
                             .arg(QString(), C)
                             .arg(QStringLiteral("FLEETJOB2"), C));
}

void frmFleetJob::cmdSave()
{
    // The inquiry instance shows jobs; only the managing one assigns.
    if (!m_manages)
        return;
    Result_Protocol answer;
    // Client and job number say which job is meant, the remaining values are its assignment. Each
    // date is followed by its own time, pick-up before delivery, and the arguments go by position.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("transport_order_assign"))
                      .arg(signedOnUserId(), C)
                      .arg(txtClient->text(), C)
                      .arg(txtJobNo->text(), C)
                      .arg(txtFleetCode->text(), C)
                      .arg(txtDriver->text(), C)
                      .arg(boxDateValue(txtDate[2]), DATE)
                      .arg(txtTime[0]->text(), C)
                      .arg(boxDateValue(txtDate[3]), DATE)
                      .arg(txtTime[1]->text(), C),
                  true, &answer);
    // The list is read again whether or not the assignment was accepted. This leaves the detail
    // boxes alone, so they still name the job when Show_Job needs it below.
    Load_Fleet_Jobs();
    // An assignment that was kept is shown as stored.
    if (answer.done(true))
        Show_Job(txtClient->text(), txtJobNo->text());
}

void frmFleetJob::cmdPrint()
{
    Print_Fleet_Job(false);
}

void frmFleetJob::cmdPreview()
{
    Print_Fleet_Job(true);
}

// Prints or previews the job in the detail boxes. The template is looked up for that client, and
// without one the method returns before the report engine is touched.
void frmFleetJob::Print_Fleet_Job(bool preview)
{
    const QString templateName = Get_Report_Template(txtClient->text(), QStringLiteral("REPORT_TEMPLATE_TO"), QString(), true);
    if (templateName.isEmpty())
        return;
    WaitCursor wait;
    Report_Engine().reportName(templateName);
    // Parameters are numbered by position, so the unused second one is still filled with an empty
    // text. All of them must be set before the preview or print call.
    Report_Engine().Parm_List(1, txtClient->text());
    Report_Engine().Parm_List(2, QString());
    Report_Engine().Parm_List(3, txtJobNo->text());
    Report_Engine().Parm_List(4, QStringLiteral("N"));
    if (preview)
        Report_Engine().Preview_Report();
    else
        Report_Engine().Print_Report();
}

// Serves all four dates: 0 and 1 are the query period, 2 and 3 the job's own dates. The calendar
// opens on today, and a new query date counts only from the next load of the list.
void frmFleetJob::cmdDate_Click(int index)
{
    // A cancelled calendar leaves the date as it was.
    const std::optional<QDate> chosen = Popup_Date(QDate::currentDate());
    if (chosen)
        txtDate[index]->setText(shortDateText(*chosen));
}

void frmFleetJob::cmdTime_Click(int index)
{
    Popup_Select(QStringLiteral("TIME_INTERVAL"), txtTime[index], txtTime[index]->text(), QString(), QString());
}

void frmFleetJob::cmdFleetCode_Click()
{
    Popup_Select_Row(QStringLiteral("EQUIPMENT"), txtFleetCode, {QStringLiteral("TRUCK"), txtFleetCode->text()});
}

// The box is emptied before the picker opens, and the list is loaded whatever comes back. If the
// box is still empty on the JOBS tab, the load answers with its request for a code.
void frmFleetJob::cmdQueryCode_Click()
{
    txtQueryCode->clear();
    Popup_Select_Row(QStringLiteral("EQUIPMENT"), txtQueryCode, {QStringLiteral("TRUCK"), QString()});
    Load_Fleet_Jobs();
}

void frmFleetJob::cmdDriver_Click()
{
    Select_Parameter(QStringLiteral("DRIVER"), txtDriver);
}

// Empties the query boxes, the job boxes and both grids without reading anything. The tab and
// Fleet_Job_Mode stay, so the next load still follows the tab that is showing.
void frmFleetJob::cmdClear()
{
    txtQueryCode->clear();
    for (QLineEdit *box : {txtDate[0], txtDate[1], txtDate[2], txtDate[3], txtTime[0], txtTime[1], txtJobNo, txtJobDate,
                           txtStatus, txtClient, txtVolume, txtWeight, txtFleetCode, txtDriver})
        box->clear();
    txtPickUp->clear();
    txtDeliverTo->clear();
    // One row is kept in each grid because row 0 is the heading.
    Grid->setRows(1);
    grdDetail->setRows(1);
    m_lastRow = 0;
}

} // namespace wms

#include "moc_frmFleetJob.cpp"
