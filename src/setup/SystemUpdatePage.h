#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

class QGroupBox;
class QLineEdit;

namespace wms {

class FlexGrid;
class frmEnhancement;

// The system update tab of the enhancement history screen: each update
// installed, with its program and stored-procedure versions and a remark.
class SystemUpdatePage : public ScreenPage
{
    Q_OBJECT
public:
    explicit SystemUpdatePage(frmEnhancement *form);

    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CPVS"); }
    void showPage() override;
    void saveRecord() override;  // Save_System_Update
    void clearRecord() override; // the update clear
    void printRecord() override; // Print_System_Update_Report in print mode

    void Load_System_Update_List();
    void grdCommon_Click();
    void Save_System_Update();
    void Print_System_Update_Report(bool preview);

private:
    QGroupBox *fraCommon;
    FlexGrid *grdCommon;
    QLineEdit *txtOrderNo, *txtUpdated, *txtExeVersion, *txtSPVersion, *txtUpdateRemark;
    RecordBinding m_update;
};

} // namespace wms
