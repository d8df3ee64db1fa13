#pragma once

#include "core/ScreenPage.h"

#include <QString>

class QGroupBox;
class QLineEdit;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmK7VNoteDebit;
struct Result_Protocol;

// The Details tab of the debit note screen: the note's lines in a grid, one
// line in entry (bill code, billing group, description, reference, unit,
// quantity, unit price, GST rate) with its figures worked out as the user
// types, proposals from the client's billing set-up and the company's tax
// rates, and the line save and delete. The totals are read back from the
// database after every change.
class NoteDebitLinesPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit NoteDebitLinesPage(frmK7VNoteDebit *form);

    QWidget *frame() const override;
    // The box of the line shown's number (blank: no line chosen), and that number.
    QWidget *lineKey() const;
    QString lineNo() const;
    void showPage() override;
    void saveRecord() override { Save_Detail(); }
    void deleteRecord() override { Delete_Line(); }
    void clearRecord() override { Clear_Detail(); }

    void Compute_Line();
    void Load_Details();
    void Load_Billing_Groups();
    void Save_Detail();
    void Delete_Line();
    void Clear_Detail();
    // Empties the line grid to its heading row.
    void clearLines();
    // True when the note's lines are loaded and there is at least one.
    bool hasLines() const;
    void Grid_Click(int row);
    // The bill code's set-up: its billing unit, the client's rate for the
    // quantity and the company's tax rate on the note date.
    void Bill_Code_Setup();
    // Leaving the quantity: the client's rate for it, when no price stands.
    void txtQty_LostFocus();

private:
    // Sends the line in the boxes for that note; true when it was saved.
    bool sendLine(const QString &debitNote, Result_Protocol *answer);
    void selectOrAdd(LookupCombo *box, const QString &text);

    frmK7VNoteDebit *m_form;
    QGroupBox *fraDetail = nullptr;
    FlexGrid *Grid = nullptr;
    LookupCombo *cboBillingGroup = nullptr, *cboBillCode = nullptr, *cboBillUOM = nullptr;
    QLineEdit *txtLineNo = nullptr, *txtBillDetail = nullptr, *txtBillReference = nullptr, *txtQty = nullptr,
              *txtUnitPrice = nullptr, *txtLineAmount = nullptr, *txtLineDiscount = nullptr, *txtLineGSTrate = nullptr,
              *txtLineGSTAmount = nullptr, *txtLineTotal = nullptr;
    bool m_computing = false;
};

} // namespace wms
