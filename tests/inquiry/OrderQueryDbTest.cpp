// The order query and the stock query on the real database with the demo
// data: the sales order query shows an order's header, lines and delivery
// orders; every mode lists its documents; a client outside the user's group
// shows nothing; the relabel hand-over needs the relabelling right; and from
// a sales order the stock query's Multi Selection inserts two lines that the
// order then shows.
#include "inquiry/frmQuery2.h"
#include "inquiry/frmStockQuery.h"

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/RecordBinding.h"
#include "core/ScreenRegistry.h"
#include "pickers/DialogOpeners.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The delivery information screen as the order query opens it: it keeps what it was given.
class FakeQueryDelivery : public Dialog, public BoundDialog
{
public:
    // The zero timer is queued on construction and fires as soon as an event loop runs, so a modal
    // run of this dialog ends by itself as accepted. Without it, the click on cmdDelivery could
    // wait for a user who never comes.
    FakeQueryDelivery()
    {
        setObjectName(QStringLiteral("frmQueryDelivery"));
        QTimer::singleShot(0, this, [this] { accept(); });
    }
    const RecordBinding &exchangeBinding() const override { return m_binding; }
    // The values go to a static because the registry's factory creates the dialog and the test
    // never holds the instance. They outlive the dialog, so a test must clear them before the step
    // it wants to observe.
    void takeValues(const DialogValues &values) override { given = values; }
    RecordBinding m_binding;
    static inline DialogValues given;
};

// Signs on as CLERK1, so the tests see what the CLERKS group may see. They change that by adding
// grants for the group in the middle of a test.
class OrderQueryDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // Calls DatabaseTest::SetUp directly instead of the base class's own SetUp, because the
        // sign-on follows here with a chosen user.
        DatabaseTest::SetUp();
        // An ASSERT or a skip inside a called function only leaves that function, so its outcome
        // has to be checked here before going on. The same holds after the sign-on.
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("CLERK1"), QString());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        // Screens are registered by name with a factory. The stock query is the real form, while
        // the delivery information is replaced by the fake above.
        ScreenRegistry::instance().add(QStringLiteral("frmStockQuery"), [] { return new frmStockQuery; });
        ScreenRegistry::instance().add(QStringLiteral("frmQueryDelivery"), [] { return new FakeQueryDelivery; });
    }
    void TearDown() override
    {
        // The registry is one shared instance, so the names are taken out again before the next
        // test. GoogleTest runs TearDown even when SetUp stopped early, so this can also run for
        // names that were never added.
        ScreenRegistry::instance().remove(QStringLiteral("frmStockQuery"));
        ScreenRegistry::instance().remove(QStringLiteral("frmQueryDelivery"));
        SignedOnDbTest::TearDown();
    }

    // A whole list of the mode: status "ALL", no pattern.
    static void listAll(frmQuery2 &form, const QString &tag, const QString &client)
    {
        // The empty third argument names no order, so the form is opened for a list and not for
        // one document.
        form.Show_Order(tag, client, QString());
        auto *status = ctl<QComboBox>(&form, "cboStatus");
        // findText gives -1 when a mode's status list has no "ALL", and setting index -1 would
        // clear the selection. In that case the form keeps its own choice.
        if (status->findText("ALL") >= 0)
            status->setCurrentIndex(status->findText("ALL"));
        form.cmdGet();
    }
};

TEST_F(OrderQueryDbTest, TheSalesOrderQueryShowsAnOrdersHeaderLinesAndDeliveryOrders)
{
    frmQuery2 form;
    // Given an order number, Show_Order alone has to select the order and fill the grids; the test
    // never calls cmdGet.
    form.Show_Order(QStringLiteral("g_fQuerySO"), QStringLiteral("ACME"), QStringLiteral("DEMO-CHAIN2"));
    EXPECT_EQ(form.queryMode(), "SO");
    EXPECT_EQ(form.selectedOrder(), "DEMO-CHAIN2") << messages.texts().join('|').toStdString();
    auto *header = ctl<FlexGrid>(&form, "grdHeader");
    // Rows() counts the heading row, so 2 means exactly one order.
    ASSERT_EQ(header->Rows(), 2);
    EXPECT_EQ(header->TextMatrix(1, 0), "DEMO-CHAIN2");
    EXPECT_EQ(header->TextMatrix(1, 1), "FAIRMART");
    // The expected number of lines is read from the table instead of being fixed. The check that
    // it is above zero matters: with no lines, a grid holding only its heading would pass the
    // comparison below.
    const int lines = scalar("select count(*) from sales_order_line where client = 'ACME' and order_no = 'DEMO-CHAIN2'").toInt();
    ASSERT_GT(lines, 0);
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdDetail")->Rows(), lines + 1);

    FakeQueryDelivery::given.clear();
    // The click returns once the fake dialog has closed itself, so the values it received can be
    // read straight after.
    ctl<QPushButton>(&form, "cmdDelivery")->click();
    EXPECT_EQ(FakeQueryDelivery::given.value("client"), "ACME");
    const auto deliveries = ExecuteSQL(QStringLiteral("delivery_order_number_get N'ACME', N'DEMO-CHAIN2'"));
    ASSERT_TRUE(deliveries.has_value());
    EXPECT_GT(deliveries->rowCount(), 0) << "the order's delivery orders are listed for the delivery information";
}

TEST_F(OrderQueryDbTest, EveryModeListsItsDocumentsFromTheRealTables)
{
    struct Case
    {
        const char *tag, *mode, *client;
    };
    // The mode does not always follow from the tag: g_fQueryGrade gives ITEM, for example. For
    // work orders the third value is WH01, a warehouse code, though it is passed in the client's
    // place.
    const QList<Case> cases{{"g_fQueryDO", "DO", "ACME"},       {"g_fQueryInvoice", "IN", "ACME"},
                            {"g_fQueryPO", "PO", "ACME"},       {"g_fQueryRC", "RC", "ACME"},
                            {"g_fQuerySO", "SO", "ACME"},       {"g_fQueryWO", "WO", "WH01"},
                            {"g_fManageSAPMD", "MNGSAPMD", "ACME"}, {"g_fQueryGrade", "ITEM", "ACME"},
                            {"g_fQueryShipment", "SHIP", "ACME"}, {"g_fQueryKit", "KIT", "ACME"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // A new form for each case keeps the selection and rows of one mode from satisfying the
        // checks of the next.
        frmQuery2 form;
        listAll(form, QString::fromLatin1(c.tag), QString::fromLatin1(c.client));
        EXPECT_EQ(form.queryMode(), c.mode);
        EXPECT_GT(ctl<FlexGrid>(&form, "grdOrder")->Rows(), 1) << messages.texts().join('|').toStdString();
        EXPECT_FALSE(form.selectedOrder().isEmpty());
        EXPECT_GT(ctl<FlexGrid>(&form, "grdHeader")->Rows(), 1);
    }
}

TEST_F(OrderQueryDbTest, AClientOutsideTheGroupShowsNothing)
{
    // Once the group has a CLIENT row, it is limited to the clients granted. Adding CORAL is
    // therefore enough to shut out ACME, without removing anything.
    testDb->adminQuery("insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
                       "values ('CLERKS', 'CLIENT', 'CORAL', 'Y')");
    frmQuery2 form;
    listAll(form, QStringLiteral("g_fQuerySO"), QStringLiteral("ACME"));
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdOrder")->Rows(), 1);
    frmQuery2 works;
    listAll(works, QStringLiteral("g_fQueryWO"), QStringLiteral("WH01"));
    // The work order list is asked for by warehouse, so rows may remain, but each must belong to
    // the granted client, read from column 1. An empty list passes too.
    for (int r = 1; r < ctl<FlexGrid>(&works, "grdOrder")->Rows(); ++r)
        EXPECT_EQ(ctl<FlexGrid>(&works, "grdOrder")->TextMatrix(r, 1), "CORAL");
    // The stock query's calls are run directly, so the limit is proved in the database's answers
    // and not just on a form. Each must succeed and return no rows; a call that fails is not
    // accepted as empty.
    for (const QString &call : {QStringLiteral("get_attribute_qty N'STKQRY1', N'ACME', N'CEREAL-500', NULL, NULL, NULL, NULL, "
                                               "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'Y', NULL"),
                                QStringLiteral("item_size_color_stock_get N'ACME', N'CEREAL-500'"),
                                QStringLiteral("frmPopupHelp_grid_get N'STKQRYPLT', N'ACME', N'CEREAL-500', NULL")}) {
        const auto rows = ExecuteSQL(call);
        ASSERT_TRUE(rows.has_value()) << call.toStdString();
        EXPECT_EQ(rows->rowCount(), 0) << call.toStdString();
    }
}

TEST_F(OrderQueryDbTest, TheRelabelHandOverNeedsTheRelabellingRight)
{
    // A lambda, so that the same check runs afresh after each change of rights.
    const auto check = [] {
        return Result_Protocol::of(ExecuteSQL(QStringLiteral("frmQuery2_relabel_check N'ACME', N'MD-4900001', N'1'")));
    };
    // The demo clerks do not hold "ERP Relabelling".
    const Result_Protocol clerk = check();
    // The refusal comes as a proper answer with a message, not as a call that failed.
    EXPECT_TRUE(clerk.answered);
    EXPECT_EQ(clerk.sqlmsg, "Error! You are not authorised for this function.");
    ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuManageSAPMD")));
    // The text after << is evaluated only when the expectation fails, so the second check() does
    // not run in a passing test.
    EXPECT_TRUE(check().done()) << check().sqlmsg.toStdString();
    EXPECT_EQ(Result_Protocol::of(ExecuteSQL(QStringLiteral("frmQuery2_relabel_check N'ACME', N'MD-4900001', N'2'"))).sqlmsg,
              "Line already processed");
    testDb->adminQuery("insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
                       "values ('CLERKS', 'CLIENT', 'CORAL', 'Y')");
    EXPECT_FALSE(check().done()) << "nor for a client outside the group";
}

TEST_F(OrderQueryDbTest, FromASalesOrderMultiSelectionInsertsTwoLinesThatTheOrderShows)
{
    // Taken before the dialog runs, so the later checks measure what was added and do not depend
    // on how many lines the demo order has.
    const int before = scalar("select count(*) from sales_order_line where client = 'ACME' and order_no = 'PLAN-0001'").toInt();
    // The request is read by position, with 21 as the highest index used here. Positions not set
    // below stay empty strings.
    QStringList request(22);
    request[0] = "ACME";
    request[1] = "CEREAL-500";
    request[2] = "frmSOEntry";
    request[3] = "TRUE";
    request[5] = "WH01";
    request[6] = "FAIRMART";
    request[7] = "PLAN-0001";
    request[21] = "WH01";
    QStringList result;
    // The handler has to be in place before Show_Stock_Query, which does not return until the
    // dialog closes. Multi Selection is ticked first, so that the second row click adds to the
    // first.
    handleNextModal([](QWidget *dialog) {
        child<QCheckBox>(dialog, "chkMultiSelect")->setChecked(true);
        auto *grid = child<FlexGrid>(dialog, "Grid");
        // Three rows are the heading and two lots, the least that lets rows 1 and 2 be clicked.
        ASSERT_GE(grid->Rows(), 3) << "two lots of free stock";
        clickGridRow(grid, 1);
        clickGridRow(grid, 2);
        child<QPushButton>(dialog, "cmdSelect")->click();
    });
    Show_Stock_Query(request, result);
    // value(20) gives an empty string when the list is shorter, so a missing answer fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(result.value(20), "GENERATE");
    EXPECT_EQ(messages.lastBox().text, "2 of 2 lines inserted.") << messages.texts().join('|').toStdString();
    EXPECT_EQ(scalar("select count(*) from sales_order_line where client = 'ACME' and order_no = 'PLAN-0001'").toInt(),
              before + 2);
    // Lines without a lot are left out, and the lots are joined in sorted order, so the result
    // does not depend on the order of insertion.
    EXPECT_EQ(scalar("select string_agg(lot_no, ',' order by lot_no) from sales_order_line where client = 'ACME' "
                     "and order_no = 'PLAN-0001' and lot_no is not null"),
              "L2601,L2602");

    frmQuery2 form;
    form.Show_Order(QStringLiteral("g_fQuerySO"), QStringLiteral("ACME"), QStringLiteral("PLAN-0001"));
    // The heading and the two new lines make the 3: an order that had 1 line before now shows 4
    // rows.
    EXPECT_EQ(ctl<FlexGrid>(&form, "grdDetail")->Rows(), before + 3) << "the order shows the inserted lines";
}

} // namespace
