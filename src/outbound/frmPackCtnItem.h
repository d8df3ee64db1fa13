#pragma once

#include "core/Screen.h"

#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QTabBar;

namespace wms {

class LookupCombo;
class PackDetailPage;
class PackHeaderPage;
class ScreenPage;

// "Carton Item Packing": a clerk attaches a customer's picked sales orders to
// a shipment packing, packs their items line by line into cartons on pallets
// (from the grids, by EAN or by qualified barcode), keeps the cartons' and
// pallets' measures, prints labels and the packing list, and closes the
// packing. What may be packed is the database's: the screen sends signed
// quantities and shows what the procedures answer.
//
// The shell keeps the packing's key (client, shipment number, customer,
// date, status), the page tabs and the toolbar; the header page
// (PackHeaderPage) and the details page (PackDetailPage) each own their
// controls and their part of the save.
class frmPackCtnItem : public Screen
{
    Q_OBJECT

public:
    explicit frmPackCtnItem(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    PackHeaderPage *headerPage() const { return m_headerPage; }
    PackDetailPage *detailPage() const { return m_detailPage; }

    // State the tests read.
    QString currentPage() const { return Current_Page; }
    bool packingClosed() const;

    // Event handlers (public for the tests).
    void tabPage_Click();
    void cboShipmentNo_LostFocus();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    int Form_KeyUp(int keyCode) override;
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class PackHeaderPage;
    friend class PackDetailPage;

    // The packing's key.
    QGroupBox *fraClient = nullptr;
    LookupCombo *cboClient = nullptr, *cboCustomer = nullptr, *cboShipmentNo = nullptr;
    QDateEdit *dtpDate = nullptr;
    QLabel *lblStatus = nullptr;
    QTabBar *tabPage = nullptr;

    PackHeaderPage *m_headerPage = nullptr;
    PackDetailPage *m_detailPage = nullptr;

    void buildKey();
    void wireEvents();
    void wireLookups();
    ScreenPage *frontPage() const;

    void Clear_Header();
    void Load_Shipment();
    void Show_Status(const QString &status);
    bool refuseWhenClosed();
    // The input method chosen on the header page, taken by the details page.
    void tabInputMethod_Click();
    QString client() const;
    QString shipmentNo() const;

    QString Current_Page = QStringLiteral("HEADER");
    bool Client_Typed = false;
    bool Customer_Typed = false;
    bool Orders_Stale = false;   // packed since the order list was read
    bool Packing_Stored = false; // the number on the screen was found
    QString Loaded_Number;       // the number last loaded
};

} // namespace wms
