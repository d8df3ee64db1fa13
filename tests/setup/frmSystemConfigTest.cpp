// The system configuration screen: page menu and switch, command dispatch per
// page, the shell's deletes, the key checks, the field checks and the
// company page's closing message.
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include "setup/SystemConfigPages.h"
#include "setup/frmSystemConfig.h"

#include "core/ControlState.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// The page code must stay the first column, since menuRow finds a page by comparing column 0 of
// the menu grid.
const QStringList kMenuColumns = {QStringLiteral("page_code"), QStringLiteral("page_title")};
const QStringList kOptionColumns = {QStringLiteral("param_desc"), QStringLiteral("param_code"),
                                    QStringLiteral("param_value")};

class SystemConfigTest : public ScreenFixture
{
protected:
    // Opens the screen with seven pages in its menu. The answers are queued before the form is
    // opened, because the menu is filled during opening.
    frmSystemConfig *openConfig()
    {
        db.answer(QStringLiteral("config_system_group_get"), kMenuColumns,
                  {{"CONFIGURATION", "System Configuration"}, {"WORKDAY", "Calendar Workdays"},
                   {"PROCEDURE", "Report Procedures"}, {"COMPANY_DATA", "Company"},
                   {"WMS_PARAMETER", "WMS Parameters"}, {"USER_DEFINE_WMS", "User Defined"},
                   {"DOC_REF", "Serials"}});
        db.answer(QStringLiteral("system_config_grouping_get"), {QStringLiteral("grouping")}, {{"SYSTEM"}});
        return open<frmSystemConfig>(QStringLiteral("frmSystemConfig"), QStringLiteral("mnuAdminConfig"));
    }

    // Gives the first menu row that holds the key, or -1 when there is none. The search starts at
    // row 1, as row 0 is the heading.
    static int menuRow(frmSystemConfig *form, const QString &key)
    {
        for (int r = 1; r < form->menuGrid()->Rows(); ++r)
            if (form->menuGrid()->TextMatrix(r, 0) == key)
                return r;
        return -1;
    }

    // An ASSERT leaves only this helper and not the test that called it, and it needs a function
    // returning void. After a failed lookup the test therefore goes on with the page it had.
    void choosePage(frmSystemConfig *form, const QString &key)
    {
        const int row = menuRow(form, key);
        ASSERT_GT(row, 0) << key.toStdString();
        form->menuGrid()->setRow(row);
        // Moving the highlight does not switch the page by itself, so the handler is called as a
        // click would do, and the events it leaves behind are run.
        form->grdMenu_Click();
        QCoreApplication::processEvents();
    }

    // A parameter page with one type picked and one code shown.
    void showParameterCode(frmSystemConfig *form, const QString &type)
    {
        // The parameter types must be queued before the page is chosen, because the page reads
        // them as it comes up. With a single type answered, that type is the one picked.
        db.answer(QStringLiteral("parameter_get"), kOptionColumns, {{"Some type", type, "10"}});
        choosePage(form, QStringLiteral("WMS_PARAMETER"));
        ctl<QLineEdit>(form, "txtCode")->setText(QStringLiteral("N30"));
    }
};

// Which toolbar letters and panels each page gets, and what Save, Delete and Get do there.
TEST_F(SystemConfigTest, EachPageGetsItsLettersPanelsAndCommands)
{
    auto *form = openConfig();
    ASSERT_NE(form, nullptr);
    db.answer(QStringLiteral("parameter_get"), kOptionColumns, {{"Payment Terms", "PAY-TERM", "10"}});
    struct Case
    {
        // The letters are compared as one exact string, so their order counts as well. A null
        // deleteCall means that Delete must send nothing on that page.
        const char *key, *letters, *panel, *saveCall, *deleteCall;
    };
    // A page has a delete call here exactly when its letters contain D. Several pages share a
    // procedure, such as upd_config for the configuration keys and the company data.
    const Case cases[] = {
        {"CONFIGURATION", "CS", "fraParam", "upd_config", nullptr},
        {"WORKDAY", "S", "fraWorkDay", "calendar_workday_update", nullptr},
        {"PROCEDURE", "CS", "fraProcedureField", "update_report_procedure", nullptr},
        {"COMPANY_DATA", "S", "fraCompany", "upd_config", nullptr},
        {"WMS_PARAMETER", "CDPS", "fraParam", "upd_parameters", "del_parameters"},
        {"USER_DEFINE_WMS", "CDVS", "fraParam", "upd_parameters", "del_parameters"},
    };
    // One form goes through all the pages in turn, so each case also checks that nothing of the
    // page before it remains in the letters or the panel.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        choosePage(form, QString::fromLatin1(c.key));
        EXPECT_EQ(form->Selected_Page, QString::fromLatin1(c.key));
        EXPECT_EQ(form->toolbarLetters(), QString::fromLatin1(c.letters));
        // This asks whether the panel would be visible inside the form, so a panel hidden by the
        // page switch is told apart from a form that is itself not on show.
        EXPECT_TRUE(ctl<QWidget>(form, c.panel)->isVisibleTo(form));
        // A field every save needs, on the pages that have one.
        ctl<QLineEdit>(form, "txtCode")->setText(QStringLiteral("SQL_QUERYTIMEOUT"));
        // This page's save needs a reference code and a procedure picked from the list. The list
        // is given an entry by hand, so the test does not depend on what the page loaded into it.
        if (QString::fromLatin1(c.key) == QLatin1String("PROCEDURE")) {
            ctl<QLineEdit>(form, "txtRefCode")->setText(QStringLiteral("EXPORT STOCK STATUS"));
            auto *names = ctl<QComboBox>(form, "cboSPname");
            names->addItem(QStringLiteral("export_stock_status"));
            names->setCurrentIndex(0);
        }
        if (QString::fromLatin1(c.key) == QLatin1String("WORKDAY"))
            ctl<QLineEdit>(form, "txtWorkDay")->setText(QStringLiteral("20"));
        db.clearCalls();
        // A Yes is kept ready for each command, so a missing call cannot be put down to a question
        // left without a reply.
        messages.answer(Msg::Yes);
        form->cmdSave();
        EXPECT_FALSE(db.callsTo(QString::fromLatin1(c.saveCall)).isEmpty());
        db.clearCalls();
        messages.answer(Msg::Yes);
        form->cmdDelete();
        // The list includes two save procedures on purpose: a Delete that ended up in the page's
        // save would show here. For WORKDAY, which has no delete call, all four must be absent.
        for (const char *del : {"del_parameters", "country_state_delete", "upd_config", "calendar_workday_update"}) {
            const bool expected = c.deleteCall && QString::fromLatin1(del) == QString::fromLatin1(c.deleteCall);
            EXPECT_EQ(!db.callsTo(QString::fromLatin1(del)).isEmpty(), expected) << del;
        }
        // Get looks the typed code up on every page but the workdays; this
        // code is not found, which is said and clears the page.
        messages.clear();
        form->cmdGet();
        const bool gets = QString::fromLatin1(c.key) != QLatin1String("WORKDAY");
        // On the workday page the expected list is empty, so Get must stay silent there and not
        // merely show another text.
        EXPECT_EQ(messages.texts(), gets ? QStringList{QStringLiteral("Error! Invalid code provided.")} : QStringList());
    }
    // The key field is picked, never typed, on the configuration page only.
    choosePage(form, QStringLiteral("CONFIGURATION"));
    EXPECT_TRUE(isControlLocked(ctl<QLineEdit>(form, "txtCode")));
    choosePage(form, QStringLiteral("WMS_PARAMETER"));
    EXPECT_FALSE(isControlLocked(ctl<QLineEdit>(form, "txtCode")));
}

// Print and Preview: only the pages that have a list to print reach the report.
TEST_F(SystemConfigTest, PrintAndPreviewActOnlyOnTheirPages)
{
    auto *form = openConfig();
    ASSERT_NE(form, nullptr);
    db.answer(QStringLiteral("parameter_get"), kOptionColumns, {{"Payment Terms", "PAY-TERM", "10"}});
    // The two parameter pages differ in one letter: the user-defined page offers V and the other
    // offers P, never both.
    choosePage(form, QStringLiteral("USER_DEFINE_WMS"));
    EXPECT_FALSE(form->toolbarLetters().contains(u'P'));
    EXPECT_TRUE(form->toolbarLetters().contains(u'V'));
    choosePage(form, QStringLiteral("WMS_PARAMETER"));
    EXPECT_TRUE(form->toolbarLetters().contains(u'P'));
    EXPECT_FALSE(form->toolbarLetters().contains(u'V'));
    db.clearCalls();
    // Calling the command directly passes by the toolbar, so the form itself has to decline it and
    // not rely on the missing letter.
    form->cmdPreview(); // not this page's
    EXPECT_TRUE(db.callsTo(QStringLiteral("rpt_parameter_list")).isEmpty());
}

TEST_F(SystemConfigTest, DeletesAskFirstAndNoSendsNothing)
{
    auto *form = openConfig();
    ASSERT_NE(form, nullptr);
    showParameterCode(form, QStringLiteral("PAY-TERM"));
    db.clearCalls();
    // The declined delete comes first. As it is shown to send nothing, the single call counted
    // after the Yes belongs to the second attempt.
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("del_parameters")).isEmpty());
    messages.answer(Msg::Yes);
    form->cmdDelete();
    ASSERT_EQ(db.callsTo(QStringLiteral("del_parameters")).size(), 1);
    // The call names the type first, then the code, and last the user who deletes it.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("del_parameters")).value(0)),
              (QStringList{QStringLiteral("PAY-TERM"), QStringLiteral("N30"), QStringLiteral("CLERK1")}));
    // The code list is read again and the entry fields keep their text.
    EXPECT_FALSE(db.callsTo(QStringLiteral("parameter_get2")).isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCode")->text(), QStringLiteral("N30"));
}

TEST_F(SystemConfigTest, TheStateTypeShowsTheStatePanelAndDeletesAState)
{
    auto *form = openConfig();
    ASSERT_NE(form, nullptr);
    // STATE is the only type answered, so the page comes up on it and swaps the general parameter
    // panel for the state panel.
    db.answer(QStringLiteral("parameter_get"), kOptionColumns, {{"States", "STATE", "5"}});
    choosePage(form, QStringLiteral("WMS_PARAMETER"));
    EXPECT_TRUE(ctl<QGroupBox>(form, "fraState")->isVisibleTo(form));
    EXPECT_FALSE(ctl<QGroupBox>(form, "fraParam")->isVisibleTo(form));
    // Country and state code together name the record to delete, and they are sent in that order
    // before the user.
    ctl<QComboBox>(form, "cboCountry")->setEditText(QStringLiteral("SG"));
    ctl<QLineEdit>(form, "txtStateCode")->setText(QStringLiteral("CE"));
    db.clearCalls();
    messages.answer(Msg::Yes);
    form->cmdDelete();
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("country_state_delete")).value(0)),
              (QStringList{QStringLiteral("SG"), QStringLiteral("CE"), QStringLiteral("CLERK1")}));
    // Unlike a deleted parameter, whose code stays in its box, a deleted state is taken out of the
    // entry. The state list is then read again.
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtStateCode")->text().isEmpty());
    EXPECT_FALSE(db.callsTo(QStringLiteral("country_state_get")).isEmpty());
}

// A refused state save keeps what the user typed; a stored one clears the entry.
TEST_F(SystemConfigTest, ARefusedStateSaveKeepsWhatWasTyped)
{
    // Each case pairs the status the database answers with whether the typed state must survive:
    // -1 keeps it, 0 clears it.
    struct Case
    {
        int status;
        bool kept;
    } cases[] = {{-1, true}, {0, false}};
    auto *form = openConfig();
    ASSERT_NE(form, nullptr);
    db.answer(QStringLiteral("parameter_get"), kOptionColumns, {{"States", "STATE", "5"}});
    choosePage(form, QStringLiteral("WMS_PARAMETER"));
    for (const Case &c : cases) // answered in turn
        db.answerStatus(QStringLiteral("country_state_update"), c.status,
                        c.status ? QStringLiteral("Error! Invalid country.") : QStringLiteral("Saved."));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // The entry is typed again on each pass, since an accepted save empties it.
        ctl<QComboBox>(form, "cboCountry")->setEditText(QStringLiteral("SG"));
        ctl<QLineEdit>(form, "txtStateCode")->setText(QStringLiteral("CE"));
        ctl<QLineEdit>(form, "txtStateName")->setText(QStringLiteral("Central"));
        messages.clear();
        form->cmdSave();
        ASSERT_EQ(db.callsTo(QStringLiteral("country_state_update")).size(), 1);
        // The record is emptied right after the count, so the next pass again expects exactly one
        // update.
        db.clearCalls();
        EXPECT_EQ(ctl<QLineEdit>(form, "txtStateCode")->text().isEmpty(), !c.kept);
        EXPECT_EQ(ctl<QLineEdit>(form, "txtStateName")->text().isEmpty(), !c.kept);
        if (c.kept)
            EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Invalid country."));
    }
}

// A parameter page's value box keeps its type's choices and preselection
// through a Clear, which reads nothing.
TEST_F(SystemConfigTest, AValueBoxKeepsItsChoicesThroughAClear)
{
    auto *form = openConfig();
    ASSERT_NE(form, nullptr);
    // This type brings its own list of values, which the page puts into the value box with TEXT
    // chosen beforehand.
    db.answer(QStringLiteral("parameter_get"), kOptionColumns, {{"Item Attributes", "ITEM_UDF_ATTRIBUTE", "20"}});
    choosePage(form, QStringLiteral("WMS_PARAMETER"));
    auto *box = ctl<QComboBox>(form, "cboValue");
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), QStringLiteral("TEXT"));
    // A choice is made by hand before the Clear, which must put the box back on TEXT whatever was
    // selected.
    box->setCurrentIndex(0);
    db.clearCalls();
    form->cmdClear();
    // An empty record shows that the three choices were kept and not fetched a second time.
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), QStringLiteral("TEXT"));
}

// The checks of a configuration key's value before it is saved.
TEST(SystemConfigKeyChecks, RefuseWhatTheKeyCannotTake)
{
    // The check is a static function of code, value and prefix, so neither a form nor a database
    // is needed. An empty refusal means that the value is accepted.
    struct Case
    {
        const char *code, *value, *prefix, *refusal;
    };
    // The item code length may be 30 but not 30.5 or 31, while abc is not compared with the limit
    // at all. A bonded grade must begin with the prefix, so B1 passes and 1B does not, and an
    // empty prefix is refused with a text of its own. All Grades is refused for both grade keys,
    // and for the bonded one this comes ahead of the prefix rule.
    const Case cases[] = {
        {"PRODUCT CFG", "30", "", ""},
        {"PRODUCT CFG", "30.5", "", "Maximum Length Of Item Code is 30!"},
        {"PRODUCT CFG", "31", "", "Maximum Length Of Item Code is 30!"},
        {"PRODUCT CFG", "abc", "", ""},
        {"BONDED RCPTGRADE", "B1", "B", ""},
        {"BONDED RCPTGRADE", "1B", "B", "Invalid Bonded Grade specified"},
        {"BONDED RCPTGRADE", "B1", "", "No Bonded Prefix Defined"},
        {"BONDED RCPTGRADE", "All Grades", "B", "Invalid value selected"},
        {"DEFAULT RCPTGRADE", "All Grades", "", "Invalid value selected"},
        {"DEFAULT RCPTGRADE", "A", "", ""},
        {"SQL_QUERYTIMEOUT", "2400", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SystemConfigKeysPage::configValueRefusal(QString::fromLatin1(c.code), QString::fromLatin1(c.value),
                                                           QString::fromLatin1(c.prefix)),
                  QString::fromLatin1(c.refusal))
            << c.code << " = " << c.value;
}

// The statement time-out is changed only by a save the database took.
TEST_F(SystemConfigTest, TheQueryTimeOutChangesOnlyOnceSaved)
{
    auto *form = openConfig();
    ASSERT_NE(form, nullptr);
    // The columns matter later: Value is column 3 of the grid, which the test watches, and Type
    // decides what the value box accepts.
    db.answer(QStringLiteral("system_config_by_group_get"),
              {QStringLiteral("Group"), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Value"),
               QStringLiteral("Type")},
              {{"SYSTEM", "SQL_QUERYTIMEOUT", "Statement time-out", "1800", "NUMERIC"}});
    choosePage(form, QStringLiteral("CONFIGURATION"));
    auto *grid = ctl<FlexGrid>(form, "Grid");
    ASSERT_EQ(grid->Rows(), 2);
    grid->setRow(1);
    // The grid's own signal is sent, so the test also covers the connection between the grid and
    // the page.
    emit grid->cellClicked(1, 1);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCode")->text(), QStringLiteral("SQL_QUERYTIMEOUT"));
    // The row's type is kept as the tag of the value box. For a NUMERIC key the save then accepts
    // 2,400 and refuses twelve.
    EXPECT_EQ(Tag(ctl<QComboBox>(form, "cboValue")), QStringLiteral("NUMERIC"));
    // Program() holds settings shared beyond this form, so a known starting value is set before
    // anything is compared with it.
    Program().Query_Timeout = 1800;

    ctl<QComboBox>(form, "cboValue")->setEditText(QStringLiteral("2,400"));
    // The first save is refused, the second taken.
    db.answerStatus(QStringLiteral("upd_config"), -1, QStringLiteral("Error! You are not authorised for this function."));
    db.answerStatus(QStringLiteral("upd_config"), 0, QStringLiteral("Configuration updated."));
    form->cmdSave();
    EXPECT_EQ(Program().Query_Timeout, 1800) << "a refused save changes nothing";
    // The grid, too, must still show the stored value, or the user would take the refused change
    // for a saved one.
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("1800"));

    // The same text is saved again without retyping, so the refused save must also have left 2,400
    // in the box.
    form->cmdSave();
    // Two calls are on record by now, so the last one is read. Its third literal is the value.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("upd_config")).last()).value(2), QStringLiteral("2400"))
        << "a number typed with a thousands separator goes as a plain number";
    EXPECT_EQ(Program().Query_Timeout, 2400);
    // The new limit has to reach the database connection as well as the program's settings,
    // otherwise it would not apply to the statements that follow.
    EXPECT_EQ(db.queryTimeout(), 2400);
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("2400"));

    // A value that is not a number is stopped by the form itself, before the database is asked.
    ctl<QComboBox>(form, "cboValue")->setEditText(QStringLiteral("twelve"));
    messages.clear();
    db.clearCalls();
    form->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("upd_config")).isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Value MUST be NUMERIC")});
}

// The field checks of the serial's alpha and the order type's allocation priority.
TEST_F(SystemConfigTest, FieldChecksEmptyWhatTheyRefuse)
{
    // Plain boxes are enough here, since each watcher needs only the line edit it is attached to.
    QLineEdit alpha, priority;
    SystemConfigPage::watchAlphaField(&alpha);
    SystemConfigPage::watchAllocationPriority(&priority);
    struct Case
    {
        // Naming the box in each case lets one loop serve both fields.
        QLineEdit *box;
        const char *typed;
        bool kept;
    };
    // In the alpha field AB and blanks may stay, while a text that starts with a digit or a dash
    // is refused. For the priority, 1 and 99 pass but 0 and 150 do not, 1A is no number, and an
    // empty box is allowed.
    const Case cases[] = {
        {&alpha, "AB", true},  {&alpha, "1A", false}, {&alpha, "-A", false}, {&alpha, "  ", true},
        {&priority, "1", true}, {&priority, "99", true}, {&priority, "0", false}, {&priority, "150", false},
        {&priority, "1A", false}, {&priority, "", true},
    };
    for (const Case &c : cases) {
        messages.clear();
        // The text is set by code and not typed, so the check must react to every change of the
        // text.
        c.box->setText(QString::fromLatin1(c.typed));
        // A refusal empties the whole box and does not trim it: 1A becomes nothing, not A.
        EXPECT_EQ(c.box->text(), c.kept ? QString::fromLatin1(c.typed) : QString()) << c.typed;
        EXPECT_EQ(messages.boxes().isEmpty(), c.kept) << c.typed;
    }
}

// The captions of the panels, the check box and the labelled boxes.
TEST_F(SystemConfigTest, PanelsAndBoxesCarryTheirCaptions)
{
    auto *form = openConfig();
    ASSERT_NE(form, nullptr);
    // Finds the caption the user sees for a control. Group boxes, check boxes and labels carry
    // their own, and any other control takes the text of the label whose buddy it is.
    const auto captionOf = [form](const char *name) -> QString {
        QWidget *w = form->findChild<QWidget *>(QString::fromLatin1(name));
        // A distinct text is returned for a missing control, so a wrong name is not mistaken for a
        // control without a caption.
        if (!w)
            return QStringLiteral("(no such control)");
        if (auto *frame = qobject_cast<QGroupBox *>(w))
            return frame->title();
        if (auto *check = qobject_cast<QCheckBox *>(w))
            return check->text();
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        // A line edit has no caption of its own. The buddy link ties a label to it, as for txtCode
        // and its Parameter Code.
        for (QLabel *label : form->findChildren<QLabel *>())
            if (label->buddy() == w)
                return label->text();
        return QString();
    };
    const std::pair<const char *, const char *> cases[] = {
        {"fraTasks", "Tasks Maintenance"},
        {"fraProductUOM", "Unit of Measurement"},
        {"fraDevice", "Device Registry Maintenance"},
        {"fraNumber", "Document References"},
        {"chkDecimal", "Decimal (3 places)"},
        {"txtCode", "Parameter Code"},
        {"txtSeqGroup", "Selected Option Description"},
    };
    for (const auto &[name, caption] : cases)
        EXPECT_EQ(captionOf(name), QString::fromLatin1(caption)) << name;
}

// Without any page in the menu no page is chosen: the parameter label keeps
// its own caption, and Get still says that no code was found.
TEST_F(SystemConfigTest, AnEmptyPageMenuLeavesTheLabelsAndGetStillAnswers)
{
    // openConfig is not used here because it would queue its seven pages. The empty answer must be
    // in place before the form opens.
    db.answer(QStringLiteral("config_system_group_get"), kMenuColumns, {});
    auto *form = open<frmSystemConfig>(QStringLiteral("frmSystemConfig"), QStringLiteral("mnuAdminConfig"));
    ASSERT_NE(form, nullptr);
    // With no menu row to choose, the page stays empty, and the commands must cope with that.
    EXPECT_TRUE(form->Selected_Page.isEmpty());
    EXPECT_EQ(ctl<QLabel>(form, "lblParameter")->text(), QStringLiteral("Selected Parameter"));
    messages.clear();
    form->cmdGet();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error! Invalid code provided.")});
}

// A letter typed into the alpha box is kept in upper case; anything but a
// letter is refused with the message and the box emptied.
TEST_F(SystemConfigTest, TheAlphaBoxKeepsATypedLetterInUpperCase)
{
    struct Case
    {
        // The single key pressed and the text the box must hold afterwards. An empty second value
        // marks a refused key.
        const char *typed;
        const char *kept;
    };
    const Case cases[] = {
        {"b", "B"}, {"z", "Z"}, {"a", "A"}, {"Q", "Q"}, {"1", ""}, {"-", ""}, {"*", ""},
    };
    for (const Case &c : cases) {
        // Each case gets a new box, so neither text nor a second watcher is carried over from the
        // case before.
        QLineEdit alpha;
        alpha.setMaxLength(1);
        SystemConfigPage::watchAlphaField(&alpha);
        messages.clear();
        // Real key events are sent, so this covers typing, where the test of the field checks sets
        // the text from code.
        QTest::keyClicks(&alpha, QString::fromLatin1(c.typed));
        EXPECT_EQ(alpha.text(), QString::fromLatin1(c.kept)) << c.typed;
        const bool refused = QByteArray(c.kept).isEmpty();
        // The lists are compared as a whole, so a refusal shows its message once. Emptying the box
        // changes its text again, and that must not bring up a second message.
        EXPECT_EQ(messages.texts(), refused ? QStringList{QStringLiteral("Only upper case alpha is permitted.")}
                                            : QStringList())
            << c.typed;
    }
}

// The company page says the changes were saved only when every row was written.
TEST_F(SystemConfigTest, TheCompanyPageReportsSuccessOnlyWhenEveryRowIsWritten)
{
    auto *form = openConfig();
    ASSERT_NE(form, nullptr);
    // Nothing is edited on the page before the first save, so the five rows written are those it
    // sends in any case.
    choosePage(form, QStringLiteral("COMPANY_DATA"));
    messages.clear();
    db.answerStatus(QStringLiteral("upd_config"), 0, QStringLiteral("Configuration updated."));
    form->cmdSave();
    EXPECT_EQ(db.callsTo(QStringLiteral("upd_config")).size(), 5) << "the five folders, no address or support rows";
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Configuration Changes updated."));

    // The address joins the save only after this button is pressed, so its boxes are filled once
    // it has been clicked.
    ctl<QPushButton>(form, "cmdUpdateAddress")->click();
    ctl<QLineEdit>(form, "txtCompany")->setText(QStringLiteral("Acme"));
    ctl<QLineEdit>(form, "txtReport")->setText(QStringLiteral("ACME LOGISTICS"));
    db.clearCalls();
    messages.clear();
    db.answerStatus(QStringLiteral("upd_config"), -1, QStringLiteral("Error! You are not authorised for this function."));
    form->cmdSave();
    // Only the absence of the success text is required, which leaves open what else the page shows
    // about the refusal.
    EXPECT_FALSE(messages.texts().contains(QStringLiteral("Configuration Changes updated.")));
}

} // namespace
