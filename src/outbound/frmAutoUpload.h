#pragma once

#include "core/Screen.h"
#include "exchange/PickListUpload.h"

class QListWidget;
class QPushButton;
class QStatusBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace wms {

class LookupCombo;

// The pick-list upload screen: a client is chosen (or typed: it is prepared
// before any run), its waiting files are listed, "Upload Orders" runs its
// upload and the tree shows what happened to each file. With
// "AUTO_UPLOAD_ENABLED" exactly "Y" the timer uploads every interface client
// in turn. Button and timer share one busy flag: runs never overlap, and no
// run waits on a message box.
class frmAutoUpload : public Screen
{
    Q_OBJECT
public:
    explicit frmAutoUpload(QWidget *parent = nullptr);

    void cmdUpload_Click();
    void Timer1_Timer();
    bool isBusy() const { return m_busy; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    bool prepareClient(const QString &client, bool timerRun);
    void runPrepared(bool timerRun);
    void showEntries(const QList<UploadEntry> &entries, bool clearFirst);
    void TreeView_DblClick(QTreeWidgetItem *item);
    void viewFile(const QString &path, const QString &base);

    LookupCombo *cboClient;
    QListWidget *FileListBox;
    QTreeWidget *TreeView;
    QStatusBar *StatusBar;
    QPushButton *cmdUpload, *cmdView, *cmdViewLog, *cmdViewSuccess, *cmdViewError;
    QTimer *Timer1;
    UploadPreparation m_prepared;
    bool m_busy = false;
    bool m_afterRun = false;
};

} // namespace wms
