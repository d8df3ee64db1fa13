/*
 * Sends data about picks and deliveries out of the warehouse as files and mails. Client and
 * customer parameters decide whether an export runs, which procedure supplies its rows and where
 * the file goes. A procedure name that comes from such data passes through allowedProcedure before
 * it is called, and the name the database answers is the one used. File names travel as in-out
 * strings: a caller passes a wish and reads back the path written. EmailDeliveryAdvice ties the
 * steps together, letting iDataExport make a file and then handing that path to the mail.
 */
#include "exchange/DeliveryAdvice.h"

#include "exchange/InterfaceExport.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/MailAdvice.h"
#include "core/ErrorLog.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "exchange/ExportWriters.h"
#include "core/ResultSet.h"
#include "output/DocumentPrint.h"
#include "output/MailSending.h"
#include "session/SessionGlobals.h"

#include <QDateTime>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>

namespace wms {

using TypeCode::C;

namespace {

// The name of a procedure from data when the database allows it for the use.
QString allowedProcedure(const QString &purpose, const QString &name)
{
    // A blank name gives a blank answer without a message, while a refused one is reported here.
    // Both callers stop on a blank answer, so neither needs a message of its own for it.
    if (name.trimmed().isEmpty())
        return {};
    const Result_Protocol allowed = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("procedure_allowed_check")).arg(purpose, C).arg(name.trimmed(), C)));
    if (!allowed.done()) {
        Show_Message(QStringLiteral("Stored procedure INVALID. Please contact implementation team."), name.trimmed(),
                     Msg::Critical);
        return {};
    }
    // The name comes from the database's answer, not from the argument, so callers must build
    // their call from this result.
    return allowed.text(u"proc_name");
}

QString plainNamePart(const QString &text)
{
    return exchange::safeFileName(text);
}

} // namespace

void PickInProgressAdvice(const QString &client, const QString &key1, const QString &key2)
{
    const QString type = Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_INTERFACE"),
                                              QStringLiteral("PICK_IN_PROGRESS"));
    if (type.trimmed().isEmpty())
        return;
    ExportProcedure(QStringLiteral("PIPA"), type, client, key1, key2, QString(), QStringLiteral("PickInProgressAdvice"));
}

QString deliveryAsnFileName(const QString &prefix, const QString &documentRef, const QString &fileType)
{
    const QString type = fileType.trimmed().toUpper();
    // The type is compared in upper case, so "csv" gives CSV, while "pdf" or a blank falls back to
    // XLS.
    const QString ext = (type == u"CSV" || type == u"XLS" || type == u"XLSX" || type == u"TXT") ? type
                                                                                                   : QStringLiteral("XLS");
    QString name = plainNamePart(prefix.trimmed()) + plainNamePart(documentRef);
    // Leading dots go after the two parts are joined, because with an empty prefix the first
    // character comes from the reference.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name + u'.' + ext;
}

bool exportDeliveryAsn(const QString &procedure, const QString &userId, const QString &client,
                       const QString &orderNo, QString &fileName)
{
    const QString checked = allowedProcedure(QStringLiteral("DELIVERY_ASN"), procedure);
    if (checked.isEmpty())
        return false;
    // Cleaned before anything else, since the name is joined to a folder below and files at that
    // path are deleted.
    fileName = plainNamePart(fileName);
    QString target = fileName;
    // The same name with the folder the exporter will use: an older file goes first.
    const QString folder = QDir(Current_Login() ? Current_Login()->DataPath.trimmed() : QString()).filePath(QStringLiteral("EXPORT"));
    QFile::remove(QDir(folder).filePath(target));
    if (target.endsWith(QStringLiteral(".XLS"), Qt::CaseInsensitive))
        QFile::remove(QDir(folder).filePath(target + u'X')); // the workbook is saved as xlsx
    const QString call = Procedure_Call_Text(checked).arg(userId, C).arg(client, C).arg(orderNo, C);
    const bool written = ExportGeneric(call, target, false, folder, {}, QStringLiteral("cmdDeliveryASNFile_Click"));
    // Canonical paths have links and ".." resolved, so the test sees where the file really lies.
    // The added slash keeps a sibling such as EXPORT2 from passing as EXPORT. A file that does not
    // exist has an empty canonical path and fails too.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (written && !QFileInfo(target).canonicalFilePath().startsWith(canonicalFolder + u'/')) {
        QFile::remove(target);
        return false;
    }
    // Set whether or not the export succeeded, so the caller must go by the result and not by a
    // filled name.
    fileName = target;
    return written;
}

void iDataExport(QString &fileName, const QString &procedureCode, const QString &client, const QString &customer,
                 const QString &key1, const QString &key2, const QString &key3, const QString &caller)
{
    const QString group = QStringLiteral("CLIENT_INTERFACE");
    QString method;
    // Captures by reference, so method is read when the entry is written: still empty if the
    // folder cannot be made, filled in for the closing entry.
    auto log = [&] {
        Write_Application_Log(QStringLiteral("iDataExport : ") + caller,
                              procedureCode + QStringLiteral("(") + method + QStringLiteral("): ") + QStringLiteral(", ")
                                  + client + QStringLiteral(", ") + key1 + QStringLiteral(", ") + key2
                                  + QStringLiteral(", ") + key3);
    };
    const QString separator = Get_Client_Parameter(client, QString(), group, QStringLiteral("SEPARATOR_EXPORT")).trimmed();
    QString name = fileName.trimmed();
    QString extension = exportExtension(name);
    if (extension.isEmpty()) {
        extension = exchange::safeFileName(
            Get_Client_Parameter(client, customer, group, QStringLiteral("EXPORT_FILE_EXT")).trimmed());
        // The dot is added separately wherever the extension is used, so dots in the setting are
        // taken out.
        extension.remove(u'.');
        if (extension.isEmpty())
            extension = QStringLiteral("CSV");
        if (!name.isEmpty())
            name += u'.' + extension;
    }

    QString procedure;
    if (!customer.trimmed().isEmpty())
        procedure = Get_Client_Parameter(client, customer, QStringLiteral("CUSTOMER_PARAMETER"), procedureCode).trimmed();
    // The client's setting is looked up under a code made by exportProcedureCode, while the
    // customer's and the report's use procedureCode unchanged.
    if (procedure.isEmpty())
        procedure = Get_Client_Parameter(client, QString(), group, exportProcedureCode(procedureCode)).trimmed();
    if (procedure.isEmpty())
        procedure = Fetch_Report_Procedure(QStringLiteral("PROCEDURE"), procedureCode).trimmed();
    if (procedure.isEmpty()) {
        Show_Message(QStringLiteral("No procedure defined. Please contact implementation team."), procedureCode,
                     Msg::Critical);
        return;
    }
    // The name comes from data: it runs only when the database allows it for this use.
    const QString checked = allowedProcedure(procedureCode.trimmed().toUpper(), procedure);
    if (checked.isEmpty())
        return;

    // The number is drawn only after the procedure has passed its checks, so a refused export asks
    // for none.
    if (name.isEmpty())
        name = exportFileName(QString(), QDateTime::currentDateTime(),
                              Get_Next_Document_Id(Globals().Current_Warehouse, QStringLiteral("EXPORT_INTERFACE")),
                              extension);
    // Outside Windows QFileInfo splits on forward slashes only, so backslashes are turned first:
    // C:\out\A.CSV gives A.CSV on each platform. A folder in the caller's name is dropped; the
    // target below is decided by settings alone.
    QString own = name;
    own.replace(u'\\', u'/');
    name = exchange::safeFileName(QFileInfo(own).fileName());
    const QString folder = QDir(Current_Login() ? Current_Login()->DataPath.trimmed() : QString())
                               .filePath(QStringLiteral("EXPORT"));
    QString target = Get_Client_Parameter(client, QString(), group, QStringLiteral("FTP_EXPORT")).trimmed();
    if (target.isEmpty())
        target = folder;
    // mkpath also makes missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(target)) {
        Show_Message(QStringLiteral("Interface file folder is not defined. Data Export Aborted"), target, Msg::Critical);
        log();
        return;
    }
    // From here on the caller holds the full path. The returns above leave fileName as it was
    // passed in.
    fileName = QDir(target).filePath(name);
    // An older file of this name is never taken for this export's.
    QFile::remove(fileName);
    // ExportEXCEL turns A.XLS into A.XLSX, so an older file under that name has to go as well.
    if (extension.compare(u"XLS", Qt::CaseInsensitive) == 0)
        QFile::remove(fileName + u'X');

    Procedure_Call_Text call(checked);
    call.arg(name, C).arg(client, C);
    // Blank keys are left out, not passed as empty text, so the procedure gets two to five
    // arguments and a blank key2 moves key3 up one place.
    for (const QString &key : {key1, key2, key3})
        if (!key.trimmed().isEmpty())
            call.arg(key, C);
    method = Get_Client_Parameter(client, QString(), group, QStringLiteral("INTERFACE_EXPORT_METHOD")).trimmed().toUpper();
    // QUEUE hands the request on and CONSOL runs the call without reading rows; neither writes a
    // file in this function. Any other value, blank included, fetches the rows and writes the file
    // now.
    if (method == u"QUEUE") {
        Queue_Interface_Export(QString(), procedureCode, client, key1, key2, key3, QString());
    } else if (method == u"CONSOL") {
        Execute_Command(call.text());
    } else {
        const auto answer = ExecuteSQL(call.text());
        if (!answer)
            return;
        const ResultSet rows = exchange::expandExportRows(*answer);
        // Counted after expansion: an answer that holds only the JSON heading row has no data rows
        // left and ends here.
        if (rows.rowCount() == 0) {
            Show_Message(QStringLiteral("There is no data based on specified parametera."), QStringLiteral("Please review."),
                         Msg::Critical);
            return;
        }
        const QString upper = extension.toUpper();
        // The two-argument ExportEXCEL changes fileName to the .xlsx name it saves, so the mail
        // below attaches the real file.
        const int written = upper == u"XLS" || upper == u"XLSX"
            ? ExportEXCEL(rows, fileName)
            : ExportCommon(rows, fileName, false, separator, QStringLiteral("iDataExport"));
        QString recipients = Get_Client_Parameter(client, QString(), group, QStringLiteral("CLIENT_EMAIL_ADDRESS")).trimmed();
        // A failed write answers a negative number, so only a file with content is mailed.
        if (written > 0 && !recipients.isEmpty())
            Send_Outlook_Mail(fileName, QStringLiteral("Interface File Attached"), QStringLiteral("File Attached"), recipients);
    }
    log();
}

void EmailDeliveryAdvice(const QString &client, const QString &customer, const QString &orderNo,
                         const QString &deliveryOrderNo)
{
    // Declared outside the try so that the catch can log which file and mail procedure were
    // reached.
    QString lastFile, mailProcedure;
    try {
        QString cust = customer;
        QString attachment;
        EmailDeliveryASN(client, cust, deliveryOrderNo, attachment);

        const QString group = QStringLiteral("CUSTOMER_PARAMETER");
        auto parameter = [&](const char *code) {
            return Get_Client_Parameter(client, customer, group, QString::fromLatin1(code)).trimmed();
        };
        QString type = parameter("DELIVERY_ASN_FILETYPE").toUpper();
        if (type.isEmpty())
            type = QStringLiteral("XLS");
        const QString order = orderNo.trimmed();
        // With prefix "sn", order "1001" and a blank file type this gives SN1001.XLS. Only prefix
        // and type are put in upper case; the order keeps its own.
        auto fileOf = [&](const char *prefixCode) {
            return exchange::safeFileName(parameter(prefixCode).toUpper() + order) + u'.' + exchange::safeFileName(type);
        };
        // The customer's own setting switches this file on. The client and report fallbacks inside
        // iDataExport do not count here.
        if (!parameter("DELIVERY_SN_ASN_SP").isEmpty()) {
            lastFile = fileOf("DELIVERY_SN_ASN_PREFIX");
            iDataExport(lastFile, QStringLiteral("DELIVERY_SN_ASN_SP"), client, customer, order, QString(), QString(),
                        QStringLiteral("EmailDeliveryAdvice_1"));
        }
        mailProcedure = parameter("DELIVERY_ASN_SN_EMAIL");
        if (!parameter("DELIVERY_ASN_SN_EMAIL_ATTACH_SP").isEmpty() && !mailProcedure.isEmpty()) {
            lastFile = fileOf("DELIVERY_ASN_SN_EMAIL_ATTACH_PREFIX");
            iDataExport(lastFile, QStringLiteral("DELIVERY_ASN_SN_EMAIL_ATTACH_SP"), client, customer, order, QString(),
                        QString(), QStringLiteral("EmailDeliveryAdvice_2"));
            // lastFile is now the path iDataExport settled on, with .xlsx for a workbook. When no
            // file is there, for example because the export was queued, the mail still goes out,
            // with an empty attachment name.
            const QString sent = QFileInfo(lastFile).isFile() ? lastFile : QString();
            EmailAdice(mailProcedure, client, order, sent);
        }
    } catch (const std::exception &e) {
        // The delivery order stands: a failure of its advice is logged, not thrown on.
        Log_Runtime_Error(QStringLiteral("EmailDeliveryAdvice : 15"), lastFile + QStringLiteral(" - ") + mailProcedure,
                          -1, QString::fromLocal8Bit(e.what()), QStringLiteral("exchange"));
    }
}

} // namespace wms
