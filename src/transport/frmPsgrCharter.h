#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"
#include "transport/TripLayer.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class CharterLinesPage;
class LookupCombo;

// Charter entry: a client's chartered trip (movement type CHARTERED) with its
// header on the Header tab and its passengers and goods on the PAX and GOODS
// tabs. The shell keeps the top area, the header and the trip's life cycle
// (save, cancellation under a second user's authorisation, close and reopen,
// manifest); the lines page serves both line tabs.
class frmPsgrCharter : public Screen
{
    Q_OBJECT

public:
    explicit frmPsgrCharter(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdDelete() override;
    void cmdGet() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdSave() override;

    // The key of the tab in front: "HEADER", "PAX" or "GOODS".
    QString tabKey() const { return m_tabKey; }
    QString tripNo() const;
    QString status() const;
    CharterLinesPage *linesPage() const { return m_lines; }

    void tabPage_Click();
    void cboClient_DropDown();

protected:
    void Form_Load() override;

private:
    void Load_Charter_Trip();
    void Save_Charter_Trip();
    void Cancel_Charter_Trip();
    void Load_Client_Address(const QString &client, bool withContact = true);
    void Print_Charter_Manifest(bool preview);
    void clearHeader();

    QLabel *lblMoveType;
    QGroupBox *fraClient, *fraHeader;
    LookupCombo *cboTripNo, *cboClient, *cboVessel, *cboDriver, *cboTripType2, *cboPortFrom, *cboPortTo, *cboBillUnit;
    QLineEdit *txtDate, *txtStatus, *txtClientName, *txtVoyage, *txtPaxMax, *txtTimeStart, *txtTimeCompleted,
        *txtState, *txtCountry, *txtPostCode, *txtContactPerson, *txtPhone;
    QPlainTextEdit *txtAddress, *txtTripRemark;
    QDateEdit *dtpDateStart, *dtpDateCompleted;
    QPushButton *cmdClose;
    QTabBar *tabPage;
    CharterLinesPage *m_lines;
    trips::TripHeaderControls m_trip; // the trip header shared with the other trip screens
    RecordBinding m_header;           // the charter's own header fields, listed once

    QString m_tabKey = QStringLiteral("HEADER");
    bool m_clientTyped = false;
};

} // namespace wms
