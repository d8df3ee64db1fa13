// The air waybill screen and the consignment note dialog on the recording
// database: exact figures as the boxes are typed, the key boxes' rules, what
// Clear and Delete leave, numbers checked before a save, and a grid row's
// keys chosen on its tab strips.
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include "core/ControlText.h"
#include "core/DateBox.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Tag.h"
#include "transport/AirWaybillPages.h"
#include "transport/TransportOrderFigures.h"
#include "transport/frmAWB.h"
#include "transport/frmConnote.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Both figures are worked out from the boxes' text and given back as text, so the expected values
// are compared digit for digit, trailing zeros dropped.
TEST(AirWaybillFigures, ProductsAndSumsAreExactDecimals)
{
    struct Product {
        const char *a, *b, *product;
    };
    // A blank box counts as 0, so 100 times blank is 0, but a box that is no number wins over a
    // blank one: "1x" and blank give no figure. 260 x 4.35 is 1131.00, shown as 1131. The product
    // of the two 18-digit numbers has 36 digits, far more than a double can hold.
    const Product products[] = {
        {"100", "2.5", "250"},
        {"100", "", "0"},
        {"0.1", "0.3", "0.03"},
        {"260", "4.35", "1131"},
        {"12.345", "1.1", "13.5795"},
        {"-2", "1.5", "-3"},
        {"999999999999999999", "999999999999999999", "999999999999999998000000000000000001"},
        // A box that holds no number gives no figure.
        {"2.5kg", "4", ""},
        {"1x", "", ""},
    };
    for (const Product &p : products)
        EXPECT_EQ(transport::decimalProductText(QString::fromLatin1(p.a), QString::fromLatin1(p.b)),
                  QString::fromLatin1(p.product))
            << p.a << " x " << p.b;

    struct Sum {
        QStringList boxes;
        const char *sum;
    };
    // Blanks add nothing: 100 and 7 among three empty boxes make 107. In binary floating point 0.1
    // + 0.2 would come out slightly above 0.3, and 19.99 + 0.01 must lose its decimals to read 20.
    // One box that is no number empties the whole sum.
    const QList<Sum> sums = {
        {{QStringLiteral("100"), QString(), QStringLiteral("7"), QString(), QString()}, "107"},
        {{QStringLiteral("0.1"), QStringLiteral("0.2")}, "0.3"},
        {{QStringLiteral("19.99"), QStringLiteral("0.01")}, "20"},
        {{QStringLiteral("1131"), QStringLiteral("25"), QStringLiteral("7")}, "1163"},
        {{QString(), QString()}, "0"},
        {{QStringLiteral("5"), QStringLiteral("abc")}, ""},
    };
    for (const Sum &s : sums)
        EXPECT_EQ(transport::decimalSumText(s.boxes), QString::fromLatin1(s.sum)) << s.boxes.join(u'+').toStdString();
}

// Opens the waybill screen with its key boxes filled, so that each test starts from the same
// airline, country and number.
class AirWaybillScreenTest : public ScreenFixture
{
protected:
    // Gives null when the screen does not open, which is why the tests assert on the result before
    // they use it. No waybill is read here on purpose of a test: the keys are only set, and a test
    // calls Find or changes tab itself.
    frmAWB *openWaybill()
    {
        auto *form = open<frmAWB>(QStringLiteral("frmAWB"), QStringLiteral("mnuAirWaybill"));
        if (form) {
            setControlText(ctl<QWidget>(form, "cboAirline"), QStringLiteral("618"));
            setControlText(ctl<QWidget>(form, "cboCountry"), QStringLiteral("SIN"));
            setControlText(ctl<QWidget>(form, "cboAirWaybill"), QStringLiteral("12345678"));
        }
        return form;
    }
    // Sets the whole text at once instead of sending keys. A rule that works key by key, such as a
    // length limit, needs QTest::keyClicks.
    static void type(QWidget *form, const char *name, const QString &text)
    {
        setControlText(ctl<QWidget>(form, name), text);
    }
};

TEST_F(AirWaybillScreenTest, TotalsFollowTheBoxesAsTyped)
{
    auto *form = openWaybill();
    ASSERT_NE(form, nullptr);
    form->chooseTab(QStringLiteral("DETAIL"));
    type(form, "txtChargeWeight", QStringLiteral("100"));
    type(form, "txtRate", QStringLiteral("2.5"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTotal")->text(), u"250");
    type(form, "txtRate", QString());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTotal")->text(), u"0");

    form->chooseTab(QStringLiteral("CHARGE"));
    // Starts the charges from empty boxes, so that the sums below come only from what is typed
    // here and the collect total can be seen to stay blank.
    form->cmdClear();
    type(form, "txtWeightChargePPD", QStringLiteral("100"));
    type(form, "txtTaxPPD", QStringLiteral("7"));
    EXPECT_EQ(form->chargesPage()->totalPrepaid(), u"107");
    EXPECT_TRUE(form->chargesPage()->totalCollect().isEmpty()) << "a prepaid box leaves the collect total";
    // Prepaid and collect are summed apart: 100 + 7 is the prepaid 107, while these two boxes make
    // the collect 0.3.
    type(form, "txtTaxCOL", QStringLiteral("0.1"));
    type(form, "txtValuationChargeCOL", QStringLiteral("0.2"));
    EXPECT_EQ(form->chargesPage()->totalCollect(), u"0.3");
}

// A waybill read shows the dates it has and a blank for one it has none of,
// never today's, which a save would store; a new waybill (cleared) starts at
// today's date.
TEST_F(AirWaybillScreenTest, AWaybillReadShowsABlankForADateItHasNone)
{
    auto *form = openWaybill();
    ASSERT_NE(form, nullptr);
    form->chooseTab(QStringLiteral("HEADER"));
    // The row has a null requested date and a real execute date, so one read covers both cases.
    // The answer must be set before Find asks for it.
    db.answer(QStringLiteral("airwaybill_master_get"), {"awb_no", "Status", "requested_date", "execute_date"},
              {{"12345678", "DATA ENTRY", QVariant(), QDate(2026, 11, 30)}});
    form->cmdGet();
    auto *requested = ctl<DateBox>(form, "dtpRequestedDate");
    auto *executed = ctl<DateBox>(form, "dtpExecuteDate");
    EXPECT_TRUE(requested->isBlank()) << requested->text().toStdString();
    EXPECT_FALSE(executed->isBlank());
    EXPECT_EQ(executed->date(), QDate(2026, 11, 30));
    // Forgets the calls made by opening and reading, so that the check below sees this save alone.
    db.clearCalls();
    db.answerStatus(QStringLiteral("airwaybill_master_update"), 0, QStringLiteral("Air waybill saved."));
    form->cmdSave();
    const QStringList calls = db.callsTo(QStringLiteral("airwaybill_master_update"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(u"{d'2026-11-30'}")) << calls.first().toStdString();
    // Written in the same date form as the call, so a blank date filled in with today's on its way
    // to the database would be found in the text.
    const QString today = QStringLiteral("{d'%1'}").arg(QDate::currentDate().toString(Qt::ISODate));
    EXPECT_FALSE(calls.first().contains(today)) << calls.first().toStdString();

    form->cmdClear();
    EXPECT_EQ(requested->date(), QDate::currentDate());
    EXPECT_EQ(executed->date(), QDate::currentDate());
}

// Follows one screen through its key rules in order; later steps rely on the country SINGA and the
// client typed by earlier ones.
TEST_F(AirWaybillScreenTest, TheKeyBoxesAndTheConsigneeLookup)
{
    auto *form = openWaybill();
    ASSERT_NE(form, nullptr);
    auto *country = ctl<LookupCombo>(form, "cboCountry");
    // The country set on opening would take up part of the length limit, so the box is emptied
    // before the keys are sent.
    country->setEditText(QString());
    messages.clear();
    // Real key events are needed here: the five letters are turned into capitals and fill the box,
    // and the sixth is refused with a message, leaving the text as it was.
    QTest::keyClicks(country->lineEdit(), QStringLiteral("singa"));
    EXPECT_EQ(country->currentText(), u"SINGA");
    QTest::keyClicks(country->lineEdit(), QStringLiteral("p"));
    EXPECT_EQ(country->currentText(), u"SINGA");
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"Maximum characters = 5"));

    // No client: the consignee lookup does not open.
    type(form, "cboClient", QString());
    messages.clear();
    db.clearCalls();
    // Called directly in place of opening the list. The missing client must stop it before the
    // lookup's query, so both the message and the absence of a call are checked.
    form->headerPage()->cboConsignee_DropDown();
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"Please specify client"));
    EXPECT_TRUE(db.callsTo(QStringLiteral("frmPopupHelp_grid_get")).isEmpty());

    // A number not stored: the tabs' reload keeps what was typed for the new
    // waybill, while a Find of the number leaves nothing of the waybill shown
    // before and says so.
    type(form, "cboClient", QStringLiteral("ACME"));
    type(form, "cboConsignee", QStringLiteral("FAIRMART-DC"));
    // Leaving the header and coming back makes the screen read the waybill again; the call check
    // below proves that the read took place, so the kept texts were not simply left untouched.
    form->chooseTab(QStringLiteral("DETAIL"));
    form->chooseTab(QStringLiteral("HEADER"));
    EXPECT_FALSE(db.callsTo(QStringLiteral("airwaybill_master_get")).isEmpty());
    EXPECT_EQ(ctl<LookupCombo>(form, "cboClient")->currentText(), u"ACME");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboConsignee")->currentText(), u"FAIRMART-DC");
    // Find needs a number, so it is typed again if the reload has emptied the box.
    if (form->awbNo().isEmpty())
        type(form, "cboAirWaybill", QStringLiteral("12345678"));
    messages.clear();
    db.clearCalls();
    form->cmdGet();
    // The country typed is none of the list: Find says so, once, and reads
    // nor drops anything (a number not stored on a known country leaves
    // nothing of the waybill shown: the every-key-box test on the database).
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Country SINGA not found.")});
    // The country is checked before the waybill is read, so no call goes out and the client on the
    // screen is kept.
    EXPECT_TRUE(db.callsTo(QStringLiteral("airwaybill_master_get")).isEmpty());
    EXPECT_EQ(ctl<LookupCombo>(form, "cboClient")->currentText(), u"ACME");

    // Clear on the header keeps airline and country for the next waybill.
    form->chooseTab(QStringLiteral("HEADER"));
    form->cmdClear();
    EXPECT_EQ(form->airline(), u"618");
    EXPECT_EQ(form->country(), u"SINGA");
    EXPECT_TRUE(form->awbNo().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), u"DATA ENTRY");
}

// Saves the same line twice, first with a rate that is no number and then with it corrected, to
// show that the first attempt reaches neither the database nor the typed text.
TEST_F(AirWaybillScreenTest, NumbersAreCheckedBeforeASaveAndSentAsNumbers)
{
    auto *form = openWaybill();
    ASSERT_NE(form, nullptr);
    form->chooseTab(QStringLiteral("DETAIL"));
    type(form, "txtQty", QStringLiteral("10"));
    type(form, "txtChargeWeight", QStringLiteral("260"));
    type(form, "txtRate", QStringLiteral("4.35 per kg"));
    db.clearCalls();
    messages.clear();
    form->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("airwaybill_detail_update")).isEmpty()) << "a rate that is no number";
    EXPECT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRate")->text(), u"4.35 per kg") << "the typing stays";

    type(form, "txtRate", QStringLiteral("4.35"));
    // A status of 0 is a success to the screen; the tests of a refusal answer with -1.
    db.answerStatus(QStringLiteral("airwaybill_detail_update"), 0, QStringLiteral("Line 1 saved."));
    form->cmdSave();
    const QStringList calls = db.callsTo(QStringLiteral("airwaybill_detail_update"));
    // The calls were not cleared between the two saves, so a count of one also confirms that the
    // refused attempt sent nothing.
    ASSERT_EQ(calls.size(), 1);
    // Key, no line number, pieces, ..., chargeable weight and rate as numbers.
    EXPECT_TRUE(calls.first().contains(u"N'12345678', NULL, 10, NULL")) << calls.first().toStdString();
    EXPECT_TRUE(calls.first().contains(u", 260, 4.35, ")) << calls.first().toStdString();
    // A saved line leaves the entry: a second Save cannot add it twice.
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtChargeWeight")->text().isEmpty());
    // With no line number held, the next Save would be for a new line and not a change to the one
    // just stored.
    EXPECT_TRUE(form->linesPage()->lineNo().isEmpty());
}

TEST_F(AirWaybillScreenTest, ARowsKeysChooseItsTabsAndOnlyARowDeletes)
{
    // Pay mode C belongs to the second tab, while Z is no known due key and must fall back to the
    // first.
    db.answer(QStringLiteral("airwaybill_etc_charge_get"), {"line_no", "charge_code", "amount", "pay_mode", "due_to"},
              {{3, "AWC", "25", "C", "Z"}});
    // The total agrees with its parts, 30 x 5.125 = 153.75, and the pay mode X is one the tab
    // strip does not know.
    db.answer(QStringLiteral("airwaybill_detail_get"),
              {"line_no", "pieces", "gross_weight", "weight_unit", "rate_class", "item_no", "chargeable_weight", "rate",
               "total", "nature_of_goods", "pay_mode"},
              {{2, "1", "30", "K", "Q", "", "30", "5.125", "153.75", "Boxes", "X"}});
    auto *form = openWaybill();
    ASSERT_NE(form, nullptr);

    form->chooseTab(QStringLiteral("DETAIL"));
    auto *lines = form->linesPage()->grid();
    // Two rows are the titles and the one line answered above.
    ASSERT_EQ(lines->Rows(), 2);
    // Moved off the first tab beforehand; otherwise index 0 after the click could be just the tab
    // the strip started on.
    ctl<QTabBar>(form, "tabWgtPayMode")->setCurrentIndex(1);
    // The click routine is called directly, so the row it works on has to be made current first.
    lines->setRow(1);
    form->linesPage()->Grid_Click();
    EXPECT_EQ(form->linesPage()->lineNo(), u"2");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTotal")->text(), u"153.75");
    EXPECT_EQ(ctl<QTabBar>(form, "tabWgtPayMode")->currentIndex(), 0) << "an unknown pay mode selects PPD";

    form->chooseTab(QStringLiteral("OTHER"));
    auto *others = form->othersPage()->grid();
    ASSERT_EQ(others->Rows(), 2);
    // Nothing chosen: nothing is deleted.
    db.clearCalls();
    messages.clear();
    // The grid has a line but none was clicked, and Delete must go by the chosen line, not by the
    // grid having rows.
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("airwaybill_etc_charge_delete")).isEmpty());
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"Please select a line to delete."));
    others->setRow(1);
    form->othersPage()->grdOthers_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLine")->text(), u"3");
    EXPECT_EQ(ctl<QTabBar>(form, "tabEtcPayMode")->currentIndex(), 1);
    EXPECT_EQ(ctl<QTabBar>(form, "tabDueTo")->currentIndex(), 0) << "an unknown due key selects Agent";

    // A refused change keeps the entry; the charges are read again all the same.
    db.answerStatus(QStringLiteral("airwaybill_etc_charge_update"), -1, QStringLiteral("Error! Air waybill 12345678 is CLOSED."));
    // Cleared after the row was chosen, so a read of the charges found below can only come from
    // the refused save.
    db.clearCalls();
    form->cmdSave();
    EXPECT_FALSE(db.callsTo(QStringLiteral("airwaybill_charge_get")).isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtAmount")->text(), u"25");
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"is CLOSED"));

    // The Charges tab deletes nothing; its Clear keeps the other-charges texts.
    db.answer(QStringLiteral("airwaybill_charge_get"),
              {"weight_charge_ppd", "weight_charge_col", "valuation_charge_ppd", "valuation_charge_col", "tax_ppd",
               "tax_col", "etc_agent_charge_ppd", "etc_agent_charge_col", "etc_carrier_charge_ppd",
               "etc_carrier_charge_col", "total_ppd", "total_col", "other_charge", "other_charge2"},
              {{"100", "0", "0", "0", "7", "0", "0", "25", "0", "0", "107", "25", "AWCA: 25", "Handle with care"}});
    form->chooseTab(QStringLiteral("CHARGE"));
    // The totals match the boxes of the row, 100 + 7 = 107, so reading it and adding it up give
    // the same figure.
    EXPECT_EQ(form->chargesPage()->totalPrepaid(), u"107");
    db.clearCalls();
    form->cmdDelete();
    // Checks calls of every kind, not just deletes, so Delete on this tab may not even read again.
    EXPECT_TRUE(db.calls().isEmpty());
    // Clear empties the amounts and their totals but must leave both texts, which came from the
    // same row.
    form->cmdClear();
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtWeightChargePPD")->text().isEmpty());
    EXPECT_TRUE(form->chargesPage()->totalPrepaid().isEmpty());
    EXPECT_EQ(ctl<QPlainTextEdit>(form, "txtEtcCharge")->toPlainText(), u"AWCA: 25");
    EXPECT_EQ(ctl<QPlainTextEdit>(form, "txtEtcCharge2")->toPlainText(), u"Handle with care");
}

// The two texts share 255 characters, and the second box's tooltip ends with the number left for
// it: 255 - 200 = 55 for the first case.
TEST_F(AirWaybillScreenTest, TheSecondOtherChargesTextTakesWhatTheFirstLeavesOf255)
{
    auto *form = openWaybill();
    ASSERT_NE(form, nullptr);
    // Answers the charges read with zero amounts and the given first text, the second left empty.
    // It must run before the tab is chosen, as that is when the charges are read.
    const auto charges = [this](const QString &printed) {
        db.answer(QStringLiteral("airwaybill_charge_get"),
                  {"weight_charge_ppd", "weight_charge_col", "valuation_charge_ppd", "valuation_charge_col", "tax_ppd",
                   "tax_col", "etc_agent_charge_ppd", "etc_agent_charge_col", "etc_carrier_charge_ppd",
                   "etc_carrier_charge_col", "total_ppd", "total_col", "other_charge", "other_charge2"},
                  {{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", printed, ""}});
    };
    charges(QString(200, u'A'));
    form->chooseTab(QStringLiteral("CHARGE"));
    auto *second = ctl<QPlainTextEdit>(form, "txtEtcCharge2");
    EXPECT_TRUE(second->toolTip().endsWith(u"55")) << second->toolTip().toStdString();
    // The database's text already holds 255 characters.
    ctl<QPlainTextEdit>(form, "txtEtcCharge")->setPlainText(QString(255, u'A'));
    // The equals sign matters: a bare 0 at the end would also match 10 or 50 characters left.
    EXPECT_TRUE(second->toolTip().endsWith(u"= 0")) << second->toolTip().toStdString();
    second->setFocus();
    // Sent as keys, since the limit is on typing; with nothing left, both letters must be dropped.
    QTest::keyClicks(second, QStringLiteral("xy"));
    EXPECT_TRUE(second->toPlainText().isEmpty()) << "nothing more can be typed";
}

// Passes the keys in through control tags, then has a save refused and checks the message, the
// kept line and the order of the values sent.
TEST_F(AirWaybillScreenTest, TheConsignmentNoteShowsARefusalAndKeepsTheLine)
{
    auto *note = open<frmConnote>(QStringLiteral("frmConnote"), QString(), QStringLiteral("g_fConnote1"));
    ASSERT_NE(note, nullptr);
    // The client goes in one tag and the load reference in the other. Setting them is enough to
    // make the note read itself, with no Find called.
    setTag(ctl<QWidget>(note, "txtClientAddress"), QStringLiteral("ACME"));
    setTag(ctl<QWidget>(note, "fraConnoteHeader"), QStringLiteral("LD1"));
    // The keys arrived: the note is read, load reference first.
    ASSERT_FALSE(db.callsTo(QStringLiteral("connote_detail_get")).isEmpty());
    // The last read is the one compared, as it was made with both keys in place.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("connote_detail_get")).last()), (QStringList{"LD1", "ACME"}));

    type(note, "txtMark", QStringLiteral("ACME 1-4"));
    type(note, "txtNumPack", QStringLiteral("4"));
    db.answerStatus(QStringLiteral("connote_detail_update"), -1, QStringLiteral("Error! Load reference not found."));
    messages.clear();
    note->cmdSave();
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"Load reference not found"));
    EXPECT_EQ(ctl<QLineEdit>(note, "txtMark")->text(), u"ACME 1-4");
    const QStringList calls = db.callsTo(QStringLiteral("connote_detail_update"));
    ASSERT_EQ(calls.size(), 1);
    // Client first, then the load; an unchosen line goes as NULL; box 15 as N.
    const QStringList values = literalsOf(calls.first());
    // The positions below count from 0, so the total is checked first: one value more or less
    // would shift them. The line number is at 7, the mark at 8 and the packages at 9, while 16
    // holds box 15.
    ASSERT_EQ(values.size(), 25) << calls.first().toStdString();
    EXPECT_EQ(values.mid(0, 2), (QStringList{"ACME", "LD1"}));
    EXPECT_EQ(values.mid(7, 3), (QStringList{"NULL", "ACME 1-4", "4"}));
    EXPECT_EQ(values.at(16), u"N");
}

} // namespace

namespace {

// The close button reads whole what it does, as its question names it
// ("Close Air Waybill?"); No sends nothing.
TEST_F(AirWaybillScreenTest, TheCloseButtonNamesWhatItClosesWhole)
{
    auto *form = openWaybill();
    ASSERT_NE(form, nullptr);
    form->chooseTab(QStringLiteral("HEADER"));
    auto *close = ctl<QPushButton>(form, "cmdClose");
    messages.clear();
    db.clearCalls();
    // The answer is set before the click, because the question is asked and answered while click()
    // runs.
    messages.answer(Msg::No);
    close->click();
    ASSERT_EQ(messages.texts().size(), 1);
    // Caption and question are compared with each other as well as with the fixed words, so
    // changing one without the other fails.
    EXPECT_EQ((close->text() + u'?').toStdString(), messages.texts().first().toStdString());
    EXPECT_EQ(close->text().toStdString(), "Close Air Waybill");
    EXPECT_TRUE(db.callsTo(QStringLiteral("airwaybill_close")).isEmpty());
}

} // namespace
