#pragma once

#include "core/ScreenPage.h"

namespace wms {

class frmWhseSetup;

// One page of the warehouse setup screen, named by its tab key. A page builds
// its frame and keeps its controls under their given names; the screen hands
// the toolbar commands and the clicks on its shared list to the page in front.
class WhseSetupPage : public ScreenPage
{
    Q_OBJECT
public:
    WhseSetupPage(frmWhseSetup *form, const QString &key);

protected:
    frmWhseSetup *m_form;
};

} // namespace wms
