#pragma once

#include "core/RecordBinding.h"
#include "core/RecordKey.h"
#include "core/Screen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Setup - User Profile": the system's users, one profile at a time, with the
// protected actions (delete, enable/disable, lock-out reset, password reset).
// Passwords go to the database as typed or generated; it keeps only hashes.
class frmUserProfile : public Screen
{
    Q_OBJECT

public:
    explicit frmUserProfile(QWidget *parent = nullptr);

    // The stored level of the profile last loaded and the chosen group's level.
    QString Stored_Level, Group_Level;
    // The user ID whose profile is on the screen; empty for a new user.
    QString Loaded_User;

    void cmdGet() override;
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;

    static QString AccessLevel(qint16 level);

    void Load_User_List();
    void Show_User_In_List();
    bool Load_User_Profile();
    void Load_Employee_Data();
    void Clear_User_Fields();
    void Show_Operational_Status();
    void Enable_By_Access_Level();
    bool Save_User_Profile(QString &password);
    bool Save_Employee_Data();
    void Copy_Group_Access();

    void grdUser_Click();
    void tabPage_Click();
    void cboGroup_DropDown();
    void cboGroup_Click();
    void cboUserType_Click();
    void cboBackColor_DropDown();
    void cmdUserStatus_Click();
    void cmdDisable_Click();
    void cmdReset_Click();
    void cmdPassword_Click();
    void Reset_User_Password(QString &password);

    // Tick-box and day-count rules, also run by the clear step.
    void chkAccount_Click();
    void chkTempAccess_Click();
    void chkPswdExpiry_Click();
    void chkNoExpiry_Click();
    void chkSystem_Click();
    void dayCount_LostFocus(QLineEdit *box);

protected:
    void Form_Load() override;

private:
    QTabBar *tabUserType, *tabPage;
    FlexGrid *grdUser;
    QGroupBox *fraUserDetail, *fraAccessControl, *fraContactData, *fraWebAccess, *fraLoginDetail;
    QLineEdit *txtUserID, *txtUser, *txtGroup, *txtLanguage, *txtDefault;
    LookupCombo *cboGroup, *cboUserType, *cboLanguage, *cboWebClient, *cboWebCustomer, *cboBackColor;
    QLabel *lblAccessLevel;
    QCheckBox *chkConcurrent, *chkUserActive, *chkSystem, *chkAccount, *chkTempAccess, *chkPswdExpiry, *chkNoExpiry;
    QCheckBox *chkInUse, *chkDisabled, *chkLockout, *chkResizeForm, *chkResizeGrid, *chkResizeMenu;
    QLineEdit *txtValid, *txtTempAccess, *txtPswdExpiry;
    QPushButton *cmdUserStatus, *cmdPassword, *cmdDisable, *cmdReset;
    QLineEdit *txtJobTitle, *txtDepartment, *txtDID, *txtFax, *txtMobile, *txtEmail;
    QLabel *lblLogin, *lblDisabled, *lblPswd, *lblAttempt, *lblEnabled, *lblUpdate;

    bool Protected_Step(const QString &configKey, const QString &actionText);
    void Paint_Colour();
    // The profile's text fields as get_user_profile answers them (its group,
    // user type, language, day counts and ticks apart, which have rules of their own).
    RecordBinding m_profile;
    // The user shown: a save under another ID that names a stored user asks
    // first (a new user's save would give it a new password and profile).
    RecordKey m_shown;
    int m_highlighted = 0;
    bool m_ruling = false;
};

} // namespace wms
