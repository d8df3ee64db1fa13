/*
 * Declares the page that keeps location records: an aisle list, the fields of one location, and
 * buttons for filtering, selecting and updating. The overrides are what the setup screen calls on
 * the page in front, while the remaining public methods carry the page's own list, record and
 * update steps. All of them work on the same controls and on the shared list from the base class.
 */
#pragma once

#include "setup/WhseSetupPage.h"
#include "core/RecordBinding.h"

#include <QString>

// Forward declarations are enough because only pointers are held here; code that uses these
// controls includes their headers itself.
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;

class WhseSetupLocationPage : public WhseSetupPage
{
    Q_OBJECT
public:
    explicit WhseSetupLocationPage(frmWhseSetup *form);

    QWidget *frame() const override;
    void showPage() override;
    void loadList() override;
    void saveRecord() override;
    void deleteRecord() override;
    void clearRecord() override;
    void rowClicked(int row) override;
    bool marksRows() const override { return true; }

    void setUpPage();
    void Load_Aisle_List();
    void grdAisle_Click();
    void Load_Location_List();
    void Load_Location_Record();
    bool Validate_Location_Fields();
    void Copy_Location_Fields(int row);
    void cmdUpdateCurrent_Click();
    void cmdUpdateSelected_Click();
    void Mark_All_Rows(bool selected);
    void cmdFilter_Click();
    void Redefine_Locations();
    void Delete_Locations();
    void Clear_Location_Fields();

private:
    // These pointers have no initial value, so the constructor has to set them before another
    // method runs.
    QGroupBox *fraLocMaint;
    FlexGrid *grdAisle;
    QLineEdit *txtAisle, *txtLocation, *txtCheckDigit;
    QLineEdit *txtLocPHeight, *txtLocPWidth, *txtLocPDepth, *txtLocPVolume;
    QLineEdit *txtLocUHeight, *txtLocUWidth, *txtLocUDepth, *txtLocUVolume;
    QLineEdit *txtLocWeight, *txtLocMaxPallet, *txtLocMaxSKU;
    LookupCombo *cboLocZone, *cboLocStorage, *cboLocStatus;
    QCheckBox *chkLocBonded;
    QPushButton *cmdSelectAll, *cmdSelectNone, *cmdFilter, *cmdUpdateSelected, *cmdUpdateCurrent;

    // The location record's fields read from its row; the code lists pick
    // from their fixed items and the pallet volume is worked out.
    RecordBinding m_fields;
    int m_lastAisleRow = 0;
    QString m_aisleWarehouse; // the warehouse whose aisles grdAisle lists
};

} // namespace wms
