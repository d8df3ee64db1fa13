/*
 * Shows the location zoning frame as the LOC_ZONE page, reading the location separator and handing
 * it to the zoning map before the map sets itself up.
 */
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

QWidget *WhseSetupZoningPage::frame() const { return zoningFrame(); }

void WhseSetupZoningPage::showPage()
{
    zoningFrame()->raise();
    m_form->Location_Separator = Read_System_Config(QStringLiteral("LOC_SEPARATOR"), QString());
    zoningMap()->Location_Separator = m_form->Location_Separator;
    zoningMap()->pageSetUp();
    // Keeps only the heading, removing rows another page left.
    list()->setRows(1);
}

} // namespace wms

#include "moc_WhseSetupZoningPage.cpp"
