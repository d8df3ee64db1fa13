#pragma once

#include "core/Dialog.h"

class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Purchase Order Details": the open lines of one purchase order, for the
// receipt screen to take one line (Select) or to convert the whole order
// into the receipt (Convert To Receipt). Opened only through the pickers'
// Show_Query_PO, which presets client, order and (in the Tag of txtPO) the
// receipt, and reads the Tag and current row of the grid afterwards.
class frmQueryPO : public Dialog
{
    Q_OBJECT

public:
    explicit frmQueryPO(QWidget *parent = nullptr);

    void Grid_Click();
    void cmdSelect_Click();
    void cmdAbort_Click();
    void cmdImportPO_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // Controls.
    QLineEdit *txtClient, *txtPO;
    FlexGrid *Grid;
    QPushButton *cmdSelect, *cmdAbort, *cmdImportPO;
    int m_highlightedRow = 0;
};

} // namespace wms
