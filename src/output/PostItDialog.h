#pragma once

#include "core/Dialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// The notes on one document, and a new note: a reason code with a remark.
// The opener presets txtClient, the Tag of txtOrderNo (document type),
// txtOrderNo (document number) and the Tag of txtRemark ("Y": a note is
// mandatory), then runs exec(). exec() answers Accepted when a note was saved
// (or, with the note optional, when OK closed the dialog) and Rejected when
// the dialog was closed without one: the opener of a mandatory note goes on
// only after Accepted.
class frmPostIt : public Dialog
{
    Q_OBJECT

public:
    explicit frmPostIt(QWidget *parent = nullptr);

    bool noteSaved() const { return m_saved; }
    bool noteMandatory() const;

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

    void Load_PostIt_List();

    bool m_saved = false;
};

} // namespace wms
