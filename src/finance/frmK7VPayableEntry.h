#pragma once

#include "core/DocumentLock.h"
#include "core/RecordBinding.h"
#include "core/Screen.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class LookupCombo;
class PayableLinesPage;
class ResultSet;

// "Account Payable Entry": a bill a billing company owes one of its
// creditors. The header tab keeps the payable's keys, creditor and totals
// and its actions: release for payment ("DATA ENTRY" to "WAITING"), reversal
// of a release (level 40, checked by the database too) and payment through
// the bank payment dialog; the DETAIL tab (PayableLinesPage) its lines.
class frmK7VPayableEntry : public Screen
{
    Q_OBJECT

public:
    explicit frmK7VPayableEntry(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    QString company() const;
    QString apReference() const;
    QString status() const;
    // The payable's currency: its amounts show with its decimals.
    QString currency() const;
    PayableLinesPage *linesPage() const { return m_lines; }

    // Reads the payable of the reference in the box. With a `what` ("Payable",
    // a key the user gave) a blank company or an unknown reference is said.
    void GetPayable(const QString &what = {});
    void SavePayable();
    void DeletePayable();
    void SetPayableButtons();
    // The payable's totals from the first row of the line query; none: zero.
    void showTotals(const ResultSet *rows);
    void tabOption_Click();
    void cmdPost_Click();
    void cmdReverse_Click();
    void cmdPayment_Click();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void cboCreditor_DropDown();
    // False (said, and the stored creditor shown again) when the box shows
    // another creditor than a released payable's.
    bool creditorChangeAllowed();
    // The stored creditor and what choosing it filled in show again.
    void Restore_Creditor();
    void cboAPreference_DropDown();
    void chooseTab(const QString &key);
    // True when the payable has lines, those saved elsewhere since it was read too.
    bool hasLines();
    // False (said, and the stored currency shown again) when the box shows
    // another currency than that of a payable with lines.
    bool currencyKept();
    // The header's entries as they stand, and as last read or saved.
    QMap<QString, QString> headerEntries() const;
    void markHeaderSaved();

    LookupCombo *cboCompany, *cboAPreference, *cboCreditor, *cboCountry, *cboState, *cboPaymentTerm, *cboCurrency;
    QLineEdit *txtDocRef, *txtStatus, *txtCreditorName, *txtStreet, *txtBuilding, *txtStreet3, *txtTown, *txtPostCode,
        *txtPhone, *txtFax, *txtContact, *txtRemark, *txtPaymentType;
    QLineEdit *txtPaymentReference, *txtGSTamount, *txtAmountPayable, *txtAmountPaid, *txtPayableTotal;
    QDateEdit *dtpAPdate;
    // What the database refuses on a payable no longer in DATA ENTRY shows
    // locked: its lines and its creditor and currency once released, all of
    // it once closed for a user below level 50; Post, Reverse and Payment
    // keep their own rules.
    void Lock_Refused();
    DocumentLock m_lock;
    bool m_headerLocked = false;
    QGroupBox *fraCompany, *fraHeader;
    QPushButton *cmdPost, *cmdReverse, *cmdPayment;
    QTabBar *tabOption;
    PayableLinesPage *m_lines;
    RecordBinding m_header; // the header fields as "acc_ap_master_get" answers them
    QString m_tabKey;
    QMap<QString, QString> m_savedHeader;
};

} // namespace wms
