/*
 * Keeps a client's projects and the serial-numbered units whose warranty hangs on them. The client
 * and project reference key both pages: the header page reads and saves the project itself, the
 * detail page one unit at a time. tabPage_Click records the page shown in m_page, and the save,
 * delete and clear commands act on that page. The commence date and warranty months of the header
 * feed the warranty-till date proposed for a unit. After a successful save the data is read again
 * from the database, so the screen shows what was stored and not what was typed.
 */
#include "service/frmCRMProjectWarranty.h"

#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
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
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmCRMProjectWarranty);

namespace {
using TypeCode::C;
using TypeCode::DATE;

// The one status in which Save_Project accepts changes. Clear_Project writes it into the status
// box, which is how a new project passes that check. The comparison is case-sensitive but ignores
// blanks around the text.
const QString kDataEntry = QStringLiteral("DATA ENTRY");

// A negative SQLstatus makes the message critical; zero and above is shown as information. Nothing
// is shown when the database gave no answer.
void showAnswer(const Result_Protocol &answer)
{
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
}

} // namespace

frmCRMProjectWarranty::frmCRMProjectWarranty(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmCRMProjectWarranty"));
    setWindowTitle(QStringLiteral("Add On - Project Warranty Management"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    // HEADER has to be the first tab, because tabPage_Click goes back to index 0 when the detail
    // page is refused. The keys are also the values m_page is compared with.
    addKeyedTab(tabPage, QStringLiteral("Project Info"), QStringLiteral("HEADER"));
    addKeyedTab(tabPage, QStringLiteral("Project Detail"), QStringLiteral("DETAIL"));

    fraClient = makeFrame(this, QStringLiteral("fraClient"), QStringLiteral("Project Information"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    txtClientName = makeLineEdit(fraClient, QStringLiteral("txtClientName"), 0, QStringLiteral("Client Name"));
    makeReadOnly(txtClientName);
    cboProjectNo = makeCombo(fraClient, QStringLiteral("cboProjectNo"), true, QStringLiteral("Project Reference"));
    txtCommenceDate = makeDateBox(fraClient, QStringLiteral("txtCommenceDate"));
    txtCommenceDate->setToolTip(QStringLiteral("Commence date of Project Warranty"));
    txtWarrantyMth = makeLineEdit(fraClient, QStringLiteral("txtWarrantyMth"), 20, QStringLiteral("Number of warranty months"));
    auto *k = new QGridLayout(fraClient);
    addField(k, 0, 0, QStringLiteral("Client"), cboClient);
    k->addWidget(txtClientName, 0, 2, 1, 2);
    addField(k, 1, 0, QStringLiteral("Project Ref"), cboProjectNo);
    addField(k, 1, 1, QStringLiteral("Commence Date"), txtCommenceDate);
    addField(k, 1, 2, QStringLiteral("Warranty Months"), txtWarrantyMth);

    fraHeader = makeFrame(this, QStringLiteral("fraHeader"), QStringLiteral("Project Information"));
    auto box = [this](const QString &name, int limit, const QString &tip) { return makeLineEdit(fraHeader, name, limit, tip); };
    txtProjectName = box(QStringLiteral("txtProjectName"), 0, QStringLiteral("Project Name"));
    txtDate = box(QStringLiteral("txtDate"), 20, QString());
    makeReadOnly(txtDate);
    txtStatus = box(QStringLiteral("txtStatus"), 20, QStringLiteral("Project Status"));
    makeReadOnly(txtStatus);
    cboCustomer = makeCombo(fraHeader, QStringLiteral("cboCustomer"), false);
    cmdCustNameHelp = makeButton(fraHeader, QStringLiteral("cmdCustNameHelp"), QStringLiteral("?"), QStringLiteral("Search by Customer Name"));
    txtCustomerName = box(QStringLiteral("txtCustomerName"), 80, QStringLiteral("Customer Name"));
    txtAddress1 = box(QStringLiteral("txtAddress1"), 0, QStringLiteral("House # / Block # / Street"));
    txtAddress2 = box(QStringLiteral("txtAddress2"), 0, QStringLiteral("Building / Unit #"));
    txtTown = box(QStringLiteral("txtTown"), 0, QStringLiteral("Town / City"));
    txtCountry = box(QStringLiteral("txtCountry"), 0, QStringLiteral("Country"));
    txtPostCode = box(QStringLiteral("txtPostCode"), 20, QStringLiteral("Postal Code / Zip Code"));
    txtContact = box(QStringLiteral("txtContact"), 0, QStringLiteral("Person To Contact"));
    txtPhone = box(QStringLiteral("txtPhone"), 20, QStringLiteral("Contact Number"));
    txtFax = box(QStringLiteral("txtFax"), 20, QStringLiteral("Fax Number"));
    txtMobile = box(QStringLiteral("txtMobile"), 20, QStringLiteral("Contact Number"));
    txtEmail = box(QStringLiteral("txtEmail"), 0, QStringLiteral("Email Address"));
    txtRemark = makeNamed<QPlainTextEdit>(fraHeader, QStringLiteral("txtRemark"));
    txtRemark->setToolTip(QStringLiteral("Remarks"));
    limitTextLength(txtRemark, 255);
    auto *h = new QGridLayout(fraHeader);
    addField(h, 0, 0, QStringLiteral("Project Name"), txtProjectName, 2);
    addField(h, 0, 2, QStringLiteral("Date"), txtDate);
    addField(h, 1, 0, QStringLiteral("Customer"), withButton(cboCustomer, cmdCustNameHelp));
    h->addWidget(txtCustomerName, 1, 2, 1, 3);
    addField(h, 1, 4, QStringLiteral("Status"), txtStatus);
    addField(h, 2, 0, QStringLiteral("Street"), txtAddress1, 2);
    addField(h, 2, 2, QStringLiteral("Building"), txtAddress2, 2);
    addField(h, 3, 0, QStringLiteral("Town / City"), txtTown);
    addField(h, 3, 1, QStringLiteral("Country  "), txtCountry);
    addField(h, 3, 2, QStringLiteral("Postal Code"), txtPostCode);
    addField(h, 4, 0, QStringLiteral("Contact Person"), txtContact);
    addField(h, 4, 1, QStringLiteral("Telephone"), txtPhone);
    addField(h, 4, 2, QStringLiteral("Fax Number"), txtFax);
    addField(h, 5, 0, QStringLiteral("Mobile"), txtMobile);
    addField(h, 5, 1, QStringLiteral("Email"), txtEmail, 2);
    addField(h, 6, 0, QStringLiteral("Comments"), txtRemark, 4);

    // One list of box and column pairs serves both m_project.load and m_project.clear. The
    // warranty months sit in the client frame but belong to the project record, so they are bound
    // here too. The customer and the commence date are not in the list and have to be loaded and
    // reset separately; a new plain text field of the project needs its bind here and its argument
    // in Save_Project.
    m_project.bind(txtProjectName, QStringLiteral("project_name"))
        .bind(txtDate, QStringLiteral("project_date"))
        .bind(txtStatus, QStringLiteral("Status"))
        .bind(txtAddress1, QStringLiteral("address1"))
        .bind(txtAddress2, QStringLiteral("address2"))
        .bind(txtTown, QStringLiteral("Town"))
        .bind(txtCountry, QStringLiteral("Country"))
        .bind(txtPostCode, QStringLiteral("PostCode"))
        .bind(txtContact, QStringLiteral("Contact"))
        .bind(txtPhone, QStringLiteral("Phone"))
        .bind(txtFax, QStringLiteral("fax"))
        .bind(txtMobile, QStringLiteral("mobile"))
        .bind(txtEmail, QStringLiteral("email"))
        .bind(txtWarrantyMth, QStringLiteral("warranty_mth"))
        .bind(txtRemark, QStringLiteral("Remark"));

    fraDetail = makeFrame(this, QStringLiteral("fraDetail"), QStringLiteral("Item List"));
    grdItem = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdItem"));
    grdSerial = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdSerial"));
    cboItem = makeCombo(fraDetail, QStringLiteral("cboItem"));
    upperCaseTyping(cboItem);
    txtItemDescription = makeLineEdit(fraDetail, QStringLiteral("txtItemDescription"));
    makeReadOnly(txtItemDescription);
    txtSerialNumber = makeLineEdit(fraDetail, QStringLiteral("txtSerialNumber"));
    upperCaseTyping(txtSerialNumber);
    txtUnitNo = makeLineEdit(fraDetail, QStringLiteral("txtUnitNo"));
    cboColor = makeCombo(fraDetail, QStringLiteral("cboColor"), false);
    txtWarrantyDate = makeDateBox(fraDetail, QStringLiteral("txtWarrantyDate"));
    txtLastServiced = makeLineEdit(fraDetail, QStringLiteral("txtLastServiced"));
    makeReadOnly(txtLastServiced);
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"));
    txtBatchNo = makeLineEdit(fraDetail, QStringLiteral("txtBatchNo"));
    txtLotNo = makeLineEdit(fraDetail, QStringLiteral("txtLotNo"));
    // Hidden, but still sent by Save_Serial. Their values come from Clear_Serial: a quantity of 1
    // and an empty batch and lot.
    for (QLineEdit *hidden : {txtQty, txtBatchNo, txtLotNo})
        hidden->hide();
    auto *d = new QGridLayout(fraDetail);
    d->addWidget(grdItem, 0, 0, 1, 2);
    d->addWidget(grdSerial, 0, 2, 1, 4);
    d->addWidget(makeLabel(fraDetail, QStringLiteral("Item Details")), 1, 0);
    addField(d, 2, 0, QStringLiteral("Item Code "), cboItem);
    addField(d, 2, 1, QStringLiteral("Description"), txtItemDescription, 2);
    addField(d, 3, 0, QStringLiteral("Serial No"), txtSerialNumber);
    addField(d, 3, 1, QStringLiteral("Unit #"), txtUnitNo);
    addField(d, 3, 2, QStringLiteral("Color"), cboColor);
    addField(d, 4, 0, QStringLiteral("Warranty Till Date"), txtWarrantyDate);
    addField(d, 4, 1, QStringLiteral("Last Service"), txtLastServiced);

    auto *top = new QVBoxLayout(this);
    top->addWidget(tabPage);
    top->addWidget(fraClient);
    top->addWidget(fraHeader, 1);
    top->addWidget(fraDetail, 1);

    // The signal also fires when the code changes the tab, and tabPage_Click counts on that when
    // it sends the user back to the header.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    showTypedClientName(cboClient, txtClientName);
    clientLookupBox(cboClient);
    // A project's warranty is keyed by its client and project reference.
    markKeyBox(cboClient);
    markKeyBox(cboProjectNo);
    // Projects belong to a client, so the project on screen is cleared before another client can
    // be chosen, and the open projects are read afterwards for whichever client the box then
    // holds.
    cboClient->onDropDown = [this] {
        Clear_Project();
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"), txtClientName, false);
        Load_Open_Projects();
    };
    // The activated signal comes from the user's choice and not from setCurrentIndex, so code that
    // selects a project must call cboProjectNo_Click itself, as Save_Project does.
    connect(cboProjectNo, qOverload<int>(&QComboBox::activated), this, [this] { cboProjectNo_Click(); });
    // Leaving the box reloads the two grids only; the header fields are read by
    // cboProjectNo_Click.
    onFocusOut(cboProjectNo, [this] { Load_Project_Grids(QString()); });
    // The drop-down searches by the customer code in the box, the help button below by the name
    // typed. Both end in Fill_Customer_Details, which works from the code then standing in
    // cboCustomer, so it has to run after the selection.
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, controlText(cboClient), controlText(cboCustomer), QStringLiteral("CODE"), txtCustomerName);
        Fill_Customer_Details();
    };
    connect(cmdCustNameHelp, &QPushButton::clicked, this, [this] {
        Select_Customer(cboCustomer, controlText(cboClient), txtCustomerName->text(), QStringLiteral("NAME"), txtCustomerName);
        Fill_Customer_Details();
    });
    connect(grdItem, &FlexGrid::cellClicked, this, [this] { grdItem_Click(); });
    connect(grdSerial, &FlexGrid::cellClicked, this, [this] { grdSerial_Click(); });
    cboItem->onDropDown = [this] {
        QString search = cboItem->currentText();
        Select_Item(cboItem, controlText(cboClient), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtItemDescription);
    };
    // An item typed shows its description as the list's choice does.
    showTypedCodeName(cboItem, txtItemDescription,
                      {QStringLiteral("Item"),
                       [this](const QString &code) { return Get_Product_Description(controlText(cboClient), code); }});
    // A serial number typed proposes its warranty-till date; passing through
    // the box of a unit taken from the list keeps the unit's own date.
    onFocusOut(txtSerialNumber, [this] {
        // Typing sets the modified flag of a line edit and setText resets it, which tells a typed
        // number from one filled in by grdSerial_Click. Resetting it after the proposal lets the
        // user change the date and pass through the box again without losing that change.
        if (!txtSerialNumber->text().trimmed().isEmpty() && txtSerialNumber->isModified()) {
            txtWarrantyDate->setDate(proposedWarrantyTill());
            txtSerialNumber->setModified(false);
        }
    });
}

// The order matters. The grids are set up before the clears touch their rows, and Clear_Project
// runs before Clear_Serial because the latter proposes a warranty date from the commence date that
// the former sets. tabPage_Click is called directly because the first tab was already current
// before its signal was connected; without the call m_page would not be set and both pages would
// show.
void frmCRMProjectWarranty::Form_Load()
{
    Setup_Gridbox(QStringLiteral("CRMPROJECTITEM"), 0, grdItem);
    Setup_Gridbox(QStringLiteral("CRMPROJECTSERIAL"), 0, grdSerial);
    Default_Current_Client(cboClient, txtClientName);
    Load_Parameter_Combo(cboColor, QStringLiteral("COLOR"), true);
    tabPage_Click();
    Clear_Project();
    Clear_Serial();
}

// Makes the page match the tab and records it for the toolbar commands. The detail page needs a
// project reference. Without one, setting the tab back to 0 runs this method again from inside the
// signal; that inner call sets m_page to HEADER and arranges the frames, so the outer call has
// only to show the message and return.
void frmCRMProjectWarranty::tabPage_Click()
{
    m_page = currentTabKey(tabPage);
    if (m_page == QLatin1String("DETAIL") && cboProjectNo->currentText().trimmed().isEmpty()) {
        // Back on the header before it is said: the tab and its page agree while the box shows.
        tabPage->setCurrentIndex(0);
        titledBox(QStringLiteral("Please specify Project."), Msg::Information);
        return;
    }
    const bool header = m_page == QLatin1String("HEADER");
    // The client frame stays visible on the detail page but is disabled there, so the client and
    // project cannot change while units are being entered under them.
    fraClient->setEnabled(header);
    fraHeader->setVisible(header);
    fraDetail->setVisible(m_page == QLatin1String("DETAIL"));
}

// m_page decides which record is saved, so it must be kept in step with the tab; tabPage_Click
// does this. A page key other than these two does nothing.
void frmCRMProjectWarranty::cmdSave()
{
    if (m_page == QLatin1String("HEADER"))
        Save_Project();
    else if (m_page == QLatin1String("DETAIL"))
        Save_Serial();
}

// Both deletes ask for confirmation themselves, so none is asked here.
void frmCRMProjectWarranty::cmdDelete()
{
    if (m_page == QLatin1String("HEADER"))
        Delete_Project();
    else if (m_page == QLatin1String("DETAIL"))
        Delete_Serial();
}

// On the detail page only the entry fields of the unit are emptied, and the project and its grids
// stay. On the header page the chosen project and both grids go as well, but the client stays.
void frmCRMProjectWarranty::cmdClear()
{
    if (m_page == QLatin1String("HEADER"))
        Clear_Project();
    else if (m_page == QLatin1String("DETAIL"))
        Clear_Serial();
}

// Fills the project list for the client in the box. A blank client returns before the list is
// touched; a read that fails leaves it empty, since it was cleared beforehand.
void frmCRMProjectWarranty::Load_Open_Projects()
{
    const QString client = controlText(cboClient).trimmed();
    if (client.isEmpty())
        return;
    clearList(cboProjectNo);
    const std::optional<ResultSet> rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("pm_project_open_get")).arg(client, C));
    if (rows)
        for (int row = 0; row < rows->rowCount(); ++row)
            addListItem(cboProjectNo, rows->text(row, u"project_no"));
    // No project is preselected, because choosing one is what loads its header and grids.
    setListIndex(cboProjectNo, -1);
}

// Loads the header of the project in the box and then its grids. When the project is not found the
// header fields keep their contents, and the grids are still read for the reference given.
void frmCRMProjectWarranty::cboProjectNo_Click()
{
    const QString projectNo = cboProjectNo->currentText().trimmed();
    if (projectNo.isEmpty())
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("pm_project_master_get")).arg(controlText(cboClient), C).arg(projectNo, C));
    if (rows && !rows->isEmpty()) {
        m_project.load(*rows);
        // The list is cut down to the project's own customer, so that controlText has an entry to
        // give Save_Project without the customer picker being opened.
        clearList(cboCustomer);
        addListItem(cboCustomer, rows->text(0, u"Customer"));
        setListIndex(cboCustomer, 0);
        const QDate commence = boxDate(rows->text(0, u"commence_date"));
        if (commence.isValid())
            txtCommenceDate->setDate(commence);
        // The customer of a stored project cannot be changed here. Clear_Project enables the box
        // again for a new one.
        cboCustomer->setEnabled(false);
    }
    Load_Project_Grids(QString());
}

// Copies the customer's address and contact details into the project, where they can still be
// edited before the save. It overwrites what was typed in those boxes, except the mobile number,
// which it leaves alone. A blank code or an unknown customer changes nothing. The column names are
// those of the customer record and differ from the project's: Street goes to the box that the
// project stores as address1.
void frmCRMProjectWarranty::Fill_Customer_Details()
{
    const QString customer = controlText(cboCustomer).trimmed();
    if (customer.isEmpty())
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("get_customer_info")).arg(controlText(cboClient), C).arg(customer, C));
    if (!rows || rows->isEmpty())
        return;
    txtCustomerName->setText(rows->text(0, u"customer_name"));
    txtAddress1->setText(rows->text(0, u"Street"));
    txtAddress2->setText(rows->text(0, u"Building"));
    txtTown->setText(rows->text(0, u"Town"));
    txtCountry->setText(rows->text(0, u"Country"));
    txtPostCode->setText(rows->text(0, u"post_code"));
    txtContact->setText(rows->text(0, u"contact_person"));
    txtPhone->setText(rows->text(0, u"Phone"));
    txtFax->setText(rows->text(0, u"fax"));
    txtEmail->setText(rows->text(0, u"email"));
}

// Checks the header, sends it and shows the project as the database then holds it. The project
// reference is not among the checks: the answer brings back project_no, and that number is the one
// selected afterwards.
void frmCRMProjectWarranty::Save_Project()
{
    auto refuse = [](const QString &text, QWidget *focus) {
        refuseAt(focus, text, Msg::Critical);
    };
    // This check comes first, as no correction of the other fields would help. It passes no box to
    // focus, since the status is read-only.
    if (txtStatus->text().trimmed() != kDataEntry)
        return refuse(QStringLiteral("Error! Project already been activated"), nullptr);
    if (controlText(cboClient).trimmed().isEmpty())
        return refuse(QStringLiteral("Error! Client not provided."), cboClient);
    if (controlText(cboCustomer).trimmed().isEmpty())
        return refuse(QStringLiteral("Error! Customer not provided."), cboCustomer);
    if (txtProjectName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Error! Please input project name."), txtProjectName);
    // The arguments are given by position, without names, so their order must stay that of the
    // procedure's parameters. The commence date goes as a DATE value, the others as text.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("pm_project_master_update"))
                                                                      .arg(controlText(cboClient), C)
                                                                      .arg(cboProjectNo->currentText(), C)
                                                                      .arg(txtProjectName->text(), C)
                                                                      .arg(controlText(cboCustomer), C)
                                                                      .arg(txtStatus->text(), C)
                                                                      .arg(txtAddress1->text(), C)
                                                                      .arg(txtAddress2->text(), C)
                                                                      .arg(txtTown->text(), C)
                                                                      .arg(txtCountry->text(), C)
                                                                      .arg(txtPostCode->text(), C)
                                                                      .arg(txtContact->text(), C)
                                                                      .arg(txtPhone->text(), C)
                                                                      .arg(txtFax->text(), C)
                                                                      .arg(txtMobile->text(), C)
                                                                      .arg(txtEmail->text(), C)
                                                                      .arg(QVariant(txtCommenceDate->date()), DATE)
                                                                      .arg(txtWarrantyMth->text(), C)
                                                                      .arg(txtRemark->toPlainText(), C)
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered)
        return;
    showAnswer(answer);
    // A refused save leaves the page as typed.
    if (!answer.done())
        return;
    // A number not yet in the list is added first, because findText would otherwise give -1 and
    // leave no project selected.
    const QString projectNo = answer.text(u"project_no");
    if (cboProjectNo->findText(projectNo) < 0)
        addListItem(cboProjectNo, projectNo);
    cboProjectNo->setCurrentIndex(cboProjectNo->findText(projectNo));
    // Called by hand because setCurrentIndex does not emit activated. It reads the saved header
    // back, locks the customer and loads the grids.
    cboProjectNo_Click();
}

void frmCRMProjectWarranty::Delete_Project()
{
    // The delete needs a project chosen.
    if (cboProjectNo->currentText().trimmed().isEmpty()) {
        refuseAt(cboProjectNo, QStringLiteral("Please specify Project."), Msg::Information);
        return;
    }
    // Any answer but Yes ends the method, and the second button is the preset one.
    if (askBox(QStringLiteral("Deleted selected project?"), Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("pm_project_delete"))
                                                                      .arg(controlText(cboClient), C)
                                                                      .arg(cboProjectNo->currentText(), C)
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered)
        return;
    showAnswer(answer);
    if (!answer.done())
        return;
    // The screen is emptied before the list is read again, so the deleted project's fields and
    // units do not stay on view. A refused delete returned above and keeps everything.
    Clear_Project();
    Load_Open_Projects();
}

// Brings the header to the state of a new project for the same client. Form_Load, a new client
// choice, a successful delete and the toolbar's clear all come through here.
void frmCRMProjectWarranty::Clear_Project()
{
    cboProjectNo->setCurrentIndex(-1);
    // The box also takes typed references that are not in the list, so its text is blanked along
    // with the index.
    cboProjectNo->setEditText(QString());
    // Must come before the date and status are set below: both boxes are in the binding, and
    // clearing it later would wipe today's date and the DATA ENTRY status that Save_Project
    // requires.
    m_project.clear();
    txtDate->setText(shortDateText(QDate::currentDate()));
    txtCommenceDate->setDate(QDate::currentDate());
    clearList(cboCustomer);
    txtCustomerName->clear();
    txtStatus->setText(kDataEntry);
    // One row is kept in each grid for the headings.
    grdItem->setRows(1);
    grdSerial->setRows(1);
    cboCustomer->setEnabled(true);
}

// The commence date plus the warranty months. A commence date of 31 August with 6 months gives the
// last day of February, as addMonths falls back to the end of a shorter month. Months that are
// blank, zero, negative or not a whole number, such as "12.5", count as 0 and give the commence
// date itself.
QDate frmCRMProjectWarranty::proposedWarrantyTill() const
{
    bool ok = false;
    const int months = txtWarrantyMth->text().trimmed().toInt(&ok);
    return txtCommenceDate->date().addMonths(ok && months > 0 ? months : 0);
}

// With a blank item both grids are read anew, the serial grid for the whole project. With an item
// only the serial grid is read, for that item, and the item grid keeps its rows and its highlight.
void frmCRMProjectWarranty::Load_Project_Grids(const QString &item)
{
    const QString client = controlText(cboClient), projectNo = cboProjectNo->currentText();
    grdSerial->setRows(1);
    if (item.trimmed().isEmpty()) {
        grdItem->setRows(1);
        // The highlighted row belonged to the rows just removed, so grdItem_Click must not start
        // from it.
        m_itemRow = 0;
        const std::optional<ResultSet> rows = ExecuteSQL(
            Procedure_Call_Text(QStringLiteral("pm_project_item_get")).arg(client, C).arg(projectNo, C));
        if (rows)
            for (int row = 0; row < rows->rowCount(); ++row)
                grdItem->AddItem(rows->text(row, u"Item_No") + QLatin1Char('\t') + rows->text(row, u"Qty"));
        // The heading row is fixed only when data rows follow it; a grid with nothing but its
        // heading has no fixed row.
        grdItem->setFixedRows(grdItem->Rows() > 1 ? 1 : 0);
    }
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("pm_project_item_serial_get"))
                                                         .arg(client, C)
                                                         .arg(projectNo, C)
                                                         .arg(item, C));
    // The column order is a contract with grdSerial_Click, which reads by number: 0 unit, 1 item,
    // 2 serial number, 3 color, 5 warranty till and 6 last serviced. Column 4, the quantity, is
    // only shown. A column put in between shifts those numbers.
    if (rows)
        for (int row = 0; row < rows->rowCount(); ++row)
            grdSerial->AddItem(QStringList{rows->text(row, u"unit_no"), rows->text(row, u"Item_No"),
                                           rows->text(row, u"Serial_No"), rows->text(row, u"color"),
                                           rows->text(row, u"Qty"), shownDate(rows->text(row, u"warranty_till")),
                                           shownDate(rows->text(row, u"last_serviced"))}
                                   .join(QLatin1Char('\t')));
    grdSerial->setFixedRows(grdSerial->Rows() > 1 ? 1 : 0);
}

// Takes the clicked item into the entry fields and narrows the serial grid to its units. m_itemRow
// carries the highlighted row from one click to the next; a value below 1 is the heading or no
// row, and nothing is loaded.
void frmCRMProjectWarranty::grdItem_Click()
{
    m_itemRow = Highlight_Grid_Row(m_itemRow, grdItem);
    if (m_itemRow < 1)
        return;
    const QString item = grdItem->TextMatrix(m_itemRow, 0);
    // The combo gets the item as its single entry, so that it counts as chosen without the item
    // picker being opened.
    clearList(cboItem);
    addListItem(cboItem, item);
    setListIndex(cboItem, 0);
    txtItemDescription->setText(Get_Product_Description(controlText(cboClient), item));
    Load_Project_Grids(item);
}

// Copies the clicked unit into the entry fields, where Save_Serial and Delete_Serial take it from.
// It needs at least one data row and a row below the heading.
void frmCRMProjectWarranty::grdSerial_Click()
{
    const int row = grdSerial->Row();
    if (grdSerial->Rows() < 2 || row < 1)
        return;
    txtUnitNo->setText(grdSerial->TextMatrix(row, 0));
    const QString item = grdSerial->TextMatrix(row, 1);
    clearList(cboItem);
    addListItem(cboItem, item);
    setListIndex(cboItem, 0);
    txtItemDescription->setText(Get_Product_Description(controlText(cboClient), item));
    // Setting the text by code leaves the box unmodified, so leaving it later does not replace
    // this unit's warranty date with a proposed one.
    txtSerialNumber->setText(grdSerial->TextMatrix(row, 2));
    // A color that is not in the list leaves none selected, so the previous unit's color does not
    // stay.
    if (!Find_In_List(grdSerial->TextMatrix(row, 3), cboColor))
        cboColor->setCurrentIndex(-1);
    const QDate till = boxDate(grdSerial->TextMatrix(row, 5));
    if (till.isValid())
        txtWarrantyDate->setDate(till);
    txtLastServiced->setText(grdSerial->TextMatrix(row, 6));
}

// Saves the unit in the entry fields under the chosen project. The checks stop at the first one
// that fails and put the focus on its box. Color and unit number are not checked and may be blank.
void frmCRMProjectWarranty::Save_Serial()
{
    auto refuse = [](const QString &text, QWidget *focus) {
        refuseAt(focus, text, Msg::Critical);
    };
    if (cboProjectNo->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Error! No Project Number selected."), cboProjectNo);
    if (controlText(cboItem).trimmed().isEmpty())
        return refuse(QStringLiteral("Error! Please specifiy Item"), cboItem);
    if (txtSerialNumber->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Error! Please specifiy Serial Number"), txtSerialNumber);
    if (!txtWarrantyDate->date().isValid())
        return refuse(QStringLiteral("Error! Please Warranty Date"), txtWarrantyDate);
    // These arguments go by position too. Quantity, batch and lot come from the hidden boxes.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("pm_project_serial_update"))
                                                                      .arg(controlText(cboClient), C)
                                                                      .arg(cboProjectNo->currentText(), C)
                                                                      .arg(controlText(cboItem), C)
                                                                      .arg(txtSerialNumber->text(), C)
                                                                      .arg(txtQty->text(), C)
                                                                      .arg(controlText(cboColor), C)
                                                                      .arg(txtBatchNo->text(), C)
                                                                      .arg(txtLotNo->text(), C)
                                                                      .arg(QVariant(txtWarrantyDate->date()), DATE)
                                                                      .arg(txtUnitNo->text(), C)
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered)
        return;
    showAnswer(answer);
    // A refused unit stays in the entry fields to be corrected.
    if (!answer.done())
        return;
    // The blank item reads both grids for the whole project, so a serial grid narrowed by
    // grdItem_Click shows all items again.
    Load_Project_Grids(QString());
    Clear_Serial();
}

void frmCRMProjectWarranty::Delete_Serial()
{
    // The delete needs a unit: its item and serial number.
    if (controlText(cboItem).trimmed().isEmpty() || txtSerialNumber->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Error! Please specifiy Serial Number"), Msg::Critical);
        return;
    }
    if (askBox(QStringLiteral("Deleted selected serial number?"), Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("pm_project_serial_delete"))
                                                                      .arg(controlText(cboClient), C)
                                                                      .arg(cboProjectNo->currentText(), C)
                                                                      .arg(controlText(cboItem), C)
                                                                      .arg(txtSerialNumber->text(), C)
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered)
        return;
    showAnswer(answer);
    // The grids are read again even after a refusal, so they show what the database now holds. The
    // entry fields are emptied only when the delete was done, which keeps a refused unit at hand.
    Load_Project_Grids(QString());
    if (answer.done())
        Clear_Serial();
}

// Empties the entry fields for the next unit without touching the project or the grids.
void frmCRMProjectWarranty::Clear_Serial()
{
    clearList(cboItem);
    cboItem->setEditText(QString());
    for (QLineEdit *box : {txtItemDescription, txtSerialNumber, txtUnitNo, txtLastServiced, txtBatchNo, txtLotNo})
        box->clear();
    cboColor->setCurrentIndex(-1);
    // The box is hidden, so this is where the quantity sent by Save_Serial is set: one unit for
    // each serial number.
    txtQty->setText(QStringLiteral("1"));
    // Depends on the commence date and warranty months on the header, so these must be in place
    // before this call.
    txtWarrantyDate->setDate(proposedWarrantyTill());
}

} // namespace wms

#include "moc_frmCRMProjectWarranty.cpp"
