/*
 * Runs one data-entry screen in either of two modes, receipts from a supplier or picks for a
 * customer, chosen by the option type held in m_type. The first activation reads that type, clears
 * the screen and fetches the user's open document; from then on nearly every action branches on
 * receiptMode() or pickMode(). Data goes from stored procedures into the grid, from a clicked grid
 * row into the entry boxes, and from those boxes back through the save, after which the document
 * is loaded again. Fill_Lines and Grid_Click share fixed column numbers, so they must change
 * together. Closing a pick order also makes the delivery order and mails report files.
 */
#include "interfaces/frmVMItransaction.h"

#include "core/DateBoxes.h"
#include "core/LineChoice.h"
#include "core/NumberBox.h"
#include "core/UnsavedEdits.h"
#include "core/NumberText.h"
#include "core/Config.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "exchange/InterfaceExport.h"
#include "output/MailSending.h"
#include "pickers/GridLayout.h"
#include "pickers/GridFill.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"
#include "pickers/WholeLooseQuantity.h"
#include "session/SessionGlobals.h"

#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmVMItransaction);

namespace {
// Compared as a whole with m_type, and m_type is also what the save sends to its procedure, so the
// text has to stay as the database knows it.
const QString kReceipt = QStringLiteral("VMIRC");
const QString kPick = QStringLiteral("VMISO");
// The status of a document still open for entry. It is shown while no other status is known, it
// limits the receipt list, and Close_Picks mails nothing while an order still has it.
const QString kDataEntry = QStringLiteral("DATA ENTRY");

// A document number as part of a file name: only letters, digits, "-" and
// "_" (anything else becomes "_"), so a typed number never leaves the folder.
QString fileNamePart(const QString &text)
{
    // " SO/12 a" becomes "SO_12_a". Two different numbers can end up alike ("SO/1" and "SO.1"), so
    // the caller adds a time stamp and freeReportName.
    QString part = text.trimmed();
    part.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return part;
}

// Now as the report files' time stamp: year to second, minutes included, so
// two reports of one hour never share a name.
QString timeStamp()
{
    // Case matters in the format: MM is the month and mm the minutes. The order from year down to
    // second makes names sort by time.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

// A report file's name (without its extension, which the export adds) that
// no file of the folder holds yet: reports of one second never share a file.
QString freeReportName(const QString &folder, const QString &base)
{
    // An empty folder means the program's working directory to QDir.
    const QDir dir(folder);
    QString name = base;
    // The pattern "name.*" is tested as well as the bare name, because the extension is not known
    // here. The first clash gives base_2, the next base_3, and so on until a name is free.
    for (int n = 2; !dir.entryList({name, name + QStringLiteral(".*")}, QDir::Files).isEmpty(); ++n)
        name = base + u'_' + QString::number(n);
    return dir.filePath(name);
}
} // namespace

// Builds the boxes, lays them out and connects them. The mode is not known yet, so the handlers
// test it each time they run, and the labels set here are neutral ones that Setup_Transaction_Type
// replaces.
frmVMItransaction::frmVMItransaction(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmVMItransaction"));
    setWindowTitle(tr("Transactions Update"));
    setToolbarLetters(QStringLiteral("CDGS"));

    cboClient = makeCombo(this, QStringLiteral("cboClient"));
    cboCode = makeCombo(this, QStringLiteral("cboCode"));
    cboOrder = makeCombo(this, QStringLiteral("cboOrder"));
    dtpDate = makeDateBox(this, QStringLiteral("dtpDate"));
    dtpDate->setDate(QDate::currentDate());
    txtStatus = makeLineEdit(this, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    cmdNextLine = makeButton(this, QStringLiteral("cmdNextLine"), tr("Next Line"));
    cboItem = makeCombo(this, QStringLiteral("cboItem"));
    txtItemDescription = makeLineEdit(this, QStringLiteral("txtItemDescription"));
    makeReadOnly(txtItemDescription);
    // Unit, then quantity, as the boxes stand (the tab order follows).
    cboWholeUOM = makeCombo(this, QStringLiteral("cboWholeUOM"), false);
    txtWholeQty = makeLineEdit(this, QStringLiteral("txtWholeQty"));
    cboUOM = makeCombo(this, QStringLiteral("cboUOM"), false);
    txtQty = makeLineEdit(this, QStringLiteral("txtQty"));
    txtLineQty = makeLineEdit(this, QStringLiteral("txtLineQty"));
    txtLineQty->setToolTip(tr("The line's quantity: the whole quantity in its unit and the loose quantity"));
    // Client and item are handed over as functions, not as texts, so each use reads what the boxes
    // hold at that moment.
    m_quantity = new WholeLooseQuantity({txtWholeQty, cboWholeUOM, txtQty, cboUOM, txtLineQty},
                                        [this] { return cboClient->currentText(); },
                                        [this] { return cboItem->currentText(); }, this);
    cboLocation = makeCombo(this, QStringLiteral("cboLocation"));
    txtLine = makeLineEdit(this, QStringLiteral("txtLine"));
    takeNumbersOnly(txtLine);
    // The number is not typed: it comes from a clicked row or from the save's answer, and an empty
    // box stands for a line that has no number yet.
    makeReadOnly(txtLine);
    txtReference = makeLineEdit(this, QStringLiteral("txtReference"));
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    cmdClose = makeButton(this, QStringLiteral("cmdClose"), tr("Close Reference"));
    cmdReplenishment = makeButton(this, QStringLiteral("cmdReplenishment"), tr("Stock Replenish"),
                                  tr("Process and Email Replenishment Requirement"));
    // Stays off until Setup_Transaction_Type finds pick mode, the one mode that turns it on.
    cmdReplenishment->setEnabled(false);

    auto *header = makeFrame(this, QStringLiteral("fraHeader"));
    auto *h = new QGridLayout(header);
    addField(h, 0, 0, tr("Client"), cboClient);
    lblCode = makeLabel(header, tr("Code"), QStringLiteral("lblCode"));
    h->addWidget(lblCode, 1, 0);
    h->addWidget(cboCode, 1, 1);
    lblReference = makeLabel(header, tr("Transaction Ref"), QStringLiteral("lblReference"));
    h->addWidget(lblReference, 2, 0);
    h->addWidget(cboOrder, 2, 1);
    lblDate = makeLabel(header, tr("Transaction Date"), QStringLiteral("lblDate"));
    h->addWidget(lblDate, 0, 2);
    h->addWidget(dtpDate, 0, 3);
    addField(h, 1, 1, tr("Status"), txtStatus);
    h->addWidget(cmdNextLine, 2, 3);

    auto *detail = makeFrame(this, QStringLiteral("fraDetail"));
    auto *d = new QGridLayout(detail);
    addField(d, 0, 0, tr("Item Code"), cboItem);
    addField(d, 0, 1, tr("Description"), txtItemDescription);
    addField(d, 1, 0, tr("Whole UOM"), cboWholeUOM);
    addField(d, 1, 1, tr("Quantity (Whole)"), txtWholeQty);
    addField(d, 2, 0, tr("UOM"), cboUOM);
    addField(d, 2, 1, tr("Quantity"), txtQty);
    addField(d, 3, 0, tr("Line Quantity"), txtLineQty);
    addField(d, 3, 1, tr("Location"), cboLocation);
    addField(d, 4, 0, tr("Line #"), txtLine);
    addField(d, 4, 1, tr("Reference"), txtReference);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdReplenishment);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(detail);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
    // The line's boxes the save reads (its number picks the line).
    watchRecordFieldsIn(detail, {txtLine});

    // Next Line empties the line in entry: a line typed and not saved is
    // asked about first ("Changes may be lost"); the emptied line is no edit.
    connect(cmdNextLine, &QPushButton::clicked, this, [this, detail] {
        // The question belongs to the button. clearDocument calls cmdNextLine_Click directly and
        // so empties the line without asking.
        if (!rowMayLoadOverEdits(detail))
            return;
        cmdNextLine_Click();
        // Has to follow the emptying, since emptying changes the very boxes being watched; settled
        // earlier, the cleared line would itself count as an edit.
        recordFieldsSettled(detail->findChildren<QWidget *>());
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdReplenishment, &QPushButton::clicked, this, [this] { cmdReplenishment_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The list's current row is the record shown (txtLine), none while none is.
    Grid->followShownRecord(0, txtLine);

    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] {
        QString text = cboClient->currentText();
        Select_Client(cboClient, text, QStringLiteral("CODE"), nullptr, false);
    };
    // The same box holds a supplier in receipt mode and a customer in pick mode, so each opening
    // chooses its list by the mode. With neither mode no list opens.
    cboCode->onDropDown = [this] {
        if (receiptMode())
            Select_Supplier(cboCode, cboClient->currentText(), cboCode->currentText(), QStringLiteral("APPROVED"));
        else if (pickMode())
            Select_Customer(cboCode, cboClient->currentText(), cboCode->currentText(), QStringLiteral("CODE"));
    };
    // The receipt list is limited to documents in data entry, while the order list is limited by
    // the customer in cboCode instead.
    cboOrder->onDropDown = [this] {
        if (receiptMode())
            Popup_Select_Row(QStringLiteral("RECEIPT"), cboOrder,
                             {cboClient->currentText(), cboOrder->currentText(), kDataEntry});
        else if (pickMode())
            Popup_Select_Row(QStringLiteral("SALESORDER"), cboOrder,
                             {cboClient->currentText(), cboOrder->currentText(), cboCode->currentText()});
        // Runs whatever became of the list, so the document is read again from the number the box
        // then holds.
        Load_Transaction();
    };
    // The document's key: cboClient and cboOrder (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboOrder, [this] { Load_Transaction(); });
    // Shared by the item list and by a typed item code, so both ways of entry give the same units.
    const auto itemShown = [this] {
        if (!cboItem->currentText().trimmed().isEmpty()) {
            Load_Units(cboItem->currentText());
            // Preselects the last unit of the list: with three units that is index 2. An empty
            // list gives index -1, which selects nothing.
            cboUOM->setCurrentIndex(cboUOM->count() - 1);
        }
    };
    cboItem->onDropDown = [this, itemShown] {
        QString text = cboItem->currentText();
        Select_Item(cboItem, cboClient->currentText(), text, QStringLiteral("M2"), QStringLiteral("ACTIVE"),
                    txtItemDescription, QString());
        itemShown();
    };
    // An item typed shows its description and units as the list's choice does.
    showTypedCodeName(cboItem, txtItemDescription,
                      {QStringLiteral("Item"),
                       [this](const QString &code) { return Get_Product_Description(cboClient->currentText(), code); },
                       itemShown});
    // A receipt looks for a location to put stock into, within the current warehouse; a pick looks
    // for the locations where the item is in stock.
    cboLocation->onDropDown = [this] {
        if (receiptMode()) {
            // A list escaped leaves the location as typed.
            Popup_Select(QStringLiteral("RECEIPT LOCATION"), cboLocation, cboClient->currentText(),
                         cboLocation->currentText(), cboItem->currentText(), nullptr, Globals().Current_Warehouse,
                         QStringLiteral("01"), QString());
        } else if (pickMode()) {
            Popup_Select_Row(QStringLiteral("STOCK LOCATION"), cboLocation,
                             {cboClient->currentText(), cboItem->currentText(), QStringLiteral("receipt_date")});
        }
    };
}

// False does not mean pick mode: before the first activation, or with another option type, both
// tests are false. Callers therefore use "else if" and do nothing when neither holds.
bool frmVMItransaction::receiptMode() const
{
    return m_type == kReceipt;
}

bool frmVMItransaction::pickMode() const
{
    return m_type == kPick;
}

// A configured VMI client is the only choice and locks the box; otherwise the current client is
// offered and may be changed. The client must be in place before the first activation, which asks
// for that client's open document.
void frmVMItransaction::Form_Load()
{
    const QString vmiClient = Globals().VMI_Client.trimmed();
    if (!vmiClient.isEmpty()) {
        setOnlyItem(cboClient, vmiClient);
        cboClient->setEnabled(false);
    } else {
        Default_Current_Client(cboClient);
    }
    // Arms the one-time set-up in Form_Activate. The flag starts false, so an activation before
    // the load does nothing.
    m_firstActivation = true;
}

// The set-up runs once per load. Later activations return at once, so coming back to the screen
// neither clears a line in entry nor changes the mode.
void frmVMItransaction::Form_Activate()
{
    if (!m_firstActivation)
        return;
    // Lowered before the calls below, so that another activation arriving while they run does not
    // start the set-up again.
    m_firstActivation = false;
    Setup_Transaction_Type();
    // Must come after the set-up: it needs m_type, and the set-up ends by emptying the document
    // number, which is what makes cmdGet ask for the open document.
    cmdGet();
}

// Reads the option type stored under this screen's tag and fits grid layout, captions and buttons
// to it. The layout has to be set before lines are loaded, because Fill_Lines writes no further
// than the grid's columns.
void frmVMItransaction::Setup_Transaction_Type()
{
    m_type = Get_Parameter_Value(QStringLiteral("OPTION_TYPE"), Tag(this)).trimmed();
    if (receiptMode()) {
        Setup_Gridbox(QStringLiteral("VMIRECEIPT"), 0, Grid);
        lblCode->setText(Translate(QStringLiteral("Supplier")));
        lblReference->setText(Translate(QStringLiteral("Receipt Reference")));
        lblDate->setText(Translate(QStringLiteral("Receipt Date")));
        cmdClose->setText(Translate(QStringLiteral("Close Receipt")));
        cmdReplenishment->setEnabled(false);
    } else if (pickMode()) {
        Setup_Gridbox(QStringLiteral("VMIPICK"), 0, Grid);
        lblCode->setText(Translate(QStringLiteral("Customer")));
        lblReference->setText(Translate(QStringLiteral("Picks Reference")));
        lblDate->setText(Translate(QStringLiteral("Pick Date")));
        cmdClose->setText(Translate(QStringLiteral("Close Picks")));
        cmdReplenishment->setEnabled(true);
        const QString customer = Globals().VMI_Customer.trimmed();
        // A configured customer is fixed like the configured client. The box stays open to choice
        // when none is configured.
        if (!customer.isEmpty()) {
            setOnlyItem(cboCode, customer);
            cboCode->setEnabled(false);
        }
    }
    // Empties the document but not the client or cboCode, so the fixed customer set above
    // survives.
    cmdClear();
}

// Only the number is emptied here, as clearDocument also serves the loads of an unknown document,
// where the typed number is not its to erase.
void frmVMItransaction::cmdClear()
{
    cboOrder->setEditText(QString());
    clearDocument();
}

// What the screen shows of a document: its date, status, lines and the line
// in entry; the client and customer stay.
void frmVMItransaction::clearDocument()
{
    dtpDate->setDate(QDate::currentDate());
    txtStatus->setText(kDataEntry);
    // Row 0 is the header, so one row means no lines; the document's lines start at row 1.
    Grid->setRows(1);
    // The highlighted row has just been removed, so the next click must not try to restore it.
    m_highlighted = 0;
    cmdNextLine_Click();
}

// The item's units in both unit boxes; the whole unit starts at the item's
// whole packing.
void frmVMItransaction::Load_Units(const QString &item)
{
    // Read once: both lists, the whole packing and the line's quantity.
    const ItemUnits units = item.trimmed() == cboItem->currentText().trimmed()
                                ? m_quantity->units()
                                : Read_Item_Units(cboClient->currentText().trimmed(), item.trimmed());
    // Both boxes offer the same units; only the unit chosen in each differs.
    fillUnitList(cboUOM, units);
    fillUnitList(cboWholeUOM, units);
    // An item whose whole unit is not in its list gets no whole unit, instead of one left selected
    // by the filling.
    if (!Find_In_List(units.units.whole, cboWholeUOM))
        cboWholeUOM->setCurrentIndex(-1);
}

// Empties the line in entry but keeps client, document and date, so the next line goes to the same
// document. With txtLine empty the save sends no line number, which keeps it from changing the
// line shown before.
void frmVMItransaction::cmdNextLine_Click()
{
    txtLine->clear();
    txtReference->clear();
    emptyCombo(cboItem);
    txtItemDescription->clear();
    txtWholeQty->clear();
    cboWholeUOM->setCurrentIndex(-1);
    txtQty->clear();
    cboUOM->setCurrentIndex(-1);
    cboLocation->setCurrentIndex(-1);
    cboLocation->setEditText(QString());
}

// A typed number is looked up as it stands; only an empty one makes the database supply the open
// document.
void frmVMItransaction::cmdGet()
{
    if (m_type.isEmpty())
        return; // no mode: nothing to find
    if (cboOrder->currentText().trimmed().isEmpty())
        Get_Open_Transaction();
    // Runs even if no number was found. A receipt load then returns at once, while a pick load
    // goes on with the client and an empty order number.
    Load_Transaction();
    // A load that brought no status leaves the screen as a document in entry.
    if (txtStatus->text().trimmed().isEmpty())
        txtStatus->setText(kDataEntry);
}

// Only fills cboOrder; the caller does the loading. A call that got no answer shows nothing here
// and leaves the number as it was.
void frmVMItransaction::Get_Open_Transaction()
{
    const QString user = signedOnUserId();
    if (receiptMode()) {
        const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_new_open_receipt "))
                                                               .arg(cboClient->currentText(), TypeCode::C)
                                                               .arg(user, TypeCode::C)));
        // A receipt is accepted at status 0 only, whereas the order below is accepted at any
        // status from 0 up: a status of 1 is an error message here but gives an order number
        // there.
        if (answer.SQLstatus == 0)
            cboOrder->setEditText(answer.text(u"Order_No"));
        else if (answer.answered)
            titledBox(answer.sqlmsg, Msg::Critical);
    } else if (pickMode()) {
        if (cboCode->currentText().trimmed().isEmpty())
            return; // no customer yet: no order to ask for
        const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_new_open_so "))
                                                               .arg(cboClient->currentText(), TypeCode::C)
                                                               .arg(cboCode->currentText(), TypeCode::C)
                                                               .arg(user, TypeCode::C)));
        if (answer.answered && answer.SQLstatus >= 0)
            cboOrder->setEditText(answer.text(u"Order_No"));
        else if (answer.answered)
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    }
}

void frmVMItransaction::Load_Transaction()
{
    if (receiptMode())
        Load_Receipt();
    else if (pickMode())
        Load_Pick_Order();
}

// The document's lines into the grid by the grid's column positions: line,
// item, description, unit, quantity, location, reference, then the supplier
// (receipt) or the line status (pick); a pick line then its whole quantity,
// its unit and the line's quantity (whole and loose, in the item's loose
// unit), so that no part of a line is hidden.
void frmVMItransaction::Fill_Lines(const QString &sql)
{
    // A failed call leaves the grid as it is; the loads have by then cut it down to the header.
    const auto rows = ExecuteSQL(sql);
    if (!rows)
        return;
    const bool receipt = receiptMode();
    // The place in this list is the grid column. Grid_Click reads the columns back by number (3
    // unit, 4 quantity, 5 location, 6 reference, 7 supplier, 8 and 9 whole quantity and unit), so
    // moving a name here means changing the numbers there.
    const QList<QStringView> columns =
        receipt ? QList<QStringView>{u"line_no", u"item_no", u"description", u"uom", u"qty", u"location",
                                     u"client_po_no", u"supplier"}
                : QList<QStringView>{u"line_no", u"item_no", u"description", u"input_uom", u"input_qty",
                                     u"location_picked", u"line_remark", u"line_status", u"whole", u"whole_uom",
                                     u"qty_ordered"};
    // One row more for the header: three lines make four rows, and result row 0 goes to grid row
    // 1.
    Grid->setRows(1 + rows->rowCount());
    // Stops at the shorter of the name list and the grid's columns, so a narrower grid layout
    // drops the last fields. That is why readers of the later columns check Cols() first.
    for (int r = 0; r < rows->rowCount(); ++r)
        for (int c = 0; c < columns.size() && c < Grid->Cols(); ++c)
            Grid->setTextMatrix(r + 1, c, shownCellText(*rows, r, rows->columnIndex(columns[c])));
}

// Loads the header first and the lines second. With no number there is nothing to look up, and the
// screen stays as it is.
void frmVMItransaction::Load_Receipt()
{
    if (cboOrder->currentText().isEmpty())
        return;
    // Kept before the rows are removed, so a reload after a save or a deletion can return to the
    // same place in the list.
    const int top = Grid->TopRow();
    const QString client = cboClient->currentText();
    const QString order = cboOrder->currentText();
    const auto master = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_receipt_master "))
                                       .arg(client, TypeCode::C)
                                       .arg(order, TypeCode::C));
    // Looked up before anything is written. An unknown receipt leaves
    // nothing of another one, its supplier included (unless what is typed
    // is kept); one found over edits asks first.
    if (!documentFound(master, cboOrder, QStringLiteral("Receipt"), [this] {
            Grid->setRows(1);
            clearDocument();
            emptyCombo(cboCode);
        }))
        return;
    Grid->setRows(1);
    setOnlyItem(cboCode, master->text(0, u"supplier"));
    // A missing or unreadable date leaves the date box unchanged.
    const QDate date = master->value(0, u"receipt_date").toDate();
    if (date.isValid())
        dtpDate->setDate(date);
    txtStatus->setText(master->text(0, u"status"));
    Fill_Lines(Procedure_Call_Text(QStringLiteral("gridbox_receipt_detail_get "))
                   .arg(QStringLiteral("VMIRECEIPT"), TypeCode::C)
                   .arg(client, TypeCode::C)
                   .arg(order, TypeCode::C));
    // The supplier of each line is the receipt's.
    for (int r = 1; r < Grid->Rows() && Grid->Cols() > 7; ++r)
        if (Grid->TextMatrix(r, 7).isEmpty())
            Grid->setTextMatrix(r, 7, master->text(0, u"supplier"));
    // Goes back only if the old top row still exists and is not the last one: top row 5 is
    // restored in a grid of 10 rows (5 < 9) but not in one of 6 (5 < 5 fails).
    if (top > 0 && top < Grid->Rows() - 1)
        Grid->setTopRow(top);
}

// Has three cases: a found order shows its header and lines; a typed number that is not found
// clears the document or leaves it, as documentNotFound decides; no number at all removes just the
// old lines. Unless the screen is kept, all three go on to ask for lines.
void frmVMItransaction::Load_Pick_Order()
{
    if (cboClient->currentText().trimmed().isEmpty())
        return;
    const int top = Grid->TopRow();
    const QString client = cboClient->currentText();
    const QString customer = cboCode->currentText();
    // Taken before the boxes are rewritten, so the header and the lines are asked for with the
    // same number.
    const QString order = cboOrder->currentText();
    const auto master = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_sales_order "))
                                       .arg(client, TypeCode::C)
                                       .arg(customer, TypeCode::C)
                                       .arg(order, TypeCode::C));
    // Looked up before anything is written: an order found over edits asks
    // first; one said unknown over what is typed leaves it all.
    if (master && !master->isEmpty()) {
        // Nothing has been written yet, so returning here leaves the whole screen with the user's
        // edits.
        if (!foundKeyMayShow(cboOrder))
            return;
        Grid->setRows(1);
        txtStatus->setText(master->text(0, u"status"));
        // The order's own customer replaces the one used to search, and the line query below reads
        // it back from cboCode.
        setOnlyItem(cboCode, master->text(0, u"customer"));
        const QDate date = master->value(0, u"create_date").toDate();
        if (date.isValid())
            dtpDate->setDate(date);
    } else if (!order.trimmed().isEmpty()) {
        // The customer stays: with the client it finds the open order.
        documentNotFound(cboOrder, QStringLiteral("Sales order"), [this] {
            Grid->setRows(1);
            clearDocument();
        }, master.has_value());
        // If the typed data was kept, the lines must stay too; filling them would mix another
        // query's result into the document shown.
        if (keyLoadLeftScreen(cboOrder))
            return;
    } else {
        // Status, date and the line in entry stay, since no other document takes their place.
        Grid->setRows(1);
    }
    Fill_Lines(Procedure_Call_Text(QStringLiteral("get_sales_details "))
                   .arg(client, TypeCode::C)
                   .arg(cboCode->currentText(), TypeCode::C)
                   .arg(order, TypeCode::C)
                   .arg(QString(), TypeCode::C)
                   .arg(QStringLiteral("VMIPICK"), TypeCode::C));
    if (top > 0 && top < Grid->Rows() - 1)
        Grid->setTopRow(top);
}

// The order matters: the line needs a document to go into, so an empty number is first asked for,
// and the reload comes last to show what the database stored. The reload also runs when the save
// was refused.
void frmVMItransaction::cmdSave()
{
    if (cboOrder->currentText().trimmed().isEmpty())
        Get_Open_Transaction();
    Save_Transaction_Line();
    Load_Transaction();
}

// A line saved keeps its number, so that saving it again changes that line
// and adds no second one.
void frmVMItransaction::Save_Transaction_Line()
{
    // The save takes one quantity: the whole part goes into it, so that the
    // line keeps every piece the screen shows.
    if (!m_quantity->fold())
        return;
    // Empty for a new line. It is read after the fold because a fold that fails ends the save.
    const QString line = txtLine->text().trimmed();
    Result_Protocol answer;
    // One procedure serves both modes: m_type goes with the data, and cboCode carries the supplier
    // or the customer accordingly. The whole quantity and its unit are not among the arguments,
    // which is why they had to be folded into txtQty first.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("vmi_transaction_update "))
                      .arg(signedOnUserId(), TypeCode::C)
                      .arg(m_type, TypeCode::C)
                      .arg(cboClient->currentText(), TypeCode::C)
                      .arg(cboOrder->currentText(), TypeCode::C)
                      .arg(dtpDate->date(), TypeCode::DATE)
                      .arg(cboCode->currentText(), TypeCode::C)
                      .arg(line, TypeCode::C)
                      .arg(cboItem->currentText(), TypeCode::C)
                      .arg(txtReference->text(), TypeCode::C)
                      .arg(cboUOM->currentText(), TypeCode::C)
                      .arg(txtQty->text(), TypeCode::N)
                      .arg(cboLocation->currentText(), TypeCode::C),
                  true, &answer);
    // On a refusal the line number and document number stay as they were, so the user can correct
    // the line and save again.
    if (!answer.done(true))
        return;
    // An answer without a number keeps the one already shown.
    if (!answer.text(u"line_no").trimmed().isEmpty())
        txtLine->setText(answer.text(u"line_no").trimmed());
    // With no open document the line's save made it: the screen shows it.
    if (cboOrder->currentText().trimmed().isEmpty())
        cboOrder->setEditText(answer.text(u"Order_No").trimmed());
}

void frmVMItransaction::cmdDelete()
{
    Delete_Transaction_Line();
}

// Deletes the line whose number is in txtLine, not the grid's current row as such. Each mode has
// its own procedure; an order line is named by its item as well as its number.
void frmVMItransaction::Delete_Transaction_Line()
{
    // The mode is tested first, so that without a mode the user is not asked to choose a line that
    // could not be deleted anyway.
    if ((receiptMode() || pickMode()) && !lineChosenToDelete(txtLine->text()))
        return;
    QString sql;
    if (receiptMode())
        sql = Procedure_Call_Text(QStringLiteral("delete_receipt_line "))
                  .arg(cboClient->currentText(), TypeCode::C)
                  .arg(cboOrder->currentText(), TypeCode::C)
                  .arg(txtLine->text(), TypeCode::N)
                  .arg(signedOnUserId(), TypeCode::C);
    else if (pickMode())
        sql = Procedure_Call_Text(QStringLiteral("delete_SO_line "))
                  .arg(cboClient->currentText(), TypeCode::C)
                  .arg(cboCode->currentText(), TypeCode::C)
                  .arg(cboOrder->currentText(), TypeCode::C)
                  .arg(txtLine->text(), TypeCode::C)
                  .arg(cboItem->currentText(), TypeCode::C)
                  .arg(signedOnUserId(), TypeCode::C);
    if (sql.isEmpty())
        return; // no mode: nothing to delete
    Run_Procedure(sql);
    // Reloads whatever the outcome, so the grid shows what the database still holds.
    Load_Transaction();
}

// Copies a grid row into the entry boxes, line number included, so the next save changes that line
// and a deletion removes it.
void frmVMItransaction::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    const int row = Grid->Row();
    // Row 0 is the header and carries no line.
    if (row < 1)
        return;
    // Takes the row highlighted before and returns the new one, so the value has to be kept for
    // the next click.
    m_highlighted = Highlight_Grid_Row(m_highlighted, Grid);
    txtLine->setText(Grid->TextMatrix(row, 0));
    txtReference->setText(Grid->TextMatrix(row, 6));
    const QString item = Grid->TextMatrix(row, 1);
    // The item goes into its box before Load_Units runs: the two then match, and the units
    // m_quantity holds are used instead of a separate read.
    setOnlyItem(cboItem, item);
    Load_Units(item);
    txtItemDescription->setText(Grid->TextMatrix(row, 2));
    // A unit the item's list lacks shows as none, so the line does not appear under some other
    // unit.
    if (!Find_In_List(Grid->TextMatrix(row, 3), cboUOM))
        cboUOM->setCurrentIndex(-1);
    txtQty->setText(Grid->TextMatrix(row, 4));
    // A pick line's whole quantity beside its loose one (a receipt line has none).
    const bool whole = pickMode() && Grid->Cols() > 9 && !Grid->TextMatrix(row, 8).trimmed().isEmpty();
    // Emptied for a line without a whole quantity, so that nothing from the row clicked before is
    // folded into this line when it is saved.
    txtWholeQty->setText(whole ? Grid->TextMatrix(row, 8) : QString());
    // Without a whole quantity the unit set by Load_Units, the item's whole packing, stays.
    if (whole && !Find_In_List(Grid->TextMatrix(row, 9), cboWholeUOM))
        cboWholeUOM->setCurrentIndex(-1);
    // Emptied first, so a line without a location does not keep the one from the row before.
    emptyCombo(cboLocation);
    if (!Grid->TextMatrix(row, 5).isEmpty())
        setOnlyItem(cboLocation, Grid->TextMatrix(row, 5));
    // The row's supplier becomes the one in the header box, and the save sends it with the line.
    if (receiptMode())
        setOnlyItem(cboCode, Grid->TextMatrix(row, 7));
}

// Guards both closings. The header row does not count, and the user is told when there is nothing
// to process.
bool frmVMItransaction::hasLines()
{
    if (Grid->Rows() > 1)
        return true;
    titledBox(QStringLiteral("There no detail line to process"), Msg::Information);
    return false;
}

void frmVMItransaction::cmdClose_Click()
{
    if (receiptMode())
        Close_Receipt();
    else if (pickMode())
        Close_Picks();
}

// Checks the receipt in by its number in one call, not line by line. The reload shows the state
// reached, also when the call failed.
void frmVMItransaction::Close_Receipt()
{
    if (!hasLines())
        return;
    const QString user = signedOnUserId();
    Run_Procedure(Procedure_Call_Text(QStringLiteral("receipt_checkin_batch_5 "))
                      .arg(user, TypeCode::C)
                      .arg(QStringLiteral("Y"), TypeCode::C)
                      .arg(cboClient->currentText(), TypeCode::C)
                      .arg(cboOrder->currentText(), TypeCode::C)
                      .arg(user, TypeCode::C));
    Load_Receipt();
}

// Picks the order, makes the delivery order if it is fully picked, reloads and then mails. A
// failed pick ends it; a failed delivery order is reported but still lets the reload and the mail
// go ahead.
void frmVMItransaction::Close_Picks()
{
    // Emptied before the first check, so that no early return leaves the number of an earlier
    // close behind.
    m_deliveryOrder.clear();
    if (!hasLines())
        return;
    const QString user = signedOnUserId();
    const QString order = cboOrder->currentText();
    const auto pick = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("manual_pick_sales_order "))
                                                         .arg(cboClient->currentText(), TypeCode::C)
                                                         .arg(cboCode->currentText(), TypeCode::C)
                                                         .arg(order, TypeCode::C)
                                                         .arg(QString(), TypeCode::C)
                                                         .arg(QString(), TypeCode::C)
                                                         .arg(user, TypeCode::C)));
    if (!pick.answered)
        return; // the failed call has been reported
    if (pick.SQLstatus != 0) {
        Show_Message(pick.sqlmsg, pick.sqlmsg2, Msg::Critical);
        return;
    }
    const QString status = pick.text(u"status");
    txtStatus->setText(status);
    // The answer's status decides what follows. "PICKED" makes a delivery order and sends mail,
    // "DATA ENTRY" does neither, and any other status sends mail without a delivery order.
    if (status == QStringLiteral("PICKED")) {
        const auto made = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("generate_do "))
                                                             .arg(order, TypeCode::C)
                                                             .literal(QStringLiteral("NULL"))
                                                             .arg(user, TypeCode::C)));
        if (made.done(true))
            m_deliveryOrder = made.text(u"delivery_order_no");
        else if (made.answered)
            Show_Message(made.sqlmsg, made.sqlmsg2, Msg::Critical);
    }
    Load_Pick_Order();
    // Tests the status the pick returned, not the box, which the reload has just rewritten.
    if (status != kDataEntry)
        EmailPicked();
}

// Sends the same mail as closing the picks but picks nothing. The consumption report of the shown
// order goes out at each press, while the replenishment report keeps to its once-a-day rule here
// too.
void frmVMItransaction::cmdReplenishment_Click()
{
    EmailPicked();
}

// Writes the query's result to a file and mails it. False means either step failed; a file that
// was written but not mailed stays in the folder and is not listed in m_sent.
bool frmVMItransaction::mailReport(const QString &fileName, const QString &query, const QString &caption,
                                   const QString &subject, const QString &body, const QString &recipients)
{
    // A local copy is passed on, so the mail and m_sent use whatever name it holds after the
    // export.
    QString file = fileName;
    if (!ExportGeneric(query, file, true, QString(), QString(), caption))
        return false;
    QString to = recipients;
    if (!Send_Outlook_Mail(file, subject, body, to))
        return false;
    m_sent << file;
    return true;
}

void frmVMItransaction::EmailPicked()
{
    // Emptied before the recipients are read, so the list is also empty when there is nobody to
    // mail to.
    m_sent.clear();
    const QString recipients = Read_System_Config(QStringLiteral("VMI_DEST_EMAIL"), QString()).trimmed();
    // No recipients configured means no reports at all: no files are written and no message is
    // shown.
    if (recipients.isEmpty())
        return;
    const QString folder = Current_Login() ? Current_Login()->DataPath : QString();
    const QString client = cboClient->currentText();
    const QString user = signedOnUserId();
    // Taken once, so both subjects show the same time; the file names take their own stamps.
    const QString now = shortDateTimeText(QDateTime::currentDateTime());
    // Failures are collected instead of ending the method, so a consumption report that fails does
    // not hold back the replenishment report.
    QStringList failed;

    const QString order = cboOrder->currentText();
    if (!order.trimmed().isEmpty()) {
        // Order "SO/12" gives "SO_12_" and the time stamp, with "_2" added if that name is already
        // in use.
        const QString file = freeReportName(folder, fileNamePart(order) + u'_' + timeStamp());
        const QString query = Procedure_Call_Text(QStringLiteral("exec email_pick_replenish "))
                                  .arg(client, TypeCode::C)
                                  .arg(order, TypeCode::C)
                                  .arg(user, TypeCode::C);
        if (!mailReport(file, query, QStringLiteral("EmailPicked_1"), QStringLiteral("Parts Consumption ") + now,
                        QStringLiteral("Parts Consumption Report"), recipients))
            failed << Translate(QStringLiteral("Parts Consumption Report"));
    }

    // Once a day: a missing or unreadable date counts as today.
    const QDate last = Read_System_Config(QStringLiteral("VMI_LAST_REPLENISH"), QDate::currentDate());
    // Only a day before today is due: yesterday sends the report, while today, a later date or an
    // invalid one does not. A report that fails leaves the recorded day as it was, so the next
    // call tries again.
    if (last.isValid() && last < QDate::currentDate()) {
        const QString file = freeReportName(folder, QStringLiteral("Replenish_") + timeStamp());
        // The same procedure as above; an empty order number in place of the order asks for the
        // replenishment report.
        const QString query = Procedure_Call_Text(QStringLiteral("exec email_pick_replenish "))
                                  .arg(client, TypeCode::C)
                                  .arg(QString(), TypeCode::C)
                                  .arg(user, TypeCode::C);
        // The day is recorded only when its report went out.
        if (mailReport(file, query, QStringLiteral("EmailPicked_2"), QStringLiteral("Replenishment ") + now,
                       QStringLiteral("Replenishment Requirement Report"), recipients))
            Run_Procedure(Procedure_Call_Text(QStringLiteral("vmi_last_replenish_update ")).arg(user, TypeCode::C),
                          true);
        else
            failed << Translate(QStringLiteral("Replenishment Requirement Report"));
    }
    // One message names every report that failed, so two failures do not open two boxes.
    if (!failed.isEmpty())
        Show_Message(QStringLiteral("VMI report not sent."), failed.join(QStringLiteral(", ")), Msg::Critical);
}

} // namespace wms

#include "moc_frmVMItransaction.cpp"
