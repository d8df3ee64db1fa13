#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include <QVariant>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class LookupCombo;
class ResultSet;
class frmWhseTask;
struct Product_Config_Record;

// A typed number as the workstation writes it, exact: no thousands
// separators, no trailing zeros.
QString taskNumberText(const QString &text);

// One tab of the task screen's attributes ("PG1", "PG2", "REASON"). The page
// owns its controls and lists them once: the task's fields as the task list
// answers them, and what the operator enters for the close. The screen (the
// shell: the works order, the task list, the commands) reads both by column
// for its close calls and hands the page the task it loads.
class WhseTaskPage : public ScreenPage
{
    Q_OBJECT
public:
    WhseTaskPage(frmWhseTask *form, const QString &key);

    QWidget *frame() const override;
    // The value of a column the page shows or takes; empty when it has none.
    virtual QString value(const QString &column) const;
    // The column's date box as a date argument (null when no date); a column
    // the page lacks is no date.
    QVariant dateValue(const QString &column) const;
    virtual bool hasColumn(const QString &column) const;

    // Once, when the screen loads: the choices the page offers.
    virtual void formLoad() {}
    // The works order's task type was read (its name, as the operator's
    // priorities call it).
    virtual void taskTypeChosen(const QString &taskName) { Q_UNUSED(taskName); }
    // Another task is shown: what was entered for the last one goes.
    void newTask() const;
    // The task's row of the task list.
    virtual void loadTask(const ResultSet &rows);
    // Everything the page shows goes.
    void clearRecord() override;
    // The attributes are open while counting (what was found is recorded);
    // otherwise the product's configuration opens what the close takes.
    virtual void setAccess(bool counting, const Product_Config_Record &config, const QString &movement);
    // False (after a message) when a field holds what the close cannot send.
    virtual bool valid() const { return true; }

protected:
    frmWhseTask *m_form;
    QGroupBox *m_frame = nullptr;
    RecordBinding m_task;    // the task's fields, by the task list's columns
    RecordBinding m_entries; // the operator's entries for the close
};

// "PG1": owner, dates, batch, lot and supplier, and the serial numbers.
class WhseTaskGroup1Page : public WhseTaskPage
{
    Q_OBJECT
public:
    WhseTaskGroup1Page(frmWhseTask *form, QWidget *frameParent);

    bool hasColumn(const QString &column) const override;
    QString value(const QString &column) const override;
    void taskTypeChosen(const QString &taskName) override;
    void loadTask(const ResultSet &rows) override;
    void clearRecord() override;
    void setAccess(bool counting, const Product_Config_Record &config, const QString &movement) override;
    bool valid() const override;
    void cmdSerial_Click();

private:
    LookupCombo *cboOwner, *cboSupplier;
    QLineEdit *txtExpiry, *txtBatch, *txtProd, *txtLot, *txtReceipt;
    QPushButton *cmdSerial;
};

// "PG2": catch weight, class, size, colour and measures (and the prepack
// quantity, not shown).
class WhseTaskGroup2Page : public WhseTaskPage
{
    Q_OBJECT
public:
    WhseTaskGroup2Page(frmWhseTask *form, QWidget *frameParent);

    void clearRecord() override;
    void setAccess(bool counting, const Product_Config_Record &config, const QString &movement) override;

private:
    QLineEdit *txtCatchWeight, *txtClass, *txtSize, *txtColor, *txtWeight, *txtWidth, *txtHeight, *txtDepth;
    QGroupBox *fraPage3;
    QLineEdit *txtPPQty;
    LookupCombo *cboPPQUom;
};

// "REASON": the reason for a variance, a remark, damaged and lost quantities.
class WhseTaskReasonPage : public WhseTaskPage
{
    Q_OBJECT
public:
    WhseTaskReasonPage(frmWhseTask *form, QWidget *frameParent);

    void formLoad() override;
    // The reason box takes the focus (a variance needs a reason).
    void focusReason() const;

private:
    LookupCombo *cboReason;
    QLineEdit *txtRemark, *txtDmgdQty, *txtLostQty;
};

} // namespace wms
