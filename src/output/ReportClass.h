#pragma once

#include "output/ReportPrinters.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class QWidget;

namespace wms {

class ReportJob;

// The report object: the one place through which the program previews,
// prints and exports report templates. A screen names the template
// (reportName, which empties the parameter list, subtitle and query), optionally sets Subtitle,
// adds one Parm_List value per parameter field and asks for Preview_Report,
// Print_Report or Export_Report. Every failure inside a run is shown to the
// user in one box naming the report and what failed, and the call returns
// normally; preview and export never need a printer, and a print on a
// workstation without printers is not run: the user is told so and offered
// the preview (a timed print, under UnattendedPrinting, gets a status-bar
// line only); a preview window stays open after its
// run until the user closes it, Close_Report_Window closes it, or the next
// run replaces it; a preview that a dialog runs on is never taken away (it
// stays open beside the new one).
class ReportClass
{
public:
    enum RunMode { Preview = 1, Print = 2, Export = 3 };

    ReportClass();
    ~ReportClass();
    ReportClass(const ReportClass &) = delete;
    ReportClass &operator=(const ReportClass &) = delete;

    // Write-only properties.
    void SQL_Command(const QString &text);
    void Report_Printer(const QString &printer);
    void Subtitle(const QString &text);
    // The template: a file name under the report folder or a full path.
    // Writing it empties the parameter list, the subtitle and the SQL command.
    void reportName(const QString &name);
    QString reportName() const;
    // The preview window of the last run; nullptr once it is gone.
    QWidget *Report_Window() const;
    // Closes that window unless a dialog hangs from it (Close_Report_Window).
    void closeWindow();

    // Adds the value of parameter field number (from 1).
    void Parm_List(int number, const QString &value);
    // Composes the export file name (written back into fileName) and runs
    // the report into that file: ".xls" gives a spreadsheet, else PDF.
    void Export_Report(QString &fileName);
    void Preview_Report();
    // One complete run per copy; 0 copies print one (written back), a
    // negative count prints nothing.
    void Print_Report(int &copies);
    void Print_Report();

    // What the last runs left, for the history row and the screens that read them.
    QString wantedPrinter() const { return m_wantedPrinter; }
    QString selectedDeviceName() const { return m_selectedDeviceName; }
    const QList<QPair<int, QString>> &parameterList() const { return m_parameters; }
    QString subtitleText() const { return m_subtitle; }
    QString sqlCommandText() const { return m_sqlCommand; }

    // The export file name as Export_Report composes it. Empty when a name
    // given without a folder would leave the data folder's Export folder.
    static QString composeExportFileName(const QString &fileName);

private:
    void Run_Report(RunMode mode, const QString &exportFile = {});
    // Part of a run: the output printer of the report (may change the name).
    QString Get_Output_Printer(const QString &name);
    ReportJob *PrintSetup(const QString &name);
    bool InitPE(ReportJob &job, const QString &path);
    bool Set_SP_Param(ReportJob &job, int index, const QString &value);
    void StartPrintJob(ReportJob &job, RunMode mode, const QString &sql, const QString &subtitle, const QString &exportFile);
    void Select_Printer(ReportJob &job, QString &wanted);
    void Restore_Printer(const QString &deviceName);
    // One box in this program's words: "The report <name> <what failed>." and the engine's reason.
    void Show_Report_Error(ReportJob *job, const QString &whatFailed);
    // What failed in the output step of the run in hand (previewed, printed on which printer, exported where).
    QString failedOutput(const ReportJob &job) const;
    // A print on a workstation without printers: one line in the status bar
    // and the log, and, unless unattended, a box offering the preview.
    void skipPrintWithoutPrinter();
    void Insert_Report_History();
    bool setJobFormula(ReportJob &job, const QString &name, const QString &value);

    QString m_reportName;
    QString m_wantedPrinter;
    QString m_subtitle;
    QString m_sqlCommand;
    QPointer<QWidget> m_window;
    QString m_formulaName;
    QString m_formula;
    QList<QPair<int, QString>> m_parameters;
    QString m_selectedDeviceName;
    RunMode m_mode = Preview;
    QString m_exportFile;
};

// While one lives, the report object asks nothing when there is no printer
// (a timed print): the skipped print is noted in the status bar and the log.
class UnattendedPrinting
{
public:
    UnattendedPrinting();
    ~UnattendedPrinting();
    UnattendedPrinting(const UnattendedPrinting &) = delete;
    UnattendedPrinting &operator=(const UnattendedPrinting &) = delete;
    static bool active();
};

// The program's one report object, alive for the whole run.
ReportClass &Report_Engine();

// The client chosen in the reports menu; the report object titles its
// reports with that client's company name. Empty at start-up.
QString &Report_Client();

// Closes the last preview window of the report object when it still exists
// and no dialog hangs from it (one that does stays until the user closes it).
void Close_Report_Window();

// The company name for a report's title: the client's company name when a
// client is given and known, else the report company (configuration "COMPANY").
QString Get_Report_Company_Name(const QString &client);

// True when the template exists. The path must end in ".rpt" (any case); an
// empty folder becomes the report folder; a name without a folder is put
// under the folder (both texts change as they are completed). A false answer
// has shown "Report Template invalid." with the path.
bool Validate_Report_File(QString &templatePath, QString &folder);

} // namespace wms
