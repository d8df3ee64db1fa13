#include "setup/WhseSetupPage.h"

#include "setup/frmWhseSetup.h"

namespace wms {

WhseSetupPage::WhseSetupPage(frmWhseSetup *form, const QString &key)
    : QObject(form)
    , m_form(form)
    , m_key(key)
{
}

} // namespace wms

#include "moc_WhseSetupPage.cpp"
