// The sales order screen's rules of the order's header kept in its key
// area: the customer typed read and said, the pick date the delivery date
// brings (and the delivery date kept as a date), the class of the order
// type chosen, the order's keys locked while it is shown; and the order's
// help and notes (PostIt).
#include "outbound/frmSOEntry.h"
#include "outbound/SOEntryHeaderPage.h"
#include "outbound/SOEntryLinesPage.h"
#include "outbound/SalesOrderRules.h"

#include "core/Config.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/PageTabFocus.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "output/MailAdvice.h"
#include "core/AccessHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QPointer>
#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

using namespace TypeCode;

void frmSOEntry::setDelivery(const QDate &date)
{
    setTag(txtDelivery, date.isValid() ? date.toString(Qt::ISODate) : QString());
    txtDelivery->setText(longDateText(date));
}

QDate frmSOEntry::deliveryDate() const
{
    return QDate::fromString(Tag(txtDelivery), Qt::ISODate);
}

void frmSOEntry::Customer_Activate()
{
    if (customer().isEmpty())
        return;
    // A customer typed with no client is read under none: the code stays for
    // correcting, not said invalid (the client is what is missing).
    if (client().isEmpty())
        return;
    setTag(cboCustomer, customer());
    bool answered = false;
    if (!m_headerPage->Read_Customer_Info(&answered)) {
        // Said when the box is left, not first after the question of the
        // save; the user may go on to other boxes, and the save refuses it.
        if (answered) {
            Unknown_Customer = customer();
            cboCustomerName->setCurrentText(QString());
            const QPointer<QWidget> kept(cboCustomer);
            Show_Message(QStringLiteral("Error! Invalid Customer."), customer(), Msg::Critical);
            keepCodeForCorrecting(kept);
        }
        return;
    }
    Unknown_Customer.clear();
    m_linesPage->priceActivate(client(), customer());
    m_headerPage->showDeliveryCode(customer());
}

void frmSOEntry::txtDelivery_Change()
{
    const QDate delivery = deliveryDate();
    if (!delivery.isValid())
        return;
    if (No_Backdate_Delivery && QDate::currentDate().daysTo(delivery) < 0) {
        const QPointer<frmSOEntry> alive(this);
        refuseAt(txtDelivery, QStringLiteral("Backdating of delivery not allowed"), QString(), Msg::Critical);
        if (!alive)
            return; // the screen closed while the message was up
    }
    QDate pick = delivery.addDays(-Pick_Window_Days);
    if (pick < QDate::currentDate())
        pick = QDate::currentDate();
    m_headerPage->setPickDate(pick);
}

void frmSOEntry::cboOrderType_Click()
{
    if (cboOrderType->currentText().trimmed().isEmpty()) {
        Order_Class.clear();
        return;
    }
    SQL_Text = Procedure_Call_Text(QStringLiteral("order_type_get")).arg(QStringLiteral("SALES"), C).arg(cboOrderType->currentText(), C);
    const auto rows = ExecuteSQL(SQL_Text);
    // A type not on file has no class (never the class of the type before).
    Order_Class = rows && rows->rowCount() > 0 ? cellText(rows, u"order_class") : QString();
}

void frmSOEntry::Enable_Order_Keys(bool open)
{
    for (QWidget *w : {static_cast<QWidget *>(cboClient), static_cast<QWidget *>(txtClient),
                       static_cast<QWidget *>(cboCustomer), static_cast<QWidget *>(cboCustomerName)})
        w->setEnabled(open);
    // A loaded order's type stays: it looks so (grey) and takes no typing;
    // a click puts the cursor there (keys typed then change no other box),
    // Tab passes over it. The focus Tab left there while the order loaded
    // goes on to the next box, where typing is taken.
    Set_Control_Locked(cboOrderType, !open);
    cboOrderType->setFocusPolicy(open ? Qt::StrongFocus : Qt::ClickFocus);
    if (!open && cboOrderType->hasFocus())
        focusFirstBoxAfter(this, cboOrderType);
    Set_Control_Locked(cboOrder, !open);
}

void frmSOEntry::cmdHelp()
{
    Show_Help(QStringLiteral("SALESORDER"), this);
}

void frmSOEntry::cmdPostIt()
{
    Show_PostIt(cboClient->currentText(), QStringLiteral("SALESORDER"), cboOrder->currentText(), false);
}

} // namespace wms
