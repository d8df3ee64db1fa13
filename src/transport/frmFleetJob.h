#pragma once

#include "core/Screen.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;

// Fleet jobs: transport orders as the jobs of the company's own trucks, listed
// by mode (current jobs of the fleet, one truck's jobs, open, new, completed,
// all but completed) within optional pick-up dates. The job chosen shows its
// points, totals and requirement lines; the managing instance (mode tag
// "g_fFleetJobManage") assigns a truck, a driver and the pick-up and
// delivery window, the inquiry instance only shows them.
class frmFleetJob : public Screen
{
    Q_OBJECT

public:
    explicit frmFleetJob(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // Whether this instance assigns (fixed at load from its mode tag).
    bool manages() const { return m_manages; }
    QString mode() const { return Fleet_Job_Mode; }

    void tabOption_Click();
    void Load_Fleet_Jobs();
    void Grid_Click();
    void Load_Fleet_Job_Lines();
    void Print_Fleet_Job(bool preview);
    void cmdDate_Click(int index);
    void cmdTime_Click(int index);
    void cmdFleetCode_Click();
    void cmdQueryCode_Click();
    void cmdDriver_Click();

protected:
    void Form_Load() override;

private:
    void Setup_Fleet_Grids();
    bool Show_Job(const QString &client, const QString &order);

    QTabBar *tabOption;
    QGroupBox *fraDate, *fraDetail;
    QLineEdit *txtQueryCode, *txtDate[4], *txtTime[2];
    QPushButton *cmdQueryCode, *cmdDate[4], *cmdTime[2], *cmdFleetCode, *cmdDriver;
    QLineEdit *txtJobNo, *txtJobDate, *txtStatus, *txtClient, *txtVolume, *txtWeight, *txtFleetCode, *txtDriver;
    QPlainTextEdit *txtPickUp, *txtDeliverTo;
    FlexGrid *Grid, *grdDetail;

    QString Fleet_Job_Mode;
    int m_lastRow = 0;
    bool m_manages = false;
};

} // namespace wms
