#pragma once

#include "setup/SystemConfigPage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace wms {

class FlexGrid;

// The pages of the configuration screen that are a list and one record under
// it: task priorities ("TASKS_SETUP"), units of measure ("PRODUCT_UOM") and
// the device registry ("DEVICE_REGISTRY"). The list is the screen's
// `grdProcedure`, laid out by each page for itself.
class SysConfigListPage : public SystemConfigPage
{
    Q_OBJECT
public:
    SysConfigListPage(frmSystemConfig *form, const QString &key, const QString &recordFrame,
                      const QString &recordCaption);

    Host host() const override { return Host::Procedure; }
    QWidget *frame() const override;
    void procedureRowClicked(int row) override { Q_UNUSED(row); grdProcedure_Click(); }
    // A row of the list was clicked.
    virtual void grdProcedure_Click() = 0;

protected:
    // Lays the list out afresh (header row only).
    void layList(const QString &gridKey);

    FlexGrid *grdProcedure;        // the screen's list (in fraProcedure)
    QGroupBox *m_record = nullptr; // the record's frame under the list
    int m_lastRow = 0;
};

class SysConfigTaskPage : public SysConfigListPage
{
    Q_OBJECT
public:
    explicit SysConfigTaskPage(frmSystemConfig *form);

    QString toolbarLetters() const override { return QStringLiteral("CS"); }
    void showPage() override;
    void saveRecord() override { Save_Task_Priority(); }
    void clearRecord() override;
    void grdProcedure_Click() override;

    void Load_Task_Priorities();
    void Save_Task_Priority();

private:
    QLineEdit *txtTaskType = nullptr;
    QLineEdit *txtTaskDescription = nullptr;
    QLineEdit *txtTaskPriority = nullptr;
    QString m_movementType; // of the chosen row
};

class SysConfigUomPage : public SysConfigListPage
{
    Q_OBJECT
public:
    explicit SysConfigUomPage(frmSystemConfig *form);

    QString toolbarLetters() const override { return QStringLiteral("CDS"); }
    void showPage() override;
    void saveRecord() override { Save_Unit_Of_Measure(); }
    void deleteRecord() override { Delete_Unit_Of_Measure(); }
    void clearRecord() override;
    void grdProcedure_Click() override;

    void Load_Units_Of_Measure();
    void Save_Unit_Of_Measure();
    void Delete_Unit_Of_Measure();

private:
    QLineEdit *txtUOMCode = nullptr;
    QLineEdit *txtUOMDescription = nullptr;
    QCheckBox *chkDecimal = nullptr;
};

class SysConfigDevicePage : public SysConfigListPage
{
    Q_OBJECT
public:
    explicit SysConfigDevicePage(frmSystemConfig *form);

    QString toolbarLetters() const override { return QStringLiteral("CDS"); }
    void showPage() override;
    void saveRecord() override { Save_Device(); }
    void deleteRecord() override { Delete_Device(); }
    void clearRecord() override;
    void grdProcedure_Click() override;

    void Load_Devices();
    void Save_Device();
    void Delete_Device();

private:
    QLineEdit *txtDeviceID = nullptr;
    QLineEdit *txtDeviceName = nullptr;
    QLineEdit *txtDeviceType = nullptr;
};

} // namespace wms
