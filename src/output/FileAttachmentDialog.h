#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// The files attached to one document, by path and remark. Opened through the
// typed exchange with the "document_type", "client" and "document_id". Attached files live in
// the attachment folder: a file outside it is refused when added, and a stored
// path that leads outside it is never opened. A double click opens a file in
// the desktop's viewer for its type, and only when it is an existing local file.
class frmFileAttachment : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmFileAttachment(QWidget *parent = nullptr);

    // The file-open dialog behind the path box's drop-down; answers the chosen
    // path, empty when cancelled.
    std::function<QString(QWidget *)> chooseFile;

    void cmdClear() override;

    const RecordBinding &exchangeBinding() const override { return m_document; }

    // The configuration's "ATTACHMENT_PATH", else "Attachments" in the data folder.
    static QString attachmentFolder();

public slots:
    void cmdUpdate_Click();
    void cmdRemove_Click();
    void Grid_Click();
    void Grid_DblClick();
    void cboAttachmentFile_DropDown();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QLineEdit *txtDocType;
    QLineEdit *txtClient;
    QLineEdit *txtDocID;
    QComboBox *cboAttachmentFile;
    QPlainTextEdit *txtRemark;
    FlexGrid *Grid;
    QLabel *lblNotes;
    QPushButton *cmdUpdate;
    QPushButton *cmdRemove;
    RecordBinding m_document;

    void Load_Attachment_List();

    int m_selectedRow = 0;
};

} // namespace wms
