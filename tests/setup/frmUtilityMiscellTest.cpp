// The utility tool box screen: the menu of the group's tools, the set-up of a
// chosen tool, and the correction tools: nothing is sent for a blank client
// or pallet, the changing tools ask first, the answers follow their status,
// and a lowest-unit change reads the packing again.
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include "setup/frmUtilityMiscell.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

using namespace wms;
using namespace wms::test;

namespace {

// The third value is the wording the user sees: the frame title expected for SO_CONNOTE is its
// param_value, "Sales Order Consignment Number". The first value is the code that the menu grid
// keeps in column 1, where choose looks for it.
const QStringList kParamColumns = {QStringLiteral("param_code"), QStringLiteral("param_desc"),
                                  QStringLiteral("param_value")};

// The tests share one pattern: openToolBox, then choose, then the fields, then cmdUpdate_Click,
// and last a look at the database calls and the message boxes recorded by the fixture. Answers
// have to be scripted before the step that asks for them.
class UtilityMiscellTest : public ScreenFixture
{
protected:
    // The menu answer is scripted before the form opens, because the form asks for its tools while
    // it opens. The order of the rows matters: the first one, SO_CONNOTE, becomes the selected
    // tool at the first activation. NO_SUCH_TOOL is a code for which no frame is expected, so a
    // test can see what an unknown tool falls back to.
    frmUtilityMiscell *openToolBox()
    {
        db.answer(QStringLiteral("parameter_get"), kParamColumns,
                  {{"SO_CONNOTE", "SO_CONNOTE", "Sales Order Consignment Number"},
                   {"PALLET_MERGE", "PALLET_MERGE", "Merge Location Pallets"},
                   {"SYNLOCATION", "SYNLOCATION", "Pallet Location Correction"},
                   {"BOOKED_STOCK_CORRECTION", "BOOKED_STOCK_CORRECTION", "Booked Stock Correction"},
                   {"OPEN_BALANCE_ADJUSTMENT", "OPEN_BALANCE_ADJUSTMENT", "Opening Balance Adjustment"},
                   {"CLR_DESPATCH", "CLR_DESPATCH", "Clear Despatch Grid"},
                   {"OWNER_REMOVE", "OWNER_REMOVE", "Remove Stock Ownership"},
                   {"UOM_AMEND", "UOM_AMEND", "Product Unit of Measure Correction"},
                   {"NO_SUCH_TOOL", "NO_SUCH_TOOL", "Unknown"}});
        return open<frmUtilityMiscell>(QStringLiteral("frmUtilityMiscell"), QStringLiteral("mnuUtilityMiscell"));
    }

    // Picks a tool by its code and not by its row number, so the menu can be reordered without
    // changing the tests that use it. Moving the row is not taken as a choice; the click handler
    // is called by hand after it, and it works on the current row.
    void choose(frmUtilityMiscell *form, const QString &code)
    {
        // Row 0 is the heading, so the search starts at 1.
        for (int row = 1; row < form->menuGrid()->Rows(); ++row) {
            if (form->menuGrid()->TextMatrix(row, 1) == code) {
                form->menuGrid()->setRow(row);
                form->grdMenu_Click();
                // Work the click has queued is run before the caller looks at frames or fills in
                // fields.
                QCoreApplication::processEvents();
                return;
            }
        }
        // ADD_FAILURE marks the test as failed but does not end it: the caller goes on with
        // whichever tool was selected before, so later failures in the same test may be mere
        // consequences of this one.
        ADD_FAILURE() << "no menu row " << code.toStdString();
    }

    // The client is entered as typed text, so the list of the combo needs no such entry. An empty
    // string blanks it.
    void setClient(frmUtilityMiscell *form, const QString &client)
    {
        ctl<LookupCombo>(form, "cboCode")->setEditText(client);
    }
};

// Checks the menu request, the tool set up at opening, and then a walk through six tools on the
// same form. Because the form is reused, every step also proves that the frame of the tool before
// it has been hidden again.
TEST_F(UtilityMiscellTest, TheMenuAsksForTheGroupsToolsAndEachChoiceShowsOnlyItsFrame)
{
    auto *form = openToolBox();
    ASSERT_NE(form, nullptr);
    // literalsOf gives the arguments of the recorded call in their order, so the comparison covers
    // both their values and their number.
    const QStringList menuCall = literalsOf(db.callsTo(QStringLiteral("parameter_get")).value(0));
    EXPECT_EQ(menuCall, (QStringList{QStringLiteral("MISCELL_UTILITY_WMS"), QStringLiteral("NULL"),
                                     QStringLiteral("DESC"), QStringLiteral("STORES")}));
    // Column 0 holds a running number and column 1 the code, so the second tool shows "2" here.
    EXPECT_EQ(form->menuGrid()->TextMatrix(2, 0), QStringLiteral("2"));
    // The first activation set up the first tool.
    EXPECT_EQ(form->Selected_Tool, QStringLiteral("SO_CONNOTE"));
    // isVisibleTo(form) tells whether the frame would show once the form does, so the result does
    // not depend on the window really being on screen.
    EXPECT_TRUE(ctl<QGroupBox>(form, "fraUndoOrder")->isVisibleTo(form));
    EXPECT_EQ(ctl<QGroupBox>(form, "fraUndoOrder")->title(), QStringLiteral("Sales Order Consignment Number"));

    // A null frame means that none of the six listed frames may be visible. The last member is the
    // caption the update button must carry; an unknown tool gets "Process", the same caption as
    // CLR_DESPATCH.
    struct Case
    {
        const char *tool;
        const char *frame;
        const char *update;
    } cases[] = {
        {"OWNER_REMOVE", "fraOwnerRemove", "Remove Ownership"},
        {"PALLET_MERGE", "fraSynPalletLocation", "Merge Location Pallets"},
        {"BOOKED_STOCK_CORRECTION", "fraMiscellaneous", "Booked Stock Correction"},
        {"CLR_DESPATCH", "fraClrDespatch", "Process"},
        {"UOM_AMEND", "fraUOMAmend", "Update UOM Configuation"},
        {"NO_SUCH_TOOL", nullptr, "Process"},
    };
    const QStringList frames = {QStringLiteral("fraUndoOrder"), QStringLiteral("fraOwnerRemove"),
                                QStringLiteral("fraSynPalletLocation"), QStringLiteral("fraMiscellaneous"),
                                QStringLiteral("fraClrDespatch"), QStringLiteral("fraUOMAmend")};
    for (const Case &c : cases) {
        choose(form, QString::fromLatin1(c.tool));
        // The null test comes first so that a tool without a frame expects false for every name
        // and never compares a null string. For OWNER_REMOVE the expected value is true for
        // fraOwnerRemove and false for the other five.
        for (const QString &frame : frames)
            EXPECT_EQ(form->findChild<QGroupBox *>(frame)->isVisibleTo(form), c.frame && frame == QLatin1String(c.frame))
                << c.tool << " " << frame.toStdString();
        EXPECT_EQ(ctl<QPushButton>(form, "cmdUpdate")->text(), QString::fromLatin1(c.update)) << c.tool;
        // The client frame belongs to no single tool: it has to stay visible for each case, the
        // unknown tool included.
        EXPECT_TRUE(ctl<QGroupBox>(form, "fraCode")->isVisibleTo(form)) << c.tool;
    }
}

// Without a client (or pallet and location) nothing is sent: a blank never
// stands for every client.
TEST_F(UtilityMiscellTest, NothingIsSentWithoutAClient)
{
    auto *form = openToolBox();
    ASSERT_NE(form, nullptr);
    const char *tools[] = {"SO_CONNOTE", "PALLET_MERGE", "SYNLOCATION", "BOOKED_STOCK_CORRECTION",
                           "OPEN_BALANCE_ADJUSTMENT", "CLR_DESPATCH", "OWNER_REMOVE"};
    for (const char *tool : tools) {
        choose(form, QString::fromLatin1(tool));
        setClient(form, QString());
        // The count is taken after the tool is chosen and the client blanked, since those steps
        // may read lists of their own. What is compared is therefore just what the update click
        // sends.
        const int sent = db.calls().size();
        messages.clear();
        // A Yes stands ready, so a tool that asked its question before checking the client would
        // go on and send its call, and the count below would give it away.
        messages.answer(Msg::Yes);
        form->cmdUpdate_Click();
        EXPECT_EQ(db.calls().size(), sent) << tool << ": " << db.lastCall().toStdString();
        // This has to be an ASSERT, as lastBox on the next line needs at least one box.
        ASSERT_FALSE(messages.boxes().isEmpty()) << tool;
        // The style holds buttons and icon together; the mask leaves the icon alone for the
        // comparison.
        EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical) << tool;
    }
    // A client but no pallet: the merge sends nothing either (the cursor
    // goes to the box it is refused for, which lists what it offers).
    choose(form, QStringLiteral("PALLET_MERGE"));
    setClient(form, QStringLiteral("ACME"));
    messages.clear();
    form->cmdUpdate_Click();
    // The check goes by procedure name and not by the number of calls, because the box that
    // receives the cursor may load its list, and that would be counted too.
    EXPECT_TRUE(db.callsTo(QStringLiteral("location_pallet_merge")).isEmpty());
    EXPECT_FALSE(messages.boxes().isEmpty());
}

// The tools that change stock or documents unasked ask first; No sends
// nothing, Yes sends the call with its arguments; the answer's icon follows
// its status.
TEST_F(UtilityMiscellTest, ChangingToolsAskFirstAndShowTheirAnswerByStatus)
{
    auto *form = openToolBox();
    ASSERT_NE(form, nullptr);
    // The arguments are listed in the order in which the procedure takes them. For CLR_DESPATCH
    // the date is left out, as it changes with the day of the run.
    struct Case
    {
        const char *tool;
        const char *procedure;
        QStringList arguments;
    } cases[] = {
        {"BOOKED_STOCK_CORRECTION", "synchronise_pallet_location_booked_qty", {"ACME", "CLERK1"}},
        {"OPEN_BALANCE_ADJUSTMENT", "open_balance_check", {"ACME", "CLERK1", "Y"}},
        {"CLR_DESPATCH", "force_clear_despatch", {"ACME", "CLERK1"}},
    };
    for (const Case &c : cases) {
        choose(form, QString::fromLatin1(c.tool));
        setClient(form, QStringLiteral("ACME"));
        // With No the procedure must not appear in the log at all. That works without clearing the
        // log because each case has a procedure of its own.
        messages.answer(Msg::No);
        form->cmdUpdate_Click();
        EXPECT_TRUE(db.callsTo(QString::fromLatin1(c.procedure)).isEmpty()) << c.tool;

        // Answers are used in order: first a success, then a refusal.
        db.answerStatus(QString::fromLatin1(c.procedure), 0, QStringLiteral("answer"));
        db.answerStatus(QString::fromLatin1(c.procedure), -1, QStringLiteral("answer"));
        // The statuses run in the same order as the two answers queued above: 0 must give the
        // information icon, then -1 the critical one.
        for (int status : {0, -1}) {
            messages.clear();
            messages.answer(Msg::Yes);
            form->cmdUpdate_Click();
            QStringList sent = literalsOf(db.callsTo(QString::fromLatin1(c.procedure)).value(0));
            // This tool sends three values, client, date and user. Keeping the first and the last
            // turns ACME, today, CLERK1 into ACME, CLERK1, which can be compared with the table.
            if (QLatin1String(c.tool) == QLatin1String("CLR_DESPATCH"))
                sent = QStringList{sent.first(), sent.last()}; // the date between them, checked below
            EXPECT_EQ(sent, c.arguments) << c.tool;
            EXPECT_EQ(messages.lastBox().style & Msg::IconMask, status == 0 ? Msg::Information : Msg::Critical)
                << c.tool << " " << status;
        }
    }
    // The date is looked for in the raw text of the call, in year-month-day form, since it was cut
    // out of the argument list above.
    EXPECT_TRUE(db.callsTo(QStringLiteral("force_clear_despatch")).value(0).contains(
        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));

    // No answer row is said, never shown as success.
    choose(form, QStringLiteral("OWNER_REMOVE"));
    setClient(form, QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboCustomer")->setEditText(QStringLiteral("SHOP1"));
    // The answer has its status column but not a single row. That is neither a status of 0 nor a
    // failed call, and the tool has to treat it as an error.
    db.answer(QStringLiteral("delete_stock_ownership"), {QStringLiteral("SQLstatus")}, {});
    messages.clear();
    messages.answer(Msg::Yes);
    form->cmdUpdate_Click();
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("delete_stock_ownership")).value(0)),
              (QStringList{QStringLiteral("ACME"), QStringLiteral("SHOP1"), QStringLiteral("CLERK1")}));
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
}

// The two pallet tools pass the same box on differently. SYNLOCATION sends the typed A000000001
// with a 0 added at its end, as A0000000010; PALLET_MERGE sends DSPDEMO1 just as typed.
TEST_F(UtilityMiscellTest, PalletToolsSendThePalletAsEachCallTakesIt)
{
    auto *form = openToolBox();
    ASSERT_NE(form, nullptr);
    choose(form, QStringLiteral("SYNLOCATION"));
    setClient(form, QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboPallet")->setEditText(QStringLiteral("A000000001"));
    ctl<LookupCombo>(form, "cboLocation")->setEditText(QStringLiteral("A01-01-1"));
    db.answerStatus(QStringLiteral("synchronise_pallet_location"), 0, QStringLiteral("Pallet location corrected."));
    form->cmdUpdate_Click();
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("synchronise_pallet_location")).value(0)),
              (QStringList{QStringLiteral("ACME"), QStringLiteral("A0000000010"), QStringLiteral("A01-01-1"),
                           QStringLiteral("CLERK1")}));

    // The client is not entered again: the merge call below still expects ACME, so a change of
    // tool must keep it.
    choose(form, QStringLiteral("PALLET_MERGE"));
    ctl<LookupCombo>(form, "cboWarehouse")->addItem(QStringLiteral("WH01"));
    ctl<LookupCombo>(form, "cboLocation")->setEditText(QStringLiteral("DS-01"));
    ctl<LookupCombo>(form, "cboPallet")->setEditText(QStringLiteral("DSPDEMO1"));
    db.answerStatus(QStringLiteral("location_pallet_merge"), 0, QStringLiteral("Location stock consolidated."));
    messages.clear();
    messages.answer(Msg::Yes);
    form->cmdUpdate_Click();
    // The first box is looked at, not the last, because the question comes before the box with the
    // answer of the procedure.
    EXPECT_EQ(messages.boxes().value(0).text, QStringLiteral("Consolidate location stock to pallet DSPDEMO1?"));
    // The order differs from the call above: here the user comes first and the pallet last, with
    // the warehouse between client and location.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("location_pallet_merge")).value(0)),
              (QStringList{QStringLiteral("CLERK1"), QStringLiteral("ACME"), QStringLiteral("WH01"),
                           QStringLiteral("DS-01"), QStringLiteral("DSPDEMO1")}));
}

// After a lowest-unit change the packing is read again: the unit shown is
// the new one, so the same change again is refused on the screen too.
TEST_F(UtilityMiscellTest, ALowestUnitChangeReadsThePackingAgain)
{
    auto *form = openToolBox();
    ASSERT_NE(form, nullptr);
    choose(form, QStringLiteral("UOM_AMEND"));
    setClient(form, QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboItem")->setEditText(QStringLiteral("RICE-5KG"));
    const QStringList rowColumns = {QStringLiteral("item_packing"), QStringLiteral("item_qty"), QStringLiteral("item_uom"),
                                    QStringLiteral("item_height"), QStringLiteral("item_width"),
                                    QStringLiteral("item_depth"), QStringLiteral("item_volume"),
                                    QStringLiteral("Item_Weight")};
    // The old unit is set up by hand: EA as the packing chosen and as the unit shown. The new unit
    // PCS is then selected in its own list.
    ctl<LookupCombo>(form, "cboPacking")->addItem(QStringLiteral("EA"));
    ctl<LookupCombo>(form, "cboPacking")->setCurrentIndex(0);
    ctl<QLineEdit>(form, "txtUOM")->setText(QStringLiteral("EA"));
    auto *newUom = ctl<LookupCombo>(form, "cboNewUOM");
    newUom->addItem(QStringLiteral("PCS"));
    // The entry is found by its text, since the list may already hold others and the place of the
    // new one is not known.
    newUom->setCurrentIndex(newUom->findText(QStringLiteral("PCS")));
    // The second tab turns the update into a lowest-unit change. In the dimension test below the
    // tab is left alone, and the same button calls update_item_uom_dimension instead.
    ctl<QTabBar>(form, "tabUOM")->setCurrentIndex(1);

    db.answerStatus(QStringLiteral("item_base_uom_change"), 0, QStringLiteral("Lowest UOM changed from EA to PCS."));
    // Both answers must be ready before the click, because the change and the reading that follows
    // it happen within the same cmdUpdate_Click. The rows show the packing as it stands
    // afterwards: an EA now holds 10 PCS, and PCS is the unit of 1.
    db.answer(QStringLiteral("get_item_uom_dimension"), rowColumns,
              {{"EA", "10", "PCS", "", "", "", "", ""}, {"PCS", "1", "PCS", "", "", "", "", ""}});
    form->cmdUpdate_Click();
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("item_base_uom_change")).value(0)),
              (QStringList{QStringLiteral("ACME"), QStringLiteral("RICE-5KG"), QStringLiteral("PCS"), QStringLiteral("1"),
                           QStringLiteral("CLERK1")}));
    EXPECT_FALSE(db.callsTo(QStringLiteral("get_item_uom_dimension")).isEmpty()) << "the packing is read again";

    // From here the packing read for PCS has PCS as its unit too. With PCS still selected as the
    // new unit, old and new are equal, and the second click has to stop at the message.
    db.answer(QStringLiteral("get_item_uom_dimension"), rowColumns, {{"PCS", "1", "PCS", "", "", "", "", ""}});
    ctl<LookupCombo>(form, "cboPacking")->setCurrentIndex(ctl<LookupCombo>(form, "cboPacking")->findText("PCS"));
    form->cmdUpdate_Click();
    // The log has not been cleared since the first click, so a size of 1 means that the second
    // click added nothing.
    EXPECT_EQ(db.callsTo(QStringLiteral("item_base_uom_change")).size(), 1) << "the same change is not sent twice";
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Old and New UOM cannot be the same."));
}

// A dimension update never sends a mistyped number as nothing.
TEST_F(UtilityMiscellTest, ADimensionUpdateRefusesNumbersThatAreNotNumbers)
{
    auto *form = openToolBox();
    ASSERT_NE(form, nullptr);
    choose(form, QStringLiteral("UOM_AMEND"));
    setClient(form, QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboItem")->setEditText(QStringLiteral("RICE-5KG"));
    ctl<LookupCombo>(form, "cboPacking")->addItem(QStringLiteral("BOX"));
    ctl<QLineEdit>(form, "txtUOM")->setText(QStringLiteral("EA"));
    // Letters after a number are refused in either box: "5x" is not taken as 5, nor "1kg" as 1. A
    // quantity of 0 is a proper number but is refused as well, while a weight with decimals, 1.5,
    // goes through.
    struct Case
    {
        const char *qty;
        const char *weight;
        bool sent;
    } cases[] = {{"5x", "1", false}, {"4", "1kg", false}, {"0", "1", false}, {"4", "1.5", true}};
    for (const Case &c : cases) {
        ctl<QLineEdit>(form, "txtQty")->setText(QString::fromLatin1(c.qty));
        ctl<QLineEdit>(form, "txtWeight")->setText(QString::fromLatin1(c.weight));
        db.answerStatus(QStringLiteral("update_item_uom_dimension"), 0, QStringLiteral("UOM configuration updated."));
        // The calls add up over the cases, so the difference is compared: 0 for the first three,
        // then 1 for the last.
        const int before = db.callsTo(QStringLiteral("update_item_uom_dimension")).size();
        form->cmdUpdate_Click();
        EXPECT_EQ(db.callsTo(QStringLiteral("update_item_uom_dimension")).size() - before, c.sent ? 1 : 0)
            << c.qty << " " << c.weight;
    }
}

} // namespace
