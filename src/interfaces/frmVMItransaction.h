#pragma once

#include "core/Screen.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;
class WholeLooseQuantity;

// "Transactions Update": vendor-managed stock movements entered line by line
// into the client's open VMI receipt (mode tag "g_fVMIreceipt", option type
// "VMIRC") or the open VMI sales order of client and customer ("g_fVMIpick",
// "VMISO"). Close Receipt checks the whole receipt in; Close Picks picks the
// order by hand, makes its delivery order once it is picked and mails the
// consumption report (and, once a day, the replenishment report) to the VMI
// recipients. The mode is read at the first activation and kept.
class frmVMItransaction : public Screen
{
    Q_OBJECT

public:
    explicit frmVMItransaction(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;

    void cmdNextLine_Click();
    void Grid_Click();
    void cmdClose_Click();
    void cmdReplenishment_Click();

    QString Transaction_Type() const { return m_type; }
    // The files the last EmailPicked wrote and mailed (empty when none).
    QStringList reportsSent() const { return m_sent; }
    // The delivery order the last Close Picks made (empty when none).
    QString deliveryOrder() const { return m_deliveryOrder; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    LookupCombo *cboClient;
    LookupCombo *cboCode;
    LookupCombo *cboOrder;
    QDateEdit *dtpDate;
    QLineEdit *txtStatus;
    QLabel *lblCode;
    QLabel *lblReference;
    QLabel *lblDate;
    LookupCombo *cboItem;
    QLineEdit *txtItemDescription;
    QLineEdit *txtWholeQty;
    LookupCombo *cboWholeUOM;
    LookupCombo *cboUOM;
    QLineEdit *txtQty;
    QLineEdit *txtLineQty;
    WholeLooseQuantity *m_quantity = nullptr;
    LookupCombo *cboLocation;
    QLineEdit *txtLine;
    QLineEdit *txtReference;
    FlexGrid *Grid;
    QPushButton *cmdNextLine;
    QPushButton *cmdClose;
    QPushButton *cmdReplenishment;

    QString m_type;
    bool m_firstActivation = false;
    int m_highlighted = 0;
    QStringList m_sent;
    QString m_deliveryOrder;

    bool receiptMode() const;
    bool pickMode() const;
    void Setup_Transaction_Type();
    void Get_Open_Transaction();
    void Load_Transaction();
    void Load_Receipt();
    void Load_Pick_Order();
    void clearDocument();
    void Load_Units(const QString &item);
    void Fill_Lines(const QString &sql);
    void Save_Transaction_Line();
    void Delete_Transaction_Line();
    void Close_Receipt();
    void Close_Picks();
    bool hasLines();
    void EmailPicked();
    bool mailReport(const QString &fileName, const QString &query, const QString &caption, const QString &subject,
                    const QString &body, const QString &recipients);
};

} // namespace wms
