// The caption and language pages of the configuration screen.
#include "setup/SysConfigLanguagePages.h"

#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

// ---------------------------------------------------------------------------
// Captions.

SysConfigCaptionPage::SysConfigCaptionPage(frmSystemConfig *form)
    : SystemConfigPage(form, QStringLiteral("LANGUAGE"))
    , grdParameter(optionGrid())
    , lblParameter(parameterLabel())
    , Grid(codeGrid())
{
    // The frame is made with a null parent and handed out through frame(); the caption's text
    // boxes are created inside it.
    fraCaption = makeFrame(nullptr, QStringLiteral("fraCaption"));
    txtOrgName = makeLineEdit(fraCaption, QStringLiteral("txtOrgName"));
    // The default caption is half of the key the save sends, so it can come from a click in the
    // caption grid but not from typing.
    makeReadOnly(txtOrgName);
    txtUdName = makeLineEdit(fraCaption, QStringLiteral("txtUdName"));
    txtMessage = makeLineEdit(fraCaption, QStringLiteral("txtMessage"));
    // A fixed hint that sits in a read-only box across both columns under the two fields; no
    // method reads it back.
    txtMessage->setText(QStringLiteral("   Default Caption :  KEEP UDF Caption within default length"));
    makeReadOnly(txtMessage);
    auto *grid = new QGridLayout(fraCaption);
    addField(grid, 0, 0, QStringLiteral("Default Caption"), txtOrgName);
    addField(grid, 1, 0, QStringLiteral("Site Description"), txtUdName);
    grid->addWidget(txtMessage, 2, 0, 1, 2);

}

QWidget *SysConfigCaptionPage::frame() const
{
    return fraCaption;
}

// Starts the page with no language chosen: the language list is read again, the caption grid is
// laid out and the language label is emptied. Captions are not read until a language row is
// clicked.
void SysConfigCaptionPage::Load_Caption_Languages()
{
    Setup_Gridbox(QStringLiteral("SYSCONFIGLANG"), 0, grdParameter);
    // Keeps the header row alone, since the languages are appended below it and would otherwise
    // follow the rows of an earlier visit.
    grdParameter->setRows(1);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec get_validation_code"))
                                     .arg(QStringLiteral("code"), C)
                                     .arg(QStringLiteral("language"), C));
    if (rows) {
        // Each row has one cell, the code, which grdParameter_Click takes from column 0.
        for (int r = 0; r < rows->rowCount(); ++r)
            grdParameter->AddItem(rows->text(r, u"Code"));
    }
    // The header is fixed only when a row stands under it. Three languages give Rows() = 4 and one
    // fixed row; no languages, or no answer, give Rows() = 1 and none.
    grdParameter->setFixedRows(grdParameter->Rows() > 1 ? 1 : 0);
    Setup_Gridbox(QStringLiteral("SYSCONFIGUDF"), 1, Grid);
    // An empty label is the "no language chosen" state: UDFCaptionUpdate refuses to save while it
    // lasts.
    lblParameter->setText(QString());
    m_captionRow = 0;
}

// A language chosen (the screen has highlighted its row and put its code into
// lblParameter; its Clear follows).
void SysConfigCaptionPage::grdParameter_Click()
{
    // Row 0 is the header, so a click there, or in a grid without data rows, chooses nothing.
    if (grdParameter->Rows() < 2 || grdParameter->Row() < 1)
        return;
    // From here on the label is the language that Pick_Field_Caption and UDFCaptionUpdate send, so
    // it must be set before either of them runs.
    lblParameter->setText(grdParameter->TextMatrix(grdParameter->Row(), 0));
    fraCaption->setVisible(true);
    Load_Field_Captions(lblParameter->text());
}

// Fills the caption grid for one language. get_field_label with the language alone answers the
// list of pairs; Pick_Field_Caption calls the same procedure with a default caption added to get a
// single pair.
void SysConfigCaptionPage::Load_Field_Captions(const QString &language)
{
    Setup_Gridbox(QStringLiteral("SYSCONFIGUDF"), 1, Grid);
    // The remembered highlight belonged to the previous language's list and means nothing in the
    // new one.
    m_captionRow = 0;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_field_label")).arg(language.trimmed(), C));
    // The language grid is disabled while the rows are added and enabled again at the end, whether
    // or not the query answered. An early return put between the two calls would leave it
    // disabled.
    enableKeepingFocus(grdParameter, false);
    if (rows) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            QString orgName = rows->text(r, u"org_name");
            // Leading blanks are cut one character at a time and trailing ones stay, so "  Order
            // No " becomes "Order No ". The cut text is what the later read and save send as the
            // default caption.
            while (!orgName.isEmpty() && orgName.front().isSpace())
                orgName.remove(0, 1);
            // The cell order matters: Pick_Field_Caption reads the default caption from column 0,
            // and UDFCaptionUpdate writes the site text into column 1.
            Grid->AddItem(QStringList{orgName, rows->text(r, u"ud_name"), rows->text(r, u"Last_Update"),
                                      rows->text(r, u"maker")}
                              .join(u'\t'));
        }
    }
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    enableKeepingFocus(grdParameter, true);
}

// A caption chosen: its site text is read again; a pair that is no longer
// found leaves the site box empty, never with the text of another pair.
void SysConfigCaptionPage::Pick_Field_Caption()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    // The row highlighted before goes in and the row to remember comes back, so the result has to
    // be stored for the next click.
    m_captionRow = Highlight_Grid_Row(m_captionRow, Grid);
    txtOrgName->setText(Grid->TextMatrix(Grid->Row(), 0));
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_field_label"))
                                     .arg(lblParameter->text(), C)
                                     .arg(txtOrgName->text(), C));
    // No answer and an empty answer are treated alike here: both empty the site box.
    txtUdName->setText(rows && !rows->isEmpty() ? rows->text(0, u"ud_name") : QString());
}

// Saves the site text for the chosen language and default caption. A missing choice is refused
// first, then a blank text; after a successful save the grid cell is changed in place rather than
// the list being read again.
void SysConfigCaptionPage::UDFCaptionUpdate()
{
    // One reason is reported at a time, and a missing language takes precedence over a missing
    // caption.
    QString refusal;
    if (lblParameter->text().trimmed().isEmpty())
        refusal = QStringLiteral("Language not Selected");
    else if (txtOrgName->text().trimmed().isEmpty())
        refusal = QStringLiteral("Defualt caption not selected.");
    if (!refusal.isEmpty()) {
        titledBox(refusal, Msg::Critical);
        // A missing choice also empties both boxes, while the blank text refused below leaves the
        // chosen caption standing so the user can go on typing.
        clearRecord();
        return;
    }
    // A text of spaces alone counts as blank. The trim is for this test; the procedure gets the
    // text as typed.
    if (txtUdName->text().trimmed().isEmpty()) {
        refuseAt(txtUdName, QStringLiteral("User Defined Field Name CANNOT be BLANK!"), Msg::Critical);
        return;
    }
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_field_label"))
                                                           .arg(lblParameter->text(), C)
                                                           .arg(txtOrgName->text(), C)
                                                           .arg(txtUdName->text(), C)
                                                           .arg(signedOnUserId(), C)));
    if (!answer.answered)
        return;
    // The procedure's own message is shown for success and refusal alike, and done() merely picks
    // the icon.
    titledBox(answer.sqlmsg, answer.done() ? Msg::Information : Msg::Critical);
    // The current grid row may no longer be the one the boxes were filled from, so its column 0
    // must still match the saved caption before column 1 is overwritten.
    if (answer.done() && Grid->Row() > 0 && Grid->TextMatrix(Grid->Row(), 0) == txtOrgName->text())
        Grid->setTextMatrix(Grid->Row(), 1, txtUdName->text());
}

// The chosen language and the grid stay, so another caption can be picked straight away.
void SysConfigCaptionPage::clearRecord()
{
    txtOrgName->clear();
    txtUdName->clear();
}

// ---------------------------------------------------------------------------
// Language fonts.

SysConfigLanguagePage::SysConfigLanguagePage(frmSystemConfig *form)
    : SystemConfigPage(form, QStringLiteral("LANG_GROUP"))
{
    fraLanguage = makeFrame(nullptr, QStringLiteral("fraLanguage"), QStringLiteral("Language Setting"));
    cboLanguage = makeCombo(fraLanguage, QStringLiteral("cboLanguage"), true);
    upperCaseTyping(cboLanguage);
    txtFontType = makeLineEdit(fraLanguage, QStringLiteral("txtFontType"));
    // The font name is not typed; it comes from the language's record or from the font dialog, as
    // does the size below.
    makeReadOnly(txtFontType);
    cmdFont = makeButton(fraLanguage, QStringLiteral("cmdFont"), QStringLiteral("..."));
    describeButton(cmdFont, QStringLiteral("Font"));
    txtFontSize = makeLineEdit(fraLanguage, QStringLiteral("txtFontSize"));
    takeNumbersOnly(txtFontSize);
    makeReadOnly(txtFontSize);
    txtCharSet = makeLineEdit(fraLanguage, QStringLiteral("txtCharSet"), 3);
    takeNumbersOnly(txtCharSet);
    // A starting value. Choosing a language and clearing the page work on the font boxes and leave
    // this one as it is.
    txtCharSet->setText(QStringLiteral("3"));
    chkDBCS = makeCheck(fraLanguage, QStringLiteral("chkDBCS"), QStringLiteral("DBCS"));
    chkDBCS->setVisible(false);
    auto *grid = new QGridLayout(fraLanguage);
    addField(grid, 0, 0, QStringLiteral("Language Code"), cboLanguage);
    addField(grid, 1, 0, QStringLiteral("Font Type"), withButton(txtFontType, cmdFont));
    addField(grid, 2, 0, QStringLiteral("Font Size"), txtFontSize);
    addField(grid, 3, 0, QStringLiteral("CharSet"), txtCharSet);
    // The empty row under the four fields takes the spare height, which keeps the fields together
    // at the top.
    grid->setRowStretch(4, 1);

    // activated reports a choice by the user and not a change made in code, so clearRecord can
    // reset the combo without starting a query.
    connect(cboLanguage, &QComboBox::activated, this, [this] { cboLanguage_Click(); });
    connect(cmdFont, &QPushButton::clicked, this, [this] { cmdFont_Click(); });
}

QWidget *SysConfigLanguagePage::frame() const
{
    return fraLanguage;
}

void SysConfigLanguagePage::showPage()
{
    Load_Validation_Code_Combo(cboLanguage, QStringLiteral("Code"), QStringLiteral("Language"));
    // Clearing comes after the load, so the page opens with no language selected whatever the
    // filling of the combo left there.
    clearRecord();
}

void SysConfigLanguagePage::cboLanguage_Click()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_language")).arg(cboLanguage->currentText(), C));
    // A language without a font shows none of the language before.
    txtFontType->clear();
    txtFontSize->clear();
    if (!rows || rows->isEmpty())
        return;
    txtFontType->setText(rows->text(0, u"font_type"));
    txtFontSize->setText(rows->text(0, u"font_size"));
}

// Lets the user pick a font, makes sure some family is set, and passes the family on to the
// caption page's site box. The steps after the dialog run on Cancel too.
void SysConfigLanguagePage::cmdFont_Click()
{
    const QString before = txtFontType->text();
    bool chosen = false;
    QFont start(before);
    // An empty size box converts to 0, which is no valid point size for QFont; the default size is
    // then kept. "10.5" converts to 10.5 and is used.
    if (txtFontSize->text().toDouble() > 0)
        start.setPointSizeF(txtFontSize->text().toDouble());
    const QFont font = QFontDialog::getFont(&chosen, start, fraLanguage);
    if (chosen) {
        txtFontType->setText(font.family());
        txtFontSize->setText(QString::number(font.pointSizeF()));
    }
    if (txtFontType->text().trimmed().isEmpty())
        txtFontType->setText(before);
    // Reached when there was no font before and none was chosen. For a new language, Cancel leaves
    // both the box and the earlier value empty, so Tahoma is filled in.
    if (txtFontType->text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Font Type not specified. Default to Tahoma"), {}, Msg::Information);
        txtFontType->setText(QStringLiteral("Tahoma"));
    }
    // The box is null until setCaptionBox is called. Its font is copied and only the family
    // replaced, so its own size and weight stay.
    if (m_captionBox) {
        QFont boxFont = m_captionBox->font();
        boxFont.setFamily(txtFontType->text());
        m_captionBox->setFont(boxFont);
    }
}

// Saves the font; only a saved language has its captions prepared, and a
// refusal is shown as an error.
void SysConfigLanguagePage::Save_Language_Setting()
{
    if (!numberBoxesValid({txtCharSet}))
        return;
    const QString language = cboLanguage->currentText().trimmed();
    // An emptied box is sent as a null value, not as 0; "3" is sent as the number 3.
    const QString charSet = txtCharSet->text().trimmed();
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_language"))
                                                           .arg(language, C)
                                                           .arg(language, C)
                                                           .arg(txtFontType->text(), C)
                                                           .arg(txtFontSize->text(), C)
                                                           .arg(315, N)
                                                           .arg(signedOnUserId(), C)
                                                           .arg(QStringLiteral("N"), C)
                                                           .arg(charSet.isEmpty() ? QVariant() : QVariant(charSet.toInt()), N)));
    // Without an answer there is no procedure message to show, and the captions are not touched.
    if (!answer.answered)
        return;
    if (!answer.done()) {
        Show_Message(answer.sqlmsg, language, Msg::Critical);
        return;
    }
    // Runs before the success message, so the user sees that message once the longer caption work
    // is over.
    Load_New_Language_Captions(language);
    Show_Message(answer.sqlmsg, language, Msg::Information);
}

// Runs update_new_language for the language and meanwhile shows a wait text and a wait cursor. It
// also works without a main frame; the panel text is then skipped.
void SysConfigLanguagePage::Load_New_Language_Captions(const QString &language)
{
    MainFrame *frame = mainFrame();
    // The panel's present text is kept so that it can be put back afterwards.
    const QString kept = frame ? frame->panelText(2) : QString();
    if (frame)
        frame->setPanelText(2, QStringLiteral("Please wait. Loading captions..."));
    // Qt stacks override cursors, so this call needs its matching restore below; a return between
    // them would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Execute_Command(Procedure_Call_Text(QStringLiteral("update_new_language"))
                        .arg(language, C)
                        .arg(signedOnUserId(), C));
    QApplication::restoreOverrideCursor();
    if (frame)
        frame->setPanelText(2, kept);
}

void SysConfigLanguagePage::clearRecord()
{
    // The save reads the combo's text rather than its index, so the text is emptied along with the
    // selection.
    cboLanguage->setCurrentIndex(-1);
    cboLanguage->setEditText(QString());
    txtFontType->clear();
    txtFontSize->clear();
}

} // namespace wms

#include "moc_SysConfigLanguagePages.cpp"
