#pragma once

#include "core/ScreenPage.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class LookupCombo;
class frmManage;

// A mode of the management console with a frame of its own. The console (the
// shell: client, reference, the shared list and its selection) hands its
// commands to the page of its mode; the page owns its controls and its part
// of the work and reaches the shell's shared parts through its pointer.
class ManagePage : public ScreenPage
{
    Q_OBJECT
public:
    ManagePage(frmManage *console, const QString &mode);

    QWidget *frame() const override;
    // Whether the console's client and reference stay shown above the page.
    virtual bool usesHeader() const { return true; }
    // A list row was clicked, before it changes its selection: false keeps
    // the row as it is.
    virtual bool rowChosen(int row)
    {
        Q_UNUSED(row);
        return true;
    }

protected:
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
    void showPage() override;
    void loadList() override;
    void clearRecord() override;
    bool rowChosen(int row) override;
    // Posts the cheque against the selected invoices, all or nothing.
    void postPayment();

private:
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
    void showPage() override;
    void loadList() override;

private:
    void queryBy(QPushButton *method);
    void resubmitOrder();

    QPushButton *cmdQuertMethod0, *cmdQuertMethod1, *cmdResubmitOrder;
    QLabel *lblStatus;
    QTabBar *tabStatus;
};

} // namespace wms
