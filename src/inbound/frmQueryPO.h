#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// The values the line picker takes and gives through exchangeWithDialog:
// client and order (its fields), the calling form and the receipt; it
// answers "SELECTED" under Answer when a line was chosen, and that line's
// cells 1 to 10 under lineCell(1) to lineCell(10).
namespace querypo {
inline const QString Client = QStringLiteral("client");
inline const QString PurchaseOrder = QStringLiteral("purchase_order");
inline const QString Caller = QStringLiteral("caller");
inline const QString Receipt = QStringLiteral("receipt");
inline const QString Answer = QStringLiteral("answer");
inline QString lineCell(int column) { return QStringLiteral("cell%1").arg(column); }
} // namespace querypo

// "Purchase Order Details": the open lines of one purchase order, for the
// receipt screen to take one line (Select) or to convert the whole order
// into the receipt (Convert To Receipt). Opened only through the pickers'
// Show_Query_PO, which gives client, order, calling form and receipt and
// reads the answer and the chosen line (keys above).
class frmQueryPO : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmQueryPO(QWidget *parent = nullptr);

    void Grid_Click();
    void cmdSelect_Click();
    void cmdAbort_Click();
    void cmdImportPO_Click();

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;
    DialogValues givenValues() const override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // Controls.
    QLineEdit *txtClient, *txtPO;
    FlexGrid *Grid;
    QPushButton *cmdSelect, *cmdAbort, *cmdImportPO;
    int m_highlightedRow = 0;
    QString m_receiptNo;
    RecordBinding m_exchange;
};

} // namespace wms
