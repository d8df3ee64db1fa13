/*
 * Keeps the records of a company, namely its profile and logo, contacts, tax rates and trade
 * partners, all read and written under the code in the one box above the tabs. Switching a tab
 * sets m_tab, which decides the frame on view and what Save, Get, Delete and Clear act on. Reads
 * travel from a stored procedure into a grid or, through m_profile and m_contact, into the bound
 * boxes; saves send the boxes back as positional arguments and then reload the list. m_shown
 * follows which company was loaded and can refuse a profile save, so loading and clearing a
 * profile must both report to it. Form_Load sets the grid layouts before the first list is filled.
 */
#include "finance/frmK7VCompany.h"

#include "core/DateBoxes.h"
#include "core/Choosers.h"
#include "core/ControlState.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmK7VCompany);

namespace {
using TypeCode::C;
using TypeCode::N;

// These keys tie a tab to its behaviour: the constructor gives them to the tabs, and tabPage_Click
// and the toolbar methods compare m_tab with them. A new tab needs a key here and a branch in each
// of those methods where it should do something.
const QString kAddress = QStringLiteral("ADDRESS");
const QString kContact = QStringLiteral("CONTACT");
const QString kTax = QStringLiteral("TAX");
const QString kOther = QStringLiteral("OTHER");
const QString kTrade = QStringLiteral("TRADE");
const QString kUdf = QStringLiteral("UDF");

// Cuts a grid back to row 0, the heading row. The fixed count drops to zero first, so that it is
// not equal to the row count once a single row is left.
void emptyGrid(FlexGrid *grid)
{
    grid->setFixedRows(0);
    grid->setRows(1);
}

// Refills a grid from a query. The old rows go first, so the previous company's rows do not stay
// under the new one.
void fillGrid(FlexGrid *grid, const QString &sql)
{
    emptyGrid(grid);
    Load_Grid(grid, sql);
    // The heading is fixed only when data follows it: 4 rows give 1 fixed row and data in rows 1
    // to 3, while a lone heading leaves nothing fixed. The click handlers test for fewer than 2
    // rows or a row below 1 for the same reason.
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
}
} // namespace

// m_shown receives three callbacks: the key on screen, a probe for whether that company is stored,
// and the load of its profile. They read txtCompanyCode when called, and that box is created only
// in the body below, so none of them may run during member initialisation.
frmK7VCompany::frmK7VCompany(QWidget *parent)
    : Screen(parent)
    , m_shown(QStringLiteral("Company"), [this] { return txtCompanyCode->text(); },
              [this] { return anyRow(Procedure_Call_Text(QStringLiteral("acc_company_get")).arg(txtCompanyCode->text(), C)); },
              [this] { GetCompanyProfile(txtCompanyCode->text()); })
{
    setObjectName(QStringLiteral("frmK7VCompany"));
    setWindowTitle(QStringLiteral("Admin - Company Profiles"));
    setToolbarLetters(QStringLiteral("CGSD"));
    setCaptionFromStatusBar(true);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    txtCompanyCode = makeLineEdit(this, QStringLiteral("txtCompanyCode"), 20);
    upperCaseTyping(txtCompanyCode);
    markKeyBox(txtCompanyCode); // a company's profile, contacts and partners are keyed by its code

    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    addKeyedTab(tabPage, QStringLiteral("Profile"), kAddress);
    addKeyedTab(tabPage, QStringLiteral("Contacts"), kContact);
    addKeyedTab(tabPage, QStringLiteral("Tax Rate"), kTax, QStringLiteral("Tax Rate Maintenance"));
    addKeyedTab(tabPage, QStringLiteral("Miscellaneous"), kOther);
    addKeyedTab(tabPage, QStringLiteral("Trade Partners"), kTrade, QStringLiteral("Debtors and Creditors"));
    // This tab has no frame of its own. Choosing it runs ShowCompanyParameters, which opens a
    // separate editor and then moves the tab bar back.
    addKeyedTab(tabPage, QStringLiteral("UDF Attributes"), kUdf, QStringLiteral("User Defined Attributes"));

    fraAddress = makeFrame(this, QStringLiteral("fraAddress"), QStringLiteral("Company Address"));
    txtCompanyName = makeLineEdit(fraAddress, QStringLiteral("txtCompanyName"));
    txtStreet = makeLineEdit(fraAddress, QStringLiteral("txtStreet"), 0, QStringLiteral("Street 1 - House # / Block # / Street"));
    txtBuilding = makeLineEdit(fraAddress, QStringLiteral("txtBuilding"), 0, QStringLiteral("Street 2 - Building / Unit #"));
    txtStreet3 = makeLineEdit(fraAddress, QStringLiteral("txtStreet3"), 0, QStringLiteral("Street 3"));
    txtCity = makeLineEdit(fraAddress, QStringLiteral("txtCity"), 0, QStringLiteral("Street 4 - Town / City"));
    cboState = makeCombo(fraAddress, QStringLiteral("cboState"));
    cboCountry = makeCombo(fraAddress, QStringLiteral("cboCountry"));
    txtPostCode = makeLineEdit(fraAddress, QStringLiteral("txtPostCode"), 20, QStringLiteral("Postal Code / Zip Code"));
    txtPhone = makeLineEdit(fraAddress, QStringLiteral("txtPhone"), 20, QStringLiteral("Phone Number"));
    txtFax = makeLineEdit(fraAddress, QStringLiteral("txtFax"), 20);
    txtCompanyRemark = makeNamed<QPlainTextEdit>(fraAddress, QStringLiteral("txtCompanyRemark"));
    txtCompanyRemark->setMaximumHeight(60);
    // QPlainTextEdit has no maximum length property, unlike QLineEdit, so the limit of 255
    // characters has to be put on by this helper.
    limitTextLength(txtCompanyRemark, 255);
    txtRegistrationNo = makeLineEdit(fraAddress, QStringLiteral("txtRegistrationNo"), 0, QStringLiteral("Company Registration"));
    txtGSTno = makeLineEdit(fraAddress, QStringLiteral("txtGSTno"));
    txtGSTrate = makeLineEdit(fraAddress, QStringLiteral("txtGSTrate"));
    txtGSTrate->setAlignment(Qt::AlignRight);
    imgLogo = makeNamed<QLabel>(fraAddress, QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(96, 96);
    imgLogo->setFrameShape(QFrame::Box);
    // The picture is stretched to fill the 96 by 96 label, so a logo that is not square appears
    // distorted here; the stored picture is not affected.
    imgLogo->setScaledContents(true);
    auto *ad = new QGridLayout(fraAddress);
    addField(ad, 0, 0, QStringLiteral("Company Name"), txtCompanyName, 3);
    addField(ad, 1, 0, QStringLiteral("Address"), txtStreet, 3);
    ad->addWidget(txtBuilding, 2, 1, 1, 3);
    ad->addWidget(txtStreet3, 3, 1, 1, 3);
    ad->addWidget(txtCity, 4, 1, 1, 3);
    addField(ad, 5, 0, QStringLiteral("State"), cboState);
    addField(ad, 5, 1, QStringLiteral("Country  "), cboCountry);
    addField(ad, 6, 0, QStringLiteral("Postal Code"), txtPostCode);
    addField(ad, 6, 1, QStringLiteral("Telephone"), txtPhone);
    addField(ad, 7, 0, QStringLiteral("Fax Number"), txtFax);
    addField(ad, 7, 1, QStringLiteral("Business Number"), txtRegistrationNo);
    addField(ad, 8, 0, QStringLiteral("GST Registration"), txtGSTno);
    addField(ad, 8, 1, QStringLiteral("GST Rate"), txtGSTrate);
    addField(ad, 9, 0, QStringLiteral("Remarks"), txtCompanyRemark, 3);
    addField(ad, 0, 4, QStringLiteral("Company Logo"), imgLogo);

    fraContact = makeFrame(this, QStringLiteral("fraContact"), QStringLiteral("Contacts"));
    grdContact = makeNamed<FlexGrid>(fraContact, QStringLiteral("grdContact"));
    txtContact = makeLineEdit(fraContact, QStringLiteral("txtContact"), 0, QStringLiteral("Person To Contact"));
    markKeyBox(txtContact); // a contact of the company is keyed by its name
    txtJobTitle = makeLineEdit(fraContact, QStringLiteral("txtJobTitle"));
    txtDID = makeLineEdit(fraContact, QStringLiteral("txtDID"), 20, QStringLiteral("Contact Number"));
    txtEmail = makeLineEdit(fraContact, QStringLiteral("txtEmail"));
    txtBirthday = makeLineEdit(fraContact, QStringLiteral("txtBirthday"), 20);
    txtSpouse = makeLineEdit(fraContact, QStringLiteral("txtSpouse"), 20);
    TxtRemark = makeNamed<QPlainTextEdit>(fraContact, QStringLiteral("TxtRemark"));
    TxtRemark->setMaximumHeight(60);
    auto *ct = new QGridLayout(fraContact);
    ct->addWidget(grdContact, 0, 0, 1, 4);
    addField(ct, 1, 0, QStringLiteral("Contact Person"), txtContact);
    addField(ct, 1, 1, QStringLiteral("Job Title"), txtJobTitle);
    addField(ct, 2, 0, QStringLiteral("DID Number"), txtDID);
    addField(ct, 2, 1, QStringLiteral("Email"), txtEmail);
    addField(ct, 3, 0, QStringLiteral("Birthday"), txtBirthday);
    addField(ct, 3, 1, QStringLiteral("Spouse Name"), txtSpouse);
    addField(ct, 4, 0, QStringLiteral("Remarks"), TxtRemark, 3);

    fraTax = makeFrame(this, QStringLiteral("fraTax"), QStringLiteral("Tax Rates"));
    grdTax = makeNamed<FlexGrid>(fraTax, QStringLiteral("grdTax"));
    cboTaxType = makeCombo(fraTax, QStringLiteral("cboTaxType"));
    dtpValidFrom = makeDateBox(fraTax, QStringLiteral("dtpValidFrom"));
    dtpValidFrom->setDate(QDate::currentDate());
    txtTaxRate = makeLineEdit(fraTax, QStringLiteral("txtTaxRate"), 20);
    txtTaxRate->setAlignment(Qt::AlignRight);
    auto *tx = new QGridLayout(fraTax);
    tx->addWidget(grdTax, 0, 0, 1, 4);
    addField(tx, 1, 0, QStringLiteral("Tax Type"), cboTaxType);
    addField(tx, 1, 1, QStringLiteral("Valid From"), dtpValidFrom);
    addField(tx, 2, 0, QStringLiteral("Tax Rate"), txtTaxRate);

    fraOther = makeFrame(this, QStringLiteral("fraOther"), QStringLiteral("Miscellaneous"));
    cboSeqGroup = makeCombo(fraOther, QStringLiteral("cboSeqGroup"), false, QStringLiteral("Document References Sequence Group"));
    cboLocalCurrency = makeCombo(fraOther, QStringLiteral("cboLocalCurrency"), true, QStringLiteral("Company Base Currency"));
    fraLogo = makeFrame(fraOther, QStringLiteral("fraLogo"), QStringLiteral("Logo Filename"));
    cboLogo = makeCombo(fraLogo, QStringLiteral("cboLogo"));
    cmdSaveLogo = makeButton(fraLogo, QStringLiteral("cmdSaveLogo"), QStringLiteral("Upload Logo"));
    auto *lg = new QHBoxLayout(fraLogo);
    lg->addWidget(cboLogo, 1);
    lg->addWidget(cmdSaveLogo);
    auto *ot = new QGridLayout(fraOther);
    addField(ot, 0, 0, QStringLiteral("References Group"), cboSeqGroup);
    addField(ot, 1, 0, QStringLiteral("Trading Currency"), cboLocalCurrency);
    ot->addWidget(fraLogo, 2, 0, 1, 4);

    fraTrade = makeFrame(this, QStringLiteral("fraTrade"), QStringLiteral("Trade Partners"));
    grdTrade = makeNamed<FlexGrid>(fraTrade, QStringLiteral("grdTrade"));
    txtPartnerID = makeLineEdit(fraTrade, QStringLiteral("txtPartnerID"), 20);
    upperCaseTyping(txtPartnerID);
    cmdEntity = makeButton(fraTrade, QStringLiteral("cmdEntity"), QStringLiteral("..."));
    txtPartnerName = makeLineEdit(fraTrade, QStringLiteral("txtPartnerName"));
    makeReadOnly(txtPartnerName);
    cboPartnerType = makeCombo(fraTrade, QStringLiteral("cboPartnerType"));
    cboPaymentTerm = makeCombo(fraTrade, QStringLiteral("cboPaymentTerm"));
    cboCurrency = makeCombo(fraTrade, QStringLiteral("cboCurrency"));
    auto *tr = new QGridLayout(fraTrade);
    tr->addWidget(grdTrade, 0, 0, 1, 4);
    addField(tr, 1, 0, QStringLiteral("Entity Name"), withButton(txtPartnerID, cmdEntity));
    tr->addWidget(txtPartnerName, 1, 2, 1, 2);
    addField(tr, 2, 0, QStringLiteral("Partnership Type"), cboPartnerType);
    addField(tr, 2, 1, QStringLiteral("Payment Term"), cboPaymentTerm);
    addField(tr, 3, 0, QStringLiteral("Default Currency"), cboCurrency);

    // The five frames share one column with equal stretch. Qt layouts give no space to hidden
    // widgets, so the frame that tabPage_Click leaves visible takes the whole area.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(makeLabel(this, QStringLiteral("List of Companies")));
    layout->addWidget(Grid, 1);
    auto *code = new QHBoxLayout;
    code->addWidget(makeLabel(this, QStringLiteral("Company Code")));
    code->addWidget(txtCompanyCode);
    code->addStretch(1);
    layout->addLayout(code);
    layout->addWidget(tabPage);
    for (QGroupBox *frame : {fraAddress, fraContact, fraTax, fraOther, fraTrade})
        layout->addWidget(frame, 1);

    // Ties boxes to column names of acc_company_get for the load in GetCompanyProfile. Saving does
    // not use these bindings: SaveCompanyProfile lists its arguments by hand, so a new field has
    // to be added in both places. The sequence group is not bound, because it is picked from a
    // loaded list instead.
    m_profile.bind(txtCompanyCode, QStringLiteral("company"))
        .bind(txtRegistrationNo, QStringLiteral("business_no"))
        .bind(txtGSTno, QStringLiteral("gst_no"))
        .bind(txtGSTrate, QStringLiteral("gst_rate"))
        .bind(txtCompanyName, QStringLiteral("company_name"))
        .bind(txtStreet, QStringLiteral("street"))
        .bind(txtBuilding, QStringLiteral("building"))
        .bind(txtStreet3, QStringLiteral("street3"))
        .bind(txtCity, QStringLiteral("town"))
        .bind(cboState, QStringLiteral("state"))
        .bind(cboCountry, QStringLiteral("country"))
        .bind(txtPostCode, QStringLiteral("post_code"))
        .bind(txtPhone, QStringLiteral("phone"))
        .bind(txtFax, QStringLiteral("fax"))
        .bind(txtCompanyRemark, QStringLiteral("remark"))
        .bind(cboLocalCurrency, QStringLiteral("local_currency"));
    // The same binding serves loading and emptying: m_contact.clear() is what ClearContactFields
    // runs and what a contact that was not found triggers.
    m_contact.bind(txtContact, QStringLiteral("contact_name"))
        .bind(txtJobTitle, QStringLiteral("contact_title"))
        .bind(txtDID, QStringLiteral("did"))
        .bind(txtEmail, QStringLiteral("email"))
        .bind(txtBirthday, QStringLiteral("birthday"))
        .bind(txtSpouse, QStringLiteral("spouse_name"))
        .bind(TxtRemark, QStringLiteral("Remark"));

    // Connected only after the tabs and frames exist. QTabBar emits currentChanged when its first
    // tab is added, and an earlier connection would run tabPage_Click before there were frames to
    // show or hide. Form_Load makes the first call itself.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The list's current row is the record shown (txtCompanyCode), none while none is.
    Grid->followShownRecord(0, txtCompanyCode);
    connect(grdContact, &FlexGrid::cellClicked, this, [this] { grdContact_Click(); });
    // The list's current row is the record shown (txtContact), none while none is.
    grdContact->followShownRecord(0, txtContact);
    connect(grdTax, &FlexGrid::cellClicked, this, [this] { grdTax_Click(); });
    // The list's current row is the record shown (cboTaxType), none while none is.
    grdTax->followShownRecord(0, cboTaxType);
    connect(grdTrade, &FlexGrid::cellClicked, this, [this] { grdTrade_Click(); });
    // The list's current row is the record shown (txtPartnerID), none while none is.
    grdTrade->followShownRecord(0, txtPartnerID);
    connect(cmdSaveLogo, &QPushButton::clicked, this, [this] { cmdSaveLogo_Click(); });
    connect(cmdEntity, &QPushButton::clicked, this, [this] { cmdEntity_Click(); });
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    // The country is read when the list opens, not when the screen is built, so the states offered
    // follow the country in the box at that moment.
    cboState->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("COUNTRY_STATE"), cboState, {cboCountry->currentText(), cboState->currentText()});
    };
    cboLocalCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboLocalCurrency); };
    takeTypedCode(cboLocalCurrency, QStringLiteral("Currency"));
    cboLogo->onDropDown = [this] { BrowseLogoFile(cboLogo); };
    cboTaxType->onDropDown = [this] { Select_Parameter(QStringLiteral("TAX_TYPE"), cboTaxType); };
    // An entity typed shows its name as the list's choice does.
    showTypedCodeName(txtPartnerID, txtPartnerName,
                      {QStringLiteral("Entity"), [](const QString &code) { return Get_Entity_Name(code); }});
    cboPartnerType->onDropDown = [this] { Popup_Select_Row(QStringLiteral("PARAMETER"), cboPartnerType, {QStringLiteral("TRADE_PARTNER")}); };
    cboPaymentTerm->onDropDown = [this] { Popup_Select_Row(QStringLiteral("PARAMETER"), cboPaymentTerm, {QStringLiteral("PAY-TERM")}); };
    cboCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency); };
    takeTypedCode(cboCurrency, QStringLiteral("Currency"));
    // A stored company's code typed and left shows it as stored.
    m_shown.watchEdits(this, {txtCompanyCode});
    // editingFinished comes on Return as well as on leaving the box, but not when code calls
    // setText. Grid_Click therefore loads the profile itself after it sets the code.
    connect(txtCompanyCode, &QLineEdit::editingFinished, this, [this] { m_shown.keyLeft(); });
}

void frmK7VCompany::Form_Load()
{
    // Layouts come before data: LoadCompanyList counts the columns set here to find out which
    // columns of the answer still need a heading.
    Setup_Gridbox(QStringLiteral("COMPANY"), 1, Grid);
    Setup_Gridbox(QStringLiteral("COMPANYTRADE"), 1, grdTrade);
    Setup_Gridbox(QStringLiteral("COMPANYCONTACT"), 1, grdContact);
    Setup_Gridbox(QStringLiteral("COMPANYTAX"), 1, grdTax);
    LoadCompanyList();
    // The sequence groups are loaded once, before any profile is read, because GetCompanyProfile
    // can select only a group that is already in this list.
    Load_Generic_Combo(cboSeqGroup, QStringLiteral("seq_group"), QStringLiteral("last_number_counter"));
    // Shows the frame of the starting tab and hides the others; until this call m_tab has not been
    // set from the tab bar.
    tabPage_Click();
}

// Trimmed, so that a code made of blanks counts as no company in the checks before saving,
// deleting and opening the parameters. The procedure calls pass the text of the box itself.
QString frmK7VCompany::companyCode() const
{
    return txtCompanyCode->text().trimmed();
}

void frmK7VCompany::tabPage_Click()
{
    const QString key = currentTabKey(tabPage);
    // A tab bar without a current key falls back to the address tab, so the toolbar methods have a
    // key they know.
    m_tab = key.isEmpty() ? kAddress : key;
    // The index of the UDF tab is not remembered, since it is no place to return to. With Contacts
    // (index 1) shown, choosing UDF (index 5) leaves m_lastTab at 1, and ShowCompanyParameters
    // goes back there.
    if (m_tab != kUdf)
        m_lastTab = tabPage->currentIndex();
    fraAddress->setVisible(m_tab == kAddress);
    fraContact->setVisible(m_tab == kContact);
    fraOther->setVisible(m_tab == kOther);
    fraTax->setVisible(m_tab == kTax);
    fraTrade->setVisible(m_tab == kTrade);
    // These lists are read again at every switch, for the code in the box at that time. The
    // address and miscellaneous tabs need no read here, because GetCompanyProfile fills the boxes
    // of both.
    if (m_tab == kContact)
        LoadContactList();
    else if (m_tab == kTax)
        LoadTaxRateList();
    else if (m_tab == kTrade)
        LoadTradePartnerList();
    else if (m_tab == kUdf)
        ShowCompanyParameters();
}

void frmK7VCompany::LoadCompanyList()
{
    // Emptied before the query, so a failed read leaves an empty list and not one that looks
    // current.
    emptyGrid(Grid);
    // Without an argument the procedure is used for the list of companies; GetCompanyProfile calls
    // the same one with a code to read a single company.
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_company_get")));
    if (!rows)
        return;
    // The list shows every column of the answer; one the layout has no title
    // for is headed by its name.
    for (int col = Grid->Cols(); col < rows->columnCount(); ++col) {
        // With 2 columns in the layout and 4 in the answer, the loop adds columns 2 and 3 and
        // heads them with their column names. The columns the layout already has keep their
        // titles.
        Grid->setCols(col + 1);
        Grid->setTextMatrix(0, col, rows->columns().at(col));
    }
    // Rows are appended after the widening, when there is a column for each value of the answer.
    // The heading is fixed last, once the row count is known.
    Grid->appendRows(*rows, gridCellTextOfNow());
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmK7VCompany::Grid_Click()
{
    // Ignores a click on an empty list or on the heading, where column 0 holds a title and no
    // company code.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    // The row returned is kept and handed in at the next click, so the helper knows which row was
    // highlighted before.
    m_gridRow = Highlight_Grid_Row(m_gridRow, Grid);
    txtCompanyCode->setText(Grid->TextMatrix(Grid->Row(), 0));
    GetCompanyProfile(txtCompanyCode->text());
}

void frmK7VCompany::showLogo(const QByteArray &bytes)
{
    // The logo is shown from its bytes; no file is written for it.
    QImage picture;
    // Missing bytes and bytes that Qt cannot read as a picture end the same way, with an empty
    // label, so a bad logo does not keep the profile from showing.
    if (!bytes.isEmpty() && picture.loadFromData(bytes))
        imgLogo->setPixmap(QPixmap::fromImage(picture));
    else
        imgLogo->clear();
}

void frmK7VCompany::GetCompanyProfile(const QString &company)
{
    // Cleared before any check, so none of the early returns below leaves the logo of the company
    // shown before.
    imgLogo->clear();
    if (company.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select company"), Msg::Critical);
        return;
    }
    const std::optional<ResultSet> rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_company_get")).arg(company, C));
    // No result means the query failed, which is different from finding no company: the boxes are
    // left as they are, while an empty result clears them.
    if (!rows)
        return;
    if (rows->isEmpty()) {
        // No such company: nothing of the company shown before stays on screen.
        const QString typed = txtCompanyCode->text();
        // This empties the code box too and makes m_shown forget its record, which is why the
        // typed code is kept beforehand and put back afterwards.
        ClearProfileFields();
        // ClearProfileFields does not touch the sequence group or the currency, so both are
        // emptied here; otherwise they would still show the previous company's values.
        cboSeqGroup->setCurrentIndex(-1);
        cboLocalCurrency->setEditText(QString());
        txtCompanyCode->setText(typed);
        return;
    }
    m_shown.loaded();
    m_profile.load(*rows);
    // Has to follow m_profile.load, which fills the same box from the same column; this replaces
    // that text with the form numberShown gives.
    txtGSTrate->setText(numberShown(rows->value(0, u"gst_rate")));
    // A stored group that is not in the list selects nothing. Without this the group of the
    // company shown before would stay selected and go out with the next save.
    if (!Find_In_List(cellText(*rows, u"seq_group"), cboSeqGroup))
        cboSeqGroup->setCurrentIndex(-1);
    showLogo(rows->value(0, u"logo").toByteArray());
}

void frmK7VCompany::SaveCompanyProfile()
{
    // When m_shown refuses, nothing is sent and no message is shown from here. cmdSave still
    // reloads the company list afterwards.
    if (!m_shown.maySave())
        return;
    // Arguments are positional and do not follow the order on screen: the third street line, the
    // state and the currency come last, after the GST rate. The rate goes as a number (N), the
    // others as text (C). Moving a line would send a value to the wrong parameter.
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_company_profile_update"))
                       .arg(txtCompanyCode->text(), C)
                       .arg(txtCompanyName->text(), C)
                       .arg(txtStreet->text(), C)
                       .arg(txtBuilding->text(), C)
                       .arg(txtCity->text(), C)
                       .arg(cboCountry->currentText(), C)
                       .arg(txtPostCode->text(), C)
                       .arg(txtPhone->text(), C)
                       .arg(txtFax->text(), C)
                       .arg(txtCompanyRemark->toPlainText(), C)
                       .arg(signedOnUserId(), C)
                       .arg(cboSeqGroup->currentText(), C)
                       .arg(txtRegistrationNo->text(), C)
                       .arg(txtGSTno->text(), C)
                       .arg(txtGSTrate->text(), N)
                       .arg(txtStreet3->text(), C)
                       .arg(cboState->currentText(), C)
                       .arg(cboLocalCurrency->currentText(), C)));
    // Only a save that succeeded counts as a load, so that m_shown treats what is on screen as the
    // stored record. After a refusal its state stays as it was.
    if (answer.done(true))
        m_shown.loaded();
    // A call without an answer shows no box here. Otherwise the sign of the status picks the icon:
    // -1 is shown as critical, 0 or more as information, both with the procedure's own text.
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
}

// Empties the profile boxes including the company code, and tells m_shown that no record is shown.
// The sequence group, the currency and the logo are left to the caller.
void frmK7VCompany::ClearProfileFields()
{
    m_shown.forget();
    for (QLineEdit *box : {txtCompanyCode, txtRegistrationNo, txtGSTno, txtGSTrate, txtCompanyName, txtStreet, txtBuilding,
                           txtStreet3, txtCity, txtPostCode, txtPhone, txtFax})
        box->clear();
    txtCompanyRemark->clear();
    emptyCombo(cboState);
    emptyCombo(cboCountry);
}

// Chooses a picture file and previews it from disk; nothing is stored until cmdSaveLogo_Click. The
// chosen path replaces the list, so the combo holds one entry at most after a choice.
void frmK7VCompany::BrowseLogoFile(QComboBox *target)
{
    const QString file = chooseOpenFile(this, QStringLiteral("Logo Filename"));
    if (!file.isEmpty()) {
        target->clear();
        target->addItem(file);
        target->setCurrentIndex(0);
    }
    // Also reached when the dialog is cancelled: the path already in the box is then previewed
    // again. A path that cannot be read as an image clears the label.
    const QString path = target->currentText().trimmed();
    QImage picture(path);
    if (path.isEmpty() || picture.isNull())
        imgLogo->clear();
    else
        imgLogo->setPixmap(QPixmap::fromImage(picture));
}

void frmK7VCompany::cmdSaveLogo_Click()
{
    const QString file = cboLogo->currentText().trimmed();
    if (file.isEmpty())
        return;
    // The query names the row of this company, with the code turned into an SQL literal by
    // SQL_Value, and is handed to Save_Logo_Picture together with the file.
    const QString selection =
        QStringLiteral("select * from company_master  where company = ") + SQL_Value(txtCompanyCode->text(), C);
    if (!Save_Logo_Picture(file, selection)) {
        Show_Message(QStringLiteral("Unable to upload Logo. Only JPG, GIF and BMP is accepted"), QString(), Msg::Critical);
        return;
    }
    // Reads the company again so the label shows the stored logo in place of the preview from
    // disk. The other profile boxes are reloaded as well, so typed changes not yet saved give way
    // to the stored values.
    GetCompanyProfile(txtCompanyCode->text());
    Show_Message(QStringLiteral("Logo sucessfully uploaded"), QString(), Msg::Information);
}

void frmK7VCompany::ShowCompanyParameters()
{
    if (companyCode().isEmpty()) {
        Show_Message(QStringLiteral("Please select company"), QString(), Msg::Information);
        return;
    }
    // The editor is created by name and driven through invokeMethod, so this file needs no header
    // of it. The price is that a changed method name or argument list shows up only at run time,
    // not when compiling.
    QWidget *editor = ScreenRegistry::instance().create(QStringLiteral("frmUDFparameter"));
    if (!editor) {
        Show_Message(dialogNotAvailableText(QStringLiteral("frmUDFparameter")), QString(), Msg::Critical);
    } else {
        editor->setWindowTitle(Translate(QStringLiteral("Company Configuration Parameters")));
        // The tag and the owner are set before showModeless, so the editor has its group and
        // company by the time it appears.
        setTag(editor, QStringLiteral("COMPANY_UDF_GROUP"));
        QMetaObject::invokeMethod(editor, "setOwner", Q_ARG(QString, companyCode()), Q_ARG(QString, txtCompanyName->text()),
                                  Q_ARG(QString, QString()), Q_ARG(QString, QString()));
        QMetaObject::invokeMethod(editor, "showModeless");
    }
    // Returning to the remembered tab emits currentChanged, so tabPage_Click runs again, shows
    // that tab's frame and reloads its list. It happens as well when the editor could not be
    // created.
    tabPage->setCurrentIndex(m_lastTab);
}

// ---- contacts ---------------------------------------------------------------

void frmK7VCompany::LoadContactList()
{
    // With the company alone the procedure is used for the list; GetCompanyContact adds the
    // contact's name to read one person.
    fillGrid(grdContact, Procedure_Call_Text(QStringLiteral("acc_company_contact_get")).arg(txtCompanyCode->text(), C));
}

// Sends the contact boxes with the company code and the signed-on user. The birthday goes as text,
// as typed, and not as a date. The boxes stay filled after the save, and cmdSave reloads the list.
void frmK7VCompany::SaveCompanyContact()
{
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_company_contact_update"))
                       .arg(txtCompanyCode->text(), C)
                       .arg(txtContact->text(), C)
                       .arg(txtJobTitle->text(), C)
                       .arg(txtDID->text(), C)
                       .arg(txtEmail->text(), C)
                       .arg(txtBirthday->text(), C)
                       .arg(txtSpouse->text(), C)
                       .arg(TxtRemark->toPlainText(), C)
                       .arg(signedOnUserId(), C)));
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
}

void frmK7VCompany::GetCompanyContact(const QString &company, const QString &contact)
{
    if (company.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select company"), Msg::Critical);
        return;
    }
    const std::optional<ResultSet> rows = ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("acc_company_contact_get")).arg(company, C).arg(contact, C));
    // A contact not found shows none of the contact before under its name.
    if (!documentFound(rows, txtContact, QString(), [this] { m_contact.clear(); }))
        return;
    // Reached only when documentFound accepted the answer, so the boxes are never loaded from a
    // failed or empty read.
    m_contact.load(*rows);
}

void frmK7VCompany::ClearContactFields()
{
    m_contact.clear();
}

void frmK7VCompany::grdContact_Click()
{
    m_contactRow = Highlight_Grid_Row(m_contactRow, grdContact);
    if (grdContact->Rows() < 2 || grdContact->Row() < 1)
        return;
    txtContact->setText(grdContact->TextMatrix(grdContact->Row(), 0));
    // The grid supplies only the name from column 0; the other boxes are filled by reading the
    // contact again, so they do not depend on which columns the list shows.
    GetCompanyContact(txtCompanyCode->text(), txtContact->text());
}

// ---- tax rates --------------------------------------------------------------

void frmK7VCompany::LoadTaxRateList()
{
    fillGrid(grdTax, Procedure_Call_Text(QStringLiteral("acc_tax_rate_detail_get")).arg(txtCompanyCode->text(), C));
}

// Sends the rate with its tax type and start date. cmdDelete names a rate by the same type and
// date without the figure, so both must be on screen for a delete.
void frmK7VCompany::SaveTaxRate()
{
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_tax_rate_detail_update"))
                       .arg(signedOnUserId(), C)
                       .arg(txtCompanyCode->text(), C)
                       .arg(QString(), C)
                       .arg(cboTaxType->currentText(), C)
                       .arg(dtpValidFrom->date(), TypeCode::DATE)
                       .arg(txtTaxRate->text(), N)));
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
}

void frmK7VCompany::ClearTaxFields()
{
    emptyCombo(cboTaxType);
    // A QDateEdit holds a date at all times, so clearing it means going back to today, the value
    // it also gets in the constructor.
    dtpValidFrom->setDate(QDate::currentDate());
    txtTaxRate->clear();
}

void frmK7VCompany::grdTax_Click()
{
    if (grdTax->Rows() < 2 || grdTax->Row() < 1)
        return;
    m_taxRow = Highlight_Grid_Row(m_taxRow, grdTax);
    const int row = grdTax->Row();
    // Type, start date and rate are taken from grid columns 0, 1 and 2 without another read, so
    // the COMPANYTAX layout and the procedure's answer must keep that order.
    Set_Combo_Text(cboTaxType, grdTax->TextMatrix(row, 0));
    const QString from = grdTax->TextMatrix(row, 1);
    const QDate date = boxDate(from);
    // A cell that does not convert to a date leaves the date box unchanged.
    if (date.isValid())
        dtpValidFrom->setDate(date);
    txtTaxRate->setText(grdTax->TextMatrix(row, 2));
}

// ---- trade partners ---------------------------------------------------------

void frmK7VCompany::LoadTradePartnerList()
{
    // The scroll position is noted before fillGrid, which cuts the grid to one row and so loses
    // it.
    const int top = grdTrade->TopRow();
    fillGrid(grdTrade, Procedure_Call_Text(QStringLiteral("trade_partners_get")).arg(txtCompanyCode->text(), C));
    // Restored only if the row still exists: a top row of 12 is set again among 40 rows, but not
    // when 10 are left. A top row of 1 is the start of the data and needs no restoring.
    if (top > 1 && top < grdTrade->Rows())
        grdTrade->setTopRow(top);
}

void frmK7VCompany::SaveTradePartner()
{
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("trade_partners_update"))
                      .arg(signedOnUserId(), C)
                      .arg(QStringLiteral("Y"), C)
                      .arg(txtCompanyCode->text(), C)
                      .arg(txtPartnerID->text(), C)
                      .arg(cboPartnerType->currentText(), C)
                      .arg(cboPaymentTerm->currentText(), C)
                      .arg(cboCurrency->currentText(), C),
                  true, &answer);
    // A refused partner stays on screen to be corrected.
    if (!answer.done())
        return;
    // Clears by m_tab, so this method counts on the trade tab being current. There only the
    // partner's code and name are emptied; type, payment term and currency stay for the next
    // partner, whose code box gets the focus.
    cmdClear();
    Set_Focus_Safe(txtPartnerID);
}

void frmK7VCompany::grdTrade_Click()
{
    if (grdTrade->Rows() < 2 || grdTrade->Row() < 1)
        return;
    m_tradeRow = Highlight_Grid_Row(m_tradeRow, grdTrade);
    const int row = grdTrade->Row();
    // The boxes are filled from columns 0 to 4 of the row without another read, so the
    // COMPANYTRADE layout must keep the order code, name, type, payment term, currency.
    txtPartnerID->setText(grdTrade->TextMatrix(row, 0));
    txtPartnerName->setText(grdTrade->TextMatrix(row, 1));
    Set_Combo_Text(cboPartnerType, grdTrade->TextMatrix(row, 2));
    Set_Combo_Text(cboPaymentTerm, grdTrade->TextMatrix(row, 3));
    Set_Combo_Text(cboCurrency, grdTrade->TextMatrix(row, 4));
}

void frmK7VCompany::cmdEntity_Click()
{
    const QString typed = txtPartnerID->text();
    // A list closed without a choice leaves the partner typed for correcting.
    if (!Popup_Select(QStringLiteral("ENTITY"), txtPartnerID, typed, QString(), QString(), txtPartnerName))
        Set_Focus_Safe(txtPartnerID);
}

// ---- toolbar ----------------------------------------------------------------

void frmK7VCompany::cmdSave()
{
    // Checked once for all tabs, since each record saved below is stored under the company code.
    if (companyCode().isEmpty()) {
        refuseAt(txtCompanyCode, QStringLiteral("Please specify company code"), Msg::OkOnly);
        return;
    }
    // The two tabs show parts of one record, so Save on either sends the whole profile, including
    // boxes on the tab out of sight.
    if (m_tab == kAddress || m_tab == kOther) {
        SaveCompanyProfile();
        LoadCompanyList();
    } else if (m_tab == kContact) {
        SaveCompanyContact();
        LoadContactList();
    } else if (m_tab == kTax) {
        SaveTaxRate();
        LoadTaxRateList();
    } else if (m_tab == kTrade) {
        SaveTradePartner();
        // The list is reloaded whether or not the partner was accepted; a refused one stays in the
        // boxes, because SaveTradePartner clears them only on success.
        LoadTradePartnerList();
    }
}

void frmK7VCompany::cmdGet()
{
    // Either of the two profile tabs reads the whole company. The tax tab has no branch: its list
    // is read when the tab is chosen, and a rate is picked by clicking it.
    if (m_tab == kAddress || m_tab == kOther)
        GetCompanyProfile(txtCompanyCode->text());
    else if (m_tab == kContact)
        GetCompanyContact(txtCompanyCode->text(), txtContact->text());
    else if (m_tab == kTrade)
        LoadTradePartnerList();
}

void frmK7VCompany::cmdDelete()
{
    if (companyCode().isEmpty()) {
        titledBox(QStringLiteral("Please select company"), Msg::Critical);
        return;
    }
    const QString user = signedOnUserId();
    // Deleting the company itself is tied to the address tab. The miscellaneous tab edits the same
    // record but has no branch here, so Delete does nothing on it.
    if (m_tab == kAddress) {
        // The second button, No, is the default here, so pressing Enter does not delete a company.
        // The questions for contacts and tax rates set no default.
        if (askBox(QStringLiteral("Confirm deletion?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
            return;
        Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_company_delete")).arg(txtCompanyCode->text(), C).arg(user, C));
        LoadCompanyList();
    } else if (m_tab == kContact) {
        // Checked before the question, so the user is not asked to confirm a delete that names no
        // contact.
        if (txtContact->text().trimmed().isEmpty()) {
            titledBox(QStringLiteral("Please select Contact"), Msg::Critical);
            return;
        }
        if (askBox(QStringLiteral("Confirm deletion?"), Msg::YesNo) != Msg::Yes)
            return;
        Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_company_contact_delete"))
                          .arg(txtCompanyCode->text(), C)
                          .arg(txtContact->text(), C)
                          .arg(user, C));
        LoadContactList();
    } else if (m_tab == kTax) {
        if (askBox(QStringLiteral("Confirm deletion?"), Msg::YesNo) != Msg::Yes)
            return;
        // The rate to delete is the type and date now in the boxes, which grdTax_Click fills from
        // the chosen row.
        Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_tax_rate_detail_delete"))
                          .arg(user, C)
                          .arg(txtCompanyCode->text(), C)
                          .arg(QString(), C)
                          .arg(cboTaxType->currentText(), C)
                          .arg(dtpValidFrom->date(), TypeCode::DATE));
        LoadTaxRateList();
    } else if (m_tab == kTrade) {
        // A refused delete shows why; a done one shows nothing.
        Run_Procedure(Procedure_Call_Text(QStringLiteral("trade_partners_delete"))
                          .arg(user, C)
                          .arg(QStringLiteral("Y"), C)
                          .arg(txtCompanyCode->text(), C)
                          .arg(txtPartnerID->text(), C),
                      true);
        LoadTradePartnerList();
    }
}

void frmK7VCompany::cmdClear()
{
    // Clearing on the address tab empties the company code, so the contact and tax boxes, which
    // belong to that company, are emptied with it. The other tabs keep the code, so another record
    // can be entered for the same company.
    if (m_tab == kAddress) {
        imgLogo->clear();
        ClearProfileFields();
        ClearContactFields();
        ClearTaxFields();
    } else if (m_tab == kContact) {
        ClearContactFields();
    } else if (m_tab == kTax) {
        ClearTaxFields();
    } else if (m_tab == kTrade) {
        txtPartnerID->clear();
        txtPartnerName->clear();
    }
    // Runs on whichever tab is current; on the miscellaneous tab the logo path is the only thing
    // cleared.
    emptyCombo(cboLogo);
}

void frmK7VCompany::cmdHelp()
{
    Show_Help(QStringLiteral("3PL SERVICE BILLING"), this);
}

} // namespace wms

#include "moc_frmK7VCompany.cpp"
