// The three tabs of the kit order screen: the header with the transfer
// requirement buttons, the components requirement and the completed kits.
// Every change is the database's to accept: the pages send it, show the
// answer and read the order again.
#include "inventory/KitOrderPages.h"
#include "inventory/frmKittingOrder.h"

#include "core/NumberBox.h"
#include "core/LineChoice.h"
#include "core/DocumentFind.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "pickers/ProductConfig.h"

#include <QPointer>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

using namespace TypeCode;

namespace {

// A quantity box's value for a "N" argument: null when blank.
QVariant quantityArgument(const QLineEdit *box)
{
    // A blank box goes to the database as null, which differs from zero: a typed 0 is not blank,
    // so it passes through Decimal::typed and is sent as a value.
    return box->text().trimmed().isEmpty() ? QVariant() : Decimal::typed(box->text()).toVariant();
}

// Selects the first entry of a list box, when it has one.
void selectFirst(QComboBox *box)
{
    // An index of -1 leaves a Qt combo box with nothing selected, so an empty list ends without a
    // choice instead of an index it does not have.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

} // namespace

// ---- "HEADER" ----

KitOrderHeaderPage::KitOrderHeaderPage(frmKittingOrder *shell, QWidget *parentWidget)
    : ScreenPage(QStringLiteral("HEADER"), shell)
    , m_shell(shell)
{
    // The children are made on fraSetcode, so that setLocked can switch the whole header through
    // that one frame. The lists hold little at this point: loadWarehouses, loadRecord and
    // cboSetcode_LostFocus fill them once a client or set code is known.
    fraSetcode = makeFrame(parentWidget, QStringLiteral("fraSetcode"));
    cboSetcode = makeCombo(fraSetcode, QStringLiteral("cboSetcode"));
    upperCaseTyping(cboSetcode);
    txtDescription = makeLineEdit(fraSetcode, QStringLiteral("txtDescription"));
    makeReadOnly(txtDescription);
    mskQty = makeLineEdit(fraSetcode, QStringLiteral("mskQty"), 0, QStringLiteral("Quantity Required"));
    takeNumbersOnly(mskQty);
    cboUOM = makeCombo(fraSetcode, QStringLiteral("cboUOM"), true, QStringLiteral("Unit of Measure (Loose)"));
    cboOwner = makeCombo(fraSetcode, QStringLiteral("cboOwner"), false);
    cboWarehouse = makeCombo(fraSetcode, QStringLiteral("cboWarehouse"), false);
    cboGrade = makeCombo(fraSetcode, QStringLiteral("cboGrade"));
    cboKitStation = makeCombo(fraSetcode, QStringLiteral("cboKitStation"));
    upperCaseTyping(cboKitStation);
    txtRemark = makeLineEdit(fraSetcode, QStringLiteral("txtRemark"), 200);
    txtQtyCompleted = makeLineEdit(fraSetcode, QStringLiteral("txtQtyCompleted"));
    makeReadOnly(txtQtyCompleted);
    cmdKitProcess = makeButton(fraSetcode, QStringLiteral("cmdKitProcess"), QStringLiteral("Generate Transfer Requirement"),
                               QStringLiteral("Generate Picks/Transfer Requirement"));
    cmdUndo = makeButton(fraSetcode, QStringLiteral("cmdUndo"), QStringLiteral("Undo Transfer Requirement"));
    auto *g = new QGridLayout(fraSetcode);
    addField(g, 0, 0, QStringLiteral("Setcode"), cboSetcode);
    addField(g, 0, 2, QStringLiteral("Description"), txtDescription);
    addField(g, 1, 0, QStringLiteral("Quantity"), mskQty);
    addField(g, 1, 2, QStringLiteral("UOM "), cboUOM);
    addField(g, 2, 0, QStringLiteral("Owner"), cboOwner);
    addField(g, 2, 2, QStringLiteral("Warehouse"), cboWarehouse);
    addField(g, 3, 0, QStringLiteral("Grade"), cboGrade);
    addField(g, 3, 2, QStringLiteral("Kitting Station"), cboKitStation);
    addField(g, 4, 0, QStringLiteral("Remarks"), txtRemark, 2);
    addField(g, 5, 0, QStringLiteral("Quantity Completed"), txtQtyCompleted);
    g->addWidget(cmdKitProcess, 6, 1);
    g->addWidget(cmdUndo, 6, 3);

    // The names are the columns of the order's row that loadRecord passes in. Set code, unit,
    // owner, warehouse and grade are left out, because they must be chosen in lists that may first
    // have to be filled; loadRecord handles those one by one.
    m_fields.bind(mskQty, QStringLiteral("req_qty"))
        .bind(cboKitStation, QStringLiteral("pack_station"))
        .bind(txtRemark, QStringLiteral("Remark"))
        .bind(txtQtyCompleted, QStringLiteral("qty_completed"));

    // The handlers read the boxes when they run, not when they are set up here, so each list opens
    // for the client, set code and warehouse shown at that moment.
    cboSetcode->onDropDown = [this] { cboSetcode_DropDown(); };
    onFocusOut(cboSetcode, [this] { cboSetcode_LostFocus(); });
    onFocusOut(mskQty, [this] { mskQty_LostFocus(); });
    cboUOM->onDropDown = [this] {
        Popup_Select(QStringLiteral("ITEM_UOM"), cboUOM, m_shell->client(), cboSetcode->currentText(), QString());
    };
    cboGrade->onDropDown = [this] { Select_Parameter(QStringLiteral("GRADE"), cboGrade); };
    // The station list is asked for by the warehouse chosen in the header, so a change of
    // warehouse changes what the next opening asks for.
    cboKitStation->onDropDown = [this] {
        Popup_Select(QStringLiteral("ZONE_LOCATION"), cboKitStation, cboWarehouse->currentText(),
                     cboKitStation->currentText(), QStringLiteral("WIP"));
    };
    connect(cmdKitProcess, &QPushButton::clicked, this, [this] { cmdKitProcess_Click(); });
    connect(cmdUndo, &QPushButton::clicked, this, [this] { cmdUndo_Click(); });
}

QWidget *KitOrderHeaderPage::frame() const
{
    return fraSetcode;
}

QString KitOrderHeaderPage::setcode() const
{
    return cboSetcode->currentText();
}

QString KitOrderHeaderPage::uom() const
{
    return cboUOM->currentText();
}

QString KitOrderHeaderPage::warehouse() const
{
    return cboWarehouse->currentText();
}

QString KitOrderHeaderPage::station() const
{
    return cboKitStation->currentText();
}

// Read by KitOrderSetPage::clearRecord as the starting grade of a new completed-kit line.
QString KitOrderHeaderPage::grade() const
{
    return cboGrade->currentText();
}

// Qt disables the child controls together with their frame. Enabling the frame again does not
// enable a child that was disabled in its own right, so a control switched off for the set code
// does not come back through this call.
void KitOrderHeaderPage::setLocked(bool locked)
{
    fraSetcode->setEnabled(!locked);
}

// The list depends on the shell's client, so it has to be loaded again when the client changes.
// clearRecord also uses it to offer the warehouses afresh.
void KitOrderHeaderPage::loadWarehouses()
{
    Load_Warehouse_Combo(cboWarehouse, m_shell->client(), QString());
}

// Fills the header from row 0 of the order's answer. The set code comes first, because its leaving
// steps rebuild the unit and owner lists and select defaults in them; the order's own unit and
// owner are chosen afterwards. In the reverse order the defaults would replace what the order
// holds.
void KitOrderHeaderPage::loadRecord(const ResultSet &order)
{
    const QString setCode = order.text(0, u"setcode");
    // findText gives -1 when the code is not in the list. The code is then added, so that an order
    // can be shown although its set code was not among the entries loaded so far.
    if (cboSetcode->findText(setCode) < 0)
        cboSetcode->addItem(setCode);
    Find_In_List(setCode, cboSetcode);
    // Called directly, since no focus leaves the box while a record is loading. It brings the
    // description, the unit and owner lists and the kit attributes in line with this set code.
    cboSetcode_LostFocus();
    Find_In_List(order.text(0, u"UOM"), cboUOM);
    Find_In_List(order.text(0, u"Owner"), cboOwner);
    m_fields.load(order);
    // The order's own warehouse and grade, so that a save sends them back.
    const QString warehouse = order.text(0, u"warehouse");
    // Find_In_List both selects the entry and reports whether it was there. A warehouse missing
    // from the client's list is added and then selected; a blank one skips this block.
    if (!warehouse.isEmpty() && !Find_In_List(warehouse, cboWarehouse)) {
        cboWarehouse->addItem(warehouse);
        Find_In_List(warehouse, cboWarehouse);
    }
    Set_Combo_Text(cboGrade, order.text(0, u"grade"));
    // The leaving steps set this caption from the set code's default unit. The order's own unit
    // may differ, so the caption is set again now that the unit has been chosen.
    m_shell->kitSetPage()->setUnitCaption(cboUOM->currentText());
}

// The set code may be picked from the list only while the order's status is exactly "DATA ENTRY";
// with another status the user gets the message and the list is not opened.
void KitOrderHeaderPage::cboSetcode_DropDown()
{
    if (m_shell->status() != u"DATA ENTRY") {
        Show_Message(QStringLiteral("Order already processed"));
        return;
    }
    QString search = cboSetcode->currentText();
    Select_Item(cboSetcode, m_shell->client(), search, QStringLiteral("SET"), QStringLiteral("ACTIVE"));
    // The description follows the pick at once. Units, owners and kit attributes wait for
    // cboSetcode_LostFocus.
    txtDescription->setText(Get_Product_Description(m_shell->client(), cboSetcode->currentText()));
}

// Rebuilds what hangs on the set code: description, units, owners, the attribute boxes of the
// completed kits and their quantity caption. It runs when the box is left and from loadRecord, and
// it selects default values, so a caller with values of its own has to set them after this call.
void KitOrderHeaderPage::cboSetcode_LostFocus()
{
    const QString client = m_shell->client().trimmed();
    const QString setCode = cboSetcode->currentText().trimmed();
    txtDescription->setText(Get_Product_Description(client, setCode));
    Load_UOM_Combo(cboUOM, client, setCode);
    // PALLET is taken out before the default unit is selected. With units EA, CTN and PALLET, for
    // example, the choice left is EA or CTN.
    Remove_List_Item(QStringLiteral("PALLET"), cboUOM);
    // This needs the list that Load_UOM_Combo has just filled; selecting the default before the
    // load would find the previous set code's units.
    Find_In_List(Get_Whole_Loose_UOM(client, setCode), cboUOM);
    const Product_Config_Record config = Get_Product_Config(client, setCode);
    // The owner box is open only for set codes whose configuration requires an owner. Then the
    // first owner is preselected; otherwise the list is emptied, so that an owner of the previous
    // set code is not sent with the next save.
    Set_Control_Enabled(cboOwner, config.Owner_Required);
    if (config.Owner_Required) {
        Load_Product_Owner_Combo(cboOwner, client, setCode);
        selectFirst(cboOwner);
    } else {
        emptyCombo(cboOwner);
    }
    EnableKitCapture();
    m_shell->kitSetPage()->setUnitCaption(cboUOM->currentText());
}

// Passes the set code's configuration to the completed kits tab, which opens or closes its
// attribute boxes by it. With a blank set code it returns early, and those boxes stay as the last
// set code left them.
void KitOrderHeaderPage::EnableKitCapture()
{
    if (cboSetcode->currentText().trimmed().isEmpty())
        return;
    const Product_Config_Record config = Get_Product_Config(m_shell->client().trimmed(), cboSetcode->currentText().trimmed());
    // All five arguments are of type bool, so the compiler cannot notice two of them being
    // swapped. Their order must stay lot, batch, expiry, production, country, as enableAttributes
    // declares them.
    m_shell->kitSetPage()->enableAttributes(config.Lot_Required, config.Batch_Required, config.Expiry_Required,
                                            config.Production_Required, config.Country_Origin_Required);
}

// The quantity is fitted to the unit selected at the moment the box is left.
void KitOrderHeaderPage::mskQty_LostFocus()
{
    roundQuantityToUnit(mskQty, cboUOM->currentText());
}

// Saves the header, then offers to generate the components from it. The steps build on each other:
// the number from the answer goes to the shell, the order is read again under that number, and the
// generation is sent with it.
void KitOrderHeaderPage::saveRecord()
{
    // An invalid quantity stops the save before anything is sent to the database.
    if (!numberBoxesValid({mskQty}))
        return;
    // The arguments carry a type but no name, so their order has to match the procedure's
    // parameters. The order number may still be blank for a new order; the answer then brings the
    // number.
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_kit_order"))
                                                           .arg(signedOnUserId(), C)
                                                           .arg(m_shell->client(), C)
                                                           .arg(m_shell->kitOrder(), C)
                                                           .arg(m_shell->orderDateBox(), QStringLiteral("DATE"))
                                                           .arg(m_shell->kitDateBox(), QStringLiteral("DATE"))
                                                           .arg(cboSetcode->currentText(), C)
                                                           .arg(cboWarehouse->currentText(), C)
                                                           .arg(cboKitStation->currentText(), C)
                                                           .arg(cboUOM->currentText(), C)
                                                           .arg(quantityArgument(mskQty), N)
                                                           .arg(cboGrade->currentText(), C)
                                                           .arg(cboOwner->currentText(), C)
                                                           .arg(txtRemark->text(), C)));
    if (!answer.answered)
        return;
    // Taken over before the re-read and the generation below, since both work with the shell's
    // order number. An answer without a number leaves the one shown in place.
    if (const QString number = answer.text(u"kit_order"); !number.isEmpty())
        m_shell->setKitOrder(number);
    answer.show();
    if (!answer.done())
        return;
    // The order is read again before the question is put, because hasLines below looks at the
    // components grid to decide whether the warning is added.
    m_shell->cboKitOrder_LostFocus();
    QString question = QStringLiteral("Generate Components Requirement?");
    if (m_shell->componentPage()->hasLines())
        question += QStringLiteral("\r\rWARNING - Existing Componenets Requirement will be override");
    // Any reply but Yes ends here: the header stays saved and the components are left as they are.
    if (askBox(question, Msg::YesNo | Msg::Question) != Msg::Yes)
        return;
    const auto generated = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("generate_kit_detail"))
                                                              .arg(m_shell->client(), C)
                                                              .arg(m_shell->kitOrder(), C)
                                                              .arg(signedOnUserId(), C)));
    if (!generated.answered)
        return;
    // The answer is shown whether the generation succeeded or was refused, and the grid is loaded
    // again in both cases, so that it shows the lines the database now holds.
    generated.show();
    m_shell->componentPage()->Load__Grid();
}

// Deletes the order after a confirmation in which No is the preselected button, so that pressing
// Enter by habit does not delete. A blank order number returns without asking.
void KitOrderHeaderPage::deleteRecord()
{
    if (m_shell->kitOrder().trimmed().isEmpty())
        return;
    // A whole order goes only when the user says so.
    if (askBox(QStringLiteral("Delete kit order %1?").arg(m_shell->kitOrder().trimmed()),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("kit_order_delete"))
                                                           .arg(signedOnUserId(), C)
                                                           .arg(m_shell->client(), C)
                                                           .arg(m_shell->kitOrder(), C)));
    if (!answer.answered)
        return;
    // The screen is emptied only when the database reports the deletion done. After a refusal the
    // order stays on show, with the message explaining why.
    if (answer.done()) {
        m_shell->componentPage()->emptyGrid();
        // clearRecord empties the components grid itself, but on the completed kits tab it only
        // asks for the entry fields to be cleared, so the kits grid needs this call.
        m_shell->kitSetPage()->emptyGrid();
        clearRecord();
    }
    answer.show();
}

// Empties the key, the header and the entries of the other two tabs. It is also the last screen
// step of deleteRecord.
void KitOrderHeaderPage::clearRecord()
{
    m_shell->clearOrderKey();
    // The order's figures and warehouse go; the client's warehouses are offered afresh.
    m_fields.clear();
    loadWarehouses();
    txtDescription->clear();
    emptyCombo(cboSetcode);
    emptyCombo(cboUOM);
    mskQty->clear();
    emptyCombo(cboOwner);
    m_shell->componentPage()->emptyGrid();
    m_shell->componentPage()->clearRecord();
    // Must come before the completed kits tab is cleared: that tab takes its starting grade from
    // this box. With "01" set here, its grade becomes "01" too; the other way round it would take
    // the grade of the order just left.
    Set_Combo_Text(cboGrade, QStringLiteral("01"));
    m_shell->kitSetPage()->clearRecord();
    emptyCombo(cboKitStation);
    txtRemark->clear();
    // A blank unit makes the caption fall back to the word for quantity, so that no unit of the
    // cleared order stays beside the box.
    m_shell->kitSetPage()->setUnitCaption(QString());
}

// Sends the order for processing with the warehouse and station as they stand in the boxes, which
// may differ from those last saved.
void KitOrderHeaderPage::cmdKitProcess_Click()
{
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("kit_order_process"))
                                                           .arg(signedOnUserId(), C)
                                                           .arg(m_shell->client(), C)
                                                           .arg(m_shell->kitOrder(), C)
                                                           .arg(cboWarehouse->currentText(), C)
                                                           .arg(cboKitStation->currentText(), C)));
    if (!answer.answered)
        return;
    // The status and the re-read follow any answer, accepted or refused. The message comes last,
    // so that the user reads it with the refreshed order behind it.
    m_shell->setStatus(answer.text(u"Status"));
    m_shell->cboKitOrder_LostFocus();
    answer.show();
}

// The counterpart of cmdKitProcess_Click. It needs just the order's key, and it takes no status
// from the answer; the order is simply read again before the message is shown.
void KitOrderHeaderPage::cmdUndo_Click()
{
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("kit_order_process_undo"))
                                                           .arg(signedOnUserId(), C)
                                                           .arg(m_shell->client(), C)
                                                           .arg(m_shell->kitOrder(), C)));
    if (!answer.answered)
        return;
    m_shell->cboKitOrder_LostFocus();
    answer.show();
}

// ---- "DETAIL" ----

KitOrderComponentPage::KitOrderComponentPage(frmKittingOrder *shell, QWidget *parentWidget)
    : ScreenPage(QStringLiteral("DETAIL"), shell)
    , m_shell(shell)
{
    // Everything sits on fraComponent, which showPage closes and Load__Grid opens again when there
    // are lines, so entry and grid are switched together.
    fraComponent = makeFrame(parentWidget, QStringLiteral("fraComponent"), QStringLiteral("Components Requirement"));
    cboItem = makeCombo(fraComponent, QStringLiteral("cboItem"));
    upperCaseTyping(cboItem);
    txtItem = makeLineEdit(fraComponent, QStringLiteral("txtItem"), 0, QStringLiteral("Component Description"));
    makeReadOnly(txtItem);
    cboItemOwner = makeCombo(fraComponent, QStringLiteral("cboItemOwner"), false);
    cboItemUOM = makeCombo(fraComponent, QStringLiteral("cboItemUOM"), true, QStringLiteral("Unit of Measure (Loose)"));
    mskItemQty = makeLineEdit(fraComponent, QStringLiteral("mskItemQty"), 0, QStringLiteral("Quantity Required"));
    takeNumbersOnly(mskItemQty);
    cboItemGrade = makeCombo(fraComponent, QStringLiteral("cboItemGrade"), false);
    Grid = makeNamed<FlexGrid>(fraComponent, QStringLiteral("Grid"));
    auto *g = new QGridLayout(fraComponent);
    addField(g, 0, 0, QStringLiteral("Component Code"), cboItem);
    addField(g, 0, 2, QStringLiteral("Component Description"), txtItem);
    addField(g, 1, 0, QStringLiteral("Owner"), cboItemOwner);
    addField(g, 1, 2, QStringLiteral("UOM "), cboItemUOM);
    addField(g, 2, 0, QStringLiteral("Quantity"), mskItemQty);
    addField(g, 2, 2, QStringLiteral("Grade"), cboItemGrade);
    g->addWidget(Grid, 3, 0, 1, 4);
    fraComponent->hide();

    // After a pick the leaving steps run at once, so that the unit, owner and default grade fit
    // the new component while the focus is still in the box. They are skipped when the box is
    // blank after the list closes.
    cboItem->onDropDown = [this] {
        QString search = cboItem->currentText();
        Select_Item(cboItem, m_shell->client(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtItem);
        if (!cboItem->currentText().trimmed().isEmpty())
            cboItem_LostFocus();
    };
    // Its leaving steps say an unknown code in the screen's own words.
    checksItsOwnCode(cboItem);
    onFocusOut(cboItem, [this] { cboItem_LostFocus(); });
    onFocusOut(mskItemQty, [this] { mskItemQty_LostFocus(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(fraComponent);
    // The components list's current row is the component shown, none while a new one is.
    Grid->followShownRecord(0, cboItem);
}

QWidget *KitOrderComponentPage::frame() const
{
    return fraComponent;
}

// Prepares the grid's columns and the grade list. It has to run before rows or grades are shown,
// because Grid_Click and cboItem_LostFocus look grades up in the list loaded here.
void KitOrderComponentPage::showPage()
{
    Setup_Gridbox(QStringLiteral("KITORDERPARTS"), 1, Grid);
    Load_Parameter_Combo(cboItemGrade, QStringLiteral("GRADE"), true);
    // The tab starts closed; Load__Grid opens it once it has found component lines.
    fraComponent->setEnabled(false);
}

// Row 0 is the heading, so a grid of one row holds no lines and a grid of three rows holds two.
bool KitOrderComponentPage::hasLines() const
{
    return Grid->Rows() > 1;
}

// One row is kept: the heading.
void KitOrderComponentPage::emptyGrid()
{
    Grid->setRows(1);
}

// Reads the components of the shell's order. The grid is emptied before the order number is
// checked, so that with a blank number no lines of the previous order stay on show.
void KitOrderComponentPage::Load__Grid()
{
    emptyGrid();
    if (m_shell->kitOrder().trimmed().isEmpty())
        return;
    // Columns col_0 to col_7 are the component lines; the order's set code,
    // status, date and set quantity follow on every row for the header.
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("get_kit_detail"))
                        .arg(m_shell->client(), C)
                        .arg(m_shell->kitOrder(), C)
                        .arg(QStringLiteral("KITORDERPARTS"), C),
              8);
    // The entry opens with the first line and closes when the answer brings none: one row, the
    // heading alone, disables the frame, two rows enable it. A blank order number returns earlier
    // and leaves the frame as it was.
    fraComponent->setEnabled(hasLines());
}

// Takes the clicked line into the entry. The item's leaving steps run first, as they rebuild the
// unit and owner lists and select defaults; the line's own description, owner, unit and grade are
// set over them afterwards. Columns 5 and 6 are not taken into the entry.
void KitOrderComponentPage::Grid_Click()
{
    m_shell->lockHeader();
    Grid->setCol(0);
    // lastRow carries the highlighted row from one click to the next, so that the following call
    // knows which row was marked before.
    lastRow = Highlight_Grid_Row(lastRow, Grid);
    if (!hasLines())
        return;
    const int row = Grid->Row();
    setOnlyItem(cboItem, Grid->TextMatrix(row, 0));
    cboItem_LostFocus();
    txtItem->setText(Grid->TextMatrix(row, 1));
    Find_In_List(Grid->TextMatrix(row, 2), cboItemOwner);
    Find_In_List(Grid->TextMatrix(row, 3), cboItemUOM);
    mskItemQty->setText(Decimal::typed(Grid->TextMatrix(row, 4)).shown());
    // The leaving steps fill in a default grade only when the box is blank; the line's own grade
    // is looked up after them, so that it has the last word.
    Find_In_List(Grid->TextMatrix(row, 7), cboItemGrade);
}

// Checks the component and rebuilds what depends on it. Besides the focus handler, the list pick
// and Grid_Click call it, so it must work without a real change of focus. The header is locked
// before the code is looked at, and a blank code changes nothing else.
void KitOrderComponentPage::cboItem_LostFocus()
{
    m_shell->lockHeader();
    const QString client = m_shell->client().trimmed();
    const QString item = cboItem->currentText().trimmed();
    if (item.isEmpty())
        return;
    // An unknown item is said, and no description of another stays beside it.
    if (!Matching_Product_Exists(client, item)) {
        // A QPointer turns null by itself when its widget is destroyed. The box is held this way
        // across the not-found message, so that the step after it does not work with a widget that
        // has gone in the meantime.
        const QPointer<QWidget> kept(cboItem);
        documentNotFound(cboItem, QStringLiteral("Item"), [this] { txtItem->clear(); });
        keepCodeForCorrecting(kept);
        return;
    }
    txtItem->setText(Get_Product_Description(client, item));
    Load_UOM_Combo(cboItemUOM, client, item);
    // As in the header, PALLET leaves the list before the default loose unit is selected, and both
    // steps need the list freshly loaded for this item.
    Remove_List_Item(QStringLiteral("PALLET"), cboItemUOM);
    Find_In_List(Get_Whole_Loose_UOM(client, item), cboItemUOM);
    const Product_Config_Record config = Get_Product_Config(client, item);
    Set_Control_Enabled(cboItemOwner, config.Owner_Required);
    // An item that requires an owner gets its own owners with the first one preselected. For other
    // items the list is emptied, so that the owner of the component shown before is not saved with
    // this one.
    if (config.Owner_Required) {
        Load_Product_Owner_Combo(cboItemOwner, client, item);
        selectFirst(cboItemOwner);
    } else {
        emptyCombo(cboItemOwner);
    }
    // A component without a grade chosen takes the item's default grade,
    // never one of the list's the component's stock is not in.
    if (cboItemGrade->currentText().trimmed().isEmpty() && !config.Default_Grade.trimmed().isEmpty())
        Find_In_List(config.Default_Grade.trimmed(), cboItemGrade);
}

void KitOrderComponentPage::mskItemQty_LostFocus()
{
    roundQuantityToUnit(mskItemQty, cboItemUOM->currentText());
}

// Checks the code, the quantity and the unit in that order and stops at the first failure,
// pointing the user to the box concerned. Nothing reaches the database until all of them pass.
void KitOrderComponentPage::saveRecord()
{
    const QString item = cboItem->currentText();
    if (!Matching_Product_Exists(m_shell->client(), item)) {
        refuseAt(cboItem, QStringLiteral("Invalid component code."), Msg::Critical);
        return;
    }
    const Decimal quantity = Decimal::typed(mskItemQty->text());
    // Compared as a Decimal, so that fractions count: 0.5 passes, while 0 and -2 are refused.
    if (!(quantity > Decimal())) {
        refuseAt(mskItemQty, QStringLiteral("Quanity cannot be zero or negative."), Msg::Critical);
        return;
    }
    // Find_In_List serves as the test here: a typed unit must be one of the component's list.
    // PALLET typed by hand fails as well, since cboItem_LostFocus has taken it out.
    if (!Find_In_List(cboItemUOM->currentText(), cboItemUOM)) {
        refuseAt(cboItemUOM, QStringLiteral("Invalid item UOM."), Msg::Critical);
        return;
    }
    if (item.trimmed().isEmpty())
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_kit_detail"))
                                                           .arg(m_shell->client(), C)
                                                           .arg(m_shell->kitOrder(), C)
                                                           .arg(m_shell->headerPage()->setcode(), C)
                                                           .arg(item, C)
                                                           .arg(cboItemOwner->currentText(), C)
                                                           .arg(cboItemGrade->currentText(), C)
                                                           .arg(cboItemUOM->currentText(), C)
                                                           .arg(quantity.toVariant(), N)
                                                           .arg(signedOnUserId(), C)));
    // Only a refusal brings a message. A successful save is seen in the grid, which is loaded
    // again below.
    if (answer.answered && !answer.done())
        titledBox(answer.sqlmsg, Msg::Critical);
    clearRecord();
    Load__Grid();
}

// The line is identified by the order, the header's set code and the component in the entry, so a
// line has to be shown there first. The grid is loaded again whether the deletion was accepted or
// refused.
void KitOrderComponentPage::deleteRecord()
{
    if (!lineChosenToDelete(cboItem->currentText()))
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_kit_detail"))
                                                           .arg(m_shell->client(), C)
                                                           .arg(m_shell->kitOrder(), C)
                                                           .arg(m_shell->headerPage()->setcode(), C)
                                                           .arg(cboItem->currentText(), C)
                                                           .arg(signedOnUserId(), C)));
    if (answer.answered && !answer.done())
        titledBox(answer.sqlmsg, Msg::Critical);
    // A deleted line leaves the entry, so that the next Save cannot make it again.
    if (answer.done())
        clearRecord();
    Load__Grid();
}

// Unit and owner lists belong to the item and are emptied with it; cboItem_LostFocus fills them
// for the next one.
void KitOrderComponentPage::clearRecord()
{
    emptyCombo(cboItem);
    txtItem->clear();
    emptyCombo(cboItemUOM);
    emptyCombo(cboItemOwner);
    mskItemQty->clear();
    // Only the choice is dropped, the list stays: it is loaded in showPage and not per item. The
    // blank choice is also what lets cboItem_LostFocus put in the next item's default grade.
    cboItemGrade->setCurrentIndex(-1);
}

// ---- "KITSET" ----

KitOrderSetPage::KitOrderSetPage(frmKittingOrder *shell, QWidget *parentWidget)
    : ScreenPage(QStringLiteral("KITSET"), shell)
    , m_shell(shell)
{
    fraKitSet = makeFrame(parentWidget, QStringLiteral("fraKitSet"), QStringLiteral("Completed Kits Update"));
    txtLineNo = makeLineEdit(fraKitSet, QStringLiteral("txtLineNo"));
    // The user cannot type the line number; it comes from the clicked row. While it is blank the
    // entry stands for a new line, and saveRecord sends null for it.
    makeReadOnly(txtLineNo);
    txtVoucherRef = makeLineEdit(fraKitSet, QStringLiteral("txtVoucherRef"), 30);
    dtpVoucherDate = makeDateBox(fraKitSet, QStringLiteral("dtpVoucherDate"));
    txtPalletNo = makeLineEdit(fraKitSet, QStringLiteral("txtPalletNo"), 20);
    upperCaseTyping(txtPalletNo);
    cmdPallet = makeButton(fraKitSet, QStringLiteral("cmdPallet"), QStringLiteral("..."), QStringLiteral("Next Pallet Number"));
    cboLocation = makeCombo(fraKitSet, QStringLiteral("cboLocation"));
    upperCaseTyping(cboLocation);
    txtKitQty = makeLineEdit(fraKitSet, QStringLiteral("txtKitQty"), 0, QStringLiteral("Unit Quantity"));
    takeNumbersOnly(txtKitQty);
    lblUOM = makeLabel(fraKitSet, QStringLiteral("Quantity"), QStringLiteral("lblUOM"));
    cboKitGrade = makeCombo(fraKitSet, QStringLiteral("cboKitGrade"));
    txtExpiryDate = makeLineEdit(fraKitSet, QStringLiteral("txtExpiryDate"));
    // Both date boxes are read-only and are filled by pickDate or from a row, which is why
    // enableAttributes switches their buttons and not the boxes.
    makeReadOnly(txtExpiryDate);
    cmdExpiryDate = makeButton(fraKitSet, QStringLiteral("cmdExpiryDate"), QStringLiteral("..."));
    describeButton(cmdExpiryDate, QStringLiteral("Expiry Date"));
    txtProdDate = makeLineEdit(fraKitSet, QStringLiteral("txtProdDate"));
    makeReadOnly(txtProdDate);
    cmdProdDate = makeButton(fraKitSet, QStringLiteral("cmdProdDate"), QStringLiteral("..."));
    describeButton(cmdProdDate, QStringLiteral("Production Date"));
    txtBatchNo = makeLineEdit(fraKitSet, QStringLiteral("txtBatchNo"), 30);
    txtLotNo = makeLineEdit(fraKitSet, QStringLiteral("txtLotNo"), 30);
    txtCountry = makeLineEdit(fraKitSet, QStringLiteral("txtCountry"), 30);
    cmdPost = makeButton(fraKitSet, QStringLiteral("cmdPost"), QStringLiteral("Post"), QStringLiteral("Update to Stock"));
    grdKitSet = makeNamed<FlexGrid>(fraKitSet, QStringLiteral("grdKitSet"));
    auto *g = new QGridLayout(fraKitSet);
    addField(g, 0, 0, QStringLiteral("Line No"), txtLineNo);
    addField(g, 0, 2, QStringLiteral("Voucher Ref"), txtVoucherRef);
    addField(g, 0, 4, QStringLiteral("Voucher Date"), dtpVoucherDate);
    addField(g, 1, 0, QStringLiteral("Pallet Number"), withButton(txtPalletNo, cmdPallet));
    addField(g, 1, 2, QStringLiteral("Location"), cboLocation);
    // Placed by hand and not through addField, because this label is not fixed: setUnitCaption
    // writes the unit into it.
    g->addWidget(lblUOM, 1, 4);
    g->addWidget(txtKitQty, 1, 5);
    addField(g, 2, 0, QStringLiteral("Grade"), cboKitGrade);
    addField(g, 2, 2, QStringLiteral("Expiry Date"), withButton(txtExpiryDate, cmdExpiryDate));
    addField(g, 2, 4, QStringLiteral("Production Date"), withButton(txtProdDate, cmdProdDate));
    addField(g, 3, 0, QStringLiteral("Batch Number"), txtBatchNo);
    addField(g, 3, 2, QStringLiteral("Lot Number"), txtLotNo);
    addField(g, 3, 4, QStringLiteral("Country of Origin"), txtCountry);
    g->addWidget(cmdPost, 4, 5);
    g->addWidget(grdKitSet, 5, 0, 1, 6);
    fraKitSet->hide();

    // grdKitSet_Click writes to the boxes through these same names, so a name changed here must be
    // changed there too. The grade and the voucher date are not bound, which is why the row click
    // and clearRecord set them separately.
    m_line.bind(txtLineNo, QStringLiteral("line_no"))
        .bind(txtPalletNo, QStringLiteral("pallet"))
        .bind(cboLocation, QStringLiteral("location"))
        .bind(txtKitQty, QStringLiteral("qty"))
        .bind(txtBatchNo, QStringLiteral("batch_no"))
        .bind(txtLotNo, QStringLiteral("lot_no"))
        .bind(txtCountry, QStringLiteral("country"))
        .bind(txtExpiryDate, QStringLiteral("expiry_date"))
        .bind(txtProdDate, QStringLiteral("production_date"))
        .bind(txtVoucherRef, QStringLiteral("voucher_ref"));

    cboLocation->onDropDown = [this] { cboLocation_DropDown(); };
    cboKitGrade->onDropDown = [this] { Select_Parameter(QStringLiteral("GRADE"), cboKitGrade); };
    connect(cmdPallet, &QPushButton::clicked, this, [this] { cmdPallet_Click(); });
    connect(cmdExpiryDate, &QPushButton::clicked, this, [this] { pickDate(txtExpiryDate); });
    connect(cmdProdDate, &QPushButton::clicked, this, [this] { pickDate(txtProdDate); });
    connect(cmdPost, &QPushButton::clicked, this, [this] { cmdPost_Click(); });
    connect(grdKitSet, &FlexGrid::cellClicked, this, [this] { grdKitSet_Click(); });
    grdKitSet->loadsRowInto(fraKitSet);
    // The lines list's current row is the line shown, none while a new line is.
    grdKitSet->followShownRecord(0, txtLineNo);
}

QWidget *KitOrderSetPage::frame() const
{
    return fraKitSet;
}

void KitOrderSetPage::showPage()
{
    Setup_Gridbox(QStringLiteral("KITORDERSET"), 2, grdKitSet);
}

// The label shows the unit itself, for instance CTN, and falls back to the translated word
// "Quantity" when the unit is blank or just spaces.
void KitOrderSetPage::setUnitCaption(const QString &uom)
{
    lblUOM->setText(uom.trimmed().isEmpty() ? Translate(QStringLiteral("Quantity")) : uom);
}

// Opens the attribute boxes that the set code's configuration requires and closes the rest.
// Closing a box does not empty it here; the entry is emptied by clearRecord.
void KitOrderSetPage::enableAttributes(bool lot, bool batch, bool expiry, bool production, bool country)
{
    Set_Control_Enabled(txtLotNo, lot);
    Set_Control_Enabled(txtBatchNo, batch);
    cmdExpiryDate->setEnabled(expiry);
    cmdProdDate->setEnabled(production);
    Set_Control_Enabled(txtCountry, country);
}

// The heading row stays, as grdKitSet_Click counts on it: a single row there means no lines.
void KitOrderSetPage::emptyGrid()
{
    grdKitSet->setRows(1);
}

// Loads the completed kits of the shell's client and order. The grid is emptied first, so that a
// missing client or order number leaves it empty and not with another order's lines.
void KitOrderSetPage::LoadKitSet()
{
    emptyGrid();
    if (m_shell->client().trimmed().isEmpty() || m_shell->kitOrder().trimmed().isEmpty())
        return;
    Load_Grid(grdKitSet,
              Procedure_Call_Text(QStringLiteral("kit_order_set_get")).arg(m_shell->client(), C).arg(m_shell->kitOrder(), C));
}

// Copies the clicked row into the entry. The column numbers follow the order in which
// "kit_order_set_get" answers, so a change to that answer has to be made here as well. A grid
// holding only its heading is ignored.
void KitOrderSetPage::grdKitSet_Click()
{
    if (grdKitSet->Rows() <= 1)
        return;
    lastRow = Highlight_Grid_Row(lastRow, grdKitSet);
    const int row = grdKitSet->Row();
    const auto cell = [this, row](int col) { return grdKitSet->TextMatrix(row, col); };
    m_line.setText(QStringLiteral("line_no"), cell(0));
    m_line.setText(QStringLiteral("pallet"), cell(1));
    Set_Combo_Text(cboLocation, cell(2));
    // Column 3 is the unit of this line, shown as the caption of the quantity that comes from
    // column 4.
    setUnitCaption(cell(3));
    m_line.setText(QStringLiteral("qty"), cell(4));
    // The line's own grade: the header's grade stays as the order has it.
    Set_Combo_Text(cboKitGrade, cell(5));
    m_line.setText(QStringLiteral("batch_no"), cell(6));
    m_line.setText(QStringLiteral("lot_no"), cell(7));
    m_line.setText(QStringLiteral("country"), cell(8));
    // Dates go through shownDate, so that the boxes hold them in a form for the user instead of
    // the raw cell text.
    m_line.setText(QStringLiteral("expiry_date"), shownDate(cell(9)));
    m_line.setText(QStringLiteral("production_date"), shownDate(cell(10)));
    m_line.setText(QStringLiteral("voucher_ref"), cell(11));
    dtpVoucherDate->setDate(boxDate(cell(12)));
}

// Saves the line in the entry after checking its quantity and both attribute dates. A blank line
// number is sent as null, a filled one as its number. The expiry and production dates pass through
// dateArgument, as they are text boxes; the voucher date is handed over as the date box itself.
void KitOrderSetPage::saveRecord()
{
    if (!numberBoxesValid({txtKitQty}) || !dateBoxesValid({txtExpiryDate, txtProdDate}))
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("kit_order_set_update"))
                                                           .arg(signedOnUserId(), C)
                                                           .arg(m_shell->client(), C)
                                                           .arg(m_shell->kitOrder(), C)
                                                           .arg(quantityArgument(txtLineNo), N)
                                                           .arg(txtVoucherRef->text(), C)
                                                           .arg(dtpVoucherDate, QStringLiteral("DATE"))
                                                           .arg(txtPalletNo->text(), C)
                                                           .arg(cboLocation->currentText(), C)
                                                           .arg(m_shell->headerPage()->uom(), C)
                                                           .arg(quantityArgument(txtKitQty), N)
                                                           .arg(cboKitGrade->currentText(), C)
                                                           .arg(dateArgument(txtExpiryDate), QStringLiteral("DATE"))
                                                           .arg(dateArgument(txtProdDate), QStringLiteral("DATE"))
                                                           .arg(txtBatchNo->text(), C)
                                                           .arg(txtLotNo->text(), C)
                                                           .arg(txtCountry->text(), C)));
    if (!answer.answered)
        return;
    // Silence means success: only a refusal is shown, and the grid below is loaded again after
    // either.
    if (!answer.done())
        answer.show();
    LoadKitSet();
}

// Works on the line whose number is in the entry; lineChosenToDelete ends it when there is none to
// delete. Without an answer from the database, both the entry and the grid stay as they were.
void KitOrderSetPage::deleteRecord()
{
    if (!lineChosenToDelete(txtLineNo->text()))
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("kit_order_set_delete"))
                                                           .arg(signedOnUserId(), C)
                                                           .arg(m_shell->client(), C)
                                                           .arg(m_shell->kitOrder(), C)
                                                           .arg(txtLineNo->text(), C)));
    if (!answer.answered)
        return;
    if (!answer.done())
        answer.show();
    LoadKitSet();
    clearRecord();
}

// Sends the order's key and the line number, none of the other boxes. Changes typed into the entry
// but not saved are therefore not part of what is posted.
void KitOrderSetPage::cmdPost_Click()
{
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("kit_order_set_process"))
                                                           .arg(signedOnUserId(), C)
                                                           .arg(m_shell->client(), C)
                                                           .arg(m_shell->kitOrder(), C)
                                                           .arg(quantityArgument(txtLineNo), N)));
    if (!answer.answered)
        return;
    // The status column is called "Order_Status" in this answer, while cmdKitProcess_Click on the
    // header reads "Status" from its own.
    m_shell->setStatus(answer.text(u"Order_Status"));
    answer.show();
    // The whole order is read again, so that the quantity completed and the
    // components at the station are the ones the posting left.
    m_shell->cboKitOrder_LostFocus();
}

// Puts the next pallet number into the box; when none comes back, the box keeps what it had.
void KitOrderSetPage::cmdPallet_Click()
{
    QString pallet = Fetch_Next_Pallet_No(m_shell->client(), QString()).trimmed();
    if (pallet.isEmpty())
        return;
    // The last character of the fetched number is dropped before it is shown: 123456 would appear
    // as 123455 with its final digit gone, that is 12345.
    pallet.chop(1);
    txtPalletNo->setText(pallet);
}

// The locations are asked for with the set code and warehouse of the header but the grade of this
// kit line, so these should be chosen before the list is opened.
void KitOrderSetPage::cboLocation_DropDown()
{
    Popup_Select(QStringLiteral("RECEIPT LOCATION"), cboLocation, m_shell->client(), cboLocation->currentText(),
                 m_shell->headerPage()->setcode(), nullptr, m_shell->headerPage()->warehouse(), cboKitGrade->currentText(),
                 QString());
}

// Opens the calendar at the date in the box, or at today when the box is blank or holds no
// readable date. Closing it without a choice leaves the box untouched.
void KitOrderSetPage::pickDate(QLineEdit *box)
{
    const QDate start = boxDate(box->text());
    if (const auto chosen = Popup_Date(start.isValid() ? start : QDate::currentDate()))
        box->setText(shortDateText(*chosen));
}

// Prepares the entry for a new line: the bound boxes are emptied, including the line number, and
// the voucher date becomes today.
void KitOrderSetPage::clearRecord()
{
    m_line.clear();
    dtpVoucherDate->setDate(QDate::currentDate());
    const QString grade = m_shell->headerPage()->grade().trimmed();
    // The order's grade is the starting value: a header grade of 02 gives 02, a blank one gives
    // 01. The header's own clearRecord sets its grade before calling this.
    Set_Combo_Text(cboKitGrade, grade.isEmpty() ? QStringLiteral("01") : grade);
}

} // namespace wms

#include "moc_KitOrderPages.cpp"
