// Lists beside a record's boxes on the real database: the list's current
// (highlighted) row is always the row of the record the boxes show, and no
// row is current (nor left bold) while they show none. Each screen is walked
// through the same steps: opened, a record shown (typed or clicked), saved,
// cleared; after each step the list is checked once the screen's own step is
// over.
#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "core/FormBase.h"
#include "core/ScreenFramework.h"
#include "core/ScreenPage.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "finance/BillingEntryPages.h"
#include "finance/frmK7VBillingEntry.h"
#include "inventory/frmStockCount.h"
#include "master/frmSupplier.h"
#include "transport/AirWaybillPages.h"
#include "transport/frmBillOfLading.h"
#include "pickers/PickerSession.h"
#include "support/KeyDocuments.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using namespace wms;
using namespace wms::test;

namespace shown_record_list {

using Step = std::function<void(FormBase *, QWidget *)>;

// A screen with a list beside its record: how it opens (the boxes that make
// the list), the list, the key a list row names and the key the boxes show,
// and the steps that show a record and change it before the save.
struct ListScreen
{
    // Serves as the test's name as well, with everything but letters and digits dropped, so two
    // rows must still differ after that.
    const char *name;
    const char *form, *option;
    // Must leave the list filled and the screen on the page that holds it. It may also create the
    // records it needs.
    Step open;
    const char *grid;
    // Must give the same text as shownKey for the same record, since the two are compared as
    // strings. Column positions differ between the screens.
    std::function<QString(const FlexGrid *, int row)> rowKey;
    // An empty text means that no record is shown, and the check then expects no current row. It
    // must therefore be empty whenever the boxes hold no record, even if part of the key remains.
    std::function<QString(QWidget *)> shownKey;
    // Runs twice, the second time after Clear, so it must also work from an emptied screen.
    Step show;
    // Puts in what the save needs to go through. It may do nothing, and the record is then saved
    // as shown.
    Step change;
    const char *modeTag = nullptr; // the mode the menu opens the screen in
};

// googletest prints a parameter through this operator, and would print the raw bytes of the struct
// without it. It is found through the type's namespace, so it has to stay in the same one.
std::ostream &operator<<(std::ostream &out, const ListScreen &s) { return out << s.name; }

// A missing box reads as empty, the same as a box with nothing in it. The walk catches a misspelt
// key box later, when it asserts that a key is shown.
QString boxText(QWidget *form, const char *name)
{
    auto *w = form->findChild<QWidget *>(QString::fromLatin1(name));
    return w ? controlText(w).trimmed() : QString();
}

// Enters the key by real key presses, so the combo's own key handling runs, which setting the text
// would not do.
void typeKeyAndEnter(QWidget *form, const char *combo, const QString &key)
{
    auto *box = ctl<QComboBox>(form, combo);
    ASSERT_TRUE(box && box->lineEdit());
    // The old text is selected so that the first key press replaces it; otherwise the new key
    // would be added to what is there.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), key);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    // Lets anything that the Return key queued finish, so the steps that follow find the document
    // read.
    QCoreApplication::processEvents();
}

// A row of the list other than the first (a first row current by chance proves nothing).
int laterRow(const FlexGrid *grid) { return grid->Rows() > 2 ? 2 : 1; }

// A call sent as its screen sends it, by the signed-on user; it must be done.
void sendDone(const Procedure_Call_Text &call)
{
    // The answer of the procedure is read and checked here, so a refused call shows its own
    // message instead of a puzzling short list later. The assertion leaves just this function,
    // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call.text()));
    ASSERT_TRUE(answer.done(true)) << call.text().toStdString() << ": " << answer.sqlmsg.toStdString();
}

// A later row of the list clicked (the list must hold one).
Step clickLaterRow(const char *grid)
{
    // The pointer itself is captured, not the text, so the name must outlive the step. The string
    // literals passed in this table do.
    return [grid](FormBase *, QWidget *f) {
        auto *list = ctl<FlexGrid>(f, grid);
        ASSERT_GT(list->Rows(), 1) << grid << ": no lines listed";
        // Rows() counts the heading. With three lines it is 4 and row 2 is clicked; with a single
        // line it is 2 and row 1 is clicked.
        clickGridRow(list, laterRow(list));
    };
}

Step typeInto(const char *box, const char *text)
{
    // Both pointers are kept until the step runs, so they too must be literals or otherwise live
    // as long as the table.
    return [box, text](FormBase *, QWidget *f) { setControlText(ctl<QWidget>(f, box), QString::fromLatin1(text)); };
}

std::function<QString(const FlexGrid *, int)> column(int col)
{
    // Trimmed as boxText trims, so padding in the cell or the box does not make equal keys differ.
    return [col](const FlexGrid *g, int r) { return g->TextMatrix(r, col).trimmed(); };
}

std::function<QString(QWidget *)> shownIn(const char *box)
{
    return [box](QWidget *f) { return boxText(f, box); };
}

// One overload for each page type lets pageLineKey stay a single template, although the air
// waybill page names its key lineNo. A new page type needs its own overload here.
QString lineKeyOf(const BillOfLadingPackagePage *page) { return page->lineKey().trimmed(); }
QString lineKeyOf(const BillOfLadingChargePage *page) { return page->lineKey().trimmed(); }
QString lineKeyOf(const AirWaybillLinesPage *page) { return page->lineNo().trimmed(); }

// The key of the line a page shows (kept from the row clicked, not in a box).
template <typename Page>
std::function<QString(QWidget *)> pageLineKey()
{
    // Takes the first page of the wanted type under the form. Where there is none it returns an
    // empty text, which the check reads as no line shown.
    return [](QWidget *f) {
        // (A page class need not declare its own meta-object: found by its type.)
        for (const ScreenPage *page : f->findChildren<ScreenPage *>())
            if (const auto *ofType = dynamic_cast<const Page *>(page))
                return lineKeyOf(ofType);
        return QString();
    };
}

// The documents made for a walk, by the signed-on user on the walk's database.
QString &madeKey()
{
    // Written by an open step and read again by later steps of the same walk. The walks that need
    // a document overwrite it, so a value must not be relied on from one walk to the next.
    static QString key;
    return key;
}

// A master screen whose list opens filled, its code in the list's first
// column: a listed record clicked and saved as shown.
ListScreen master(const char *name, const char *form, const char *option, const char *grid, const char *keyBox)
{
    // The list is filled by opening the screen, so open does nothing, and change does nothing
    // either. The save then tests that writing back an unchanged record keeps its row current.
    return {name, form, option, [](FormBase *, QWidget *) {}, grid,
            [](const FlexGrid *g, int r) { return g->TextMatrix(r, 0).trimmed(); },
            [keyBox](QWidget *f) { return boxText(f, keyBox); },
            [grid](FormBase *, QWidget *f) {
                auto *list = ctl<FlexGrid>(f, grid);
                // At least one record below the heading is needed; otherwise laterRow would give
                // row 1 of a list that has none.
                ASSERT_GT(list->Rows(), 1) << "records listed";
                clickGridRow(list, laterRow(list));
            },
            [](FormBase *, QWidget *) {}};
}

const std::vector<ListScreen> &listScreens()
{
    // Built once, at the first call. The rows hold just names and closures, so no screen is opened
    // and no call is sent until a walk runs its steps.
    static const std::vector<ListScreen> rows = {
        master("Clients", "frmClient", "mnuClients", "Grid", "txtClientCode"),
        master("Companies", "frmK7VCompany", "mnuCompanyProfile", "Grid", "txtCompanyCode"),
        master("Entities", "frmEntity", "mnuEntity", "Grid", "txtEntityCode"),
        master("Users", "frmUserProfile", "mnuAdminUsers", "grdUser", "txtUserID"),
        master("User Groups", "frmUserGroup", "mnuAdminGroup", "grdGroup", "txtGroupID"),
        {"Suppliers", "frmSupplier", "mnuSupplier",
         [](FormBase *, QWidget *f) {
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
             // The click routine follows the text, so the list is built for ACME.
             static_cast<frmSupplier *>(f)->cboClient_Click();
         },
         "Grid", [](const FlexGrid *g, int r) { return g->TextMatrix(r, 0).trimmed(); },
         [](QWidget *f) { return boxText(f, "txtSupplierCode"); },
         // The code of a listed supplier typed and read.
         [](FormBase *form, QWidget *f) {
             // The key is taken from the list itself, so it is sure to be listed. The row is not
             // clicked: the code is typed and read with cmdGet, and the list has to move to that
             // row by itself.
             auto *grid = ctl<FlexGrid>(f, "Grid");
             ASSERT_GT(grid->Rows(), 1) << "ACME's suppliers listed";
             setControlText(ctl<QWidget>(f, "txtSupplierCode"), grid->TextMatrix(laterRow(grid), 0).trimmed());
             form->cmdGet();
         },
         [](FormBase *, QWidget *f) { setControlText(ctl<QWidget>(f, "txtPhone"), QStringLiteral("6123 4567")); }},
        {"Purchase Order lines", "frmPOEntry", "mnuEditPO",
         [](FormBase *, QWidget *f) {
             // Client, order, page: the order is looked up under its client, and the detail page
             // is chosen once the order has been read.
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
             typeKeyAndEnter(f, "cboOrder", QStringLiteral("PO-1001"));
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("DETAIL"));
         },
         "grdOrder", [](const FlexGrid *g, int r) { return g->TextMatrix(r, 0).trimmed(); },
         [](QWidget *f) { return boxText(f, "txtLine"); },
         [](FormBase *, QWidget *f) {
             auto *grid = ctl<FlexGrid>(f, "grdOrder");
             ASSERT_GT(grid->Rows(), 1) << "PO-1001's lines listed";
             // Takes the last line, not laterRow. With two lines both come to row 2; with more,
             // the last one is further down.
             clickGridRow(grid, grid->Rows() - 1);
         },
         [](FormBase *, QWidget *f) {
             setControlText(ctl<QWidget>(f, "txtUDF1"), QStringLiteral("checked"));
             // An owner that is one of ACME's customers (the demo line names the client itself).
             ctl<QComboBox>(f, "cboCustomer")->setEditText(QStringLiteral("FAIRMART"));
         }},
        // A line saved leaves a new line in the boxes (the item kept for it).
        {"Sales Order lines", "frmSOEntry", "mnuEditSO",
         [](FormBase *, QWidget *f) {
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
             // This order must hold at least two lines, because the show step insists on more than
             // a heading and one line.
             typeKeyAndEnter(f, "cboOrder", QStringLiteral("PLAN-0002"));
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("DETAIL"));
         },
         "grdSales", [](const FlexGrid *g, int r) { return g->TextMatrix(r, 0).trimmed(); },
         [](QWidget *f) { return boxText(f, "txtLineNo"); },
         [](FormBase *, QWidget *f) {
             auto *grid = ctl<FlexGrid>(f, "grdSales");
             // More than two rows means at least two lines, so laterRow is sure to give row 2 and
             // not fall back to the first line.
             ASSERT_GT(grid->Rows(), 2) << "PLAN-0002's lines listed";
             clickGridRow(grid, laterRow(grid));
         },
         [](FormBase *, QWidget *f) { setControlText(ctl<QWidget>(f, "txtLineRemark"), QStringLiteral("checked")); }},
        {"Receipt lines", "frmReceipt", "mnuIncoming",
         [](FormBase *, QWidget *f) {
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
             // The Receipt Costing walk further down opens the same receipt on another page and in
             // another mode.
             typeKeyAndEnter(f, "cboReceiptNo", QStringLiteral("RC00000001"));
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("DETAIL"));
         },
         "Grid", [](const FlexGrid *g, int r) { return g->TextMatrix(r, 0).trimmed(); },
         [](QWidget *f) { return boxText(f, "txtLineNo"); },
         [](FormBase *, QWidget *f) {
             auto *grid = ctl<FlexGrid>(f, "Grid");
             ASSERT_GT(grid->Rows(), 2) << "RC00000001's lines listed";
             clickGridRow(grid, laterRow(grid));
         },
         [](FormBase *, QWidget *f) { setControlText(ctl<QWidget>(f, "txtLineRemark"), QStringLiteral("checked")); }},
        {"Stock Count Entry", "frmStockCount", "mnuStockCountEntry",
         [](FormBase *, QWidget *f) {
             ctl<QComboBox>(f, "cboClient")->setEditText(QStringLiteral("CORAL"));
             // The leave routine is called by hand, after the text is set, so it finds CORAL in
             // the box.
             static_cast<frmStockCount *>(f)->cboClient_LostFocus();
         },
         "Grid", [](const FlexGrid *g, int r) { return g->TextMatrix(r, g->Cols() - 1).trimmed(); },
         [](QWidget *f) { return boxText(f, "txtLineNo"); },
         [](FormBase *, QWidget *f) {
             // In this list the line number is in the last column, reached as Cols() - 1, so
             // rowKey differs from that of the other line lists.
             auto *grid = ctl<FlexGrid>(f, "Grid");
             ASSERT_GT(grid->Rows(), 1) << "the location's count lines listed";
             clickGridRow(grid, laterRow(grid));
         },
         [](FormBase *, QWidget *f) { setControlText(ctl<QWidget>(f, "txtCountQty"), QStringLiteral("3")); }},
        // ACME's November computed, its lines kept on Maintenance.
        {"Billable Services Maintenance", "frmK7VBillingEntry", "mnuBillableService",
         [](FormBase *, QWidget *f) {
             auto *form = static_cast<frmK7VBillingEntry *>(f);
             setControlText(ctl<QWidget>(f, "cboCompany"), QStringLiteral("VANTREL"));
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
             // The period covers 1 to 30 November 2026. It is set with the company, the client and
             // the service types before the computation, which works from them.
             form->setPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
             for (int box : {0, 1, 2})
                 ctl<QCheckBox>(f, QStringLiteral("chkServiceType(%1)").arg(box).toLatin1().constData())->setChecked(true);
             form->computePage()->cmdComputeBillable_Click();
             // Without a bill reference the computation has produced nothing to maintain, so the
             // walk stops here and not at an empty list on the next page.
             ASSERT_FALSE(form->billRef().isEmpty());
             form->chooseTab(QStringLiteral("MAINTAIN"));
         },
         "Grid",
         [](const FlexGrid *g, int r) { return g->TextMatrix(r, 1).trimmed() + u'/' + g->TextMatrix(r, 3).trimmed(); },
         [](QWidget *f) {
             const QString line = boxText(f, "txtLine");
             return line.isEmpty() ? QString() : boxText(f, "txtRef") + u'/' + line;
         },
         [](FormBase *, QWidget *f) {
             auto *grid = ctl<FlexGrid>(f, "Grid");
             ASSERT_GT(grid->Rows(), 1) << "the month's lines listed";
             clickGridRow(grid, laterRow(grid));
         },
         [](FormBase *, QWidget *f) { setControlText(ctl<QWidget>(f, "txtDescription"), QStringLiteral("Checked by hand")); }},
        // The lines whose key is not a line number the screen numbers.
        {"Credit Note lines", "frmK7VNoteCredit", "mnuCreditNote",
         [](FormBase *, QWidget *f) {
             setControlText(ctl<QWidget>(f, "cboCompany"), QStringLiteral("VANTREL"));
             // The note must be in the demo data with at least one line, since clickLaterRow
             // asserts that one is listed.
             typeKeyAndEnter(f, "cboCreditNote", QStringLiteral("CN00000001"));
             chooseTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("DETAIL"));
         },
         "Grid", column(0), shownIn("cboLineNo"), clickLaterRow("Grid"), typeInto("txtBillDetail", "Checked by hand")},
        // The documents outstanding of the voucher's payer: the one the boxes post to.
        {"Bank Receipts outstanding", "frmK7VBankTrx", "mnuBankUpdateReceipt",
         [](FormBase *, QWidget *f) {
             // A document made for this walk keeps the save from depending on what other cases did
             // to a shared voucher. An empty key means it could not be made.
             madeKey() = KeyDocuments::fresh(QStringLiteral("bankReceipt"));
             ASSERT_FALSE(madeKey().isEmpty());
             // The company typed and left: its banks are listed for the voucher.
             QApplication::setActiveWindow(f->window());
             auto *company = ctl<QComboBox>(f, "cboCompany");
             company->setFocus(Qt::OtherFocusReason);
             company->lineEdit()->selectAll();
             QTest::keyClicks(company->lineEdit(), QStringLiteral("VANTREL"));
             // Moving the focus on is what makes the company box lose it. The events are run
             // before the voucher number is typed, so whatever the leaving starts comes first.
             ctl<QWidget>(f, "cboPaymentRef")->setFocus(Qt::OtherFocusReason);
             QCoreApplication::processEvents();
             typeKeyAndEnter(f, "cboPaymentRef", madeKey());
         },
         "Grid", column(0), shownIn("txtRef"),
         [](FormBase *form, QWidget *f) {
             // A Clear empties the voucher: it is read again.
             if (ctl<FlexGrid>(f, "Grid")->Rows() < 2)
                 typeKeyAndEnter(f, "cboPaymentRef", madeKey());
             // clickLaterRow returns a step; it is built and run at once, with the same form and
             // widget.
             clickLaterRow("Grid")(form, f);
         },
         typeInto("txtRemark", "Checked by hand"), "g_fBankReceipt"},
        {"Charter cargo lines", "frmPsgrCharter", "mnuPsgrCharter",
         [](FormBase *, QWidget *f) {
             madeKey() = KeyDocuments::fresh(QStringLiteral("charterTrip"));
             ASSERT_FALSE(madeKey().isEmpty());
             // Three lines are added, so the list has more than one to choose from and the line
             // clicked is not its first. The loop stops at the first call that is refused.
             for (const char *line : {"C1", "C2", "C3"})
                 ASSERT_NO_FATAL_FAILURE(sendDone(Procedure_Call_Text(QStringLiteral("trip_detail_charter_update"))
                                                      .arg(signedOnUserId(), TypeCode::C)
                                                      .arg(madeKey(), TypeCode::C)
                                                      .arg(QStringLiteral("GOODS"), TypeCode::C)
                                                      .arg(QString::fromLatin1(line), TypeCode::C)
                                                      .arg(QStringLiteral("Pump parts"), TypeCode::C)
                                                      .arg(QString(), TypeCode::C)
                                                      .arg(QStringLiteral("2"), TypeCode::C)
                                                      .arg(QString(), TypeCode::C)
                                                      .arg(QStringLiteral("40"), TypeCode::C)
                                                      .arg(QString(), TypeCode::C)
                                                      .arg(QString(), TypeCode::C)
                                                      .arg(QString(), TypeCode::C)));
             // The trip is read after the lines are stored, because a list read earlier would not
             // hold them.
             typeKeyAndEnter(f, "cboTripNo", madeKey());
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("GOODS"));
         },
         "Grid", column(0), shownIn("txtLine"), clickLaterRow("Grid"), typeInto("txtDriver", "Adam Ng")},
        {"Bill of Lading packages", "frmBillOfLading", "mnuBillOfLading",
         [](FormBase *, QWidget *f) {
             // A line is added to the demo bill through the procedure, so that the list has a line
             // beyond those it starts with. This comes before the bill is read, and so the list
             // includes it.
             ASSERT_NO_FATAL_FAILURE(sendDone(Procedure_Call_Text(QStringLiteral("bill_lading_detail_update"))
                                                  .arg(QStringLiteral("DEMO-BL1"), TypeCode::C)
                                                  .arg(QString(), TypeCode::C)
                                                  .arg(QStringLiteral("STYLEHUB / 2-2"), TypeCode::C)
                                                  .arg(QStringLiteral("1 carton caps"), TypeCode::C)
                                                  .arg(QStringLiteral("3"), TypeCode::N)
                                                  .arg(QStringLiteral("0.02"), TypeCode::N)
                                                  .arg(signedOnUserId(), TypeCode::C)));
             // The page keeps the key of its line to itself, so this row and the two like it ask
             // the page object and not a box.
             typeKeyAndEnter(f, "cboBillLading", QStringLiteral("DEMO-BL1"));
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("DETAIL"));
         },
         "Grid", column(0), pageLineKey<BillOfLadingPackagePage>(), clickLaterRow("Grid"),
         typeInto("txtWeight", "4.5")},
        {"Bill of Lading charges", "frmBillOfLading", "mnuBillOfLading",
         [](FormBase *, QWidget *f) {
             // Works on the same bill as the packages walk, but on its charges. The charge is
             // stored first, then the bill is read and the page chosen.
             ASSERT_NO_FATAL_FAILURE(sendDone(Procedure_Call_Text(QStringLiteral("bill_lading_charge_update"))
                                                  .arg(QStringLiteral("DEMO-BL1"), TypeCode::C)
                                                  .arg(QStringLiteral("CORAL"), TypeCode::C)
                                                  .arg(QString(), TypeCode::C)
                                                  .arg(QStringLiteral("Terminal handling"), TypeCode::C)
                                                  .arg(QStringLiteral("1"), TypeCode::N)
                                                  .arg(QStringLiteral("20"), TypeCode::N)
                                                  .arg(QString(), TypeCode::C)
                                                  .arg(QString(), TypeCode::N)
                                                  .arg(QStringLiteral("P"), TypeCode::C)
                                                  .arg(signedOnUserId(), TypeCode::C)));
             typeKeyAndEnter(f, "cboBillLading", QStringLiteral("DEMO-BL1"));
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("CHARGE"));
         },
         "grdCharge", column(0), pageLineKey<BillOfLadingChargePage>(), clickLaterRow("grdCharge"),
         typeInto("txtFreightCharge", "Ocean freight, checked")},
        {"Air Waybill lines", "frmAWB", "mnuAirWaybill",
         [](FormBase *form, QWidget *f) {
             // The waybill is named by three boxes together; airline and country are in place
             // before the number is entered and read.
             setControlText(ctl<QWidget>(f, "cboAirline"), QStringLiteral("618"));
             setControlText(ctl<QWidget>(f, "cboCountry"), QStringLiteral("SIN"));
             typeKeyAndEnter(f, "cboAirWaybill", QStringLiteral("12345675"));
             chooseTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("DETAIL"));
             // A second line, saved as the screen saves one.
             setControlText(ctl<QWidget>(f, "txtQty"), QStringLiteral("1"));
             // One piece of 12 K at a rate of 4.35, with the charge weight equal to the gross
             // weight.
             setControlText(ctl<QWidget>(f, "txtGrossWeight"), QStringLiteral("12"));
             setControlText(ctl<QWidget>(f, "txtUOM"), QStringLiteral("K"));
             setControlText(ctl<QWidget>(f, "txtRateClass"), QStringLiteral("Q"));
             setControlText(ctl<QWidget>(f, "txtChargeWeight"), QStringLiteral("12"));
             setControlText(ctl<QWidget>(f, "txtRate"), QStringLiteral("4.35"));
             // This save belongs to the opening step, so its message boxes are not judged; the
             // walk clears them before the save it tests. The added line lets a later row be
             // clicked.
             form->cmdSave();
         },
         "Grid", column(0), pageLineKey<AirWaybillLinesPage>(), clickLaterRow("Grid"),
         typeInto("txtItemNo", "CHK")},
        {"Kit Order components", "frmKittingOrder", "mnuKittingOrder",
         [](FormBase *, QWidget *f) {
             madeKey() = KeyDocuments::fresh(QStringLiteral("kitOrder"));
             ASSERT_FALSE(madeKey().isEmpty());
             // The components have to be generated before the order is read, since the order made
             // here is the one whose list is walked.
             ASSERT_NO_FATAL_FAILURE(sendDone(Procedure_Call_Text(QStringLiteral("generate_kit_detail"))
                                                  .arg(QStringLiteral("ACME"), TypeCode::C)
                                                  .arg(madeKey(), TypeCode::C)
                                                  .arg(signedOnUserId(), TypeCode::C)));
             // The client is set again on the screen; the call above passed it to the database
             // alone.
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
             typeKeyAndEnter(f, "cboKitOrder", madeKey());
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("DETAIL"));
         },
         "Grid", column(0), shownIn("cboItem"), clickLaterRow("Grid"), [](FormBase *, QWidget *) {}},
        {"Bill of Materials sets", "frmBOMaterial", "mnuBOMmaterial",
         [](FormBase *, QWidget *f) { typeKeyAndEnter(f, "cboClient", QStringLiteral("ACME")); },
         "grdSet", column(0), shownIn("cboSetCode"), clickLaterRow("grdSet"), typeInto("txtVersion", "2")},
        {"Bill of Materials components", "frmBOMaterial", "mnuBOMmaterial",
         [](FormBase *form, QWidget *f) {
             typeKeyAndEnter(f, "cboClient", QStringLiteral("ACME"));
             // A set is picked before the component page is chosen, since the components listed
             // are those of a set. If the pick fails, the assertion leaves the inner step and the
             // next line still runs; the walk notices the failure once the step returns.
             clickLaterRow("grdSet")(form, f);
             chooseTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("COMPONENT"));
         },
         "grdBOM", column(0), shownIn("cboComponent"), clickLaterRow("grdBOM"), typeInto("txtUnitCost", "1.5")},
        {"Receipt Costing lines", "frmReceipt", "mnuReceiptCosting",
         [](FormBase *, QWidget *f) {
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
             typeKeyAndEnter(f, "cboReceiptNo", QStringLiteral("RC00000001"));
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("COSTING"));
         },
         "grdCosting", column(0), shownIn("txtLine"), clickLaterRow("grdCosting"),
         [](FormBase *, QWidget *f) {
             // Both currencies are SGD, which agrees with the exchange rate of 1 set below: a unit
             // cost of 1.25 is the same amount in either.
             for (const char *box : {"cboInvoiceCurrency", "cboLocalCurrency"})
                 ctl<QComboBox>(f, box)->setEditText(QStringLiteral("SGD"));
             setControlText(ctl<QWidget>(f, "txtExchangeRate"), QStringLiteral("1"));
             setControlText(ctl<QWidget>(f, "txtUnitCost"), QStringLiteral("1.25"));
         },
         "g_fReceiptCosting"},
    };
    return rows;
}

// googletest accepts letters, digits and underscores in these names and requires each to be
// unique. Purchase Order lines becomes PurchaseOrderlines.
std::string screenName(const ::testing::TestParamInfo<ListScreen> &info)
{
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (const char *c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

// Each row of listScreens becomes a test of its own with its own setup, so a screen that fails
// does not keep the others from being walked.
class ShownRecordListDbTest : public SignedOnDbTest, public ::testing::WithParamInterface<ListScreen>
{
protected:
    void SetUp() override
    {
        if (!startSignedOn({QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"), 50}, dataFolder.path()))
            return;
        // Client and warehouse are set in the session before a screen opens, and they match the
        // ACME records that many of the walks use.
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    // Once the screen's step is over: the current row is the shown record's, or none.
    void expectListFollows(QWidget *form, const ListScreen &s, const char *after)
    {
        SCOPED_TRACE(after);
        // Handling one event can post another, so the queue is run several times before the list
        // is judged; a single pass could catch it half way.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        auto *grid = ctl<FlexGrid>(form, s.grid);
        ASSERT_NE(grid, nullptr);
        const QString shown = s.shownKey(form);
        // Both are asked for: a valid index in the view, and a row number below the heading, which
        // is row 0.
        const bool current = grid->currentIndex().isValid() && grid->Row() >= 1;
        QStringList bold;
        // Gathers the bold rows by key, not by number, so that a failure can name the records.
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->gridModel()->cellBold(r, 0))
                bold << s.rowKey(grid, r);
        // With no record shown, a current row and a bold row are separate failures, and both are
        // reported before the check ends.
        if (shown.isEmpty()) {
            EXPECT_FALSE(current) << "nothing shown, yet row " << grid->Row() << " ("
                                  << s.rowKey(grid, grid->Row()).toStdString() << ") is current; "
                                  << messages.texts().join(u'|').toStdString();
            EXPECT_TRUE(bold.isEmpty()) << "nothing shown, yet bold: " << bold.join(u',').toStdString();
            return;
        }
        ASSERT_TRUE(current) << shown.toStdString() << " shown, no row current";
        // Compared by key, so a list that was refilled or sorted by the step still passes as long
        // as the current row is the right record.
        EXPECT_EQ(s.rowKey(grid, grid->Row()), shown) << "the current row names another record";
        // The view's index leaves out the heading and starts at 0, while Row() counts the heading.
        // Index row 1 must therefore go with Row() 2; a mismatch means the highlight and the
        // grid's own row have parted.
        EXPECT_EQ(grid->currentIndex().row() + 1, grid->Row());
        // Bold is not required, but where a row is bold it must carry the shown key.
        for (const QString &key : bold)
            EXPECT_EQ(key, shown) << "another record's row is bold";
    }
};

TEST_P(ShownRecordListDbTest, TheCurrentRowIsTheRecordShownOrNone)
{
    // A copy of the row, as the parameter is held by googletest.
    const ListScreen s = GetParam();
    // QPointer turns null if the widget is destroyed, so a screen that closed itself while opening
    // fails the assertion below and is not used afterwards. A null modeTag goes in as an empty
    // text.
    QPointer<QWidget> w = Open_Screen(QString::fromLatin1(s.form), QString::fromLatin1(s.option), QStringLiteral("Test"),
                                      s.modeTag ? QString::fromLatin1(s.modeTag) : QString());
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.isNull()) << s.form;
    auto *form = dynamic_cast<FormBase *>(w.data());
    ASSERT_NE(form, nullptr);
    // The answers are queued ahead because the questions are put inside the steps, which then go
    // on without waiting for anyone. The number is just generous.
    for (int i = 0; i < 30; ++i)
        messages.answer(Msg::Yes); // every question of the way in
    s.open(form, w);
    // An assertion inside a step leaves only that step. This check stops the walk from going on
    // with a screen that was not set up.
    ASSERT_FALSE(HasFatalFailure());
    expectListFollows(w, s, "opened");

    s.show(form, w);
    ASSERT_FALSE(HasFatalFailure());
    // Without this, a step that showed nothing would pass the next check through its branch for an
    // empty key.
    ASSERT_FALSE(s.shownKey(w).isEmpty()) << "a record shown: " << messages.texts().join(u'|').toStdString();
    expectListFollows(w, s, "a record shown");

    s.change(form, w);
    // Cleared after the change and right before the save, so the loop below judges the boxes of
    // the save alone.
    messages.clear();
    form->cmdSave();
    // The icon is one part of the style, so it is masked out before comparing. Critical and
    // Exclamation count as a refusal; a question or a plain notice does not.
    for (const auto &box : messages.boxes())
        EXPECT_TRUE((box.style & Msg::IconMask) != Msg::Critical && (box.style & Msg::IconMask) != Msg::Exclamation)
            << "the save was refused: " << messages.texts().join(u'|').toStdString();
    // The screen decides what it shows after a save: the same record, a new line with its own
    // number, or nothing. The check goes by what the boxes hold at this point, so all of these are
    // allowed.
    expectListFollows(w, s, "saved");

    // Clear is expected to take the highlight away along with the record; a row left bold or
    // current with empty boxes fails.
    form->cmdClear();
    expectListFollows(w, s, "cleared");

    // A record shown again after the clear.
    s.show(form, w);
    // Catches a list that lost its link to the record in Clear and no longer follows when a record
    // is shown once more.
    expectListFollows(w, s, "shown again");

    w->close();
    QCoreApplication::processEvents();
    // Deletes the closed screen now, as processEvents need not do so outside an event loop, so it
    // is gone before the next walk signs on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ValuesIn copies the rows, and screenName gives each test its readable name, which can be used to
// run one screen alone.
INSTANTIATE_TEST_SUITE_P(ListsBesideRecords, ShownRecordListDbTest, ::testing::ValuesIn(listScreens()), screenName);

} // namespace shown_record_list
