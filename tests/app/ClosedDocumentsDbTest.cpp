// Documents the database no longer lets change, loaded on their screens over
// the real database: what the database would refuse shows locked (its boxes
// read-only, Save greyed) and a Save sends no call; what it still takes on
// the document stays open; a state that still takes changes loads open.
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/FlexGrid.h"
#include "core/FormBase.h"
#include "core/LookupCombo.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "inventory/frmStockCount.h"
#include "pickers/PickerSession.h"
#include "support/CallRecorder.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestDatabase.h"
#include "transport/frmShipmentMgt.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Signs on to the real database and puts a call recorder between the screens and that database.
// The tests change documents through testDb, beside the recorder, and work the screens through the
// installed database, so recorder->calls() holds what a screen sent and not what the test itself
// prepared.
class ClosedDocumentsDbTest : public SignedOnDbTest
{
protected:
    // When the sign-on fails this returns early: recorder stays null, no working database is
    // swapped in and the main frame is not opened from here.
    void SetUp() override
    {
        if (!startSignedOn({QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"), 50}, dataFolder.path()))
            return;
        // The recorder wraps the connection that the sign-on opened, so it can be made only after
        // startSignedOn. It is installed before the main frame and the screens open, so that what
        // they ask of the working database passes through it.
        recorder = std::make_unique<CallRecorder>(db.get());
        installWorkingDatabase(recorder.get());
        // The session's client and warehouse are set before the main frame opens. Screens whose
        // demo document belongs to another client type that client themselves: the stock count
        // types CORAL over this ACME.
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    // The order matters. The working database goes back to the plain connection first, so the base
    // teardown does not run through the recorder, and the recorder is destroyed last, when the
    // installed pointer no longer refers to it.
    void TearDown() override
    {
        installWorkingDatabase(db.get());
        SignedOnDbTest::TearDown();
        recorder.reset();
    }

    // Null until SetUp has signed on. It gathers calls from the opening and loading of a screen
    // too, so a test clears it just before the command it wants to judge.
    std::unique_ptr<CallRecorder> recorder;
};

// Searches the whole tree below the form by object name, so a box is found on a page not in front
// as well. The result is null when no widget has the name.
QWidget *box(QWidget *form, const char *name)
{
    return form->findChild<QWidget *>(QString::fromLatin1(name));
}

// The combo is tried first and the plain line edit second; a name that fits neither changes
// nothing and reports nothing. Text set this way does not raise the signals Qt keeps for a user's
// own editing, such as textEdited, which is why the loaders call the screen's command afterwards.
void typeInto(QWidget *form, const char *name, const QString &text)
{
    // On a list-only combo setCurrentText picks the entry with that text and leaves the choice as
    // it was when there is none; on an editable combo it writes the text as given.
    if (auto *combo = form->findChild<QComboBox *>(QString::fromLatin1(name)))
        combo->setCurrentText(text);
    else if (auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(name)))
        edit->setText(text);
}

// The page of the screen's page tabs keyed `key` brought to the front.
void showPage(QWidget *form, const char *key)
{
    // Screens name their page tabs in one of two ways. The first bar found is the one used, and
    // "tabOption" is looked for only where the form has no "tabPage".
    for (const char *name : {"tabPage", "tabOption"}) {
        auto *tabs = form->findChild<QTabBar *>(QString::fromLatin1(name));
        // The null test sits in the loop condition, so a missing bar gives no rounds. Pages are
        // matched on the tab's data, not on its caption, and a key that matches none leaves the
        // page in front as it was.
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->tabData(i).toString().compare(QString::fromLatin1(key), Qt::CaseInsensitive) == 0)
                tabs->setCurrentIndex(i);
        if (tabs)
            break;
    }
    // Lets work queued by the page change finish, because callers go on to read which boxes are
    // visible and locked.
    QCoreApplication::processEvents();
}

// A box that takes no typing: locked by the screen or read-only.
bool takesNoTyping(QWidget *w)
{
    // typingBoxState fills readOnly as it answers, so it has to stand left of the && that reads
    // the flag. A button is no typing box and is judged by its lock or its enabled state alone,
    // which lets the tests put commands such as cmdClose through the same question. The widget
    // must not be null.
    bool readOnly = false;
    return isControlLocked(w) || (typingBoxState(w, &readOnly) && readOnly) || !w->isEnabled();
}

// What a box shows as its back colour: a text box's own, a combo's text box
// or, for a list-only combo, the button face it is drawn with.
QColor backColour(const QWidget *w)
{
    // lineEdit() is null on a combo that is not editable, and that is what decides between the two
    // palettes.
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->lineEdit() ? combo->lineEdit()->palette().color(QPalette::Base)
                                 : combo->palette().color(QPalette::Button);
    return w->palette().color(QPalette::Base);
}

// The boxes shown on the form that take no typing yet look like a box to
// type in (white) or like the window they stand on.
QStringList lockedBoxesLookingOpen(QWidget *form)
{
    // Gathers the names of offending boxes rather than stopping at the first, so a failed
    // comparison with the empty list names them together.
    QStringList open;
    // Both reference colours come from the running application's palette, so the check follows the
    // style in use and fixes no colour values of its own.
    const QColor typable = QApplication::palette().color(QPalette::Base);
    const QColor window = QApplication::palette().color(QPalette::Window);
    for (QWidget *w : form->findChildren<QWidget *>()) {
        bool readOnly = false;
        const bool box = typingBoxState(w, &readOnly) || qobject_cast<QComboBox *>(w);
        // Visibility is asked relative to the form, so boxes on a page not in front drop out. The
        // line edit inside a combo is skipped because the combo is judged as a whole, and a
        // disabled box is left out because this looks at boxes that are locked yet still enabled.
        if (!box || !w->isVisibleTo(form) || !w->isEnabled() || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        // Boxes that do take typing are meant to look open, so they leave here; what goes on to
        // the colour test is locked or read-only.
        if (!isControlLocked(w) && !(typingBoxState(w, &readOnly) && readOnly))
            continue;
        // Either match is enough to report the box: the typing colour makes it look usable, and
        // the window colour makes it vanish into its surroundings.
        const QColor shown = backColour(w);
        if (shown == typable || shown == window)
            open << w->objectName();
    }
    return open;
}

// Says how to bring one document into a given state and show it on its screen. The tests run
// prepare before the screen opens and load after it, so the screen reads a state already stored.
struct DocScreen
{
    // The two names handed to Open_Screen. Different entries may share them: Payable and
    // PayableLevel40 open the same form and differ in what prepare and load do.
    const char *form, *option;
    // The document made in the demo data (client ACME unless told) and put
    // in the state; then the screen's keys typed and the document got.
    std::function<void(TestDatabase &, const QString &status)> prepare;
    // The database is passed in because the credit and debit notes first have to look up their
    // number; the other loaders ignore it.
    std::function<void(QWidget *, TestDatabase &)> load;
};

// One expectation for one document state on one page. A document may have several rows, for
// example PO RELEASED, which is probed through txtSupplier, cboOrderType and txtQty.
struct Case
{
    // screen is a key of screens() and must exist there, since at() throws for an unknown one.
    // status is written to the database as it stands, and page is matched with the tab data.
    const char *screen, *status, *page;
    // Drives two checks: the box in refused takes no typing when this is true, and Save is enabled
    // when it is false.
    bool locked;
    // A box the database refuses to change in a locked state (open otherwise).
    const char *refused;
    // A box or command the database still takes in that state (open); may be null.
    const char *stillTaken;
};

// An ASSERT returns from the function it stands in, here this helper alone. A prepare step with
// several statements therefore goes on to the next one, and tests ask HasFatalFailure() afterwards
// to stop.
void adminExec(TestDatabase &db, const QString &sql)
{
    ASSERT_TRUE(db.adminExec(sql)) << sql.toStdString();
}

// Can be run again for the same payable: the first run inserts APLOCK, and later ones change its
// status and leave the other columns, such as the remark, alone.
void preparePayable(TestDatabase &t, const QString &status)
{
    // Puts the group's level back to 50, because PayableLevel40 lowers it to 40 in the same table.
    // In kCases a Payable DATA ENTRY row follows the level 40 rows and would otherwise run at the
    // lower level in the database.
    adminExec(t, QStringLiteral("update user_group set access_level = 50 where groupid = 'ADMINISTRATORS'"));
    adminExec(t, QStringLiteral("insert into acc_ap_master (company, ap_reference, status, remark) "
                                "values ('VANTREL', 'APLOCK', '%1', 'as stored') "
                                "on conflict (company, ap_reference) do update set status = excluded.status")
                     .arg(status));
}

// Shared by both payable entries. The cast result is used unchecked here and in the other loaders:
// whoever calls load must first have made sure that the opened widget is a FormBase.
void loadPayable(QWidget *form)
{
    typeInto(form, "cboCompany", QStringLiteral("VANTREL"));
    typeInto(form, "cboAPreference", QStringLiteral("APLOCK"));
    dynamic_cast<FormBase *>(form)->cmdGet();
}

// Maps a short name to its screen. Some entries update a document of the demo data and others
// insert one of their own, which on later runs has just its status changed; either way prepare can
// be called repeatedly with different states.
const std::map<std::string, DocScreen> &screens()
{
    // Built on the first call and kept for the whole run, so the references that tests hold to its
    // entries stay valid.
    static const std::map<std::string, DocScreen> all{
        {"PO",
         {"frmPOEntry", "mnuEditPO",
          [](TestDatabase &t, const QString &status) {
              // An update that finds no row still succeeds in SQL, so a missing demo order does
              // not show here. It shows later, when the status on the screen is compared with the
              // one asked for.
              adminExec(t, QStringLiteral("update purchase_order set status = '%1' where client = 'ACME' and po_no = 'PO-1001'")
                               .arg(status));
          },
          [](QWidget *form, TestDatabase &) {
              typeInto(form, "cboClient", QStringLiteral("ACME"));
              typeInto(form, "cboOrder", QStringLiteral("PO-1001"));
              dynamic_cast<FormBase *>(form)->cmdGet();
          }}},
        {"SO",
         {"frmSOEntry", "mnuEditSO",
          [](TestDatabase &t, const QString &status) {
              // Uses an order of its own, SOLOCK. The first run inserts it; when the key exists
              // already, "excluded.status" is the status this statement tried to insert, so only
              // that column moves.
              adminExec(t, QStringLiteral(
                               "insert into sales_order_master (client, order_no, customer, customer_name, status, warehouse, "
                               "  order_date) values ('ACME', 'SOLOCK', 'FAIRMART', 'FairMart', '%1', 'WH01', current_date) "
                               "on conflict (client, order_no) do update set status = excluded.status")
                               .arg(status));
              // Gives the order one line for the DETAIL cases. The line is left as first inserted,
              // so it stays WAITING while the order above it goes through PICKING, CLOSED and the
              // other states.
              adminExec(t, QStringLiteral("insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status) "
                                          "values ('ACME', 'SOLOCK', 1, 'CEREAL-500', 'EA', 24, 'WAITING') on conflict do nothing"));
          },
          [](QWidget *form, TestDatabase &) {
              typeInto(form, "cboClient", QStringLiteral("ACME"));
              typeInto(form, "cboOrder", QStringLiteral("SOLOCK"));
              dynamic_cast<FormBase *>(form)->cmdGet();
          }}},
        {"Receipt",
         {"frmReceipt", "mnuIncoming",
          [](TestDatabase &t, const QString &status) {
              // Changes the master's status alone: the receipt's lines keep whatever state the
              // demo data gave them.
              adminExec(t, QStringLiteral("update receipt_master set status = '%1' where client = 'ACME' and receipt_no = 'RC00000001'")
                               .arg(status));
          },
          [](QWidget *form, TestDatabase &) {
              typeInto(form, "cboClient", QStringLiteral("ACME"));
              typeInto(form, "cboReceiptNo", QStringLiteral("RC00000001"));
              dynamic_cast<FormBase *>(form)->cmdGet();
          }}},
        {"OwnerTransfer",
         {"frmItemOwnerTransfer", "mnuOwnerItemTrf",
          [](TestDatabase &t, const QString &status) {
              // The transfer goes from ACME to BETA within WH01. A later run changes nothing but
              // the status, so the remark remains 'as stored'.
              adminExec(t, QStringLiteral("insert into owner_trf_master (client, owner_trf_ref, status, dest_client, warehouse, remark) "
                                          "values ('ACME', 'OTLOCK', '%1', 'BETA', 'WH01', 'as stored') "
                                          "on conflict (client, owner_trf_ref) do update set status = excluded.status")
                               .arg(status));
          },
          [](QWidget *form, TestDatabase &) {
              typeInto(form, "cboClient", QStringLiteral("ACME"));
              typeInto(form, "cboOrder", QStringLiteral("OTLOCK"));
              dynamic_cast<FormBase *>(form)->cmdGet();
          }}},
        {"BillOfLading",
         {"frmBillOfLading", "mnuBillOfLading",
          [](TestDatabase &t, const QString &status) {
              adminExec(t, QStringLiteral("update bill_lading set status = '%1' where bl_no = 'DEMO-BL1'").arg(status));
          },
          [](QWidget *form, TestDatabase &) {
              typeInto(form, "cboBillLading", QStringLiteral("DEMO-BL1"));
              dynamic_cast<FormBase *>(form)->cmdGet();
          }}},
        {"CreditNote",
         {"frmK7VNoteCredit", "mnuCreditNote",
          [](TestDatabase &t, const QString &status) {
              // The note is picked by company and remark, since its number is not fixed in this
              // test; the loader below uses the same two conditions and so reaches the same note.
              adminExec(t, QStringLiteral("update acc_credit_note set status = '%1' where company = 'VANTREL' "
                                          "and remark = 'Demo: 20 cartons labelled twice'")
                               .arg(status));
          },
          [](QWidget *form, TestDatabase &t) {
              const auto rows = t.adminQuery(QStringLiteral("select credit_note from acc_credit_note where company = 'VANTREL' "
                                                            "and remark = 'Demo: 20 cartons labelled twice'"));
              // Ends this loader before text(0, 0) would read a row that is not there.
              ASSERT_TRUE(rows && !rows->isEmpty());
              typeInto(form, "cboCompany", QStringLiteral("VANTREL"));
              typeInto(form, "cboCreditNote", rows->text(0, 0));
              dynamic_cast<FormBase *>(form)->cmdGet();
          }}},
        {"DebitNote",
         {"frmK7VNoteDebit", "mnuDebitNote",
          [](TestDatabase &t, const QString &status) {
              adminExec(t, QStringLiteral("update acc_debit_note set status = '%1' where company = 'VANTREL' "
                                          "and remark = 'Demo: fee in advance'")
                               .arg(status));
          },
          [](QWidget *form, TestDatabase &t) {
              // As with the credit note, the number is read back from the database by the remark
              // and then typed as the key.
              const auto rows = t.adminQuery(QStringLiteral("select debit_note from acc_debit_note where company = 'VANTREL' "
                                                            "and remark = 'Demo: fee in advance'"));
              ASSERT_TRUE(rows && !rows->isEmpty());
              typeInto(form, "cboCompany", QStringLiteral("VANTREL"));
              typeInto(form, "cboDebitNote", rows->text(0, 0));
              dynamic_cast<FormBase *>(form)->cmdGet();
          }}},
        {"Shipment",
         {"frmShipmentMgt", "mnuShipment",
          [](TestDatabase &t, const QString &status) {
              adminExec(t, QStringLiteral("update shipment_master set status = '%1' where client = 'ACME' "
                                          "and shipment_no = 'SH00000002'")
                               .arg(status));
          },
          [](QWidget *form, TestDatabase &) {
              typeInto(form, "cboClient", QStringLiteral("ACME"));
              typeInto(form, "cboShipmentType", QStringLiteral("IMPORT"));
              // The status filter has to be ALL, because the same loader serves the shipment both
              // OPEN and CLOSED and a narrower filter could leave one of them out of the grid.
              typeInto(form, "cboReqStatus", QStringLiteral("ALL"));
              dynamic_cast<FormBase *>(form)->cmdGet();
              auto *grid = form->findChild<FlexGrid *>(QStringLiteral("Grid"));
              ASSERT_NE(grid, nullptr);
              // cmdGet fills a list here instead of showing one document, so the shipment's row
              // has to be found. The search begins at row 1 and compares the trimmed text of
              // column 2.
              for (int row = 1; row < grid->Rows(); ++row)
                  if (grid->TextMatrix(row, 2).trimmed() == u"SH00000002")
                      grid->setRow(row);
              // With no match the grid's current row stays where it was; this stops the loader
              // before it would open some other shipment.
              ASSERT_EQ(grid->TextMatrix(grid->Row(), 2).trimmed(), QStringLiteral("SH00000002"));
              // Setting the row is followed by calling the click handler directly, which stands in
              // for the user's click on it. The static_cast relies on the table entry having
              // opened frmShipmentMgt.
              static_cast<frmShipmentMgt *>(dynamic_cast<FormBase *>(form))->Grid_Click();
          }}},
        {"AirWaybill",
         {"frmAWB", "mnuAirWaybill",
          [](TestDatabase &t, const QString &status) {
              // The waybill's key has three parts, airline, country and number, and the loader
              // below types the same three.
              adminExec(t, QStringLiteral("update airwaybill_master set status = '%1' where airline = '618' "
                                          "and country = 'SIN' and awb_no = '12345675'")
                               .arg(status));
          },
          [](QWidget *form, TestDatabase &) {
              typeInto(form, "cboAirline", QStringLiteral("618"));
              typeInto(form, "cboCountry", QStringLiteral("SIN"));
              typeInto(form, "cboAirWaybill", QStringLiteral("12345675"));
              dynamic_cast<FormBase *>(form)->cmdGet();
          }}},
        {"ReturnsAdvice",
         {"frmMRA", "mnuMRA",
          [](TestDatabase &t, const QString &status) {
              adminExec(t, QStringLiteral("update mra_master set status = '%1' where client = 'ACME' and mra_ref = 'MRA0000001'")
                               .arg(status));
          },
          [](QWidget *form, TestDatabase &) {
              typeInto(form, "cboClient", QStringLiteral("ACME"));
              typeInto(form, "cboMRAref", QStringLiteral("MRA0000001"));
              dynamic_cast<FormBase *>(form)->cmdGet();
          }}},
        {"StockCount",
         {"frmStockCount", "mnuStockCountEntry",
          [](TestDatabase &t, const QString &status) {
              adminExec(t, QStringLiteral("update stocktake_master set status = '%1' where stocktake_ref = 'ST-DEMO-01'")
                               .arg(status));
          },
          [](QWidget *form, TestDatabase &) {
              typeInto(form, "cboClient", QStringLiteral("CORAL"));
              typeInto(form, "cboStockTake", QStringLiteral("ST-DEMO-01"));
              // This screen is loaded through stockTakeChosen instead of cmdGet. The reference is
              // handed over as an argument as well as typed in the box.
              static_cast<frmStockCount *>(dynamic_cast<FormBase *>(form))->stockTakeChosen(QStringLiteral("ST-DEMO-01"));
          }}},
        {"Transfer",
         {"frmInterWhseTransfer", "mnuInterWhseTransfer",
          [](TestDatabase &t, const QString &status) {
              // A transfer is stored as a sales order of type TRANSFER with a companion row in
              // inter_whse_transfer, so three inserts make one document. Only this first one
              // carries the state and is updated on later runs.
              adminExec(t, QStringLiteral(
                               "insert into sales_order_master (client, order_no, customer, customer_name, status, order_date, "
                               "  warehouse, order_type, despatch) values ('ACME', 'IWTLOCK', 'ACME', 'Acme', '%1', current_date, "
                               "  'WH01', 'TRANSFER', 'OUT01') "
                               "on conflict (client, order_no) do update set status = excluded.status")
                               .arg(status));
              // Names the receiving side, WH02 and IN21, for the order that leaves WH01. An
              // existing row is kept as it is.
              adminExec(t, QStringLiteral("insert into inter_whse_transfer (client, order_no, whse_dest, checkin_dest) "
                                          "values ('ACME', 'IWTLOCK', 'WH02', 'IN21') on conflict do nothing"));
              adminExec(t, QStringLiteral("insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status) "
                                          "values ('ACME', 'IWTLOCK', 1, 'CEREAL-500', 'EA', 24, 'WAITING') on conflict do nothing"));
          },
          [](QWidget *form, TestDatabase &) {
              typeInto(form, "cboClient", QStringLiteral("ACME"));
              typeInto(form, "cboOrder", QStringLiteral("IWTLOCK"));
              dynamic_cast<FormBase *>(form)->cmdGet();
          }}},
        {"BillingReference",
         {"frmK7VBillingEntry", "mnuBillableService",
          [](TestDatabase &t, const QString &status) {
              // The billing period covers the 30 days up to the day the row is first inserted;
              // later runs move the status and not the dates.
              adminExec(t, QStringLiteral("insert into acc_billing_reference (client, bill_ref, company, date_from, date_to, status) "
                                          "values ('ACME', 'BRLOCK', 'VANTREL', current_date - 30, current_date, '%1') "
                                          "on conflict (client, bill_ref) do update set status = excluded.status")
                               .arg(status));
              // The insert draws from a select guarded by "not exists", so a second run finds the
              // activity and adds nothing. That leaves exactly one ADHOC line to be added by this
              // step, however often it runs.
              adminExec(t, QStringLiteral("insert into acc_billable_activity (client, bill_ref, line_no, source, description, "
                                          "  bill_qty) select 'ACME', 'BRLOCK', 1, 'ADHOC', 'as stored', 1 "
                                          "where not exists (select 1 from acc_billable_activity where bill_ref = 'BRLOCK')"));
          },
          [](QWidget *form, TestDatabase &) {
              typeInto(form, "cboCompany", QStringLiteral("VANTREL"));
              typeInto(form, "cboClient", QStringLiteral("ACME"));
              typeInto(form, "cboBillRef", QStringLiteral("BRLOCK"));
              dynamic_cast<FormBase *>(form)->cmdGet();
          }}},
        {"Payable",
         {"frmK7VPayableEntry", "mnuAccountPayable",
          [](TestDatabase &t, const QString &status) { preparePayable(t, status); },
          [](QWidget *form, TestDatabase &) { loadPayable(form); }}},
        // The same payable for a user of level 40 (the screen follows the
        // level signed on; the database the acting user's).
        {"PayableLevel40",
         {"frmK7VPayableEntry", "mnuAccountPayable",
          [](TestDatabase &t, const QString &status) {
              // Must come first: preparePayable sets the group to level 50, and the statement
              // after it lowers it to 40. The other way round the database would end at 50.
              preparePayable(t, status);
              adminExec(t, QStringLiteral("update user_group set access_level = 40 where groupid = 'ADMINISTRATORS'"));
          },
          [](QWidget *form, TestDatabase &) {
              // Lowers the level on the client side too, before the payable is fetched, so that
              // screen and database agree. The change outlives this case, which is why the tests
              // set the level to 50 again before preparing a document.
              Current_Login()->AccessLvl = 40;
              loadPayable(form);
          }}},
    };
    return all;
}

// Each screen in each state: the locked states the database refuses, and
// one it still takes changes in. Where a locked document still takes
// something (a purchase order's shipment information before it is closed, a
// sales order's line UDFs, a transport order, a bill's Unclose) it stays open.
const Case kCases[] = {
    {"PO", "CLOSED", "HEADER", true, "txtSupplier", "cmdApprovalCheck"},
    {"PO", "CLOSED", "HEADER", true, "txtVessel", nullptr},
    {"PO", "RELEASED", "HEADER", true, "txtSupplier", "txtVessel"},
    {"PO", "RELEASED", "HEADER", true, "cboOrderType", "cmdShipInfo"},
    {"PO", "RELEASED", "DETAIL", true, "txtQty", "cmdStock"},
    {"PO", "WAITING", "HEADER", false, "txtSupplier", "txtVessel"},
    {"SO", "CLOSED", "HEADER", true, "txtCustPO", "txtLoadRef"},
    {"SO", "CANCELLED", "HEADER", true, "txtReference", "cmdTOupdate"},
    {"SO", "CLOSED", "DETAIL", true, "txtQty2", "txtUDF1"},
    {"SO", "PICKING", "DETAIL", true, "txtQty2", "txtUDF1"},
    {"SO", "PICKING", "HEADER", false, "txtCustPO", nullptr},
    {"SO", "DATA ENTRY", "HEADER", false, "txtCustPO", nullptr},
    {"SO", "DATA ENTRY", "DETAIL", false, "cboItem", nullptr},
    {"Receipt", "COMPLETED", "HEADER", true, "txtRemarks", nullptr},
    {"Receipt", "COMPLETED", "DETAIL", true, "mskQty", nullptr},
    {"Receipt", "DATA ENTRY", "DETAIL", false, "mskQty", nullptr},
    {"OwnerTransfer", "CLOSED", "HEADER", true, "txtRemark", nullptr},
    {"OwnerTransfer", "CLOSED", "DETAIL", true, "txtQty", "cmdStockQuery"},
    {"OwnerTransfer", "DATA ENTRY", "HEADER", false, "txtRemark", "cmdProcess"},
    {"BillOfLading", "CLOSED", "HEADER", true, "txtVessel", "cmdUnClose"},
    {"BillOfLading", "CLOSED", "HEADER", true, "cboSalesOrder", nullptr},
    {"BillOfLading", "DATA ENTRY", "HEADER", false, "txtVessel", "cmdClose"},
    {"CreditNote", "CLOSED", "HEADER", true, "txtContact", "cmdReverse"},
    {"CreditNote", "CLOSED", "HEADER", true, "txtRemark", nullptr},
    {"CreditNote", "CLOSED", "DETAIL", true, "txtQty", nullptr},
    {"CreditNote", "DATA ENTRY", "HEADER", false, "txtContact", "cmdPost"},
    {"Shipment", "CLOSED", "SHIPMENT", true, "txtBookingRef", "cmdFileAttachment"},
    {"Shipment", "CLOSED", "CONTAINER", true, "txtSealNo", nullptr},
    {"Shipment", "OPEN", "SHIPMENT", false, "txtBookingRef", "cmdShipmentClose"},
    {"AirWaybill", "CLOSED", "HEADER", true, "txtIATAcode", nullptr},
    {"AirWaybill", "CLOSED", "HEADER", true, "cboConsignee", nullptr},
    {"AirWaybill", "DATA ENTRY", "HEADER", false, "txtIATAcode", "cmdClose"},
    {"ReturnsAdvice", "CLOSED", "HEADER", true, "txtContact", nullptr},
    {"ReturnsAdvice", "CLOSED", "HEADER", true, "cmdClose", nullptr},
    {"ReturnsAdvice", "RELEASED", "HEADER", true, "txtDlvr_to", "cmdClose"},
    {"ReturnsAdvice", "RELEASED", "DETAIL", true, "cboGrade", nullptr},
    {"ReturnsAdvice", "DATA ENTRY", "HEADER", false, "txtContact", nullptr},
    {"DebitNote", "CLOSED", "DETAIL", true, "txtBillDetail", nullptr},
    // Posted, its texts still take a change from a user of level 50 (the one signed on).
    {"DebitNote", "CLOSED", "HEADER", false, "txtRemarks", nullptr},
    {"DebitNote", "DATA ENTRY", "DETAIL", false, "txtBillDetail", nullptr},
    // Only a WAITING count takes counts.
    {"StockCount", "POSTED", "PG1", true, "txtCountQty", nullptr},
    {"StockCount", "CLOSED", "PG2", true, "txtRemark", nullptr},
    {"StockCount", "CANCELLED", "PG1", true, "txtCountQty", nullptr},
    {"StockCount", "WAITING", "PG1", false, "txtCountQty", nullptr},
    // A transfer order past DATA ENTRY takes no change; its stock query (a read) stays.
    {"Transfer", "RELEASED", "HEADER", true, "cboWhseDest", nullptr},
    {"Transfer", "CLOSED", "HEADER", true, "txtRemark", nullptr},
    {"Transfer", "PICKING", "DETAIL", true, "txtQty", "cmdStockQuery"},
    {"Transfer", "DATA ENTRY", "HEADER", false, "txtRemark", "cmdProcess"},
    {"Transfer", "DATA ENTRY", "DETAIL", false, "txtQty", "cmdStockQuery"},
    // A payable released (WAITING), or closed for level 50 and over, takes
    // header texts but no line, nor another creditor; closed, below level 50, nothing.
    {"Payable", "WAITING", "DETAIL", true, "txtQty", nullptr},
    {"Payable", "WAITING", "HEADER", false, "txtRemark", "cmdReverse"},
    {"Payable", "CLOSED", "DETAIL", true, "txtQty", nullptr},
    {"Payable", "CLOSED", "HEADER", false, "txtContact", nullptr},
    {"PayableLevel40", "CLOSED", "HEADER", true, "txtRemark", nullptr},
    {"PayableLevel40", "CLOSED", "HEADER", true, "txtDocRef", nullptr},
    {"PayableLevel40", "WAITING", "HEADER", false, "txtRemark", "cmdReverse"},
    {"Payable", "DATA ENTRY", "DETAIL", false, "txtQty", nullptr},
    // A CLOSED billing reference takes no activity nor computation; Reopen stays.
    {"BillingReference", "CLOSED", "MAINTAIN", true, "txtDescription", nullptr},
    {"BillingReference", "CLOSED", "COMPUTE", true, "cmdComputeBillable", nullptr},
    {"BillingReference", "CLOSED", "DEBIT", true, "txtDescription", "cmdBillRefReopen"},
    {"BillingReference", "WAITING", "MAINTAIN", false, "txtDescription", nullptr},
};

TEST_F(ClosedDocumentsDbTest, ADocumentTheDatabaseNoLongerChangesShowsLockedAndItsSaveSendsNothing)
{
    // The cases share one sign-on and one main frame, so whatever a case changes, such as the
    // level or a document's status, is still there for the next unless it is set again. The trace
    // tells which row a failure belongs to.
    for (const Case &c : kCases) {
        const std::string trace = std::string(c.screen) + " " + c.status + " " + c.page;
        SCOPED_TRACE(trace);
        const DocScreen &s = screens().at(c.screen);
        Current_Login()->AccessLvl = 50;
        s.prepare(*testDb, QString::fromLatin1(c.status));
        // A failed ASSERT inside prepare has only left its helper, so the test has to stop itself
        // here.
        if (HasFatalFailure())
            return;
        QWidget *form = Open_Screen(QString::fromLatin1(s.form), QString::fromLatin1(s.option), QStringLiteral("Test"), {});
        QCoreApplication::processEvents();
        // Later lines, and the loaders, use this cast without checking it again.
        ASSERT_NE(dynamic_cast<FormBase *>(form), nullptr);
        s.load(form, *testDb);
        QCoreApplication::processEvents();
        showPage(form, c.page);
        // The document is the one shown, in the state put (a posted debit note owed shows OUTSTANDING).
        QString shown;
        // Tells a screen that has no status box from one whose status box is empty: the first
        // skips the comparison, the second fails it.
        bool statusShown = false; // Stock Count Entry shows no status
        // The first box with text wins. If txtStatus exists but is empty, lblStatus is still
        // tried; once a text is found the other name is passed over.
        for (const char *name : {"txtStatus", "lblStatus"})
            if (QWidget *status = box(form, name); status && shown.isEmpty()) {
                shown = controlText(status).trimmed();
                statusShown = true;
            }
        if (std::string(c.screen) != "DebitNote" && statusShown)
            ASSERT_EQ(shown, QString::fromLatin1(c.status)) << boxes().toStdString();

        QWidget *refused = box(form, c.refused);
        ASSERT_NE(refused, nullptr) << c.refused;
        // For PO RELEASED on HEADER, locked is true: txtSupplier must take no typing and Save must
        // be greyed, while txtVessel, named as still taken, must be open. For PO WAITING locked is
        // false, so txtSupplier must be open and Save enabled.
        EXPECT_EQ(takesNoTyping(refused), c.locked) << c.refused << " | " << boxes().toStdString();
        // Save follows the locked flag even where a box stays open, as with txtVessel on a
        // RELEASED purchase order.
        EXPECT_EQ(frame->isButtonEnabled(QStringLiteral("cmdSave")), !c.locked) << boxes().toStdString();
        if (c.stillTaken) {
            QWidget *kept = box(form, c.stillTaken);
            ASSERT_NE(kept, nullptr) << c.stillTaken;
            // The name may be a box or a button; for a button this means neither locked nor
            // disabled.
            EXPECT_FALSE(takesNoTyping(kept)) << c.stillTaken << " stays open";
        }
        if (c.locked) {
            // Every box locked looks so: grey, neither white nor the window's own colour.
            EXPECT_EQ(lockedBoxesLookingOpen(form), QStringList());
            // Delete (the document's or its line's) is greyed as Save is.
            EXPECT_FALSE(frame->isButtonEnabled(QStringLiteral("cmdDelete")));
            // Save and Delete by their keys, though greyed: nothing is sent, nothing said.
            for (const auto command : {&FormBase::cmdSave, &FormBase::cmdDelete}) {
                // Both records are emptied before each command, so neither the calls made while
                // loading nor the results of Save are counted against Delete.
                messages.clear();
                recorder->clear();
                (dynamic_cast<FormBase *>(form)->*command)();
                // The calls are joined into the failure text, so a failure shows what was sent and
                // not merely that something was.
                EXPECT_TRUE(recorder->calls().isEmpty()) << recorder->calls().join(u'\n').toStdString();
                EXPECT_TRUE(messages.texts().isEmpty()) << boxes().toStdString();
            }
        }
        form->close();
        // A form closed may be set to delete itself later, and processEvents() alone does not
        // ensure that such deletes are carried out. Sending them here keeps the old form from
        // living on into the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Clear gives back what a locked document locked: the next document typed
// takes changes at once.
TEST_F(ClosedDocumentsDbTest, ClearAfterALockedDocumentOpensTheBoxesAgain)
{
    for (const char *name : {"PO", "SO", "OwnerTransfer", "BillOfLading", "CreditNote", "Shipment", "AirWaybill",
                             "ReturnsAdvice", "Transfer", "Payable"}) {
        SCOPED_TRACE(name);
        const DocScreen &s = screens().at(name);
        // Each screen listed here is put in CLOSED, including Payable, whose prepare also sets the
        // group's level to 50.
        s.prepare(*testDb, QStringLiteral("CLOSED"));
        QWidget *form = Open_Screen(QString::fromLatin1(s.form), QString::fromLatin1(s.option), QStringLiteral("Test"), {});
        QCoreApplication::processEvents();
        ASSERT_NE(dynamic_cast<FormBase *>(form), nullptr);
        s.load(form, *testDb);
        // One box per screen that is locked in the CLOSED state. Payable is probed on txtQty, a
        // line box, because a closed payable keeps its header texts open at level 50. A screen
        // added to the list above needs an entry here, as at() throws without one.
        static const std::map<std::string, const char *> probes{
            {"PO", "txtSupplier"}, {"SO", "txtCustPO"}, {"OwnerTransfer", "txtRemark"}, {"BillOfLading", "txtVessel"},
            {"CreditNote", "txtContact"}, {"Shipment", "txtBookingRef"},
            {"AirWaybill", "txtIATAcode"}, {"ReturnsAdvice", "txtContact"}, {"Transfer", "txtRemark"},
            {"Payable", "txtQty"}};
        const char *probe = probes.at(name);
        // Checked before Clear, since a box that had been open from the start would make the check
        // after it prove nothing.
        ASSERT_TRUE(takesNoTyping(box(form, probe))) << boxes().toStdString();
        dynamic_cast<FormBase *>(form)->cmdClear();
        QCoreApplication::processEvents();
        EXPECT_FALSE(takesNoTyping(box(form, probe)));
        // Save is tested apart from the box, because a lock greys the main frame's button as well
        // as the form's own boxes.
        EXPECT_TRUE(frame->isButtonEnabled(QStringLiteral("cmdSave")));
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A locked document's line page, no line chosen: every line box is locked
// and empty like the rest, none showing a value of no line: a new line's
// default (a purchase order's required date, a sales order line's GST, a
// receipt line's order, a return's grade, a debit note's Billing Group) is
// no value the document stores. The line boxes are those the lock holds on
// the page shown, and those the screen keeps open on the locked document
// (a sales order line's UDFs). Every menu screen whose documents lock and
// that has a page of lines.
TEST_F(ClosedDocumentsDbTest, ALockedLinePageWithNoLineChosenShowsEveryLineBoxEmpty)
{
    const struct
    {
        // lineFrame names the container whose boxes are examined, so header boxes do not come into
        // the result. A screen with two line pages has a row for each, as BillOfLading does with
        // fraDetail and fraCharge.
        const char *screen, *status, *page, *lineFrame;
        // The line boxes the screen keeps open on the locked document.
        const char *keptOpen;
    } cases[] = {{"PO", "RELEASED", "DETAIL", "fraDetail", ""},
                 {"PO", "CLOSED", "DETAIL", "fraDetail", ""},
                 {"SO", "PICKING", "DETAIL", "fraDetail", "cboCustomLot,txtUDF1,txtUDF2,txtUDF3,txtUDF4,txtUDF5,txtUDF6"},
                 {"SO", "CLOSED", "DETAIL", "fraDetail", "cboCustomLot,txtUDF1,txtUDF2,txtUDF3,txtUDF4,txtUDF5,txtUDF6"},
                 {"Receipt", "COMPLETED", "DETAIL", "fraDetailSub", ""},
                 {"OwnerTransfer", "CLOSED", "DETAIL", "fraDetail", ""},
                 {"BillOfLading", "CLOSED", "DETAIL", "fraDetail", ""},
                 {"BillOfLading", "CLOSED", "CHARGE", "fraCharge", ""},
                 {"CreditNote", "CLOSED", "DETAIL", "fraDetail", ""},
                 {"DebitNote", "CLOSED", "DETAIL", "fraDetail", ""},
                 {"Shipment", "CLOSED", "CONTAINER", "fraContainer", ""},
                 {"AirWaybill", "CLOSED", "DETAIL", "fraDetail", ""},
                 {"AirWaybill", "CLOSED", "OTHER", "fraOthers", ""},
                 {"ReturnsAdvice", "RELEASED", "DETAIL", "fraDetail", ""},
                 {"ReturnsAdvice", "CLOSED", "DETAIL", "fraDetail", ""},
                 {"StockCount", "POSTED", "PG1", "fraCountEntry", ""},
                 {"Transfer", "PICKING", "DETAIL", "fraDetail", ""},
                 {"Transfer", "CLOSED", "DETAIL", "fraDetail", ""},
                 {"BillingReference", "CLOSED", "MAINTAIN", "fraMaintain", ""},
                 // a payable's new line offered EA and 1 on a released or closed payable
                 {"Payable", "WAITING", "DETAIL", "fraDetail", ""},
                 {"Payable", "CLOSED", "DETAIL", "fraDetail", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.status + " " + c.page);
        const DocScreen &s = screens().at(c.screen);
        Current_Login()->AccessLvl = 50;
        s.prepare(*testDb, QString::fromLatin1(c.status));
        if (HasFatalFailure())
            return;
        QWidget *form = Open_Screen(QString::fromLatin1(s.form), QString::fromLatin1(s.option), QStringLiteral("Test"), {});
        QCoreApplication::processEvents();
        ASSERT_NE(dynamic_cast<FormBase *>(form), nullptr);
        s.load(form, *testDb);
        QCoreApplication::processEvents();
        // Has to come before the boxes are gathered: those on a page not in front would count as
        // hidden and be passed over.
        showPage(form, c.page);
        QWidget *lines = box(form, c.lineFrame);
        ASSERT_NE(lines, nullptr);
        // SkipEmptyParts turns "" into an empty list; otherwise it would hold one empty name, and
        // that would match a box without an object name.
        const QStringList keptOpen = QString::fromLatin1(c.keptOpen).split(u',', Qt::SkipEmptyParts);
        // The two lists collect different failures: open holds boxes that take typing though not
        // expected to, shown holds boxes with a value. Checking them after the loop reports a
        // page's failures together.
        QStringList shown, open;
        for (QWidget *w : lines->findChildren<QWidget *>()) {
            bool readOnly = false;
            const bool lineBox = typingBoxState(w, &readOnly) || qobject_cast<QComboBox *>(w);
            // The line edit inside a combo is skipped so that one combo is not counted twice.
            if (!lineBox || !w->isVisibleTo(form) || qobject_cast<QComboBox *>(w->parentWidget()))
                continue;
            // (a box read-only of its own, a total of the note, is no line box)
            if (!takesNoTyping(w) && !keptOpen.contains(w->objectName()))
                open << w->objectName();
            // Looks at boxes the screen has locked and at those still open, and so leaves out a
            // box that is read-only or disabled without a lock. On a closed sales order txtUDF1 is
            // open and allowed to be, but holding "X" it would be listed as "txtUDF1=X".
            if ((isControlLocked(w) || !takesNoTyping(w)) && !controlText(w).trimmed().isEmpty())
                shown << w->objectName() + u'=' + controlText(w);
        }
        EXPECT_EQ(open, QStringList()) << "line boxes open on a locked document";
        EXPECT_EQ(shown, QStringList()) << "line boxes showing a value with no line chosen";
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// What the line entry shows after Clear is the same whether the document
// cleared was locked or not: the boxes a locked document emptied take a new
// line's defaults back (a purchase order line's required date, a return's
// grade, a container's type), as after an open one.
TEST_F(ClosedDocumentsDbTest, ClearAfterALockedDocumentGivesANewLineItsDefaults)
{
    const struct
    {
        // open and locked are the two states in which the same document is loaded and cleared;
        // lineFrame is the container whose texts are then compared.
        const char *screen, *open, *locked, *lineFrame;
    } cases[] = {{"PO", "WAITING", "CLOSED", "fraDetail"},
                 {"SO", "DATA ENTRY", "CLOSED", "fraDetail"},
                 {"Receipt", "DATA ENTRY", "COMPLETED", "fraDetailSub"},
                 {"ReturnsAdvice", "DATA ENTRY", "CLOSED", "fraDetail"},
                 {"OwnerTransfer", "DATA ENTRY", "CLOSED", "fraDetail"},
                 {"CreditNote", "DATA ENTRY", "CLOSED", "fraDetail"},
                 {"DebitNote", "DATA ENTRY", "CLOSED", "fraDetail"},
                 {"Transfer", "DATA ENTRY", "CLOSED", "fraDetail"},
                 {"Shipment", "OPEN", "CLOSED", "fraContainer"},
                 {"Payable", "DATA ENTRY", "CLOSED", "fraDetail"}};
    // The line boxes' texts after the document in that state was loaded and cleared.
    const auto clearedAfter = [this](const DocScreen &s, const char *status, const char *lineFrame) {
        s.prepare(*testDb, QString::fromLatin1(status));
        QWidget *form = Open_Screen(QString::fromLatin1(s.form), QString::fromLatin1(s.option), QStringLiteral("Test"), {});
        QCoreApplication::processEvents();
        QStringList shown;
        // The lambda returns a value, and the ASSERT macros cannot be used in such a function, so
        // a marker text is returned instead.
        if (!dynamic_cast<FormBase *>(form))
            return shown << QStringLiteral("no form");
        s.load(form, *testDb);
        QCoreApplication::processEvents();
        // Clear is run on the loaded document in both states; what is read afterwards is the entry
        // for a new line and not the document's own lines.
        dynamic_cast<FormBase *>(form)->cmdClear();
        QCoreApplication::processEvents();
        QWidget *lines = box(form, lineFrame);
        // A missing frame gives an empty loop and so an empty result, which the emptiness check in
        // the loop over the cases reports.
        for (QWidget *w : lines ? lines->findChildren<QWidget *>() : QList<QWidget *>()) {
            bool readOnly = false;
            // Visibility is asked relative to the frame and not the form, because no page is
            // brought to the front here and the line page may be behind another. Boxes hidden
            // within the frame itself are still left out.
            if ((typingBoxState(w, &readOnly) || qobject_cast<QComboBox *>(w)) && w->isVisibleTo(lines)
                && !qobject_cast<QComboBox *>(w->parentWidget()))
                shown << w->objectName() + u'=' + controlText(w);
        }
        // The form is closed and its deferred delete sent before returning, so the second run of a
        // pair opens its screen afresh instead of meeting what the first one left.
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return shown;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screen);
        Current_Login()->AccessLvl = 50;
        const DocScreen &s = screens().at(c.screen);
        // The open state runs first and supplies the expected texts, so no default has to be
        // written into the test. For PO this compares the boxes after WAITING with those after
        // CLOSED, as "name=text" entries in the order the frame holds them.
        const QStringList afterOpen = clearedAfter(s, c.open, c.lineFrame);
        const QStringList afterLocked = clearedAfter(s, c.locked, c.lineFrame);
        // Two empty lists would compare equal, so this makes sure that boxes were really read.
        EXPECT_FALSE(afterOpen.isEmpty());
        EXPECT_EQ(afterLocked, afterOpen);
    }
}

} // namespace
