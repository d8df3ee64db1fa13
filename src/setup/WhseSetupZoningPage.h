#pragma once

#include "setup/WhseSetupPage.h"

namespace wms {

// The LOC_ZONE page: the zoning map of the warehouse, which covers the
// shared list and the page area.
class WhseSetupZoningPage : public WhseSetupPage
{
    Q_OBJECT
public:
    explicit WhseSetupZoningPage(frmWhseSetup *form);

    QWidget *frame() const override;
    bool usesList() const override { return false; }
    void showPage() override;
};

} // namespace wms
