/*
 * Lists a client's waiting pick-list files, uploads them and shows the result of each in a tree
 * whose entries can be opened. Every path goes through prepareClient, which fills m_prepared with
 * the client's folders and files, and then runPrepared, which uploads from it and shows the
 * outcome. The button and the timer both take this path, the timer once for each interface client
 * that has files. m_prepared always belongs to the client prepared last, and the tree, the log
 * buttons and the View target all rely on it. m_busy must therefore be set while a run goes on, so
 * that nothing replaces m_prepared under it.
 */
#include "outbound/frmAutoUpload.h"

#include "core/ControlState.h"
#include "core/Config.h"
#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "pickers/Lookup.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmAutoUpload);

namespace {
// Each tree item carries its entry's key under this role in column 0. showEntries finds parents
// and duplicates by it, and TreeView_Click works out the file from it.
constexpr int kKeyRole = Qt::UserRole;
// In milliseconds, so a tick comes about every 65.5 seconds. A tick that meets a run in progress
// is dropped, not queued.
constexpr int kTickMs = 65535;
} // namespace

frmAutoUpload::frmAutoUpload(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmAutoUpload"));
    setWindowTitle(QStringLiteral("Auto Upload Picklist"));
    setCaptionFromStatusBar(true);
    cboClient = makeCombo(this, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    makeReadOnly(txtClient);
    // The clients the timer serves; the user never picks from it.
    cboInterfaceClient = makeNamed<QComboBox>(this, QStringLiteral("cboInterfaceClient"));
    cboInterfaceClient->setVisible(false);
    FileListBox = makeNamed<QListWidget>(this, QStringLiteral("FileListBox"));
    TreeView = makeNamed<QTreeWidget>(this, QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    StatusBar = makeNamed<QStatusBar>(this, QStringLiteral("StatusBar"));
    lblWarning = makeLabel(this, QString(), QStringLiteral("lblWarning"));
    lblWarningMsg = makeLabel(this, QString(), QStringLiteral("lblWarningMsg"));
    lblWarningMsg->setWordWrap(true);
    cmdUpload = makeButton(this, QStringLiteral("cmdUpload"), QStringLiteral("Upload Orders"));
    cmdView = makeButton(this, QStringLiteral("cmdView"), QStringLiteral("View"));
    cmdViewLog = makeButton(this, QStringLiteral("cmdViewLog"), QStringLiteral("View Log"));
    cmdViewSuccess = makeButton(this, QStringLiteral("cmdViewSuccess"), QStringLiteral("View Success"));
    cmdViewError = makeButton(this, QStringLiteral("cmdViewError"), QStringLiteral("View Errors"));
    // Only created here. Form_Load starts it, and only when the configuration asks for it and
    // there is an interface client to serve.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);

    auto *top = new QVBoxLayout(this);
    auto *clientRow = new QGridLayout;
    addField(clientRow, 0, 0, QStringLiteral("Client"), cboClient);
    clientRow->addWidget(txtClient, 0, 2);
    clientRow->setColumnStretch(2, 1);
    top->addLayout(clientRow);
    auto *warning = new QHBoxLayout;
    warning->addWidget(lblWarning);
    warning->addWidget(lblWarningMsg, 1);
    top->addLayout(warning);
    auto *lists = new QHBoxLayout;
    lists->addWidget(FileListBox, 1);
    lists->addWidget(TreeView, 3);
    top->addLayout(lists, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdUpload, cmdView, cmdViewLog, cmdViewSuccess, cmdViewError})
        buttons->addWidget(b);
    top->addLayout(buttons);
    top->addWidget(StatusBar);
    // Nothing is prepared yet, so there is no file to upload and no log to open. prepareClient and
    // runPrepared switch the buttons on as their targets come into being.
    for (QPushButton *b : {cmdUpload, cmdView, cmdViewLog, cmdViewSuccess, cmdViewError})
        b->setEnabled(false);

    connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
    // Typing is not choosing: the name shown no longer belongs to the text.
    connect(cboClient->lineEdit(), &QLineEdit::textEdited, this, [this] {
        // textEdited is emitted for the user's typing only, not for text set by code.
        // Timer1_Timer, which sets the text itself, therefore has to set this flag by hand.
        m_typedClient = true;
        txtClient->clear();
    });
    showTypedClientName(cboClient, txtClient);
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // activated is emitted only when the user picks an item, so filling the box from code does not
    // prepare a client.
    connect(cboClient, &QComboBox::activated, this, [this] { chooseClient(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    // The path is read from m_prepared at the moment of the click, so these three buttons follow
    // whichever client was prepared last, by the user or by the timer.
    connect(cmdViewLog, &QPushButton::clicked, this, [this] { Open_File_Viewer(m_prepared.uploadLog()); });
    connect(cmdViewSuccess, &QPushButton::clicked, this, [this] { Open_File_Viewer(m_prepared.successLog()); });
    connect(cmdViewError, &QPushButton::clicked, this, [this] { Open_File_Viewer(m_prepared.errorLog()); });
    connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView_Click(item); });
    connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // The target is set from this item first, so the double click opens the entry under the
        // mouse and not the one chosen before it.
        TreeView_Click(item);
        if (cmdView->isEnabled() && !Tag(cmdView).isEmpty())
            cmdView_Click();
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmAutoUpload::Form_Load()
{
    // No client yet: the tree says so and nothing can be uploaded.
    m_prepared = Prepare_Upload_Folders(QString());
    showEntries(m_prepared.entries, true);
    cmdUpload->setEnabled(m_prepared.ready());
    lblWarning->setText(Translate(QStringLiteral("WARNING:")));
    lblWarningMsg->setText(
        Translate(QStringLiteral("Ensure that no file is not being open by other program when running Batch Upload")));
    Default_Current_Client(cboClient, txtClient);
    // The default client was filled in by code, not typed, so the next drop-down starts a fresh
    // search instead of searching for this text.
    m_typedClient = false;
    if (!cboClient->currentText().trimmed().isEmpty())
        chooseClient();
    if (const auto rows = ExecuteSQL(QStringLiteral("client_interface_get"))) {
        for (int r = 0; r < rows->rowCount(); ++r)
            cboInterfaceClient->addItem(rows->text(r, u"Client").trimmed());
    }
    // Without an interface client the timer is never started, whatever the configuration says. A
    // failed read of the list ends the same way, because the box then stays empty.
    if (cboInterfaceClient->count() > 0) {
        cboInterfaceClient->setCurrentIndex(0);
        // Exactly "Y": a lower-case y, a trailing blank or nothing leaves the timer off.
        if (Read_System_Config(QStringLiteral("AUTO_UPLOAD_ENABLED"), QStringLiteral("N")) == u"Y")
            Timer1->start();
    }
}

void frmAutoUpload::Form_Unload()
{
    // Stops further ticks; it does not break off an upload that is already going on.
    Timer1->stop();
}

void frmAutoUpload::cboClient_DropDown()
{
    // A lookup during a run could change the client while its files are being uploaded.
    if (m_busy)
        return;
    // Text the user typed is kept as the search text. Text that came from a choice or a default is
    // cleared first, so that it does not narrow the search.
    if (!m_typedClient)
        emptyCombo(cboClient);
    m_typedClient = false;
    // Taken after the clearing above, so any code the lookup then puts into the box counts as a
    // change.
    const QString before = cboClient->currentText();
    QString search = before;
    Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient);
    // A cancelled lookup leaves the box as it was and chooses nothing.
    if (cboClient->currentText() != before)
        chooseClient();
}

// The client in the box becomes the one whose files are listed and uploaded.
void frmAutoUpload::chooseClient()
{
    const QString client = cboClient->currentText().trimmed();
    // While a run goes on m_prepared must stay as it is: runPrepared still takes the log path from
    // it after the upload returns.
    if (client.isEmpty() || m_busy)
        return;
    prepareClient(client, false);
}

// Makes a client the current one and returns whether its folders are ready for a run. m_prepared,
// the tree and the file list are replaced even when the answer is false, so the tree can show why.
// A ready client may still have no files; callers check that themselves.
bool frmAutoUpload::prepareClient(const QString &client, bool timerRun)
{
    m_prepared = Prepare_Upload_Folders(client);
    showEntries(m_prepared.entries, true);
    FileListBox->clear();
    FileListBox->addItems(m_prepared.files);
    if (!m_prepared.ready()) {
        cmdUpload->setEnabled(false);
        return false;
    }
    // A timer run skips this, because runPrepared sets the buttons itself and Upload must not come
    // on between two clients.
    if (!timerRun) {
        const bool any = !m_prepared.files.isEmpty();
        cmdUpload->setEnabled(any);
        cmdView->setEnabled(any);
        // Drops the target left from the previous client. An empty path gives an empty tag, so
        // View does nothing until an entry is clicked or a run ends.
        setViewTarget(QStringLiteral("View"), QString(), QString());
        // The log buttons wait for this client's run; runPrepared switches them on.
        for (QPushButton *b : {cmdViewLog, cmdViewSuccess, cmdViewError})
            b->setEnabled(false);
    }
    return true;
}

void frmAutoUpload::cmdUpload_Click()
{
    if (m_busy)
        return;
    // Read before the question is asked. A timer run that comes while the question is open
    // rewrites the box and m_prepared, but this copy keeps the client the user meant, and the
    // comparison after the question then prepares that client again.
    const QString typed = cboClient->currentText().trimmed().toUpper();
    if (typed.isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify client code."), QString(), Msg::Critical);
        return;
    }
    if (askBox(Translate(QStringLiteral("Commence Uploading?")), Msg::YesNo | Msg::Question) != Msg::Yes)
        return;
    // A client typed but not chosen is prepared first: a run never takes one
    // client's folder for another client.
    if (typed != m_prepared.client && !prepareClient(typed, false))
        return;
    // chooseClient leaves Upload off for a client without files, so this is met chiefly when a
    // typed client has just been prepared here.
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
    if (m_busy || cboInterfaceClient->count() == 0)
        return;
    // Held over the whole loop and not just for each client, so neither the button nor the lookup
    // can step in between two clients.
    m_busy = true;
    for (int i = 0; i < cboInterfaceClient->count(); ++i) {
        cboInterfaceClient->setCurrentIndex(i);
        // Trimmed and upper-cased in the same way as the text in cmdUpload_Click, so both paths
        // prepare a client under the same spelling.
        const QString client = cboInterfaceClient->itemText(i).trimmed().toUpper();
        if (client.isEmpty())
            continue;
        cboClient->setEditText(client);
        // The box now holds text put there without the lookup. Marked as typed, it is kept as the
        // search text at the next drop-down.
        m_typedClient = true;
        // A client that is not ready or has no files is passed over and the loop goes on with the
        // next one. Its preparation still replaces the tree and the list, so the screen ends on
        // the last client served.
        if (prepareClient(client, true) && !m_prepared.files.isEmpty())
            runPrepared(true);
    }
    m_busy = false;
}

// Uploads the files of m_prepared, then shows the outcome in the tree and the status bar. The
// caller must have prepared the client and checked that there are files.
void frmAutoUpload::runPrepared(bool timerRun)
{
    // True when the button started the run. In a timer run m_busy is already set by Timer1_Timer,
    // and clearing it here after the first client would open the gap the flag is there to close.
    const bool outer = !m_busy;
    m_busy = true;
    cmdUpload->setEnabled(false);
    cmdView->setEnabled(false);
    StatusBar->showMessage(QStringLiteral("Uploading ") + m_prepared.client + QStringLiteral("..."));
    const UploadOutcome out = Upload_Client_Files(m_prepared, [this](int file, int count) {
        StatusBar->showMessage(QStringLiteral("File: %1/%2").arg(file).arg(count));
    });
    // The outcome replaces the entries shown by the preparation. Problems are added below without
    // clearing, so both stay visible.
    showEntries(out.entries, true);
    int n = 0;
    for (const QString &problem : out.problems) {
        // The running number keeps the keys apart: showEntries skips a key it already has, so two
        // problems under one key would show only the first. They have no parent and stand at the
        // top level.
        showEntries({{QStringLiteral("RUN-%1").arg(++n), QString(), problem, 5}}, false);
        Write_Application_Log(QStringLiteral("Upload_Client_Files"), problem);
    }
    // Until an entry is clicked, View opens the log of the run just finished.
    setViewTarget(Translate(QStringLiteral("View Log")), m_prepared.uploadLog(), QString());
    cmdView->setEnabled(true);
    for (QPushButton *b : {cmdViewLog, cmdViewSuccess, cmdViewError})
        b->setEnabled(true);
    // After a timer run Upload stays off until a client with files is chosen, which switches it on
    // in prepareClient.
    if (!timerRun)
        cmdUpload->setEnabled(true);
    StatusBar->showMessage(QStringLiteral("File: ") + QString::number(out.files) + QStringLiteral(" processed")
                           + QStringLiteral("  Uploading Completed."));
    if (outer)
        m_busy = false;
}

// Adds entries to the tree, each under the item whose key it names as parent. A parent has to come
// before its children: an entry whose parent is not in the tree yet is placed at the top level and
// is not moved later.
void frmAutoUpload::showEntries(const QList<UploadEntry> &entries, bool clearFirst)
{
    if (clearFirst)
        TreeView->clear();
    // Searches every level of the tree, since a parent may itself be a child. The cost grows with
    // the number of items for each entry added.
    auto find = [this](const QString &key) -> QTreeWidgetItem * {
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
            if ((*it)->data(0, kKeyRole).toString() == key)
                return *it;
        return nullptr;
    };
    for (const UploadEntry &e : entries) {
        // The first entry with a key wins; a later one with the same key is dropped, even if its
        // text differs.
        if (find(e.key))
            continue;
        QTreeWidgetItem *parentItem = e.parent.isEmpty() ? nullptr : find(e.parent);
        auto *item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(TreeView);
        item->setText(0, e.text);
        item->setData(0, kKeyRole, e.key);
        // Opening the parent makes the new child visible; an item at the top level is scrolled to
        // instead.
        if (parentItem)
            parentItem->setExpanded(true);
        else
            TreeView->scrollToItem(item);
    }
}

// A click on an entry names the file "View" opens: a log for the groups
// and the set-up entries, else the entry's file in the folder it lies in.
void frmAutoUpload::TreeView_Click(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString key = item->data(0, kKeyRole).toString();
    const QString view = Translate(QStringLiteral("View "));
    // Drops the two letters and the dash of a file key: "SS-A1.txt" gives "A1.txt". For "ALL"
    // nothing is left, but that branch does not use the name.
    const QString name = key.mid(3);
    // A run's entries name the file with the import folder before it: the
    // file now lies under that name in UPLOADED or ERROR.
    const QString &import = m_prepared.importFolder;
    // With the import folder "/in/", the key "AS-/in/A1.txt" gives the name "/in/A1.txt" and the
    // relative name "A1.txt". The size test makes sure something remains after the cut. Folder and
    // name are joined without a separator, so the folders must end in one.
    const QString relative = !import.isEmpty() && name.size() > import.size() && name.startsWith(import)
        ? name.mid(import.size())
        : name;
    // The order of the tests matters. "ERROR" has no dash in third place and would otherwise be
    // taken by the general test after it, which sends keys such as "RUN-1" to the success log.
    // Keys that do have the dash go on to the file branches, and a prefix not listed there leaves
    // the target as it was.
    if (key == u"ALL")
        setViewTarget(Translate(QStringLiteral("View Log")), m_prepared.uploadLog(), QString());
    else if (key == u"ERROR")
        setViewTarget(Translate(QStringLiteral("View Error Log")), m_prepared.errorLog(), QString());
    else if (key.mid(2, 1) != u"-")
        setViewTarget(Translate(QStringLiteral("View Success Log")), m_prepared.successLog(), QString());
    else if (key.startsWith(u"SS-") || key.startsWith(u"AS-")) {
        // A processed file lies in UPLOADED, or in ERROR when it was refused.
        const bool refused = key.startsWith(u"AS-") && !QFileInfo::exists(m_prepared.uploadedFolder + relative)
            && QFileInfo::exists(m_prepared.errorFolder + relative);
        // Only an "AS-" entry is looked up on disk. If its file is in neither folder, the uploaded
        // folder is still the one named.
        const QString folder = refused ? m_prepared.errorFolder : m_prepared.uploadedFolder;
        setViewTarget(view + name, folder + relative, folder);
    } else if (key.startsWith(u"AE-"))
        setViewTarget(view + name, m_prepared.errorFolder + relative, m_prepared.errorFolder);
    else if (key.startsWith(u"PK-"))
        setViewTarget(view + name, m_prepared.importFolder + name, m_prepared.importFolder);
}

// Sets the caption, path and base folder of View together. They must change together, because
// cmdView_Click passes the stored path on with whatever base was set last.
void frmAutoUpload::setViewTarget(const QString &caption, const QString &path, const QString &base)
{
    cmdView->setText(caption);
    // Before any client was prepared there are no folders: nothing to open.
    setTag(cmdView, QFileInfo(path).isAbsolute() ? path : QString());
    m_viewBase = base;
}

// A file of an entry opens only from inside its folder (a name from the
// data never reaches elsewhere); a log as it stands.
void frmAutoUpload::cmdView_Click()
{
    // An empty tag means there is no target, and the click does nothing.
    const QString path = Tag(cmdView);
    if (!path.isEmpty())
        Open_File_Viewer(path, m_viewBase);
}

} // namespace wms

#include "moc_frmAutoUpload.cpp"
