// The sales order screen over scripted answers: the line check's cases, the
// release sequence's call texts, the qualified barcode scan and the order
// read on activation.
#include "outbound/frmSOEntry.h"
#include "outbound/SOEntryHeaderPage.h"
#include "outbound/SOEntryLinesPage.h"
#include "support/NamedControl.h"

#include "core/DateBox.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "pickers/PickerSession.h"
#include "session/SessionGlobals.h"
#include "session/frmPopupDate2.h"
#include "support/GridLayoutAnswer.h"
#include "support/SignedOnFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

// The status columns that scripted procedure answers open with. In these tests 0 stands for done,
// a negative number for a refusal, and 1 in the release test for a warning. A test whose procedure
// answers one column more writes QStringList(kOrderStatus) << "line_no" or the like, which appends
// to a copy, so the shared list never changes.
const QStringList kOrderStatus = {"SQLstatus", "sqlmsg", "sqlmsg2"};
// Columns of compute_item_stock2, in the order the scripted rows fill them. A row must have ten
// values: answers() puts the free quantity in qoh and qty_avail and zero in the other eight, so
// nothing reserved or picking takes away from it.
const QStringList kFigures = {"qoh", "qty_avail", "qty_sales", "qty_reserved", "qoo", "qty_picking",
                              "qty_picked", "qty_rcvg", "qty_non_pick", "qty_replenish"};

// Holds one sales order form over the scripted database and message boxes of the base fixture. The
// usual path of a test is settings(), line(), answers(), then a method of the form or one of its
// pages, and last a look at the calls sent, the boxes shown and the controls. Tests that need a
// form freshly loaded for each case replace the member by a new one.
class frmSOEntryTest : public SignedOnFixture
{
protected:
    // The order counts: the base fixture first, then a signed-on clerk, then the client's answer,
    // and the form last, so that whatever the form reads while it is built already finds the
    // session and the answer in place. CLERK1 is the user expected at the end of the save and
    // delete calls, unless a test sets another one.
    void SetUp() override
    {
        // The scripted database used a few lines on belongs to the base fixture, so its set-up has
        // to run before an answer is given.
        SignedOnFixture::SetUp();
        // A whole new SessionData wipes what an earlier test left in the global session, such as
        // the user JOHN or the group STORE that some tests set.
        session = SessionData();
        session.User_ID = QStringLiteral("CLERK1");
        session.AccessLvl = 30;
        session.Signed_On = true;
        pickers::setSessionValuesForTest({});
        // The client typed is on file (an unknown one reads nothing).
        db.answer("client_master_field_get", {"data_string"}, {{"Acme Foods"}});
        // Built after the answer above, and again by tests that loop over fresh forms. In such an
        // assignment the new form is constructed before the old one is destroyed, so for a moment
        // both exist.
        form = std::make_unique<frmSOEntry>();
    }
    // Takes things down in the reverse order. The form goes first, while the database and message
    // doubles it may still use are alive; the base fixture comes last.
    void TearDown() override
    {
        form.reset();
        // The release tests switch this global on. It outlives the form and the fixture, so
        // without this line a later test in the same process would start with the release right
        // already given.
        Globals().User_SO_Release = false;
        SignedOnFixture::TearDown();
    }

    // The settings: configuration keys and the client's "NO ADVANCE SO".
    void settings(bool inventoryCheck, bool noAdvance, const QString &bondedPrefix = {})
    {
        // Both configuration keys come in one answer, read by Load_SO_Config. The flags decide
        // which stock comparison a line gets: "SO INVENTORY" asks the clerk, the client's "NO
        // ADVANCE SO" refuses outright. An empty bondedPrefix is what the tests without bonded
        // orders pass.
        db.answer("get_system_config", {"Cfg_Code", "cfg_value"},
                  {{"SO INVENTORY", inventoryCheck ? "Y" : "N"}, {"BONDED PREFIX", bondedPrefix}});
        form->Load_SO_Config();
        // The client's parameters, read in one call.
        db.answer("client_parameter_tbl_get", {"param_group", "param_code", "param_value"},
                  {{"CLIENT_PARAMETER", "NO ADVANCE SO", noAdvance ? "Y" : "N"}});
        // Typed again, so that its parameters are read again.
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QString());
        // The client passes through an empty text first and then ACME, and the lost focus call
        // does the reading. The parameter answer has to be given before this point, as the form
        // keeps what it read and the answers are dropped right after.
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        form->cboClient_LostFocus();
        // Answers not used up here must not serve the test's own calls. This drops the client's
        // name as well, which is why it is given once more on the next line.
        db.clearAnswers();
        db.answer("client_master_field_get", {"data_string"}, {{"Acme Foods"}});
        // Tests count calls by procedure name, so the reads made by the set-up are forgotten here
        // and a count of 1 means one call of the test itself.
        db.clearCalls();
    }

    // A line of the order on the detail page.
    void line(const QString &qty, const QString &grade = QStringLiteral("01"))
    {
        // Fills the boxes by program, without the keystrokes of a user. The client is not set
        // here: settings() or the test itself must have chosen it. The quantity is given as text,
        // so "12" is what the clerk would have typed.
        ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
        ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO00000007"));
        ctl<LookupCombo>(form, "cboItem")->setCurrentText(QStringLiteral("CEREAL-500"));
        ctl<LookupCombo>(form, "cboUOM2")->addItem(QStringLiteral("EA"));
        // The unit is chosen by its place in the list. When a table test calls line() again,
        // another EA joins the list and the first entry is still the one taken.
        ctl<LookupCombo>(form, "cboUOM2")->setCurrentIndex(0);
        ctl<QLineEdit>(form, "txtQty2")->setText(qty);
        ctl<LookupCombo>(form, "cboGrade")->setCurrentText(grade);
    }

    // Scripts what one pass through Validate_SO_Line can ask: the item's status, the owner check,
    // the quantity in units, the stock figures and the save. A procedure that the line check does
    // not reach simply stays uncalled, and that is what the tests then look for.
    void answers(const QString &status, int owner, double required, double free)
    {
        db.answer("product_field_get", {"Status"}, {{status}});
        db.answerStatus(QStringLiteral("check_stock_owner"), owner);
        // The unit conversion answers the required quantity as it is. With required = 13 the line
        // therefore weighs 13 units against the free stock, and the question to the clerk reads
        // "Required Qty (13)".
        db.answer("get_unit_qty2", {"SQLstatus", "unit_qty"}, {{0, required}});
        db.answer("compute_item_stock2", kFigures, {{free, free, 0, 0, 0, 0, 0, 0, 0, 0}});
        // The save is answered as accepted with line number 1. Tests of a refused save script
        // upd_SO_line themselves, with a negative status.
        db.answer("upd_SO_line", QStringList(kOrderStatus) << "line_no", {{0, "", "", 1}});
    }

    // Owned by the fixture and released in TearDown. Pointers got through ctl belong to the form's
    // widgets, so they end with the form and must be fetched again after a new one is made.
    std::unique_ptr<frmSOEntry> form;
};

// One row of the line check table: first the settings and the scripted world, then what the check
// is expected to do. The fields are filled by position, so a new field has to be added to the rows
// of the table at the same place.
struct LineCase
{
    // Goes into SCOPED_TRACE, so a failing expectation inside the loop names the row it belongs
    // to.
    const char *what;
    const char *itemStatus;
    int ownerStatus;       // check_stock_owner: 0 in the purchasing list
    bool inventoryCheck;   // "SO INVENTORY"
    bool noAdvance;        // client's "NO ADVANCE SO"
    double required, free;
    // State of the back order box when the line is checked. It matters only after the clerk has
    // said Yes to a quantity above the free stock: unticked brings a warning, ticked brings none,
    // and the line is sent either way.
    bool backOrder;
    // Queued before the check runs. The first value answers the first question put to the clerk,
    // so a row lists exactly the questions its path asks.
    QList<int> answers;    // to the questions, in order
    bool sent;             // upd_SO_line sent
    const char *message;   // a box text that must appear ("" none expected)
    bool freeRead;         // the stock figures were read
};

// Walks the line check through its exits: the item's status, the purchasing list, and the
// comparison of required with free stock under either setting. For each row it looks at three
// things: was the line sent, were the stock figures read, and which text was shown.
TEST_F(frmSOEntryTest, TheLineCheckCases)
{
    // The rows fix the order of the checks too. A blocked item has the inventory check on and
    // still reads no stock, so the status ends the line first. The limits are tight on purpose: 12
    // required of 12 free passes under both settings, while 13 of 12 gives a question under "SO
    // INVENTORY" and a refusal under "NO ADVANCE SO". With neither setting 13 of 12 is sent and
    // the figures are never read.
    const LineCase cases[] = {
        {"blocked item", "BLOCKED", 0, true, false, 1, 10, false, {}, false, "Item has been blocked from issuing.", false},
        {"blocked for all", "BLOCK ALL", 0, true, false, 1, 10, false, {}, false, "PLEASE INFORM SUPERVISOR.", false},
        {"not in the purchasing list, cancelled", "ACTIVE", -2, false, false, 1, 10, false, {Msg::Cancel}, false,
         "Item is not in Customer Purchasing List.", false},
        {"not in the purchasing list, accepted", "ACTIVE", -2, false, false, 1, 10, false, {Msg::Ok}, true,
         "Item is not in Customer Purchasing List.", false},
        {"no setting: no comparison", "ACTIVE", 0, false, false, 13, 12, false, {}, true, "", false},
        {"inventory check, equal passes", "ACTIVE", 0, true, false, 12, 12, false, {}, true, "", true},
        {"inventory check, above, answered No", "ACTIVE", 0, true, false, 13, 12, false, {Msg::No}, false,
         "Required Qty (13) is greater than Free Qty (12). Continue?", true},
        {"inventory check, above, Yes without back order warns", "ACTIVE", 0, true, false, 13, 12, false, {Msg::Yes},
         true, "Warning! Back Order mode has not been assigned", true},
        {"inventory check, above, Yes with back order", "ACTIVE", 0, true, false, 13, 12, true, {Msg::Yes}, true, "",
         true},
        {"no advance orders, equal passes", "ACTIVE", 0, false, true, 12, 12, false, {}, true, "", true},
        {"no advance orders, above is refused", "ACTIVE", 0, false, true, 13, 12, false, {}, false,
         "Item Line not accepted as ADVANCE SALES ORDER is not allowed.", true},
    };
    // The same form serves the whole table. What one row leaves behind is overwritten: settings()
    // reads both flags again and empties answers and calls, line() refills the boxes, and the back
    // order tick is set explicitly.
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.what);
        settings(c.inventoryCheck, c.noAdvance);
        // The typed quantity and the answered unit quantity are the same number, so the row's
        // figure can be read directly against its free stock.
        line(QString::number(c.required));
        ctl<QCheckBox>(form, "chkBackOrder")->setChecked(c.backOrder);
        answers(QString::fromLatin1(c.itemStatus), c.ownerStatus, c.required, c.free);
        // Clearing comes before the answers are queued. The other way round the row's answers
        // could be lost, and boxes shown while the settings were read would count against the row.
        messages.clear();
        for (int a : c.answers)
            messages.answer(a);
        form->linesPage()->Validate_SO_Line();
        EXPECT_EQ(!db.callsTo(QStringLiteral("upd_SO_line")).isEmpty(), c.sent);
        // The stock read is checked apart from the save, because a line can be sent with the
        // figures read or without them: "no setting" sends 13 without looking, "equal passes"
        // looks and then sends.
        EXPECT_EQ(!db.callsTo(QStringLiteral("compute_item_stock2")).isEmpty(), c.freeRead);
        const QString boxes = messages.texts().join(u'|');
        // An empty message alone does not demand silence. A row with an expected text must show
        // it. A row without text must show no box at all, but only when nothing was asked and the
        // line was sent. "Yes with back order" falls in between: its question is itself a box, so
        // nothing is claimed about the texts.
        if (*c.message) {
            EXPECT_TRUE(boxes.contains(QString::fromLatin1(c.message))) << boxes.toStdString();
        } else if (c.answers.isEmpty() && c.sent) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.toStdString();
        }
    }
}

// After a line is saved the item stays for the next line (the demo's
// "CLEAR4ITEM" is N) and so does the grade its line was saved with: the next
// line is never saved under a grade nobody chose. With the item cleared the
// grade waits for the next item's.
TEST_F(frmSOEntryTest, TheNextLineKeepsTheSavedLinesGradeOrWaitsForTheItems)
{
    // The same save runs under both values of "CLEAR4ITEM". With N the item CEREAL-500 and grade A
    // stand ready for the next line; with Y both boxes are empty afterwards.
    for (const bool clearItem : {false, true}) {
        SCOPED_TRACE(clearItem ? "item cleared" : "item kept");
        settings(false, false);
        // settings() has just emptied the answers, so this key is scripted separately and the
        // configuration read a second time. The form keeps the flag, so the answers can be dropped
        // again before the line is entered.
        db.answer("get_system_config", {"Cfg_Code", "cfg_value"}, {{"CLEAR4ITEM", clearItem ? "Y" : "N"}});
        form->Load_SO_Config();
        db.clearAnswers();
        db.clearCalls();
        line(QStringLiteral("5"), QStringLiteral("A"));
        answers(QStringLiteral("ACTIVE"), 0, 5, 100);
        form->linesPage()->Validate_SO_Line();
        // A fatal check, because the two expectations on item and grade only mean something after
        // a save that went through. The boxes shown are printed as the likely reason when it did
        // not.
        ASSERT_EQ(db.callsTo(QStringLiteral("upd_SO_line")).size(), 1) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(ctl<LookupCombo>(form, "cboItem")->currentText(), clearItem ? QString() : QStringLiteral("CEREAL-500"));
        EXPECT_EQ(ctl<LookupCombo>(form, "cboGrade")->currentText(), clearItem ? QString() : QStringLiteral("A"));
    }
}

// An order line being changed already holds stock of its own, and that quantity must count as free
// for it. The line was loaded with 10 and 2 more are free, so up to 12 may be asked: 12 passes, 13
// does not. "NO ADVANCE SO" is on, so anything above the sum is refused without a question.
TEST_F(frmSOEntryTest, AnEditedLineCountsItsOwnQuantityBack)
{
    settings(false, true);
    line(QStringLiteral("12"));
    // The line as loaded: 10 units.
    ctl<FlexGrid>(form, "grdSales")->setCols(2);
    // Row 0 is the heading, so two rows give one order line in row 1, with its number in column 0.
    // GetSOLine starts from the selected row, which is why setRow(1) comes before it.
    ctl<FlexGrid>(form, "grdSales")->setRows(2);
    ctl<FlexGrid>(form, "grdSales")->setTextMatrix(1, 0, QStringLiteral("5"));
    ctl<FlexGrid>(form, "grdSales")->setRow(1);
    db.answer("get_sales_details", {"line_no", "Item_No", "Input_UOM", "Input_Qty", "line_status", "Grade", "receipt_date"},
              {{5, "CEREAL-500", "EA", 10, "WAITING", "01", QDate(2026, 1, 2)}});
    // The loaded quantity is kept in units, as the stock figures are: 10 EA answered as 10 units
    // gives loadedLineQty() the value 10.
    db.answer("get_unit_qty2", {"SQLstatus", "unit_qty"}, {{0, 10}});
    form->linesPage()->GetSOLine();
    EXPECT_EQ(form->loadedLineQty(), Decimal(10));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineNo")->text(), QStringLiteral("5"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtReceipt")->text(), shortDateText(QDate(2026, 1, 2))) << "the receipt date as the short date";
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("12"));
    // The order of these lines matters. GetSOLine needed its own unit answer of 10; the check of
    // the changed line needs 12. Without the clearing the earlier answer for get_unit_qty2 would
    // still be in the script.
    db.clearAnswers();
    answers(QStringLiteral("ACTIVE"), 0, 12, 2);
    db.clearCalls();
    messages.clear();
    form->linesPage()->Validate_SO_Line();
    ASSERT_EQ(db.callsTo(QStringLiteral("upd_SO_line")).size(), 1) << messages.texts().join(u'|').toStdString();
    // The line number 5 in the call shows that the stored line is changed, not a new one added.
    // The spaces belong to the expected text, so a change in how arguments are joined fails here
    // too.
    EXPECT_TRUE(db.callsTo(QStringLiteral("upd_SO_line")).first().contains(QStringLiteral(" 5,  N'CEREAL-500'")));
    // The box shows the short date, but the call carries the ODBC form {d'2026-01-02'}, which does
    // not depend on the display format. It makes sure that day and month are not swapped on the
    // way through the box.
    EXPECT_TRUE(db.callsTo(QStringLiteral("upd_SO_line")).first().contains(QStringLiteral("{d'2026-01-02'}")))
        << "and goes back as the same date";

    db.clearAnswers();
    answers(QStringLiteral("ACTIVE"), 0, 13, 2);
    ctl<QLineEdit>(form, "txtLineNo")->setText(QStringLiteral("5"));
    db.clearCalls();
    form->linesPage()->Validate_SO_Line();
    EXPECT_TRUE(db.callsTo(QStringLiteral("upd_SO_line")).isEmpty()) << "13 is above 2 free plus its own 10";

    // Fractions add exactly: 0.7 free and the line's own 0.1 hold 0.8.
    const struct
    {
        // All three are unit quantities: what the stored line held, what else is free, and what is
        // asked now. The rule under test is required <= free + loaded. In binary doubles 0.7 + 0.1
        // comes out just below 0.8, so the first row would be refused if the sum were made in
        // double; 0.1 + 0.2 comes out just above 0.3. Decimals give exact sums for both.
        double loaded, free, required;
        bool sent;
    } cases[] = {{0.1, 0.7, 0.8, true}, {0.2, 0.1, 0.3, true}, {0.1, 0.7, 0.8000001, false}};
    // Each pass loads the line anew, since the check before may have saved and emptied it. The
    // steps are the same as above: a selected grid row, the scripted line, GetSOLine, then the
    // changed quantity.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.required);
        db.clearAnswers();
        ctl<FlexGrid>(form, "grdSales")->setRows(2);
        ctl<FlexGrid>(form, "grdSales")->setTextMatrix(1, 0, QStringLiteral("5"));
        ctl<FlexGrid>(form, "grdSales")->setRow(1);
        db.answer("get_sales_details", {"line_no", "Item_No", "Input_UOM", "Input_Qty", "line_status", "Grade"},
                  {{5, "CEREAL-500", "EA", c.loaded, "WAITING", "01"}});
        db.answer("get_unit_qty2", {"SQLstatus", "unit_qty"}, {{0, c.loaded}});
        form->linesPage()->GetSOLine();
        ASSERT_EQ(ctl<QLineEdit>(form, "txtLineNo")->text(), QStringLiteral("5"));
        // Holds the loading step to account before the comparison: had the loaded quantity gone
        // missing, the third row would still be refused and look right for the wrong reason.
        ASSERT_EQ(form->loadedLineQty(), Decimal::value(c.loaded));
        // QString::number keeps six significant digits, so both 0.8 and 0.8000001 are typed as
        // "0.8". What separates the first row from the third is the unit quantity that answers()
        // gives get_unit_qty2, and that is the figure the check has to use.
        ctl<QLineEdit>(form, "txtQty2")->setText(QString::number(c.required));
        db.clearAnswers();
        answers(QStringLiteral("ACTIVE"), 0, c.required, c.free);
        db.clearCalls();
        messages.clear();
        form->linesPage()->Validate_SO_Line();
        EXPECT_EQ(db.callsTo(QStringLiteral("upd_SO_line")).size(), c.sent ? 1 : 0) << messages.texts().join(u'|').toStdString();
    }
}

// A stored line comes back into its boxes column for column, goes out again
// in the save's argument order, and leaves nothing behind when the line is
// cleared.
TEST_F(frmSOEntryTest, ALineIsReadSentAndClearedFieldForField)
{
    // Both stock settings are off, so no quantity comparison stands between the loaded line and
    // its save. The test is then only about which column lands in which box and which box in which
    // argument.
    settings(false, false);
    line(QStringLiteral("10"));
    ctl<FlexGrid>(form, "grdSales")->setCols(2);
    ctl<FlexGrid>(form, "grdSales")->setRows(2);
    ctl<FlexGrid>(form, "grdSales")->setTextMatrix(1, 0, QStringLiteral("3"));
    ctl<FlexGrid>(form, "grdSales")->setRow(1);
    // Almost every column has a value of its own, such as U1 to U6 for the user fields, so two
    // columns exchanged in the reading show up as a wrong text. Names and values are matched by
    // position; whoever adds a column must add its value at the same place in the row.
    db.answer("get_sales_details",
              {"line_no", "Item_No", "whole_uom", "whole", "Input_UOM", "Input_Qty", "line_status", "Grade", "Lot_No",
               "Batch_No", "expiry_date", "Item_Size", "Item_Color", "Item_Class", "Pallet", "location_picked",
               "Currency", "unit_price", "receipt_date", "Prod_Date", "Supplier", "custom_lot", "PPQ_Packing",
               "ppq_qty", "user_defined", "udf1", "udf2", "udf3", "udf4", "udf5", "udf6", "line_remark",
               "line_discount", "line_gst", "origin_country", "Serial_No"},
              {{3, "CEREAL-500", "", 0, "EA", 10, "WAITING", "B1", "LOT-7", "BAT-2", QDate(2027, 5, 1), "S", "RED",
                "C1", "P10", "A01-01-1", "SGD", 2.5, QDate(2026, 1, 2), QDate(2026, 1, 1), "SUP1", "CL-9", "PK6", "6",
                "UD-X", "U1", "U2", "U3", "U4", "U5", "U6", "Handle with care", 5, 9, "SG", ""}});
    form->linesPage()->GetSOLine();
    // The texts as the boxes format them, which is not always as answered: the unit price 2.5
    // shows as "2.50", and the three dates show in the short date format.
    const std::pair<const char *, QString> shown[] = {
        {"txtSize", "S"}, {"txtColor", "RED"}, {"txtClass", "C1"}, {"txtPPQqty", "6"}, {"txtUserDefined", "UD-X"},
        {"txtUDF1", "U1"}, {"txtUDF6", "U6"}, {"txtLineRemark", "Handle with care"}, {"txtLineDiscount", "5"},
        {"txtLineGST", "9"}, {"mskUnitPrice", "2.50"}, {"txtExpiry", shortDateText(QDate(2027, 5, 1))},
        {"txtProdDate", shortDateText(QDate(2026, 1, 1))}, {"txtReceipt", shortDateText(QDate(2026, 1, 2))}};
    for (const auto &[name, text] : shown)
        EXPECT_EQ(ctl<QLineEdit>(form, name)->text(), text) << name;
    const std::pair<const char *, const char *> chosen[] = {
        {"cboLotNo", "LOT-7"}, {"cboBatchNo", "BAT-2"}, {"cboGrade", "B1"}, {"cboLocation", "A01-01-1"},
        {"cboCustomLot", "CL-9"}, {"cboPPQpacking", "PK6"}, {"cboCountry", "SG"}, {"cboSupplier", "SUP1"},
        {"cboPallet", "P10"}}; // the pallet as answered (shown), never cut again
    for (const auto &[name, text] : chosen)
        EXPECT_EQ(ctl<LookupCombo>(form, name)->currentText(), QString::fromLatin1(text)) << name;

    // Only the answers for the save are left from here on. What upd_SO_line receives must
    // therefore come from the boxes filled above.
    db.clearAnswers();
    answers(QStringLiteral("ACTIVE"), 0, 10, 100);
    db.clearCalls();
    form->linesPage()->Validate_SO_Line();
    const QStringList saves = db.callsTo(QStringLiteral("upd_SO_line"));
    ASSERT_EQ(saves.size(), 1) << messages.texts().join(u'|').toStdString();
    // Three stretches of the argument list, each checked as one piece, so the order inside a
    // stretch is fixed as well as its values. They run from line number and item, over currency,
    // price, dates and attributes to the custom lot, and then from the prepack fields to the
    // country. Numbers such as 2.50, 5 and 9 go without quotes, and the user comes from the
    // session.
    for (const char *part : {" 3,  N'CEREAL-500'", " N'SGD', 2.50,  {d'2026-01-02'},  N'LOT-7',  N'BAT-2',  N'S',  N'RED',  N'C1',  N'B1',  "
                             "{d'2026-01-01'},  {d'2027-05-01'},  N'SUP1',  N'WAITING',  N'CLERK1',  N'Y',  N'A01-01-1',  N'CL-9'",
                             "N'PK6',  N'6',  N'UD-X',  N'U1',  N'U2',  N'U3',  N'U4',  N'U5',  N'U6', 5, 9,  N'Handle with care',  N'SG'"})
        EXPECT_TRUE(saves.first().contains(QString::fromLatin1(part))) << part << " not in " << saves.first().toStdString();

    // Called explicitly, so the result does not hang on whether the save has already emptied some
    // of the boxes.
    form->linesPage()->Clear_SO_Line();
    for (const char *name : {"txtSize", "txtColor", "txtClass", "txtPPQqty", "txtUserDefined", "txtUDF1", "txtUDF6",
                             "txtLineRemark", "txtLineDiscount", "mskUnitPrice", "txtExpiry", "txtProdDate", "txtReceipt"})
        EXPECT_TRUE(ctl<QLineEdit>(form, name)->text().isEmpty()) << name;
    for (const char *name : {"cboItem", "cboLotNo", "cboBatchNo", "cboLocation", "cboCustomLot", "cboPPQpacking",
                             "cboCountry", "cboSupplier"})
        EXPECT_TRUE(ctl<LookupCombo>(form, name)->currentText().isEmpty()) << name;
    EXPECT_EQ(ctl<LookupCombo>(form, "cboGrade")->currentText(), QString()) << "no grade before the item gives one";
    // A cleared line does not leave its status blank: WAITING is where a new line starts, and it
    // is the status under which Delete may still remove a line.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineStatus")->text(), QStringLiteral("WAITING"));
    // The parameters scripted by settings() name no GST percent, so the box falls to 0. The 9
    // loaded with the stored line must not stay. With GST_PERCENT scripted as 9, as in the test of
    // choosing a client, the same clearing gives 9.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineGST")->text(), QStringLiteral("0")) << "the client's GST percent";
}

// Delete goes to the page in front: the header page deletes the order (once
// confirmed), the lines page removes the line in hand while it still waits.
TEST_F(frmSOEntryTest, DeleteRemovesTheOrderOrTheLineOfThePageInFront)
{
    // Client, customer and order are the keys of both deletions' calls, so they are set once here;
    // only the order box is refilled inside the loop, since the deletion that succeeds empties it.
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
    struct Case
    {
        // The first three rows stand on the header page and differ in the clerk's answer and the
        // procedure's status. The last two stand on the lines page, where no question comes: a
        // WAITING line is deleted, a PICKED one is stopped before any call. Only the confirmed and
        // accepted deletion of the order empties the screen.
        const char *what;
        int page;              // tab index
        const char *lineStatus; // of the line in hand
        int answer;            // to the question, -1 none asked
        int status;            // the procedure's answer
        const char *deleted;   // the procedure called, "" none
        bool cleared;          // the screen starts a new order
    } cases[] = {
        {"the order, not confirmed", 0, "WAITING", Msg::No, 0, "", false},
        {"the order, refused", 0, "WAITING", Msg::Yes, -1, "del_sales_order", false},
        {"the order", 0, "WAITING", Msg::Yes, 0, "del_sales_order", true},
        {"a waiting line", 1, "WAITING", -1, 0, "delete_SO_line", false},
        {"a processed line", 1, "PICKED", -1, 0, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
        // The tab is chosen as a user would, so the page in front really changes; the check after
        // it makes sure that the right page takes the Delete.
        chooseTab(ctl<QTabBar>(form, "tabPage"), c.page == 0 ? QStringLiteral("HEADER") : QStringLiteral("DETAIL"));
        ASSERT_EQ(form->currentPage(), c.page == 0 ? QStringLiteral("HEADER") : QStringLiteral("DETAIL"));
        // The line boxes are filled on the header page rows too. Delete there must still go for
        // the order, and a line in hand must not divert it.
        ctl<QLineEdit>(form, "txtLineNo")->setText(QStringLiteral("2"));
        ctl<LookupCombo>(form, "cboItem")->setCurrentText(QStringLiteral("CEREAL-500"));
        ctl<QLineEdit>(form, "txtLineStatus")->setText(QString::fromLatin1(c.lineStatus));
        db.clearAnswers();
        db.clearCalls();
        messages.clear();
        // An answer is queued only where a question is expected. The rows with -1 leave the queue
        // empty.
        if (c.answer >= 0)
            messages.answer(c.answer);
        // Both procedures are scripted with the same status whichever page is in front. A Delete
        // sent to the wrong one would be answered too, and the two counts below would show it.
        db.answer("del_sales_order", kOrderStatus, {{c.status, "Sales order SO1 deleted.", ""}});
        db.answer("delete_SO_line", kOrderStatus, {{c.status, "Line 2 deleted.", ""}});
        form->cmdDelete();
        const QStringList orders = db.callsTo(QStringLiteral("del_sales_order"));
        const QStringList lines = db.callsTo(QStringLiteral("delete_SO_line"));
        // The names are compared through std::string, as == between two char pointers would
        // compare addresses and not the texts. At most one of the two counts can be 1 in a row.
        EXPECT_EQ(orders.size(), std::string(c.deleted) == "del_sales_order" ? 1 : 0);
        EXPECT_EQ(lines.size(), std::string(c.deleted) == "delete_SO_line" ? 1 : 0);
        if (!orders.isEmpty()) {
            EXPECT_TRUE(orders.first().endsWith(QStringLiteral("N'ACME',  N'FAIRMART',  N'SO1',  N'CLERK1'")))
                << orders.first().toStdString();
        }
        if (!lines.isEmpty()) {
            // The call names order, line and item together with the user. The line number goes as
            // text, N'2', unlike in the save, where it is a bare number.
            EXPECT_TRUE(lines.first().endsWith(QStringLiteral("N'SO1',  N'2',  N'CEREAL-500',  N'CLERK1'")))
                << lines.first().toStdString();
        }
        if (std::string(c.lineStatus) == "PICKED") {
            EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Selected order line have been processed."));
        }
        // The box style holds several flags in one number, so the critical one is masked out
        // before it is compared.
        if (c.status < 0) {
            EXPECT_EQ(messages.lastBox().style & Msg::Critical, Msg::Critical);
        }
        // The order box tells the outcomes apart: empty after the deletion that went through,
        // still SO1 after a No, a refusal or anything done to a line.
        EXPECT_EQ(ctl<LookupCombo>(form, "cboOrder")->currentText().isEmpty(), c.cleared);
    }
}

// With the prefix "B" from the configuration, a grade counts as bonded when it starts with B. On a
// BONDED order B1 is therefore sent and 01 is stopped with a message. Stock is ample and both
// stock settings are off, so nothing but the grade can hold the line back.
TEST_F(frmSOEntryTest, BondedOrdersTakeBondedGradesOnly)
{
    const struct
    {
        const char *grade;
        bool sent;
    } cases[] = {{"01", false}, {"B1", true}};
    for (const auto &c : cases) {
        // The prefix is read anew in each pass, and the calls of the pass before are dropped with
        // it. Otherwise the save of one grade could be counted for the other.
        settings(false, false, QStringLiteral("B"));
        // The type is put in the list before it is chosen by its text. The order type has to stand
        // before the line is checked, as the grade rule applies to the order as a whole.
        ctl<LookupCombo>(form, "cboOrderType")->addItem(QStringLiteral("BONDED"));
        ctl<LookupCombo>(form, "cboOrderType")->setCurrentText(QStringLiteral("BONDED"));
        line(QStringLiteral("1"), QString::fromLatin1(c.grade));
        answers(QStringLiteral("ACTIVE"), 0, 1, 10);
        messages.clear();
        form->linesPage()->Validate_SO_Line();
        EXPECT_EQ(!db.callsTo(QStringLiteral("upd_SO_line")).isEmpty(), c.sent) << c.grade;
        if (!c.sent) {
            EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Only bonded grade is allowed for BONDED order.")));
        }
    }
}

// The release runs in two steps with a question between them: release_sales_order is sent first,
// and only after it has answered 0 and the clerk has said Yes does manual_pick_sales_order follow
// for the same order.
TEST_F(frmSOEntryTest, ReleaseThenPickGenerationSendTheirCallTexts)
{
    Globals().User_SO_Release = true;
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("C01"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("1001"));
    ctl<QLineEdit>(form, "txtStatus")->setText(QStringLiteral("DATA ENTRY"));
    // A different user from the one of SetUp, set after the form was built. That JOHN appears in
    // both calls shows that the user is taken from the session when the call is made.
    session.User_ID = QStringLiteral("JOHN");
    db.answer("release_sales_order", QStringList(kOrderStatus) << "Status", {{0, "released", "", "WAITING"}});
    db.answer("manual_pick_sales_order", QStringList(kOrderStatus) << "Status", {{0, "Pick tasks generated.", "", "PICKING"}});
    // The single Yes belongs to the question about generating the picks. The release itself is
    // sent without asking.
    messages.answer(Msg::Yes);
    form->cmdRelease_Click();
    const QStringList release = db.callsTo(QStringLiteral("release_sales_order"));
    ASSERT_EQ(release.size(), 1);
    // The whole end of the call is fixed here, with the user as the last argument. For the picks
    // below only a stretch is compared, so further arguments may follow the user there.
    EXPECT_TRUE(release.first().endsWith(QStringLiteral(" N'ACME',  N'C01',  N'1001', null,  N'JOHN'"))) << release.first().toStdString();
    const QStringList picks = db.callsTo(QStringLiteral("manual_pick_sales_order"));
    ASSERT_EQ(picks.size(), 1);
    EXPECT_TRUE(picks.first().contains(QStringLiteral("N'1001', NULL, NULL,  N'JOHN'"))) << picks.first().toStdString();
}

// A negative status ends the sequence after the first call: no question, no picks, and the order
// keeps the status it had. No answer is queued, because no question may come.
TEST_F(frmSOEntryTest, AFailedReleaseSendsNoPicksAndShowsTheRefusal)
{
    Globals().User_SO_Release = true;
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("1001"));
    ctl<QLineEdit>(form, "txtStatus")->setText(QStringLiteral("DATA ENTRY"));
    db.answer("release_sales_order", QStringList(kOrderStatus) << "Status",
              {{-1, "Error! Insufficient stock for Full Pick Only order.", "Short: X (1)", "DATA ENTRY"}});
    form->cmdRelease_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("manual_pick_sales_order")).isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Insufficient stock")));
}

// Status 1 lies between success and refusal: the release ran but found no stock to allocate. The
// clerk gets a warning, not an error, and the pick step is left out, as there would be nothing to
// pick.
TEST_F(frmSOEntryTest, AReleaseThatAllocatesNothingWarnsAndOffersNoPicks)
{
    Globals().User_SO_Release = true;
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("1001"));
    ctl<QLineEdit>(form, "txtStatus")->setText(QStringLiteral("DATA ENTRY"));
    // The three outcomes of the release as these tests use them: 0 goes on to the picks, -1 is
    // refused, 1 has released nothing. A check for "not negative" alone would wrongly offer the
    // picks here, so the value 1 must be handled by itself.
    db.answer("release_sales_order", QStringList(kOrderStatus) << "Status",
              {{1, "No stock allocated: sales order 1001 stays DATA ENTRY.", "Short: X (4)", "DATA ENTRY"}});
    form->cmdRelease_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("manual_pick_sales_order")).isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
    // One box in all: the warning. The count is fatal so that the two looks at the last box are
    // sure to meet the warning and not something after it.
    ASSERT_EQ(messages.boxes().size(), 1) << "no pick question follows";
    EXPECT_TRUE(messages.lastBox().style & Msg::Exclamation);
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("No stock allocated")));
    EXPECT_FALSE(db.callsTo(QStringLiteral("get_sales_details")).isEmpty()) << "the lines are shown again";
}

// An order whose lines wait on back order is released again, also while its
// picked part is under way; otherwise only a new order is (a waiting one goes
// on to its picks).
TEST_F(frmSOEntryTest, AnOrderWaitingOnBackOrderIsReleasedAgain)
{
    struct Case
    {
        // The back order quantity goes in column 9 of the grid's line. Above zero it opens the
        // release for BACKORDER, PICKED and DO PRINT. At zero the status alone decides: DATA ENTRY
        // is released, WAITING keeps the button but goes to its picks without a second release,
        // and PICKED has the button off.
        const char *status, *backOrder;
        bool enabled, released;
    } cases[] = {{"DATA ENTRY", "0", true, true}, {"BACKORDER", "5", true, true}, {"PICKED", "5", true, true},
                 {"DO PRINT", "5", true, true}, {"WAITING", "0", true, false}, {"PICKED", "0", false, false}};
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("1001"));
    for (const Case &c : cases) {
        db.clearCalls();
        // Column 9 is written below, so the grid must be wide enough first; row 1 is the single
        // order line under the heading.
        ctl<FlexGrid>(form, "grdSales")->setCols(12);
        ctl<FlexGrid>(form, "grdSales")->setRows(2);
        ctl<FlexGrid>(form, "grdSales")->setTextMatrix(1, 9, QString::fromLatin1(c.backOrder));
        ctl<QLineEdit>(form, "txtStatus")->setText(QString::fromLatin1(c.status));
        // The button's state follows from the status box and the grid, so both are set before this
        // call works it out.
        form->Release_Activate();
        EXPECT_EQ(ctl<QPushButton>(form, "cmdRelease")->isEnabled(), c.enabled) << c.status << " " << c.backOrder;
        db.answer("release_sales_order", QStringList(kOrderStatus) << "Status", {{0, "released", "", "WAITING"}});
        // The handler is called directly, which a disabled button would not prevent. For PICKED
        // with no back order this shows that the handler itself sends no release either.
        form->cmdRelease_Click();
        EXPECT_EQ(db.callsTo(QStringLiteral("release_sales_order")).size(), c.released ? 1 : 0)
            << c.status << " " << c.backOrder;
        // A row that sends no release leaves its answer unused. Dropping it keeps it from waiting
        // in front of the next row's.
        db.clearAnswers();
    }
}

// The scan carries item, quantity and lot in that order. Item and quantity are enough to save the
// line, and the save makes room for the next one. The lot that follows in the same scan then has
// no line to go to and must be thrown away, or it would sit in the box of a line nobody has
// entered yet.
TEST_F(frmSOEntryTest, AScanThatSavedItsLineLeavesTheRestOfTheScanAlone)
{
    const QString group = QStringLiteral("CLIENT_APP_IDENTIFIER");
    db.answer("client_parameter_tbl_get", {"param_group", "param_code", "param_value"},
              {{group, "DATA_IDENTIFIER_START", "#"}, {group, "DATA_IDENTIFIER_END", ":"},
               {group, "DATA_IDENTIFIER_ITEM", "I"}, {group, "DATA_IDENTIFIER_QTY", "Q"},
               {group, "DATA_IDENTIFIER_LOT", "L"}});
    // These identifiers tell the parser how to cut a scan: "#" opens a field, ":" ends its name,
    // and I, Q and L stand for item, quantity and lot. They must be loaded before a barcode can be
    // parsed.
    form->linesPage()->Load_Data_Identifiers(QStringLiteral("ACME"));
    EXPECT_EQ(db.callsTo(QStringLiteral("client_parameter_tbl_get")).size(), 1) << "the identifiers in one call";
    db.clearAnswers();
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
    {
        // The tab is moved with its signals held back, so that the page change is not handled
        // twice: tabPage_Click is called once by hand below. The braces end the blocker before
        // that call.
        const QSignalBlocker block(ctl<QTabBar>(form, "tabPage"));
        ctl<QTabBar>(form, "tabPage")->setCurrentIndex(1);
    }
    form->tabPage_Click();
    // The scanned code is looked up before it becomes an item. From here to the save each
    // procedure on the way is answered favourably, so a missing save can only come from the
    // parsing.
    db.answer("get_matching_product", {"Item_No"}, {{"ABC"}});
    db.answer("authorise_user_access_entity", kOrderStatus, {{0, "", ""}});
    db.answer("product_field_get", {"Status"}, {{"ACTIVE"}});
    db.answerStatus(QStringLiteral("check_stock_owner"), 0);
    db.answer("upd_SO_line", QStringList(kOrderStatus) << "line_no", {{0, "", "", 1}});
    // Read with the identifiers above, this gives item ABC, quantity 5 and lot LOT1.
    form->linesPage()->Parse_Qualified_Barcode(QStringLiteral("#I:ABC#Q:5#L:LOT1"));
    const QStringList saves = db.callsTo(QStringLiteral("upd_SO_line"));
    // Exactly one save: the quantity triggers it, and the lot behind it must not trigger another.
    ASSERT_EQ(saves.size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(saves.first().contains(QStringLiteral("N'ABC'")));
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboLotNo")->currentText().isEmpty()) << "the lot of that scan never lands on the next line";
}

// Leaving the client box is enough to bring in the client's parameters. They have to be there
// before a line is started, as the GST percent goes into the line when it is cleared for entry.
TEST_F(frmSOEntryTest, ChoosingAClientReadsItsParametersAtOnce)
{
    db.answer("client_parameter_tbl_get", {"param_group", "param_code", "param_value"},
              {{"CLIENT_PARAMETER", "GST_PERCENT", "9"}, {"CLIENT_PARAMETER", "NO ADVANCE SO", "Y"},
               {"CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_START", "#"}});
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form->cboClient_LostFocus();
    // All of them, the data identifiers' group, and the transport tab's setting.
    const QStringList reads = db.callsTo(QStringLiteral("client_parameter_tbl_get"));
    // The count is fatal because the next line looks at the first read by index. More than three
    // reads would mean that parameters are being fetched one by one again.
    ASSERT_EQ(reads.size(), 3) << reads.join(u'\n').toStdString();
    // The three NULLs leave group and code open, so this one call brings the client's whole set.
    EXPECT_TRUE(reads.at(0).contains(QStringLiteral("N'ACME', NULL, NULL, NULL"))) << reads.at(0).toStdString();
    form->linesPage()->Clear_SO_Line();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineGST")->text(), QStringLiteral("9")) << "the client's GST percent reaches a new line";
}

// A number that finds no order leaves nothing of the order shown before (a
// save would send it under the number typed) and the order is a new one.
TEST_F(frmSOEntryTest, AnOrderNumberNotFoundLeavesNothingOfTheOrderShownBefore)
{
    // Two answers are queued for the same procedure and used in turn: the first read finds SO1,
    // the second, for SO404, answers no row.
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
    db.answer("get_sales_order", {"Order_No", "Customer", "Status", "reference_no", "bill_to"},
              {{"SO1", "FAIRMART", "WAITING", "REF-1", "FairMart Billing"}});
    db.answer("get_sales_order", {"Order_No"}, {});
    form->cmdGet();
    // Both checks are fatal: the emptied boxes further down prove nothing unless the first order
    // was really loaded into them.
    ASSERT_EQ(form->entryMode(), QStringLiteral("EXISTING"));
    ASSERT_EQ(ctl<QLineEdit>(form, "txtReference")->text(), QStringLiteral("REF-1"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO404"));
    form->cmdGet();
    // With no row the form turns to a new order: the mode is NEW, the status is DATA ENTRY, and
    // reference and customer are emptied. Only the number typed is kept.
    EXPECT_EQ(form->entryMode(), QStringLiteral("NEW"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboOrder")->currentText(), QStringLiteral("SO404")) << "the number typed stays";
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtReference")->text().isEmpty());
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboCustomer")->currentText().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
}

// A refused number is kept over an empty form with no status, and F8 does not
// take it for a new order.
TEST_F(frmSOEntryTest, ARefusedOrderNumberLoadsNothingAndIsNoNewOrdersNumber)
{
    // A refusal is a row with a negative SQLstatus, which differs from no row at all. No row makes
    // the number a new order's; a refused number may well exist, so it must not be offered as new.
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO7"));
    const QString refusal = QStringLiteral("Error! User is not authorised for warehouse WH01.");
    db.answer("get_sales_order", {"SQLstatus", "sqlmsg", "sqlmsg2"}, {{-1, refusal, "SO7"}});
    form->cmdGet();
    EXPECT_TRUE(messages.lastBox().text.startsWith(refusal)) << messages.lastBox().text.toStdString();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboOrder")->currentText(), QStringLiteral("SO7")) << "the number typed stays";
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtStatus")->text().isEmpty()) << "no order, not even a new one, is shown";

    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    // The authorisation and the save are scripted to succeed, and two Yes answers stand ready.
    // Nothing but the form's own memory of the refusal, or another refused read, can then keep the
    // order from being created under SO7.
    db.answer("authorise_user_access_entity", kOrderStatus, {{0, "", ""}});
    db.answer("upd_sales_order", QStringList(kOrderStatus) << "Order_No", {{0, "", "", "SO7"}});
    // The first refusal is wiped, so the one looked for at the end has to be said again in answer
    // to the save.
    messages.clear();
    messages.answer(Msg::Yes);
    messages.answer(Msg::Yes);
    form->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("upd_sales_order")).isEmpty());
    EXPECT_TRUE(messages.texts().join(u'|').contains(refusal)) << messages.texts().join(u'|').toStdString();
}

// Activating the window may read the order in hand. Once something has been typed into the header
// that read has to be left out, since it would overwrite the entry.
TEST_F(frmSOEntryTest, ActivationKeepsHeaderEntriesNotYetSaved)
{
    form->Load();
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
    db.answer("get_sales_order", {"Order_No", "Customer", "Status"}, {{"SO1", "FAIRMART", "DATA ENTRY"}});
    form->cmdGet();
    ASSERT_EQ(form->entryMode(), QStringLiteral("EXISTING"));
    // The remark is typed with keys and not set by program. Qt marks a line edit as modified on
    // key input only, while setText clears that mark.
    QTest::keyClicks(ctl<QLineEdit>(form, "txtRemarks"), QStringLiteral("call before delivery"));
    db.clearCalls();
    // The form is shown only now, after the typing, so this is its first activation. The events
    // must be processed for the activation to reach the form at all.
    form->show();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_sales_order")).isEmpty()) << "no read over typed entries";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRemarks")->text(), QStringLiteral("call before delivery"));
}

// The Transport tab follows the client's "DISABLED_SO_TO": gone for a client
// that switches it off, back as third tab for the next client.
TEST_F(frmSOEntryTest, TheTransportTabFollowsTheClientsSetting)
{
    struct Case
    {
        // The order of the rows is part of the test. ACME comes twice with the tab off, so a tab
        // already gone must not take another one with it and the count stays 4. BETA and GAMMA
        // follow with the tab on, so a tab already there must not be added twice and the count
        // stays 5. An empty setting counts as on.
        const char *client, *disabled;
        bool present;
    } cases[] = {{"ACME", "Y", false}, {"ACME", "Y", false}, {"BETA", "", true}, {"GAMMA", "N", true}, {"ACME", "Y", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.disabled);
        db.clearAnswers();
        db.answer("client_parameter_tbl_get", {"param_value"}, {{QString::fromLatin1(c.disabled)}});
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QString::fromLatin1(c.client));
        form->headerPage()->Arrange_Transport_Tab();
        // The tab is searched by its data, not by its place, as the places of the tabs behind it
        // shift when it goes. -1 stays when it is absent.
        int found = -1;
        for (int t = 0; t < ctl<QTabBar>(form, "tabOption")->count(); ++t)
            if (ctl<QTabBar>(form, "tabOption")->tabData(t).toString() == QStringLiteral("TRANSPORT"))
                found = t;
        EXPECT_EQ(ctl<QTabBar>(form, "tabOption")->count(), c.present ? 5 : 4);
        EXPECT_EQ(found, c.present ? 2 : -1);
        if (c.present) {
            EXPECT_EQ(ctl<QTabBar>(form, "tabOption")->tabText(2), QStringLiteral("Transport"));
            // The CUSTOM tab behind it shows that Transport was put back in between and not just
            // added at the end.
            EXPECT_EQ(ctl<QTabBar>(form, "tabOption")->tabData(3).toString(), QStringLiteral("CUSTOM"));
        }
        EXPECT_TRUE(db.callsTo(QStringLiteral("client_parameter_tbl_get")).last().contains(QStringLiteral("DISABLED_SO_TO")));
    }
    // Back after a client that had it off: the frame shown is the selected tab's.
    db.clearAnswers();
    // The last row of the table left the tab switched off, so this call has to insert it again
    // with its text, data and tool tip.
    db.answer("client_parameter_tbl_get", {"param_value"}, {{QString()}});
    form->headerPage()->Arrange_Transport_Tab();
    EXPECT_EQ(ctl<QTabBar>(form, "tabOption")->tabToolTip(2), QStringLiteral("Transport Order"));
    ctl<QTabBar>(form, "tabOption")->setCurrentIndex(2);
    // isHidden is asked because the form is never shown in this test: isVisible would be false for
    // both frames whatever the tab does, while isHidden tells which one the tab has switched off.
    EXPECT_FALSE(ctl<QGroupBox>(form, "fraTransport")->isHidden());
    EXPECT_TRUE(ctl<QGroupBox>(form, "fraDelivery")->isHidden());
}

// Follows the button through its cases on one form: a price that is no number, a first order, a
// refusal and a blank order. The page's transport order number ties them together, as it is empty
// in the first accepted call and sent in the next one.
TEST_F(frmSOEntryTest, TheTransportOrderIsGeneratedFromThePage)
{
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
    ctl<LookupCombo>(form, "cboCarrier")->setCurrentText(QStringLiteral("FASTWAY"));
    ctl<QLineEdit>(form, "txtLoading")->setText(QStringLiteral("2026-03-02"));
    ctl<QLineEdit>(form, "txtETDTime")->setText(QStringLiteral("10:00"));
    // The other fields are valid, so the refusal that follows can only be about the price. Sent as
    // NULL it would have looked like an order without a price.
    ctl<QLineEdit>(form, "txtPrice")->setText(QStringLiteral("abc"));
    session.User_ID = QStringLiteral("JOHN");
    const QStringList columns = QStringList(kOrderStatus) << "transport_order";

    // A price that is no number is refused, not sent as none.
    form->headerPage()->cmdTOupdate_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("sales_order_transport_order_generate")).isEmpty());
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Invalid price."));
    ctl<QLineEdit>(form, "txtPrice")->setText(QStringLiteral("120.5"));

    // A new transport order: no number sent, the answered one shown.
    db.answer("sales_order_transport_order_generate", columns, {{0, "Transport order TO000001 updated.", "", "TO000001"}});
    form->headerPage()->cmdTOupdate_Click();
    QStringList calls = db.callsTo(QStringLiteral("sales_order_transport_order_generate"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("N'ACME',  N'SO1',  {d'2026-03-02'},  N'10:00'")))
        << calls.first().toStdString();
    // The corrected price goes as the bare number 120.5, and carrier and user close the call.
    EXPECT_TRUE(calls.first().endsWith(QStringLiteral("120.5, NULL,  N'FASTWAY',  N'JOHN'"))) << calls.first().toStdString();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTransportOrder")->text(), QStringLiteral("TO000001"));
    EXPECT_EQ(messages.lastBox().style & Msg::Information, Msg::Information);

    // A refusal is shown as such and keeps the number the page holds.
    db.clearAnswers();
    // The refused row answers a null transport order. Taking it over as it is would blank the
    // number on the page, and the next update would then ask for a second transport order.
    db.answer("sales_order_transport_order_generate", columns, {{-1, "Error! Sales order not found.", "SO1", QVariant()}});
    form->headerPage()->cmdTOupdate_Click();
    calls = db.callsTo(QStringLiteral("sales_order_transport_order_generate"));
    // The calls were not cleared in between, so the list holds the first update as well; the last
    // entry is the refused one.
    EXPECT_TRUE(calls.last().contains(QStringLiteral("N'TO000001'"))) << "the shown number is sent";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTransportOrder")->text(), QStringLiteral("TO000001"));
    EXPECT_EQ(messages.lastBox().style & Msg::Critical, Msg::Critical);
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("Sales order not found")));

    // A blank order sends nothing.
    db.clearCalls();
    // Two blanks count as no order, so the test is on the trimmed text. The calls are cleared
    // before this, and the empty list speaks for this click alone.
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("  "));
    form->headerPage()->cmdTOupdate_Click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("sales_order_transport_order_generate")).isEmpty());
}

// The currency box already holds the order's own currency when the transport order is read. A
// blank one in the answer leaves SGD standing; USD in the second answer replaces it. The other
// fields are simply taken over.
TEST_F(frmSOEntryTest, ReadingTheTransportOrderKeepsTheOrdersCurrencyWhenItHasNone)
{
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
    ctl<LookupCombo>(form, "cboTOcurrency")->setCurrentText(QStringLiteral("SGD"));
    const QStringList columns = {"etd_date", "etd_time", "loading_reference", "bill_description", "unloading_reference",
                                 "eta_time", "Currency", "unit_price", "Order_No"};
    db.answer("sales_order_transport_order_get", columns,
              {{"2026-03-02", "10:00", "REF-A", "Goods", "", "15:00", "", "120.5", "TO000001"}});
    form->headerPage()->GetSOTransportOrder();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboTOcurrency")->currentText(), QStringLiteral("SGD"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTransportOrder")->text(), QStringLiteral("TO000001"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLoadRef")->text(), QStringLiteral("REF-A"));
    db.clearAnswers();
    db.answer("sales_order_transport_order_get", columns,
              {{"2026-03-02", "10:00", "REF-A", "Goods", "", "15:00", "USD", "120.5", "TO000001"}});
    form->headerPage()->GetSOTransportOrder();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboTOcurrency")->currentText(), QStringLiteral("USD"));
}

// An order without a transport order shows none of the order read before:
// its number would send the update to that transport order.
TEST_F(frmSOEntryTest, AnOrderWithoutATransportOrderShowsNoneOfTheOrderBefore)
{
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
    const QStringList columns = {"etd_date", "etd_time", "loading_reference", "bill_description", "unloading_reference",
                                 "eta_time", "Currency", "unit_price", "Order_No"};
    // The first answer fills the boxes and the second, without a row, is the one for SO2. The
    // fatal check between the two reads makes sure that there was something to get rid of.
    db.answer("sales_order_transport_order_get", columns,
              {{"2026-03-02", "10:00", "REF-A", "Goods", "UNL-A", "15:00", "SGD", "120.5", "TO000001"}});
    db.answer("sales_order_transport_order_get", columns, {});
    form->headerPage()->GetSOTransportOrder();
    ASSERT_EQ(ctl<QLineEdit>(form, "txtTransportOrder")->text(), QStringLiteral("TO000001"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO2"));
    form->headerPage()->GetSOTransportOrder();
    for (const char *box : {"txtTransportOrder", "txtETDTime", "txtLoadRef", "txtGoodsDescr", "txtUnloadRef", "txtETATime",
                            "txtPrice"})
        EXPECT_TRUE(ctl<QLineEdit>(form, box)->text().isEmpty()) << box;
    // The loading date is the exception among the emptied boxes: without a transport order it goes
    // back to today and not to blank.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLoading")->text(), shortDateText(QDate::currentDate()));
}

// A delivery code without an address shows none of the address shown before.
TEST_F(frmSOEntryTest, ADeliveryCodeWithoutAnAddressShowsNoneOfTheAddressBefore)
{
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    const QStringList columns = {"DELIVER_TO", "deliver_street", "deliver_town", "deliver_postcode", "drop_seq"};
    // The two answers serve the two calls in turn: an address for the first code, no row for the
    // second. The stop number is part of the address and has to go with it.
    db.answer("get_customer_delivery", columns, {{"FairMart DC", "50 Jurong Gateway", "Singapore", "608500", "3"}});
    db.answer("get_customer_delivery", columns, {});
    form->headerPage()->Show_Delivery_Address(QStringLiteral("FAIRMART"));
    ASSERT_EQ(ctl<QLineEdit>(form, "txtDlvr_Street")->text(), QStringLiteral("50 Jurong Gateway"));
    form->headerPage()->Show_Delivery_Address(QStringLiteral("NOADDRESS"));
    for (const char *box : {"txtDlvr_to", "txtDlvr_Street", "txtDlvr_Town", "txtDlvr_PostCode", "txtStop"})
        EXPECT_TRUE(ctl<QLineEdit>(form, box)->text().isEmpty()) << box;
}

// The lookups behind the drop-downs and buttons: each asks the lookup of its
// own kind with the keys the screen holds; a lookup answered by no row
// leaves the rest of the line as it was.
TEST_F(frmSOEntryTest, EachLookupAsksWithItsKeys)
{
    // The user's group closes several of the lookup calls, as in N'PARAMETER',  N'CURRENCY', NULL,
    // N'STORE', so it is given a value that can be recognised there.
    session.User_Group = QStringLiteral("STORE");
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboWarehouse")->addItem(QStringLiteral("WH01"));
    // The list may already hold entries, so the one just added is taken by its index count() - 1,
    // the last.
    ctl<LookupCombo>(form, "cboWarehouse")->setCurrentIndex(ctl<LookupCombo>(form, "cboWarehouse")->count() - 1);
    ctl<LookupCombo>(form, "cboCarrier")->setCurrentText(QStringLiteral("FAST"));
    ctl<LookupCombo>(form, "cboSupplier")->setCurrentText(QStringLiteral("SUP"));
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("7"));
    answerGridLayout(db, 3); // every popup lays out its grid and asks its rows
    struct Case
    {
        const char *what;
        // Opens the lookup the way the screen does, by dropping down a combo or clicking a button.
        // The lambdas refer to the test's form, so they are run only while it stands.
        std::function<void()> open;
        QStringList expected; // texts of the lookup's call
    } cases[] = {
        {"currency", [&] { ctl<LookupCombo>(form, "cboCurrency")->showPopup(); }, {"N'PARAMETER',  N'CURRENCY', NULL,  N'STORE'"}},
        {"transport order currency", [&] { ctl<LookupCombo>(form, "cboTOcurrency")->showPopup(); }, {"CURRENCY"}},
        {"ship mode", [&] { ctl<LookupCombo>(form, "cboShipMode")->showPopup(); }, {"SHIP MODE"}},
        {"delivery term", [&] { ctl<LookupCombo>(form, "cboDeliveryTerm")->showPopup(); }, {"DELIVERY_TERM"}},
        {"payment term", [&] { ctl<LookupCombo>(form, "cboPaymentTerm")->showPopup(); }, {"PAY-TERM"}},
        {"grade", [&] { ctl<LookupCombo>(form, "cboGrade")->showPopup(); }, {"GRADE"}},
        {"prepack", [&] { ctl<LookupCombo>(form, "cboPPQpacking")->showPopup(); }, {"PPQ_PACKING"}},
        {"country", [&] { ctl<LookupCombo>(form, "cboCountry")->showPopup(); }, {"COUNTRY"}},
        {"carrier", [&] { ctl<LookupCombo>(form, "cboCarrier")->showPopup(); }, {"N'ENTITY',  N'FAST',  N'CARRIER',  N'STORE'"}},
        {"vehicle", [&] { ctl<LookupCombo>(form, "cboVehicle")->showPopup(); }, {"N'EQUIPMENT',  N'TRUCK', NULL,  N'STORE'"}},
        {"route", [&] { ctl<LookupCombo>(form, "cboRoute")->showPopup(); }, {"N'ROUTE',  N'WH01'"}},
        {"units", [&] { ctl<LookupCombo>(form, "cboUOM2")->showPopup(); }, {"get_product_uom  N'ACME',  N'CEREAL-500%'"}},
        {"supplier", [&] { ctl<LookupCombo>(form, "cboSupplier")->showPopup(); }, {"N'SUPPLIER',  N'ACME',  N'SUP%'"}},
        {"substitute", [&] { ctl<QPushButton>(form, "cmdSubstitute")->click(); }, {"N'SUBSTITUTE',  N'ACME',  N'CEREAL-500%'"}},
        {"size", [&] { ctl<QPushButton>(form, "cmdSizeColorClass(0)")->click(); }, {"N'ACME',  N'CEREAL-500',  N'SIZE'"}},
        {"class", [&] { ctl<QPushButton>(form, "cmdSizeColorClass(2)")->click(); }, {"N'ACME',  N'CEREAL-500',  N'CLASS'"}},
    };
    for (const Case &c : cases) {
        // The expected texts show which keys are exact and which are patterns. Item and supplier
        // go with a trailing % where a lookup searches by beginning, as in N'SUP%', while the
        // carrier goes as typed, N'FAST'. For size and class the item is exact. The buttons for
        // those are told apart by the index in their name, 0 for size and 2 for class.
        SCOPED_TRACE(c.what);
        db.clearCalls();
        // Each case starts with the item.
        ctl<LookupCombo>(form, "cboItem")->setCurrentText(QStringLiteral("CEREAL-500"));
        c.open();
        // A popup sends its grid layout call besides the lookup, so the texts are searched in all
        // calls of the case joined together.
        const QString sent = db.calls().join(u'\n');
        for (const QString &text : c.expected)
            EXPECT_TRUE(sent.contains(text)) << text.toStdString() << " not in: " << sent.toStdString();
    }
    // No lookup was given a row, and sixteen of them later the quantity typed at the start is
    // still there.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QStringLiteral("7"));
}

// Two rules of a line. Location and pallet exclude each other: filling one switches the other off,
// and emptying it switches it on again. A serial number names a single piece, so it forces the
// quantity to 1 and locks the box.
TEST_F(frmSOEntryTest, ALineNamesALocationOrAPalletAndASerialNumberIsOneUnit)
{
    ctl<LookupCombo>(form, "cboLocation")->setEditText(QStringLiteral("A02-01-1"));
    EXPECT_FALSE(ctl<LookupCombo>(form, "cboPallet")->isEnabled());
    ctl<LookupCombo>(form, "cboLocation")->setEditText(QString());
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboPallet")->isEnabled());
    ctl<LookupCombo>(form, "cboPallet")->setEditText(QStringLiteral("P100"));
    EXPECT_FALSE(ctl<LookupCombo>(form, "cboLocation")->isEnabled());
    // Emptied again so that no pallet is left on the line when the serial number part begins.
    ctl<LookupCombo>(form, "cboPallet")->setEditText(QString());

    ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("2"));
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("12"));
    // First with no serial number: leaving the empty box must not touch the 12, or tabbing through
    // the line would change its quantity.
    form->linesPage()->cboSerialNo_LostFocus();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QStringLiteral("12")) << "passing over an empty serial box keeps the quantity";
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtQty2")->isEnabled());
    ctl<LookupCombo>(form, "cboSerialNo")->setEditText(QStringLiteral("SN-1"));
    form->linesPage()->cboSerialNo_LostFocus();
    // From 2 in the first quantity box and 12 in the second, only a single unit remains: the first
    // is emptied and the second is set to 1.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QStringLiteral("1"));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtQty")->text().isEmpty());
    EXPECT_FALSE(ctl<QLineEdit>(form, "txtQty2")->isEnabled());
}

// The boxes turn typed text into capitals. Keys are sent because the rule concerns typing; digits
// and the hyphen pass unchanged, so "ab-1" becomes "AB-1".
TEST_F(frmSOEntryTest, AttributeAndReferenceBoxesTakeUpperCase)
{
    for (QLineEdit *box : {ctl<QLineEdit>(form, "txtSize"), ctl<QLineEdit>(form, "txtColor"), ctl<QLineEdit>(form, "txtClass"), ctl<QLineEdit>(form, "txtConsignment"), ctl<QLineEdit>(form, "txtInvoice")}) {
        // A disabled widget takes no key input, so a box that happens to be locked for the empty
        // form is opened first.
        box->setEnabled(true);
        box->clear();
        QTest::keyClicks(box, QStringLiteral("ab-1"));
        EXPECT_EQ(box->text(), QStringLiteral("AB-1")) << box->objectName().toStdString();
    }
}

// Choosing a shipment copies its documents into the order, blanks included, and loads its
// containers with the first one selected.
TEST_F(frmSOEntryTest, AChosenShipmentFillsTheShippingDocumentsAndContainers)
{
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboShipment")->addItem(QStringLiteral("SX1"));
    ctl<LookupCombo>(form, "cboShipment")->setCurrentIndex(ctl<LookupCombo>(form, "cboShipment")->count() - 1);
    // An old value in one box and an empty awb_no in the answer: the box must end empty. Copying
    // only the filled columns would leave an airway bill from elsewhere beside the new bill of
    // lading.
    ctl<QLineEdit>(form, "txtAWB")->setText(QStringLiteral("OLD-AWB"));
    const QStringList columns = {"awb_no", "hawb_no", "bl_no", "ETD", "vessel_flight"};
    db.answer("tms_shipment_master_get", columns, {{"", "H-1", "BL-9", "2026-04-01", "MV CORAL BAY"}});
    db.answer("tms_shipment_container_get", {"Container_No"}, {{"TCLU7788990"}, {"TCLU0000001"}});
    form->headerPage()->cboShipment_Click();
    // The complete call is compared here. value(0) gives an empty text when nothing was called, so
    // the check fails cleanly and does not read past the list.
    EXPECT_EQ(db.callsTo(QStringLiteral("tms_shipment_master_get")).value(0),
              QStringLiteral("tms_shipment_master_get  N'ACME', 'EXPORT',  N'SX1'"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtAWB")->text(), QString()) << "the shipment's documents replace the order's";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtBL")->text(), QStringLiteral("BL-9"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtETD")->text(), shortDateText(QDate(2026, 4, 1))) << "dates show in the short date format";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtVessel")->text(), QStringLiteral("MV CORAL BAY"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->count(), 2);
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->currentText(), QStringLiteral("TCLU7788990"));

    // A shipment without a master row shows none of the documents of the
    // shipment chosen before, and still reloads the containers.
    db.clearAnswers();
    // Both procedures answer without rows. The container list has to be emptied as well, since its
    // two entries belong to the former answer.
    db.answer("tms_shipment_master_get", columns, {});
    db.answer("tms_shipment_container_get", {"Container_No"}, {});
    form->headerPage()->cboShipment_Click();
    for (const char *box : {"txtAWB", "txtHAWB", "txtBL", "txtETD", "txtVessel"})
        EXPECT_TRUE(ctl<QLineEdit>(form, box)->text().isEmpty()) << box;
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->count(), 0);
}

// The same query has two triggers with different demands. Dropping down the lots runs without an
// item; the button insists on one. The drop-down goes first, because the texts add up and the
// button's message would otherwise spoil the first check.
TEST_F(frmSOEntryTest, TheStockQueryRequestFollowsItsTrigger)
{
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    // Without an item the lot drop-down still asks; the stock query button does not.
    ctl<LookupCombo>(form, "cboLotNo")->showPopup();
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Please specify Item Code.")));
    form->linesPage()->cmdStockQuery_Click();
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Please specify Item Code.")));
}

// Leaving a quantity box keeps the number typed: only a fraction the unit
// does not take is rounded (halves away from zero, as everywhere), and only
// a fraction's zeros go.
TEST_F(frmSOEntryTest, QuantitiesKeepTheirValueWhenLeft)
{
    const struct
    {
        // The decimals flag of the unit decides: N rounds to whole numbers, Y to three places, and
        // with no row for the unit the number stays. 2.5 becoming 3 rules out rounding to even,
        // which would give 2, and -2.5 becomes -3. 1.0005 has no exact double, so rounding it up
        // to 1.001 needs decimal arithmetic. Trimming takes 1.500 to 1.5 but leaves 10, 100 and
        // 1000 alone.
        const char *decimals, *typed, *shown;
    } cases[] = {{"N", "10", "10"},   {"N", "20", "20"},       {"N", "100", "100"},   {"N", "1000", "1000"},
                 {"N", "2.5", "3"},   {"N", "2.6", "3"},       {"Y", "10", "10"},     {"Y", "1.500", "1.5"},
                 {"Y", "1.23456", "1.235"}, {"Y", "0.05", "0.05"}, {"", "40", "40"},
                 {"N", "3.5", "4"},   {"N", "-2.5", "-3"},     {"Y", "0.0005", "0.001"},
                 {"Y", "1.0005", "1.001"}, {"Y", "-0.0005", "-0.001"}, {"Y", "2.0015", "2.002"}};
    // Both quantity boxes go through the same handler, which gets the box as its argument, so the
    // whole table is run for each.
    for (QLineEdit *box : {ctl<QLineEdit>(form, "txtQty"), ctl<QLineEdit>(form, "txtQty2")}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + c.decimals + " " + c.typed);
            db.clearAnswers();
            // The row with an empty flag leaves get_uom without an answer, which is how a unit not
            // on file looks to the form.
            if (*c.decimals)
                db.answer("get_uom", {"uom", "decimals"}, {{"CTN", QString::fromLatin1(c.decimals)}});
            box->setText(QString::fromLatin1(c.typed));
            form->linesPage()->txtQty_LostFocus(box);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        }
    }
}

// The free stock is what the order can take: the order's customer does not
// narrow it (stock is held under its owner, which a release does not ask).
TEST_F(frmSOEntryTest, TheFreeStockIsNotNarrowedByTheOrdersCustomer)
{
    // The inventory check is on and the customer is filled in, so a customer argument would have
    // its chance to slip into the stock call. The call is expected to stop at client, item and
    // grade.
    settings(true, false);
    line(QStringLiteral("5"), QStringLiteral("A"));
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    db.answer("compute_item_stock2", kFigures, {{900, 900, 0, 0, 0, 0, 0, 0, 0, 0}});
    form->linesPage()->cboGrade_Click();
    const QStringList calls = db.callsTo(QStringLiteral("compute_item_stock2"));
    // One change of grade asks for the figures once. The count also guards the first() calls that
    // follow.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("N'ACME',  N'CEREAL-500',  N'A'"))) << calls.first().toStdString();
    EXPECT_FALSE(calls.first().contains(QStringLiteral("FAIRMART"))) << calls.first().toStdString();
    // The free quantity answered for the stock reaches the box unchanged, as there is no loaded
    // line to add.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQtyFree")->text(), QStringLiteral("900"));
}

// Opening (and coming back to) the screen without a client says nothing;
// Find still asks for the client.
TEST_F(frmSOEntryTest, OpeningWithoutAClientSaysNothing)
{
    // The screen is opened, cleared, left and activated again, all without a client. Each of these
    // steps could lead to a read of the order, and none may complain that the client is missing.
    form->Load();
    form->show();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    form->cmdClear();
    // Making no window active and then the form again produces a second activation, the "coming
    // back" of the test.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Invalid Client"))) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboClient")->currentText().isEmpty());
    form->cmdGet();
    // The whole joined text is compared, not just searched. It proves at once that Find asks for
    // the client and that nothing else was said since the screen was opened.
    EXPECT_EQ(messages.texts().join(u'|'), QStringLiteral("Error! Invalid Client."));
}

// A customer chosen for a new order brings its instructions in force; the
// next customer's (none) replace them. A new line asks for the item's own
// default grade; the customer's default grade serves an item without one.
TEST_F(frmSOEntryTest, TheCustomerGivesInstructionsAndTheItemItsGrade)
{
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    const QStringList columns = {"Customer", "customer_name", "pick_instruction", "pack_instruction", "delivery_instruction"};
    db.answer("get_customer_info", columns, {{"FAIRMART", "FairMart", "Pick fresh stock first", "Shrink-wrap", "Dock 3"}});
    // Scripted only for the customer's activation. It answers the default grade A, which the form
    // has to remember for later items.
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"A"}});
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    form->Customer_Activate();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPickingInstr")->text(), QStringLiteral("Pick fresh stock first"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPackingInstr")->text(), QStringLiteral("Shrink-wrap"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDeliveryInstr")->text(), QStringLiteral("Dock 3"));

    const struct
    {
        // The grade the item is configured with, and the one the line ends up with. An item's own
        // grade wins; an empty one falls back to the customer's A.
        const char *itemGrade, *lineGrade;
    } grades[] = {{"01", "01"}, {"B", "B"}, {"", "A"}};
    for (const auto &g : grades) {
        SCOPED_TRACE(g.itemGrade);
        // This drops the customer's grade answer as well. The A of the last row therefore comes
        // from what was kept at Customer_Activate and not from a new read.
        db.clearAnswers();
        db.answer("get_product_config", {"default_grade"}, {{QString::fromLatin1(g.itemGrade)}});
        ctl<LookupCombo>(form, "cboItem")->setCurrentText(QStringLiteral("CEREAL-500"));
        form->linesPage()->Item_Activate();
        EXPECT_EQ(ctl<LookupCombo>(form, "cboGrade")->currentText(), QString::fromLatin1(g.lineGrade));
    }

    db.clearAnswers();
    // Null instructions from the second customer must empty the three boxes. Otherwise the order
    // would go out with the instructions of FAIRMART.
    db.answer("get_customer_info", columns, {{"NEWSHOP", "New Shop", QVariant(), QVariant(), QVariant()}});
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("NEWSHOP"));
    form->Customer_Activate();
    for (QLineEdit *box : {ctl<QLineEdit>(form, "txtPickingInstr"), ctl<QLineEdit>(form, "txtPackingInstr"), ctl<QLineEdit>(form, "txtDeliveryInstr")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
}

// A new order goes to the customer's main delivery address, which the
// customer read answers (the customer's own address when it has no delivery
// address of its code); a customer read that answers none leaves none of the
// address before.
TEST_F(frmSOEntryTest, TheCustomersMainAddressFillsDeliverTo)
{
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    const QStringList columns = {"Customer", "customer_name", "DELIVER_TO", "deliver_street", "deliver_building",
                                 "deliver_town", "deliver_country", "deliver_postcode", "deliver_phone",
                                 "deliver_contact", "dr_route", "dr_dlvry_stop"};
    // The customer read itself carries the address. Building, route and stop are null here, as for
    // a customer that uses none of them.
    db.answer("get_customer_info", columns,
              {{"HOMEPLUS", "HomePlus Stores", "HomePlus Stores", "80 Marine Parade", QVariant(), "Singapore", "SG",
                "449200", "+65 6200 0003", "Ms Lim", QVariant(), QVariant()}});
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("HOMEPLUS"));
    form->Customer_Activate();
    const struct
    {
        // Box and expected text; the same list is used at the end to check that each of these
        // boxes has been emptied.
        const char *box, *text;
    } filled[] = {{"txtDlvr_to", "HomePlus Stores"}, {"txtDlvr_Street", "80 Marine Parade"},
                  {"txtDlvr_Town", "Singapore"},     {"txtDlvr_Country", "SG"},
                  {"txtDlvr_PostCode", "449200"},    {"txtPhone", "+65 6200 0003"},
                  {"txtContact", "Ms Lim"}};
    for (const auto &f : filled)
        EXPECT_EQ(ctl<QLineEdit>(form, f.box)->text(), QString::fromLatin1(f.text)) << f.box;
    // Calls to get_customer_delivery are allowed, but the code may appear only once in each, as
    // the customer. A second HOMEPLUS would mean that it was also asked for as a delivery code,
    // for an address the customer read had already given.
    for (const QString &call : db.callsTo(QStringLiteral("get_customer_delivery")))
        EXPECT_EQ(call.count(QStringLiteral("HOMEPLUS")), 1) << qPrintable(call) << ": the customer read gives the address";

    db.clearAnswers();
    // This answer lacks the address columns altogether, which has to work like null values: the
    // boxes are emptied.
    db.answer("get_customer_info", {"Customer", "customer_name"}, {{"NEWSHOP", "New Shop"}});
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("NEWSHOP"));
    form->Customer_Activate();
    for (const auto &f : filled)
        EXPECT_TRUE(ctl<QLineEdit>(form, f.box)->text().isEmpty()) << f.box;
}

// "Delivery Data" saves the order header's despatch data, also from the
// detail page with a line in hand: the line is neither checked nor saved.
TEST_F(frmSOEntryTest, DeliveryDataSavesTheHeadersDespatchDataOnEitherPage)
{
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO7"));
    ctl<QLineEdit>(form, "txtVoyageNo")->setText(QStringLiteral("V-3"));
    ctl<QLineEdit>(form, "txtETD")->setText(shortDateText(QDate(2027, 4, 30))); // as a loaded order shows it
    // The delivery date box keeps its date in the tag as ISO text, apart from the text it
    // displays, so setting the tag is enough to give the order a delivery date.
    setTag(ctl<QLineEdit>(form, "txtDelivery"), QStringLiteral("2027-05-10"));
    {
        // As in the scan test, the tab changes silently and tabPage_Click then handles the change
        // exactly once.
        const QSignalBlocker block(ctl<QTabBar>(form, "tabPage"));
        ctl<QTabBar>(form, "tabPage")->setCurrentIndex(1);
    }
    form->tabPage_Click();
    ASSERT_EQ(form->currentPage(), QStringLiteral("DETAIL"));
    // A complete looking line in hand on the detail page. The button must pass it by: the order's
    // despatch data are saved, and no line or header save goes out.
    ctl<QLineEdit>(form, "txtLineNo")->setText(QStringLiteral("5"));
    ctl<LookupCombo>(form, "cboItem")->setCurrentText(QStringLiteral("CEREAL-500"));
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("4"));
    // The same entries are made in the dialog twice. Left with cmdAbort they must send nothing;
    // left with cmdUpdate they go out in one call. The abort comes first, so the header still
    // holds its own despatch date when the second dialog opens.
    for (const char *button : {"cmdAbort", "cmdUpdate"}) {
        SCOPED_TRACE(button);
        db.clearCalls();
        db.answer("parameter_get", {"Param_Code"}, {{"DRV01"}});
        db.answerStatus("sales_order_despatch_data_update", 0, "Despatch data of SO7 saved.");
        QDate handedOver;
        // The handler has to be in place before the dialog is opened, because
        // cmdDeliveryData_Click returns only when the dialog has closed. For the same reason it
        // may write to handedOver by reference: the variable is still alive while the handler
        // runs.
        handleNextModal([button, &handedOver](QWidget *w) {
            handedOver = w->findChild<QDateEdit *>(QStringLiteral("dtpDespatch"))->date();
            w->findChild<QComboBox *>(QStringLiteral("cboCarrier"))->setCurrentText(QStringLiteral("FEDEX"));
            w->findChild<QComboBox *>(QStringLiteral("cboDriver"))->setCurrentText(QStringLiteral("DRV01"));
            w->findChild<QDateEdit *>(QStringLiteral("dtpDespatch"))->setDate(QDate(2027, 5, 2));
            w->findChild<QDateEdit *>(QStringLiteral("dtpDelivery"))->setDate(QDate(2027, 5, 4));
            w->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
        form->cmdDeliveryData_Click();
        EXPECT_EQ(handedOver, QDate(2027, 4, 30)) << "the dialog starts at the order's own despatch date";
        EXPECT_TRUE(db.callsTo(QStringLiteral("upd_SO_line")).isEmpty());
        EXPECT_TRUE(db.callsTo(QStringLiteral("upd_sales_order")).isEmpty());
        const QStringList saves = db.callsTo(QStringLiteral("sales_order_despatch_data_update"));
        if (std::string(button) == "cmdAbort") {
            EXPECT_TRUE(saves.isEmpty());
            continue;
        }
        ASSERT_EQ(saves.size(), 1);
        // The dates 2 and 4 May are the dialog's and not the 30 April and 10 May the order held.
        // V-3 was never touched in the dialog and comes from the header's box. Fields left empty
        // go as NULL.
        EXPECT_TRUE(saves.first().contains(
            QStringLiteral("N'ACME',  N'SO7',  {d'2027-05-02'},  {d'2027-05-04'},  N'FEDEX', NULL, NULL,  N'V-3'")))
            << saves.first().toStdString();
        EXPECT_TRUE(saves.first().endsWith(QStringLiteral("N'DRV01',  N'CLERK1'"))) << saves.first().toStdString();
        EXPECT_FALSE(db.callsTo(QStringLiteral("get_sales_order")).isEmpty()) << "the order is read back as stored";
    }
}

// A refused save keeps what was entered, header and line alike: no read of
// the stored order over the entries, no reload, no emptied item.
TEST_F(frmSOEntryTest, ARefusedSaveKeepsWhatWasEntered)
{
    // Three refusals in one test: of the header, of its extension after the header went through,
    // and of a line. In each the entries must survive, so the stored state may not be read over
    // them.
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
    ctl<QLineEdit>(form, "txtRemarks")->setText(QStringLiteral("Call before delivery"));
    db.answer("upd_sales_order", QStringList(kOrderStatus) << "Order_No", {{-1, "Error! Invalid warehouse for client.", "WH9", "SO1"}});
    form->headerPage()->Update_Sales_Order();
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_sales_order")).isEmpty());
    // The extension is written after the header and depends on it, so a refused header must not be
    // followed by it.
    EXPECT_TRUE(db.callsTo(QStringLiteral("sales_order_ext_update")).isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRemarks")->text(), QStringLiteral("Call before delivery"));
    EXPECT_EQ(messages.lastBox().style & Msg::Critical, Msg::Critical);

    // The header saved but its extension refused: nothing of the save stays.
    db.clearAnswers();
    db.clearCalls();
    // An empty number makes this the creation of a new order, which brings the question answered
    // on the next line. The header save then hands out SO9.
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QString());
    messages.answer(Msg::Yes); // Create new Sales Order ?
    db.answer("upd_sales_order", QStringList(kOrderStatus) << "Order_No", {{0, "", "", "SO9"}});
    db.answerStatus(QStringLiteral("sales_order_ext_update"), -1, "Error! Sales order can no longer be changed.");
    form->headerPage()->Update_Sales_Order();
    EXPECT_EQ(db.callsTo(QStringLiteral("sales_order_ext_update")).size(), 1);
    // Header and extension share one transaction, so the refused extension takes the header back
    // with it. value() on an empty log gives an empty text, which fails the check without a crash.
    EXPECT_EQ(db.transactionLog().value(db.transactionLog().size() - 1), QStringLiteral("rollback"))
        << db.transactionLog().join(u' ').toStdString();
    // SO9 was handed out inside the transaction and went with it. Shown on the form it would make
    // the next save address an order that does not exist.
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboOrder")->currentText().isEmpty()) << "the number of a save rolled back is not shown";
    EXPECT_EQ(form->entryMode(), QStringLiteral("NEW"));
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_sales_order")).isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRemarks")->text(), QStringLiteral("Call before delivery"));

    settings(false, false);
    line(QStringLiteral("7"), QStringLiteral("A"));
    db.answer("product_field_get", {"Status"}, {{"ACTIVE"}});
    db.answerStatus(QStringLiteral("check_stock_owner"), 0);
    // A line save refused with status -1, scripted directly because answers() would accept it. The
    // grid is not reloaded, and item, quantity and grade stay for another try.
    db.answer("upd_SO_line", QStringList(kOrderStatus) << "line_no", {{-1, "Error! Lines cannot be changed in PICKING status.", "SO1", 0}});
    form->linesPage()->Validate_SO_Line();
    EXPECT_EQ(db.callsTo(QStringLiteral("upd_SO_line")).size(), 1);
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_sales_details")).isEmpty()) << "no reload over the refused line";
    EXPECT_EQ(ctl<LookupCombo>(form, "cboItem")->currentText(), QStringLiteral("CEREAL-500"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QStringLiteral("7"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboGrade")->currentText(), QStringLiteral("A"));
}

// Nothing of the order shown before carries over: Clear resets its customs
// type, debit note and closed-order buttons; a read of an order without a
// container or ETA shows none; a line no longer stored is not shown under
// its number with the last line's values.
TEST_F(frmSOEntryTest, NothingOfTheOrderShownBeforeCarriesOver)
{
    ctl<LookupCombo>(form, "cboCustomType")->clear();
    // The blank entry comes first, so EXPORT is at index 1. After Clear the blank must be shown
    // again and not the first real type.
    ctl<LookupCombo>(form, "cboCustomType")->addItems({QString(), QStringLiteral("EXPORT"), QStringLiteral("IMPORT")});
    ctl<LookupCombo>(form, "cboCustomType")->setCurrentIndex(1);
    ctl<QLineEdit>(form, "txtDebitNote")->setText(QStringLiteral("DN-1"));
    // Both buttons belong to a closed order. They are switched on by hand here, so that Clear has
    // something to undo.
    ctl<QPushButton>(form, "cmdDeliveryData")->setVisible(true);
    ctl<QPushButton>(form, "cmdDebitNote")->setEnabled(true);
    form->cmdClear();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCustomType")->currentText(), QString()) << "no type the user did not choose";
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtDebitNote")->text().isEmpty());
    // isHidden gives the button's own state; the form is not on screen here, so isVisible would be
    // false in any case.
    EXPECT_TRUE(ctl<QPushButton>(form, "cmdDeliveryData")->isHidden());
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdDebitNote")->isEnabled());

    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO2"));
    ctl<LookupCombo>(form, "cboContainer")->setCurrentText(QStringLiteral("TCLU0000001"));
    ctl<QLineEdit>(form, "txtETA")->setText(QStringLiteral("01 March 2027"));
    ctl<QDateEdit>(form, "dtpPickDate")->setDate(QDate(2027, 2, 27));
    // Container, required date and pick date are null in the stored order, while the boxes still
    // hold values set just before. The read has to overwrite all three.
    db.answer("get_sales_order", {"SQLstatus", "Order_No", "Status", "Container", "required_date", "pick_date"},
              {{0, "SO2", "WAITING", QVariant(), QVariant(), QVariant()}});
    form->cmdGet();
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboContainer")->currentText().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtETA")->text().isEmpty());
    // A QDateEdit always holds some date, so being without one is a state that the DateBox keeps
    // itself. The same widget is therefore set as a QDateEdit above and asked as a DateBox here.
    EXPECT_TRUE(ctl<DateBox>(form, "dtpPickDate")->isBlank()) << "an order without a pick-by date shows none";

    ctl<FlexGrid>(form, "grdSales")->setCols(2);
    ctl<FlexGrid>(form, "grdSales")->setRows(2);
    ctl<FlexGrid>(form, "grdSales")->setTextMatrix(1, 0, QStringLiteral("5"));
    ctl<FlexGrid>(form, "grdSales")->setRow(1);
    ctl<LookupCombo>(form, "cboItem")->setCurrentText(QStringLiteral("JUICE-1L"));
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("9"));
    db.answer("get_sales_details", {"line_no", "Item_No", "Input_Qty"}, {});
    form->linesPage()->GetSOLine();
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboItem")->currentText().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtQty2")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLineNo")->text().isEmpty());

    // The status -1 decides the style of the box. The text alone would also have been shown after
    // a success.
    db.answer("pick_order_line_selected", kOrderStatus, {{-1, "Error! Line 5 is not allocated.", ""}});
    form->linesPage()->cmdPickLine_Click();
    EXPECT_EQ(messages.lastBox().style & Msg::Critical, Msg::Critical) << "a refusal never shows as done";
}

// An order opened as a clerk opens it (typed number and Tab, Find and then
// Tab, or Tab back and forth over the number) is read once: the order, its
// lines and its customer's settings, no call sent twice.
TEST_F(frmSOEntryTest, AnOrderOpenedByTypingAndTabIsReadOnce)
{
    const struct
    {
        // Three ways to the same order. With Find the order is already loaded when Tab leaves the
        // box, and with "Tab, back and Tab" the box is left twice with the same number. The read
        // must recognise both and not run again.
        const char *how;
        bool find, tabAgain;
    } cases[] = {{"typed and Tab", false, false}, {"Find, then Tab", true, false}, {"Tab, back and Tab", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        // A new form for each way, as an order already loaded in the old one would hide a missing
        // or a doubled read. It is shown and activated before the calls are cleared, so the reads
        // of opening are not counted.
        form = std::make_unique<frmSOEntry>();
        form->Load();
        settings(false, false);
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        // The customer code comes with trailing blanks. If the padded code were taken for a
        // different customer, its settings would be read again and the repeated call would fail
        // the test.
        db.answer("get_sales_order", {"SQLstatus", "Order_No", "Customer", "customer_name", "Status"},
                  {{0, "SO9", "FAIRMART  ", "Fair Mart", "WAITING"}});
        db.answer("get_sales_details", {"line_no", "Item_No", "Input_Qty"}, {{1, "JUICE-1L", 5}});
        db.clearCalls();
        auto *order = ctl<LookupCombo>(form, "cboOrder");
        order->setFocus();
        // Typed with keys and left with Tab, so that the reads are set off by the box's own events
        // as at the keyboard.
        typeText(order, QStringLiteral("SO9"));
        if (c.find)
            form->cmdGet();
        pressKey(order, Qt::Key_Tab);
        if (c.tabAgain) {
            order->setFocus();
            pressKey(order, Qt::Key_Tab);
        }
        const QStringList calls = db.calls();
        EXPECT_EQ(db.callsTo(QStringLiteral("get_sales_order")).size(), 1) << calls.join(u'\n').toStdString();
        EXPECT_EQ(db.callsTo(QStringLiteral("get_sales_details")).size(), 1) << calls.join(u'\n').toStdString();
        // Goes beyond the two counts above: no call text at all may occur twice, which covers the
        // customer's and the client's reads too.
        for (const QString &call : calls)
            EXPECT_EQ(calls.count(call), 1) << "sent twice: " << call.toStdString();
        EXPECT_EQ(form->entryMode(), QStringLiteral("EXISTING"));
    }
}

// The price panel follows each customer's price type; a customer without one
// shows prices whatever the customer before had.
TEST_F(frmSOEntryTest, ThePricePanelFollowsEachCustomer)
{
    const struct
    {
        // The answered price type, whether a row is answered at all, and whether the panel shows.
        // Only "NA" in capitals hides it: "na" and "RETAIL" show it. The row without an answer
        // follows an "NA" on purpose, since the panel hidden for the customer before must come
        // back.
        const char *priceType;
        bool answered, shown;
    } cases[] = {{"NA", true, false}, {"", false, true}, {"NA", true, false}, {"na", true, true}, {"RETAIL", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.priceType) + (c.answered ? " answered" : " no row"));
        db.clearAnswers();
        // The two branches spell out their type because a bare brace list cannot stand in a
        // conditional expression.
        db.answer("check_customer_pricetype", {"price_type"},
                  c.answered ? QList<QVariantList>{{QString::fromLatin1(c.priceType)}} : QList<QVariantList>{});
        // Client and customer are the same in each pass, so a change in the panel comes from the
        // answer alone.
        form->linesPage()->Price_Activate(ctl<QWidget>(form, "picPrice"), QStringLiteral("ACME"), QStringLiteral("C1"));
        EXPECT_EQ(!ctl<QWidget>(form, "picPrice")->isHidden(), c.shown);
    }
}

} // namespace

// The date buttons hand the popup's date over as a date: the delivery date
// and the ETA take it, a chosen ETA moves the delivery date by the customer's
// delivery window, and a cancelled popup leaves every date box as it was.
TEST_F(frmSOEntryTest, DatePicksTakeTheChosenDateAndACancelKeepsEachField)
{
    // Prepares the reply to the next date popup: a valid date is selected and confirmed, an
    // invalid one such as QDate() stands for Cancel. It must be called before each click, since
    // one call serves one popup. The inner lambda takes the date by value, because it runs after
    // choose has returned.
    auto choose = [](const QDate &date) {
        handleNextModal([date](QWidget *modal) {
            auto *popup = qobject_cast<frmPopupDate2 *>(modal);
            // Any other modal window is closed at once. Left open it would block the test, and the
            // checks of the date boxes then show that the popup did not come.
            if (!popup) {
                modal->close();
                return;
            }
            if (!date.isValid()) {
                test::child<QPushButton>(popup, "cmdCancel")->click();
                return;
            }
            test::child<QCalendarWidget>(popup, "calDate")->setSelectedDate(date);
            test::child<QPushButton>(popup, "cmdSelect")->click();
        });
    };
    form->Load();
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    // The delivery window of 3 days is read from the customer here and used when an ETA is chosen
    // below.
    db.answer("get_customer_info", {"Customer", "customer_name", "pick_window", "delivery_window"},
              {{"FAIRMART", "Fairmart", 0, 3}});
    form->headerPage()->Read_Customer_Info();

    // The dates are counted from today, so they lie ahead whenever the test is run.
    const QDate delivery = QDate::currentDate().addDays(10);
    choose(delivery);
    ctl<QPushButton>(form, "cmdDelivery")->click();
    // The chosen date is held twice: as ISO text in the tag, which the program works with, and as
    // the long date in the box for the reader.
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtDelivery")), delivery.toString(Qt::ISODate));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDelivery")->text(), longDateText(delivery));

    // The ETA overrides the delivery date picked before. With today + 20 and a window of 3 days
    // the delivery moves from today + 10 to today + 17.
    const QDate eta = QDate::currentDate().addDays(20);
    choose(eta);
    ctl<QPushButton>(form, "cmdETA")->click();
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtETA")), eta.toString(Qt::ISODate));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtETA")->text(), longDateText(eta));
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtDelivery")), eta.addDays(-3).toString(Qt::ISODate)) << "ETA less the delivery window";

    // An invalid date makes the popup be cancelled, once for each button. The dates compared
    // afterwards are those the ETA left, so a cancel that wrote an empty or a current date would
    // show.
    choose(QDate());
    ctl<QPushButton>(form, "cmdDelivery")->click();
    choose(QDate());
    ctl<QPushButton>(form, "cmdETA")->click();
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtDelivery")), eta.addDays(-3).toString(Qt::ISODate)) << "a cancel keeps the delivery date";
    EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtETA")), eta.toString(Qt::ISODate)) << "a cancel keeps the ETA";

    const QString held = shortDateText(QDate(2026, 12, 31));
    // Three plain date boxes without a tag to check. Each first keeps 31 December 2026 over a
    // cancel and then takes 2 January 2027, shown in the short format.
    const std::pair<QPushButton *, QLineEdit *> boxes[] = {
        {ctl<QPushButton>(form, "cmdDate"), ctl<QLineEdit>(form, "txtETD")}, {ctl<QPushButton>(form, "cmdExpiryDate"), ctl<QLineEdit>(form, "txtExpiry")}, {ctl<QPushButton>(form, "cmdProdDate"), ctl<QLineEdit>(form, "txtProdDate")}};
    for (const auto &[button, box] : boxes) {
        // A click on a disabled button does nothing, and the prepared popup reply would then be
        // left for the next dialog.
        button->setEnabled(true);
        box->setText(held);
        choose(QDate());
        button->click();
        EXPECT_EQ(box->text(), held) << box->objectName().toStdString();
        choose(QDate(2027, 1, 2));
        button->click();
        EXPECT_EQ(box->text(), shortDateText(QDate(2027, 1, 2))) << box->objectName().toStdString();
    }
}

namespace {

// Columns of the header read, in the order in which the rows of the next test give their values. A
// column added here needs a value at the same place there.
const QStringList kHeaderRead = {"SQLstatus", "Order_No", "Status", "ORDER_TYPE", "whse_source", "operator",
                                 "voyage_no", "fax", "delivery_window", "map_filename"};

} // namespace

// Each order loaded shows its own warehouse, order type and class, picker,
// voyage number and fax, or none: a blank one never keeps the value of the
// order shown before, and another warehouse brings its own pickers.
TEST_F(frmSOEntryTest, EachLoadShowsTheOrdersOwnHeaderOrNone)
{
    auto *warehouse = ctl<LookupCombo>(form, "cboWarehouse");
    // Only WH01 and WH02 are offered. The order SO4 comes from WH09, which is not in the list and
    // must be shown all the same.
    warehouse->addItems({QStringLiteral("WH01"), QStringLiteral("WH02")});
    auto *type = ctl<LookupCombo>(form, "cboOrderType");
    type->addItems({QStringLiteral("NORMAL"), QStringLiteral("RETAIL")});
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    const struct
    {
        // The rows alternate between filled and blank orders. SO1 fills everything, and SO2 with
        // blanks must then show none of it. The delivery date follows from the window: 10 March
        // less 3 days is the 7th, less 1 day the 9th, and with a blank window it stays the 10th,
        // so the 3 days of SO1 may not linger.
        const char *order, *type, *orderClass, *warehouse, *picker, *voyage, *fax, *window, *map;
        QDate delivery; // after an ETA of 10 March 2027 is chosen
    } cases[] = {
        {"SO1", "RETAIL", "RETAIL", "WH02", "PICKER7", "V-12", "F-555", "3", "maps/fm.png", QDate(2027, 3, 7)},
        {"SO2", "", "", "", "", "", "", "", "", QDate(2027, 3, 10)},
        {"SO3", "NORMAL", "STANDARD", "WH01", "", "V-3", "", "1", "", QDate(2027, 3, 9)},
        {"SO4", "", "", "WH09", "", "", "", "", "", QDate(2027, 3, 10)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        db.clearAnswers();
        db.answer("get_sales_order", kHeaderRead,
                  {{0, c.order, "WAITING", c.type, c.warehouse, c.picker, c.voyage, c.fax, c.window, c.map}});
        db.answer("order_type_get", {"order_class"}, {{c.orderClass}});
        // PICKER7 is offered as a picker in each pass. An order without a picker must still show
        // none and not the only one on the list.
        db.answer("get_task_operator", {"UserID"}, {{"PICKER7"}});
        db.clearCalls();
        ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QString::fromLatin1(c.order));
        form->cmdGet();
        ASSERT_EQ(form->entryMode(), QStringLiteral("EXISTING"));
        EXPECT_EQ(type->currentText().toStdString(), c.type);
        // The class is not part of the order row. It comes from order_type_get, as with NORMAL
        // giving STANDARD, and goes blank with an order that has no type.
        EXPECT_EQ(form->orderClass().toStdString(), c.orderClass);
        EXPECT_EQ(warehouse->currentText().toStdString(), c.warehouse);
        EXPECT_EQ(ctl<LookupCombo>(form, "cboOperator")->currentText().toStdString(), c.picker);
        EXPECT_EQ(ctl<QLineEdit>(form, "txtVoyageNo")->text().toStdString(), c.voyage);
        // The fax has no box of its own here and rides in the tag of the phone box, so a stale tag
        // would be saved with another order unseen.
        EXPECT_EQ(Tag(ctl<QLineEdit>(form, "txtPhone")).toStdString(), c.fax) << "the fax the save sends back";
        if (*c.warehouse)
            EXPECT_FALSE(db.callsTo(QStringLiteral("get_task_operator")).isEmpty()) << "the warehouse's pickers";
        // The map's file name is kept in the button's tag and has to change with the order as
        // well.
        EXPECT_EQ(Tag(ctl<QPushButton>(form, "cmdMap")).toStdString(), c.map);
        // The order's customer's delivery window moves the delivery date from a chosen ETA.
        handleNextModal([](QWidget *modal) {
            test::child<QCalendarWidget>(modal, "calDate")->setSelectedDate(QDate(2027, 3, 10));
            test::child<QPushButton>(modal, "cmdSelect")->click();
        });
        // The click opens the popup prepared just above. The delivery date it leads to shows which
        // delivery window the form holds after this load.
        ctl<QPushButton>(form, "cmdETA")->click();
        EXPECT_EQ(form->deliveryDate(), c.delivery);
    }
}

// Despatch data given in "Delivery Data" and refused (said) are not lost:
// the order shows what is stored, the dialog opens again with what was
// given, and Clear, Return and Find (the order read again) ask before they drop it
// ("Changes may be lost ..."), No keeping them; a save the order takes
// leaves nothing to ask about.
TEST_F(frmSOEntryTest, DeliveryDataRefusedIsHeldForCorrectingAndAskedAboutBeforeItIsDropped)
{
    const QStringList order = {"SQLstatus", "Order_No", "Customer", "Status", "Carrier", "awb_no"};
    // Loads a closed order with the stored carrier OLDCARRIER and no airway bill, so that anything
    // else seen later was given in the dialog.
    const auto show = [this, &order](const char *number) {
        db.answer("get_sales_order", order, {{0, number, "FAIRMART", "CLOSED", "OLDCARRIER", ""}});
        form->cmdGet();
    };
    // Done with a carrier and an airway bill given; what the dialog opened with.
    const auto give = [this, &order](const char *awb, int status) {
        // (Each answer afresh: the order read back after the save is SO1 as stored.)
        db.clearAnswers();
        db.answer("client_master_field_get", {"data_string"}, {{"Acme Foods"}});
        db.answer("get_sales_order", order, {{0, "SO1", "FAIRMART", "CLOSED", "OLDCARRIER", ""}});
        // Any status but 0 comes with the route error. The caller passes -1 for a refusal and 0
        // for a save that is taken.
        db.answerStatus("sales_order_despatch_data_update", status,
                        status ? "Error! Route R9 is not a route of the warehouse." : "Despatch data of SO1 saved.");
        // Filled by the handler when the dialog opens and returned after it has closed. It tells
        // the caller whether the dialog started from the stored order or from what was given
        // before.
        QString opened;
        handleNextModal([awb, &opened](QWidget *w) {
            opened = w->findChild<QLineEdit *>(QStringLiteral("txtAWB"))->text();
            w->findChild<QComboBox *>(QStringLiteral("cboCarrier"))->setCurrentText(QStringLiteral("FEDEX"));
            w->findChild<QLineEdit *>(QStringLiteral("txtAWB"))->setText(QString::fromLatin1(awb));
            w->findChild<QPushButton *>(QStringLiteral("cmdUpdate"))->click();
        });
        form->cmdDeliveryData_Click();
        return opened;
    };
    const struct
    {
        // Each row is one way of losing the held despatch data, with the question it must ask.
        // Only Return also closes the screen once nothing is left to ask about.
        const char *what;
        std::function<void()> drop;
        const char *question;
        bool closes;
    } cases[] = {
        {"Clear", [this] { form->runCommand(QStringLiteral("cmdClear")); }, "Changes may be lost when cleared. Proceed?", false},
        {"Return", [this] { form->close(); }, "Changes may be lost when closed. Proceed?", true},
        // (The order box is locked while an order shows: Find reads it again.)
        {"Find", [this] { form->runCommand(QStringLiteral("cmdGet")); }, "Changes may be lost when cleared. Proceed?", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form for each way, as Return has closed the one before.
        form = std::make_unique<frmSOEntry>();
        form->Load();
        form->show();
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
        show("SO1");
        ASSERT_EQ(form->entryMode(), QStringLiteral("EXISTING"));
        messages.clear();
        // The first opening shows an empty airway bill, as stored. The order has no despatch data
        // held yet, and this refused attempt is what creates them.
        EXPECT_EQ(give("AWB-77", -1), QString());
        ASSERT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("is not a route"))) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(ctl<LookupCombo>(form, "cboCarrier")->currentText(), QStringLiteral("OLDCARRIER")) << "the order shows what is stored";
        // Opened again: what was given is there to correct.
        EXPECT_EQ(give("AWB-78", -1), QStringLiteral("AWB-77"));

        // The refusal's own box is cleared away, so the list of texts compared below holds the
        // question alone.
        messages.clear();
        messages.answer(Msg::No);
        c.drop();
        ASSERT_EQ(messages.texts(), QStringList{QString::fromLatin1(c.question)});
        EXPECT_TRUE(form->isVisible()) << "No keeps the screen";
        EXPECT_EQ(ctl<LookupCombo>(form, "cboOrder")->currentText(), QStringLiteral("SO1")) << "No keeps the order";
        // The save is taken this time, but the dialog still has to open with AWB-78, the last one
        // given. That shows the No above kept the data and not just the screen.
        EXPECT_EQ(give("AWB-78", 0), QStringLiteral("AWB-78")) << "No keeps what was given";
        // Stored: nothing left to ask about.
        messages.clear();
        // The same action a second time, now without a question. No answer is queued, and the
        // empty list of texts proves that nothing was asked.
        c.drop();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(form->isVisible(), !c.closes);
    }
}

// A loaded order asks nothing when cleared or closed; an entry typed after
// the load asks first, and No keeps the screen and what was typed.
TEST_F(frmSOEntryTest, ClearAndCloseAskOnlyAfterARealEdit)
{
    const struct
    {
        // Two actions, each with and without an edit. The edited rows go through both answers: No
        // first, which must leave everything as it was, and then Yes.
        const char *what;
        bool edit;
        bool close; // else Clear
    } cases[] = {{"loaded, cleared", false, false},
                 {"loaded, closed", false, true},
                 {"edited, cleared", true, false},
                 {"edited, closed", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        form = std::make_unique<frmSOEntry>();
        form->Load();
        form->show();
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
        db.answer("get_sales_order", {"SQLstatus", "Order_No", "Customer", "Status"}, {{0, "SO1", "FAIRMART", "DATA ENTRY"}});
        form->cmdGet();
        ASSERT_EQ(form->entryMode(), QStringLiteral("EXISTING"));
        if (c.edit)
            QTest::keyClicks(ctl<QLineEdit>(form, "txtRemarks"), QStringLiteral("ring first"));
        // A No is queued for the unedited rows as well. If a question came up there by mistake it
        // would be answered and recorded, and the empty list of texts would catch it.
        messages.clear();
        messages.answer(Msg::No);
        if (c.close)
            form->close();
        else
            form->cmdClear();
        if (!c.edit) {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
            EXPECT_EQ(form->isVisible(), !c.close);
            // Nothing more to show without an edit: the action has already gone through.
            continue;
        }
        // Fatal, since the text of the first box is read next. Exactly one question may come, not
        // one for each page or changed box.
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().first().startsWith(u"Changes may be lost")) << messages.texts().first().toStdString();
        EXPECT_TRUE(form->isVisible()) << "No keeps the screen";
        EXPECT_EQ(ctl<LookupCombo>(form, "cboOrder")->currentText(), QStringLiteral("SO1"));
        EXPECT_EQ(ctl<QLineEdit>(form, "txtRemarks")->text(), QStringLiteral("ring first"));
        // Yes goes on.
        messages.clear();
        // The edit is still there after the No, so the same action has to ask again, and this time
        // the Yes lets it go through.
        messages.answer(Msg::Yes);
        if (c.close)
            form->close();
        else
            form->cmdClear();
        EXPECT_EQ(form->isVisible(), !c.close);
        if (!c.close)
            EXPECT_TRUE(ctl<LookupCombo>(form, "cboOrder")->currentText().isEmpty());
    }
}

// Clear on the detail page: a line in hand is emptied and the order stays,
// after asking when it holds entries not yet saved (No keeps them, as
// closing's question does); with no line in hand the order is cleared and
// the header page shown.
TEST_F(frmSOEntryTest, ClearOnTheDetailPageEmptiesTheLineInHandOrElseTheOrder)
{
    // One form is taken through the stages in turn: a stored line only looked at, the same line
    // edited, a new line begun, and no line at all. Each Clear leaves the state from which the
    // next stage starts.
    form->Load();
    form->show();
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setCurrentText(QStringLiteral("SO1"));
    db.answer("get_sales_order", {"SQLstatus", "Order_No", "Customer", "Status"}, {{0, "SO1", "FAIRMART", "DATA ENTRY"}});
    form->cmdGet();
    // The tab's signals are left on here, so the page change runs by itself and needs no separate
    // call.
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(1);
    ASSERT_EQ(form->currentPage(), QStringLiteral("DETAIL"));
    auto *grid = ctl<FlexGrid>(form, "grdSales");
    auto *qty = ctl<QLineEdit>(form, "txtQty2");
    const auto loadStoredLine = [&] {
        grid->setCols(2);
        grid->setRows(2);
        grid->setTextMatrix(1, 0, QStringLiteral("5"));
        grid->setRow(1);
        db.answer("get_sales_details", {"line_no", "Item_No", "Input_UOM", "Input_Qty", "line_status", "Grade"},
                  {{5, "CEREAL-500", "EA", 12, "WAITING", "01"}});
        db.answer("get_unit_qty2", {"SQLstatus", "unit_qty"}, {{0, 12}});
        form->linesPage()->GetSOLine();
        // Inside a lambda this assertion leaves only the lambda, not the test. The calls are
        // therefore wrapped in ASSERT_NO_FATAL_FAILURE, which stops the test when the line did not
        // load.
        ASSERT_EQ(ctl<QLineEdit>(form, "txtLineNo")->text(), QStringLiteral("5"));
    };

    // A stored line only looked at clears without a question.
    ASSERT_NO_FATAL_FAILURE(loadStoredLine());
    messages.clear();
    form->cmdClear();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    // The line goes but the rest stays: the detail page is still in front and SO1 is still the
    // order, so the clerk can go on with the next line.
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLineNo")->text().isEmpty());
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboItem")->currentText().isEmpty());
    EXPECT_EQ(form->currentPage(), QStringLiteral("DETAIL"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboOrder")->currentText(), QStringLiteral("SO1"));

    // Its quantity typed over from 12 to 13: closing and Clear both ask,
    // and No keeps what was typed.
    ASSERT_NO_FATAL_FAILURE(loadStoredLine());
    ASSERT_TRUE(qty->isEnabled());
    // The 12 is selected first so that the keys replace it. Without this the text would be added
    // to and not typed over.
    qty->selectAll();
    QTest::keyClicks(qty, QStringLiteral("13"));
    ASSERT_EQ(qty->text(), QStringLiteral("13"));
    messages.clear();
    messages.answer(Msg::No);
    form->close();
    // Closing and clearing share the rule but not the wording, and the whole list is compared, so
    // the edited line raises one question and no second one for the order.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Changes may be lost when closed. Proceed?")});
    EXPECT_TRUE(form->isVisible());

    messages.clear();
    messages.answer(Msg::No);
    form->cmdClear();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Changes may be lost when cleared. Proceed?")});
    // After the No the typed 13 must stand, not the stored 12: the line may neither be emptied nor
    // read again.
    EXPECT_EQ(qty->text(), QStringLiteral("13")) << "No keeps the typed quantity";
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineNo")->text(), QStringLiteral("5"));
    EXPECT_EQ(form->currentPage(), QStringLiteral("DETAIL"));

    // Yes empties only the line. The order and the page stay, as with the line that was merely
    // looked at.
    messages.clear();
    messages.answer(Msg::Yes);
    form->cmdClear();
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(qty->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLineNo")->text().isEmpty());
    EXPECT_EQ(form->currentPage(), QStringLiteral("DETAIL"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboOrder")->currentText(), QStringLiteral("SO1"));

    // A typed item of a new line asks too.
    QTest::keyClicks(ctl<LookupCombo>(form, "cboItem")->lineEdit(), QStringLiteral("JUICE-1L"));
    // This line has no number yet, as it was never stored. The typed item alone makes it a line in
    // hand with something to lose.
    messages.clear();
    messages.answer(Msg::Yes);
    form->cmdClear();
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboItem")->currentText().isEmpty());

    // With no line in hand Clear clears the order, without a question for
    // an order only read.
    messages.clear();
    // The line is empty now, so this Clear is for the order itself. It leads back to the header
    // page in NEW mode, and no question comes, because the edits of the lines before are gone and
    // must not count as edits of the order.
    form->cmdClear();
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboOrder")->currentText().isEmpty());
    EXPECT_EQ(form->currentPage(), QStringLiteral("HEADER"));
    // The form was shown at the start, so isVisible tells here which of the two frames is really
    // in front.
    EXPECT_TRUE(ctl<QWidget>(form, "fraHeader")->isVisible());
    EXPECT_FALSE(ctl<QWidget>(form, "fraDetail")->isVisible());
    EXPECT_EQ(form->entryMode(), QStringLiteral("NEW"));
    EXPECT_TRUE(messages.texts().isEmpty());
}
