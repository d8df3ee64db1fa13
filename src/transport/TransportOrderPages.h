#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wms {

class DateBox;

class FlexGrid;
class LookupCombo;
class ResultSet;
class frmTransportOrder;

// The Header page: pickup and delivery points with their addresses and
// dates, shipping data, delivery type and priority, labour charges and the
// instruction; its save stores the header and the shipping data together.
class TransportOrderHeaderPage : public ScreenPage
{
public:
    explicit TransportOrderHeaderPage(frmTransportOrder *shell);
    QWidget *frame() const override;

    void loadOrder(const ResultSet &rows);
    void clearHeader();
    // Saves the header and then the shipping data under the number the header
    // save answered, in one transaction: both are kept or neither.
    void Save_Transport_Header();
    void Load_Point_Address(LookupCombo *pointBox, const QString &key);
    void setPickupCode(const QString &code);
    void setDeliveryCode(const QString &code);
    QString deliveryCode() const;
    QString awbNumber() const;
    // The currency the order's lines are priced in: the stored one (blank for
    // an order without one, which takes its quotation's on its first line).
    QString currency() const;

private:
    QString instructionsCall(const QString &orderNo) const;
    void pointDropDown(LookupCombo *pointBox);

    frmTransportOrder *m_shell;
    QGroupBox *fraHeader;
    LookupCombo *cboSrcCode, *cboSrcState, *cboSrcCountry, *cboETDTime;
    LookupCombo *cboDestCode, *cboDestState, *cboDestCountry, *cboETATime;
    LookupCombo *cboShipMode, *cboTruck, *cboCarrier, *cboCurrency, *cboDeliveryType, *cboDeliveryPriority;
    QLineEdit *txtSrcName, *txtSrcAddress1, *txtSrcAddress2, *txtSrcAddress3, *txtSrcTown, *txtSrcPostCode,
        *txtSrcPhone, *txtSrcContact, *txtLoadingReference;
    QLineEdit *txtDestName, *txtDestAddress1, *txtDestAddress2, *txtDestAddress3, *txtDestTown, *txtDestPostCode,
        *txtDestPhone, *txtDestContact, *txtUnloadingReference;
    QLineEdit *txtVessel, *txtVoyageNo, *txtBL, *txtAWB, *txtHAWB, *txtTotalAmount, *txtGSTAmount;
    DateBox *txtETD, *txtETA;
    QPushButton *cmdAWB;
    QLabel *lblDeliveryType, *lblDeliveryPriority;
    QCheckBox *chkLaborFlag;
    QPlainTextEdit *txtInstruction;
    RecordBinding m_fields;
};

// The Detail page: the order's requirement lines and the line in entry with
// its bill code rate, waiting containers and the figures shown as it is typed.
class TransportOrderLinesPage : public ScreenPage
{
public:
    explicit TransportOrderLinesPage(frmTransportOrder *shell);
    QWidget *frame() const override;

    void setupGrid();
    void loadUnits();
    void loadBillingGroups(const QString &client);
    void Load_Requirement_Lines();
    // True when the line was stored; a refused line stays in the entry area.
    bool Save_Requirement_Line();
    void Clear_Requirement_Line();
    // The cursor to where a new line starts (its billing group).
    void focusNewLine();
    void grdDetail_Click();
    void Load_Waiting_Containers(const QString &client);
    void BillCodeRate(const QString &client, const QString &billingGroup, const QString &billCode, QLineEdit *target);
    void cboBillingGroup_Click();
    void cboServiceCode_DropDown();
    QString lineNo() const;
    FlexGrid *grid() const { return grdDetail; }

private:
    void computeAmount();
    void computeGst();
    void computeVolume();
    void showUnit(const QString &unit);

    frmTransportOrder *m_shell;
    // The unit the quotation gave the line's bill code (what a new code's unit replaces).
    QString m_codeUnit;
    QGroupBox *fraDetail;
    FlexGrid *grdDetail;
    QLineEdit *txtLineNo, *txtQty, *txtHeight, *txtDepth, *txtWidth, *txtVolume, *txtWeight, *txtPrimeMover,
        *txtUnitPrice, *txtLineGSTRate, *txtAmount, *txtLineGST, *txtLineStatus;
    QPlainTextEdit *txtServiceDetail;
    QComboBox *cboBillingGroup, *cboUOM;
    LookupCombo *cboServiceCode, *cboContainer, *cboContainerType;
};

} // namespace wms
