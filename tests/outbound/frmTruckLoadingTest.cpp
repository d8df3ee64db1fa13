// The truck loading screen over scripted answers: choosing, selecting and
// unselecting orders (the despatch data written once, refusals shown), the
// new load reference, the scan box, the documents with their saves and the
// invoice run, the truck's capacity and the copy counters.
#include "outbound/frmTruckLoading.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "PackingFixture.h"
#include "pickers/PickerSession.h"
#include "session/SessionGlobals.h"
#include "support/NamedControl.h"
#include "support/GridLayoutAnswer.h"
#include "support/RecordingDatabase.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Column names for the scripted get_loadref_do2 answers. The value rows in the tests follow this
// order, so {"CORAL", "DO2", "", "STYLEHUB", "SO2", ""} has a blank despatch date at index 2 and a
// blank invoice at index 5. The rows helper fills the grids by the same positions.
const QStringList kOrderColumns = {"client", "delivery_order_no", "despatch_date", "customer", "order_no", "invoice_no"};

// Each test fills the grids and boxes by hand, queues the server's answers, calls a handler of the
// form directly, and then compares the recorded calls, the messages and the controls. An answer
// has to be queued before the handler that reads it runs.
class frmTruckLoadingTest : public RecordedFormTest<frmTruckLoading>
{
protected:
    // The sign-on and the grid layout answer come before the form is built and loaded. The
    // warehouse and client set here are relied on later: WH01 appears in the expected save of the
    // load and CORAL in the expected call of the scan.
    void SetUp() override
    {
        signOn(30);
        answerGridLayout(db, 6);
        form = std::make_unique<frmTruckLoading>();
        form->Load();
        ctl<LookupCombo>(form, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("CORAL"));
        // Whatever loading the form called, left unread or reported is dropped here, so the call
        // counts and "no call" checks of a test cover only what that test does.
        db.clearCalls();
        db.clearAnswers();
        messages.clear();
    }

    // Rows of a list: {delivery order, sales order, invoice}.
    static void rows(FlexGrid *g, const QList<QStringList> &orders)
    {
        // One row more than the orders, for the heading: two orders give three rows. The row
        // counts expected in the tests include it.
        g->setRows(int(orders.size()) + 1);
        // An empty list still has one row, and that row is not fixed. With orders, row 0 is the
        // fixed heading and the first order is row 1, which is why the tests choose row 1.
        g->setFixedRows(orders.isEmpty() ? 0 : 1);
        for (int r = 0; r < orders.size(); ++r) {
            g->setTextMatrix(r + 1, 0, QStringLiteral("CORAL"));
            // value() gives an empty string past the end of the list, so {"DO1", "SO1"} is enough
            // for an order without an invoice. Column 2, the despatch date, is left unset.
            g->setTextMatrix(r + 1, 1, orders[r].value(0));
            g->setTextMatrix(r + 1, 3, QStringLiteral("STYLEHUB"));
            g->setTextMatrix(r + 1, 4, orders[r].value(1));
            g->setTextMatrix(r + 1, 5, orders[r].value(2));
        }
    }
    // The lists as the server answers them after a change.
    void answerLists(const QList<QVariantList> &loading = {})
    {
        // One reload reads the procedure twice, and the answers are taken in the order they are
        // queued: first the waiting orders, here none, then those on the load. Swapping the two
        // would fill the wrong grids.
        db.answer("get_loadref_do2", kOrderColumns, {});
        db.answer("get_loadref_do2", kOrderColumns, loading);
    }
    void pressInScan(int key, const QString &text = {})
    {
        // sendEvent delivers the key to the box before it returns, so a test can check the result
        // on the next line without running an event loop. Keys that end a scan are sent without
        // text.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(ctl<QLineEdit>(form, "txtScan"), &press);
    }
};

TEST_F(frmTruckLoadingTest, AClickOnAWaitingRowOnlyChoosesIt)
{
    rows(ctl<FlexGrid>(form, "grdUnSelected"), {{"DO1", "SO1"}});
    ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(QStringLiteral("TR1"));
    // The second round clicks a row that is already chosen. It must have no more effect than the
    // first, so a double press cannot put the order on the load.
    for (int click = 0; click < 2; ++click) {
        // The row is set first because the handler is called without one and works from the grid's
        // current row.
        ctl<FlexGrid>(form, "grdUnSelected")->setRow(1);
        form->grdUnSelected_Click();
    }
    EXPECT_EQ(form->clickedDeliveryOrder(), QStringLiteral("DO1"));
    EXPECT_EQ(form->clickedSalesOrder(), QStringLiteral("SO1"));
    // The caption takes the sales order from column 4, not the delivery order from column 1.
    EXPECT_EQ(ctl<QPushButton>(form, "cmdPallet")->text(), QStringLiteral("SO1 Pallet Dimensions"));
    // A load reference is set and an order is chosen, so nothing is lacking for a write; these
    // three empty lists show that the click alone starts none.
    EXPECT_TRUE(db.callsTo("sales_order_despatch_data_update").isEmpty());
    EXPECT_TRUE(db.callsTo("sales_order_transport_order_generate").isEmpty());
    EXPECT_TRUE(db.callsTo("truckload_do_select").isEmpty());
}

// The order chosen in a list and the client's name go with what they
// belong to: Clear (F6) leaves no client named beside the emptied client box
// and no order on the pallet button; a list read again (Find, an order put
// on or taken off the load) leaves no order chosen that the list no longer
// marks, so the pallet button asks for one again.
TEST_F(frmTruckLoadingTest, ClearAndListsReadAgainLeaveNoClientNameOrChosenOrder)
{
    // Three ways to lose the choice, run through the same preparation and the same final checks.
    // Only the middle part differs.
    enum class Step { Clear, Find, PutOnTheLoad };
    for (const Step step : {Step::Clear, Step::Find, Step::PutOnTheLoad}) {
        SCOPED_TRACE(int(step));
        // The form is shared by the three rounds, so calls, unused answers and messages of the
        // round before are removed first.
        db.clearCalls();
        db.clearAnswers();
        messages.clear();
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("CORAL"));
        // The name is put straight into its box instead of being looked up, so no client answer
        // has to be scripted.
        ctl<QLineEdit>(form, "txtClient")->setText(QStringLiteral("Coral Trading Ltd"));
        ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(QStringLiteral("TR1"));
        rows(ctl<FlexGrid>(form, "grdUnSelected"), {{"DO1", "SO1"}});
        ctl<FlexGrid>(form, "grdUnSelected")->setRow(1);
        form->grdUnSelected_Click();
        // Proves that an order really is chosen before the step runs. Without this the blank
        // checks at the end would pass even if the click had done nothing.
        ASSERT_EQ(ctl<QPushButton>(form, "cmdPallet")->text(), QStringLiteral("SO1 Pallet Dimensions"));
        switch (step) {
        case Step::Clear:
            // Goes through the command name rather than calling cmdClear directly, so it also
            // checks that the form accepts the command.
            ASSERT_TRUE(form->runCommand(QStringLiteral("cmdClear")));
            EXPECT_EQ(ctl<LookupCombo>(form, "cboClient")->currentText(), QString());
            EXPECT_EQ(ctl<QLineEdit>(form, "txtClient")->text(), QString()) << "no name beside an empty client box";
            break;
        case Step::Find:
            answerLists();
            form->cmdGet();
            EXPECT_EQ(ctl<QLineEdit>(form, "txtClient")->text(), QStringLiteral("Coral Trading Ltd"))
                << "the client stays, and its name";
            break;
        case Step::PutOnTheLoad:
            // Status 1 means the order was already on this load. The lists are still read again,
            // but no despatch data or transport order is written, so those calls need no answers
            // here.
            db.answer("truckload_do_select", {"SQLstatus", "sqlmsg", "sqlmsg2", "client", "order_no"},
                      {{1, "", "", "CORAL", "SO1"}});
            answerLists();
            form->cmdSelect_Click();
            break;
        }
        EXPECT_EQ(ctl<QPushButton>(form, "cmdPallet")->text(), QStringLiteral("Pallet Dimensions"));
        EXPECT_EQ(form->clickedSalesOrder(), QString());
        EXPECT_EQ(form->clickedDeliveryOrder(), QString());
        // This stops the test before the pallet button is pressed if a client is still held, since
        // the press could then open a dialog instead of showing the message.
        ASSERT_EQ(form->clickedClient(), QString()) << "no order chosen: the button opens no dialog for one";
        messages.clear();
        db.clearCalls();
        form->cmdPallet_Click();
        EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Please select one of the order.")))
            << messages.texts().join(u'|').toStdString();
    }
}

TEST_F(frmTruckLoadingTest, DespatchDataAndTransportOrderAreWrittenOnceWhenTheOrderJoins)
{
    // One answer of truckload_do_select and what must follow from it: whether the two despatch
    // writes happen and whether the server's text reaches the user.
    struct Case
    {
        const char *what;
        int status;
        bool written;
        bool refusalShown;
    };
    // Only status 0 leads to the writes. Status 1 is a quiet success with nothing left to do, and
    // a negative status shows the message and writes nothing.
    const Case cases[] = {
        {"joined", 0, true, false},
        {"already on this load", 1, false, false},
        {"refused", -1, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.clearCalls();
        db.clearAnswers();
        messages.clear();
        rows(ctl<FlexGrid>(form, "grdUnSelected"), {{"DO1", "SO1"}});
        ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(QStringLiteral("TR1"));
        // The error text goes only with the negative status. For -1 the user must see "is on load
        // TR0"; for 0 and 1 the text is empty.
        db.answer("truckload_do_select", {"SQLstatus", "sqlmsg", "sqlmsg2", "client", "order_no"},
                  {{c.status, c.status < 0 ? "Error! Delivery order DO1 is on load TR0." : "", "", "CORAL", "SO1"}});
        answerLists();
        ctl<FlexGrid>(form, "grdUnSelected")->setRow(1);
        form->cmdSelect_Click();
        const QStringList select = db.callsTo("truckload_do_select");
        ASSERT_EQ(select.size(), 1);
        // simplified() reduces runs of blanks to one, so the check does not depend on the spacing
        // between arguments. The order is load reference, client, customer, delivery order, the
        // last three read from the chosen row.
        EXPECT_TRUE(select[0].simplified().contains("N'TR1', N'CORAL', N'STYLEHUB', N'DO1'")) << select[0].toStdString();
        const QStringList data = db.callsTo("sales_order_despatch_data_update");
        const QStringList transport = db.callsTo("sales_order_transport_order_generate");
        // The count is exact, so a second write for the same order fails the test just as a
        // missing one does.
        EXPECT_EQ(data.size(), c.written ? 1 : 0);
        EXPECT_EQ(transport.size(), c.written ? 1 : 0);
        // The lists are empty in the other two cases, and reading element 0 of them would be out
        // of range.
        if (c.written) {
            EXPECT_TRUE(data[0].simplified().contains("N'CORAL', N'SO1'")) << data[0].toStdString();
            EXPECT_TRUE(transport[0].simplified().contains("N'CORAL', N'TR1'")) << transport[0].toStdString();
            // The transport order is expected with fixed times, 10:00 and 15:00, the load
            // reference repeated among the arguments, and NULL where there is no value.
            EXPECT_TRUE(transport[0].simplified().contains("N'10:00', N'TR1', NULL, NULL, N'15:00', NULL, NULL, N'TR1'"))
                << transport[0].toStdString();
        }
        // Comparing with the flag checks both directions: the refusal must appear for -1 and must
        // not appear for 0 or 1.
        EXPECT_EQ(messages.texts().join(u'|').contains("is on load TR0"), c.refusalShown);
        // Two calls make one reload of both lists. It is expected after a refusal too, so the
        // screen shows what the server holds.
        EXPECT_EQ(db.callsTo("get_loadref_do2").size(), 2) << "both lists reloaded";
    }
}

// After an order is put on the load the next waiting one is not chosen in
// its place: a second press of ">" (a scanner's Enter on the focused button)
// asks for a choice and puts nothing on the load.
TEST_F(frmTruckLoadingTest, ASecondPressAfterAnOrderJoinedPutsNoOtherOnTheLoad)
{
    rows(ctl<FlexGrid>(form, "grdUnSelected"), {{"DO1", "SO1"}, {"DO2", "SO2"}});
    ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(QStringLiteral("TR1"));
    db.answer("truckload_do_select", {"SQLstatus", "sqlmsg", "sqlmsg2", "client", "order_no"},
              {{0, "", "", "CORAL", "SO1"}});
    // After the first press DO2 alone waits and DO1 is on the load. Both lists therefore have a
    // row that could be taken by mistake in the presses that follow.
    db.answer("get_loadref_do2", kOrderColumns, {{"CORAL", "DO2", "", "STYLEHUB", "SO2", ""}});
    db.answer("get_loadref_do2", kOrderColumns, {{"CORAL", "DO1", "", "STYLEHUB", "SO1", ""}});
    ctl<FlexGrid>(form, "grdUnSelected")->setRow(1);
    form->cmdSelect_Click();
    ASSERT_EQ(db.callsTo("truckload_do_select").size(), 1);
    // Heading plus DO2. If the waiting list were empty, the second press would have nothing to
    // take and the test would prove nothing.
    ASSERT_EQ(ctl<FlexGrid>(form, "grdUnSelected")->Rows(), 2) << "DO2 still waits";
    // Only the messages are cleared. The recorded calls stay, so the count of truckload_do_select
    // must still be 1 after the second press.
    messages.clear();
    form->cmdSelect_Click();
    EXPECT_EQ(db.callsTo("truckload_do_select").size(), 1) << "nothing more put on the load";
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Please select one of the order."));
    messages.clear();
    // The same rule for the other direction: DO1 is in the loading list but was not clicked, so it
    // must stay on the load. value(0) gives an empty string when no message was shown, which fails
    // the comparison without a crash.
    form->cmdUnSelect_Click();
    EXPECT_TRUE(db.callsTo("truckload_do_unselect").isEmpty()) << "nothing taken off unchosen";
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Please select one of the order."));
}

TEST_F(frmTruckLoadingTest, UnselectShowsARefusal)
{
    rows(ctl<FlexGrid>(form, "grdSelected"), {{"DO1", "SO1"}});
    ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(QStringLiteral("TR1"));
    // The negative status is the refusal; its text is what the user has to see. The call itself
    // must still have been sent once, because the decision is the server's.
    db.answerStatus("truckload_do_unselect", -1, "Error! Load TR1 has left; its orders stay on it.");
    answerLists();
    ctl<FlexGrid>(form, "grdSelected")->setRow(1);
    form->cmdUnSelect_Click();
    ASSERT_EQ(db.callsTo("truckload_do_unselect").size(), 1);
    EXPECT_TRUE(messages.texts().join(u'|').contains("has left")) << messages.texts().join(u'|').toStdString();
}

TEST_F(frmTruckLoadingTest, SelectingWithoutALoadReferenceAsksForANewOne)
{
    rows(ctl<FlexGrid>(form, "grdUnSelected"), {{"DO1", "SO1"}});
    // The reply is queued before the press, since the question is asked while cmdSelect_Click is
    // running. With No, the select call is not made and the reference box stays empty.
    messages.answer(Msg::No);
    ctl<FlexGrid>(form, "grdUnSelected")->setRow(1);
    form->cmdSelect_Click();
    EXPECT_TRUE(db.callsTo("truckload_do_select").isEmpty());
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboLoadRef")->currentText().isEmpty());
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Create New Load Reference?"));

    messages.clear();
    messages.answer(Msg::Yes);
    // With Yes, the number answered here becomes the load reference and must appear in the select
    // call that follows in the same press.
    db.answer("get_next_seq", {"next_seq"}, {{"TR00000007"}});
    db.answer("truckload_do_select", {"SQLstatus", "sqlmsg", "sqlmsg2", "client", "order_no"},
              {{0, "", "", "CORAL", "SO1"}});
    answerLists();
    // The waiting row from the first half is used again, and it is chosen again before the second
    // press.
    ctl<FlexGrid>(form, "grdUnSelected")->setRow(1);
    form->cmdSelect_Click();
    const QStringList select = db.callsTo("truckload_do_select");
    ASSERT_EQ(select.size(), 1);
    EXPECT_TRUE(select[0].simplified().contains("N'TR00000007'")) << select[0].toStdString();
    // The argument under which the new number is drawn; searching all calls joined together avoids
    // depending on where in the sequence of calls it stands.
    EXPECT_TRUE(db.calls().join(u'|').contains("TRIP REFERENCE"));
}

TEST_F(frmTruckLoadingTest, TheScanTakesANewLoadReferenceOnlyWhenComplete)
{
    // The number is ready before the first key. If the form drew it too early, TR00000008 would
    // already be in the box after "D", and the checks before Return would fail.
    db.answer("get_next_seq", {"next_seq"}, {{"TR00000008"}});
    db.answer("truckload_do_select", {"SQLstatus", "sqlmsg", "sqlmsg2", "client", "order_no"},
              {{0, "", "", "CORAL", "SO2"}});
    answerLists();
    // Scanned character by character, as the scanner types it.
    pressInScan(Qt::Key_D, QStringLiteral("D"));
    pressInScan(Qt::Key_O, QStringLiteral("O"));
    pressInScan(Qt::Key_2, QStringLiteral("2"));
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboLoadRef")->currentText().isEmpty()) << "no number at a key of an unfinished scan";
    EXPECT_FALSE(db.calls().join(u'|').contains("TRIP REFERENCE"));
    // Return ends the scan: the number is drawn, the order is put on the load under it and the
    // scan box is emptied for the next order.
    pressInScan(Qt::Key_Return);
    EXPECT_EQ(ctl<LookupCombo>(form, "cboLoadRef")->currentText(), QStringLiteral("TR00000008"));
    const QStringList select = db.callsTo("truckload_do_select");
    ASSERT_EQ(select.size(), 1);
    // The third argument is NULL because a scan gives only the delivery order. Choosing from the
    // list sends the row's customer, STYLEHUB, in that place.
    EXPECT_TRUE(select[0].simplified().contains("N'TR00000008', N'CORAL', NULL, N'DO2'")) << select[0].toStdString();
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtScan")->text().isEmpty());

    // Unselect scanning takes the order off and draws no number.
    db.clearCalls();
    // Tab index 1 switches the scan box from putting orders on the load to taking them off.
    // Nothing else changes on the screen.
    ctl<QTabBar>(form, "tabScan")->setCurrentIndex(1);
    db.answerStatus("truckload_do_unselect", 0, "");
    answerLists();
    // The text is set in one go this time and ended with Tab, so both end keys are covered: Return
    // above and Tab here.
    ctl<QLineEdit>(form, "txtScan")->setText(QStringLiteral("DO2"));
    pressInScan(Qt::Key_Tab);
    EXPECT_EQ(db.callsTo("truckload_do_unselect").size(), 1);
    EXPECT_FALSE(db.calls().join(u'|').contains("TRIP REFERENCE"));
}

TEST_F(frmTruckLoadingTest, APreviewSavesNoLoadAndGeneratesNoInvoice)
{
    // One order has an invoice and one has none, so the preview has an existing invoice to show
    // and an order to report as not invoiced.
    rows(ctl<FlexGrid>(form, "grdSelected"), {{"DO1", "SO1", "IV1"}, {"DO2", "SO2", ""}});
    ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(QStringLiteral("TR1"));
    // Copies above zero in all four boxes ask for every document, so a save or an invoice left out
    // is not due to a count of 0.
    for (int i = 0; i < 4; ++i)
        ctl<QLineEdit>(form, qPrintable(QStringLiteral("txtCopy(%1)").arg(i)))->setText(QStringLiteral("2"));
    form->cmdPreview();
    EXPECT_TRUE(db.callsTo("truck_load_update").isEmpty());
    EXPECT_TRUE(db.callsTo("generate_invoice").isEmpty());
    // Manifest, carrier order, the one existing invoice and the summary are looked up.
    EXPECT_EQ(db.callsTo("report_template_get").size(), 4);
    EXPECT_TRUE(messages.texts().join(u'|').contains("Not invoiced yet: \n\n DO2"));
    EXPECT_TRUE(messages.texts().join(u'|').contains("when the load is printed (Print - F10)")) << "it says where to invoice";
    EXPECT_EQ(ctl<LookupCombo>(form, "cboLoadRef")->currentText(), QStringLiteral("TR1")) << "a previewed summary keeps the load";
    // Heading and both orders are still there. Printing the summary empties this list, but a
    // preview must not.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSelected")->Rows(), 3);
}

TEST_F(frmTruckLoadingTest, PrintingSavesTheLoadWithEachDocument)
{
    rows(ctl<FlexGrid>(form, "grdSelected"), {{"DO1", "SO1"}});
    ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(QStringLiteral("TR1"));
    // Three copies of the manifest still count as one save: the test expects three saves in all,
    // one each for manifest, carrier order and summary, not five.
    ctl<QLineEdit>(form, "txtCopy(0)")->setText(QStringLiteral("3"));
    ctl<QLineEdit>(form, "txtCopy(1)")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(form, "txtCopy(3)")->setText(QStringLiteral("1"));
    db.answerStatus("truck_load_update", 0, "");
    form->cmdPrint();
    const QStringList saves = db.callsTo("truck_load_update");
    // Has to stop the test when it fails, because the next lines read saves[0] to saves[2].
    ASSERT_EQ(saves.size(), 3);
    EXPECT_TRUE(saves[0].simplified().contains("N'WH01', N'TR1'") && saves[0].simplified().contains("N'MANIFEST'")) << saves[0].toStdString();
    EXPECT_TRUE(saves[1].simplified().contains("N'MANIFEST'")) << "the carrier order saves the manifest status";
    EXPECT_TRUE(saves[2].simplified().contains("N'SUMMARY'"));
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboLoadRef")->currentText().isEmpty()) << "after the summary the screen lets go of the load";
    // One row is the empty grid, without a heading or an order.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSelected")->Rows(), 1);

    // A refused save is shown; the empty grid then refuses the documents.
    db.clearCalls();
    db.clearAnswers();
    messages.clear();
    rows(ctl<FlexGrid>(form, "grdSelected"), {{"DO1", "SO1"}});
    ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(QStringLiteral("TR1"));
    // With the carrier order and the summary at 0, the manifest, still at 3 copies from above, is
    // the document whose save is refused.
    ctl<QLineEdit>(form, "txtCopy(1)")->setText(QStringLiteral("0"));
    ctl<QLineEdit>(form, "txtCopy(3)")->setText(QStringLiteral("0"));
    db.answerStatus("truck_load_update", -1, "Error! Load reference TR1 not found.");
    form->cmdPrint();
    EXPECT_TRUE(messages.texts().join(u'|').contains("Load reference TR1 not found"));
    messages.clear();
    rows(ctl<FlexGrid>(form, "grdSelected"), {});
    ctl<QLineEdit>(form, "txtCopy(3)")->setText(QStringLiteral("1"));
    form->cmdPrint();
    // One message each for the two documents that have copies, the manifest and the summary. The
    // carrier order is still at 0 and adds none.
    EXPECT_EQ(messages.texts().count(QStringLiteral("There is no sales order selected for loading.")), 2);
}

TEST_F(frmTruckLoadingTest, TheInvoiceRunGeneratesReproducesOrReportsEachOrder)
{
    // The three orders cover the three outcomes: DO1 gets a new invoice, DO2 already has IV2, and
    // DO3 cannot be invoiced.
    rows(ctl<FlexGrid>(form, "grdSelected"), {{"DO1", "SO1", ""}, {"DO2", "SO2", "IV2"}, {"DO3", "SO3", ""}});
    ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(QStringLiteral("TR1"));
    ctl<QLineEdit>(form, "txtCopy(2)")->setText(QStringLiteral("2"));
    const QStringList cols = {"SQLstatus", "sqlmsg", "sqlmsg2", "invoice_no"};
    // Answers are taken in call order, one for each order in the grid. A negative status is not
    // enough to call it a failure: DO2 comes back with IV2 and that invoice is printed, while DO3
    // comes back with no number and is reported.
    db.answer("generate_invoice", cols, {{0, "", "", "IV1"}});
    db.answer("generate_invoice", cols, {{-1, "Error! Delivery order DO2 is already invoiced.", "", "IV2"}});
    db.answer("generate_invoice", cols, {{-1, "Error! Delivery order DO3 has no line to invoice.", "", QVariant()}});
    // A single answer is enough here, since only the loading list is read again after the run.
    db.answer("get_loadref_do2", kOrderColumns, {});
    form->cmdPrint();
    const QStringList invoices = db.callsTo("generate_invoice");
    ASSERT_EQ(invoices.size(), 3);
    EXPECT_TRUE(invoices[0].simplified().contains("N'CORAL', N'SO1', N'DO1', NULL, N'CLERK1'")) << invoices[0].toStdString();
    // Two invoices are looked up, IV1 and IV2. The two copies do not double the count, and DO3 has
    // nothing to print.
    EXPECT_EQ(db.callsTo("report_template_get").size(), 2) << "the new invoice and the earlier one";
    EXPECT_EQ(db.callsTo("get_loadref_do2").size(), 1) << "the loading list is reloaded";
    EXPECT_TRUE(messages.texts().join(u'|').contains("Failed: \n\n DO3")) << messages.texts().join(u'|').toStdString();
}

TEST_F(frmTruckLoadingTest, TruckCapacityFromTheVehicle)
{
    ctl<QLineEdit>(form, "txtVehicle")->setText(QStringLiteral("TRK01"));
    // The room in cubic metres from the millimetres, exact: never a binary
    // tail or an exponent ("1e-09").
    const struct
    {
        // 2400 x 13600 x 2600 is 84864000000 cubic millimetres, divided by 1000000000 gives
        // 84.864. The smallest case, 1 x 1 x 1, must show all nine decimals. Weights are only
        // tidied: 24000.000 becomes 24000 and 0.30000 becomes 0.3.
        const char *width, *length, *height, *weight, *volume, *shownWeight;
    } cases[] = {{"2400", "13600", "2600", "24000", "84.864", "24000"},
                 {"300", "200", "35", "0.1", "0.0021", "0.1"},
                 {"1", "1", "1", "1234.5678", "0.000000001", "1234.5678"},
                 {"2435.5", "1200", "1000", "24000.000", "2.9226", "24000"},
                 {"1100", "1100", "1100", "0.30000", "1.331", "0.3"}};
    for (const auto &c : cases) {
        // Removes the previous truck's answer, so each round reads its own measurements.
        db.clearAnswers();
        db.answer("get_equipment", {"load_width", "load_length", "load_height", "load_weight", "Driver"},
                  {{c.width, c.length, c.height, c.weight, "RAJU"}});
        form->Get_Truck_Capacity();
        EXPECT_EQ(ctl<QLineEdit>(form, "txtTruckLoadVolume")->text(), QString::fromLatin1(c.volume)) << c.width;
        EXPECT_EQ(ctl<QLineEdit>(form, "txtTruckLoadWeight")->text(), QString::fromLatin1(c.shownWeight)) << c.weight;
    }
    EXPECT_EQ(form->loadDriver(), QStringLiteral("RAJU"));
    EXPECT_EQ(db.callsTo("get_equipment").value(0), QStringLiteral("get_equipment 'TRUCK',  N'TRK01'"));

    // The same truck read again (the lists reloaded after an order joined)
    // keeps the driver the load holds; another truck proposes its own.
    const struct
    {
        // The rows depend on their order and on the loop above, which left RAJU as driver of
        // TRK01. Reading TRK01 again with TOM keeps RAJU; changing to TRK02 takes TOM.
        const char *vehicle, *truckDriver, *loadDriver;
    } reads[] = {{"TRK01", "TOM", "RAJU"}, {"TRK02", "TOM", "TOM"}};
    for (const auto &r : reads) {
        db.clearAnswers();
        db.answer("get_equipment", {"load_width", "load_length", "load_height", "load_weight", "Driver"},
                  {{"1", "1", "1", "1", r.truckDriver}});
        ctl<QLineEdit>(form, "txtVehicle")->setText(QString::fromLatin1(r.vehicle));
        form->Get_Truck_Capacity();
        EXPECT_EQ(form->loadDriver(), QString::fromLatin1(r.loadDriver)) << r.vehicle;
    }

    // An unknown truck shows no capacity (never the previous truck's) and
    // keeps the driver; a blank vehicle reads nothing and shows none either.
    db.clearAnswers();
    // An answer without rows stands for a truck the server does not know. The capacity left by
    // TRK02 must disappear, but TOM stays.
    db.answer("get_equipment", {"load_width"}, {});
    ctl<QLineEdit>(form, "txtVehicle")->setText(QStringLiteral("NOSUCH"));
    form->Get_Truck_Capacity();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTruckLoadVolume")->text(), QString());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTruckLoadWeight")->text(), QString());
    EXPECT_EQ(form->loadDriver(), QStringLiteral("TOM"));
    db.clearCalls();
    // A capacity is planted first, so the blank result shows that the form cleared the box and did
    // not merely find it empty.
    ctl<QLineEdit>(form, "txtTruckLoadVolume")->setText(QStringLiteral("84.864"));
    ctl<QLineEdit>(form, "txtVehicle")->clear();
    form->Get_Truck_Capacity();
    EXPECT_TRUE(db.callsTo("get_equipment").isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTruckLoadVolume")->text(), QString());
}

TEST_F(frmTruckLoadingTest, AnUnknownClientShowsNoName)
{
    db.answer("client_master_field_get", {"data_string"}, {{"Acme Foods"}});
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form->cboClient_LostFocus();
    // Makes sure a name is present before the unknown client is tried, otherwise an empty box
    // would prove nothing.
    ASSERT_EQ(ctl<QLineEdit>(form, "txtClient")->text(), "Acme Foods");
    // With no answer left, the lookup for NOSUCH finds nothing, and the earlier name must not
    // remain beside the new code.
    db.clearAnswers();
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("NOSUCH"));
    form->cboClient_LostFocus();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtClient")->text(), "");
}

TEST_F(frmTruckLoadingTest, GetNeedsAWarehouseAndClearStartsAFreshLoad)
{
    // Only the warehouse is missing, as the client from SetUp is still filled. The list must not
    // be read without it.
    ctl<LookupCombo>(form, "cboWarehouse")->setCurrentText(QString());
    form->cmdGet();
    EXPECT_TRUE(db.callsTo("get_loadref_do2").isEmpty());
    EXPECT_TRUE(messages.texts().join(u'|').contains("Please specify select options."));

    ctl<LookupCombo>(form, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("STYLEHUB"));
    ctl<QLineEdit>(form, "txtCarrier")->setText(QStringLiteral("CARR1"));
    ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(QStringLiteral("TR1"));
    // The carrier is not stored: Clear asks first; Yes drops it.
    messages.clear();
    messages.answer(Msg::Yes);
    form->cmdClear();
    // The joined text equals the question exactly, so this also shows that no second message
    // appeared.
    EXPECT_EQ(messages.texts().join(u'|'), QStringLiteral("Changes may be lost when cleared. Proceed?"));
    // Clear keeps the warehouse and the customer for the next load, but drops the carrier and the
    // load reference.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboWarehouse")->currentText(), QStringLiteral("WH01"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCustomer")->currentText(), QStringLiteral("STYLEHUB"));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtCarrier")->text().isEmpty());
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboLoadRef")->currentText().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDespatchDate")->text(), QDate::currentDate().toString(Program().Short_Date_Format));
    EXPECT_TRUE(form->loadAWB().isEmpty());
}

// A load reference lookup that chooses nothing keeps the reference and
// fetches nothing.
TEST_F(frmTruckLoadingTest, ALoadReferenceLookupThatChoosesNothingKeepsTheLoad)
{
    ctl<LookupCombo>(form, "cboLoadRef")->setCurrentText(QStringLiteral("TR1"));
    ctl<LookupCombo>(form, "cboLoadRef")->showPopup(); // the lookup answers no row
    EXPECT_EQ(ctl<LookupCombo>(form, "cboLoadRef")->currentText(), QStringLiteral("TR1"));
    // One lookup call shows that the popup did ask the server, so the unchanged reference is the
    // result of an empty choice and not of a popup that never ran.
    EXPECT_EQ(db.callsTo("frmPopupHelp_grid_get").size(), 1);
    EXPECT_TRUE(db.callsTo("get_loadref_do2").isEmpty());
}

TEST_F(frmTruckLoadingTest, CopyCountersStayBetweenZeroAndNine)
{
    // The index of a copy box decides its document, and other tests rely on it: 0 manifest, 1
    // carrier order, 2 invoice, 3 summary.
    const char *tags[4] = {"MANIFEST", "CARRIER", "INVOICE", "SUMMARY"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Tag(ctl<QLineEdit>(form, qPrintable(QStringLiteral("txtCopy(%1)").arg(i)))), QString::fromLatin1(tags[i]));
    // At 9 an upward step changes nothing, and the next downward step gives 8, so no step beyond
    // the limit is remembered.
    ctl<QLineEdit>(form, "txtCopy(0)")->setText(QStringLiteral("9"));
    form->udnCopy_UpClick(0);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCopy(0)")->text(), QStringLiteral("9"));
    form->udnCopy_DownClick(0);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCopy(0)")->text(), QStringLiteral("8"));
    ctl<QLineEdit>(form, "txtCopy(1)")->setText(QStringLiteral("0"));
    form->udnCopy_DownClick(1);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCopy(1)")->text(), QStringLiteral("0"));
    // Text that is not a number counts as 0, so one step up gives 1.
    ctl<QLineEdit>(form, "txtCopy(2)")->setText(QStringLiteral("x"));
    form->udnCopy_UpClick(2);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCopy(2)")->text(), QStringLiteral("1"));

    // The arrows themselves: each press steps the box beside them once and
    // they stay ready for the next press.
    ctl<QLineEdit>(form, "txtCopy(3)")->setText(QStringLiteral("2"));
    ctl<QSpinBox>(form, "udnCopy(3)")->stepUp();
    ctl<QSpinBox>(form, "udnCopy(3)")->stepUp();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCopy(3)")->text(), QStringLiteral("4"));
    ctl<QSpinBox>(form, "udnCopy(3)")->stepDown();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCopy(3)")->text(), QStringLiteral("3"));
    // The count is kept in the text box, which went 2, 3, 4, 3, while the spin box returns to 0
    // after each step. If it kept its own value it could reach an end of its range and stop
    // answering one arrow.
    EXPECT_EQ(ctl<QSpinBox>(form, "udnCopy(3)")->value(), 0);
}

} // namespace
