#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QTabBar;

namespace wms {

class frmQueryItem;
class LookupCombo;
struct Product_Config_Record;

// The item inquiry's Attribute Qry tab: the client's stock filtered by item
// and attributes (three lists of criteria, the third the report option) and
// the attribute reports.
class QueryItemAttributePage : public ScreenPage
{
    Q_OBJECT
public:
    explicit QueryItemAttributePage(frmQueryItem *shell);

    QWidget *frame() const override;
    // The frame of the list tab in front.
    void showPage() override;
    void getRecord() override;
    // Empties the criteria and removes the choices' selection (their lists stay).
    void clearRecord() override;

    // The code lists of the choices and the report options (the first chosen).
    void loadChoices();
    // The criteria the item's configuration captures are enabled, the others not.
    void enableFor(const Product_Config_Record &config);
    void Get_Attribute_Stock();
    // The report of an option ("STOCK STATUS", "ITEM-LOCATION",
    // "LOCATION-ITEM"; blank: the chosen report option). An option without
    // a template answers "No Report Template Available." and prints nothing.
    // Without criteria (the Stock Detail tab, which shows none) the report
    // covers the item's whole stock, not attribute criteria left on this tab.
    void Print_Attribute_Report(const QString &option, bool withCriteria = true);
    // Every criterion open (no item in the box to say which it captures).
    void enableAll();
    // The call text of the attribute query for the criteria as they stand.
    QString attributeCall() const;

private:
    void tabList_Click();

    frmQueryItem *m_shell;
    QGroupBox *fraAttribute, *fraList1, *fraList2, *fraList3;
    QTabBar *tabList;
    QLineEdit *txtLotNo, *txtBatchNo, *txtExpiry, *txtProdDate, *txtClass, *txtSize;
    QComboBox *cboGrade, *cboPPQpacking, *cboCountry, *cboColor, *cboReport;
    RecordBinding m_criteria; // the attribute criteria, listed once
};

} // namespace wms
