/*
 * Runs the charter entry screen: a trip header with its client on one tab, and passenger and goods
 * lines on two others. m_tabKey, set by tabPage_Click, decides where the toolbar goes: the header
 * methods here, or the CharterLinesPage in m_lines. Header data passes through two helpers, m_trip
 * for the boxes shared with other trip screens and m_header for the charter's own fields, and both
 * are read together into one Trip_Header on saving. The client's address is not part of that
 * record; it is fetched from the client master. Form_Load has to select the tab before anything
 * else runs.
 */
#include "transport/frmPsgrCharter.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/UnsavedEdits.h"
#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "session/AuthoriserClass.h"
#include "transport/CharterLinesPage.h"
#include "transport/TripLayer.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmPsgrCharter);

namespace {
using TypeCode::C;
// The tab key that means the header page. The code tests for this one alone, so any other key, now
// PAX or GOODS, is treated as a lines page and left to m_lines.
const QString Header = QStringLiteral("HEADER");

} // namespace

// Creates the controls and layouts first, then hands the pointers to m_trip and m_header, and
// connects signals last, so that building the tabs and boxes sets off none of the handlers below.
frmPsgrCharter::frmPsgrCharter(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmPsgrCharter"));
    setWindowTitle(QStringLiteral("Charter Entry"));
    setToolbarLetters(QStringLiteral("CDGPVS"));

    lblMoveType = makeLabel(this, QString(), QStringLiteral("lblMoveType"));
    fraClient = makeFrame(this, QStringLiteral("fraClient"));
    cboTripNo = makeCombo(fraClient, QStringLiteral("cboTripNo"));
    upperCaseTyping(cboTripNo);
    txtDate = makeLineEdit(fraClient, QStringLiteral("txtDate"));
    txtStatus = makeLineEdit(fraClient, QStringLiteral("txtStatus"));
    for (QLineEdit *box : {txtDate, txtStatus}) {
        makeReadOnly(box);
        // Keeps the two display boxes out of the tab order, so the keyboard goes from the trip
        // number straight on to the page.
        box->setFocusPolicy(Qt::NoFocus);
    }
    auto *key = new QHBoxLayout(fraClient);
    auto *keyGrid = new QGridLayout;
    addField(keyGrid, 0, 0, QStringLiteral("Trip Number"), cboTripNo);
    addField(keyGrid, 0, 1, QStringLiteral("Date"), txtDate);
    addField(keyGrid, 0, 2, QStringLiteral("Status"), txtStatus);
    key->addLayout(keyGrid);
    tabPage = makeTabs(this, QStringLiteral("tabPage"),
                       {{QStringLiteral("Header"), Header},
                        {QStringLiteral("PAX"), QStringLiteral("PAX")},
                        {QStringLiteral("GOODS"), QStringLiteral("GOODS")}});

    fraHeader = makeFrame(this, QStringLiteral("fraHeader"));
    cboClient = makeCombo(fraHeader, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    txtClientName = makeLineEdit(fraHeader, QStringLiteral("txtClientName"));
    cboVessel = makeCombo(fraHeader, QStringLiteral("cboVessel"));
    txtVoyage = makeLineEdit(fraHeader, QStringLiteral("txtVoyage"));
    txtPaxMax = makeLineEdit(fraHeader, QStringLiteral("txtPaxMax"), 0, QStringLiteral("Maximum Pax Allowed"));
    txtAddress = makeNamed<QPlainTextEdit>(fraHeader, QStringLiteral("txtAddress"));
    // Filled from the client master by Load_Client_Address and not read when saving, so typing
    // here would be lost.
    txtAddress->setReadOnly(true);
    cboDriver = makeCombo(fraHeader, QStringLiteral("cboDriver"));
    cboTripType2 = makeCombo(fraHeader, QStringLiteral("cboTripType2"));
    cboPortFrom = makeCombo(fraHeader, QStringLiteral("cboPortFrom"));
    cboPortTo = makeCombo(fraHeader, QStringLiteral("cboPortTo"));
    dtpDateStart = makeDateBox(fraHeader, QStringLiteral("dtpDateStart"), true);
    // Blank for a trip not completed.
    dtpDateCompleted = makeDateBox(fraHeader, QStringLiteral("dtpDateCompleted"), true);
    txtTimeStart = makeLineEdit(fraHeader, QStringLiteral("txtTimeStart"), 20);
    txtTimeCompleted = makeLineEdit(fraHeader, QStringLiteral("txtTimeCompleted"), 20);
    txtState = makeLineEdit(fraHeader, QStringLiteral("txtState"), 0, QStringLiteral("State / Province"));
    txtCountry = makeLineEdit(fraHeader, QStringLiteral("txtCountry"), 0, QStringLiteral("Country"));
    txtPostCode = makeLineEdit(fraHeader, QStringLiteral("txtPostCode"), 0, QStringLiteral("Post Code"));
    txtContactPerson = makeLineEdit(fraHeader, QStringLiteral("txtContactPerson"), 60);
    txtPhone = makeLineEdit(fraHeader, QStringLiteral("txtPhone"), 30);
    cboBillUnit = makeCombo(fraHeader, QStringLiteral("cboBillUnit"));
    txtTripRemark = makeNamed<QPlainTextEdit>(fraHeader, QStringLiteral("txtTripRemark"));
    limitTextLength(txtTripRemark, 200);
    cmdClose = makeButton(fraHeader, QStringLiteral("cmdClose"), QStringLiteral("CLOSE"));
    for (QLineEdit *box : {txtClientName, txtPaxMax, txtState, txtCountry, txtPostCode})
        makeReadOnly(box);

    auto *h = new QGridLayout(fraHeader);
    auto *client = new QWidget(fraHeader);
    auto *clientRow = new QHBoxLayout(client);
    clientRow->setContentsMargins(0, 0, 0, 0);
    clientRow->addWidget(cboClient);
    clientRow->addWidget(txtClientName, 1);
    addField(h, 0, 0, QStringLiteral("Client"), client, 2);
    addField(h, 0, 2, QStringLiteral("Vessel Deployed"), cboVessel);
    addField(h, 1, 0, QStringLiteral("Address"), txtAddress, 2);
    addField(h, 1, 2, QStringLiteral("Voyage"), txtVoyage);
    addField(h, 2, 0, QStringLiteral("State"), txtState);
    addField(h, 2, 1, QStringLiteral("Country"), txtCountry);
    addField(h, 2, 2, QStringLiteral("Pax Max"), txtPaxMax);
    addField(h, 3, 0, QStringLiteral("Postal Code"), txtPostCode);
    addField(h, 3, 1, QStringLiteral("Person In Charge"), txtContactPerson);
    addField(h, 3, 2, QStringLiteral("Captain"), cboDriver);
    addField(h, 4, 0, QStringLiteral("Contact Number"), txtPhone);
    addField(h, 4, 1, QStringLiteral("Cargoes Disposition"), cboTripType2);
    addField(h, 4, 2, QStringLiteral("Charge Unit"), cboBillUnit);
    addField(h, 5, 0, QStringLiteral("Port From"), cboPortFrom);
    addField(h, 5, 1, QStringLiteral("Start Date"), dtpDateStart);
    addField(h, 5, 2, QStringLiteral("Start Time"), txtTimeStart);
    addField(h, 6, 0, QStringLiteral("Port To"), cboPortTo);
    addField(h, 6, 1, QStringLiteral("Completed Date"), dtpDateCompleted);
    addField(h, 6, 2, QStringLiteral("Completed Time"), txtTimeCompleted);
    addField(h, 7, 0, QStringLiteral("Remarks"), txtTripRemark, 2);
    h->addWidget(cmdClose, 7, 5);

    // The lines page brings its own frame, which is placed in the same column as fraHeader further
    // down. tabPage_Click shows one of the two at a time, so they share the space.
    m_lines = new CharterLinesPage(this, this);

    auto *top = new QVBoxLayout(this);
    auto *topRow = new QHBoxLayout;
    topRow->addWidget(lblMoveType);
    topRow->addWidget(fraClient, 1);
    top->addLayout(topRow);
    top->addWidget(tabPage);
    top->addWidget(fraHeader, 1);
    top->addWidget(m_lines->frame(), 1);

    // m_trip works on these controls through plain pointers, while Qt parents own them. Unlike the
    // vessel loading screen, a close button is handed over too, and this class connects no click
    // of its own to cmdClose.
    m_trip.tripNo = cboTripNo;
    m_trip.tripDate = dtpDateStart;
    m_trip.tripTime = txtTimeStart;
    m_trip.origin = cboPortFrom;
    m_trip.destination = cboPortTo;
    m_trip.vessel = cboVessel;
    m_trip.voyage = txtVoyage;
    m_trip.driver = cboDriver;
    m_trip.remark = txtTripRemark;
    m_trip.paxMax = txtPaxMax;
    m_trip.status = txtStatus;
    m_trip.closeButton = cmdClose;
    m_trip.createDate = txtDate;
    m_trip.completeDate = dtpDateCompleted;
    m_trip.completeTime = txtTimeCompleted;
    m_trip.wire(this, trips::kChartered, [this] { Load_Charter_Trip(); }, true);
    // The charter's own header fields.
    m_header.bind(cboClient, QStringLiteral("Client"))
        .bind(txtContactPerson, QStringLiteral("contact_person"))
        .bind(txtPhone, QStringLiteral("Phone"))
        .bind(cboTripType2, QStringLiteral("trip_type2"))
        .bind(cboBillUnit, QStringLiteral("bill_unit"));

    // Connected after the tabs were added, so the first tab's selection does not reach
    // tabPage_Click; Form_Load makes that first call itself.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    // Fires for text set by code as well as for typing. That is why the methods that fill the box
    // put m_clientTyped back to false afterwards.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { m_clientTyped = true; });
    showTypedClientName(cboClient, txtClientName);
    clientLookupBox(cboClient);
    // Assigned after clientLookupBox, so this handler is the one that stands: opening the list
    // must also fetch the address of the client.
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    cboTripType2->onDropDown = [this] { Select_Parameter(QStringLiteral("TRIP_TYPE"), cboTripType2); };
    cboBillUnit->onDropDown = [this] { Select_Parameter(QStringLiteral("TRIP_CHARGE"), cboBillUnit); };
}

// tabPage_Click has to come first: it sets m_tabKey, which cmdClear reads to decide whether the
// header is cleared. In the other order the first clear could pass the header by.
void frmPsgrCharter::Form_Load()
{
    tabPage_Click();
    cmdClear();
    setTag(lblMoveType, trips::kChartered);
    lblMoveType->setText(Translate(trips::kChartered));
}

QString frmPsgrCharter::tripNo() const
{
    return cboTripNo->currentText();
}

QString frmPsgrCharter::status() const
{
    return txtStatus->text();
}

// ---- toolbar ----

void frmPsgrCharter::cmdClear()
{
    if (m_tabKey == Header)
        clearHeader();
    m_lines->clearRecord();
}

void frmPsgrCharter::cmdDelete()
{
    // Tested before the tabs are told apart, so a closed trip loses neither itself nor any of its
    // lines. The test uses the status on screen, not a fresh read.
    if (trips::isClosed(txtStatus->text())) {
        Show_Message(QStringLiteral("Trip have been Closed"), QString(), Msg::Critical);
        return;
    }
    if (m_tabKey == Header)
        Cancel_Charter_Trip();
    else
        m_lines->deleteRecord();
    cmdClear();
}

// On the header tab this reads the trip; on the other tabs it reads the list of lines and leaves
// the header as it stands.
void frmPsgrCharter::cmdGet()
{
    if (m_tabKey == Header)
        Load_Charter_Trip();
    else
        m_lines->loadList();
}

void frmPsgrCharter::cmdSave()
{
    if (m_tabKey == Header)
        Save_Charter_Trip();
    else
        m_lines->saveRecord();
}

void frmPsgrCharter::cmdPrint()
{
    Print_Charter_Manifest(false);
}

void frmPsgrCharter::cmdPreview()
{
    Print_Charter_Manifest(true);
}

// ---- tabs ----

void frmPsgrCharter::tabPage_Click()
{
    m_tabKey = currentTabKey(tabPage);
    const bool header = m_tabKey == Header;
    fraHeader->setVisible(header);
    // The trip number can be changed on the header tab only. On the lines tabs it is locked, so
    // the lines on screen cannot end up beside another trip's number.
    fraClient->setEnabled(header);
    m_lines->frame()->setVisible(!header);
    if (!header)
        m_lines->showPage();
}

// ---- trip header ----

void frmPsgrCharter::clearHeader()
{
    // The helpers clear first, since the date boxes set below are also in m_trip's hands and
    // today's date must be written last. The client name and address boxes belong to neither
    // helper, so they are emptied by hand.
    m_trip.clear();
    m_header.clear();
    txtDate->setText(shortDateText(QDate::currentDate()));
    dtpDateCompleted->setDate(QDate::currentDate());
    for (QLineEdit *box : {txtTimeStart, txtTimeCompleted, txtClientName, txtState, txtCountry, txtPostCode})
        box->clear();
    txtAddress->clear();
}

// Also runs as the callback given to m_trip.wire. The trip is read before any box changes, so a
// missing one, or a No to the question about edits, returns with nothing of it shown.
void frmPsgrCharter::Load_Charter_Trip()
{
    const auto trip = trips::readTripHeader(tripNo());
    if (!trip) {
        // Clears header and lines directly instead of calling cmdClear, whose effect depends on
        // the selected tab.
        documentNotFound(cboTripNo, QStringLiteral("Trip"), [this] {
            clearHeader();
            m_lines->clearRecord();
        });
        return;
    }
    // A trip found over edits asks first: No shows nothing of it.
    if (!foundKeyMayShow(cboTripNo))
        return;
    m_trip.show(*trip);
    setOnlyItem(cboClient, trip->client);
    txtClientName->clear();
    if (!trip->client.trimmed().isEmpty()) {
        // The trip keeps its own contact; the client master gives the address.
        Load_Client_Address(trip->client, false);
        txtClientName->setText(Get_Client_Field(trip->client, QStringLiteral("client_name")));
    }
    // "Client" is left out of the list because setOnlyItem has already put it in its box above.
    m_header.setValues({{QStringLiteral("contact_person"), trip->contactPerson},
                        {QStringLiteral("Phone"), trip->phone},
                        {QStringLiteral("trip_type2"), trip->tripType2},
                        {QStringLiteral("bill_unit"), trip->billUnit}});
    // Has to stay behind setOnlyItem, whose change of text may have raised the flag. Left raised,
    // the next opening of the client list would search for the loaded code instead of offering the
    // full list.
    m_clientTyped = false;
}

void frmPsgrCharter::Save_Charter_Trip()
{
    // m_trip gives the shared part of the record and the charter's own fields are added to it.
    // Address, state, country and post code are not sent, as they are read from the client master
    // on each load.
    trips::Trip_Header trip = m_trip.entered(trips::kChartered);
    trip.client = m_header.text(QStringLiteral("Client"));
    trip.contactPerson = m_header.text(QStringLiteral("contact_person"));
    trip.phone = m_header.text(QStringLiteral("Phone"));
    trip.tripType2 = m_header.text(QStringLiteral("trip_type2"));
    trip.billUnit = m_header.text(QStringLiteral("bill_unit"));
    const Result_Protocol answer = trips::saveTripHeader(trip, true);
    // The number in the database's answer goes into the key box, so the lines tabs and printing
    // refer to the saved trip. If no answer came, the box keeps what was typed.
    if (answer.answered)
        setControlText(cboTripNo, answer.text(u"trip_no"));
}

// Works in three steps that each can end it: a blank trip number does so silently, a refused
// authorisation with a message, and a call without an answer before anything is read from it.
void frmPsgrCharter::Cancel_Charter_Trip()
{
    if (tripNo().trimmed().isEmpty())
        return;
    AuthoriserClass authoriser;
    if (!authoriser.Authorised(QStringLiteral("Delete Trip?"), QStringLiteral("Y"), QString())) {
        Show_Message(QStringLiteral("Deletion not processed."), QString(), Msg::Critical);
        return;
    }
    // The procedure takes the authorisation given on this connection and
    // records the authoriser with the cancellation.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("trip_master_cancel")).arg(signedOnUserId(), C).arg(tripNo(), C)));
    if (!answer.answered)
        return;
    if (answer.SQLstatus >= 0)
        txtStatus->setText(answer.text(u"Status"));
    answer.show(true);
}

void frmPsgrCharter::Print_Charter_Manifest(bool preview)
{
    trips::printTripManifest(tripNo(), preview);
}

// ---- client ----

void frmPsgrCharter::cboClient_DropDown()
{
    // Text the user typed narrows the search; text put there by a load or an earlier choice does
    // not. After typing "AB" the list opens on "AB", but with a loaded client "AB01" it opens
    // unfiltered, so another client can be picked.
    QString search = m_clientTyped ? cboClient->currentText() : QString();
    Select_Client(cboClient, search, QStringLiteral("CODE"), txtClientName, false);
    // Reset after the selection, because a chosen client changes the box's text and so raises the
    // flag again.
    m_clientTyped = false;
    // Reads the box and not the result of the selection, so closing the list without a choice
    // fetches the address of the client already there.
    Load_Client_Address(cboClient->currentText());
}

void frmPsgrCharter::Load_Client_Address(const QString &client, bool withContact)
{
    if (client.trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_client")).arg(client, C));
    // A failed query and a client without a row are handled alike. The null test must stay in
    // front, as rows is dereferenced right after it.
    if (!rows || rows->isEmpty()) {
        // A client not found shows no address of the client before.
        txtAddress->clear();
        for (QLineEdit *box : {txtState, txtCountry, txtPostCode})
            box->clear();
        if (withContact) {
            txtContactPerson->clear();
            txtPhone->clear();
        }
        return;
    }
    const QString crlf = QStringLiteral("\r\n");
    // Always makes four lines in a fixed order. A part that is empty leaves its line blank instead
    // of moving the next one up, so the town stays on the fourth line.
    txtAddress->setPlainText(rows->text(0, u"Street") + crlf + rows->text(0, u"Building") + crlf
                             + rows->text(0, u"Street3") + crlf + rows->text(0, u"Town"));
    txtState->setText(rows->text(0, u"State"));
    txtCountry->setText(rows->text(0, u"Country"));
    txtPostCode->setText(rows->text(0, u"post_code"));
    // True takes the client master's contact over into the trip's boxes, replacing what was there;
    // a trip being loaded passes false to keep its own.
    if (withContact) {
        txtContactPerson->setText(rows->text(0, u"contact_person"));
        txtPhone->setText(rows->text(0, u"Phone"));
    }
}

} // namespace wms

#include "moc_frmPsgrCharter.cpp"
