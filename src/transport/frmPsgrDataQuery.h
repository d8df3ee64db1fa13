#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wms {

namespace passenger {
// The exchange key of the profile: the passenger number handed over.
inline const QString PassengerNo = QStringLiteral("passenger_no");
// Opens the profile of a passenger modally (the screens that hold a
// passenger number call this, or open "frmPsgrDataQuery" by form name with
// the key above); a blank number shows "No Passenger selected" instead.
void showProfile(const QString &passengerNo);
} // namespace passenger

// A passenger's record with the client and the photo, for reading only. The
// passenger is read by number within the clients of the user's group: one of
// another client shows as not found (the number alone, no photo).
class frmPsgrDataQuery : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmPsgrDataQuery(QWidget *parent = nullptr);

    const RecordBinding &exchangeBinding() const override { return m_exchange; }

    void Load_Passenger_Profile();

protected:
    void Form_Load() override;

private:
    QLineEdit *txtPsgrNo, *txtPsgrName, *txtCountry, *txtDateOfBirth, *txtPassportNo, *txtPlaceOfWork,
        *txtRemark, *txtStatus, *txtValidTill, *txtClient, *txtClientName, *txtWorkPermit, *txtJobTitle;
    QPlainTextEdit *txtAddress;
    QLabel *picImage;
    QPushButton *cmdOK;
    RecordBinding m_exchange; // the passenger number
    RecordBinding m_profile;  // every box but the number
};

} // namespace wms
