#pragma once

#include "core/Screen.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QTabBar;

namespace wms {

class FlexGrid;

namespace setup {

// The level map of a warehouse, by zone or by status: one row per bay and
// slot of the level, one column per aisle. A click re-zones one location into
// the legend's current zone, or toggles it between available and blocked; the
// database changes at once. The warehouse setup screen's zoning page and the
// location zoning screen both carry it; `standalone` marks the second.
class LocationZoningMap : public QObject
{
    Q_OBJECT

public:
    LocationZoningMap(QWidget *parentWidget, QWidget *form, bool standalone);

    QWidget *container() const { return m_container; }

    std::function<QString()> warehouse;
    QString Zoning_Option = QStringLiteral("ZONE");
    QString Location_Separator;

    void pageSetUp();
    // The level list's columns, as the grid set-up names them.
    void Setup_Level_Grid();
    // The map of the warehouse: its aisles across, then its levels and the
    // current level's map.
    void Load_Warehouse();
    void Build_Layout_Header();
    void viewChange();
    void Load_Level_List();
    void showCurrentLevel();
    void grdZone_Click();
    void grdWhseLayout_Click();
    void Load_Zone_Legend(const QString &warehouse);
    void Load_Status_Legend();
    void Show_Zone_Layout(const QString &level);
    void Show_Status_Layout(const QString &level);
    void Select_Zone_Row(const QString &zone);
    void Update_Location_Zone();
    void Update_Location_Status();
    // The location code of the map's current cell.
    QString currentLocationCode() const;

    // The colour of the legend's current row: the zone a click moves a location into.
    QColor legendColour() const;

private:
    void setFormEnabled(bool enabled);

    QTabBar *tabOption;
    FlexGrid *grdLevel;
    FlexGrid *grdZone;
    FlexGrid *grdWhseLayout;
    QLabel *lblWarning;

    int aisleColumn(const QString &aisle) const;
    int startMapRow(const QString &bay, const QString &level, const QString &slot);
    void showMapTop();

    QWidget *m_container;
    QWidget *m_form;
    bool m_standalone;
    int m_lastLevelRow = 0;
    int m_lastZoneRow = 0;
    QString m_rowKey;
    QString m_previousLetter;
};

} // namespace setup

// The location zoning screen: the level map of a warehouse chosen from its list.
class frmLocationZoning : public Screen
{
    Q_OBJECT

public:
    explicit frmLocationZoning(QWidget *parent = nullptr);

    void LoadGridSel(FlexGrid *grid, const QString &gridKey);
    void grdWhse_Click();
    void Load_Warehouse_Zoning();
    void Build_Layout_Header();

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    FlexGrid *grdWhse;
    QLineEdit *txtSelectedWhse;
    setup::LocationZoningMap *map;

    QString m_warehouse;
    int m_lastWhseRow = 0;
};

} // namespace wms
