#pragma once

#include "core/Decimal.h"
#include "core/ScreenPage.h"

#include <QString>

class QEvent;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class frmDeliveryOrder;

// The despatch screen's "Repacking" page: the picked lines of the chosen
// sales order, moving a quantity or whole cartons to another pallet, and
// unpicking by line, pallet or order. The screen's client, customer and
// chosen order are its shell's.
class DespatchRepackPage : public ScreenPage
{
    Q_OBJECT

public:
    explicit DespatchRepackPage(frmDeliveryOrder *shell);

    QWidget *frame() const override;
    // The chosen order's picked lines again, with the move fields emptied.
    void getRecord() override;
    // Carries out the repacking option in front.
    void saveRecord() override;
    void clearRecord() override;

    void Load_Picked_List();
    void setupGrid();
    void emptyList();
    // Unpicking (every option but the reconfiguring) is for users of the set level.
    void allowUnpicking(bool allowed);

    // Event handlers (public for the tests).
    void tabPickedOption_Click();
    void grdSOPicked_Click();
    void cmdNewPallet_Click();
    void cmdRepackCarton_Click();
    void txtRepackQty_GotFocus();
    void txtRepackQty_LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Repack_Picked_Line();
    void Cancel_Picked_Lines();
    void Cancel_Picked_Pallet();
    void Cancel_Picked_Order();
    void showAnswer(const QString &call);

    frmDeliveryOrder *m_shell;
    QGroupBox *fraRepack = nullptr, *fraSourcePallet = nullptr, *fraReconfigure = nullptr;
    QTabBar *tabPickedOption = nullptr;
    FlexGrid *grdSOPicked = nullptr;
    QLineEdit *txtSourcePallet = nullptr, *txtSelectedItem = nullptr, *txtRepackUOM = nullptr,
              *txtDestPallet = nullptr, *txtRepackQty = nullptr;
    QPushButton *cmdNewPallet = nullptr, *cmdRepackCarton = nullptr;
    int Picked_Row = 0;
    Decimal Source_Qty;
};

} // namespace wms
