#include "core/SqlValue.h"

#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Session.h"
#include "core/ValueHelpers.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace wms {

namespace {

const QString kNull = QStringLiteral("NULL");
const QString kLowerNull = QStringLiteral("null");

bool isNumericType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A number variant as plain text with a "." point; nothing for inf/nan.
std::optional<QString> plainNumber(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return v.toString();
}

// The value as the text a screen would show.
QString displayText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QLocale::c().toString(v.toDate(), Program().Short_Date_Format);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return QLocale::c().toString(dt.date(), Program().Short_Date_Format);
        return QLocale::c().toString(dt, Program().Short_Date_Format + QStringLiteral(" HH:mm:ss"));
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        break;
    }
    if (isNumericType(v)) {
        // Numbers given as text read in the workstation's notation.
        QString t = plainNumber(v).value_or(v.toString());
        if (Program().Decimal_Separator != u".")
            t.replace(u'.', Program().Decimal_Separator);
        return t;
    }
    return v.toString();
}

// NUL characters cannot be stored in a text column at all.
QString cleaned(QString text)
{
    text.remove(QChar(0));
    return text.trimmed();
}

// The text between the quotes of a literal: an apostrophe is doubled, so the
// text arrives as typed and can never end the literal.
QString quoted(const QString &text)
{
    return QString(text).replace(u'\'', QStringLiteral("''"));
}

QString dateEscape(const QDate &date, bool leadingBlank)
{
    if (!date.isValid() || date.year() < 1000 || date.year() > 9999)
        return kNull;
    const QString body = QStringLiteral("{d'") + QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"))
                         + QStringLiteral("'}");
    return leadingBlank ? u' ' + body : body;
}

// A moment as a time-stamp escape, to the second; NULL for none.
QString momentEscape(const QVariant &value)
{
    QDateTime moment;
    if (value.typeId() == QMetaType::QDateTime)
        moment = value.toDateTime();
    else if (value.typeId() == QMetaType::QDate)
        moment = value.toDate().startOfDay();
    if (!moment.isValid() || moment.date().year() < 1000 || moment.date().year() > 9999)
        return kNull;
    return QStringLiteral(" {ts'") + QLocale::c().toString(moment, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
           + QStringLiteral("'}");
}

QDate toDate(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QString:
        return boxDate(cleaned(value.toString()));
    default:
        return QDate();
    }
}

// "YYYYMMDD", "DD/MM/YY", "MM/DD/YYYY" ...: the layout as a Qt date format,
// or empty when the code is no date layout.
QString interfaceDateFormat(const QString &code)
{
    static const QRegularExpression layout(QStringLiteral("^[YMD]+(?:[/\\-. ]?[YMD]+)*$"));
    if (!layout.match(code).hasMatch() || !code.contains(QLatin1String("YY")) || !code.contains(QLatin1String("MM"))
        || !code.contains(QLatin1String("DD")))
        return QString();
    QString f = code;
    f.replace(QLatin1String("YYYY"), QLatin1String("yyyy"));
    f.replace(QLatin1String("YY"), QLatin1String("yy"));
    f.replace(QLatin1String("DD"), QLatin1String("dd"));
    return f;
}

// "N(15,2)" -> 2, "D(15,0)" -> 0; -1 when the code is not of that form.
int scaleOf(const QString &code, QChar letter)
{
    static const QRegularExpression re(QStringLiteral("^([ND])\\(\\s*15\\s*,\\s*([0-7])\\s*\\)$"));
    const auto m = re.match(code);
    if (!m.hasMatch() || m.captured(1).at(0) != letter)
        return -1;
    return m.captured(2).toInt();
}

QString numberLiteral(const QVariant &value, const QString &text)
{
    if (isNumericType(value))
        return plainNumber(value).value_or(kLowerNull);
    return numberText(text).value_or(kLowerNull);
}

// A digit string with the point put `scale` digits from the right.
QString scaledDigits(const QVariant &value, const QString &text, int scale)
{
    static const QRegularExpression digits(QStringLiteral("^([+-]?)(\\d+)$"));
    const auto m = digits.match(text);
    if (!m.hasMatch())
        return numberLiteral(value, text); // already a number with a point, or "null"
    QString d = m.captured(2);
    if (scale > 0) {
        if (d.size() <= scale)
            d = QString(scale + 1 - d.size(), u'0') + d;
        d.insert(d.size() - scale, u'.');
    }
    return (m.captured(1) == u"-" ? QStringLiteral("-") : QString()) + d;
}

// The number with its commas removed.
QString commaFreeNumber(const QVariant &value, const QString &text)
{
    if (isNumericType(value))
        return plainNumber(value).value_or(kLowerNull);
    QString t = text;
    t.remove(u',');
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(t).hasMatch())
        return kLowerNull;
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    return t;
}

} // namespace

QString SQL_Value(const QVariant &value, const QString &typeCode)
{
    const QString code = typeCode.trimmed().toUpper();
    if (!value.isValid() || value.isNull())
        return code == u"PALLET" ? QString() : kNull;
    // A decimal goes as its exact plain number; with another code it counts
    // as the number the workstation shows.
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal number = value.value<Decimal>();
        if (code == u"N" || code == u"D" || scaleOf(code, u'N') >= 0 || scaleOf(code, u'D') >= 0)
            return number.toString();
        return SQL_Value(QVariant(number.shown()), typeCode);
    }

    const QString text = cleaned(displayText(value));
    if (text.isEmpty())
        return kNull;

    if (code == u"C")
        return QStringLiteral(" N'") + quoted(text) + u'\'';
    if (code == u"N")
        return numberLiteral(value, text);
    if (code == u"DATE")
        return dateEscape(toDate(value), true);
    if (code == u"DATETIME")
        return momentEscape(value);
    if (code == u"PALLET") {
        // Written without quotes: only a pallet ID of ASCII digits is one.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{2,}$"));
        return digits.match(text).hasMatch() ? text.chopped(1) : kNull;
    }
    if (code == u"PALLET_IND")
        return text.size() <= 1 ? kNull : (text.endsWith(u'0') ? QStringLiteral("N") : QStringLiteral("Y"));
    if (code == u"D")
        return commaFreeNumber(value, text);
    if (const int scale = scaleOf(code, u'N'); scale >= 0)
        return scaledDigits(value, text, scale);
    if (scaleOf(code, u'D') >= 0)
        return commaFreeNumber(value, text);
    if (const QString layout = interfaceDateFormat(code); !layout.isEmpty()) {
        QDate date;
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            date = toDate(value);
        else
            date = twoDigitYears(QLocale::c().toDate(text, layout), layout);
        return dateEscape(date, false);
    }
    return kNull;
}

Procedure_Call_Text::Procedure_Call_Text(const QString &name)
    : m_name(name)
{
}

Procedure_Call_Text &Procedure_Call_Text::arg(const QVariant &value, const QString &typeCode)
{
    m_args << SQL_Value(value, typeCode);
    return *this;
}

Procedure_Call_Text &Procedure_Call_Text::literal(const QString &sqlLiteral)
{
    m_args << sqlLiteral;
    return *this;
}

QString Procedure_Call_Text::text() const
{
    QString out = m_name;
    if (!out.endsWith(u' '))
        out += u' ';
    return out + m_args.join(QStringLiteral(", "));
}

} // namespace wms
