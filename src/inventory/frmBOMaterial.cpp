// The bill of materials screen: a client's set codes and their component
// lines. The set cost is the database's (the sum of quantity x unit cost
// over the lines); the screen shows the sum of the lines it read and asks
// the database to store it only when a good read found it changed.
#include "inventory/frmBOMaterial.h"

#include "core/NumberBox.h"
#include "core/DocumentFind.h"
#include "core/UnsavedEdits.h"
#include "core/KeyBox.h"
#include "core/NumberText.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "output/ReportClass.h"
#include "pickers/CodeChecks.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"

#include <QPointer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>


namespace wms {

WMS_REGISTER_FORM(frmBOMaterial);

using namespace TypeCode;

namespace {
// Keys that tell the two tabs apart. The code compares these, never a caption or a position, so a
// tab can be renamed or moved without touching the handlers.
const QString kSetTab = QStringLiteral("SETCODE");
const QString kComponentTab = QStringLiteral("COMPONENT");
} // namespace

// Builds both frames and wires the events, but reads no bill itself: the first load comes from
// Form_Load. The handlers work through shared boxes: cboClient and cboSetCode are the key that the
// loads, saves and deletes send, so a handler that changes either one changes what the next
// toolbar command acts on.
frmBOMaterial::frmBOMaterial(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmBOMaterial"));
    setWindowTitle(QStringLiteral("Kitting - Bill of Materials"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    fraClient = makeFrame(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    auto *gc = new QGridLayout(fraClient);
    addField(gc, 0, 0, QStringLiteral("Client"), cboClient);

    tabOption = makeTabs(this, QStringLiteral("tabOption"), {});
    addKeyedTab(tabOption, QStringLiteral("Setcode Info"), kSetTab);
    addKeyedTab(tabOption, QStringLiteral("Components"), kComponentTab);

    fraSetList = makeFrame(this, QStringLiteral("fraSetList"), QStringLiteral("Setcode List"));
    cboSetCode = makeCombo(fraSetList, QStringLiteral("cboSetCode"));
    upperCaseTyping(cboSetCode);
    txtDescription = makeLineEdit(fraSetList, QStringLiteral("txtDescription"), 0, QStringLiteral("Set Description"));
    // The description is not typed. It comes from the product lookup or from the clicked set row,
    // and BOMMasterUpdate sends whatever the box then holds.
    makeReadOnly(txtDescription);
    txtVersion = makeLineEdit(fraSetList, QStringLiteral("txtVersion"), 20, QStringLiteral("Current Version Number"));
    cboStatus = makeCombo(fraSetList, QStringLiteral("cboStatus"), false);
    cboCurrency = makeCombo(fraSetList, QStringLiteral("cboCurrency"), false);
    txtStandardCost = makeLineEdit(fraSetList, QStringLiteral("txtStandardCost"));
    // The set cost is a result, so it cannot be edited. It is filled from the clicked set row and
    // then by LoadBOMDetail from the sum of the lines, and BOMMasterUpdate does not send it.
    makeReadOnly(txtStandardCost);
    grdSet = makeNamed<FlexGrid>(fraSetList, QStringLiteral("grdSet"));
    auto *gs = new QGridLayout(fraSetList);
    addField(gs, 0, 0, QStringLiteral("Set Code"), cboSetCode);
    addField(gs, 0, 2, QStringLiteral("Description"), txtDescription);
    addField(gs, 1, 0, QStringLiteral("Version"), txtVersion);
    addField(gs, 1, 2, QStringLiteral("Status"), cboStatus);
    addField(gs, 2, 0, QStringLiteral("Currency"), cboCurrency);
    addField(gs, 2, 2, QStringLiteral("Set Cost"), txtStandardCost);
    gs->addWidget(grdSet, 3, 0, 1, 4);

    fraComponent = makeFrame(this, QStringLiteral("fraComponent"), QStringLiteral("Bill of Materials"));
    cboComponent = makeCombo(fraComponent, QStringLiteral("cboComponent"));
    upperCaseTyping(cboComponent);
    txtComponent = makeLineEdit(fraComponent, QStringLiteral("txtComponent"), 0, QStringLiteral("Component Description"));
    makeReadOnly(txtComponent);
    cboUOM = makeCombo(fraComponent, QStringLiteral("cboUOM"), true, QStringLiteral("Unit of Measure (Loose)"));
    mskQty = makeLineEdit(fraComponent, QStringLiteral("mskQty"), 0, QStringLiteral("Quantity Required"));
    txtUnitCost = makeLineEdit(fraComponent, QStringLiteral("txtUnitCost"), 0, QStringLiteral("Unit Cost"));
    takeNumbersOnly(txtUnitCost);
    grdBOM = makeNamed<FlexGrid>(fraComponent, QStringLiteral("grdBOM"));
    auto *gb = new QGridLayout(fraComponent);
    addField(gb, 0, 0, QStringLiteral("Component"), cboComponent);
    addField(gb, 0, 2, QStringLiteral("Descriptioon"), txtComponent);
    addField(gb, 1, 0, QStringLiteral("UOM "), cboUOM);
    addField(gb, 1, 2, QStringLiteral("Quantity"), mskQty);
    addField(gb, 2, 0, QStringLiteral("Unit Cost"), txtUnitCost);
    gb->addWidget(grdBOM, 3, 0, 1, 4);
    // The two frames take turns in the same layout. The set frame is the one shown at the start,
    // matching the first tab; tabOption_Click swaps them afterwards.
    fraComponent->hide();

    auto *v = new QVBoxLayout(this);
    v->addWidget(fraClient);
    v->addWidget(tabOption);
    v->addWidget(fraSetList, 1);
    v->addWidget(fraComponent, 1);

    // A change of the text by code raises this signal too, not just typing. That is why the
    // handlers that fill the box put Client_Typed back to false when they are done.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // A client typed loads its bills of material as a chosen one does; an
    // unknown one is said and leaves none of the last client's.
    loadTypedKey(cboClient, [this] {
        Client_Typed = false;
        if (Get_Client_Field(cboClient->currentText().trimmed(), QStringLiteral("client_name")).isEmpty()) {
            documentNotFound(cboClient, QStringLiteral("Client"), [this] {
                // Row 0 holds the headings, so one row means an empty list.
                grdSet->setRows(1);
                grdBOM->setRows(1);
            });
            return;
        }
        // A known client over edits asks first; No keeps the screen as it was.
        if (!foundKeyMayShow(cboClient))
            return;
        LoadBOMMaster();
    });
    cboSetCode->onDropDown = [this] {
        QString search = cboSetCode->currentText();
        Select_Item(cboSetCode, cboClient->currentText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"),
                    txtDescription);
    };
    // Its leaving steps say an unknown code in the screen's own words.
    checksItsOwnCode(cboSetCode);
    onFocusOut(cboSetCode, [this] {
        if (cboSetCode->currentText().trimmed().isEmpty())
            return;
        // The description lookup doubles as the check that the code exists: an empty answer is
        // treated as an unknown item. A blank box has already returned above, so leaving it empty
        // raises no message.
        txtDescription->setText(Get_Product_Description(cboClient->currentText(), cboSetCode->currentText()));
        if (txtDescription->text().isEmpty()) {
            // The guarded pointer becomes null if the combo is destroyed while the message is up,
            // so the step after it does not receive a dangling pointer.
            const QPointer<QWidget> kept(cboSetCode);
            documentNotFound(cboSetCode, QStringLiteral("Item"), {});
            keepCodeForCorrecting(kept);
        }
    });
    cboComponent->onDropDown = [this] {
        QString search = cboComponent->currentText();
        Select_Item(cboComponent, cboClient->currentText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"),
                    txtComponent);
    };
    onFocusOut(cboComponent, [this] { cboComponent_LostFocus(); });
    // The quantity required is a number: letters typed are refused, never
    // turned into 0 as the box is left.
    takeNumbersOnly(mskQty);
    onFocusOut(mskQty, [this] { mskQty_LostFocus(); });
    // QTabBar reports a change of current tab when its first tab is added. Connecting here, after
    // both tabs exist, keeps construction itself from running tabOption_Click and its database
    // read.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    // The set's and the component's boxes the saves read (the set code is its key).
    watchRecordFieldsIn(fraSetList, {cboSetCode});
    watchRecordFieldsIn(fraComponent);
    connect(grdSet, &FlexGrid::cellClicked, this, [this] { grdSet_Click(); });
    connect(grdBOM, &FlexGrid::cellClicked, this, [this] { grdBOM_Click(); });
    grdBOM->loadsRowInto(fraComponent);
    // Each list's current row is the set or component shown, none while a new one is.
    grdSet->followShownRecord(0, cboSetCode);
    grdBOM->followShownRecord(0, cboComponent);
}

// The order matters: the client is defaulted and the status and currency choices are filled before
// tabOption_Click, whose LoadBOMMaster needs the client. Client_Typed is cleared last, because
// defaulting the client changes the text and so marks it as typed.
void frmBOMaterial::Form_Load()
{
    SetupBOMGrid(grdBOM);
    SetupBOMGrid(grdSet);
    Default_Current_Client(cboClient);
    Load_Parameter_Combo(cboStatus, QStringLiteral("Product Status"), true);
    Load_Parameter_Combo(cboCurrency, QStringLiteral("Currency"), true);
    // INACTIVE is the status a new set starts with. It can be found only after the choices have
    // been loaded above.
    Find_In_List(QStringLiteral("INACTIVE"), cboStatus);
    tabOption_Click();
    Client_Typed = false;
}

// Decides which half of the screen Get, Save, Delete and Clear act on. Whatever is not the set tab
// counts as the component tab, so a third tab would be treated as components until this is
// changed.
bool frmBOMaterial::componentTab() const
{
    return currentTabKey(tabOption) != kSetTab;
}

// The layout is chosen by comparing the pointer with grdSet; another grid gets the component
// layout. The loads call this before they append rows, and LoadBOMMaster calls it before its check
// for a blank client.
void frmBOMaterial::SetupBOMGrid(FlexGrid *grid)
{
    Setup_Gridbox(grid == grdSet ? QStringLiteral("BOMSET") : QStringLiteral("BOMBOM"), 1, grid);
}

void frmBOMaterial::cmdGet()
{
    componentTab() ? LoadBOMDetail() : LoadBOMMaster();
}

void frmBOMaterial::cmdSave()
{
    componentTab() ? BOMDetailUpdate() : BOMMasterUpdate();
}

void frmBOMaterial::cmdDelete()
{
    componentTab() ? BOMDetailDelete() : BOMMasterDelete();
}

void frmBOMaterial::cmdClear()
{
    componentTab() ? ClearBOMDetail() : ClearBOMMaster();
}

void frmBOMaterial::cmdPrint()
{
    Print_Report(false);
}

void frmBOMaterial::cmdPreview()
{
    Print_Report(true);
}

// A client is required, but the set code may be blank and is passed on as it is. The report
// parameters go by position: 1 is the client and 2 is the set code.
void frmBOMaterial::Print_Report(bool preview)
{
    const QString client = cboClient->currentText().trimmed();
    const QString setCode = cboSetCode->currentText().trimmed();
    if (client.isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify Client."), Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(QStringLiteral("Bill of Materials.rpt"));
    report.Parm_List(1, client);
    report.Parm_List(2, setCode);
    preview ? report.Preview_Report() : report.Print_Report();
}

void frmBOMaterial::tabOption_Click()
{
    const QString key = currentTabKey(tabOption);
    if (key == kSetTab) {
        // Coming back to the set tab reads the list again, so a set cost that LoadBOMDetail has
        // just had stored shows in the grid.
        LoadBOMMaster();
    } else if (cboSetCode->currentText().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify the set code to be updated."), Msg::Critical);
        // Changing the index raises currentChanged, which runs this method again for the set tab
        // and puts the frames right. The return that follows is needed because key here still
        // names the component tab and would show the component frame.
        tabOption->setCurrentIndex(tabIndexOfKey(tabOption, kSetTab));
        return;
    }
    fraSetList->setVisible(key == kSetTab);
    fraComponent->setVisible(key != kSetTab);
    // The client is locked while components are shown, so the lines on the screen cannot end up
    // under another client's code.
    fraClient->setEnabled(key == kSetTab);
}

void frmBOMaterial::cboClient_DropDown()
{
    // Text that was typed is kept as the search. Text left from an earlier choice is cleared
    // first, so that the list is not narrowed to the client already shown.
    if (!Client_Typed)
        cboClient->setEditText(QString());
    // Clearing the text above sets the flag again through editTextChanged, and so can the
    // selection below; hence a reset after each.
    Client_Typed = false;
    QString search = cboClient->currentText().trimmed();
    Select_Client(cboClient, search, QStringLiteral("CODE"), nullptr, false);
    Client_Typed = false;
    if (!cboClient->currentText().trimmed().isEmpty())
        LoadBOMMaster();
}

// Reads the client's sets into grdSet and keeps their costs and currencies by set code.
// LoadBOMDetail depends on both maps: one supplies the currency for its figures, the other the
// stored cost it compares with its own sum.
void frmBOMaterial::LoadBOMMaster()
{
    SetupBOMGrid(grdSet);
    const QString client = cboClient->currentText();
    if (client.trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_bom_master")).arg(client, C));
    if (!rows)
        return;
    // The maps are emptied only after a good read, so a failed one leaves the earlier figures in
    // place. From here on they describe the same sets as the grid.
    m_storedCost.clear();
    m_setCurrency.clear();
    for (int r = 0; r < rows->rowCount(); ++r) {
        // The cost is kept as an exact Decimal beside the formatted text in the grid. Comparing
        // with the display text could find a difference that is only rounding.
        m_storedCost.insert(rows->text(r, u"setcode"), Decimal::value(rows->value(r, u"standard_cost")));
        m_setCurrency.insert(rows->text(r, u"setcode"), rows->text(r, u"Currency").trimmed());
        // The column order is a contract with grdSet_Click, which reads by number: 0 code, 1
        // description, 2 version, 3 currency, 4 cost, 5 status. Moving a column here means
        // changing the numbers there.
        grdSet->AddItem(QStringList{rows->text(r, u"setcode"), rows->text(r, u"Description"),
                                    rows->text(r, u"version"), rows->text(r, u"Currency"),
                                    priceText(Decimal::value(rows->value(r, u"standard_cost")), rows->text(r, u"Currency")),
                                    rows->text(r, u"Status"), rows->text(r, u"maker"),
                                    shortDateText(rows->value(r, u"Last_Update").toDate())}
                            .join(u'\t'));
    }
}

// Copies the clicked set into the boxes and then loads its components. The boxes must be filled
// first, because LoadBOMDetail takes the set code from cboSetCode and may fall back on
// cboCurrency. With no rows below the headings, the boxes stay as they are and the load uses what
// they hold.
void frmBOMaterial::grdSet_Click()
{
    m_lastSetRow = Highlight_Grid_Row(m_lastSetRow, grdSet);
    if (grdSet->Rows() > 1) {
        const int row = grdSet->Row();
        setOnlyItem(cboSetCode, grdSet->TextMatrix(row, 0));
        txtDescription->setText(grdSet->TextMatrix(row, 1));
        txtVersion->setText(grdSet->TextMatrix(row, 2));
        txtStandardCost->setText(grdSet->TextMatrix(row, 4));
        Find_In_List(grdSet->TextMatrix(row, 3), cboCurrency);
        Find_In_List(grdSet->TextMatrix(row, 5), cboStatus);
    }
    LoadBOMDetail();
    fraComponent->setTitle(cboSetCode->currentText() + u' ' + Translate(QStringLiteral("Bill of Materials. Version: "))
                           + txtVersion->text());
}

// Shows the components of the set in cboSetCode and works out the set cost from them. The grid,
// the boxes and the kept values are reset before the key check, so a blank client or set code ends
// with no old line left in the boxes. The saves and deletes of a component also end here, which is
// how a changed line reaches the set cost.
void frmBOMaterial::LoadBOMDetail()
{
    SetupBOMGrid(grdBOM);
    ClearBOMDetail();
    m_bomValues.clear();
    const QString client = cboClient->currentText();
    const QString setCode = cboSetCode->currentText();
    if (client.trimmed().isEmpty() || setCode.trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_bom_detail")).arg(client, C).arg(setCode, C));
    // A failed read shows nothing and stores nothing: the set cost stays as stored.
    if (!rows)
        return;
    // Costs are in the set's currency: a unit cost as a price, a line's cost
    // as money; a quantity with its unit's places.
    const QString currency = m_setCurrency.value(setCode, cboCurrency->currentText().trimmed());
    // Summed from the values as read, not from the rounded texts in the grid. Lines of 2 at 1.50
    // and 3 at 0.25 give 3.00 + 0.75 = 3.75.
    Decimal setCost;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const Decimal qty = Decimal::value(rows->value(r, u"Qty"));
        const Decimal unitCost = Decimal::value(rows->value(r, u"unit_cost"));
        setCost += qty * unitCost;
        // The grid shows the figures formatted; a row click loads the boxes
        // from the values kept here, never from that display text.
        m_bomValues.append({rows->value(r, u"Qty"), rows->value(r, u"unit_cost")});
        // Columns 0 and 1, the item and its unit, are read back by grdBOM_Click. The rows must be
        // added in the same order as m_bomValues, since the click finds its values by row number.
        grdBOM->AddItem(QStringList{rows->text(r, u"Item_No"), rows->text(r, u"UOM"),
                                    quantityText(qty, rows->text(r, u"UOM")), priceText(unitCost, currency),
                                    moneyText(qty * unitCost, currency), rows->text(r, u"maker"),
                                    shortDateText(rows->value(r, u"Last_Update").toDate())}
                            .join(u'\t'));
    }
    // The database keeps the set cost from the lines; it is asked to store
    // it only when the lines read give another figure than the one it holds.
    const auto stored = m_storedCost.constFind(setCode);
    // A set code absent from the last master read counts as changed. With 3.75 stored, lines that
    // add up to 3.75 cause no call, while lines that add up to 4.00 do.
    if (stored == m_storedCost.constEnd() || *stored != setCost) {
        Execute_Command(Procedure_Call_Text(QStringLiteral("update_bom_cost"))
                            .arg(client, C)
                            .arg(setCode, C)
                            .arg(setCost.toVariant(), N)
                            .arg(signedOnUserId(), C));
        // Keeps the map in step with the figure just sent, so loading the same lines again finds
        // no difference and sends nothing.
        m_storedCost.insert(setCode, setCost);
    }
    txtStandardCost->setText(priceText(setCost, currency));
}

// Fills the description and the unit choices for the component just entered. When the component is
// the set itself, it returns before the lookups, so the unit list stays as it was.
void frmBOMaterial::cboComponent_LostFocus()
{
    const QString component = cboComponent->currentText();
    if (component == cboSetCode->currentText() && !component.isEmpty()) {
        // Said; the user may move on, and the save refuses it.
        titledBox(QStringLiteral("Product cannot be component to itself!"), Msg::Critical);
        txtComponent->clear();
        return;
    }
    const QString client = cboClient->currentText();
    txtComponent->setText(Get_Product_Description(client, component));
    Load_UOM_Combo(cboUOM, client.trimmed(), component.trimmed());
    // PALLET has to be taken out after the list is loaded and before the default is picked, so it
    // is not offered for a newly entered component.
    Remove_List_Item(QStringLiteral("PALLET"), cboUOM);
    Find_In_List(Get_Whole_Loose_UOM(client, component), cboUOM);
}

// The rounding depends on the unit chosen at the moment the box is left. Changing the unit
// afterwards does not run this step again.
void frmBOMaterial::mskQty_LostFocus()
{
    roundQuantityToUnit(mskQty, cboUOM->currentText());
}

// Loads the clicked line into the boxes for editing. The unit list is filled before the line's
// unit is looked up in it. PALLET is not taken out here, unlike in cboComponent_LostFocus, so the
// stored unit is looked up in the full list.
void frmBOMaterial::grdBOM_Click()
{
    m_lastBomRow = Highlight_Grid_Row(m_lastBomRow, grdBOM);
    if (grdBOM->Rows() <= 1)
        return;
    const int row = grdBOM->Row();
    const QString component = grdBOM->TextMatrix(row, 0);
    setOnlyItem(cboComponent, component);
    txtComponent->setText(Get_Product_Description(cboClient->currentText(), component));
    Load_UOM_Combo(cboUOM, cboClient->currentText().trimmed(), component.trimmed());
    Find_In_List(grdBOM->TextMatrix(row, 1), cboUOM);
    // Grid row 1 is the first line and entry 0 of m_bomValues, hence the minus one: a click on row
    // 3 takes entry 2. An index outside the list gives an empty entry and then empty values, not a
    // crash.
    const QVariantList values = m_bomValues.value(row - 1);
    mskQty->setText(numberShown(values.value(0)));
    txtUnitCost->setText(numberShown(values.value(1)));
}

void frmBOMaterial::BOMMasterUpdate()
{
    Run_Procedure(Procedure_Call_Text(QStringLiteral("update_bom_master"))
                      .arg(cboClient->currentText(), C)
                      .arg(cboSetCode->currentText(), C)
                      .arg(txtVersion->text(), C)
                      .arg(txtDescription->text(), C)
                      .arg(cboStatus->currentText(), C)
                      .arg(cboCurrency->currentText(), C)
                      .arg(signedOnUserId(), C));
    // The master is read first so that LoadBOMDetail compares its sum with the costs as they stand
    // after the save, not with those read before it.
    LoadBOMMaster();
    LoadBOMDetail();
    ClearBOMDetail();
}

// Saves one component line and then reads the bill again, whatever the answer was, so the grid
// shows what the database holds. The number boxes are checked first because their texts are
// converted while the call is being built.
void frmBOMaterial::BOMDetailUpdate()
{
    if (!numberBoxesValid({mskQty, txtUnitCost}))
        return;
    // A blank unit cost is sent as no value, which the procedure can tell apart from a typed 0.
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_bom_detail"))
                                                           .arg(cboClient->currentText(), C)
                                                           .arg(cboSetCode->currentText(), C)
                                                           .arg(txtVersion->text(), C)
                                                           .arg(cboComponent->currentText(), C)
                                                           .arg(cboUOM->currentText(), C)
                                                           .arg(Decimal::typed(mskQty->text()).toVariant(), N)
                                                           .arg(txtUnitCost->text().trimmed().isEmpty()
                                                                    ? QVariant()
                                                                    : Decimal::typed(txtUnitCost->text()).toVariant(),
                                                                N)
                                                           .arg(signedOnUserId(), C)));
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.done() ? Msg::Information : Msg::Critical);
    LoadBOMDetail();
}

// The key check shared by both deletes. It stops at the first missing key, in the order client,
// set code, component, so one message appears at a time. A set delete passes false, since it needs
// no component.
bool frmBOMaterial::keysGiven(bool withComponent)
{
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client is required."), Msg::Critical);
        return false;
    }
    if (cboSetCode->currentText().trimmed().isEmpty()) {
        refuseAt(cboSetCode, QStringLiteral("Error! BOM Code is required."), Msg::Critical);
        return false;
    }
    if (withComponent && cboComponent->currentText().trimmed().isEmpty()) {
        refuseAt(cboComponent, QStringLiteral("Error! Component Code is required."), Msg::Critical);
        return false;
    }
    return true;
}

// Deletes the one line named by client, set code and component. The reload afterwards also
// recalculates the set cost without that line: a bill of 3.75 that loses a 0.75 line comes to
// 3.00.
void frmBOMaterial::BOMDetailDelete()
{
    if (!keysGiven(true))
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_bom_detail"))
                                                           .arg(cboClient->currentText(), C)
                                                           .arg(cboSetCode->currentText(), C)
                                                           .arg(cboComponent->currentText(), C)
                                                           .arg(signedOnUserId(), C)));
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.done() ? Msg::Information : Msg::Critical);
    LoadBOMDetail();
}

// The keys are checked before the question, so the user is never asked about a blank code. The
// question has No as its default button, so pressing Enter does not delete.
void frmBOMaterial::BOMMasterDelete()
{
    if (!keysGiven(false))
        return;
    // A whole bill goes only when the user says so.
    if (askBox(QStringLiteral("Delete the bill of materials of set code %1?").arg(cboSetCode->currentText().trimmed()),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_bom_master"))
                                                           .arg(cboClient->currentText(), C)
                                                           .arg(cboSetCode->currentText(), C)
                                                           .arg(cboStatus->currentText(), C)
                                                           .arg(signedOnUserId(), C)));
    if (answer.answered) {
        // The set boxes are emptied only when the delete was done. After a refusal they keep the
        // set, so the user can see which one the message is about.
        titledBox(answer.sqlmsg, answer.done() ? Msg::Information : Msg::Critical);
        if (answer.done())
            ClearBOMMaster();
    }
    // Runs whether or not the delete went through, so the list matches the database again. The
    // component grid is then set up afresh without a read, which avoids LoadBOMDetail and the cost
    // it might send.
    LoadBOMMaster();
    SetupBOMGrid(grdBOM);
}

// Empties the set's boxes but leaves the client and the grid, so another set can be entered for
// the same client.
void frmBOMaterial::ClearBOMMaster()
{
    emptyCombo(cboSetCode);
    txtVersion->clear();
    txtDescription->clear();
    txtStandardCost->clear();
    // Index -1 selects nothing but keeps the choices. They are loaded once, in Form_Load, so
    // emptying these two lists here would leave nothing to pick.
    cboCurrency->setCurrentIndex(-1);
    cboStatus->setCurrentIndex(-1);
}

// The unit box is emptied along with the component because its choices belong to that product.
// Entering a component or clicking a line fills it again.
void frmBOMaterial::ClearBOMDetail()
{
    emptyCombo(cboComponent);
    emptyCombo(cboUOM);
    txtComponent->clear();
    mskQty->clear();
    txtUnitCost->clear();
}

} // namespace wms

#include "moc_frmBOMaterial.cpp"
