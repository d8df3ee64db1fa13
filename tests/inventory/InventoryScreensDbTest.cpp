// The stock screens on the real database: what a relabel stores for each
// record of a pallet, measures that are never stored negative, and count
// lines that go to the count the clerk picked.
#include "inventory/frmStockCount.h"
#include "StockMaintainView.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "pickers/PickerSession.h"
#include "pickers/frmPopupHelp.h"
#include "support/UiDriver.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class InventoryScreensDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        if (!startSignedOn(supervisor()))
            return;
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    template <class Form>
    Form *openForm(const QString &tag)
    {
        auto *form = new Form;
        setTag(form, tag);
        mainFrame()->addScreen(form)->show();
        QCoreApplication::processEvents();
        return form;
    }

    StockMaintainView *openRelabel()
    {
        // A second record of the tee on the demo pallet, with its own country
        // and customs declaration; the demo record has none. Its supplier is
        // one of the client's (the stock's supplier is a key).
        EXPECT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into supplier_master (client, supplier, supplier_name) values ('CORAL', 'SUP-OLD', 'Old supplier')")));
        EXPECT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, item_size, item_color, "
            "item_class, packing, qty, stock_status, receipt_date, country, custom_permit, custom_type, supplier, "
            "customer) values ('WH01', 'A01-02-1', 'C0000009010', 'CORAL', 'TEE-BASIC', 'A', 'T2611', 'L', 'WHITE', "
            "'STD', 'PCS', 4, 'AVAIL', date '2026-07-20', 'MY', 'PERMIT-7', 'RE-EXPORT', 'SUP-OLD', 'OWNER-7')")));
        views.push_back(std::make_unique<StockMaintainView>(openForm<frmStockMaintain>(QStringLiteral("g_fReLabel"))));
        auto *form = views.back().get();
        form->Set_Maintenance_Mode();
        form->cboClient->setEditText(QStringLiteral("CORAL"));
        form->cboClient_LostFocus();
        form->cboWarehouse->setEditText(QStringLiteral("WH01"));
        form->cboPallet->setEditText(QStringLiteral("C000000901"));
        form->cboPallet_LostFocus();
        form->cmdGet();
        messages.clear();
        return form;
    }

    static void showRow(StockMaintainView *f, int row)
    {
        f->grdItem->setRow(row);
        f->grdItem_Click();
    }

    // The relabel of the shown record with a new lot.
    void relabelLot(StockMaintainView *f, const QString &lot)
    {
        f->txtLotNo->setText(lot);
        f->cboReason->setEditText(QStringLiteral("OTHERS"));
        f->cboDocRef->setEditText(QStringLiteral("RL-") + lot);
        f->cmdSave();
    }

    QString stored(const QString &lot)
    {
        return scalar(QStringLiteral("select concat_ws('|', coalesce(country, '-'), coalesce(custom_permit, '-'), "
                                     "coalesce(custom_type, '-'), coalesce(supplier, '-'), coalesce(customer, '-')) "
                                     "from stock where pallet_no = 'C0000009010' "
                                     "and lot_no = '%1' and qty > 0")
                          .arg(lot));
    }

    std::unique_ptr<TestMainFrame> frame;
    std::vector<std::unique_ptr<StockMaintainView>> views;
};

TEST_F(InventoryScreensDbTest, EachRelabelledRecordKeepsItsOwnCountryAndCustomsData)
{
    auto *f = openRelabel();
    ASSERT_EQ(f->grdItem->Rows(), 3) << messages.texts().join('|').toStdString();

    // The record with customs data shown first, then the one without.
    showRow(f, 2);
    EXPECT_EQ(f->cboCountry->currentText(), "MY");
    EXPECT_EQ(f->txtCustomPermit->text(), "PERMIT-7");
    EXPECT_EQ(f->cboCustomType->currentText(), "RE-EXPORT");
    showRow(f, 1);
    EXPECT_EQ(f->cboCountry->currentText(), "");
    EXPECT_EQ(f->txtCustomPermit->text(), "");
    relabelLot(f, "T2612");
    EXPECT_EQ(stored("T2612"), "-|-|-|-|-") << messages.texts().join('|').toStdString();

    // The record with customs data keeps them through its own relabel, and
    // the supplier and owner its product does not ask for.
    showRow(f, 2);
    ASSERT_EQ(f->txtLotNo->text(), "T2611");
    relabelLot(f, "T2613");
    EXPECT_EQ(stored("T2613"), "MY|PERMIT-7|RE-EXPORT|SUP-OLD|OWNER-7") << messages.texts().join('|').toStdString();
}

TEST_F(InventoryScreensDbTest, ANegativeMeasureIsRefusedByScreenAndDatabase)
{
    // The tee's weight is asked for on relabel.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update product_master set weight_required = 'Y' where client = 'CORAL' and item_no = 'TEE-BASIC'")));
    auto *f = openRelabel();
    showRow(f, 1);
    ASSERT_TRUE(f->txtWeight->isEnabled());
    f->txtWeight->setText(QStringLiteral("-2.5"));
    relabelLot(f, "T2614");
    EXPECT_EQ(messages.lastBox().text, "Error! Invalid Weight.");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from stock where lot_no = 'T2614'")), "0");

    // Sent past the screen, the database refuses it too.
    const QString rec = scalar(QStringLiteral("select stock_id from stock where lot_no = 'T2610'"));
    const auto rows = ExecuteSQL(
        QStringLiteral("exec item_relabel_update ") + rec
        + QStringLiteral(", N'C0000009010', N'WH01', N'A01-02-1', N'CORAL', N'TEE-BASIC', N'T2615', NULL, NULL, NULL, "
                         "NULL, N'M', N'BLACK', N'STD', N'A', NULL, NULL, NULL, 1, NULL, -3, NULL, NULL, NULL, N'PCS', "
                         "NULL, N'RL-9', N'OTHERS', NULL, N'SUPER1', NULL, NULL, NULL, N'Y', NULL, NULL, N'C000000901'"));
    ASSERT_TRUE(rows && rows->rowCount() == 1);
    EXPECT_EQ(rows->text(0, u"SQLstatus"), "-1");
    EXPECT_EQ(rows->text(0, u"sqlmsg"), "Error! Invalid Dimensions (Width).");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from stock where lot_no = 'T2615'")), "0");
}

TEST_F(InventoryScreensDbTest, CountLinesGoToTheCountPickedInTheLookup)
{
    // CORAL's demo stocktake of B02-05% waits; a second one of A01-02% is set
    // up after it, under another user's approval.
    ASSERT_EQ(authorise(QStringLiteral("CLERK1"), QStringLiteral("clerk1-demo"), QStringLiteral("Initialise Stock Count.")), 0);
    const auto made = ExecuteSQL(QStringLiteral(
        "exec create_stocktake2 N'CORAL', NULL, NULL, NULL, NULL, NULL, NULL, N'WH01', NULL, N'A01-02%', N'SUPER1', "
        "NULL, N'N'"));
    ASSERT_TRUE(made && made->rowCount() == 1 && made->text(0, u"SQLstatus") == "0");
    const QString picked = made->text(0, u"stocktake_ref");

    auto *f = openForm<frmStockCount>(QStringLiteral("frmStockCount"));
    child<LookupCombo>(f, "cboClient")->setEditText(QStringLiteral("CORAL"));
    f->cboClient_LostFocus();
    ASSERT_EQ(child<LookupCombo>(f, "cboStockTake")->currentText(), "ST-DEMO-01");

    // The look-up lists the newest count first.
    handleNextModal([](QWidget *modal) {
        auto *popup = qobject_cast<frmPopupHelp *>(modal);
        if (!popup) {
            modal->close();
            return;
        }
        clickGridRow(test::child<FlexGrid>(popup, "Grid"), 1);
        test::child<QPushButton>(popup, "cmdSelect")->click();
    });
    f->cboStockTake_DropDown();
    ASSERT_EQ(child<LookupCombo>(f, "cboStockTake")->currentText(), picked);
    ASSERT_GT(child<FlexGrid>(f, "grdAisle")->Rows(), 1);
    EXPECT_EQ(child<FlexGrid>(f, "grdAisle")->TextMatrix(1, 0), "A01") << "the aisles of the picked count";
    ASSERT_GT(child<FlexGrid>(f, "grdLocation")->Rows(), 1);
    clickGridRow(child<FlexGrid>(f, "grdLocation"), 1);
    ASSERT_GT(child<FlexGrid>(f, "Grid")->Rows(), 1) << messages.texts().join('|').toStdString();
    clickGridRow(child<FlexGrid>(f, "Grid"), 1);
    child<QLineEdit>(f, "txtCountQty")->setText(QStringLiteral("17"));
    f->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(stocktake_ref || '=' || count_qty, ',') from stock_count_line "
                                    "where count_qty = 17")),
              picked + "=17")
        << messages.texts().join('|').toStdString();
}

// After a count is saved the screen shows what the count holds, without a
// click: the line's count and variance in its row, the counted figures of
// its aisle and location. The clerk goes on to the next line of the
// location (shown, its count ready to be typed over); after the last line
// the line is emptied, so that no count typed next lands on a line already
// counted. A line chosen again and saved is a recount.
TEST_F(InventoryScreensDbTest, ASavedCountIsShownAtOnceAndTheNextLineToCountFollows)
{
    ASSERT_EQ(authorise(QStringLiteral("CLERK1"), QStringLiteral("clerk1-demo"), QStringLiteral("Initialise Stock Count.")), 0);
    const auto made = ExecuteSQL(QStringLiteral(
        "exec create_stocktake2 N'ACME', NULL, NULL, NULL, NULL, NULL, NULL, N'WH01', NULL, N'A01-01%', N'SUPER1', "
        "NULL, N'N'"));
    ASSERT_TRUE(made && made->rowCount() == 1 && made->text(0, u"SQLstatus") == "0");
    const QString ref = made->text(0, u"stocktake_ref");
    // A pallet found at the count's first location: two lines there at least.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into stock_count_line (stocktake_ref, found, warehouse, location, aisle, pallet_no, client, item_no, uom, "
        "grade, system_qty, count_no) "
        "select stocktake_ref, true, warehouse, location, aisle, 'A0000000999', client, item_no, uom, grade, 5, 0 "
        "from stock_count_line where stocktake_ref = '%1' order by location, rec_num limit 1").arg(ref)));

    auto *f = openForm<frmStockCount>(QStringLiteral("frmStockCount"));
    child<LookupCombo>(f, "cboClient")->setEditText(QStringLiteral("ACME"));
    f->cboClient_LostFocus();
    // The client box left as the user leaves it: its leaving steps ran, and
    // run no more when the screen moves the cursor on.
    child<QLineEdit>(f, "txtCountQty")->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(child<LookupCombo>(f, "cboStockTake")->currentText(), ref);
    auto *aisles = child<FlexGrid>(f, "grdAisle");
    auto *locations = child<FlexGrid>(f, "grdLocation");
    auto *lines = child<FlexGrid>(f, "Grid");
    ASSERT_GT(aisles->Rows(), 1);
    ASSERT_GT(locations->Rows(), 1);
    EXPECT_EQ(aisles->TextMatrix(1, 2), "0");
    EXPECT_EQ(locations->TextMatrix(1, 2), "0");
    // Opened on the first location, its lines listed.
    EXPECT_EQ(child<LookupCombo>(f, "cboLocation")->currentText(), locations->TextMatrix(1, 0));
    ASSERT_GE(lines->Rows(), 3) << messages.texts().join('|').toStdString();
    const int last = lines->Cols() - 1;
    auto count = [&](int row, const Decimal &more) {
        clickGridRow(lines, row);
        EXPECT_EQ(child<QLineEdit>(f, "txtLineNo")->text(), lines->TextMatrix(row, last));
        const Decimal system = Decimal::typed(child<QLineEdit>(f, "txtSystemQty")->text());
        child<QLineEdit>(f, "txtCountQty")->setText((system + more).toString());
        f->cmdSave();
        EXPECT_EQ(Decimal::typed(lines->TextMatrix(row, 6)), system + more) << "Count Qty";
        EXPECT_EQ(Decimal::typed(lines->TextMatrix(row, 7)), more) << "Variance";
    };

    count(1, Decimal(2));
    const QString firstLine = lines->TextMatrix(1, last);
    EXPECT_EQ(locations->TextMatrix(locations->Row(), 2), "1") << "the location's counted lines";
    EXPECT_EQ(aisles->TextMatrix(aisles->Row(), 2), "1") << "the aisle's counted lines";
    EXPECT_EQ(lines->Row(), 2) << "the next line is chosen";
    EXPECT_EQ(child<QLineEdit>(f, "txtLineNo")->text(), lines->TextMatrix(2, last)) << "and shown";
    EXPECT_EQ(child<QLineEdit>(f, "txtCountNo")->text(), "0") << "not counted yet";

    const int lastRow = lines->Rows() - 1;
    count(lastRow, Decimal(0));
    EXPECT_EQ(child<QLineEdit>(f, "txtLineNo")->text(), QString()) << "after the last line the line is emptied";
    EXPECT_EQ(child<QLineEdit>(f, "txtCountQty")->text(), QString());

    // The first line chosen again and saved: its recount.
    count(1, Decimal(0));
    EXPECT_EQ(scalar(QStringLiteral("select count_no || '/' || count_qty from stock_count_line where rec_num = ") + firstLine),
              scalar(QStringLiteral("select '2/' || system_qty from stock_count_line where rec_num = ") + firstLine));
}

} // namespace
