#pragma once

#include <QString>

namespace wms {

// After works-order tasks are confirmed: the variance report of the works
// order, when the order has a confirmation variance. The report object holds
// the alert template and its two parameters afterwards in any case.
void Alert_Confirm_Variance(const QString &client, const QString &worksOrderNo, const QString &systemReportKey);

// After a sales order is released, deleted or cancelled: the short-supply,
// short-pick or cancelled-order alert, when that alert is switched on (and,
// but for cancellations, the order has a back order).
void Print_Alert_Report(const QString &client, const QString &salesOrderNo, const QString &systemReportKey);

} // namespace wms
