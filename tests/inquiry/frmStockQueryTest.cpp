// The stock query as its openers use it, through Show_Stock_Query and its
// answer positions: the attribute list's call, the size-colour matrix's
// chosen cell, and Multi Selection inserting order lines, where every line
// counts on its own answer and the user is told how many went in.
#include "inquiry/frmStockQuery.h"

#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenRegistry.h"
#include "pickers/DialogOpeners.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The query is modal and takes and returns a plain list of strings, so each test sets up a handler
// for the dialog, calls Show_Stock_Query and then reads the answer by position.
class frmStockQueryTest : public ScreenFixture
{
protected:
    // The list answers belong to the set-up because opening the query already loads its stock
    // rows.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ScreenRegistry::instance().add(QStringLiteral("frmStockQuery"), [] { return new frmStockQuery; });
        answerLists();
    }
    void answerLists()
    {
        // Seven stock rows of 18 columns: grade, qty, ref, receipt date, -, lot ... 17 the pallet or location.
        QStringList columns;
        for (int c = 0; c < 18; ++c)
            columns << QStringLiteral("c%1").arg(c);
        QList<QVariantList> rows;
        // The quantity, lot and last column follow the row number, so a value in a call shows
        // which row it came from: row 2 has quantity 20, lot L2 and P2.
        for (int r = 1; r <= 7; ++r)
            rows << QVariantList{"A", QString::number(10 * r), "RC1", "2026-11-02", "", QStringLiteral("L%1").arg(r),
                                 "", "2027-01-31", "", "", "", "", "", "WH01", "", "", "SUP", QStringLiteral("P%1").arg(r)};
        // Both list calls get the same rows, so a test can change the mode without scripting
        // another list.
        for (const char *list : {"get_attribute_qty", "frmPopupHelp_grid_get"})
            db.answer(QString::fromLatin1(list), columns, rows);
    }
    void TearDown() override
    {
        ScreenRegistry::instance().remove(QStringLiteral("frmStockQuery"));
        ScreenFixture::TearDown();
    }

    // The sales order screen's request: client, item, opener, "TRUE", mode,
    // warehouse, customer, order, ..., lot, ..., warehouse.
    static QStringList request(const QString &mode, const QString &order = QStringLiteral("SO100"))
    {
        // The unset positions stay empty strings, and those that reach the list call go out as
        // NULL.
        QStringList values(22);
        values[0] = "ACME";
        values[1] = "CEREAL-500";
        values[2] = "frmSOEntry";
        values[3] = "TRUE";
        values[4] = mode;
        values[5] = "WH01";
        values[6] = "FAIRMART";
        values[7] = order;
        values[8] = "A";
        values[9] = "L1";
        // Position 20 has two meanings: in the request it holds this value, and in the answer it
        // holds the outcome, such as SELECTED, GENERATE or CANCELLED.
        values[20] = "CL9";
        values[21] = "WH01";
        return values;
    }

    // Opens the query, ticks Multi Selection, marks the rows and presses Generate.
    QStringList generate(const QString &mode, const QList<int> &marked)
    {
        QStringList result;
        // The handler has to be in place before Show_Stock_Query, which does not return until the
        // dialog is closed.
        handleNextModal([&](QWidget *dialog) {
            // Ticked before any row is clicked, since the tick turns Select into Generate and lets
            // several rows be marked.
            child<QCheckBox>(dialog, "chkMultiSelect")->setChecked(true);
            auto *grid = child<FlexGrid>(dialog, "Grid");
            for (int r : marked)
                clickGridRow(grid, r);
            child<QPushButton>(dialog, "cmdSelect")->click();
            // Generate leaves the dialog open when no row is marked. Without this way out the
            // modal call would never return and the test would hang.
            if (dialog->isVisible()) // still open: leave it
                child<QPushButton>(dialog, "cmdAbort")->click();
        });
        Show_Stock_Query(request(mode), result);
        return result;
    }
};

TEST_F(frmStockQueryTest, TheAttributeListAsksGetAttributeQtyWithTheHandedCriteria)
{
    QStringList result;
    handleNextModal([](QWidget *dialog) { child<QPushButton>(dialog, "cmdAbort")->click(); });
    Show_Stock_Query(request(QString()), result);
    ASSERT_EQ(db.callsTo("get_attribute_qty").size(), 1);
    // Grade A, lot L1, customer, CL9 and the warehouse come from request positions 8, 9, 6, 20 and
    // 21, so this list fixes where each handed value lands in the call.
    EXPECT_EQ(literalsOf(db.callsTo("get_attribute_qty").first()),
              QStringList({"STKQRY1", "ACME", "CEREAL-500", "L1", "NULL", "NULL", "NULL", "A", "NULL", "NULL", "NULL",
                           "NULL", "NULL", "NULL", "FAIRMART", "CL9", "Y", "WH01"}));
    EXPECT_EQ(result.value(20), "CANCELLED");
}

TEST_F(frmStockQueryTest, MultiSelectionInsertsEachMarkedRowAndCountsItsOwnAnswer)
{
    // Has the status columns but no row, which is different from a row with a failing status:
    // there is no message to show, so the screen must supply its own.
    const ResultSet noRow(QStringList{"SQLstatus", "sqlmsg", "sqlmsg2"});
    struct Case
    {
        const char *name;
        int lines;              // marked rows (each answered in turn)
        QList<int> refusedAt;   // lines answered with a refusal
        QList<int> unanswered;  // lines answered without a row
        QString count;          // the count the user reads
        bool failed;
    };
    const QList<Case> cases{
        {"all in", 2, {}, {}, "2 of 2 lines inserted.", false},
        {"one line: the noun agrees", 1, {}, {}, "1 of 1 line inserted.", false},
        {"one refused", 2, {2}, {}, "1 of 2 lines inserted.", true},
        {"no answer row is a failure", 2, {}, {1}, "1 of 2 lines inserted.", true},
        {"five failed: no count line", 5, {1, 2, 3, 4, 5}, {}, "0 of 5 lines inserted.", true},
        {"six failed: the count line", 6, {1, 2, 3, 4, 5, 6}, {}, "0 of 6 lines inserted.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.clearCalls();
        messages.clear();
        // The answers are queued in the order in which the marked rows are sent, so answer n
        // belongs to row n. A refusal carries its line number in the text, which lets the check
        // below see which messages were shown.
        for (int line = 1; line <= c.lines; ++line) {
            if (c.unanswered.contains(line))
                db.answer("upd_SO_line", noRow);
            else if (c.refusedAt.contains(line))
                db.answerStatus("upd_SO_line", -1, QStringLiteral("Refused %1").arg(line), "why");
            else
                db.answerStatus("upd_SO_line", 0);
        }
        QList<int> marked;
        for (int r = 1; r <= c.lines; ++r)
            marked << r;
        const QStringList result = generate(QString(), marked);
        EXPECT_EQ(result.value(20), "GENERATE") << "the opener reloads its lines whatever the outcome";
        EXPECT_EQ(db.callsTo("upd_SO_line").size(), c.lines) << "every marked row is sent";
        const auto box = messages.lastBox();
        if (!c.failed) {
            EXPECT_EQ(box.text, c.count);
        } else {
            EXPECT_TRUE(box.text.startsWith("Please Check Message Centre. Some selection is inserted for various reasons."))
                << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(c.count)) << box.text.toStdString();
            // The extra line appears only above five refusals: five are shown in full without it,
            // while six give "6 lines failed." and only the first five texts.
            EXPECT_EQ(box.text.contains(" lines failed. Only first 5 messages is shown."), c.refusedAt.size() > 5);
            if (c.refusedAt.size() > 5)
                EXPECT_TRUE(box.text.contains("6 lines failed."));
            if (!c.unanswered.isEmpty())
                EXPECT_TRUE(box.text.contains("No answer for the line."));
            if (c.refusedAt.size() == 6)
                EXPECT_FALSE(box.text.contains("Refused 6")) << "only the first five texts";
        }
        // The scripted line answers are dropped so that none is left for the next case; the layout
        // and the stock rows have to be scripted again because they go with them.
        db.clearAnswers();
        answerGridLayout(db, 26);
        answerLists();
    }
}

// A line the database refuses (raised in its own words) is said by the call
// itself: no summary of it follows. Lines refused by an answer row are still
// summed up with the count.
TEST_F(frmStockQueryTest, ALineTheDatabaseRefusedIsSaidOnceAndNothingMore)
{
    // This is an error raised by the call itself, not an answer row with a failing status, and it
    // takes a different path to the user.
    DbError refusal;
    refusal.number = 1;
    refusal.sqlState = QStringLiteral("P0001");
    refusal.message = QStringLiteral("Error! Sales order SO100 is closed.");
    refusal.description = refusal.message;
    db.fail("upd_SO_line", refusal);
    messages.clear();
    generate(QString(), {1});
    EXPECT_EQ(db.callsTo("upd_SO_line").size(), 1);
    // Exactly one box: the call has already shown the database's message, and a summary after it
    // would tell the user the same thing twice.
    ASSERT_EQ(messages.boxes().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("Sales order SO100 is closed.")))
        << messages.lastBox().text.toStdString();
}

// The same stock row gives different arguments by mode. Its last column, P2, is sent as the
// location in LOCATION mode, as the pallet with its suffix, P20, in PALLET mode, and not at all in
// the plain mode.
TEST_F(frmStockQueryTest, APalletRowIsInsertedWithItsSuffixAndALocationRowWithItsLocation)
{
    struct Case
    {
        const char *mode;
        QString location, pallet; // arguments 26 and 28
    };
    for (const Case &c : {Case{"PALLET", "NULL", "N'P20'"}, Case{"LOCATION", "N'P2'", "NULL"}, Case{"", "NULL", "NULL"}}) {
        SCOPED_TRACE(c.mode);
        db.clearCalls();
        db.answerStatus("upd_SO_line", 0);
        // Row 2 is marked and not row 1, so a call that always took the first row would be
        // noticed.
        const QStringList result = generate(QString::fromLatin1(c.mode), {2});
        ASSERT_EQ(db.callsTo("upd_SO_line").size(), 1);
        // Location (argument 26), customs lot, pallet (28), pre-pack packing.
        const QString call = db.callsTo("upd_SO_line").first().simplified();
        // The neighbouring arguments are part of the expected text, so a location and a pallet
        // that had changed places would fail, which a search for the value alone would miss.
        EXPECT_TRUE(call.contains(QStringLiteral(", N'Y', %1, NULL, %2, NULL").arg(c.location, c.pallet)))
            << call.toStdString();
        EXPECT_TRUE(call.contains("N'ACME', N'FAIRMART', N'SO100', N'RC1'")) << call.toStdString();
        EXPECT_TRUE(call.contains("{d'2026-11-02'}")) << "the receipt date travels as a date";
    }
}

// An empty selection is caught on the screen: no line call goes out, and the dialog stays open so
// that the user can still mark a row.
TEST_F(frmStockQueryTest, GenerateWithoutAMarkedRowSaysSoAndSendsNothing)
{
    const QStringList result = generate(QString(), {});
    EXPECT_TRUE(db.callsTo("upd_SO_line").isEmpty());
    EXPECT_TRUE(messages.texts().join('|').contains("No stock row is marked.")) << messages.texts().join('|').toStdString();
    // The outcome comes from the Abort pressed by the helper, not from Generate, so the opener is
    // not told to reload.
    EXPECT_EQ(result.value(20), "CANCELLED") << "the query stayed open until it was left";
}

// Stock rows that share grade, colour, class and unit become one matrix row, and the size picks
// the column.
TEST_F(frmStockQueryTest, TheMatrixIsLaidOutBySizeAndHandsBackTheClickedCell)
{
    // The titles fix the columns: four for the description, then S in column 4 and M in column 5.
    db.answer("gridbox_grade_matrix_generate", {"col_title", "col_width", "col_align"},
              {{"Grade", 6, "L"}, {"Color", 8, "L"}, {"Class", 8, "L"}, {"UOM", 6, "C"}, {"S", 6, "R"}, {"M", 6, "R"}});
    // Three stock rows make two matrix rows: BLACK with 4 in S and 7 in M, and WHITE with 2 in M
    // only.
    db.answer("item_size_color_stock_get", {"grade", "item_color", "item_class", "uom", "item_no", "item_size", "qty_free"},
              {{"A", "BLACK", "STD", "EA", "TEE", "S", 4}, {"A", "BLACK", "STD", "EA", "TEE", "M", 7},
               {"A", "WHITE", "STD", "EA", "TEE", "M", 2}});
    QStringList result;
    handleNextModal([](QWidget *dialog) {
        auto *grid = child<FlexGrid>(dialog, "Grid");
        // The heading row and the two colours.
        ASSERT_EQ(grid->Rows(), 3);
        EXPECT_EQ(grid->TextMatrix(1, 5), "7");
        EXPECT_EQ(grid->TextMatrix(2, 4), "") << "no white S in stock";
        // The column matters as well as the row here: the clicked cell gives the quantity, and its
        // column gives the size.
        clickGridRow(grid, 1, 5);
        child<QPushButton>(dialog, "cmdSelect")->click();
    });
    Show_Stock_Query(request("SIZE-COLOR"), result);
    EXPECT_EQ(result.value(20), "SELECTED");
    // The answer uses request positions for other values: position 1 held the item and now holds
    // the quantity 7, and position 9 held the lot and now holds the colour.
    EXPECT_EQ(result.value(1), "7");
    EXPECT_EQ(result.value(9), "BLACK");
    EXPECT_EQ(result.value(11), "STD");
    EXPECT_EQ(result.value(10), "M");

    db.clearAnswers(); // scripted answers stay until cleared
    answerGridLayout(db, 26);
    // Without stock rows there is no matrix to show, and the user is told that the item is not
    // controlled by size and colour.
    db.answer("item_size_color_stock_get", {"grade", "item_color", "item_class", "uom", "item_no", "item_size", "qty_free"}, {});
    messages.clear();
    handleNextModal([](QWidget *dialog) { child<QPushButton>(dialog, "cmdAbort")->click(); });
    Show_Stock_Query(request("SIZE-COLOR"), result);
    EXPECT_TRUE(messages.texts().join('|').contains("Item inventory is not controlled by Size and Color"))
        << messages.texts().join('|').toStdString();
}

TEST_F(frmStockQueryTest, TheHandOverDecidesWhatThePopUpOffers)
{
    // A view of the stock: Select disabled, no order, so no Multi Selection.
    QStringList values = request("PALLET", QString());
    // Position 3 tells whether the opener accepts a choice; "FALSE" leaves the list for viewing
    // only.
    values[3] = "FALSE";
    QStringList result;
    handleNextModal([](QWidget *dialog) {
        EXPECT_FALSE(child<QPushButton>(dialog, "cmdSelect")->isEnabled());
        // The frame depends on the order number: lines can only be inserted into an order, and
        // this request has none.
        EXPECT_FALSE(child<QWidget>(dialog, "fraSalesOrder")->isVisible());
        child<QPushButton>(dialog, "cmdAbort")->click();
    });
    Show_Stock_Query(values, result);
    EXPECT_EQ(result.value(20), "CANCELLED");

    // The matrix gives way to the attribute list while Multi Selection is ticked, and comes back.
    db.clearCalls();
    handleNextModal([this](QWidget *dialog) {
        auto *multi = child<QCheckBox>(dialog, "chkMultiSelect");
        auto *select = child<QPushButton>(dialog, "cmdSelect");
        EXPECT_EQ(db.callsTo("gridbox_grade_matrix_generate").size(), 1);
        // The tick takes effect within setChecked, so the caption and the new list can be checked
        // on the next lines.
        multi->setChecked(true);
        EXPECT_EQ(select->text(), "Generate");
        EXPECT_EQ(db.callsTo("get_attribute_qty").size(), 1) << "the attribute list, whose rows can be marked";
        multi->setChecked(false);
        EXPECT_EQ(select->text(), "Select");
        // The second matrix call shows that unticking loads the matrix afresh and does not bring
        // back an earlier copy.
        EXPECT_EQ(db.callsTo("gridbox_grade_matrix_generate").size(), 2) << "the opener's matrix again";
        child<QPushButton>(dialog, "cmdAbort")->click();
    });
    // Emptied because the first opening also ended in CANCELLED; an old value would let the last
    // check pass without a new answer.
    result.clear();
    Show_Stock_Query(request("SIZE-COLOR"), result);
    EXPECT_EQ(result.value(20), "CANCELLED");
}

} // namespace
