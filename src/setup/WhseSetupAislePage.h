#pragma once

#include "setup/WhseSetupPage.h"
#include "core/RecordBinding.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace wms {

class LookupCombo;

class WhseSetupAislePage : public WhseSetupPage
{
    Q_OBJECT
public:
    explicit WhseSetupAislePage(frmWhseSetup *form);

    QWidget *frame() const override;
    void showPage() override;
    void loadList() override;
    void saveRecord() override;
    void deleteRecord() override;
    void clearRecord() override;
    void rowClicked(int row) override;
    bool marksRows() const override { return true; }
    void rowMarked(int row) override;

    // The page's note on overlapping ranges (in the signed-on language).
    void Set_Page_Note();
    void Load_Aisle_Definition_List();
    void Clear_Aisle_Fields();
    void Load_Aisle_Definition();
    void Save_Aisle_Definition();
    void Delete_Aisle_Definition();
    void toggleGenerateMark(int row);
    void cmdGenerate_Click();
    void cboAisle_Change();
    void storageChosen();

private:
    QGroupBox *fraLocSetup, *fraLocationRange, *fraPhysical;
    LookupCombo *cboAisle, *cboStorage, *cboZone;
    QLineEdit *txtBay_Start, *txtBay_End, *txtLevel_Start, *txtLevel_End, *txtSlot_Start, *txtSlot_End;
    QLineEdit *txtPhyHeight, *txtPhyWidth, *txtPhyDepth, *txtUseHeight, *txtUseWidth, *txtUseDepth;
    QLabel *lblPhyVolume, *lblUseVolume, *lblLocNote;
    QLineEdit *txtWeight, *txtPalletUnit, *txtMaxSKU;
    QCheckBox *chkBonded, *chkDescend;

    // The aisle definition's fields as get_aisle_definition answers them (its
    // aisle and first bay, ticks and the worked-out physical volume apart).
    RecordBinding m_fields;

    void showPhysicalVolume();

};

} // namespace wms
