/*
 * Delivers one finished mail by SMTP or through the user's mail client, and shows the reason for a
 * failure itself, so callers get just a bool. The SMTP route reads port and login from the
 * configuration, builds a MailMessage and waits for the result of SmtpClient::send. The mail
 * client route settles recipients and attachments first, then starts xdg-email or opens a mailto:
 * link. Its true says only that the mail was handed over, not that it was sent.
 */
#include "output/MailSending.h"
#include "core/WaitCursor.h"

#include "output/MailSmtpClient.h"

#include "core/Config.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace wms {

namespace {

void showSendFailure(int code, const QString &reason)
{
    // The first sentence is the same for every failure; only the code and the reason tell the
    // cases apart.
    QString text = QStringLiteral("Missing SendMail DLL file. Emailing disabled. Error Code: ") + QString::number(code);
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    titledBox(text, Msg::OkOnly);
}

// The SMTP login's password from the secret store; the configuration itself only holds a mask.
QString smtpPassword()
{
    const auto rows = ExecuteSQL(QStringLiteral("smtp_password_get"));
    return rows && !rows->isEmpty() ? rows->text(0, u"cfg_value") : QString();
}

QStringList existingFiles(const QString &attachment)
{
    QStringList files;
    // Entries that are blank, missing or folders are dropped without a message: "a.pdf; ;b.pdf"
    // with no b.pdf on disk yields only the absolute path of a.pdf.
    for (const QString &part : attachment.split(QLatin1Char(';'))) {
        const QFileInfo info(part.trimmed());
        if (!part.trimmed().isEmpty() && info.isFile())
            files << info.absoluteFilePath();
    }
    return files;
}

} // namespace

bool isAlertMailSubject(const QString &subject)
{
    // The first two subjects must match exactly, the third only at its start because an order
    // follows it. Case counts, so changing the wording where such a mail is composed makes it need
    // an attachment.
    return subject == u"EMAIL ORDER ALERT" || subject == u"INCOMING ORDERS ALERT"
        || subject.startsWith(u"Inadequate Stock - Order ");
}

bool Send_SMTP_Mail(const QString &smtpHost, const QString &senderName, const QString &senderAddress,
                    const QString &recipientName, const QString &recipients, const QString &subject,
                    const QString &message, const QString &attachment)
{
    letWindowsRepaint();
    SmtpServer server;
    server.login = Read_System_Config(QStringLiteral("SMTP_LOGIN_ID"), QString()).trimmed();

    if (smtpHost.isEmpty()) {
        Show_Message(QStringLiteral("SMTP Server not defined."), {}, Msg::Information);
        return false;
    }
    if (senderAddress.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Sender email not defined in User Profiles"), {}, Msg::Critical);
        return false;
    }
    const QString port = Read_System_Config(QStringLiteral("EMAIL_SMTP_PORT"), QString()).trimmed();
    // Starts as true because an empty setting never reaches toInt: empty gives port 25, "587"
    // gives 587, and "25a" clears the flag and is refused.
    bool portOk = true;
    server.port = port.isEmpty() ? 25 : port.toInt(&portOk);
    if (!portOk) {
        showSendFailure(MailSendResult::InvalidServer, QStringLiteral("EMAIL_SMTP_PORT is not a whole number."));
        letWindowsRepaint();
        return false;
    }
    server.host = smtpHost;
    // Without a login no password is fetched.
    if (!server.login.isEmpty())
        server.password = smtpPassword();

    MailMessage mail;
    mail.fromAddress = senderAddress.trimmed();
    mail.fromName = senderName;
    mail.recipientName = recipientName;
    mail.recipients = recipients;
    mail.subject = subject;
    mail.body = message;
    // Unlike existingFiles, this passes on names without looking whether the files exist.
    for (const QString &part : attachment.split(QLatin1Char(';')))
        if (!part.trimmed().isEmpty())
            mail.attachments << part.trimmed();

    WaitCursor wait;
    const MailSendResult result = SmtpClient::send(server, mail);
    // The password is overwritten as soon as the send returns, ahead of a failure box that may
    // stay open for long.
    server.password.fill(QLatin1Char('\0'));
    // Released before the failure box, so that the user does not have to answer it under a wait
    // cursor.
    wait.release();
    if (!result.sent) {
        showSendFailure(result.code, result.error);
        letWindowsRepaint();
        return false;
    }
    QApplication::beep();
    letWindowsRepaint();
    return true;
}

bool Send_Outlook_Mail(const QString &attachment, const QString &subject, const QString &body, QString &recipients)
{
    // The default is written into the caller's variable. The second check catches a default that
    // is blank too.
    if (recipients.trimmed().isEmpty())
        recipients = Read_System_Config(QStringLiteral("VMI_DEST_EMAIL"), QString());
    if (recipients.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Error! No recipient chosen."), Msg::OkOnly | Msg::Critical);
        return false;
    }
    // Each address becomes one argument of the mail client; one that could
    // pass for an option or carries anything but an address stops the mail.
    const QStringList addresses = SmtpClient::splitAddresses(recipients);
    for (const QString &address : addresses) {
        if (!SmtpClient::isValidAddress(address)) {
            Show_Message(QStringLiteral("Error! Invalid email address."), address, Msg::Critical);
            return false;
        }
    }

    // Added on this route only; an SMTP mail carries the body as it was passed.
    const QString text = body + QStringLiteral("\r\rSend by ") + signedOnUserName();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    const bool alert = isAlertMailSubject(subject);
    // A mailto: link carries no files, so without xdg-email the list stays empty. A mail that is
    // not an alert then ends at the next check, and only alerts get as far as the link.
    const QStringList files = program.isEmpty() ? QStringList() : existingFiles(attachment);
    if (!alert && files.isEmpty()) {
        titledBox(QStringLiteral("No attachment is selected \n\nPlease use your email program if sending normal email."), Msg::OkOnly | Msg::Critical);
        return false;
    }

    WaitCursor wait;
    if (!program.isEmpty()) {
        // The arguments go to the program as a list without a shell, so spaces and quotes in
        // subject or body need no quoting.
        QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject, QStringLiteral("--body"), text};
        for (const QString &file : files)
            args << QStringLiteral("--attach") << file;
        args << addresses;
        // Does not wait for the program: true means it was started, and what the user does with
        // the mail there is not known here.
        if (QProcess::startDetached(program, args))
            return true;
        Show_Message(QStringLiteral("The mail program could not be started: the mail was not sent."),
                     program, Msg::Critical);
        return false;
    }
    // No xdg-email: a mailto: link carries an alert without attachments.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(addresses.join(QLatin1Char(',')));
    QUrlQuery query;
    // Encoded by hand because QUrlQuery leaves separators as they are: a subject "A&B" would end
    // at the "A", while "A%26B" stays one value. The encoded text is plain ASCII, so fromLatin1
    // loses nothing.
    query.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    query.addQueryItem(QStringLiteral("body"), QString::fromLatin1(QUrl::toPercentEncoding(text)));
    url.setQuery(query);
    if (QDesktopServices::openUrl(url))
        return true;
    Show_Message(QStringLiteral("No mail program on this workstation: the mail was not sent."),
                 addresses.join(QStringLiteral(", ")), Msg::Critical);
    return false;
}

QString signedOnUserName()
{
    const SessionData *s = Current_Login();
    // A name of only spaces counts as none; otherwise the name is returned untrimmed.
    return s->User_Name.trimmed().isEmpty() ? s->User_ID : s->User_Name;
}

} // namespace wms
