#pragma once

#include "core/Screen.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Data Export Definition": user-defined export definitions (a "VIEW_" data
// source, its export fields in order and up to ten selection criteria, run by
// the manual interface screen) on the Export page, and fixed-position import
// layouts on the Import page, which only the installation's support user
// (configuration "SUPPORT USER ID", asked of the database) can reach.
class frmUDFInterface : public Screen
{
    Q_OBJECT

public:
    explicit frmUDFInterface(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;

    // Export page
    void cboExportOption_Click();
    void cboDataSource_Click();
    void tabOption_Click(int index);
    void grdAvail_Click(int row);
    void grdField_Click(int row);
    void grdField_DblClick(int row);
    void grdSelect_Click(int row);
    void grdSelect_DblClick(int row);
    void cmdUpdate_Click();
    void Save_Export_Definition();

    // Import page
    void tabPage_Click(int index);
    void grdImport_Click(int row);
    void grdImportData_Click(int row);
    void Compute_Sample_Value();
    void Check_Sample_Type();
    void Save_Fixed_Position_Field();

    QString page() const { return m_page; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    // The export definition's lists or texts changed since it was loaded,
    // saved or cleared (stored only by its save).
    bool m_exportEdited = false;
    QTabBar *tabPage;
    QGroupBox *fraExport;
    QGroupBox *fraImport;
    LookupCombo *cboExportOption;
    QLineEdit *txtDescr;
    LookupCombo *cboDataSource;
    QTabBar *tabOption;
    FlexGrid *grdAvail;
    FlexGrid *grdField;
    FlexGrid *grdSelect;
    QLineEdit *txtSelectName;
    QComboBox *cboSelectOperator;
    FlexGrid *grdImport;
    FlexGrid *grdImportData;
    QLineEdit *txtImportID;
    QLineEdit *txtImportDescr;
    QLineEdit *txtSample;
    QLineEdit *txtPos;
    QLineEdit *txtFieldName;
    QLineEdit *txtFieldDescr;
    QLineEdit *txtFieldType;
    QLineEdit *txtFieldFlag;
    QLineEdit *txtStart;
    QLineEdit *txtWidth;
    QLineEdit *txtSampleValue;

    QString m_page = QStringLiteral("EXPORT");
    QString m_addTo = QStringLiteral("SELECT");
    int m_availRow = 0;
    int m_fieldRow = 0;
    int m_selectRow = 0;

    void Load_Data_Sources();
    void Load_Export_Options();
    void Load_Select_Criteria(const QString &name);
    void Load_Export_Fields(const QString &name);
    bool Check_Select_Criteria() const;
    void Load_Fixed_Position_Grid(const QString &mode, FlexGrid *grid, const QString &importId);
    static void removeRow(FlexGrid *grid, int row);
    static int dataRows(const FlexGrid *grid);
};

// The part of a sample record that a fixed-position field takes: `width`
// characters from position `start` (counted from 1), given as typed (the
// number at the text's beginning, rounded half to even); empty when the field
// does not lie within the sample.
QString fixedPositionSample(const QString &sample, const QString &startText, const QString &widthText);

} // namespace wms
