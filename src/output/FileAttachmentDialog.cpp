/*
 * Lists, adds, removes and opens the files attached to one document, which is identified by its
 * locked type, client and ID. The grid is loaded on activation and again after an update or
 * removal call. Clicking a row copies its path and remark into the entry fields, and those fields
 * are what Update and Remove work from. Attaching and opening both test the path against
 * attachmentFolder() and go on with the result of pathInside(), not with the text as entered.
 */
#include "output/FileAttachmentDialog.h"

#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include "core/Config.h"
#include "core/ScreenKit.h"
#include "core/LookupCombo.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

namespace {

constexpr int kRemarkLength = 255;


} // namespace

frmFileAttachment::frmFileAttachment(QWidget *parent)
    : Dialog(parent)
    , chooseFile([](QWidget *owner) { return QFileDialog::getOpenFileName(owner, {}, attachmentFolder()); })
    , txtDocType(new QLineEdit)
    , txtClient(new QLineEdit)
    , txtDocID(new QLineEdit)
    , cboAttachmentFile(new LookupCombo)
    , txtRemark(new QPlainTextEdit)
    , Grid(new FlexGrid)
    , lblNotes(new QLabel)
    , cmdUpdate(new QPushButton(QStringLiteral("Update")))
    , cmdRemove(new QPushButton(QStringLiteral("Remove")))
{
    setObjectName(QStringLiteral("frmFileAttachment"));
    setWindowTitle(QStringLiteral("File Attachment"));
    setLogsAccess(true);
    txtDocType->setObjectName(QStringLiteral("txtDocType"));
    txtClient->setObjectName(QStringLiteral("txtClient"));
    txtDocID->setObjectName(QStringLiteral("txtDocID"));
    cboAttachmentFile->setObjectName(QStringLiteral("cboAttachmentFile"));
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    Grid->setObjectName(QStringLiteral("Grid"));
    lblNotes->setObjectName(QStringLiteral("lblNotes"));
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));

    // The three boxes are the document's identity and go into every procedure call here, so the
    // user cannot change them. Their values come in through the m_document binding.
    for (QLineEdit *locked : {txtDocType, txtClient, txtDocID})
        Set_Control_Locked(locked, true);
    m_document.bind(txtDocType, QStringLiteral("document_type"))
        .bind(txtClient, QStringLiteral("client"))
        .bind(txtDocID, QStringLiteral("document_id"));
    cboAttachmentFile->setEditable(true);
    cboAttachmentFile->setInsertPolicy(QComboBox::NoInsert);
    // The cast depends on the constructor having created a LookupCombo; the member's declared type
    // does not offer onDropDown.
    static_cast<LookupCombo *>(cboAttachmentFile)->onDropDown = [this] { cboAttachmentFile_DropDown(); };
    txtRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of being typed into the remark.
    txtRemark->setTabChangesFocus(true);
    limitTextLength(txtRemark, kRemarkLength);
    Grid->setToolTip(QStringLiteral("Double Click to view Document"));

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Document Type"), txtDocType);
    fields->addRow(QStringLiteral("Client"), txtClient);
    fields->addRow(QStringLiteral("Document ID"), txtDocID);
    fields->addRow(QStringLiteral("Attachment File Path and Name"), cboAttachmentFile);
    fields->addRow(QStringLiteral("Remark"), txtRemark);
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblNotes, 1);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdRemove);
    layout->addLayout(buttons);
    layout->addWidget(Grid, 1);
    resize(680, 480);

    connect(cmdUpdate, &QPushButton::clicked, this, &frmFileAttachment::cmdUpdate_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmFileAttachment::cmdRemove_Click);
    connect(Grid, &FlexGrid::cellClicked, this, &frmFileAttachment::Grid_Click);
    connect(Grid, &FlexGrid::cellDoubleClicked, this, &frmFileAttachment::Grid_DblClick);
}

void frmFileAttachment::Form_Load()
{
    Setup_Gridbox(QStringLiteral("FILEATTACH"), 0, Grid);
    lblNotes->setText(Translate(QStringLiteral("Double-click record to view file.")));
}

void frmFileAttachment::Form_Activate()
{
    Load_Attachment_List();
}

void frmFileAttachment::Load_Attachment_List()
{
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("file_attachment_get"))
                        .arg(txtDocType->text(), TypeCode::C)
                        .arg(txtClient->text(), TypeCode::C)
                        .arg(txtDocID->text(), TypeCode::C));
    // The heading is fixed only when at least one attachment follows it. The highlighted row is
    // then forgotten, because row numbers of the former list no longer apply.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    m_selectedRow = 0;
}

void frmFileAttachment::cmdClear()
{
    // Clears the entry fields only. The document's identity and the grid are left alone.
    cboAttachmentFile->clear();
    cboAttachmentFile->setEditText(QString());
    txtRemark->clear();
}

void frmFileAttachment::cboAttachmentFile_DropDown()
{
    // chooseFile is a replaceable function and may be unset. That case and a cancelled dialog both
    // give empty text, which leaves the box unchanged. Qt returns forward slashes, so on Windows
    // C:/docs/a.pdf is shown as C:\docs\a.pdf.
    const QString chosen = chooseFile ? chooseFile(this) : QString();
    if (!chosen.isEmpty())
        cboAttachmentFile->setEditText(QDir::toNativeSeparators(chosen));
}

QString frmFileAttachment::attachmentFolder()
{
    // The configured path comes first, then an Attachments folder below the login's data path:
    // D:/wms gives D:/wms/Attachments. Empty text means that no folder is set up, and then
    // attaching a named file and opening one are both refused.
    const QString configured = Get_Config_Text(QStringLiteral("ATTACHMENT_PATH")).trimmed();
    if (!configured.isEmpty())
        return configured;
    const QString data = Current_Login()->DataPath.trimmed();
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("Attachments"));
}

namespace {

void refuseOutsideFolder(const QString &path, const QString &folder)
{
    titledBox(QStringLiteral("Error opening ") + path + QStringLiteral(":\nThe file is not in the attachment folder ")
                           + (folder.isEmpty() ? QStringLiteral("(none is set up)") : folder) + u'.', Msg::OkOnly | Msg::Critical);
}

} // namespace

void frmFileAttachment::cmdUpdate_Click()
{
    // Only a file inside the attachment folder is attached, by its canonical
    // path; an empty path goes on to the procedure, which asks for one.
    const QString typed = cboAttachmentFile->currentText().trimmed();
    QString file = typed;
    if (!typed.isEmpty()) {
        const QString folder = attachmentFolder();
        // Empty text stands for refused, whether no folder is set up or the path leads outside it.
        // The isFile() test also turns away directories and names that do not exist. The message
        // shows the typed path, since file may be empty by then.
        file = folder.isEmpty() ? QString() : pathInside(folder, typed);
        if (file.isEmpty() || !QFileInfo(file).isFile()) {
            refuseOutsideFolder(typed, folder);
            return;
        }
    }
    const bool saved = Run_Procedure(Procedure_Call_Text(QStringLiteral("file_attachment_update"))
                                         .arg(signedOnUserId(), TypeCode::C)
                                         .arg(txtDocType->text(), TypeCode::C)
                                         .arg(txtClient->text(), TypeCode::C)
                                         .arg(txtDocID->text(), TypeCode::C)
                                         .arg(file, TypeCode::C)
                                         .arg(txtRemark->toPlainText(), TypeCode::C),
                                     true);
    // The list is fetched again even when the procedure refused, so the grid shows what is stored
    // now.
    Load_Attachment_List();
    // A refused attachment keeps the path and remark for another try.
    if (saved)
        cmdClear();
}

void frmFileAttachment::cmdRemove_Click()
{
    // The entry is found by the text in the box, sent as it stands. No folder test is made, so an
    // entry can be removed even if its file has gone or the folder setting has changed.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("file_attachment_delete"))
                      .arg(signedOnUserId(), TypeCode::C)
                      .arg(txtDocType->text(), TypeCode::C)
                      .arg(txtClient->text(), TypeCode::C)
                      .arg(txtDocID->text(), TypeCode::C)
                      .arg(cboAttachmentFile->currentText(), TypeCode::C),
                  false);
    Load_Attachment_List();
    // The fields are cleared whatever the outcome, unlike after a refused update.
    cmdClear();
}

void frmFileAttachment::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    // A result below 1 means no attachment row is chosen, and the entry fields keep their
    // contents. Otherwise column 0 supplies the path and column 1 the remark.
    m_selectedRow = Highlight_Grid_Row(m_selectedRow, Grid);
    if (m_selectedRow < 1)
        return;
    cboAttachmentFile->setEditText(Grid->TextMatrix(m_selectedRow, 0));
    txtRemark->setPlainText(Grid->TextMatrix(m_selectedRow, 1));
}

void frmFileAttachment::Grid_DblClick()
{
    // Goes by the grid's own current row, not by m_selectedRow, so it does not depend on
    // Grid_Click() having run. Row 0 is the heading and is never opened.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    const QString path = Grid->TextMatrix(Grid->Row(), 0).trimmed();
    // The desktop opens an existing file of the attachment folder; the path
    // never becomes a command, and one that leads elsewhere is not opened.
    if (path.isEmpty())
        return;
    // The stored path is tested against the folder as it is set up now, so an entry made under an
    // earlier setting can be refused here.
    const QString folder = attachmentFolder();
    const QString file = folder.isEmpty() ? QString() : pathInside(folder, path);
    if (file.isEmpty()) {
        refuseOutsideFolder(path, folder);
        return;
    }
    Open_File_Viewer(file, folder);
}

WMS_REGISTER_FORM(frmFileAttachment);

} // namespace wms

#include "moc_FileAttachmentDialog.cpp"
