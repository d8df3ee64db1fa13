/*
 * Records passengers on to or off a trip, one scan at a time. The trip header is loaded, saved and
 * cleared through m_header, a set of pointers to this screen's boxes, while the passenger list is
 * read back from the database after each accepted scan. A scan needs a trip number, so a new trip
 * is saved first; it then goes through the capacity check and the update procedure, and the
 * passenger's profile is shown at the side. The tag of cmdView holds the passenger in view and
 * links scanning, grid clicks and the Detail button. The coloured label on top signals a refusal
 * or a full list.
 */
#include "transport/frmPsgrMove.h"

#include "core/NumberBox.h"
#include "core/Config.h"
#include "core/UnsavedEdits.h"
#include "core/ControlState.h"
#include "core/ControlEvents.h"
#include "core/DialogExchange.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTime>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmPsgrMove);

namespace {
using TypeCode::C;

// Background of the top label while a refused scan's message is up; showCapacityColour replaces it
// afterwards.
const QColor kRefused(255, 0, 0);
// Background of the top label once the list has reached the trip's capacity.
const QColor kFull(192, 192, 0);
} // namespace

frmPsgrMove::frmPsgrMove(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmPsgrMove"));
    setWindowTitle(QStringLiteral("Passenger Movement"));
    setToolbarLetters(QStringLiteral("CDGPVS"));

    lblMoveType = makeLabel(this, QStringLiteral("PASSENGER MOVE"), QStringLiteral("lblMoveType"));
    QFont big = lblMoveType->font();
    big.setBold(true);
    // The size is scaled from the label's own font so that it follows the application font: 10
    // points become 18.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    lblMoveType->setFont(big);
    lblMoveType->setAlignment(Qt::AlignCenter);
    // A label does not normally paint its Window colour. Without this the changes made by
    // setMoveTypeColour would not be seen.
    lblMoveType->setAutoFillBackground(true);
    setMoveTypeColour(palette().color(QPalette::ToolTipBase));

    fraHeader = makeFrame(this, QStringLiteral("fraHeader"));
    cboTripNo = makeCombo(fraHeader, QStringLiteral("cboTripNo"));
    upperCaseTyping(cboTripNo);
    dtpDate = makeDateBox(fraHeader, QStringLiteral("dtpDate"), true);
    txtDepartureTime = makeLineEdit(fraHeader, QStringLiteral("txtDepartureTime"), 10);
    cboOrigin = makeCombo(fraHeader, QStringLiteral("cboOrigin"));
    cboDestination = makeCombo(fraHeader, QStringLiteral("cboDestination"));
    cboVessel = makeCombo(fraHeader, QStringLiteral("cboVessel"));
    for (LookupCombo *box : {cboOrigin, cboDestination, cboVessel})
        upperCaseTyping(box);
    txtVoyage = makeLineEdit(fraHeader, QStringLiteral("txtVoyage"), 10);
    takeNumbersOnly(txtVoyage);
    cmdVoyage = makeButton(fraHeader, QStringLiteral("cmdVoyage"), QStringLiteral("..."),
                           QStringLiteral("Next Vayage Number"));
    describeButton(cmdVoyage, QStringLiteral("Next Vayage Number"));
    cboDriver = makeCombo(fraHeader, QStringLiteral("cboDriver"));
    upperCaseTyping(cboDriver);
    txtPaxMax = makeLineEdit(fraHeader, QStringLiteral("txtPaxMax"), 0, QStringLiteral("Passenger Capacity"));
    txtStatus = makeLineEdit(fraHeader, QStringLiteral("txtStatus"));
    txtRemark = makeLineEdit(fraHeader, QStringLiteral("txtRemark"), 200);
    for (QLineEdit *box : {txtPaxMax, txtStatus})
        makeReadOnly(box);
    cmdClose = makeButton(fraHeader, QStringLiteral("cmdClose"), QStringLiteral("CLOSE"), QStringLiteral("Close Trip"));
    auto *headerGrid = new QGridLayout(fraHeader);
    addField(headerGrid, 0, 0, QStringLiteral("Trip Number"), cboTripNo);
    addField(headerGrid, 0, 1, QStringLiteral("Date"), dtpDate);
    addField(headerGrid, 0, 2, QStringLiteral("Depature Time"), txtDepartureTime);
    addField(headerGrid, 1, 0, QStringLiteral("Port From"), cboOrigin);
    addField(headerGrid, 1, 1, QStringLiteral("Port To"), cboDestination);
    addField(headerGrid, 1, 2, QStringLiteral("Status"), txtStatus);
    addField(headerGrid, 2, 0, QStringLiteral("Vessel Name"), cboVessel);
    addField(headerGrid, 2, 1, QStringLiteral("Voyage"), withButton(txtVoyage, cmdVoyage));
    addField(headerGrid, 2, 2, QStringLiteral("PAX"), txtPaxMax);
    addField(headerGrid, 3, 0, QStringLiteral("Captain"), cboDriver);
    addField(headerGrid, 3, 1, QStringLiteral("Remarks"), txtRemark);
    headerGrid->addWidget(cmdClose, 3, 5);

    fraScan = makeFrame(this, QStringLiteral("fraScan"));
    // The keys given to these two tabs are sent unchanged as the action of a scan, so they must
    // stay the words the update procedure and the capacity check expect. The captions can differ
    // from them.
    tabScan = makeTabs(fraScan, QStringLiteral("tabScan"), {});
    addKeyedTab(tabScan, QStringLiteral("ADD"), QStringLiteral("ADD"), QStringLiteral("Add passenger"));
    addKeyedTab(tabScan, QStringLiteral("DEL"), QStringLiteral("DEL"), QStringLiteral("Delete Passenger"));
    tabScan->setCurrentIndex(0);
    txtPassengerNo = makeLineEdit(fraScan, QStringLiteral("txtPassengerNo"), 30);
    auto *scanGrid = new QGridLayout(fraScan);
    scanGrid->addWidget(tabScan, 0, 0, 1, 2);
    addField(scanGrid, 1, 0, QStringLiteral("Passenger Number"), txtPassengerNo);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));

    fraPassenger = makeFrame(this, QStringLiteral("fraPassenger"), QStringLiteral("Passenger Profile"));
    txtPsgrName = makeLineEdit(fraPassenger, QStringLiteral("txtPsgrName"), 0, QStringLiteral("Passenger Name"));
    txtJobTitle = makeLineEdit(fraPassenger, QStringLiteral("txtJobTitle"));
    txtClientName = makeLineEdit(fraPassenger, QStringLiteral("txtClientName"));
    txtPlaceOfWork = makeLineEdit(fraPassenger, QStringLiteral("txtPlaceOfWork"));
    for (QLineEdit *box : {txtPsgrName, txtJobTitle, txtClientName, txtPlaceOfWork})
        makeReadOnly(box);
    picImage = makeNamed<QLabel>(fraPassenger, QStringLiteral("picImage"));
    picImage->setToolTip(QStringLiteral("Photo size 3.5 x 4.2 cm"));
    picImage->setAlignment(Qt::AlignCenter);
    picImage->setMinimumSize(140, 168);
    picImage->setFrameShape(QFrame::StyledPanel);
    cmdView = makeButton(fraPassenger, QStringLiteral("cmdView"), QStringLiteral("Detail"),
                         QStringLiteral("View Passenger Profile"));
    auto *profileGrid = new QGridLayout(fraPassenger);
    profileGrid->addWidget(picImage, 0, 0, 1, 2, Qt::AlignHCenter);
    addField(profileGrid, 1, 0, QStringLiteral("Name"), txtPsgrName);
    addField(profileGrid, 2, 0, QStringLiteral("Job Title"), txtJobTitle);
    addField(profileGrid, 3, 0, QStringLiteral("Client"), txtClientName);
    addField(profileGrid, 4, 0, QStringLiteral("Site of Work"), txtPlaceOfWork);
    profileGrid->addWidget(cmdView, 5, 1);
    profileGrid->setRowStretch(6, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(lblMoveType);
    left->addWidget(fraHeader);
    left->addWidget(fraScan);
    left->addWidget(Grid, 1);
    auto *top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addWidget(fraPassenger);

    // m_header works on these boxes through pointers. They must be set before Form_Load calls wire
    // and cmdClear, and a new header box has to be added here as well as to the layout.
    m_header.tripNo = cboTripNo;
    m_header.tripDate = dtpDate;
    m_header.tripTime = txtDepartureTime;
    m_header.origin = cboOrigin;
    m_header.destination = cboDestination;
    m_header.vessel = cboVessel;
    m_header.voyage = txtVoyage;
    m_header.driver = cboDriver;
    m_header.remark = txtRemark;
    m_header.paxMax = txtPaxMax;
    m_header.status = txtStatus;
    m_header.closeButton = cmdClose;

    connect(cmdVoyage, &QPushButton::clicked, this, [this] { cmdVoyage_Click(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // tabBarClicked also fires for the tab already in front, which currentChanged does not, so a
    // click on either tab puts the cursor back in the number box, ready for a scan.
    connect(tabScan, &QTabBar::tabBarClicked, this, [this] { Set_Focus_Safe(txtPassengerNo); });
    onEnterKey(txtPassengerNo, [this] { Scan_Passenger(); });
    // The trip's boxes the save reads (its number is its key).
    watchRecordFieldsIn(fraHeader, {cboTripNo});
}

void frmPsgrMove::Form_Load()
{
    // The movement type comes from the menu entry's mode tag, never from the
    // (translated) caption.
    m_movementType = trips::movementTypeOfModeTag(Tag(this));
    // The movement type has to be known by now, since wire is handed it together with cmdGet as
    // the callback that loads a trip.
    m_header.wire(this, m_movementType, [this] { cmdGet(); }, true);
    // Speech is on for exactly "Y"; a missing setting reads as blank and leaves it off.
    m_speech = Read_System_Config(QStringLiteral("TEXT2SPEECH_RXV"), QString()) == u"Y";
    cmdClear();
    Setup_Gridbox(QStringLiteral("PSGR_MOVE"), 0, Grid);
}

void frmPsgrMove::Form_Activate()
{
    // The label copies the window title on every activation, so it shows the title the window has
    // at that moment and not the one set in the constructor.
    lblMoveType->setText(windowTitle().toUpper());
}

void frmPsgrMove::cmdClear()
{
    m_header.clear();
    // The departure time is one of the boxes m_header clears, so the present time has to be filled
    // in after that call or it would be lost.
    txtDepartureTime->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    txtPassengerNo->clear();
    // Row 0 is the heading, so one row means an empty list and listedPassengers gives 0. The
    // highlighted row is reset with it because it would otherwise point at a row that is gone.
    Grid->setRows(1);
    m_highlightedRow = 0;
}

void frmPsgrMove::cmdGet()
{
    const auto trip = trips::readTripHeader(cboTripNo->currentText().trimmed());
    if (!trip) {
        documentNotFound(cboTripNo, QStringLiteral("Trip"), [this] { cmdClear(); });
        return;
    }
    // A trip found over edits asks first: No shows nothing of it.
    if (!foundKeyMayShow(cboTripNo))
        return;
    // The header goes first: it brings the capacity that later scans are checked against, and the
    // passenger read below takes its trip number from the header's box.
    m_header.show(*trip);
    Load_Trip_Passengers();
}

void frmPsgrMove::cmdSave()
{
    if (!numberBoxesValid({txtVoyage}))
        return;
    const Result_Protocol answer = trips::saveTripHeader(m_header.entered(m_movementType), false);
    // Without an answer the screen stays as it was, so the entries can be saved again.
    if (!answer.answered)
        return;
    const QString tripNo = answer.text(u"trip_no");
    // The number in the answer is put in the trip box at once, because Scan_Passenger refuses to
    // work without one. An answer with no number leaves the box alone.
    if (!tripNo.isEmpty())
        setOnlyItem(cboTripNo, tripNo);
    Set_Focus_Safe(txtPassengerNo);
}

void frmPsgrMove::cmdPrint()
{
    trips::printTripManifest(cboTripNo->currentText().trimmed(), false);
}

void frmPsgrMove::cmdPreview()
{
    trips::printTripManifest(cboTripNo->currentText().trimmed(), true);
}

void frmPsgrMove::cmdVoyage_Click()
{
    // A next voyage number is fetched for a new trip alone; once the trip has a number, the button
    // leaves its voyage as it is.
    if (!cboTripNo->currentText().trimmed().isEmpty())
        return;
    if (cboVessel->currentText().trimmed().isEmpty()) {
        refuseAt(cboVessel, QStringLiteral("Please specify vessel name"), QString(), Msg::Information);
        return;
    }
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec trip_vessel_voyage_next")).arg(cboVessel->currentText(), C)));
    if (!answer.answered)
        return;
    txtVoyage->setText(answer.text(u"voyage"));
    // Status 0 passes in silence. Any other status shows the procedure's message, as critical when
    // negative and as information when positive.
    if (answer.SQLstatus != 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
}

// Handles one scan from start to finish: sends it with the key of the tab in front, shows the
// profile, then empties the box for the next number. Update_Trip_Passenger reports nothing back,
// so the profile appears for a refused passenger too, which lets the user see who was turned away.
void frmPsgrMove::Scan_Passenger()
{
    if (cboTripNo->currentText().trimmed().isEmpty()) {
        refuseAt(cboTripNo, QStringLiteral("Please specify / update trip number"), QString(), Msg::Information);
        return;
    }
    const QString typed = txtPassengerNo->text();
    // Enter on a blank box does nothing, without a message, so a stray Enter between scans does
    // not interrupt the work.
    if (typed.trimmed().isEmpty())
        return;
    Update_Trip_Passenger(typed.trimmed().toUpper(), currentTabKey(tabScan));
    // The tag must be set before the profile is shown, since Show_Passenger_Profile takes its
    // number from there and not from the box.
    setTag(cmdView, typed.trimmed());
    Show_Passenger_Profile();
    txtPassengerNo->clear();
    Set_Focus_Safe(txtPassengerNo);
}

int frmPsgrMove::listedPassengers() const
{
    // The heading row is not a passenger: 4 rows mean 3 passengers, and 1 row means none. qMax
    // keeps the count from becoming -1 if the grid has no rows at all.
    return qMax(0, Grid->Rows() - 1);
}

void frmPsgrMove::setMoveTypeColour(const QColor &colour)
{
    // The change is made on a copy of the label's palette, so its text and other colours are kept.
    QPalette pal = lblMoveType->palette();
    pal.setColor(QPalette::Window, colour);
    lblMoveType->setPalette(pal);
}

void frmPsgrMove::showCapacityColour()
{
    // The normal colour is read from the screen's palette each time and not stored, so it matches
    // the palette in use. After a passenger is taken off a full list, this call returns the label
    // to it.
    setMoveTypeColour(trips::paxListFull(m_header.capacity(), listedPassengers())
                          ? kFull
                          : palette().color(QPalette::ToolTipBase));
}

void frmPsgrMove::Update_Trip_Passenger(const QString &passengerNo, const QString &action)
{
    // The list already at (or, after a capacity change, above) the vessel's
    // capacity takes nobody more; the trip procedure checks it again under
    // the trip's lock.
    if (action == u"ADD" && trips::paxListFull(m_header.capacity(), listedPassengers())) {
        Show_Message(QStringLiteral("PAX capacity reached"), QStringLiteral("Additional pax not permited."),
                     Msg::Critical);
        return;
    }
    // The order of the arguments is that of the procedure's parameters: user, trip, movement type,
    // action, passenger and a last one sent blank. Swapping two of them would still compile, as
    // they are all text.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec trip_detail_update"))
                                                                      .arg(signedOnUserId(), C)
                                                                      .arg(cboTripNo->currentText().trimmed(), C)
                                                                      .arg(m_movementType, C)
                                                                      .arg(action, C)
                                                                      .arg(passengerNo, C)
                                                                      .arg(QString(), C)));
    if (!answer.answered)
        return;
    // The red is set before the message so that it shows while the user reads it. The list is not
    // read again on a refusal.
    if (answer.SQLstatus < 0) {
        setMoveTypeColour(kRefused);
        Speak_Text(answer.sqlmsg, m_speech);
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    } else {
        // The list is read back whole, with no row added or removed by hand, so the count used for
        // the capacity check is that of the database, including changes made from other
        // workstations.
        Load_Trip_Passengers();
    }
    // Runs after both outcomes: it takes away the red of a refusal, or shows that this scan filled
    // the list.
    showCapacityColour();
}

void frmPsgrMove::Load_Trip_Passengers()
{
    // The list is emptied before the trip number is tested, so a blank number leaves an empty grid
    // and not the passengers of the trip before.
    Grid->setRows(1);
    m_highlightedRow = 0;
    const QString tripNo = cboTripNo->currentText().trimmed();
    if (tripNo.isEmpty())
        return;
    const QList<trips::Trip_Line> lines = trips::readTripLines(tripNo);
    for (const trips::Trip_Line &line : lines) {
        // The row count before growing is the index of the new row: with just the heading there is
        // 1 row, so the first passenger goes into row 1 and the grid then has 2.
        const int row = Grid->Rows();
        Grid->setRows(row + 1);
        Grid->setTextMatrix(row, 0, line.lineNo);
        Grid->setTextMatrix(row, 1, line.passengerName);
        Grid->setTextMatrix(row, 2, line.placeOfWork);
        Grid->setTextMatrix(row, 3, line.client);
    }
    // The heading is fixed only when at least one passenger stands below it, so this has to wait
    // until the rows are in. An empty list has no fixed row.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmPsgrMove::Show_Passenger_Profile()
{
    // Scan_Passenger and Grid_Click both leave the number in this tag, so the profile and the
    // Detail button work on the same passenger.
    const QString passengerNo = Tag(cmdView).trimmed();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec passenger_data_get")).arg(passengerNo, C));
    // The title is set before the result is tested, so a number that finds nobody is still named
    // above the empty boxes.
    fraPassenger->setTitle(passengerNo.toUpper());
    if (!rows || rows->rowCount() == 0) {
        // A number that finds no passenger shows none of the passenger before.
        for (QLineEdit *box : {txtPsgrName, txtJobTitle, txtClientName, txtPlaceOfWork})
            box->clear();
        picImage->clear();
        setTag(picImage, QString());
        return;
    }
    txtPsgrName->setText(rows->text(0, u"passenger_name"));
    txtJobTitle->setText(rows->text(0, u"job_title"));
    txtClientName->setText(rows->text(0, u"client_name"));
    txtPlaceOfWork->setText(rows->text(0, u"place_of_work"));
    // The photo: a file of the image folder, shown in the picture box; a
    // number that is no plain file name shows none.
    const QString photo = trips::passengerPhotoPath(Current_Login() ? Current_Login()->ImagePath : QString(),
                                                    rows->text(0, u"passenger_no"));
    // The old photo goes before the new file is tried. A missing or unreadable file therefore
    // leaves the picture empty and does not show another person's face.
    picImage->clear();
    setTag(picImage, photo);
    if (photo.isEmpty())
        return;
    QImageReader reader(photo);
    // The format is taken from the file's content and not its extension, so a PNG image saved with
    // a .jpg name still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // A file that cannot be decoded gives a null image and is passed over. Otherwise the picture
    // is fitted without distortion: in a box of 140 x 168, an image of 400 x 400 becomes 140 x
    // 140.
    if (!image.isNull())
        picImage->setPixmap(QPixmap::fromImage(image).scaled(picImage->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
}

void frmPsgrMove::Grid_Click()
{
    // Fewer than two rows means there is no passenger to choose, so a click on the heading of an
    // empty list ends here.
    if (Grid->Rows() < 2)
        return;
    // The row highlighted before is passed in and the present one comes back, so the value must be
    // kept for the next click.
    m_highlightedRow = Highlight_Grid_Row(m_highlightedRow, Grid);
    setTag(cmdView, Grid->TextMatrix(Grid->Row(), 0));
    Show_Passenger_Profile();
}

void frmPsgrMove::cmdView_Click()
{
    const QString passengerNo = Tag(cmdView).trimmed();
    if (passengerNo.isEmpty()) {
        Show_Message(QStringLiteral("No Passenger selected"), QString(), Msg::Information);
        return;
    }
    // The key must be spelled as passenger::PassengerNo in the dialog's header, or the dialog
    // would open without a number. Focus then returns to the number box for the next scan.
    exchangeWithDialog(QStringLiteral("frmPsgrDataQuery"), {{QStringLiteral("passenger_no"), passengerNo}});
    Set_Focus_Safe(txtPassengerNo);
}

} // namespace wms

#include "moc_frmPsgrMove.cpp"
