/*
 * Reads, saves, closes and prints trips, and drives the header boxes that trip screens share. A
 * trip travels as a Trip_Header: readTripHeader fills it from the database, show puts it into the
 * controls, entered collects it again and saveTripHeader sends it back. TripHeaderControls holds
 * only pointers to a screen's widgets, many of which may be null where the screen has no such box.
 * wire ties the widgets to the lookups, the capacity display and the close button. Closing and
 * reopening go through their own procedure, apart from the save.
 */
#include "transport/TripLayer.h"

#include "core/UnsavedEdits.h"
#include "core/DateBox.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace wms::trips {

namespace {
using TypeCode::C;
using TypeCode::DATE;
using TypeCode::N;

// An invalid QDate stands for no date throughout this code; it becomes an empty variant here, so
// the procedure is given no date instead of a made-up one.
QVariant dateArgument(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}
} // namespace

// Any tag other than the two known ones gives an empty string, so callers must be ready for a mode
// without a movement type.
QString movementTypeOfModeTag(const QString &modeTag)
{
    if (modeTag == kEmbarkTag)
        return kEmbark;
    if (modeTag == kDisembarkTag)
        return kDisembark;
    return {};
}

// The comparison is exact, including case and spaces. The caption of the close button and the
// choice between closing and reopening both rest on it.
bool isClosed(const QString &status)
{
    return status == kClosed;
}

// Nothing is returned both when the read fails and when no such trip exists, so a caller cannot
// tell the two apart. If several rows come back, only the first is used.
std::optional<Trip_Header> readTripHeader(const QString &tripNo)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec trip_master_get")).arg(tripNo, C));
    if (!rows || rows->rowCount() == 0)
        return std::nullopt;
    Trip_Header trip;
    trip.tripNo = rows->text(0, u"trip_no");
    trip.movementType = rows->text(0, u"movement_type");
    trip.tripDate = answeredDate(*rows, u"trip_date");
    trip.tripTime = rows->text(0, u"trip_time");
    trip.status = rows->text(0, u"Status");
    trip.origin = rows->text(0, u"origin");
    trip.destination = rows->text(0, u"Destination");
    trip.vessel = rows->text(0, u"VESSEL");
    trip.voyage = rows->text(0, u"voyage");
    trip.driver = rows->text(0, u"Driver");
    trip.remark = rows->text(0, u"Remark");
    trip.createDate = answeredDate(*rows, u"create_date");
    trip.completeDate = answeredDate(*rows, u"complete_date");
    trip.completeTime = rows->text(0, u"complete_time");
    trip.client = rows->text(0, u"Client");
    trip.contactPerson = rows->text(0, u"contact_person");
    trip.phone = rows->text(0, u"Phone");
    trip.tripType2 = rows->text(0, u"trip_type2");
    trip.billUnit = rows->text(0, u"bill_unit");
    return trip;
}

// An empty list can mean a blank trip number, a failed read or a trip without lines. The order of
// the rows is kept as the procedure gives it.
QList<Trip_Line> readTripLines(const QString &tripNo, const QString &lineKind)
{
    QList<Trip_Line> lines;
    if (tripNo.trimmed().isEmpty())
        return lines;
    Procedure_Call_Text call(QStringLiteral("exec trip_detail_get"));
    call.arg(tripNo, C);
    // The line kind is the third argument, so a blank second one has to be sent to hold its place.
    // Without a kind both are left off.
    if (!lineKind.isEmpty())
        call.arg(QString(), C).arg(lineKind, C);
    const auto rows = ExecuteSQL(call);
    if (!rows)
        return lines;
    for (int r = 0; r < rows->rowCount(); ++r) {
        Trip_Line line;
        line.lineNo = rows->text(r, u"passenger_no");
        line.passengerName = rows->text(r, u"passenger_name");
        line.placeOfWork = rows->text(r, u"place_of_work");
        line.client = rows->text(r, u"Client");
        line.itemDescription = rows->text(r, u"item_description");
        line.jobTitle = rows->text(r, u"job_title");
        line.qty = rows->text(r, u"Qty");
        line.dimension = rows->text(r, u"dimension");
        line.weight = rows->text(r, u"weight");
        line.vehicle = rows->text(r, u"Vehicle");
        line.deliveryDriver = rows->text(r, u"delivery_driver");
        line.remark = rows->text(r, u"Remark");
        line.dnRef = rows->text(r, u"dn_ref");
        line.status = rows->text(r, u"Status");
        lines << line;
    }
    return lines;
}

// Zero stands for no vessel, in which case the database is not asked.
int vesselCapacity(const QString &vessel)
{
    if (vessel.trimmed().isEmpty())
        return 0;
    return Get_Equipment_Load_Unit(QStringLiteral("VESSEL"), vessel.trimmed());
}

// Turns the text of a box into a usable capacity. Surrounding spaces are ignored, so " 12 " gives
// 12, while "12.5", "abc", "-3", blank text or a number too large for an int all give 0.
int capacityOfText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

// With a capacity of 12, a list of 11 still has room and one of 12 is full. A capacity of 0 counts
// as full even when nobody is listed.
bool paxListFull(int capacity, int listed)
{
    return listed >= capacity;
}

// Sends the trip by position, so the order of the arguments must stay that of the procedure. The
// status is not among them; it changes only through closeOrReopenTrip. With allPositions seven
// more values follow, and as entered does not fill client, contact person, phone, trip type or
// bill unit, the caller has to set those beforehand or they go out blank.
Result_Protocol saveTripHeader(const Trip_Header &trip, bool allPositions)
{
    Procedure_Call_Text call(QStringLiteral("exec trip_master_update"));
    call.arg(signedOnUserId(), C)
        .arg(trip.tripNo, C)
        .arg(dateArgument(trip.tripDate), DATE)
        .arg(trip.tripTime, C)
        .arg(trip.origin, C)
        .arg(trip.destination, C)
        .arg(trip.vessel, C)
        .arg(trip.voyage, N)
        .arg(trip.remark, C)
        .arg(trip.movementType, C)
        .arg(trip.driver, C);
    if (allPositions)
        call.arg(trip.client, C)
            .arg(trip.contactPerson, C)
            .arg(trip.phone, C)
            .arg(dateArgument(trip.completeDate), DATE)
            .arg(trip.completeTime, C)
            .arg(trip.tripType2, C)
            .arg(trip.billUnit, C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    // The message is shown here, so callers need only look at the returned status. A negative
    // status is a refusal and appears as critical; without an answer no message comes from here.
    if (answer.answered)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
    return answer;
}

// Nothing is returned if the user declines or the database gives no answer. A refusal by the
// procedure still comes back as an answer, with a negative status.
std::optional<Result_Protocol> closeOrReopenTrip(const QString &tripNo, const QString &shownStatus)
{
    Procedure_Call_Text call(QStringLiteral("exec trip_status_update"));
    call.arg(tripNo, C).arg(signedOnUserId(), C);
    // The status shown on the screen decides the direction, not a fresh read. Only reopening asks
    // first, with No as the default button, and only reopening sends a third argument; closing is
    // the procedure's behaviour without it.
    if (isClosed(shownStatus)) {
        if (askBox(Translate(QStringLiteral("Reopen trip?")), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
            != Msg::Yes)
            return std::nullopt;
        call.arg(QStringLiteral("REOPEN"), C);
    }
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    if (!answer.answered)
        return std::nullopt;
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
    return answer;
}

// The template and the trip number are set before the report runs, as preview and print both work
// from what the engine holds by then.
void printTripManifest(const QString &tripNo, bool preview)
{
    ReportClass &report = Report_Engine();
    report.reportName(Get_System_Report_Template(QStringLiteral("SYSRPT - RXV TRIP MANIFEST")));
    report.Parm_List(1, tripNo);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

// Prepares the header for a new trip. Each control is tested first because a screen may lack it.
void TripHeaderControls::clear() const
{
    for (LookupCombo *box : {tripNo, origin, destination, vessel, driver})
        if (box)
            emptyCombo(box);
    if (status)
        status->setText(kOpen);
    if (tripDate)
        tripDate->setDate(QDate::currentDate());
    // The casts bring the line edits to the type of remark, a plain widget, since a braced list in
    // a range loop needs one common type.
    for (QWidget *box : {static_cast<QWidget *>(voyage), remark, static_cast<QWidget *>(paxMax)})
        if (box)
            setControlText(box, QString());
    if (closeButton)
        closeButton->setText(QStringLiteral("CLOSE"));
}

void TripHeaderControls::show(const Trip_Header &trip) const
{
    // A trip stored without a date shows none: never today's, which a save
    // would store as its date. Only a new trip starts at today (clear).
    if (auto *box = qobject_cast<DateBox *>(tripDate); box && box->mayBeBlank())
        box->showDate(trip.tripDate);
    else if (tripDate)
        tripDate->setDate(trip.tripDate.isValid() ? trip.tripDate : QDate::currentDate());
    if (status)
        status->setText(trip.status);
    setOnlyItem(origin, trip.origin);
    setOnlyItem(destination, trip.destination);
    // Setting the vessel would raise the index change that wire connects to refreshCapacity. It is
    // held back for this block, so that the capacity is looked up once, just below, from the trip
    // itself.
    if (vessel) {
        const QSignalBlocker quiet(vessel);
        setOnlyItem(vessel, trip.vessel);
    }
    // Filled from the trip and not from the vessel box, so it is also right on a screen without
    // one. A trip without a vessel shows 0 here, whereas refreshCapacity leaves the box alone when
    // the vessel is blank.
    if (paxMax)
        paxMax->setText(QString::number(vesselCapacity(trip.vessel)));
    setOnlyItem(driver, trip.driver);
    if (tripTime)
        setControlText(tripTime, trip.tripTime);
    if (voyage)
        voyage->setText(trip.voyage);
    if (remark)
        setControlText(remark, trip.remark);
    if (createDate)
        createDate->setText(shortDateText(trip.createDate));
    // A trip not completed shows no completed date: never today's, which a
    // save would send back as the day it was completed.
    if (auto *box = qobject_cast<DateBox *>(completeDate); box && box->mayBeBlank())
        box->showDate(trip.completeDate);
    else if (completeDate)
        completeDate->setDate(trip.completeDate.isValid() ? trip.completeDate : QDate::currentDate());
    if (completeTime)
        setControlText(completeTime, trip.completeTime);
    if (closeButton)
        closeButton->setText(isClosed(trip.status) ? QStringLiteral("RE-OPEN") : QStringLiteral("CLOSE"));
}

// The counterpart of show: collects what stands in the boxes without checking it. A missing
// control gives a blank value. The movement type has no box and comes from the caller.
Trip_Header TripHeaderControls::entered(const QString &movementType) const
{
    Trip_Header trip;
    trip.movementType = movementType;
    trip.tripNo = tripNo ? tripNo->currentText().trimmed() : QString();
    const auto *tripBox = qobject_cast<const DateBox *>(tripDate);
    // A missing or blank date box gives an invalid date, which saveTripHeader sends as no date.
    // The null test has to come first, since the last branch reads the control.
    trip.tripDate = !tripDate || (tripBox && tripBox->isBlank()) ? QDate() : tripDate->date();
    trip.tripTime = tripTime ? controlText(tripTime) : QString();
    trip.status = status ? status->text() : QString();
    trip.origin = origin ? origin->currentText() : QString();
    trip.destination = destination ? destination->currentText() : QString();
    trip.vessel = vessel ? vessel->currentText() : QString();
    trip.voyage = voyage ? voyage->text() : QString();
    trip.driver = driver ? driver->currentText() : QString();
    trip.remark = remark ? controlText(remark) : QString();
    const auto *completeBox = qobject_cast<const DateBox *>(completeDate);
    trip.completeDate = !completeDate || (completeBox && completeBox->isBlank()) ? QDate() : completeDate->date();
    trip.completeTime = completeTime ? controlText(completeTime) : QString();
    return trip;
}

// A blank vessel leaves the figure as it is, so a capacity already shown is not overwritten with
// 0.
void TripHeaderControls::refreshCapacity() const
{
    if (vessel && paxMax && !vessel->currentText().trimmed().isEmpty())
        paxMax->setText(QString::number(vesselCapacity(vessel->currentText())));
}

// Reads the figure on the screen and does not ask the database again, so it follows whatever the
// box shows at that moment.
int TripHeaderControls::capacity() const
{
    return paxMax ? capacityOfText(paxMax->text()) : 0;
}

void TripHeaderControls::closeOrReopen() const
{
    const auto answer = closeOrReopenTrip(tripNo ? tripNo->currentText().trimmed() : QString(),
                                          status ? status->text() : QString());
    if (!answer)
        return;
    // The new status is taken from the answer, never assumed. An answer without a status, such as
    // a refusal may give, leaves the shown one in place, and the caption below is then set from
    // that.
    if (status && answer->rows.hasColumn(u"Status") && !answer->text(u"Status").isEmpty())
        status->setText(answer->text(u"Status"));
    if (closeButton && status)
        closeButton->setText(isClosed(status->text()) ? QStringLiteral("RE-OPEN") : QStringLiteral("CLOSE"));
}

// The box passed as used is the one just picked from. If both ports turn out equal, that one is
// emptied and the other keeps its value, so the user only has to choose again where the clash
// arose.
void TripHeaderControls::portDropDown(LookupCombo *used, bool checkPorts) const
{
    Select_Parameter(QStringLiteral("TERMINAL"), used);
    if (!checkPorts || !origin || !destination)
        return;
    const QString from = origin->currentText().trimmed();
    // Two blank boxes name no port: only two equal ports are refused.
    if (from.isEmpty() || from != destination->currentText().trimmed())
        return;
    Show_Message(QStringLiteral("Port From and Port To cannot be the same"), QStringLiteral("Please correct"),
                 Msg::Critical);
    emptyCombo(used);
}

void TripHeaderControls::wire(QWidget *context, const QString &movementType, std::function<void()> chosen,
                              bool checkPorts) const
{
    // The callbacks outlive this call, so each holds its own copy of the pointers and not this
    // object. The widgets themselves must live as long as the callbacks; the connections made with
    // context end when it is destroyed.
    const TripHeaderControls self = *this;
    if (tripNo) {
        // A trip picked or typed: the screen's own load, then the capacity.
        const auto load = [self, chosen] {
            if (chosen)
                chosen();
            // A trip kept back (No over edits) or said unknown over what is
            // typed leaves the screen as it was.
            if (!keyLoadLeftScreen(self.tripNo))
                self.refreshCapacity();
        };
        tripNo->onDropDown = [self, movementType, load] {
            Popup_Select_Row(QStringLiteral("PSGR_TRIP"), self.tripNo, {self.tripNo->currentText(), movementType});
            // Whether to load is judged by the box after the popup, not by the popup's result: a
            // number standing there is loaded, a blank box is not.
            if (!self.tripNo->currentText().trimmed().isEmpty())
                load();
        };
        loadTypedKey(tripNo, load);
    }
    if (vessel) {
        vessel->onDropDown = [self] {
            Popup_Select_Row(QStringLiteral("EQUIPMENT"), self.vessel, {QStringLiteral("VESSEL"),
                                                                       self.vessel->currentText()});
        };
        // This also fires when code changes the selection, which is why show blocks the signal
        // while it sets the vessel.
        QObject::connect(vessel, &QComboBox::currentIndexChanged, context, [self] { self.refreshCapacity(); });
    }
    if (origin)
        origin->onDropDown = [self, checkPorts] { self.portDropDown(self.origin, checkPorts); };
    if (destination)
        destination->onDropDown = [self, checkPorts] { self.portDropDown(self.destination, checkPorts); };
    if (driver)
        driver->onDropDown = [self] { Select_Parameter(QStringLiteral("DRIVER"), self.driver); };
    if (closeButton)
        QObject::connect(closeButton, &QPushButton::clicked, context, [self] { self.closeOrReopen(); });
}

// Gives the full path of a passenger's picture, or an empty string if there is none to show.
// Number "P100" looks for P100.jpg in the image folder, and the path is returned only if that file
// exists.
QString passengerPhotoPath(const QString &imageFolder, const QString &passengerNo)
{
    const QString folder = imageFolder.trimmed();
    const QString number = passengerNo.trimmed();
    // The folder must be a file system path; a value with a scheme, recognised by "://", is not
    // looked up.
    if (folder.isEmpty() || number.isEmpty() || folder.contains(QLatin1String("://")))
        return {};
    // The number becomes a file name, so path separators, drive colons, wildcards, quotes, percent
    // signs and control characters rule it out: "12/7" gives no picture instead of a file in a
    // subfolder.
    for (const QChar ch : number) {
        if (ch.category() == QChar::Other_Control || ch == u'/' || ch == u'\\' || ch == u':' || ch == u'*'
            || ch == u'?' || ch == u'"' || ch == u'<' || ch == u'>' || ch == u'|' || ch == u'%')
            return {};
    }
    // A leading dot or two dots in a row could name a hidden file or a parent folder. A single dot
    // inside, as in "P.100", is accepted.
    if (number.startsWith(u'.') || number.contains(QLatin1String("..")))
        return {};
    const QString file = number + QStringLiteral(".jpg");
    const QString inside = pathInside(folder, file);
    // An empty answer from pathInside ends the search. isFile also rules out a folder that happens
    // to carry the name.
    return !inside.isEmpty() && QFileInfo(inside).isFile() ? inside : QString();
}

} // namespace wms::trips
