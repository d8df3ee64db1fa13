/*
 * Pins the packing arithmetic and its refusals: whether a level fits into the one that holds it,
 * whether the chain of levels is unbroken, and how sizes, weights and nesting factors are derived.
 * A level is held by the row whose unit is its packing, and its share of volume is that row's
 * volume divided by quantity times nesting factor. Numbers mostly travel as text, so the tables
 * compare exact strings, rounding and notation included. The last test switches the locale to
 * German and has to put it back, together with Program().
 */
#include "master/UomRules.h"

#include "core/Session.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace wms::master;
using wms::Decimal;

namespace {

// Takes its arguments in the struct's own order, with the quantity second. The last two members
// stay empty, as these tests do not look at them.
UomGridRow row(const char *packing, const char *qty, const char *uom, const char *h, const char *w, const char *d,
               const char *v, const char *g)
{
    return {packing, qty, uom, h, w, d, v, g, {}, {}};
}

// Here the quantity comes last so that it can default to 1, and is moved to second place in the
// struct. This differs from row(), so figures copied from one helper to the other need reordering.
UomFields fields(const char *packing, const char *uom, const char *h, const char *w, const char *d, const char *v,
                 const char *g, const char *qty = "1")
{
    return {packing, qty, uom, h, w, d, v, g, {}};
}

} // namespace

// The containment check of one edited level against the row that holds it.
TEST(PackingValid, TableOfCases)
{
    // The PALLET row holds the CARTON level because its unit is CARTON. A carton's share is 1.8 /
    // 40 = 0.045 cubic metres and 400 / 40 = 10 kg, while its lengths are compared with the
    // pallet's own 1500, 1200 and 1000.
    const QVector<UomGridRow> grid = {row("PALLET", "40", "CARTON", "1500", "1200", "1000", "1.8", "400"),
                                      row("CARTON", "12", "EACH", "360", "300", "240", "0.02592", "6.5")};
    struct Case
    {
        const char *name;
        // Row number counted from 1. Row 1 is the outermost level with nothing around it, so even
        // lengths of 9999 pass unchecked.
        int current;
        UomFields f;
        // The factor divides the volume share along with the quantity: with 2 it falls from 0.045
        // to 1.8 / (40 x 2) = 0.0225. A blank factor is refused just like zero.
        const char *nesting;
        // The measures that do not fit, lengths first, then volume and weight with the limit they
        // were held against. An entry here does not by itself mean a refusal.
        const char *failed;
        // Set where the comparison has no sound basis: no row holds the packing, or the nesting
        // factor is not above zero. A level that is merely too large comes back with failed filled
        // and refused false, which leaves the decision to the caller.
        bool refused;
        const char *message;
    } cases[] = {
        {"fits", 2, fields("CARTON", "EACH", "360", "300", "240", "0.02592", "6.5"), "1", "", false, ""},
        {"worked example", 2, fields("CARTON", "EACH", "360", "300", "240", "0.05", "12"), "1",
         "Volume: derived = 0.045, WeightL: derived = 10", false, ""},
        {"too high and deep", 2, fields("CARTON", "EACH", "1600", "300", "1001", "0.01", "1"), "1", "Height, Depth", false, ""},
        {"nesting halves the room", 2, fields("CARTON", "EACH", "360", "300", "240", "0.05", "1"), "2",
         "Volume: derived = 0.0225", false, ""},
        {"first row current: no check", 1, fields("CARTON", "EACH", "9999", "9999", "9999", "99", "999"), "1", "", false, ""},
        {"no parent", 2, fields("BOX", "EACH", "100000", "1", "1", "0", "0"), "1", "Height, Width, Depth", true,
         "Defined UOM not sequential. Change aborted."},
        {"zero nesting factor", 2, fields("CARTON", "EACH", "1", "1", "1", "0", "0"), "0", "", true,
         "Nesting factor cannot be zero or negative"},
        {"blank nesting factor", 2, fields("CARTON", "EACH", "1", "1", "1", "0", "0"), "", "", true,
         "Nesting factor cannot be zero or negative"},
    };
    // In the "no parent" row the limits behave as zero: BOX with lengths of 100000, 1 and 1 fails
    // on all three, while its volume and weight of 0 do not exceed 0 and are not named.
    for (const auto &c : cases) {
        const auto result = PackingValid(grid, c.current, c.f, QString::fromLatin1(c.nesting));
        EXPECT_EQ(result.failed, QString::fromLatin1(c.failed)) << c.name;
        EXPECT_EQ(result.refused, c.refused) << c.name;
        EXPECT_EQ(result.message, QString::fromLatin1(c.message)) << c.name;
    }
    // An empty grid offers no row to compare with, and the call must return without naming a
    // failed measure.
    EXPECT_TRUE(PackingValid({}, 0, fields("CARTON", "EACH", "1", "1", "1", "1", "1"), "1").failed.isEmpty());
}

// A level that takes exactly its share of the level holding it fits (0.3 m3
// over 3 is 0.1, 8.1 kg over 9 is 0.9); one a billionth above does not.
TEST(PackingValid, AnExactShareFits)
{
    // The first three rows sit exactly on a limit, where binary floating point would go wrong: as
    // doubles, 0.3 / 3 falls just below 0.1 and a carton that fits would be reported. A nesting
    // factor of 0.5 doubles the share, 0.3 / (6 x 0.5) = 0.1.
    struct Case
    {
        const char *name;
        UomGridRow parent;
        UomFields f;
        const char *nesting, *failed;
    } cases[] = {
        {"a third of the room", row("PALLET", "3", "CARTON", "1000", "1000", "300", "0.3", "3"),
         fields("CARTON", "EACH", "1000", "1000", "100", "0.1", "1"), "1", ""},
        {"a ninth of the weight", row("PALLET", "9", "CARTON", "900", "1000", "1000", "0.9", "8.1"),
         fields("CARTON", "EACH", "100", "1000", "1000", "0.1", "0.9"), "1", ""},
        {"twice the room nested by half", row("PALLET", "6", "CARTON", "1000", "1000", "300", "0.3", "0.3"),
         fields("CARTON", "EACH", "1000", "1000", "100", "0.1", "0.05"), "0.5", ""},
        {"a billionth above", row("PALLET", "3", "CARTON", "1000", "1000", "300", "0.3", "2.7"),
         fields("CARTON", "EACH", "1000", "1000", "100", "0.100000001", "0.900000001"), "1",
         "Volume: derived = 0.1, WeightL: derived = 0.9"},
    };
    for (const auto &c : cases) {
        // The grid has only the holding row although the current row is 2: the edited level need
        // not be in the grid, since its figures come from the fields.
        const auto result = PackingValid({c.parent}, 2, c.f, QString::fromLatin1(c.nesting));
        EXPECT_EQ(result.failed, QString::fromLatin1(c.failed)) << c.name;
        EXPECT_FALSE(result.refused) << c.name;
    }
}

TEST(PackingValid, ZeroParentQuantityRefusesWithoutDividing)
{
    // A quantity of 0 gets the same answer as a packing that no row holds: refused with the
    // sequence message.
    const QVector<UomGridRow> grid = {row("PALLET", "0", "CARTON", "1500", "1200", "1000", "1.8", "400")};
    const auto result = PackingValid(grid, 0, fields("CARTON", "EACH", "1", "1", "1", "0.1", "1"), "1");
    EXPECT_TRUE(result.refused);
    EXPECT_EQ(result.message, "Defined UOM not sequential. Change aborted.");
}

// Update's field checks: the first failure wins, the size boxes said together.
TEST(UomFieldChecks, TableOfCases)
{
    // Each row breaks one rule and keeps the others. The volume is blank throughout, as no check
    // here asks for it. A level counts as the lowest when its packing equals its unit, as with
    // EACH in EACH, and then takes no quantity but 1.
    struct Case
    {
        UomFields f;
        const char *message;
        const char *focus;
    } cases[] = {
        {fields("CARTON", "", "1", "1", "1", "", "1"), "UOM was not specified!", "cboUnit"},
        {fields(" ", "EACH", "1", "1", "1", "", "1"), "Packing type was not specified!", "cboPacking"},
        {fields("EACH", "EACH", "1", "1", "1", "", "1", "2"), "Pack Qty MUST be 1 for lowest UOM level.", "txtQty"},
        {fields("CARTON", "EACH", "1", "1", "1", "", "1", "0"), "Qty must be a positive value.", "txtQty"},
        {fields("CARTON", "EACH", "1", "1", "1", "", "abc"), "Weight must be numeric!", "txtWeight"},
        {fields("CARTON", "EACH", "", "1", "1", "", "1"), "Height (mm) is needed for every unit.\r\nType them, or press Calculate to work them out from the unit above.", "txtHeight"},
        {fields("CARTON", "EACH", "1", "x", "1", "", "1"), "Width must be numeric!", "txtWidth"},
        {fields("CARTON", "EACH", "1", "1", "", "", "1"), "Depth (mm) is needed for every unit.\r\nType them, or press Calculate to work them out from the unit above.", "txtDepth"},
        {fields("CARTON", "EACH", "100000", "1", "1", "", "1"), "Maximum Height must not be greater than 99999", "txtHeight"},
        {fields("CARTON", "EACH", "1", "100000", "1", "", "1"), "Maximum Width must not be greater than 99999", "txtWidth"},
        {fields("CARTON", "EACH", "1", "1", "100000", "", "1"), "Maximum Depth must not be greater than 99999", "txtDepth"},
    };
    for (const auto &c : cases) {
        const auto refusal = checkUomFields(c.f);
        // Asserted rather than expected, because the lines below read the optional, and reading an
        // empty one is undefined.
        ASSERT_TRUE(refusal.has_value()) << c.message;
        EXPECT_EQ(refusal->message, QString::fromLatin1(c.message));
        EXPECT_EQ(refusal->focus, QString::fromLatin1(c.focus));
    }
    // Every failing size box at once, in the fields' order, the focus on the first.
    const struct
    {
        UomFields f;
        // The hint to type or press Calculate stands once at the end, and only when a box is
        // blank: a blank height with a non-numeric depth gets it, two non-numeric boxes do not.
        const char *message, *focus;
    } together[] = {
        {fields("CARTON", "EACH", "", "", "", "", ""),
         "Weight (kg) is needed for every unit.\r\nHeight (mm) is needed for every unit.\r\nWidth (mm) is needed for every "
         "unit.\r\nDepth (mm) is needed for every unit.\r\nType them, or press Calculate to work them out from the unit above.",
         "txtWeight"},
        {fields("CARTON", "EACH", "", "1", "x", "", "1"),
         "Height (mm) is needed for every unit.\r\nDepth must be numeric!\r\nType them, or press Calculate to work them out "
         "from the unit above.",
         "txtHeight"},
        {fields("CARTON", "EACH", "y", "1", "x", "", "1"), "Height must be numeric!\r\nDepth must be numeric!", "txtHeight"},
        {fields("CARTON", "EACH", "100000", "1", "100000", "", "1"),
         "Maximum Height must not be greater than 99999\r\nMaximum Depth must not be greater than 99999", "txtHeight"},
    };
    for (const auto &c : together) {
        const auto refusal = checkUomFields(c.f);
        ASSERT_TRUE(refusal.has_value()) << c.message;
        EXPECT_EQ(refusal->message, QString::fromLatin1(c.message));
        EXPECT_EQ(refusal->focus, QString::fromLatin1(c.focus));
    }
    // The size limit lets 99999.5 through; the values refused above are 100000.
    EXPECT_FALSE(checkUomFields(fields("CARTON", "EACH", "99999.5", "1", "1", "", "1")).has_value());
    // The counterpart of the quantity 2 case above: the lowest level is accepted with exactly 1.
    EXPECT_FALSE(checkUomFields(fields("EACH", "EACH", "1", "1", "1", "", "1", "1")).has_value());
}

// The unit save's rules over the whole grid.
TEST(UomHierarchy, TableOfCases)
{
    // A pallet of ten cartons, shared by most cases below. 1200 x 1000 x 1000 is 1.2e9 cubic
    // millimetres, so a carton's share is 1.2e8, and 100 / 10 gives 10 kg. The volume column stays
    // blank; the volume limits follow from the three lengths.
    const auto pallet = row("PALLET", "10", "CTN", "1200", "1000", "1000", "", "100");
    struct Case
    {
        const char *name;
        // Outermost level first. Each row's unit must equal the packing of the next row after
        // trimming, with case counted: " CTN" links to CTN and "ctn" does not.
        QVector<UomGridRow> rows;
        // Divides the outer volume along with the quantity, so 0.5 gives 1.2e9 / (10 x 0.5) =
        // 2.4e8, exactly the 1000 x 400 x 600 of that case. It is checked even for a single row,
        // where there is nothing to compare.
        const char *nesting;
        // A length may equal the outer one, so a carton of 1200 x 1000 x 1000 fails on volume
        // alone. 500 x 400 x 600 is exactly 1.2e8 and passes, while a depth of 601 goes over.
        const char *error; // "" = accepted
    } cases[] = {
        {"one row", {row("PALLET", "1", "PALLET", "0", "0", "0", "", "0")}, "1", ""},
        {"chain", {pallet, row("CTN", "6", "EA", "500", "400", "600", "", "10"), row("EA", "1", "EA", "10", "10", "10", "", "1")}, "1", ""},
        {"chain trimmed", {row("PALLET", "10", " CTN", "1200", "1000", "1000", "", "100"), row("CTN", "1", "CTN", "1", "1", "1", "", "1")}, "1", ""},
        {"broken chain (case counts)", {row("PALLET", "10", "ctn", "1200", "1000", "1000", "", "100"), row("CTN", "1", "CTN", "1", "1", "1", "", "1")}, "1",
         "Error! UOM hierarchy must not be broken. Please correct and save again!"},
        {"zero nesting", {pallet}, "0", "Nesting factor cannot be zero or negative"},
        {"letters nesting", {pallet}, "abc", "Nesting factor cannot be zero or negative"},
        {"same measures as a share of ten", {pallet, row("CTN", "1", "CTN", "1200", "1000", "1000", "", "10")}, "1",
         "Invalid dimensions (volume)\r\ndetected for Packing 'CTN' of Unit 'CTN'!\r\nPlease correct!"},
        {"one mm higher", {pallet, row("CTN", "1", "CTN", "1201", "100", "100", "", "1")}, "1",
         "Invalid dimensions (height)\r\ndetected for Packing 'CTN' of Unit 'CTN'!\r\nPlease correct!"},
        {"too high, wide and heavy", {pallet, row("CTN", "1", "CTN", "1300", "1100", "10", "", "12")}, "1",
         "Invalid dimensions (height, width, weight)\r\ndetected for Packing 'CTN' of Unit 'CTN'!\r\nPlease correct!"},
        {"volume limit 1.2e8 accepted", {pallet, row("CTN", "1", "CTN", "500", "400", "600", "", "1")}, "1", ""},
        {"volume above the limit", {pallet, row("CTN", "1", "CTN", "500", "400", "601", "", "1")}, "1",
         "Invalid dimensions (volume)\r\ndetected for Packing 'CTN' of Unit 'CTN'!\r\nPlease correct!"},
        {"nesting 0.5 doubles the room", {pallet, row("CTN", "1", "CTN", "1000", "400", "600", "", "1")}, "0.5", ""},
        {"weight 11.1 of 10 passes", {pallet, row("CTN", "1", "CTN", "1", "1", "1", "", "11.1")}, "1", ""},
        {"weight 11.2 fails", {pallet, row("CTN", "1", "CTN", "1", "1", "1", "", "11.2")}, "1",
         "Invalid dimensions (weight)\r\ndetected for Packing 'CTN' of Unit 'CTN'!\r\nPlease correct!"},
        {"weight at the tenth's limit exactly", {row("PALLET", "9", "CTN", "1200", "1000", "1000", "", "8.1"), row("CTN", "1", "CTN", "1", "1", "1", "", "1")}, "1", ""},
        {"weight a gram past the limit", {row("PALLET", "9", "CTN", "1200", "1000", "1000", "", "8.1"), row("CTN", "1", "CTN", "1", "1", "1", "", "1.001")}, "1",
         "Invalid dimensions (weight)\r\ndetected for Packing 'CTN' of Unit 'CTN'!\r\nPlease correct!"},
        {"outer without measures", {row("PALLET", "10", "CTN", "", "", "", "", ""), row("CTN", "1", "CTN", "1", "1", "1", "", "1")}, "1",
         "Invalid dimensions (height, width, depth, volume, weight)\r\ndetected for Packing 'CTN' of Unit 'CTN'!\r\nPlease correct!"},
        {"zero quantity", {row("PALLET", "0", "CTN", "1", "1", "1", "", "1"), row("CTN", "1", "CTN", "1", "1", "1", "", "1")}, "1",
         "Pkg Quantity must be above 0 for Packing 'PALLET'."},
    };
    // The weight has some slack. The expected results fit a rule where nine tenths of the inner
    // weight must not exceed the share: 11.1 x 0.9 = 9.99 passes against 10, and 11.2 x 0.9 =
    // 10.08 fails. With a share of 8.1 / 9 = 0.9, a weight of 1 sits on the limit and 1.001 is
    // past it.
    for (const auto &c : cases) {
        // No value means the grid is accepted. Blank outer measures count as zero, so in that case
        // all five measures are named at once.
        const auto error = checkUomHierarchy(c.rows, QString::fromLatin1(c.nesting));
        EXPECT_EQ(error.value_or(QString()), QString::fromLatin1(c.error)) << c.name;
    }
}

// Calculate: the worked examples, the refusals and the zeros.
TEST(AutoCalculate, TableOfCases)
{
    // The level above as the button remembers it: packing, quantity, three lengths, volume and
    // weight. Each of the 40 cartons has a share of 1.8 / 40 = 0.045 cubic metres and 400 / 40 =
    // 10 kg.
    const Remembered pallet{"CARTON", "40", "1500", "1200", "1000", "1.8", "400"};
    struct Case
    {
        const char *name;
        UomFields f;
        // With nothing typed, each length is divided by the cube root of 40, about 3.42, and cut
        // to whole millimetres: 438.6, 350.9 and 292.4 become 438, 350 and 292. The volume is then
        // that of the cut lengths, 0.0447636 and not 0.045. With height and width typed, the depth
        // takes up the rest of the share: 45,000,000 / (400 x 300) = 375.
        const char *h, *w, *d, *v, *g;
        const char *refusal;
    } cases[] = {
        {"nothing typed", fields("CARTON", "EACH", "", "", "", "", ""), "438", "350", "292", "0.0447636", "9.800", ""},
        {"height and width", fields("CARTON", "EACH", "400", "300", "", "", "5"), "400", "300", "375", "0.045", "5", ""},
        {"all three: weight only", fields("CARTON", "EACH", "400", "300", "200", "0.024", ""), "400", "300", "200", "0.024", "9.800", ""},
        {"zero typed dimension", fields("CARTON", "EACH", "0", "300", "", "", "5"), "0", "300", "", "", "5",
         "Typed dimensions must be above 0. Auto-calc aborted."},
        {"other packing", fields("BOX", "EACH", "", "", "", "", ""), "", "", "", "", "",
         "Auto-calc is only available for 'CARTON' packing. Auto-calc aborted."},
    };
    for (const auto &c : cases) {
        // The format shapes a derived weight, which comes to 98 percent of the share: 10 x 0.98 is
        // written as 9.800. A typed weight of 5 comes back as it was.
        const auto r = autoCalculate(pallet, c.f, QStringLiteral("#,##0.000"));
        EXPECT_EQ(r.refusal, QString::fromLatin1(c.refusal)) << c.name;
        // A refused case is judged by its message alone; the figures listed in its row are not
        // compared.
        if (!r.refusal.isEmpty())
            continue;
        EXPECT_EQ(r.height, QString::fromLatin1(c.h)) << c.name;
        EXPECT_EQ(r.width, QString::fromLatin1(c.w)) << c.name;
        EXPECT_EQ(r.depth, QString::fromLatin1(c.d)) << c.name;
        EXPECT_EQ(r.volume, QString::fromLatin1(c.v)) << c.name;
        EXPECT_EQ(r.weight, QString::fromLatin1(c.g)) << c.name;
    }
    // Only the depth typed: height and width scale by the square root rule.
    const auto depthOnly = autoCalculate(pallet, fields("CARTON", "EACH", "", "", "300", "", "1"), "#,##0.000");
    // The typed depth leaves 45,000,000 / 300 = 150,000 square millimetres, split in the pallet's
    // ratio of 1500 to 1200. The height is the square root of 150,000 x 1.25, about 433.01. These
    // lengths are not cut to whole millimetres, hence the tolerance.
    EXPECT_NEAR(depthOnly.height.toDouble(), 433.01, 0.01);
    EXPECT_NEAR(depthOnly.width.toDouble(), 346.41, 0.01);
    // A remembered quantity of 0 gives a message, never a division.
    const auto zero = autoCalculate({"CARTON", "0", "1500", "1200", "1000", "1.8", "400"},
                                    fields("CARTON", "EACH", "", "", "", "", ""), "#,##0.000");
    EXPECT_FALSE(zero.refusal.isEmpty());
    // A remembered value missing disables the button silently.
    const auto missing = autoCalculate({"CARTON", "40", "1500", "1200", "1000", "1.8", ""},
                                       fields("CARTON", "EACH", "", "", "", "", ""), "#,##0.000");
    // Unlike the quantity of 0, which comes back as a refusal text, the blank weight sets only
    // this flag, so a caller has to look at both.
    EXPECT_TRUE(missing.disable);
    EXPECT_TRUE(missing.refusal.isEmpty());
}

// The wizard's derivation of the level below.
TEST(UnitWizard, Derivations)
{
    struct Case
    {
        // The length is divided by the cube root of the quantity and brought down to a whole
        // number: 1200 over 10 is 556.99 and gives 556. Where the root is exact the table expects
        // one less, 599 for 1200 over 8 and 299 for 900 over 27. A quantity of 1 keeps the full
        // length, and 0 gives 0.
        double dimension, quantity, expected;
    } dims[] = {{1200, 10, 556}, {1000, 10, 464}, {1200, 8, 599}, {900, 27, 299}, {1200, 1, 1200}, {1200, 0, 0}};
    for (const auto &c : dims)
        EXPECT_EQ(wizardDimension(c.dimension, c.quantity), c.expected) << c.dimension << " / " << c.quantity;
    // The weight below: exact to nine places, the last rounded half away from zero.
    struct Weight
    {
        // Half of 0.000000001 rounds up to the last place instead of vanishing. A quantity of 0 or
        // below gives 0 in place of a division.
        const char *weight, *quantity, *expected;
    } weights[] = {{"500", "8", "62.5"},         {"2", "3", "0.666666667"}, {"0.1", "3", "0.033333333"},
                   {"0.000000001", "2", "0.000000001"}, {"2", "0", "0"},          {"2", "-1", "0"}};
    for (const auto &c : weights)
        EXPECT_EQ(wizardWeight(Decimal::typed(QString::fromLatin1(c.weight)), Decimal::typed(QString::fromLatin1(c.quantity)))
                      .toString(),
                  QString::fromLatin1(c.expected))
            << c.weight << " / " << c.quantity;
}

// The nesting factor calculator and the field rule its result must pass.
TEST(NestingCalculator, TableOfCases)
{
    // The whole's volume is divided by the loose volume times the loose quantity: 3000 / (1000 x
    // 10) = 0.3. The case in tenths gives the same, 0.06 / (0.02 x 10), and must come out exact.
    struct Case
    {
        const char *name;
        const char *wl, *ww, *wh, *wq, *ll, *lw, *lh, *lq;
        // No factor and a factor of 0 are different outcomes. A loose side that comes to zero
        // cannot be divided by and gives no factor; a whole side without measures gives 0, which
        // the field rule then turns down.
        const char *expected; // nullptr: no factor
        // Whether the factor lies above 0 and no higher than 1. It is not compared where there is
        // no factor.
        bool valid;
    } cases[] = {
        {"nested cups", "10", "10", "30", "1", "10", "10", "10", "10", "0.3", true},
        {"equal measures", "5", "5", "5", "1", "5", "5", "5", "1", "1", true},
        {"loose quantity 0", "10", "10", "30", "1", "10", "10", "10", "0", nullptr, false},
        {"loose measure blank", "10", "10", "30", "1", "", "10", "10", "10", nullptr, false},
        {"whole without measures", "", "", "", "1", "10", "10", "10", "10", "0", false},
        {"whole larger", "10", "10", "300", "1", "10", "10", "10", "10", "3", false},
        {"tenths of a millimetre", "0.1", "0.2", "3", "1", "0.1", "0.2", "1", "10", "0.3", true},
        {"a third, to nine places", "10", "10", "10", "1", "10", "10", "10", "3", "0.333333333", true},
        {"two thirds, half away from zero", "10", "10", "20", "1", "10", "10", "10", "3", "0.666666667", true},
    };
    const auto n = [](const char *text) { return Decimal::typed(QString::fromLatin1(text)); };
    for (const auto &c : cases) {
        const auto factor = nestingFactor(n(c.wl), n(c.ww), n(c.wh), n(c.wq), n(c.ll), n(c.lw), n(c.lh), n(c.lq));
        ASSERT_EQ(factor.has_value(), c.expected != nullptr) << c.name;
        if (factor) {
            EXPECT_EQ(factor->toString(), QString::fromLatin1(c.expected)) << c.name;
            EXPECT_EQ(nestingFactorValid(*factor), c.valid) << c.name;
        }
    }
}

TEST(UnitNumbers, Formats)
{
    EXPECT_EQ(plainNumber(Decimal(450)), "450");
    EXPECT_EQ(plainNumber(Decimal::value(0.045)), "0.045");
    // A packing's room from its millimetres: exact, in plain notation (never "1e-09").
    const struct
    {
        // The first is the room to nine places, the second the same figure cut back to eight. 0.5
        // x 1 x 1 is half a billionth and becomes 0.000000001, which is 0 at eight places. 15 x 15
        // x 15 gives 0.000003375, whose last half rounds up to 0.00000338.
        const char *height, *width, *depth, *volume, *eight;
    } rooms[] = {{"1", "1", "1", "0.000000001", "0"},
                 {"100", "200", "300", "0.006", "0.006"},
                 {"235", "312", "610.5", "0.04476186", "0.04476186"},
                 {"0.5", "1", "1", "0.000000001", "0"},
                 {"15", "15", "15", "0.000003375", "0.00000338"},
                 {"1200", "1000", "1500", "1.8", "1.8"},
                 {"", "1000", "1000", "0", "0"}};
    // A blank measure counts as 0, so the room is 0 and not an error.
    for (const auto &c : rooms) {
        const Decimal volume = cubicMetres(Decimal::typed(QString::fromLatin1(c.height)),
                                           Decimal::typed(QString::fromLatin1(c.width)),
                                           Decimal::typed(QString::fromLatin1(c.depth)));
        EXPECT_EQ(volume.toString(), QString::fromLatin1(c.volume)) << c.height << "x" << c.width << "x" << c.depth;
        EXPECT_EQ(eightDecimals(volume), QString::fromLatin1(c.eight)) << c.height << "x" << c.width << "x" << c.depth;
    }
}

// On a workstation that writes a decimal comma the unit screens read what is
// typed and what they wrote themselves as the same number: "2,5" is 2.5, and
// no figure they show comes back as 0 or 25.
TEST(UnitNumbers, ReadTheSameUnderAGermanLocale)
{
    // The default locale and Program() both outlive this test, so they are copied before the
    // switch and put back at the end. The checks between must stay EXPECT: a failing ASSERT
    // returns at once and would leave later tests under German notation.
    const QLocale before;
    const wms::ProgramValues saved = wms::Program();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    wms::loadLocaleSeparators(QLocale());
    struct Case
    {
        // The shown text has the decimal comma but no grouping point: 1.234,5 is read as 1234.5
        // and written as 1234,5.
        const char *typed, *value, *shown;
    } cases[] = {{"2,5", "2.5", "2,5"},         {"1.000", "1000", "1000"},      {"1.234,5", "1234.5", "1234,5"},
                 {"0,045", "0.045", "0,045"},   {"62,5", "62.5", "62,5"},       {"-0,5", "-0.5", "-0,5"},
                 {"0,000000001", "0.000000001", "0,000000001"}};
    for (const auto &c : cases) {
        const Decimal value = wms::To_Decimal(QString::fromLatin1(c.typed));
        EXPECT_EQ(value.toString(), QString::fromLatin1(c.value)) << c.typed;
        EXPECT_EQ(plainNumber(value), QString::fromLatin1(c.shown)) << c.typed;
        // What plainNumber writes must give the same value through both readers, To_Decimal here
        // and Decimal::typed below.
        EXPECT_EQ(wms::To_Decimal(plainNumber(value)), value) << c.typed;
        EXPECT_EQ(Decimal::typed(plainNumber(value)), value) << c.typed;
    }
    // The wizard's weight below and the room of a packing, written and read back.
    const Decimal below = wizardWeight(wms::To_Decimal(QStringLiteral("2,5")), Decimal(2));
    EXPECT_EQ(plainNumber(below), QStringLiteral("1,25"));
    EXPECT_EQ(wms::To_Decimal(plainNumber(below)).toString(), QStringLiteral("1.25"));
    const Decimal room = cubicMetres(Decimal::typed(QStringLiteral("235")), Decimal::typed(QStringLiteral("312")),
                                     Decimal::typed(QStringLiteral("610,5")));
    EXPECT_EQ(eightDecimals(room), QStringLiteral("0,04476186"));
    EXPECT_EQ(Decimal::typed(eightDecimals(room)).toString(), QStringLiteral("0.04476186"));
    // Calculate's figures go back into the boxes in the same notation.
    const Remembered pallet{"CARTON", "40", "1500", "1200", "1000", "1,8", "400"};
    // The remembered volume is in German notation too. 1,8 over 40 gives 0,045, and the missing
    // depth follows from it as 375, as in the table of cases above.
    const auto r = autoCalculate(pallet, fields("CARTON", "EACH", "400", "300", "", "", "5"), QStringLiteral("#,##0.000"));
    EXPECT_EQ(r.depth, QStringLiteral("375"));
    EXPECT_EQ(r.volume, QStringLiteral("0,045"));
    const auto weightOnly = autoCalculate(pallet, fields("CARTON", "EACH", "400", "300", "200", "0,024", ""),
                                          QStringLiteral("#,##0.000"));
    // The format is written with a point, yet the result has a comma: the pattern sets the number
    // of places and the locale sets the separator.
    EXPECT_EQ(weightOnly.weight, QStringLiteral("9,800"));
    QLocale::setDefault(before);
    wms::Program() = saved;
}
