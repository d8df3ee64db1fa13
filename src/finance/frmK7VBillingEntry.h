#pragma once

#include "core/DocumentLock.h"
#include "core/Screen.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace wms {

class BillingComputePage;
class BillingDebitPage;
class BillingLinesPage;
class FlexGrid;
class LookupCombo;

// Billable activity maintenance: a client's billable activities of one
// billing reference, computed by service type (Compute tab), entered by hand
// (Maintenance tab) and turned into a debit note, closed or reopened (Debit
// Note tab). The shell keeps the header keys, the activity grid with its
// paging and the tabs; each tab is a page.
class frmK7VBillingEntry : public Screen
{
    Q_OBJECT

public:
    explicit frmK7VBillingEntry(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // Header values, for the pages.
    QString company() const;
    QString client() const;
    QString billRef() const;
    void setBillRef(const QString &ref);
    QString status() const;
    // No reference stored yet (blank status) or a "WAITING" one: lines may
    // be saved and activities computed.
    bool referenceOpen() const;
    // A CLOSED reference takes no computation and no activity saved or
    // deleted: the Compute and Maintain pages show locked, Save and Delete
    // greyed; the Debit Note page (Reopen, the debit note's print) stays.
    void Lock_Closed_Reference();
    // The reference's activities were saved, deleted or computed: the Debit
    // Note page reads them again when shown (at once when it is shown).
    void activitiesChanged();
    void setStatus(const QString &status);
    QString currency() const;
    QDate dateFrom() const;
    QDate dateTo() const;
    void setPeriod(const QDate &from, const QDate &to);
    QString invoice() const;
    void setInvoice(const QString &debitNote);
    QString currentTab() const { return m_tabKey; }
    // The status of the activities the grid lists ("WAITING", "BILLED" ...),
    // as the last read asked for them.
    QString listedStatus() const { return m_listedStatus; }
    // The cursor to the billing reference, its text selected.
    void focusBillRef();
    FlexGrid *grid() const { return Grid; }
    QString lastPageTag() const;
    // The rows of a page: as many as the grid shows wholly as it is laid out
    // when a page is read (kPageRowsBeforeShown before the screen shows),
    // unless a size is set.
    int pageSize() const;
    void setPageSize(int rows) { m_pageSize = rows > 0 ? rows : 1; }
    static constexpr int kPageRowsBeforeShown = 10;
    QString clientCurrency() const { return m_clientCurrency; }

    BillingComputePage *computePage() const { return m_compute; }
    BillingLinesPage *linesPage() const { return m_lines; }
    BillingDebitPage *debitPage() const { return m_debit; }

    // Lists the reference's activities from the page shown, the status
    // shown read from the reference's record.
    void GetBillabelService();
    // Reads the reference's stored status and debit note into the screen
    // and sets the debit note page's buttons from them; false when no
    // reference is named or the database has none of that name.
    bool readReference();
    void billRefTyped();
    void GridLineRefresh(int lineNo);
    bool ClientQuotationValidity(const QDate &date);
    void tabPage_Click();
    void chooseTab(const QString &key);
    // The paging controls.
    void cmdPage1_Click();
    void cmdLast_Click();
    void cmdNext_Click();
    void cmdPageLast_Click();
    void txtPage_Enter();
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void cboBillRef_DropDown();

protected:
    void Form_Load() override;

private:
    void Grid_Click();
    void refuseDebitPage(const QString &before);
    void showPage(int page);
    void getActivities(bool samePage);
    void listActivities(bool sameKind);

    LookupCombo *cboCompany, *cboClient, *cboBillRef;
    QDateEdit *dtpBillDateFrom, *dtpBillDateTo;
    QComboBox *cboCurrency;
    QLineEdit *txtStatus, *txtPage;
    QTabBar *tabPage;
    FlexGrid *Grid;
    QWidget *picPaging;
    QPushButton *cmdPage1, *cmdLast, *cmdNext, *cmdPageLast;

    DocumentLock m_lock;
    QString pageLetters() const;
    BillingComputePage *m_compute;
    BillingLinesPage *m_lines;
    BillingDebitPage *m_debit;

    QString m_tabKey;
    QString m_listedStatus;
    int m_pageSize = 0; // 0: from the grid's height
    QString m_clientCurrency;
    bool m_lookupFlag = false;
    bool m_activitiesChanged = false;
};

} // namespace wms
