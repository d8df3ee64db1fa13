/*
 * Takes a receipt's pallets from scan to stored location. cmdGet loads the header and, through
 * Load_Receipt_Pallets, the pallet list; a pallet scanned or clicked brings its lines through
 * Load_Pallet_Lines; a location entered goes to Record_Pallet_Location, after which the list is
 * read again and the next pallet awaited. The boxes themselves carry the state between these
 * steps, since each procedure call reads client, receipt and pallet from them afresh.
 * m_receiptClient and m_loadedReceipt remember what is on view, so that a change of client empties
 * it and Enter on the same number does not load it twice.
 */
#include "inbound/frmNBPutaway.h"

#include "core/DocumentFind.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/ControlEvents.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmNBPutaway);

namespace {
using TypeCode::C;

// A stored number as its plain text, exact ("0.0021", never "2.1e-03").
QString plainNumber(const QString &stored)
{
    return Decimal::value(stored).toString();
}

void addRow(FlexGrid *grid, const QStringList &cells)
{
    // AddItem takes the row as one text split at tabs, so the order of the list is the order of
    // the columns.
    grid->AddItem(cells.join(u'\t'));
}
} // namespace

frmNBPutaway::frmNBPutaway(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmNBPutaway"));
    setWindowTitle(QStringLiteral("Receipt Putaway"));
    setToolbarLetters(QStringLiteral("C"));
    setCaptionFromStatusBar(true);

    cboClient = makeCombo(this, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtClient->hide();
    makeReadOnly(txtClient);
    cboReceiptNo = makeCombo(this, QStringLiteral("cboReceiptNo"));
    upperCaseTyping(cboReceiptNo);
    txtStatus = makeLineEdit(this, QStringLiteral("txtStatus"), 20);
    txtDate = makeLineEdit(this, QStringLiteral("txtDate"));
    txtDocRef = makeLineEdit(this, QStringLiteral("txtDocRef"), 20);
    txtWarehouse = makeLineEdit(this, QStringLiteral("txtWarehouse"));
    // txtDate is left out because its text is a formatted date: cmdGet fills it and
    // clearReceiptView empties it separately.
    m_receipt.bind(txtStatus, QStringLiteral("Status"))
        .bind(txtDocRef, QStringLiteral("receipt_ref_no"))
        .bind(txtWarehouse, QStringLiteral("Warehouse"));
    // Read-only stops typing, not code: cmdDate still changes the date, and loading a receipt
    // still fills the boxes.
    for (auto *box : {txtStatus, txtDate, txtDocRef, txtWarehouse})
        makeReadOnly(box);
    cmdDate = makeNamed<QPushButton>(this, QStringLiteral("cmdDate"));
    cmdDate->setText(QStringLiteral("..."));
    txtPallet = makeLineEdit(this, QStringLiteral("txtPallet"));
    upperCaseTyping(txtPallet);
    txtLocation = makeLineEdit(this, QStringLiteral("txtLocation"));
    upperCaseTyping(txtLocation);
    grdPallet = makeNamed<FlexGrid>(this, QStringLiteral("grdPallet"));
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));

    auto *header = new QGridLayout;
    addField(header, 0, 0, QStringLiteral("Client"), cboClient);
    addField(header, 0, 1, QStringLiteral("Receipt Number"), cboReceiptNo);
    addField(header, 0, 2, QStringLiteral("Status"), txtStatus);
    QWidget *dateBox = withButton(txtDate, cmdDate);
    addField(header, 1, 0, QStringLiteral("Receipt Date"), dateBox);
    addField(header, 1, 1, QStringLiteral("Document Reference"), txtDocRef);
    addField(header, 1, 2, QStringLiteral("Warehouse"), txtWarehouse);
    addField(header, 2, 0, QStringLiteral("Pallet Number"), txtPallet);
    addField(header, 2, 1, QStringLiteral("Location"), txtLocation);
    auto *top = new QVBoxLayout(this);
    top->addLayout(header);
    top->addWidget(grdPallet, 1);
    top->addWidget(Grid, 1);
    resize(900, 600);

    // editTextChanged also fires when code sets the text, so m_clientTyped turns true then as
    // well; code that fills the box and does not mean typing must reset the flag afterwards.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] {
        m_clientTyped = true;
        cboClient_Change();
    });
    clientLookupBox(cboClient);
    showTypedClientName(cboClient, txtClient);
    // While m_choosingClient is set, cboClient_Change returns at once, so the receipt on view
    // survives the box being emptied for the search.
    cboClient->onDropDown = [this] {
        txtClient->clear();
        {
            // Only the client the lookup leaves counts, not the emptied search text.
            const QScopedValueRollback choosing(m_choosingClient, true);
            if (!m_clientTyped)
                cboClient->setEditText(QString());
            // Reset only after the emptying above, because setEditText raises editTextChanged,
            // which sets the flag.
            m_clientTyped = false;
            QString search = cboClient->currentText();
            Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient, false);
        }
        // The rollback has ended the guard, so the comparison skipped during the lookup is made
        // once here: the same client chosen again keeps its receipt, while another client or an
        // empty box clears it.
        cboClient_Change();
    };
    // A client typed shows its name as the list's choice does.
    showTypedClientName(cboClient, txtClient);
    cboReceiptNo->onDropDown = [this] {
        // Kept because the lookup may leave the box empty; the number is put back below.
        const QString typed = cboReceiptNo->currentText();
        Popup_Select_Row(QStringLiteral("RECEIPT"), cboReceiptNo,
                         {cboClient->currentText(), typed, QStringLiteral("DATA ENTRY")});
        // A number typed before a cancelled lookup is loaded too.
        if (cboReceiptNo->currentText().trimmed().isEmpty() && !typed.trimmed().isEmpty())
            cboReceiptNo->setEditText(typed);
        // Unlike Enter in the box, this loads the number even when it is the one already on view.
        if (!cboReceiptNo->currentText().trimmed().isEmpty())
            cmdGet();
    };
    // The document's key: cboClient and cboReceiptNo (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    // A receipt number typed or scanned (scanners end with Enter) loads as the list would.
    loadTypedKey(cboReceiptNo, [this] {
        const QString typed = cboReceiptNo->currentText().trimmed();
        // Enter on the number already loaded does nothing: with "AB12" on view, "ab12" is the same
        // receipt. After a clear m_loadedReceipt is empty, so the number loads again.
        if (typed.compare(m_loadedReceipt, Qt::CaseInsensitive) != 0)
            cmdGet();
    });
    onEnterKey(txtPallet, [this] { txtPallet_Enter(); });
    onEnterKey(txtLocation, [this] { txtLocation_Enter(); });
    connect(grdPallet, &FlexGrid::cellClicked, this, [this] { grdPallet_Click(); });
    // The date picked changes the box alone; none of the procedure calls here takes it as an
    // argument.
    connect(cmdDate, &QPushButton::clicked, this, [this] {
        // A cancelled pick keeps the date.
        if (const auto d = Popup_Date(boxDate(txtDate->text()), {cmdDate->x() * 15, cmdDate->y() * 15}))
            txtDate->setText(longDateText(*d));
    });
}

void frmNBPutaway::Form_Load()
{
    Setup_Gridbox(QStringLiteral("NBPUTAWAYLINE"), 2, Grid);
    Setup_Gridbox(QStringLiteral("NBPUTAWAYPALLET"), 1, grdPallet);
    // Setting the default client raises editTextChanged, so m_clientTyped is reset after it, not
    // before.
    Default_Current_Client(cboClient, txtClient);
    m_clientTyped = false;
}

// Clears the receipt but keeps the client, so the next receipt of the same client needs only its
// number.
void frmNBPutaway::cmdClear()
{
    cboReceiptNo->clear();
    cboReceiptNo->setEditText(QString());
    clearReceiptView();
    // The date and status are set after clearReceiptView, which empties both boxes. The status
    // matters beyond display: cmdGet sends the text of txtStatus to get_receipt_master.
    txtDate->setText(longDateText(QDate::currentDate()));
    txtStatus->setText(QStringLiteral("DATA ENTRY"));
}

void frmNBPutaway::clearReceiptView()
{
    m_receipt.clear();
    for (QLineEdit *box : {txtDate, txtPallet, txtLocation})
        box->clear();
    grdPallet->setRows(1);
    // With only the heading row left, nothing is fixed; the load methods fix the heading again
    // once a data row stands below it.
    grdPallet->setFixedRows(0);
    Grid->setRows(1);
    Grid->setFixedRows(0);
    m_highlightedRow = 0;
    // With no client remembered, cboClient_Change ignores further typing, so a receipt number
    // typed before its client is not wiped.
    m_receiptClient.clear();
    m_loadedReceipt.clear();
}

// A receipt belongs to its client: another client's number is not left on view.
void frmNBPutaway::cboClient_Change()
{
    // Runs at each change of the text, so the first differing keystroke empties the view: with
    // "ACME" loaded, "acme " still matches after trimming and upper-casing, while "ACM" clears the
    // receipt.
    if (m_choosingClient || m_receiptClient.isEmpty() || cboClient->currentText().trimmed().toUpper() == m_receiptClient)
        return;
    cboReceiptNo->clear();
    cboReceiptNo->setEditText(QString());
    clearReceiptView();
}

void frmNBPutaway::cmdGet()
{
    // Only the client is required here; an empty receipt number still goes to the procedure.
    if (cboClient->currentText().trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_receipt_master"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboReceiptNo->currentText(), C)
                                     .arg(txtStatus->text(), C));
    // A number not found is said and shows nothing of the receipt shown before.
    if (!documentFound(rows, cboReceiptNo, QStringLiteral("Receipt"), [this] { clearReceiptView(); }))
        return;
    // Stored trimmed and in upper case, the form cboClient_Change compares with. Both keys are
    // remembered only once the receipt was found.
    m_receiptClient = cboClient->currentText().trimmed().toUpper();
    m_loadedReceipt = cboReceiptNo->currentText().trimmed();
    const QDate date = rows->value(0, u"receipt_date").toDate();
    // A stored value that does not convert to a date is shown as its plain text rather than as an
    // empty box.
    txtDate->setText(date.isValid() ? longDateText(date) : rows->text(0, u"receipt_date"));
    // Also replaces the text of txtStatus, which Load_Pallet_Lines sends along, so this must come
    // before a pallet is looked up.
    m_receipt.load(*rows);
    Load_Receipt_Pallets();
}

void frmNBPutaway::Load_Receipt_Pallets()
{
    grdPallet->setRows(1);
    grdPallet->setFixedRows(0);
    // The list is rebuilt, so the old row number could point at a different pallet.
    m_highlightedRow = 0;
    if (cboClient->currentText().trimmed().isEmpty() || cboReceiptNo->currentText().trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_pallet_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboReceiptNo->currentText(), C));
    // No answer and no pallets look alike here: the list keeps its heading and no message is
    // shown.
    if (!rows || rows->rowCount() == 0)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        // The pallet number must stay in the first column, as grdPallet_Click reads column 0.
        addRow(grdPallet, {rows->text(r, u"pallet_no"), rows->text(r, u"Location"),
                           plainNumber(rows->text(r, u"Volume")), rows->text(r, u"weight"),
                           rows->text(r, u"Status")});
    }
    grdPallet->setFixedRows(grdPallet->Rows() > 1 ? 1 : 0);
}

// Returns nothing: its callers learn the outcome from Grid->Rows(), which is above 1 only when
// lines were added.
void frmNBPutaway::Load_Pallet_Lines()
{
    Grid->setRows(1);
    Grid->setFixedRows(0);
    if (cboClient->currentText().trimmed().isEmpty() || cboReceiptNo->currentText().trimmed().isEmpty()
        || txtPallet->text().trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_receipt_detail"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboReceiptNo->currentText(), C)
                                     .arg(txtStatus->text(), C)
                                     .arg(QString(), C)
                                     .arg(txtPallet->text(), C));
    if (!rows || rows->rowCount() == 0) {
        Show_Message(QStringLiteral("Please verify. No item details for pallet"), {}, Msg::Critical);
        // Emptying the box also keeps txtLocation_Enter from recording a location for this pallet,
        // as it requires a pallet number.
        txtPallet->clear();
        return;
    }
    for (int r = 0; r < rows->rowCount(); ++r) {
        // Cubic metres from millimetres, exact (300 x 200 x 35 mm is 0.0021 m3).
        const Decimal volume = (Decimal::value(rows->value(r, u"Width")) * Decimal::value(rows->value(r, u"Depth"))
                                * Decimal::value(rows->value(r, u"Height")))
                                   .divided(Decimal(1000000000));
        // Thirteen cells in the column order of the NBPUTAWAYLINE grid. The volume is worked out
        // from the dimensions, whereas the pallet list shows the stored one.
        addRow(Grid, {rows->text(r, u"Line_No"), rows->text(r, u"pallet_no"), rows->text(r, u"Item_No"),
                      rows->text(r, u"UOM"), rows->text(r, u"Qty"), rows->text(r, u"Grade"), rows->text(r, u"Lot_No"),
                      rows->text(r, u"Batch_No"), volume.toString(), rows->text(r, u"weight"),
                      rows->text(r, u"Location"), rows->text(r, u"Status"), rows->text(r, u"Description")});
    }
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmNBPutaway::txtPallet_Enter()
{
    Load_Pallet_Lines();
    // Rows() counts the heading, so one line makes 2 and moves the cursor on to the location; with
    // 1 the pallet is asked for again.
    Set_Focus_Safe(Grid->Rows() > 1 ? txtLocation : txtPallet);
}

// Does for a clicked pallet what a scan does: the number goes into txtPallet and the lines are
// loaded by a direct call, since setting text from code presses no Enter.
void frmNBPutaway::grdPallet_Click()
{
    if (grdPallet->Rows() < 2)
        return;
    // Takes the row highlighted before and returns the one to remember for the next click.
    m_highlightedRow = Highlight_Grid_Row(m_highlightedRow, grdPallet);
    txtPallet->setText(grdPallet->TextMatrix(grdPallet->Row(), 0));
    if (!txtPallet->text().trimmed().isEmpty())
        Load_Pallet_Lines();
    // A pallet without lines was emptied: it is scanned again, not a location.
    Set_Focus_Safe(Grid->Rows() > 1 ? txtLocation : txtPallet);
}

void frmNBPutaway::txtLocation_Enter()
{
    // Nothing to record without both a pallet and a location.
    if (txtPallet->text().trimmed().isEmpty() || txtLocation->text().trimmed().isEmpty()) {
        // The cursor goes to the first box still missing, the pallet before the location.
        Set_Focus_Safe(txtPallet->text().trimmed().isEmpty() ? txtPallet : txtLocation);
        return;
    }
    // Must run before the boxes are emptied, because it reads pallet and location from them. It
    // returns no outcome, so the steps below follow a refusal too, and the list read again shows
    // what the database holds.
    Record_Pallet_Location();
    txtPallet->clear();
    txtLocation->clear();
    // The lines shown were the pallet's before its putaway.
    Grid->setRows(1);
    Grid->setFixedRows(0);
    // Brings the stored location and status into the list and drops the highlighted row.
    Load_Receipt_Pallets();
    Set_Focus_Safe(txtPallet);
}

// Relies on txtLocation_Enter having checked that pallet and location are filled; the texts are
// sent as they stand in the boxes.
void frmNBPutaway::Record_Pallet_Location()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_pallet_location_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboReceiptNo->currentText(), C)
                                     .arg(txtPallet->text(), C)
                                     .arg(txtLocation->text(), C));
    Result_Protocol::of(rows).show();
}

} // namespace wms

#include "moc_frmNBPutaway.cpp"
