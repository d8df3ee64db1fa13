#pragma once

#include "setup/SystemConfigPage.h"

#include "core/RecordBinding.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace wms {

class FlexGrid;
class LookupCombo;

// The order types page ("ORDER_TYPE"): the order kinds, the types of the
// chosen kind and one type with its class, recurrence and, for receipts, its
// allocation priority.
class SysConfigOrderTypePage : public SystemConfigPage
{
    Q_OBJECT
public:
    explicit SysConfigOrderTypePage(frmSystemConfig *form);

    Host host() const override { return Host::DocRef; }
    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CDS"); }
    void seriesRowClicked(int row) override { Q_UNUSED(row); grdSeries_Click(); }
    void docRefRowClicked(int row) override { Q_UNUSED(row); grdDocRef_Click(); }
    void showPage() override;
    void saveRecord() override { Save_Order_Type(); }
    void deleteRecord() override { Delete_Order_Type(); }
    void clearRecord() override;

    void grdSeries_Click();
    void grdDocRef_Click();
    void Load_Order_Types(const QString &kind);
    void Get_Order_Type(const QString &orderType);
    void Save_Order_Type();
    void Delete_Order_Type();
    void chkRecurring_Click();
    void Clear_Recurrence();

    // The chosen order kind's code.
    QString orderKind() const { return m_kind; }

private:
    // The 23 recurrence boxes: Monday to Sunday, weeks 1 to 4, January to December.
    QList<QCheckBox *> recurrenceBoxes() const;

    FlexGrid *grdSeries;    // the screen's list of kinds
    FlexGrid *grdDocRef;    // the screen's list: the kind's types
    QLineEdit *txtSeqGroup; // the screen's chosen-kind box
    QGroupBox *fraOrderType = nullptr;
    QLineEdit *txtOrderType = nullptr;
    QLineEdit *txtOrderDescription = nullptr;
    LookupCombo *cboOrderClass = nullptr;
    QCheckBox *chkRecurring = nullptr;
    QGroupBox *fraOrderType2 = nullptr;
    QList<QCheckBox *> chkDay;
    QList<QCheckBox *> chkWeek;
    QList<QCheckBox *> chkMonth;
    QGroupBox *fraAllocationSeq = nullptr;
    QLineEdit *txtAllocationSeq = nullptr;
    RecordBinding m_type; // the type's text fields as "lookup_ordertype" answers them
    QString m_kind;
    int m_seriesRow = 0;
    int m_typeRow = 0;
};

} // namespace wms
