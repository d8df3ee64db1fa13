#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// The exchange keys of the carton sorting dialog ("frmCartonPacking").
namespace cartonsorting {
inline const QString Client = QStringLiteral("client");
inline const QString SalesOrder = QStringLiteral("order_no");
inline const QString SourcePallet = QStringLiteral("source_pallet");
inline const QString DestPallet = QStringLiteral("dest_pallet");
// Not a field: the key of the picked line the cartons come from.
inline const QString PickedLine = QStringLiteral("picked_line");
} // namespace cartonsorting

// "Carton Sorting": the despatch screen's dialog that moves whole cartons of
// a sales order from a source pallet to a destination pallet. The opener
// gives the client, the order, the source pallet with its picked line's key
// and the destination pallet, pallets without their suffix, through
// exchangeWithDialog (keys above). Moves stay in the lists until "Process"
// records them all, with the repack of their quantity, or none.
class frmCartonPacking : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmCartonPacking(QWidget *parent = nullptr);

    void grdSource_Click();
    void grdDestination_Click();
    void cmdProcess_Click();

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QLineEdit *txtClient = nullptr, *txtSalesOrder = nullptr, *txtSourcePallet = nullptr, *txtDestPallet = nullptr;
    FlexGrid *grdSource = nullptr, *grdDestination = nullptr;
    QPushButton *cmdSelect = nullptr, *cmdUnselect = nullptr, *cmdProcess = nullptr;

    void Setup_Carton_Grids();
    void Load_Pallet_Cartons(FlexGrid *grid, const QString &pallet);
    static void moveRow(FlexGrid *from, FlexGrid *to, const QString &mark);

    RecordBinding m_exchange;
    bool m_listed = false;
};

} // namespace wms
