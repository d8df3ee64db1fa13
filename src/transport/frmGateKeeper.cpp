/*
 * Runs the gate of a container yard: it lists a warehouse's containers by status and shipment
 * type, shows the chosen one, stamps its arrival or departure and saves it. Most reloads go
 * through the chain warehouse or type, then status, then Load_Yard_Containers, which reads the
 * stored filters and empties the entry boxes. A click on a container row rereads that entry by its
 * number, fills the boxes and sets the two stamp buttons. The buttons change only the boxes;
 * nothing reaches the database until cmdSave, which then reloads the list and the free stations. A
 * second tab shows the stations of the same warehouse as free or taken.
 */
#include "transport/frmGateKeeper.h"

#include "core/FigureBoxes.h"
#include "core/ControlState.h"
#include "core/UnsavedEdits.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/PickerSession.h"

#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmGateKeeper);

namespace {
using TypeCode::C;
// These words are compared exactly, case included, with the status read from the database. WAITING
// and COMPLETED are also written into the status box by the stamp buttons and go out with the
// save, so they must match the database's spelling.
const QString Pending = QStringLiteral("PENDING");
const QString Waiting = QStringLiteral("WAITING");
const QString Completed = QStringLiteral("COMPLETED");
} // namespace

namespace gate {

// The first flag is set for PENDING alone, the second for any status other than PENDING and
// COMPLETED. WAITING thus gives false and true, COMPLETED gives false twice, and an empty or
// unfamiliar status counts as one that may depart.
Buttons buttonsFor(const QString &status)
{
    const QString s = status.trimmed();
    return {s == Pending, s != Completed && s != Pending};
}

// Returns the message to show, or nullopt when the arrival may be stamped. The container number is
// checked first, so with no entry chosen the user is told about that and not about the status.
std::optional<QString> arrivalRefusal(const QString &containerNo, const QString &status)
{
    if (containerNo.trimmed().isEmpty())
        return QStringLiteral("Please Specify Container No.");
    const QString s = status.trimmed();
    // WAITING passes as well as PENDING because cmdArrival_Click itself sets WAITING; a second
    // click before the save can then correct the time.
    if (s != Waiting && s != Pending)
        return QStringLiteral("Container already in process.");
    return std::nullopt;
}

// The English locale keeps month names the same on every workstation, so sentStamp can read them
// back. The two spaces before the time are for display: 5 March 2024 at 14:07 shows as "05 Mar
// 2024  14:07".
QString shownStamp(const QDateTime &moment)
{
    return QLocale(QLocale::English).toString(moment, QStringLiteral("dd MMM yyyy  HH:mm"));
}

// Brings a shown, typed or database-supplied moment to the one form the save sends, with a single
// space before the time. "2024-03-05 14:07:30" matches the sixth format and becomes "05 Mar 2024
// 14:07", losing its seconds.
QString sentStamp(const QString &typed)
{
    const QString text = typed.trimmed();
    // An empty box stays empty, so a container that has not yet left is sent with a blank
    // departure.
    if (text.isEmpty())
        return {};
    const QLocale english(QLocale::English);
    // The first format that fits wins. The slashed form is read day first, so "05/03/2024 09:15"
    // means 5 March, not 3 May.
    for (const char *format : {"dd MMM yyyy  HH:mm", "dd MMM yyyy HH:mm", "d MMM yyyy HH:mm", "yyyy-MM-dd HH:mm",
                               "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy HH:mm"}) {
        const QDateTime moment = english.toDateTime(text, QString::fromLatin1(format));
        if (moment.isValid())
            return english.toString(moment, QStringLiteral("dd MMM yyyy HH:mm"));
    }
    // Text that fits none of the formats goes out trimmed but otherwise as typed, leaving the
    // database to accept or refuse it.
    return text;
}

// Accepts a cell only when all of it is a whole number above zero. "512" gives 512, while "",
// "51A", "0", "-3" and a number too large for 64 bits give nullopt.
std::optional<qint64> entryNumber(const QString &cell)
{
    bool ok = false;
    const qint64 number = cell.trimmed().toLongLong(&ok);
    if (!ok || number <= 0)
        return std::nullopt;
    return number;
}

} // namespace gate

frmGateKeeper::frmGateKeeper(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmGateKeeper"));
    setWindowTitle(QStringLiteral("Container Yard - Gate Keeper"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    tabPage = makeTabs(this, QStringLiteral("tabPage"),
                       {{QStringLiteral("Gate Control"), QStringLiteral("CONTAINER")},
                        {QStringLiteral("Station Status"), QStringLiteral("STATION")}});
    // The warehouse frame sits outside the container frame, so it stays visible on both tabs and
    // can be disabled on its own while the stations are shown.
    fraWarehouse = makeFrame(this, QStringLiteral("fraWarehouse"), QStringLiteral("Warehouse"));
    cboWarehouse = makeCombo(fraWarehouse, QStringLiteral("cboWarehouse"), false);
    (new QVBoxLayout(fraWarehouse))->addWidget(cboWarehouse);

    fraContainer = makeFrame(this, QStringLiteral("fraContainer"));
    grdShipmentType = makeNamed<FlexGrid>(fraContainer, QStringLiteral("grdShipmentType"));
    grdContainerStatus = makeNamed<FlexGrid>(fraContainer, QStringLiteral("grdContainerStatus"));
    grdContainer = makeNamed<FlexGrid>(fraContainer, QStringLiteral("grdContainer"));
    txtContainerNo = makeLineEdit(fraContainer, QStringLiteral("txtContainerNo"), 20);
    fitContainerNumber(txtContainerNo);
    cboCarrier = makeCombo(fraContainer, QStringLiteral("cboCarrier"), true);
    cboStation = makeCombo(fraContainer, QStringLiteral("cboStation"), false);
    takeTypedCode(cboStation, QStringLiteral("Station"));
    txtArrivalDate = makeLineEdit(fraContainer, QStringLiteral("txtArrivalDate"), 20, QStringLiteral("Arival Date and Time"));
    cmdArrival = makeButton(fraContainer, QStringLiteral("cmdArrival"), QStringLiteral("A"),
                            QStringLiteral("Click for Arrival Date and Time"));
    cboClient = makeCombo(fraContainer, QStringLiteral("cboClient"), true);
    txtLastUpdate = makeLineEdit(fraContainer, QStringLiteral("txtLastUpdate"));
    cboContainerType = makeCombo(fraContainer, QStringLiteral("cboContainerType"), false);
    txtTruck = makeLineEdit(fraContainer, QStringLiteral("txtTruck"), 20);
    txtShipmentNo = makeLineEdit(fraContainer, QStringLiteral("txtShipmentNo"));
    txtDepartureDate = makeLineEdit(fraContainer, QStringLiteral("txtDepartureDate"), 20, QStringLiteral("Departure Date and Time"));
    cmdDeparture = makeButton(fraContainer, QStringLiteral("cmdDeparture"), QStringLiteral("D"),
                              QStringLiteral("Click for Departure Date and Time"));
    txtContainerStatus = makeLineEdit(fraContainer, QStringLiteral("txtContainerStatus"));
    txtMaker = makeLineEdit(fraContainer, QStringLiteral("txtMaker"));
    txtTrailer = makeLineEdit(fraContainer, QStringLiteral("txtTrailer"), 20);
    txtRemark = makeNamed<QPlainTextEdit>(fraContainer, QStringLiteral("txtRemark"));
    limitTextLength(txtRemark, 255);
    // These boxes are filled by code alone. The container and shipment numbers come from a chosen
    // row, and the status changes only through that row or the stamp buttons.
    for (QLineEdit *box : {txtContainerNo, txtShipmentNo, txtContainerStatus, txtLastUpdate, txtMaker})
        makeReadOnly(box);
    txtShipmentType = makeLineEdit(fraContainer, QStringLiteral("txtShipmentType"));
    txtBookingRef = makeLineEdit(fraContainer, QStringLiteral("txtBookingRef"));
    txtSalesOrder = makeLineEdit(fraContainer, QStringLiteral("txtSalesOrder"));
    txtReceiptNo = makeLineEdit(fraContainer, QStringLiteral("txtReceiptNo"));
    // The hidden boxes carry values of the entry that the user does not see from
    // grdContainer_Click to cmdSave, which sends them back. Removing one would lose its value on
    // the way.
    for (QLineEdit *hidden : {txtShipmentType, txtBookingRef, txtSalesOrder, txtReceiptNo}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    auto *fields = new QGridLayout;
    // Three fields a row: the container, its trailer and remarks, then its times.
    addField(fields, 0, 0, QStringLiteral("Container/Vehicle #"), txtContainerNo);
    addField(fields, 0, 1, QStringLiteral("Carrier"), cboCarrier);
    addField(fields, 0, 2, QStringLiteral("Station"), cboStation);
    addField(fields, 1, 0, QStringLiteral("Container Type"), cboContainerType);
    addField(fields, 1, 1, QStringLiteral("Truck #"), txtTruck);
    addField(fields, 1, 2, QStringLiteral("Shipment #"), txtShipmentNo);
    addField(fields, 2, 0, QStringLiteral("Trailer #"), txtTrailer);
    addField(fields, 2, 1, QStringLiteral("Remarks"), txtRemark, 2);
    addField(fields, 3, 0, QStringLiteral("Arrival Date and Time"), withButton(txtArrivalDate, cmdArrival));
    addField(fields, 3, 1, QStringLiteral("Client"), cboClient);
    addField(fields, 3, 2, QStringLiteral("Last Update"), txtLastUpdate);
    addField(fields, 4, 0, QStringLiteral("Depart Date and Time"), withButton(txtDepartureDate, cmdDeparture));
    addField(fields, 4, 1, QStringLiteral("Status"), txtContainerStatus);
    addField(fields, 4, 2, QStringLiteral("User ID"), txtMaker);
    auto *filters = new QVBoxLayout;
    filters->addWidget(grdShipmentType);
    filters->addWidget(grdContainerStatus);
    auto *lists = new QHBoxLayout;
    lists->addLayout(filters);
    lists->addWidget(grdContainer, 1);
    auto *containerBox = new QVBoxLayout(fraContainer);
    containerBox->addLayout(lists, 1);
    containerBox->addLayout(fields);

    fraStation = makeFrame(this, QStringLiteral("fraStation"));
    grdStation = makeNamed<FlexGrid>(fraStation, QStringLiteral("grdStation"));
    (new QVBoxLayout(fraStation))->addWidget(grdStation);
    // The container tab comes first; from then on tabPage_Click shows one frame and hides the
    // other.
    fraStation->setVisible(false);

    auto *main = new QVBoxLayout;
    main->addWidget(fraContainer, 1);
    main->addWidget(fraStation, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(tabPage);
    right->addWidget(fraWarehouse);
    right->addStretch(1);
    auto *top = new QHBoxLayout(this);
    top->addLayout(main, 1);
    top->addLayout(right);

    // The activated signal comes only from the user's own choice, not from setCurrentIndex, which
    // is why Form_Load calls cboWarehouse_Click itself after choosing a warehouse.
    connect(cboWarehouse, QOverload<int>::of(&QComboBox::activated), this, [this] { cboWarehouse_Click(); });
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(grdContainerStatus, &FlexGrid::cellClicked, this, [this] { grdContainerStatus_Click(); });
    connect(grdShipmentType, &FlexGrid::cellClicked, this, [this] { grdShipmentType_Click(); });
    connect(grdContainer, &FlexGrid::cellClicked, this, [this] { grdContainer_Click(); });
    connect(grdStation, &FlexGrid::cellClicked, this, [this] { grdStation_Click(); });
    connect(cmdArrival, &QPushButton::clicked, this, [this] { cmdArrival_Click(); });
    connect(cmdDeparture, &QPushButton::clicked, this, [this] { cmdDeparture_Click(); });
    // The picker opens when the list drops down and receives the text already typed, so a part of
    // a carrier's code can start the search.
    cboCarrier->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                         {cboCarrier->currentText(), QStringLiteral("CARRIER"), Current_Login()->User_Group});
    };
    // The container entry's boxes the save reads.
    watchRecordFieldsIn(fraContainer);
}

// Lays out the grids, fills the warehouse and filter lists, and only then calls the click
// handlers, since these read the current warehouse and the filter rows to load the containers.
void frmGateKeeper::Form_Load()
{
    Setup_Gridbox(QStringLiteral("GATEKEEPCTNR"), 1, grdContainer);
    Setup_Gridbox(QStringLiteral("GATEKEEPSTN"), 2, grdStation);
    Setup_Gridbox(QStringLiteral("GATEKEEPSHIP"), 0, grdShipmentType);
    Setup_Gridbox(QStringLiteral("GATEKEEPSTATUS"), 0, grdContainerStatus);

    Load_Facility_Combo(cboWarehouse, QStringLiteral("WAREHOUSE"));
    Find_In_List(pickers::currentWarehouse(), cboWarehouse);
    // When the session's warehouse is not in the list, the first one stands in, so that the lists
    // below have a warehouse to ask for.
    if (cboWarehouse->currentIndex() < 0 && cboWarehouse->count() > 0)
        cboWarehouse->setCurrentIndex(0);
    Load_Client_Combo(cboClient, Current_Login()->User_Group);
    Load_Parameter_Combo(cboContainerType, QStringLiteral("CONTAINER TYPE"), true);
    cboContainerType->setCurrentIndex(cboContainerType->count() > 0 ? 0 : -1);
    QString mode = QStringLiteral("DS");
    Load_Parameter_Grid(grdContainerStatus, QStringLiteral("CONTAINER STATUS"), false, mode);
    // Two filters are added after the status codes of the parameter table. The tab parts code from
    // description; filterClicked reads the code in column 0, and "IN YARD" or "ALL" goes to the
    // database as the status filter.
    grdContainerStatus->AddItem(QStringLiteral("IN YARD\tIn the yard now"));
    grdContainerStatus->AddItem(QStringLiteral("ALL\tEvery container"));
    grdContainerStatus->setFixedRows(1);
    QString typeMode;
    Load_Parameter_Grid(grdShipmentType, QStringLiteral("SHIP TYPE"), false, typeMode);
    // The two filter lists show their codes and descriptions whole
    // ("Arrived, standing in the yard"); the container list takes the rest.
    grdContainerStatus->showColumnsWhole();
    grdShipmentType->showColumnsWhole();
    cboWarehouse_Click();
    if (grdShipmentType->Rows() > 1)
        grdShipmentType->setRow(1);
    if (grdContainerStatus->Rows() > 1)
        grdContainerStatus->setRow(1);
    // Stores the type of the first row and passes on to the status handler, so the list is loaded
    // with both filters set.
    grdShipmentType_Click();
    tabPage_Click();
    // Typing the two dates needs an access level above 30; exactly 30 is not enough. The stamp
    // buttons set the text from code and so still fill the boxes at lower levels.
    const bool typed = Current_Login()->AccessLvl > 30;
    Set_Control_Enabled(txtArrivalDate, typed, 1);
    Set_Control_Enabled(txtDepartureDate, typed, 1);
}

// Remembers the warehouse for the station tab and reloads the containers under the present status
// filter. A blank choice keeps the warehouse remembered before.
void frmGateKeeper::cboWarehouse_Click()
{
    const QString warehouse = cboWarehouse->currentText().trimmed();
    if (!warehouse.isEmpty()) {
        m_warehouse = warehouse;
        grdContainerStatus_Click();
    }
    Load_Free_Stations();
}

void frmGateKeeper::Load_Free_Stations()
{
    emptyCombo(cboStation);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_station_master_get"))
                                     .arg(cboWarehouse->currentText(), C)
                                     .arg(m_shipmentType, C)
                                     .arg(QStringLiteral("FREE"), C));
    if (!rows)
        return;
    // The stations are added as they come and sorted afterwards. No station is preselected, so
    // cmdSave refuses until one is shown from the entry or picked.
    for (int r = 0; r < rows->rowCount(); ++r)
        cboStation->addItem(rows->text(r, u"station"));
    cboStation->model()->sort(0);
    cboStation->setCurrentIndex(-1);
}

// The code of a filter grid's clicked row (its first row when none is
// current), highlighted; nothing when the grid has no code rows.
std::optional<QString> frmGateKeeper::filterClicked(FlexGrid *grid, int &lastRow)
{
    // Row 0 is the heading, so fewer than two rows means there is no code to filter by.
    if (grid->Rows() < 2)
        return std::nullopt;
    if (grid->Row() < 1)
        grid->setRow(1);
    // Each grid keeps its own last row, passed by reference, so that the highlight can move from
    // the row marked before to the new one.
    lastRow = Highlight_Grid_Row(lastRow, grid);
    return grid->TextMatrix(grid->Row(), 0);
}

void frmGateKeeper::grdContainerStatus_Click()
{
    const auto status = filterClicked(grdContainerStatus, m_lastStatusRow);
    if (!status)
        return;
    // The filter is kept so that cmdGet and cmdSave can repeat the same list without a click in
    // the grid.
    m_statusFilter = *status;
    Load_Yard_Containers(m_statusFilter, m_shipmentType);
}

// Stores the type first and then lets the status handler load the list, which passes both filters.
// With no status rows that handler returns and nothing is loaded.
void frmGateKeeper::grdShipmentType_Click()
{
    const auto type = filterClicked(grdShipmentType, m_lastTypeRow);
    if (!type)
        return;
    m_shipmentType = *type;
    grdContainerStatus_Click();
}

// Fills the container list for the given filters and the warehouse in the box. The entry boxes are
// emptied too, so edits not yet saved are dropped and no container stays shown that the new list
// may lack.
void frmGateKeeper::Load_Yard_Containers(const QString &statusFilter, const QString &shipmentType)
{
    // The scroll position has to be read before the rows are removed, since cutting the grid down
    // to its heading loses it.
    const int top = grdContainer->TopRow();
    cmdClear();
    grdContainer->setRows(1);
    // The highlighted row has just been removed; 0 stands for none, so the next click does not
    // treat an old row number as marked.
    m_lastContainerRow = 0;
    Load_Grid(grdContainer, Procedure_Call_Text(QStringLiteral("tms_station_history_get"))
                                .arg(cboWarehouse->currentText(), C)
                                .arg(statusFilter.trimmed(), C)
                                .arg(shipmentType.trimmed(), C));
    // The position is restored only if that row still exists. With 40 as the old top row and 25
    // rows now, the list starts at its beginning.
    if (top > 1 && top < grdContainer->Rows())
        grdContainer->setTopRow(top);
}

void frmGateKeeper::cmdGet()
{
    Load_Yard_Containers(m_statusFilter, m_shipmentType);
}

// Empties the entry boxes, the hidden ones included, and leaves the filters, the lists and the
// stamp buttons as they are. Load_Yard_Containers and grdContainer_Click rely on it to remove the
// previous container.
void frmGateKeeper::cmdClear()
{
    for (QLineEdit *box : {txtContainerNo, txtShipmentNo, txtShipmentType, txtReceiptNo, txtArrivalDate,
                           txtDepartureDate, txtTruck, txtTrailer, txtContainerStatus, txtLastUpdate, txtSalesOrder,
                           txtBookingRef, txtMaker})
        box->clear();
    txtRemark->clear();
    cboContainerType->setCurrentIndex(-1);
    cboClient->setCurrentIndex(-1);
    // Client and carrier can hold typed text that matches no item, so their text is emptied
    // besides the selection.
    cboClient->setEditText(QString());
    cboStation->setCurrentIndex(-1);
    cboCarrier->setCurrentIndex(-1);
    cboCarrier->setEditText(QString());
}

// Selects a value in a pick list, adding it first when the list lacks it.
void frmGateKeeper::showEntryValue(LookupCombo *list, const QString &value)
{
    const QString v = value.trimmed();
    if (v.isEmpty()) {
        list->setCurrentIndex(-1);
        return;
    }
    // The station list is asked for free stations, so the one a container occupies may be lacking.
    // Adding it lets the entry show its own station and be saved again unchanged; it stays in the
    // list until Load_Free_Stations refills it.
    int index = list->findText(v);
    if (index < 0) {
        list->addItem(v);
        index = list->findText(v);
    }
    list->setCurrentIndex(index);
}

// Takes the container and entry numbers from the row, empties the boxes and reads the entry
// afresh, so the boxes show what the database holds now and not what the list held when it was
// loaded.
void frmGateKeeper::grdContainer_Click()
{
    if (grdContainer->Rows() < 2 || grdContainer->Row() < 1)
        return;
    m_lastContainerRow = Highlight_Grid_Row(m_lastContainerRow, grdContainer);
    const int row = grdContainer->Row();
    const QString containerNo = grdContainer->TextMatrix(row, 0);
    // The entry number is the row's last value.
    int last = grdContainer->Cols() - 1;
    // Steps left over blank cells at the end of the row. With eight columns, "512" in column 5 and
    // blanks in 6 and 7, it stops at 5. In a row with nothing after the container number it stops
    // at 0.
    while (last > 0 && grdContainer->TextMatrix(row, last).trimmed().isEmpty())
        --last;
    const auto entry = gate::entryNumber(grdContainer->TextMatrix(row, last));
    // Clearing comes before the checks, so a row that is refused, fails to read or has vanished
    // leaves the boxes empty and not filled with the previous container, which could then be saved
    // by mistake.
    cmdClear();
    if (!entry) {
        titledBox(QStringLiteral("The entry number of this row is not valid; please reload the list."), Msg::Critical);
        return;
    }
    // The same procedure fills the list; here the status filter is empty and the container and
    // entry numbers are added to ask for the single entry.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_station_history_get"))
                                     .arg(cboWarehouse->currentText(), C)
                                     .arg(QString(), C)
                                     .arg(m_shipmentType, C)
                                     .arg(containerNo.trimmed(), C)
                                     .arg(*entry, TypeCode::N));
    if (!rows)
        return;
    if (rows->rowCount() == 0) {
        titledBox(QStringLiteral("Container ") + containerNo + QStringLiteral(" is no longer in this list."),
                  Msg::Information);
        return;
    }
    txtContainerNo->setText(containerNo);
    // A type missing from the list gives index -1 and leaves the box blank, and cmdSave then asks
    // for a container type.
    const int index = cboContainerType->findText(rows->text(0, u"container_type").trimmed());
    cboContainerType->setCurrentIndex(index);
    txtShipmentType->setText(rows->text(0, u"shipment_type"));
    txtShipmentNo->setText(rows->text(0, u"shipment_no"));
    txtReceiptNo->setText(rows->text(0, u"receipt_no"));
    txtArrivalDate->setText(rows->text(0, u"arrival_date"));
    txtDepartureDate->setText(rows->text(0, u"depart_date"));
    txtTruck->setText(rows->text(0, u"truck_no"));
    txtTrailer->setText(rows->text(0, u"trailer_no"));
    txtContainerStatus->setText(rows->text(0, u"Status"));
    txtRemark->setPlainText(rows->text(0, u"Remarks"));
    txtLastUpdate->setText(rows->text(0, u"Last_Update"));
    txtSalesOrder->setText(rows->text(0, u"so_number"));
    txtBookingRef->setText(rows->text(0, u"booking_ref"));
    txtMaker->setText(rows->text(0, u"maker"));
    // A client not in the list is shown as blank, which Check_Yard_Shipment refuses, so the user
    // has to choose one before saving.
    if (!Find_In_List(rows->text(0, u"Client"), cboClient))
        cboClient->setEditText(QString());
    showEntryValue(cboStation, rows->text(0, u"station"));
    showEntryValue(cboCarrier, rows->text(0, u"Carrier"));
    // The buttons follow the status as read. Stamping an arrival on a PENDING entry does not
    // enable the departure button; that happens when the saved entry is clicked again as WAITING.
    const auto buttons = gate::buttonsFor(txtContainerStatus->text());
    cmdArrival->setEnabled(buttons.arrival);
    cmdDeparture->setEnabled(buttons.departure);
}

// Puts the present time and WAITING into the boxes. Any departure is cleared, as a container that
// has just arrived has not left.
void frmGateKeeper::cmdArrival_Click()
{
    if (const auto refusal = gate::arrivalRefusal(txtContainerNo->text(), txtContainerStatus->text())) {
        titledBox(*refusal, Msg::Critical);
        return;
    }
    txtArrivalDate->setText(gate::shownStamp(QDateTime::currentDateTime()));
    txtContainerStatus->setText(Waiting);
    txtDepartureDate->clear();
}

// Puts the present time and COMPLETED into the boxes and leaves the arrival as it stands, so the
// save sends both moments.
void frmGateKeeper::cmdDeparture_Click()
{
    txtDepartureDate->setText(gate::shownStamp(QDateTime::currentDateTime()));
    txtContainerStatus->setText(Completed);
}

// Checks what a save needs first and stops at the first gap, so one message appears at a time. The
// shipment box is read-only, hence the wording that asks the user to select a shipment.
bool frmGateKeeper::Check_Yard_Shipment() const
{
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please Specify Client."), Msg::Critical);
        return false;
    }
    if (m_shipmentType.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please Select Shipment Type."), Msg::Critical);
        return false;
    }
    if (txtShipmentNo->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select required shipment."), Msg::Critical);
        return false;
    }
    return true;
}

void frmGateKeeper::cmdSave()
{
    if (!Check_Yard_Shipment())
        return;
    // Returns true after showing its message. Joined with ||, the checks below stop at the first
    // empty box, so a single message appears even when several are empty.
    const auto missing = [](const QString &text, const char *message) {
        if (!text.trimmed().isEmpty())
            return false;
        titledBox(QString::fromLatin1(message), Msg::Critical);
        return true;
    };
    if (missing(txtContainerNo->text(), "Please Specify Container No.")
        || missing(cboContainerType->currentText(), "Please Specify Container Type.")
        || missing(cboStation->currentText(), "Please Specify parking station."))
        return;
    // The entry's own shipment type (read with it) names the entry; the
    // chosen one is the filter it was listed under.
    const QString type = txtShipmentType->text().trimmed().isEmpty() ? m_shipmentType : txtShipmentType->text();
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_container_status_update"))
                                                           .arg(cboClient->currentText(), C)
                                                           .arg(type, C)
                                                           .arg(txtShipmentNo->text(), C)
                                                           .arg(txtContainerNo->text(), C)
                                                           .arg(cboContainerType->currentText(), C)
                                                           .arg(txtBookingRef->text(), C)
                                                           .arg(cboWarehouse->currentText(), C)
                                                           .arg(cboStation->currentText(), C)
                                                           .arg(gate::sentStamp(txtArrivalDate->text()), C)
                                                           .arg(gate::sentStamp(txtDepartureDate->text()), C)
                                                           .arg(cboCarrier->currentText(), C)
                                                           .arg(txtTruck->text(), C)
                                                           .arg(txtTrailer->text(), C)
                                                           .arg(txtSalesOrder->text(), C)
                                                           .arg(txtReceiptNo->text(), C)
                                                           .arg(txtContainerStatus->text(), C)
                                                           .arg(txtRemark->toPlainText(), C)
                                                           .arg(signedOnUserId(), C)));
    // A call that failed was said by ExecuteSQL (a refusal in the database's
    // own words): nothing more is said.
    if (!answer.failed && !answer.answered)
        titledBox(QStringLiteral("The container was not saved: the database gave no answer."), Msg::Critical);
    else if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
    // This runs whatever the answer was. After a refusal or a failed call the entry is emptied as
    // well, and the list shows what the database holds.
    Load_Yard_Containers(m_statusFilter, m_shipmentType);
    // The save may have taken a station or released one, so the free stations are read again.
    Load_Free_Stations();
}

// Shows the frame of the chosen tab, loading the stations before they appear. The warehouse is
// locked on the station tab, so the title and the rows keep to the warehouse they were loaded for.
void frmGateKeeper::tabPage_Click()
{
    m_tab = currentTabKey(tabPage);
    if (m_tab == QLatin1String("STATION")) {
        fraStation->setTitle(m_warehouse + QStringLiteral(" Stations Status"));
        Load_Station_Status();
    }
    fraContainer->setVisible(m_tab == QLatin1String("CONTAINER"));
    fraStation->setVisible(m_tab == QLatin1String("STATION"));
    fraWarehouse->setEnabled(m_tab == QLatin1String("CONTAINER"));
}

void frmGateKeeper::Load_Station_Status()
{
    if (m_warehouse.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select Warehouse."), Msg::Information);
        return;
    }
    grdStation->setRows(1);
    m_lastStationRow = 0;
    Load_Grid(grdStation, Procedure_Call_Text(QStringLiteral("tms_station_available_get")).arg(m_warehouse, C));
    for (int row = 1; row < grdStation->Rows(); ++row) {
        // A blank in column 6 marks the station as free and paints its first cell green; any other
        // content paints it red. The loop starts at 1 to leave the heading uncoloured.
        const bool free = grdStation->TextMatrix(row, 6).trimmed().isEmpty();
        grdStation->setCellBackColor(row, 0, free ? QColor(0, 255, 0) : QColor(255, 0, 0));
    }
}

// A click here picks the station for the entry on the container tab. A station absent from that
// box's list, such as one already taken, clears the selection, so cmdSave asks for a station.
void frmGateKeeper::grdStation_Click()
{
    m_lastStationRow = Highlight_Grid_Row(m_lastStationRow, grdStation);
    if (grdStation->Rows() < 2 || grdStation->Row() < 1) {
        cboStation->setCurrentIndex(-1);
        return;
    }
    if (!Find_In_List(grdStation->TextMatrix(grdStation->Row(), 0), cboStation))
        cboStation->setCurrentIndex(-1);
}

} // namespace wms

#include "moc_frmGateKeeper.cpp"
