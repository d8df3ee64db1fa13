/*
 * Edits one service job over three pages: the job with its consumer and warranty details, the
 * service actions, and the parts used, which a separate page object handles. The client and job
 * number select a record. Load_Job reads it and spreads it over all three pages, Save_Job checks
 * the first two and writes them back in one procedure call, and Clear_Job empties the screen.
 * Current_Tab_Key, refreshed by tabOption_Click, decides which page is visible and where Save and
 * Clear go. Closing a job passes through a refusal check, a confirmation and a full save before
 * the closing procedure runs.
 */
#include "service/frmCRMServiceAction.h"

#include "service/ProcedureCRM.h"
#include "service/ServiceActionPartsPage.h"
#include "service/ServiceBoxes.h"

#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/DialogOpeners.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmCRMServiceAction);

namespace {
using TypeCode::C;

// These keys are attached to the tabs in the constructor and compared with Current_Tab_Key
// everywhere else, so the tabs' captions and positions can change without touching the logic,
// while a key must stay the same in both places.
const QString kJob = QStringLiteral("JOB");
const QString kService = QStringLiteral("SERVICE");
const QString kParts = QStringLiteral("PARTS");
} // namespace

// Builds the widgets first, then the column bindings, and connects the handlers last, because the
// handlers reach across pages and need every widget and the parts page to exist. Widgets are
// children of this screen or of its frames, so Qt deletes them with it.
frmCRMServiceAction::frmCRMServiceAction(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmCRMServiceAction"));
    setWindowTitle(QStringLiteral("Service Action Update"));
    setToolbarLetters(QStringLiteral("CGS"));
    setCaptionFromStatusBar(true);

    auto *fraClient = makeFrame(this, QStringLiteral("fraClient"), QStringLiteral("Client"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true,
                          QStringLiteral("Client Reference (MAX : 9 characters)"));
    cboJobNo = makeCombo(fraClient, QStringLiteral("cboJobNo"));
    upperCaseTyping(cboJobNo);
    txtJobStatus = makeLineEdit(fraClient, QStringLiteral("txtJobStatus"));
    makeReadOnly(txtJobStatus);
    // The keys OUTDOOR and INDOOR are data as well as tab names: Save_Job sends the current one as
    // the job type, and selectJobType matches the stored job_type against them. OUTDOOR is first,
    // which makes it the fallback for a type that is not found.
    tabJobType = makeTabs(fraClient, QStringLiteral("tabJobType"),
                          {{QStringLiteral("On Site"), QStringLiteral("OUTDOOR")},
                           {QStringLiteral("Carry In"), QStringLiteral("INDOOR")}});
    auto *cl = new QGridLayout(fraClient);
    addField(cl, 0, 0, QStringLiteral("Client"), cboClient);
    addField(cl, 0, 1, QStringLiteral("Job Number"), cboJobNo);
    addField(cl, 0, 2, QStringLiteral("Job Status"), txtJobStatus);
    addField(cl, 0, 3, QStringLiteral("Job Type"), tabJobType);

    // Adding the first tab to an empty QTabBar makes it current and emits currentChanged. The
    // handler is connected only further down, so tabOption_Click does not run here while the page
    // frames are still unset pointers.
    tabOption = makeNamed<QTabBar>(this, QStringLiteral("tabOption"));
    addKeyedTab(tabOption, QStringLiteral("Job"), kJob, QStringLiteral("Consumer Warranty"));
    addKeyedTab(tabOption, QStringLiteral("Service"), kService, QStringLiteral("Service Actions Update"));
    addKeyedTab(tabOption, QStringLiteral("Parts Used"), kParts, QStringLiteral("Service and Parts Used"));
    cmdCloseJob = makeButton(this, QStringLiteral("cmdCloseJob"), QStringLiteral("Close Job"));

    // Job page.
    fraJob = makeFrame(this, QStringLiteral("fraJob"), QStringLiteral("Service Job Information"));
    txtApptDate = makeLineEdit(fraJob, QStringLiteral("txtApptDate"));
    cboApptTime = makeCombo(fraJob, QStringLiteral("cboApptTime"), false);
    cboDepartment = makeCombo(fraJob, QStringLiteral("cboDepartment"), false);
    cboTechAssign1 = makeCombo(fraJob, QStringLiteral("cboTechAssign1"), false);
    cboTechAssign2 = makeCombo(fraJob, QStringLiteral("cboTechAssign2"), false);
    cboDistrict = makeCombo(fraJob, QStringLiteral("cboDistrict"), false);
    txtSymptom = makeNamed<QTextEdit>(fraJob, QStringLiteral("txtSymptom"));
    txtAddInstruction = makeNamed<QTextEdit>(fraJob, QStringLiteral("txtAddInstruction"));
    // With rich text refused, pasted formatting is dropped on entry, so what the user sees matches
    // the plain text Save_Job reads with toPlainText.
    for (QTextEdit *t : {txtSymptom, txtAddInstruction}) {
        t->setAcceptRichText(false);
        t->setMaximumHeight(60);
    }
    chkRepeatJob = makeCheck(fraJob, QStringLiteral("chkRepeatJob"), QStringLiteral("Repeat Job"));
    txtCreateDate = makeLineEdit(fraJob, QStringLiteral("txtCreateDate"));
    txtCreateBy = makeLineEdit(fraJob, QStringLiteral("txtCreateBy"));
    makeReadOnly(txtCreateDate);
    makeReadOnly(txtCreateBy);
    auto *jl = new QGridLayout;
    // The grid gets the widget that serviceDateField returns for the box, not the bare box. The
    // date itself stays text in txtApptDate, and Save_Job turns it into a QDate.
    addField(jl, 0, 0, QStringLiteral("Appointment Date"), serviceDateField(fraJob, txtApptDate, QStringLiteral("cmdApptDate")));
    addField(jl, 0, 1, QStringLiteral("Time Slot"), cboApptTime);
    addField(jl, 0, 2, QStringLiteral("Department"), cboDepartment);
    addField(jl, 1, 0, QStringLiteral("Technician 1"), cboTechAssign1);
    addField(jl, 1, 1, QStringLiteral("Technician 2"), cboTechAssign2);
    addField(jl, 1, 2, QStringLiteral("District"), cboDistrict);
    addField(jl, 2, 0, QStringLiteral("Reported Symptoms"), txtSymptom, 2);
    jl->addWidget(chkRepeatJob, 2, 5);
    addField(jl, 3, 0, QStringLiteral("Special Instruction"), txtAddInstruction, 2);
    addField(jl, 4, 0, QStringLiteral("Create Date / Time"), txtCreateDate);
    addField(jl, 4, 1, QStringLiteral("Created by"), txtCreateBy);

    auto *fraConsumer = makeFrame(fraJob, QStringLiteral("fraConsumer"), QStringLiteral("Consumer Information"));
    // Consumer boxes are for display: Load_Job fills them and Save_Job sends none of them. What
    // identifies the consumer on saving is the number kept as a property on txtNRIC, so making one
    // of these boxes editable would not by itself store a change.
    auto consumerBox = [fraConsumer](const char *name) {
        auto *box = makeLineEdit(fraConsumer, QString::fromLatin1(name));
        makeReadOnly(box);
        return box;
    };
    txtNRIC = consumerBox("txtNRIC");
    txtName = consumerBox("txtName");
    txtBlock = consumerBox("txtBlock");
    txtUnit = consumerBox("txtUnit");
    cboStreet = makeCombo(fraConsumer, QStringLiteral("cboStreet"), false);
    // A disabled combo stands in for the read-only line edits around it; code can still select a
    // street in it.
    cboStreet->setEnabled(false);
    txtBuilding = consumerBox("txtBuilding");
    txtCity = consumerBox("txtCity");
    txtPostCode = consumerBox("txtPostCode");
    txtCountry = consumerBox("txtCountry");
    txtPhone = consumerBox("txtPhone");
    txtOffice = consumerBox("txtOffice");
    txtMobile = consumerBox("txtMobile");
    txtPager = consumerBox("txtPager");
    txtEmail = consumerBox("txtEmail");
    auto *co = new QGridLayout(fraConsumer);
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

    auto *fraWarranty = makeFrame(fraJob, QStringLiteral("fraWarranty"), QStringLiteral("Warranty Information"));
    // These boxes are read-only too, but txtWarranty is more than display: Save_Job sends its text
    // back as the warranty number, so it has to hold what Load_Job put there.
    auto warrantyBox = [fraWarranty](const char *name) {
        auto *box = makeLineEdit(fraWarranty, QString::fromLatin1(name));
        makeReadOnly(box);
        return box;
    };
    txtWarranty = warrantyBox("txtWarranty");
    txtApplication = warrantyBox("txtApplication");
    txtProductGroup = warrantyBox("txtProductGroup");
    txtItem = warrantyBox("txtItem");
    txtItemDescription = warrantyBox("txtItemDescription");
    txtSerial = warrantyBox("txtSerial");
    txtIMEI = warrantyBox("txtIMEI");
    txtBatch = warrantyBox("txtBatch");
    txtColor = warrantyBox("txtColor");
    txtPurchaseDate = warrantyBox("txtPurchaseDate");
    txtDealer = warrantyBox("txtDealer");
    txtInstaller = warrantyBox("txtInstaller");
    txtExpiryService = warrantyBox("txtExpiryService");
    txtExpiryParts = warrantyBox("txtExpiryParts");
    txtExpiryKeyComp = warrantyBox("txtExpiryKeyComp");
    auto *wa = new QGridLayout(fraWarranty);
    addField(wa, 0, 0, QStringLiteral("Warranty #"), txtWarranty);
    addField(wa, 0, 1, QStringLiteral("Application #"), txtApplication);
    addField(wa, 0, 2, QStringLiteral("Brand"), txtProductGroup);
    addField(wa, 1, 0, QStringLiteral("Item No"), txtItem);
    addField(wa, 1, 1, QStringLiteral("Item Description"), txtItemDescription, 2);
    addField(wa, 2, 0, QStringLiteral("Serial #"), txtSerial);
    addField(wa, 2, 1, QStringLiteral("IMEI #"), txtIMEI);
    addField(wa, 2, 2, QStringLiteral("Batch #"), txtBatch);
    addField(wa, 3, 0, QStringLiteral("Color"), txtColor);
    addField(wa, 3, 1, QStringLiteral("Purchase Date"), txtPurchaseDate);
    addField(wa, 3, 2, QStringLiteral("Dealer"), txtDealer);
    addField(wa, 4, 0, QStringLiteral("Installer"), txtInstaller);
    addField(wa, 4, 1, QStringLiteral("Service Warranty"), txtExpiryService);
    addField(wa, 4, 2, QStringLiteral("Parts Warranty"), txtExpiryParts);
    addField(wa, 5, 0, QStringLiteral("Key Component"), txtExpiryKeyComp);
    auto *jobLayout = new QVBoxLayout(fraJob);
    jobLayout->addLayout(jl);
    jobLayout->addWidget(fraConsumer);
    jobLayout->addWidget(fraWarranty);

    // Service page.
    fraService = makeFrame(this, QStringLiteral("fraService"), QStringLiteral("Service Actions Update"));
    cboDefectCode = makeCombo(fraService, QStringLiteral("cboDefectCode"), false);
    txtDefectDescription = makeLineEdit(fraService, QStringLiteral("txtDefectDescription"));
    makeReadOnly(txtDefectDescription);
    txtDefectRemark = makeNamed<QTextEdit>(fraService, QStringLiteral("txtDefectRemark"));
    cboRepairCode = makeCombo(fraService, QStringLiteral("cboRepairCode"), false);
    txtRepairDescription = makeLineEdit(fraService, QStringLiteral("txtRepairDescription"));
    makeReadOnly(txtRepairDescription);
    txtRepairRemark = makeNamed<QTextEdit>(fraService, QStringLiteral("txtRepairRemark"));
    for (QTextEdit *t : {txtDefectRemark, txtRepairRemark}) {
        t->setAcceptRichText(false);
        t->setMaximumHeight(70);
    }
    cboTechRepair1 = makeCombo(fraService, QStringLiteral("cboTechRepair1"), false);
    cboTechRepair2 = makeCombo(fraService, QStringLiteral("cboTechRepair2"), false);
    txtServiceDate = makeLineEdit(fraService, QStringLiteral("txtServiceDate"));
    // Times are typed as free text. Save_Job parses both boxes and refuses text that is not a
    // time, so nothing here guarantees a valid value.
    txtServiceFrom = makeLineEdit(fraService, QStringLiteral("txtServiceFrom"), 8, QStringLiteral("HH:MM"));
    txtServiceTo = makeLineEdit(fraService, QStringLiteral("txtServiceTo"), 8, QStringLiteral("HH:MM"));
    cboJobClosingCode = makeCombo(fraService, QStringLiteral("cboJobClosingCode"), false);
    auto *sv = new QGridLayout(fraService);
    sv->addWidget(makeLabel(fraService, QStringLiteral("Pre-repair Observation Code and Details")), 0, 0, 1, 4);
    addField(sv, 1, 0, QString(), cboDefectCode);
    addField(sv, 1, 1, QString(), txtDefectDescription);
    addField(sv, 2, 0, QString(), txtDefectRemark, 2);
    sv->addWidget(makeLabel(fraService, QStringLiteral("Repair Action Code and Details")), 3, 0, 1, 4);
    addField(sv, 4, 0, QString(), cboRepairCode);
    addField(sv, 4, 1, QString(), txtRepairDescription);
    addField(sv, 5, 0, QString(), txtRepairRemark, 2);
    addField(sv, 6, 0, QStringLiteral("Technician Repair 1"), cboTechRepair1);
    addField(sv, 6, 1, QStringLiteral("Technician Repair 2"), cboTechRepair2);
    addField(sv, 7, 0, QStringLiteral("Service Date"), serviceDateField(fraService, txtServiceDate, QStringLiteral("cmdServiceDate")));
    addField(sv, 7, 1, QStringLiteral("Job Closing Code"), cboJobClosingCode);
    addField(sv, 8, 0, QStringLiteral("Time From"), txtServiceFrom);
    addField(sv, 8, 1, QStringLiteral("Time To"), txtServiceTo);

    // The parts page must exist before its frame goes into the layout below and before the client
    // drop-down can ask it to refill its warehouses.
    m_parts = new ServiceActionPartsPage(this);

    auto *tabsRow = new QHBoxLayout;
    tabsRow->addWidget(tabOption, 1);
    tabsRow->addWidget(cmdCloseJob);
    auto *top = new QVBoxLayout(this);
    top->addWidget(fraClient);
    top->addLayout(tabsRow);
    // All three pages sit in the same column. A box layout gives hidden widgets no room, so the
    // one page that tabOption_Click leaves visible takes the whole stretch area.
    top->addWidget(fraJob, 1);
    top->addWidget(fraService, 1);
    top->addWidget(m_parts->frame(), 1);

    // Pairs each box with a column of the crm_job_get answer. Load_Job fills all of them in one
    // call and Clear_Job empties them through controls(). Boxes that need conversion or trimming,
    // such as dates, times and the country, are not bound, so a new box of that kind needs its own
    // line in both Load_Job and Clear_Job.
    m_texts.bind(txtCreateDate, QStringLiteral("create_date"))
        .bind(txtCreateBy, QStringLiteral("create_by"))
        .bind(txtSymptom, QStringLiteral("symptom"))
        .bind(txtAddInstruction, QStringLiteral("add_instruction"))
        .bind(txtNRIC, QStringLiteral("nric"))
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
        .bind(txtEmail, QStringLiteral("email"))
        .bind(txtWarranty, QStringLiteral("warranty_no"))
        .bind(txtApplication, QStringLiteral("application_no"))
        .bind(txtProductGroup, QStringLiteral("Brand"))
        .bind(txtItem, QStringLiteral("Item_No"))
        .bind(txtItemDescription, QStringLiteral("Description"))
        .bind(txtColor, QStringLiteral("color"))
        .bind(txtSerial, QStringLiteral("Serial_No"))
        .bind(txtIMEI, QStringLiteral("imei_no"))
        .bind(txtBatch, QStringLiteral("Batch_No"))
        .bind(txtDealer, QStringLiteral("Dealer"))
        .bind(txtInstaller, QStringLiteral("installer"))
        .bind(txtDefectRemark, QStringLiteral("defect_remark"))
        .bind(txtRepairRemark, QStringLiteral("repair_remark"));

    clientLookupBox(cboClient);
    // Warehouses depend on the client, so they are refilled straight after the selection dialog,
    // using whatever client the box then holds.
    cboClient->onDropDown = [this] {
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"));
        m_parts->fillWarehouses(client());
    };
    cboJobNo->onDropDown = [this] { cboJobNo_DropDown(); };
    // The document's key: cboClient and cboJobNo (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboJobNo, [this] { Load_Job(); });
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(cmdCloseJob, &QPushButton::clicked, this, [this] { cmdCloseJob_Click(); });
    // QComboBox emits activated only when the user picks an entry, not when code sets the index.
    // Load_Job therefore calls cboDepartment_Click itself, and Clear_Job can unselect the
    // department without refilling the lists.
    connect(cboDepartment, &QComboBox::activated, this, [this] { cboDepartment_Click(); });
    // Unlike activated, currentIndexChanged also fires when code moves the selection, so the
    // description follows the code while Load_Job or Clear_Job works on the combo as well as when
    // the user picks. The lookup needs the department too, since it is made per department.
    connect(cboDefectCode, &QComboBox::currentIndexChanged, this, [this] {
        txtDefectDescription->setText(Get_Service_Code_Description(QStringLiteral("DEFECT"), cboDefectCode->currentText(),
                                                                   cboDepartment->currentText()));
    });
    connect(cboRepairCode, &QComboBox::currentIndexChanged, this, [this] {
        txtRepairDescription->setText(Get_Service_Code_Description(QStringLiteral("REPAIR"), cboRepairCode->currentText(),
                                                                   cboDepartment->currentText()));
    });
}

QString frmCRMServiceAction::client() const { return cboClient->currentText().trimmed(); }
QString frmCRMServiceAction::jobNo() const { return cboJobNo->currentText().trimmed(); }
// The consumer number has no box of its own and travels as a dynamic property on txtNRIC. The job
// drop-down, Load_Job and Clear_Job set it, and Save_Job reads it here. A property that was never
// set reads as an empty string.
QString frmCRMServiceAction::consumerNo() const { return txtNRIC->property("consumerNo").toString(); }

// The lists are filled before Clear_Job because a QComboBox selects its first entry when an empty
// list gets items, and Clear_Job takes that selection off again. The closing tabOption_Click is
// needed because the Job tab is already current, so Clear_Job's change of tab emits no signal and
// the other pages would stay visible.
void frmCRMServiceAction::Form_Load()
{
    Default_Current_Client(cboClient);
    Load_Generic_Combo(cboStreet, QStringLiteral("street_name"), QStringLiteral("tbl_street"));
    Load_Parameter_Combo(cboDistrict, QStringLiteral("SERVICE DISTRICT"), true);
    Load_Parameter_Combo(cboJobClosingCode, QStringLiteral("JOB_CLOSE_CODE"), true);
    Load_Department_Combo(cboDepartment);
    m_parts->showPage();
    Clear_Job();
    tabOption_Click();
}

// Repeats the tab check on each activation, so a screen that comes back on the Service or Parts
// page without a job number returns to the Job page.
void frmCRMServiceAction::Form_Activate()
{
    tabOption_Click();
}

// Brings Current_Tab_Key, the visible page and the Close Job button into line with the tab bar.
// The other two pages need a job number: choosing Parts Used with an empty one shows the message,
// moves the bar back to JOB and then carries on below, so fraJob is shown, the other frames are
// hidden and Close Job is disabled.
void frmCRMServiceAction::tabOption_Click()
{
    Current_Tab_Key = wms::currentTabKey(tabOption);
    if (Current_Tab_Key != kJob && jobNo().isEmpty()) {
        Show_Message(QStringLiteral("Please selected required service job"));
        // Without the blocker, setting the index would emit currentChanged and enter this method a
        // second time. Current_Tab_Key is corrected by hand on the next lines for the same reason.
        const QSignalBlocker block(tabOption);
        tabOption->setCurrentIndex(tabIndexOfKey(tabOption, kJob));
        Current_Tab_Key = kJob;
    }
    fraJob->setVisible(Current_Tab_Key == kJob);
    fraService->setVisible(Current_Tab_Key == kService);
    m_parts->frame()->setVisible(Current_Tab_Key == kParts);
    cmdCloseJob->setEnabled(Current_Tab_Key == kService);
}

// Searches the client's jobs, starting from the number already typed, and hands over to Load_Job.
// Without a client the search is skipped and a typed number is loaded as it stands.
void frmCRMServiceAction::cboJobNo_DropDown()
{
    if (!client().isEmpty()) {
        QStringList row;
        QString clientText, description, code;
        if (Popup_Search({QStringLiteral("CRM JOB"), client(), jobNo()}, row, clientText, description, code)) {
            // The chosen row carries the job number in column 0 and the consumer number in column
            // 1. QStringList::value gives an empty string for a missing column instead of failing.
            txtNRIC->setProperty("consumerNo", row.value(1));
            Current_CRM_Customer() = row.value(1);
            setOnlyItem(cboJobNo, row.value(0));
        } else {
            // When nothing is chosen, the job number and both copies of the consumer number are
            // emptied together, so they cannot point to different jobs. Load_Job then returns at
            // once on the empty number.
            txtNRIC->setProperty("consumerNo", QString());
            Current_CRM_Customer().clear();
            emptyCombo(cboJobNo);
        }
    }
    Load_Job();
}

// A key that is not among the tabs gives index -1, which becomes 0. So "INDOOR " is trimmed and
// selects the second tab, while an empty job_type selects On Site.
void frmCRMServiceAction::selectJobType(const QString &key)
{
    const int i = tabIndexOfKey(tabJobType, key.trimmed());
    tabJobType->setCurrentIndex(i < 0 ? 0 : i);
}

// Reads the job and fills the screen in a fixed order: plain texts, converted values, the
// department, the lists that depend on it, the selections in those lists, and finally the parts. A
// selection made before its list is loaded would be looked up in the previous department's
// entries. An empty job number leaves the screen as it is.
void frmCRMServiceAction::Load_Job()
{
    if (jobNo().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_job_get")).arg(client(), C).arg(jobNo(), C));
    // The answer is dereferenced only after documentFound has accepted it. It also receives
    // Clear_Job as a callback, which is how the screen can be emptied when the job is not found.
    if (!documentFound(rows, cboJobNo, QStringLiteral("Service job"), [this] { Clear_Job(); }))
        return;
    const ResultSet &r = *rows;
    auto col = [&r](const char *name) { return r.text(0, QString::fromLatin1(name)); };
    m_texts.load(r);
    txtJobStatus->setText(col("job_status"));
    txtNRIC->setProperty("consumerNo", col("cust_no"));
    txtApptDate->setText(shortDateText(boxDate(col("appt_date"))));
    chkRepeatJob->setChecked(col("repeat_job").trimmed() == QLatin1String("Y"));
    txtServiceDate->setText(shortDateText(boxDate(col("service_date"))));
    // A stored value that gives no valid time leaves its box empty. A valid one is shown on the
    // 24-hour clock, so five past two in the afternoon appears as 14:05, the same form Save_Job
    // sends.
    const QTime from = serviceBoxTime(col("service_from")), to = serviceBoxTime(col("service_to"));
    txtServiceFrom->setText(from.isValid() ? from.toString(QStringLiteral("HH:mm")) : QString());
    txtServiceTo->setText(to.isValid() ? to.toString(QStringLiteral("HH:mm")) : QString());
    txtCountry->setText(col("Country").trimmed());
    const QString street = col("Street").trimmed();
    // A street missing from the list is inserted at the top and selected, so the job still shows
    // its own street. With no street the index goes to -1, otherwise the street of the job loaded
    // before would remain.
    if (!street.isEmpty() && !Find_In_List(street, cboStreet)) {
        cboStreet->insertItem(0, street);
        cboStreet->setCurrentIndex(0);
    } else if (street.isEmpty()) {
        cboStreet->setCurrentIndex(-1);
    }
    txtPurchaseDate->setText(serviceLongDate(col("purchase_date")));
    txtExpiryService->setText(serviceLongDate(col("service_expiry")));
    txtExpiryParts->setText(serviceLongDate(col("parts_expiry")));
    txtExpiryKeyComp->setText(serviceLongDate(col("key_expiry")));

    // The job's department (or its product's when the list lacks it) and the
    // lists of that department.
    if (!Find_In_List(col("department"), cboDepartment))
        Find_In_List(GetProd_Dept(client(), col("Item_No")), cboDepartment);
    // Selecting the department in code emits no activated signal, so the technician and time-slot
    // lists are refilled by this direct call. It has to come before the selections below, which
    // search those lists.
    cboDepartment_Click();
    Find_In_List(col("tech_assign_1"), cboTechAssign1);
    Find_In_List(col("tech_assign_2"), cboTechAssign2);
    Find_In_List(col("tech_repair_1"), cboTechRepair1);
    Find_In_List(col("tech_repair_2"), cboTechRepair2);
    Find_In_List(col("appt_time_slot"), cboApptTime);
    Find_In_List(col("job_closing_code"), cboJobClosingCode);
    Find_In_List(col("district"), cboDistrict);
    selectJobType(col("job_type"));

    // Taken from the combo and not from the row, because the department may have come from the
    // product. If the job's own department is not listed but the product's is, the defect and
    // repair codes are those of the product's department.
    const QString department = cboDepartment->currentText();
    Load_Service_Code_Combo(cboDefectCode, QStringLiteral("DEFECT"), department);
    Load_Service_Code_Combo(cboRepairCode, QStringLiteral("REPAIR"), department);
    Find_In_List(col("defect_code"), cboDefectCode);
    Find_In_List(col("repair_code"), cboRepairCode);
    // Both descriptions are set again although the combos have handlers: currentIndexChanged fires
    // only when the index really changes, so a selection that ends on the same index would not
    // refresh the text.
    txtDefectDescription->setText(
        Get_Service_Code_Description(QStringLiteral("DEFECT"), cboDefectCode->currentText(), department));
    txtRepairDescription->setText(
        Get_Service_Code_Description(QStringLiteral("REPAIR"), cboRepairCode->currentText(), department));
    m_parts->Load_Parts();
}

// The technicians assigned to the job and those who did the repair are chosen from the same active
// staff of the department, so both pairs are loaded with the same arguments. The defect and repair
// code lists are loaded in Load_Job.
void frmCRMServiceAction::cboDepartment_Click()
{
    const QString department = cboDepartment->currentText();
    Load_Technician_Combos(department, QStringLiteral("ACTIVE"), cboTechAssign1, cboTechAssign2);
    Load_Technician_Combos(department, QStringLiteral("ACTIVE"), cboTechRepair1, cboTechRepair2);
    Load_Appointment_Time_Combo(department, cboApptTime);
}

// Checks the job and service pages and writes both in one call, whichever page is in front. The
// checks run in order and stop at the first failure, which refuseAt reports for the box concerned.
// True means the database reported the save as done; cmdCloseJob_Click relies on that before it
// closes the job.
bool frmCRMServiceAction::Save_Job()
{
    if (jobNo().isEmpty()) {
        refuseAt(cboJobNo, QStringLiteral("Please specify Service Job"), {}, Msg::Information);
        return false;
    }
    if (cboApptTime->currentText().trimmed().isEmpty()) {
        refuseAt(cboApptTime, QStringLiteral("Please specify appointment time slot"), {}, Msg::Information);
        return false;
    }
    const QDate apptDate = boxDate(txtApptDate->text());
    if (!apptDate.isValid()) {
        refuseAt(txtApptDate, QStringLiteral("Please specify appointment date"), {}, Msg::Critical);
        return false;
    }
    const QString serviceDateText = txtServiceDate->text().trimmed();
    const QDate serviceDate = boxDate(serviceDateText);
    // The service date is optional, unlike the appointment date. An empty box passes and is sent
    // as a null date, while text that does not read as a date is refused so that it is not
    // silently stored as no date.
    if (!serviceDateText.isEmpty() && !serviceDate.isValid()) {
        refuseAt(txtServiceDate, QStringLiteral("Please specify service date"), serviceDateText, Msg::Critical);
        return false;
    }
    QString times[2];
    QLineEdit *timeBoxes[2] = {txtServiceFrom, txtServiceTo};
    for (int i = 0; i < 2; ++i) {
        const QString typed = timeBoxes[i]->text().trimmed();
        const QTime t = serviceBoxTime(typed);
        // The same rule holds for both times: empty is accepted and sent as an empty string,
        // unreadable text is refused, and a valid time is normalised to HH:mm before it is sent.
        if (!typed.isEmpty() && !t.isValid()) {
            refuseAt(timeBoxes[i], QStringLiteral("Please specify the service time as HH:MM"), typed, Msg::Critical);
            return false;
        }
        times[i] = t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
    }
    // If the tab bar yields no key, the job type falls back to OUTDOOR, the same choice
    // selectJobType makes for a key it cannot find.
    const QString jobType = wms::currentTabKey(tabJobType).isEmpty() ? QStringLiteral("OUTDOOR") : wms::currentTabKey(tabJobType);
    // The arguments are added without names, so their order is the contract with the procedure. A
    // new value must go in at the position the procedure expects, and an optional one still needs
    // its place, as the null service date shows.
    const auto answer = Result_Protocol::of(ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("crm_service_history_update"))
            .arg(client(), C)
            .arg(consumerNo(), C)
            .arg(txtWarranty->text(), C)
            .arg(jobNo(), C)
            .arg(jobType, C)
            .arg(chkRepeatJob->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), C)
            .arg(txtSymptom->toPlainText(), C)
            .arg(txtAddInstruction->toPlainText(), C)
            .arg(cboDefectCode->currentText(), C)
            .arg(txtDefectRemark->toPlainText(), C)
            .arg(cboRepairCode->currentText(), C)
            .arg(txtRepairRemark->toPlainText(), C)
            .arg(cboDepartment->currentText(), C)
            .arg(apptDate, TypeCode::DATE)
            .arg(cboApptTime->currentText(), C)
            .arg(serviceDate.isValid() ? QVariant(serviceDate) : QVariant(), TypeCode::DATE)
            .arg(times[0], C)
            .arg(times[1], C)
            .arg(cboJobClosingCode->currentText(), C)
            .arg(txtJobStatus->text(), C)
            .arg(cboTechAssign1->currentText(), C)
            .arg(cboTechAssign2->currentText(), C)
            .arg(cboTechRepair1->currentText(), C)
            .arg(cboTechRepair2->currentText(), C)
            .arg(cboDistrict->currentText(), C)
            .arg(QString(), C)
            .arg(Current_Login()->User_ID, C)));
    if (!answer.answered)
        return false;
    // The database may move the job to another status while saving. An answer without a status
    // leaves the one on screen, which the next save or close will use.
    if (!answer.text(u"job_status").isEmpty())
        txtJobStatus->setText(answer.text(u"job_status"));
    answer.show();
    return answer.done();
}

// Refuses, asks, saves and closes, in that order, and any step can end the run. Since Save_Job
// also checks the job page, a missing time slot there stops the close even though the button works
// from the Service page.
void frmCRMServiceAction::cmdCloseJob_Click()
{
    const QString status = txtJobStatus->text().trimmed();
    // The values are matched to the fields of the braced structure by position, and all come from
    // the screen, so unsaved entries count in the decision. An empty result means there is no
    // objection.
    const QString refusal = jobCloseRefusal({status, jobNo(), cboJobClosingCode->currentText(), cboDefectCode->currentText(),
                                             cboRepairCode->currentText(), txtServiceDate->text(),
                                             cboTechRepair1->currentText()});
    if (!refusal.isEmpty()) {
        Show_Message(refusal);
        return;
    }
    if (askBox(QStringLiteral("Confirm close job?"), Msg::YesNo | Msg::Question) != Msg::Yes)
        return;
    // What is on screen is saved first; the database then checks the stored
    // job and closes or cancels it, and its answer alone gives the status.
    if (!Save_Job())
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_job_close"))
                                                           .arg(client(), C)
                                                           .arg(jobNo(), C)
                                                           .arg(Current_Login()->User_ID, C)));
    if (!answer.answered)
        return;
    if (!answer.text(u"job_status").isEmpty())
        txtJobStatus->setText(answer.text(u"job_status"));
    answer.show();
}

// The Job and Service pages share one record and one save, so Save on either page writes the
// entries of both. On the Parts page only the part line is saved.
void frmCRMServiceAction::cmdSave()
{
    if (Current_Tab_Key == kJob || Current_Tab_Key == kService)
        Save_Job();
    else if (Current_Tab_Key == kParts)
        m_parts->Save_Part_Line();
}

// Find reads the job whose number is typed, as Return in its box does.
void frmCRMServiceAction::cmdGet() { Load_Job(); }

// An empty key means tabOption_Click has not run yet, and the Job page is then assumed. Clearing
// from the Service page empties the whole job, not just that page.
void frmCRMServiceAction::cmdClear()
{
    if (Current_Tab_Key == kJob || Current_Tab_Key == kService || Current_Tab_Key.isEmpty())
        Clear_Job();
    else if (Current_Tab_Key == kParts)
        m_parts->Clear_Parts();
}

// Empties the job but keeps the client, so another job of the same client can be entered directly.
// It also serves Form_Load and a failed read in Load_Job. Combos lose their selection and keep
// their entries, apart from the job number box, which is emptied outright.
void frmCRMServiceAction::Clear_Job()
{
    emptyCombo(cboJobNo);
    // This status stands until Load_Job or a database answer replaces it, and it is what Save_Job
    // and the close check would read from the box.
    txtJobStatus->setText(QStringLiteral("DATA ENTRY"));
    for (QWidget *w : m_texts.controls())
        setControlText(w, QString());
    txtNRIC->setProperty("consumerNo", QString());
    // The appointment date starts as today and not empty, so the date check in Save_Job passes
    // unless the user changes it to something unreadable.
    txtApptDate->setText(shortDateText(QDate::currentDate()));
    for (QLineEdit *box : {txtServiceDate, txtServiceFrom, txtServiceTo, txtCountry, txtPurchaseDate,
                           txtExpiryService, txtExpiryParts, txtExpiryKeyComp, txtDefectDescription,
                           txtRepairDescription})
        box->clear();
    // A range-for over a braced list needs one common element type, which the casts to QComboBox
    // provide. Moving the defect and repair combos to -1 can fire their handlers, which then set
    // the description boxes from an empty selection.
    for (QComboBox *box : {static_cast<QComboBox *>(cboApptTime), static_cast<QComboBox *>(cboTechAssign1),
                           static_cast<QComboBox *>(cboTechAssign2), static_cast<QComboBox *>(cboTechRepair1),
                           static_cast<QComboBox *>(cboTechRepair2), static_cast<QComboBox *>(cboJobClosingCode),
                           static_cast<QComboBox *>(cboDefectCode), static_cast<QComboBox *>(cboRepairCode),
                           static_cast<QComboBox *>(cboDepartment), static_cast<QComboBox *>(cboStreet),
                           static_cast<QComboBox *>(cboDistrict)})
        box->setCurrentIndex(-1);
    chkRepeatJob->setChecked(false);
    m_parts->resetForJob();
    // Moving to the Job page comes last, when the job number is already empty. Coming from another
    // page, this triggers tabOption_Click, which accepts the JOB key without a number and so shows
    // no message.
    tabOption->setCurrentIndex(tabIndexOfKey(tabOption, kJob));
}

} // namespace wms

#include "moc_frmCRMServiceAction.cpp"
