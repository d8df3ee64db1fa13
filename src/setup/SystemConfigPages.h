#pragma once

#include "setup/SystemConfigPage.h"
#include "core/RecordKey.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// A parameter page (every page key without a page of its own): the page key
// is a parameter group whose codes are parameter types; each type is a code
// list (code, description, one value), and the type "STATE" keeps the states
// of a country.
class SystemConfigParameterPage : public SystemConfigPage
{
    Q_OBJECT
public:
    explicit SystemConfigParameterPage(frmSystemConfig *form);

    Host host() const override { return Host::Parameter; }
    QString toolbarLetters() const override;
    void showPage() override;
    void optionRowChosen(int row) override;
    void rowClicked(int row) override;
    void saveRecord() override;
    void deleteRecord() override;
    void clearRecord() override;
    void getRecord() override;
    void printRecord() override;
    void previewRecord() override;

    void Pick_Parameter_Row();
    bool Get_Parameter_Code();
    void Load_Parameter_Codes(const QString &type);
    void Load_Parameter_List(const QString &type) { Load_Parameter_Codes(type); }
    void Save_Parameter();
    void Load_Country_States();
    void Load_State_List() { Load_Country_States(); }
    void Save_Country_State();
    void cboCountry_DropDown();
    // The value box for a parameter type: label, hint, choices, preselection.
    void Setup_Value_Box(const QString &type);

private:
    void restoreValueChoices();

    QString parameterRead() const;

    int m_codeRow = 0;
    QStringList m_valueChoices;
    int m_valuePreselected = -1;
    // The parameter shown: a save under another code that names a stored
    // parameter of the type asks first.
    RecordKey m_shown;
};

// The CONFIGURATION page: the configuration keys by group.
class SystemConfigKeysPage : public SystemConfigPage
{
    Q_OBJECT
public:
    explicit SystemConfigKeysPage(frmSystemConfig *form);

    Host host() const override { return Host::Parameter; }
    QString toolbarLetters() const override { return QStringLiteral("CS"); }
    void showPage() override;
    void optionRowChosen(int row) override;
    void rowClicked(int row) override;
    void saveRecord() override { Save_Config_Key(); }
    void clearRecord() override;

    void Load_Config_Groups(FlexGrid *grid);
    void Load_Config_Keys(const QString &group);
    void Pick_Config_Key();
    void cboValue_DropDown();
    void Save_Config_Key();

    // The check of a key's value before it is saved: the message that refuses
    // it, or an empty text. bondedPrefix is the "BONDED PREFIX" setting.
    static QString configValueRefusal(const QString &code, const QString &value, const QString &bondedPrefix);

private:
    int m_keyRow = 0;
};

// The WORKDAY page: the working days of each month of a year.
class SystemConfigWorkdayPage : public SystemConfigPage
{
    Q_OBJECT
public:
    explicit SystemConfigWorkdayPage(frmSystemConfig *form);

    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("S"); }
    void showPage() override { Load_Workday_Years(); }
    void saveRecord() override { Save_Workday(); }

    void setupMonthGrid();
    void Load_Workday_Years();
    void cboYear_Click();
    void Load_Workdays();
    bool Create_Workday_Year(const QString &year);
    void grdWorkDay_Click();
    void Save_Workday();

    QGroupBox *fraWorkDay;
    QComboBox *cboYear;
    FlexGrid *grdWorkDay;
    QLineEdit *txtMonth, *txtWorkDay;
};

// The PROCEDURE page: the map from reference codes to the stored procedures
// that feed reports and exports.
class SystemConfigProcedurePage : public SystemConfigPage
{
    Q_OBJECT
public:
    explicit SystemConfigProcedurePage(frmSystemConfig *form);

    QWidget *frame() const override;
    Host host() const override { return Host::Procedure; }
    QString toolbarLetters() const override { return QStringLiteral("CS"); }
    void showPage() override;
    void procedureRowClicked(int row) override;
    void saveRecord() override { Save_Report_Procedure(); }

    void Load_Report_Procedures(const QString &pageCode);
    void Save_Report_Procedure();

    QGroupBox *fraProcedureField;
    QLineEdit *txtRefCode;
    QComboBox *cboSPname;
    QLabel *lblWarning;

private:
    int m_row = 0;
};

// The COMPANY_DATA page: company name, report header, address, tax
// registration and rate, support contact and the program's folders.
class SystemConfigCompanyPage : public SystemConfigPage
{
    Q_OBJECT
public:
    explicit SystemConfigCompanyPage(frmSystemConfig *form);

    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("S"); }
    void showPage() override;
    void saveRecord() override { Save_Company_Info(); }

    void Load_Company_Info();
    void Load_Folder_Paths();
    void cmdUpdateAddress_Click();
    void cmdSupportUpdate_Click();
    // Writes every row of the page in one transaction; true when all were written.
    bool Save_Company_Info();
    // Writes one configuration row; answers the code, a blank, the answer's
    // message and a carriage return (empty without an answer).
    QString SiteInfoUpdate(const QString &code, const QString &description, const QString &value);

    QGroupBox *fraCompany, *fraAddress, *fraGST, *fraSupport, *fraFolder;
    QLineEdit *txtCompany, *txtAddr1, *txtAddr2, *txtAddr3, *txtAddr4, *txtReport;
    QPushButton *cmdUpdateAddress, *cmdSupportUpdate;
    QLineEdit *txtGST_No, *txtTax;
    QLineEdit *txtSupportContact, *txtSupportNumber, *txtSupportEmail;
    QPlainTextEdit *txtPathHelp, *txtPathImage, *txtPathData, *txtPathReport, *txtPathDADARI;

private:
    bool m_lastSiteInfoDone = false;
};

} // namespace wms
