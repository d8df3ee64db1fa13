#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabBar;
class QToolButton;

namespace wms {

class LookupCombo;
class FlexGrid;

// The report catalogue set-up: per report type the reports with their
// template, group, output printer and description, their ordered
// parameters, and the user groups that may run them.
class frmReportSetup : public Screen
{
    Q_OBJECT

public:
    explicit frmReportSetup(QWidget *parent = nullptr);
    ~frmReportSetup() override;

    void cmdSave() override;
    void cmdGet() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdHelp() override;
    // Reloads the reports of a type into Grid.
    void LoadReports(const QString &reportType);

    QString Selected_Report_Type;
    QString Template_Folder;
    QString DADARI_Folder;
    int Previous_Report_Row = 0;

    // The handlers of the screen's controls.
    void tabReportType_Click();
    void tabOption_Click();
    void Grid_Click();
    void grdParameter_Click();
    void cmdFileName_Click();
    void cboPrinter_DropDown();
    void cboFlag_Click();
    void cboReportGroup_DropDown();
    // Puts a template path chosen in the file dialog into txtTemplate.
    void useTemplateFile(const QString &path);

protected:
    void Form_Load() override;

private:
    QTabBar *tabReportType;
    QTabBar *tabOption;
    QGroupBox *fraReport;
    QLineEdit *txtReportID;
    QLineEdit *txtReport;
    FlexGrid *Grid;
    QGroupBox *fraDefinition;
    QLineEdit *txtTemplate;
    QToolButton *cmdFileName;
    LookupCombo *cboReportGroup;
    QLineEdit *txtReportDescription;
    QListWidget *lstUserGroup;
    LookupCombo *cboPrinter;
    QGroupBox *fraParameter;
    QComboBox *cboParameter;
    QComboBox *cboFlag;
    QLineEdit *txtFixedValue;
    QLineEdit *txtSeq;
    FlexGrid *grdParameter;
    QLabel *lblNote;
    RecordBinding m_definition;

    void Setup_Report_Grids();
    void Load_Report_Types();
    void Load_Parameter_Codes();
    void Get_Report_Definition(const QString &reportName);
    void Load_Report_Parameters(const QString &reportName);
    void Save_Report_Definition();
    void Save_Report_Parameter();
    void Delete_Report_Definition();
    void Delete_Report_Parameter();
    void Clear_Parameter_Entry();
    QString pageKey() const;
    bool isMakerUser() const;
};

} // namespace wms
