#include "outbound/frmDeliveryData.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmDeliveryData);

using TypeCode::C;

frmDeliveryData::frmDeliveryData(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmDeliveryData"));
    setWindowTitle(QStringLiteral("Delivery Data Maintenance"));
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
    cboVehicle = combo("cboVehicle");
    cboRoute = combo("cboRoute");
    cboDriver = combo("cboDriver");
    cboShipMode = combo("cboShipMode");
    cboCustomType = combo("cboCustomType", false);
    txtAWB = line("txtAWB");
    txtHAWB = line("txtHAWB");
    txtBL = line("txtBL");
    txtVessel = line("txtVessel");
    txtCustomNo = line("txtCustomNo");
    dtpDespatch = makeNamed<QDateEdit>(this, QStringLiteral("dtpDespatch"));
    dtpDelivery = makeNamed<QDateEdit>(this, QStringLiteral("dtpDelivery"));
    for (QDateEdit *d : {dtpDespatch, dtpDelivery}) {
        d->setCalendarPopup(true);
        d->setDate(QDate::currentDate());
    }
    cmdDone = makeNamed<QPushButton>(this, QStringLiteral("cmdDone"));
    cmdDone->setText(QStringLiteral("Done"));
    cmdAbort = makeNamed<QPushButton>(this, QStringLiteral("cmdAbort"));
    cmdAbort->setText(QStringLiteral("Cancel"));
    setTag(cmdAbort, QStringLiteral("N"));
    cmdPrint = makeNamed<QPushButton>(this, QStringLiteral("cmdPrint"));
    cmdPrint->setText(QStringLiteral("Print"));

    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Warehouse"), txtWarehouse);
    addField(g, 0, 1, QStringLiteral("Client"), txtClient);
    addField(g, 1, 0, QStringLiteral("Sales Order"), txtSalesOrder);
    addField(g, 1, 1, QStringLiteral("Customer"), txtCustomer);
    addField(g, 2, 0, QStringLiteral("Carrier"), cboCarrier);
    addField(g, 2, 1, QStringLiteral("Container"), cboContainer);
    addField(g, 3, 0, QStringLiteral("Vehicle"), cboVehicle);
    addField(g, 3, 1, QStringLiteral("Route"), cboRoute);
    addField(g, 4, 0, QStringLiteral("Driver"), cboDriver);
    addField(g, 4, 1, QStringLiteral("Ship Mode"), cboShipMode);
    addField(g, 5, 0, QStringLiteral("Despatch Date"), dtpDespatch);
    addField(g, 5, 1, QStringLiteral("Delivery Date"), dtpDelivery);
    addField(g, 6, 0, QStringLiteral("AWB"), txtAWB);
    addField(g, 6, 1, QStringLiteral("House AWB"), txtHAWB);
    addField(g, 7, 0, QStringLiteral("Bill of Lading"), txtBL);
    addField(g, 7, 1, QStringLiteral("Vessel / Flight"), txtVessel);
    addField(g, 8, 0, QStringLiteral("Customs Type"), cboCustomType);
    addField(g, 8, 1, QStringLiteral("Customs Number"), txtCustomNo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdDone);
    buttons->addWidget(cmdAbort);
    auto *top = new QVBoxLayout(this);
    top->addLayout(g);
    top->addLayout(buttons);
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
}

void frmDeliveryData::Form_Activate()
{
    if (m_opened)
        return;
    m_opened = true;
    if (dtpDespatch->date() > dtpDelivery->date())
        dtpDespatch->setDate(dtpDelivery->date());
    const QString preset = cboContainer->currentText();
    Load_Container_Combo(cboContainer, txtClient->text(), QStringLiteral("EXPORT"), QString());
    if (!preset.isEmpty() && !Find_In_List(preset, cboContainer))
        cboContainer->setCurrentIndex(cboContainer->count() > 0 ? 0 : -1);
    else if (preset.isEmpty())
        cboContainer->setCurrentIndex(cboContainer->count() > 0 ? 0 : -1);
    Load_Parameter_Combo(cboCustomType, QStringLiteral("CUSTOM_DECLARE_TYPE"), false);
    cmdPrint->setEnabled(Tag(this) == u"DO");
}

void frmDeliveryData::cmdDone_Click()
{
    if (!txtCustomNo->text().trimmed().isEmpty()) {
        const QString user = Current_Login() ? Current_Login()->User_ID : QString();
        if (!Run_Procedure(Procedure_Call_Text(QStringLiteral("sales_order_customs_update"))
                               .arg(user, C)
                               .arg(txtClient->text(), C)
                               .arg(txtSalesOrder->text(), C)
                               .arg(cboCustomType->currentText(), C)
                               .arg(txtCustomNo->text(), C),
                           true))
            return;
    }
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

} // namespace wms

#include "moc_frmDeliveryData.cpp"
