#pragma once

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
class QuotationHeaderPage;
class QuotationLinesPage;
class QuotationRatesPage;
class QuotationTermsPage;

// The service quotation screen ("Billing - Logistic Services Setup"): the
// quotations of a billing company with its clients. The shell holds the key
// frame (company, client, quotation, date, status), the tabs, the toolbar
// dispatch by tab with the amendment check before every save, the delete
// dispatch, activation and printing; the pages hold the header, the terms,
// the service lines and the rate tiers.
class frmK7VBillingSetup : public Screen
{
    Q_OBJECT
public:
    explicit frmK7VBillingSetup(QWidget *parent = nullptr);
    ~frmK7VBillingSetup() override;

    void cmdSave() override;
    void cmdGet() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override { Print_Report(false); }
    void cmdPreview() override { Print_Report(true); }

    void Print_Report(bool preview);
    void cmdQuotationActivate_Click();
    void tabPage_Click();
    // Selects the tab with that key (which runs the tab switch).
    void selectTab(const QString &key);

    // The key frame, for the pages.
    QString company() const;
    QString client() const;
    // The box of the quotation's number (its key).
    QWidget *quotationBox() const;
    QString quotationNo() const;
    QString status() const;
    void setStatus(const QString &status);
    void setQuotationNo(const QString &number);
    void setClient(const QString &client);
    QDateEdit *quoteDate() const { return dtpDate; }
    QLineEdit *clientName() const { return txtClient; }

    // The key of the tab shown and of the last accepted one.
    QString Current_Tab;
    QString Last_Tab;
    // True inside the client lookup and the header load: leaving the client
    // box then reads no address.
    bool Client_Lookup_Busy = false;

    QuotationHeaderPage *headerPage() const { return m_header; }
    QuotationTermsPage *termsPage() const { return m_terms; }
    QuotationLinesPage *linesPage() const { return m_lines; }
    QuotationRatesPage *ratesPage() const { return m_rates; }

protected:
    void Form_Load() override;

private:
    bool amendmentAllowed() const;
    void Delete_Quotation_Entry();
    int Count_Client_Billing_Groups(const QString &client) const;
    int Count_Quoted_Billing_Groups(const QString &client, const QString &quotation) const;
    void refuseTab(const QString &backTo);

    void quotationNotFound();

    QGroupBox *fraCompany = nullptr;
    LookupCombo *cboCompany = nullptr, *cboClient = nullptr, *cboQuotation = nullptr;
    QLineEdit *txtClient = nullptr, *txtStatus = nullptr;
    QDateEdit *dtpDate = nullptr;
    QTabBar *tabPage = nullptr;
    QPushButton *cmdQuotationActivate = nullptr, *cmdFileAttach = nullptr;
    QuotationHeaderPage *m_header = nullptr;
    QuotationTermsPage *m_terms = nullptr;
    QuotationLinesPage *m_lines = nullptr;
    QuotationRatesPage *m_rates = nullptr;
    AuthoriserClass m_authoriser;
};

} // namespace wms
