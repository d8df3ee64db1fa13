/*
 * Keeps the charge lines of one payable: the grid, the boxes of the line in entry, and the line's
 * save and delete through stored procedures. Typing a quantity, price or GST works out the
 * figures, and a click in the grid copies a row into the boxes. After an answered save, or a
 * delete, GetPayableLines reads the lines again, hands the totals to the shell and clears the
 * entry. Company, reference, status and currency are asked of the shell at each use. m_shownLine
 * holds the entries as last shown, against which typed changes are judged.
 */
#include "finance/frmK7VPayableEntryLines.h"

#include "finance/frmK7VPayableEntry.h"

#include "core/NumberBox.h"
#include "core/LineChoice.h"
#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "pickers/PickerControls.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QPointer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

// Quantity 3 at 0.335 with GST 0.07 gives the amount 1.005 and the total 1.075; the texts are made
// from these values afterwards, so nothing shown feeds back into the sums.
PayableLineFigures computePayableLineFigures(const QString &qty, const QString &unitPrice, const QString &gstAmount,
                                             const QString &currency)
{
    // The quantity and the price must be typed; a blank GST is none.
    const auto typed = [](const QString &box) {
        // A blank box becomes "no value" here, so that a missing quantity or price gives no
        // figures instead of a line worth zero.
        return box.trimmed().isEmpty() ? std::nullopt : Decimal::fromTyped(box);
    };
    const auto q = typed(qty), p = typed(unitPrice);
    const auto g = Decimal::fromTyped(gstAmount);
    // One box without a number is enough to give the empty result, whose ok is false; callers must
    // look at ok before using the amounts.
    if (!q || !p || !g)
        return {};
    const Decimal amount = *q * *p, total = amount + *g;
    return {true, amount, total, moneyText(amount, currency), moneyText(total, currency)};
}

PayableLinesPage::PayableLinesPage(frmK7VPayableEntry *shell)
    : ScreenPage(QStringLiteral("DETAIL"), shell)
    , m_shell(shell)
{
    fraDetail = makeFrame(shell, QStringLiteral("fraDetail"), QStringLiteral("Account Payable Detail"));
    txtLineNo = makeLineEdit(fraDetail, QStringLiteral("txtLineNo"));
    makeReadOnly(txtLineNo);
    cboChargeCode = makeCombo(fraDetail, QStringLiteral("cboChargeCode"));
    upperCaseTyping(cboChargeCode);
    txtChargeDesc = makeLineEdit(fraDetail, QStringLiteral("txtChargeDesc"), 100);
    cboBillUOM = makeCombo(fraDetail, QStringLiteral("cboBillUOM"), false);
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 20);
    takeNumbersOnly(txtQty);
    txtUnitPrice = makeLineEdit(fraDetail, QStringLiteral("txtUnitPrice"), 20);
    takeNumbersOnly(txtUnitPrice);
    txtLineAmount = makeLineEdit(fraDetail, QStringLiteral("txtLineAmount"));
    txtLineGSTAmount = makeLineEdit(fraDetail, QStringLiteral("txtLineGSTAmount"), 20);
    takeNumbersOnly(txtLineGSTAmount);
    txtLineTotal = makeLineEdit(fraDetail, QStringLiteral("txtLineTotal"));
    txtGrandTotal = makeLineEdit(fraDetail, QStringLiteral("txtGrandTotal"));
    // These three show results: the amount and the total come from ComputePayableLine, the grand
    // total through setGrandTotal.
    for (QLineEdit *box : {txtLineAmount, txtLineTotal, txtGrandTotal})
        makeReadOnly(box);
    grdDetail = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdDetail"));
    auto *fields = new QGridLayout;
    addField(fields, 0, 0, QStringLiteral("Line #"), txtLineNo);
    addField(fields, 0, 1, QStringLiteral("Bill Code"), cboChargeCode);
    addField(fields, 0, 2, QStringLiteral("Description"), txtChargeDesc, 2);
    addField(fields, 1, 0, QStringLiteral("Unit of Measurement"), cboBillUOM);
    addField(fields, 1, 1, QStringLiteral("Quantity"), txtQty);
    addField(fields, 1, 2, QStringLiteral("Unit Price"), txtUnitPrice);
    addField(fields, 1, 3, QStringLiteral("Line Amount"), txtLineAmount);
    addField(fields, 2, 1, QStringLiteral("GST Amount"), txtLineGSTAmount);
    addField(fields, 2, 2, QStringLiteral("Line Total"), txtLineTotal);
    addField(fields, 2, 3, QStringLiteral("Grand Total"), txtGrandTotal);
    auto *layout = new QVBoxLayout(fraDetail);
    layout->addLayout(fields);
    layout->addWidget(grdDetail, 1);

    // textChanged also fires when code sets a box, so a row clicked in the grid gets its amount
    // and total this way too.
    for (QLineEdit *box : {txtQty, txtUnitPrice, txtLineGSTAmount})
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (!text.trimmed().isEmpty())
                ComputePayableLine();
        });
    QObject::connect(grdDetail, &FlexGrid::cellClicked, this, [this] { grdDetail_Click(); });
    grdDetail->loadsRowInto(fraDetail);
    // The lines list's current row is the line shown, none while a new line is.
    grdDetail->followShownRecord(0, txtLineNo);
    cboChargeCode->onDropDown = [this] { cboChargeCode_DropDown(); };
    // The first snapshot, taken with the boxes as built, so that lineUnsaved() starts out false.
    m_shownLine = lineEntries();
    // A bill code typed shows its description as the list's choice does.
    showTypedCodeName(cboChargeCode, txtChargeDesc,
                      {QStringLiteral("Bill Code"), [this](const QString &code) {
                           return Get_Trx_Code_Description(m_shell->company(), QStringLiteral("AP"), code);
                       }});
}

QWidget *PayableLinesPage::frame() const
{
    return fraDetail;
}

QWidget *PayableLinesPage::lineKey() const
{
    return txtLineNo;
}

void PayableLinesPage::setupGrid()
{
    Setup_Gridbox(QStringLiteral("ACCPAYABLEENTRY"), 2, grdDetail);
    Load_All_UOM_Combo(cboBillUOM);
    // Filling the unit list can change what its box shows, so the snapshot is taken again;
    // otherwise that change would count as typed.
    m_shownLine = lineEntries();
}

int PayableLinesPage::lineCount() const
{
    // Row 0 holds the titles, so 4 grid rows are 3 lines; a grid without rows still counts as 0,
    // not -1.
    return std::max(0, grdDetail->Rows() - 1);
}

void PayableLinesPage::clearGrid()
{
    grdDetail->setRows(1);
}

void PayableLinesPage::setGrandTotal(const QString &text)
{
    txtGrandTotal->setText(text);
}

void PayableLinesPage::lineShownAsStored()
{
    m_shownLine = lineEntries();
}

// Leaves the boxes ready for a new line: no line number, unit "EA", quantity 1. Setting the
// quantity runs ComputePayableLine, but the price is blank by then, so it writes nothing.
void PayableLinesPage::ClearPayableLine()
{
    txtLineNo->clear();
    cboChargeCode->setCurrentIndex(-1);
    cboChargeCode->setEditText(QString());
    txtChargeDesc->clear();
    Find_In_List(QStringLiteral("EA"), cboBillUOM);
    txtUnitPrice->clear();
    txtQty->setText(QStringLiteral("1"));
    txtLineAmount->clear();
    txtLineGSTAmount->clear();
    txtLineTotal->clear();
    // Taken last, so the preset unit and quantity belong to the snapshot and an untouched new line
    // does not count as unsaved.
    m_shownLine = lineEntries();
}

// The line number, amount and total are left out because the user cannot type them. Spaces around
// the code and the numbers are trimmed away and so make no edit; in the description they do.
QStringList PayableLinesPage::lineEntries() const
{
    return {cboChargeCode->currentText().trimmed(), txtChargeDesc->text(), cboBillUOM->currentText(),
            txtQty->text().trimmed(), txtUnitPrice->text().trimmed(), txtLineGSTAmount->text().trimmed()};
}

void PayableLinesPage::ComputePayableLine()
{
    const PayableLineFigures figures = computePayableLineFigures(txtQty->text(), txtUnitPrice->text(),
                                                                 txtLineGSTAmount->text(), m_shell->currency());
    // While a number is still incomplete the boxes keep the figures worked out before.
    if (!figures.ok)
        return;
    txtLineAmount->setText(figures.lineAmount);
    txtLineTotal->setText(figures.lineTotal);
}

void PayableLinesPage::grdDetail_Click()
{
    // Row 0 is the title row, so a click counts from row 1 on, in a grid of at least two rows.
    if (grdDetail->Rows() < 2 || grdDetail->Row() < 1)
        return;
    lastRow = Highlight_Grid_Row(lastRow, grdDetail);
    const int r = grdDetail->Row();
    const auto cell = [&](int c) { return grdDetail->TextMatrix(r, c); };
    txtLineNo->setText(cell(0));
    // The row's code is put into the list first, so that it can be chosen whether or not the list
    // already held it.
    cboChargeCode->insertItem(0, cell(1));
    cboChargeCode->setCurrentIndex(0);
    txtChargeDesc->setText(cell(2));
    // A unit missing from the list leaves none chosen, and SavePayableLine then asks for one.
    if (!Find_In_List(cell(3), cboBillUOM))
        cboBillUOM->setCurrentIndex(-1);
    txtUnitPrice->setText(cell(4));
    txtQty->setText(cell(5));
    // Column 6 is not read: the price, quantity and GST set here make the amount and total through
    // their change signals.
    txtLineGSTAmount->setText(cell(7));
    // Must follow the last box filled, or the row just shown would look like unsaved typing.
    m_shownLine = lineEntries();
}

void PayableLinesPage::cboChargeCode_DropDown()
{
    // The company's payable ("AP") codes, those starting with what is typed.
    Popup_Select(QStringLiteral("TRX_CODE"), cboChargeCode, m_shell->company(), QStringLiteral("AP"),
                 cboChargeCode->currentText(), txtChargeDesc);
}

void PayableLinesPage::SavePayableLine()
{
    // Without a bill code there is no line to save, and the call ends without a message.
    if (cboChargeCode->currentText().trimmed().isEmpty())
        return;
    // A closed payable takes line changes from level 50 upwards; the check comes before the box
    // checks, so a lower user is told this first.
    if (Current_Login()->AccessLvl < 50 && m_shell->status() == u"CLOSED") {
        titledBox(QStringLiteral("Order already processed. Amendment not allowed."), Msg::Information);
        return;
    }
    if (cboBillUOM->currentText().trimmed().isEmpty()) {
        refuseAt(cboBillUOM, QStringLiteral("Please specify UOM"), Msg::Information);
        return;
    }
    if (txtQty->text().trimmed().isEmpty()) {
        refuseAt(txtQty, QStringLiteral("Quantity cannot be zero"), Msg::Information);
        return;
    }
    if (txtUnitPrice->text().trimmed().isEmpty()) {
        refuseAt(txtUnitPrice, QStringLiteral("Please specify unit price"), Msg::Information);
        return;
    }
    if (!numberBoxesValid({txtQty, txtUnitPrice, txtLineGSTAmount}))
        return;
    // The figures are worked out afresh from the typed texts, because the amount and total boxes
    // hold money texts and not the exact values to be stored.
    const PayableLineFigures figures = computePayableLineFigures(txtQty->text(), txtUnitPrice->text(),
                                                                 txtLineGSTAmount->text(), m_shell->currency());
    Result_Protocol answer;
    // The arguments go by position: the unit price stands before the quantity here, the reverse of
    // computePayableLineFigures. The line number is blank unless a row was chosen.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_ap_detail_update"))
                      .arg(m_shell->company(), C)
                      .arg(m_shell->apReference(), C)
                      .arg(txtLineNo->text(), C)
                      .arg(cboChargeCode->currentText(), C)
                      .arg(txtChargeDesc->text(), C)
                      .arg(cboBillUOM->currentText(), C)
                      .arg(txtUnitPrice->text(), N)
                      .arg(txtQty->text(), N)
                      .arg(figures.amount.toVariant(), N)
                      .arg(txtLineGSTAmount->text(), N)
                      .arg(figures.total.toVariant(), N)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    // Without an answer the reload is skipped, since it would clear the boxes and lose what the
    // user typed.
    if (!answer.answered)
        return;
    if (answer.SQLstatus == 0)
        titledBox(answer.sqlmsg, Msg::Information);
    GetPayableLines();
    // A saved line is cleared: the next line starts in its bill code, not the
    // box the save was pressed in.
    if (answer.SQLstatus == 0)
        Set_Focus_Safe(cboChargeCode);
}

void PayableLinesPage::DeletePayableLine()
{
    // Without a chosen line nothing is deleted, and the user is told.
    if (!lineChosenToDelete(txtLineNo->text()))
        return;
    // The line is named by company, reference and line number; the list is read again afterwards
    // whatever the answer.
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_ap_detail_delete"))
                      .arg(m_shell->company(), C)
                      .arg(m_shell->apReference(), C)
                      .arg(txtLineNo->text(), C)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    if (answer.answered && answer.SQLstatus == 0)
        titledBox(answer.sqlmsg, Msg::Information);
    GetPayableLines();
}

void PayableLinesPage::GetPayableLines()
{
    // Remembered before the grid is emptied, since cutting it to its title row loses the scroll
    // position.
    const int top = grdDetail->TopRow();
    grdDetail->setRows(1);
    const QString sql = Procedure_Call_Text(QStringLiteral("acc_ap_detail_get"))
                            .arg(m_shell->company(), C)
                            .arg(m_shell->apReference(), C);
    const std::optional<ResultSet> rows = ExecuteSQL(sql);
    if (!rows || rows->rowCount() == 0) {
        // No line: the totals are those of a payable without lines.
        m_shell->showTotals(nullptr);
        m_shell->SetPayableButtons();
        ClearPayableLine();
        return;
    }
    m_shell->showTotals(&*rows);
    loadGridRows(grdDetail, rows);
    // The old position is taken up again if that row still exists: top row 12 is restored among 20
    // rows, but not when 10 are left.
    if (top > 1 && top < grdDetail->Rows())
        grdDetail->setTopRow(top);
    // Called once the grid is filled, so lineCount() already gives the new number of lines.
    m_shell->SetPayableButtons();
    ClearPayableLine();
}

} // namespace wms
