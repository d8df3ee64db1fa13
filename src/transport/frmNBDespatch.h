#pragma once

#include "core/Screen.h"
#include "transport/TripLayer.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;

namespace vesselloading {
// The pallet ID a scan sends: the typed or scanned ID (trimmed, upper case)
// completed with the pallet suffix, as pallets are stored; blank stays blank.
QString palletToSend(const QString &typed);
// A stored pallet ID as the list shows it: without its suffix.
QString palletShown(const QString &stored);
} // namespace vesselloading

// Vessel loading: the header of a scheduled trip, and its pallets loaded on
// to the vessel (">") or unloaded from it ("<") one scan at a time; Process
// hands the loaded trip to the database to close its loading.
class frmNBDespatch : public Screen
{
    Q_OBJECT

public:
    explicit frmNBDespatch(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // The scan direction: ">" loads, "<" unloads.
    QString scanDirection() const;
    void cmdAddMinus_Click();
    void cmdProcess_Click();
    void txtPallet_Enter();

protected:
    void Form_Load() override;

private:
    void Load_Scheduled_Trip();
    void Save_Scheduled_Trip();
    void Load_Trip_Pallets();
    void Scan_Trip_Pallet();
    void setScanDirection(const QString &direction);
    void timeLookup(QLineEdit *box);
    void printManifest(bool preview);

    QGroupBox *fraHeader, *fraClient, *fraDetail;
    QLabel *lblMoveType;
    LookupCombo *cboTripNo, *cboPortFrom, *cboPortTo, *cboVessel, *cboDriver;
    QLineEdit *txtDate, *txtStatus, *txtPaxMax, *txtTimeStart, *txtTimeCompleted, *txtVoyage, *txtPallet, *Text1,
        *Text2;
    QDateEdit *dtpDateStart, *dtpDateCompleted;
    QPushButton *cmdTimeFr, *cmdTimeTo, *cmdAddMinus, *cmdProcess;
    QPlainTextEdit *txtTripRemark;
    FlexGrid *grdPallet;
    trips::TripHeaderControls m_trip; // the trip header shared with the other trip screens
};

} // namespace wms
