#pragma once

#include "core/ResultSet.h"
#include "output/ReportDocument.h"
#include "output/ReportTemplate.h"

#include <QDateTime>
#include <QHash>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace wms {

// Everything one layout needs: the template, its values and its rows.
struct ReportLayoutInput
{
    std::shared_ptr<const ReportTemplate> report;
    // Parameter values by parameter name (lower case), already typed.
    QHash<QString, QVariant> parameters;
    // Formulas set for this run by name (lower case); they take the place of
    // the template's formulas of the same name.
    QHash<QString, ReportExpression> formulas;
    // The report's rows; nothing for a template without data.
    std::optional<ResultSet> rows;
    QDateTime printTime;
    // Rows of a sub-report for the given parameter values (by lower-case
    // name); nothing with error set when the call failed.
    std::function<std::optional<ResultSet>(const ReportTemplate &sub, const QHash<QString, QVariant> &parameters,
                                            QString *error)>
        subreportRows;
    // Folder that picture paths coming from data must stay in.
    QString imageFolder;
};

// Lays a report out on pages: bands in order, groups with their headers and
// footers, page headers and footers with page numbers, sub-reports, label
// columns. Nothing with error set when a sub-report's data failed or the
// data lacks a column the template reads.
std::optional<ReportDocument> layoutReport(const ReportLayoutInput &input, QString *error);

} // namespace wms
