#pragma once

#include "core/DocumentLock.h"
#include "core/Screen.h"

class QLabel;
class QLineEdit;
class QTabBar;

namespace wms {

class LookupCombo;
class OwnerTransferHeaderPage;
class OwnerTransferLinePage;
struct Result_Protocol;

// "Manage - Stock Ownership Transfer": orders of one source client whose
// lines give stock, in place, to another client, owner and product when the
// order is processed (the order is "CLOSED" afterwards).
//
// The shell holds the order key (source client, order number, date, status)
// and the tabs: the destination information ("HEADER",
// OwnerTransferHeaderPage) and the lines ("DETAIL", OwnerTransferLinePage).
class frmItemOwnerTransfer : public Screen
{
    Q_OBJECT

public:
    explicit frmItemOwnerTransfer(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdGet() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // What the pages read of the order.
    QString client() const;
    QString orderNo() const;
    QString status() const;
    QString clientCurrency() const { return Client_Currency; }
    bool headerPending() const { return Header_Pending; }
    // The transfer shown is processed: its boxes are locked, Save and Delete greyed.
    bool orderLocked() const;
    OwnerTransferHeaderPage *headerPage() const { return m_header; }
    OwnerTransferLinePage *linePage() const { return m_lines; }

    // Saves the header; true when the database took it (status 0).
    bool Save_Header();
    // Loads the order (header and lines); true when the database answered it.
    bool Load_Order();
    void Delete_Transfer();
    void cmdProcess_Click();
    void tabPage_Click();
    void cboClient_DropDown();
    void cboOrder_DropDown();

protected:
    void Form_Load() override;

private:
    void Load_Client_Lists();
    void Print_Owner_Transfer(bool preview);

    LookupCombo *cboClient = nullptr, *cboOrder = nullptr;
    QLabel *lblDateEntry = nullptr, *lblStatus = nullptr;
    QTabBar *tabPage = nullptr;
    OwnerTransferHeaderPage *m_header = nullptr;
    OwnerTransferLinePage *m_lines = nullptr;

    QString Current_Page;
    QString Client_Currency;
    bool Header_Pending = true;
    DocumentLock m_lock;
    void lockOrderShown();
    bool Client_Typed = false;
    bool Preview_After_Process = false;
};

} // namespace wms
