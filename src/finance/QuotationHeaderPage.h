#pragma once

#include "core/RecordBinding.h"
#include "core/RecordKey.h"
#include "core/ScreenPage.h"

#include <QString>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class LookupCombo;
class frmK7VBillingSetup;

// The Header tab of the quotation screen: the quotation header (load, client
// address, save, clear) and the frame "Copy Quotation Lines" (copies of lines
// and terms from another quotation, "Delete Details").
class QuotationHeaderPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit QuotationHeaderPage(frmK7VBillingSetup *form);

    QWidget *frame() const override;
    void saveRecord() override { Save_Quotation_Header(); }
    void clearRecord() override { Clear_Quotation_Header(); }

    void loadChoices();
    void Save_Quotation_Header();
    // False when no quotation of that number was read.
    bool Load_Quotation_Header();
    // Loads the quotation whose number was typed, unless it is the one shown;
    // true when one was loaded.
    bool loadTypedQuotation();
    // True when the quotation shown is the one numbered so.
    bool showsQuotation(const QString &number) const
    {
        return !number.isEmpty() && number.compare(m_loadedQuotation, Qt::CaseInsensitive) == 0;
    }
    void Load_Client_Address();
    void Clear_Quotation_Header();
    void cmdQuotationCopy_Click();
    void cmdCopyTerm_Click();
    void cmdDeleteAllDetails_Click();
    // The client the address fields were last filled for (a quotation's or
    // the client master's): leaving the client box unchanged reads nothing.
    QString addressClient() const { return m_addressClient; }

private:
    void build();
    bool loadHeader(const QString &client);
    QString sourceCompany() const;
    QString sourceQuotation() const;

    frmK7VBillingSetup *m_form;
    QGroupBox *fraHeader = nullptr, *fraCopy = nullptr;
    QDateEdit *dtpValidFrom = nullptr, *dtpValidTill = nullptr;
    LookupCombo *cboCurrency = nullptr, *cboPayment = nullptr, *cboCountry = nullptr, *cboState = nullptr,
                *cboSrcCompany = nullptr;
    QLineEdit *txtStreet = nullptr, *txtBuilding = nullptr, *txtStreet3 = nullptr, *txtCity = nullptr,
              *txtPostCode = nullptr, *txtPhone = nullptr, *txtFax = nullptr, *txtContact = nullptr,
              *txtRemark = nullptr, *txtRemark2 = nullptr, *txtMinTotal = nullptr, *txtScrQuotation = nullptr;
    QPushButton *cmdQuotationCopy = nullptr, *cmdCopyTerm = nullptr, *cmdDeleteAllDetails = nullptr;
    RecordBinding m_address; // the fields the client master fills as well
    // The quotation's currency as stored: shown again when the database
    // refuses another one (its lines' rates are in it).
    RecordBinding m_currency;
    QString m_addressClient;
    QString m_loadedQuotation; // the number the database answered last
    // The quotation shown: a save under another number that names a stored
    // quotation asks first.
    RecordKey m_shown;
};

} // namespace wms
