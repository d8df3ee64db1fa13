#include "core/NumberText.h"

#include "core/DateBoxes.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include <QLocale>

#include <algorithm>

namespace wms {

namespace {

// Counts the changes of the places known, so a kept reading of them is not used after one.
int g_placesGeneration = 0;

NumberPlaces &places()
{
    static NumberPlaces known;
    return known;
}

// The decimals a value has of its own (trailing zeros aside).
int ownPlaces(const Decimal &value)
{
    return value.ownPlaces();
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

QString shownNumberText(const ResultSet &rows, int row, int column, const Decimal &decimal, Digits digits);

} // namespace

const NumberPlaces &numberPlaces()
{
    return places();
}

void setNumberPlaces(NumberPlaces known)
{
    places() = std::move(known);
    ++g_placesGeneration;
}

int currencyPlaces(const QString &currency)
{
    return places().currencies.value(currency.trimmed().toUpper(), 2);
}

namespace {

// What a unit or currency text tells of the places of the numbers counted
// in it: a currency's decimals; a unit's places (0 or more), -1 for a unit not known.
int countedPlaces(NumberRole role, const QString &counted)
{
    if (role == NumberRole::Quantity) {
        const auto known = places().units.constFind(counted.trimmed().toUpper());
        return known == places().units.constEnd() ? -1 : *known;
    }
    return currencyPlaces(counted);
}

QString moneyTextIn(const Decimal &amount, int decimals, Digits digits)
{
    return withSeparator(amount.fixed(digits == Digits::Every ? std::max(decimals, ownPlaces(amount)) : decimals));
}

QString priceTextIn(const Decimal &price, int decimals, Digits digits)
{
    const int own = digits == Digits::Every ? ownPlaces(price) : std::min(ownPlaces(price), kMostPricePlaces);
    return withSeparator(price.fixed(std::max(decimals, own)));
}

// unitPlaces as countedPlaces gives it.
QuantityPlaces quantityPlacesIn(int unitPlaces)
{
    // A whole-number unit, or a unit not known: its own places, up to three.
    const int always = std::max(unitPlaces, 0);
    return {always, std::max(always, kQuantityPlaces)};
}

QString quantityTextIn(const Decimal &quantity, int unitPlaces, Digits digits)
{
    const QuantityPlaces shown = quantityPlacesIn(unitPlaces);
    if (digits == Digits::Every && quantity.rounded(shown.most) != quantity)
        return withSeparator(quantity.toString());
    if (shown.always > 0)
        return withSeparator(quantity.rounded(shown.most).fixed(shown.always));
    return withSeparator(quantity.rounded(shown.most).toString());
}

QString numberTextIn(NumberRole role, const Decimal &value, int places, Digits digits)
{
    switch (role) {
    case NumberRole::Money:
        return moneyTextIn(value, places, digits);
    case NumberRole::Price:
        return priceTextIn(value, places, digits);
    case NumberRole::Quantity:
        return quantityTextIn(value, places, digits);
    case NumberRole::Other:
        break;
    }
    return withSeparator(value.toString());
}

} // namespace

QString moneyText(const Decimal &amount, const QString &currency, Digits digits)
{
    return moneyTextIn(amount, countedPlaces(NumberRole::Money, currency), digits);
}

QString priceText(const Decimal &price, const QString &currency, Digits digits)
{
    return priceTextIn(price, countedPlaces(NumberRole::Price, currency), digits);
}

QString quantityText(const Decimal &quantity, const QString &unit, Digits digits)
{
    return quantityTextIn(quantity, countedPlaces(NumberRole::Quantity, unit), digits);
}

QuantityPlaces quantityPlaces(const QString &unit)
{
    return quantityPlacesIn(countedPlaces(NumberRole::Quantity, unit));
}

NumberRole numberRoleOf(const QString &column)
{
    const QString name = column.toLower();
    if (containsAny(name, {"qty", "quantity"}))
        return NumberRole::Quantity;
    // (A discount is no count: "discount_amount" is money.)
    if (containsAny(name, {"percent", "pct", "factor", "exch", "_no", "code", "type", "days"})
        || QString(name).remove(QLatin1String("discount")).contains(QLatin1String("count")))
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
    // A number column's cell read from the driver's digits, with no value
    // made and read again: a grid of 2,000 lines shows some 20,000 of them.
    if (rows.numericColumn(column)) {
        QByteArrayView bytes;
        if (rows.rawValue(row, column, &bytes))
            if (const std::optional<Decimal> decimal = Decimal::fromPlainBytes(bytes))
                return shownNumberText(rows, row, column, *decimal, digits);
    }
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
    return shownNumberText(rows, row, column, *decimal, digits);
}

namespace {

QString shownNumberText(const ResultSet &rows, int row, int column, const Decimal &decimal, Digits digits)
{
    ResultSet::ColumnPlan &plan = rows.columnPlan(column);
    if (plan.kind < 0) {
        const QString name = rows.columns().at(column);
        const NumberRole role = numberRoleOf(name);
        plan.kind = int(role);
        plan.companion = role == NumberRole::Quantity ? companionColumn(rows, name, "qty", {"uom", "unit"})
            : role != NumberRole::Other              ? companionColumn(rows, name, "", {"currency", "curr_code"})
                                                     : -1;
    }
    const NumberRole role = NumberRole(plan.kind);
    if (role == NumberRole::Other)
        return withSeparator(decimal.toString());
    // The unit or currency of the row: worked out once for a run of rows
    // counted in the same one (the driver's bytes of a text column compared).
    QByteArrayView bytes;
    if (plan.companion >= 0 && rows.textColumn(plan.companion) && rows.rawValue(row, plan.companion, &bytes)) {
        if (plan.countedKnown != g_placesGeneration || plan.counted != bytes) {
            plan.counted = bytes.toByteArray();
            plan.countedPlaces = countedPlaces(role, QString::fromUtf8(bytes));
            plan.countedKnown = g_placesGeneration;
        }
        return numberTextIn(role, decimal, plan.countedPlaces, digits);
    }
    const QString counted = plan.companion >= 0 ? rows.text(row, plan.companion) : QString();
    return numberTextIn(role, decimal, countedPlaces(role, counted), digits);
}

} // namespace

} // namespace wms
