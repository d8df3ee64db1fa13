#include "outbound/frmAutoUpload.h"

#include "core/Config.h"
#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmAutoUpload);

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTickMs = 60 * 1000;
} // namespace

frmAutoUpload::frmAutoUpload(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmAutoUpload"));
    setWindowTitle(QStringLiteral("Auto Upload Picklist"));
    setCaptionFromStatusBar(true);
    cboClient = makeCombo(this, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    FileListBox = makeNamed<QListWidget>(this, QStringLiteral("FileListBox"));
    TreeView = makeNamed<QTreeWidget>(this, QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    StatusBar = makeNamed<QStatusBar>(this, QStringLiteral("StatusBar"));
    cmdUpload = makeButton(this, QStringLiteral("cmdUpload"), QStringLiteral("Upload Orders"));
    cmdView = makeButton(this, QStringLiteral("cmdView"), QStringLiteral("View"));
    cmdViewLog = makeButton(this, QStringLiteral("cmdViewLog"), QStringLiteral("View Log"));
    cmdViewSuccess = makeButton(this, QStringLiteral("cmdViewSuccess"), QStringLiteral("View Success"));
    cmdViewError = makeButton(this, QStringLiteral("cmdViewError"), QStringLiteral("View Errors"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);

    auto *top = new QVBoxLayout(this);
    auto *clientRow = new QGridLayout;
    addField(clientRow, 0, 0, QStringLiteral("Client"), cboClient);
    top->addLayout(clientRow);
    auto *lists = new QHBoxLayout;
    lists->addWidget(FileListBox, 1);
    lists->addWidget(TreeView, 3);
    top->addLayout(lists, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdUpload, cmdView, cmdViewLog, cmdViewSuccess, cmdViewError})
        buttons->addWidget(b);
    top->addLayout(buttons);
    top->addWidget(StatusBar);
    for (QPushButton *b : {cmdUpload, cmdView, cmdViewLog, cmdViewSuccess, cmdViewError})
        b->setEnabled(false);

    connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
    connect(cboClient, &QComboBox::activated, this, [this] {
        if (!m_busy)
            prepareClient(cboClient->currentText(), false);
    });
    connect(cmdView, &QPushButton::clicked, this, [this] {
        if (m_afterRun)
            viewFile(m_prepared.uploadLog(), QString());
        else if (FileListBox->currentItem())
            viewFile(m_prepared.importFolder + FileListBox->currentItem()->text(), m_prepared.importFolder);
    });
    connect(cmdViewLog, &QPushButton::clicked, this, [this] { viewFile(m_prepared.uploadLog(), QString()); });
    connect(cmdViewSuccess, &QPushButton::clicked, this, [this] { viewFile(m_prepared.successLog(), QString()); });
    connect(cmdViewError, &QPushButton::clicked, this, [this] { viewFile(m_prepared.errorLog(), QString()); });
    connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { TreeView_DblClick(item); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmAutoUpload::Form_Load()
{
    Load_Client_Combo(cboClient, Current_Login() ? Current_Login()->User_Group : QString());
    cboClient->setCurrentIndex(-1);
    cboClient->setEditText(QString());
    // Exactly "Y": a lower-case y, a trailing blank or nothing leaves the timer off.
    if (Read_System_Config(QStringLiteral("AUTO_UPLOAD_ENABLED"), QStringLiteral("N")) == u"Y")
        Timer1->start();
}

void frmAutoUpload::Form_Unload()
{
    Timer1->stop();
}

bool frmAutoUpload::prepareClient(const QString &client, bool timerRun)
{
    m_prepared = Prepare_Upload_Folders(client);
    m_afterRun = false;
    cmdView->setText(QStringLiteral("View"));
    showEntries(m_prepared.entries, true);
    FileListBox->clear();
    FileListBox->addItems(m_prepared.files);
    if (!m_prepared.ready()) {
        cmdUpload->setEnabled(false);
        return false;
    }
    if (!timerRun) {
        const bool any = !m_prepared.files.isEmpty();
        cmdUpload->setEnabled(any);
        cmdView->setEnabled(any);
        for (QPushButton *b : {cmdViewLog, cmdViewSuccess, cmdViewError})
            b->setEnabled(false);
    }
    return true;
}

void frmAutoUpload::cmdUpload_Click()
{
    if (m_busy)
        return;
    const QString typed = cboClient->currentText().trimmed().toUpper();
    if (typed.isEmpty()) {
        Show_Message(QStringLiteral("Please specify client code."), QString(), Msg::Exclamation);
        return;
    }
    // A client typed but not chosen is prepared first: a run never takes one
    // client's folder for another client.
    if (typed != m_prepared.client && !prepareClient(typed, false))
        return;
    if (m_prepared.files.isEmpty()) {
        Show_Message(QStringLiteral("There are no files in the ") + m_prepared.importFolder
                     + QStringLiteral(" directory for processing."));
        return;
    }
    runPrepared(false);
}

void frmAutoUpload::Timer1_Timer()
{
    // A tick during any run (the button's or a timer's) does nothing.
    if (m_busy)
        return;
    m_busy = true;
    for (int i = 0; i < cboClient->count(); ++i) {
        const QString client = cboClient->itemText(i).trimmed().toUpper();
        if (client.isEmpty()
            || Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_INTERFACE"), QStringLiteral("FTP_IMPORT"))
                   .trimmed()
                   .isEmpty())
            continue;
        if (prepareClient(client, true) && !m_prepared.files.isEmpty())
            runPrepared(true);
    }
    m_busy = false;
}

void frmAutoUpload::runPrepared(bool timerRun)
{
    const bool outer = !m_busy;
    m_busy = true;
    cmdUpload->setEnabled(false);
    cmdView->setEnabled(false);
    StatusBar->showMessage(QStringLiteral("Uploading ") + m_prepared.client + QStringLiteral("..."));
    const UploadOutcome out = Upload_Client_Files(m_prepared, [this](int file, int count) {
        StatusBar->showMessage(QStringLiteral("File: %1/%2").arg(file).arg(count));
    });
    showEntries(out.entries, true);
    int n = 0;
    for (const QString &problem : out.problems) {
        showEntries({{QStringLiteral("RUN-%1").arg(++n), QString(), problem, 5}}, false);
        Write_Application_Log(QStringLiteral("Upload_Client_Files"), problem);
    }
    m_afterRun = true;
    cmdView->setText(QStringLiteral("View Log"));
    cmdView->setEnabled(true);
    for (QPushButton *b : {cmdViewLog, cmdViewSuccess, cmdViewError})
        b->setEnabled(true);
    if (!timerRun)
        cmdUpload->setEnabled(true);
    StatusBar->showMessage(QStringLiteral("File: ") + QString::number(out.files) + QStringLiteral(" processed")
                           + QStringLiteral("  Uploading Completed."));
    if (outer)
        m_busy = false;
}

void frmAutoUpload::showEntries(const QList<UploadEntry> &entries, bool clearFirst)
{
    if (clearFirst)
        TreeView->clear();
    auto find = [this](const QString &key) -> QTreeWidgetItem * {
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
            if ((*it)->data(0, kKeyRole).toString() == key)
                return *it;
        return nullptr;
    };
    for (const UploadEntry &e : entries) {
        if (find(e.key))
            continue;
        QTreeWidgetItem *parentItem = e.parent.isEmpty() ? nullptr : find(e.parent);
        auto *item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(TreeView);
        item->setText(0, e.text);
        item->setData(0, kKeyRole, e.key);
        if (parentItem)
            parentItem->setExpanded(true);
        else
            TreeView->scrollToItem(item);
    }
}

void frmAutoUpload::TreeView_DblClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString key = item->data(0, kKeyRole).toString();
    if (key == u"ALL" && m_afterRun)
        viewFile(m_prepared.uploadLog(), QString());
    else if (key == u"ERROR" && m_afterRun)
        viewFile(m_prepared.errorLog(), QString());
    else if (key == u"SUCCESS" && m_afterRun)
        viewFile(m_prepared.successLog(), QString());
    else if (key.startsWith(QStringLiteral("PK-")))
        viewFile(m_prepared.importFolder + key.mid(3), m_prepared.importFolder);
}

void frmAutoUpload::viewFile(const QString &path, const QString &base)
{
    // Only a file under the given folder; a log of the run as it stands.
    Open_File_Viewer(path, base);
}

} // namespace wms

#include "moc_frmAutoUpload.cpp"
