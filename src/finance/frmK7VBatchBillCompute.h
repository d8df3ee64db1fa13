#pragma once

#include "core/Screen.h"

#include "core/Executor.h"

#include <QHash>
#include <QStringList>

class QDateEdit;
class QGroupBox;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// Batch billing computation: the billable receipts or sales orders of a
// client (document tabs) or the clients of a billing company that bill a
// service type (service tabs), each ticked row computed by the procedure of
// its kind. A computed row is unticked and shows its reference; every row that
// did not compute is reported at the end.
class frmK7VBatchBillCompute : public Screen
{
    Q_OBJECT

public:
    explicit frmK7VBatchBillCompute(QWidget *parent = nullptr);

    void cmdClear() override;

    void tabOption_Click();
    void chooseTab(const QString &key);
    void LoadBillableClients();
    void LoadBillableDocuments();
    void MarkAllRows(const QString &flag);
    void cmdCompute_Click();
    void cboClient_DropDown();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void SetupBatchGrid(const QString &mode);
    bool documentMode() const;
    Result_Protocol ComputeBillable(const QString &tabKey, const QString &client, const QString &reference);
    void Grid_Click();

    LookupCombo *cboCompany, *cboClient;
    QGroupBox *fraClient, *fraDate;
    QDateEdit *dtpFrom, *dtpTo;
    QTabBar *tabOption;
    FlexGrid *Grid;
    QPushButton *cmdSelect, *cmdUnSelect, *cmdCompute;
    int m_lastRow = 0;

    // The rows ticked on each tab, by tab key ("client\treference" per row),
    // so that switching tabs keeps them and Compute bills every tab's ticks.
    QHash<QString, QStringList> m_ticked;
    QString m_shownTab;
    QString rowKey(int row) const;
    void keepTicks();
    void showTicks();
    bool computeRow(const QString &tabKey, const QString &key, QStringList &failures, QString *billRef);
};

} // namespace wms
