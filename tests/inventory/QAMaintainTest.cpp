// The QA hold screen over the recording database: the mode from the instance,
// the pallet list, selection (stock being picked is never marked), row edits
// and what the pallet and product runs send and show.
#include "inventory/frmQAMaintain.h"

#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedMessages.h"
#include "support/UiDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the one QA form in its two modes, hold and release, each opened as an instance with its
// own tag. Most tests queue the product and pallet answers, call get() to fill the grid, then
// change cells or boxes and run the handler. Column 0 of the grid is the mark, 7 the quantity, 9
// the new grade and 10 the destination location.
class QAMaintainTest : public ScreenFixture
{
protected:
    // The tag chooses the instance and with it the mode. Opening the same tag again returns the
    // form that is already open, so tests that need a fresh one close it first.
    frmQAMaintain *openQA(const QString &tag)
    {
        auto *f = open<frmQAMaintain>(QStringLiteral("frmQAMaintain"), QString(), tag);
        EXPECT_NE(f, nullptr);
        return f;
    }

    // Two stock rows of ACME's CEREAL-500: record 11 on pallet A000000001, record 12 (booked) on A000000002 (as shown).
    void answerPallets(const QString &grade = QStringLiteral("A"))
    {
        db.answer("qa_get_product_detail", {"default_grade", "pre_qa_grade", "released_by"}, {{"A", "", ""}});
        // Both rows take the grade passed in: A gives stock that can be held, QA gives stock that
        // can be released.
        db.answer("qa_get_pallet_detail",
                  {"Rec_Num", "Warehouse", "Location", "Pallet", "UOM", "qty_avail", "Grade", "pre_qa_grade"},
                  {{11, "WH01", "A01-01-1", "A000000001", "EA", 480, grade, "A"},
                   {12, "WH01", "A01-01-2", "A000000002", "EA", 360, grade, "A"}});
    }

    // The literals of a call after its procedure name.
    static QStringList argsOf(const QString &call)
    {
        // Cuts the call at its first double blank and puts a short name in front. The name
        // qa_release_pallet_item2 ends in a digit, and removing it keeps that digit from being
        // taken for an argument and shifting the positions.
        return literalsOf(QStringLiteral("x") + call.mid(call.indexOf(QStringLiteral("  "))));
    }

    // Both boxes must be filled before cmdGet, which reads the product and then its pallets.
    void get(frmQAMaintain *f)
    {
        child<LookupCombo>(f, "cboClient")->setEditText("ACME");
        child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
        f->cmdGet();
    }
};

TEST_F(QAMaintainTest, ModeComesFromTheInstanceNotTheCaption)
{
    // A caption without "Onhold" (as a translation would be) still holds.
    auto *hold = openQA("g_fQAOnhold");
    // The caption is changed after opening, so a mode worked out from the caption later on would
    // be wrong here.
    hold->setWindowTitle("Mise en quarantaine");
    child<LookupCombo>(hold, "cboClient")->setEditText("ACME"); // a focus change must not matter
    EXPECT_EQ(hold->QA_Mode, "Onhold");
    EXPECT_EQ(child<QPushButton>(hold, "cmdOnhold")->text(), "Onhold Location Pallets");
    // A hold does not let the user choose a new grade.
    EXPECT_FALSE(child<LookupCombo>(hold, "cboNewGrade")->isEnabled());
    // Opened while the hold instance is still open, so the two modes must not share one value.
    auto *release = openQA("g_fQARelease");
    EXPECT_EQ(release->QA_Mode, "Release");
    EXPECT_TRUE(db.calls().join('\n').contains("QAMNTREL"));
}

// The product's last release (grade out of QA) or the hold it is under shows
// with its own captions; Clear empties the history and the new reference.
TEST_F(QAMaintainTest, TheProductShowsItsLastReleaseOrItsHoldAndClearEmptiesIt)
{
    const QStringList columns = {"default_grade", "pre_qa_grade", "released_by", "released_date", "rel_ref_no",
                                 "released_remarks", "blocked_by", "blocked_date", "qa_ref_no", "blocked_remarks"};
    // The expected values name the person, reference and remarks that the screen must choose from
    // a row holding both a release and a hold.
    struct Case
    {
        QVariantList row;
        const char *byCaption, *by, *ref, *remarks;
    };
    // The two rows differ in the first value alone. Grade A is out of QA, so the release by QA1
    // shows; grade QA means the product is held, so the hold by QA2 shows.
    const Case cases[] = {
        {{"A", "A", "QA1", "2026-05-01 10:00", "REL-7", "passed", "QA2", "2026-04-01 09:00", "QA-3", "held"},
         "Released By", "QA1", "REL-7", "passed"},
        {{"QA", "A", "QA1", "2026-05-01 10:00", "REL-7", "passed", "QA2", "2026-04-01 09:00", "QA-3", "held"},
         "Onhold By", "QA2", "QA-3", "held"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.by);
        auto *f = openQA("g_fQAOnhold");
        db.answer("qa_get_product_detail", columns, {c.row});
        // Entered before the read, so that Clear has something of the user's own to empty.
        child<QLineEdit>(f, "txtNewQARefNo")->setText("NEW-1");
        get(f);
        EXPECT_EQ(child<QLineEdit>(f, "txtCurrentGrade")->text(), c.row[0].toString());
        EXPECT_EQ(child<QLabel>(f, "lblChangedBy")->text(), c.byCaption);
        EXPECT_EQ(child<QLineEdit>(f, "txtChangedBy")->text(), c.by);
        EXPECT_EQ(child<QLineEdit>(f, "txtQARefNo")->text(), c.ref);
        EXPECT_EQ(child<QLineEdit>(f, "txtBlockedRemarks")->text(), c.remarks);
        // isHidden looks at the box's own setting, so it works without the form being on screen.
        EXPECT_FALSE(child<QLineEdit>(f, "txtChangedBy")->isHidden());
        f->cmdClear();
        for (const char *name : {"txtCurrentGrade", "txtChangedBy", "txtChangedDate", "txtQARefNo", "txtBlockedRemarks",
                                 "txtNewQARefNo"})
            EXPECT_TRUE(child<QLineEdit>(f, name)->text().isEmpty()) << name;
        EXPECT_TRUE(child<QLineEdit>(f, "txtChangedBy")->isHidden());
        // Without closing, the next pass would get this same form back with its state.
        Close_Screen(f);
        db.clearAnswers();
    }
}

// No item's name stays beside an item box that no longer holds its code:
// typed over, emptied, or cleared.
TEST_F(QAMaintainTest, TheItemsNameGoesWithItsCode)
{
    const struct
    {
        const char *how;
        // Each case has its own way of changing the code. Key clicks go through the line edit as a
        // user's typing does, while setEditText changes the text from the program; the name must
        // go in both.
        std::function<void(frmQAMaintain *)> act;
    } cases[] = {
        {"typed over", [](frmQAMaintain *f) { QTest::keyClicks(child<LookupCombo>(f, "cboItem")->lineEdit(), "X"); }},
        {"emptied", [](frmQAMaintain *f) { child<LookupCombo>(f, "cboItem")->setEditText(QString()); }},
        {"cleared", [](frmQAMaintain *f) { f->cmdClear(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        auto *f = openQA("g_fQAOnhold");
        auto *item = child<QLineEdit>(f, "txtItem");
        // The code is set before the name, because a change of code empties the name. The other
        // way round the name would be gone before the case acts.
        child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
        item->setText("Crunchy Oat Cereal 500g");
        c.act(f);
        EXPECT_TRUE(item->text().isEmpty()) << item->text().toStdString();
        Close_Screen(f);
    }
}

// The first read lists two pallets of grade A, unmarked. The second gives the same pallets grade
// "qa" in lower case; both are left out, and an empty list is reported with the item and the mode.
TEST_F(QAMaintainTest, GetListsPalletsAndHoldModeLeavesQAStockOut)
{
    auto *f = openQA("g_fQAOnhold");
    answerPallets();
    get(f);
    ASSERT_EQ(child<FlexGrid>(f, "Grid")->Rows(), 3);
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(1, 4), "A000000001") << "shown as answered";
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(1, 0), "N");
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(1, 7), "480");
    const QString call = db.callsTo("qa_get_pallet_detail").last();
    EXPECT_EQ(literalsOf(call), (QStringList{"ACME", "CEREAL-500", "null", "RECEIPT", "NULL"})) << call.toStdString();

    // Removes the leftovers of the first read. The grid layout is removed as well and must be
    // queued again for the second one.
    db.clearAnswers();
    answerGridLayout(db, 26);
    answerPallets("qa");
    get(f);
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->Rows(), 1) << "stock in QA (any case) is not offered for a hold";
    EXPECT_EQ(messages.lastBox().text, "There are no pallets for CEREAL-500 to Onhold.");
}

TEST_F(QAMaintainTest, SelectAllNeverMarksStockBeingPicked)
{
    auto *f = openQA("g_fQAOnhold");
    answerPallets();
    get(f);
    // One answer per row in grid order: nothing booked on row 1, 120 booked on row 2.
    db.answer("qty_booked_get", {"qty_booked"}, {{0}});
    db.answer("qty_booked_get", {"qty_booked"}, {{120}});
    // Marking all asks for the booked quantity row by row, so a booked row is skipped with a
    // message while the free one is still marked.
    f->cmdAll_Click();
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(1, 0), "Y");
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(2, 0), "N") << "allocated stock stays unmarked";
    EXPECT_EQ(messages.lastBox().text, "Picking in Progress. Please complete / cancel before QA hold Action.");

    // A double-click on booked stock changes nothing either.
    child<FlexGrid>(f, "Grid")->setRow(2);
    // Acts on the current row, which is why the row is set first.
    f->Grid_DblClick();
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(2, 0), "N");
}

// Takes one row of 480 through five edits in release mode. A refused edit must leave the quantity
// and location cells as they were; an accepted one writes both.
TEST_F(QAMaintainTest, UpdateRowChecks)
{
    auto *f = openQA("g_fQARelease");
    answerPallets("QA");
    get(f);
    child<FlexGrid>(f, "Grid")->setRow(1);
    f->Grid_Click();
    EXPECT_EQ(child<QLineEdit>(f, "txtRelQty")->text(), "480");
    // The warehouse follows the row and cannot be changed, so stock stays in its warehouse.
    EXPECT_FALSE(child<LookupCombo>(f, "cboWarehouse")->isEnabled());
    struct Case
    {
        const char *qty, *location, *grade, *message, *cellQty, *cellLocation;
    };
    // The order matters. The three refusals come first, while the cells still hold 480 and
    // A01-01-1. The fourth cuts the row to 100 at A02-02-1, and the fifth sets it back to 480,
    // which shows that the limit is the available stock and not the edited quantity. It also shows
    // that a full quantity may stay at its location, where a part may not.
    const Case cases[] = {
        {"100", "A01-01-1", "01", "Partial OnHold/release cannot to the same location.", "480", "A01-01-1"},
        {"481", "A02-02-1", "01", "Release Qty cannot be greater that available.", "480", "A01-01-1"},
        {"100", "A02-02-1", "QA", "Invalid Request.", "480", "A01-01-1"},
        {"100", "A02-02-1", "01", "", "100", "A02-02-1"},
        {"480", "A01-01-1", "01", "", "480", "A01-01-1"},
    };
    for (const Case &c : cases) {
        // Without this an accepted edit would still see the message of the refusal before it.
        messages.clear();
        child<QLineEdit>(f, "txtRelQty")->setText(c.qty);
        child<LookupCombo>(f, "cboLocation")->setEditText(c.location);
        child<LookupCombo>(f, "cboNewGrade")->setEditText(c.grade);
        f->cmdSelectedUpdate_Click();
        EXPECT_EQ(messages.boxes().isEmpty() ? QString() : messages.lastBox().text, QString(c.message)) << c.qty;
        EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(1, 7), c.cellQty) << c.qty << " " << c.location;
        EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(1, 10), c.cellLocation) << c.qty << " " << c.location;
    }
}

TEST_F(QAMaintainTest, ComingBackFromAnotherWindowKeepsTheListAndItsEdits)
{
    auto *f = openQA("g_fQARelease");
    answerPallets("QA");
    get(f);
    // Written straight into the cells as unsaved edits; a new reading or layout of the grid would
    // lose them.
    child<FlexGrid>(f, "Grid")->setTextMatrix(1, 0, "Y");
    child<FlexGrid>(f, "Grid")->setTextMatrix(1, 10, "A02-02-1");
    auto *other = openQA("g_fQAOnhold");
    ASSERT_NE(other, f);
    // Cleared after the other instance has opened, so its own grid layout does not count below.
    db.clearCalls();
    EXPECT_EQ(openQA("g_fQARelease"), f) << "the open instance comes to the front";
    EXPECT_TRUE(db.callsTo("system_gridtitle_get").isEmpty()) << "the list is not laid out again";
    ASSERT_EQ(child<FlexGrid>(f, "Grid")->Rows(), 3);
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(1, 0), "Y");
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(1, 10), "A02-02-1");
}

// The row lies in WH02 while the user's warehouse is WH01, so the arguments show which of the two
// the check used.
TEST_F(QAMaintainTest, DestinationLocationIsCheckedInTheRowsWarehouse)
{
    auto *f = openQA("g_fQARelease");
    db.answer("qa_get_product_detail", {"default_grade", "pre_qa_grade", "released_by"}, {{"A", "", ""}});
    db.answer("qa_get_pallet_detail",
              {"Rec_Num", "Warehouse", "Location", "Pallet", "UOM", "qty_avail", "Grade", "pre_qa_grade"},
              {{21, "WH02", "C01-01-1", "A000000021", "EA", 40, "QA", "A"}});
    get(f);
    child<FlexGrid>(f, "Grid")->setRow(1);
    f->Grid_Click();
    ASSERT_EQ(child<LookupCombo>(f, "cboWarehouse")->currentText(), "WH02");
    db.clearCalls();
    // AVAIL lets the location pass: no message appears and the typed code stays in the box.
    db.answer("location_status_get", {"Status"}, {{"AVAIL"}});
    messages.clear();
    child<LookupCombo>(f, "cboLocation")->setEditText("C01-02-1");
    f->cboLocation_LostFocus();
    ASSERT_EQ(db.callsTo("location_status_get").size(), 1);
    EXPECT_EQ(literalsOf(db.callsTo("location_status_get")[0]), (QStringList{"WH02", "C01-02-1"}))
        << "the user's own warehouse is WH01";
    EXPECT_TRUE(messages.boxes().isEmpty());
    EXPECT_EQ(child<LookupCombo>(f, "cboLocation")->currentText(), "C01-02-1");
}

// Both marked rows are sent although the second is refused, and the refused pallet is named to the
// user. The run then reads the pallets again.
TEST_F(QAMaintainTest, PalletRunSendsMarkedRowsAndListsTheRefused)
{
    auto *f = openQA("g_fQARelease");
    answerPallets("QA");
    get(f);
    child<QLineEdit>(f, "txtNewQARefNo")->setText("QR7");
    for (int r = 1; r <= 2; ++r)
        child<FlexGrid>(f, "Grid")->setTextMatrix(r, 0, "Y");
    // Only row 1 gets a new grade, and it turns up as the eighth argument of its call.
    child<FlexGrid>(f, "Grid")->setTextMatrix(1, 9, "01");
    db.answerStatus("qa_release_pallet_item2", 0, "QA release done.");
    db.answerStatus("qa_release_pallet_item2", -1, "Picking in Progress. Please complete / cancel before QA hold Action.");
    db.clearCalls();
    f->cmdOnhold_Click();
    const QStringList sent = db.callsTo("qa_release_pallet_item2");
    ASSERT_EQ(sent.size(), 2);
    // The order of the arguments is part of the check. The pallet shown as A000000001 is sent one
    // digit longer, as A0000000010, followed by the row's position, 1.
    EXPECT_EQ(argsOf(sent[0]), (QStringList{"CLERK1", "11", "A0000000010", "1", "QR7", "NULL", "NULL", "01", "480",
                                                "WH01", "A01-01-1"}))
        << sent[0].toStdString();
    EXPECT_EQ(argsOf(sent[1]).at(3), "2") << "the row's position in the grid";
    ASSERT_FALSE(messages.boxes().isEmpty());
    // The messages are joined, so the pallet may be named in any of the boxes.
    EXPECT_TRUE(messages.texts().join('|').contains("A000000002")) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(db.callsTo("qa_get_pallet_detail").isEmpty()) << "the run ends with a reload";
}

// In product mode one call covers the whole item. No reference was typed, so one is drawn with
// get_next_seq before the call, and it stays in the box after the refusal.
TEST_F(QAMaintainTest, ProductRunShowsARefusalAsAFailure)
{
    auto *f = openQA("g_fQAOnhold");
    answerPallets();
    get(f);
    child<QRadioButton>(f, "optProduct")->click();
    // The radio button switches the action from the marked pallets to the product, and the
    // button's text follows.
    EXPECT_EQ(child<QPushButton>(f, "cmdOnhold")->text(), "&Onhold Product");
    db.answer("get_next_seq", {"next_seq"}, {{"QH00000001"}});
    db.answerStatus("qa_onhold_product_item", -1, "Product is already on QA hold.");
    messages.clear();
    f->cmdOnhold_Click();
    EXPECT_EQ(child<QLineEdit>(f, "txtNewQARefNo")->text(), "QH00000001") << "the drawn reference stays for the next action";
    ASSERT_FALSE(messages.boxes().isEmpty());
    // The refusal must be the first box, so nothing may report success ahead of it.
    EXPECT_EQ(messages.boxes().first().text, "Product is already on QA hold.");
    EXPECT_EQ(messages.boxes().first().style & Msg::IconMask, Msg::Critical);
    const QString call = db.callsTo("qa_onhold_product_item").last();
    EXPECT_EQ(literalsOf(call), (QStringList{"ACME", "CEREAL-500", "CLERK1", "NULL", "QH00000001", "NULL", "NULL"}));
}

} // namespace
