#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QTabBar;
class QToolButton;

namespace wms {

class DateBox;

class LookupCombo;
class FlexGrid;

// The label printing utility: label definitions per client (template,
// vendor, destination, customer, start number and the data fields a label
// carries), the data of one print run typed in or taken from a sales-order
// line, and the print run itself: the database generates the user's label
// rows and the definition's template prints them.
class frmLabels : public Screen
{
    Q_OBJECT

public:
    static inline const QString DefaultTemplate = QStringLiteral("Barcode Label - Pallet.rpt");

    explicit frmLabels(QWidget *parent = nullptr);
    ~frmLabels() override;

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPreview() override;
    void cmdPrint() override;
    void cmdHelp() override;

    // The template the print run uses: the default until the first Find,
    // then the file name that Find left.
    QString templateForPrinting() const { return m_template; }
    bool clientTyped() const { return m_clientTyped; }

    // The handlers of the screen's controls.
    void tabOption_Click();
    void Grid_Click();
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void cboCustomer_Click();
    void cboItem_DropDown();
    void cboItem_LostFocus();
    void cboSalesOrder_DropDown();
    void grdSales_Click();
    void cmdPrinter_Click();
    void cmdBrowse_Click();
    void txtDate_LostFocus(QLineEdit *box);
    void txtQty_LostFocus();
    void txtPackQty_LostFocus();
    void txtIssueQty_LostFocus();
    void Load_Label_List(const QString &client);
    void Load_Sales_Lines(const QString &client, const QString &salesOrder);
    void Compute_Labels_Required();
    // The print run; preview or print.
    void Print_Labels(bool preview);
    void Read_Printed_Definition();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    // Frame "Client"
    LookupCombo *cboClient;
    QLineEdit *txtClient;
    QComboBox *cboCustomer;
    QLineEdit *txtCustomer;
    QLineEdit *txtVendor;
    QLineEdit *txtName;
    QLineEdit *txtStart;
    QLineEdit *txtDestination;
    QLineEdit *txtFileName;
    QToolButton *cmdBrowse;
    QLineEdit *txtLabelName;
    FlexGrid *Grid;
    QTabBar *tabOption;
    // Frame "Label Information"
    QGroupBox *fraLabel;
    LookupCombo *cboItem;
    QLineEdit *txtItem;
    QComboBox *cboUOM;
    QCheckBox *chkDelivery, *chkLot, *chkBatch, *chkSize, *chkClass, *chkColor, *chkSerial, *chkExpiry, *chkProdn,
        *chkGrade, *chkWeight, *chkDimension, *chkJob, *chkLineNo, *chkDO, *chkUOM, *chkPackQty;
    DateBox *txtDeliveryDate;
    QLineEdit *txtLot, *txtBatch, *txtSize, *txtClass, *txtColor, *txtSerial, *txtExpiry, *txtProd, *txtGrade,
        *txtWeight, *txtWidth, *txtDepth, *txtHeight, *txtJobNo, *txtLineNo, *txtDO, *txtPackQty, *txtIssueQty,
        *txtQty;
    QLineEdit *txtPrinter;
    QToolButton *cmdPrinter;
    // Frame "Select Sales Order"
    QGroupBox *fraSO;
    LookupCombo *cboSalesOrder;
    FlexGrid *grdSales;

    struct FlagField
    {
        QCheckBox *box;
        const char *column;
        QList<QWidget *> fields;
    };
    bool Valid_Label_Key();
    QList<FlagField> flagFields() const;
    QString generationCall() const;
    void clearDeliveryDate();

    RecordBinding m_definition; // the stored label definition
    RecordBinding m_salesLine;  // a sales order line's data fields
    QString m_template = DefaultTemplate;
    bool m_clientTyped = false;
    int m_highlighted = 0;
};

} // namespace wms
