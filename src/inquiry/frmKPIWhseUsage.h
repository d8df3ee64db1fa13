#pragma once

#include "core/Screen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class KpiChart;
class KpiLocationMatrix;

// "Inquiry - Warehouse Utilisation": how one warehouse's locations are used,
// by aisle, by zone, by band of use, as matrices by level and by aisle, and
// the locations that expected receipts and orders will need. It only reads,
// and reloads on demand: the refresh button, a choice of warehouse or a tab.
class frmKPIWhseUsage : public Screen
{
    Q_OBJECT

public:
    explicit frmKPIWhseUsage(QWidget *parent = nullptr);

    void Refresh_View();
    void tabOption_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void warehouseChosen();
    void selectView();
    void refreshView();
    void Set_Utilisation_Layout();
    void Format_Utilisation_Chart();
    void Load_Aisle_Utilisation();
    void Load_Zone_Utilisation();
    void loadUtilisation(const QString &call, const QString &labelColumn);
    void Load_Usage_Summary();
    void Load_Space_Projection();
    QString warehouse() const;

    QComboBox *cboWareHouse;
    QTabBar *tabOption;
    QPushButton *cmdRefresh;
    QCheckBox *chkStacked, *chkLegend;
    QLineEdit *txtTime;
    QGroupBox *fraUtilisation, *fraProjected;
    FlexGrid *Grid, *grdProjected;
    KpiChart *msChart;
    QLineEdit *txtPalletLocation, *txtVolume, *txtMTon;
    KpiLocationMatrix *fraWhseLayout;

    QString m_viewKey;
    QString m_separator;
    QString m_shownWarehouse;  // the warehouse the view shown was read for
    QString m_gridLayout;      // the layout Grid has its titles from
    bool m_projectedLaidOut = false;
    bool m_keyStepping = false; // a key in the closed box changed the choice: read on leaving
    bool m_loading = false; // a load under way: a click or choice meanwhile starts no second one
};

} // namespace wms
