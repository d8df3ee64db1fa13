#pragma once

#include "core/Screen.h"
#include "exchange/PickListUpload.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace wms {

class LookupCombo;

// The pick-list upload screen: a client is chosen through the client lookup
// (or typed: it is prepared before any run), its waiting files are listed,
// "Upload Orders" runs its upload after a question and the tree shows what
// happened to each file; a click on an entry makes "View" open its file or
// log. With "AUTO_UPLOAD_ENABLED" exactly "Y" the timer uploads every
// interface client in turn. Button and timer share one busy flag: runs never
// overlap, and no timer run waits on a question.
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
    void cboClient_DropDown();
    void chooseClient();
    bool prepareClient(const QString &client, bool timerRun);
    void runPrepared(bool timerRun);
    void showEntries(const QList<UploadEntry> &entries, bool clearFirst);
    void TreeView_Click(QTreeWidgetItem *item);
    void setViewTarget(const QString &caption, const QString &path, const QString &base);
    void cmdView_Click();

    LookupCombo *cboClient;
    QLineEdit *txtClient;
    QComboBox *cboInterfaceClient;
    QListWidget *FileListBox;
    QTreeWidget *TreeView;
    QStatusBar *StatusBar;
    QLabel *lblWarning, *lblWarningMsg;
    QPushButton *cmdUpload, *cmdView, *cmdViewLog, *cmdViewSuccess, *cmdViewError;
    QTimer *Timer1;
    UploadPreparation m_prepared;
    QString m_viewBase; // the folder cmdView's file must lie in ("" for a log)
    bool m_typedClient = false;
    bool m_busy = false;
};

} // namespace wms
