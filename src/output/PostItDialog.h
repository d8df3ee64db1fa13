#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// The notes on one document, and a new note: a reason code with a remark.
// Opened through the typed exchange with the "client" and "document_no" and,
// besides them, the "document_type" and "note_mandatory" ("Y": a note is
// mandatory); it keeps those two in the Tags of txtOrderNo and txtRemark. It
// answers (accepted) when a note was saved, or with the note optional when OK
// closed it, and gives "note_saved" even when closed without one: the opener
// of a mandatory note goes on only after an answer.
class frmPostIt : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmPostIt(QWidget *parent = nullptr);

    bool noteSaved() const { return m_saved; }
    bool noteMandatory() const;

    const RecordBinding &exchangeBinding() const override { return m_note; }
    void takeValues(const DialogValues &values) override;
    DialogValues givenValues() const override;

public slots:
    void cmdOK_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QLineEdit *txtClient;
    QLineEdit *txtOrderNo;
    QLineEdit *txtDate;
    QComboBox *cboReasonCode;
    QPlainTextEdit *txtRemark;
    FlexGrid *Grid;
    QPushButton *cmdOK;
    RecordBinding m_note; // the document and the new note

    void Load_PostIt_List();

    bool m_saved = false;
};

} // namespace wms
