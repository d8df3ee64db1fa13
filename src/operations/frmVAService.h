#pragma once

#include "core/Dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Adhoc Value Added Activity": the value-added services of one client's
// document reference, with the quantity of each performed. Done or OK saves
// the lines (all of the reference's lines replaced in one transaction) and
// leaves the dialog's Tag "SAVED"; Abort saves nothing.
class frmVAService : public Dialog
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
};

} // namespace wms
