// The order line copy dialog.
#include "outbound/frmSOCopy.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "pickers/Lookup.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

// Copies the lines of one sales order into another through a single stored procedure call.
// cmdOrderCopy_Click first checks the four keys, and a refusal there leaves the dialog open for
// correction. Once the keys pass, the dialog is disabled for the length of the call, the outcome
// is reported, and the dialog closes. An order is identified by its number together with its
// customer, so both are needed for the source and for the target.
WMS_REGISTER_FORM(frmSOCopy);

using namespace TypeCode;

frmSOCopy::frmSOCopy(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmSOCopy"));
    setWindowTitle(QStringLiteral("Sales Orders Details Copy"));
    setLogsAccess(true);
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtOrderNo = makeLineEdit(this, QStringLiteral("txtOrderNo"));
    txtCustomer = makeLineEdit(this, QStringLiteral("txtCustomer"));
    // The target order is fixed for the user; just the source can be chosen here.
    for (QLineEdit *key : {txtClient, txtOrderNo, txtCustomer})
        makeReadOnly(key);
    cboSourceCustomer = makeCombo(this, QStringLiteral("cboSourceCustomer"));
    upperCaseTyping(cboSourceCustomer);
    txtSourceOrder = makeLineEdit(this, QStringLiteral("txtSourceOrder"), 25);
    upperCaseTyping(txtSourceOrder);
    cmdOrderCopy = makeButton(this, QStringLiteral("cmdOrderCopy"), QStringLiteral("Process"));
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Client"), txtClient);
    addField(g, 1, 0, QStringLiteral("Sales Order"), txtOrderNo);
    addField(g, 1, 1, QStringLiteral("Customer"), txtCustomer);
    addField(g, 2, 0, QStringLiteral("Source Sales Order #"), txtSourceOrder);
    addField(g, 2, 1, QStringLiteral("Source Customer"), cboSourceCustomer);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOrderCopy);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(buttons);
    // The customers are looked up when the list is opened, not in the constructor, so the lookup
    // uses the client and the typed text of that moment.
    cboSourceCustomer->onDropDown = [this] {
        Select_Customer(cboSourceCustomer, txtClient->text(), cboSourceCustomer->currentText(), QStringLiteral("CODE"));
    };
    connect(cmdOrderCopy, &QPushButton::clicked, this, [this] { cmdOrderCopy_Click(); });
}

void frmSOCopy::cmdOrderCopy_Click()
{
    // Trimmed for the checks, so that a box holding only spaces counts as empty.
    const QString target = txtCustomer->text().trimmed();
    const QString source = cboSourceCustomer->currentText().trimmed();
    const QString targetOrder = txtOrderNo->text().trimmed();
    const QString sourceOrder = txtSourceOrder->text().trimmed();
    if (target.isEmpty() || source.isEmpty()) {
        // Points at the target first if both are empty. The cast is needed because the two boxes
        // have different pointer types and the conditional must give one common type.
        refuseAt(target.isEmpty() ? static_cast<QWidget *>(txtCustomer) : cboSourceCustomer, QStringLiteral("Error! Please Specify both Source and Target Customer."), Msg::Critical);
        return;
    }
    if (targetOrder.isEmpty() || sourceOrder.isEmpty()) {
        refuseAt(targetOrder.isEmpty() ? txtOrderNo : txtSourceOrder, QStringLiteral("Error! Please Specify both Source and Target Order Number."), Msg::Critical);
        return;
    }
    // Both parts must match to be refused: order 100 of customer A may be copied to order 100 of
    // customer B, but not to order 100 of A.
    if (target == source && targetOrder == sourceOrder) {
        titledBox(QStringLiteral("Error! Order cannot be copied into itself."), Msg::Critical);
        return;
    }
    // Keeps a second click on Process from starting another copy while this one is under way.
    setEnabled(false);
    // Declared outside the block because the message below needs it, while the block's end does
    // away with the wait cursor before that message appears.
    Result_Protocol answer;
    {
        WaitCursor wait;
        // The source pair comes before the target pair; swapping them would copy in the opposite
        // direction.
        answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("copy_so_detail"))
                                                    .arg(txtClient->text(), C)
                                                    .arg(cboSourceCustomer->currentText(), C)
                                                    .arg(txtSourceOrder->text(), C)
                                                    .arg(txtCustomer->text(), C)
                                                    .arg(txtOrderNo->text(), C)
                                                    .arg(signedOnUserId(), C)));
    }
    // A copy without an answer is not reported as done (a failed call was
    // said by ExecuteSQL: nothing more is said).
    if (!answer.failed)
        titledBox(answer.answered ? answer.sqlmsg : QStringLiteral("Sales order lines not copied."),
                  answer.done() ? Msg::Information : Msg::Critical);
    // Other code can run while events are handled. If the answer is false, the method leaves
    // without touching the dialog again, so nothing that uses a member belongs before this test's
    // return.
    if (!letEventsRun(this))
        return;
    setEnabled(true);
    accept();
}

} // namespace wms

#include "moc_frmSOCopy.cpp"
