/*
 * Turns the answer of a document procedure into an advice mail and either sends it or leaves it as
 * a queue job. Both advice functions start with the client's e-mail parameters; on the direct path
 * they run the procedure, check its columns, gather the rows into one AdviceRows, build the body
 * and hand it to sendMailByMethod, which chooses mail client or SMTP. The order of the checks
 * differs: EmailAdice wants a sender address and an allowed procedure even for queued mail, while
 * EmailDeliveryASN queues before it looks at the sender.
 */
#include "output/MailAdvice.h"

#include "output/MailSending.h"

#include "core/TypeCodes.h"
#include "core/Config.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "session/SessionGlobals.h"

#include <QApplication>

#include <optional>

namespace wms {

namespace {


// A client's parameter of the e-mail group ("client_parameter_tbl_get").
QString emailParameter(const QString &client, const QString &code)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_parameter_tbl_get"))
                                     .arg(client, TypeCode::C)
                                     .arg(QString(), TypeCode::C)
                                     .arg(QStringLiteral("EMAIL_PARAMETER"), TypeCode::C)
                                     .arg(code, TypeCode::C));
    // A failed call and an absent parameter both come back empty, so the callers' comparison with
    // "Y" treats either one as switched off.
    return rows && !rows->isEmpty() ? rows->text(0, u"param_value") : QString();
}

// A document procedure named by data runs only when it is allowed for document
// e-mails; a refusal goes to the application log, the advice stays quiet.
bool documentProcedureAllowed(const QString &name, const QString &caller)
{
    if (Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("procedure_allowed_check"))
                                           .arg(QStringLiteral("EMAIL_DOCUMENT"), TypeCode::C)
                                           .arg(name, TypeCode::C)))
            .done())
        return true;
    Write_Application_Log(caller, QStringLiteral("Document procedure not allowed for e-mail: ") + name);
    return false;
}

// The first column of the list that the answer lacks, with the step that
// reads it; nothing when all are there.
struct MissingColumn
{
    QString name;
    // Appended to the routine's name in the error log, so a missing send_to in EmailAdice is
    // logged under "EmailAdice : 7".
    int step = 0;
};

std::optional<MissingColumn> missingColumn(const ResultSet &rows, const QList<QPair<QString, int>> &columns)
{
    // The order of the list decides which gap is reported: when send_to and detail are both
    // absent, EmailAdice logs step 7, not 11.
    for (const auto &[name, step] : columns)
        if (!rows.hasColumn(name))
            return MissingColumn{name, step};
    return std::nullopt;
}

// A document procedure that answers without a column the advice reads stops
// the advice; the error log names the routine and the step.
bool reportMissingColumn(const ResultSet &rows, const QList<QPair<QString, int>> &columns, const QString &calledFrom,
                         const QString &call)
{
    const auto missing = missingColumn(rows, columns);
    if (!missing)
        return false;
    // The call text holds the argument values, so it passes through redactCallText before it is
    // logged. The true answer below means "stop": the caller must not go on to read the rows.
    Log_Runtime_Error(calledFrom + QString::number(missing->step), redactCallText(call), -1,
                      QStringLiteral("Column not found: ") + missing->name, QStringLiteral("output"));
    return true;
}

// One mail's worth of data: the header texts stand once, the lines grow with the result rows.
struct AdviceRows
{
    QString sendTo, subject, upper, lower, attach;
    QList<EmailAdviceLine> lines;
};

AdviceRows readAdvice(const ResultSet &rows, bool skipBlankDetail)
{
    // Row 0 is read without a check, so the caller must have ruled out an empty result first. The
    // header texts come from that row even when its own detail is blank and skipped below. Only
    // EmailDeliveryASN uses attach.
    AdviceRows a;
    a.sendTo = rows.text(0, u"send_to");
    a.subject = rows.text(0, u"email_subject");
    a.upper = rows.text(0, u"upp_section");
    a.lower = rows.text(0, u"low_section");
    a.attach = rows.text(0, u"doc_attach");
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString detail = rows.text(r, u"detail");
        // A skipped row loses its item_description too. Rows with the details "A", " " and "B"
        // give two lines with skipBlankDetail and three without it.
        if (skipBlankDetail && detail.trimmed().isEmpty())
            continue;
        a.lines.append({detail, rows.text(r, u"item_description")});
    }
    return a;
}

const QString kNoSender = QStringLiteral("Sender email not defined in User Profiles");

// Keeps apart three cases that an empty address alone would merge: the call failed, the user has
// no employee, the employee has no address. Sender_Address needs the difference to choose its
// message.
struct LinkedEmployee
{
    bool answered = false; // false: the call failed and has been reported
    bool linked = false;   // the user is linked to an employee
    QString email;
};

LinkedEmployee employeeOfUser(const QString &userId)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("employee_master_field_get"))
                                     .arg(QString(), TypeCode::C)
                                     .arg(userId, TypeCode::C));
    LinkedEmployee found;
    found.answered = rows.has_value();
    // Only the first row counts. The address is trimmed, so one made of spaces is treated as
    // missing.
    if (rows && !rows->isEmpty()) {
        found.linked = true;
        found.email = rows->text(0, u"email").trimmed();
    }
    return found;
}

} // namespace

QString Sender_Address(const QString &userId)
{
    const LinkedEmployee employee = employeeOfUser(userId);
    // The failed call has already been reported, so the user gets no second message here.
    if (!employee.answered)
        return {};
    if (!employee.linked)
        Show_Message(kNoSender, QStringLiteral("User %1 is not linked to an employee.").arg(userId), Msg::Critical);
    else if (employee.email.isEmpty())
        Show_Message(kNoSender, QStringLiteral("The employee linked to user %1 has no e-mail address.").arg(userId),
                     Msg::Critical);
    // Still empty after either message above; callers test for that and give up the mail.
    return employee.email;
}

QString composeAdviceBody(const QString &upper, const QList<EmailAdviceLine> &lines, const QString &lower)
{
    const QString crlf = QStringLiteral("\r\n");
    const QChar cr = QLatin1Char('\r');
    QString body = upper;
    // No break is put between the upper section and the first detail, so upper must bring its own.
    // With upper "U", one line "D"/"I" and lower "L", the body is U, D CRLF, I CRLF CRLF, CR, L,
    // three CRs, the footer and two CRs.
    for (const EmailAdviceLine &line : lines)
        body += line.detail + crlf + line.itemDescription + crlf + crlf;
    body += cr + lower + cr + cr + cr;
    body += QStringLiteral("(This email is generated by Vantrel WMS.)");
    body += cr;
    body += cr;
    return body;
}

// The recipients are a modifiable reference because the mail client route may fill in a configured
// default; the SMTP route leaves them as they are.
bool sendMailByMethod(const QString &attachment, const QString &subject, const QString &body, QString &recipients)
{
    // Compared as stored: "mapi" in lower case means SMTP.
    if (Globals().Email_Method == u"MAPI")
        return Send_Outlook_Mail(attachment, subject, body, recipients);
    // An empty host is not caught here: Send_SMTP_Mail refuses it with its own message.
    const QString host = Read_System_Config(QStringLiteral("EMAIL_SMTP_SERVER"), QString());
    // Mail goes out only under the user's own address, never the user ID.
    const QString sender = Sender_Address(signedOnUserId());
    if (sender.isEmpty())
        return false;
    // The recipients go in twice, first as the display name of the recipient and then as the
    // address list.
    return Send_SMTP_Mail(host, signedOnUserName(), sender, recipients, recipients, subject, body, attachment);
}

void EmailAdice(const QString &documentProcedure, const QString &client, const QString &documentId,
                const QString &attachment)
{
    if (documentId.trimmed().isEmpty())
        return;
    if (emailParameter(client, QStringLiteral("EMAIL_ENABLED")) != u"Y")
        return;
    const QString userId = signedOnUserId();
    // Only a gate: the address is looked up again in sendMailByMethod when the mail goes out.
    // Standing before the queue branch, it also stops queued mail of a user without an address.
    if (Sender_Address(userId).isEmpty())
        return;
    // The procedure name comes from the caller and becomes part of the call text below, so this
    // check has to stay ahead of both the queue job and the direct call.
    if (!documentProcedureAllowed(documentProcedure, QStringLiteral("EmailAdice")))
        return;
    if (emailParameter(client, QStringLiteral("EMAIL_QUEUE")) == u"Y") {
        // The keys follow the procedure's arguments: client, then document; the other two stay
        // empty.
        Queue_Email(documentProcedure, client, documentId, {}, {}, attachment, {});
        return;
    }
    const QString call = Procedure_Call_Text(documentProcedure.trimmed()).arg(client, TypeCode::C).arg(documentId, TypeCode::C).arg(userId, TypeCode::C);
    const auto rows = ExecuteSQL(call);
    if (!rows || rows->isEmpty())
        return;
    // doc_attach is not asked for, because the attachment of this advice comes from the caller.
    // Detail and item_description share step 11, as they are read together for a line.
    if (reportMissingColumn(*rows,
                            {{QStringLiteral("send_to"), 7},
                             {QStringLiteral("email_subject"), 8},
                             {QStringLiteral("upp_section"), 9},
                             {QStringLiteral("low_section"), 10},
                             {QStringLiteral("detail"), 11},
                             {QStringLiteral("item_description"), 11}},
                            QStringLiteral("EmailAdice : "), call))
        return;
    const AdviceRows advice = readAdvice(*rows, true);
    // Must stop here: on the mail client route, blank recipients would be replaced by the
    // configured "VMI_DEST_EMAIL" and the advice would go to that address.
    if (advice.sendTo.trimmed().isEmpty())
        return;
    QString recipients = advice.sendTo;
    sendMailByMethod(attachment, advice.subject, composeAdviceBody(advice.upper, advice.lines, advice.lower),
                        recipients);
}

void EmailDeliveryASN(const QString &client, QString &customer, const QString &documentId, QString &attachment,
                      const QString &extraValue)
{
    if (emailParameter(client, QStringLiteral("EMAIL_ENABLED")) != u"Y")
        return;
    if (emailParameter(client, QStringLiteral("EMAIL_QUEUE")) == u"Y") {
        // A blank customer is stored as no customer (the empty value goes as NULL).
        if (customer.trimmed().isEmpty())
            customer.clear();
        // The document is the third key here, after the customer, whereas EmailAdice puts it
        // second. Clearing the customer above also changes the caller's variable. The extra value
        // travels only with the queue job; the direct call below does not pass it.
        Queue_Email(QStringLiteral("email_delivery_asn_get"), client, customer, documentId, {}, attachment, extraValue);
        return;
    }
    const QString userId = signedOnUserId();
    if (Sender_Address(userId).isEmpty())
        return;
    const QString call = Procedure_Call_Text(QStringLiteral("exec email_delivery_asn_get"))
                             .arg(client, TypeCode::C)
                             .arg(customer, TypeCode::C)
                             .arg(documentId, TypeCode::C)
                             .arg(userId, TypeCode::C);
    const auto rows = ExecuteSQL(call);
    if (!rows || rows->isEmpty())
        return;
    // The notice names one step for every failure.
    QList<QPair<QString, int>> columns;
    // Here doc_attach is required as well, since the attachment is taken from the answer.
    for (const char *name : {"send_to", "email_subject", "upp_section", "low_section", "doc_attach", "detail",
                             "item_description"})
        columns.append({QString::fromLatin1(name), 29});
    if (reportMissingColumn(*rows, columns, QStringLiteral("EmailDeliveryASN : "), call))
        return;
    // Rows with a blank detail are kept, so their item description still appears in the body.
    const AdviceRows advice = readAdvice(*rows, false);
    // Assigned before the recipient check, so the caller's attachment is replaced even when no
    // mail goes out, and by an empty text when the procedure names no file.
    attachment = advice.attach;
    if (advice.sendTo.trimmed().isEmpty())
        return;
    QString recipients = advice.sendTo;
    sendMailByMethod(attachment, advice.subject, composeAdviceBody(advice.upper, advice.lines, advice.lower),
                        recipients);
}

void Queue_Email(const QString &documentProcedure, const QString &key1, const QString &key2, const QString &key3,
                 const QString &key4, const QString &attachment, const QString &extraValue)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("email_queue_ins"))
                                     .arg(signedOnUserId(), TypeCode::C)
                                     .arg(documentProcedure, TypeCode::C)
                                     .arg(key1, TypeCode::C)
                                     .arg(key2, TypeCode::C)
                                     .arg(key3, TypeCode::C)
                                     .arg(key4, TypeCode::C)
                                     .arg(attachment, TypeCode::C)
                                     .arg(extraValue, TypeCode::C)));
    // Only a refusal by the procedure is logged here, with both of its message texts; a call
    // without an answer is not. Nothing is returned, so callers cannot tell whether the job was
    // stored.
    if (answer.answered && !answer.done(true))
        Write_Application_Log(QStringLiteral("Queue_Email"), answer.sqlmsg + QLatin1Char(' ') + answer.sqlmsg2);
}

QString Get_Email_Address(const QString &client, const QString &customer, const QString &purposeCode)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("email_address_get"))
                                     .arg(client, TypeCode::C)
                                     .arg(customer, TypeCode::C)
                                     .arg(purposeCode, TypeCode::C));
    // The first row decides; a failed call looks the same as no address.
    return rows && !rows->isEmpty() ? rows->text(0, u"email") : QString();
}

QString Get_Employee_Email(const QString &userId)
{
    // The quiet counterpart of Sender_Address: the same lookup, but without a message about what
    // is missing.
    return employeeOfUser(userId).email;
}

} // namespace wms
