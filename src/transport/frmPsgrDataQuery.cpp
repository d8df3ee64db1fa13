/*
 * Opens a modal, read-only dialog on one passenger's record and photo. showProfile, or a screen
 * that opens the form by name, hands over a passenger number under one exchange key, and
 * m_exchange ties that key to the number box. Form_Load then starts a single read that takes its
 * argument from that box, so the number has to be there before the form loads. The answer goes
 * through a second binding, m_profile, into the other boxes, and the photo is looked up last, by
 * the number the database returned.
 */
#include "transport/frmPsgrDataQuery.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "transport/PassengerPhoto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

// Callers open this dialog by its class name as a string, as showProfile does below, so renaming
// the class means changing those strings too.
WMS_REGISTER_FORM(frmPsgrDataQuery);

namespace passenger {
void showProfile(const QString &passengerNo)
{
    // The number is trimmed both for this test and for the hand-over, so a box holding spaces
    // counts as no passenger and " 123 " opens as 123.
    if (passengerNo.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("No Passenger selected"), QString(), Msg::Information);
        return;
    }
    exchangeWithDialog(QStringLiteral("frmPsgrDataQuery"), {{PassengerNo, passengerNo.trimmed()}});
}
} // namespace passenger

frmPsgrDataQuery::frmPsgrDataQuery(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmPsgrDataQuery"));
    setWindowTitle(QStringLiteral("Passenger Profile"));
    setLogsAccess(true);

    auto *fraPassenger = makeFrame(this, QStringLiteral("fraPassenger"));
    auto box = [fraPassenger](const char *name, const QString &tip = {}) {
        auto *b = makeLineEdit(fraPassenger, QString::fromLatin1(name), 0, tip);
        makeReadOnly(b);
        return b;
    };
    txtPsgrNo = box("txtPsgrNo", QStringLiteral("Passenger Code"));
    txtPsgrName = box("txtPsgrName", QStringLiteral("Passenger Name"));
    txtAddress = makeNamed<QPlainTextEdit>(fraPassenger, QStringLiteral("txtAddress"));
    txtAddress->setReadOnly(true);
    txtAddress->setMaximumHeight(70);
    txtCountry = box("txtCountry");
    txtDateOfBirth = box("txtDateOfBirth");
    txtPassportNo = box("txtPassportNo", QStringLiteral("Identification / Passport Number"));
    txtPlaceOfWork = box("txtPlaceOfWork");
    txtRemark = box("txtRemark");
    txtStatus = box("txtStatus");
    txtValidTill = box("txtValidTill");
    txtClient = box("txtClient");
    txtClientName = box("txtClientName");
    txtWorkPermit = box("txtWorkPermit");
    txtJobTitle = box("txtJobTitle");
    picImage = passenger::makePhotoView(this, QStringLiteral("Photo size 3.5 x 4.2 cm"));
    cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));

    auto *fields = new QGridLayout(fraPassenger);
    auto *number = new QHBoxLayout;
    number->addWidget(txtPsgrNo);
    number->addWidget(txtPsgrName, 2);
    auto *client = new QHBoxLayout;
    client->addWidget(txtClient);
    client->addWidget(txtClientName, 2);
    fields->addWidget(new QLabel(QStringLiteral("Passenger")), 0, 0);
    fields->addLayout(number, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Client")), 1, 0);
    fields->addLayout(client, 1, 1, 1, 3);
    addField(fields, 2, 0, QStringLiteral("Address"), txtAddress, 2);
    addField(fields, 3, 0, QStringLiteral("Country"), txtCountry);
    addField(fields, 3, 1, QStringLiteral("Date of Birth"), txtDateOfBirth);
    addField(fields, 4, 0, QStringLiteral("Passport Number"), txtPassportNo);
    addField(fields, 4, 1, QStringLiteral("Work Permit"), txtWorkPermit);
    addField(fields, 5, 0, QStringLiteral("Job Title"), txtJobTitle);
    addField(fields, 5, 1, QStringLiteral("Place of Work"), txtPlaceOfWork);
    addField(fields, 6, 0, QStringLiteral("Status"), txtStatus);
    addField(fields, 6, 1, QStringLiteral("Valid Till"), txtValidTill);
    addField(fields, 7, 0, QStringLiteral("Remarks"), txtRemark, 2);
    auto *body = new QHBoxLayout;
    body->addWidget(fraPassenger, 1);
    body->addWidget(picImage);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto *top = new QVBoxLayout(this);
    top->addLayout(body, 1);
    top->addLayout(buttons);

    // The number has a binding of its own because Load_Passenger_Profile clears m_profile before
    // it reads. Were the number bound there as well, the clear would wipe the argument of the read
    // that follows.
    m_exchange.bind(txtPsgrNo, passenger::PassengerNo);
    m_profile.bind(txtPsgrName, QStringLiteral("passenger_name"))
        .bind(txtAddress, QStringLiteral("address"))
        .bind(txtCountry, QStringLiteral("Country"))
        .bind(txtDateOfBirth, QStringLiteral("date_of_birth"))
        .bind(txtPassportNo, QStringLiteral("passport_no"))
        .bind(txtPlaceOfWork, QStringLiteral("place_of_work"))
        .bind(txtRemark, QStringLiteral("Remark"))
        .bind(txtStatus, QStringLiteral("Status"))
        .bind(txtValidTill, QStringLiteral("valid_till"))
        .bind(txtClient, QStringLiteral("Client"))
        .bind(txtClientName, QStringLiteral("client_name"))
        .bind(txtWorkPermit, QStringLiteral("work_permit"))
        .bind(txtJobTitle, QStringLiteral("job_title"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { accept(); });
}

void frmPsgrDataQuery::Form_Load()
{
    Load_Passenger_Profile();
}

void frmPsgrDataQuery::Load_Passenger_Profile()
{
    // Clearing comes before the read, so each early return below leaves the number alone on the
    // form, with no fields or photo of a passenger loaded earlier.
    m_profile.clear();
    picImage->clear();
    const auto rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("passenger_data_get")).arg(txtPsgrNo->text(), TypeCode::C));
    // A read that failed and a read that found nobody end the same way here: blank boxes and no
    // message from this method.
    if (!rows || rows->isEmpty())
        return;
    // The number is replaced by the database's own spelling of it, and the photo lookup below
    // works from that spelling, not from what the caller passed.
    txtPsgrNo->setText(rows->text(0, u"passenger_no"));
    m_profile.load(*rows);
    passenger::showPhoto(picImage, txtPsgrNo->text());
}

} // namespace wms

#include "moc_frmPsgrDataQuery.cpp"
