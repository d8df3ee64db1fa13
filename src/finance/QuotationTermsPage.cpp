/*
 * Lists the terms of the form's current quotation and lets one at a time be shown, saved or
 * deleted. Clicking a row copies its number and text into the two boxes; saving and deleting work
 * from those boxes, not from the grid's row, and then reload the list. The number in txtTermLine
 * is therefore what ties the boxes, the grid's current row and the stored term together.
 */
#include "finance/QuotationTermsPage.h"

#include "finance/frmK7VBillingSetup.h"

#include "core/NumberBox.h"
#include "core/LineChoice.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace wms {

using TypeCode::C;

QuotationTermsPage::QuotationTermsPage(frmK7VBillingSetup *form)
    : ScreenPage(QStringLiteral("TERMS"), form)
    , m_form(form)
{
    fraTerms = makeFrame(form, QStringLiteral("fraTerms"), QStringLiteral("Terms and Conditions"));
    grdTerm = makeNamed<FlexGrid>(fraTerms, QStringLiteral("grdTerm"));
    txtTermLine = makeLineEdit(fraTerms, QStringLiteral("txtTermLine"), 4);
    takeNumbersOnly(txtTermLine);
    txtQuotationTerm = makeNamed<QPlainTextEdit>(fraTerms, QStringLiteral("txtQuotationTerm"));
    // QPlainTextEdit has no maximum length property of its own, unlike QLineEdit, so the limit is
    // added here.
    limitTextLength(txtQuotationTerm, 2000);
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Line"), txtTermLine);
    addField(g, 1, 0, QStringLiteral("Term"), txtQuotationTerm, 2);
    auto *v = new QVBoxLayout(fraTerms);
    v->addWidget(grdTerm, 1);
    v->addLayout(g);
    connect(grdTerm, &FlexGrid::cellClicked, this, [this] { grdTerm_Click(); });
    // The list's current row is the record shown (txtTermLine), none while none is.
    grdTerm->followShownRecord(0, txtTermLine);
}

QWidget *QuotationTermsPage::frame() const { return fraTerms; }

void QuotationTermsPage::showPage() { Setup_Gridbox(QStringLiteral("BILLSETUPTERM"), 1, grdTerm); }

void QuotationTermsPage::clearRecord()
{
    txtTermLine->clear();
    txtQuotationTerm->clear();
}

void QuotationTermsPage::emptyTermGrid() { grdTerm->setRows(1); }

void QuotationTermsPage::Load_Quotation_Terms()
{
    // Emptied before the test, so a quotation without a number shows no terms left from the one
    // before.
    grdTerm->setRows(1);
    if (m_form->quotationNo().isEmpty())
        return;
    Load_Grid(grdTerm, Procedure_Call_Text(QStringLiteral("acc_service_quotation_terms_get"))
                           .arg(m_form->company(), C)
                           .arg(m_form->quotationNo(), C));
}

void QuotationTermsPage::grdTerm_Click()
{
    // Skips an empty grid and the heading row, so heading text never reaches the boxes.
    if (grdTerm->Rows() < 2 || grdTerm->Row() < 1)
        return;
    txtTermLine->setText(grdTerm->TextMatrix(grdTerm->Row(), 0));
    txtQuotationTerm->setPlainText(grdTerm->TextMatrix(grdTerm->Row(), 1));
}

void QuotationTermsPage::Save_Quotation_Term()
{
    if (!numberBoxesValid({txtTermLine}))
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_service_quotation_terms_update"))
                      .arg(signedOnUserId(), C)
                      .arg(m_form->company(), C)
                      .arg(m_form->quotationNo(), C)
                      .arg(txtTermLine, TypeCode::N)
                      .arg(txtQuotationTerm->toPlainText(), C),
                  true);
    // Reloaded whatever the outcome, so the list shows what is stored. The boxes are not cleared
    // here.
    Load_Quotation_Terms();
}

void QuotationTermsPage::Delete_Quotation_Term()
{
    // The check looks at the number in the box, so a typed line number counts as well as a clicked
    // one.
    if (!lineChosenToDelete(txtTermLine->text()))
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_service_quotation_terms_delete"))
                      .arg(signedOnUserId(), C)
                      .arg(m_form->company(), C)
                      .arg(m_form->quotationNo(), C)
                      .arg(txtTermLine, TypeCode::N),
                  true);
    Load_Quotation_Terms();
}

} // namespace wms

#include "moc_QuotationTermsPage.cpp"
