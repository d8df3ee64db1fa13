#include "exchange/InterfaceExport.h"

#include "exchange/ExportWriters.h"
#include "core/ErrorLog.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "session/SessionGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>

namespace wms {

namespace {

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
    return QDir(Current_Login() ? Current_Login()->DataPath.trimmed() : QString()).filePath(QStringLiteral("EXPORT"));
}

} // namespace

bool ExportGeneric(const QString &sql, QString &fileName, bool header, const QString &folder,
                   const QString &separator, const QString &caption)
{
    if (!hasExportExtension(fileName))
        fileName += QStringLiteral(".CSV");
    const QString base = folder.trimmed().isEmpty() ? defaultExportFolder() : folder.trimmed();
    QDir().mkpath(base);
    // A name of its own drive or an absolute local path is used as it stands;
    // any other (a bare name, a relative or network path) goes into the export
    // folder under its own file name, so that it cannot point elsewhere.
    const bool drive = fileName.size() > 1 && fileName.at(1) == u':';
    const bool network = fileName.startsWith(QStringLiteral("\\\\")) || fileName.startsWith(QStringLiteral("//"));
    if (!drive && (network || QFileInfo(fileName).isRelative())) {
        QString own = fileName;
        own.replace(u'\\', u'/');
        fileName = QDir(base).filePath(QFileInfo(own).fileName());
    }
    const QString sep = separator.isEmpty() ? QStringLiteral(",") : separator;
    const auto rows = ExecuteSQL(sql);
    if (!rows) {
        Log_Runtime_Error(QStringLiteral("ExportGeric : 0"), sql, 0, QStringLiteral("Export query failed"));
        return false;
    }
    if (rows->rowCount() == 0) {
        Show_Message(QStringLiteral("There is no data based on specified parameter."), QStringLiteral("Please review."),
                     Msg::Critical);
        return false;
    }
    if (!QFileInfo(fileName).absoluteDir().exists()) {
        Show_Message(QStringLiteral("Path not found (Msg Code: 76)"), fileName, Msg::Critical);
        return false;
    }
    const QString upper = fileName.toUpper();
    const int written = upper.endsWith(u".XLS") || upper.endsWith(u".XLSX")
        ? ExportEXCEL(*rows, fileName, header, caption)
        : ExportCommon(*rows, fileName, header, sep, caption);
    Write_Application_Log(QStringLiteral("ExportGeneric"), caption + QStringLiteral(" (") + sql + u')');
    return written > 0;
}

QString exportFileName(const QString &prefix, const QDateTime &when, const QString &runningNumber,
                       const QString &extension)
{
    QString digits = runningNumber;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return prefix.trimmed() + when.toString(QStringLiteral("yyyyMMddHH")) + digits + u'.'
        + (extension.trimmed().isEmpty() ? QStringLiteral("CSV") : extension.trimmed());
}

void ExportProcedure(const QString &filePrefix, const QString &exportType, const QString &client,
                     const QString &key1, const QString &key2, const QString &key3, const QString &caller)
{
    using namespace TypeCode;
    const QString group = QStringLiteral("CLIENT_INTERFACE");
    const QString type = exportType.trimmed().toUpper();
    QString procCode;
    if (type == u"EXPORT RECEIPT")
        procCode = QStringLiteral("ORDER_CONFIRM_IN");
    else if (type == u"EXPORT_SALESORDER")
        procCode = QStringLiteral("EXPORT_SO_PROCEDURE");
    else if (!type.isEmpty())
        procCode = type; // an advice type names its own interface parameter
    else {
        Show_Message(QStringLiteral("Export type not supported."), exportType, Msg::Critical);
        return;
    }
    const QString procedure = Get_Client_Parameter(client, QString(), group, procCode).trimmed();
    if (procedure.isEmpty()) {
        Show_Message(QStringLiteral("Export procedure is not defined for client."), procCode + u' ' + client,
                     Msg::Critical);
        return;
    }
    // The name comes from data: it runs only when the database allows it for this use.
    const auto allowed = ExecuteSQL(Procedure_Call_Text(QStringLiteral("procedure_allowed_check")).arg(type, C).arg(procedure, C));
    if (!allowed || allowed->rowCount() == 0 || allowed->text(0, u"SQLstatus").toInt() != 0) {
        Show_Message(allowed && allowed->rowCount() ? allowed->text(0, u"sqlmsg") : QStringLiteral("Error! Procedure not allowed."),
                     procedure, Msg::Critical);
        return;
    }
    const QString checkedName = allowed->text(0, u"proc_name");

    // A prefix is a plain file name part: nothing that could name another folder.
    QString prefix = filePrefix.trimmed();
    if (prefix.contains(u'/') || prefix.contains(u'\\') || prefix.contains(QStringLiteral(".."))) {
        Show_Message(QStringLiteral("Invalid export file prefix."), prefix, Msg::Critical);
        return;
    }
    const QString extension = Get_Client_Parameter(client, QString(), group, QStringLiteral("EXPORT_FILE_EXT"));
    QString fileName = exportFileName(prefix, QDateTime::currentDateTime(),
                                      Get_Next_Document_Id(QString(), QStringLiteral("EXPORT_INTERFACE")), extension);
    Procedure_Call_Text call(checkedName);
    call.arg(fileName, C).arg(client, C);
    for (const QString &key : {key1, key2, key3})
        if (!key.trimmed().isEmpty())
            call.arg(key, C);

    const QString method = Get_Client_Parameter(client, QString(), group, QStringLiteral("INTERFACE_EXPORT_METHOD"))
                               .trimmed()
                               .toUpper();
    if (method == u"QUEUE" || method == u"CONSOL") {
        // The interface queue sends the file later; here only the procedure runs.
        ExecuteSQL(call.text());
        return;
    }
    QString folder = Get_Client_Parameter(client, QString(), group, QStringLiteral("FTP_EXPORT")).trimmed();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = defaultExportFolder();
    ExportGeneric(call.text(), fileName, false, folder, {}, caller);
}

} // namespace wms
