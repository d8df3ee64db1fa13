/*
 * Lists the billable lines of a quotation and edits one of them at a time. The constructor creates
 * the boxes and then connects them, and loadChoices fills the lists that do not depend on the
 * service type. A click in the grid reads the line from the database, applies the rules of its
 * service type, which empty and refill the dependent lists, and only then selects the stored
 * values in them. Current_Service_Type ties these steps together: Apply_Service_Type_Rules sets
 * it, while the billing method rule and the save read it. A save sends the boxes to a stored
 * procedure and reloads the grid at the line number it answers.
 */
#include "finance/QuotationLinesPage.h"

#include "finance/QuotationRatesPage.h"
#include "finance/frmK7VBillingSetup.h"

#include "core/NumberBox.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Decimal.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace wms {

using TypeCode::C;

namespace {

// The service types that the rules branch on. They are compared exactly, so text in another case
// matches none of the branches.
const QString kAdhoc = QStringLiteral("ADHOC");
const QString kFixed = QStringLiteral("FIXED");
const QString kFlat = QStringLiteral("FLAT");
const QString kTransport = QStringLiteral("TRANSPORT");
const QString kSystem = QStringLiteral("SYSTEM");
const QString kStorage = QStringLiteral("STORAGE");

// Fills a list without running its rule, leaving nothing selected: only a
// selection the rules make afterwards runs the list's rule.
template <typename Fill>
void fillQuietly(QComboBox *box, Fill fill)
{
    // Qt selects the first item added to an empty box, which would signal a change in the middle
    // of the fill. The blocker lasts until the function returns, so it covers the reset below as
    // well.
    const QSignalBlocker quiet(box);
    fill();
    // Starting from -1 matters to the callers: a later move to index 0 is then a real change and
    // runs the list's rule, whereas an index already at 0 would signal nothing.
    box->setCurrentIndex(-1);
}

// An empty list gets -1. The list's rule runs only if the index really changes, so calling this on
// a list already at its first item does nothing.
void selectFirst(QComboBox *box)
{
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void plainEnabled(QWidget *w, bool on) { w->setEnabled(on); }

} // namespace

// The boxes must exist before the two wiring steps, which connect to them through their pointers.
QuotationLinesPage::QuotationLinesPage(frmK7VBillingSetup *form)
    : ScreenPage(QStringLiteral("DETAIL"), form)
    , m_form(form)
{
    build();
    wireRules();
    wireLookups();
}

// The page has two frames directly under the form, this one and fraDetail. fraBillCode lies inside
// fraDetail, so hiding or disabling fraDetail takes the billing code boxes with it.
QWidget *QuotationLinesPage::frame() const { return fraServiceDetail; }
QWidget *QuotationLinesPage::detailFrame() const { return fraDetail; }
QWidget *QuotationLinesPage::billCodeFrame() const { return fraBillCode; }

void QuotationLinesPage::build()
{
    fraDetail = makeFrame(m_form, QStringLiteral("fraDetail"),
                          QStringLiteral("Billable Services - Row are selectable only when Service Detail frame is active"));
    grdService = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdService"));
    chkSurcharge = makeCheck(fraDetail, QStringLiteral("chkSurcharge"), QStringLiteral("Surcharge"));
    fraBillCode = makeFrame(fraDetail, QStringLiteral("fraBillCode"));
    cboServiceType = makeCombo(fraBillCode, QStringLiteral("cboServiceType"), false);
    cboTrxDateType = makeCombo(fraBillCode, QStringLiteral("cboTrxDateType"), false);
    cboBillingPeriod = makeCombo(fraBillCode, QStringLiteral("cboBillingPeriod"), false);
    cboBillingMethod = makeCombo(fraBillCode, QStringLiteral("cboBillingMethod"), false);
    txtLineNo = makeLineEdit(fraBillCode, QStringLiteral("txtLineNo"), 6);
    takeNumbersOnly(txtLineNo);
    // The user cannot type a line number: it comes from the grid row that is loaded. Empty means
    // that a new line is being entered.
    makeReadOnly(txtLineNo);
    cboBillingGroup = makeCombo(fraBillCode, QStringLiteral("cboBillingGroup"), false);
    cboBillCode = makeCombo(fraBillCode, QStringLiteral("cboBillCode"), false);
    auto *bg = new QGridLayout(fraBillCode);
    addField(bg, 0, 0, QStringLiteral("Service Type"), cboServiceType);
    addField(bg, 0, 1, QStringLiteral("Trx Date Type"), cboTrxDateType);
    addField(bg, 0, 2, QStringLiteral("Billing Period"), cboBillingPeriod);
    addField(bg, 0, 3, QStringLiteral("Billing Method"), cboBillingMethod);
    addField(bg, 1, 0, QStringLiteral("Line"), txtLineNo);
    addField(bg, 1, 1, QStringLiteral("Billing Group"), cboBillingGroup);
    addField(bg, 1, 2, QStringLiteral("Billing Code"), cboBillCode);
    auto *dv = new QVBoxLayout(fraDetail);
    dv->addWidget(grdService, 1);
    dv->addWidget(chkSurcharge);
    dv->addWidget(fraBillCode);

    fraServiceDetail = makeFrame(m_form, QStringLiteral("fraServiceDetail"));
    QWidget *f = fraServiceDetail;
    lblDescription = makeLabel(f, QStringLiteral("Service Description"), QStringLiteral("lblDescription"));
    txtDescription = makeLineEdit(f, QStringLiteral("txtDescription"), 200, QStringLiteral("Activity Description"));
    cboUOM = makeCombo(f, QStringLiteral("cboUOM"), false);
    txtBillingFactor = makeLineEdit(f, QStringLiteral("txtBillingFactor"), 12, QStringLiteral("Billing Markup Factor"));
    takeNumbersOnly(txtBillingFactor);
    lblCharge = makeLabel(f, QStringLiteral("Min Charge"), QStringLiteral("lblCharge"));
    txtMinCharge = makeLineEdit(f, QStringLiteral("txtMinCharge"), 15, QStringLiteral("Minimum amount chargable"));
    takeNumbersOnly(txtMinCharge);
    cboMinChargeOption = makeCombo(f, QStringLiteral("cboMinChargeOption"), false, QStringLiteral("Step / Minimum Charge Option"));
    cboRateMethod = makeCombo(f, QStringLiteral("cboRateMethod"), false);
    cboFreeMethod = makeCombo(f, QStringLiteral("cboFreeMethod"), false);
    txtFreeDay = makeLineEdit(f, QStringLiteral("txtFreeDay"), 6, QStringLiteral("Number of free days"));
    takeNumbersOnly(txtFreeDay);
    cboWhseTask = makeCombo(f, QStringLiteral("cboWhseTask"), false);
    cboCalculation = makeCombo(f, QStringLiteral("cboCalculation"), false);
    cboNextComputeDate = makeCombo(f, QStringLiteral("cboNextComputeDate"), false);
    cboProRate = makeCombo(f, QStringLiteral("cboProRate"), false);
    txtMinStorageDay = makeLineEdit(f, QStringLiteral("txtMinStorageDay"), 0, QStringLiteral("Minimum Stoarge Charge (days)"));
    takeNumbersOnly(txtMinStorageDay);
    // Its initial text is cleared when the screen loads and never sent.
    txtMinStorageDay->setText(QStringLiteral("Min Stoarge Days - not deployed"));
    cboShipMode = makeCombo(f, QStringLiteral("cboShipMode"), true);
    cboRegion = makeCombo(f, QStringLiteral("cboRegion"), true, QStringLiteral("Destination Region"));
    cboTaxType = makeCombo(f, QStringLiteral("cboTaxType"), true);
    txtWorkUnit = makeLineEdit(f, QStringLiteral("txtWorkUnit"), 10, QStringLiteral("Full Time Equivalent Unit"));
    takeNumbersOnly(txtWorkUnit);
    cboWhseCostGroup = makeCombo(f, QStringLiteral("cboWhseCostGroup"), false);
    for (QComboBox *box : {static_cast<QComboBox *>(cboBillingGroup), static_cast<QComboBox *>(cboBillCode),
                           static_cast<QComboBox *>(cboUOM)})
        upperCaseTyping(box);
    auto *g = new QGridLayout(f);
    g->addWidget(lblDescription, 0, 0);
    g->addWidget(txtDescription, 0, 1, 1, 5);
    addField(g, 1, 0, QStringLiteral("UOM"), cboUOM);
    addField(g, 1, 1, QStringLiteral("Bill Factor"), txtBillingFactor);
    // This label is placed directly because it is kept as a member: Apply_Service_Type_Rules sets
    // its text.
    g->addWidget(lblCharge, 1, 4);
    g->addWidget(txtMinCharge, 1, 5);
    addField(g, 2, 0, QStringLiteral("Step/Min Option"), cboMinChargeOption);
    addField(g, 2, 1, QStringLiteral("Rate Method"), cboRateMethod);
    addField(g, 2, 2, QStringLiteral("Free Days Option"), cboFreeMethod);
    addField(g, 3, 0, QStringLiteral("Free Days"), txtFreeDay);
    addField(g, 3, 1, QStringLiteral("Warehouse Task"), cboWhseTask);
    addField(g, 3, 2, QStringLiteral("Calculation Method"), cboCalculation);
    addField(g, 4, 0, QStringLiteral("Next Computation"), cboNextComputeDate);
    addField(g, 4, 1, QStringLiteral("ProRate Method"), cboProRate);
    addField(g, 4, 2, QStringLiteral("Min Storage Days"), txtMinStorageDay);
    addField(g, 5, 0, QStringLiteral("Ship Mode"), cboShipMode);
    addField(g, 5, 1, QStringLiteral("Region"), cboRegion);
    addField(g, 5, 2, QStringLiteral("Tax Type"), cboTaxType);
    addField(g, 6, 0, QStringLiteral("FTE"), txtWorkUnit);
    addField(g, 6, 1, QStringLiteral("Whse Cost Group"), cboWhseCostGroup);
}

// Connects the rules that follow a selection or a box losing the focus. They react to selections
// made by code as well as by the user, which the loading of a line relies on.
void QuotationLinesPage::wireRules()
{
    connect(grdService, &FlexGrid::cellClicked, this, [this] { grdService_Click(); });
    grdService->loadsRowInto(fraDetail);
    // The lines list's current row is the line shown, none while a new line is.
    grdService->followShownRecord(0, txtLineNo);
    // The service's billing methods: a method typed is found in the list or said.
    takeTypedCode(cboBillingMethod);
    // Clearing a selection signals index -1, which is skipped here and in the three rules below.
    // Moving from -1 to 0, as selectFirst does after a quiet fill, runs the rule.
    connect(cboBillingMethod, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            cboBillingMethod_Click();
    });
    connect(cboBillingPeriod, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            cboBillingPeriod_Click();
    });
    connect(cboFreeMethod, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            cboFreeMethod_Click();
    });
    connect(cboWhseTask, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            cboWhseTask_Click();
    });
    onFocusOut(txtBillingFactor, [this] { txtBillingFactor_LostFocus(); });
    onFocusOut(txtWorkUnit, [this] { txtWorkUnit_LostFocus(); });
}

void QuotationLinesPage::wireLookups()
{
    // No index rule is connected for the service type, so its rules are applied here once the
    // picker returns.
    cboServiceType->onDropDown = [this] {
        Select_Parameter(QStringLiteral("SERVICE TYPE"), cboServiceType);
        Apply_Service_Type_Rules();
        Set_Focus_Safe(cboBillingGroup);
    };
    // The groups offered are those for the form's client. When none is picked the focus stays on
    // the box.
    cboBillingGroup->onDropDown = [this] {
        if (!Popup_Select_Row(QStringLiteral("BILL GROUP"), cboBillingGroup, {m_form->client()}))
            Set_Focus_Safe(cboBillingGroup);
    };
    // txtDescription goes to the picker along with the code box, and the label copies its text
    // afterwards, so the order of the two statements matters.
    cboBillCode->onDropDown = [this] {
        Popup_Select(QStringLiteral("TRX_CODE"), cboBillCode, m_form->company(), QStringLiteral("AR"), QString(),
                     txtDescription);
        lblDescription->setText(txtDescription->text());
    };
    // The units offered depend on both the service type and the billing method, so those two are
    // chosen first.
    cboUOM->onDropDown = [this] {
        Popup_Select(QStringLiteral("BILL_UOM"), cboUOM, cboServiceType->currentText(), cboBillingMethod->currentText(),
                     QString());
    };
    cboCalculation->onDropDown = [this] {
        Popup_Select(QStringLiteral("BILL_CALCULATION"), cboCalculation, cboServiceType->currentText(),
                     cboBillingPeriod->currentText(), cboBillingMethod->currentText());
    };
    // Four lists that differ only in the parameter group they are picked from, so one handler is
    // set up for each from this table.
    const QList<std::pair<LookupCombo *, QString>> parameters{{cboShipMode, QStringLiteral("SHIP MODE")},
                                                              {cboRegion, QStringLiteral("REGION")},
                                                              {cboTaxType, QStringLiteral("TAX_TYPE")},
                                                              {cboWhseCostGroup, QStringLiteral("COST TYPE")}};
    for (const auto &[box, group] : parameters) {
        // Plain copies are captured because the handler outlives this local table, and a reference
        // into it would dangle once the function returns.
        LookupCombo *b = box;
        const QString grp = group;
        b->onDropDown = [b, grp] {
            if (!Select_Parameter(grp, b))
                Set_Focus_Safe(b);
        };
    }
    cboNextComputeDate->onDropDown = [this] {
        // A calendar closed without a choice gives no value, which becomes a null QDate and so
        // fails the isValid test.
        const QDate chosen = Popup_Date(boxDate(cboNextComputeDate->currentText())).value_or(QDate());
        // The calendar closed without a date leaves the date typed.
        if (chosen.isValid())
            Set_Combo_Text(cboNextComputeDate, shortDateText(chosen));
    };
    // Another billing method makes the calculation method chosen for the old one void. The
    // activated signal comes only from the user, not from setCurrentIndex: grdService_Click sets
    // the calculation method before it selects the billing method, and currentIndexChanged here
    // would wipe it again.
    connect(cboBillingMethod, &QComboBox::activated, this, [this] { emptyCombo(cboCalculation); });
}

void QuotationLinesPage::showPage() { Setup_Gridbox(QStringLiteral("BILLSETUPSRV"), 1, grdService); }

// Fills the lists that are the same for all service types. The service type, billing period,
// billing method and warehouse task lists are left to the rules.
void QuotationLinesPage::loadChoices()
{
    fillQuietly(cboMinChargeOption, [this] {
        Load_Parameter_Combo(cboMinChargeOption, QStringLiteral("MIN_CHARGE_OPTION"), true);
        // The blank first entry lets the user go back to having no option.
        cboMinChargeOption->insertItem(0, QString());
    });
    fillQuietly(cboFreeMethod, [this] {
        Load_Parameter_Combo(cboFreeMethod, QStringLiteral("FREE DAYS"), true);
        // NA has to be the first entry: selectFirst(cboFreeMethod) is used in several places to
        // mean no free days.
        cboFreeMethod->insertItem(0, QStringLiteral("NA"));
    });
    // The quiet fill left -1, so this is a change and runs cboFreeMethod_Click, which clears and
    // disables the free days box.
    cboFreeMethod->setCurrentIndex(0);
    fillQuietly(cboTrxDateType, [this] { cboTrxDateType->addItems({QStringLiteral("ACTUAL"), QStringLiteral("PLANNED")}); });
    cboTrxDateType->setCurrentIndex(0);
    fillQuietly(cboProRate, [this] {
        cboProRate->addItems({QStringLiteral("NA"), QStringLiteral("DAYS"), QStringLiteral("HALF_MTH")});
    });
    cboProRate->setCurrentIndex(0);
    fillQuietly(cboRateMethod, [this] { Load_Parameter_Combo(cboRateMethod, QStringLiteral("RATE METHOD"), false); });
    fillQuietly(cboUOM, [this] { Load_All_UOM_Combo(cboUOM); });
    txtMinStorageDay->clear();
}

QString QuotationLinesPage::lineNo() const { return txtLineNo->text().trimmed(); }
QString QuotationLinesPage::billCode() const { return cboBillCode->currentText().trimmed(); }
QString QuotationLinesPage::billingGroup() const { return cboBillingGroup->currentText().trimmed(); }
QString QuotationLinesPage::serviceType() const { return cboServiceType->currentText().trimmed(); }
// This and billingMethod return the text as it stands in the box, while the four above trim it.
QString QuotationLinesPage::whseTask() const { return cboWhseTask->currentText(); }
QString QuotationLinesPage::billingMethod() const { return cboBillingMethod->currentText(); }
// Row 0 holds the headings, so a grid with one row has no lines.
bool QuotationLinesPage::hasLines() const { return grdService->Rows() > 1; }

// ------------------------------------------------------------------ rules

void QuotationLinesPage::Load_Billing_Method_Combo(const QString &serviceType)
{
    // A FIXED service may have left the list disabled, so it is enabled before the new type
    // decides.
    plainEnabled(cboBillingMethod, true);
    fillQuietly(cboBillingMethod, [this, serviceType] {
        cboBillingMethod->clear();
        // FIXED, FLAT and any type not named here leave the list empty, without asking the
        // database.
        if (serviceType == kAdhoc || serviceType == kSystem || serviceType == kStorage || serviceType == kTransport) {
            const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_service_bill_uom_get")).arg(serviceType, C));
            // A failed call and an empty answer are treated alike: UNIT is then the one method
            // offered.
            if (!rows || rows->rowCount() == 0) {
                cboBillingMethod->addItem(QStringLiteral("UNIT"));
            } else {
                for (int r = 0; r < rows->rowCount(); ++r) {
                    const QString method = rows->text(r, u"billing_method").trimmed();
                    // A method that comes back on several rows is listed once: rows AREA, AREA,
                    // VOLUME give two entries.
                    if (cboBillingMethod->findText(method) < 0)
                        cboBillingMethod->addItem(method);
                }
            }
        }
    });
    if (serviceType == kFixed)
        Set_Control_Enabled(cboBillingMethod, false);
    // Done after the quiet fill, so a list with entries runs cboBillingMethod_Click here. An empty
    // list stays at -1 and signals nothing.
    selectFirst(cboBillingMethod);
}

// Brings the boxes to the state that belongs to the service type shown. It overwrites the
// dependent lists, so values that are to be kept must be set after it, as grdService_Click does.
void QuotationLinesPage::Apply_Service_Type_Rules()
{
    // Without a quotation number nothing changes: the boxes and Current_Service_Type stay as they
    // were.
    if (m_form->quotationNo().isEmpty())
        return;
    // Must be set before the billing methods are loaded: selecting the first one runs
    // cboBillingMethod_Click, which asks the database for units by this type.
    Current_Service_Type = cboServiceType->currentText().trimmed();
    const QString type = Current_Service_Type;
    auto *rates = m_form->ratesPage();

    // From here to the rates call the boxes go to one common starting state, whatever the type
    // before left behind. The branches below then change only what differs for the new type.
    selectFirst(cboFreeMethod);
    emptyCombo(cboWhseTask);
    emptyCombo(cboBillingPeriod);
    emptyCombo(cboCalculation);
    plainEnabled(cboCalculation, true);
    Set_Control_Enabled(cboWhseTask, false);
    Set_Control_Enabled(cboBillingPeriod, true);
    Set_Control_Enabled(cboBillingMethod, true);
    Set_Control_Enabled(cboFreeMethod, false);
    Set_Control_Enabled(txtFreeDay, false);
    Set_Control_Enabled(cboNextComputeDate, true);
    lblCharge->setText(QStringLiteral("Minimum Charge"));
    Set_Control_Enabled(txtMinCharge, true);
    Set_Control_Enabled(txtMinStorageDay, false);
    selectFirst(cboTrxDateType);
    Set_Control_Enabled(cboTrxDateType, false, 1);
    Load_Billing_Method_Combo(type);
    emptyCombo(cboNextComputeDate);
    rates->applyServiceType(type);

    // For example, TRANSPORT loses the calculation method, the billing period and the minimum
    // charge, while STORAGE keeps all three and gains the free days option. A type outside these
    // six keeps the starting state.
    const bool adhoc = type == kAdhoc, fixedOrFlat = type == kFixed || type == kFlat, transport = type == kTransport,
               system = type == kSystem, storage = type == kStorage;
    if (adhoc || fixedOrFlat || transport)
        plainEnabled(cboCalculation, false);
    if (fixedOrFlat || transport)
        emptyCombo(cboCalculation);
    if (adhoc || transport) {
        Set_Control_Enabled(cboBillingPeriod, false);
    } else if (fixedOrFlat || storage || system) {
        // Filled quietly so that the period's rule waits for the selection at the end of this
        // method, when the other boxes are settled.
        fillQuietly(cboBillingPeriod, [this, system] {
            Load_Parameter_Combo(cboBillingPeriod, QStringLiteral("Bill Period"), false);
            // SYSTEM services are not offered these two periods. The test of the index passes over
            // a code that the parameter list does not contain.
            if (system) {
                for (const QString &code : {QStringLiteral("AWEEKLY"), QStringLiteral("AMONTHLY")}) {
                    const int at = cboBillingPeriod->findText(code);
                    if (at >= 0)
                        cboBillingPeriod->removeItem(at);
                }
            }
        });
    }
    if (adhoc)
        Set_Control_Enabled(cboNextComputeDate, false);
    Set_Control_Enabled(cboTrxDateType, adhoc || transport || system || storage, (adhoc || transport || system || storage) ? 0 : 1);
    if (fixedOrFlat || transport)
        Set_Control_Enabled(txtMinCharge, false);
    if (storage) {
        Set_Control_Enabled(cboFreeMethod, true);
        // The free method was put back to its first entry above. With NA there, the free days box
        // stays off until another method is chosen.
        Set_Control_Enabled(txtFreeDay, cboFreeMethod->currentText() != u"NA");
        // The period list was just refilled with nothing selected, so this leaves the box off.
        // cboBillingPeriod_Click turns it on if the period selected below is DAILY.
        Set_Control_Enabled(txtMinStorageDay, cboBillingPeriod->currentText() == u"DAILY");
    }
    if (system) {
        Set_Control_Enabled(cboWhseTask, true);
        fillQuietly(cboWhseTask, [this] { Load_Generic_Combo(cboWhseTask, QStringLiteral("task_type"), QStringLiteral("task_priority")); });
    }

    // Run by hand for two reasons. An empty method list signals nothing, so the units of the type
    // before would remain. And for SYSTEM the task box has just been enabled, while a first method
    // such as ORDERLINE must disable it again.
    cboBillingMethod_Click();
    // Runs cboBillingPeriod_Click when there are periods, which settles the next computation,
    // pro-rate and minimum storage boxes. ADHOC and TRANSPORT have no periods and so skip that
    // rule.
    selectFirst(cboBillingPeriod);
}

// Refills the units for the billing method shown and sets the warehouse task and billing factor
// boxes to match. The unit chosen before is lost, so a stored unit has to be selected after this
// has run.
void QuotationLinesPage::cboBillingMethod_Click()
{
    emptyCombo(cboUOM);
    Set_Control_Enabled(cboUOM, true);
    const QString method = cboBillingMethod->currentText().trimmed();
    // With no method the unit list stays empty but enabled, and the billing factor is not touched.
    if (method.isEmpty())
        return;
    // UNIT accepts all units. Other methods accept those the database gives for this service type
    // and method together.
    if (method == u"UNIT") {
        fillQuietly(cboUOM, [this] { Load_All_UOM_Combo(cboUOM); });
    } else {
        fillQuietly(cboUOM, [this, method] {
            const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_service_bill_uom_get"))
                                             .arg(Current_Service_Type, C)
                                             .arg(method, C));
            if (rows)
                for (int r = 0; r < rows->rowCount(); ++r)
                    cboUOM->addItem(rows->text(r, u"bill_uom").trimmed());
        });
        // Reached both when the call failed and when it gave no units: there is nothing to choose,
        // so the list is disabled.
        if (cboUOM->count() == 0)
            Set_Control_Enabled(cboUOM, false);
        if (Current_Service_Type == kSystem) {
            // These three methods take no warehouse task. The selection is dropped as well as the
            // box disabled, because the save sends the text of disabled boxes too.
            if (method == u"ORDERLINE" || method == u"DELIVERY" || method == u"RECEIPT") {
                cboWhseTask->setCurrentIndex(-1);
                Set_Control_Enabled(cboWhseTask, false);
            } else {
                Set_Control_Enabled(cboWhseTask, true);
            }
        }
    }
    selectFirst(cboUOM);
    // Only these four methods use a factor of the user's own. Going from AREA with factor 2.5 to
    // UNIT puts the factor back to 1 and locks it, while going from AREA to VOLUME keeps 2.5.
    if (method == u"AREA" || method == u"VOLUME" || method == u"WEIGHT" || method == u"REVENUE TON") {
        Set_Control_Enabled(txtBillingFactor, true);
    } else {
        txtBillingFactor->setText(QStringLiteral("1"));
        Set_Control_Enabled(txtBillingFactor, false);
    }
}

void QuotationLinesPage::cboBillingPeriod_Click()
{
    const QString period = cboBillingPeriod->currentText().trimmed();
    // Periods whose code starts with A, such as AWEEKLY and AMONTHLY, take no next computation
    // date from the user.
    plainEnabled(cboNextComputeDate, !period.startsWith(u'A'));
    const bool monthly = period == u"MONTHLY";
    // Only MONTHLY can be pro-rated; AMONTHLY does not count as such. For other periods the choice
    // goes back to NA, since a disabled box is still saved.
    plainEnabled(cboProRate, monthly);
    if (!monthly)
        Find_In_List(QStringLiteral("NA"), cboProRate);
    // Both conditions are needed: DAILY under FIXED leaves the box disabled, and so does MONTHLY
    // under STORAGE.
    Set_Control_Enabled(txtMinStorageDay, period == u"DAILY" && cboServiceType->currentText().trimmed() == kStorage);
}

void QuotationLinesPage::cboFreeMethod_Click()
{
    const bool none = cboFreeMethod->currentText().trimmed() == u"NA";
    // The number is removed along with the method, or a disabled box would still send its old free
    // days on save.
    if (none)
        txtFreeDay->clear();
    Set_Control_Enabled(txtFreeDay, !none);
}

void QuotationLinesPage::cboWhseTask_Click()
{
    // For other service types Apply_Service_Type_Rules alone decides whether free days are
    // allowed.
    if (cboServiceType->currentText().trimmed() != kSystem)
        return;
    const QString task = cboWhseTask->currentText().trimmed();
    // Among the SYSTEM tasks only these two may have free days. Any other task puts the method
    // back to its first entry, whose rule clears the number of days.
    if (task == u"CHECK IN" || task == u"PUT AWAY") {
        Set_Control_Enabled(cboFreeMethod, true);
    } else {
        selectFirst(cboFreeMethod);
        Set_Control_Enabled(cboFreeMethod, false);
    }
}

void QuotationLinesPage::txtBillingFactor_LostFocus()
{
    // A factor of 0.5 passes; 0 or -2 is refused, replaced by 1, and the focus returns to the box.
    if (To_Decimal(txtBillingFactor->text()) > Decimal())
        return;
    askBox(QStringLiteral("Billing Factor CANNOT be ZERO or NEGATIVE"), Msg::Critical);
    txtBillingFactor->setText(QStringLiteral("1"));
    Set_Focus_Safe(txtBillingFactor);
}

void QuotationLinesPage::txtWorkUnit_LostFocus()
{
    txtWorkUnit->setText(typedNumberShown(txtWorkUnit->text()));
}

// ------------------------------------------------------------ lines

void QuotationLinesPage::emptyQuotationGrid() { grdService->setRows(1); }

// Reads the list again. A line number of 1 or more is also looked up and loaded into the boxes;
// with a lower one only the list is refreshed.
void QuotationLinesPage::Load_Quotation_Grid(int lineNo)
{
    // Remembered before the rows are dropped, so that the list does not jump back to the top after
    // a refresh.
    const int top = grdService->TopRow();
    // Keeps the heading row only. This comes before the company test, so without a company the
    // list ends up empty rather than out of date.
    grdService->setRows(1);
    if (m_form->company().isEmpty())
        return;
    Load_Grid(grdService, Procedure_Call_Text(QStringLiteral("acc_service_quotation_detail_get"))
                              .arg(m_form->company(), C)
                              .arg(m_form->client(), C)
                              .arg(m_form->quotationNo(), C));
    // The old position is restored only if it still exists: with top row 12 and 9 rows left after
    // the reload, the grid stays where the load put it.
    if (grdService->Rows() > 1 && top > 1 && top < grdService->Rows())
        grdService->setTopRow(top);
    if (lineNo < 1)
        return;
    grdService->setCol(0);
    for (int r = 1; r < grdService->Rows(); ++r) {
        if (To_Number(grdService->TextMatrix(r, 0)) == lineNo) {
            grdService->setRow(r);
            // Called directly so that the line is loaded just as after a click by the user. If no
            // row has the number, the boxes keep what they showed.
            grdService_Click();
            return;
        }
    }
}

// Loads the grid's current line into the boxes. It reads the full record from the database, since
// the grid serves only to give the line number.
void QuotationLinesPage::grdService_Click()
{
    // Nothing to load when only the headings are there or the heading row is the current one.
    if (grdService->Rows() < 2 || grdService->Row() < 1)
        return;
    // The row highlighted before is passed in and the new one kept, so the next click knows which
    // row to release.
    Selected_Service_Row = Highlight_Grid_Row(Selected_Service_Row, grdService);
    // Set before the query, which takes the line number from this box.
    txtLineNo->setText(grdService->TextMatrix(grdService->Row(), 0));
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_service_quotation_detail_line_get"))
                                     .arg(m_form->company(), C)
                                     .arg(m_form->client(), C)
                                     .arg(m_form->quotationNo(), C)
                                     .arg(txtLineNo, TypeCode::N));
    // A line gone since the list was read leaves nothing of the line before
    // under its number: the fields stand ready for a new line.
    if (!documentFound(rows, nullptr, QString(), [this] { Clear_Service_Line(); }))
        return;
    auto col = [&rows](const char16_t *name) { return rows->text(0, QStringView(name)); };
    auto *rates = m_form->ratesPage();
    Set_Combo_Text(cboServiceType, col(u"bill_type"));
    // Has to follow the service type and come before the values below, because it empties or
    // refills the lists they are selected in and resets several boxes.
    Apply_Service_Type_Rules();
    setOnlyItem(cboBillCode, col(u"bill_code"));
    txtBillingFactor->setText(col(u"billing_factor"));
    txtMinCharge->setText(col(u"min_charge"));
    lblDescription->setText(col(u"trx_descr"));
    txtDescription->setText(col(u"Description"));
    Set_Combo_Text(cboNextComputeDate, shownDate(col(u"next_compute")));
    txtMinStorageDay->setText(col(u"min_storage_day"));
    setControlText(cboShipMode, col(u"ship_mode"));
    setControlText(cboRegion, col(u"region"));
    setControlText(cboTaxType, col(u"tax_type"));
    txtWorkUnit->setText(col(u"work_unit"));
    Set_Combo_Text(cboWhseCostGroup, col(u"whse_cost_group"));
    // The line's stored surcharge flag is shown with the line.
    chkSurcharge->setChecked(col(u"surcharge") == u"Y");
    rates->Load_Tier_From_Combo();
    rates->Load_Rate_Grid();
    Set_Combo_Text(cboCalculation, col(u"calculate_method"));
    setOnlyItem(cboBillingGroup, col(u"billing_group"));
    // Selecting an entry can run its rule, so the order counts. The period comes before the
    // pro-rate method, which its rule may set to NA; the billing method before the task and the
    // unit, which its rule may clear or refill; the task before the free method, which its rule
    // may reset; and the free method before the free days, which NA clears.
    Find_In_List(col(u"billing_period"), cboBillingPeriod);
    Find_In_List(col(u"billing_method"), cboBillingMethod);
    Find_In_List(col(u"trx_date_type"), cboTrxDateType);
    Find_In_List(col(u"whse_task"), cboWhseTask);
    Find_In_List(col(u"billing_uom"), cboUOM);
    Find_In_List(col(u"prorate_method"), cboProRate);
    Find_In_List(col(u"free_method"), cboFreeMethod);
    txtFreeDay->setText(col(u"free_period"));
    Find_In_List(col(u"rate_method"), cboRateMethod);
    Find_In_List(col(u"min_charge_option"), cboMinChargeOption);
    // A line without a grade leaves the grade selected on the rates page as it is.
    if (!col(u"grade_type").trimmed().isEmpty())
        rates->selectGrade(col(u"grade_type"));
    // The service type of a stored line cannot be changed. Clear_Service_Line unlocks the box for
    // a new one.
    plainEnabled(cboServiceType, txtLineNo->text().trimmed().isEmpty());
    rates->Clear_Rate_Tier();
    Set_Focus_Safe(txtDescription);
}

// Sends the boxes as one line to the database, for a new line with an empty line number. If a
// number is not valid, or the database refuses, the typed values stay in the boxes to be
// corrected.
void QuotationLinesPage::Save_Service_Line()
{
    if (!numberBoxesValid({txtMinCharge, txtFreeDay, txtBillingFactor, txtMinStorageDay, txtWorkUnit}))
        return;
    m_form->ratesPage()->dropPriceTypeWithoutPercent();
    // An empty date is sent as a null value instead of being converted by boxDate.
    const QString nextCompute = cboNextComputeDate->currentText().trimmed();
    // The values are given by position, without names, so their order must match the procedure's
    // parameters. Disabled boxes are included, which is why the rules reset a box when they switch
    // it off. The service type sent is the one the rules were last applied for.
    const QString call = Procedure_Call_Text(QStringLiteral("acc_service_quotation_detail_update2"))
                             .arg(signedOnUserId(), C)
                             .arg(m_form->company(), C)
                             .arg(m_form->client(), C)
                             .arg(m_form->quotationNo(), C)
                             .arg(txtLineNo, TypeCode::N)
                             .arg(cboBillingGroup->currentText(), C)
                             .arg(cboBillCode->currentText(), C)
                             .arg(txtDescription->text(), C)
                             .arg(cboBillingPeriod->currentText(), C)
                             .arg(cboBillingMethod->currentText(), C)
                             .arg(cboUOM->currentText(), C)
                             .arg(txtMinCharge, TypeCode::N)
                             .arg(cboFreeMethod->currentText(), C)
                             .arg(txtFreeDay, TypeCode::N)
                             .arg(txtBillingFactor, TypeCode::N)
                             .arg(Current_Service_Type, C)
                             .arg(cboWhseTask->currentText(), C)
                             .arg(cboCalculation->currentText(), C)
                             .arg(cboTrxDateType->currentText(), C)
                             .arg(nextCompute.isEmpty() ? QVariant() : QVariant(boxDate(nextCompute)), TypeCode::DATE)
                             .arg(cboProRate->currentText(), C)
                             .arg(cboRateMethod->currentText(), C)
                             .arg(txtMinStorageDay, TypeCode::N)
                             .arg(cboMinChargeOption->currentText(), C)
                             .arg(cboShipMode->currentText(), C)
                             .arg(cboRegion->currentText(), C)
                             .arg(cboTaxType->currentText(), C)
                             .arg(txtWorkUnit, TypeCode::N)
                             .arg(cboWhseCostGroup->currentText(), C)
                             .arg(To_Yes_No(chkSurcharge->isChecked()), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    // No answer at all gets a general message, while a status other than 0 shows the database's
    // own texts. Both leave before anything is reloaded.
    if (!answer.answered) {
        Show_Message(QStringLiteral("Service line not saved."), QString(), Msg::Critical);
        return;
    }
    if (answer.SQLstatus != 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    auto *rates = m_form->ratesPage();
    // The number comes from the answer because a new line has none in its box. An answer without a
    // usable number converts to 0, which refreshes the list and selects nothing.
    Load_Quotation_Grid(answer.text(u"Line_No").toInt());
    // The rates are read here too, because Load_Quotation_Grid loads them only when it finds the
    // line.
    rates->Clear_Rate_Tier();
    rates->Load_Rate_Grid();
    rates->Load_Tier_From_Combo();
}

// Makes the boxes ready for a new line. It also runs when the line clicked is no longer in the
// database, so it must leave nothing of an earlier line behind.
void QuotationLinesPage::Clear_Service_Line()
{
    txtLineNo->clear();
    cboBillCode->setCurrentIndex(-1);
    emptyCombo(cboBillCode);
    lblDescription->setText(Translate(QStringLiteral("Service Description")));
    txtDescription->clear();
    if (cboBillingMethod->isEnabled())
        cboBillingMethod->setCurrentIndex(-1);
    if (cboUOM->isEnabled())
        cboUOM->setCurrentIndex(-1);
    // An index of -1 does not run the task's rule, so the free method is put back separately
    // below.
    cboWhseTask->setCurrentIndex(-1);
    txtFreeDay->clear();
    txtBillingFactor->setText(QStringLiteral("1"));
    selectFirst(cboFreeMethod);
    cboBillingPeriod->setCurrentIndex(-1);
    emptyCombo(cboCalculation);
    m_form->ratesPage()->emptyRateGrid();
    m_form->ratesPage()->selectFirstGrade();
    emptyCombo(cboShipMode);
    emptyCombo(cboRegion);
    cboMinChargeOption->setCurrentIndex(-1);
    // A new line starts without the previous line's billing group, tax type
    // and surcharge.
    emptyCombo(cboBillingGroup);
    emptyCombo(cboTaxType);
    chkSurcharge->setChecked(false);
    // The service type of the line before is carried over to the new one. ADHOC is filled in only
    // when the box is empty, so that the rules have a type to work with.
    if (cboServiceType->currentText().trimmed().isEmpty())
        Set_Combo_Text(cboServiceType, kAdhoc);
    // Follows the service type, which it reads, and selects the first billing method and period
    // again where the type has any. The defaults set below come after it.
    Apply_Service_Type_Rules();
    // The rules do not touch this box themselves, and loading a stored line locked it.
    plainEnabled(cboServiceType, true);
    txtMinStorageDay->clear();
    selectFirst(cboRateMethod);
    txtMinCharge->clear();
    // A new line starts with one work unit, not with an empty box.
    txtWorkUnit->setText(QStringLiteral("1"));
    emptyCombo(cboWhseCostGroup);
    m_form->ratesPage()->Clear_Rate_Tier();
}

} // namespace wms

#include "moc_QuotationLinesPage.cpp"
