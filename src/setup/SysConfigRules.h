#pragma once

#include <QString>

// The field rules of the configuration screen's serial and order-type pages,
// apart from their controls.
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

// The alpha box after a change: one letter A to Z or nothing; `refused` when
// the text had to go ("Only upper case alpha is permitted.").
QString acceptedAlpha(const QString &text, bool *refused);

// The allocation priority box: blank, or a whole number from 1 to 99.
bool allocationPriorityAccepted(const QString &text);

// What the order-type list of a document type holds.
enum class SerialOrderTypes { OrderKind, ProductGroups, CartonNo, None };
SerialOrderTypes serialOrderTypes(const QString &documentType, QString *orderKind = nullptr);

} // namespace wms::sysconfig
