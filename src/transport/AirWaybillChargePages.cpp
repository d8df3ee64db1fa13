// The rating lines, the charges summary and the other charges of an air
// waybill: the Details, Charges and Other Charges tabs.
#include "transport/AirWaybillPages.h"
#include "transport/TransportOrderFigures.h"
#include "transport/frmAWB.h"

#include "core/NumberBox.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <tuple>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// The keys P and C are what the saves send through currentTabKey and what selectTabOfKey looks for
// in a grid row, so they must match the stored pay modes; PPD and COL are only captions.
QTabBar *makePayModeTabs(QWidget *parent, const QString &name)
{
    QTabBar *tabs = makeTabs(parent, name, {});
    addKeyedTab(tabs, QStringLiteral("PPD"), QStringLiteral("P"), QStringLiteral("Prepaid"));
    addKeyedTab(tabs, QStringLiteral("COL"), QStringLiteral("C"), QStringLiteral("Collect"));
    return tabs;
}

// Selects the tab whose key a row holds; the first when none has it.
void selectTabOfKey(QTabBar *tabs, const QString &key)
{
    // Find_Tab counts from 1 and QTabBar from 0: a key found in the second tab gives 2 and selects
    // index 1. The trim lets a padded column value match.
    tabs->setCurrentIndex(Find_Tab(key.trimmed(), tabs) - 1);
}

// Only aligns the text and limits its length. It does not keep letters out: a box that needs this
// also calls takeNumbersOnly, and the saves check the numbers again.
QLineEdit *makeAmount(QWidget *parent, const QString &name)
{
    QLineEdit *box = makeLineEdit(parent, name, 20);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Fills a line grid with the waybill's rows of a read, from its title row.
void loadKeyGrid(frmAWB *shell, FlexGrid *grid, int &lastRow, const QString &procedure)
{
    // The old rows go before the key is tested, so without a key the grid shows no lines of the
    // waybill before. lastRow is zeroed with them because the row it pointed to no longer exists.
    grid->setRows(1);
    lastRow = 0;
    if (shell->hasKey())
        Load_Grid(grid, shell->keyCall(procedure));
}

// A grid row's line key, or none when the grid holds only its title row.
bool clickedRow(FlexGrid *grid, int &lastRow)
{
    if (grid->Rows() < 2 || grid->Row() < 1)
        return false;
    // Reached for a real row only, so a click on the title row leaves both the highlight and
    // lastRow alone.
    lastRow = Highlight_Grid_Row(lastRow, grid);
    return true;
}
} // namespace

// Details ------------------------------------------------------------------------

AirWaybillLinesPage::AirWaybillLinesPage(frmAWB *shell)
    : ScreenPage(QStringLiteral("DETAIL"), shell)
    , m_shell(shell)
{
    fraDetail = makeFrame(shell, QStringLiteral("fraDetail"), QStringLiteral("Details"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 12);
    takeNumbersOnly(txtQty);
    txtGrossWeight = makeLineEdit(fraDetail, QStringLiteral("txtGrossWeight"), 15);
    takeNumbersOnly(txtGrossWeight);
    txtUOM = makeLineEdit(fraDetail, QStringLiteral("txtUOM"), 2);
    upperCaseTyping(txtUOM);
    txtRateClass = makeLineEdit(fraDetail, QStringLiteral("txtRateClass"), 1);
    upperCaseTyping(txtRateClass);
    txtItemNo = makeLineEdit(fraDetail, QStringLiteral("txtItemNo"), 20);
    txtChargeWeight = makeLineEdit(fraDetail, QStringLiteral("txtChargeWeight"), 15);
    takeNumbersOnly(txtChargeWeight);
    txtRate = makeLineEdit(fraDetail, QStringLiteral("txtRate"), 15);
    takeNumbersOnly(txtRate);
    // Read-only because it is worked out from the charge weight and the rate, or taken from the
    // row clicked. The save does not send it.
    txtTotal = makeLineEdit(fraDetail, QStringLiteral("txtTotal"));
    makeReadOnly(txtTotal);
    txtNatureOfGoods = makeNamed<QPlainTextEdit>(fraDetail, QStringLiteral("txtNatureOfGoods"));
    txtNatureOfGoods->setTabChangesFocus(true);
    txtNatureOfGoods->setMaximumHeight(64);
    limitTextLength(txtNatureOfGoods, 255);
    tabWgtPayMode = makePayModeTabs(fraDetail, QStringLiteral("tabWgtPayMode"));

    auto *entry = new QGridLayout;
    addField(entry, 0, 0, QStringLiteral("Pcs"), txtQty);
    addField(entry, 0, 1, QStringLiteral("Gross Weight"), txtGrossWeight);
    addField(entry, 0, 2, QStringLiteral("Kg/Lb"), txtUOM);
    addField(entry, 0, 3, QStringLiteral("R Cls"), txtRateClass);
    addField(entry, 1, 0, QStringLiteral("Commodity"), txtItemNo);
    addField(entry, 1, 1, QStringLiteral("Charge Weight"), txtChargeWeight);
    addField(entry, 1, 2, QStringLiteral("Rate / Charge"), txtRate);
    addField(entry, 1, 3, QStringLiteral("Total"), txtTotal);
    addField(entry, 2, 0, QStringLiteral("Nature and Quantity of Goods ( Dimensions or Volume)"), txtNatureOfGoods, 3);
    addField(entry, 2, 3, QStringLiteral("Pay Mode"), tabWgtPayMode);
    auto *layout = new QVBoxLayout(fraDetail);
    layout->addWidget(Grid, 1);
    layout->addLayout(entry);
    wrapCaptionOf(txtNatureOfGoods);

    // Either box recomputes the total: a weight of 12.5 at a rate of 4 gives a product of 50.
    // textChanged also fires when code sets the text, so filling or clearing these boxes runs this
    // too.
    for (QLineEdit *box : {txtChargeWeight, txtRate})
        QObject::connect(box, &QLineEdit::textChanged, this, [this] {
            txtTotal->setText(transport::decimalProductText(txtChargeWeight->text(), txtRate->text()));
        });
    QObject::connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The list's current row is the line shown (its number kept from the row
    // clicked), none while a new line is.
    Grid->followShownRecord([this] { return Grid->rowOfKey(0, lineNo()); }, {txtQty});
}

QWidget *AirWaybillLinesPage::frame() const
{
    return fraDetail;
}

void AirWaybillLinesPage::setupGrid()
{
    Setup_Gridbox(QStringLiteral("AWBLINE"), 0, Grid);
}

QString AirWaybillLinesPage::lineNo() const
{
    // The line number has no box of its own and travels as the tag of txtQty. An empty tag means
    // that the entry is a new line.
    return Tag(txtQty);
}

void AirWaybillLinesPage::Load_AWB_Lines()
{
    loadKeyGrid(m_shell, Grid, m_lastRow, QStringLiteral("airwaybill_detail_get"));
}

void AirWaybillLinesPage::Grid_Click()
{
    if (!clickedRow(Grid, m_lastRow))
        return;
    const int row = Grid->Row();
    // Set before the boxes are filled, so that lineNo() already names this row when their change
    // signals arrive.
    setTag(txtQty, Grid->TextMatrix(row, 0));
    QLineEdit *boxes[] = {txtQty, txtGrossWeight, txtUOM, txtRateClass, txtItemNo, txtChargeWeight, txtRate, txtTotal};
    // Column 0 is the line number, so column n goes to boxes[n - 1]: column 6, the charge weight,
    // fills boxes[5]. The order of the array must follow the grid's columns, with the goods text
    // and the pay mode after them in columns 9 and 10.
    for (int col = 1; col <= 8; ++col)
        boxes[col - 1]->setText(Grid->TextMatrix(row, col));
    // The row's own total, after the one its weight and rate give.
    txtTotal->setText(Grid->TextMatrix(row, 8));
    txtNatureOfGoods->setPlainText(Grid->TextMatrix(row, 9));
    selectTabOfKey(tabWgtPayMode, Grid->TextMatrix(row, 10));
    // Asked for explicitly because the row to follow comes from the tag, and two lines with the
    // same number of pieces would leave the text of txtQty unchanged.
    Grid->followShownNow();
}

void AirWaybillLinesPage::Save_AWB_Line()
{
    // Nothing is sent while one of the number boxes is invalid, and the entry stays as typed.
    if (!numberBoxesValid({txtQty, txtGrossWeight, txtChargeWeight, txtRate}))
        return;
    Result_Protocol answer;
    // The arguments go by position, after those keyCall puts in, so their order has to match the
    // procedure. The line number goes first and is empty for a new line.
    Run_Procedure(m_shell->keyCall(QStringLiteral("airwaybill_detail_update"))
                      .arg(lineNo(), N)
                      .arg(txtQty, N)
                      .arg(txtGrossWeight, N)
                      .arg(txtUOM, C)
                      .arg(txtRateClass, C)
                      .arg(txtItemNo, C)
                      .arg(txtChargeWeight, N)
                      .arg(txtRate, N)
                      .arg(txtNatureOfGoods, C)
                      .arg(currentTabKey(tabWgtPayMode), C)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    // On a refusal the method stops here, so the entry and its line number remain for another try.
    if (!answer.done(true))
        return;
    // A saved line leaves the entry, so that the next Save adds a new line
    // instead of the same one again.
    Load_AWB_Lines();
    Clear_AWB_Line();
}

void AirWaybillLinesPage::Delete_AWB_Line()
{
    // A new line has no number yet, so there is nothing stored to delete.
    if (lineNo().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select a line to delete."), Msg::Critical);
        return;
    }
    Result_Protocol answer;
    Run_Procedure(m_shell->keyCall(QStringLiteral("airwaybill_detail_delete"))
                      .arg(lineNo(), N)
                      .arg(signedOnUserId(), C),
                  false, &answer);
    // Reloaded whatever the answer, so the list shows what is stored now. The entry is cleared
    // only after a successful delete.
    Load_AWB_Lines();
    if (answer.done(true))
        Clear_AWB_Line();
}

void AirWaybillLinesPage::Clear_AWB_Line()
{
    // The tag goes first: followShownNow asks lineNo() for the row, and with the tag empty the
    // list no longer points at a line. The next save then counts as a new line.
    setTag(txtQty, QString());
    Grid->followShownNow();
    // txtTotal must stay last. Clearing the weight and the rate recomputes the total, which would
    // put a text back into a box emptied earlier. The pay mode tab is left alone, so the next line
    // starts with the mode last shown.
    for (QLineEdit *box : {txtQty, txtGrossWeight, txtUOM, txtRateClass, txtItemNo, txtChargeWeight, txtRate, txtTotal})
        box->clear();
    txtNatureOfGoods->clear();
}

// Charges ------------------------------------------------------------------------

AirWaybillChargesPage::AirWaybillChargesPage(frmAWB *shell, QGroupBox *executionFrame)
    : ScreenPage(QStringLiteral("CHARGE"), shell)
    , m_shell(shell)
{
    fraCharge = makeFrame(shell, QStringLiteral("fraCharge"), QStringLiteral("Charges"));
    txtWeightChargePPD = makeAmount(fraCharge, QStringLiteral("txtWeightChargePPD"));
    txtWeightChargeCOL = makeAmount(fraCharge, QStringLiteral("txtWeightChargeCOL"));
    txtValuationChargePPD = makeAmount(fraCharge, QStringLiteral("txtValuationChargePPD"));
    txtValuationChargeCOL = makeAmount(fraCharge, QStringLiteral("txtValuationChargeCOL"));
    txtTaxPPD = makeAmount(fraCharge, QStringLiteral("txtTaxPPD"));
    txtTaxCOL = makeAmount(fraCharge, QStringLiteral("txtTaxCOL"));
    txtOtherChargeAgentPPD = makeAmount(fraCharge, QStringLiteral("txtOtherChargeAgentPPD"));
    txtOtherChargeAgentCOL = makeAmount(fraCharge, QStringLiteral("txtOtherChargeAgentCOL"));
    txtOtherChargeCarrierPPD = makeAmount(fraCharge, QStringLiteral("txtOtherChargeCarrierPPD"));
    txtOtherChargeCarrierCOL = makeAmount(fraCharge, QStringLiteral("txtOtherChargeCarrierCOL"));
    txtTotalPrepaid = makeAmount(fraCharge, QStringLiteral("txtTotalPrepaid"));
    txtTotalCollect = makeAmount(fraCharge, QStringLiteral("txtTotalCollect"));
    // The totals come from computeTotal or from the database and are not typed.
    makeReadOnly(txtTotalPrepaid);
    makeReadOnly(txtTotalCollect);
    txtEtcCharge = makeNamed<QPlainTextEdit>(fraCharge, QStringLiteral("txtEtcCharge"));
    // This text comes from the database and is not edited here; only txtEtcCharge2 takes typing
    // and is saved.
    txtEtcCharge->setReadOnly(true);
    txtEtcCharge2 = makeNamed<QPlainTextEdit>(fraCharge, QStringLiteral("txtEtcCharge2"));
    for (QPlainTextEdit *text : {txtEtcCharge, txtEtcCharge2}) {
        text->setTabChangesFocus(true);
        text->setMaximumHeight(48);
    }

    auto *g = new QGridLayout(fraCharge);
    g->addWidget(makeLabel(fraCharge, QStringLiteral("Prepaid")), 0, 1);
    g->addWidget(makeLabel(fraCharge, QStringLiteral("Collect")), 0, 2);
    const QList<std::tuple<QString, QLineEdit *, QLineEdit *>> rows = {
        {QStringLiteral("Weight Charge"), txtWeightChargePPD, txtWeightChargeCOL},
        {QStringLiteral("Valuation Charge"), txtValuationChargePPD, txtValuationChargeCOL},
        {QStringLiteral("Tax"), txtTaxPPD, txtTaxCOL},
        {QStringLiteral("Total Other Charges DUE Agent"), txtOtherChargeAgentPPD, txtOtherChargeAgentCOL},
        {QStringLiteral("Total Other Charges DUE Carrier"), txtOtherChargeCarrierPPD, txtOtherChargeCarrierCOL}};
    // The captions take row 0, so the five charges fill rows 1 to 5 and r ends at 6. The two
    // totals below then go to rows 6 and 7.
    int r = 1;
    for (const auto &[caption, prepaid, collect] : rows) {
        g->addWidget(makeLabel(fraCharge, caption), r, 0);
        g->addWidget(prepaid, r, 1);
        g->addWidget(collect, r, 2);
        ++r;
    }
    g->addWidget(makeLabel(fraCharge, QStringLiteral("Total Prepaid")), r, 0);
    g->addWidget(txtTotalPrepaid, r, 1);
    g->addWidget(makeLabel(fraCharge, QStringLiteral("Total Collect")), r + 1, 0);
    g->addWidget(txtTotalCollect, r + 1, 2);
    g->addWidget(makeLabel(fraCharge, QStringLiteral("Other Charges")), 0, 3);
    g->addWidget(txtEtcCharge, 1, 3, 2, 1);
    g->addWidget(txtEtcCharge2, 3, 3, 2, 1);
    // Starts at row 5 because the two texts above it span rows 1 to 2 and 3 to 4, and covers rows
    // 5 to 7 beside the last charge and the totals.
    g->addWidget(executionFrame, 5, 3, 3, 1);
    executionFrame->setParent(fraCharge);

    // One binding serves loading, saving and clearing. Each box bound here is also sent as an
    // argument of airwaybill_charge_update, so an addition changes that call too. Only a QLineEdit
    // may be bound, because the save and the clearing cast the controls to it without a check.
    m_amounts.bind(txtWeightChargePPD, QStringLiteral("weight_charge_ppd"))
        .bind(txtWeightChargeCOL, QStringLiteral("weight_charge_col"))
        .bind(txtValuationChargePPD, QStringLiteral("valuation_charge_ppd"))
        .bind(txtValuationChargeCOL, QStringLiteral("valuation_charge_col"))
        .bind(txtTaxPPD, QStringLiteral("tax_ppd"))
        .bind(txtTaxCOL, QStringLiteral("tax_col"))
        .bind(txtOtherChargeAgentPPD, QStringLiteral("etc_agent_charge_ppd"))
        .bind(txtOtherChargeAgentCOL, QStringLiteral("etc_agent_charge_col"))
        .bind(txtOtherChargeCarrierPPD, QStringLiteral("etc_carrier_charge_ppd"))
        .bind(txtOtherChargeCarrierCOL, QStringLiteral("etc_carrier_charge_col"));

    // Each side has its own five boxes, so a change in a prepaid amount leaves the collect total
    // alone.
    for (QLineEdit *box : {txtWeightChargePPD, txtValuationChargePPD, txtTaxPPD, txtOtherChargeAgentPPD,
                           txtOtherChargeCarrierPPD})
        QObject::connect(box, &QLineEdit::textChanged, this, [this] { computeTotal(true); });
    for (QLineEdit *box : {txtWeightChargeCOL, txtValuationChargeCOL, txtTaxCOL, txtOtherChargeAgentCOL,
                           txtOtherChargeCarrierCOL})
        QObject::connect(box, &QLineEdit::textChanged, this, [this] { computeTotal(false); });
    // Typing into the second text stops at what the first leaves of 255.
    auto accepted = std::make_shared<QString>();
    // The last accepted text is held through a shared pointer, which the handler's copy keeps
    // alive after the constructor returns.
    QObject::connect(txtEtcCharge2, &QPlainTextEdit::textChanged, this, [this, accepted] {
        const QString text = txtEtcCharge2->toPlainText();
        // With 200 characters in the first text, 55 are allowed here, and typing a 56th brings the
        // last accepted text back. A paste that is too long is refused whole, not cut to fit.
        // setPlainText leaves no undo history, so a text loaded by code is accepted at any length.
        if (text.size() <= allowedSecondText() || !txtEtcCharge2->document()->isUndoAvailable()) {
            *accepted = text;
            return;
        }
        // Without the block, putting the old text back would call this handler again.
        const QSignalBlocker block(txtEtcCharge2);
        txtEtcCharge2->setPlainText(*accepted);
        // setPlainText moves the cursor to the start, which would send the next typed character
        // there.
        txtEtcCharge2->moveCursor(QTextCursor::End);
    });
    // A change in the first text only renews the tip. The second text is measured against the new
    // room at its own next change.
    QObject::connect(txtEtcCharge, &QPlainTextEdit::textChanged, this, [this] { limitSecondText(); });
    limitSecondText();
}

QWidget *AirWaybillChargesPage::frame() const
{
    return fraCharge;
}

void AirWaybillChargesPage::setEditable(bool editable)
{
    // Qt disables child widgets along with their parent, so this also covers the execution frame
    // placed inside the charges frame.
    fraCharge->setEnabled(editable);
}

QString AirWaybillChargesPage::totalPrepaid() const
{
    return txtTotalPrepaid->text();
}

QString AirWaybillChargesPage::totalCollect() const
{
    return txtTotalCollect->text();
}

void AirWaybillChargesPage::computeTotal(bool prepaid)
{
    // While a waybill loads, the amounts change one at a time. Summing at each step would show
    // totals of a mix of old and new amounts, and the database's totals follow anyway.
    if (m_loading)
        return;
    if (prepaid)
        txtTotalPrepaid->setText(transport::decimalSumText({txtWeightChargePPD->text(), txtValuationChargePPD->text(),
                                                            txtTaxPPD->text(), txtOtherChargeAgentPPD->text(),
                                                            txtOtherChargeCarrierPPD->text()}));
    else
        txtTotalCollect->setText(transport::decimalSumText({txtWeightChargeCOL->text(), txtValuationChargeCOL->text(),
                                                            txtTaxCOL->text(), txtOtherChargeAgentCOL->text(),
                                                            txtOtherChargeCarrierCOL->text()}));
}

// The two other-charges texts hold 255 characters together: the second takes
// what the first (the database's) leaves.
int AirWaybillChargesPage::allowedSecondText() const
{
    // Never below zero: a first text of 300 characters gives 0, not -45.
    return std::max(0, 255 - static_cast<int>(txtEtcCharge->toPlainText().size()));
}

void AirWaybillChargesPage::limitSecondText()
{
    // Only tells the user the room left, 255 at first. The limit itself is kept by the textChanged
    // handler set up in the constructor.
    txtEtcCharge2->setToolTip(Translate(QStringLiteral("Maximum characters = ")) + QString::number(allowedSecondText()));
}

void AirWaybillChargesPage::Load_AWB_Charges()
{
    // Without a key nothing is read, and the boxes keep what they show.
    if (!m_shell->hasKey())
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(m_shell->keyCall(QStringLiteral("airwaybill_charge_get")));
    // A failed read and an empty one are treated alike: both leave the page blank.
    if (!rows || rows->isEmpty()) {
        // A waybill without charges shows none of the waybill before, which a
        // save would store under this one.
        m_loading = true;
        Clear_AWB_Charges();
        txtEtcCharge->clear();
        txtEtcCharge2->clear();
        m_loading = false;
        return;
    }
    m_loading = true;
    // Loaded under the flag, so the totals set below stay as the database gave them until an
    // amount is edited. From then on that side shows the sum of its boxes.
    m_amounts.load(*rows);
    m_loading = false;
    // The database's totals.
    txtTotalPrepaid->setText(numberShown(rows->value(0, u"total_ppd")));
    txtTotalCollect->setText(numberShown(rows->value(0, u"total_col")));
    // The first text goes in before the second, so that the room for the second is already
    // measured against this waybill's text.
    txtEtcCharge->setPlainText(rows->text(0, u"other_charge"));
    txtEtcCharge2->setPlainText(rows->text(0, u"other_charge2"));
}

bool AirWaybillChargesPage::Save_AWB_Charges(Result_Protocol *answer)
{
    QList<QLineEdit *> amounts;
    for (QWidget *control : m_amounts.controls())
        amounts << static_cast<QLineEdit *>(control);
    // Checked one by one, so the method stops at the first bad box. The false then comes without a
    // call to the procedure, and answer is left as the caller passed it.
    for (QLineEdit *box : amounts)
        if (!numberBoxesValid({box}))
            return false;
    Procedure_Call_Text call = m_shell->keyCall(QStringLiteral("airwaybill_charge_update"));
    for (QLineEdit *box : amounts)
        call.arg(box, N);
    // Only the second text is sent. The first one and the two totals belong to the database and
    // come back with the next load.
    call.arg(txtEtcCharge2->toPlainText(), C).arg(signedOnUserId(), C);
    return Run_Procedure(call, true, answer);
}

void AirWaybillChargesPage::Clear_AWB_Charges()
{
    // The two other-charges texts are not touched here; Load_AWB_Charges empties them itself when
    // there is nothing to show.
    for (QWidget *control : m_amounts.controls())
        static_cast<QLineEdit *>(control)->clear();
    // Cleared after the amounts, because outside a load each emptied amount recomputes its total
    // and would fill these boxes again.
    txtTotalPrepaid->clear();
    txtTotalCollect->clear();
}

// Other charges ------------------------------------------------------------------

AirWaybillOthersPage::AirWaybillOthersPage(frmAWB *shell)
    : ScreenPage(QStringLiteral("OTHER"), shell)
    , m_shell(shell)
{
    fraOthers = makeFrame(shell, QStringLiteral("fraOthers"), QStringLiteral("Other Charges"));
    grdOthers = makeNamed<FlexGrid>(fraOthers, QStringLiteral("grdOthers"));
    txtLine = makeLineEdit(fraOthers, QStringLiteral("txtLine"));
    takeNumbersOnly(txtLine);
    // The line number comes only from a clicked row, so the user cannot point a save or a delete
    // at another line by typing.
    makeReadOnly(txtLine);
    cboTrxCode = makeCombo(fraOthers, QStringLiteral("cboTrxCode"));
    upperCaseTyping(cboTrxCode);
    limitTextLength(cboTrxCode, 10);
    txtAmount = makeAmount(fraOthers, QStringLiteral("txtAmount"));
    takeNumbersOnly(txtAmount);
    tabEtcPayMode = makePayModeTabs(fraOthers, QStringLiteral("tabEtcPayMode"));
    tabDueTo = makeTabs(fraOthers, QStringLiteral("tabDueTo"), {});
    // The key C means Carrier here but Collect in the pay mode tabs. The two are told apart only
    // by their place among the arguments and the grid columns.
    addKeyedTab(tabDueTo, QStringLiteral("Agent"), QStringLiteral("A"));
    addKeyedTab(tabDueTo, QStringLiteral("Carrier"), QStringLiteral("C"));

    auto *entry = new QGridLayout;
    addField(entry, 0, 0, QStringLiteral("Line"), txtLine);
    addField(entry, 0, 1, QStringLiteral("Charge Code"), cboTrxCode);
    addField(entry, 0, 2, QStringLiteral("Amount"), txtAmount);
    addField(entry, 1, 0, QStringLiteral("Pay Mode"), tabEtcPayMode);
    addField(entry, 1, 1, QStringLiteral("Due"), tabDueTo);
    auto *layout = new QVBoxLayout(fraOthers);
    layout->addWidget(grdOthers, 1);
    layout->addLayout(entry);

    QObject::connect(grdOthers, &FlexGrid::cellClicked, this, [this] { grdOthers_Click(); });
    // The list's current row is the record shown (txtLine), none while none is.
    grdOthers->followShownRecord(0, txtLine);
}

QWidget *AirWaybillOthersPage::frame() const
{
    return fraOthers;
}

QWidget *AirWaybillOthersPage::lineKey() const
{
    return txtLine;
}

void AirWaybillOthersPage::setupGrid()
{
    Setup_Gridbox(QStringLiteral("AWBETC"), 0, grdOthers);
}

void AirWaybillOthersPage::Load_AWB_Other_Charges()
{
    loadKeyGrid(m_shell, grdOthers, m_lastRow, QStringLiteral("airwaybill_etc_charge_get"));
}

void AirWaybillOthersPage::grdOthers_Click()
{
    if (!clickedRow(grdOthers, m_lastRow))
        return;
    const int row = grdOthers->Row();
    // This box is what the grid follows for its current row, so setting it also marks the charge
    // shown.
    txtLine->setText(grdOthers->TextMatrix(row, 0));
    // Puts the row's code into the combo without needing its list loaded; the save takes the code
    // back from currentText.
    setOnlyItem(cboTrxCode, grdOthers->TextMatrix(row, 1));
    txtAmount->setText(grdOthers->TextMatrix(row, 2));
    selectTabOfKey(tabEtcPayMode, grdOthers->TextMatrix(row, 3));
    selectTabOfKey(tabDueTo, grdOthers->TextMatrix(row, 4));
}

void AirWaybillOthersPage::Save_AWB_Other_Charge()
{
    // The amount is the one number typed on this page; the line number is read-only.
    if (!numberBoxesValid({txtAmount}))
        return;
    Result_Protocol answer;
    // The procedure takes its arguments by position. After a Clear txtLine is empty, so the call
    // carries no line number.
    Run_Procedure(m_shell->keyCall(QStringLiteral("airwaybill_etc_charge_update"))
                      .arg(txtLine, N)
                      .arg(cboTrxCode->currentText(), C)
                      .arg(txtAmount, N)
                      .arg(currentTabKey(tabEtcPayMode), C)
                      .arg(currentTabKey(tabDueTo), C)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    // The entry is emptied only on success; after a refusal the typed charge stays so that it can
    // be corrected.
    if (answer.done(true)) {
        Load_AWB_Other_Charges();
        Clear_AWB_Other_Charge();
    }
    // The totals due agent and carrier and the printed text as now stored.
    m_shell->chargesPage()->Load_AWB_Charges();
}

void AirWaybillOthersPage::Delete_AWB_Other_Charge()
{
    // txtLine is filled by a click on a row, so an empty box means that no stored charge is
    // chosen.
    if (txtLine->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select a line to delete."), Msg::Critical);
        return;
    }
    Result_Protocol answer;
    Run_Procedure(m_shell->keyCall(QStringLiteral("airwaybill_etc_charge_delete"))
                      .arg(txtLine, N)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    if (answer.done(true)) {
        Load_AWB_Other_Charges();
        Clear_AWB_Other_Charge();
    }
    // Removing a charge changes the totals due agent and carrier as saving one does, so the
    // Charges tab is read again here as well.
    m_shell->chargesPage()->Load_AWB_Charges();
}

void AirWaybillOthersPage::Clear_AWB_Other_Charge()
{
    // Emptying the line number releases the list's current row. Both tab bars keep their choice,
    // so several charges with the same pay mode and payee can be entered in a row.
    txtLine->clear();
    emptyCombo(cboTrxCode);
    txtAmount->clear();
}

} // namespace wms
