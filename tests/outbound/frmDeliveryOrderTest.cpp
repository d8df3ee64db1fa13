// The despatch and delivery confirmation screens over scripted answers:
// joining and leaving the load, the frame double click, pallet saves before
// generation, the session number, and the confirmation cases.
#include "outbound/SalesOrderRules.h"
#include "outbound/frmDeliveryConfirm.h"
#include "outbound/DespatchRepackPage.h"
#include "outbound/frmDeliveryOrder.h"
#include "outbound/DespatchData.h"
#include "outbound/frmDespatchPallet.h"
#include "outbound/frmQueryDelivery.h"

#include "core/DateBoxes.h"
#include "core/DialogExchange.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "pickers/PickerSession.h"
#include "session/frmPopupDate2.h"
#include "PackingFixture.h"
#include "support/GridLayoutAnswer.h"
#include "support/NamedControl.h"
#include "support/SignedOnFixture.h"
#include "support/UiDriver.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

const QStringList kDeliveryStatus = {"SQLstatus", "sqlmsg", "sqlmsg2"};

// The base fixture for the screen tests. It signs on a fixed clerk, so a call that carries the
// user can be checked against the literal CLERK1, and the script of database answers, the recorded
// calls and the recorded message boxes come from SignedOnFixture below it.
class ScreenTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        // The base runs first and the session is filled after it, so the clerk set here is the one
        // the screens see.
        SignedOnFixture::SetUp();
        // Starts from a default session, so a field not set below holds its default and not what
        // an earlier test left in this shared object.
        session = SessionData();
        session.User_ID = QStringLiteral("CLERK1");
        session.AccessLvl = 50;
        session.Signed_On = true;
        // Empties the picker values as well, since they live outside the fixture and would
        // otherwise carry over from one test to the next.
        pickers::setSessionValuesForTest({});
    }
};

// Builds the despatch screen with client ACME already typed and cleared for a new load, without
// showing it. Tests fill the grids themselves, call the form's handlers directly and then read
// back the calls recorded by db and the boxes recorded by messages.
class frmDeliveryOrderTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The client typed is on file (an unknown one reads nothing).
        db.answer("client_master_field_get", {"data_string"}, {{"Acme Foods"}});
        form = std::make_unique<frmDeliveryOrder>();
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        // The clear comes after the client is typed, so the tests start from the state the screen
        // has between two loads.
        form->Clear4NextDespatch();
        // Forgets the calls sent while setting up, so a test that expects one call counts its own.
        // The scripted client name above is an answer, not a call, and is not meant to go with
        // them.
        db.clearCalls();
    }
    void TearDown() override
    {
        // The form goes before the base is torn down, so it is destroyed while the fixture it was
        // built on still stands.
        form.reset();
        ScreenTest::TearDown();
    }

    // Pending orders: {mark, order, customs flag, permit}.
    void orders(const QList<QStringList> &rows)
    {
        // Writes straight into the grid, with no list read from the database. The column numbers
        // are a contract with the screen's handlers: 0 is the mark, 2 the order, 7 the customs
        // flag and 8 the permit. Column 3 gets the same customer for every order.
        FlexGrid *g = ctl<FlexGrid>(form, "grdSO");
        g->setCols(14);
        g->setFixedRows(1);
        // Row 0 is the heading, so two orders make three rows and rows[0] lands in grid row 1.
        g->setRows(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r) {
            g->setTextMatrix(r + 1, 0, rows[r][0]);
            g->setTextMatrix(r + 1, 2, rows[r][1]);
            g->setTextMatrix(r + 1, 3, QStringLiteral("FAIRMART"));
            g->setTextMatrix(r + 1, 7, rows[r][2]);
            g->setTextMatrix(r + 1, 8, rows[r][3]);
        }
    }

    std::unique_ptr<frmDeliveryOrder> form;
};

// One double click on a single order: the state before it, the scripted answers, and what must
// have been sent, shown and marked afterwards. The fields are filled by position in the table, so
// a new one must be added to each row in the same place.
struct JoinCase
{
    const char *what;
    const char *mark, *customs, *permit;
    int inProgress;       // work_in_progress_check nCount
    int serialStatus;     // despatch_serial_check
    QList<int> answers;   // to the questions
    // A case can be sent and still leave the mark alone: a refusal by update_load_summary comes
    // after the call, a failed check comes before it.
    bool sent;            // update_load_summary sent
    const char *answerMark; // its sqlmsg ("" for a refusal)
    const char *shown;    // a box text that must appear ("" none expected)
    const char *newMark;  // column 0 afterwards
    bool withSession;     // sent with the session number (else NULL)
};

// Delivery Orders open with the client the user worked with last, as Sales
// Orders and Receipts do, and list its orders under the filter; with none,
// the client box stays empty and no orders are listed.
TEST_F(ScreenTest, DeliveryOrdersOpenWithTheCurrentClientAndListItsOrders)
{
    // The empty name is the second case: it must leave the box empty and list no orders, even
    // though the client name answer is scripted for it too.
    for (const char *current : {"ACME", ""}) {
        SCOPED_TRACE(current);
        pickers::setCurrentClient(QString::fromLatin1(current));
        db.clearCalls();
        db.answer("client_master_field_get", {"data_string"}, {{"Acme Foods"}});
        frmDeliveryOrder form;
        // Load is called directly, so the test needs no visible window.
        form.Load();
        EXPECT_EQ(ctl<LookupCombo>(&form, "cboClient")->currentText().toStdString(), current);
        const QStringList listed = db.callsTo("so_pending_delivery_get");
        // The expected count follows from the name: "ACME" starts with a character and gives 1,
        // the empty string starts with its terminating zero and gives 0.
        EXPECT_EQ(listed.size(), *current ? 1 : 0) << db.calls().join(u'\n').toStdString();
        if (*current)
            EXPECT_TRUE(listed.value(0).contains(QStringLiteral("N'ACME'"))) << listed.value(0).toStdString();
    }
    pickers::setCurrentClient(QString());
}

TEST_F(frmDeliveryOrderTest, JoiningAndLeavingTheLoad)
{
    // The checks stop a joining order before anything is sent, and a Yes to the work in progress
    // question lets it go on. The case already in the load has answers that would stop a joining
    // (5 in progress, serial status -1), yet it must be sent, which shows that leaving skips the
    // checks.
    const JoinCase cases[] = {
        {"customs without permit", "", "Y", "", 0, 0, {}, false, "", "Customs Permit Required.", "", false},
        {"customs with permit", "", "Y", "P-1", 0, 0, {}, true, "Y", "", "Y", true},
        {"work in progress, No", "", "N", "", 2, 0, {Msg::No}, false, "", "Order is not completely fulfilled / Picked. Continue?", "", false},
        {"work in progress, Yes", "", "N", "", 2, 0, {Msg::Yes}, true, "Y", "", "Y", true},
        {"serials missing", "", "N", "", 0, -1, {}, false, "", "Error! Serial numbers missing", "", false},
        {"already in: leaves without checks", "Y", "N", "", 5, -1, {}, true, "N", "", "N", false},
        {"refused: the mark stays", "", "N", "", 0, 0, {}, true, "", "Error! Sales order SO1 is in despatch load", "", true},
    };
    for (const JoinCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Answers, calls and boxes are emptied for each case, so a queued answer the case before
        // did not use cannot be served to this one.
        db.clearAnswers();
        db.clearCalls();
        messages.clear();
        orders({{c.mark, "SO1", c.customs, c.permit}});
        db.answer("work_in_progress_check", {"nCount"}, {{c.inProgress}});
        db.answerStatus("despatch_serial_check", c.serialStatus, c.serialStatus ? "Error! Serial numbers missing for item X." : "");
        // An empty answerMark stands for a refusal and is scripted as status -1. For a case
        // stopped by a check this answer stays unused, and the count of sent calls shows that.
        if (QString::fromLatin1(c.answerMark).isEmpty())
            db.answerStatus("update_load_summary", -1, "Error! Sales order SO1 is in despatch load OTHER.");
        else
            db.answerStatus("update_load_summary", 0, c.answerMark);
        db.answer("despatch_sodetail_get", {"Mark"}, {});
        for (int a : c.answers)
            messages.answer(a);
        // The handler works on the grid's current row, so the row is chosen before the double
        // click is called.
        ctl<FlexGrid>(form, "grdSO")->setRow(1);
        form->grdSO_DblClick();
        const QStringList sent = db.callsTo("update_load_summary");
        EXPECT_EQ(sent.size(), c.sent ? 1 : 0);
        if (c.sent) {
            // This local is the load's session number and hides the signed-on session object that
            // SetUp fills.
            const QString session = form->sessionNo();
            // Compared with the expectation in both directions: an order that joins must carry the
            // quoted number, and one that leaves must not, so a number sent while leaving fails as
            // well.
            EXPECT_EQ(sent.value(0).contains(QStringLiteral("'") + session + QStringLiteral("'")), c.withSession)
                << sent.value(0).toStdString();
        }
        // For an order already marked, the right mark at the end is not enough: the work in
        // progress check must not even have been asked.
        if (QString::fromLatin1(c.mark) == u"Y") {
            EXPECT_TRUE(db.callsTo("work_in_progress_check").isEmpty());
        }
        if (*c.shown) {
            EXPECT_TRUE(messages.texts().join(u'\n').contains(QString::fromLatin1(c.shown)))
                << messages.texts().join(u'\n').toStdString();
        }
        EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), QString::fromLatin1(c.newMark));
    }
}

TEST_F(frmDeliveryOrderTest, TheFrameDoubleClickTogglesEveryRowWithItsOwnChecks)
{
    // One row for each way through: SO1 is in the load and leaves, SO2 needs a permit it does not
    // have and is stopped, SO3 joins. The two calls expected below are those of SO1 and SO3.
    orders({{"Y", "SO1", "N", ""}, {"", "SO2", "Y", ""}, {"", "SO3", "N", ""}});
    db.answer("work_in_progress_check", {"nCount"}, {{0}});
    db.answerStatus("despatch_serial_check", 0);
    // The two answers are served in the order they are queued, which must match the rows: N for
    // SO1 leaving, then Y for SO3 joining. SO2 uses up none, as it is stopped before the call.
    db.answerStatus("update_load_summary", 0, "N");
    db.answerStatus("update_load_summary", 0, "Y");
    db.answer("despatch_sodetail_get", {"Mark"}, {});
    // Read before the toggle, so the check at the end can show that the frame has the same caption
    // afterwards.
    const QString caption = ctl<QGroupBox>(form, "fraSOlist")->title();
    form->fraSOlist_DblClick();
    const QStringList sent = db.callsTo("update_load_summary");
    ASSERT_EQ(sent.size(), 2) << "the customs order without permit is not sent";
    EXPECT_TRUE(sent[0].contains(QStringLiteral("'SO1'")) && sent[0].contains(QStringLiteral("NULL")));
    EXPECT_TRUE(sent[1].contains(QStringLiteral("'SO3'")) && sent[1].contains(form->sessionNo()));
    // The count of one also fixes the order of the checks: SO1 leaves without them and SO2 stops
    // at the missing permit before the serial check, which leaves SO3.
    EXPECT_EQ(db.callsTo("despatch_serial_check").size(), 1) << "checks only for the order joining";
    EXPECT_EQ(ctl<QGroupBox>(form, "fraSOlist")->title(), caption);
}

TEST_F(frmDeliveryOrderTest, PalletSaveStopsAtARefusedRowAndReportsIt)
{
    FlexGrid *g = ctl<FlexGrid>(form, "grdPallet");
    g->setCols(13);
    g->setFixedRows(1);
    g->setRows(3);
    // Two pallets of the same order, P1 marked for the load and P2 not. Both rows are sent by a
    // save that succeeds: the marked one with the session number, the unmarked one with nulls in
    // its place.
    for (int r = 1; r <= 2; ++r) {
        g->setTextMatrix(r, 0, r == 1 ? "Y" : "N");
        g->setTextMatrix(r, 1, "ACME");
        g->setTextMatrix(r, 2, "SO1");
        g->setTextMatrix(r, 5, QStringLiteral("P%1").arg(r));
        // The suffix in column 6 is joined to the pallet in column 5 when sent, so P1 with suffix
        // 0 goes out as P10 and P2 as P20.
        g->setTextMatrix(r, 6, "0");
    }
    db.answerStatus("upd_despatch_delivery", -1, "Error! Pallet P1 holds no picks of sales order SO1.");
    EXPECT_FALSE(form->Update_Load_Pallets());
    const QStringList sent = db.callsTo("upd_despatch_delivery");
    // One call for two rows: the save stops at the refused P1 and does not try P2.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith(QStringLiteral("upd_despatch_delivery   N'SO1'"))) << sent[0].toStdString();
    EXPECT_TRUE(sent[0].contains(QStringLiteral("N'P10',  N'") + form->sessionNo() + u'\'')) << sent[0].toStdString();
    EXPECT_FALSE(messages.texts().contains(QStringLiteral("Pallets updated.")));
    EXPECT_EQ(db.transactionLog(), (QStringList{"begin", "rollback"})) << "nothing of the refused save is kept";

    // The refusal is taken out before the second save, so the one success scripted below serves
    // both rows.
    db.clearAnswers();
    db.clearCalls();
    db.answerStatus("upd_despatch_delivery", 0, "ok");
    EXPECT_TRUE(form->Update_Load_Pallets());
    const QStringList all = db.callsTo("upd_despatch_delivery");
    ASSERT_EQ(all.size(), 2);
    // The row without a mark is still sent, which is how a pallet is taken out of the load: nulls
    // where the marked row has its load data, and the clerk at the end.
    EXPECT_TRUE(all[1].contains(QStringLiteral("N'P20', null, null, null, null, null, null,  N'CLERK1'"))) << all[1].toStdString();
}

// Every answer row of the generation counts: one refused order, or a row
// whose status is no number, refuses the load and keeps it.
TEST_F(frmDeliveryOrderTest, ARefusedGenerationKeepsTheLoad)
{
    struct Case
    {
        const char *what;
        QList<QVariantList> answer;
        const char *shown;
    } cases[] = {
        {"the only order refused", {{-1, "Customs Permit Required.", "SO1", ""}}, "Customs Permit Required."},
        {"the second order refused",
         {{0, "generated", "SO1", "DO1"}, {-2, "Error! SO2 has no picks.", "SO2", ""}},
         "Error! SO2 has no picks."},
        {"a status that is no number", {{"", "Error! no status", "SO1", ""}}, "Error! no status"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.clearAnswers();
        db.clearCalls();
        messages.clear();
        orders({{"Y", "SO1", "N", ""}});
        // No pallet rows are listed, so there is no pallet save to refuse and the run reaches
        // generate_do.
        db.answer("despatch_sodetail_get", {"Mark"}, {});
        db.answer("generate_do", {"SQLstatus", "sqlmsg", "sqlmsg2", "delivery_order_no"}, c.answer);
        // Kept from before the print, as a load that was dropped would show up as a changed
        // session number.
        const QString session = form->sessionNo();
        // Box 2 holds the copies of the delivery order. With every copies box at 0 the print would
        // end at the message about the missing report and generate nothing.
        ctl<QLineEdit>(form, "txtCopy(2)")->setText("1");
        form->cmdPrint();
        EXPECT_EQ(db.callsTo("generate_do").size(), 1);
        EXPECT_TRUE(messages.texts().join(u'\n').contains(QString::fromLatin1(c.shown)))
            << messages.texts().join(u'\n').toStdString();
        EXPECT_FALSE(messages.texts().contains(QStringLiteral("Pallets updated.")))
            << "no success is said before the refusal";
        EXPECT_TRUE(db.callsTo("clear_incompleted_despatch").isEmpty()) << "the load is kept";
        EXPECT_TRUE(db.callsTo("delivery_load_summary_get").isEmpty()) << "nothing is printed";
        EXPECT_EQ(form->sessionNo(), session);
        // The mark in the list must survive too, so the clerk can correct the order and print the
        // same load again.
        EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), "Y");
    }
}

// A preview of delivery orders makes them (numbered, marked printed): it
// says so first, and a No changes nothing.
TEST_F(frmDeliveryOrderTest, APreviewSaysFirstThatItMakesTheDeliveryOrders)
{
    // Both answers run over the same scripted success, so the difference in the calls comes from
    // the answer alone.
    const struct { int answer; bool made; } cases[] = {{Msg::No, false}, {Msg::Yes, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.made ? "Yes" : "No");
        db.clearAnswers();
        db.clearCalls();
        messages.clear();
        orders({{"Y", "SO1", "N", ""}});
        db.answer("despatch_sodetail_get", {"Mark"}, {});
        db.answer("generate_do", {"SQLstatus", "sqlmsg", "sqlmsg2", "delivery_order_no"}, {{0, "generated", "SO1", "DO1"}});
        // Asks for one delivery order and no labels or packing lists, whatever the boxes held
        // after the case before.
        for (int i = 0; i < 3; ++i)
            ctl<QLineEdit>(form, qPrintable(QStringLiteral("txtCopy(%1)").arg(i)))->setText(i == 2 ? "1" : "0");
        messages.answer(c.answer);
        form->cmdPreview();
        ASSERT_FALSE(messages.boxes().isEmpty());
        // The first box is examined because a Yes goes on to generate and further boxes may
        // follow. The warning has to come before them.
        EXPECT_TRUE(messages.boxes().first().text.contains("marked as printed")) << messages.boxes().first().text.toStdString();
        EXPECT_EQ(db.callsTo("generate_do").size(), c.made ? 1 : 0);
        if (!c.made) {
            EXPECT_TRUE(db.callsTo("upd_despatch_delivery").isEmpty()) << "a No sends nothing";
            EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), "Y") << "the load is kept";
        }
    }
}

// Print or preview with every copies box at 0 says which boxes choose what
// is printed, the cursor then in the first of them; nothing is made.
TEST_F(frmDeliveryOrderTest, NoCopiesToPrintSaysWhichCopiesToSet)
{
    orders({{"Y", "SO1", "N", ""}});
    for (int i = 0; i < 3; ++i)
        ctl<QLineEdit>(form, qPrintable(QStringLiteral("txtCopy(%1)").arg(i)))->setText("0");
    // Print and preview must give the same message. No answer is queued, since the box is a notice
    // and not a question.
    for (const bool preview : {false, true}) {
        messages.clear();
        preview ? form->cmdPreview() : form->cmdPrint();
        ASSERT_EQ(messages.boxes().size(), 1);
        // Text and title are searched together, so the check does not depend on which of the two
        // holds the heading and which the names of the copies.
        const QString said = messages.boxes().first().text + u' ' + messages.boxes().first().title;
        EXPECT_TRUE(said.contains(QLatin1String("No Report specified."))) << said.toStdString();
        EXPECT_TRUE(said.contains(QLatin1String("Despatch Label")) && said.contains(QLatin1String("Packing List"))
                    && said.contains(QLatin1String("Delivery Order")) && said.contains(QLatin1String("copies")))
            << "the copies to set are not named: " << said.toStdString();
        // The calls are not cleared between the two rounds, so after the second one this covers
        // both print and preview.
        EXPECT_TRUE(db.callsTo("generate_do").isEmpty());
    }
}

// The Delivery Address page shows the order's own address, a delivery
// code's address replaces the address lines but not the order's phone,
// contact and remarks, and the save sends every field in its place.
TEST_F(frmDeliveryOrderTest, DeliveryAddressLoadsTakesACodesAddressAndSavesEveryField)
{
    // The page works from the order, the client and the customer on the screen, so these are in
    // place before its tab is opened.
    ctl<QLineEdit>(form, "txtSalesOrder")->setText("SO1");
    ctl<LookupCombo>(form, "cboCustomer")->addItem("FAIRMART");
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentIndex(0);
    // The address of code D2 differs from the order's own in each part, as Depot against Fair
    // Mart, so the checks below can tell which of the two is on the screen.
    db.answer("get_customer_delivery",
              {"delivery", "DELIVER_TO", "deliver_street", "deliver_building", "deliver_street3", "deliver_town",
               "deliver_state", "deliver_country", "deliver_postcode"},
              {{"D2", "Depot", "9 Dock Rd", "Shed 4", "Gate B", "Portville", "PV", "MY", "999"}});
    // The order also has code D2. Opening the page must not replace the order's address with the
    // code's: that waits until the code is chosen.
    db.answer("get_sales_order2",
              {"Dlvr_code", "delivery_date", "dlvr_to", "dlvr_street", "dlvr_bldg", "dlvr_street3", "dlvr_town",
               "dlvr_state", "dlvr_country", "dlvr_postcode", "telephone", "Contact", "Remarks"},
              {{"D2", "2027-03-05", "Fair Mart", "1 Main St", "Blk 2", "Lvl 3", "Springfield", "ST", "SG", "123456",
                "555-1", "Ann", "Back door"}});
    // Changing the tab is what loads the page, so both answers have to be scripted before this
    // line.
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(2); // "Delivery Address"
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDlvr_to")->text(), "Fair Mart") << "the order's own address, not its code's";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDlvr_State")->text(), "ST");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRemarks")->text(), "Back door");

    // Stands for the clerk choosing the code: the address lines now come from D2, while the phone,
    // contact and remarks stay those of the order.
    form->cboDlvr_Code_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDlvr_to")->text(), "Depot");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDlvr_PostCode")->text(), "999");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPhone")->text(), "555-1") << "the order's phone stays";

    db.clearCalls();
    db.answerStatus("update_delivery_info", 0, "saved");
    form->cmdSave();
    const QStringList saves = db.callsTo("update_delivery_info");
    ASSERT_EQ(saves.size(), 1);
    // The order of the arguments is the point here. The third street line (Gate B) and the state
    // (PV) come last, after the user, and not beside the street and the town. The address is the
    // code's, while 555-1, Ann and Back door are still the order's.
    EXPECT_EQ(callArgs(saves[0]),
              (QStringList{"ACME", "FAIRMART", "SO1", "D2", "2027-03-05", "Depot", "9 Dock Rd", "Shed 4", "Portville",
                           "MY", "999", "555-1", "Ann", "Back door", "CLERK1", "Gate B", "PV"}));
}

// A clicked order carries only its own despatch data into the load: never
// the previous order's when its own cannot be read, and today's delivery
// date for a blank one.
TEST_F(frmDeliveryOrderTest, AClickedOrderNeverTakesThePreviousOrdersDespatchData)
{
    orders({{"", "SO1", "N", ""}, {"", "SO2", "N", ""}});
    const QStringList columns = {"SQLstatus", "sqlmsg", "sqlmsg2", "Carrier", "Container", "Vehicle", "Driver",
                                 "ETD", "delivery_date", "awb_no", "hawb_no", "bl_no", "VESSEL", "ship_mode"};
    // SO1 brings a full set of despatch data, so anything left over when SO2 is clicked can be
    // recognised.
    db.answer("get_sales_order", columns,
              {{0, "", "", "FASTCOURIER", "CONT1", "TRK01", "Sam", "2027-03-01", "2027-03-05", "AWB1", "", "", "", "AIR"}});
    ctl<FlexGrid>(form, "grdSO")->setRow(1);
    form->grdSO_Click();
    ASSERT_EQ(form->despatchData().value(despatchdata::Carrier), "FASTCOURIER");
    ASSERT_EQ(despatchdata::dateOf(form->despatchData(), despatchdata::DeliveryDate), QDate(2027, 3, 5));

    // Three ways in which SO2 gives no data of its own: its read is refused, it answers no row, or
    // it answers a row of blanks. They must all end with an empty carrier and airway bill and
    // today's date.
    struct Case
    {
        const char *what;
        QList<QVariantList> answer;
    } cases[] = {
        {"refused", {{-1, "Error! Sales order SO2 not found.", "", "", "", "", "", "", "", "", "", "", "", ""}}},
        {"no row", {}},
        {"blank values", {{0, "", "", "", "", "", "", "", "", "", "", "", "", ""}}},
    };
    // (The values put back stand for another order's: its click drops them.)
    messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has emptied the values, so SO1's are put back by hand. Without this the
        // later cases would pass even if a click left old data alone.
        form->despatchData()[despatchdata::Carrier] = QStringLiteral("FASTCOURIER");
        form->despatchData()[despatchdata::DeliveryDate] = despatchdata::dateValue(QDate(2027, 3, 5));
        db.clearAnswers();
        db.answer("get_sales_order", columns, c.answer);
        ctl<FlexGrid>(form, "grdSO")->setRow(2);
        form->grdSO_Click();
        EXPECT_EQ(form->despatchData().value(despatchdata::Carrier), "");
        EXPECT_EQ(form->despatchData().value(despatchdata::AWB), "");
        // Today stands in for a date that could not be read and for a blank one alike, and not the
        // 5 March put back above.
        EXPECT_EQ(despatchdata::dateOf(form->despatchData(), despatchdata::DeliveryDate), QDate::currentDate());
    }
}

// Despatch data given in the Despatch Data dialog for the order shown are
// the clerk's until the load's calls send them: Clear, Return and another
// order clicked each ask first ("Changes may be lost ..."), No keeps them and
// the order shown, Yes drops them. What joining the load sent (the
// transport) asks nothing more; what the screen never sends (an airway bill)
// still asks. Clear leaves nothing of the last order's despatch data for
// the next load.
TEST_F(frmDeliveryOrderTest, DespatchDataGivenAreAskedAboutBeforeClearReturnOrAnotherOrderDropsThem)
{
    namespace dd = despatchdata;
    // The answer has no airway bill column, so an airway bill found in the despatch data later can
    // only come from the dialog.
    const QStringList columns = {"SQLstatus", "sqlmsg", "sqlmsg2", "Carrier", "Container", "Vehicle"};
    // The form is really shown here, because the checks below use its visibility to tell whether
    // Return closed it.
    form->show();
    // The dialog left with Done after the values are given.
    const auto give = [this](const char *carrier, const char *awb) {
        db.answer("work_in_progress_check", {"nCount"}, {{0}});
        // The handler is registered before the dialog opens, because the click below does not
        // return until the dialog is closed.
        handleNextModal([carrier, awb](QWidget *w) {
            w->findChild<QComboBox *>(QStringLiteral("cboCarrier"))->setCurrentText(QString::fromLatin1(carrier));
            w->findChild<QLineEdit *>(QStringLiteral("txtAWB"))->setText(QString::fromLatin1(awb));
            w->findChild<QPushButton *>(QStringLiteral("cmdUpdate"))->click();
        });
        form->cmdDeliveryData_Click();
        ASSERT_EQ(form->despatchData().value(dd::AWB).toStdString(), awb);
    };
    // Clicks an order whose stored carrier is OLDCARRIER. The click is also one of the actions
    // that drop given values, so it is used both to set up a case and as the action under test.
    const auto showOrder = [this, &columns](int row) {
        db.answer("get_sales_order", columns, {{0, "", "", "OLDCARRIER", "", ""}});
        ctl<FlexGrid>(form, "grdSO")->setRow(row);
        form->grdSO_Click();
    };
    const struct
    {
        const char *what;
        // The action that would drop the values. It runs three times in a case: with nothing
        // given, then answered No, then answered Yes.
        std::function<void()> drop;
        const char *question;
        bool closes;
    } cases[] = {
        {"Clear", [this] { form->runCommand(QStringLiteral("cmdClear")); }, "Changes may be lost when cleared. Proceed?", false},
        {"another order", [&showOrder] { showOrder(2); }, "Changes may be lost when cleared. Proceed?", false},
        {"the order again", [&showOrder] { showOrder(1); }, "Changes may be lost when cleared. Proceed?", false},
        {"Return", [this] { form->close(); }, "Changes may be lost when closed. Proceed?", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        orders({{"", "SO1", "N", ""}, {"", "SO2", "N", ""}});
        showOrder(1);
        ASSERT_EQ(ctl<QLineEdit>(form, "txtSalesOrder")->text(), QStringLiteral("SO1"));
        messages.clear();
        // The first run has nothing to lose and must ask nothing, and no answer is queued for it.
        c.drop();
        EXPECT_TRUE(messages.texts().isEmpty()) << "nothing given, nothing asked: " << messages.texts().join(u'|').toStdString();
        // Return without a question has closed the screen, so it is shown again for the rest of
        // the case.
        if (!form->isVisible())
            form->show();
        // The first run may have cleared the list or moved to SO2, so the list is filled and SO1
        // shown again before values are given.
        orders({{"", "SO1", "N", ""}, {"", "SO2", "N", ""}});
        showOrder(1);

        // An ASSERT that fails inside the lambda leaves only the lambda. This wrapper makes the
        // test itself stop, so the questions are not checked without values given.
        ASSERT_NO_FATAL_FAILURE(give("FEDEX", "AWB-9"));
        messages.clear();
        messages.answer(Msg::No);
        c.drop();
        // The whole list of boxes is compared, so the question must come exactly once and with the
        // wording for this action: cleared for three of them, closed for Return.
        ASSERT_EQ(messages.texts(), QStringList{QString::fromLatin1(c.question)});
        EXPECT_TRUE(form->isVisible()) << "No keeps the screen";
        EXPECT_EQ(ctl<QLineEdit>(form, "txtSalesOrder")->text(), QStringLiteral("SO1")) << "No keeps the order shown";
        EXPECT_EQ(form->despatchData().value(dd::AWB), QStringLiteral("AWB-9")) << "No keeps the values given";
        EXPECT_EQ(form->despatchData().value(dd::Carrier), QStringLiteral("FEDEX"));

        messages.clear();
        messages.answer(Msg::Yes);
        // The same action again, now on the values that the No has kept, so they do not have to be
        // given a second time.
        c.drop();
        EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(c.question)});
        EXPECT_EQ(form->isVisible(), !c.closes) << "Yes goes on";
        // After Return there is no next load to look at, so the screen is shown again and the
        // checks of dropped values are passed over.
        if (c.closes) {
            form->show();
            continue;
        }
        EXPECT_TRUE(form->despatchData().value(dd::AWB).isEmpty()) << "Yes drops the values given";
        // Tested as not FEDEX instead of as empty, because a clicked order brings its own
        // OLDCARRIER while Clear leaves nothing.
        EXPECT_NE(form->despatchData().value(dd::Carrier), QStringLiteral("FEDEX"));
    }

    // Joined with the transport given: the transport is the load's now; the
    // airway bill, which no call of the screen sends, is still asked about.
    orders({{"", "SO1", "N", ""}});
    showOrder(1);
    // Gives a carrier but no airway bill, so all that was given is something the joining call
    // sends.
    ASSERT_NO_FATAL_FAILURE(give("FEDEX", ""));
    db.answerStatus("despatch_serial_check", 0);
    db.answerStatus("update_load_summary", 0, "Y");
    db.answer("despatch_sodetail_get", {"Mark"}, {});
    // Row 1 is still current from showOrder, and the work in progress answer of 0 comes from give,
    // so SO1 joins without a question.
    form->grdSO_DblClick();
    ASSERT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), QStringLiteral("Y"));
    messages.clear();
    // Clicking the order again would ask if FEDEX still counted as unsent.
    showOrder(1);
    EXPECT_TRUE(messages.texts().isEmpty()) << "the transport went with the load: " << messages.texts().join(u'|').toStdString();
    // The carrier given is the one the order already answered, so the airway bill AWB-10 is the
    // one value left to ask about.
    ASSERT_NO_FATAL_FAILURE(give("OLDCARRIER", "AWB-10"));
    messages.clear();
    messages.answer(Msg::No);
    // Answered No, so AWB-10 is still there for the second Clear below, which is answered Yes.
    form->runCommand(QStringLiteral("cmdClear"));
    EXPECT_EQ(messages.texts().size(), 1) << "the airway bill was never sent";

    // Clear answered Yes leaves nothing of the order's despatch data.
    messages.clear();
    messages.answer(Msg::Yes);
    form->runCommand(QStringLiteral("cmdClear"));
    // Route and driver are looked at too, although the test gave neither, so the check covers more
    // than the values it typed.
    for (const QString &key : {dd::Carrier, dd::Container, dd::Vehicle, dd::Route, dd::Driver, dd::AWB})
        EXPECT_TRUE(form->despatchData().value(key).isEmpty()) << key.toStdString();
}

TEST_F(frmDeliveryOrderTest, ALoadSummaryWithoutAnswerKeepsTheMark)
{
    orders({{"Y", "SO1", "N", ""}});
    // The columns are there but no row: the call was sent and nothing came back. This must not be
    // taken as the order having left, so its Y stays.
    db.answer("update_load_summary", {"SQLstatus", "sqlmsg"}, {});
    db.answer("despatch_sodetail_get", {"Mark"}, {});
    ctl<FlexGrid>(form, "grdSO")->setRow(1);
    form->grdSO_DblClick();
    EXPECT_EQ(db.callsTo("update_load_summary").size(), 1);
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), "Y");
}

TEST_F(frmDeliveryOrderTest, ARefusedPalletRowGeneratesNothingAndKeepsTheLoad)
{
    orders({{"Y", "SO1", "N", ""}});
    // The Pallet-Item page the generation passes through lists one marked pallet.
    db.answer("despatch_sodetail_get",
              {"Mark", "client", "order_no", "description", "item_no", "pallet", "suffix", "customer", "qty",
               "location", "lot_no", "expiry_date", "stock_id"},
              {{"Y", "ACME", "SO1", "Item", "ITEM", "P1", "0", "FAIRMART", 5, "A01", "", "", 1}});
    db.answerStatus("upd_despatch_delivery", -1, "Error! refused");
    // Taken before the print and compared after it, since a new number would mean the load had
    // been given up.
    const QString session = form->sessionNo();
    ctl<QLineEdit>(form, "txtCopy(2)")->setText("1");
    form->cmdPrint();
    // The pallets are saved before the orders are generated, so a refusal there must end the run
    // before the first generate_do.
    EXPECT_TRUE(db.callsTo("generate_do").isEmpty());
    EXPECT_TRUE(db.callsTo("clear_incompleted_despatch").isEmpty()) << "the load is kept";
    EXPECT_EQ(form->sessionNo(), session);
}

TEST_F(frmDeliveryOrderTest, UnpickLineAsksOnceForTheMarkedLines)
{
    ctl<QLineEdit>(form, "txtSalesOrder")->setText("SO1");
    db.answer("despatch_so_get", {"client"}, {});
    // The page and then its inner tab are opened before the grid is filled, so the rows below are
    // put into a page that is already open.
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(3);         // "Repacking"
    ctl<QTabBar>(form, "tabPickedOption")->setCurrentIndex(1); // "UnPick Line"
    FlexGrid *g = ctl<FlexGrid>(form, "grdSOPicked");
    g->setCols(14);
    g->setFixedRows(1);
    g->setRows(4);
    // Column 3 holds the order and column 13 the number that is sent for the line: 10, 20 and 30
    // for rows 1 to 3.
    for (int r = 1; r <= 3; ++r) {
        g->setTextMatrix(r, 3, "SO1");
        g->setTextMatrix(r, 13, QString::number(r * 10));
    }
    // A click marks the current row. Rows 1 and 3 are marked and row 2 is left out, so 20 must not
    // be among the calls.
    g->setRow(1);
    form->repackPage()->grdSOPicked_Click();
    g->setRow(3);
    form->repackPage()->grdSOPicked_Click();
    db.answerStatus("cancel_despatch_picked_line", 0, "Line unpicked.");
    // The No comes first because it keeps the marks. A Yes first would have unpicked the lines
    // before the other answer was tried.
    struct Case
    {
        int answer;
        int sent;
    } cases[] = {{Msg::No, 0}, {Msg::Yes, 2}};
    for (const Case &c : cases) {
        db.clearCalls();
        messages.clear();
        // One answer is queued for two marked lines: the question is asked for the lines together
        // and not for each.
        messages.answer(c.answer); // No keeps the marks for the second press
        form->cmdSave();
        const QStringList sent = db.callsTo("cancel_despatch_picked_line");
        EXPECT_EQ(sent.size(), c.sent);
        if (c.sent == 2) {
            EXPECT_TRUE(sent[0].contains("N'10'")) << sent[0].toStdString();
            EXPECT_TRUE(sent[1].contains("N'30'")) << sent[1].toStdString();
        }
    }
}

TEST(DespatchSession, TwoStartsWithinOneSecondNeverShareANumber)
{
    const QString a = salesorder::despatchSessionNo(QStringLiteral("CLERK1"));
    const QString b = salesorder::despatchSessionNo(QStringLiteral("CLERK1"));
    EXPECT_NE(a, b);
    // The user's 6 characters and 12 more, 18 in all. As the two calls follow each other at once,
    // a number made from the user and the time in whole seconds could be the same twice.
    EXPECT_EQ(a.size(), 6 + 12);
    EXPECT_TRUE(a.startsWith(QStringLiteral("CLERK1")));
}

// Confirmation -----------------------------------------------------------------

class frmDeliveryConfirmTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        form = std::make_unique<frmDeliveryConfirm>();
        db.answer("get_system_config", {"Cfg_Code", "cfg_value"}, {{"DELIVERY LOGSERVICE", "N"}});
        db.answer("client_parameter_tbl_get", {"param_value"}, {{batch ? "Y" : "N"}});
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    }
    // Loads the screen in the mode given by the tag, with or without batch confirmation, and
    // chooses ACME. The tag and the client setting must both be in place before Load and the
    // choice of client, which work from them.
    void open(bool batchMode, const QString &tag = QStringLiteral("g_fDOConfirm"))
    {
        batch = batchMode;
        db.answer("client_parameter_tbl_get", {"param_value"}, {{batch ? "Y" : "N"}});
        setTag(form.get(), tag);
        form->Load();
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        // Setting the text alone is not the same as a choice by the clerk, so the handler is
        // called as well. It lists the client's orders, and that call is cleared below so a test
        // does not count it.
        form->cboClient_Chosen();
        db.clearCalls();
        messages.clear();
    }
    void TearDown() override
    {
        form.reset();
        ScreenTest::TearDown();
    }
    void list(const QStringList &orders)
    {
        // Fills the order list without a read: the order number is in column 0, and row 0 is the
        // heading, so DO1 of a list of three is in row 1.
        FlexGrid *g = ctl<FlexGrid>(form, "grdOrder");
        g->setCols(7);
        g->setFixedRows(1);
        g->setRows(int(orders.size()) + 1);
        for (int r = 0; r < orders.size(); ++r)
            g->setTextMatrix(r + 1, 0, orders[r]);
    }

    // Kept in a member because SetUp scripts the client's setting from it before open is called.
    // It is off until a test asks for batch mode.
    bool batch = false;
    std::unique_ptr<frmDeliveryConfirm> form;
};

// Find without an order number lists the client's orders: in the chosen
// status, or in every status when none is chosen; choosing a client lists
// its orders at once.
TEST_F(frmDeliveryConfirmTest, FindWithoutAnOrderListsTheClientsOrders)
{
    open(false);
    // The status is the last argument of the list call, so the end of the call is compared. A
    // blank status must go as NULL, which stands for every status, and not as an empty text that
    // would match none.
    struct Case
    {
        const char *status;
        const char *sent;
    } cases[] = {{"DO PRINT", "N'DO PRINT'"}, {"", "NULL"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        db.clearCalls();
        // Emptied in each case, so the second one really has no status and does not keep DO PRINT.
        ctl<LookupCombo>(form, "cboStatus")->clear();
        if (*c.status)
            ctl<LookupCombo>(form, "cboStatus")->addItem(QString::fromLatin1(c.status));
        form->cmdGet();
        const QStringList sent = db.callsTo("orderlist_get");
        ASSERT_EQ(sent.size(), 1) << db.calls().join(u'\n').toStdString();
        EXPECT_TRUE(sent[0].endsWith(QString::fromLatin1(c.sent))) << sent[0].toStdString();
        EXPECT_TRUE(db.callsTo("get_do2").isEmpty());
    }
    db.clearCalls();
    // The status box is still empty from the last case, so what changes here is the client. The
    // choice must list at once, without Find.
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("BETA"));
    form->cboClient_Chosen();
    ASSERT_EQ(db.callsTo("orderlist_get").size(), 1);
    EXPECT_TRUE(db.callsTo("orderlist_get")[0].contains(QStringLiteral("N'BETA'")));
    // With an order number Find loads that order.
    db.clearCalls();
    // The number in the box decides what Find does: with one it reads that order, and the list is
    // left alone.
    ctl<LookupCombo>(form, "cboDO")->setCurrentText(QStringLiteral("DO1"));
    form->cmdGet();
    EXPECT_EQ(db.callsTo("get_do2").size(), 1);
    EXPECT_TRUE(db.callsTo("orderlist_get").isEmpty());
}

// The order shown below the list belongs to its client: another client
// chosen lists its own orders and leaves nothing of that order to confirm;
// the same client chosen again keeps it.
TEST_F(frmDeliveryConfirmTest, AnotherClientChosenLeavesNothingOfTheOrderShown)
{
    open(false);
    struct Case
    {
        const char *client;
        bool kept;
    } cases[] = {{"ACME", true}, {"BETA", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.client);
        db.clearAnswers();
        // Goes back to ACME and loads DO1 afresh in both cases, so each starts with an order on
        // the screen.
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        db.answer("get_do2", {"delivery", "Status", "sales_order", "Recipient"}, {{"DO1", "DO PRINT", "SO1", "Ann"}});
        ctl<LookupCombo>(form, "cboDO")->setCurrentText(QStringLiteral("DO1"));
        form->cmdGet();
        // Makes sure the order was really loaded, as empty boxes from a failed load would look
        // like the cleared ones expected for BETA.
        ASSERT_EQ(ctl<LookupCombo>(form, "cboSalesOrder")->currentText(), QStringLiteral("SO1"));
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QString::fromLatin1(c.client));
        form->cboClient_Chosen();
        // Empty must be the opposite of kept, so the one line checks both that ACME keeps the
        // order and that BETA clears it.
        EXPECT_EQ(ctl<LookupCombo>(form, "cboDO")->currentText().isEmpty(), !c.kept);
        EXPECT_EQ(ctl<LookupCombo>(form, "cboSalesOrder")->currentText().isEmpty(), !c.kept);
        EXPECT_EQ(ctl<QLineEdit>(form, "txtRecipient")->text().isEmpty(), !c.kept);
    }
}

TEST_F(frmDeliveryConfirmTest, CalendarButtonsSayWhichDateTheyChoose)
{
    open(false);
    const char *expected[3] = {"Choose Delivered Date", "Choose Despatch Date", "Choose Invoice Date"};
    for (int i = 0; i < 3; ++i) {
        // The name is built inside the call because the text from qPrintable is gone at the end of
        // the full expression. Tooltip and accessible name are both checked, so mouse and screen
        // reader users are told the same.
        EXPECT_EQ(ctl<QPushButton>(form, qPrintable(QStringLiteral("cmdDate(%1)").arg(i)))->toolTip(), QString::fromLatin1(expected[i]));
        EXPECT_EQ(ctl<QPushButton>(form, qPrintable(QStringLiteral("cmdDate(%1)").arg(i)))->accessibleName(), QString::fromLatin1(expected[i]));
    }
}

TEST_F(frmDeliveryConfirmTest, SingleConfirmation)
{
    open(false);
    ASSERT_TRUE(form->offerSave());
    // The two outcomes of one save. Confirmed: the pallets are booked and the fields emptied.
    // Refused: no pallets are booked and what was typed stays for another try.
    struct Case
    {
        const char *what;
        int status;
        bool palletSent;
        bool fieldsKept;
    } cases[] = {{"confirmed", 0, true, false}, {"refused", -1, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.clearCalls();
        db.clearAnswers();
        messages.clear();
        // Typed again for each case, since the confirmed one has emptied the fields.
        ctl<LookupCombo>(form, "cboDO")->setCurrentText("DO1");
        ctl<QLineEdit>(form, "txtDeliveredDate")->setText("2026-12-01");
        ctl<QLineEdit>(form, "txtRecipient")->setText("Ann");
        ctl<QLineEdit>(form, "txtPalletQty")->setText("2");
        db.answerStatus("update_delivery_confirmation", c.status, c.status ? "Error! refused" : "Delivery order DO1 confirmed.");
        form->cmdSave();
        const QStringList sent = db.callsTo("update_delivery_confirmation");
        ASSERT_EQ(sent.size(), 1);
        // The time box is left blank and must go as NULL after the date, with no time of day made
        // up for it. The next check looks at the box itself, where none may have been filled in
        // either.
        EXPECT_TRUE(sent[0].contains(QStringLiteral("{d'2026-12-01'}, NULL"))) << "a blank time goes blank: "
                                                                               << sent[0].toStdString();
        EXPECT_TRUE(ctl<LookupCombo>(form, "cboDeliveredTime")->currentText().isEmpty());
        EXPECT_EQ(db.callsTo("pallet_stock_movements_update").size(), c.palletSent ? 1 : 0) << db.calls().join(u'\n').toStdString();
        if (c.palletSent) {
            EXPECT_TRUE(db.callsTo("pallet_stock_movements_update")[0].contains(QStringLiteral("'DO1'")));
        }
        EXPECT_EQ(ctl<QLineEdit>(form, "txtRecipient")->text() == u"Ann", c.fieldsKept);
    }
}

TEST_F(frmDeliveryConfirmTest, BatchStopsAtTheFirstRefusalAndBooksPalletsToEachConfirmedOrder)
{
    open(true);
    ASSERT_TRUE(form->batchConfirm());
    list({"DO1", "DO2", "DO3"});
    // Bold is how a row is chosen for the batch. It applies to the current cell, so row and column
    // are set before it.
    for (int r = 1; r <= 3; ++r) {
        ctl<FlexGrid>(form, "grdOrder")->setRow(r);
        ctl<FlexGrid>(form, "grdOrder")->setCol(0);
        ctl<FlexGrid>(form, "grdOrder")->setCellFontBold(true);
    }
    // A number from outside the batch. Pallets booked from this box instead of from the row would
    // show up as DO9.
    ctl<LookupCombo>(form, "cboDO")->setCurrentText("DO9"); // the order last loaded
    ctl<QLineEdit>(form, "txtDeliveredDate")->setText("2026-12-01");
    ctl<QLineEdit>(form, "txtPalletQty")->setText("1");
    // Served in turn: DO1 is confirmed and DO2 refused, which ends the batch before DO3. That
    // gives two confirmations sent and one pallet booking.
    db.answerStatus("update_delivery_confirmation", 0, "ok");
    db.answerStatus("update_delivery_confirmation", -1, "Error! refused");
    form->cmdSave();
    const QStringList sent = db.callsTo("update_delivery_confirmation");
    ASSERT_EQ(sent.size(), 2) << "the third is not attempted";
    EXPECT_TRUE(sent[0].contains(QStringLiteral("N'ACME', NULL,  N'DO1'"))) << sent[0].toStdString();
    const QStringList pallets = db.callsTo("pallet_stock_movements_update");
    ASSERT_EQ(pallets.size(), 1);
    EXPECT_TRUE(pallets[0].contains(QStringLiteral("'DO1'"))) << "not the order last loaded";
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("Error confirming Selected Delivery Order")));
}

TEST_F(frmDeliveryConfirmTest, TransportOrderModeSendsABlankTimeAsNull)
{
    // The other tag makes this the transport order screen, which confirms through a call of its
    // own and by the number in the sales order box.
    open(false, QStringLiteral("g_fTOConfirm"));
    form->Load();
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event before it returns, so the form has handled becoming active
    // before the fields are filled.
    QCoreApplication::sendEvent(form.get(), &activate);
    ctl<LookupCombo>(form, "cboSalesOrder")->setCurrentText("TO1");
    ctl<QLineEdit>(form, "txtDeliveredDate")->setText("2026-12-01");
    db.answerStatus("tms_transport_delivery_confirm", 0, "ok");
    form->cmdSave();
    const QStringList sent = db.callsTo("tms_transport_delivery_confirm");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].contains(QStringLiteral("N'TO1',  {d'2026-12-01'}, NULL")))
        << sent[0].toStdString();
    // In this mode a successful confirmation books no pallets, unlike a delivery order's.
    EXPECT_TRUE(db.callsTo("pallet_stock_movements_update").isEmpty());
}

TEST_F(frmDeliveryConfirmTest, JobBillingShowsARefusalAsARefusal)
{
    open(false);
    ctl<LookupCombo>(form, "cboSalesOrder")->setCurrentText("SO1");
    db.answerStatus("billable_activity_sales_order_compute", -1, "Error! Only a CLOSED sales order can be billed.");
    form->cmdDebitNote_Click();
    ASSERT_FALSE(messages.boxes().isEmpty());
    // The style holds more than the icon, so the mask takes out the icon part. A refusal must
    // carry the critical one and not that of a notice.
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
}

} // namespace

namespace {

// The screen opens (and clears) laid out on its Sales Orders page.
TEST_F(ScreenTest, DespatchScreenOpensOnTheSalesOrdersPageWithItsList)
{
    frmDeliveryOrder form;
    // A fixed size and a real show, followed by a round of events, let the layout settle, so that
    // the height checked below means something.
    form.resize(1000, 700);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.currentPage(), "SOLIST");
    EXPECT_EQ(ctl<QTabBar>(&form, "tabPage")->currentIndex(), 0);
    // Qt reports a widget as visible only if its parents are shown too, so this also proves that
    // the page around it is open.
    EXPECT_TRUE(ctl<QGroupBox>(&form, "fraSOlist")->isVisible());
    EXPECT_TRUE(ctl<FlexGrid>(&form, "grdSO")->isVisible());
    // A visible grid can still be squeezed to a few pixels. The height shows that it has got room
    // on the page.
    EXPECT_GT(ctl<FlexGrid>(&form, "grdSO")->height(), 50);
    for (QGroupBox *page : {ctl<QGroupBox>(&form, "fraPallet"), ctl<QGroupBox>(&form, "fraDelivery"), ctl<QGroupBox>(&form, "fraRepack")})
        EXPECT_FALSE(page->isVisible()) << page->objectName().toStdString();
    // Clearing for the next despatch stays on the list.
    form.cmdClear();
    EXPECT_EQ(form.currentPage(), "SOLIST");
    EXPECT_TRUE(ctl<FlexGrid>(&form, "grdSO")->isVisible());
    EXPECT_FALSE(ctl<QGroupBox>(&form, "fraPallet")->isVisible());
}

} // namespace

namespace {

// A listed delivery order is loaded by its own number: the sales order of
// the order shown before does not go with it.
TEST_F(frmDeliveryConfirmTest, ARowClickFindsTheDeliveryOrderByItsOwnNumber)
{
    open(false);
    list({"DO1"});
    // Left over from another order. If it went along with the click, the read would ask for DO1
    // together with a sales order that is not its own.
    ctl<LookupCombo>(form, "cboSalesOrder")->setCurrentText(QStringLiteral("SO-SHOWN-BEFORE"));
    ctl<FlexGrid>(form, "grdOrder")->setRow(1);
    form->grdOrder_Click();
    const QStringList sent = db.callsTo("get_do2");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].contains(QStringLiteral("SO-SHOWN-BEFORE"))) << sent[0].toStdString();
    EXPECT_TRUE(sent[0].contains(QStringLiteral("N'DO1'"))) << sent[0].toStdString();
}

// A loaded order shows its invoice date as the short date, and confirming it
// sends the same date back.
TEST_F(frmDeliveryConfirmTest, ALoadedInvoiceDateShowsTheShortDateAndIsSentBackAsTheSameDate)
{
    open(false);
    ASSERT_TRUE(form->offerSave());
    list({"DO1"});
    // The answer holds a real date, not text. With day and month both below 13 a swap would pass
    // as a valid date, 2 January turning into 1 February, and the literal expected at the end
    // would catch it.
    const QDate invoiced(2026, 1, 2);
    db.answer("get_do2", {"delivery", "sales_order", "invoice_no", "invoice_date"}, {{"DO1", "SO1", "INV9", invoiced}});
    ctl<FlexGrid>(form, "grdOrder")->setRow(1);
    form->grdOrder_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtInvoiceDate")->text(), shortDateText(invoiced));
    // Written with the same short date function the screen is compared with, so the test does not
    // depend on the date format in use.
    ctl<QLineEdit>(form, "txtDeliveredDate")->setText(shortDateText(QDate(2026, 1, 3)));
    ctl<QLineEdit>(form, "txtRecipient")->setText(QStringLiteral("Ann"));
    ctl<QLineEdit>(form, "txtPalletQty")->setText(QStringLiteral("2"));
    db.answerStatus("update_delivery_confirmation", 0, "Delivery order DO1 confirmed.");
    form->cmdSave();
    const QStringList sent = db.callsTo("update_delivery_confirmation");
    ASSERT_EQ(sent.size(), 1) << messages.texts().join(u'|').toStdString();
    // The short date shown has been read back to 2026-01-02 and stands next to its invoice number
    // in the call.
    EXPECT_TRUE(sent[0].contains(QStringLiteral("N'INV9',  {d'2026-01-02'}"))) << sent[0].toStdString();
}

// Typed numbers that are no numbers are refused before anything is sent,
// rather than stored as none.
TEST_F(frmDeliveryConfirmTest, APalletQuantityThatIsNoNumberIsRefused)
{
    open(false);
    ctl<LookupCombo>(form, "cboDO")->setCurrentText("DO1");
    // Begins with a digit on purpose: a lenient conversion would make 2 of it and a strict one
    // nothing, and neither may be stored.
    ctl<QLineEdit>(form, "txtPalletQty")->setText("2x");
    // The confirmation would succeed if it were sent, so the empty call list below shows that the
    // screen itself refused.
    db.answerStatus("update_delivery_confirmation", 0, "ok");
    form->cmdSave();
    EXPECT_TRUE(db.callsTo("update_delivery_confirmation").isEmpty());
    EXPECT_TRUE(db.callsTo("pallet_stock_movements_update").isEmpty());
    EXPECT_FALSE(messages.boxes().isEmpty());
}

TEST_F(ScreenTest, PalletDimensionsKeepAStoredPackingTypeOutsideTheUsualThree)
{
    frmDespatchPallet dialog;
    dialog.Load();
    auto *g = dialog.findChild<FlexGrid *>(QStringLiteral("Grid"));
    g->setCols(7);
    g->setRows(2);
    g->setTextMatrix(1, 0, QStringLiteral("P1"));
    // Column 5 is the packing type. CRATE is not one of the usual choices, so the click has to
    // bring it into the box as it is, or the update would store something else in its place.
    g->setTextMatrix(1, 5, QStringLiteral("CRATE"));
    g->setRow(1);
    dialog.Grid_Click();
    EXPECT_EQ(dialog.findChild<QComboBox *>(QStringLiteral("cboPackingUnit"))->currentText(), "CRATE");
    db.answerStatus("delivery_pallet_update", 0, "ok");
    dialog.cmdUpdate_Click();
    // value(0) gives an empty text when there was no call, so a missing update fails the check
    // instead of reading past the end of the list.
    EXPECT_TRUE(db.callsTo("delivery_pallet_update").value(0).contains(QStringLiteral("N'CRATE'")))
        << db.callsTo("delivery_pallet_update").value(0).toStdString();
}

TEST_F(ScreenTest, PalletDimensionsRefuseAMeasureThatIsNoNumber)
{
    frmDespatchPallet dialog;
    dialog.findChild<QLineEdit *>(QStringLiteral("txtClient"))->setText(QStringLiteral("ACME"));
    dialog.findChild<QLineEdit *>(QStringLiteral("txtPallet"))->setText(QStringLiteral("P1"));
    struct Case
    {
        // The first height ends in the letter O and not in a zero. It must send nothing, while 120
        // sends one update.
        const char *height;
        int sent;
    } cases[] = {{"12O", 0}, {"120", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        db.clearCalls();
        db.answerStatus("delivery_pallet_update", 0, "ok");
        dialog.findChild<QLineEdit *>(QStringLiteral("txtHeight"))->setText(QString::fromLatin1(c.height));
        dialog.cmdUpdate_Click();
        EXPECT_EQ(db.callsTo("delivery_pallet_update").size(), c.sent);
    }
}

} // namespace

namespace {

// The delivery order query keeps its list when it becomes active again, and
// a delivery order that is not found shows no status rather than the last one.
TEST_F(ScreenTest, DeliveryOrderQueryKeepsItsListAndShowsNoStaleStatus)
{
    // The second dialog is there to take the activation away from the first, so that the first can
    // become active again.
    frmQueryDelivery dialog, other;
    ctl<QLineEdit>(&dialog, "txtSalesOrder")->setText(QStringLiteral("SO1"));
    dialog.Load();
    other.Load();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&dialog, &activate);
    // The caption of the toggle names the other list, so Serial Numbers means that the delivery
    // orders are the ones shown now.
    ASSERT_EQ(ctl<QPushButton>(&dialog, "cmdToggle")->text(), "Serial Numbers") << "the delivery orders are listed";
    QCoreApplication::sendEvent(&other, &activate);
    // A list switched over on every activation would change the caption here, the second time this
    // dialog becomes active.
    QCoreApplication::sendEvent(&dialog, &activate);
    EXPECT_EQ(ctl<QPushButton>(&dialog, "cmdToggle")->text(), "Serial Numbers") << "coming back keeps the list";

    FlexGrid *g = ctl<FlexGrid>(&dialog, "Grid");
    g->setCols(1);
    g->setRows(3);
    g->setTextMatrix(1, 0, QStringLiteral("DO1"));
    // A row that has no delivery order to find, so the second click meets an answer without rows.
    g->setTextMatrix(2, 0, QStringLiteral("SN-0001"));
    g->setCol(0);
    db.answer("get_do2", {"delivery", "Status", "Carrier"}, {{"DO1", "DELIVERED", "FASTCOURIER"}});
    g->setRow(1);
    dialog.Grid_Click();
    // Proves that the first click filled the box, as otherwise the empty text expected after the
    // second would prove nothing.
    ASSERT_EQ(ctl<QLineEdit>(&dialog, "txtStatus")->text(), "DELIVERED");
    db.clearAnswers();
    // The read succeeds but finds no row. The status and carrier of DO1 must go, or they would
    // seem to belong to the row clicked now.
    db.answer("get_do2", {"delivery", "Status", "Carrier"}, {});
    g->setRow(2);
    dialog.Grid_Click();
    EXPECT_EQ(ctl<QLineEdit>(&dialog, "txtStatus")->text(), "");
    EXPECT_EQ(ctl<QLineEdit>(&dialog, "txtCarrier")->text(), "");
}

// An opener gives the query its client and order through the dialog
// exchange (no caller form to read the client from).
TEST_F(ScreenTest, DeliveryOrderQueryTakesItsClientAndOrderThroughTheExchange)
{
    answerGridLayout(db, 1);
    db.answer("delivery_order_number_get", {"delivery"}, {{"DO1"}});
    db.answer("get_do2", {"Status", "delivery_date"}, {{"DELIVERED", "2027-03-05"}});
    QString status, date;
    // Registered before the exchange, which does not return until the dialog is closed. The texts
    // are copied out inside the handler because the dialog may be gone afterwards, and the
    // activation is sent by hand so the lists are read.
    handleNextModal([&](QWidget *modal) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(modal, &activate);
        status = ctl<QLineEdit>(modal, "txtStatus")->text();
        date = ctl<QLineEdit>(modal, "txtDeliveryDate")->text();
        modal->close();
    });
    exchangeWithDialog(QStringLiteral("frmQueryDelivery"), {{"client", "ACME"}, {"order_no", "SO7"}});
    const QStringList lists = db.callsTo("delivery_order_number_get");
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists[0].contains(QStringLiteral("N'ACME'")) && lists[0].contains(QStringLiteral("N'SO7'")))
        << lists[0].toStdString();
    const QStringList status2 = db.callsTo("get_do2");
    ASSERT_FALSE(status2.isEmpty());
    // DO1 was not given by the opener. It comes from the list answered above, so the status read
    // depends on the list having been read first.
    EXPECT_TRUE(status2[0].contains(QStringLiteral("N'ACME'")) && status2[0].contains(QStringLiteral("N'DO1'")))
        << status2[0].toStdString();
    EXPECT_EQ(status, "DELIVERED");
    EXPECT_EQ(date, shortDateText(QDate(2027, 3, 5))) << "a date answered as text shows in the short date format";
}

} // namespace

// The delivery date takes the popup's date as a date and keeps it on a cancel.
TEST_F(frmDeliveryOrderTest, TheDeliveryDatePickTakesTheChosenDateAndACancelKeepsIt)
{
    // Prepares the answer to the next popup. A valid date is chosen and confirmed, while an
    // invalid one, as QDate() is, closes the popup and so stands for a cancel.
    auto choose = [](const QDate &date) {
        handleNextModal([date](QWidget *modal) {
            auto *popup = qobject_cast<frmPopupDate2 *>(modal);
            if (!popup || !date.isValid()) {
                modal->close();
                return;
            }
            test::child<QCalendarWidget>(popup, "calDate")->setSelectedDate(date);
            test::child<QPushButton>(popup, "cmdSelect")->click();
        });
    };
    const QDate chosen(2027, 2, 5);
    choose(chosen);
    form->cmdDelivery_Click();
    // The box holds the date twice: the tag in ISO form for the code and the text in the long form
    // for the clerk. The two must change together, and stay together on a cancel.
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtDelivery")), chosen.toString(Qt::ISODate));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDelivery")->text(), longDateText(chosen));
    choose(QDate());
    form->cmdDelivery_Click();
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtDelivery")), chosen.toString(Qt::ISODate)) << "a cancel keeps the delivery date";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDelivery")->text(), longDateText(chosen));
}

// Choosing a client lists its pending orders once, in the warehouse shown.
TEST_F(frmDeliveryOrderTest, ChoosingAClientListsItsPendingOrdersOnce)
{
    ctl<LookupCombo>(form, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
    db.answer("so_pending_delivery_get", {"Mark", "Order"}, {{"", "SO1"}});
    // Cleared after the warehouse is set, so that a list read by that change is not counted with
    // the one for the client.
    db.clearCalls();
    // Leaving the client box is what counts as choosing the client, so the handler is called
    // directly.
    form->cboClient_LostFocus();
    QStringList lists;
    for (const QString &call : db.calls())
        if (call.contains(u"so_pending_delivery_get"))
            lists << call;
    ASSERT_EQ(lists.size(), 1) << db.calls().join(u'\n').toStdString();
    EXPECT_TRUE(lists.first().contains(u"'WH01'")) << lists.first().toStdString();
    // The heading and the one order answered.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->Rows(), 2);
}

// A client chosen sets every copy box from its settings at once: its default
// delivery order copies (the number at the start, rounded down; a blank one
// gives 0) and the labels and packing lists back to 0, so no count typed for
// the client before is printed for the new one. The same client left again
// keeps the counts typed for it.
TEST_F(frmDeliveryOrderTest, AClientChosenSetsEveryCopyBoxFromItsSettings)
{
    auto *client = ctl<LookupCombo>(form, "cboClient");
    // Reads the three copies boxes as one text, such as "0 0 2": the labels and packing lists
    // first, the delivery order copies last.
    const auto copies = [&] {
        QStringList texts;
        for (int i = 0; i < 3; ++i)
            texts << ctl<QLineEdit>(form, qPrintable(QStringLiteral("txtCopy(%1)").arg(i)))->text();
        return texts.join(u' ').toStdString();
    };
    const auto type = [&](int box, const char *count) {
        ctl<QLineEdit>(form, qPrintable(QStringLiteral("txtCopy(%1)").arg(box)))->setText(QString::fromLatin1(count));
    };
    // The default copies of ACME, BETA and CORAL, read in turn.
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"2.7"}});
    db.answer("client_parameter_tbl_get", {"param_value"}, {{""}});
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"3"}});
    // ACME has been in the box since SetUp, but it has not been left yet, so this first time
    // counts as a new client.
    form->cboClient_LostFocus();
    EXPECT_EQ(copies(), "0 0 2");
    type(0, "4");
    type(1, "1");
    type(2, "5");
    // Leaving ACME again must not read the setting either: that would take BETA's blank answer out
    // of its turn and put 0 over the 5 typed.
    form->cboClient_LostFocus();
    EXPECT_EQ(copies(), "4 1 5") << "the same client keeps the counts typed";
    client->setCurrentText(QStringLiteral("BETA"));
    form->cboClient_LostFocus();
    // The counts 4, 1 and 5 typed for ACME are all gone. The last 0 comes from BETA's blank
    // setting, the other two from the reset.
    EXPECT_EQ(copies(), "0 0 0") << "a new client: every box from its settings";
    client->setCurrentText(QStringLiteral("CORAL"));
    form->cboClient_LostFocus();
    EXPECT_EQ(copies(), "0 0 3");
}
