#pragma once

#include "core/Decimal.h"
#include "core/RecordBinding.h"
#include "core/Screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QWidget;

namespace wms {

class FlexGrid;
class LookupCombo;

// "QA Hold": puts a client's stock on quality hold (grade "QA") and releases
// it, a product as a whole or pallet row by pallet row. One instance per mode
// tag: "g_fQAOnhold" holds, "g_fQARelease" releases.
class frmQAMaintain : public Screen
{
    Q_OBJECT

public:
    explicit frmQAMaintain(QWidget *parent = nullptr);

    QString QA_Mode;
    bool Multi_Release = false;
    QString Release_Preselect;
    Decimal Row_Available_Qty;
    QString Row_Location;
    bool Client_Typed = false;

    void cmdClear() override;
    void cmdGet() override;
    void cmdHelp() override;

    void Load_QA_Details();
    void Setup_QA_Grid();
    void Set_QA_Option(const QString &option);
    void cmdOnhold_Click();
    void tabReqKey_Click();
    bool Pallet_Has_Booked_Qty(qint64 recNum);
    void Grid_DblClick();
    void cmdAll_Click();
    void cmdNone_Click();
    void Grid_Click();
    void txtRelQty_LostFocus();
    void cboLocation_LostFocus();
    void cmdSelectedUpdate_Click();
    bool cboClient_Validate();
    bool cboItem_Validate();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QGroupBox *frameHeading, *frameProduct, *frameLocation;
    LookupCombo *cboClient, *cboItem;
    QLineEdit *txtItem, *txtNewQARefNo, *txtNewBlockedRemarks;
    QLabel *lblNewQARefNo, *lblNewBlockedRemarks;
    QRadioButton *optProduct, *optLocation;
    QPushButton *cmdOnhold;
    QLineEdit *txtCurrentGrade, *txtChangedBy, *txtChangedDate, *txtQARefNo, *txtBlockedRemarks;
    QLabel *lblCurrentGrade, *lblChangedBy, *lblChangedDate, *lblQARefNo, *lblBlockedRemarks;
    QTabBar *tabReqKey;
    LookupCombo *cboReqAttribute;
    FlexGrid *Grid;
    QPushButton *cmdAll, *cmdNone;
    QWidget *picReleaseQty;
    QLineEdit *txtRelQty;
    QLabel *lblMoveQty, *lblDestGrade;
    LookupCombo *cboNewGrade;
    QPushButton *cmdSelectedUpdate;
    LookupCombo *cboWarehouse, *cboLocation;

    void ComboList(LookupCombo *box, const QString &columnName, const QString &client, const QString &item);
    bool holdMode() const { return QA_Mode.toUpper() == u"ONHOLD"; }
    int dataRows() const;
    void showHistory(bool visible);
    bool Load_Product_Status();
    void Load_Pallet_List(bool stepsFailed);
    void Run_Product();
    void Run_Pallets();

    // The product's grade and its last hold or release, as shown.
    RecordBinding m_history;
    // The reference and remarks of the new hold or release.
    RecordBinding m_entry;
    bool m_activated = false;
};

} // namespace wms
