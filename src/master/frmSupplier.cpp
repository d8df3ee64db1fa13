/*
 * Maintains the suppliers of one client: a grid of first letters narrows the supplier list, and a
 * supplier picked there or typed is shown in the address and configuration frames. Screen_Client,
 * the client last accepted, goes into the calls, not the text in the client box; clientTaken stops
 * a save or delete while the two differ. m_fields maps the boxes to column names for both loading
 * and saving, and m_shown follows which stored record is on screen. Current_Prefix holds the
 * chosen letter and is read by Load_Supplier_List, so it must be set before that call.
 */
#include "master/frmSupplier.h"
#include "master/EntityAddress.h"

#include "core/ControlState.h"
#include "core/MainFrame.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListFollow.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmSupplier);

namespace {
using TypeCode::C;
} // namespace

// m_shown gets three functions: one builds the record key, one tells whether the typed code is
// stored, one shows it. They use boxes that the body below creates, so none of them may run before
// the constructor has made those boxes.
frmSupplier::frmSupplier(QWidget *parent)
    : Screen(parent)
    , m_shown(QStringLiteral("Supplier"), [this] { return recordKeyOf({Screen_Client, txtSupplierCode->text()}); },
              [this] {
                  const QString code = txtSupplierCode->text().trimmed();
                  const auto rows =
                      ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_supplier")).arg(Screen_Client, C).arg(code, C));
                  // The procedure also answers longer codes with the same beginning, so the first
                  // row must be the very code. The typed text is put in capitals first: "ab1"
                  // finds AB1.
                  return rows && rows->rowCount() > 0 && rows->text(0, u"Supplier") == code.toUpper();
              },
              [this] { cmdGet(); })
{
    setObjectName(QStringLiteral("frmSupplier"));
    setWindowTitle(QStringLiteral("Supplier Maintenance"));
    setToolbarLetters(QStringLiteral("CDGS"));
    setCaptionFromStatusBar(true);

    fraClient = makeNamed<QGroupBox>(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    auto *cl = new QGridLayout(fraClient);
    addField(cl, 0, 0, QStringLiteral("Client"), cboClient);

    fraSupplier = makeNamed<QGroupBox>(this, QStringLiteral("fraSupplier"));
    txtSupplierCode = makeLineEdit(fraSupplier, QStringLiteral("txtSupplierCode"), 20);
    // The record's key: client and supplier code (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    markKeyBox(txtSupplierCode);
    upperCaseTyping(txtSupplierCode);
    cboStatus = makeCombo(fraSupplier, QStringLiteral("cboStatus"), false);
    auto *sup = new QGridLayout(fraSupplier);
    addField(sup, 0, 0, QStringLiteral("Supplier Code"), txtSupplierCode);
    addField(sup, 0, 1, QStringLiteral("Status"), cboStatus);

    tabPage = makeNamed<QTabBar>(this, QStringLiteral("tabPage"));
    // tabPage_Click goes by the data word of a tab, not by its caption or position, so captions
    // may change freely. The tabs are added before the signal is connected; Form_Load makes the
    // first call itself.
    tabPage->addTab(QStringLiteral("Address"));
    tabPage->setTabData(0, QStringLiteral("ADDRESS"));
    tabPage->addTab(QStringLiteral("Configuration"));
    tabPage->setTabData(1, QStringLiteral("CONFIG"));

    fraAddress = makeNamed<QGroupBox>(this, QStringLiteral("fraAddress"));
    fraAddress->setTitle(QStringLiteral("Supplier Information"));
    cboSupplierName = makeCombo(fraAddress, QStringLiteral("cboSupplierName"));
    txtContact = makeLineEdit(fraAddress, QStringLiteral("txtContact"), 80);
    txtStreet = makeLineEdit(fraAddress, QStringLiteral("txtStreet"), 80);
    txtBuilding = makeLineEdit(fraAddress, QStringLiteral("txtBuilding"), 80);
    txtStreet3 = makeLineEdit(fraAddress, QStringLiteral("txtStreet3"), 80);
    txtTown = makeLineEdit(fraAddress, QStringLiteral("txtTown"), 80);
    cboCountry = makeCombo(fraAddress, QStringLiteral("cboCountry"));
    cboState = makeCombo(fraAddress, QStringLiteral("cboState"));
    txtPostCode = makeLineEdit(fraAddress, QStringLiteral("txtPostCode"), 20);
    txtPhone = makeLineEdit(fraAddress, QStringLiteral("txtPhone"), 20);
    txtFax = makeLineEdit(fraAddress, QStringLiteral("txtFax"), 20);
    txtEmail = makeLineEdit(fraAddress, QStringLiteral("txtEmail"), 255);
    cboSupplierType = makeCombo(fraAddress, QStringLiteral("cboSupplierType"));
    cboPriceType = makeCombo(fraAddress, QStringLiteral("cboPriceType"));
    auto *addr = new QGridLayout(fraAddress);
    addField(addr, 0, 0, QStringLiteral("Supplier Name"), cboSupplierName, 2);
    addField(addr, 1, 0, QStringLiteral("Contact Person"), txtContact, 2);
    addField(addr, 2, 0, QStringLiteral("Address"), txtStreet, 2);
    addField(addr, 3, 0, QString(), txtBuilding, 2);
    addField(addr, 4, 0, QString(), txtStreet3, 2);
    addField(addr, 5, 0, QString(), txtTown, 2);
    addField(addr, 6, 0, QStringLiteral("Country"), cboCountry);
    addField(addr, 6, 1, QStringLiteral("State"), cboState);
    addField(addr, 7, 0, QStringLiteral("Postal Code"), txtPostCode);
    addField(addr, 7, 1, QStringLiteral("Telephone"), txtPhone);
    addField(addr, 8, 0, QStringLiteral("Fax Number"), txtFax);
    addField(addr, 8, 1, QStringLiteral("Email"), txtEmail);
    addField(addr, 9, 0, QStringLiteral("Supplier Type"), cboSupplierType);
    addField(addr, 9, 1, QStringLiteral("Price Type"), cboPriceType);

    m_fields.bind(cboSupplierName, QStringLiteral("supplier_name")).bind(cboStatus, QStringLiteral("Status"));
    // The boxes are given by position, so their order decides which address column each one is
    // tied to. cmdSave later reads these columns by name.
    master::bindEntityAddress(m_fields, {txtContact, txtStreet, txtBuilding, txtStreet3, txtTown, cboState, cboCountry,
                                         txtPostCode, txtPhone, txtFax, txtEmail})
        .bind(cboSupplierType, QStringLiteral("supplier_type"))
        .bind(cboPriceType, QStringLiteral("price_type"));

    fraConfig = makeNamed<QGroupBox>(this, QStringLiteral("fraConfig"));
    fraConfig->setTitle(QStringLiteral("Configuration"));

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    grdPrefix = makeNamed<FlexGrid>(this, QStringLiteral("grdPrefix"));

    auto *right = new QVBoxLayout;
    right->addWidget(fraClient);
    right->addWidget(fraSupplier);
    right->addWidget(tabPage);
    right->addWidget(fraAddress);
    right->addWidget(fraConfig);
    right->addStretch();
    auto *main = new QHBoxLayout(this);
    main->addWidget(grdPrefix);
    main->addWidget(Grid, 1);
    main->addLayout(right, 2);

    // Raised by any change of the text, by code as well as by typing. Methods that set the text
    // themselves therefore lower the flag afterwards.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Text_Typed = true; });
    // A client typed and left is the screen's client, as one chosen from the list.
    connect(cboClient->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Leaving the box without a change also ends an edit; the lists are not read again for the
        // client already taken.
        if (cboClient->currentText().trimmed() == Screen_Client)
            return;
        if (checkTypedClient(cboClient, true).isEmpty()) {
            // An unknown client lists nothing and keeps no list of the client before.
            Screen_Client.clear();
            Grid->setRows(1);
            grdPrefix->setRows(1);
            Set_Focus_Safe(cboClient);
            return;
        }
        cboClient_Click();
    });
    // activated comes only from a choice by the user, so filling the box from code does not load
    // the lists.
    connect(cboClient, qOverload<int>(&QComboBox::activated), this, [this] { cboClient_Click(); });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    master::pickStateOfCountry(cboState, cboCountry);
    cboStatus->onDropDown = [this] { Popup_Select_Row(QStringLiteral("APP_STATUS"), cboStatus, {QStringLiteral("SUPPLIER")}); };
    cboSupplierType->onDropDown = [this] { Select_Parameter(QStringLiteral("SUPPLIER_TYPE"), cboSupplierType); };
    cboPriceType->onDropDown = [this] { Select_Parameter(QStringLiteral("PRICE TYPE"), cboPriceType); };
    cboSupplierName->onDropDown = [this] { cboSupplierName_DropDown(); };
    connect(txtSupplierCode, &QLineEdit::textChanged, this, [this] { Validate_Key_Field(txtSupplierCode); });
    // A code typed over the one listed leaves no row of the list current.
    connect(txtSupplierCode, &QLineEdit::textEdited, this, [this] { leaveCodeListRow(Grid, txtSupplierCode->text(), m_lastRow); });
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(grdPrefix, &FlexGrid::cellClicked, this, [this] { grdPrefix_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The list's current row is the supplier shown, none while none is.
    Grid->followShownRecord(0, txtSupplierCode);
    // A stored supplier's code typed and left shows the supplier as stored.
    m_shown.watchEdits(this, {cboClient, txtSupplierCode});
    connect(txtSupplierCode, &QLineEdit::editingFinished, this, [this] { m_shown.keyLeft(); });
}

void frmSupplier::Form_Load()
{
    Setup_Gridbox(QStringLiteral("SUPPLIER"), 0, Grid);
    // The boxes are cleared before the default client is set and its lists are loaded; without a
    // default client both lists wait for one to be chosen.
    cmdClear();
    Default_Current_Client(cboClient);
    if (!cboClient->currentText().trimmed().isEmpty())
        cboClient_Click();
    tabPage_Click();
    // Setting the default client raised the flag through editTextChanged. Lowered here, so that
    // the first drop-down does not take that client for a typed search.
    Client_Text_Typed = false;
}

void frmSupplier::cboClient_Click()
{
    // Set before anything is read, because both lists below are asked for this client.
    Screen_Client = cboClient->currentText().trimmed();
    // The letters are loaded first, since openingPrefix chooses among the rows of this grid.
    Load_Prefix_Grid(grdPrefix, QStringLiteral("SUPPLIER"), Screen_Client);
    // Without a letter chosen every supplier is listed and no letter shows as
    // chosen; a letter chosen for another client that this one lacks gives
    // way to a letter that has suppliers.
    if (Current_Prefix.isEmpty())
        grdPrefix->setRow(0);
    else
        Current_Prefix = openingPrefix(grdPrefix, Current_Prefix, m_lastPrefixRow);
    Load_Supplier_List();
}

void frmSupplier::cboClient_DropDown()
{
    // Text that was not typed is the client already shown; it is emptied so that it does not
    // narrow the list. Typed text stays and becomes the search.
    if (!Client_Text_Typed)
        cboClient->setEditText(QString());
    // Emptying the box may have raised the flag again, so it is lowered after that and not before.
    Client_Text_Typed = false;
    QString search = cboClient->currentText();
    // A list escaped (nothing chosen) drops nothing typed.
    if (!Select_Client(cboClient, search))
        return;
    // The lists of the chosen client are loaded, then the supplier of the client before is cleared
    // from the boxes.
    cboClient_Click();
    Screen_Client = cboClient->currentText().trimmed();
    cmdClear();
}

void frmSupplier::tabPage_Click()
{
    const QString key = tabPage->tabData(tabPage->currentIndex()).toString();
    fraAddress->setVisible(key == u"ADDRESS");
    fraConfig->setVisible(key == u"CONFIG");
}

void frmSupplier::grdPrefix_Click()
{
    // The letters are disabled while the list is read, and enabled again on the path without a
    // letter as well.
    enableKeepingFocus(grdPrefix, false);
    m_lastPrefixRow = Highlight_Grid_Row(m_lastPrefixRow, grdPrefix);
    // Row 0 is the heading, not a letter; a click that leaves it current keeps the prefix and the
    // list as they were.
    if (grdPrefix->Rows() > 1 && grdPrefix->Row() >= 1) {
        Current_Prefix = grdPrefix->TextMatrix(grdPrefix->Row(), 0);
        Load_Supplier_List();
    }
    enableKeepingFocus(grdPrefix, true);
    letEventsRun(this);
}

void frmSupplier::Load_Supplier_List()
{
    // Without an accepted client nothing is asked and the grid is left as it stands.
    if (Screen_Client.isEmpty())
        return;
    const int top = Grid->TopRow();
    Grid->setRows(1);
    // The same procedure serves list and single read, as it answers codes by their beginning:
    // prefix A lists the codes starting with A, a blank prefix lists them all.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_supplier")).arg(Screen_Client, C).arg(Current_Prefix, C));
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString status = rows->text(r, u"Status");
            // Tabs part the cells, giving code, name and status as columns 0 to 2.
            // Select_Supplier_Row takes the code from column 0, so it must stay first.
            Grid->AddItem(rows->text(r, u"Supplier") + u'\t' + rows->text(r, u"supplier_name") + u'\t' + status);
            // The row just added is the last, Rows() - 1. A status other than BLOCKED or INACTIVE,
            // a blank one included, is shown in black.
            Set_Grid_Row_Colour(Grid, Grid->Rows() - 1,
                                status == u"BLOCKED"    ? QStringLiteral("RED")
                                : status == u"INACTIVE" ? QStringLiteral("DISABLED")
                                                        : QStringLiteral("BLACK"));
        }
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    // The old scroll position is taken up only if it still exists: top row 20 is dropped when the
    // new list has 15 rows.
    if (top > 0 && top < Grid->Rows())
        Grid->setTopRow(top);
}

void frmSupplier::Grid_Click()
{
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    Select_Supplier_Row();
}

void frmSupplier::Select_Supplier_Row()
{
    // With the heading or no row current there is no supplier to show.
    if (Grid->Row() < 1)
        return;
    txtSupplierCode->setText(Grid->TextMatrix(Grid->Row(), 0));
    // A supplier gone since the list was read leaves nothing of another one.
    if (!txtSupplierCode->text().trimmed().isEmpty())
        cmdGet();
}

// The read answers the suppliers whose code begins with the code given, the
// code itself first: only a first row of exactly that code is the supplier.
bool frmSupplier::Load_Supplier()
{
    // Returns false without a message and with the boxes untouched; telling the user is left to
    // cmdGet.
    const QString code = txtSupplierCode->text().trimmed();
    if (code.isEmpty())
        return false;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_supplier")).arg(Screen_Client, C).arg(code, C));
    if (!rows || rows->rowCount() == 0 || rows->text(0, u"Supplier") != code.toUpper())
        return false;
    // Emptied only now that the supplier is found, so that no value of the one before remains in a
    // box the answer does not fill.
    m_fields.clear();
    m_fields.load(*rows);
    // Called once the boxes hold the stored values, because this is the state m_shown takes as
    // loaded.
    m_shown.loaded();
    Set_Focus_Safe(cboSupplierName);
    return true;
}

void frmSupplier::cmdGet()
{
    if (txtSupplierCode->text().trimmed().isEmpty())
        return;
    // An unknown code is reported first and then cleared along with the other fields; the lists
    // and the client stay.
    if (!Load_Supplier()) {
        Messages().showBox(Msg::Critical, Program().App_Title, QStringLiteral("Error! Invalid Supplier."));
        cmdClear();
        return;
    }
    // The list follows the supplier shown.
    followCodeInLists(codeLists(), txtSupplierCode->text(), Current_Prefix, m_lastPrefixRow, m_lastRow);
}

// The calls act on the screen's client: a client box showing another client
// (typed, not taken) is said so, and nothing is sent.
bool frmSupplier::clientTaken()
{
    // The second test is needed because a blank box equals a blank Screen_Client, and the call
    // would then go out without a client.
    if (cboClient->currentText().trimmed() == Screen_Client && !Screen_Client.isEmpty())
        return true;
    refuseAt(cboClient, QStringLiteral("Please select client"), Msg::Critical);
    return false;
}

void frmSupplier::cmdSave()
{
    if (!clientTaken())
        return;
    // Asked before anything is sent: m_shown can refuse the save, and then neither the record nor
    // the lists change.
    if (!m_shown.maySave())
        return;
    // Reads a box by its column name, so a word used below must be one bound to m_fields in the
    // constructor.
    const auto f = [this](const char *column) { return m_fields.text(QString::fromLatin1(column)); };
    // The arguments go by position. Street3 and State stand after the supplier type, away from the
    // other address parts, and must not be moved up beside them.
    const bool saved = Run_Procedure(Procedure_Call_Text(QStringLiteral("upd_supplier"))
                      .arg(Screen_Client, C)
                      .arg(txtSupplierCode, C)
                      .arg(f("supplier_name"), C)
                      .arg(f("contact_person"), C)
                      .arg(f("Street"), C)
                      .arg(f("Building"), C)
                      .arg(f("Town"), C)
                      .arg(f("Country"), C)
                      .arg(f("post_code"), C)
                      .arg(f("Phone"), C)
                      .arg(f("fax"), C)
                      .arg(f("email"), C)
                      .arg(f("Status"), C)
                      .arg(signedOnUserId(), C)
                      .arg(f("supplier_type"), C)
                      .arg(f("Street3"), C)
                      .arg(f("State"), C)
                      .arg(f("price_type"), C),
                  false); // a save says it is done, as a refusal says why
    // Only an accepted save makes the boxes the stored state; after a refusal m_shown is not told
    // of one.
    if (saved)
        m_shown.loaded();
    // The lists follow: a saved code shows under its letter (a new letter
    // joins the prefix list), its row current; a refused one has no row.
    showCodeInLists(codeLists(), txtSupplierCode->text(), Current_Prefix, m_lastPrefixRow, m_lastRow);
}

CodeLists frmSupplier::codeLists()
{
    // Built anew for each call, so it carries the present client. The function sets Current_Prefix
    // before loading, since Load_Supplier_List reads the letter from there.
    return {grdPrefix, Grid, QStringLiteral("SUPPLIER"), Screen_Client, [this](const QString &prefix) {
                Current_Prefix = prefix;
                Load_Supplier_List();
            }};
}

// A delete asks first; a blank code deletes nothing.
void frmSupplier::cmdDelete()
{
    // The checks run from cheap to final: a code, an accepted client, then the question. Nothing
    // is sent unless all three pass.
    if (txtSupplierCode->text().trimmed().isEmpty()) {
        refuseAt(txtSupplierCode, QStringLiteral("Error! Invalid Supplier."), Msg::Critical);
        return;
    }
    if (!clientTaken())
        return;
    // No is the default button, so Enter alone does not delete.
    if (Messages().showBox(Msg::YesNo | Msg::DefaultButton2, Program().App_Title,
                           Translate(QStringLiteral("Confirm deletion?")))
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delete_supplier"))
                      .arg(Screen_Client, C)
                      .arg(txtSupplierCode, C)
                      .arg(signedOnUserId(), C),
                  false);
    // The list is read again whether or not the delete was accepted, and so shows what the
    // database still holds.
    Load_Supplier_List();
}

void frmSupplier::cmdClear()
{
    // Only the supplier goes; client, letter and list stay, so the next one can be picked or
    // entered at once.
    m_shown.forget();
    txtSupplierCode->clear();
    m_fields.clear();
    // Set after m_fields.clear(), which empties the status box too. A new supplier thus starts as
    // APPROVED.
    Set_Combo_Text(cboStatus, QStringLiteral("APPROVED"));
}

void frmSupplier::cboSupplierName_DropDown()
{
    // The boxes are passed by name, so their order carries no meaning beyond the declaration's.
    // Email, supplier type, price type and status are not passed, and the pick does not fill them.
    pickEntityWithAddress(txtSupplierCode, cboSupplierName,
                          {.street = txtStreet, .building = txtBuilding, .street3 = txtStreet3, .town = txtTown,
                           .state = cboState, .country = cboCountry, .postCode = txtPostCode, .phone = txtPhone,
                           .fax = txtFax, .contactPerson = txtContact});
}

} // namespace wms

#include "moc_frmSupplier.cpp"
