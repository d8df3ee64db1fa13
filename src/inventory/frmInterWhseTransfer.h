#pragma once

#include "core/DocumentLock.h"
#include "core/Screen.h"

class QGroupBox;
class QLabel;
class QTabBar;

namespace wms {

class InterWhseTransferHeaderPage;
class InterWhseTransferLinesPage;
class LookupCombo;

// "Manage - Inter Warehouse Transfer": a client's transfer orders, each
// moving stock from a source warehouse (despatched at one of its despatch
// stations) to a destination warehouse (received at one of its check-in
// stations). A transfer order is a sales order of the client to itself:
// Process releases and picks it as one; once despatched it is expected as a
// receipt at the destination.
//
// The shell holds the client, the order number, date and status and the
// tabs: the warehouses and stations ("HEADER", InterWhseTransferHeaderPage)
// and the lines ("DETAIL", InterWhseTransferLinesPage).
class frmInterWhseTransfer : public Screen
{
    Q_OBJECT

public:
    explicit frmInterWhseTransfer(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdGet() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;

    QString client() const;
    QString orderNo() const;
    QString status() const;
    bool quantityHelp() const { return m_quantityHelp; }
    InterWhseTransferHeaderPage *headerPage() const { return m_header; }
    InterWhseTransferLinesPage *linesPage() const { return m_lines; }

    bool Check_Order_Selected();
    bool Load_Transfer_Order();
    void Save_Transfer_Order();
    void cmdProcess_Click();
    // Process is offered exactly for an order in "DATA ENTRY" with lines,
    // on the Header tab; set again whenever one of these may have changed.
    void Set_Process_State();
    void tabPage_Click();
    void cboClient_DropDown();
    void cboOrder_DropDown();

protected:
    void Form_Load() override;

private:
    void Read_Quantity_Help();
    // An order past "DATA ENTRY" takes no change (iwt_order_update and the
    // line procedures refuse it): its boxes show locked, Save and Delete
    // greyed; the stock query (a read) stays.
    void Lock_Processed();
    DocumentLock m_lock;
    void Print_Transfer(bool preview);

    QGroupBox *fraClient = nullptr;
    LookupCombo *cboClient = nullptr, *cboOrder = nullptr;
    QLabel *lblDate = nullptr, *lblStatus = nullptr;
    QTabBar *tabPage = nullptr;
    InterWhseTransferHeaderPage *m_header = nullptr;
    InterWhseTransferLinesPage *m_lines = nullptr;
    bool m_quantityHelp = false;
    bool m_clientTyped = false;
    // A transfer order number the user may not read: the refusal said when it
    // was typed, and the client and number. It is no new order's number.
    QString m_orderRefusal;
    QString m_refusedOrder;
    QString orderKey() const;
};

} // namespace wms
