// Works order reassignment (WO_REASSIGN): a current works order handed to
// another operator, or released from its operator.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/ControlEvents.h"
#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/Lookup.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace wms {

namespace {

// Lets one update button do two jobs: with a name in the reassigned operator box it calls
// reassign_wo, and with that box blank it calls release_wo_operator. setUp lists the current works
// orders; choosing or typing one fetches its operator and warehouse and loads the operators for
// that warehouse. The works order has to come first, because choosing it empties the operator box
// again. The check box for locations matters in the release path alone.
class WorksOrderTool : public UtilityTool
{
public:
    explicit WorksOrderTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("WO_REASSIGN")})
    {
        fraWOReassign = addFrame(QStringLiteral("fraWOReassign"), QStringLiteral("Reassign Works Order"));
        cboWorksOrder = makeCombo(fraWOReassign, QStringLiteral("cboWorksOrder"), false);
        txtCurrentOperator = makeLineEdit(fraWOReassign, QStringLiteral("txtCurrentOperator"));
        txtWarehouse = makeLineEdit(fraWOReassign, QStringLiteral("txtWarehouse"));
        makeReadOnly(txtCurrentOperator);
        makeReadOnly(txtWarehouse);
        cboReassignedOperator = makeCombo(fraWOReassign, QStringLiteral("cboReassignedOperator"));
        chkReleaseLocation = makeCheck(fraWOReassign, QStringLiteral("chkReleaseLocation"),
                                       QStringLiteral("Release Assigned Locations"));
        chkReleaseLocation->setChecked(true);
        auto *grid = new QGridLayout(fraWOReassign);
        addField(grid, 0, 0, QStringLiteral("Works Order"), cboWorksOrder);
        addField(grid, 1, 0, QStringLiteral("Current Operator"), txtCurrentOperator);
        addField(grid, 2, 0, QStringLiteral("Warehouse"), txtWarehouse);
        addField(grid, 3, 0, QStringLiteral("Reassigned Operator"), cboReassignedOperator);
        grid->addWidget(chkReleaseLocation, 4, 1);
        grid->setRowStretch(5, 1);
        // activated reports a choice by the user only, so filling the list or resetting its index
        // from code starts no query. A typed works order takes the same path through the next
        // statement.
        QObject::connect(cboWorksOrder, &QComboBox::activated, this, [this] { cboWorksOrder_Click(); });
        takeTypedCode(cboWorksOrder, QStringLiteral("Works Order"), [this] { cboWorksOrder_Click(); });
        // Releasing locations belongs to a release, so the box can be ticked only while no new
        // operator is entered. The state is worked out when the focus leaves the operator box.
        onFocusOut(cboReassignedOperator, [this] {
            chkReleaseLocation->setEnabled(cboReassignedOperator->currentText().trimmed().isEmpty());
        });
    }

    void setUp() override
    {
        showFrame(fraWOReassign);
        setUpdateCaption(QStringLiteral("Reassign / Release Works Order"));
        Load_Current_Works_Orders();
    }

    void update() override
    {
        // A box holding just blanks counts as empty and therefore means release.
        if (!cboReassignedOperator->currentText().trimmed().isEmpty())
            Reassign_Works_Order();
        else
            Release_Works_Order();
    }

private:
    void Load_Current_Works_Orders()
    {
        // Emptied before the query, so a failed call leaves an empty list and not works orders
        // that may no longer be current.
        emptyCombo(cboWorksOrder);
        // Called without an argument the procedure supplies the whole list; cboWorksOrder_Click
        // passes one works order to the same procedure to get its details.
        const auto rows = ExecuteSQL(QStringLiteral("get_current_wo "));
        if (!rows)
            return;
        for (int r = 0; r < rows->rowCount(); ++r)
            cboWorksOrder->addItem(cellText(*rows, u"works_order", r));
        // Qt selects the first item added to an empty combo box. Without this reset, update could
        // act on a works order that nobody chose.
        cboWorksOrder->setCurrentIndex(-1);
    }

    void cboWorksOrder_Click()
    {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_current_wo"))
                                         .arg(cboWorksOrder->currentText(), TypeCode::C));
        // A works order not found has no operator or warehouse of the one before.
        txtCurrentOperator->clear();
        txtWarehouse->clear();
        if (rows && rows->rowCount() > 0) {
            txtCurrentOperator->setText(cellText(*rows, u"assigned_to", 0));
            txtWarehouse->setText(cellText(*rows, u"Warehouse", 0));
        }
        // The warehouse is read back from its box, so the two fields must be filled before this
        // call; for a works order not found it is blank.
        Load_Task_Operator_Combo(cboReassignedOperator, txtWarehouse->text(), QString(), QString(), QStringLiteral("Y"));
        // The current operator is not offered as the new one.
        if (Find_In_List(txtCurrentOperator->text(), cboReassignedOperator))
            cboReassignedOperator->removeItem(cboReassignedOperator->currentIndex());
        // Loading the list or removing an item can leave some operator selected. Index and text
        // are both emptied, because a leftover name would turn the next update from a release into
        // a reassignment to that operator.
        cboReassignedOperator->setCurrentIndex(-1);
        cboReassignedOperator->setEditText(QString());
    }

    void Reassign_Works_Order()
    {
        // The works order is checked here and again in the release path, since update decides by
        // the operator box alone.
        if (cboWorksOrder->currentText().trimmed().isEmpty()) {
            refuseAt(cboWorksOrder, QStringLiteral("Please select works order to reassign."), Msg::Critical);
            return;
        }
        const Result_Protocol answer = Result_Protocol::of(
            ExecuteSQL(Procedure_Call_Text(QStringLiteral("reassign_wo"))
                           .arg(cboWorksOrder->currentText(), TypeCode::C)
                           .arg(cboReassignedOperator->currentText(), TypeCode::C)
                           .arg(signedOnUserId(), TypeCode::C)));
        // The server's own message is shown in both cases; status 0 only decides whether it
        // appears as information or as an error.
        if (answer.answered)
            titledBox(answer.sqlmsg, answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
    }

    void Release_Works_Order()
    {
        if (cboWorksOrder->currentText().trimmed().isEmpty()) {
            refuseAt(cboWorksOrder, QStringLiteral("Please select works order to release."), Msg::Critical);
            return;
        }
        const Result_Protocol answer = Result_Protocol::of(
            ExecuteSQL(Procedure_Call_Text(QStringLiteral("release_wo_operator"))
                           .arg(cboWorksOrder->currentText(), TypeCode::C)
                           .arg(signedOnUserId(), TypeCode::C)
                           .arg(chkReleaseLocation->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"),
                                TypeCode::C)));
        // Without an answer the selection stays as it was, since it is not known that the works
        // order was released.
        if (!answer.answered)
            return;
        titledBox(answer.sqlmsg, answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
        // Only a successful release takes the works order off the list; after a refusal everything
        // stays in place for another try.
        if (answer.SQLstatus == 0) {
            cboWorksOrder->removeItem(cboWorksOrder->currentIndex());
            // When the current item is removed, Qt moves the selection to a neighbour. With three
            // orders and the second released, another one would stand selected, and a second press
            // would release it too.
            cboWorksOrder->setCurrentIndex(-1);
            txtCurrentOperator->clear();
            txtWarehouse->clear();
        }
    }

    QGroupBox *fraWOReassign;
    LookupCombo *cboWorksOrder, *cboReassignedOperator;
    QLineEdit *txtCurrentOperator, *txtWarehouse;
    QCheckBox *chkReleaseLocation;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(WorksOrderTool);

} // namespace wms
