// Code-list and master-data combo loaders, tab strips and list helpers over
// scripted answers.
#include "PickerFixture.h"

#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/PickerControls.h"

#include "core/Messages.h"
#include "core/ScreenFramework.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>

using namespace wms;
using namespace wms::test;

namespace {

// GoogleTest builds a new fixture object for each test, so items, selection and locks left on the
// two boxes do not reach the next test. Within one test they do carry over from loader to loader,
// and several expectations below depend on what an earlier load left behind.
class ListLoadersTest : public PickerFixture
{
protected:
    // Reads through listCount and listItem, so the same helper compares combo boxes and list
    // widgets. Order, repeats and empty items are kept, which lets a test check them by comparing
    // whole lists.
    QStringList items(const QWidget *list) const
    {
        QStringList out;
        for (int i = 0; i < listCount(list); ++i)
            out << listItem(list, i);
        return out;
    }

    // The two boxes stand for the two kinds a loader meets: one the user may type into, and one
    // that can only show an item of its list.
    QComboBox editable{};
    QComboBox dropList{};

    void SetUp() override
    {
        PickerFixture::SetUp();
        // A QComboBox is list-only by default, so dropList needs no matching call.
        editable.setEditable(true);
    }
};

} // namespace

TEST_F(ListLoadersTest, FindInListMatchesTrimmedTextsExactly)
{
    QListWidget list;
    // Items 2 and 3 are both "CTN" once trimmed, and item 1 differs from them only in case.
    // Finding "CTN" at 2 therefore shows that case counts and that the first match wins. The empty
    // last item shows that a blank text is not matched, even where the list holds one.
    list.addItems({"EA ", "ctn", "CTN", "  CTN", ""});
    const struct
    {
        QString text;
        bool found;
        int index;
    } cases[] = {{"EA", true, 0}, {" EA  ", true, 0}, {"CTN", true, 2}, {"Ctn", false, -1}, {"", false, -1},
                 {"   ", false, -1}, {"PCS", false, -1}};
    for (const auto &c : cases) {
        // Row 1 is selected again before each case, so an expected -1 proves that the miss itself
        // cleared the selection and not an earlier case.
        list.setCurrentRow(1);
        EXPECT_EQ(Find_In_List(c.text, &list), c.found) << c.text.toStdString();
        EXPECT_EQ(list.currentRow(), c.index) << c.text.toStdString();
    }
    // A blank text clears a combo box's shown text.
    editable.addItems({"EA", "CTN"});
    // Index 1 makes "CTN" the shown text, so the empty text expected below can only come from the
    // call.
    editable.setCurrentIndex(1);
    EXPECT_FALSE(Find_In_List("  ", &editable));
    EXPECT_EQ(editable.currentText(), "");
}

TEST_F(ListLoadersTest, FindInListTrimmedSelectsOnlyWhenAsked)
{
    QListWidget empty;
    EXPECT_EQ(Find_In_List_Trimmed("A", &empty, true), -1);
    // Both "B " and "B" equal the trimmed search text, and the result is 1, the first of them.
    dropList.addItems({"A", "B ", "B"});
    dropList.setCurrentIndex(0);
    EXPECT_EQ(Find_In_List_Trimmed(" B", &dropList, false), 1);
    // With the last argument false the position is only reported: the match is at 1 while the
    // selection stays at 0.
    EXPECT_EQ(dropList.currentIndex(), 0);
    EXPECT_EQ(Find_In_List_Trimmed("B", &dropList, true), 1);
    EXPECT_EQ(dropList.currentIndex(), 1);
    EXPECT_EQ(Find_In_List_Trimmed("C", &dropList, true), -1);
    EXPECT_EQ(dropList.currentIndex(), 1) << "no match leaves the selection";
}

TEST_F(ListLoadersTest, ListBoxTicksAndRemovals)
{
    QListWidget list;
    // Multiple selection makes ticks independent of each other, so the second STORE would show as
    // ticked too if the helper went on after its first match.
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.addItems({"ADMIN", "STORE", "STORE", "OPS"});
    Select_List_Items(&list, " STORE");
    EXPECT_FALSE(isListItemSelected(&list, 1)) << "the text itself is not trimmed";
    Select_List_Items(&list, "STORE");
    EXPECT_TRUE(isListItemSelected(&list, 1));
    EXPECT_FALSE(isListItemSelected(&list, 2)) << "only the first equal item";
    Clear_List_Selection(&list);
    EXPECT_FALSE(isListItemSelected(&list, 1));
    Remove_List_Item("OPS", &list);
    // Removing a text the list does not hold is harmless: only OPS is gone afterwards.
    Remove_List_Item("NONE", &list);
    EXPECT_EQ(items(&list), QStringList({"ADMIN", "STORE", "STORE"}));
}

TEST_F(ListLoadersTest, SetComboTextByStyle)
{
    QComboBox simple;
    simple.setEditable(true);
    // The dynamic property "Style" set to 1 marks a third kind of box. It is editable like the
    // first one, yet Set_Combo_Text leaves its text empty.
    simple.setProperty("Style", 1);
    editable.addItem("OLD");
    Set_Combo_Text(&editable, "NEW");
    // An editable box gets the text in its edit field and loses its items, so OLD is gone and NEW
    // is not added to the list.
    EXPECT_EQ(editable.count(), 0);
    EXPECT_EQ(editable.currentText(), "NEW");
    Set_Combo_Text(&dropList, "NEW");
    // A list-only box can show nothing but an item, so the text becomes its one item and is
    // selected.
    EXPECT_EQ(items(&dropList), QStringList({"NEW"}));
    EXPECT_EQ(dropList.currentIndex(), 0);
    Set_Combo_Text(&simple, "NEW");
    EXPECT_EQ(simple.currentText(), "");
    // An empty text empties the list-only box and does not add a blank item.
    Set_Combo_Text(&dropList, "");
    EXPECT_EQ(dropList.count(), 0);
}

TEST_F(ListLoadersTest, ValidateUomComboAcceptsListedOrBlankUnits)
{
    editable.addItems({"CTN", "EA"});
    editable.setEditText("  EA ");
    EXPECT_TRUE(Validate_UOM_Combo(&editable));
    EXPECT_EQ(editable.currentText(), "EA") << "the list's own text replaces the typed one";
    editable.setEditText(" ");
    // A blank unit passes without a message, while the unlisted DRUM below is refused with one and
    // wiped from the box.
    EXPECT_TRUE(Validate_UOM_Combo(&editable));
    EXPECT_TRUE(messages.boxes().isEmpty());
    editable.setEditText("DRUM");
    EXPECT_FALSE(Validate_UOM_Combo(&editable));
    EXPECT_EQ(messages.lastBox().text, "Error! Invalid Unit of Measure.");
    EXPECT_EQ(editable.currentText(), "");
}

TEST_F(ListLoadersTest, ParameterComboSendsTheGroupUpperCasedAndSelectsNothing)
{
    // The null and the second "A" are there to show that this loader filters nothing: the null
    // becomes an empty item, whereas Load_Generic_Combo leaves nulls out.
    db.answer("parameter_get", {"Param_Code"}, {{"B"}, {"A"}, {QVariant()}, {"A"}});
    Load_Parameter_Combo(&editable, "Product Group", true);
    EXPECT_EQ(db.lastCall(), "parameter_get  N'PRODUCT GROUP', NULL,  N'Y',  N'STORE'");
    EXPECT_EQ(items(&editable), QStringList({"B", "A", "", "A"})) << "rows in order, repeats kept";
    // Qt makes the first item added to an empty combo box current, so -1 means the loader took
    // that selection back.
    EXPECT_EQ(editable.currentIndex(), -1);
    Load_Parameter_Combo(&dropList, "PRICE TYPE", false);
    EXPECT_TRUE(db.lastCall().contains("N'DS'"));
    EXPECT_EQ(dropList.currentIndex(), -1);
}

TEST_F(ListLoadersTest, BillGroupSelectsTheLastDefaultOrTheFirstAndFallsBack)
{
    const QStringList columns = {"Param_Code", "default_flag"};
    // B and C are both flagged as default. The later flag replaces the earlier one, so C is shown,
    // not B.
    db.answer("client_parameter_tbl_get", columns, {{"A", "N"}, {"B", "Y"}, {"C", "Y"}, {"D", "N"}});
    Load_Bill_Group_Combo(&dropList, "ACME");
    EXPECT_EQ(db.lastCall(), "client_parameter_tbl_get  N'ACME', null,  N'BILL GROUP'");
    EXPECT_EQ(dropList.currentText(), "C");

    RecordingDatabase fresh;
    installWorkingDatabase(&fresh);
    // No row for the client makes the loader ask again with get_parameters, which names only the
    // group. Neither of those rows is flagged, so the first, STD, is selected.
    fresh.answer("client_parameter_tbl_get", columns, {});
    fresh.answer("get_parameters", columns, {{"STD", "N"}, {"BULK", "N"}});
    Load_Bill_Group_Combo(&dropList, "NEWCLIENT");
    EXPECT_EQ(fresh.lastCall(), "get_parameters  N'BILL GROUP'");
    EXPECT_EQ(items(&dropList), QStringList({"STD", "BULK"}));
    EXPECT_EQ(dropList.currentText(), "STD");
    // The working database was set by pointer and fresh ends with this test, so db has to be put
    // back before then.
    installWorkingDatabase(&db);
}

TEST_F(ListLoadersTest, UomComboListsEachUnitOnceAndSendsTheClientAloneForABlankItem)
{
    db.answer("get_product_uom", {"UOM"}, {{"PALLET"}, {"CTN"}, {"EA"}, {"CTN"}});
    // A blank item is dropped from the call altogether and not sent as NULL, so the procedure gets
    // one argument.
    Load_UOM_Combo(&dropList, "ACME", "  ");
    EXPECT_EQ(db.lastCall(), "get_product_uom  N'ACME'");
    EXPECT_EQ(items(&dropList), QStringList({"PALLET", "CTN", "EA"}));
    // PALLET, CTN and EA are added in turn. The second CTN is then looked up in the list, found at
    // index 1 and selected by that search, so the box ends on CTN and not on the first unit.
    EXPECT_EQ(dropList.currentText(), "CTN") << "the check of the repeated unit selected it";
}

TEST_F(ListLoadersTest, StateComboGetsAnEmptyFirstItemOnlyWithStates)
{
    db.answer("country_state_get", {"state_code"}, {{"JHR"}, {"SGR"}});
    Load_State_Combo(&dropList, "MY", "");
    EXPECT_EQ(db.lastCall(), "country_state_get  N'MY', NULL");
    EXPECT_EQ(items(&dropList), QStringList({"", "JHR", "SGR"}));
    EXPECT_EQ(dropList.currentIndex(), 0);
    // This database has no scripted answer, so the load sees no states.
    RecordingDatabase none;
    installWorkingDatabase(&none);
    Load_State_Combo(&dropList, "SG", "");
    // The box still held three items from the first load. A count of 0 shows that the old items
    // are cleared and that the empty first item is not added on its own.
    EXPECT_EQ(dropList.count(), 0);
    installWorkingDatabase(&db);
}

TEST_F(ListLoadersTest, DepartmentCallKeepsItsBlankBeforeANullGroup)
{
    // With no user group the call must carry NULL in its place, which is the form checked below.
    session.User_Group.clear();
    // Answers of one procedure are taken in order.
    db.answer("user_group_access_control_get", {"Param_Code"}, {{"OPS"}, {QVariant()}, {"FIN"}});
    // This second answer lacks the Param_Code column, and the second load reports that through ok
    // instead of filling the box.
    db.answer("user_group_access_control_get", {"Code"}, {{"OPS"}});
    bool ok = false;
    Load_Department_Combo(&dropList, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(db.lastCall(), "user_group_access_control_get NULL,  N'DEPARTMENT'");
    EXPECT_TRUE(db.refused().isEmpty());
    EXPECT_EQ(items(&dropList), QStringList({"OPS", "FIN"})) << "a code the group may not use is left out";

    Load_Department_Combo(&dropList, &ok);
    EXPECT_FALSE(ok) << "an answer without Param_Code is the caller's failure";
}

TEST_F(ListLoadersTest, GenericComboTrimsAndSkipsNulls)
{
    db.answer("generic_sp_get", {"data_value", "userid"}, {{" DEFAULT ", "x"}, {QVariant(), "y"}, {"WH01", "z"}});
    // The field is passed first and the table second, but the procedure receives them the other
    // way round.
    Load_Generic_Combo(&dropList, "seq_group", "last_number_counter");
    EXPECT_EQ(db.lastCall(), "generic_sp_get  N'last_number_counter',  N'seq_group'");
    EXPECT_EQ(items(&dropList), QStringList({"DEFAULT", "WH01"}));
}

TEST_F(ListLoadersTest, TabsFromParametersAndFormControls)
{
    QTabBar tabs;
    // The old tab must be gone after the load, so that the count of 2 covers the scripted rows
    // alone.
    tabs.addTab("old");
    fieldLabels().clear();
    db.answer("parameter_get", {"Param_Code", "Param_desc", "param_value"},
              {{"BASIC", "Basic", "Basic data"}, {"INV", QVariant(), "Inventory"}});
    Load_Parameter_Tabs(&tabs, "Productdefn", "DS");
    EXPECT_EQ(db.lastCall(), "parameter_get  N'Productdefn', NULL,  N'DS',  N'STORE'");
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(0), "Basic");
    // A null description leaves the caption empty; it is not filled from the key or the tooltip
    // text.
    EXPECT_EQ(tabs.tabText(1), "");
    EXPECT_EQ(tabs.tabToolTip(1), "Inventory");
    // Find_Tab counts from 1, while QTabBar counts from 0: INV is tab 1 of the bar and gives 2. As
    // a missing key gives 1, a caller cannot tell it from a hit on the first tab.
    EXPECT_EQ(Find_Tab("INV", &tabs), 2);
    EXPECT_EQ(Find_Tab("inv", &tabs), 1) << "keys are compared with case; a missing key gives 1";

    db.answer("app_form_control_get", {"key_code", "key_desc", "tool_tip"}, {});
    Load_Form_Control_Tabs(&tabs, "mnuWhseSetup");
    EXPECT_EQ(db.lastCall(), "app_form_control_get  N'CLERK1',  N'mnuWhseSetup'");
    // An answer without rows still removes the two tabs loaded before.
    EXPECT_EQ(tabs.count(), 0);
}

TEST_F(ListLoadersTest, ClientComboLocksASingleClientAndMovesTheCurrentClient)
{
    // The three answers are used up by the three group loads in turn: one client, three clients,
    // none. The load with a blank group uses get_client instead.
    db.answer("get_group_clients", {"Client"}, {{"ACME"}});
    db.answer("get_group_clients", {"Client"}, {{"BETA"}, {"CORAL"}, {"ACME"}});
    db.answer("get_group_clients", {"Client"}, {});
    Load_Client_Combo(&dropList, "STORE");
    EXPECT_EQ(db.lastCall(), "exec get_group_clients  N'STORE'");
    EXPECT_EQ(dropList.currentText(), "ACME");
    EXPECT_TRUE(isControlLocked(&dropList));
    EXPECT_EQ(pickers::currentClient(), "ACME");

    Load_Client_Combo(&dropList, "STORE");
    // ACME comes last of the three rows, so it is selected for being the current client and not
    // for its place.
    EXPECT_EQ(dropList.currentText(), "ACME") << "the current client stays selected";
    EXPECT_FALSE(isControlLocked(&dropList));

    // Without a current client the loader takes the first row, BETA, and makes it the current
    // client as well.
    pickers::setCurrentClient({});
    db.answer("get_client", {"Client"}, {{"BETA"}, {"CORAL"}});
    Load_Client_Combo(&dropList, "  ");
    EXPECT_EQ(db.lastCall(), "get_client");
    EXPECT_EQ(pickers::currentClient(), "BETA");

    // The box is locked by hand first, to show that an empty answer clears the items but changes
    // neither the lock nor the current client.
    Set_Control_Locked(&dropList, true);
    Load_Client_Combo(&dropList, "EMPTY");
    EXPECT_EQ(dropList.count(), 0);
    EXPECT_EQ(pickers::currentClient(), "BETA");
    EXPECT_TRUE(isControlLocked(&dropList));
}

TEST_F(ListLoadersTest, TaskOperatorsFromLevel30AlwaysOfferTheUser)
{
    db.answer("get_task_operator", {"UserID"}, {{"OPER1"}, {"OPER2"}});
    // Below level 30 the operators are not read at all, and the user is the only choice.
    session.AccessLvl = 20;
    Load_Task_Operator_Combo(&dropList, "WH01", "", "", "Y");
    EXPECT_TRUE(db.callsTo("get_task_operator").isEmpty());
    EXPECT_EQ(items(&dropList), QStringList({"CLERK1"}));
    EXPECT_EQ(dropList.currentIndex(), 0);
    session.AccessLvl = 30;
    Load_Task_Operator_Combo(&dropList, "WH01", "", "", "Y");
    EXPECT_EQ(db.lastCall(), "get_task_operator  N'WH01',NULL,NULL, N'Y', N'STORE'");
    // From level 30 the user's own code is put in front of the operators although the answer does
    // not contain it, and it stays selected.
    EXPECT_EQ(items(&dropList), QStringList({"CLERK1", "OPER1", "OPER2"}));
    EXPECT_EQ(dropList.currentText(), "CLERK1");
}

TEST_F(ListLoadersTest, WarehouseComboMessagesAndFirstSelection)
{
    // A blank client ends the load before the database is called.
    Load_Warehouse_Combo(&dropList, "  ", "");
    EXPECT_TRUE(db.calls().isEmpty());
    // The answers are taken in order: the first load finds no warehouse and says so, the second
    // finds two and selects the first.
    db.answer("get_client_warehouse", {"Warehouse"}, {});
    db.answer("get_client_warehouse", {"Warehouse"}, {{"WH01"}, {"WH02"}});
    Load_Warehouse_Combo(&dropList, "ACME", "");
    EXPECT_TRUE(messages.lastBox().text.startsWith("No warehouse valid for client / user"));
    Load_Warehouse_Combo(&dropList, "ACME", "");
    EXPECT_EQ(dropList.currentText(), "WH01");
}

TEST_F(ListLoadersTest, StationsShipmentsZonesAndPreferredLocations)
{
    dropList.addItem("KEPT");
    // The blank last argument stops the load before the list is cleared, so KEPT survives.
    Load_Station_Combo(&dropList, "ACME", " ");
    EXPECT_EQ(messages.lastBox().text, "Please Specify Client.");
    EXPECT_EQ(items(&dropList), QStringList({"KEPT"}));

    db.answer("get_whse_station2", {"station"}, {{"OUT01"}, {"OUT02"}});
    Load_WhseStation(&dropList, "WH01", "DESPATCH");
    EXPECT_EQ(items(&dropList), QStringList({"", "OUT01", "OUT02"}));
    // Item 0 is the empty one, so index 1 selects the first real station, OUT01.
    EXPECT_EQ(dropList.currentIndex(), 1);

    db.answer("shipment_no_get", {"shipment_no"}, {});
    Load_Shipment_Combo(&dropList, "EXPORT", "CLOSED", "ACME");
    // The empty item is added here even when no shipment is found, unlike in the state box.
    EXPECT_EQ(items(&dropList), QStringList({""}));
    EXPECT_EQ(dropList.currentIndex(), 0);

    db.answer("get_whse_zone", {"Zone"}, {{"A"}, {"B"}});
    // The flag decides the selection as well as the call: false leaves nothing selected, true
    // selects the first zone.
    Load_Zone_Combo(&dropList, "WH01", false);
    EXPECT_TRUE(db.lastCall().endsWith("N'N'"));
    EXPECT_EQ(dropList.currentIndex(), -1);
    Load_Zone_Combo(&dropList, "WH01", true);
    EXPECT_EQ(dropList.currentIndex(), 0);

    // The preferred-location call keeps its blank when the client goes as NULL.
    db.answer("product_prefer_location_get", {"Location"}, {{"A01"}});
    pickers::setCurrentWarehouse("WH01");
    // The test clears the box itself because this loader only appends, as the repeated A01 after
    // two loads shows.
    dropList.clear();
    Load_Preferred_Locations(&dropList, "", "ITEM1");
    Load_Preferred_Locations(&dropList, "", "ITEM1");
    EXPECT_EQ(db.lastCall(), "product_prefer_location_get NULL,  N'ITEM1',  N'WH01'");
    EXPECT_EQ(items(&dropList), QStringList({"A01", "A01"}));
    EXPECT_TRUE(db.refused().isEmpty());
}

TEST_F(ListLoadersTest, CustomerNamesUserWarehousesAndFacilities)
{
    db.answer("customer_master_field_get", {"Customer", "customer_name"}, {{"FAIR", "FairMart"}});
    Load_Customer_Combo(&dropList, "ACME", true);
    EXPECT_EQ(db.lastCall(), "customer_master_field_get  N'ACME', '', 'customer, customer_name'");
    // The code is padded with blanks before the name, so names line up in a column.
    EXPECT_EQ(dropList.itemText(0), "FAIR          FairMart");

    db.answer("get_user_warehouse", {"Warehouse"}, {{"WH01"}});
    db.answer("get_user_warehouse", {"Warehouse"}, {{"WH01"}, {"WH02"}}); // from the second call on
    Load_User_Warehouse_Combo(&editable, "CLERK1");
    EXPECT_EQ(editable.currentText(), "WH01");
    EXPECT_TRUE(isControlLocked(&editable));
    // Several: the user's own warehouse where it is among them, else the first.
    const struct
    {
        // The own warehouse is matched without regard to case ("wh02" selects WH02), and one that
        // is not in the answer, DC09, falls back to the first row.
        const char *own, *shown;
    } owns[] = {{"WH02", "WH02"}, {"wh02", "WH02"}, {"", "WH01"}, {"DC09", "WH01"}};
    for (const auto &c : owns) {
        SCOPED_TRACE(c.own);
        pickers::setCurrentWarehouse(QString::fromLatin1(c.own));
        Load_User_Warehouse_Combo(&editable, "CLERK1");
        EXPECT_EQ(editable.currentText(), QString::fromLatin1(c.shown));
        // The lock set by the single-warehouse load above has to be released once there are
        // several to choose from.
        EXPECT_FALSE(isControlLocked(&editable));
    }
    // Keeps DC09, the last case's warehouse, from carrying over into the facility load.
    pickers::setCurrentWarehouse(QString());

    session.AccessLvl = 20;
    db.answer("get_facility_type", {"Warehouse"}, {{"WH01"}});
    Load_Facility_Combo(&dropList, "WAREHOUSE");
    EXPECT_EQ(dropList.currentText(), "WH01");
    EXPECT_TRUE(isControlLocked(&dropList));
    // A single facility is both locked and disabled, so checking the lock alone would not cover
    // it.
    EXPECT_FALSE(dropList.isEnabled());
}

TEST_F(ListLoadersTest, PurchaseOrderComboKeepsWhatWasTyped)
{
    // PO00 is the start of both orders but equal to neither, so the load must not complete it or
    // swap it for an item.
    editable.setEditText("PO00");
    db.answer("extract_purchase_order", {"Order_No"}, {{"PO001"}, {QVariant()}, {"PO002"}});
    Load_Purchase_Order_Combo(&editable, "ACME", "Data Entry", "Order_No");
    EXPECT_EQ(db.lastCall(), "extract_purchase_order  N'ACME', N'Data Entry', N'Order_No'");
    EXPECT_EQ(items(&editable), QStringList({"PO001", "PO002"}));
    EXPECT_EQ(editable.currentText(), "PO00");
}

// A list-only box a code-list loader fills takes a typed code (the check on
// leaving it is tried on every screen by the whole-program suite); to the
// code that fills it, it stays a list; a locked one takes no typing.
TEST_F(ListLoadersTest, ListOnlyCodeListsTakeATypedCodeAndStayListsAndLocks)
{
    db.answer("order_type_get", {"ORDER_TYPE"}, {{"NORMAL"}, {"RUSH"}});
    Load_Order_Type_Combo(&dropList, "SO");
    ASSERT_TRUE(dropList.isEditable());
    ASSERT_NE(dropList.lineEdit(), nullptr);
    EXPECT_FALSE(dropList.lineEdit()->isReadOnly());
    // The box is now editable to Qt, so this mark is what tells it from a box that takes free
    // text.
    EXPECT_TRUE(isTypedCodeBox(&dropList));
    EXPECT_EQ(items(&dropList), QStringList({"NORMAL", "RUSH"}));
    EXPECT_EQ(dropList.currentIndex(), -1);
    EXPECT_EQ(dropList.currentText(), "");
    Set_Combo_Text(&dropList, "RUSH");
    // A box that was editable from the start would end with no items here, as in
    // SetComboTextByStyle. This one is still treated as a list and keeps RUSH as an item.
    EXPECT_EQ(items(&dropList), QStringList({"RUSH"})) << "a code shown is still the list's one item";
    EXPECT_EQ(dropList.currentIndex(), 0);

    // A box that already takes typing (free text with suggestions) is left as it is.
    db.answer("generic_sp_get", {"street_name"}, {{"MAIN ST"}});
    Load_Generic_Combo(&editable, "street_name", "tbl_street");
    EXPECT_FALSE(isTypedCodeBox(&editable));
    // Codes shown with their names are read, not typed.
    QComboBox named;
    db.answer("customer_master_field_get", {"Customer", "customer_name"}, {{"FAIR", "FairMart"}});
    Load_Customer_Combo(&named, "ACME", true);
    EXPECT_FALSE(named.isEditable());

    // One client: locked, its text read-only; several: typed into again.
    QComboBox clients;
    db.answer("get_group_clients", {"Client"}, {{"ACME"}});
    db.answer("get_group_clients", {"Client"}, {{"ACME"}, {"BETA"}});
    Load_Client_Combo(&clients, "STORE");
    ASSERT_NE(clients.lineEdit(), nullptr);
    EXPECT_TRUE(isControlLocked(&clients));
    // The box became editable when it was filled, so the lock has to reach its line edit too, or
    // the text could still be changed.
    EXPECT_TRUE(clients.lineEdit()->isReadOnly());
    EXPECT_EQ(clients.currentText(), "ACME");
    Load_Client_Combo(&clients, "STORE");
    EXPECT_FALSE(clients.lineEdit()->isReadOnly());
    // Locked before it was filled: its text takes no typing either.
    QComboBox locked;
    // The lock is set while the box has no line edit. The loader creates one when it makes the box
    // editable, and has to pass the existing lock on to it.
    Set_Control_Locked(&locked, true);
    db.answer("get_uom ", {"UOM"}, {{"CTN"}});
    Load_All_UOM_Combo(&locked);
    ASSERT_NE(locked.lineEdit(), nullptr);
    EXPECT_TRUE(locked.lineEdit()->isReadOnly());
}
