#pragma once

#include "core/Decimal.h"
#include "core/ScreenPage.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmK7VPayableEntry;

// A payable line's figures: the line amount (quantity x unit price) and the
// line total (amount + GST), each worked out exactly from the typed numbers
// (the total is built on the exact amount, not on the amount as shown), and
// their texts in the payable's currency, with its decimals. A save sends the
// exact values. A box that is not a number gives no figures (ok false).
struct PayableLineFigures
{
    bool ok = false;
    Decimal amount;
    Decimal total;
    QString lineAmount;
    QString lineTotal;
};
PayableLineFigures computePayableLineFigures(const QString &qty, const QString &unitPrice, const QString &gstAmount,
                                             const QString &currency);

// The DETAIL tab of the payable screen: the charge lines of the payable, the
// line in entry, and the line query that also gives the payable's totals.
class PayableLinesPage : public ScreenPage
{
public:
    explicit PayableLinesPage(frmK7VPayableEntry *shell);
    QWidget *frame() const override;
    // The box of the line shown's number (blank: no line chosen).
    QWidget *lineKey() const;
    QString toolbarLetters() const override { return QStringLiteral("CDGVPS"); }

    void setupGrid();
    int lineCount() const;
    void GetPayableLines();
    void ClearPayableLine();
    void SavePayableLine();
    void DeletePayableLine();
    void ComputePayableLine();
    void grdDetail_Click();
    void cboChargeCode_DropDown();
    void saveRecord() override { SavePayableLine(); }
    void deleteRecord() override { DeletePayableLine(); }
    void clearRecord() override { ClearPayableLine(); }
    // Empties the grid to its title row.
    void clearGrid();
    // The line boxes as they show now are the line shown (the lock emptied
    // them, no line chosen): nothing in them is typed.
    void lineShownAsStored();
    void setGrandTotal(const QString &text);
    // True when the line in entry holds entries typed since it was shown or
    // cleared (closing asks before they are lost).
    bool lineUnsaved() const { return lineEntries() != m_shownLine; }

private:
    QStringList lineEntries() const;
    QStringList m_shownLine;
    frmK7VPayableEntry *m_shell;
    QGroupBox *fraDetail;
    QLineEdit *txtLineNo, *txtChargeDesc, *txtQty, *txtUnitPrice, *txtLineAmount, *txtLineGSTAmount, *txtLineTotal,
        *txtGrandTotal;
    LookupCombo *cboChargeCode;
    QComboBox *cboBillUOM;
    FlexGrid *grdDetail;
};

} // namespace wms
