// The order query screen over the recording database: each menu tag's mode
// set-up, the list call, the selected document forgotten by a new list, and
// the relabelling hand-over refused unless the server allows it.
#include "inquiry/frmQuery2.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenRegistry.h"
#include "core/Tag.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

// The screen is opened by name through the registry, so the option, the tag and the parameter row
// together decide which mode a test gets.
class frmQuery2Test : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Registered after the base set-up and removed before the base tear-down, so the name is
        // known only while this fixture is in use.
        ScreenRegistry::instance().add(QStringLiteral("frmQuery2"), [] { return new frmQuery2; });
    }
    void TearDown() override
    {
        ScreenRegistry::instance().remove(QStringLiteral("frmQuery2"));
        ScreenFixture::TearDown();
    }

    // Scripted answers stay until cleared: each step scripts afresh.
    void rescript()
    {
        db.clearAnswers();
        answerGridLayout(db, 26);
    }

    // The mode comes from the server's answer for the tag, not from the option's name. The result
    // is null if the screen did not open, so callers check it before use.
    frmQuery2 *openMode(const QString &option, const QString &tag, const QString &mode,
                        const std::function<void()> &moreAnswers = {})
    {
        // This drops whatever the test scripted before. Answers needed while the screen opens must
        // come through moreAnswers; those for later steps are scripted after this call returns.
        rescript();
        if (moreAnswers)
            moreAnswers();
        db.answer("get_parameters", {"param_code", "param_desc", "param_value"}, {{tag, "", mode}});
        auto *form = open<frmQuery2>("frmQuery2", option, tag);
        if (form)
            ctl<LookupCombo>(form, "cboClient")->setEditText("ACME");
        return form;
    }

    // Returns the texts in list order, so the comparisons below also fix the order of the entries.
    static QStringList items(QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
};

// Two things are checked for each mode: how the screen stands after opening, and what Find then
// does with a short and a long order text.
TEST_F(frmQuery2Test, EachTagSetsUpItsMode)
{
    struct Case
    {
        const char *option, *tag, *mode, *letters;
        QStringList statuses;
        const char *status, *dateFrom, *delivery; // delivery: the button's caption, or null when hidden
    };
    // Modes with equal status lists can still differ: PO and PO_RC offer the same four, but PO_RC
    // has only the letters CG. Most start at WAITING, while RC starts at DATA ENTRY and WO at
    // UNASSIGNED.
    const QList<Case> cases{
        {"mnuQueryDO", "g_fQueryDO", "DO", "CGPV", {"ALL", "WAITING", "LOADING", "LOADED", "CLOSED"}, "WAITING",
         "Order Date From", nullptr},
        {"mnuQueryInvoice", "g_fQueryInvoice", "IN", "CGPV", {"ALL", "WAITING", "CLOSED"}, "WAITING",
         "Invoice Date From", nullptr},
        {"mnuQueryPO", "g_fQueryPO", "PO", "CGPV", {"ALL", "DATA ENTRY", "WAITING", "CLOSED"}, "WAITING",
         "Order Date From", nullptr},
        {"mnuQueryPOreceipt", "g_fQueryPORC", "PO_RC", "CG", {"ALL", "DATA ENTRY", "WAITING", "CLOSED"}, "WAITING",
         "Order Date From", nullptr},
        {"mnuQueryRC", "g_fQueryRC", "RC", "CGPV", {"ALL", "ASN ENTRY", "DATA ENTRY", "WAITING", "PUTAWAY", "CLOSED"},
         "DATA ENTRY", "Receipt Date From", nullptr},
        {"mnuQuerySO", "g_fQuerySO", "SO", "CGPV",
         {"ALL", "DATA ENTRY", "WAITING", "PENDING-R", "PICKING", "PICKED", "BACK ORDER", "CLOSED"}, "WAITING",
         "Delivery Date From", "Delivery Info"},
        {"mnuQueryWO", "g_fQueryWO", "WO", "CGPV", {"ALL", "UNASSIGNED", "ASSIGNED", "CLOSED"}, "UNASSIGNED",
         "Order Date From", nullptr},
        {"mnuManageSAPMD", "g_fManageSAPMD", "MNGSAPMD", "CGPV", {"ALL", "WAITING", "CLOSED"}, "WAITING",
         "Order Date From", "List Stock Location"},
        {"mnuQueryShipment", "g_fQueryShipment", "SHIP", "CG", {"ALL", "DATA ENTRY", "WAITING", "CLOSED"}, "WAITING",
         "Order Date From", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // Without this, the last list call could be one from the mode before and the argument
        // check would pass or fail for the wrong mode.
        db.clearCalls();
        auto *form = openMode(c.option, c.tag, c.mode);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->queryMode(), c.mode);
        EXPECT_EQ(form->toolbarLetters(), c.letters);
        auto *status = ctl<QComboBox>(form, "cboStatus");
        EXPECT_EQ(items(status), c.statuses);
        EXPECT_EQ(status->currentText(), c.status);
        EXPECT_EQ(ctl<QLabel>(form, "lblDate0")->text(), c.dateFrom);
        auto *delivery = ctl<QPushButton>(form, "cmdDelivery");
        // isHidden tells whether the button itself was hidden, whatever the state of the windows
        // around it, so it suits a check of the mode's set-up better than isVisible.
        EXPECT_EQ(!delivery->isHidden(), c.delivery != nullptr);
        if (c.delivery)
            EXPECT_EQ(delivery->text(), c.delivery);
        // The short text has to come first: six characters move the status to ALL, and after that
        // the mode's own starting status could no longer be seen to survive.
        ctl<QLineEdit>(form, "txtOrder")->setText("CEREA");
        form->cmdGet();
        EXPECT_EQ(status->currentText(), c.status) << "five characters keep the status";
        ctl<QLineEdit>(form, "txtOrder")->setText("CEREAL");
        form->cmdGet();
        EXPECT_EQ(status->currentText(), "ALL") << "six characters look in every status";
        const QStringList calls = db.callsTo("frmQuery2_orders_get");
        ASSERT_FALSE(calls.isEmpty());
        const QStringList args = literalsOf(calls.last());
        // The first argument is the mode with an O added, for example SOO for SO or PO_RCO for
        // PO_RC. The second is the client typed by openMode.
        EXPECT_EQ(args.value(0), QString::fromLatin1(c.mode) + "O");
        EXPECT_EQ(args.value(1), "ACME");
        form->close();
        QCoreApplication::processEvents();
    }
}

// In ITEM mode the status box is filled with grades from the server in place of order statuses,
// and starts at the first one.
TEST_F(frmQuery2Test, ItemModeListsGradesAndPurchaseReceiptsNeedAnItem)
{
    // The grades are read while the screen opens, so their answer has to be handed in here;
    // scripting it afterwards would be too late.
    auto *form = openMode("mnuQueryGrade", "g_fQueryGrade", "ITEM",
                          [this] { db.answer("parameter_get", {"Param_Code"}, {{"A"}, {"B"}}); });
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(items(ctl<QComboBox>(form, "cboStatus")), QStringList({"A", "B"}));
    EXPECT_EQ(ctl<QComboBox>(form, "cboStatus")->currentText(), "A");
    EXPECT_FALSE(ctl<QPushButton>(form, "cmdDate0")->isEnabled());
    form->close();

    db.clearCalls();
    auto *receipts = openMode("mnuQueryPOreceipt", "g_fQueryPORC", "PO_RC");
    // Nothing was typed into txtOrder, which holds the item code in this mode. The test above
    // typed a text there and did get its list.
    receipts->cmdGet();
    EXPECT_TRUE(db.callsTo("frmQuery2_orders_get").isEmpty()) << "no item code, no list";
}

TEST_F(frmQuery2Test, ANewListForgetsTheShownOrderSoPrintActsOnNothingOld)
{
    auto *form = openMode("mnuQuerySO", "g_fQuerySO", "SO");
    ASSERT_NE(form, nullptr);
    // Scripted only after openMode, which clears the answers.
    db.answer("frmQuery2_orders_get", {"col0", "col1"}, {{"SO-1", "FAIRMART"}});
    form->cmdGet();
    // No row was clicked: filling the list selects its first order and loads that order's header
    // and lines.
    EXPECT_EQ(form->selectedOrder(), "SO-1");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtOrder")->text(), "SO-1") << "the pattern holds the clicked order";
    const QStringList header = literalsOf(db.callsTo("frmQuery2_order_header_get").last());
    // The header call takes the order from the row's first column and FAIRMART from its second, so
    // both columns of the list row matter.
    EXPECT_EQ(header, QStringList({"SOH", "ACME", "SO-1", "FAIRMART"}));
    EXPECT_EQ(literalsOf(db.callsTo("gridbox_sales_details_get").last()), QStringList({"SOD", "ACME", "SO-1"}));

    // Another client's list: nothing of it answers.
    rescript();
    db.answer("frmQuery2_orders_get", {"col0", "col1"}, {});
    ctl<LookupCombo>(form, "cboClient")->setEditText("BETA");
    // The selection had written SO-1 into this box; left there, it would narrow the next list to
    // that order.
    ctl<QLineEdit>(form, "txtOrder")->clear();
    form->cmdGet();
    EXPECT_TRUE(form->selectedOrder().isEmpty());
    messages.clear();
    form->cmdPrint();
    EXPECT_EQ(messages.lastBox().text, "No order is selected.");
    db.clearCalls();
    ctl<QPushButton>(form, "cmdDelivery")->click();
    // No call of any kind may go out, not even one with an empty order number.
    EXPECT_TRUE(db.calls().isEmpty()) << "Delivery Info does nothing without an order of the list";
}

// The checks run in order: a processed line is refused on the screen, a waiting line is put to the
// server, and only a status of 0 leads on to the relabelling screen.
TEST_F(frmQuery2Test, TheRelabelHandOverOpensOnlyForAWaitingLineTheServerAllows)
{
    auto *form = openMode("mnuManageSAPMD", "g_fManageSAPMD", "MNGSAPMD");
    ASSERT_NE(form, nullptr);
    db.answer("frmQuery2_orders_get", {"col0", "col1"}, {{"MD-1", "311"}});
    QStringList detail;
    for (int c = 0; c < 14; ++c)
        detail << QStringLiteral("col%1").arg(c);
    db.answer("frmQuery2_order_detail_get", detail,
              {{"1", "WAITING", "CEREAL", "", "EA", "", "", "A", "0", "24", "311", "RELABEL", "P1", "WH01"},
               {"2", "PROCESSED", "JUICE", "", "EA", "", "", "A", "6", "6", "311", "RELABEL", "P1", "WH01"}});
    form->cmdGet();
    auto *grid = ctl<FlexGrid>(form, "grdDetail");
    ASSERT_EQ(grid->Rows(), 3);

    // Grid row 0 is the heading, so row 2 is the processed line. It must be stopped before the
    // server is asked.
    clickGridRow(grid, 2);
    messages.clear();
    ctl<QPushButton>(form, "cmdDelivery")->click();
    EXPECT_EQ(messages.lastBox().text, "Line already processed");
    EXPECT_TRUE(db.callsTo("frmQuery2_relabel_check").isEmpty());

    clickGridRow(grid, 1);
    rescript();
    db.answerStatus("frmQuery2_relabel_check", -1, "Error! You are not authorised for this function.");
    messages.clear();
    ctl<QPushButton>(form, "cmdDelivery")->click();
    // The server is asked about the client, the order and the line number, so permission is given
    // for one line and not for the whole order.
    EXPECT_EQ(literalsOf(db.callsTo("frmQuery2_relabel_check").last()), QStringList({"ACME", "MD-1", "1"}));
    EXPECT_TRUE(messages.lastBox().text.startsWith("Error! You are not authorised for this function."));
    // The relabelling screen is not registered in this test, so an attempt to open it shows up as
    // the "not available" text. That text stands for "was opened" here and below.
    EXPECT_FALSE(messages.texts().join('|').contains(dialogNotAvailableText("frmSAPRelabel")))
        << "the relabelling screen was not opened";

    rescript();
    db.answerStatus("frmQuery2_relabel_check", 0);
    messages.clear();
    // The detail lines were already read by the first Find, so the calls are cleared to make the
    // last check see only the reading that follows the hand-over.
    db.clearCalls();
    ctl<QPushButton>(form, "cmdDelivery")->click();
    EXPECT_TRUE(messages.texts().join('|').contains(dialogNotAvailableText("frmSAPRelabel")))
        << "allowed: the relabelling screen is asked for by name";
    EXPECT_FALSE(db.callsTo("frmQuery2_order_detail_get").isEmpty()) << "the lines are read again afterwards";
}

} // namespace
