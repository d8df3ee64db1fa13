#pragma once

#include "setup/SystemConfigPage.h"

#include "core/RecordBinding.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace wms {

class FlexGrid;
class LookupCombo;

// The document serials page ("DOC_REF"): the series groups, the serials of the
// chosen group (the screen's fraDocRef) and one serial in its form (fraNumber). The serials are the counters the
// database numbers documents from.
class SysConfigDocRefPage : public SystemConfigPage
{
    Q_OBJECT
public:
    explicit SysConfigDocRefPage(frmSystemConfig *form);

    Host host() const override { return Host::DocRef; }
    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CDS"); }
    void showPage() override;
    void seriesRowClicked(int row) override { Q_UNUSED(row); grdSeries_Click(); }
    void docRefRowClicked(int row) override { Q_UNUSED(row); grdDocRef_Click(); }
    void saveRecord() override { DocRefUpdate(); }
    void deleteRecord() override { Delete_Doc_Serial(); }
    void clearRecord() override { Clear_Doc_Serial(); }

    void DocRefUpdate();
    void Delete_Doc_Serial();
    void Clear_Doc_Serial();
    void Load_Doc_Serials();
    void Document_Type_Changed();
    void Read_Doc_Serial();
    void grdSeries_Click();
    void grdDocRef_Click();
    void cboDocumentType_DropDown();
    void txtPrefix_LostFocus();
    void txtLastNumber_GotFocus();

    // The chosen series group's code.
    QString seriesGroup() const { return m_group; }

private:
    void fillOrderTypes(const QString &documentType);
    bool sendSerial(bool lowerConfirmed);

    FlexGrid *grdSeries;   // the screen's series groups
    FlexGrid *grdDocRef;   // the screen's list: the group's serials
    QLineEdit *txtSeqGroup; // the screen's chosen-group box
    QGroupBox *fraNumber = nullptr;
    LookupCombo *cboDocumentType = nullptr;
    LookupCombo *cboOrderType = nullptr;
    QLineEdit *txtPrefix = nullptr;
    QLineEdit *txtAlpha = nullptr;
    QLineEdit *txtLastNumber = nullptr;
    QLineEdit *txtRefLength = nullptr;
    QPlainTextEdit *txtRemark = nullptr;
    QLineEdit *txtMaker = nullptr;
    QLineEdit *txtLastUpdate = nullptr;
    RecordBinding m_serial; // the serial's fields as "last_number_counter_get" answers them
    QString m_group;
    int m_seriesRow = 0;
    int m_docRefRow = 0;
};

} // namespace wms
