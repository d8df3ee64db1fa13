#pragma once

#include "core/Screen.h"
#include "inbound/ReceiptState.h"
#include "core/DocumentLock.h"

#include <QString>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class Decimal;
class ReceiptBreakBulk;
class ReceiptCostingPage;
class ReceiptDetailPage;
class ReceiptHeaderPage;
class ReceiptNoticePage;
class ScreenPage;

// The goods receipt screen: one receipt at a time is fetched or created, its
// header kept, its lines entered against pallets or items, and the receipt
// checked in to system or manual putaway. One instance per mode (its Tag:
// "g_fIncoming", "g_fASN", "g_fReceiptCosting"). The screen is a shell
// (toolbar, page tabs, mode, the receipt's commands) over its pages: the
// header, the lines, and the notice or costing page of those modes.
class frmReceipt : public Screen
{
    Q_OBJECT

public:
    explicit frmReceipt(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdGet() override;
    void cmdDelete() override;
    void cmdClear() override;
    // Clears the page in front (the line entry on the lines page, the whole
    // receipt on the header page): the receipt's own steps after a delete,
    // a page change and the like.
    void clearPage();
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdPostIt() override;

    // Prints (false) or previews (true) the receipt note that fits the page and status.
    void Print_Report(bool preview);

    // The pages (tests drive them).
    ReceiptHeaderPage *headerPage() const { return m_header; }
    ReceiptDetailPage *detailPage() const { return m_detail; }
    ReceiptNoticePage *noticePage() const { return m_notice; }
    ReceiptCostingPage *costingPage() const { return m_costing; }
    ReceiptBreakBulk *breakBulk() const { return m_breakBulk; }

    // What the pages read of the receipt shown and hand back to it.
    QString client() const;
    QString receiptNo() const;
    QString purchaseOrder() const;
    QString salesOrder() const;
    QString customer() const;
    QString documentRef() const;
    void setReceiptStatus(const QString &status);
    QString itemNo() const;
    QString receivedQty() const;
    QString palletNo() const;
    bool clearsLineAfterSave() const { return m_state.Clear_Line_After_Save; }
    // Picks a date into the box, then moves on to the next field.
    void pickDate(QLineEdit *box);
    void Set_Receipt_Command_State();
    void Load_Receipt_Lines();
    void Enable_Receiving_Fields();
    void Write_Break_Bulk_Line(const Decimal &qty, const QString &userDefined, const QString &pallet);

    // The receipt's commands, which the pages switch.
    void setCheckInEnabled(bool enabled);
    void setCheckInCaption(const QString &caption);
    void setDebitNoteEnabled(bool enabled);
    void setJobCostEnabled(bool enabled);
    void setExportEnabled(bool enabled);
    void setVAServiceEnabled(bool enabled);
    void setBreakBulkShown(bool shown);
    void setPagesEnabled(bool enabled);

    // The receipt's commands.
    bool Receipt_Has_Lines();
    bool Check_In_System_Receipt();
    bool Check_In_Manual_Receipt();
    bool Receipt_Completed(const QString &client, const QString &receiptNo);
    bool Process_Cross_Dock_Receipt();
    void cmdCheckIn_Click();
    void cmdLineCheckIn_Click();
    void cmdLabel_Click();
    void ReceiptBCLabel(const QString &client, const QString &receiptNo, const QString &lineNo, const QString &pallet);
    void Print_Label_Report(const QString &client, const QString &receiptNo);
    void cmdVAService_Click();
    void cmdBreakBulk_Click();
    void cmdJobCost_Click();
    void cmdReceiptCartonLabel_Click();
    void cmdFileAttachment_Click();
    void cmdExportReceiptData_Click();
    void cmdEmailGRN_Click();
    void cmdDebitNote_Click();
    void cmdNullifyReceipt_Click();
    void tabPage_Click();

    // The page shown (upper case key) and the receipt state the tests read.
    QString pageKey() const { return Page_Key; }
    bool isNewReceipt() const { return m_state.New_Receipt; }
    // The receipt shown no longer takes changes (its boxes are locked).
    bool receiptLocked() const;
    int inputMethod() const;

    // Label print command (PRINTFILE) and its starter; tests replace the starter.
    using CommandStarter = std::function<bool(const QString &program, const QStringList &args, const QString &folder)>;
    static void setCommandStarter(CommandStarter starter);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    // Closing asks when the costing page holds entries not yet saved.
    bool Form_QueryUnload() override;

private:
    void buildCommands();
    void wireCommands();
    // The notice or costing page when it is in front; nullptr on the header
    // and detail pages.
    ScreenPage *pageInFront() const;
    void clearHeaderPage();
    void clearDetailPage();
    void Set_Receipt_Mode();
    void selectPage(int index);
    // A receipt the database no longer lets change: its header and line
    // boxes locked, Save and the line commands greyed; false undoes it.
    void lockReceiptShown(bool locked);

    ReceiptState m_state;
    QString Page_Key;
    int Previous_Page_Index = 0;
    bool m_modeSet = false;
    bool m_receiptLocked = false;
    // Delete and Save on the toolbar as the page in front and the receipt's
    // state take them.
    bool deleteOffered() const;
    void offerCommands();
    // What lockReceiptShown locked or greyed, to give back exactly that.
    DocumentLock m_lock;

    QTabBar *tabPage = nullptr;
    QGroupBox *fraReceiptCommand = nullptr;
    QPushButton *cmdCheckIn = nullptr;
    QPushButton *cmdLabel = nullptr;
    QPushButton *cmdNullifyReceipt = nullptr;
    QPushButton *cmdDebitNote = nullptr;
    QPushButton *cmdJobCost = nullptr;
    QPushButton *cmdEmailGRN = nullptr;
    QPushButton *cmdExportReceiptData = nullptr;
    QPushButton *cmdBreakBulk = nullptr;
    QPushButton *cmdReceiptCartonLabel = nullptr;
    QPushButton *cmdVAService = nullptr;
    QPushButton *cmdFileAttachment = nullptr;

    ReceiptHeaderPage *m_header = nullptr;
    ReceiptDetailPage *m_detail = nullptr;
    ReceiptNoticePage *m_notice = nullptr;
    ReceiptCostingPage *m_costing = nullptr;
    ReceiptBreakBulk *m_breakBulk = nullptr;
};

} // namespace wms
