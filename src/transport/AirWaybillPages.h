#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include <QString>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class DateBox;
class FlexGrid;
class LookupCombo;
class frmAWB;
struct Result_Protocol;

// The Header tab: shipper, consignee, agent, routing, flight, currency,
// declared values and handling information, and the execution data that the
// Charges tab shows. Its save sends the whole header record.
class AirWaybillHeaderPage : public ScreenPage
{
public:
    explicit AirWaybillHeaderPage(frmAWB *shell);
    QWidget *frame() const override;
    // The execution data ("Executed On" ...), shown on the Charges tab.
    QGroupBox *executionFrame() const { return fraExecute; }

    // Fills the header from the read; false when no waybill was found (the
    // boxes keep what they show).
    bool Load_AWB_Header();
    // Saves the header; true when the database kept it. Quiet: the caller
    // shows the answer.
    bool Save_AWB_Header(bool quiet, Result_Protocol *answer);
    void Clear_AWB_Header();
    QString client() const;
    QString status() const;
    void setStatus(const QString &status);

    void cboClient_DropDown();
    void showClientAddress();
    void cboSalesOrder_DropDown();
    void cboConsignee_DropDown();
    void cboCurrency_DropDown();

private:
    // True when the stored waybill has rating lines or charges (its currency
    // stays), as the database holds them now.
    bool currencyHeld() const;

    frmAWB *m_shell;
    QGroupBox *fraHeader, *fraClient, *fraConsignee, *fraExecute;
    LookupCombo *cboClient, *cboSalesOrder, *cboConsignee, *cboCurrency;
    QLineEdit *txtHAWB, *txtStatus, *txtClient, *txtConsignee, *txtIATAcode, *txtAccountNo, *txtAirportDeparture,
        *txtAirportTo, *txtCarrierVia, *txtAirportTo2, *txtCarrierVia2, *txtAirportTo3, *txtCarrierVia3,
        *txtAirportDestination, *txtRequestedFlight, *txtReferenceNo, *txtShipmentInfo, *txtShipmentInfo2,
        *txtChargeCode, *txtWtValPPD, *txtWtValCOL, *txtOtherPPD, *txtOtherCOL, *txtCarriageValue, *txtCustomValue,
        *txtAmountInsured, *txtSCI, *txtBehalfShipper, *txtExecuteAt, *txtExecuteBy;
    QPlainTextEdit *txtAgentAddress, *txtClientAddress, *txtConsigneeAddress, *txtAgentInfo, *txtAccountInfo,
        *txtHandlingInformation;
    DateBox *dtpRequestedDate, *dtpExecuteDate;
    QPushButton *cmdClose;
    RecordBinding m_fields; // the header record's columns 4 to 45 but the two dates
};

// The Details tab: the rating lines and the line in entry, whose total is
// chargeable weight times rate.
class AirWaybillLinesPage : public ScreenPage
{
public:
    explicit AirWaybillLinesPage(frmAWB *shell);
    QWidget *frame() const override;

    void setupGrid();
    void Load_AWB_Lines();
    void Grid_Click();
    void Save_AWB_Line();
    void Delete_AWB_Line();
    void Clear_AWB_Line();
    // The selected line's number (empty for a new line).
    QString lineNo() const;
    FlexGrid *grid() const { return Grid; }

private:
    frmAWB *m_shell;
    QGroupBox *fraDetail;
    FlexGrid *Grid;
    QLineEdit *txtQty, *txtGrossWeight, *txtUOM, *txtRateClass, *txtItemNo, *txtChargeWeight, *txtRate, *txtTotal;
    QPlainTextEdit *txtNatureOfGoods;
    QTabBar *tabWgtPayMode;
    int m_lastRow = 0;
};

// The Charges tab: the ten amounts, prepaid and collect, with the two
// totals, and the other-charges texts. On the Other Charges tab it is shown
// read-only.
class AirWaybillChargesPage : public ScreenPage
{
public:
    AirWaybillChargesPage(frmAWB *shell, QGroupBox *executionFrame);
    QWidget *frame() const override;

    void Load_AWB_Charges();
    // Sends the charges; the caller runs it with the header save.
    bool Save_AWB_Charges(Result_Protocol *answer);
    void Clear_AWB_Charges();
    void setEditable(bool editable);
    QString totalPrepaid() const;
    QString totalCollect() const;

private:
    void computeTotal(bool prepaid);
    void limitSecondText();
    int allowedSecondText() const;

    frmAWB *m_shell;
    QGroupBox *fraCharge;
    QLineEdit *txtWeightChargePPD, *txtWeightChargeCOL, *txtValuationChargePPD, *txtValuationChargeCOL, *txtTaxPPD,
        *txtTaxCOL, *txtOtherChargeAgentPPD, *txtOtherChargeAgentCOL, *txtOtherChargeCarrierPPD,
        *txtOtherChargeCarrierCOL, *txtTotalPrepaid, *txtTotalCollect;
    QPlainTextEdit *txtEtcCharge, *txtEtcCharge2;
    RecordBinding m_amounts; // the ten amounts, prepaid before collect
    bool m_loading = false;
};

// The Other Charges tab: one line per charge code, prepaid or collect, due
// agent or carrier.
class AirWaybillOthersPage : public ScreenPage
{
public:
    explicit AirWaybillOthersPage(frmAWB *shell);
    QWidget *frame() const override;
    // The box of the line shown's number (blank: no line chosen).
    QWidget *lineKey() const;

    void setupGrid();
    void Load_AWB_Other_Charges();
    void grdOthers_Click();
    void Save_AWB_Other_Charge();
    void Delete_AWB_Other_Charge();
    void Clear_AWB_Other_Charge();
    FlexGrid *grid() const { return grdOthers; }

private:
    frmAWB *m_shell;
    QGroupBox *fraOthers;
    FlexGrid *grdOthers;
    QLineEdit *txtLine, *txtAmount;
    LookupCombo *cboTrxCode;
    QTabBar *tabEtcPayMode, *tabDueTo;
    int m_lastRow = 0;
};

} // namespace wms
