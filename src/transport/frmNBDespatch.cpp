/*
 * Builds and drives the vessel loading screen: a scheduled trip's header above a grid of its
 * pallets, which change one scan at a time. The header boxes are handed to m_trip, and loading,
 * saving and clearing the header go through it. A scan instead goes straight to a database
 * procedure, after which the grid is read again from the database. The trip number in cboTripNo
 * ties these together, since loading, scanning, processing and printing read it from the box. The
 * scan direction is kept in the tag of cmdAddMinus, and the trip status decides whether cmdProcess
 * is enabled.
 */
#include "transport/frmNBDespatch.h"

#include "core/ControlEvents.h"
#include "core/UnsavedEdits.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "session/SessionGlobals.h"
#include "transport/TripLayer.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmNBDespatch);

namespace {
using TypeCode::C;
// Each mark serves three times: as the tag that holds the direction, as the text on the button and
// as the last argument of the scan procedure. Changing one therefore changes what the database
// receives, not just the look of the button.
const QString LoadScan = QStringLiteral(">");
const QString UnloadScan = QStringLiteral("<");

} // namespace

namespace vesselloading {

// With a suffix of "X", a typed " ab12 " is trimmed and raised to "AB12" and leaves as "AB12X".
// The blank test comes before the suffix is added; otherwise an empty box would send the bare
// suffix as if it were a pallet.
QString palletToSend(const QString &typed)
{
    const QString pallet = typed.trimmed().toUpper();
    return pallet.isEmpty() ? QString() : pallet + Program().Pallet_Check_Suffix;
}

// Cuts by length and does not compare the text it removes, so the ID shown matches the one typed
// only while Pallet_Check_Suffix_Length equals the length of the suffix that palletToSend adds.
// With a length of 1, "AB12X" shows as "AB12".
QString palletShown(const QString &stored)
{
    // The clamp to zero matters because QString::left returns the whole string for a negative
    // count. An ID of one character with a suffix length of 2 would give -1 and show in full;
    // clamped, it shows as empty.
    return stored.left(qMax<qsizetype>(0, stored.size() - Globals().Pallet_Check_Suffix_Length));
}

} // namespace vesselloading

// Creates the controls frame by frame, lays them out, then fills m_trip and connects the signals.
// The wiring comes last because it needs the control pointers set. Contents are left to Form_Load.
frmNBDespatch::frmNBDespatch(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmNBDespatch"));
    setWindowTitle(QStringLiteral("Vessel Loading"));
    setToolbarLetters(QStringLiteral("CGSPVD"));
    setCaptionFromStatusBar(true);

    fraHeader = makeFrame(this, QStringLiteral("fraHeader"));
    fraClient = makeFrame(fraHeader, QStringLiteral("fraClient"));
    lblMoveType = makeLabel(fraClient, QStringLiteral("MOVE TYPE"), QStringLiteral("lblMoveType"));
    cboTripNo = makeCombo(fraClient, QStringLiteral("cboTripNo"));
    upperCaseTyping(cboTripNo);
    txtDate = makeLineEdit(fraClient, QStringLiteral("txtDate"));
    txtStatus = makeLineEdit(fraClient, QStringLiteral("txtStatus"));
    cboPortFrom = makeCombo(fraHeader, QStringLiteral("cboPortFrom"));
    cboPortTo = makeCombo(fraHeader, QStringLiteral("cboPortTo"));
    cboVessel = makeCombo(fraHeader, QStringLiteral("cboVessel"));
    txtPaxMax = makeLineEdit(fraHeader, QStringLiteral("txtPaxMax"), 0, QStringLiteral("Maximum Pax Allowed"));
    dtpDateStart = makeDateBox(fraHeader, QStringLiteral("dtpDateStart"), true);
    // Blank for a trip not completed.
    dtpDateCompleted = makeDateBox(fraHeader, QStringLiteral("dtpDateCompleted"), true);
    txtTimeStart = makeLineEdit(fraHeader, QStringLiteral("txtTimeStart"));
    txtTimeCompleted = makeLineEdit(fraHeader, QStringLiteral("txtTimeCompleted"));
    cmdTimeFr = makeButton(fraHeader, QStringLiteral("cmdTimeFr"), QStringLiteral("..."));
    cmdTimeTo = makeButton(fraHeader, QStringLiteral("cmdTimeTo"), QStringLiteral("..."));
    describeButton(cmdTimeFr, QStringLiteral("Start Time"));
    describeButton(cmdTimeTo, QStringLiteral("Completed Time"));
    for (QLineEdit *box : {txtTimeStart, txtTimeCompleted})
        box->setAlignment(Qt::AlignCenter);
    txtVoyage = makeLineEdit(fraHeader, QStringLiteral("txtVoyage"));
    txtTripRemark = makeNamed<QPlainTextEdit>(fraHeader, QStringLiteral("txtTripRemark"));
    limitTextLength(txtTripRemark, 200);
    cboDriver = makeCombo(fraHeader, QStringLiteral("cboDriver"));
    // The two time boxes are read-only as well, so a user changes a time through the "..." buttons
    // and timeLookup, not by typing.
    for (QLineEdit *box : {txtDate, txtStatus, txtPaxMax, txtTimeStart, txtTimeCompleted})
        makeReadOnly(box);

    auto *key = new QGridLayout(fraClient);
    key->addWidget(lblMoveType, 0, 0, 1, 2);
    addField(key, 1, 0, QStringLiteral("Trip Number"), cboTripNo);
    addField(key, 2, 0, QStringLiteral("Date"), txtDate);
    addField(key, 3, 0, QStringLiteral("Status"), txtStatus);
    auto *header = new QGridLayout(fraHeader);
    header->addWidget(fraClient, 0, 0, 4, 2);
    addField(header, 0, 1, QStringLiteral("Port From"), cboPortFrom);
    addField(header, 1, 1, QStringLiteral("Port To"), cboPortTo);
    addField(header, 2, 1, QStringLiteral("Vessel Deployed"), cboVessel);
    addField(header, 3, 1, QStringLiteral("Max Load"), txtPaxMax);
    // The label is not at hand after addField, so it is looked up by the box it is buddy to. This
    // has to run after the "Max Load" field has been added.
    for (QLabel *label : fraHeader->findChildren<QLabel *>())
        if (label->buddy() == txtPaxMax)
            label->setToolTip(QStringLiteral("Maximum Load Units"));
    auto *start = new QWidget(fraHeader);
    auto *startRow = new QHBoxLayout(start);
    startRow->setContentsMargins(0, 0, 0, 0);
    startRow->addWidget(dtpDateStart);
    startRow->addWidget(withButton(txtTimeStart, cmdTimeFr));
    auto *done = new QWidget(fraHeader);
    auto *doneRow = new QHBoxLayout(done);
    doneRow->setContentsMargins(0, 0, 0, 0);
    doneRow->addWidget(dtpDateCompleted);
    doneRow->addWidget(withButton(txtTimeCompleted, cmdTimeTo));
    addField(header, 0, 2, QStringLiteral("Start Date / Time"), start);
    addField(header, 1, 2, QStringLiteral("Completed Date / Time"), done);
    addField(header, 2, 2, QStringLiteral("Voyage"), txtVoyage);
    addField(header, 3, 2, QStringLiteral("Captain"), cboDriver);
    addField(header, 4, 0, QStringLiteral("Remarks"), txtTripRemark, 3);

    fraDetail = makeFrame(this, QStringLiteral("fraDetail"));
    txtPallet = makeLineEdit(fraDetail, QStringLiteral("txtPallet"), 30);
    upperCaseTyping(txtPallet);
    cmdAddMinus = makeButton(fraDetail, QStringLiteral("cmdAddMinus"), LoadScan);
    QFont bold = cmdAddMinus->font();
    bold.setBold(true);
    cmdAddMinus->setFont(bold);
    cmdProcess = makeButton(fraDetail, QStringLiteral("cmdProcess"), QStringLiteral("Process"),
                            QStringLiteral("Complete Loading"));
    Text1 = makeLineEdit(fraDetail, QStringLiteral("Text1"));
    Text2 = makeLineEdit(fraDetail, QStringLiteral("Text2"));
    for (QLineEdit *box : {Text1, Text2})
        makeReadOnly(box);
    grdPallet = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdPallet"));
    auto *scan = new QGridLayout;
    addField(scan, 0, 0, QStringLiteral("Pallet Number"), withButton(txtPallet, cmdAddMinus));
    scan->addWidget(cmdProcess, 0, 2);
    addField(scan, 1, 0, QStringLiteral("Weight Total"), Text1);
    addField(scan, 1, 1, QStringLiteral("Volume Total"), Text2);
    auto *detail = new QVBoxLayout(fraDetail);
    detail->addLayout(scan);
    detail->addWidget(grdPallet, 1);

    auto *top = new QVBoxLayout(this);
    top->addWidget(fraHeader);
    top->addWidget(fraDetail, 1);

    // m_trip works on this form's own controls through these pointers; the widgets stay owned by
    // their Qt parents. It gets no close button here, because closing the loading goes through
    // cmdProcess_Click and its own procedure.
    m_trip.tripNo = cboTripNo;
    m_trip.tripDate = dtpDateStart;
    m_trip.tripTime = txtTimeStart;
    m_trip.origin = cboPortFrom;
    m_trip.destination = cboPortTo;
    m_trip.vessel = cboVessel;
    m_trip.voyage = txtVoyage;
    m_trip.driver = cboDriver;
    m_trip.remark = txtTripRemark;
    m_trip.paxMax = txtPaxMax;
    m_trip.status = txtStatus;
    m_trip.createDate = txtDate;
    m_trip.completeDate = dtpDateCompleted;
    m_trip.completeTime = txtTimeCompleted;
    // Ports and captain from their code lists; this screen makes no same-port check.
    m_trip.wire(this, trips::kScheduled, [this] { Load_Scheduled_Trip(); }, false);
    connect(cmdTimeFr, &QPushButton::clicked, this, [this] { timeLookup(txtTimeStart); });
    connect(cmdTimeTo, &QPushButton::clicked, this, [this] { timeLookup(txtTimeCompleted); });
    connect(cmdAddMinus, &QPushButton::clicked, this, [this] { cmdAddMinus_Click(); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
    onEnterKey(txtPallet, [this] { txtPallet_Enter(); });
    // The trip's boxes the save reads (its number is its key).
    watchRecordFieldsIn(fraHeader, {cboTripNo});
}

// The grid gets its layout before cmdClear, which already sets its row count and also puts the
// scan direction in place. Until that first clear the tag of cmdAddMinus has not been set by this
// form.
void frmNBDespatch::Form_Load()
{
    Setup_Gridbox(QStringLiteral("NBDESPATCH"), 1, grdPallet);
    cmdClear();
    setTag(lblMoveType, trips::kScheduled);
    lblMoveType->setText(Translate(trips::kScheduled));
}

// ---- toolbar ----

void frmNBDespatch::cmdClear()
{
    // Comes first because the boxes set below also belong to m_trip: today's date has to be
    // written after the clearing, and the status that decides on cmdProcess has to be read after
    // it.
    m_trip.clear();
    txtDate->setText(shortDateText(QDate::currentDate()));
    dtpDateCompleted->setDate(QDate::currentDate());
    txtTimeStart->clear();
    txtTimeCompleted->clear();
    cmdProcess->setEnabled(!trips::isClosed(txtStatus->text()));
    grdPallet->setRows(1);
    // Every clear returns to loading, so an unload direction chosen for one trip does not carry
    // over to the next one after a clear.
    setScanDirection(LoadScan);
}

void frmNBDespatch::cmdGet()
{
    Load_Scheduled_Trip();
}

void frmNBDespatch::cmdSave()
{
    Save_Scheduled_Trip();
}

void frmNBDespatch::cmdPrint()
{
    printManifest(false);
}

void frmNBDespatch::cmdPreview()
{
    printManifest(true);
}

// ---- trip header ----

void frmNBDespatch::Load_Scheduled_Trip()
{
    const auto trip = trips::readTripHeader(cboTripNo->currentText());
    if (!trip) {
        documentNotFound(cboTripNo, QStringLiteral("Trip"), [this] { cmdClear(); });
        return;
    }
    // A trip found over edits asks first: No shows nothing of it.
    if (!foundKeyMayShow(cboTripNo))
        return;
    m_trip.show(*trip);
    // Read from the box after show() has put in the trip's status, so the button follows the trip
    // just loaded and not the one before. The same test runs again when cmdProcess_Click reloads
    // the trip.
    cmdProcess->setEnabled(!trips::isClosed(txtStatus->text()));
    Load_Trip_Pallets();
}

void frmNBDespatch::Save_Scheduled_Trip()
{
    trips::Trip_Header trip = m_trip.entered(trips::kScheduled);
    // This screen has no box for the second trip type, so it is fixed here; the charter screen
    // takes it from a list instead.
    trip.tripType2 = trips::kScheduled;
    const Result_Protocol answer = trips::saveTripHeader(trip, true);
    // The number comes back from the database and goes into the key box, so that later scans,
    // processing and printing work on the trip just saved. Without an answer the typed number
    // stays.
    if (answer.answered)
        setControlText(cboTripNo, answer.text(u"trip_no"));
}

// ---- pallets ----

void frmNBDespatch::Load_Trip_Pallets()
{
    grdPallet->setRows(1);
    for (const trips::Trip_Line &line : trips::readTripLines(cboTripNo->currentText(), trips::kPalletLines)) {
        const int row = grdPallet->Rows();
        grdPallet->setRows(row + 1);
        // The order of the cells is the order of the grid's columns, so it has to agree with the
        // layout that Form_Load sets up under "NBDESPATCH".
        const QStringList cells{vesselloading::palletShown(line.lineNo), line.dimension, line.weight, line.client,
                                line.status};
        for (int c = 0; c < cells.size(); ++c)
            grdPallet->setTextMatrix(row, c, cells.at(c));
    }
    // The heading row is fixed only when a pallet row follows it. With an empty list Rows() is 1
    // and no row is fixed, since fixing it would leave no ordinary row.
    grdPallet->setFixedRows(grdPallet->Rows() > 1 ? 1 : 0);
}

// The scan has to read txtPallet before it is cleared. The list is reloaded even after a refused
// scan, so it shows what the database holds, and the focus returns to the box for the next scan.
void frmNBDespatch::txtPallet_Enter()
{
    Scan_Trip_Pallet();
    Load_Trip_Pallets();
    txtPallet->clear();
    Set_Focus_Safe(txtPallet);
}

void frmNBDespatch::Scan_Trip_Pallet()
{
    // The list shows IDs without their suffix, and that is what is typed;
    // the pallet is stored (and looked for) with it.
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("trip_detail_scheduled_update"))
                                           .arg(signedOnUserId(), C)
                                           .arg(cboTripNo->currentText(), C)
                                           .arg(vesselloading::palletToSend(txtPallet->text()), C)
                                           .arg(scanDirection(), C)));
    // Only a refusal is shown. An accepted scan gives no message, so scanning can go on without a
    // box to close; the reloaded list is the confirmation.
    if (answer.answered && answer.SQLstatus < 0)
        answer.show();
}

QString frmNBDespatch::scanDirection() const
{
    return Tag(cmdAddMinus);
}

void frmNBDespatch::setScanDirection(const QString &direction)
{
    // The tag is what scanDirection() reads back, so it must change together with the text and
    // tooltip, which are only for the user. Change the direction through this method, not on the
    // button.
    setTag(cmdAddMinus, direction);
    cmdAddMinus->setText(direction);
    cmdAddMinus->setToolTip(Translate(direction == LoadScan ? QStringLiteral("Load on vessel")
                                                        : QStringLiteral("Unload from vessel")));
}

void frmNBDespatch::cmdAddMinus_Click()
{
    setScanDirection(scanDirection() == LoadScan ? UnloadScan : LoadScan);
}

// Sends just the user and the trip number, as the pallets were already recorded scan by scan. A
// blank number ends it without a question, and so does any reply but Yes.
void frmNBDespatch::cmdProcess_Click()
{
    if (cboTripNo->currentText().trimmed().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Process and Close Loading?")), Msg::YesNo) != Msg::Yes)
        return;
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("trip_scheduled_process"))
                                           .arg(signedOnUserId(), C)
                                           .arg(cboTripNo->currentText(), C)));
    answer.show();
    // The trip's status changed: show it as it now stands.
    if (answer.done(true))
        Load_Scheduled_Trip();
}

// ---- helpers ----

void frmNBDespatch::timeLookup(QLineEdit *box)
{
    // A lookup closed without a choice changes nothing: the recorded time stays.
    const QString recorded = box->text();
    if (!Popup_Select(QStringLiteral("TIME_INTERVAL"), box, QString(), QString(), QString()))
        box->setText(recorded);
}

void frmNBDespatch::printManifest(bool preview)
{
    // Prints by trip number alone, so header changes that are not saved yet are not passed along.
    trips::printTripManifest(cboTripNo->currentText(), preview);
}

} // namespace wms

#include "moc_frmNBDespatch.cpp"
