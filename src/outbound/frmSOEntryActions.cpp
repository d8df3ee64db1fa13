// What the sales order screen does with an order: release, picks, delivery
// orders and documents, alerts and advices, the delivery data and the order
// tools.
#include "outbound/frmSOEntry.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScopeGuard>
#include "outbound/SOEntryHeaderPage.h"
#include "outbound/SOEntryLinesPage.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"

#include "outbound/SalesOrderRules.h"

#include "core/Config.h"
#include "core/DialogExchange.h"
#include "core/DialogParent.h"
#include "core/ControlState.h"
#include "core/PageTabFocus.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/Screen.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "exchange/DeliveryAdvice.h"
#include "exchange/InterfaceExport.h"
#include "output/AlertReport.h"
#include "output/DirectLabelUtility.h"
#include "output/DocumentPrint.h"
#include "output/MailAdvice.h"
#include "output/MailSending.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterReads.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <new>

namespace wms {

using namespace TypeCode;
using salesorder::kDataEntry;

namespace {

// Shows a new screen instance in the main window's MDI area (on its own
// without one), loaded first, with the caption given.
void showScreenInstance(QWidget *form, const QString &caption)
{
    // A form that is not a Screen gets no MDI frame even when there is a main window; sub then
    // stays null and the form opens as a window of its own.
    MainFrame *frame = mainFrame();
    QMdiSubWindow *sub = frame && qobject_cast<Screen *>(form) ? frame->addScreen(form) : nullptr;
    // The form frees itself when it is closed, so a caller must not keep or use its pointer past
    // that point.
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (FormBase *base = dynamic_cast<FormBase *>(form))
        base->Load();
    // The caption is set after Load, so it stands even if loading the form sets a title of its
    // own.
    form->setWindowTitle(caption);
    if (sub) {
        sub->show();
        frame->mdiArea()->setActiveSubWindow(sub);
    } else {
        form->show();
    }
}

} // namespace

// Works in two stages: the release itself, then either the export or the pick tasks. An order past
// data entry with no open back order skips the first stage and goes straight to the second. The
// screen is read again after each procedure that answers, so the later steps work with what is
// stored.
void frmSOEntry::cmdRelease_Click()
{
    if (orderNo().isEmpty())
        return;
    // The release button disabled under the cursor hands the focus on to the
    // next button (Despatch Label), where a Return would print: once the
    // flow is over, a focus left on a button of the screen goes back to the
    // page's working box: the line's product on the lines page, else the
    // order's first box to type in.
    const QPointer<frmSOEntry> self(this);
    // Runs on every return below, early ones included. The message boxes and rereads let events
    // run in which the screen may be closed, so the guard holds a QPointer rather than this and
    // does nothing once it is null.
    const auto backToTheOrder = qScopeGuard([self] {
        if (!self)
            return;
        QWidget *focus = self->focusWidget();
        // Focus on a box, on nothing, or still on the release button is left alone. A refused
        // release that leaves cmdRelease enabled therefore keeps its focus, while focus that has
        // moved on to Despatch Label is taken back.
        if (!qobject_cast<QAbstractButton *>(focus) || focus == self->cmdRelease)
            return;
        if (currentTabKey(self->tabPage) == u"DETAIL")
            self->m_linesPage->focusItem();
        else
            focusFirstBoxAfter(self, self->cboOrder);
    });
    // A new order is released; so is one whose back order waits for stock
    // (the release takes only what is still outstanding).
    if (txtStatus->text() == kDataEntry || m_linesPage->Back_Order_Open()) {
        const QString call = Procedure_Call_Text(QStringLiteral("release_sales_order"))
                                 .arg(cboClient->currentText(), C)
                                 .arg(cboCustomer->currentText(), C)
                                 .arg(cboOrder->currentText(), C)
                                 .literal(QStringLiteral("null"))
                                 .arg(signedOnUserId(), C);
        // Without an answer nothing on the screen has been changed yet, so the click ends here
        // with the order as it was shown.
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
        if (!answer.answered)
            return;
        // Written before the reread, so the box carries the procedure's status even when GetSOInfo
        // cannot read the header.
        txtStatus->setText(answer.text(u"Status"));
        // Released or refused, the order is read again: the header shows
        // what the release stored (status, who and when) and the lines what
        // was allocated and what waits on back order (the lines even when
        // the header cannot be read).
        if (!GetSOInfo(false))
            m_linesPage->LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
        // The sign decides what follows: -1 is a refusal and stops after the alert and the
        // message, 1 stops after its message, and 0 goes on to the printing, the export or the
        // picks.
        const int released = answer.SQLstatus;
        if (released < 0) {
            // The mail goes out before the message box, so it does not wait for the user to close
            // it. EmailAlert returns quietly when alerts are off or it has nobody to write to.
            EmailAlert(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
            return;
        }
        if (released > 0) {
            // Nothing was allocated: said plainly, and nothing follows.
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Exclamation);
            return;
        }
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
        // Comes after the reread, so the button ends up disabled whatever the reread made of it.
        cmdRelease->setEnabled(false);
        if (Print_SO_On_Release)
            Queue_Print_Job(Get_System_Report_Template(QStringLiteral("SYSRPT - SALES ORDER")), client(), orderNo());
    }
    // The export takes the place of the pick question: with this setting on, no pick tasks are
    // generated from here. It is also reached when the release stage above was skipped.
    if (Export_SO_On_Release) {
        Export_SO();
        return;
    }
    // The user's right is tested first, so a user without it is never asked.
    if (!Globals().User_SO_Release || askBox(Translate(QStringLiteral("Generate Pick Tasks Now?")), Msg::YesNo) != Msg::Yes)
        return;
    // The despatch value is read from the header page at this point, after any reread above, and
    // not kept from the start of the click.
    const QString call = Procedure_Call_Text(QStringLiteral("manual_pick_sales_order"))
                             .arg(cboClient->currentText(), C)
                             .arg(cboCustomer->currentText(), C)
                             .arg(cboOrder->currentText(), C)
                             .arg(QString(), C)
                             .arg(m_headerPage->despatch(), C)
                             .arg(signedOnUserId(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    if (!answer.answered)
        return;
    const int status = answer.SQLstatus;
    // Message and status are taken from the answer here and shown after the reread. On success the
    // answer's status is written over what findOrder showed; on a failure the reread's status
    // stays.
    const QString message = answer.sqlmsg, detail = answer.sqlmsg2, newStatus = answer.text(u"Status");
    findOrder();
    if (status != 0) {
        Show_Message(message, detail, Msg::Critical);
    } else {
        // Orders of the RETAIL class get their delivery order together with the picks; for other
        // classes it is made through cmdDO_Click.
        if (Order_Class == u"RETAIL")
            Print_DO();
        Show_Message(message, detail, Msg::Information);
        txtStatus->setText(newStatus);
        if (Pick_Advice_Enabled)
            PickInProgressAdvice(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
    }
    // From here on the steps run whether the picks were generated or refused: the lines are loaded
    // again and the short supply report is called for in both cases.
    m_linesPage->LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
    Print_Alert_Report(client(), orderNo(), QStringLiteral("SYSRPT - SHORT SUPPLIED ALERT"));
    // Judged by the status box as it stands after all of the above: an order still in data entry
    // gets no despatch labels.
    cmdDespatchLabel->setEnabled(txtStatus->text() != kDataEntry);
}

// Makes the delivery order for this one order and previews it; unlike cmdDO_Click it builds no
// load first and sends no advice mail.
void frmSOEntry::Print_DO()
{
    WaitCursor wait;
    // The first argument names the order itself as client~order, for example ABC~1001 for client
    // ABC and order 1001. cmdDO_Click calls the same procedure with a load key in that place.
    const QString call = Procedure_Call_Text(QStringLiteral("generate_do"))
                             .arg(cboClient->currentText() + u'~' + cboOrder->currentText(), C)
                             .arg(QString(), C)
                             .arg(signedOnUserId(), C)
                             .arg(m_headerPage->etd(), DATE);
    const auto rows = ExecuteSQL(call);
    // The procedure hands back the number of the delivery order made. With none there is nothing
    // to show, and the method ends without a message.
    const QString deliveryOrder = cellText(rows, u"delivery_order_no").trimmed();
    if (deliveryOrder.isEmpty())
        return;
    // Template and parameters are handed to the report engine in separate calls, so all of them
    // have to be in place before the preview starts.
    Report_Engine().reportName(Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_DO"), customer(), true));
    Report_Engine().Parm_List(1, client());
    Report_Engine().Parm_List(2, deliveryOrder);
    Report_Engine().Preview_Report();
}

void frmSOEntry::Export_SO()
{
    WaitCursor wait;
    // The order is taken from the key boxes as they stand when this runs, so a caller that rereads
    // the order first exports the one then shown.
    ExportProcedure(QStringLiteral("SO"), QStringLiteral("EXPORT_SALESORDER"), cboClient->currentText(),
                    cboOrder->currentText(), signedOnUserId(), QString(), QStringLiteral("frmSOEntry_1"));
}

// Mails the shortages of an order. Each condition that is not met ends it without a message,
// because it runs in the middle of a release: alerts must be on for the client (exactly "Y"), the
// user needs a mail address, and there must be recipients for SHORT_SUPPLY.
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
    // No shortage rows means no mail, so a release refused for some other reason does not send an
    // empty alert.
    if (!rows || rows->rowCount() == 0)
        return;
    // Each row adds one line from its detail1; the opening text, heading and closing text are
    // taken once for the whole mail. Three rows thus give three lines between the heading and the
    // closing text.
    QString details;
    for (int r = 0; r < rows->rowCount(); ++r)
        details += rows->text(r, u"detail1") + QStringLiteral("\r\n");
    const QChar cr(u'\r');
    const QString body = cellText(rows, u"email_line1") + cr + cr + cellText(rows, u"header1") + cr + details + cr + cr
        + cellText(rows, u"email_line2") + cr + cr + User_Full_Name + cr + Get_Warehouse_Description(m_headerPage->warehouse())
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

// Opens the warehouse task screen preset for picking this order. The order must have a number and
// be a stored one: a number merely typed for a new order fails the EXISTING test.
void frmSOEntry::Assign_SO_Picks()
{
    if (orderNo().isEmpty()) {
        refuseAt(cboOrder, QStringLiteral("Please specify Sales Order."), QString(), Msg::Critical);
        return;
    }
    if (Entry_Mode != u"EXISTING") {
        Show_Message(QStringLiteral("Please create/retrieve Sales order header."), QString(), Msg::Information);
        return;
    }
    if (askBox(Translate(QStringLiteral("Assign Picks Orders?")), Msg::YesNo) != Msg::Yes)
        return;
    QWidget *tasks = nullptr;
    // The two failures are told apart: running out of memory throws and is reported as short
    // resources, while a null form means that the registry could not supply the screen.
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
    // The presets go in before showScreenInstance loads the form, so a load that looks at them
    // finds them in place. Each control is looked up by object name, and one the form does not
    // have is passed over.
    if (const QString picker = m_headerPage->assignedPicker(); !picker.isEmpty()) {
        if (auto *op = tasks->findChild<QComboBox *>(QStringLiteral("cboOperator"))) {
            // The match ignores case, so JSMITH finds jsmith. A picker not in the list gives -1,
            // which leaves the box with no operator chosen instead of someone else's name.
            const int i = op->findText(picker, Qt::MatchFixedString);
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
    // The task window is shown without waiting for it to close. Events run here may close this
    // screen, so a false answer ends the method before any member is touched.
    if (!letEventsRun(this))
        return;
    findOrder();
}

// Makes the delivery order through a load: the order is put on the load, the delivery order is
// generated for that load, and the result is read back. The steps build on each other, so a failed
// procedure ends the chain before the next one.
void frmSOEntry::cmdDO_Click()
{
    if (orderNo().isEmpty())
        return;
    // The same key has to go into all three calls below, since it is what ties the generated
    // delivery order to the load just written.
    const QString loadKey = salesorder::despatchLoadKey(signedOnUserId());
    WaitCursor wait;
    if (!Run_Procedure(Procedure_Call_Text(QStringLiteral("update_load_summary"))
                           .arg(cboClient->currentText(), C)
                           .arg(loadKey, C)
                           .arg(cboOrder->currentText(), C)
                           .arg(QString(), C)
                           .arg(signedOnUserId(), C)
                           .arg(m_headerPage->carrier(), C)
                           .arg(m_headerPage->container(), C)
                           .arg(m_headerPage->vehicle(), C)
                           .arg(m_headerPage->route(), C)
                           .arg(QString(), C),
                       true))
        return;
    // Generates by load key here, where Print_DO passes client and order. The departure date comes
    // from the header page in both.
    if (!Run_Procedure(Procedure_Call_Text(QStringLiteral("generate_do"))
                           .arg(loadKey, C)
                           .arg(QString(), C)
                           .arg(signedOnUserId(), C)
                           .arg(m_headerPage->etd(), DATE),
                       true))
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delivery_load_summary_get"))
                                     .arg(m_headerPage->warehouse(), C)
                                     .arg(loadKey, C));
    if (rows && rows->rowCount() > 0) {
        // Client and customer for the document and the advice come from the row read back, not
        // from the key boxes.
        const QString rowClient = cellText(rows, u"Client"), rowCustomer = cellText(rows, u"Customer");
        const QString deliveryOrder = cellText(rows, u"delivery");
        // The button's tag is where the delivery order number is kept: cmdInvoice_Click prints
        // from it. The button is hidden while there is no number, so it cannot be clicked without
        // one.
        setTag(cmdInvoice, deliveryOrder);
        cmdInvoice->setVisible(!deliveryOrder.isEmpty());
        Print_Document(QStringLiteral("REPORT_TEMPLATE_DO"), rowClient, rowCustomer, deliveryOrder, true, 1);
        EmailDeliveryAdvice(rowClient, rowCustomer, cboOrder->currentText(), deliveryOrder);
    }
    if (!letEventsRun(this))
        return;
    // Taken from the tag and not from the row, so that when no row came back a number already held
    // there is carried across the reread too.
    const QString deliveryOrder = Tag(cmdInvoice);
    findOrder();
    // The reload keeps the delivery order just made for "DO with Price".
    setTag(cmdInvoice, deliveryOrder);
    cmdInvoice->setVisible(!deliveryOrder.isEmpty());
}

void frmSOEntry::cmdInvoice_Click()
{
    // Prints for the delivery order that cmdDO_Click left in the button's tag; the order number in
    // the key area is not used.
    Print_Document(QStringLiteral("REPORT_TEMPLATE_PINVOICE"), cboClient->currentText(), cboCustomer->currentText(),
                   Tag(cmdInvoice), true, 1);
    letWindowsRepaint();
}

void frmSOEntry::cmdPrint()
{
    // The option chosen on the header page decides what is printed, even while the lines page is
    // in front.
    if (m_headerPage->optionKey() == u"TRANSPORT")
        m_headerPage->Print_Transport_Order(false);
    else
        Print_Sales_Order(false);
}

void frmSOEntry::cmdPreview()
{
    if (m_headerPage->optionKey() == u"TRANSPORT")
        m_headerPage->Print_Transport_Order(true);
    else
        Print_Sales_Order(true);
}

void frmSOEntry::Print_Sales_Order(bool preview)
{
    // Checked in this order, so the first empty box gets the message and the others are not
    // mentioned. A box holding nothing but blanks counts as empty.
    const std::pair<QWidget *, const char *> checks[] = {{cboClient, "Error! Client must be specified."},
                                                         {cboCustomer, "Error! Customer must be specified."},
                                                         {cboOrder, "Error! Order No must be specified."}};
    for (const auto &[control, text] : checks) {
        // The cast is unchecked and holds because the three controls are combo boxes; a control of
        // another kind must not be added to the table.
        if (static_cast<QComboBox *>(control)->currentText().trimmed().isEmpty()) {
            refuseAt(control, QString::fromLatin1(text), Msg::Critical);
            return;
        }
    }
    // The customer is left empty in the template lookup, while the delivery order and the customer
    // tag look theirs up with the customer.
    Print_Order_Report(Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_SO"), QString(), true), preview);
}

// Does not check the key itself: a caller has to make sure that client and order are filled, as
// Print_Sales_Order does.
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

// Prints without a question first, which is why cmdRelease_Click does not leave the focus on this
// button after a release.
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

void frmSOEntry::cmdDliveryASNFile_Click()
{
    if (orderNo().isEmpty())
        return;
    // The questions are all put before any work starts. The preview question depends on the tag:
    // answering No to the tag skips it.
    const bool mail = askBox(Translate(QStringLiteral("Email Delivery ASN?")), Msg::YesNo) == Msg::Yes;
    const bool tag = askBox(Translate(QStringLiteral("Print Customer Tag?")), Msg::YesNo) == Msg::Yes;
    const bool preview = tag && askBox(Translate(QStringLiteral("Preview?")), Msg::YesNo) == Msg::Yes;
    const QString group = QStringLiteral("CUSTOMER_PARAMETER");
    const QString procedure = Get_Client_Parameter(client(), customer(), group, QStringLiteral("DELIVERY_ASN_SP"));
    const QString prefix = Get_Client_Parameter(client(), customer(), group, QStringLiteral("DELIVERY_ASN_PREFIX"));
    const QString fileType = Get_Client_Parameter(client(), customer(), group, QStringLiteral("DELIVERY_ASN_FILETYPE"));
    // Of the three parameters only the procedure is required; prefix and file type may be blank.
    // Without the procedure the customer tag is not printed either.
    if (procedure.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Proceure for Delivery ASN Data generation not defined."),
                     QStringLiteral("Please define in Customer Profile."), Msg::Critical);
        return;
    }
    QString reference, mailText;
    const QString hostInvoice = m_headerPage->field(QStringLiteral("host_invoice"));
    const QString invoice = m_headerPage->field(QStringLiteral("invoice_no"));
    // The reference names the file and is the subject of the mail. The host's invoice comes first,
    // then our invoice, then the order number: with host_invoice blank and invoice_no INV7 it is
    // INV7.
    if (!hostInvoice.trimmed().isEmpty()) {
        reference = hostInvoice;
        mailText = QStringLiteral("Atteched Advanced Ship Note for invoice ") + reference;
    } else if (!invoice.trimmed().isEmpty()) {
        reference = invoice;
        mailText = QStringLiteral("Atteched Advanced Ship Note for invoice ") + reference;
    } else {
        reference = cboOrder->currentText();
        mailText = QStringLiteral("Atteched Advanced Ship Note for Sales ORder ") + reference;
        // With neither invoice given, the order number is also put into the header page's invoice
        // field, so that field changes on the screen as a side effect.
        m_headerPage->setField(QStringLiteral("invoice_no"), reference);
    }
    QString file = deliveryAsnFileName(prefix, reference, fileType);
    // A failed export is reported but does not end the method, because the customer tag below does
    // not need the file.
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

void frmSOEntry::cmdDeliveryData_Click()
{
    m_headerPage->cmdDeliveryData_Click();
}

void frmSOEntry::cmdFileAttachment_Click()
{
    if (orderNo().isEmpty())
        return;
    Show_File_Attachments(QStringLiteral("SALES ORDER"), cboClient->currentText(), cboOrder->currentText());
}

// Checks what the tool needs, then takes one of two ways. The label utility and the attribute
// generator exchange values and return early; the other tools are created by name, preset, run
// modally and followed by the reread that fits them. After frmSODuplicate nothing is read again
// here.
void frmSOEntry::cmdTool_Click(const QString &formName)
{
    // These three work from a stored order and are refused with a message without one. The other
    // tools get past this test even when no order is shown.
    const bool orderTool = formName == u"frmSODuplicate" || formName == u"frmSOCopy" || formName == u"frmQueryItemImage";
    if (orderTool) {
        if (orderNo().isEmpty()) {
            refuseAt(cboOrder, QStringLiteral("Please specify Sales Order."), QString(), Msg::Critical);
            return;
        }
        if (Entry_Mode != u"EXISTING") {
            Show_Message(QStringLiteral("Please create/retrieve Sales order header."), QString(), Msg::Information);
            return;
        }
        // The grid's heading counts as a row, so 1 means no lines and 2 means one line;
        // duplicating needs at least 2.
        if (formName == u"frmSODuplicate" && m_linesPage->gridRows() <= 1) {
            Show_Message(QStringLiteral("There is not detail line in source order"), QString(), Msg::Critical);
            return;
        }
    }
    // Opens for a client while the line has no product yet; with a product already entered the
    // call is dropped without a message.
    if (formName == u"frmSOSetcode" && (client().isEmpty() || !m_linesPage->itemCode().trimmed().isEmpty()))
        return;
    // The reverse of the test above: a series needs a product on the line and lot entry enabled
    // for it.
    if (formName == u"frmAttributeGenerator" && (m_linesPage->itemCode().trimmed().isEmpty() || !m_linesPage->lotsEntryEnabled()))
        return;
    if (formName == u"frmLabelUtility" && m_linesPage->lineNo().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify Line Number."), QString(), Msg::Critical);
        return;
    }
    if (formName == u"frmLabelUtility") {
        // The dialog works on the values given and nothing it returns is used, so the lines are
        // not loaded again.
        exchangeWithDialog(formName, {{labelutility::Client, cboClient->currentText()},
                                      {labelutility::OrderNo, cboOrder->currentText()},
                                      {labelutility::LineNo, m_linesPage->lineNo()},
                                      {labelutility::ItemNo, m_linesPage->itemCode()},
                                      {labelutility::LabelsRequired, m_linesPage->looseQty()}});
        return;
    }
    if (formName == u"frmAttributeGenerator") {
        // The generator's keys by name: this folder does not include the
        // product master's.
        DialogValues line = m_linesPage->attributeSeriesLine();
        // The lines page supplies the values of the line; the shell adds those of the order, which
        // it holds itself or gets from the header page.
        line.insert(QStringLiteral("client"), cboClient->currentText());
        line.insert(QStringLiteral("document"), cboOrder->currentText());
        line.insert(QStringLiteral("reference"), txtReference->text());
        line.insert(QStringLiteral("currency"), m_headerPage->currency());
        exchangeWithDialog(formName, line);
        // The lines are loaded again however the dialog was closed, since the generator may have
        // changed them.
        m_linesPage->LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
        return;
    }
    // The holder owns the form, so every return below frees it, including the one for a form that
    // turns out not to be a dialog.
    OwnedDialog<QWidget> dialog;
    try {
        dialog.reset(ScreenRegistry::instance().create(formName));
    } catch (const std::bad_alloc &) {
        Show_Message(QStringLiteral("Inadequate system resources to activate."), QString(), Msg::Critical);
        return;
    }
    // The cast gives null both for a form the registry could not create and for one that is no
    // QDialog, so one test covers the two.
    auto *dlg = qobject_cast<QDialog *>(dialog.get());
    if (!dlg) {
        Show_Message(dialogNotAvailableText(formName), QString(), Msg::Information);
        return;
    }
    // Stored as a plain QObject pointer, so the dialog has to read it back as QObject* and cast
    // from there.
    dlg->setProperty("frmCaller", QVariant::fromValue(static_cast<QObject *>(this)));
    if (formName == u"frmSOCarton")
        dlg->setWindowTitle(Translate(QStringLiteral("Please input required carton number")));
    // A box the dialog does not have is passed over, so the same presets serve dialogs with
    // different fields.
    auto setText = [&](const char *name, const QString &text) {
        if (auto *e = dlg->findChild<QLineEdit *>(QString::fromLatin1(name)))
            e->setText(text);
    };
    setText("txtClient", cboClient->currentText());
    if (formName != u"frmQueryItemImage") {
        setText("txtOrderNo", cboOrder->currentText());
        setText("txtCustomer", cboCustomer->currentText());
    }
    dlg->exec();
    // The dialog is destroyed before the follow-up below, so its controls can no longer be read
    // there; the item chosen in the image browser comes through Program() instead.
    dialog.reset();
    if (formName == u"frmSOCopy") {
        // The copied lines are new: the order is read again.
        forgetShownOrder();
        // Works because the shown order was forgotten just before; otherwise the same number would
        // count as already shown and would not be read again.
        cboOrder_Validate();
    }
    else if (formName == u"frmQueryItemImage") {
        // The item chosen with OK in the image browser, checked as if typed.
        if (!Program().Selected_Image_Item.isEmpty())
            m_linesPage->setItemCode(Program().Selected_Image_Item);
        // Emptied after use, so that a later visit to the browser closed without a choice does not
        // bring this item back.
        Program().Selected_Image_Item.clear();
        m_linesPage->cboItem_LostFocus();
    }
    else if (formName != u"frmSODuplicate")
        m_linesPage->LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
}

} // namespace wms
