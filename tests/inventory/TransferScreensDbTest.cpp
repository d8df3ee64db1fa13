// The transfer screens end to end on the real database, driven as a
// supervisor drives them: a two-line transfer order to the second warehouse
// saved and processed (its stock goes from available to picking), and an
// ownership transfer of 10 units to another client and owner processed (the
// order is "CLOSED" and both clients' figures change).
#include "inventory/InterWhseTransferPages.h"
#include "inventory/OwnerTransferPages.h"
#include "inventory/frmInterWhseTransfer.h"
#include "inventory/frmItemOwnerTransfer.h"

#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "pickers/PickerSession.h"
#include "support/ScriptedMessages.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Fills in and saves transfer orders on the real forms, then checks what the forms show and, once
// an order is processed, what the database holds. The fixture signs on and shows the main frame,
// and each test opens its own form in it. What cmdSave stores follows the tab: the header on the
// tab a form opens with, a line on DETAIL. So the header is saved and has its order number before
// a test moves to DETAIL, and processing comes last, from HEADER. The expected quantities rest on
// the stock the test database starts with.
class TransferScreensDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // Without a sign-on there is no session for the screens to work in, so neither the
        // warehouse nor the main frame is set up.
        if (!startSignedOn(supervisor()))
            return;
        // The current warehouse is set before the main frame and the forms exist, so that they
        // find it from their first read.
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    // Shows a new form as a sub-window of the main frame, as the menu would. The events posted by
    // opening are run before the form is returned, so a test does not type into a half-opened
    // screen.
    template <class Form>
    Form *openForm()
    {
        auto *form = new Form;
        mainFrame()->addScreen(form)->show();
        QCoreApplication::processEvents();
        return form;
    }

    // Picks an entry that must already be in the list, unlike setEditText, which takes text the
    // list may not hold. findText gives -1 for a missing entry, and the assertion then leaves only
    // this function: the calling test goes on with the box unchanged.
    static void choose(QComboBox *box, const QString &text)
    {
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString() << " is not listed in " << box->objectName().toStdString();
        box->setCurrentIndex(at);
    }

    QString scalar(const QString &sql)
    {
        const auto rows = testDb->adminQuery(sql);
        return rows && !rows->isEmpty() ? rows->text(0, 0) : QStringLiteral("<none>");
    }

    std::unique_ptr<TestMainFrame> frame;
};

TEST_F(TransferScreensDbTest, ATwoLineTransferOrderToTheSecondWarehouseGoesFromAvailableToPicking)
{
    ScriptedMessages messages;
    // Available stock is the quantity less what is reserved, so the figure falls when processing
    // reserves stock even though nothing has left its location yet.
    const QString available = QStringLiteral(
        "select sum(qty - qty_reserved) from stock where client = 'ACME' and item_no = 'CEREAL-500' "
        "and warehouse = 'WH01' and stock_status = 'AVAIL'");
    // Read before the order exists, as the check at the end is on the difference and not on a
    // fixed stock figure.
    const QString before = scalar(available);
    auto *f = openForm<frmInterWhseTransfer>();
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    choose(child<LookupCombo>(f, "cboWhseSource"), "WH01");
    choose(child<LookupCombo>(f, "cboWhseDest"), "WH02");
    choose(child<LookupCombo>(f, "cboDespatch"), "OUT01");
    choose(child<LookupCombo>(f, "cboCheckIn"), "IN21");
    // The name appears without a save, so choosing the destination warehouse is enough to look it
    // up.
    EXPECT_EQ(child<QLineEdit>(f, "txtWhseName1")->text(), "Overflow Warehouse");
    f->cmdSave();
    const QString order = f->orderNo();
    // The lines below need a saved header, so a missing order number ends the test here, with the
    // last message box as the explanation.
    ASSERT_TRUE(order.startsWith("TRF")) << messages.lastBox().text.toStdString();

    chooseTab(child<QTabBar>(f, "tabPage"), "DETAIL");
    // The two units prove the conversion: 30 EA and 2 CTN of 12 make 30 + 24 = 54 single units.
    // Every field is filled in again on each pass, so the second line does not depend on what the
    // first save left behind.
    for (const auto &[uom, qty] : {std::pair{"EA", "30"}, std::pair{"CTN", "2"}}) {
        child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
        child<QLineEdit>(f, "txtUOM")->setText(QString::fromLatin1(uom));
        child<QLineEdit>(f, "txtQty")->setText(QString::fromLatin1(qty));
        choose(child<LookupCombo>(f, "cboGrade"), "A");
        f->cmdSave();
        EXPECT_EQ(messages.lastBox().style & Msg::Critical, 0) << messages.lastBox().text.toStdString();
    }
    EXPECT_EQ(f->linesPage()->lineCount(), 2);

    chooseTab(child<QTabBar>(f, "tabPage"), "HEADER");
    auto *process = child<QPushButton>(f, "cmdProcess");
    // A click on a disabled button does nothing, so the test stops here rather than fail later on
    // a status that never changed.
    ASSERT_TRUE(process->isEnabled());
    process->click();
    EXPECT_EQ(child<QLabel>(f, "lblStatus")->text(), "PICKING") << messages.lastBox().text.toStdString();
    EXPECT_FALSE(process->isEnabled());
    // 54 is in single units. A carton line counted as 2 would give 32 here.
    EXPECT_EQ(before.toDouble() - scalar(available).toDouble(), 54);
    // The same 54 units must also stand in open pick tasks for this order: stock taken from
    // available without a task to pick it would pass the check above and fail this one.
    EXPECT_EQ(scalar(QStringLiteral("select sum(t.qty) from works_order_task t where t.doc_no = '%1' "
                                    "and t.movement = 'P' and t.status = 'OPEN'").arg(order)),
              "54");
}

// An item typed on a transfer line and left with Tab shows its description,
// unit and stock as the list's choice does; an unknown one is said and leaves
// no description of the item before.
TEST_F(TransferScreensDbTest, ATypedLineItemShowsItsDescriptionAndAnUnknownOneIsSaid)
{
    ScriptedMessages messages;
    auto *f = openForm<frmInterWhseTransfer>();
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    choose(child<LookupCombo>(f, "cboWhseSource"), "WH01");
    choose(child<LookupCombo>(f, "cboWhseDest"), "WH02");
    choose(child<LookupCombo>(f, "cboDespatch"), "OUT01");
    choose(child<LookupCombo>(f, "cboCheckIn"), "IN21");
    f->cmdSave();
    ASSERT_TRUE(f->orderNo().startsWith("TRF")) << messages.lastBox().text.toStdString();
    chooseTab(child<QTabBar>(f, "tabPage"), "DETAIL");
    // QApplication::focusWidget() gives null while no window of the application is active, and the
    // Tab below is sent to that widget.
    QApplication::setActiveWindow(f->window());

    auto *item = child<LookupCombo>(f, "cboItem");
    auto *description = child<LookupCombo>(f, "cboItemDescription");
    // Enters a code the way a user does, key by key, so the form's own handling on leaving the box
    // runs. Selecting the old text first makes the new code replace it. Clearing the messages
    // means a later check sees only those this code caused. Tab goes to whichever widget holds the
    // focus, and the events are run before the form is checked.
    const auto typeAndTab = [&](const QString &code) {
        item->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        item->lineEdit()->selectAll();
        messages.clear();
        QTest::keyClicks(item->lineEdit(), code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    typeAndTab("CEREAL-500");
    EXPECT_EQ(description->currentText(), "Crunchy Oat Cereal 500g");
    EXPECT_FALSE(child<QLineEdit>(f, "txtUOM")->text().isEmpty()) << "the item's unit is not shown";
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    // Typed over the valid item, so an empty description proves that the earlier one was removed
    // and not merely never shown.
    typeAndTab("NOSUCH");
    EXPECT_EQ(description->currentText(), "");
    // Joining the texts checks their number too: a second message would add a "|" and fail the
    // comparison.
    EXPECT_EQ(messages.texts().join(u'|'), "Item NOSUCH not found.");
}

TEST_F(TransferScreensDbTest, TenUnitsGoToAnotherClientAndOwnerAndTheOrderCloses)
{
    ScriptedMessages messages;
    auto *f = openForm<frmItemOwnerTransfer>();
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    // The list is loaded for ACME before choose looks for WH01 in it, since choose fails on an
    // entry that is not listed.
    f->headerPage()->loadWarehouses(QStringLiteral("ACME"));
    choose(child<LookupCombo>(f, "cboWarehouse"), "WH01");
    auto *destClient = child<LookupCombo>(f, "cboNewClient");
    // The list is cut down to BETA alone, so index 0 is certain to be the destination client.
    destClient->clear();
    destClient->addItem(QStringLiteral("BETA"));
    destClient->setCurrentIndex(0);
    f->cmdSave();
    ASSERT_FALSE(f->orderNo().isEmpty()) << messages.lastBox().text.toStdString();

    chooseTab(child<QTabBar>(f, "tabPage"), "DETAIL");
    child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
    child<LookupCombo>(f, "cboUOM")->setEditText("EA");
    child<LookupCombo>(f, "cboCustomer")->setEditText("ACME");
    child<LookupCombo>(f, "cboNewItem")->setEditText("OAT-CEREAL");
    // The destination owner is chosen from a list of one entry in the same way, while the source
    // owner is typed.
    auto *destOwner = child<LookupCombo>(f, "cboNewCustomer");
    destOwner->clear();
    destOwner->addItem(QStringLiteral("BETA"));
    destOwner->setCurrentIndex(0);
    child<LookupCombo>(f, "cboLocation")->setEditText("A01-01-1");
    choose(child<LookupCombo>(f, "cboGrade"), "A");
    child<QLineEdit>(f, "txtQty")->setText("10");
    f->cmdSave();
    // The line must be on the order before processing, or there would be nothing to transfer.
    ASSERT_EQ(f->linePage()->lineCount(), 1) << messages.lastBox().text.toStdString();

    chooseTab(child<QTabBar>(f, "tabPage"), "HEADER");
    child<QPushButton>(f, "cmdProcess")->click();
    EXPECT_EQ(f->status(), "CLOSED") << messages.lastBox().text.toStdString();
    // The pallet starts with 480 units and gives up 10. This is a fixed figure, so it holds only
    // while nothing else takes stock from that pallet.
    EXPECT_EQ(scalar("select qty from stock where pallet_no = 'A0000000010'"), "470");
    // The 10 units appear under the new client, item and owner at the location they came from: the
    // transfer changes whose stock it is, not where it lies.
    EXPECT_EQ(scalar("select sum(qty) from stock where client = 'BETA' and item_no = 'OAT-CEREAL' "
                     "and customer = 'BETA' and location = 'A01-01-1'"),
              "10");
}

} // namespace
