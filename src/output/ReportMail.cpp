/*
 * Hands a report mail to the installed sender, or to Send_SMTP_Mail when none is installed; both
 * public functions share the one sender held in installedSender.
 */
#include "output/ReportMail.h"

#include "output/MailSending.h"

namespace wms {

namespace {
ReportMailSender &installedSender()
{
    // Starts empty, which selects SMTP.
    static ReportMailSender sender;
    return sender;
}
} // namespace

void installReportMailSender(ReportMailSender sender)
{
    installedSender() = std::move(sender);
}

bool sendReportMail(const ReportMail &mail)
{
    if (installedSender())
        return installedSender()(mail);
    return Send_SMTP_Mail(mail.smtpHost, mail.senderName, mail.senderAddress, mail.recipientName, mail.recipients,
                          mail.subject, mail.message, mail.attachments);
}

} // namespace wms
