#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wms {

// The mail server one message goes to.
struct SmtpServer
{
    QString host;
    int port = 25;
    QString login;      // empty: the server is used without authentication
    QString password;   // never logged, shown or kept beyond the send
    QString caFile;     // certificates to trust for STARTTLS besides the system's; optional
    int connectTimeoutSeconds = 30;
    int timeoutSeconds = 300;
};

// One e-mail as the screens compose it.
struct MailMessage
{
    QString fromAddress;
    QString fromName;
    QString recipients;      // addresses separated by ";"
    QString recipientName;   // display names separated by ";", or the addresses again
    QString subject;
    QString body;            // sent exactly as given
    QStringList attachments; // full paths of files to attach
};

struct MailSendResult
{
    // Our own failure codes sit above libcurl's.
    static constexpr int InvalidServer = 1001;
    static constexpr int InvalidAddress = 1002;
    static constexpr int NoRecipient = 1003;
    static constexpr int MissingAttachment = 1004;
    static constexpr int LibraryFailure = 1005;

    bool sent = false;
    int code = 0;      // libcurl's error code, or one of ours above
    int serverReply = 0; // the last SMTP reply code, when there was one
    QString error;     // why the mail did not go out; never holds the password
};

// Sends mail over SMTP with libcurl: STARTTLS whenever the server offers it,
// and required when a login is given (the login never goes out in the clear:
// without TLS the mail is not sent); authentication when a login is given, the body as UTF-8 text and every
// attachment as a MIME part of its own. The send is synchronous.
class SmtpClient
{
public:
    static MailSendResult send(const SmtpServer &server, const MailMessage &message);

    // Addresses of a ";"-separated list, trimmed, empty entries dropped.
    static QStringList splitAddresses(const QString &text);
    // A plain address: local part, "@", domain; no blanks, brackets, quotes or control characters.
    static bool isValidAddress(const QString &address);
    // A header text as RFC 2047 words when it needs them; line breaks never survive.
    static QByteArray encodeHeaderText(const QString &text);
    // "Name <address>" with the name encoded or quoted as needed.
    static QByteArray formatMailbox(const QString &name, const QString &address);
    static bool isValidHost(const QString &host);
};

} // namespace wms
