#pragma once

#include "core/Decimal.h"
#include "core/DocumentLock.h"
#include "core/RecordBinding.h"
#include "core/Screen.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Manage - Stock Count Entry": records what was counted at a location during
// the client's waiting stocktake or cycle count, line by line, and adds the
// pallets found there.
class frmStockCount : public Screen
{
    Q_OBJECT

public:
    explicit frmStockCount(QWidget *parent = nullptr);

    QString Count_Type;
    bool Stock_Cycle_Mode = false;
    bool Client_Changed = false;

    void cmdClear() override;
    // Empties the count line fields (Clear's steps, also run by the client,
    // aisle, location and count line choices); the focus stays.
    void clearCountLine();
    void cmdGet() override { Load_Count_Lines(); }
    void cmdSave() override;

    void cboClient_LostFocus();
    void Load_Stocktake_Ref(bool sayNone = true);
    void cboStockTake_DropDown();
    void stockTakeChosen(const QString &picked);
    void Load_Aisle_Grid();
    void grdAisle_Click();
    void Load_Location_Grid(const QString &aisle);
    void grdLocation_Click();
    void Load_Count_Lines();
    void Grid_Click();
    void Show_Count_Line();
    void Lock_Count_Line_Fields();
    void Enable_Count_Line_Attributes();
    void cboItem_LostFocus();
    void txtCountQty_Change();
    // The counted quantity less the system quantity, exactly.
    Decimal countVariance() const;
    void CountUpdate();
    void tabPage_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    LookupCombo *cboClient, *cboStockTake, *cboWarehouse, *cboLocation;
    QCheckBox *chkVariance;
    FlexGrid *grdAisle, *grdLocation, *Grid;
    QGroupBox *fraCountEntry;
    QTabBar *tabPage;
    QGroupBox *fraAttributes0, *fraAttributes1;
    QLineEdit *txtLineNo, *txtPallet, *txtDescription, *txtCountQty, *txtLot, *txtBatch, *txtExpiry, *txtProdDate;
    QLineEdit *txtSize, *txtColor, *txtClass, *txtSystemQty, *txtVariance, *txtCountNo;
    LookupCombo *cboItem, *cboGrade, *cboUOM, *cboOwner;
    QPlainTextEdit *txtRemark;

    QString varianceFlag() const;
    // The aisles of the count (grid STOCK_COUNT_AISLE) or an aisle's locations (STOCK_COUNT_LOC).
    QString countPlacesCall(const QString &grid, const QString &aisle) const;
    // savedRow: the row of the line saved; 0 for a line added.
    void showSavedCount(const QString &recNum, int savedRow);
    static int countRowOf(FlexGrid *grid, int column, const QString &text);
    static int selectCountRow(FlexGrid *grid, int column, const QString &text);
    // A count no longer WAITING (posted, closed, cancelled) takes no count
    // line: its line boxes show locked and Save is greyed.
    void Lock_Ended_Count();
    bool m_countOpen = true;
    // The current client's count read as the screen opens: no count in
    // progress is said only when the user asks (a client typed, a list).
    bool m_opening = false;
    QString m_clientRead; // the client whose count was read last
    DocumentLock m_lock;
    QString m_menuText;
    RecordBinding m_line;
    int m_aisleRow = 0, m_locationRow = 0, m_gridRow = 0;
};

} // namespace wms
