// Shipment advices, the yard's gate and delivery planning on the real
// database through the screens' own routines: an import advice with two
// containers, one of them arriving at a yard station and leaving again (the
// station free once more), a removal without a selection that changes
// nothing, and an order moved to another delivery date.
#include "transport/frmDeliveryManage.h"
#include "transport/frmGateKeeper.h"
#include "transport/frmShipmentMgt.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the shipment, gate and planning screens against the signed-on database and reads the
// stored rows back to see what each command wrote. SetUp signs on, sets the client and warehouse
// and shows a main frame; openForm then opens a screen, the screen's own command methods act, and
// scalar fetches the result as text. A reply to a question is queued with messages.answer before
// the command that may ask it. Within a test the steps build on rows written by the earlier ones,
// so their order matters.
class TransportYardDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        SignedOnDbTest::SetUp();
        // A skip or fatal assertion in the base SetUp only returns from that function, so it has
        // to be checked again here, and once more after signOnSession, or the set-up would run on
        // without a session.
        if (IsSkipped() || HasFatalFailure())
            return;
        session.User_Group = QStringLiteral("ADMINISTRATORS");
        session.AccessLvl = 50;
        signOnSession(QStringLiteral("ADMIN"), QString());
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient(QStringLiteral("ACME"));
        // Both values are in place before a screen opens. The second test replaces DC01 with WH01
        // before it opens its own screen.
        pickers::setCurrentWarehouse(QStringLiteral("DC01"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        // The frame goes before the base fixture is taken down. Objects marked with deleteLater
        // would otherwise wait for an event loop that does not run here, so their deletion is
        // forced. After an early return from SetUp the frame is null and the reset does nothing.
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedOnDbTest::TearDown();
    }

    template <typename Form>
    Form *openForm(const char *form, const char *option)
    {
        // The cast gives null both when no screen came back and when it is of another class, so
        // callers assert on the result before using it.
        auto *w = dynamic_cast<Form *>(Open_Screen(QString::fromLatin1(form), QString::fromLatin1(option),
                                                   QStringLiteral("Test"), QString()));
        QCoreApplication::processEvents();
        return w;
    }

    std::unique_ptr<TestMainFrame> frame;
};

// The gate queries find TGBU1000001 by container number alone, so they count on no other row
// having that number.
TEST_F(TransportYardDbTest, AnImportShipmentsContainerArrivesAndLeavesTheYard)
{
    auto *shipments = openForm<frmShipmentMgt>("frmShipmentMgt", "mnuShipment");
    ASSERT_NE(shipments, nullptr);
    auto *type = ctl<LookupCombo>(shipments, "cboShipmentType");
    type->setCurrentIndex(type->findText(QStringLiteral("IMPORT")));
    auto *status = ctl<LookupCombo>(shipments, "cboReqStatus");
    status->setCurrentIndex(status->findText(QStringLiteral("ALL")));
    auto *warehouse = ctl<LookupCombo>(shipments, "cboWarehouse");
    warehouse->setCurrentIndex(warehouse->findText(QStringLiteral("DC01")));
    ctl<QLineEdit>(shipments, "txtVessel")->setText(QStringLiteral("MV YARD TEST"));
    ctl<QLineEdit>(shipments, "txtShipmentWgt")->setText(QStringLiteral("12000"));
    // The question comes up inside cmdSave, so its answer must be waiting beforehand.
    messages.answer(Msg::Yes); // "Create New Shipment?"
    shipments->cmdSave();
    // No number was typed: the save itself puts one in the box, and the later queries are keyed by
    // it.
    const QString number = ctl<QLineEdit>(shipments, "txtShipment")->text();
    ASSERT_TRUE(number.startsWith(QStringLiteral("SH"))) << messages.texts().join(u'|').toStdString();
    // Joining with || checks three columns in one comparison, and a null in any of them would make
    // the whole result null.
    EXPECT_EQ(scalar(QStringLiteral("select status || '/' || vessel_flight || '/' || warehouse from shipment_master "
                                    "where client = 'ACME' and shipment_no = '%1'").arg(number)),
              QStringLiteral("OPEN/MV YARD TEST/DC01"));

    // Taken from the list, it gets two containers.
    auto *list = ctl<FlexGrid>(shipments, "Grid");
    const int row = findGridRow(list, 2, number);
    ASSERT_GT(row, 0);
    clickGridRow(list, row);
    // cmdSave follows the chosen tab: the call that saved the shipment above now adds a container
    // to the row just clicked.
    chooseTab(ctl<QTabBar>(shipments, "tabPage"), QStringLiteral("CONTAINER"));
    auto *ctype = ctl<LookupCombo>(shipments, "cboContainerType");
    // The first number is typed in lower case on purpose; the query below expects it stored as
    // TGBU1000001.
    for (const char *container : {"tgbu1000001", "TGBU1000002"}) {
        ctl<QLineEdit>(shipments, "txtContainerNo")->setText(QString::fromLatin1(container));
        ctype->setCurrentIndex(ctype->findText(QStringLiteral("40HC")));
        shipments->cmdSave();
    }
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(container_no || ':' || status, ',' order by container_no) "
                                    "from shipment_container where shipment_no = '%1'").arg(number)),
              QStringLiteral("TGBU1000001:PENDING,TGBU1000002:PENDING"));

    // A removal after Clear (no selection) changes nothing.
    chooseTab(ctl<QTabBar>(shipments, "tabPage"), QStringLiteral("SHIPMENT"));
    // Clear is pressed on the shipment tab, so back on the container tab there is a typed number
    // but no selected row. Yes is queued so that a refused question cannot be the reason both
    // containers remain.
    shipments->cmdClear();
    chooseTab(ctl<QTabBar>(shipments, "tabPage"), QStringLiteral("CONTAINER"));
    ctl<QLineEdit>(shipments, "txtContainerNo")->setText(QStringLiteral("TGBU1000002"));
    messages.answer(Msg::Yes);
    shipments->cmdDelete();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from shipment_container where shipment_no = '%1'").arg(number)),
              QStringLiteral("2"));

    // At the gate: the first container arrives at a free yard station.
    auto *gate = openForm<frmGateKeeper>("frmGateKeeper", "mnuYardGate");
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(ctl<LookupCombo>(gate, "cboWarehouse")->currentText(), QStringLiteral("DC01"));
    auto *types = ctl<FlexGrid>(gate, "grdShipmentType");
    const int importRow = findGridRow(types, 0, QStringLiteral("IMPORT"));
    ASSERT_GT(importRow, 0);
    clickGridRow(types, importRow);
    auto *statuses = ctl<FlexGrid>(gate, "grdContainerStatus");
    // With ALL chosen the container can still be found after its status has gone from PENDING to
    // WAITING.
    clickGridRow(statuses, findGridRow(statuses, 0, QStringLiteral("ALL")));
    auto *entries = ctl<FlexGrid>(gate, "grdContainer");
    // The row is looked up afresh on each call, as a save may change the list. A failed assertion
    // leaves only the lambda, not the test, so the status check after each call also guards the
    // step.
    auto showEntry = [&] {
        const int r = findGridRow(entries, 0, QStringLiteral("TGBU1000001"));
        ASSERT_GT(r, 0);
        clickGridRow(entries, r);
    };
    showEntry();
    EXPECT_EQ(ctl<QLineEdit>(gate, "txtContainerStatus")->text(), QStringLiteral("PENDING"));
    auto *station = ctl<LookupCombo>(gate, "cboStation");
    ASSERT_GE(station->findText(QStringLiteral("YD03")), 0);
    station->setCurrentIndex(station->findText(QStringLiteral("YD03")));
    // Arrival only prepares the entry; the rows are checked after cmdSave. The maker expected is
    // ADMIN, the user signed on in SetUp.
    gate->cmdArrival_Click();
    gate->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select status || '/' || station || '/' || maker from shipment_container "
                                    "where container_no = 'TGBU1000001'")),
              QStringLiteral("WAITING/YD03/ADMIN"))
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select allocated from station where warehouse = 'DC01' and station = 'YD03'")),
              QStringLiteral("Y"));
    // The same combo is asked again without reopening the screen, so the save must also have
    // refreshed its list.
    EXPECT_LT(station->findText(QStringLiteral("YD03")), 0) << "a taken station is no longer offered";

    // ... and leaves: its station is free again.
    showEntry();
    EXPECT_EQ(ctl<QLineEdit>(gate, "txtContainerStatus")->text(), QStringLiteral("WAITING"));
    gate->cmdDeparture_Click();
    gate->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select status from shipment_container where container_no = 'TGBU1000001'")),
              QStringLiteral("COMPLETED"));
    // coalesce turns a null container into empty text, so a freed station reads "N". One still
    // holding the container would read "NTGBU1000001".
    EXPECT_EQ(scalar(QStringLiteral("select allocated || coalesce(container_no, '') from station "
                                    "where warehouse = 'DC01' and station = 'YD03'")),
              QStringLiteral("N"));
    // One stay with a departure date must remain in the history, so leaving closes the record
    // rather than removing it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from station_history h join shipment_container c using (entry_no) "
                                    "where c.container_no = 'TGBU1000001' and h.depart_date is not null")),
              QStringLiteral("1"));
    EXPECT_GE(station->findText(QStringLiteral("YD03")), 0) << "the freed station is offered again";
}

TEST_F(TransportYardDbTest, AnOrderMovesToAnotherDeliveryDate)
{
    pickers::setCurrentWarehouse(QStringLiteral("WH01"));
    auto *planning = openForm<frmDeliveryManage>("frmDeliveryManage", "mnuDeliveryManage");
    ASSERT_NE(planning, nullptr);
    planning->cmdGet();
    auto *days = ctl<FlexGrid>(planning, "Grid");
    ASSERT_GE(days->Rows(), 2);
    // The present date is read only to be printed if the order is not found on any day.
    const QString due = scalar(QStringLiteral(
        "select delivery_date from sales_order_master where client = 'ACME' and order_no = 'PLAN-0001'"));
    int dayRow = 0;
    // Each day is opened in turn until its orders include PLAN-0001. The loop stops there without
    // opening another day, so grdSO still lists the right orders for the click below.
    for (int r = 1; r < days->Rows() && dayRow == 0; ++r) {
        days->setRow(r);
        planning->Grid_DblClick();
        if (findGridRow(ctl<FlexGrid>(planning, "grdSO"), 1, QStringLiteral("PLAN-0001")) > 0)
            dayRow = r;
    }
    ASSERT_GT(dayRow, 0) << due.toStdString();
    auto *orders = ctl<FlexGrid>(planning, "grdSO");
    clickGridRow(orders, findGridRow(orders, 1, QStringLiteral("PLAN-0001")));
    // The target is counted from today so that it stays in the future whenever the test runs.
    const QDate target = QDate::currentDate().addDays(9);
    messages.answer(Msg::Yes);
    planning->Change_Delivery_Date(target);
    EXPECT_EQ(scalar(QStringLiteral(
                  "select delivery_date from sales_order_master where client = 'ACME' and order_no = 'PLAN-0001'")),
              target.toString(Qt::ISODate))
        << messages.texts().join(u'|').toStdString();
    // A date in the past is refused and changes nothing.
    messages.answer(Msg::Yes);
    // Yes is queued again, so the refusal cannot come from a declined question. The stored date
    // must still be the one nine days ahead from the first move.
    planning->Change_Delivery_Date(QDate::currentDate().addDays(-1));
    EXPECT_EQ(scalar(QStringLiteral(
                  "select delivery_date from sales_order_master where client = 'ACME' and order_no = 'PLAN-0001'")),
              target.toString(Qt::ISODate));
}

} // namespace
