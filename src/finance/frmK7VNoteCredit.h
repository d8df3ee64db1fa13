#pragma once

#include "core/DocumentLock.h"
#include "core/RecordBinding.h"
#include "core/Screen.h"
#include "session/AuthoriserClass.h"

#include <QString>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class LookupCombo;
class NoteCreditLinesPage;

// The credit note screen ("Credit Note Entry"): what a posted debit note of a
// billing company gives back to its client. The shell holds the key frame,
// the Header tab (client, bill-to party, the debit note credited with its
// figures, the credited figures), the header save, posting, the authorised
// reversal and printing. The Details tab is NoteCreditLinesPage.
class frmK7VNoteCredit : public Screen
{
    Q_OBJECT
public:
    explicit frmK7VNoteCredit(QWidget *parent = nullptr);
    ~frmK7VNoteCredit() override;

    void cmdSave() override;
    void cmdDelete() override;
    void cmdGet() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override { Print_Credit_Note(true); }
    void cmdHelp() override;

    void tabOption_Click();
    void cmdPost_Click();
    void cmdReverse_Click();
    void Get_Credit_Note();
    void Get_Debit_Note();
    void Get_Debit_Note_Totals(const QString &company, const QString &debitNote);
    // With a blank line: the debit note's line numbers into the line choice;
    // with a line: that line into the line fields.
    void Get_Debit_Note_Lines(const QString &company, const QString &debitNote, const QString &line);

    QString company() const;
    QString creditNote() const;
    QString debitNote() const;
    QString status() const;
    // The debit note's discount rate, which the credited GST follows.
    QString discountRate() const { return m_discountRate; }
    // The note's currency: its amounts show with its decimals.
    QString currency() const;
    void showCreditTotals(const QString &net, const QString &gst, const QString &total);
    QString Current_Tab;

    NoteCreditLinesPage *linesPage() const { return m_lines; }
    // The note shown is posted: its boxes are locked, Save and Delete greyed.
    bool noteLocked() const;

protected:
    void Form_Load() override;

private:
    void build();
    void wire();
    void Clear_Header();
    // A posted note's boxes take nothing (they would be refused on saving).
    void Lock_Closed();
    // Posts the note once the user said Yes (the button's or the print's question).
    void postCreditNote();
    DocumentLock m_lock;
    // The stored debit note and what choosing it filled in show again (a
    // change of debit note refused: the note's lines are of the stored one).
    void Restore_Debit_Note();
    void Save_Credit_Note_Header();
    bool Print_Credit_Note(bool preview);
    void Fill_From_Client();

    QGroupBox *fraCompany = nullptr, *fraHeader = nullptr, *fraRemark = nullptr;
    LookupCombo *cboCompany = nullptr, *cboCreditNote = nullptr, *cboClient = nullptr, *cboDebitNote = nullptr;
    QDateEdit *dtpCNdate = nullptr;
    QLineEdit *txtStatus = nullptr, *txtDocRef = nullptr, *txtClientName = nullptr, *txtBillToCode = nullptr,
              *txtBillToName = nullptr, *txtStreet = nullptr, *txtBuilding = nullptr, *txtStreet3 = nullptr,
              *txtCity = nullptr, *txtState = nullptr, *txtCountry = nullptr, *txtPostCode = nullptr,
              *txtContact = nullptr, *txtDNdate = nullptr, *txtPaymentTerm = nullptr, *txtCurrency = nullptr,
              *txtDebitNoteNet = nullptr, *txtGSTrate = nullptr, *txtGSTamount = nullptr, *txtDebitNoteTotal = nullptr,
              *txtCreditAmount = nullptr, *txtCreditGSTamount = nullptr, *txtCreditNoteTotal = nullptr,
              *txtRemark = nullptr;
    QPushButton *cmdPost = nullptr, *cmdReverse = nullptr;
    QTabBar *tabOption = nullptr;
    NoteCreditLinesPage *m_lines = nullptr;
    RecordBinding m_header;
    AuthoriserClass m_authoriser;
    QString m_discountRate;
};

} // namespace wms
