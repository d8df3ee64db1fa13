#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include <QStringList>

class QGroupBox;
class QLineEdit;

namespace wms {

class FlexGrid;
class LookupCombo;
class ResultSet;
class frmSOMerge;

// The merge screen's "HEADER" tab: the master customer, the delivery
// address and the plan list, whose double clicks choose plans.
class SOMergePlanPage : public ScreenPage
{
    Q_OBJECT

public:
    explicit SOMergePlanPage(frmSOMerge *shell, QWidget *parentWidget);

    QWidget *frame() const override;
    // Lays the plan list out.
    void showPage() override;
    void clearRecord() override;

    // Fills the plan list for the client and merged order and colours it.
    void Load_Shipment_Plans();
    void grdPlan_DblClick();
    // The plan list's back colour of a plan by its line count and the lines
    // the stock covers (invalid: left as it is).
    static QColor planColour(const QString &lineCount, const QString &linesInStock);

    QString customer() const;
    // The plans listed: customer and order of each row, top to bottom.
    QList<QStringList> listedPlans() const;
    // The current plan row's customer and order (empty without a plan).
    QStringList currentPlan() const;
    // The merged order's customer and delivery address from its header.
    void loadOrderHeader(const ResultSet &order);
    // The merge call's values after the merged order: customer, delivery
    // code, the eight address lines, contact and telephone.
    QStringList mergeValues() const;

private:
    void cboCustomer_DropDown();
    void cboDlvr_Code_DropDown();
    void Load_Customer_Delivery(const QString &deliveryCode);
    void takeCustomer(const QString &customer);

    frmSOMerge *m_shell;
    QGroupBox *fraHeader = nullptr;
    LookupCombo *cboCustomer = nullptr, *cboDlvr_Code = nullptr;
    QLineEdit *txtCustomer = nullptr, *txtDlvr_to = nullptr, *txtDlvr_Street = nullptr, *txtDlvr_Bldg = nullptr,
              *txtDlvr_Street3 = nullptr, *txtDlvr_Town = nullptr, *txtDlvr_State = nullptr,
              *txtDlvr_Country = nullptr, *txtDlvr_PostCode = nullptr, *txtContact = nullptr, *txtPhone = nullptr;
    FlexGrid *grdPlan = nullptr;
    RecordBinding m_address; // the delivery address as the order header answers it
    RecordBinding m_cleared; // what Clear empties
};

// The merge screen's order lines: those of the current plan ("PLAN") or
// those of the merged order and its chosen plans ("SELECTED").
class SOMergeDetailPage : public ScreenPage
{
    Q_OBJECT

public:
    SOMergeDetailPage(frmSOMerge *shell, QWidget *parentWidget);

    QWidget *frame() const override;
    // Lays the line list out.
    void showPage() override;
    // Shows the lines of this plan (customer, order; none for an empty plan).
    void Load_Plan_Details(const QStringList &plan);
    void Load_Selected_Details();
    void clearRows();

private:
    frmSOMerge *m_shell;
    QGroupBox *fraDetail = nullptr;
    FlexGrid *grdDetail = nullptr;
};

} // namespace wms
