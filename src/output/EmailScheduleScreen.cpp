/*
 * Runs two pages over one grid: report schedules, which can be edited, saved and deleted, and
 * queued e-mail jobs, which can be listed and deleted. m_tabKey, read from the current tab's data,
 * decides which frame shows, which procedure fills the grid, how a clicked row is read and what
 * Delete removes. Changes of tab, status or date and successful writes end in refreshList(), which
 * also forgets the selected job. A schedule's fields are filled from the grid by column number,
 * and saving reads most of them back by name through m_schedule.
 */
#include "output/EmailScheduleScreen.h"

#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"

#include "core/DateBox.h"
#include "core/DateBoxes.h"
#include "core/TypeCodes.h"
#include "core/KeyBox.h"
#include "core/LookupCombo.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace wms {

namespace {

// These keys are the tabs' data and also the ending of the grid layout code: EMAILSCH with JOB
// gives EMAILSCHJOB. Changing one changes the layout that is requested.
const QString kReport = QStringLiteral("REPORT");
const QString kJob = QStringLiteral("JOB");



} // namespace

frmEmailReportSchedule::frmEmailReportSchedule(QWidget *parent)
    : Screen(parent)
    , tabOption(new QTabBar)
    , cboClient(new LookupCombo)
    , fraReport(new QFrame)
    , cboEmailCode(new QComboBox)
    , cboPeriodType(new QComboBox)
    , cboTime(new LookupCombo)
    , dtpNextDue(new DateBox)
    , txtEmailSubject(new QLineEdit)
    , txtEmailMessage(new QPlainTextEdit)
    , fraCustom(new QFrame)
    , cboStatus(new QComboBox)
    , cboDate(new LookupCombo)
    , Grid(new FlexGrid)
{
    setObjectName(QStringLiteral("frmEmailReportSchedule"));
    setWindowTitle(QStringLiteral("Email Reporting Schedule"));
    setToolbarLetters(QStringLiteral("CGSD"));
    const QList<QPair<QWidget *, const char *>> names = {
        {tabOption, "tabOption"}, {cboClient, "cboClient"}, {fraReport, "fraReport"}, {cboEmailCode, "cboEmailCode"},
        {cboPeriodType, "cboPeriodType"}, {cboTime, "cboTime"}, {dtpNextDue, "dtpNextDue"},
        {txtEmailSubject, "txtEmailSubject"}, {txtEmailMessage, "txtEmailMessage"}, {fraCustom, "fraCustom"},
        {cboStatus, "cboStatus"}, {cboDate, "cboDate"}, {Grid, "Grid"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));

    tabOption->addTab(QStringLiteral("Reports"));
    tabOption->setTabData(0, kReport);
    tabOption->setTabToolTip(0, QStringLiteral("Scheduled Reports Maintenance"));
    tabOption->addTab(QStringLiteral("Jobs"));
    tabOption->setTabData(1, kJob);
    tabOption->setTabToolTip(1, QStringLiteral("Email Jobs Maintenance"));

    cboClient->setEditable(true);
    cboClient->setInsertPolicy(QComboBox::NoInsert);
    // Setting the upper-case text fires this signal again, and the second pass stops because
    // nothing is left to change: "ab" becomes "AB", then "AB" equals itself. The flag is also set
    // when code changes the text, for instance from a grid click, and stays set until the client
    // lookup has run.
    connect(cboClient, &QComboBox::editTextChanged, this, [this](const QString &text) {
        m_clientTyped = true;
        if (text != text.toUpper())
            cboClient->setEditText(text.toUpper());
    });
    clientLookupBox(cboClient);
    // A schedule is keyed by its client and its e-mail report code, one of
    // the client's codes typed or chosen.
    takeTypedCode(cboEmailCode, QStringLiteral("Email Report Code"));
    markKeyBox(cboClient);
    markKeyBox(cboEmailCode);
    // The member is declared as a plain QComboBox, so the cast is needed to reach onDropDown. It
    // holds only as long as the constructor creates a LookupCombo here; the same goes for the time
    // and date boxes.
    static_cast<LookupCombo *>(cboClient)->onDropDown = [this] { cboClient_DropDown(); };
    cboTime->setEditable(true);
    cboTime->setInsertPolicy(QComboBox::NoInsert);
    static_cast<LookupCombo *>(cboTime)->onDropDown = [this] { cboTime_DropDown(); };
    cboDate->setEditable(true);
    // The box is editable so that code can put in any date text, and read-only so that the user
    // cannot type one. A date is chosen through the calendar.
    cboDate->lineEdit()->setReadOnly(true);
    static_cast<LookupCombo *>(cboDate)->onDropDown = [this] { cboDate_DropDown(); };

    auto *report = new QFormLayout(fraReport);
    report->setContentsMargins(0, 0, 0, 0);
    report->addRow(QStringLiteral("Email Report Code"), cboEmailCode);
    report->addRow(QStringLiteral("Interval"), cboPeriodType);
    report->addRow(QStringLiteral("Time to Send"), cboTime);
    report->addRow(QStringLiteral("Next Due Date"), dtpNextDue);
    report->addRow(QStringLiteral("Email Subject "), txtEmailSubject);
    report->addRow(QStringLiteral("Email Message"), txtEmailMessage);
    auto *custom = new QFormLayout(fraCustom);
    custom->setContentsMargins(0, 0, 0, 0);
    custom->addRow(QStringLiteral("Status"), cboStatus);
    custom->addRow(QStringLiteral("Date"), cboDate);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabOption);
    auto *client = new QFormLayout;
    client->addRow(QStringLiteral("Client"), cboClient);
    layout->addLayout(client);
    layout->addWidget(fraReport);
    layout->addWidget(fraCustom);
    layout->addWidget(Grid, 1);

    // The client row and the rows of either page share one label column.
    int labelWidth = 0;
    QList<QWidget *> labels;
    for (QFormLayout *form : {client, report, custom})
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                labels << item->widget();
                labelWidth = std::max(labelWidth, item->widget()->sizeHint().width());
            }
    // The widest label must be known before any is widened, hence the second pass. Labels of 60,
    // 90 and 140 pixels all end up at least 140 wide.
    for (QWidget *label : labels)
        label->setMinimumWidth(labelWidth);

    // The schedule's fields, in the order of its save call.
    m_schedule.bind(cboClient, QStringLiteral("client"))
        .bind(cboEmailCode, QStringLiteral("email_code"))
        .bind(cboPeriodType, QStringLiteral("period_type"))
        .bind(cboTime, QStringLiteral("send_time"))
        .bind(txtEmailSubject, QStringLiteral("subject"))
        .bind(txtEmailMessage, QStringLiteral("message"));

    // Tab changes before the screen is loaded are ignored, because the boxes the lists depend on
    // are not filled yet. Form_Load() calls tabOption_Click() itself once they are.
    connect(tabOption, &QTabBar::currentChanged, this, [this] {
        if (isLoaded())
            tabOption_Click();
    });
    connect(Grid, &FlexGrid::cellClicked, this, &frmEmailReportSchedule::Grid_Click);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex(), so
    // Form_Load() has to call cboStatus_Click() by hand.
    connect(cboStatus, &QComboBox::activated, this, &frmEmailReportSchedule::cboStatus_Click);
}

void frmEmailReportSchedule::Form_Load()
{
    const auto codes = ExecuteSQL(QStringLiteral("get_report_procedure 'PROCEDURE', 'EMAIL%'"));
    cboEmailCode->clear();
    if (codes)
        for (int r = 0; r < codes->rowCount(); ++r)
            cboEmailCode->addItem(codes->text(r, u"Ref_Code"));
    // With no codes returned, -1 leaves the box without a choice.
    cboEmailCode->setCurrentIndex(cboEmailCode->count() > 0 ? 0 : -1);
    cboPeriodType->clear();
    cboPeriodType->addItems({QStringLiteral("DAY"), QStringLiteral("WEEK"), QStringLiteral("MONTH")});
    cboPeriodType->setCurrentIndex(0);
    Default_Current_Client(cboClient);
    cboStatus->clear();
    cboStatus->addItems({QStringLiteral("WAITING"), QStringLiteral("PROCESSED")});
    cboStatus->setCurrentIndex(0);
    // On the first load m_tabKey is still empty here, so this call sets the date box to suit the
    // status and its refresh only lays out an empty grid. tabOption_Click() then sets the key and
    // fetches the first list, so it has to come second.
    cboStatus_Click();
    tabOption_Click();
}

void frmEmailReportSchedule::tabOption_Click()
{
    // The key has to be set before the frames are switched and the list is fetched, since both go
    // by it. The client row and the grid belong to both pages and stay visible.
    m_tabKey = tabOption->tabData(tabOption->currentIndex()).toString();
    cmdCancel();
    fraReport->setVisible(m_tabKey == kReport);
    fraCustom->setVisible(m_tabKey == kJob);
    refreshList();
}

void frmEmailReportSchedule::cmdGet()
{
    refreshList();
}

void frmEmailReportSchedule::refreshList()
{
    // The scroll position is read before the grid is set up again, so that the reloaded list can
    // return to it.
    const int topRow = Grid->Rows() > 1 ? Grid->TopRow() : 0;
    // A job is deleted only when it was chosen in the list as it stands now.
    m_selectedJob = 0;
    m_highlighted = 0;
    if (m_tabKey.isEmpty()) {
        Setup_Gridbox(QStringLiteral("EMAILSCHREPORT"), 0, Grid);
        return;
    }
    Setup_Gridbox(QStringLiteral("EMAILSCH") + m_tabKey, 1, Grid);
    // The schedule list is asked for with an empty client and code, so whatever stands in those
    // boxes does not affect it. The job list passes the status and date, and the date is empty
    // while the status is WAITING.
    QString call;
    if (m_tabKey == kReport)
        call = Procedure_Call_Text(QStringLiteral("email_schedule_get"))
                   .arg(QString(), TypeCode::C)
                   .arg(QString(), TypeCode::C)
                   .arg(QStringLiteral("EMAILSCHREPORT"), TypeCode::C);
    else
        call = Procedure_Call_Text(QStringLiteral("email_queue_list_get"))
                   .arg(cboStatus->currentText(), TypeCode::C)
                   .arg(cboDate->currentText(), TypeCode::DATE)
                   .arg(QStringLiteral("EMAILSCH") + m_tabKey, TypeCode::C);
    Load_Grid(Grid, call);
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    // The position is restored only if that row still exists. Top row 12 of 40 is set again, but
    // if the list has shrunk to 10 rows, or the top row was 2 or less, the grid stays where the
    // reload left it.
    if (topRow > 2 && topRow < Grid->Rows())
        Grid->setTopRow(topRow);
}

void frmEmailReportSchedule::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    m_highlighted = Highlight_Grid_Row(m_highlighted, Grid);
    const int row = m_highlighted;
    if (row < 1)
        return;
    // The column numbers must match the layout of the schedule grid: client, code, interval, time
    // and due date in 0 to 4, subject in 6 and message in 7. Column 5 is not read.
    if (m_tabKey == kReport) {
        cboClient->setEditText(Grid->TextMatrix(row, 0));
        Find_In_List(Grid->TextMatrix(row, 1), cboEmailCode);
        Find_In_List(Grid->TextMatrix(row, 2), cboPeriodType);
        Set_Combo_Text(cboTime, Grid->TextMatrix(row, 3));
        // Only a valid date goes into the box; with any other text the box keeps the date it had.
        const QDate due = boxDate(Grid->TextMatrix(row, 4));
        if (due.isValid())
            dtpNextDue->setDate(due);
        txtEmailSubject->setText(Grid->TextMatrix(row, 6));
        txtEmailMessage->setPlainText(Grid->TextMatrix(row, 7));
    } else if (m_tabKey == kJob) {
        // Text that is not a number converts to 0, which cmdDelete() treats as no job chosen.
        m_selectedJob = Grid->TextMatrix(row, 0).trimmed().toLongLong();
    }
}

void frmEmailReportSchedule::cboStatus_Click()
{
    // A status other than WAITING is listed by day, starting with today, and the date can be
    // changed. WAITING empties and disables the date, so jobs are asked for without one.
    if (cboStatus->currentText() != u"WAITING") {
        Set_Combo_Text(cboDate, shortDateText(QDate::currentDate()));
        cboDate->setEnabled(true);
    } else {
        Set_Combo_Text(cboDate, QString());
        cboDate->setEnabled(false);
    }
    refreshList();
}

void frmEmailReportSchedule::cboDate_DropDown()
{
    // The calendar opens under the date box.
    const QPoint below = cboDate->mapToGlobal(QPoint(0, cboDate->height()));
    // The popup takes its position in twips, while Qt gives screen pixels, so both coordinates are
    // converted.
    Popup_Date_Select(cboDate->currentText(), cboDate,
                      {FlexGrid::pixelsToTwips(below.x()), FlexGrid::pixelsToTwips(below.y())});
    refreshList();
}

void frmEmailReportSchedule::cboClient_DropDown()
{
    cmdCancel();
    // The box's text is used as the search only if it changed since the last lookup. Otherwise the
    // search is empty, so the client picked last time does not narrow the list.
    QString searchText = m_clientTyped ? cboClient->currentText() : QString();
    Select_Client(cboClient, searchText, QStringLiteral("CODE"), nullptr, false);
    // Cleared after the lookup, not before, because a client that the lookup writes into the box
    // sets the flag again through editTextChanged.
    m_clientTyped = false;
}

void frmEmailReportSchedule::cboTime_DropDown()
{
    Popup_Select(QStringLiteral("TIME_INTERVAL"), cboTime, cboTime->currentText(), QString(), QString());
}

void frmEmailReportSchedule::cmdCancel()
{
    // Only the due date and send time are reset. Client, code, interval, subject and message stay,
    // also when this runs on a change of tab or before the client lookup.
    dtpNextDue->setDate(QDate::currentDate());
    Set_Combo_Text(cboTime, QStringLiteral("00:01"));
}

void frmEmailReportSchedule::cmdSave()
{
    // The procedure takes its arguments by position. The due date is not part of m_schedule, so
    // its box is passed directly between the send time and the subject.
    const auto field = [this](const char *column) { return m_schedule.text(QString::fromLatin1(column)); };
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("email_schedule_update"))
                                     .arg(field("client"), TypeCode::C)
                                     .arg(field("email_code"), TypeCode::C)
                                     .arg(field("period_type"), TypeCode::C)
                                     .arg(field("send_time"), TypeCode::C)
                                     .arg(dtpNextDue, TypeCode::DATE)
                                     .arg(field("subject"), TypeCode::C)
                                     .arg(field("message"), TypeCode::C)
                                     .arg(signedOnUserId(), TypeCode::C));
    // There are three outcomes: no answer ends here without a further message, a refusal shows its
    // text and keeps the fields and list as they are, and success reloads the list.
    const Result_Protocol answer = Result_Protocol::of(rows);
    if (!answer.answered)
        return;
    if (!answer.done(true)) {
        answer.show(true);
        return;
    }
    refreshList();
}

void frmEmailReportSchedule::cmdDelete()
{
    QString call;
    if (m_tabKey == kReport) {
        // The schedule to delete is taken from the two boxes, not from the highlighted row, so
        // editing either box after a click changes what is deleted. The trimmed copies serve the
        // question only. The second button, No, is the default.
        const QString client = cboClient->currentText().trimmed();
        const QString code = cboEmailCode->currentText().trimmed();
        if (Show_Message(QStringLiteral("Delete the email schedule?"), client + QStringLiteral(" / ") + code,
                         Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
            return;
        call = Procedure_Call_Text(QStringLiteral("email_schedule_delete"))
                   .arg(cboClient->currentText(), TypeCode::C)
                   .arg(cboEmailCode->currentText(), TypeCode::C)
                   .arg(signedOnUserId(), TypeCode::C);
    } else if (m_tabKey == kJob) {
        // refreshList() sets the job number back to 0, so after any reload a row must be clicked
        // again before a job can be deleted.
        if (m_selectedJob <= 0) {
            Show_Message(QStringLiteral("Please select an email job."), {}, Msg::Information);
            return;
        }
        if (Show_Message(QStringLiteral("Delete the email job?"), QStringLiteral("Job No. %1").arg(m_selectedJob),
                         Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
            return;
        call = Procedure_Call_Text(QStringLiteral("email_queue_delete"))
                   .arg(signedOnUserId(), TypeCode::C)
                   .arg(m_selectedJob, TypeCode::N);
    } else {
        // No tab key is set yet, so there is nothing to delete.
        return;
    }
    if (Run_Procedure(call, true))
        refreshList();
}

WMS_REGISTER_FORM(frmEmailReportSchedule);

} // namespace wms

#include "moc_EmailScheduleScreen.cpp"
