#pragma once

#include "core/Screen.h"

#include <QDate>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class LookupCombo;
class TransportOrderHeaderPage;
class TransportOrderLinesPage;

// Transport order entry: a client's transport order from a pickup point to a
// delivery point with its shipping data (Header page) and its charged
// requirement lines (Detail page). The shell keeps the key frame (client,
// order, order type, client reference, entry date, status), the tabs, the
// order's life cycle (get, release, print, delete) and the client's
// preparation; each tab is a page.
class frmTransportOrder : public Screen
{
    Q_OBJECT

public:
    explicit frmTransportOrder(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // Key values, for the pages.
    QString client() const;
    QString orderNo() const;
    QString orderType() const;
    QString clientRef() const;
    QString status() const;
    QDate entryDate() const;
    // The client's change mask of transport orders, read when a client is set.
    QString changeMask() const { return m_changeMask.isEmpty() ? QStringLiteral("YNNNNNNNNN") : m_changeMask; }
    QString pageKey() const { return m_pageKey; }

    TransportOrderHeaderPage *headerPage() const { return m_header; }
    TransportOrderLinesPage *linesPage() const { return m_lines; }

    void Get_Transport_Order(const QString &client, const QString &order);
    // Loads the order's stored status (and the Header page's fields).
    void Reload_Order();
    bool Check_Transport_Keys();
    bool Set_Transport_Status(const QString &client, const QString &order, const QString &status);
    void Clear_Transport_Header();
    void Load_Transport_Client();
    void Default_Points();
    void Load_Open_Transport_Orders();
    // Selects an order number in the order box (added when missing), which
    // loads it and refreshes the page shown.
    void Show_Order(const QString &order);
    void Run_Transport_Report(bool preview);
    void tabPage_Click();
    void chooseTab(const QString &key);
    void cmdRelease_Click();
    void cmdAWB_Click();
    void cboClient_DropDown();
    void cboOrder_DropDown();

protected:
    void Form_Load() override;

private:
    void cboOrder_Click();

    QGroupBox *fraClient;
    LookupCombo *cboClient, *cboOrder, *cboOrderType;
    QLineEdit *txtClientName, *txtClientRef, *txtDate, *txtStatus;
    QTabBar *tabPage;
    QPushButton *cmdRelease;
    TransportOrderHeaderPage *m_header;
    TransportOrderLinesPage *m_lines;

    QString m_pageKey;
    QString m_changeMask;
    QString m_preparedClient; // the client Load_Transport_Client prepared the screen for
    bool m_clientTyped = false;
    bool m_selecting = false;
};

} // namespace wms
