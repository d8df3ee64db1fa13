/*
 * Declares a screen that overrides the save, delete, get, clear, load and activate hooks of Screen
 * and adds click handlers for a tab bar and three grids. Two bindings split one stored record, so
 * the waybill numbering boxes can be emptied apart from the profile.
 */
#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

// Only pointers to these widgets appear below, so the Qt headers are left to the source that
// builds them.
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTabBar;
class QTextEdit;

namespace wms {

class FlexGrid;

class LookupCombo;

// Business entities (carriers above all): profile, contacts, and a carrier's
// waybill numbering.
class frmEntity : public Screen
{
    Q_OBJECT

public:
    explicit frmEntity(QWidget *parent = nullptr);

    QString Current_Tab;
    QString Current_Prefix;

    void cmdSave() override;
    void cmdDelete() override;
    void cmdGet() override;
    void cmdClear() override;

    void tabPage_Click();
    void Load_Entity_List(const QString &prefix);
    void Load_Entity_Contacts();
    void Update_Waybill_Parameters();
    void Grid_Click();
    void grdPrefix_Click();
    void grdContact_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // These pointers have no initial value: the constructor has to assign each one before any
    // method reads it.
    QTabBar *tabPage;
    FlexGrid *Grid, *grdContact, *grdPrefix;
    QGroupBox *fraCompany, *fraAddress, *fraContact, *fraConfig, *fraWaybill;
    QLineEdit *txtEntityCode, *txtEntityName, *txtEANCountry, *txtEANCompany, *txtStreet, *txtBuilding, *txtStreet3;
    QLineEdit *txtTown, *txtPostCode, *txtPhone, *txtFax, *txtBusinessNo;
    QTextEdit *txtEntityEmail, *txtEntityContact, *txtRemark;
    LookupCombo *cboEntityType, *cboState, *cboCountry;
    QLineEdit *txtContact, *txtJobTitle, *txtBirthday, *txtEmail, *txtDID, *txtSpouse;
    QTextEdit *txtContactRemark;
    QComboBox *cboWaybillIDMethod;
    QLineEdit *txtWaybillPrefix, *txtWaybillFrom, *txtWaybillTo, *txtWaybillLast, *txtWaybillProcedure;
    QLineEdit *txtWaybillTemplate, *txtSurcharge;

    // The profile record as entity_master_get answers it, and its waybill numbering.
    RecordBinding m_profile, m_waybill;
    void clearWaybill();

    // One remembered row for each of the three grids, so a click in one leaves the others' places
    // alone.
    int m_lastRow = 0;
    int m_lastContactRow = 0;
    int m_lastPrefixRow = 0;
};

} // namespace wms
