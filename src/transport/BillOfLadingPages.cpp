/*
 * Runs the package and charge tabs of a bill of lading, each a list of stored lines with boxes for
 * the one line in entry. Both pages ask the form for the bill number whenever they need it and
 * keep no copy. Clicking a row copies its cells into the boxes and keeps its line key; a blank key
 * stands for a new line, and a save sends the key either way. A completed save, and a confirmed
 * delete whatever its answer, ends in getRecord, which empties list, key and boxes before reading
 * again. Cells are read by position, so the column order matters.
 */
#include "transport/frmBillOfLading.h"

#include "transport/FreightFigures.h"

#include "core/NumberBox.h"
#include "core/LineChoice.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// The lines belong to the bill of lading read or saved last.
bool documentShown(const frmBillOfLading *form)
{
    // Save and delete call this before they look at their own boxes or key, so a missing bill
    // number is reported ahead of a wrong figure or an unchosen line.
    if (!form->billNo().isEmpty())
        return true;
    titledBox(QStringLiteral("Please save or find the bill of lading first."), Msg::Information);
    return false;
}

} // namespace

// ---- Packages ----

BillOfLadingPackagePage::BillOfLadingPackagePage(frmBillOfLading *form, QWidget *parent)
    : ScreenPage(QStringLiteral("DETAIL"), form)
    , m_form(form)
{
    fraDetail = makeFrame(parent, QStringLiteral("fraDetail"), QStringLiteral("Details"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    txtMark = makeNamed<QPlainTextEdit>(fraDetail, QStringLiteral("txtMark"));
    // A plain text editor has no length limit of its own, unlike a line edit, so the 255
    // characters have to be imposed separately here and on txtNumPack.
    limitTextLength(txtMark, 255);
    // Tab moves on to the next box; otherwise it would put a tab character into the marks that are
    // saved.
    txtMark->setTabChangesFocus(true);
    txtNumPack = makeNamed<QPlainTextEdit>(fraDetail, QStringLiteral("txtNumPack"));
    limitTextLength(txtNumPack, 255);
    txtNumPack->setTabChangesFocus(true);
    txtWeight = makeLineEdit(fraDetail, QStringLiteral("txtWeight"), 50);
    takeNumbersOnly(txtWeight);
    txtVolume = makeLineEdit(fraDetail, QStringLiteral("txtVolume"), 50);
    takeNumbersOnly(txtVolume);
    auto *fields = new QGridLayout;
    addField(fields, 0, 0, QStringLiteral("Marks / Containers / Seals"), txtMark);
    addField(fields, 0, 1, QStringLiteral("Numbers / Kind of Packages / Descriptions of Goods"), txtNumPack);
    addField(fields, 1, 0, QStringLiteral("Gross Weight (Kg)"), txtWeight);
    addField(fields, 1, 1, QStringLiteral("Volume (M3)"), txtVolume);
    auto *column = new QVBoxLayout(fraDetail);
    column->addWidget(Grid, 1);
    column->addLayout(fields);
    fraDetail->setVisible(false);
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(fraDetail);
    // The list's current row is the package line shown (its key kept from the
    // row clicked), none while a new line is.
    Grid->followShownRecord([this] { return Grid->rowOfKey(0, m_lineKey); }, {});
}

QWidget *BillOfLadingPackagePage::frame() const
{
    return fraDetail;
}

void BillOfLadingPackagePage::showPage()
{
    // Only the columns are laid out here; the lines themselves are read by getRecord.
    Setup_Gridbox(QStringLiteral("BILLLADGPACK"), 1, Grid);
}

void BillOfLadingPackagePage::emptyList()
{
    // Row 0 is the heading and stays. lastRow goes back to 0 with it, since the row highlighted
    // before no longer exists when the next click hands lastRow to Highlight_Grid_Row.
    Grid->setRows(1);
    lastRow = 0;
}

void BillOfLadingPackagePage::getRecord()
{
    // List and boxes are emptied before the bill number is tested, so a bill not yet saved shows
    // no lines left over from the one before.
    emptyList();
    clearRecord();
    if (m_form->billNo().isEmpty())
        return;
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("bill_lading_detail_get")).arg(m_form->billNo(), C));
}

void BillOfLadingPackagePage::clearRecord()
{
    // The key has to go first: followShownNow finds the current row through m_lineKey, and with
    // the old key still set it would look up the old line again.
    m_lineKey.clear();
    Grid->followShownNow();
    txtMark->clear();
    txtNumPack->clear();
    txtWeight->clear();
    txtVolume->clear();
}

void BillOfLadingPackagePage::saveRecord()
{
    // Both boxes must hold acceptable figures before anything is sent. A box from which numberText
    // gets no number is sent as an empty value of type N, not as a zero made up here.
    if (!documentShown(m_form) || !numberBoxesValid({txtWeight, txtVolume}))
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("bill_lading_detail_update"))
                      .arg(m_form->billNo(), C)
                      .arg(m_lineKey, C)
                      .arg(txtMark->toPlainText(), C)
                      .arg(txtNumPack->toPlainText(), C)
                      .arg(numberText(txtWeight->text()).value_or(QString()), N)
                      .arg(numberText(txtVolume->text()).value_or(QString()), N)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    // The list is read again only after a completed save. On a refusal the boxes and the key stay
    // as they are, so the user can correct the entry and save the same line again.
    if (answer.done())
        getRecord();
}

void BillOfLadingPackagePage::deleteRecord()
{
    if (!documentShown(m_form) || !lineChosenToDelete(m_lineKey))
        return;
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (askBox(QStringLiteral("Delete package line ") + m_lineKey + QStringLiteral("?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("bill_lading_detail_delete"))
                      .arg(m_form->billNo(), C)
                      .arg(m_lineKey, C)
                      .arg(signedOnUserId(), C),
                  true);
    // Runs whatever the procedure answered, so the list shows what the database now holds. It also
    // blanks the key, so another delete needs a new click on a row.
    getRecord();
}

void BillOfLadingPackagePage::Grid_Click()
{
    // With the heading alone Rows() is 1, and a click on the heading gives row 0; neither is a
    // package line.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    lastRow = Highlight_Grid_Row(lastRow, Grid);
    const int row = Grid->Row();
    // From here on a save updates this line instead of adding one. The key comes from column 0,
    // the same column that rowOfKey searches when the list follows the shown record.
    m_lineKey = Grid->TextMatrix(row, 0).trimmed();
    txtMark->setPlainText(Grid->TextMatrix(row, 1));
    txtNumPack->setPlainText(Grid->TextMatrix(row, 2));
    txtWeight->setText(numberShown(Grid->TextMatrix(row, 3)));
    txtVolume->setText(numberShown(Grid->TextMatrix(row, 4)));
    Grid->followShownNow();
}

// ---- Charges ----

BillOfLadingChargePage::BillOfLadingChargePage(frmBillOfLading *form, QWidget *parent)
    : ScreenPage(QStringLiteral("CHARGE"), form)
    , m_form(form)
{
    fraCharge = makeFrame(parent, QStringLiteral("fraCharge"), QStringLiteral("Freight and Charges"));
    // The boxes of this page follow the package page's pattern, with one addition: the amount is
    // worked out from revenue ton and rate while the user types.
    grdCharge = makeNamed<FlexGrid>(fraCharge, QStringLiteral("grdCharge"));
    txtFreightCharge = makeLineEdit(fraCharge, QStringLiteral("txtFreightCharge"), 50);
    txtRTon = makeLineEdit(fraCharge, QStringLiteral("txtRTon"), 20);
    takeNumbersOnly(txtRTon);
    txtRate = makeLineEdit(fraCharge, QStringLiteral("txtRate"), 20);
    takeNumbersOnly(txtRate);
    cboUOM = makeCombo(fraCharge, QStringLiteral("cboUOM"), false);
    txtAmount = makeLineEdit(fraCharge, QStringLiteral("txtAmount"), 30);
    takeNumbersOnly(txtAmount);
    // Each pair is the caption shown and the key stored, so P or C is what a save sends and what a
    // clicked row is matched against.
    tabPayMode = makeTabs(fraCharge, QStringLiteral("tabPayMode"),
                          {{QStringLiteral("Prepaid"), QStringLiteral("P")}, {QStringLiteral("Collect"), QStringLiteral("C")}});
    auto *fields = new QGridLayout;
    addField(fields, 0, 0, QStringLiteral("Freight and Charges"), txtFreightCharge);
    addField(fields, 1, 0, QStringLiteral("Revenue Ton"), txtRTon);
    addField(fields, 2, 0, QStringLiteral("Rate"), txtRate);
    addField(fields, 3, 0, QStringLiteral("UOM"), cboUOM);
    addField(fields, 4, 0, QStringLiteral("Amount"), txtAmount);
    addField(fields, 5, 0, QStringLiteral("Payment Mode"), tabPayMode);
    fields->setRowStretch(6, 1);
    auto *row = new QHBoxLayout(fraCharge);
    row->addWidget(grdCharge, 1);
    row->addLayout(fields);
    fraCharge->setVisible(false);
    connect(grdCharge, &FlexGrid::cellClicked, this, [this] { grdCharge_Click(); });
    grdCharge->loadsRowInto(fraCharge);
    // The list's current row is the charge line shown, none while a new line is.
    grdCharge->followShownRecord([this] { return grdCharge->rowOfKey(0, m_lineKey); }, {});
    // textChanged also fires when code sets the text, not just on typing. Loading or clearing a
    // line therefore recalculates the amount too, and the order in which those methods fill the
    // boxes matters.
    connect(txtRTon, &QLineEdit::textChanged, this, [this] { Compute_Amount(); });
    connect(txtRate, &QLineEdit::textChanged, this, [this] { Compute_Amount(); });
}

QWidget *BillOfLadingChargePage::frame() const
{
    return fraCharge;
}

void BillOfLadingChargePage::showPage()
{
    Setup_Gridbox(QStringLiteral("BILLLADGCHRG"), 1, grdCharge);
    Load_All_UOM_Combo(cboUOM);
}

void BillOfLadingChargePage::Compute_Amount()
{
    // Overwrites whatever the amount box holds. An amount typed by hand lasts until revenue ton or
    // rate changes again, and a save sends the box as it stands without recalculating.
    txtAmount->setText(transport::freightAmountText(txtRTon->text(), txtRate->text()));
}

void BillOfLadingChargePage::getRecord()
{
    grdCharge->setRows(1);
    lastRow = 0;
    clearRecord();
    if (m_form->billNo().isEmpty())
        return;
    // Reading and saving charges need the client beside the bill number; the delete further down
    // identifies the line by bill number and line key alone.
    Load_Grid(grdCharge, Procedure_Call_Text(QStringLiteral("bill_lading_charge_get"))
                             .arg(m_form->billNo(), C)
                             .arg(m_form->client(), C));
}

void BillOfLadingChargePage::clearRecord()
{
    m_lineKey.clear();
    grdCharge->followShownNow();
    txtFreightCharge->clear();
    txtRTon->clear();
    txtRate->clear();
    // Cleared last, because emptying revenue ton and rate above each runs Compute_Amount, which
    // writes to this box. The unit and the payment mode are not reset, so the next new line starts
    // with those of the line before.
    txtAmount->clear();
}

void BillOfLadingChargePage::saveRecord()
{
    // The amount is checked like the other two figures, since it can be typed over.
    if (!documentShown(m_form) || !numberBoxesValid({txtRTon, txtRate, txtAmount}))
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("bill_lading_charge_update"))
                      .arg(m_form->billNo(), C)
                      .arg(m_form->client(), C)
                      .arg(m_lineKey, C)
                      .arg(txtFreightCharge->text(), C)
                      .arg(numberText(txtRTon->text()).value_or(QString()), N)
                      .arg(numberText(txtRate->text()).value_or(QString()), N)
                      .arg(cboUOM->currentText(), C)
                      .arg(numberText(txtAmount->text()).value_or(QString()), N)
                      .arg(currentTabKey(tabPayMode), C)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    if (answer.done())
        getRecord();
}

void BillOfLadingChargePage::deleteRecord()
{
    if (!documentShown(m_form) || !lineChosenToDelete(m_lineKey))
        return;
    if (askBox(QStringLiteral("Delete charge line ") + m_lineKey + QStringLiteral("?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("bill_lading_charge_delete"))
                      .arg(m_form->billNo(), C)
                      .arg(m_lineKey, C)
                      .arg(signedOnUserId(), C),
                  true);
    getRecord();
}

void BillOfLadingChargePage::grdCharge_Click()
{
    if (grdCharge->Rows() < 2 || grdCharge->Row() < 1)
        return;
    lastRow = Highlight_Grid_Row(lastRow, grdCharge);
    const int row = grdCharge->Row();
    m_lineKey = grdCharge->TextMatrix(row, 0).trimmed();
    txtFreightCharge->setText(grdCharge->TextMatrix(row, 1));
    // Setting revenue ton and rate triggers Compute_Amount, so the amount from the row has to be
    // filled in after both. Put earlier, a stored 85.00 would be replaced by the product of the
    // two.
    txtRTon->setText(numberShown(grdCharge->TextMatrix(row, 2)));
    txtRate->setText(numberShown(grdCharge->TextMatrix(row, 3)));
    // A unit that is not in the list gives index -1, which leaves the combo without a choice
    // instead of keeping the unit of the line clicked before.
    cboUOM->setCurrentIndex(cboUOM->findText(grdCharge->TextMatrix(row, 4).trimmed()));
    // The line's own amount: prepaid or collect, whichever the row carries.
    txtAmount->setText(numberShown(grdCharge->TextMatrix(row, 5) + grdCharge->TextMatrix(row, 6)));
    // The key in column 7 selects the tab: C gives index 1, Collect. A blank or unknown key gives
    // a negative index and falls back to the first tab, Prepaid.
    const int tab = tabIndexOfKey(tabPayMode, grdCharge->TextMatrix(row, 7).trimmed());
    tabPayMode->setCurrentIndex(tab >= 0 ? tab : 0);
    grdCharge->followShownNow();
}

} // namespace wms
