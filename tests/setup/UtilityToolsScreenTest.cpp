// The tool box's product, class, walk sequence and date tools on the
// recording database: what each sends, and what it refuses before sending.
#include "setup/frmUtilityMiscell.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "output/ReportClass.h"
#include "support/ScreenFixture.h"
#include "support/NamedControl.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTabBar>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the utility tool box through its own widgets and handlers against a recording database,
// then checks the literals of the calls that went out and the messages that came up. SetUp opens
// the form on a scripted tool menu; a test then picks a tool with chooseTool, fills the code box
// and calls the form's button handler directly. Recorded calls and messages pile up within a test,
// so a check either counts from an earlier size, clears first, or relies on the procedure not
// having been called yet. A derived fixture further down swaps in a menu with a single tool and
// reuses the same helpers.
class UtilityToolsScreenTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The tool menu is filled from this answer while the form opens, so it must be scripted
        // before open. A tool whose code is missing here cannot be found by chooseTool.
        db.answer(QStringLiteral("parameter_get"), {QStringLiteral("seq"), QStringLiteral("code"), QStringLiteral("title")},
                  {{1, QStringLiteral("WALK SEQ"), QStringLiteral("Define Warehouse Walk Sequence")},
                   {2, QStringLiteral("ABC_CLASS"), QStringLiteral("ABC Classification")},
                   {3, QStringLiteral("PRODUCT_STATUS_UPDATE"), QStringLiteral("Client Product Status")},
                   {4, QStringLiteral("DATE_CHANGE_RECEIPT"), QStringLiteral("Receipt Date Change")},
                   {5, QStringLiteral("UOM_AMEND"), QStringLiteral("UOM Amendment")},
                   {6, QStringLiteral("WAREHOUSE_MOVE"), QStringLiteral("Warehouse Move")}});
        // Two aisles plus the header give the three grid rows the walk sequence test expects. A
        // test that needs other aisles scripts this answer again before it chooses the tool.
        db.answer(QStringLiteral("location_part_get"), {QStringLiteral("location_part")},
                  {{QStringLiteral("A01")}, {QStringLiteral("A02")}});
        form = open<frmUtilityMiscell>(QStringLiteral("frmUtilityMiscell"), QStringLiteral("mnuUtilityMiscell"));
        // A fatal failure in SetUp keeps the test body from running, so the tests use form without
        // checking it again.
        ASSERT_NE(form, nullptr);
    }

    // Finds the tool by its code in column 1, starting below the header in row 0, and clicks it as
    // a user would. Selected_Tool then proves that the click was handled. The assertions return
    // from this helper only, so after a failure here the calling test still runs on.
    void chooseTool(const QString &code)
    {
        FlexGrid *menu = form->menuGrid();
        for (int row = 1; row < menu->Rows(); ++row)
            if (menu->TextMatrix(row, 1) == code) {
                clickGridRow(menu, row, 1);
                ASSERT_EQ(form->Selected_Tool, code);
                return;
            }
        FAIL() << code.toStdString();
    }

    // One box serves several tools: it holds the warehouse for the walk sequence and the client
    // for the classification, UOM, move, status and date tools.
    void setCode(const QString &code) { ctl<LookupCombo>(form, "cboCode")->setEditText(code); }

    frmUtilityMiscell *form = nullptr;
};

// Aisle and level priority send one call per listed aisle with its direction;
// bay priority one call for the warehouse; no warehouse sends nothing.
TEST_F(UtilityToolsScreenTest, WalkSequenceCalls)
{
    chooseTool(QStringLiteral("WALK SEQ"));
    setCode(QStringLiteral("WH01"));
    auto *tabs = ctl<QTabBar>(form, "tabWalkSeq");
    chooseTab(tabs, QStringLiteral("LEVEL"));
    auto *aisles = ctl<FlexGrid>(form, "grdAisle");
    ASSERT_EQ(aisles->Rows(), 3);
    // The click turns the second aisle's direction to D while the first keeps A, so the two calls
    // below must differ in their last literal as well as in the aisle.
    clickGridRow(aisles, 2, 1);
    EXPECT_EQ(aisles->TextMatrix(2, 1), QStringLiteral("D"));
    db.answerStatus(QStringLiteral("walkorder_resequence"), 0, QStringLiteral("Walk order re-sequenced"));
    // Counting first lets mid(before) pick out just the calls made by this update.
    const int before = int(db.callsTo(QStringLiteral("walkorder_resequence")).size());
    form->cmdUpdate_Click();
    const QStringList sent = db.callsTo(QStringLiteral("walkorder_resequence")).mid(before);
    ASSERT_EQ(sent.size(), 2);
    // The literals run warehouse, priority, user, aisle, direction. CLERK1 is not set in this
    // test; it comes with the base fixture.
    EXPECT_EQ(literalsOf(sent.at(0)), (QStringList{"WH01", "LEVEL", "CLERK1", "A01", "A"}));
    EXPECT_EQ(literalsOf(sent.at(1)), (QStringList{"WH01", "LEVEL", "CLERK1", "A02", "D"}));

    chooseTab(tabs, QStringLiteral("BAY"));
    form->cmdUpdate_Click();
    // Three literals, with no aisle or direction, although A02 is still marked D in the grid. An
    // aisle call left over from the step above would carry five and fail here.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("walkorder_resequence")).last()),
              (QStringList{"WH01", "BAY", "CLERK1"}));

    setCode(QString());
    const int count = int(db.callsTo(QStringLiteral("walkorder_resequence")).size());
    form->cmdUpdate_Click();
    EXPECT_EQ(db.callsTo(QStringLiteral("walkorder_resequence")).size(), count);
}

// A warehouse without aisles sends nothing and says that nothing was
// re-sequenced, never that it was.
TEST_F(UtilityToolsScreenTest, AWarehouseWithoutAislesIsToldNothingWasResequenced)
{
    // Replaces the two aisles from SetUp before the tool and warehouse are chosen, so the grid is
    // loaded from the empty answer and keeps only its header row.
    db.answer(QStringLiteral("location_part_get"), {QStringLiteral("location_part")}, {});
    chooseTool(QStringLiteral("WALK SEQ"));
    setCode(QStringLiteral("WH09"));
    chooseTab(ctl<QTabBar>(form, "tabWalkSeq"), QStringLiteral("AISLE"));
    ASSERT_EQ(ctl<FlexGrid>(form, "grdAisle")->Rows(), 1);
    // The success reply is scripted although no call is expected: if one did go out, its text
    // would turn up in the messages and fail the check below.
    db.answerStatus(QStringLiteral("walkorder_resequence"), 0, QStringLiteral("Walk order re-sequenced"));
    db.clearCalls();
    messages.clear();
    form->cmdUpdate_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("walkorder_resequence")).isEmpty());
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Walk order re-sequenced")))
        << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("Nothing re-sequenced"))) << messages.lastBox().text.toStdString();
}

// The classification's checks stop before anything is sent; limits in either
// order pass; the value tab sends no periods.
TEST_F(UtilityToolsScreenTest, AbcClassificationChecksAndCall)
{
    chooseTool(QStringLiteral("ABC_CLASS"));
    setCode(QStringLiteral("ACME"));
    chooseTab(ctl<QTabBar>(form, "tabClassification"), QStringLiteral("VALUE"));
    const char *classes[] = {"cboClassA", "cboClassB", "cboClassC"};
    // Each row breaks one rule and leaves the rest valid: classes missing, upper limit blank,
    // upper limit not a number, and both limits equal.
    const struct
    {
        bool classesGiven;
        const char *upper, *lower, *message;
    } refused[] = {
        {false, "20", "80", "Please specify all class."},
        {true, "", "80", "Invalid Upper and/or Lower Limit."},
        {true, "abc", "80", "Invalid Upper and/or Lower Limit."},
        {true, "50", "50", "Invalid Upper and/or Lower Limit."},
    };
    for (const auto &c : refused) {
        // The class boxes are rebuilt in each round, left empty for the first row and otherwise
        // given one selected entry: i = 0, 1, 2 makes A, B and C.
        for (int i = 0; i < 3; ++i) {
            auto *box = ctl<LookupCombo>(form, classes[i]);
            box->clear();
            if (c.classesGiven) {
                box->addItem(QString(QChar(u'A' + i)));
                box->setCurrentIndex(0);
            }
        }
        ctl<QLineEdit>(form, "txtUPLimit")->setText(QString::fromLatin1(c.upper));
        ctl<QLineEdit>(form, "txtDnLimit")->setText(QString::fromLatin1(c.lower));
        form->cmdUpdate2_Click();
        EXPECT_TRUE(db.callsTo(QStringLiteral("update_abc_value")).isEmpty()) << c.upper;
        // last() may not be called on an empty list, so this check has to be fatal.
        ASSERT_FALSE(messages.boxes().isEmpty());
        EXPECT_EQ(messages.boxes().last().text, QString::fromLatin1(c.message)) << c.upper;
    }
    // The class boxes still hold A, B and C from the last refused row. Upper 20 lies below lower
    // 80 and is accepted; it was being equal that stopped 50 and 50.
    ctl<QLineEdit>(form, "txtUPLimit")->setText(QStringLiteral("20"));
    ctl<QLineEdit>(form, "txtDnLimit")->setText(QStringLiteral("80"));
    db.answerStatus(QStringLiteral("update_abc_value"), 0, QStringLiteral("3"));
    form->cmdUpdate2_Click();
    ASSERT_EQ(db.callsTo(QStringLiteral("update_abc_value")).size(), 1);
    // The literals are client, the three classes, upper limit, lower limit and user, with no
    // period among them.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("update_abc_value")).first()),
              (QStringList{"ACME", "A", "B", "C", "20", "80", "CLERK1"}));
    EXPECT_TRUE(db.callsTo(QStringLiteral("update_abc_class")).isEmpty());
}

// The packing volume is worked out from the measures and sent as worked out
// (cubic metres from millimetres), never as the rounded figure a display
// format would show: a 100 mm cube is 0.001, not 0.00.
TEST_F(UtilityToolsScreenTest, ThePackingVolumeIsSentAsWorkedOut)
{
    chooseTool(QStringLiteral("UOM_AMEND"));
    setCode(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboItem")->setEditText(QStringLiteral("CEREAL-500"));
    auto *packing = ctl<LookupCombo>(form, "cboPacking");
    packing->clear();
    packing->addItem(QStringLiteral("CTN"));
    packing->setCurrentIndex(0);
    // The second case works out as 600 x 400 x 250 = 60,000,000 cubic millimetres, divided by
    // 1,000,000,000 = 0.06. In the third, "12a" is not a number, so the volume becomes 0 and the
    // update is still sent.
    const struct
    {
        const char *height, *width, *depth, *volume;
    } cases[] = {{"100", "100", "100", "0.001"}, {"600", "400", "250", "0.06"}, {"12a", "400", "250", "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("12"));
        ctl<QLineEdit>(form, "txtUOM")->setText(QStringLiteral("EA"));
        ctl<QLineEdit>(form, "txtWidth")->setText(QString::fromLatin1(c.width));
        ctl<QLineEdit>(form, "txtDepth")->setText(QString::fromLatin1(c.depth));
        ctl<QLineEdit>(form, "txtHeight")->setText(QString::fromLatin1(c.height));
        // Setting text does not move the focus, so leaving the height box is played by hand once
        // all three measures are in. sendEvent returns after the event is handled, which is why
        // the volume can be read straight away and the event can live on the stack.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(ctl<QLineEdit>(form, "txtHeight"), &out);
        messages.clear();
        EXPECT_EQ(ctl<QLineEdit>(form, "txtVolume")->text(), QString::fromLatin1(c.volume));
        db.answerStatus(QStringLiteral("update_item_uom_dimension"), 0, QStringLiteral("Updated."));
        const int before = int(db.callsTo(QStringLiteral("update_item_uom_dimension")).size());
        form->cmdUpdate_Click();
        const QStringList sent = db.callsTo(QStringLiteral("update_item_uom_dimension")).mid(before);
        ASSERT_EQ(sent.size(), 1) << messages.texts().join(u'|').toStdString();
        // The volume is the ninth literal. value(8) gives an empty string when the list is
        // shorter, so a missing literal fails the comparison instead of reading past the end.
        EXPECT_EQ(literalsOf(sent.first()).value(8), QString::fromLatin1(c.volume)) << sent.first().toStdString();
    }
}

// The warehouse move reads back the very file its location file was written
// to: a bare name is written under the data folder's Export folder and the
// box then names that file; a workbook name in capitals keeps its extension.
TEST_F(UtilityToolsScreenTest, TheWarehouseMoveReadsTheFileItsLocationFileWasWrittenTo)
{
    // The folder is deleted when this object goes out of scope, so it has to outlive every use of
    // DataPath in the test.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    session.DataPath = data.path();
    chooseTool(QStringLiteral("WAREHOUSE_MOVE"));
    setCode(QStringLiteral("ACME"));
    const QString exportFolder = data.path() + QStringLiteral("/Export/");
    // "moves" has no extension and gains .xls, "MOVES.XLS" is recognised despite its capitals and
    // left alone, and "sub/moves.xls" keeps its subfolder below Export.
    const struct
    {
        const char *typed, *composed;
    } cases[] = {{"moves", "moves.xls"}, {"MOVES.XLS", "MOVES.XLS"}, {"sub/moves.xls", "sub/moves.xls"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        auto *file = ctl<QLineEdit>(form, "txtExcelFile");
        file->setText(QString::fromLatin1(c.typed));
        // This handler composes the full path and puts it back in the box, where cmdUpdate_Click
        // then picks it up.
        form->cmdUpdate2_Click();
        const QString composed = exportFolder + QString::fromLatin1(c.composed);
        EXPECT_EQ(file->text(), composed);
        // The move's import opens that same file (not there in this test: it says so by its name).
        messages.clear();
        form->cmdUpdate_Click();
        EXPECT_TRUE(messages.texts().join(u'|').contains(composed)) << messages.texts().join(u'|').toStdString();
        // Catches an extension added a second time, such as moves.xls.xls, which the contains
        // check above would let through.
        EXPECT_FALSE(messages.texts().join(u'|').contains(composed + QStringLiteral(".xls")));
        EXPECT_TRUE(db.callsTo(QStringLiteral("whse_move_update")).isEmpty());
    }
    // Emptied before the temporary folder is deleted, so the session does not go on pointing at
    // it.
    session.DataPath.clear();
}

// A status change or a date change without its client or date asks nothing
// and sends nothing.
TEST_F(UtilityToolsScreenTest, BlankClientOrDateSendsNothing)
{
    chooseTool(QStringLiteral("PRODUCT_STATUS_UPDATE"));
    setCode(QString());
    form->cmdUpdate_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("product_master_status_update")).isEmpty());
    EXPECT_EQ(messages.boxes().last().text, QStringLiteral("Please specify client code"));

    chooseTool(QStringLiteral("DATE_CHANGE_RECEIPT"));
    setCode(QStringLiteral("ACME"));
    // Client and prefix are filled so that only the blank txtOrderNo is left to refuse; this tool
    // takes its date from that box.
    ctl<QLineEdit>(form, "txtFilePrefix")->setText(QStringLiteral("RC00000001"));
    ctl<QLineEdit>(form, "txtOrderNo")->setText(QString());
    form->cmdUpdate_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("date_change_receipt")).isEmpty());
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("Please specify the correct date."))) << messages.texts().join(u'|').toStdString();
}

// The customs lot allocation takes the quantity as typed: a plain number
// above 0 goes to the report unchanged (2.9 stays 2.9); anything else stops
// with the quantity message.
class CustomsLotToolTest : public UtilityToolsScreenTest
{
protected:
    // Calls ScreenFixture::SetUp and skips the direct parent's, which would open the form on the
    // six-tool menu before the answer below is in place.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        db.answer(QStringLiteral("parameter_get"), {QStringLiteral("seq"), QStringLiteral("code"), QStringLiteral("title")},
                  {{1, QStringLiteral("LOT_CUSTOMS"), QStringLiteral("Customs Lot Numbers")}});
        form = open<frmUtilityMiscell>(QStringLiteral("frmUtilityMiscell"), QStringLiteral("mnuUtilityMiscell"));
        ASSERT_NE(form, nullptr);
    }
};

// Previewing is judged by what reaches the report engine: a report name and its parameters for an
// accepted quantity, an untouched blank name for a refused one.
TEST_F(CustomsLotToolTest, TheAllocationQuantityGoesAsTyped)
{
    chooseTool(QStringLiteral("LOT_CUSTOMS"));
    ctl<LookupCombo>(form, "cboCustomWhse")->setEditText(QStringLiteral("WH01"));
    ctl<LookupCombo>(form, "cboAssigned")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboProductType")->setEditText(QStringLiteral("FOOD"));
    // " 3 " is accepted and passed on without its spaces. "0.0" is refused for its value, not its
    // spelling, and "2x" because the whole text must be a number.
    struct Case
    {
        const char *typed, *sent; // nullptr: refused
    } cases[] = {{"2.9", "2.9"}, {" 3 ", "3"}, {"0.5", "0.5"}, {"0", nullptr}, {"0.0", nullptr},
                 {"", nullptr},   {"abc", nullptr}, {"2x", nullptr}, {"-1", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ctl<QLineEdit>(form, "txtNoLot")->setText(QString::fromLatin1(c.typed));
        // The engine keeps its report name between rounds, so it is blanked first; otherwise the
        // name from an accepted quantity would still be there when a refused one is checked.
        Report_Engine().reportName(QString());
        messages.clear();
        form->cmdPreview();
        if (!c.sent) {
            EXPECT_TRUE(Report_Engine().reportName().isEmpty());
            EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please specify quantity of Lot Number to be allocated."));
            continue;
        }
        EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Customs Lot Numbers Allocation.rpt"));
        // Guards the index below: the quantity is the fourth parameter, and second is the value of
        // its pair.
        ASSERT_GE(Report_Engine().parameterList().size(), 4);
        EXPECT_EQ(Report_Engine().parameterList()[3].second, QString::fromLatin1(c.sent));
    }
}

} // namespace
