#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace wms {

namespace cartonlabel {
// The exchange keys of the dialog's fields.
inline const QString Client = QStringLiteral("client");
inline const QString ReceiptNo = QStringLiteral("receipt_no");
} // namespace cartonlabel

class FlexGrid;

// "Receipt Carton Label Utility": generates the carton labels of one
// receipt for the signed-on user, lets the operator select them and give
// them carton numbers, and prints or previews them.
class frmReceiptCartonLabel : public Dialog, public BoundDialog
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

    // The receipt comes in through the exchange (cartonlabel).
    const RecordBinding &exchangeBinding() const override { return m_exchange; }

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

    RecordBinding m_exchange;
    int m_highlightedRow = 0;
    bool m_generated = false;
};

} // namespace wms
