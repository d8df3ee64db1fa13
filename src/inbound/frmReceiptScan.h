#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"
#include "inbound/QualifiedBarcode.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

namespace receiptscan {
// The exchange keys of the dialog's fields.
inline const QString Client = QStringLiteral("client");
inline const QString ReceiptNo = QStringLiteral("receipt_no");
inline const QString Pallet = QStringLiteral("pallet");
inline const QString LineNo = QStringLiteral("line_no");
// Values that are no field: the putaway location of the pallet, and "Y"
// for qualified barcodes.
inline const QString Location = QStringLiteral("location");
inline const QString Qualified = QStringLiteral("qualified");
} // namespace receiptscan

class FlexGrid;
class LookupCombo;

// "Receipt Scanning": captures the goods of one receipt pallet by scanner
// into the server's scan store, plain or qualified, carton by carton when
// asked; Post, Abort or Continue Later end it. The receipt screen sets the
// keys through the exchange (receiptscan) and reloads its receipt afterwards.
class frmReceiptScan : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmReceiptScan(QWidget *parent = nullptr);

    void Load_Scan_Rows();
    void Insert_Scan_Record(const QString &barcode);
    void txtBarcode_Enter();
    void cmdSign_Click();
    void cmdProcess_Click();
    void cmdAbort_Click();
    void lblBarcode_Click();

    // Qualified barcodes.
    void Load_Data_Identifiers(const QString &client);
    void Split_Qualified_Scan(const QString &scan);
    void Parse_Qualified_Barcode(const QString &segment);
    void Load_Item_Requirements();
    bool Scan_Record_Complete();

    // Cartons.
    void chkCartonScan_Click();
    void txtCarton_LostFocus();
    void Load_Carton_Items();
    void cmdNewCarton_Click();
    void cmdPrintCarton_Click();

    const inbound::ScanValues &scanValues() const { return m_values; }

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Controls.
    QLineEdit *txtClient, *txtReceiptNo, *txtLineNo, *txtPallet, *txtBarcode, *txtCarton;
    FlexGrid *Grid;
    LookupCombo *cboGrade;
    QCheckBox *chkCartonScan;
    QGroupBox *fraCarton;
    QLabel *lblBarcode;
    QPushButton *cmdSign, *cmdAbort, *cmdLater, *cmdProcess, *cmdNewCarton, *cmdPrintCarton;
    bool qualified() const;
    QString cartonInUse() const;
    void appendScanRow(const QStringList &cells);
    void applyHeaderAndScroll();

    RecordBinding m_exchange;
    inbound::DataIdentifierSet m_identifiers;
    inbound::ScanValues m_values;
    inbound::ItemCaptureFlags m_flags;
};

} // namespace wms
