#pragma once

#include "setup/WhseSetupPage.h"
#include "core/RecordBinding.h"
#include "core/RecordKey.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTabBar;

namespace wms {

class LookupCombo;

class WhseSetupStationPage : public WhseSetupPage
{
    Q_OBJECT
public:
    explicit WhseSetupStationPage(frmWhseSetup *form);

    QWidget *frame() const override;
    void showPage() override;
    void loadList() override;
    void saveRecord() override;
    void deleteRecord() override;
    void clearRecord() override;
    void rowClicked(int row) override;
    bool listsOnShow() const override { return false; } // the station tab fills it

    // The statuses a station may take.
    void Set_Status_Choices();
    QString currentTabKey() const;
    void tabStation_Click();
    void Load_Station_List();
    void Load_Station();
    // The station whose code the box shows.
    void Load_Typed_Station();
    QString stationRead() const;
    void Save_Station();
    void Update_Station();
    void Create_Stations();
    void Delete_Station();
    void Clear_Station();
    void cboArrivalDate_LostFocus();

private:
    QGroupBox *fraStation;
    QTabBar *tabStation;
    QLineEdit *txtStation, *txtStart, *txtEnd, *txtLength, *txtWidth, *txtHeight, *txtStackFactor;
    QLineEdit *txtShipmentNo, *txtContainerNo;
    LookupCombo *cboStationTask, *cboStationType, *cboPrefix, *cboStationStatus;
    LookupCombo *cboArrivalDate, *cboDepartDate;
    QCheckBox *chkAllocated;

    // The station record's fields as tms_station_master_get2 answers them (its
    // status, allocation tick and code apart).
    RecordBinding m_fields;
    // The station shown: a save under another code that names a stored
    // station asks first.
    RecordKey m_shown;

};

} // namespace wms
