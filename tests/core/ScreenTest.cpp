/*
 * Drives the screen framework from opening to closing against a recording database and scripted
 * message boxes, and checks toolbar state, titles, focus, colours and boxes. Most tests open a
 * small screen by name through Open_Screen, press keys or buttons, and read back what the screen,
 * the database and the message recorder noted. Answers for the database and hooks for the screen
 * have to be in place before the screen opens, because opening consumes them. Windows are deleted
 * by posted events, so the tests send those events before they ask whether a window is gone. The
 * registry, Program(), the field labels and the session are shared state, which is why several
 * tests put values back at their end.
 */
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/Dialog.h"
#include "core/KeyBox.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/Screen.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "support/SignedOnFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <QTemporaryDir>
#include <QTimer>
#include <QKeyEvent>
#include <QUrl>
#include <QFileInfo>
#include <QFile>
#include "core/ScreenPage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace wms;
using wms::test::RecordingDatabase;
using wms::test::ScriptedMessages;
using wms::test::SignedOnFixture;
using wms::test::TestMainFrame;

namespace {

// A small screen with the usual parts; it records what the framework calls.
class frmTest : public Screen
{
public:
    // The letters say which toolbar buttons the screen declares. The default "CGS" stands for
    // Clear, Get and Save, so the other commands stay unreachable until a test enables their
    // buttons by hand.
    explicit frmTest(const QString &letters = QStringLiteral("CGS"))
    {
        setObjectName(QStringLiteral("frmTest"));
        setToolbarLetters(letters);
        auto *layout = new QVBoxLayout(this);
        // Creation order is also Qt's tab order. txtCode comes first, and the focus tests count on
        // Qt landing there when a screen opens.
        txtCode = add<QLineEdit>(layout, "txtCode");
        cboItem = add<QComboBox>(layout, "cboItem");
        cmdPost = add<QPushButton>(layout, "cmdPost");
        cmdPost->setText(QStringLiteral("Post"));
        fraSerial = add<QGroupBox>(layout, "fraSerial");
        auto *inner = new QVBoxLayout(fraSerial);
        // The box is a child of the group, not of the screen directly, so disabling or hiding
        // fraSerial takes txtSerial with it. The field access test and the hidden key box case
        // rest on this.
        txtSerial = new QLineEdit(fraSerial);
        txtSerial->setObjectName(QStringLiteral("txtSerial"));
        inner->addWidget(txtSerial);
        // Two items are needed so that a Down key has somewhere to go: from index 0 to index 1
        // when unlocked, and nowhere when locked.
        cboItem->addItems({QStringLiteral("A"), QStringLiteral("B")});
    }

    // The command overrides append their own name, so the calls list holds both which commands
    // were reached and in what order.
    void cmdSave() override { calls << QStringLiteral("cmdSave"); }
    void cmdGet() override { calls << QStringLiteral("cmdGet"); }
    void cmdDelete() override { calls << QStringLiteral("cmdDelete"); }
    void cmdClear() override
    {
        // The name is noted before the step runs, so the call is on record even when the step
        // changes the screen. An empty std::function throws when called, hence the test.
        calls << QStringLiteral("cmdClear");
        if (clearStep)
            clearStep();
    }
    void cmdPrint() override { calls << QStringLiteral("cmdPrint"); }
    void cmdPreview() override { calls << QStringLiteral("cmdPreview"); }
    void cmdEmail() override { calls << QStringLiteral("cmdEmail"); }
    void cmdPostIt() override { calls << QStringLiteral("cmdPostIt"); }
    void cmdHelp() override { calls << QStringLiteral("cmdHelp"); }

    // These pointers belong to the Qt parent tree. They are good for as long as the screen lives,
    // so tests that close it watch it through a QPointer instead.
    QLineEdit *txtCode;
    QComboBox *cboItem;
    QPushButton *cmdPost;
    QGroupBox *fraSerial;
    QLineEdit *txtSerial;
    QStringList calls;
    std::function<void()> clearStep; // what the screen's own Clear does besides
    QStringList steps;
    // Starts as true, the value the test does not want, so a load that failed to run would show up
    // as a failure.
    bool frameEnabledDuringLoad = true;
    QString captionDuringLoad;
    // Set to true, it makes Form_QueryUnload refuse, and the close is expected to stop there.
    bool keepOpen = false;
    // What the next screen made does in its load and its activation besides.
    static inline std::function<void(frmTest *)> loadStep;
    // Both hooks are static because Open_Screen builds the screen and runs its load before the
    // caller has a pointer to it. They apply to whichever frmTest opens next, so a test must empty
    // them straight after opening.
    static inline std::function<void(frmTest *)> activateStep;

protected:
    void Form_Load() override
    {
        steps << QStringLiteral("load");
        // The null check comes first, so a load without a main window records false instead of
        // failing. What is captured is the state during the load; after opening, the frame is
        // enabled again.
        frameEnabledDuringLoad = mainFrame() && mainFrame()->isFrameEnabled();
        // Captured here to show that the title is already set when the screen's own load begins.
        captionDuringLoad = windowTitle();
        if (loadStep)
            loadStep(this);
    }
    void Form_Activate() override
    {
        steps << QStringLiteral("activate");
        if (activateStep)
            activateStep(this);
    }
    bool Form_QueryUnload() override { return !keepOpen; }
    // Recorded so that a refused close can be told from a finished one: after a refusal "unload"
    // must be missing from the steps.
    void Form_Unload() override { steps << QStringLiteral("unload"); }

private:
    template<class W>
    W *add(QVBoxLayout *layout, const char *name)
    {
        // The screen owns the widget, and the object name is what field access rules and findChild
        // look for. A control without its name could not be reached by either.
        auto *w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        layout->addWidget(w);
        return w;
    }
};

// A screen that offers no commands of its own.
class frmPlain : public Screen
{
public:
    // The screen declares eight letters but overrides no command, so enabled buttons and keys run
    // into the base class's defaults. It sets no object name of its own.
    frmPlain() { setToolbarLetters(QStringLiteral("CDEGOPSV")); }
};

// Signs on through the base fixture, then offers three screens by name. Tests use openTest() for
// the usual screen and call Open_Screen directly when they need another name, a title or a mode
// tag.
class ScreenTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        // Opening a screen asks for the field access rules of this group, so the group and the
        // switch must be set before the first screen opens.
        session.User_Group = QStringLiteral("STORES");
        Program().Field_Access_Enabled = true;
        ScreenRegistry::instance().add(QStringLiteral("frmTest"), [] { return new frmTest; });
        // The same class under a second name with the single letter "G". A test that opens both
        // screens can tell from the toolbar which one is in front.
        ScreenRegistry::instance().add(QStringLiteral("frmMulti"), [] { return new frmTest(QStringLiteral("G")); });
        ScreenRegistry::instance().add(QStringLiteral("frmPlain"), [] { return new frmPlain; });
        showMainFrame();
    }

    void TearDown() override
    {
        SignedOnFixture::TearDown();
        // The registry is one shared instance. Left in place, these names would still be found by
        // tests that run later in the same process.
        ScreenRegistry::instance().remove(QStringLiteral("frmTest"));
        ScreenRegistry::instance().remove(QStringLiteral("frmMulti"));
        ScreenRegistry::instance().remove(QStringLiteral("frmPlain"));
    }

    // Opens the screen and lets waiting events run, so that its activation has happened by the
    // time the caller looks. The result is null when nothing opened or the form is of another
    // class, which is why callers assert on it first.
    frmTest *openTest(const QString &option = QStringLiteral("mnuTest"))
    {
        auto *form = dynamic_cast<frmTest *>(Open_Screen(QStringLiteral("frmTest"), option));
        QCoreApplication::processEvents();
        return form;
    }

};

// A time stamp literal's text, as the call sends it.
const QRegularExpression kTimeStamp(QStringLiteral("^\\{ts'\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d'\\}$"));

// The literals of a call text, in order ("N'x'" -> "x", NULL -> "NULL"; a
// time stamp as it is written, "{ts'...'}").
QStringList literalsOf(const QString &callText)
{
    QStringList out;
    // Group 1 belongs to the N'...' branch alone. For a time stamp or NULL it stays null, and the
    // whole match is taken instead. An empty literal N'' gives an empty string that is not null,
    // so it keeps its place in the list. For example, N'WMS', N'mnuTest', NULL yields WMS,
    // mnuTest, NULL.
    static const QRegularExpression literal(QStringLiteral("N'([^']*)'|\\{ts'[^']*'\\}|\\bNULL\\b"));
    auto it = literal.globalMatch(callText);
    while (it.hasNext()) {
        const auto m = it.next();
        out << (m.captured(1).isNull() ? m.captured(0) : m.captured(1));
    }
    return out;
}

} // namespace

// ---- toolbar letters ---------------------------------------------------------

TEST_F(ScreenTest, ToolbarLettersEnableExactlyTheirButtons)
{
    // The enabled column follows the order in which enabledLetters() reports, not the order of the
    // input: "SVP" comes back as "PSV". Unknown letters such as "XYZ" enable nothing, and the
    // email button is shown in just the rows that contain "E".
    const struct { QString letters; QString enabled; bool emailShown; } cases[] = {
        {"", "", false},
        {"CGS", "CGS", false},
        {"CDEGOPSV", "CDEGOPSV", true},
        {"cgs", "", false},           // letters are found with their case
        {"SVP", "PSV", false},
        {"E", "E", true},
        {"XYZ", "", false},
    };
    for (const auto &c : cases) {
        // The rounds share one main window, so each starts from the state the previous one left.
        // The row "cgs" follows the one that enabled eight buttons and therefore also shows that
        // old letters are switched off.
        Set_Toolbar(QStringLiteral("frmTest"), QStringLiteral("Test screen"), c.letters);
        EXPECT_EQ(frame->enabledLetters(), c.enabled) << qPrintable(c.letters);
        EXPECT_EQ(frame->isButtonVisible("cmdEmail"), c.emailShown) << qPrintable(c.letters);
        // Help and Back do not depend on the letters: they stay enabled even for an empty string.
        EXPECT_TRUE(frame->isButtonEnabled("cmdHelp"));
        EXPECT_TRUE(frame->isButtonEnabled("cmdBack"));
    }
    EXPECT_EQ(frame->panelText(2), QStringLiteral("Test screen"));
    EXPECT_EQ(frame->panelText(4), QStringLiteral("Test screen")) << "the title, never the form name";
    EXPECT_EQ(frame->returnTag(), QStringLiteral("frmTest"));
    // The menu page is sent behind once for each call of Set_Toolbar, and the table has seven
    // rows.
    EXPECT_EQ(frame->menuPageSentBehind(), 7);
}

// ---- the screen protocol ---------------------------------------------------------

TEST_F(ScreenTest, OpeningRunsLoadThenActivationAndClosingLogsTheUse)
{
    // Queued before the screen opens, because the description is fetched during opening and
    // becomes the title that Form_Load already sees.
    db.answer("menu_option_get", {"Description"}, {{"Stock Receipt"}});
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->steps, (QStringList{"load", "activate"}));
    // The main window is disabled while the screen loads and enabled again afterwards, so user
    // input cannot reach it halfway through a load.
    EXPECT_FALSE(form->frameEnabledDuringLoad);
    EXPECT_TRUE(frame->isFrameEnabled());
    EXPECT_EQ(form->captionDuringLoad, QStringLiteral("Stock Receipt"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Stock Receipt"));
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("CGS"));
    EXPECT_EQ(frame->panelText(4), QStringLiteral("Stock Receipt")) << "the title, never the form name";
    EXPECT_EQ(form->subWindow()->size(), frame->clientAreaSize());

    // Field access rules are asked for before the screen's own set-up; the use
    // is recorded with the opening time, sent as a time stamp value (never as
    // text), and no end.
    const QStringList calls = db.calls();
    ASSERT_GE(calls.size(), 3);
    EXPECT_EQ(RecordingDatabase::procedureName(calls.at(0)), QStringLiteral("menu_option_get"));
    EXPECT_EQ(literalsOf(calls.at(0)), (QStringList{"WMS", "mnuTest"}));
    EXPECT_EQ(literalsOf(calls.at(1)), (QStringList{"STORES", "frmTest"}));
    // value(0) gives an empty string when no such call was made, so the size check fails cleanly
    // instead of reading past the list. The five literals are user, system, opening time, closing
    // time and title.
    const QStringList opened = literalsOf(db.callsTo("user_login_history_update").value(0));
    ASSERT_EQ(opened.size(), 5);
    EXPECT_EQ(opened.at(0), QStringLiteral("CLERK1"));
    EXPECT_EQ(opened.at(1), QStringLiteral("WMS"));
    EXPECT_TRUE(kTimeStamp.match(opened.at(2)).hasMatch()) << qPrintable(opened.at(2));
    EXPECT_EQ(opened.at(3), QStringLiteral("NULL"));
    EXPECT_EQ(opened.at(4), QStringLiteral("Stock Receipt"));

    // The pointer turns null by itself when the window is destroyed, so it can be tested after the
    // close without touching freed memory.
    QPointer<QMdiSubWindow> sub = form->subWindow();
    Close_Screen(form);
    // The window's deletion is a posted event, and a plain processEvents() call does not deliver
    // deferred deletes here. They have to be sent explicitly before the pointer can be expected to
    // be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    const QStringList closed = literalsOf(db.callsTo("user_login_history_update").value(1));
    ASSERT_EQ(closed.size(), 5);
    // The second call repeats the opening time unchanged and fills in the end, which was NULL in
    // the first. The two calls can thus be matched by user and opening time.
    EXPECT_EQ(closed.at(2), opened.at(2));
    EXPECT_TRUE(kTimeStamp.match(closed.at(3)).hasMatch()) << qPrintable(closed.at(3));
    // Comparing the texts compares the times, because the fields run from year to second with
    // fixed widths: {ts'2026-03-04 09:59:00'} sorts before {ts'2026-03-04 10:00:00'}.
    EXPECT_GE(closed.at(3), closed.at(2));
}

// Closes the window twice, first with the screen refusing and then with it agreeing. The first try
// goes through the window itself and the second through the Back button, so both ways are covered.
TEST_F(ScreenTest, AScreenThatRefusesToCloseStaysOpenAndLogsNothing)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    form->keepOpen = true;
    // Opening has already logged a use. Clearing the record here means that any later entry must
    // come from a close.
    db.clearCalls();
    QPointer<QMdiSubWindow> sub = form->subWindow();
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A refusal must leave the window both alive and visible. Checking the pointer first keeps the
    // next line from using a deleted window.
    ASSERT_FALSE(sub.isNull());
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(db.callsTo("user_login_history_update").isEmpty());
    EXPECT_FALSE(form->steps.contains("unload"));
    form->keepOpen = false;
    frame->pressButton("cmdBack");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    // One entry since the record was cleared: the close that went through was logged, the refused
    // one was not.
    EXPECT_EQ(db.callsTo("user_login_history_update").size(), 1);
}

// Coming back to a screen runs its activation and declares its letters again, but not its load. A
// message box closing over the screen must not count as coming back.
TEST_F(ScreenTest, SwitchingScreensActivatesEachAgainButAMessageBoxDoesNot)
{
    frmTest *first = openTest();
    auto *second = dynamic_cast<frmTest *>(Open_Screen("frmMulti", "mnuOther", "Other", "g_fOther"));
    QCoreApplication::processEvents();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("G"));
    bringFormToFront(first);
    QCoreApplication::processEvents();
    EXPECT_EQ(first->steps, (QStringList{"load", "activate", "activate"}));
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("CGS"));
    // The screen's own change to a button survives a message box.
    frame->setButtonEnabled("cmdSave", false);
    Show_Message("Saved.");
    QCoreApplication::processEvents();
    // The count stays at two, one from opening and one from the switch back. A third activation
    // would have applied "CGS" again and enabled cmdSave, undoing the screen's own change.
    EXPECT_EQ(first->steps.count("activate"), 2);
    EXPECT_FALSE(frame->isButtonEnabled("cmdSave"));
}

// ---- function keys and toolbar buttons ---------------------------------------------

TEST_F(ScreenTest, FunctionKeysCallTheCommandOnlyWhenItsButtonIsEnabled)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    // F2, F3 and F12 are missing because they do not belong to this pairing of key and command: F2
    // drops a combo down, F12 presses Back, and F3 has no button.
    const struct { int key; QString command; } keys[] = {
        {1, "cmdHelp"}, {4, "cmdEmail"}, {5, "cmdPostIt"}, {6, "cmdClear"}, {7, "cmdGet"},
        {8, "cmdSave"}, {9, "cmdDelete"}, {10, "cmdPrint"}, {11, "cmdPreview"},
    };
    for (const auto &k : keys) {
        const QString button = k.command;
        // The screen declares just "CGS", so the other buttons start disabled. Setting each one by
        // hand tests the key against the button's state and not against the declared letters.
        frame->setButtonEnabled(button, true);
        form->calls.clear();
        wms::test::pressFunctionKey(form->txtCode, k.key);
        EXPECT_EQ(form->calls, QStringList{k.command}) << "F" << k.key;
        frame->setButtonEnabled(button, false);
        form->calls.clear();
        wms::test::pressFunctionKey(form->txtCode, k.key);
        EXPECT_TRUE(form->calls.isEmpty()) << "F" << k.key << " with its button disabled";
    }
    // F3 is not a toolbar key.
    form->calls.clear();
    wms::test::pressFunctionKey(form->txtCode, 3);
    EXPECT_TRUE(form->calls.isEmpty());
    // The function returns the key it did not take and 0 for one it used up. F8 gives 0 although
    // the loop left cmdSave disabled: a toolbar key is swallowed even when it runs nothing.
    EXPECT_EQ(Handle_Function_Key(Qt::Key_F3), int(Qt::Key_F3));
    EXPECT_EQ(Handle_Function_Key(Qt::Key_A), int(Qt::Key_A));
    EXPECT_EQ(Handle_Function_Key(Qt::Key_F8), 0);
}

TEST_F(ScreenTest, KeysOnTheDeclaredToolbarRouteToTheScreenInFront)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    // Letters "CGS": F8 saves, F9 (no "D") does nothing, F1 help is never disabled.
    for (int key : {8, 9, 1, 6})
        wms::test::pressFunctionKey(form->cboItem, key);
    // The keys went to the combo box, not to the screen, so they are routed by the screen in front
    // and not by the control that has them. F9 leaves no trace between F8 and F1.
    EXPECT_EQ(form->calls, (QStringList{"cmdSave", "cmdHelp", "cmdClear"}));
}

TEST_F(ScreenTest, ToolbarButtonsCallTheActiveScreenAndStampActivity)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    // Ten minutes in the past, far outside the five seconds allowed below, so the test passes only
    // if a click really moves the time forward.
    Program().Last_Activity_Time = QDateTime::currentDateTime().addSecs(-600);
    frame->button("cmdGet")->click();
    frame->button("cmdSave")->click();
    EXPECT_EQ(form->calls, (QStringList{"cmdGet", "cmdSave"}));
    // The two bounds belong together: zero or more rules out a time in the future, and under five
    // tells a fresh stamp from the old one of 600 seconds ago.
    EXPECT_GE(Program().Last_Activity_Time.secsTo(QDateTime::currentDateTime()), 0);
    EXPECT_LT(Program().Last_Activity_Time.secsTo(QDateTime::currentDateTime()), 5);
}

TEST_F(ScreenTest, AScreenWithoutCommandsIgnoresEveryButtonAndKey)
{
    auto *form = Open_Screen("frmPlain", "mnuPlain", "Plain");
    QCoreApplication::processEvents();
    ASSERT_NE(form, nullptr);
    // An answer without rows means that no help page is on record for the subject, so Help replies
    // with a message instead of a page.
    db.answer("help_online_get", {"help_file"}, {});
    for (const QString &name : MainFrame::buttonNames())
        if (name != QLatin1String("cmdBack"))
            frame->button(name)->click();
    for (int key = 1; key <= 11; ++key)
        wms::test::pressFunctionKey(form, key);
    // Only Help answers, with its own message.
    EXPECT_TRUE(findOpenForm("frmPlain"));
    for (const auto &box : messages.boxes())
        EXPECT_TRUE(box.text.startsWith("No help is installed")) << qPrintable(box.text);
}

// F12 follows the state of the Back button: with the button disabled the window must survive the
// key, and with it enabled the same key closes the screen.
TEST_F(ScreenTest, F12PressesReturnAndF2DropsTheComboDown)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    form->cboItem->setFocus();
    QCoreApplication::processEvents();
    // Settles the focus before the key is pressed, so a focus problem is not mistaken for F2
    // failing to open the list.
    ASSERT_EQ(QApplication::focusWidget(), form->cboItem);
    wms::test::pressFunctionKey(form->cboItem, 2);
    EXPECT_TRUE(form->cboItem->view()->isVisible());
    // An open popup takes the keyboard for itself. It has to be closed before the F12 part, or the
    // key would go to the list.
    form->cboItem->hidePopup();
    QPointer<QMdiSubWindow> sub = form->subWindow();
    frame->setButtonEnabled("cmdBack", false);
    wms::test::pressFunctionKey(form->txtCode, 12);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sub.isNull());
    frame->setButtonEnabled("cmdBack", true);
    wms::test::pressFunctionKey(form->txtCode, 12);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
}

// With no screen open, activeForm() is null. F8 still counts as used up and returns 0, even though
// its button is enabled and there is no command to call.
TEST_F(ScreenTest, KeysDoNothingWhileTheMainWindowItselfIsInFront)
{
    frame->setButtonEnabled("cmdSave", true);
    EXPECT_EQ(activeForm(), nullptr);
    EXPECT_EQ(Handle_Function_Key(Qt::Key_F8), 0);
    runToolbarCommand("cmdSave"); // nothing to call, nothing fails
}

// ---- field access rules ------------------------------------------------------------

TEST_F(ScreenTest, FieldAccessRulesDisableTheNamedControls)
{
    // The rows cover the matching rules: control names are compared without case (CBOITEM finds
    // cboItem), "N" and "n" both disable, "Y" leaves the control as it is, and a name the screen
    // does not have is passed over.
    db.answer("user_group_field_access_control_get", {"vb_control", "enable"},
              {{"txtCode", "N"}, {"CBOITEM", "N"}, {"cmdPost", "Y"}, {"fraSerial", "n"}, {"txtMissing", "N"}});
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->txtCode->isEnabled());
    EXPECT_FALSE(form->cboItem->isEnabled());
    EXPECT_TRUE(form->cmdPost->isEnabled());
    EXPECT_FALSE(form->fraSerial->isEnabled());
    EXPECT_FALSE(form->txtSerial->isEnabled()); // inside the disabled frame
    // Disabled by a rule: the look of a box that takes no typing, never the
    // cream of a box waiting to be filled.
    EXPECT_EQ(form->txtCode->palette().color(QPalette::Disabled, QPalette::Base), readOnlyLookColour());
    EXPECT_NE(form->txtCode->palette().color(QPalette::Disabled, QPalette::Base),
              QApplication::palette().color(QPalette::ToolTipBase));
}

TEST_F(ScreenTest, AFormWithoutRulesDoesNotSwitchTheRulesOffForOthers)
{
    // Two answers for the same procedure are handed out in order: the empty one to the first
    // screen opened, the one with a rule to the second. An empty answer must affect that form
    // alone and leave the general switch on.
    db.answer("user_group_field_access_control_get", {"vb_control", "enable"}, {});
    db.answer("user_group_field_access_control_get", {"vb_control", "enable"}, {{"txtCode", "N"}});
    auto *unrestricted = dynamic_cast<frmTest *>(Open_Screen("frmMulti", "mnuA", "A", "g_fA"));
    ASSERT_NE(unrestricted, nullptr);
    EXPECT_TRUE(unrestricted->txtCode->isEnabled());
    frmTest *restricted = openTest();
    ASSERT_NE(restricted, nullptr);
    EXPECT_FALSE(restricted->txtCode->isEnabled());
    EXPECT_TRUE(Program().Field_Access_Enabled);
    // One request for each form. A single call would mean that the first form's empty answer had
    // been taken to hold for the second.
    EXPECT_EQ(db.callsTo("user_group_field_access_control_get").size(), 2);
}

// Tries three reasons for not asking, one at a time: the form is frmMessage, no user is signed on,
// and the switch is off. The one check at the end covers them together, since any request would
// have been recorded.
TEST_F(ScreenTest, FieldAccessNeedsASignedOnUserAndSparesTheMessageForm)
{
    QWidget plain;
    plain.setObjectName("frmMessage");
    Position_Form(&plain, "CENTRE", false);
    session.Signed_On = false;
    plain.setObjectName("frmTest");
    Apply_Field_Access(&plain);
    // Signed on again before the switch is turned off, so the second Apply_Field_Access call is
    // held back by the switch alone.
    session.Signed_On = true;
    Program().Field_Access_Enabled = false;
    Apply_Field_Access(&plain);
    Program().Field_Access_Enabled = true;
    EXPECT_TRUE(db.callsTo("user_group_field_access_control_get").isEmpty());
}

TEST_F(ScreenTest, ResizingDoesNotAskForTheRulesAgain)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    // Opening the screen has already asked once, so the test compares against this count instead
    // of expecting zero.
    const auto asked = db.callsTo("user_group_field_access_control_get").size();
    frame->resize(900, 700);
    Resize_Form(form, 0, 0);
    Resize_Form(form, 400, 300);
    // The requested size gives way to the window's minimum in each direction separately. With a
    // minimum hint of 420 by 200, for example, the expected size would be 420 by 300.
    EXPECT_EQ(form->subWindow()->size(), QSize(400, 300).expandedTo(form->subWindow()->minimumSizeHint()));
    EXPECT_EQ(db.callsTo("user_group_field_access_control_get").size(), asked);
}

// ---- opening screens ---------------------------------------------------------------

TEST_F(ScreenTest, ASingleInstanceScreenIsBroughtToTheFrontWhenOpenedAgain)
{
    // An empty answer means the menu option has no description, so the title falls back to the
    // option's own name.
    db.answer("menu_option_get", {"Description"}, {});
    frmTest *first = openTest("mnuTest");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("mnuTest")); // no description: the option name
    // Minimised first, because bringing a screen to the front has to restore it as well.
    first->subWindow()->showMinimized();
    QWidget *again = Open_Screen("frmTest", "mnuTest", "Whatever");
    EXPECT_EQ(again, first);
    EXPECT_FALSE(first->subWindow()->isMinimized());
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    // Still one look-up: the second Open_Screen call finds the open window and returns it without
    // fetching a title again.
    EXPECT_EQ(db.callsTo("menu_option_get").size(), 1);
    EXPECT_EQ(Tag(first), QString());
}

// The fourth argument is the mode tag, and the form name together with that tag decides whether an
// open window is used again. The same form can therefore be open several times, once for each tag
// and once without one.
TEST_F(ScreenTest, MultiModeScreensKeepOneInstancePerModeTag)
{
    QWidget *a = Open_Screen("frmMulti", "mnuManageSO", "Manage SO", "g_fManageSO");
    QWidget *b = Open_Screen("frmMulti", "mnuManagePO", "Manage PO", "g_fManagePO");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(Tag(a), QStringLiteral("g_fManageSO"));
    EXPECT_EQ(Tag(b), QStringLiteral("g_fManagePO"));
    EXPECT_EQ(Open_Screen("frmMulti", "mnuManageSO", "Manage SO", "g_fManageSO"), a);
    EXPECT_EQ(findFormByTag("g_fManagePO"), b);
    // The whole tag has to match. The part after "g_f" is not enough to find the form.
    EXPECT_EQ(findFormByTag("ManagePO"), nullptr);
    // The same form opened without a mode is a screen of its own, not a mode instance.
    QWidget *single = Open_Screen("frmMulti", "mnuDefault", "Default");
    EXPECT_NE(single, a);
    EXPECT_NE(single, b);
    // Two modes and the plain one make three windows. The repeated opening of Manage SO added
    // none.
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 3);
    EXPECT_EQ(Open_Screen("frmMulti", "mnuDefault", "Default"), single);
}

TEST_F(ScreenTest, AFormThatIsNotRegisteredAnswersWithAMessage)
{
    EXPECT_EQ(Open_Screen("frmNotBuiltYet", "mnuNotBuilt", "Future screen"), nullptr);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.contains("This screen is not available in this version."));
    EXPECT_TRUE(messages.lastBox().text.contains("Future screen"));
    // A failed opening must not leave an empty window behind in the main frame.
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
}

TEST_F(ScreenTest, RegisteredFormsAreCreatedByNameWithThatName)
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    // Names are found without regard to case, both here and in create(), while the created form
    // carries the spelling "frmTest".
    EXPECT_TRUE(registry.contains("FRMTEST"));
    // The caller receives the form without a parent and has to delete it, hence the unique_ptr.
    std::unique_ptr<QWidget> form(registry.create("frmtest"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("frmTest"));
    EXPECT_EQ(registry.create("frmUnknown"), nullptr);
}

namespace {
// Left empty on purpose for the test: it sets no object name, so the name found on the created
// form has to come from the registration.
class frmRegistered : public Screen
{
};
WMS_REGISTER_FORM(frmRegistered);
} // namespace

// Uses no fixture, so the name can come from the macro alone and not from a set-up step that adds
// screens.
TEST(ScreenRegistryMacro, RegistersTheFormUnderItsClassName)
{
    EXPECT_TRUE(ScreenRegistry::instance().formNames().contains(QStringLiteral("frmRegistered")));
    std::unique_ptr<QWidget> form(ScreenRegistry::instance().create(QStringLiteral("frmRegistered")));
    ASSERT_NE(dynamic_cast<frmRegistered *>(form.get()), nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("frmRegistered"));
}

// ---- dialogs -----------------------------------------------------------------------

namespace {
// A dialog that declares the single letter "S" and can be told to refuse closing. Its flags and
// counter are read by the tests after the dialog has closed, which works because the dialogs live
// on the test's stack.
class dlgPicker : public Dialog
{
public:
    dlgPicker()
    {
        setObjectName("dlgPicker");
        setToolbarLetters("S");
        // Has no name, so tests find it by its type. It gives keys a child control to arrive at,
        // as they would when a user is typing.
        new QLineEdit(this);
    }
    void cmdSave() override { saved = true; }
    bool saved = false;
    bool refuse = false;
    // A count and not a flag, so that an unload running twice for one close would be noticed.
    int unloads = 0;

protected:
    bool Form_QueryUnload() override { return !refuse; }
    void Form_Unload() override { ++unloads; }
};
} // namespace

// A dialog made narrower than its title (a list of 200 pixels titled
// "Purchase Orders by Letter of Credit") grows on showing to show the title whole; a dialog
// wide enough keeps its width.
TEST_F(ScreenTest, ADialogNarrowerThanItsTitleGrowsToShowIt)
{
    const struct {
        const char *title;
        int width;
    } cases[] = {{"Purchase Orders by Letter of Credit", 200}, {"Billing Calculation Methods", 200}, {"Pick", 400}};
    for (const auto &c : cases) {
        dlgPicker dialog;
        dialog.setWindowTitle(QString::fromLatin1(c.title));
        dialog.setGeometry(300, 200, c.width, 150);
        dialog.show();
        // The expected width is the larger of the two. A 200 pixel dialog grows to its title's
        // width when that is more, while "Pick" at 400 pixels keeps its 400 unless its title
        // needed more.
        const int wanted = std::max(c.width, Dialog::titleWidth(dialog.windowTitle()));
        EXPECT_EQ(dialog.width(), wanted) << c.title;
        // The title width has to exceed the bare width of the text, which leaves room in the title
        // bar for more than the letters themselves.
        EXPECT_GT(Dialog::titleWidth(dialog.windowTitle()), QFontMetrics(dialog.font()).horizontalAdvance(dialog.windowTitle()));
        dialog.reject();
    }
}

TEST_F(ScreenTest, ADialogWithItsOwnToolbarGivesTheButtonsBackWhenItCloses)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    // Makes the toolbar differ from the declared "CGS", so the end of the test can tell a restored
    // state from letters that were merely declared again.
    frame->setButtonEnabled("cmdGet", false); // the screen's own change
    dlgPicker dialog;
    dialog.show();
    // The offscreen platform does not activate windows by itself.
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("S"));
    EXPECT_EQ(activeForm(), &dialog);
    wms::test::pressFunctionKey(&dialog, 8);
    EXPECT_TRUE(dialog.saved);
    // F8 reached the dialog's own cmdSave. The screen under it must not have received the same key
    // as well.
    EXPECT_TRUE(form->calls.isEmpty());
    dialog.refuse = true;
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    dialog.refuse = false;
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    // Two attempts to close but one unload: the refused reject() stopped before Form_Unload.
    EXPECT_EQ(dialog.unloads, 1);
    // The buttons come back as they were when the dialog took over, Clear and Save without Get.
    // Declaring the screen's letters again would have given "CGS".
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("CS"));
    EXPECT_EQ(frame->panelText(4), form->windowTitle());
}

TEST_F(ScreenTest, AModalDialogTakesTheKeysWhileItRuns)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    dlgPicker dialog;
    bool ranModal = false;
    // The handler must be set up before exec(), which does not return until the dialog closes. It
    // runs inside that call, and its accept() is what ends it.
    wms::test::handleNextModal([&](QWidget *modal) {
        ranModal = modal == &dialog;
        wms::test::pressFunctionKey(modal->findChild<QLineEdit *>(), 8);
        dialog.accept();
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Accepted));
    EXPECT_TRUE(ranModal);
    EXPECT_TRUE(dialog.saved);
    EXPECT_TRUE(form->calls.isEmpty());
    EXPECT_EQ(dialog.unloads, 1);
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("CGS"));
}

// A dialog a screen opens (a plain dialog, its parent the screen) blocks the
// screen: Return, Save and Clear pressed in it reach no command of the screen
// under it (Return closed the screen and left the dialog over nothing).
TEST_F(ScreenTest, FunctionKeysInADialogTheScreenOpenedLeaveTheScreenAlone)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    QPointer<QMdiSubWindow> sub = form->subWindow();
    // The three buttons are enabled so that a disabled button cannot be the reason why the keys
    // have no effect. What has to stop them is the dialog in front.
    frame->setButtonEnabled("cmdBack", true);
    frame->setButtonEnabled("cmdSave", true);
    frame->setButtonEnabled("cmdClear", true);
    // A plain QDialog has no commands and no toolbar letters, so a key pressed in it finds nothing
    // in the dialog to call and might otherwise be passed on to the screen, its parent.
    QDialog dialog(form);
    auto *box = new QLineEdit(&dialog);
    bool ranModal = false;
    wms::test::handleNextModal([&](QWidget *modal) {
        ranModal = modal == &dialog;
        for (int key : {12, 8, 6})
            wms::test::pressFunctionKey(box, key);
        // Sent while the dialog is still running, so a screen wrongly closed by F12 would be gone
        // at this point and the check on its pointer would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialog.accept();
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Accepted));
    EXPECT_TRUE(ranModal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sub.isNull()) << "Return in the dialog closed the screen under it";
    EXPECT_TRUE(form->calls.isEmpty()) << form->calls.join(u',').toStdString();
    // The screen takes its keys again once the dialog is gone.
    wms::test::pressFunctionKey(form->txtCode, 8);
    // The list was empty before this key, so the single entry shows that the screen takes keys
    // again now that the dialog has closed.
    EXPECT_EQ(form->calls, QStringList{QStringLiteral("cmdSave")});
    // A modal form of its own (a lookup's list) in front: Return closes no
    // screen under it either.
    dlgPicker picker;
    // The second form differs from the plain dialog in having a toolbar and commands of its own.
    // F12 must not fall through it to the screen's Back either.
    wms::test::handleNextModal([&](QWidget *modal) {
        wms::test::pressFunctionKey(modal->findChild<QLineEdit *>(), 12);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        picker.accept();
    });
    picker.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sub.isNull()) << "Return in a modal form closed the screen under it";
}

// ---- translation --------------------------------------------------------------------

TEST_F(ScreenTest, CaptionsAreTranslatedOnceAndTypedTextIsLeftAlone)
{
    // The label list is shared, so it is emptied before being filled and again at the end. Its
    // language is set to the same value as the session's.
    FieldLabelLists &labels = fieldLabels();
    labels.clear();
    labels.Language = "MALAY";
    for (const auto &[org, ud] : std::initializer_list<std::pair<const char *, const char *>>{
             {"Client", "Pelanggan"}, {"&Save", "&Simpan"}, {"Active", "Aktif"}, {"Details", "Butiran"},
             {"General", "Umum"}, {"Lines", "Baris"}, {"Print", "Cetak"}})
        labels.add(org, ud);
    session.User_Language = "MALAY";
    Program().Short_Date_Format = "dd/MM/yyyy";

    QWidget form;
    auto *label = new QLabel("Client", &form);
    auto *button = new QPushButton("&Save", &form);
    auto *check = new QCheckBox("Active", &form);
    auto *group = new QGroupBox("Details", &form);
    auto *tabs = new QTabWidget(&form);
    tabs->addTab(new QWidget, "General");
    tabs->addTab(new QWidget, "Lines");
    // Holds the same word as the label above, for which a translation exists. If it changed, text
    // typed by the user would be translated too.
    auto *typed = new QLineEdit("Client", &form);
    auto *date = new QDateEdit(QDate(2026, 3, 4), &form);
    auto *time = new QTimeEdit(&form);
    // Gives the time box a format of its own. The date box is set to the program's short date
    // format, and this one must keep what it had.
    time->setDisplayFormat("HH:mm");
    auto *menu = new QMenu(&form);
    QAction *print = menu->addAction("Print");
    // A separator has no text, so it must neither gain a caption nor be reported as a missing
    // label.
    QAction *separator = menu->addSeparator();
    QAction *unknown = menu->addAction("Unknown entry");

    Apply_Form_Language(&form);
    EXPECT_EQ(label->text(), QStringLiteral("Pelanggan"));
    EXPECT_EQ(button->text(), QStringLiteral("&Simpan"));
    EXPECT_EQ(check->text(), QStringLiteral("Aktif"));
    EXPECT_EQ(group->title(), QStringLiteral("Butiran"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Umum"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Baris"));
    EXPECT_EQ(print->text(), QStringLiteral("Cetak"));
    EXPECT_TRUE(separator->text().isEmpty());
    EXPECT_EQ(unknown->text(), QStringLiteral("Unknown entry"));
    EXPECT_EQ(typed->text(), QStringLiteral("Client"));
    EXPECT_EQ(date->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(time->displayFormat(), QStringLiteral("HH:mm"));
    // Only the one caption without a label is recorded as missing: nothing is
    // translated twice.
    const QStringList missing = db.callsTo("update_missing_label");
    // Had the captions been visited a second time, translated words such as "Pelanggan" would have
    // been looked up as originals and reported here as well.
    ASSERT_EQ(missing.size(), 1);
    EXPECT_EQ(literalsOf(missing.at(0)), (QStringList{"MALAY", "Unknown entry"}));
    labels.clear();
    session.User_Language.clear();
}

// ---- controls ----------------------------------------------------------------------

TEST_F(ScreenTest, KeyFieldRuleByCase)
{
    // Applies when the limit passed is 0: the ten letters "abcdefghij" are cut to eight. A limit
    // of -1 means no limit at all, so the 26 letters stay whole.
    Program().Key_Field_Length = 8;
    const QString lengthBox = QStringLiteral("Error! String length limited to %1 characters max.");
    const QString charBox = QStringLiteral("Only upper case alpha and numeric characters plus _()-/& are allowed for Key field.");
    // The order is trim, cut, then scan. With a limit of 3, " ab*d " is trimmed to the four
    // characters "ab*d", cut to "ab*" and then loses the star, leaving "AB". Both messages appear
    // joined in one box. "ABC  " has a trimmed length of 3, so it is within the limit and keeps
    // its blanks.
    const struct {
        QString language;
        int max;
        QString typed;
        QString expected;
        QStringList boxes;
    } cases[] = {
        {"", 20, "abc-1/(x)&_", "ABC-1/(X)&_", {}},
        {"VANTREL", 5, "ABCDEFG", "ABCDE", {lengthBox.arg(5)}},
        {"", 0, "abcdefghij", "ABCDEFGH", {lengthBox.arg(8)}},   // 0: the configured length
        {"", -1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {}},
        {"", 20, "AB*C", "ABC", {charBox}},
        {"", 20, "A*B.C", "ABC", {charBox}},                     // every refused character, one box
        {"", 20, "a%b\"c'd;e", "ABCDE", {charBox}},
        {"", 20, "ÄBC", "BC", {charBox}},
        {"", 3, "ABC  ", "ABC  ", {}},                            // the trimmed length counts
        {"", 3, "  ABCD", "ABC", {lengthBox.arg(3)}},              // cut after trimming: no blanks kept
        {"", 3, " ab*d ", "AB", {lengthBox.arg(3) + "\n" + charBox}}, // cut, then the scan: one box
        {"FRENCH", 20, "abc*é", "abc*é", {}},                     // other languages: length only
        {"FRENCH", 3, "abcdef", "ABC", {lengthBox.arg(3)}},
    };
    for (const auto &c : cases) {
        session.User_Language = c.language;
        // Boxes from the previous row are dropped, because the check compares the complete list of
        // texts and not just the last one.
        messages.clear();
        QLineEdit box;
        box.setText(c.typed);
        Validate_Key_Field(&box, c.max);
        EXPECT_EQ(box.text(), c.expected) << qPrintable(c.typed);
        EXPECT_EQ(messages.texts(), c.boxes) << qPrintable(c.typed);
    }
    session.User_Language.clear();
    Program().Key_Field_Length = 20;
}

TEST_F(ScreenTest, KeyFieldRuleOnEveryChangeCleansTypedAndPastedText)
{
    QLineEdit box;
    QComboBox combo;
    combo.setEditable(true);
    // Correcting the text fires textChanged again, so the rule is entered a second time from
    // within itself. That pass finds clean text and must stay silent, which the count of one box
    // below confirms.
    QObject::connect(&box, &QLineEdit::textChanged, [&box] { Validate_Key_Field(&box, 10); });
    QObject::connect(&combo, &QComboBox::editTextChanged, [&combo] { Validate_Key_Field(&combo, 10); });
    // Typed a letter at a time in lower case: raising the case is a silent correction and shows no
    // box.
    wms::test::typeText(&box, "pal-01");
    EXPECT_EQ(box.text(), QStringLiteral("PAL-01"));
    EXPECT_TRUE(messages.boxes().isEmpty());
    box.setText("a*b*c");
    EXPECT_EQ(box.text(), QStringLiteral("ABC"));
    EXPECT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes().at(0).style & Msg::IconMask, Msg::Exclamation);
    // Thirteen characters against a limit of 10: "SO " and seven digits remain, and the blank
    // inside the text is kept. Too long is reported with the Critical icon, a refused character
    // with Exclamation.
    wms::test::typeText(combo.lineEdit(), "so 1234567890");
    EXPECT_EQ(combo.currentText(), QStringLiteral("SO 1234567"));
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
}

TEST_F(ScreenTest, DateTextIsBlankOrADate)
{
    Program().Short_Date_Format = QStringLiteral("dd/MM/yyyy");
    // Blank counts as valid because it means no date. Besides the configured format, the
    // year-first form and days or months of one digit are accepted.
    for (const char *good : {"", "  ", "31/12/2026", "2026-02-28", "1/2/2026"})
        EXPECT_TRUE(Validate_Date_Text(good)) << qPrintable(good);
    EXPECT_TRUE(messages.boxes().isEmpty());
    // 31/02 has the right form but is no day of the calendar, and 2026-13-01 has a month 13.
    // Checking the pattern alone would let both through.
    for (const char *bad : {"31/02/2026", "tomorrow", "2026-13-01"}) {
        messages.clear();
        EXPECT_FALSE(Validate_Date_Text(bad)) << qPrintable(bad);
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_TRUE(messages.lastBox().text.startsWith("Specified Date INVALD"));
        EXPECT_TRUE(messages.lastBox().text.contains("Please rectify."));
        EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    }
}

TEST_F(ScreenTest, LockedControlsKeepTheirValue)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    // The last argument picks the look: 0 gives the read-only colour checked below, while 1, used
    // for the combo, gives the palette's Dark colour.
    Set_Control_Locked(form->txtCode, true, 0);
    form->txtCode->setFocus();
    wms::test::typeText(form->txtCode, "X");
    EXPECT_EQ(form->txtCode->text(), QString());
    EXPECT_TRUE(isControlLocked(form->txtCode));
    // The read-only look: grey, apart from both a box's colour and the
    // window's background the boxes stand on.
    EXPECT_EQ(form->txtCode->palette().color(QPalette::Base), readOnlyLookColour());
    EXPECT_NE(readOnlyLookColour(), QApplication::palette().color(QPalette::Window));

    Set_Control_Locked(form->cboItem, true, 1);
    // Starts from the first item, so an unlocked combo would move to index 1 on Down. The same key
    // after unlocking shows that it was the lock that held it.
    form->cboItem->setCurrentIndex(0);
    QTest::keyClick(form->cboItem, Qt::Key_Down);
    EXPECT_EQ(form->cboItem->currentIndex(), 0);
    EXPECT_EQ(form->cboItem->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Dark));
    Set_Control_Locked(form->cboItem, false);
    QTest::keyClick(form->cboItem, Qt::Key_Down);
    EXPECT_EQ(form->cboItem->currentIndex(), 1);
    EXPECT_TRUE(form->cboItem->isEnabled());
}

// Every box that takes no typing looks read-only, however it was made so:
// the kit's makeReadOnly, a lock, or a screen's own setReadOnly on a text
// box, a combo's text or a multi-line box; taking typing again gives the box
// colour back. A box whose colour a screen chose is left as chosen.
TEST_F(ScreenTest, ABoxThatTakesNoTypingLooksReadOnly)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    const QColor box = QApplication::palette().color(QPalette::Base);
    const QColor readOnly = readOnlyLookColour();
    // If the two colours were equal, the comparisons below would pass whatever the code did.
    ASSERT_NE(box, readOnly);
    auto *text = new QLineEdit(form);
    auto *combo = new QComboBox(form);
    combo->setEditable(true);
    auto *notes = new QPlainTextEdit(form);
    auto *chosen = new QLineEdit(form);
    QPalette own = chosen->palette();
    // A base colour set on the widget itself marks a deliberate choice, which the read-only look
    // must leave alone.
    own.setColor(QPalette::Base, Qt::yellow);
    chosen->setPalette(own);
    for (QWidget *w : {static_cast<QWidget *>(text), static_cast<QWidget *>(combo), static_cast<QWidget *>(notes),
                       static_cast<QWidget *>(chosen)})
        form->layout()->addWidget(w);
    QApplication::processEvents();
    // An editable combo shows its text in an inner line edit, so that is where the visible colour
    // is read. lineEdit() is null for a combo that is not editable, so this must be called just
    // for editable ones.
    auto shown = [](const QWidget *w) {
        if (auto *c = qobject_cast<const QComboBox *>(w))
            return c->lineEdit()->palette().color(QPalette::Base);
        return w->palette().color(QPalette::Base);
    };
    EXPECT_EQ(shown(text), box);
    EXPECT_EQ(shown(combo), box);

    text->setReadOnly(true);
    combo->lineEdit()->setReadOnly(true);
    notes->setReadOnly(true);
    chosen->setReadOnly(true);
    EXPECT_EQ(shown(text), readOnly);
    // Here the combo itself is checked, not its inner box. Only the inner box was made read-only,
    // so the look has to travel outwards to the whole control.
    EXPECT_EQ(combo->palette().color(QPalette::Base), readOnly);
    EXPECT_EQ(shown(notes), readOnly);
    EXPECT_EQ(shown(chosen), QColor(Qt::yellow)) << "a colour chosen on purpose stays";

    text->setReadOnly(false);
    combo->lineEdit()->setReadOnly(false);
    EXPECT_EQ(shown(text), box);
    EXPECT_EQ(combo->palette().color(QPalette::Base), box);

    // A locked combo paints its own text box in the look too.
    form->cboItem->setEditable(true);
    Set_Control_Locked(form->cboItem, true, 0);
    ASSERT_NE(form->cboItem->lineEdit(), nullptr);
    EXPECT_EQ(shown(form->cboItem), readOnly);
    Set_Control_Locked(form->cboItem, false);
    EXPECT_EQ(shown(form->cboItem), box);
}

// Tries a disabled box, a hidden one, a usable one and a null pointer. Set_Focus_Safe must pass
// over the first two, focus the third and accept the null without failing.
TEST_F(ScreenTest, FocusGoesOnlyToVisibleEnabledControls)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    form->txtCode->setEnabled(false);
    Set_Focus_Safe(form->txtCode);
    EXPECT_FALSE(form->txtCode->hasFocus());
    form->cboItem->hide();
    Set_Focus_Safe(form->cboItem);
    EXPECT_FALSE(form->cboItem->hasFocus());
    Set_Focus_Safe(form->txtSerial);
    EXPECT_TRUE(form->txtSerial->hasFocus());
    Set_Focus_Safe(nullptr);
}

// A refusal naming a box on a page not in front brings that page to the
// front (its tab, as a click on it would) and puts the cursor in the box with
// its text selected; a box no tab shows leaves the tabs as they were.
TEST_F(ScreenTest, ARefusalPutsTheCursorInTheBoxOnItsPage)
{
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    auto *area = new QWidget(form);
    auto *tabs = new QTabBar(area);
    tabs->addTab(QStringLiteral("Header"));
    tabs->addTab(QStringLiteral("Lines"));
    auto *header = new QGroupBox(area), *lines = new QGroupBox(area), *elsewhere = new QGroupBox(area);
    auto *layout = new QVBoxLayout(area);
    for (QWidget *w : {static_cast<QWidget *>(tabs), static_cast<QWidget *>(header), static_cast<QWidget *>(lines),
                       static_cast<QWidget *>(elsewhere)})
        layout->addWidget(w);
    auto *headerBox = new QLineEdit(header), *lineBox = new QLineEdit(lines), *hiddenBox = new QLineEdit(elsewhere);
    lineBox->setText(QStringLiteral("12"));
    // Ties the first two tabs to their groups by index. The third group is tied to no tab, so no
    // change of tab can show it. With area as context, the connection ends when area is destroyed.
    QObject::connect(tabs, &QTabBar::currentChanged, area, [=](int index) {
        header->setVisible(index == 0);
        lines->setVisible(index == 1);
    });
    lines->hide();
    elsewhere->hide();
    area->show();
    // The cursor starts on the other page, so the refusal has to change both the tab and the focus
    // to pass.
    headerBox->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(headerBox->hasFocus());

    messages.clear();
    refuseAt(lineBox, QStringLiteral("Quantity cannot be zero"), Msg::Information);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Quantity cannot be zero"));
    EXPECT_EQ(messages.lastBox().style, Msg::Information);
    EXPECT_EQ(tabs->currentIndex(), 1) << "the page of the box in front";
    EXPECT_TRUE(lineBox->hasFocus());
    EXPECT_EQ(lineBox->selectedText(), QStringLiteral("12")) << "what it holds selected, to be typed over";

    tabs->setCurrentIndex(0);
    headerBox->setFocus();
    // The box sits in the group that no tab shows. The message must still appear, but neither the
    // tab nor the focus may move to it.
    refuseAt(hiddenBox, QStringLiteral("Please specify reference."), QString(), Msg::Critical);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please specify reference."));
    EXPECT_EQ(tabs->currentIndex(), 0) << "no tab shows the box: the tabs as they were";
    EXPECT_FALSE(hiddenBox->hasFocus());

    refuseAt(nullptr, QStringLiteral("Please specify Client."), Msg::Critical);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please specify Client.")) << "said, with no box to go to";
}

// A screen of pages: the tab of the page that holds the box is chosen, and
// no other page's tab runs on the way (a tab of its own may refuse or load).
TEST_F(ScreenTest, ARefusalOnAScreenOfPagesChoosesOnlyThePagesTab)
{
    // The smallest page the framework accepts: a key and the frame that holds the page's controls.
    struct Page final : ScreenPage
    {
        Page(const QString &key, QWidget *frame, QObject *parent) : ScreenPage(key, parent), m_frame(frame) {}
        QWidget *frame() const override { return m_frame; }
        QWidget *m_frame;
    };
    frmTest *form = openTest();
    ASSERT_NE(form, nullptr);
    auto *area = new QWidget(form);
    auto *tabs = new QTabBar(area);
    auto *layout = new QVBoxLayout(area);
    layout->addWidget(tabs);
    QList<QGroupBox *> frames;
    for (const char *key : {"HEADER", "CHARGES", "LINES"}) {
        // The tab carries the same key as its page, which links the two without relying on their
        // positions.
        tabs->setTabData(tabs->addTab(QString::fromLatin1(key)), QString::fromLatin1(key));
        frames << new QGroupBox(area);
        layout->addWidget(frames.last());
        // The object is not kept here because its parent, the screen, owns it and deletes it.
        new Page(QString::fromLatin1(key), frames.last(), form);
    }
    auto *lineBox = new QLineEdit(frames[2]);
    QList<int> visited;
    QObject::connect(tabs, &QTabBar::currentChanged, area, [&visited, frames](int index) {
        visited << index;
        for (int i = 0; i < frames.size(); ++i)
            frames[i]->setVisible(i == index);
    });
    frames[1]->hide();
    frames[2]->hide();
    area->show();
    QCoreApplication::processEvents();

    refuseAt(lineBox, QStringLiteral("Please specify Quantity."), Msg::Critical);
    // The tabs stood at 0 and went straight to 2. Trying the tabs one after another would have
    // left 1 in the list, and that page's handler would have run for nothing.
    EXPECT_EQ(visited, QList<int>{2}) << "only the lines' tab";
    EXPECT_TRUE(lineBox->hasFocus());
}

// ---- a screen closed while a step lets events run -----------------------------------

namespace {
// Deletes the screen (its MDI window with it) from the events that the next
// step lets run, as a click on Return waiting in the queue closes it.
void deleteUnderTheNextStep(QWidget *form)
{
    // A timer of zero fires as soon as the event loop runs again, which happens inside the step
    // under test. With the form as context, the timer is dropped if the form is deleted earlier.
    QTimer::singleShot(0, form, [form] {
        // Inside the main window the screen's parent is its MDI window, and deleting that deletes
        // the screen too. Deleting the screen alone would leave an empty window.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
            delete sub;
        else
            delete form;
    });
}

// Return pressed in a box, as the window system hands it over.
void pressReturnIn(QWidget *box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Delivered at once, so the box's handler has run when this returns. By then the box may have
    // been deleted, so it is not touched again.
    QCoreApplication::sendEvent(box, &press);
}
} // namespace

// Each kind of kit step that runs the event loop meets its screen deleted
// under it: it says so (false), its handler's event ends there, and nothing of
// the screen is touched afterwards.
TEST_F(ScreenTest, AScreenDeletedWhileAStepLetsEventsRunIsNotTouchedAfter)
{
    const struct {
        const char *step;
        std::function<bool(frmTest *)> run; // false: the step said its screen went
    } cases[] = {
        {"Set_Focus_Safe", [](frmTest *form) { return Set_Focus_Safe(form->txtSerial); }},
        {"letEventsRun", [](frmTest *form) { return letEventsRun(form); }},
        {"an Enter handler that runs events",
         [](frmTest *form) {
             // Lives in the test's frame and not in the screen, so it can still be read after the
             // screen is gone. It becomes true only if the handler got past the step that reported
             // the loss.
             bool after = false;
             onEnterKey(form->txtCode, [form, &after] {
                 if (letEventsRun(form))
                     after = true;
             });
             pressReturnIn(form->txtCode);
             return after;
         }},
        {"a leaving check that asks (runs events)",
         [](frmTest *form) {
             bool after = false;
             checkOnLeaving(form->txtCode, [form, &after] {
                 // The check passes on the step's own answer. Because of this, a screen deleted
                 // during the question ends the leaving of the box as refused.
                 after = Set_Focus_Safe(form->txtCode);
                 return after;
             });
             pressReturnIn(form->txtCode);
             return after;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        frmTest *opened = openTest();
        ASSERT_NE(opened, nullptr);
        // Taken before the deletion is scheduled. The raw pointer is worthless after the step,
        // while this one reports the loss by turning null.
        const QPointer<frmTest> form(opened);
        // Must come directly before the step, with no event processing between them, or the screen
        // would be gone before the step started.
        deleteUnderTheNextStep(opened);
        EXPECT_FALSE(c.run(opened)) << "the step went on as if its screen were there";
        EXPECT_TRUE(form.isNull()) << "the screen was deleted under the step";
        QCoreApplication::processEvents();
    }
}

// After Clear the keys typed next go to the first empty key box, wherever
// the focus was (a button, the window, a box the user was in), unless the
// screen's own Clear moved it to a box; with every key box kept the last key
// box (the keys typed next change it), but after a Clear that asked and was
// declined a box the user is in keeps it; with no key box, the first box.
TEST_F(ScreenTest, ClearPutsTheCursorInTheFirstEmptyKeyBoxUnlessTheScreenMovedIt)
{
    struct Case {
        const char *what;
        const char *before; // the focus as Clear begins
        std::function<void(frmTest *)> setUp;
        const char *expected;
    };
    // Makes txtSerial a key box by giving it a loader. The loader does nothing, because these
    // cases are about the cursor alone.
    const auto keySerial = [](frmTest *form) { loadTypedKey(form->txtSerial, [] {}); };
    const Case cases[] = {
        {"no key box: the first box", "cmdPost", [](frmTest *) {}, "txtCode"},
        {"from a button: the key box", "cmdPost", keySerial, "txtSerial"},
        {"from a box the user clicked into: the key box", "cboItem", keySerial, "txtSerial"},
        {"from the key box itself", "txtSerial", keySerial, "txtSerial"},
        {"the screen's Clear chose a box", "txtCode",
         [&](frmTest *form) {
             keySerial(form);
             // Runs from within cmdClear, so the focus moves while the command is under way, and
             // that choice has to win over the usual rule.
             form->clearStep = [form] { form->cboItem->setFocus(); };
         },
         "cboItem"},
        {"a marked key box filled: the first empty one", "cboItem",
         [&](frmTest *form) {
             // Two key boxes with the first filled: txtCode is skipped because it holds "ACME",
             // and the cursor goes to the empty txtSerial.
             keySerial(form);
             markKeyBox(form->txtCode);
             form->txtCode->setText(QStringLiteral("ACME"));
         },
         "txtSerial"},
        {"a marked key box emptied: it comes first", "cboItem",
         [&](frmTest *form) {
             keySerial(form);
             // Marked after txtSerial but placed before it on the screen. The expected answer is
             // txtCode, so the order on the screen counts and not the order of marking.
             markKeyBox(form->txtCode);
         },
         "txtCode"},
        {"every key box filled (Clear asked, declined): the user's box", "cboItem",
         [&](frmTest *form) {
             keySerial(form);
             form->txtSerial->setText(QStringLiteral("S1"));
             // Asking a question is what sets this case apart from the next. In both, every key
             // box is filled and the user is in cboItem, but here the cursor stays.
             form->clearStep = [] { askBox(QStringLiteral("Changes may be lost when cleared. Proceed?"), Msg::YesNo); };
         },
         "cboItem"},
        {"every key box kept by Clear, from a box the user clicked into: the last key box", "cboItem",
         [&](frmTest *form) {
             markKeyBox(form->txtCode);
             keySerial(form);
             form->txtCode->setText(QStringLiteral("WH01"));
             form->txtSerial->setText(QStringLiteral("S1"));
         },
         "txtSerial"},
        {"every key box filled, from a button: the last key box", "cmdPost",
         [&](frmTest *form) {
             keySerial(form);
             form->txtSerial->setText(QStringLiteral("S1"));
         },
         "txtSerial"},
        {"a hidden key box: the first box", "cmdPost",
         [&](frmTest *form) {
             keySerial(form);
             // Hiding the group hides the key box inside it. A box that cannot be seen is no
             // target, so the rule falls back to the first box.
             form->fraSerial->hide();
         },
         "txtCode"},
        {"the box the user was in hidden by Clear: the key box", "txtCode",
         [&](frmTest *form) {
             keySerial(form);
             // The box with the focus disappears during Clear, which moves the focus without the
             // screen having chosen a new place. That must not be taken for a choice.
             form->clearStep = [form] { form->txtCode->hide(); };
         },
         "txtSerial"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        frmTest *form = openTest();
        ASSERT_NE(form, nullptr);
        // Qt reports a focus widget only while the application has an active window, and the
        // offscreen platform does not activate one by itself.
        QApplication::setActiveWindow(form->window());
        c.setUp(form);
        // Set after setUp, so nothing the case prepares can move the starting focus.
        form->findChild<QWidget *>(QLatin1String(c.before))->setFocus();
        QCoreApplication::processEvents();
        callFormCommand(form, QStringLiteral("cmdClear"));
        const QWidget *focus = QApplication::focusWidget();
        // A dash stands for no focus at all, which avoids a null pointer and reads clearly in a
        // failure message.
        EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string("-"), c.expected);
        QPointer<QMdiSubWindow> sub = form->subWindow();
        // The screen allows a single instance, so one left open would be handed out again to the
        // next case with its marks, texts and clearStep still in place.
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A screen just opened puts the cursor in its first empty key box, unless the
// screen put it in a box itself (its load or first activation): the first
// box of the tab order Qt hands the focus to keeps it only when chosen, even
// when it is a key box showing its key while another key box is empty.
TEST_F(ScreenTest, OpeningPutsTheCursorInTheFirstEmptyKeyBoxUnlessTheScreenChoseABox)
{
    // txtCode, first in the tab order, is a key box opening with its
    // default (a warehouse); txtSerial a key box opening empty (a client).
    const auto keys = [](frmTest *form) {
        markKeyBox(form->txtCode);
        markKeyBox(form->txtSerial);
        form->txtCode->setText(QStringLiteral("WH01"));
    };
    struct Case {
        const char *what;
        std::function<void(frmTest *)> load, activate;
        const char *expected;
    };
    // When no key box is empty, opening goes to the first key box, whereas a Clear that keeps them
    // filled goes to the last.
    const Case cases[] = {
        {"nothing chosen: the empty key box, not the filled one Qt lands on", keys, {}, "txtSerial"},
        {"the load's Set_Focus_Safe on the filled key box",
         [&](frmTest *form) {
             // The keys are marked first and the focus is set afterwards. The box chosen is the
             // one Qt would land on anyway, so the case shows that a deliberate choice is told
             // from Qt's default.
             keys(form);
             Set_Focus_Safe(form->txtCode);
         },
         {}, "txtCode"},
        {"the load's Set_Focus_Safe on another box", [&](frmTest *form) { keys(form); Set_Focus_Safe(form->cboItem); }, {},
         "cboItem"},
        {"the first activation's Set_Focus_Safe on the box Qt landed on", keys,
         [](frmTest *form) { Set_Focus_Safe(form->txtCode); }, "txtCode"},
        {"every key box filled: the first key box",
         [&](frmTest *form) { keys(form); form->txtSerial->setText(QStringLiteral("S1")); }, {}, "txtCode"},
        {"a box that is no key box Qt lands on: the empty key box",
         [&](frmTest *form) {
             // Here txtCode has text but is no key box, so having the focus by default gives it no
             // claim to keep it.
             markKeyBox(form->txtSerial);
             form->txtCode->setText(QStringLiteral("WH01"));
         },
         {}, "txtSerial"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the main window in front again, since closing the previous case's screen may have
        // left no active window to give the focus.
        QApplication::setActiveWindow(frame.get());
        frmTest::loadStep = c.load;
        frmTest::activateStep = c.activate;
        frmTest *form = openTest();
        // Emptied before the assertion, which could leave the test early. The hooks hold
        // references to this test's local functions and must not outlast it.
        frmTest::loadStep = {};
        frmTest::activateStep = {};
        ASSERT_NE(form, nullptr);
        QCoreApplication::processEvents();
        const QWidget *focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string("-"), c.expected);
        QPointer<QMdiSubWindow> sub = form->subWindow();
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

namespace {
// A stand-in for the workstation's browser: it writes the address it is given
// into the file `marker`.
QString markerBrowser(const QTemporaryDir &dir, const QString &marker)
{
    const QString browser = dir.filePath("browser.sh");
    QFile script(browser);
    if (script.open(QIODevice::WriteOnly)) {
        // The quotes around $1 keep the address in one piece, and the single quotes protect the
        // marker's path. The script overwrites the marker, so it holds the latest address.
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\n").arg(marker).toUtf8());
        script.close();
        // A script must be executable to be started as a program. setPermissions replaces the
        // whole set, so reading and writing are listed as well.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return browser;
}
} // namespace

TEST_F(ScreenTest, HelpForAMissingSubjectOpensTheUsersGuideOrSaysNoHelpIsInstalled)
{
    QTemporaryDir help;
    const QString marker = help.filePath("opened");
    session.Web_Browser = markerBrowser(help, marker);
    const QString guide = help.filePath("docs/user-guide.md");
    // The help folder as scripts/run sets it: no folder, a folder without the
    // guide, a folder with it.
    const struct { QString folder; bool withGuide; } cases[] = {
        {QString(), false},
        {help.filePath("docs"), false},
        {help.filePath("docs"), true},
    };
    for (const auto &c : cases) {
        // The folder and the marker may remain from the previous round. Without this, the round
        // would start with a guide it should not have or take an old marker for a new opening.
        QDir(help.filePath("docs")).removeRecursively();
        QFile::remove(marker);
        if (!c.folder.isEmpty())
            QDir().mkpath(c.folder);
        if (c.withGuide) {
            // Opening for writing creates an empty file, which is enough here: the browser is
            // handed the address and the content is not read by this test.
            QFile page(guide);
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        }
        session.HelpPath = c.folder;
        messages.clear();
        db.answer("help_online_get", {"help_file"}, {});
        Show_Help("frmTest");
        EXPECT_EQ(literalsOf(db.callsTo("help_online_get").value(0)), QStringList{"frmTest"});
        // Each round reads the first help_online_get call, so the record has to be emptied for the
        // next one.
        db.clearCalls();
        if (c.withGuide) {
            // The browser runs as a process of its own, so the test waits for its file: up to 1000
            // times 20 milliseconds, which is 20 seconds, and less when the marker appears
            // earlier.
            for (int i = 0; i < 1000 && !QFileInfo::exists(marker); ++i)
                QTest::qWait(20);
            QFile opened(marker);
            ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
            // The program is given a file address, not a plain path. Trimming takes off the line
            // end that echo adds.
            EXPECT_EQ(QString::fromUtf8(opened.readAll()).trimmed(), QUrl::fromLocalFile(guide).toString());
            EXPECT_TRUE(messages.boxes().isEmpty());
            continue;
        }
        ASSERT_EQ(messages.boxes().size(), 1) << qPrintable(c.folder);
        EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Information);
        EXPECT_EQ(messages.lastBox().title, Program().App_Title);
        EXPECT_TRUE(messages.lastBox().text.startsWith("No help is installed")) << qPrintable(messages.lastBox().text);
        EXPECT_TRUE(messages.lastBox().text.contains("user-guide.md"));
        EXPECT_TRUE(messages.lastBox().text.endsWith("Quoting Reference: 'HELP - frmTest'"));
        EXPECT_FALSE(QFileInfo::exists(marker)) << "nothing opens";
    }
}

TEST_F(ScreenTest, HelpPagesFromTheDatabaseStayInsideTheHelpFolder)
{
    session.HelpPath = QDir::tempPath() + "/wms-help-test";
    QDir().mkpath(session.HelpPath);
    // The name climbs out of the help folder: with a folder of /tmp/wms-help-test it would lead to
    // /etc/passwd. The answer must be the same kind of box as for a missing page.
    db.answer("help_online_get", {"help_file"}, {{"../../etc/passwd"}});
    Show_Help("frmTest");
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.endsWith("Quoting Reference: 'HELP - frmTest'"));
    QDir(session.HelpPath).removeRecursively();
}

TEST_F(ScreenTest, HelpPagesOpenWithTheWorkstationsBrowserNeverTheDatabasesOne)
{
    QTemporaryDir help;
    session.HelpPath = help.path();
    QFile page(help.filePath("receipt.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    db.answer("help_online_get", {"help_file"}, {{"receipt.htm"}});
    // The database offers a browser too. If that one were started, it would leave no marker and
    // the wait below would end without a file.
    db.answer("get_system_config", {"SQLstatus", "sqlmsg", "sqlmsg2", "cfg_value"}, {{0, "", "", "/bin/false"}});

    // The workstation's setting: the program gets the page as its one argument.
    const QString marker = help.filePath("opened");
    session.Web_Browser = markerBrowser(help, marker);
    Show_Help("frmTest");
    for (int i = 0; i < 1000 && !QFileInfo::exists(marker); ++i)
        QTest::qWait(20);
    QFile opened(marker);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(opened.readAll()).trimmed(), QUrl::fromLocalFile(page.fileName()).toString());
    // Not using the database's value is not enough: among the settings read, the browser must not
    // even be asked for.
    for (const QString &call : db.callsTo("get_system_config"))
        EXPECT_FALSE(call.contains("WEB_BROWSER")) << call.toStdString();
    EXPECT_TRUE(messages.boxes().isEmpty());
}

// Without a browser setting, a page the program can show opens in its own
// help window, in front and without a box; a page it cannot show goes to the
// desktop, and where the desktop has no program for it (the test platform
// has none) the box says so and names the page.
TEST_F(ScreenTest, HelpWithoutAProgramForItShowsInTheProgramOrSaysWhereItIs)
{
    QTemporaryDir help;
    session.HelpPath = help.path();
    // With no browser configured, the choice falls to the kind of page: three of the files can be
    // shown in the program and the PDF cannot.
    session.Web_Browser.clear();
    const struct {
        const char *file, *content;
        bool shown;
    } cases[] = {
        {"user-guide.md", "# The guide\n\nSign on first.", true},
        {"receipt.htm", "<h1>The guide</h1><p>Sign on first.</p>", true},
        {"receipt.txt", "The guide\nSign on first.", true},
        {"receipt.pdf", "%PDF-1.4", false},
    };
    // The database's answers, in the order of the cases.
    for (const auto &c : cases)
        db.answer("help_online_get", {"help_file"}, {{c.file}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QFile page(help.filePath(c.file));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(c.content);
        page.close();
        messages.clear();
        Show_Help("frmTest");
        QWidget *window = nullptr;
        // The help window belongs to no variable here, so it is looked for among the application's
        // top-level windows. Hidden ones are passed over, as they are not what the user sees.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmDocument" && w->isVisible())
                window = w;
        if (!c.shown) {
            EXPECT_EQ(window, nullptr);
            ASSERT_EQ(messages.boxes().size(), 1);
            EXPECT_TRUE(messages.lastBox().text.contains(page.fileName())) << qPrintable(messages.lastBox().text);
            continue;
        }
        EXPECT_TRUE(messages.boxes().isEmpty()) << qPrintable(messages.texts().join(u'|'));
        ASSERT_NE(window, nullptr) << "the help shows in the program";
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Help - frmTest"));
        auto *text = window->findChild<QTextBrowser *>(QStringLiteral("txtDocument"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Sign on first."))) << qPrintable(text->toPlainText());
        // In the Markdown and HTML pages these characters appear only in the markup, so finding
        // one in the plain text would mean the page was shown as its source.
        EXPECT_FALSE(text->toPlainText().contains(u'#') || text->toPlainText().contains(u'<')) << "shown as a page, not as its source";
        window->close();
        // Closed and deleted before the next round, whose search must not find this window, least
        // of all in the PDF case that expects none.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(TagHelper, ReadsAndWritesTheTagProperty)
{
    QObject object;
    // A tag that was not set reads as an empty string, and so does the tag of a null object below.
    // Callers can compare tags without checking either first.
    EXPECT_EQ(Tag(&object), QString());
    setTag(&object, "g_fIncoming");
    EXPECT_EQ(Tag(&object), QStringLiteral("g_fIncoming"));
    // The tag is stored as a dynamic Qt property named "Tag", so code that reads properties
    // directly sees the same value as the helper.
    EXPECT_EQ(object.property("Tag").toString(), QStringLiteral("g_fIncoming"));
    EXPECT_EQ(Tag(nullptr), QString());
}
