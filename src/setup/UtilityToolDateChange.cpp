// Date corrections (DELIVERY_DATE_CHANGE, DATE_CHANGE_RECEIPT, DATE_CHANGE_SO):
// the date of one delivery order, receipt or sales order, after a remark.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/DialogOpeners.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

namespace {

// Corrects the date of one document, with a table row in place of separate code for each of the
// three tools. The screen is the form's shared file export frame under new labels: txtFilePrefix
// takes the document number and txtOrderNo the new date. update() checks both, asks for the remark
// and then runs the procedure named in the row. current() looks the row up from the selected tool
// at each call, so the class keeps no choice of its own that could go stale.
struct DateKind
{
    const char *tool, *label, *procedure, *postItType;
};

// The tool codes here and in the constructor's list have to match; a code found only there would
// be handled as a delivery order by current().
const DateKind dateKinds[] = {
    {"DELIVERY_DATE_CHANGE", "Delivery Order", "delivery_date_change", "DELIVERY ORDER"},
    {"DATE_CHANGE_RECEIPT", "Receipt Number", "date_change_receipt", "RECEIPT"},
    {"DATE_CHANGE_SO", "Sales Order", "delivery_date_change_salesorder", "SALESORDER"},
};

class DateChangeTool : public UtilityTool
{
public:
    explicit DateChangeTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("DELIVERY_DATE_CHANGE"), QStringLiteral("DATE_CHANGE_RECEIPT"),
                             QStringLiteral("DATE_CHANGE_SO")})
    {
    }

    void setUp() override
    {
        const auto &c = shared();
        showFrame(c.fraFileExport);
        c.lblFilePrefile->setText(QString::fromLatin1(current().label));
        c.lblFileExport->setText(QStringLiteral("Correct Date"));
        c.cmdDate->show();
    }

    void update() override { Change_Document_Date(); }

    void Change_Document_Date()
    {
        const DateKind &kind = current();
        const auto &c = shared();
        // A date that is blank or no date is refused here and by the database.
        const QDate date = boxDate(c.txtOrderNo->text());
        // The number is checked before the date, so with both boxes blank the method ends without
        // a message.
        if (c.txtFilePrefix->text().trimmed().isEmpty())
            return;
        if (!date.isValid()) {
            refuseAt(c.txtOrderNo, QStringLiteral("Please specify the correct date."), Msg::Critical);
            return;
        }
        // The remark comes before the change: when Show_PostIt() returns false, the date stays as
        // it was.
        if (!Show_PostIt(codeText(), QString::fromLatin1(kind.postItType), c.txtFilePrefix->text(), true))
            return;
        const Result_Protocol answer = Result_Protocol::of(
            ExecuteSQL(Procedure_Call_Text(QString::fromLatin1(kind.procedure))
                           .arg(codeText(), TypeCode::C)
                           .arg(c.txtFilePrefix->text(), TypeCode::C)
                           .arg(date, TypeCode::DATE)
                           .arg(signedOnUserId(), TypeCode::C)));
        answer.show();
    }

private:
    // The reference points into the static table and so stays valid after the return.
    const DateKind &current() const
    {
        for (const auto &k : dateKinds)
            if (selectedTool() == QLatin1String(k.tool))
                return k;
        return dateKinds[0];
    }
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(DateChangeTool);

} // namespace wms
