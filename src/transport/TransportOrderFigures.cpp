#include "transport/TransportOrderFigures.h"

#include "core/ValueHelpers.h"

namespace wms::transport {

std::optional<double> boxNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    const std::optional<QString> plain = numberText(text);
    if (!plain)
        return std::nullopt;
    bool ok = false;
    const double value = plain->toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString figureText(std::optional<double> value)
{
    if (!value)
        return {};
    if (*value == 0)
        return QStringLiteral("0");
    return numberShown(QString::number(*value, 'g', 15));
}

QString lineAmountText(const QString &qty, const QString &unitPrice)
{
    const auto q = boxNumber(qty), p = boxNumber(unitPrice);
    return figureText(q && p ? std::optional<double>(*q * *p) : std::nullopt);
}

QString lineGstText(const QString &gstRate, const QString &lineAmount)
{
    const auto r = boxNumber(gstRate), a = boxNumber(lineAmount);
    return figureText(r && a ? std::optional<double>(*r / 100.0 * *a) : std::nullopt);
}

QString caseVolumeText(const QString &height, const QString &depth, const QString &width)
{
    const auto h = boxNumber(height), d = boxNumber(depth), w = boxNumber(width);
    return figureText(h && d && w ? std::optional<double>(*h * *d * *w / 1e9) : std::nullopt);
}

} // namespace wms::transport
