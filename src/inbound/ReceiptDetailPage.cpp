// The receipt detail page: its layout and wiring, the line entry's clear,
// a line loaded, the lines grid and the scan buttons. The line's boxes are in
// ReceiptDetailLineBoxes.cpp, its save and delete in ReceiptDetailLineSave.cpp,
// the dialogs a line is handed to in ReceiptDetailLineDialogs.cpp.
#include "inbound/ReceiptDetailPage.h"

#include "inbound/ReceiptHeaderPage.h"
#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"
#include "inbound/ReceiptState.h"
#include "inbound/frmReceiptScan.h"

#include "core/NumberBox.h"
#include "core/ControlEvents.h"
#include "core/NumberText.h"
#include "core/DialogParent.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/PickerButton.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/KeyBox.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/TypedIdBox.h"
#include "core/UnsavedEdits.h"
#include "core/ValueHelpers.h"
#include "pickers/CodeChecks.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"
#include "pickers/WholeLooseQuantity.h"
#include "output/DirectLabelUtility.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;
using namespace receipt;

// Shows and edits the lines of one receipt. The constructor builds the widgets, binds the line's
// boxes to database columns, then connects signals; this order is needed because binding and
// wiring use the widget pointers. A grid click loads a line into the boxes through m_line, and the
// save reads its arguments from the same bindings. After a save, one grid row is refreshed or the
// whole list is read again. The page keeps its own notes of the loaded line (Current_Grid_Row,
// Current_Line_Status, m_linesShownFor), and client and receipt number come from the header page.
ReceiptDetailPage::ReceiptDetailPage(frmReceipt *shell, ReceiptHeaderPage *header, ReceiptState &state)
    : ScreenPage(QStringLiteral("DETAIL"), shell)
    , m_shell(shell)
    , m_header(header)
    , m_state(state)
{
    buildDetail();
    bindLine();
    wire();
}

// The line's fields by the columns of its answer ("get_receipt_detail"),
// which name the values of its save call as well.
void ReceiptDetailPage::bindLine()
{
    // lineSaveCall asks for these values by the same column names, so a name changed here must
    // change there too. Pallet and quantity are bound for loading, but the save receives them as
    // arguments: the pallet gets its check suffix, and a split line brings its own portion.
    // cboUserDefined is not bound and is handed over the same way.
    m_line.bind(txtLineNo, QStringLiteral("Line_No"))
        .bind(cboLinePO, QStringLiteral("client_po_no"))
        .bind(cboPallet, QStringLiteral("pallet_no"))
        .bind(cboLocation, QStringLiteral("Location"))
        .bind(cboItemNo, QStringLiteral("Item_No"))
        .bind(cboUOM2, QStringLiteral("Input_UOM"))
        .bind(txtQty2, QStringLiteral("Input_Qty"))
        .bind(cboGrade, QStringLiteral("Grade"))
        .bind(txtLotNo, QStringLiteral("Lot_No"))
        .bind(txtBatchNo, QStringLiteral("Batch_No"))
        .bind(txtLineSupplier, QStringLiteral("Supplier"))
        .bind(cboOwner, QStringLiteral("Owner"))
        .bind(txtExpiry, QStringLiteral("expiry_date"))
        .bind(txtProdDate, QStringLiteral("Prod_Date"))
        .bind(txtSize, QStringLiteral("Item_Size"))
        .bind(txtColor, QStringLiteral("Item_Color"))
        .bind(txtClass, QStringLiteral("Item_Class"))
        .bind(cboCountry, QStringLiteral("origin_country"))
        .bind(cboPPQpacking, QStringLiteral("PPQ_Packing"))
        .bind(txtPPQqty, QStringLiteral("ppq_qty"))
        .bind(txtWidth, QStringLiteral("Width"))
        .bind(txtDepth, QStringLiteral("Depth"))
        .bind(txtHeight, QStringLiteral("Height"))
        .bind(txtWeight, QStringLiteral("weight"))
        .bind(cboCurrency, QStringLiteral("Currency"))
        .bind(mskUnitCost, QStringLiteral("unit_cost"));
    // The array counts from 0 and the columns from 1: txtUDF[0] is bound to udf1 and txtUDF[4] to
    // udf5.
    for (int i = 0; i < 5; ++i)
        m_line.bind(txtUDF[i], QStringLiteral("udf%1").arg(i + 1));
    m_line.bind(txtLineStatus, QStringLiteral("Status"))
        .bind(txtCustomLot, QStringLiteral("custom_lot"))
        .bind(txtCatchWeight, QStringLiteral("catch_weight"))
        .bind(txtLineRemark, QStringLiteral("line_remark"));
}

QWidget *ReceiptDetailPage::lineEntry() const
{
    return fraDetailSub;
}

QWidget *ReceiptDetailPage::frame() const
{
    return fraDetail;
}

QWidget *ReceiptDetailPage::lineKey() const
{
    return txtLineNo;
}

// Read from the header page at each call, so this page holds no copy that could fall behind when
// the header changes. receiptNo works the same way.
QString ReceiptDetailPage::client() const
{
    return m_header->client();
}

QString ReceiptDetailPage::receiptNo() const
{
    return m_header->receiptNo();
}

QString ReceiptDetailPage::itemNo() const
{
    return cboItemNo->currentText();
}

QString ReceiptDetailPage::receivedQty() const
{
    return txtQty2->text();
}

// The pallet as the box shows it. The check suffix is not part of this text; the save appends
// Program().Pallet_Check_Suffix when it builds its call.
QString ReceiptDetailPage::palletNo() const
{
    return cboPallet->currentText();
}

QString ReceiptDetailPage::lineNo() const
{
    return txtLineNo->text();
}

QString ReceiptDetailPage::location() const
{
    return cboLocation->currentText();
}

// Looks at the loose quantity alone: a whole quantity still standing in mskQty does not count
// until it has been folded into txtQty2. A quantity of zero gives false.
bool ReceiptDetailPage::hasItemAndQty() const
{
    return !cboItemNo->currentText().trimmed().isEmpty() && To_Number(txtQty2->text()) > 0;
}

// The count includes the heading row, so a list without lines answers 1, not 0.
int ReceiptDetailPage::lineRows() const
{
    return Grid->Rows();
}

// Row 0 holds the column titles and stays. Emptying m_linesShownFor makes openPage read the lines
// again, because linesKey contains at least its separator and so cannot equal an empty text.
void ReceiptDetailPage::emptyGrid()
{
    Grid->setRows(1);
    m_linesShownFor.clear();
    lblCheckSum->clear(); // the total of the lines gone
}

// Empties the shown texts but leaves the drop-down lists and the item's tag, unlike clearPallets
// and clearItemList.
void ReceiptDetailPage::clearPalletAndItem()
{
    cboPallet->setCurrentText(QString());
    cboItemNo->setCurrentText(QString());
}

// Judges by line number, pallet and product alone. A quantity or attribute typed without any of
// these still counts as an empty entry.
bool ReceiptDetailPage::lineEntryEmpty() const
{
    return txtLineNo->text().trimmed().isEmpty() && cboPallet->currentText().trimmed().isEmpty()
           && cboItemNo->currentText().trimmed().isEmpty();
}

// The text is emptied as a step of its own, since a typed pallet need not be an item of the list
// that clear removes.
void ReceiptDetailPage::clearPallets()
{
    cboPallet->clear();
    cboPallet->setCurrentText(QString());
}

// The tag holds the product number set when a line was loaded, so it has to go together with the
// list; left behind, it would still name the earlier product.
void ReceiptDetailPage::clearItemList()
{
    cboItemNo->clear();
    setTag(cboItemNo, QString());
}

// Box and button change together here, while setPalletButtonEnabled changes the button and leaves
// the box as it is.
void ReceiptDetailPage::setPalletEntry(bool open)
{
    Set_Control_Enabled(cboPallet, open);
    cmdPallet->setEnabled(open);
}

void ReceiptDetailPage::setPalletButtonEnabled(bool enabled)
{
    cmdPallet->setEnabled(enabled);
}

void ReceiptDetailPage::showLineCheckIn(bool shown)
{
    cmdLineCheckIn->setVisible(shown);
}

void ReceiptDetailPage::setLineCheckInEnabled(bool enabled)
{
    cmdLineCheckIn->setEnabled(enabled);
}

void ReceiptDetailPage::setDetailEnabled(bool enabled)
{
    fraDetail->setEnabled(enabled);
}

void ReceiptDetailPage::setCustomLotCaption(const QString &caption)
{
    lblCustomLot->setText(caption);
}

void ReceiptDetailPage::formLoad()
{
    // RCD2 is the layout code of this grid. Load_Receipt_Lines and Refresh_Receipt_Line_Row send
    // the same code with their reads, so that the answer's columns fit the columns set up here.
    Setup_Gridbox(QStringLiteral("RCD2"), 3, Grid, m_shell);
    setTag(cmdSerial, QStringLiteral("Receipt"));
}

// The line page may come to the front with a receipt number, into a
// warehouse whose zones have locations unless putaway is manual.
bool ReceiptDetailPage::openPage()
{
    // The tab bar took its first page in buildDetail, before wire connected its signal, so the
    // handler is called by hand. Without this the four attribute frames, which share one grid
    // cell, could all be visible at once.
    tabAttribute_Click();
    // A drop shipment closes the entry boxes but does not refuse the page: the checks below still
    // run and the lines are still loaded for reading.
    fraDetailSub->setEnabled(m_header->receiptType().trimmed() != u"DROPSHIP");
    fraDetail->setToolTip(Translate(QStringLiteral("Drop Shipment details are to be amended at Sales Order")));
    if (receiptNo().isEmpty()) {
        refuseAt(m_header->receiptBox(), QStringLiteral("Please specify Receipt Number."), Msg::Critical);
        return false;
    }
    // No lines are entered against a number the user may not read.
    if (m_header->sayNumberRefused())
        return false;
    if (!m_header->manualAssign() && Check_Zones_Without_Locations(m_header->warehouse(), QString())) {
        titledBox(QStringLiteral("Receipt into specified warehouse not allowed"), Msg::Critical);
        return false;
    }
    // When the header assigns manually and Location_Pallet is set, the save itself writes the
    // pallet from warehouse, separator and location. A number drawn with the button would be
    // overwritten, so the button is off in that one combination. tabInputMethod_Click applies the
    // same condition, and the two must stay in step.
    cmdPallet->setEnabled(!m_header->manualAssign() || !m_state.Location_Pallet);
    // The lines belong to the client and receipt number they were read with, so the client frame
    // is closed while they are being worked on.
    m_header->setClientFrameEnabled(false);
    m_state.Detail_Page_Open = true;
    if (!m_header->purchaseOrder().isEmpty()) {
        cboLinePO->insertItem(0, m_header->purchaseOrder());
        cboLinePO->setCurrentIndex(0);
    }
    // A purchase order on the header holds for the lines as well, so the line's own order box is
    // open only when the header has none.
    Set_Control_Enabled(cboLinePO, m_header->purchaseOrder().isEmpty());
    // The lines the receipt's Find read are shown already: a long receipt is
    // not read twice.
    if (m_linesShownFor != linesKey())
        Load_Receipt_Lines();
    return true;
}

// The line break keeps the two parts apart: client AB with receipt C1 and client A with receipt
// BC1 would both read ABC1 without it. The result is never empty, which lets an empty
// m_linesShownFor stand for no lines shown.
QString ReceiptDetailPage::linesKey() const
{
    return client() + u'\n' + receiptNo();
}

void ReceiptDetailPage::wire()
{
    // Client and product are passed as functions, not as texts, so they are read when the helper
    // needs them. Texts taken here would stay at what the boxes held while the page was being
    // built. The save calls this object's fold before it sends txtQty2.
    m_quantity = new WholeLooseQuantity({mskQty, cboUOM, txtQty2, cboUOM2, txtLineQty}, [this] { return client(); },
                                        [this] { return trimmedText(cboItemNo); }, this);
    connect(tabInputMethod, &QTabBar::currentChanged, this, [this] { tabInputMethod_Click(); });
    connect(tabAttribute, &QTabBar::currentChanged, this, [this] { tabAttribute_Click(); });
    connect(cboLocation, &QComboBox::editTextChanged, this, [this] { cboLocation_Change(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(fraDetail);
    // The lines list's current row is the line shown, none while a new line is.
    Grid->followShownRecord(0, txtLineNo);
    connect(cmdPallet, &QPushButton::clicked, this, [this] { cmdPallet_Click(); });
    connect(cmdLineCheckIn, &QPushButton::clicked, this, [this] { m_shell->cmdLineCheckIn_Click(); });
    connect(cmdScan, &QPushButton::clicked, this, [this] { cmdScan_Click(); });
    connect(cmdQbarcode, &QPushButton::clicked, this, [this] { cmdQbarcode_Click(); });
    connect(cmdSerial, &QPushButton::clicked, this, [this] { cmdSerial_Click(); });
    connect(cmdQueryPO, &QPushButton::clicked, this, [this] { cmdQueryPO_Click(); });
    cboLocation->onDropDown = [this] {
        Popup_Select(QStringLiteral("RECEIPT LOCATION"), cboLocation, client(), cboLocation->currentText(),
                     cboItemNo->currentText(), nullptr, m_header->warehouse(), cboGrade->currentText(), QString());
    };
    // eventFilter's focus and key branches run for these boxes because the filter is installed
    // here. A box given a new branch there must be added to this list as well, or its branch is
    // not reached.
    for (QWidget *w : {static_cast<QWidget *>(cboItemNo), static_cast<QWidget *>(cboLocation),
                       static_cast<QWidget *>(cboLinePO), static_cast<QWidget *>(cboUOM2),
                       static_cast<QWidget *>(txtQty2), static_cast<QWidget *>(txtExpiry),
                       static_cast<QWidget *>(txtProdDate), static_cast<QWidget *>(cboPallet),
                       static_cast<QWidget *>(txtCatchWeight)})
        w->installEventFilter(this);
    connect(cmdAttribute, &QPushButton::clicked, this, [this] { cmdAttribute_Click(); });
    cboLinePO->onDropDown = [this] {
        QString key = client();
        QString search = cboLinePO->currentText();
        Popup_Select_Text(cboLinePO, QStringLiteral("PURCHASE"), key, search, QStringLiteral("WAITING"));
    };
    // After a pick the next grid click is to be dropped: Grid_Click clears the flag and returns.
    // Otherwise a click landing on the grid would load another line over the entry just being
    // made.
    cboPallet->onDropDown = [this] {
        Popup_Select(QStringLiteral("PALLET_SCAN"), cboPallet, client(), receiptNo(), QString());
        Ignore_Next_Grid_Click = true;
    };
    cboOwner->onDropDown = [this] {
        Popup_Select(QStringLiteral("STOCK_OWNER"), cboOwner, client(), cboOwner->currentText(),
                     cboItemNo->currentText(), nullptr, receiptNo(), QString(), QString());
    };
    // Item_Entry_Armed is off and the frame disabled while the picker is open, so the entry cannot
    // be changed underneath it. Both are restored afterwards, and a branch that returned early
    // would leave the whole detail frame disabled.
    cboItemNo->onDropDown = [this] {
        Item_Entry_Armed = false;
        fraDetail->setEnabled(false);
        QString search = cboItemNo->currentText();
        // The first source that applies limits the products offered, in this order: the notice,
        // the line's own purchase order, the header's purchase order, the sales order, then the
        // general list. With a notice fetched, an order typed on the line has no effect on the
        // choice. The sales order branch passes the customer where the others pass ACTIVE.
        if (m_header->fetchedAsNotice())
            Select_Item(cboItemNo, client(), search, QStringLiteral("ASN"), QStringLiteral("ACTIVE"), cboItemDescr, receiptNo());
        else if (!cboLinePO->currentText().trimmed().isEmpty())
            Select_Item(cboItemNo, client(), search, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboItemDescr,
                        cboLinePO->currentText().trimmed());
        else if (!m_header->purchaseOrder().isEmpty())
            Select_Item(cboItemNo, client(), search, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboItemDescr,
                        m_header->purchaseOrder());
        else if (!m_header->salesOrder().isEmpty())
            Select_Item(cboItemNo, client(), search, QStringLiteral("SO"), m_header->customer(), cboItemDescr,
                        m_header->salesOrder());
        else
            Select_Item(cboItemNo, client(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboItemDescr);
        // A pick does not by itself count as leaving the box, so the leave handler is called
        // directly, with entry armed again first. The frame is enabled before the focus is set,
        // because a disabled widget cannot take the focus.
        Item_Entry_Armed = true;
        cboItemNo_LostFocus();
        Ignore_Next_Grid_Click = true;
        fraDetail->setEnabled(true);
        Set_Focus_Safe(firstQuantityBox());
    };
    // Picking by description fills the product box too and then runs the same handler as a product
    // pick. Unlike the product picker, it does not narrow its list to a notice or an order.
    cboItemDescr->onDropDown = [this] {
        QString search = cboItemDescr->currentText();
        Select_Item(cboItemNo, client(), search, QStringLiteral("D2"), QStringLiteral("ACTIVE"), cboItemDescr);
        cboItemNo_LostFocus();
        Ignore_Next_Grid_Click = true;
        Set_Focus_Safe(firstQuantityBox());
    };
    connect(cmdLocation, &QPushButton::clicked, this, [this] { cmdLocation_Click(); });
    connect(cmdLabelUtility, &QPushButton::clicked, this, [this] { cmdLabelUtility_Click(); });
    // The index is captured by value: the loop variable is gone by the time a button is clicked.
    for (int i = 0; i < 3; ++i)
        connect(cmdSizeColorClass[i], &QPushButton::clicked, this, [this, i] { cmdSizeColorClass_Click(i); });
    connect(cmdDateAttr[0], &QPushButton::clicked, this, [this] { m_shell->pickDate(txtExpiry); });
    connect(cmdDateAttr[1], &QPushButton::clicked, this, [this] { m_shell->pickDate(txtProdDate); });
    connect(cmdLotNo, &QPushButton::clicked, this, [this] { cmdLotNo_Click(); });
    connect(cmdUpdateUDF, &QPushButton::clicked, this, [this] { cmdUpdateUDF_Click(); });
    cboGrade->onDropDown = [this] { cboGrade_DropDown(); };
    cboCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency); };
    takeTypedCode(cboCurrency, QStringLiteral("Currency"));
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    cboPPQpacking->onDropDown = [this] { Select_Parameter(QStringLiteral("PPQ_PACKING"), cboPPQpacking); };
    for (QLineEdit *e : {txtBatchNo, txtLotNo, txtCustomLot, txtSize, txtColor, txtClass})
        upperCaseTyping(e);
    upperCaseTyping(cboCountry);
    txtCatchWeight->setToolTip(QStringLiteral("Catch Weight in Kg"));
    txtCustomLot->setToolTip(QStringLiteral("Customs Lot Number"));
    cboPPQpacking->setToolTip(QStringLiteral("Pre-Pack Package UOM"));
    const QString udfTips[] = {QStringLiteral("User Defined Field 1"), QStringLiteral("User Defined Field 2"),
                               QStringLiteral("User Defined Field 3"), QStringLiteral("User Defined Field 4"),
                               QStringLiteral("User Defined Field 5")};
    for (int i = 0; i < 5; ++i) {
        txtUDF[i]->setToolTip(udfTips[i]);
        limitTextLength(txtUDF[i], 50);
    }
    for (QLineEdit *e : {txtSize, txtColor, txtClass, txtLotNo})
        limitTextLength(e, 50);
}

// Returning true swallows the event, which happens just for a key that txtQty2_KeyPress rejects.
// Focus events are handled and then still passed to the base class, so the boxes keep their normal
// focus behaviour. The casts rely on wire installing the filter on widgets.
bool ReceiptDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == txtQty2) {
        // Keys without text, such as the arrows, pass without being asked about. Backspace does
        // carry a control character as its text, so txtQty2_KeyPress is asked about it as well.
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (!typed.isEmpty() && !txtQty2_KeyPress(typed.at(0)))
            return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == cboUOM2)
            cboUOM2_GotFocus();
        else if (watched == txtQty2)
            txtQty2_GotFocus();
    } else if (event->type() == QEvent::FocusOut && focusLeavesBox(static_cast<QWidget *>(watched), event)) {
        // (A message box or another window taking the focus leaves no box.)
        if (watched == cboLinePO)
            cboLinePO_LostFocus();
        else if (watched == txtQty2)
            txtQty2_LostFocus();
        else if (watched == txtExpiry || watched == txtProdDate)
            Date_LostFocus(static_cast<QLineEdit *>(watched));
        else if (watched == cboPallet)
            cboPallet_LostFocus();
        else if (watched == txtCatchWeight)
            txtCatchWeight_LostFocus();
        else if (watched == cboItemNo)
            cboItemNo_LostFocus();
        else if (watched == cboLocation)
            cboLocation_LostFocus();
    }
    return ScreenPage::eventFilter(watched, event);
}

// The frame hangs under the shell, not under this page object. Qt's default tab order follows the
// order in which widgets are created, so moving a make call can change the way Tab travels even
// when the layout stays the same. Widgets must exist before the layout calls further down use
// them.
void ReceiptDetailPage::buildDetail()
{
    fraDetail = makeNamed<QGroupBox>(m_shell, QStringLiteral("fraDetail"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    fraDetailSub = makeNamed<QGroupBox>(fraDetail, QStringLiteral("fraDetailSub"));
    auto *d = new QGridLayout(fraDetailSub);
    cboItemNo = makeCombo(fraDetailSub, QStringLiteral("cboItemNo"));
    upperCaseTyping(cboItemNo);
    // A line is keyed by its product: Clear on the Details page puts the cursor
    // here; a product typed is the new line's first entry, not lost unasked.
    markKeyBox(cboItemNo);
    startsALine(cboItemNo);
    cboItemDescr = makeCombo(fraDetailSub, QStringLiteral("cboItemDescr"));
    cboLinePO = makeCombo(fraDetailSub, QStringLiteral("cboLinePO"));
    upperCaseTyping(cboLinePO);
    cmdQueryPO = makeButton(fraDetailSub, "cmdQueryPO", QStringLiteral("..."));
    mskQty = makeLineEdit(fraDetailSub, QStringLiteral("mskQty"));
    cboUOM = makeCombo(fraDetailSub, QStringLiteral("cboUOM"), false);
    txtQty2 = makeLineEdit(fraDetailSub, QStringLiteral("txtQty2"));
    cboUOM2 = makeCombo(fraDetailSub, QStringLiteral("cboUOM2"), false);
    txtLineQty = makeLineEdit(fraDetailSub, QStringLiteral("txtLineQty"), 0,
                              QStringLiteral("The line's quantity: the whole quantity in its unit and the loose quantity"));
    // The box is read-only, so its text comes from code. Empty means that a new line is being
    // entered: a delete is then refused, a refresh appends a row instead of replacing one, and a
    // reload scrolls one row further.
    txtLineNo = makeLineEdit(fraDetailSub, QStringLiteral("txtLineNo"));
    takeNumbersOnly(txtLineNo);
    makeReadOnly(txtLineNo);
    cboPallet = makeCombo(fraDetailSub, QStringLiteral("cboPallet"));
    upperCaseTyping(cboPallet);
    // The pallet the clerk labels or scans; a new number is drawn only for an empty box.
    takesTypedId(cboPallet);
    cmdPallet = makeButton(fraDetailSub, "cmdPallet", QString());
    cmdPallet->setToolTip(QStringLiteral("Next Pallet Number"));
    cboGrade = makeCombo(fraDetailSub, QStringLiteral("cboGrade"));
    upperCaseTyping(cboGrade);
    // Both the order and the keys of these tabs matter. tabInputMethod_Click turns the position
    // into Input_Method, so Pallet at 0 gives 1 and Item at 1 gives 2, while the save compares the
    // key with ITEM. Reordering the tabs without changing both would make the two disagree.
    tabInputMethod = makeNamed<QTabBar>(fraDetailSub, QStringLiteral("tabInputMethod"));
    tabInputMethod->addTab(QStringLiteral("Pallet"));
    tabInputMethod->setTabData(0, QStringLiteral("PALLET"));
    tabInputMethod->setTabToolTip(0, QStringLiteral("Receive by PALLET"));
    tabInputMethod->addTab(QStringLiteral("Item"));
    tabInputMethod->setTabData(1, QStringLiteral("ITEM"));
    tabInputMethod->setTabToolTip(1, QStringLiteral("Receive by ITEM"));
    tabAttribute = makeNamed<QTabBar>(fraDetailSub, QStringLiteral("tabAttribute"));
    // The order must match fraAttributes: tab 0 shows frame 1 and tab 3 shows frame 4.
    // tabAttribute_Click and showAttributeOf both count on this difference of one.
    const struct
    {
        const char *caption, *key, *tip;
    } pages[] = {{"1", "PAGE1", "Item Attributes - 1"},
                 {"2", "PAGE2", "Item Attributes - 2"},
                 {"3", "PAGE3", "Customs Lot and Remarks"},
                 {"UDF", "PAGE4", "Users Defined Fields and Unit Price"}};
    for (const auto &p : pages) {
        const int i = tabAttribute->addTab(QString::fromLatin1(p.caption));
        tabAttribute->setTabData(i, QString::fromLatin1(p.key));
        tabAttribute->setTabToolTip(i, QString::fromLatin1(p.tip));
    }
    // Frames are numbered from 1 and element 0 is not filled here, so loops over this array have
    // to start at 1.
    for (int i = 1; i <= 4; ++i)
        fraAttributes[i] = makeNamed<QGroupBox>(fraDetailSub, QStringLiteral("fraAttributes%1").arg(i));
    auto *a1 = new QGridLayout(fraAttributes[1]);
    txtSize = makeLineEdit(fraAttributes[1], QStringLiteral("txtSize"));
    txtColor = makeLineEdit(fraAttributes[1], QStringLiteral("txtColor"));
    txtClass = makeLineEdit(fraAttributes[1], QStringLiteral("txtClass"));
    cboLocation = makeCombo(fraAttributes[1], QStringLiteral("cboLocation"));
    upperCaseTyping(cboLocation);
    txtBatchNo = makeLineEdit(fraAttributes[1], QStringLiteral("txtBatchNo"));
    txtLotNo = makeLineEdit(fraAttributes[1], QStringLiteral("txtLotNo"));
    txtExpiry = makeLineEdit(fraAttributes[1], QStringLiteral("txtExpiry"));
    txtProdDate = makeLineEdit(fraAttributes[1], QStringLiteral("txtProdDate"));
    // Created here but laid out on the third attribute page beside txtCustomLot, because it draws
    // customs lot numbers. The ordinary lot number box has no button.
    cmdLotNo = makeButton(fraAttributes[1], "cmdLotNo", QStringLiteral("..."));
    describeButton(cmdLotNo, QStringLiteral("Next customs lot number"));
    cmdLocation = makeButton(fraAttributes[1], "cmdLocation", QStringLiteral("..."));
    describeButton(cmdLocation, QStringLiteral("Choose the putaway location"));
    cboLocation->setToolTip(QStringLiteral("Putaway Location"));
    const QString dateButtonNames[] = {QStringLiteral("Pick the expiry date"), QStringLiteral("Pick the production date")};
    for (int i = 0; i < 2; ++i) {
        cmdDateAttr[i] = makeButton(fraAttributes[1], "cmdDateAttr", QStringLiteral("..."));
        cmdDateAttr[i]->setObjectName(QStringLiteral("cmdDateAttr%1").arg(i));
        describeButton(cmdDateAttr[i], dateButtonNames[i]);
    }
    // Tags, descriptions and the three boxes share one order: 0 is size, 1 is colour, 2 is class.
    // cmdSizeColorClass_Click receives the same index, so an entry moved here must be moved in the
    // field rows below as well.
    const char *const kinds[] = {"SIZE", "COLOR", "CLASS"};
    const QString kindNames[] = {QStringLiteral("Choose the item size"), QStringLiteral("Choose the item colour"),
                                 QStringLiteral("Choose the item class")};
    for (int i = 0; i < 3; ++i) {
        cmdSizeColorClass[i] = makeButton(fraAttributes[1], "cmdSizeColorClass", QStringLiteral("..."));
        cmdSizeColorClass[i]->setObjectName(QStringLiteral("cmdSizeColorClass%1").arg(i));
        setTag(cmdSizeColorClass[i], QString::fromLatin1(kinds[i]));
        describeButton(cmdSizeColorClass[i], kindNames[i]);
    }
    addField(a1, 0, 0, QStringLiteral("Item Size"), withButton(txtSize, cmdSizeColorClass[0]));
    addField(a1, 0, 1, QStringLiteral("Item Color"), withButton(txtColor, cmdSizeColorClass[1]));
    addField(a1, 0, 2, QStringLiteral("Item Class"), withButton(txtClass, cmdSizeColorClass[2]));
    addField(a1, 1, 0, QStringLiteral("Location"), withButton(cboLocation, cmdLocation));
    addField(a1, 1, 1, QStringLiteral("Batch Number"), txtBatchNo);
    addField(a1, 1, 2, QStringLiteral("Lot Number"), txtLotNo);
    addField(a1, 2, 0, QStringLiteral("Expiry Date"), withButton(txtExpiry, cmdDateAttr[0]));
    addField(a1, 2, 1, QStringLiteral("Production Date"), withButton(txtProdDate, cmdDateAttr[1]));
    auto *a2 = new QGridLayout(fraAttributes[2]);
    cboCountry = makeCombo(fraAttributes[2], QStringLiteral("cboCountry"));
    cboOwner = makeCombo(fraAttributes[2], QStringLiteral("cboOwner"));
    upperCaseTyping(cboOwner);
    txtCatchWeight = makeLineEdit(fraAttributes[2], QStringLiteral("txtCatchWeight"));
    takeNumbersOnly(txtCatchWeight);
    txtWeight = makeLineEdit(fraAttributes[2], QStringLiteral("txtWeight"));
    txtHeight = makeLineEdit(fraAttributes[2], QStringLiteral("txtHeight"));
    txtDepth = makeLineEdit(fraAttributes[2], QStringLiteral("txtDepth"));
    txtWidth = makeLineEdit(fraAttributes[2], QStringLiteral("txtWidth"));
    for (QLineEdit *box : {txtWeight, txtHeight, txtDepth, txtWidth})
        takeNumbersOnly(box);
    cboPPQpacking = makeCombo(fraAttributes[2], QStringLiteral("cboPPQpacking"), false);
    txtPPQqty = makeLineEdit(fraAttributes[2], QStringLiteral("txtPPQqty"));
    takeNumbersOnly(txtPPQqty);
    addField(a2, 0, 0, QStringLiteral("Country of Origin"), cboCountry);
    addField(a2, 0, 1, QStringLiteral("Stock Owner"), cboOwner);
    addField(a2, 0, 2, QStringLiteral("Catch Weight"), txtCatchWeight);
    addField(a2, 1, 0, QStringLiteral("Pack Weight"), txtWeight);
    addField(a2, 1, 1, QStringLiteral("Pack Height"), txtHeight);
    addField(a2, 1, 2, QStringLiteral("Pack Depth"), txtDepth);
    addField(a2, 2, 0, QStringLiteral("Pack Width"), txtWidth);
    addField(a2, 2, 1, QStringLiteral("Package UOM/Qty"), cboPPQpacking);
    a2->addWidget(txtPPQqty, 2, 4);
    auto *a3 = new QGridLayout(fraAttributes[3]);
    txtLineStatus = makeLineEdit(fraAttributes[3], QStringLiteral("txtLineStatus"));
    makeReadOnly(txtLineStatus);
    cboUserDefined = makeCombo(fraAttributes[3], QStringLiteral("cboUserDefined"));
    cboUserDefined->setToolTip(QStringLiteral("User Defined Parameter"));
    txtLineRemark = makeLineEdit(fraAttributes[3], QStringLiteral("txtLineRemark"));
    txtCustomLot = makeLineEdit(fraAttributes[3], QStringLiteral("txtCustomLot"));
    // Kept as a member and laid out by hand, as setCustomLotCaption may replace its text later.
    lblCustomLot = makeLabel(fraAttributes[3], QStringLiteral("Customs Lot No"), QStringLiteral("lblCustomLot"));
    lblCheckSum = makeLabel(fraAttributes[3], QString(), QStringLiteral("lblCheckSum"));
    addField(a3, 0, 0, QStringLiteral("Line Status"), txtLineStatus);
    addField(a3, 0, 1, QStringLiteral("User Defined"), cboUserDefined);
    a3->addWidget(lblCustomLot, 1, 0);
    a3->addWidget(withButton(txtCustomLot, cmdLotNo), 1, 1);
    addField(a3, 1, 1, QStringLiteral("Remarks"), txtLineRemark);
    addField(a3, 2, 0, QStringLiteral("Checksum Total Qty"), lblCheckSum);
    auto *a4 = new QGridLayout(fraAttributes[4]);
    cboCurrency = makeCombo(fraAttributes[4], QStringLiteral("cboCurrency"));
    mskUnitCost = makeLineEdit(fraAttributes[4], QStringLiteral("mskUnitCost"));
    takeNumbersOnly(mskUnitCost);
    addField(a4, 0, 0, QStringLiteral("Currency"), cboCurrency);
    addField(a4, 0, 1, QStringLiteral("Price"), mskUnitCost);
    // Two fields go on a row, starting at row 1: index 0 gives row 1, place 0; index 3 gives row
    // 2, place 1; index 4 gives row 3, place 0. That leaves the right half of row 3 free for the
    // update button.
    for (int i = 0; i < 5; ++i) {
        txtUDF[i] = makeLineEdit(fraAttributes[4], QStringLiteral("txtUDF%1").arg(i + 1));
        addField(a4, 1 + i / 2, i % 2, QStringLiteral("UDF %1").arg(i + 1), txtUDF[i]);
    }
    cmdUpdateUDF = makeButton(fraAttributes[4], "cmdUpdateUDF", QStringLiteral("Update UDFs"));
    a4->addWidget(cmdUpdateUDF, 3, 3);
    txtLineSupplier = makeLineEdit(fraDetailSub, QStringLiteral("txtLineSupplier"));
    cmdSerial = makeButton(fraDetailSub, "cmdSerial", QStringLiteral("Serial No"));
    cmdScan = makeButton(fraDetailSub, "cmdScan", QStringLiteral("Scanning"));
    cmdQbarcode = makeButton(fraDetailSub, "cmdQbarcode", QStringLiteral("Qualified Barcode"));
    cmdAttribute = makeButton(fraDetailSub, "cmdAttribute", QStringLiteral("Attributes"));
    setTag(cmdAttribute, QStringLiteral("Receipt"));
    cmdAttribute->setToolTip(QStringLiteral("Check In by series attributes range (per pallet)"));
    cmdLineCheckIn = makeButton(fraDetailSub, "cmdLineCheckIn", QStringLiteral("CheckIn Line"));
    cmdLabelUtility = makeButton(fraDetailSub, "cmdLabelUtility", QStringLiteral("Item Label Utility"));
    cmdLabelUtility->setToolTip(QStringLiteral("Label Print Utility"));

    addField(d, 0, 0, QStringLiteral("Receipt Option"), tabInputMethod);
    addField(d, 0, 1, QStringLiteral("Line #"), txtLineNo);
    addField(d, 0, 2, QStringLiteral("Pallet Number"), cboPallet);
    // addWidget counts single columns, whereas addField counts pairs of label and box. The pallet
    // is pair 2 and takes columns 4 and 5, so its button stands in column 6.
    d->addWidget(cmdPallet, 0, 6);
    // The next-number button beside the pallet box, out of Tab's way as every picker's.
    markPickerButton(cboPallet, cmdPallet);
    addField(d, 1, 0, QStringLiteral("Product ID"), cboItemNo);
    addField(d, 1, 1, QStringLiteral("Item Description"), cboItemDescr, 2);
    describeButton(cmdQueryPO, QStringLiteral("Purchase Order Details"));
    addField(d, 2, 0, QStringLiteral("Line PO"), withButton(cboLinePO, cmdQueryPO));
    addField(d, 2, 2, QStringLiteral("Item Grade"), cboGrade);
    addField(d, 3, 0, QStringLiteral("Qty"), mskQty);
    addField(d, 3, 1, QStringLiteral("UOM (W)"), cboUOM);
    addField(d, 3, 2, QStringLiteral("Supplier"), txtLineSupplier);
    addField(d, 4, 0, QStringLiteral("Quantity"), txtQty2);
    addField(d, 4, 1, QStringLiteral("UOM"), cboUOM2);
    addField(d, 4, 2, QStringLiteral("Line Quantity"), txtLineQty);
    d->addWidget(tabAttribute, 5, 0, 1, 6);
    // The four frames lie in the same cell, so the page keeps its place when the tab changes.
    // tabAttribute_Click must leave just one of them visible, or they would cover each other.
    for (int i = 1; i <= 4; ++i)
        d->addWidget(fraAttributes[i], 6, 0, 1, 6);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdSerial, cmdScan, cmdQbarcode, cmdAttribute, cmdLineCheckIn, cmdLabelUtility})
        buttons->addWidget(b);
    d->addLayout(buttons, 7, 0, 1, 6);

    auto *dl = new QVBoxLayout(fraDetail);
    // The stretch factor gives spare height to the lines grid, while the entry frame keeps the
    // height it needs.
    dl->addWidget(Grid, 1);
    dl->addWidget(fraDetailSub);
}

// Sets Input_Method, which decides which procedure lineSaveCall names and whether the save asks
// about the number of pallets.
void ReceiptDetailPage::tabInputMethod_Click()
{
    Input_Method = tabInputMethod->currentIndex() + 1;
    if (Input_Method == 2) {
        // Receiving by item takes no pallet from the user: the box is emptied and closed, and the
        // save draws a number for the empty box. The line number is cleared so that the next save
        // does not go to a line loaded earlier.
        cboPallet->clear();
        cboPallet->setCurrentText(QString());
        cboPallet->setEnabled(false);
        txtLineNo->clear();
        cmdPallet->setEnabled(false);
        return;
    }
    const bool open = !m_header->manualAssign() || !m_state.Location_Pallet;
    Set_Control_Enabled(cboPallet, open);
    cmdPallet->setEnabled(open);
}

void ReceiptDetailPage::tabAttribute_Click()
{
    const int page = tabAttribute->currentIndex() + 1;
    for (int i = 1; i <= 4; ++i)
        fraAttributes[i]->setVisible(i == page);
}

// Empties the measures, lots, dates and remarks but leaves product, pallet and line number to the
// caller. The scan buttons are not brought up to date here, so a caller that changes the line's
// status or quantity this way has to do that afterwards, as Clear_Receipt_Line does.
void ReceiptDetailPage::Clear_Line_Attributes()
{
    for (QLineEdit *e : {mskQty, txtQty2, txtSize, txtColor, txtClass, txtWeight, txtHeight, txtWidth, txtDepth,
                         txtLotNo, txtBatchNo, txtCustomLot, txtProdDate, txtExpiry})
        e->clear();
    cboCountry->setCurrentIndex(-1);
    cboOwner->setCurrentIndex(-1);
    txtLineSupplier->clear();
    cboPPQpacking->clear();
    // An empty line starts with a package quantity of 1, not with an empty box.
    txtPPQqty->setText(QStringLiteral("1"));
    for (QLineEdit *e : txtUDF)
        e->clear();
    txtCatchWeight->clear();
    txtLineRemark->clear();
    Current_Line_Status.clear();
    // A pallet kept for the next line keeps its location too, because goods on one pallet stand in
    // one place. The location goes only when the pallet box is already empty, so a caller wanting
    // both gone must empty the pallet first.
    if (cboPallet->currentText().isEmpty()) {
        cboLocation->clear();
        cboLocation->setCurrentText(QString());
    }
    cmdSerial->setEnabled(false);
}

// Makes the entry ready for a new line but leaves the pallet, and with it the location, so that
// several products can be received onto one pallet.
void ReceiptDetailPage::Clear_Receipt_Line()
{
    Item_Entry_Armed = true;
    txtLineNo->clear();
    cboItemNo->clear();
    cboItemNo->setCurrentText(QString());
    setTag(cboItemNo, QString());
    cboItemNo->setFocusPolicy(Qt::StrongFocus);
    cboLinePO->clear();
    cboLinePO->setCurrentText(QString());
    if (!m_header->purchaseOrder().isEmpty()) {
        cboLinePO->addItem(m_header->purchaseOrder());
        cboLinePO->setCurrentIndex(0);
    }
    cboItemDescr->clear();
    cboItemDescr->setCurrentText(QString());
    cboUOM->setCurrentIndex(-1);
    cboUOM2->setCurrentIndex(-1);
    cboGrade->setCurrentText(QString());
    txtLineStatus->clear();
    mskUnitCost->clear();
    Clear_Line_Attributes();
    // An empty row note means that no grid row belongs to the entry, and the next refresh then
    // appends one.
    Current_Grid_Row.clear();
    Current_Line_Status.clear();
    // Comes after the clearing above, because it reads the status, quantity and line number to
    // decide what is enabled.
    Set_Scan_Buttons();
    // An emptied line holds nothing typed (the PO and defaults it shows again included).
    recordFieldsSettled(m_line.controls());
}

// Fills the boxes from one stored line. If the read fails or finds no row, the method returns
// before touching a box, and the entry keeps what it showed.
void ReceiptDetailPage::Load_Receipt_Line(long lineNo)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_receipt_detail"))
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(QVariant(), C)
                                     .arg(QString::number(lineNo), N));
    if (!rows || rows->rowCount() == 0)
        return;
    // A column absent from the answer reads as empty text, so its box is emptied and does not keep
    // the value of the line shown before.
    auto col = [&](QStringView name) { return rows->hasColumn(name) ? rows->text(0, name) : QString(); };
    txtLineNo->setText(col(u"Line_No"));
    cboItemNo->setCurrentText(col(u"Item_No"));
    setTag(cboItemNo, col(u"Item_No"));
    // Needs the product number set just above, and runs before the line's own values are written.
    // What the line stores therefore has the last word; called later, the defaults could replace
    // stored values.
    Apply_Item_Defaults();
    // The fields with rules of their own: the pallet (answered as shown),
    // units and packing only as listed, the owner as stored, dates
    // shown short, and the line's order added to the orders listed.
    static const QStringList ruled = {QStringLiteral("Line_No"),     QStringLiteral("Item_No"),     QStringLiteral("pallet_no"),
                                      QStringLiteral("Input_UOM"),   QStringLiteral("PPQ_Packing"), QStringLiteral("Owner"),
                                      QStringLiteral("expiry_date"), QStringLiteral("Prod_Date"),   QStringLiteral("client_po_no")};
    cboPallet->setCurrentText(col(u"pallet_no"));
    Find_In_List(col(u"Input_UOM"), cboUOM2);
    cboPPQpacking->setCurrentText(col(u"PPQ_Packing"));
    // The list is replaced by the stored owner alone, so that owner can be shown without having
    // been looked up first.
    cboOwner->clear();
    cboOwner->addItem(col(u"Owner"));
    cboOwner->setCurrentIndex(0);
    txtExpiry->setText(shownDate(col(u"expiry_date")));
    txtProdDate->setText(shownDate(col(u"Prod_Date")));
    const QString po = col(u"client_po_no");
    if (!Find_In_List(po, cboLinePO)) {
        cboLinePO->insertItem(0, po);
        cboLinePO->setCurrentIndex(0);
    }
    // The other fields take their columns as they stand.
    const QStringList columns = m_line.values().keys();
    // A column newly bound in bindLine is filled here without further code. One that needs its own
    // treatment must be added to the ruled list, or this loop writes the raw text over it. Lot_No,
    // for example, is copied here, while expiry_date is skipped and keeps its short form. The
    // quantity also arrives through this loop.
    for (const QString &column : columns)
        if (!ruled.contains(column, Qt::CaseInsensitive))
            m_line.setText(column, col(column));
    cmdUpdateUDF->setEnabled(m_header->status() != kDataEntry);
    // Set_Scan_Buttons reads this status and the quantity box, so both must hold the new line's
    // values before it is called.
    Current_Line_Status = col(u"Status");
    Set_Scan_Buttons();
}

// Reads the whole list again and notes which client and receipt it belongs to, so openPage can
// skip a second read. Without a client or receipt number the grid is left with its heading row and
// the note stays empty.
void ReceiptDetailPage::Load_Receipt_Lines()
{
    // Taken before the grid is emptied, which would lose the scroll position. With row 5 on top, a
    // loaded line gives target 5, while a new line gives 6, so the view moves along with the added
    // row. A target past the end is ignored below.
    const int target = Grid->TopRow() + (txtLineNo->text().trimmed().isEmpty() ? 1 : 0);
    Grid->setRows(1);
    m_linesShownFor.clear();
    if (client().isEmpty() || receiptNo().isEmpty())
        return;
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("gridbox_receipt_detail_get"))
                        .arg(QStringLiteral("RCD2"), C)
                        .arg(client(), C)
                        .arg(receiptNo(), C));
    m_linesShownFor = linesKey();
    lblCheckSum->setText(QString::number(Get_Order_Checksum(QStringLiteral("RECEIPT"), client(), receiptNo())));
    if (Grid->Rows() > 1 && target < Grid->Rows())
        Grid->setTopRow(target);
    m_shell->Set_Receipt_Command_State();
}

// Reads one line and writes it into its own row, which spares reading a long receipt after each
// save. The save calls it before clearing txtLineNo: were the number cleared first, a changed line
// would be taken for a new one and appended a second time.
void ReceiptDetailPage::Refresh_Receipt_Line_Row(const QString &lineNo)
{
    if (txtLineNo->text().trimmed().isEmpty())
        Current_Grid_Row.clear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("gridbox_receipt_detail_get"))
                                     .arg(QStringLiteral("RCD2"), C)
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(lineNo, N));
    // A failed read falls back to loading the whole list, whereas an answer without rows leaves
    // the grid as it is.
    if (!rows) {
        Load_Receipt_Lines();
        return;
    }
    if (rows->rowCount() == 0)
        return;
    // A new line gets a row at the end: a grid of 4 rows, heading included, grows to 5, and the
    // new row is number 4.
    if (Current_Grid_Row.isEmpty()) {
        Grid->setRows(Grid->Rows() + 1);
        Grid->setRow(Grid->Rows() - 1);
        Current_Grid_Row = QString::number(Grid->Rows() - 1);
    }
    const int row = Current_Grid_Row.toInt();
    // The noted row may no longer exist if the grid was shortened since, and a text that is no
    // number converts to 0. Both cases reload the list, so the heading row is not overwritten.
    if (row < 1 || row >= Grid->Rows()) {
        Load_Receipt_Lines();
        return;
    }
    // An answer narrower than the grid cannot fill the row: the whole grid is read again.
    if (int(rows->columns().size()) < Grid->Cols()) {
        Load_Receipt_Lines();
        return;
    }
    const int cols = Grid->Cols();
    for (int c = 0; c < cols; ++c)
        Grid->setTextMatrix(row, c, shownCellText(*rows, 0, c));
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    const int line = lineNo.toInt();
    if (line >= Grid->Rows() - 1) {
        const int top = line <= 7 ? line : line - 7;
        if (top < Grid->Rows() - 1)
            Grid->setTopRow(top);
    }
    m_shell->Set_Receipt_Command_State();
}

// Loads the clicked line into the boxes. Clicks on the heading are ignored, as is the one click
// that a picker has marked to be dropped.
void ReceiptDetailPage::Grid_Click()
{
    if (Grid->Row() < 1)
        return;
    if (Ignore_Next_Grid_Click) {
        Ignore_Next_Grid_Click = false;
        return;
    }
    const int top = Grid->TopRow();
    // Column 0 must hold the line number; followShownRecord relies on the same column to find the
    // row of the line shown.
    const long lineNo = Grid->TextMatrix(Grid->Row(), 0).toLong();
    const int row = Grid->Row();
    Load_Receipt_Line(lineNo);
    Highlighted_Row = Highlight_Grid_Row(Highlighted_Row, Grid);
    // Loading and highlighting may move the grid, so the scroll position from before the click is
    // put back if that row still exists.
    if (top > 1 && top < Grid->Rows())
        Grid->setTopRow(top);
    // Remembers the clicked row so that the refresh after a save overwrites this row instead of
    // appending another.
    Current_Grid_Row = QString::number(row);
    Set_Focus_Safe(txtQty2);
}

// Decides which scan buttons and quantity boxes are open from the line's status, its quantity and
// any scans already stored. Pallet and line number go into the lookup, so callers must have set
// all of these first.
void ReceiptDetailPage::Set_Scan_Buttons()
{
    bool hasScans = false;
    // No receipt number yet: no scan can be stored under it.
    if (Current_Line_Status != u"CLOSED" && !receiptNo().isEmpty()) {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_scan_get"))
                                         .arg(client(), C)
                                         .arg(receiptNo(), C)
                                         .arg(cboPallet->currentText(), C)
                                         .arg(txtLineNo->text(), C));
        // A failed read counts as having no scans. For a closed line or a receipt without a number
        // the database is not asked at all and the answer stays false.
        hasScans = rows && rows->rowCount() > 0;
    }
    const inbound::ScanButtons b = inbound::scanButtons(Current_Line_Status, To_Number(txtQty2->text()), hasScans);
    cmdScan->setEnabled(b.scan);
    // The whole quantity is part of the line's quantity: typed only where the loose one is.
    mskQty->setEnabled(b.quantity);
    txtQty2->setEnabled(b.quantity);
    cmdAttribute->setEnabled(b.attributes);
}

} // namespace wms

#include "moc_ReceiptDetailPage.cpp"
