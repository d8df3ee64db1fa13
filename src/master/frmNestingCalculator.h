#pragma once

#include "core/Dialog.h"

class QLineEdit;

namespace wms {

// "Nesting Factor Calculator": the share of their loose volume that nested
// units take, from the measures of a whole pack and of the loose units.
class frmNestingCalculator : public Dialog
{
    Q_OBJECT

public:
    explicit frmNestingCalculator(QWidget *parent = nullptr);

    void Calculate_Nesting_Factor();
    // Writes the factor into the caller's nesting factor box; false (with the
    // field rule's message) when the factor is not above 0 and at most 1.
    bool cmdOK_Click();

private:
    QLineEdit *txtWholeLength, *txtWholeWidth, *txtWholeHeight, *txtWholeVolume, *txtWholeQty;
    QLineEdit *txtLooseLength, *txtLooseWidth, *txtLooseHeight, *txtLooseVolume, *txtLooseQty;
    QLineEdit *txtFactor;

};

} // namespace wms
