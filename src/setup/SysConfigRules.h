#pragma once

#include <QString>

// The field rules of the configuration screen's serial page, apart from its
// controls.
namespace wms::sysconfig {

// The reference length covers prefix, alpha letter and digits; at least 5
// digits remain. Entering the last number raises a shorter length to that
// least value and limits the last number to the digits the length leaves.
struct SerialLength
{
    int refLength = 0;     // the length the box then shows
    int lastNumberMax = 0; // the digits the last number may take
};
SerialLength lengthForLastNumber(const QString &prefix, const QString &alpha, const QString &refLength);

// What the order-type list of a document type holds.
enum class SerialOrderTypes { OrderKind, ProductGroups, CartonNo, None };
SerialOrderTypes serialOrderTypes(const QString &documentType, QString *orderKind = nullptr);

} // namespace wms::sysconfig
