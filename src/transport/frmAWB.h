#pragma once

#include "core/DocumentLock.h"
#include "core/Screen.h"

class QGroupBox;
class QTabBar;

namespace wms {

class LookupCombo;
class Procedure_Call_Text;
class AirWaybillHeaderPage;
class AirWaybillLinesPage;
class AirWaybillChargesPage;
class AirWaybillOthersPage;

// Air waybill entry: the waybill key (airline, country, number) stays on top;
// the tabs show its header, its rating lines, its charges summary and its
// other charges due agent or carrier, each a page. The toolbar's Save, Delete
// and Clear act on the tab in front; Get, Print and Preview on the waybill.
// The transport order screen fills the key boxes (and the client and
// consignee) and calls cmdGet.
class frmAWB : public Screen
{
    Q_OBJECT

public:
    explicit frmAWB(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // The key as typed, trimmed.
    QString airline() const;
    QString country() const;
    // The first box of the waybill's key left empty (airline, country, number).
    QWidget *firstKeyBoxMissing() const;
    QString awbNo() const;
    // The box of the waybill's number (its typed key).
    QWidget *numberBox() const;
    bool hasKey() const;
    // A call of one of the waybill's procedures with the key as its first
    // three arguments.
    Procedure_Call_Text keyCall(const QString &procedure) const;
    QString pageKey() const { return m_pageKey; }
    // The air waybill shown is closed: its boxes are locked, Save and Delete greyed.
    bool waybillLocked() const;
    void chooseTab(const QString &key);

    AirWaybillHeaderPage *headerPage() const { return m_header; }
    AirWaybillLinesPage *linesPage() const { return m_lines; }
    AirWaybillChargesPage *chargesPage() const { return m_charges; }
    AirWaybillOthersPage *othersPage() const { return m_others; }

    void Load_AWB_Header();
    void Delete_AWB();
    void Print_AWB(bool preview);
    void cmdClose_Click();
    void tabOption_Click();
    void cboAirline_DropDown();
    void cboCountry_DropDown();
    void cboAirWaybill_DropDown();

protected:
    void Form_Load() override;

private:
    void clearWaybill();

    QGroupBox *fraAWB;
    LookupCombo *cboAirline, *cboCountry, *cboAirWaybill;
    QTabBar *tabOption;
    AirWaybillHeaderPage *m_header;
    AirWaybillLinesPage *m_lines;
    AirWaybillChargesPage *m_charges;
    AirWaybillOthersPage *m_others;
    QString m_pageKey;
    DocumentLock m_lock;
    void lockWaybillShown();
};

} // namespace wms
