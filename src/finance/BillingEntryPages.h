#pragma once

#include <QHash>
#include <QVariant>

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmK7VBillingEntry;

// The Compute tab: the service types to compute, their charge lines and
// "Process".
class BillingComputePage : public ScreenPage
{
public:
    explicit BillingComputePage(frmK7VBillingEntry *shell);
    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CGPV"); }

    void setupGrid();
    void chkServiceType_Click();
    void cmdComputeBillable_Click();
    qint16 OpenBillRef(const QString &client);
    qint16 OpenOrder();
    qint16 BillableComputed(const QString &serviceType);
    // The call text of a service type's computation (also sent in batch).
    static QString computationCall(const QString &serviceType, const QString &client, const QString &billRef,
                                   const QDate &from, const QDate &to, const QString &firstFlag = QStringLiteral("Y"));

private:
    frmK7VBillingEntry *m_shell;
    QGroupBox *fraCompute;
    QCheckBox *chkServiceType[5];
    FlexGrid *grdCalculation;
    QPushButton *cmdComputeBillable;
};

// The Maintenance tab: a manual activity line, loaded from the grid, saved
// and deleted.
class BillingLinesPage : public ScreenPage
{
public:
    explicit BillingLinesPage(frmK7VBillingEntry *shell);
    QWidget *frame() const override;
    // The box of the line shown's number (blank: no line chosen).
    QWidget *lineKey() const;
    QString toolbarLetters() const override { return QStringLiteral("CDGPVS"); }

    void clearLine();
    void cmdSave();
    void loadLine(int row);
    void cboBillCode_DropDown();
    void cboBillCode_LostFocus();
    void cboBillingGroup_LostFocus();
    void BillCodeRate(const QString &client, const QString &billingGroup, const QString &billCode, QLineEdit *rate,
                      QLineEdit *description);
    void ComputeAmount();
    void DeleteLine();
    QComboBox *billingGroupBox() const;
    QString activityRowId() const { return m_rowId; }
    QString lineNo() const;
    QString lineRowTag() const;
    void setLineRowTag(const QString &row);

private:
    frmK7VBillingEntry *m_shell;
    QGroupBox *fraMaintain;
    QLineEdit *txtRef, *txtLine, *txtDescription, *txtBillQuantity, *txtUnitRate, *txtAmount, *txtItem,
        *txtItemDescription, *txtItemQty;
    QComboBox *cboBillingGroup, *cboBillUOM, *cboItemUOM;
    LookupCombo *cboBillCode;
    QPushButton *cmdDocRefHelp, *cmdItemHelp;
    QString m_rowId;
    // The header's currency box as the line read set it: shown again when the
    // database refuses another currency for the line (a line priced from the
    // quotation keeps the quotation's).
    RecordBinding m_lineCurrency;
    // A quantity read shows with its unit's places; while its box still
    // shows that text the line is worked out and saved with the number read
    // (a pro-rata quantity keeps every decimal it has).
    void showQuantity(QLineEdit *box, const QVariant &read, const QString &unit);
    // The number a box sends, as the workstation writes it: the number read
    // (every decimal) while the box shows it, else the text typed.
    QString boxNumber(const QLineEdit *box) const;
    QHash<const QLineEdit *, std::pair<QString, QVariant>> m_readQuantities; // box -> (shown, read)
};

// The Debit Note tab: the debit note of the reference, closing and the
// authorised reopening, the ticks of rows to delete and the report.
class BillingDebitPage : public ScreenPage
{
public:
    explicit BillingDebitPage(frmK7VBillingEntry *shell);
    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("DGPV"); }

    void enterTab();
    // Close, Reopen and Generate DN offered as the reference's stored status
    // and the rows listed allow.
    void showState();
    void cmdDebitNote_Click();
    void cndDebitNote_Click();
    void cmdBillRefClose_Click();
    void cmdBillRefReopen_Click();
    void toggleRow(int row);
    void MarkSelection(const QString &mark, const QString &row);
    void cmdDeSelectAll_Click();
    void PrintBillableService(bool preview);
    // The rows ticked in the grid now.
    int tickedRows() const;
    void DeleteSelected();
    void DeleteBillRef();
    QString invoice() const;
    void setInvoice(const QString &text);

private:
    bool activitiesToBill() const;
    void rereadAfter(QPushButton *button);

    frmK7VBillingEntry *m_shell;
    QGroupBox *fraDebit;
    QLineEdit *txtInvoice;
    QPushButton *cmdDebitNote, *cndDebitNote, *cmdBillRefClose, *cmdBillRefReopen, *cmdDeSelectAll;
};

} // namespace wms
