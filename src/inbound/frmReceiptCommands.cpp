// The receipt's commands: check-in by its three roads, cross-docking and
// break-bulk, pallet labels and the receipt notes, value-added services, job
// costing, carton labels, attachments, customs export, GRN e-mail, billing
// and the receipt's nullification.
#include "inbound/frmReceipt.h"

#include "inbound/ReceiptBreakBulk.h"
#include "inbound/ReceiptDetailPage.h"
#include "inbound/ReceiptHeaderPage.h"
#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"
#include "inbound/frmReceiptCartonLabel.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/DateBoxes.h"
#include "core/Config.h"
#include "core/DialogExchange.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "exchange/InterfaceExport.h"
#include "output/DirectLabelPrint.h"
#include "output/DocumentPrint.h"
#include "output/MailAdvice.h"
#include "output/ReportClass.h"
#include "core/ResultSet.h"
#include "core/MainFrame.h"
#include "pickers/MasterReads.h"
#include "pickers/ListHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/Lookup.h"
#include "pickers/Numbering.h"
#include "session/AuthoriserClass.h"
#include "session/SessionGlobals.h"
#include "session/frmSingleInput.h"

#include <QApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <memory>
#include <new>

namespace wms {

using namespace TypeCode;
using namespace receipt;

// The caller receives ownership of the new screen, or null when the registry has none by that
// name. The message has been shown by then, so a caller only needs to test for null and return.
OwnedDialog<QWidget> receipt::makeDialog(const QString &formName)
{
    OwnedDialog<QWidget> dialog(ScreenRegistry::instance().create(formName));
    if (!dialog)
        Show_Message(dialogNotAvailableText(formName));
    return dialog;
}

// Searches by object name at any depth below the form. A name that is not found is passed over
// silently, so the names must match the target form exactly.
void receipt::setChild(QWidget *form, const char *name, const QString &text)
{
    if (auto *w = form->findChild<QWidget *>(QString::fromLatin1(name)))
        setControlText(w, text);
}

// Returns when the dialog is closed. A form that is not a QDialog is not shown at all, and
// ownership stays with the caller in both cases.
void receipt::showModal(QWidget *form)
{
    if (auto *d = qobject_cast<QDialog *>(form))
        d->exec();
}

namespace {

// The receipt's export file prefix; "ORDER_NO" stands for the receipt number when asked.
QString exportPrefix(const QString &client, const QString &receiptNo, bool orderNoStandsForReceipt)
{
    const QString prefix = Generic_Lookup(client, QStringLiteral("file_prefix_inship"), QStringLiteral("client_master"), QString());
    // Compared without case or surrounding blanks, and only for a caller that asks: the mode C
    // export does, the mode P export does not.
    if (orderNoStandsForReceipt && prefix.trimmed().toUpper() == u"ORDER_NO")
        return receiptNo;
    return prefix;
}

} // namespace

// To be called once, after the buttons exist: a second call would connect every button again and
// run its command twice per click. The form is the context of each connection, so the connections
// end with it.
void frmReceipt::wireCommands()
{
    connect(cmdCheckIn, &QPushButton::clicked, this, [this] { cmdCheckIn_Click(); });
    connect(cmdLabel, &QPushButton::clicked, this, [this] { cmdLabel_Click(); });
    connect(cmdVAService, &QPushButton::clicked, this, [this] { cmdVAService_Click(); });
    connect(cmdBreakBulk, &QPushButton::clicked, this, [this] { cmdBreakBulk_Click(); });
    connect(cmdJobCost, &QPushButton::clicked, this, [this] { cmdJobCost_Click(); });
    connect(cmdReceiptCartonLabel, &QPushButton::clicked, this, [this] { cmdReceiptCartonLabel_Click(); });
    connect(cmdFileAttachment, &QPushButton::clicked, this, [this] { cmdFileAttachment_Click(); });
    connect(cmdExportReceiptData, &QPushButton::clicked, this, [this] { cmdExportReceiptData_Click(); });
    connect(cmdEmailGRN, &QPushButton::clicked, this, [this] { cmdEmailGRN_Click(); });
    connect(cmdDebitNote, &QPushButton::clicked, this, [this] { cmdDebitNote_Click(); });
    connect(cmdNullifyReceipt, &QPushButton::clicked, this, [this] { cmdNullifyReceipt_Click(); });
    cmdCheckIn->setToolTip(QStringLiteral("Check In / Confirm Receipt"));
    cmdJobCost->setToolTip(QStringLiteral("Open Job Costing Entry Form  - to be enable via Client Profiles"));
    cmdExportReceiptData->setToolTip(QStringLiteral("Receipt Data Export - to be enable via Client Profiles"));
    cmdDebitNote->setToolTip(QStringLiteral("Generate Job Billing for Services"));
    cmdFileAttachment->setToolTip(QStringLiteral("Multiple files attachment"));
    cmdNullifyReceipt->setToolTip(QStringLiteral("Clear all receipt data including header."));
    // Passwords typed for a nullify never reach the error log.
    registerSecretProcedure(QStringLiteral("sql_nullify_receipt"));
}

// Tells the operator itself when the count is 0, so Check_In_System_Receipt returns without a
// second message.
bool frmReceipt::Receipt_Has_Lines()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_line_check")).arg(client(), C).arg(receiptNo(), C));
    if (To_Number(cellText(rows, u"line_count")) > 0)
        return true;
    titledBox(QStringLiteral("Error! There is not detail line in receipt"), Msg::Critical);
    return false;
}

bool frmReceipt::Receipt_Completed(const QString &clientCode, const QString &number)
{
    if (number.trimmed().isEmpty())
        return false;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_completed_check")).arg(clientCode, C).arg(number, C));
    // The tests run left to right, so the result is known to exist before its rows are counted,
    // and to have a row and the column before nCount is read. The flag is passed on with the text,
    // which keeps a missing answer apart from an empty count.
    const bool answered = rows && rows->rowCount() > 0 && rows->hasColumn(u"nCount");
    return inbound::receiptCompleted(answered, answered ? rows->text(0, u"nCount") : QString());
}

// Returns true only after the procedure has run and its answer counts as done. Refusals before
// that point leave without the closing cmdGet, since nothing has changed yet.
bool frmReceipt::Check_In_System_Receipt()
{
    if (receiptNo().isEmpty()) {
        titledBox(QStringLiteral("Error! Create a receipt first!"), Msg::Critical);
        return false;
    }
    // The status comes from the header page as loaded, so this depends on the page showing the
    // current receipt.
    if (m_header->status() != kDataEntry) {
        titledBox(QStringLiteral("Receipt Already Putaway!"), Msg::Information);
        return false;
    }
    if (!Receipt_Has_Lines())
        return false;
    if (askBox(QStringLiteral("Confirm Receipt for PUTAWAY?\rNo new line can be added after confirmation."), Msg::YesNo) != Msg::Yes) {
        titledBox(QStringLiteral("Receipt not Confirmed for Putaway."), Msg::Information);
        return false;
    }
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec receipt_checkin"))
                                                              .arg(client(), C)
                                                              .arg(receiptNo(), C)
                                                              .arg(signedOnUserId(), C)));
    // A warning is a check-in that went through: its follow-up steps run.
    const bool done = a.done(true);
    // The icon follows the sign of SQLstatus: 0 gives information, 2 an exclamation and -1 the
    // critical sign. Without an answer no message is shown here.
    if (a.answered)
        Show_Message(a.sqlmsg, a.sqlmsg2, a.SQLstatus == 0 ? Msg::Information
                                          : a.SQLstatus > 0 ? Msg::Exclamation
                                                            : Msg::Critical);
    // Reads the receipt again after a refusal as well; the outcome is already held in done.
    cmdGet();
    return done;
}

// The road for manual putaway: the whole receipt goes to the procedure in one call, with the
// operator from the header page beside the signed-on user.
bool frmReceipt::Check_In_Manual_Receipt()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_checkin_batch_5"))
                                     .arg(signedOnUserId(), C)
                                     .arg(QStringLiteral("Y"), C)
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(m_header->operatorId(), C));
    if (!rows)
        return false;
    // A result without rows carries no status to judge, so it is refused here before
    // Result_Protocol reads it.
    if (rows->rowCount() == 0) {
        Show_Message(QStringLiteral("Receipt not checked in."), QStringLiteral("The database gave no answer."), Msg::Critical);
        return false;
    }
    const Result_Protocol a = Result_Protocol::of(rows);
    const bool ok = a.done();
    a.show();
    // The export waits until the receipt as a whole is completed, so a check-in that leaves it
    // incomplete sends nothing. Its outcome does not change what this method returns.
    if (ok && m_state.Inship_Export_Mode == u"P" && Receipt_Completed(client(), receiptNo()))
        ExportProcedure(exportPrefix(client(), receiptNo(), false), QStringLiteral("EXPORT RECEIPT"), client(),
                        receiptNo(), QString(), QString(), QString());
    return ok;
}

// The order matters: the header must be saved before a road is taken, as the roads pass the
// procedures little more than the client and the receipt number. Export, print and mail follow
// only when the road reports success.
void frmReceipt::cmdCheckIn_Click()
{
    // Comes before the save and the roads, because Check_In_Manual_Receipt sends operatorId() to
    // its procedure.
    m_header->fillOperator(true);
    if (m_header->receiptType() == u"XDOCK-D" && m_header->customer().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify customer"), Msg::Information);
        return;
    }
    if (askBox(Translate(QStringLiteral("Receipt detail entry completed?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    // The check-in goes through the header save's client check and stops with the save.
    if (!m_header->clientAllowed() || !m_header->Save_Receipt_Header())
        return;
    // The shared state is set from the header page at this moment, so a change of assignment made
    // just before the click decides the road. Receipt type XDOCK-D still goes first, whatever the
    // assignment.
    m_state.Manual_Putaway = m_header->manualAssign();
    bool done = false;
    if (m_header->receiptType() == u"XDOCK-D")
        done = Process_Cross_Dock_Receipt();
    else if (m_state.Manual_Putaway)
        done = Check_In_Manual_Receipt();
    else
        done = Check_In_System_Receipt();
    // Stands before the test of done, so that the header is also read again after a failed
    // check-in.
    m_header->Load_Receipt_Header(client(), receiptNo(), QString());
    if (!done)
        return;
    // Covers all three roads, while the mode P export belongs to the manual road alone. With the
    // stored prefix ORDER_NO, receipt R1001 is exported here under R1001.
    if (m_state.Inship_Export_Mode == u"C" && Receipt_Completed(client(), receiptNo()))
        ExportProcedure(exportPrefix(client(), receiptNo(), true), QStringLiteral("EXPORT RECEIPT"), client(), receiptNo(),
                        QString(), QString(), QString());
    if (m_state.Print_GRN)
        Print_Report(m_state.Print_Preview);
    if (!m_state.Email_Receipt_Procedure.trimmed().isEmpty())
        EmailAdice(m_state.Email_Receipt_Procedure, client(), receiptNo(), QString());
}

// Puts away the one line selected on the detail page. Every refusal returns before
// receipt_manual_putaway is called.
void frmReceipt::cmdLineCheckIn_Click()
{
    if (m_detail->lineNo().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select line to check in."), Msg::Critical);
        return;
    }
    if (askBox(Translate(QStringLiteral("Confirm check in of selected line?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    // A line change passes the client check of the header save.
    if (!m_header->clientAllowed())
        return;
    const auto lines = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_line_check")).arg(client(), C).arg(receiptNo(), C));
    // A count of 2 lets the line go alone; a count of 1 is turned away to the receipt-level
    // check-in, which also does the export, printing and mail.
    if (To_Number(cellText(lines, u"line_count")) < 2) {
        Show_Message(QStringLiteral("There is only 1 open line. Please check in at receipt level."), QString(), Msg::Critical);
        return;
    }
    m_header->fillOperator(false);
    if (m_detail->location().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please Specify Putaway Location."), Msg::Critical);
        return;
    }
    // The line goes to the location in the box, which the procedure checks.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_manual_putaway"))
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(m_detail->lineNo(), C)
                                     .arg(m_header->operatorId(), C)
                                     .arg(signedOnUserId(), C)
                                     .arg(m_detail->location(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    // A success message appears only with the detail page open, a refusal always. If no answer
    // came, neither branch shows a box, yet both pages are still read again below.
    if (a.done()) {
        if (m_state.Detail_Page_Open)
            titledBox(a.sqlmsg, Msg::Information);
    } else if (a.answered) {
        titledBox(a.sqlmsg, Msg::Critical);
    }
    // The line's putaway changes the receipt too (who and when, its status
    // once the last line is in): the header is read again with the lines.
    m_header->Load_Receipt_Header(client(), receiptNo(), QString());
    m_detail->Load_Receipt_Lines();
}

// Stricter than the system road, where a warning passes: here an SQLstatus of 1 returns false, and
// cmdCheckIn_Click then skips export, print and mail. The message is shown before the result is
// judged, so it appears in either case.
bool frmReceipt::Process_Cross_Dock_Receipt()
{
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_xdock_processing"))
                                             .arg(signedOnUserId(), C)
                                             .arg(m_header->clientText(), C)
                                             .arg(m_header->receiptNoText(), C)));
    // A refusal or a warning ends the check-in, and says so as a failure.
    a.show();
    return a.answered && a.SQLstatus == 0;
}

void frmReceipt::cmdLabel_Click()
{
    // An exact, case-sensitive choice: a setting of "direct" in small letters falls through to the
    // report, as does an empty one. The selected line matters to FILEPRINT alone.
    const QString method = Read_System_Config(QStringLiteral("PRINT_LABEL_METHOD"), QString());
    const QString clientCode = client();
    const QString number = receiptNo();
    if (method == u"DIRECT")
        Print_Label_Rows(Procedure_Call_Text(QStringLiteral("barcode_receipt_get")).arg(clientCode, C).arg(number, C));
    else if (method == u"FILEPRINT")
        ReceiptBCLabel(clientCode, number, m_detail->lineNo(), QString());
    else
        Print_Label_Report(clientCode, number);
}

// Prints by way of a file: make the folder, find the printer, check the name, export the rows,
// start the command. Each step needs the one before it, and a failure ends the method there.
void frmReceipt::ReceiptBCLabel(const QString &clientCode, const QString &number, const QString &lineNo,
                                const QString &pallet)
{
    Q_UNUSED(pallet);
    const QString dataPath = Current_Login() ? Current_Login()->DataPath.trimmed() : QString();
    const QString folder = QDir(dataPath).filePath(QStringLiteral("Label"));
    // Without a login the path is empty and the folder name would be relative to the current
    // directory. Testing that first keeps mkpath from creating a folder there.
    if (dataPath.isEmpty() || !QDir().mkpath(folder)) {
        Show_Message(QStringLiteral("Error create working folder. Please advise Administrator."), folder, Msg::Critical);
        return;
    }
    QString printer = Get_Client_Parameter(clientCode, QString(), QStringLiteral("CLT_REPORT_FLAG"), QStringLiteral("FILEPRINT_PRINTER"));
    if (printer.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Label Printer is not defined."), QString(), Msg::Critical);
        return;
    }
    // The receipt number names the file: it must stay a file of the label folder.
    QString file = QDir(folder).filePath(number);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    // Both kinds of slash are refused, so a number like 12\7 cannot point into another folder. The
    // absolute path is then compared with the label folder, in its canonical form where that can
    // be resolved.
    if (number.isEmpty() || number.contains(u'/') || number.contains(u'\\')
        || !QFileInfo(file).absolutePath().startsWith(canonicalFolder.isEmpty() ? folder : canonicalFolder)) {
        Show_Message(QStringLiteral("Invalid label file name."), number, Msg::Critical);
        return;
    }
    // The rows are limited by client, receipt and line as arguments of the procedure. The file has
    // to be written before the print command is given its name.
    const bool written = ExportGeneric(Procedure_Call_Text(QStringLiteral("barcode_receipt_get"))
                                           .arg(clientCode, C)
                                           .arg(number, C)
                                           .arg(lineNo, C),
                                       file, false, QString(), QString(), QString());
    if (!written)
        return; // no label rows: nothing to print
    // Changed to capitals after the blank test, so the command gets the printer name in one form
    // however the parameter was typed.
    printer = printer.toUpper();
    // The print command gets its two words as arguments, never through a shell.
    if (!commandStarter()(QStringLiteral("PRINTFILE"), {file, printer}, folder))
        Show_Message(QStringLiteral("The label print command could not be started."), QStringLiteral("PRINTFILE"), Msg::Critical);
}

void frmReceipt::Print_Label_Report(const QString &clientCode, const QString &number)
{
    if (number.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Error! Please specify required receipt number."), 0);
        m_header->focusReceiptNo();
        return;
    }
    // A count of 1 is treated as no lines, as the heading takes a row too: three receipt lines
    // give 4.
    if (m_detail->lineRows() <= 1) {
        titledBox(QStringLiteral("No line to print Label."), Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(Get_Report_Template(m_header->clientText(), QStringLiteral("REPORT_TEMPLATE_GRN_LABEL"), QString(), true));
    report.Parm_List(1, clientCode);
    report.Parm_List(2, number);
    if (m_state.Print_Preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

// Chooses the template by page and status, then prints or previews. The caller decides on the
// preview: cmdCheckIn_Click passes the setting from the shared state.
void frmReceipt::Print_Report(bool preview)
{
    const QString clientCode = client();
    const QString number = receiptNo();
    if (number.isEmpty()) {
        refuseAt(m_header->receiptBox(), QStringLiteral("Please specify Receipt Number."), QString(), Msg::Critical);
        return;
    }
    QString templateName;
    // The costing page goes before any status, so there a receipt still in data entry prints its
    // costing note without the check list question.
    if (Page_Key == u"COSTING") {
        templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - GOODS RECEIPT NOTE (COSTING)"));
    } else {
        const QString status = m_header->status().trimmed();
        if (status == u"ASN ENTRY") {
            templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - ASN ADVICE"));
        } else if (status == kDataEntry) {
            // Yes takes the check list, No the goods receipt note. Cancel leaves before the report
            // engine is touched.
            const int answer = askBox(QStringLiteral("Print Check List? (Else GRN)"), Msg::YesNoCancel);
            if (answer == Msg::Cancel)
                return;
            templateName = Get_Report_Template(clientCode,
                                               answer == Msg::Yes ? QStringLiteral("REPORT_TEMPLATE_CHECKLIST")
                                                                  : QStringLiteral("REPORT_TEMPLATE_GRN"),
                                               QString(), true);
        } else {
            templateName = Get_Report_Template(clientCode, QStringLiteral("REPORT_TEMPLATE_GRN"), QString(), true);
        }
    }
    // The engine is used by reference, so the template name and both parameters must be set on it
    // before the output call. Parameter 1 is the client, parameter 2 the receipt number.
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    report.Parm_List(1, clientCode);
    report.Parm_List(2, number);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmReceipt::cmdVAService_Click()
{
    if (receiptNo().isEmpty()) {
        refuseAt(m_header->receiptBox(), QStringLiteral("Please specify Receipt Number."), QString(), Msg::Critical);
        return;
    }
    // The receipt number stays locked: the services belong to the receipt shown.
    Show_VA_Service({m_header->clientText(), m_header->documentRef(), m_header->receiptNoText(), QStringLiteral("C"), QString()});
    // Enabled before Set_Receipt_Command_State runs, so whatever that method decides about line
    // check-in has the last word.
    m_detail->setLineCheckInEnabled(true);
    Set_Receipt_Command_State();
    Set_Focus_Safe(cmdCheckIn);
}

void frmReceipt::cmdBreakBulk_Click()
{
    // The portions are split from the line's whole quantity.
    if (!m_detail->foldWholeQuantity())
        return;
    // One button serves two clicks: the first opens the break-bulk frame and loads the order
    // requirements, the second distributes the quantity and closes the frame. Without an item and
    // a quantity the click goes straight to the closing steps.
    if (m_detail->hasItemAndQty()) {
        // The command follows the configured support user, as the receipt type does.
        if (!isSupportUser()) {
            titledBox(QStringLiteral("Function is currently not available"), Msg::Information);
            return;
        }
        // Break-bulk works on a line still being entered. With a line number present the click
        // does nothing, and the frame stays as it is.
        if (!m_detail->lineNo().trimmed().isEmpty())
            return;
        if (!m_breakBulk->frameShown()) {
            m_breakBulk->showFrame(true);
            // The line and the receipt commands are locked while the frame is open, so the
            // quantity being split cannot be edited there meanwhile. The closing steps below must
            // undo both locks.
            m_detail->setDetailEnabled(false);
            fraReceiptCommand->setEnabled(false);
            m_breakBulk->Load_SO_Requirements();
            return;
        }
        m_breakBulk->Distribute_Break_Bulk();
    }
    // Reached after a distribution and also when item or quantity is missing, so the frame cannot
    // stay open with the rest of the page locked.
    m_breakBulk->showFrame(false);
    m_detail->setDetailEnabled(true);
    fraReceiptCommand->setEnabled(true);
}

// The box serves both as the source of the starting date and as the target handed to the popup.
// Afterwards the focus moves one step on in the tab order.
void frmReceipt::pickDate(QLineEdit *box)
{
    Popup_Date_Select(box->text(), box, {});
    focusNextChild();
}

void frmReceipt::cmdJobCost_Click()
{
    if (receiptNo().isEmpty())
        return;
    // Checked before opening, so an unregistered screen gives a clear message. A null from
    // Open_Screen further down ends the click without one here.
    if (!ScreenRegistry::instance().contains(QStringLiteral("frmJobCosting"))) {
        Show_Message(dialogNotAvailableText(QStringLiteral("frmJobCosting")));
        return;
    }
    QWidget *form = Open_Screen(QStringLiteral("frmJobCosting"), QStringLiteral("mnuJobCost"), {}, QStringLiteral("g_fJobCost"));
    if (!form)
        return;
    setTag(form, QStringLiteral("g_fJobCost"));
    // The job is identified by type, client and number, with the receipt number serving as the job
    // number.
    setChild(form, "cboJobType", QStringLiteral("INBOUND"));
    setChild(form, "cboClient", client());
    setChild(form, "cboJobNo", receiptNo());
    if (auto *date = form->findChild<QDateTimeEdit *>(QStringLiteral("dtpDate"))) {
        // Only ISO text in the form yyyy-MM-dd is accepted. Any other or an empty date leaves the
        // form's own date in place.
        const QDate d = QDate::fromString(m_header->receiptDate(), Qt::ISODate);
        if (d.isValid())
            date->setDate(d);
    }
    // Locked after the fields have been filled, so the operator cannot turn the job frame to a
    // different receipt.
    if (auto *job = form->findChild<QWidget *>(QStringLiteral("fraJob")))
        job->setEnabled(false);
    // Handling pending events can close or delete a widget, so the form is touched again only when
    // letEventsRun answers true.
    if (letEventsRun(form))
        form->show();
}

void frmReceipt::cmdReceiptCartonLabel_Click()
{
    if (receiptNo().isEmpty()) {
        refuseAt(m_header->receiptBox(), QStringLiteral("Please specify Receipt Number."), QString(), Msg::Critical);
        return;
    }
    try {
        // The receipt goes to the dialog under the keys of the cartonlabel namespace, which both
        // sides must use. What the dialog hands back is not read; the screen is refreshed from the
        // database instead.
        exchangeWithDialog(QStringLiteral("frmReceiptCartonLabel"),
                           {{cartonlabel::Client, client()}, {cartonlabel::ReceiptNo, receiptNo()}});
        // This form may itself be gone once events have run, so cmdGet is called only after a true
        // answer.
        if (!letEventsRun(this))
            return;
        cmdGet();
    } catch (const std::bad_alloc &) {
        // Catches a failed memory allocation and nothing else; other exceptions pass on to the
        // caller.
        Show_Message(QStringLiteral("Inadequate system resources to activate."), QString(), Msg::Critical);
    }
}

// The document type, client and receipt number together say which attachments to show, so the type
// text must stay the same for earlier files to be found.
void frmReceipt::cmdFileAttachment_Click()
{
    Show_File_Attachments(QStringLiteral("GOODS RECEIPT"), client(), receiptNo());
}

void frmReceipt::cmdExportReceiptData_Click()
{
    if (askBox(Translate(QStringLiteral("Export Receipt Data?")), Msg::YesNo | Msg::Question) != Msg::Yes)
        return;
    // Independent of the export mode and of completion, unlike the check-in exports. The prefix is
    // fixed, and the signed-on user fills an argument that those exports leave empty.
    ExportProcedure(QStringLiteral("DTAX"), QStringLiteral("CUSTOMS_RECEIPT"), client(), receiptNo(), signedOnUserId(), QString(),
                    QString());
}

// Sends the same advice as the end of a check-in. With no procedure configured, or only blanks,
// the click does nothing.
void frmReceipt::cmdEmailGRN_Click()
{
    if (!m_state.Email_Receipt_Procedure.trimmed().isEmpty())
        EmailAdice(m_state.Email_Receipt_Procedure, client(), receiptNo(), QString());
}

// Acts on the receipt as stored and shows the procedure's answer. The screen is not read again
// afterwards.
void frmReceipt::cmdDebitNote_Click()
{
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("billable_activity_receipt_compute"))
                                             .arg(signedOnUserId(), C)
                                             .arg(client(), C)
                                             .arg(receiptNo(), C)));
    // A refused billing is shown as a refusal, not as information.
    a.show();
}

// Three stops come before the procedure: a receipt must be shown, the question must be answered
// Yes with No as the default button, and a password must be entered.
void frmReceipt::cmdNullifyReceipt_Click()
{
    if (receiptNo().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Nullfiy Receipt Data inclusive of ASN. There is no reversal. Continue?")),
            Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    // The password is checked by the database as at sign-on; the program keeps none.
    const QString password = frmSingleInput::ask(Translate(QStringLiteral("Input password to confirm")), true, this);
    // An empty entry ends the command before the database is asked. Whether a typed password is
    // right is decided by the procedure.
    if (password.isEmpty()) {
        Show_Message(QStringLiteral("Invalid password. Nullify ABORTED."), QString(), Msg::Information);
        return;
    }
    // The procedure name must stay the same as the one given to registerSecretProcedure in
    // wireCommands, or the password argument would no longer be covered by that registration.
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("sql_nullify_receipt"))
                                             .arg(signedOnUserId(), C)
                                             .arg(client(), C)
                                             .arg(receiptNo(), C)
                                             .arg(password, C)));
    a.show();
    // The nullified receipt leaves the screen on every page, header included.
    if (a.answered && a.SQLstatus == 0) {
        // Runs for SQLstatus 0 alone, so a refused nullification leaves the receipt on the screen.
        // The first tab is brought forward before the header page is cleared.
        tabPage->setCurrentIndex(0);
        clearHeaderPage();
    }
}

} // namespace wms
