// What the sales order screen does with an order: release, picks, delivery
// orders and documents, alerts and advices, the qualified barcode scan, the
// transport order, the delivery data and the order tools.
#include "outbound/frmSOEntry.h"
#include "outbound/DespatchData.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"

#include "outbound/SalesOrderRules.h"

#include "core/Config.h"
#include "core/ControlState.h"
#include "core/ErrorLog.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/Screen.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "exchange/DeliveryAdvice.h"
#include "exchange/InterfaceExport.h"
#include "output/AlertReport.h"
#include "output/DocumentPrint.h"
#include "output/MailAdvice.h"
#include "output/MailSending.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "session/LoginClass.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>

#include <new>

namespace wms {

using namespace TypeCode;
using salesorder::kDataEntry;

namespace {

// Shows a new screen instance in the main window's MDI area (on its own
// without one), loaded first, with the caption given.
void showScreenInstance(QWidget *form, const QString &caption)
{
    MainFrame *frame = mainFrame();
    QMdiSubWindow *sub = frame && qobject_cast<Screen *>(form) ? frame->addScreen(form) : nullptr;
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (FormBase *base = dynamic_cast<FormBase *>(form))
        base->Load();
    form->setWindowTitle(caption);
    if (sub) {
        sub->show();
        frame->mdiArea()->setActiveSubWindow(sub);
    } else {
        form->show();
    }
}

} // namespace

// Whether a line of the order still waits on back order (the lines grid's
// "Back Order" column).
bool frmSOEntry::Back_Order_Open() const
{
    constexpr int backOrderColumn = 9;
    for (int r = 1; r < grdSales->Rows(); ++r)
        if (To_Double(grdSales->TextMatrix(r, backOrderColumn)) > 0)
            return true;
    return false;
}

void frmSOEntry::cmdRelease_Click()
{
    if (orderNo().isEmpty())
        return;
    // A new order is released; so is one whose back order waits for stock
    // (the release takes only what is still outstanding).
    if (txtStatus->text() == kDataEntry || Back_Order_Open()) {
        const QString call = Procedure_Call_Text(QStringLiteral("release_sales_order"))
                                 .arg(cboClient->currentText(), C)
                                 .arg(cboCustomer->currentText(), C)
                                 .arg(cboOrder->currentText(), C)
                                 .literal(QStringLiteral("null"))
                                 .arg(signedOnUserId(), C);
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
        if (!answer.answered)
            return;
        txtStatus->setText(answer.text(u"Status"));
        const int released = answer.SQLstatus;
        if (released < 0) {
            EmailAlert(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
            return;
        }
        // The lines show what was allocated and what waits on back order.
        LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
        if (released > 0) {
            // Nothing was allocated: said plainly, and nothing follows.
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Exclamation);
            return;
        }
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
        cmdRelease->setEnabled(false);
        if (Print_SO_On_Release)
            Queue_Print_Job(Get_System_Report_Template(QStringLiteral("SYSRPT - SALES ORDER")), client(), orderNo());
    }
    if (Export_SO_On_Release) {
        Export_SO();
        return;
    }
    if (!Globals().User_SO_Release || askBox(Translate(QStringLiteral("Generate Pick Tasks Now?")), Msg::YesNo) != Msg::Yes)
        return;
    const QString call = Procedure_Call_Text(QStringLiteral("manual_pick_sales_order"))
                             .arg(cboClient->currentText(), C)
                             .arg(cboCustomer->currentText(), C)
                             .arg(cboOrder->currentText(), C)
                             .arg(QString(), C)
                             .arg(cboDespatch->currentText(), C)
                             .arg(signedOnUserId(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    if (!answer.answered)
        return;
    const int status = answer.SQLstatus;
    const QString message = answer.sqlmsg, detail = answer.sqlmsg2, newStatus = answer.text(u"Status");
    cmdGet();
    if (status != 0) {
        Show_Message(message, detail, Msg::Critical);
    } else {
        if (Order_Class == u"RETAIL")
            Print_DO();
        Show_Message(message, detail, Msg::Information);
        txtStatus->setText(newStatus);
        if (Pick_Advice_Enabled)
            PickInProgressAdvice(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
    }
    LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
    Print_Alert_Report(client(), orderNo(), QStringLiteral("SYSRPT - SHORT SUPPLIED ALERT"));
    cmdDespatchLabel->setEnabled(txtStatus->text() != kDataEntry);
}

void frmSOEntry::Print_DO()
{
    WaitCursor wait;
    const QString call = Procedure_Call_Text(QStringLiteral("generate_do"))
                             .arg(cboClient->currentText() + u'~' + cboOrder->currentText(), C)
                             .arg(QString(), C)
                             .arg(signedOnUserId(), C)
                             .arg(txtETD->text(), DATE);
    const auto rows = ExecuteSQL(call);
    const QString deliveryOrder = cellText(rows, u"delivery_order_no").trimmed();
    if (deliveryOrder.isEmpty())
        return;
    Report_Engine().reportName(Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_DO"), customer(), true));
    Report_Engine().Parm_List(1, client());
    Report_Engine().Parm_List(2, deliveryOrder);
    Report_Engine().Preview_Report();
}

void frmSOEntry::Export_SO()
{
    WaitCursor wait;
    ExportProcedure(QStringLiteral("SO"), QStringLiteral("EXPORT_SALESORDER"), cboClient->currentText(),
                    cboOrder->currentText(), signedOnUserId(), QString(), QStringLiteral("frmSOEntry_1"));
}

void frmSOEntry::EmailAlert(const QString &clientCode, const QString &customerCode, const QString &order)
{
    if (Get_Client_Parameter(clientCode, QString(), QStringLiteral("EMAIL_PARAMETER"), QStringLiteral("EMAIL_ENABLED")) != u"Y")
        return;
    if (User_Email.trimmed().isEmpty())
        return;
    QString recipients = Get_Email_Address(clientCode, customerCode, QStringLiteral("SHORT_SUPPLY"));
    if (recipients.trimmed().isEmpty())
        return;
    const QString subject = QStringLiteral("Inadequate Stock - Order ") + order + QStringLiteral(" - ") + customerCode;
    const QString call = Procedure_Call_Text(QStringLiteral("exec email_so_short_supply_get"))
                             .arg(clientCode, C)
                             .arg(customerCode, C)
                             .arg(order, C)
                             .arg(signedOnUserId(), C);
    const auto rows = ExecuteSQL(call);
    if (!rows || rows->rowCount() == 0)
        return;
    QString details;
    for (int r = 0; r < rows->rowCount(); ++r)
        details += rows->text(r, u"detail1") + QStringLiteral("\r\n");
    const QChar cr(u'\r');
    const QString body = cellText(rows, u"email_line1") + cr + cr + cellText(rows, u"header1") + cr + details + cr + cr
        + cellText(rows, u"email_line2") + cr + cr + User_Full_Name + cr + Get_Warehouse_Description(cboWarehouse->currentText())
        + cr + cr + cr + QStringLiteral("(This email is computer generated.)") + cr + cr;
    // "MAPI" sends through the user's mail client; any other method by SMTP.
    if (Globals().Email_Method == u"MAPI")
        Send_Outlook_Mail(QString(), subject, body, recipients);
    else
        Send_SMTP_Mail(Read_System_Config(QStringLiteral("EMAIL_SMTP_SERVER"), QString()), User_Full_Name, User_Email,
                       recipients, recipients, subject, body, QString());
}

void frmSOEntry::cmdPickAssign_Click()
{
    Assign_SO_Picks();
}

void frmSOEntry::Assign_SO_Picks()
{
    if (orderNo().isEmpty()) {
        Show_Message(QStringLiteral("Please specify Sales Order."), QString(), Msg::Critical);
        return;
    }
    if (Entry_Mode != u"EXISTING") {
        Show_Message(QStringLiteral("Please create/retrieve Sales order header."), QString(), Msg::Information);
        return;
    }
    if (askBox(Translate(QStringLiteral("Assign Picks Orders?")), Msg::YesNo) != Msg::Yes)
        return;
    QWidget *tasks = nullptr;
    try {
        tasks = ScreenRegistry::instance().create(QStringLiteral("frmWhseTask"));
    } catch (const std::bad_alloc &) {
        Show_Message(QStringLiteral("Inadequate system resources to activate."), QString(), Msg::Critical);
        return;
    }
    if (!tasks) {
        Show_Message(dialogNotAvailableText(QStringLiteral("frmWhseTask")), QString(), Msg::Information);
        return;
    }
    if (!cboOperator->currentText().isEmpty()) {
        if (auto *op = tasks->findChild<QComboBox *>(QStringLiteral("cboOperator"))) {
            const int i = op->findText(cboOperator->currentText(), Qt::MatchFixedString);
            op->setCurrentIndex(i);
        }
    }
    if (auto *c = tasks->findChild<QComboBox *>(QStringLiteral("cboClient")))
        Set_Combo_Text(c, cboClient->currentText());
    if (auto *o = tasks->findChild<QLineEdit *>(QStringLiteral("txtOrderNo"))) {
        o->setText(cboOrder->currentText());
        setTag(o, QStringLiteral("AUTO_ASSIGN"));
    }
    if (auto *l = tasks->findChild<QLabel *>(QStringLiteral("lblOrderNo")))
        l->setText(Translate(QStringLiteral("Sales Order")));
    if (auto *t = tasks->findChild<QComboBox *>(QStringLiteral("cboTaskType"))) {
        setTag(t, QStringLiteral("P"));
        Set_Combo_Text(t, QStringLiteral("Picking"));
    }
    setTag(tasks, QStringLiteral("(SO)"));
    showScreenInstance(tasks, QStringLiteral("Warehouse Tasks (SO)"));
    QApplication::processEvents();
    cmdGet();
}

void frmSOEntry::cmdPickLine_Click()
{
    const QString call = Procedure_Call_Text(QStringLiteral("pick_order_line_selected"))
                             .arg(cboClient->currentText(), C)
                             .arg(cboCustomer->currentText(), C)
                             .arg(cboOrder->currentText(), C)
                             .arg(txtLineNo->text(), C)
                             .arg(signedOnUserId(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    // A refusal shows as one, never with the information icon.
    if (answer.answered)
        Show_Message(answer.sqlmsg, answer.sqlmsg2,
                     answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
    LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
}

void frmSOEntry::cmdDO_Click()
{
    if (orderNo().isEmpty())
        return;
    const QString loadKey = salesorder::despatchLoadKey(signedOnUserId());
    WaitCursor wait;
    if (!Run_Procedure(Procedure_Call_Text(QStringLiteral("update_load_summary"))
                           .arg(cboClient->currentText(), C)
                           .arg(loadKey, C)
                           .arg(cboOrder->currentText(), C)
                           .arg(QString(), C)
                           .arg(signedOnUserId(), C)
                           .arg(cboCarrier->currentText(), C)
                           .arg(cboContainer->currentText(), C)
                           .arg(cboVehicle->currentText(), C)
                           .arg(cboRoute->currentText(), C)
                           .arg(QString(), C),
                       true))
        return;
    if (!Run_Procedure(Procedure_Call_Text(QStringLiteral("generate_do"))
                           .arg(loadKey, C)
                           .arg(QString(), C)
                           .arg(signedOnUserId(), C)
                           .arg(txtETD->text(), DATE),
                       true))
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delivery_load_summary_get"))
                                     .arg(cboWarehouse->currentText(), C)
                                     .arg(loadKey, C));
    if (rows && rows->rowCount() > 0) {
        const QString rowClient = cellText(rows, u"Client"), rowCustomer = cellText(rows, u"Customer");
        const QString deliveryOrder = cellText(rows, u"delivery");
        setTag(cmdInvoice, deliveryOrder);
        cmdInvoice->setVisible(!deliveryOrder.isEmpty());
        Print_Document(QStringLiteral("REPORT_TEMPLATE_DO"), rowClient, rowCustomer, deliveryOrder, true, 1);
        EmailDeliveryAdvice(rowClient, rowCustomer, cboOrder->currentText(), deliveryOrder);
    }
    QApplication::processEvents();
    const QString deliveryOrder = Tag(cmdInvoice);
    cmdGet();
    // The reload keeps the delivery order just made for "DO with Price".
    setTag(cmdInvoice, deliveryOrder);
    cmdInvoice->setVisible(!deliveryOrder.isEmpty());
}

void frmSOEntry::cmdInvoice_Click()
{
    Print_Document(QStringLiteral("REPORT_TEMPLATE_PINVOICE"), cboClient->currentText(), cboCustomer->currentText(),
                   Tag(cmdInvoice), true, 1);
    QApplication::processEvents();
}

void frmSOEntry::cmdPrint()
{
    if (optionKey() == u"TRANSPORT")
        Print_Transport_Order(false);
    else
        Print_Sales_Order(false);
}

void frmSOEntry::cmdPreview()
{
    if (optionKey() == u"TRANSPORT")
        Print_Transport_Order(true);
    else
        Print_Sales_Order(true);
}

QString frmSOEntry::optionKey() const
{
    return tabOption->currentIndex() < 0 ? QString() : tabOption->tabData(tabOption->currentIndex()).toString().toUpper();
}

void frmSOEntry::Print_Sales_Order(bool preview)
{
    const std::pair<QWidget *, const char *> checks[] = {{cboClient, "Error! Client must be specified."},
                                                         {cboCustomer, "Error! Customer must be specified."},
                                                         {cboOrder, "Error! Order No must be specified."}};
    for (const auto &[control, text] : checks) {
        if (static_cast<QComboBox *>(control)->currentText().trimmed().isEmpty()) {
            titledBox(QString::fromLatin1(text), Msg::Critical);
            Set_Focus_Safe(control);
            return;
        }
    }
    Print_Order_Report(Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_SO"), QString(), true), preview);
}

void frmSOEntry::Print_Order_Report(const QString &reportTemplate, bool preview)
{
    WaitCursor wait;
    Report_Engine().reportName(reportTemplate);
    Report_Engine().Parm_List(1, client());
    Report_Engine().Parm_List(2, orderNo());
    Report_Engine().Parm_List(3, QString());
    if (preview)
        Report_Engine().Preview_Report();
    else
        Report_Engine().Print_Report();
}

void frmSOEntry::Print_Transport_Order(bool preview)
{
    if (txtTransportOrder->text().trimmed().isEmpty())
        return;
    WaitCursor wait;
    Report_Engine().reportName(Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_TO"), QString(), true));
    Report_Engine().Parm_List(1, client());
    Report_Engine().Parm_List(2, QString());
    Report_Engine().Parm_List(3, txtTransportOrder->text().trimmed());
    Report_Engine().Parm_List(4, QStringLiteral("N"));
    if (preview)
        Report_Engine().Preview_Report();
    else
        Report_Engine().Print_Report();
}

void frmSOEntry::cmdDespatchLabel_Click()
{
    Report_Engine().reportName(Get_Report_Template(client(), QStringLiteral("REPORT_PICKS_LABEL"), QString(), true));
    Report_Engine().Parm_List(1, client());
    Report_Engine().Parm_List(2, orderNo());
    Report_Engine().Parm_List(3, QString());
    WaitCursor wait;
    // The configured support user previews; every other user prints.
    if (isSupportUser())
        Report_Engine().Preview_Report();
    else
        Report_Engine().Print_Report();
}

void frmSOEntry::cmdDebitNote_Click()
{
    if (orderNo().isEmpty())
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("billable_activity_sales_order_compute"))
                      .arg(signedOnUserId(), C)
                      .arg(cboClient->currentText(), C)
                      .arg(cboOrder->currentText(), C));
}

void frmSOEntry::cmdDliveryASNFile_Click()
{
    if (orderNo().isEmpty())
        return;
    const bool mail = askBox(Translate(QStringLiteral("Email Delivery ASN?")), Msg::YesNo) == Msg::Yes;
    const bool tag = askBox(Translate(QStringLiteral("Print Customer Tag?")), Msg::YesNo) == Msg::Yes;
    const bool preview = tag && askBox(Translate(QStringLiteral("Preview?")), Msg::YesNo) == Msg::Yes;
    const QString group = QStringLiteral("CUSTOMER_PARAMETER");
    const QString procedure = Get_Client_Parameter(client(), customer(), group, QStringLiteral("DELIVERY_ASN_SP"));
    const QString prefix = Get_Client_Parameter(client(), customer(), group, QStringLiteral("DELIVERY_ASN_PREFIX"));
    const QString fileType = Get_Client_Parameter(client(), customer(), group, QStringLiteral("DELIVERY_ASN_FILETYPE"));
    if (procedure.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Proceure for Delivery ASN Data generation not defined."),
                     QStringLiteral("Please define in Customer Profile."), Msg::Critical);
        return;
    }
    QString reference, mailText;
    if (!txtHostInvoice->text().trimmed().isEmpty()) {
        reference = txtHostInvoice->text();
        mailText = QStringLiteral("Atteched Advanced Ship Note for invoice ") + reference;
    } else if (!txtInvoice->text().trimmed().isEmpty()) {
        reference = txtInvoice->text();
        mailText = QStringLiteral("Atteched Advanced Ship Note for invoice ") + reference;
    } else {
        reference = cboOrder->currentText();
        mailText = QStringLiteral("Atteched Advanced Ship Note for Sales ORder ") + reference;
        txtInvoice->setText(reference);
    }
    QString file = deliveryAsnFileName(prefix, reference, fileType);
    const bool written = exportDeliveryAsn(procedure, signedOnUserId(), client(), orderNo(), file);
    if (!written)
        Show_Message(QStringLiteral("No record generated for order."), QString(), Msg::Critical);
    // No file, no mail: an older file is never sent in its place.
    if (written && mail && !User_Email.trimmed().isEmpty()) {
        QString recipients = Get_Email_Address(client(), customer(), QString());
        if (Globals().Email_Method == u"MAPI")
            Send_Outlook_Mail(file, reference, mailText, recipients);
        else
            Send_SMTP_Mail(Read_System_Config(QStringLiteral("EMAIL_SMTP_SERVER"), QString()), User_Full_Name, User_Email,
                           recipients, recipients, reference, mailText, file);
    }
    if (tag) {
        Report_Engine().reportName(Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_TAG"), customer(), true));
        Report_Engine().Parm_List(1, client());
        Report_Engine().Parm_List(2, orderNo());
        if (preview)
            Report_Engine().Preview_Report();
        else
            Report_Engine().Print_Report();
    }
}

void frmSOEntry::Load_Data_Identifiers(const QString &clientCode)
{
    if (clientCode.trimmed().isEmpty())
        return;
    const QString group = QStringLiteral("CLIENT_APP_IDENTIFIER");
    // The group's parameters in one call.
    const ClientParameters parameters = Get_Client_Parameters(clientCode, QString(), group);
    auto param = [&](const char *code) { return parameters.value(group, QString::fromLatin1(code)); };
    salesorder::DataIdentifiers ids;
    ids.start = param("DATA_IDENTIFIER_START");
    ids.end = param("DATA_IDENTIFIER_END");
    const char *codes[] = {"DATA_IDENTIFIER_ITEM", "DATA_IDENTIFIER_QTY", "DATA_IDENTIFIER_PALLET",
                           "DATA_IDENTIFIER_LOT", "DATA_IDENTIFIER_BATCH", "DATA_IDENTIFIER_SIZE",
                           "DATA_IDENTIFIER_COLOR", "DATA_IDENTIFIER_CLASS", "DATA_IDENTIFIER_EXPIRY",
                           "DATA_IDENTIFIER_PRODUCTION"};
    for (int f = 0; f < salesorder::DataIdentifiers::FieldCount; ++f)
        ids.codes[f] = param(codes[f]);
    ids.saveAfterScan = param("DATA_IDENTIFIER_SAVE") == u"Y";
    Data_Identifier_Set = ids;
}

void frmSOEntry::txtBarcode_Enter()
{
    Line_Saved_During_Scan = false;
    Parse_Qualified_Barcode(txtBarcode->text().toUpper());
    txtBarcode->clear();
    if (!Line_Saved_During_Scan && Data_Identifier_Set.saveAfterScan && !cboItem->currentText().trimmed().isEmpty()
        && To_Double(txtQty2->text()) > 0)
        cmdSave();
    Set_Focus_Safe(txtBarcode);
}

void frmSOEntry::Parse_Qualified_Barcode(const QString &scan)
{
    Line_Saved_During_Scan = false;
    for (const QString &piece : salesorder::splitQualifiedBarcode(scan, Data_Identifier_Set.start)) {
        // Once the scan has saved its line, the rest of it belongs to no line.
        if (Apply_Barcode_Field(piece))
            break;
    }
}

bool frmSOEntry::Apply_Barcode_Field(const QString &field)
{
    QString value;
    switch (salesorder::matchBarcodeField(Data_Identifier_Set, field, &value)) {
    case salesorder::DataIdentifiers::Item:
        cboItem->setCurrentText(value);
        cboItem_LostFocus();
        break;
    case salesorder::DataIdentifiers::Qty: txtQty2->setText(value); break;
    case salesorder::DataIdentifiers::Pallet: Set_Combo_Text(cboPallet, value); break;
    case salesorder::DataIdentifiers::Lot: cboLotNo->setCurrentText(value); break;
    case salesorder::DataIdentifiers::Batch: cboBatchNo->setCurrentText(value); break;
    case salesorder::DataIdentifiers::Size: txtSize->setText(value); break;
    case salesorder::DataIdentifiers::Color: txtColor->setText(value); break;
    case salesorder::DataIdentifiers::Class: txtClass->setText(value); break;
    case salesorder::DataIdentifiers::Expiry: txtExpiry->setText(value); break;
    case salesorder::DataIdentifiers::Production: txtProdDate->setText(value); break;
    default:
        Show_Message(QStringLiteral("Invalid barcode reading."), QStringLiteral("Please rescan/check barcode."), Msg::Critical);
        break;
    }
    if (!Scanned_Line_Complete())
        return false;
    Line_Saved_During_Scan = false;
    cmdSave();
    return true;
}

bool frmSOEntry::Scanned_Line_Complete()
{
    if (cboItem->currentText().isEmpty()) {
        Show_Message(QStringLiteral("Please scan Item Code first."), QString(), Msg::Critical);
        return false;
    }
    auto filled = [](QWidget *control, const QString &text) { return !control->isEnabled() || !text.isEmpty(); };
    return !txtQty2->text().isEmpty() && filled(cboLotNo, cboLotNo->currentText())
        && filled(cboBatchNo, cboBatchNo->currentText())
        && (!cmdExpiryDate->isEnabled() || !txtExpiry->text().isEmpty())
        && (!cmdProdDate->isEnabled() || !txtProdDate->text().isEmpty()) && filled(txtSize, txtSize->text())
        && filled(txtColor, txtColor->text()) && filled(txtClass, txtClass->text());
}

void frmSOEntry::GetSOTransportOrder()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("sales_order_transport_order_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboOrder->currentText(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    txtLoading->setText(shownDate(cellText(rows, u"etd_date")));
    txtETDTime->setText(cellText(rows, u"etd_time"));
    txtLoadRef->setText(cellText(rows, u"loading_reference"));
    txtGoodsDescr->setText(cellText(rows, u"bill_description"));
    txtUnloadRef->setText(cellText(rows, u"unloading_reference"));
    txtETATime->setText(cellText(rows, u"eta_time"));
    // A transport order without a currency of its own keeps the order's.
    if (const QString currency = cellText(rows, u"Currency"); !currency.isEmpty())
        cboTOcurrency->setCurrentText(currency);
    txtPrice->setText(cellText(rows, u"unit_price"));
    txtTransportOrder->setText(cellText(rows, u"Order_No"));
}

void frmSOEntry::Arrange_Transport_Tab()
{
    const bool disabled = Get_Client_Parameter(client(), QString(), QStringLiteral("CLIENT_PARAMETER"),
                                               QStringLiteral("DISABLED_SO_TO"))
        == u"Y";
    const bool third = tabOption->count() > 2 && tabOption->tabData(2).toString() == u"TRANSPORT";
    if (!disabled && !third) {
        tabOption->insertTab(2, QStringLiteral("Transport"));
        tabOption->setTabData(2, QStringLiteral("TRANSPORT"));
        tabOption->setTabToolTip(2, QStringLiteral("Transport Order"));
    } else if (disabled && third) {
        tabOption->removeTab(2);
    }
    // The strip's tabs expand to fill its width (QTabBar::expanding), so only
    // the frame of the selected tab is left to show.
    tabOption_Click();
}

void frmSOEntry::cmdTOupdate_Click()
{
    if (orderNo().isEmpty())
        return;
    // A price that is no number is refused, never sent as none.
    if (!txtPrice->text().trimmed().isEmpty() && !numberText(txtPrice->text())) {
        titledBox(QStringLiteral("Error! Invalid price."), Msg::Critical);
        Set_Focus_Safe(txtPrice);
        return;
    }
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("sales_order_transport_order_generate"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboOrder->currentText(), C)
                                     .arg(txtLoading->text(), DATE)
                                     .arg(txtETDTime->text(), C)
                                     .arg(txtLoadRef->text(), C)
                                     .arg(txtGoodsDescr->text(), C)
                                     .arg(txtUnloadRef->text(), C)
                                     .arg(txtETATime->text(), C)
                                     .arg(cboTOcurrency->currentText(), C)
                                     .arg(txtPrice->text(), N)
                                     .arg(txtTransportOrder->text(), C)
                                     .arg(cboCarrier->currentText(), C)
                                     .arg(signedOnUserId(), C)));
    // No answer row is no success: nothing is shown as done.
    if (!answer.answered)
        return;
    const int status = answer.SQLstatus;
    // A refusal keeps the number shown: the order's transport order is still
    // the one the page was read with.
    if (status >= 0)
        txtTransportOrder->setText(answer.text(u"transport_order"));
    Show_Message(answer.sqlmsg, answer.sqlmsg2, status == 0 ? Msg::Information : Msg::Critical);
}

void frmSOEntry::cboShipment_Click()
{
    SQL_Text = Procedure_Call_Text(QStringLiteral("tms_shipment_master_get"))
                   .arg(cboClient->currentText(), C)
                   .literal(QStringLiteral("'EXPORT'"))
                   .arg(cboShipment->currentText(), C)
                   .text();
    const auto rows = ExecuteSQL(SQL_Text);
    if (!rows)
        return; // the failed read is in the error log; the containers stay
    if (rows->rowCount() > 0) {
        txtAWB->setText(cellText(rows, u"awb_no"));
        txtHAWB->setText(cellText(rows, u"hawb_no"));
        txtBL->setText(cellText(rows, u"bl_no"));
        txtETD->setText(shownDate(cellText(rows, u"ETD")));
        txtVessel->setText(cellText(rows, u"vessel_flight"));
    }
    Load_Container_Combo(cboContainer, cboClient->currentText(), QStringLiteral("EXPORT"), cboShipment->currentText());
}

void frmSOEntry::cmdDeliveryData_Click()
{
    if (orderNo().isEmpty())
        return;
    namespace dd = despatchdata;
    // The order's own dates go in too: confirming the dialog never puts
    // today's date over them.
    const DialogValues values{
        {dd::Mode, QStringLiteral("SOE")},
        {dd::Warehouse, cboWarehouse->currentText()},
        {dd::Client, cboClient->currentText()},
        {dd::SalesOrder, cboOrder->currentText()},
        {dd::Customer, cboCustomer->currentText()},
        {dd::Carrier, cboCarrier->currentText()},
        {dd::Container, cboContainer->currentText()},
        {dd::Vehicle, cboVehicle->currentText()},
        {dd::Route, cboRoute->currentText()},
        {dd::AWB, txtAWB->text()},
        {dd::HAWB, txtHAWB->text()},
        {dd::BL, txtBL->text()},
        {dd::Vessel, txtVessel->text()},
        {dd::ShipMode, cboShipMode->currentText()},
        {dd::DeliveryDate, dd::dateValue(QDate::fromString(Tag(txtDelivery).left(10), Qt::ISODate))},
        {dd::DespatchDate, dd::dateValue(boxDate(txtETD->text()))},
    };
    const auto back = exchangeWithDialog(QStringLiteral("frmDeliveryData"), values);
    if (!back)
        return;
    cboCarrier->setCurrentText(back->value(dd::Carrier));
    cboContainer->setCurrentText(back->value(dd::Container));
    cboVehicle->setCurrentText(back->value(dd::Vehicle));
    cboRoute->setCurrentText(back->value(dd::Route));
    txtAWB->setText(back->value(dd::AWB));
    txtHAWB->setText(back->value(dd::HAWB));
    txtBL->setText(back->value(dd::BL));
    txtVessel->setText(back->value(dd::Vessel));
    cboShipMode->setCurrentText(back->value(dd::ShipMode));
    const QDate despatch = dd::dateOf(*back, dd::DespatchDate);
    txtETD->setText(shortDateText(despatch));
    const QDate delivery = dd::dateOf(*back, dd::DeliveryDate);
    setDelivery(delivery);
    Save_Despatch_Data(despatch, delivery, back->value(dd::Driver));
}

// The despatch data confirmed in the dialog go to the order header, on
// whichever page the screen shows; the order is read back as stored (a
// refusal shows and the stored values come back).
void frmSOEntry::Save_Despatch_Data(const QDate &despatch, const QDate &delivery, const QString &driver)
{
    namespace dd = despatchdata;
    SQL_Text = dd::updateCallText({{dd::Client, cboClient->currentText()},
                                   {dd::SalesOrder, cboOrder->currentText()},
                                   {dd::Carrier, cboCarrier->currentText()},
                                   {dd::ShipMode, cboShipMode->currentText()},
                                   {dd::Vessel, txtVessel->text()},
                                   {dd::Voyage, txtVoyageNo->text()},
                                   {dd::Container, cboContainer->currentText()},
                                   {dd::BL, txtBL->text()},
                                   {dd::AWB, txtAWB->text()},
                                   {dd::HAWB, txtHAWB->text()},
                                   {dd::Vehicle, cboVehicle->currentText()},
                                   {dd::Route, cboRoute->currentText()},
                                   {dd::Driver, driver}},
                                  despatch, delivery);
    Run_Procedure(SQL_Text);
    GetSOInfo(true);
}

void frmSOEntry::cmdFileAttachment_Click()
{
    if (orderNo().isEmpty())
        return;
    Show_File_Attachments(QStringLiteral("SALES ORDER"), cboClient->currentText(), cboOrder->currentText());
}

void frmSOEntry::cmdMap_Click()
{
    if (Tag(cmdMap).isEmpty())
        Show_Message(QStringLiteral("No map is available"), QString(), Msg::Information);
    else
        Open_File_Viewer(Tag(cmdMap));
}

void frmSOEntry::cmdTool_Click(const QString &formName)
{
    const bool orderTool = formName == u"frmSODuplicate" || formName == u"frmSOCopy" || formName == u"frmQueryItemImage";
    if (orderTool) {
        if (orderNo().isEmpty()) {
            Show_Message(QStringLiteral("Please specify Sales Order."), QString(), Msg::Critical);
            return;
        }
        if (Entry_Mode != u"EXISTING") {
            Show_Message(QStringLiteral("Please create/retrieve Sales order header."), QString(), Msg::Information);
            return;
        }
        if (formName == u"frmSODuplicate" && grdSales->Rows() <= 1) {
            Show_Message(QStringLiteral("There is not detail line in source order"), QString(), Msg::Critical);
            return;
        }
    }
    if (formName == u"frmSOSetcode" && (client().isEmpty() || !cboItem->currentText().trimmed().isEmpty()))
        return;
    if (formName == u"frmAttributeGenerator" && (cboItem->currentText().trimmed().isEmpty() || !cmdAttribute->isEnabled()))
        return;
    if (formName == u"frmLabelUtility" && txtLineNo->text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify Line Number."), QString(), Msg::Critical);
        return;
    }
    std::unique_ptr<QWidget> dialog;
    try {
        dialog.reset(ScreenRegistry::instance().create(formName));
    } catch (const std::bad_alloc &) {
        Show_Message(QStringLiteral("Inadequate system resources to activate."), QString(), Msg::Critical);
        return;
    }
    auto *dlg = qobject_cast<QDialog *>(dialog.get());
    if (!dlg) {
        Show_Message(dialogNotAvailableText(formName), QString(), Msg::Information);
        return;
    }
    dlg->setProperty("frmCaller", QVariant::fromValue(static_cast<QObject *>(this)));
    if (formName == u"frmSOCarton")
        dlg->setWindowTitle(Translate(QStringLiteral("Please input required carton number")));
    auto setText = [&](const char *name, const QString &text) {
        if (auto *e = dlg->findChild<QLineEdit *>(QString::fromLatin1(name)))
            e->setText(text);
    };
    setText("txtClient", cboClient->currentText());
    if (formName != u"frmQueryItemImage") {
        setText("txtOrderNo", cboOrder->currentText());
        setText("txtCustomer", cboCustomer->currentText());
    }
    if (formName == u"frmLabelUtility") {
        setTag(dlg->findChild<QLineEdit *>(QStringLiteral("txtOrderNo")), cboClient->currentText());
        setText("txtLineNo", txtLineNo->text());
        setText("txtItemNo", cboItem->currentText());
        setText("txtLabelRequired", txtQty2->text());
    }
    dlg->exec();
    dialog.reset();
    if (formName == u"frmSOCopy")
        cboOrder_Validate();
    else if (formName == u"frmQueryItemImage")
        cboItem_LostFocus();
    else if (formName != u"frmSODuplicate" && formName != u"frmLabelUtility")
        LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
}

} // namespace wms
