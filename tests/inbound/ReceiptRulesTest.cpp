/*
 * Checks the receipt rules as plain functions: each test passes in text, numbers or flags and
 * compares the returned struct or value, with no form or database set up. Most tests are a table
 * of positional rows walked by one loop, so a field added to a Case must take its place in the
 * rows as well. SCOPED_TRACE names the row in a failure, because the expectations inside the loop
 * share the same source lines. The tests share no state and can run in any order. Quantities go in
 * as Decimal parsed from text, except in the scan button test, which uses double.
 */
#include "inbound/ReceiptRules.h"

#include <gtest/gtest.h>

using namespace wms::inbound;
using wms::Decimal;
using Zone = ReceiptTypeRules::ZoneList;

namespace {

TEST(ReceiptRules, ReceiptTypes)
{
    struct Case
    {
        const char *type, *user, *assign;
        Zone zone;
        bool zoneOn, customerOn, salesOrderOn;
        // Blank where the type leaves the location assignment open. In these rows assignOn is true
        // exactly when this is blank, so a forced value and a locked choice go together.
        const char *forced;
        bool assignOn, breakBulk, lineCheckIn, checkInOff, detailOff;
    } cases[] = {
        {"NORMAL", "CLERK1", "SYSTEM", Zone::Empty, false, false, false, "", true, false, false, false, false},
        {"NORMAL", "CLERK1", "MANUAL", Zone::Empty, false, false, false, "", true, false, true, false, false},
        {"RETURNS", "CLERK1", "SYSTEM", Zone::NoSelection, false, true, true, "", true, false, false, false, false},
        {"XDOCK-D", "CLERK1", "MANUAL", Zone::DespatchStations, true, true, true, "SYSTEM", false, false, false, false, false},
        {"XDOCK-B", "CLERK1", "SYSTEM", Zone::StorageZones, true, true, true, "SYSTEM", false, false, false, false, false},
        {"XDOCK-B", "SUPPORT9", "SYSTEM", Zone::StorageZones, true, true, true, "SYSTEM", false, true, false, false, false},
        {"XDOCK-B", "HOBKERZ4", "SYSTEM", Zone::StorageZones, true, true, true, "SYSTEM", false, false, false, false, false},
        {"MANUAL", "CLERK1", "SYSTEM", Zone::Empty, false, false, false, "MANUAL", false, false, true, true, false},
        {"DROPSHIP", "CLERK1", "SYSTEM", Zone::Keep, true, true, true, "", true, false, false, false, true},
        {"TRANSFER", "CLERK1", "SYSTEM", Zone::Keep, true, true, true, "", true, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.user + " " + c.assign);
        // The support user is a setting: here "SUPPORT9", so the old built-in ID opens nothing.
        const ReceiptTypeRules r = receiptTypeRules(QString::fromLatin1(c.type), QString::fromLatin1(c.user),
                                                    QStringLiteral("SUPPORT9"), QString::fromLatin1(c.assign));
        EXPECT_TRUE(r.applies);
        // Keep is a result of its own beside Empty and NoSelection: DROPSHIP and TRANSFER expect
        // it with the zone, customer and sales order boxes enabled.
        EXPECT_EQ(r.zone, c.zone);
        EXPECT_EQ(r.zoneEnabled, c.zoneOn);
        EXPECT_EQ(r.customerEnabled, c.customerOn);
        EXPECT_EQ(r.salesOrderEnabled, c.salesOrderOn);
        // The forced value overrides the assignment passed in: XDOCK-D comes in as MANUAL and must
        // come back as SYSTEM.
        EXPECT_EQ(r.forcedLocAssign, QString::fromLatin1(c.forced));
        EXPECT_EQ(r.locAssignEnabled, c.assignOn);
        // Takes both the type and the user: of the three XDOCK-B rows only the one whose user
        // equals the support user shows break bulk.
        EXPECT_EQ(r.breakBulkVisible, c.breakBulk);
        // Follows the assignment in force, not the one passed in. NORMAL shows line check-in only
        // under MANUAL, the MANUAL type shows it although SYSTEM was passed, and XDOCK-D hides it
        // although MANUAL was passed.
        EXPECT_EQ(r.lineCheckInShown, c.lineCheckIn);
        EXPECT_EQ(r.checkInDisabled, c.checkInOff);
        EXPECT_EQ(r.detailEntryDisabled, c.detailOff);
    }
    // A type made only of spaces counts as no type, so applies is false.
    EXPECT_FALSE(receiptTypeRules(QStringLiteral("  "), QStringLiteral("X"), QStringLiteral("X"), {}).applies);
    EXPECT_FALSE(receiptTypeRules(QStringLiteral("XDOCK-B"), QStringLiteral("ANY"), QString(), {}).breakBulkVisible);
}

TEST(ReceiptRules, PalletCount)
{
    // Quantities as typed and pallet quantities as stored: exact decimals, a
    // half rounded away from zero.
    struct Case
    {
        const char *qty, *perPallet;
        // The count is only made when both units are the same and not blank: 5000 CTN against a
        // lowest unit of EA gives 0, not 50.
        const char *loose, *lowest;
        // The quantity is rounded to a whole number first, then a part pallet counts as a full
        // one. 10.4 becomes 10, and 10 / 5 is 2; 10.5 becomes 11, and 11 / 5 = 2.2 gives 3. The
        // pallet quantity divides unrounded: 7.5 becomes 8, and 8 / 2.5 = 3.2 gives 4. Yet a
        // pallet quantity of 0.4, which rounds to 0, gives 0 like a zero one, and a negative
        // quantity also gives 0.
        int expected;
    } cases[] = {
        {"200", "100", "EA", "EA", 2},     {"100", "100", "EA", "EA", 1},   {"250", "100", "EA", "EA", 3},
        {"101", "100", "EA", "EA", 2},     {"10.4", "5", "EA", "EA", 2},    {"10.5", "5", "EA", "EA", 3},
        {"12.5", "5", "EA", "EA", 3},      {"9.5", "5", "EA", "EA", 2},     {"-10.5", "5", "EA", "EA", 0},
        {"300.3", "100.1", "EA", "EA", 3}, {"0.3", "1", "EA", "EA", 0},     {"0.5", "1", "EA", "EA", 1},
        {"5", "2.5", "EA", "EA", 2},       {"5.1", "2.5", "EA", "EA", 2},   {"7.5", "2.5", "EA", "EA", 4},
        {"5000", "100", "CTN", "EA", 0},   {"50", "100", "", "EA", 0},      {"50", "0", "EA", "EA", 0},
        {"50", "0.4", "EA", "EA", 0},      {"0", "100", "EA", "EA", 0},     {"50", "100", "EA", "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.qty << " at " << c.perPallet << " " << c.loose << "/" << c.lowest);
        // The parsed values are dereferenced directly, so a new row must hold numbers that
        // fromPlainText accepts.
        EXPECT_EQ(palletCount(*Decimal::fromPlainText(QString::fromLatin1(c.qty)),
                              *Decimal::fromPlainText(QString::fromLatin1(c.perPallet)), QString::fromLatin1(c.loose),
                              QString::fromLatin1(c.lowest)),
                  c.expected);
    }
    // A sum with a binary tail in double (0.1 + 0.2 is not 0.3 there) fills whole pallets exactly.
    const Decimal summed = *Decimal::fromPlainText(QStringLiteral("100.1")) + *Decimal::fromPlainText(QStringLiteral("200.2"));
    EXPECT_EQ(palletCount(summed, *Decimal::fromPlainText(QStringLiteral("100.1")), QStringLiteral("EA"), QStringLiteral("EA")), 3);
}

TEST(ReceiptRules, ScanButtons)
{
    struct Case
    {
        const char *status;
        double qty;
        // A positive quantity keeps the line to the way it was entered: with scans only scan stays
        // open, without them only quantity. Attributes need a quantity of exactly 0, so -2 closes
        // them while scan and quantity stay open. CLOSED shuts all three.
        bool scans, scan, quantity, attributes;
    } cases[] = {
        {"CLOSED", 0, true, false, false, false},  {"WAITING", 0, false, true, true, true},
        {"WAITING", -2, false, true, true, false}, {"WAITING", 5, false, false, true, false},
        {"WAITING", 5, true, true, false, false},  {"", 0, true, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.qty << " " << c.scans);
        const ScanButtons b = scanButtons(QString::fromLatin1(c.status), c.qty, c.scans);
        EXPECT_EQ(b.scan, c.scan);
        EXPECT_EQ(b.quantity, c.quantity);
        EXPECT_EQ(b.attributes, c.attributes);
    }
}

TEST(ReceiptRules, PalletLocationStep)
{
    struct Case
    {
        bool answered;
        const char *stored, *typed;
        int status;
        // Pass covers an unanswered lookup, no stored location and equal locations. Where they
        // differ, status 100 takes the stored location and the other statuses here ask. An empty
        // typed location also counts as different.
        PalletLocationStep step;
    } cases[] = {
        {false, "", "A01", 0, PalletLocationStep::Pass},
        {true, "", "A01", 0, PalletLocationStep::Pass},
        {true, "A01", "A01", 0, PalletLocationStep::Pass},
        {true, "A01", "B02", 100, PalletLocationStep::TakeStoredLocation},
        {true, "A01", "B02", 0, PalletLocationStep::Ask},
        {true, "A01", "", -1, PalletLocationStep::Ask},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " / " << c.typed << " " << c.status);
        EXPECT_EQ(palletLocationStep(c.answered, QString::fromLatin1(c.stored), QString::fromLatin1(c.typed), c.status),
                  c.step);
    }
}

TEST(ReceiptRules, PalletShownWithoutSuffix)
{
    EXPECT_EQ(palletShown(QStringLiteral("A00000000120"), 1), QStringLiteral("A0000000012"));
    // Cutting the only character leaves nothing. QString compares null and empty as equal, so this
    // accepts either.
    EXPECT_EQ(palletShown(QStringLiteral("0"), 1), QString());
    EXPECT_EQ(palletShown(QString(), 1), QString());
}

TEST(ReceiptRules, ReceiptCompletedByItsOpenCount)
{
    struct Case
    {
        bool answered;
        const char *count;
        // An unanswered count must not complete the receipt, even when its text is 0. "0.5" and "1
        // line" must stay open too; a bare toInt() would turn both into 0 and complete it.
        bool complete;
    } cases[] = {{true, "0", true},   {true, "", true},    {true, " ", true},  {true, "2", false},
                 {true, "0.5", false}, {true, "1 line", false}, {false, "0", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.answered << " '" << c.count << "'");
        EXPECT_EQ(receiptCompleted(c.answered, QString::fromLatin1(c.count)), c.complete);
    }
}

TEST(ReceiptRules, PalletScanPrefixIsCutOnlyWhenItLeadsExactly)
{
    struct Case
    {
        // The prefix is compared, not just cut by length: "]Q123456" keeps its first two
        // characters. A scan of the prefix alone leaves an empty text.
        const char *scanned, *prefix, *kept;
    } cases[] = {{"]P123456", "]P", "123456"}, {"]Q123456", "]P", "]Q123456"}, {"]P", "]P", ""},
                 {"123456]P", "]P", "123456]P"}, {"]P123456", "", "]P123456"}, {"", "]P", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.scanned << " / " << c.prefix);
        EXPECT_EQ(stripPalletPrefix(QString::fromLatin1(c.scanned), QString::fromLatin1(c.prefix)),
                  QString::fromLatin1(c.kept));
    }
}

TEST(ReceiptRules, CommandStateByReceiptStatusAndLines)
{
    struct Case
    {
        const char *receipt, *status;
        int rows;
        // With a blank receipt number both are off, even when it is a space and the status is
        // CLOSED. DATA ENTRY and WAITING never offer the email here, and WAITING also depends on
        // the rows: 1 keeps check-in off, 3 turns it on.
        bool checkIn, email;
    } cases[] = {{"", "DATA ENTRY", 5, false, false},     {"RC1", "DATA ENTRY", 2, true, false},
                 {"RC1", "WAITING", 1, false, false},     {"RC1", "WAITING", 3, true, false},
                 {"RC1", "CLOSED", 3, false, true},       {"RC1", "PUTAWAY", 1, false, true},
                 {"RC1", "ASN ENTRY", 3, false, true},    {" ", "CLOSED", 3, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.receipt << " " << c.status << " " << c.rows);
        const ReceiptCommandState s = receiptCommandState(QString::fromLatin1(c.receipt), QString::fromLatin1(c.status), c.rows);
        EXPECT_EQ(s.checkIn, c.checkIn);
        EXPECT_EQ(s.emailGRN, c.email);
    }
}

TEST(ReceiptRules, BreakBulkWritesPortionsAndTheRemainderOrNothing)
{
    // Quantities add exactly: 0.1 and 0.2 of 1 leave 0.7, of 0.3 nothing.
    struct Case
    {
        const char *received;
        QStringList portions;
        bool refused;
        // A zero portion writes no line: 4, 3 and 0 of 10 give 4, 3 and the remainder 3. Portions
        // that use up the quantity leave no remainder line, no portions at all give one line for
        // everything, and an excess, even of 0.000000001, writes nothing.
        QStringList written; // the remainder last
    } cases[] = {
        {"10", {"4", "3", "0"}, false, {"4", "3", "3"}},
        {"7", {"4", "3"}, false, {"4", "3"}},
        {"5", {"4", "3"}, true, {}},
        {"12", {"6", "6"}, false, {"6", "6"}},
        {"10", {}, false, {"10"}},
        {"2.5", {"1.25"}, false, {"1.25", "1.25"}},
        {"1", {"0.1", "0.2"}, false, {"0.1", "0.2", "0.7"}},
        {"0.3", {"0.1", "0.2"}, false, {"0.1", "0.2"}},
        {"0.3", {"0.1", "0.2", "0.000000001"}, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "received " << c.received << ", " << c.portions.size() << " portions");
        QList<BreakBulkPortion> portions;
        for (int i = 0; i < c.portions.size(); ++i)
            portions << BreakBulkPortion{QStringLiteral("SO-%1").arg(i + 1), QStringLiteral("C%1").arg(i + 1),
                                         *Decimal::fromPlainText(c.portions.at(i))};
        const Decimal received = *Decimal::fromPlainText(QString::fromLatin1(c.received));
        const BreakBulkPlan plan = distributeBreakBulk(received, portions, QStringLiteral("OWN"));
        EXPECT_EQ(plan.refused, c.refused);
        // Stops the test on a wrong count, because the loop below indexes plan.lines by the
        // expected size.
        ASSERT_EQ(plan.lines.size(), c.written.size());
        for (int i = 0; i < c.written.size(); ++i)
            EXPECT_EQ(plan.lines.at(i).qty.toString(), c.written.at(i));
        // Only a plan with something left over has a remainder line. It goes last, on the pallet
        // passed in as OWN and without a sales order.
        if (!plan.refused && plan.lines.size() > 0 && received > plan.packed) {
            EXPECT_EQ(plan.lines.last().pallet, QStringLiteral("OWN"));
            EXPECT_TRUE(plan.lines.last().salesOrder.isEmpty());
        }
    }
}

} // namespace
