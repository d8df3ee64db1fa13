// One purchase order on its road against the real database: entered on the
// purchase order screen with two lines, released with a second user's
// authorisation (the own one refused), converted into a receipt through the
// line picker, a pallet scanned plain and qualified and posted, the pallets
// put away by scanner (another warehouse's location refused), checked in,
// and the order showing its received quantities. Then a returns advice is
// entered, released, closed and printed to PDF.
#include "inbound/frmMRA.h"
#include "inbound/frmNBPutaway.h"
#include "inbound/frmPOEntry.h"
#include "inbound/frmQueryPO.h"
#include "inbound/frmReceiptScan.h"
#include "ReceiptDbFixture.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "output/ReportClass.h"
#include "pickers/PickerSession.h"
#include "support/TestDatabase.h"
#include "support/NamedControl.h"
#include "support/TestMainFrame.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include "support/SignedOnDbFixture.h"

#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// The tests drive the real screens through their named controls and then read the rows back with
// scalar, so a step passes on what was stored as well as on what is shown. Many checks stream
// messages.texts, the messages collected while the screens ran, so a refusal by the program
// explains itself in the failure output.
class PurchaseOrderEndToEndDbTest : public InboundDbFixture
{
protected:
    // Opens a screen the way the program does and hands it back as its own type. The cast gives
    // nullptr both when no screen was opened and when it is of another type, so callers assert on
    // the result before using it. Pending events are run first, so that work queued by the opening
    // is done before a test touches the controls.
    template <typename Form>
    Form *open(const QString &form, const QString &option)
    {
        auto *w = dynamic_cast<Form *>(Open_Screen(form, option, QStringLiteral("Test")));
        QCoreApplication::processEvents();
        return w;
    }

    // An authorisation given on the working connection, as the authorisation dialog sends it.
    int authorise(const QString &authoriser, const QString &password, const QString &action)
    {
        // The signed-on user goes along as the one asking, next to the authoriser, which is how an
        // authorisation by the same person can be told apart. The callers read 0 as given and a
        // negative number as refused.
        return authoriseAction(authoriser, password, session.User_ID, action);
    }
};

// The receipt number ties the stages together: the order lines are imported into it, the pallet is
// scanned onto it, putaway finds its pallets by it and check-in turns it into stock. Each stage
// works on rows the one before has stored, so the order of the blocks matters, and ASSERT is used
// where the rest would have nothing to work on.
TEST_F(PurchaseOrderEndToEndDbTest, AnOrderIsEnteredReleasedConvertedScannedPutAwayAndReceived)
{
    auto *po = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(po, nullptr);
    EXPECT_TRUE(po->PO_Authorisation_Required) << "ACME's releases need a second user";

    // Find of a new number: created under it.
    ctl<LookupCombo>(po, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(po, "cboOrder")->setEditText(QStringLiteral("PO-E2E"));
    // Client, number and supplier are all filled in before cmdGet, because here the find itself
    // creates the order.
    ctl<LookupCombo>(po, "cboSupplier")->setEditText(QStringLiteral("SUNFOODS"));
    po->cmdGet();
    ASSERT_EQ(scalar(QStringLiteral("select status from purchase_order where po_no = 'PO-E2E'")),
              QStringLiteral("DATA ENTRY"))
        << messages.texts.join(u'|').toStdString();

    // Two lines on the detail page.
    ctl<QTabBar>(po, "tabPage")->setCurrentIndex(1);
    // The page switch is given its events before Current_Page is read. The detail fields are
    // filled only once the screen says it is on DETAIL.
    QCoreApplication::processEvents();
    ASSERT_EQ(po->Current_Page, QStringLiteral("DETAIL"));
    for (const auto &[item, uom, qty] : {std::tuple{"RICE-5KG", "BOX", "10"}, std::tuple{"CEREAL-500", "CTN", "5"}}) {
        ctl<LookupCombo>(po, "cboItem")->setEditText(QString::fromLatin1(item));
        // Setting the text from code stands in for typing, so the item's settings are loaded by a
        // direct call. Unit and quantity are set after it and are therefore the last values in
        // place when the line is saved.
        po->Load_Item_Settings();
        ctl<LookupCombo>(po, "cboUnit2")->setEditText(QString::fromLatin1(uom));
        ctl<QLineEdit>(po, "txtQty2")->setText(QString::fromLatin1(qty));
        po->cmdSave();
    }
    // The grid counts its title row, so two saved lines make 3 rows.
    EXPECT_EQ(ctl<FlexGrid>(po, "grdOrder")->Rows(), 3) << messages.texts.join(u'|').toStdString();

    // Release: refused with the user's own authorisation, done with another's.
    ctl<QTabBar>(po, "tabPage")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    po->PO_Authorisation_Required = false; // the dialog's work is done by the calls below
    // The action text ends in the order number and so names this one order. With the flag off,
    // both release clicks run alike and differ only in the authorisation given before them. The
    // order staying at DATA ENTRY after the first click shows that the release depends on that
    // authorisation and not on the screen's flag alone.
    EXPECT_LT(authorise(QStringLiteral("SUPER1"), QStringLiteral("super1-demo"), QStringLiteral("Approve Purchase Order - PO-E2E")), 0);
    po->cmdRelease_Click();
    EXPECT_EQ(ctl<QLabel>(po, "lblStatus")->text(), QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(authorise(QStringLiteral("CLERK1"), QStringLiteral("clerk1-demo"), QStringLiteral("Approve Purchase Order - PO-E2E")), 0);
    po->cmdRelease_Click();
    EXPECT_EQ(ctl<QLabel>(po, "lblStatus")->text(), QStringLiteral("WAITING")) << messages.texts.join(u'|').toStdString();

    // A receipt for manual putaway, the order converted into it through the line picker.
    const auto header = ExecuteSQL(QStringLiteral(
        "update_receipt_master N'ACME', NULL, N'IN01', NULL, N'WH01', NULL, N'NORMAL', NULL, NULL, NULL,%1, NULL, "
        "N'SUNFOODS', NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'PO-E2E', NULL, N'REF', NULL, N'DATA ENTRY', N'SUPER1', "
        "N'Y', NULL, N'N', NULL, N'MANUAL', NULL, NULL, NULL, NULL").arg(SQL_Value(QDate::currentDate().toString(Qt::ISODate), TypeCode::DATE)));
    // The result is tested before its row count is read, and a failed call ends the test here. A
    // call that answers without a receipt number is caught by the next assertion, which prints the
    // sqlmsg of the same row.
    ASSERT_TRUE(header && header->rowCount() == 1);
    const QString receipt = header->text(0, u"receipt_no");
    ASSERT_FALSE(receipt.isEmpty()) << header->text(0, u"sqlmsg").toStdString();
    {
        frmQueryPO picker;
        ctl<QLineEdit>(&picker, "txtClient")->setText(QStringLiteral("ACME"));
        ctl<QLineEdit>(&picker, "txtPO")->setText(QStringLiteral("PO-E2E"));
        // The picker is told its target receipt before the import is clicked. The import then
        // writes one receipt line for each of the order's two lines, each carrying the order
        // number, which is what the count of 2 checks.
        picker.takeValues({{querypo::Receipt, receipt}});
        picker.cmdImportPO_Click();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from receipt_detail where receipt_no = '%1' and client_po_no = 'PO-E2E'")
                         .arg(receipt)),
              QStringLiteral("2"));

    // A pallet scanned plain and qualified, then posted at a putaway location.
    {
        frmReceiptScan scan;
        ctl<QLineEdit>(&scan, "txtClient")->setText(QStringLiteral("ACME"));
        ctl<QLineEdit>(&scan, "txtReceiptNo")->setText(receipt);
        ctl<QLineEdit>(&scan, "txtPallet")->setText(QStringLiteral("SCAN01"));
        // The pallet field's tag holds the location the pallet is posted at. It comes back at the
        // end of the test, where the stock from this pallet stands at A02-01-1.
        setTag(ctl<QLineEdit>(&scan, "txtPallet"), QStringLiteral("A02-01-1"));
        ctl<LookupCombo>(&scan, "cboGrade")->setCurrentText(QStringLiteral("A"));
        // Two plain scans of the same product, one by item number and one by barcode. Together
        // they come to 13 units of CEREAL-500, stored as a single line.
        for (const char *code : {"CEREAL-500", "18880000000014"}) {
            ctl<QLineEdit>(&scan, "txtBarcode")->setText(QString::fromLatin1(code));
            scan.txtBarcode_Enter();
        }
        // The tag on the label switches the reading from plain to qualified, and the client's
        // identifiers are loaded before the scan that needs them. The one barcode then fills
        // several fields: item JUICE-1L, quantity 6 and lot J2701, the LT in front of the lot
        // being its identifier and not part of the value.
        setTag(ctl<QLabel>(&scan, "lblBarcode"), QStringLiteral("QUALIFIED"));
        scan.Load_Data_Identifiers(QStringLiteral("ACME"));
        ctl<QLineEdit>(&scan, "txtBarcode")->setText(QStringLiteral("#IJUICE-1L#Q6#LTJ2701#E2027-03-31"));
        scan.txtBarcode_Enter();
        // The grid keeps one row per scan, three under the title row. Posting merges the two
        // cereal scans, so the database holds only two lines, and it stores the pallet as SCAN010,
        // the scanned number with a suffix.
        EXPECT_EQ(ctl<FlexGrid>(&scan, "Grid")->Rows(), 4) << messages.texts.join(u'|').toStdString();
        scan.cmdProcess_Click();
    }
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(item_no || ':' || trim_scale(qty) || ':' || coalesce(lot_no, '-'), ',' order by line_no) "
                                    "from receipt_detail where receipt_no = '%1' and pallet_no = 'SCAN010'")
                         .arg(receipt)),
              QStringLiteral("CEREAL-500:13:-,JUICE-1L:6:J2701"))
        << messages.texts.join(u'|').toStdString();

    // Putaway by scanner: another warehouse's location refused, then each pallet placed.
    auto *putaway = open<frmNBPutaway>(QStringLiteral("frmNBPutaway"), QStringLiteral("mnuNBPutaway"));
    ASSERT_NE(putaway, nullptr);
    ctl<LookupCombo>(putaway, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(putaway, "cboReceiptNo")->setEditText(receipt);
    putaway->cmdGet();
    ASSERT_EQ(ctl<FlexGrid>(putaway, "grdPallet")->Rows(), 4) << "three pallets under the title row";
    // The scanned pallet, as scanned without its suffix, shows its own lines only.
    ctl<QLineEdit>(putaway, "txtPallet")->setText(QStringLiteral("SCAN01"));
    putaway->txtPallet_Enter();
    // The title row and the pallet's two lines, cereal and juice. The lines of the two converted
    // pallets must not appear.
    ASSERT_EQ(ctl<FlexGrid>(putaway, "Grid")->Rows(), 3) << messages.texts.join(u'|').toStdString();
    QStringList shown;
    // Row 0 is the title, so reading starts at 1. The columns taken are pallet, item, unit,
    // quantity and description, in the order in which the query below joins them. The query writes
    // the pallet as SCAN01, since the grid shows it without the stored suffix.
    for (int r = 1; r < ctl<FlexGrid>(putaway, "Grid")->Rows(); ++r)
        shown << QStringList{ctl<FlexGrid>(putaway, "Grid")->TextMatrix(r, 1), ctl<FlexGrid>(putaway, "Grid")->TextMatrix(r, 2), ctl<FlexGrid>(putaway, "Grid")->TextMatrix(r, 3),
                             ctl<FlexGrid>(putaway, "Grid")->TextMatrix(r, 4), ctl<FlexGrid>(putaway, "Grid")->TextMatrix(r, 12)}
                     .join(u':');
    EXPECT_EQ(shown.join(u','),
              scalar(QStringLiteral("select string_agg(concat_ws(':', 'SCAN01', d.item_no, d.input_uom, d.input_qty, p.description), ',' "
                                    "order by d.line_no) from receipt_detail d join product_master p on p.client = d.client "
                                    "and p.item_no = d.item_no where d.receipt_no = '%1' and d.pallet_no = 'SCAN010'")
                         .arg(receipt)));
    // Two empty values would also compare equal above, so the unit and the description are checked
    // to hold something.
    EXPECT_FALSE(ctl<FlexGrid>(putaway, "Grid")->TextMatrix(1, 3).isEmpty()) << "the unit of the line";
    EXPECT_FALSE(ctl<FlexGrid>(putaway, "Grid")->TextMatrix(1, 12).isEmpty()) << "the item description";
    ctl<QLineEdit>(putaway, "txtPallet")->clear();
    ctl<QLineEdit>(putaway, "txtPallet")->setText(ctl<FlexGrid>(putaway, "grdPallet")->TextMatrix(1, 0));
    ctl<QLineEdit>(putaway, "txtLocation")->setText(QStringLiteral("F-001"));
    // The refused attempt uses the pallet in grid row 1, the same one the loop below places first,
    // so it also shows that a refusal leaves the pallet free to be put away properly.
    putaway->txtLocation_Enter();
    EXPECT_TRUE(messages.texts.last().startsWith(QStringLiteral("Error! Location F-001"))) << messages.texts.last().toStdString();
    const QStringList locations{QStringLiteral("A02-02-1"), QStringLiteral("A02-03-1")};
    // Grid row i + 1 skips the title row, so locations[0] goes to the pallet in row 1 and
    // locations[1] to the one in row 2. The scanned pallet is left out because it already got its
    // location when it was posted.
    for (int i = 0; i < 2; ++i) {
        ctl<QLineEdit>(putaway, "txtPallet")->setText(ctl<FlexGrid>(putaway, "grdPallet")->TextMatrix(i + 1, 0));
        ctl<QLineEdit>(putaway, "txtLocation")->setText(locations[i]);
        putaway->txtLocation_Enter();
    }
    EXPECT_EQ(ctl<FlexGrid>(putaway, "grdPallet")->TextMatrix(1, 1), locations[0]);

    // Check-in: the stock stands where it was put, the order shows what it received.
    const auto checkin = ExecuteSQL(QStringLiteral("receipt_checkin_batch_5 N'SUPER1', N'Y', N'ACME', N'%1'").arg(receipt));
    ASSERT_TRUE(checkin && checkin->rowCount() == 1);
    // The status is compared as text, "0" being success. On anything else the row's sqlmsg says
    // why.
    ASSERT_EQ(checkin->text(0, u"SQLstatus"), QStringLiteral("0")) << checkin->text(0, u"sqlmsg").toStdString();
    // Sorted by location and then by quantity as a number, so 6 stands before 13. The scanned
    // juice and cereal are at A02-01-1, the 10 boxes of rice have become 40 units at A02-02-1, and
    // the 5 cartons of cereal 60 units at A02-03-1.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(location || ':' || trim_scale(qty), ',' order by location, qty) from stock "
                                    "where receipt_no = '%1'").arg(receipt)),
              QStringLiteral("A02-01-1:6,A02-01-1:13,A02-02-1:40,A02-03-1:60"));
    // The order screen has been open since before the receipt, so the order is found again to load
    // its present status and quantities.
    ctl<LookupCombo>(po, "cboOrder")->setEditText(QStringLiteral("PO-E2E"));
    po->cmdGet();
    EXPECT_EQ(ctl<QLabel>(po, "lblStatus")->text(), QStringLiteral("CLOSED"));
    EXPECT_EQ(ctl<FlexGrid>(po, "grdOrder")->TextMatrix(1, 10), QStringLiteral("10"));
    // The scanned cereal came for the same order: received beyond what was ordered.
    EXPECT_EQ(scalar(QStringLiteral("select round(qty_received * 12) from purchase_order_line "
                                    "where po_no = 'PO-E2E' and line_no = 2")),
              QStringLiteral("73"));
}

// Guards the link between the number in the order field and the row that a save writes: an order
// that was found must be updated in place, keeping what its lines already hold. The count of the
// client's orders, taken once this one exists, is compared again at the end, so an extra order
// drawn by mistake would show.
TEST_F(PurchaseOrderEndToEndDbTest, AnOrderFoundByItsNumberIsTheOneSavedWithItsLinesRemarks)
{
    auto *po = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(po, nullptr);
    ctl<LookupCombo>(po, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(po, "cboOrder")->setEditText(QStringLiteral("PO-FIND"));
    ctl<LookupCombo>(po, "cboSupplier")->setEditText(QStringLiteral("SUNFOODS"));
    po->cmdGet(); // created under the typed number
    ASSERT_EQ(scalar(QStringLiteral("select status from purchase_order where po_no = 'PO-FIND'")), QStringLiteral("DATA ENTRY"))
        << messages.texts.join(u'|').toStdString();
    const QString orders = scalar(QStringLiteral("select count(*) from purchase_order where client = 'ACME'"));

    // A new order's Release is offered once it is saved with a line, on either page.
    ctl<QTabBar>(po, "tabPage")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(po->Current_Page, QStringLiteral("DETAIL"));
    EXPECT_FALSE(ctl<QPushButton>(po, "cmdRelease")->isEnabled()) << "no line yet";
    ctl<LookupCombo>(po, "cboItem")->setEditText(QStringLiteral("RICE-5KG"));
    po->Load_Item_Settings();
    ctl<LookupCombo>(po, "cboUnit2")->setEditText(QStringLiteral("BOX"));
    ctl<QLineEdit>(po, "txtQty2")->setText(QStringLiteral("10"));
    // The whole quantity, 2 PALLET, is a second measure beside the ordered 10 BOX and has its own
    // pair of fields and columns.
    ctl<LookupCombo>(po, "cboUnit")->setEditText(QStringLiteral("PALLET"));
    ctl<QLineEdit>(po, "txtQty")->setText(QStringLiteral("2"));
    ctl<QPlainTextEdit>(po, "txtLineRemark")->setPlainText(QStringLiteral("Keep dry"));
    po->cmdSave();
    ASSERT_EQ(ctl<FlexGrid>(po, "grdOrder")->Rows(), 2) << messages.texts.join(u'|').toStdString();
    EXPECT_TRUE(ctl<QPushButton>(po, "cmdRelease")->isEnabled());
    ctl<QTabBar>(po, "tabPage")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ctl<QPushButton>(po, "cmdRelease")->isEnabled());

    // The line chosen shows its remark and its whole quantity, and saving it
    // again keeps both.
    ctl<QTabBar>(po, "tabPage")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ctl<FlexGrid>(po, "grdOrder")->setRow(1);
    // The row is set from code and the click handler called directly. It fills the entry fields
    // from the chosen line, and the save that follows writes back whatever those fields hold.
    po->grdOrder_Click();
    EXPECT_EQ(ctl<QPlainTextEdit>(po, "txtLineRemark")->toPlainText(), QStringLiteral("Keep dry"));
    EXPECT_EQ(ctl<QLineEdit>(po, "txtQty")->text(), QStringLiteral("2"));
    EXPECT_EQ(ctl<LookupCombo>(po, "cboUnit")->currentText(), QStringLiteral("PALLET"));
    // Only the ordered quantity changes. A remark or whole quantity lost on the way through the
    // screen would come out as '-' in the query, because coalesce replaces the nulls that would
    // otherwise blank the entire joined text. trim_scale drops trailing zeros, so the quantity
    // reads 12.
    ctl<QLineEdit>(po, "txtQty2")->setText(QStringLiteral("12"));
    po->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select trim_scale(qty_ordered) || ':' || coalesce(line_remark, '-') || ':' "
                                    "|| coalesce(trim_scale(whole_qty) || ' ' || whole_uom, '-') "
                                    "from purchase_order_line where po_no = 'PO-FIND'")),
              QStringLiteral("12:Keep dry:2 PALLET"));

    // Clear, the number typed, Find, the field left, Save: the found order is
    // updated and no new order is drawn.
    ctl<QTabBar>(po, "tabPage")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    ctl<QPlainTextEdit>(po, "txtRemark")->setPlainText(QStringLiteral("First remark"));
    // Stores the header with the first remark. After the clear, the remark can only come back from
    // the database, so seeing it again proves that the find loaded the order.
    po->Update_Ship_Info(QStringLiteral("N"));
    po->cmdClear();
    ctl<LookupCombo>(po, "cboOrder")->setEditText(QStringLiteral("PO-FIND"));
    // Only the number is typed after the clear. The client stays in its field, and the order is
    // found under it.
    po->cmdGet();
    EXPECT_EQ(ctl<QPlainTextEdit>(po, "txtRemark")->toPlainText(), QStringLiteral("First remark"));
    // Called directly in place of a real focus change. If it emptied or replaced the number, the
    // save below would no longer be aimed at the found order.
    po->cboOrder_LostFocus();
    EXPECT_EQ(ctl<LookupCombo>(po, "cboOrder")->currentText(), QStringLiteral("PO-FIND")) << "leaving the field keeps the number";
    ctl<QPlainTextEdit>(po, "txtRemark")->setPlainText(QStringLiteral("Second remark"));
    po->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from purchase_order where client = 'ACME'")), orders);
    EXPECT_EQ(scalar(QStringLiteral("select remarks from purchase_order where po_no = 'PO-FIND'")), QStringLiteral("Second remark"));
}

// After Clear the shipping mode is empty, and a new order made then is made
// (no mode stored); a mode chosen from its list is stored with the next one.
TEST_F(PurchaseOrderEndToEndDbTest, AnOrderMadeAfterClearIsMadeWithNoShippingMode)
{
    auto *po = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(po, nullptr);
    ctl<LookupCombo>(po, "cboClient")->setEditText(QStringLiteral("ACME"));
    // An empty mode must be stored as null, which the query writes as 'none'. The second case
    // shows that a chosen mode does reach the row.
    const struct
    {
        const char *order;
        const char *mode;
        const char *stored;
    } cases[] = {{"PO-CLR1", "", "none"}, {"PO-CLR2", "SEA", "SEA"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        // Each pass starts from a cleared screen, the second one with the first pass's order still
        // loaded. The client is set once before the loop and outlasts the clear, while the
        // supplier is set again for each order.
        po->cmdClear();
        auto *mode = ctl<LookupCombo>(po, "cboShipMode");
        EXPECT_TRUE(mode->currentText().isEmpty()) << mode->currentText().toStdString();
        ctl<LookupCombo>(po, "cboOrder")->setEditText(QString::fromLatin1(c.order));
        ctl<LookupCombo>(po, "cboSupplier")->setEditText(QStringLiteral("SUNFOODS"));
        mode->setEditText(QString::fromLatin1(c.mode));
        // Emptied so that a failure prints only the messages of this pass.
        messages.texts.clear();
        po->cmdGet(); // created under the typed number
        EXPECT_EQ(scalar(QStringLiteral("select status || ':' || coalesce(transport_mode, 'none') from purchase_order "
                                        "where client = 'ACME' and po_no = '%1'").arg(QString::fromLatin1(c.order))),
                  QStringLiteral("DATA ENTRY:") + QString::fromLatin1(c.stored))
            << messages.texts.join(u'|').toStdString();
    }
}

// What the release stores (status, approval, who changed the order and
// when) is what the header shows after it, not what it showed before.
TEST_F(PurchaseOrderEndToEndDbTest, AfterTheReleaseTheHeaderShowsWhatIsStored)
{
    // Last changed two days ago by someone else.
    scalar(QStringLiteral("update purchase_order set updated_by = 'EARLIER', updated_at = now() - interval '2 days', "
                          "approval_flag = 'N' where client = 'ACME' and po_no = 'PO-1002' returning po_no"));
    auto *po = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(po, nullptr);
    ctl<LookupCombo>(po, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(po, "cboOrder")->setEditText(QStringLiteral("PO-1002"));
    po->cmdGet();
    // The labels are looked up once and read both before and after the release, so the same
    // controls are seen to change.
    auto *updatedBy = ctl<QLabel>(po, "lblUpdatedBy");
    auto *updated = ctl<QLabel>(po, "lblUpdated");
    auto *approval = ctl<QLineEdit>(po, "txtApprovalFlag");
    // Proves the starting point: the header shows the old values first, so the later checks cannot
    // pass on a screen that already held the new ones.
    ASSERT_EQ(updatedBy->text(), QStringLiteral("EARLIER")) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(approval->text(), QStringLiteral("N"));

    po->PO_Authorisation_Required = false; // the dialog's work is done by the call below
    ASSERT_EQ(authorise(QStringLiteral("CLERK1"), QStringLiteral("clerk1-demo"), QStringLiteral("Approve Purchase Order - PO-1002")), 0);
    po->cmdRelease_Click();
    // Settles what the release stored before the header is compared with it. The changing user is
    // the one signed on, not CLERK1, who only authorised.
    ASSERT_EQ(scalar(QStringLiteral("select status || ' ' || approval_flag || ' ' || updated_by from purchase_order "
                                    "where client = 'ACME' and po_no = 'PO-1002'")),
              QStringLiteral("WAITING Y ") + session.User_ID)
        << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(ctl<QLabel>(po, "lblStatus")->text(), QStringLiteral("WAITING"));
    EXPECT_EQ(updatedBy->text(), session.User_ID);
    // The time is written as ISO text with a T so that Qt can parse it, then passed through
    // shortDateTimeText to be compared with the label. The starting value lies two days back, so a
    // header that was not refreshed cannot match.
    const QDateTime stored = QDateTime::fromString(
        scalar(QStringLiteral("select to_char(updated_at::timestamp, 'YYYY-MM-DD\"T\"HH24:MI:SS') from purchase_order "
                              "where client = 'ACME' and po_no = 'PO-1002'")),
        Qt::ISODate);
    ASSERT_TRUE(stored.isValid());
    EXPECT_EQ(updated->text(), shortDateTimeText(stored));
    EXPECT_EQ(approval->text(), QStringLiteral("Y"));
}

// Takes one returns advice through its whole life on a single screen. The line is entered under
// German number settings, to show that numbers are read and shown in the workstation's notation
// but stored independently of it.
TEST_F(PurchaseOrderEndToEndDbTest, AReturnsAdviceIsEnteredReleasedClosedAndPrinted)
{
    auto *mra = open<frmMRA>(QStringLiteral("frmMRA"), QStringLiteral("mnuMRA"));
    ASSERT_NE(mra, nullptr);
    ctl<LookupCombo>(mra, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(mra, "cboCustomer")->setEditText(QStringLiteral("FAIRMART"));
    ctl<LookupCombo>(mra, "cboDeliveryNote")->setEditText(QStringLiteral("DO-9001"));
    ctl<QLineEdit>(mra, "txtDlvr_to")->setText(QStringLiteral("FairMart Supermarkets"));
    mra->cmdSave();
    // No reference was typed, so the save draws one and puts it in the field. The later queries
    // and the check of the printed text go by it.
    const QString ref = ctl<LookupCombo>(mra, "cboMRAref")->currentText();
    ASSERT_TRUE(ref.startsWith(QStringLiteral("MRA"))) << messages.texts.join(u'|').toStdString();

    ctl<QTabBar>(mra, "tabPage")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(mra->Current_Page, QStringLiteral("DETAIL"));
    ctl<LookupCombo>(mra, "cboItem")->setEditText(QStringLiteral("JUICE-1L"));
    mra->cboItem_LostFocus();
    // A workstation writing decimal commas: its numbers reach the database as numbers.
    const ProgramValues before = Program();
    // The separators are program-wide, so the values kept above are put back after the line
    // checks. Use only EXPECT in between: a failing ASSERT would return from the test and leave
    // the German settings to whatever runs next.
    loadLocaleSeparators(QLocale(QLocale::German, QLocale::Germany));
    ctl<QLineEdit>(mra, "txtQty")->setText(QStringLiteral("4"));
    ctl<QLineEdit>(mra, "mskUnitPrice")->setText(QStringLiteral("1.2345")); // a point is no decimal here
    mra->cmdSave();
    // One row is the title alone, so nothing was added. The typed text stays in the field for the
    // user to correct.
    EXPECT_EQ(ctl<FlexGrid>(mra, "Grid")->Rows(), 1) << "an unreadable price is refused, not sent";
    EXPECT_EQ(ctl<QLineEdit>(mra, "mskUnitPrice")->text(), QStringLiteral("1.2345"));
    // With the comma as decimal sign this is one and a quarter, which the query below finds as
    // 1.25.
    ctl<QLineEdit>(mra, "mskUnitPrice")->setText(QStringLiteral("1,25"));
    ctl<QPlainTextEdit>(mra, "txtLineRemark")->setPlainText(QStringLiteral("Leaking"));
    mra->cmdSave();
    EXPECT_EQ(ctl<FlexGrid>(mra, "Grid")->Rows(), 2) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select trim_scale(qty) || ':' || trim_scale(unit_price) from mra_detail where mra_ref = '%1'")
                         .arg(ref)),
              QStringLiteral("4:1.25"));
    ctl<FlexGrid>(mra, "Grid")->setRow(1);
    mra->Grid_Click();
    EXPECT_EQ(ctl<QLineEdit>(mra, "mskUnitPrice")->text(), QStringLiteral("1,25")) << "shown as the workstation writes it";
    // Completes the round trip: the price is loaded as 1,25, saved untouched and must still be
    // 1.25. Showing it with a point and reading that back under these settings would break it.
    mra->cmdSave(); // saved again unchanged
    EXPECT_EQ(scalar(QStringLiteral("select trim_scale(unit_price) from mra_detail where mra_ref = '%1'").arg(ref)),
              QStringLiteral("1.25"));
    Program() = before;

    ctl<QTabBar>(mra, "tabPage")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // The advice has a line by now, so its release must be offered on the first page. It is
    // released before it is closed, and the status label is checked after each step.
    ASSERT_TRUE(ctl<QPushButton>(mra, "cmdRelease")->isEnabled());
    mra->cmdRelease_Click();
    EXPECT_EQ(ctl<QLabel>(mra, "lblStatus")->text(), QStringLiteral("RELEASED"));
    mra->cmdClose_Click();
    EXPECT_EQ(ctl<QLabel>(mra, "lblStatus")->text(), QStringLiteral("CLOSED"));

    mra->Print_Report(true);
    // The report is checked through the text of its PDF: the title, the drawn reference and the
    // line's remark, so both header and line data are seen to reach the print.
    const QString text = reportAsPdf(QStringLiteral("mra"));
    EXPECT_TRUE(text.contains(QStringLiteral("Material Returns Advice"))) << text.toStdString();
    EXPECT_TRUE(text.contains(ref));
    EXPECT_TRUE(text.contains(QStringLiteral("Leaking")));
}

} // namespace
