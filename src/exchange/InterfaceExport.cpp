/*
 * Turns query answers into interface files by two routes. One takes SQL text and a wanted file
 * name, settles the path, runs the query and hands the rows to the workbook or text writer. The
 * other starts from an export type and a client: parameters give the extension, folder and
 * procedure, the database must allow that procedure, and the client's method then decides between
 * queueing the request, running the procedure alone, or writing a text file and mailing it. Where
 * a file is to be written, both expand JSON rows before counting them and treat an answer without
 * rows as a failure.
 */
#include "exchange/InterfaceExport.h"

#include "exchange/ExportWriters.h"
#include "core/ErrorLog.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/DocumentPrint.h"
#include "output/MailSending.h"
#include "core/ResultSet.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "session/SessionGlobals.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>

namespace wms {

namespace {

// The comparison ignores case and includes the dot, so "orders.csv" passes and "ordercsv" does
// not. ".XLSX" needs its own entry because such a name does not end in ".XLS".
bool hasExportExtension(const QString &name)
{
    static const QStringList known = {QStringLiteral(".XLS"), QStringLiteral(".XLSX"), QStringLiteral(".CSV"),
                                      QStringLiteral(".TXT"), QStringLiteral(".TAB"), QStringLiteral(".INI")};
    const QString upper = name.toUpper();
    for (const QString &ext : known)
        if (upper.endsWith(ext))
            return true;
    return false;
}

QString defaultExportFolder()
{
    // Only builds the path; the callers create the folder. With no login or a blank data path,
    // "EXPORT" is taken relative to the working directory.
    return QDir(Current_Login() ? Current_Login()->DataPath.trimmed() : QString()).filePath(QStringLiteral("EXPORT"));
}

} // namespace

QString exportExtension(const QString &fileName)
{
    // The size tests come first so that a short name is never indexed below zero. "a.xlsx" has no
    // dot four from the end but one five from the end, so it gives "xlsx"; "a.c" gives an empty
    // text.
    const qsizetype n = fileName.size();
    if (n >= 4 && fileName.at(n - 4) == u'.')
        return fileName.right(3);
    if (n >= 5 && fileName.at(n - 5) == u'.')
        return fileName.right(4);
    return {};
}

// The caller's fileName is rewritten step by step, before the query runs, so it may already differ
// from what was passed in when the result is false.
bool ExportGeneric(const QString &sql, QString &fileName, bool header, const QString &folder,
                   const QString &separator, const QString &caption)
{
    // Taken before ".CSV" may be added, and used further down only to choose the writer: a bare
    // "orders" leaves it empty and so goes to the text writer.
    const QString extension = exportExtension(fileName).toUpper();
    if (!hasExportExtension(fileName))
        fileName += QStringLiteral(".CSV");
    const QString base = folder.trimmed().isEmpty() ? defaultExportFolder() : folder.trimmed();
    // A name of its own drive or an absolute local path is used as it stands;
    // any other (a bare name, a relative or network path) goes into the export
    // folder under its own file name, so that it cannot point elsewhere.
    const bool drive = fileName.size() > 1 && fileName.at(1) == u':';
    const bool network = fileName.startsWith(QStringLiteral("\\\\")) || fileName.startsWith(QStringLiteral("//"));
    // The network test stands apart because a path with two leading slashes need not count as
    // relative. A drive name is exempt, since safeFileName would strip its colon.
    if (!drive && (network || QFileInfo(fileName).isRelative())) {
        QString own = fileName;
        // Backslashes separate folders for Qt only on Windows; turning them round first makes
        // "..\sub\a.csv" yield "a.csv" on every platform.
        own.replace(u'\\', u'/');
        fileName = QDir(base).filePath(exchange::safeFileName(QFileInfo(own).fileName()));
    }
    const QString sep = separator.isEmpty() ? QStringLiteral(",") : separator;
    const auto answer = ExecuteSQL(sql);
    if (!answer) {
        Write_Application_Log(QStringLiteral("ExportGeneric"), caption + QStringLiteral(" (") + sql + u')');
        Write_Error_Log(QStringLiteral("ExportGeric : 0"), sql, 0, QStringLiteral("The export query failed."));
        return false; // the call's failure has been reported
    }
    // Must precede the row count, because an answer of JSON rows holds its column names as a first
    // row that is not data.
    const ResultSet rows = exchange::expandExportRows(*answer);
    if (rows.rowCount() == 0) {
        Show_Message(QStringLiteral("There is no data based on specified parameter."), QStringLiteral("Please review."),
                     Msg::Critical);
        return false;
    }
    // The folder is made only once there are rows, so a failed query or an empty answer leaves no
    // new folder behind.
    const QString target = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(target)) {
        Write_Application_Log(QStringLiteral("ExportGeneric"), caption + QStringLiteral(" (") + sql + u')');
        Show_Message(QStringLiteral("Path not found (Msg Code: 76)"), fileName, Msg::Critical);
        return false;
    }
    // Goes back to the caller through the reference: when "orders.csv" is taken, the name becomes
    // "orders_2.csv".
    fileName = exchange::unusedFileName(fileName);
    // The two-argument ExportEXCEL is the one that reads control columns and may change fileName
    // to its ".xlsx" form; header and separator have no effect there. Its count includes the
    // heading row, but both writers answer above zero on success, which is all the return value
    // tests.
    const int written = extension == u"XLS" || extension == u"XLSX"
        ? ExportEXCEL(rows, fileName)
        : ExportCommon(rows, fileName, header, sep, QStringLiteral("ExportGeneric"));
    Write_Application_Log(QStringLiteral("ExportGeneric"), caption + QStringLiteral(" (") + sql + u')');
    return written > 0;
}

namespace exchange {

QString safeFileName(const QString &name)
{
    QString text = name;
    text.remove(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")));
    // One pass is not enough: "a...b" becomes "a..b" after the first and "a.b" after the second.
    // This runs after the character removal, which can itself bring two dots together.
    while (text.contains(QStringLiteral("..")))
        text.replace(QStringLiteral(".."), QStringLiteral("."));
    while (text.startsWith(u'.'))
        text.remove(0, 1);
    return text;
}

QString unusedFileName(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last dot splits the name, so "a.b.csv" becomes "a.b_2.csv". A dot in first place
    // does not count as the start of an extension.
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = info.dir().filePath(stem + u'_' + QString::number(n) + extension);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace exchange

QString exportFileName(const QString &prefix, const QDateTime &when, const QString &runningNumber,
                       const QString &extension)
{
    // Only the digits of the running number are kept. Prefix "SO", 5 March 2024 at 14 hours,
    // number "EX-0042" and a blank extension give "SO20240305140042.CSV".
    QString digits = runningNumber;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return prefix.trimmed() + when.toString(QStringLiteral("yyyyMMddHH")) + digits + u'.'
        + (extension.trimmed().isEmpty() ? QStringLiteral("CSV") : extension.trimmed());
}

// The client interface parameter that names the procedure of an export type;
// a type not in the list names its own parameter.
QString exportProcedureCode(const QString &exportType)
{
    // Keys must be upper case, as the look-up text is, and match exactly: "EXPORT_SALESORDER" has
    // an underscore where the others have spaces. " export despatch " finds "ORDER_CONFIRM_LOAD".
    static const QHash<QString, QString> codes = {{QStringLiteral("EXPORT RECEIPT"), QStringLiteral("ORDER_CONFIRM_IN")},
                                                  {QStringLiteral("EXPORT_SALESORDER"), QStringLiteral("EXPORT_SO_PROCEDURE")},
                                                  {QStringLiteral("EXPORT SALESORDER PICK"), QStringLiteral("ORDER_CONFIRM_OUT")},
                                                  {QStringLiteral("EXPORT DESPATCH"), QStringLiteral("ORDER_CONFIRM_LOAD")},
                                                  {QStringLiteral("EXPORT TRX MOVEMENT"), QStringLiteral("ORDER_CONFIRM_MOVE")}};
    const QString type = exportType.trimmed().toUpper();
    return codes.value(type, type);
}

void Queue_Interface_Export(const QString &filePrefix, const QString &exportType, const QString &client,
                            const QString &key1, const QString &key2, const QString &key3, const QString &caller)
{
    using namespace TypeCode;
    // All three keys are passed even when blank, unlike the direct call in ExportProcedure, and
    // the user is the one signed on, not a value from the caller.
    Execute_Command(Procedure_Call_Text(QStringLiteral("interface_queue_insert"))
                        .arg(filePrefix, C)
                        .arg(exportType, C)
                        .arg(client, C)
                        .arg(key1, C)
                        .arg(key2, C)
                        .arg(key3, C)
                        .arg(signedOnUserId(), C)
                        .arg(QStringLiteral("VB - ") + caller, C));
}

namespace {

// The client's export folder ("FTP_EXPORT", else the data folder's
// "EXPORT"), made when missing; empty after the message when it cannot be.
QString clientExportFolder(const QString &client)
{
    QString folder =
        Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_INTERFACE"), QStringLiteral("FTP_EXPORT")).trimmed();
    if (folder.isEmpty())
        folder = defaultExportFolder();
    // The second test refuses a path that exists but is not a folder. The empty result is the
    // caller's only sign of failure.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        Show_Message(QStringLiteral("'Data' folder invalid / not defined. Please check registry. Data Export Aborted"),
                     folder, Msg::Critical);
        return {};
    }
    return folder;
}

} // namespace

bool ExportProcedure(const QString &filePrefix, const QString &exportType, const QString &client,
                     const QString &key1, const QString &key2, const QString &key3, const QString &caller)
{
    using namespace TypeCode;
    const QString group = QStringLiteral("CLIENT_INTERFACE");
    const QString type = exportType.trimmed().toUpper();
    QString method;
    // Captures by reference, so it writes the method as it stands when called; a folder failure is
    // logged with empty brackets because the method has not been read yet.
    auto log = [&] {
        Write_Application_Log(QStringLiteral("ExportProcedure : ") + caller,
                              exportType + QStringLiteral("(") + method + QStringLiteral("): ") + filePrefix
                                  + QStringLiteral(", ") + client + QStringLiteral(", ") + key1 + QStringLiteral(", ")
                                  + key2 + QStringLiteral(", ") + key3);
    };
    QString extension = exchange::safeFileName(
        Get_Client_Parameter(client, QString(), group, QStringLiteral("EXPORT_FILE_EXT")).trimmed());
    // exportFileName puts in the dot itself, so the extension must carry none: "tar.gz" becomes
    // "targz".
    extension.remove(u'.');
    const QString separator = Get_Client_Parameter(client, QString(), group, QStringLiteral("SEPARATOR_EXPORT")).trimmed();
    // A prefix and an extension from data are plain name parts: the file stays in its folder.
    const QString fileName = exchange::safeFileName(
        exportFileName(exchange::safeFileName(filePrefix.trimmed()), QDateTime::currentDateTime(),
                       Get_Next_Document_Id(Globals().Current_Warehouse, QStringLiteral("EXPORT_INTERFACE")), extension));
    const QString folder = clientExportFolder(client);
    if (folder.isEmpty()) {
        log();
        return false;
    }
    // Comes before the method is read, so a queued export also needs an allowed procedure, and a
    // usable folder, although neither is passed to the queue.
    const QString checkedName = Allowed_Export_Procedure(client, exportProcedureCode(type), type);
    if (checkedName.isEmpty())
        return false;
    Procedure_Call_Text call(checkedName);
    // File name and client always lead. Blank keys are left out, not sent empty: with key2 blank,
    // key3 becomes the fourth argument.
    call.arg(fileName, C).arg(client, C);
    for (const QString &key : {key1, key2, key3})
        if (!key.trimmed().isEmpty())
            call.arg(key, C);

    method = Get_Client_Parameter(client, QString(), group, QStringLiteral("INTERFACE_EXPORT_METHOD")).trimmed().toUpper();
    // Any method other than these two, a blank one included, writes a file.
    if (method == u"QUEUE") {
        Queue_Interface_Export(filePrefix, exportType, client, key1, key2, key3, QStringLiteral("ExportProcedure"));
    } else if (method == u"CONSOL") {
        Execute_Command(call.text());
    } else {
        const auto answer = ExecuteSQL(call.text());
        if (!answer)
            return false; // reported by the call
        const ResultSet rows = exchange::expandExportRows(*answer);
        if (rows.rowCount() == 0) {
            Show_Message(QStringLiteral("There is no data based on specified parametera."), QStringLiteral("Please review."),
                         Msg::Critical);
            return false;
        }
        const QString path = QDir(folder).filePath(fileName);
        // Never asks for a header line. The extension in the path also picks the layout, so a
        // client with "TXT" gets joined values and the separator goes unused.
        const int written = ExportCommon(rows, path, false, separator, QStringLiteral("ExportProcedure"));
        QString recipients = Get_Client_Parameter(client, QString(), group, QStringLiteral("CLIENT_EMAIL_ADDRESS")).trimmed();
        // Mail goes out only after rows were written and when the client has an address; its
        // outcome does not change the result.
        if (written > 0 && !recipients.isEmpty())
            Send_Outlook_Mail(path, QStringLiteral("Interface File Attached"), QStringLiteral("File Attached"), recipients);
        if (written <= 0) {
            log();
            return false;
        }
    }
    log();
    return true;
}

QString Allowed_Export_Procedure(const QString &client, const QString &parameterCode, const QString &exportType)
{
    using namespace TypeCode;
    // The client's own parameter wins; the report procedure of the type is looked up only when
    // that is blank.
    QString procedure =
        Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_INTERFACE"), parameterCode).trimmed();
    if (procedure.isEmpty())
        procedure = Fetch_Report_Procedure(QStringLiteral("PROCEDURE"), exportType).trimmed();
    if (procedure.isEmpty())
        return {}; // the report procedure look-up said why
    // The name comes from data: it runs only when the database allows it for this use.
    const Result_Protocol allowed = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("procedure_allowed_check")).arg(exportType, C).arg(procedure, C)));
    if (!allowed.done()) {
        Show_Message(QStringLiteral("Stored procedure INVALID. Please contact implementation team."), procedure,
                     Msg::Critical);
        return {};
    }
    // The name given back by the check is what callers run, not the text read from the parameter.
    return allowed.text(u"proc_name");
}

} // namespace wms
