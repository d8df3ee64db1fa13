#include "exchange/DeliveryAdvice.h"

#include "exchange/InterfaceExport.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/MailAdvice.h"
#include "pickers/MasterReads.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace wms {

using TypeCode::C;

namespace {

// The name of a procedure from data when the database allows it for the use.
QString allowedProcedure(const QString &purpose, const QString &name)
{
    if (name.trimmed().isEmpty())
        return {};
    const Result_Protocol allowed = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("procedure_allowed_check")).arg(purpose, C).arg(name.trimmed(), C)));
    if (!allowed.done()) {
        Show_Message(QStringLiteral("Stored procedure INVALID. Please contact implementation team."), name.trimmed(),
                     Msg::Critical);
        return {};
    }
    return allowed.text(u"proc_name");
}

QString plainNamePart(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")));
    while (text.contains(QStringLiteral("..")))
        text.replace(QStringLiteral(".."), QStringLiteral("."));
    return text;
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
    const QString ext = (type == u"CSV" || type == u"XLS" || type == u"XLSX" || type == u"TXT") ? type
                                                                                                   : QStringLiteral("XLS");
    QString name = plainNamePart(prefix.trimmed()) + plainNamePart(documentRef);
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
    fileName = plainNamePart(fileName);
    QString target = fileName;
    // The same name with the folder the exporter will use: an older file goes first.
    const QString folder = QDir(Current_Login() ? Current_Login()->DataPath.trimmed() : QString()).filePath(QStringLiteral("EXPORT"));
    QFile::remove(QDir(folder).filePath(target));
    const QString call = Procedure_Call_Text(checked).arg(userId, C).arg(client, C).arg(orderNo, C);
    const bool written = ExportGeneric(call, target, false, folder, {}, QStringLiteral("cmdDeliveryASNFile_Click"));
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (written && !QFileInfo(target).canonicalFilePath().startsWith(canonicalFolder + u'/')) {
        QFile::remove(target);
        return false;
    }
    fileName = target;
    return written;
}

void EmailDeliveryAdvice(const QString &client, const QString &customer, const QString &orderNo,
                         const QString &deliveryOrderNo)
{
    if (deliveryOrderNo.trimmed().isEmpty())
        return;
    QString cust = customer;
    QString attachment;
    EmailDeliveryASN(client, cust, deliveryOrderNo, attachment);

    const QString group = QStringLiteral("CUSTOMER_PARAMETER");
    const QString snProcedure = Get_Client_Parameter(client, customer, group, QStringLiteral("DELIVERY_SN_ASN_SP"));
    const QString attachProcedure =
        Get_Client_Parameter(client, customer, group, QStringLiteral("DELIVERY_ASN_SN_EMAIL_ATTACH_SP"));
    if (snProcedure.trimmed().isEmpty() || attachProcedure.trimmed().isEmpty())
        return;
    const QString type = Get_Client_Parameter(client, customer, group, QStringLiteral("DELIVERY_ASN_FILETYPE"));
    const QString userId = signedOnUserId();
    QString first = deliveryAsnFileName(QStringLiteral("SN_"), orderNo, type);
    exportDeliveryAsn(snProcedure, userId, client, orderNo, first);
    QString second = deliveryAsnFileName(QStringLiteral("SNA_"), orderNo, type);
    if (exportDeliveryAsn(attachProcedure, userId, client, orderNo, second)) {
        QString recipients = Get_Email_Address(client, customer, QString());
        if (!recipients.trimmed().isEmpty())
            sendMailByMethod(second, orderNo, QStringLiteral("Atteched Advanced Ship Note for Sales ORder ") + orderNo,
                             recipients);
    }
}

} // namespace wms
