#pragma once

#include <QString>

#include <functional>

namespace wms {

// One e-mail with attachments, as the e-mail attachment screen sends it.
struct ReportMail
{
    QString smtpHost;
    QString senderName;
    QString senderAddress;
    QString recipientName;
    QString recipients;   // several separated by ";"
    QString subject;
    QString message;
    QString attachments;  // full paths separated by ";"
};

// Sends the mail over SMTP; the sender shows its own refusals and failures.
// True only when the server took the mail.
bool sendReportMail(const ReportMail &mail);

// Replaces the sender (tests); an empty function puts the SMTP sender back.
using ReportMailSender = std::function<bool(const ReportMail &)>;
void installReportMailSender(ReportMailSender sender);

} // namespace wms
