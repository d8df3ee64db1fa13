#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace wms {

// "system_report_get" answers one shape for the report menu, the parameters
// and a report's record: its first five columns (col_1 to col_5) are the
// grids', the others the record a screen reads when a row is chosen.
inline constexpr int kCatalogueGridColumns = 5;

class FlexGrid;

// The reports menu: the report groups the user's group may see, their
// reports, and up to fifteen parameter rows of the chosen report built from
// the catalogue; the report is previewed, printed or e-mailed as a PDF.
class frmReport : public Screen
{
    Q_OBJECT

public:
    static constexpr int MaxParameters = 15;

    explicit frmReport(QWidget *parent = nullptr);
    ~frmReport() override;

    void cmdClear() override;
    void cmdEmail() override;
    void cmdPreview() override;
    void cmdPrint() override;
    void cmdHelp() override;

    // Rows loaded for the chosen report (set only when a report's rows load).
    int Param_Count = 0;
    QString Report_Group;

    // The group and report clicks, as the grids' clicks run them.
    void groupClick();
    void reportClick();
    void paramButtonClick(int index);
    void printerClick();
    // The export behind the e-mail: true when the PDF exists afterwards.
    bool Export_Report_Pdf();
    // Where that PDF goes: the data folder's Export folder and the report name.
    QString exportPdfPath() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Controls, by their given names.
    FlexGrid *grdReportGroup;
    FlexGrid *Grid;
    QGroupBox *fraReport;
    QLineEdit *txtReportName;
    QLabel *txtDescription;
    QLineEdit *txtTemplateName;
    QLabel *lblReportCaption;
    QLabel *lblTemplateCaption;
    std::array<QLabel *, MaxParameters> lblParam{};
    std::array<QLineEdit *, MaxParameters> txtParam{};
    std::array<QToolButton *, MaxParameters> cmdParam{};
    QGroupBox *fraPrinter;
    QLineEdit *txtPrinter;
    QToolButton *cmdPrinter;

    void Load_Report_Groups();
    void Clear_Parameters();
    bool Validate_Parameters();
    void Run_Selected_Report(bool preview);
    QString parameterValue(int row) const; // one form for printing and export
    QString userValue(int row) const;

    RecordBinding m_report;
    int m_groupRow = 0;
    int m_reportRow = 0;
};

} // namespace wms
