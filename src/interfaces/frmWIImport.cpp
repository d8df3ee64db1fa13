/*
 * Imports one client file at a time through a database procedure chosen by the part of the file
 * name before the first underscore. Picking a file leads to Validate_Import_File, which stores the
 * procedure, its arguments and the result folder, and sets m_checked only once every check has
 * passed. cmdSave refuses to start without that flag and hands the stored values to a WIImportRun,
 * which calls back for progress and for the stop test. Events are let through during those
 * callbacks, so cmdDelete can set Stop_Requested while cmdSave is still on the stack. offer()
 * keeps the toolbar and the Process button in step with this state.
 */
#include "interfaces/frmWIImport.h"

#include "core/CountText.h"
#include "core/ControlState.h"
#include "core/Choosers.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "output/DocumentPrint.h"
#include "pickers/CodeChecks.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QPointer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmWIImport);

namespace {

// Procedures for the standard prefixes when the import list has no entry.
QString fallbackProcedure(const QString &prefix)
{
    // Compared in upper case, so a file named "client_01.csv" finds WI_UPLOAD_CLIENT just as
    // "CLIENT_01.csv" does.
    const QString p = prefix.toUpper();
    if (p == QLatin1String("CLIENT"))
        return QStringLiteral("WI_UPLOAD_CLIENT");
    if (p == QLatin1String("CUSTOMER"))
        return QStringLiteral("WI_UPLOAD_CUSTOMER");
    if (p == QLatin1String("PRODUCT"))
        return QStringLiteral("WI_UPLOAD_PRODUCT");
    if (p == QLatin1String("STOCK"))
        return QStringLiteral("WI_UPLOAD_STOCK");
    // An unknown prefix gives an empty name, which Validate_Import_File reports as having no
    // stored procedure.
    return {};
}

void ErrorMsgBox(const QString &MessageText, const QString &MessageTitle)
{
    Messages().showBox(Msg::OkOnly | Msg::Exclamation, MessageTitle, MessageText);
}

} // namespace

frmWIImport::frmWIImport(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmWIImport"));
    setWindowTitle(tr("WI Import"));
    setToolbarLetters(QStringLiteral(""));

    txtFileName = makeLineEdit(this, QStringLiteral("txtFileName"));
    txtFileName->setReadOnly(true);
    cmdBrowse = makeButton(this, QStringLiteral("cmdBrowse"), QStringLiteral("..."));
    cmdProcess = makeButton(this, QStringLiteral("cmdProcess"), tr("Process"));
    // Stays disabled until offer() is given the letter S, which happens after a file has passed
    // its checks.
    cmdProcess->setEnabled(false);
    Grid = new FlexGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setToolTip(tr("Available Import Options"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);

    auto *fields = new QGridLayout;
    addField(fields, 0, 0, tr("File Name"), withButton(txtFileName, cmdBrowse));
    fields->addWidget(cmdProcess, 0, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(tr("Excel Imports Options"), this));
    layout->addWidget(Grid, 1);
    layout->addWidget(ProgressBar1);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    // The button takes the same way as the toolbar's Save, so the guards at the top of cmdSave
    // serve both.
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdSave(); });
}

frmWIImport::~frmWIImport() = default;

void frmWIImport::Form_Load()
{
    Setup_Gridbox(QStringLiteral("WI_IMPORT"), 0, Grid);
    Load_Import_Options();
}

void frmWIImport::Form_Activate()
{
    // A file that passed its check stays offered; a run offers Stop only.
    offer(m_running ? QStringLiteral("D") : m_checked ? QStringLiteral("S") : QString(QLatin1String("")));
    nameButtons();
}

// Save processes the file and Delete stops a run: the buttons say so while
// the screen is in front (the toolbar gives the standard captions back to the
// next screen).
void frmWIImport::nameButtons()
{
    // Without a main frame there are no toolbar captions to set, and the screen still works
    // through its own buttons.
    if (MainFrame *frame = mainFrame()) {
        frame->setButtonCaption(QStringLiteral("cmdSave"), Translate(QStringLiteral("Process")));
        frame->setButtonCaption(QStringLiteral("cmdDelete"), Translate(QStringLiteral("Stop")));
    }
}

void frmWIImport::Form_Unload()
{
    // A run still in progress sees this at its next stop test and ends; the flag is cleared again
    // only when cmdSave starts a run.
    Stop_Requested = true;
    if (MainFrame *frame = mainFrame()) {
        frame->setButtonCaption(QStringLiteral("cmdSave"), QString());
        frame->setButtonCaption(QStringLiteral("cmdDelete"), QString());
    }
}

void frmWIImport::offer(const QString &letters)
{
    // The letters are kept on the screen even while another one is in front. The Process button
    // needs both S and no run in progress, so callers must set m_running before calling this.
    setToolbarLetters(letters);
    cmdProcess->setEnabled(letters.contains(u'S') && !m_running);
    // The toolbar is shared between screens, so only the active one may change it. Form_Activate
    // calls offer() again when this screen comes back to the front.
    if (mainFrame() && mainFrame()->activeScreen() == this) {
        Set_Toolbar(formName(), windowTitle(), letters);
        nameButtons();
    }
}

QString frmWIImport::fullPath() const
{
    // The box shows the bare file name; the absolute path travels in its tag, set by
    // cmdBrowse_Click.
    return Tag(txtFileName);
}

void frmWIImport::Load_Import_Options()
{
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("get_report_procedure")).arg(QStringLiteral("WI_IMPORT"), TypeCode::C));
    // The first row is fixed as the heading only when a row follows it: 5 rows give 1 fixed row,
    // while 1 or 0 rows give none.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmWIImport::cmdBrowse_Click()
{
    // The check below resets the stored procedure and the toolbar letters, which must not happen
    // under a run.
    if (m_running)
        return;
    const QString chosen = chooseOpenFile(
        this, windowTitle(), Last_Folder,
        QStringLiteral("Supported Files (*.xls;*.xlsx;*.csv;*.txt)|*.XLS;*.XLSX;*.CSV;*.TXT;*.xls;*.xlsx;*.csv;*.txt|"
                       "Excel Files (*.xls;*.xlsx)|*.XLS;*.XLSX;*.xls;*.xlsx|CSV Files (*.csv)|*.CSV;*.csv|"
                       "TXT Files (*.txt)|*.TXT;*.txt|All Files (*.*)|*.*"));
    if (!chosen.isEmpty()) {
        const QFileInfo info(chosen);
        txtFileName->setText(info.fileName());
        setTag(txtFileName, info.absoluteFilePath());
        txtFileName->setToolTip(info.absoluteFilePath());
        Last_Folder = info.absolutePath();
    }
    // Runs after a cancelled choice too: the earlier file is still in the box and is checked
    // afresh.
    Validate_Import_File();
}

// Fills the layout from the elements stored under "TXT_" plus the prefix. On false the layout is
// empty, and the error text is set only for an element that cannot be parsed; a failed query
// leaves it untouched, so callers must handle an empty text. No rows at all still returns true,
// with an empty layout.
bool frmWIImport::TxtDataDefinition(const QString &prefix, QList<interfaces::FixedElement> *layout, QString *error)
{
    layout->clear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("wi_import_data_element_get"))
                                     .arg(prefix, TypeCode::C)
                                     .arg(QStringLiteral("TXT_") + prefix, TypeCode::C));
    if (!rows)
        return false;
    for (int r = 0; r < rows->rowCount(); ++r) {
        interfaces::FixedElement element;
        const QString refName = rows->text(r, u"ref_name");
        if (!interfaces::parseFixedElement(refName, &element)) {
            if (error)
                *error = QStringLiteral("The layout element \"%1\" has no \"=\".").arg(refName);
            layout->clear();
            return false;
        }
        *layout << element;
    }
    return true;
}

bool frmWIImport::Validate_Import_File()
{
    // Everything a run needs is dropped before the first check, so any early return below leaves
    // nothing that cmdSave would start.
    m_checked = false;
    Result_Folder.clear();
    Import_Procedure.clear();
    Import_Arguments.clear();
    offer(QString(QLatin1String("")));

    const QString path = fullPath();
    if (txtFileName->text().trimmed().isEmpty() || path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        Show_Message(QStringLiteral("File does not exist."), {}, Msg::Critical);
        return false;
    }
    // Only the last suffix is cut off: "STOCK_05.06.csv" has the base "STOCK_05.06" and the prefix
    // "STOCK". A name without an underscore is its own prefix, and "_stock.csv" has an empty one
    // and is refused.
    const QString base = info.completeBaseName();
    const QString prefix = base.section(u'_', 0, 0);
    if (prefix.isEmpty()) {
        Show_Message(QStringLiteral("File name is not valid - not prefix."), {}, Msg::Critical);
        return false;
    }
    if (!Check_WI_Import(info.fileName()))
        return false;
    // The import list comes first; the built-in names serve only when it has no entry for the
    // prefix.
    QString procedure = Fetch_Report_Procedure(QStringLiteral("WI_IMPORT"), prefix);
    if (procedure.isEmpty())
        procedure = fallbackProcedure(prefix);
    if (procedure.isEmpty()) {
        Show_Message(QStringLiteral("No stored procedure is defined for prefix."), {}, Msg::Critical);
        return false;
    }
    if (!Check_Procedure_Valid(procedure)) {
        Show_Message(QStringLiteral("Specified stored procedure does not exist in database"), {}, Msg::Critical);
        return false;
    }
    // A name from data is called only when it is allowed for imports.
    const Result_Protocol allowed = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("procedure_allowed_check"))
                       .arg(QStringLiteral("WI_IMPORT"), TypeCode::C)
                       .arg(procedure, TypeCode::C)));
    if (!allowed.done()) {
        allowed.show();
        return false;
    }
    // From here on the name given back by the check is used, not the one that was asked about.
    const QString allowedName = allowed.text(u"proc_name");
    const auto arguments =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("wi_import_arguments")).arg(allowedName, TypeCode::C));
    const Result_Protocol argumentAnswer = Result_Protocol::of(arguments);
    // An unanswered call must return before the loop below reads its rows; an answered refusal is
    // shown first.
    if (!argumentAnswer.answered)
        return false;
    if (!argumentAnswer.done()) {
        argumentAnswer.show();
        return false;
    }
    QStringList names;
    for (int r = 0; r < arguments->rowCount(); ++r)
        names << arguments->text(r, u"arg_name");
    if (names.isEmpty())
        return false; // nothing to bind a column to
    // The layout is read here only to refuse a file without one before it is offered; cmdSave
    // reads it again for the run.
    if (info.suffix().toUpper() == QLatin1String("TXT")) {
        QList<interfaces::FixedElement> layout;
        QString error;
        if (!TxtDataDefinition(prefix, &layout, &error)) {
            if (!error.isEmpty())
                titledBox(error, Msg::Critical);
            return false;
        }
        if (layout.isEmpty())
            return false;
    }
    QString dataPath = Current_Login()->DataPath.trimmed();
    if (dataPath.isEmpty()) {
        titledBox(QStringLiteral("Error in creating requied folder. Please check data path setup."), Msg::Critical);
        return false;
    }
    const QString folder = QDir(dataPath).filePath(QStringLiteral("EXPORT"));
    // mkpath also creates missing parent folders and succeeds when the folder is already there. A
    // data path of "D:/wms" gives "D:/wms/EXPORT".
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        titledBox(QStringLiteral("Error in creating requied folder. Please check data path setup."), Msg::Critical);
        return false;
    }
    // Reached only when every check has passed, so these four values and m_checked belong to the
    // same file.
    Result_Folder = folder;
    Import_Procedure = allowedName;
    Import_Arguments = names;
    Import_Prefix = prefix.toUpper();
    m_checked = true;
    offer(QStringLiteral("S"));
    return true;
}

void frmWIImport::cmdSave()
{
    if (m_running || !m_checked || txtFileName->text().trimmed().isEmpty())
        return; // no second run while one is in progress; only a checked file runs
    const QString path = fullPath();
    // Clears a stop left from an earlier run or pressed while idle, which would otherwise end this
    // run at its first stop test.
    Stop_Requested = false;
    m_running = true;
    offer(QStringLiteral("D"));
    cmdBrowse->setEnabled(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);

    interfaces::WIImportRun run;
    run.procedure = Import_Procedure;
    run.arguments = Import_Arguments;
    run.resultFolder = Result_Folder;
    run.userId = signedOnUserId();
    // The screen closed during the run (its window closed between rows)
    // stops the run as Stop does; nothing of it is touched after.
    const QPointer<frmWIImport> alive(this);
    run.stopRequested = [alive] { return !alive || alive->Stop_Requested; };
    run.progress = [alive](int n, int total) {
        if (!alive)
            return;
        alive->setWindowTitle(Program().App_Title + QStringLiteral(" (Processing : %1/%2)").arg(n).arg(total));
        // The maximum is kept at 1 or more because a Qt progress bar with the range 0 to 0 shows a
        // busy indicator. The value is held to that maximum, so a count beyond the total still
        // shows as full.
        alive->ProgressBar1->setMaximum(std::max(total, 1));
        alive->ProgressBar1->setValue(std::min(n, alive->ProgressBar1->maximum()));
        letEventsRun(alive); // Stop can be pressed between rows
    };

    const QString kind = QFileInfo(path).suffix().toUpper();
    // Emptied first, so a file of an unknown kind does not report the counts of the run before.
    m_outcome = {};
    bool known = true;
    if (kind == QLatin1String("XLS") || kind == QLatin1String("XLSX")) {
        m_outcome = run.Import_EXCEL(path);
        if (!m_outcome.ran) {
            if (m_outcome.error == QLatin1String("Error opening required worksheet."))
                Show_Message(m_outcome.error, QStringLiteral("DATA"), Msg::Critical);
            else
                ErrorMsgBox(m_outcome.error, QStringLiteral("Import"));
        }
    } else if (kind == QLatin1String("CSV")) {
        m_outcome = run.Import_CSV(path);
    } else if (kind == QLatin1String("TXT")) {
        QList<interfaces::FixedElement> layout;
        QString error;
        if (TxtDataDefinition(Import_Prefix, &layout, &error))
            m_outcome = run.Import_TXT(path, layout);
        else
            m_outcome.error = error.isEmpty() ? QStringLiteral("The layout of this file cannot be read.") : error;
    } else {
        known = false;
    }
    // The Excel branch has already shown its own failure. An error from a run that did take place
    // is left for the closing text below, so it is not shown twice.
    if (kind != QLatin1String("XLS") && kind != QLatin1String("XLSX") && !m_outcome.ran && !m_outcome.error.isEmpty())
        titledBox(m_outcome.error, Msg::Critical);
    setWindowTitle(Program().App_Title);

    QString text = Stop_Requested ? QStringLiteral("Aborted by user!") : QStringLiteral("Done!");
    if (!known)
        text += QStringLiteral("\n\nFiles of this kind are not imported: nothing was sent.");
    else
        text += QStringLiteral("\n\n%1 sent: %2 done, %3 refused.")
                    .arg(countText(m_outcome.sent, QStringLiteral("row")))
                    .arg(m_outcome.done)
                    .arg(m_outcome.refused);
    if (m_outcome.unsent > 0)
        text += QStringLiteral("\n%1 not sent %2 in the file to run again.")
                    .arg(countText(m_outcome.unsent, QStringLiteral("row")),
                         m_outcome.unsent == 1 ? QStringLiteral("stays") : QStringLiteral("stay"));
    if (!m_outcome.resultFile.isEmpty())
        text += QStringLiteral("\nResults: ") + m_outcome.resultFile;
    if (m_outcome.ran && !m_outcome.error.isEmpty())
        text += QStringLiteral("\n\n") + m_outcome.error;
    Messages().showBox(Msg::OkOnly, QStringLiteral("Import File"), text);

    // Reset only after the closing box is answered, so a second Process while that box is open is
    // turned away.
    m_running = false;
    cmdBrowse->setEnabled(true);
    // The file is offered again without a new check as long as it still exists, and the stored
    // procedure and arguments are used once more.
    m_checked = QFileInfo::exists(path);
    offer(m_checked ? QStringLiteral("S") : QString(QLatin1String("")));
}

void frmWIImport::cmdDelete()
{
    // Only sets the flag: the run ends when it next calls stopRequested, and cmdSave then does the
    // closing steps itself.
    Stop_Requested = true;
}

} // namespace wms

#include "moc_frmWIImport.cpp"
