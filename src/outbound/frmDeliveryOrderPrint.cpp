// The despatch screen's documents (labels, packing list, delivery orders with
// their generation, exports and delivery advice), its order checks and the
// dialogs it opens.
#include "outbound/frmDeliveryOrder.h"

#include "outbound/DespatchHelpers.h"
#include "outbound/SOEntryHelpers.h"

#include "core/DateBoxes.h"
#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "exchange/DeliveryAdvice.h"
#include "exchange/InterfaceExport.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QPushButton>
#include <QTabBar>

#include <cmath>
#include <memory>

namespace wms {

using namespace TypeCode;
using namespace soentry;
using namespace despatch;

// Documents ----------------------------------------------------------------------

void frmDeliveryOrder::Print_Despatch_Documents(bool preview)
{
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        const int copies = int(std::lround(To_Double(txtCopy[i]->text())));
        if (copies <= 0)
            continue;
        any = true;
        const QString tag = Tag(txtCopy[i]);
        if (tag == u"DL")
            Print_Despatch_Label(preview, copies, QStringLiteral("REPORT_PICKS_LABEL"));
        else if (tag == u"PL")
            Print_Despatch_Label(preview, copies, QStringLiteral("REPORT_TEMPLATE_PACKING2"));
        else if (tag == u"DN")
            Print_Delivery_Orders(preview, copies);
    }
    if (!any)
        Show_Message(QStringLiteral("No Report specified."), QString(), Msg::Critical);
}

void frmDeliveryOrder::Print_Despatch_Label(bool preview, int copies, const QString &templateCode)
{
    if (txtSalesOrder->text().trimmed().isEmpty()) {
        box(QStringLiteral("Please select required Sales Order."), Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(Get_Report_Template(cboClient->currentText(), templateCode, QString(), true));
    report.Parm_List(1, cboClient->currentText().trimmed());
    report.Parm_List(2, txtSalesOrder->text().trimmed());
    report.Parm_List(3, lblSession->text());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report(copies);
}

void frmDeliveryOrder::Print_Delivery_Orders(bool preview, int copies)
{
    const int remembered = tabPage->currentIndex();
    tabPage->setCurrentIndex(tabIndex(tabPage, QStringLiteral("PALLET")));
    int marked = 0;
    for (int r = 1; r < grdSO->Rows(); ++r)
        if (grdSO->TextMatrix(r, 0) == u"Y")
            ++marked;
    if (marked == 0) {
        box(QStringLiteral("There is no order selected for despatch"), Msg::Critical);
        tabPage->setCurrentIndex(remembered);
        return;
    }
    if (!Generate_Delivery_Orders(preview, copies)) {
        tabPage->setCurrentIndex(remembered);
        return;
    }
    txtSalesOrder->clear();
    tabPage->setCurrentIndex(tabIndex(tabPage, QStringLiteral("SOLIST")));
    QApplication::processEvents();
    cmdClear();
}

bool frmDeliveryOrder::Generate_Delivery_Orders(bool preview, int copies)
{
    // A refused pallet row keeps the load: nothing is generated from a
    // half-saved set of pallet marks.
    if (!Update_Load_Pallets())
        return false;
    const QString session = lblSession->text();
    std::optional<ResultSet> rows;
    {
        WaitCursor wait;
        rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("generate_do"))
                              .arg(session, C)
                              .arg(QVariant(), C)
                              .arg(userId(), C)
                              .arg(Despatch_Date, DATE));
    }
    // Every answer row counts: one refused order refuses the load.
    if (!rows || rows->rowCount() == 0) {
        Show_Message(QStringLiteral("Load session have been changed. Please restart function."), QString(),
                     Msg::Critical);
        return true;
    }
    // A refused load is kept as it stands (the refusal changed nothing), so
    // the clerk can put right what was refused and generate again.
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (rows->text(r, u"SQLstatus").toInt() < 0) {
            Show_Message(rows->text(r, u"sqlmsg"), rows->text(r, u"sqlmsg2"), Msg::Critical);
            return false;
        }
    }
    const auto summary = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delivery_load_summary_get"))
                                        .arg(cboWarehouse->currentText(), C)
                                        .arg(session, C));
    if (!summary || summary->rowCount() == 0) {
        Show_Message(QStringLiteral("Load session have been changed. Please restart function."), QString(),
                     Msg::Critical);
        return true;
    }
    // The whole-load confirmation goes out once the delivery orders exist.
    if (Export_By_DO && Despatch_Option != u"INDIVIDUAL")
        ExportProcedure(Outship_File_Prefix, QStringLiteral("EXPORT DESPATCH"), cboClient->currentText(), session,
                        QString(), QString(), QStringLiteral("frmDeliveryOrder_1"));
    Setup_Gridbox(QStringLiteral("DELIVERYDOSO"), 0, grdDOlist, this);
    emptyGrid(grdDOlist);
    for (int r = 0; r < summary->rowCount(); ++r)
        grdDOlist->AddItem(QStringList{summary->text(r, u"Client"), summary->text(r, u"Customer"),
                                       summary->text(r, u"delivery"), summary->text(r, u"sales_order")}
                               .join(u'\t'));
    if (copies <= 0)
        copies = 1;
    const int count = grdDOlist->Rows() - grdDOlist->FixedRows();
    for (int r = grdDOlist->FixedRows(); r < grdDOlist->Rows(); ++r) {
        const bool show = count == 1 && copies == 1 && preview;
        const QString rowClient = grdDOlist->TextMatrix(r, 0), customer = grdDOlist->TextMatrix(r, 1),
                      deliveryOrder = grdDOlist->TextMatrix(r, 2), order = grdDOlist->TextMatrix(r, 3);
        Print_Document(QStringLiteral("REPORT_TEMPLATE_DO"), rowClient, customer, deliveryOrder, show, copies);
        QApplication::processEvents();
        if (Export_By_DO && Despatch_Option == u"INDIVIDUAL")
            ExportProcedure(Outship_File_Prefix, QStringLiteral("EXPORT SALESORDER PICK"), rowClient, order, QString(),
                            QString(), QStringLiteral("frmDeliveryOrder_2"));
        EmailDeliveryAdvice(rowClient, customer, order, deliveryOrder);
    }
    if (Order_Filter != u"DESPATCH") {
        const int found = cboSelection->findText(cboSelection->currentText());
        if (found >= 0 && !cboSelection->currentText().isEmpty()) {
            cboSelection->removeItem(found);
            cboSelection->setCurrentIndex(cboSelection->count() > 0 ? 0 : -1);
        }
    }
    emptyGrid(grdPallet);
    return true;
}

// Checks ---------------------------------------------------------------------------

bool frmDeliveryOrder::Check_Work_In_Progress(const QString &client, const QString &order)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("work_in_progress_check")).arg(client, C).arg(order, C).text()
                                 + QStringLiteral(", 'P'"));
    return rows && rows->rowCount() > 0 && rows->text(0, u"nCount").toInt() > 0;
}

bool frmDeliveryOrder::Check_Despatch_Serials(const QString &client, const QString &order)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("despatch_serial_check")).arg(client, C).arg(order, C));
    if (answerStatus(rows) == 0)
        return true;
    box(col(rows, u"sqlmsg"), Msg::Critical);
    return false;
}

void frmDeliveryOrder::Clear_Incomplete_Despatch()
{
    emptyGrid(grdPallet);
    if (!lblSession->text().isEmpty())
        Execute_Command(Procedure_Call_Text(QStringLiteral("clear_incompleted_despatch")).arg(lblSession->text(), C));
}

// Dialogs --------------------------------------------------------------------------

void frmDeliveryOrder::cmdDeliveryData_Click()
{
    if (Check_Work_In_Progress(cboClient->currentText(), txtSalesOrder->text())
        && ask(Translate(QStringLiteral("Picks In Progress / Incomplete. Continue?")), Msg::YesNo | Msg::DefaultButton2)
               != Msg::Yes)
        return;
    std::unique_ptr<QWidget> dialog(ScreenRegistry::instance().create(QStringLiteral("frmDeliveryData")));
    auto *dlg = qobject_cast<QDialog *>(dialog.get());
    if (!dlg)
        return;
    setTag(dlg, QStringLiteral("DO"));
    auto setText = [&](const char *name, const QString &text) {
        if (auto *e = dlg->findChild<QLineEdit *>(QString::fromLatin1(name)))
            e->setText(text);
        else if (auto *c = dlg->findChild<QComboBox *>(QString::fromLatin1(name)))
            c->setCurrentText(text);
    };
    auto text = [&](const char *name) {
        if (auto *e = dlg->findChild<QLineEdit *>(QString::fromLatin1(name)))
            return e->text();
        if (auto *c = dlg->findChild<QComboBox *>(QString::fromLatin1(name)))
            return c->currentText();
        return QString();
    };
    setText("txtWarehouse", cboWarehouse->currentText());
    setText("txtClient", cboClient->currentText());
    setText("txtSalesOrder", txtSalesOrder->text());
    setText("txtCustomer", cboCustomer->currentText());
    setText("cboCarrier", Carrier);
    setText("cboContainer", Container);
    setText("cboVehicle", Vehicle);
    setText("cboRoute", Route);
    setText("cboDriver", Driver);
    setText("txtAWB", AWB_No);
    setText("txtHAWB", HAWB_No);
    setText("txtBL", BL_No);
    setText("txtVessel", Vessel);
    setText("txtVoyage", Voyage);
    setText("cboShipMode", Ship_Mode);
    setText("txtCustomPermit", Custom_Permit);
    if (auto *c = dlg->findChild<QWidget *>(QStringLiteral("cboCustomType")))
        setTag(c, Custom_Type);
    auto *despatch = dlg->findChild<QDateEdit *>(QStringLiteral("dtpDespatch"));
    auto *delivery = dlg->findChild<QDateEdit *>(QStringLiteral("dtpDelivery"));
    // The dialog sets its despatch date at load; ours goes in after that.
    if (auto *form = dynamic_cast<FormBase *>(dlg))
        form->Load();
    if (despatch)
        despatch->setDate(Despatch_Date);
    if (delivery)
        delivery->setDate(Delivery_Date);
    dlg->exec();
    auto *abort = dlg->findChild<QPushButton *>(QStringLiteral("cmdAbort"));
    if (abort && Tag(abort) == u"N") {
        Carrier = text("cboCarrier");
        Container = text("cboContainer");
        Vehicle = text("cboVehicle");
        Route = text("cboRoute");
        Driver = text("cboDriver");
        AWB_No = text("txtAWB");
        HAWB_No = text("txtHAWB");
        BL_No = text("txtBL");
        Vessel = text("txtVessel");
        Voyage = text("txtVoyage");
        Ship_Mode = text("cboShipMode");
        Custom_Permit = text("txtCustomPermit");
        if (despatch)
            Despatch_Date = despatch->date();
        if (delivery)
            Delivery_Date = delivery->date();
    }
    auto *multiPrint = dlg->findChild<QPushButton *>(QStringLiteral("cmdMultiPrint"));
    if (multiPrint && Tag(multiPrint) == u"P") {
        txtSalesOrder->clear();
        selectPage(QStringLiteral("SOLIST"));
    }
}

void frmDeliveryOrder::cmdPallet_Click()
{
    if (txtSalesOrder->text().trimmed().isEmpty())
        return;
    std::unique_ptr<QWidget> dialog(ScreenRegistry::instance().create(QStringLiteral("frmDespatchPallet")));
    auto *dlg = qobject_cast<QDialog *>(dialog.get());
    if (!dlg)
        return;
    auto setText = [&](const char *name, const QString &text) {
        if (auto *e = dlg->findChild<QLineEdit *>(QString::fromLatin1(name)))
            e->setText(text);
    };
    setText("txtClient", cboClient->currentText());
    setText("txtSalesOrder", txtSalesOrder->text());
    setText("txtCustomer", cboCustomer->currentText());
    dlg->exec();
}

void frmDeliveryOrder::cmdDelivery_Click()
{
    const QPoint at = fraDelivery->pos() + txtDelivery->pos();
    // A cancelled pick keeps the delivery date.
    const auto chosen = Popup_Date(QDate::fromString(Tag(txtDelivery).left(10), Qt::ISODate),
                                   {FlexGrid::pixelsToTwips(at.x()), FlexGrid::pixelsToTwips(at.y())});
    if (chosen)
        setDeliveryDate(chosen->toString(Qt::ISODate));
}

} // namespace wms
