#pragma once

#include "core/Decimal.h"
#include "core/ScreenPage.h"

#include <optional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmManage;

// The console's batch bar (selection, start, close, priority) as a document
// page shows it.
struct ManageBar
{
    bool sortBy = false, priority = false, pickLine = false;
    bool closeShown = true, startEnabled = true, closeEnabled = true;
};

// A mode of the management console with a frame of its own. The console (the
// shell: client, reference, the shared list and its selection) hands its
// commands to the page of its mode; the page owns its controls and its part
// of the work and reaches the shell's shared parts through its pointer.
class ManagePage : public ScreenPage
{
    Q_OBJECT
public:
    ManagePage(frmManage *console, const QString &mode);

    // The page's own frame; null for a page with no controls of its own.
    QWidget *frame() const override;
    // Whether the mode lists documents the batch actions work on (a click on
    // a row of another mode without its own handling says so).
    virtual bool listsDocuments() const { return false; }
    // Whether the list has a layout of the mode's own ("H" and the mode),
    // shown from the start; the message and query-tab modes lay theirs out
    // by the tab shown.
    virtual bool hasListLayout() const { return listsDocuments(); }
    // Whether the console's client and reference stay shown above the page.
    virtual bool usesHeader() const { return true; }
    // Whether Return in the reference box lists what the typed number finds.
    virtual bool listsByReference() const { return false; }
    // A list row was clicked, before it changes its selection: false keeps
    // the row as it is.
    virtual bool rowChosen(int row)
    {
        Q_UNUSED(row);
        return true;
    }
    // The batch bar under the page; none unless the page works on a
    // selection of documents.
    virtual std::optional<ManageBar> batchBar() const { return std::nullopt; }
    // Whether the list opens the detail lines of the clicked document.
    virtual bool listsDetail() const { return false; }
    // The call listing the detail lines of an order; empty for the console's own.
    virtual QString detailCall(const QString &order) const
    {
        Q_UNUSED(order);
        return {};
    }
    // Start Job: the question asked first (none: no question), whether the
    // page started the whole selection itself, the call of one row (empty:
    // the console's own), and what follows once the list is read anew.
    virtual QString startQuestion() const { return {}; }
    virtual bool startsSelection() { return false; }
    virtual QString startCall(int row) const
    {
        Q_UNUSED(row);
        return {};
    }
    // The list column naming a started row in the summary.
    virtual int startKeyColumn() const { return 0; }
    virtual void jobsStarted() {}
    // The order line a close of the row names (empty: none).
    virtual QString closeLine(int row) const
    {
        Q_UNUSED(row);
        return {};
    }
    // The selection changed (cleared: Clear Selection emptied it).
    virtual void selectionChanged(bool cleared) { Q_UNUSED(cleared); }
    // The client box dropped down: true when the page chose the client.
    virtual bool chooseClient(const QString &search)
    {
        Q_UNUSED(search);
        return false;
    }
    // Whether printing asks for a reference first.
    virtual bool printsByReference() const { return true; }
    // Prints or previews the page's document of the reference (none by default).
    virtual void printDocument(const QString &reference, bool preview)
    {
        Q_UNUSED(reference);
        Q_UNUSED(preview);
    }

protected:
    // The console's shared list, its client box and label, its reference
    // box and label.
    FlexGrid *sharedList() const;
    LookupCombo *clientBox() const;
    QLabel *clientLabel() const;
    QLabel *referenceLabel() const;
    QLineEdit *referenceBox() const;

    frmManage *m_console;
    QGroupBox *m_frame = nullptr;
};

// "MNGINVP": invoices paid by one customer's cheque.
class ManagePaymentPage : public ManagePage
{
    Q_OBJECT
public:
    explicit ManagePaymentPage(frmManage *console);

    QString toolbarLetters() const override { return QStringLiteral("CVP"); }
    bool listsDocuments() const override { return true; }
    void showPage() override;
    void loadList() override;
    void clearRecord() override;
    bool rowChosen(int row) override;
    bool listsDetail() const override { return true; }
    void printDocument(const QString &reference, bool preview) override;
    // Posts the cheque against the selected invoices, all or nothing.
    void postPayment();

private:
    Decimal amountDue(int row) const;
    QLineEdit *txtCustomer, *txtCheckNo, *txtAmount;
    LookupCombo *cboBank;
    QDateEdit *dtpDate;
    QPushButton *cmdPostPayment;
};

// "QRYSERVICE", "QRYIPICK" and "QRYMSGCENTER": lists chosen by a tab (the
// application log, service messages, interface picks, the message centre).
class ManageServicePage : public ManagePage
{
    Q_OBJECT
public:
    ManageServicePage(frmManage *console, const QString &mode);

    QString toolbarLetters() const override;
    void showPage() override;
    void loadList() override;
    void clearRecord() override;
    void deleteRecord() override;
    bool marksRows() const override { return key() == u"QRYMSGCENTER"; }
    bool usesHeader() const override { return false; }
    bool rowChosen(int row) override;
    bool printsByReference() const override { return key() != u"QRYMSGCENTER"; }
    void printDocument(const QString &reference, bool preview) override;
    // The message type or query shown (the tab's key).
    QString tabKey() const;

private:
    void tabService_Click();
    void MsgDeleteAll();
    void MsgDeleteSelected();

    QTabBar *tabService;
    QGroupBox *fraAppLog, *fraapplicationlog;
    QLineEdit *txtDateService, *txtDateTo, *txtMsg;
    QPushButton *cmdDateService, *cmdDateTo;
    LookupCombo *cboActivity, *cboUserID;
};

// "QRYINTERFACE" and "QRYIFARCHIVE": interface documents found by reference
// or by date, the failed ones resubmitted from the archive.
class ManageInterfacePage : public ManagePage
{
    Q_OBJECT
public:
    ManageInterfacePage(frmManage *console, const QString &mode);

    QString toolbarLetters() const override { return QStringLiteral("C"); }
    bool hasListLayout() const override { return true; }
    void showPage() override;
    void loadList() override;

private:
    void queryBy(QPushButton *method);
    void resubmitOrder();

    QPushButton *cmdQuertMethod0, *cmdQuertMethod1, *cmdResubmitOrder;
    QLabel *lblStatus;
    QTabBar *tabStatus;
};

// "MNGSO": sales orders listed by day, route and carrier, started one by one
// or released together as a batch pick with the despatch data.
class ManageSalesPage : public ManagePage
{
    Q_OBJECT
public:
    explicit ManageSalesPage(frmManage *console);

    QString toolbarLetters() const override { return QStringLiteral("CGVP"); }
    bool listsDocuments() const override { return true; }
    void showPage() override;
    void loadList() override;
    std::optional<ManageBar> batchBar() const override;
    bool listsDetail() const override { return true; }
    QString detailCall(const QString &order) const override;
    QString startQuestion() const override { return QStringLiteral("Start Job for Selected Orders?"); }
    bool startsSelection() override;
    QString startCall(int row) const override;
    void jobsStarted() override { tabPick_Click(); }
    QString closeLine(int row) const override;
    void selectionChanged(bool cleared) override;
    void printDocument(const QString &reference, bool preview) override;

private:
    void tabPick_Click();
    void BatchPicks();
    void Sum_Selected_Totals();
    void cmdDeliveryData_Click();

    QTabBar *tabPick;
    QLabel *lblBatchPick;
    LookupCombo *cboDayOption, *cboRoute, *cboCarrier;
    QLineEdit *txtBatchPickRef, *txtTotalVolume, *txtTotalWeight;
    QPushButton *cmdDeliveryData, *cmdAgentJob;
    QString Delivery_Carrier, Delivery_Vehicle, Delivery_Driver, Delivery_Container, Delivery_Route;
};

// "MNGWO": works orders of a warehouse by task type, re-prioritised or given
// another location.
class ManageWorksOrdersPage : public ManagePage
{
    Q_OBJECT
public:
    explicit ManageWorksOrdersPage(frmManage *console);

    QString toolbarLetters() const override { return QStringLiteral("CG"); }
    bool listsDocuments() const override { return true; }
    bool listsByReference() const override { return true; }
    void showPage() override;
    void loadList() override;
    std::optional<ManageBar> batchBar() const override;
    bool rowChosen(int row) override;
    bool chooseClient(const QString &search) override;
    void printDocument(const QString &reference, bool preview) override;

private:
    void cboLocation_DropDown();
    void cmdLocation_Click();

    LookupCombo *cboTaskType, *cboLocation;
    QLabel *lblLocation;
    QPushButton *cmdLocation;
    int m_row = 0; // the list row last clicked
};
// "MNGRPL": pick faces below their level, marked and replenished.
class ManageReplenishPage : public ManagePage
{
    Q_OBJECT
public:
    explicit ManageReplenishPage(frmManage *console)
        : ManagePage(console, QStringLiteral("MNGRPL"))
    {
    }

    QString toolbarLetters() const override { return QStringLiteral("C"); }
    bool listsDocuments() const override { return true; }
    void loadList() override;
    bool marksRows() const override { return true; }
    std::optional<ManageBar> batchBar() const override;
    QString startCall(int row) const override;
    int startKeyColumn() const override { return 4; }
};

// "QRYCOMPCLT": the clients of a company.
class ManageCompanyPage : public ManagePage
{
    Q_OBJECT
public:
    explicit ManageCompanyPage(frmManage *console)
        : ManagePage(console, QStringLiteral("QRYCOMPCLT"))
    {
    }

    QString toolbarLetters() const override { return QStringLiteral("C"); }
    bool hasListLayout() const override { return true; }
    void showPage() override;
    void loadList() override;
    bool chooseClient(const QString &search) override;
};
// "MNGPO", "MNGRC" and "MNGINVG": purchase orders released for receiving,
// receipts, and orders invoiced; a list of documents with their detail lines.
class ManageDocumentPage : public ManagePage
{
    Q_OBJECT
public:
    ManageDocumentPage(frmManage *console, const QString &mode);

    QString toolbarLetters() const override { return m_toolbar; }
    bool listsDocuments() const override { return true; }
    void loadList() override;
    std::optional<ManageBar> batchBar() const override { return m_bar; }
    bool listsDetail() const override { return true; }
    QString startQuestion() const override { return m_question; }
    void printDocument(const QString &reference, bool preview) override;

private:
    QString m_toolbar, m_question;
    ManageBar m_bar;
};
} // namespace wms
