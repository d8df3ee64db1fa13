#pragma once

#include "core/Screen.h"

#include <QList>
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

class WhseSetupPage;
class WhseSetupWarehousePage;
class WhseSetupStationPage;
class WhseSetupZonePage;
class WhseSetupAislePage;
class WhseSetupLocationPage;
class WhseSetupLitePage;
class WhseSetupZoningPage;

// The warehouse setup screen: warehouses, stations, zones, aisle definitions
// and generation, location maintenance (full and quick) and the zoning map,
// one page in front at a time (each a WhseSetupPage, in its own header).
// Opened in three modes by tag.
class frmWhseSetup : public Screen
{
    Q_OBJECT

public:
    explicit frmWhseSetup(QWidget *parent = nullptr);
    ~frmWhseSetup() override;

    WhseSetupWarehousePage *warehousePage;
    WhseSetupStationPage *stationPage;
    WhseSetupZonePage *zonePage;
    WhseSetupAislePage *aislePage;
    WhseSetupLocationPage *locationPage;
    WhseSetupLitePage *litePage;
    WhseSetupZoningPage *zoningPage;

    QString Current_Page; // the tab key of the page in front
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
    // The page in front; null when the tab names none.
    WhseSetupPage *currentPage() const;
    // The last highlighted row of the page in front (for Highlight_Grid_Row).
    int &lastRow();
    void readAisleDigitLimit();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // The pages reach the shell's shared parts (the list, the facility boxes,
    // the generate button and the zoning map) through their base class.
    friend class WhseSetupPage;

    void buildLayout();
    void Set_Page_Notes();

    QTabBar *tabPage;
    FlexGrid *Grid;
    QGroupBox *fraFacility;
    QLineEdit *txtWhse, *txtDescription, *txtSelectedWhse;
    QPushButton *cmdGenerate;
    QGroupBox *fraLocationZone;
    QVBoxLayout *leftColumn = nullptr; // list, page frames, zoning map
    QVBoxLayout *pageFrames = nullptr;
    setup::LocationZoningMap *zoningMap;

    bool m_firstActivation = true;
    QList<WhseSetupPage *> m_pages;
};

} // namespace wms
