#include "master/UomRules.h"

#include "core/ValueHelpers.h"

#include <cmath>

namespace wms::master {

namespace {

bool isNumeric(const QString &text)
{
    return !text.trimmed().isEmpty() && numberText(text).has_value();
}

void addItem(QString &list, const QString &item)
{
    if (!list.trimmed().isEmpty())
        list += QStringLiteral(", ");
    list += item;
}

} // namespace

QString plainNumber(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString eightDecimals(const Decimal &value)
{
    return value.rounded(8).toString();
}

PackingCheck PackingValid(const QVector<UomGridRow> &rows, int currentRow, const UomFields &fields,
                          const QString &nestingFactorText)
{
    PackingCheck out;
    if (currentRow == 1 || rows.isEmpty())
        return out;
    const QString packing = fields.packing.trimmed();
    const UomGridRow *parent = nullptr;
    for (const auto &row : rows)
        if (row.uom == packing) {
            parent = &row;
            break;
        }
    const double pQty = parent ? To_Double(parent->qty) : 0;
    const double pHeight = parent ? To_Double(parent->height) : 0;
    const double pWidth = parent ? To_Double(parent->width) : 0;
    const double pDepth = parent ? To_Double(parent->depth) : 0;
    const double pVolume = parent ? To_Double(parent->volume) : 0;
    const double pWeight = parent ? To_Double(parent->weight) : 0;

    if (To_Double(fields.height) > pHeight)
        addItem(out.failed, QStringLiteral("Height"));
    if (To_Double(fields.width) > pWidth)
        addItem(out.failed, QStringLiteral("Width"));
    if (To_Double(fields.depth) > pDepth)
        addItem(out.failed, QStringLiteral("Depth"));

    const double nesting = To_Double(nestingFactorText);
    if (pQty <= 0) {
        out.message = QStringLiteral("Defined UOM not sequential. Change aborted.");
        out.refused = true;
        return out;
    }
    // A factor of 0 would divide by zero: the save refuses it anyway.
    if (nesting <= 0) {
        out.message = QStringLiteral("Nesting factor cannot be zero or negative");
        out.refused = true;
        return out;
    }
    const double derivedVolume = pVolume / pQty / nesting;
    if (To_Double(fields.volume) > derivedVolume)
        addItem(out.failed, QStringLiteral("Volume: derived = ") + plainNumber(derivedVolume));
    const double derivedWeight = pWeight / pQty;
    if (To_Double(fields.weight) > derivedWeight)
        addItem(out.failed, QStringLiteral("WeightL: derived = ") + plainNumber(derivedWeight));
    return out;
}

std::optional<FieldRefusal> checkUomFields(const UomFields &f)
{
    if (f.uom.isEmpty())
        return FieldRefusal{QStringLiteral("UOM was not specified!"), QStringLiteral("cboUnit")};
    if (f.packing.trimmed().isEmpty())
        return FieldRefusal{QStringLiteral("Packing type was not specified!"), QStringLiteral("cboPacking")};
    if (f.packing == f.uom && To_Double(f.qty) != 1)
        return FieldRefusal{QStringLiteral("Pack Qty MUST be 1 for lowest UOM level."), QStringLiteral("txtQty"), true};
    // A level that holds nothing cannot be divided by later checks.
    if (To_Double(f.qty) <= 0)
        return FieldRefusal{QStringLiteral("Qty must be a positive value."), QStringLiteral("txtQty")};
    if (!isNumeric(f.weight))
        return FieldRefusal{QStringLiteral("Weight must be numeric!"), QStringLiteral("txtWeight")};
    if (!isNumeric(f.height))
        return FieldRefusal{QStringLiteral("Height must be numeric!"), QStringLiteral("txtHeight")};
    if (!isNumeric(f.width))
        return FieldRefusal{QStringLiteral("Width must be numeric!"), QStringLiteral("txtWidth")};
    if (!isNumeric(f.depth))
        return FieldRefusal{QStringLiteral("Depth must be numeric!"), QStringLiteral("txtDepth")};
    if (To_Double(f.height) >= 100000)
        return FieldRefusal{QStringLiteral("Maximum Height must not be greater than 99999"), QStringLiteral("txtHeight")};
    if (To_Double(f.width) >= 100000)
        return FieldRefusal{QStringLiteral("Maximum Width must not be greater than 99999"), QStringLiteral("txtWidth")};
    if (To_Double(f.depth) >= 100000)
        return FieldRefusal{QStringLiteral("Maximum Depth must not be greater than 99999"), QStringLiteral("txtDepth")};
    return std::nullopt;
}

std::optional<QString> checkUomHierarchy(const QVector<UomGridRow> &rows, const QString &nestingFactorText)
{
    const int n = int(rows.size());
    if (n == 0)
        return std::nullopt;
    for (int r = 0; r + 1 < n; ++r)
        if (rows[r].uom.trimmed() != rows[r + 1].packing.trimmed())
            return QStringLiteral("Error! UOM hierarchy must not be broken. Please correct and save again!");
    const double nesting = To_Double(nestingFactorText);
    if (nesting <= 0)
        return QStringLiteral("Nesting factor cannot be zero or negative");
    for (const auto &row : rows)
        if (To_Double(row.qty) <= 0)
            return QStringLiteral("Pkg Quantity must be above 0 for Packing '%1'.").arg(row.packing.trimmed());
    if (n < 2)
        return std::nullopt;
    double q = To_Double(rows[0].qty), h = To_Double(rows[0].height), w = To_Double(rows[0].width),
           d = To_Double(rows[0].depth), g = To_Double(rows[0].weight);
    double v = w * h * d;
    for (int r = 1; r < n; ++r) {
        const double rq = To_Double(rows[r].qty), rh = To_Double(rows[r].height), rw = To_Double(rows[r].width),
                     rd = To_Double(rows[r].depth), rg = To_Double(rows[r].weight);
        QStringList failed;
        if (rh > h)
            failed << QStringLiteral("height");
        if (rw > w)
            failed << QStringLiteral("width");
        if (rd > d)
            failed << QStringLiteral("depth");
        if (v / q < rw * rh * rd * nesting)
            failed << QStringLiteral("volume");
        if (g / q < rg * 0.9)
            failed << QStringLiteral("weight");
        if (!failed.isEmpty())
            return QStringLiteral("Invalid dimensions (") + failed.join(QStringLiteral(", ")) + QStringLiteral(")\r\n")
                   + QStringLiteral("detected for Packing '") + rows[r].packing.trimmed() + QStringLiteral("' of Unit '")
                   + rows[r].uom.trimmed() + QStringLiteral("'!\r\nPlease correct!");
        q = rq, h = rh, w = rw, d = rd, g = rg;
        v = rw * rh * rd;
    }
    return std::nullopt;
}

CalcResult autoCalculate(const Remembered &last, const UomFields &f, const QString &volumeFormat)
{
    CalcResult out;
    out.height = f.height, out.width = f.width, out.depth = f.depth, out.volume = f.volume, out.weight = f.weight;
    if (last.unit != f.packing) {
        out.refusal = QStringLiteral("Auto-calc is only available for '") + last.unit
                      + QStringLiteral("' packing. Auto-calc aborted.");
        out.disable = true;
        return out;
    }
    if (last.qty.isEmpty() || last.height.isEmpty() || last.width.isEmpty() || last.depth.isEmpty()
        || last.volume.isEmpty() || last.weight.isEmpty()) {
        out.disable = true;
        return out;
    }
    double H = To_Number(f.height), W = To_Number(f.width), D = To_Number(f.depth);
    const double Qc = To_Double(last.qty), Hc = To_Double(last.height), Wc = To_Double(last.width),
                 Dc = To_Double(last.depth), Vc = To_Double(last.volume), Gc = To_Double(last.weight);
    // Every rule divides by the containing quantity.
    if (Qc <= 0) {
        out.refusal = QStringLiteral("Auto-calc needs a containing quantity above 0. Auto-calc aborted.");
        return out;
    }
    const bool hasH = !f.height.isEmpty(), hasW = !f.width.isEmpty(), hasD = !f.depth.isEmpty();
    const int typed = int(hasH) + int(hasW) + int(hasD);
    if ((typed == 1 || typed == 2) && ((hasH && H <= 0) || (hasW && W <= 0) || (hasD && D <= 0))) {
        out.refusal = QStringLiteral("Typed dimensions must be above 0. Auto-calc aborted.");
        return out;
    }
    if (f.weight.isEmpty())
        out.weight = Format_Number(QVariant(Gc / Qc * 0.98), volumeFormat);
    if (typed == 0) {
        const double k = std::pow(Qc, -1.0 / 3.0);
        H = std::floor(Hc * k), W = std::floor(Wc * k), D = std::floor(Dc * k);
        out.height = plainNumber(H), out.width = plainNumber(W), out.depth = plainNumber(D);
    } else if (typed == 1 && hasD) {
        const double s = std::sqrt(Dc / D) * std::sqrt(1 / Qc);
        H = Hc * s, W = Wc * s;
        out.height = plainNumber(H), out.width = plainNumber(W);
    } else if (typed == 1 && hasW) {
        const double s = std::sqrt(Wc / W) * std::sqrt(1 / Qc);
        H = Hc * s, D = Dc * s;
        out.height = plainNumber(H), out.depth = plainNumber(D);
    } else if (typed == 1 && hasH) {
        const double s = std::sqrt(Hc / H) * std::sqrt(1 / Qc);
        W = Wc * s, D = Dc * s;
        out.width = plainNumber(W), out.depth = plainNumber(D);
    } else if (typed == 2 && !hasD) {
        D = Vc * 1e9 / Qc / (H * W);
        out.depth = plainNumber(D);
    } else if (typed == 2 && !hasH) {
        H = Vc * 1e9 / Qc / (W * D);
        out.height = plainNumber(H);
    } else if (typed == 2 && !hasW) {
        W = Vc * 1e9 / Qc / (H * D);
        out.width = plainNumber(W);
    }
    if (typed < 3)
        out.volume = eightDecimals(cubicMetres(Decimal::value(H), Decimal::value(W), Decimal::value(D)));
    return out;
}

double wizardDimension(double dimension, double quantity)
{
    if (quantity <= 0)
        return 0;
    return std::floor(dimension / std::pow(quantity, 0.3333333334));
}

double wizardWeight(double weight, double quantity)
{
    if (quantity <= 0)
        return 0;
    const double scaled = weight / quantity * 1e10;
    return std::nearbyint(scaled) / 1e10; // the default rounding mode sends halves to even
}

std::optional<double> nestingFactor(double wholeL, double wholeW, double wholeH, double wholeQty, double looseL,
                                    double looseW, double looseH, double looseQty)
{
    const double whole = wholeL * wholeW * wholeH;
    const double loose = looseL * looseW * looseH;
    if (looseQty * loose > 0)
        return whole * wholeQty / (looseQty * loose);
    return std::nullopt;
}

bool nestingFactorValid(double factor)
{
    return factor > 0 && factor <= 1;
}

} // namespace wms::master
