// Client product status (PRODUCT_STATUS_UPDATE): every item of the client set
// ACTIVE or INACTIVE at one go, after a question.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

namespace wms {

namespace {

// Switches all items of one client to ACTIVE or INACTIVE with a single procedure call. Two buttons
// lead to the same private method: update() passes ACTIVE and update2() INACTIVE, each with its
// own question. setStatus() refuses a blank client, asks, and only then calls the database.
class ProductStatusTool : public UtilityTool
{
public:
    explicit ProductStatusTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("PRODUCT_STATUS_UPDATE")})
    {
    }

    void setUp() override
    {
        // This frame and its label belong to the form and not to the tool, so the text is written
        // at each setUp().
        showFrame(shared().fraMiscellaneous);
        shared().lblMsg->setText(
            QStringLiteral("This option enable user to enable or disable all product belong to selected client at one go."));
        setUpdateCaption(QStringLiteral("Activate Client Item"));
        showUpdate2(QStringLiteral("DEactivate Client Item"));
    }

    void update() override
    {
        setStatus(QStringLiteral("Restore PRODUCT STATUS of client's items To 'ACTIVE'?"), QStringLiteral("ACTIVE"));
    }
    void update2() override
    {
        setStatus(QStringLiteral("Set PRODUCT STATUS of client's items To 'INACTIVE'?"), QStringLiteral("INACTIVE"));
    }

private:
    void setStatus(const QString &question, const QString &status)
    {
        // No client is never every client: refused before the question.
        if (codeText().isEmpty()) {
            refuseAt(codeBox(), QStringLiteral("Please specify client code"), Msg::Critical);
            return;
        }
        // Any answer but Yes ends here, with no item changed.
        if (askBox(question, Msg::YesNo) != Msg::Yes)
            return;
        // Set after the question, so that the user does not answer it under a wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Result_Protocol answer;
        Run_Procedure(Procedure_Call_Text(QStringLiteral("product_master_status_update"))
                          .arg(codeText(), TypeCode::C)
                          .arg(status, TypeCode::C)
                          .arg(signedOnUserId(), TypeCode::C),
                      true, &answer);
        QApplication::restoreOverrideCursor();
    }
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(ProductStatusTool);

} // namespace wms
