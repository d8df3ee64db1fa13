// Price mark-ups (PRICE_UPDATE): the prices of the client's items, or of one
// product group, recomputed from a cost base, after a question.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/ListHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wms {

namespace {

// Sends mark-up percentages for retail, dealer and export prices to the database, which recomputes
// the item prices from the chosen cost base. The constructor builds the inputs, and setUp() fills
// the two lists. Update_Product_Price() then checks the cost base, checks the mark-ups, asks the
// user and makes a single update_product_price call. No price is calculated here; this class only
// gathers and checks the factors.
class PriceUpdateTool : public UtilityTool
{
public:
    explicit PriceUpdateTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("PRICE_UPDATE")})
    {
        fraPricingUpdate = addFrame(QStringLiteral("fraPricingUpdate"), QStringLiteral("Pricing Maintenance"));
        cboCostBase = makeCombo(fraPricingUpdate, QStringLiteral("cboCostBase"));
        cboProductGroup = makeCombo(fraPricingUpdate, QStringLiteral("cboProductGroup"), false);
        auto *fraPrice = makeFrame(fraPricingUpdate, QStringLiteral("fraPrice"), QStringLiteral("Markup Factor (%)"));
        txtRetailMarkUp = makeLineEdit(fraPrice, QStringLiteral("txtRetailMarkUp"));
        // The mark-ups are read as decimals later, so typing is limited to numbers in all three
        // boxes.
        takeNumbersOnly(txtRetailMarkUp);
        txtDealerMarkup = makeLineEdit(fraPrice, QStringLiteral("txtDealerMarkup"));
        takeNumbersOnly(txtDealerMarkup);
        txtExportMarkup = makeLineEdit(fraPrice, QStringLiteral("txtExportMarkup"));
        takeNumbersOnly(txtExportMarkup);
        auto *prices = new QGridLayout(fraPrice);
        addField(prices, 0, 0, QStringLiteral("Retail Price"), txtRetailMarkUp);
        addField(prices, 1, 0, QStringLiteral("Dealer Price"), txtDealerMarkup);
        addField(prices, 2, 0, QStringLiteral("Export Price "), txtExportMarkup);
        auto *fields = new QGridLayout;
        addField(fields, 0, 0, QStringLiteral("Cost Reference"), cboCostBase);
        addField(fields, 1, 0, QStringLiteral("Product Group"), cboProductGroup);
        auto *top = new QVBoxLayout(fraPricingUpdate);
        top->addLayout(fields);
        top->addWidget(fraPrice);
        // Takes the spare height so that the fields and the mark-up frame stay at the top.
        top->addStretch(1);
    }

    void setUp() override
    {
        showFrame(fraPricingUpdate, false);
        Load_Parameter_Combo(cboProductGroup, QStringLiteral("Product Group"), true);
        // Emptied before it is filled, otherwise each further setUp() would add the three cost
        // bases again.
        emptyCombo(cboCostBase);
        cboCostBase->addItems({QStringLiteral("LANDED"), QStringLiteral("EX-WORK"), QStringLiteral("FOB")});
        // LANDED is selected at the start, so the check for a missing cost base matters only once
        // the box has lost its text.
        cboCostBase->setCurrentIndex(0);
    }

    void update() override { Update_Product_Price(); }

private:
    void Update_Product_Price()
    {
        if (cboCostBase->currentText().trimmed().isEmpty()) {
            refuseAt(cboCostBase, Translate(QStringLiteral("Please specify Cost base reference.")), Msg::Critical);
            return;
        }
        // The three values are converted once; the zero check and the procedure call then work on
        // the same figures.
        const Decimal retail = To_Decimal(txtRetailMarkUp->text());
        const Decimal dealer = To_Decimal(txtDealerMarkup->text());
        const Decimal exportUp = To_Decimal(txtExportMarkup->text());
        // One mark-up other than zero is enough. With 10 for retail and 0 for the others the run
        // goes on, and the two zeros are sent along with the 10; only 0, 0, 0 is refused.
        if (retail.isZero() && dealer.isZero() && exportUp.isZero()) {
            titledBox(Translate(QStringLiteral("Please specified Markup factors")), Msg::Critical);
            return;
        }
        // The prices of many items change at once: asked first.
        if (askBox(Translate(QStringLiteral("Update the prices of the client's items?")),
                   Msg::YesNo | Msg::Question | Msg::DefaultButton2)
            != Msg::Yes)
            return;
        // The three mark-ups are all of type N and told apart by position alone: retail, dealer,
        // export. The product group goes as the text shown in its box.
        Run_Procedure(Procedure_Call_Text(QStringLiteral("update_product_price"))
                          .arg(codeText(), TypeCode::C)
                          .arg(cboProductGroup->currentText(), TypeCode::C)
                          .arg(cboCostBase->currentText(), TypeCode::C)
                          .arg(retail.toVariant(), TypeCode::N)
                          .arg(dealer.toVariant(), TypeCode::N)
                          .arg(exportUp.toVariant(), TypeCode::N)
                          .arg(signedOnUserId(), TypeCode::C));
    }

    QGroupBox *fraPricingUpdate;
    LookupCombo *cboCostBase, *cboProductGroup;
    QLineEdit *txtRetailMarkUp, *txtDealerMarkup, *txtExportMarkup;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(PriceUpdateTool);

} // namespace wms
