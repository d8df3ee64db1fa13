/*
 * Shows the notes kept on one document and saves a new one through stored procedures. m_note ties
 * the client, document number, reason and remark to their fields, while the document type and the
 * mandatory flag travel through takeValues into Tags. Load_PostIt_List and cmdOK_Click both
 * identify the document by client, type and number, so these must be in place before either runs.
 * A successful save sets m_saved, which givenValues reports to the opener.
 */
#include "output/PostItDialog.h"

#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include "core/ControlState.h"
#include "core/ScreenKit.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "session/SessionGlobals.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

namespace {
constexpr int kRemarkLength = 255;
} // namespace

frmPostIt::frmPostIt(QWidget *parent)
    : Dialog(parent)
    , txtClient(new QLineEdit)
    , txtOrderNo(new QLineEdit)
    , txtDate(new QLineEdit)
    , cboReasonCode(new QComboBox)
    , txtRemark(new QPlainTextEdit)
    , Grid(new FlexGrid)
    , cmdOK(new QPushButton(QStringLiteral("OK")))
{
    setObjectName(QStringLiteral("frmPostIt"));
    setWindowTitle(QStringLiteral("Post It"));
    setLogsAccess(true);
    txtClient->setObjectName(QStringLiteral("txtClient"));
    txtOrderNo->setObjectName(QStringLiteral("txtOrderNo"));
    txtDate->setObjectName(QStringLiteral("txtDate"));
    cboReasonCode->setObjectName(QStringLiteral("cboReasonCode"));
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    Grid->setObjectName(QStringLiteral("Grid"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    // A reason code may be typed as well as picked; NoInsert keeps typed text from becoming a new
    // list entry.
    cboReasonCode->setEditable(true);
    cboReasonCode->setInsertPolicy(QComboBox::NoInsert);
    txtRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of writing a tab into the remark.
    txtRemark->setTabChangesFocus(true);
    // The remark holds at most 255 characters, as the note does.
    limitTextLength(txtRemark, kRemarkLength);
    // These three identify the note and are for reading only; the user fills in just the reason
    // and the remark.
    for (QLineEdit *locked : {txtClient, txtOrderNo, txtDate})
        Set_Control_Locked(locked, true);

    // The widgets were made without a parent. Putting them into the layout of this dialog gives
    // them one, so they are deleted with it.
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Client"), txtClient);
    fields->addRow(QStringLiteral("Reference"), txtOrderNo);
    fields->addRow(QStringLiteral("Date"), txtDate);
    fields->addRow(QStringLiteral("Reason Code"), cboReasonCode);
    fields->addRow(QStringLiteral("Remark"), txtRemark);
    layout->addLayout(fields);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    // The stretch of 1 gives the grid the spare height when the dialog grows.
    layout->addWidget(Grid, 1);
    resize(620, 480);

    connect(cmdOK, &QPushButton::clicked, this, &frmPostIt::cmdOK_Click);
    // The names are the keys of the exchange with the opener, and cmdOK_Click reads the fields
    // back by them, so a changed name must change in both places.
    m_note.bind(txtClient, QStringLiteral("client"))
        .bind(txtOrderNo, QStringLiteral("document_no"))
        .bind(cboReasonCode, QStringLiteral("reason_code"))
        .bind(txtRemark, QStringLiteral("remark"));
}

// A key the opener leaves out does not touch its Tag, so an absent "note_mandatory" does not reset
// an earlier one.
void frmPostIt::takeValues(const DialogValues &values)
{
    if (values.contains(QStringLiteral("document_type")))
        setTag(txtOrderNo, values.value(QStringLiteral("document_type")));
    if (values.contains(QStringLiteral("note_mandatory")))
        setTag(txtRemark, values.value(QStringLiteral("note_mandatory")));
}

DialogValues frmPostIt::givenValues() const
{
    return {{QStringLiteral("note_saved"), m_saved ? QStringLiteral("Y") : QStringLiteral("N")}};
}

bool frmPostIt::noteMandatory() const
{
    // Just a capital "Y" makes the note mandatory; an empty Tag or any other text leaves it
    // optional.
    return Tag(txtRemark) == u"Y";
}

void frmPostIt::Form_Load()
{
    Setup_Gridbox(QStringLiteral("POSTIT"), 1, Grid);
    // For display only: the date is neither bound to m_note nor passed to the save.
    txtDate->setText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    Load_Parameter_Combo(cboReasonCode, QStringLiteral("REASONCODE"), true);
    // The blank first entry makes "no reason" the starting choice, so OK does not save a code that
    // nobody picked.
    cboReasonCode->insertItem(0, QString());
    cboReasonCode->setCurrentIndex(0);
}

// Reads the list afresh at each activation.
void frmPostIt::Form_Activate()
{
    Load_PostIt_List();
}

void frmPostIt::Load_PostIt_List()
{
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("system_post_it_get"))
                        .arg(txtClient->text(), TypeCode::C)
                        .arg(Tag(txtOrderNo), TypeCode::C)
                        .arg(txtOrderNo->text(), TypeCode::C));
    // The top row is fixed as a heading only if another row follows it; with one row or none,
    // nothing is fixed.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    // The minimum height follows the screen ratio: at 1.5, 420 becomes 630.
    Grid->setRowHeightMin(int(420 * Globals().Height_Ratio));
}

// Checks a mandatory note, saves when there is a reason, then accepts. Each refusal returns early
// and leaves the dialog open.
void frmPostIt::cmdOK_Click()
{
    const QString reason = m_note.text(QStringLiteral("reason_code"));
    const QString remark = m_note.text(QStringLiteral("remark"));
    if (noteMandatory()) {
        if (reason.trimmed().isEmpty()) {
            Show_Message(QStringLiteral("Please specify reason code."), QStringLiteral("It is mandatory."), Msg::Information);
            return;
        }
        if (remark.trimmed().isEmpty()) {
            refuseAt(txtRemark, QStringLiteral("Please input remark."), QStringLiteral("It is mandatory."), Msg::Information);
            return;
        }
    }
    // Reached with a blank reason only when the note is optional. Nothing is saved then, not even
    // a typed remark, and OK simply closes the dialog.
    if (!reason.trimmed().isEmpty()) {
        // A refused note keeps the dialog open with what was typed.
        if (!Run_Procedure(Procedure_Call_Text(QStringLiteral("system_post_it_update"))
                               .arg(signedOnUserId(), TypeCode::C)
                               .arg(m_note.text(QStringLiteral("client")), TypeCode::C)
                               .arg(Tag(txtOrderNo), TypeCode::C)
                               .arg(m_note.text(QStringLiteral("document_no")), TypeCode::C)
                               .arg(reason, TypeCode::C)
                               .arg(remark, TypeCode::C),
                           true))
            return;
        // Set only after the procedure has succeeded, so the opener is never told of a note that
        // was refused.
        m_saved = true;
    }
    accept();
}

WMS_REGISTER_FORM(frmPostIt);

} // namespace wms

#include "moc_PostItDialog.cpp"
