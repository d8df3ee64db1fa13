#include "output/DirectLabelPrint.h"

#include "output/ReportPrinters.h"

#include "core/Config.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QApplication>
#include <QProcess>

namespace wms {

namespace {

// Puts the printer that was current back whichever way the run ends.
class PrinterRestore
{
public:
    PrinterRestore() : m_noted(currentPrinter()) {}
    ~PrinterRestore() { setCurrentPrinter(m_noted); }

private:
    PrinterEntry m_noted;
};

void showPrintFailure(int number, const QString &description)
{
    titledBox(QStringLiteral("%1 %2").arg(number).arg(description), Msg::OkOnly);
}

} // namespace

void Switch_Printer(QString &printerNamePart)
{
    printerNamePart = printerNamePart.toUpper();
    for (const PrinterEntry &printer : printerSystem().installedPrinters()) {
        if (printer.deviceName.toUpper().contains(printerNamePart)) {
            setCurrentPrinter(printer);
            return;
        }
    }
}

bool sendRawPrintJob(const QString &printer, const QByteArray &data, const QString &title, int *errorNumber,
                     QString *errorText)
{
    auto fail = [&](int number, const QString &text) {
        if (errorNumber)
            *errorNumber = number;
        if (errorText)
            *errorText = text;
        return false;
    };
    // An argument list, never a shell: a printer name from the settings stays one argument.
    QStringList args{QStringLiteral("-d"), printer, QStringLiteral("-o"), QStringLiteral("raw")};
    if (!title.isEmpty())
        args << QStringLiteral("-t") << title;
    QProcess lp;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted(10000))
        return fail(-1, QStringLiteral("The print command lp could not be started: %1").arg(lp.errorString()));
    lp.write(data);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        lp.waitForFinished(2000);
        return fail(-2, QStringLiteral("The print command lp did not finish."));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        QString message = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        if (message.isEmpty())
            message = QStringLiteral("The print job was not accepted.");
        return fail(lp.exitCode() != 0 ? lp.exitCode() : -3, message);
    }
    return true;
}

void Print_Label_Rows(const QString &sql)
{
    PrinterRestore restore;
    QString labelPrinter = Read_System_Config(QStringLiteral("PRINT_LABEL_PRINTER"), QString());
    if (sql.trimmed().isEmpty())
        return;
    std::optional<ResultSet> rows = ExecuteSQL(sql);
    if (!rows)
        return;
    // No label rows: the user is told, as a report without rows tells.
    if (rows->isEmpty()) {
        Show_Message(QStringLiteral("There is nothing to print."), QStringLiteral("The label query found no labels."),
                     Msg::Information);
        return;
    }
    // Every device name contains the empty text: without a setting the labels
    // would land on whatever printer comes first, so say so instead.
    if (labelPrinter.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Label printer not defined."),
                     QStringLiteral("Set PRINT_LABEL_PRINTER in the system configuration."), Msg::Exclamation);
        return;
    }
    if (!rows->hasColumn(u"Label")) {
        showPrintFailure(-4, QStringLiteral("The label query answered no Label column."));
        return;
    }
    Switch_Printer(labelPrinter);
    const QString printer = currentPrinter().deviceName;
    if (printer.isEmpty()) {
        showPrintFailure(-5, QStringLiteral("No printer is installed."));
        return;
    }
    // One page per label: a form feed between labels, none after the last.
    QByteArray job;
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (r > 0)
            job += '\f';
        job += rows->text(r, u"Label").toUtf8();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int number = 0;
    QString text;
    const bool sent = sendRawPrintJob(printer, job, QStringLiteral("Labels"), &number, &text);
    QApplication::restoreOverrideCursor();
    if (!sent)
        showPrintFailure(number, text);
}

} // namespace wms
