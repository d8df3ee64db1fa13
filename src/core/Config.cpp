/*
 * Reads and saves configuration values through the stored procedures get_system_config and
 * upd_config, and reads per-user settings from the native settings store. The typed readers share
 * one fetch, which gives nothing for a failed call, no row or a refused status. Each then converts
 * the text to the type of its default and decides for itself what blank or unreadable text means.
 * Nothing is cached, so every read of a key is a call to the server.
 */
#include "core/TypeCodes.h"
#include "core/Config.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/SqlValue.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

#include <cmath>
#include <optional>

namespace wms {

namespace {

// The stored text of a key: nothing when there is no row, the call failed or
// the procedure refused (its message shown).
std::optional<QString> readConfig(const QString &code)
{
    const auto rows = ExecuteSQL(QStringLiteral("get_system_config ") + SQL_Value(code, TypeCode::C));
    if (!rows || rows->isEmpty())
        return std::nullopt;
    // A blank status counts as success, the same as "0".
    const QString status = rows->text(0, u"SQLstatus").trimmed();
    if (!status.isEmpty() && status != u"0") {
        Show_Message(rows->text(0, u"sqlmsg").toUpper(), rows->text(0, u"sqlmsg2"), Msg::Critical);
        return std::nullopt;
    }
    return rows->text(0, u"cfg_value");
}

// The number a text begins with ("1800 seconds" -> 1800); 0 when none.
double leadingNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

QDate dateFromText(const QString &text, const QDate &fallback)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate::currentDate();
    // The order decides ambiguous text: 03/04/2024 is taken day first, as 3 April. The two extra
    // characters leave room for a two-digit day where the pattern has one d: "15 Mar 2024 10:00"
    // is cut to twelve characters, trimmed to "15 Mar 2024" and read.
    for (const QString &f : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"),
                             QStringLiteral("d MMM yyyy"), QStringLiteral("yyyyMMdd")}) {
        const QDate d = QLocale::c().toDate(t.left(f.size() + 2).trimmed(), f);
        if (d.isValid())
            return d;
        const QDate whole = QLocale::c().toDate(t, f);
        if (whole.isValid())
            return whole;
    }
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    return dt.isValid() ? dt.date() : fallback;
}

} // namespace

int Read_System_Config(const QString &code, int defaultValue)
{
    const auto value = readConfig(code);
    if (!value || value->trimmed().isEmpty())
        return defaultValue;
    // Text without a leading number gives 0 here, not the default.
    const double d = leadingNumber(*value);
    // Checked before rounding, because a value outside the range of int cannot be converted
    // reliably. Halves round away from zero, so "2.5" gives 3.
    if (!std::isfinite(d) || std::fabs(d) > 2147483647.0)
        return defaultValue;
    return int(std::lround(d));
}

double Read_System_Config(const QString &code, double defaultValue)
{
    const auto value = readConfig(code);
    if (!value || value->trimmed().isEmpty())
        return defaultValue;
    return leadingNumber(*value);
}

QDate Read_System_Config(const QString &code, const QDate &defaultValue)
{
    // Blank text is not caught here as in the number readers, since dateFromText turns it into
    // today.
    const auto value = readConfig(code);
    if (!value)
        return defaultValue;
    return dateFromText(*value, defaultValue);
}

QString Read_System_Config(const QString &code, const QString &defaultValue)
{
    // A stored blank is returned as it is; the default stands in only when nothing was read.
    return readConfig(code).value_or(defaultValue);
}

QString Read_System_Config(const QString &code, const char *defaultValue)
{
    return Read_System_Config(code, QString::fromUtf8(defaultValue));
}

QString Get_Config_Text(const QString &code)
{
    // The status column is not looked at here, so a refusal shows no message, unlike in
    // readConfig.
    const auto rows = ExecuteSQL(QStringLiteral("exec get_system_config ") + SQL_Value(code, TypeCode::C));
    if (!rows || rows->isEmpty())
        return QString();
    return rows->text(0, u"cfg_value");
}

void Update_System_Config(const QString &code, const QString &description, const QString &value)
{
    Run_Procedure(Procedure_Call_Text(QStringLiteral("upd_config"))
                      .arg(code, TypeCode::C)
                      .arg(description, TypeCode::C)
                      .arg(value, TypeCode::C),
                  true);
}

QString Get_Registry_Setting(const QString &profile, const QString &section, const QString &valueName,
                             const QString &defaultValue)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel Solutions"), profile);
    if (settings.status() != QSettings::NoError)
        return defaultValue;
    const QVariant value = settings.value(section + u'/' + valueName);
    const QString text = value.toString();
    // The blank test trims, but the text returned keeps its spaces.
    return text.trimmed().isEmpty() ? defaultValue : text;
}

} // namespace wms
