#pragma once

#include "core/Screen.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QTabBar;

namespace wms {

class KitOrderComponentPage;
class KitOrderHeaderPage;
class KitOrderSetPage;
class LookupCombo;
class ScreenPage;

// "Kit Order Update": a kit order asks for a number of sets of one set code
// to be assembled at a kitting station of a warehouse. The shell holds the
// client frame (client, kit order number, dates, status) and the tabs:
// the header with the transfer requirement buttons ("HEADER",
// KitOrderHeaderPage), the components requirement ("DETAIL",
// KitOrderComponentPage) and the completed kits and their posting
// ("KITSET", KitOrderSetPage, open only once the order is processed).
class frmKittingOrder : public Screen
{
    Q_OBJECT

public:
    explicit frmKittingOrder(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;

    void tabPage_Click();
    void cboClient_DropDown();
    // The order's dates, kitting set-up and warehouses once a client is chosen or typed.
    void clientChosen();
    void cboKitOrder_DropDown();
    // Reads the kit order again: the header, the components, the completed kits.
    void cboKitOrder_LostFocus();
    void PrintKitOrder(bool preview);

    // What the pages read and set of the client frame.
    QString client() const;
    QString kitOrder() const;
    void setKitOrder(const QString &number);
    QString status() const;
    void setStatus(const QString &status);
    QDateEdit *orderDateBox() const { return txtOrderDate; }
    QDateEdit *kitDateBox() const { return txtReqDate; }
    // Locks the client frame and the header frame (and its buttons) until the header is cleared.
    void lockHeader();
    // Clears the client frame's order fields (number, status, dates) and unlocks the frames.
    void clearOrderKey();

    KitOrderHeaderPage *headerPage() const { return m_header; }
    KitOrderComponentPage *componentPage() const { return m_components; }
    KitOrderSetPage *kitSetPage() const { return m_kitSets; }

protected:
    void Form_Load() override;

private:
    ScreenPage *pageInFront() const;
    void KittingModuleSetup();

    QGroupBox *fraClient = nullptr;
    LookupCombo *cboClient = nullptr, *cboKitOrder = nullptr;
    QLineEdit *txtClient = nullptr, *txtStatus = nullptr;
    QDateEdit *txtOrderDate = nullptr, *txtReqDate = nullptr;
    QTabBar *tabPage = nullptr;
    KitOrderHeaderPage *m_header = nullptr;
    KitOrderComponentPage *m_components = nullptr;
    KitOrderSetPage *m_kitSets = nullptr;

    QString m_previousTab;
    QString m_loadedOrder; // the order whose header the page shows
    bool Client_Typed = false;
};

} // namespace wms
