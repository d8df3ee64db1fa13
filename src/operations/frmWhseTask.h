#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <QList>
#include <QPair>
#include <QVariant>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class WhseTaskPage;
class WhseTaskReasonPage;

// "Process -Warehouse Tasks": an operator takes a works order (putaway, pick,
// replenishment, transfer, transit or count), closes its tasks one by one or
// confirms it whole, prints it and records value-added services. The sales
// order screen opens its own instances ("(SO)") for the picks of one order.
// The screen is the shell (the works order, the task list, the task's key
// fields and the commands); each tab of the task's attributes is a
// WhseTaskPage that owns its controls and gives its part of the close.
class frmWhseTask : public Screen
{
    Q_OBJECT

public:
    explicit frmWhseTask(QWidget *parent = nullptr);

    // The chosen operator's task types in priority order (movement, name).
    QList<QPair<QString, QString>> Task_Priorities;
    bool Autoprint_WO = false;
    bool Print_Preview = false;
    bool WO_Self_Assign = false;
    bool Has_VA_Services = false;
    bool Outship_Movement_Export = false;
    bool Inship_Movement_Export = false;
    QString WO_Reference;
    QString Shown_WO;      // the works order whose tasks were read last (empty: none)
    QString WO_Refusal;    // why the works order number typed was refused (empty: it was not)
    QString Refused_WO;    // that number
    QString Priorities_Operator; // the operator whose task types Task_Priorities holds
    QString Saved_Status_Text;
    QString SQL_Text;

    void cmdGet() override;
    void cmdClear() override;
    void cmdPrint() override { Print_Sheet(false); }
    void cmdPreview() override { Print_Sheet(true); }

    QString taskName(const QString &movement) const;
    void cboOperator_Click();
    void Clear_Task_Fields();
    void Load_WO_Tasks();
    void Grid_Click();
    void Set_Task_Field_Access();
    void tabAttribute_Click();
    int Count_Pool_Tasks();
    void Auto_Assign_WO();
    void Manual_Assign_WO();
    bool Check_Open_Checkin_Pallets(const QString &client, const QString &receipt);
    bool operatorReady(const QString &op);
    void cboWoNo_DropDown();
    void Print_WO_Document(const QString &templateName, bool preview);
    void Print_Sheet(bool preview);
    bool worksOrderPrintable();
    void cmdPrintLabel_Click();
    void cmdPrtConsolWO_Click();
    void cmdNewPallet_Click();
    // The client of the works order shown.
    QString clientCode() const;
    // The task's value of a column, from the screen's fields or a page's.
    QString field(const QString &column) const;

    // Confirmation.
    void cmdConfirmTask_Click();
    bool Close_Task(const QString &procedureText);
    bool Close_Putaway_Task();
    bool Close_Pick_Task();
    bool Close_Count_Task();
    bool Close_Replenish_Task();
    bool Close_Transfer_Task();
    bool Close_Transit_Task();
    void cmdConfirmALL_Click();
    void Complete_Works_Order(const QString &worksOrder, const QString &client, const QString &movement);
    void Export_WO_Movement(const QString &worksOrder, const QString &client, const QString &movement);
    void Set_VA_Service_Gate(const QString &client);
    void cmdVAService_Click();
    void cmdLocation_Click();
    void cmdLabelUtility_Click();
    void cmdPallet_Click();
    void cmdAlternatePicks_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    RecordBinding m_task; // the task's key fields, by the task list's columns
    // Header.
    QGroupBox *fraWorkOrder;
    LookupCombo *cboOperator, *cboWoNo, *cboTaskType, *cboClient;
    QLineEdit *txtStatus, *txtOrderNo;
    QLabel *lblOrderNo;
    // Task fields.
    QGroupBox *fraTextBoxes, *fraLocation, *fraCommand;
    QLineEdit *txtTaskNo, *txtActivity, *txtItemNo, *txtItem, *txtAssignedPallet, *txtPallet;
    QLineEdit *txtWholeQty, *txtWholeUnit, *txtLooseQty, *txtLooseUnit;
    QLineEdit *txtWarehouse, *txtLocation, *txtArea, *txtCheckDigit;
    LookupCombo *cboGrade;
    QPushButton *cmdNewPallet, *cmdLocation;
    QTabBar *tabAttribute;
    // The attribute tabs' pages, in tab order.
    QList<WhseTaskPage *> m_pages;
    WhseTaskReasonPage *m_reason;
    // Commands.
    QPushButton *cmdPrintLabel, *cmdPrtConsolWO, *cmdLabelUtility, *cmdPallet, *cmdVAService, *cmdAlternatePicks,
        *cmdConfirmTask, *cmdConfirmALL;
    FlexGrid *Grid;


    QString movement() const;
    QString palletWithSuffix() const;
    // The task number and activity as whole numbers; false (after a message)
    // when either is not one, so that nothing is sent.
    bool taskKeyValid(QString &task, QString &activity);
    // A date column of a page as a date argument.
    QVariant fieldDate(const QString &column) const;
    bool closeAndReload();
    bool locationChangeValid();
    void setConfirmAllByLocation();
    void closeIfSoInstance();
};

} // namespace wms
