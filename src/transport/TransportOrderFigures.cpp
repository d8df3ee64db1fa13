#include "transport/TransportOrderFigures.h"

#include "core/Decimal.h"
#include "core/ValueHelpers.h"

#include <algorithm>

namespace wms::transport {

namespace {
// A decimal of any length as its digits and the count of them after the point.
struct ExactBoxAmount
{
    __int128 digits = 0;
    int scale = 0;
};

std::optional<ExactBoxAmount> boxDecimal(const QString &text)
{
    if (text.trimmed().isEmpty())
        return ExactBoxAmount{};
    const std::optional<QString> plain = numberText(text);
    if (!plain)
        return std::nullopt;
    ExactBoxAmount out;
    bool negative = false, point = false;
    int significant = 0;
    for (const QChar ch : *plain) {
        if (ch == u'-' && !negative && out.digits == 0 && !point) {
            negative = true;
        } else if (ch == u'+' && !point) {
        } else if (ch == u'.' && !point) {
            point = true;
        } else if (ch.isDigit()) {
            if (out.digits != 0 || ch != u'0')
                ++significant;
            if (significant > 18)
                return std::nullopt;
            out.digits = out.digits * 10 + ch.digitValue();
            if (point)
                ++out.scale;
        } else {
            return std::nullopt;
        }
    }
    if (negative)
        out.digits = -out.digits;
    return out;
}

bool rescale(ExactBoxAmount &d, int scale)
{
    while (d.scale < scale) {
        if (__builtin_mul_overflow(d.digits, static_cast<__int128>(10), &d.digits))
            return false;
        ++d.scale;
    }
    return true;
}

QString decimalText(const ExactBoxAmount &d)
{
    const bool negative = d.digits < 0;
    unsigned __int128 rest = negative ? static_cast<unsigned __int128>(-d.digits) : static_cast<unsigned __int128>(d.digits);
    QString digits;
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    while (digits.size() <= d.scale)
        digits.prepend(u'0');
    QString text = digits;
    if (d.scale > 0) {
        text.insert(digits.size() - d.scale, u'.');
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (negative && text != u"0")
        text.prepend(u'-');
    return numberShown(text);
}
} // namespace

QString decimalProductText(const QString &a, const QString &b)
{
    const std::optional<ExactBoxAmount> x = boxDecimal(a), y = boxDecimal(b);
    if (!x || !y)
        return {};
    ExactBoxAmount product{0, x->scale + y->scale};
    if (__builtin_mul_overflow(x->digits, y->digits, &product.digits))
        return {};
    return decimalText(product);
}

QString decimalSumText(const QStringList &boxes)
{
    ExactBoxAmount sum;
    for (const QString &box : boxes) {
        std::optional<ExactBoxAmount> term = boxDecimal(box);
        if (!term)
            return {};
        const int scale = std::max(sum.scale, term->scale);
        if (!rescale(sum, scale) || !rescale(*term, scale) || __builtin_add_overflow(sum.digits, term->digits, &sum.digits))
            return {};
    }
    return decimalText(sum);
}

std::optional<wms::Decimal> boxNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return wms::Decimal();
    const std::optional<QString> plain = numberText(text);
    return plain ? wms::Decimal::fromPlainText(*plain) : std::nullopt;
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
    return figureText(r && a ? std::optional(moneyPercent(*a, *r)) : std::nullopt);
}

QString caseVolumeText(const QString &height, const QString &depth, const QString &width)
{
    const auto h = boxNumber(height), d = boxNumber(depth), w = boxNumber(width);
    return figureText(h && d && w ? std::optional(cubicMetres(*h, *d, *w)) : std::nullopt);
}

} // namespace wms::transport
