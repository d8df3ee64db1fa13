#pragma once

#include "core/RecordBinding.h"
#include "core/RecordKey.h"
#include "core/Screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTextEdit;

namespace wms {

class FlexGrid;

class LookupCombo;

// Equipment such as trucks and vessels, with their loads and maintenance dates.
class frmEquipment : public Screen
{
    Q_OBJECT

public:
    explicit frmEquipment(QWidget *parent = nullptr);

    QString Current_Equipment_Type;

    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdGet() override;

    void grdEquipment_Click();
    void Grid_Click();
    void tabPage_Click();
    void cmdDate_Click(int index);
    void Load_Equipment_List(const QString &type);

protected:
    void Form_Load() override;

private:
    FlexGrid *grdEquipment;
    FlexGrid *Grid;
    QTabBar *tabPage;
    QGroupBox *fraEquipment, *fraMaintenance;
    QLineEdit *txtEquipmentType, *txtEquipmentNo, *txtDescription, *txtDriver, *txtParkingLot;
    QLineEdit *txtLoadWeight, *txtLoadUnit, *txtLength, *txtWidth, *txtHeight;
    QLineEdit *txtRoadTax, *txtInsurer, *txtInsurance, *txtMaintainInterval, *txtNextService;
    // Date boxes by index: 0 last serviced, 1 insurance due, 2 road tax due.
    QLineEdit *txtDate[3];
    QPushButton *cmdDate[3];
    QTextEdit *txtRemark;
    LookupCombo *cboEquipmentClass;
    QLabel *lblDriver, *lblParking;

    // The equipment record as get_equipment answers it (its type and code come from the list).
    RecordBinding m_record;
    // The item shown: a save under another type and number that name a
    // stored item asks first.
    RecordKey m_shown;
    QString equipmentRead() const;
    void Load_Equipment();

    int m_lastTypeRow = 0;
    int m_lastRow = 0;
};

} // namespace wms
