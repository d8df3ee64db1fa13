/*
 * Keeps a visitor's visit on screen and, beside it, the list of visits for one date. Both are read
 * through the same database procedure: the list sends a date and a list option, a single visit
 * sends a row ID or visitor ID. A click in the list puts the row ID in the tag of the visitor ID
 * box and loads that visit; typing an ID and pressing Enter loads by the ID instead. The tag and
 * m_shownVisitorId together say which stored visit is on screen, so clear, load and save have to
 * change them as a pair. Saving sends the boxes with that row ID and then reads the list again.
 */
#include "transport/frmVisitorRegistry.h"

#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerSession.h"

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

WMS_REGISTER_FORM(frmVisitorRegistry);

namespace {
using TypeCode::C;
using TypeCode::DATE;
using TypeCode::N;

// Key of the Registry tab. The tab is created with it and tabPage_Click compares against it, so
// both have to use this one constant.
const QString kRegistry = QStringLiteral("REGISTRY");
} // namespace

namespace visitor {
// Decides whether a save or load concerns the visit shown or another one. With row 57 shown for
// visitor V100, a typed " v100 " or an empty box gives "57", while "V200" gives an empty row ID.
// Case and outer blanks do not count as a change.
QString rowIdToSend(const QString &shownRowId, const QString &shownVisitorId, const QString &typedVisitorId)
{
    const QString typed = typedVisitorId.trimmed().toUpper();
    return typed.isEmpty() || typed == shownVisitorId.trimmed().toUpper() ? shownRowId.trimmed() : QString();
}

// The result has three cases that callers must keep apart: a text to send, an empty text for a
// blank box, and no value for a text that cannot be read. Only the last is an error.
std::optional<QString> sentMoment(const QString &typed)
{
    // Runs of blanks become one, because the formats below expect a single blank between date and
    // time.
    const QString text = typed.simplified();
    if (text.isEmpty())
        return QString();
    const QString shortDate = Program().Short_Date_Format;
    // The formats are tried in order and the first that fits wins, so the user's own short date
    // format goes before the ISO forms. Seconds are accepted but dropped: a time typed as 14:30:45
    // is sent as 14:30.
    for (const QString &format : {shortDate + QStringLiteral(" HH:mm"), shortDate + QStringLiteral(" HH:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
        const QDateTime moment = QDateTime::fromString(text, format);
        if (moment.isValid())
            return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    // Reached only when no format with a time fitted. The date is sent alone, so a missing time is
    // not turned into midnight.
    const QDate date = boxDate(text);
    if (date.isValid())
        return date.toString(Qt::ISODate);
    return std::nullopt;
}
} // namespace visitor

frmVisitorRegistry::frmVisitorRegistry(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmVisitorRegistry"));
    setWindowTitle(QStringLiteral("Visitor Registry"));
    setToolbarLetters(QStringLiteral("CGS"));
    setCaptionFromStatusBar(true);

    auto *fraClient = makeFrame(this, QStringLiteral("fraClient"));
    cboWarehouse = makeCombo(fraClient, QStringLiteral("cboWarehouse"));
    upperCaseTyping(cboWarehouse);
    txtWarehouse = makeLineEdit(fraClient, QStringLiteral("txtWarehouse"));
    makeReadOnly(txtWarehouse);
    tabPage = makeTabs(this, QStringLiteral("tabPage"),
                       {{QStringLiteral("Registry"), kRegistry}, {QStringLiteral("History"), QStringLiteral("HISTORY")}});

    fraRegistry = makeFrame(this, QStringLiteral("fraRegistry"), QStringLiteral("Registry"));
    auto *r = fraRegistry;
    txtVisitorID = makeLineEdit(r, QStringLiteral("txtVisitorID"), 20);
    // Visitors are a warehouse's, each keyed by its ID.
    markKeyBox(cboWarehouse);
    markKeyBox(txtVisitorID);
    upperCaseTyping(txtVisitorID);
    txtVisitorName = makeLineEdit(r, QStringLiteral("txtVisitorName"), 60);
    cboGender = makeCombo(r, QStringLiteral("cboGender"), false);
    cboEntityID = makeCombo(r, QStringLiteral("cboEntityID"));
    upperCaseTyping(cboEntityID);
    txtEntityName = makeLineEdit(r, QStringLiteral("txtEntityName"), 60);
    txtAddress = makeNamed<QPlainTextEdit>(r, QStringLiteral("txtAddress"));
    txtAddress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field here instead of putting a tab character into the address.
    txtAddress->setTabChangesFocus(true);
    txtAddress->setMaximumHeight(80);
    // A QPlainTextEdit has no maximum length of its own, unlike the line edits around it, so the
    // limit is set separately.
    limitTextLength(txtAddress, 512);
    txtState = makeLineEdit(r, QStringLiteral("txtState"), 30);
    cboCountry = makeCombo(r, QStringLiteral("cboCountry"));
    upperCaseTyping(cboCountry);
    txtPostCode = makeLineEdit(r, QStringLiteral("txtPostCode"), 12);
    txtPhone = makeLineEdit(r, QStringLiteral("txtPhone"), 30);
    txtFax = makeLineEdit(r, QStringLiteral("txtFax"), 30);
    txtMobile = makeLineEdit(r, QStringLiteral("txtMobile"), 30);
    txtEmail = makeLineEdit(r, QStringLiteral("txtEmail"), 60);
    txtVehicleNo = makeLineEdit(r, QStringLiteral("txtVehicleNo"), 20);
    upperCaseTyping(txtVehicleNo);
    txtPassID = makeLineEdit(r, QStringLiteral("txtPassID"), 20);
    upperCaseTyping(txtPassID);
    txtArrival = makeLineEdit(r, QStringLiteral("txtArrival"), 20);
    txtDepart = makeLineEdit(r, QStringLiteral("txtDepart"), 20);
    txtPersonVisit = makeLineEdit(r, QStringLiteral("txtPersonVisit"), 60);
    cboVisitCode = makeCombo(r, QStringLiteral("cboVisitCode"));
    upperCaseTyping(cboVisitCode);
    txtRemark = makeLineEdit(r, QStringLiteral("txtRemark"), 255);
    auto *f = new QGridLayout(r);
    addField(f, 0, 0, QStringLiteral("Visitor ID"), txtVisitorID);
    addField(f, 0, 1, QStringLiteral("Visitor Name"), txtVisitorName);
    addField(f, 1, 0, QStringLiteral("Gender"), cboGender);
    addField(f, 1, 1, QStringLiteral("Company ID"), cboEntityID);
    addField(f, 2, 0, QStringLiteral("Company Name"), txtEntityName, 2);
    addField(f, 3, 0, QStringLiteral("Address"), txtAddress, 2);
    addField(f, 4, 0, QStringLiteral("State"), txtState);
    addField(f, 4, 1, QStringLiteral("Country"), cboCountry);
    addField(f, 5, 0, QStringLiteral("Postal Code"), txtPostCode);
    addField(f, 5, 1, QStringLiteral("Telephone"), txtPhone);
    addField(f, 6, 0, QStringLiteral("Fax"), txtFax);
    addField(f, 6, 1, QStringLiteral("Mobile"), txtMobile);
    addField(f, 7, 0, QStringLiteral("Email Address"), txtEmail);
    addField(f, 7, 1, QStringLiteral("Vehicle Number"), txtVehicleNo);
    addField(f, 8, 0, QStringLiteral("Visitor Pass ID"), txtPassID);
    addField(f, 8, 1, QStringLiteral("Visit Code"), cboVisitCode);
    addField(f, 9, 0, QStringLiteral("Arrival Date-Time"), txtArrival);
    addField(f, 9, 1, QStringLiteral("Depart Date-Time"), txtDepart);
    // The person visited and the remarks are names and sentences: the
    // frame's whole width, as the company name.
    addField(f, 10, 0, QStringLiteral("Person Visit"), txtPersonVisit, 2);
    addField(f, 11, 0, QStringLiteral("Remarks"), txtRemark, 2);

    fraHistory = makeFrame(this, QStringLiteral("fraHistory"), QStringLiteral("History"));
    txtDate = makeLineEdit(fraHistory, QStringLiteral("txtDate"));
    makeReadOnly(txtDate);
    cmdDate = makeButton(fraHistory, QStringLiteral("cmdDate"), QStringLiteral("..."));
    describeButton(cmdDate, QStringLiteral("Calendar"));
    cboOption = makeCombo(fraHistory, QStringLiteral("cboOption"), false);
    Grid = makeNamed<FlexGrid>(fraHistory, QStringLiteral("Grid"));
    auto *h = new QGridLayout;
    addField(h, 0, 0, QStringLiteral("Date"), withButton(txtDate, cmdDate));
    addField(h, 0, 1, QStringLiteral("List Option"), cboOption);
    auto *history = new QVBoxLayout(fraHistory);
    history->addLayout(h);
    history->addWidget(Grid, 1);

    auto *head = new QHBoxLayout(fraClient);
    head->addWidget(makeLabel(fraClient, QStringLiteral("Warehouse")));
    head->addWidget(cboWarehouse);
    head->addWidget(txtWarehouse, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(fraRegistry, 1);
    body->addWidget(fraHistory, 1);
    auto *top = new QVBoxLayout(this);
    top->addWidget(fraClient);
    top->addWidget(tabPage);
    top->addLayout(body, 1);

    // Ties each box to its column for m_visit.load and m_visit.clear. The gender box is not bound,
    // so cmdClear and Load_Visitor handle it themselves. cmdSave does not use these bindings but
    // reads the boxes one by one, so a new field has to be added both here and there.
    m_visit.bind(txtVisitorID, QStringLiteral("visitor_id"))
        .bind(txtVisitorName, QStringLiteral("visitor_name"))
        .bind(cboEntityID, QStringLiteral("company_id"))
        .bind(txtEntityName, QStringLiteral("company_name"))
        .bind(txtAddress, QStringLiteral("address"))
        .bind(txtState, QStringLiteral("State"))
        .bind(cboCountry, QStringLiteral("Country"))
        .bind(txtPostCode, QStringLiteral("PostCode"))
        .bind(txtPhone, QStringLiteral("Phone"))
        .bind(txtFax, QStringLiteral("fax"))
        .bind(txtMobile, QStringLiteral("mobile"))
        .bind(txtEmail, QStringLiteral("email"))
        .bind(txtVehicleNo, QStringLiteral("Vehicle_no"))
        .bind(txtPassID, QStringLiteral("pass_id"))
        .bind(txtArrival, QStringLiteral("arrival_date"))
        .bind(txtDepart, QStringLiteral("depart_date"))
        .bind(txtPersonVisit, QStringLiteral("person_visit"))
        .bind(cboVisitCode, QStringLiteral("visit_code"))
        .bind(txtRemark, QStringLiteral("Remark"));

    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    cboWarehouse->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("WAREHOUSE"), cboWarehouse, {cboWarehouse->currentText()});
        txtWarehouse->setText(Get_Warehouse_Description(cboWarehouse->currentText()));
    };
    // A warehouse typed shows its name as the list's choice does.
    showTypedCodeName(cboWarehouse, txtWarehouse,
                      {QStringLiteral("Warehouse"), [](const QString &code) { return Get_Warehouse_Description(code); }});
    // The company choice is handed the boxes for its name and address, so these can be filled
    // along with the ID. Mobile and email are not among the targets.
    cboEntityID->onDropDown = [this] {
        EntityAddressTargets targets;
        targets.street = txtAddress;
        targets.state = txtState;
        targets.country = cboCountry;
        targets.postCode = txtPostCode;
        targets.phone = txtPhone;
        targets.fax = txtFax;
        pickEntityWithAddress(cboEntityID, txtEntityName, targets);
    };
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    cboVisitCode->onDropDown = [this] { cboVisitCode_DropDown(); };
    // Enter looks the visitor up without a date, whereas a click in the list passes the date of
    // the list.
    onEnterKey(txtVisitorID, [this] { Load_Visitor(QDate()); });
    // The activated signal comes only from a choice by the user. Filling the box and setting its
    // index in Form_Load therefore does not read the list.
    connect(cboOption, QOverload<int>::of(&QComboBox::activated), this, [this] { Load_Visitor_List(); });
    connect(cmdDate, &QPushButton::clicked, this, [this] { cmdDate_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
}

// The date and the list option have to be set before Load_Visitor_List, which reads both from
// their boxes.
void frmVisitorRegistry::Form_Load()
{
    Setup_Gridbox(QStringLiteral("VISITORREGISTRY"), 0, Grid);
    txtDate->setText(shortDateText(QDate::currentDate()));
    cboGender->addItems({QString(), QStringLiteral("Male"), QStringLiteral("Female")});
    cboGender->setCurrentIndex(0);
    cboOption->addItems({QStringLiteral("PENDING"), QStringLiteral("CLOSED"), QStringLiteral("ALL")});
    cboOption->setCurrentIndex(0);
    Load_Visitor_List();
    setControlText(cboWarehouse, pickers::currentWarehouse());
    txtWarehouse->setText(Get_Warehouse_Description(cboWarehouse->currentText()));
}

void frmVisitorRegistry::Form_Activate()
{
    tabPage_Click();
}

// Only the registry frame is switched. The history frame stays visible on both tabs and has the
// whole width once the registry is hidden.
void frmVisitorRegistry::tabPage_Click()
{
    fraRegistry->setVisible(currentTabKey(tabPage) == kRegistry);
}

// Row ID of the visit the form stands for, or empty once another visitor ID has been typed.
// Load_Visitor and cmdSave both go through it, so a lookup and a save agree on which visit is
// meant.
QString frmVisitorRegistry::rowId() const
{
    return visitor::rowIdToSend(Tag(txtVisitorID), m_shownVisitorId, txtVisitorID->text());
}

// Empties the visit but leaves the list, its date and the warehouse as they are.
void frmVisitorRegistry::cmdClear()
{
    m_visit.clear();
    cboGender->setCurrentIndex(0);
    // The tag has to go with the boxes. An empty visitor ID box counts as the visit shown, so a
    // tag left behind would make the next save send the old row ID.
    setTag(txtVisitorID, QString());
    m_shownVisitorId.clear();
}

void frmVisitorRegistry::cmdGet()
{
    Load_Visitor(QDate());
}

// Loads one visit by row ID, by visitor ID or by both, and makes it the visit shown. An invalid
// date is sent as null. The tag and m_shownVisitorId are set only after the visit has been found
// and its fields are filled.
void frmVisitorRegistry::Load_Visitor(const QDate &date)
{
    const QString row = rowId();
    // With neither a visitor ID nor a row ID there is nothing to look up, and the form stays as it
    // is. A visitor name alone is not enough, although it is sent with the call.
    if ((txtVisitorID->text() + row).trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("visitor_registry_get"))
                                     .arg(QStringLiteral("VISITORREGISTRY"), C)
                                     .arg(row, N)
                                     .arg(txtVisitorID->text(), C)
                                     .arg(txtVisitorName->text(), C)
                                     .arg(date.isValid() ? QVariant(date) : QVariant(), DATE));
    // A visitor ID that finds no visit leaves nothing of the visit shown
    // before (its company, pass, vehicle and times would be saved as a new
    // visit of this visitor); the ID typed stays, for a new visit.
    if (!documentFound(rows, txtVisitorID, QStringLiteral("Visitor"), [this] { cmdClear(); }))
        return;
    m_visit.load(*rows);
    // Writes the two moments again after m_visit.load has filled the bound boxes, this time as
    // short date and time text. The short date form is also one that sentMoment reads back when
    // the visit is saved.
    txtArrival->setText(shortDateTimeText(rows->value(0, u"arrival_date").toDateTime()));
    txtDepart->setText(shortDateTimeText(rows->value(0, u"depart_date").toDateTime()));
    // A stored gender that is not in the list leaves the box without a choice, so that the gender
    // of the visit before does not stay beside this one.
    if (!Find_In_List(rows->text(0, u"gender"), cboGender))
        cboGender->setCurrentIndex(-1);
    setTag(txtVisitorID, rows->text(0, u"row_id"));
    // Taken from the box after the load, not from what was typed: after a click in the list the
    // box was empty and has its ID only now.
    m_shownVisitorId = txtVisitorID->text().trimmed();
}

// Reads the list for the date and option shown. Row ID, visitor ID and name go as null, and the
// option is a sixth argument that the call for a single visit does not send.
void frmVisitorRegistry::Load_Visitor_List()
{
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("visitor_registry_get"))
                        .arg(QStringLiteral("VISITORREGISTRY"), C)
                        .arg(QVariant(), N)
                        .arg(QVariant(), C)
                        .arg(QVariant(), C)
                        .arg(dateBoxValue(txtDate->text()), DATE)
                        .arg(cboOption->currentText(), C));
    // The rows are new, so the row highlighted before no longer means anything to
    // Highlight_Grid_Row.
    m_lastRow = 0;
}

// Saves the boxes as the visit shown, or without a row ID when another visitor ID was typed. For
// example, with row 57 shown for V100, changing the ID to V200 sends an empty row ID, so row 57 is
// not named in the update.
void frmVisitorRegistry::cmdSave()
{
    const auto arrival = visitor::sentMoment(txtArrival->text());
    const auto depart = visitor::sentMoment(txtDepart->text());
    // Both moments are checked before anything is sent, because they are dereferenced in the call
    // below. A blank box passes as an empty text. When both are unreadable, the message shows the
    // arrival.
    if (!arrival || !depart) {
        Show_Message(QStringLiteral("Specified Date invalid."), !arrival ? txtArrival->text() : txtDepart->text(),
                     Msg::Critical);
        return;
    }
    Result_Protocol answer;
    // The values are passed without parameter names, so their order is part of the call and must
    // match the procedure. The row ID comes last.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("visitor_registry_update"))
                      .arg(signedOnUserId(), C)
                      .arg(txtVisitorID->text(), C)
                      .arg(txtVisitorName->text(), C)
                      .arg(cboGender->currentText(), C)
                      .arg(cboEntityID->currentText(), C)
                      .arg(txtEntityName->text(), C)
                      .arg(txtAddress->toPlainText(), C)
                      .arg(txtState->text(), C)
                      .arg(cboCountry->currentText(), C)
                      .arg(txtPostCode->text(), C)
                      .arg(txtPhone->text(), C)
                      .arg(txtFax->text(), C)
                      .arg(txtMobile->text(), C)
                      .arg(txtEmail->text(), C)
                      .arg(txtVehicleNo->text(), C)
                      .arg(txtPassID->text(), C)
                      .arg(*arrival, C)
                      .arg(*depart, C)
                      .arg(txtPersonVisit->text(), C)
                      .arg(cboVisitCode->currentText(), C)
                      .arg(txtRemark->text(), C)
                      .arg(rowId(), N),
                  true, &answer);
    if (answer.done()) {
        // The form now shows the visit saved: a second save changes it.
        setTag(txtVisitorID, answer.text(u"row_id"));
        m_shownVisitorId = txtVisitorID->text().trimmed();
    }
    // The list is read again whether or not the save went through. This also resets the
    // highlighted row, while the boxes keep their contents.
    Load_Visitor_List();
}

// The choice itself is the first half of the condition, so the remarks are looked at only if it
// succeeded. Once a first code has filled the remarks they are no longer empty, and choosing a
// second code leaves the first description in place.
void frmVisitorRegistry::cboVisitCode_DropDown()
{
    // The description of a chosen code fills the remarks only while they are empty.
    if (Select_Parameter(QStringLiteral("VISITCODE"), cboVisitCode) && txtRemark->text().trimmed().isEmpty())
        txtRemark->setText(Get_Parameter_Description(QStringLiteral("VISITCODE"), cboVisitCode->currentText()));
}

void frmVisitorRegistry::cmdDate_Click()
{
    // The button's corner is taken relative to this screen and converted from pixels to twips, so
    // that the calendar is given a place next to the button.
    const QPoint at = cmdDate->mapTo(this, QPoint(0, 0));
    const auto date = Popup_Date(boxDate(txtDate->text()),
                                 {FlexGrid::pixelsToTwips(at.x()), FlexGrid::pixelsToTwips(at.y())});
    if (!date)
        return; // no choice: the list stays on its date
    txtDate->setText(shortDateText(*date));
    Load_Visitor_List();
}

// Shows the visit of the clicked row. The form is cleared first, even when the list turns out to
// be empty.
void frmVisitorRegistry::Grid_Click()
{
    cmdClear();
    // Row 0 holds the headings, so fewer than two rows means that no visit is listed.
    if (Grid->Rows() < 2)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    if (m_lastRow < 1)
        return;
    // Has to follow cmdClear, which empties the tag. The visitor ID box is empty at this point, so
    // rowId() gives this tag and the visit is found by its row alone. Column 0 of the layout must
    // therefore stay the row ID.
    setTag(txtVisitorID, Grid->TextMatrix(m_lastRow, 0));
    Load_Visitor(boxDate(txtDate->text()));
}

} // namespace wms

#include "moc_frmVisitorRegistry.cpp"
