/*
 * Two rules without state or controls: one fits a serial's reference length to its prefix and
 * letter, the other tells which list serves a document type.
 */
#include "setup/SysConfigRules.h"

namespace wms::sysconfig {

SerialLength lengthForLastNumber(const QString &prefix, const QString &alpha, const QString &refLength)
{
    const int least = int(prefix.size() + alpha.size()) + 5;
    bool ok = false;
    const double typed = refLength.trimmed().toDouble(&ok);
    SerialLength out;
    // Prefix "AB" with letter "C" makes the least length 8: a typed "6" or text that is no number
    // gives 8 and 5 digits, while "10" stays 10 and leaves 7.
    out.refLength = (!ok || typed < least) ? least : int(typed);
    out.lastNumberMax = out.refLength - int(prefix.size() + alpha.size());
    return out;
}

SerialOrderTypes serialOrderTypes(const QString &documentType, QString *orderKind)
{
    const QString type = documentType.trimmed();
    QString kind;
    SerialOrderTypes out = SerialOrderTypes::None;
    if (type == u"SALES ORDER")
        kind = QStringLiteral("SALES");
    else if (type == u"PURCHASE ORDER")
        kind = QStringLiteral("PURCHASE");
    else if (type == u"GOODS RECEIPT" || type == u"RECEIPT")
        kind = QStringLiteral("RECEIPT");
    else if (type == u"LOT_CUSTOMS")
        out = SerialOrderTypes::ProductGroups;
    else if (type == u"CARTON NO")
        out = SerialOrderTypes::CartonNo;
    if (!kind.isEmpty())
        out = SerialOrderTypes::OrderKind;
    if (orderKind)
        *orderKind = kind;
    return out;
}

} // namespace wms::sysconfig
