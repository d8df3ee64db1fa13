#pragma once

#include "core/ScreenPage.h"

#include <QString>

class QGroupBox;
class QLineEdit;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmStockMaintain;

// Stock maintenance from location to location (mode g_fLoc2Loc): the stock of
// one location, a quantity of a row moved to another location by a double click.
class LocationMovePage : public ScreenPage
{
    Q_OBJECT
public:
    explicit LocationMovePage(frmStockMaintain *form);

    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CVP"); }
    void clearRecord() override;
    void printRecord() override { printReport(false); }

    void formLoad();
    void printReport(bool preview);
    // The warehouses start at the current warehouse.
    void setMode();

    void cboLocationTo_Chosen();
    void grdFrom_Click();
    void grdFrom_DblClick();
    bool UpdateStockRelocation();

private:
    // Fills one of the two lists with the stock of a location.
    void LoadLocationStock(FlexGrid *grid, const QString &warehouse, const QString &location, const QString &client);

    frmStockMaintain *const m_form;
    QGroupBox *fraLoc2Loc;
    LookupCombo *cboClientID, *cboWhseFrom, *cboLocationFrom, *cboWhseTo, *cboLocationTo;
    // The document reference the moves go under (drawn at the first move).
    LookupCombo *cboDocRef;
    QLineEdit *txtMoveQty, *txtDocRef;
    FlexGrid *grdFrom, *grdTo;
    bool m_clientTyped = false;
    int m_lastFromRow = 0;
};

} // namespace wms
