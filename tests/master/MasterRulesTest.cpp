/*
 * Calls the master data rules directly, with no dialog, database or fixture, so each test builds
 * its own input and shares nothing with the others. Tables drive the access flag, the mask, the
 * report path and the parameter picker: one row is one case, and the streamed text names the row
 * that failed. The defaulting rules change the record handed to them, so those tests pass a record
 * that is due for defaults, then one that is already filled, and compare the fields afterwards.
 */
#include "master/ClientRules.h"
#include "master/CustomerRules.h"
#include "master/ParameterPickers.h"

#include <gtest/gtest.h>

using namespace wms::master;

// Only a flag that reads N after trimming and ignoring case blocks saving: " n " is refused, while
// D, E and an empty flag pass. A client without a flag can therefore still be saved.
TEST(ClientRules, AccessRuleByFlag)
{
    const struct
    {
        const char *flag;
        bool allowed;
    } cases[] = {{"Y", true}, {"N", false}, {" n ", false}, {"D", true}, {"E", true}, {"", true}};
    for (const auto &c : cases)
        EXPECT_EQ(clientSaveAllowed(QString::fromLatin1(c.flag)), c.allowed) << c.flag;
}

// The trip normalises the mask. Position 1 comes back as Y whatever was stored, short masks are
// filled up with N and long ones are cut, so loading and saving without a change can still alter
// the stored text.
TEST(ClientRules, MaskDialogRoundTrip)
{
    const struct
    {
        const char *stored;
        int toggle; // box to check after loading (-1 none)
        const char *returned;
    } cases[] = {
        {"", -1, "YNNNNNNNNN"},          // empty: only Data Entry
        {"   ", -1, "YNNNNNNNNN"},
        {"NNNNNNNNNN", -1, "YNNNNNNNNN"}, // position 1 always Y
        {"", 5, "YNNNNYNNNN"},           // "Picked" checked: positions 1 and 6
        {"YYN", -1, "YYNNNNNNNN"},       // short: missing positions unchecked, ten out
        {"YNNNNNNNYNYYY", -1, "YNNNNNNNYN"}, // long: cut at ten; position 9 as loaded
        {"YNNNNNNNNY", -1, "YNNNNNNNNY"},
        {"ynnnnnnnny", -1, "YNNNNNNNNN"}, // only "Y" checks a box
    };
    for (const auto &c : cases) {
        // The index counts from 0 and the mask's positions from 1, so toggle 5 sets the sixth
        // character and an empty mask becomes YNNNNYNNNN.
        MaskChecks checks = maskChecks(QString::fromLatin1(c.stored));
        // The first box is already ticked after loading, even for NNNNNNNNNN, so the forced Y does
        // not come from the writing step alone.
        EXPECT_TRUE(checks[0]);
        if (c.toggle >= 0)
            checks[c.toggle] = true;
        EXPECT_EQ(maskFromChecks(checks), QString::fromLatin1(c.returned)) << c.stored;
    }
}

// The result is the place in the list handed in, counted from 0. A miss gives 0, the same answer
// as a match on the first entry, so a caller cannot tell the two apart.
TEST(ClientRules, TabKeysMatchExactlyOrFallToTheFirst)
{
    const QStringList pricing{"N", "B", "R", "S"};
    EXPECT_EQ(tabIndexForKey("B", pricing), 1);
    EXPECT_EQ(tabIndexForKey("S", pricing), 3);
    EXPECT_EQ(tabIndexForKey("b", pricing), 0);
    EXPECT_EQ(tabIndexForKey("", pricing), 0);
}

TEST(ClientRules, BillingDefaultsOnlyWhenBlank)
{
    const ClientAddress main{"Acme", "1 St", "Blk 2", "L3", "Town", "SG", "123"};
    ClientAddress empty;
    EXPECT_TRUE(defaultBillingAddress(main, empty));
    EXPECT_EQ(empty.name, "Acme");
    EXPECT_EQ(empty.street3, "L3");
    EXPECT_EQ(empty.town, "Town");
    EXPECT_EQ(empty.postCode, "123");
    // One typed field stops the defaulting as a whole: with only the street filled the call
    // returns false and the name stays blank, so the two addresses are not mixed.
    ClientAddress typed;
    typed.street = "9 Other Rd";
    EXPECT_FALSE(defaultBillingAddress(main, typed));
    EXPECT_EQ(typed.name, "");
}

// The folder is cut off only at a whole path part and only when the case matches: /srv/rpt2 merely
// begins with the same letters as /srv/rpt, and /SRV differs in case, so both paths stay full. A
// closing slash on the folder makes no difference, and a blank folder leaves the path untouched.
TEST(ClientRules, PathsInsideTheReportFolderAreRelative)
{
    const struct
    {
        const char *path, *folder, *stored;
    } cases[] = {{"C:\\Rpt\\Sub\\A.rpt", "C:\\Rpt", "Sub\\A.rpt"},
                 {"/srv/rpt/logo.gif", "/srv/rpt", "logo.gif"},
                 {"/srv/rpt/logo.gif", "/srv/rpt/", "logo.gif"},
                 {"/srv/rpt2/logo.gif", "/srv/rpt", "/srv/rpt2/logo.gif"},
                 {"/SRV/rpt/logo.gif", "/srv/rpt", "/SRV/rpt/logo.gif"},
                 {"/tmp/logo.gif", "", "/tmp/logo.gif"}};
    for (const auto &c : cases)
        EXPECT_EQ(relativeToFolder(QString::fromLatin1(c.path), QString::fromLatin1(c.folder)),
                  QString::fromLatin1(c.stored))
            << c.path;
}

// Blank groups take the customer's own code, a blank price type and payment term become NA, and a
// blank Bill To brings the main name and address with it.
TEST(CustomerRules, SaveDefaults)
{
    CustomerSaveFields f;
    f.customer = "NEWSHOP";
    f.name = "New Shop";
    f.street = "5 Road";
    f.building = "B";
    f.street3 = "L3";
    f.town = "Town";
    f.state = "ST";
    f.country = "SG";
    f.postCode = "460010";
    applyCustomerSaveDefaults(f);
    EXPECT_EQ(f.customerGroup, "NEWSHOP");
    EXPECT_EQ(f.stockOwnerGroup, "NEWSHOP");
    EXPECT_EQ(f.priceType, "NA");
    EXPECT_EQ(f.paymentTerm, "NA");
    EXPECT_EQ(f.billTo, "New Shop");
    EXPECT_EQ(f.billStreet, "5 Road");
    EXPECT_EQ(f.billBuilding, "B");
    EXPECT_EQ(f.billTown, "Town");
    EXPECT_EQ(f.billCountry, "SG");
    EXPECT_EQ(f.billPostCode, "460010");
    EXPECT_EQ(f.billStreet3, "") << "line 3 is not copied";
    EXPECT_EQ(f.billState, "") << "the state is not copied";

    // Bill To alone decides about the billing address. It is filled here while the billing street
    // is blank, and the main street is still not copied under the other name.
    CustomerSaveFields kept;
    kept.customer = "X";
    kept.customerGroup = "HEAD";
    kept.stockOwnerGroup = "OWNER";
    kept.priceType = "RETAIL";
    kept.paymentTerm = "30D";
    kept.billTo = "Someone";
    kept.street = "main";
    applyCustomerSaveDefaults(kept);
    EXPECT_EQ(kept.customerGroup, "HEAD");
    EXPECT_EQ(kept.stockOwnerGroup, "OWNER");
    EXPECT_EQ(kept.priceType, "RETAIL");
    EXPECT_EQ(kept.paymentTerm, "30D");
    EXPECT_EQ(kept.billStreet, "") << "a Bill To given leaves the billing address alone";
}

// The blank delivery code starts the defaulting; from there each field is judged by itself, unlike
// a client's billing address, where one typed field stops everything.
TEST(CustomerRules, DeliveryDefaulting)
{
    const CustomerMainAddress main{"CUST", "Cust Ltd", "1 St", "Bldg", "Town", "SG", "123", "555", "556", "a@b"};
    DeliveryFields blank;
    blank.name = "typed name";
    blank.street3 = "L3";
    blank.state = "ST";
    blank.contact = "Bob";
    blank.route = "R01";
    blank.drop = "4";
    EXPECT_TRUE(defaultDeliveryAddress(main, blank));
    EXPECT_EQ(blank.code, "CUST");
    EXPECT_EQ(blank.name, "typed name") << "what was typed stays";
    EXPECT_EQ(blank.street, "1 St") << "a blank field takes the main address";
    EXPECT_EQ(blank.email, "a@b");
    EXPECT_EQ(blank.street3, "L3");
    EXPECT_EQ(blank.state, "ST");
    EXPECT_EQ(blank.contact, "Bob");
    EXPECT_EQ(blank.route, "R01");
    EXPECT_EQ(blank.drop, "4");

    DeliveryFields coded;
    coded.code = "EAST";
    EXPECT_FALSE(defaultDeliveryAddress(main, coded));
    EXPECT_EQ(coded.name, "");
}

// Group, code and value type decide together, and the same code can differ by group: STOCK_OWNER
// gets a code list under CLIENT_PARAMETER and nothing under CUSTOMER_PARAMETER. Case counts in the
// codes, so grn_template finds no picker.
TEST(ParameterPickers, ByGroupCodeAndValueType)
{
    using P = ParameterPicker;
    const struct
    {
        const char *group, *code, *type;
        P kind;
        // Its meaning depends on the kind: the name of a code list or popup, or for FixedWords the
        // words themselves, parted by a bar.
        const char *list;
    } cases[] = {
        {"BILL GROUP", "STANDARD", "TEXT", P::BillGroupWords, ""},
        {"CLIENT_PARAMETER", "JOB_COSTING", "BOOLEAN", P::Boolean, ""},
        {"CUSTOMER_PARAMETER", "DEFAULT_SO_GRADE", "NUMERIC", P::CodeList, "GRADE"},
        {"CUSTOMER_PARAMETER", "PICK_METHOD", "TEXT", P::CodeList, "PICK METHOD"},
        {"CUSTOMER_PARAMETER", "STOCK_OWNER", "TEXT", P::None, ""}, // special group: only its codes
        {"GRADE_ZONE", "A", "OTHER", P::PopupRow, "WHSE_ZONE"},
        {"CLT_REPORT_FLAG", "PRINTER_APP_DEFAULT", "TEXT", P::Printer, ""},
        {"CLT_REPORT_FLAG", "REPORT_GRN", "TEXT", P::Popup, "REPORT"},
        {"CLT_REPORT_FLAG", "LABEL_PALLET", "TEXT", P::Popup, "REPORT"},
        {"CLT_REPORT_FLAG", "GRN_TEMPLATE_X", "TEXT", P::Popup, "REPORT"},
        {"CLT_REPORT_FLAG", "grn_template", "TEXT", P::None, ""},
        {"CUST_REPORT_FLAG", "ANY", "TEXT", P::ReportFile, ""},
        {"CLIENT_LABEL", "ANY", "NUMERIC", P::ReportFile, ""},
        {"CLIENT_INTERFACE", "FTP_EXPORT", "TEXT", P::Folder, ""}, // interface folders are folders
        {"CLIENT_INTERFACE", "FTP_IMPORT", "TEXT", P::Folder, ""},
        {"CLIENT_INTERFACE", "DESPATCH_OPTION", "TEXT", P::CodeList, "DESPATCH_OPTION"},
        {"CLIENT_INTERFACE", "ORDER_CONFIRM_IN", "TEXT", P::None, ""},
        {"COMPANY_PARAMETER", "RPT_CREDIT_NOTE", "TEXT", P::FullPathFile, ""},
        {"CLIENT_PARAMETER", "STOCK_OWNER", "TEXT", P::CodeList, "STOCK_OWNER"},
        {"CLIENT_PARAMETER", "STOCK_OWNER", "NUMERIC", P::None, ""}, // other groups: TEXT only
        {"CLIENT_PARAMETER", "CLIENT_GROUP", "TEXT", P::PopupRow, "ENTITY"},
        {"CLIENT_PARAMETER", "DEFAULT_LOCATION_ASSIGN", "TEXT", P::FixedWords, "SYSTEM|MANUAL"},
        {"CLIENT_PARAMETER", "DEFAULT RCPTTYPE", "TEXT", P::OrderTypes, "RECEIPT"},
        {"CLIENT_PARAMETER", "INVENTORY_PRICING", "TEXT", P::ParameterCombo, "PRICE TYPE"},
        {"CLIENT_PARAMETER", "ITEM_PICK_UOM_DEFAULT", "TEXT", P::AllUnits, ""},
        {"CLIENT_PARAMETER", "LANGUAGE", "TEXT", P::ValidationCodes, "Language"},
        {"CLIENT_PARAMETER", "WHSE_PRIMARY_SO", "TEXT", P::Popup, "WHSE_CLT"},
        {"CLIENT_PARAMETER", "GST_PERCENT", "NUMERIC", P::None, ""},
    };
    for (const auto &c : cases) {
        const auto choice = parameterPicker(QString::fromLatin1(c.group), QString::fromLatin1(c.code),
                                            QString::fromLatin1(c.type));
        EXPECT_EQ(choice.kind, c.kind) << c.group << " " << c.code << " " << c.type;
        EXPECT_EQ(choice.list, QString::fromLatin1(c.list)) << c.group << " " << c.code;
    }
}

// The two conversions are not exact opposites: the flag x shows as Not In Use, and that word goes
// back as an empty flag.
TEST(ParameterPickers, BillGroupWordsAndFlags)
{
    EXPECT_EQ(billGroupWord("Y"), "Default");
    EXPECT_EQ(billGroupWord("N"), "Enabled");
    EXPECT_EQ(billGroupWord(""), "Not In Use");
    EXPECT_EQ(billGroupWord("x"), "Not In Use");
    EXPECT_EQ(billGroupFlag("Default"), "Y");
    EXPECT_EQ(billGroupFlag("Enabled"), "N");
    EXPECT_EQ(billGroupFlag("Not In Use"), "");
}
