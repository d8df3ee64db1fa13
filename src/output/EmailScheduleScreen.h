#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;

namespace wms {

class FlexGrid;

// The schedule of reports e-mailed to clients at a set interval, and the jobs
// of the e-mail queue by status and date. The screen only writes, lists and
// deletes rows; a service outside the program sends them.
class frmEmailReportSchedule : public Screen
{
    Q_OBJECT

public:
    explicit frmEmailReportSchedule(QWidget *parent = nullptr);

    QString currentTab() const { return m_tabKey; }
    qint64 selectedJob() const { return m_selectedJob; }

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    // The toolbar's Clear is the screen's reset.
    void cmdClear() override { cmdCancel(); }
    void cmdCancel();

public slots:
    void tabOption_Click();
    void Grid_Click();
    void cboStatus_Click();
    void cboDate_DropDown();
    // Opening the client list runs the client lookup, the time list the
    // "TIME_INTERVAL" lookup.
    void cboClient_DropDown();
    void cboTime_DropDown();

protected:
    void Form_Load() override;

private:
    QTabBar *tabOption;
    QComboBox *cboClient;
    QFrame *fraReport;
    QComboBox *cboEmailCode;
    QComboBox *cboPeriodType;
    QComboBox *cboTime;
    QDateEdit *dtpNextDue;
    QLineEdit *txtEmailSubject;
    QPlainTextEdit *txtEmailMessage;
    QFrame *fraCustom;
    QComboBox *cboStatus;
    QComboBox *cboDate;
    FlexGrid *Grid;
    RecordBinding m_schedule; // the schedule's save values

    void refreshList();

    QString m_tabKey;
    bool m_clientTyped = false;
    int m_highlighted = 0;
    qint64 m_selectedJob = 0;
};

} // namespace wms
