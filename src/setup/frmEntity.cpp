/*
 * Maintains entities with their address profile, their contacts and, for carriers, the waybill
 * numbering. A letter in grdPrefix fills the list, and a click there puts the code into
 * txtEntityCode, the key by which the record and its contacts are then read. Current_Tab, set by
 * tabPage_Click, decides what saving and clearing act on, while the code is shared by all tabs.
 * After a save or delete the list is loaded again for Current_Prefix, so that letter has to
 * outlive the single click.
 */
#include "setup/frmEntity.h"

#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/ScreenKit.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridLayout.h"
#include "pickers/GridFill.h"
#include "pickers/ListFollow.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmEntity);

namespace {
using TypeCode::C;
using TypeCode::N;

// Pasted text loses its formatting, because these boxes are stored through toPlainText. The length
// limit is applied separately, as QTextEdit has no maximum length of its own.
QTextEdit *makeTextArea(QWidget *parent, const char *name, int maxLength)
{
    auto *box = makeNamed<QTextEdit>(parent, name);
    box->setAcceptRichText(false);
    box->setMaximumHeight(48);
    limitTextLength(box, maxLength);
    return box;
}

// Keeps the first row's fixed state and the scroll position after a reload.
void restoreEntityTop(FlexGrid *grid, int top)
{
    // The heading is fixed only when a row stands below it; a grid with nothing but its heading
    // gets no fixed row.
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
    // With 40 rows after the reload a top row of 25 is restored, but with 20 rows it is past the
    // end and the grid stays where the reload left it. The callers read the top row before they
    // empty the grid.
    if (top > 1 && top < grid->Rows() - 1)
        grid->setTopRow(top);
}
} // namespace

// Builds the controls, bindings and connections. The Configuration tab is left to Form_Load, since
// it depends on the user's access level, though its frame is created here for everyone.
frmEntity::frmEntity(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmEntity"));
    setWindowTitle(QStringLiteral("Entity Profiles Maintenance"));
    setToolbarLetters(QStringLiteral("CDGS"));
    setCaptionFromStatusBar(true);

    grdPrefix = makeNamed<FlexGrid>(this, "grdPrefix");
    Grid = makeNamed<FlexGrid>(this, "Grid");
    Grid->setToolTip(QStringLiteral("List of Entities"));

    fraCompany = makeNamed<QGroupBox>(this, "fraCompany");
    txtEntityCode = makeLineEdit(fraCompany, "txtEntityCode", 20);
    // The record's key: the entity code (Clear puts the cursor in the first empty one).
    markKeyBox(txtEntityCode);
    upperCaseTyping(txtEntityCode);
    txtEntityName = makeLineEdit(fraCompany, "txtEntityName", 50);
    auto *company = new QGridLayout(fraCompany);
    addField(company, 0, 0, QStringLiteral("Entity Code"), txtEntityCode);
    addField(company, 0, 1, QStringLiteral("Entity Name"), txtEntityName);

    // The tab data holds the key that the code compares, so the visible text is free to be
    // translated.
    tabPage = makeNamed<QTabBar>(this, "tabPage");
    tabPage->addTab(QStringLiteral("Profiles"));
    tabPage->setTabData(0, QStringLiteral("PROFILE"));
    tabPage->addTab(QStringLiteral("Contacts"));
    tabPage->setTabData(1, QStringLiteral("CONTACT"));

    fraAddress = makeNamed<QGroupBox>(this, "fraAddress");
    // The text of this box has a second use: the value CARRIER enables the waybill group and makes
    // a save send the waybill parameters.
    cboEntityType = makeCombo(fraAddress, "cboEntityType");
    txtEANCountry = makeLineEdit(fraAddress, "txtEANCountry", 3, QStringLiteral("3 Digit Country Code"));
    txtEANCompany = makeLineEdit(fraAddress, "txtEANCompany", 6, QStringLiteral("6 digit EAN Code"));
    txtStreet = makeLineEdit(fraAddress, "txtStreet", 50);
    txtBuilding = makeLineEdit(fraAddress, "txtBuilding", 50);
    txtStreet3 = makeLineEdit(fraAddress, "txtStreet3", 50, QStringLiteral("Street 3"));
    txtTown = makeLineEdit(fraAddress, "txtTown", 0, QStringLiteral("Town / City"));
    cboState = makeCombo(fraAddress, "cboState", true, QStringLiteral("State"));
    cboCountry = makeCombo(fraAddress, "cboCountry");
    txtPostCode = makeLineEdit(fraAddress, "txtPostCode", 20, QStringLiteral("Postal Code / Zip Code"));
    txtPhone = makeLineEdit(fraAddress, "txtPhone", 20, QStringLiteral("Contact Number"));
    txtFax = makeLineEdit(fraAddress, "txtFax", 20, QStringLiteral("Fax Number"));
    txtEntityEmail = makeTextArea(fraAddress, "txtEntityEmail", 255);
    txtEntityContact = makeTextArea(fraAddress, "txtEntityContact", 255);
    txtBusinessNo = makeLineEdit(fraAddress, "txtBusinessNo", 0, QStringLiteral("Company Registration Number"));
    txtRemark = makeTextArea(fraAddress, "txtRemark", 255);
    auto *addr = new QGridLayout(fraAddress);
    addField(addr, 0, 0, QStringLiteral("Entity Type"), cboEntityType);
    addField(addr, 0, 1, QStringLiteral("GS1 Company Code"), txtEANCountry);
    addField(addr, 0, 2, QString(), txtEANCompany);
    addField(addr, 1, 0, QStringLiteral("Address"), txtStreet, 2);
    addField(addr, 2, 0, QString(), txtBuilding, 2);
    addField(addr, 3, 0, QString(), txtStreet3, 2);
    addField(addr, 4, 0, QStringLiteral("Town / City"), txtTown);
    addField(addr, 4, 1, QStringLiteral("State"), cboState);
    addField(addr, 5, 0, QStringLiteral("Country  "), cboCountry);
    addField(addr, 5, 1, QStringLiteral("Postal Code"), txtPostCode);
    addField(addr, 6, 0, QStringLiteral("Telephone"), txtPhone);
    addField(addr, 6, 1, QStringLiteral("Fax Number"), txtFax);
    addField(addr, 7, 0, QStringLiteral("Email Address"), txtEntityEmail);
    addField(addr, 7, 1, QStringLiteral("Contact Person"), txtEntityContact);
    addField(addr, 8, 0, QStringLiteral("Co Regisration #"), txtBusinessNo);
    addField(addr, 8, 1, QStringLiteral("Remarks"), txtRemark);

    fraContact = makeNamed<QGroupBox>(this, "fraContact");
    fraContact->setTitle(QStringLiteral("Contacts"));
    txtContact = makeLineEdit(fraContact, "txtContact", 0, QStringLiteral("Person To Contact"));
    txtJobTitle = makeLineEdit(fraContact, "txtJobTitle");
    txtBirthday = makeLineEdit(fraContact, "txtBirthday", 20);
    txtEmail = makeLineEdit(fraContact, "txtEmail");
    txtDID = makeLineEdit(fraContact, "txtDID", 20, QStringLiteral("Contact Number"));
    txtSpouse = makeLineEdit(fraContact, "txtSpouse", 20);
    txtContactRemark = makeNamed<QTextEdit>(fraContact, "txtContactRemark");
    txtContactRemark->setAcceptRichText(false);
    txtContactRemark->setMaximumHeight(48);
    grdContact = makeNamed<FlexGrid>(fraContact, "grdContact");
    auto *ct = new QGridLayout(fraContact);
    addField(ct, 0, 0, QStringLiteral("Contact Person"), txtContact);
    addField(ct, 0, 1, QStringLiteral("Job Title"), txtJobTitle);
    addField(ct, 1, 0, QStringLiteral("Birthday"), txtBirthday);
    addField(ct, 1, 1, QStringLiteral("Email"), txtEmail);
    addField(ct, 2, 0, QStringLiteral("DID Number"), txtDID);
    addField(ct, 2, 1, QStringLiteral("Spouse Name"), txtSpouse);
    addField(ct, 3, 0, QStringLiteral("Remarks"), txtContactRemark, 2);
    ct->addWidget(grdContact, 4, 0, 1, 4);

    fraConfig = makeNamed<QGroupBox>(this, "fraConfig");
    fraConfig->setTitle(QStringLiteral("Configuration"));
    // Lies inside the configuration frame as a group of its own, so it can be disabled for other
    // entity types while the surcharge beside it stays open to input.
    fraWaybill = makeNamed<QGroupBox>(fraConfig, "fraWaybill");
    fraWaybill->setTitle(QStringLiteral("Waybill (Enabled if CARRIER only)"));
    cboWaybillIDMethod = makeNamed<QComboBox>(fraWaybill, "cboWaybillIDMethod");
    cboWaybillIDMethod->setToolTip(QStringLiteral("Waybill ID Generation Method"));
    txtWaybillPrefix = makeLineEdit(fraWaybill, "txtWaybillPrefix");
    txtWaybillFrom = makeLineEdit(fraWaybill, "txtWaybillFrom");
    // Typing is restricted here, and cmdSave checks the same boxes once more before their text
    // goes out as numbers.
    takeNumbersOnly(txtWaybillFrom);
    txtWaybillTo = makeLineEdit(fraWaybill, "txtWaybillTo");
    takeNumbersOnly(txtWaybillTo);
    txtWaybillLast = makeLineEdit(fraWaybill, "txtWaybillLast");
    takeNumbersOnly(txtWaybillLast);
    txtWaybillProcedure = makeLineEdit(fraWaybill, "txtWaybillProcedure");
    txtWaybillTemplate = makeLineEdit(fraWaybill, "txtWaybillTemplate");
    auto *wb = new QGridLayout(fraWaybill);
    addField(wb, 0, 0, QStringLiteral("ID Method"), cboWaybillIDMethod);
    addField(wb, 0, 1, QStringLiteral("Prefix"), txtWaybillPrefix);
    addField(wb, 1, 0, QStringLiteral("Range From"), txtWaybillFrom);
    addField(wb, 1, 1, QStringLiteral("Range To"), txtWaybillTo);
    addField(wb, 2, 0, QStringLiteral("Last Number"), txtWaybillLast);
    addField(wb, 3, 0, QStringLiteral("Export Procedure"), txtWaybillProcedure, 2);
    addField(wb, 4, 0, QStringLiteral("Waybill Template"), txtWaybillTemplate, 2);
    // Shown and cleared together with the waybill fields, but saved with the entity itself, so it
    // applies to entities that aren't carriers as well.
    txtSurcharge = makeLineEdit(fraConfig, "txtSurcharge", 10);
    takeNumbersOnly(txtSurcharge);
    auto *cf = new QGridLayout(fraConfig);
    cf->addWidget(fraWaybill, 0, 0, 1, 2);
    addField(cf, 1, 0, QStringLiteral("Surcharge (%)"), txtSurcharge);

    // The record's side gets twice the stretch of the list, and the letters keep their own width.
    // The closing stretch on the right holds the frames at the top when the visible one is short.
    auto *left = new QVBoxLayout;
    left->addWidget(Grid, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(fraCompany);
    right->addWidget(tabPage);
    right->addWidget(fraAddress);
    right->addWidget(fraContact);
    right->addWidget(fraConfig);
    right->addStretch();
    auto *main = new QHBoxLayout(this);
    main->addWidget(grdPrefix);
    main->addLayout(left, 1);
    main->addLayout(right, 2);

    cboEntityType->onDropDown = [this] { Select_Parameter(QStringLiteral("ENTITY_TYPE"), cboEntityType); };
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    // The lookup is given the country now chosen as well as the state, both read when the list is
    // opened, so a change of country counts at once.
    cboState->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("COUNTRY_STATE"), cboState, {cboCountry->currentText(), cboState->currentText()});
    };
    // Connected after the first two tabs were added, so adding them does not run the handler;
    // Form_Load calls it for the opening tab.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The list's current row is the record shown (txtEntityCode), none while none is.
    Grid->followShownRecord(0, txtEntityCode);
    connect(grdPrefix, &FlexGrid::cellClicked, this, [this] { grdPrefix_Click(); });
    connect(grdContact, &FlexGrid::cellClicked, this, [this] { grdContact_Click(); });
    // The list's current row is the record shown (txtContact), none while none is.
    grdContact->followShownRecord(0, txtContact);

    // Two bindings split the record so that the CONFIG tab can clear its own fields and leave the
    // profile standing. The entity code is in neither: loading a record doesn't overwrite the key,
    // and clearing it is a separate step in cmdClear.
    m_profile.bind(txtEntityName, QStringLiteral("entity_name"))
        .bind(cboEntityType, QStringLiteral("entity_type"))
        .bind(txtEANCountry, QStringLiteral("ean_country"))
        .bind(txtEANCompany, QStringLiteral("ean_company"))
        .bind(txtStreet, QStringLiteral("Street"))
        .bind(txtBuilding, QStringLiteral("Building"))
        .bind(txtStreet3, QStringLiteral("Street3"))
        .bind(txtTown, QStringLiteral("Town"))
        .bind(cboState, QStringLiteral("State"))
        .bind(cboCountry, QStringLiteral("Country"))
        .bind(txtPostCode, QStringLiteral("post_code"))
        .bind(txtPhone, QStringLiteral("Phone"))
        .bind(txtFax, QStringLiteral("fax"))
        .bind(txtEntityEmail, QStringLiteral("email"))
        .bind(txtEntityContact, QStringLiteral("contact_person"))
        .bind(txtBusinessNo, QStringLiteral("business_no"))
        .bind(txtRemark, QStringLiteral("Remark"));
    // The stored surcharge is shown, so that a save keeps it.
    m_waybill.bind(txtSurcharge, QStringLiteral("surcharge"))
        .bind(txtWaybillPrefix, QStringLiteral("waybill_prefix"))
        .bind(txtWaybillFrom, QStringLiteral("waybill_from"))
        .bind(txtWaybillTo, QStringLiteral("waybill_to"))
        .bind(txtWaybillLast, QStringLiteral("waybill_last"))
        .bind(txtWaybillProcedure, QStringLiteral("waybill_procedure"))
        .bind(txtWaybillTemplate, QStringLiteral("waybill_template"));
}

// Lays out the grids before anything is loaded into them, then sets Current_Tab through
// tabPage_Click, which until now is empty.
void frmEntity::Form_Load()
{
    Setup_Gridbox(QStringLiteral("ENTITY"), 0, Grid);
    Setup_Gridbox(QStringLiteral("ENTITYCONTACT"), 0, grdContact);
    tabPage_Click();
    // Level 40 is the lowest that gets the tab: a user at 39 sees two tabs, one at 40 sees three.
    // The key is set on the index addTab returns, so it lands on the right tab.
    if (Current_Login()->AccessLvl >= 40) {
        const int i = tabPage->addTab(Translate(QStringLiteral("Configuration")));
        tabPage->setTabData(i, QStringLiteral("CONFIG"));
        tabPage->setTabToolTip(i, QStringLiteral("Configuration"));
    }
    // The empty entry has to stay first. It stands for no method, and cmdGet relies on index 0
    // being that entry.
    cboWaybillIDMethod->addItems({QString(), QStringLiteral("SEQUENTIAL"), QStringLiteral("RANDOM")});
    cboWaybillIDMethod->setCurrentIndex(0);
}

// Refreshes the letters each time the screen is activated, because entities may have been added or
// removed meanwhile, and then loads the matching list.
void frmEntity::Form_Activate()
{
    Load_Prefix_Grid(grdPrefix, QStringLiteral("ENTITY"), QString());
    // Other events can run inside this call. When it answers false the method ends at once and
    // touches nothing more of the screen.
    if (!letEventsRun(this))
        return;
    // The list opens on a letter that has entities (the one chosen last
    // while it still has), shown as chosen.
    Current_Prefix = openingPrefix(grdPrefix, Current_Prefix, m_lastPrefixRow);
    // If no letter is found the list is asked for "A", while Current_Prefix itself stays empty.
    Load_Entity_List(Current_Prefix.isEmpty() ? QStringLiteral("A") : Current_Prefix);
}

// Current_Tab is set first because the cmdClear below branches on it. On CONTACT this empties the
// contact boxes and not the entity, whose code is still needed to load its contacts.
void frmEntity::tabPage_Click()
{
    Current_Tab = tabPage->tabData(tabPage->currentIndex()).toString();
    fraAddress->setVisible(Current_Tab == QLatin1String("PROFILE"));
    fraContact->setVisible(Current_Tab == QLatin1String("CONTACT"));
    fraConfig->setVisible(Current_Tab == QLatin1String("CONFIG"));
    if (Current_Tab == QLatin1String("CONTACT")) {
        Load_Entity_Contacts();
        cmdClear();
    } else if (Current_Tab == QLatin1String("CONFIG")) {
        // The type may have been changed on the Profiles tab without a save or reload, so the
        // group is enabled by what the box says now.
        fraWaybill->setEnabled(cboEntityType->currentText() == QLatin1String("CARRIER"));
    }
}

// Fills the list for a prefix, using the same procedure that cmdGet calls with a full code.
// Without an answer the grid keeps just its heading.
void frmEntity::Load_Entity_List(const QString &prefix)
{
    // Taken before the rows are cut to one, since that loses the scroll position.
    const int top = Grid->TopRow();
    Grid->setRows(1);
    auto rows = ExecuteSQL(QStringLiteral("entity_master_get ") + SQL_Value(prefix, C));
    // The code must stay in column 0, from which Grid_Click and the followed record take it.
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            Grid->AddItem(rows->text(r, u"entity_code") + u'\t' + rows->text(r, u"entity_name") + u'\t'
                          + rows->text(r, u"entity_type"));
    restoreEntityTop(Grid, top);
}

// Loads the contacts of the entity in txtEntityCode. The old rows go first, so without a code the
// grid ends up empty instead of showing another entity's people.
void frmEntity::Load_Entity_Contacts()
{
    const int top = grdContact->TopRow();
    grdContact->setRows(1);
    if (txtEntityCode->text().trimmed().isEmpty())
        return;
    auto rows = ExecuteSQL(QStringLiteral("entity_contact_get ") + SQL_Value(txtEntityCode->text(), C));
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r) {
            QStringList cells;
            // This order is what grdContact_Click reads back as columns 0 to 6, so a change here
            // has to be made there too.
            for (const auto *column : {u"contact_name", u"contact_title", u"birthday", u"email", u"did", u"spouse_name", u"Remark"})
                cells << rows->text(r, QStringView(column));
            grdContact->AddItem(cells.join(u'\t'));
        }
    restoreEntityTop(grdContact, top);
}

// Reads the entity named in txtEntityCode into both bindings. If "A" is typed and the first row
// answered is "ACME", the codes differ and the boxes stay as they were. The typed code is trimmed
// and put in upper case for the comparison; the stored one is taken as it is.
void frmEntity::cmdGet()
{
    auto rows = ExecuteSQL(QStringLiteral("entity_master_get ") + SQL_Value(txtEntityCode->text(), C));
    // A one-letter code also lists the entities under that prefix: only the
    // entity of the code itself is shown.
    if (!rows || rows->rowCount() == 0
        || rows->text(0, u"entity_code") != txtEntityCode->text().trimmed().toUpper())
        return;
    const ResultSet &r = *rows;
    m_profile.load(r);
    m_waybill.load(r);
    // The method is set by hand, as the combo box is in neither binding.
    Find_In_List(r.text(0, u"waybill_id_method"), cboWaybillIDMethod);
    // Index 0 is the empty entry, so a stored method that ends there is not among the choices. It
    // then shows as no selection: SEQUENTIAL gives index 1 and stays, while a method unknown to
    // the list changes from 0 to -1.
    if (cboWaybillIDMethod->currentIndex() == 0 && !r.text(0, u"waybill_id_method").isEmpty())
        cboWaybillIDMethod->setCurrentIndex(-1);
    // Has to follow the load, which puts the new entity type into the box.
    fraWaybill->setEnabled(cboEntityType->currentText() == QLatin1String("CARRIER"));
}

// Shows the clicked entity with its contacts, on whichever tab is open. Clearing comes first,
// because on the Profiles tab it also empties txtEntityCode; done after setText it would wipe the
// key that cmdGet and Load_Entity_Contacts need.
void frmEntity::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    cmdClear();
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    txtEntityCode->setText(Grid->TextMatrix(Grid->Row(), 0));
    cmdGet();
    Load_Entity_Contacts();
}

// The letter is kept in Current_Prefix because saving, deleting and coming back to the screen load
// the list by it again. The entity shown on the right is left as it is.
void frmEntity::grdPrefix_Click()
{
    if (grdPrefix->Rows() < 2 || grdPrefix->Row() < 1)
        return;
    Current_Prefix = grdPrefix->TextMatrix(grdPrefix->Row(), 0);
    m_lastPrefixRow = Highlight_Grid_Row(m_lastPrefixRow, grdPrefix);
    Load_Entity_List(Current_Prefix);
}

// Copies the contact from the grid's own cells, with no query, so it shows the state of the last
// Load_Entity_Contacts. The boxes are cleared before the row is checked, so a click that hits no
// contact leaves them empty for a new one.
void frmEntity::grdContact_Click()
{
    cmdClear();
    if (grdContact->Rows() < 2 || grdContact->Row() < 1)
        return;
    m_lastContactRow = Highlight_Grid_Row(m_lastContactRow, grdContact);
    const int row = grdContact->Row();
    txtContact->setText(grdContact->TextMatrix(row, 0));
    txtJobTitle->setText(grdContact->TextMatrix(row, 1));
    txtBirthday->setText(grdContact->TextMatrix(row, 2));
    txtEmail->setText(grdContact->TextMatrix(row, 3));
    txtDID->setText(grdContact->TextMatrix(row, 4));
    txtSpouse->setText(grdContact->TextMatrix(row, 5));
    txtContactRemark->setPlainText(grdContact->TextMatrix(row, 6));
}

// On CONTACT it stores one contact; on the other two tabs it stores the whole entity, since the
// surcharge from CONFIG travels in that call. Whichever was sent, the lists are loaded again and,
// for a carrier, the waybill parameters follow.
void frmEntity::cmdSave()
{
    // All four number boxes are checked whatever tab is open, because the waybill parameters are
    // sent after a contact is saved too. A bad number stops the save before anything is stored.
    if (!numberBoxesValid({txtSurcharge, txtWaybillFrom, txtWaybillTo, txtWaybillLast}))
        return;
    QString call;
    if (Current_Tab == QLatin1String("CONTACT")) {
        // Arguments go by position: the user id comes last here but first in the entity call, and
        // the DID number and email stand before the birthday, unlike the order on the screen.
        call = Procedure_Call_Text(QStringLiteral("entity_contact_update"))
                   .arg(txtEntityCode->text(), C)
                   .arg(txtContact->text(), C)
                   .arg(txtJobTitle->text(), C)
                   .arg(txtDID->text(), C)
                   .arg(txtEmail->text(), C)
                   .arg(txtBirthday->text(), C)
                   .arg(txtSpouse->text(), C)
                   .arg(txtContactRemark->toPlainText(), C)
                   .arg(Current_Login()->User_ID, C);
    } else {
        call = Procedure_Call_Text(QStringLiteral("entity_master_update"))
                   .arg(Current_Login()->User_ID, C)
                   .arg(txtEntityCode->text(), C)
                   .arg(txtEANCountry->text(), C)
                   .arg(txtEANCompany->text(), C)
                   .arg(txtEntityName->text(), C)
                   .arg(txtStreet->text(), C)
                   .arg(txtBuilding->text(), C)
                   .arg(txtStreet3->text(), C)
                   .arg(txtTown->text(), C)
                   .arg(cboState->currentText(), C)
                   .arg(cboCountry->currentText(), C)
                   .arg(txtPostCode->text(), C)
                   .arg(txtPhone->text(), C)
                   .arg(txtFax->text(), C)
                   .arg(txtEntityEmail->toPlainText(), C)
                   .arg(txtEntityContact->toPlainText(), C)
                   .arg(txtBusinessNo->text(), C)
                   .arg(txtRemark->toPlainText(), C)
                   .arg(cboEntityType->currentText(), C)
                   .arg(txtSurcharge->text(), N);
    }
    // The entity is sent before the waybill parameters, so for a new carrier the call that creates
    // the record comes ahead of the one that adds its numbering.
    Run_Procedure(call, false);
    Load_Entity_List(Current_Prefix);
    Load_Entity_Contacts();
    Update_Waybill_Parameters();
}

// Stores the numbering range, method and templates of a carrier. For another type it returns at
// once, so text left in the disabled boxes isn't sent.
void frmEntity::Update_Waybill_Parameters()
{
    if (cboEntityType->currentText() != QLatin1String("CARRIER"))
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("waybill_parameter_update"))
                      .arg(Current_Login()->User_ID, C)
                      .arg(txtEntityCode->text(), C)
                      .arg(cboWaybillIDMethod->currentText(), C)
                      .arg(txtWaybillPrefix->text(), C)
                      .arg(txtWaybillFrom->text(), N)
                      .arg(txtWaybillTo->text(), N)
                      .arg(txtWaybillLast->text(), N)
                      .arg(txtWaybillProcedure->text(), C)
                      .arg(txtWaybillTemplate->text(), C),
                  true);
    // The stored last number may be ahead of the one shown: show it again.
    auto rows = ExecuteSQL(QStringLiteral("entity_master_get ") + SQL_Value(txtEntityCode->text(), C));
    // If the box says 100 and the database holds 105, the box becomes 105, and the next save sends
    // 105 instead of going back to 100. The code is compared as in cmdGet, since a one-letter code
    // may be answered with other entities.
    if (rows && rows->rowCount() > 0 && rows->text(0, u"entity_code") == txtEntityCode->text().trimmed().toUpper())
        txtWaybillLast->setText(rows->text(0, u"waybill_last"));
}

// Deletes the entity in txtEntityCode, also when the contacts or the configuration are on view.
// The second button is the default, so pressing Enter by habit answers No.
void frmEntity::cmdDelete()
{
    if (askBox(QStringLiteral("Confirm delete selected record?"), Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("entity_master_delete"))
                                                           .arg(txtEntityCode->text(), C)
                                                           .arg(Current_Login()->User_ID, C)));
    // The database's own message is shown for success and refusal alike, with only the icon
    // telling them apart. Without an answer there is no message to show, but the list is still
    // loaded again.
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.done() ? Msg::Information : Msg::Critical);
    Load_Entity_List(Current_Prefix);
}

// No selection is set here, not the empty entry at index 0. The binding clears the surcharge along
// with the waybill fields.
void frmEntity::clearWaybill()
{
    cboWaybillIDMethod->setCurrentIndex(-1);
    m_waybill.clear();
}

// Clears what belongs to the open tab. Only the Profiles tab drops the entity code; on the other
// two it stays, so the next contact or configuration saved still goes to the same entity.
void frmEntity::cmdClear()
{
    if (Current_Tab == QLatin1String("PROFILE")) {
        txtEntityCode->clear();
        m_profile.clear();
        // The waybill fields are part of the record being left. If they stayed, a new carrier
        // typed in next would be saved with the numbering of the one before.
        clearWaybill();
    } else if (Current_Tab == QLatin1String("CONTACT")) {
        for (QLineEdit *box : {txtContact, txtJobTitle, txtBirthday, txtEmail, txtDID, txtSpouse})
            box->clear();
        txtContactRemark->clear();
    } else if (Current_Tab == QLatin1String("CONFIG")) {
        clearWaybill();
    }
}

} // namespace wms

#include "moc_frmEntity.cpp"
