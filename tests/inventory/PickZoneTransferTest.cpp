// The pick zone transfer screen over the recording database: the marks a
// listed row arrives with and a click's flip, and Create Transfer's run
// (failed rows named with their messages, a run cut short said so, the
// list read again afterwards).
#include "inventory/frmPickZoneTransfer.h"

#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedMessages.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The order of these names must match the values that listed() returns.
const QStringList kListing{"Item_No",     "Grade",     "UOM",       "qty_reqd",        "qty_in_zone",
                           "qty_in_trf",  "qty_2_trf", "qty_avail", "item_description"};

// Builds one listed row in which just the item and the two quantities that decide the mark vary.
// The other figures need not add up: 100 - 10 - 0 is 90, yet a test lists 140 to transfer and
// expects the grid to show 140, the listing's own figure.
QVariantList listed(const QString &item, const QVariant &toTransfer, const QVariant &available)
{
    return {item, "A", "EA", 100, 10, 0, toTransfer, available, item + " description"};
}

class PickZoneTransferTest : public ScreenFixture
{
protected:
    // Queues the listing, opens the screen and fills the grid through cmdGet. EXPECT is used
    // because the fatal ASSERT form returns without a value and does not compile in a function
    // that returns a pointer. Tests clear the calls afterwards if they count a second reading.
    frmPickZoneTransfer *openListed(const QList<QVariantList> &rows)
    {
        db.answer("pick_zone_transfer_get", kListing, rows);
        auto *f = open<frmPickZoneTransfer>(QStringLiteral("frmPickZoneTransfer"), QStringLiteral("mnuPickZoneTransfer"));
        EXPECT_NE(f, nullptr);
        f->cmdGet();
        return f;
    }
};

// Quantities are given as text, so an empty cell can be a case of its own beside zero.
struct MarkCase
{
    const char *toTransfer;
    const char *available;
    const char *mark;
};

// Needs no form or database, because initialMark is a static function of the two texts.
class PickZoneMarks : public ::testing::TestWithParam<MarkCase>
{
};

// The mark is Y when both quantities are present and not zero.
TEST_P(PickZoneMarks, ARowArrivesMarkedOnlyWithSomethingToSendAndSomethingFree)
{
    const MarkCase c = GetParam();
    EXPECT_EQ(frmPickZoneTransfer::initialMark(QString::fromLatin1(c.toTransfer), QString::fromLatin1(c.available)),
              c.mark);
}

// -5 gives Y, so the test is for not zero and not for above zero. 20.5 against 0.5 also gives Y: a
// fraction counts, and the free stock need not cover the whole quantity.
INSTANTIATE_TEST_SUITE_P(Cases, PickZoneMarks,
                         ::testing::Values(MarkCase{"0", "50", "N"}, MarkCase{"20", "0", "N"}, MarkCase{"", "50", "N"},
                                           MarkCase{"20", "", "N"}, MarkCase{"20", "50", "Y"},
                                           MarkCase{"-5", "50", "Y"}, MarkCase{"20.5", "0.5", "Y"}));

// The rows start as Y (140 to send, 840 free) and N (0 to send). The second one is clicked, so the
// test also shows that a user may mark a row that arrived unmarked.
TEST_F(PickZoneTransferTest, AClickFlipsTheRowsMarkAndASecondClickBringsItBack)
{
    auto *f = openListed({listed("CEREAL-500", 140, 840), listed("JUICE-1L", 0, 30)});
    auto *grid = child<FlexGrid>(f, "Grid");
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 0), "Y");
    EXPECT_EQ(grid->TextMatrix(2, 0), "N");
    EXPECT_EQ(grid->TextMatrix(1, 7), "140");
    clickGridRow(grid, 2);
    EXPECT_EQ(grid->TextMatrix(2, 0), "Y");
    clickGridRow(grid, 2);
    EXPECT_EQ(grid->TextMatrix(2, 0), "N");
}

// Five marked rows with quantities 10 to 50 are sent one by one, and a failure does not stop the
// run. Row 2 gets an error and row 5 a warning; both are named in the closing message, so any
// status other than 0 counts as failed.
TEST_F(PickZoneTransferTest, FailedRowsAreNamedWithTheirMessagesAndTheListIsReadAgain)
{
    ScriptedMessages messages;
    QList<QVariantList> rows;
    for (int i = 1; i <= 5; ++i)
        rows << listed(QStringLiteral("ITEM%1").arg(i), 10 * i, 100);
    auto *f = openListed(rows);
    db.clearCalls();
    // One answer per row, taken in the order the rows are sent.
    db.answerStatus("pick_zone_transfer_process", 0);
    db.answerStatus("pick_zone_transfer_process", -1, "Error! No free location in zone P.");
    db.answerStatus("pick_zone_transfer_process", 0);
    db.answerStatus("pick_zone_transfer_process", 0);
    db.answerStatus("pick_zone_transfer_process", 1, "Warning! Short.");
    f->cmdTransfer_Click();
    const QStringList sent = db.callsTo("pick_zone_transfer_process");
    ASSERT_EQ(sent.size(), 5);
    // The quantity goes as the number the listing gave, not as shown text.
    EXPECT_EQ(literalsOf(sent.at(1)).value(5), "20") << sent.at(1).toStdString();
    // Row 2 carries 10 x 2 = 20. Quotes around it would mean it was sent as text.
    EXPECT_FALSE(sent.at(1).contains("'20'")) << sent.at(1).toStdString();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.lastBox().text.contains("Error processing following rows:"));
    // Row numbers follow one another, each after two blanks.
    EXPECT_TRUE(messages.lastBox().text.contains("  2  5"));
    EXPECT_TRUE(messages.lastBox().text.contains("Error! No free location in zone P."));
    // The first listing was cleared from the record, so this call is the reading after the run.
    EXPECT_EQ(db.callsTo("pick_zone_transfer_get").size(), 1) << "listed again after the run";
}

TEST_F(PickZoneTransferTest, NothingMarkedSendsNothingAndSaysTheTransfersAreProcessed)
{
    ScriptedMessages messages;
    // Nothing to transfer gives the mark N, so the run finds no row to send but still ends with
    // its closing message.
    auto *f = openListed({listed("CEREAL-500", 0, 840)});
    db.clearCalls();
    f->cmdTransfer_Click();
    EXPECT_TRUE(db.callsTo("pick_zone_transfer_process").isEmpty());
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.lastBox().text.contains("Required transfers processed."));
}

TEST_F(PickZoneTransferTest, ARunWithoutAnAnswerStopsAndSaysSo)
{
    ScriptedMessages messages;
    auto *f = openListed({listed("CEREAL-500", 10, 840), listed("JUICE-1L", 10, 30)});
    db.clearCalls();
    // The columns come back without a row, so there is no status to read. That is different from a
    // refusal, which names the row and goes on; here the second marked row must not be sent.
    db.answer("pick_zone_transfer_process", QStringList{"SQLstatus", "sqlmsg", "sqlmsg2"}, {});
    f->cmdTransfer_Click();
    EXPECT_EQ(db.callsTo("pick_zone_transfer_process").size(), 1) << "later rows are not sent";
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.lastBox().text.contains("cut short"));
}

// With no rows, neither handler may touch a cell, call the database or show a box. This differs
// from a list with nothing marked, where Create Transfer does report.
TEST_F(PickZoneTransferTest, AGridWithoutRowsIgnoresClicksAndCreateTransfer)
{
    ScriptedMessages messages;
    auto *f = openListed({});
    db.clearCalls();
    f->Grid_Click();
    f->cmdTransfer_Click();
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_TRUE(messages.boxes().isEmpty());
}

} // namespace
