/*
 * Checks and derives the figures of nested packaging levels, where each level holds a quantity of
 * the next smaller one. The inputs arrive as texts from the grid and the unit fields and are
 * turned into Decimal, so limits are compared exactly; double comes in where roots are taken. One
 * check looks at a single level's fields, one holds an edited level against its parent row, and
 * one walks the whole chain from the outermost level inwards. The calculations go the same way,
 * from a containing level to the one inside it. Nothing is kept between calls: results come back
 * as messages, control names and flags for the caller to act on.
 */
#include "master/UomRules.h"

#include "core/ValueHelpers.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace wms::master {

namespace {

// The blank test comes first, so blank text is not numeric whatever numberText makes of it.
bool isNumeric(const QString &text)
{
    return !text.trimmed().isEmpty() && numberText(text).has_value();
}

// The separator goes in only once the list has content: "Height" and then "Width" give "Height,
// Width".
void addItem(QString &list, const QString &item)
{
    if (!list.trimmed().isEmpty())
        list += QStringLiteral(", ");
    list += item;
}

} // namespace

QString plainNumber(const Decimal &value)
{
    return value.shown();
}

QString eightDecimals(const Decimal &value)
{
    return value.rounded(8).shown();
}

// Finds the row whose unit is the edited level's packing and tests whether the edited level fits
// into it. Sides are compared one to one, while volume and weight are first multiplied by the
// parent's quantity. Items that do not fit are collected in failed; refused is set when the
// comparison itself has no usable basis.
PackingCheck PackingValid(const QVector<UomGridRow> &rows, int currentRow, const UomFields &fields,
                          const QString &nestingFactorText)
{
    PackingCheck out;
    // Row 1 is the outermost level and has nothing above it to fit into, so it passes with an
    // empty result.
    if (currentRow == 1 || rows.isEmpty())
        return out;
    const QString packing = fields.packing.trimmed();
    const UomGridRow *parent = nullptr;
    // The first match wins. Only the edited packing is trimmed; the row's unit is compared as
    // stored.
    for (const auto &row : rows)
        if (row.uom == packing) {
            parent = &row;
            break;
        }
    // Without a parent every measure reads as zero, which leads to the refusal on pQty below
    // instead of a null access.
    const auto measure = [parent](const QString UomGridRow::*field) {
        return parent ? Decimal::typed(parent->*field) : Decimal();
    };
    const Decimal pQty = measure(&UomGridRow::qty), pHeight = measure(&UomGridRow::height),
                  pWidth = measure(&UomGridRow::width), pDepth = measure(&UomGridRow::depth),
                  pVolume = measure(&UomGridRow::volume), pWeight = measure(&UomGridRow::weight);

    // Equal sides fit: a height of 1000 in a parent of 1000 passes, 1001 is listed.
    if (Decimal::typed(fields.height) > pHeight)
        addItem(out.failed, QStringLiteral("Height"));
    if (Decimal::typed(fields.width) > pWidth)
        addItem(out.failed, QStringLiteral("Width"));
    if (Decimal::typed(fields.depth) > pDepth)
        addItem(out.failed, QStringLiteral("Depth"));

    const Decimal nesting = Decimal::typed(nestingFactorText);
    // Catches both a missing parent and a parent whose quantity is not above zero. It must stay
    // ahead of the divisions by pQty. Sides already found too large remain in failed beside the
    // message.
    if (pQty <= Decimal()) {
        out.message = QStringLiteral("Defined UOM not sequential. Change aborted.");
        out.refused = true;
        return out;
    }
    // A factor of 0 would divide by zero: the save refuses it anyway.
    if (nesting <= Decimal()) {
        out.message = QStringLiteral("Nesting factor cannot be zero or negative");
        out.refused = true;
        return out;
    }
    // Compared exactly: a share that is the typed figure (0.3 / 3 is 0.1) fits.
    const Decimal volume = Decimal::typed(fields.volume);
    // The left side is the room that all contained units need. With 0.05 each, 10 in the parent
    // and a factor of 0.9, that is 0.45; a parent of 0.4 fails, and the text names the largest
    // share that would fit, 0.4 / 9 = 0.044444444.
    if (volume * pQty * nesting > pVolume)
        addItem(out.failed, QStringLiteral("Volume: derived = ") + pVolume.divided(pQty * nesting).toString());
    // The nesting factor saves room but no weight, so it is left out here: 10 units of 2 kg in a
    // parent of 18 kg fail with a derived 1.8.
    if (Decimal::typed(fields.weight) * pQty > pWeight)
        addItem(out.failed, QStringLiteral("WeightL: derived = ") + pWeight.divided(pQty).toString());
    return out;
}

// Goes from the identifying fields to the quantity and then the sizes, because each later test
// relies on the earlier ones. Nothing is returned when the fields pass.
std::optional<FieldRefusal> checkUomFields(const UomFields &f)
{
    if (f.uom.isEmpty())
        return FieldRefusal{QStringLiteral("UOM was not specified!"), QStringLiteral("cboUnit")};
    if (f.packing.trimmed().isEmpty())
        return FieldRefusal{QStringLiteral("Packing type was not specified!"), QStringLiteral("cboPacking")};
    // A level packed in itself is the lowest one. This stands before the test for a positive
    // quantity, so a lowest level with quantity 0 is told that it must be 1.
    if (f.packing == f.uom && Decimal::typed(f.qty) != Decimal(1))
        return FieldRefusal{QStringLiteral("Pack Qty MUST be 1 for lowest UOM level."), QStringLiteral("txtQty"), true};
    // A level that holds nothing cannot be divided by later checks.
    if (Decimal::typed(f.qty) <= Decimal())
        return FieldRefusal{QStringLiteral("Qty must be a positive value."), QStringLiteral("txtQty")};
    // Every size box that fails is said in one box, each with its own
    // message in the order of the fields; the focus goes to the first.
    const auto allAtOnce = [](const QList<std::pair<QString, QString>> &failed) -> std::optional<FieldRefusal> {
        // constFirst below needs at least one entry.
        if (failed.isEmpty())
            return std::nullopt;
        QStringList said;
        for (const auto &[message, box] : failed)
            said << message;
        return FieldRefusal{said.join(QStringLiteral("\r\n")), failed.constFirst().second};
    };
    // Every unit has a weight and three sides (the locations' capacity is
    // checked with them): an empty box says that it is needed and how to
    // fill it, a text that is no number says so.
    QList<std::pair<QString, QString>> notNumbers;
    bool anyEmpty = false;
    // Adds at most one message per box, so the order of the calls below sets both the order of the
    // lines and which box gets the focus.
    const auto sizeBox = [&](const QString &text, const QString &name, const QString &caption, const QString &box) {
        if (text.trimmed().isEmpty()) {
            anyEmpty = true;
            notNumbers.append({caption + QStringLiteral(" is needed for every unit."), box});
        } else if (!isNumeric(text)) {
            notNumbers.append({name + QStringLiteral(" must be numeric!"), box});
        }
    };
    sizeBox(f.weight, QStringLiteral("Weight"), QStringLiteral("Weight (kg)"), QStringLiteral("txtWeight"));
    sizeBox(f.height, QStringLiteral("Height"), QStringLiteral("Height (mm)"), QStringLiteral("txtHeight"));
    sizeBox(f.width, QStringLiteral("Width"), QStringLiteral("Width (mm)"), QStringLiteral("txtWidth"));
    sizeBox(f.depth, QStringLiteral("Depth"), QStringLiteral("Depth (mm)"), QStringLiteral("txtDepth"));
    // A blank weight with "abc" as height gives the line for the weight, the line for the height
    // and then the hint, with the focus on txtWeight. The hint is added once, however many boxes
    // are blank.
    if (auto refusal = allAtOnce(notNumbers)) {
        if (anyEmpty)
            refusal->message += QStringLiteral("\r\nType them, or press Calculate to work them out from the unit above.");
        return refusal;
    }
    // Reached only when the four size boxes hold numbers. A side of 99999 passes and 100000 is
    // refused; the weight has no upper limit here.
    const Decimal limit(100000);
    QList<std::pair<QString, QString>> tooLarge;
    if (Decimal::typed(f.height) >= limit)
        tooLarge.append({QStringLiteral("Maximum Height must not be greater than 99999"), QStringLiteral("txtHeight")});
    if (Decimal::typed(f.width) >= limit)
        tooLarge.append({QStringLiteral("Maximum Width must not be greater than 99999"), QStringLiteral("txtWidth")});
    if (Decimal::typed(f.depth) >= limit)
        tooLarge.append({QStringLiteral("Maximum Depth must not be greater than 99999"), QStringLiteral("txtDepth")});
    return allAtOnce(tooLarge);
}

// Expects the rows from the outermost level inwards. The structure, the factor and the quantities
// are settled for all rows before any sizes are compared, and the first level that does not fit
// ends the check with its message.
std::optional<QString> checkUomHierarchy(const QVector<UomGridRow> &rows, const QString &nestingFactorText)
{
    const int n = int(rows.size());
    if (n == 0)
        return std::nullopt;
    // Each row's unit has to be the packing of the next row: a row holding "CTN" must be followed
    // by one packed as "CTN". The bound r + 1 < n keeps the look-ahead inside the list.
    for (int r = 0; r + 1 < n; ++r)
        if (rows[r].uom.trimmed() != rows[r + 1].packing.trimmed())
            return QStringLiteral("Error! UOM hierarchy must not be broken. Please correct and save again!");
    const Decimal nesting = Decimal::typed(nestingFactorText);
    if (nesting <= Decimal())
        return QStringLiteral("Nesting factor cannot be zero or negative");
    for (const auto &row : rows)
        if (Decimal::typed(row.qty) <= Decimal())
            return QStringLiteral("Pkg Quantity must be above 0 for Packing '%1'.").arg(row.packing.trimmed());
    // A single level has passed the quantity check and has no neighbour to be compared with.
    if (n < 2)
        return std::nullopt;
    // Exact figures: a level that fills its share to the unit (8.1 kg for 9
    // of 1 kg with the tenth allowed) passes.
    const Decimal tolerance = *Decimal::fromPlainText(QStringLiteral("0.9"));
    // q, h, w, d, g and v describe the containing level throughout the loop, and q says how many
    // of the current row's packing it holds.
    Decimal q = Decimal::typed(rows[0].qty), h = Decimal::typed(rows[0].height), w = Decimal::typed(rows[0].width),
            d = Decimal::typed(rows[0].depth), g = Decimal::typed(rows[0].weight);
    // The volume is worked out from the sides here; the row's own volume text plays no part.
    Decimal v = w * h * d;
    for (int r = 1; r < n; ++r) {
        const Decimal rq = Decimal::typed(rows[r].qty), rh = Decimal::typed(rows[r].height),
                      rw = Decimal::typed(rows[r].width), rd = Decimal::typed(rows[r].depth),
                      rg = Decimal::typed(rows[r].weight);
        QStringList failed;
        if (rh > h)
            failed << QStringLiteral("height");
        if (rw > w)
            failed << QStringLiteral("width");
        if (rd > d)
            failed << QStringLiteral("depth");
        // A container of 1000 x 1000 x 1000 with q = 10 and a factor of 1 just takes units of 500
        // x 500 x 400, since 10 x 100,000,000 equals its volume; with q = 11 it fails.
        if (v < rw * rh * rd * nesting * q)
            failed << QStringLiteral("volume");
        if (g < rg * tolerance * q)
            failed << QStringLiteral("weight");
        if (!failed.isEmpty())
            return QStringLiteral("Invalid dimensions (") + failed.join(QStringLiteral(", ")) + QStringLiteral(")\r\n")
                   + QStringLiteral("detected for Packing '") + rows[r].packing.trimmed() + QStringLiteral("' of Unit '")
                   + rows[r].uom.trimmed() + QStringLiteral("'!\r\nPlease correct!");
        // The row just checked becomes the container of the next one. This has to wait until after
        // the comparisons, which need the previous values.
        q = rq, h = rh, w = rw, d = rd, g = rg;
        v = rw * rh * rd;
    }
    return std::nullopt;
}

// Fills the blank boxes of a level from the level remembered before it, which must be the one that
// contains it. Which sides are typed decides the rule: none, one or two typed sides leave the rest
// to be derived, three leave the sides as they are.
CalcResult autoCalculate(const Remembered &last, const UomFields &f, const QString &volumeFormat)
{
    CalcResult out;
    // Starting from the typed texts means that an early return hands the boxes back unchanged.
    out.height = f.height, out.width = f.width, out.depth = f.depth, out.volume = f.volume, out.weight = f.weight;
    if (last.unit != f.packing) {
        out.refusal = QStringLiteral("Auto-calc is only available for '") + last.unit
                      + QStringLiteral("' packing. Auto-calc aborted.");
        out.disable = true;
        return out;
    }
    // An incomplete remembered level disables the calculation without a message, whereas a bad
    // quantity below gives a message and leaves disable unset.
    if (last.qty.isEmpty() || last.height.isEmpty() || last.width.isEmpty() || last.depth.isEmpty()
        || last.volume.isEmpty() || last.weight.isEmpty()) {
        out.disable = true;
        return out;
    }
    // Not const: derived sides overwrite these, and the volume at the end is worked out from them.
    double H = To_Number(f.height), W = To_Number(f.width), D = To_Number(f.depth);
    const double Qc = To_Double(last.qty), Hc = To_Double(last.height), Wc = To_Double(last.width),
                 Dc = To_Double(last.depth);
    // Every rule divides by the containing quantity.
    if (Qc <= 0) {
        out.refusal = QStringLiteral("Auto-calc needs a containing quantity above 0. Auto-calc aborted.");
        return out;
    }
    const bool hasH = !f.height.isEmpty(), hasW = !f.width.isEmpty(), hasD = !f.depth.isEmpty();
    const int typed = int(hasH) + int(hasW) + int(hasD);
    // Applies where a typed side becomes a divisor. With no side typed there is nothing to divide
    // by, and with three nothing is derived from them.
    if ((typed == 1 || typed == 2) && ((hasH && H <= 0) || (hasW && W <= 0) || (hasD && D <= 0))) {
        out.refusal = QStringLiteral("Typed dimensions must be above 0. Auto-calc aborted.");
        return out;
    }
    // The weight and a third side from the other two are exact shares of the
    // remembered level; only the rules with roots are approximate.
    const Decimal shareQty = Decimal::typed(last.qty);
    // A typed weight is kept. Otherwise the share is reduced by two percent: 100 kg over 10 units
    // gives 10 x 0.98 = 9.8.
    if (f.weight.isEmpty())
        out.weight = Format_Number(
            (Decimal::typed(last.weight).divided(shareQty) * *Decimal::fromPlainText(QStringLiteral("0.98"))).toVariant(),
            volumeFormat);
    // The room of one contained unit in cubic millimetres over the two typed sides.
    const auto thirdSide = [&](const QString &a, const QString &b) {
        // A remembered volume of 1 with 10 units and typed sides of 500 and 400 gives
        // 1,000,000,000 / (10 x 200,000) = 500. The number goes into the volume below, the text
        // into the box.
        const Decimal side = (Decimal::typed(last.volume) * Decimal(1000000000))
                                 .divided(shareQty * Decimal::typed(a) * Decimal::typed(b));
        return std::pair{side.toDouble(), plainNumber(side)};
    };
    if (typed == 0) {
        // Shrinks the three sides alike so that Qc units share the volume. For Qc = 10, k is about
        // 0.464, so 1000 becomes 464 and 1200 becomes 556 after rounding down.
        const double k = std::pow(Qc, -1.0 / 3.0);
        H = std::floor(Hc * k), W = std::floor(Wc * k), D = std::floor(Dc * k);
        out.height = plainNumber(Decimal::value(H)), out.width = plainNumber(Decimal::value(W)), out.depth = plainNumber(Decimal::value(D));
    } else if (typed == 1 && hasD) {
        // Scales the two open sides alike so that height x width x depth equals the container's
        // volume over Qc. With Dc = 1000, D = 250 and Qc = 16, s is 2 x 0.25 = 0.5. The next two
        // branches do the same for a typed width or height. These results are not rounded down.
        const double s = std::sqrt(Dc / D) * std::sqrt(1 / Qc);
        H = Hc * s, W = Wc * s;
        out.height = plainNumber(Decimal::value(H)), out.width = plainNumber(Decimal::value(W));
    } else if (typed == 1 && hasW) {
        const double s = std::sqrt(Wc / W) * std::sqrt(1 / Qc);
        H = Hc * s, D = Dc * s;
        out.height = plainNumber(Decimal::value(H)), out.depth = plainNumber(Decimal::value(D));
    } else if (typed == 1 && hasH) {
        const double s = std::sqrt(Hc / H) * std::sqrt(1 / Qc);
        W = Wc * s, D = Dc * s;
        out.width = plainNumber(Decimal::value(W)), out.depth = plainNumber(Decimal::value(D));
    } else if (typed == 2 && !hasD) {
        std::tie(D, out.depth) = thirdSide(f.height, f.width);
    } else if (typed == 2 && !hasH) {
        std::tie(H, out.height) = thirdSide(f.width, f.depth);
    } else if (typed == 2 && !hasW) {
        std::tie(W, out.width) = thirdSide(f.height, f.depth);
    }
    // Uses the sides as finally set, after any rounding down: three sides of 464 give 0.09989734.
    // With three typed sides the volume text stays as it was.
    if (typed < 3)
        out.volume = eightDecimals(cubicMetres(Decimal::value(H), Decimal::value(W), Decimal::value(D)));
    return out;
}

// Divides by roughly the cube root of the quantity: 1000 over 10 is 464.16 and gives 464. The
// guard keeps a quantity of zero or less out of the power and the division.
double wizardDimension(double dimension, double quantity)
{
    if (quantity <= 0)
        return 0;
    return std::floor(dimension / std::pow(quantity, 0.3333333334));
}

Decimal wizardWeight(const Decimal &weight, const Decimal &quantity)
{
    return quantity > Decimal() ? weight.divided(quantity) : Decimal();
}

// Sets the space of the units packed together against the space they take singly. One whole of 300
// x 200 x 200 against 10 loose of 300 x 200 x 25 is 12,000,000 / 15,000,000 = 0.8.
std::optional<Decimal> nestingFactor(const Decimal &wholeL, const Decimal &wholeW, const Decimal &wholeH,
                                     const Decimal &wholeQty, const Decimal &looseL, const Decimal &looseW,
                                     const Decimal &looseH, const Decimal &looseQty)
{
    const Decimal loose = looseQty * looseL * looseW * looseH;
    if (loose > Decimal())
        return (wholeQty * wholeL * wholeW * wholeH).divided(loose);
    return std::nullopt;
}

// 0.8 and 1 pass, 0 and 1.25 do not: nested units may not take more room than loose ones.
bool nestingFactorValid(const Decimal &factor)
{
    return factor > Decimal() && factor <= Decimal(1);
}

} // namespace wms::master
