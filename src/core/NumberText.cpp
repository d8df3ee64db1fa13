#include "core/NumberText.h"

#include "core/DateBoxes.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include <QLocale>

#include <algorithm>

namespace wms {

namespace {

NumberPlaces &places()
{
    static NumberPlaces known;
    return known;
}

// The decimals a value has of its own (trailing zeros aside).
int ownPlaces(const Decimal &value)
{
    const QString text = value.toString();
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

QString withSeparator(QString text)
{
    const QString &separator = Program().Decimal_Separator;
    if (!separator.isEmpty() && separator != u".")
        text.replace(u'.', separator);
    return text;
}

constexpr int kMostPricePlaces = 6;
constexpr int kQuantityPlaces = 3;

bool containsAny(const QString &name, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (name.contains(QLatin1String(w)))
            return true;
    return false;
}

// The column of a row that names what a number is counted in: the one named
// as the number's column with its word swapped ("input_qty": "input_uom"),
// else the first whose name ends in one of the words.
int companionColumn(const ResultSet &rows, const QString &column, const char *numberWord,
                    std::initializer_list<const char *> words)
{
    const QString name = column.toLower();
    for (const char *w : *numberWord ? words : std::initializer_list<const char *>{}) {
        QString twin = name;
        twin.replace(QLatin1String(numberWord), QLatin1String(w));
        if (twin != name)
            if (const int i = rows.columnIndex(twin); i >= 0)
                return i;
    }
    const QStringList &columns = rows.columns();
    for (int i = 0; i < columns.size(); ++i)
        for (const char *w : words)
            if (columns.at(i).toLower().endsWith(QLatin1String(w)))
                return i;
    return -1;
}

} // namespace

const NumberPlaces &numberPlaces()
{
    return places();
}

void setNumberPlaces(NumberPlaces known)
{
    places() = std::move(known);
}

int currencyPlaces(const QString &currency)
{
    return places().currencies.value(currency.trimmed().toUpper(), 2);
}

QString moneyText(const Decimal &amount, const QString &currency, Digits digits)
{
    const int decimals = currencyPlaces(currency);
    return withSeparator(amount.fixed(digits == Digits::Every ? std::max(decimals, ownPlaces(amount)) : decimals));
}

QString priceText(const Decimal &price, const QString &currency, Digits digits)
{
    const int own = digits == Digits::Every ? ownPlaces(price) : std::min(ownPlaces(price), kMostPricePlaces);
    return withSeparator(price.fixed(std::max(currencyPlaces(currency), own)));
}

QString quantityText(const Decimal &quantity, const QString &unit, Digits digits)
{
    if (digits == Digits::Every && quantity.rounded(kQuantityPlaces) != quantity)
        return withSeparator(quantity.toString());
    const auto known = places().units.constFind(unit.trimmed().toUpper());
    if (known != places().units.constEnd() && *known > 0)
        return withSeparator(quantity.fixed(*known));
    // A whole-number unit, or a unit not known: its own places, up to three.
    const Decimal shown = quantity.rounded(kQuantityPlaces);
    if (known != places().units.constEnd())
        return withSeparator(shown.fixed(ownPlaces(shown)));
    return withSeparator(shown.toString());
}

NumberRole numberRoleOf(const QString &column)
{
    const QString name = column.toLower();
    if (containsAny(name, {"qty", "quantity"}))
        return NumberRole::Quantity;
    if (containsAny(name, {"percent", "pct", "factor", "exch", "_no", "code", "type", "days", "count"}))
        return NumberRole::Other;
    if (containsAny(name, {"price", "unit_rate", "unit_cost", "bill_rate", "charge_rate"}))
        return NumberRole::Price;
    if (name.endsWith(QLatin1String("rate")))
        return NumberRole::Other;
    // A bare "tax", "gst" or "discount" may be a rate in per cent: an amount
    // of them says so ("gst_amount", "discount_amt").
    if (containsAny(name, {"amount", "amt", "cost", "charge", "total", "net", "balance", "paid", "fee", "outstanding",
                           "received"}))
        return NumberRole::Money;
    return NumberRole::Other;
}

QString shownCellText(const ResultSet &rows, int row, int column, Digits digits)
{
    const QVariant value = rows.value(row, column);
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return shortDateText(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        return when.time() == QTime(0, 0) ? shortDateText(when.date()) : shortDateTimeText(when);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    const bool number = value.metaType() == QMetaType::fromType<Decimal>() || rows.numericColumn(column)
        || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int
        || value.typeId() == QMetaType::LongLong;
    if (!number) {
        const QString text = value.toString();
        // A text a box sends back stays as answered.
        return digits == Digits::Shown && mayBeIsoDate(text) ? shownIsoText(text) : text;
    }
    const std::optional<Decimal> decimal = Decimal::fromValue(value);
    if (!decimal)
        return withSeparator(value.toString());
    ResultSet::ColumnPlan &plan = rows.columnPlan(column);
    if (plan.kind < 0) {
        const QString name = rows.columns().at(column);
        const NumberRole role = numberRoleOf(name);
        plan.kind = int(role);
        plan.companion = role == NumberRole::Quantity ? companionColumn(rows, name, "qty", {"uom", "unit"})
            : role != NumberRole::Other              ? companionColumn(rows, name, "", {"currency", "curr_code"})
                                                     : -1;
    }
    const QString counted = plan.companion >= 0 ? rows.text(row, plan.companion) : QString();
    switch (NumberRole(plan.kind)) {
    case NumberRole::Money:
        return moneyText(*decimal, counted, digits);
    case NumberRole::Price:
        return priceText(*decimal, counted, digits);
    case NumberRole::Quantity:
        return quantityText(*decimal, counted, digits);
    case NumberRole::Other:
        break;
    }
    return withSeparator(decimal->toString());
}

} // namespace wms
