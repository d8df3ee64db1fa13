#pragma once

#include "core/RecordBinding.h"
#include "core/RecordKey.h"
#include "core/Screen.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
struct Result_Protocol;

// "User Group Access Setup": user groups, their record and their members'
// rights (menu options, tasks and zones, customers, code lists, field rules).
// The database checks every write against the signed-on user's own group and level.
class frmUserGroup : public Screen
{
    Q_OBJECT

public:
    explicit frmUserGroup(QWidget *parent = nullptr);

    QString Current_Tab_Key, Last_Group_ID;

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;

    void Load_Group_List();
    void Load_Group_Record();
    void Default_Group_Record();
    void Load_Menu_Access();
    void Load_Zone_Access();
    void Load_Group_Tasks();
    void Load_Client_Counts();
    void Load_Client_Customers(const QString &client);
    void Load_Access_List();
    void Show_Access_Limit();
    void Show_Zone_Limit();
    void Show_Customer_Limit();
    QString Access_Limit(const QString &kind, const QString &client = QString());
    // Lifts the group's limit in a kind (customers: of one client), after the
    // user agrees; true when lifted.
    bool Lift_Access_Limit(const QString &kind, const QString &client = QString());
    void Load_Form_List();
    void Check_New_Group();
    void tabPage_Click();
    void grdGroup_Click();
    void txtGroupID_LostFocus();
    void grdMenu_DblClick();
    void grdStorage_DblClick();
    void grdClient_Click();
    void grdClientCustomer_DblClick();
    void Grid_DblClick();
    void cboForm_Click();
    void chkTask_Click(int index);

    bool Save_Menu_Access(QString &errors);
    bool Save_Group_Record();
    bool Save_Zones_And_Tasks();
    bool Update_Group_Members(QString &message);
    bool Update_Access_Control(const QString &code, const QString &flag);

    int Selected_Level() const;

protected:
    void Form_Load() override;

private:
    QTabBar *tabPage;
    FlexGrid *grdGroup, *grdMenu, *grdStorage, *grdClient, *grdClientCustomer, *Grid;
    QGroupBox *fraGroupID, *fAccess, *fraMenu, *fraTaskWorkArea, *fraTaskPrority, *fraStorageZone, *fraCustomer,
        *fraCommon, *fraForm;
    QLineEdit *txtGroupID, *txtDescription, *txtMaxTask, *txtMaxTaskLoad;
    std::array<QRadioButton *, 7> optAccess{}; // index = level / 10; 0 unused
    LookupCombo *cboWarehouse, *cboDateFormat, *cboPrinterGroup, *cboForm;
    std::array<QCheckBox *, 6> chkTask{};
    std::array<QLineEdit *, 6> txtTask{};
    QLabel *lblZone, *lblZoneLimit, *lblCustomer, *lblMsg;
    // "Not limited": lifts the limit of the kind the page shows.
    QPushButton *cmdZoneNotLimited, *cmdCustomerNotLimited, *cmdNotLimited;

    QString Customer_Client() const;

    void Select_Level(int level);
    // Runs a changing call inside the Save's transaction: a missing row or a
    // negative status marks the transaction failed.
    static Result_Protocol runChecked(const QString &sql);
    // The group record's settings as user_group_get answers them.
    RecordBinding m_group;
    // The group shown: a save under another ID that names a stored group
    // asks first (its rights would be written from blank lists).
    RecordKey m_shown;
    int m_groupRow = 0;
};

} // namespace wms
