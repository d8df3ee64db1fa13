/*
 * Ties a setup page to its screen: the tab key goes to ScreenPage, the form pointer is kept, and
 * the accessors read the form's controls through it on each call, so every page works on the same
 * shared widgets.
 */
#include "setup/WhseSetupPage.h"

#include "setup/frmWhseSetup.h"

namespace wms {

WhseSetupPage::WhseSetupPage(frmWhseSetup *form, const QString &key)
    : ScreenPage(key, form)
    , m_form(form)
{
}

FlexGrid *WhseSetupPage::list() const
{
    return m_form->Grid;
}

QLineEdit *WhseSetupPage::whseBox() const
{
    return m_form->txtWhse;
}

QLineEdit *WhseSetupPage::descriptionBox() const
{
    return m_form->txtDescription;
}

QLineEdit *WhseSetupPage::selectedWhseBox() const
{
    return m_form->txtSelectedWhse;
}

QPushButton *WhseSetupPage::generateButton() const
{
    return m_form->cmdGenerate;
}

QGroupBox *WhseSetupPage::zoningFrame() const
{
    return m_form->fraLocationZone;
}

setup::LocationZoningMap *WhseSetupPage::zoningMap() const
{
    return m_form->zoningMap;
}

} // namespace wms

#include "moc_WhseSetupPage.cpp"
