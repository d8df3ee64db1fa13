#pragma once

#include "core/DocumentLock.h"
#include "core/RecordBinding.h"
#include "core/Screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Material Returns Advice": a client's returns memos (a customer announces
// goods it sends back) with their lines; release, force close and the advice
// report. The procedures decide what a memo in a given status may undergo.
class frmMRA : public Screen
{
    Q_OBJECT

public:
    // The memo shown is released or closed: its boxes are locked, Save and Delete greyed.
    bool memoLocked() const;
    explicit frmMRA(QWidget *parent = nullptr);

    QString Current_Page;

    void cmdSave() override;
    void cmdGet() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override { Print_Report(false); }
    void cmdPreview() override { Print_Report(true); }
    void cmdHelp() override;

    void tabPage_Click();
    void Client_Chosen();
    void Load_MRA_Lines();
    void Load_Customer_Info();
    void Clear_MRA_Header();
    void Save_MRA_Header();
    void Delete_MRA();
    void cboCustomer_LostFocus();
    void cboMRAref_LostFocus();

    void Clear_MRA_Line();
    void Save_MRA_Line();
    void Delete_MRA_Line();
    void Grid_Click();
    void cboItem_LostFocus();

    void cmdRelease_Click();
    void cmdClose_Click();
    void Print_Report(bool preview);

protected:
    void Form_Load() override;

private:
    // The memo's fields, listed once for load, clear and save.
    RecordBinding m_memo;
    // Controls.
    QGroupBox *fraClient, *fraHeader, *fraDetail;
    QTabBar *tabPage;
    LookupCombo *cboClient, *cboMRAref, *cboCustomer, *cboDeliveryNote, *cboDlvr_Code, *cboCustName;
    QLabel *lblStatus, *lblDateEntry;
    QLineEdit *txtDlvr_to, *txtDlvr_Street, *txtDlvr_Bldg, *txtDlvr_Street3, *txtDlvr_Town, *txtDlvr_State,
        *txtDlvr_Country, *txtDlvr_PostCode, *txtContact, *txtPhone;
    QPlainTextEdit *txtInstruction;
    QPushButton *cmdRelease, *cmdClose;
    QLineEdit *txtLineNo, *txtQty, *mskUnitPrice;
    LookupCombo *cboItem, *cboGrade, *cboUOM, *cboCurrency, *cboItemDescr;
    QPlainTextEdit *txtLineRemark;
    FlexGrid *Grid;
    void buildLinePage();
    QString client() const;
    QString reference() const;
    bool m_clientTyped = false;
    bool m_memoFound = false; // the last read found the memo typed
    DocumentLock m_lock;
    void lockMemoShown();
    // A memo number the user may not read: the refusal said when it was
    // typed, and the client and number. It is no new memo's number.
    QString m_memoRefusal;
    QString m_refusedMemo;
    QString memoKey() const;
};

} // namespace wms
