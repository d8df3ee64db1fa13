/*
 * Shows a client's inbound or outbound lines for a date range and turns the same data into a CSV
 * file or a mail attachment. The screen's tag decides the stored procedure, the label, the grid
 * layout and the file prefix, so one class serves both directions. Grid load and file export both
 * take their call text from interfaceQuery, which reads the boxes at that moment. Mailing goes
 * through Save_Interface_File and then sends the path kept in m_written.
 */
#include "interfaces/frmInOutInteface.h"

#include "core/Config.h"
#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "exchange/InterfaceExport.h"
#include "output/MailAdvice.h"
#include "output/MailSending.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmInOutInteface);

namespace {
const QString kIn = QStringLiteral("g_fInterfaceIn");
const QString kOut = QStringLiteral("g_fInterfaceOut");
} // namespace

frmInOutInteface::frmInOutInteface(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmInOutInteface"));
    setWindowTitle(tr("Inbound / Outbound Interface"));
    setToolbarLetters(QStringLiteral("CEGS"));

    cboClient = makeCombo(this, QStringLiteral("cboClient"));
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    makeReadOnly(txtClient);
    dtpDateFrom = makeDateBox(this, QStringLiteral("dtpDateFrom"));
    dtpDateTo = makeDateBox(this, QStringLiteral("dtpDateTo"));
    lblOption = makeLabel(this, QString(), QStringLiteral("lblOption"));
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));

    auto *fields = new QGridLayout;
    addField(fields, 0, 0, tr("Client"), cboClient);
    fields->addWidget(txtClient, 0, 2);
    addField(fields, 1, 0, tr("Date Range From"), dtpDateFrom);
    addField(fields, 1, 1, tr("Date Range To"), dtpDateTo);
    fields->addWidget(lblOption, 0, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Grid, 1);

    // Text set by code raises this signal too, not just typing. Form_Load alone clears the flag,
    // so after a later change the drop-down hands the box's text to the popup instead of an empty
    // string.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { m_typed = true; });
    clientLookupBox(cboClient);
    markKeyBox(cboClient); // the interfaces listed are the client's
    cboClient->onDropDown = [this] {
        Popup_Select(QStringLiteral("CLIENT"), cboClient, m_typed ? cboClient->currentText() : QString(), QString(),
                     QString(), txtClient);
    };
    // A client typed shows its name as the list's choice does.
    showTypedClientName(cboClient, txtClient);
    // These two handlers keep From no later than To by dragging the other date along. With the 1st
    // to the 5th shown, choosing From = 10th moves To to the 10th. The signal this raises in the
    // other box finds both dates equal, so the handlers do not chase each other.
    connect(dtpDateFrom, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (d > dtpDateTo->date())
            dtpDateTo->setDate(d);
    });
    connect(dtpDateTo, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (dtpDateFrom->date() > d)
            dtpDateFrom->setDate(d);
    });
}

void frmInOutInteface::Form_Load()
{
    // The flag is cleared after the default client is filled in, because filling the box can set
    // it.
    Default_Current_Client(cboClient, txtClient);
    m_typed = false;
}

void frmInOutInteface::Form_Activate()
{
    Set_Interface_Option();
}

void frmInOutInteface::Set_Interface_Option()
{
    const QString tag = Tag(this);
    if (tag == kIn)
        lblOption->setText(Translate(QStringLiteral("Inbound")));
    else if (tag == kOut)
        lblOption->setText(Translate(QStringLiteral("Outbound")));
    // The layout key is built from the label's text, so the label must be set first: "Inbound"
    // gives INOUTINTERFACEINBOUND.
    Setup_Gridbox(QStringLiteral("INOUTINTERFACE") + lblOption->text().toUpper(), 0, Grid);
}

QString frmInOutInteface::procedure() const
{
    const QString tag = Tag(this);
    if (tag == kIn)
        return QStringLiteral("inbound_csv_get ");
    if (tag == kOut)
        return QStringLiteral("outbound_csv_get ");
    return {};
}

// The arguments are positional: client, from, to, user ID. An unknown tag gives an empty text,
// which Save_Interface_File takes as nothing to export. Because the text is built anew for each
// call, a save after a changed date exports the new range, not the one still shown in the grid.
QString frmInOutInteface::interfaceQuery() const
{
    if (procedure().isEmpty())
        return {};
    return Procedure_Call_Text(procedure())
        .arg(cboClient->currentText(), TypeCode::C)
        .arg(dtpDateFrom->date(), TypeCode::DATE)
        .arg(dtpDateTo->date(), TypeCode::DATE)
        .arg(signedOnUserId(), TypeCode::C);
}

void frmInOutInteface::Load_Interface_Grid()
{
    Load_Grid(Grid, interfaceQuery());
}

void frmInOutInteface::cmdGet()
{
    Load_Interface_Grid();
}

void frmInOutInteface::cmdClear()
{
    // Row 0, the header, stays; so does the client.
    Grid->setRows(1);
    dtpDateFrom->setDate(QDate::currentDate());
    dtpDateTo->setDate(QDate::currentDate());
}

bool frmInOutInteface::Save_Interface_File()
{
    if (askBox(Translate(QStringLiteral("Export data to CSV file?")), Msg::YesNo | Msg::Question) != Msg::Yes)
        return false;
    const QString query = interfaceQuery();
    if (query.isEmpty())
        return false;
    const QString client = cboClient->currentText().trimmed();
    // The client's own export folder wins, and the login's data path stands in when that parameter
    // is blank. Either way the file goes into an EXPORT folder below it, named by direction and
    // day, such as INCSV followed by eight date digits.
    QString folder = Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_INTERFACE"), QStringLiteral("FTP_EXPORT")).trimmed();
    if (folder.isEmpty())
        folder = Current_Login()->DataPath.trimmed();
    const QString exportFolder = QDir(folder).filePath(QStringLiteral("EXPORT"));
    QDir().mkpath(exportFolder); // a missing EXPORT folder is made, not a failed file
    const QString part = Tag(this) == kIn ? QStringLiteral("INCSV") : QStringLiteral("OUTCSV");
    QString fileName = QDir(exportFolder).filePath(part + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    if (ExportGeneric(query, fileName, true, QString(), QString(), QStringLiteral("frmInOutInterface"))) {
        // Stored after a successful export only, so a declined or failed save leaves the earlier
        // path untouched.
        m_written = fileName;
        Show_Message(QStringLiteral("CSV file created."), {}, Msg::Information);
        return true;
    }
    Show_Message(QStringLiteral("Error creating CSV file. Please try later."), {}, Msg::Critical);
    return false;
}

void frmInOutInteface::cmdSave()
{
    Save_Interface_File();
}

void frmInOutInteface::cmdEmail()
{
    const QString host = Read_System_Config(QStringLiteral("EMAIL_SMTP_SERVER"), QString());
    const QString user = signedOnUserId();
    const QString senderName = Get_User_Name(user);
    const QString senderAddress = Get_Employee_Email(user);
    // Both addresses are checked before the save, so a missing one ends the command without the
    // export question and without writing a file.
    if (senderAddress.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("User email address not defined in User Profile."), {}, Msg::Information);
        return;
    }
    const QString recipients = Get_Email_Address(cboClient->currentText().trimmed(), QString(), QString());
    if (recipients.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("No email address defined for client"), {}, Msg::Information);
        return;
    }
    const QString description = mainFrame() ? mainFrame()->panelText(2) : windowTitle();
    // Taken once, so the subject and the body name the same moment.
    const QString now = shortDateTimeText(QDateTime::currentDateTime());
    const QString subject = description + u' ' + now;
    const QString message = QStringLiteral("Please find attached ") + description + QStringLiteral(" as at ") + now
                            + QStringLiteral("\r\n\r\n") + senderName;
    // Only a file that this save wrote is mailed: no stale or missing attachment.
    if (!Save_Interface_File())
        return;
    Send_SMTP_Mail(host, senderName, senderAddress, txtClient->text(), recipients, subject, message, m_written);
}

} // namespace wms

#include "moc_frmInOutInteface.cpp"
