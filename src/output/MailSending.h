#pragma once

#include <QString>

namespace wms {

// Sends one mail over SMTP with the configured port and login; the messages
// of a refusal or failure are shown here. True only when the server took the
// mail. attachment holds full paths separated by ";" (or nothing).
bool Send_SMTP_Mail(const QString &smtpHost, const QString &senderName, const QString &senderAddress,
                    const QString &recipientName, const QString &recipients, const QString &subject,
                    const QString &message, const QString &attachment);

// Hands one mail to the user's mail client (xdg-email, else a mailto: link).
// Empty recipients take "VMI_DEST_EMAIL" in the caller's variable. A mail
// that is not an alert must carry an attachment. True when the mail client
// took it over.
bool Send_Outlook_Mail(const QString &attachment, const QString &subject, const QString &body, QString &recipients);

// The subjects that go through the mail client without an attachment.
bool isAlertMailSubject(const QString &subject);

// The signed-on user's name as mails are signed (the user ID without a name).
QString signedOnUserName();

} // namespace wms
