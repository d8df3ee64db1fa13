/*
 * Checks and composes one e-mail, then hands it to libcurl to send over SMTP. SmtpClient::send
 * tests the server, addresses and attachments first, so bad input ends with one of our own codes
 * before libcurl is asked for. It then loads one curl handle with the connection, the envelope,
 * the header lines and the MIME parts, and runs it in a blocking call. The other functions turn
 * names, subjects and file names into header text that holds no line break. libcurl reads the
 * recipient, header and MIME structures while it sends, so they must live until easy_perform
 * returns.
 */
#include "output/MailSmtpClient.h"

#include "output/CurlLibrary.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimeZone>
#include <QUuid>


#include <memory>
#include <vector>

namespace wms {

namespace {

// One deleter type serves three kinds of libcurl object: unique_ptr picks the overload by pointer
// type and does not call it for null.
struct CurlDeleter
{
    // Only made after the library loaded.
    void operator()(CURL *c) const { curlLibrary()->easy_cleanup(c); }
    void operator()(curl_slist *l) const { curlLibrary()->slist_free_all(l); }
    void operator()(curl_mime *m) const { curlLibrary()->mime_free(m); }
};

// True for printable ASCII, 0x20 to 0x7e, which toLatin1 converts without loss. Empty text passes;
// a tab, a line break or "é" does not.
bool isPlainHeaderText(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 5322 date in English whatever the workstation's language.
QByteArray mailDate()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Minutes from UTC. For -210 the sign is "-", 210 / 60 gives 3 and 210 % 60 gives 30, so the
    // zone reads "-0330".
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

// A plain name goes out as a quoted string. Other names use the extended filename* form, where
// "é.pdf" becomes %C3%A9.pdf, so a line break in a name is percent-encoded too.
QByteArray attachmentDisposition(const QString &fileName)
{
    bool plain = isPlainHeaderText(fileName);
    if (plain) {
        QByteArray quoted = fileName.toLatin1();
        // Backslashes are doubled first; the other way round, the ones just put before the quotes
        // would be doubled as well.
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return "Content-Disposition: attachment; filename=\"" + quoted + '"';
    }
    return "Content-Disposition: attachment; filename*=UTF-8''"
           + fileName.toUtf8().toPercentEncoding();
}

// The name this workstation gives in its SMTP greeting. It becomes part of the URL in send, so a
// machine name that isValidHost refuses is replaced.
QString ehloName()
{
    const QString host = QSysInfo::machineHostName();
    return SmtpClient::isValidHost(host) ? host : QStringLiteral("localhost");
}

} // namespace

// Also used for display names. Since empty entries are dropped, "Ann;;Bob" gives two items, and
// positions after a gap move up.
QStringList SmtpClient::splitAddresses(const QString &text)
{
    QStringList out;
    for (const QString &part : text.split(QLatin1Char(';'))) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            out << address;
    }
    return out;
}

bool SmtpClient::isValidAddress(const QString &address)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[^\s<>()\[\],;:"@\\]+@[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$)"));
    // The pattern's $ also matches just before a final line feed, so control characters are
    // refused here before it runs.
    for (QChar c : address)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return !address.startsWith(QLatin1Char('-')) && pattern.match(address).hasMatch();
}

bool SmtpClient::isValidHost(const QString &host)
{
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z0-9]([A-Za-z0-9._-]*[A-Za-z0-9])?$)"));
    static const QRegularExpression ipv6(QStringLiteral(R"(^[0-9A-Fa-f:.]+$)"));
    // The IPv6 pattern checks characters, not structure, and counts only with a colon present, the
    // same sign by which send decides to add brackets. Neither pattern lets through a slash, "@",
    // "%" or blank that would change the URL.
    return name.match(host).hasMatch() || (host.contains(QLatin1Char(':')) && ipv6.match(host).hasMatch());
}

QByteArray SmtpClient::encodeHeaderText(const QString &text)
{
    QString flat = text;
    // The pair is replaced before the single characters, so that CR LF becomes one blank and not
    // two.
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Plain text holding "=?" is encoded all the same, because a mail reader could take it for an
    // encoded word.
    if (isPlainHeaderText(flat) && !flat.contains(QLatin1String("=?")))
        return flat.toLatin1();
    // Encoded words of at most 45 bytes of UTF-8 each, never splitting a character.
    QByteArray out;
    QByteArray chunk;
    // Writes the collected bytes as one word: 45 bytes make 60 base64 characters, and the 12
    // around them give 72, within the 75 that RFC 2047 allows. Readers drop the blank between two
    // encoded words, so the text joins up again.
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += ' ';
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (int i = 0; i < flat.size(); ++i) {
        QString one(flat.at(i));
        // Both halves of a surrogate pair are converted together; alone, neither half has a valid
        // UTF-8 form.
        if (flat.at(i).isHighSurrogate() && i + 1 < flat.size())
            one += flat.at(++i);
        const QByteArray bytes = one.toUtf8();
        // Thirty "é" are 60 bytes: 22 of them fill 44, the next would make 46, so a word is closed
        // there and the other 8 go into a second one.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

QByteArray SmtpClient::formatMailbox(const QString &name, const QString &address)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == address)
        return '<' + address.toUtf8() + '>';
    QByteArray shown;
    // Quoting keeps a name such as "Smith, John" whole, as its comma would otherwise separate two
    // mailboxes in the To line.
    if (isPlainHeaderText(trimmed) && !trimmed.contains(QLatin1String("=?"))) {
        shown = trimmed.toLatin1();
        shown.replace('\\', "\\\\").replace('"', "\\\"");
        shown = '"' + shown + '"';
    } else {
        shown = encodeHeaderText(trimmed);
    }
    return shown + " <" + address.toUtf8() + '>';
}

MailSendResult SmtpClient::send(const SmtpServer &server, const MailMessage &message)
{
    MailSendResult result;
    // Fills in the result and returns a copy with sent still false. A server reply stored earlier
    // is kept.
    auto fail = [&](int code, const QString &why) {
        result.code = code;
        result.error = why;
        return result;
    };

    const QString host = server.host.trimmed();
    if (!isValidHost(host))
        return fail(MailSendResult::InvalidServer, QStringLiteral("Invalid SMTP server name \"%1\".").arg(server.host));
    if (server.port < 1 || server.port > 65535)
        return fail(MailSendResult::InvalidServer, QStringLiteral("Invalid SMTP port %1.").arg(server.port));

    const QString from = message.fromAddress.trimmed();
    if (!isValidAddress(from))
        return fail(MailSendResult::InvalidAddress, QStringLiteral("Invalid sender address \"%1\".").arg(from));
    const QStringList recipients = splitAddresses(message.recipients);
    if (recipients.isEmpty())
        return fail(MailSendResult::NoRecipient, QStringLiteral("No recipient."));
    for (const QString &to : recipients)
        if (!isValidAddress(to))
            return fail(MailSendResult::InvalidAddress, QStringLiteral("Invalid recipient address \"%1\".").arg(to));

    // The files are checked before anything is sent: blank entries are skipped, and one missing or
    // unreadable file stops the whole mail.
    QStringList files;
    for (const QString &path : message.attachments) {
        if (path.trimmed().isEmpty())
            continue;
        QFileInfo info(path.trimmed());
        if (!info.isFile() || !info.isReadable())
            return fail(MailSendResult::MissingAttachment, QStringLiteral("Attachment not found: %1").arg(path));
        files << info.absoluteFilePath();
    }

    QString missing;
    const CurlLibrary *api = curlLibrary(&missing);
    if (!api)
        return fail(MailSendResult::LibraryFailure, missing);
    std::unique_ptr<CURL, CurlDeleter> curl(api->easy_init());
    if (!curl)
        return fail(MailSendResult::LibraryFailure, QStringLiteral("The mail library could not start."));
    CURL *c = curl.get();

    // Port 465 speaks TLS from the first byte (smtps). Other ports start in the clear and may
    // change over with STARTTLS.
    const bool implicitTls = server.port == 465;
    // Without brackets the colons of an IPv6 host would run into the one before the port.
    const QString hostPart = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    // libcurl takes the path of an SMTP URL as the name for its EHLO greeting.
    const QByteArray url = QStringLiteral("%1://%2:%3/%4")
                               .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), hostPart)
                               .arg(server.port)
                               .arg(ehloName())
                               .toUtf8();
    api->easy_setopt(c, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals for its timeouts, which would not suit a program with
    // several threads.
    api->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // curl_easy_setopt takes variadic arguments and reads a long here, so the int has to be
    // widened by hand.
    api->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(server.connectTimeoutSeconds));
    api->easy_setopt(c, CURLOPT_TIMEOUT, long(server.timeoutSeconds));
    // A login goes out only over TLS: STARTTLS is then required, not just tried.
    if (!implicitTls)
        api->easy_setopt(c, CURLOPT_USE_SSL, long(server.login.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    const QByteArray caFile = server.caFile.toLocal8Bit();
    if (!caFile.isEmpty())
        api->easy_setopt(c, CURLOPT_CAINFO, caFile.constData());

    QByteArray login = server.login.toUtf8();
    QByteArray password = server.password.toUtf8();
    if (!login.isEmpty()) {
        api->easy_setopt(c, CURLOPT_USERNAME, login.constData());
        api->easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray mailFrom = '<' + from.toUtf8() + '>';
    api->easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    std::unique_ptr<curl_slist, CurlDeleter> rcpt;
    for (const QString &to : recipients) {
        const QByteArray item = '<' + to.toUtf8() + '>';
        // slist_append returns the head of the list. The old head is released first, or reset
        // would free the very list it is about to hold.
        rcpt.reset(api->slist_append(rcpt.release(), item.constData()));
    }
    api->easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    // Display names pair with the addresses only when they line up one for one.
    const QStringList names = splitAddresses(message.recipientName);
    QList<QByteArray> mailboxes;
    // With three recipients and two names no name is used at all, since there is no telling which
    // recipient lacks one.
    for (int i = 0; i < recipients.size(); ++i)
        mailboxes << formatMailbox(names.size() == recipients.size() ? names.at(i) : QString(), recipients.at(i));

    // A checked address holds exactly one "@", so this is the whole domain.
    QByteArray domain = from.section(QLatin1Char('@'), 1).toUtf8();
    const QList<QByteArray> headerLines = {
        "Date: " + mailDate(),
        "From: " + formatMailbox(message.fromName, from),
        "To: " + mailboxes.join(", "),
        "Subject: " + encodeHeaderText(message.subject),
        "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + domain + '>',
    };
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    // Each item must be a single header line; the encoding and the address checks above keep line
    // breaks out of the values.
    for (const QByteArray &line : headerLines)
        headers.reset(api->slist_append(headers.release(), line.constData()));
    api->easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlDeleter> mime(api->mime_init(c));
    const QByteArray body = message.body.toUtf8();
    curl_mimepart *text = api->mime_addpart(mime.get());
    // The length is passed along, so the body does not end at a zero character inside it.
    api->mime_data(text, body.constData(), size_t(body.size()));
    api->mime_type(text, "text/plain; charset=UTF-8");
    api->mime_encoder(text, "quoted-printable");

    // curl opens each file itself while it sends and closes it again; files
    // that other screens hold open are never touched.
    QMimeDatabase types;
    // The last argument of mime_headers is 0, so the lists stay ours and are kept here until the
    // send is over. Growing the vector moves the pointers, not the lists.
    std::vector<std::unique_ptr<curl_slist, CurlDeleter>> partHeaders;
    for (const QString &file : files) {
        curl_mimepart *part = api->mime_addpart(mime.get());
        const QByteArray local = file.toLocal8Bit();
        api->mime_filedata(part, local.constData());
        // Goes by the file name alone, so the file is not opened to find its type.
        const QByteArray type = types.mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toLatin1();
        api->mime_type(part, type.isEmpty() ? "application/octet-stream" : type.constData());
        api->mime_encoder(part, "base64");
        partHeaders.emplace_back(
            api->slist_append(nullptr, attachmentDisposition(QFileInfo(file).fileName()).constData()));
        api->mime_headers(part, partHeaders.back().get(), 0);
    }
    api->easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    // Starts out empty so that the first character tells later whether libcurl wrote a message; if
    // not, the general text for the code is used.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    api->easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode rc = api->easy_perform(c);
    long reply = 0;
    api->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
    // Stored before the failure checks, so a refused mail carries the server's reply code too. It
    // stays 0 when no reply came.
    result.serverReply = int(reply);
    password.fill('\0');

    if (rc == CURLE_USE_SSL_FAILED)
        return fail(int(rc), QStringLiteral("The mail server %1 offers no encrypted connection (STARTTLS); "
                                            "the mail login is never sent without one, so the mail was not sent.")
                                 .arg(host));
    if (rc != CURLE_OK) {
        QString why = QString::fromUtf8(errorBuffer[0] ? errorBuffer : api->easy_strerror(rc));
        if (reply > 0)
            why += QStringLiteral(" (server reply %1)").arg(reply);
        if (server.password.size() >= 3)
            why.replace(server.password, QStringLiteral("****"));
        return fail(int(rc), why);
    }
    result.sent = true;
    return result;
}

} // namespace wms
