/*
 * Turns configured or typed text into limits, colours, letters and flags for the warehouse layout,
 * and builds location codes and flag strings from their parts. The functions keep no state between
 * calls and do not call each other, so they can be used in any order. A setting, percentage or
 * number that cannot be read gives a default such as 2, an empty string or 0, not an error.
 */
#include "setup/LayoutRules.h"

#include <QRegularExpression>

#include <cmath>

namespace wms::setup {

int aisleDigitLimit(const QString &configured)
{
    bool ok = false;
    const int value = configured.trimmed().toInt(&ok);
    return ok && value > 0 ? value : 2;
}

QString joinLocationCode(const QString &aisle, const QString &bay, const QString &level, const QString &slot,
                         const QString &separator)
{
    return aisle + separator + bay + separator + level + separator + slot;
}

ZoneColour zoneColour(int index, int zoneCount)
{
    ZoneColour colour;
    if (zoneCount <= 0 || index < 1)
        return colour;
    // 255 / z to the nearest whole number, a half to the even neighbour.
    const int step = int(std::nearbyint(255.0 / zoneCount));
    // With 4 zones, 255 / 4 = 63.75 gives a step of 64, so the third zone gets n = 128 and c =
    // 127.
    int n = step * (index - 1);
    int c = 255 - n;
    // A step rounded up can leave the range: zone 100 of 100 has step 3, so n = 297 wraps to 42
    // and c = -42 to 213.
    if (c < 0)
        c += 255;
    if (n > 255)
        n -= 255;
    colour.c = c;
    colour.n = n;
    return colour;
}

QString usageLetter(const QString &percentText, bool *hasBand)
{
    if (hasBand)
        *hasBand = true;
    const QString t = percentText.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const double p = t.toDouble(&ok);
    if (!ok || p == 0)
        return {};
    if (p < 0) {
        if (hasBand)
            *hasBand = false;
        return {};
    }
    if (p <= 25)
        return QStringLiteral("A");
    if (p <= 50)
        return QStringLiteral("B");
    if (p <= 75)
        return QStringLiteral("C");
    if (p <= 100)
        return QStringLiteral("D");
    return QStringLiteral("E");
}

int leadingWholeNumber(const QString &text)
{
    QString s = text;
    s.remove(u' ');
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)"));
    const auto m = number.match(s);
    if (!m.hasMatch())
        return 0;
    const double value = m.captured(0).toDouble();
    // The limits are tested before the cast, because converting a double outside the range of int
    // is undefined.
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return int(std::nearbyint(value));
}

std::array<bool, 3> warehouseFlags(const QString &warehouseCfg)
{
    std::array<bool, 3> flags{};
    // A string shorter than three characters leaves the remaining flags false, and a lower-case
    // "y" does not count.
    for (int i = 0; i < 3; ++i)
        flags[i] = i < warehouseCfg.size() && warehouseCfg.at(i) == u'Y';
    return flags;
}

QString warehouseFlagText(bool checkDigit, bool autoZone, bool palletMergePrompt)
{
    QString s;
    s += checkDigit ? u'Y' : u'N';
    s += autoZone ? u'Y' : u'N';
    s += palletMergePrompt ? u'Y' : u'N';
    return s;
}

} // namespace wms::setup
