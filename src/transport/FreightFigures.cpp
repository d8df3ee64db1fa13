#include "transport/FreightFigures.h"

#include "core/ValueHelpers.h"

#include <QRegularExpression>

namespace wms::transport {

namespace {

struct Digits
{
    bool negative = false;
    QString digits; // no point
    int scale = 0;  // digits after the point
};

std::optional<Digits> splitNumber(const QString &plain)
{
    static const QRegularExpression form(QStringLiteral("^([-+]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = form.match(plain.trimmed());
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    Digits d;
    d.negative = m.captured(1) == u"-";
    d.digits = m.captured(2) + m.captured(3);
    d.scale = int(m.captured(3).size());
    return d;
}

} // namespace

std::optional<QString> exactProduct(const QString &a, const QString &b)
{
    const auto x = splitNumber(a), y = splitNumber(b);
    if (!x || !y)
        return std::nullopt;
    // Schoolbook multiplication of the digit strings.
    QList<int> sum(x->digits.size() + y->digits.size(), 0);
    for (qsizetype i = x->digits.size() - 1; i >= 0; --i)
        for (qsizetype j = y->digits.size() - 1; j >= 0; --j)
            sum[i + j + 1] += x->digits.at(i).digitValue() * y->digits.at(j).digitValue();
    for (qsizetype k = sum.size() - 1; k > 0; --k) {
        sum[k - 1] += sum[k] / 10;
        sum[k] %= 10;
    }
    QString digits;
    for (int v : std::as_const(sum))
        digits += QChar(u'0' + v);
    const int scale = x->scale + y->scale;
    while (digits.size() <= scale)
        digits.prepend(u'0');
    QString whole = digits.left(digits.size() - scale), fraction = digits.right(scale);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    if (text != u"0" && x->negative != y->negative)
        text.prepend(u'-');
    return text;
}

QString freightAmountText(const QString &revenueTons, const QString &rate)
{
    auto plain = [](const QString &box) -> std::optional<QString> {
        if (box.trimmed().isEmpty())
            return QStringLiteral("0");
        return numberText(box);
    };
    const auto tons = plain(revenueTons), price = plain(rate);
    if (!tons || !price)
        return {};
    const auto product = exactProduct(*tons, *price);
    return product ? numberShown(*product) : QString();
}

} // namespace wms::transport
