#pragma once

#include "core/DialogExchange.h"
#include "core/Messages.h" // Losing
#include "core/RecordBinding.h"
#include "core/Screen.h"
#include "outbound/DespatchData.h"

#include <QDate>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabBar;
class QComboBox;

namespace wms {

class DespatchRepackPage;
class FlexGrid;
class LookupCombo;

// "Delivery Orders": the despatch screen. A clerk gathers the picked orders of
// one client and warehouse into a despatch load (keyed by the session number
// the screen makes), marks the load's pallets, corrects delivery addresses,
// repacks or unpicks, and generates and prints the load's delivery orders.
class frmDeliveryOrder : public Screen
{
    Q_OBJECT

public:
    explicit frmDeliveryOrder(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdGet() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdPostIt() override;
    void cmdHelp() override;

    // Abandons the load in progress and starts a new session number.
    void Clear4NextDespatch();

    // The load's client, the customer and the order chosen, for the pages.
    QString clientCode() const;
    QString customerCode() const;
    QString salesOrder() const;
    DespatchRepackPage *repackPage() const { return m_repack; }

    // State the tests read.
    QString sessionNo() const { return lblSessionText(); }
    QString currentPage() const { return Current_Page; }
    QString orderFilter() const { return Order_Filter; }
    bool exportByDO() const { return Export_By_DO; }
    QString despatchOption() const { return Despatch_Option; }

    // Event handlers (public for the tests).
    void tabPage_Click();
    void cboClient_LostFocus();
    // A warehouse chosen (or typed and found): a new despatch for it.
    void warehouseChosen();
    void cboOrderFilter_Click();
    void grdSO_Click();
    void grdSO_DblClick();
    void fraSOlist_DblClick();
    void grdPallet_Click();
    // Saves the pallet marks; `tell` says "Pallets updated." (Save does; the
    // delivery orders' generation, whose step it is, answers for itself).
    bool Update_Load_Pallets(bool tell = true);
    void cboCustomer_Click();
    void cboDlvr_Code_Click();
    void cmdDeliveryData_Click();
    void cmdPallet_Click();
    void cmdDelivery_Click();
    void udnCopy_UpClick(int index);
    void udnCopy_DownClick(int index);
    void setClientCopies();

    // The despatch data of the order last clicked, by their despatch data
    // keys (the dates as ISO text).
    DialogValues &despatchData() { return Despatch_Data; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_QueryUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Selection and report options.
    QGroupBox *fraWhse = nullptr, *fraCommand = nullptr;
    LookupCombo *cboWarehouse = nullptr, *cboClient = nullptr, *cboOrderFilter = nullptr, *cboSelection = nullptr,
                *cboCustomer = nullptr, *cboDlvr_Code = nullptr;
    QLineEdit *txtSalesOrder = nullptr, *txtCopy[3] = {};
    QSpinBox *udnCopy[3] = {};
    QPushButton *cmdDeliveryData = nullptr, *cmdPallet = nullptr;
    QTabBar *tabPage = nullptr;
    // Sales Orders page.
    QGroupBox *fraSOlist = nullptr;
    FlexGrid *grdSO = nullptr, *grdDOlist = nullptr;
    QLabel *lblSession = nullptr;
    // Pallet-Item page.
    QGroupBox *fraPallet = nullptr;
    FlexGrid *grdPallet = nullptr;
    // Delivery Address page.
    QGroupBox *fraDelivery = nullptr;
    QLineEdit *txtDelivery = nullptr, *txtDlvr_to = nullptr, *txtDlvr_Street = nullptr, *txtDlvr_Bldg = nullptr,
              *txtDlvr_Street3 = nullptr, *txtDlvr_Town = nullptr, *txtDlvr_State = nullptr,
              *txtDlvr_Country = nullptr, *txtDlvr_PostCode = nullptr, *txtPhone = nullptr, *txtContact = nullptr,
              *txtRemarks = nullptr;
    QPushButton *cmdDelivery = nullptr;
    // The address fields and their columns of the order's answer (and of
    // the address save): read, emptied and sent by this one list.
    RecordBinding m_address;
    // Repacking page.
    DespatchRepackPage *m_repack = nullptr;

    void buildSelection();
    void buildPages();
    void buildAddressPage();
    void wireEvents();

    // Sales Orders and Pallet-Item pages.
    void Setup_Despatch_Grid(const QString &kind);
    void Load_Pending_Orders();
    void Update_Load_Summary(const QString &client, const QString &session, const QString &order);
    void Load_Pallet_Items();
    void joinOrLeave(int row);
    void selectPage(const QString &key);
    void noOrderMessage();

    // Delivery Address page.
    void Load_Delivery_Address();
    void Save_Delivery_Address();
    void Clear_Delivery_Address();
    // The delivery date shown, kept as a date value (invalid when none).
    void setDeliveryDate(const QDate &date);
    QDate deliveryDate() const;

    // Documents and checks.
    void Print_Despatch_Documents(bool preview);
    void Print_Despatch_Label(bool preview, int copies, const QString &templateCode);
    void Print_Delivery_Orders(bool preview, int copies);
    // False when the load was kept (a pallet row was refused).
    bool Generate_Delivery_Orders(bool preview, int copies);
    bool Check_Work_In_Progress(const QString &client, const QString &order);
    bool Check_Despatch_Serials(const QString &client, const QString &order);
    void Clear_Incomplete_Despatch();

    QString client() const;
    QString lblSessionText() const;
    QString newSessionNo() const;

    QString Current_Page = QStringLiteral("SOLIST");
    QString Previous_Page;
    QString Order_Filter;
    bool Export_By_DO = false;
    QString Despatch_Option;
    QString Outship_File_Prefix;
    bool Client_Typed = false;
    // The client whose copies the copy boxes were set for.
    QString m_copiesClient;
    bool Switching_Page = false;

    // The despatch data of the order last clicked (see despatchData()), and
    // what the database holds of them: values given in the dialog and not
    // yet sent are asked about before Clear, Return, closing, another
    // warehouse or client, or another order clicked drops them.
    DialogValues Despatch_Data;
    despatchdata::HeldData m_despatchStored;
    bool despatchDataMayDrop(Losing how) const;
    // The despatch data the load's calls send are stored with it.
    void loadDespatchDataStored();
    QString despatchValue(const QString &key) const { return Despatch_Data.value(key); }
    QDate despatchDate() const;
    // Today's despatch and delivery dates, as for a new load.
    void resetDespatchDates();

};

} // namespace wms
