#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// Consumer profiles: the consumers of the clients the user may work on, with
// their addresses and demography answers (tab "CONSUMER"), their product
// warranties (tab "WARRANTY") and the warranty dates and extension by a
// period of months (tab "EXTENSION"). Save, Delete and Clear act on the tab
// in front; Find looks a consumer up.
class frmCRMWarranty2 : public Screen
{
    Q_OBJECT

public:
    explicit frmCRMWarranty2(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdGet() override;
    void cmdDelete() override;
    void cmdClear() override;

    QString screenMode() const { return m_mode; }
    QString consumerKey() const { return m_custNo; }

    void tabPage_Click();
    void Load_Consumer_Profile(const QString &custNo);
    void Clear_Consumer_Profile();
    // False when the consumer was not saved (nothing further is sent then).
    bool Save_Consumer();
    void Delete_Consumer();
    void Load_Demography(const QString &custNo);
    void Save_Demography();
    void Default_Mailing_Address();
    void grdDemography_Click();
    void cboDemoValue_Click();

    void Load_Consumer_Warranties();
    void grdWarranty_Click();
    bool Save_Warranty();
    void Save_Warranty_Extension();
    void Delete_Warranty();
    void Clear_Warranty_Fields(bool withDates);
    void cboWarrantyExtPeriod_Click();
    void cmdDate_Click(int index);

    // Coming back to the screen (public for the tests that switch windows).
    void Form_Activate() override;

protected:
    void Form_Load() override;

private:
    bool consumerTyped() const;
    bool Load_Warranty(const QString &warrantyNo);

    QTabBar *tabPage;
    QGroupBox *fraConsumer, *fraWarranty, *fraWarrantyDate;
    QLineEdit *txtNRIC, *txtName, *txtBlock, *txtUnit, *txtBuilding, *txtCity, *txtPostCode, *txtPhone, *txtOffice,
        *txtMobile, *txtPager, *txtFax, *txtOthers, *txtEmail, *txtMailName, *txtMailBlock, *txtMailUnit,
        *txtMailBuilding, *txtMailCity, *txtMailPostCode, *txtDemoCode;
    LookupCombo *cboStreet, *cboCountry, *cboMailStreet, *cboMailCountry, *cboDistrict, *cboDemoValue;
    FlexGrid *grdDemography, *grdWarranty;

    LookupCombo *cboClient, *cboItem, *cboItemDescription, *cboDealer, *cboInstaller, *cboPurpose,
        *cboWarrantyExtPeriod;
    QLineEdit *txtWarranty, *txtDocRef, *txtBrand, *txtProductGroup, *txtColor, *txtSerial, *txtIMEI, *txtBatch;
    QDateEdit *txtPurchaseDate;
    QLineEdit *txtServiceWarranty, *txtPartsWarranty, *txtKeyComponentWarranty, *txtExtensionRef, *txtServiceExt,
        *txtPartsExt, *txtKeyExt;
    QPushButton *cmdDate[3];

    RecordBinding m_consumer; // the consumer's fields, in the save call's order
    RecordBinding m_warranty; // the warranty's fields as the one-warranty read answers them
    QString m_mode;
    QString m_custNo;
    int m_demoRow = 0;
};

} // namespace wms
