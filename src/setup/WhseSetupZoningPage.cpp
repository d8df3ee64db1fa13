#include "setup/WhseSetupZoningPage.h"

#include "setup/frmLocationZoning.h"
#include "setup/frmWhseSetup.h"

#include "core/Config.h"
#include "core/FlexGrid.h"

#include <QGroupBox>

namespace wms {

WhseSetupZoningPage::WhseSetupZoningPage(frmWhseSetup *form)
    : WhseSetupPage(form, QStringLiteral("LOC_ZONE"))
{
}

QWidget *WhseSetupZoningPage::frame() const { return m_form->fraLocationZone; }

void WhseSetupZoningPage::showPage()
{
    m_form->fraLocationZone->raise();
    m_form->Location_Separator = Read_System_Config(QStringLiteral("LOC_SEPARATOR"), QString());
    m_form->zoningMap->Location_Separator = m_form->Location_Separator;
    m_form->zoningMap->pageSetUp();
    m_form->Grid->setRows(1);
}

} // namespace wms
