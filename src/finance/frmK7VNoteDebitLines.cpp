/*
 * Runs the Details tab of the debit note screen: a grid of the note's lines above the fields of a
 * single line. Company, note number, client, currency and discount rate are read from the owning
 * form when needed, and the totals that arrive with the lines are handed back to it. A grid click
 * fills the fields from the stored line, and typing recalculates the figures. Saving to a numbered
 * note sends the fields, reloads the grid and, once accepted, clears them; a note without a number
 * is saved through the form, header and first line together.
 */
#include "finance/frmK7VNoteDebitLines.h"

#include "finance/frmK7VNoteDebit.h"
#include "finance/frmK7VNoteDebitFigures.h"

#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/NumberText.h"
#include "core/TaxText.h"
#include "core/Decimal.h"
#include "core/ControlEvents.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"

#include <QPointer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wms {

using TypeCode::C;
using TypeCode::N;

namespace {
bool blankLineText(const QString &text) { return text.trimmed().isEmpty(); }
} // namespace

NoteDebitLinesPage::NoteDebitLinesPage(frmK7VNoteDebit *form)
    : ScreenPage(QStringLiteral("DETAIL"), form)
    , m_form(form)
{
    fraDetail = makeFrame(form, QStringLiteral("fraDetail"), QStringLiteral("Debit Note Details"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    txtLineNo = makeLineEdit(fraDetail, QStringLiteral("txtLineNo"), 9, QStringLiteral("Leave BLANK for next line"));
    cboBillingGroup = makeCombo(fraDetail, QStringLiteral("cboBillingGroup"), false);
    cboBillCode = makeCombo(fraDetail, QStringLiteral("cboBillCode"));
    upperCaseTyping(cboBillCode);
    txtBillDetail = makeLineEdit(fraDetail, QStringLiteral("txtBillDetail"), 255);
    txtBillReference = makeLineEdit(fraDetail, QStringLiteral("txtBillReference"), 50);
    cboBillUOM = makeCombo(fraDetail, QStringLiteral("cboBillUOM"), false);
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 20);
    takeNumbersOnly(txtQty);
    txtUnitPrice = makeLineEdit(fraDetail, QStringLiteral("txtUnitPrice"), 20);
    takeNumbersOnly(txtUnitPrice);
    txtLineAmount = makeLineEdit(fraDetail, QStringLiteral("txtLineAmount"));
    txtLineDiscount = makeLineEdit(fraDetail, QStringLiteral("txtLineDiscount"));
    txtLineGSTrate = makeLineEdit(fraDetail, QStringLiteral("txtLineGSTrate"), 12);
    takeNumbersOnly(txtLineGSTrate);
    txtLineGSTAmount = makeLineEdit(fraDetail, QStringLiteral("txtLineGSTAmount"));
    txtLineTotal = makeLineEdit(fraDetail, QStringLiteral("txtLineTotal"));
    // These four boxes hold results written by Compute_Line and Grid_Click, so the user cannot
    // type in them. The GST amount is still sent with the line by sendLine.
    for (QLineEdit *box : {txtLineAmount, txtLineDiscount, txtLineGSTAmount, txtLineTotal})
        makeReadOnly(box);
    for (QLineEdit *box :
         {txtQty, txtUnitPrice, txtLineAmount, txtLineDiscount, txtLineGSTrate, txtLineGSTAmount, txtLineTotal})
        box->setAlignment(Qt::AlignRight);
    txtLineGSTAmount->setToolTip(lineTaxToolTip());
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Line #"), txtLineNo);
    addField(g, 0, 1, QStringLiteral("Billing Group"), cboBillingGroup);
    addField(g, 0, 2, QStringLiteral("Bill Code"), cboBillCode);
    addField(g, 1, 0, QStringLiteral("Description"), txtBillDetail, 2);
    addField(g, 1, 2, QStringLiteral("Reference"), txtBillReference);
    addField(g, 2, 0, QStringLiteral("Unit of Measurement"), cboBillUOM);
    addField(g, 2, 1, QStringLiteral("Quantity"), txtQty);
    addField(g, 2, 2, QStringLiteral("Unit Price"), txtUnitPrice);
    addField(g, 3, 0, QStringLiteral("Line Amount"), txtLineAmount);
    addField(g, 3, 1, QStringLiteral("GST Rate (%)"), txtLineGSTrate);
    addField(g, 3, 2, QStringLiteral("GST Amount"), txtLineGSTAmount);
    // What the line shows adds up: amount less its share of the note's
    // discount plus GST is its total.
    addField(g, 4, 0, QStringLiteral("Discount"), txtLineDiscount);
    addField(g, 4, 2, QStringLiteral("Line Total"), txtLineTotal);
    auto *v = new QVBoxLayout(fraDetail);
    v->addWidget(Grid, 1);
    v->addLayout(g);

    // textChanged fires for setText as well as for typing, so prices and rates filled in by the
    // lookups also recalculate the line.
    for (QLineEdit *box : {txtQty, txtUnitPrice, txtLineGSTrate})
        connect(box, &QLineEdit::textChanged, this, [this] { Compute_Line(); });
    // The price lookup waits until the quantity box is left, so it does not run for each digit
    // typed.
    onFocusOut(txtQty, [this] { txtQty_LostFocus(); });
    // Picking a code from the list runs the same setup as leaving the box, so unit, price and GST
    // rate follow the code either way.
    cboBillCode->onDropDown = [this] {
        Popup_Select(QStringLiteral("TRX_CODE"), cboBillCode, m_form->company(), QStringLiteral("AR"),
                     cboBillCode->currentText(), txtBillDetail, m_form->client());
        Bill_Code_Setup();
    };
    // (Not while its own lookup runs: the kit's rule, core/ControlEvents.h.)
    onFocusOut(cboBillCode, [this] { Bill_Code_Setup(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this](int row, int) { Grid_Click(row); });
    // The list's current row is the record shown (txtLineNo), none while none is.
    Grid->followShownRecord(0, txtLineNo);
}

QWidget *NoteDebitLinesPage::frame() const { return fraDetail; }
// A blank number stands for a new line: Save_Detail scrolls to the list's end for it, and
// Delete_Line does nothing.
QString NoteDebitLinesPage::lineNo() const { return txtLineNo->text().trimmed(); }

void NoteDebitLinesPage::showPage()
{
    Setup_Gridbox(QStringLiteral("DEBITNOTE"), 2, Grid);
    Load_All_UOM_Combo(cboBillUOM);
}

QWidget *NoteDebitLinesPage::lineKey() const
{
    return txtLineNo;
}

// Selects the text in the box, adding it first when the list lacks it, so a stored value that is
// not offered can still be shown. Blank text leaves the box as it was.
void NoteDebitLinesPage::selectOrAdd(LookupCombo *box, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    if (!Find_In_List(text, box)) {
        box->addItem(text);
        Find_In_List(text, box);
    }
}

// Recalculates the result boxes from the typed values and the header's discount rate. Quantity 3
// at price 10 with 8% GST and 10% discount gives amount 30, discount 3, GST 2.16 and total 30 - 3
// + 2.16 = 29.16 in a currency with two decimals.
void NoteDebitLinesPage::Compute_Line()
{
    // Set by Clear_Detail while it empties the boxes.
    if (m_computing)
        return;
    const QString currency = m_form->currency();
    const notefigures::LineFigures f = notefigures::lineFigures(txtQty->text(), txtUnitPrice->text(),
                                                                txtLineGSTrate->text(), m_form->discountRate(), currency);
    txtLineAmount->setText(moneyText(f.amount, currency));
    txtLineDiscount->setText(moneyText(f.discount, currency));
    txtLineGSTAmount->setText(moneyText(f.gst, currency));
    txtLineTotal->setText(moneyText(f.total(), currency));
}

// Fills in what follows from the bill code: unit, unit price and GST rate. Without a code or a
// client there is nothing to look up and the fields stay as they are.
void NoteDebitLinesPage::Bill_Code_Setup()
{
    const QString code = cboBillCode->currentText().trimmed();
    if (code.isEmpty() || m_form->client().isEmpty())
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billing_code_get"))
                                                         .arg(m_form->client(), C)
                                                         .arg(cboBillingGroup->currentText(), C)
                                                         .arg(code, C)
                                                         .arg(txtQty, N));
    if (rows && !rows->isEmpty()) {
        selectOrAdd(cboBillUOM, cellText(*rows, u"billing_uom"));
        const QString rate = numberShown(rows->value(0, u"unit_rate"));
        // The lookup is given the quantity, so its price is used only once a quantity is entered;
        // until then txtQty_LostFocus fetches it. A price found here replaces the one in the box,
        // whereas txtQty_LostFocus fills only a blank one.
        if (!blankLineText(txtQty->text()) && !rate.isEmpty())
            txtUnitPrice->setText(priceText(Decimal::value(rows->value(0, u"unit_rate")), m_form->currency(), Digits::Every));
    }
    // The GST rate goes by company, note date and code, and is set even when the billing code read
    // returned nothing.
    txtLineGSTrate->setText(Get_Tax_Rate(m_form->company(), m_form->noteDate(), code).shown());
}

// Fetches the unit price for the quantity just entered. A price already in the box, typed or read
// from a stored line, is kept.
void NoteDebitLinesPage::txtQty_LostFocus()
{
    if (!blankLineText(txtUnitPrice->text()))
        return;
    if (blankLineText(cboBillCode->currentText()) || To_Number(txtQty->text()) == 0)
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billing_code_get"))
                                                         .arg(m_form->client(), C)
                                                         .arg(cboBillingGroup->currentText(), C)
                                                         .arg(cboBillCode->currentText(), C)
                                                         .arg(txtQty, N));
    if (rows && !rows->isEmpty())
        txtUnitPrice->setText(priceText(Decimal::value(rows->value(0, u"unit_rate")), m_form->currency(), Digits::Every));
}

// Shows the stored line of the clicked row in the fields. The line is read afresh from the
// database; the grid supplies only its number.
void NoteDebitLinesPage::Grid_Click(int row)
{
    // Row 0 is the heading, so a grid with fewer than two rows has no line to show.
    if (Grid->Rows() < 2 || row < 1)
        return;
    lastRow = Highlight_Grid_Row(lastRow, Grid);
    // Must come before the read, which takes the line number from this box through lineNo().
    txtLineNo->setText(Grid->TextMatrix(row, 0));
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_debit_note_detail_get"))
                                                         .arg(m_form->company(), C)
                                                         .arg(m_form->debitNote(), C)
                                                         .arg(lineNo(), C));
    // A line gone since the list was read leaves nothing of the line before
    // under its number: the fields stand ready for a new line.
    if (!documentFound(rows, nullptr, QString(), [this] { Clear_Detail(); }))
        return;
    selectOrAdd(cboBillingGroup, cellText(*rows, u"billing_group"));
    setOnlyItem(cboBillCode, cellText(*rows, u"bill_code"));
    txtBillDetail->setText(cellText(*rows, u"bill_detail"));
    txtBillReference->setText(cellText(*rows, u"bill_ref"));
    // Unlike the billing group, a unit missing from the list is not added: the box is left without
    // a selection, and Save_Detail refuses a blank unit.
    if (!Find_In_List(cellText(*rows, u"bill_uom"), cboBillUOM))
        setListIndex(cboBillUOM, -1);
    txtUnitPrice->setText(priceText(Decimal::value(rows->value(0, u"unit_price")), m_form->currency(), Digits::Every));
    txtQty->setText(quantityText(Decimal::value(rows->value(0, u"Qty")), cellText(*rows, u"bill_uom"), Digits::Every));
    txtLineGSTrate->setText(numberShown(rows->value(0, u"line_gst_rate")));
    // The stored figures in the note's currency.
    const QString currency = m_form->currency();
    // These must be written after price, quantity and GST rate: each of those changes runs
    // Compute_Line, which would overwrite the stored figures with recalculated ones.
    txtLineAmount->setText(moneyText(Decimal::value(rows->value(0, u"amount")), currency));
    txtLineDiscount->setText(moneyText(Decimal::value(rows->value(0, u"line_discount_amount")), currency));
    txtLineGSTAmount->setText(moneyText(Decimal::value(rows->value(0, u"line_gst_amount")), currency));
    txtLineTotal->setText(moneyText(Decimal::value(rows->value(0, u"line_total")), currency));
}

// Checks the line and stores it, through the form for a note without a number and directly
// otherwise. The checks come before any call to the database, and a refused entry stays in the
// fields.
void NoteDebitLinesPage::Save_Detail()
{
    // A negative quantity passes; only zero is refused.
    if (blankLineText(cboBillCode->currentText()) || To_Number(txtQty->text()) == 0) {
        refuseAt(blankLineText(cboBillCode->currentText()) ? static_cast<QWidget *>(cboBillCode) : txtQty, QStringLiteral("Invalid Line entry."), Msg::Critical);
        return;
    }
    if (blankLineText(cboBillUOM->currentText())) {
        refuseAt(cboBillUOM, QStringLiteral("Please specify billing UOM."), Msg::Information);
        return;
    }
    // Only a closed note is refused here, while Delete_Line demands the status DATA ENTRY.
    if (m_form->status() == u"CLOSED") {
        titledBox(QStringLiteral("Debit Note already closed."), Msg::Critical);
        return;
    }
    if (!numberBoxesValid({txtQty, txtUnitPrice, txtLineGSTrate}))
        return;
    if (m_form->debitNote().isEmpty()) {
        // A new note: its header and this first line are saved together or not at all.
        Result_Protocol answer;
        // The form calls back with the number given to the new note, and the line's result decides
        // whether the whole save stands. On failure the fields are not cleared, so the user can
        // correct them and save again.
        if (m_form->Save_New_Note([this, &answer](const QString &number) { return sendLine(number, &answer); })) {
            Clear_Detail();
            Set_Focus_Safe(cboBillingGroup);
        }
        return;
    }
    // Taken before the reload, while the grid still has its old row count; 0 marks a change to an
    // existing line, where Load_Details keeps the scroll position.
    const int newRow = lineNo().isEmpty() ? Grid->Rows() + 1 : 0;
    Result_Protocol answer;
    sendLine(m_form->debitNote(), &answer);
    // The reload runs for a refused line too, so the grid shows what is stored; the answer is
    // tested afterwards.
    Load_Details();
    // A refused line stays in the fields to be put right.
    if (!answer.done())
        return;
    // With a heading and 14 lines the grid had 15 rows, so newRow is 16 and the list scrolls to
    // row 6, near the new line. Short lists start at row 1.
    if (newRow > 0)
        Grid->setTopRow(newRow > 10 ? newRow - 10 : 1);
    Clear_Detail();
    // The next line starts in its first box, not the box the save was pressed in.
    Set_Focus_Safe(cboBillingGroup);
}

// Sends the fields as one line of the given note and returns whether it was accepted. The number
// is a parameter because a new note has none on the form when its save begins. The GST amount goes
// as shown in its box; amount, discount and total are not sent. The answer pointer must not be
// null.
bool NoteDebitLinesPage::sendLine(const QString &debitNote, Result_Protocol *answer)
{
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_debit_note_detail_update"))
                      .arg(m_form->company(), C)
                      .arg(debitNote, C)
                      .arg(lineNo(), C)
                      .arg(cboBillingGroup->currentText(), C)
                      .arg(cboBillCode->currentText(), C)
                      .arg(txtBillDetail->text(), C)
                      .arg(txtBillReference->text(), C)
                      .arg(cboBillUOM->currentText(), C)
                      .arg(txtUnitPrice, N)
                      .arg(txtQty, N)
                      .arg(txtLineGSTrate, N)
                      .arg(txtLineGSTAmount, N)
                      .arg(signedOnUserId(), C),
                  true, answer);
    return answer->done();
}

void NoteDebitLinesPage::Delete_Line()
{
    if (lineNo().isEmpty())
        return;
    if (m_form->status() != u"DATA ENTRY") {
        titledBox(QStringLiteral("Debit Note already processed. Deletion not permitted."), Msg::Information);
        return;
    }
    // The second button, No, is the default, so pressing Enter does not delete.
    if (askBox(QStringLiteral("Delete Line ") + lineNo(), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_debit_note_delete"))
                                                                      .arg(m_form->company(), C)
                                                                      .arg(m_form->debitNote(), C)
                                                                      .arg(lineNo(), N)
                                                                      .arg(signedOnUserId(), C)));
    // Reloaded before any message and whatever the outcome, so the grid and the header totals
    // match the database.
    Load_Details();
    // Without an answer from the procedure there is no text of its own to show, hence the fixed
    // message; otherwise its answer is shown, refusals included.
    if (!answer.answered) {
        Show_Message(QStringLiteral("The line was not deleted."), QString(), Msg::Critical);
        return;
    }
    answer.show();
}

void NoteDebitLinesPage::clearLines()
{
    // One row remains, the heading; the remembered highlight goes back to 0 because its row is
    // gone.
    Grid->setRows(1);
    lastRow = 0;
}

bool NoteDebitLinesPage::hasLines() const { return Grid->Rows() > 1; }

// Reads the note's lines into the grid and passes the note's totals to the form. A failed read
// leaves the grid empty and the header totals untouched; a read that finds no lines sets them to
// zero.
void NoteDebitLinesPage::Load_Details()
{
    // Remembered first, because cutting the grid down to its heading loses the scroll position.
    const int kept = Grid->TopRow();
    Grid->setRows(1);
    const QString sql = Procedure_Call_Text(QStringLiteral("acc_debit_note_detail_get"))
                            .arg(m_form->company(), C)
                            .arg(m_form->debitNote(), C);
    const std::optional<ResultSet> rows = ExecuteSQL(sql);
    if (!rows || rows->isEmpty()) {
        // A note without lines has nothing to pay.
        if (rows)
            m_form->showTotals(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("0"));
        return;
    }
    // The note's totals come along with the line rows, so the first row is enough.
    m_form->showTotals(numberShown(rows->value(0, u"dn_amount")), numberShown(rows->value(0, u"discount_amount")),
                       numberShown(rows->value(0, u"dn_net")), numberShown(rows->value(0, u"gst_amount")),
                       numberShown(rows->value(0, u"dn_total")));
    // (The row's currency, after the grid's columns, decides the decimals shown.)
    loadGridRows(Grid, rows, Grid->Cols());
    // After a deletion the old top row may no longer exist, and then it is not restored.
    if (kept > 1 && kept < Grid->Rows())
        Grid->setTopRow(kept);
}

// Fills the billing group list for the note's client and selects the first group, or nothing when
// there is none. Without a client the present list stays.
void NoteDebitLinesPage::Load_Billing_Groups()
{
    if (m_form->client().isEmpty())
        return;
    // Emptied before the read, so a failed read cannot leave another client's groups on offer.
    emptyCombo(cboBillingGroup);
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billing_code_get"))
                                                         .arg(m_form->client(), C));
    if (rows)
        for (int row = 0; row < rows->rowCount(); ++row)
            cboBillingGroup->addItem(cellText(*rows, u"billing_group", row));
    setListIndex(cboBillingGroup, cboBillingGroup->count() > 0 ? 0 : -1);
}

// Empties the line fields for a new entry. The group and unit lists keep their items and lose only
// the selection, while the bill code list is emptied.
void NoteDebitLinesPage::Clear_Detail()
{
    // Without the flag, clearing the GST rate, which comes after amount, discount and total, would
    // run Compute_Line and write figures back into those emptied boxes.
    m_computing = true;
    for (QLineEdit *box : {txtLineNo, txtBillDetail, txtBillReference, txtQty, txtUnitPrice, txtLineAmount,
                           txtLineDiscount, txtLineTotal, txtLineGSTrate, txtLineGSTAmount})
        box->clear();
    m_computing = false;
    emptyCombo(cboBillCode);
    setListIndex(cboBillingGroup, -1);
    setListIndex(cboBillUOM, -1);
}

} // namespace wms

#include "moc_frmK7VNoteDebitLines.cpp"
