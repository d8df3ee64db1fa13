// The sales order header on the real database: a new order starts with the
// customer's instructions in force and stores them; "Delivery Data" stores
// the despatch data in the order header from either page, a closed order's
// only where the client's change mask allows it; an order's answered dates
// show in the program's forms and go back as dates.
#include "outbound/frmSOEntry.h"
#include "outbound/SOEntryHeaderPage.h"
#include "outbound/SOEntryLinesPage.h"

#include "core/DateBox.h"
#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Tag.h"
#include "OutputTestSupport.h"
#include "pickers/PickerSession.h"
#include "session/SessionGlobals.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class frmSOEntryHeaderDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("CLERK1"), reportsFolder());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
    }

    QString orderValue(const QString &order, const char *columns)
    {
        return scalar(QStringLiteral("select concat_ws('/', %1) from sales_order_master where client = 'ACME' and order_no = '%2'")
                          .arg(QString::fromLatin1(columns), order));
    }
};

TEST_F(frmSOEntryHeaderDbTest, ANewOrderStartsWithTheCustomersInstructions)
{
    testDb->adminQuery("insert into delivery_instruction (client, customer, reference, task_type, instruction, created_by) "
                       "values ('ACME', 'FAIRMART', 'PICK-1', 'PICKING', 'Oldest lot first', 'DEMO')");
    frmSOEntry form;
    form.Load();
    child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.cboClient_LostFocus();
    child<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    form.Customer_Activate();
    EXPECT_EQ(child<QLineEdit>(&form, "txtPickingInstr")->text(), QStringLiteral("Oldest lot first"));
    EXPECT_EQ(child<QLineEdit>(&form, "txtDeliveryInstr")->text(), QStringLiteral("Deliver to dock 3 between 07:00 and 11:00"));
    EXPECT_TRUE(child<QLineEdit>(&form, "txtPackingInstr")->text().isEmpty());
    messages.answer(Msg::Yes); // Create new Sales Order ?
    form.cmdSave();
    const QString order = child<LookupCombo>(&form, "cboOrder")->currentText();
    ASSERT_FALSE(order.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(orderValue(order, "picking_instruction, delivery_instruction"),
              QStringLiteral("Oldest lot first/Deliver to dock 3 between 07:00 and 11:00"));
}

// A new order's header typed (another customer) under the number of an
// order the client has is never saved over that order: the save says the
// order exists and the order keeps its customer.
TEST_F(frmSOEntryHeaderDbTest, ANewHeaderUnderAnExistingOrdersNumberIsNotSavedOverIt)
{
    frmSOEntry form;
    form.Load();
    child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.cboClient_LostFocus();
    child<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("GROCERLY"));
    form.Customer_Activate();
    child<LookupCombo>(&form, "cboOrder")->setCurrentText(QStringLiteral("PLAN-0001"));
    messages.clear();
    messages.answerByText(QStringLiteral("Create new Sales Order"), Msg::Yes);
    form.cmdSave();
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("Sales Order existing. New sales order create aborted.")))
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(orderValue(QStringLiteral("PLAN-0001"), "customer"), QStringLiteral("FAIRMART"));
}

// The same number left (Tab) under the new header's customer is said at
// once, in words; the number, the customer and the header typed stay and no
// order shows (a new order's entry). The check and the load read the order by one call: the load
// by the customer typed, the check by the number alone.
TEST_F(frmSOEntryHeaderDbTest, AnOrderNumberOfAnotherCustomerIsSaidAsItIsLeft)
{
    frmSOEntry form;
    form.Load();
    child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.cboClient_LostFocus();
    child<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("GROCERLY"));
    form.Customer_Activate();
    child<QLineEdit>(&form, "txtCustPO")->setText(QStringLiteral("PO-ZQ"));
    child<LookupCombo>(&form, "cboOrder")->setCurrentText(QStringLiteral("PLAN-0001"));
    messages.clear();
    form.cboOrder_Validate();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(
        QStringLiteral("Sales order PLAN-0001 is an order of customer FAIRMART, not of GROCERLY.")))
        << messages.texts().first().toStdString();
    EXPECT_EQ(child<LookupCombo>(&form, "cboOrder")->currentText(), QStringLiteral("PLAN-0001"));
    EXPECT_EQ(child<LookupCombo>(&form, "cboCustomer")->currentText(), QStringLiteral("GROCERLY"));
    EXPECT_EQ(child<QLineEdit>(&form, "txtCustPO")->text(), QStringLiteral("PO-ZQ"));
    EXPECT_EQ(form.entryMode(), QStringLiteral("NEW"));

    // Its own customer's number loads the order, as before.
    child<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    form.Customer_Activate();
    messages.clear();
    form.cboOrder_Validate();
    EXPECT_EQ(form.entryMode(), QStringLiteral("EXISTING")) << messages.texts().join(u'|').toStdString();
}

// A customer typed with no client is not read under none, nor said invalid
// (the client is what is missing); once the client is typed, the customer is
// read with it.
TEST_F(frmSOEntryHeaderDbTest, ACustomerTypedWithNoClientIsNotSaidInvalid)
{
    frmSOEntry form;
    form.Load();
    child<LookupCombo>(&form, "cboClient")->setCurrentText(QString());
    messages.clear();
    child<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    form.Customer_Activate();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(child<LookupCombo>(&form, "cboCustomer")->currentText(), QStringLiteral("FAIRMART"));

    child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.cboClient_LostFocus();
    form.Customer_Activate();
    EXPECT_EQ(child<QLineEdit>(&form, "txtDeliveryInstr")->text(), QStringLiteral("Deliver to dock 3 between 07:00 and 11:00"));
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Invalid Customer")));
}

// A customer the client does not have is said when its box is left (the
// user may go on to other boxes); the save refuses it before asking to
// create the order, and saves nothing. An empty customer is said to be
// required. Typed and saved at once (F8 in the box), it is read first.
TEST_F(frmSOEntryHeaderDbTest, AnUnknownCustomerIsSaidWhenItsBoxIsLeftAndTheSaveRefusesIt)
{
    frmSOEntry form;
    form.Load();
    child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.cboClient_LostFocus();
    const QString before = scalar(QStringLiteral("select count(*) from sales_order_master"));

    messages.clear();
    child<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("NOSUCHCUST"));
    form.Customer_Activate();
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Error! Invalid Customer.\n\n \u2022 NOSUCHCUST")}) << "said on leaving the box";
    EXPECT_TRUE(child<QComboBox>(&form, "cboCustomerName")->currentText().isEmpty());

    messages.clear();
    form.cmdSave();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error! Invalid Customer.\n\n \u2022 NOSUCHCUST")})
        << "refused before the question of a new order";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sales_order_master")), before);

    // Typed and saved at once: read, said once, refused.
    child<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("OTHERCUST"));
    messages.clear();
    form.cmdSave();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error! Invalid Customer.\n\n \u2022 OTHERCUST")});

    child<LookupCombo>(&form, "cboCustomer")->setCurrentText(QString());
    messages.clear();
    form.cmdSave();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error! Customer is required.")});

    // A known customer saves as before.
    child<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    form.Customer_Activate();
    messages.clear();
    messages.answer(Msg::Yes); // Create new Sales Order ?
    form.cmdSave();
    EXPECT_FALSE(child<LookupCombo>(&form, "cboOrder")->currentText().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(frmSOEntryHeaderDbTest, DeliveryDataStoresTheHeadersDespatchDataFromTheDetailPage)
{
    testDb->adminQuery("insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, "
                       "  carrier, order_date) values ('ACME', 'DDCLOSED', 'FAIRMART', 'FairMart', 'CLOSED', 'WH01', 'OLD', "
                       "  current_date)");
    testDb->adminQuery("insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status) "
                       "values ('ACME', 'DDCLOSED', 1, 'CEREAL-500', 'EA', 24, 'CLOSED')");
    frmSOEntry form;
    form.Load();
    child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    child<LookupCombo>(&form, "cboOrder")->setCurrentText(QStringLiteral("DDCLOSED"));
    form.cmdGet();
    ASSERT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("CLOSED"));
    child<QTabBar>(&form, "tabPage")->setCurrentIndex(1);
    ASSERT_EQ(form.currentPage(), QStringLiteral("DETAIL"));
    ASSERT_EQ(child<FlexGrid>(&form, "grdSales")->Rows(), 2);
    child<FlexGrid>(&form, "grdSales")->setRow(1);
    form.linesPage()->grdSales_Click();
    ASSERT_EQ(child<QLineEdit>(&form, "txtLineNo")->text(), QStringLiteral("1"));
    const QString lineBefore = scalar(QStringLiteral(
        "select concat_ws('/', qty_ordered, updated_at) from sales_order_line where order_no = 'DDCLOSED'"));

    const struct
    {
        const char *mask, *carrier, *message;
    } cases[] = {{"", "OLD", "Update of CLOSED sales order must be enabled"}, {"YNNNNNNYNN", "FEDEX", "saved"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask);
        testDb->adminQuery(QStringLiteral("update client_master set soh_change_cs = nullif('%1', '') where client = 'ACME'")
                               .arg(QString::fromLatin1(c.mask)));
        messages.clear();
        handleNextModal([](QWidget *w) {
            w->findChild<QComboBox *>(QStringLiteral("cboCarrier"))->setCurrentText(QStringLiteral("FEDEX"));
            w->findChild<QLineEdit *>(QStringLiteral("txtAWB"))->setText(QStringLiteral("AWB-77"));
            w->findChild<QPushButton *>(QStringLiteral("cmdUpdate"))->click();
        });
        form.cmdDeliveryData_Click();
        EXPECT_EQ(orderValue(QStringLiteral("DDCLOSED"), "carrier"), QString::fromLatin1(c.carrier));
        EXPECT_TRUE(messages.texts().join(u'|').contains(QString::fromLatin1(c.message)))
            << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(child<LookupCombo>(&form, "cboCarrier")->currentText(), QString::fromLatin1(c.carrier)) << "the screen shows what is stored";
        EXPECT_EQ(scalar(QStringLiteral(
                      "select concat_ws('/', qty_ordered, updated_at) from sales_order_line where order_no = 'DDCLOSED'")),
                  lineBefore)
            << "the line in hand is not saved";
    }
    EXPECT_EQ(orderValue(QStringLiteral("DDCLOSED"), "awb_no"), QStringLiteral("AWB-77"));
}

// An order's dates as answered: the delivery date and the ETA kept as date
// values (a save sends them back as dates, unchanged), the ETD and the dates
// it was picked and packed in the program's forms, never as the answer's ISO
// text; the dates it has not reached show blank.
TEST_F(frmSOEntryHeaderDbTest, AnOrdersAnsweredDatesShowInTheProgramsFormAndGoBackAsDates)
{
    testDb->adminQuery("insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, "
                       "  order_date, delivery_date, etd, required_date, picked_date, date_packed) "
                       "values ('ACME', 'SODATES', 'FAIRMART', 'FairMart', 'DATA ENTRY', 'WH01', current_date, "
                       "  date '2099-03-05', date '2099-03-02', date '2099-03-04', timestamptz '2026-11-03 12:25:00', "
                       "  timestamptz '2026-11-04 12:40:00')");
    frmSOEntry form;
    form.Load();
    child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    child<LookupCombo>(&form, "cboOrder")->setCurrentText(QStringLiteral("SODATES"));
    form.cmdGet();
    ASSERT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(form.deliveryDate(), QDate(2099, 3, 5));
    EXPECT_EQ(child<QLineEdit>(&form, "txtDelivery")->text(), longDateText(QDate(2099, 3, 5)));
    EXPECT_EQ(child<QLineEdit>(&form, "txtETD")->text(), shortDateText(QDate(2099, 3, 2)));
    EXPECT_EQ(child<QLineEdit>(&form, "txtETA")->text(), longDateText(QDate(2099, 3, 4)));
    // Stored without a pick-by date: none shown, not today's.
    auto *pickBy = child<DateBox>(&form, "dtpPickDate");
    EXPECT_TRUE(pickBy->isBlank()) << pickBy->text().toStdString();
    EXPECT_TRUE(pickBy->text().trimmed().isEmpty()) << pickBy->text().toStdString();
    const struct
    {
        const char *box;
        QDate date;
    } moments[] = {{"txtDatePicked", QDate(2026, 11, 3)}, {"txtDatePacked", QDate(2026, 11, 4)},
                   {"txtDateDOPrint", QDate()}, {"txtDateClosed", QDate()}};
    for (const auto &m : moments) {
        const QString shown = child<QLineEdit>(&form, m.box)->text();
        if (!m.date.isValid()) {
            EXPECT_TRUE(shown.isEmpty()) << m.box << ": " << shown.toStdString();
            continue;
        }
        // The date and the time of day (the clock of the session's zone).
        EXPECT_TRUE(shown.startsWith(shortDateText(m.date) + u' ')) << m.box << ": " << shown.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral(" \\d\\d:\\d\\d$")).match(shown).hasMatch())
            << m.box << ": " << shown.toStdString();
        EXPECT_FALSE(shown.contains(u'T') || shown.contains(u'+')) << m.box << ": " << shown.toStdString();
    }

    messages.clear();
    form.cmdSave();
    EXPECT_EQ(orderValue(QStringLiteral("SODATES"), "delivery_date, etd, required_date, coalesce(pick_date::text, 'none')"),
              QStringLiteral("2099-03-05/2099-03-02/2099-03-04/none"))
        << messages.texts().join(u'|').toStdString();

    // A stored pick-by date shows and is kept; a new order still starts with today's.
    testDb->adminQuery("update sales_order_master set pick_date = date '2099-03-03' where client = 'ACME' and order_no = 'SODATES'");
    form.cmdGet();
    EXPECT_EQ(pickBy->date(), QDate(2099, 3, 3));
    form.cmdSave();
    EXPECT_EQ(orderValue(QStringLiteral("SODATES"), "pick_date"), QStringLiteral("2099-03-03"))
        << messages.texts().join(u'|').toStdString();
    form.cmdClear();
    EXPECT_EQ(pickBy->date(), QDate::currentDate());
}

// An order's voyage number and fax come back when it is loaded, and a save
// of the loaded order keeps them: each order its own, never those of the
// order loaded before; a voyage number typed and saved shows when the order
// is loaded again. The map shown is that of the order's delivery address.
TEST_F(frmSOEntryHeaderDbTest, AnOrdersVoyageNumberAndFaxComeBackAndASaveKeepsThem)
{
    testDb->adminQuery("update customer_delivery set map_filename = 'maps/fm-east.png' "
                       "where client = 'ACME' and customer = 'FAIRMART' and delivery = 'FM-EAST'");
    testDb->adminQuery("insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, "
                       "  order_date, voyage_no, fax, dlvr_code) values "
                       "('ACME', 'SOVOY1', 'FAIRMART', 'FairMart', 'DATA ENTRY', 'WH01', current_date, 'V-77', 'F-1', 'FM-EAST'), "
                       "('ACME', 'SOVOY2', 'FAIRMART', 'FairMart', 'DATA ENTRY', 'WH01', current_date, null, null, null)");
    frmSOEntry form;
    form.Load();
    child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.cboClient_LostFocus();
    const struct
    {
        const char *order, *voyage, *stored, *map;
    } cases[] = {{"SOVOY1", "V-77", "V-77/F-1", "maps/fm-east.png"}, {"SOVOY2", "", "", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        form.cmdClear();
        child<LookupCombo>(&form, "cboOrder")->setCurrentText(QString::fromLatin1(c.order));
        form.cmdGet();
        ASSERT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
        EXPECT_EQ(child<QLineEdit>(&form, "txtVoyageNo")->text(), QString::fromLatin1(c.voyage));
        EXPECT_EQ(Tag(child<QPushButton>(&form, "cmdMap")).toStdString(), c.map);
        messages.clear();
        form.cmdSave();
        EXPECT_EQ(orderValue(QString::fromLatin1(c.order), "voyage_no, fax"), QString::fromLatin1(c.stored))
            << messages.texts().join(u'|').toStdString();
    }

    child<QLineEdit>(&form, "txtVoyageNo")->setText(QStringLiteral("V-78"));
    form.cmdSave();
    form.cmdClear();
    child<LookupCombo>(&form, "cboOrder")->setCurrentText(QStringLiteral("SOVOY2"));
    form.cmdGet();
    EXPECT_EQ(child<QLineEdit>(&form, "txtVoyageNo")->text(), QStringLiteral("V-78"));
}

} // namespace
