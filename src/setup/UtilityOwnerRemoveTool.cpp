// The tool box's OWNER_REMOVE: a customer's ownership removed from the
// client's stock.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;

// Brings a frame of its own, built once in the constructor and shown by setUp. The form's client
// decides which customers can be picked: clientLookedUp reloads the combo for it, and update takes
// the client and the customer together, asks for confirmation and runs the removal.
class UtilityOwnerRemoveTool : public UtilityTool
{
public:
    explicit UtilityOwnerRemoveTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("OWNER_REMOVE")})
    {
        fraOwnerRemove = addFrame(QStringLiteral("fraOwnerRemove"));
        cboCustomer = makeCombo(fraOwnerRemove, QStringLiteral("cboCustomer"), true,
                                QStringLiteral("Customer / Owner of Goods"));
        upperCaseTyping(cboCustomer);
        txtCustomer = makeLineEdit(fraOwnerRemove, QStringLiteral("txtCustomer"), 0, QStringLiteral("Customer Name"));
        makeReadOnly(txtCustomer);
        auto *g = new QGridLayout(fraOwnerRemove);
        int row = 0;
        // Each line takes a grid row across all three columns, and row counts along. The six lines
        // fill rows 0 to 5, which leaves row 6 for the customer fields and row 7 for the stretch.
        for (const char *line : {"WARNING", "This function remove the stock ownership control at customer level.",
                                 "Removal is effected on items that have stock in the WMS.",
                                 "Item that have no stock need to be deactivated at Product Definition.",
                                 "Stock ownership control is at Product Code level.",
                                 "Removal of owner for 1 customer affect other owners if Product Code is common."})
            g->addWidget(makeLabel(fraOwnerRemove, QString::fromLatin1(line)), row++, 0, 1, 3);
        g->addWidget(makeLabel(fraOwnerRemove, QStringLiteral("Customer")), row, 0);
        g->addWidget(cboCustomer, row, 1);
        g->addWidget(txtCustomer, row, 2);
        // The empty row below takes up the spare height, so the text and fields stay together at
        // the top.
        g->setRowStretch(row + 1, 1);
        // The overload is named because some Qt versions give activated a text variant as well.
        // The name shown is for the user's information; update sends the customer code from the
        // combo.
        connect(cboCustomer, QOverload<int>::of(&QComboBox::activated), this, [this] {
            txtCustomer->setText(Get_Customer_Name(codeText(), cboCustomer->currentText().trimmed()));
        });
    }

    void setUp() override
    {
        showFrame(fraOwnerRemove);
        setUpdateCaption(QStringLiteral("Remove Ownership"));
    }

    void clientLookedUp(const QString &client) override
    {
        // Customers are listed per client, so the old list and name go first, even when the new
        // client is empty. Otherwise a customer of the previous client could be sent with the new
        // one.
        emptyCombo(cboCustomer);
        txtCustomer->clear();
        if (!client.isEmpty())
            Load_Customer_Combo(cboCustomer, client, false);
    }

    void update() override
    {
        const QString customer = cboCustomer->currentText().trimmed();
        // Client and customer are checked before the question is asked, each refused at its own
        // box, so the user never confirms a removal that lacks one of them.
        if (codeText().isEmpty()) {
            refuseAt(codeBox(), QStringLiteral("Please specify Client."), QString(), Msg::Critical);
            return;
        }
        if (customer.isEmpty()) {
            refuseAt(cboCustomer, QStringLiteral("Please specify stock owner/customer."), QString(), Msg::Critical);
            return;
        }
        // The second button, No, is the default, so pressing Enter without reading does not remove
        // anything. Every answer other than Yes ends here with the notice.
        if (askBox(QStringLiteral("Confirm Removal of Stock Ownership Control?"),
                   Msg::YesNo | Msg::Question | Msg::DefaultButton2)
            != Msg::Yes) {
            Show_Message(QStringLiteral("Removal NOT Effected"), QString(), Msg::Critical);
            return;
        }
        // Created after the question, so the wait cursor covers the procedure call and not the
        // time the user takes to answer. It lasts until the method returns.
        WaitCursor wait;
        runToolCall(Procedure_Call_Text(QStringLiteral("delete_stock_ownership"))
                        .arg(codeText(), C)
                        .arg(customer, C)
                        .arg(signedOnUserId(), C)
                        .text());
    }

private:
    QGroupBox *fraOwnerRemove;
    LookupCombo *cboCustomer;
    QLineEdit *txtCustomer;
};
} // namespace

WMS_REGISTER_UTILITY_TOOL(UtilityOwnerRemoveTool);

} // namespace wms
