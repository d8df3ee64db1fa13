#pragma once

#include "core/Screen.h"
#include "transport/TripLayer.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// Passenger embarkation and disembarkation: the header of a passenger trip
// and the passengers scanned on to it ("ADD") or off it ("DEL") against the
// capacity of its vessel, with the profile and photo of the passenger
// scanned last. One instance per menu entry; its mode tag gives the
// movement type (EMBARK or DISEMBARK) that its trips and scans carry.
class frmPsgrMove : public Screen
{
    Q_OBJECT

public:
    explicit frmPsgrMove(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // The movement type this instance sends.
    QString movementType() const { return m_movementType; }

    void cmdVoyage_Click();
    void cmdView_Click();
    void Grid_Click();
    // Enter in the passenger number box.
    void Scan_Passenger();
    void Update_Trip_Passenger(const QString &passengerNo, const QString &action);
    void Load_Trip_Passengers();
    void Show_Passenger_Profile();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    int listedPassengers() const;
    void showCapacityColour();
    void setMoveTypeColour(const QColor &colour);

    QLabel *lblMoveType;
    QGroupBox *fraHeader, *fraScan, *fraPassenger;
    LookupCombo *cboTripNo, *cboOrigin, *cboDestination, *cboVessel, *cboDriver;
    QDateEdit *dtpDate;
    QLineEdit *txtDepartureTime, *txtVoyage, *txtPaxMax, *txtStatus, *txtRemark, *txtPassengerNo;
    QLineEdit *txtPsgrName, *txtJobTitle, *txtClientName, *txtPlaceOfWork;
    QPushButton *cmdVoyage, *cmdClose, *cmdView;
    QTabBar *tabScan;
    FlexGrid *Grid;
    QLabel *picImage;

    trips::TripHeaderControls m_header;
    QString m_movementType;
    bool m_speech = false;
    int m_highlightedRow = 0;
};

} // namespace wms
