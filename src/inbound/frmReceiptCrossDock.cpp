// Cross-docking on the receipt: the sales order drop-down, the cross-dock
// check-in, the break-bulk command and the writing of a split line (the
// split itself is ReceiptBreakBulk).
#include "inbound/frmReceipt.h"

#include "inbound/ReceiptBreakBulk.h"
#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/Config.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;
using namespace receipt;

void frmReceipt::wireCrossDock()
{
    cboSalesOrder->onDropDown = [this] { cboSalesOrder_DropDown(); };
    connect(cmdBreakBulk, &QPushButton::clicked, this, [this] { cmdBreakBulk_Click(); });
}

void frmReceipt::cboSalesOrder_DropDown()
{
    Popup_Select_Row(QStringLiteral("SALESORDER"), cboSalesOrder,
                     {client(), cboSalesOrder->currentText(), cboCustomer->currentText(), QString(), QString(),
                      QStringLiteral("WAITING")});
    const QString order = cboSalesOrder->currentText().trimmed();
    if (order.isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_sales_order"))
                                     .arg(client(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(order, C));
    if (!rows || rows->rowCount() == 0)
        return;
    cboCustomer->setCurrentText(rows->text(0, u"Customer"));
    txtCustomer->setText(rows->hasColumn(u"customer_name") ? rows->text(0, u"customer_name") : QString());
}

bool frmReceipt::Process_Cross_Dock_Receipt()
{
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_xdock_processing"))
                                             .arg(signedOnUserId(), C)
                                             .arg(cboClient->currentText(), C)
                                             .arg(cboReceiptNo->currentText(), C)));
    // A refusal or a warning ends the check-in, and says so as a failure.
    a.show();
    return a.answered && a.SQLstatus == 0;
}

void frmReceipt::cmdBreakBulk_Click()
{
    if (!cboItemNo->currentText().trimmed().isEmpty() && To_Number(txtQty2->text()) > 0) {
        // The command follows the configured support user, as the receipt type does.
        if (!isSupportUser()) {
            titledBox(QStringLiteral("Function is currently not available"), Msg::Information);
            return;
        }
        if (!txtLineNo->text().trimmed().isEmpty())
            return;
        if (m_breakBulk->frame()->isHidden()) {
            m_breakBulk->frame()->show();
            fraDetail->setEnabled(false);
            fraReceiptCommand->setEnabled(false);
            m_breakBulk->frame()->raise();
            m_breakBulk->Load_SO_Requirements();
            return;
        }
        m_breakBulk->Distribute_Break_Bulk();
    }
    m_breakBulk->frame()->hide();
    fraDetail->setEnabled(true);
    fraReceiptCommand->setEnabled(true);
}

void frmReceipt::Write_Break_Bulk_Line(double qty, const QString &userDefined, const QString &pallet)
{
    const QString value = userDefined.trimmed().isEmpty() ? cboUserDefined->currentText() : userDefined;
    const QString call = lineSaveCall(qty, pallet.trimmed() + Program().Pallet_Check_Suffix, value);
    // The split was confirmed as a whole: a line that would ask for a
    // confirmation, or is refused, fails the split.
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(call));
    if (!a.answered || a.SQLstatus < 0) {
        TransactionScope::noteFailure();
        if (a.answered)
            Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
    }
}

} // namespace wms
