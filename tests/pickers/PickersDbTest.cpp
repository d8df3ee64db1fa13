// The pickers against the real database loaded with the demo data: grid
// layouts and fills, the lookup popup, combo loaders, numbering under two
// connections, the product configuration and unit conversions, stock figures.
#include "core/Decimal.h"
#include "pickers/CodeChecks.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/LookupCaptions.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "pickers/PickerSession.h"
#include "pickers/ProductConfig.h"
#include "pickers/StockFigures.h"
#include "pickers/frmPopupHelp.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace wms;
using namespace wms::test;

namespace {

// Gives every picker test the same start: a signed-on clerk of the STORE group, a database
// connection signed on as that clerk, the picker functions pointed at it, and no current client or
// warehouse. Much of this is process-wide state, so SetUp and TearDown have to stay mirror images;
// a value set in one and not undone or reset in the other carries over into the next test.
class PickersDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Returning from the base SetUp does not stop this one. When the base has skipped or
        // failed, the steps below must not run, since they use the database connection it
        // prepares.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(tempDir.isValid());
        // Kept so that TearDown can put the caller's value back. From here to the end of the test,
        // temporary files placed through this variable land in the fixture's own directory, which
        // QTemporaryDir removes when it is destroyed.
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tempDir.path().toLocal8Bit());
        session.User_ID = QStringLiteral("CLERK1");
        session.User_Group = QStringLiteral("STORE");
        session.AccessLvl = 30;
        session.Signed_On = true;
        // Installed by address, so the member has to outlive its use; TearDown takes it out again
        // before the fixture is destroyed. Tests change session in place after this point, for
        // example to another group.
        installSession(&session);
        // The database keeps its own idea of who is signed on, separate from the session values
        // above. A test that changes the user has to change both, as the department and group test
        // does for SUPER1.
        signOnAs(session.User_ID, QStringLiteral("TESTPC"));
        installWorkingDatabase(db.get());
        // A copy of the program-wide values, written back in TearDown, so whatever a test changes
        // in them ends with that test.
        m_program = Program();
        // These three outlive a test: choosing a client or loading the client box moves the
        // current client. Without the reset, a lookup could start from what an earlier test had
        // chosen.
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient({});
        pickers::setCurrentWarehouse({});
    }

    void TearDown() override
    {
        // The globals are cleared first, while the connection and the session they refer to still
        // exist; the base teardown comes last, in the reverse order of SetUp.
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        Program() = m_program;
        if (!m_oldTmp.isNull())
            qputenv("TMPDIR", m_oldTmp);
        DatabaseTest::TearDown();
    }

    // The cast is unchecked, so the argument must really be a QComboBox. The group loader also
    // fills a QListWidget, and that test reads its rows by hand instead of calling this.
    static QStringList items(const QWidget *combo)
    {
        QStringList out;
        for (int i = 0; i < static_cast<const QComboBox *>(combo)->count(); ++i)
            out << static_cast<const QComboBox *>(combo)->itemText(i);
        return out;
    }

    QTemporaryDir tempDir;
    SessionData session;
    ScriptedMessages messages;

private:
    // Null when the variable was not set at all, which qgetenv tells apart from a variable set to
    // an empty value.
    QByteArray m_oldTmp;
    ProgramValues m_program;
};

} // namespace

// Goes through a grid's life in the order a screen does: layout first, then the fill, then hiding
// columns without data, then highlighting. Each step builds on the columns the layout step
// created.
TEST_F(PickersDbTest, GridIsLaidOutAndFilledFromTheDatabase)
{
    FlexGrid grid;
    Setup_Gridbox("POPUPHELPLOCATION", 1, &grid);
    ASSERT_EQ(grid.Cols(), 9);
    // Row 0 holds the titles and counts in Rows(), so 1 means laid out but empty, and the 4 after
    // the fill means three locations.
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 0), "Location");
    EXPECT_EQ(grid.TextMatrix(0, 8), "Pick Hold");
    // Widths come out as the layout's width times 110, so a width of 14 gives 1540.
    EXPECT_EQ(grid.ColWidth(0), 14 * 110);
    EXPECT_EQ(grid.ColAlignment(0), 1);
    EXPECT_EQ(grid.ColAlignment(4), 7);
    EXPECT_EQ(grid.ColAlignment(2), 4);
    EXPECT_EQ(grid.toolTip(), "(Grid Key: POPUPHELPLOCATION)");

    // The location lookup's answer has one column less than the layout.
    Load_Grid(&grid, "get_matching_location N'WH01', N'A01-01'");
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 0), "A01-01-1");
    EXPECT_EQ(grid.TextMatrix(1, 5), "1") << "one item on the pallet there";
    EXPECT_EQ(grid.TextMatrix(3, 7), "0");
    // The answer fills columns 0 to 7 and leaves the ninth blank in every row. That makes it the
    // one to hide: its width drops to 0, while column 0 keeps its 1540.
    EXPECT_TRUE(grid.TextMatrix(1, 8).isEmpty());
    Hide_Blank_Grid_Columns(&grid);
    EXPECT_EQ(grid.ColWidth(8), 0) << "the pick-hold column stays empty";
    EXPECT_EQ(grid.ColWidth(0), 14 * 110);

    // The current row has to be set before the call, which takes its row from the grid: it returns
    // 2 and leaves that row's cells bold.
    grid.setRow(2);
    EXPECT_EQ(Highlight_Grid_Row(0, &grid), 2);
    EXPECT_TRUE(grid.gridModel()->cellBold(2, 0));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(PickersDbTest, SignedOnUsersOwnColumnLayout)
{
    // Two traps are planted with CLERK1's order. The null widths must not become zero columns, and
    // the row of user OTHER, with width 40 for the same title, must not reach CLERK1's grid.
    ASSERT_TRUE(testDb->adminExec(
        "insert into user_grid_title (user_id, grid_key, col_title, col_seq, col_width) values "
        "('CLERK1', 'POPUPHELPCLIENT', 'Status', 1, null), ('CLERK1', 'POPUPHELPCLIENT', 'Client', 2, 20), "
        "('CLERK1', 'POPUPHELPCLIENT', 'Client Name', 3, null), ('OTHER', 'POPUPHELPCLIENT', 'Client', 1, 40)"));
    FlexGrid grid;
    Setup_Gridbox("POPUPHELPCLIENT", 0, &grid);
    ASSERT_EQ(grid.Cols(), 3);
    // The user sees the own order and widths; the grid's columns keep the
    // layout's order, which the fills and every read by index follow.
    EXPECT_EQ(shownRow(&grid, 0), QStringList({"Status", "Client", "Client Name"}));
    EXPECT_EQ(QStringList({grid.TextMatrix(0, 0), grid.TextMatrix(0, 1), grid.TextMatrix(0, 2)}),
              QStringList({"Client", "Client Name", "Status"}));
    // CLERK1's own 20 gives 2200, not the 4400 that OTHER's row would give. Status has a null
    // width in the user's rows and still gets 9 * 110 = 990.
    EXPECT_EQ(grid.ColWidth(0), 20 * 110);
    EXPECT_EQ(grid.ColWidth(2), 9 * 110);

    // The lookup under that order: every value under its own title, and the
    // row picked answers its client code and name, not its status.
    const auto clients = testDb->adminQuery("select client, client_name, status from client_master order by client");
    ASSERT_TRUE(clients && clients->rowCount() >= 2);
    QStringList row;
    QString client, description, code;
    QList<QStringList> shown;
    // Popup_Search blocks while its list is open, so the handler has to be registered before the
    // call. It runs inside that call, and a failed ASSERT in it leaves only the lambda; that is
    // why the collected rows are checked again afterwards.
    handleNextModal([&shown](QWidget *modal) {
        auto *popup = qobject_cast<frmPopupHelp *>(modal);
        ASSERT_NE(popup, nullptr);
        auto *list = test::child<FlexGrid>(popup, "Grid");
        for (int r = 0; r < list->Rows(); ++r)
            shown << shownRow(list, r);
        // Row 0 is the title row, so row 2 is the second client. The signal is emitted directly,
        // standing in for a double click on a cell.
        list->setRow(2);
        emit list->cellDoubleClicked(2, 0);
    });
    EXPECT_TRUE(Popup_Search({"CLIENT", "%", "GROUP", "STORE", "CODE", "False"}, row, client, description, code));
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.value(0), QStringList({"Status", "Client", "Client Name"}));
    for (int r = 1; r < shown.size(); ++r) {
        // Each shown row is matched to its client by code, not by position, so the check holds in
        // whatever order the popup lists them. An index still at -1 means the code under the
        // Client title is no client at all, as would happen if values had slipped under the wrong
        // titles.
        int at = -1;
        for (int c = 0; c < clients->rowCount() && at < 0; ++c)
            if (clients->text(c, u"client") == shown.at(r).value(1))
                at = c;
        ASSERT_GE(at, 0) << shown.at(r).join(u'|').toStdString();
        EXPECT_EQ(shown.at(r), QStringList({clients->text(at, u"status"), clients->text(at, u"client"),
                                            clients->text(at, u"client_name")}));
    }
    // In the shown order Status comes first, so the code is shown column 1 and the name column 2.
    // A popup answering by screen position would return the status as the code.
    EXPECT_EQ(code, shown.at(2).value(1));
    EXPECT_EQ(description, shown.at(2).value(2));
    EXPECT_EQ(code, "BETA");

    // A connection whose sign-on failed reads no layout at all: not the
    // user's before, not another user's, not the default.
    EXPECT_FALSE(signOnAs("NOBODY", "TESTPC"));
    DbError error;
    // The failed sign-on must also end the earlier one: the same connection read CLERK1's layout a
    // moment ago and now has to get an error, not rows.
    EXPECT_FALSE(db->query(QStringLiteral("system_gridtitle_get N'POPUPHELPCLIENT'"), &error));
    EXPECT_TRUE(error.description.contains(QLatin1String("Please sign on again"))
                || error.description.contains(QLatin1String("You are not signed on")))
        << error.description.toStdString();
}

// Covers the four ways a lookup can end. The return value tells whether a choice was made; the
// output arguments are only to be read when it is true.
TEST_F(PickersDbTest, ClientPopupNoRowOneRowManyRowsAndCancel)
{
    QStringList row;
    QString client, description, code;

    // No row: the popup cancels itself with its message.
    EXPECT_FALSE(Popup_Search({"CLIENT", "ZZ%", "GROUP", "STORE", "CODE", "False"}, row, client, description, code));
    EXPECT_EQ(messages.lastBox().text, "No Record matching search criteria is found.");

    // One row with auto return.
    pickers::setSessionValuesForTest({1, 1, 1, 240, false, true});
    // No modal handler is registered here: under these session values the single match for AC%
    // comes back without the user having to pick from a list.
    EXPECT_TRUE(Popup_Search({"CLIENT", "AC%", "GROUP", "STORE", "CODE", "False"}, row, client, description, code));
    EXPECT_EQ(code, "ACME");
    EXPECT_EQ(description, "Acme Consumer Goods");

    // Many rows: the user picks the second.
    auto choose = [](int gridRow) {
        // Only registers what to do with the next popup, so it has to be called before each
        // Popup_Search that opens one. Grid row 0 is the title row and can never be a choice,
        // which leaves 0 free to mean cancel.
        handleNextModal([gridRow](QWidget *modal) {
            auto *popup = qobject_cast<frmPopupHelp *>(modal);
            ASSERT_NE(popup, nullptr);
            if (gridRow == 0) {
                test::child<QPushButton>(popup, "cmdAbort")->click();
                return;
            }
            test::child<FlexGrid>(popup, "Grid")->setRow(gridRow);
            emit test::child<FlexGrid>(popup, "Grid")->cellDoubleClicked(gridRow, 0);
        });
    };
    choose(2);
    EXPECT_TRUE(Popup_Search({"CLIENT", "%", "GROUP", "STORE", "CODE", "False"}, row, client, description, code));
    EXPECT_EQ(code, "BETA");
    EXPECT_EQ(row.value(1), "Beta Electronics");

    // Cancel.
    choose(0);
    // A marker value: after the cancel it must still be there, which shows that a cancelled lookup
    // leaves the caller's code untouched.
    code = "before";
    EXPECT_FALSE(Popup_Search({"CLIENT", "%", "GROUP", "STORE", "CODE", "False"}, row, client, description, code));
    EXPECT_EQ(code, "before");
}

// Each partial text matches a single record, so these lookups finish without a popup. The
// lower-case "rice" and "gro" find upper-case codes, and the full code replaces what was typed.
TEST_F(PickersDbTest, ItemAndGeneralLookupsWriteTheChoiceIntoTheScreen)
{
    pickers::setSessionValuesForTest({1, 1, 1, 240, false, true});
    QLineEdit item, description;
    QString text = "rice";
    Select_Item(&item, "ACME", text, "D2", "ACTIVE", &description);
    EXPECT_EQ(item.text(), "RICE-5KG");
    EXPECT_EQ(description.text(), "Jasmine Rice 5kg");
    // The search text is passed by reference and comes back as the full code, in step with the
    // box.
    EXPECT_EQ(text, "RICE-5KG");

    QComboBox customer;
    Select_Customer(&customer, "ACME", "gro", "CODE", &description);
    EXPECT_EQ(customer.currentText(), "GROCERLY");
    EXPECT_EQ(description.text(), "Grocerly Online");

    QLineEdit grade;
    // Unlike the item and customer lookups, which are handed their search text, this one takes the
    // partial code from the box it will write to.
    grade.setText("DM");
    QLineEdit gradeName;
    Select_Parameter("GRADE", &grade, &gradeName);
    EXPECT_EQ(grade.text(), "DMG");
    EXPECT_EQ(gradeName.text(), "Damaged");
    EXPECT_TRUE(messages.boxes().isEmpty());
}

// Picking a client does more than fill the box: it also makes that client current, sets a current
// warehouse, and stores the choice as a user parameter that can be read back from the database.
TEST_F(PickersDbTest, ClientChoiceIsRememberedForTheUser)
{
    pickers::setSessionValuesForTest({1, 1, 1, 240, false, true});
    QComboBox combo;
    QString text = "cor";
    Select_Client(&combo, text);
    EXPECT_EQ(combo.currentText(), "CORAL");
    EXPECT_EQ(pickers::currentClient(), "CORAL");
    EXPECT_EQ(pickers::currentWarehouse(), "WH01");
    EXPECT_EQ(Get_User_Parameter("LAST_CLIENT_ACCESSED"), "CORAL");
}

TEST_F(PickersDbTest, ComboLoadersOverTheDemoData)
{
    // One box serves all the loaders in turn. Since the lists are compared whole, a loader that
    // did not clear the previous entries would fail here.
    QComboBox combo;
    Load_UOM_Combo(&combo, "ACME", "CEREAL-500");
    EXPECT_EQ(items(&combo), QStringList({"PALLET", "CTN", "EA"}));

    Load_Bill_Group_Combo(&combo, "ACME");
    EXPECT_EQ(combo.currentText(), "STANDARD");
    Load_Bill_Group_Combo(&combo, "BETA");
    EXPECT_EQ(items(&combo), QStringList({"STANDARD", "BULK", "COLD"})) << "the general list for a client without its own";

    Load_State_Combo(&combo, "MY", "");
    // The list opens with a blank entry, so a state can be left empty; only the first two entries
    // are pinned.
    EXPECT_EQ(items(&combo).mid(0, 2), QStringList({"", "JHR"}));

    Load_Client_Combo(&combo, "STORE");
    EXPECT_EQ(items(&combo), QStringList({"ACME", "BETA", "CORAL"}));
    // A side effect of the loader: the first client in the list becomes the current one.
    EXPECT_EQ(pickers::currentClient(), "ACME");

    Load_Warehouse_Combo(&combo, "ACME", "");
    EXPECT_EQ(items(&combo), QStringList({"WH01", "WH02"}));
    Load_Zone_Combo(&combo, "WH01", true);
    EXPECT_EQ(combo.currentText(), "A") << "the default zone first";
    Load_WhseStation(&combo, "WH01", "DESPATCH");
    EXPECT_EQ(items(&combo), QStringList({"", "OUT01", "OUT02"}));
    Load_Supplier_Combo(&combo, "ACME", true);
    EXPECT_EQ(items(&combo), QStringList({"PACKWELL", "SUNFOODS"})) << "blocked suppliers are left out";
    Load_Generic_Combo(&combo, "seq_group", "last_number_counter");
    EXPECT_TRUE(items(&combo).contains("DEFAULT"));
    // The preferred locations loader takes no warehouse argument and works from the current one,
    // so it has to be set first.
    pickers::setCurrentWarehouse("WH01");
    Load_Preferred_Locations(&combo, "ACME", "CEREAL-500");
    EXPECT_EQ(combo.itemText(combo.count() - 3), "A01-01-1");

    // The box still holds locations, so no unit can be found. Once the units are loaded the same
    // search ignores the surrounding blanks, finds CTN and makes it the current entry, index 1
    // after PALLET.
    EXPECT_TRUE(Find_In_List("  CTN ", &combo) == false);
    Load_UOM_Combo(&combo, "ACME", "CEREAL-500");
    EXPECT_TRUE(Find_In_List(" CTN ", &combo));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(PickersDbTest, DepartmentAndGroupBoxesFollowTheGroupsRights)
{
    session.User_Group = QStringLiteral("CLERKS");
    QComboBox combo;
    bool ok = false;
    Load_Department_Combo(&combo, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(items(&combo), QStringList({"CS", "FIN", "IT", "OPS"})) << "nothing granted: every department";
    // The first grant turns the rule round: without rows for the group every department shows, but
    // with one Y row only the granted ones do. FIN is refused outright, while CS and IT drop out
    // merely for having no row.
    ASSERT_TRUE(testDb->adminExec("insert into user_group_access_control (groupid, access_kind, code, grant_flag) values "
                                  "('CLERKS', 'DEPARTMENT', 'OPS', 'Y'), ('CLERKS', 'DEPARTMENT', 'FIN', 'N')"));
    Load_Department_Combo(&combo, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(items(&combo), QStringList({"OPS"}));

    // The groups up to the signed-on user's level, the own group chosen.
    QListWidget list;
    Load_Authorised_Group_Combo(&combo, "CLERKS", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(items(&combo), QStringList({"CLERKS", "GUESTS"}));
    EXPECT_EQ(combo.currentText(), "CLERKS");
    // The connection and the session both move to SUPER1. The session's AccessLvl stays at 30
    // throughout, yet the list grows by SUPERVISORS.
    ASSERT_TRUE(signOnAs("SUPER1", "TESTPC"));
    session.User_ID = QStringLiteral("SUPER1");
    Load_Authorised_Group_Combo(&list, "SUPERVISORS", &ok);
    EXPECT_TRUE(ok);
    QStringList listed;
    for (int i = 0; i < list.count(); ++i)
        listed << list.item(i)->text();
    EXPECT_EQ(listed, QStringList({"CLERKS", "GUESTS", "SUPERVISORS"}));
    ASSERT_NE(list.currentItem(), nullptr);
    EXPECT_EQ(list.currentItem()->text(), "SUPERVISORS");
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(PickersDbTest, ReadsAndChecksOverTheDemoData)
{
    // Without a field name the client's name is returned; the next line names a field and gets
    // that one.
    EXPECT_EQ(Get_Client_Field("ACME"), "Acme Consumer Goods");
    EXPECT_EQ(Get_Client_Field("ACME", "costing"), "B");
    EXPECT_EQ(Get_Change_Status_Mask("ACME", "RC"), "YNNNNNNNNN");
    // The billing company's code, which the screens send on as the company.
    EXPECT_EQ(Get_Company_Name("CORAL"), "VTMY");
    EXPECT_EQ(Get_Client_Parameter("ACME", "HOMEPLUS", "CLIENT_PARAMETER", "GST_PERCENT"), "9");
    EXPECT_EQ(Get_Pallet_Location("WH01", "A000000001"), "A01-01-1");
    EXPECT_EQ(Generic_Lookup("ACME", "interface_export_inship", "client_master"), "N");
    EXPECT_EQ(Get_Product_Description("ACME", "JUICE-1L"), "Orange Juice 1L");
    EXPECT_EQ(Get_Supplier_Name("ACME", "SUNFOODS"), "Sun Foods Manufacturing");
    // four stocked items, the breakfast set, the tea gift set and its two parts, the closed receipt's two items
    EXPECT_EQ(Get_Client_Item_Count("ACME"), 10);
    EXPECT_TRUE(Customer_Code_Valid("ACME", "FAIRMART"));
    EXPECT_FALSE(Supplier_Code_Valid("ACME", "OLDSUPPLY"));
    EXPECT_FALSE(Item_Code_Valid("ACME", "SUGAR-BULK"));
    EXPECT_TRUE(Location_Is_Available("WH01", "A02-01-1"));
    EXPECT_TRUE(Check_Serial_Flag("BETA", "USB-C-1M", "T"));
    EXPECT_TRUE(Stock_Owner_Valid("ACME", "FAIRMART", "CEREAL-500"));
    EXPECT_FALSE(Check_Zones_Without_Locations("WH01", ""));
    // The unit decides the decimals: KG keeps three, so 1.23456 becomes 1.235, and EA keeps none,
    // so 1.5 becomes 2. The values are built from text so that no binary floating-point error
    // enters before the rounding.
    EXPECT_EQ(Apply_UOM_Decimals("KG", *Decimal::fromPlainText("1.23456")).toString(), "1.235");
    EXPECT_EQ(Apply_UOM_Decimals("EA", *Decimal::fromPlainText("1.5")).toString(), "2");
}

TEST_F(PickersDbTest, ProductConfigurationAndUnitConversions)
{
    const Product_Config_Record adapter = Get_Product_Config("BETA", "PWR-65W");
    EXPECT_TRUE(adapter.Batch_Required);
    EXPECT_TRUE(adapter.Bonded);
    EXPECT_TRUE(adapter.Serial_Required);
    EXPECT_FALSE(adapter.Lot_Required);
    EXPECT_EQ(adapter.Default_Grade, "A");
    EXPECT_EQ(adapter.Description, "65W Power Adapter");
    // An unknown item gives a default record and no error, so a caller cannot tell it from an item
    // whose settings are all defaults.
    EXPECT_EQ(Get_Product_Config("BETA", "NO-SUCH"), Product_Config_Record());

    // The figures follow from 12 EA to a CTN and 480 EA to a PALLET. One pallet and 2 cartons are
    // 480 + 24 = 504 EA; 20 cartons are 240 EA, or 240 / 480 = 0.5 pallet; 3 cartons and 4 pieces
    // are 40 EA, or 40 / 12 = 3.333333 cartons. An empty second unit with quantity 0 adds nothing.
    const struct
    {
        QString uom1;
        int qty1;
        QString uom2;
        int qty2;
        QString target;
        const char *equivalent; // to six places
        const char *loose;
    } cases[] = {{"PALLET", 1, "CTN", 2, "EA", "504", "504"},
                 {"CTN", 20, "", 0, "PALLET", "0.5", "240"},
                 {"EA", 6, "", 0, "CTN", "0.5", "6"},
                 {"CTN", 3, "EA", 4, "CTN", "3.333333", "40"}};
    for (const auto &c : cases) {
        // Rounded to six places before comparing, since a quotient such as 40 / 12 has no finite
        // decimal form.
        EXPECT_EQ(Fetch_Equivalent_Qty("ACME", "CEREAL-500", c.uom1, Decimal(c.qty1), c.uom2, Decimal(c.qty2), c.target)
                      .rounded(6)
                      .toString(),
                  c.equivalent)
            << c.uom1.toStdString() << " -> " << c.target.toStdString();
        EXPECT_EQ(Get_Unit_Qty("ACME", "CEREAL-500", c.uom1, Decimal(c.qty1), c.uom2, Decimal(c.qty2)).toString(), c.loose);
    }
    // The two functions report an unknown unit differently: the conversion gives zero, which can
    // also be a real quantity, while the loose quantity gives -1. The user sees an error box as
    // well.
    EXPECT_TRUE(Fetch_Equivalent_Qty("ACME", "CEREAL-500", "DRUM", Decimal(1), "", Decimal(), "EA").isZero());
    EXPECT_EQ(Get_Unit_Qty("ACME", "CEREAL-500", "DRUM", Decimal(1), "", Decimal()).toString(), "-1");
    EXPECT_TRUE(messages.lastBox().text.startsWith("Error! Invalid unit of measure for item."));
    EXPECT_EQ(Get_Whole_Loose_UOM("ACME", "RICE-5KG"), "EA");
    EXPECT_EQ(Get_Whole_Loose_Packing("ACME", "RICE-5KG"), "BOX");

    QLineEdit item, grade, unit, qty, size, colour, cls;
    // The barcode fills several boxes at once, including a quantity. ASSERT is used because the
    // texts mean nothing when the code was not found.
    ASSERT_TRUE(Fetch_Product_Barcode("CORAL", "19550000000012", {&item, &grade, &unit, &qty, &size, &colour, &cls}));
    EXPECT_EQ(item.text(), "TEE-BASIC");
    EXPECT_EQ(qty.text(), "48");
    EXPECT_EQ(grade.text(), "A");
}

TEST_F(PickersDbTest, StockFiguresAfterAReceiptRowExists)
{
    QWidget screen;
    QHash<QString, QLineEdit *> boxes;
    // The stock display finds its boxes by object name under the screen, so the names must match
    // exactly. The screen is their parent and deletes them.
    for (const char *name : {"txtQOH", "txtQtyAvail", "txtQtyFree", "txtQOO", "txtQtyPicking", "txtQtyPicked",
                             "txtQtyRecvg", "txtQtySales", "txtQtyReserved", "txtQtyNonPick", "txtQtyReplenish"}) {
        auto *box = new QLineEdit(&screen);
        box->setObjectName(name);
        boxes.insert(name, box);
    }
    ASSERT_TRUE(testDb->adminExec(
        "insert into pallet (pallet_no, warehouse, client) values ('A0000000990', 'WH01', 'ACME');"
        "insert into stock (warehouse, pallet_no, client, item_no, grade, lot_no, packing, qty, stock_status, receipt_no) "
        "values ('WH01', 'A0000000990', 'ACME', 'RICE-5KG', 'A', 'R1', 'EA', 200, 'RECEIVING', 'RC0001')"));
    bool ok = false;
    // Goods still being received count only as receiving: the 200 must not show as on hand or
    // free. The zero on hand also shows that the demo data adds no stock of this item, which the
    // exact figures below rely on.
    Show_Item_Stock(&screen, "ACME", "RICE-5KG", {}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(boxes["txtQtyRecvg"]->text(), "200");
    EXPECT_EQ(boxes["txtQOH"]->text(), "0");
    EXPECT_EQ(boxes["txtQtyFree"]->text(), "0");

    ASSERT_TRUE(testDb->adminExec(
        "update stock set stock_status = 'AVAIL', location = 'A02-01-1', qty_reserved = 50 where pallet_no = 'A0000000990'"));
    StockCriteria criteria;
    criteria.warehouse = "WH01";
    Show_Item_Stock(&screen, "ACME", "RICE-5KG", criteria, &ok);
    EXPECT_EQ(boxes["txtQOH"]->text(), "200");
    // Available and free differ: the reservation leaves available at the full 200 and comes off
    // free only, 200 - 50 = 150. Having left the RECEIVING status, the quantity also vanishes from
    // the receiving box.
    EXPECT_EQ(boxes["txtQtyAvail"]->text(), "200");
    EXPECT_EQ(boxes["txtQtyReserved"]->text(), "50");
    EXPECT_EQ(boxes["txtQtyFree"]->text(), "150");
    EXPECT_EQ(boxes["txtQtyRecvg"]->text(), "0");
}

TEST_F(PickersDbTest, NumbersAreUniqueUnderTwoConcurrentConnections)
{
    // Two workstations draw from the same counters at the same time.
    constexpr int kDraws = 150;
    const ConnectionSettings settings = testDb->workSettings();
    QStringList drawn[2];
    // Both threads may set this, so it is atomic. The drawn lists need no lock, because each
    // thread appends only to its own and they are read after both joins.
    std::atomic<bool> failed{false};
    // Each workstation signs on as the program does; the keys are made here,
    // each connection presents its own in its thread.
    const QString keys[2] = {testDb->openTestSession(QStringLiteral("CLERK1"), QStringLiteral("WS1"), false),
                             testDb->openTestSession(QStringLiteral("CLERK2"), QStringLiteral("WS2"), false)};
    ASSERT_FALSE(keys[0].isEmpty() || keys[1].isEmpty());
    // Runs in a worker thread and reports trouble through the flag, which the main thread asserts
    // on after joining. The connection is opened, used and closed in here, so the threads share
    // nothing but the database.
    auto draw = [&](int who) {
        SqlDatabase connection(settings);
        if (!connection.open() || !wms::test::TestDatabase::presentSessionKey(connection, keys[who])) {
            failed = true;
            return;
        }
        for (int i = 0; i < kDraws; ++i) {
            // Alternates between two counters: even rounds draw a carton number, odd rounds a
            // pallet number, 75 of each per thread.
            const QString text = i % 2 ? QStringLiteral("exec get_next_pallet_no N'ACME', NULL")
                                       : QStringLiteral("get_next_seq N'WH01', N'CARTON NO', N'CLERK%1', NULL").arg(who);
            auto rows = connection.query(text);
            if (!rows || rows->isEmpty()) {
                failed = true;
                return;
            }
            // The P: prefix keeps the two kinds apart in the common set; otherwise a pallet number
            // that happened to equal a carton number would look like a duplicate.
            drawn[who] << (i % 2 ? QStringLiteral("P:") + rows->text(0, u"Pallet") : rows->text(0, u"next_seq"));
        }
    };
    std::thread first(draw, 0), second(draw, 1);
    first.join();
    second.join();
    // Checked before the count, since a thread that stopped early would leave fewer numbers and
    // look like duplicates.
    ASSERT_FALSE(failed);
    QSet<QString> all;
    for (const QStringList &list : drawn)
        for (const QString &number : list)
            all.insert(number);
    // Two threads of 150 draws give 300 entries; a set drops repeats, so any number handed out
    // twice makes it smaller.
    EXPECT_EQ(all.size(), 2 * kDraws) << "no number was handed out twice";

    // A number drawn inside an open transaction holds the counter: the other
    // connection waits and then gets the next one. (Batch pick references are
    // drawn by users of the sales order console: supervisors.)
    SqlDatabase holder(settings);
    ASSERT_TRUE(holder.open());
    ASSERT_TRUE(wms::test::TestDatabase::presentSessionKey(
        holder, testDb->openTestSession(QStringLiteral("SUPER1"), QStringLiteral("WS3"), false)));
    const QString otherKey = testDb->openTestSession(QStringLiteral("SUPER1"), QStringLiteral("WS4"), false);
    ASSERT_TRUE(holder.beginTransaction());
    auto held = holder.query(QStringLiteral("get_next_seq N'WH01', N'BATCH_PICK', N'A', NULL"));
    ASSERT_TRUE(held && !held->isEmpty());
    QString waited;
    std::atomic<bool> done{false};
    std::thread other([&] {
        SqlDatabase connection(settings);
        connection.open();
        wms::test::TestDatabase::presentSessionKey(connection, otherKey);
        auto rows = connection.query(QStringLiteral("get_next_seq N'WH01', N'BATCH_PICK', N'B', NULL"));
        waited = rows && !rows->isEmpty() ? rows->text(0, u"next_seq") : QString();
        done = true;
    });
    // Time for the other thread to reach its draw. A slow start cannot fail the check, as done is
    // then still false; it fails only if the draw finished while the transaction was open.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done) << "the second draw waits for the first transaction";
    // The commit has to come before the join. The other thread is waiting for this transaction, so
    // joining first would leave each waiting for the other.
    ASSERT_TRUE(holder.commit());
    other.join();
    EXPECT_EQ(held->text(0, u"next_seq"), "BP00000001");
    EXPECT_EQ(waited, "BP00000002");
}

TEST_F(PickersDbTest, NumberingRoutinesDrawFromTheDemoCounters)
{
    QLineEdit target;
    Get_Next_Sequence(&target, "WH01", "STOCK ADJUSTMENT");
    EXPECT_EQ(target.text(), "ADJ0000001");
    EXPECT_EQ(Get_Next_Document_Id("", "QA_RELEASE"), "QAR0000001");
    // A document type without a number range yields an empty text, which callers must check before
    // using it as an ID.
    EXPECT_EQ(Get_Next_Document_Id("", "PARCEL_ID_GLS"), "") << "no range is set up";
    EXPECT_EQ(Fetch_Next_Pallet_No("ACME", ""), "A0000000050") << "the whole stored ID";
    // Only the length of the lot number is pinned, not its content.
    EXPECT_EQ(Get_Next_Custom_Lot("WH01", "ACME", "CEREAL-500", "RC1").size(), 10);
}

// Every list a lookup opens is captioned with what it lists in the user's
// words: each lookup type of the database's lookup table and each one the list
// answers with its own query, opened as a screen opens it, shows its caption
// and never the type ("SALESORDER Help List").
TEST_F(PickersDbTest, EveryLookupTypesListIsCaptionedInTheUsersWords)
{
    const auto table = testDb->adminQuery(QStringLiteral("select lookup_type from popup_help_query order by lookup_type"));
    ASSERT_TRUE(table.has_value());
    ASSERT_GT(table->rowCount(), 0);
    // Two sources are merged, the types the list answers itself and those in the table; a type
    // found in both is tested once.
    QStringList types = ownQueryLookupTypes();
    for (int r = 0; r < table->rowCount(); ++r)
        types << table->text(r, u"lookup_type");
    types.removeDuplicates();
    QStringList uncaptioned;
    for (const QString &type : types) {
        const QString caption = lookupCaption(type);
        // A caption fails if it is empty, repeats the type or contains an underscore, the mark of
        // an internal name. Failures are collected, so one run names every type that lacks a
        // caption.
        if (caption.isEmpty() || caption.contains(type) || caption.contains(u'_')) {
            uncaptioned << type;
            continue;
        }
        frmPopupHelp popup;
        // The type has to be set before prepare(), which builds the title from it. The popup is
        // never shown, so no modal handler is needed.
        popup.SearchOption = QStringList{type};
        popup.prepare();
        EXPECT_EQ(popup.windowTitle(), caption) << type.toStdString();
        EXPECT_FALSE(popup.windowTitle().contains(type)) << type.toStdString();
    }
    EXPECT_TRUE(uncaptioned.isEmpty()) << "lookup types without a caption: " << uncaptioned.join(u", ").toStdString();
}

namespace {

// A parameter list opened on a box that holds a whole code lists every code
// of the group with the held one current (the user opened it to choose
// another); a partial code still narrows the list to the codes it starts.
TEST_F(PickersDbTest, AParameterListOnAWholeCodeListsEveryCodeWithItCurrent)
{
    // Makes sure that two codes, SEK and SGD, start with S, so the partial case has something to
    // narrow to. If the code is already there the insert does nothing.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into parameter (param_group, param_code, param_desc) values ('CURRENCY', 'SEK', 'Swedish Krona') "
        "on conflict (param_group, param_code) do nothing")));
    const auto every = testDb->adminQuery(QStringLiteral(
        "select upper(trim(param_code)) from parameter where param_group = 'CURRENCY' order by 1"));
    ASSERT_TRUE(every && every->rowCount() >= 4);
    QStringList codes;
    for (int r = 0; r < every->rowCount(); ++r)
        codes << every->text(r, 0);

    // The lower-case "usd" must count as the whole code USD and so list everything, whereas "S" is
    // no code itself and lists only the two that start with it. An empty current means the current
    // row is not checked for that case.
    const struct
    {
        const char *held, *current, *chosen;
        QStringList listed;
    } cases[] = {
        {"SGD", "SGD", "USD", codes},
        {"usd", "USD", "EUR", codes},
        {"S", "", "SEK", {QStringLiteral("SEK"), QStringLiteral("SGD")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.held);
        QLineEdit box;
        box.setText(QString::fromLatin1(c.held));
        QLineEdit description;
        QStringList listed;
        QString current;
        handleNextModal([&](QWidget *modal) {
            auto *popup = qobject_cast<frmPopupHelp *>(modal);
            ASSERT_NE(popup, nullptr);
            auto *grid = test::child<FlexGrid>(popup, "Grid");
            for (int r = 1; r < grid->Rows(); ++r)
                listed << grid->TextMatrix(r, 0).trimmed().toUpper();
            current = grid->Row() > 0 ? grid->TextMatrix(grid->Row(), 0).trimmed().toUpper() : QString();
            const int row = findGridRow(grid, 0, QString::fromLatin1(c.chosen));
            // If the wanted code is missing, the popup is cancelled so that the blocked call can
            // return; the lookup's result and the box text then fail the test instead of leaving
            // it hanging.
            if (row <= 0) {
                test::child<QPushButton>(popup, "cmdAbort")->click();
                return;
            }
            clickGridRow(grid, row);
            test::child<QPushButton>(popup, "cmdSelect")->click();
        });
        EXPECT_TRUE(Select_Parameter(QStringLiteral("CURRENCY"), &box, &description));
        // Sorted because only the content of the list is tested here, not its order on screen.
        listed.sort();
        EXPECT_EQ(listed, c.listed);
        if (*c.current)
            EXPECT_EQ(current, QString::fromLatin1(c.current));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.chosen));
        const auto name = testDb->adminQuery(QStringLiteral("select param_desc from parameter where param_group = "
                                                            "'CURRENCY' and param_code = '%1'")
                                                 .arg(QString::fromLatin1(c.chosen)));
        ASSERT_TRUE(name && !name->isEmpty());
        EXPECT_EQ(description.text(), name->text(0, 0));
        EXPECT_TRUE(messages.boxes().isEmpty());
    }
}

} // namespace
