/*
 * Keeps the passengers of one client: a list filtered by the first character of the name on the
 * left, and the chosen passenger's record with the photo on the right. Changing the client or the
 * tab reads the list again, and a click on a row reads the full record into the boxes through
 * m_record. The status, the address id and the photo are outside that binding, so loading,
 * clearing and saving each deal with them separately. A save or delete clears the record and
 * refreshes the list, but the client and the valid-till date stay for the next entry.
 */
#include "transport/frmPsgrRegistry.h"

#include "core/ControlState.h"
#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/PageTabFocus.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "transport/PassengerPhoto.h"
#include "transport/frmAddress.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmPsgrRegistry);

namespace {
using TypeCode::C;
using TypeCode::DATE;
using TypeCode::N;

const QString kAll = QStringLiteral("ALL");

// "All", then a tab per letter and per digit, each keyed by its character:
// the key, never the caption, is the list's filter.
QList<std::pair<QString, QString>> initialTabs()
{
    // The tabs come to 37: All at index 0, A to Z at 1 to 26 and the digits at 27 to 36. cmdSave
    // relies on All being at index 0.
    QList<std::pair<QString, QString>> tabs{{QStringLiteral("All"), kAll}};
    for (char c = 'A'; c <= 'Z'; ++c)
        tabs.append({QString(QChar(c)), QString(QChar(c))});
    for (char c = '0'; c <= '9'; ++c)
        tabs.append({QString(QChar(c)), QString(QChar(c))});
    return tabs;
}

// A date box: typed, or chosen through its button.
QPushButton *dateButton(QWidget *parent, const QString &name, QLineEdit *box)
{
    auto *button = makeButton(parent, name, QStringLiteral("..."));
    describeButton(button, QStringLiteral("Calendar"));
    // The box is the context of the connection, so the connection ends with the box it writes to.
    // The calendar opens on the date typed so far, and closing it without a choice leaves the text
    // as it was.
    QObject::connect(button, &QPushButton::clicked, box, [box] {
        if (const auto date = Popup_Date(boxDate(box->text())))
            box->setText(shortDateText(*date));
    });
    return button;
}
} // namespace

namespace registry {
// Gives the tab a name is listed under: " lee" gives L and "7 Seas" gives 7, while a blank name or
// one starting with an accented letter or a sign gives ALL.
QString tabKeyForName(const QString &name)
{
    const QString initial = name.trimmed().left(1).toUpper();
    // The size is tested first because a blank name has no character to look at, and because
    // upper-casing can turn one letter into two.
    if (initial.size() == 1 && ((initial[0] >= u'A' && initial[0] <= u'Z') || (initial[0] >= u'0' && initial[0] <= u'9')))
        return initial;
    return kAll;
}

// Half a year ahead, counted in calendar months: 31 August gives 28 or 29 February.
QDate defaultValidTill(const QDate &today)
{
    return today.addMonths(6); // the last day of the month when the day does not exist
}
} // namespace registry

frmPsgrRegistry::frmPsgrRegistry(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmPsgrRegistry"));
    setWindowTitle(QStringLiteral("Passegers Registry"));
    setToolbarLetters(QStringLiteral("CDPVS"));

    cboClient = makeCombo(this, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    txtClientName = makeLineEdit(this, QStringLiteral("txtClientName"));
    makeReadOnly(txtClientName);
    tabSelect = makeTabs(this, QStringLiteral("tabSelect"), initialTabs());
    tabSelect->setExpanding(false);
    tabSelect->setUsesScrollButtons(true);
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));

    auto *fraPassenger = makeFrame(this, QStringLiteral("fraPassenger"));
    txtPsgrNo = makeLineEdit(fraPassenger, QStringLiteral("txtPsgrNo"), 20, QStringLiteral("Passenger Number - Leave for NEW"));
    upperCaseTyping(txtPsgrNo);
    txtPsgrName = makeLineEdit(fraPassenger, QStringLiteral("txtPsgrName"), 60, QStringLiteral("Passenger Name"));
    lblAddress = makeLabel(fraPassenger, QStringLiteral(" Address "), QStringLiteral("lblAddress"));
    lblAddress->setCursor(Qt::PointingHandCursor);
    lblAddress->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    txtAddress = makeNamed<QPlainTextEdit>(fraPassenger, QStringLiteral("txtAddress"));
    // Tab moves on to the next box here, as in the single-line boxes, and does not type a tab into
    // the address.
    txtAddress->setTabChangesFocus(true);
    txtAddress->setMaximumHeight(80);
    // The multi-line boxes get their limit through a separate call, where the single-line ones
    // take it as they are made.
    limitTextLength(txtAddress, 512);
    txtCountry = makeLineEdit(fraPassenger, QStringLiteral("txtCountry"), 20);
    upperCaseTyping(txtCountry);
    dtpDateOfBirth = makeLineEdit(fraPassenger, QStringLiteral("dtpDateOfBirth"), 20);
    cmdDateOfBirth = dateButton(fraPassenger, QStringLiteral("cmdDateOfBirth"), dtpDateOfBirth);
    txtPassportNo = makeLineEdit(fraPassenger, QStringLiteral("txtPassportNo"), 30, QStringLiteral("Identification / Passport Number"));
    txtWorkPermit = makeLineEdit(fraPassenger, QStringLiteral("txtWorkPermit"), 30);
    cboJobTitle = makeCombo(fraPassenger, QStringLiteral("cboJobTitle"));
    cboWorkPlace = makeCombo(fraPassenger, QStringLiteral("cboWorkPlace"));
    upperCaseTyping(cboJobTitle);
    upperCaseTyping(cboWorkPlace);
    cboStatus = makeCombo(fraPassenger, QStringLiteral("cboStatus"), false);
    dtpValidTill = makeLineEdit(fraPassenger, QStringLiteral("dtpValidTill"), 20,
                                QStringLiteral("Pass Validity Date is NOT reset on NEW for user convenient"));
    cmdValidTill = dateButton(fraPassenger, QStringLiteral("cmdValidTill"), dtpValidTill);
    txtRemark = makeNamed<QPlainTextEdit>(fraPassenger, QStringLiteral("txtRemark"));
    txtRemark->setTabChangesFocus(true);
    txtRemark->setMaximumHeight(80);
    limitTextLength(txtRemark, 255);
    picImage = passenger::makePhotoView(this, QString());

    auto *head = new QGridLayout;
    addField(head, 0, 0, QStringLiteral("Client"), cboClient);
    addField(head, 0, 1, QStringLiteral("Client Name"), txtClientName, 2);
    auto *fields = new QGridLayout(fraPassenger);
    addField(fields, 0, 0, QStringLiteral("Passenger"), txtPsgrNo);
    fields->addWidget(txtPsgrName, 0, 2, 1, 2);
    fields->addWidget(lblAddress, 1, 0);
    fields->addWidget(txtAddress, 1, 1, 1, 3);
    addField(fields, 2, 0, QStringLiteral("Country"), txtCountry);
    addField(fields, 2, 1, QStringLiteral("Date of Birth"), withButton(dtpDateOfBirth, cmdDateOfBirth));
    addField(fields, 3, 0, QStringLiteral("Passport Number"), txtPassportNo);
    addField(fields, 3, 1, QStringLiteral("Work Permit"), txtWorkPermit);
    addField(fields, 4, 0, QStringLiteral("Job Title"), cboJobTitle);
    addField(fields, 4, 1, QStringLiteral("Site of Work"), cboWorkPlace);
    addField(fields, 5, 0, QStringLiteral("Status"), cboStatus);
    addField(fields, 5, 1, QStringLiteral("Valid Till"), withButton(dtpValidTill, cmdValidTill));
    addField(fields, 6, 0, QStringLiteral("Remarks"), txtRemark, 2);
    auto *fraPhoto = makeFrame(this, QStringLiteral("fraPhoto"), QStringLiteral("Photograph"));
    (new QVBoxLayout(fraPhoto))->addWidget(picImage);
    auto *record = new QHBoxLayout;
    record->addWidget(fraPassenger, 1);
    record->addWidget(fraPhoto);
    auto *right = new QVBoxLayout;
    right->addLayout(record);
    right->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(Grid, 1);
    body->addLayout(right, 2);
    auto *top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(tabSelect);
    top->addLayout(body, 1);

    // A field listed here is loaded by Grid_Click and emptied by cmdClear without further code,
    // but cmdSave names its boxes one by one, so a new field has to be added there too. The status
    // and the address id are set by hand in both of the first two methods.
    m_record.bind(txtPsgrNo, QStringLiteral("passenger_no"))
        .bind(txtPsgrName, QStringLiteral("passenger_name"))
        .bind(txtAddress, QStringLiteral("address"))
        .bind(txtCountry, QStringLiteral("Country"))
        .bind(dtpDateOfBirth, QStringLiteral("date_of_birth"))
        .bind(txtPassportNo, QStringLiteral("passport_no"))
        .bind(txtWorkPermit, QStringLiteral("work_permit"))
        .bind(cboJobTitle, QStringLiteral("job_title"))
        .bind(cboWorkPlace, QStringLiteral("place_of_work"))
        .bind(dtpValidTill, QStringLiteral("valid_till"))
        .bind(txtRemark, QStringLiteral("Remark"));

    // textEdited fires when the user types and not when code sets the text, so a client filled in
    // by the program does not count as a search.
    connect(cboClient->lineEdit(), &QLineEdit::textEdited, this, [this] { m_clientTyped = true; });
    clientLookupBox(cboClient);
    // Passengers are a client's, each keyed by its number.
    markKeyBox(cboClient);
    markKeyBox(txtPsgrNo);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // A client typed shows its name and its passengers as a chosen one does.
    showTypedClientName(cboClient, txtClientName, [this] { Load_Passenger_List(); });
    // This also fires when code changes the tab, and cmdSave counts on that to refresh the list.
    // Setting the tab that is already in front fires nothing.
    connect(tabSelect, &QTabBar::currentChanged, this, [this] { Load_Passenger_List(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
    onClick(lblAddress, [this] { lblAddress_Click(); });
    cboJobTitle->onDropDown = [this] { Select_Parameter(QStringLiteral("JOB_TITLE"), cboJobTitle); };
    cboWorkPlace->onDropDown = [this] { Select_Parameter(QStringLiteral("PLACE_OF_WORK"), cboWorkPlace); };
}

// The order matters at the end: the status list and the valid-till date must be in place before
// cmdClear, which selects the first status and carries the date over. The list is read last, and
// only if there is a default client.
void frmPsgrRegistry::Form_Load()
{
    Setup_Gridbox(QStringLiteral("PSGR_REGISTRY"), 0, Grid);
    Default_Current_Client(cboClient, txtClientName);
    // The default client was not typed, so the first drop-down starts with a blank search.
    m_clientTyped = false;
    for (const char *status : {"ACTIVE", "INACTIVE", "BLOCKED"})
        cboStatus->addItem(QString::fromLatin1(status));
    dtpValidTill->setText(shortDateText(registry::defaultValidTill(QDate::currentDate())));
    picImage->setToolTip(passenger::photoRuleTip());
    cmdClear();
    if (!client().isEmpty())
        Load_Passenger_List();
}

QString frmPsgrRegistry::client() const
{
    return cboClient->currentText().trimmed();
}

void frmPsgrRegistry::cboClient_DropDown()
{
    // Text the user typed becomes the search. For a client already chosen the search is blank;
    // otherwise its own code would narrow the list it is to be changed from.
    QString search = m_clientTyped ? cboClient->currentText() : QString();
    m_clientTyped = false;
    Select_Client(cboClient, search, QStringLiteral("CODE"));
    // With no client in the box after the selection, the name and the list are left as they are.
    if (client().isEmpty())
        return;
    txtClientName->setText(Get_Client_Field(client(), QStringLiteral("client_name")));
    Load_Passenger_List();
}

void frmPsgrRegistry::Load_Passenger_List()
{
    // Emptied before anything can return, so no passenger of the former client or tab stays in
    // view when the client is blank or the read is refused.
    Grid->setRows(1);
    m_lastRow = 0;
    if (client().isEmpty())
        return;
    // The same procedure serves the list and the single record. Here the number is null and the
    // tab's key is the filter; Grid_Click sends a number and a null filter.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("passenger_master_get"))
                                                                      .arg(client(), C)
                                                                      .arg(QVariant(), C)
                                                                      .arg(currentTabKey(tabSelect), C)));
    if (answer.answered && answer.SQLstatus < 0) {
        answer.show();
        return;
    }
    for (int row = 0; row < answer.rows.rowCount(); ++row)
        Grid->AddItem(answer.text(u"passenger_no", row) + u'\t' + answer.text(u"passenger_name", row));
    // The heading is fixed only once a passenger stands below it.
    if (Grid->Rows() > 1)
        Grid->setFixedRows(1);
}

void frmPsgrRegistry::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    // Row 0 is the heading, which holds no passenger number to read.
    if (m_lastRow < 1)
        return;
    const QString number = Grid->TextMatrix(m_lastRow, 0);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("passenger_master_get"))
                                                                      .arg(client(), C)
                                                                      .arg(number, C)
                                                                      .arg(QVariant(), C)));
    // Both returns here come before any box is touched, so a failed or refused read leaves the
    // former record whole and never mixes two passengers.
    if (!answer.answered)
        return;
    if (answer.SQLstatus < 0) {
        answer.show();
        return;
    }
    m_record.load(answer.rows);
    // The address id has no box of its own. It travels in the tag of the address box, from here to
    // the address dialog and back to the database with cmdSave.
    setTag(txtAddress, answer.text(u"address_id"));
    // A status that is not in the list selects nothing, so the status of the passenger shown
    // before does not seem to belong to this one.
    if (!Find_In_List(answer.text(u"Status"), cboStatus))
        cboStatus->setCurrentIndex(-1);
    // Follows the load because both calls use what it brought: the photo goes by the number box,
    // the caption by the address id.
    passenger::showPhoto(picImage, txtPsgrNo->text());
    showAddressCaption();
}

void frmPsgrRegistry::showAddressCaption()
{
    // Puts the address id into the link's caption, so an id of 12 reads as Address - 12. The
    // translated word is looked up again each time and not taken from the label, which may already
    // carry an id.
    lblAddress->setText(Translate(QStringLiteral(" Address ")) + QStringLiteral(" - ") + Tag(txtAddress)
                        + QStringLiteral(" "));
}

void frmPsgrRegistry::lblAddress_Click()
{
    // The link does nothing until a passenger name is entered.
    if (txtPsgrName->text().trimmed().isEmpty())
        return;
    const auto answer = exchangeWithDialog(QStringLiteral("frmAddress"),
                                           {{address::AddressId, Tag(txtAddress)},
                                            {address::PassengerNo, txtPsgrNo->text().trimmed()}});
    // No answer means the dialog was left without a choice, and the address stays as it was.
    // Otherwise the text and the id are replaced together, because cmdSave sends both and they
    // must describe the same address.
    if (answer) {
        txtAddress->setPlainText(answer->value(address::Address));
        setTag(txtAddress, answer->value(address::AddressId));
    }
    showAddressCaption();
}

// A blank date passes, since neither date is required here. The check stops at the first wrong
// box, so the user gets one message and the cursor goes to the box it is about.
bool frmPsgrRegistry::datesValid()
{
    for (QLineEdit *box : {dtpDateOfBirth, dtpValidTill}) {
        if (!box->text().trimmed().isEmpty() && !boxDate(box->text()).isValid()) {
            refuseAt(box, QStringLiteral("Specified Date invalid."), box->text(), Msg::Critical);
            return false;
        }
    }
    return true;
}

void frmPsgrRegistry::cmdSave()
{
    if (!datesValid())
        return;
    // The order of the arguments is that of the procedure's parameters, and most of them are text,
    // so a swapped pair would go unnoticed by the compiler. The passenger number is sent even when
    // blank, which the tip of its box gives as the way to enter a new passenger.
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("passenger_master_update"))
                       .arg(client(), C)
                       .arg(txtPsgrNo->text(), C)
                       .arg(cboStatus->currentText(), C)
                       .arg(txtPsgrName->text(), C)
                       .arg(Tag(txtAddress), N)
                       .arg(txtAddress->toPlainText(), C)
                       .arg(txtCountry->text(), C)
                       .arg(txtPassportNo->text(), C)
                       .arg(dateArgument(dtpDateOfBirth), DATE)
                       .arg(txtWorkPermit->text(), C)
                       .arg(cboJobTitle->currentText(), C)
                       .arg(cboWorkPlace->currentText(), C)
                       .arg(dateArgument(dtpValidTill), DATE)
                       .arg(txtRemark->toPlainText(), C)
                       .arg(signedOnUserId(), C)));
    // On this return and on a refusal below, the boxes keep what was typed so that it can be
    // corrected and saved again.
    if (!answer.answered)
        return;
    if (answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    // Finds the tab that will show the saved passenger, and must run before cmdClear empties the
    // name. If All is in front it stays there. With B in front and the name "Lee" saved, the key
    // is L and the index 12.
    const int tab = currentTabKey(tabSelect) == kAll ? 0 : tabIndexOfKey(tabSelect, registry::tabKeyForName(txtPsgrName->text()));
    // When the right tab is already in front, setting it would fire no change and the list would
    // stay old, so it is read directly. The same happens if no tab has the key.
    if (tab < 0 || tab == tabSelect->currentIndex())
        Load_Passenger_List();
    else
        tabSelect->setCurrentIndex(tab); // lists that tab
    cmdClear();
    // The message box runs an event loop of its own, during which this screen can be closed and
    // deleted. The pointer turns null in that case, and the focus call is skipped.
    const QPointer<QWidget> form(this);
    Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    if (form)
        focusKeyBoxAfterSaveClear(this); // the next passenger is typed into the key box
}

void frmPsgrRegistry::cmdDelete()
{
    const QString number = txtPsgrNo->text().trimmed();
    if (number.isEmpty())
        return;
    // The second button, No, is the default, so pressing Enter by habit does not delete. The
    // number is added after the translation, because the fixed words alone can be looked up.
    if (askBox(Translate(QStringLiteral("Delete passenger")) + u' ' + number + u'?',
               Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("passenger_master_delete"))
                      .arg(client(), C)
                      .arg(number, C)
                      .arg(signedOnUserId(), C),
                  false, &answer);
    // A delete that did not go through leaves the record and the list on the screen unchanged.
    if (answer.done(true)) {
        cmdClear(); // the deleted passenger is not saved again by mistake
        Load_Passenger_List();
    }
}

void frmPsgrRegistry::cmdClear()
{
    // The date box is part of m_record, so its text has to be taken before the clear and put back
    // after it. The client, the tab and the list are not touched, which lets passengers of one
    // client be entered one after another.
    const QString validTill = dtpValidTill->text(); // kept for the next passenger
    m_record.clear();
    dtpValidTill->setText(validTill);
    // The id must go along with the address text, or the next passenger would be saved with the
    // address id of the one before.
    setTag(txtAddress, QString());
    // Index 0 is ACTIVE, the first status added in Form_Load, so a new passenger starts out
    // active.
    cboStatus->setCurrentIndex(0);
    passenger::showPhoto(picImage, QString());
    // The caption returns to the plain word, without the id that showAddressCaption adds.
    lblAddress->setText(Translate(QStringLiteral(" Address ")));
}

void frmPsgrRegistry::cmdPrint()
{
    Print_Passenger_List(false);
}

void frmPsgrRegistry::cmdPreview()
{
    Print_Passenger_List(true);
}

// Printing and preview share one set-up and differ in the last call alone, so both give the same
// report. The template and the client must be set before that call. The client is the one
// parameter passed, so the letter tab in front does not narrow the printed list.
void frmPsgrRegistry::Print_Passenger_List(bool preview)
{
    ReportClass &report = Report_Engine();
    report.reportName(Get_System_Report_Template(QStringLiteral("SYSRPT - PASSENGER_LIST")));
    report.Parm_List(1, client());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_frmPsgrRegistry.cpp"
