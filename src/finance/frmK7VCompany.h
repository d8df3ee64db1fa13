#pragma once

#include "core/RecordBinding.h"
#include "core/RecordKey.h"
#include "core/Screen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// The billing company profiles: the list of companies, one company's profile
// ("ADDRESS") with its logo, its contacts ("CONTACT"), dated tax rates
// ("TAX"), reference group and trading currency ("OTHER"), trade partners
// ("TRADE", debtors and creditors) and its configuration parameters ("UDF",
// opened in the parameter screen).
class frmK7VCompany : public Screen
{
    Q_OBJECT

public:
    explicit frmK7VCompany(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdHelp() override;

    void tabPage_Click();
    void Grid_Click();
    void grdContact_Click();
    void grdTax_Click();
    void grdTrade_Click();
    void cmdSaveLogo_Click();
    void cmdEntity_Click();
    QString tabKey() const { return m_tab; }

    void LoadCompanyList();
    void GetCompanyProfile(const QString &company);
    void LoadContactList();
    void LoadTaxRateList();
    void LoadTradePartnerList();

protected:
    void Form_Load() override;

private:
    void SaveCompanyProfile();
    void ClearProfileFields();
    void BrowseLogoFile(QComboBox *target);
    void ShowCompanyParameters();
    void SaveCompanyContact();
    void GetCompanyContact(const QString &company, const QString &contact);
    void ClearContactFields();
    void SaveTaxRate();
    void ClearTaxFields();
    void SaveTradePartner();
    void showLogo(const QByteArray &bytes);
    QString companyCode() const;

    FlexGrid *Grid, *grdContact, *grdTax, *grdTrade;
    QLineEdit *txtCompanyCode;
    QTabBar *tabPage;
    QGroupBox *fraAddress, *fraContact, *fraTax, *fraOther, *fraTrade, *fraLogo;
    QLineEdit *txtCompanyName, *txtStreet, *txtBuilding, *txtStreet3, *txtCity, *txtPostCode, *txtPhone, *txtFax;
    LookupCombo *cboState, *cboCountry, *cboSeqGroup, *cboLocalCurrency, *cboLogo;
    QPlainTextEdit *txtCompanyRemark;
    QLineEdit *txtRegistrationNo, *txtGSTno, *txtGSTrate;
    QLabel *imgLogo;
    QPushButton *cmdSaveLogo;
    QLineEdit *txtContact, *txtJobTitle, *txtDID, *txtEmail, *txtBirthday, *txtSpouse;
    QPlainTextEdit *TxtRemark;
    LookupCombo *cboTaxType;
    QDateEdit *dtpValidFrom;
    QLineEdit *txtTaxRate;
    QLineEdit *txtPartnerID, *txtPartnerName;
    QPushButton *cmdEntity;
    LookupCombo *cboPartnerType, *cboPaymentTerm, *cboCurrency;

    // The profile's and a contact's fields with their answer columns.
    RecordBinding m_profile, m_contact;
    // The company shown: a save under another code that names a stored
    // company asks first.
    RecordKey m_shown;
    QString m_tab = QStringLiteral("ADDRESS");
    int m_lastTab = 0;
    int m_gridRow = 0, m_contactRow = 0, m_taxRow = 0, m_tradeRow = 0;
};

} // namespace wms
