/*
 * Turns the text of entry boxes into the figures shown beside them. Text is first read into an
 * optional number, the arithmetic runs only when the numbers it needs are there, and figureText or
 * numberShown writes the result. A missing number travels through as an empty optional and ends as
 * an empty text.
 */
#include "transport/TransportOrderFigures.h"

#include "core/Decimal.h"
#include "core/ValueHelpers.h"

namespace wms::transport {

namespace {
// A box's plain number: blank is 0; nothing when it holds no number.
std::optional<QString> boxPlainText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    return numberText(text);
}
} // namespace

QString decimalProductText(const QString &a, const QString &b)
{
    const std::optional<QString> x = boxPlainText(a), y = boxPlainText(b);
    const std::optional<QString> product = x && y ? Decimal::exactProduct(*x, *y) : std::nullopt;
    return product ? numberShown(*product) : QString();
}

QString decimalSumText(const QStringList &boxes)
{
    Decimal sum;
    for (const QString &box : boxes) {
        const std::optional<Decimal> term = boxNumber(box);
        // One box without a number ends the whole sum, so no partial total is shown.
        if (!term)
            return {};
        sum += *term;
    }
    return figureText(sum);
}

std::optional<wms::Decimal> boxNumber(const QString &text)
{
    return wms::Decimal::fromTyped(text);
}

QString figureText(std::optional<wms::Decimal> value)
{
    return value ? value->shown() : QString();
}

// The line's amount and tax are stored in cents (the order has no currency): shown as stored.
QString lineAmountText(const QString &qty, const QString &unitPrice)
{
    const auto q = boxNumber(qty), p = boxNumber(unitPrice);
    return figureText(q && p ? std::optional(moneyAmount(*q, *p)) : std::nullopt);
}

QString lineGstText(const QString &gstRate, const QString &lineAmount)
{
    const auto r = boxNumber(gstRate), a = boxNumber(lineAmount);
    // The amount goes first and the rate second, the reverse of this function's own parameters:
    // rate 8 on amount 50 gives 4.
    return figureText(r && a ? std::optional(moneyPercent(*a, *r)) : std::nullopt);
}

QString caseVolumeText(const QString &height, const QString &depth, const QString &width)
{
    const auto h = boxNumber(height), d = boxNumber(depth), w = boxNumber(width);
    // For example 1000 x 500 x 400 mm gives 0.2.
    return figureText(h && d && w ? std::optional(cubicMetres(*h, *d, *w)) : std::nullopt);
}

} // namespace wms::transport
