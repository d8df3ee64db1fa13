/*
 * Declares a screen whose one grid serves four kinds of record. Current_Tab decides which group of
 * Load, Show, Save and Delete methods the click and toolbar handlers reach. Within a group a row
 * is shown in the boxes, edited, saved and listed again, except for drops, where the click itself
 * stores the change.
 */
#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;

class LookupCombo;

// Delivery routes, the drop order of customers' delivery points, postal
// delivery zones and street names with the upload of postal reference files.
class frmRoute : public Screen
{
    Q_OBJECT

public:
    explicit frmRoute(QWidget *parent = nullptr);

    QString Current_Tab;
    // The row last highlighted by Show_Route or Show_Street; it is handed back to
    // Highlight_Grid_Row at the next click.
    int Selected_Row = 0;
    // The same for the postal list, set back to 0 when that list is refilled.
    int Selected_Postal_Row = 0;

    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdGet() override {}

    void tabOption_Click();
    void Grid_Click();
    void Load_Route_List();
    void Show_Route();
    void Save_Route();
    void Delete_Route();
    void Load_Drop_List(const QString &orderKey);
    void Assign_Drop();
    void Load_Postal_List();
    void Show_Postal_Zone();
    void Save_Postal_Zone();
    void Delete_Postal_Zone();
    void Load_Street_List();
    void Show_Street();
    void Save_Street();
    void Delete_Street();
    void lblSource_Click();
    void cmdUpload_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTabBar *tabOption;
    FlexGrid *Grid;
    QGroupBox *fraRoute, *fraDrop, *fraPostal, *fraStreet, *fraSingPost;
    QLineEdit *txtRoute, *txtLoadUnit, *txtLoadVolume, *txtLoadWeight, *txtNumTrip, *txtNumDrop, *txtRemark;
    LookupCombo *cboWarehouse, *cboDespatch, *cboVehicle;
    QTabBar *tabOrderBy;
    QLineEdit *txtDrop, *txtSelRoute, *txtSelWhse;
    LookupCombo *cboCountry, *cboRoute, *cboCountryID;
    QLineEdit *txtPostCode, *txtStreetCode, *txtStreetName, *txtStreetID, *txtSource;
    QLabel *lblSource;
    QTabBar *tabSingPost;
    QPushButton *cmdUpload;

    // Changes the letters held by the screen and the toolbar shown together.
    void declareToolbar(const QString &letters);

    // The route record as delivery_routes_master_get answers it (its code apart).
    RecordBinding m_route;
};

} // namespace wms
