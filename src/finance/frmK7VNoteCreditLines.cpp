/*
 * Handles entry of the lines of a credit note. Choosing a debit note line asks the form to read
 * it; its values come back through showDebitLine, which also sets the most that may be credited.
 * Clicking a stored credit line takes the same path first and then lays the credited values over
 * the debited ones. The money boxes are worked out here for display, while saving sends the
 * quantity, unit price and GST rate they came from. Every save or delete sent to the database is
 * followed by a fresh read of the lines, which also passes the note's totals to the form.
 */
#include "finance/frmK7VNoteCreditLines.h"

#include "finance/frmK7VNoteCredit.h"
#include "finance/frmK7VNoteDebitFigures.h"

#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/ControlEvents.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/NumberText.h"
#include "core/TaxText.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/Lookup.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wms {

using TypeCode::C;
using TypeCode::N;

NoteCreditLinesPage::NoteCreditLinesPage(frmK7VNoteCredit *form)
    : ScreenPage(QStringLiteral("DETAIL"), form)
    , m_form(form)
{
    fraDetail = makeFrame(form, QStringLiteral("fraDetail"), QStringLiteral("Credit Note Details"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    cboLineNo = makeCombo(fraDetail, QStringLiteral("cboLineNo"), false);
    // Boxes made here hold what the debit note says or what is worked out from it. The user types
    // in the description, quantity, unit price and GST rate.
    auto locked = [this](const QString &name) {
        QLineEdit *b = makeLineEdit(fraDetail, name);
        makeReadOnly(b);
        return b;
    };
    txtBillingGroup = locked(QStringLiteral("txtBillingGroup"));
    // Not shown to the user, yet it has to exist: showDebitLine fills it and Save_Credit_Note_Line
    // sends it back with the line.
    txtBillingGroup->hide();
    txtBillReference = locked(QStringLiteral("txtBillReference"));
    txtBillCode = locked(QStringLiteral("txtBillCode"));
    txtBillDetail = makeLineEdit(fraDetail, QStringLiteral("txtBillDetail"), 255);
    txtBillUOM = locked(QStringLiteral("txtBillUOM"));
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 50);
    takeNumbersOnly(txtQty);
    txtUnitPrice = makeLineEdit(fraDetail, QStringLiteral("txtUnitPrice"), 50);
    takeNumbersOnly(txtUnitPrice);
    txtLineAmount = locked(QStringLiteral("txtLineAmount"));
    txtLineDiscount = locked(QStringLiteral("txtLineDiscount"));
    txtLineGSTrate = makeLineEdit(fraDetail, QStringLiteral("txtLineGSTrate"), 50);
    takeNumbersOnly(txtLineGSTrate);
    txtLineGSTAmount = locked(QStringLiteral("txtLineGSTAmount"));
    txtLineTotal = locked(QStringLiteral("txtLineTotal"));
    for (QLineEdit *b :
         {txtQty, txtUnitPrice, txtLineAmount, txtLineDiscount, txtLineGSTrate, txtLineGSTAmount, txtLineTotal})
        b->setAlignment(Qt::AlignRight);
    txtLineGSTAmount->setToolTip(lineTaxToolTip());
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("DN Line"), cboLineNo);
    addField(g, 0, 1, QStringLiteral("Reference"), txtBillReference);
    addField(g, 0, 2, QStringLiteral("Bill Code"), txtBillCode);
    addField(g, 0, 3, QStringLiteral("Description"), txtBillDetail);
    addField(g, 1, 0, QStringLiteral("Unit of Measurement"), txtBillUOM);
    addField(g, 1, 1, QStringLiteral("Quantity"), txtQty);
    addField(g, 1, 2, QStringLiteral("Unit Price"), txtUnitPrice);
    // What the line shows adds up: amount less its share of the note's
    // discount plus GST is its total.
    addField(g, 2, 0, QStringLiteral("Line Amount"), txtLineAmount);
    addField(g, 2, 1, QStringLiteral("Discount"), txtLineDiscount);
    addField(g, 2, 2, QStringLiteral("GST Rate (%)"), txtLineGSTrate);
    addField(g, 2, 3, QStringLiteral("GST Amount"), txtLineGSTAmount);
    addField(g, 3, 3, QStringLiteral("Line Total"), txtLineTotal);
    auto *v = new QVBoxLayout(fraDetail);
    v->addWidget(Grid, 1);
    v->addWidget(txtBillingGroup);
    v->addLayout(g);

    connect(cboLineNo, qOverload<int>(&QComboBox::activated), this, [this] { cboLineNo_Click(); });
    // A debit note line typed is found among the note's lines, as choosing it does, or said.
    takeTypedCode(cboLineNo, {}, [this] { cboLineNo_Click(); });
    // The rate recomputes at every change, whether typed or set by code. Quantity and price wait
    // until the box is left, because their limit check shows a message and rewrites the box, which
    // would interrupt typing.
    connect(txtLineGSTrate, &QLineEdit::textChanged, this, [this] { Compute_Line_Amounts(); });
    onFocusOut(txtQty, [this] { txtQty_LostFocus(); });
    onFocusOut(txtUnitPrice, [this] { txtUnitPrice_LostFocus(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this](int row, int) { Grid_Click(row); });
    Grid->loadsRowInto(fraDetail);
    // The lines list's current row is the debit note line credited in the boxes,
    // none while none is chosen.
    Grid->followShownRecord(0, cboLineNo);
}

QWidget *NoteCreditLinesPage::frame() const { return fraDetail; }
QString NoteCreditLinesPage::line() const { return cboLineNo->currentText().trimmed(); }

void NoteCreditLinesPage::showPage() { Setup_Gridbox(QStringLiteral("CREDITNOTE"), 1, Grid); }

void NoteCreditLinesPage::setDebitLines(const QStringList &lines)
{
    clearList(cboLineNo);
    cboLineNo->addItems(lines);
    // Qt makes the first item added to an empty combo box the current one. Index -1 undoes that,
    // so no line counts as chosen until the user picks it.
    setListIndex(cboLineNo, -1);
}

QWidget *NoteCreditLinesPage::lineKey() const
{
    return cboLineNo;
}

void NoteCreditLinesPage::clearLines()
{
    // Row 0 is the heading row and stays, which is why hasLines tests for more than one row.
    // lastRow goes back to 0 as the row it pointed to is gone.
    Grid->setRows(1);
    lastRow = 0;
}

// Takes the values from the first row of the answer. The GST rate is set last because its change
// signal recomputes the amounts, and by then the price and quantity are this line's.
void NoteCreditLinesPage::showDebitLine(const ResultSet &rows)
{
    txtBillingGroup->setText(cellText(rows, u"billing_group"));
    txtBillCode->setText(cellText(rows, u"bill_code"));
    txtBillDetail->setText(cellText(rows, u"bill_detail"));
    txtBillReference->setText(cellText(rows, u"bill_ref"));
    txtBillUOM->setText(cellText(rows, u"bill_uom"));
    // The limits are kept as the same text the boxes get: an untouched box compares equal to its
    // limit, and withinLimit can put the text straight back.
    m_priceLimit = numberShown(rows.value(0, u"unit_price"));
    m_qtyLimit = numberShown(rows.value(0, u"Qty"));
    txtUnitPrice->setText(m_priceLimit);
    txtQty->setText(m_qtyLimit);
    txtLineGSTrate->setText(numberShown(rows.value(0, u"line_gst_rate")));
}

// The form does the reading and hands the row back through showDebitLine. The amounts are computed
// again here because a line with the same GST rate as the one before it changes no text in that
// box and so sends no signal.
void NoteCreditLinesPage::cboLineNo_Click()
{
    m_form->Get_Debit_Note_Lines(m_form->company(), m_form->debitNote(), line());
    Compute_Line_Amounts();
}

// Works from what the boxes hold now, stored or not. The discount rate and currency belong to the
// whole note and come from the form, so a line can't be worked out with terms of its own.
void NoteCreditLinesPage::Compute_Line_Amounts()
{
    const QString currency = m_form->currency();
    const notefigures::LineFigures f = notefigures::lineFigures(txtQty->text(), txtUnitPrice->text(),
                                                                txtLineGSTrate->text(), m_form->discountRate(), currency);
    txtLineAmount->setText(moneyText(f.amount, currency));
    txtLineDiscount->setText(moneyText(f.discount, currency));
    txtLineGSTAmount->setText(moneyText(f.gst, currency));
    txtLineTotal->setText(moneyText(f.total(), currency));
}

// Compares whole numbers of type long long, so a value equal to the limit isn't lost to binary
// rounding. With a limit of 10, typing 10 or 4 passes, while 12, -1 or a text giving no number
// brings the message and puts 10 back. A limit that gives no number counts as 0. Both callers
// ignore the result, since after a refusal the box already holds the limit they compute with.
bool NoteCreditLinesPage::withinLimit(QLineEdit *box, const QString &limit)
{
    const std::optional<long long> typed = notefigures::micros(box->text());
    const long long most = notefigures::micros(limit).value_or(0);
    if (typed && *typed >= 0 && *typed <= most)
        return true;
    titledBox(QStringLiteral("Crediting greater than debited not allowed."), Msg::Information);
    box->setText(limit);
    return false;
}

void NoteCreditLinesPage::txtQty_LostFocus()
{
    withinLimit(txtQty, m_qtyLimit);
    Compute_Line_Amounts();
}

void NoteCreditLinesPage::txtUnitPrice_LostFocus()
{
    withinLimit(txtUnitPrice, m_priceLimit);
    Compute_Line_Amounts();
}

// Loads a stored line in two steps: the debit note's line first, which sets the limits, then what
// was credited of it. If 10 were debited and 4 credited, the box ends at 4 with the limit still
// 10, so the credit can be raised again up to 10. Reversing the steps would overwrite the credited
// values.
void NoteCreditLinesPage::Grid_Click(int row)
{
    Clear_Line_Fields();
    // The boxes are already cleared by now, so a click on the heading row leaves them empty.
    if (Grid->Rows() < 2 || row < 1)
        return;
    lastRow = Highlight_Grid_Row(lastRow, Grid);
    // The debit note line: its fields and the debited limits.
    if (!Find_In_List(Grid->TextMatrix(row, 0), cboLineNo))
        return;
    cboLineNo_Click();
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_credit_note_detail_get"))
                                                         .arg(m_form->company(), C)
                                                         .arg(m_form->creditNote(), C)
                                                         .arg(line(), C));
    // Without a stored credit line the boxes keep the debit note's own values from the step
    // before.
    if (!rows || rows->isEmpty())
        return;
    // What this credit note credits of it; the limits stay the debited ones.
    txtBillDetail->setText(cellText(*rows, u"bill_detail"));
    txtUnitPrice->setText(numberShown(rows->value(0, u"unit_price")));
    // A quantity in its unit, every digit kept (a save sends it back).
    txtQty->setText(shownCellText(*rows, 0, rows->columnIndex(u"Qty"), Digits::Every));
    txtLineGSTrate->setText(numberShown(rows->value(0, u"line_gst_rate")));
    Compute_Line_Amounts();
}

bool NoteCreditLinesPage::hasLines() const { return Grid->Rows() > 1; }

// Rereads the whole list. With no company or credit note number it leaves the grid as it is;
// otherwise the rows go before the read, so a failed read leaves an empty list and not an outdated
// one.
void NoteCreditLinesPage::Load_Credit_Note_Lines()
{
    if (m_form->company().isEmpty() || m_form->creditNote().isEmpty())
        return;
    const int kept = Grid->TopRow();
    Grid->setRows(1);
    const QString sql = Procedure_Call_Text(QStringLiteral("acc_credit_note_detail_get"))
                            .arg(m_form->company(), C)
                            .arg(m_form->creditNote(), C);
    const std::optional<ResultSet> rows = ExecuteSQL(sql);
    if (!rows)
        return;
    // The totals travel with the lines, so an answer without lines has none to give and they are
    // set to 0 here.
    if (rows->isEmpty()) {
        m_form->showCreditTotals(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
        return;
    }
    // The totals are the note's, not the line's, so the first row is enough.
    m_form->showCreditTotals(numberShown(rows->value(0, u"cn_amount")), numberShown(rows->value(0, u"gst_amount")),
                             numberShown(rows->value(0, u"cn_total")));
    // (The row's currency, after the grid's columns, decides the decimals shown.)
    loadGridRows(Grid, rows, Grid->Cols());
    // Puts the list back where the user had scrolled to, as the reload would otherwise lose the
    // place after each save. A top row of 1 or less needs no restoring.
    if (Grid->Rows() >= kept && kept > 1)
        Grid->setTopRow(kept);
}

void NoteCreditLinesPage::Save_Credit_Note_Line()
{
    if (line().isEmpty()) {
        refuseAt(cboLineNo, QStringLiteral("Please specify line being credited."), Msg::Information);
        return;
    }
    // These three go to the database as numbers, so a text that isn't one has to be stopped before
    // the call is put together.
    if (!numberBoxesValid({txtQty, txtUnitPrice, txtLineGSTrate}))
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_credit_note_detail_update"))
                      .arg(m_form->company(), C)
                      .arg(m_form->creditNote(), C)
                      .arg(line(), C)
                      .arg(txtBillingGroup->text(), C)
                      .arg(txtBillCode->text(), C)
                      .arg(txtBillDetail->text(), C)
                      .arg(txtBillReference->text(), C)
                      .arg(txtBillUOM->text(), C)
                      .arg(txtUnitPrice, N)
                      .arg(txtQty, N)
                      .arg(txtLineGSTrate, N)
                      .arg(signedOnUserId(), C),
                  true);
    // Runs whether the save was taken or refused, so that the grid and the form's totals show what
    // is stored and not what was typed.
    Load_Credit_Note_Lines();
}

void NoteCreditLinesPage::Delete_Credit_Note_Line()
{
    if (m_form->creditNote().isEmpty())
        return;
    if (line().isEmpty()) {
        titledBox(QStringLiteral("Please specify line to delete"), Msg::Information);
        return;
    }
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_credit_note_detail_delete"))
                                                                      .arg(m_form->company(), C)
                                                                      .arg(m_form->creditNote(), C)
                                                                      .arg(line(), C)
                                                                      .arg(signedOnUserId(), C)));
    // Refusals and confirmations are both shown. The list is read again in either case.
    if (answer.answered)
        answer.show();
    Load_Credit_Note_Lines();
}

void NoteCreditLinesPage::Clear_Line_Fields()
{
    setListIndex(cboLineNo, -1);
    for (QLineEdit *b : {txtBillingGroup, txtBillCode, txtBillReference, txtBillDetail, txtBillUOM, txtUnitPrice,
                         txtQty, txtLineAmount, txtLineDiscount, txtLineGSTrate, txtLineGSTAmount, txtLineTotal})
        b->clear();
    // The limits go with the boxes: one left behind would let the next entry be measured against a
    // line no longer chosen.
    m_qtyLimit.clear();
    m_priceLimit.clear();
}

} // namespace wms

#include "moc_frmK7VNoteCreditLines.cpp"
