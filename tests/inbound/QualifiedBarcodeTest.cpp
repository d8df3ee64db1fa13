// Qualified barcode reading in receipt scanning: how a segment is read into
// a field, and when a record is complete.
#include "inbound/QualifiedBarcode.h"

#include <gtest/gtest.h>

using namespace wms::inbound;

namespace {

// Builds the identifier set for a test. A field left out of codes keeps the code of a
// default-constructed set, which is how the tests below get fields without a code. If a field is
// listed twice, the later code replaces the earlier one.
DataIdentifierSet identifiers(const QString &start, const QString &end,
                              std::initializer_list<std::pair<ScanField, QString>> codes)
{
    DataIdentifierSet set;
    set.start = start;
    set.end = end;
    // Codes are stored by the numeric value of the field, so the order of the list has no effect
    // on the order in which fields are tried.
    for (const auto &[field, code] : codes)
        set.codes[size_t(field)] = code;
    return set;
}

// One segment and the reading expected from it. An empty field means that no prefix may match;
// value is then not compared, and the "" in those rows is only a filler.
struct ParseCase
{
    const char *segment;
    std::optional<ScanField> field;
    const char *value;
};

TEST(QualifiedBarcode, TheFirstPrefixInFieldOrderWinsAndTheRestIsTheValue)
{
    // Item "I" and lot "IL": the item, tried first, wins over the lot.
    const DataIdentifierSet set = identifiers(QStringLiteral("#"), QString(),
                                              {{ScanField::Item, QStringLiteral("I")},
                                               {ScanField::Quantity, QStringLiteral("Q")},
                                               {ScanField::Pallet, QStringLiteral("P")},
                                               {ScanField::Carton, QStringLiteral("C")},
                                               {ScanField::Lot, QStringLiteral("IL")},
                                               {ScanField::Batch, QStringLiteral("B")},
                                               {ScanField::Size, QStringLiteral("Z")},
                                               {ScanField::Colour, QStringLiteral("K")},
                                               {ScanField::Class, QStringLiteral("A")},
                                               {ScanField::Expiry, QStringLiteral("E")},
                                               {ScanField::Production, QStringLiteral("D")},
                                               {ScanField::Serial, QStringLiteral("s")}});
    // Only the front of a segment is matched. "#IL77" starts with the item's "#I", which leaves
    // "L77"; a longest-match rule would take the lot's "#IL" and leave "77". In "#B12#3" the
    // prefix "#B" is removed once and the second "#" stays in the value.
    const ParseCase cases[] = {
        {"#IABC", ScanField::Item, "ABC"},
        {"#IL77", ScanField::Item, "L77"},
        {"#Q5", ScanField::Quantity, "5"},
        {"#Q", ScanField::Quantity, ""},          // the prefix alone: an empty value
        {"#B12#3", ScanField::Batch, "12#3"},
        {"#S1", std::nullopt, ""},                // codes are compared as stored: lower case never matches
        {"IABC", std::nullopt, ""},               // without START
        {"", std::nullopt, ""},
        {"#P9", ScanField::Pallet, "9"},
        {"#D2027-01-31", ScanField::Production, "2027-01-31"},
    };
    for (const auto &c : cases) {
        const auto parsed = parseQualifiedSegment(QString::fromLatin1(c.segment), set);
        // This has to be an ASSERT: it ends the test on a mismatch, so inside the if below c.field
        // is known to hold a value and can be dereferenced.
        ASSERT_EQ(parsed.has_value(), c.field.has_value()) << c.segment;
        if (parsed) {
            EXPECT_EQ(parsed->field, *c.field) << c.segment;
            EXPECT_EQ(parsed->value, QString::fromLatin1(c.value)) << c.segment;
        }
    }
}

TEST(QualifiedBarcode, PrefixesJoinStartCodeAndEndAsStored)
{
    const DataIdentifierSet set = identifiers(QStringLiteral("]"), QStringLiteral(":"),
                                              {{ScanField::Item, QStringLiteral("01")}});
    // START, code and END are joined with nothing between them, so END has to be present in the
    // segment before the value begins.
    EXPECT_EQ(set.prefix(ScanField::Item), QStringLiteral("]01:"));
    // An empty prefix would fit the start of any text. The parser must therefore pass over fields
    // that have none, or "ABC" would be read whole as the value of the first field.
    EXPECT_TRUE(DataIdentifierSet{}.prefix(ScanField::Item).isEmpty());
    // No identifiers at all: nothing matches.
    EXPECT_FALSE(parseQualifiedSegment(QStringLiteral("ABC"), DataIdentifierSet{}).has_value());
    // The setting names can't be derived from the enum names: Quantity is shortened to QTY, while
    // Production is written in full.
    EXPECT_EQ(dataIdentifierCode(ScanField::Quantity), QStringLiteral("DATA_IDENTIFIER_QTY"));
    EXPECT_EQ(dataIdentifierCode(ScanField::Production), QStringLiteral("DATA_IDENTIFIER_PRODUCTION"));
}

TEST(QualifiedBarcode, AFieldWithoutACodeIsNeverReadAndTakesNoSegmentFromTheFieldsAfterIt)
{
    // Only item and pallet are coded, the quantity between them is not: its
    // START + END is no prefix, so neither "]:5" nor the pallet's segment is
    // read as a quantity.
    const DataIdentifierSet set = identifiers(QStringLiteral("]"), QStringLiteral(":"),
                                              {{ScanField::Item, QStringLiteral("01")},
                                               {ScanField::Pallet, QStringLiteral("P")}});
    // Joining the parts regardless of the missing code would give "]:", and "]:5" would then be
    // read as quantity 5.
    EXPECT_TRUE(set.prefix(ScanField::Quantity).isEmpty());
    EXPECT_FALSE(parseQualifiedSegment(QStringLiteral("]:5"), set).has_value());
    // The item's "]01:" does not fit and the quantity has no prefix, so the pallet's "]P:" is
    // reached and leaves "9".
    const auto pallet = parseQualifiedSegment(QStringLiteral("]P:9"), set);
    ASSERT_TRUE(pallet.has_value());
    EXPECT_EQ(pallet->field, ScanField::Pallet);
    EXPECT_EQ(pallet->value, QStringLiteral("9"));
    // With an empty END the same: "#" alone is no field's prefix.
    const DataIdentifierSet hash = identifiers(QStringLiteral("#"), QString(),
                                               {{ScanField::Item, QStringLiteral("I")}, {ScanField::Lot, QStringLiteral("LT")}});
    // If a field without a code had the prefix "#", one tried before the lot would take this
    // segment with the value "LT7".
    const auto lot = parseQualifiedSegment(QStringLiteral("#LT7"), hash);
    ASSERT_TRUE(lot.has_value());
    EXPECT_EQ(lot->field, ScanField::Lot);
    EXPECT_FALSE(parseQualifiedSegment(QStringLiteral("#5"), hash).has_value());
}

// The state depends on the collected values and on the item's capture flags together, so each case
// supplies both.
TEST(QualifiedBarcode, ARecordIsCompleteWithItemQuantityAndEveryFieldTheItemRequires)
{
    // Sets only the listed fields; the others stay as a new ScanValues leaves them, which the
    // cases count as not collected.
    auto values = [](std::initializer_list<std::pair<ScanField, const char *>> set) {
        ScanValues v;
        for (const auto &[f, text] : set)
            v[f] = QString::fromLatin1(text);
        return v;
    };
    // Default flags require nothing beyond item and quantity, as the "no flags" case shows.
    ItemCaptureFlags none;
    ItemCaptureFlags lotAndSize;
    lotAndSize.lot = true;
    lotAndSize.size = true;
    ItemCaptureFlags serial;
    serial.serial = true;

    struct Case
    {
        ScanValues values;
        ItemCaptureFlags flags;
        RecordState state;
        const char *why;
    };
    // The missing item is reported ahead of anything else: a quantity alone gives NoItem, not
    // Incomplete. Every flag that is set must be met, so lot "L1" without a size is not enough,
    // and a value for another field is no substitute, as batch "B" does not satisfy the serial
    // flag.
    const Case cases[] = {
        {values({}), none, RecordState::NoItem, "nothing collected"},
        {values({{ScanField::Quantity, "5"}}), none, RecordState::NoItem, "a quantity before the item"},
        {values({{ScanField::Item, "ABC"}}), none, RecordState::Incomplete, "no quantity"},
        {values({{ScanField::Item, "ABC"}, {ScanField::Quantity, "5"}}), none, RecordState::Complete, "no flags"},
        {values({{ScanField::Item, "ABC"}, {ScanField::Quantity, "X"}}), none, RecordState::Complete,
         "a quantity that is not a number still completes"},
        {values({{ScanField::Item, "ABC"}, {ScanField::Quantity, "5"}, {ScanField::Lot, "L1"}}), lotAndSize,
         RecordState::Incomplete, "size missing"},
        {values({{ScanField::Item, "ABC"}, {ScanField::Quantity, "5"}, {ScanField::Lot, "L1"}, {ScanField::Size, "M"}}),
         lotAndSize, RecordState::Complete, "lot and size given"},
        {values({{ScanField::Item, "ABC"}, {ScanField::Quantity, "5"}, {ScanField::Batch, "B"}}), serial,
         RecordState::Incomplete, "serial required"},
        {values({{ScanField::Item, "ABC"}, {ScanField::Quantity, "5"}, {ScanField::Pallet, "P"}, {ScanField::Carton, "C"}}),
         none, RecordState::Complete, "pallet and carton take no part"},
    };
    // EXPECT lets the remaining cases run after a failure, and why identifies the case that
    // failed.
    for (const auto &c : cases)
        EXPECT_EQ(scanRecordState(c.values, c.flags), c.state) << c.why;
}

} // namespace
