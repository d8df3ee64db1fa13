/*
 * Decides what the receipt screen allows and shows, from plain values alone: no widget is touched
 * and no database is called. The functions keep no state and do not call one another, so they can
 * be used in any order. Each starts from a default result and either returns it early when its
 * input rules the question out or fills in what applies. The caller has to carry out the answer,
 * whether that is a set of flags, a count, a step or a list of lines to write.
 */
#include "inbound/ReceiptRules.h"

#include "core/ValueHelpers.h"

#include <algorithm>
#include <limits>

namespace wms::inbound {

ReceiptTypeRules receiptTypeRules(const QString &receiptType, const QString &userId, const QString &supportUserId,
                                  const QString &currentLocAssign)
{
    ReceiptTypeRules r;
    const QString type = receiptType.trimmed();
    if (type.isEmpty())
        return r;
    // Set for every non-blank type, so a type matching no branch below still applies, with the
    // defaults: zone list kept and fields enabled.
    r.applies = true;
    if (type == u"NORMAL") {
        r.zone = ReceiptTypeRules::ZoneList::Empty;
        r.zoneEnabled = false;
        r.customerEnabled = r.salesOrderEnabled = false;
        r.clearCustomer = r.clearSalesOrder = true;
        // This type forces no location assignment, so the box's current value decides; the MANUAL
        // type shows the control regardless.
        r.lineCheckInShown = currentLocAssign.trimmed() == u"MANUAL";
    } else if (type == u"RETURNS") {
        r.zone = ReceiptTypeRules::ZoneList::NoSelection;
        r.zoneEnabled = false;
        r.clearSalesOrder = true;
    } else if (type == u"XDOCK-D") {
        r.zone = ReceiptTypeRules::ZoneList::DespatchStations;
        r.deselectSalesOrder = true;
        r.forcedLocAssign = QStringLiteral("SYSTEM");
        r.locAssignEnabled = false;
    } else if (type == u"XDOCK-B") {
        r.zone = ReceiptTypeRules::ZoneList::StorageZones;
        r.forcedLocAssign = QStringLiteral("SYSTEM");
        r.locAssignEnabled = false;
        // The blank check comes first because two blank IDs would otherwise compare equal and show
        // break-bulk with no support user configured.
        r.breakBulkVisible = !supportUserId.trimmed().isEmpty()
            && userId.trimmed().compare(supportUserId.trimmed(), Qt::CaseInsensitive) == 0;
    } else if (type == u"MANUAL") {
        r.zone = ReceiptTypeRules::ZoneList::Empty;
        r.zoneEnabled = false;
        r.customerEnabled = r.salesOrderEnabled = false;
        r.clearCustomer = r.clearSalesOrder = true;
        r.forcedLocAssign = QStringLiteral("MANUAL");
        r.locAssignEnabled = false;
        r.operatorSelectsUser = true;
        r.clearPallets = true;
        r.checkInDisabled = true;
        r.lineCheckInShown = true;
        r.rerunInputMethod = true;
    } else if (type == u"DROPSHIP") {
        r.detailEntryDisabled = true;
    }
    return r;
}

int palletCount(const Decimal &quantity, const Decimal &luomEquivalent, const QString &looseUom,
                const QString &lowestUom)
{
    if (looseUom.trimmed().isEmpty() || lowestUom.isEmpty() || looseUom != lowestUom)
        return 0;
    // A product without a pallet quantity cannot be counted in pallets.
    if (luomEquivalent < Decimal(1) || quantity <= Decimal())
        return 0;
    // The quantity in whole units (a half rounded away from zero) over the
    // pallet quantity, a part pallet counted as one.
    const Decimal whole = quantity.rounded(0);
    const qint64 full = whole.wholeTimes(luomEquivalent);
    // For example, 10.5 at 4 a pallet rounds to 11: two full pallets hold 8, which is below 11, so
    // the count is 3. A quantity of 8 gives exactly 2.
    const qint64 count = full + (luomEquivalent * Decimal(full) < whole ? 1 : 0);
    // Capped before the cast, since a 64-bit count may not fit an int.
    return int(std::min<qint64>(count, std::numeric_limits<int>::max()));
}

ScanButtons scanButtons(const QString &lineStatus, double quantity, bool lineHasScans)
{
    ScanButtons b;
    if (lineStatus == u"CLOSED")
        return b;
    // A positive quantity leaves one way of entry: scanning if the line has scans, quantity if
    // not. At zero all three are open; below zero attributes close.
    b.scan = quantity <= 0 || lineHasScans;
    b.quantity = quantity <= 0 || !lineHasScans;
    b.attributes = quantity == 0;
    return b;
}

PalletLocationStep palletLocationStep(bool answered, const QString &storedLocation, const QString &typedLocation,
                                      int status)
{
    if (!answered || storedLocation.isEmpty() || storedLocation == typedLocation)
        return PalletLocationStep::Pass;
    if (status == 100)
        return PalletLocationStep::TakeStoredLocation;
    return PalletLocationStep::Ask;
}

QString palletShown(const QString &storedPallet, int suffixLength)
{
    const QString p = storedPallet.trimmed();
    if (p.size() <= suffixLength)
        return {};
    // With a suffix length of 3, "PAL00123" shows as "PAL00"; an ID of three characters or fewer
    // shows as empty.
    return p.left(p.size() - suffixLength);
}

bool receiptCompleted(bool answered, const QString &count)
{
    // Without an answer the receipt is not complete, even though a blank count reads as 0.
    return answered && To_Number(count.trimmed()) == 0;
}

QString stripPalletPrefix(const QString &scanned, const QString &prefix)
{
    if (prefix.isEmpty() || !scanned.startsWith(prefix))
        return scanned;
    return scanned.mid(prefix.size());
}

ReceiptCommandState receiptCommandState(const QString &receiptNo, const QString &status, int gridRows)
{
    ReceiptCommandState s;
    if (receiptNo.trimmed().isEmpty())
        return s;
    if (status == u"DATA ENTRY" || status == u"WAITING")
        s.checkIn = gridRows > 1;
    else
        s.emailGRN = true;
    return s;
}

BreakBulkPlan distributeBreakBulk(const Decimal &received, const QList<BreakBulkPortion> &portions,
                                  const QString &ownPallet)
{
    BreakBulkPlan plan;
    for (const BreakBulkPortion &p : portions) {
        // The total stays in the plan even when it is refused.
        plan.packed += p.qty;
        if (p.qty > Decimal())
            plan.lines << p;
    }
    // Portions above what came in would receive goods that never arrived.
    if (plan.packed > received) {
        plan.refused = true;
        plan.lines.clear();
        return plan;
    }
    // Receiving 100 against portions of 60 and 30 adds a last line of 10 on the own pallet; an
    // exact match adds none.
    if (received > plan.packed)
        plan.lines << BreakBulkPortion{QString(), ownPallet, received - plan.packed};
    return plan;
}

bool receiptTakesChanges(const QString &status)
{
    const QString s = status.trimmed().toUpper();
    return s.isEmpty() || s == u"DATA ENTRY" || s == u"WAITING" || s == u"ASN ENTRY";
}

} // namespace wms::inbound
