// The order cartons dialog.
#include "outbound/frmSOCarton.h"

#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "outbound/ShipmentHelpers.h"
#include "pickers/GridLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;

namespace {

// Keeps the carton list of one sales order in step with the database while cartons are scanned. A
// scan or a double click goes to Update_Order_Carton, which has the database record the change
// first and touches the grid after it agrees, so the grid is a view and not a store. Process then
// needs no list of cartons, just the order's keys. Row 0 of the grid is the title row, and the row
// tests throughout count on that. The dialog is registered with its own factory, so that opening
// it by name gives the shared instance.
const ScreenRegistrar sharedCartonDialog("frmSOCarton", []() -> QWidget * { return frmSOCarton::sharedInstance(); });

} // namespace

frmSOCarton *frmSOCarton::sharedInstance()
{
    // QPointer turns null by itself when the dialog is deleted, so the next call makes a new one;
    // a plain pointer would be left dangling.
    static QPointer<frmSOCarton> shared;
    if (!shared)
        shared = new frmSOCarton;
    return shared;
}

frmSOCarton::frmSOCarton(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmSOCarton"));
    setWindowTitle(QStringLiteral("Sales Order Carton"));
    setLogsAccess(true);
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtOrderNo = makeLineEdit(this, QStringLiteral("txtOrderNo"));
    txtCustomer = makeLineEdit(this, QStringLiteral("txtCustomer"));
    // These three texts identify the order in the procedure calls, so the user must not be able to
    // edit them between scans.
    for (QLineEdit *key : {txtClient, txtOrderNo, txtCustomer})
        makeReadOnly(key);
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    Grid->setToolTip(QStringLiteral("Double Click row to REMOVE"));
    cmdAction = makeButton(this, QStringLiteral("cmdAction"), QStringLiteral("+"));
    // The tag is the action sent with each scan and the text merely shows it, so the two must
    // start, and change, together.
    setTag(cmdAction, QStringLiteral("+"));
    txtScan = makeLineEdit(this, QStringLiteral("txtScan"), 30);
    upperCaseTyping(txtScan);
    cmdProcess = makeButton(this, QStringLiteral("cmdProcess"), QStringLiteral("Process"));
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Client"), txtClient);
    addField(g, 1, 0, QStringLiteral("Sales Order"), txtOrderNo);
    addField(g, 2, 0, QStringLiteral("Customer"), txtCustomer);
    addField(g, 3, 0, QStringLiteral("Scan to Select"), withButton(txtScan, cmdAction));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdProcess);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(Grid, 1);
    v->addLayout(buttons);
    onEnterKey(txtScan, [this] { txtScan_Enter(); });
    connect(cmdAction, &QPushButton::clicked, this, [this] { cmdAction_Click(); });
    connect(Grid, &FlexGrid::cellDoubleClicked, this, [this] { Grid_DblClick(); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
}

void frmSOCarton::Form_Load()
{
    Setup_Gridbox(QStringLiteral("SOCARTON"), 0, Grid);
}

void frmSOCarton::Form_Activate()
{
    // Runs on every activation, so coming back to the dialog reads the cartons again for whatever
    // order the key boxes hold then.
    Load_Order_Cartons();
}

void frmSOCarton::Load_Order_Cartons()
{
    // Cuts the grid down to its title row before the query, so a call without an answer leaves an
    // empty list and not the former one. Three cartons answered give four rows.
    Grid->setFixedRows(0);
    Grid->setRows(1);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("sales_carton_get"))
                                     .arg(txtClient->text(), C)
                                     .arg(txtOrderNo->text(), C));
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            Grid->AddItem(rows->text(r, u"carton_no"));
    shipment::fixTitleRow(Grid);
}

void frmSOCarton::txtScan_Enter()
{
    Update_Order_Carton(txtScan->text(), Tag(cmdAction));
    // Cleared after a refused carton as well, so that the next scan starts in an empty box.
    txtScan->clear();
    Set_Focus_Safe(txtScan);
}

// Adds or takes off one carton, in the database and then in the grid. The action is "+" or "-",
// and a blank carton is dropped without a call.
void frmSOCarton::Update_Order_Carton(const QString &carton, const QString &action)
{
    if (carton.trimmed().isEmpty())
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("sales_carton_update"))
                                                                      .arg(signedOnUserId(), C)
                                                                      .arg(txtClient->text(), C)
                                                                      .arg(txtOrderNo->text(), C)
                                                                      .arg(txtCustomer->text(), C)
                                                                      .arg(carton, C)
                                                                      .arg(action, C)));
    if (!answer.answered)
        return;
    // A status other than 0 is a refusal: its message is shown and the grid stays as it is.
    if (answer.SQLstatus != 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    // The grid goes by the carton number in the answer, not by the text scanned, so it lists
    // cartons as the database names them.
    const QString stored = answer.text(u"carton_no");
    // A result of 0 or less counts as not listed, since row 0 is the title. A carton found at row
    // 3 is removed on "-", but on "+" nothing is added, so a repeated scan makes no second row.
    const int row = Index_In_Array(stored, Grid, 0);
    if (action == u"-") {
        if (row > 0) {
            Grid->setFixedRows(0);
            Grid->RemoveItem(row);
        }
    } else if (row <= 0) {
        Grid->AddItem(stored);
    }
    shipment::fixTitleRow(Grid);
}

void frmSOCarton::cmdAction_Click()
{
    // Affects the scans that follow, as txtScan_Enter reads the tag at each one.
    const QString next = Tag(cmdAction) == u"+" ? QStringLiteral("-") : QStringLiteral("+");
    setTag(cmdAction, next);
    cmdAction->setText(next);
    Set_Focus_Safe(txtScan);
}

// Takes off the chosen carton whatever cmdAction is set to. The title row, and a grid with nothing
// below it, are ignored.
void frmSOCarton::Grid_DblClick()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    Update_Order_Carton(Grid->TextMatrix(Grid->Row(), 0), QStringLiteral("-"));
}

void frmSOCarton::cmdProcess_Click()
{
    if (Grid->Rows() < 2) {
        Show_Message(QStringLiteral("No Carton is selected."), QString(), Msg::Critical);
        return;
    }
    // The cartons are not passed on because each was recorded when it was scanned; user, client,
    // order and customer are enough.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("sales_carton_detail_create"))
                      .arg(signedOnUserId(), C)
                      .arg(txtClient->text(), C)
                      .arg(txtOrderNo->text(), C)
                      .arg(txtCustomer->text(), C),
                  false);
    accept();
}

} // namespace wms

#include "moc_frmSOCarton.cpp"
