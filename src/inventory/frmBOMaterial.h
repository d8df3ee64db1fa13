#pragma once

#include "core/Decimal.h"
#include "core/Screen.h"

#include <QHash>

class QGroupBox;
class QLineEdit;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Kitting - Bill of Materials": per client, the bill of materials of a set
// code: the master (description, version, currency, status and the set
// cost, which the database keeps from the lines) on the tab "SETCODE" and
// the component lines (component, unit, quantity per set, unit cost) on the
// tab "COMPONENT". Every toolbar command acts on the tab in front.
class frmBOMaterial : public Screen
{
    Q_OBJECT

public:
    explicit frmBOMaterial(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;

    void Print_Report(bool preview);
    void tabOption_Click();
    void cboClient_DropDown();
    void cboComponent_LostFocus();
    void mskQty_LostFocus();
    void grdSet_Click();
    void grdBOM_Click();

    void LoadBOMMaster();
    void LoadBOMDetail();

protected:
    void Form_Load() override;

private:
    void SetupBOMGrid(FlexGrid *grid);
    void BOMMasterUpdate();
    void BOMDetailUpdate();
    void BOMMasterDelete();
    void BOMDetailDelete();
    void ClearBOMMaster();
    void ClearBOMDetail();
    bool componentTab() const;
    // The key checks of the deletes; false (and the focus moved) on the first that fails.
    bool keysGiven(bool withComponent);

    QGroupBox *fraClient = nullptr, *fraSetList = nullptr, *fraComponent = nullptr;
    LookupCombo *cboClient = nullptr, *cboSetCode = nullptr, *cboStatus = nullptr, *cboCurrency = nullptr,
                *cboComponent = nullptr, *cboUOM = nullptr;
    QLineEdit *txtDescription = nullptr, *txtVersion = nullptr, *txtStandardCost = nullptr, *txtComponent = nullptr,
              *mskQty = nullptr, *txtUnitCost = nullptr;
    QTabBar *tabOption = nullptr;
    FlexGrid *grdSet = nullptr, *grdBOM = nullptr;

    QHash<QString, Decimal> m_storedCost; // the set cost of each set code as the database holds it
    QHash<QString, QString> m_setCurrency; // the currency of each set code's costs
    QList<QVariantList> m_bomValues;     // quantity and unit cost of each grid row, as read
    int m_lastSetRow = 0;
    int m_lastBomRow = 0;
    bool Client_Typed = false;
};

} // namespace wms
