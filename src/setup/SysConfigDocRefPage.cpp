// The document serials page of the configuration screen.
#include "setup/SysConfigDocRefPage.h"

#include "setup/SysConfigRules.h"

#include "core/NumberBox.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// A number box's value for a call: null when blank (the box was checked to
// hold a number before).
QVariant wholeNumber(const QLineEdit *box)
{
    // The cast drops any fraction, so "12.7" is sent as 12. Blank becomes null and not 0, which
    // keeps "no value" apart from a real zero.
    const QString t = box->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(qlonglong(t.toDouble()));
}
} // namespace

// The grids and the series group box are obtained from outside and only pointed to here; the entry
// controls are created here inside fraNumber. The controls must exist before the layout, the field
// bindings and the event handlers below can refer to them.
SysConfigDocRefPage::SysConfigDocRefPage(frmSystemConfig *form)
    : SystemConfigPage(form, QStringLiteral("DOC_REF"))
    , grdSeries(seriesGrid())
    , grdDocRef(docRefGrid())
    , txtSeqGroup(seqGroupBox())
{
    fraNumber = makeFrame(nullptr, QStringLiteral("fraNumber"), QStringLiteral("Document References"));
    // Not editable, so a document type can only be picked through the lookup. The order type is
    // editable, which lets it be blank or hold text outside its list.
    cboDocumentType = makeCombo(fraNumber, QStringLiteral("cboDocumentType"), false);
    cboOrderType = makeCombo(fraNumber, QStringLiteral("cboOrderType"), true,
                             QStringLiteral("Leave Blank if Document Type Control"));
    txtPrefix = makeLineEdit(fraNumber, QStringLiteral("txtPrefix"), 3, QStringLiteral("Max : 3 character"));
    txtAlpha = makeLineEdit(fraNumber, QStringLiteral("txtAlpha"), 1, QStringLiteral("1 character - only upper case alpha"));
    txtLastNumber = makeLineEdit(fraNumber, QStringLiteral("txtLastNumber"), 20,
                                 QStringLiteral("Reset of Last Number may result in system failure!"));
    takeNumbersOnly(txtLastNumber);
    txtRefLength = makeLineEdit(fraNumber, QStringLiteral("txtRefLength"), 2,
                                QStringLiteral("Reference Number Length - Minimum Prefix PLU Alpha PLUS 5"));
    takeNumbersOnly(txtRefLength);
    txtRemark = makeNamed<QPlainTextEdit>(fraNumber, QStringLiteral("txtRemark"));
    limitTextLength(txtRemark, 255);
    txtMaker = makeLineEdit(fraNumber, QStringLiteral("txtMaker"));
    txtLastUpdate = makeLineEdit(fraNumber, QStringLiteral("txtLastUpdate"));
    makeReadOnly(txtMaker);
    makeReadOnly(txtLastUpdate);
    txtPrefix->setAlignment(Qt::AlignCenter);
    txtAlpha->setAlignment(Qt::AlignCenter);
    txtRefLength->setAlignment(Qt::AlignCenter);
    txtLastNumber->setAlignment(Qt::AlignRight);
    txtRefLength->setText(QStringLiteral("8"));
    upperCaseTyping(txtPrefix);
    watchAlphaField(txtAlpha);

    auto *grid = new QGridLayout(fraNumber);
    addField(grid, 0, 0, QStringLiteral("Document Type"), cboDocumentType);
    addField(grid, 0, 1, QStringLiteral("Order Type"), cboOrderType);
    addField(grid, 1, 0, QStringLiteral("Prefix"), txtPrefix);
    addField(grid, 1, 1, QStringLiteral("Alpha"), txtAlpha);
    addField(grid, 2, 0, QStringLiteral("Last Number"), txtLastNumber);
    addField(grid, 2, 1, QStringLiteral("Length"), txtRefLength);
    addField(grid, 3, 0, QStringLiteral("Remarks"), txtRemark, 2);
    addField(grid, 4, 0, QStringLiteral("User ID"), txtMaker);
    addField(grid, 4, 1, QStringLiteral("Last Update"), txtLastUpdate);

    // Ties each box to a result column, so that Read_Doc_Serial can load or clear them together.
    // The two combo boxes are left out because they hold the key that the serial is looked up by.
    m_serial.bind(txtPrefix, QStringLiteral("prefix"))
        .bind(txtAlpha, QStringLiteral("alpha"))
        .bind(txtLastNumber, QStringLiteral("last_number"))
        .bind(txtRefLength, QStringLiteral("ref_length"))
        .bind(txtRemark, QStringLiteral("Remark"))
        .bind(txtMaker, QStringLiteral("maker"))
        .bind(txtLastUpdate, QStringLiteral("create_date"));

    // Opening the box runs the lookup in place of the combo's own list, and the page then reacts
    // to the type chosen there.
    cboDocumentType->onDropDown = [this] { cboDocumentType_DropDown(); };
    onFocusOut(txtPrefix, [this] { txtPrefix_LostFocus(); });
    onFocusIn(txtLastNumber, [this] { txtLastNumber_GotFocus(); });
}

QWidget *SysConfigDocRefPage::frame() const
{
    return fraNumber;
}

void SysConfigDocRefPage::showPage()
{
    Setup_Gridbox(QStringLiteral("SYSCONFIGDOCREF"), 2, grdDocRef);
    Load_Select_Option_Grid(grdSeries, QStringLiteral("SEQ_GROUP"), 1);
    // The group is chosen on this page: nothing the order-type page left in
    // the shared box is taken for a series group.
    m_group.clear();
    txtSeqGroup->clear();
    setTag(txtSeqGroup, QString());
    // The remembered highlight rows belong to the earlier contents of the grids, so they start
    // again at 0, which stands for no row.
    m_seriesRow = 0;
    m_docRefRow = 0;
}

// Row 0 is the heading, so a click counts only from row 1 on. Choosing a group sets the key that
// every later read, save and delete on this page sends.
void SysConfigDocRefPage::grdSeries_Click()
{
    if (grdSeries->Rows() < 2 || grdSeries->Row() < 1)
        return;
    // The form is emptied before the group changes, so a serial shown for the old group cannot be
    // saved under the new one.
    Clear_Doc_Serial();
    txtSeqGroup->setText(grdSeries->TextMatrix(grdSeries->Row(), 0));
    // Column 0 is the text shown to the user and column 1 the group code used in the calls.
    m_group = grdSeries->TextMatrix(grdSeries->Row(), 1).trimmed();
    setTag(txtSeqGroup, m_group);
    m_seriesRow = Highlight_Grid_Row(m_seriesRow, grdSeries);
    Load_Doc_Serials();
}

// Refills the list from the database and returns to the row the user was on. Without a group, or
// when the call gives no rows, only the heading is left.
void SysConfigDocRefPage::Load_Doc_Serials()
{
    // The row is read before the grid shrinks to its heading, since the old position cannot be
    // relied on afterwards.
    const int remembered = grdDocRef->Row();
    grdDocRef->setRows(1);
    if (!m_group.isEmpty()) {
        // With the group alone the procedure is asked for the whole list; Read_Doc_Serial adds the
        // document and order type to get one serial.
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("last_number_counter_get")).arg(m_group, C));
        if (rows) {
            for (int r = 0; r < rows->rowCount(); ++r) {
                // The order of the cells matters: grdDocRef_Click reads the document type from
                // column 0 and the order type from column 1.
                grdDocRef->AddItem(QStringList{rows->text(r, u"doc_type"), rows->text(r, u"ORDER_TYPE"),
                                               rows->text(r, u"prefix"), rows->text(r, u"alpha"),
                                               rows->text(r, u"last_number"), rows->text(r, u"ref_length"),
                                               rows->text(r, u"Remark"), rows->text(r, u"maker"),
                                               shortDateText(rows->value(r, u"create_date").toDate())}
                                       .join(u'\t'));
            }
        }
    }
    grdDocRef->setFixedRows(grdDocRef->Rows() > 1 ? 1 : 0);
    if (remembered > 0 && remembered < grdDocRef->Rows()) {
        // Keeps up to eleven rows visible above the remembered one: row 30 puts row 19 at the top,
        // while rows 1 to 11 start the view at row 1. A row that no longer exists, for example
        // after a delete, is not restored.
        grdDocRef->setTopRow(remembered <= 11 ? 1 : remembered - 11);
        grdDocRef->setRow(remembered);
    }
}

void SysConfigDocRefPage::grdDocRef_Click()
{
    const int row = grdDocRef->Row();
    if (row <= 0 || row >= grdDocRef->Rows())
        return;
    m_docRefRow = Highlight_Grid_Row(m_docRefRow, grdDocRef);
    const QString documentType = grdDocRef->TextMatrix(row, 0).trimmed();
    const QString orderType = grdDocRef->TextMatrix(row, 1).trimmed();
    Set_Combo_Text(cboDocumentType, documentType);
    // A row without a document type has no order type list to fill and no serial to read by type,
    // so only its order type is looked up in the present list.
    if (documentType.isEmpty()) {
        Find_In_List(orderType, cboOrderType);
        return;
    }
    // The order matters: fillOrderTypes empties the order type box, so the row's order type is
    // selected after it, and Read_Doc_Serial comes last because it reads both boxes.
    fillOrderTypes(documentType);
    Find_In_List(orderType, cboOrderType);
    Read_Doc_Serial();
}

void SysConfigDocRefPage::cboDocumentType_DropDown()
{
    Select_Parameter(QStringLiteral("DOCUMENT TYPE"), cboDocumentType);
    // Runs after every lookup, even one that leaves the type as it was; the order type is then
    // blanked and the serial read again.
    Document_Type_Changed();
}

void SysConfigDocRefPage::Document_Type_Changed()
{
    const QString documentType = cboDocumentType->currentText().trimmed();
    if (documentType.isEmpty())
        return;
    // This leaves the order type blank, so the read that follows asks for the serial of the whole
    // document type.
    fillOrderTypes(documentType);
    Read_Doc_Serial();
}

// The order types a serial of the document type may be kept for, with an
// empty first item (the serial of the whole document type).
void SysConfigDocRefPage::fillOrderTypes(const QString &documentType)
{
    emptyCombo(cboOrderType);
    // Undoes what the previous document type may have left behind: a locked order type box or the
    // longer prefix of carton numbers.
    cboOrderType->setEnabled(true);
    Set_Control_Locked(cboOrderType, false, 0);
    txtPrefix->setMaxLength(3);
    QString kind;
    switch (sysconfig::serialOrderTypes(documentType, &kind)) {
    case sysconfig::SerialOrderTypes::OrderKind:
        Load_Order_Type_Combo(cboOrderType, kind);
        break;
    case sysconfig::SerialOrderTypes::ProductGroups:
        Load_Parameter_Combo(cboOrderType, QStringLiteral("PRODUCT GROUP"), true);
        break;
    case sysconfig::SerialOrderTypes::CartonNo:
        // The limit must be raised before the serial is loaded, because a QLineEdit cuts text that
        // is longer than its limit. A prefix of eight characters is also what makes
        // txtPrefix_LostFocus lock the alpha box.
        txtPrefix->setMaxLength(8);
        Set_Control_Locked(cboOrderType, true, 1);
        break;
    case sysconfig::SerialOrderTypes::None:
        Set_Control_Locked(cboOrderType, true, 1);
        break;
    }
    // The blank choice is added only to a list that has entries; an empty list already means that
    // no order type applies.
    if (cboOrderType->count() > 0)
        cboOrderType->insertItem(0, QString());
    // Filling the list may have made an item current, so the selection and the text are both
    // cleared and the caller starts from a blank order type.
    cboOrderType->setCurrentIndex(-1);
    cboOrderType->setEditText(QString());
}

// One serial into the form. A document type without a serial yet starts a
// new one: its description as remark, the rest blank, so that nothing of the
// serial shown before is saved with it.
void SysConfigDocRefPage::Read_Doc_Serial()
{
    const QString documentType = cboDocumentType->currentText().trimmed();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("last_number_counter_get"))
                                     .arg(m_group, C)
                                     .arg(documentType, C)
                                     .arg(cboOrderType->currentText(), C));
    if (rows && !rows->isEmpty()) {
        m_serial.load(*rows);
        return;
    }
    // The length is one of the bound boxes, so it is saved before the clear and put back after it.
    // A length of 10 stays 10 for the new serial, and only a blank one falls back to 8.
    const QString length = txtRefLength->text();
    m_serial.clear();
    txtRefLength->setText(length.trimmed().isEmpty() ? QStringLiteral("8") : length);
    // A new serial starts counting from 0 instead of sending a null last number.
    txtLastNumber->setText(QStringLiteral("0"));
    const auto description = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec get_parameters"))
                                            .arg(QStringLiteral("DOCUMENT TYPE"), C)
                                            .arg(documentType, C));
    txtRemark->setPlainText(description && !description->isEmpty() ? description->text(0, u"Param_desc") : QString());
}

void SysConfigDocRefPage::txtPrefix_LostFocus()
{
    // More than seven characters fit only when fillOrderTypes has raised the limit to 8, which it
    // does for carton numbers. Such a serial gets length 18 and no alpha; with a prefix of 8, that
    // leaves 10 places for the number.
    if (txtPrefix->text().size() > 7) {
        txtRefLength->setText(QStringLiteral("18"));
        txtAlpha->clear();
        Set_Control_Locked(txtAlpha, true, 1);
    } else {
        // Frees the alpha box again after a long prefix. The length is left as it stands, even if
        // it was set to 18 before.
        Set_Control_Locked(txtAlpha, false, 0);
    }
}

// The room for the number depends on the prefix, the alpha and the length, which may have changed
// since the last visit, so the limit is worked out again each time the box gets the focus.
void SysConfigDocRefPage::txtLastNumber_GotFocus()
{
    const auto length = sysconfig::lengthForLastNumber(txtPrefix->text(), txtAlpha->text(), txtRefLength->text());
    // The comparison is on text, so "08" is rewritten as "8" while an equal length is left
    // untouched.
    if (QString::number(length.refLength) != txtRefLength->text().trimmed())
        txtRefLength->setText(QString::number(length.refLength));
    // At least one character stays possible even if the rule gives 0 or less. Lowering the limit
    // also cuts a longer number already in the box.
    txtLastNumber->setMaxLength(qMax(1, length.lastNumberMax));
}

void SysConfigDocRefPage::DocRefUpdate()
{
    if (m_group.isEmpty()) {
        titledBox(QStringLiteral("Please select series group."), Msg::Critical);
        return;
    }
    // This check must come before sendSerial, because wholeNumber converts the text without
    // testing whether it is a number. Blank boxes pass and are sent as null.
    if (!numberBoxesValid({txtLastNumber, txtRefLength}))
        return;
    sendSerial(false);
    // The list is read again whatever the outcome, so it shows what the database now holds even
    // after a refusal.
    Load_Doc_Serials();
}

// Sends the serial; a lowered last number is sent again only after a Yes.
bool SysConfigDocRefPage::sendSerial(bool lowerConfirmed)
{
    // Arguments go by position, so their order must stay that of the procedure. Returns true only
    // when the database reports the save as done; a missing answer, a No or a refusal gives false.
    Procedure_Call_Text call(QStringLiteral("last_number_counter_update"));
    call.arg(m_group, C)
        .arg(cboDocumentType->currentText(), C)
        .arg(cboOrderType->currentText(), C)
        .arg(txtRemark->toPlainText(), C)
        .arg(txtPrefix->text(), C)
        .arg(wholeNumber(txtLastNumber), N)
        .arg(wholeNumber(txtRefLength), N)
        .arg(signedOnUserId(), C)
        .arg(txtAlpha->text(), C);
    // The confirmation is an extra tenth argument, and the first attempt leaves it out altogether.
    if (lowerConfirmed)
        call.arg(QStringLiteral("Y"), C);
    const auto answer = Result_Protocol::of(ExecuteSQL(call));
    if (!answer.answered)
        return false;
    // Status 1 is a question, not a result. The second call has lowerConfirmed set and cannot
    // enter this branch, so the user is asked at most once; another status 1 would be shown as an
    // ordinary message.
    if (answer.SQLstatus == 1 && !lowerConfirmed) {
        if (askBox(answer.sqlmsg + QStringLiteral("\n") + answer.sqlmsg2, Msg::YesNo | Msg::Question | Msg::DefaultButton2)
            == Msg::Yes)
            return sendSerial(true);
        return false;
    }
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.done() ? Msg::Information : Msg::Critical);
    // The form is cleared only after a successful save, so a refused entry stays on screen to be
    // corrected.
    if (answer.done())
        Clear_Doc_Serial();
    return answer.done();
}

// Does nothing without a group and a document type. A blank order type is allowed, since it stands
// for the serial of the whole document type.
void SysConfigDocRefPage::Delete_Doc_Serial()
{
    if (m_group.isEmpty() || cboDocumentType->currentText().trimmed().isEmpty())
        return;
    // No is the default button, so pressing Enter by habit does not delete.
    if (askBox(QStringLiteral("Delete selected record?"), Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("last_number_counter_delete"))
                                                           .arg(m_group, C)
                                                           .arg(cboDocumentType->currentText(), C)
                                                           .arg(cboOrderType->currentText(), C)
                                                           .arg(signedOnUserId(), C)));
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.done() ? Msg::Information : Msg::Critical);
    if (answer.done())
        Clear_Doc_Serial();
    Load_Doc_Serials();
}

// Empties the form after a save, a delete or a change of group. The reference length is
// deliberately not in the list below, so it carries over to the next new serial, where
// Read_Doc_Serial keeps it.
void SysConfigDocRefPage::Clear_Doc_Serial()
{
    emptyCombo(cboDocumentType);
    // Only the selection and text go; the list of order types stays until fillOrderTypes replaces
    // it for another document type.
    cboOrderType->setCurrentIndex(-1);
    cboOrderType->setEditText(QString());
    // The casts give the braced list one element type, which the loop needs because txtRemark is a
    // QPlainTextEdit and the others are line edits.
    for (QWidget *box : {static_cast<QWidget *>(txtPrefix), static_cast<QWidget *>(txtAlpha),
                         static_cast<QWidget *>(txtLastNumber), static_cast<QWidget *>(txtRemark),
                         static_cast<QWidget *>(txtMaker), static_cast<QWidget *>(txtLastUpdate)})
        setControlText(box, QString());
}

} // namespace wms

#include "moc_SysConfigDocRefPage.cpp"
