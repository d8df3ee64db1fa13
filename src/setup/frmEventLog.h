#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class EventCodePage;

// The complaints screen: a client's complaints ("events") with their status
// from "DATA ENTRY" through "WAITING" to "CLOSED", one complaint in entry, and
// the client's event and resolution codes (EventCodePage).
class frmEventLog : public Screen
{
    Q_OBJECT

public:
    explicit frmEventLog(QWidget *parent = nullptr);
    ~frmEventLog() override;

    void cmdGet() override;
    void cmdSave() override;
    void cmdClear() override;
    void cmdDelete() override;

    // Fills a combo box with the client's codes of one type ("COMPLAINT" or
    // "RESOLUTION"); a failed read leaves it empty.
    static void Load_ComplaintList(QComboBox *box, const QString &client, const QString &codeType);

    void tabPage_Click();
    void Get_Complaint(const QString &client, const QString &reference, const QString &statusFilter);
    void clearEntry();
    // True when the database stored the complaint.
    bool Save_Complaint();
    void cmdRelease_Click();
    void cmdActioned_Click();
    void cmdAmend_Click();
    void grdHistory_Click();
    void cboClient_Click();
    // Refills the event and resolution code lists of the entry page.
    void Load_Entry_Code_Lists();

    QString client() const;
    QString currentPage() const { return Current_Page; }
    EventCodePage *codePage() const { return m_codePage; }

protected:
    void Form_Load() override;

private:
    void buildLayout();
    void Setup_History_Grid();
    void Reload_History();
    void Apply_Frame_Rule();
    // Sets the status, saves, and on a refusal shows the status stored.
    void Change_Status(const QString &status);
    QString Stored_Status();

    QString Current_Page;
    int Selected_Row = 0;

    QTabBar *tabPage;
    LookupCombo *cboClient;
    QLineEdit *txtClient;
    QGroupBox *fraHistory, *fraEntry, *fraComplaint, *fraResolution;
    FlexGrid *grdHistory;
    QComboBox *cboRequiredStatus;
    QLineEdit *txtReference, *txtDocRef, *txtComplaintPerson, *txtStatus, *txtComplaint, *txtResolution;
    QDateEdit *txtDate;
    LookupCombo *cboComplaint, *cboResolution;
    QPlainTextEdit *txtComplaintDetail, *txtResolutionDetail;
    QPushButton *cmdAmend, *cmdRelease, *cmdActioned;
    RecordBinding m_complaint; // the complaint's text fields, as get_complaint answers them
    EventCodePage *m_codePage;
};

} // namespace wms
