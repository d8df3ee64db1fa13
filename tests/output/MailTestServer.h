/*
 * Gives mail tests a real server to send to and a certificate for its STARTTLS mode. The
 * constructor picks a port, builds the command line and blocks until the child process prints
 * READY, so a test checks ready before it sends anything. Received mail comes back through the
 * file system: the child is told the folder, and message() waits there for a numbered JSON file.
 * The destructor ends the child in its body, before the members, the folder among them, are
 * destroyed.
 */
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace wms::test {

// A free loopback port, closed again at once for a server to take.
inline int freeLoopbackPort()
{
    // Port 0 makes the system choose an unused port. serverPort() has to be read while the probe
    // still listens, as it answers 0 otherwise.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Debian's python3 carries python3-aiosmtpd; another python3 first on PATH may not.
inline QString systemPython()
{
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    // Empty when there is no python3; the start then fails and ready stays false.
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// The SMTP server of tests/output/smtp_test_server.py on a loopback port,
// writing what it receives into a folder of its own.
class MailTestServer
{
public:
    struct Options
    {
        QString rejectRecipients; // e.g. "550 No such user"
        QString login;            // "user:password": authentication after STARTTLS
        QString certFile;
        QString keyFile;
    };

    explicit MailTestServer(const Options &options = {})
    {
        port = freeLoopbackPort();
        QStringList args{QStringLiteral(WMS_OUTPUT_TEST_DIR "/smtp_test_server.py"),
                         QStringLiteral("--port"), QString::number(port),
                         QStringLiteral("--maildir"), maildir.path()};
        if (!options.rejectRecipients.isEmpty())
            args << QStringLiteral("--reject-rcpt") << options.rejectRecipients;
        // The certificate and key go along only with a login; set without one they have no effect.
        if (!options.login.isEmpty())
            args << QStringLiteral("--login") << options.login << QStringLiteral("--cert") << options.certFile
                 << QStringLiteral("--key") << options.keyFile;
        // Kept apart so that error text does not mix with the output searched for READY and can be
        // added to startError.
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(systemPython(), args);
        // A child that never started leaves ready false and startError empty.
        if (!process.waitForStarted(5000))
            return;
        QElapsedTimer timer;
        timer.start();
        QByteArray out;
        while (timer.elapsed() < 15000 && process.state() == QProcess::Running) {
            process.waitForReadyRead(200);
            // Output is collected over the rounds, so a READY split between two reads is still
            // found.
            out += process.readAllStandardOutput();
            if (out.contains("READY")) {
                ready = true;
                return;
            }
        }
        // Reached when the child ended or 15 seconds passed without READY; its output followed by
        // its error text is the explanation.
        startError = QString::fromUtf8(out + process.readAllStandardError());
    }

    ~MailTestServer()
    {
        if (process.state() != QProcess::NotRunning) {
            // The child first gets the end of its standard input and 5 seconds to finish; only
            // after that is it killed.
            process.closeWriteChannel();
            if (!process.waitForFinished(5000)) {
                process.kill();
                process.waitForFinished(2000);
            }
        }
    }

    // The summary of the n-th message received (1 = first), waiting for it a little.
    QJsonObject message(int n, int waitMs = 5000) const
    {
        // Padded to three digits: 1 gives 001.json, 12 gives 012.json.
        const QString name = maildir.filePath(QStringLiteral("%1.json").arg(n, 3, 10, QLatin1Char('0')));
        QElapsedTimer timer;
        timer.start();
        while (!QFileInfo::exists(name) && timer.elapsed() < waitMs)
            QThread::msleep(20);
        QFile f(name);
        // A message that never came gives an empty object, and so does a file that is not valid
        // JSON.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    int messageCount() const
    {
        // Counts what is there now without waiting, so wait with message() first.
        return int(QDir(maildir.path()).entryList({QStringLiteral("*.json")}, QDir::Files).size());
    }

    QTemporaryDir maildir;
    QProcess process;
    int port = 0;
    bool ready = false;
    QString startError;
};

// A self-signed certificate for 127.0.0.1 made with the openssl tool; empty
// paths when the tool is missing.
struct TestCertificate
{
    QTemporaryDir dir;
    QString cert;
    QString key;

    TestCertificate()
    {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty())
            return;
        // Local until openssl has succeeded, so that cert and key are either both set or both
        // empty.
        const QString c = dir.filePath(QStringLiteral("cert.pem"));
        const QString k = dir.filePath(QStringLiteral("key.pem"));
        QProcess p;
        p.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                          QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                          QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                          QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                          QStringLiteral("-keyout"), k, QStringLiteral("-out"), c});
        if (p.waitForFinished(30000) && p.exitCode() == 0) {
            cert = c;
            key = k;
        }
    }
};

} // namespace wms::test
