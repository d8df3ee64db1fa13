// The STATION page: check-in and despatch stations of the warehouse.
#include "setup/WhseSetupStationPage.h"

#include "setup/frmWhseSetup.h"

#include "core/FigureBoxes.h"
#include "core/NumberBox.h"
#include "core/ControlEvents.h"
#include "core/DocumentFind.h"
#include "core/ScreenKit.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QTabBar>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// A typed date-time as the station call sends it ("05 Mar 2013 14:30");
// a text that is no date-time goes as typed, a blank one as nothing.
QString stationDateTime(const QString &typed)
{
    // Surrounding blanks go first because the formats below must fit the whole text; a text of
    // blanks alone ends here as an empty value.
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    // The C locale keeps month names English whatever the user's regional settings, both when
    // "Mar" is read and when it is written back.
    const QLocale c = QLocale::c();
    QDateTime dt;
    // The first format that fits wins, so the order decides how an ambiguous text is read. A
    // format without a time gives midnight: "05 Mar 2013" fails the first two for want of a time,
    // fits the third and is sent as "05 Mar 2013 00:00".
    for (const QString &format : {QStringLiteral("dd MMM yyyy hh:mm"), QStringLiteral("d MMM yyyy hh:mm"),
                                  QStringLiteral("dd MMM yyyy"), Program().Short_Date_Format + QStringLiteral(" hh:mm"),
                                  Program().Short_Date_Format, QStringLiteral("yyyy-MM-dd hh:mm"),
                                  QStringLiteral("yyyy-MM-dd")}) {
        dt = c.toDateTime(t, format);
        if (dt.isValid())
            break;
    }
    // The last try takes ISO texts with a "T" between date and time: "2013-03-05T14:30:00" becomes
    // "05 Mar 2013 14:30", the seconds being dropped by the output format.
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    // A text that could not be read comes back trimmed but otherwise unchanged;
    // cboArrivalDate_LostFocus relies on this to recognise a bad date.
    return dt.isValid() ? c.toString(dt, QStringLiteral("dd MMM yyyy hh:mm")) : t;
}

// Calls the page's arrival date check when the focus leaves the box it is installed on. It is a
// child of the page, so Qt deletes it with the page and the pointer it holds stays valid for as
// long as it lives.
class ArrivalFocusWatch : public QObject
{
public:
    ArrivalFocusWatch(WhseSetupStationPage *page)
        : QObject(page)
        , m_page(page)
    {
    }
    // The cast holds only for widgets, so this filter must not be installed on any other kind of
    // object. The event is handed on to the base class rather than swallowed, so the box still
    // handles its own focus change.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (focusLeavesBox(static_cast<QWidget *>(watched), event))
            m_page->cboArrivalDate_LostFocus();
        return QObject::eventFilter(watched, event);
    }

private:
    WhseSetupStationPage *m_page;
};
} // namespace

// The callbacks given to m_shown capture the page before its controls exist, so they must not run
// until the body below has created txtStation. They read the warehouse and the typed code at the
// moment they are called, which keeps the key, the stored-record check and the load on the same
// station.
WhseSetupStationPage::WhseSetupStationPage(frmWhseSetup *form)
    : WhseSetupPage(form, QStringLiteral("STATION"))
    , m_shown(QStringLiteral("Station"), [this] { return recordKeyOf({m_form->warehouse(), txtStation->text()}); },
              [this] { return anyRow(stationRead()); }, [this] { Load_Typed_Station(); })
{
    fraStation = makeNamed<QGroupBox>(form, "fraStation");
    fraStation->setTitle(QStringLiteral("Stations Maintenance"));
    // The tab bar has no pages of its own: both tabs share one set of fields, and tabStation_Click
    // decides which of them can be edited. The tab data set here are the words the other methods
    // compare with, so a caption can change freely but these cannot.
    tabStation = makeNamed<QTabBar>(fraStation, "tabStation");
    tabStation->addTab(QStringLiteral("Maintenance"));
    tabStation->setTabData(0, QStringLiteral("MAINTENANCE"));
    tabStation->addTab(QStringLiteral("Setup"));
    tabStation->setTabData(1, QStringLiteral("SETUP"));

    txtStation = makeLineEdit(fraStation, "txtStation");
    upperCaseTyping(txtStation);
    cboStationTask = makeCombo(fraStation, "cboStationTask");
    cboStationType = makeCombo(fraStation, "cboStationType");
    cboPrefix = makeCombo(fraStation, "cboPrefix");
    upperCaseTyping(cboPrefix);
    txtStart = makeLineEdit(fraStation, "txtStart", 0, QStringLiteral("Starting Number - only numeric value is accepted"));
    takeNumbersOnly(txtStart);
    txtEnd = makeLineEdit(fraStation, "txtEnd", 0, QStringLiteral("Ending Number - only numeric value is accepted"));
    takeNumbersOnly(txtEnd);
    txtLength = makeLineEdit(fraStation, "txtLength");
    takeNumbersOnly(txtLength);
    txtWidth = makeLineEdit(fraStation, "txtWidth");
    takeNumbersOnly(txtWidth);
    txtHeight = makeLineEdit(fraStation, "txtHeight");
    takeNumbersOnly(txtHeight);
    txtStackFactor = makeLineEdit(fraStation, "txtStackFactor");
    takeNumbersOnly(txtStackFactor);
    // A new station starts with a stack factor of 1; Clear_Station restores the same value, so the
    // two must agree.
    txtStackFactor->setText(QStringLiteral("1"));
    chkAllocated = makeNamed<QCheckBox>(fraStation, "chkAllocated");
    chkAllocated->setText(QStringLiteral("Assigned"));
    cboStationStatus = makeCombo(fraStation, "cboStationStatus", false);
    txtShipmentNo = makeLineEdit(fraStation, "txtShipmentNo");
    txtContainerNo = makeLineEdit(fraStation, "txtContainerNo");
    fitContainerNumber(txtContainerNo);
    cboArrivalDate = makeCombo(fraStation, "cboArrivalDate");
    cboDepartDate = makeCombo(fraStation, "cboDepartDate");

    auto *grid = new QGridLayout(fraStation);
    grid->addWidget(tabStation, 0, 0, 1, 6);
    addField(grid, 1, 0, QStringLiteral("Station"), txtStation);
    addField(grid, 1, 1, QStringLiteral("Station Task"), cboStationTask);
    addField(grid, 1, 2, QStringLiteral("Station Type"), cboStationType);
    addField(grid, 2, 0, QStringLiteral("Prefix"), cboPrefix);
    addField(grid, 2, 1, QStringLiteral("From"), txtStart);
    addField(grid, 2, 2, QStringLiteral("To"), txtEnd);
    addField(grid, 3, 0, QStringLiteral("Length"), txtLength);
    addField(grid, 3, 1, QStringLiteral("Width"), txtWidth);
    addField(grid, 3, 2, QStringLiteral("Height"), txtHeight);
    addField(grid, 4, 0, QStringLiteral("Stack Factor"), txtStackFactor);
    addField(grid, 4, 1, QStringLiteral("Station Status"), cboStationStatus);
    grid->addWidget(chkAllocated, 4, 5);
    addField(grid, 5, 0, QStringLiteral("Shipment Number"), txtShipmentNo);
    addField(grid, 5, 1, QStringLiteral("Container / Vehicle"), txtContainerNo);
    addField(grid, 6, 0, QStringLiteral("Arrival"), cboArrivalDate);
    addField(grid, 6, 1, QStringLiteral("Departure"), cboDepartDate);

    cboStationTask->onDropDown = [this] { Select_Parameter(QStringLiteral("STATION_TASK"), cboStationTask); };
    cboStationType->onDropDown = [this] { Select_Parameter(QStringLiteral("CONTAINER TYPE"), cboStationType); };
    // The position is worked out when the list drops down, since the window may have been resized
    // since the page was built. It is measured from the form's corner and turned from pixels into
    // twips for the date picker.
    cboArrivalDate->onDropDown = [this] {
        const QPoint at = cboArrivalDate->mapTo(m_form, QPoint(0, 0));
        Popup_Date_Select(cboArrivalDate->currentText(), cboArrivalDate,
                          {FlexGrid::pixelsToTwips(at.x()), FlexGrid::pixelsToTwips(at.y())});
    };
    // The filter sits on the combo's inner line edit because that is the widget which holds the
    // keyboard focus while a date is typed.
    cboArrivalDate->lineEdit()->installEventFilter(new ArrivalFocusWatch(this));
    // The names are the columns Load_Typed_Station reads, and Update_Station asks for the values
    // by the same names, so a name changed here must be changed there too. Status, tick and code
    // are handled by hand.
    m_fields.bind(cboStationTask, QStringLiteral("station_task"))
        .bind(cboStationType, QStringLiteral("station_type"))
        .bind(cboArrivalDate, QStringLiteral("arrival_date"))
        .bind(cboDepartDate, QStringLiteral("depart_date"))
        .bind(txtLength, QStringLiteral("Length"))
        .bind(txtWidth, QStringLiteral("Width"))
        .bind(txtHeight, QStringLiteral("Height"))
        .bind(txtStackFactor, QStringLiteral("stack_factor"))
        .bind(txtShipmentNo, QStringLiteral("shipment_no"))
        .bind(txtContainerNo, QStringLiteral("Container_No"));
    // Connected after the tabs were added: adding the first tab already emits currentChanged,
    // which would otherwise run tabStation_Click while the page is still being built.
    connect(tabStation, &QTabBar::currentChanged, this, [this] { tabStation_Click(); });
    // A stored station's code typed and left shows it as stored.
    m_shown.watchEdits(fraStation, {txtStation});
    // editingFinished comes on Enter as well as on leaving the box, so either one leads to the
    // check of the typed code.
    connect(txtStation, &QLineEdit::editingFinished, this, [this] { m_shown.keyLeft(); });
}

// Emptying the list first lets this run repeatedly without duplicates, and also drops any extra
// status Load_Typed_Station added. The index goes to -1 because a combo selects its first entry
// when filled, which would show AVAILABLE for a station nobody has chosen.
void WhseSetupStationPage::Set_Status_Choices()
{
    cboStationStatus->clear();
    cboStationStatus->addItems({QStringLiteral("AVAILABLE"), QStringLiteral("BLOCKED")});
    cboStationStatus->setCurrentIndex(-1);
}

QString WhseSetupStationPage::currentTabKey() const
{
    return tabStation->tabData(tabStation->currentIndex()).toString();
}

// Maintenance edits one stored station, so the shipment, arrival and departure fields are open and
// the number range is closed and emptied. Setup reverses this for creating a range of stations. It
// also runs from showPage, which is how the list gets filled when the page comes to the front.
void WhseSetupStationPage::tabStation_Click()
{
    const bool maintenance = currentTabKey() == QLatin1String("MAINTENANCE");
    for (QWidget *w : {static_cast<QWidget *>(txtShipmentNo), static_cast<QWidget *>(txtContainerNo),
                       static_cast<QWidget *>(cboArrivalDate), static_cast<QWidget *>(cboDepartDate)})
        Set_Control_Enabled(w, maintenance, 0);
    chkAllocated->setEnabled(maintenance);
    for (QWidget *w : {static_cast<QWidget *>(cboPrefix), static_cast<QWidget *>(txtStart), static_cast<QWidget *>(txtEnd)})
        Set_Control_Enabled(w, !maintenance, 0);
    if (maintenance) {
        cboPrefix->setCurrentIndex(-1);
        txtStart->clear();
        txtEnd->clear();
        m_form->Refresh_Page_List();
    } else {
        m_form->cmdClear();
        // One row leaves just the heading, and Load_Station takes fewer than two rows to mean
        // there is no station to read.
        list()->setRows(1);
    }
}

// The first column of the answer has to be the station code, because Load_Station and rowClicked
// take it from column 0.
void WhseSetupStationPage::Load_Station_List()
{
    Load_Grid(list(), Procedure_Call_Text(QStringLiteral("tms_station_master_get"))
                                .arg(m_form->warehouse(), C)
                                .arg(QString(), C)
                                .arg(QStringLiteral("ALL"), C));
}

// Works from the list's current row, where row 0 is the heading. With no station row current it
// returns and leaves the fields as they are.
void WhseSetupStationPage::Load_Station()
{
    FlexGrid *grid = list();
    if (grid->Rows() < 2 || grid->Row() < 1)
        return;
    txtStation->setText(grid->TextMatrix(grid->Row(), 0));
    Load_Typed_Station();
}

// Builds the one query used both to test whether a typed code is stored and to load it, so the two
// cannot disagree about which record is meant.
QString WhseSetupStationPage::stationRead() const
{
    return Procedure_Call_Text(QStringLiteral("tms_station_master_get2"))
        .arg(QStringLiteral("STATION"), C)
        .arg(m_form->warehouse(), C)
        .arg(txtStation->text(), C);
}

void WhseSetupStationPage::Load_Typed_Station()
{
    auto rows = ExecuteSQL(stationRead());
    // A station not found leaves nothing of the station before under its code.
    if (!documentFound(rows, txtStation, QString(), [this] { Clear_Station(); }))
        return;
    m_shown.loaded();
    // A stored status the list lacks is shown (and so saved back), not dropped.
    const QString status = rows->text(0, u"Status");
    // findText compares exactly, case included: a stored "Blocked" does not match "BLOCKED", so it
    // is added as a choice of its own. An empty status is not added and leaves nothing selected.
    if (!status.isEmpty() && cboStationStatus->findText(status) < 0)
        cboStationStatus->addItem(status);
    cboStationStatus->setCurrentIndex(cboStationStatus->findText(status));
    chkAllocated->setChecked(Is_Yes(rows->text(0, u"allocated")));
    // The lists lose what they dropped down before the record's values show.
    m_fields.clear();
    m_fields.load(*rows);
}

// The tab in front decides the meaning of a save: Setup sends a prefix with a number range,
// Maintenance sends the single station in the code box.
void WhseSetupStationPage::Save_Station()
{
    if (currentTabKey() == QLatin1String("SETUP"))
        Create_Stations();
    else
        Update_Station();
}

namespace {
// True when the database took the call.
bool runStationCall(frmWhseSetup *form, const QString &call)
{
    // There are three outcomes: no answer returns false without a message from here, a negative
    // status shows the procedure's error, and zero or above counts as success. So -1 leaves the
    // list alone, while 0 reads it again and then reports.
    const auto answer = Result_Protocol::of(ExecuteSQL(call));
    if (!answer.answered)
        return false;
    if (answer.SQLstatus < 0) {
        answer.show();
        return false;
    }
    form->Refresh_Page_List();
    Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    return true;
}
} // namespace

// Saves in a fixed order: figures are checked first, then the user may be asked about overwriting
// another stored station, and only then is anything sent. A refusal sets saveDeclined so that the
// screen keeps what was typed.
void WhseSetupStationPage::Update_Station()
{
    if (!numberBoxesValid({txtLength, txtWidth, txtHeight, txtStackFactor}))
        return;
    if (!m_shown.maySave()) {
        saveDeclined = true;
        return;
    }
    // The values are passed without parameter names, so their order here has to follow that of the
    // procedure.
    const bool saved = runStationCall(m_form, Procedure_Call_Text(QStringLiteral("tms_station_master_update"))
                               .arg(m_form->warehouse().trimmed(), C)
                               .arg(txtStation->text(), C)
                               .arg(m_fields.text(QStringLiteral("station_task")), C)
                               .arg(m_fields.text(QStringLiteral("station_type")), C)
                               // As typed: a blank dimension stays blank, never 0.
                               .arg(m_fields.text(QStringLiteral("Length")), N)
                               .arg(m_fields.text(QStringLiteral("Width")), N)
                               .arg(m_fields.text(QStringLiteral("Height")), N)
                               .arg(m_fields.text(QStringLiteral("stack_factor")), N)
                               .arg(To_Yes_No(chkAllocated->isChecked()), C)
                               .arg(cboStationStatus->currentText(), C)
                               .arg(m_fields.text(QStringLiteral("shipment_no")), C)
                               .arg(m_fields.text(QStringLiteral("Container_No")), C)
                               .arg(stationDateTime(m_fields.text(QStringLiteral("arrival_date"))), C)
                               .arg(stationDateTime(m_fields.text(QStringLiteral("depart_date"))), C)
                               .arg(Current_Login()->User_ID, C));
    // After a successful save the typed code is the station shown, so saving it again does not ask
    // about overwriting. A failed save leaves the earlier key in place.
    if (saved)
        m_shown.loaded();
}

// Reads the controls directly and does not consult m_shown, since a range has no single station
// code to compare. The station code, status, tick and shipment fields take no part in this call.
void WhseSetupStationPage::Create_Stations()
{
    if (!numberBoxesValid({txtStart, txtEnd, txtLength, txtWidth, txtHeight, txtStackFactor}))
        return;
    runStationCall(m_form, Procedure_Call_Text(QStringLiteral("tms_station_master_create"))
                               .arg(m_form->warehouse(), C)
                               .arg(cboStationTask->currentText(), C)
                               .arg(cboStationType->currentText(), C)
                               .arg(cboPrefix->currentText(), C)
                               .arg(txtStart->text(), N)
                               .arg(txtEnd->text(), N)
                               .arg(txtLength->text(), N)
                               .arg(txtWidth->text(), N)
                               .arg(txtHeight->text(), N)
                               .arg(txtStackFactor->text(), N)
                               .arg(Current_Login()->User_ID, C));
}

void WhseSetupStationPage::Delete_Station()
{
    // A station is removed only after the user confirms it.
    if (!Has_Text(txtStation->text()))
        return;
    // The second button, No, is the default, so pressing Enter by reflex keeps the station.
    if (askBox(Translate(QStringLiteral("Delete selected station?")) + QStringLiteral("\n\n")
                               + txtStation->text(), Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("tms_station_master_delete"))
                      .arg(m_form->warehouse(), C)
                      .arg(txtStation->text(), C)
                      .arg(Current_Login()->User_ID, C),
                  false);
    m_form->cmdClear();
    m_form->Refresh_Page_List();
}

// Also serves as the clean-up when a typed code is not found, and is called by the warehouse page
// when that is cleared. The prefix and number range are left alone here; tabStation_Click empties
// them.
void WhseSetupStationPage::Clear_Station()
{
    m_shown.forget();
    txtStation->clear();
    // The stack factor is one of the bound fields, so its starting value must be written after
    // this call, not before.
    m_fields.clear();
    cboStationStatus->setCurrentIndex(-1);
    chkAllocated->setChecked(false);
    // The stack factor belongs to the station read last: back to its starting value.
    txtStackFactor->setText(QStringLiteral("1"));
}

void WhseSetupStationPage::cboArrivalDate_LostFocus()
{
    const QString text = cboArrivalDate->currentText();
    if (text.trimmed().isEmpty())
        return;
    const QString sent = stationDateTime(text);
    // An unchanged text alone proves nothing: "05 Mar 2013 14:30" comes back the same because it
    // is already in the sent form, and "tomorrow" because it could not be read. The second test
    // tells them apart, so only the latter is reported and emptied.
    if (sent == text.trimmed() && !QLocale::c().toDateTime(sent, QStringLiteral("dd MMM yyyy hh:mm")).isValid()) {
        Show_Message(QStringLiteral("Specified Date invalid."), {}, Msg::Critical);
        clearList(cboArrivalDate);
    }
}

// ---- the page in front ---------------------------------------------------------

QWidget *WhseSetupStationPage::frame() const { return fraStation; }

// The shared list gets this page's layout before tabStation_Click fills it or cuts it down to its
// heading.
void WhseSetupStationPage::showPage()
{
    Setup_Gridbox(QStringLiteral("STATION"), 1, list());
    tabStation_Click();
}

void WhseSetupStationPage::loadList() { Load_Station_List(); }

void WhseSetupStationPage::saveRecord() { Save_Station(); }

void WhseSetupStationPage::deleteRecord() { Delete_Station(); }

void WhseSetupStationPage::clearRecord() { Clear_Station(); }

// The code shows even if Load_Station finds no current row; otherwise Load_Station writes it again
// from the list's current row and reads the record.
void WhseSetupStationPage::rowClicked(int row)
{
    txtStation->setText(list()->TextMatrix(row, 0));
    Load_Station();
}

} // namespace wms

#include "moc_WhseSetupStationPage.cpp"
