/*
 * Runs one report from template to paper or file, each step answering true or false and leaving
 * its reason in the job through fail(). open() clears the state of the run before, so the
 * connection, formulas, parameter values, call text and printer are given after it. start() turns
 * them into a data call, reads the rows and hands all of it to the layout, which calls back for
 * the rows of each sub-report. The finished document is what print(), exportToFile() and
 * printsNothing() work on. The helpers at the top write the call's arguments as SQL literals and
 * evaluate them without a data row.
 */
#include "output/ReportJob.h"

#include "output/ReportDocument.h"
#include "output/ReportLayout.h"
#include "output/ReportPaths.h"
#include "output/ReportExport.h"

#include "core/CountText.h"
#include "core/Database.h"
#include "core/Executor.h"
#include "core/PrintSupport.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace wms {

namespace {

// Literals of the data call, made as every call text of the system makes
// them: the call passes the core's dialect like any other.
QString callLiteral(const QVariant &value, const QString &typeCode)
{
    if (typeCode == QLatin1String("N")) {
        // This test has to come first: what passes it goes into the call without quotes.
        if (!ReportValue::isNumber(value))
            return QStringLiteral("NULL");
        // A number held as text keeps its own digits, so "12.50" stays 12.50 and is not rounded by
        // a trip through a double.
        if (value.typeId() == QMetaType::QString)
            return value.toString().trimmed();
        if (const auto exact = ReportValue::toExact(value))
            return exact->toString();
        // Seventeen significant digits are enough to read the same double back.
        return QString::number(ReportValue::toNumber(value), 'g', 17);
    }
    if (typeCode == QLatin1String("DATE")) {
        QDate date;
        if (value.typeId() == QMetaType::QDate)
            date = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            date = value.toDateTime().date();
        else {
            // Any other value is read from its text by the conversion a date parameter uses, so
            // both accept the same spellings.
            ReportParameter reader;
            reader.type = ReportParameter::Date;
            date = reader.convert(ReportValue::toText(value)).toDate();
        }
        // The ODBC date escape does not depend on the server's date order: 5 March 2024 gives {d
        // '2024-03-05'}. A value that is no date becomes NULL.
        return date.isValid() ? QStringLiteral(" {d '%1'}").arg(date.toString(QStringLiteral("yyyy-MM-dd")))
                              : QStringLiteral("NULL");
    }
    // Every other type code is sent as text. A date is written as year-month-day here, since
    // toText() would use the program's short date format; a time of day is dropped.
    QString text = ReportValue::isDate(value) ? value.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                                              : ReportValue::toText(value);
    text = text.trimmed();
    // The test follows the trimming, so a value of spaces alone is sent as NULL too, not as an
    // empty text.
    if (text.isEmpty())
        return QStringLiteral("NULL");
    // Quotes inside the text are doubled so that they do not end the literal: O'Brien becomes
    // N'O''Brien'.
    return QStringLiteral(" N'%1'").arg(text.replace(u'\'', QStringLiteral("''")));
}

// What the data call's arguments may read: parameters and formulas, no row.
class ArgumentContext final : public ReportEvalContext
{
public:
    // Only references are kept, so the template and both hashes must outlive the context;
    // dataCallText() uses it as a local for that one call.
    ArgumentContext(const ReportTemplate &report, const QHash<QString, QVariant> &parameters,
                    const QHash<QString, ReportExpression> &formulas)
        : m_report(report), m_parameters(parameters), m_formulas(formulas)
    {
    }
    QVariant column(const QString &) const override { return {}; }
    // Parameter keys are stored in lower case by start() and by the layout's sub-reports, so names
    // match in any case.
    bool hasParameter(const QString &name) const override { return m_parameters.contains(name.toLower()); }
    QVariant parameter(const QString &name) const override { return m_parameters.value(name.toLower()); }
    const ReportExpression *formula(const QString &name) const override
    {
        // A formula set on the job wins over the template's own of the same name. The pointer
        // returned points into the hash and holds only while the hash is unchanged.
        auto it = m_formulas.constFind(name.toLower());
        if (it != m_formulas.cend())
            return &it.value();
        const int index = m_report.formulaIndex(name);
        return index >= 0 ? &m_report.formulas.at(index).expression : nullptr;
    }
    QVariant printDateTime() const override { return QDateTime::currentDateTime(); }
    int recordNumber() const override { return 0; }
    // The scope from 0 to 0 is empty, so a summary function in an argument has no rows to walk.
    int scopeBegin() const override { return 0; }
    int scopeEnd() const override { return 0; }
    int currentRow() const override { return -1; }
    void setCurrentRow(int) override {}

private:
    const ReportTemplate &m_report;
    const QHash<QString, QVariant> &m_parameters;
    const QHash<QString, ReportExpression> &m_formulas;
};

} // namespace

ReportJob::ReportJob() = default;
ReportJob::~ReportJob() = default;

// Returns false every time, so a step can record its error and leave in one statement. A later
// success does not clear the error, so it has a meaning only right after a false.
bool ReportJob::fail(ErrorCode code, const QString &text)
{
    m_errorCode = code;
    m_errorText = text;
    return false;
}

bool ReportJob::open(const QString &templatePath, const QString &folder)
{
    // Closing comes before the checks, so a failed open() leaves no template behind, not the one
    // opened earlier.
    close();
    if (!folder.isEmpty() && ReportPaths::insideFolder(folder, templatePath).isEmpty())
        return fail(OutsideReportFolder,
                    QStringLiteral("Report template %1 is not inside the report folder %2.").arg(templatePath, folder));
    if (!QFileInfo(templatePath).isFile())
        return fail(TemplateUnreadable, QStringLiteral("Report template not found: %1").arg(templatePath));
    QString message;
    m_report = ReportTemplate::load(templatePath, &message);
    if (!m_report)
        return fail(TemplateInvalid, QStringLiteral("Invalid report template %1: %2").arg(templatePath, message));
    // One invalid value per parameter, which start() reads as "not given". The list stays in step
    // with the template's parameters, so one index serves both.
    m_values = QList<QVariant>(m_report->parameters.size());
    return true;
}

QStringList ReportJob::subreportNames() const
{
    return m_report ? m_report->subreports.keys() : QStringList();
}

bool ReportJob::logOn(Database *database)
{
    if (!m_report)
        return fail(NotOpen, QStringLiteral("No report template is open."));
    if (!database || !database->isOpen())
        return fail(NotLoggedOn, QStringLiteral("No open connection to the application database."));
    // The job does not own the connection; it must stay alive until start() has read the rows of
    // the report and its sub-reports.
    m_database = database;
    return true;
}

bool ReportJob::setFormula(const QString &name, const QString &text)
{
    if (!m_report)
        return fail(NotOpen, QStringLiteral("No report template is open."));
    QString message;
    // The text is parsed before anything is stored, so a bad text leaves an earlier formula of
    // that name in place. The name need not exist in the template.
    ReportExpression expression = ReportExpression::parse(text, &message);
    if (!expression.isValid())
        return fail(FormulaInvalid, QStringLiteral("Formula %1: %2").arg(name, message));
    m_formulas.insert(name.toLower(), expression);
    return true;
}

int ReportJob::parameterCount() const
{
    return m_report ? int(m_report->parameters.size()) : 0;
}

bool ReportJob::addParameterValue(int index, const QString &value)
{
    if (!m_report)
        return fail(NotOpen, QStringLiteral("No report template is open."));
    if (index < 0 || index >= m_report->parameters.size())
        return fail(NoSuchParameter, QStringLiteral("The report has %1; there is none at %2.")
                                         .arg(countText(m_report->parameters.size(), QStringLiteral("parameter field")))
                                         .arg(index));
    // If the conversion gives an invalid value, start() uses the parameter's default, as if none
    // had been given.
    m_values[index] = m_report->parameters.at(index).convert(value);
    return true;
}

bool ReportJob::setSqlQuery(const QString &callText)
{
    if (!m_report)
        return fail(NotOpen, QStringLiteral("No report template is open."));
    // A blank text takes the replacement away again, and start() goes back to the call built from
    // the template.
    m_sqlQuery = callText.trimmed();
    return true;
}

bool ReportJob::selectPrinter(const PrinterEntry &printer)
{
    if (!m_report)
        return fail(NotOpen, QStringLiteral("No report template is open."));
    if (printer.isNull())
        return fail(NoPrinter, QStringLiteral("No printer given."));
    m_printer = printer;
    return true;
}

QString ReportJob::dataCallText(const ReportTemplate &report, const QHash<QString, QVariant> &parameters,
                                QString *error) const
{
    // Arguments are written in the template's order. A number 5 and a text A for procedure p give
    // "p 5,  N'A'"; an argument that reads a column gets null, as there is no row yet.
    ArgumentContext context(report, parameters, m_formulas);
    QStringList literals;
    for (const ReportDataSource::Argument &argument : report.data.arguments)
        literals << callLiteral(argument.value.evaluate(context), argument.typeCode);
    Q_UNUSED(error);
    return report.data.procedure + u' ' + literals.join(QStringLiteral(", "));
}

// Asks the database itself, so m_database must be set; start() makes sure of that before the first
// call.
bool ReportJob::procedureAllowed(const QString &procedure, QString *error)
{
    const QString checkText = Procedure_Call_Text(QStringLiteral("procedure_allowed_check"))
                                  .arg(QStringLiteral("REPORT"), TypeCode::C)
                                  .arg(procedure, TypeCode::C);
    DbError dbError;
    if (Result_Protocol::of(m_database->query(checkText, &dbError)).done())
        return true;
    *error = QStringLiteral("The report template names procedure %1, which reports may not call.").arg(procedure);
    return false;
}

std::optional<ResultSet> ReportJob::readRows(const QString &callText, QString *error)
{
    // Noted before the query runs, so lastCallText() also shows a call that failed. After a start
    // with sub-reports it holds the last one's call.
    m_lastCall = callText;
    DbError dbError;
    auto rows = m_database->query(callText, &dbError);
    // A refusal of the database's is said in its own words, without the
    // statements it ran through.
    if (!rows)
        *error = dbError.isRefusal()              ? dbError.message
                 : dbError.description.isEmpty() ? QStringLiteral("the data could not be read")
                                                 : dbError.description;
    return rows;
}

bool ReportJob::start()
{
    if (!m_report)
        return fail(NotOpen, QStringLiteral("No report template is open."));
    if (!m_database)
        return fail(NotLoggedOn, QStringLiteral("The report is not logged on to the application database."));

    ReportLayoutInput input;
    input.report = m_report;
    for (int i = 0; i < m_report->parameters.size(); ++i) {
        const ReportParameter &p = m_report->parameters.at(i);
        // Defaults are kept as text in the template and pass through the same conversion as given
        // values.
        input.parameters.insert(p.name.toLower(), m_values.at(i).isValid() ? m_values.at(i) : p.convert(p.defaultValue));
    }
    input.formulas = m_formulas;
    input.printTime = QDateTime::currentDateTime();
    input.imageFolder = Current_Login()->ImagePath;

    QString message;
    // With neither a call text nor a procedure, rows stays unset and the layout prints the detail
    // once, without a row.
    if (!m_sqlQuery.isEmpty() || !m_report->data.procedure.isEmpty()) {
        if (m_sqlQuery.isEmpty() && !procedureAllowed(m_report->data.procedure, &message))
            return fail(ProcedureNotAllowed, message);
        const QString callText = m_sqlQuery.isEmpty() ? dataCallText(*m_report, input.parameters, &message) : m_sqlQuery;
        input.rows = readRows(callText, &message);
        if (!input.rows)
            return fail(DataFailed, QStringLiteral("%1\n%2").arg(message, callText));
    }
    // The layout calls this while it places bands, once for each printed instance of a sub-report
    // that has a procedure. The parameters are those linked from the parent's row; a text from
    // setSqlQuery() does not apply here, but the job's formulas do.
    input.subreportRows = [this](const ReportTemplate &sub, const QHash<QString, QVariant> &parameters, QString *error) {
        if (!sub.data.procedure.isEmpty() && !procedureAllowed(sub.data.procedure, error))
            return std::optional<ResultSet>();
        QString ignored;
        const QString callText = dataCallText(sub, parameters, &ignored);
        auto rows = readRows(callText, error);
        if (!rows)
            *error = QStringLiteral("%1\n%2").arg(*error, callText);
        return rows;
    };
    auto document = layoutReport(input, &message);
    if (!document)
        return fail(LayoutFailed, message);
    // Replaced only once the layout has succeeded. The document is shared and constant, so a
    // preview holding it keeps its pages after close().
    m_document = std::make_shared<const ReportDocument>(std::move(*document));
    return true;
}

bool ReportJob::printsNothing() const
{
    if (!m_document)
        return false;
    // One item on one page, even a page header's text, makes this false. Before start() the answer
    // is false as well, since nothing is known yet.
    return std::all_of(m_document->pages.cbegin(), m_document->pages.cend(),
                       [](const ReportPage &page) { return page.items.isEmpty(); });
}

bool ReportJob::print()
{
    if (!m_document)
        return fail(NotStarted, QStringLiteral("The report has not been started."));
    QString why;
    PrintSupport *support = printSupport(&why);
    if (!support)
        return fail(NoPrinter, why);
    const PrinterEntry entry = m_printer.isNull() ? currentPrinter() : m_printer;
    std::unique_ptr<QPrinter> printer = printerSystem().makePrinter(entry);
    if (!printer)
        return fail(NoPrinter, QStringLiteral("No printer to print on."));
    support->prepare(*printer, m_document->title.isEmpty() ? QStringLiteral("Report") : m_document->title, nullptr);
    // The printer's state is asked after painting, because a failure may show only once the pages
    // have been sent.
    if (!m_document->paintAll(*printer) || support->failed(*printer))
        return fail(PrintFailed, entry.deviceName.isEmpty() ? QStringLiteral("No printer to print on.")
                                                            : QStringLiteral("The printer %1 did not take the pages.").arg(entry.deviceName));
    return true;
}

bool ReportJob::exportToFile(const QString &path)
{
    if (!m_document)
        return fail(NotStarted, QStringLiteral("The report has not been started."));
    // The name is checked before the export begins, so an unknown ending writes nothing.
    if (!isExportFileName(path))
        return fail(BadExportFormat, QStringLiteral("Unknown export format for %1").arg(path));
    QString message;
    if (!exportReportDocument(*m_document, path, &message))
        return fail(ExportFailed, message);
    return true;
}

// The error code and text are left alone, so they can still be read after closing.
void ReportJob::close()
{
    m_report.reset();
    m_database = nullptr;
    m_formulas.clear();
    m_values.clear();
    m_sqlQuery.clear();
    m_printer = PrinterEntry();
    m_document.reset();
    m_lastCall.clear();
}

} // namespace wms
