// The set code dialog of the order screen.
#include "outbound/frmSOSetcode.h"

#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/Lookup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

// Writes the component lines of a sales order from a set code and a number of sets. Form_Load
// copies the client and order from the calling screen and then fills the code list for that
// client. cmdProcess_Click checks the input, asks about overwriting and runs the procedure that
// does the work on the server.
WMS_REGISTER_FORM(frmSOSetcode);

using namespace TypeCode;

frmSOSetcode::frmSOSetcode(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmSOSetcode"));
    setWindowTitle(QStringLiteral("Set Code Requirement"));
    setLogsAccess(true);
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtSalesOrder = makeLineEdit(this, QStringLiteral("txtSalesOrder"));
    makeReadOnly(txtClient);
    makeReadOnly(txtSalesOrder);
    cboSetCode = makeCombo(this, QStringLiteral("cboSetCode"), false);
    takeTypedCode(cboSetCode, QStringLiteral("Set Code"));
    txtQty = makeLineEdit(this, QStringLiteral("txtQty"), 12);
    cmdProcess = makeButton(this, QStringLiteral("cmdProcess"), QStringLiteral("Process"));
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Client"), txtClient);
    addField(g, 1, 0, QStringLiteral("Sales Order"), txtSalesOrder);
    addField(g, 2, 0, QStringLiteral("Set Code"), cboSetCode);
    addField(g, 3, 0, QStringLiteral("Quantity"), txtQty);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdProcess);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(buttons);
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
}

void frmSOSetcode::Form_Load()
{
    // Without a caller both boxes stay empty, and a box the caller lacks is skipped. The lookup
    // goes by object name and type, so the calling screen's combo boxes must keep the names used
    // here.
    if (const auto *caller = property("frmCaller").value<QObject *>()) {
        if (const auto *client = caller->findChild<QComboBox *>(QStringLiteral("cboClient")))
            txtClient->setText(client->currentText());
        if (const auto *order = caller->findChild<QComboBox *>(QStringLiteral("cboOrder")))
            txtSalesOrder->setText(order->currentText());
    }
    // Comes after the client is filled in, because the client text is the argument of the query.
    Load_Setcodes();
}

void frmSOSetcode::Load_Setcodes()
{
    // Fills the list from the client's rows. A row with an empty status is taken like an ACTIVE
    // one, and other statuses are left out. If the query gives no result the list stays empty.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_bom_master")).arg(txtClient->text(), C));
    // The list holds every bill of the client; an order takes the active ones.
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            if (const QString status = rows->text(r, u"status"); status.isEmpty() || status == u"ACTIVE")
                cboSetCode->addItem(rows->text(r, u"setcode"));
}

// Checks run from the cheapest to the final step, and each refusal returns with the dialog still
// open and the input kept.
void frmSOSetcode::cmdProcess_Click()
{
    if (cboSetCode->currentText().trimmed().isEmpty()) {
        refuseAt(cboSetCode, QStringLiteral("No setcode specified"), QString(), Msg::Information);
        return;
    }
    // Zero and negative quantities are refused: 0 and -3 stop here, 2 goes on and is sent as a
    // numeric argument.
    const Decimal sets = Decimal::typed(txtQty->text());
    if (sets <= Decimal()) {
        refuseAt(txtQty, QStringLiteral("Quantity not specified / Invalid"), QString(), Msg::Information);
        return;
    }
    if (askBox(Translate(QStringLiteral("Existing records, if any, will be over-written. Proceed?")), Msg::YesNo)
        != Msg::Yes) {
        // Answering anything but Yes closes the dialog without running the procedure. It ends with
        // accept as a finished run does, so the dialog's result does not tell the two apart.
        accept();
        return;
    }
    // A refusal is shown, and the dialog stays open to choose again.
    if (!Run_Procedure(Procedure_Call_Text(QStringLiteral("setcode_requirement_process"))
                           .arg(txtClient->text(), C)
                           .arg(txtSalesOrder->text(), C)
                           .arg(cboSetCode->currentText(), C)
                           .arg(sets.toVariant(), N)
                           .arg(signedOnUserId(), C),
                       true))
        return;
    // Reached only when Run_Procedure reported success.
    accept();
}

} // namespace wms

#include "moc_frmSOSetcode.cpp"
