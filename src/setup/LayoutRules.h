#pragma once

#include <QString>

#include <array>

namespace wms::setup {

// The longest aisle code: the configured "LOC_AISLE_DIGIT" taken as a whole
// number; unset, not a whole number, or 0 and below give 2.
int aisleDigitLimit(const QString &configured);

// A location code from its parts, as the level map joins them.
QString joinLocationCode(const QString &aisle, const QString &bay, const QString &level, const QString &slot,
                         const QString &separator);

// The legend colour of the i-th of z zones (i from 1): yellow for the first,
// running towards blue. Red and green are c, blue is n.
struct ZoneColour
{
    int c = 0;
    int n = 0;
    bool whiteText() const { return n >= 100; }
};
ZoneColour zoneColour(int index, int zoneCount);

// The usage letter of a used percentage: A up to 25, B up to 50, C up to 75,
// D up to 100, E above; empty for 0 or no value. A negative value has no band:
// the caller keeps what it showed.
QString usageLetter(const QString &percentText, bool *hasBand = nullptr);

// The whole number a typed text begins with ("." as decimal point, blanks
// ignored, none gives 0), rounded half to even.
int leadingWholeNumber(const QString &text);

// The warehouse flag string: check digit, auto zone, pallet merge prompt.
std::array<bool, 3> warehouseFlags(const QString &warehouseCfg);
QString warehouseFlagText(bool checkDigit, bool autoZone, bool palletMergePrompt);


} // namespace wms::setup
