// One sales order end to end on the real database through the screen: a new
// order of a demo customer with "Back Order" ticked gets its number on save;
// a lot line chosen in the stock query, a line beyond the free stock and a
// plain line; the release takes free stock and leaves the rest on back
// order; the picks are generated and "Sales Order Pick" opens the "(SO)"
// task screen on them; after their confirmation (set here as the task
// screen leaves it) "Delivery Order" makes the delivery order of the picked
// quantities; its proof of delivery leaves the order open on back order; when
// stock comes the screen releases the back order again; the order found
// again shows what was stored.
#include "outbound/frmSOEntry.h"
#include "outbound/SOEntryHeaderPage.h"
#include "outbound/SOEntryLinesPage.h"
#include "support/UiDriver.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/SqlDatabase.h"
#include "core/LookupCombo.h"
#include "core/Screen.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "inquiry/frmStockQuery.h"
#include "output/ReportClass.h"
#include "OutputTestSupport.h"
#include "pickers/PickerSession.h"
#include "session/SessionGlobals.h"
#include "support/SignedOnDbFixture.h"

#include <QApplication>
#include <QDate>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// What the task screen shows of its presets.
class FakeWhseTask : public Screen
{
public:
    FakeWhseTask()
    {
        setObjectName(QStringLiteral("frmWhseTask"));
        auto *client = new QComboBox(this);
        client->setObjectName(QStringLiteral("cboClient"));
        client->setEditable(true);
        auto *order = new QLineEdit(this);
        order->setObjectName(QStringLiteral("txtOrderNo"));
        auto *type = new QComboBox(this);
        type->setObjectName(QStringLiteral("cboTaskType"));
        type->addItem(QStringLiteral("Picking"));
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblOrderNo"));
        opened = this;
    }
    static inline QPointer<QWidget> opened;
};

class frmSOEntryEndToEndDbTest : public SignedOnDbTest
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
        Globals().User_SO_Release = true;
        ScreenRegistry::instance().add(QStringLiteral("frmStockQuery"), [] { return new frmStockQuery; });
        ScreenRegistry::instance().add(QStringLiteral("frmWhseTask"), [] { return new FakeWhseTask; });
    }

    void TearDown() override
    {
        delete FakeWhseTask::opened.data();
        ScreenRegistry::instance().remove(QStringLiteral("frmWhseTask"));
        ScreenRegistry::instance().remove(QStringLiteral("frmStockQuery"));
        Globals().User_SO_Release = false;
        SignedOnDbTest::TearDown();
    }

    QString freeCereal()
    {
        return scalar(QStringLiteral("select sum(qty - qty_reserved) from stock where client = 'ACME' "
                                     "and item_no = 'CEREAL-500' and stock_status = 'AVAIL'"));
    }

    void enterLine(frmSOEntry &form, const QString &qty)
    {
        child<LookupCombo>(&form, "cboItem")->setCurrentText(QStringLiteral("CEREAL-500"));
        form.linesPage()->cboItem_LostFocus();
        child<LookupCombo>(&form, "cboGrade")->setCurrentText(QStringLiteral("A"));
        child<QLineEdit>(&form, "txtQty2")->setText(qty);
    }
};

TEST_F(frmSOEntryEndToEndDbTest, OneOrderFromEntryToDeliveryOrder)
{
    const QString freeBefore = freeCereal(); // 1015 of 1020 (5 held for a relocation)
    frmSOEntry form;
    form.Load();
    child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.cboClient_LostFocus();
    child<LookupCombo>(&form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    form.Customer_Activate();
    child<QCheckBox>(&form, "chkBackOrder")->setChecked(true);

    // Save the header: a number is drawn.
    messages.answer(Msg::Yes); // Create new Sales Order ?
    form.cmdSave();
    const QString order = child<LookupCombo>(&form, "cboOrder")->currentText();
    ASSERT_TRUE(order.startsWith(QStringLiteral("SO"))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(form.entryMode(), QStringLiteral("EXISTING"));

    child<QTabBar>(&form, "tabPage")->setCurrentIndex(1);
    ASSERT_EQ(form.currentPage(), QStringLiteral("DETAIL"));

    // A lot line from the stock query: its first row (lot L2601, the earliest expiry).
    child<LookupCombo>(&form, "cboItem")->setCurrentText(QStringLiteral("CEREAL-500"));
    form.linesPage()->cboItem_LostFocus();
    // The query's first row is chosen as soon as the query is in front.
    QTimer chooser;
    chooser.setInterval(20);
    QObject::connect(&chooser, &QTimer::timeout, [&chooser] {
        auto *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != u"frmStockQuery")
            return;
        chooser.stop();
        auto *grid = dialog->findChild<FlexGrid *>(QStringLiteral("Grid"));
        const bool rows = grid && grid->Rows() > 1;
        if (rows)
            grid->setRow(1);
        if (auto *button = dialog->findChild<QPushButton *>(rows ? QStringLiteral("cmdSelect") : QStringLiteral("cmdAbort")))
            button->click();
    });
    chooser.start();
    form.linesPage()->cmdStockQuery_Click();
    chooser.stop();
    EXPECT_FALSE(child<LookupCombo>(&form, "cboLotNo")->currentText().isEmpty()) << messages.texts().join(u'|').toStdString();
    const QString lot = child<LookupCombo>(&form, "cboLotNo")->currentText();
    EXPECT_GE(child<QLineEdit>(&form, "txtQtyFree")->text().toDouble(), 24) << "the order's customer does not hide the client's free stock";
    child<QLineEdit>(&form, "txtQty2")->setText(QStringLiteral("24"));
    messages.clear();
    form.cmdSave();
    ASSERT_EQ(child<FlexGrid>(&form, "grdSales")->Rows(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("greater than Free Qty")))
        << "24 of the free lot is no shortfall: " << messages.texts().join(u'|').toStdString();

    // A line beyond the free stock: asked, warned of nothing (back order is on), saved.
    enterLine(form, QStringLiteral("2000"));
    messages.answer(Msg::Yes); // ... is greater than Free Qty (...). Continue?
    form.cmdSave();
    ASSERT_EQ(child<FlexGrid>(&form, "grdSales")->Rows(), 3) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(messages.texts().join(u'|').contains(QStringLiteral("Back Order mode has not been assigned")));

    // A plain line.
    child<LookupCombo>(&form, "cboItem")->setCurrentText(QStringLiteral("JUICE-1L"));
    form.linesPage()->cboItem_LostFocus();
    child<LookupCombo>(&form, "cboGrade")->setCurrentText(QString());
    child<QLineEdit>(&form, "txtQty2")->setText(QStringLiteral("6"));
    messages.answer(Msg::Yes);
    form.cmdSave();
    ASSERT_EQ(child<FlexGrid>(&form, "grdSales")->Rows(), 4) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar("select string_agg(coalesce(lot_no, '-') || ':' || qty_ordered, ' ' order by line_no) "
                     "from sales_order_line where order_no = '" + order + "'"),
              lot + QStringLiteral(":24 -:2000 -:6"));

    // Release and generate the picks.
    child<QTabBar>(&form, "tabPage")->setCurrentIndex(0);
    messages.answer(Msg::Yes); // Generate Pick Tasks Now?
    ASSERT_TRUE(child<QPushButton>(&form, "cmdRelease")->isEnabled());
    form.cmdRelease_Click();
    EXPECT_EQ(scalar("select status from sales_order_master where order_no = '" + order + "'"), QStringLiteral("PICKING"))
        << messages.texts().join(u'|').toStdString();
    const double allocated = scalar("select sum(qty_allocated) from sales_order_line where order_no = '" + order
                                    + "' and item_no = 'CEREAL-500'").toDouble();
    EXPECT_EQ(freeBefore.toDouble() - freeCereal().toDouble(), allocated) << "free stock falls by what was allocated";
    EXPECT_EQ(allocated, freeBefore.toDouble()) << "all the free stock went to the order";
    EXPECT_EQ(scalar("select qty_backorder from sales_order_line where order_no = '" + order + "' and line_no = 2"),
              QString::number(2024 - freeBefore.toDouble()))
        << "the rest stays on back order";
    EXPECT_EQ(scalar("select count(*) from works_order_task where doc_no = '" + order + "' and movement = 'P'"),
              scalar("select count(*) from sales_order_allocation where order_no = '" + order + "'"));

    // "Sales Order Pick" opens the "(SO)" task screen preset for the order.
    form.cmdGet();
    ASSERT_TRUE(child<QPushButton>(&form, "cmdPickAssign")->isEnabled());
    messages.answer(Msg::Yes); // Assign Picks Orders?
    form.cmdPickAssign_Click();
    ASSERT_FALSE(FakeWhseTask::opened.isNull()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Tag(FakeWhseTask::opened), QStringLiteral("(SO)"));
    EXPECT_EQ(FakeWhseTask::opened->windowTitle(), QStringLiteral("Warehouse Tasks (SO)"));
    auto *orderBox = FakeWhseTask::opened->findChild<QLineEdit *>(QStringLiteral("txtOrderNo"));
    EXPECT_EQ(orderBox->text(), order);
    EXPECT_EQ(Tag(orderBox), QStringLiteral("AUTO_ASSIGN"));

    // The confirmation, as the task screen leaves it: every pick done in full.
    testDb->adminQuery("update sales_order_allocation set status = 'PICKED', qty_picked = qty where order_no = '" + order + "'");
    testDb->adminQuery("update sales_order_line set qty_picked = qty_allocated where order_no = '" + order + "'");
    testDb->adminQuery("update works_order_task set status = 'DONE' where doc_no = '" + order + "'");
    testDb->adminQuery("update sales_order_master set status = 'PICKED' where order_no = '" + order + "'");
    form.cmdGet();
    ASSERT_TRUE(child<QPushButton>(&form, "cmdDO")->isEnabled());
    form.cmdDO_Click();
    const QString deliveryOrder = scalar("select delivery_order_no from delivery_order where order_no = '" + order + "'");
    ASSERT_FALSE(deliveryOrder.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Tag(child<QPushButton>(&form, "cmdInvoice")), deliveryOrder);
    EXPECT_EQ(scalar("select sum(qty) from delivery_order_line where delivery_order_no = '" + deliveryOrder + "'"),
              scalar("select sum(qty_picked) from sales_order_allocation where order_no = '" + order + "'"));
    // The delivery order document shows the picked quantities.
    ReportClass engine;
    engine.reportName(QStringLiteral("Delivery Order.rpt"));
    engine.Parm_List(1, QStringLiteral("ACME"));
    engine.Parm_List(2, deliveryOrder);
    QString file = dataFolder.filePath(QStringLiteral("do.pdf"));
    engine.Export_Report(file);
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(deliveryOrder)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CEREAL-500")) && text.contains(QStringLiteral(" 24 "))) << text.toStdString();

    // The proof of delivery (the delivery confirmation screen's call): the
    // order stays open while a line waits on back order.
    const auto confirmed = ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_delivery_confirmation"))
                                          .arg(QStringLiteral("CLERK1"), QStringLiteral("C"))
                                          .arg(QStringLiteral("Y"), QStringLiteral("C"))
                                          .arg(QStringLiteral("ACME"), QStringLiteral("C"))
                                          .arg(order, QStringLiteral("C"))
                                          .arg(deliveryOrder, QStringLiteral("C"))
                                          .arg(QDate::currentDate(), QStringLiteral("DATE"))
                                          .arg(QDate::currentDate(), QStringLiteral("DATE"))
                                          .arg(QStringLiteral("10:00"), QStringLiteral("C"))
                                          .arg(QString(), QStringLiteral("C"))
                                          .arg(QString(), QStringLiteral("DATE"))
                                          .arg(QStringLiteral("Ann"), QStringLiteral("C"))
                                          .arg(QString(), QStringLiteral("C"))
                                          .arg(QString(), QStringLiteral("C"))
                                          .arg(QStringLiteral("N"), QStringLiteral("C")));
    ASSERT_TRUE(confirmed && confirmed->rowCount() == 1);
    EXPECT_EQ(confirmed->text(0, u"SQLstatus"), QStringLiteral("0")) << confirmed->text(0, u"sqlmsg").toStdString();
    const QString backOrder = scalar("select qty_backorder from sales_order_line where order_no = '" + order + "' and line_no = 2");
    // Last changed earlier by someone else: the release below changes it again.
    testDb->adminQuery("update sales_order_master set updated_by = 'EARLIER' where order_no = '" + order + "'");
    form.cmdGet();
    ASSERT_EQ(child<QLabel>(&form, "lblUpdateBy")->text(), QStringLiteral("EARLIER"));
    EXPECT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("BACK ORDER"));
    EXPECT_TRUE(child<QLineEdit>(&form, "txtDateClosed")->text().isEmpty());

    // Stock comes; the screen releases the back order again and shows what
    // the lines took.
    testDb->adminQuery("insert into stock (warehouse, location, client, item_no, grade, qty, stock_status) "
                       "values ('WH01', 'A02-01-1', 'ACME', 'CEREAL-500', 'A', 2000, 'AVAIL')");
    ASSERT_TRUE(child<QPushButton>(&form, "cmdRelease")->isEnabled());
    messages.answer(Msg::Ok); // Sales order ... released to warehouse.
    messages.answer(Msg::No); // Generate Pick Tasks Now?
    form.cmdRelease_Click();
    EXPECT_EQ(scalar("select qty_backorder || '/' || qty_allocated from sales_order_line where order_no = '" + order
                     + "' and line_no = 2"),
              QStringLiteral("0/2000"))
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("BACK ORDER")) << "the juice line, without any stock, still waits";
    EXPECT_EQ(child<FlexGrid>(&form, "grdSales")->TextMatrix(2, 9).toDouble(), 0) << "the lines grid shows the back order taken";
    EXPECT_EQ(child<FlexGrid>(&form, "grdSales")->TextMatrix(2, 8).toDouble(), 2000);
    EXPECT_EQ(freeCereal().toDouble(), 2000 - backOrder.toDouble()) << "only the outstanding quantity was taken";
    EXPECT_FALSE(child<QPushButton>(&form, "cmdRelease")->isEnabled());
    EXPECT_EQ(child<QLabel>(&form, "lblUpdateBy")->text(),
              scalar("select updated_by from sales_order_master where order_no = '" + order + "'"))
        << "the header shows who released the order, as stored";
    EXPECT_NE(child<QLabel>(&form, "lblUpdateBy")->text(), QStringLiteral("EARLIER"));

    // Found again: status, lines and dates as stored.
    form.cmdClear();
    child<LookupCombo>(&form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    child<LookupCombo>(&form, "cboOrder")->setCurrentText(order);
    form.cmdGet();
    EXPECT_EQ(child<QLineEdit>(&form, "txtStatus")->text(), QStringLiteral("BACK ORDER"));
    EXPECT_EQ(child<FlexGrid>(&form, "grdSales")->Rows(), 4);
    EXPECT_EQ(child<QLineEdit>(&form, "txtDeliveryOrder")->text(), deliveryOrder);
    EXPECT_TRUE(child<QLineEdit>(&form, "txtDateClosed")->text().isEmpty());
    EXPECT_TRUE(child<QCheckBox>(&form, "chkBackOrder")->isChecked());
    EXPECT_FALSE(child<QPushButton>(&form, "cmdDeliveryData")->isVisibleTo(&form)) << "despatch data is kept once the order closes";
}

} // namespace
