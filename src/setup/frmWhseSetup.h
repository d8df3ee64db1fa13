#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QGroupBox;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;

class LookupCombo;

namespace setup {
class LocationZoningMap;
} // namespace setup

class frmWhseSetup;

// The pages of the warehouse setup screen. Each builds its frame and keeps its
// controls under their given names; the screen routes the toolbar commands
// and the clicks on the shared list to the page in front.

class WhseSetupWarehousePage : public QObject
{
    Q_OBJECT
public:
    explicit WhseSetupWarehousePage(frmWhseSetup *form);

    QGroupBox *fraWarehouse;
    QGroupBox *fraAddress;
    QLineEdit *txtAddress, *txtBuilding, *txtStreet3, *txtTown, *txtPostCode, *txtPhone, *txtFax;
    LookupCombo *cboCountry, *cboState, *cboSeqGroup, *cboStatus, *cboWalkSeq, *cboPrinter;
    QCheckBox *chkCheckDigit, *chkAutoZone, *chkPalletMergePrompt;
    QLineEdit *txtHostWhse, *txtRemark, *txtArea, *txtGS1country, *txtGS1Company, *txtLastSSCC;
    QLineEdit *txtNumLocation, *txtNumPallet;
    QString warehouse_cfg;

    void Load_Warehouse_List();
    bool Get_Warehouse();
    void Update_Warehouse();
    void Delete_Warehouse();
    void Clear_Warehouse();

private:
    frmWhseSetup *m_form;
    // The facility record's fields (the code, description and flags aside).
    RecordBinding m_fields;
};

class WhseSetupStationPage : public QObject
{
    Q_OBJECT
public:
    explicit WhseSetupStationPage(frmWhseSetup *form);

    QGroupBox *fraStation;
    QTabBar *tabStation;
    QLineEdit *txtStation, *txtStart, *txtEnd, *txtLength, *txtWidth, *txtHeight, *txtStackFactor;
    QLineEdit *txtShipmentNo, *txtContainerNo;
    LookupCombo *cboStationTask, *cboStationType, *cboPrefix, *cboStationStatus;
    LookupCombo *cboArrivalDate, *cboDepartDate;
    QCheckBox *chkAllocated;

    QString currentTabKey() const;
    void tabStation_Click();
    void Load_Station_List();
    void Load_Station();
    void Save_Station();
    void Update_Station();
    void Create_Stations();
    void Delete_Station();
    void Clear_Station();
    void cboArrivalDate_LostFocus();

private:
    frmWhseSetup *m_form;
};

class WhseSetupZonePage : public QObject
{
    Q_OBJECT
public:
    explicit WhseSetupZonePage(frmWhseSetup *form);

    static constexpr int MaxStationsPerType = 8;

    QGroupBox *fraZone;
    QLineEdit *txtZoneCode, *txtZoneName, *txtPick, *txtDegreeFrom, *txtDegreeTo, *txtHumidity;
    QLineEdit *txtZoneArea, *txtZoneLocation, *txtZonePallet;
    LookupCombo *cboZoneType;
    QCheckBox *chkDefaultZone;
    QTabBar *tabPeriod;
    QGroupBox *fraAutoZoning, *fraAmbiance;
    FlexGrid *grdCheckIn, *grdDespatch;
    QLabel *lblZoneNote;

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
    frmWhseSetup *m_form;
};

class WhseSetupAislePage : public QObject
{
    Q_OBJECT
public:
    explicit WhseSetupAislePage(frmWhseSetup *form);

    QGroupBox *fraLocSetup, *fraLocationRange, *fraPhysical;
    LookupCombo *cboAisle, *cboStorage, *cboZone;
    QLineEdit *txtBay_Start, *txtBay_End, *txtLevel_Start, *txtLevel_End, *txtSlot_Start, *txtSlot_End;
    QLineEdit *txtPhyHeight, *txtPhyWidth, *txtPhyDepth, *txtUseHeight, *txtUseWidth, *txtUseDepth;
    QLabel *lblPhyVolume, *lblUseVolume, *lblLocNote;
    QLineEdit *txtWeight, *txtPalletUnit, *txtMaxSKU;
    QCheckBox *chkBonded, *chkDescend;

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
    void showPhysicalVolume();

    frmWhseSetup *m_form;
};

class WhseSetupLocationPage : public QObject
{
    Q_OBJECT
public:
    explicit WhseSetupLocationPage(frmWhseSetup *form);

    QGroupBox *fraLocMaint;
    FlexGrid *grdAisle;
    QLineEdit *txtAisle, *txtLocation, *txtCheckDigit;
    QLineEdit *txtLocPHeight, *txtLocPWidth, *txtLocPDepth, *txtLocPVolume;
    QLineEdit *txtLocUHeight, *txtLocUWidth, *txtLocUDepth, *txtLocUVolume;
    QLineEdit *txtLocWeight, *txtLocMaxPallet, *txtLocMaxSKU;
    LookupCombo *cboLocZone, *cboLocStorage, *cboLocStatus;
    QCheckBox *chkLocBonded;
    QPushButton *cmdSelectAll, *cmdSelectNone, *cmdFilter, *cmdUpdateSelected, *cmdUpdateCurrent;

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
    frmWhseSetup *m_form;
    // The location record's fields read from its row; the code lists pick
    // from their fixed items and the pallet volume is worked out.
    RecordBinding m_fields;
    int m_lastAisleRow = 0;
    QString m_aisleWarehouse; // the warehouse whose aisles grdAisle lists
};

class WhseSetupLitePage : public QObject
{
    Q_OBJECT
public:
    explicit WhseSetupLitePage(frmWhseSetup *form);

    QGroupBox *fraLite;
    QLineEdit *txtLiteLocation, *txtLiteHeight, *txtLiteWidth, *txtLiteDepth, *txtLiteVolume, *txtLiteWeight;
    LookupCombo *cboLiteZone, *cboLiteStatus;

    void setUpPage();
    void Load_Lite_List();
    void Load_Lite_Record();
    void Redefine_Lite_Location();
    void Delete_Lite_Location();
    void Clear_Lite_Fields();
    static double Volume(double width, double depth, double height);
    int keptRow() const { return m_keptRow; }

private:
    void dimensionChanged(QLineEdit *box);
    void weightChanged();

    frmWhseSetup *m_form;
    int m_keptRow = 0;
    // The attributes this page does not show, as the location holds them:
    // a save writes them back unchanged.
    QString m_checkDigit, m_palletUnit, m_multiSku, m_bonded, m_storage;
    QString m_phyHeight, m_phyWidth, m_phyDepth; // kept: the page shows the usable dimensions only
};

// The warehouse setup screen: warehouses, stations, zones, aisle definitions
// and generation, location maintenance (full and quick) and the zoning map,
// one page in front at a time. Opened in three modes by tag.
class frmWhseSetup : public Screen
{
    Q_OBJECT

public:
    explicit frmWhseSetup(QWidget *parent = nullptr);
    ~frmWhseSetup() override;

    QTabBar *tabPage;
    FlexGrid *Grid;
    QGroupBox *fraFacility;
    QLineEdit *txtWhse, *txtDescription, *txtSelectedWhse;
    QPushButton *cmdGenerate;
    QGroupBox *fraLocationZone;
    QVBoxLayout *leftColumn = nullptr;   // list, page frames, zoning map
    QVBoxLayout *pageFrames = nullptr;

    WhseSetupWarehousePage *warehousePage;
    WhseSetupStationPage *stationPage;
    WhseSetupZonePage *zonePage;
    WhseSetupAislePage *aislePage;
    WhseSetupLocationPage *locationPage;
    WhseSetupLitePage *litePage;
    setup::LocationZoningMap *zoningMap;

    QString Current_Page;
    int Aisle_Digit_Limit = 2;
    QString Location_Separator;

    void cmdGet() override;
    void cmdClear() override;
    void cmdDelete() override;
    void cmdSave() override;
    void cmdHelp() override;

    void tabPage_Click();
    void Refresh_Page_List();
    void Grid_Click();
    void Grid_DblClick();
    QString warehouse() const;
    // The last highlighted row of the page in front (for Highlight_Grid_Row).
    int &lastRow();
    void readAisleDigitLimit();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void buildLayout();
    void Set_Page_Notes();

    bool m_firstActivation = true;
    int m_lastRows[6] = {0, 0, 0, 0, 0, 0};
};

} // namespace wms
