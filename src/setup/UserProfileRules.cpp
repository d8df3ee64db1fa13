/*
 * Holds the rules of the user profile screen as functions of their arguments alone, touching no
 * control and no database, so the caller supplies the values and applies the answers.
 */
#include "setup/UserProfileRules.h"

#include "core/ValueHelpers.h"

#include <cmath>

namespace wms::users {

QString accessLevelText(int level)
{
    switch (level) {
    case 10: return QStringLiteral("Guest (Inquiry only)");
    case 20: return QStringLiteral("Personal (Inquiry and Print)");
    case 30: return QStringLiteral("Co-ordinator");
    case 40: return QStringLiteral("Operation Administrator");
    case 50: return QStringLiteral("System Administrator");
    case 60: return QStringLiteral("Developer");
    default: return {};
    }
}

QString normaliseDayCount(const QString &text, int defaultDays)
{
    double days = To_Double(text);
    // Written as a negation so that NaN, which fails every comparison, would take the default
    // along with 0 and negative numbers.
    if (!(days > 0))
        days = defaultDays;
    // The boxes hold at most three digits; the count is a whole number of days.
    return QString::number(std::llround(days));
}

ProfileGate profileGate(int signedOnLevel)
{
    // Level 10 opens neither, 20 the user ID alone, 30 and above both.
    return {signedOnLevel > 10, signedOnLevel > 20};
}

DayBox dayBoxAfterTick(bool ticked, const QString &current, const QString &defaultText, bool refillWhenTicked)
{
    if (!ticked)
        return {QString(), false};
    // Without refillWhenTicked the box keeps its current text.
    return {refillWhenTicked ? defaultText : current, true};
}

bool tickedByDays(const QString &days)
{
    return To_Double(days) > 0;
}

} // namespace wms::users
