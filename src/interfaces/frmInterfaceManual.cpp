/*
 * Runs the interface methods listed in its grid, either importing a file into the database or
 * exporting rows to a file. The tag sets m_mode at the first activation, and m_mode then picks the
 * method list, the log names, the file types and the direction of a standard run. Clicking a
 * method stores its code and kind and prepares the file name, the structure help and the parameter
 * slots; Go branches on that kind. A standard import loads the file, has the database process it
 * and moves it to the UPLOADED or ERROR folder. Session logs stay open from the first activation
 * until unload.
 */
#include "interfaces/frmInterfaceManual.h"

#include "core/ControlState.h"
#include "core/Choosers.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/PickerButton.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "exchange/ExportWriters.h"
#include "exchange/InterfaceExport.h"
#include "exchange/ManualInterfaceFile.h"
#include "exchange/PickListUpload.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmInterfaceManual);

using TypeCode::C;
using TypeCode::N;

namespace {

// Lets callers append a file name without thinking of separators: "C:\data" becomes "C:/data/". An
// empty folder stays empty, so a missing setting does not turn into the root "/", and "C:" gets no
// slash because that would change a drive-relative path into the drive's root.
QString withSlash(QString folder)
{
    folder = folder.trimmed();
    folder.replace(u'\\', u'/');
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u':'))
        folder += u'/';
    return folder;
}

// The folder made when missing; empty when it cannot be.
QString usableFolder(const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return {};
    return folder;
}

// The C locale keeps month names in English whatever the user's settings. With the am/pm mark, hh
// counts twelve hours, so 14:05:09 is logged as 02:05:09 with a pm mark.
QString logTime()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd MMM yyyy hh:mm:ssap"));
}

// Must name the same codes that cmdParam_Click has a branch for: a code added there alone keeps
// its button hidden for user-defined methods. Dates match by their ending, so "ship_date" counts
// as well as "DATE".
bool lookupButtonShown(const QString &fieldCode)
{
    const QString code = fieldCode.trimmed().toUpper();
    return code == u"CLIENT" || code == u"ITEM_NO" || code == u"RECEIPT_NO" || code == u"SALES_ORDER"
        || code == u"ORDER_NO" || code.endsWith(QStringLiteral("DATE"));
}

// Gives the SHA-256 of the content as 64 hex characters, or an empty array when the file cannot be
// opened or read through. The hash reads from the open device itself, so no separate copy of the
// whole content is made here.
QByteArray fileDigest(const QString &path)
{
    QFile content(path);
    if (!content.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&content) ? hash.result().toHex() : QByteArray();
}

} // namespace

frmInterfaceManual::frmInterfaceManual(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmInterfaceManual"));
    setWindowTitle(QStringLiteral("Interface - Manual"));
    setToolbarLetters(QStringLiteral("C"));
    setCaptionFromStatusBar(true);

    grdInterfaceMethod = makeNamed<FlexGrid>(this, QStringLiteral("grdInterfaceMethod"));
    fraInterface = makeFrame(this, QStringLiteral("fraInterface"), QStringLiteral("Data Structures"));
    cboFileType = makeCombo(fraInterface, QStringLiteral("cboFileType"), false);
    cboFileName = makeCombo(fraInterface, QStringLiteral("cboFileName"));
    markKeyBox(cboFileName); // the interface chosen in its list runs on the file named here
    cboFileName->onDropDown = [this] { cboFileName_DropDown(); };
    // Room for a whole path: the folder and the file's dated name.
    cboFileName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboFileName->setMinimumContentsLength(56);
    lblUpload = makeLabel(fraInterface, QString(), QStringLiteral("lblUpload"));
    grdStructure = makeNamed<FlexGrid>(fraInterface, QStringLiteral("grdStructure"));
    lblRecords = makeLabel(fraInterface, QStringLiteral("Processing Records..."), QStringLiteral("lblRecords"));
    auto *structure = new QGridLayout(fraInterface);
    addField(structure, 0, 0, QStringLiteral("File Type"), cboFileType);
    addField(structure, 1, 0, QStringLiteral("File Location"), cboFileName);
    addField(structure, 2, 0, QStringLiteral("Description"), lblUpload);
    structure->addWidget(grdStructure, 3, 0, 1, 2);
    structure->addWidget(lblRecords, 4, 0, 1, 2);

    fraUDFParameter = makeFrame(this, QStringLiteral("fraUDFParameter"), QStringLiteral("Parameters"));
    fraUDFParameter->setToolTip(QStringLiteral("Required Parameters"));
    auto *params = new QVBoxLayout(fraUDFParameter);
    // Widget names count from 1 while the slot index counts from 0. Each frame starts hidden;
    // setClientSlot or Load_UDF_Parameters shows the ones a method needs. The click handler
    // captures the index by value, as the loop variable is gone when it runs.
    for (int i = 0; i < kSlots; ++i) {
        const QString n = QString::number(i + 1);
        Slot &s = m_slots[size_t(i)];
        s.frame = makeFrame(fraUDFParameter, QStringLiteral("fraParam") + n);
        s.caption = makeLabel(s.frame, QString(), QStringLiteral("lblParam") + n);
        s.value = makeLineEdit(s.frame, QStringLiteral("txtParam") + n);
        s.button = makeButton(s.frame, QStringLiteral("cmdParam") + n, QStringLiteral("..."));
        describeButton(s.button, QStringLiteral("Lookup"));
        auto *row = new QHBoxLayout(s.frame);
        row->addWidget(s.caption, 1);
        row->addWidget(s.value, 2);
        row->addWidget(s.button);
        markPickerButton(s.value, s.button);
        params->addWidget(s.frame);
        s.frame->hide();
        connect(s.button, &QPushButton::clicked, this, [this, i] { cmdParam_Click(i); });
    }
    params->addStretch();
    // Only the first slot is watched, since client() reads that one. The tag is tested when the
    // signal fires, because a user-defined method can give this slot another field.
    connect(m_slots[0].value, &QLineEdit::textChanged, this, [this] {
        if (Tag(m_slots[0].button) == u"CLIENT")
            m_clientChanged = true;
    });
    // Runs when the user leaves the box or presses Enter. Text set by code does not raise this
    // signal, so the client picker's branch in cmdParam_Click calls enableDataStructures itself.
    connect(m_slots[0].value, &QLineEdit::editingFinished, this, [this] {
        if (Tag(m_slots[0].button) == u"CLIENT")
            enableDataStructures();
    });

    cmdGo = makeButton(this, QStringLiteral("cmdGo"), QStringLiteral("Go"), QStringLiteral("Start Uploading of Text File"));
    cmdView = makeButton(this, QStringLiteral("cmdView"), QStringLiteral("View"));
    connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(grdInterfaceMethod, &FlexGrid::cellClicked, this, [this](int row, int) { grdInterfaceMethod_Click(row); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // sets the type must therefore call cboFileType_Click itself to get a matching file name.
    connect(cboFileType, &QComboBox::activated, this, [this] { cboFileType_Click(); });

    auto *top = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(grdInterfaceMethod, 1);
    left->addWidget(fraInterface, 2);
    top->addLayout(left, 3);
    auto *right = new QVBoxLayout;
    right->addWidget(fraUDFParameter, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdGo);
    buttons->addWidget(cmdView);
    right->addLayout(buttons);
    top->addLayout(right, 1);
}

frmInterfaceManual::~frmInterfaceManual() = default;

// Reads the first slot whatever its tag, so the text is a client code only while that slot carries
// the CLIENT tag.
QString frmInterfaceManual::client() const { return m_slots[0].value->text().trimmed(); }

QString frmInterfaceManual::fileName() const { return cboFileName->currentText().trimmed(); }

// With temp folder "C:/Temp/" and mode IMPORT, type "UPLOAD" gives "C:/Temp/IMPORT_UPLOAD.TXT".
// Both members must be set before the logs are opened.
QString frmInterfaceManual::logPath(const QString &logType) const
{
    if (m_tempFolder.isEmpty())
        return {};
    return m_tempFolder + m_mode + u'_' + logType.toUpper() + QStringLiteral(".TXT");
}

void frmInterfaceManual::Form_Load()
{
    // The list stays disabled until Form_Activate has filled it.
    grdInterfaceMethod->setEnabled(false);
    m_clientChanged = false;
    m_firstActivation = true;
}

void frmInterfaceManual::Form_Activate()
{
    // This setup runs once, since repeating it would empty the logs and drop the chosen method's
    // file name. The mode has to come first: the log names, the View button and the method list
    // depend on it.
    if (m_firstActivation) {
        const QString tag = Tag(this);
        if (tag == u"g_fImport") {
            m_mode = QStringLiteral("IMPORT");
            setClientSlot();
        } else if (tag == u"g_fExport") {
            m_mode = QStringLiteral("EXPORT");
        }
        cmdView->setVisible(m_mode == u"IMPORT");
        if (Prepare_Working_Folders() > 0)
            titledBox(QStringLiteral("Warning: Errors encountered when creating working directories."), Msg::Exclamation);
        // In import mode setClientSlot has already offered the default client, so the frame can
        // start enabled.
        fraInterface->setEnabled(!client().isEmpty());
        Setup_Gridbox(QStringLiteral("INTERFACEMANUAL"), 0, grdStructure);
        Prepare_Method_List();
        m_firstActivation = false;
    }
    grdInterfaceMethod->setEnabled(true);
}

void frmInterfaceManual::Form_Unload()
{
    // The end line has to be written before the pointers are reset, because destroying each QFile
    // closes it.
    if (m_uploadLog)
        Write_Screen_Log(QStringLiteral("UPLOAD"), QStringLiteral("Import Session ended at ") + logTime());
    m_uploadLog.reset();
    m_successLog.reset();
    m_errorLog.reset();
}

// Returns a set of bits: 1 for the data folder, 2 for UPLOADED, 4 for ERROR, 8 for the temp
// folder, and 0 when all are usable. Both subfolders failing gives 6. Without a data folder the
// subfolders are not tried, so 1 never comes together with 2 or 4. A log that cannot be opened
// sets no bit.
int frmInterfaceManual::Prepare_Working_Folders()
{
    int errors = 0;
    m_dataFolder = usableFolder(withSlash(Current_Login() ? Current_Login()->DataPath : QString()));
    // An empty path has a meaning later: Move_Processed_File refuses to file anything into it, and
    // the source stays where it is.
    m_uploadedFolder.clear();
    m_errorFolder.clear();
    if (m_dataFolder.isEmpty()) {
        errors |= 1;
    } else {
        m_uploadedFolder = usableFolder(m_dataFolder + QStringLiteral("UPLOADED/"));
        m_errorFolder = usableFolder(m_dataFolder + QStringLiteral("ERROR/"));
        errors |= m_uploadedFolder.isEmpty() ? 2 : 0;
        errors |= m_errorFolder.isEmpty() ? 4 : 0;
    }
    QString temp = qEnvironmentVariable("TEMP").trimmed();
    if (temp.isEmpty())
        temp = QDir::tempPath();
    m_tempFolder = usableFolder(withSlash(temp));
    // No log is opened without a temp folder. The pointers are then still null at first
    // activation, and Write_Screen_Log drops its lines.
    if (m_tempFolder.isEmpty())
        return errors | 8;
    // Truncating makes each log hold a single session. A file that cannot be opened becomes a null
    // pointer, so the rest of the class needs to test only the pointer.
    auto open = [this](const char *type) {
        auto file = std::make_unique<QFile>(logPath(QString::fromLatin1(type)));
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.reset();
        return file;
    };
    m_uploadLog = open("UPLOAD");
    m_successLog = open("SUCCESS");
    m_errorLog = open("ERROR");
    Write_Screen_Log(QStringLiteral("UPLOAD"), QStringLiteral("Import Session started at ") + logTime());
    return errors;
}

void frmInterfaceManual::Write_Screen_Log(const QString &logType, const QString &text)
{
    // The type is compared in exact upper case. An unknown type, or a log that is not open, drops
    // the line without a message.
    QFile *file = logType == u"UPLOAD" ? m_uploadLog.get()
        : logType == u"SUCCESS"        ? m_successLog.get()
        : logType == u"ERROR"          ? m_errorLog.get()
                                       : nullptr;
    if (!file)
        return;
    // A new stream is made for each line, so the encoding has to be set each time. The flush sends
    // the line out at once instead of leaving it buffered until the session ends.
    QTextStream out(file);
    setExportTextEncoding(out);
    out << logTime() << QStringLiteral(" : ") << text << "\r\n";
    out.flush();
}

void frmInterfaceManual::Prepare_Method_List()
{
    Load_grdInterfaceMethod();
    cmdClear();
    emptyCombo(cboFileType);
    // The user may choose a type for an export only; an import gets its type from the method in
    // GetUpldParm.
    cboFileType->setEnabled(m_mode == u"EXPORT");
    if (m_mode == u"IMPORT") {
        lblRecords->setText(Translate(QStringLiteral("Select File to Import From")));
    } else if (m_mode == u"EXPORT") {
        lblRecords->setText(Translate(QStringLiteral("Select File to Export To")));
        cboFileType->addItems({QStringLiteral("EXCEL"), QStringLiteral("TEXT")});
        cboFileType->setCurrentIndex(0);
        // Setting the index by code does not run the handler, so it is called here to offer a
        // first file name.
        cboFileType_Click();
    }
}

void frmInterfaceManual::Load_grdInterfaceMethod()
{
    // The plain screen's list has a layout of its own: "INTERFACEMANUAL" is the structure grid's.
    Setup_Gridbox(QStringLiteral("INTERFACEMANUAL") + (m_mode.isEmpty() ? QStringLiteral("METHOD") : m_mode), 0,
                  grdInterfaceMethod);
    // The first argument names the list. GetUpldParm calls the same procedure with a method code
    // in second place to read that one method's settings, where this call passes UPLOAD or EXPORT.
    Procedure_Call_Text call(QStringLiteral("EXEC upload_parameter_get"));
    if (m_mode == u"IMPORT")
        call.arg(QStringLiteral("INTERFACEMANUALIMPORT"), C).arg(QStringLiteral("UPLOAD"), C);
    else if (m_mode == u"EXPORT")
        call.arg(QStringLiteral("INTERFACEMANUALEXPORT"), C).arg(QStringLiteral("EXPORT"), C);
    Load_Grid(grdInterfaceMethod, call.text());
}

// Leaves the header row of the structure grid. The chosen method's code and kind and the parameter
// slots are not touched.
void frmInterfaceManual::cmdClear()
{
    grdStructure->setRows(1);
    emptyCombo(cboFileName);
    lblUpload->clear();
}

void frmInterfaceManual::grdInterfaceMethod_Click(int row)
{
    cmdClear();
    // Row 0 is the header: a click there has emptied the file fields by now but selects no method.
    if (grdInterfaceMethod->Rows() < 2 || row < 1 || row >= grdInterfaceMethod->Rows())
        return;
    // An export starts with blank slots, so the previous method's values do not carry over. An
    // import keeps the client already entered.
    if (m_mode == u"EXPORT")
        Clear_Parameters();
    grdInterfaceMethod->setRow(row);
    m_methodRow = Highlight_Grid_Row(m_methodRow, grdInterfaceMethod);
    // The kind is the list's fourth column (the last of the standard layout).
    const int last = qMin(3, grdInterfaceMethod->Cols() - 1);
    // With a list of only three columns, last is 2 and the kind is read from the third column, not
    // from beyond the grid's edge.
    m_methodCode = grdInterfaceMethod->TextMatrix(row, 0).trimmed();
    lblUpload->setText(grdInterfaceMethod->TextMatrix(row, 2));
    m_methodKind = grdInterfaceMethod->TextMatrix(row, last).trimmed().toUpper();
    GetUpldParm(m_methodCode);
    Load_Structure_Help(m_methodCode);
    if (m_methodKind != u"UDF") {
        setClientSlot();
        enableDataStructures();
    } else {
        Load_UDF_Parameters(m_methodCode);
    }
    // Has to come last: it keeps the folder that GetUpldParm put into the name box and, for an
    // export, starts the file name with the first slot's value, which the branches above have just
    // filled.
    cboFileType_Click();
}

// Turns the first slot into the client slot. Its tag makes the button open the client picker and
// lets the change handlers react. A client already entered is kept; the default goes into a blank
// box only.
void frmInterfaceManual::setClientSlot()
{
    Slot &s = m_slots[0];
    s.frame->show();
    s.caption->setText(QStringLiteral("Client"));
    setTag(s.button, QStringLiteral("CLIENT"));
    s.button->show();
    if (s.value->text().trimmed().isEmpty())
        Default_Current_Client(s.value);
}

void frmInterfaceManual::enableDataStructures() { fraInterface->setEnabled(!client().isEmpty()); }

void frmInterfaceManual::GetUpldParm(const QString &methodCode)
{
    if (methodCode.trimmed().isEmpty())
        return;
    const QString listKey = m_mode == u"IMPORT" ? QStringLiteral("INTERFACEMANUALIMPORT")
        : m_mode == u"EXPORT"                   ? QStringLiteral("INTERFACEMANUALEXPORT")
                                                : QString();
    const auto rows = ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("EXEC upload_parameter_get")).arg(listKey, C).arg(methodCode, C).text());
    if (!rows || rows->isEmpty())
        return;
    // An import gets the method's file type as the combo's one entry. For an export both entries
    // stay and the method's type is looked up without regard to case, so "excel" finds EXCEL; a
    // type not in the list leaves the selection as it was.
    if (m_mode == u"IMPORT") {
        emptyCombo(cboFileType);
        cboFileType->setEditText(rows->text(0, u"file_type"));
        cboFileType->addItem(rows->text(0, u"file_type"));
        cboFileType->setCurrentIndex(0);
    } else if (const int own = cboFileType->findText(rows->text(0, u"file_type").trimmed(), Qt::MatchFixedString);
               own >= 0) {
        // An export starts in its method's file type; the user may still pick the other.
        cboFileType->setCurrentIndex(own);
    }
    lblUpload->setText(rows->text(0, u"upload_desc"));
    emptyCombo(cboFileName);
    // Only the last part of the stored path counts: "D:\in\stock.csv" yields "stock.csv", which is
    // passed through safeFileName and placed in this login's data folder. The backslashes are
    // turned first so the split works on any platform. With no name left, the box stays empty.
    QString own = rows->text(0, u"upload_file");
    own.replace(u'\\', u'/');
    const QString name = exchange::safeFileName(QFileInfo(own).fileName());
    if (!name.isEmpty())
        cboFileName->setEditText(m_dataFolder + name);
}

void frmInterfaceManual::Load_Structure_Help(const QString &methodCode)
{
    grdStructure->setRows(1);
    const auto rows = ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("interface_structure_help_get")).arg(methodCode, C).text());
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        // The row count before growing is the index of the new row: with just the header it is 1,
        // so the first record lands in row 1.
        const int row = grdStructure->Rows();
        grdStructure->setRows(row + 1);
        // The order of these names is the order of the grid's columns; a narrower grid drops the
        // names at the end.
        const char *columns[] = {"seq_no", "Field_Name", "field_type", "field_size", "Remark"};
        for (int c = 0; c < 5 && c < grdStructure->Cols(); ++c)
            grdStructure->setTextMatrix(row, c, rows->text(r, QString::fromLatin1(columns[c])));
    }
}

// Rebuilds the name box for the current type while keeping its folder. An export gets a new name
// each time: client ACME with type TEXT gives ACME, fourteen digits of date and time, then .CSV,
// and a name typed before is replaced. An import keeps its name and changes the ending:
// "/data/stock.txt" becomes "/data/stock.CSV" for TEXT, while a type other than TEXT or EXCEL
// leaves no ending.
void frmInterfaceManual::cboFileType_Click()
{
    const QString current = fileName();
    QString own = current;
    own.replace(u'\\', u'/');
    QString name;
    if (m_mode == u"EXPORT") {
        name = exchange::safeFileName(m_slots[0].value->text().trimmed())
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    } else {
        name = QFileInfo(own).completeBaseName();
        // Cuts at the last dot, so "a.b.txt" gives "a.b"; a name without a dot is taken whole.
        const qsizetype dot = QFileInfo(own).fileName().lastIndexOf(u'.');
        name = dot < 0 ? QFileInfo(own).fileName() : QFileInfo(own).fileName().left(dot);
    }
    // For a bare name QFileInfo::path() answers ".", so the folder is taken only when the box
    // really holds a slash.
    const QString folder = own.contains(u'/') ? QFileInfo(own).path() : QString();
    const QString type = cboFileType->currentText().trimmed().toUpper();
    // Workbooks are written as xlsx, so their name says so.
    const QString extension = type == u"EXCEL" ? QStringLiteral(".XLSX") : type == u"TEXT" ? QStringLiteral(".CSV") : QString();
    cboFileName->setEditText(folder.isEmpty() ? name + extension : QDir(folder).filePath(name + extension));
}

void frmInterfaceManual::cboFileName_DropDown()
{
    const QString chosen = chooseOpenFile(this, QStringLiteral("File Location"), m_dataFolder,
                                          QStringLiteral("Comma Delimited File (*.csv)|*.csv|Text (*.txt)|*.txt|Excel "
                                                         "Files(*.xls *.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*"));
    if (!chosen.isEmpty())
        cboFileName->setEditText(chosen);
}

// Keeps captions and tags, unlike Reset_Parameters.
void frmInterfaceManual::Clear_Parameters()
{
    for (Slot &s : m_slots) {
        s.value->clear();
        s.frame->hide();
    }
}

// The tags must go as well, because Run_UDF_Export sends a value for each slot that has one, and a
// leftover tag would store a parameter of the previous method. Clearing the tag before the value
// also keeps the first slot's change handler from taking this for a client change.
void frmInterfaceManual::Reset_Parameters()
{
    for (Slot &s : m_slots) {
        s.caption->clear();
        setTag(s.button, QString());
        s.value->clear();
        s.frame->hide();
    }
}

void frmInterfaceManual::cmdParam_Click(int slot)
{
    Slot &s = m_slots[size_t(slot)];
    const QString tag = Tag(s.button).trimmed().toUpper();
    QString text = s.value->text();
    if (tag == u"CLIENT") {
        // A client typed since the last pick is handed to the picker as its starting text; an
        // unchanged one is emptied first, so the picker starts from a blank text.
        if (!m_clientChanged)
            s.value->clear();
        text = s.value->text();
        Select_Client(s.value, text, QStringLiteral("CODE"), nullptr, false);
        // Remembered for the item, receipt and order pickers, which get this client and do not
        // read the client slot themselves.
        m_slotClient = s.value->text().trimmed();
        if (slot == 0)
            enableDataStructures();
        // Reset last, since emptying the first slot and writing the picked code into it both set
        // the flag through textChanged.
        m_clientChanged = false;
    } else if (tag == u"ITEM_NO") {
        Select_Item(s.value, m_slotClient, text, QStringLiteral("M1"), QString());
    } else if (tag == u"RECEIPT_NO") {
        Popup_Select_Row(QStringLiteral("RECEIPT"), s.value, {m_slotClient, text, QStringLiteral("ALL")});
    } else if (tag == u"SALES_ORDER" || tag == u"ORDER_NO") {
        Popup_Select_Row(QStringLiteral("SALESORDER"), s.value,
                         {m_slotClient, text, QString(), QString(), QString(), QStringLiteral("ALL")});
    } else if (tag.endsWith(QStringLiteral("DATE"))) {
        const auto date = Popup_Date(QDate::currentDate());
        // Coming back without a date empties the slot.
        s.value->setText(date ? shortDateText(*date) : QString());
    }
}

// The kind comes from the clicked method row. Before the first choice it is empty and Go does
// nothing, as for a kind other than these two.
void frmInterfaceManual::cmdGo_Click()
{
    if (m_methodKind == u"STD")
        Run_Standard_Interface();
    else if (m_methodKind == u"UDF")
        Run_UDF_Export();
}

void frmInterfaceManual::cmdView_Click()
{
    if (!fileName().isEmpty())
        Open_In_Notepad(fileName());
}

// ---- the standard run ----

void frmInterfaceManual::Run_Standard_Interface()
{
    if (m_methodCode.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select Interfacing Requirement."), Msg::Critical);
        return;
    }
    if (client().isEmpty()) {
        refuseAt(m_slots[0].value, QStringLiteral("Error! Invalid Client selected."), Msg::Critical);
        return;
    }
    const QString name = fileName();
    const QString upper = name.toUpper();
    if (cboFileType->currentText().trimmed().toUpper() == u"EXCEL" && !upper.endsWith(QStringLiteral(".XLS"))
        && !upper.endsWith(QStringLiteral(".XLSX"))) {
        refuseAt(cboFileName, QStringLiteral("Please specify Excel file to upload!"), Msg::OkOnly);
        return;
    }
    if (m_mode == u"IMPORT") {
        if (!QFileInfo(name).isFile()) {
            titledBox(QStringLiteral("Error! File not found."), Msg::Critical);
            cboFileName->setFocus();
            return;
        }
        lblRecords->setText(Translate(QStringLiteral("Initiating Upload / Import process ...")));
    } else if (m_mode == u"EXPORT") {
        // Workbooks are written as xlsx, so "STOCK.XLS" is tested for existence as "STOCK.XLSX".
        // Only Yes goes on; No and Cancel both end the run.
        QString target = name;
        if (upper.endsWith(QStringLiteral(".XLS")))
            target += u'X';
        if (QFileInfo::exists(target)
            && askBox(QStringLiteral("Warning: File already exists. Overwrite existing file?"),
                      Msg::YesNoCancel | Msg::Critical)
                   != Msg::Yes)
            return;
        lblRecords->setText(Translate(QStringLiteral("Initiating Export process ...")));
    }
    // The screen is locked after the checks and questions above, so their early returns leave it
    // usable. Any return added below this line has to enable the screen again, as the one for a
    // missing mode does.
    setEnabled(false);
    if (m_mode.isEmpty()) {
        titledBox(QStringLiteral("Invalid Import / Export Option"), Msg::Information);
        setEnabled(true);
        return;
    }
    if (m_mode == u"IMPORT") {
        // A file that cannot be read imports nothing: no processing of what an earlier file left.
        if (Load_Manual_Interface_File(client(), m_methodCode, name)) {
            Write_Screen_Log(QStringLiteral("UPLOAD"), QStringLiteral("Start ") + m_methodCode + QStringLiteral(" - ") + name);
            Process_Upload(m_methodCode, name);
        } else {
            Write_Screen_Log(QStringLiteral("ERROR"), name + QStringLiteral(" - Error opening ") + name
                                                          + QStringLiteral(". Data Import terminated."));
        }
    } else {
        Export_Stockcount(m_methodCode, name);
    }
    // Written after a failed run too. The name is the one the run began with, since
    // Export_Stockcount changes only its own copy.
    Write_Screen_Log(QStringLiteral("UPLOAD"), QStringLiteral("End ") + m_methodCode + QStringLiteral(" - ") + name);
    setEnabled(true);
    lblRecords->setText(Translate(QStringLiteral("Select File to Import / Upload")));
}

void frmInterfaceManual::Process_Upload(const QString &methodCode, const QString &name)
{
    if (name.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify source filename"), Msg::Information);
        return;
    }
    WaitCursor wait;
    // The content decides whether the file was imported before, whatever its name.
    const QByteArray digest = fileDigest(name);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("bi_upload_option"))
                                                                      .arg(client(), C)
                                                                      .arg(methodCode, C)
                                                                      .arg(signedOnUserId(), C)
                                                                      .arg(name, C)
                                                                      .arg(QString::fromLatin1(digest), C)
                                                                      .arg(name.trimmed(), C)
                                                                      .text()));
    // Success takes both an answer and status 0. A call that brought no answer counts as an error,
    // so its file goes to the ERROR folder.
    const bool success = answer.answered && answer.SQLstatus == 0;
    QString message = answer.answered ? answer.sqlmsg : QString();
    // A second message is added in brackets: "Done" and "12 rows" become "Done (12 rows)".
    if (answer.answered && !answer.sqlmsg2.trimmed().isEmpty())
        message += QStringLiteral(" (") + answer.sqlmsg2.trimmed() + u')';
    const QString outcome = success ? QStringLiteral("SUCCESS") : QStringLiteral("ERROR");
    // Logged before the move, so the log holds the database's message without the note about
    // filing.
    Write_Screen_Log(outcome, name + QStringLiteral(" - ") + message);
    // A failed move does not change the outcome; it only adds this note. The note also makes the
    // message non-blank, so the box below appears even after a failed call.
    if (!Move_Processed_File(outcome, name))
        message += QStringLiteral("\n\nThe file could not be filed and stays in place.");
    // Ends the wait cursor before the message box opens.
    wait.release();
    // A call that failed was said by ExecuteSQL (a refusal in the database's
    // own words): no empty box after it.
    if (answer.failed && message.trimmed().isEmpty())
        return;
    titledBox(message, success ? Msg::Information : Msg::Exclamation);
}

bool frmInterfaceManual::Move_Processed_File(const QString &outcome, const QString &name)
{
    // Anything other than SUCCESS is filed as an error.
    const QString folder = outcome == u"SUCCESS" ? m_uploadedFolder : m_errorFolder;
    if (folder.isEmpty())
        return false;
    const QString own = QFileInfo(name).fileName();
    const QString target = folder + own;
    // QFile::rename does not replace an existing file, so an earlier file of the same name is
    // first renamed to a backup. When that fails, nothing is moved and the source stays.
    if (QFileInfo::exists(target) && !QFile::rename(target, folder + exchange::backupName(folder, own)))
        return false;
    if (QFile::rename(name, target))
        return true;
    // Another file system: copied, and the source removed only once the copy stands.
    if (QFile::copy(name, target)) {
        if (QFile::remove(name))
            return true;
        // The source could not be removed, so the copy is taken back; otherwise the file would lie
        // in both folders while the caller reports it as not filed.
        QFile::remove(target);
    }
    return false;
}

void frmInterfaceManual::Export_Stockcount(const QString &methodCode, QString name)
{
    const QString call = Procedure_Call_Text(QStringLiteral("exec bi_export_option"))
                             .arg(client(), C)
                             .arg(methodCode, C)
                             .arg(signedOnUserId(), C)
                             .text();
    const auto answer = ExecuteSQL(call);
    if (!answer)
        return; // the failure has been reported
    // The expanded rows are what gets written, and the count told to the user is taken from them.
    const ResultSet rows = exchange::expandExportRows(*answer);
    const QString type = cboFileType->currentText().trimmed().toUpper();
    int count = 0;
    if (type == u"TEXT") {
        count = Write_Text_Export(rows, name);
    } else if (type == u"EXCEL") {
        if (ExportEXCEL(rows, name) <= 0)
            return; // told: no rows, or the workbook could not be saved
        count = rows.rowCount();
        // Shows the name as it stands after the export, which can differ from the one typed.
        cboFileName->setEditText(name);
    }
    // A negative count means Write_Text_Export has already shown the error. Zero goes on, so a
    // text export without rows is reported as 0 records.
    if (count < 0)
        return;
    Show_Message(QString::number(count) + QStringLiteral(" records exported to ") + name + u'.', QString(),
                 Msg::Information);
}

// Returns the number of lines written, or a negative number on failure. The qMax keeps a failure
// below zero even when the file reports no error code: a stream error with file error 0 returns
// -1, not 0, which would read as an empty export.
int frmInterfaceManual::Write_Text_Export(const ResultSet &rows, const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        titledBox(QString::number(int(file.error())) + u'\n' + file.errorString(), Msg::Critical);
        return -qMax(1, int(file.error()));
    }
    WaitCursor wait;
    QTextStream out(&file);
    setExportTextEncoding(out);
    // The label counts along in front of its own text, as in "12 Initiating Export process ...",
    // and gets the plain text back afterwards.
    const QString remembered = lblRecords->text();
    int count = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        ++count;
        lblRecords->setText(QString::number(count) + u' ' + remembered);
        out << exchange::textExportLine(rows, r) << "\r\n";
    }
    // Flushed and closed before the test, so an error that appears only when buffered text goes
    // out, such as a full disk, is still noticed.
    out.flush();
    file.close();
    lblRecords->setText(remembered);
    if (out.status() != QTextStream::Ok || file.error() != QFile::NoError) {
        wait.release();
        titledBox(QString::number(int(file.error())) + u'\n' + file.errorString(), Msg::Critical);
        return -qMax(1, int(file.error()));
    }
    return count;
}

// ---- the user-defined export run ----

void frmInterfaceManual::Load_UDF_Parameters(const QString &methodCode)
{
    Reset_Parameters();
    const auto rows = ExecuteSQL(QStringLiteral("udf_export_select_get ") + SQL_Value(methodCode, C));
    if (!rows)
        return;
    // Row r fills slot r, and rows beyond the last slot are ignored. A row with a blank field
    // stays hidden but still takes up its slot, so the numbers that Run_UDF_Export sends keep
    // matching the order of the rows.
    for (int r = 0; r < rows->rowCount() && r < kSlots; ++r) {
        Slot &s = m_slots[size_t(r)];
        const QString field = rows->text(r, u"select_field");
        s.caption->setText(rows->text(r, u"select_name"));
        // Set before the value: when the value then changes the first slot's text, its handler
        // sees the CLIENT tag and marks the client as changed, so the first click on the picker
        // starts from this value and does not empty it.
        setTag(s.button, field);
        s.value->setText(rows->text(r, u"select_value"));
        if (field.trimmed().isEmpty())
            continue;
        s.frame->show();
        s.button->setVisible(lookupButtonShown(field));
        // Lets the item, receipt and order pickers work with the preset client before the client
        // picker has been used.
        if (field.trimmed().toUpper() == u"CLIENT")
            m_slotClient = rows->text(r, u"select_value");
    }
}

// Stores the parameters in the database first, because the export query passes only the method and
// the user, not the values. Slots are numbered from 1 there, so index 2 is sent as 3. The client
// test is inside the loop: if a blank client is met in the second slot, the first slot's value has
// already been stored.
void frmInterfaceManual::Run_UDF_Export()
{
    for (int i = 0; i < kSlots; ++i) {
        Slot &s = m_slots[size_t(i)];
        const QString field = Tag(s.button);
        if (field.isEmpty())
            continue;
        if (field.trimmed().toUpper() == u"CLIENT" && s.value->text().trimmed().isEmpty()) {
            refuseAt(s.value, QStringLiteral("Please specify Client code."), QString(), Msg::Critical);
            return;
        }
        Execute_Command(Procedure_Call_Text(QStringLiteral("udf_export_select_value_update"))
                            .arg(m_methodCode, C)
                            .arg(i + 1, N)
                            .arg(s.value->text(), C)
                            .arg(signedOnUserId(), C)
                            .text());
    }
    if (fileName().isEmpty()) {
        refuseAt(cboFileName, QStringLiteral("Please specify output file name"), QString(), Msg::Information);
        return;
    }
    Export_UDF_Data();
}

void frmInterfaceManual::Export_UDF_Data()
{
    const QString query = Procedure_Call_Text(QStringLiteral("exec udf_export_data_get"))
                              .arg(m_methodCode, C)
                              .arg(signedOnUserId(), C)
                              .text();
    QString name = fileName();
    if (ExportGeneric(query, name, true, QString(), QString(), QStringLiteral("ExportData_1"))) {
        // On success the box takes over the name as ExportGeneric left it, so View opens that
        // file.
        cboFileName->setEditText(name);
        Show_Message(QStringLiteral("Data export completed"), name, Msg::Information);
    } else {
        Show_Message(QStringLiteral("No Data selected. Please try later"), QString(), Msg::Information);
    }
}

} // namespace wms

#include "moc_frmInterfaceManual.cpp"
