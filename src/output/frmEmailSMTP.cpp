/*
 * Builds a dialog that sends one mail to the address held for a client. Picking or defaulting a
 * client fills the address box, while subject, message and attachments sit in controls bound to
 * m_mail, so an opener can preset them by key and the send handler reads them back by the same
 * keys. Sending gathers the mail server settings, the address box and the bound texts into one
 * ReportMail and passes it to sendReportMail. Client_Typed links typing in the client box to the
 * next drop-down, which treats the text as a search only when the user typed it.
 */
#include "output/frmEmailSMTP.h"

#include "core/ScreenKit.h"
#include "output/ReportMail.h"

#include "core/Config.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmEmailSMTP);

frmEmailSMTP::frmEmailSMTP(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmEmailSMTP"));
    setWindowTitle(tr("Utility - Email Attachment"));
    setCaptionFromStatusBar(true);
    setLogsAccess(true);

    fraEmail = new QGroupBox(tr("Email Detail"), this);
    fraEmail->setObjectName(QStringLiteral("fraEmail"));
    cboClient = makeCombo(fraEmail, QStringLiteral("cboClient"));
    txtClient = new QLineEdit(fraEmail);
    txtClient->setObjectName(QStringLiteral("txtClient"));
    // The name follows from the client code and is not typed here; it goes out as the recipient
    // name.
    Set_Control_Enabled(txtClient, false, 1);
    txtClientEmail = new QLineEdit(fraEmail);
    txtClientEmail->setObjectName(QStringLiteral("txtClientEmail"));
    txtSubject = new QLineEdit(fraEmail);
    txtSubject->setObjectName(QStringLiteral("txtSubject"));
    txtMessage = new QPlainTextEdit(fraEmail);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtAttach = new QLineEdit(fraEmail);
    txtAttach->setObjectName(QStringLiteral("txtAttach"));
    Set_Control_Enabled(txtAttach, false, 1);
    cmdBrowse = new QPushButton(tr("Browse"), fraEmail);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdEmailSend = new QPushButton(tr("Send"), this);
    cmdEmailSend->setObjectName(QStringLiteral("cmdEmailSend"));
    cmdEmailSend->setToolTip(tr("Send the email"));
    // Qt makes push buttons in a dialog auto-default, so without this Enter in a line edit could
    // press Send on an unfinished mail.
    cmdEmailSend->setAutoDefault(false);
    cmdBrowse->setAutoDefault(false);
    lblProgress = new QLabel(tr("Progress.."), this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));

    auto *grid = new QGridLayout(fraEmail);
    grid->addWidget(new QLabel(tr("Client"), fraEmail), 0, 0);
    grid->addWidget(cboClient, 0, 1);
    grid->addWidget(txtClient, 0, 2, 1, 2);
    grid->addWidget(new QLabel(tr("Email Address"), fraEmail), 1, 0);
    grid->addWidget(txtClientEmail, 1, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Subject Header"), fraEmail), 2, 0);
    grid->addWidget(txtSubject, 2, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Message"), fraEmail), 3, 0, Qt::AlignTop);
    grid->addWidget(txtMessage, 3, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Attachment"), fraEmail), 4, 0);
    grid->addWidget(txtAttach, 4, 1, 1, 2);
    grid->addWidget(cmdBrowse, 4, 3);
    grid->setColumnStretch(2, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblProgress, 1);
    bottom->addWidget(cmdEmailSend);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraEmail);
    layout->addLayout(bottom);
    resize(560, 380);

    connect(cmdEmailSend, &QPushButton::clicked, this, &frmEmailSMTP::cmdEmailSend_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmEmailSMTP::cmdBrowse_Click);
    clientLookupBox(cboClient);
    showTypedClientName(cboClient, txtClient, [this] { cboClient_Click(); });
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // Qt emits activated only for a choice made by the user, so code that changes the client
    // itself has to call cboClient_Click, as Form_Load and cboClient_DropDown do.
    connect(cboClient, &QComboBox::activated, this, &frmEmailSMTP::cboClient_Click);
    connect(cboClient->lineEdit(), &QLineEdit::textEdited, this, [this] { Client_Typed = true; });
    // At most 512 characters of message.
    limitTextLength(txtMessage, MaxMessageLength);
    // These keys are read again in cmdEmailSend_Click, so a renamed key must change in both places
    // and in any opener that presets it.
    m_mail.bind(txtSubject, QStringLiteral("subject"))
        .bind(txtMessage, QStringLiteral("message"))
        .bind(txtAttach, QStringLiteral("attachment"));
}

frmEmailSMTP::~frmEmailSMTP() = default;

// Subject, message and attachments are left alone here, so values preset before loading survive.
void frmEmailSMTP::Form_Load()
{
    Default_Current_Client(cboClient, txtClient);
    if (!cboClient->currentText().trimmed().isEmpty())
        cboClient_Click();
    setWindowTitle(QStringLiteral("Utility - Email"));
    // The defaulted client does not count as typed, so the first drop-down starts from an empty
    // search.
    Client_Typed = false;
    lblProgress->setText(QString());
}

// Client, address and attachments stay as they are for the next mail.
void frmEmailSMTP::cmdClear()
{
    txtMessage->clear();
    txtSubject->clear();
    lblProgress->setText(QString());
}

void frmEmailSMTP::cmdHelp()
{
    Show_Help(QStringLiteral("frmEmailSMTP"), this);
}

// Typing "AB" and opening the list searches for "AB"; opening it again without typing empties the
// box first and searches with no text. The flag is dropped before the search, so each typed text
// serves one drop-down.
void frmEmailSMTP::cboClient_DropDown()
{
    if (!Client_Typed)
        cboClient->setEditText(QString());
    Client_Typed = false;
    QString search = cboClient->currentText();
    Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient);
    if (!cboClient->currentText().trimmed().isEmpty())
        cboClient_Click();
}

// Replaces whatever stands in the address box, including an address corrected by hand.
void frmEmailSMTP::cboClient_Click()
{
    txtClientEmail->setText(Get_Client_Field(cboClient->currentText(), QStringLiteral("email")));
}

// Builds the list in the form the binding hands on: "a.pdf" followed by "b.pdf" gives
// "a.pdf;b.pdf", and the first file gets no leading separator.
void frmEmailSMTP::addAttachment(const QString &path)
{
    if (txtAttach->text().trimmed().isEmpty())
        txtAttach->setText(path);
    else
        txtAttach->setText(txtAttach->text() + u';' + path);
}

void frmEmailSMTP::cmdBrowse_Click()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Attachment"));
    // A cancelled file dialog returns an empty path, which would otherwise add an empty entry to
    // the list.
    if (!path.isEmpty())
        addAttachment(path);
}

void frmEmailSMTP::cmdEmailSend_Click()
{
    lblProgress->setText(QStringLiteral("Please Wait. Sending..."));
    ReportMail mail;
    mail.smtpHost = Read_System_Config(QStringLiteral("EMAIL_SMTP_SERVER"), QString());
    mail.senderName = Read_System_Config(QStringLiteral("EMAIL_SENDER_NAME"), QString());
    mail.senderAddress = Read_System_Config(QStringLiteral("EMAIL_SENDER_EMAILADDRESS"), QString());
    if (txtClientEmail->text().isEmpty()) {
        Show_Message(QStringLiteral("No email address defined for client"), QString(), Msg::Information);
        return;
    }
    mail.recipientName = txtClient->text();
    mail.recipients = txtClientEmail->text();
    mail.subject = m_mail.text(QStringLiteral("subject"));
    // The signed-on user's name is added after a blank line as a signature. It comes on top of the
    // length limit of the message box, so the body sent can be longer than that limit.
    mail.message = m_mail.text(QStringLiteral("message")) + QStringLiteral("\n\n") + Get_User_Name(signedOnUserId());
    mail.attachments = m_mail.text(QStringLiteral("attachment"));
    // "Email Sent." only when the server took the mail; the sender has shown why not.
    lblProgress->setText(sendReportMail(mail) ? QStringLiteral("Email Sent.") : QString());
}

} // namespace wms

#include "moc_frmEmailSMTP.cpp"
