#pragma once

#include "core/Screen.h"

#include <QList>
#include <QVariant>

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Picks Zone Transfer": for one client, warehouse, pick date and pick zone,
// what the day's picks ask of the zone item by item against what is in it,
// on its way and free elsewhere; the marked rows become replenishments of
// whole pallets into the zone.
class frmPickZoneTransfer : public Screen
{
    Q_OBJECT

public:
    explicit frmPickZoneTransfer(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdClear() override;

    void Grid_Click();
    void cmdTransfer_Click();
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void cboPickZone_DropDown();

    // The mark a listed row arrives with: "N" when nothing is to transfer or
    // nothing is free to transfer, else "Y".
    static QString initialMark(const QString &qtyToTransfer, const QString &qtyAvailable);

protected:
    void Form_Load() override;

private:
    LookupCombo *cboClient = nullptr, *cboWarehouse = nullptr, *cboPickZone = nullptr;
    QDateEdit *dtpPickDate = nullptr;
    QCheckBox *chkListAll = nullptr;
    FlexGrid *Grid = nullptr;
    QPushButton *cmdTransfer = nullptr;
    // The quantity to transfer of each listed row as the listing answered it
    // (sent as a number, never read back from the shown text).
    QList<QVariant> m_qtyToTransfer;
    bool m_clientTyped = false;
};

} // namespace wms
