#pragma once

#include "core/Dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Receipt Carton Label Utility": generates the carton labels of one
// receipt for the signed-on user, lets the operator select them and give
// them carton numbers, and prints or previews them.
class frmReceiptCartonLabel : public Dialog
{
    Q_OBJECT

public:
    explicit frmReceiptCartonLabel(QWidget *parent = nullptr);

    void Generate_Carton_Labels();
    void Load_Carton_Labels();
    void setAllSelected(bool selected);
    void cmdSelect_Click();
    void grdLabel_Click();
    void cmdCartonLabel_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // Controls.
    QLineEdit *txtClient, *txtReceiptNo, *txtCartonNo;
    QCheckBox *chkPreview;
    FlexGrid *grdLabel;
    QPushButton *cmdSelectAll, *cmdUnSelectAll, *cmdSelect, *cmdCartonLabel;
    void addLabelRows(const class ResultSet &rows);

    int m_highlightedRow = 0;
    bool m_generated = false;
};

} // namespace wms
