#pragma once

#include "setup/WhseSetupPage.h"
#include "core/RecordBinding.h"
#include "core/RecordKey.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

class WhseSetupZonePage : public WhseSetupPage
{
    Q_OBJECT
public:
    explicit WhseSetupZonePage(frmWhseSetup *form);

    QWidget *frame() const override;
    void showPage() override;
    void loadList() override;
    void saveRecord() override;
    void deleteRecord() override;
    void clearRecord() override;
    void rowClicked(int row) override;

    static constexpr int MaxStationsPerType = 8;

    // The page's note on when zones may change (in the signed-on language).
    void Set_Page_Note();
    void Load_Zone_List();
    void Load_Station_Choices(FlexGrid *grid, const QString &warehouse, const QString &stationType);
    void Clear_Zone_Fields();
    void Clear_Zone_Options();
    void Load_Zone();
    void Load_Zone_Stations();
    void Save_Zone();
    int Save_Zone_Stations(FlexGrid *grid, const QString &stationType);
    void Delete_Zone();
    static qint16 Count_Ticked_Rows(const FlexGrid *grid);
    void tickStation(FlexGrid *grid);

private:
    QGroupBox *fraZone;
    QLineEdit *txtZoneCode, *txtZoneName, *txtPick, *txtDegreeFrom, *txtDegreeTo, *txtHumidity;
    QLineEdit *txtZoneArea, *txtZoneLocation, *txtZonePallet;
    LookupCombo *cboZoneType;
    QCheckBox *chkDefaultZone;
    QTabBar *tabPeriod;
    QGroupBox *fraAutoZoning, *fraAmbiance;
    FlexGrid *grdCheckIn, *grdDespatch;
    QLabel *lblZoneNote;

    // The zone record's fields as get_zone answers them (its code, period,
    // default tick and stations apart).
    RecordBinding m_fields;
    // The zone shown: a save under another code that names a stored zone asks first.
    RecordKey m_shown;

};

} // namespace wms
