#pragma once

// Vessel trips as the passenger movement, charter and vessel loading screens
// share them: the trip header and its lines, the movement types, the header
// controls with their lookups, capacity, close and reopen, the trip save and
// the trip manifest.

#include "core/Executor.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace wms {

class LookupCombo;

namespace trips {

// Movement types: fixed codes, whatever the screen's caption or language.
inline const QString kEmbark = QStringLiteral("EMBARK");
inline const QString kDisembark = QStringLiteral("DISEMBARK");
inline const QString kChartered = QStringLiteral("CHARTERED");
inline const QString kScheduled = QStringLiteral("SCHEDULED");
// The mode tags of the passenger movement screen's two menu entries.
inline const QString kEmbarkTag = QStringLiteral("g_fPsgrEmbark");
inline const QString kDisembarkTag = QStringLiteral("g_fPsgrDisembark");

// The movement type of a passenger movement instance by its mode tag:
// EMBARK, DISEMBARK; empty for any other tag.
QString movementTypeOfModeTag(const QString &modeTag);

// Trip statuses the screens test.
inline const QString kOpen = QStringLiteral("OPEN");
inline const QString kClosed = QStringLiteral("CLOSED");
// A trip is closed only with the status "CLOSED" exactly.
bool isClosed(const QString &status);

// Line kinds of "trip_detail_get": passengers (also when none is given),
// a charter's goods, the pallets of a scheduled trip.
inline const QString kPaxLines = QStringLiteral("PAX");
inline const QString kGoodsLines = QStringLiteral("GOODS");
inline const QString kPalletLines = QStringLiteral("SCHEDULED");

// One trip as "trip_master_get" answers it.
struct Trip_Header
{
    QString tripNo;
    QString movementType;
    QDate tripDate;
    QString tripTime;
    QString status;
    QString origin;
    QString destination;
    QString vessel;
    QString voyage;
    QString driver;
    QString remark;
    QDate createDate;
    QDate completeDate;
    QString completeTime;
    QString client;
    QString contactPerson;
    QString phone;
    QString tripType2;
    QString billUnit;
};

// The trip of that number; nothing when there is none (or the call failed).
std::optional<Trip_Header> readTripHeader(const QString &tripNo);

// One line of "trip_detail_get". `lineNo` is the passenger number, cargo
// number or full pallet ID.
struct Trip_Line
{
    QString lineNo;
    QString passengerName;
    QString placeOfWork;
    QString client;
    QString itemDescription;
    QString jobTitle;
    QString qty;
    QString dimension;
    QString weight;
    QString vehicle;
    QString deliveryDriver;
    QString remark;
    QString dnRef;
    QString status;
};

// The lines of a trip of one kind (kPaxLines, kGoodsLines, kPalletLines);
// a blank trip number reads nothing.
QList<Trip_Line> readTripLines(const QString &tripNo, const QString &lineKind = {});

// The passenger capacity of a vessel: the load unit of its "VESSEL"
// equipment record; 0 for a blank vessel or one without a record.
int vesselCapacity(const QString &vessel);
// The capacity a capacity box shows: its whole number, 0 when blank or no
// number.
int capacityOfText(const QString &text);
// A list of `listed` passengers is full at that capacity: at or above it.
bool paxListFull(int capacity, int listed);

// Saves a trip header ("trip_master_update"): the first 11 positions for the
// passenger movement screen (allPositions false), all 18 for the others.
// Shows the answer's messages (error icon when refused) and answers it;
// `trip_no` is the trip's number.
Result_Protocol saveTripHeader(const Trip_Header &trip, bool allPositions);

// Closes an OPEN trip, or after "Reopen trip?" reopens a CLOSED one
// ("trip_status_update"); shows the answer. Nothing when the question is
// answered No or no row came back.
std::optional<Result_Protocol> closeOrReopenTrip(const QString &tripNo, const QString &shownStatus);

// The trip manifest ("SYSRPT - RXV TRIP MANIFEST") of a trip, printed or
// previewed.
void printTripManifest(const QString &tripNo, bool preview);

// The header controls of one trip screen, with the lookups, capacity and
// close button the three screens share. Optional controls are nullptr.
struct TripHeaderControls
{
    LookupCombo *tripNo = nullptr;
    QDateEdit *tripDate = nullptr;
    QWidget *tripTime = nullptr;
    LookupCombo *origin = nullptr;
    LookupCombo *destination = nullptr;
    LookupCombo *vessel = nullptr;
    QLineEdit *voyage = nullptr;
    LookupCombo *driver = nullptr;
    QWidget *remark = nullptr;
    QLineEdit *paxMax = nullptr;
    QLineEdit *status = nullptr;
    QPushButton *closeButton = nullptr;
    QLineEdit *createDate = nullptr;
    QDateEdit *completeDate = nullptr;
    QWidget *completeTime = nullptr;

    // Clear: trip number, ports, vessel and captain emptied (items and
    // text), status "OPEN", trip date today, voyage, remarks and capacity
    // blank, close button "CLOSE".
    void clear() const;
    // Shows a trip read by readTripHeader (a blank completion date shows
    // today); the close button reads "RE-OPEN" for a closed trip.
    void show(const Trip_Header &trip) const;
    // The trip as entered, of a movement type.
    Trip_Header entered(const QString &movementType) const;
    // Capacity box := the vessel's capacity (when a vessel is shown).
    void refreshCapacity() const;
    // The capacity the box shows (0 when blank).
    int capacity() const;
    // Close button: close or reopen the trip shown; the status box and the
    // button caption take the answered status.
    void closeOrReopen() const;
    // Sets the lookups of the trip number (of that movement type; after a
    // trip is chosen, `chosen` runs and the capacity is read again), the
    // vessel (capacity on its choice), the ports (with the same-port check
    // when `checkPorts`) and the captain, and the close button.
    void wire(QWidget *context, const QString &movementType, std::function<void()> chosen, bool checkPorts) const;
    // The port lookup on one port box, then the same-port check.
    void portDropDown(LookupCombo *used, bool checkPorts) const;
};

// The photo of a passenger: the file named after the passenger number with
// ".jpg" in the image folder. Empty when the number is blank or not a plain
// file name (a separator, a drive, "..", a control character) or the path
// would leave the folder.
QString passengerPhotoPath(const QString &imageFolder, const QString &passengerNo);

} // namespace trips
} // namespace wms
