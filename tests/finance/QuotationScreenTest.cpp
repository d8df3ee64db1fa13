// The service quotation screen over scripted answers: the field rules of the
// service lines and rate tiers, the amendment check, the header save's number
// and the deletes, and what the screen sends.
#include "support/ScreenFixture.h"
#include "support/NamedControl.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "finance/QuotationHeaderPage.h"
#include "finance/QuotationLinesPage.h"
#include "finance/QuotationRatesPage.h"
#include "finance/frmK7VBillingSetup.h"
#include "pickers/ListHelpers.h"

#include <QCheckBox>
#include <QApplication>
#include <QTest>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

using namespace wms;
using namespace wms::test;

namespace {

// The tests open the billing setup form with its key boxes already filled, put canned rows into db
// for the stored procedures a step will call, and drive the form through its page methods,
// controls and commands. Results are read from three sides: the state of the widgets, the boxes
// kept in messages and the calls recorded in db. Answers to one procedure are used in the order
// given and the last one stays, so a different reply is either queued behind the first or given
// after clearAnswers. Clearing calls and messages before a step ties the later counts to that
// step.
const QStringList kStatus = {"SQLstatus", "sqlmsg", "sqlmsg2"};

class QuotationScreenTest : public ScreenFixture
{
protected:
    // Puts the form into a known state without reading a quotation: company, client and number are
    // written into the boxes by the program, which loads nothing, and the status is set directly.
    // Callers must check for nullptr, which comes back when the form does not open.
    frmK7VBillingSetup *openQuotation(const QString &status = QStringLiteral("DATA ENTRY"))
    {
        auto *form = open<frmK7VBillingSetup>(QStringLiteral("frmK7VBillingSetup"), QStringLiteral("mnuBilling"));
        if (!form)
            return nullptr;
        ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
        ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
        ctl<LookupCombo>(form, "cboQuotation")->setEditText(QStringLiteral("QT1"));
        // The status is set by hand because no header row has been answered here. It decides
        // whether saves are allowed, so tests about other statuses pass their own or set it again
        // later.
        form->setStatus(status);
        return form;
    }

    // The lists the service-type rules read: four billing periods, a billing
    // method per service type and no units for it, two warehouse tasks.
    void answerLists(const QList<QVariantList> &methods = {{"UNIT", ""}})
    {
        // Clearing drops every answer given before, the grid layout included, which is why the
        // layout is given again on the next line. A test must add its own answers after calling
        // answerLists, or they are lost.
        db.clearAnswers();
        answerGridLayout(db, 26);
        db.answer("parameter_get", {"Param_Code"}, {{"DAILY"}, {"MONTHLY"}, {"AWEEKLY"}, {"AMONTHLY"}});
        db.answer("generic_sp_get", {"task_type"}, {{"CHECK IN"}, {"PICK"}});
        // While this is the only answer for the procedure, each read of it gets these rows. A test
        // that wants a different result for the units queues a second answer behind it.
        db.answer("acc_service_bill_uom_get", {"billing_method", "bill_uom"}, methods);
    }

    // Sets the text and then calls the rules itself, so the result does not hang on the combo box
    // sending a signal. The lists must be answered first, since the rules fill the other boxes
    // from them.
    void showType(frmK7VBillingSetup *form, const char *type)
    {
        Set_Combo_Text(ctl<LookupCombo>(form, "cboServiceType"), QString::fromLatin1(type));
        form->linesPage()->Apply_Service_Type_Rules();
    }

    // In Qt, isEnabled is also false when a parent widget is disabled, so a field counts as on
    // only if everything around it is enabled too.
    static bool on(QWidget *w) { return w->isEnabled(); }
};

// Runs one form through all six service types in turn, so each row also proves that the fields
// left on or off by the type before are set afresh. STORAGE coming last, for example, must empty
// the task list that SYSTEM filled with two tasks.
TEST_F(QuotationScreenTest, TheServiceTypeSetsTheLineAndRateFields)
{
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    const struct
    {
        // The integers are list lengths and the booleans are enabled states. The two are kept
        // apart because they can differ: FLAT has its billing method box on with no entries, while
        // FIXED has it off and empty.
        const char *type;
        bool period;
        int periods;
        bool nextCompute, trxDate, calculation, minCharge, tierFrom, unitRate, freeDays, whseTask, orderType, method;
        int methods;
    } cases[] = {
        {"ADHOC", false, 0, false, true, false, true, true, true, false, false, false, true, 1},
        {"FIXED", true, 4, true, false, false, false, false, false, false, false, false, false, 0},
        {"FLAT", true, 4, true, false, false, false, false, false, false, false, false, true, 0},
        {"TRANSPORT", false, 0, true, true, false, false, false, true, false, false, false, true, 1},
        {"SYSTEM", true, 2, true, true, true, true, true, true, false, true, true, true, 1},
        {"STORAGE", true, 4, true, true, true, true, true, true, true, false, false, true, 1},
    };
    for (const auto &c : cases) {
        // The answers are given afresh for each type, so no reply used up or left over from the
        // type before can change the list lengths.
        answerLists();
        showType(form, c.type);
        const QString t = QString::fromLatin1(c.type);
        auto *period = ctl<LookupCombo>(form, "cboBillingPeriod");
        EXPECT_EQ(on(period), c.period) << c.type;
        EXPECT_EQ(period->count(), c.periods) << c.type;
        // Tells the full list from the shortened one. With 4 periods AWEEKLY must be there; with
        // the 2 of SYSTEM, or the 0 of ADHOC and TRANSPORT, it must not.
        EXPECT_EQ(period->findText(QStringLiteral("AWEEKLY")) >= 0, c.periods == 4) << c.type;
        EXPECT_EQ(on(ctl<LookupCombo>(form, "cboNextComputeDate")), c.nextCompute) << c.type;
        EXPECT_EQ(on(ctl<LookupCombo>(form, "cboTrxDateType")), c.trxDate) << c.type;
        EXPECT_EQ(on(ctl<LookupCombo>(form, "cboCalculation")), c.calculation) << c.type;
        EXPECT_EQ(on(ctl<QLineEdit>(form, "txtMinCharge")), c.minCharge) << c.type;
        EXPECT_EQ(on(ctl<LookupCombo>(form, "cboTierFr")), c.tierFrom) << c.type;
        EXPECT_EQ(on(ctl<QLineEdit>(form, "txtTierTo")), c.tierFrom) << c.type;
        // When the tier bounds are off the user cannot type an upper bound, so the box must
        // already hold the open end. ADHOC, FIXED, FLAT and TRANSPORT take this branch.
        if (!c.tierFrom) {
            EXPECT_EQ(ctl<QLineEdit>(form, "txtTierTo")->text(), QStringLiteral("99999999")) << c.type;
        }
        EXPECT_EQ(on(ctl<QLineEdit>(form, "txtUnitRate")), c.unitRate) << c.type;
        EXPECT_EQ(on(ctl<LookupCombo>(form, "cboFreeMethod")), c.freeDays) << c.type;
        // Free days depend on the option and not on the service type alone. Even for STORAGE,
        // where the option box is on, the days stay off until something other than NA is chosen.
        EXPECT_FALSE(on(ctl<QLineEdit>(form, "txtFreeDay"))) << c.type << ": the option starts at NA";
        EXPECT_EQ(on(ctl<LookupCombo>(form, "cboWhseTask")), c.whseTask) << c.type;
        // A box that is off must also have an empty list, so no task from another service type
        // stays behind in it.
        EXPECT_EQ(ctl<LookupCombo>(form, "cboWhseTask")->count(), c.whseTask ? 2 : 0) << c.type;
        EXPECT_EQ(on(ctl<LookupCombo>(form, "cboOrderType")), c.orderType) << c.type;
        EXPECT_EQ(on(ctl<LookupCombo>(form, "cboBillingMethod")), c.method) << c.type;
        EXPECT_EQ(ctl<LookupCombo>(form, "cboBillingMethod")->count(), c.methods) << c.type;
        // The page remembers the type whose rules it applied last; this must follow the box on
        // each change.
        EXPECT_EQ(form->linesPage()->Current_Service_Type, t);
    }
}

// Goes one level below the service type: within STORAGE the billing period decides, within SYSTEM
// the billing method does, and there the warehouse task decides about the free days. The
// selections are made through Find_In_List with no rule method called by hand, so the boxes
// themselves must set off the rules.
TEST_F(QuotationScreenTest, BillingPeriodMethodFreeDaysAndTaskRules)
{
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    auto *period = ctl<LookupCombo>(form, "cboBillingPeriod");
    auto *nextCompute = ctl<LookupCombo>(form, "cboNextComputeDate");
    auto *proRate = ctl<LookupCombo>(form, "cboProRate");
    auto *minStorage = ctl<QLineEdit>(form, "txtMinStorageDay");

    // Storage: by billing period.
    answerLists();
    showType(form, "STORAGE");
    const struct
    {
        // Minimum storage days go with DAILY only and pro-rating with MONTHLY only. The order
        // matters as well: AWEEKLY follows MONTHLY, so pro-rating has to go off again after having
        // been on.
        const char *period;
        bool nextCompute, proRate, minStorage;
    } periods[] = {{"DAILY", true, false, true}, {"MONTHLY", true, true, false}, {"AWEEKLY", false, false, false},
                   {"AMONTHLY", false, false, false}};
    for (const auto &c : periods) {
        Find_In_List(QString::fromLatin1(c.period), period);
        EXPECT_EQ(on(nextCompute), c.nextCompute) << c.period;
        EXPECT_EQ(on(proRate), c.proRate) << c.period;
        // Off is not enough here: a pro-rate choice left from MONTHLY would still be in the box,
        // so the text must be back at NA.
        if (!c.proRate) {
            EXPECT_EQ(proRate->currentText(), QStringLiteral("NA")) << c.period;
        }
        EXPECT_EQ(on(minStorage), c.minStorage) << c.period;
    }

    // System: by billing method; the units answered are none.
    answerLists({{"UNIT", ""}, {"ORDERLINE", ""}, {"AREA", ""}, {"DELIVERY", ""}});
    // Queued behind the four methods just given. The first read of the procedure fills the method
    // list, and later reads, those for the units, find no rows.
    db.answer("acc_service_bill_uom_get", {"billing_method", "bill_uom"}, {});
    showType(form, "SYSTEM");
    auto *method = ctl<LookupCombo>(form, "cboBillingMethod");
    auto *task = ctl<LookupCombo>(form, "cboWhseTask");
    auto *factor = ctl<QLineEdit>(form, "txtBillingFactor");
    auto *uom = ctl<LookupCombo>(form, "cboUOM");
    // Stops here if the two answers were taken in the wrong order, since the loop below could then
    // not select its methods.
    ASSERT_EQ(method->count(), 4);
    const struct
    {
        // AREA stands in the list twice on purpose. The second time it follows DELIVERY, which
        // turned the task and the factor off, so both must come back on.
        const char *method;
        bool taskOn, factorOn, uomOn;
        const char *factorAfter;
    } methods[] = {{"AREA", true, true, false, "2.5"},
                   {"ORDERLINE", false, false, false, "1"},
                   {"DELIVERY", false, false, false, "1"},
                   {"AREA", true, true, false, "2.5"},
                   {"UNIT", true, false, true, "1"}};
    for (const auto &c : methods) {
        // Task and factor are filled before the method is chosen, so that there is something to
        // clear. With ORDERLINE the 2.5 must become 1 and the task must be unselected; with AREA
        // both must survive.
        Find_In_List(QStringLiteral("CHECK IN"), task);
        factor->setText(QStringLiteral("2.5"));
        Find_In_List(QString::fromLatin1(c.method), method);
        EXPECT_EQ(on(task), c.taskOn) << c.method;
        EXPECT_EQ(task->currentIndex() >= 0, c.taskOn) << c.method << ": the task is cleared when it goes off";
        EXPECT_EQ(on(factor), c.factorOn) << c.method;
        EXPECT_EQ(factor->text(), QString::fromLatin1(c.factorAfter)) << c.method;
        // The unit box goes on for UNIT although no units were answered, so its state follows the
        // method and not the length of its list.
        EXPECT_EQ(on(uom), c.uomOn) << c.method;
    }

    // The warehouse task turns the free-days option on or back to NA; NA empties the free days.
    auto *free = ctl<LookupCombo>(form, "cboFreeMethod");
    auto *freeDays = ctl<QLineEdit>(form, "txtFreeDay");
    // The option list is filled by hand because none of the answers given above supplies its
    // entries.
    free->clear();
    free->addItems({QStringLiteral("NA"), QStringLiteral("DAYS")});
    // The loop ended with CHECK IN selected. Choosing PICK first makes the next line a real change
    // of task, without which no change signal could be expected.
    Find_In_List(QStringLiteral("PICK"), task);
    Find_In_List(QStringLiteral("CHECK IN"), task);
    EXPECT_TRUE(on(free));
    Find_In_List(QStringLiteral("DAYS"), free);
    EXPECT_TRUE(on(freeDays));
    // Gives the free days a value, so that the empty box checked after the switch to PICK is the
    // result of clearing. The chain is task to option to days: PICK puts the option back to NA,
    // and NA empties the days.
    freeDays->setText(QStringLiteral("5"));
    Find_In_List(QStringLiteral("PICK"), task);
    EXPECT_FALSE(on(free));
    EXPECT_EQ(free->currentText(), QStringLiteral("NA"));
    EXPECT_TRUE(freeDays->text().isEmpty());
    EXPECT_FALSE(on(freeDays));
}

// Calls the two LostFocus handlers directly instead of moving the focus, so each typed text is
// judged by itself and no window has to be active.
TEST_F(QuotationScreenTest, ABillingFactorNotAboveZeroIsRefusedAndResetWorkUnitsBecomeNumbers)
{
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    auto *factor = ctl<QLineEdit>(form, "txtBillingFactor");
    const struct
    {
        // Blank and non-numeric texts count as zero and are refused with it. The smallest accepted
        // case, 0.01, shows that the limit is zero itself and not one.
        const char *typed;
        bool refused;
    } cases[] = {{"0", true}, {"-1", true}, {"", true}, {"abc", true}, {"2.5", false}, {"0.01", false}};
    for (const auto &c : cases) {
        messages.clear();
        factor->setText(QString::fromLatin1(c.typed));
        form->linesPage()->txtBillingFactor_LostFocus();
        // Checks both directions: a refused text must raise a box and an accepted one must raise
        // none. The clear at the top of the loop keeps the box of the case before from counting.
        EXPECT_EQ(!messages.boxes().isEmpty(), c.refused) << c.typed;
        // A refused factor is replaced by 1, so the box is left with a usable value; an accepted
        // one keeps the very text typed.
        EXPECT_EQ(factor->text(), c.refused ? QStringLiteral("1") : QString::fromLatin1(c.typed)) << c.typed;
        if (c.refused) {
            EXPECT_EQ(messages.lastBox().text, QStringLiteral("Billing Factor CANNOT be ZERO or NEGATIVE"));
        }
    }
    // A typed work unit is written back as the exact number it is.
    auto *fte = ctl<QLineEdit>(form, "txtWorkUnit");
    const struct
    {
        // The small number guards against scientific notation, since Qt's default number format
        // would write 0.0000001 as 1e-07. The last pair shows that the thousands comma is dropped
        // and not read as the end of the number.
        const char *typed, *shown;
    } units[] = {{"abc", "0"}, {"", "0"}, {"0.1", "0.1"}, {"1.10", "1.1"}, {"0.0000001", "0.0000001"},
                 {"1,234.5", "1234.5"}};
    for (const auto &u : units) {
        fte->setText(QString::fromLatin1(u.typed));
        form->linesPage()->txtWorkUnit_LostFocus();
        EXPECT_EQ(fte->text(), QString::fromLatin1(u.shown)) << u.typed;
    }
}

// Covers how the rate boxes act on one another. The upper bound is worked out from the list of
// lower bounds, and the unit rate and the fixed amount shut each other out.
TEST_F(QuotationScreenTest, TierBoundsUnitRateAndFixedAmountRules)
{
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    auto *rates = form->ratesPage();
    auto *tierFrom = ctl<LookupCombo>(form, "cboTierFr");
    auto *tierTo = ctl<QLineEdit>(form, "txtTierTo");
    const struct
    {
        // The expected upper bound is the entry after the selected one, or the open end if there
        // is none. With 100 and 500 listed, index 0 gives 500 and index 1 gives 99999999. With no
        // selection, index -1, the next entry is the first one, 100.
        QStringList list;
        int selected;
        const char *tierTo;
    } bounds[] = {{{"0"}, 0, "99999999"},
                  {{"100", "500"}, 0, "500"},
                  {{"100", "500"}, 1, "99999999"},
                  {{"100", "500"}, -1, "100"},
                  {{}, -1, "99999999"}};
    for (const auto &c : bounds) {
        tierFrom->clear();
        tierFrom->addItems(c.list);
        tierFrom->setCurrentIndex(c.selected);
        rates->cboTierFr_LostFocus();
        EXPECT_EQ(tierTo->text(), QString::fromLatin1(c.tierTo)) << c.list.join(u',').toStdString() << " " << c.selected;
        // Looking up the next entry must not move the selection, or the lower bound would change
        // under the user.
        EXPECT_EQ(tierFrom->currentIndex(), c.selected) << "the selection stays";
    }

    // Entering a rate box turns a tier-to of 0 or blank into the open end.
    for (const char *typed : {"", "0"}) {
        tierTo->setText(QString::fromLatin1(typed));
        rates->tierToOpenEnd();
        EXPECT_EQ(tierTo->text(), QStringLiteral("99999999")) << typed;
    }
    // The counter-case: an upper bound that was really typed has to pass through unchanged.
    tierTo->setText(QStringLiteral("300"));
    rates->tierToOpenEnd();
    EXPECT_EQ(tierTo->text(), QStringLiteral("300"));

    auto *unit = ctl<QLineEdit>(form, "txtUnitRate");
    auto *fixed = ctl<QLineEdit>(form, "txtFixedAmount");
    auto *percent = ctl<QLineEdit>(form, "txtPercent");
    // Percent and fixed amount are filled first, so that entering the unit rate of 12 has
    // something to push out. The percent goes too, although its own box is not the unit rate's
    // direct rival.
    percent->setText(QStringLiteral("5"));
    fixed->setText(QStringLiteral("7"));
    unit->setText(QStringLiteral("12"));
    EXPECT_TRUE(fixed->text().isEmpty());
    EXPECT_FALSE(on(fixed));
    EXPECT_TRUE(percent->text().isEmpty());
    // Emptying the unit rate is what frees the fixed amount again; without this step the user
    // could not switch from one to the other.
    unit->clear();
    EXPECT_TRUE(on(fixed));
    percent->setText(QStringLiteral("5"));
    fixed->setText(QStringLiteral("50"));
    EXPECT_TRUE(unit->text().isEmpty());
    EXPECT_FALSE(on(unit));
    // The two directions are not alike: a unit rate empties the percent, while a fixed amount of
    // 50 leaves the 5 in place.
    EXPECT_EQ(percent->text(), QStringLiteral("5"));

    // A negative unit rate is reported and kept for the server to refuse.
    fixed->clear();
    unit->setText(QStringLiteral("-3"));
    messages.clear();
    rates->txtUnitRate_LostFocus();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Unit Rate cannot be negative."));
    EXPECT_EQ(unit->text(), QStringLiteral("-3"));
}

// Fills one tier by hand, saves it and reads the arguments sent by position. The positions are the
// contract with the stored procedure, so a swapped pair of amounts shows up here and not as a
// wrong price.
TEST_F(QuotationScreenTest, ATierWithoutPercentSendsNoPriceTypeAndASavedBoundStaysSelected)
{
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    ctl<QLineEdit>(form, "txtLineNo")->setText(QStringLiteral("1"));
    setOnlyItem(ctl<LookupCombo>(form, "cboBillCode"), QStringLiteral("STORAGE-PLT"));
    auto *priceType = ctl<LookupCombo>(form, "cboPriceType");
    priceType->clear();
    priceType->addItems({QStringLiteral("RETAIL")});
    // A price type is selected on purpose, so the NULL expected for it below comes from the
    // missing percent and not from an empty box.
    priceType->setCurrentIndex(0);
    auto *tierFrom = ctl<LookupCombo>(form, "cboTierFr");
    tierFrom->clear();
    tierFrom->addItems({QStringLiteral("100")});
    tierFrom->setCurrentIndex(0);
    ctl<QLineEdit>(form, "txtTierTo")->setText(QStringLiteral("500"));
    ctl<QLineEdit>(form, "txtUnitRate")->setText(QStringLiteral("1.25"));
    // Set after the unit rate, because entering a unit rate empties the percent. A percent of 0
    // must be treated like none at all.
    ctl<QLineEdit>(form, "txtPercent")->setText(QStringLiteral("0"));
    db.answer("acc_service_quotation_rate_update", kStatus, {{0, "", ""}});
    // The list of lower bounds is read again after the save and now has two entries, 100 and 500.
    // Refilling a combo box loses its selection, so the page has to put 100 back.
    db.answer("acc_service_quotation_rate_range_to_get", {"range_to"}, {{"100"}, {"500"}});
    db.clearCalls();
    form->ratesPage()->Save_Rate_Tier();
    const QStringList sent = literalsOf(db.callsTo("acc_service_quotation_rate_update").value(0));
    // Stops the test if the argument count is off, as each position checked below would then mean
    // something else. A save that was not sent gives an empty list here, since value(0) returns an
    // empty string.
    ASSERT_EQ(sent.size(), 14) << sent.join(u'|').toStdString();
    EXPECT_EQ(sent.value(4), QStringLiteral("NON-BONDED"));
    EXPECT_EQ(sent.value(5), QStringLiteral("1"));
    EXPECT_EQ(sent.value(6), QStringLiteral("STORAGE-PLT"));
    EXPECT_EQ(sent.value(7), QStringLiteral("100"));
    EXPECT_EQ(sent.value(8), QStringLiteral("500"));
    EXPECT_EQ(sent.value(9).toUpper(), QStringLiteral("NULL")) << "the fixed amount comes before the unit rate";
    EXPECT_EQ(sent.value(10), QStringLiteral("1.25"));
    EXPECT_EQ(sent.value(12).toUpper(), QStringLiteral("NULL")) << "no percent, no price type";
    EXPECT_EQ(tierFrom->currentText(), QStringLiteral("100")) << "the bound saved from stays selected";
    EXPECT_EQ(tierFrom->count(), 2);
}

// Saves each case from both tabs, since HEADER and TERMS send different procedures and each must
// pass the same check first. Level 40 may save in WAITING and DATA ENTRY only; level 50 may also
// save an ACTIVE quotation.
TEST_F(QuotationScreenTest, EverySaveIsCheckedAgainstTheStatusAndLevel)
{
    const struct
    {
        int level;
        const char *status;
        bool sent;
    } cases[] = {{40, "WAITING", true}, {40, "DATA ENTRY", true}, {40, "ACTIVE", false}, {40, "CLOSED", false},
                 {40, "DELETED", false}, {50, "ACTIVE", true}};
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    for (const char *tab : {"HEADER", "TERMS"}) {
        // The tab is set as a plain value, without the tab bar, because cmdSave picks the
        // procedure by Current_Tab.
        form->Current_Tab = QString::fromLatin1(tab);
        for (const auto &c : cases) {
            session.AccessLvl = c.level;
            // Status and level are set again for each case, so no result depends on what the save
            // before did to the form.
            form->setStatus(QString::fromLatin1(c.status));
            db.answer("acc_service_quotation_master_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "quotation_no"},
                      {{0, "Saved.", "", "QT1"}});
            db.answerStatus("acc_service_quotation_terms_update", 0);
            db.clearCalls();
            messages.clear();
            form->cmdSave();
            const QString call = form->Current_Tab == u"HEADER" ? QStringLiteral("acc_service_quotation_master_update")
                                                                 : QStringLiteral("acc_service_quotation_terms_update");
            // Counts the calls themselves. A refused save must stop before the database is
            // reached, not merely show a message.
            EXPECT_EQ(db.callsTo(call).size(), c.sent ? 1 : 0) << tab << " " << c.level << " " << c.status;
            if (!c.sent) {
                EXPECT_EQ(messages.lastBox().text,
                          QStringLiteral("Quotation have been confirmed or deleted.\r\rAmendment not allowed."));
            }
        }
    }
    session.AccessLvl = 50;
}

// Saves twice with a blank quotation number: the first save is refused, the second is taken. Only
// the second may put the returned number into the form.
TEST_F(QuotationScreenTest, ARefusedHeaderSaveTakesNoNumberAndShowsAnError)
{
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboQuotation")->setEditText(QString());
    // The refusal carries a number all the same. If the form took it without looking at the status
    // of -1, it would go on with a quotation that was not saved.
    db.answer("acc_service_quotation_master_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "quotation_no"},
              {{-1, "Error! Valid From is after Valid Till.", "", "QT-GHOST"}});
    messages.clear();
    form->cmdSave();
    EXPECT_TRUE(form->quotationNo().isEmpty());
    // The mask keeps the icon part of the box style, so the check holds whatever buttons the box
    // has.
    EXPECT_EQ(messages.lastBox().style & 0x70, Msg::Critical);

    // Drops the refusal, and with it the grid layout, which therefore has to be given again before
    // the next save.
    db.clearAnswers();
    answerGridLayout(db, 26);
    db.answer("acc_service_quotation_master_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "quotation_no"},
              {{0, "Quotation QT00000007 created.", "", "QT00000007"}});
    db.clearCalls();
    form->cmdSave();
    EXPECT_EQ(form->quotationNo(), QStringLiteral("QT00000007"));
    const QStringList sent = literalsOf(db.callsTo("acc_service_quotation_master_update").value(0));
    // The refused save left the number blank, so this one must still go out as new. Had QT-GHOST
    // been kept, it would be sent here.
    EXPECT_EQ(sent.value(2).toUpper(), QStringLiteral("NULL")) << "a new quotation goes with a blank number";
}

// Tries two ways a delete can fail, a refusal with status -1 and no answer at all. In both the
// form must keep its contents, because the quotation still exists.
TEST_F(QuotationScreenTest, ARefusedDeleteLeavesTheScreenAsItWas)
{
    auto *form = openQuotation(QStringLiteral("ACTIVE"));
    ASSERT_NE(form, nullptr);
    ctl<QLineEdit>(form, "txtRemark")->setText(QStringLiteral("keep me"));
    db.answer("acc_service_quotation_delete2", kStatus, {{-1, "Quotation have been confirmed or deleted. Amendment not allowed.", ""}});
    // Answers the question the delete asks before it goes to the database.
    messages.answer(Msg::Yes);
    form->cmdDelete();
    ASSERT_EQ(db.callsTo("acc_service_quotation_delete2").size(), 1);
    // The second argument names the part to delete and follows the tab shown. On the header tab it
    // is the whole quotation's HEADER, so a wrong value would delete something else.
    EXPECT_EQ(literalsOf(db.callsTo("acc_service_quotation_delete2").value(0)).value(1), QStringLiteral("HEADER"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRemark")->text(), QStringLiteral("keep me"));
    EXPECT_EQ(form->quotationNo(), QStringLiteral("QT1"));
    EXPECT_EQ(form->status(), QStringLiteral("ACTIVE"));

    // No answer at all is reported as a failure, not passed over.
    db.clearAnswers();
    answerGridLayout(db, 26);
    messages.clear();
    messages.answer(Msg::Yes);
    form->cmdDelete();
    EXPECT_EQ(messages.lastBox().style & 0x70, Msg::Critical);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRemark")->text(), QStringLiteral("keep me"));
}

// Loads a stored line and then clears it, on the same controls. The values are checked as shown
// first, so their absence afterwards is known to come from the clearing.
TEST_F(QuotationScreenTest, AClearedLineCarriesNothingOverAndAShownLineShowsItsSurcharge)
{
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    answerLists();
    auto *surcharge = ctl<QCheckBox>(form, "chkSurcharge");
    auto *grid = ctl<FlexGrid>(form, "grdService");
    // Two reads follow each other: this one lists the line numbers for the grid, the next one
    // brings the fields of the line itself. Both must be given after answerLists, which clears all
    // answers.
    db.answer("acc_service_quotation_detail_get", {"line_no"}, {{3}});
    db.answer("acc_service_quotation_detail_line_get",
              {"line_no", "billing_group", "bill_code", "Description", "bill_type", "tax_type", "surcharge", "billing_factor"},
              {{3, "STANDARD", "STORAGE-PLT", "Storage", "STORAGE", "SR", "Y", "1"}});
    form->linesPage()->Load_Quotation_Grid(3);
    // One heading row and one line.
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(form->linesPage()->lineNo(), QStringLiteral("3"));
    EXPECT_TRUE(surcharge->isChecked()) << "the stored surcharge is shown";
    EXPECT_EQ(form->linesPage()->billingGroup(), QStringLiteral("STANDARD"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboTaxType")->currentText(), QStringLiteral("SR"));
    EXPECT_FALSE(ctl<LookupCombo>(form, "cboServiceType")->isEnabled()) << "a saved line keeps its service type";

    form->linesPage()->Clear_Service_Line();
    EXPECT_TRUE(form->linesPage()->lineNo().isEmpty());
    EXPECT_TRUE(form->linesPage()->billingGroup().isEmpty());
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboTaxType")->currentText().isEmpty());
    EXPECT_FALSE(surcharge->isChecked());
    // The service type survives so that the next new line starts with the same type. Its box is on
    // again, because the lock applies to a saved line only.
    EXPECT_EQ(form->linesPage()->serviceType(), QStringLiteral("STORAGE")) << "clearing keeps the service type shown";
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboServiceType")->isEnabled());
}

// Moves the tab bar the way a click would and lets pending events run before looking, so a tab
// that is refused has had time to be put back.
TEST_F(QuotationScreenTest, TabsNeedAQuotationAndTheRatesTabALine)
{
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    auto *tabs = ctl<QTabBar>(form, "tabPage");
    ctl<LookupCombo>(form, "cboQuotation")->setEditText(QString());
    messages.clear();
    tabs->setCurrentIndex(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Current_Tab, QStringLiteral("HEADER"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please select / create quotation."));

    ctl<LookupCombo>(form, "cboQuotation")->setEditText(QStringLiteral("QT1"));
    answerLists();
    // QTabBar signals only a real change of index. This second move to 2 therefore works only if
    // the refused one above also set the bar back, and not just Current_Tab.
    tabs->setCurrentIndex(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Current_Tab, QStringLiteral("DETAIL"));
    messages.clear();
    tabs->setCurrentIndex(3);
    QCoreApplication::processEvents();
    // Compares the first 35 characters, exactly the length of this sentence, so further text in
    // the box does not matter.
    EXPECT_EQ(messages.lastBox().text.left(35), QStringLiteral("Please specify billing detail line."));
    EXPECT_EQ(form->Current_Tab, QStringLiteral("DETAIL")) << "back to the tab before";

    // The status changes while DETAIL is open. Going back to the header is still allowed, and the
    // messages are cleared after that, so the box checked belongs to the move to tab 1.
    form->setStatus(QStringLiteral("DELETED"));
    tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
    messages.clear();
    tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Quotation have been deleted."));
    EXPECT_EQ(form->Current_Tab, QStringLiteral("HEADER"));
}

} // namespace

namespace {

// Runs the same load twice, once by leaving the number box and once through cmdGet, and expects
// the same single read and the same header from both.
TEST_F(QuotationScreenTest, ATypedQuotationNumberLoadsOnTabAndOnFind)
{
    const char *ways[] = {"Tab", "F7"};
    for (const char *way : ways) {
        auto *form = openQuotation();
        ASSERT_NE(form, nullptr);
        // Resets the header and empties the client, so the status, client and street checked later
        // can only come from the row answered.
        form->headerPage()->Clear_Quotation_Header();
        ctl<LookupCombo>(form, "cboClient")->setEditText(QString());
        auto *number = ctl<LookupCombo>(form, "cboQuotation");
        number->setEditText(QStringLiteral("QT-7"));
        db.clearCalls();
        db.answer("acc_service_quotation_get", {"Client", "Status", "Street", "quote_date", "valid_from", "valid_till"},
                  {{"ACME", "ACTIVE", "Quotation street", "2026-01-01", "2026-01-01", "2026-12-31"}});
        if (QByteArray(way) == "Tab") {
            // Typed, as a user types it: a number put in by the program loads nothing.
            QApplication::setActiveWindow(form->window());
            // Removes the number written by the program above, so that the key clicks enter the
            // whole text and count as typing.
            number->setEditText(QString());
            number->setFocus();
            QCoreApplication::processEvents();
            QTest::keyClicks(number, QStringLiteral("QT-7"));
            // Taking the focus away is what sets off the load. The phone box serves merely as
            // somewhere else to go.
            ctl<QLineEdit>(form, "txtPhone")->setFocus();
            QCoreApplication::processEvents();
        } else {
            form->cmdGet();
        }
        const QStringList reads = db.callsTo("acc_service_quotation_get");
        ASSERT_EQ(reads.size(), 1) << way;
        EXPECT_EQ(literalsOf(reads[0]), (QStringList{"VANTREL", "NULL", "QT-7"})) << way << ": whichever client the box shows";
        EXPECT_EQ(form->status(), QStringLiteral("ACTIVE")) << way << ": not a blank quotation in data entry";
        EXPECT_EQ(form->client(), QStringLiteral("ACME")) << way;
        EXPECT_EQ(ctl<QLineEdit>(form, "txtStreet")->text(), QStringLiteral("Quotation street")) << way;
        // The quotation shown is not read again.
        db.clearCalls();
        // The form has to remember which quotation it shows. Reading it again would overwrite
        // whatever the user had changed since.
        form->cmdGet();
        EXPECT_TRUE(db.callsTo("acc_service_quotation_get").isEmpty()) << way;
    }
}

// The address is stored with the quotation and may differ from the client's master record. The two
// streets are given different texts, so a needless reload from the master would be seen at once.
TEST_F(QuotationScreenTest, LeavingTheClientBoxUnchangedKeepsTheQuotationsAddress)
{
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    db.answer("acc_service_quotation_get", {"Client", "Status", "Street", "quote_date", "valid_from", "valid_till"},
              {{"ACME", "WAITING", "Quotation street", "2026-01-01", "2026-01-01", "2026-12-31"}});
    db.answer("get_client", {"client_name", "Street"}, {{"Acme Consumer Goods", "Master street"}});
    form->headerPage()->Load_Quotation_Header();
    auto *street = ctl<QLineEdit>(form, "txtStreet");
    ASSERT_EQ(street->text(), QStringLiteral("Quotation street"));

    QApplication::setActiveWindow(form->window());
    auto *client = ctl<LookupCombo>(form, "cboClient");
    // Enters the client box and leaves it again, with events run after each step so that the focus
    // handlers finish before anything is checked.
    auto leaveClient = [&] {
        client->setFocus();
        QCoreApplication::processEvents();
        ctl<QLineEdit>(form, "txtPhone")->setFocus();
        QCoreApplication::processEvents();
    };
    db.clearCalls();
    leaveClient();
    EXPECT_TRUE(db.callsTo("get_client").isEmpty());
    EXPECT_EQ(street->text(), QStringLiteral("Quotation street"));

    // From here the client differs from the one loaded, so leaving the box must read the master
    // record exactly once and replace the street.
    client->setEditText(QStringLiteral("BETA"));
    leaveClient();
    EXPECT_EQ(db.callsTo("get_client").size(), 1);
    EXPECT_EQ(street->text(), QStringLiteral("Master street")) << "another client brings its own address";
}

// A quotation number the database does not know leaves nothing of the
// quotation shown before, and the user is told.
TEST_F(QuotationScreenTest, AnUnknownQuotationNumberClearsTheQuotationShown)
{
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    db.answer("acc_service_quotation_get", {"Client", "Status", "Street", "quote_date", "valid_from", "valid_till"},
              {{"ACME", "WAITING", "Quotation street", "2026-01-01", "2026-01-01", "2026-12-31"}});
    db.answer("acc_service_quotation_get", {"Client"}, {}); // then nothing for the next number
    form->headerPage()->Load_Quotation_Header();
    ASSERT_EQ(ctl<QLineEdit>(form, "txtStreet")->text(), QStringLiteral("Quotation street"));

    // The number is written by the program, which loads nothing, so the read happens when the list
    // is opened below.
    ctl<LookupCombo>(form, "cboQuotation")->setEditText(QStringLiteral("QT404"));
    messages.clear();
    ctl<LookupCombo>(form, "cboQuotation")->onDropDown();
    // The number stays in the box for the user to correct, while the rest falls back to a blank
    // quotation in DATA ENTRY.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboQuotation")->currentText(), QStringLiteral("QT404"));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtStreet")->text().isEmpty());
    EXPECT_EQ(form->status(), QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Quotation QT404 not found."));
}

// A quotation with rate lines keeps its currency: the database refuses
// another one, and the box shows the stored currency again, so the next save
// sends the quotation's own; a save the database took keeps what it sent.
TEST_F(QuotationScreenTest, ARefusedCurrencyChangeShowsTheStoredCurrencyAgain)
{
    auto *form = openQuotation();
    ASSERT_NE(form, nullptr);
    auto *currency = ctl<LookupCombo>(form, "cboCurrency");
    currency->addItems({QStringLiteral("SGD"), QStringLiteral("JPY"), QStringLiteral("USD")});
    db.answer("acc_service_quotation_get",
              {"Client", "Status", "Street", "quote_date", "valid_from", "valid_till", "Currency"},
              {{"ACME", "WAITING", "Quotation street", "2026-01-01", "2026-01-01", "2026-12-31", "SGD"}});
    form->headerPage()->Load_Quotation_Header();
    ASSERT_EQ(currency->currentText(), QStringLiteral("SGD"));

    // The save's next answer alone (the last answer given stays until then).
    const auto answerSave = [this](int status, const char *msg, const char *msg2) {
        db.clearAnswers();
        answerGridLayout(db, 26);
        db.answer("acc_service_quotation_master_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "quotation_no"},
                  {{status, msg, msg2, "QT1"}});
    };
    // Three saves in a row test the remembered currency: JPY is refused and falls back to SGD, USD
    // is finally taken, and a second JPY must then fall back to USD and no longer to SGD.
    Find_In_List(QStringLiteral("JPY"), currency);
    answerSave(-1, "Error! The currency of quotation QT1 is SGD.", "Remove its lines first to change the currency.");
    messages.clear();
    form->cmdSave();
    EXPECT_EQ(currency->currentText(), QStringLiteral("SGD")) << "the refused currency is not the quotation's";
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error! The currency of quotation QT1 is SGD.")))
        << messages.lastBox().text.toStdString();

    // Another refusal leaves the box as the user chose it.
    Find_In_List(QStringLiteral("USD"), currency);
    // Same status of -1 as the currency refusal but another message, so the status alone must not
    // put the old currency back.
    answerSave(-1, "Error! Valid From is after Valid Till.", "");
    form->cmdSave();

    EXPECT_EQ(currency->currentText(), QStringLiteral("USD"));
    // Taken, the new currency is the stored one a later refusal goes back to.
    answerSave(0, "Quotation QT1 updated.", "");
    form->cmdSave();
    Find_In_List(QStringLiteral("JPY"), currency);
    answerSave(-1, "Error! The currency of quotation QT1 is USD.", "Remove its lines first to change the currency.");
    form->cmdSave();
    EXPECT_EQ(currency->currentText(), QStringLiteral("USD"));
}

} // namespace

namespace {

// Without maker/checker switched on no activation is authorised; a quotation
// that leaves billing groups of the client unquoted asks first.
TEST_F(QuotationScreenTest, ActivationAsksForUnquotedGroupsAndNeedsAnAuthorisation)
{
    auto *form = openQuotation(QStringLiteral("WAITING"));
    ASSERT_NE(form, nullptr);
    const struct
    {
        int clientGroups, quotedGroups;
        int answer; // to the billing-group question; 0: no question expected
        const char *lastText;
    } cases[] = {{0, 0, 0, "Activation of Quotation NOT Authorised!"},
                 {2, 2, 0, "Activation of Quotation NOT Authorised!"},
                 {3, 2, Msg::No, "Not all client's billing groups have been quoted. Continue?"},
                 {3, 2, Msg::Yes, "Activation of Quotation NOT Authorised!"}};
    for (const auto &c : cases) {
        db.answer("billing_group_client_count", {"cltbg_count"}, {{c.clientGroups}});
        db.answer("billing_group_count", {"bg_count"}, {{c.quotedGroups}});
        messages.clear();
        // An answer is queued only where the question is expected.
        if (c.answer)
            messages.answer(c.answer);
        db.clearCalls();
        form->cmdQuotationActivate_Click();
        // Saying No ends with the question as the only box. Saying Yes goes on to the
        // authorisation, which adds a second one. The cases without a question show just the
        // refusal.
        EXPECT_EQ(messages.boxes().size(), c.answer == Msg::Yes ? 2 : 1) << c.clientGroups << "/" << c.quotedGroups;
        EXPECT_EQ(messages.lastBox().text, QString::fromLatin1(c.lastText)) << c.clientGroups << "/" << c.quotedGroups;
        // Whatever the user answers, the activation must not reach the database and the status
        // must stay at WAITING.
        EXPECT_TRUE(db.callsTo("acc_service_quotation_activate").isEmpty());
        EXPECT_EQ(form->status(), QStringLiteral("WAITING"));
    }
    // The calls left are those of the last case. The full text is compared to show that the count
    // is asked for the client on the form.
    EXPECT_EQ(db.callsTo("billing_group_client_count").value(0),
              QStringLiteral("billing_group_client_count  N'BILL GROUP' ,  N'ACME'"));
}

} // namespace
