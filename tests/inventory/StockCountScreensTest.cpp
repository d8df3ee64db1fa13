// The two count screens over the recording database: count saves, the
// management screen's page from its instance, the blind flag that only the
// user's click sends, close and reversal guards, the export procedure check
// and the cycle count checks.
#include "inventory/frmStockCount.h"
#include "inventory/frmStockCountMgt.h"

#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "pickers/PickerSession.h"
#include "session/AuthoriserClass.h"
#include "session/LoginClass.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedMessages.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Fixture for both count screens. Tests run under the base fixture's session unless they call
// authorisingAs, which fills login and makes authorisers answerable. Each screen is driven through
// its named child widgets, and what it sends is read back from the recorded database calls.
class StockCountScreensTest : public ScreenFixture
{
protected:
    // Runs after the test body, so locals of the test are already gone. The asker and the login
    // are undone before the base fixture takes down what it owns.
    void TearDown() override
    {
        // The asker is static and would carry into the next test. One test here installs a lambda
        // that holds its own locals by reference, so it must not be called after that test ends.
        AuthoriserClass::setAsker({});
        if (login) {
            // The login goes first, then the fixture's session is made current again, so nothing
            // is left working under a destroyed login. Tests that never called authorisingAs skip
            // this.
            login.reset();
            installSession(&session);
        }
        ScreenFixture::TearDown();
    }

    // Authorisation switched on; the asker answers as the given authoriser.
    void authorisingAs(const QString &authoriser)
    {
        // The login copies the fixture user's identity, so calls sent under it still carry the
        // same user, CLERK1. Calling this again replaces the earlier login, as the loop over
        // refused closes does.
        login = std::make_unique<LoginClass>();
        login->User_ID = session.User_ID;
        login->User_Group = session.User_Group;
        login->AccessLvl = session.AccessLvl;
        login->Signed_On = true;
        login->Authorisation_Level = 1;
        // The name is captured by value because the asker is called long after this method has
        // returned. The action text and the flag are ignored: every request gets the same
        // authoriser.
        AuthoriserClass::setAsker([authoriser](const QString &, bool) { return authoriser; });
    }

    // Gives the arguments of a recorded call as a list of literals, so tests can check them by
    // position. Everything before the first double space is replaced by "x", which keeps the
    // procedure's own name out of the parsing.
    static QStringList argsOf(const QString &call)
    {
        return literalsOf(QStringLiteral("x") + call.mid(call.indexOf(QStringLiteral("  "))));
    }

    // Opens the management screen as the instance named by the tag. The tag decides the screen's
    // page, and the same tag used again gives back the screen already open instead of a second
    // one.
    frmStockCountMgt *openMgt(const QString &tag)
    {
        return open<frmStockCountMgt>(QStringLiteral("frmStockCountMgt"), QString(), tag);
    }

    // Null unless the test called authorisingAs; TearDown uses that to tell whether the session
    // must be put back. Tests also change its Authorisation_Level midway to withdraw
    // authorisation.
    std::unique_ptr<LoginClass> login;
};

TEST_F(StockCountScreensTest, CountSavesSendTheLineAsShownAndANewOneWithoutNumbers)
{
    auto *f = open<frmStockCount>(QStringLiteral("frmStockCount"), QString());
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Stock_Cycle_Mode) << "the menu text decides, not a caption";
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<LookupCombo>(f, "cboStockTake")->setEditText("ST00000001");
    child<LookupCombo>(f, "cboWarehouse")->setEditText("WH01");
    child<LookupCombo>(f, "cboLocation")->setEditText("A01-04-1");
    f->Count_Type = "LOCATION";
    child<QLineEdit>(f, "txtPallet")->setText("A0000000970");
    child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
    child<LookupCombo>(f, "cboUOM")->setEditText("EA");
    child<LookupCombo>(f, "cboGrade")->setEditText("A");
    child<QLineEdit>(f, "txtCountQty")->setText("5");
    child<QPlainTextEdit>(f, "txtRemark")->setPlainText("found behind");
    // Two answers are queued for the same procedure and taken in order: the first save is
    // accepted, the second refused.
    db.answerStatus("update_stock_count", 0, "Count line added.");
    db.answerStatus("update_stock_count", -1, "Error! Count quantity cannot be negative.", "-1");
    // Drops what the screen sent while opening and being filled, so the count of calls below is
    // that of the save alone.
    db.clearCalls();
    f->cmdSave();
    const QStringList sent = db.callsTo("update_stock_count");
    ASSERT_EQ(sent.size(), 1);
    const QStringList args = argsOf(sent[0]);
    // The later checks go by position, so the length is asserted first: a parameter added or
    // removed fails here rather than as a puzzling mismatch at some index.
    ASSERT_EQ(args.size(), 24) << sent[0].toStdString();
    EXPECT_EQ(args[0], "ST00000001");
    EXPECT_EQ(args[1], "NULL") << "a new line has no record number";
    EXPECT_EQ(args[5], "NULL") << "nor a count number";
    EXPECT_EQ(args[6], "A0000000970");
    EXPECT_EQ(args[11], "5");
    // No system quantity was loaded, so the empty box counts as zero: 5 - 0 = 5.
    EXPECT_EQ(args[12], "5") << "the variance against no system quantity";
    EXPECT_EQ(args[22], "CLERK1");
    EXPECT_EQ(args[23], "found behind");
    // The line added, its boxes are emptied for the next pallet found: a
    // count typed next is never a second save of the line just added.
    for (const char *box : {"txtPallet", "txtCountQty", "txtLineNo"})
        EXPECT_EQ(child<QLineEdit>(f, box)->text(), QString()) << box;
    EXPECT_EQ(child<LookupCombo>(f, "cboItem")->currentText(), QString());
    EXPECT_TRUE(child<QLineEdit>(f, "txtPallet")->isEnabled()) << "open for the next line";

    // Pallet, item and quantity are typed again because the accepted save emptied them. The
    // stocktake reference was not typed again.
    child<QLineEdit>(f, "txtPallet")->setText("A0000000971");
    child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
    // A negative count is not stopped on the screen: it goes to the procedure, and the text
    // expected below is the procedure's own refusal, the second queued answer.
    child<QLineEdit>(f, "txtCountQty")->setText("-1");
    messages.clear();
    f->cmdSave();
    EXPECT_EQ(messages.texts().join('|').contains("Error! Count quantity cannot be negative."), true);
    EXPECT_EQ(child<QLineEdit>(f, "txtCountQty")->text(), "-1") << "the fields stay for correction";
}

// Opened under the current client that has no count in progress, the
// screen says nothing (no box over it as it opens); the cursor waits in the
// count box. The client typed and left by the user says it.
TEST_F(StockCountScreensTest, OpeningUnderAClientWithoutACountSaysNothing)
{
    // The current client is held outside the screen and the fixture, so the test sets it before
    // opening and empties it at the end; otherwise later tests would open under ACME.
    pickers::setCurrentClient(QStringLiteral("ACME"));
    db.answer("client_master_field_get", {"data_string"}, {{"Acme Foods"}});
    // Columns without a row stand for a client that has no count in progress.
    db.answer("stocktake_ref_get", {"stocktake_ref", "count_type", "Warehouse"}, {});
    messages.clear();
    auto *f = open<frmStockCount>(QStringLiteral("frmStockCount"), QString());
    ASSERT_NE(f, nullptr);
    // Focus events reach a widget only in the active window, and the client check depends on the
    // focus leaving the box.
    QApplication::setActiveWindow(f->window());
    // Work the screen puts off until after opening runs from the event loop. Several rounds let it
    // finish, so that a late message would be caught by the checks below.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    auto *client = child<LookupCombo>(f, "cboClient");
    EXPECT_EQ(client->currentText(), QStringLiteral("ACME"));
    // Without this the silence checked next would prove nothing: the screen must have looked for
    // the count and found none.
    EXPECT_FALSE(db.callsTo("stocktake_ref_get").isEmpty()) << "the client's count is not read as the screen opens";
    EXPECT_TRUE(messages.texts().filter("No stocktake").isEmpty()) << messages.texts().join('|').toStdString();

    client->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // Selecting all makes the typed code replace the old one. The code typed is the same ACME, so
    // the message has to come from the user leaving the box and not from a changed text.
    client->lineEdit()->selectAll();
    QTest::keyClicks(client->lineEdit(), QStringLiteral("ACME"));
    QTest::keyClick(client->lineEdit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(messages.texts().filter("No stocktake / cycle count in progress.").isEmpty())
        << "a client typed without a count is not told: " << messages.texts().join('|').toStdString();
    pickers::setCurrentClient(QString());
}

// Another client typed over a count line the user typed starts the screen
// again under that client: asked first. No keeps the line and puts back the
// client the work is under; Yes reads the new client's count.
TEST_F(StockCountScreensTest, AnotherClientTypedOverALineTypedAsksFirst)
{
    pickers::setCurrentClient(QStringLiteral("ACME"));
    // One name serves both ACME and CORAL; the test needs both clients to be known and does not
    // look at the name.
    db.answer("client_master_field_get", {"data_string"}, {{"A client"}});
    db.answer("stocktake_ref_get", {"stocktake_ref", "count_type", "Warehouse"}, {});
    auto *f = open<frmStockCount>(QStringLiteral("frmStockCount"), QString());
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f->window());
    QCoreApplication::processEvents();
    auto *client = child<LookupCombo>(f, "cboClient");
    auto *pallet = child<QLineEdit>(f, "txtPallet");
    pallet->setFocus(Qt::OtherFocusReason);
    // The pallet is typed with key events because setText does not count as an edit by the user in
    // Qt (no textEdited signal), and the question is asked only over a line the user typed.
    QTest::keyClicks(pallet, QStringLiteral("P10A"));
    // Enters a client as a user would: focus in, replace the text, Tab out. The events are run
    // after the focus change and after the Tab so that the screen's handlers have finished before
    // the caller checks anything.
    const auto typeClient = [client](const QString &code) {
        client->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        client->lineEdit()->selectAll();
        QTest::keyClicks(client->lineEdit(), code);
        QTest::keyClick(client->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    // Counts how often the question came up since the messages were last cleared, so the checks
    // can demand exactly one and catch a second asking for the same Tab.
    const auto asked = [this] { return messages.texts().filter("Changes may be lost when cleared. Proceed?").size(); };

    messages.clear();
    db.clearCalls();
    // The answer is tied to the question's text and not to its place in the queue, so another box
    // shown in between cannot use it up.
    messages.answerByText(QStringLiteral("Changes may be lost"), Msg::No);
    typeClient(QStringLiteral("CORAL"));
    EXPECT_EQ(asked(), 1) << messages.texts().join('|').toStdString();
    EXPECT_EQ(pallet->text(), QStringLiteral("P10A")) << "the line typed was dropped";
    EXPECT_EQ(client->currentText(), QStringLiteral("ACME")) << "No keeps the client the work is under";
    // The order matters: the question must come before the new client's count is read, because the
    // read would already overwrite what No is meant to keep.
    EXPECT_TRUE(db.callsTo("stocktake_ref_get").isEmpty()) << "a count was read over the line typed";

    messages.clear();
    db.clearCalls();
    messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
    // The same client is typed again after the No. That the question comes back shows the refusal
    // left the screen still holding a typed line under ACME.
    typeClient(QStringLiteral("CORAL"));
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(pallet->text(), QString());
    EXPECT_FALSE(db.callsTo("stocktake_ref_get").isEmpty()) << "the client agreed to is not read";
    pickers::setCurrentClient(QString());
}

TEST_F(StockCountScreensTest, ShownLineLocksItsIdentityAndShowsTheVariance)
{
    auto *f = open<frmStockCount>(QStringLiteral("frmStockCount"), QString());
    child<FlexGrid>(f, "Grid")->setCols(21);
    // Builds a row whose last cell is the record number. CEREAL-500 stands in column 1 and 19 tabs
    // follow it, so "77" lands in column 1 + 19 = 20, the last of the 21 columns.
    child<FlexGrid>(f, "Grid")->AddItem(QStringLiteral("A0000000010\tCEREAL-500") + QString(19, u'\t') + QStringLiteral("77"));
    // Show_Count_Line works from the selected row, so the row just added has to be made current
    // first.
    child<FlexGrid>(f, "Grid")->setRow(1);
    // The variance comes back null on purpose: the figure shown must be worked out by the screen
    // from the two quantities, 7.5 - 10 = -2.50.
    db.answer("get_stock_count", {"Rec_Num", "count_no", "Pallet", "Item_No", "system_qty", "count_qty", "variance"},
              {{77, 1, "A0000000010", "CEREAL-500", 10, 7.5, QVariant()}});
    f->Show_Count_Line();
    EXPECT_EQ(child<QLineEdit>(f, "txtLineNo")->text(), "77");
    // Pallet and item say which stock the line is about, so they are locked while a saved line is
    // shown; the quantity stays open, as it is what a recount changes.
    EXPECT_FALSE(child<QLineEdit>(f, "txtPallet")->isEnabled());
    EXPECT_FALSE(child<LookupCombo>(f, "cboItem")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(f, "txtCountQty")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(f, "txtVariance")->text(), "-2.50");
    f->cmdClear();
    EXPECT_TRUE(child<QLineEdit>(f, "txtPallet")->isEnabled()) << "Clear opens a new line";
}

// A new line after Clear shows no grade of its own choosing (the list's
// "01" is no grade the stock counted is in): it sends none unless the user
// chooses one, and the count takes the stock's own grade.
TEST_F(StockCountScreensTest, ClearLeavesTheGradeToTheUserOrTheStockCounted)
{
    auto *f = open<frmStockCount>(QStringLiteral("frmStockCount"), QString());
    ASSERT_NE(f, nullptr);
    auto *grade = child<LookupCombo>(f, "cboGrade");
    // Makes sure the list holds both codes. With "01" missing, a Clear that picked it as a default
    // could not be noticed.
    for (const char *code : {"A", "01"})
        if (grade->findText(QString::fromLatin1(code)) < 0)
            grade->addItem(QString::fromLatin1(code));
    // A grade is chosen before the Clear, so the blank checked after it comes from the Clear and
    // not from a box that was empty all along.
    grade->setCurrentIndex(grade->findText(QStringLiteral("A")));
    f->cmdClear();
    EXPECT_EQ(grade->currentText(), QString());
    child<LookupCombo>(f, "cboStockTake")->setEditText("ST00000001");
    child<QLineEdit>(f, "txtPallet")->setText("A0000000010");
    child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
    child<QLineEdit>(f, "txtCountQty")->setText("5");
    db.answerStatus("update_stock_count", 0, "Count updated.");
    db.clearCalls();
    f->cmdSave();
    const QStringList sent = db.callsTo("update_stock_count");
    ASSERT_EQ(sent.size(), 1);
    // Position 13 is the grade, and a blank one goes as NULL instead of an empty text. value()
    // gives an empty string past the end, so a short list fails the check without crashing.
    EXPECT_EQ(argsOf(sent[0]).value(13), "NULL") << sent[0].toStdString();
}

// The variance is the count less the system quantity, exactly: shown in the
// number format when that keeps every digit, sent as the exact figure.
TEST_F(StockCountScreensTest, TheVarianceIsExactOnTheScreenAndInTheSave)
{
    auto *f = open<frmStockCount>(QStringLiteral("frmStockCount"), QString());
    ASSERT_NE(f, nullptr);
    child<LookupCombo>(f, "cboStockTake")->setEditText("ST00000001");
    // Each case has a shown and a sent form. 7.125 - 10 = -2.875 keeps its third decimal because
    // two would lose it, while -2.5 is padded to -2.50 on the screen only. 0.3 - 0.1 catches
    // arithmetic in double, which gives 0.19999999999999998. No difference at all shows as a plain
    // 0.
    const struct
    {
        const char *system, *count, *shown, *sent;
    } cases[] = {{"10", "7.5", "-2.50", "-2.5"},
                 {"100.1", "100.3", "0.20", "0.2"},
                 {"0.1", "0.3", "0.20", "0.2"},
                 {"10", "7.125", "-2.875", "-2.875"},
                 {"0", "0.000000001", "0.000000001", "0.000000001"},
                 {"359.5", "360", "0.50", "0.5"},
                 {"12", "12", "0", "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.count) + " counted of " + c.system);
        // Setting the two boxes is enough to bring the variance up to date; no method of the
        // screen is called before it is read. Both are set in every round, so no round depends on
        // what the previous save left.
        child<QLineEdit>(f, "txtSystemQty")->setText(QString::fromLatin1(c.system));
        child<QLineEdit>(f, "txtCountQty")->setText(QString::fromLatin1(c.count));
        EXPECT_EQ(child<QLineEdit>(f, "txtVariance")->text(), QString::fromLatin1(c.shown));
        db.clearCalls();
        // Queued anew for each round, since each round makes its own save.
        db.answerStatus("update_stock_count", 0, "Count updated.");
        f->cmdSave();
        const QStringList sent = db.callsTo("update_stock_count");
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(argsOf(sent.first()).value(12), QString::fromLatin1(c.sent)) << sent.first().toStdString();
    }
}

TEST_F(StockCountScreensTest, PageComesFromTheInstance)
{
    // Two instances of one class differ only by the tag they are opened with, and Option_Key shows
    // which page the tag chose.
    auto *take = openMgt("g_fStockCountMgt");
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->Option_Key, "STOCKCOUNT");
    auto *status = openMgt("g_fStockStatusExport");
    EXPECT_EQ(status->Option_Key, "STOCKSTATUS");
    // The export page proposes a file name as it opens, before any client or option is chosen.
    EXPECT_TRUE(child<QLineEdit>(status, "txtFileName")->text().contains(QStringLiteral("wmsStk")));
}

TEST_F(StockCountScreensTest, OnlyTheUsersClickSendsTheBlindFlag)
{
    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<QLineEdit>(f, "txtStockTake")->setText("ST00000001");
    // The loaded row has the flag set, so the look-up ticks the box from code. That must not be
    // taken for a user's choice and written back.
    db.answer("stocktake_master_get", {"Warehouse", "blind_flag"}, {{"WH01", "Y"}});
    db.clearCalls();
    f->Load_Stocktake_Master();
    EXPECT_TRUE(child<QCheckBox>(f, "chkBlindCount")->isChecked());
    // Clear unticks the box, again from code. A handler on the box's toggled signal would fire for
    // this and for the load; only the clicked signal is left silent by setChecked.
    f->cmdClear();
    EXPECT_FALSE(child<QCheckBox>(f, "chkBlindCount")->isChecked());
    EXPECT_TRUE(db.callsTo("stocktake_blind_count_update").isEmpty()) << "a look-up and a Clear write nothing";
    // Clear emptied the reference, and the flag is sent for a reference, so it is typed again. The
    // client is not, yet ACME is in the call below: Clear keeps it.
    child<QLineEdit>(f, "txtStockTake")->setText("ST00000001");
    db.answerStatus("stocktake_blind_count_update", 0);
    // click() acts as the user does and flips the box first, from unticked to ticked, so the value
    // sent is "Y".
    child<QCheckBox>(f, "chkBlindCount")->click();
    ASSERT_EQ(db.callsTo("stocktake_blind_count_update").size(), 1);
    EXPECT_EQ(argsOf(db.callsTo("stocktake_blind_count_update").first()),
              (QStringList{"CLERK1", "ACME", "ST00000001", "Y"}));
    EXPECT_TRUE(child<QCheckBox>(f, "chkBlindCount")->isChecked());

    // A refused flag is not shown as set.
    db.clearAnswers();
    db.answerStatus("stocktake_blind_count_update", -1, "Error! The stock count is closed.");
    messages.clear();
    // This click unticks the box before the procedure is asked. The refusal means the database
    // still holds "Y", so the screen has to tick it again.
    child<QCheckBox>(f, "chkBlindCount")->click();
    EXPECT_TRUE(child<QCheckBox>(f, "chkBlindCount")->isChecked()) << "the box keeps the state the database holds";
    // The style also carries the buttons, so the icon bits are masked out before comparing.
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    // The calls were not cleared after the first click, so two means one for each click: putting
    // the box back sends nothing.
    EXPECT_EQ(db.callsTo("stocktake_blind_count_update").size(), 2);
}

TEST_F(StockCountScreensTest, ComingBackFromAnotherWindowKeepsTheReferenceAndCriteria)
{
    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<QLineEdit>(f, "txtStockTake")->setText("ST00000001");
    child<QLineEdit>(f, "txtLocation")->setText("A01%");
    // Opening the other page takes the focus away from the first; going back to it must only raise
    // it, not load or clear it again.
    auto *other = openMgt("g_fStockStatusExport");
    ASSERT_NE(other, f);
    // The same pointer proves the open screen was reused, so the texts checked below survived in
    // it and were not set afresh.
    EXPECT_EQ(openMgt("g_fStockCountMgt"), f);
    EXPECT_EQ(child<QLineEdit>(f, "txtStockTake")->text(), "ST00000001");
    EXPECT_EQ(child<QLineEdit>(f, "txtLocation")->text(), "A01%");
}

TEST_F(StockCountScreensTest, StocktakeSetUpSendsOnlyTheChosenMethodsCriteria)
{
    authorisingAs("SUPER1");
    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<LookupCombo>(f, "cboWarehouse")->setEditText("WH01");
    // A set-up makes a new reference, so the box has to be empty before it starts.
    child<QLineEdit>(f, "txtStockTake")->clear();
    // Criteria on both pages: an item and a grade on Product, a zone and a
    // pattern on Location.
    child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
    child<LookupCombo>(f, "cboGrade")->setEditText("A");
    child<LookupCombo>(f, "cboZone")->addItem("A");
    // The zone is chosen from the list and not typed. It is the item just added, hence the last
    // index.
    child<LookupCombo>(f, "cboZone")->setCurrentIndex(child<LookupCombo>(f, "cboZone")->count() - 1);
    child<QLineEdit>(f, "txtLocation")->setText("A01%");
    struct Case
    {
        const char *tab;
        QStringList args;
    };
    // Both rounds run against the same filled boxes and differ only by the tab. Location sends
    // zone A and pattern A01% and leaves out item and grade; Product sends CEREAL-500 and grade A
    // and leaves out zone and pattern. Client, warehouse and user go in both.
    const Case cases[] = {
        {"LOCATION", {"ACME", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "WH01", "A", "A01%", "CLERK1", "NULL", "N"}},
        {"PRODUCT", {"ACME", "NULL", "CEREAL-500", "NULL", "NULL", "NULL", "NULL", "WH01", "NULL", "NULL", "CLERK1", "A", "N"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        chooseTab(child<QTabBar>(f, "tabStockTakeType"), c.tab);
        db.clearCalls();
        db.answer("create_stocktake2", {"SQLstatus", "sqlmsg", "sqlmsg2", "stocktake_ref"},
                  {{0, "Stocktake set up.", "", "ST00000009"}});
        // Set-up asks first; without a queued Yes it would end there and send nothing.
        messages.answer(Msg::Yes);
        f->Create_Stocktake();
        ASSERT_EQ(db.callsTo("create_stocktake2").size(), 1);
        EXPECT_EQ(argsOf(db.callsTo("create_stocktake2").first()), c.args);
        // Empties the reference again so that the second round starts from the same state as the
        // first.
        child<QLineEdit>(f, "txtStockTake")->clear();
    }
}

TEST_F(StockCountScreensTest, CloseAndReversalNeedAReferenceAndReversalAsksFirst)
{
    // Authorisation is given from the start, so the two refusals below can only come from the
    // missing reference.
    authorisingAs("SUPER1");
    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<QLineEdit>(f, "txtStockTake")->clear();
    db.clearCalls();
    messages.clear();
    f->cmdCountPost_Click();
    EXPECT_EQ(messages.lastBox().text, "No Stock Count Reference selected");
    f->cmdUnPost_Click();
    EXPECT_EQ(messages.lastBox().text, "No Stock Count Reference selected");
    EXPECT_TRUE(db.callsTo("update_stock_variance").isEmpty());
    EXPECT_TRUE(db.callsTo("stocktake_posting_reverse").isEmpty());

    child<QLineEdit>(f, "txtStockTake")->setText("ST00000001");
    // Declining comes first, with a reference present, so the empty call list is due to the answer
    // alone.
    messages.answer(Msg::No);
    f->cmdUnPost_Click();
    EXPECT_TRUE(db.callsTo("stocktake_posting_reverse").isEmpty()) << "No to the question sends nothing";
    messages.answer(Msg::Yes);
    db.answerStatus("stocktake_posting_reverse", -1, "Error! Stock count ST00000001 has no posting to reverse.");
    f->cmdUnPost_Click();
    ASSERT_EQ(db.callsTo("stocktake_posting_reverse").size(), 1);
    EXPECT_EQ(argsOf(db.callsTo("stocktake_posting_reverse").first()), (QStringList{"CLERK1", "ACME", "ST00000001"}));
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    // A refused reversal leaves the count on the screen, unlike a successful posting, which
    // empties the reference.
    EXPECT_EQ(child<QLineEdit>(f, "txtStockTake")->text(), "ST00000001") << "the reference stays";

    // Without authorisation nothing is reversed.
    login->Authorisation_Level = 0;
    db.clearCalls();
    // Yes is queued so that the question does not stop the reversal. The asker would still name
    // SUPER1, so the lowered level of the login is what aborts it.
    messages.answer(Msg::Yes);
    f->cmdUnPost_Click();
    EXPECT_TRUE(db.callsTo("stocktake_posting_reverse").isEmpty());
    EXPECT_EQ(messages.lastBox().text, "Stocktake Posting Reversal Aborted.");
}

// A reversed posting is shown at once: the count's status is read again,
// never left as "POSTED"; a refused reversal reads nothing.
TEST_F(StockCountScreensTest, AReversedCountShowsItsNewStatus)
{
    authorisingAs("SUPER1");
    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<QLineEdit>(f, "txtStockTake")->setText("CC7");
    const QStringList columns = {"count_type", "count_date", "Status", "Item_No", "Description"};
    // Two rows are queued for the same look-up: the load below takes "POSTED", and the read after
    // the successful reversal takes "REVERSED".
    db.answer("cycle_count_detail_get", columns, {{"ITEM", QDate(2026, 1, 2), "POSTED", "CEREAL-500", "Cereal"}});
    db.answer("cycle_count_detail_get", columns, {{"ITEM", QDate(2026, 1, 2), "REVERSED", "CEREAL-500", "Cereal"}});
    f->Load_Cycle_Count_Detail();
    ASSERT_EQ(child<QLineEdit>(f, "txtStatus")->text(), "POSTED");

    // The first reversal takes the refusal and the second the success, so both paths are tried on
    // one loaded count.
    db.answerStatus("stocktake_posting_reverse", -1, "Error! Stocktake posting cannot be reversed.");
    db.answerStatus("stocktake_posting_reverse", 0, "Stocktake posting CC7 reversed.");
    messages.answer(Msg::Yes);
    // Drops the look-up made by the load, so any detail read counted from here on was caused by a
    // reversal.
    db.clearCalls();
    f->cmdUnPost_Click();
    EXPECT_TRUE(db.callsTo("cycle_count_detail_get").isEmpty());
    EXPECT_EQ(child<QLineEdit>(f, "txtStatus")->text(), "POSTED");

    messages.answer(Msg::Yes);
    f->cmdUnPost_Click();
    EXPECT_EQ(db.callsTo("cycle_count_detail_get").size(), 1);
    EXPECT_EQ(child<QLineEdit>(f, "txtStatus")->text(), "REVERSED");
}

// Every action on a count asks its question first and its authoriser only
// after Yes: No asks no authoriser, so no approval is given for an action
// that is then declined.
TEST_F(StockCountScreensTest, AnActionIsAskedBeforeItsAuthoriser)
{
    authorisingAs("SUPER1");
    QStringList asked;
    // Replaces the asker set by authorisingAs. It notes each action together with the last box
    // shown at that moment, which is how the order of question and authoriser is proved. The
    // locals are held by reference, so TearDown has to remove it.
    AuthoriserClass::setAsker([&](const QString &action, bool) {
        asked << action + QStringLiteral(" after ") + (messages.boxes().isEmpty() ? QString() : messages.boxes().last().text);
        return QStringLiteral("SUPER1");
    });
    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    // Each row gives one action: the kind of count, the question expected, the action named to the
    // authoriser, the procedure sent and the handler clicked. Set-up and cancel appear twice
    // because the same handler sends a different procedure depending on Count_Type_Key.
    const struct
    {
        const char *name, *countType, *question, *action, *procedure;
        void (frmStockCountMgt::*click)();
        // No declines most actions, but the close question has three answers: there No closes
        // without posting, so only Cancel declines it.
        int decline = Msg::No; // the answer that declines the action
    } cases[] = {
        {"stocktake set-up", "STOCKTAKE", "Initialise New Stocktake?", "Initialise Stock Count.", "create_stocktake2",
         &frmStockCountMgt::cmdCountSetup_Click},
        {"cycle count start", "CYCLECOUNT", "Start Cycle Count?", "Initialise Stock Count.", "cycle_count_item_initiate",
         &frmStockCountMgt::cmdCountSetup_Click},
        {"stocktake cancel", "STOCKTAKE", "Cancel current stocktake?", "Cancel Stock Count.", "cancel_stocktake",
         &frmStockCountMgt::cmdCountCancel_Click},
        {"cycle count cancel", "CYCLECOUNT", "Cancel Cycle Count?", "Cancel Stock Count.", "cycle_count_cancel",
         &frmStockCountMgt::cmdCountCancel_Click},
        {"close and post", "STOCKTAKE", "Close Stock Count. Post Variance?", "Post / Close Stock Count.",
         "update_stock_variance", &frmStockCountMgt::cmdCountPost_Click, Msg::Cancel},
        {"reversal", "STOCKTAKE", "Reverse the posting of stock count ST00000001?", "Reverse Stocktake Posting.",
         "stocktake_posting_reverse", &frmStockCountMgt::cmdUnPost_Click},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The keys are set directly instead of through the tabs. ITEM makes the cycle count start
        // go to the item procedure named in the table.
        f->Count_Type_Key = QString::fromLatin1(c.countType);
        f->Cycle_Count_Type_Key = QStringLiteral("ITEM");
        // The declined run comes first, then the same action is agreed to. This shows that
        // declining leaves the action available.
        for (const int answer : {c.decline, Msg::Yes}) {
            // Set in every run because an action that succeeds may empty the reference, and the
            // next one needs it.
            child<QLineEdit>(f, "txtStockTake")->setText("ST00000001");
            asked.clear();
            messages.clear();
            db.clearCalls();
            db.answerStatus(QString::fromLatin1(c.procedure), 0, "Done.");
            messages.answer(answer);
            (f->*c.click)();
            ASSERT_FALSE(messages.boxes().isEmpty());
            // The first box is checked, as the procedure's result may bring another one after it.
            EXPECT_EQ(messages.boxes().first().text, QString::fromLatin1(c.question));
            if (answer != Msg::Yes) {
                EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
                EXPECT_TRUE(db.callsTo(QString::fromLatin1(c.procedure)).isEmpty());
            } else {
                // For the stocktake cancel this is the single entry "Cancel Stock Count. after
                // Cancel current stocktake?". Comparing the whole list also shows that the
                // authoriser was asked just once.
                EXPECT_EQ(asked, QStringList{QString::fromLatin1(c.action) + QStringLiteral(" after ")
                                             + QString::fromLatin1(c.question)});
                EXPECT_EQ(db.callsTo(QString::fromLatin1(c.procedure)).size(), 1);
            }
        }
    }
}

// A posting with lines not counted says how many and what posting does with
// them before anything goes: No posts nothing and asks no authoriser.
TEST_F(StockCountScreensTest, PostingWithUncountedLinesSaysSoFirst)
{
    authorisingAs("SUPER1");
    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    // The figures are summed over the aisles answered below: 3 + 2 = 5 lines, 2 + 0 = 2 counted,
    // so 5 - 2 = 3 are not.
    const QString question = QStringLiteral("3 of the 5 lines of stock count ST00000001 have not been counted. Posting "
                                            "leaves their stock as it stands (no variance is posted for them). Post the "
                                            "counted lines?");
    for (const int answer : {Msg::No, Msg::Yes}) {
        child<QLineEdit>(f, "txtStockTake")->setText("ST00000001");
        messages.clear();
        db.clearCalls();
        db.answer("stock_count_whse_location_get", {"code", "lines", "counted"}, {{"A01", 3, 2}, {"A02", 2, 0}});
        db.answerStatus("update_stock_variance", 0, "Stock count ST00000001 closed and posted.");
        // Two questions come in turn. This Yes agrees to close and post; the answer queued next is
        // for the uncounted lines.
        messages.answer(Msg::Yes);
        messages.answer(answer);
        f->cmdCountPost_Click();
        // At least two and not exactly two, because an accepted posting can add its result as a
        // further box.
        ASSERT_GE(messages.boxes().size(), 2);
        EXPECT_EQ(messages.boxes().at(1).text, question);
        EXPECT_EQ(db.callsTo("update_stock_variance").size(), answer == Msg::Yes ? 1 : 0);
        ASSERT_EQ(db.callsTo("stock_count_whse_location_get").size(), 1);
        // Only the leading arguments matter here: lines are counted by aisle for this client and
        // this count.
        EXPECT_EQ(argsOf(db.callsTo("stock_count_whse_location_get").first()).mid(0, 3),
                  (QStringList{"STOCK_COUNT_AISLE", "ACME", "ST00000001"}));
    }
    // One line not counted: the words agree with the count.
    child<QLineEdit>(f, "txtStockTake")->setText("ST00000001");
    messages.clear();
    db.clearCalls();
    // Removes answers not used up by the rounds above, above all the posting's success after the
    // round that said No, so only the single aisle below is answered.
    db.clearAnswers();
    // One line, none counted: 1 - 0 = 1, which calls for the singular wording throughout.
    db.answer("stock_count_whse_location_get", {"code", "lines", "counted"}, {{"A01", 1, 0}});
    messages.answer(Msg::Yes);
    messages.answer(Msg::No);
    f->cmdCountPost_Click();
    ASSERT_GE(messages.boxes().size(), 2);
    EXPECT_EQ(messages.boxes().at(1).text,
              QStringLiteral("1 of the 1 line of stock count ST00000001 has not been counted. Posting leaves its "
                             "stock as it stands (no variance is posted for it). Post the counted lines?"));
    // Closing without posting changes no stock: nothing is asked of the lines.
    child<QLineEdit>(f, "txtStockTake")->setText("ST00000001");
    db.clearCalls();
    db.answerStatus("stock_count_close_no_post", 0, "Closed.");
    // No to the first question means close without posting, so a different procedure is sent and
    // the uncounted lines are never looked up.
    messages.answer(Msg::No);
    f->cmdCountPost_Click();
    EXPECT_TRUE(db.callsTo("stock_count_whse_location_get").isEmpty());
    EXPECT_EQ(db.callsTo("stock_count_close_no_post").size(), 1);
}

TEST_F(StockCountScreensTest, PostingAnswersByStatusAndClears)
{
    authorisingAs("SUPER1");
    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<QLineEdit>(f, "txtStockTake")->setText("ST00000001");
    // One Yes is enough, as no uncounted lines are answered for this count and the second question
    // does not come.
    messages.answer(Msg::Yes);
    db.answerStatus("update_stock_variance", 0, "Stock count ST00000001 closed and posted.", "4 variances posted.");
    f->cmdCountPost_Click();
    ASSERT_EQ(db.callsTo("update_stock_variance").size(), 1);
    // The client comes first and the user last, while the reversal sends the user first; the two
    // lists must not be copied from one another.
    EXPECT_EQ(argsOf(db.callsTo("update_stock_variance").first()), (QStringList{"ACME", "ST00000001", "CLERK1"}));
    EXPECT_TRUE(child<QLineEdit>(f, "txtStockTake")->text().isEmpty());
}

// A close the database refuses, by its answer row or by a refusal it raised,
// says the refusal once and keeps the count shown to be put right; a cycle
// count whose start was refused by a raised refusal says nothing after it.
TEST_F(StockCountScreensTest, ARefusedCloseOrCycleCountSaysItOnceAndKeepsTheCount)
{
    // An error as the database raises it. The description carries the "ERROR:" prefix and the
    // message does not, so the checks on the box text also show which of the two the user gets to
    // see.
    DbError raised;
    raised.number = -3;
    raised.sqlState = QStringLiteral("P0001");
    raised.source = raised.sqlState;
    raised.message = QStringLiteral("Error! Stock count ST00000001 is being counted at a station.");
    raised.description = QStringLiteral("ERROR:  ") + raised.message;
    // The same refusal text arrives once as a returned status row and once as a raised error, and
    // the screen has to treat both alike.
    for (const bool byRow : {true, false}) {
        SCOPED_TRACE(byRow ? "refused by its answer row" : "refused by a raised refusal");
        authorisingAs("SUPER1");
        auto *f = openMgt("g_fStockCountMgt");
        child<LookupCombo>(f, "cboClient")->setEditText("ACME");
        child<QLineEdit>(f, "txtStockTake")->setText("ST00000001");
        db.clearAnswers();
        if (byRow)
            db.answerStatus("update_stock_variance", -1, raised.message);
        else
            db.fail("update_stock_variance", raised);
        messages.clear();
        messages.answer(Msg::Yes);
        f->cmdCountPost_Click();
        // Exactly two boxes: the question and the refusal. A third would mean the refusal was told
        // again by a second layer.
        ASSERT_EQ(messages.boxes().size(), 2) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(messages.lastBox().text, raised.message);
        EXPECT_EQ(child<QLineEdit>(f, "txtStockTake")->text(), "ST00000001") << "the count stays shown";
        // Closed so that the next opening with the same tag makes a new screen instead of
        // returning this one with its reference still filled.
        Close_Screen(f);
    }

    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    db.clearAnswers();
    // Both starts are made to fail because the kind of cycle count is not set here; whichever
    // procedure the screen picks is refused.
    db.fail("cycle_count_item_initiate", raised);
    db.fail("cycle_count_location_initiate", raised);
    messages.clear();
    messages.answer(Msg::Yes); // Start Cycle Count?
    f->Initiate_Cycle_Count();
    ASSERT_EQ(messages.boxes().size(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.lastBox().text, raised.message);
}

TEST_F(StockCountScreensTest, ExportRunsOnlyAnAllowedProcedureAndStopsAfterAFailedRefresh)
{
    auto *f = openMgt("g_fStockStatusExport");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<QLineEdit>(f, "txtFileName")->setText("stock");

    // The refresh failed: no file from old figures.
    db.answerStatus("get_stocktake_count", -1, "Error! You are not authorised for this function.");
    messages.clear();
    // The refresh is still switched on here, so its refusal comes before the export and has to end
    // the whole run.
    f->cmdExport_Click();
    EXPECT_TRUE(db.callsTo("export_stock_status").isEmpty());
    EXPECT_EQ(messages.lastBox().text, "Unable to Complete Data Export");

    // A client procedure that is not allowed for the export is never called.
    child<QCheckBox>(f, "chkRefreshSpanshot")->setChecked(false);
    // The procedure to run is read from a parameter of the client, so its name is data and has to
    // pass the check before it is called.
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"drop_everything"}});
    // The answer leaves proc_name null and the status negative, so the screen has no name it may
    // call.
    db.answer("procedure_allowed_check", {"SQLstatus", "sqlmsg", "sqlmsg2", "proc_name"},
              {{-2, "Error! Procedure does not exist.", "drop_everything", QVariant()}});
    db.clearCalls();
    f->cmdExport_Click();
    EXPECT_TRUE(db.callsTo("drop_everything").isEmpty());
    EXPECT_EQ(messages.lastBox().text, "Unable to Complete Data Export");
    // The check is asked with the purpose as well as the name: a procedure is allowed for the
    // stock status export, not in general.
    EXPECT_EQ(argsOf(db.callsTo("procedure_allowed_check").first()),
              (QStringList{"EXPORT STOCK STATUS", "drop_everything"}));
}

TEST_F(StockCountScreensTest, ARefusedCycleCountStartShowsNoCountAsStarted)
{
    authorisingAs("SUPER1");
    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<QLineEdit>(f, "txtStockTake")->clear();
    // Status and reference start empty, so any text found afterwards was put there by the refused
    // start.
    child<QLineEdit>(f, "txtStatus")->clear();
    f->Cycle_Count_Type_Key = "ITEM";
    // The refusal still comes as a full row with an empty count_ref; the screen must go by the
    // status and not by a row having arrived.
    db.answer("cycle_count_item_initiate", {"SQLstatus", "sqlmsg", "sqlmsg2", "count_ref"},
              {{-1, "Error! A cycle count of the client is already waiting.", "", ""}});
    db.clearCalls();
    messages.clear();
    messages.answer(Msg::Yes);
    f->Initiate_Cycle_Count();
    // The start did reach the database, so the empty status below is due to the refusal and not to
    // a start that was never sent.
    EXPECT_EQ(db.callsTo("cycle_count_item_initiate").size(), 1);
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    EXPECT_TRUE(child<QLineEdit>(f, "txtStatus")->text().isEmpty()) << "nothing shows as WAITING";
    EXPECT_TRUE(db.callsTo("cycle_count_detail_get").isEmpty());
}

// A loaded cycle count shows its count date as the short date.
TEST_F(StockCountScreensTest, ALoadedCycleCountShowsItsCountDateAsTheShortDate)
{
    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<QLineEdit>(f, "txtStockTake")->setText("CC7");
    // Passed as a real date and not as text, so the formatting is done by the screen.
    const QDate counted(2026, 1, 2);
    db.answer("cycle_count_detail_get", {"count_type", "count_date", "Status", "Item_No", "Description"},
              {{"ITEM", counted, "WAITING", "CEREAL-500", "Cereal"}});
    f->Load_Cycle_Count_Detail();
    // The expected text comes from shortDateText, so the test does not depend on the date format
    // of the machine it runs on.
    EXPECT_EQ(child<QLineEdit>(f, "txtCountDate")->text(), shortDateText(counted));
    EXPECT_EQ(child<QLineEdit>(f, "txtStatus")->text(), "WAITING");
}

TEST_F(StockCountScreensTest, CycleCountChecks)
{
    auto *f = openMgt("g_fStockStatusExport");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    // A calendar of zero work days gives a message, not a division by zero.
    db.answer("calendar_workday_get", {"work_day"}, {{0}});
    db.answer("client_customer_item_count_get", {"item_count"}, {{95}});
    messages.clear();
    f->cmdVerifyItem_Click();
    // The period is checked before dividing and the result box is left empty, so no old or
    // meaningless figure can be taken for a quota.
    EXPECT_EQ(messages.lastBox().text, "Cycle count period cannot be ZERO");
    EXPECT_TRUE(child<QLineEdit>(f, "txtItemToCount")->text().isEmpty());
    const QString call = db.callsTo("calendar_workday_get").last();
    EXPECT_EQ(argsOf(call).at(1), QLocale(QLocale::English).monthName(QDate::currentDate().month()))
        << "the month by its English name, whatever the workstation's language";

    db.clearAnswers();
    db.answer("calendar_workday_get", {"work_day"}, {{20}});
    db.answer("client_customer_item_count_get", {"item_count"}, {{95}});
    f->cmdVerifyItem_Click();
    // 95 / 20 = 4.75, and the fraction is dropped, not rounded: 4.
    EXPECT_EQ(child<QLineEdit>(f, "txtItemToCount")->text(), "4") << "95 items over 20 days";
    // Worked out exactly: in double 33 / 1.1 is 29.999... and one item would be dropped.
    const struct
    {
        const char *period;
        int items;
        const char *toCount;
    } perCycle[] = {{"1.1", 33, "30"}, {"0.3", 3, "10"}, {"2.5", 12, "4"}};
    for (const auto &c : perCycle) {
        db.clearAnswers();
        // The period is answered as text, so the decimal reaches the screen exactly and is not
        // rounded to a double on the way.
        db.answer("calendar_workday_get", {"work_day"}, {{QString::fromLatin1(c.period)}});
        db.answer("client_customer_item_count_get", {"item_count"}, {{c.items}});
        f->cmdVerifyItem_Click();
        EXPECT_EQ(child<QLineEdit>(f, "txtItemToCount")->text(), c.toCount) << c.items << " items over " << c.period;
    }

    // A refused processing shows as a failure.
    db.answerStatus("cycle_count_item_select", -1, "There is no item to process");
    messages.answer(Msg::Yes);
    f->cmdProcessCC_Click();
    bool critical = false;
    // All boxes are searched because the question, and boxes from the steps above, are in the list
    // too; the flag stays false if the refusal was never shown.
    for (const auto &b : messages.boxes())
        if (b.text == "There is no item to process")
            critical = (b.style & Msg::IconMask) == Msg::Critical;
    EXPECT_TRUE(critical);
}

// The product box of a stocktake's criteria has no label; its tool tip tells
// how to fill it ("Leave Blank for all items"): an unknown product typed
// into it is named as an item, never by that hint.
TEST_F(StockCountScreensTest, AnUnknownProductOfTheCriteriaIsNamedAsAnItem)
{
    auto *f = openMgt("g_fStockCountMgt");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    auto *countType = child<QTabBar>(f, "tabCountType");
    // The signal is emitted by hand because setting the current index from code does not raise
    // tabBarClicked in Qt, and the screen is to react as to a click.
    Q_EMIT countType->tabBarClicked(1); // "Stock Take", as a click on its tab
    chooseTab(child<QTabBar>(f, "tabStockTakeType"), "PRODUCT");
    // Set again so that the criteria are under ACME whatever the two tab changes did to the box.
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    auto *item = child<LookupCombo>(f, "cboItem");
    // Asks whether the box would show within the screen, which proves the Product page is the one
    // in front. A hidden box could not take the focus for the typing below.
    ASSERT_TRUE(item->isVisibleTo(f));
    QApplication::setActiveWindow(f->window());
    item->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    messages.clear();
    QTest::keyClicks(item->lineEdit(), "NOPE");
    // Tab goes to whichever widget holds the focus, since in an editable combo that may be the
    // line edit inside it and not the combo itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    // All texts are joined and compared as a whole, so a second message, or the hint in place of
    // "Item", fails the check.
    EXPECT_EQ(messages.texts().join(u'|').toStdString(), "Item NOPE not found.");
    // The unknown code is left in the box for the user to correct.
    EXPECT_EQ(item->currentText(), QStringLiteral("NOPE"));
}

} // namespace
