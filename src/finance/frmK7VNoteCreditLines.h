#pragma once

#include "core/ScreenPage.h"

#include <QString>

class QGroupBox;
class QLineEdit;

namespace wms {

class FlexGrid;
class LookupCombo;
class ResultSet;
class frmK7VNoteCredit;

// The Details tab of the credit note screen: the credit note's lines, each
// crediting one line of the debit note, within the debited quantity and unit
// price (checked when a box is left, and again by the database however the
// save starts), with the figures worked out as on the debit note.
class NoteCreditLinesPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit NoteCreditLinesPage(frmK7VNoteCredit *form);

    QWidget *frame() const override;
    // The box of the line shown's number (blank: no line chosen).
    QWidget *lineKey() const;
    void showPage() override;
    void saveRecord() override { Save_Credit_Note_Line(); }
    void deleteRecord() override { Delete_Credit_Note_Line(); }
    void clearRecord() override { Clear_Line_Fields(); }

    void Load_Credit_Note_Lines();
    // True when the note's lines are loaded and there is at least one.
    bool hasLines() const;
    void Clear_Line_Fields();
    void Compute_Line_Amounts();
    void Save_Credit_Note_Line();
    void Delete_Credit_Note_Line();
    void cboLineNo_Click();
    void txtQty_LostFocus();
    void txtUnitPrice_LostFocus();
    void Grid_Click(int row);
    // The debit note's line numbers, in the order given.
    void setDebitLines(const QStringList &lines);
    // A debit note line (as "acc_debit_note_detail_get" answers it) into the
    // fields; its quantity and unit price become the limits.
    void showDebitLine(const ResultSet &rows);
    void clearLines();

private:
    QString line() const;
    // True when the box holds a number from 0 up to the limit; otherwise says
    // so and gives the box the limit back.
    bool withinLimit(QLineEdit *box, const QString &limit);

    frmK7VNoteCredit *m_form;
    QGroupBox *fraDetail = nullptr;
    FlexGrid *Grid = nullptr;
    LookupCombo *cboLineNo = nullptr;
    QLineEdit *txtBillingGroup = nullptr, *txtBillReference = nullptr, *txtBillCode = nullptr,
              *txtBillDetail = nullptr, *txtBillUOM = nullptr, *txtQty = nullptr, *txtUnitPrice = nullptr,
              *txtLineAmount = nullptr, *txtLineDiscount = nullptr, *txtLineGSTrate = nullptr, *txtLineGSTAmount = nullptr,
              *txtLineTotal = nullptr;
    QString m_qtyLimit, m_priceLimit;
};

} // namespace wms
