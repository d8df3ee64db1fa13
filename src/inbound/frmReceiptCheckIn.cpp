// Receipt check-in by its three roads and by line, pallet labels, and the
// dialogs the receipt hands its receipt or line to.
#include "inbound/frmReceipt.h"

#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"

#include "core/ResultSet.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Config.h"
#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "exchange/InterfaceExport.h"
#include "output/DirectLabelPrint.h"
#include "output/DocumentPrint.h"
#include "output/MailAdvice.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterReads.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace wms {

using namespace TypeCode;
using namespace receipt;

namespace {

// The receipt's export file prefix; "ORDER_NO" stands for the receipt number when asked.
QString exportPrefix(const QString &client, const QString &receiptNo, bool orderNoStandsForReceipt)
{
    const QString prefix = Generic_Lookup(client, QStringLiteral("file_prefix_inship"), QStringLiteral("client_master"), QString());
    // The test trims and ignores case, but the prefix is returned as stored: with " order_no " on
    // file, receipt R1001 gets the prefix R1001 when asked, and " order_no " otherwise.
    if (orderNoStandsForReceipt && prefix.trimmed().toUpper() == u"ORDER_NO")
        return receiptNo;
    return prefix;
}

} // namespace

// Shows its own refusal, so a caller just returns on false. The answer rests on line_count from
// receipt_line_check: 1 passes, 0 is refused. cmdLineCheckIn_Click reads the same count but needs
// at least 2.
bool frmReceipt::Receipt_Has_Lines()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_line_check")).arg(client(), C).arg(receiptNo(), C));
    if (To_Number(cellText(rows, u"line_count")) > 0)
        return true;
    titledBox(QStringLiteral("Error! There is not detail line in receipt"), Msg::Critical);
    return false;
}

// Asked before an export, and silent towards the operator. A blank number counts as not completed
// without a query, and the meaning of nCount is left to inbound::receiptCompleted.
bool frmReceipt::Receipt_Completed(const QString &clientCode, const QString &number)
{
    if (number.trimmed().isEmpty())
        return false;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_completed_check")).arg(clientCode, C).arg(number, C));
    const bool answered = rows && rows->rowCount() > 0 && rows->hasColumn(u"nCount");
    return inbound::receiptCompleted(answered, answered ? rows->text(0, u"nCount") : QString());
}

// The road for receipts that are neither cross-docked nor put away by hand. The checks on the
// screen come first, then the line count, then the question, so nobody is asked to confirm a
// receipt that these checks refuse.
bool frmReceipt::Check_In_System_Receipt()
{
    if (receiptNo().isEmpty()) {
        titledBox(QStringLiteral("Error! Create a receipt first!"), Msg::Critical);
        return false;
    }
    // Compares the status shown on the screen, not a fresh read. Any status other than kDataEntry
    // gets this same refusal.
    if (txtStatus->text() != kDataEntry) {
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
    if (a.answered)
        Show_Message(a.sqlmsg, a.sqlmsg2, a.SQLstatus == 0 ? Msg::Information
                                          : a.SQLstatus > 0 ? Msg::Exclamation
                                                            : Msg::Critical);
    cmdGet();
    return done;
}

// Sends the signed-on user and the operator from the box as separate arguments, as they can
// differ. The two empty outcomes differ too: a missing result returns without a message here,
// while a result without rows gets one.
bool frmReceipt::Check_In_Manual_Receipt()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_checkin_batch_5"))
                                     .arg(signedOnUserId(), C)
                                     .arg(QStringLiteral("Y"), C)
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(cboOperator->currentText(), C));
    if (!rows)
        return false;
    if (rows->rowCount() == 0) {
        Show_Message(QStringLiteral("Receipt not checked in."), QStringLiteral("The database gave no answer."), Msg::Critical);
        return false;
    }
    const Result_Protocol a = Result_Protocol::of(rows);
    // The system road passes true to done() to accept warnings; this road does not ask for that.
    // The outcome is taken first, then the message is shown for success and failure alike.
    const bool ok = a.done();
    a.show();
    // Mode P exports here, on the manual road; mode C waits for cmdCheckIn_Click. The tests run
    // left to right, so the completion query is spent only on a successful check-in in mode P. The
    // prefix goes out as stored, even when it is ORDER_NO.
    if (ok && Inship_Export_Mode == u"P" && Receipt_Completed(client(), receiptNo()))
        ExportProcedure(exportPrefix(client(), receiptNo(), false), QStringLiteral("EXPORT RECEIPT"), client(),
                        receiptNo(), QString(), QString(), QString());
    return ok;
}

// Completes the header, asks, saves, takes one of three roads and reloads; then come export, print
// and mail. A refusal in the checks, the question or the save ends the click before a road is
// taken.
void frmReceipt::cmdCheckIn_Click()
{
    // A disabled box is left alone even when it is blank. The default has to be in place before
    // the manual road sends the box's text as the operator.
    if (cboOperator->isEnabled() && cboOperator->currentText().trimmed().isEmpty())
        Set_Combo_Text(cboOperator, signedOnUserId());
    if (cboReceiptType->currentText() == u"XDOCK-D" && cboCustomer->currentText().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify customer"), Msg::Information);
        return;
    }
    if (askBox(Translate(QStringLiteral("Receipt detail entry completed?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    // The check-in goes through the header save's client check and stops with the save.
    if (!headerClientAllowed() || !Save_Receipt_Header())
        return;
    // Read from the box after the save and kept in a member. The receipt type is tested first, so
    // an XDOCK-D receipt set to kManual still takes the cross-dock road.
    Manual_Putaway = cboLocAssign->currentText() == kManual;
    bool done = false;
    if (cboReceiptType->currentText() == u"XDOCK-D")
        done = Process_Cross_Dock_Receipt();
    else if (Manual_Putaway)
        done = Check_In_Manual_Receipt();
    else
        done = Check_In_System_Receipt();
    Load_Receipt_Header(client(), receiptNo(), QString());
    if (!done)
        return;
    // Here ORDER_NO does stand for the receipt number: with that prefix stored, receipt R1001
    // exports under R1001, where the mode P export would keep ORDER_NO.
    if (Inship_Export_Mode == u"C" && Receipt_Completed(client(), receiptNo()))
        ExportProcedure(exportPrefix(client(), receiptNo(), true), QStringLiteral("EXPORT RECEIPT"), client(), receiptNo(),
                        QString(), QString(), QString());
    if (Print_GRN)
        Print_Report(Print_Preview);
    if (!Email_Receipt_Procedure.trimmed().isEmpty())
        EmailAdice(Email_Receipt_Procedure, client(), receiptNo(), QString());
}

void frmReceipt::cmdLineCheckIn_Click()
{
    if (txtLineNo->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select line to check in."), Msg::Critical);
        return;
    }
    if (askBox(Translate(QStringLiteral("Confirm check in of selected line?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    // A line change passes the client check of the header save.
    if (!headerClientAllowed())
        return;
    const auto lines = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_line_check")).arg(client(), C).arg(receiptNo(), C));
    // With 2 lines counted, one may go alone. With 1, the operator is sent to the receipt's own
    // check-in, whose export, print and mail steps this method does not have.
    if (To_Number(cellText(lines, u"line_count")) < 2) {
        Show_Message(QStringLiteral("There is only 1 open line. Please check in at receipt level."), QString(), Msg::Critical);
        return;
    }
    if (cboOperator->currentText().trimmed().isEmpty())
        Set_Combo_Text(cboOperator, signedOnUserId());
    if (cboLocation->currentText().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please Specify Putaway Location."), Msg::Critical);
        return;
    }
    // The line goes to the location in the box, which the procedure checks.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_manual_putaway"))
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(txtLineNo->text(), C)
                                     .arg(cboOperator->currentText(), C)
                                     .arg(signedOnUserId(), C)
                                     .arg(cboLocation->currentText(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    // Success is announced only while the detail page is open. A refusal is shown on any page, and
    // a missing answer gives no box here. The lines are read again in all three cases.
    if (a.done()) {
        if (Detail_Page_Open)
            titledBox(a.sqlmsg, Msg::Information);
    } else if (a.answered) {
        titledBox(a.sqlmsg, Msg::Critical);
    }
    Load_Receipt_Lines();
}

// ---------------------------------------------------------------- labels

void frmReceipt::cmdLabel_Click()
{
    // The match is exact and case-sensitive: DIRECT prints the rows, FILEPRINT writes a file for a
    // print command, and any other value, an empty one included, prints the report.
    const QString method = Read_System_Config(QStringLiteral("PRINT_LABEL_METHOD"), QString());
    const QString clientCode = client();
    const QString number = receiptNo();
    if (method == u"DIRECT")
        Print_Label_Rows(Procedure_Call_Text(QStringLiteral("barcode_receipt_get")).arg(clientCode, C).arg(number, C));
    else if (method == u"FILEPRINT")
        ReceiptBCLabel(clientCode, number, txtLineNo->text(), QString());
    else
        Print_Label_Report(clientCode, number);
}

// Writes the label rows to a file named after the receipt and hands that file to an external
// command. With DataPath D:/wms and receipt R1001 the file is D:/wms/Label/R1001, without an
// extension. The pallet is accepted but not used.
void frmReceipt::ReceiptBCLabel(const QString &clientCode, const QString &number, const QString &lineNo,
                                const QString &pallet)
{
    Q_UNUSED(pallet);
    const QString dataPath = Current_Login() ? Current_Login()->DataPath.trimmed() : QString();
    const QString folder = QDir(dataPath).filePath(QStringLiteral("Label"));
    // The empty path is tested first because QDir would then mean the current directory, and
    // mkpath would create Label there. mkpath also succeeds when the folder already exists.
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
    // A number such as A/1 is refused, as it would name a file one folder deeper.
    // canonicalFilePath gives an empty string for a path that does not exist, hence the fallback
    // to the plain folder path.
    if (number.isEmpty() || number.contains(u'/') || number.contains(u'\\')
        || !QFileInfo(file).absolutePath().startsWith(canonicalFolder.isEmpty() ? folder : canonicalFolder)) {
        Show_Message(QStringLiteral("Invalid label file name."), number, Msg::Critical);
        return;
    }
    const bool written = ExportGeneric(Procedure_Call_Text(QStringLiteral("barcode_receipt_get"))
                                           .arg(clientCode, C)
                                           .arg(number, C)
                                           .arg(lineNo, C),
                                       file, false, QString(), QString(), QString());
    if (!written)
        return; // no label rows: nothing to print
    printer = printer.toUpper();
    // The print command gets its two words as arguments, never through a shell.
    if (!commandStarter()(QStringLiteral("PRINTFILE"), {file, printer}, folder))
        Show_Message(QStringLiteral("The label print command could not be started."), QStringLiteral("PRINTFILE"), Msg::Critical);
}

void frmReceipt::Print_Label_Report(const QString &clientCode, const QString &number)
{
    if (number.trimmed().isEmpty()) {
        Messages().showBox(Msg::OkOnly, QString(), QStringLiteral("Error! Please specify required receipt number."));
        Set_Focus_Safe(cboReceiptNo);
        return;
    }
    if (Grid->Rows() <= 1) {
        titledBox(QStringLiteral("No line to print Label."), Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(Get_Report_Template(cboClient->currentText(), QStringLiteral("REPORT_TEMPLATE_GRN_LABEL"), QString(), true));
    report.Parm_List(1, clientCode);
    report.Parm_List(2, number);
    if (Print_Preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

// ---------------------------------------------------------------- dialogs

void frmReceipt::openScanDialog(bool qualified)
{
    std::unique_ptr<QWidget> dialog(ScreenRegistry::instance().create(QStringLiteral("frmReceiptScan")));
    if (!dialog) {
        Show_Message(dialogNotAvailableText(QStringLiteral("frmReceiptScan")));
        return;
    }
    // Fields are found by object name at any depth. One that is not there is skipped without a
    // message, so renaming a control in the dialog would quietly stop its value from arriving.
    auto set = [&](const char *name, const QString &text) {
        if (auto *w = dialog->findChild<QWidget *>(QString::fromLatin1(name)))
            setControlText(w, text);
    };
    set("txtClient", cboClient->currentText());
    set("txtReceiptNo", cboReceiptNo->currentText());
    set("txtPallet", cboPallet->currentText());
    set("txtLineNo", txtLineNo->text());
    // The putaway location is handed over as the tag of txtPallet, next to the pallet number in
    // its text.
    if (auto *w = dialog->findChild<QWidget *>(QStringLiteral("txtPallet")))
        setTag(w, cboLocation->currentText());
    if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("lblBarcode"))) {
        label->setText(qualified ? QStringLiteral("Qualified Barcode Reading") : QStringLiteral("Barcode Reading"));
        setTag(label, qualified ? QStringLiteral("QUALIFIED") : QString());
    }
    // exec() blocks until the dialog closes. A screen that is not a QDialog is never shown, and
    // the method goes straight on to the refresh.
    if (auto *d = qobject_cast<QDialog *>(dialog.get()))
        d->exec();
    dialog.reset();
    cmdGet();
}

// Reports the first condition that fails and no more. Serial-controlled items are recognised by
// cmdSerial being enabled, so changing when that button is enabled also changes which items can be
// scanned.
void frmReceipt::cmdScan_Click()
{
    if (receiptNo().isEmpty())
        Show_Message(QStringLiteral("Receipt Header must be specified."), QString(), Msg::Critical);
    else if (cboPallet->currentText().trimmed().isEmpty())
        Show_Message(QStringLiteral("Please specify pallet number that is being check in."), QString(), Msg::Critical);
    else if (cboLocAssign->currentText() == kManual && cboLocation->currentText().trimmed().isEmpty())
        Show_Message(QStringLiteral("Please specify putaway location."), QString(), Msg::Critical);
    else if (cmdSerial->isEnabled())
        Show_Message(QStringLiteral("Item is serial number controlled."), QStringLiteral("Receipt Scan is not suitable,"),
                     Msg::Critical);
    else
        openScanDialog(false);
}

void frmReceipt::cmdQbarcode_Click()
{
    if (receiptNo().isEmpty())
        Show_Message(QStringLiteral("Please specify Receipt Number."), QString(), Msg::Critical);
    else if (cboPallet->currentText().trimmed().isEmpty())
        Show_Message(QStringLiteral("Please specify pallet number that is being check in."), QString(), Msg::Critical);
    else if (cboLocAssign->currentText() == kManual && cboLocation->currentText().trimmed().isEmpty())
        Show_Message(QStringLiteral("Please specify putaway location."), QString(), Msg::Critical);
    else
        openScanDialog(true);
}

void frmReceipt::cmdSerial_Click()
{
    QString m;
    // Problems are gathered into one text. With system assignment, no pallet, no item and no
    // quantity it reads "Invalid Pallet, Item Code or Quantity = ZERO".
    auto add = [&m](const QString &name) { m = m.trimmed().isEmpty() ? QStringLiteral("Invalid ") + name : m + QStringLiteral(", ") + name; };
    if (client().isEmpty())
        m = QStringLiteral("Invalid Client");
    if (cboLocAssign->currentText() != kManual && cboPallet->currentText().trimmed().isEmpty())
        add(QStringLiteral("Pallet"));
    // With manual assignment a blank pallet gets a new number instead of a complaint. This happens
    // before the remaining checks, so the number stays in the box even if the click ends in a
    // refusal.
    if (cboLocAssign->currentText() == kManual) {
        if (cboLocation->currentText().trimmed().isEmpty())
            add(QStringLiteral("Location"));
        if (cboPallet->currentText().trimmed().isEmpty())
            cboPallet->setCurrentText(New_Pallet_ID());
    }
    if (cboItemNo->currentText().trimmed().isEmpty())
        add(QStringLiteral("Item Code"));
    if (To_Double(txtQty2->text()) == 0)
        m = m.trimmed().isEmpty() ? QStringLiteral("Quantity = ZERO") : m + QStringLiteral(" or ") + QStringLiteral("Quantity = ZERO");
    if (!m.isEmpty()) {
        titledBox(m, Msg::Critical);
        return;
    }
    std::unique_ptr<QWidget> dialog(ScreenRegistry::instance().create(QStringLiteral("frmSerialUpdate")));
    if (!dialog) {
        Show_Message(dialogNotAvailableText(QStringLiteral("frmSerialUpdate")));
        return;
    }
    dialog->setProperty("frmCaller", QVariant::fromValue(static_cast<QObject *>(this)));
    if (auto *d = qobject_cast<QDialog *>(dialog.get()))
        d->exec();
    // Read after the dialog has closed but before reset() destroys it. A missing box, or text that
    // is not a whole number, gives 0.
    const auto *countBox = dialog->findChild<QLineEdit *>(QStringLiteral("txtSerialCount"));
    const int count = countBox ? countBox->text().toInt() : 0;
    dialog.reset();
    // A line that already has a number takes the serial count whatever it is: 10 in the box and 8
    // serials save it as 8, and 0 serials delete it. A new line is saved only when the count
    // equals the quantity: with 10 in the box and 8 serials nothing is saved.
    if (!txtLineNo->text().trimmed().isEmpty() || To_Double(txtQty2->text()) == count) {
        txtQty2->setText(QString::number(count));
        if (count != 0)
            Save_Receipt_Line();
        else
            Delete_Receipt_Line();
    }
    cmdLineCheckIn->setEnabled(cboLocAssign->currentText() == kManual);
}

void frmReceipt::cmdQueryPO_Click()
{
    if (client().isEmpty()) {
        titledBox(QStringLiteral("Please specify Client."), Msg::Critical);
        return;
    }
    if (cboLinePO->currentText().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify purchase order."), Msg::Critical);
        return;
    }
    QStringList result;
    Show_Query_PO({cboClient->currentText(), cboLinePO->currentText(), objectName(), cboReceiptNo->currentText()}, result);
    // Padding to 11 entries makes index 10 readable however short the answer is. A dialog closed
    // early then gives an empty mark, which is not SELECTED.
    while (result.size() < 11)
        result << QString();
    // A dialog closed without choosing a line keeps the line as typed; the
    // grid still shows any lines the order was converted into.
    if (result.at(10) != u"SELECTED") {
        Load_Receipt_Lines();
        return;
    }
    // Runs before the boxes are filled, so whatever the defaults put into them, the values of the
    // chosen order line stand.
    Apply_Item_Defaults();
    Find_In_List(result.at(1), cboUOM2);
    txtQty2->setText(result.at(2));
    setTag(txtQty2, result.at(2));
    Find_In_List(result.at(3), cboGrade);
    txtLotNo->setText(result.at(4));
    txtBatchNo->setText(result.at(5));
    txtExpiry->setText(result.at(6));
    txtProdDate->setText(result.at(7));
    Load_Receipt_Lines();
}

void frmReceipt::cmdVAService_Click()
{
    if (receiptNo().isEmpty()) {
        Show_Message(QStringLiteral("Please specify Receipt Number."), QString(), Msg::Critical);
        return;
    }
    // The receipt number stays locked: the services belong to the receipt shown.
    Show_VA_Service({cboClient->currentText(), cboDocRef->currentText(), cboReceiptNo->currentText(), QStringLiteral("C"), QString()});
    // Comes before Set_Receipt_Command_State, so any state that method gives this button is the
    // one that stays.
    cmdLineCheckIn->setEnabled(true);
    Set_Receipt_Command_State();
    Set_Focus_Safe(cmdCheckIn);
}

} // namespace wms
