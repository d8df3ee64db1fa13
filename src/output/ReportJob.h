#pragma once

#include "core/ResultSet.h"
#include "output/ReportPrinters.h"
#include "output/ReportTemplate.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace wms {

class Database;
class ReportDocument;

// One run of a report template in our report engine: open the template, log
// it (and its sub-reports) on to the connection their data comes through,
// give it formulas and parameter values, start it (its data is read and the
// pages laid out), then print it, export it or hand its pages to a preview.
// Every step answers true or false; after a false, errorCode() and
// errorText() say what went wrong, as the report object's error box shows it.
class ReportJob
{
public:
    enum ErrorCode {
        NoError = 0,
        TemplateUnreadable = 501,
        TemplateInvalid = 502,
        NotOpen = 503,
        NotLoggedOn = 504,
        FormulaInvalid = 505,
        NoSuchParameter = 506,
        DataFailed = 507,
        LayoutFailed = 508,
        NotStarted = 509,
        PrintFailed = 510,
        ExportFailed = 511,
        BadExportFormat = 512,
        NoPrinter = 513,
        OutsideReportFolder = 514,
        ProcedureNotAllowed = 515,
    };

    ReportJob();
    ~ReportJob();
    ReportJob(const ReportJob &) = delete;
    ReportJob &operator=(const ReportJob &) = delete;

    // Opens a template. With a folder given, the template must lie inside it.
    bool open(const QString &templatePath, const QString &folder = {});
    bool isOpen() const { return m_report != nullptr; }
    const ReportTemplate *report() const { return m_report.get(); }
    // The sub-reports the template's sections hold, by file name.
    QStringList subreportNames() const;

    // Points the report's and its sub-reports' data at database. False when
    // there is no open connection to read from.
    bool logOn(Database *database);

    // Sets (or adds) a formula; the text is in the template language.
    bool setFormula(const QString &name, const QString &text);
    int parameterCount() const;
    // Gives the parameter at index (0 the first in the template) a value,
    // read by the parameter's type.
    bool addParameterValue(int index, const QString &value);
    // Replaces the call text that reads the report's rows.
    bool setSqlQuery(const QString &callText);

    PrinterEntry selectedPrinter() const { return m_printer; }
    bool selectPrinter(const PrinterEntry &printer);

    // Reads the data and lays the pages out.
    bool start();
    std::shared_ptr<const ReportDocument> document() const { return m_document; }
    // Whether the laid-out pages carry nothing at all (a template that
    // prints only for its rows, whose data answered none): blank paper.
    bool printsNothing() const;

    // Prints every page on the selected printer (the program's current
    // printer when none was selected).
    bool print();
    // Writes the report to path: a PDF for a name ending ".pdf", a
    // spreadsheet for ".xls" (any case). No file is left behind on failure.
    bool exportToFile(const QString &path);

    void close();

    int errorCode() const { return m_errorCode; }
    QString errorText() const { return m_errorText; }
    // The call text of the last data read (shown in error messages).
    QString lastCallText() const { return m_lastCall; }

private:
    bool fail(ErrorCode code, const QString &text);
    QString dataCallText(const ReportTemplate &report, const QHash<QString, QVariant> &parameters, QString *error) const;
    // Whether a procedure a template names is one reports may call; when not,
    // error says so and nothing is run.
    bool procedureAllowed(const QString &procedure, QString *error);
    std::optional<ResultSet> readRows(const QString &callText, QString *error);

    std::shared_ptr<const ReportTemplate> m_report;
    Database *m_database = nullptr;
    QHash<QString, ReportExpression> m_formulas; // lower-case name
    QList<QVariant> m_values;                    // per parameter; invalid: not given
    QString m_sqlQuery;
    PrinterEntry m_printer;
    std::shared_ptr<const ReportDocument> m_document;
    int m_errorCode = NoError;
    QString m_errorText;
    QString m_lastCall;
};

} // namespace wms
