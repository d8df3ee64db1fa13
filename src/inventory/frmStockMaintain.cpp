/*
 * Runs the stock maintenance screen, one form that relocates pallets, transfers items, relabels or
 * adjusts stock, or moves stock between two locations, as the form's Tag says. A fetched pallet
 * fills the item grid, and a clicked row is read again into the boxes. The boxes' Tags keep the
 * stored values beside what the user edits, and Current_Rec_Num names the record. A save draws a
 * document reference, sends the boxes to a stored procedure and, except for a pallet relocation,
 * carries the chosen serial numbers along. The location to location panel bypasses the save and
 * moves stock on a double click.
 */
#include "inventory/frmStockMaintain.h"

#include "core/ControlEvents.h"

#include "core/AccessHelpers.h"
#include "core/Config.h"
#include "core/DateBoxes.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/ReportClass.h"
#include "output/DocumentPrint.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "pickers/PickerControls.h"
#include "pickers/ProductConfig.h"
#include "session/AuthoriserClass.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmStockMaintain);

namespace {
using TypeCode::C;
using TypeCode::N;
// The type code for date arguments, used beside C and N when a procedure call is built; dateOf
// supplies the values that go with it.
const QString D = QStringLiteral("DATE");

// Gives the current date in the program's short date format, the same text form the date boxes
// hold, so dateOf can read the default receipt date back at save.
QString today()
{
    return QDate::currentDate().toString(Program().Short_Date_Format);
}

// Text counts as a date when dateBoxValue can turn it into one. The check on leaving a date box
// lets blank text pass before it asks this, while Valid_Item_Attributes asks it directly for each
// open date box.
bool readsAsDate(const QString &text)
{
    return !dateBoxValue(text).isEmpty();
}

// Turns box text into the value of a date argument. Text that does not read as a date gives an
// invalid QVariant, not an empty string, so the argument carries no date at all instead of a blank
// one.
QVariant dateOf(const QString &text)
{
    const QString iso = dateBoxValue(text);
    return iso.isEmpty() ? QVariant() : QVariant(iso);
}

// Empties both the list and the edit text. Typed text need not belong to a list entry, so removing
// the entries alone could leave it standing.
void emptyCombo(QComboBox *box)
{
    box->clear();
    box->setEditText(QString());
}

// Row 0 is the header, so a grid of four rows holds three entries. A grid without any row gives
// -1, which is why callers test for zero or less and not for zero.
int entries(const FlexGrid *g)
{
    return g->Rows() - 1;
}

// Cuts the grid back to its header row and stops treating that row as fixed. For the serial lists
// setSerialHeaders fixes it again once an entry stands below it.
void resetGrid(FlexGrid *g)
{
    g->setRows(1);
    g->setFixedRows(0);
}
} // namespace

// Names a pallet after its place, as warehouse, dash, location. The warehouse is cut so that a
// location of up to 17 characters gives at most 18 in all, the limit set on the pallet boxes. MAIN
// and A-01-02 leave room for 10 and give MAIN-A-01-02; a location of 14 characters leaves room for
// 3, so MAIN shrinks to MAI.
QString Location_Pallet_ID(const QString &warehouse, const QString &location)
{
    const int room = std::max(0, 17 - int(location.size()));
    return warehouse.left(room).trimmed() + QLatin1Char('-') + location;
}

// Builds both panels whatever job the form is opened for; Set_Maintenance_Mode later shows one of
// them. The handlers are connected last, when the boxes they capture through this exist. The Tag
// is not read here, only from the first activation on.
frmStockMaintain::frmStockMaintain(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmStockMaintain"));
    setWindowTitle(QStringLiteral("Manage - Stock Maintenance"));
    setToolbarLetters(QStringLiteral("CGVPS"));
    setCaptionFromStatusBar(true);

    fraMain = makeNamed<QGroupBox>(this, QStringLiteral("fraMain"));
    fClient = makeNamed<QGroupBox>(fraMain, QStringLiteral("fClient"));
    cboClient = makeCombo(fClient, QStringLiteral("cboClient"));
    cboDocRef = makeCombo(fClient, QStringLiteral("cboDocRef"));
    cboWarehouse = makeCombo(fClient, QStringLiteral("cboWarehouse"));
    cboLocation = makeCombo(fClient, QStringLiteral("cboLocation"));
    cboPallet = makeCombo(fClient, QStringLiteral("cboPallet"), true, QStringLiteral("Pallet Number"));
    for (auto *b : {cboClient, cboDocRef, cboWarehouse, cboLocation, cboPallet})
        upperCaseTyping(b);
    limitTextLength(cboLocation, 20);
    // The same 18 characters that Location_Pallet_ID aims at when it builds a pallet number from a
    // warehouse and a location.
    limitTextLength(cboPallet, 18);
    auto *src = new QGridLayout(fClient);
    addField(src, 0, 0, QStringLiteral("Client"), cboClient);
    addField(src, 0, 1, QStringLiteral("Reference No"), cboDocRef);
    addField(src, 1, 0, QStringLiteral("Pallet ID"), cboPallet);
    addField(src, 1, 1, QStringLiteral("Warehouse From"), cboWarehouse);
    addField(src, 2, 0, QStringLiteral("Location From"), cboLocation);

    grdItem = makeNamed<FlexGrid>(fraMain, QStringLiteral("grdItem"));
    grdItem->setToolTip(QStringLiteral("Items On Pallet"));

    Frame1 = makeNamed<QGroupBox>(fraMain, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Destination"));
    cboItem = makeCombo(Frame1, QStringLiteral("cboItem"), true, QStringLiteral("Narrow listing by Product ID prefix"));
    upperCaseTyping(cboItem);
    lstItem = makeNamed<QListWidget>(Frame1, QStringLiteral("lstItem"));
    lstItem->hide();
    cmdItemPallet = makeNamed<QPushButton>(Frame1, QStringLiteral("cmdItemPallet"));
    cmdItemPallet->setText(QStringLiteral("..."));
    cmdItemPallet->setToolTip(QStringLiteral("List Pallet with Product ID"));
    cmdEnableAddItem = makeNamed<QPushButton>(Frame1, QStringLiteral("cmdEnableAddItem"));
    cmdEnableAddItem->setText(QStringLiteral("+"));
    cmdEnableAddItem->setToolTip(QStringLiteral("Clear to add Product ID"));
    cboDestWhse = makeCombo(Frame1, QStringLiteral("cboDestWhse"));
    cboDestLocation = makeCombo(Frame1, QStringLiteral("cboDestLocation"));
    cboDestPallet = makeCombo(Frame1, QStringLiteral("cboDestPallet"));
    for (auto *b : {cboDestWhse, cboDestLocation, cboDestPallet})
        upperCaseTyping(b);
    limitTextLength(cboDestLocation, 20);
    limitTextLength(cboDestPallet, 18);
    cmdPallet = makeNamed<QPushButton>(Frame1, QStringLiteral("cmdPallet"));
    cmdPallet->setText(QStringLiteral("#"));
    cmdPallet->setToolTip(QStringLiteral("Next Pallet Number"));
    txtLooseQty = makeLineEdit(Frame1, QStringLiteral("txtLooseQty"), 15);
    cboLooseUOM = makeCombo(Frame1, QStringLiteral("cboLooseUOM"), false);
    cboGrade = makeCombo(Frame1, QStringLiteral("cboGrade"));
    cboReason = makeCombo(Frame1, QStringLiteral("cboReason"));
    txtRemark = makeLineEdit(Frame1, QStringLiteral("txtRemark"), 100);
    cmdSerialSelect = makeNamed<QPushButton>(Frame1, QStringLiteral("cmdSerialSelect"));
    cmdSerialSelect->setText(QStringLiteral("S/N"));

    fraPG1 = makeNamed<QGroupBox>(Frame1, QStringLiteral("fraPG1"));
    fraPG1->setTitle(QStringLiteral("General Attributes"));
    cboReceiptDate = makeCombo(fraPG1, QStringLiteral("cboReceiptDate"));
    cboCountry = makeCombo(fraPG1, QStringLiteral("cboCountry"));
    txtProdDate = makeLineEdit(fraPG1, QStringLiteral("txtProdDate"), 20);
    txtExpiry = makeLineEdit(fraPG1, QStringLiteral("txtExpiry"), 20);
    txtBatchNo = makeLineEdit(fraPG1, QStringLiteral("txtBatchNo"), 30);
    txtLotNo = makeLineEdit(fraPG1, QStringLiteral("txtLotNo"), 30);
    cboOwner = makeCombo(fraPG1, QStringLiteral("cboOwner"));
    cboSupplier = makeCombo(fraPG1, QStringLiteral("cboSupplier"));
    cboItemSize = makeCombo(fraPG1, QStringLiteral("cboItemSize"));
    cboItemColor = makeCombo(fraPG1, QStringLiteral("cboItemColor"));
    cboItemClass = makeCombo(fraPG1, QStringLiteral("cboItemClass"));
    txtWeight = makeLineEdit(fraPG1, QStringLiteral("txtWeight"), 15);
    txtHeight = makeLineEdit(fraPG1, QStringLiteral("txtHeight"), 15);
    txtWidth = makeLineEdit(fraPG1, QStringLiteral("txtWidth"), 15);
    txtDepth = makeLineEdit(fraPG1, QStringLiteral("txtDepth"), 15);
    auto *pg1 = new QGridLayout(fraPG1);
    addField(pg1, 0, 0, QStringLiteral("Receipt Date"), cboReceiptDate);
    addField(pg1, 0, 1, QStringLiteral("Country"), cboCountry);
    addField(pg1, 1, 0, QStringLiteral("Prodn Date"), txtProdDate);
    addField(pg1, 1, 1, QStringLiteral("Expiry Date"), txtExpiry);
    addField(pg1, 2, 0, QStringLiteral("Batch No"), txtBatchNo);
    addField(pg1, 2, 1, QStringLiteral("Lot No"), txtLotNo);
    addField(pg1, 3, 0, QStringLiteral("Owner"), cboOwner);
    addField(pg1, 3, 1, QStringLiteral("Supplier"), cboSupplier);
    addField(pg1, 4, 0, QStringLiteral("Item Size"), cboItemSize);
    addField(pg1, 4, 1, QStringLiteral("Item Color"), cboItemColor);
    addField(pg1, 5, 0, QStringLiteral("Item Class"), cboItemClass);
    addField(pg1, 5, 1, QStringLiteral("Item Weight"), txtWeight);
    addField(pg1, 6, 0, QStringLiteral("Item Height"), txtHeight);
    addField(pg1, 6, 1, QStringLiteral("Item Width"), txtWidth);
    addField(pg1, 7, 0, QStringLiteral("Item Depth"), txtDepth);

    fraPG2 = makeNamed<QGroupBox>(Frame1, QStringLiteral("fraPG2"));
    txtPPQqty = makeLineEdit(fraPG2, QStringLiteral("txtPPQqty"), 15);
    cboPPQpacking = makeCombo(fraPG2, QStringLiteral("cboPPQpacking"));
    fraBonded = makeNamed<QGroupBox>(fraPG2, QStringLiteral("fraBonded"));
    txtCustomLot = makeLineEdit(fraBonded, QStringLiteral("txtCustomLot"), 30);
    txtCustomPermit = makeLineEdit(fraBonded, QStringLiteral("txtCustomPermit"), 30);
    cboCustomType = makeCombo(fraBonded, QStringLiteral("cboCustomType"), false);
    auto *bond = new QGridLayout(fraBonded);
    addField(bond, 0, 0, QStringLiteral("Custom Lot"), txtCustomLot);
    addField(bond, 1, 0, QStringLiteral("Permit Number"), txtCustomPermit);
    addField(bond, 2, 0, QStringLiteral("Type"), cboCustomType);
    auto *pg2 = new QGridLayout(fraPG2);
    addField(pg2, 0, 0, QStringLiteral("PPQ Qty"), txtPPQqty);
    addField(pg2, 1, 0, QStringLiteral("PPQ Packing"), cboPPQpacking);
    pg2->addWidget(fraBonded, 2, 0, 1, 2);
    // Stays hidden until cboGrade_Change finds stock leaving a bonded grade.
    fraBonded->hide();

    fraSerial = makeNamed<QGroupBox>(Frame1, QStringLiteral("fraSerial"));
    fraSerial->setTitle(QStringLiteral("Item Serial Numbers"));
    fraSerial->setToolTip(QStringLiteral("Click Quantity ... button to toggle ON/OFF Serial Numbers frame"));
    lblSerialAvail = makeLabel(fraSerial, QStringLiteral("Available "), QStringLiteral("lblSerialAvail"));
    lblSerialSelect = makeLabel(fraSerial, QStringLiteral("To Relocate"), QStringLiteral("lblSerialSelect"));
    grdSrc = makeNamed<FlexGrid>(fraSerial, QStringLiteral("grdSrc"));
    grdDest = makeNamed<FlexGrid>(fraSerial, QStringLiteral("grdDest"));
    cmdSelectAll = makeNamed<QPushButton>(fraSerial, QStringLiteral("cmdSelectAll"));
    cmdSelectAll->setText(QStringLiteral("Select ALL"));
    cmdSelectAll->setToolTip(QStringLiteral("Select All"));
    cmdUnSelectAll = makeNamed<QPushButton>(fraSerial, QStringLiteral("cmdUnSelectAll"));
    cmdUnSelectAll->setText(QStringLiteral("UnSelect ALL"));
    cmdUnSelectAll->setToolTip(QStringLiteral("UnSelect All"));
    txtSerialNo = makeLineEdit(fraSerial, QStringLiteral("txtSerialNo"), 40);
    cmdSerialAdd = makeNamed<QPushButton>(fraSerial, QStringLiteral("cmdSerialAdd"));
    cmdSerialAdd->setText(QStringLiteral("+"));
    auto *ser = new QGridLayout(fraSerial);
    ser->addWidget(lblSerialAvail, 0, 0);
    ser->addWidget(lblSerialSelect, 0, 1);
    ser->addWidget(grdSrc, 1, 0);
    ser->addWidget(grdDest, 1, 1);
    ser->addWidget(cmdSelectAll, 2, 0);
    ser->addWidget(cmdUnSelectAll, 2, 1);
    ser->addWidget(txtSerialNo, 3, 0);
    ser->addWidget(cmdSerialAdd, 3, 1);
    // Hidden until a serial tracked item is displayed; after that the S/N button shows or hides it
    // by hand.
    fraSerial->hide();

    auto *dest = new QGridLayout(Frame1);
    auto *itemRow = new QHBoxLayout;
    itemRow->addWidget(cboItem, 1);
    itemRow->addWidget(cmdItemPallet);
    itemRow->addWidget(cmdEnableAddItem);
    dest->addWidget(makeLabel(Frame1, QStringLiteral("Product ID")), 0, 0);
    dest->addLayout(itemRow, 0, 1);
    addField(dest, 1, 0, QStringLiteral("Warehouse TO"), cboDestWhse);
    addField(dest, 2, 0, QStringLiteral("Location TO"), cboDestLocation);
    auto *palletRow = new QHBoxLayout;
    palletRow->addWidget(cboDestPallet, 1);
    palletRow->addWidget(cmdPallet);
    dest->addWidget(makeLabel(Frame1, QStringLiteral("PalletTO")), 3, 0);
    dest->addLayout(palletRow, 3, 1);
    auto *qtyRow = new QHBoxLayout;
    qtyRow->addWidget(txtLooseQty, 1);
    qtyRow->addWidget(cmdSerialSelect);
    dest->addWidget(makeLabel(Frame1, QStringLiteral("Quantity")), 4, 0);
    dest->addLayout(qtyRow, 4, 1);
    addField(dest, 5, 0, QStringLiteral("UOM"), cboLooseUOM);
    addField(dest, 6, 0, QStringLiteral("Item Grade"), cboGrade);
    addField(dest, 7, 0, QStringLiteral("Reason Code"), cboReason);
    addField(dest, 8, 0, QStringLiteral("Remarks"), txtRemark);
    dest->addWidget(fraPG1, 0, 2, 9, 1);
    dest->addWidget(fraPG2, 9, 2);
    dest->addWidget(fraSerial, 9, 0, 1, 2);

    auto *mainLayout = new QVBoxLayout(fraMain);
    mainLayout->addWidget(fClient);
    mainLayout->addWidget(grdItem, 1);
    mainLayout->addWidget(Frame1, 2);

    fraLoc2Loc = makeNamed<QGroupBox>(this, QStringLiteral("fraLoc2Loc"));
    fraLoc2Loc->setTitle(QStringLiteral("Location 2 Location"));
    cboClientID = makeCombo(fraLoc2Loc, QStringLiteral("cboClientID"));
    cboWhseFrom = makeCombo(fraLoc2Loc, QStringLiteral("cboWhseFrom"));
    cboLocationFrom = makeCombo(fraLoc2Loc, QStringLiteral("cboLocationFrom"));
    cboWhseTo = makeCombo(fraLoc2Loc, QStringLiteral("cboWhseTo"));
    cboLocationTo = makeCombo(fraLoc2Loc, QStringLiteral("cboLocationTo"));
    for (auto *b : {cboClientID, cboWhseFrom, cboLocationFrom, cboWhseTo, cboLocationTo})
        upperCaseTyping(b);
    txtMoveQty = makeLineEdit(fraLoc2Loc, QStringLiteral("txtMoveQty"), 15);
    txtDocRef = makeLineEdit(fraLoc2Loc, QStringLiteral("txtDocRef"), 30);
    grdFrom = makeNamed<FlexGrid>(fraLoc2Loc, QStringLiteral("grdFrom"));
    grdTo = makeNamed<FlexGrid>(fraLoc2Loc, QStringLiteral("grdTo"));
    auto *l2l = new QGridLayout(fraLoc2Loc);
    addField(l2l, 0, 0, QStringLiteral("Client"), cboClientID);
    addField(l2l, 0, 1, QStringLiteral("Reference"), txtDocRef);
    addField(l2l, 1, 0, QStringLiteral("Warehouse From"), cboWhseFrom);
    addField(l2l, 1, 1, QStringLiteral("Warehouse To"), cboWhseTo);
    addField(l2l, 2, 0, QStringLiteral("Location From"), cboLocationFrom);
    addField(l2l, 2, 1, QStringLiteral("Location To"), cboLocationTo);
    addField(l2l, 3, 0, QStringLiteral("Quantity to Move"), txtMoveQty);
    l2l->addWidget(grdFrom, 4, 0, 1, 2);
    l2l->addWidget(grdTo, 4, 2, 1, 2);
    fraLoc2Loc->hide();

    auto *top = new QVBoxLayout(this);
    top->addWidget(fraMain);
    top->addWidget(fraLoc2Loc);

    // Source boxes.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    // Text the user typed serves as the search for the client list. Text left from an earlier
    // choice is wiped first, so the list opens in full and is not narrowed to the client already
    // chosen.
    cboClient->onDropDown = [this] {
        if (!Client_Typed)
            cboClient->setEditText(QString());
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"));
        // Must come after the selection: wiping the box and putting the chosen code in both fire
        // editTextChanged, which sets the flag as if the user had typed.
        Client_Typed = false;
    };
    onFocusOut(cboClient, [this] { cboClient_LostFocus(); });
    onFocusOut(cboWarehouse, [this] { cboWarehouse_LostFocus(); });
    cboLocation->onDropDown = [this] {
        if (cboWarehouse->currentText().trimmed().isEmpty()) {
            Show_Message(QStringLiteral("Error! Warehouse must be specified."), {}, Msg::Critical);
            Set_Focus_Safe(cboWarehouse);
            return;
        }
        Popup_Select(QStringLiteral("LOCATION"), cboLocation, cboWarehouse->currentText().trimmed(),
                     cboLocation->currentText().trimmed(), QString());
    };
    // A pallet determines its location, which cboPallet_LostFocus looks up, so the location box is
    // open only while no pallet is entered.
    connect(cboPallet, &QComboBox::editTextChanged, this,
            [this] { cboLocation->setEnabled(cboPallet->currentText().trimmed().isEmpty()); });
    // Choosing a pallet from the list does the whole fetch at once. The location has to be looked
    // up before cmdGet, which loads the items by warehouse, location and pallet. The source panel
    // is closed last, and from then on cboWarehouse_LostFocus leaves the destination alone;
    // cmdClear opens the panel again.
    cboPallet->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("PALLET_NUM"), cboPallet,
                         {cboClient->currentText(), cboWarehouse->currentText(), cboPallet->currentText(),
                          cboLocation->currentText()});
        if (!cboPallet->currentText().trimmed().isEmpty()) {
            cboPallet_LostFocus();
            cmdGet();
            fClient->setEnabled(false);
        }
    };
    onFocusOut(cboPallet, [this] { cboPallet_LostFocus(); });

    // Items grid and destination.
    connect(grdItem, &FlexGrid::cellClicked, this, [this] { grdItem_Click(); });
    connect(cmdItemPallet, &QPushButton::clicked, this, [this] { cmdItemPallet_Click(); });
    connect(cmdEnableAddItem, &QPushButton::clicked, this, [this] { cmdEnableAddItem_Click(); });
    connect(cmdPallet, &QPushButton::clicked, this, [this] { cmdPallet_Click(); });
    cboDestPallet->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("PALLET_NUM"), cboDestPallet,
                         {cboClient->currentText(), cboDestWhse->currentText(), cboDestPallet->currentText(),
                          cboDestLocation->currentText()});
    };
    onFocusOut(cboDestPallet, [this] { cboDestPallet_LostFocus(); });
    cboDestLocation->onDropDown = [this] {
        if (cboDestWhse->currentText().trimmed().isEmpty()) {
            Show_Message(QStringLiteral("Error! Warehouse must be specified."), {}, Msg::Critical);
            Set_Focus_Safe(cboWarehouse);
            return;
        }
        Popup_Select(QStringLiteral("LOCATION"), cboDestLocation, cboDestWhse->currentText().trimmed(),
                     cboDestLocation->currentText().trimmed(), QString());
    };
    cboItem->onDropDown = [this] {
        QString search = cboItem->currentText();
        Select_Item(cboItem, cboClient->currentText(), search, QString(), QString());
    };
    cboReason->onDropDown = [this] { Select_Parameter(QStringLiteral("REASONCODE"), cboReason); };
    cboPPQpacking->onDropDown = [this] { Select_Parameter(QStringLiteral("PPQ_PACKING"), cboPPQpacking); };
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    // The three attribute boxes share one lookup and differ in the kind sent. Box and kind are
    // captured by value because the handler runs long after this constructor and its locals are
    // gone.
    const auto attributeLookup = [this](LookupCombo *box, const QString &kind) {
        box->onDropDown = [this, box, kind] {
            Popup_Select(QStringLiteral("SIZECOLORCLASS"), box, kind, cboClient->currentText(),
                         cboItem->currentText());
        };
    };
    attributeLookup(cboItemSize, QStringLiteral("SIZE"));
    attributeLookup(cboItemColor, QStringLiteral("COLOR"));
    attributeLookup(cboItemClass, QStringLiteral("CLASS"));
    connect(cboGrade, &QComboBox::currentTextChanged, this, [this] { cboGrade_Change(); });
    onFocusOut(cboOwner, [] {});
    // Builds the check run when a date box is left. Blank text passes here, since whether a date
    // is required depends on the product and is tested at save. A readable date is rewritten in
    // the display form; anything else puts the user back in the box.
    const auto dateCheck = [](QWidget *box, const QString &message) {
        onFocusOut(box, [box, message] {
            const QString text = controlText(box).trimmed();
            if (text.isEmpty())
                return;
            if (!readsAsDate(text)) {
                Show_Message(message, {}, Msg::Critical);
                Set_Focus_Safe(box);
                return;
            }
            setControlText(box, shownDate(dateBoxValue(text)));
        });
    };
    dateCheck(txtExpiry, QStringLiteral("Error! Invalid Expiry / Use By Date"));
    dateCheck(txtProdDate, QStringLiteral("Error! Invalid Production Date"));
    dateCheck(cboReceiptDate, QStringLiteral("Error! Invalid Receipt Date"));

    // Serial frame.
    connect(grdSrc, &FlexGrid::cellDoubleClicked, this, [this] { grdSrc_DblClick(); });
    connect(grdDest, &FlexGrid::cellDoubleClicked, this, [this] { grdDest_DblClick(); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(); });
    connect(cmdUnSelectAll, &QPushButton::clicked, this, [this] { cmdUnSelectAll_Click(); });
    connect(cmdSerialAdd, &QPushButton::clicked, this, [this] { cmdSerialAdd_Click(); });
    // Toggles the view alone. The serial lists and the quantity counted from them stay as they are
    // while the frame is hidden.
    connect(cmdSerialSelect, &QPushButton::clicked, this, [this] { fraSerial->setVisible(!fraSerial->isVisible()); });

    // Location to location.
    connect(cboClientID, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    // A new source warehouse makes the locations, client and stock listed so far meaningless, so
    // they are cleared before the choice. The destination warehouse is then set to the same one
    // and locked; if nothing is chosen it is left as it was.
    cboWhseFrom->onDropDown = [this] {
        cmdClear();
        Popup_Select(QStringLiteral("WAREHOUSE"), cboWhseFrom, cboWhseFrom->currentText(), QString(), QString());
        if (!cboWhseFrom->currentText().trimmed().isEmpty()) {
            Set_Combo_Text(cboWhseTo, cboWhseFrom->currentText());
            cboWhseTo->setEnabled(false);
        }
    };
    cboWhseTo->onDropDown = [this] {
        Popup_Select(QStringLiteral("WAREHOUSE"), cboWhseTo, cboWhseTo->currentText(), QString(), QString());
    };
    // Works as the client box of the main panel does, with the same typed flag, and then reads the
    // source stock again because the client narrows that list.
    cboClientID->onDropDown = [this] {
        if (!Client_Typed)
            cboClientID->setEditText(QString());
        QString search = cboClientID->currentText();
        Select_Client(cboClientID, search, QStringLiteral("CODE"));
        Client_Typed = false;
        LoadLocationStock(grdFrom, cboWhseFrom->currentText(), cboLocationFrom->currentText(),
                          cboClientID->currentText());
    };
    cboLocationFrom->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("LOCATION"), cboLocationFrom,
                         {cboWhseFrom->currentText(), cboLocationFrom->currentText()});
        LoadLocationStock(grdFrom, cboWhseFrom->currentText(), cboLocationFrom->currentText(),
                          cboClientID->currentText());
    };
    // The popup may put back the source location itself, so the choice goes through
    // cboLocationTo_Chosen, which refuses that and loads the destination grid.
    cboLocationTo->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("LOCATION"), cboLocationTo,
                         {cboWhseTo->currentText(), cboLocationTo->currentText()});
        cboLocationTo_Chosen();
    };
    connect(grdFrom, &FlexGrid::cellClicked, this, [this] { grdFrom_Click(); });
    connect(grdFrom, &FlexGrid::cellDoubleClicked, this, [this] { grdFrom_DblClick(); });
}

// ---- load and activation ------------------------------------------------------

void frmStockMaintain::Form_Load()
{
    // Column layouts come first, as later code addresses grid cells by number. The two serial
    // grids share one layout because rows pass between them: column 0 holds the serial number,
    // column 1 a Y or N mark.
    Setup_Gridbox(QStringLiteral("STOCKMNT"), 0, grdItem);
    Setup_Gridbox(QStringLiteral("STOCKMNTSERIAL"), 0, grdSrc);
    Setup_Gridbox(QStringLiteral("STOCKMNTSERIAL"), 0, grdDest);
    Setup_Gridbox(QStringLiteral("LOC2LOC"), 0, grdFrom);
    Setup_Gridbox(QStringLiteral("LOC2LOC"), 0, grdTo);
    Default_Current_Client(cboClient);
    Load_Parameter_Combo(cboGrade, QStringLiteral("Grade"), true);
    Last_Location = cboLocation->currentText();
    cboReceiptDate->setEditText(today());
    // Filling in the default client above may have raised the typed flag. Reset here, the first
    // opening of the client list starts unfiltered.
    Client_Typed = false;
    grdSrc->setToolTip(Translate(QStringLiteral("Double click to select")));
    grdDest->setToolTip(Translate(QStringLiteral("Double click to unselect")));
    cmdSerialSelect->setToolTip(Translate(QStringLiteral("Click to toggle Serial Numbering Selection")));
    cmdSerialAdd->setToolTip(Translate(QStringLiteral("Add New Serial Number")));
    Load_Parameter_Combo(cboCustomType, QStringLiteral("CUSTOM_DECLARE_TYPE"), false);
    // The blank entry makes index 0 mean no declaration type. Default_Custom_Type relies on it, so
    // it has to be in place before the call that follows.
    cboCustomType->insertItem(0, QString());
    Default_Custom_Type();
    // The client box is left as the screen opens, which loads its lists.
    if (!cboClient->currentText().trimmed().isEmpty())
        cboClient_LostFocus();
}

// The toolbar is set on each activation, the rest on the first one only, so coming back to the
// screen keeps the work in progress. The mode must be settled before cmdClear, which reads both
// the Tag and Maintenance_Mode to decide what to empty and which boxes to open.
void frmStockMaintain::Form_Activate()
{
    const bool loc2loc = Tag(this) == u"g_fLoc2Loc";
    setToolbarLetters(loc2loc ? QStringLiteral("CVP") : QStringLiteral("CGVPS"));
    Set_Toolbar(formName(), windowTitle(), toolbarLetters());
    if (m_activated)
        return;
    m_activated = true;
    Set_Maintenance_Mode();
    cmdClear();
    Set_Focus_Safe(cboPallet);
}

// Translates the Tag into the mode letter that the saves, several procedures and the report use,
// and opens the boxes that mode allows. Pallet relocation and location to location share the
// letter T, so code that must tell them apart tests the Tag. Reset_Item_Attributes calls this for
// each item displayed, so whatever is added here must bear being repeated.
void frmStockMaintain::Set_Maintenance_Mode()
{
    const QString tag = Tag(this);
    fraMain->setVisible(tag != u"g_fLoc2Loc");
    fraLoc2Loc->setVisible(tag == u"g_fLoc2Loc");
    if (tag == u"g_fTransfer") {
        Maintenance_Mode = QStringLiteral("T");
        Set_Control_Enabled(cboReason, false, 0);
        Set_Control_Enabled(cboItem, false, 1);
        cmdItemPallet->setEnabled(false);
    } else if (tag == u"g_fItemXfr") {
        Maintenance_Mode = QStringLiteral("U");
        Set_Control_Enabled(txtLooseQty, true);
        cmdPallet->setVisible(true);
        lblSerialAvail->setText(Translate(QStringLiteral("Available")));
        lblSerialSelect->setText(Translate(QStringLiteral("To Relocate")));
    } else if (tag == u"g_fAdjustments") {
        Maintenance_Mode = QStringLiteral("A");
        Set_Control_Enabled(txtLooseQty, true);
        Set_Control_Enabled(cboReceiptDate, true);
        cboSupplier->setEnabled(true);
        cboItem->setVisible(true);
        Set_Control_Enabled(cboGrade, true);
        Set_Control_Enabled(cboLooseUOM, true);
        lblSerialAvail->setText(Translate(QStringLiteral("Original")));
        lblSerialSelect->setText(Translate(QStringLiteral("Revised")));
    } else if (tag == u"g_fReLabel") {
        Maintenance_Mode = QStringLiteral("L");
        Set_Control_Enabled(txtLooseQty, false, 1);
        Set_Control_Enabled(cboLooseUOM, false, 1);
        Set_Control_Enabled(cboReceiptDate, true);
        cmdPallet->setVisible(true);
        Set_Control_Enabled(cboSupplier, true);
        Set_Control_Enabled(cboGrade, true);
    } else if (tag == u"g_fLoc2Loc") {
        Maintenance_Mode = QStringLiteral("T");
        // Both sides start at the user's current warehouse. Choosing another source warehouse
        // carries the destination with it.
        Set_Combo_Text(cboWhseFrom, Globals().Current_Warehouse);
        Set_Combo_Text(cboWhseTo, Globals().Current_Warehouse);
    }
}

// Closes the attribute boxes and lets Set_Maintenance_Mode open again what the mode allows. The
// order matters: closing afterwards would undo the mode's settings. Boxes that depend on the
// product are opened later by Display_Item_Attributes.
void frmStockMaintain::Reset_Item_Attributes()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             cboLooseUOM, txtLooseQty, cboReceiptDate, txtLotNo, txtBatchNo, txtExpiry, txtProdDate, cboItemSize,
             cboItemColor, cboItemClass, txtWeight, txtHeight, txtWidth, txtDepth, cboSupplier, cboOwner, cboGrade,
             cboCountry, cboPPQpacking, txtPPQqty, txtSerialNo})
        Set_Control_Enabled(w, false, 0);
    cmdSerialSelect->setEnabled(false);
    cmdSerialAdd->setEnabled(false);
    Set_Maintenance_Mode();
}

// Returns the screen to the state before a fetch. The client and the document reference are kept
// on the main panel, so the next save goes under the same reference unless the user changes it.
void frmStockMaintain::cmdClear()
{
    // This panel keeps its warehouses and loses the rest. The remembered row goes too, since it
    // would point into a grid that is now empty.
    if (Tag(this) == u"g_fLoc2Loc") {
        emptyCombo(cboLocationTo);
        emptyCombo(cboLocationFrom);
        emptyCombo(cboClientID);
        resetGrid(grdFrom);
        resetGrid(grdTo);
        m_lastFromRow = 0;
        return;
    }
    if (auto *frame = mainFrame())
        frame->setButtonEnabled(QStringLiteral("cmdGet"), true);
    emptyCombo(cboPallet);
    Set_Control_Enabled(cboWarehouse, true);
    // Pallet relocation is the one mode that may pick another destination warehouse. In the others
    // the box is closed and holds the warehouse filled in just below.
    Set_Control_Enabled(cboDestWhse, Maintenance_Mode == u"T", 1);
    emptyCombo(cboDestPallet);
    Set_Control_Enabled(cboPallet, true);
    Set_Control_Enabled(cboDestPallet, true);
    cmdPallet->setEnabled(true);
    // Both warehouses go back to the one last used with this client, as remembered when the client
    // or warehouse box was left.
    cboWarehouse->setEditText(Last_Warehouse);
    cboDestWhse->setEditText(Last_Warehouse);
    emptyCombo(cboLocation);
    emptyCombo(cboDestLocation);
    Set_Control_Enabled(cboLocation, true);
    Set_Control_Enabled(cboDestLocation, true);
    emptyCombo(cboItem);
    Set_Control_Enabled(cboItem, !windowTitle().contains(QLatin1String("Pallet Relocation")), 1);
    // An empty record key means no stored record is shown. UpdateStockAdjust reads it that way and
    // then sends no item key either.
    Current_Rec_Num.clear();
    resetGrid(grdItem);
    Item_Row = 0;
    Clear_Item_Attributes();
    cboClient->setEnabled(true);
    emptyCombo(cboReason);
    txtRemark->clear();
    clearSerialLists();
    fraSerial->hide();
    txtSerialNo->clear();
    cmdSerialSelect->setEnabled(false);
    Set_Control_Enabled(txtLooseQty, true);
    m_itemLocked = false;
    fClient->setEnabled(true);
}

// Empties the boxes of one stock record together with their Tags. The Tags must go as well:
// attributeCall falls back on them when a closed box is blank, so a leftover would save one
// record's date, supplier or owner onto another. The product box and its own Tag are not touched;
// callers that need them gone clear them.
void frmStockMaintain::Clear_Item_Attributes()
{
    cboGrade->setEditText(QString());
    cboGrade->setCurrentIndex(-1);
    setTag(cboLooseUOM, QString());
    setTag(txtLooseQty, QString());
    cboLooseUOM->clear();
    txtLooseQty->clear();
    for (auto *b : {cboItemSize, cboItemColor, cboItemClass})
        emptyCombo(b);
    for (auto *t : {txtWeight, txtHeight, txtWidth, txtDepth, txtLotNo, txtBatchNo, txtExpiry, txtProdDate})
        t->clear();
    // The receipt date starts at today and not blank. When a record is displayed, its own date
    // replaces this one.
    cboReceiptDate->setEditText(today());
    for (auto *b : {cboSupplier, cboOwner}) {
        b->setCurrentIndex(-1);
        b->setEditText(QString());
    }
    emptyCombo(cboPPQpacking);
    txtPPQqty->clear();
    // Country and customs data belong to the record shown: none carries over.
    emptyCombo(cboCountry);
    txtCustomLot->clear();
    txtCustomPermit->clear();
    Default_Custom_Type();
    for (QObject *o : std::initializer_list<QObject *>{cboGrade, cboItemSize, cboItemColor, cboItemClass, txtWeight,
                                                       txtHeight, txtWidth, txtDepth, txtLotNo, txtBatchNo, txtExpiry,
                                                       txtProdDate, cboReceiptDate, cboSupplier, cboOwner,
                                                       cboPPQpacking, cboCountry, txtCustomLot, txtCustomPermit})
        setTag(o, QString());
    emptyCombo(cboReason);
    txtRemark->clear();
    // Each call moves the focus to the document reference, so a caller that wants it elsewhere
    // must set it afterwards.
    Set_Focus_Safe(cboDocRef);
}

// Prints or previews the report of one document reference. It takes its three parameters by
// position: client, reference and mode letter. Without a configured template it ends without a
// message; a missing client or reference is reported and the box to fill gets the focus.
void frmStockMaintain::Print_Maintenance_Report(bool preview)
{
    const QString templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - STOCK MAINTENANCE REPORT"));
    if (templateName.trimmed().isEmpty())
        return;
    if (cboClient->currentText().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Error! Please specify client code."), {}, Msg::Critical);
        Set_Focus_Safe(cboClient);
        return;
    }
    if (cboDocRef->currentText().isEmpty()) {
        Show_Message(QStringLiteral("Error! Please specify document reference."), {}, Msg::Critical);
        Set_Focus_Safe(cboDocRef);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    report.Parm_List(1, cboClient->currentText());
    report.Parm_List(2, cboDocRef->currentText());
    report.Parm_List(3, Maintenance_Mode);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

// ---- source -------------------------------------------------------------------

QString frmStockMaintain::palletWithSuffix(const QString &shown) const
{
    // The boxes hold the pallet as shown and the configured suffix is put on while a call is
    // built. The result is not written back to a box, so a later call does not add the suffix
    // twice. Some procedures, such as the pallet location lookup, take the number without it.
    return shown + Program().Pallet_Check_Suffix;
}

// Loads everything that depends on the client: the lists of warehouses, owners and suppliers, and
// the switches the save obeys. A blank client leaves the previous lists and switches standing.
// Form_Load calls it directly for the default client, as no focus change has happened yet.
void frmStockMaintain::cboClient_LostFocus()
{
    const QString client = cboClient->currentText().trimmed();
    if (client.isEmpty())
        return;
    WaitCursor wait;
    Load_Warehouse_Combo(cboDestWhse, client, QString());
    Load_Warehouse_Combo(cboWarehouse, client, QString());
    // The first warehouse in the list is taken, or none if the client has none, and becomes the
    // one cmdClear restores. Leaving the client box again therefore also resets the warehouse to
    // the first entry.
    cboWarehouse->setCurrentIndex(cboWarehouse->count() > 0 ? 0 : -1);
    Last_Warehouse = cboWarehouse->currentText();
    Load_Customer_Combo(cboOwner, client, false);
    Load_Supplier_Combo(cboSupplier, cboClient->currentText(), true);
    const QString group = QStringLiteral("CLIENT_PARAMETER");
    // A switch is on only when the parameter reads exactly Y; a missing or different value leaves
    // it off.
    Allow_QA_Relabel = Get_Client_Parameter(client, QString(), group, QStringLiteral("ALLOW_QA_RELABEL")) == u"Y";
    // This one is a system setting, not a client parameter, although it is read again with each
    // client.
    Location_Pallet_Rule = Read_System_Config(QStringLiteral("LOCATIONPALLET"), QString()) == u"Y";
    Adjust_Authorisation =
        Get_Client_Parameter(client, QString(), group, QStringLiteral("STK_ADJ_AUTHORISATION")) == u"Y";
}

// Carries the source warehouse over to the destination. Once a chosen pallet has closed the source
// panel, the focus leaving the box is no choice by the user, so nothing is carried.
void frmStockMaintain::cboWarehouse_LostFocus()
{
    if (!fClient->isEnabled())
        return;
    Last_Warehouse = cboWarehouse->currentText();
    Find_In_List(cboWarehouse->currentText(), cboDestWhse);
}

// Finds where the pallet stands and fills in warehouse and location. One location is taken over.
// With several, the user is warned and the box stays blank with the candidates in its list. With
// none it is blank too, and in both cases the focus goes to the location box.
void frmStockMaintain::cboPallet_LostFocus()
{
    const QString pallet = cboPallet->currentText().trimmed();
    if (pallet.isEmpty())
        return;
    const QString sql = Procedure_Call_Text(QStringLiteral("pallet_location_get"))
                            .arg(cboWarehouse->currentText(), C)
                            .arg(pallet, C);
    const auto rows = ExecuteSQL(sql);
    emptyCombo(cboLocation);
    QStringList locations;
    if (rows) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            locations << rows->text(r, u"Location");
            cboLocation->addItem(locations.last());
            cboWarehouse->setEditText(rows->text(r, u"Warehouse"));
        }
    }
    // Qt selects the first entry added to an empty combo box. Undone here, so that no location
    // looks chosen before the number of matches is weighed.
    cboLocation->setCurrentIndex(-1);
    if (locations.size() > 1) {
        QString detail = QStringLiteral("\n\n");
        for (int i = 0; i < locations.size(); ++i)
            detail += QStringLiteral("\n") + Format_Number(i + 1, QStringLiteral("##.")) + QLatin1Char(' ') + locations[i];
        Show_Message(QStringLiteral("Warning! Database is inconsistent!\nPallet exists in more than 1 locations."), detail,
                     Msg::Critical);
        cboLocation->setEditText(QString());
    } else {
        // For an empty list value(0) gives an empty string, so a pallet without a location needs
        // no case of its own.
        cboLocation->setEditText(locations.value(0));
    }
    if (cboLocation->currentText().trimmed().isEmpty())
        Set_Focus_Safe(cboLocation);
    Last_Location = cboLocation->currentText();
}

// Fetches the pallet's items, closes the key boxes and prepares the destination as the mode needs
// it. It also runs after a relocation or a relabel to show the result, when the key boxes are
// already closed. Mode U gets no proposal, as the user names the receiving pallet.
void frmStockMaintain::cmdGet()
{
    if (Tag(this) == u"g_fLoc2Loc")
        return;
    if (cboPallet->currentText().trimmed().isEmpty()) {
        // The message is shown only if the box is open, because the user could not fill in a
        // closed one.
        if (cboPallet->isEnabled()) {
            Show_Message(QStringLiteral("Pallet ID must be specified."), {}, Msg::Critical);
            Set_Focus_Safe(cboPallet);
        }
        return;
    }
    if (cboWarehouse->currentText().trimmed().isEmpty()) {
        if (cboWarehouse->isEnabled()) {
            Show_Message(QStringLiteral("Error! Warehouse must be specified."), {}, Msg::Critical);
            Set_Focus_Safe(cboWarehouse);
        }
        return;
    }
    // The items shown belong to exactly this pallet, warehouse and location. The save reads the
    // same boxes again, so they stay closed until cmdClear.
    Set_Control_Enabled(cboPallet, false, 1);
    Set_Control_Enabled(cboWarehouse, false, 1);
    Set_Control_Enabled(cboLocation, false, 1);
    Load_Pallet_Items(cboWarehouse->currentText(), cboLocation->currentText(), palletWithSuffix(cboPallet->currentText()),
                      cboClient->currentText());
    const QString pallet = cboPallet->currentText();
    if (Maintenance_Mode == u"T") {
        cboDestPallet->setEditText(pallet);
        Set_Control_Enabled(cboDestPallet, false, 1);
        cmdPallet->setEnabled(false);
        if (auto *frame = mainFrame())
            frame->setButtonEnabled(QStringLiteral("cmdGet"), false);
        // A number built from the location, such as MAIN-A01 standing at A01, is not proposed for
        // the place the pallet moves to. A blank location passes this test too, since any string
        // contains the empty one. cmdSave fills the box from the source pallet if it is still
        // blank.
        if (pallet.contains(cboLocation->currentText()))
            cboDestPallet->setEditText(QString());
    } else if (Maintenance_Mode == u"A") {
        // An adjustment changes stock where it stands, so the destination repeats the source and
        // is locked.
        cboDestPallet->setEditText(pallet);
        cboDestLocation->setEditText(cboLocation->currentText());
        Set_Control_Enabled(cboDestPallet, false, 1);
        Set_Control_Enabled(cboDestWhse, false, 1);
        Set_Control_Enabled(cboDestLocation, false, 1);
        cmdPallet->setEnabled(false);
        Set_Control_Enabled(cboItem, true);
    } else if (Maintenance_Mode == u"L") {
        // Pallet and location are proposed from the source but not locked here, so relabelled
        // stock can be put on another pallet.
        cboDestPallet->setEditText(pallet);
        cboDestLocation->setEditText(cboLocation->currentText());
        Set_Control_Enabled(cboItem, false, 1);
    }
    // The first item is shown straight away, as if the user had clicked it.
    if (grdItem->Rows() > 1) {
        grdItem->setRow(1);
        grdItem_Click();
    }
}

// Everything from the pallet shown before is dropped ahead of the query. If the load brings
// nothing, no old row, record key or serial list is left that a save could pick up.
void frmStockMaintain::Load_Pallet_Items(const QString &warehouse, const QString &location, const QString &pallet,
                                         const QString &client)
{
    WaitCursor wait;
    Clear_Item_Attributes();
    Item_Row = 0;
    Current_Rec_Num.clear();
    for (auto *g : {grdItem, grdSrc, grdDest, grdFrom, grdTo})
        resetGrid(g);
    m_serialRecord.clear();
    lstItem->clear();
    // The arguments go by position. Display_Item_Attributes calls the same procedure with an item
    // and a record key added, and LoadLocationStock with a blank pallet and a further argument, so
    // a change to it touches all three.
    Load_Grid(grdItem, QStringLiteral("exec location_pallet_items ") + SQL_Value(warehouse, C) + QStringLiteral(", ")
                           + SQL_Value(location, C) + QStringLiteral(", ") + SQL_Value(pallet, C)
                           + QStringLiteral(", ") + SQL_Value(client, C));
}

// Shows the selected item and prepares its serial numbers. cmdGet calls it too, after selecting
// row 1. Reason and remark are emptied first, as they belong to one change of one item. Without a
// location it stops, because the record is read by location.
void frmStockMaintain::grdItem_Click()
{
    emptyCombo(cboReason);
    txtRemark->clear();
    if (cboLocation->currentText().isEmpty())
        return;
    if (grdItem->Row() > 0) {
        Item_Row = Highlight_Grid_Row(Item_Row, grdItem);
        Display_Item_Attributes();
    }
    // Display_Item_Attributes has just opened or closed this button, so here it tells whether the
    // item is serial tracked. LoadSerial leaves the right list empty, so all serials are then
    // moved there: twelve in stock turn the quantity from 0 into 12, and the user takes out what
    // should not go.
    if (cmdSerialSelect->isEnabled()) {
        LoadSerial();
        txtLooseQty->setText(QStringLiteral("0"));
        if (entries(grdDest) <= 0)
            cmdSelectAll_Click();
    }
    m_itemLocked = true;
}

// Looks for a pallet that holds the product through the stock query dialog and fetches the one
// picked. The client and the product must be known, as they narrow the query.
void frmStockMaintain::cmdItemPallet_Click()
{
    if (cboClient->currentText().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify Client."), {}, Msg::Critical);
        return;
    }
    if (cboItem->currentText().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify Product."), {}, Msg::Critical);
        return;
    }
    QStringList result;
    Show_Stock_Query({cboClient->currentText(), cboItem->currentText(), formName(), QStringLiteral("TRUE"),
                      QStringLiteral("PALLET"), cboWarehouse->currentText()},
                     result);
    // Entry 14 of the returned row is used as the pallet. If the dialog returned no row, value()
    // gives an empty string; the pallet box is then blank and nothing is fetched.
    cboPallet->setEditText(result.value(14));
    cboPallet_LostFocus();
    if (!cboPallet->currentText().trimmed().isEmpty())
        cmdGet();
}

// Proposes the next free pallet number for the client as the destination. If no number comes back,
// the box keeps what it holds.
void frmStockMaintain::cmdPallet_Click()
{
    const QString next = Fetch_Next_Pallet_No(cboClient->currentText(), QString());
    if (next.trimmed().isEmpty())
        return;
    cboDestPallet->setEditText(SQL_Value(next, QStringLiteral("PALLET")));
}

// Finds where a destination pallet already stands. Exactly one location is taken over; none or
// several give a blank one, and several are also reported. What happens with the result depends on
// the mode.
void frmStockMaintain::cboDestPallet_LostFocus()
{
    const QString pallet = cboDestPallet->currentText().trimmed();
    if (pallet.isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_exist_pallet_location"))
                                     .arg(cboDestWhse->currentText(), C)
                                     .arg(palletWithSuffix(pallet), C));
    QString location;
    if (rows && rows->rowCount() == 1) {
        location = rows->text(0, u"location");
    } else if (rows && rows->rowCount() > 1) {
        Show_Message(QStringLiteral("ERROR! Multiple locations exist for pallet. \nPlease sychronise the pallet's location."),
                     {}, Msg::Critical);
    }
    // In an adjustment the destination is the source, so the location found is not used, though
    // the warning about several locations has been given.
    if (Maintenance_Mode == u"A")
        return;
    cboDestLocation->setEditText(location);
    if (Maintenance_Mode == u"L")
        return;
    // Stock put on an existing pallet has to go where that pallet stands, so a location that was
    // found is locked. A pallet without one leaves the box open for the user to fill in.
    Set_Control_Enabled(cboDestLocation, cboDestLocation->currentText().trimmed().isEmpty(), 1);
}

// ---- the record shown --------------------------------------------------------

void frmStockMaintain::Display_Item_Attributes()
{
    // Closing and emptying come before the early returns below. A row that cannot be read then
    // shows blank, closed boxes instead of the previous record under a new product. Reset must run
    // first, as the mode and the product open boxes again afterwards.
    Reset_Item_Attributes();
    Clear_Item_Attributes();
    if (grdItem->Rows() < 2)
        return;
    const int row = std::max(1, grdItem->Row());
    // Column 0 is the row's own key and column 1 the product. The key narrows the read below to
    // this one record, and UpdateStockAdjust sends it again as its last argument.
    setTag(cboItem, grdItem->TextMatrix(row, 0));
    cboItem->setEditText(grdItem->TextMatrix(row, 1));
    const QString client = cboClient->currentText();
    const QString item = cboItem->currentText().trimmed();
    const auto rows = ExecuteSQL(QStringLiteral("exec location_pallet_items ") + SQL_Value(cboWarehouse->currentText(), C)
                                 + QStringLiteral(", ") + SQL_Value(cboLocation->currentText(), C) + QStringLiteral(", ")
                                 + SQL_Value(palletWithSuffix(cboPallet->currentText()), C) + QStringLiteral(", ")
                                 + SQL_Value(client, C) + QStringLiteral(", ") + SQL_Value(cboItem->currentText(), C)
                                 + QStringLiteral(", ") + SQL_Value(Tag(cboItem), C));
    if (!rows || rows->isEmpty())
        return;
    const auto t = [&](const char *column) { return rows->text(0, QString::fromLatin1(column)); };
    Current_Rec_Num = t("Rec_Num");
    // Both serial grids start with this record's key. After an update the right grid's Tag takes
    // the key the procedure returned while the left one keeps the old key, and
    // UpdateSerialAdjustment depends on that difference.
    setTag(grdSrc, Current_Rec_Num);
    setTag(grdDest, Current_Rec_Num);
    // Serial lists belong to one record: another record's numbers never stay.
    if (m_serialRecord != Current_Rec_Num)
        clearSerialLists();
    // The Tag keeps the available quantity as the upper limit for an item transfer. The box cannot
    // serve for that, since the user or the serial count overwrites it.
    setTag(cboLooseUOM, t("UOM"));
    setTag(txtLooseQty, t("qty_avail"));
    txtLooseQty->setText(t("qty_avail"));
    // Puts a stored value in the Tag and on screen, so that closing and clearing the box later
    // does not lose what the record holds.
    const auto both = [](QWidget *w, const QString &v) {
        setTag(w, v);
        setControlText(w, v);
    };
    both(txtLotNo, t("Lot_No"));
    both(txtBatchNo, t("Batch_No"));
    both(txtCustomLot, t("custom_lot"));
    both(txtExpiry, shownDate(t("expiry_date")));
    both(txtProdDate, shownDate(t("Prod_Date")));
    both(cboReceiptDate, shownDate(t("receipt_date")));
    for (auto [box, col] : {std::pair{cboItemSize, "Item_Size"}, {cboItemColor, "Item_Color"}, {cboItemClass, "Item_Class"}}) {
        setTag(box, t(col));
        Set_Combo_Text(box, t(col));
    }
    both(txtWeight, t("Item_Weight"));
    both(txtHeight, t("item_height"));
    both(txtWidth, t("item_width"));
    both(txtDepth, t("item_depth"));
    setTag(cboGrade, t("Grade"));
    Find_In_List(t("Grade"), cboGrade);
    // Called by hand as well because the signal fires only when the text changes. A stored grade
    // missing from the list changes nothing in the box, yet the customs fields must follow the new
    // Tag.
    cboGrade_Change();
    setTag(cboSupplier, t("Supplier"));
    if (!t("Supplier").isEmpty())
        Find_In_List(t("Supplier"), cboSupplier);
    // Only noted here. The owner list is loaded for this product further down, and the owner can
    // be selected from the Tag once that list is in place.
    setTag(cboOwner, t("Owner"));
    both(cboPPQpacking, t("PPQ_Packing"));
    both(txtPPQqty, t("ppq_qty"));
    txtRemark->setText(t("stk_udf1"));
    setTag(cboCountry, t("Country"));
    Set_Combo_Text(cboCountry, t("Country"));
    both(txtCustomPermit, t("custom_permit"));
    Show_Custom_Type(t("custom_type"));

    Load_Product_Owner_Combo(cboOwner, client, item);
    Find_In_List(Tag(cboOwner), cboOwner);
    Load_UOM_Combo(cboLooseUOM, client.trimmed(), item);
    // The unit selected is the product's whole loose unit, not the record's; the record's own unit
    // stays in the Tag.
    Find_In_List(Get_Whole_Loose_UOM(client, item), cboLooseUOM);

    const Product_Config_Record config = Get_Product_Config(client.trimmed(), item);
    const bool serialTracked = Check_Serial_Flag(client, item, QStringLiteral("T"));
    // For a serial tracked item the quantity is the number of serials chosen, so the quantity box
    // is closed and the serial frame opened. For other items it is the reverse: the quantity is
    // typed.
    const auto serialChoice = [&] {
        cmdSerialSelect->setEnabled(serialTracked);
        fraSerial->setVisible(serialTracked);
        if (serialTracked)
            fraSerial->raise();
        Set_Control_Enabled(txtLooseQty, !serialTracked, 1);
    };
    // A transfer moves stock as it is. Reason, remark and quantity can be entered, while the
    // attributes stay closed and are sent as read.
    if (Maintenance_Mode == u"U") {
        cboReason->setEnabled(true);
        txtRemark->setEnabled(true);
        serialChoice();
    } else if (Maintenance_Mode == u"A" || Maintenance_Mode == u"L") {
        // The product's configuration decides which attributes can be edited and, through
        // Valid_Item_Attributes, which must be filled in. Height, width and depth hang on one
        // setting, as do the pack quantity and its packing.
        const std::initializer_list<std::pair<QWidget *, bool>> flags{
            {txtLotNo, config.Lot_Required},         {txtBatchNo, config.Batch_Required},
            {txtExpiry, config.Expiry_Required},     {txtProdDate, config.Production_Required},
            {cboItemSize, config.Size_Required},     {cboItemColor, config.Colour_Required},
            {cboItemClass, config.Class_Required},   {txtWeight, config.Weight_Required},
            {txtHeight, config.Dimensions_Required}, {txtWidth, config.Dimensions_Required},
            {txtDepth, config.Dimensions_Required},  {cboSupplier, config.Supplier_Required},
            {cboOwner, config.Owner_Required},       {cboCountry, config.Country_Origin_Required},
            {cboPPQpacking, config.Nonstandard_Pack}, {txtPPQqty, config.Nonstandard_Pack}};
        for (const auto &[w, on] : flags)
            Set_Control_Enabled(w, on);
        // Emptied so that a closed box shows no owner. The Tag still has the stored one, and
        // attributeCall sends it because the box is both blank and closed.
        if (!cboOwner->isEnabled())
            cboOwner->clear();
        // Has to come before serialChoice, which closes the quantity again for serial tracked
        // items. The other way round, a typed quantity could differ from the serials listed.
        Set_Control_Enabled(txtLooseQty, true);
        cboReason->setEnabled(true);
        txtRemark->setEnabled(true);
        serialChoice();
        // Typing in new serial numbers depends on a product setting of its own, apart from the
        // flag that opens the serial frame.
        Set_Control_Enabled(txtSerialNo, config.Serial_Required);
        cmdSerialAdd->setEnabled(config.Serial_Required);
        // A disabled date box shows nothing; its Tag keeps the stored date,
        // which the save sends instead of NULL.
        if (!txtExpiry->isEnabled())
            txtExpiry->clear();
        if (!txtProdDate->isEnabled())
            txtProdDate->clear();
    }
}

// A new entry shows the only declaration type when the list has one.
void frmStockMaintain::Default_Custom_Type()
{
    // Index 0 is the blank entry from Form_Load, so index 1 is the first type after it. With three
    // types the count is 4 and the first is chosen; with the blank alone the count is 1 and
    // nothing is selected.
    cboCustomType->setCurrentIndex(cboCustomType->count() > 1 ? 1 : -1);
}

// The record's own declaration type, also one no longer in the list.
void frmStockMaintain::Show_Custom_Type(const QString &type)
{
    // A record without a type matches the blank entry. A type that is not found is added and stays
    // in the list for later records; without it, saving the record would send a blank type.
    int index = cboCustomType->findText(type.trimmed());
    if (index < 0) {
        cboCustomType->addItem(type.trimmed());
        index = cboCustomType->count() - 1;
    }
    cboCustomType->setCurrentIndex(index);
}

// Compares the chosen grade and the stored one, held in the Tag, with the configured prefix of
// bonded grades. With the prefix B, stock stored as B1 and now set to A1 is leaving bond: the
// customs frame appears for permit and type, and the customs lot is closed. B1 changed to B2 keeps
// the frame hidden.
void frmStockMaintain::cboGrade_Change()
{
    const QString prefix = Read_System_Config(QStringLiteral("BONDED PREFIX"), QString());
    const int n = int(prefix.size());
    const bool chosenBonded = cboGrade->currentText().left(n) == prefix;
    const bool storedBonded = Tag(cboGrade).left(n) == prefix;
    Set_Control_Enabled(txtCustomLot, chosenBonded, 0);
    // With no prefix configured, n is 0 and every grade matches the empty text. The test on n says
    // outright that the frame is not for such a system.
    fraBonded->setVisible(n > 0 && storedBonded && !chosenBonded);
}

// Clears the product side so that an item not yet on the pallet can be entered. The empty record
// key is what marks it as new for UpdateStockAdjust. Pallet, warehouse and location stay, as the
// item is added there.
void frmStockMaintain::cmdEnableAddItem_Click()
{
    m_itemLocked = false;
    emptyCombo(cboItem);
    Current_Rec_Num.clear();
    // A new item never goes with the key of the record shown before.
    setTag(cboItem, QString());
    clearSerialLists();
    Clear_Item_Attributes();
}

// Checks the boxes before a relabel or an adjustment and stops at the first fault with a message
// and the focus on a box. Product, unit, reference, grade, pallet and reason are required each
// time; the other attributes are checked only while open, that is, when the mode or the product
// asks for them.
bool frmStockMaintain::Valid_Item_Attributes()
{
    const auto fail = [](const QString &message, QWidget *focus) {
        Show_Message(message, {}, Msg::Critical);
        if (focus)
            Set_Focus_Safe(focus);
        return false;
    };
    const auto blank = [](QWidget *w) { return controlText(w).trimmed().isEmpty(); };
    // A closed product box cannot take the focus, so no box is passed then and only the message
    // appears.
    if (blank(cboItem))
        return fail(QStringLiteral("Error! Invalid Product"), cboItem->isEnabled() ? cboItem : nullptr);
    if (!Matching_Product_Exists(cboClient->currentText(), cboItem->currentText()))
        return fail(QStringLiteral("Error! Invalid Product"), cboItem);
    if (blank(cboLooseUOM))
        return fail(QStringLiteral("Error! Please specify UOM!"), cboLooseUOM);
    if (blank(cboDocRef))
        return fail(QStringLiteral("Error! Invalid Document Reference!"), cboDocRef);
    if (txtLotNo->isEnabled() && blank(txtLotNo))
        return fail(QStringLiteral("Error! Invalid Lot Number"), txtLotNo);
    if (txtBatchNo->isEnabled() && blank(txtBatchNo))
        return fail(QStringLiteral("Error! Invalid Batch Number"), txtBatchNo);
    if (txtExpiry->isEnabled() && !readsAsDate(txtExpiry->text()))
        return fail(QStringLiteral("Error! Invalid Expiry / Used By Date"), txtExpiry);
    if (txtProdDate->isEnabled() && !readsAsDate(txtProdDate->text()))
        return fail(QStringLiteral("Error! Invalid Production Date"), txtProdDate);
    if (cboItemSize->isEnabled() && blank(cboItemSize))
        return fail(QStringLiteral("Error! Invalid Item Size"), cboItemSize);
    if (cboItemColor->isEnabled() && blank(cboItemColor))
        return fail(QStringLiteral("Error! Invalid Item Color"), cboItemColor);
    if (cboItemClass->isEnabled() && blank(cboItemClass))
        return fail(QStringLiteral("Error! Invalid Item Classification"), cboItemClass);
    const QString grade = cboGrade->currentText().trimmed();
    if (grade.isEmpty() || !Find_In_List(grade, cboGrade))
        return fail(QStringLiteral("Error! Invalid Product Grade"), cboGrade);
    // QA stock is guarded in both directions unless the client allows it: this test stops a change
    // to QA, the next one, on the stored grade in the Tag, stops a change away from it. A record
    // that is QA and stays QA is refused as well.
    if (cboGrade->currentText() == u"QA" && !Allow_QA_Relabel)
        return fail(QStringLiteral("Change to QA grade not allowed."), cboGrade);
    if (Tag(cboGrade) == u"QA" && !Allow_QA_Relabel)
        return fail(QStringLiteral("Change of QA grade not allowed."), cboGrade);
    // Looked up whether the box is open or not, but the result counts only while it is open. A
    // closed box may be blank because the product asks for no supplier.
    const bool supplierListed = Find_In_List(cboSupplier->currentText(), cboSupplier);
    if (cboSupplier->isEnabled() && !supplierListed)
        return fail(QStringLiteral("Error! Invalid Supplier ID"), cboSupplier);
    const bool ownerListed = Find_In_List(cboOwner->currentText(), cboOwner);
    if (cboOwner->isEnabled() && !ownerListed)
        return fail(QStringLiteral("Error! Invalid Stock Owner (Customer ID)."), cboOwner);
    const std::initializer_list<std::pair<QLineEdit *, const char *>> measures{
        {txtWeight, "Error! Invalid Weight."},
        {txtHeight, "Error! Invalid Dimensions (Height)."},
        {txtWidth, "Error! Invalid Dimensions (Width)."},
        {txtDepth, "Error! Invalid Dimensions (Depth)"}};
    for (const auto &[box, message] : measures) {
        // A required measure must be above zero: 0.5 passes, 0 and -1 do not.
        if (box->isEnabled() && To_Double(box->text().trimmed()) <= 0)
            return fail(QString::fromLatin1(message), box);
    }
    if (blank(cboDestPallet))
        return fail(QStringLiteral("Error! Invalid Pallet ID"), cboPallet);
    if (blank(cboReason))
        return fail(QStringLiteral("Error! Please specify valid reason code."), cboReason);
    return true;
}

// ---- save -----------------------------------------------------------------------

bool frmStockMaintain::drawReference(const QString &sequenceCode)
{
    // A reference already in the box is kept, so several saves can share one document. A number is
    // drawn only for a blank box, before the update opens its transaction. If the update then
    // fails, the number stays in the box for the next attempt.
    if (!cboDocRef->currentText().trimmed().isEmpty())
        return true;
    bool ok = true;
    Get_Next_Sequence(cboDocRef, cboWarehouse->currentText(), sequenceCode, QString(), &ok);
    return ok && !cboDocRef->currentText().trimmed().isEmpty();
}

// Checks the client, then takes the mode's own path: draw the reference, validate, update, read
// the pallet again. A step that fails ends the save there and leaves the entries on screen to be
// corrected. Location to location is left out, as its moves are made from its grid.
void frmStockMaintain::cmdSave()
{
    if (Tag(this) == u"g_fLoc2Loc")
        return;
    if (!Authorise_User_Entity(QStringLiteral("CLIENT"), cboClient->currentText(), QString())) {
        emptyCombo(cboClient);
        Set_Focus_Safe(cboClient);
        return;
    }
    // The other modes change a record that exists, so a grid row must be selected. An adjustment
    // may add an item that has no row yet.
    if (Maintenance_Mode != u"A" && grdItem->Row() <= 0)
        return;
    if (cboClient->currentText().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Error! Invalid Client"), {}, Msg::Critical);
        Set_Focus_Safe(cboClient);
        return;
    }
    if (Maintenance_Mode == u"T") {
        if (cboDestPallet->currentText().isEmpty())
            cboDestPallet->setEditText(cboPallet->currentText());
        if (!drawReference(QStringLiteral("PALLET RELOCATION")))
            return;
        if (!UpdatePalletLocation())
            return;
        // The pallet now stands at the destination location. It has to be copied to the source
        // before cmdGet, or the items would be looked up at the place just left.
        cboLocation->setEditText(cboDestLocation->currentText());
        emptyCombo(cboDestLocation);
        cmdGet();
        Clear_Item_Attributes();
    } else if (Maintenance_Mode == u"U") {
        if (Tag(cboGrade) == u"QA") {
            Show_Message(QStringLiteral("Item Transfer of QA Grade Stock not permited"), {}, Msg::Critical);
            return;
        }
        if (!Location_Is_Available(cboDestWhse->currentText(), cboDestLocation->currentText())) {
            Show_Message(QStringLiteral("Error! Invalid Location!"), {}, Msg::Critical);
            return;
        }
        // Under this rule the pallet number follows from the destination and replaces whatever was
        // entered. It must be set before the comparison below, which has to see the number that
        // will really be sent.
        if (Location_Pallet_Rule)
            cboDestPallet->setEditText(Location_Pallet_ID(cboDestWhse->currentText(), cboDestLocation->currentText()));
        if (cboPallet->currentText() == cboDestPallet->currentText()) {
            Show_Message(QStringLiteral("Error! Transfer within the same pallet not allowed."), {}, Msg::Critical);
            return;
        }
        // With 40 available, 40 may be transferred and 41 is refused. The limit comes from the
        // Tag, as the box holds what the user entered.
        if (To_Double(Tag(txtLooseQty)) < To_Double(txtLooseQty->text())) {
            Show_Message(QStringLiteral("Transfer Qty greater than Qty Available!"), {}, Msg::Critical);
            Set_Focus_Safe(txtLooseQty);
            return;
        }
        if (!drawReference(QStringLiteral("ITEM TRANSFER")))
            return;
        if (!UpdateItemRelocation())
            return;
        // Read again so the grid shows what is left on the source pallet. The destination is
        // emptied and its location opened, since cboDestPallet_LostFocus may have locked it for
        // the pallet just used.
        Load_Pallet_Items(cboWarehouse->currentText(), cboLocation->currentText(),
                          palletWithSuffix(cboPallet->currentText()), cboClient->currentText());
        emptyCombo(cboDestPallet);
        emptyCombo(cboDestLocation);
        Set_Control_Enabled(cboDestLocation, true);
    } else if (Maintenance_Mode == u"L") {
        // The reference is drawn ahead of the validation because Valid_Item_Attributes refuses a
        // blank one. The adjustment below keeps the same order.
        if (!drawReference(QStringLiteral("ITEM RELABEL")))
            return;
        if (!Valid_Item_Attributes())
            return;
        if (!UpdateItemRelable())
            return;
        cmdGet();
        Clear_Item_Attributes();
    } else if (Maintenance_Mode == u"A") {
        // The stored grade is tested, not the chosen one, so changing the grade on screen does not
        // open QA stock to adjustment.
        if (Tag(cboGrade) == u"QA") {
            Show_Message(QStringLiteral("Adjustment of QA Grade Stock not allowed."), {}, Msg::Critical);
            return;
        }
        if (!drawReference(QStringLiteral("STOCK ADJUSTMENT")))
            return;
        if (!Valid_Item_Attributes())
            return;
        if (!UpdateStockAdjust())
            return;
        if (cboPallet->currentText().trimmed().isEmpty()) {
            cboPallet->setEditText(cboDestWhse->currentText() + QLatin1Char('-') + cboDestPallet->currentText());
            cboLocation->setEditText(cboDestLocation->currentText());
        }
        Load_Pallet_Items(cboWarehouse->currentText(), cboLocation->currentText(),
                          palletWithSuffix(cboPallet->currentText()), cboClient->currentText());
    }
}

// Sends an update that may answer with a question. Status 1 means that the procedure asks before
// going on; on Yes the confirmed call is sent, and its answer replaces the first. It returns false
// if a call gave no usable answer or the user declined, and true otherwise, even when status
// reports a refusal: the caller must still check status.
bool frmStockMaintain::runTwoPhase(const QString &firstCall, const QString &confirmedCall, const QString &calledFrom,
                                   bool translateQuestion, int &status, QString &msg, QString &msg2, QString *recNum)
{
    const auto send = [&](const QString &sql) {
        const auto rows = ExecuteSQL(sql);
        // A missing or blank status has to count as no answer. Converted to a number it would give
        // 0, which the callers take as success.
        if (!rows || rows->isEmpty() || !rows->hasColumn(u"SQLstatus") || rows->text(0, u"SQLstatus").isEmpty()) {
            Log_Runtime_Error(formName() + QLatin1Char('.') + calledFrom, sql, -1,
                              QStringLiteral("The call gave no answer row."), formName());
            return false;
        }
        status = rows->text(0, u"SQLstatus").toInt();
        msg = rows->text(0, u"sqlmsg");
        msg2 = rows->text(0, u"sqlmsg2");
        if (recNum)
            *recNum = rows->text(0, u"Rec_Num");
        return true;
    };
    if (!send(firstCall))
        return false;
    // Asked once only. If the confirmed call answers 1 again, that status goes back to the caller
    // as it is.
    if (status == 1) {
        const int answer = Messages().showBox(Msg::YesNo + Msg::Question, Program().App_Title,
                                              translateQuestion ? Translate(msg) : msg);
        if (answer != Msg::Yes)
            return false;
        if (!send(confirmedCall))
            return false;
    }
    return true;
}

// Moves a whole pallet to another location. The two calls differ in the last flag, N to ask and Y
// once confirmed. The destination pallet is not sent, because the pallet keeps its number.
bool frmStockMaintain::UpdatePalletLocation()
{
    WaitCursor wait;
    const auto call = [&](const QString &flag) {
        return QStringLiteral("exec pallet_relocation ") + SQL_Value(cboWarehouse->currentText(), C)
               + QStringLiteral(", ") + SQL_Value(cboLocation->currentText(), C) + QStringLiteral(", ")
               + SQL_Value(palletWithSuffix(cboPallet->currentText()), C) + QStringLiteral(", ")
               + SQL_Value(cboDestWhse->currentText(), C) + QStringLiteral(", ")
               + SQL_Value(cboDestLocation->currentText(), C) + QStringLiteral(", ")
               + SQL_Value(cboDocRef->currentText(), C) + QStringLiteral(", ")
               + SQL_Value(Current_Login()->User_ID, C) + QStringLiteral(", ") + SQL_Value(flag, C);
    };
    int status = 0;
    QString msg, msg2;
    if (!runTwoPhase(call(QStringLiteral("N")), call(QStringLiteral("Y")), QStringLiteral("UpdatePalletLocation"),
                     false, status, msg, msg2, nullptr))
        return false;
    // Only 0 counts as moved. A positive status is shown as information and a negative one as an
    // error, but both return false, so cmdSave does not carry the new location over to the source.
    if (status == 0) {
        Show_Message(msg, msg2, Msg::Information);
        return true;
    }
    Show_Message(msg, msg2, status < 0 ? Msg::Critical : Msg::Information);
    return false;
}

// Transfers a quantity of one item to another pallet, with its serial numbers in the same
// transaction. The attributes are sent as shown, and the arguments go by position, so their order
// must match the procedure.
bool frmStockMaintain::UpdateItemRelocation()
{
    WaitCursor wait;
    Procedure_Call_Text base(QStringLiteral("exec item_relocation_update"));
    base.arg(Current_Login()->User_ID, C)
        .arg(QStringLiteral("Y"), C)
        .arg(Current_Rec_Num, N)
        .arg(palletWithSuffix(cboPallet->currentText()), C)
        .arg(cboWarehouse->currentText(), C)
        .arg(palletWithSuffix(cboDestPallet->currentText()), C)
        .arg(cboDestWhse->currentText(), C)
        .arg(cboDestLocation->currentText(), C)
        .arg(cboClient->currentText(), C)
        .arg(cboItem->currentText(), C)
        .arg(txtLotNo->text(), C)
        .arg(txtBatchNo->text(), C)
        .arg(dateOf(cboReceiptDate->currentText()), D)
        .arg(dateOf(txtProdDate->text()), D)
        .arg(dateOf(txtExpiry->text()), D)
        .arg(cboItemSize->currentText(), C)
        .arg(cboItemColor->currentText(), C)
        .arg(cboItemClass->currentText(), C)
        .arg(cboGrade->currentText(), C)
        .arg(cboSupplier->currentText(), C)
        .arg(cboOwner->currentText(), C)
        .arg(txtWeight->text(), N)
        .arg(txtHeight->text(), N)
        .arg(txtWidth->text(), N)
        .arg(txtDepth->text(), N)
        .arg(Maintenance_Mode, C)
        .arg(txtLooseQty->text(), N)
        .arg(cboDocRef->currentText(), C)
        .arg(cboReason->currentText(), C)
        .arg(txtCustomLot->text(), C)
        .arg(txtRemark->text(), C);
    // The confirmed call differs from the first by its trailing confirmation.
    const QString first = base.text();
    // A copy, because arg() adds to the object it is called on. The text of the first call was
    // taken before, so it goes without the trailing confirmation.
    Procedure_Call_Text confirmedCall = base;
    const QString confirmed = confirmedCall.arg(QStringLiteral("Y"), C).text();
    int status = 0;
    QString msg, msg2, recNum;
    // The lambda limits the life of the transaction scope. It is over before the result is shown
    // below, so no transaction waits for the user to close that message. The outcome leaves
    // through status and the message texts.
    const bool answered = [&] {
        TransactionScope scope;
        if (!runTwoPhase(first, confirmed, QStringLiteral("UpdateItemRelocation"), true, status, msg, msg2, &recNum))
            return false;
        setTag(grdDest, recNum);
        // Leaves without a commit; the message follows after the scope. Only a negative status is
        // a failure here, whereas the relabel and the adjustment refuse any status but 0.
        if (status < 0)
            return true;
        // The serial numbers go with the moved stock or not at all.
        if (!UpdateSerialPallet(recNum)) {
            scope.rollback();
            status = -1;
            msg = QStringLiteral("Error updating pallet for serial numbers");
            msg2 = QStringLiteral("The transfer was not made.");
            return true;
        }
        // A failed commit is turned into an error status, so the procedure's success text is not
        // shown for a transfer that did not take place.
        if (!scope.commit()) {
            status = -1;
            msg = QStringLiteral("The transfer was not made.");
            msg2.clear();
        }
        return true;
    }();
    if (!answered)
        return false;
    if (status < 0) {
        Show_Message(msg, msg2, Msg::Critical);
        return false;
    }
    Show_Message(msg, msg2, Msg::Information);
    return true;
}

namespace {
// The 37 arguments that the relabel and the adjustment share but the last.
Procedure_Call_Text attributeCall(const QString &name, frmStockMaintain *f, const QString &palletSuffix)
{
    // Being closed is part of the test: a blank box the user could edit is sent blank, since the
    // user may have emptied it on purpose. Only a closed one falls back on its Tag.
    const auto storedOr = [](QLineEdit *box) {
        // A disabled date box is empty on screen; its stored date goes instead.
        const QString shown = box->text().trimmed().isEmpty() && !box->isEnabled() ? Tag(box) : box->text();
        return dateOf(shown);
    };
    // A supplier or owner the product does not ask for is not shown (its
    // list may lack it); the stored one goes, so it is never wiped.
    const auto keptOr = [](QComboBox *box) {
        return box->currentText().trimmed().isEmpty() && !box->isEnabled() ? Tag(box) : box->currentText();
    };
    Procedure_Call_Text call(name);
    // The arguments go by position. The two empty ones in the middle must stay, or everything
    // after them would shift by one place. The caller adds the last argument, which differs
    // between the two procedures.
    call.arg(f->Current_Rec_Num, N)
        .arg(f->cboDestPallet->currentText() + palletSuffix, C)
        .arg(f->cboDestWhse->currentText(), C)
        .arg(f->cboDestLocation->currentText(), C)
        .arg(f->cboClient->currentText(), C)
        .arg(f->cboItem->currentText(), C)
        .arg(f->txtLotNo->text(), C)
        .arg(f->txtBatchNo->text(), C)
        .arg(dateOf(f->cboReceiptDate->currentText()), D)
        .arg(storedOr(f->txtProdDate), D)
        .arg(storedOr(f->txtExpiry), D)
        .arg(f->cboItemSize->currentText(), C)
        .arg(f->cboItemColor->currentText(), C)
        .arg(f->cboItemClass->currentText(), C)
        .arg(f->cboGrade->currentText(), C)
        .arg(keptOr(f->cboSupplier), C)
        .arg(f->cboCountry->currentText(), C)
        .arg(keptOr(f->cboOwner), C)
        .arg(f->txtWeight->text(), N)
        .arg(f->txtHeight->text(), N)
        .arg(f->txtWidth->text(), N)
        .arg(f->txtDepth->text(), N)
        .arg(QString(), C)
        .arg(QString(), N)
        .arg(f->cboLooseUOM->currentText(), C)
        .arg(f->txtLooseQty->text(), N)
        .arg(f->cboDocRef->currentText(), C)
        .arg(f->cboReason->currentText(), C)
        .arg(f->txtRemark->text(), C)
        .arg(Current_Login()->User_ID, C)
        .arg(f->txtCustomLot->text(), C)
        .arg(f->cboCustomType->currentText(), C)
        .arg(f->txtCustomPermit->text(), C)
        .arg(QStringLiteral("Y"), C)
        .arg(f->cboPPQpacking->currentText(), C)
        .arg(f->txtPPQqty->text(), C);
    return call;
}
} // namespace

// Changes the attributes of a stock record and moves the chosen serials with it. The first and the
// confirmed call have the same text, so a Yes simply sends it again. Any status but 0 rolls the
// change back and is shown as an error.
bool frmStockMaintain::UpdateItemRelable()
{
    WaitCursor wait;
    Procedure_Call_Text call = attributeCall(QStringLiteral("exec item_relabel_update"), this,
                                             Program().Pallet_Check_Suffix);
    // The last argument names the pallet the stock comes from, as shown and without the suffix.
    // The destination pallet, with suffix, is already the second argument.
    call.arg(cboPallet->currentText(), C);
    int status = 0;
    QString msg, msg2, recNum;
    TransactionScope scope;
    if (!runTwoPhase(call.text(), call.text(), QStringLiteral("UpdateItemRelable"), false, status, msg, msg2, &recNum))
        return false;
    setTag(grdDest, recNum);
    if (status != 0) {
        scope.rollback();
        Show_Message(msg, msg2, Msg::Critical);
        return false;
    }
    // The order of the two tests matters: the commit is tried only after all serials have been
    // accepted. A failure of either is reported as a relabel that was not made.
    if (!UpdateSerialPallet(recNum) || !scope.commit()) {
        Show_Message(QStringLiteral("Error updating pallet for serial numbers"), QStringLiteral("The relabel was not made."),
                     Msg::Critical);
        return false;
    }
    Show_Message(msg, msg2, Msg::Information);
    return true;
}

// Writes the adjusted record and then brings its serial numbers into line, all in one transaction.
// As with the relabel, a confirmed question sends the same text once more.
bool frmStockMaintain::UpdateStockAdjust()
{
    WaitCursor wait;
    // Approval is asked before the transaction opens and before anything is sent, and only for
    // clients whose parameter requires it. A refusal leaves the boxes as they are.
    if (Adjust_Authorisation) {
        AuthoriserClass authoriser;
        QString required = QStringLiteral("Y");
        QString sameUser;
        if (!authoriser.Authorised(QStringLiteral("Process Stock Adjustment?"), required, sameUser)) {
            Show_Message(QStringLiteral("Stock Adjustment NOT Authorised!"), QStringLiteral("Request aborted."),
                         Msg::Critical);
            return false;
        }
    }
    Procedure_Call_Text call = attributeCall(QStringLiteral("exec stock_adjustment_update"), this,
                                             Program().Pallet_Check_Suffix);
    // A new item goes without the key of the record shown before it.
    call.arg(Current_Rec_Num.isEmpty() ? QString() : Tag(cboItem), C);
    int status = 0;
    QString msg, msg2, recNum;
    TransactionScope scope;
    if (!runTwoPhase(call.text(), call.text(), QStringLiteral("UpdateStockAdjust"), false, status, msg, msg2, &recNum))
        return false;
    setTag(grdDest, recNum);
    // The rollback comes before the message, so the transaction is not kept open while the user
    // reads. A positive status is a refusal too, shown as information and not as an error.
    if (status != 0) {
        scope.rollback();
        Show_Message(msg, msg2, status < 0 ? Msg::Critical : Msg::Information);
        return false;
    }
    // The serials must be accepted before the commit is tried. UpdateSerialAdjustment has already
    // named the serial number that failed, so no further message is given here.
    if (!UpdateSerialAdjustment() || !scope.commit())
        return false;
    Show_Message(msg, msg2, Msg::Information);
    return true;
}

// ---- serial numbers ---------------------------------------------------------------

void frmStockMaintain::setSerialHeaders()
{
    // The header row is fixed only while an entry stands below it. The row count changes with each
    // move between the lists, so each handler that moves rows calls this afterwards.
    for (auto *g : {grdSrc, grdDest})
        g->setFixedRows(g->Rows() > 1 ? 1 : 0);
}

// Empties both lists and forgets whose serials they were. Two columns are ensured first, because
// the rows added later carry a serial number and its mark, and grdDest_DblClick reads the mark
// from column 1.
void frmStockMaintain::clearSerialLists()
{
    for (auto *g : {grdSrc, grdDest})
        if (g->Cols() < 2)
            g->setCols(2);
    resetGrid(grdSrc);
    resetGrid(grdDest);
    m_serialRecord.clear();
}

// Reads the record's serial numbers into the left list and leaves the right one empty. The owner
// of the lists is noted only after a good answer; if the query fails they stay empty and belong to
// no record.
void frmStockMaintain::LoadSerial()
{
    clearSerialLists();
    const QString sql = Procedure_Call_Text(QStringLiteral("item_serial_pallet_get"))
                            .arg(cboClient->currentText(), C)
                            .arg(cboItem->currentText(), C)
                            .arg(Current_Rec_Num, C)
                            .arg(cboPallet->currentText(), C);
    const auto rows = ExecuteSQL(sql);
    if (!rows) {
        Log_Runtime_Error(formName() + QStringLiteral(".LoadSerial"), sql, -1, QStringLiteral("No answer."), formName());
        return;
    }
    // Y marks a serial number that came from the database, as opposed to one typed in on this
    // screen, which gets N.
    for (int r = 0; r < rows->rowCount(); ++r)
        grdSrc->AddItem(rows->text(r, u"Serial_No") + QStringLiteral("\tY"));
    m_serialRecord = Current_Rec_Num;
    setSerialHeaders();
}

// Moves the current row of the left list to the right one, or the first entry if no entry is
// current. The serial is copied before its row is removed. Callers refresh the headers and the
// quantity themselves, so a loop over many rows does that once.
void frmStockMaintain::moveFirstSourceSerial()
{
    if (entries(grdSrc) <= 0)
        return;
    const int row = std::max(1, grdSrc->Row());
    grdDest->AddItem(grdSrc->TextMatrix(row, 0) + QStringLiteral("\tY"));
    // The last entry goes by cutting the grid to its header row; RemoveItem is used only while
    // other entries remain.
    if (entries(grdSrc) == 1)
        grdSrc->setRows(1);
    else
        grdSrc->RemoveItem(row);
}

void frmStockMaintain::grdSrc_DblClick()
{
    moveFirstSourceSerial();
    setSerialHeaders();
    // The quantity follows the right list after each move: three serials chosen give a quantity of
    // 3. The handlers below do the same.
    txtLooseQty->setText(QString::number(entries(grdDest)));
}

// Takes a serial number out of the selection. One from the database returns to the left list. One
// typed in here simply disappears, since on the left it would be sent as a serial to remove from
// stock that never held it.
void frmStockMaintain::grdDest_DblClick()
{
    if (entries(grdDest) > 0) {
        const int row = std::max(1, grdDest->Row());
        if (grdDest->TextMatrix(row, 1) == u"Y")
            grdSrc->AddItem(grdDest->TextMatrix(row, 0) + QStringLiteral("\tY"));
        if (entries(grdDest) == 1)
            grdDest->setRows(1);
        else
            grdDest->RemoveItem(row);
    }
    setSerialHeaders();
    txtLooseQty->setText(QString::number(entries(grdDest)));
}

void frmStockMaintain::cmdSelectAll_Click()
{
    // Counted beforehand because the left list shrinks with each move; testing its size in the
    // loop would stop about halfway.
    const int count = entries(grdSrc);
    for (int i = 0; i < count; ++i)
        moveFirstSourceSerial();
    setSerialHeaders();
    txtLooseQty->setText(QString::number(entries(grdDest)));
}

// Reads the serials from the database again instead of moving rows back, so serial numbers typed
// in on this screen are dropped as well.
void frmStockMaintain::cmdUnSelectAll_Click()
{
    LoadSerial();
    txtLooseQty->setText(QStringLiteral("0"));
}

// Adds a typed serial number to the right list, unless either list has it already. A duplicate
// stays in the box so it can be corrected, while an accepted one is cleared for the next entry.
// Blank input adds nothing and only refreshes headers and quantity.
void frmStockMaintain::cmdSerialAdd_Click()
{
    const QString serial = txtSerialNo->text().trimmed();
    if (!serial.isEmpty()) {
        // A serial number is listed once, whichever list holds it.
        bool listed = false;
        for (auto *g : {grdSrc, grdDest})
            for (int r = 1; r < g->Rows() && !listed; ++r)
                listed = g->TextMatrix(r, 0).trimmed() == serial;
        if (listed) {
            Show_Message(QStringLiteral("Serial number is already listed."), serial, Msg::Critical);
        } else {
            // N marks it as new, so a double click removes it instead of passing it to the left
            // list.
            grdDest->AddItem(serial + QStringLiteral("\tN"));
            txtSerialNo->clear();
        }
        Set_Focus_Safe(txtSerialNo);
    }
    setSerialHeaders();
    txtLooseQty->setText(QString::number(entries(grdDest)));
}

// Assigns each chosen serial number to the destination pallet and the record the update returned.
// It runs inside the caller's transaction and stops at the first failure, so on false the caller
// must not commit: some serials may already be changed. An empty list is a success without a
// message.
bool frmStockMaintain::UpdateSerialPallet(const QString &recNum)
{
    const int count = entries(grdDest);
    // With the serial frame disabled nothing can be sent, so this succeeds only if no serial
    // number is waiting.
    if (!fraSerial->isEnabled())
        return count <= 0;
    QStringList updated;
    for (int r = 1; r <= count; ++r) {
        grdDest->setRow(r);
        const QString serial = grdDest->TextMatrix(r, 0);
        const QString sql = Procedure_Call_Text(QStringLiteral("item_serial_pallet_update"))
                                .arg(cboClient->currentText(), C)
                                .arg(serial, C)
                                .arg(cboItem->currentText(), C)
                                .arg(cboDestPallet->currentText(), C)
                                .arg(recNum, C)
                                .arg(Maintenance_Mode, C)
                                .arg(cboDocRef->currentText(), C)
                                .arg(Current_Login()->User_ID, C);
        const auto rows = ExecuteSQL(sql);
        if (!rows || rows->isEmpty()) {
            Log_Runtime_Error(formName() + QStringLiteral(".UpdateSerialPallet"), sql, -1, QStringLiteral("No answer."),
                              formName());
            return false;
        }
        const int status = rows->text(0, u"SQLstatus").toInt();
        // Any status but 0 stops the run, also a positive one, which differs only in how the
        // message is shown.
        if (status != 0) {
            Show_Message(rows->text(0, u"sqlmsg"), rows->text(0, u"sqlmsg2"), status < 0 ? Msg::Critical : Msg::Information);
            return false;
        }
        updated << serial;
    }
    if (!updated.isEmpty())
        Show_Message(QStringLiteral("Serial Numbers updated"), updated.join(QStringLiteral(", ")), Msg::Information);
    return true;
}

bool frmStockMaintain::UpdateSerialAdjustment()
{
    const auto send = [&](FlexGrid *grid, const QString &recNum, const QString &pallet, const QString &action) {
        for (int r = 1; r < grid->Rows(); ++r) {
            grid->setRow(r);
            const QString serial = grid->TextMatrix(r, 0);
            const QString sql = Procedure_Call_Text(QStringLiteral("item_serial_stk_adj_update"))
                                    .arg(cboClient->currentText(), C)
                                    .arg(cboItem->currentText(), C)
                                    .arg(serial, C)
                                    .arg(recNum, N)
                                    .arg(pallet, C)
                                    .arg(cboDocRef->currentText(), C)
                                    .arg(action, C)
                                    .arg(Current_Login()->User_ID, C);
            const auto rows = ExecuteSQL(sql);
            if (!rows || rows->isEmpty() || rows->text(0, u"SQLstatus").toInt() != 0) {
                Show_Message(QStringLiteral("Error updating pallet for serial numbers"), serial, Msg::Critical);
                return false;
            }
        }
        return true;
    };
    return send(grdDest, Tag(grdDest), cboDestPallet->currentText(), QStringLiteral("I"))
           && send(grdSrc, Tag(grdSrc), cboPallet->currentText(), QStringLiteral("D"));
}

// ---- location to location ----------------------------------------------------------

void frmStockMaintain::LoadLocationStock(FlexGrid *grid, const QString &warehouse, const QString &location,
                                         const QString &client)
{
    // The grid is emptied before the checks, so a missing warehouse or location leaves it blank
    // instead of showing the stock of another place. For the source grid the remembered row goes
    // as well, as it belonged to the old contents.
    resetGrid(grid);
    if (grid == grdFrom)
        m_lastFromRow = 0;
    if (warehouse.trimmed().isEmpty() || location.trimmed().isEmpty())
        return;
    WaitCursor wait;
    // Pallet, item and record key are blank, so stock is asked for by warehouse, location and
    // client. The last argument tells the procedure that this panel is asking.
    Load_Grid(grid, QStringLiteral("exec location_pallet_items ") + SQL_Value(warehouse, C) + QStringLiteral(", ")
                        + SQL_Value(location, C) + QStringLiteral(", ") + SQL_Value(QString(), C)
                        + QStringLiteral(", ") + SQL_Value(client, C) + QStringLiteral(", ") + SQL_Value(QString(), C)
                        + QStringLiteral(", ") + SQL_Value(QString(), N) + QStringLiteral(", ")
                        + SQL_Value(QStringLiteral("LOC2LOC"), C));
    // Lets the filled grid be painted at once. Other waiting events are handled here too, so a
    // handler may run before the caller goes on; callers should not count on the boxes being
    // unchanged afterwards.
    QApplication::processEvents();
}

// Refuses the source location as the destination. The box is emptied before the message, and the
// load below then gets a blank location and so clears the destination grid. Two blank boxes are
// not treated as the same location.
void frmStockMaintain::cboLocationTo_Chosen()
{
    if (cboLocationTo->currentText() == cboLocationFrom->currentText() && !cboLocationTo->currentText().isEmpty()) {
        emptyCombo(cboLocationTo);
        Show_Message(QStringLiteral("Relocation cannot be to same location."), {}, Msg::Critical);
    }
    LoadLocationStock(grdTo, cboWhseTo->currentText(), cboLocationTo->currentText(), cboClientID->currentText());
}

// Proposes the row's full quantity, column 4, as the quantity to move. With a header row alone
// there is nothing to propose.
void frmStockMaintain::grdFrom_Click()
{
    if (grdFrom->Rows() < 2)
        return;
    m_lastFromRow = Highlight_Grid_Row(m_lastFromRow, grdFrom);
    txtMoveQty->setText(grdFrom->TextMatrix(grdFrom->Row(), 4));
}

// A double click makes the move. Both grids are read again whether it succeeded or not, so they
// show what the database holds now and not what the screen expected.
void frmStockMaintain::grdFrom_DblClick()
{
    if (grdFrom->Rows() < 2)
        return;
    UpdateStockRelocation();
    LoadLocationStock(grdFrom, cboWhseFrom->currentText(), cboLocationFrom->currentText(), cboClientID->currentText());
    LoadLocationStock(grdTo, cboWhseTo->currentText(), cboLocationTo->currentText(), cboClientID->currentText());
}

// Moves a quantity from the selected source row to the destination location. All checks come
// before a reference is drawn, so a refused move uses up no number.
bool frmStockMaintain::UpdateStockRelocation()
{
    const int row = grdFrom->Row();
    if (row < 1 || row >= grdFrom->Rows())
        return false;
    // Checked here as the save checks: the row's client, a to-location and
    // a quantity the row holds.
    const QString client = grdFrom->TextMatrix(row, 13);
    // The client is taken from the row, column 13, because the grid can list stock without a
    // client being chosen above. A row without a client skips the check.
    if (!client.isEmpty() && !Authorise_User_Entity(QStringLiteral("CLIENT"), client, QString()))
        return false;
    if (cboLocationTo->currentText().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Error! Please specify the location to move to."), {}, Msg::Critical);
        return false;
    }
    const double qty = To_Double(txtMoveQty->text());
    // The text must read as a number, be above zero and not exceed the row's quantity. With 12 in
    // the row, 12 passes while 0, -1 and 13 are refused, all with the same message.
    if (!numberText(txtMoveQty->text().trimmed()) || qty <= 0 || qty > To_Double(grdFrom->TextMatrix(row, 4))) {
        Show_Message(QStringLiteral("Error! Quantity greater than Qty Available!"), txtMoveQty->text(), Msg::Critical);
        return false;
    }
    // The number is drawn into the main panel's reference box, which is hidden in this mode, and
    // copied to the box shown here. It is not cleared afterwards, so later moves in the same
    // session of the screen go under the same reference.
    if (cboDocRef->currentText().trimmed().isEmpty()) {
        bool ok = true;
        Get_Next_Sequence(cboDocRef, cboWhseFrom->currentText(), QStringLiteral("PALLET RELOCATION"), QString(), &ok);
        if (!ok || cboDocRef->currentText().trimmed().isEmpty()) {
            Show_Message(QStringLiteral("Error! No document reference could be drawn."), {}, Msg::Critical);
            return false;
        }
        txtDocRef->setText(cboDocRef->currentText());
    }
    // Column 0 of the row is the key of the stock record. It identifies the source by itself, so
    // neither the source warehouse nor the location is sent.
    const QString sql = Procedure_Call_Text(QStringLiteral("stock_relocation_update"))
                            .arg(Current_Login()->User_ID, C)
                            .arg(cboDocRef->currentText(), C)
                            .arg(grdFrom->TextMatrix(row, 0), N)
                            .arg(cboWhseTo->currentText(), C)
                            .arg(cboLocationTo->currentText(), C)
                            .arg(txtMoveQty->text(), N);
    return Run_Procedure(sql, true);
}

} // namespace wms

#include "moc_frmStockMaintain.cpp"
