#pragma once

#include "core/DocumentLock.h"
#include "core/Screen.h"

#include <QMap>
#include <QString>

class QCheckBox;
class QDate;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class Decimal;
class LookupCombo;
class ScreenPage;
class SOEntryHeaderPage;
class SOEntryLinesPage;

// "Sales Order Entry": a client's outbound orders, header and lines, their
// release to the warehouse, pick tasks, delivery orders and documents. One
// instance; other screens open it for one order by writing the client into
// cboClient, the order into cboOrder and calling cmdGet.
//
// The screen is a shell: the order's key area, the page tabs, the order's
// actions and the entry mode. The header page (SOEntryHeaderPage) and the
// lines page (SOEntryLinesPage) each own their controls and their part of the
// save; the shell hands the toolbar's commands to the page in front. The
// pages read the order's key from the shell's key area.
class frmSOEntry : public Screen
{
    Q_OBJECT

public:
    explicit frmSOEntry(QWidget *parent = nullptr);
    ~frmSOEntry() override;

    void cmdSave() override;
    // The page in front shows what the order no longer takes locked (Save greyed).
    bool pageLocked() const;
    void cmdGet() override;
    // Reads the order by the key typed (client, number, reference or
    // invoice); a number no order has is said only when sayUnknown (Find).
    void findOrder(bool sayUnknown = false);
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdPostIt() override;
    void cmdHelp() override;

    SOEntryHeaderPage *headerPage() const { return m_headerPage; }
    SOEntryLinesPage *linesPage() const { return m_linesPage; }

    // State the tests read.
    QString currentPage() const { return Current_Page; }
    QString entryMode() const { return Entry_Mode; }
    QString orderClass() const { return Order_Class; }
    Decimal loadedLineQty() const;

    // The order's key as the key area shows it.
    QString client() const;
    QString customer() const;
    QString orderNo() const;
    // The delivery date shown (kept as a date value; invalid when none).
    QDate deliveryDate() const;

    // Event handlers of the key area and the order's actions.
    void tabPage_Click();
    void txtStatus_Change();
    void cboClient_LostFocus();
    void cboOrder_Validate();
    // The next focus-out or choice of the order reads it again, even when
    // it is the order shown.
    void forgetShownOrder();
    void cboOrderType_Click();
    void txtDelivery_Change();
    void cmdRelease_Click();
    void cmdPickAssign_Click();
    void cmdDO_Click();
    void cmdInvoice_Click();
    void cmdDespatchLabel_Click();
    void cmdDliveryASNFile_Click();
    void cmdDeliveryData_Click();
    void cmdFileAttachment_Click();
    // Opens an order tool by form name, preset with frmCaller, txtClient,
    // txtOrderNo and txtCustomer; the label utility and the attribute series
    // generator take the order and its line through exchangeWithDialog.
    void cmdTool_Click(const QString &formName);

    void Clear_SO_Header();
    void Enable_Order_Keys(bool open);
    void Customer_Activate();
    void Release_Activate();
    void Load_SO_Config();
    // True when the order was read and shown.
    bool GetSOInfo(bool showErrors);
    // The customer of the client's order under the number typed, whoever it
    // is; empty when the client has no order of that number.
    QString orderNumberHolder() const;
    void Print_DO();
    void Export_SO();
    void EmailAlert(const QString &client, const QString &customer, const QString &orderNo);
    void Assign_SO_Picks();
    void Print_Sales_Order(bool preview);
    void Print_Order_Report(const QString &reportTemplate, bool preview);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_QueryUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The pages are parts of this screen: they read and set the order's key
    // area (client, customer, order, status, delivery date) and the shell's
    // order state.
    friend class SOEntryHeaderPage;
    friend class SOEntryLinesPage;

    void buildKeyArea();
    // The read of an order of the client under the number typed (the one
    // call both the load and the check of a new number send): by the
    // customer, reference and invoice given, any of them empty.
    QString orderReadCall(const QString &customer, const QString &reference, const QString &invoice) const;
    void buildActions();
    void wireEvents();
    void wireKeyLookups(); // the key area's drop-downs
    void setDelivery(const QDate &date);
    // The page of the tab in front; null when the tab names none.
    ScreenPage *frontPage() const;

    // Key area.
    QGroupBox *fraSOheader = nullptr;
    LookupCombo *cboClient = nullptr, *cboOrder = nullptr, *cboCustomer = nullptr, *cboCustomerName = nullptr,
                *cboOrderType = nullptr;
    QLineEdit *txtClient = nullptr, *txtReference = nullptr, *txtCustPO = nullptr, *txtDelivery = nullptr,
              *txtDateEntry = nullptr, *txtStatus = nullptr;
    QLabel *lblDocumentRef = nullptr;
    QPushButton *cmdDelivery = nullptr;
    QCheckBox *chkBackOrder = nullptr, *chkFullPickFlag = nullptr;
    QTabBar *tabPage = nullptr;

    // Actions.
    QPushButton *cmdRelease = nullptr, *cmdPickAssign = nullptr, *cmdDO = nullptr, *cmdInvoice = nullptr,
                *cmdDespatchLabel = nullptr, *cmdDliveryASNFile = nullptr, *cmdDeliveryData = nullptr,
                *cmdFileAttachment = nullptr, *cmdSODuplicate = nullptr, *cmdSODetailCopy = nullptr;

    void lockOrderShown();
    void offerPageCommands();
    // What a closed order's header and a picked order's lines have locked.
    DocumentLock m_headerLock, m_linesLock;

    SOEntryHeaderPage *m_headerPage = nullptr;
    SOEntryLinesPage *m_linesPage = nullptr;

    QString Current_Page = QStringLiteral("HEADER");
    QString Entry_Mode = QStringLiteral("NEW");
    QString SQL_Text;
    // The order a typed number found was not shown: the user kept what is typed (No).
    bool Order_Kept_Back = false;
    bool Client_Lookup_Open = false;
    // The client whose name, parameters and lists were last read: leaving the
    // box on the same client reads none of them again.
    QString m_clientRead;
    // A known client's parameters and lists read (its name shown already).
    void clientTaken(const QString &code);
    QString Order_Class;
    QString Customer_Default_Grade;
    int Pick_Window_Days = 0;
    int Delivery_Window_Days = 0;
    QString User_Full_Name, User_Email;
    // Settings.
    QString Default_SO_Type;
    bool No_Backdate_Delivery = false, Export_SO_On_Release = false, Print_SO_On_Release = false,
         Pick_Advice_Enabled = false;
    bool Header_Edited = false; // header entries typed since the order was read or saved
    // Despatch data given in the Delivery Data dialog for the order shown
    // and refused: held for correcting (the dialog opens with them), and
    // asked about before anything drops them (keepsUnsavedWork).
    QMap<QString, QString> Given_Despatch;
    QString Shown_Order;        // client and order number of the order read last
    QString Unknown_Customer;   // the customer code the database did not know when the box was left
    QString Order_Refusal;      // why the last read of the order number was refused (empty: it was not)
    QString shownOrderKey() const;
};

} // namespace wms
