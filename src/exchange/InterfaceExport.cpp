#include "exchange/InterfaceExport.h"

#include "exchange/ExportWriters.h"
#include "core/ErrorLog.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/DocumentPrint.h"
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

// The client interface parameter that names the procedure of an export type;
// a type not in the list names its own parameter.
QString exportProcedureCode(const QString &exportType)
{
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

void ExportProcedure(const QString &filePrefix, const QString &exportType, const QString &client,
                     const QString &key1, const QString &key2, const QString &key3, const QString &caller)
{
    using namespace TypeCode;
    const QString group = QStringLiteral("CLIENT_INTERFACE");
    const QString type = exportType.trimmed().toUpper();
    const QString checkedName = Allowed_Export_Procedure(client, exportProcedureCode(type), type);
    if (checkedName.isEmpty())
        return;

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
    if (method == u"QUEUE") {
        // The interface queue writes the file later; the queue row is all that is done here.
        Queue_Interface_Export(prefix, exportType, client, key1, key2, key3, QStringLiteral("ExportProcedure"));
        return;
    }
    if (method == u"CONSOL") {
        Execute_Command(call.text());
        return;
    }
    QString folder = Get_Client_Parameter(client, QString(), group, QStringLiteral("FTP_EXPORT")).trimmed();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = defaultExportFolder();
    ExportGeneric(call.text(), fileName, false, folder, {}, caller);
}

QString Allowed_Export_Procedure(const QString &client, const QString &parameterCode, const QString &exportType)
{
    using namespace TypeCode;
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
        Show_Message(allowed.answered ? allowed.sqlmsg : QStringLiteral("Error! Procedure not allowed."), procedure,
                     Msg::Critical);
        return {};
    }
    return allowed.text(u"proc_name");
}

} // namespace wms
