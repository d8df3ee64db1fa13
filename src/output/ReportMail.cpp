#include "output/ReportMail.h"

#include "core/Messages.h"
#include "core/Session.h"

namespace wms {

namespace {
ReportMailSender &installedSender()
{
    static ReportMailSender sender;
    return sender;
}
} // namespace

void installReportMailSender(ReportMailSender sender)
{
    installedSender() = std::move(sender);
}

bool Send_Report_Mail(const ReportMail &mail)
{
    if (installedSender())
        return installedSender()(mail);
    // The SMTP sender joins this library with the mail functions; until then
    // the program says that it cannot mail, as it did without its mail component.
    Messages().showBox(Msg::OkOnly, Program().App_Title,
                       QStringLiteral("Missing SendMail DLL file. Emailing disabled. Error Code: %1").arg(429));
    return false;
}

} // namespace wms
