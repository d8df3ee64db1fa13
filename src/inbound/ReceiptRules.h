#pragma once

#include "core/Decimal.h"

#include <QList>
#include <QString>

namespace wms::inbound {

// The rules of the receipt screen that need no widget: what a receipt type
// opens and presets, how many pallets a quantity by item fills, which line
// controls a line's status and scans allow, and what the pallet-location
// check does with the database's answer.

// What choosing a receipt type does to the header and line entry.
struct ReceiptTypeRules
{
    enum class ZoneList { Keep, Empty, NoSelection, DespatchStations, StorageZones };

    bool applies = false;              // false for a blank type: nothing happens
    ZoneList zone = ZoneList::Keep;
    bool zoneEnabled = true;
    bool customerEnabled = true;
    bool clearCustomer = false;
    bool salesOrderEnabled = true;
    bool clearSalesOrder = false;      // list emptied
    bool deselectSalesOrder = false;   // selection cleared, list kept
    QString forcedLocAssign;           // "SYSTEM" or "MANUAL" when the type fixes it
    bool locAssignEnabled = true;
    bool breakBulkVisible = false;
    bool lineCheckInShown = false;     // shown but disabled
    bool checkInDisabled = false;
    bool operatorSelectsUser = false;
    bool clearPallets = false;
    bool rerunInputMethod = false;
    bool detailEntryDisabled = false;  // the DETAIL page's line entry
};

// supportUserId is the configured support user ("SUPPORT USER ID"), never a
// user ID written here; currentLocAssign is what the location assign box reads.
ReceiptTypeRules receiptTypeRules(const QString &receiptType, const QString &userId, const QString &supportUserId,
                                  const QString &currentLocAssign);

// Pallets that a quantity in the loose unit fills: 0 unless the loose unit is
// the item's lowest unit and one pallet holds at least one unit. The quantity
// counts in whole units (a half rounded away from zero); a part pallet is one.
int palletCount(const Decimal &quantity, const Decimal &luomEquivalent, const QString &looseUom,
                const QString &lowestUom);

// Which line controls may be used (`Set_Scan_Buttons`).
struct ScanButtons
{
    bool scan = false;
    bool quantity = false;
    bool attributes = false;
};
ScanButtons scanButtons(const QString &lineStatus, double quantity, bool lineHasScans);

// What the pallet-location check does with the answer of
// "get_exist_pallet_location" (`Check_Pallet_Location`).
enum class PalletLocationStep { Pass, TakeStoredLocation, Ask };
PalletLocationStep palletLocationStep(bool answered, const QString &storedLocation, const QString &typedLocation,
                                      int status);

// The pallet as the pallet box shows it: the stored ID less its suffix.
QString palletShown(const QString &storedPallet, int suffixLength);

// Whether "receipt_completed_check" says the receipt is complete: a row whose
// "nCount" reads (as its leading number) 0; a blank or NULL count is 0.
bool receiptCompleted(bool answered, const QString &count);

// A scanned pallet number less the client's qualified pallet prefix when it
// starts with exactly that prefix; otherwise unchanged.
QString stripPalletPrefix(const QString &scanned, const QString &prefix);

// Which receipt commands may be pressed (`Set_Receipt_Command_State`).
struct ReceiptCommandState
{
    bool checkIn = false;
    bool emailGRN = false;
};
ReceiptCommandState receiptCommandState(const QString &receiptNo, const QString &status, int gridRows);

// Whether a receipt of this status still takes changes to its header and
// lines (the database refuses the others: "Receipt can no longer be
// changed."); a new receipt (no status) does.
bool receiptTakesChanges(const QString &status);

// One portion of a break-bulk line: its quantity on a customer pallet for a
// sales order; the remainder goes on the line's own pallet.
struct BreakBulkPortion
{
    QString salesOrder;
    QString pallet;
    Decimal qty;
};
struct BreakBulkPlan
{
    bool refused = false;            // the portions come to more than was received
    Decimal packed;                  // their total
    QList<BreakBulkPortion> lines;   // what to write, the remainder last (empty sales order)
};
BreakBulkPlan distributeBreakBulk(const Decimal &received, const QList<BreakBulkPortion> &portions, const QString &ownPallet);

} // namespace wms::inbound
