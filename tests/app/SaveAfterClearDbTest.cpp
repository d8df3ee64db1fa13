// Every master and setup screen on the real database, through its own
// routines: after Clear, the key of a stored record is typed with a new
// description and saved. The stored record is never overwritten by what the
// screen did not show: the user is asked first; No keeps the screen as typed,
// Yes shows the stored record. A record the screen loaded, and a new key,
// save as before.
#include "master/frmCustomer.h"
#include "master/frmSupplier.h"
#include "setup/frmSystemConfig.h"

#include "core/ControlText.h"
#include "core/FlexGrid.h"
#include "core/FormBase.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QTabBar>

#include <functional>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Signs on before each case and gives the cases their means of working a screen by box name: open
// it, type into a box, read a box back, and look through the message boxes recorded so far in
// messages.
class SaveAfterClearDbTest : public SignedOnDbTest
{
protected:
    // When startSignedOn returns false the setup ends there, with no warehouse chosen and no main
    // frame shown.
    void SetUp() override
    {
        if (!startSignedOn({QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"), 50}, dataFolder.path()))
            return;
        // The warehouse records below are all looked up under WH01, so the session stands in that
        // warehouse before a screen opens.
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    // Returns null both when no screen came back and when the widget is not a FormBase, because a
    // dynamic_cast of null is null. Callers check the one result before they use it.
    FormBase *open(const char *form, const char *option, const char *tag)
    {
        QWidget *w = Open_Screen(QString::fromLatin1(form), QString::fromLatin1(option), QStringLiteral("Keys"),
                                 QString::fromLatin1(tag));
        // Work that the screen queued while opening runs here, so it cannot land later on top of
        // what the case types.
        QCoreApplication::processEvents();
        return dynamic_cast<FormBase *>(w);
    }

    // ASSERT_NE needs a function returning void, and it leaves this helper, not its caller. A box
    // name that does not exist is recorded as a failure with that name, and the null is not used.
    static void type(QWidget *form, const char *box, const QString &text)
    {
        auto *w = form->findChild<QWidget *>(QString::fromLatin1(box));
        ASSERT_NE(w, nullptr) << box;
        setControlText(w, text);
    }

    // A missing box comes back as the text <no name>, so the comparison fails with a readable
    // value instead of following a null pointer.
    static QString shown(QWidget *form, const char *box)
    {
        auto *w = form->findChild<QWidget *>(QString::fromLatin1(box));
        return w ? controlText(w).trimmed() : QStringLiteral("<no %1>").arg(QString::fromLatin1(box));
    }

    // Looks through the texts gathered since the last messages.clear(), so each save needs a clear
    // just before it; otherwise the question of an earlier save would count for this one.
    bool asked() const
    {
        for (const QString &text : messages.texts())
            if (text.contains(QLatin1String("already exists")))
                return true;
        return false;
    }

    std::string boxes() const { return messages.texts().join(u'|').toStdString(); }
};

using Step = std::function<void(QWidget *)>;

// A screen, the page and owner keys its record needs, the boxes that take
// the key of a stored record and a new description, the stored record as
// text, and a box that shows the stored record once loaded.
struct KeyedScreen
{
    // Shown through SCOPED_TRACE, so a failure in the shared loop says which screen it belongs to.
    const char *name;
    const char *form, *option, *tag;
    // Runs twice for each screen, before and after Clear, so it must be repeatable. It is null
    // where the key boxes can be reached as soon as the screen opens.
    Step prepare;
    // Typed in this order. The last entry has a second use: after the answer No its box must still
    // hold its text, so a value that differs from the stored one belongs there.
    QList<std::pair<const char *, QString>> typed;
    // Gives the whole row as one text, so a change in any column shows up. updated_by and
    // updated_at are taken out and so are not compared. A null part joined with || makes the whole
    // result null; for the user that means a missing password row fails the check that the record
    // stands.
    const char *record;
    // After Yes the box must equal what this query returns, both trimmed. The query has to give
    // the text as the box prints it: trim_scale turns a height stored as 2.50 into 2.5.
    const char *shownBox, *shownValue;
};

// The warehouse is entered before the page is chosen, so the page finds its owner key already in
// place.
void whseTab(QWidget *form, const char *key)
{
    setControlText(ctl<QWidget>(form, "txtWhse"), QStringLiteral("WH01"));
    chooseTab(ctl<QTabBar>(form, "tabPage"), QString::fromLatin1(key));
}

// Row 0 is the heading, so a text found there, or not found, fails. The assertion leaves this
// helper and not the step that called it.
void pickRow(FlexGrid *grid, int col, const QString &text)
{
    const int row = findGridRow(grid, col, text);
    ASSERT_GT(row, 0) << text.toStdString();
    clickGridRow(grid, row, 1);
}

// Must differ from every stored description it is typed over, or the checks could not tell typed
// text from loaded text.
const QString kNew = QStringLiteral("Typed after Clear");

// Builds the table anew at each call. A new screen is added as one more row here, and the loop in
// the first case walks it without further code. The records named must exist in the demo data.
std::vector<KeyedScreen> keyedScreens()
{
    return {
        {"warehouse", "frmWhseSetup", "mnuWhseSetup", "", [](QWidget *f) { chooseTab(ctl<QTabBar>(f, "tabPage"), "WAREHOUSE"); },
         {{"txtWhse", "WH01"}, {"txtDescription", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from warehouse t where warehouse = 'WH01'",
         "txtDescription", "select description from warehouse where warehouse = 'WH01'"},
        {"zone", "frmWhseSetup", "mnuWhseSetup", "",
         [](QWidget *f) {
             whseTab(f, "ZONE");
             // Row 1 is the first data row. A grid with nothing but its heading has Rows() of 1
             // and is passed over, because there would be no row 1 to mark.
             for (const char *grid : {"grdCheckIn", "grdDespatch"})
                 if (ctl<FlexGrid>(f, grid)->Rows() > 1)
                     ctl<FlexGrid>(f, grid)->setTextMatrix(1, 0, QStringLiteral("Y"));
         },
         {{"txtZoneCode", "A"}, {"txtZoneName", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from zone t where warehouse = 'WH01' and zone = 'A'",
         "txtZoneName", "select description from zone where warehouse = 'WH01' and zone = 'A'"},
        {"station", "frmWhseSetup", "mnuWhseSetup", "",
         [](QWidget *f) {
             // The outer page comes first, then the tab inside it. This screen is checked through
             // two boxes: txtLength must keep 999 after No, while cboStationTask, which is not
             // typed here, must show the stored task after Yes.
             whseTab(f, "STATION");
             chooseTab(ctl<QTabBar>(f, "tabStation"), QStringLiteral("MAINTENANCE"));
         },
         {{"txtStation", "IN01"}, {"txtLength", "999"}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from station t where warehouse = 'WH01' and station = 'IN01'",
         "cboStationTask", "select station_task from station where warehouse = 'WH01' and station = 'IN01'"},
        {"location", "frmWhseSetup", "mnuLocationsLite", "g_fLocationLite",
         [](QWidget *f) { whseTab(f, "LOC_LITE"); },
         {{"txtLiteLocation", "B02-05-3"}, {"txtLiteHeight", "99"}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from location t where warehouse = 'WH01' and location = 'B02-05-3'",
         "txtLiteHeight", "select trim_scale(height)::text from location where warehouse = 'WH01' and location = 'B02-05-3'"},
        {"client", "frmClient", "mnuClients", "", nullptr, {{"txtClientCode", "ACME"}, {"cboClientName", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from client_master t where client = 'ACME'",
         "cboClientName", "select client_name from client_master where client = 'ACME'"},
        {"customer", "frmCustomer", "mnuCustomers", "",
         [](QWidget *f) {
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
             // The routine is called after the text is set, so it works with ACME. The cast holds
             // because the row opens the form named frmCustomer.
             static_cast<frmCustomer *>(f)->cboClient_Click();
         },
         {{"txtCustomer", "FAIRMART"}, {"cboCustName", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from customer_master t where client = 'ACME' and customer = 'FAIRMART'",
         "cboCustName", "select customer_name from customer_master where client = 'ACME' and customer = 'FAIRMART'"},
        {"supplier", "frmSupplier", "mnuSupplier", "",
         [](QWidget *f) {
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
             // As for customers: the record is keyed by client and code, so the client is settled
             // before the supplier code is typed.
             static_cast<frmSupplier *>(f)->cboClient_Click();
         },
         {{"txtSupplierCode", "SUNFOODS"}, {"cboSupplierName", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from supplier_master t where client = 'ACME' and supplier = 'SUNFOODS'",
         "cboSupplierName", "select supplier_name from supplier_master where client = 'ACME' and supplier = 'SUNFOODS'"},
        {"item", "frmProduct", "mnuItem", "g_fItem",
         [](QWidget *f) { setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME")); },
         {{"cboItem", "CEREAL-500"}, {"cboItemDescription", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from product_master t where client = 'ACME' and item_no = 'CEREAL-500'",
         "cboItemDescription", "select description from product_master where client = 'ACME' and item_no = 'CEREAL-500'"},
        {"user", "frmUserProfile", "mnuAdminUsers", "", nullptr, {{"txtUserID", "CLERK1"}, {"txtUser", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text || (select string_agg(p::text, ',') from user_password p "
         "where p.user_id = t.user_id) from user_profile t where user_id = 'CLERK1'",
         "txtUser", "select user_name from user_profile where user_id = 'CLERK1'"},
        {"user group", "frmUserGroup", "mnuAdminGroup", "", nullptr,
         {{"txtGroupID", "CLERKS"}, {"txtDescription", kNew}, {"cboWarehouse", "WH01"}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text || (select count(*) from user_group_menu m "
         "where m.groupid = t.groupid) from user_group t where groupid = 'CLERKS'",
         "txtDescription", "select group_name from user_group where groupid = 'CLERKS'"},
        {"company", "frmK7VCompany", "mnuCompanyProfile", "", nullptr,
         {{"txtCompanyCode", "VANTREL"}, {"txtCompanyName", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from company t where company = 'VANTREL'",
         "txtCompanyName", "select company_name from company where company = 'VANTREL'"},
        {"bill code", "frmAccountSetup", "mnuAccountCodeSetup", "",
         [](QWidget *f) {
             setControlText(ctl<QWidget>(f, "cboCompany"), QStringLiteral("VANTREL"));
             // The ledger tab belongs to the bill code page, so that page is chosen before it.
             chooseTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("ACC_CODE"));
             chooseTab(ctl<QTabBar>(f, "tabLedgerType"), QStringLiteral("AR"));
         },
         {{"txtTrxCode", "STORAGE-PLT"}, {"txtDescription", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from acc_trx_code t where company = 'VANTREL' and trx_code = 'STORAGE-PLT'",
         "txtDescription", "select trx_descr from acc_trx_code where company = 'VANTREL' and trx_code = 'STORAGE-PLT'"},
        {"quotation", "frmK7VBillingSetup", "mnuBilling", "",
         [](QWidget *f) {
             setControlText(ctl<QWidget>(f, "cboCompany"), QStringLiteral("VANTREL"));
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
         },
         {{"cboQuotation", "QT-ACME-02"}, {"txtStreet", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from acc_service_quotation t where company = 'VANTREL' "
         "and quotation_no = 'QT-ACME-02'",
         "txtStreet", "select street from acc_service_quotation where company = 'VANTREL' and quotation_no = 'QT-ACME-02'"},
        {"vehicle", "frmEquipment", "mnuEquipment", "", nullptr,
         {{"txtEquipmentType", "VESSEL"}, {"txtEquipmentNo", "VSL02"}, {"txtDescription", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from equipment t where equipment_code = 'VSL02'",
         "txtDescription", "select description from equipment where equipment_code = 'VSL02'"},
        {"parameter", "frmSystemConfig", "mnuAdminConfig", "",
         [](QWidget *f) {
             auto *config = static_cast<frmSystemConfig *>(f);
             // The parameter page is found by its key in column 0 of the menu and not by a fixed
             // row, so a menu in another order still works.
             const int page = findGridRow(config->menuGrid(), 0, QStringLiteral("WMS_PARAMETER"));
             ASSERT_GT(page, 0);
             // The row is set before the click routine is called, and the events are run before
             // grdParameter is looked up. The group PAY-TERM is then picked, since the code 30D is
             // stored under that group.
             config->menuGrid()->setRow(page);
             config->grdMenu_Click();
             QCoreApplication::processEvents();
             pickRow(ctl<FlexGrid>(f, "grdParameter"), 1, QStringLiteral("PAY-TERM"));
         },
         {{"txtCode", "30D"}, {"txtDescription", kNew}},
         "select (to_jsonb(t) - 'updated_by' - 'updated_at')::text from parameter t where param_group = 'PAY-TERM' and param_code = '30D'",
         "txtDescription", "select param_desc from parameter where param_group = 'PAY-TERM' and param_code = '30D'"},
    };
}

// For each screen the stored row is read once before the typing and compared after both saves.
// Neither answer may change it; the two differ in what the boxes hold afterwards.
TEST_F(SaveAfterClearDbTest, AKeyTypedAfterClearNeverOverwritesItsStoredRecord)
{
    for (const KeyedScreen &s : keyedScreens()) {
        SCOPED_TRACE(s.name);
        FormBase *form = open(s.form, s.option, s.tag);
        // A screen that does not open ends the whole case, so the screens after it are not tried.
        // The EXPECT checks below let the loop go on.
        ASSERT_NE(form, nullptr) << boxes();
        auto *w = dynamic_cast<QWidget *>(form);
        // The page and owner are set first so that Clear acts on the page under test, and set
        // again afterwards because Clear may empty them.
        if (s.prepare)
            s.prepare(w);
        form->cmdClear();
        if (s.prepare)
            s.prepare(w);
        const QString before = scalar(QString::fromLatin1(s.record));
        // Two empty results would compare equal, so the record has to be there before the
        // comparisons below mean anything.
        ASSERT_FALSE(before.isEmpty()) << "the demo record stands";
        for (const auto &[box, text] : s.typed)
            type(w, box, text);

        // Drops whatever opening, preparing and typing put up, so asked() judges this save alone.
        messages.clear();
        form->cmdSave(); // No, the default: the screen keeps what was typed
        EXPECT_TRUE(asked()) << boxes();
        EXPECT_EQ(scalar(QString::fromLatin1(s.record)), before) << boxes();
        EXPECT_EQ(shown(w, s.typed.last().first), s.typed.last().second);

        messages.clear();
        // The answer has to be waiting before cmdSave, because the question is put inside that
        // call.
        messages.answer(Msg::Yes); // show the stored record
        form->cmdSave();
        EXPECT_TRUE(asked()) << boxes();
        EXPECT_EQ(scalar(QString::fromLatin1(s.record)), before) << boxes();
        EXPECT_EQ(shown(w, s.shownBox), scalar(QString::fromLatin1(s.shownValue)).trimmed()) << boxes();

        w->close();
        QCoreApplication::processEvents();
        // Deferred deletions are sent by hand, since processEvents does not promise to carry them
        // out outside an event loop. Without this a closed screen could outlive its round, and
        // several rows open the same form one after another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The guard stops only a save over a record the screen did not show: the
// record loaded saves at once, and so does a new key.
TEST_F(SaveAfterClearDbTest, ARecordShownAndANewKeySaveWithoutAsking)
{
    FormBase *form = open("frmEquipment", "mnuEquipment", "");
    ASSERT_NE(form, nullptr) << boxes();
    auto *w = dynamic_cast<QWidget *>(form);
    auto *list = ctl<FlexGrid>(w, "Grid");
    form->cmdClear();
    type(w, "txtEquipmentType", QStringLiteral("VESSEL"));
    // VSL99 stands for a key not stored yet; were it in the demo data, the first save would meet
    // an existing record and ask.
    type(w, "txtEquipmentNo", QStringLiteral("VSL99"));
    type(w, "txtDescription", QStringLiteral("A new crew boat"));
    messages.clear();
    form->cmdSave();
    EXPECT_FALSE(asked()) << boxes();
    // Read from the database and not from the box, which would hold the typed text whether or not
    // the save went through.
    EXPECT_EQ(scalar("select description from equipment where equipment_code = 'VSL99'"), QStringLiteral("A new crew boat"))
        << boxes();

    // The key boxes are left as they are, so the second save goes to the record the first one
    // made. The row now exists, yet the screen must not ask.
    type(w, "txtDescription", QStringLiteral("Renamed crew boat"));
    messages.clear();
    form->cmdSave();
    EXPECT_FALSE(asked()) << "the record saved is the one shown: " << boxes();
    // Shows that the quiet second save really updated the row; the absence of a question alone
    // would also fit a save that did nothing.
    EXPECT_EQ(scalar("select description from equipment where equipment_code = 'VSL99'"), QStringLiteral("Renamed crew boat"));
    (void)list;
}

} // namespace
