// A currency change the database refuses on an air waybill or a transport
// order that has lines, through the screens as the menu opens them: the
// refusal is said in the database's words, nothing of the row changes, and
// the currency box shows the stored currency again, the amounts as before.
#include "transport/AirWaybillPages.h"
#include "transport/TransportOrderPages.h"
#include "transport/frmAWB.h"
#include "transport/frmTransportOrder.h"

#include "core/ControlText.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Runs one check over a table of cases that differ in the document and in the page it is saved
// from. The fixture's helpers enter a priced document through its screen and return the open form
// on its header page. A case wraps that form in an Arranged: how to save, how to find the stored
// row and how to read the shown amounts. The test loop then works without knowing which screen it
// has: it records row and amounts, changes the currency, saves, compares and closes the form. The
// header has to be saved before a line is entered, and the amounts read before the currency is
// touched.
class StoredCurrencyDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // The main window is shown only after a successful sign-on; otherwise set-up ends here.
        if (!startSignedOn(administrator()))
            return;
        showMainFrame();
    }

    static void type(QWidget *form, const char *name, const QString &text)
    {
        setControlText(ctl<QWidget>(form, name), text);
    }


    // Air waybill 618-SIN-<number> of ACME in dollars with a rating line of
    // 12.345 kg at 1.1, entered through the screen; on its header page.
    frmAWB *waybillWithALine(const QString &number)
    {
        auto *form = open<frmAWB>(QStringLiteral("frmAWB"), QStringLiteral("mnuAirWaybill"));
        EXPECT_NE(form, nullptr);
        // A function that returns a value cannot use ASSERT_NE, so the failure is recorded above
        // and null is handed to the caller, which must check it.
        if (!form)
            return nullptr;
        form->chooseTab(QStringLiteral("HEADER"));
        type(form, "cboAirline", QStringLiteral("618"));
        type(form, "cboCountry", QStringLiteral("SIN"));
        type(form, "cboAirWaybill", number);
        type(form, "cboClient", QStringLiteral("ACME"));
        type(form, "cboCurrency", QStringLiteral("SGD"));
        form->cmdSave();
        form->chooseTab(QStringLiteral("DETAIL"));
        type(form, "txtQty", QStringLiteral("1"));
        type(form, "txtChargeWeight", QStringLiteral("12.345"));
        type(form, "txtRate", QStringLiteral("1.1"));
        // Tab 0 is prepaid, so the line's amount is expected in the prepaid total below.
        ctl<QTabBar>(form, "tabWgtPayMode")->setCurrentIndex(0);
        form->cmdSave();
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from airwaybill_detail where awb_no = '%1'").arg(number)), u"1")
            << boxes().toStdString();
        form->chooseTab(QStringLiteral("CHARGE"));
        QCoreApplication::processEvents();
        EXPECT_EQ(form->chargesPage()->totalPrepaid(), u"13.58"); // 13.5795 in cents
        // Back to the header, where the caller finds the currency box it changes.
        form->chooseTab(QStringLiteral("HEADER"));
        QCoreApplication::processEvents();
        return form;
    }

    // A delivery order of ACME in dollars with a labelling line of 40 cartons
    // at the client's quotation rate, entered through the screen; on its header page.
    frmTransportOrder *orderWithALine()
    {
        auto *form = open<frmTransportOrder>(QStringLiteral("frmTransportOrder"), QStringLiteral("mnuTransportOrder"));
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
        form->Load_Transport_Client();
        Find_In_List(QStringLiteral("DELIVERY"), ctl<QComboBox>(form, "cboOrderType"));
        auto *dest = ctl<LookupCombo>(form, "cboDestCode");
        setOnlyItem(dest, QStringLiteral("FAIRMART-DC"));
        form->headerPage()->Load_Point_Address(dest, dest->currentText());
        ctl<QDateEdit>(form, "txtETD")->setDate(QDate(2027, 1, 11));
        ctl<QDateEdit>(form, "txtETA")->setDate(QDate(2027, 1, 12));
        ctl<LookupCombo>(form, "cboCurrency")->setEditText(QStringLiteral("SGD"));
        form->cmdSave();
        // No order number is typed here; after the save the box must hold one, as the caller
        // builds its row condition from it.
        EXPECT_FALSE(ctl<LookupCombo>(form, "cboOrder")->currentText().isEmpty()) << boxes().toStdString();
        form->chooseTab(QStringLiteral("DETAIL"));
        QCoreApplication::processEvents();
        Find_In_List(QStringLiteral("STANDARD"), ctl<QComboBox>(form, "cboBillingGroup"));
        form->linesPage()->cboBillingGroup_Click();
        setOnlyItem(ctl<LookupCombo>(form, "cboServiceCode"), QStringLiteral("ADHOC-LABEL"));
        ctl<QLineEdit>(form, "txtQty")->setText(QStringLiteral("40"));
        // The price is not typed: the routine is given the unit price box along with client,
        // billing group and service code, so those must be set first.
        form->linesPage()->BillCodeRate(QStringLiteral("ACME"), QStringLiteral("STANDARD"), QStringLiteral("ADHOC-LABEL"),
                                        ctl<QLineEdit>(form, "txtUnitPrice"));
        form->cmdSave();
        form->chooseTab(QStringLiteral("HEADER"));
        QCoreApplication::processEvents();
        // Compared as a number, so 6, 6.0 and 6.00 all pass; text that is no number reads as 0 and
        // fails.
        EXPECT_EQ(ctl<QLineEdit>(form, "txtTotalAmount")->text().toDouble(), 6.0) << boxes().toStdString();
        return form;
    }
};

// What a case arranged: the screen with its document loaded, how the case
// saves, the stored row, the database's refusal and what shows the amounts.
struct Arranged
{
    // Stays null when the screen did not open; the test checks it before using the other members.
    QWidget *form = nullptr;
    std::function<void()> save;
    // The where text is a bare SQL condition without the keyword; document is the wording the
    // refusal names the row by, such as "transport order " and its number.
    QString table, where, document;
    // Functions rather than texts, because the same boxes are read before and after the save.
    QList<std::function<QString()>> amounts;
};

TEST_F(StoredCurrencyDbTest, AnotherCurrencyOfADocumentWithLinesIsRefusedAndTheStoredOneShows)
{
    const auto waybill = [&](const char *number, const char *page) {
        // Number and page are captured by value: the outer lambda has returned by the time this
        // one runs.
        return [this, number, page] {
            Arranged a;
            frmAWB *form = waybillWithALine(QString::fromLatin1(number));
            if (!form)
                return a;
            a.form = form;
            a.save = [form, page] {
                // The page is chosen inside the save, after the currency was changed on the
                // header, so CUR2 saves that change from the charges page.
                form->chooseTab(QString::fromLatin1(page));
                QCoreApplication::processEvents();
                form->cmdSave();
            };
            a.table = QStringLiteral("airwaybill_master");
            a.where = QStringLiteral("airline = '618' and country = 'SIN' and awb_no = '%1'").arg(QLatin1String(number));
            a.document = QStringLiteral("air waybill ") + form->awbNo();
            a.amounts = {[form] { return form->chargesPage()->totalPrepaid(); },
                         [form] { return form->chargesPage()->totalCollect(); }};
            return a;
        };
    };
    const struct
    {
        const char *name;
        std::function<Arranged()> arrange;
    } cases[] = {
        {"an air waybill saved from its header", waybill("CUR1", "HEADER")},
        {"an air waybill saved from its charges", waybill("CUR2", "CHARGE")},
        {"a transport order",
         [&] {
             Arranged a;
             frmTransportOrder *form = orderWithALine();
             if (!form)
                 return a;
             const QString number = ctl<LookupCombo>(form, "cboOrder")->currentText();
             a.form = form;
             a.save = [form] { form->cmdSave(); };
             a.table = QStringLiteral("sales_transport_order");
             a.where = QStringLiteral("client = 'ACME' and transport_order = '%1'").arg(number);
             a.document = QStringLiteral("transport order ") + number;
             a.amounts = {[form] { return ctl<QLineEdit>(form, "txtTotalAmount")->text(); },
                          [form] { return ctl<QLineEdit>(form, "txtGSTAmount")->text(); }};
             return a;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // The document is entered only now, when its turn comes; the table holds just the
        // functions.
        const Arranged a = c.arrange();
        ASSERT_NE(a.form, nullptr) << boxes().toStdString();
        auto *currency = ctl<LookupCombo>(a.form, "cboCurrency");
        ASSERT_EQ(currency->currentText(), u"SGD") << boxes().toStdString();
        // The expected words come from the database's own function, so the test keeps no copy of
        // them.
        const QString refusal = scalar(QStringLiteral("select currency_change_refusal('%1', 'SGD', 'USD', true)").arg(a.document));
        // Every string starts with an empty one, so an empty refusal would let any message box
        // pass the check below.
        ASSERT_FALSE(refusal.isEmpty());
        const QString before = storedRow(a.table, a.where);
        // Two empty results would compare equal, so the row must be found before the change.
        ASSERT_FALSE(before.isEmpty());
        QStringList amountsBefore;
        for (const auto &amount : a.amounts)
            amountsBefore << amount();

        currency->setEditText(QStringLiteral("USD"));
        // Drops messages from entering the document and the currency, leaving those of the save.
        messages.clear();
        a.save();
        // Only the start has to match, so a box may add text after the refusal.
        EXPECT_TRUE(std::any_of(messages.boxes().cbegin(), messages.boxes().cend(),
                                [&](const auto &box) { return box.text.startsWith(refusal); }))
            << refusal.toStdString() << " in " << boxes().toStdString();
        EXPECT_EQ(storedRow(a.table, a.where), before);
        EXPECT_EQ(currency->currentText(), u"SGD");
        QStringList amountsAfter;
        for (const auto &amount : a.amounts)
            amountsAfter << amount();
        EXPECT_EQ(amountsAfter, amountsBefore);
        // The currency pointer and the case's functions refer to this form and must not be used
        // after it closes.
        Close_Screen(a.form);
        QCoreApplication::processEvents();
    }
}

} // namespace
