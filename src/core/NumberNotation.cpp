#include "core/NumberNotation.h"

#include "core/Session.h"

#include <QRegularExpression>
#include <QStringList>

namespace wms {

namespace {

bool isSpaceLike(const QString &s)
{
    return s.size() == 1 && (s.at(0).isSpace() || s.at(0) == QChar(0x00A0) || s.at(0) == QChar(0x202F));
}

// Sign, digits with an optional point, optional exponent.
const QRegularExpression &plainNumber()
{
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d+))?$"));
    return re;
}

// "+5." -> "5", ".5" -> "0.5"; nothing when the text is not a plain number.
std::optional<QString> canonicalNumber(const QString &plain)
{
    // Digits, or digits on both sides of one point, are their own canonical
    // form: answered without the pattern (this runs for every number sent).
    qsizetype digits = 0, point = -1;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const char16_t c = plain.at(i).unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && point < 0)
            point = i;
        else {
            digits = -1;
            break;
        }
    }
    if (digits > 0 && (point < 0 || (point > 0 && point < plain.size() - 1)))
        return plain;

    const auto m = plainNumber().match(plain);
    if (!m.hasMatch())
        return std::nullopt;
    QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString out = m.captured(1) == u"-" ? QStringLiteral("-") : QString();
    out += whole;
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    if (m.capturedLength(4) > 0)
        out += u'e' + m.captured(4);
    return out;
}

// Thousands separators only between groups of three digits of the whole part:
// "1,234.5" reads, "12,5" (a decimal comma typed on a point workstation) does not,
// rather than becoming 125.
bool groupsWellPlaced(const QString &text, const QString &thousands, const QString &decimal)
{
    if (!text.contains(thousands))
        return true;
    const int point = text.indexOf(decimal);
    if (point >= 0 && text.indexOf(thousands, point) >= 0)
        return false;
    QString whole = point >= 0 ? text.left(point) : text;
    if (whole.startsWith(u'-') || whole.startsWith(u'+'))
        whole.remove(0, 1);
    const QStringList groups = whole.split(thousands);
    for (int i = 0; i < groups.size(); ++i) {
        const int size = int(groups.at(i).size());
        if (i == 0 ? (size < 1 || size > 3) : size != 3)
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> numberText(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QString thousands = Program().Thousands_Separator;
    const QString decimal = Program().Decimal_Separator.isEmpty() ? QStringLiteral(".") : Program().Decimal_Separator;
    if (!thousands.isEmpty() && thousands != decimal) {
        if (!isSpaceLike(thousands) && !groupsWellPlaced(t, thousands, decimal))
            return std::nullopt;
        t.remove(thousands);
        if (isSpaceLike(thousands)) {
            t.remove(u' ');
            t.remove(QChar(0x00A0));
            t.remove(QChar(0x202F));
        }
    }
    if (decimal != u".") {
        // A "." that is not the decimal separator makes the text not numeric.
        if (t.contains(u'.'))
            return std::nullopt;
        t.replace(decimal, QStringLiteral("."));
    }
    return canonicalNumber(t);
}

QString numberShown(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    QString text = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
        ? QString::number(value.toDouble(), 'g', 15)
        : value.toString().trimmed();
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]*\\.?[0-9]+$"));
    const QString decimal = Program().Decimal_Separator.isEmpty() ? QStringLiteral(".") : Program().Decimal_Separator;
    if (decimal != u"." && plain.match(text).hasMatch())
        text.replace(u'.', decimal);
    return text;
}

} // namespace wms
