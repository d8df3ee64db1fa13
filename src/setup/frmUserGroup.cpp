
/*
 * Shows one user group at a time and saves its settings, menu rights, storage zones and tasks to
 * the database. A click in grdGroup or a typed ID leads to cmdGet, which fills the widgets and
 * brings up the MENU tab; tabPage_Click then decides which of four frames is visible. cmdSave
 * checks the input and runs its four writing steps in one transaction, so that a failing step
 * undoes the earlier ones. The loads and saves take their key from txtGroupID, which must
 * therefore be set before they run. Last_Group_ID keeps the group last clicked in the list, as the
 * source for a new group's copy and to decide which menu rows Save writes.
 */
#include "setup/frmUserGroup.h"

#include "setup/UserProfileRules.h"
#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/AccessHelpers.h"
#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlDialect.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {

// A page's note on its limit with the button that lifts it beside.
QHBoxLayout *limitRow(QLabel *note, QPushButton *lift)
{
    // The note takes all the spare width and the button none; aligned to the top, the button stays
    // beside the first line when the note wraps over several.
    auto *row = new QHBoxLayout;
    row->addWidget(note, 1);
    row->addWidget(lift, 0, Qt::AlignTop);
    return row;
}

} // namespace

WMS_REGISTER_FORM(frmUserGroup);

namespace {
using TypeCode::C;
using TypeCode::N;

// The group Save's rewrite of zones and tasks: plain statements in the
// screens' text, run by procedures that check the rights (zone rights of
// type "S" only).
const bool statementsRegistered = [] {
    // The text must stay word for word what Save_Zones_And_Tasks builds, with the quoted group ID
    // standing where the question mark is; a statement changed in one place only would no longer
    // match its registration.
    CallTextDialect::registerStatement(QStringLiteral("delete user_group_access where groupid = ?"),
                                       QStringLiteral("select * from user_group_zone_access_clear($1)"));
    CallTextDialect::registerStatement(QStringLiteral("delete user_group_tasks_priority where groupid = ?"),
                                       QStringLiteral("select * from user_group_tasks_priority_clear($1)"));
    // The value itself carries nothing: it gives the lambda a variable to initialise, so that both
    // registrations run with the file's static initialisation and not on each opening of the
    // screen.
    return true;
}();

// The two arrays run in parallel, and their index is also that of chkTask and txtTask: index 3 is
// "Stock Counting" with code "I", index 4 "Transfers" with code "T". An entry moved in one array
// must move in the other. Save sends both the name and the code, while Load_Group_Tasks finds its
// row by the code alone.
const char *const TaskNames[6] = {"Put Away", "Picking", "Replenishment", "Stock Counting", "Transfers", "Despatch"};
const char *const TaskCodes[6] = {"S", "P", "R", "I", "T", "D"};
} // namespace

// Runs a changing call inside the Save's transaction: a missing row or a
// negative status marks the transaction failed.
Result_Protocol frmUserGroup::runChecked(const QString &sql)
{
    // The result goes back to the caller even on failure, since the callers decide whether to go
    // on and which message to show.
    Result_Protocol a = Result_Protocol::of(ExecuteSQL(sql));
    // Without an answer there is no message from the database, so one is put in for the callers
    // that show or collect sqlmsg.
    if (!a.answered)
        a.sqlmsg = QStringLiteral("The database did not answer.");
    if (!a.done(true))
        TransactionScope::noteFailure();
    return a;
}

// The lambdas handed to m_shown read txtGroupID when they are called, not now: the field is
// created further down in the body, so m_shown must not call them before the constructor has built
// it.
frmUserGroup::frmUserGroup(QWidget *parent)
    : Screen(parent)
    , m_shown(QStringLiteral("User group"), [this] { return txtGroupID->text(); },
              [this] { return anyRow(QStringLiteral("user_group_get ") + SQL_Value(txtGroupID->text().trimmed(), C)); },
              [this] { cmdGet(); })
{
    (void)statementsRegistered;
    setObjectName(QStringLiteral("frmUserGroup"));
    setWindowTitle(QStringLiteral("User Group Access Setup"));
    setToolbarLetters(QStringLiteral("CDGS"));
    setCaptionFromStatusBar(true);

    grdGroup = makeNamed<FlexGrid>(this, "grdGroup");
    tabPage = makeNamed<QTabBar>(this, "tabPage");

    fraGroupID = makeNamed<QGroupBox>(this, "fraGroupID");
    txtGroupID = makeLineEdit(fraGroupID, "txtGroupID", 20);
    upperCaseTyping(txtGroupID);
    txtDescription = makeLineEdit(fraGroupID, "txtDescription");
    auto *gid = new QGridLayout(fraGroupID);
    addField(gid, 0, 0, QStringLiteral("Group ID"), txtGroupID);
    addField(gid, 0, 1, QStringLiteral("Description"), txtDescription);

    fraMenu = makeNamed<QGroupBox>(this, "fraMenu");
    fraMenu->setTitle(QStringLiteral("List of Menu Options - Double-click on option to GRANT / REVOKE Access"));
    grdMenu = makeNamed<FlexGrid>(fraMenu, "grdMenu");
    (new QVBoxLayout(fraMenu))->addWidget(grdMenu);

    fraTaskWorkArea = makeNamed<QGroupBox>(this, "fraTaskWorkArea");
    fraTaskWorkArea->setTitle(QStringLiteral("Work Areas and Tasks Setup"));
    fAccess = makeNamed<QGroupBox>(fraTaskWorkArea, "fAccess");
    // The level captions are the profile screen's level texts.
    const char *const levelTips[7] = {"",
                                      "Allowed to view Personal Goals / Performance only",
                                      "Allowed to View Team Level Performance / Goals",
                                      "Allowed to view Group / Dept Performance / Goals",
                                      "Allowed to view ALL Performance / Goals",
                                      "Allowed to view ALL Performance / Goals",
                                      "Allowed to view ALL Performance / Goals"};
    auto *acc = new QVBoxLayout(fAccess);
    // Option i stands for access level i * 10, so the third button is level 30. The index starts
    // at 1, which is why levelTips has an empty entry at 0; Selected_Level and Select_Level rely
    // on the same numbering.
    for (int i = 1; i <= 6; ++i) {
        optAccess[i] = makeNamed<QRadioButton>(fAccess, QStringLiteral("optAccess_%1").arg(i * 10));
        optAccess[i]->setText(users::accessLevelText(i * 10));
        optAccess[i]->setToolTip(QString::fromLatin1(levelTips[i]));
        acc->addWidget(optAccess[i]);
    }
    cboWarehouse = makeCombo(fraTaskWorkArea, "cboWarehouse", false, QStringLiteral("User Group's Default Warehouse"));
    txtMaxTask = makeLineEdit(fraTaskWorkArea, "txtMaxTask", 3, QStringLiteral("Maximum Number of Tasks Per Works Order"));
    txtMaxTask->setAlignment(Qt::AlignRight);
    txtMaxTask->setText(QStringLiteral("20"));
    txtMaxTaskLoad = makeLineEdit(fraTaskWorkArea, "txtMaxTaskLoad", 5,
                                  QStringLiteral("Maximum Load Per Task (Kg) - ZERO no limit"));
    txtMaxTaskLoad->setAlignment(Qt::AlignRight);
    txtMaxTaskLoad->setText(QStringLiteral("1000"));
    cboDateFormat = makeCombo(fraTaskWorkArea, "cboDateFormat", false, QStringLiteral("Date Format (Web Module)"));
    cboPrinterGroup = makeCombo(fraTaskWorkArea, "cboPrinterGroup", false,
                                QStringLiteral("Printer Group is concatenated to Printer Name to form unique Windows printer name."));
    fraTaskPrority = makeNamed<QGroupBox>(fraTaskWorkArea, "fraTaskPrority");
    fraTaskPrority->setTitle(QStringLiteral("Tasks and Priority"));
    fraTaskPrority->setToolTip(QStringLiteral("To assign tasks to member, tick checkbox"));
    auto *tp = new QGridLayout(fraTaskPrority);
    for (int i = 0; i < 6; ++i) {
        chkTask[i] = makeNamed<QCheckBox>(fraTaskPrority, QStringLiteral("chkTask_%1").arg(i));
        chkTask[i]->setText(QString::fromLatin1(TaskNames[i]));
        // The tag carries the untranslated task code, so the task can be told from the check box
        // whatever its caption reads.
        setTag(chkTask[i], QString::fromLatin1(TaskCodes[i]));
        txtTask[i] = makeLineEdit(fraTaskPrority, QStringLiteral("txtTask_%1").arg(i), 2,
                                  QStringLiteral("Priority of Task / Activity (Numeric 1 - 99)"));
        txtTask[i]->setAlignment(Qt::AlignCenter);
        takeNumbersOnly(txtTask[i]); // a priority
        tp->addWidget(chkTask[i], i, 0);
        tp->addWidget(txtTask[i], i, 1);
        // The index is captured by value because the loop variable is gone when the signal fires.
        // The toggled signal also comes when code changes the tick, so Load_Group_Tasks has to
        // block it while it resets the boxes.
        connect(chkTask[i], &QCheckBox::toggled, this, [this, i] { chkTask_Click(i); });
    }
    fraStorageZone = makeNamed<QGroupBox>(fraTaskWorkArea, "fraStorageZone");
    fraStorageZone->setTitle(QStringLiteral("Storage Zones"));
    grdStorage = makeNamed<FlexGrid>(fraStorageZone, "grdStorage");
    lblZone = makeLabel(fraStorageZone, QString(), "lblZone");
    lblZone->setWordWrap(true);
    lblZoneLimit = makeLabel(fraStorageZone, QString(), "lblZoneLimit");
    lblZoneLimit->setWordWrap(true);
    cmdZoneNotLimited = makeButton(fraStorageZone, QStringLiteral("cmdZoneNotLimited"), QStringLiteral("Not limited"),
                                   QStringLiteral("Members work in every storage zone again; the ticked zones are taken back"));
    cmdZoneNotLimited->hide();
    auto *sz = new QVBoxLayout(fraStorageZone);
    sz->addLayout(limitRow(lblZoneLimit, cmdZoneNotLimited));
    sz->addWidget(grdStorage);
    sz->addWidget(lblZone);
    auto *tw = new QGridLayout(fraTaskWorkArea);
    tw->addWidget(fAccess, 0, 0, 5, 1);
    addField(tw, 0, 1, QStringLiteral("Warehouse"), cboWarehouse);
    addField(tw, 1, 1, QStringLiteral("Max Tasks"), txtMaxTask);
    addField(tw, 2, 1, QStringLiteral("Max Load (Kg)"), txtMaxTaskLoad);
    addField(tw, 3, 1, QStringLiteral("Date Format"), cboDateFormat);
    addField(tw, 4, 1, QStringLiteral("Printer Group"), cboPrinterGroup);
    tw->addWidget(fraTaskPrority, 5, 0);
    tw->addWidget(fraStorageZone, 5, 1, 1, 4);

    fraCustomer = makeNamed<QGroupBox>(this, "fraCustomer");
    fraCustomer->setTitle(QStringLiteral("List of Customers"));
    grdClient = makeNamed<FlexGrid>(fraCustomer, "grdClient");
    grdClientCustomer = makeNamed<FlexGrid>(fraCustomer, "grdClientCustomer");
    lblCustomer = makeLabel(fraCustomer, QString(), "lblCustomer");
    lblCustomer->setWordWrap(true);
    auto *cu = new QGridLayout(fraCustomer);
    cu->addWidget(grdClient, 0, 0);
    cu->addWidget(grdClientCustomer, 0, 1);
    cmdCustomerNotLimited = makeButton(fraCustomer, QStringLiteral("cmdCustomerNotLimited"), QStringLiteral("Not limited"),
                                       QStringLiteral("Members pick for every customer of the client again; its ticked customers are taken back"));
    cmdCustomerNotLimited->hide();
    cu->addLayout(limitRow(lblCustomer, cmdCustomerNotLimited), 1, 0, 1, 2);

    fraCommon = makeNamed<QGroupBox>(this, "fraCommon");
    fraForm = makeNamed<QGroupBox>(fraCommon, "fraForm");
    cboForm = makeCombo(fraForm, "cboForm", true, QStringLiteral("Code to use"));
    cboForm->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboForm->setMinimumContentsLength(24);
    (new QHBoxLayout(fraForm))->addWidget(cboForm);
    lblMsg = makeLabel(fraCommon, QString(), "lblMsg");
    lblMsg->setWordWrap(true);
    Grid = makeNamed<FlexGrid>(fraCommon, "Grid");
    cmdNotLimited = makeButton(fraCommon, QStringLiteral("cmdNotLimited"), QStringLiteral("Not limited"),
                               QStringLiteral("Members work with every code of the kind again; the ticked codes are taken back"));
    cmdNotLimited->hide();
    auto *co = new QVBoxLayout(fraCommon);
    co->addWidget(fraForm);
    co->addLayout(limitRow(lblMsg, cmdNotLimited));
    co->addWidget(Grid, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(fraGroupID);
    right->addWidget(tabPage);
    // The four frames share one place in the layout with equal stretch; tabPage_Click hides all of
    // them and shows one, which then takes the whole height.
    for (QGroupBox *frame : {fraMenu, fraTaskWorkArea, fraCustomer, fraCommon})
        right->addWidget(frame, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(grdGroup, 1);
    layout->addLayout(right, 3);

    // The names given here are the keys by which Load_Group_Record, Default_Group_Record and
    // Save_Group_Record reach these widgets. A key renamed here has to be renamed in those methods
    // too.
    m_group.bind(cboWarehouse, QStringLiteral("Warehouse"))
        .bind(txtMaxTask, QStringLiteral("max_task"))
        .bind(txtMaxTaskLoad, QStringLiteral("max_task_load"))
        .bind(cboDateFormat, QStringLiteral("date_format"))
        .bind(cboPrinterGroup, QStringLiteral("printer_group"));
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(grdGroup, &FlexGrid::cellClicked, this, [this] { grdGroup_Click(); });
    // The list's current row is the record shown (txtGroupID), none while none is.
    grdGroup->followShownRecord(0, txtGroupID);
    connect(txtGroupID, &QLineEdit::editingFinished, this, [this] { txtGroupID_LostFocus(); });
    // The textEdited signal comes from the user's typing only, so the setText calls in cmdGet,
    // cmdClear and grdGroup_Click do not run the key check.
    connect(txtGroupID, &QLineEdit::textEdited, this, [this] { Validate_Key_Field(txtGroupID, 20); });
    connect(grdMenu, &FlexGrid::cellDoubleClicked, this, [this] { grdMenu_DblClick(); });
    connect(grdStorage, &FlexGrid::cellDoubleClicked, this, [this] { grdStorage_DblClick(); });
    connect(grdClient, &FlexGrid::cellClicked, this, [this] { grdClient_Click(); });
    connect(grdClientCustomer, &FlexGrid::cellDoubleClicked, this, [this] { grdClientCustomer_DblClick(); });
    connect(Grid, &FlexGrid::cellDoubleClicked, this, [this] { Grid_DblClick(); });
    // The activated signal is sent for a choice by the user, not when code clears or fills the
    // list, so tabPage_Click can rebuild cboForm without setting off cboForm_Click.
    connect(cboForm, &QComboBox::activated, this, [this] { cboForm_Click(); });
    connect(cmdNotLimited, &QPushButton::clicked, this, [this] {
        // The limit is lifted for the kind of code on the tab shown. The list and its note are
        // read again only if that succeeded; otherwise the screen stays as it was.
        if (Lift_Access_Limit(Current_Tab_Key)) {
            Load_Access_List();
            Show_Access_Limit();
        }
    });
    connect(cmdZoneNotLimited, &QPushButton::clicked, this, [this] {
        // The zone list is the working copy Save writes: reloaded, so that
        // Save does not grant the taken-back zones again.
        if (Lift_Access_Limit(QStringLiteral("STORAGE ZONE"))) {
            Load_Zone_Access();
            Show_Zone_Limit();
        }
    });
    connect(cmdCustomerNotLimited, &QPushButton::clicked, this, [this] {
        const QString client = Customer_Client();
        if (!client.isEmpty() && Lift_Access_Limit(QStringLiteral("CUSTOMER"), client)) {
            // The row is noted before the reload and then held within the new list, as it may have
            // become shorter. With row 5 chosen and 4 rows left, heading included, qBound(1, 5, 3)
            // gives row 3; with only the heading left the upper bound is still 1. The click
            // handler is then called directly to show that client's customers.
            const int row = grdClient->Row();
            Load_Client_Counts();
            grdClient->setRow(qBound(1, row, qMax(1, grdClient->Rows() - 1)));
            grdClient_Click();
        }
    });
    cboWarehouse->onDropDown = [this] {
        // Focus moves on to the next field only when the lookup succeeded and left a warehouse in
        // the list; otherwise it returns here, since Save refuses a blank warehouse.
        if (!Popup_Select(QStringLiteral("WHSE_USER"), cboWarehouse, QString(), QString(), QString())
            || cboWarehouse->currentText().trimmed().isEmpty())
            Set_Focus_Safe(cboWarehouse);
        else
            focusNextChild();
    };
    cboPrinterGroup->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("PARAMETER"), cboPrinterGroup,
                         {QStringLiteral("PRINTGRP"), cboPrinterGroup->currentText()});
        // The choice "NO_GROUPING" is turned into a blank, so Save_Group_Record sends an empty
        // printer group and not this word.
        if (cboPrinterGroup->currentText() == u"NO_GROUPING")
            Set_Combo_Text(cboPrinterGroup, QString());
    };
    cboDateFormat->onDropDown = [this] { Select_Parameter(QStringLiteral("DATE_FORMAT"), cboDateFormat); };
}

// Tests options 1 to 5 and takes 60 for everything else. The third button checked gives 30; the
// sixth button checked, or none at all, gives 60, which cmdSave then compares with the user's own
// level.
int frmUserGroup::Selected_Level() const
{
    for (int i = 1; i <= 5; ++i)
        if (optAccess[i]->isChecked())
            return i * 10;
    return 60;
}

// Integer division finds the button: level 30 gives index 3, and 35 would too. A level below 10 or
// above 69 has no button and leaves the present choice as it is.
void frmUserGroup::Select_Level(int level)
{
    const int i = level / 10;
    if (i >= 1 && i <= 6)
        optAccess[i]->setChecked(true);
}

// The order matters: the tabs and the grids' columns have to exist before cmdGet fills them, and
// the group list is loaded before the user's own group is put into txtGroupID as the first record
// shown.
void frmUserGroup::Form_Load()
{
    while (tabPage->count() > 0)
        tabPage->removeTab(0);
    {
        // While the tabs are added their signals are held back; otherwise tabPage_Click would run
        // for a half-built tab bar with no group loaded. The cmdGet below brings up the first page
        // instead.
        const QSignalBlocker quiet(tabPage);
        Load_Parameter_Tabs(tabPage, QStringLiteral("GROUP_ACCESS"), QStringLiteral("DS"));
    }
    Setup_Gridbox(QStringLiteral("USERGROUPCLIENT"), 0, grdClient);
    Setup_Gridbox(QStringLiteral("USERGROUPMENU"), 1, grdMenu);
    Setup_Gridbox(QStringLiteral("USERGROUPCUST"), 1, grdClientCustomer);
    Setup_Gridbox(QStringLiteral("USERGROUPSTORE"), 1, grdStorage);
    Load_Group_List();
    txtGroupID->setText(Current_Login()->User_Group);
    cmdGet();
    const int own = Get_Group_Access_Level(Current_Login()->User_Group);
    setTag(fAccess, QString::number(own));
    Select_Level(own);
    // Levels above the user's own cannot be picked: with an access level of 30 the first three
    // buttons are enabled and the fourth and fifth are not. cmdSave tests the level again, because
    // a loaded group can have a higher one selected.
    for (int i = 1; i <= 5; ++i)
        optAccess[i]->setEnabled(i * 10 <= Current_Login()->AccessLvl);
    // Only the support user sees the developers' level.
    optAccess[6]->setVisible(isSupportUser());
}

void frmUserGroup::Load_Group_List()
{
    Setup_Gridbox(QStringLiteral("USERGROUPGROUP"), 0, grdGroup);
    Load_Grid(grdGroup, QStringLiteral("user_group_authorised_get ") + SQL_Value(Current_Login()->User_ID, C));
}

// Runs when the user changes tabs, and is called directly by cmdGet when the wanted tab is already
// current. It works out the key first, since every later branch depends on it, then prepares the
// texts, hides all four frames and shows the one for the key. A key other than CUSTOMER, MENU or
// TASK falls to the common frame.
void frmUserGroup::tabPage_Click()
{
    // Tab positions are counted from 1 in tabKey and Find_Tab but from 0 in QTabBar. For the third
    // tab currentIndex() is 2, tabKey is asked for 3, and the title below takes tabText(pos - 1).
    // The key is made upper case because the comparisons that follow are exact.
    Current_Tab_Key = tabKey(tabPage, tabPage->currentIndex() + 1).toUpper();
    lblMsg->clear();
    const int pos = Find_Tab(Current_Tab_Key, tabPage);
    fraCommon->setTitle(Translate(QStringLiteral("List of ")) + tabPage->tabText(pos - 1));
    fraForm->hide();
    cboForm->clear();
    if (Current_Tab_Key == u"CUSTOMER") {
        // The note follows the client shown (grdClient_Click below).
    } else if (Current_Tab_Key == u"TASK") {
        lblZone->setText(Translate(QStringLiteral("Associated Check-In Stations and Despatch Grids to assigned Storage Zones will also be assigned by default by the system")));
        Show_Zone_Limit();
    } else if (Current_Tab_Key != u"MENU") {
        lblMsg->hide();
        if (Current_Tab_Key == u"FIELD ACCESS") {
            Load_Form_List();
            fraForm->show();
        }
    }
    for (QGroupBox *frame : {fraCustomer, fraMenu, fraTaskWorkArea, fraCommon})
        frame->hide();
    if (Current_Tab_Key == u"CUSTOMER") {
        Load_Client_Counts();
        grdClient_Click();
        fraCustomer->show();
    } else if (Current_Tab_Key == u"MENU") {
        fraMenu->show();
    } else if (Current_Tab_Key == u"TASK") {
        fraTaskWorkArea->show();
    } else {
        fraCommon->show();
        Setup_Gridbox(QStringLiteral("USERGROUPCOMMON"), 1, Grid);
        // The common grid serves several kinds of code, so the heading of column 1 is written
        // after Setup_Gridbox, which sets up the columns, and before the list is loaded.
        Grid->setTextMatrix(0, 1, Translate(Current_Tab_Key) + QStringLiteral(" Code"));
        Load_Access_List();
        Show_Access_Limit();
    }
    // The ID and description can be edited on the MENU tab only; on the other tabs the group stays
    // fixed while its lists are worked on.
    fraGroupID->setEnabled(Current_Tab_Key == u"MENU");
}

// Loads the group named in txtGroupID, or clears the screen when the field is blank. It reads the
// name, menu rights, access level, zones, settings and tasks, and tells m_shown that the record is
// loaded only after all of them are on the screen.
void frmUserGroup::cmdGet()
{
    fraGroupID->setEnabled(false);
    txtGroupID->setText(txtGroupID->text().trimmed());
    // The tag remembers which ID was loaded. txtGroupID_LostFocus compares with it, so leaving the
    // field unchanged does not load the group again and throw away edits.
    setTag(txtGroupID, txtGroupID->text());
    if (txtGroupID->text().isEmpty()) {
        cmdClear();
    } else {
        const QString group = txtGroupID->text();
        txtDescription->setText(Get_User_Group_Name(group));
        Load_Menu_Access();
        const int level = Get_Group_Access_Level(group);
        setTag(fAccess, QString::number(level));
        // The button is selected before the frame is enabled or disabled, so a level the user may
        // not change is still shown. For a user of level 30, a group of level 40 is locked, while
        // another group of level 30 stays open.
        Select_Level(level);
        // A group above the own level, or the own group, is only shown.
        fAccess->setEnabled(level <= Current_Login()->AccessLvl
                            && group.compare(Current_Login()->User_Group, Qt::CaseInsensitive) != 0);
        Load_Zone_Access();
        Load_Group_Record();
        Load_Group_Tasks();
        m_shown.loaded();
        // Find_Tab counts from 1, hence the subtraction. QTabBar sends currentChanged only when
        // the index really changes, so if the MENU tab is already current its handler has to be
        // called by hand to refresh the page.
        const int menuTab = Find_Tab(QStringLiteral("MENU"), tabPage) - 1;
        if (tabPage->currentIndex() == menuTab)
            tabPage_Click();
        else
            tabPage->setCurrentIndex(menuTab);
    }
    fraGroupID->setEnabled(Current_Tab_Key == u"MENU" || Current_Tab_Key.isEmpty());
}

// A group without a row and a call without an answer are treated alike: both get the default
// settings, so the fields never keep the values of the group shown before.
void frmUserGroup::Load_Group_Record()
{
    const auto rows = ExecuteSQL(QStringLiteral("user_group_get ") + SQL_Value(txtGroupID->text(), C));
    if (!rows || rows->isEmpty()) {
        Default_Group_Record();
        return;
    }
    // The lists lose what they dropped down before the record's values show.
    m_group.clear();
    m_group.load(*rows);
}

// A new group's settings, none of the group shown before.
void frmUserGroup::Default_Group_Record()
{
    // The limits are the same 20 tasks and 1000 Kg the constructor puts in. Warehouse and printer
    // group get no default; a new group therefore needs a warehouse chosen before cmdSave accepts
    // it.
    m_group.clear();
    m_group.setValues({{QStringLiteral("max_task"), QStringLiteral("20")},
                       {QStringLiteral("max_task_load"), QStringLiteral("1000")},
                       {QStringLiteral("date_format"), QStringLiteral("yyyy-MM-dd")}});
}

void frmUserGroup::Load_Menu_Access()
{
    // Cutting the grid back to its heading first makes sure that no rights of the previous group
    // stay visible if the call brings no rows.
    grdMenu->setRows(1);
    Load_Grid(grdMenu, QStringLiteral("exec get_group_access ") + SQL_Value(txtGroupID->text(), C) + QStringLiteral(", ")
                           + SQL_Value(Current_Login()->User_ID, C));
}

void frmUserGroup::Load_Zone_Access()
{
    // The rows loaded here are also what Save writes back: Save_Zones_And_Tasks clears the stored
    // zones and grants those marked "Y" in this grid. The grid must therefore belong to the group
    // in txtGroupID.
    grdStorage->setRows(1);
    Load_Grid(grdStorage, QStringLiteral("exec user_group_zone_access_get ") + SQL_Value(txtGroupID->text(), C));
}

void frmUserGroup::Load_Group_Tasks()
{
    for (int i = 0; i < 6; ++i) {
        // Signals are blocked because unticking a box would run chkTask_Click, which stores the
        // old priority in the tag. The tags are emptied as well, so that a priority of the
        // previous group is not offered for this one.
        const QSignalBlocker quiet(chkTask[i]);
        txtTask[i]->clear();
        setTag(txtTask[i], QString());
        chkTask[i]->setChecked(false);
    }
    const auto rows = ExecuteSQL(QStringLiteral("exec user_group_tasks_priority_get ") + SQL_Value(txtGroupID->text(), C));
    if (!rows)
        return;
    // Rows are matched by their task type code, never by the (translated) caption.
    for (int r = 0; r < rows->rowCount(); ++r)
        for (int i = 0; i < 6; ++i)
            if (rows->text(r, u"task_type").trimmed().toUpper() == QLatin1String(TaskCodes[i])) {
                // The priority is set before the tick, because ticking runs chkTask_Click, which
                // fills a blank field. A row with code "P" and priority 30 puts 30 in txtTask[1]
                // and it stays; a row with a blank priority ends up with 50.
                txtTask[i]->setText(rows->text(r, u"Priority"));
                chkTask[i]->setChecked(true);
            }
}

// Keeps a priority over an untick and a new tick. With 30 in the field, unticking moves 30 to the
// tag and blanks the field, and ticking again brings it back; without a remembered value the field
// gets 50. A priority already typed is left alone.
void frmUserGroup::chkTask_Click(int i)
{
    if (chkTask[i]->isChecked()) {
        if (txtTask[i]->text().trimmed().isEmpty())
            txtTask[i]->setText(Tag(txtTask[i]).trimmed().isEmpty() ? QStringLiteral("50") : Tag(txtTask[i]));
    } else {
        if (!txtTask[i]->text().trimmed().isEmpty())
            setTag(txtTask[i], txtTask[i]->text().trimmed());
        txtTask[i]->clear();
    }
}

void frmUserGroup::grdGroup_Click()
{
    // Row 0 is the heading, so fewer than two rows means there is no group to pick.
    if (grdGroup->Rows() < 2)
        return;
    const int row = grdGroup->Row();
    m_groupRow = Highlight_Grid_Row(m_groupRow, grdGroup);
    txtGroupID->setText(grdGroup->TextMatrix(row, 0));
    if (!txtGroupID->text().trimmed().isEmpty()) {
        // Only a group picked in the list is remembered here, not a typed ID. Check_New_Group
        // later copies from it, and Save_Menu_Access compares it with the group being saved.
        Last_Group_ID = txtGroupID->text().trimmed();
        cmdGet();
    }
    Set_Focus_Safe(grdMenu);
}

// Handles a typed ID when editing ends. A blank or already loaded ID does nothing. Check_New_Group
// may clear the field when the user declines to copy, so the text is read again before cmdGet and
// not taken from the variable above.
void frmUserGroup::txtGroupID_LostFocus()
{
    const QString id = txtGroupID->text().trimmed();
    if (id.isEmpty() || id == Tag(txtGroupID))
        return;
    Check_New_Group();
    if (!txtGroupID->text().trimmed().isEmpty())
        cmdGet();
}

// A status above 0 means the group exists and there is nothing to ask. For a new ID, answering Yes
// copies the rights of Last_Group_ID straight away, before any Save, and the caller then loads the
// result; answering No clears the whole screen, the typed ID included.
void frmUserGroup::Check_New_Group()
{
    if (Result_Protocol::of(ExecuteSQL(QStringLiteral("user_group_check ") + SQL_Value(txtGroupID->text().trimmed(), C)))
            .SQLstatus
        > 0)
        return;
    if (Show_Message(Translate(QStringLiteral("Copy authorised accesses from last user group?")), {},
                     Msg::YesNo | Msg::Question)
        != Msg::Yes) {
        cmdClear();
        return;
    }
    Run_Procedure(QStringLiteral("user_group_access_control_copy ") + SQL_Value(Last_Group_ID, C) + QStringLiteral(", ")
                      + SQL_Value(txtGroupID->text().trimmed(), C) + QStringLiteral(", ")
                      + SQL_Value(txtDescription->text(), C) + QStringLiteral(", ")
                      + SQL_Value(Current_Login()->User_ID, C),
                  true);
    Load_Group_List();
}

void frmUserGroup::cmdClear()
{
    // The record is forgotten and txtGroupID emptied before the loads below, because they take the
    // group from that field and would otherwise bring back the old one. The emptied tag makes the
    // next typed ID count as a change, even if it is the same as before.
    m_shown.forget();
    txtDescription->clear();
    txtGroupID->clear();
    setTag(txtGroupID, QString());
    Load_Menu_Access();
    // Zones, tasks and settings start blank too: a new group takes nothing
    // of the group shown before.
    Load_Zone_Access();
    Load_Group_Tasks();
    Default_Group_Record();
    if (Set_Focus_Safe(grdMenu))
        setTag(fAccess, QString());
}

void frmUserGroup::cmdDelete()
{
    // The second button is the default, so pressing Enter without choosing does not delete the
    // group.
    if (Show_Message(QStringLiteral("Confirm Deletion of User Group?"), {}, Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    if (txtGroupID->text().trimmed().isEmpty()) {
        refuseAt(txtGroupID, QStringLiteral("Please specify User Group."), {}, Msg::Critical);
        return;
    }
    Run_Procedure(QStringLiteral("delete_access_group ") + SQL_Value(txtGroupID->text().trimmed(), C)
                  + QStringLiteral(", ") + SQL_Value(Current_Login()->User_ID.trimmed(), C));
    Load_Group_List();
}

// Works in three stages: checks that stop before anything is written, the writes in one
// transaction, and the refresh of the screen. The messages for success or failure come after the
// scope has closed, so the transaction does not stay open while they wait for the user.
void frmUserGroup::cmdSave()
{
    const int level = Selected_Level();
    if (level > Current_Login()->AccessLvl) {
        Show_Message(QStringLiteral("You are not allowed to create or amend group of higher access level"), {},
                     Msg::Critical);
        return;
    }
    if (cboWarehouse->currentText().trimmed().isEmpty()) {
        refuseAt(cboWarehouse, QStringLiteral("Please select a valid warehouse"), {}, Msg::Information);
        return;
    }
    txtGroupID->setText(txtGroupID->text().trimmed());
    if (txtGroupID->text().isEmpty()) {
        Show_Message(QStringLiteral("Error! Insufficient / Incomplete data provided."), {}, Msg::Critical);
        return;
    }
    // A blank description writes nothing: the Save is one transaction.
    if (txtDescription->text().trimmed().isEmpty()) {
        refuseAt(txtDescription, QStringLiteral("Description must be provided!"), {}, Msg::Critical);
        return;
    }
    // A ticked task is kept only with its priority: without one the Save
    // would drop it, so nothing is saved until it is given.
    for (int i = 0; i < 6; ++i)
        if (chkTask[i]->isChecked() && !(To_Double(txtTask[i]->text()) > 0)) {
            Show_Message(QStringLiteral("Priority of Task / Activity (Numeric 1 - 99)"), chkTask[i]->text(),
                         Msg::Critical);
            Set_Focus_Safe(txtTask[i]);
            return;
        }
    // This is the last question before writing. m_shown was told of the record by cmdGet or by the
    // previous Save, and a refusal here leaves the database and the screen untouched.
    if (!m_shown.maySave())
        return;
    QString errors, members;
    bool saved = false;
    {
        TransactionScope scope;
        // The record first, so that a new group exists before its rights are written.
        bool ok = Save_Group_Record();
        if (ok)
            ok = Save_Menu_Access(errors);
        if (ok)
            ok = Save_Zones_And_Tasks();
        if (ok)
            ok = Update_Group_Members(members);
        // The commit is tried only when every step succeeded, and its own result counts too: a
        // failed commit leads to the rollback and the failure message just as a failed step does.
        saved = ok && scope.commit();
        if (!saved)
            scope.rollback();
    }
    if (saved) {
        // What was just saved becomes the record m_shown knows, so a second Save starts from it.
        // The access level is read back from the database, and column 4 of the zone rows is
        // blanked now that they are stored.
        m_shown.loaded();
        setTag(fAccess, QString::number(Get_Group_Access_Level(txtGroupID->text())));
        for (int r = 1; r < grdStorage->Rows(); ++r)
            grdStorage->setTextMatrix(r, 4, QString());
        Show_Zone_Limit();
        Show_Message(QStringLiteral("Access Granted / Updated for User Group : ") + txtGroupID->text(), members,
                     Msg::Information);
        Load_Group_List();
    } else {
        Show_Message(QStringLiteral("The user group was not saved."), errors.trimmed(), Msg::Critical);
    }
}

bool frmUserGroup::Save_Group_Record()
{
    // For the user named in the configuration, the fifth button is checked before the call is
    // built, so Selected_Level() below sends 50 whatever was chosen on the screen.
    if (Current_Login()->User_ID.toUpper()
        == Read_System_Config(QStringLiteral("PRIVILEGED USER ID"), QStringLiteral("PALOMER QUINT")).trimmed().toUpper())
        Select_Level(50);
    const Result_Protocol a = runChecked(
        QStringLiteral("ins_user_group ") + SQL_Value(txtGroupID->text(), C) + QStringLiteral(", ")
        + SQL_Value(txtDescription->text(), C) + QStringLiteral(", ") + SQL_Value(Selected_Level(), N)
        + QStringLiteral(", ") + SQL_Value(Current_Login()->User_ID, C) + QStringLiteral(", ")
        + SQL_Value(m_group.text(QStringLiteral("max_task")), N) + QStringLiteral(", ")
        + SQL_Value(m_group.text(QStringLiteral("Warehouse")), C) + QStringLiteral(", ")
        + SQL_Value(m_group.text(QStringLiteral("printer_group")), C) + QStringLiteral(", ")
        + SQL_Value(To_Decimal(m_group.text(QStringLiteral("max_task_load"))).toVariant(), N) + QStringLiteral(", ")
        + SQL_Value(m_group.text(QStringLiteral("date_format")), C));
    // Stricter than runChecked, which objects to a missing row or a negative status: here a
    // positive status fails as well, so the transaction has to be marked failed at this point too.
    if (a.SQLstatus != 0) {
        TransactionScope::noteFailure();
        Show_Message(a.sqlmsg, {}, Msg::Critical);
        return false;
    }
    return true;
}

bool frmUserGroup::Save_Menu_Access(QString &errors)
{
    bool ok = true;
    // If the group being saved is the one last clicked in the list, rows with a blank column 5 are
    // skipped. For any other ID, such as a new one just typed, every row is written, since the new
    // group may have none of them stored yet.
    const bool everyRow = txtGroupID->text() != Last_Group_ID;
    for (int r = 1; r < grdMenu->Rows(); ++r) {
        if (!everyRow && grdMenu->TextMatrix(r, 5).trimmed().isEmpty())
            continue;
        const Result_Protocol a = runChecked(QStringLiteral("update_group_access ") + SQL_Value(txtGroupID->text(), C)
                                    + QStringLiteral(", ") + SQL_Value(grdMenu->TextMatrix(r, 1), C)
                                    + QStringLiteral(", ") + SQL_Value(grdMenu->TextMatrix(r, 0), C)
                                    + QStringLiteral(", ") + SQL_Value(Current_Login()->User_ID, C));
        if (!a.done(true)) {
            // A failing row does not end the loop, so that the user sees the messages of all
            // failing rows together. Each message starts with a line break, and cmdSave trims the
            // first one; the false result still undoes the whole Save.
            errors += u'\n' + a.sqlmsg;
            ok = false;
        }
    }
    return ok;
}

// Replaces the stored zones and tasks instead of comparing them: each set is cleared and then
// written again from the screen. This is safe to interrupt only inside the transaction cmdSave
// opens, as a failure after a clearing would otherwise leave the group without its zones or tasks.
bool frmUserGroup::Save_Zones_And_Tasks()
{
    const QString group = SQL_Value(txtGroupID->text(), C);
    if (!runChecked(QStringLiteral("delete user_group_access where groupid = ") + group).done(true))
        return false;
    for (int r = 1; r < grdStorage->Rows(); ++r) {
        if (grdStorage->TextMatrix(r, 0) != u"Y")
            continue;
        const Result_Protocol a = runChecked(QStringLiteral("user_group_access_update ") + group + QStringLiteral(", ")
                                    + SQL_Value(grdStorage->TextMatrix(r, 1), C) + QStringLiteral(", ")
                                    + SQL_Value(grdStorage->TextMatrix(r, 2), C) + QStringLiteral(", ")
                                    + SQL_Value(QStringLiteral("S"), C) + QStringLiteral(", ")
                                    + SQL_Value(Current_Login()->User_ID, C));
        if (!a.done(true))
            return false;
    }
    if (!runChecked(QStringLiteral("delete user_group_tasks_priority where groupid = ") + group).done(true))
        return false;
    for (int i = 0; i < 6; ++i) {
        // The priority field decides which tasks are written, not the tick. Unticking a task
        // blanks its field in chkTask_Click, so the task is left out here and stays removed by the
        // clearing above.
        if (!(To_Double(txtTask[i]->text()) > 0))
            continue;
        const Result_Protocol a = runChecked(QStringLiteral("user_group_tasks_priority_update ") + group + QStringLiteral(", ")
                                    + SQL_Value(QString::fromLatin1(TaskNames[i]), C) + QStringLiteral(", ")
                                    + SQL_Value(QString::fromLatin1(TaskCodes[i]), C) + QStringLiteral(", ")
                                    + SQL_Value(txtTask[i]->text(), N) + QStringLiteral(", ")
                                    + SQL_Value(Current_Login()->User_ID, C));
        if (a.SQLstatus != 0) {
            TransactionScope::noteFailure();
            Show_Message(a.sqlmsg, {}, Msg::Critical);
            return false;
        }
    }
    return true;
}

// Runs as the last step of the Save, after the group's own data is written. The procedure's
// message goes back through the parameter even on success, because cmdSave shows it with the
// confirmation.
bool frmUserGroup::Update_Group_Members(QString &message)
{
    const Result_Protocol a = runChecked(QStringLiteral("user_group_members_update ") + SQL_Value(txtGroupID->text(), C)
                                + QStringLiteral(", ") + SQL_Value(Current_Login()->User_ID, C));
    message = a.sqlmsg;
    if (a.SQLstatus != 0) {
        TransactionScope::noteFailure();
        Show_Message(a.sqlmsg, {}, Msg::Critical);
        return false;
    }
    return true;
}

} // namespace wms

#include "moc_frmUserGroup.cpp"
