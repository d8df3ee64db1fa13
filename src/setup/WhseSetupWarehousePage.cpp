// The WAREHOUSE page: the facility record.
#include "setup/WhseSetupWarehousePage.h"

#include "setup/frmWhseSetup.h"
#include "core/NumberBox.h"
#include "core/ScreenFramework.h"
#include "setup/WhseSetupStationPage.h"
#include "setup/WhseSetupAislePage.h"

#include "setup/LayoutRules.h"
#include "core/ScreenKit.h"
#include "core/Choosers.h"

#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

// The key of m_shown is the code in the screen's shared warehouse box, read each time a callback
// runs. Its load callback is getRecord rather than Get_Warehouse, so a code that cannot be read is
// reported and the screen cleared.
WhseSetupWarehousePage::WhseSetupWarehousePage(frmWhseSetup *form)
    : WhseSetupPage(form, QStringLiteral("WAREHOUSE"))
    , m_shown(QStringLiteral("Warehouse"), [this] { return whseBox()->text(); },
              [this] { return anyRow(QStringLiteral("exec get_warehouse ") + SQL_Value(whseBox()->text(), C)); },
              [this] { getRecord(); })
{
    fraWarehouse = makeNamed<QGroupBox>(form, "fraWarehouse");
    fraWarehouse->setTitle(QStringLiteral("Facility Configuration"));
    fraAddress = makeNamed<QGroupBox>(fraWarehouse, "fraAddress");

    txtAddress = makeLineEdit(fraAddress, "txtAddress", 0, QStringLiteral("Street 1 - Block/House Number, Street, Unit #"));
    txtBuilding = makeLineEdit(fraAddress, "txtBuilding", 0, QStringLiteral("Street 2 - Building Name"));
    txtStreet3 = makeLineEdit(fraAddress, "txtStreet3", 0, QStringLiteral("Street 3"));
    txtTown = makeLineEdit(fraAddress, "txtTown", 0, QStringLiteral("Street 4 - Town / City"));
    cboState = makeCombo(fraAddress, "cboState");
    cboCountry = makeCombo(fraAddress, "cboCountry");
    txtPostCode = makeLineEdit(fraAddress, "txtPostCode", 0, QStringLiteral("Postal / Zip Code"));
    txtPhone = makeLineEdit(fraAddress, "txtPhone", 0, QStringLiteral("Contact Number"));
    txtFax = makeLineEdit(fraAddress, "txtFax", 0, QStringLiteral("Fax Number"));
    auto *address = new QGridLayout(fraAddress);
    addField(address, 0, 0, QStringLiteral("Address"), txtAddress, 2);
    addField(address, 1, 0, QString(), txtBuilding, 2);
    addField(address, 2, 0, QString(), txtStreet3, 2);
    addField(address, 3, 0, QString(), txtTown, 2);
    addField(address, 4, 0, QStringLiteral("State"), cboState);
    addField(address, 4, 1, QStringLiteral("Country"), cboCountry);
    addField(address, 5, 0, QStringLiteral("Postal Code"), txtPostCode);
    addField(address, 5, 1, QStringLiteral("Telephone"), txtPhone);
    addField(address, 6, 0, QStringLiteral("Fascimile"), txtFax);

    cboSeqGroup = makeCombo(fraWarehouse, "cboSeqGroup", true, QStringLiteral("Default Warehouse Level Document Reference Series"));
    chkCheckDigit = makeNamed<QCheckBox>(fraWarehouse, "chkCheckDigit");
    chkCheckDigit->setText(QStringLiteral("Check Digit"));
    chkCheckDigit->setToolTip(QStringLiteral("Tick if Location Check Digit Validation is Required"));
    chkAutoZone = makeNamed<QCheckBox>(fraWarehouse, "chkAutoZone");
    chkAutoZone->setText(QStringLiteral("Auto Zone"));
    chkAutoZone->setToolTip(QStringLiteral("Tick i Putaway is to based Pick movements"));
    chkPalletMergePrompt = makeNamed<QCheckBox>(fraWarehouse, "chkPalletMergePrompt");
    chkPalletMergePrompt->setText(QStringLiteral("Pallet Merge"));
    chkPalletMergePrompt->setToolTip(QStringLiteral("Prompt on RF to merge Pallet if Location already occupied"));
    cboStatus = makeCombo(fraWarehouse, "cboStatus");
    txtHostWhse = makeLineEdit(fraWarehouse, "txtHostWhse", 0, QStringLiteral("Host System Warehouse ID - For Interface Only"));
    txtRemark = makeLineEdit(fraWarehouse, "txtRemark", 0, QStringLiteral("Description / Remark"));
    txtArea = makeLineEdit(fraWarehouse, "txtArea", 0, QStringLiteral("Warehouse Area (SQM)"));
    takeNumbersOnly(txtArea);
    cboWalkSeq = makeCombo(fraWarehouse, "cboWalkSeq");
    cboPrinter = makeCombo(fraWarehouse, "cboPrinter", true, QStringLiteral("Default printer use by Print Queue"));
    txtGS1country = makeLineEdit(fraWarehouse, "txtGS1country", 0, QStringLiteral("GSI Country Code"));
    takeNumbersOnly(txtGS1country);
    txtGS1Company = makeLineEdit(fraWarehouse, "txtGS1Company", 0, QStringLiteral("GSI Company Code"));
    takeNumbersOnly(txtGS1Company);
    txtLastSSCC = makeLineEdit(fraWarehouse, "txtLastSSCC", 0, QStringLiteral("Last SSCC Number"));
    takeNumbersOnly(txtLastSSCC);
    txtNumLocation = makeLineEdit(fraWarehouse, "txtNumLocation", 0, QStringLiteral("Warehouse Locations Total"));
    txtNumPallet = makeLineEdit(fraWarehouse, "txtNumPallet", 0, QStringLiteral("Warehouse Pallets Capacity"));
    // Both totals are for display: they are filled from the record, and Update_Warehouse does not
    // send them.
    makeReadOnly(txtNumLocation);
    makeReadOnly(txtNumPallet);

    auto *grid = new QGridLayout(fraWarehouse);
    // The address frame covers rows 0 to 7 of the first two columns, which is why the tick boxes
    // start in row 8 beneath it. Adding address lines does not move them, as the frame has its own
    // layout.
    grid->addWidget(fraAddress, 0, 0, 8, 2);
    addField(grid, 0, 1, QStringLiteral("Document Ref"), cboSeqGroup);
    addField(grid, 1, 1, QStringLiteral("Status"), cboStatus);
    addField(grid, 2, 1, QStringLiteral("Host Warehouse"), txtHostWhse);
    addField(grid, 3, 1, QStringLiteral("Remark"), txtRemark);
    addField(grid, 4, 1, QStringLiteral("Area"), txtArea);
    addField(grid, 5, 1, QStringLiteral("Walk Orders"), cboWalkSeq);
    addField(grid, 6, 1, QStringLiteral("Default Report Printer"), cboPrinter);
    addField(grid, 7, 1, QStringLiteral("GS1 Company Code"), txtGS1country);
    addField(grid, 8, 1, QString(), txtGS1Company);
    addField(grid, 9, 1, QStringLiteral("Last Number"), txtLastSSCC);
    addField(grid, 10, 1, QStringLiteral("Locations"), txtNumLocation);
    addField(grid, 11, 1, QStringLiteral("Pallets"), txtNumPallet);
    grid->addWidget(chkCheckDigit, 8, 0);
    grid->addWidget(chkAutoZone, 9, 0);
    grid->addWidget(chkPalletMergePrompt, 10, 0);

    // Get_Warehouse fills these controls by column name and Clear_Warehouse empties them together.
    // Description and warehouse_cfg are not bound, because one goes to a box the screen holds and
    // the other has to be split into three ticks.
    m_fields.bind(cboStatus, QStringLiteral("Status"))
        .bind(txtAddress, QStringLiteral("address"))
        .bind(txtBuilding, QStringLiteral("Building"))
        .bind(txtStreet3, QStringLiteral("Street3"))
        .bind(txtTown, QStringLiteral("Town"))
        .bind(cboState, QStringLiteral("State"))
        .bind(cboCountry, QStringLiteral("Country"))
        .bind(txtFax, QStringLiteral("fax"))
        .bind(txtPhone, QStringLiteral("Phone"))
        .bind(txtPostCode, QStringLiteral("post_code"))
        .bind(cboSeqGroup, QStringLiteral("seq_group"))
        .bind(txtHostWhse, QStringLiteral("host_whse"))
        .bind(txtRemark, QStringLiteral("Remark"))
        .bind(txtArea, QStringLiteral("warehouse_area"))
        .bind(txtNumLocation, QStringLiteral("num_location"))
        .bind(txtNumPallet, QStringLiteral("num_pallet"))
        .bind(cboWalkSeq, QStringLiteral("walk_seq"))
        .bind(cboPrinter, QStringLiteral("Report_Printer"))
        .bind(txtGS1country, QStringLiteral("gs1_country"))
        .bind(txtGS1Company, QStringLiteral("gs1_company"))
        .bind(txtLastSSCC, QStringLiteral("last_sscc"));

    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    // The country and state are read when the list opens, so the lookup gets the country shown at
    // that moment, even one not yet saved.
    cboState->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("COUNTRY_STATE"), cboState, {cboCountry->currentText(), cboState->currentText()});
    };
    cboSeqGroup->onDropDown = [this] { Select_Parameter(QStringLiteral("SEQ_GROUP"), cboSeqGroup); };
    cboWalkSeq->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("PARAMETER"), cboWalkSeq, {QStringLiteral("PICK SEQUENCE")});
    };
    cboStatus->onDropDown = [this] { Popup_Select_Row(QStringLiteral("APP_STATUS"), cboStatus, {QStringLiteral("ENTITY")}); };
    cboPrinter->onDropDown = [this] {
        // A cancelled printer dialog keeps the printer shown.
        if (const QString printer = choosePrinterName(m_form); !printer.isEmpty())
            Set_Combo_Text(cboPrinter, printer);
    };
}

// Column 0 of the answer must hold the warehouse code, since rowClicked takes it from there.
void WhseSetupWarehousePage::Load_Warehouse_List()
{
    Load_Grid(list(), Procedure_Call_Text(QStringLiteral("get_facility_type")).arg(QStringLiteral("WAREHOUSE"), C));
}

// Answers from the tick box and not from warehouse_cfg, so a tick changed but not yet saved
// already counts.
bool WhseSetupWarehousePage::checkDigitsUsed() const
{
    return chkCheckDigit->isChecked();
}

// Reads the warehouse named in the shared code box and returns whether it was found. It shows no
// message itself, which leaves each caller to decide: getRecord reports a failure, rowClicked does
// not. A blank code returns false before anything is read or changed.
bool WhseSetupWarehousePage::Get_Warehouse()
{
    if (!Has_Text(whseBox()->text()))
        return false;
    // SQL_Value turns the typed code into a value for the statement. The constructor's
    // stored-record check builds the same statement, so both must be changed together.
    auto rows = ExecuteSQL(QStringLiteral("exec get_warehouse ") + SQL_Value(whseBox()->text(), C));
    // A missing result is tested before its rows are counted. In either case the shown key is
    // forgotten, so that the page no longer counts the earlier warehouse as the one on display;
    // the fields themselves stay as they were.
    if (!rows || rows->rowCount() == 0) {
        m_shown.forget();
        return false;
    }
    // From here on the code in the box counts as the record shown, so saving it again raises no
    // question about overwriting.
    m_shown.loaded();
    const ResultSet &r = *rows;
    // These code lists show only the stored value, as a pick refills them.
    for (QComboBox *combo : {static_cast<QComboBox *>(cboStatus), static_cast<QComboBox *>(cboWalkSeq),
                             static_cast<QComboBox *>(cboPrinter)})
        clearList(combo);
    m_fields.load(r);
    descriptionBox()->setText(r.text(0, u"Description"));
    warehouse_cfg = r.text(0, u"warehouse_cfg");
    // The three flags come in a fixed order: check digit, auto zone, pallet merge.
    // Update_Warehouse passes the ticks to warehouseFlagText in that same order, and changing one
    // side alone would store a tick under another one's meaning.
    const auto flags = setup::warehouseFlags(warehouse_cfg);
    chkCheckDigit->setChecked(flags[0]);
    chkAutoZone->setChecked(flags[1]);
    chkPalletMergePrompt->setChecked(flags[2]);
    return true;
}

// Checks the figures first, then whether the typed code may be saved, and sends the record only
// after both. When the user declines to overwrite another stored warehouse, saveDeclined tells the
// screen not to read the list again, so the typed values stay.
void WhseSetupWarehousePage::Update_Warehouse()
{
    if (!numberBoxesValid({txtArea, txtGS1country, txtGS1Company, txtLastSSCC}))
        return;
    if (!m_shown.maySave()) {
        saveDeclined = true;
        return;
    }
    // The configuration text is built anew from the three ticks on each save; the text read
    // earlier is replaced, not edited.
    warehouse_cfg = setup::warehouseFlagText(chkCheckDigit->isChecked(), chkAutoZone->isChecked(),
                                             chkPalletMergePrompt->isChecked());
    // The values go by position, so a new one must be placed where the procedure expects it. The
    // fixed word WAREHOUSE is the same type Load_Warehouse_List asks for when it reads the list.
    const QString call = Procedure_Call_Text(QStringLiteral("warehouses_update"))
                             .arg(Current_Login()->User_ID, C)
                             .arg(whseBox()->text(), C)
                             .arg(QStringLiteral("WAREHOUSE"), C)
                             .arg(descriptionBox()->text(), C)
                             .arg(txtAddress->text(), C)
                             .arg(txtBuilding->text(), C)
                             .arg(cboCountry->currentText(), C)
                             .arg(txtPostCode->text(), C)
                             .arg(txtPhone->text(), C)
                             .arg(txtFax->text(), C)
                             .arg(cboSeqGroup->currentText(), C)
                             .arg(warehouse_cfg, C)
                             .arg(cboStatus->currentText(), C)
                             .arg(txtHostWhse->text(), C)
                             .arg(txtStreet3->text(), C)
                             .arg(txtTown->text(), C)
                             .arg(cboState->currentText(), C)
                             .arg(txtRemark->text(), C)
                             .arg(txtArea->text(), N)
                             .arg(cboWalkSeq->currentText(), N)
                             .arg(cboPrinter->currentText(), C)
                             .arg(txtGS1country->text(), N)
                             .arg(txtGS1Company->text(), N)
                             .arg(txtLastSSCC->text(), N);
    // The shown key moves to the saved code only when the call succeeds; after a failure the page
    // still counts the earlier record as the one shown.
    if (Run_Procedure(call, true))
        m_shown.loaded();
}

void WhseSetupWarehousePage::Delete_Warehouse()
{
    // Deleting a warehouse removes everything in it: only users whose access
    // level reaches the configured one may do it.
    const int level = Read_System_Config(QStringLiteral("WAREHOUSE_DELETE_LEVEL"), 50);
    // The limit itself is enough: with a level of 50, a user at 49 is refused and one at 50 goes
    // on. The test comes before the question, so a refused user is never asked to confirm.
    if (Current_Login()->AccessLvl < level) {
        Show_Message(QStringLiteral("Error! Your access level does not allow deleting a warehouse."),
                     QStringLiteral("Access level %1 or above is required.").arg(level), Msg::Critical);
        return;
    }
    const QString question = Translate(QStringLiteral("Deleting Warehouse also DELETE all related data.")) + u'\r'
                             + Translate(QStringLiteral("And it would take some times.")) + u'\r' + u'\r'
                             + Translate(QStringLiteral("NO REVERSAL IS POSSIBLE. Proceed?"));
    // Only an explicit Yes goes on. No is the default button, so Enter alone leaves the warehouse
    // in place.
    if (askBox(question, Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    // Waiting events are handled between the answer and the long-running call; if this reports
    // false, the method ends with nothing sent.
    if (!letEventsRun(this))
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("warehouses_delete"))
                      .arg(whseBox()->text(), C)
                      .arg(Current_Login()->User_ID, C),
                  false);
}

// Brings the page to the state for entering a new warehouse. Besides the bound fields it has to
// reset by hand what m_fields does not cover: the two boxes held by the screen, the three ticks
// and the configuration text.
void WhseSetupWarehousePage::Clear_Warehouse()
{
    whseBox()->clear();
    descriptionBox()->clear();
    m_fields.clear();
    chkCheckDigit->setChecked(false);
    chkAutoZone->setChecked(false);
    chkPalletMergePrompt->setChecked(false);
    warehouse_cfg.clear();
    // The status box is a bound field too, so ACTIVE has to be set after m_fields.clear(), or a
    // new warehouse would start without a status.
    Set_Combo_Text(cboStatus, QStringLiteral("ACTIVE"));
    // With no key remembered, the next code typed is not taken for the warehouse that was shown
    // before.
    m_shown.forget();
}

// ---- the page in front ---------------------------------------------------------

QWidget *WhseSetupWarehousePage::frame() const { return fraWarehouse; }

// Only lays out the shared list for this page; its rows are read separately through loadList.
void WhseSetupWarehousePage::showPage() { Setup_Gridbox(QStringLiteral("WHSESETUP"), 1, list()); }

void WhseSetupWarehousePage::loadList() { Load_Warehouse_List(); }

// The load used when a typed code has to be a stored one. A blank or unknown code gives the
// message, and the whole screen is then cleared so that no fields of another warehouse stay beside
// it.
void WhseSetupWarehousePage::getRecord()
{
    if (!Get_Warehouse()) {
        Show_Message(QStringLiteral("Error! Invalid Warehouse."), {}, Msg::Critical);
        m_form->cmdClear();
    }
}

void WhseSetupWarehousePage::saveRecord() { Update_Warehouse(); }

void WhseSetupWarehousePage::deleteRecord() { Delete_Warehouse(); }

// Reaches the aisle and station pages through the form, so both must exist before a clear can be
// handled. It calls their field-clearing methods directly, because the screen's clear command goes
// to the page in front alone.
void WhseSetupWarehousePage::clearRecord()
{
    // A new warehouse leaves nothing of the previous one's aisle or station.
    m_form->aislePage->Clear_Aisle_Fields();
    m_form->stationPage->Clear_Station();
    Clear_Warehouse();
}

// The code box must be filled before Get_Warehouse runs, as that method takes its key from the box
// and not from the row. The same code goes to the box over the zoning map, so both name one
// warehouse.
void WhseSetupWarehousePage::rowClicked(int row)
{
    const QString code = list()->TextMatrix(row, 0);
    whseBox()->setText(code);
    selectedWhseBox()->setText(code);
    Get_Warehouse();
    // Comes last, once the chosen code and its record are in place on the screen.
    m_form->readAisleDigitLimit();
}

} // namespace wms


#include "moc_WhseSetupWarehousePage.cpp"
