/*
 * Maintains user accounts: a list of users by type on the left, and on the right the chosen user's
 * profile, password and access settings and contact data. A click in the list or a typed ID leads
 * to cmdGet, which fills the form from the database; Save writes the profile first and, once that
 * is accepted, the employee data and the rights of the group. Loaded_User, Stored_Level and
 * Group_Level carry what was loaded over to the save, where they tell a new user from an existing
 * one and a downgrade from other changes. Delete, enable or disable, lockout reset and password
 * reset each pass through Protected_Step before they reach the database.
 */
#include "setup/frmUserProfile.h"

#include "core/FigureBoxes.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/AccessHelpers.h"
#include "core/Config.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/PickerButton.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/PickerControls.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "session/AuthoriserClass.h"
#include "setup/UserProfileRules.h"

#include <QCheckBox>
#include "core/DialogParent.h"

#include <QColorDialog>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmUserProfile);

namespace {
using TypeCode::C;
using TypeCode::N;

// The flag arguments of update_user are sent as "Y" or "N"; this turns a tick box into one.
QString yn(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}



// The arguments of update_user are never written to a log.
const bool secretRegistered = [] {
    registerSecretProcedure(QStringLiteral("update_user"));
    return true;
}();
} // namespace

// Builds the widgets, binds them to columns and connects the signals, but fills no list: that is
// left to Form_Load. Keep it so, because registerFormControls in frmUserGroupAccess.cpp builds
// registered screens only to read their control names and never loads them. The three functions
// given to m_shown supply the typed ID, tell whether it names a stored user, and load it.
frmUserProfile::frmUserProfile(QWidget *parent)
    : Screen(parent)
    , m_shown(QStringLiteral("User"), [this] { return txtUserID->text(); },
              [this] { return anyRow(QStringLiteral("get_user_profile ") + SQL_Value(txtUserID->text().trimmed(), C)); },
              [this] { cmdGet(); })
{
    (void)secretRegistered;
    setObjectName(QStringLiteral("frmUserProfile"));
    setWindowTitle(QStringLiteral("Setup - User Profile"));
    setToolbarLetters(QStringLiteral("CDGS"));
    setCaptionFromStatusBar(true);

    tabUserType = makeNamed<QTabBar>(this, "tabUserType");
    const char *const types[][2] = {{"All Users", "ALL"}, {"Full User", "FULL"}, {"RF User", "RF"},
                                    {"Web User", "WEB"}, {"Scan User", "SCAN"}};
    // The key kept as tab data is what Load_User_List sends, so a caption can be reworded without
    // touching the query.
    for (const auto &t : types)
        tabUserType->setTabData(tabUserType->addTab(QString::fromLatin1(t[0])), QString::fromLatin1(t[1]));
    grdUser = makeNamed<FlexGrid>(this, "grdUser");

    fraUserDetail = makeNamed<QGroupBox>(this, "fraUserDetail");
    txtUserID = makeLineEdit(fraUserDetail, "txtUserID", 20);
    upperCaseTyping(txtUserID);
    txtUser = makeLineEdit(fraUserDetail, "txtUser", 40);
    cboGroup = makeCombo(fraUserDetail, "cboGroup", false);
    txtGroup = makeLineEdit(fraUserDetail, "txtGroup");
    makeReadOnly(txtGroup);
    lblAccessLevel = makeLabel(fraUserDetail, QString(), "lblAccessLevel");
    cboUserType = makeCombo(fraUserDetail, "cboUserType", false);
    cboLanguage = makeCombo(fraUserDetail, "cboLanguage", false);
    txtLanguage = makeLineEdit(fraUserDetail, "txtLanguage", 0, QStringLiteral("Language Group Description"));
    makeReadOnly(txtLanguage);
    auto *top = new QGridLayout;
    addField(top, 0, 0, QStringLiteral("User ID"), txtUserID);
    top->addWidget(txtUser, 0, 2, 1, 2);
    addField(top, 1, 0, QStringLiteral("User Group"), cboGroup);
    top->addWidget(txtGroup, 1, 2, 1, 2);
    addField(top, 2, 0, QStringLiteral("Access Level"), lblAccessLevel);
    addField(top, 2, 1, QStringLiteral("User Type"), cboUserType);
    addField(top, 3, 0, QStringLiteral("Language"), cboLanguage);
    top->addWidget(txtLanguage, 3, 2, 1, 2);

    tabPage = makeNamed<QTabBar>(fraUserDetail, "tabPage");
    // tabPage_Click compares these keys to choose the frame it shows, so a changed key must be
    // changed there too.
    tabPage->setTabData(tabPage->addTab(QStringLiteral("Access Control")), QStringLiteral("ACCESS"));
    tabPage->setTabData(tabPage->addTab(QStringLiteral("User Data")), QStringLiteral("DATA"));

    fraAccessControl = makeNamed<QGroupBox>(fraUserDetail, "fraAccessControl");
    fraAccessControl->setTitle(QStringLiteral("Access and Password"));
    fraWebAccess = makeNamed<QGroupBox>(fraAccessControl, "fraWebAccess");
    fraWebAccess->setTitle(QStringLiteral("Web Users"));
    cboWebClient = makeCombo(fraWebAccess, "cboWebClient");
    cboWebCustomer = makeCombo(fraWebAccess, "cboWebCustomer", true, QStringLiteral("Currently control not activated"));
    auto *web = new QGridLayout(fraWebAccess);
    addField(web, 0, 0, QStringLiteral("Web Client"), cboWebClient);
    addField(web, 1, 0, QStringLiteral("Web Customer"), cboWebCustomer);
    chkConcurrent = makeCheck(fraAccessControl, "chkConcurrent", QStringLiteral("Allow Concurrent Login"));
    cmdUserStatus = makeButton(fraAccessControl, "cmdUserStatus", QStringLiteral("INACTIVE"),
                               QStringLiteral("Operational Status - able to accept work from Warehouse Tasks"));
    chkUserActive = makeCheck(fraAccessControl, "chkUserActive", QStringLiteral("Operator Active"),
                              QStringLiteral("Active for operation"));
    txtDefault = makeLineEdit(fraAccessControl, "txtDefault", 32, QStringLiteral("Password"));
    txtDefault->setEchoMode(QLineEdit::Password);
    // A password keeps its case: sign-on compares it as typed.
    txtDefault->setEnabled(false);
    // The ticked start goes with the password box disabled above: a generated password leaves
    // nothing to type. From then on chkSystem_Click keeps the two opposite.
    chkSystem = makeCheck(fraAccessControl, "chkSystem", QStringLiteral("System Generated"));
    chkSystem->setChecked(true);
    cmdPassword = makeButton(fraAccessControl, "cmdPassword", QStringLiteral("..."), QStringLiteral("Reset Password"));
    cmdDisable = makeButton(fraAccessControl, "cmdDisable", QStringLiteral("Disable User ID"),
                            QStringLiteral("Enable / Disable Access"));
    cmdReset = makeButton(fraAccessControl, "cmdReset", QStringLiteral("Reset Lockout"),
                          QStringLiteral("Reset In Use / Lock Out Condition"));
    // Each of these three ticks owns the day box next to it. An unticked one disables its box, and
    // Save_User_Profile then sends an empty value whatever the box holds.
    chkAccount = makeCheck(fraAccessControl, "chkAccount", QStringLiteral("Disable Access after days of inactivity:"));
    txtValid = makeLineEdit(fraAccessControl, "txtValid", 3);
    chkTempAccess = makeCheck(fraAccessControl, "chkTempAccess", QStringLiteral("Temporary Access valid for (days):"));
    txtTempAccess = makeLineEdit(fraAccessControl, "txtTempAccess", 3);
    chkPswdExpiry = makeCheck(fraAccessControl, "chkPswdExpiry", QStringLiteral("Force Password change every (days):"));
    txtPswdExpiry = makeLineEdit(fraAccessControl, "txtPswdExpiry", 3);
    // The opposite of chkPswdExpiry, and both work on txtPswdExpiry. Their handlers and the load
    // set them together so that exactly one of the two is ticked.
    chkNoExpiry = makeCheck(fraAccessControl, "chkNoExpiry", QStringLiteral("Password never expires."));
    chkInUse = makeCheck(fraAccessControl, "chkInUse", QStringLiteral("Logged In"));
    chkDisabled = makeCheck(fraAccessControl, "chkDisabled", QStringLiteral("Disabled"));
    chkLockout = makeCheck(fraAccessControl, "chkLockout", QStringLiteral("Lockout"));
    // These three show the account's state as loaded. The mouse passes through them; the state is
    // changed by cmdDisable and cmdReset.
    for (QCheckBox *state : {chkInUse, chkDisabled, chkLockout})
        state->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *ac = new QGridLayout(fraAccessControl);
    ac->addWidget(fraWebAccess, 0, 0, 1, 4);
    ac->addWidget(chkConcurrent, 1, 0, 1, 2);
    addField(ac, 1, 1, QStringLiteral("Operational Status"), cmdUserStatus);
    ac->addWidget(chkUserActive, 2, 0, 1, 2);
    addField(ac, 3, 0, QStringLiteral("Default Password"), txtDefault);
    ac->addWidget(chkSystem, 3, 2);
    ac->addWidget(cmdPassword, 3, 3);
    markPickerButton(txtDefault, cmdPassword); // resets the password to the default box's
    ac->addWidget(cmdDisable, 4, 0, 1, 2);
    ac->addWidget(cmdReset, 4, 2, 1, 2);
    ac->addWidget(chkAccount, 5, 0, 1, 3);
    ac->addWidget(txtValid, 5, 3);
    ac->addWidget(chkTempAccess, 6, 0, 1, 3);
    ac->addWidget(txtTempAccess, 6, 3);
    ac->addWidget(chkPswdExpiry, 7, 0, 1, 3);
    ac->addWidget(txtPswdExpiry, 7, 3);
    ac->addWidget(chkNoExpiry, 8, 0, 1, 3);
    ac->addWidget(chkInUse, 9, 0);
    ac->addWidget(chkDisabled, 9, 1);
    ac->addWidget(chkLockout, 9, 2);

    fraContactData = makeNamed<QGroupBox>(fraUserDetail, "fraContactData");
    txtJobTitle = makeLineEdit(fraContactData, "txtJobTitle");
    txtDepartment = makeLineEdit(fraContactData, "txtDepartment");
    txtDID = makeLineEdit(fraContactData, "txtDID");
    txtFax = makeLineEdit(fraContactData, "txtFax");
    txtMobile = makeLineEdit(fraContactData, "txtMobile");
    txtEmail = makeLineEdit(fraContactData, "txtEmail");
    cboBackColor = makeCombo(fraContactData, "cboBackColor", false,
                             QStringLiteral("Onus on user to select color is contrast with font"));
    chkResizeForm = makeCheck(fraContactData, "chkResizeForm", QStringLiteral("Resize Form"));
    chkResizeGrid = makeCheck(fraContactData, "chkResizeGrid", QStringLiteral("Resize Grid"));
    chkResizeMenu = makeCheck(fraContactData, "chkResizeMenu", QStringLiteral("Resize Menu"));
    fraLoginDetail = makeNamed<QGroupBox>(fraContactData, "fraLoginDetail");
    lblLogin = makeLabel(fraLoginDetail, QString(), "lblLogin");
    lblDisabled = makeLabel(fraLoginDetail, QString(), "lblDisabled");
    lblPswd = makeLabel(fraLoginDetail, QString(), "lblPswd");
    lblAttempt = makeLabel(fraLoginDetail, QString(), "lblAttempt");
    lblEnabled = makeLabel(fraLoginDetail, QString(), "lblEnabled");
    lblUpdate = makeLabel(fraLoginDetail, QString(), "lblUpdate");
    auto *ld = new QGridLayout(fraLoginDetail);
    addField(ld, 0, 0, QStringLiteral("Last Login"), lblLogin);
    addField(ld, 0, 1, QStringLiteral("Last Attempt"), lblAttempt);
    addField(ld, 1, 0, QStringLiteral("Date Disabled"), lblDisabled);
    addField(ld, 1, 1, QStringLiteral("Date Enabled"), lblEnabled);
    addField(ld, 2, 0, QStringLiteral("Password Change"), lblPswd);
    addField(ld, 2, 1, QStringLiteral("Last Updated"), lblUpdate);
    auto *cd = new QGridLayout(fraContactData);
    addField(cd, 0, 0, QStringLiteral("Job Title"), txtJobTitle);
    addField(cd, 0, 1, QStringLiteral("Department"), txtDepartment);
    addField(cd, 1, 0, QStringLiteral("DID"), txtDID);
    addField(cd, 1, 1, QStringLiteral("Fax"), txtFax);
    addField(cd, 2, 0, QStringLiteral("Mobile"), txtMobile);
    addField(cd, 2, 1, QStringLiteral("Email Address"), txtEmail);
    addField(cd, 3, 0, QStringLiteral("Back Color"), cboBackColor);
    cd->addWidget(chkResizeForm, 4, 0);
    cd->addWidget(chkResizeGrid, 4, 1);
    cd->addWidget(chkResizeMenu, 4, 2);
    cd->addWidget(fraLoginDetail, 5, 0, 1, 4);

    auto *detail = new QVBoxLayout(fraUserDetail);
    detail->addLayout(top);
    detail->addWidget(tabPage);
    // Both frames sit in the same column and tabPage_Click hides one of them, so they take turns
    // in the same place.
    detail->addWidget(fraAccessControl);
    detail->addWidget(fraContactData);
    auto *left = new QVBoxLayout;
    left->addWidget(tabUserType);
    left->addWidget(grdUser, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addWidget(fraUserDetail, 3);

    // The bound boxes are filled by m_profile.load and emptied by m_profile.clear, while
    // Save_User_Profile reads four of them back by these column names. A renamed column must be
    // changed in both places.
    m_profile.bind(txtUser, QStringLiteral("UserName"))
        .bind(txtGroup, QStringLiteral("Group_Name"))
        .bind(lblDisabled, QStringLiteral("disable_date"))
        .bind(lblEnabled, QStringLiteral("enable_date"))
        .bind(lblPswd, QStringLiteral("last_change"))
        .bind(lblUpdate, QStringLiteral("Last_Update"))
        .bind(lblLogin, QStringLiteral("Last_Login"))
        .bind(lblAttempt, QStringLiteral("Last_Attempt"))
        .bind(cboWebClient, QStringLiteral("web_client"))
        .bind(cboWebCustomer, QStringLiteral("web_customer"))
        .bind(cboBackColor, QStringLiteral("back_color"));
    // Connected after the tabs were added: adding the first tab to an empty bar already changes
    // the current index, and the list would be queried while the form is still being built.
    connect(tabUserType, &QTabBar::currentChanged, this, [this] { Load_User_List(); });
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(grdUser, &FlexGrid::cellClicked, this, [this] { grdUser_Click(); });
    // The list's current row is the record shown (txtUserID), none while none is.
    grdUser->followShownRecord(0, txtUserID);
    cboGroup->onDropDown = [this] { cboGroup_DropDown(); };
    // The index signal does not come when the index stays the same, which is why Load_User_Profile
    // also calls cboGroup_Click and cboUserType_Click itself.
    connect(cboGroup, &QComboBox::currentIndexChanged, this, [this] { cboGroup_Click(); });
    connect(cboLanguage, &QComboBox::currentIndexChanged, this,
            [this] { txtLanguage->setText(Get_Language_Description(cboLanguage->currentText())); });
    connect(cboUserType, &QComboBox::currentIndexChanged, this, [this] { cboUserType_Click(); });
    clientLookupBox(cboWebClient);
    cboWebClient->onDropDown = [this] {
        QString search = cboWebClient->currentText();
        Select_Client(cboWebClient, search, QStringLiteral("CODE"));
    };
    // The customer is picked within the web client typed in the box above, so the client has to be
    // chosen first.
    cboWebCustomer->onDropDown = [this] {
        Select_Customer(cboWebCustomer, cboWebClient->currentText(), cboWebCustomer->currentText(),
                        QStringLiteral("CODE"));
    };
    cboBackColor->onDropDown = [this] { cboBackColor_DropDown(); };
    connect(chkAccount, &QCheckBox::clicked, this, [this] { chkAccount_Click(); });
    connect(chkTempAccess, &QCheckBox::clicked, this, [this] { chkTempAccess_Click(); });
    connect(chkPswdExpiry, &QCheckBox::clicked, this, [this] { chkPswdExpiry_Click(); });
    connect(chkNoExpiry, &QCheckBox::clicked, this, [this] { chkNoExpiry_Click(); });
    connect(chkSystem, &QCheckBox::clicked, this, [this] { chkSystem_Click(); });
    // Leaving one of these boxes runs the same handler, which tells them apart by the pointer
    // captured here.
    for (QLineEdit *box : {txtValid, txtTempAccess, txtPswdExpiry}) {
        takeWholeNumbersOnly(box); // a count of days
        connect(box, &QLineEdit::editingFinished, this, [this, box] { dayCount_LostFocus(box); });
    }
    connect(cmdUserStatus, &QPushButton::clicked, this, [this] { cmdUserStatus_Click(); });
    connect(cmdPassword, &QPushButton::clicked, this, [this] { cmdPassword_Click(); });
    connect(cmdDisable, &QPushButton::clicked, this, [this] { cmdDisable_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });

    // The start state of the password and day-count boxes.
    chkAccount->setChecked(true);
    txtValid->setText(QStringLiteral("60"));
    chkPswdExpiry->setChecked(true);
    txtPswdExpiry->setText(QStringLiteral("30"));
    txtTempAccess->setEnabled(false);
    // A stored user's code typed and left shows it as stored.
    m_shown.watchEdits(this, {txtUserID});
    connect(txtUserID, &QLineEdit::editingFinished, this, [this] { m_shown.keyLeft(); });
}

// A level without a text gives an empty string, which is returned as it is and not sent to
// Translate.
QString frmUserProfile::AccessLevel(qint16 level)
{
    const QString text = users::accessLevelText(level);
    return text.isEmpty() ? text : Translate(text);
}

// The lists and the grid's layout come first, then the user list, then the rights of the signed-on
// user. The closing tabPage_Click is needed because both detail frames are visible until one of
// them is hidden.
void frmUserProfile::Form_Load()
{
    Load_Parameter_Combo(cboUserType, QStringLiteral("USER_TYPE"), true);
    cboUserType->setCurrentIndex(cboUserType->count() > 0 ? 0 : -1);
    // Called directly because selecting index 0 sends no signal when it is already the current
    // one; the web frame must fit the type from the start.
    cboUserType_Click();
    Load_Validation_Code_Combo(cboLanguage, QStringLiteral("Code"), QStringLiteral("Language"));
    Setup_Gridbox(QStringLiteral("USERPROFILE"), 0, grdUser);
    Load_User_List();
    Enable_By_Access_Level();
    cmdPassword->setToolTip(Translate(QStringLiteral("Reset Password")));
    tabPage_Click();
}

// Opens the fields that the signed-on user's level allows, as users::profileGate decides. Loading
// and clearing a user ask the same gate again for the day boxes, so a change of rule belongs in
// the gate and not here.
void frmUserProfile::Enable_By_Access_Level()
{
    const users::ProfileGate gate = users::profileGate(Current_Login()->AccessLvl);
    txtUserID->setEnabled(gate.userId);
    // The casts give the list one element type; pointers to different widget classes could not be
    // deduced to a common one.
    for (QWidget *w : {static_cast<QWidget *>(txtUser), static_cast<QWidget *>(cmdPassword),
                       static_cast<QWidget *>(cmdDisable), static_cast<QWidget *>(cmdReset)})
        w->setEnabled(gate.userDetail);
    // A day box needs both the right to edit details and its own tick, so a user without the right
    // finds it closed even when it is ticked.
    txtValid->setEnabled(gate.userDetail && chkAccount->isChecked());
    txtTempAccess->setEnabled(gate.userDetail && chkTempAccess->isChecked());
    txtPswdExpiry->setEnabled(gate.userDetail && chkPswdExpiry->isChecked());
}

// Refills the list for the chosen type tab while keeping the scroll position and the mark on the
// user shown. It runs after saves, deletes and account switches, so it must not change the record
// on the form.
void frmUserProfile::Load_User_List()
{
    const int top = grdUser->TopRow();
    // The header row stays; at least one row is kept even when none is fixed, because the user
    // rows are counted from 1.
    grdUser->setRows(grdUser->FixedRows() > 0 ? grdUser->FixedRows() : 1);
    const QString key = tabUserType->tabData(tabUserType->currentIndex()).toString();
    Load_Grid(grdUser, QStringLiteral("get_user_list ") + SQL_Value(Current_Login()->User_ID, C) + QStringLiteral(", ")
                           + SQL_Value(key, C));
    // The old position is taken up only if it still exists. With a former top row of 40 and a new
    // list of 25 rows, the list stays where the refill left it.
    if (top > 0 && top < grdUser->Rows())
        grdUser->setTopRow(top);
    // The refilled list has no bold row: the user shown is found anew.
    m_highlighted = 0;
    Show_User_In_List();
}

// The list marks the user the form shows, and no other (none when the user
// is not in the list shown).
void frmUserProfile::Show_User_In_List()
{
    // Row 0 is the header and therefore serves as "not found". The loop stops at the first match
    // and does not run at all while no user is loaded.
    int row = 0;
    for (int r = 1; !Loaded_User.isEmpty() && r < grdUser->Rows() && row == 0; ++r)
        if (grdUser->TextMatrix(r, 0).compare(Loaded_User, Qt::CaseInsensitive) == 0)
            row = r;
    // Here the old mark is taken away by hand, as there is no new row to move it to. The range
    // check covers a list that has become shorter than the remembered row.
    if (row == 0) {
        if (m_highlighted > 0 && m_highlighted < grdUser->Rows())
            Set_Grid_Row_Bold(grdUser, m_highlighted, false);
        m_highlighted = 0;
        grdUser->clearSelection();
        return;
    }
    // The current row is set first because Highlight_Grid_Row is given only the row marked before;
    // its result is kept as the one to unmark next time.
    grdUser->setRow(row);
    m_highlighted = Highlight_Grid_Row(m_highlighted, grdUser);
}

void frmUserProfile::tabPage_Click()
{
    const QString key = tabPage->tabData(tabPage->currentIndex()).toString();
    fraAccessControl->setVisible(key == u"ACCESS");
    fraContactData->setVisible(key == u"DATA");
}

void frmUserProfile::grdUser_Click()
{
    if (grdUser->Rows() < 2)
        return;
    // Read before Clear_User_Fields empties txtUserID: the list's current row follows that box and
    // may no longer be the clicked one afterwards.
    const int row = grdUser->Row();
    Clear_User_Fields();
    m_highlighted = Highlight_Grid_Row(m_highlighted, grdUser);
    txtUserID->setText(grdUser->TextMatrix(row, 0));
    cmdGet();
}

// Loads the user named in txtUserID; an empty ID does nothing. The profile comes first, as it sets
// Loaded_User, which Show_User_In_List needs to find the row.
void frmUserProfile::cmdGet()
{
    if (txtUserID->text().trimmed().isEmpty())
        return;
    if (Load_User_Profile()) {
        Load_Employee_Data();
        Show_User_In_List();
        return;
    }
    // An ID that finds no user leaves nothing of the user shown before: a
    // save makes a new user of it, never one with another user's profile.
    documentNotFound(txtUserID, QStringLiteral("User"), [this] {
        Clear_User_Fields();
        Show_User_In_List();
    });
}

// Returns false before touching a field when the ID finds no user, so cmdGet alone decides what
// happens to the record shown. Otherwise it fills the form in a fixed order: combo boxes, bound
// fields, flags, day counts, and then the displays derived from them.
bool frmUserProfile::Load_User_Profile()
{
    const auto rows = ExecuteSQL(QStringLiteral("get_user_profile ") + SQL_Value(txtUserID->text().trimmed(), C));
    if (!rows || rows->isEmpty())
        return false;
    const ResultSet &r = *rows;
    auto t = [&r](const char *column) { return r.text(0, QString::fromLatin1(column)); };
    // The ID as stored is preferred. If the answer leaves it empty, the typed one stands in,
    // trimmed and in capitals.
    Loaded_User = t("user_id").isEmpty() ? txtUserID->text().trimmed().toUpper() : t("user_id");
    m_shown.loaded();
    // Kept as loaded for the downgrade question in cmdSave, while Group_Level moves on when
    // another group is picked.
    Stored_Level = t("access_lvl");
    if (!Find_In_List(t("Language"), cboLanguage)) {
        cboLanguage->setCurrentIndex(-1);
        // Cleared by hand because the box may already be at -1, and then no index signal comes to
        // refresh the description.
        txtLanguage->clear();
    }
    Set_Combo_Text(cboGroup, t("User_Group"));
    cboGroup_Click();
    if (!Find_In_List(t("User_Type"), cboUserType))
        cboUserType->setCurrentIndex(-1);
    // Runs before m_profile.load because it empties the web client and customer for a type other
    // than WEB. The other way round it would wipe the values just loaded for such a user.
    cboUserType_Click();
    clearList(cboBackColor);
    m_profile.load(r);
    chkUserActive->setChecked(t("user_active") == u"Y");
    chkDisabled->setChecked(t("disable_flag") == u"Y");
    chkConcurrent->setChecked(t("allow_concurrency") == u"Y");
    chkResizeForm->setChecked(t("Resize_Form") == u"Y");
    chkResizeGrid->setChecked(t("Resize_Grid") == u"Y");
    chkResizeMenu->setChecked(t("Resize_Menu") == u"Y");
    // One column feeds both boxes: "L" ticks Lockout and "C" ticks Logged In, so a load never
    // ticks both. cmdReset_Click asks for one of the two.
    chkLockout->setChecked(t("lockout_flag") == u"L");
    chkInUse->setChecked(t("lockout_flag") == u"C");
    txtValid->setText(t("Acct_Expiry"));
    txtTempAccess->setText(t("acct_validity"));
    txtPswdExpiry->setText(t("pwd_expiry"));

    // The tick boxes follow the loaded day counts, which stay as loaded.
    m_ruling = true;
    const bool detail = users::profileGate(Current_Login()->AccessLvl).userDetail;
    // The ticks are not stored on their own but derived from the day counts, and each box is
    // opened only for a ticked count and a signed-on user who may edit details.
    chkTempAccess->setChecked(users::tickedByDays(txtTempAccess->text()));
    txtTempAccess->setEnabled(detail && chkTempAccess->isChecked());
    chkAccount->setChecked(users::tickedByDays(txtValid->text()));
    txtValid->setEnabled(detail && chkAccount->isChecked());
    // One count drives two opposite ticks: a password that expires ticks chkPswdExpiry and opens
    // the box, and one that does not ticks chkNoExpiry and closes it.
    const bool expires = users::tickedByDays(txtPswdExpiry->text());
    chkPswdExpiry->setChecked(expires);
    chkNoExpiry->setChecked(!expires);
    txtPswdExpiry->setEnabled(detail && expires);
    m_ruling = false;

    // These steps read the boxes filled above, the colour number and the active tick, so they have
    // to come after the load.
    Paint_Colour();
    Show_Operational_Status();
    // The button names what a click will do, not the present state: a disabled user gets "Enable
    // User ID".
    cmdDisable->setText((chkDisabled->isChecked() ? QStringLiteral("Enable") : QStringLiteral("Disable"))
                        + QStringLiteral(" User ID"));
    // The level comes from the group as it stands now and is sent with the next save. It can
    // differ from the user's stored level, and that difference is what the downgrade question
    // looks at.
    Group_Level = QString::number(Get_Group_Access_Level(cboGroup->currentText()));
    return true;
}

// Fills the contact page from the employee record found by user ID. The boxes are emptied before
// the result is checked, so the early return leaves them blank.
void frmUserProfile::Load_Employee_Data()
{
    const auto rows = ExecuteSQL(QStringLiteral("employee_master_field_get ") + SQL_Value(QString(), C)
                                 + QStringLiteral(", ") + SQL_Value(txtUserID->text().trimmed(), C));
    // A user without employee data shows none of the user before.
    for (QLineEdit *box : {txtDID, txtMobile, txtFax, txtDepartment, txtJobTitle, txtEmail})
        box->clear();
    if (!rows || rows->isEmpty())
        return;
    txtDID->setText(rows->text(0, u"phone_office"));
    txtMobile->setText(rows->text(0, u"phone_mobile"));
    txtFax->setText(rows->text(0, u"fax"));
    txtDepartment->setText(rows->text(0, u"department"));
    txtJobTitle->setText(rows->text(0, u"job_title"));
    txtEmail->setText(rows->text(0, u"email"));
}

// Lets the user pick a group and then refreshes what depends on it: the level to be saved, the
// group's name and the level text. An empty choice stops before any of these is changed.
void frmUserProfile::cboGroup_DropDown()
{
    Popup_Select_Row(QStringLiteral("USERGROUPHELP"), cboGroup, {QString(), cboGroup->currentText()});
    const QString group = cboGroup->currentText().trimmed();
    if (group.isEmpty())
        return;
    Group_Level = QString::number(Get_Group_Access_Level(group));
    txtGroup->setText(Get_User_Group_Name(group));
    // The tick follows the level of the signed-on user, not that of the group picked: at 50 or
    // above it is set, at 40 it is taken away. A tick made before the group was picked is
    // overwritten.
    chkConcurrent->setChecked(Current_Login()->AccessLvl >= 50);
    lblAccessLevel->setText(AccessLevel(qint16(Group_Level.toInt())));
}

// Refreshes the level text for the group in the box. An empty box clears the text without a
// lookup.
void frmUserProfile::cboGroup_Click()
{
    const QString group = cboGroup->currentText().trimmed();
    lblAccessLevel->setText(group.isEmpty() ? QString() : AccessLevel(qint16(Get_Group_Access_Level(group))));
}

void frmUserProfile::cboUserType_Click()
{
    const bool web = cboUserType->currentText() == u"WEB";
    fraWebAccess->setVisible(web);
    // A switch away from WEB empties list and typed text, so no client or customer stays behind in
    // the hidden boxes.
    if (!web) {
        cboWebClient->clear();
        cboWebClient->setEditText(QString());
        cboWebCustomer->clear();
        cboWebCustomer->setEditText(QString());
    }
}

// Shows the box as a swatch of its colour number. The text is given the same colour as the
// background, so the number itself does not show; text that is no number, or 0, brings back the
// normal style.
void frmUserProfile::Paint_Colour()
{
    bool numeric = false;
    const qlonglong value = cboBackColor->currentText().trimmed().toLongLong(&numeric);
    if (numeric && value != 0) {
        // A colour number is red + 256 x green + 65536 x blue.
        const QColor colour(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
        cboBackColor->setStyleSheet(QStringLiteral("QComboBox { background: %1; color: %1; }").arg(colour.name()));
    } else {
        cboBackColor->setStyleSheet(QString());
    }
}

void frmUserProfile::cboBackColor_DropDown()
{
    const QColor colour = QColorDialog::getColor(Qt::white, dialogParent(this));
    // A cancelled dialog keeps the colour the box shows.
    if (!colour.isValid())
        return;
    // The reverse of the split in Paint_Colour: red 255, green 128, blue 0 gives 255 + 32768 =
    // 33023. The number is put in the box before Paint_Colour runs, because that reads it from
    // there.
    const qlonglong number = colour.red() + 256LL * colour.green() + 65536LL * colour.blue();
    Set_Combo_Text(cboBackColor, QString::number(number));
    Paint_Colour();
    focusNextChild();
}

// The rule for the box's text and state lies in users::dayBoxAfterTick, which is given the present
// text and 60 as the default number of days.
void frmUserProfile::chkAccount_Click()
{
    const auto box = users::dayBoxAfterTick(chkAccount->isChecked(), txtValid->text(), QStringLiteral("60"), true);
    txtValid->setText(box.text);
    txtValid->setEnabled(box.enabled);
}

void frmUserProfile::chkTempAccess_Click()
{
    // The count stays in the box when the tick is taken away. That does no harm to a save, which
    // sends the count only while the box is ticked.
    txtTempAccess->setEnabled(chkTempAccess->isChecked());
}

// Ticking sets 30 days and opens the box; unticking empties and closes it and ticks "Password
// never expires" in its place. m_ruling is held meanwhile, so the change to the partner tick is
// not answered by a second round.
void frmUserProfile::chkPswdExpiry_Click()
{
    if (m_ruling)
        return;
    m_ruling = true;
    const bool on = chkPswdExpiry->isChecked();
    txtPswdExpiry->setText(on ? QStringLiteral("30") : QString());
    txtPswdExpiry->setEnabled(on);
    chkNoExpiry->setChecked(!on);
    m_ruling = false;
}

// The mirror of chkPswdExpiry_Click: ticking "never expires" empties and closes the day box,
// unticking goes back to 30 days. A change to the default has to be made in both handlers.
void frmUserProfile::chkNoExpiry_Click()
{
    if (m_ruling)
        return;
    m_ruling = true;
    const bool never = chkNoExpiry->isChecked();
    txtPswdExpiry->setText(never ? QString() : QStringLiteral("30"));
    txtPswdExpiry->setEnabled(!never);
    chkPswdExpiry->setChecked(!never);
    m_ruling = false;
}

void frmUserProfile::chkSystem_Click()
{
    // A typed password is dropped when the tick is set. The empty box is what makes a password
    // reset, or the save of a new user, generate one.
    if (chkSystem->isChecked())
        txtDefault->clear();
    txtDefault->setEnabled(!chkSystem->isChecked());
}

void frmUserProfile::dayCount_LostFocus(QLineEdit *box)
{
    // Each box falls back on its own default: 60 days of inactivity, 10 days of temporary access,
    // 30 days between password changes.
    const int defaultDays = box == txtValid ? 60 : box == txtTempAccess ? 10 : 30;
    box->setText(users::normaliseDayCount(box->text(), defaultDays));
}

// Brings the form to the state for a new user. The ticks set here send no clicked signal, so the
// day boxes that belong to them are filled and opened by hand below. The list is left alone;
// cmdClear and cmdGet call Show_User_In_List afterwards to take its mark away.
void frmUserProfile::Clear_User_Fields()
{
    for (QLineEdit *box : {txtUserID, txtTempAccess, txtDefault, txtJobTitle, txtDepartment, txtDID, txtFax, txtMobile,
                           txtEmail})
        box->clear();
    m_profile.clear();
    cboGroup->clear();
    // clear() removes the items, and the edit text is emptied as well so that no typed group is
    // left for the next save.
    cboGroup->setEditText(QString());
    for (QCheckBox *box : {chkInUse, chkDisabled, chkConcurrent, chkTempAccess, chkNoExpiry, chkUserActive})
        box->setChecked(false);
    chkAccount->setChecked(true);
    chkPswdExpiry->setChecked(true);
    const bool detail = users::profileGate(Current_Login()->AccessLvl).userDetail;
    txtValid->setText(QStringLiteral("60"));
    txtValid->setEnabled(detail);
    txtPswdExpiry->setText(QStringLiteral("30"));
    txtPswdExpiry->setEnabled(detail);
    txtTempAccess->setEnabled(false);
    lblAccessLevel->clear();
    // An empty stored level keeps cmdSave from asking about a downgrade, and an empty Loaded_User
    // makes the next save treat the ID as a new user.
    Stored_Level.clear();
    Group_Level.clear();
    Loaded_User.clear();
    m_shown.forget();
    // Both redraw from boxes emptied above, so they come last: the status button turns red and the
    // colour box goes back to its normal style.
    Show_Operational_Status();
    Paint_Colour();
}

void frmUserProfile::cmdClear()
{
    Clear_User_Fields();
    // The fields are cleared first, since the list loses its mark only when Loaded_User is empty.
    Show_User_In_List();
    Set_Focus_Safe(txtUserID);
}

void frmUserProfile::Show_Operational_Status()
{
    // The button is drawn from the tick on the form, not from the database, so this must be called
    // after each change to chkUserActive.
    const bool active = chkUserActive->isChecked();
    cmdUserStatus->setText(active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"));
    cmdUserStatus->setStyleSheet(active ? QStringLiteral("QPushButton { background: #00ff00; }")
                                        : QStringLiteral("QPushButton { background: #ff0000; }"));
}

// Saves in a fixed order: checks and questions, profile, list, employee data, group rights, and a
// fresh read at the end. Each early return leaves the typed values on the form.
void frmUserProfile::cmdSave()
{
    if (!m_shown.maySave())
        return;
    // The levels are held as text and compared as numbers; as text, "5" would rank above "40". A
    // stored 50 against a group of 30 asks, 30 against 50 does not, and a new user has no stored
    // level and is not asked. The question's default button is No.
    if (!Stored_Level.isEmpty() && To_Double(Stored_Level) > To_Double(Group_Level)) {
        if (Show_Message(QStringLiteral("User Access Level is being downgraded. Proceed?"), {},
                         Msg::YesNo | Msg::Question | Msg::DefaultButton2)
            != Msg::Yes)
            return;
    }
    // Passed by reference, so Save_User_Profile can put a generated password in this copy without
    // writing it into the box on the form.
    QString password = txtDefault->text();
    const bool saved = Save_User_Profile(password);
    // A refused profile keeps what was typed, for correction.
    if (!saved)
        return;
    Load_User_List();
    // Employee data and the group's rights follow only a profile the database accepted.
    const bool employeeSaved = Save_Employee_Data();
    // Runs even when the employee data was refused, because the profile, and with it the group, is
    // already stored by then.
    Copy_Group_Access();
    // A refused job title or department is said and stays typed, for correction.
    if (employeeSaved)
        cmdGet();
}

// Writes the profile with update_user and reports the outcome. False means that the call brought
// no answer or a negative status; cmdSave then stops before employee data and rights are written.
bool frmUserProfile::Save_User_Profile(QString &password)
{
    const QString userId = txtUserID->text().trimmed();
    // New means that no user is loaded or that the ID was changed since. With RF01 loaded, "rf01"
    // is still the same user, while "RF02" is a new one.
    const bool isNew = Loaded_User.isEmpty() || Loaded_User.compare(userId, Qt::CaseInsensitive) != 0;
    // Only a new user gets a generated password; saving an existing one keeps
    // the stored password unless one was typed.
    if (password.trimmed().isEmpty() && isNew)
        password = Make_Random_Code();
    // The tick outranks the box: an unticked count goes out empty even if a number is still
    // standing in its box, as chkTempAccess_Click leaves it.
    const auto dayArg = [](const QCheckBox *tick, const QLineEdit *box) {
        return SQL_Value(tick->isChecked() ? box->text() : QString(), N);
    };
    // The arguments are given by position, without names, so their order must match that of
    // update_user. A value moved within this list would end up in another field.
    const QStringList args = {SQL_Value(userId, C),
                              SQL_Value(m_profile.text(QStringLiteral("UserName")), C),
                              SQL_Value(password.trimmed(), C),
                              QStringLiteral("NULL"),
                              SQL_Value(cboGroup->currentText(), C),
                              SQL_Value(cboLanguage->currentText(), C),
                              SQL_Value(yn(chkConcurrent), C),
                              SQL_Value(yn(chkUserActive), C),
                              dayArg(chkTempAccess, txtTempAccess),
                              dayArg(chkPswdExpiry, txtPswdExpiry),
                              dayArg(chkAccount, txtValid),
                              SQL_Value(Group_Level, N),
                              SQL_Value(Current_Login()->User_ID, C),
                              SQL_Value(cboUserType->currentText(), C),
                              SQL_Value(yn(chkResizeForm), C),
                              SQL_Value(yn(chkResizeGrid), C),
                              SQL_Value(yn(chkResizeMenu), C),
                              SQL_Value(m_profile.text(QStringLiteral("web_client")), C),
                              SQL_Value(m_profile.text(QStringLiteral("web_customer")), C),
                              SQL_Value(m_profile.text(QStringLiteral("back_color")), C)};
    const auto answer = Result_Protocol::of(ExecuteSQL(QStringLiteral("update_user ") + args.join(QStringLiteral(", "))));
    // No answer and a refusal are told apart: the first has no message from the database, so a
    // fixed text is shown in its place.
    if (!answer.answered) {
        Show_Message(QStringLiteral("The user profile was not saved."), {}, Msg::Critical);
        return false;
    }
    if (answer.SQLstatus < 0) {
        answer.show();
        return false;
    }
    // The password is shown once, only for a new user.
    const QString detail = answer.SQLstatus > 0 && isNew ? QStringLiteral("Default Password : ") + password.trimmed()
                                                         : answer.sqlmsg2;
    Show_Message(answer.sqlmsg, detail, Msg::Information);
    return true;
}

// Writes the contact data in two calls, general data first and then job title with department. The
// result reflects the second: false only if it was answered with a negative status.
bool frmUserProfile::Save_Employee_Data()
{
    // Fills eight positions in a row that this form has no fields for. Both calls need the block
    // to keep the arguments after it in their places.
    const QString nulls8 = QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
    const QString userId = SQL_Value(txtUserID->text().trimmed(), C);
    Execute_Command(QStringLiteral("employee_master_update ") + SQL_Value(Current_Login()->User_ID, C)
                    + QStringLiteral(", NULL, ") + userId + QStringLiteral(", NULL, ") + SQL_Value(txtUser->text(), C)
                    + QStringLiteral(", ") + nulls8 + QStringLiteral(", ") + SQL_Value(txtDID->text(), C)
                    + QStringLiteral(", ") + SQL_Value(txtMobile->text(), C) + QStringLiteral(", ")
                    + SQL_Value(txtFax->text(), C) + QStringLiteral(", NULL, NULL, NULL, ")
                    + SQL_Value(txtEmail->text(), C));
    // The job title and department are codes of their lists: a refusal is said.
    const auto answer = Result_Protocol::of(ExecuteSQL(
        QStringLiteral("employee_master_job_update NULL, ") + userId + QStringLiteral(", NULL, ")
        + SQL_Value(txtJobTitle->text(), C) + QStringLiteral(", NULL, ") + SQL_Value(txtDepartment->text(), C)
        + QStringLiteral(", ") + nulls8 + QStringLiteral(", ") + SQL_Value(Current_Login()->User_ID, C)));
    if (answer.answered && answer.SQLstatus < 0) {
        answer.show();
        return false;
    }
    return true;
}

// Hands the group's rights to the user by a procedure in the database. It needs both a user ID and
// a group and does nothing without either. cmdSave calls it only after update_user was accepted,
// so the user exists by then.
void frmUserProfile::Copy_Group_Access()
{
    const QString userId = txtUserID->text().trimmed();
    const QString group = cboGroup->currentText().trimmed();
    if (userId.isEmpty() || group.isEmpty())
        return;
    Execute_Command(QStringLiteral("user_access_fr_group_update ") + SQL_Value(userId, C) + QStringLiteral(", ")
                    + SQL_Value(group, C) + QStringLiteral(", ") + SQL_Value(Current_Login()->User_ID, C));
}

// Turns the active tick round and saves the whole form, so other changes typed but not yet saved
// are written with it. The questions and checks of cmdSave apply here too.
void frmUserProfile::cmdUserStatus_Click()
{
    chkUserActive->setChecked(!chkUserActive->isChecked());
    Show_Operational_Status();
    cmdSave();
    Load_User_List();
}

// Asks for authority before a protected action. The setting stored under configKey is handed to
// the authoriser together with a text naming action and user, such as "Delete User - RF01". The
// caller may go on only when this returns true.
bool frmUserProfile::Protected_Step(const QString &configKey, const QString &actionText)
{
    QString required = Read_System_Config(configKey, QString());
    QString sameUser;
    AuthoriserClass authoriser;
    return authoriser.Authorised(actionText + txtUserID->text().trimmed(), required, sameUser);
}

// Three gates stand before the delete: an ID must be given, the user must confirm, with No as the
// default, and Protected_Step must agree.
void frmUserProfile::cmdDelete()
{
    if (txtUserID->text().trimmed().isEmpty()) {
        refuseAt(txtUserID, QStringLiteral("Invalid user ID!"), {}, Msg::Critical);
        return;
    }
    if (Show_Message(QStringLiteral("Confirm delete User ID?"), {}, Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    if (Protected_Step(QStringLiteral("USER DELETE"), QStringLiteral("Delete User - ")))
        Run_Procedure(QStringLiteral("delete_user ") + SQL_Value(txtUserID->text(), C) + QStringLiteral(", ")
                      + SQL_Value(Current_Login()->User_ID, C));
    Load_User_List();
    Clear_User_Fields();
}

// One procedure switches both ways, so the form does not choose a direction. It reads the user
// again afterwards, and chkDisabled then tells which way the switch went.
void frmUserProfile::cmdDisable_Click()
{
    if (txtUserID->text().trimmed().isEmpty()) {
        refuseAt(txtUserID, QStringLiteral("Invalid User ID!"), {}, Msg::Critical);
        return;
    }
    // Stays false when authority is not given or the procedure fails, and the date labels below
    // are then left as they are.
    bool done = false;
    if (Protected_Step(QStringLiteral("USER ENABLE"), QStringLiteral("Enable / Disable User Access for "))) {
        done = Run_Procedure(QStringLiteral("exec reset_user ") + SQL_Value(txtUserID->text(), C)
                             + QStringLiteral(", ") + SQL_Value(Current_Login()->User_ID, C));
        cmdGet();
    }
    // Worked out after the fresh read, so the caption offers the opposite of the state now stored.
    cmdDisable->setText((chkDisabled->isChecked() ? QStringLiteral("Enable") : QStringLiteral("Disable"))
                        + QStringLiteral(" User ID"));
    // Only a switch the database made moves the dates.
    if (done) {
        // The tick as read back chooses the label: a user who is now disabled gets today's date
        // under Date Disabled, one who is now enabled under Date Enabled.
        const QString today = shortDateText(QDate::currentDate());
        (chkDisabled->isChecked() ? lblDisabled : lblEnabled)->setText(today);
        lblUpdate->setText(today);
    }
    Load_User_List();
}

// Clears a lockout or a login still marked as in use. It works from the two ticks as last loaded,
// and with neither set it stops before authority is asked for.
void frmUserProfile::cmdReset_Click()
{
    if (txtUserID->text().trimmed().isEmpty()) {
        refuseAt(txtUserID, QStringLiteral("Invalid User ID!"), {}, Msg::Critical);
        return;
    }
    if (!chkInUse->isChecked() && !chkLockout->isChecked()) {
        Show_Message(QStringLiteral("This account is not locked out."), {}, Msg::Critical);
        return;
    }
    if (Protected_Step(QStringLiteral("LOCKSET RESET"), QStringLiteral("Reset Lockout / In Use Condition for "))) {
        Run_Procedure(QStringLiteral("exec reset_lockout ") + SQL_Value(txtUserID->text(), C) + QStringLiteral(", ")
                      + SQL_Value(Current_Login()->User_ID, C));
        // The user is read again so that the ticks show what the database now holds, whether or
        // not the reset was accepted.
        cmdGet();
    }
    Load_User_List();
}

void frmUserProfile::cmdPassword_Click()
{
    if (txtUserID->text().trimmed().isEmpty()) {
        refuseAt(txtUserID, QStringLiteral("Invalid User ID!"), {}, Msg::Critical);
        return;
    }
    // A copy is handed over, so a password generated during the reset does not appear in the box.
    QString password = txtDefault->text();
    Reset_User_Password(password);
}

// Sets a new password for the user on the form once authority is given. Unlike a save, which keeps
// an existing user's password when none is typed, an empty one is always replaced here by a
// generated code.
void frmUserProfile::Reset_User_Password(QString &password)
{
    if (!Protected_Step(QStringLiteral("PASSWORD RESET"), QStringLiteral("Reset Password for User ")))
        return;
    if (password.trimmed().isEmpty())
        password = Make_Random_Code();
    const auto answer = Result_Protocol::of(ExecuteSQL(QStringLiteral("change_password ")
                                                       + SQL_Value(txtUserID->text().trimmed(), C) + QStringLiteral(", ")
                                                       + SQL_Value(password.trimmed(), C) + QStringLiteral(", NULL, 'Y', ")
                                                       + SQL_Value(Current_Login()->User_ID, C)));
    // There are three outcomes. A success shows the new password, which the user has to be told; a
    // refusal shows the database's message, or a fixed text when no answer came; a failed call
    // adds nothing, as its message has already been shown.
    if (answer.done())
        Show_Message(answer.sqlmsg, QStringLiteral("Password reinitialised to ") + password.trimmed(), Msg::Information);
    else if (!answer.failed) // (a failed call was said by ExecuteSQL)
        Show_Message(answer.answered ? answer.sqlmsg : QStringLiteral("The password was not reset."), {}, Msg::Critical);
}

} // namespace wms

#include "moc_frmUserProfile.cpp"
