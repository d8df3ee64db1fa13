/*
 * Finds a consumer, lists that consumer's warranties and leads on to the jobs and parts booked for
 * one of them, which two page objects handle. Everything hangs on a chain of client, consumer,
 * warranty, job and parts: when one link changes, what depends on it is cleared, so that the
 * screen does not mix records. The tabs follow the same chain and send the user back when the link
 * they need is empty. Current_Tab_Key, settled in tabOption_Click, decides both which frame is
 * visible and where Clear and Save go. The number of the loaded consumer is kept apart from the
 * visible boxes, as a property of the NRIC box.
 */
#include "service/frmCRMServiceRequest.h"

#include "service/ProcedureCRM.h"
#include "service/ServiceBoxes.h"
#include "service/ServiceRequestJobPage.h"
#include "service/ServiceRequestPartsPage.h"

#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmCRMServiceRequest);

namespace {
using TypeCode::C;

// Tab keys, compared with a key that has been turned to upper case, so they must be written in
// upper case themselves.
const QString kConsumer = QStringLiteral("CONSUMER");
const QString kHistory = QStringLiteral("HISTORY");
const QString kJobRequest = QStringLiteral("JOB");
const QString kServiceRequest = QStringLiteral("SERVICE");
const QString kPartsRequest = QStringLiteral("PARTS");

} // namespace

frmCRMServiceRequest::frmCRMServiceRequest(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmCRMServiceRequest"));
    setWindowTitle(QStringLiteral("Consumer Service Requirement"));
    setToolbarLetters(QStringLiteral("CGS"));
    setCaptionFromStatusBar(true);

    cboClient = makeCombo(this, QStringLiteral("cboClient"), true,
                          QStringLiteral("Client Reference (MAX : 9 characters)"));
    tabOption = makeNamed<QTabBar>(this, QStringLiteral("tabOption"));
    addKeyedTab(tabOption, QStringLiteral("Consumer"), kConsumer, QStringLiteral("Consumer Warranty"));
    addKeyedTab(tabOption, QStringLiteral("History"), kHistory, QStringLiteral("Appliance Service History"));
    addKeyedTab(tabOption, QStringLiteral("Complaint"), kJobRequest, QStringLiteral("Consumer Compliant"));
    addKeyedTab(tabOption, QStringLiteral("Service"), kServiceRequest, QStringLiteral("Service Actions Update"));
    addKeyedTab(tabOption, QStringLiteral("Parts Used"), kPartsRequest, QStringLiteral("Service and Parts Used"));
    cmdCloseJob = makeButton(this, QStringLiteral("cmdCloseJob"), QStringLiteral("Close Job"));

    // Consumer frame: the boxes that take typing are the search criteria.
    fraCustomer = makeFrame(this, QStringLiteral("fraCustomer"), QStringLiteral("Consumer Information"));
    // Boxes made with typing set to false are read-only and get their text from a loaded record.
    auto box = [this](const char *name, int maxLength, bool typing) {
        auto *b = makeLineEdit(fraCustomer, QString::fromLatin1(name), maxLength);
        if (!typing)
            makeReadOnly(b);
        return b;
    };
    txtNRIC = box("txtNRIC", 40, true);
    upperCaseTyping(txtNRIC);
    txtName = box("txtName", 40, true);
    txtBlock = box("txtBlock", 20, false);
    txtUnit = box("txtUnit", 20, false);
    cboStreet = makeCombo(fraCustomer, QStringLiteral("cboStreet"));
    upperCaseTyping(cboStreet);
    txtBuilding = box("txtBuilding", 0, false);
    txtCity = box("txtCity", 0, false);
    txtPostCode = box("txtPostCode", 20, true);
    txtCountry = box("txtCountry", 0, false);
    txtPhone = box("txtPhone", 20, true);
    txtOffice = box("txtOffice", 20, true);
    txtMobile = box("txtMobile", 20, true);
    txtPager = box("txtPager", 20, true);
    txtEmail = box("txtEmail", 0, true);
    grdWarranty = makeNamed<FlexGrid>(fraCustomer, QStringLiteral("grdWarranty"));
    auto *co = new QGridLayout;
    addField(co, 0, 0, QStringLiteral("NRIC / Passport No"), txtNRIC);
    addField(co, 0, 1, QStringLiteral("Name"), txtName, 2);
    addField(co, 1, 0, QStringLiteral("Block #"), txtBlock);
    addField(co, 1, 1, QStringLiteral("Unit #"), txtUnit);
    addField(co, 1, 2, QStringLiteral("Street"), cboStreet);
    addField(co, 2, 0, QStringLiteral("Building"), txtBuilding);
    addField(co, 2, 1, QStringLiteral("Town / City"), txtCity);
    addField(co, 2, 2, QStringLiteral("Post Code"), txtPostCode);
    addField(co, 3, 0, QStringLiteral("Country"), txtCountry);
    addField(co, 3, 1, QStringLiteral("Phone (Home)"), txtPhone);
    addField(co, 3, 2, QStringLiteral("Phone (Office)"), txtOffice);
    addField(co, 4, 0, QStringLiteral("Mobile"), txtMobile);
    addField(co, 4, 1, QStringLiteral("Pager"), txtPager);
    addField(co, 4, 2, QStringLiteral("Email"), txtEmail);

    fraWarranty = makeFrame(fraCustomer, QStringLiteral("fraWarranty"), QStringLiteral("Warranty Information"));
    // In this frame the warranty and application numbers alone take typing, since they are search
    // criteria too; the rest is filled from the chosen warranty row.
    auto wbox = [this](const char *name, int maxLength, bool typing) {
        auto *b = makeLineEdit(fraWarranty, QString::fromLatin1(name), maxLength);
        if (!typing)
            makeReadOnly(b);
        return b;
    };
    txtWarranty = wbox("txtWarranty", 20, true);
    upperCaseTyping(txtWarranty);
    txtApplication = wbox("txtApplication", 20, true);
    txtProductGroup = wbox("txtProductGroup", 0, false);
    txtItem = wbox("txtItem", 0, false);
    txtItemDescription = wbox("txtItemDescription", 0, false);
    txtPurchaseDate = wbox("txtPurchaseDate", 0, false);
    txtExpiryService = wbox("txtExpiryService", 0, false);
    txtExpiryParts = wbox("txtExpiryParts", 0, false);
    txtExpiryKeyComp = wbox("txtExpiryKeyComp", 0, false);
    txtColor = wbox("txtColor", 0, false);
    txtSerial = wbox("txtSerial", 0, false);
    txtIMEI = wbox("txtIMEI", 0, false);
    txtBatch = wbox("txtBatch", 0, false);
    txtDealer = wbox("txtDealer", 0, false);
    txtInstaller = wbox("txtInstaller", 0, false);
    auto *wa = new QGridLayout(fraWarranty);
    addField(wa, 0, 0, QStringLiteral("Warranty #"), txtWarranty);
    addField(wa, 0, 1, QStringLiteral("Application #"), txtApplication);
    addField(wa, 0, 2, QStringLiteral("Brand"), txtProductGroup);
    addField(wa, 1, 0, QStringLiteral("Item No"), txtItem);
    addField(wa, 1, 1, QStringLiteral("Item Description"), txtItemDescription, 2);
    addField(wa, 2, 0, QStringLiteral("Purchase Date"), txtPurchaseDate);
    addField(wa, 2, 1, QStringLiteral("Service Warranty"), txtExpiryService);
    addField(wa, 2, 2, QStringLiteral("Parts Warranty"), txtExpiryParts);
    addField(wa, 3, 0, QStringLiteral("Key Component"), txtExpiryKeyComp);
    addField(wa, 3, 1, QStringLiteral("Color"), txtColor);
    addField(wa, 3, 2, QStringLiteral("Serial #"), txtSerial);
    addField(wa, 4, 0, QStringLiteral("IMEI #"), txtIMEI);
    addField(wa, 4, 1, QStringLiteral("Batch #"), txtBatch);
    addField(wa, 4, 2, QStringLiteral("Dealer"), txtDealer);
    addField(wa, 5, 0, QStringLiteral("Installer"), txtInstaller);
    auto *cv = new QVBoxLayout(fraCustomer);
    cv->addLayout(co);
    cv->addWidget(makeLabel(fraCustomer, QStringLiteral("Consumer Warranty List")));
    cv->addWidget(grdWarranty, 1);
    cv->addWidget(fraWarranty);

    m_job = new ServiceRequestJobPage(this);
    m_parts = new ServiceRequestPartsPage(this);

    auto *clientRow = new QHBoxLayout;
    clientRow->addWidget(makeLabel(this, QStringLiteral("Client")));
    clientRow->addWidget(cboClient);
    clientRow->addStretch(1);
    clientRow->addWidget(cmdCloseJob);
    auto *top = new QVBoxLayout(this);
    top->addLayout(clientRow);
    top->addWidget(tabOption);
    top->addWidget(fraCustomer, 1);
    // The frames of all tabs share one column, and tabOption_Click shows and hides them, so a
    // visible frame can take the whole space.
    for (QWidget *frame : m_job->frames())
        top->addWidget(frame, 1);
    top->addWidget(m_parts->frame(), 1);

    // The binding works both ways round: Load_Consumer fills these boxes from the named columns
    // and Clear_Consumer empties the same set. Country, street and district are not bound, so both
    // methods handle them by hand, and a new unbound field needs a line in each.
    m_consumer.bind(txtNRIC, QStringLiteral("nric"))
        .bind(txtName, QStringLiteral("cust_name"))
        .bind(txtBlock, QStringLiteral("block_no"))
        .bind(txtUnit, QStringLiteral("unit_no"))
        .bind(txtBuilding, QStringLiteral("Building"))
        .bind(txtCity, QStringLiteral("city"))
        .bind(txtPostCode, QStringLiteral("post_code"))
        .bind(txtPhone, QStringLiteral("home_phone"))
        .bind(txtOffice, QStringLiteral("office_phone"))
        .bind(txtMobile, QStringLiteral("mobile_phone"))
        .bind(txtPager, QStringLiteral("pager"))
        .bind(txtEmail, QStringLiteral("email"));

    clientLookupBox(cboClient);
    markKeyBox(cboClient); // the consumers and requests are a client's
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // This signal also comes when code changes the tab, so selectTab and the fallback block it
    // while they move the tab.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(grdWarranty, &FlexGrid::cellClicked, this, [this](int row, int) { grdWarranty_Click(row); });
    connect(cmdCloseJob, &QPushButton::clicked, this, [this] { m_job->cmdCloseJob_Click(); });
}

QString frmCRMServiceRequest::client() const { return cboClient->currentText().trimmed(); }
// Empty as long as no consumer is loaded, since an unset property reads as an empty text. The
// typed NRIC plays no part in it.
QString frmCRMServiceRequest::consumerNo() const { return txtNRIC->property("consumerNo").toString(); }
QString frmCRMServiceRequest::warrantyNo() const { return txtWarranty->text().trimmed(); }
QString frmCRMServiceRequest::itemNo() const { return txtItem->text().trimmed(); }

void frmCRMServiceRequest::Form_Load()
{
    // The client comes first because the warehouse list further down is filled for it.
    Default_Current_Client(cboClient);
    Load_Generic_Combo(cboStreet, QStringLiteral("street_name"), QStringLiteral("tbl_street"));
    m_job->loadLists();
    Setup_Gridbox(QStringLiteral("CRMWARRANTY"), 1, grdWarranty);
    m_job->showPage();
    m_parts->showPage();
    m_parts->fillWarehouses(client());
    Clear_Consumer();
    tabOption_Click();
}

void frmCRMServiceRequest::Form_Activate()
{
    // Coming back to the screen keeps what it shows and what was typed; the
    // consumer last chosen elsewhere is taken only onto an empty screen.
    tabOption_Click();
    // Loads the consumer alone. The warranty list follows on Get, which finds a consumer number by
    // then and reads both.
    if (consumerNo().isEmpty() && !Current_CRM_Customer().trimmed().isEmpty())
        Load_Consumer(Current_CRM_Customer().trimmed());
}

// Moves to a tab and runs its handler exactly once. The block ends before the call, and the direct
// call also covers the case where the tab was already current and no signal would come.
void frmCRMServiceRequest::selectTab(const QString &key)
{
    {
        const QSignalBlocker block(tabOption);
        tabOption->setCurrentIndex(tabIndexOfKey(tabOption, key));
    }
    tabOption_Click();
}

void frmCRMServiceRequest::tabOption_Click()
{
    // Taken from the tab bar each time, then possibly changed by the fallback below, so later
    // steps must not assume it is still the tab that was clicked.
    Current_Tab_Key = wms::currentTabKey(tabOption).toUpper();
    // Signals are blocked while the tab moves back, otherwise the handler would be entered again
    // in the middle of its own run.
    auto fallBack = [this](const QString &message, const QString &key) {
        Show_Message(message);
        const QSignalBlocker block(tabOption);
        tabOption->setCurrentIndex(tabIndexOfKey(tabOption, key));
        Current_Tab_Key = key;
    };
    // Service and Parts Used need a job; Complaint and History a warranty.
    const QString chosen = Current_Tab_Key;
    // Stays true for a fallback from Service or Parts Used as well, so the appointment slots are
    // loaded whenever the user is sent to Complaint.
    bool complaint = chosen == kJobRequest;
    // With a warranty but no job, a click on Service gives the message, sets the key to JOB, loads
    // the slots and shows the Complaint frame.
    if ((chosen == kServiceRequest || chosen == kPartsRequest) && m_job->jobNo().isEmpty()) {
        fallBack(QStringLiteral("Please select Job  to process"), kJobRequest);
        complaint = true;
    }
    // Tests the key as it stands now, not the clicked one, so it also catches the fallback just
    // made. With neither job nor warranty, a click on Parts Used goes first to JOB and then to
    // CONSUMER, with a message for each step.
    if ((Current_Tab_Key == kJobRequest || Current_Tab_Key == kHistory) && warrantyNo().isEmpty())
        fallBack(QStringLiteral("Please select Warranty to process"), kConsumer);
    if (complaint)
        m_job->Load_Appointment_Slots(QDate());
    if (chosen == kHistory)
        m_job->Load_Service_History();
    if (chosen == kPartsRequest)
        m_parts->Load_Parts_List();
    // Visibility goes by the key that is left after the fallbacks, so frame and selected tab
    // agree.
    fraCustomer->setVisible(Current_Tab_Key == kConsumer);
    m_job->showFrameOf(Current_Tab_Key);
    m_parts->frame()->setVisible(Current_Tab_Key == kPartsRequest);
}

void frmCRMServiceRequest::cmdClear()
{
    // Clears just the level the user is on: on Complaint or Service the job goes while consumer
    // and warranty stay. History has nothing to clear.
    if (Current_Tab_Key == kConsumer)
        Clear_Consumer();
    else if (Current_Tab_Key == kJobRequest || Current_Tab_Key == kServiceRequest)
        m_job->Clear_Job();
    else if (Current_Tab_Key == kPartsRequest)
        m_parts->Clear_Parts_Line();
}

void frmCRMServiceRequest::cmdSave()
{
    // On the other tabs the toolbar's Save does nothing.
    if (Current_Tab_Key == kJobRequest || Current_Tab_Key == kServiceRequest)
        m_job->Save_Service_Job();
}

void frmCRMServiceRequest::cmdGet()
{
    // With a consumer loaded, Get is a refresh and the boxes are not used as criteria; a new
    // search needs the consumer cleared first. If the answer carries the same number,
    // Load_Consumer leaves the warranty and job on screen.
    if (!consumerNo().isEmpty()) {
        // The consumer on screen is read again with its warranties.
        Load_Consumer(consumerNo());
        Load_Warranty_List();
        return;
    }
    // The consumer number is empty at this point because of the return above, but its entry keeps
    // the later criteria at their positions in the request.
    const QStringList criteria{consumerNo(),          txtNRIC->text(),   txtName->text(),   cboStreet->currentText(),
                               txtPostCode->text(),   txtPhone->text(),  txtOffice->text(), txtMobile->text(),
                               txtPager->text(),      txtEmail->text(),  txtWarranty->text(), txtApplication->text()};
    // Joining first means that boxes holding nothing but blanks count as empty. The client is left
    // out of this test and added to the request afterwards, so a client alone does not start a
    // search.
    if (criteria.join(QString()).trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify at least one search criteria"));
        return;
    }
    QStringList request{QStringLiteral("CRM CUSTOMER")};
    for (const QString &c : criteria)
        request << c.trimmed();
    request << client();
    QStringList row;
    QString clientText, description, code;
    // Giving up the search also empties the remembered consumer, so the next activation does not
    // load an earlier one onto the screen.
    if (!Popup_Search(request, row, clientText, description, code)) {
        // Nothing chosen: the typed criteria stay for another search.
        Current_CRM_Customer().clear();
        return;
    }
    // Remembered before loading; the same value is what Form_Activate later offers to an empty
    // screen.
    Current_CRM_Customer() = row.value(0).trimmed();
    Load_Consumer(Current_CRM_Customer());
    Load_Warranty_List();
}

// Shows one consumer by number. It reads the record before it touches the screen, so a blank
// number, a failed call or an unknown consumer leaves everything as it was.
void frmCRMServiceRequest::Load_Consumer(const QString &number)
{
    if (number.trimmed().isEmpty())
        return;
    const auto rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_customer_master_get")).arg(number.trimmed(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    const QString loaded = rows->text(0, u"cust_no").trimmed();
    // Must be compared before the property is overwritten below, or a change of consumer would go
    // unnoticed and the old warranty and job would stay.
    if (loaded != consumerNo()) {
        // Another consumer: nothing of the previous one's warranty or job stays.
        Clear_Warranty();
        grdWarranty->setRows(1);
        grdWarranty->setFixedRows(0);
        m_warrantyRow = 0;
        m_job->Clear_Job();
        m_job->clearHistory();
        m_parts->clearList();
    }
    // From here on consumerNo() gives the new number, which Load_Warranty_List depends on; callers
    // therefore load the consumer first.
    txtNRIC->setProperty("consumerNo", loaded);
    m_consumer.load(*rows);
    txtCountry->setText(rows->text(0, u"Country").trimmed());
    m_job->selectDistrict(rows->text(0, u"district"));
    const QString street = rows->text(0, u"Street").trimmed();
    // A street that is missing from the list is put at the top and selected, so that the box can
    // show the consumer's own street.
    if (!Find_In_List(street, cboStreet) && !street.isEmpty()) {
        cboStreet->insertItem(0, street);
        cboStreet->setCurrentIndex(0);
    }
}

void frmCRMServiceRequest::Load_Warranty_List()
{
    // Kept so that a refresh returns to the same place in the list, provided that row still exists
    // after the refill.
    const int top = grdWarranty->TopRow();
    grdWarranty->setRows(1);
    // Without a consumer no query is made and just the title row remains.
    if (!consumerNo().isEmpty()) {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_warranty_customer_get"))
                                         .arg(QStringLiteral("CRMWARRANTY"), C)
                                         .arg(client(), C)
                                         .arg(consumerNo(), C));
        if (rows) {
            // The order fixes the cell numbers that grdWarranty_Click reads, so a column added or
            // moved here must be matched there and in the grid's layout. The last one, purpose,
            // appears in the list but is not copied to a box.
            static const char *const columns[] = {"warranty_no", "application_no", "Brand",  "Item_No",   "purchase_date",
                                                  "service_expiry", "parts_expiry", "key_expiry", "color", "Serial_No",
                                                  "imei_no", "Batch_No", "Dealer", "installer", "purpose"};
            for (int r = 0; r < rows->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < 15; ++c) {
                    const QString text = rows->text(r, QString::fromLatin1(columns[c]));
                    // Columns 4 to 7, from purchase_date to key_expiry, are dates and go through
                    // the short date format; the others are shown as read.
                    cells << (c >= 4 && c <= 7 ? shortDateText(boxDate(text)) : text);
                }
                grdWarranty->AddItem(cells.join(u'\t'));
            }
        }
    }
    // The title row is fixed only if data rows follow: three warranties make four rows with one
    // fixed, an empty answer one row with none fixed.
    grdWarranty->setFixedRows(grdWarranty->Rows() > 1 ? 1 : 0);
    if (top > 0 && top < grdWarranty->Rows())
        grdWarranty->setTopRow(top);
}

// Copies the clicked row into the warranty boxes. From then on warrantyNo() is filled, which opens
// the History and Complaint tabs.
void frmCRMServiceRequest::grdWarranty_Click(int row)
{
    if (grdWarranty->Rows() < 2 || row < 1)
        return;
    // The returned row is kept and handed back on the next click as the row highlighted before.
    m_warrantyRow = Highlight_Grid_Row(m_warrantyRow, grdWarranty);
    auto cell = [this, row](int col) { return grdWarranty->TextMatrix(row, col); };
    // Compared while the box still holds the previous number, so it has to stay above the lines
    // that fill the boxes. A second click on the same warranty keeps the job on screen.
    if (cell(0).trimmed() != warrantyNo()) {
        // A job on screen belongs to the warranty it was booked for.
        m_job->Clear_Job();
        m_job->clearHistory();
        m_parts->clearList();
    }
    txtWarranty->setText(cell(0));
    txtApplication->setText(cell(1));
    txtProductGroup->setText(cell(2));
    txtItem->setText(cell(3));
    // The list has no description column, so it is looked up by client and item number.
    txtItemDescription->setText(Get_Product_Description(client(), cell(3)));
    txtPurchaseDate->setText(serviceLongDate(cell(4)));
    txtExpiryService->setText(serviceLongDate(cell(5)));
    txtExpiryParts->setText(serviceLongDate(cell(6)));
    txtExpiryKeyComp->setText(serviceLongDate(cell(7)));
    txtColor->setText(cell(8));
    txtSerial->setText(cell(9));
    txtIMEI->setText(cell(10));
    txtBatch->setText(cell(11));
    txtDealer->setText(cell(12));
    txtInstaller->setText(cell(13));
    // The department follows from the item of the warranty, and is selected before the code lists
    // are loaded so that they are loaded with it in place.
    m_job->selectDepartment(GetProd_Dept(client(), cell(3)));
    m_job->loadCodeLists();
}

// Empties the boxes and the department derived from the item, but not the warranty list, which the
// callers reset themselves. With the number gone, History and Complaint fall back to Consumer.
void frmCRMServiceRequest::Clear_Warranty()
{
    for (QLineEdit *b : {txtWarranty, txtApplication, txtProductGroup, txtItem, txtItemDescription, txtPurchaseDate,
                         txtExpiryService, txtExpiryParts, txtExpiryKeyComp, txtColor, txtSerial, txtIMEI, txtBatch,
                         txtDealer, txtInstaller})
        b->clear();
    m_job->selectDepartment(QString());
}

// Brings the screen back to its empty state with the client kept. The remembered
// Current_CRM_Customer is not touched here, so a later activation can load that consumer again.
void frmCRMServiceRequest::Clear_Consumer()
{
    // With the number gone, the next Get searches by the typed criteria instead of reading the old
    // consumer again.
    txtNRIC->setProperty("consumerNo", QString());
    for (QWidget *w : m_consumer.controls())
        setControlText(w, QString());
    txtCountry->clear();
    cboStreet->setCurrentIndex(-1);
    cboStreet->setEditText(QString());
    m_job->selectDistrict(QString());
    grdWarranty->setRows(1);
    grdWarranty->setFixedRows(0);
    // Row 0 stands for no highlight, as the rows it could refer to have just been removed.
    m_warrantyRow = 0;
    Clear_Warranty();
    m_job->Clear_Job();
    m_job->clearHistory();
    m_parts->clearList();
    m_parts->Clear_Parts_Line();
    // Comes last, when job and warranty are already empty; the Consumer tab needs neither, so
    // switching to it raises no message.
    selectTab(kConsumer);
}

void frmCRMServiceRequest::cboClient_DropDown()
{
    // Taken before the selection can change the box, to tell afterwards whether the client is a
    // different one.
    const QString before = client();
    QString search = cboClient->currentText();
    Select_Client(cboClient, search, QStringLiteral("CODE"));
    m_parts->fillWarehouses(client());
    // Consumers, warranties and jobs are the client's: another client starts afresh.
    if (client() != before)
        Clear_Consumer();
    // Click focus lets the box be reached with the mouse but leaves it out of the Tab key order.
    cboClient->setFocusPolicy(Qt::ClickFocus);
}

} // namespace wms

#include "moc_frmCRMServiceRequest.cpp"
