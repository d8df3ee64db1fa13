/*
 * Builds the shared page on which a pallet is read, one of its records is chosen and changed, and
 * the change is sent; derived pages supply each mode's rules through virtual hooks. Data runs from
 * the source boxes through getRecord into grdItem, then through Display_Item_Attributes into the
 * fields, and out again from saveRecord to saveMode. Current_Rec_Num names the record shown, and
 * control Tags keep stored values beside the edited ones. The two serial grids belong to the
 * record named in m_serialRecord. formLoad must run first, as it sets up the grids and lists.
 */
#include "inventory/StockPalletPage.h"

#include "inventory/frmStockMaintain.h"

#include "core/UnsavedEdits.h"
#include "core/NumberBox.h"
#include "core/NumberText.h"
#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/AccessHelpers.h"
#include "core/Config.h"
#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypedIdBox.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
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
#include "session/SessionGlobals.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
using TypeCode::DATE;

// dateBoxValue answers with an empty string for text it cannot read, and that is the whole test.
// dateCheck lets blank text pass before it calls here; Valid_Item_Attributes hands over the text
// as it stands.
bool readsAsDate(const QString &text)
{
    return !dateBoxValue(text).isEmpty();
}

// Row 0 is the heading, so a grid of three rows holds two entries. A grid without rows gives -1,
// so emptiness is tested with <= 0, not == 0.
int entries(const FlexGrid *g)
{
    return g->Rows() - 1;
}

// The heading row stays but is no longer fixed. For the serial grids, setSerialHeaders fixes it
// again once there are entries below it.
void resetPalletGrid(FlexGrid *g)
{
    g->setRows(1);
    g->setFixedRows(0);
}

// The answer columns shown as dates.
bool isDateColumn(const QString &column)
{
    for (const char *date : {"expiry_date", "Prod_Date", "receipt_date"})
        if (column.compare(QLatin1String(date), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

// Takes the boxes rather than their text, so a refusal can point at the one to fill. A missing
// template ends the call without a message. The report name and its three numbered parameters must
// be set before the preview or print is started.
void printStockMaintenanceReport(LookupCombo *client, LookupCombo *reference, const QString &mode, bool preview)
{
    const QString templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - STOCK MAINTENANCE REPORT"));
    if (templateName.trimmed().isEmpty())
        return;
    if (client->currentText().trimmed().isEmpty()) {
        refuseAt(client, QStringLiteral("Error! Please specify client code."), {}, Msg::Critical);
        return;
    }
    if (reference->currentText().isEmpty()) {
        refuseAt(reference, QStringLiteral("Error! Please specify document reference."), {}, Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    report.Parm_List(1, client->currentText());
    report.Parm_List(2, reference->currentText());
    report.Parm_List(3, mode);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

StockPalletPage::StockPalletPage(frmStockMaintain *form, const QString &modeTag, const QString &mode)
    : ScreenPage(modeTag, form)
    , Maintenance_Mode(mode)
    , m_form(form)
    , m_modeTag(modeTag)
{
    // The widgets must exist before the connections and the edit watch refer to them. No mode hook
    // is called from this constructor, since a virtual call in a base constructor does not reach
    // the derived page; setMode applies the mode later.
    buildFrame();
    connectSource();
    connectDestination();
    // The destination, quantity, reason and remark the save sends are the
    // user's work as the pallet's attributes are: Clear, Return or another
    // pallet asks before they are dropped (the product box narrows a list).
    watchRecordFieldsIn(Frame1, {cboItem});
}

QWidget *StockPalletPage::frame() const
{
    return fraMain;
}

// ---- building ---------------------------------------------------------------------

void StockPalletPage::buildFrame()
{
    // A parent must exist before its children, so fraMain comes before the source group, and
    // Frame1 before the destination, attribute and serial groups. The layouts below use widgets
    // from these groups and therefore come last.
    fraMain = makeNamed<QGroupBox>(m_form, QStringLiteral("fraMain"));
    buildSource();
    grdItem = makeNamed<FlexGrid>(fraMain, QStringLiteral("grdItem"));
    grdItem->setToolTip(QStringLiteral("Items On Pallet"));
    Frame1 = makeFrame(fraMain, QStringLiteral("Frame1"), QStringLiteral("Destination"));
    buildDestination();
    buildAttributes();
    buildSerials();

    auto *dest = new QGridLayout(Frame1);
    auto *itemRow = new QHBoxLayout;
    itemRow->addWidget(cboItem, 1);
    itemRow->addWidget(cmdItemPallet);
    itemRow->addWidget(cmdEnableAddItem);
    QLabel *productLabel = makeLabel(Frame1, QStringLiteral("Product ID"));
    productLabel->setBuddy(cboItem); // names the box in messages about it
    dest->addWidget(productLabel, 0, 0);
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
    // The general attributes take rows 0 to 8 of column 2, beside the nine field rows. Row 9 is
    // shared by the serial group, under the two field columns, and the PPQ group.
    dest->addWidget(fraPG1, 0, 2, 9, 1);
    dest->addWidget(fraPG2, 9, 2);
    dest->addWidget(fraSerial, 9, 0, 1, 2);

    auto *mainLayout = new QVBoxLayout(fraMain);
    mainLayout->addWidget(fClient);
    mainLayout->addWidget(grdItem, 1);
    mainLayout->addWidget(Frame1, 2);

    // The stored record's fields, listed once: the answer row's columns.
    m_record.bind(txtLotNo, QStringLiteral("Lot_No"))
        .bind(txtBatchNo, QStringLiteral("Batch_No"))
        .bind(txtCustomLot, QStringLiteral("custom_lot"))
        .bind(txtExpiry, QStringLiteral("expiry_date"))
        .bind(txtProdDate, QStringLiteral("Prod_Date"))
        .bind(cboReceiptDate, QStringLiteral("receipt_date"))
        .bind(cboItemSize, QStringLiteral("Item_Size"))
        .bind(cboItemColor, QStringLiteral("Item_Color"))
        .bind(cboItemClass, QStringLiteral("Item_Class"))
        .bind(txtWeight, QStringLiteral("Item_Weight"))
        .bind(txtHeight, QStringLiteral("item_height"))
        .bind(txtWidth, QStringLiteral("item_width"))
        .bind(txtDepth, QStringLiteral("item_depth"))
        .bind(cboPPQpacking, QStringLiteral("PPQ_Packing"))
        .bind(txtPPQqty, QStringLiteral("ppq_qty"))
        .bind(cboCountry, QStringLiteral("Country"))
        .bind(txtCustomPermit, QStringLiteral("custom_permit"))
        .bind(txtRemark, QStringLiteral("stk_udf1"));
}

void StockPalletPage::buildSource()
{
    fClient = makeNamed<QGroupBox>(fraMain, QStringLiteral("fClient"));
    cboClient = makeCombo(fClient, QStringLiteral("cboClient"));
    cboDocRef = makeCombo(fClient, QStringLiteral("cboDocRef"));
    cboWarehouse = makeCombo(fClient, QStringLiteral("cboWarehouse"));
    cboLocation = makeCombo(fClient, QStringLiteral("cboLocation"));
    cboPallet = makeCombo(fClient, QStringLiteral("cboPallet"), true, QStringLiteral("Pallet Number"));
    for (auto *b : {cboClient, cboDocRef, cboWarehouse, cboLocation, cboPallet})
        upperCaseTyping(b);
    limitTextLength(cboLocation, 20);
    // The limit of 18 applies to the number as typed; palletWithSuffix adds the check suffix after
    // that.
    limitTextLength(cboPallet, 18);
    auto *src = new QGridLayout(fClient);
    addField(src, 0, 0, QStringLiteral("Client"), cboClient);
    addField(src, 0, 1, QStringLiteral("Reference No"), cboDocRef);
    addField(src, 1, 0, QStringLiteral("Pallet ID"), cboPallet);
    addField(src, 1, 1, QStringLiteral("Warehouse From"), cboWarehouse);
    addField(src, 2, 0, QStringLiteral("Location From"), cboLocation);
}

void StockPalletPage::buildDestination()
{
    cboItem = makeCombo(Frame1, QStringLiteral("cboItem"), true, QStringLiteral("Narrow listing by Product ID prefix"));
    upperCaseTyping(cboItem);
    lstItem = makeNamed<QListWidget>(Frame1, QStringLiteral("lstItem"));
    lstItem->hide();
    cmdItemPallet = makeButton(Frame1, QStringLiteral("cmdItemPallet"), QStringLiteral("..."),
                               QStringLiteral("List Pallet with Product ID"));
    cmdEnableAddItem = makeButton(Frame1, QStringLiteral("cmdEnableAddItem"), QStringLiteral("+"),
                                  QStringLiteral("Clear to add Product ID"));
    cboDestWhse = makeCombo(Frame1, QStringLiteral("cboDestWhse"));
    cboDestLocation = makeCombo(Frame1, QStringLiteral("cboDestLocation"));
    cboDestPallet = makeCombo(Frame1, QStringLiteral("cboDestPallet"));
    // Pallet numbers are scanned or given: the pallet's read says what it holds.
    takesTypedId(cboPallet);
    takesTypedId(cboDestPallet);
    for (auto *b : {cboDestWhse, cboDestLocation, cboDestPallet})
        upperCaseTyping(b);
    limitTextLength(cboDestLocation, 20);
    limitTextLength(cboDestPallet, 18);
    cmdPallet = makeButton(Frame1, QStringLiteral("cmdPallet"), QStringLiteral("#"), QStringLiteral("Next Pallet Number"));
    txtLooseQty = makeLineEdit(Frame1, QStringLiteral("txtLooseQty"), 15);
    takeNumbersOnly(txtLooseQty);
    cboLooseUOM = makeCombo(Frame1, QStringLiteral("cboLooseUOM"), false);
    cboGrade = makeCombo(Frame1, QStringLiteral("cboGrade"));
    cboReason = makeCombo(Frame1, QStringLiteral("cboReason"));
    txtRemark = makeLineEdit(Frame1, QStringLiteral("txtRemark"), 100);
    cmdSerialSelect = makeButton(Frame1, QStringLiteral("cmdSerialSelect"), QStringLiteral("S/N"));
}

// Stored values reach these boxes through the bindings made in buildFrame, except owner, supplier
// and customs type, which Display_Item_Attributes fills itself. The bonded group starts hidden,
// and cboGrade_Change decides when it shows.
void StockPalletPage::buildAttributes()
{
    fraPG1 = makeFrame(Frame1, QStringLiteral("fraPG1"), QStringLiteral("General Attributes"));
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
    fraBonded->hide();
}

// grdSrc holds the record's numbers that are not chosen, grdDest those chosen or typed. A mode may
// rename the two headings, as an adjustment does with Original and Revised, while the moves
// between the lists stay the same.
void StockPalletPage::buildSerials()
{
    fraSerial = makeFrame(Frame1, QStringLiteral("fraSerial"), QStringLiteral("Item Serial Numbers"));
    fraSerial->setToolTip(QStringLiteral("Click Quantity ... button to toggle ON/OFF Serial Numbers frame"));
    lblSerialAvail = makeLabel(fraSerial, QStringLiteral("Available "), QStringLiteral("lblSerialAvail"));
    lblSerialSelect = makeLabel(fraSerial, QStringLiteral("To Relocate"), QStringLiteral("lblSerialSelect"));
    grdSrc = makeNamed<FlexGrid>(fraSerial, QStringLiteral("grdSrc"));
    grdDest = makeNamed<FlexGrid>(fraSerial, QStringLiteral("grdDest"));
    cmdSelectAll = makeButton(fraSerial, QStringLiteral("cmdSelectAll"), QStringLiteral("Select ALL"),
                              QStringLiteral("Select All"));
    cmdUnSelectAll = makeButton(fraSerial, QStringLiteral("cmdUnSelectAll"), QStringLiteral("UnSelect ALL"),
                                QStringLiteral("UnSelect All"));
    txtSerialNo = makeLineEdit(fraSerial, QStringLiteral("txtSerialNo"), 40);
    cmdSerialAdd = makeButton(fraSerial, QStringLiteral("cmdSerialAdd"), QStringLiteral("+"));
    auto *ser = new QGridLayout(fraSerial);
    ser->addWidget(lblSerialAvail, 0, 0);
    ser->addWidget(lblSerialSelect, 0, 1);
    ser->addWidget(grdSrc, 1, 0);
    ser->addWidget(grdDest, 1, 1);
    ser->addWidget(cmdSelectAll, 2, 0);
    ser->addWidget(cmdUnSelectAll, 2, 1);
    ser->addWidget(txtSerialNo, 3, 0);
    ser->addWidget(cmdSerialAdd, 3, 1);
    fraSerial->hide();
}

// Leaving the client loads its lists, leaving the warehouse copies it to the destination, and
// leaving the pallet looks up its location. Client_Typed tells a code being typed from one that
// was filled in or picked.
void StockPalletPage::connectSource()
{
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    // A maintenance is keyed by its client, its reference and the pallet it
    // works on.
    markKeyBox(cboClient);
    markKeyBox(cboDocRef);
    markKeyBox(cboPallet);
    // A client that was not typed is emptied first, so the search starts blank instead of from the
    // current code. Emptying the box and the pick itself both change its text and raise
    // Client_Typed, so the flag must be lowered last.
    cboClient->onDropDown = [this] {
        if (!Client_Typed)
            cboClient->setEditText(QString());
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"));
        Client_Typed = false;
    };
    onFocusOut(cboClient, [this] { cboClient_LostFocus(); });
    onFocusOut(cboWarehouse, [this] { cboWarehouse_LostFocus(); });
    cboLocation->onDropDown = [this] {
        if (cboWarehouse->currentText().trimmed().isEmpty()) {
            refuseAt(cboWarehouse, QStringLiteral("Error! Warehouse must be specified."), {}, Msg::Critical);
            return;
        }
        Popup_Select(QStringLiteral("LOCATION"), cboLocation, cboWarehouse->currentText().trimmed(),
                     cboLocation->currentText().trimmed(), QString());
    };
    // While a pallet is entered its location comes from cboPallet_LostFocus, so the location box
    // is closed; blanking the pallet opens it again.
    connect(cboPallet, &QComboBox::editTextChanged, this,
            [this] { cboLocation->setEnabled(cboPallet->currentText().trimmed().isEmpty()); });
    cboPallet->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("PALLET_NUM"), cboPallet,
                         {cboClient->currentText(), cboWarehouse->currentText(), cboPallet->currentText(),
                          cboLocation->currentText()});
        if (!cboPallet->currentText().trimmed().isEmpty()) {
            // The steps below can open messages, and the page may be destroyed before they return.
            // A QPointer becomes null when its object is deleted, so it is tested before members
            // are used again.
            const QPointer<StockPalletPage> alive(this);
            cboPallet_LostFocus();
            if (!alive)
                return;
            getRecord();
            // Closed only once the pallet is read: a refused Find leaves the
            // box it names open for the missing entry.
            if (alive && !cboPallet->isEnabled())
                fClient->setEnabled(false);
        }
    };
    onFocusOut(cboPallet, [this] { cboPallet_LostFocus(); });
    connect(grdItem, &FlexGrid::cellClicked, this, [this] { grdItem_Click(); });
}

// Lookups read the client, product and warehouse boxes when a list is opened, not when the handler
// is set, so they follow what is shown at that moment.
void StockPalletPage::connectDestination()
{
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
            // The destination warehouse is the one missing: its box, where it
            // takes typing (else the source box, which gives it its warehouse).
            refuseAt(cboDestWhse->isEnabled() ? cboDestWhse : cboWarehouse,
                     QStringLiteral("Error! Warehouse must be specified."), {}, Msg::Critical);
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
    opensListOnClick(cboReason);
    cboPPQpacking->onDropDown = [this] { Select_Parameter(QStringLiteral("PPQ_PACKING"), cboPPQpacking); };
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    // The box and the kind are captured by value because the handler is called long after this
    // function has returned, when references to its parameters would dangle.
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
    // Checks a date as its box is left: blank passes, unreadable text is refused at the box, and a
    // readable date is rewritten in the shown form. Whether a blank is allowed is left to
    // Valid_Item_Attributes, which demands a date while the expiry or production box is enabled.
    const auto dateCheck = [](QWidget *box, const QString &message) {
        onFocusOut(box, [box, message] {
            const QString text = controlText(box).trimmed();
            if (text.isEmpty())
                return;
            if (!readsAsDate(text)) {
                refuseAt(box, message, {}, Msg::Critical);
                return;
            }
            setControlText(box, shownDate(dateBoxValue(text)));
        });
    };
    dateCheck(txtExpiry, QStringLiteral("Error! Invalid Expiry / Use By Date"));
    dateCheck(txtProdDate, QStringLiteral("Error! Invalid Production Date"));
    dateCheck(cboReceiptDate, QStringLiteral("Error! Invalid Receipt Date"));

    connect(grdSrc, &FlexGrid::cellDoubleClicked, this, [this] { grdSrc_DblClick(); });
    connect(grdDest, &FlexGrid::cellDoubleClicked, this, [this] { grdDest_DblClick(); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(); });
    connect(cmdUnSelectAll, &QPushButton::clicked, this, [this] { cmdUnSelectAll_Click(); });
    connect(cmdSerialAdd, &QPushButton::clicked, this, [this] { cmdSerialAdd_Click(); });
    connect(cmdSerialSelect, &QPushButton::clicked, this, [this] { fraSerial->setVisible(!fraSerial->isVisible()); });
}

// ---- load and mode ------------------------------------------------------------------

void StockPalletPage::formLoad()
{
    // The grid layouts come first: Load_Pallet_Items passes grdItem->Cols() to its load and so
    // depends on the columns being set.
    Setup_Gridbox(QStringLiteral("STOCKMNT"), 0, grdItem);
    Setup_Gridbox(QStringLiteral("STOCKMNTSERIAL"), 0, grdSrc);
    Setup_Gridbox(QStringLiteral("STOCKMNTSERIAL"), 0, grdDest);
    Default_Current_Client(cboClient);
    Load_Parameter_Combo(cboGrade, QStringLiteral("Grade"), true);
    Last_Location = cboLocation->currentText();
    cboReceiptDate->setEditText(shortDateText(QDate::currentDate()));
    // Filling in the default client above raises the flag like typing does. Lowered here, it lets
    // the first opening of the client list start from a blank search.
    Client_Typed = false;
    grdSrc->setToolTip(Translate(QStringLiteral("Double click to select")));
    grdDest->setToolTip(Translate(QStringLiteral("Double click to unselect")));
    cmdSerialSelect->setToolTip(Translate(QStringLiteral("Click to toggle Serial Numbering Selection")));
    cmdSerialAdd->setToolTip(Translate(QStringLiteral("Add New Serial Number")));
    Load_Parameter_Combo(cboCustomType, QStringLiteral("CUSTOM_DECLARE_TYPE"), false);
    // Default_Custom_Type selects index 0. Without this blank entry the first code of the list
    // would be preselected, so it must go in after the list is loaded and before the default is
    // set.
    cboCustomType->insertItem(0, QString());
    Default_Custom_Type();
    // The client box is left as the screen opens, which loads its lists.
    if (!cboClient->currentText().trimmed().isEmpty())
        cboClient_LostFocus();
}

// Reset_Item_Attributes also ends here, so applyMode runs again for each record shown. An override
// must therefore set fixed states that can be repeated, not toggles.
void StockPalletPage::setMode()
{
    fraMain->setVisible(true);
    applyMode();
}

void StockPalletPage::focusPallet()
{
    Set_Focus_Safe(cboPallet);
}

void StockPalletPage::printReport(bool preview)
{
    printStockMaintenanceReport(cboClient, cboDocRef, Maintenance_Mode, preview);
}

// Closes the attribute boxes as a group, then lets setMode open those the mode wants.
// offerAttributes follows later in Display_Item_Attributes and has the last word by product. With
// setMode first, the general closing would undo the mode's settings.
void StockPalletPage::Reset_Item_Attributes()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             cboLooseUOM, txtLooseQty, cboReceiptDate, txtLotNo, txtBatchNo, txtExpiry, txtProdDate, cboItemSize,
             cboItemColor, cboItemClass, txtWeight, txtHeight, txtWidth, txtDepth, cboSupplier, cboOwner, cboGrade,
             cboCountry, cboPPQpacking, txtPPQqty, txtSerialNo})
        Set_Control_Enabled(w, false, 0);
    cmdSerialSelect->setEnabled(false);
    cmdSerialAdd->setEnabled(false);
    setMode();
}

// Takes the page back to waiting for a pallet. Client and reference are kept and both warehouses
// return to the last one chosen, so several pallets can be handled in a row under one reference.
void StockPalletPage::clearRecord()
{
    if (auto *frame = mainFrame())
        frame->setButtonEnabled(QStringLiteral("cmdGet"), true);
    emptyCombo(cboPallet);
    Set_Control_Enabled(cboWarehouse, true);
    // The destination warehouse opens in mode T, pallet relocation. In the other modes it stays
    // closed and takes the remembered warehouse set below.
    Set_Control_Enabled(cboDestWhse, Maintenance_Mode == u"T", 1);
    emptyCombo(cboDestPallet);
    Set_Control_Enabled(cboPallet, true);
    Set_Control_Enabled(cboDestPallet, true);
    cmdPallet->setEnabled(true);
    cboWarehouse->setEditText(Last_Warehouse);
    cboDestWhse->setEditText(Last_Warehouse);
    emptyCombo(cboLocation);
    emptyCombo(cboDestLocation);
    Set_Control_Enabled(cboLocation, true);
    Set_Control_Enabled(cboDestLocation, true);
    emptyCombo(cboItem);
    // Relocation is recognised here by the window title, not by Maintenance_Mode, so changing that
    // title also changes whether the product box opens.
    Set_Control_Enabled(cboItem, !m_form->windowTitle().contains(QLatin1String("Pallet Relocation")), 1);
    Current_Rec_Num.clear();
    resetPalletGrid(grdItem);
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

// Empties the boxes and their Tags together. The Tags must go too because the saves read them: one
// left behind could send the previous record's owner, supplier or date through attributeCall, or
// serve as the quantity limit of a transfer. The product box and Current_Rec_Num are left to the
// caller.
void StockPalletPage::Clear_Item_Attributes()
{
    cboGrade->setEditText(QString());
    cboGrade->setCurrentIndex(-1);
    setTag(cboLooseUOM, QString());
    setTag(txtLooseQty, QString());
    cboLooseUOM->clear();
    txtLooseQty->clear();
    // Country and customs data belong to the record shown: none carries over.
    m_record.clear();
    // The receipt date is one of the bound fields m_record.clear() has just emptied, so today's
    // date has to be put in after that call.
    cboReceiptDate->setEditText(shortDateText(QDate::currentDate()));
    for (auto *b : {cboSupplier, cboOwner}) {
        b->setCurrentIndex(-1);
        b->setEditText(QString());
    }
    Default_Custom_Type();
    for (QWidget *w : m_record.controls())
        setTag(w, QString());
    for (QObject *o : std::initializer_list<QObject *>{cboGrade, cboSupplier, cboOwner})
        setTag(o, QString());
    emptyCombo(cboReason);
    // This runs with each clear, also while a record is being loaded, so a caller that wants the
    // focus elsewhere must set it afterwards.
    Set_Focus_Safe(cboDocRef);
}

// ---- source -------------------------------------------------------------------------

QString StockPalletPage::palletWithSuffix(const QString &shown) const
{
    // The suffix is added as a pallet goes into a call and kept out of the boxes. Writing this
    // result back to a box would add the suffix a second time on the next call.
    return shown + Program().Pallet_Check_Suffix;
}

// Loads what depends on the client: warehouses, owners, suppliers and the rules the saves test.
// The saves use the three flags as they were read here, so this must have run for the client shown
// before a record is saved.
void StockPalletPage::cboClient_LostFocus()
{
    const QString client = cboClient->currentText().trimmed();
    // An unknown client is said and kept for correcting: nothing is read under it.
    if (client.isEmpty() || checkTypedClient(cboClient, true).isEmpty())
        return;
    WaitCursor wait;
    Load_Warehouse_Combo(cboDestWhse, client, QString());
    Load_Warehouse_Combo(cboWarehouse, client, QString());
    // The first warehouse is preselected; an empty list leaves none chosen, and getRecord refuses
    // to read without one.
    cboWarehouse->setCurrentIndex(cboWarehouse->count() > 0 ? 0 : -1);
    Last_Warehouse = cboWarehouse->currentText();
    Load_Customer_Combo(cboOwner, client, false);
    Load_Supplier_Combo(cboSupplier, cboClient->currentText(), true);
    const QString group = QStringLiteral("CLIENT_PARAMETER");
    // A rule is on for the exact answer Y, and any other answer turns it off. The location rule is
    // read from the system settings, the other two from the client's parameters.
    Allow_QA_Relabel = Get_Client_Parameter(client, QString(), group, QStringLiteral("ALLOW_QA_RELABEL")) == u"Y";
    Location_Pallet_Rule = Read_System_Config(QStringLiteral("LOCATIONPALLET"), QString()) == u"Y";
    Adjust_Authorisation =
        Get_Client_Parameter(client, QString(), group, QStringLiteral("STK_ADJ_AUTHORISATION")) == u"Y";
}

void StockPalletPage::cboWarehouse_LostFocus()
{
    // A closed source group means a pallet is being worked on. Its warehouse must then change
    // neither the destination nor the warehouse remembered for the next pallet.
    if (!fClient->isEnabled())
        return;
    // clearRecord puts this value back into both warehouse boxes.
    Last_Warehouse = cboWarehouse->currentText();
    Find_In_List(cboWarehouse->currentText(), cboDestWhse);
}

// Finds where the pallet stands and fills the location and warehouse from the answer. One location
// goes into the box and none leaves it blank. Several are reported in a numbered list and also
// leave it blank, so no place is picked by chance.
void StockPalletPage::cboPallet_LostFocus()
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
            // Set again for each row, so with several rows the last one's warehouse stays in the
            // box.
            cboWarehouse->setEditText(rows->text(r, u"Warehouse"));
        }
    }
    cboLocation->setCurrentIndex(-1);
    if (locations.size() > 1) {
        QString detail = QStringLiteral("\n\n");
        for (int i = 0; i < locations.size(); ++i)
            detail += QStringLiteral("\n") + Format_Number(i + 1, QStringLiteral("##.")) + QLatin1Char(' ') + locations[i];
        Show_Message(QStringLiteral("Warning! Database is inconsistent!\nPallet exists in more than 1 locations."), detail,
                     Msg::Critical);
        cboLocation->setEditText(QString());
    } else {
        // value(0) gives an empty string when no location came back, so the empty list needs no
        // test of its own.
        cboLocation->setEditText(locations.value(0));
    }
    // With no location found the user is sent to that box. If the focus cannot be set there,
    // Last_Location keeps its earlier value.
    if (cboLocation->currentText().trimmed().isEmpty() && !Set_Focus_Safe(cboLocation))
        return;
    Last_Location = cboLocation->currentText();
}

// Reads the pallet named in the source boxes, locks those boxes and shows its first record. The
// pages also call it after a save, when the boxes are already closed: a blank box is refused with
// a message while it is open for typing, otherwise the call just ends.
void StockPalletPage::getRecord()
{
    if (cboPallet->currentText().trimmed().isEmpty()) {
        if (cboPallet->isEnabled()) {
            refuseAt(cboPallet, QStringLiteral("Pallet ID must be specified."), {}, Msg::Critical);
        }
        return;
    }
    if (cboWarehouse->currentText().trimmed().isEmpty()) {
        if (cboWarehouse->isEnabled()) {
            refuseAt(cboWarehouse, QStringLiteral("Error! Warehouse must be specified."), {}, Msg::Critical);
        }
        return;
    }
    // Closed before the load, so the boxes go on naming the pallet whose items are listed.
    // clearRecord opens them again.
    Set_Control_Enabled(cboPallet, false, 1);
    Set_Control_Enabled(cboWarehouse, false, 1);
    Set_Control_Enabled(cboLocation, false, 1);
    reloadPallet();
    afterGet(cboPallet->currentText());
    if (grdItem->Rows() > 1) {
        // Row 0 is the heading, so the first record is row 1. The row must be set before the
        // handler is called, because grdItem_Click works on the current row.
        grdItem->setRow(1);
        grdItem_Click();
    }
}

// Used after a save to show the pallet as it is now stored. Unlike getRecord it neither calls
// afterGet nor chooses a row, so no record is current afterwards.
void StockPalletPage::reloadPallet()
{
    Load_Pallet_Items(cboWarehouse->currentText(), cboLocation->currentText(), palletWithSuffix(cboPallet->currentText()),
                      cboClient->currentText());
}

// What belongs to the record shown goes before the new list arrives: its attributes, highlighted
// row, record number and serial lists. Current_Rec_Num then stays empty until a row is chosen, so
// no save can pick up the number of a record from the previous pallet.
void StockPalletPage::Load_Pallet_Items(const QString &warehouse, const QString &location, const QString &pallet,
                                        const QString &client)
{
    WaitCursor wait;
    Clear_Item_Attributes();
    Item_Row = 0;
    Current_Rec_Num.clear();
    for (auto *g : {grdItem, grdSrc, grdDest})
        resetPalletGrid(g);
    m_serialRecord.clear();
    lstItem->clear();
    // The answer is each row's whole record (read again when a row is chosen, for its attributes):
    // the list shows the columns its layout has.
    Load_Grid(grdItem, QStringLiteral("exec location_pallet_items ") + SQL_Value(warehouse, C) + QStringLiteral(", ")
                           + SQL_Value(location, C) + QStringLiteral(", ") + SQL_Value(pallet, C)
                           + QStringLiteral(", ") + SQL_Value(client, C),
              grdItem->Cols());
}

// Shows the chosen record and then, if its product is serial tracked, its serial numbers. Reason
// and remark are emptied first; the remark may come back from the record's stk_udf1 column.
void StockPalletPage::grdItem_Click()
{
    emptyCombo(cboReason);
    txtRemark->clear();
    // Display_Item_Attributes sends the location in its query, so a blank one ends the click here.
    if (cboLocation->currentText().isEmpty())
        return;
    if (grdItem->Row() > 0) {
        Item_Row = Highlight_Grid_Row(Item_Row, grdItem);
        Display_Item_Attributes();
    }
    // offerSerials sets this button for the product just shown, so the test must follow the
    // display. Choosing all the numbers makes their count the starting quantity: five listed
    // numbers give 5.
    if (cmdSerialSelect->isEnabled()) {
        LoadSerial();
        txtLooseQty->setText(QStringLiteral("0"));
        if (entries(grdDest) <= 0)
            cmdSelectAll_Click();
    }
    m_itemLocked = true;
}

void StockPalletPage::cmdItemPallet_Click()
{
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify Client."), {}, Msg::Critical);
        return;
    }
    if (cboItem->currentText().trimmed().isEmpty()) {
        refuseAt(cboItem, QStringLiteral("Please specify Product."), {}, Msg::Critical);
        return;
    }
    QStringList result;
    Show_Stock_Query({cboClient->currentText(), cboItem->currentText(), m_form->formName(), QStringLiteral("TRUE"),
                      QStringLiteral("PALLET"), cboWarehouse->currentText()},
                     result);
    // Position 14 of the answer is taken as the pallet. value() gives an empty string when the
    // list is shorter, for instance still empty, and the read below is then skipped.
    cboPallet->setEditText(result.value(14));
    cboPallet_LostFocus();
    if (!cboPallet->currentText().trimmed().isEmpty())
        getRecord();
}

void StockPalletPage::cmdPallet_Click()
{
    const QString next = Fetch_Next_Pallet_No(cboClient->currentText(), QString());
    // Without a new number the destination pallet keeps what it had.
    if (next.trimmed().isEmpty())
        return;
    cboDestPallet->setEditText(SQL_Value(next, QStringLiteral("PALLET")));
}

// Looks up where the destination pallet already stands. Exactly one row gives the location; no
// row, or several after a message, gives a blank one. What this does to the location box is left
// to the mode through showDestinationLocation.
void StockPalletPage::cboDestPallet_LostFocus()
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
    showDestinationLocation(location);
}

// A known location is shown and closed, so the pallet cannot be given a second one by typing; a
// blank one opens the box. Adjustment ignores the location, and relabel shows it without changing
// the state of the box.
void StockPalletPage::showDestinationLocation(const QString &location)
{
    cboDestLocation->setEditText(location);
    Set_Control_Enabled(cboDestLocation, cboDestLocation->currentText().trimmed().isEmpty(), 1);
}

// ---- the record shown ---------------------------------------------------------------

void StockPalletPage::Display_Item_Attributes()
{
    // The order is close, empty, fill. Reset_Item_Attributes sets which boxes the mode opens,
    // Clear_Item_Attributes drops the last record's values and Tags, and the answer is written
    // after both. offerAttributes must run at the end, since an override may blank boxes the
    // product does not use and count on the Tags set here.
    Reset_Item_Attributes();
    Clear_Item_Attributes();
    if (grdItem->Rows() < 2)
        return;
    // Row 0 is the heading, so with no row chosen the first entry is taken. Column 0 is the
    // record's key, kept in the product box's Tag, and column 1 the product code; both go into the
    // query below.
    const int row = std::max(1, grdItem->Row());
    setTag(cboItem, grdItem->TextMatrix(row, 0));
    cboItem->setEditText(grdItem->TextMatrix(row, 1));
    const QString client = cboClient->currentText();
    const QString item = cboItem->currentText().trimmed();
    const auto rows = ExecuteSQL(QStringLiteral("exec location_pallet_items ") + SQL_Value(cboWarehouse->currentText(), C)
                                 + QStringLiteral(", ") + SQL_Value(cboLocation->currentText(), C) + QStringLiteral(", ")
                                 + SQL_Value(palletWithSuffix(cboPallet->currentText()), C) + QStringLiteral(", ")
                                 + SQL_Value(client, C) + QStringLiteral(", ") + SQL_Value(cboItem->currentText(), C)
                                 + QStringLiteral(", ") + SQL_Value(Tag(cboItem), C));
    if (!rows || rows->isEmpty()) {
        // A record gone from the pallet leaves no key of the one shown before.
        Current_Rec_Num.clear();
        setTag(grdSrc, QString());
        setTag(grdDest, QString());
        clearSerialLists();
        return;
    }
    const auto t = [&](const char *column) { return rows->text(0, QString::fromLatin1(column)); };
    // From here the saves and the serial lookup refer to this record. Both grids carry its number
    // in their Tag, and a save may later replace the one on grdDest with the number it is
    // answered.
    Current_Rec_Num = t("Rec_Num");
    setTag(grdSrc, Current_Rec_Num);
    setTag(grdDest, Current_Rec_Num);
    // Serial lists belong to one record: another record's numbers never stay.
    if (m_serialRecord != Current_Rec_Num)
        clearSerialLists();
    setTag(cboLooseUOM, t("UOM"));
    // The Tag keeps the available quantity as answered, and an item transfer compares the typed
    // quantity with it. The box shows the same figure and may be edited.
    setTag(txtLooseQty, t("qty_avail"));
    txtLooseQty->setText(shownCellText(*rows, 0, rows->columnIndex(u"qty_avail"), Digits::Every));
    // Each bound field shows its column and keeps it in its Tag (the stored value).
    for (const QString &column : m_record.values().keys()) {
        QWidget *box = m_record.control(column);
        // A date goes into the Tag in its shown form as well, so dateOf reads the Tag the same way
        // as text typed in the box.
        const QString value = isDateColumn(column) ? shownDate(rows->text(0, column)) : rows->text(0, column);
        setTag(box, value);
        if (auto *combo = qobject_cast<QComboBox *>(box))
            Set_Combo_Text(combo, value);
        else
            setControlText(box, value);
    }
    // The Tag must be set before the box, because changing the box fires cboGrade_Change, which
    // reads the Tag. The direct call afterwards covers a grade equal to the one already shown,
    // when no change is signalled.
    setTag(cboGrade, t("Grade"));
    Find_In_List(t("Grade"), cboGrade);
    cboGrade_Change();
    setTag(cboSupplier, t("Supplier"));
    if (!t("Supplier").isEmpty())
        Find_In_List(t("Supplier"), cboSupplier);
    // The stored owner waits in the Tag while the owner list is loaded again for this product, and
    // is then looked up in the new list.
    setTag(cboOwner, t("Owner"));
    Show_Custom_Type(t("custom_type"));

    Load_Product_Owner_Combo(cboOwner, client, item);
    Find_In_List(Tag(cboOwner), cboOwner);
    Load_UOM_Combo(cboLooseUOM, client.trimmed(), item);
    // The unit selected is the one Get_Whole_Loose_UOM gives for the product, while the record's
    // own unit stays in the Tag.
    Find_In_List(Get_Whole_Loose_UOM(client, item), cboLooseUOM);

    const Product_Config_Record config = Get_Product_Config(client.trimmed(), item);
    offerAttributes(config, Check_Serial_Flag(client, item, QStringLiteral("T")));
}

// Opens nothing, so the boxes stay as Reset_Item_Attributes and the mode left them. A relocation
// relies on this: the serial button stays disabled and grdItem_Click loads no serial numbers.
void StockPalletPage::offerAttributes(const Product_Config_Record &config, bool serialTracked)
{
    Q_UNUSED(config);
    Q_UNUSED(serialTracked);
}

// With serial tracking the quantity is the count of chosen numbers, so its box is closed to typing
// and the serial group is brought to the front. A caller that opens the quantity must do so before
// this call, or the lock is lost.
void StockPalletPage::offerSerials(bool serialTracked)
{
    cmdSerialSelect->setEnabled(serialTracked);
    fraSerial->setVisible(serialTracked);
    if (serialTracked)
        fraSerial->raise();
    Set_Control_Enabled(txtLooseQty, !serialTracked, 1);
}

// A new entry shows the only declaration type when the list has one.
// The customs declaration type is the user's choice: blank until chosen
// (the list's first code is no record's default).
void StockPalletPage::Default_Custom_Type()
{
    // Index 0 is the blank entry formLoad inserts; an empty list takes -1, no choice.
    cboCustomType->setCurrentIndex(cboCustomType->count() > 0 ? 0 : -1);
}

// The record's own declaration type, also one no longer in the list.
void StockPalletPage::Show_Custom_Type(const QString &type)
{
    int index = cboCustomType->findText(type.trimmed());
    if (index < 0) {
        // The added type stays in the list, so a later record with the same type finds it and no
        // second entry is made.
        cboCustomType->addItem(type.trimmed());
        index = cboCustomType->count() - 1;
    }
    cboCustomType->setCurrentIndex(index);
}

// A grade that starts with the configured prefix counts as bonded. With prefix BD, n is 2, so BD1
// is bonded and A1 is not. The custom lot opens when the chosen grade is bonded; the bonded group
// shows when the stored grade is and the chosen one is not, as in a change from BD1 to A1. A blank
// prefix matches both grades, and n > 0 then keeps the group hidden.
void StockPalletPage::cboGrade_Change()
{
    const QString prefix = Read_System_Config(QStringLiteral("BONDED PREFIX"), QString());
    const int n = int(prefix.size());
    const bool chosenBonded = cboGrade->currentText().left(n) == prefix;
    const bool storedBonded = Tag(cboGrade).left(n) == prefix;
    Set_Control_Enabled(txtCustomLot, chosenBonded, 0);
    fraBonded->setVisible(n > 0 && storedBonded && !chosenBonded);
}

// Prepares the page for an item that is not yet a record on the pallet. The empty Current_Rec_Num
// marks it as new, and UpdateStockAdjust tests for that before it adds the record's key.
void StockPalletPage::cmdEnableAddItem_Click()
{
    m_itemLocked = false;
    emptyCombo(cboItem);
    Current_Rec_Num.clear();
    // A new item never goes with the key of the record shown before.
    setTag(cboItem, QString());
    clearSerialLists();
    Clear_Item_Attributes();
}

// Checks in a fixed order and stops at the first failure with one message. Optional attributes are
// tested just while their boxes are enabled, so offerAttributes decides what a product must have.
// A blank reference fails, so drawReference must have run before. The database is not changed
// here.
bool StockPalletPage::Valid_Item_Attributes()
{
    const auto fail = [](const QString &message, QWidget *focus) {
        Show_Message(message, {}, Msg::Critical);
        if (focus)
            Set_Focus_Safe(focus);
        return false;
    };
    const auto blank = [](QWidget *w) { return controlText(w).trimmed().isEmpty(); };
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
    // The grade is checked whether or not its box is open, unlike the attributes above, because
    // attributeCall sends the box's text in either case.
    const QString grade = cboGrade->currentText().trimmed();
    if (grade.isEmpty() || !Find_In_List(grade, cboGrade))
        return fail(QStringLiteral("Error! Invalid Product Grade"), cboGrade);
    // The box text catches a change to QA, the Tag a change of stock already stored as QA.
    // Allow_QA_Relabel lifts both bars here, but an adjustment refuses stored QA stock in its own
    // saveMode before this check is reached.
    if (cboGrade->currentText() == u"QA" && !Allow_QA_Relabel)
        return fail(QStringLiteral("Change to QA grade not allowed."), cboGrade);
    if (Tag(cboGrade) == u"QA" && !Allow_QA_Relabel)
        return fail(QStringLiteral("Change of QA grade not allowed."), cboGrade);
    // Find_In_List also selects the entry it finds, so it runs for a closed box as well. A missing
    // supplier fails the check just while the box is open, as does a missing owner below.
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
    // An open measure must be above zero: 0 is refused and 0.1 passes. Closed boxes are skipped.
    for (const auto &[box, message] : measures) {
        if (box->isEnabled() && Decimal::typed(box->text()) <= Decimal())
            return fail(QString::fromLatin1(message), box);
    }
    if (blank(cboDestPallet))
        return fail(QStringLiteral("Error! Invalid Pallet ID"), cboPallet);
    if (blank(cboReason))
        return fail(QStringLiteral("Error! Please specify valid reason code."), cboReason);
    return true;
}

// ---- save ---------------------------------------------------------------------------

bool StockPalletPage::drawReference(const QString &sequenceCode)
{
    // A reference already in the box is kept, whether typed or drawn by an earlier attempt, so a
    // retry takes no second number. Otherwise success needs both the ok flag and a filled box, and
    // the pages stop their save on false.
    if (!cboDocRef->currentText().trimmed().isEmpty())
        return true;
    bool ok = true;
    Get_Next_Sequence(cboDocRef, cboWarehouse->currentText(), sequenceCode, QString(), &ok);
    return ok && !cboDocRef->currentText().trimmed().isEmpty();
}

// The common gate before a mode's own checks: the user's right to the client, a chosen record and
// a client code. A client the user may not work on is emptied from its box.
void StockPalletPage::saveRecord()
{
    if (!Authorise_User_Entity(QStringLiteral("CLIENT"), cboClient->currentText(), QString())) {
        emptyCombo(cboClient);
        Set_Focus_Safe(cboClient);
        return;
    }
    // An adjustment may add a new item, so mode A goes on without a chosen row; the other modes
    // end here without a message.
    if (Maintenance_Mode != u"A" && grdItem->Row() <= 0)
        return;
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client is required."), {}, Msg::Critical);
        return;
    }
    saveMode();
}

// Sends the first call and, on status 1, puts its message as a question and sends the confirmed
// call after a Yes. True means an answer was obtained, not that the change was made, so the caller
// must still test status. False means no usable answer, or a No. With answers 1 and then 0, the
// caller gets true, status 0 and the second call's messages.
bool StockPalletPage::runTwoPhase(const QString &firstCall, const QString &confirmedCall, const QString &calledFrom,
                                  bool translateQuestion, int &status, QString &msg, QString &msg2, QString *recNum)
{
    const auto send = [&](const QString &sql) {
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(sql));
        // An answer without a status is logged and treated as none, since the caller would have
        // nothing to judge the result by.
        if (!answer.answered || answer.text(u"SQLstatus").isEmpty()) {
            Log_Runtime_Error(m_form->formName() + QLatin1Char('.') + calledFrom, sql, -1,
                              QStringLiteral("The call gave no answer row."), m_form->formName());
            return false;
        }
        // These belong to the caller and are overwritten by the second call, so they describe the
        // last call sent. recNum may be null where the caller needs no record number.
        status = answer.SQLstatus;
        msg = answer.sqlmsg;
        msg2 = answer.sqlmsg2;
        if (recNum)
            *recNum = answer.text(u"Rec_Num");
        return true;
    };
    if (!send(firstCall))
        return false;
    if (status == 1) {
        const int answer = askBox(translateQuestion ? Translate(msg) : msg, Msg::YesNo + Msg::Question);
        if (answer != Msg::Yes)
            return false;
        if (!send(confirmedCall))
            return false;
    }
    return true;
}

// Builds the argument list that relabel and adjustment share. Arguments are positional, so a value
// added, dropped or moved here shifts the rest for both procedures, and each caller appends its
// own last argument. Bound fields come from m_record, the others straight from their boxes.
Procedure_Call_Text StockPalletPage::attributeCall(const QString &name) const
{
    // An open box sends its text, even when blank, so the user can remove a date. A closed box
    // sends its Tag when it is blank and its text otherwise.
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
    const auto field = [this](const char *column) { return m_record.text(QString::fromLatin1(column)); };
    Procedure_Call_Text call(name);
    // Current_Rec_Num is empty for a new item. The two blank arguments in the middle keep the
    // later ones in their places.
    call.arg(Current_Rec_Num, N)
        .arg(cboDestPallet->currentText() + Program().Pallet_Check_Suffix, C)
        .arg(cboDestWhse->currentText(), C)
        .arg(cboDestLocation->currentText(), C)
        .arg(cboClient->currentText(), C)
        .arg(cboItem->currentText(), C)
        .arg(field("Lot_No"), C)
        .arg(field("Batch_No"), C)
        .arg(dateOf(field("receipt_date")), DATE)
        .arg(storedOr(txtProdDate), DATE)
        .arg(storedOr(txtExpiry), DATE)
        .arg(field("Item_Size"), C)
        .arg(field("Item_Color"), C)
        .arg(field("Item_Class"), C)
        .arg(cboGrade->currentText(), C)
        .arg(keptOr(cboSupplier), C)
        .arg(field("Country"), C)
        .arg(keptOr(cboOwner), C)
        .arg(field("Item_Weight"), N)
        .arg(field("item_height"), N)
        .arg(field("item_width"), N)
        .arg(field("item_depth"), N)
        .arg(QString(), C)
        .arg(QString(), N)
        .arg(cboLooseUOM->currentText(), C)
        .arg(txtLooseQty->text(), N)
        .arg(cboDocRef->currentText(), C)
        .arg(cboReason->currentText(), C)
        .arg(field("stk_udf1"), C)
        .arg(signedOnUserId(), C)
        .arg(field("custom_lot"), C)
        .arg(cboCustomType->currentText(), C)
        .arg(field("custom_permit"), C)
        .arg(QStringLiteral("Y"), C)
        .arg(field("PPQ_Packing"), C)
        .arg(field("ppq_qty"), C);
    return call;
}

// ---- serial numbers -----------------------------------------------------------------

void StockPalletPage::setSerialHeaders()
{
    // With the heading alone nothing is fixed; with one entry or more, row 0 is. At least one row
    // is therefore left unfixed in a grid that has rows.
    for (auto *g : {grdSrc, grdDest})
        g->setFixedRows(g->Rows() > 1 ? 1 : 0);
}

// Both grids need two columns before entries are added: the number, and a mark that is Y for one
// read from the database and N for one typed in. m_serialRecord is emptied with the lists, so it
// names no record while they are blank.
void StockPalletPage::clearSerialLists()
{
    for (auto *g : {grdSrc, grdDest})
        if (g->Cols() < 2)
            g->setCols(2);
    resetPalletGrid(grdSrc);
    resetPalletGrid(grdDest);
    m_serialRecord.clear();
}

// Fills the source list from the database and leaves the other empty, so earlier choices and typed
// numbers are dropped. m_serialRecord is set after the read; without an answer it stays blank and
// so do both lists.
void StockPalletPage::LoadSerial()
{
    clearSerialLists();
    const QString sql = Procedure_Call_Text(QStringLiteral("item_serial_pallet_get"))
                            .arg(cboClient->currentText(), C)
                            .arg(cboItem->currentText(), C)
                            .arg(Current_Rec_Num, C)
                            .arg(cboPallet->currentText(), C);
    const auto rows = ExecuteSQL(sql);
    if (!rows) {
        Log_Runtime_Error(m_form->formName() + QStringLiteral(".LoadSerial"), sql, -1, QStringLiteral("No answer."),
                          m_form->formName());
        return;
    }
    for (int r = 0; r < rows->rowCount(); ++r)
        grdSrc->AddItem(rows->text(r, u"Serial_No") + QStringLiteral("\tY"));
    m_serialRecord = Current_Rec_Num;
    setSerialHeaders();
}

// Moves one number: the current row, or the first entry when the heading is current. The last
// entry goes by cutting the grid back to its heading, not by removing the row. Headings and
// quantity are left to the caller, which can update them once after several moves.
void StockPalletPage::moveFirstSourceSerial()
{
    if (entries(grdSrc) <= 0)
        return;
    const int row = std::max(1, grdSrc->Row());
    grdDest->AddItem(grdSrc->TextMatrix(row, 0) + QStringLiteral("\tY"));
    if (entries(grdSrc) == 1)
        grdSrc->setRows(1);
    else
        grdSrc->RemoveItem(row);
}

void StockPalletPage::grdSrc_DblClick()
{
    moveFirstSourceSerial();
    setSerialHeaders();
    // The quantity box is closed for serial-tracked stock, so the count has to be written again
    // after a move; otherwise the save would send the old quantity.
    txtLooseQty->setText(QString::number(entries(grdDest)));
}

void StockPalletPage::grdDest_DblClick()
{
    if (entries(grdDest) > 0) {
        const int row = std::max(1, grdDest->Row());
        // A number marked Y returns to the source list. One marked N was typed here and did not
        // come from the record, so it is just dropped.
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

void StockPalletPage::cmdSelectAll_Click()
{
    // The count is taken before the loop because each move shortens the grid. With three numbers
    // and a live count, the loop would stop after two moves, when i is 2 and one entry is left.
    const int count = entries(grdSrc);
    for (int i = 0; i < count; ++i)
        moveFirstSourceSerial();
    setSerialHeaders();
    txtLooseQty->setText(QString::number(entries(grdDest)));
}

// Reads the list again instead of moving numbers back, so numbers typed in by hand are dropped as
// well.
void StockPalletPage::cmdUnSelectAll_Click()
{
    LoadSerial();
    txtLooseQty->setText(QStringLiteral("0"));
}

// Adds a typed number to the chosen list, so it counts in the quantity at once. A number already
// listed is refused and stays in the box for correcting, and blank text adds nothing.
void StockPalletPage::cmdSerialAdd_Click()
{
    const QString serial = txtSerialNo->text().trimmed();
    if (!serial.isEmpty()) {
        // A serial number is listed once, whichever list holds it.
        bool listed = false;
        // Both lists are searched from row 1, past the heading, and the search ends at the first
        // match. Case counts: ab1 and AB1 are two different numbers.
        for (auto *g : {grdSrc, grdDest})
            for (int r = 1; r < g->Rows() && !listed; ++r)
                listed = g->TextMatrix(r, 0).trimmed() == serial;
        if (listed) {
            Show_Message(QStringLiteral("Serial number is already listed."), serial, Msg::Critical);
        } else {
            // The mark N tells grdDest_DblClick not to put this number among the record's own when
            // it is taken out again.
            grdDest->AddItem(serial + QStringLiteral("\tN"));
            txtSerialNo->clear();
        }
        Set_Focus_Safe(txtSerialNo);
    }
    setSerialHeaders();
    txtLooseQty->setText(QString::number(entries(grdDest)));
}

// Sends the chosen numbers one by one to the destination pallet under recNum. Callers hold a
// transaction open and commit after this returns true, so a refusal at the third number also
// leaves the first two uncommitted. An empty list is a success.
bool StockPalletPage::UpdateSerialPallet(const QString &recNum)
{
    const int count = entries(grdDest);
    // A disabled serial group sends nothing, so it passes just when no numbers are waiting in the
    // list.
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
                                .arg(signedOnUserId(), C);
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(sql));
        // The two failures are handled apart: a missing answer is logged, while a refusal shows
        // the database's own message.
        if (!answer.answered) {
            Log_Runtime_Error(m_form->formName() + QStringLiteral(".UpdateSerialPallet"), sql, -1,
                              QStringLiteral("No answer."), m_form->formName());
            return false;
        }
        if (!answer.done()) {
            answer.show(true);
            return false;
        }
        updated << serial;
    }
    if (!updated.isEmpty())
        Show_Message(QStringLiteral("Serial Numbers updated"), updated.join(QStringLiteral(", ")), Msg::Information);
    return true;
}

bool StockPalletPage::UpdateSerialAdjustment()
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
                                    .arg(signedOnUserId(), C);
            if (!Result_Protocol::of(ExecuteSQL(sql)).done()) {
                Show_Message(QStringLiteral("Error updating pallet for serial numbers"), serial, Msg::Critical);
                return false;
            }
        }
        return true;
    };
    // && ends the work after a failure in the first list, so the second is not sent.
    return send(grdDest, Tag(grdDest), cboDestPallet->currentText(), QStringLiteral("I"))
           && send(grdSrc, Tag(grdSrc), cboPallet->currentText(), QStringLiteral("D"));
}

// Text that gives no date becomes a null QVariant instead of an empty string, so the DATE argument
// carries no value. attributeCall therefore falls back on the Tag for a closed blank date box
// before it calls this.
QVariant StockPalletPage::dateOf(const QString &text)
{
    const QString iso = dateBoxValue(text);
    return iso.isEmpty() ? QVariant() : QVariant(iso);
}

} // namespace wms

#include "moc_StockPalletPage.cpp"
