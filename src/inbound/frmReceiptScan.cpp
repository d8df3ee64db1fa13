/*
 * Runs the scanning dialog for one pallet of a receipt: each complete reading goes straight to the
 * server, and the row shown in the grid comes from the server's answer. A plain reading is
 * inserted as it stands, while a qualified one is split into segments whose values collect in
 * m_values until scanRecordState calls the record complete. The key boxes must be filled before
 * the dialog is activated, because the stored scans and the client's identifiers are read with
 * them. Post and Abort close the dialog only when the server carries them out; Continue Later
 * closes it without a server call.
 */
#include "inbound/frmReceiptScan.h"

#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "pickers/PickerSession.h"
#include "pickers/ProductConfig.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmReceiptScan);

namespace {
using TypeCode::C;
using TypeCode::N;
using inbound::ScanField;


// The answer columns of a scan row, grid columns 1 to 12.
const QStringList kScanColumns{QStringLiteral("barcode_no"), QStringLiteral("Item_No"),   QStringLiteral("Qty"),
                               QStringLiteral("Grade"),      QStringLiteral("Item_Size"), QStringLiteral("Item_Color"),
                               QStringLiteral("Item_Class"), QStringLiteral("Batch_No"),  QStringLiteral("Lot_No"),
                               QStringLiteral("expiry_date"), QStringLiteral("Prod_Date"), QStringLiteral("Status")};

// A column absent from the answer gives an empty string, so procedures that return only some of
// kScanColumns can still fill a grid row.
QString cell(const ResultSet &rows, int row, const QString &column)
{
    return rows.hasColumn(column) ? rows.text(row, column) : QString();
}
} // namespace

// Builds and wires the controls only. No data is read here, since the key boxes are still blank;
// that waits for Form_Load and Form_Activate.
frmReceiptScan::frmReceiptScan(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmReceiptScan"));
    setWindowTitle(QStringLiteral("Receipt Scanning"));
    setLogsAccess(true);

    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtReceiptNo = makeLineEdit(this, QStringLiteral("txtReceiptNo"));
    txtLineNo = makeLineEdit(this, QStringLiteral("txtLineNo"));
    takeNumbersOnly(txtLineNo);
    txtPallet = makeLineEdit(this, QStringLiteral("txtPallet"));
    // Ties each key box to the exchange name the caller uses for it. Location and Qualified have
    // no box of their own and are picked up in takeValues instead.
    m_exchange.bind(txtClient, receiptscan::Client)
        .bind(txtReceiptNo, receiptscan::ReceiptNo)
        .bind(txtPallet, receiptscan::Pallet)
        .bind(txtLineNo, receiptscan::LineNo);
    // These boxes feed the keys of the server calls, so the operator can neither edit them nor tab
    // into them; a changed key would send scans to another pallet.
    for (auto *box : {txtClient, txtReceiptNo, txtLineNo, txtPallet}) {
        makeReadOnly(box);
        box->setFocusPolicy(Qt::NoFocus);
    }
    auto *keys = new QGridLayout;
    addField(keys, 0, 0, QStringLiteral("Client"), txtClient);
    addField(keys, 0, 1, QStringLiteral("Receipt Number"), txtReceiptNo);
    addField(keys, 0, 2, QStringLiteral("Line No"), txtLineNo);
    addField(keys, 0, 3, QStringLiteral("Pallet Number"), txtPallet);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));

    cboGrade = makeCombo(this, QStringLiteral("cboGrade"));
    // The grade list is requested whenever the combo drops down, not when the dialog loads.
    cboGrade->onDropDown = [this] { Select_Parameter(QStringLiteral("GRADE"), cboGrade); };
    chkCartonScan = makeNamed<QCheckBox>(this, QStringLiteral("chkCartonScan"));
    chkCartonScan->setText(QStringLiteral("Carton No"));
    chkCartonScan->setToolTip(QStringLiteral("Check in by Carton Scanning"));
    fraCarton = makeNamed<QGroupBox>(this, QStringLiteral("fraCarton"));
    txtCarton = makeLineEdit(fraCarton, QStringLiteral("txtCarton"), 0, QStringLiteral("Leave Blank if not applicable"));
    upperCaseTyping(txtCarton);
    cmdNewCarton = makeNamed<QPushButton>(fraCarton, QStringLiteral("cmdNewCarton"));
    cmdNewCarton->setText(QStringLiteral("+"));
    cmdNewCarton->setToolTip(QStringLiteral("Next Carton Number"));
    cmdPrintCarton = makeNamed<QPushButton>(fraCarton, QStringLiteral("cmdPrintCarton"));
    cmdPrintCarton->setText(QStringLiteral("Label"));
    cmdPrintCarton->setToolTip(QStringLiteral("Print Carton Label"));
    auto *carton = new QHBoxLayout(fraCarton);
    carton->addWidget(txtCarton, 1);
    carton->addWidget(cmdNewCarton);
    carton->addWidget(cmdPrintCarton);

    lblBarcode = makeLabel(this, QStringLiteral("Barcode Reading"), QStringLiteral("lblBarcode"));
    lblBarcode->setToolTip(QStringLiteral("Click to see data scanned"));
    txtBarcode = makeLineEdit(this, QStringLiteral("txtBarcode"));
    upperCaseTyping(txtBarcode);
    cmdSign = makeNamed<QPushButton>(this, QStringLiteral("cmdSign"));
    cmdSign->setText(QStringLiteral("+"));
    QFont bold = cmdSign->font();
    bold.setBold(true);
    cmdSign->setFont(bold);

    auto *entry = new QGridLayout;
    addField(entry, 0, 0, QStringLiteral("Grade"), cboGrade);
    entry->addWidget(chkCartonScan, 0, 1);
    entry->addWidget(fraCarton, 1, 1);
    entry->addWidget(lblBarcode, 0, 2);
    auto *scan = new QHBoxLayout;
    scan->addWidget(txtBarcode, 1);
    scan->addWidget(cmdSign);
    entry->addLayout(scan, 1, 2);

    cmdAbort = makeNamed<QPushButton>(this, QStringLiteral("cmdAbort"));
    cmdAbort->setText(QStringLiteral("Abort"));
    markCancelButton(cmdAbort); // drops the scans, after asking
    cmdLater = makeNamed<QPushButton>(this, QStringLiteral("cmdLater"));
    cmdLater->setText(QStringLiteral("Continue Later"));
    cmdProcess = makeNamed<QPushButton>(this, QStringLiteral("cmdProcess"));
    cmdProcess->setText(QStringLiteral("Post"));
    // Enter can press an auto-default button in a dialog. With that turned off, the Enter that
    // ends a scan is not also taken as a click on Post or Abort.
    for (auto *b : {cmdAbort, cmdLater, cmdProcess, cmdSign, cmdNewCarton, cmdPrintCarton})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAbort);
    buttons->addWidget(cmdLater);
    buttons->addStretch();
    buttons->addWidget(cmdProcess);

    auto *top = new QVBoxLayout(this);
    top->addLayout(keys);
    top->addWidget(Grid, 1);
    top->addLayout(entry);
    top->addLayout(buttons);
    resize(640, 520);
    setTabOrder(txtBarcode, cmdSign);

    // The filter is needed for Enter in the two boxes, for the focus changes of the carton box,
    // and for clicks on the label, as a QLabel has no clicked signal.
    txtBarcode->installEventFilter(this);
    txtCarton->installEventFilter(this);
    lblBarcode->installEventFilter(this);
    connect(cmdSign, &QPushButton::clicked, this, [this] { cmdSign_Click(); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    // Nothing has to be saved here, because each complete scan was sent when it was read. Values
    // of a qualified record that is still incomplete exist only in m_values and are not sent.
    connect(cmdLater, &QPushButton::clicked, this, [this] { accept(); });
    connect(chkCartonScan, &QCheckBox::clicked, this, [this] { chkCartonScan_Click(); });
    connect(cmdNewCarton, &QPushButton::clicked, this, [this] { cmdNewCarton_Click(); });
    connect(cmdPrintCarton, &QPushButton::clicked, this, [this] { cmdPrintCarton_Click(); });
}

// Keeps the two values without a box in control tags: the location on txtPallet, where
// cmdProcess_Click reads it, and the scan mode on lblBarcode, where qualified() reads it. Only an
// exact "Y" turns on qualified scanning; any other value means plain barcodes.
void frmReceiptScan::takeValues(const DialogValues &values)
{
    setTag(txtPallet, values.value(receiptscan::Location));
    const bool qualifiedScan = values.value(receiptscan::Qualified) == u"Y";
    lblBarcode->setText(qualifiedScan ? QStringLiteral("Qualified Barcode Reading") : QStringLiteral("Barcode Reading"));
    setTag(lblBarcode, qualifiedScan ? QStringLiteral("QUALIFIED") : QString());
}

void frmReceiptScan::Form_Load()
{
    // A blank grade: each scanned item takes its own default grade.
    cboGrade->setCurrentText(QString());
    Setup_Gridbox(QStringLiteral("RECEIPTSCAN"), 0, Grid);
    // Leaves just the title row; the stored scans follow in Form_Activate.
    Grid->setRows(1);
    // Called directly because loading raises no click: it brings the carton frame's enabled state
    // into line with the tick box.
    chkCartonScan_Click();
}

// Shows what the server already holds for this pallet, so work left with Continue Later can be
// taken up again. The identifiers are loaded in plain mode too, although only qualified parsing
// and the label's message use them.
void frmReceiptScan::Form_Activate()
{
    Load_Scan_Rows();
    Load_Data_Identifiers(txtClient->text());
    Set_Focus_Safe(txtBarcode);
}

// Reads the mode from the label's tag, not its caption, so the caption can be reworded without
// changing how scans are handled.
bool frmReceiptScan::qualified() const
{
    return Tag(lblBarcode) == u"QUALIFIED";
}

// Returning true ends the handling of an event, which keeps Enter from travelling on to the
// dialog. The focus events of txtCarton are acted on here and then still passed to the base class.
bool frmReceiptScan::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtBarcode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtBarcode_Enter();
            return true;
        }
    } else if (watched == txtCarton) {
        if (event->type() == QEvent::FocusIn) {
            // A new carton is scanned each time the box is entered; the focus
            // coming back from a message or another window keeps what is typed.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                txtCarton->clear();
        } else if (event->type() == QEvent::FocusOut) {
            if (focusLeavesBox(txtCarton, event))
                txtCarton_LostFocus();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // The carton is not checked in this branch. Moving the focus away leads to the
            // FocusOut branch above, which is where the check is started, so Enter and Tab take
            // the same path.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter moves on like Tab; in carton mode past the carton buttons to the scan box.
                Set_Focus_Safe(txtBarcode);
                return true;
            }
        }
    } else if (watched == lblBarcode && event->type() == QEvent::MouseButtonRelease) {
        lblBarcode_Click();
        return true;
    }
    return Dialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- scans

void frmReceiptScan::Load_Scan_Rows()
{
    // Drops the old scans but keeps the title row. The title is unfixed here and fixed again by
    // applyHeaderAndScroll once a scan stands below it; an empty answer returns before that and
    // leaves it unfixed.
    Grid->setRows(1);
    Grid->setFixedRows(0);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_scan_get"))
                                     .arg(txtClient->text(), C)
                                     .arg(txtReceiptNo->text(), C)
                                     .arg(txtPallet->text(), C)
                                     .arg(txtLineNo->text(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        QStringList cells;
        // Indexes 8 to 10 are Lot_No, expiry_date and Prod_Date, so a change to the order of
        // kScanColumns must be carried into this range and into the one in Insert_Scan_Record.
        for (int c = 0; c < kScanColumns.size(); ++c) {
            // The stored scans show without lot and dates.
            cells << ((c >= 8 && c <= 10) ? QString() : cell(*rows, r, kScanColumns[c]));
        }
        appendScanRow(cells);
    }
    applyHeaderAndScroll();
}

// Adds one row at the bottom, with its number in column 0 and the cells in columns 1 to 12. With
// the title and three scans present, Rows() is 4, so the new row has index 4 and shows the number
// 4. Cells after the twelfth are ignored, and a shorter list leaves the remaining columns unset.
void frmReceiptScan::appendScanRow(const QStringList &cells)
{
    // Thirteen columns are the row number plus the twelve of kScanColumns; a wider grid is left as
    // it is.
    if (Grid->Cols() < 13)
        Grid->setCols(13);
    if (Grid->Rows() < 1)
        Grid->setRows(1); // the title row
    const int row = Grid->Rows();
    Grid->setRows(row + 1);
    Grid->setTextMatrix(row, 0, QString::number(row));
    for (int c = 0; c < cells.size() && c < 12; ++c)
        Grid->setTextMatrix(row, c + 1, cells[c]);
}

// Fixes the title row when there are scans below it and scrolls so that the newest scan is in
// view. Call it after the rows are added, since both steps depend on the final row count.
void frmReceiptScan::applyHeaderAndScroll()
{
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    // Falls back to 240 when the grid has no minimum row height, which also keeps the division
    // below from dividing by zero.
    const int minHeight = std::max(1, Grid->RowHeightMin() > 0 ? Grid->RowHeightMin() : 240);
    // For a grid height of 320 and a row height of 240 this gives 320 * 15 / 240 = 20, less 5
    // makes 15. With 31 rows the top row becomes 31 - 15 = 16, so rows 16 to 30 are shown.
    const int visible = int(std::lround(double(Grid->height() * 15) / minHeight)) - 5;
    // When everything fits, or a very low grid makes the estimate zero or negative, the view
    // starts at row 1, just under the title.
    Grid->setTopRow(Grid->Rows() > visible && visible > 0 ? Grid->Rows() - visible : 1);
}

// Handles one finished reading from the scanner or keyboard. In carton mode a missing carton stops
// it before anything is sent, and the reading is not cleared, so it can be entered again once the
// carton is given.
void frmReceiptScan::txtBarcode_Enter()
{
    if (chkCartonScan->isChecked() && txtCarton->text().isEmpty()) {
        refuseAt(txtCarton, QStringLiteral("Carton Number is Required."), {}, Msg::Critical);
        return;
    }
    const QString scan = txtBarcode->text().toUpper();
    if (qualified())
        Split_Qualified_Scan(scan);
    else
        Insert_Scan_Record(scan);
    // Cleared whatever the server answered, so the next reading does not get appended to this one.
    txtBarcode->clear();
}

// Sends one scan and shows it only if the server accepts it. In plain mode the barcode is the
// reading itself; in qualified mode it is the item code, and the other details come from m_values,
// which the caller must not clear before this returns. A blank barcode is dropped without a
// message.
void frmReceiptScan::Insert_Scan_Record(const QString &barcode)
{
    if (barcode.trimmed().isEmpty())
        return;
    Procedure_Call_Text call(QStringLiteral("receipt_scan_insert"));
    call.arg(signedOnUserId(), C)
        .arg(txtClient->text(), C)
        .arg(txtReceiptNo->text(), C)
        .arg(txtPallet->text(), C)
        .arg(txtLineNo->text(), C)
        .arg(cartonInUse(), C)
        .arg(barcode, C)
        .arg(cmdSign->text(), C)
        .arg(cboGrade->currentText(), C);
    // Qualified scans add lot, batch and quantity, making twelve arguments instead of nine. They
    // follow the common ones, so the order of the first nine stays the same in both modes.
    if (qualified()) {
        call.arg(m_values[ScanField::Lot], C).arg(m_values[ScanField::Batch], C).arg(m_values[ScanField::Quantity], N);
    }
    const auto rows = ExecuteSQL(call);
    const Result_Protocol a = Result_Protocol::of(rows);
    // Without an answer there is no verdict to show, so no row is added.
    if (!a.answered)
        return;
    // A refused scan shows the server's message and adds no row, which keeps the grid to scans the
    // server took.
    if (!a.done(true)) {
        a.show(true);
        return;
    }
    QStringList cells;
    // The row is built from the answer, not from what was sent. Indexes 9 and 10, the two dates,
    // are left blank; the lot is shown here, although Load_Scan_Rows leaves it out.
    for (int c = 0; c < kScanColumns.size(); ++c)
        cells << ((c == 9 || c == 10) ? QString() : cell(*rows, 0, kScanColumns[c]));
    appendScanRow(cells);
    applyHeaderAndScroll();
}

// The button's text is the state itself: Insert_Scan_Record sends it as the sign of the scan. It
// is not reset after a scan, so "-" stays in force until the button is clicked again.
void frmReceiptScan::cmdSign_Click()
{
    cmdSign->setText(cmdSign->text() == u"+" ? QStringLiteral("-") : QStringLiteral("+"));
    Set_Focus_Safe(txtBarcode);
}

// Posts by key only: the rows in the grid are not sent, as the server already has the scans. The
// location comes from the tag that takeValues put on txtPallet.
void frmReceiptScan::cmdProcess_Click()
{
    // A refused post keeps the dialog open with the scans it could not post.
    if (Run_Procedure(Procedure_Call_Text(QStringLiteral("receipt_scan_post"))
                          .arg(signedOnUserId(), C)
                          .arg(txtClient->text(), C)
                          .arg(txtReceiptNo->text(), C)
                          .arg(txtPallet->text(), C)
                          .arg(txtLineNo->text(), C)
                          .arg(Tag(txtPallet), C),
                      false))
        accept();
}

void frmReceiptScan::cmdAbort_Click()
{
    // The second button, No, is the default, so a stray Enter does not delete the scans.
    if (askBox(Translate(QStringLiteral("Scanned data will be deleted. Continue?")), Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    // The carton goes along as well; it is empty when carton scanning is not ticked.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_scan_abort"))
                                     .arg(signedOnUserId(), C)
                                     .arg(txtClient->text(), C)
                                     .arg(txtReceiptNo->text(), C)
                                     .arg(txtPallet->text(), C)
                                     .arg(txtLineNo->text(), C)
                                     .arg(cartonInUse(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (!a.answered)
        return;
    if (!a.done(true)) {
        // A refused abort deleted nothing: the scans stay on view.
        a.show(true);
        return;
    }
    // Reached only after the server has confirmed the abort, so a caller that sees a rejected
    // dialog by this route knows the scans are gone.
    reject();
}

// ---------------------------------------------------------------- qualified barcodes

void frmReceiptScan::Load_Data_Identifiers(const QString &client)
{
    // Without a client there is nothing to look up, and the identifiers keep the values they had.
    if (client.trimmed().isEmpty())
        return;
    const QString group = QStringLiteral("CLIENT_APP_IDENTIFIER");
    m_identifiers.start = Get_Client_Parameter(client, QString(), group, QStringLiteral("DATA_IDENTIFIER_START"));
    m_identifiers.end = Get_Client_Parameter(client, QString(), group, QStringLiteral("DATA_IDENTIFIER_END"));
    // The codes are stored by enum value, so the order of this list has no effect on parsing. A
    // new ScanField does have to be added here, or its code is never loaded.
    static const ScanField order[] = {ScanField::Batch,  ScanField::Class,    ScanField::Pallet,     ScanField::Carton,
                                      ScanField::Item,   ScanField::Quantity, ScanField::Lot,       ScanField::Expiry,
                                      ScanField::Production, ScanField::Size, ScanField::Colour,    ScanField::Serial};
    for (ScanField f : order)
        m_identifiers.codes[size_t(f)] = Get_Client_Parameter(client, QString(), group, inbound::dataIdentifierCode(f));
}

// Takes the segments one after another, in the order they were split. Since m_values outlives the
// call, a record may be spread over several readings, and one reading may hold all the segments of
// a record.
void frmReceiptScan::Split_Qualified_Scan(const QString &scan)
{
    for (const QString &segment : splitQualifiedBarcode(scan, m_identifiers.start))
        Parse_Qualified_Barcode(segment);
}

// Files one segment's value under its field and sends the record as soon as it is complete. A
// quantity such as "ABC" is turned into a failed reading, while an empty quantity is let through.
// A failed segment leaves the values collected so far in place, so only that segment needs to be
// scanned again.
void frmReceiptScan::Parse_Qualified_Barcode(const QString &segment)
{
    auto parsed = inbound::parseQualifiedSegment(segment, m_identifiers);
    // A quantity that is not a number is no reading: the server would count it as one unit.
    if (parsed && parsed->field == ScanField::Quantity && !parsed->value.isEmpty() && !numberText(parsed->value))
        parsed.reset();
    if (parsed) {
        m_values[parsed->field] = parsed->value;
        // The requirements belong to the item, so they must be loaded before the completeness
        // check below; otherwise the record would be judged by the flags of the item before it.
        if (parsed->field == ScanField::Item)
            Load_Item_Requirements();
    } else {
        Show_Message(QStringLiteral("Invalid barcode reading."), QStringLiteral("Please rescan/check barcode."),
                     Msg::Critical);
    }
    // The values are cleared only after the insert, because Insert_Scan_Record still reads lot,
    // batch and quantity from them. They are cleared even if the server refused the scan, so the
    // next record starts empty.
    if (Scan_Record_Complete()) {
        Insert_Scan_Record(m_values[ScanField::Item]);
        m_values.clear();
    }
}

// Overwrites all eight flags together, so no requirement of the previous item lingers. The flags
// decide when a record is complete and which lines lblBarcode_Click lists. They are not reset with
// m_values and stay until the next item is read.
void frmReceiptScan::Load_Item_Requirements()
{
    const Product_Config_Record rec = Get_Product_Config(txtClient->text(), m_values[ScanField::Item]);
    m_flags.lot = rec.Lot_Required;
    m_flags.batch = rec.Batch_Required;
    m_flags.expiry = rec.Expiry_Required;
    m_flags.production = rec.Production_Required;
    m_flags.size = rec.Size_Required;
    m_flags.colour = rec.Colour_Required;
    m_flags.itemClass = rec.Class_Required;
    m_flags.serial = rec.Serial_Required;
}

// More than a plain test: in the NoItem state it also tells the operator to scan the item. The
// values already collected are kept even then, so a lot read too early does not have to be read
// again.
bool frmReceiptScan::Scan_Record_Complete()
{
    const inbound::RecordState state = inbound::scanRecordState(m_values, m_flags);
    if (state == inbound::RecordState::NoItem)
        Show_Message(QStringLiteral("Please scan Item Code first."), {}, Msg::Critical);
    return state == inbound::RecordState::Complete;
}

// Shows the qualified record in progress, with item and quantity always listed and the other
// fields only if the item requires them. Because m_values is cleared after each insert, a record
// already sent no longer appears here.
void frmReceiptScan::lblBarcode_Click()
{
    // Formats one line as label, identifier and value with tabs between them: a quantity of 5
    // whose prefix is 12 reads "Quantity", "[12]", ": 5".
    auto line = [this](const char *label, ScanField f) {
        return QString::fromLatin1(label) + u'\t' + u'[' + m_identifiers.prefix(f) + u']' + u'\t' + QStringLiteral(": ")
            + m_values[f];
    };
    QStringList lines{line("Item No", ScanField::Item), line("Quantity", ScanField::Quantity)};
    const std::tuple<bool, const char *, ScanField> optional[] = {
        {m_flags.lot, "Lot No", ScanField::Lot},
        {m_flags.batch, "Batch No", ScanField::Batch},
        {m_flags.serial, "Serial No", ScanField::Serial},
        {m_flags.expiry, "Expiry Date", ScanField::Expiry},
        {m_flags.production, "Production Date", ScanField::Production},
        {m_flags.size, "Item Size", ScanField::Size},
        {m_flags.colour, "Item Color", ScanField::Colour},
        {m_flags.itemClass, "Item Class", ScanField::Class}};
    for (const auto &[flag, label, field] : optional) {
        if (flag)
            lines << line(label, field);
    }
    Messages().showBox(Msg::OkOnly, QStringLiteral("Scanned Data"), lines.join(u'\r'));
}

// ---------------------------------------------------------------- cartons

void frmReceiptScan::chkCartonScan_Click()
{
    // Disabling the frame also disables the carton box and the two buttons inside it.
    fraCarton->setEnabled(chkCartonScan->isChecked());
    if (chkCartonScan->isChecked())
        Set_Focus_Safe(txtCarton);
}

// Scans and an abort carry the carton only while carton scanning is ticked.
QString frmReceiptScan::cartonInUse() const
{
    return chkCartonScan->isChecked() ? txtCarton->text() : QString();
}

// Asks the server about the carton just entered and acts on the status: 0 loads its items, -999
// refuses it, and any other status, 1 for instance, turns the server's message into a question.
// Answering Yes there leads to the same load as status 0, so no separate delete call is sent from
// here.
void frmReceiptScan::txtCarton_LostFocus()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_carton_exist_check"))
                                     .arg(txtClient->text(), C)
                                     .arg(txtCarton->text(), C)
                                     .arg(txtReceiptNo->text(), C)
                                     .arg(txtPallet->text(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (!a.answered)
        return;
    const int status = a.SQLstatus;
    const QString message = Translate(a.sqlmsg);
    const QString detail = a.sqlmsg2;
    if (status == 0) {
        Load_Carton_Items();
    } else if (status == -999) {
        // A carton the server refuses is not kept for the next scans.
        Show_Message(message, detail, Msg::Critical);
        txtCarton->clear();
    } else if (askBox(message + u' ' + Translate(QStringLiteral("Existing carton data will be deleted. Continue?")),
                   Msg::YesNo)
               != Msg::Yes) {
        // The carton was declined, so the box is emptied and the operator is put back into it to
        // enter another.
        txtCarton->clear();
        Set_Focus_Safe(txtCarton);
    } else {
        Load_Carton_Items();
    }
}

// Replaces the grid's rows with the items the server returns for this carton. Unlike
// Load_Scan_Rows it shows all twelve columns, lot and dates included. A carton without items
// leaves only the title row.
void frmReceiptScan::Load_Carton_Items()
{
    Grid->setRows(1);
    Grid->setFixedRows(0);
    // The line number is passed as N here, whereas the other calls that carry it pass it as C.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_asn_carton_item_get"))
                                     .arg(signedOnUserId(), C)
                                     .arg(txtClient->text(), C)
                                     .arg(txtReceiptNo->text(), C)
                                     .arg(txtPallet->text(), C)
                                     .arg(txtCarton->text(), C)
                                     .arg(cboGrade->currentText(), C)
                                     .arg(txtLineNo->text(), N));
    if (!rows || rows->rowCount() == 0)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        QStringList cells;
        for (const QString &column : kScanColumns)
            cells << cell(*rows, r, column);
        appendScanRow(cells);
    }
    applyHeaderAndScroll();
}

// Fills the box with the next carton number for the current warehouse, provided a client is set.
// Setting the text raises no focus event, so txtCarton_LostFocus does not run because of it.
void frmReceiptScan::cmdNewCarton_Click()
{
    if (txtClient->text().trimmed().isEmpty())
        return;
    txtCarton->setText(
        Get_Next_Document_Id(pickers::currentWarehouse(), QStringLiteral("CARTON NO"), QString()).trimmed());
}

// Prints the label of the carton now in the box. Client, receipt and carton are all needed; if one
// is blank, the click does nothing and shows no message.
void frmReceiptScan::cmdPrintCarton_Click()
{
    const QString client = txtClient->text().trimmed();
    const QString receipt = txtReceiptNo->text().trimmed();
    if (client.isEmpty() || receipt.isEmpty() || txtCarton->text().trimmed().isEmpty())
        return;
    // Held by reference, so the template and the parameters are set on the engine's own object and
    // not on a copy.
    ReportClass &report = Report_Engine();
    report.reportName(
        Get_Report_Template(txtClient->text(), QStringLiteral("LABEL_RECEIPT_CARTON"), QString(), true));
    // Parameters are matched by number, so 1, 2 and 3 must stay client, receipt and carton as the
    // label template expects them. Client and receipt go in trimmed, the carton as it stands in
    // the box.
    report.Parm_List(1, client);
    report.Parm_List(2, receipt);
    report.Parm_List(3, txtCarton->text());
    // The support user previews labels instead of printing them.
    if (isSupportUser())
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_frmReceiptScan.cpp"
