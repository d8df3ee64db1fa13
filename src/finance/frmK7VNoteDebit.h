#pragma once

#include "core/Decimal.h"
#include "core/DocumentLock.h"
#include "core/RecordBinding.h"
#include "core/Screen.h"
#include "session/AuthoriserClass.h"

#include <QString>

#include <functional>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class LookupCombo;
class NoteDebitLinesPage;
struct Result_Protocol;

// The debit note screen ("AR - Debit Notes"): a billing company's receivable
// notes to its clients. The shell holds the key frame (company, number,
// date, reference, status), the Header tab with the bill-to party, the
// figures and the payment data, and the note's actions: fetch, header save,
// delete, posting, the authorised reversal, the payment hand-over and
// printing. The Details tab (lines and totals) is NoteDebitLinesPage.
class frmK7VNoteDebit : public Screen
{
    Q_OBJECT
public:
    // The page in front shows what the posted note no longer takes locked (Save greyed).
    bool pageLocked() const;
    explicit frmK7VNoteDebit(QWidget *parent = nullptr);
    ~frmK7VNoteDebit() override;

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override { Print_Debit_Note(true); }
    void cmdHelp() override;

    void tabOption_Click();
    void cmdPost_Click();
    void cmdReverse_Click();
    void cmdPayment_Click();
    void cmdPrintBillable_Click();

    // The key frame and header values, for the lines page.
    QString company() const;
    QString debitNote() const;
    QString client() const;
    // The note's stored status ("DATA ENTRY", "CLOSED": posted); the box
    // shows a posted note with a balance left as outstanding.
    QString status() const;
    QDate noteDate() const;
    QString discountRate() const;
    // The note's currency: its amounts show with its decimals.
    QString currency() const;
    // Puts the note's totals (as read with the lines) into the header.
    void showTotals(const QString &amount, const QString &discount, const QString &net, const QString &gst,
                    const QString &total);
    // The Details tab's key.
    QString Current_Tab;

    NoteDebitLinesPage *linesPage() const { return m_lines; }

    // A note is stored with its lines: a new note's header waits on the
    // screen until its first line is saved, then both are saved in one
    // transaction (saveLine sends the line for the new number). False, with
    // nothing stored, when either is refused.
    bool newNotePending() const { return m_newNote; }
    bool Save_New_Note(const std::function<bool(const QString &number)> &saveLine);

protected:
    void Form_Load() override;

private:
    void build();
    void wire();
    void Clear_Header();
    void Clear_Bill_To();
    void Save_Header();
    Result_Protocol sendHeader();
    // True when the report ran (the checks passed and the template was found).
    bool Print_Debit_Note(bool preview);
    void Fill_Bill_To(const QString &code);
    void Set_Buttons();
    void showAmounts();

    QGroupBox *fraCompany = nullptr, *fraHeader = nullptr, *fraBillTo = nullptr;
    LookupCombo *cboCompany = nullptr, *cboDebitNote = nullptr, *cboClient = nullptr, *cboCurrency = nullptr,
                *cboPaymentTerm = nullptr, *cboBillTo = nullptr, *cboBill_State = nullptr, *cboBill_Country = nullptr;
    QDateEdit *dtpDNdate = nullptr;
    QLineEdit *txtDocRef = nullptr, *txtStatus = nullptr, *txtClientName = nullptr, *txtDiscount = nullptr,
              *txtDiscountAmt = nullptr, *txtDebitNoteAmount = nullptr, *txtDebitNoteNet = nullptr,
              *txtGSTrate = nullptr, *txtGSTamount = nullptr, *txtDebitNoteTotal = nullptr, *txtRemarks = nullptr,
              *txtPaymentRef = nullptr, *txtPaymentType = nullptr, *txtAmountPaid = nullptr, *txtBillTo = nullptr,
              *txtBill_Street = nullptr, *txtBill_Bldg = nullptr, *txtBill_Street3 = nullptr, *txtBill_Town = nullptr,
              *txtBill_PostCode = nullptr, *txtBill_Contact = nullptr;
    QPushButton *cmdPrintBillable = nullptr, *cmdPost = nullptr, *cmdReverse = nullptr, *cmdPayment = nullptr;
    QTabBar *tabOption = nullptr;
    NoteDebitLinesPage *m_lines = nullptr;
    RecordBinding m_header;
    QString m_status;
    QString m_shownNote; // the stored note shown (empty: none)
    // A posted note's line entry locked; its header closed to the user (below level 50).
    DocumentLock m_linesLock;
    bool m_headerClosed = false;
    void offerNoteCommands();
    void setStatus(const QString &stored);
    Decimal balanceDue() const;
    AuthoriserClass m_authoriser;
    Decimal m_gstRate;
    bool m_newNote = false;
};

} // namespace wms
