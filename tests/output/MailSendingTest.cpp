#include "output/MailAdvice.h"
#include "output/MailSending.h"
#include "output/MailTestServer.h"
#include "output/MailTestSupport.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Several different SMTP failures share this beginning, and what follows it depends on the error.
// The tests therefore compare only the start of the text.
const QString kFailure = QStringLiteral("Missing SendMail DLL file. Emailing disabled. Error Code: ");

class MailSendingTest : public MailOutputTest
{
protected:
    // The defaults are a usable sender and recipient, so a test spells out only the part it is
    // about.
    bool send(const QString &host, const QString &sender = QStringLiteral("clerk@w.example"),
              const QString &recipients = QStringLiteral("buyer@acme.example"))
    {
        return Send_SMTP_Mail(host, QStringLiteral("Clerk One"), sender, recipients, recipients,
                              QStringLiteral("Subject"), QStringLiteral("Body"), QString());
    }

    static bool waitForCall(const StandInProgram &program, int n = 1)
    {
        QElapsedTimer t;
        t.start();
        while (program.callCount() < n && t.elapsed() < 5000)
            QThread::msleep(20);
        return program.callCount() >= n;
    }
};

} // namespace

TEST_F(MailSendingTest, SentMailAnswersTrueAndRefusalsAnswerFalseWithTheirMessage)
{
    MailTestServer server;
    ASSERT_TRUE(server.ready) << server.startError.toStdString();
    // The setting has to name the port on which this server is listening.
    setConfig(QStringLiteral("EMAIL_SMTP_PORT"), QString::number(server.port));
    EXPECT_TRUE(send(QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(server.messageCount(), 1);

    MailTestServer::Options refuse;
    // In SMTP a reply starting with 5 is a permanent refusal.
    refuse.rejectRecipients = QStringLiteral("550 Mailbox unavailable");
    MailTestServer refusing(refuse);
    ASSERT_TRUE(refusing.ready);

    struct Case
    {
        const char *name;
        QString host;
        QString port;
        QString sender;
        QString message; // the start of the one message shown
        int style;
    };
    // An empty host has its own message, but a host of blanks counts as given and ends in the
    // general failure. A sender of blanks, by contrast, counts as undefined. The unreachable case
    // uses a free port, where no server should be listening.
    const QList<Case> cases = {
        {"no host", QString(), QString::number(refusing.port), QStringLiteral("c@w.example"),
         QStringLiteral("SMTP Server not defined."), Msg::Information},
        {"blank sender", QStringLiteral("127.0.0.1"), QString::number(refusing.port), QStringLiteral("  "),
         QStringLiteral("Sender email not defined in User Profiles"), Msg::Critical},
        {"port not a number", QStringLiteral("127.0.0.1"), QStringLiteral("25a"), QStringLiteral("c@w.example"), kFailure,
         Msg::OkOnly},
        {"recipient refused", QStringLiteral("127.0.0.1"), QString::number(refusing.port), QStringLiteral("c@w.example"),
         kFailure, Msg::OkOnly},
        {"server unreachable", QStringLiteral("127.0.0.1"), QString::number(freeLoopbackPort()),
         QStringLiteral("c@w.example"), kFailure, Msg::OkOnly},
        {"host of blanks", QStringLiteral("   "), QString::number(refusing.port), QStringLiteral("c@w.example"), kFailure,
         Msg::OkOnly},
    };
    for (const Case &c : cases) {
        // This database is gone at the end of each round, so the next round, or the line after the
        // loop, has to install another.
        RecordingDatabase local;
        installWorkingDatabase(&local);
        messages.clear();
        answerConfig(local, QStringLiteral("EMAIL_SMTP_PORT"), c.port);
        EXPECT_FALSE(send(c.host, c.sender)) << c.name;
        ASSERT_EQ(messages.boxes().size(), 1) << c.name;
        EXPECT_TRUE(messages.lastBox().text.startsWith(c.message)) << c.name << ": " << messages.lastBox().text.toStdString();
        // Only the icon and button bits are compared, so other style bits do not matter here.
        EXPECT_EQ(messages.lastBox().style & (Msg::IconMask | Msg::ButtonMask), c.style) << c.name;
    }
    installWorkingDatabase(&db);
    // None of the refused sends may have left a message behind, not even the one that got as far
    // as naming its recipient.
    EXPECT_EQ(refusing.messageCount(), 0);
}

TEST_F(MailSendingTest, TheStoredPasswordIsReadForTheLoginAndNeverShown)
{
    TestCertificate certificate;
    ASSERT_FALSE(certificate.cert.isEmpty());
    // This login matches the id from SMTP_LOGIN_ID and the password from smtp_password_get, so
    // wrong credentials are not what makes the send fail.
    MailTestServer::Options secure;
    secure.login = QStringLiteral("mailer:Pw-Only-Here-42");
    secure.certFile = certificate.cert;
    secure.keyFile = certificate.key;
    MailTestServer server(secure);
    ASSERT_TRUE(server.ready) << server.startError.toStdString();
    setConfig(QStringLiteral("EMAIL_SMTP_PORT"), QString::number(server.port));
    setConfig(QStringLiteral("SMTP_LOGIN_ID"), QStringLiteral("mailer"));
    db.answer(QStringLiteral("smtp_password_get"), {QStringLiteral("cfg_value")}, {{QStringLiteral("Pw-Only-Here-42")}});

    // The test certificate is not trusted by the system: the send fails
    // before the login goes out, and the failure never names the password.
    EXPECT_FALSE(send(QStringLiteral("127.0.0.1")));
    // One call shows that the password was fetched for this send, so its absence from the texts
    // below means something.
    EXPECT_EQ(db.callsTo(QStringLiteral("smtp_password_get")).size(), 1);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.startsWith(kFailure));
    for (const QString &text : messages.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("Pw-Only-Here-42")));
    // The recorded calls are searched as well, since a procedure call could carry the password
    // into the database.
    for (const QString &call : db.calls())
        EXPECT_FALSE(call.contains(QStringLiteral("Pw-Only-Here-42")));
    EXPECT_EQ(server.messageCount(), 0);
}

TEST_F(MailSendingTest, MailClientGetsTheMailAsArguments)
{
    StandInProgram client(QStringLiteral("xdg-email"));
    QTemporaryDir files;
    // The space in the name shows that the path arrives as one argument and is not split.
    const QString pdf = files.filePath(QStringLiteral("Interface File.csv"));
    {
        // The inner block closes the file, so its content is on disk before the mail is handed
        // over.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a,b\n");
    }
    setConfig(QStringLiteral("VMI_DEST_EMAIL"), QStringLiteral("vmi@client.example"));

    // Passed in empty and by reference: the function fills it with the address from
    // VMI_DEST_EMAIL.
    QString recipients;
    EXPECT_TRUE(Send_Outlook_Mail(pdf, QStringLiteral("Interface File Attached"), QStringLiteral("See file"), recipients));
    EXPECT_EQ(recipients, QStringLiteral("vmi@client.example"));
    ASSERT_TRUE(waitForCall(client));
    // Each option and its value are separate arguments, with the recipient last. The body arrives
    // with a closing line naming the user added to it.
    EXPECT_EQ(client.arguments(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Interface File Attached"),
                           QStringLiteral("--body"), QStringLiteral("See file\r\rSend by Clerk One"), QStringLiteral("--attach"),
                           pdf, QStringLiteral("vmi@client.example")}));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(MailSendingTest, MailClientRules)
{
    StandInProgram client(QStringLiteral("xdg-email"));
    const QString noAttachment =
        QStringLiteral("No attachment is selected \n\nPlease use your email program if sending normal email.");
    struct Case
    {
        const char *name;
        QString recipients;
        QString vmiDefault;
        QString subject;
        QString attachment;
        bool handedOver;
        QString message;
    };
    // Without an attachment only an alert subject gets through, and the comparison minds upper and
    // lower case: "INCOMING ORDERS ALERT" is handed over, "Incoming Orders Alert" is not. The last
    // address starts with "--", which the mail program could read as an option, so it is refused.
    const QList<Case> cases = {
        {"no recipient anywhere", QString(), QString(), QStringLiteral("X"), QString(), false,
         QStringLiteral("Error! No recipient chosen.")},
        {"not an alert, no attachment", QStringLiteral("a@b.example"), QString(), QStringLiteral("Interface File Attached"),
         QString(), false, noAttachment},
        {"attachment missing", QStringLiteral("a@b.example"), QString(), QStringLiteral("Interface File Attached"),
         QStringLiteral("/nonexistent/file.csv"), false, noAttachment},
        {"alert without attachment", QStringLiteral("a@b.example;c@d.example"), QString(),
         QStringLiteral("INCOMING ORDERS ALERT"), QString(), true, QString()},
        {"alert subject in another case", QStringLiteral("a@b.example"), QString(), QStringLiteral("Incoming Orders Alert"),
         QString(), false, noAttachment},
        {"address that looks like an option", QStringLiteral("--attach=/etc/passwd@x.example"), QString(),
         QStringLiteral("EMAIL ORDER ALERT"), QString(), false, QStringLiteral("Error! Invalid email address.")},
    };
    int calls = 0;
    for (const Case &c : cases) {
        RecordingDatabase local;
        installWorkingDatabase(&local);
        messages.clear();
        answerConfig(local, QStringLiteral("VMI_DEST_EMAIL"), c.vmiDefault);
        // A copy is needed because the function takes the recipients by reference and can change
        // them.
        QString recipients = c.recipients;
        EXPECT_EQ(Send_Outlook_Mail(c.attachment, c.subject, QStringLiteral("B"), recipients), c.handedOver) << c.name;
        if (c.handedOver) {
            ++calls;
            ASSERT_TRUE(waitForCall(client, calls)) << c.name;
        }
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.boxes().isEmpty()) << c.name;
        } else
            EXPECT_TRUE(messages.lastBox().text.startsWith(c.message)) << c.name << ": " << messages.lastBox().text.toStdString();
    }
    installWorkingDatabase(&db);
    // The waits above cover only expected calls. This pause gives a call that should not have
    // happened time to be recorded before the totals are compared.
    QThread::msleep(200);
    EXPECT_EQ(client.callCount(), calls);
    // The first five arguments are --utf8, --subject, the subject, --body and the body. With no
    // attachment the addresses come next, split at the semicolon.
    EXPECT_EQ(client.arguments(calls).mid(5), (QStringList{QStringLiteral("a@b.example"), QStringLiteral("c@d.example")}));
}

TEST_F(MailSendingTest, ConfiguredMethodIsTheMailClientOnlyForMapiAsStored)
{
    StandInProgram client(QStringLiteral("xdg-email"));
    MailTestServer server;
    ASSERT_TRUE(server.ready);
    // The two spellings differ only in case, yet one mail has to go to the server and one to the
    // client.
    for (const QString &method : {QStringLiteral("mapi"), QStringLiteral("MAPI")}) {
        RecordingDatabase local;
        installWorkingDatabase(&local);
        Globals().Email_Method = method;
        answerConfig(local, QStringLiteral("EMAIL_SMTP_SERVER"), QStringLiteral("127.0.0.1"));
        answerConfig(local, QStringLiteral("EMAIL_SMTP_PORT"), QString::number(server.port));
        // The SMTP way needs a sender address, and this answer supplies it from the employee's
        // record.
        local.answer(QStringLiteral("employee_master_field_get"), {QStringLiteral("email")}, {{QStringLiteral("c@w.example")}});
        QString recipients = QStringLiteral("a@b.example");
        EXPECT_TRUE(sendMailByMethod(QString(), QStringLiteral("EMAIL ORDER ALERT"), QStringLiteral("B"), recipients))
            << method.toStdString();
    }
    installWorkingDatabase(&db);
    // Two sends reported success, and one message here with one client call below accounts for
    // both.
    EXPECT_EQ(server.messageCount(), 1);
    EXPECT_TRUE(waitForCall(client, 1));
}
