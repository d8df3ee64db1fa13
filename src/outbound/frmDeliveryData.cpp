#include "outbound/frmDeliveryData.h"

#include "core/FigureBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/PlatformHelpers.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ControlState.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "exchange/DeliveryAdvice.h"
#include "outbound/DespatchData.h"
#include "exchange/InterfaceExport.h"
#include "output/DocumentPrint.h"
#include "output/MailAdvice.h"
#include "output/ReportClass.h"
#include "output/ReportPaths.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "session/LoginClass.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmDeliveryData);

using namespace TypeCode;

namespace {

struct CopyBox
{
    const char *label;
    const char *templateCode;
};

// The documents of the delivery-order mode, one copy box each; the box's Tag
// is the report template code.
const CopyBox kCopyBoxes[frmDeliveryData::CopyBoxes] = {
    {"Despatch Label", "SYSRPT - DESPATCH LABEL"},
    {"Packing List", "REPORT_TEMPLATE_PACKING2"},
    {"Delivery Order", "REPORT_TEMPLATE_DO"},
    {"Load Manifest", "REPORT_TEMPLATE_LM"},
    {"Carrier Order", "REPORT_TEMPLATE_CARRIER_ORDER"},
    {"Invoice", "REPORT_TEMPLATE_INV"},
    {"Load Summary", "REPORT_TEMPLATE_LS"},
};
constexpr int LoadManifestBox = 3;
constexpr int CarrierOrderBox = 4;
constexpr int InvoiceBox = 5;
constexpr int LoadSummaryBox = 6;

} // namespace

frmDeliveryData::frmDeliveryData(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmDeliveryData"));
    setWindowTitle(QStringLiteral("Delivery Data Maintenance"));
    setPositionText(QStringLiteral("CENTRE"));
    setLogsAccess(true);
    auto line = [this](const char *name) { return makeLineEdit(this, QString::fromLatin1(name)); };
    auto combo = [this](const char *name, bool editable = true) { return makeCombo(this, QString::fromLatin1(name), editable); };
    txtWarehouse = line("txtWarehouse");
    txtClient = line("txtClient");
    txtSalesOrder = line("txtSalesOrder");
    txtCustomer = line("txtCustomer");
    for (QLineEdit *e : {txtWarehouse, txtClient, txtSalesOrder, txtCustomer})
        makeReadOnly(e);
    cboCarrier = combo("cboCarrier");
    cboContainer = combo("cboContainer");
    fitContainerNumber(cboContainer);
    cboVehicle = combo("cboVehicle");
    cboRoute = combo("cboRoute");
    cboDriver = combo("cboDriver");
    cboShipMode = combo("cboShipMode");
    cboCustomType = combo("cboCustomType", false);
    cboCustomType->setToolTip(QStringLiteral("Custom Declaration Type"));
    txtAWB = line("txtAWB");
    txtHAWB = line("txtHAWB");
    txtBL = line("txtBL");
    txtVessel = line("txtVessel");
    txtVoyage = line("txtVoyage");
    txtCustomPermit = line("txtCustomPermit");
    txtCustomPermit->setToolTip(QStringLiteral("Customs Declaration No"));
    dtpDespatch = makeDateBox(this, QStringLiteral("dtpDespatch"));
    dtpDelivery = makeDateBox(this, QStringLiteral("dtpDelivery"));
    auto *g = new QGridLayout;
    int row = 0;
    addField(g, row, 0, QStringLiteral("Client"), txtClient);
    addField(g, row++, 1, QStringLiteral("Warehouse"), txtWarehouse);
    addField(g, row, 0, QStringLiteral("Sales Order"), txtSalesOrder);
    addField(g, row++, 1, QStringLiteral("Customer"), txtCustomer);
    addField(g, row, 0, QStringLiteral("Despatch Date (ETD)"), dtpDespatch);
    addField(g, row++, 1, QStringLiteral("Delivery Date (ETA)"), dtpDelivery);
    addField(g, row, 0, QStringLiteral("Vehicle Number"), cboVehicle);
    addField(g, row++, 1, QStringLiteral("Container Number"), cboContainer);
    addField(g, row, 0, QStringLiteral("Route"), cboRoute);
    addField(g, row++, 1, QStringLiteral("Carrier"), cboCarrier);
    addField(g, row, 0, QStringLiteral("Driver"), cboDriver);
    addField(g, row++, 1, QStringLiteral("Shipping Mode"), cboShipMode);
    addField(g, row, 0, QStringLiteral("Vessel / Airline"), txtVessel);
    addField(g, row++, 1, QStringLiteral("Voyage / Flight No"), txtVoyage);
    addField(g, row, 0, QStringLiteral("Bill of Lading"), txtBL);
    addField(g, row++, 1, QStringLiteral("Airway Bill"), txtAWB);
    addField(g, row, 0, QStringLiteral("House Airway Bill"), txtHAWB);
    addField(g, row++, 1, QStringLiteral("Customs Type"), cboCustomType);
    addField(g, row++, 0, QStringLiteral("Customs Declaration No"), txtCustomPermit);
    // Tab goes as the boxes stand, row by row (the first box that takes
    // typing is the despatch date).
    const QList<QWidget *> order = {txtClient,    txtWarehouse, txtSalesOrder, txtCustomer, dtpDespatch,
                                    dtpDelivery,  cboVehicle,   cboContainer,  cboRoute,    cboCarrier,
                                    cboDriver,    cboShipMode,  txtVessel,     txtVoyage,   txtBL,
                                    txtAWB,       txtHAWB,      cboCustomType, txtCustomPermit};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The driver and the shipping mode are codes of their lists: a code
    // typed is found there or said ("Shipping Mode ZZ not found."), as the
    // boxes with a lookup say theirs.
    takeTypedCode(cboDriver);
    takeTypedCode(cboShipMode);

    fraDocument = makeNamed<QGroupBox>(this, QStringLiteral("fraDocument"));
    auto *d = new QGridLayout(fraDocument);
    txtDO = makeLineEdit(fraDocument, QStringLiteral("txtDO"));
    makeReadOnly(txtDO);
    addField(d, 0, 0, QStringLiteral("Delivery Order"), txtDO);
    auto *copyTitle = new QLabel(QStringLiteral("Copy"), fraDocument);
    copyTitle->setToolTip(QStringLiteral("Number of copies required"));
    d->addWidget(copyTitle, 1, 1);
    for (int i = 0; i < CopyBoxes; ++i) {
        txtCopy[i] = makeLineEdit(fraDocument, QStringLiteral("txtCopy(%1)").arg(i), CopyCountLength);
        txtCopy[i]->setText(QStringLiteral("0"));
        setTag(txtCopy[i], QString::fromLatin1(kCopyBoxes[i].templateCode));
        udnCopy[i] = makeUpDown(fraDocument, QStringLiteral("udnCopy(%1)").arg(i), this, [this, i](bool up) {
            if (up)
                udnCopy_UpClick(i);
            else
                udnCopy_DownClick(i);
        });
        d->addWidget(new QLabel(QString::fromLatin1(kCopyBoxes[i].label), fraDocument), i + 2, 0);
        auto *box = new QHBoxLayout;
        box->setSpacing(0);
        box->addWidget(txtCopy[i]);
        box->addWidget(udnCopy[i]);
        d->addLayout(box, i + 2, 1);
        // Leaving a box rewrites it as the number it holds.
        connect(txtCopy[i], &QLineEdit::editingFinished, this,
                [this, i] { txtCopy[i]->setText(QString::number(To_Double(txtCopy[i]->text()))); });
    }
    // The load documents and the invoice follow a delivery order.
    connect(txtCopy[2], &QLineEdit::textChanged, this, [this] { lockLoadBoxes(); });

    cmdMultiPrint = makeNamed<QPushButton>(this, QStringLiteral("cmdMultiPrint"));
    cmdMultiPrint->setText(QStringLiteral("Print"));
    cmdMultiPrint->setToolTip(QStringLiteral("Print documents for selected order."));
    cmdUpdate = makeNamed<QPushButton>(this, QStringLiteral("cmdUpdate"));
    cmdUpdate->setText(QStringLiteral("Done"));
    cmdAbort = makeNamed<QPushButton>(this, QStringLiteral("cmdAbort"));
    cmdAbort->setText(QStringLiteral("Cancel"));

    auto *right = new QVBoxLayout;
    right->addWidget(fraDocument);
    right->addStretch();
    right->addWidget(cmdMultiPrint);
    right->addWidget(cmdUpdate);
    right->addWidget(cmdAbort);
    auto *top = new QHBoxLayout(this);
    top->addLayout(g, 1);
    top->addLayout(right);

    cboVehicle->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("EQUIPMENT"), cboVehicle, {QStringLiteral("TRUCK"), cboVehicle->currentText()});
    };
    cboRoute->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ROUTE"), cboRoute, {txtWarehouse->text(), cboRoute->currentText()});
    };
    cboCarrier->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                         {cboCarrier->currentText(), QStringLiteral("CARRIER"),
                          Current_Login() ? Current_Login()->User_Group : QString()});
    };
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    connect(cmdMultiPrint, &QPushButton::clicked, this, [this] { cmdMultiPrint_Click(); });

    namespace dd = despatchdata;
    m_exchange.bind(txtWarehouse, dd::Warehouse)
        .bind(txtClient, dd::Client)
        .bind(txtSalesOrder, dd::SalesOrder)
        .bind(txtCustomer, dd::Customer)
        .bind(cboCarrier, dd::Carrier)
        .bind(cboContainer, dd::Container)
        .bind(cboVehicle, dd::Vehicle)
        .bind(cboRoute, dd::Route)
        .bind(cboDriver, dd::Driver)
        .bind(cboShipMode, dd::ShipMode)
        .bind(txtVessel, dd::Vessel)
        .bind(txtVoyage, dd::Voyage)
        .bind(txtBL, dd::BL)
        .bind(txtAWB, dd::AWB)
        .bind(txtHAWB, dd::HAWB)
        .bind(txtCustomPermit, dd::CustomPermit);

    // The openers write their values over the load's defaults.
    Load();
}

// The opener's mode, dates and customs flag; a date not given keeps the
// load's default.
void frmDeliveryData::takeValues(const DialogValues &values)
{
    namespace dd = despatchdata;
    if (values.contains(dd::Mode))
        setTag(this, values.value(dd::Mode));
    // The truck loading screen shows it narrower.
    if (values.value(dd::Mode) == u"TL")
        resize(FlexGrid::twipsToPixels(5000), height());
    if (values.contains(dd::CustomsRequired))
        setTag(cboCustomType, values.value(dd::CustomsRequired));
    if (const QDate despatch = dd::dateOf(values, dd::DespatchDate); despatch.isValid())
        dtpDespatch->setDate(despatch);
    if (const QDate delivery = dd::dateOf(values, dd::DeliveryDate); delivery.isValid())
        dtpDelivery->setDate(delivery);
}

DialogValues frmDeliveryData::givenValues() const
{
    namespace dd = despatchdata;
    return {{dd::DespatchDate, dd::dateValue(dtpDespatch->date())},
            {dd::DeliveryDate, dd::dateValue(dtpDelivery->date())},
            {dd::Printed, Tag(cmdMultiPrint)}};
}

// Loading and activation -----------------------------------------------------

void frmDeliveryData::Form_Load()
{
    Load_Parameter_Combo(cboDriver, QStringLiteral("DRIVER"), true);
    cboDriver->setCurrentIndex(-1);
    Load_Parameter_Combo(cboShipMode, QStringLiteral("SHIP MODE"), true);
    cboShipMode->setCurrentIndex(-1);
    dtpDespatch->setDate(QDate::currentDate());
    dtpDelivery->setDate(QDate::currentDate());
    setTag(cmdAbort, QStringLiteral("N"));
    setTag(cmdMultiPrint, QString());
    setTag(txtDO, QStringLiteral("\"  "));
}

void frmDeliveryData::Form_Activate()
{
    const bool documents = !txtSalesOrder->text().trimmed().isEmpty() && Tag(this) == u"DO";
    cmdMultiPrint->setEnabled(documents);
    fraDocument->setEnabled(documents);
    for (QLineEdit *box : txtCopy)
        Set_Control_Locked(box, !documents, 1);
    if (documents)
        lockLoadBoxes();
    if (dtpDespatch->date() > dtpDelivery->date())
        dtpDespatch->setDate(dtpDelivery->date());
    // The lists are filled once: the dialog is activated again each time a
    // lookup it opened closes, and a reload then would undo the user's choices.
    if (m_listsLoaded)
        return;
    m_listsLoaded = true;
    m_exportOnDespatch = Generic_Lookup(client(), QStringLiteral("interface_export_outship"),
                                        QStringLiteral("client_master"), QStringLiteral("client"))
                         == u"D";
    // The opener's container stays; without one the box stays empty: the
    // client's export containers are offered in the list, none is proposed
    // (the first belongs to some other shipment, and Done would take it for
    // this load).
    const QString preset = cboContainer->currentText().trimmed();
    Load_Container_Combo(cboContainer, client(), QStringLiteral("EXPORT"), QString());
    if (!preset.isEmpty()) {
        if (!Find_In_List(preset, cboContainer))
            cboContainer->setCurrentText(preset);
    } else {
        cboContainer->setCurrentIndex(-1);
        cboContainer->setCurrentText(QString());
    }
    // The customs type is the user's choice: blank until chosen.
    Load_Parameter_Combo(cboCustomType, QStringLiteral("CUSTOM_DECLARE_TYPE"), false);
    cboCustomType->insertItem(0, QString());
    cboCustomType->setCurrentIndex(0);
}

// Commands -------------------------------------------------------------------

void frmDeliveryData::cmdUpdate_Click()
{
    // A code typed and not taken (the box never left: a click from it onto
    // Cancel and away) is checked now: Done takes only known codes.
    if (!codesTypedTaken({cboVehicle, cboRoute, cboCarrier, cboDriver, cboShipMode, cboContainer}))
        return;
    // A refused declaration keeps the dialog open with what was typed.
    if (!CustomsUpdate())
        return;
    setTag(cmdAbort, QStringLiteral("N"));
    hide();
    accept();
}

void frmDeliveryData::cmdAbort_Click()
{
    setTag(cmdAbort, QStringLiteral("Y"));
    hide();
    reject();
}

void frmDeliveryData::cmdMultiPrint_Click()
{
    if (Customs_Permit_Missing())
        return;
    m_printedOrder = txtSalesOrder->text().trimmed();
    if (m_printedOrder.isEmpty())
        return;
    // Every answer is read before anything prints: despatch data, transport
    // order or customs declaration refused, or a delivery order asked for and
    // not generated, print nothing.
    if (!SODeliveryDataUpdate() || !CustomsUpdate())
        return;
    QString deliveryOrder;
    if (copies(2) > 0) {
        deliveryOrder = GenerateDO();
        if (deliveryOrder.isEmpty())
            return;
    }
    // Each press lists the copies it made; a copy made again replaces the
    // file and keeps its one place in the list.
    QString attachments;
    const QString order = m_printedOrder;
    for (int box = 0; box < 2; ++box) {
        if (copies(box) <= 0)
            continue;
        const QString templateName = Get_Report_Template(client(), Tag(txtCopy[box]), QString(), true);
        if (!templateName.isEmpty())
            PrintOrderDocument(templateName, copies(box));
        if (box == 1)
            attachments = GeneratePDF(attachments, order + QStringLiteral("_PL"), QStringLiteral("PDF_TEMPLATE_PACKING2"),
                                      {client(), order, QStringLiteral("NULL")});
    }
    if (!deliveryOrder.isEmpty()) {
        Print_Document(Tag(txtCopy[2]), client(), txtCustomer->text().trimmed(), deliveryOrder, supportUser(), copies(2));
        attachments = GeneratePDF(attachments, order + QStringLiteral("_DO"), QStringLiteral("PDF_TEMPLATE_DO"),
                                  {client(), deliveryOrder});
        for (int box = 3; box < CopyBoxes; ++box) {
            if (copies(box) <= 0)
                continue;
            if (box == InvoiceBox) {
                // Only an invoice the generation answered is printed; a
                // refusal (an order invoiced before) prints none.
                const QString invoice = GenerateInvoice(deliveryOrder);
                if (invoice.isEmpty())
                    continue;
                const QString invoiceTemplate = Get_Report_Template(client(), Tag(txtCopy[box]), QString(), true);
                if (!invoiceTemplate.isEmpty())
                    PrintReport(invoiceTemplate, {client(), invoice, deliveryOrder, order}, copies(box));
                attachments = GeneratePDF(attachments, order + QStringLiteral("_IN"), QStringLiteral("PDF_TEMPLATE_INV"),
                                          {client(), invoice, deliveryOrder, order});
                continue;
            }
            // The manifest and the summary record the order's truck load
            // first: they print what the load holds.
            if (box == LoadManifestBox)
                UpdateTruckLoad(QStringLiteral("MANIFEST"));
            else if (box == LoadSummaryBox)
                UpdateTruckLoad(QStringLiteral("SUMMARY"));
            const QString templateName = Get_Report_Template(client(), Tag(txtCopy[box]), QString(), true);
            if (!templateName.isEmpty())
                PrintReport(templateName, {order}, copies(box));
            if (box == CarrierOrderBox)
                attachments = GeneratePDF(attachments, order + QStringLiteral("_CO"),
                                          QStringLiteral("PDF_TEMPLATE_CARRIER_ORDER"), {order});
        }
    }
    if (!attachments.isEmpty())
        UpdateDocAttach(attachments);
    setTag(cmdMultiPrint, QStringLiteral("P"));
    const QString shown = txtDO->text().trimmed();
    // The database records the mails of a delivery order as sent: the advice
    // and the shipping notice with the copies each go out once, whichever
    // dialog prints the documents again.
    if (shown.isEmpty())
        return;
    if (ClaimDeliveryMail(shown, QString()))
        EmailDeliveryAdvice(client(), txtCustomer->text().trimmed(), m_printedOrder, shown);
    if (!attachments.isEmpty() && ClaimDeliveryMail(shown, QStringLiteral("ASN"))) {
        QString customer = txtCustomer->text().trimmed();
        EmailDeliveryASN(client(), customer, shown, attachments, QString());
    }
}

void frmDeliveryData::udnCopy_UpClick(int index)
{
    const double value = To_Double(txtCopy[index]->text());
    if (value < 9)
        txtCopy[index]->setText(QString::number(value + 1));
}

void frmDeliveryData::udnCopy_DownClick(int index)
{
    const double value = To_Double(txtCopy[index]->text());
    if (value > 0)
        txtCopy[index]->setText(QString::number(value - 1));
}

// Steps of Done and Print ------------------------------------------------------

bool frmDeliveryData::Customs_Permit_Missing()
{
    if (Tag(cboCustomType) != u"Y" || !txtCustomPermit->text().trimmed().isEmpty())
        return false;
    Show_Message(QStringLiteral("Customs Permit Required."), QStringLiteral("Please update."), Msg::Critical);
    return true;
}

bool frmDeliveryData::SODeliveryDataUpdate()
{
    if (m_printedOrder.isEmpty())
        return true;
    DialogValues values = m_exchange.values();
    values.insert(despatchdata::Client, client());
    const bool saved = Run_Procedure(despatchdata::updateCallText(values, dtpDespatch->date(), dtpDelivery->date()), true);
    return saved && UpdateTransportOrder();
}

bool frmDeliveryData::UpdateTransportOrder()
{
    // The transport order request's answer is read: a refusal is shown.
    return Run_Procedure(Procedure_Call_Text(QStringLiteral("sales_order_transport_order_generate"))
                             .arg(client(), C)
                             .arg(txtSalesOrder->text(), C)
                             .arg(dtpDespatch->date(), DATE)
                             .arg(QStringLiteral("10:00"), C)
                             .arg(m_printedOrder, C)
                             .arg(QStringLiteral("Per Sales Order"), C)
                             .arg(QString(), C)
                             .arg(QStringLiteral("15:00"), C)
                             .arg(QString(), C)
                             .arg(QString(), N)
                             .arg(m_printedOrder, C)
                             .arg(cboCarrier->currentText(), C)
                             .arg(signedOnUserId(), C),
                         true);
}

bool frmDeliveryData::CustomsUpdate()
{
    if (txtCustomPermit->text().trimmed().isEmpty())
        return true;
    return Run_Procedure(Procedure_Call_Text(QStringLiteral("sales_order_customs_update"))
                             .arg(signedOnUserId(), C)
                             .arg(client(), C)
                             .arg(txtSalesOrder->text(), C)
                             .arg(cboCustomType->currentText(), C)
                             .arg(txtCustomPermit->text(), C),
                         true);
}

void frmDeliveryData::PrintOrderDocument(const QString &templateName, int copies)
{
    PrintReport(templateName, {client(), txtSalesOrder->text().trimmed(), QString()}, copies);
}

// Runs a document with its parameters in order: the support user sees it in
// the preview, everyone else prints the copies.
void frmDeliveryData::PrintReport(const QString &templateName, const QStringList &parameters, int copies)
{
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    for (int i = 0; i < parameters.size(); ++i)
        report.Parm_List(i + 1, parameters[i]);
    if (supportUser())
        report.Preview_Report();
    else
        report.Print_Report(copies);
}

// The order's delivery order: the order goes into a load of its own (keyed
// by the order number), which is generated at once. Answers the number that
// the generation itself answered, empty when it was refused or answered
// nothing; only then does the number go into its box.
QString frmDeliveryData::GenerateDO()
{
    // Once this dialog has generated the order's delivery order its load is
    // complete: a later press only asks the generation again, which answers
    // the same number, so the documents print again.
    const bool generatedBefore = !m_printedOrder.isEmpty() && m_generatedFor == m_printedOrder;
    if (!generatedBefore && !Run_Procedure(Procedure_Call_Text(QStringLiteral("update_load_summary"))
                           .arg(client(), C)
                           .arg(m_printedOrder, C)
                           .arg(txtSalesOrder->text(), C)
                           .arg(QString(), C)
                           .arg(signedOnUserId(), C)
                           .arg(cboCarrier->currentText(), C)
                           .arg(cboContainer->currentText(), C)
                           .arg(cboVehicle->currentText(), C)
                           .arg(cboRoute->currentText(), C)
                           .arg(cboDriver->currentText(), C),
                       true))
        return QString();
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("generate_do"))
                                     .arg(m_printedOrder, C)
                                     .arg(QString(), C)
                                     .arg(signedOnUserId(), C)
                                     .arg(dtpDespatch->date(), DATE)));
    if (!answer.answered)
        return QString();
    if (answer.SQLstatus != 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return QString();
    }
    const QString deliveryOrder = answer.text(u"delivery_order_no").trimmed();
    if (deliveryOrder.isEmpty())
        return QString();
    txtDO->setText(deliveryOrder);
    m_generatedFor = m_printedOrder;
    if (m_exportOnDespatch)
        ExportDespatch();
    letWindowsRepaint();
    return deliveryOrder;
}

// The order's invoice for its delivery order: the number the generation
// answered, empty after a refusal (shown) or without an answer.
QString frmDeliveryData::GenerateInvoice(const QString &deliveryOrder)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("generate_invoice"))
                                     .arg(client(), C)
                                     .arg(m_printedOrder, C)
                                     .arg(deliveryOrder, C)
                                     .arg(QString(), C)
                                     .arg(signedOnUserId(), C)));
    if (!answer.answered)
        return QString();
    if (answer.SQLstatus != 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return QString();
    }
    const QString invoice = answer.text(u"invoice_no").trimmed();
    if (!invoice.isEmpty())
        setTag(txtDO, invoice);
    return invoice;
}

QString frmDeliveryData::GeneratePDF(const QString &attachments, const QString &fileName, const QString &pdfTemplate,
                                     const QStringList &parameters)
{
    if (fileName.trimmed().isEmpty() || pdfTemplate.trimmed().isEmpty())
        return attachments;
    const QString templateName = Get_Report_Template(client(), pdfTemplate, QString(), false);
    if (templateName.trimmed().isEmpty())
        return attachments;
    QString folder = Get_Client_Parameter(client(), QString(), QStringLiteral("CLIENT_INTERFACE"),
                                          QStringLiteral("FTP_EXPORT"))
                         .trimmed();
    if (folder.isEmpty() && Current_Login())
        folder = Current_Login()->DataPath.trimmed();
    if (folder.isEmpty())
        return attachments;
    folder = QDir(folder).filePath(QStringLiteral("PDF"));
    if (!Create_Folder_Path(folder))
        return attachments;
    // The order number comes from data: it stays a plain name in that folder.
    QString name = ReportPaths::safeFileName(fileName.trimmed());
    if (name.right(4).toUpper() != u".PDF")
        name += QStringLiteral(".pdf");
    QString path = QDir(folder).absoluteFilePath(name);
    if (QFile::exists(path) && !QFile::remove(path)) {
        // An older copy that stays would be attached as this one.
        Show_Message(QStringLiteral("Cannot replace the exported file."), path, Msg::Critical);
        return attachments;
    }
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    for (int i = 0; i < parameters.size() && !parameters[i].isEmpty(); ++i)
        report.Parm_List(i + 1, parameters[i]);
    report.Export_Report(path);
    if (!QFile::exists(path))
        return attachments;
    QStringList list = attachments.split(u';', Qt::SkipEmptyParts);
    if (list.contains(path.trimmed()))
        return attachments;
    list.append(path.trimmed());
    return list.join(u';');
}

// Claims a mail of the delivery order (the advice, or the mail named):
// true only the first time; a delivery order not found is shown.
bool frmDeliveryData::ClaimDeliveryMail(const QString &deliveryOrder, const QString &mail)
{
    Procedure_Call_Text call(QStringLiteral("delivery_order_advice_mark"));
    call.arg(signedOnUserId(), C).arg(client(), C).arg(deliveryOrder, C);
    if (!mail.isEmpty())
        call.arg(mail, C);
    const Result_Protocol mark = Result_Protocol::of(ExecuteSQL(call));
    if (mark.answered && mark.SQLstatus < 0)
        Show_Message(mark.sqlmsg, mark.sqlmsg2, Msg::Critical);
    return mark.answered && mark.SQLstatus == 0;
}

// The order's truck load takes the dialog's transport and the status of the
// load document printed ("MANIFEST" or "SUMMARY"); a refusal is shown.
void frmDeliveryData::UpdateTruckLoad(const QString &status)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("truck_load_update"))
                                     .arg(client(), C)
                                     .arg(m_printedOrder, C)
                                     .arg(cboCarrier->currentText(), C)
                                     .arg(cboContainer->currentText(), C)
                                     .arg(cboRoute->currentText(), C)
                                     .arg(cboVehicle->currentText(), C)
                                     .arg(cboDriver->currentText(), C)
                                     .arg(status, C)
                                     .arg(signedOnUserId(), C)
                                     .arg(dtpDespatch->date(), DATE)));
    if (answer.answered && answer.SQLstatus < 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
}

// The copies made are kept as the order's attachments.
bool frmDeliveryData::UpdateDocAttach(const QString &attachments)
{
    return Run_Procedure(Procedure_Call_Text(QStringLiteral("sales_orders_ext_doc_attach_update"))
                             .arg(signedOnUserId(), C)
                             .arg(client(), C)
                             .arg(txtCustomer->text().trimmed(), C)
                             .arg(m_printedOrder, C)
                             .arg(attachments, C),
                         true);
}

// The load documents and the invoice are open only while a delivery order is
// asked for.
void frmDeliveryData::lockLoadBoxes()
{
    const bool open = To_Double(txtCopy[2]->text()) > 0 && fraDocument->isEnabled();
    for (int box = 3; box < CopyBoxes; ++box) {
        if (!open)
            txtCopy[box]->setText(QStringLiteral("0"));
        Set_Control_Locked(txtCopy[box], !open, 1);
        udnCopy[box]->setEnabled(open);
    }
}

void frmDeliveryData::ExportDespatch()
{
    if (m_printedOrder.isEmpty())
        return;
    const QString prefix = Generic_Lookup(client(), QStringLiteral("file_prefix_outship"), QStringLiteral("client_master"),
                                          QStringLiteral("client"));
    ExportProcedure(prefix, QStringLiteral("EXPORT DESPATCH"), client(), m_printedOrder, QString(), QString(),
                    QStringLiteral("frmDeliveryData_1"));
}

// Helpers --------------------------------------------------------------------

QString frmDeliveryData::client() const
{
    return txtClient->text().trimmed();
}

// The support user sees documents in the preview instead of printing them.
bool frmDeliveryData::supportUser() const
{
    return isSupportUser();
}

// A box's number of copies, rounded half to even.
int frmDeliveryData::copies(int box) const
{
    return int(std::nearbyint(To_Double(txtCopy[box]->text())));
}

} // namespace wms

#include "moc_frmDeliveryData.cpp"
