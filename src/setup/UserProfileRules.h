#pragma once

#include <QString>

namespace wms::users {

// The text of an access level ("Guest (Inquiry only)" ...), untranslated;
// empty for any other level.
QString accessLevelText(int level);

// A day-count box on leaving it: a number above 0 as plain decimal text
// ("007" -> "7"), anything else the box's default.
QString normaliseDayCount(const QString &text, int defaultDays);

// What the signed-on level lets the profile screen's controls do.
struct ProfileGate
{
    bool userId = false;        // txtUserID
    bool userDetail = false;    // txtUser and the password, disable and lock-out buttons
};
ProfileGate profileGate(int signedOnLevel);

// A day-count box with its tick box: what the box shows and whether it is
// enabled after the tick box changed (unticked empties it, ticked shows the default).
struct DayBox
{
    QString text;
    bool enabled = false;
};
DayBox dayBoxAfterTick(bool ticked, const QString &current, const QString &defaultText, bool refillWhenTicked);

// The profile's tick box from a loaded day count: ticked when above 0.
bool tickedByDays(const QString &days);

} // namespace wms::users
