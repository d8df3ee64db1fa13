#include "exchange/InterfaceExport.h"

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

QString quoted(const QString &value)
{
    QString v = value;
    v.replace(u'"', QStringLiteral("''"));
    return u'"' + v + u'"';
}

} // namespace

bool ExportGeneric(const QString &sql, QString &fileName, bool header, const QString &folder,
                   const QString &separator, const QString &caption)
{
    const QString title = caption.isEmpty() ? Program().App_Title : caption;
    if (!hasExportExtension(fileName))
        fileName += QStringLiteral(".CSV");
    if (QFileInfo(fileName).isRelative()) {
        const QString base = folder.trimmed().isEmpty() ? defaultExportFolder() : folder.trimmed();
        QDir().mkpath(base);
        fileName = QDir(base).filePath(fileName);
    }
    const auto rows = ExecuteSQL(sql);
    if (!rows)
        return false;
    if (rows->rowCount() == 0) {
        Show_Message(QStringLiteral("There is no data based on specified parameter."), QStringLiteral("Please review."),
                     Msg::Critical);
        return false;
    }
    if (fileName.toUpper().endsWith(u".XLS") || fileName.toUpper().endsWith(u".XLSX")) {
        Messages().showBox(Msg::Critical | Msg::OkOnly, title,
                           QStringLiteral("Workbook export is not available. Please export as CSV."));
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Show_Message(QStringLiteral("Error writing export file."), fileName + u' ' + file.errorString(), Msg::Critical);
        return false;
    }
    QTextStream out(&file);
    const int format = Globals().Export_Text_Format;
    if (format == -1) {
        out.setEncoding(QStringConverter::Utf16LE);
        out.setGenerateByteOrderMark(true);
    } else if (format == -2) {
        out.setEncoding(QStringConverter::System);
    } else {
        out.setEncoding(QStringConverter::Latin1);
    }
    const QString sep = separator.isEmpty() ? QStringLiteral(",") : separator;
    const QStringList columns = rows->columns();
    const bool single = columns.size() == 1;
    if (header) {
        QStringList titles;
        for (const QString &c : columns)
            titles << (single ? c.toUpper() : quoted(c.toUpper()));
        out << titles.join(sep) << "\r\n";
    }
    for (int r = 0; r < rows->rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < columns.size(); ++c)
            values << (single ? rows->text(r, c) : quoted(rows->text(r, c)));
        out << values.join(sep) << "\r\n";
    }
    out.flush();
    return file.error() == QFile::NoError;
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
                        .arg(Current_Login() ? Current_Login()->User_ID : QString(), C)
                        .arg(QStringLiteral("VB - ") + caller, C));
}

void ExportProcedure(const QString &filePrefix, const QString &exportType, const QString &client,
                     const QString &key1, const QString &key2, const QString &key3, const QString &caller)
{
    using namespace TypeCode;
    const QString group = QStringLiteral("CLIENT_INTERFACE");
    const QString type = exportType.trimmed().toUpper();
    const QString procCode = exportProcedureCode(type);
    QString procedure = Get_Client_Parameter(client, QString(), group, procCode).trimmed();
    if (procedure.isEmpty())
        procedure = Fetch_Report_Procedure(QStringLiteral("PROCEDURE"), type).trimmed();
    if (procedure.isEmpty())
        return; // the report procedure look-up said why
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

} // namespace wms
