/*
 * Edits the rate tiers of one quotation line, by grade and order type, reading and storing them
 * through database procedures. Company, client and quotation number come from the form, and line
 * number, bill code and service type from the lines page, so both must be current before a load or
 * save. Choosing a grade clears the fields, then rebuilds the tier-from list and the grid;
 * clicking a grid row copies it into the fields, and a successful save reloads both. Unit rate and
 * fixed amount shut each other out through their change handlers, which makes the order of filling
 * the fields matter.
 */
#include "finance/QuotationRatesPage.h"

#include "finance/QuotationLinesPage.h"
#include "finance/frmK7VBillingSetup.h"

#include "core/NumberBox.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Decimal.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace wms {

using TypeCode::C;

namespace {

// Upper bound written for a tier that has no further entry above it. It is kept as text because it
// goes straight into txtTierTo.
const QString kOpenEnd = QStringLiteral("99999999");

} // namespace

QuotationRatesPage::QuotationRatesPage(frmK7VBillingSetup *form)
    : ScreenPage(QStringLiteral("RATE"), form)
    , m_form(form)
{
    fraRate = makeFrame(form, QStringLiteral("fraRate"), QStringLiteral("Billable Services Rate"));
    grdRate = makeNamed<FlexGrid>(fraRate, QStringLiteral("grdRate"));
    cboGrade = makeCombo(fraRate, QStringLiteral("cboGrade"), false,
                         QStringLiteral("Ensure all active grade types are defined even if rates are same"));
    cboOrderType = makeCombo(fraRate, QStringLiteral("cboOrderType"), false,
                             QStringLiteral("If assignedm ensure all active order types must be defined."));
    cboTierFr = makeCombo(fraRate, QStringLiteral("cboTierFr"), false);
    txtTierTo = makeLineEdit(fraRate, QStringLiteral("txtTierTo"), 8);
    takeNumbersOnly(txtTierTo);
    txtUnitRate = makeLineEdit(fraRate, QStringLiteral("txtUnitRate"), 15);
    takeNumbersOnly(txtUnitRate);
    txtFixedAmount = makeLineEdit(fraRate, QStringLiteral("txtFixedAmount"), 15);
    takeNumbersOnly(txtFixedAmount);
    txtPercent = makeLineEdit(fraRate, QStringLiteral("txtPercent"), 8);
    takeNumbersOnly(txtPercent);
    cboPriceType = makeCombo(fraRate, QStringLiteral("cboPriceType"), false);
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Grade Type"), cboGrade);
    addField(g, 0, 1, QStringLiteral("Order Type"), cboOrderType);
    addField(g, 1, 0, QStringLiteral("Tier Greater Than"), cboTierFr);
    addField(g, 1, 1, QStringLiteral("Tier To"), txtTierTo);
    addField(g, 2, 0, QStringLiteral("Unit Rate"), txtUnitRate);
    addField(g, 2, 1, QStringLiteral("Fixed Amount"), txtFixedAmount);
    addField(g, 3, 0, QStringLiteral("Percent of Price"), txtPercent);
    addField(g, 3, 1, QStringLiteral("Price Type"), cboPriceType);
    auto *v = new QVBoxLayout(fraRate);
    v->addWidget(grdRate, 1);
    v->addLayout(g);

    connect(grdRate, &FlexGrid::cellClicked, this, [this] { grdRate_Click(); });

    grdRate->loadsRowInto(fraRate);
    // An index of -1 means no grade is selected; without the test the reload would query with a
    // blank grade.
    connect(cboGrade, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            cboGrade_Click();
    });
    // textChanged also fires when code changes the text, so grdRate_Click and Clear_Rate_Tier set
    // off these two rules just as typing does.
    connect(txtUnitRate, &QLineEdit::textChanged, this, [this] { txtUnitRate_Change(); });
    connect(txtFixedAmount, &QLineEdit::textChanged, this, [this] { txtFixedAmount_Change(); });
    onFocusOut(cboTierFr, [this] { cboTierFr_LostFocus(); });
    onFocusIn(txtUnitRate, [this] { tierToOpenEnd(); });
    onFocusIn(txtFixedAmount, [this] { tierToOpenEnd(); });
    onFocusOut(txtUnitRate, [this] { txtUnitRate_LostFocus(); });
    cboOrderType->onDropDown = [this] {
        auto *lines = m_form->linesPage();
        // The warehouse task and billing method of the line shown are passed to the popup. When it
        // returns false, the grid is reloaded only if the focus can go back to the list.
        if (!Popup_Select_Row(QStringLiteral("ORDER_TYPE"), cboOrderType, {QString(), lines->whseTask(), lines->billingMethod()}))
            if (!Set_Focus_Safe(cboOrderType))
                return;
        Load_Rate_Grid();
    };
}

QWidget *QuotationRatesPage::frame() const { return fraRate; }

void QuotationRatesPage::showPage() { Setup_Gridbox(QStringLiteral("BILLSETUPRATE"), 1, grdRate); }

void QuotationRatesPage::loadChoices()
{
    {
        // Filling the list changes its index, which would run cboGrade_Click and its database
        // calls; the blocker holds the signal back until this scope ends.
        const QSignalBlocker quiet(cboGrade);
        cboGrade->clear();
        cboGrade->addItems({QStringLiteral("NON-BONDED"), QStringLiteral("BONDED")});
        cboGrade->setCurrentIndex(0);
    }
    emptyCombo(cboTierFr);
    cboTierFr->addItem(QStringLiteral("0"));
    cboTierFr->setCurrentIndex(0);
    Load_Parameter_Combo(cboPriceType, QStringLiteral("PRICE TYPE"), false);
}

QString QuotationRatesPage::grade() const { return cboGrade->currentText(); }
QString QuotationRatesPage::orderType() const { return cboOrderType->currentText(); }
QString QuotationRatesPage::tierFrom() const { return cboTierFr->currentText(); }

void QuotationRatesPage::selectGrade(const QString &grade) { Find_In_List(grade, cboGrade); }
// The grade's reload follows from the index change, so nothing is cleared or reloaded when the
// first grade is already selected. An empty list gets -1, which the connected handler ignores.
void QuotationRatesPage::selectFirstGrade() { cboGrade->setCurrentIndex(cboGrade->count() > 0 ? 0 : -1); }

// A percent of 0 or below loses its price type, while 0.5 keeps it. Save_Rate_Tier calls this
// before it builds the call, so such a price type is not sent.
void QuotationRatesPage::dropPriceTypeWithoutPercent()
{
    if (To_Decimal(txtPercent->text()) <= Decimal())
        cboPriceType->setCurrentIndex(-1);
}

void QuotationRatesPage::applyServiceType(const QString &serviceType)
{
    // Start from open fields, so that limits set for the previous service type do not stay behind;
    // the cases below then close what the new type does not use.
    for (QWidget *w : {static_cast<QWidget *>(cboTierFr), static_cast<QWidget *>(txtTierTo),
                       static_cast<QWidget *>(txtUnitRate), static_cast<QWidget *>(cboGrade)})
        Set_Control_Enabled(w, true);
    emptyCombo(cboOrderType);
    Set_Control_Enabled(cboOrderType, false);
    const bool fixedOrFlat = serviceType == u"FIXED" || serviceType == u"FLAT";
    // These types have no tiers to choose: both bounds are closed and the upper one is set to the
    // open end. TRANSPORT still keeps its unit rate, unlike FIXED and FLAT.
    if (fixedOrFlat || serviceType == u"TRANSPORT") {
        Set_Control_Enabled(cboTierFr, false, 1);
        Set_Control_Enabled(txtTierTo, false, 1);
        txtTierTo->setText(kOpenEnd);
    }
    if (fixedOrFlat)
        Set_Control_Enabled(txtUnitRate, false);
    if (serviceType == u"SYSTEM")
        Set_Control_Enabled(cboOrderType, true);
}

// Offers the upper bounds of the stored tiers as starting points for the next one, with nothing
// selected. When the query fails or finds no tier, the single entry 0 is selected, so a first tier
// starts at 0.
void QuotationRatesPage::Load_Tier_From_Combo()
{
    emptyCombo(cboTierFr);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_service_quotation_rate_range_to_get"))
                                     .arg(m_form->company(), C)
                                     .arg(m_form->quotationNo(), C)
                                     .arg(cboGrade->currentText(), C)
                                     .arg(m_form->linesPage()->lineNo(), TypeCode::N));
    if (rows && rows->rowCount() > 0) {
        for (int r = 0; r < rows->rowCount(); ++r)
            cboTierFr->addItem(Decimal::value(rows->value(r, u"range_to")).shown());
        cboTierFr->setCurrentIndex(-1);
    } else {
        cboTierFr->addItem(QStringLiteral("0"));
        cboTierFr->setCurrentIndex(0);
    }
}

void QuotationRatesPage::Clear_Rate_Tier()
{
    cboTierFr->setCurrentIndex(-1);
    txtTierTo->clear();
    txtUnitRate->clear();
    txtFixedAmount->clear();
    cboPriceType->setCurrentIndex(-1);
    txtPercent->clear();
    // The locks come after the clearing because emptying the two amount boxes runs their change
    // handlers, which enable the opposite box. FIXED leaves only the fixed amount open; other
    // types leave unit rate and percent open.
    const bool fixed = m_form->linesPage()->serviceType() == u"FIXED";
    Set_Control_Locked(txtFixedAmount, !fixed, 1);
    Set_Control_Locked(txtUnitRate, fixed, 1);
    Set_Control_Locked(txtPercent, fixed, 1);
}

void QuotationRatesPage::clearRecord()
{
    Clear_Rate_Tier();
    emptyCombo(cboOrderType);
}

void QuotationRatesPage::emptyRateGrid() { grdRate->setRows(1); }

void QuotationRatesPage::Load_Rate_Grid()
{
    // The scroll position has to be read before the rows are dropped, as it is restored after the
    // load.
    const int top = grdRate->TopRow();
    // Only the heading row stays. This happens before the company test, so without a company the
    // grid ends up empty instead of showing old tiers.
    grdRate->setRows(1);
    if (m_form->company().isEmpty())
        return;
    Load_Grid(grdRate, Procedure_Call_Text(QStringLiteral("acc_service_quotation_rate_get"))
                           .arg(m_form->company(), C)
                           .arg(m_form->quotationNo(), C)
                           .arg(cboGrade->currentText(), C)
                           .arg(cboOrderType->currentText(), C)
                           .arg(m_form->linesPage()->lineNo(), TypeCode::N));
    // Restore the position only if that row still exists: with a top row of 6 and 4 rows after the
    // reload, the grid is left where the load put it.
    if (grdRate->Rows() > 1 && top > 1 && top < grdRate->Rows())
        grdRate->setTopRow(top);
}

void QuotationRatesPage::grdRate_Click()
{
    if (grdRate->Rows() < 2)
        return;
    // Row 0 is the heading, so a current row below 1 is read as the first tier.
    const int row = grdRate->Row() < 1 ? 1 : grdRate->Row();
    const QString from = typedNumberShown(grdRate->TextMatrix(row, 0));
    int at = cboTierFr->findText(from);
    // The list holds upper bounds, so a tier's lower bound can be absent: with entries 100 and
    // 500, a row starting at 0 adds 0 to the list.
    if (at < 0) {
        cboTierFr->addItem(from);
        at = cboTierFr->count() - 1;
    }
    cboTierFr->setCurrentIndex(at);
    txtTierTo->setText(typedNumberShown(grdRate->TextMatrix(row, 1)));
    // Keep this order. A unit rate other than zero clears fixed amount and percent, so percent
    // must be filled after it. If a row holds both amounts, the fixed amount, set second, clears
    // the unit rate.
    txtUnitRate->setText(typedNumberShown(grdRate->TextMatrix(row, 2)));
    txtFixedAmount->setText(typedNumberShown(grdRate->TextMatrix(row, 3)));
    txtPercent->setText(typedNumberShown(grdRate->TextMatrix(row, 4)));
    Find_In_List(grdRate->TextMatrix(row, 5), cboPriceType);
}

void QuotationRatesPage::Save_Rate_Tier()
{
    if (!numberBoxesValid({txtTierTo, txtUnitRate, txtFixedAmount, txtPercent}))
        return;
    dropPriceTypeWithoutPercent();
    auto *lines = m_form->linesPage();
    // Arguments go by position: here the fixed amount comes before the unit rate, the reverse of
    // their grid columns.
    const QString call = Procedure_Call_Text(QStringLiteral("acc_service_quotation_rate_update"))
                             .arg(signedOnUserId(), C)
                             .arg(m_form->company(), C)
                             .arg(m_form->client(), C)
                             .arg(m_form->quotationNo(), C)
                             .arg(cboGrade->currentText(), C)
                             .arg(lines->lineNo(), TypeCode::N)
                             .arg(lines->billCode(), C)
                             .arg(cboTierFr->currentText(), TypeCode::N)
                             .arg(txtTierTo, TypeCode::N)
                             .arg(txtFixedAmount, TypeCode::N)
                             .arg(txtUnitRate, TypeCode::N)
                             .arg(txtPercent, TypeCode::N)
                             .arg(cboPriceType->currentText(), C)
                             .arg(cboOrderType->currentText(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    // No answer and a status other than 0 both leave the fields as typed, so the user can correct
    // them and save again.
    if (!answer.answered) {
        Show_Message(QStringLiteral("Rate tier not saved."), QString(), Msg::Critical);
        return;
    }
    if (answer.SQLstatus != 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    // Noted before Clear_Rate_Tier drops the selection. It is selected again only if the rebuilt
    // list has the same text: a saved 0 is not found among 100 and 500, and the list is left
    // without a selection.
    const QString noted = cboTierFr->currentText();
    Clear_Rate_Tier();
    Load_Rate_Grid();
    Load_Tier_From_Combo();
    const int at = cboTierFr->findText(noted);
    if (at >= 0)
        cboTierFr->setCurrentIndex(at);
    else
        cboTierFr->setCurrentIndex(-1);
}

void QuotationRatesPage::cboGrade_Click()
{
    Clear_Rate_Tier();
    Load_Tier_From_Combo();
    Load_Rate_Grid();
    if (cboTierFr->count() == 0)
        cboTierFr->addItem(QStringLiteral("0"));
    // A closed list cannot be chosen from, so its first entry is taken in place of the blank
    // selection the load may leave.
    if (!cboTierFr->isEnabled())
        cboTierFr->setCurrentIndex(0);
}

// Proposes the entry after the chosen one as the upper bound. With 0, 100 and 500 listed, choosing
// 0 gives 100, choosing 100 gives 500, and choosing 500, the last, gives the open end. With no
// selection the first entry is used, or the open end if the list is empty.
void QuotationRatesPage::cboTierFr_LostFocus()
{
    const int at = cboTierFr->currentIndex();
    if (at + 1 == cboTierFr->count())
        txtTierTo->setText(kOpenEnd);
    else
        txtTierTo->setText(cboTierFr->itemText(at < 0 ? 0 : at + 1));
}

// Runs when the focus enters unit rate or fixed amount, so a tier whose upper bound is still zero
// gets the open end before its price is typed.
void QuotationRatesPage::tierToOpenEnd()
{
    if (To_Decimal(txtTierTo->text()).isZero())
        txtTierTo->setText(kOpenEnd);
}

void QuotationRatesPage::txtUnitRate_Change()
{
    Set_Control_Enabled(txtFixedAmount, true);
    if (!To_Decimal(txtUnitRate->text()).isZero()) {
        // Clearing the fixed amount runs txtFixedAmount_Change, which enables the unit rate and
        // stops at the blank amount, so the two handlers do not call each other endlessly.
        txtFixedAmount->clear();
        txtPercent->clear();
        Set_Control_Enabled(txtFixedAmount, false);
    }
}

void QuotationRatesPage::txtFixedAmount_Change()
{
    // Mirror of the unit rate rule, except that percent is left as it is. Emptying the amount or
    // setting it to zero opens the unit rate again.
    Set_Control_Enabled(txtUnitRate, true);
    if (!To_Decimal(txtFixedAmount->text()).isZero()) {
        txtUnitRate->clear();
        Set_Control_Enabled(txtUnitRate, false);
    }
}

void QuotationRatesPage::txtUnitRate_LostFocus()
{
    if (To_Decimal(txtUnitRate->text()).isNegative()) {
        askBox(QStringLiteral("Unit Rate cannot be negative."), Msg::Critical);
        Set_Focus_Safe(txtUnitRate);
    }
}

} // namespace wms

#include "moc_QuotationRatesPage.cpp"
