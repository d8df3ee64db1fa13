#pragma once

#include "core/ScreenPage.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QTabBar;

namespace wms {

class FlexGrid;
class frmEventLog;

// The code setup page of the complaints screen: a client's event codes
// ("COMPLAINT") and resolution codes ("RESOLUTION"), each with a description
// and up to three categories.
class EventCodePage : public ScreenPage
{
    Q_OBJECT
public:
    explicit EventCodePage(frmEventLog *form);

    QWidget *frame() const override;
    void getRecord() override;  // Get_Complaint_Code
    void saveRecord() override; // Save_Complaint_Code
    void deleteRecord() override; // Delete_Complaint_Code
    void clearRecord() override;

    void Setup_Code_Grid();
    void tabCodeType_Click();
    void Load_Code_Grid();
    void grdCode_Click();
    // The client box changed: the code list always, the grid when the page is in front.
    void clientChanged(bool pageInFront);
    QString codeType() const { return Code_Type; }

private:
    // "Invalid Client." or "Invalid Code." (client first); true when both are given.
    bool keysGiven() const;
    void reloadCodeList();

    frmEventLog *m_form;
    QString Code_Type;
    int m_lastRow = 0;
    QGroupBox *fraCode;
    QTabBar *tabCodeType;
    FlexGrid *grdCode;
    QComboBox *cboCode, *cboCategory1, *cboCategory2, *cboCategory3;
    QLineEdit *txtCode;
};

} // namespace wms
