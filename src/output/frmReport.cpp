/*
 * Lets a user pick a report group and a report, fill in the report's parameters, and preview,
 * print or e-mail it. groupClick fills the report grid from the chosen group, and reportClick
 * turns the catalogue's answer into labels, boxes and buttons. Tags carry the state between the
 * steps: a label's tag holds the parameter code and its box's tag the type, and the lookups,
 * checks and value conversion read them back. Param_Count tells these steps how many rows are
 * live. Output passes Validate_Parameters first, then hands the template and the numbered values
 * to Report_Engine.
 */
#include "output/frmReport.h"

#include "output/ReportClass.h"
#include "output/ReportPaths.h"
#include "output/ReportPrinters.h"
#include "output/frmEmailSMTP.h"

#include "core/ScreenKit.h"
#include "core/PickerButton.h"
#include "core/Config.h"
#include "core/DateBoxes.h"
#include "core/DialogParent.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "session/SessionGlobals.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmReport);

namespace {

// Empty text goes through the same conversion, so an argument that is not used still holds its
// place in a call.
QString sqlReportText(const QString &value)
{
    return SQL_Value(value, TypeCode::C);
}

} // namespace

frmReport::frmReport(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(tr("Reports Menu"));
    setToolbarLetters(QStringLiteral("CEVP"));
    setCaptionFromStatusBar(true);

    grdReportGroup = new FlexGrid(this);
    grdReportGroup->setObjectName(QStringLiteral("grdReportGroup"));
    Grid = new FlexGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));

    fraReport = new QGroupBox(this);
    fraReport->setObjectName(QStringLiteral("fraReport"));
    txtReportName = makeLineEdit(fraReport, QStringLiteral("txtReportName"));
    txtReportName->setReadOnly(true);
    // The report's notes (up to 255 characters) wrap onto as many lines as
    // they take: a single-line box cut them short at either screen size.
    txtDescription = new QLabel(fraReport);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setWordWrap(true);
    txtDescription->setFrameShape(QFrame::StyledPanel);
    txtDescription->setFrameShadow(QFrame::Sunken);
    txtDescription->setTextFormat(Qt::PlainText);
    txtDescription->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtDescription->setMargin(2);
    txtTemplateName = makeLineEdit(fraReport, QStringLiteral("txtTemplateName"));
    txtTemplateName->setReadOnly(true);
    // The chosen report's catalogue fields.
    m_report.bind(txtTemplateName, QStringLiteral("template_name")).bind(txtDescription, QStringLiteral("report_description"));
    lblReportCaption = new QLabel(tr("Notes"), fraReport);
    lblReportCaption->setObjectName(QStringLiteral("lblReportCaption"));
    lblTemplateCaption = new QLabel(tr("Template"), fraReport);
    lblTemplateCaption->setObjectName(QStringLiteral("lblTemplateCaption"));

    auto *details = new QGridLayout;
    details->addWidget(new QLabel(tr("Report Name"), fraReport), 0, 0);
    details->addWidget(txtReportName, 0, 1, 1, 2);
    details->addWidget(lblTemplateCaption, 1, 0);
    details->addWidget(txtTemplateName, 1, 1, 1, 2);
    details->addWidget(lblReportCaption, 2, 0);
    details->addWidget(txtDescription, 2, 1, 1, 2);
    // The fifteen rows are built once and reused: reportClick fills and shows those it needs, and
    // Clear_Parameters hides them again. Layout rows 0 to 2 hold name, template and notes, so the
    // parameters take rows 3 to 17 and the printer box row 18.
    for (int i = 0; i < MaxParameters; ++i) {
        lblParam[i] = new QLabel(QStringLiteral("lblparam"), fraReport);
        lblParam[i]->setObjectName(QStringLiteral("lblParam(%1)").arg(i));
        txtParam[i] = makeLineEdit(fraReport, QStringLiteral("txtParam(%1)").arg(i));
        txtParam[i]->installEventFilter(this);
        cmdParam[i] = new QToolButton(fraReport);
        cmdParam[i]->setObjectName(QStringLiteral("cmdParam(%1)").arg(i));
        cmdParam[i]->setText(QStringLiteral("..."));
        details->addWidget(lblParam[i], 3 + i, 0);
        details->addWidget(txtParam[i], 3 + i, 1);
        details->addWidget(cmdParam[i], 3 + i, 2);
        markPickerButton(txtParam[i], cmdParam[i]);
        // The index is captured by value, because i has moved on by the time a button is clicked.
        connect(cmdParam[i], &QToolButton::clicked, this, [this, i] { paramButtonClick(i); });
    }

    fraPrinter = new QGroupBox(tr("Output Printer"), fraReport);
    fraPrinter->setObjectName(QStringLiteral("fraPrinter"));
    const QString printerTip = tr("Click on the DropDown button to change printer");
    fraPrinter->setToolTip(printerTip);
    txtPrinter = makeLineEdit(fraPrinter, QStringLiteral("txtPrinter"));
    txtPrinter->setReadOnly(true);
    txtPrinter->setToolTip(printerTip);
    cmdPrinter = new QToolButton(fraPrinter);
    cmdPrinter->setObjectName(QStringLiteral("cmdPrinter"));
    cmdPrinter->setText(QStringLiteral("..."));
    auto *printerRow = new QHBoxLayout(fraPrinter);
    printerRow->addWidget(txtPrinter, 1);
    printerRow->addWidget(cmdPrinter);
    markPickerButton(txtPrinter, cmdPrinter);
    details->addWidget(fraPrinter, 3 + MaxParameters, 0, 1, 3);
    // The stretch goes to the empty row below the printer box, so spare height does not spread the
    // rows above it.
    details->setRowStretch(4 + MaxParameters, 1);
    fraReport->setLayout(details);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(grdReportGroup, 1);
    layout->addWidget(Grid, 2);
    layout->addWidget(fraReport, 3);

    connect(grdReportGroup, &FlexGrid::cellClicked, this, [this] { groupClick(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { reportClick(); });
    connect(cmdPrinter, &QToolButton::clicked, this, &frmReport::printerClick);
    // Runs last, since it hides and resets widgets that the loop above has to create first.
    Clear_Parameters();
}

frmReport::~frmReport() = default;

// ---------------------------------------------------------------- loading

void frmReport::Form_Load()
{
    Load_Report_Groups();
    // The fallback is empty text, so the printer button stays disabled unless the setting holds Y.
    cmdPrinter->setEnabled(Read_System_Config(QStringLiteral("PRINTERCHANGE"), QString()) == QLatin1String("Y"));
    // Preview and export need no printer: a workstation without one opens
    // the screen without a caution.
    if (printerSystem().installedPrinters().isEmpty())
        return;
    const QString device = currentPrinter().deviceName;
    if (device.isEmpty())
        titledBox(QStringLiteral("Please set the default Printer first."), Msg::Critical);
    else
        txtPrinter->setText(device);
}

void frmReport::Form_Activate()
{
    // The report list is read again when the screen becomes active, for the group row the grid
    // stands on.
    groupClick();
}

void frmReport::Form_Unload()
{
    Close_Report_Window();
}

void frmReport::Load_Report_Groups()
{
    Setup_Gridbox(QStringLiteral("REPORTGROUP"), 0, grdReportGroup);
    Load_Grid(grdReportGroup, QStringLiteral("system_report_group_get ") + sqlReportText(Current_Login()->User_Group));
    // The extra row goes in at position 1, under the header and above the groups from the
    // database. groupClick sends its text as the group name, as it does for the other rows.
    grdReportGroup->AddItem(QStringLiteral("All Reports"), 1);
}

// ---------------------------------------------------------------- grids

void frmReport::groupClick()
{
    // Only the header is there, so there is no group to choose.
    if (grdReportGroup->Rows() <= 1)
        return;
    // The row highlighted last is passed in and the result is kept for the next click. m_reportRow
    // works the same way for the report grid.
    m_groupRow = Highlight_Grid_Row(m_groupRow, grdReportGroup);
    Report_Group = grdReportGroup->TextMatrix(grdReportGroup->Row(), 0);
    Setup_Gridbox(QStringLiteral("REPORTMENU"), 1, Grid);
    // The three empty texts hold their places in a positional call: the group name has to arrive
    // as the sixth argument.
    Load_Grid(Grid, QStringLiteral("system_report_get ") + sqlReportText(signedOnUserId()) + QStringLiteral(", ") + sqlReportText(QString())
                        + QStringLiteral(", ") + sqlReportText(QString()) + QStringLiteral(", ") + sqlReportText(QString()) + QStringLiteral(", ")
                        + sqlReportText(QStringLiteral("REPORTMENU")) + QStringLiteral(", ") + sqlReportText(Report_Group), kCatalogueGridColumns);
    // Column 0 is overwritten with a running number, 1 for the first report below the header.
    for (int r = 1; r < Grid->Rows(); ++r)
        Grid->setTextMatrix(r, 0, QString::number(r));
    if (Grid->Cols() > 1)
        Grid->setTextMatrix(0, 1, Report_Group);
}

// Returns the parameter area to its empty state, with texts, codes and types gone and the rows
// hidden. The report client that paramButtonClick remembered is emptied too, so it does not carry
// over to the next report.
void frmReport::Clear_Parameters()
{
    cmdClear();
    Report_Client().clear();
    for (int i = 0; i < MaxParameters; ++i) {
        lblParam[i]->hide();
        lblParam[i]->setText(QString());
        setTag(lblParam[i], QString());
        txtParam[i]->hide();
        txtParam[i]->setText(QString());
        setTag(txtParam[i], QString());
        cmdParam[i]->hide();
    }
    // No row is loaded now: the commands must not pass the previous report's values.
    Param_Count = 0;
}

// Turns the clicked report into an entry form. The old rows are cleared before anything can fail,
// so each early return below leaves no parameter rows and Param_Count at zero.
void frmReport::reportClick()
{
    Clear_Parameters();
    if (Grid->Rows() < 2)
        return;
    m_reportRow = Highlight_Grid_Row(m_reportRow, Grid);
    txtReportName->setText(Grid->TextMatrix(Grid->Row(), 1));
    const auto rows = ExecuteSQL(QStringLiteral("system_report_get ") + sqlReportText(signedOnUserId()) + QStringLiteral(", ")
                                 + sqlReportText(QString()) + QStringLiteral(", ") + sqlReportText(txtReportName->text()));
    // A report that cannot be loaded leaves no template behind, so Print, Preview and
    // E-mail never run the report chosen before it.
    if (!rows || rows->rowCount() == 0) {
        m_report.clear();
        return;
    }
    // Row i of the answer fills slot i of the label, box and button arrays. Fifteen rows use slots
    // 0 to 14; a sixteenth would have none, so the whole report is refused rather than cut short.
    if (rows->rowCount() > MaxParameters) {
        m_report.clear();
        Show_Message(QStringLiteral("Number of parameters > 15"), QStringLiteral("This is not supported"), Msg::Critical);
        return;
    }
    m_report.load(*rows);
    txtPrinter->setText(rows->text(0, u"dest_printer"));
    // Validate_Report_File works on local variables, so the template box keeps the catalogue's
    // text whatever happens to them.
    QString templatePath = txtTemplateName->text();
    QString folder;
    if (!Validate_Report_File(templatePath, folder))
        return;

    const SessionData *user = Current_Login();
    for (int i = 0; i < rows->rowCount(); ++i) {
        const QString code = rows->text(i, u"param_code");
        const QString flag = rows->text(i, u"param_flag");
        QString type = rows->text(i, u"param_type");
        // A row without a type is handled as plain text, with capitals on typing and no lookup
        // button, unless its code turns it into a date further down.
        if (type.isEmpty())
            type = QStringLiteral("STRING");
        lblParam[i]->setText(Translate(rows->text(i, u"param_desc")));
        // Later steps work from these two tags, the code in capitals and the type. The label's
        // translated text does not serve as a key.
        setTag(lblParam[i], code.toUpper());
        setTag(txtParam[i], type);
        const QString tip = rows->text(i, u"param_tooltip");
        if (!tip.trimmed().isEmpty())
            txtParam[i]->setToolTip(tip);
        Set_Control_Enabled(txtParam[i], true, 1);

        // The flag decides where the value comes from. M adds an asterisk and leaves the box to
        // the user, D fills the user codes from the session, and F takes the stored fixed value. D
        // and F lock the box.
        if (flag == QLatin1String("M")) {
            lblParam[i]->setText(lblParam[i]->text() + u'*');
        } else if (flag == QLatin1String("D")) {
            if (code == QLatin1String("USER ID") || code == QLatin1String("USER_ID") || code == QLatin1String("USER"))
                txtParam[i]->setText(user->User_ID);
            else if (code == QLatin1String("USERGROUP"))
                txtParam[i]->setText(user->User_Group);
            Set_Control_Enabled(txtParam[i], false, 1);
        } else if (flag == QLatin1String("F")) {
            txtParam[i]->setText(rows->text(i, u"fixed_value"));
            Set_Control_Enabled(txtParam[i], false, 1);
        }

        const QString upperCode = code.toUpper();
        // Runs after the flags and fills only what they left blank: a CLIENT row without a value
        // starts with the current client, even when its flag has locked the box.
        if (txtParam[i]->text().trimmed().isEmpty()) {
            if (upperCode == QLatin1String("CLIENT"))
                txtParam[i]->setText(Globals().Current_Client);
            else if (upperCode == QLatin1String("COMPANY"))
                txtParam[i]->setText(Globals().Current_Company);
            else if (upperCode == QLatin1String("WAREHOUSE"))
                txtParam[i]->setText(Globals().Current_Warehouse);
        }
        // A row with no description stays hidden, and Run_Selected_Report then passes no value for
        // it. The asterisk of flag M counts as text, so such a row shows even without a
        // description.
        const bool shown = !lblParam[i]->text().isEmpty();
        lblParam[i]->setVisible(shown);
        txtParam[i]->setVisible(shown);

        // Date boxes are locked and filled through their button. A code containing DATE under
        // another type, say DELIVERY DATE with type STRING, is retagged SDATE. It gets the same
        // picker and the same conversion, but Validate_Parameters tests only the type DATE.
        if (type == QLatin1String("DATE")) {
            Set_Control_Enabled(txtParam[i], false, 1);
        } else if (upperCode.contains(QLatin1String("DATE"))) {
            type = QStringLiteral("SDATE");
            setTag(txtParam[i], type);
            Set_Control_Enabled(txtParam[i], false, 1);
        }
        // The local type already holds SDATE where the step above set it, so such a row gets its
        // button. A fixed value offers none.
        if (type == QLatin1String("STRING") || type == QLatin1String("NUMBER"))
            cmdParam[i]->hide();
        else
            cmdParam[i]->setVisible(flag != QLatin1String("F"));
    }
    // Set last: until the rows are filled, lookups, checks and runs see no parameters.
    Param_Count = rows->rowCount();
}

bool frmReport::eventFilter(QObject *watched, QEvent *event)
{
    // Letters typed into a text parameter become capitals.
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit *box : txtParam) {
            if (watched != box || Tag(box) != QLatin1String("STRING"))
                continue;
            auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            // Codes 97 to 255 take in a to z and the accented Latin letters. The letter a goes in
            // as A, while the digit 7, code 55, is passed on unchanged. Keys held with Ctrl or Alt
            // are passed on too, so shortcuts keep working.
            if (text.size() == 1 && text.at(0).unicode() >= 97 && text.at(0).unicode() <= 255
                && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                // insert() would write into a read-only box as well, so a locked box has to
                // swallow the key here.
                if (box->isReadOnly() || !box->isEnabled())
                    return true;
                box->insert(text.toUpper());
                // The key is used up; passed on, it would add the small letter as well.
                return true;
            }
        }
    }
    return Screen::eventFilter(watched, event);
}

// ---------------------------------------------------------------- lookups

void frmReport::paramButtonClick(int index)
{
    QLineEdit *box = txtParam[index];
    const QString type = Tag(box).toUpper();
    const QString code = Tag(lblParam[index]);
    // A text such as All Clients means no filter: its first four characters in capitals are ALL
    // and a space, so the search is empty. ALLIED gives ALLI and is searched as it stands.
    const QString search = box->text().left(4).toUpper() == QLatin1String("ALL ") ? QString() : box->text();

    if (type == QLatin1String("DATE") || type == QLatin1String("SDATE")) {
        // The picker takes its position in twips, so the box's screen pixels are multiplied up.
        const QPoint at = box->mapToGlobal(QPoint(0, 0));
        Popup_Date_Select(code, box, {at.x() * FlexGrid::TwipsPerPixel, at.y() * FlexGrid::TwipsPerPixel});
    } else if (type == QLatin1String("PARAMETER")) {
        Select_Parameter(code, box, nullptr, QString());
    } else {
        // Fetches the value of another row that narrows this lookup. With last false the first
        // matching row wins, even if its box is empty: a COMPANY row above a CLIENT row supplies
        // the company. With last true the scan goes on and the lowest matching row wins. No match
        // gives empty text.
        auto firstRowText = [this](const QStringList &codes, bool last) {
            QString found;
            for (int i = 0; i < Param_Count && i < MaxParameters; ++i) {
                if (codes.contains(Tag(lblParam[i]))) {
                    found = txtParam[i]->text();
                    if (!last)
                        break;
                }
            }
            return found;
        };
        static const QStringList byText = {QStringLiteral("COMPANY"), QStringLiteral("CLIENT"), QStringLiteral("WAREHOUSE"),
                                           QStringLiteral("MOVEMENT"), QStringLiteral("WORK ORDER"),
                                           QStringLiteral("OPERATOR"), QStringLiteral("ACTIVITY")};
        static const QStringList byClient = {
            QStringLiteral("CUSTOMER"),       QStringLiteral("ITEM"),           QStringLiteral("RECEIPT"),
            QStringLiteral("SALESORDER"),     QStringLiteral("DELIVERY ORDER"), QStringLiteral("PURCHASE ORDER"),
            QStringLiteral("FYR"),            QStringLiteral("STOCKTAKE"),      QStringLiteral("CARTONRECORDING"),
            QStringLiteral("LOCATION"),       QStringLiteral("LOCATION FR"),    QStringLiteral("LOCATION TO"),
            QStringLiteral("BILLREF")};
        static const QStringList byPallet = {QStringLiteral("PALLET FROM"), QStringLiteral("PALLET TO"),
                                             QStringLiteral("PALLET NO")};
        // Keys that are not set stay empty strings. Where a lookup is narrowed, the narrowing
        // values come first and the search text follows them.
        QStringList keys(15);
        bool open = true;
        if (byText.contains(code)) {
            keys[0] = search;
        } else if (byClient.contains(code)) {
            keys[0] = firstRowText({QStringLiteral("CLIENT"), QStringLiteral("COMPANY")}, false);
            keys[1] = search;
        } else if (code == QLatin1String("WHSE_ZONE")) {
            keys[0] = firstRowText({QStringLiteral("WAREHOUSE")}, false);
            keys[1] = search;
        } else if (byPallet.contains(code)) {
            keys[0] = firstRowText({QStringLiteral("CLIENT")}, true);
            keys[1] = firstRowText({QStringLiteral("WAREHOUSE")}, true);
            keys[2] = search;
        } else {
            // A code found in none of the lists opens no lookup.
            open = false;
        }
        if (open)
            Popup_Select_Row(code, box, keys);
        if (open && code == QLatin1String("CLIENT"))
            Globals().Current_Client = box->text();
    }
    // Stands after the branches, so a client chosen through Select_Parameter is remembered too.
    // ALL CLIENTS is not a single client and does not become the report client.
    if ((code == QLatin1String("CLIENT") || code == QLatin1String("CLIENTS"))
        && box->text().toUpper() != QLatin1String("ALL CLIENTS")) {
        Report_Client() = box->text();
        Globals().Current_Client = box->text();
    }
}

void frmReport::printerClick()
{
    if (!printerSystem().choosePrinter(this))
        return;
    txtPrinter->setText(currentPrinter().deviceName);
}

// ---------------------------------------------------------------- running

void frmReport::cmdClear()
{
    // Only the texts go. Labels, tags and Param_Count stay, so the same report can be filled in
    // again.
    for (QLineEdit *box : txtParam)
        box->setText(QString());
}

void frmReport::cmdHelp()
{
    Show_Help(QStringLiteral("REPORTS_SETUP"), this);
}

void frmReport::cmdPreview()
{
    Run_Selected_Report(true);
}

void frmReport::cmdPrint()
{
    Run_Selected_Report(false);
}

// Stops at the first row that fails and names it by its label: a NUMBER row labelled Quantity
// whose text is not a number gives "Error! Quantity value must be numeric!". Rows of other types
// than NUMBER and DATE pass without a test.
bool frmReport::Validate_Parameters()
{
    for (int i = 0; i < Param_Count && i < MaxParameters; ++i) {
        const QString type = Tag(txtParam[i]);
        QString failure;
        if (type == QLatin1String("NUMBER") && !numberText(txtParam[i]->text()).has_value())
            failure = QStringLiteral(" value must be numeric!");
        else if (type == QLatin1String("DATE") && !boxDate(txtParam[i]->text()).isValid())
            failure = QStringLiteral(" value must be a valid date!");
        if (!failure.isEmpty()) {
            titledBox(QStringLiteral("Error! ") + lblParam[i]->text() + failure, Msg::Critical);
            return false;
        }
    }
    return true;
}

// What stands in the box comes first. A blank user id or user group, for instance after cmdClear,
// is supplied again from the session, so the report still receives it.
QString frmReport::userValue(int row) const
{
    const QString text = txtParam[row]->text();
    if (!text.isEmpty())
        return text;
    const QString code = Tag(lblParam[row]);
    if (code.contains(QLatin1String("USER ID")))
        return signedOnUserId();
    if (code.contains(QLatin1String("USERGROUP")))
        return Current_Login()->User_Group;
    return {};
}

// A readable date goes out as yyyy-MM-dd, whatever form the box shows, and an unreadable one as
// the plain text. Other types take the value from userValue.
QString frmReport::parameterValue(int row) const
{
    const QString type = Tag(txtParam[row]);
    if (type == QLatin1String("DATE") || type == QLatin1String("SDATE")) {
        const QString text = txtParam[row]->text();
        const QDate date = boxDate(text);
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : text;
    }
    return userValue(row);
}

void frmReport::Run_Selected_Report(bool preview)
{
    if (!Validate_Parameters())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(txtTemplateName->text());
    report.Subtitle(QString());
    // Report parameters count from 1 and the arrays from 0, so box 0 feeds parameter 1. A hidden
    // row is skipped but keeps its number: with the second row hidden, values go to 1 and 3.
    // isHidden looks at the box's own state, not at whether the window is on view.
    for (int n = 1; n <= Param_Count && n <= MaxParameters; ++n)
        if (!txtParam[n - 1]->isHidden())
            report.Parm_List(n, parameterValue(n - 1));
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

QString frmReport::exportPdfPath() const
{
    // The report name is free text from the catalogue: it becomes a file
    // name that cannot leave the Export folder.
    const QString file = ReportPaths::safeFileName(txtReportName->text()) + QStringLiteral(".pdf");
    return QDir(Current_Login()->DataPath).absoluteFilePath(QStringLiteral("Export/") + file);
}

bool frmReport::Export_Report_Pdf()
{
    if (!Validate_Parameters())
        return false;
    ReportClass &report = Report_Engine();
    report.reportName(txtTemplateName->text());
    report.Subtitle(QString());
    for (int n = 1; n <= Param_Count && n <= MaxParameters; ++n)
        report.Parm_List(n, parameterValue(n - 1));
    QString path = exportPdfPath();
    if (QFile::exists(path) && !QFile::remove(path)) {
        // An older file that stays would go out as this report.
        Show_Message(QStringLiteral("Cannot replace the exported file."), path, Msg::Critical);
        return false;
    }
    report.Export_Report(path);
    // An older file was removed above, so a file found now was written by this export.
    return QFile::exists(path);
}

void frmReport::cmdEmail()
{
    setEnabled(false);
    const OwnedDialog<frmEmailSMTP> mail(new frmEmailSMTP(this));
    // The fields are preset before exec, which returns only when the dialog is closed; until then
    // this screen stays disabled.
    const RecordBinding &preset = mail->exchangeBinding();
    preset.setText(QStringLiteral("subject"), txtReportName->text());
    preset.setText(QStringLiteral("message"), QStringLiteral("Attached as Requested\n\n") + Get_User_Name(signedOnUserId()));
    // If the export fails, the attachment is not set, but the dialog still opens with subject and
    // message filled in.
    if (Export_Report_Pdf())
        preset.setText(QStringLiteral("attachment"), exportPdfPath());
    mail->exec();
    setEnabled(true);
}

} // namespace wms

#include "moc_frmReport.cpp"
