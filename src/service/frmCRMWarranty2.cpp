/*
 * Maintains a consumer's record with its mailing address and demographics, and the warranties and
 * extensions of that consumer, on three tabs. The current tab's key is held in m_mode and decides
 * what Save, Clear and Delete act on. The consumer's key is held in m_custNo, which a search, a
 * profile load or a save fills and which the warranty reads and writes send along. A warranty is
 * therefore worked on after its consumer: the list is read, a clicked row loads the full record,
 * and a save reads it back. An extension is sent only after its warranty was saved.
 */
#include "service/frmCRMWarranty2.h"

#include "core/ControlState.h"
#include "core/ControlEvents.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"
#include "service/ProcedureCRM.h"
#include "service/WarrantyDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmCRMWarranty2);

namespace {
using TypeCode::C;
using TypeCode::DATE;

// The consumer's columns in the order the save sends them (after the key).
const char *const kConsumerColumns[] = {
    "nric", "cust_name", "block_no", "unit_no", "Street", "Building", "city", "Country", "post_code",
    "home_phone", "office_phone", "mobile_phone", "pager", "fax", "others", "email", "mail_name", "mail_block",
    "mail_unit", "mail_street", "mail_building", "mail_city", "mail_country", "mail_post_code", "district"};

// Selects the entry equal to the trimmed value; a value the list lacks is put
// at the top and selected.
void selectOrInsert(QComboBox *combo, const QString &value)
{
    const QString v = value.trimmed();
    // The list is searched before the empty test, so a blank entry can still be matched, while an
    // empty value is never inserted.
    if (Find_In_List(v, combo) || v.isEmpty())
        return;
    combo->insertItem(0, v);
    combo->setCurrentIndex(0);
}

void clearCombo(QComboBox *combo)
{
    // An editable combo can hold typed text that matches no entry, so the text is emptied as well
    // as the selection.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

// For values the user sees but does not type: brand and product group come with the record, expiry
// dates also from the calendar buttons, and extended dates also from the chosen period.
QLineEdit *readOnlyBox(QWidget *parent, const QString &name)
{
    QLineEdit *box = makeLineEdit(parent, name, 20);
    makeReadOnly(box);
    return box;
}
} // namespace

frmCRMWarranty2::frmCRMWarranty2(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmCRMWarranty2"));
    setWindowTitle(QStringLiteral("CRM Customer Profiles Maintenance"));
    setToolbarLetters(QStringLiteral("CDGS"));
    setCaptionFromStatusBar(true);

    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    // The upper-case keys are what tabPage_Click reads into m_mode and what the handlers compare
    // with, so a changed key must be changed in each of those comparisons. The captions are not
    // compared.
    addKeyedTab(tabPage, QStringLiteral("Consumer"), QStringLiteral("CONSUMER"), QStringLiteral("Consumer Information Update"));
    addKeyedTab(tabPage, QStringLiteral("Warranty"), QStringLiteral("WARRANTY"), QStringLiteral("Warranty Update"));
    addKeyedTab(tabPage, QStringLiteral("Extension"), QStringLiteral("EXTENSION"), QStringLiteral("Warranty Extension"));

    // The consumer.
    fraConsumer = makeFrame(this, QStringLiteral("fraConsumer"), QStringLiteral("Consumer Information"));
    auto box = [this](const QString &name, int limit) { return makeLineEdit(fraConsumer, name, limit); };
    txtNRIC = box(QStringLiteral("txtNRIC"), 40);
    markKeyBox(txtNRIC); // a consumer is found first by the identity number
    txtName = box(QStringLiteral("txtName"), 40);
    txtBlock = box(QStringLiteral("txtBlock"), 20);
    txtUnit = box(QStringLiteral("txtUnit"), 20);
    cboStreet = makeCombo(fraConsumer, QStringLiteral("cboStreet"));
    txtBuilding = box(QStringLiteral("txtBuilding"), 0);
    txtCity = box(QStringLiteral("txtCity"), 0);
    cboCountry = makeCombo(fraConsumer, QStringLiteral("cboCountry"));
    txtPostCode = box(QStringLiteral("txtPostCode"), 20);
    txtPhone = box(QStringLiteral("txtPhone"), 20);
    txtOffice = box(QStringLiteral("txtOffice"), 20);
    txtMobile = box(QStringLiteral("txtMobile"), 20);
    txtPager = box(QStringLiteral("txtPager"), 20);
    txtFax = box(QStringLiteral("txtFax"), 20);
    txtOthers = box(QStringLiteral("txtOthers"), 20);
    txtEmail = box(QStringLiteral("txtEmail"), 0);
    cboDistrict = makeCombo(fraConsumer, QStringLiteral("cboDistrict"));
    auto *fraMail = makeFrame(fraConsumer, QStringLiteral("fraMail"), QStringLiteral("Mailing Name and Address"));
    auto mailBox = [fraMail](const QString &name, int limit) { return makeLineEdit(fraMail, name, limit); };
    txtMailName = mailBox(QStringLiteral("txtMailName"), 40);
    txtMailBlock = mailBox(QStringLiteral("txtMailBlock"), 20);
    txtMailUnit = mailBox(QStringLiteral("txtMailUnit"), 20);
    cboMailStreet = makeCombo(fraMail, QStringLiteral("cboMailStreet"));
    txtMailBuilding = mailBox(QStringLiteral("txtMailBuilding"), 0);
    txtMailCity = mailBox(QStringLiteral("txtMailCity"), 0);
    cboMailCountry = makeCombo(fraMail, QStringLiteral("cboMailCountry"));
    txtMailPostCode = mailBox(QStringLiteral("txtMailPostCode"), 20);
    upperCaseTyping(txtNRIC);
    upperCaseTyping(cboStreet);
    upperCaseTyping(cboMailStreet);

    auto *fraDemo = makeFrame(fraConsumer, QStringLiteral("fraDemography"), QStringLiteral("Demographics Details"));
    grdDemography = makeNamed<FlexGrid>(fraDemo, QStringLiteral("grdDemography"));
    txtDemoCode = makeLineEdit(fraDemo, QStringLiteral("txtDemoCode"), 20);
    // The code follows the row picked in the grid. Only its value can be changed here, so no new
    // demographic code can be typed in.
    makeReadOnly(txtDemoCode);
    cboDemoValue = makeCombo(fraDemo, QStringLiteral("cboDemoValue"), false);

    auto *c = new QGridLayout(fraConsumer);
    addField(c, 0, 0, QStringLiteral("NRIC / Passport No"), txtNRIC);
    addField(c, 0, 1, QStringLiteral("Name"), txtName);
    addField(c, 1, 0, QStringLiteral("Block #"), txtBlock);
    addField(c, 1, 1, QStringLiteral("Unit #"), txtUnit);
    addField(c, 2, 0, QStringLiteral("Street"), cboStreet);
    addField(c, 2, 1, QStringLiteral("Building"), txtBuilding);
    addField(c, 3, 0, QStringLiteral("Town / City"), txtCity);
    addField(c, 3, 1, QStringLiteral("Country"), cboCountry);
    addField(c, 4, 0, QStringLiteral("Post Code"), txtPostCode);
    addField(c, 4, 1, QStringLiteral("District"), cboDistrict);
    addField(c, 5, 0, QStringLiteral("Phone (Home)"), txtPhone);
    addField(c, 5, 1, QStringLiteral("Phone (Office)"), txtOffice);
    addField(c, 6, 0, QStringLiteral("Mobile"), txtMobile);
    addField(c, 6, 1, QStringLiteral("Pager"), txtPager);
    addField(c, 7, 0, QStringLiteral("Fax #"), txtFax);
    addField(c, 7, 1, QStringLiteral("Others"), txtOthers);
    addField(c, 8, 0, QStringLiteral("Email"), txtEmail, 2);
    auto *m = new QGridLayout(fraMail);
    addField(m, 0, 0, QStringLiteral("Name"), txtMailName);
    addField(m, 1, 0, QStringLiteral("Block #"), txtMailBlock);
    addField(m, 1, 1, QStringLiteral("Unit #"), txtMailUnit);
    addField(m, 2, 0, QStringLiteral("Street"), cboMailStreet);
    addField(m, 2, 1, QStringLiteral("Building"), txtMailBuilding);
    addField(m, 3, 0, QStringLiteral("Town / City"), txtMailCity);
    addField(m, 3, 1, QStringLiteral("Country"), cboMailCountry);
    addField(m, 4, 0, QStringLiteral("Post Code"), txtMailPostCode);
    c->addWidget(fraMail, 0, 4, 9, 2);
    auto *d = new QGridLayout(fraDemo);
    d->addWidget(grdDemography, 0, 0, 1, 4);
    addField(d, 1, 0, QStringLiteral("Demographic Code"), txtDemoCode);
    addField(d, 1, 1, QStringLiteral("Demographic Value"), cboDemoValue);
    c->addWidget(fraDemo, 9, 0, 1, 6);

    // The column names work in both directions: load() fills the controls by them, and
    // Save_Consumer reads the controls back by the names in kConsumerColumns. A control bound here
    // but absent from that array would be loaded and cleared but not saved. The same binding also
    // tells consumerTyped and Clear_Consumer_Profile which controls to visit.
    m_consumer.bind(txtNRIC, QStringLiteral("nric"))
        .bind(txtName, QStringLiteral("cust_name"))
        .bind(txtBlock, QStringLiteral("block_no"))
        .bind(txtUnit, QStringLiteral("unit_no"))
        .bind(cboStreet, QStringLiteral("Street"))
        .bind(txtBuilding, QStringLiteral("Building"))
        .bind(txtCity, QStringLiteral("city"))
        .bind(cboCountry, QStringLiteral("Country"))
        .bind(txtPostCode, QStringLiteral("post_code"))
        .bind(txtPhone, QStringLiteral("home_phone"))
        .bind(txtOffice, QStringLiteral("office_phone"))
        .bind(txtMobile, QStringLiteral("mobile_phone"))
        .bind(txtPager, QStringLiteral("pager"))
        .bind(txtFax, QStringLiteral("fax"))
        .bind(txtOthers, QStringLiteral("others"))
        .bind(txtEmail, QStringLiteral("email"))
        .bind(txtMailName, QStringLiteral("mail_name"))
        .bind(txtMailBlock, QStringLiteral("mail_block"))
        .bind(txtMailUnit, QStringLiteral("mail_unit"))
        .bind(cboMailStreet, QStringLiteral("mail_street"))
        .bind(txtMailBuilding, QStringLiteral("mail_building"))
        .bind(txtMailCity, QStringLiteral("mail_city"))
        .bind(cboMailCountry, QStringLiteral("mail_country"))
        .bind(txtMailPostCode, QStringLiteral("mail_post_code"))
        .bind(cboDistrict, QStringLiteral("district"));

    // The warranty.
    fraWarranty = makeFrame(this, QStringLiteral("fraWarranty"), QStringLiteral("Warranty Information"));
    cboClient = makeCombo(fraWarranty, QStringLiteral("cboClient"), true,
                          QStringLiteral("Client Reference (MAX : 9 characters)"));
    txtWarranty = makeLineEdit(fraWarranty, QStringLiteral("txtWarranty"), 20,
                               QStringLiteral("Leave Blank for System Generated # or Enter Old / Existing Warranty #"));
    txtDocRef = makeLineEdit(fraWarranty, QStringLiteral("txtDocRef"), 20, QStringLiteral("Warranty Application form number"));
    txtBrand = readOnlyBox(fraWarranty, QStringLiteral("txtBrand"));
    txtProductGroup = readOnlyBox(fraWarranty, QStringLiteral("txtProductGroup"));
    cboItem = makeCombo(fraWarranty, QStringLiteral("cboItem"));
    cboItemDescription = makeCombo(fraWarranty, QStringLiteral("cboItemDescription"));
    txtPurchaseDate = makeDateBox(fraWarranty, QStringLiteral("txtPurchaseDate"));
    txtPurchaseDate->setDate(QDate::currentDate());
    txtColor = makeLineEdit(fraWarranty, QStringLiteral("txtColor"), 20);
    txtSerial = makeLineEdit(fraWarranty, QStringLiteral("txtSerial"), 20);
    txtIMEI = makeLineEdit(fraWarranty, QStringLiteral("txtIMEI"), 20);
    txtBatch = makeLineEdit(fraWarranty, QStringLiteral("txtBatch"), 20);
    cboDealer = makeCombo(fraWarranty, QStringLiteral("cboDealer"));
    cboInstaller = makeCombo(fraWarranty, QStringLiteral("cboInstaller"));
    cboPurpose = makeCombo(fraWarranty, QStringLiteral("cboPurpose"));
    grdWarranty = makeNamed<FlexGrid>(fraWarranty, QStringLiteral("grdWarranty"));

    fraWarrantyDate = makeFrame(fraWarranty, QStringLiteral("fraWarrantyDate"), QStringLiteral("Warranty Dates"));
    txtServiceWarranty = readOnlyBox(fraWarrantyDate, QStringLiteral("txtServiceWarranty"));
    txtPartsWarranty = readOnlyBox(fraWarrantyDate, QStringLiteral("txtPartsWarranty"));
    txtKeyComponentWarranty = readOnlyBox(fraWarrantyDate, QStringLiteral("txtKeyComponentWarranty"));
    // The index ties each button to a date in cmdDate_Click: 0 is labour, 1 parts and 2 key
    // components. It is captured by value because the loop variable is gone by the time a button
    // is clicked.
    for (int i = 0; i < 3; ++i) {
        cmdDate[i] = makeButton(fraWarrantyDate, QStringLiteral("cmdDate(%1)").arg(i), QStringLiteral("..."));
        describeButton(cmdDate[i], QStringLiteral("Calendar"));
        connect(cmdDate[i], &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
    }
    txtExtensionRef = makeLineEdit(fraWarrantyDate, QStringLiteral("txtExtensionRef"), 20);
    cboWarrantyExtPeriod = makeCombo(fraWarrantyDate, QStringLiteral("cboWarrantyExtPeriod"), false);
    txtServiceExt = readOnlyBox(fraWarrantyDate, QStringLiteral("txtServiceExt"));
    txtPartsExt = readOnlyBox(fraWarrantyDate, QStringLiteral("txtPartsExt"));
    txtKeyExt = readOnlyBox(fraWarrantyDate, QStringLiteral("txtKeyExt"));

    auto *w = new QGridLayout(fraWarranty);
    addField(w, 0, 0, QStringLiteral("Client"), cboClient);
    addField(w, 0, 1, QStringLiteral("Warranty #"), txtWarranty);
    addField(w, 0, 2, QStringLiteral("Document Ref"), txtDocRef);
    addField(w, 1, 0, QStringLiteral("Item No"), cboItem);
    addField(w, 1, 1, QStringLiteral("Item Description"), cboItemDescription, 2);
    addField(w, 2, 0, QStringLiteral("Brand"), txtBrand);
    addField(w, 2, 1, QStringLiteral("Product Group"), txtProductGroup);
    addField(w, 2, 2, QStringLiteral("Purchase Date"), txtPurchaseDate);
    addField(w, 3, 0, QStringLiteral("Color"), txtColor);
    addField(w, 3, 1, QStringLiteral("Serial #"), txtSerial);
    addField(w, 3, 2, QStringLiteral("IMEI #"), txtIMEI);
    addField(w, 4, 0, QStringLiteral("Batch #"), txtBatch);
    addField(w, 4, 1, QStringLiteral("Dealer"), cboDealer);
    addField(w, 4, 2, QStringLiteral("Installer"), cboInstaller);
    addField(w, 5, 0, QStringLiteral("Purpose"), cboPurpose);
    w->addWidget(fraWarrantyDate, 6, 0, 1, 6);
    w->addWidget(grdWarranty, 7, 0, 1, 6);
    auto *g = new QGridLayout(fraWarrantyDate);
    addField(g, 0, 0, QStringLiteral("Labour"), withButton(txtServiceWarranty, cmdDate[0]));
    addField(g, 0, 1, QStringLiteral("Parts"), withButton(txtPartsWarranty, cmdDate[1]));
    addField(g, 0, 2, QStringLiteral("Key Components"), withButton(txtKeyComponentWarranty, cmdDate[2]));
    addField(g, 1, 0, QStringLiteral("Extention Ref"), txtExtensionRef);
    addField(g, 1, 1, QStringLiteral("Warranty Extend"), cboWarrantyExtPeriod);
    g->addWidget(makeLabel(fraWarrantyDate, QStringLiteral("Extended Warranty")), 2, 0);
    addField(g, 3, 0, QStringLiteral("Labour"), txtServiceExt);
    addField(g, 3, 1, QStringLiteral("Parts"), txtPartsExt);
    addField(g, 3, 2, QStringLiteral("Key Components"), txtKeyExt);

    // Used for loading only. The item, its description, the purchase date and the extension period
    // are left out because Load_Warranty sets them by hand, each with its own treatment of lists
    // or dates.
    m_warranty.bind(txtWarranty, QStringLiteral("warranty_no"))
        .bind(txtDocRef, QStringLiteral("application_no"))
        .bind(txtBrand, QStringLiteral("Brand"))
        .bind(txtProductGroup, QStringLiteral("product_group"))
        .bind(txtColor, QStringLiteral("color"))
        .bind(txtSerial, QStringLiteral("Serial_No"))
        .bind(txtIMEI, QStringLiteral("imei_no"))
        .bind(txtBatch, QStringLiteral("Batch_No"))
        .bind(cboDealer, QStringLiteral("Dealer"))
        .bind(cboInstaller, QStringLiteral("installer"))
        .bind(cboPurpose, QStringLiteral("purpose"))
        .bind(txtServiceWarranty, QStringLiteral("service_expiry"))
        .bind(txtPartsWarranty, QStringLiteral("parts_expiry"))
        .bind(txtKeyComponentWarranty, QStringLiteral("key_expiry"))
        .bind(txtExtensionRef, QStringLiteral("warranty_ext_ref"))
        .bind(txtServiceExt, QStringLiteral("service_expiry_ext"))
        .bind(txtPartsExt, QStringLiteral("parts_expiry_ext"))
        .bind(txtKeyExt, QStringLiteral("key_expiry_ext"));

    // Both frames share the same column; tabPage_Click hides one of them, so the visible one gets
    // the space.
    auto *top = new QVBoxLayout(this);
    top->addWidget(tabPage);
    top->addWidget(fraConsumer, 1);
    top->addWidget(fraWarranty, 1);

    // Connected after the tabs were added and the frames built: a tab bar signals a change when it
    // gets its first tab, and tabPage_Click uses both frames.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(grdDemography, &FlexGrid::cellClicked, this, [this] { grdDemography_Click(); });
    // The activated signal comes from a choice by the user, not from code setting the index.
    // Filling the list and preselecting a value in grdDemography_Click therefore does not write
    // back to the grid.
    connect(cboDemoValue, qOverload<int>(&QComboBox::activated), this, [this] { cboDemoValue_Click(); });
    connect(grdWarranty, &FlexGrid::cellClicked, this, [this] { grdWarranty_Click(); });
    // Activated is used here too, so Load_Warranty can select the stored period without
    // recalculating the stored extended dates.
    connect(cboWarrantyExtPeriod, qOverload<int>(&QComboBox::activated), this, [this] { cboWarrantyExtPeriod_Click(); });
    // Runs when the post code box loses focus, not at each keystroke, and takes the country as it
    // stands at that moment.
    onFocusOut(txtPostCode, [this] {
        Get_Postal_Street(controlText(cboCountry), txtPostCode->text(), txtBlock, cboStreet, txtBuilding);
    });
    clientLookupBox(cboClient);
    // A warranty is read and saved under its client, so using the client list also clears the
    // warranty shown; its number would otherwise stand under another client.
    cboClient->onDropDown = [this] {
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"));
        Clear_Warranty_Fields(m_mode == QLatin1String("EXTENSION"));
    };
    // Both item boxes run the same search and pass the same pair of combos; only the text searched
    // for and the mode differ. The handlers below keep a copy of this lambda, as the local one
    // ends with the constructor.
    auto itemLookup = [this](LookupCombo *typedIn, const QString &mode) {
        QString search = typedIn->currentText();
        Select_Item(cboItem, controlText(cboClient), search, mode, QStringLiteral("ACTIVE"), cboItemDescription);
    };
    cboItem->onDropDown = [this, itemLookup] { itemLookup(cboItem, QStringLiteral("M2")); };
    cboItemDescription->onDropDown = [this, itemLookup] { itemLookup(cboItemDescription, QStringLiteral("D2")); };
    // An item typed shows its description as the list's choice does.
    showTypedCodeName(cboItem, cboItemDescription,
                      {QStringLiteral("Item"), [this](const QString &code) {
                           return Get_Product_Description(controlText(cboClient), code);
                       }});
}

void frmCRMWarranty2::Form_Load()
{
    Load_Parameter_Combo(cboCountry, QStringLiteral("COUNTRY"), true);
    Load_Parameter_Combo(cboMailCountry, QStringLiteral("COUNTRY"), true);
    Load_Parameter_Combo(cboDistrict, QStringLiteral("SERVICE DISTRICT"), true);
    Load_Generic_Combo(cboStreet, QStringLiteral("street_name"), QStringLiteral("tbl_street"));
    Load_Generic_Combo(cboMailStreet, QStringLiteral("street_name"), QStringLiteral("tbl_street"));
    // The grids get their columns before any rows are added; Load_Consumer_Warranties later uses
    // the column count set here.
    Setup_Gridbox(QStringLiteral("CRMWARRANTY"), 0, grdWarranty);
    Setup_Gridbox(QStringLiteral("CRMCONSUMER"), 0, grdDemography);
    // The read is made with an empty key as well, so the grid shows whatever rows the procedure
    // gives for no consumer. Save_Consumer then stores those rows under the key of the consumer it
    // saves.
    Load_Demography(QString());
    // Called directly because the signal was connected after the tabs were added, so m_mode and
    // the visible frames are not set yet.
    tabPage_Click();
    Default_Current_Client(cboClient);
    Load_Parameter_Combo(cboWarrantyExtPeriod, QStringLiteral("WARRANTY_EXT"), true);
    // The blank entry is added after the load and lets the user go back to no period. Nothing is
    // selected until a period is chosen or loaded.
    cboWarrantyExtPeriod->insertItem(0, QString());
    cboWarrantyExtPeriod->setCurrentIndex(-1);
}

// Coming back to the screen shows the consumer last found on a customer
// service screen only when this screen holds no consumer and nothing typed;
// what is on screen is never overwritten.
void frmCRMWarranty2::Form_Activate()
{
    const QString last = Current_CRM_Customer().trimmed();
    if (!last.isEmpty() && m_custNo.isEmpty() && !consumerTyped())
        Load_Consumer_Profile(last);
}

bool frmCRMWarranty2::consumerTyped() const
{
    // Looks at the bound consumer controls only; demographics and warranty fields do not count,
    // and neither does text made of spaces.
    for (QWidget *control : m_consumer.controls())
        if (!controlText(control).trimmed().isEmpty())
            return true;
    return false;
}

void frmCRMWarranty2::tabPage_Click()
{
    // The mode must be set first, since cmdClear below reads it.
    m_mode = currentTabKey(tabPage);
    fraConsumer->setVisible(m_mode == QLatin1String("CONSUMER"));
    fraWarranty->setVisible(m_mode != QLatin1String("CONSUMER"));
    // The dates frame lies inside the warranty frame, so the Extension tab shows the warranty
    // fields and the dates together, while the Warranty tab shows the fields alone.
    fraWarrantyDate->setVisible(m_mode == QLatin1String("EXTENSION"));
    // Only the Warranty tab starts afresh with cleared fields and a new list. Moving on to
    // Extension keeps the warranty just picked, so that it can be extended. The consumer's key is
    // not touched by this clear.
    if (m_mode == QLatin1String("WARRANTY")) {
        cmdClear();
        Load_Consumer_Warranties();
    }
}

void frmCRMWarranty2::cmdSave()
{
    if (m_mode == QLatin1String("CONSUMER")) {
        Save_Consumer();
        return;
    }
    // A warranty that was not saved sends no extension; the dates and the
    // extension are sent from the tab that shows them, never from hidden boxes.
    if (Save_Warranty() && m_mode == QLatin1String("EXTENSION"))
        Save_Warranty_Extension();
    // Reads the stored warranty back under the number in the box, which Save_Warranty has filled
    // in for a new one. With a blank number Load_Warranty returns at once, so a new warranty that
    // was refused keeps what was typed.
    Load_Warranty(txtWarranty->text());
}

void frmCRMWarranty2::cmdGet()
{
    // The search runs only when no consumer is held. Otherwise Get reads the held consumer again
    // and replaces unsaved edits; Clear on the Consumer tab empties the key so that another
    // consumer can be searched for.
    if (m_custNo.isEmpty()) {
        // The list is positional: the identity number is element 2, the name 3, the street 4, and
        // so on to the email at 10. The empty strings hold their places and must stay.
        const QStringList request = {QStringLiteral("CRM CUSTOMER"), QString(), txtNRIC->text(), txtName->text(),
                                     controlText(cboStreet), txtPostCode->text(), txtPhone->text(), txtOffice->text(),
                                     txtMobile->text(), txtPager->text(), txtEmail->text(), QString(), QString(),
                                     QString()};
        // Element 0 is the fixed search name and would make the joined text non-empty, so the test
        // starts at 1. A single filled criterion is enough; spaces alone are not.
        if (request.mid(1, 12).join(QString()).trimmed().isEmpty()) {
            titledBox(QStringLiteral("Please specify at least one search criteria"), Msg::Information);
            return;
        }
        QStringList row;
        QString client, customer, code;
        if (Popup_Search(request, row, client, customer, code) && !row.isEmpty() && !row.at(0).trimmed().isEmpty()) {
            // The first column of the chosen row is the consumer's key. It is also put in the
            // shared current customer, which Form_Activate reads.
            m_custNo = row.at(0).trimmed();
            Current_CRM_Customer() = m_custNo;
            txtNRIC->clear();
        } else {
            // Nothing chosen: no consumer, and the criteria typed stay.
            m_custNo.clear();
            // The shared value is emptied too, so Form_Activate does not bring back an earlier
            // consumer after an abandoned search.
            Current_CRM_Customer().clear();
            return;
        }
    }
    Load_Consumer_Profile(m_custNo);
}

void frmCRMWarranty2::cmdDelete()
{
    // Delete follows the tab and needs a consumer held. On the Extension tab it does nothing, so
    // an extension is not deleted from here.
    if (m_mode == QLatin1String("CONSUMER")) {
        if (!m_custNo.isEmpty())
            Delete_Consumer();
    } else if (m_mode == QLatin1String("WARRANTY")) {
        if (!m_custNo.isEmpty())
            Delete_Warranty();
    }
}

void frmCRMWarranty2::cmdClear()
{
    if (m_mode == QLatin1String("CONSUMER"))
        Clear_Consumer_Profile();
    else
        Clear_Warranty_Fields(m_mode == QLatin1String("EXTENSION"));
}

void frmCRMWarranty2::Load_Consumer_Profile(const QString &custNo)
{
    if (custNo.trimmed().isEmpty())
        return;
    const std::optional<ResultSet> rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_customer_master_get")).arg(custNo, C));
    // A failed read or an unknown key leaves the boxes as they are.
    if (!rows || rows->isEmpty())
        return;
    // The key is taken from the record, not from the argument, so later calls send it as it is
    // stored.
    m_custNo = rows->text(0, u"cust_no");
    const QString street = rows->text(0, u"Street"), country = rows->text(0, u"Country");
    const QString mailStreet = rows->text(0, u"mail_street"), mailCountry = rows->text(0, u"mail_country");
    m_consumer.load(*rows);
    // The district is only looked up in its list; unlike the streets and countries below, a value
    // missing from the list is not added to it.
    Find_In_List(rows->text(0, u"district").trimmed(), cboDistrict);
    // An address may name a street or country the loaded lists lack. Adding it keeps the stored
    // value on screen, and so in the next save, which reads these combos.
    selectOrInsert(cboStreet, street);
    selectOrInsert(cboCountry, country);
    selectOrInsert(cboMailStreet, mailStreet);
    selectOrInsert(cboMailCountry, mailCountry);
    Load_Demography(m_custNo);
}

void frmCRMWarranty2::Clear_Consumer_Profile()
{
    // With the key gone, the next Get searches again, and the next Save sends an empty key and
    // takes the one in the answer.
    m_custNo.clear();
    for (QWidget *control : m_consumer.controls()) {
        if (auto *combo = qobject_cast<QComboBox *>(control))
            clearCombo(combo);
        else
            setControlText(control, QString());
    }
    // Replaces the former consumer's demographics with the rows for an empty key, as at form load.
    Load_Demography(m_custNo);
}

void frmCRMWarranty2::Load_Demography(const QString &custNo)
{
    // One row is left, the heading. The remembered row goes back to 0, meaning none, because the
    // row it pointed to no longer exists.
    grdDemography->setRows(1);
    m_demoRow = 0;
    txtDemoCode->clear();
    clearList(cboDemoValue);
    const std::optional<ResultSet> rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_customer_demography_get")).arg(custNo, C));
    if (rows)
        for (int row = 0; row < rows->rowCount(); ++row)
            grdDemography->AddItem(rows->text(row, u"Code") + QLatin1Char('\t') + rows->text(row, u"value"));
    // The heading is fixed only when a data row follows it: three codes give four rows and one
    // fixed row, while no codes leave the heading alone and nothing fixed.
    grdDemography->setFixedRows(grdDemography->Rows() > 1 ? 1 : 0);
}

void frmCRMWarranty2::grdDemography_Click()
{
    if (grdDemography->Row() < 1)
        return;
    // The helper gets the row highlighted before and returns the one now current, which is
    // remembered for cboDemoValue_Click.
    m_demoRow = Highlight_Grid_Row(m_demoRow, grdDemography);
    if (m_demoRow < 1)
        return;
    const QString code = grdDemography->TextMatrix(m_demoRow, 0);
    txtDemoCode->setText(code);
    // The demographic code doubles as the name of the parameter list that holds its permitted
    // values, so the combo is refilled for each row clicked.
    Load_Parameter_Combo(cboDemoValue, code, true);
    Find_In_List(grdDemography->TextMatrix(m_demoRow, 1), cboDemoValue);
}

void frmCRMWarranty2::cboDemoValue_Click()
{
    // The choice goes into the grid only; it reaches the database when the consumer is saved. The
    // range test keeps out the heading and a row that is no longer there.
    if (m_demoRow >= 1 && m_demoRow < grdDemography->Rows())
        grdDemography->setTextMatrix(m_demoRow, 1, cboDemoValue->currentText());
}

void frmCRMWarranty2::Default_Mailing_Address()
{
    // The main address is copied only when these six controls are all blank; text in one of them
    // is taken as a mailing address of its own and stops the copy. The casts give the list one
    // element type, since it mixes text boxes and combos.
    for (QWidget *control : {static_cast<QWidget *>(txtMailName), static_cast<QWidget *>(txtMailUnit),
                             static_cast<QWidget *>(txtMailBlock), static_cast<QWidget *>(cboMailStreet),
                             static_cast<QWidget *>(txtMailBuilding), static_cast<QWidget *>(txtMailCity)})
        if (!controlText(control).trimmed().isEmpty())
            return;
    txtMailName->setText(txtName->text());
    txtMailUnit->setText(txtUnit->text());
    txtMailBlock->setText(txtBlock->text());
    // The main street is looked up in the mailing list. If it is not found, the mailing street is
    // left empty instead of keeping an unrelated selection.
    if (!Find_In_List(controlText(cboStreet), cboMailStreet))
        clearCombo(cboMailStreet);
    txtMailBuilding->setText(txtBuilding->text());
    txtMailCity->setText(txtCity->text());
    txtMailPostCode->setText(txtPostCode->text());
    if (!Find_In_List(controlText(cboCountry), cboMailCountry))
        clearCombo(cboMailCountry);
}

bool frmCRMWarranty2::Save_Consumer()
{
    // The name is the one field this screen insists on before it sends the consumer.
    if (txtName->text().trimmed().isEmpty()) {
        refuseAt(txtName, QStringLiteral("Name cannot be blank"), Msg::Critical);
        return false;
    }
    // Done before the arguments are read, so a defaulted mailing address is stored by this same
    // save.
    Default_Mailing_Address();
    Procedure_Call_Text call(QStringLiteral("crm_customer_master_update"));
    // The arguments are positional: the key, then the columns in the order of kConsumerColumns,
    // then the user and the client. Reordering that array would send values to the wrong
    // parameters.
    call.arg(m_custNo, C);
    for (const char *column : kConsumerColumns)
        call.arg(m_consumer.text(QString::fromLatin1(column)), C);
    call.arg(signedOnUserId(), C).arg(controlText(cboClient), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    if (!answer.answered)
        return false;
    answer.show();
    // A refused save keeps the key it had and sends no demography.
    if (!answer.done())
        return false;
    // The key must be set before the demographics are sent, as Save_Demography does nothing
    // without one. For a new consumer this is where the key first becomes known.
    m_custNo = answer.text(u"cust_no");
    Save_Demography();
    return true;
}

void frmCRMWarranty2::Save_Demography()
{
    if (m_custNo.isEmpty())
        return;
    // Row 0 is the heading. Each code row is sent in a call of its own, whether its value was
    // changed or not.
    for (int row = 1; row < grdDemography->Rows(); ++row)
        Run_Procedure(Procedure_Call_Text(QStringLiteral("crm_customer_demography_update"))
                          .arg(m_custNo, C)
                          .arg(grdDemography->TextMatrix(row, 0), C)
                          .arg(grdDemography->TextMatrix(row, 1), C)
                          .arg(signedOnUserId(), C),
                      true);
}

void frmCRMWarranty2::Delete_Consumer()
{
    // The second button, No, is the default, so pressing Enter by habit does not delete.
    if (askBox(QStringLiteral("Delete customer record?"), Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    // Filled in by the call and tested afterwards. This method is reached from the Consumer tab,
    // so the cmdClear that follows a successful delete empties the consumer and its key, not the
    // warranty fields.
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("crm_customer_master_delete")).arg(m_custNo, C).arg(signedOnUserId(), C),
                  true, &answer);
    // A refused delete keeps the consumer on screen.
    if (answer.done())
        cmdClear();
}

void frmCRMWarranty2::Load_Consumer_Warranties()
{
    if (m_custNo.isEmpty())
        return;
    // The answer is each row's whole record (read again when a row is chosen):
    // the list shows the columns its layout has.
    Load_Grid(grdWarranty, Procedure_Call_Text(QStringLiteral("crm_warranty_customer_get"))
                               .arg(QStringLiteral("CRMWARRANTY"), C)
                               .arg(controlText(cboClient), C)
                               .arg(m_custNo, C),
              grdWarranty->Cols());
}

void frmCRMWarranty2::grdWarranty_Click()
{
    // A grid with only its heading, or a click that leaves the heading current, selects nothing.
    if (grdWarranty->Rows() < 2 || grdWarranty->Row() < 1)
        return;
    // Column 0 of the list must hold the warranty number, because the full record is read by it.
    const QString warrantyNo = grdWarranty->TextMatrix(grdWarranty->Row(), 0);
    txtWarranty->setText(warrantyNo);
    if (!m_custNo.isEmpty())
        Load_Warranty(warrantyNo);
}

bool frmCRMWarranty2::Load_Warranty(const QString &warrantyNo)
{
    if (m_custNo.isEmpty() || warrantyNo.trimmed().isEmpty())
        return false;
    // The same procedure serves the list and the single record: Load_Consumer_Warranties sends
    // three arguments, and the warranty number added here as the fourth narrows the answer to one
    // warranty.
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_warranty_customer_get"))
                                                         .arg(QStringLiteral("CRMWARRANTY"), C)
                                                         .arg(controlText(cboClient), C)
                                                         .arg(m_custNo, C)
                                                         .arg(warrantyNo, C));
    // A warranty gone since the list was read leaves nothing of the warranty
    // before under its number.
    if (!documentFound(rows, txtWarranty, QString(), [this] { Clear_Warranty_Fields(m_mode == QLatin1String("EXTENSION")); }))
        return false;
    m_warranty.load(*rows);
    const QString item = rows->text(0, u"Item_No");
    // The item list is not filled in advance. It gets this warranty's item as its single entry,
    // and opening the drop-down runs the item search.
    clearList(cboItem);
    addListItem(cboItem, item);
    setListIndex(cboItem, 0);
    const QDate purchase = boxDate(rows->text(0, u"purchase_date"));
    if (purchase.isValid())
        txtPurchaseDate->setDate(purchase);
    // A period the list lacks leaves nothing selected. The extended dates loaded above stay as
    // stored, since setting the index by code does not recalculate them.
    if (!Find_In_List(rows->text(0, u"warranty_ext_period"), cboWarrantyExtPeriod))
        cboWarrantyExtPeriod->setCurrentIndex(-1);
    // The description is looked up by client and item instead of being read from the warranty's
    // record.
    const QString description = Get_Product_Description(controlText(cboClient), item);
    clearList(cboItemDescription);
    addListItem(cboItemDescription, description);
    setListIndex(cboItemDescription, 0);
    return true;
}

bool frmCRMWarranty2::Save_Warranty()
{
    // The purchase date is sent here, but not the expiry and extended dates; those go with
    // Save_Warranty_Extension. The order of the arguments is the order of the procedure's
    // parameters.
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_warranty_update"))
                                           .arg(controlText(cboClient), C)
                                           .arg(m_custNo, C)
                                           .arg(txtWarranty->text(), C)
                                           .arg(txtDocRef->text(), C)
                                           .arg(controlText(cboItem), C)
                                           .arg(QVariant(txtPurchaseDate->date()), DATE)
                                           .arg(txtColor->text(), C)
                                           .arg(txtSerial->text(), C)
                                           .arg(txtIMEI->text(), C)
                                           .arg(txtBatch->text(), C)
                                           .arg(controlText(cboDealer), C)
                                           .arg(controlText(cboInstaller), C)
                                           .arg(controlText(cboPurpose), C)
                                           .arg(signedOnUserId(), C)));
    // No answer and a refusal both return false, which keeps cmdSave from sending an extension.
    if (!answer.answered)
        return false;
    answer.show();
    if (!answer.done())
        return false;
    // A blank number asks for a generated one, and the answer brings it. It has to be in the box
    // before cmdSave goes on, because the extension and the read back both take the number from
    // there.
    txtWarranty->setText(answer.text(u"warranty_no"));
    Load_Consumer_Warranties();
    return true;
}

void frmCRMWarranty2::Save_Warranty_Extension()
{
    // A document reference is required for an extension but not for the warranty itself.
    // Save_Warranty has already stored the warranty by now, so stopping here holds back the
    // extension alone.
    if (txtDocRef->text().trimmed().isEmpty()) {
        refuseAt(txtDocRef, QStringLiteral("Please specify document reference."), Msg::Information);
        return;
    }
    // Here the user comes first, while crm_warranty_update takes it last. The six dates go as
    // labour, parts and key components, first the expiry dates and then the extended ones in the
    // same order.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("crm_warranty_extension_update"))
                      .arg(signedOnUserId(), C)
                      .arg(controlText(cboClient), C)
                      .arg(m_custNo, C)
                      .arg(txtWarranty->text(), C)
                      .arg(txtDocRef->text(), C)
                      .arg(txtExtensionRef->text(), C)
                      .arg(cboWarrantyExtPeriod->currentText(), C)
                      .arg(dateArgument(txtServiceWarranty), DATE)
                      .arg(dateArgument(txtPartsWarranty), DATE)
                      .arg(dateArgument(txtKeyComponentWarranty), DATE)
                      .arg(dateArgument(txtServiceExt), DATE)
                      .arg(dateArgument(txtPartsExt), DATE)
                      .arg(dateArgument(txtKeyExt), DATE),
                  true);
}

void frmCRMWarranty2::Delete_Warranty()
{
    // The delete needs a warranty picked.
    if (txtWarranty->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select a warranty."), Msg::Information);
        return;
    }
    if (askBox(QStringLiteral("Confirm deletion of selected warranty?"), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("crm_warranty_delete"))
                      .arg(controlText(cboClient), C)
                      .arg(m_custNo, C)
                      .arg(txtWarranty->text(), C)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    // A deleted warranty leaves the screen, so a Save cannot bring it back unasked.
    if (answer.done())
        Clear_Warranty_Fields(true);
    // The data rows are dropped before the list is read again, so rows from before the delete do
    // not linger if the read brings nothing.
    grdWarranty->setRows(1);
    Load_Consumer_Warranties();
}

// The dates of the warranty picked last go with its other fields, so a new
// warranty never takes them over.
void frmCRMWarranty2::Clear_Warranty_Fields(bool)
{
    // Every caller gets the same full clear, whatever the tab. The client and the consumer's key
    // are kept, so the consumer's warranties can still be listed afterwards.
    for (QLineEdit *box : {txtWarranty, txtDocRef, txtBrand, txtProductGroup, txtColor, txtSerial, txtIMEI, txtBatch,
                           txtServiceWarranty, txtPartsWarranty, txtKeyComponentWarranty, txtExtensionRef,
                           txtServiceExt, txtPartsExt, txtKeyExt})
        box->clear();
    for (QComboBox *combo : {static_cast<QComboBox *>(cboItem), static_cast<QComboBox *>(cboItemDescription),
                             static_cast<QComboBox *>(cboDealer), static_cast<QComboBox *>(cboInstaller),
                             static_cast<QComboBox *>(cboPurpose)}) {
        // The entries are removed along with the text, because the item lists hold only what the
        // last warranty or search put there.
        clearList(combo);
        clearCombo(combo);
    }
    // A new warranty starts from today's date, as it does when the screen is built.
    txtPurchaseDate->setDate(QDate::currentDate());
    // Only the selection is dropped; the list of periods is filled once in Form_Load and must
    // stay.
    cboWarrantyExtPeriod->setCurrentIndex(-1);
}

void frmCRMWarranty2::cboWarrantyExtPeriod_Click()
{
    // Each extended date is worked out from its expiry box, not from the extended date shown
    // before, so choices do not add up: 12 months and then 24 gives 24 months on, not 36.
    const int months = extensionMonths(cboWarrantyExtPeriod->currentText());
    txtServiceExt->setText(shortDateText(extendedDate(boxDate(txtServiceWarranty->text()), months)));
    txtPartsExt->setText(shortDateText(extendedDate(boxDate(txtPartsWarranty->text()), months)));
    txtKeyExt->setText(shortDateText(extendedDate(boxDate(txtKeyComponentWarranty->text()), months)));
}

void frmCRMWarranty2::cmdDate_Click(int index)
{
    // The indexes are those given to the buttons in the constructor; anything other than 0 or 1
    // means the key components.
    QLineEdit *target = index == 0 ? txtServiceWarranty : index == 1 ? txtPartsWarranty : txtKeyComponentWarranty;
    // The calendar is given the date now in the box. Without a choice no value comes back and the
    // box keeps its text.
    const std::optional<QDate> chosen = Popup_Date(boxDate(target->text()));
    if (chosen)
        target->setText(shortDateText(*chosen));
    // A changed expiry date moves its extended date with it.
    cboWarrantyExtPeriod_Click();
}

} // namespace wms

#include "moc_frmCRMWarranty2.cpp"
