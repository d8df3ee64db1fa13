// Item code swap (UPD_DUMMY_CODE): a temporary item code of the client
// replaced by its actual code.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

namespace {

// Has the database replace a client's temporary item code with the actual one. The temporary code
// is typed or picked from a list, and either way its description appears beside it, so the user
// can see which item is meant before updating. Swap_Item_Code() checks that both codes are filled
// in, passes them on in one swap_item_code call and shows the message that comes back.
class ItemSwapTool : public UtilityTool
{
public:
    explicit ItemSwapTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("UPD_DUMMY_CODE")})
    {
        fraUpdDummyCode = addFrame(QStringLiteral("fraUpdDummyCode"), QStringLiteral("Update Actual Item Code"));
        txtOriginalItemCode = makeLineEdit(fraUpdDummyCode, QStringLiteral("txtOriginalItemCode"));
        cmdItemHelp = makeButton(fraUpdDummyCode, QStringLiteral("cmdItemHelp"), QStringLiteral("?"));
        txtOrgItemName = makeLineEdit(fraUpdDummyCode, QStringLiteral("txtOrgItemName"));
        // The description is filled by the item list and by the typed-code lookup, so it is closed
        // to typing.
        makeReadOnly(txtOrgItemName);
        txtNewItemCode = makeLineEdit(fraUpdDummyCode, QStringLiteral("txtNewItemCode"));
        upperCaseTyping(txtOriginalItemCode);
        upperCaseTyping(txtNewItemCode);
        auto *grid = new QGridLayout(fraUpdDummyCode);
        addField(grid, 0, 0, QStringLiteral("Temporary Item Code"), withButton(txtOriginalItemCode, cmdItemHelp));
        addField(grid, 1, 0, QStringLiteral("Description"), txtOrgItemName);
        addField(grid, 2, 0, QStringLiteral("Actual Item Code"), txtNewItemCode);
        grid->setRowStretch(3, 1);
        // The text already typed serves as the search, held in a local copy. The client is read at
        // the click, so the list follows a client changed since the screen was set up, as does the
        // description lookup below.
        QObject::connect(cmdItemHelp, &QPushButton::clicked, this, [this] {
            QString search = txtOriginalItemCode->text();
            Select_Item(txtOriginalItemCode, codeText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"),
                        txtOrgItemName);
        });
        // An item typed shows its description as the list's choice does.
        showTypedCodeName(txtOriginalItemCode, txtOrgItemName,
                          {QStringLiteral("Item"),
                           [this](const QString &code) { return Get_Product_Description(codeText(), code); }});
    }

    void setUp() override { showFrame(fraUpdDummyCode); }

    void update() override { Swap_Item_Code(); }

    void Swap_Item_Code()
    {
        // Blanks alone count as missing.
        if (txtOriginalItemCode->text().trimmed().isEmpty() || txtNewItemCode->text().trimmed().isEmpty()) {
            // The first box found blank is the one marked: with T100 as temporary code and no
            // actual code it is txtNewItemCode, with both blank txtOriginalItemCode.
            refuseAt(txtOriginalItemCode->text().trimmed().isEmpty() ? txtOriginalItemCode : txtNewItemCode, QStringLiteral("Please specify both Temporary and Actual Item Codes"), Msg::Critical);
            return;
        }
        // The temporary code goes before the actual one; exchanging the two arguments would ask
        // for the replacement in the wrong direction.
        const Result_Protocol answer = Result_Protocol::of(
            ExecuteSQL(Procedure_Call_Text(QStringLiteral("swap_item_code"))
                           .arg(codeText(), TypeCode::C)
                           .arg(txtOriginalItemCode->text(), TypeCode::C)
                           .arg(txtNewItemCode->text(), TypeCode::C)
                           .arg(signedOnUserId(), TypeCode::C)));
        // The box appears only when the database answered. Its own message is shown in both cases,
        // and the status picks the icon: 0 gives Information, any other value Critical.
        if (answer.answered)
            titledBox(answer.sqlmsg, answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
    }

private:
    QGroupBox *fraUpdDummyCode;
    QLineEdit *txtOriginalItemCode, *txtOrgItemName, *txtNewItemCode;
    QPushButton *cmdItemHelp;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(ItemSwapTool);

} // namespace wms
