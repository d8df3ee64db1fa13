/*
 * Gives the pages of the system configuration screen their access to the form's state and shared
 * widgets, plus two field checks that a page can attach to its own boxes. The accessors read
 * through m_form at the moment of the call, so a page sees the menu row and parameter type
 * selected now, not those in force when it was built. The checks are static and keep no state:
 * each hooks a box's textChanged signal, and a refused text brings up a message and empties the
 * box.
 */
#include "setup/SystemConfigPage.h"

#include "setup/frmSystemConfig.h"

#include "core/Messages.h"
#include "core/ScreenKit.h"

#include <QLineEdit>

namespace wms {

SystemConfigPage::SystemConfigPage(frmSystemConfig *form, const QString &key)
    : ScreenPage(key, form)
    , m_form(form)
{
}

// Answers the key of the menu row shown, not the key given to the constructor; a page built with
// an empty key learns only here which group it is showing.
QString SystemConfigPage::pageKey() const { return m_form->Selected_Page; }
QString SystemConfigPage::pageTitle() const { return m_form->Selected_Page_Title; }
QString SystemConfigPage::selectedParameterType() const { return m_form->Selected_Parameter_Type; }
int SystemConfigPage::parameterCodeLength() const { return m_form->Parameter_Code_Length; }
// The form's cmdClear comes back into the page's clearRecord, so a clearRecord override must not
// call this.
void SystemConfigPage::clear() { m_form->cmdClear(); }

// The widgets handed out from here on are the form's members and are shared between pages: a page
// fills and reads them but does not own them.
QGroupBox *SystemConfigPage::parameterFrame() const { return m_form->fraParameter; }
FlexGrid *SystemConfigPage::optionGrid() const { return m_form->grdParameter; }
FlexGrid *SystemConfigPage::codeGrid() const { return m_form->Grid; }
QLabel *SystemConfigPage::parameterLabel() const { return m_form->lblParameter; }
QGroupBox *SystemConfigPage::paramFrame() const { return m_form->fraParam; }
QLineEdit *SystemConfigPage::codeBox() const { return m_form->txtCode; }
QLineEdit *SystemConfigPage::descriptionBox() const { return m_form->txtDescription; }
QComboBox *SystemConfigPage::valueBox() const { return m_form->cboValue; }
QLabel *SystemConfigPage::valueLabel() const { return m_form->lblValue; }
QLabel *SystemConfigPage::makerLabel() const { return m_form->lblMaker; }
QLabel *SystemConfigPage::updateLabel() const { return m_form->lblUpdate; }
QGroupBox *SystemConfigPage::stateFrame() const { return m_form->fraState; }
QComboBox *SystemConfigPage::countryBox() const { return m_form->cboCountry; }
QLineEdit *SystemConfigPage::stateCodeBox() const { return m_form->txtStateCode; }
QLineEdit *SystemConfigPage::stateNameBox() const { return m_form->txtStateName; }
QGroupBox *SystemConfigPage::procedureFrame() const { return m_form->fraProcedure; }
FlexGrid *SystemConfigPage::procedureGrid() const { return m_form->grdProcedure; }
QGroupBox *SystemConfigPage::docRefFrame() const { return m_form->fraDocRef; }
FlexGrid *SystemConfigPage::seriesGrid() const { return m_form->grdSeries; }
FlexGrid *SystemConfigPage::docRefGrid() const { return m_form->grdDocRef; }
QLineEdit *SystemConfigPage::seqGroupBox() const { return m_form->txtSeqGroup; }

void SystemConfigPage::watchAlphaField(QLineEdit *box)
{
    // Upper-casing is attached before the check, which accepts only A to Z in first place: "A1"
    // passes, "1A" is refused.
    upperCaseTyping(box);
    // A typed letter is upper-cased in place while this change is still being
    // announced with the text as typed, so the check reads the box itself.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString &) {
        const QString t = box->text().trimmed();
        // A blank text has to pass, because the clear() below fires textChanged again and would
        // otherwise raise the message a second time.
        if (t.isEmpty())
            return;
        const QChar first = t.at(0);
        if (first.unicode() >= 'A' && first.unicode() <= 'Z')
            return;
        Show_Message(QStringLiteral("Only upper case alpha is permitted."), QString(), Msg::Critical);
        box->clear();
    });
}

void SystemConfigPage::watchAllocationPriority(QLineEdit *box)
{
    // The box is also the connection's context object, so the connection ends with it and the
    // captured pointer is not used afterwards. The check runs on each change rather than on
    // leaving the field: "10" passes, and the next zero, making "100", is refused at once.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString &text) {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return;
        // toInt returns 0 on failure, so the flag tells unreadable text such as "1x" from a
        // number; "07" reads as 7 and passes.
        bool whole = false;
        const int value = t.toInt(&whole);
        if (whole && value >= 1 && value <= 99)
            return;
        Show_Message(QStringLiteral("Only value from 1 to 99 is accepted."), QStringLiteral("Allocation Priority"),
                     Msg::Critical);
        box->clear();
    });
}

} // namespace wms

#include "moc_SystemConfigPage.cpp"
