#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wms {

class LookupCombo;

// The e-mail attachment screen: one e-mail with attached files to the
// address of a client, opened (modal) by the reports menu with the subject,
// message and exported report filled in.
class frmEmailSMTP : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    static constexpr int MaxMessageLength = 512;

    explicit frmEmailSMTP(QWidget *parent = nullptr);
    ~frmEmailSMTP() override;

    void cmdClear() override;
    void cmdHelp() override;

    // The mail's "subject", "message" and "attachment" (files joined by
    // ";"), which an opener may preset.
    const RecordBinding &exchangeBinding() const override { return m_mail; }

    // The handlers of the screen's controls.
    void cmdEmailSend_Click();
    void cmdBrowse_Click();
    void cboClient_DropDown();
    void cboClient_Click();
    // Adds one file to the attachments (what the browse dialog chose).
    void addAttachment(const QString &path);

protected:
    void Form_Load() override;

private:
    QGroupBox *fraEmail;
    LookupCombo *cboClient;
    QLineEdit *txtClient;
    QLineEdit *txtClientEmail;
    QLineEdit *txtSubject;
    QPlainTextEdit *txtMessage;
    QLineEdit *txtAttach;
    QPushButton *cmdBrowse;
    QPushButton *cmdEmailSend;
    QLabel *lblProgress;
    RecordBinding m_mail;

    bool Client_Typed = false;

};

} // namespace wms
