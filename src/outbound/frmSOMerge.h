#pragma once

#include "core/Screen.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class LookupCombo;
class SOMergeDetailPage;
class SOMergePlanPage;

// "Sales Order Merge": a client's shipment plans (sales orders in data entry)
// gathered into one merged order, itself an ordinary sales order. Double
// clicks choose plans (the first one creates the merged order); Save merges
// their open lines into it and offers its release and pick generation;
// Delete reverses the merge; Print prints the merged order. Choices stay
// with the merged order on the server until it is merged or reversed:
// Clear, a client choice and closing send nothing. Giving up the plans
// chosen on this screen is the Deselect button's, after a question.
//
// The shell holds the order header and the tabs: the plan list with the
// master customer and delivery address ("HEADER", SOMergePlanPage) and the
// order lines of the current plan ("PLAN") or of the merged order and its
// chosen plans ("SELECTED"), both on SOMergeDetailPage.
class frmSOMerge : public Screen
{
    Q_OBJECT

public:
    explicit frmSOMerge(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // What the pages read of the header.
    QString client() const;
    QString mergeOrder() const;
    void setMergeOrder(const QString &orderNo);
    // Sends the choice of a plan; false when the server did not take it.
    bool Update_Plan_Selection(const QString &planCustomer, const QString &planOrder, const QString &flag,
                               bool quiet = false);

    void tabPage_Click();
    void cmdDate_Click();
    void cboClient_DropDown();
    void cboMergeOrder_DropDown();
    // Sends "N" for the plans chosen on this screen for the merged order
    // shown, after a question.
    void cmdUnselect_Click();

protected:
    void Form_Load() override;

private:
    void Load_Merged_Order();
    void Load_Shipment_Plans();
    void forgetChosenPlans();
    void Release_Merged_Order();
    void Print_Merged_Order(bool preview);
    void clearHeaderTab();

    QGroupBox *fraSOheader = nullptr;
    LookupCombo *cboClient = nullptr, *cboMergeOrder = nullptr;
    QLineEdit *txtClient = nullptr, *txtStatus = nullptr, *txtDate = nullptr;
    QPushButton *cmdDate = nullptr, *cmdUnselect = nullptr;
    QTabBar *tabPage = nullptr;
    SOMergePlanPage *m_plans = nullptr;
    SOMergeDetailPage *m_details = nullptr;

    bool Client_Typed = false;
    // The plans (customer, order) this screen chose for m_chosenFor and
    // has not given up; a merge or a reversal settles them.
    QList<QStringList> m_chosenHere;
    QString m_chosenFor;
};

} // namespace wms
