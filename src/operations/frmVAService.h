#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace wms {

class FlexGrid;
class LookupCombo;

// The values the value-added services dialog takes and gives.
namespace vaservice {
inline const QString Client = QStringLiteral("client");
inline const QString WorksOrder = QStringLiteral("works_order");
inline const QString Reference = QStringLiteral("reference");
// Besides the fields: the movement type of the reference, the stock owner,
// and given back, whether the services were saved ("Y").
inline const QString Movement = QStringLiteral("movement");
inline const QString Owner = QStringLiteral("owner");
inline const QString Saved = QStringLiteral("saved");
} // namespace vaservice

// "Adhoc Value Added Activity": the value-added services of one client's
// document reference, with the quantity of each performed. Done or OK saves
// the lines (all of the reference's lines replaced in one transaction) and
// leaves the dialog's Tag "SAVED"; Abort saves nothing. Openers give the
// client, works order, reference, movement and owner through
// exchangeWithDialog and read back whether the services were saved.
class frmVAService : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmVAService(QWidget *parent = nullptr);

    QString No_Adhoc_Code;
    bool Services_Entered = false;

    void Load_VA_Services();
    bool Save_VA_Services();
    void grdService_Click();
    void cmdBillServiceUpdate_Click();
    void cmdAdhocClose_Click();
    void cmdNoAdhocCode_Click();

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;
    DialogValues givenValues() const override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QLineEdit *txtClient, *txtWorksOrder, *txtReference;
    QGroupBox *frAdhocService;
    FlexGrid *grdService;
    QLineEdit *txtBillingGroup, *txtBillcode, *txtBillDescription, *txtBillQty;
    LookupCombo *cboBillUOM, *cboGradeType;
    QCheckBox *chkCompleted;
    QPushButton *cmdBillServiceUpdate, *cmdAdhocClose, *cmdAbort;
    QWidget *picNoAdhocCode;
    QLabel *lblNoAdhocCode;
    QLineEdit *txtNoAdhocCode;
    QPushButton *cmdNoAdhocCode, *cmdAbortAuthorisation;


    void finishSaved();

    RecordBinding m_exchange;
};

} // namespace wms
