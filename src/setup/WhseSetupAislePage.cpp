// The LOC_SETUP page: aisle definitions and the generation of their locations.
#include "setup/WhseSetupAislePage.h"

#include "setup/frmWhseSetup.h"
#include "setup/WhseSetupWarehousePage.h"
#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/ScreenFramework.h"

#include "setup/LayoutRules.h"
#include "core/ScreenKit.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Decimal.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

// Builds the page on which an aisle definition is found by warehouse, aisle and start bay. Most
// boxes are bound in m_fields to result columns, and that one table serves loading, clearing and
// saving. The aisle, the start bay, the two check boxes and the physical volume stay outside it,
// so each method that loads, clears or saves a record handles them by hand. A new control needs
// either a binding or the same care in those methods. The warehouse is always read from the form.
WhseSetupAislePage::WhseSetupAislePage(frmWhseSetup *form)
    : WhseSetupPage(form, QStringLiteral("LOC_SETUP"))
{
    fraLocSetup = makeNamed<QGroupBox>(form, "fraLocSetup");
    fraLocSetup->setTitle(QStringLiteral("Locations Setup"));
    cboAisle = makeCombo(fraLocSetup, "cboAisle");
    upperCaseTyping(cboAisle);

    fraLocationRange = makeNamed<QGroupBox>(fraLocSetup, "fraLocationRange");
    fraLocationRange->setTitle(QStringLiteral("Location Range"));
    txtBay_Start = makeLineEdit(fraLocationRange, "txtBay_Start");
    // The number boxes are restricted as they are filled, here and below, and
    // Save_Aisle_Definition() still checks them together before it sends them as numbers.
    takeNumbersOnly(txtBay_Start);
    txtBay_End = makeLineEdit(fraLocationRange, "txtBay_End");
    takeNumbersOnly(txtBay_End);
    txtLevel_Start = makeLineEdit(fraLocationRange, "txtLevel_Start");
    takeNumbersOnly(txtLevel_Start);
    txtLevel_End = makeLineEdit(fraLocationRange, "txtLevel_End");
    takeNumbersOnly(txtLevel_End);
    txtSlot_Start = makeLineEdit(fraLocationRange, "txtSlot_Start");
    takeNumbersOnly(txtSlot_Start);
    txtSlot_End = makeLineEdit(fraLocationRange, "txtSlot_End");
    takeNumbersOnly(txtSlot_End);
    auto *range = new QGridLayout(fraLocationRange);
    range->addWidget(new QLabel(QStringLiteral("From"), fraLocationRange), 0, 1);
    range->addWidget(new QLabel(QStringLiteral("To"), fraLocationRange), 0, 2);
    const QList<std::tuple<QString, QLineEdit *, QLineEdit *>> rangeRows = {
        {QStringLiteral("Bay"), txtBay_Start, txtBay_End},
        {QStringLiteral("Level"), txtLevel_Start, txtLevel_End},
        {QStringLiteral("Slot"), txtSlot_Start, txtSlot_End}};
    // Grid row 0 holds the From and To headings, so entry i goes to row i + 1: Bay to row 1, Level
    // to row 2 and Slot to row 3.
    for (int i = 0; i < rangeRows.size(); ++i) {
        range->addWidget(new QLabel(std::get<0>(rangeRows[i]), fraLocationRange), i + 1, 0);
        range->addWidget(std::get<1>(rangeRows[i]), i + 1, 1);
        range->addWidget(std::get<2>(rangeRows[i]), i + 1, 2);
    }

    fraPhysical = makeNamed<QGroupBox>(fraLocSetup, "fraPhysical");
    fraPhysical->setTitle(QStringLiteral("Location Dimensions"));
    txtPhyHeight = makeLineEdit(fraPhysical, "txtPhyHeight");
    takeNumbersOnly(txtPhyHeight);
    txtPhyWidth = makeLineEdit(fraPhysical, "txtPhyWidth");
    takeNumbersOnly(txtPhyWidth);
    txtPhyDepth = makeLineEdit(fraPhysical, "txtPhyDepth");
    takeNumbersOnly(txtPhyDepth);
    txtUseHeight = makeLineEdit(fraPhysical, "txtUseHeight");
    takeNumbersOnly(txtUseHeight);
    txtUseWidth = makeLineEdit(fraPhysical, "txtUseWidth");
    takeNumbersOnly(txtUseWidth);
    txtUseDepth = makeLineEdit(fraPhysical, "txtUseDepth");
    takeNumbersOnly(txtUseDepth);
    // The two volumes have different sources: this one is worked out by showPhysicalVolume(),
    // while the usable one is bound to the Volume column and shows what the database returned.
    lblPhyVolume = makeLabel(fraPhysical, QString(), "lblPhyVolume");
    lblUseVolume = makeLabel(fraPhysical, QString(), "lblUseVolume");
    auto *dims = new QGridLayout(fraPhysical);
    const QStringList titles = {QStringLiteral("Height (mm)"), QStringLiteral("Width (mm)"), QStringLiteral("Depth (mm)"),
                                QStringLiteral("Volume (M3)")};
    // Column 0 is kept for the Physical and Usable captions, so Height stands in column 1 and
    // Volume in column 4. The boxes added below must keep the order of the titles.
    for (int i = 0; i < titles.size(); ++i)
        dims->addWidget(new QLabel(titles[i], fraPhysical), 0, i + 1);
    dims->addWidget(new QLabel(QStringLiteral("Physical"), fraPhysical), 1, 0);
    dims->addWidget(txtPhyHeight, 1, 1);
    dims->addWidget(txtPhyWidth, 1, 2);
    dims->addWidget(txtPhyDepth, 1, 3);
    dims->addWidget(lblPhyVolume, 1, 4);
    dims->addWidget(new QLabel(QStringLiteral("Usable"), fraPhysical), 2, 0);
    dims->addWidget(txtUseHeight, 2, 1);
    dims->addWidget(txtUseWidth, 2, 2);
    dims->addWidget(txtUseDepth, 2, 3);
    dims->addWidget(lblUseVolume, 2, 4);

    txtWeight = makeLineEdit(fraLocSetup, "txtWeight");
    takeNumbersOnly(txtWeight);
    txtPalletUnit = makeLineEdit(fraLocSetup, "txtPalletUnit");
    takeNumbersOnly(txtPalletUnit);
    txtMaxSKU = makeLineEdit(fraLocSetup, "txtMaxSKU");
    takeNumbersOnly(txtMaxSKU);
    cboStorage = makeCombo(fraLocSetup, "cboStorage");
    cboZone = makeCombo(fraLocSetup, "cboZone");
    chkBonded = makeNamed<QCheckBox>(fraLocSetup, "chkBonded");
    chkBonded->setText(QStringLiteral("Bonded"));
    chkDescend = makeNamed<QCheckBox>(fraLocSetup, "chkDescend");
    chkDescend->setText(QStringLiteral("Descending"));
    lblLocNote = makeLabel(fraLocSetup, QStringLiteral("Warning"), "lblLocNote");
    lblLocNote->setWordWrap(true);

    auto *grid = new QGridLayout(fraLocSetup);
    addField(grid, 0, 0, QStringLiteral("Aisle"), cboAisle);
    grid->addWidget(fraLocationRange, 1, 0, 3, 2);
    grid->addWidget(fraPhysical, 1, 2, 3, 4);
    addField(grid, 4, 0, QStringLiteral("Weight (kg)"), txtWeight);
    addField(grid, 4, 1, QStringLiteral("Maximum Pallets"), txtPalletUnit);
    addField(grid, 4, 2, QStringLiteral("Maximum SKU"), txtMaxSKU);
    addField(grid, 5, 0, QStringLiteral("Storage"), cboStorage);
    addField(grid, 5, 1, QStringLiteral("Zone Area"), cboZone);
    grid->addWidget(chkBonded, 5, 4);
    grid->addWidget(chkDescend, 5, 5);
    grid->addWidget(lblLocNote, 6, 0, 1, 6);

    // The column names double as the keys that Save_Aisle_Definition() reads with m_fields.text(),
    // so a name changed here must change there too. The start bay is left out because it is part
    // of the search key and has to be readable before any record is loaded.
    m_fields.bind(txtBay_End, QStringLiteral("bay_to"))
        .bind(txtLevel_Start, QStringLiteral("level_fr"))
        .bind(txtLevel_End, QStringLiteral("level_to"))
        .bind(txtSlot_Start, QStringLiteral("slot_fr"))
        .bind(txtSlot_End, QStringLiteral("slot_to"))
        .bind(txtPhyHeight, QStringLiteral("phy_height"))
        .bind(txtPhyWidth, QStringLiteral("phy_width"))
        .bind(txtPhyDepth, QStringLiteral("phy_depth"))
        .bind(txtUseHeight, QStringLiteral("Height"))
        .bind(txtUseWidth, QStringLiteral("Width"))
        .bind(txtUseDepth, QStringLiteral("Depth"))
        .bind(lblUseVolume, QStringLiteral("Volume"))
        .bind(txtWeight, QStringLiteral("max_weight"))
        .bind(txtPalletUnit, QStringLiteral("pallet_unit"))
        .bind(txtMaxSKU, QStringLiteral("multi_sku"))
        .bind(cboStorage, QStringLiteral("storage_type"))
        .bind(cboZone, QStringLiteral("Zone"));
    // storageChosen() runs only after this list returns, not when a record is loaded, so a stored
    // pallet count is not replaced by the default for its storage type.
    cboStorage->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("PARAMETER"), cboStorage, {QStringLiteral("STORAGE")});
        storageChosen();
    };
    // The warehouse is asked for on each opening, so the zones follow the form's present
    // warehouse.
    cboZone->onDropDown = [this] { Popup_Select_Row(QStringLiteral("WHSE_ZONE"), cboZone, {m_form->warehouse()}); };
    // This signal comes with every change of the text, also one made by code. Methods that set the
    // aisle themselves block it where the length check must not run.
    connect(cboAisle, &QComboBox::editTextChanged, this, [this] { cboAisle_Change(); });
}

void WhseSetupAislePage::Set_Page_Note()
{
    // The second sentence is joined from two literals before Translate() sees it, so its
    // translation has to be entered under the whole joined text, odd wording included.
    lblLocNote->setText(Translate(QStringLiteral("No check is made on created locations. "))
                        + Translate(QStringLiteral("Users have to ensure no location overlapping range ")
                                    + QStringLiteral("else overwriting of attributes will occurs.")));
}

void WhseSetupAislePage::Load_Aisle_Definition_List()
{
    // The same procedure serves the list and the single record: with the warehouse alone it fills
    // the list, and Load_Aisle_Definition() adds aisle and start bay to get one definition.
    Load_Grid(list(), Procedure_Call_Text(QStringLiteral("get_aisle_definition")).arg(m_form->warehouse(), C));
    // One row counts as an empty list, since the heading takes it; with a heading and one
    // definition Rows() is 2 and the button is enabled.
    generateButton()->setEnabled(list()->Rows() > 1);
}

// Empties the whole record, search key included. Load_Aisle_Definition() also uses it when nothing
// is found, and then puts the key back.
void WhseSetupAislePage::Clear_Aisle_Fields()
{
    cboAisle->blockSignals(true);
    cboAisle->setEditText(QString());
    // Blanking the text does not deselect the list entry, so the index is reset as well; otherwise
    // the box would look empty with an entry still current.
    cboAisle->setCurrentIndex(-1);
    cboAisle->blockSignals(false);
    // The start bay, the physical volume and the check boxes are not in m_fields, so its clear()
    // does not reach them.
    txtBay_Start->clear();
    m_fields.clear();
    lblPhyVolume->clear();
    chkBonded->setChecked(false);
    chkDescend->setChecked(false);
}

void WhseSetupAislePage::Load_Aisle_Definition()
{
    // Both parts of the key are needed; with one blank the method leaves the page as it is and
    // asks the database nothing.
    if (cboAisle->currentText().trimmed().isEmpty() || txtBay_Start->text().trimmed().isEmpty())
        return;
    // No result at all and a result without rows take the same path below: the record is emptied
    // and the typed key kept.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_aisle_definition"))
                               .arg(m_form->warehouse(), C)
                               .arg(cboAisle->currentText(), C)
                               .arg(txtBay_Start->text(), C));
    if (!rows || rows->rowCount() == 0) {
        // A row not found leaves nothing of the row before under its aisle and bay.
        const QString aisle = cboAisle->currentText(), bay = txtBay_Start->text();
        // Aisle and bay were copied first because this call wipes both boxes.
        Clear_Aisle_Fields();
        // Holds back the aisle's change signal until the end of this branch, so putting the text
        // back does not start the length check.
        const QSignalBlocker quiet(cboAisle);
        cboAisle->setEditText(aisle);
        txtBay_Start->setText(bay);
    } else {
        const ResultSet &r = *rows;
        // The lists lose what they dropped down before the record's values show.
        clearList(cboStorage);
        clearList(cboZone);
        // Loading sets the storage type and the pallet count together from the record, without
        // passing through storageChosen().
        m_fields.load(r);
        // Only an exact Y ticks Bonded and only an exact D ticks Descending; any other value
        // clears the box. Saving writes Y or N for the first through To_Yes_No() and D or A for
        // the second.
        chkBonded->setChecked(r.text(0, u"Bonded") == QLatin1String("Y"));
        chkDescend->setChecked(r.text(0, u"walk_seq") == QLatin1String("D"));
        if (r.text(0, u"Status") == QLatin1String("GENERATED"))
            titledBox(QStringLiteral("Location Matrix for selected row already created.") + u'\r' + u'\r'
                                   + QStringLiteral("Amendment not allowed."), Msg::Critical);
    }
    // Runs after either branch because no column is bound to this label; without it the label
    // would not follow the dimensions just loaded.
    showPhysicalVolume();
    generateButton()->setEnabled(list()->Rows() > 1);
}

// Works from the text in the boxes rather than from the record. By the headings the sides are in
// millimetres and the result in cubic metres, so 1200 by 1000 by 1500 gives 1.8.
void WhseSetupAislePage::showPhysicalVolume()
{
    const Decimal volume =
        cubicMetres(To_Decimal(txtPhyWidth->text()), To_Decimal(txtPhyDepth->text()), To_Decimal(txtPhyHeight->text()));
    lblPhyVolume->setText(Format_Exact_Number(volume, Program().Numeric_Format));
}

// Keeps the aisle within the form's digit limit while it is typed. With a limit of 2, "ABC" brings
// the message and is cut to "AB", while "AB" followed by a space passes because the length is
// taken after trimming.
void WhseSetupAislePage::cboAisle_Change()
{
    const QString text = cboAisle->currentText();
    const int limit = m_form->Aisle_Digit_Limit;
    if (text.trimmed().size() <= limit)
        return;
    Show_Message(QStringLiteral("Maximum number of characters should not exceed"), QString::number(limit), Msg::Critical);
    // The cut changes the text too, so without the block this handler would be entered again for
    // its own correction.
    cboAisle->blockSignals(true);
    cboAisle->setEditText(text.left(limit));
    cboAisle->blockSignals(false);
}

// Proposes the pallet count for the storage type just chosen: 1 for RACKS, 2 for DDRACKS, blank
// for others so that no earlier default is left standing. The match is exact, including case, and
// the user may still change the number.
void WhseSetupAislePage::storageChosen()
{
    const QString storage = cboStorage->currentText();
    if (storage == QLatin1String("RACKS"))
        txtPalletUnit->setText(QStringLiteral("1"));
    else if (storage == QLatin1String("DDRACKS"))
        txtPalletUnit->setText(QStringLiteral("2"));
    else
        txtPalletUnit->clear();
}

void WhseSetupAislePage::Save_Aisle_Definition()
{
    // Everything sent below as a number is checked first, so one bad box stops the save before the
    // database is called. A new numeric argument belongs in this list as well.
    if (!numberBoxesValid({txtBay_Start, txtBay_End, txtLevel_Start, txtLevel_End, txtSlot_Start, txtSlot_End,
                                  txtPhyHeight, txtPhyWidth, txtPhyDepth, txtUseHeight, txtUseWidth, txtUseDepth,
                                  txtWeight, txtMaxSKU, txtPalletUnit}))
        return;
    // Arguments go by position, and their order is not that of the bindings: here the SKU limit
    // comes before the pallet count and the zone before the storage type. The start bay is read
    // from its box as it has no binding. The last value comes from the warehouse page, so that
    // page must exist before a save. The shown volumes are not sent.
    const QString call = Procedure_Call_Text(QStringLiteral("update_location_setup2"))
                             .arg(Current_Login()->User_ID, C)
                             .arg(m_form->warehouse(), C)
                             .arg(cboAisle->currentText(), C)
                             .arg(txtBay_Start->text(), N)
                             .arg(m_fields.text(QStringLiteral("bay_to")), N)
                             .arg(m_fields.text(QStringLiteral("level_fr")), N)
                             .arg(m_fields.text(QStringLiteral("level_to")), N)
                             .arg(m_fields.text(QStringLiteral("slot_fr")), N)
                             .arg(m_fields.text(QStringLiteral("slot_to")), N)
                             .arg(m_fields.text(QStringLiteral("phy_height")), N)
                             .arg(m_fields.text(QStringLiteral("phy_width")), N)
                             .arg(m_fields.text(QStringLiteral("phy_depth")), N)
                             .arg(m_fields.text(QStringLiteral("Height")), N)
                             .arg(m_fields.text(QStringLiteral("Width")), N)
                             .arg(m_fields.text(QStringLiteral("Depth")), N)
                             .arg(m_fields.text(QStringLiteral("max_weight")), N)
                             .arg(m_fields.text(QStringLiteral("multi_sku")), N)
                             .arg(m_fields.text(QStringLiteral("pallet_unit")), N)
                             .arg(m_fields.text(QStringLiteral("Zone")), C)
                             .arg(m_fields.text(QStringLiteral("storage_type")), C)
                             .arg(To_Yes_No(chkBonded->isChecked()), C)
                             .arg(chkDescend->isChecked() ? QStringLiteral("D") : QStringLiteral("A"), C)
                             .arg(To_Yes_No(m_form->warehousePage->checkDigitsUsed()), C);
    Run_Procedure(call, true);
}

// Returns without a message when aisle or start bay is missing, since there is then no definition
// to name. The question shows both, for instance "A1 / 10", with No as the default button.
void WhseSetupAislePage::Delete_Aisle_Definition()
{
    if (!Has_Text(cboAisle->currentText()) || !Has_Text(txtBay_Start->text()))
        return;
    // A definition is removed only after the user confirms it.
    if (askBox(Translate(QStringLiteral("Delete selected aisle definition?")) + QStringLiteral("\n\n")
                               + cboAisle->currentText() + QStringLiteral(" / ") + txtBay_Start->text(), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    // Start level and start slot go along with aisle and bay, so the boxes should hold the loaded
    // record; a click on its list row fills them.
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_aisle_definition"))
                               .arg(m_form->warehouse(), C)
                               .arg(cboAisle->currentText(), C)
                               .arg(txtBay_Start->text(), N)
                               .arg(txtLevel_Start->text(), N)
                               .arg(txtSlot_Start->text(), N)
                               .arg(Current_Login()->User_ID, C)));
    // A negative status is a refusal, and the database's own text is shown for it. A delete that
    // succeeds brings no box.
    if (answer.answered && answer.SQLstatus < 0)
        titledBox(answer.sqlmsg, Msg::Critical);
}

// Passes a list row's mark to the database: the last column goes as a number to identify the row,
// the first as the text of the mark. The last column is found from Cols(), so a column added at
// the end of the layout would be taken for the identifier.
void WhseSetupAislePage::toggleGenerateMark(int row)
{
    FlexGrid *grid = list();
    Execute_Command(Procedure_Call_Text(QStringLiteral("location_setup_row_id_update"))
                        .arg(m_form->warehouse(), C)
                        .arg(grid->TextMatrix(row, grid->Cols() - 1), N)
                        .arg(grid->TextMatrix(row, 0), C));
}

void WhseSetupAislePage::cmdGenerate_Click()
{
    // The aisle box is only a condition for starting. Its text is not sent: the procedure gets
    // warehouse and user, and which definitions it works on is decided in the database.
    if (cboAisle->currentText().trimmed().isEmpty()) {
        refuseAt(cboAisle, QStringLiteral("Select Required Aisle to create."), {}, Msg::Critical);
        return;
    }
    if (askBox(QStringLiteral("Commence creation of Location Matrix?"), Msg::YesNo) != Msg::Yes)
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("generate_locations"))
                                                           .arg(m_form->warehouse(), C)
                                                           .arg(Current_Login()->User_ID, C)));
    // The database words the message in both cases; done() only chooses between the information
    // and the error icon.
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.done(true) ? Msg::Information : Msg::Critical);
    // Asked for after failure as well as success, so the list is read again whatever the run has
    // changed.
    m_form->Refresh_Page_List();
}

// ---- the page in front ---------------------------------------------------------

QWidget *WhseSetupAislePage::frame() const { return fraLocSetup; }

// Other methods read this layout by position: column 0 is the mark, 1 the aisle, 2 the start bay
// and the last one the row's identifier. A change of layout has to keep these places or change
// rowClicked() and toggleGenerateMark() with it.
void WhseSetupAislePage::showPage() { Setup_Gridbox(QStringLiteral("LCST1"), 8, list()); }

void WhseSetupAislePage::loadList() { Load_Aisle_Definition_List(); }

void WhseSetupAislePage::saveRecord() { Save_Aisle_Definition(); }

void WhseSetupAislePage::deleteRecord() { Delete_Aisle_Definition(); }

void WhseSetupAislePage::clearRecord() { Clear_Aisle_Fields(); }

// Aisle and start bay must both be in their boxes before the load, which takes its key from there.
// The aisle's signal is not blocked here, so a listed aisle passes the same length check as a
// typed one.
void WhseSetupAislePage::rowClicked(int row)
{
    cboAisle->setEditText(list()->TextMatrix(row, 1));
    txtBay_Start->setText(list()->TextMatrix(row, 2));
    Load_Aisle_Definition();
}

void WhseSetupAislePage::rowMarked(int row) { toggleGenerateMark(row); }

} // namespace wms

#include "moc_WhseSetupAislePage.cpp"
