#include "output/ReportClass.h"

#include "output/ReportExpression.h"
#include "output/ReportJob.h"
#include "output/ReportPaths.h"
#include "output/ReportPreviewWindow.h"

#include "core/DialogParent.h"

#include "core/TypeCodes.h"
#include "core/Config.h"
#include "core/Database.h"
#include "core/Executor.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "session/LoginClass.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <memory>

namespace wms {

namespace {

Q_LOGGING_CATEGORY(lcReportOutput, "wms.report")

// The busy pointer of a run; message boxes show the normal one.
class BusyPointer
{
public:
    static void on()
    {
        if (!s_on && QApplication::instance()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            s_on = true;
        }
    }
    static void off()
    {
        if (s_on) {
            QApplication::restoreOverrideCursor();
            s_on = false;
        }
    }

private:
    static inline bool s_on = false;
};

// The report company: the value of the configuration key "COMPANY", as the
// session read it at sign-on (read now when there is no session object).
QString reportCompany()
{
    if (const auto *login = dynamic_cast<const LoginClass *>(Current_Login()))
        return login->ReportCompany;
    return Read_System_Config(QStringLiteral("COMPANY"), QString());
}

} // namespace

// ---------------------------------------------------------------- program-wide

ReportClass &Report_Engine()
{
    static ReportClass engine;
    return engine;
}

QString &Report_Client()
{
    static QString client;
    return client;
}

namespace {

// Whether a shown window hangs from this one (a box, a picker, a print
// dialog asked from the preview): its parent must outlive it.
bool windowHangsFrom(const QWidget *window)
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        if (w == window || !w->isVisible())
            continue;
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (p == window)
                return true;
    }
    return false;
}

void retireReportWindow(QPointer<QWidget> &preview)
{
    QWidget *window = preview.data();
    preview.clear();
    // A preview that a dialog runs on stays until the user closes it: deleted,
    // it would take the dialog along under its own event loop.
    if (!window || windowHangsFrom(window))
        return;
    // Deleted without its close steps, which would bring the screen back in
    // front of the next preview.
    delete window;
}

} // namespace

void Close_Report_Window()
{
    Report_Engine().closeWindow();
}

QString Get_Report_Company_Name(const QString &client)
{
    QString name = reportCompany();
    if (client.trimmed().isEmpty())
        return name;
    if (const auto rows = ExecuteSQL(QStringLiteral("get_client_company ") + SQL_Value(client, TypeCode::C)))
        if (rows->rowCount() > 0)
            name = rows->text(0, u"company_name");
    return name;
}

bool Validate_Report_File(QString &templatePath, QString &folder)
{
    bool valid = false;
    if (templatePath.trimmed().toUpper().endsWith(QLatin1String(".RPT"))) {
        if (folder.trimmed().isEmpty())
            folder = Current_Login()->ReportPath;
        if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
            folder += u'/';
        if (!ReportPaths::isRooted(templatePath))
            templatePath = folder + templatePath;
        valid = QFileInfo(ReportPaths::normalise(templatePath)).isFile();
    }
    if (!valid)
        Show_Message(QStringLiteral("Report Template invalid."), templatePath, Msg::Critical);
    return valid;
}

// ---------------------------------------------------------------- members

ReportClass::ReportClass() = default;

// The object lives until the program ends; an open preview window ends with it.
ReportClass::~ReportClass() = default;

void ReportClass::SQL_Command(const QString &text)
{
    m_sqlCommand = text.trimmed();
}

void ReportClass::Report_Printer(const QString &printer)
{
    m_wantedPrinter = printer.trimmed();
}

void ReportClass::Subtitle(const QString &text)
{
    m_subtitle = text.trimmed();
}

void ReportClass::reportName(const QString &name)
{
    m_reportName = name.trimmed();
    // A new report starts bare: another report's subtitle or query never carries over.
    m_parameters.clear();
    m_subtitle.clear();
    m_sqlCommand.clear();
}

QString ReportClass::reportName() const
{
    return m_reportName.trimmed();
}

QWidget *ReportClass::Report_Window() const
{
    return m_window.data();
}

void ReportClass::closeWindow()
{
    retireReportWindow(m_window);
}

void ReportClass::Parm_List(int number, const QString &value)
{
    m_parameters.append(qMakePair(number - 1, value));
}

QString ReportClass::composeExportFileName(const QString &fileName)
{
    QString name = fileName.trimmed().isEmpty() ? QStringLiteral("Test.pdf") : fileName;
    const QString ending = name.right(4).toUpper();
    if (ending != QLatin1String(".PDF") && ending != QLatin1String(".XLS"))
        name += QStringLiteral(".pdf");
    if (ReportPaths::isRooted(name))
        return name;
    // A name without a folder goes to the data folder's Export folder and
    // must stay there, whatever the name holds.
    const QString folder = QDir::cleanPath(Current_Login()->DataPath + QStringLiteral("/Export"));
    if (ReportPaths::insideFolder(folder, name).isEmpty())
        return {};
    return folder + u'/' + ReportPaths::normalise(name);
}

void ReportClass::Export_Report(QString &fileName)
{
    const QString composed = composeExportFileName(fileName);
    if (composed.isEmpty()) {
        Show_Message(QStringLiteral("Invalid export file name."), fileName, Msg::Critical);
        return;
    }
    fileName = composed;
    // A new data folder has no Export folder yet.
    QDir().mkpath(QFileInfo(ReportPaths::normalise(composed)).absolutePath());
    Run_Report(Export, ReportPaths::normalise(composed));
}

void ReportClass::Preview_Report()
{
    Run_Report(Preview);
}

void ReportClass::Print_Report(int &copies)
{
    if (copies == 0)
        copies = 1;
    if (copies > 0 && !m_reportName.trimmed().isEmpty() && printerSystem().installedPrinters().isEmpty()) {
        skipPrintWithoutPrinter(); // once for all the copies
        return;
    }
    for (int copy = 1; copy <= copies; ++copy)
        Run_Report(Print);
}

void ReportClass::Print_Report()
{
    int copies = 0;
    Print_Report(copies);
}

// ---------------------------------------------------------------- the run

void ReportClass::Run_Report(RunMode mode, const QString &exportFile)
{
    if (m_reportName.trimmed().isEmpty())
        return;
    // Preview and export never need a printer; a print without one is not
    // run, and the user is offered the preview.
    if (mode == Print && printerSystem().installedPrinters().isEmpty()) {
        skipPrintWithoutPrinter();
        return;
    }
    m_mode = mode;
    m_exportFile = exportFile;
    closeWindow();
    m_wantedPrinter = Get_Output_Printer(m_reportName);
    std::unique_ptr<ReportJob> job(PrintSetup(m_reportName));
    if (job) {
        for (const auto &[index, value] : std::as_const(m_parameters)) {
            if (!Set_SP_Param(*job, index, value)) {
                BusyPointer::off();
                return;
            }
        }
        StartPrintJob(*job, mode, m_sqlCommand, m_subtitle, exportFile);
    }
    BusyPointer::off();
    Insert_Report_History();
}

QString ReportClass::Get_Output_Printer(const QString &name)
{
    QString printer;
    QString templateName;
    if (const auto rows = ExecuteSQL(QStringLiteral("report_output_printer_get ") + SQL_Value(name, TypeCode::C))) {
        if (rows->rowCount() > 0) {
            printer = rows->text(0, u"dest_printer").toUpper();
            templateName = rows->text(0, u"template_name");
        }
    }
    if (printer == QLatin1String("SYSTEM"))
        printer.clear();
    if (!templateName.trimmed().isEmpty())
        m_reportName = templateName;
    return printer;
}

ReportJob *ReportClass::PrintSetup(const QString &name)
{
    BusyPointer::on();
    const QString trimmed = name.trimmed();
    const bool rooted = ReportPaths::isRooted(trimmed);
    const QString path = rooted ? trimmed : Current_Login()->ReportPath + u'/' + trimmed;
    auto job = std::make_unique<ReportJob>();
    if (!InitPE(*job, path))
        return nullptr;
    const QList<QPair<QString, QString>> formulas = {
        {QStringLiteral("gTitle"), Get_Report_Company_Name(Report_Client())},
        {QStringLiteral("SystemName"), Program().Profile_Name},
        {QStringLiteral("gRegion"), QString()}, // the session's Trailer, which nothing sets
        {QStringLiteral("gMakerid"), signedOnUserId()},
    };
    for (const auto &[formula, value] : formulas) {
        if (!setJobFormula(*job, formula, value)) {
            Show_Report_Error(job.get(), QStringLiteral("could not take its value %1").arg(m_formulaName));
            return nullptr;
        }
    }
    BusyPointer::off();
    return job.release();
}

bool ReportClass::setJobFormula(ReportJob &job, const QString &name, const QString &value)
{
    // The value reaches the template as a text constant of its language.
    m_formulaName = name;
    m_formula = ReportExpression::quoteText(value);
    return job.setFormula(m_formulaName, m_formula);
}

bool ReportClass::InitPE(ReportJob &job, const QString &path)
{
    // A name from the catalogue without a folder of its own stays inside the
    // report folder.
    const QString folder = ReportPaths::isRooted(m_reportName.trimmed()) ? QString() : Current_Login()->ReportPath;
    if (!job.open(ReportPaths::normalise(path), folder.isEmpty() ? QString() : ReportPaths::normalise(folder))) {
        Show_Report_Error(&job, QStringLiteral("could not be opened from %1").arg(path));
        return false;
    }
    Database *database = workingDatabase();
    if (database && !database->isOpen())
        database->open();
    if (!job.logOn(database)) {
        Show_Report_Error(&job, QStringLiteral("could not reach the database"));
        return false;
    }
    BusyPointer::off();
    return true;
}

bool ReportClass::Set_SP_Param(ReportJob &job, int index, const QString &value)
{
    BusyPointer::on();
    if (!job.addParameterValue(index, value)) {
        Show_Report_Error(&job, QStringLiteral("could not take the value \"%1\" for its parameter %2").arg(value).arg(index + 1));
        return false;
    }
    BusyPointer::off();
    return true;
}

void ReportClass::StartPrintJob(ReportJob &job, RunMode mode, const QString &sql, const QString &subtitle,
                                const QString &exportFile)
{
    const QString original = currentPrinter().deviceName;
    // The program's printer is put back after every run, a failed one too, so
    // that a failure never leaves later printing on another printer.
    struct RestoreAtEnd
    {
        ReportClass *report;
        QString device;
        ~RestoreAtEnd() { report->Restore_Printer(device); }
    } restore{this, original};

    if (!subtitle.trimmed().isEmpty() && !setJobFormula(job, QStringLiteral("SubTitle"), subtitle)) {
        Show_Report_Error(&job, QStringLiteral("could not take its subtitle"));
        return;
    }
    if (!sql.trimmed().isEmpty() && !job.setSqlQuery(sql)) {
        Show_Report_Error(&job, QStringLiteral("could not take its query"));
        return;
    }
    if (!m_wantedPrinter.trimmed().isEmpty())
        Select_Printer(job, m_wantedPrinter);
    BusyPointer::on();
    if (!job.isOpen() || !job.start()) {
        Show_Report_Error(&job, failedOutput(job));
        return;
    }
    // Pages with nothing on them (a label or waybill template whose data
    // answered no rows) are not previewed, printed or written as a PDF: the
    // user is told instead. A spreadsheet keeps its titles row.
    const bool sheet = mode == Export && !exportFile.trimmed().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (job.printsNothing() && !sheet) {
        BusyPointer::off();
        Show_Message(QStringLiteral("There is nothing to print."),
                     QStringLiteral("The report %1 found no data for what was asked.").arg(QFileInfo(m_reportName).completeBaseName()),
                     Msg::Information);
        job.close();
        return;
    }
    switch (mode) {
    case Preview: {
        // Hung from the kit's window: the modal dialog in front, else the
        // main window, never a window on its way out (an earlier preview).
        QWidget *owner = dialogParent();
        auto *window = new ReportPreviewWindow(job.document(), owner);
        // Asked from a modal dialog (the delivery data's documents), the
        // preview is modal too: else the dialog keeps it from the user,
        // behind the dialog and the main window.
        if (owner && owner->isModal())
            window->setWindowModality(Qt::ApplicationModal);
        m_window = window;
        window->showMaximized();
        window->raise();
        window->activateWindow();
        break;
    }
    case Print:
        if (!job.print()) {
            Show_Report_Error(&job, failedOutput(job));
            return;
        }
        break;
    case Export:
        if (!job.exportToFile(exportFile)) {
            Show_Report_Error(&job, failedOutput(job));
            return;
        }
        break;
    }
    job.close();
    BusyPointer::off();
}

QString ReportClass::failedOutput(const ReportJob &job) const
{
    switch (m_mode) {
    case Preview:
        return QStringLiteral("could not be previewed");
    case Export:
        return QStringLiteral("could not be exported to %1").arg(m_exportFile);
    case Print:
        break;
    }
    const QString chosen = job.selectedPrinter().deviceName;
    const QString printer = chosen.isEmpty() ? currentPrinter().deviceName : chosen;
    return printer.isEmpty() ? QStringLiteral("could not be printed") : QStringLiteral("could not be printed on %1").arg(printer);
}

void ReportClass::Select_Printer(ReportJob &job, QString &wanted)
{
    if (wanted == QLatin1String("RPTPRINTER")) {
        wanted = Read_System_Config(QStringLiteral("PRINTER_APP_DEFAULT"), QString());
        if (wanted.isEmpty())
            wanted = currentPrinter().deviceName.toUpper();
    }
    const QString group = Current_Login()->User_Printer_Group.trimmed();
    if (!group.isEmpty())
        wanted = group + u'_' + wanted;
    const QList<PrinterEntry> installed = printerSystem().installedPrinters();
    const QString search = wanted.toUpper();
    for (const PrinterEntry &printer : installed) {
        if (!printer.deviceName.toUpper().contains(search))
            continue;
        setCurrentPrinter(printer);
        m_selectedDeviceName = printer.deviceName;
        job.selectPrinter(printer);
        return;
    }
    if (m_selectedDeviceName.trimmed().isEmpty() && !installed.isEmpty())
        m_selectedDeviceName = installed.last().deviceName.toUpper();
}

void ReportClass::Restore_Printer(const QString &deviceName)
{
    const QString wanted = deviceName.toUpper();
    if (wanted.isEmpty())
        return; // there was no printer to go back to
    for (const PrinterEntry &printer : printerSystem().installedPrinters()) {
        if (printer.deviceName.toUpper().contains(wanted)) {
            setCurrentPrinter(printer);
            return;
        }
    }
}

void ReportClass::Show_Report_Error(ReportJob *job, const QString &whatFailed)
{
    BusyPointer::off();
    QString text = QStringLiteral("The report %1 %2.").arg(m_reportName.trimmed(), whatFailed);
    const QString why = job ? job->errorText().trimmed() : QString();
    text += QStringLiteral("\n\n") + (why.isEmpty() ? QStringLiteral("No reason was given.") : why);
    titledBox(text, Msg::Critical | Msg::OkOnly);
    if (job)
        job->close();
}

void ReportClass::skipPrintWithoutPrinter()
{
    const QString line = QStringLiteral("No printer on this workstation: the report %1 was not printed.").arg(m_reportName.trimmed());
    if (MainFrame *frame = mainFrame())
        frame->setPanelText(2, line);
    qCInfo(lcReportOutput).noquote() << line;
    if (UnattendedPrinting::active())
        return;
    if (askBox(line + QStringLiteral("\n\nPreview it on the screen instead?"), Msg::YesNo | Msg::Exclamation) == Msg::Yes)
        Run_Report(Preview);
}

namespace {
int g_unattendedPrinting = 0;
} // namespace

UnattendedPrinting::UnattendedPrinting() { ++g_unattendedPrinting; }
UnattendedPrinting::~UnattendedPrinting() { --g_unattendedPrinting; }
bool UnattendedPrinting::active() { return g_unattendedPrinting > 0; }

void ReportClass::Insert_Report_History()
{
    const QString text = QStringLiteral("report_history_insert ") + SQL_Value(m_reportName, TypeCode::C)
                         + QStringLiteral(", ") + SQL_Value(m_wantedPrinter, TypeCode::C) + QStringLiteral(", ")
                         + SQL_Value(m_selectedDeviceName, TypeCode::C) + QStringLiteral(", ")
                         + SQL_Value(signedOnUserId(), TypeCode::C);
    Execute_Command(text);
}

} // namespace wms
