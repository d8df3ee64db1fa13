#pragma once

#include "core/Screen.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Query Location": what lies in a warehouse location (mode tag
// "g_fQueryLocation") or where a pallet is and what it holds
// ("g_fQueryPallet"), each mode one instance opened from its menu entry.
// Status or History of a location or pallet chosen by warehouse, aisle and
// list (or typed or looked up), and the location reports.
//
// Opening with preset values (the utilisation dashboard): open the form by
// name with the mode tag "g_fQueryLocation", put the warehouse into the
// control "cboWarehouse" and the location into "cboPltLoc", then call its
// "cmdGet" (callFormCommand): the screen answers with the query of its
// selected option, at once when it has been activated, else at its first
// activation.
class frmQueryPltLoc : public Screen
{
    Q_OBJECT

public:
    explicit frmQueryPltLoc(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdPrint() override;
    void cmdPreview() override;

    void LocHistoryReport(bool preview);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    bool locationMode() const;
    bool palletMode() const;
    QString warehouse() const;
    QString pltLoc() const;

    void LoadAisles();
    void LoadAisleLocations(const QString &aisle);
    void LoadAislePallets(const QString &aisle);
    void ShowOptionFrames(const QString &optionKey);
    void SetupResultGrid();
    void ClearQuery();
    void QueryLocStatus();
    void QueryLocHistory();
    void QueryPltStatus();
    void QueryPltHistory();
    void LocStatusReport(bool preview);
    QString reportPallet() const;
    // False, after saying what is missing, for a report without its location
    // (history) or pallet.
    bool reportKeyGiven();
    void runReport(bool preview);

    void cboWarehouse_DropDown();
    void cboWarehouse_LostFocus();
    void cboPltLoc_DropDown();
    void tabOption_Click();
    void tabSort_Click();
    void tabUsage_Click();
    void grdAisle_Click();
    void grdPltLoc_Click();
    int resultRows() const;

    LookupCombo *cboWarehouse, *cboPltLoc;
    QLabel *lblPltLoc, *lblStartDate, *lblEndDate;
    QTabBar *tabOption, *tabSort, *tabStatus, *tabUsage;
    QGroupBox *fraSort, *fraStatus, *FrameHistory;
    QDateEdit *DTPickerStartDate, *DTPickerEndDate;
    FlexGrid *grdAisle, *grdPltLoc, *Grid;

    QString m_mode;
    QString m_optionKey;
    QString m_sortKey;
    QString m_usageKey;
    QString m_aisleWarehouse; // the warehouse the aisle grid and list were loaded for
    int m_aisleRow = 0;
    int m_listRow = 0;
    bool m_firstActivation = true;
};

} // namespace wms
