// Master-data reads, code checks, change masks and unit rounding over
// scripted answers.
#include "PickerFixture.h"

#include "core/Decimal.h"
#include "pickers/CodeChecks.h"
#include "pickers/MasterReads.h"

#include "core/Messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

using namespace wms;
using namespace wms::test;

namespace {
using ReadsTest = PickerFixture;
using ChecksTest = PickerFixture;
} // namespace

// A blank field name is asked for as client_name. A name outside the accepted ones gives an empty
// answer and sends nothing, so a caller sees a refused name just as it sees an empty field.
TEST_F(ReadsTest, ClientFieldAcceptsOnlyTheFieldsScreensRead)
{
    // One scripted answer serves both reads below: the last answer queued for a procedure is given
    // again when it is called once more.
    db.answer("client_master_field_get", {"data_string"}, {{"Acme Consumer Goods"}});
    EXPECT_EQ(Get_Client_Field("ACME", "  "), "Acme Consumer Goods");
    EXPECT_EQ(db.lastCall(), "client_master_field_get  N'ACME', 'client_name' ");
    EXPECT_EQ(Get_Client_Field("ACME", "costing"), "Acme Consumer Goods");
    EXPECT_EQ(db.lastCall(), "client_master_field_get  N'ACME', 'costing' ");

    // Anything else never reaches the call text.
    db.clearCalls();
    // The first and third names are plain words, so the refusal works by a list of accepted names
    // and not by looking for quotes or semicolons.
    for (const QString field : {"logo", "client_name' , 'x", "password", "client_name; drop table x"})
        EXPECT_EQ(Get_Client_Field("ACME", field), "") << field.toStdString();
    // An empty client code is answered with an empty text as well. The check after it covers this
    // read and the whole loop, since the calls were cleared just before them.
    EXPECT_EQ(Get_Client_Field("", "client_name"), "");
    EXPECT_TRUE(db.calls().isEmpty());
}

// Two ways lead to the installation's company name: a blank client, which is answered without a
// call, and a client the database has no row for, which costs one call.
TEST_F(ReadsTest, CompanyNameFallsBackToTheInstallationCompany)
{
    EXPECT_EQ(Get_Company_Name("  "), "VANTREL DEMO LOGISTICS");
    EXPECT_TRUE(db.calls().isEmpty());
    db.answer("get_client_company", {"Company"}, {});
    EXPECT_EQ(Get_Company_Name("NOBODY"), "VANTREL DEMO LOGISTICS");
    EXPECT_EQ(db.calls().size(), 1);
}

// Each case pins the exact text sent, spacing included, because the recording database compares it
// character by character. The cases also show how arguments are shaped: a blank one goes as NULL
// without quotes, and "bank" goes in capitals.
TEST_F(ReadsTest, CallTextsOfTheCommonReads)
{
    const struct
    {
        // The lambda binds the arguments, so reads with different parameter lists fit one table
        // and run only when the loop calls them.
        std::function<QString()> read;
        QString procedure;
        QStringList columns;
        // A QVariant, so that a case can answer a database null: the OPTION_TYPE case does, and
        // its read must give an empty text.
        QVariant value;
        QString callText;
        QString expected;
    } cases[] = {
        {[] { return Get_Client_Parameter("ACME", "", "CLIENT_PARAMETER", "GST_PERCENT"); }, "client_parameter_tbl_get",
         {"param_value"}, "9", "client_parameter_tbl_get  N'ACME', NULL,  N'CLIENT_PARAMETER',  N'GST_PERCENT'", "9"},
        {[] { return Fetch_Client_Warehouse("ACME"); }, "get_client_warehouse", {"Warehouse"}, "WH01",
         "get_client_warehouse  N'ACME'", "WH01"},
        {[] { return Get_Parameter_Description("bank", "DBS"); }, "parameter_get", {"Param_desc"}, "DBS Bank",
         "parameter_get  N'BANK',  N'DBS',  N'Y',  N'STORE'", "DBS Bank"},
        {[] { return Get_User_Parameter("LAST_CLIENT_ACCESSED"); }, "parameter_get", {"param_value"}, "BETA",
         "parameter_get  N'LAST_CLIENT_ACCESSED',  N'CLERK1'", "BETA"},
        {[] { return Get_Customer_Name("ACME", "FAIR"); }, "customer_master_field_get", {"customer_name"}, "FairMart",
         "customer_master_field_get  N'ACME',  N'FAIR', 'customer_name'", "FairMart"},
        {[] { return Get_Product_Status("ACME", "X"); }, "product_field_get", {"Status"}, "ACTIVE",
         "product_field_get  N'ACME',  N'X',  N'status'", "ACTIVE"},
        {[] { return Get_Parameter_Value("OPTION_TYPE", "M"); }, "get_parameters", {"param_value"}, QVariant(),
         "get_parameters  N'OPTION_TYPE',  N'M'", ""},
        {[] { return Generic_Lookup("FEDEX", "waybill_template", "entity_master", "entity_code"); }, "generic_sp_get",
         {"data_value"}, "fedex.rpt", "generic_sp_get  N'entity_master',  N'waybill_template',  N'entity_code',  N'FEDEX'",
         "fedex.rpt"},
        {[] { return Generic_Lookup("ACME", "file_prefix_inship", "client_master", " "); }, "generic_sp_get",
         {"anything"}, "IN_", "generic_sp_get  N'client_master',  N'file_prefix_inship',  N'client',  N'ACME'", "IN_"},
    };
    // A fresh database for each case keeps answers and calls apart, so lastCall() can only be the
    // call of this case. It is installed as the working database because the reads take no
    // database argument.
    for (const auto &c : cases) {
        // The last Generic_Lookup case names its column "anything" and still gets IN_, so that
        // lookup does not depend on the column's name. Its blank key column is sent as "client".
        RecordingDatabase one;
        installWorkingDatabase(&one);
        one.answer(c.procedure, c.columns, {{c.value}});
        EXPECT_EQ(c.read(), c.expected) << c.callText.toStdString();
        EXPECT_EQ(one.lastCall(), c.callText);
    }
    // The databases made in the loop are gone by now. The fixture's own goes back in, or the
    // working database would point at a destroyed object.
    installWorkingDatabase(&db);
}

// A missing key is answered at once with an empty text or 0. Blanks count as missing, as the
// pallet of three spaces shows.
TEST_F(ReadsTest, GuardsAnswerWithoutACall)
{
    EXPECT_EQ(Get_Supplier_Name("ACME", ""), "");
    EXPECT_EQ(Get_Client_Item_Count(""), 0);
    EXPECT_EQ(Generic_Lookup("ACME", "", "client_master"), "");
    EXPECT_EQ(Get_Pallet_Location("WH01", "   "), "");
    EXPECT_TRUE(db.calls().isEmpty());
}

TEST_F(ReadsTest, NumbersFromReads)
{
    // A null rate reads as zero, so a caller that divides by the rate has to check for it first.
    db.answer("get_exchange_rate", {"exchange_rate"}, {{QVariant()}});
    EXPECT_TRUE(Fetch_Exchange_Rate("ACME", "USD", "SGD").isZero());
    // The two answers are used up in order. A count of 0 is reported as 1, and 7.5 as 8.
    db.answer("user_login_count_get", {"User_Count"}, {{0}});
    db.answer("user_login_count_get", {"User_Count"}, {{"7.5"}});
    EXPECT_EQ(Get_Current_User_Count(), 1);
    EXPECT_EQ(Get_Current_User_Count(), 8) << "halves to even";
    // The leading digits are taken and the text after them is dropped: "42 items" gives 42.
    db.answer("client_item_count", {"item_count"}, {{"42 items"}});
    EXPECT_EQ(Get_Client_Item_Count("ACME"), 42);
    // 12.5 gives 12, where rounding halves away from zero would give 13.
    db.answer("get_equipment", {"load_unit"}, {{"12.5"}});
    EXPECT_EQ(Get_Equipment_Load_Unit("VESSEL", "V1"), 12);
}

// A tax rate applies to money: read exactly as stored.
TEST_F(ReadsTest, TheTaxRateIsReadExactly)
{
    // Starts as false, so the check at the end proves that a successful read sets it. The blanks
    // around the stored figure are dropped, while its seven decimals stay.
    bool ok = false;
    db.answer("tax_rate_bill_code_get", {"tax_rate"}, {{" 8.1234567 "}});
    EXPECT_EQ(Get_Tax_Rate("VANTREL", QDate(2026, 1, 31), "STORAGE", &ok).toString(), "8.1234567");
    EXPECT_TRUE(ok);
}

// These reads tell a failure through `ok`. The flag is reused from step to step, so each check
// also shows that the read before it set the flag anew, to false after a null and back to true
// after a good row.
TEST_F(ReadsTest, RaisingReadsReportNullsAndMissingColumns)
{
    bool ok = true;
    // A null checksum comes back as 0.0 with `ok` false. The value alone cannot be told from a
    // real zero.
    db.answer("order_checksum_get", {"check_sum"}, {{QVariant()}});
    EXPECT_EQ(Get_Order_Checksum("RECEIPT", "ACME", "R1", &ok), 0.0);
    EXPECT_FALSE(ok);
    db.answer("tax_rate_bill_code_get", {"tax_rate"}, {{"9"}});
    EXPECT_EQ(Get_Tax_Rate("VANTREL", QDate(2026, 1, 31), "STORAGE", &ok), Decimal(9));
    EXPECT_TRUE(ok);
    // The call sends the bill code before the date, unlike the order of the C++ parameters, and
    // the date goes as an ODBC date literal.
    EXPECT_EQ(db.lastCall(), "tax_rate_bill_code_get  N'VANTREL',  N'STORAGE',  {d'2026-01-31'}");
    // The row has only the "warehouse" column, so the description that the read looks for is
    // missing although a row came back.
    db.answer("get_warehouse", {"warehouse"}, {{"WH01"}});
    EXPECT_EQ(Get_Warehouse_Description("WH01", &ok), "");
    EXPECT_FALSE(ok) << "a missing column is the caller's failure";

    // Without `ok` the failure goes to the error log.
    messages.answer(Msg::No);
    // The result is dropped on purpose: without the flag, the message box is where the failure
    // shows, and its text names the routine.
    Get_Warehouse_Description("WH01");
    EXPECT_TRUE(messages.lastBox().text.contains("Get_Warehouse_Description"));
}

TEST_F(ReadsTest, UserNameIsTheSignedOnUsersWhateverIdIsGiven)
{
    // With no profile row the read hands back the id it was given. That is the only use of the
    // argument, as the call itself carries the signed-on CLERK1.
    db.answer("get_user_profile", {"UserName"}, {});
    EXPECT_EQ(Get_User_Name("SOMEONE"), "SOMEONE");
    EXPECT_EQ(db.lastCall(), "get_user_profile  N'CLERK1'");
}

TEST_F(ReadsTest, DeliveryZoneIsQuietForAFailedCall)
{
    messages.answer(Msg::No);
    // The flag starts as true and a failed call leaves it so. A caller therefore cannot tell a
    // failure from a postal code without a zone.
    db.fail("delivery_route_postal_default", DbError{-1, "boom", {}, false});
    bool ok = true;
    EXPECT_EQ(Get_Delivery_Zone("SG", "123456", &ok), "");
    EXPECT_TRUE(ok);
}

TEST_F(ReadsTest, PalletInTwoLocationsGivesOneMessageAndNoLocation)
{
    // The first read gets two rows and the second gets one, so the same pallet is tried as
    // ambiguous and then as found.
    db.answer("get_exist_pallet_location", {"Location"}, {{"A01"}, {"A02"}});
    db.answer("get_exist_pallet_location", {"Location"}, {{"A01"}});
    EXPECT_EQ(Get_Pallet_Location("WH01", "A000000001"), "");
    // The pallet number is sent one character longer than it was given: A000000001 goes out as
    // A0000000010.
    EXPECT_EQ(db.lastCall(), "get_exist_pallet_location  N'WH01',  N'A0000000010'");
    EXPECT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.startsWith("ERROR! Multiple locations exist for pallet. \rPlease sychronise"));
    EXPECT_EQ(Get_Pallet_Location("WH01", "A000000001"), "A01");
}

TEST_F(ReadsTest, EntityAddressPutsLeftOutPartsUnderTheStreet)
{
    // Street3 is null and State is empty, to show what a gap does to the joined address.
    db.answer("entity_master_get",
              {"entity_name", "Street", "Building", "Street3", "Town", "State", "Country", "post_code", "Phone", "fax",
               "contact_person", "payment_term", "Currency"},
              {{"Fast Freight", "1 Road", "Tower", QVariant(), "Singapore", "", "SG", "123", "+65", "", "Ann", "30D", "SGD"}});
    QLineEdit name, street, country;
    // Targets left unset mean the screen has no box for that part. Here the building, the third
    // street line and the town have none, so they are joined to the street.
    EntityAddressTargets targets;
    targets.name = &name;
    targets.street = &street;
    targets.country = &country;
    Get_Entity_Address("FASTFR", targets);
    EXPECT_EQ(name.text(), "Fast Freight");
    // The null third line still takes a line of its own, which gives the two line breaks in a row
    // before the town. The post code has no box either, yet it is not added here.
    EXPECT_EQ(street.text(), "1 Road\r\nTower\r\n\r\nSingapore");
    EXPECT_EQ(country.text(), "SG");
}

TEST_F(ReadsTest, PostalStreetAndPrices)
{
    // The number comes with blanks around it and the building name is only a blank. The first must
    // be trimmed, and the second must leave the text already in its box.
    db.answer("crm_postal_street_get", {"building_number", "street_name", "building_name"}, {{" 12 ", "Orchard Road", " "}});
    QLineEdit number, buildingName;
    buildingName.setText("kept");
    QComboBox street;
    // An item is there beforehand, to show that the street read ends up first in the list and
    // selected, not behind what was listed.
    street.addItems({"Bukit Road"});
    Get_Postal_Street("SG", "238800", &number, &street, &buildingName);
    EXPECT_EQ(number.text(), "12");
    EXPECT_EQ(street.itemText(0), "Orchard Road");
    EXPECT_EQ(street.currentIndex(), 0);
    EXPECT_EQ(buildingName.text(), "kept");

    db.answer("item_cost_get", {"Currency", "unit_price"}, {{"  ", "3.10"}});
    QLineEdit currency, cost;
    currency.setText("SGD");
    Get_Item_Cost("ACME", "SUN", "CEREAL", &currency, &cost);
    EXPECT_EQ(currency.text(), "SGD") << "a blank currency leaves the target";
    // The price is shown as the text that was stored, so the last zero of 3.10 stays.
    EXPECT_EQ(cost.text(), "3.10");
}

// The checks pass for a count of 1 and for nothing else tried here: 2 is refused just like 0. The
// box count of one after the second call shows that a valid code says nothing.
TEST_F(ChecksTest, CountChecksAcceptExactlyOne)
{
    db.answer("customer_count_check", {"nCount"}, {{2}});
    db.answer("customer_count_check", {"nCount"}, {{1}});
    EXPECT_FALSE(Customer_Code_Valid("ACME", "FAIR"));
    EXPECT_EQ(messages.lastBox().text, "Invalid Customer Code");
    EXPECT_TRUE(Customer_Code_Valid("ACME", "FAIR"));
    EXPECT_EQ(messages.boxes().size(), 1);
    db.answer("supplier_count_check", {"nCount"}, {{0}});
    EXPECT_FALSE(Supplier_Code_Valid("ACME", "SUN"));
    EXPECT_EQ(messages.lastBox().text, "Invalid Supplier Code");
}

TEST_F(ChecksTest, ItemCodeValidRefusesInactiveInAnyCaseAndUnknownItems)
{
    // The three answers are used in order: an inactive item in mixed case, no row, and an active
    // item. The first two must both be refused with the same message.
    db.answer("get_product_info", {"Status"}, {{"Inactive"}});
    db.answer("get_product_info", {"Status"}, {});
    db.answer("get_product_info", {"Status"}, {{"ACTIVE"}});
    EXPECT_FALSE(Item_Code_Valid("ACME", "X"));
    EXPECT_FALSE(Item_Code_Valid("ACME", "Y"));
    EXPECT_EQ(messages.boxes().size(), 2);
    EXPECT_TRUE(messages.lastBox().text.startsWith("Item Code invalid / inactive."));
    EXPECT_TRUE(Item_Code_Valid("ACME", "Z"));
}

TEST_F(ChecksTest, LocationSerialAndOwnerChecks)
{
    // No location to check counts as available, and the database is not asked.
    EXPECT_TRUE(Location_Is_Available("WH01", " "));
    EXPECT_TRUE(db.calls().isEmpty());
    db.answer("location_status_get", {"Status"}, {{"avail"}});
    EXPECT_FALSE(Location_Is_Available("WH01", "A01")) << "status compared with case";

    // One empty answer serves three kinds of check. Without a row the item passes for "R" and
    // fails for "T" and "N", so the default depends on the kind asked for.
    db.answer("serial_flag_check", {"Serial_No"}, {});
    EXPECT_FALSE(Check_Serial_Flag("ACME", "X", "T"));
    EXPECT_TRUE(Check_Serial_Flag("ACME", "X", "R")) << "an item without a row counts as recorded";
    EXPECT_FALSE(Check_Serial_Flag("ACME", "X", "N"));

    // The status arrives as the text "0" and must still be read as success.
    db.answer("check_stock_owner", {"SQLstatus"}, {{"0"}});
    EXPECT_TRUE(Stock_Owner_Valid("ACME", "FAIR", "X"));
}

TEST_F(ChecksTest, ValueAddedActivityStatuses)
{
    EXPECT_FALSE(Check_Value_Add_Activity(" "));
    const QStringList columns = {"SQLstatus", "sqlmsg"};
    // Three outcomes in order: -100 refuses and shows the database's message, -5 refuses without
    // showing its message, and 1 allows. The single box counted at the end proves that -5 stayed
    // quiet.
    db.answer("value_add_activity_get", columns, {{-100, "Client has pending services"}});
    db.answer("value_add_activity_get", columns, {{-5, "quiet"}});
    db.answer("value_add_activity_get", columns, {{1, ""}});
    EXPECT_FALSE(Check_Value_Add_Activity("ACME"));
    EXPECT_TRUE(messages.lastBox().text.startsWith("Client has pending services"));
    EXPECT_FALSE(Check_Value_Add_Activity("ACME"));
    EXPECT_TRUE(Check_Value_Add_Activity("ACME"));
    EXPECT_EQ(messages.boxes().size(), 1);
    // The second argument, which these calls leave out, is sent as NULL.
    EXPECT_EQ(db.lastCall(), "value_add_activity_get  N'ACME', NULL");
}

// True means that zones without locations were found, so it is the bad outcome. The zones are
// listed in one message with a space between them, and an empty result gives false and no box.
TEST_F(ChecksTest, ZonesWithoutLocationsMessage)
{
    db.answer("zone_no_location_check", {"Zone"}, {{"A1"}, {"B2"}});
    db.answer("zone_no_location_check", {"Zone"}, {});
    EXPECT_TRUE(Check_Zones_Without_Locations("WH01", " "));
    // A blank zone is left out of the call altogether instead of being sent as NULL.
    EXPECT_EQ(db.lastCall(), "zone_no_location_check  N'WH01'");
    EXPECT_EQ(messages.lastBox().text,
              "Following Zones have not being assigned locations  - A1 B2\r\r"
              "Please assign locations to zone else delete. Otherwise putaway assign may fail.");
    EXPECT_FALSE(Check_Zones_Without_Locations("WH01", "C"));
    EXPECT_EQ(messages.boxes().size(), 1);
}

TEST_F(ChecksTest, ChangeMaskDefaultAndStatusPositions)
{
    // A blank mask in the client's settings is replaced by the default, which allows changes in
    // the first position only.
    db.answer("client_master_field_get", {"data_string"}, {{"  "}});
    EXPECT_EQ(Get_Change_Status_Mask("ACME", "SO"), "YNNNNNNNNN");
    EXPECT_EQ(db.lastCall(), "client_master_field_get  N'ACME', 'soh_change_cs' ");

    // Each position of the mask stands for a status: the first for DATA ENTRY, the last for a
    // blank status or one without a position of its own, such as ON HOLD.
    const QString defaultMask = "YNNNNNNNNN";
    const QString onlyOthers = "NNNNNNNNNY";
    // A mask may be shorter than ten: YYYYY allows PICKING but not PICKED. CANCELLED is refused by
    // the mask that allows only the others, so it is not one of them.
    const struct
    {
        QString mask;
        QString status;
        bool allowed;
    } cases[] = {{defaultMask, "DATA ENTRY", true},  {defaultMask, "WAITING", false}, {defaultMask, "CLOSED", false},
                 {defaultMask, "data entry", false}, {onlyOthers, "", true},         {onlyOthers, "ON HOLD", true},
                 {onlyOthers, "CANCELLED", false},  {"YYYYY", "PICKING", true},      {"YYYYY", "PICKED", false},
                 {"NNNYNNNNNN", "IN PROGRESS", true}, {"NNNNNNYNNN", "DO PRINT", true}};
    for (const auto &c : cases)
        EXPECT_EQ(Status_Change_Allowed(c.mask, c.status), c.allowed) << c.mask.toStdString() << " " << c.status.toStdString();
}

TEST_F(ChecksTest, CostingAreaVisibilityByClientSettingAndMode)
{
    // "B" shows the area in both modes, "R" for costing only and "S" for pricing only. Other
    // values hide it, a small "b" included, as the setting is compared with case.
    const struct
    {
        QString costing;
        QString mode;
        bool visible;
    } cases[] = {{"B", "COSTING", true}, {"B", "PRICING", true}, {"R", "COSTING", true}, {"R", "PRICING", false},
                 {"S", "COSTING", false}, {"S", "PRICING", true}, {"N", "COSTING", false}, {"b", "COSTING", false}};
    QWidget area;
    for (const auto &c : cases) {
        RecordingDatabase one;
        installWorkingDatabase(&one);
        one.answer("client_master_field_get", {"data_string"}, {{c.costing}});
        // The area is first put in the opposite state, so a call that did nothing would fail every
        // case.
        area.setVisible(!c.visible);
        Show_Costing_Control(&area, "ACME", c.mode);
        // isHidden() is asked because it reads the widget's own flag and does not depend on a
        // window being on the screen.
        EXPECT_EQ(!area.isHidden(), c.visible)
            << c.costing.toStdString() << " " << c.mode.toStdString();
    }
    installWorkingDatabase(&db);
}

TEST_F(ChecksTest, UnitDecimalsRoundHalvesAwayFromZero)
{
    // Halves that binary arithmetic misses (1.0005 * 1000 is 1000.4999...)
    // and negatives, which go away from zero as the database's money_round does.
    const struct
    {
        // "Y" keeps three decimals and "N" rounds to whole units: 12.3456 gives 12.346 or 12. The
        // empty text stands for a unit without a row.
        QString decimals;
        const char *in;
        const char *out;
    } cases[] = {{"Y", "12.3456", "12.346"}, {"N", "12.3456", "12"}, {"N", "2.5", "3"},     {"N", "3.5", "4"},
                 {"", "7.7", "8"},           {"", "0.5", "1"},       {"Y", "0.0005", "0.001"}, {"Y", "1.0005", "1.001"},
                 {"Y", "2.0015", "2.002"},   {"Y", "-0.0005", "-0.001"}, {"N", "-2.5", "-3"}, {"N", "-0.4", "0"},
                 {"Y", "0.0004999", "0"},    {"Y", "1234567.8915", "1234567.892"}};
    for (const auto &c : cases) {
        RecordingDatabase one;
        installWorkingDatabase(&one);
        // For a unit without a row no answer is scripted, and the figure must come out in whole
        // units: 7.7 gives 8.
        if (!c.decimals.isEmpty())
            one.answer("get_uom", {"decimals"}, {{c.decimals}});
        // The figure goes from text to Decimal and back without passing through a double, so
        // 1.0005 stays an exact half and rounds to 1.001. A negative that rounds to nothing shows
        // as 0, without a sign.
        EXPECT_EQ(Apply_UOM_Decimals("KG", *Decimal::fromPlainText(QString::fromLatin1(c.in))).toString(),
                  QString::fromLatin1(c.out))
            << c.decimals.toStdString() << " " << c.in;
    }
    installWorkingDatabase(&db);
}

TEST_F(ChecksTest, AQuantityBoxLeftShowsItsFigureToTheUnitAndKeepsABlankOrAWord)
{
    // A new line's blank quantity is no 0; a text that is no number stays for the save to say.
    const struct
    {
        // The first three must come back unchanged, the spaces included; the others are rounded to
        // whole units.
        const char *typed;
        const char *shown;
    } cases[] = {{"", ""}, {"   ", "   "}, {"12x", "12x"}, {"2.5", "3"}, {"7", "7"}, {"-0.4", "0"}};
    RecordingDatabase one;
    installWorkingDatabase(&one);
    // One answer is enough for all the boxes, since it is given again for each call.
    one.answer("get_uom", {"decimals"}, {{"N"}});
    for (const auto &c : cases) {
        QLineEdit box;
        box.setText(QString::fromLatin1(c.typed));
        roundQuantityToUnit(&box, QStringLiteral("CTN"));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown)) << '"' << c.typed << '"';
    }
    installWorkingDatabase(&db);
}
