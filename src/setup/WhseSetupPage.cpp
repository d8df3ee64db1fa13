#include "setup/WhseSetupPage.h"

#include "setup/frmWhseSetup.h"

namespace wms {

WhseSetupPage::WhseSetupPage(frmWhseSetup *form, const QString &key)
    : ScreenPage(key, form)
    , m_form(form)
{
}

} // namespace wms

#include "moc_WhseSetupPage.cpp"
