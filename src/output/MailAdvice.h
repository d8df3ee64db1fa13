#pragma once

#include <QString>

namespace wms {

// A document advised by e-mail: the document procedure (a client's or
// customer's parameter names it) composes recipients, subject and body
// lines for the client, document and user; the mail goes out at once by the
// configured method, or into the e-mail queue when the client queues mail.
// Quiet when e-mail is off for the client, the document is missing, or the
// procedure answers nothing to send; a missing sender address is told.
void EmailAdice(const QString &documentProcedure, const QString &client, const QString &documentId,
                const QString &attachment);

// The delivery advance shipping notice ("email_delivery_asn_get"). On the
// queue path a blank customer is queued as no customer (NULL); sent at
// once, the caller's attachment becomes the procedure's doc_attach.
void EmailDeliveryASN(const QString &client, QString &customer, const QString &documentId, QString &attachment,
                      const QString &extraValue = {});

// Writes one e-mail queue job for the sender outside the program.
void Queue_Email(const QString &documentProcedure, const QString &key1, const QString &key2, const QString &key3,
                 const QString &key4, const QString &attachment, const QString &extraValue);

// The address kept for a client, customer and purpose; empty when none.
QString Get_Email_Address(const QString &client, const QString &customer, const QString &purposeCode);
// A user's address from the employee linked to the user; empty when the user
// is not linked or the employee has none (never the user ID).
QString Get_Employee_Email(const QString &userId);
// The same address as the sender of the user's mail; when it is missing the
// user is told which (no linked employee, or an employee without an address).
QString Sender_Address(const QString &userId);

// Sends by the configured method: the mail client when "EMAIL_METHOD" is
// exactly "MAPI", SMTP otherwise (the signed-on user as sender). True when
// the mail went out (or was handed to the mail client).
bool sendMailByMethod(const QString &attachment, const QString &subject, const QString &body, QString &recipients);

// The body of an advice: upper section, the detail blocks, lower section and footer.
struct EmailAdviceLine
{
    QString detail;
    QString itemDescription;
};
QString composeAdviceBody(const QString &upper, const QList<EmailAdviceLine> &lines, const QString &lower);

} // namespace wms
