// The tool box's pallet tools: PALLET_MERGE consolidates a location's stock
// onto one pallet, SYNLOCATION corrects where a pallet is. They share the
// frame fraSynPalletLocation and enter the location and the pallet in
// opposite order.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/ControlEvents.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/TypedIdBox.h"
#include "core/WaitCursor.h"
#include "pickers/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace wms {

namespace {
using TypeCode::C;
const QString kMerge = QStringLiteral("PALLET_MERGE");
const QString kSync = QStringLiteral("SYNLOCATION");

class UtilityPalletLocationTool : public UtilityTool
{
public:
    explicit UtilityPalletLocationTool(frmUtilityMiscell *form)
        : UtilityTool(form, {kMerge, kSync})
    {
        fraSynPalletLocation = addFrame(QStringLiteral("fraSynPalletLocation"));
        lblLocation = makeLabel(fraSynPalletLocation, QStringLiteral("Location"), QStringLiteral("lblLocation"));
        cboLocation = makeCombo(fraSynPalletLocation, QStringLiteral("cboLocation"));
        lblPallet = makeLabel(fraSynPalletLocation, QStringLiteral("Pallet Number"), QStringLiteral("lblPallet"));
        cboPallet = makeCombo(fraSynPalletLocation, QStringLiteral("cboPallet"));
        takesTypedId(cboPallet); // a pallet number scanned or given
        upperCaseTyping(cboLocation);
        upperCaseTyping(cboPallet);
        grid = new QGridLayout(fraSynPalletLocation);
        grid->addWidget(makeLabel(fraSynPalletLocation, Translate(QStringLiteral("Warehouse"))), 0, 0);
        grid->addWidget(shared().cboWarehouse, 0, 1);
        shared().cboWarehouse->show();
        grid->setRowStretch(3, 1);

        cboLocation->onDropDown = [this] { cboLocation_DropDown(); };
        cboPallet->onDropDown = [this] { cboPallet_DropDown(); };
        onFocusIn(cboPallet, [this] { cboPallet_GotFocus(); });
        onFocusOut(cboPallet, [this] { cboPallet_LostFocus(); });
        onFocusIn(cboLocation, [this] { cboLocation_GotFocus(); });
    }

    void setUp() override
    {
        showFrame(fraSynPalletLocation);
        emptyCombo(cboPallet);
        emptyCombo(cboLocation);
        const bool merge = selectedTool() == kMerge;
        // Merge: location first, then the pallet to merge to; the correction:
        // the pallet first, then the location kept.
        grid->addWidget(merge ? lblLocation : lblPallet, 1, 0);
        grid->addWidget(merge ? static_cast<QWidget *>(cboLocation) : cboPallet, 1, 1);
        grid->addWidget(merge ? lblPallet : lblLocation, 2, 0);
        grid->addWidget(merge ? static_cast<QWidget *>(cboPallet) : cboLocation, 2, 1);
        if (merge) {
            setUpdateCaption(QStringLiteral("Merge Location Pallets"));
            lblLocation->setText(Translate(QStringLiteral("Location")));
            cboLocation->setToolTip(QStringLiteral("Location"));
            lblPallet->setText(Translate(QStringLiteral("Pallet # to Merge To")));
            cboPallet->setToolTip(QStringLiteral("Pallet Number"));
            cboLocation->setEnabled(true);
            cboPallet->setEnabled(!cboLocation->currentText().trimmed().isEmpty());
        } else {
            setUpdateCaption(QStringLiteral("Pallet Location Correction"));
            lblPallet->setText(Translate(QStringLiteral("Pallet Number")));
            cboPallet->setToolTip(Translate(QStringLiteral("Pallet Number")));
            lblLocation->setText(Translate(QStringLiteral("Location")));
            cboLocation->setToolTip(Translate(QStringLiteral("Stock in Location to be maintain on Pallet.")));
            cboPallet->setEnabled(true);
            cboLocation->setEnabled(!cboPallet->currentText().trimmed().isEmpty());
        }
    }

    void update() override
    {
        if (selectedTool() == kMerge)
            Merge_Pallet_Location();
        else
            Synchronise_Pallet_Location();
    }

private:
    QString pallet() const { return cboPallet->currentText().trimmed(); }
    QString location() const { return cboLocation->currentText().trimmed(); }
    QString warehouse() const { return shared().cboWarehouse->currentText().trimmed(); }

    // Nothing is sent without a client, a pallet and a location (and, for
    // the merge, a warehouse): a blank never stands for all.
    bool fieldsGiven(bool needWarehouse)
    {
        if (codeText().isEmpty()) {
            refuseAt(codeBox(), QStringLiteral("Please specify Client."), QString(), Msg::Critical);
            return false;
        }
        if (needWarehouse && warehouse().isEmpty()) {
            refuseAt(shared().cboWarehouse, QStringLiteral("Please specify Warehouse."), QString(), Msg::Critical);
            return false;
        }
        if (pallet().isEmpty() || location().isEmpty()) {
            refuseAt(pallet().isEmpty() ? static_cast<QWidget *>(cboPallet) : cboLocation, QStringLiteral("Please specify required pallet number and location."), QString(), Msg::Critical);
            return false;
        }
        return true;
    }

    void Merge_Pallet_Location()
    {
        if (!fieldsGiven(true))
            return;
        if (askBox(Translate(QStringLiteral("Consolidate location stock to pallet ")) + pallet() + QStringLiteral("?"),
                   Msg::YesNo | Msg::Question | Msg::DefaultButton2)
            != Msg::Yes)
            return;
        runToolCall(Procedure_Call_Text(QStringLiteral("location_pallet_merge"))
                        .arg(signedOnUserId(), C)
                        .arg(codeText(), C)
                        .arg(warehouse(), C)
                        .arg(location(), C)
                        .arg(pallet(), C)
                        .text());
    }

    void Synchronise_Pallet_Location()
    {
        if (!fieldsGiven(false))
            return;
        runToolCall(Procedure_Call_Text(QStringLiteral("synchronise_pallet_location"))
                        .arg(codeText(), C)
                        .arg(pallet() + Program().Pallet_Check_Suffix, C)
                        .arg(location(), C)
                        .arg(signedOnUserId(), C)
                        .text());
    }

    void cboLocation_DropDown()
    {
        if (selectedTool() != kMerge)
            return;
        if (location().isEmpty()
            && askBox(Translate(QStringLiteral("No filter specified. This will take some time to list. Continue?")),
                      Msg::YesNo | Msg::Question)
                   != Msg::Yes)
            return;
        if (!Popup_Select(QStringLiteral("CLT_LOCATION"), cboLocation, warehouse(), location() + QStringLiteral("%"),
                          codeText()))
            setOnlyItem(cboLocation, QString());
        cboPallet->setEnabled(!location().isEmpty());
    }

    void cboPallet_DropDown()
    {
        Popup_Select_Row(QStringLiteral("PALLET_NUM"), cboPallet, {codeText(), warehouse(), pallet(), location()});
        cboLocation->setEnabled(!pallet().isEmpty());
    }

    void cboPallet_GotFocus()
    {
        if (isSelected() && selectedTool() != kMerge)
            emptyCombo(cboLocation);
    }

    void cboPallet_LostFocus()
    {
        if (!isSelected() || selectedTool() == kMerge || pallet().isEmpty())
            return;
        const QString typed = pallet();
        WaitCursor wait;
        emptyCombo(cboPallet);
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_pallet_available_get"))
                                         .arg(codeText(), C)
                                         .arg(warehouse(), C)
                                         .arg(typed, C)
                                         .text());
        if (!rows || rows->isEmpty()) {
            wait.release();
            Show_Message(QStringLiteral("ERROR! No matching pallet number."), QString(), Msg::Critical);
            return;
        }
        for (int row = 0; row < rows->rowCount(); ++row)
            cboPallet->addItem(rows->text(row, QStringLiteral("Pallet")));
        cboPallet->setCurrentIndex(0);
    }

    void cboLocation_GotFocus()
    {
        if (!isSelected() || selectedTool() == kMerge)
            return;
        if (pallet().isEmpty()) {
            refuseAt(cboPallet, QStringLiteral("Please specify required pallet number."), QString(), Msg::Critical);
            return;
        }
        WaitCursor wait;
        emptyCombo(cboLocation);
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_client_plt_location"))
                                         .arg(codeText(), C)
                                         .arg(pallet() + Program().Pallet_Check_Suffix, C)
                                         .text());
        if (!rows || rows->isEmpty()) {
            wait.release();
            Show_Message(QStringLiteral("ERROR! No Such Pallet."), QString(), Msg::Critical);
        } else {
            for (int row = 0; row < rows->rowCount(); ++row)
                cboLocation->addItem(rows->text(row, QStringLiteral("Location")));
            cboLocation->setCurrentIndex(0);
        }
        cboPallet->setEnabled(!location().isEmpty());
    }

    QGroupBox *fraSynPalletLocation;
    QLabel *lblLocation, *lblPallet;
    LookupCombo *cboLocation, *cboPallet;
    QGridLayout *grid;
};
} // namespace

WMS_REGISTER_UTILITY_TOOL(UtilityPalletLocationTool);

} // namespace wms
