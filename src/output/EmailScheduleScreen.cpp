#include "output/EmailScheduleScreen.h"

#include "output/MailFormHelpers.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "session/SessionGlobals.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {

const QString kC = QStringLiteral("C");
const QString kReport = QStringLiteral("REPORT");
const QString kJob = QStringLiteral("JOB");

// A combo box whose drop-down arrow runs an action of the screen instead of a list.
class ActionComboBox : public QComboBox
{
public:
    std::function<void()> onDropDown;
    void showPopup() override
    {
        if (onDropDown)
            onDropDown();
        else
            QComboBox::showPopup();
    }
};

std::optional<QDate> pickDate(QWidget *owner, const QDate &start)
{
    QDialog picker(owner);
    picker.setWindowTitle(QStringLiteral("Date"));
    auto *calendar = new QCalendarWidget(&picker);
    calendar->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    auto *layout = new QVBoxLayout(&picker);
    layout->addWidget(calendar);
    QObject::connect(calendar, &QCalendarWidget::activated, &picker, &QDialog::accept);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendar->selectedDate();
}

QString shortDate(const QDate &date)
{
    return QLocale::c().toString(date, Program().Short_Date_Format);
}

} // namespace

frmEmailReportSchedule::frmEmailReportSchedule(QWidget *parent)
    : Screen(parent)
    , tabOption(new QTabBar)
    , cboClient(new QComboBox)
    , fraReport(new QFrame)
    , cboEmailCode(new QComboBox)
    , cboPeriodType(new QComboBox)
    , cboTime(new QComboBox)
    , dtpNextDue(new QDateEdit)
    , txtEmailSubject(new QLineEdit)
    , txtEmailMessage(new QPlainTextEdit)
    , fraCustom(new QFrame)
    , cboStatus(new QComboBox)
    , cboDate(new ActionComboBox)
    , Grid(new FlexGrid)
    , chooseDate(pickDate)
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
    connect(cboClient, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (text != text.toUpper())
            cboClient->setEditText(text.toUpper());
    });
    cboTime->setEditable(true);
    cboTime->setInsertPolicy(QComboBox::NoInsert);
    for (int minutes = 0; minutes < 24 * 60; minutes += 30)
        cboTime->addItem(QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0')));
    dtpNextDue->setCalendarPopup(true);
    dtpNextDue->setDisplayFormat(Program().Short_Date_Format);
    cboDate->setEditable(true);
    cboDate->lineEdit()->setReadOnly(true);
    static_cast<ActionComboBox *>(cboDate)->onDropDown = [this] { cboDate_DropDown(); };

    auto *report = new QGridLayout(fraReport);
    report->setContentsMargins(0, 0, 0, 0);
    outputforms::addRow(report, 0, QStringLiteral("Email Report Code"), cboEmailCode);
    outputforms::addRow(report, 1, QStringLiteral("Interval"), cboPeriodType);
    outputforms::addRow(report, 2, QStringLiteral("Time to Send"), cboTime);
    outputforms::addRow(report, 3, QStringLiteral("Next Due Date"), dtpNextDue);
    outputforms::addRow(report, 4, QStringLiteral("Email Subject "), txtEmailSubject);
    outputforms::addRow(report, 5, QStringLiteral("Email Message"), txtEmailMessage);
    auto *custom = new QGridLayout(fraCustom);
    custom->setContentsMargins(0, 0, 0, 0);
    outputforms::addRow(custom, 0, QStringLiteral("Status"), cboStatus);
    outputforms::addRow(custom, 1, QStringLiteral("Date"), cboDate);

    auto *layout = new QGridLayout(this);
    layout->addWidget(tabOption, 0, 0, 1, 2);
    outputforms::addRow(layout, 1, QStringLiteral("Client"), cboClient);
    layout->addWidget(fraReport, 2, 0, 1, 2);
    layout->addWidget(fraCustom, 3, 0, 1, 2);
    layout->addWidget(Grid, 4, 0, 1, 2);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(1, 1);

    connect(tabOption, &QTabBar::currentChanged, this, [this] {
        if (isLoaded())
            tabOption_Click();
    });
    connect(Grid, &FlexGrid::cellClicked, this, &frmEmailReportSchedule::Grid_Click);
    connect(cboStatus, &QComboBox::activated, this, &frmEmailReportSchedule::cboStatus_Click);
}

void frmEmailReportSchedule::Form_Load()
{
    const auto codes = ExecuteSQL(QStringLiteral("get_report_procedure 'PROCEDURE', 'EMAIL%'"));
    cboEmailCode->clear();
    if (codes)
        for (int r = 0; r < codes->rowCount(); ++r)
            cboEmailCode->addItem(codes->text(r, u"Ref_Code"));
    cboEmailCode->setCurrentIndex(cboEmailCode->count() > 0 ? 0 : -1);
    cboPeriodType->clear();
    cboPeriodType->addItems({QStringLiteral("DAY"), QStringLiteral("WEEK"), QStringLiteral("MONTH")});
    cboPeriodType->setCurrentIndex(0);
    if (cboClient->currentText().isEmpty() && !Globals().Current_Client.isEmpty())
        cboClient->setEditText(Globals().Current_Client);
    cboStatus->clear();
    cboStatus->addItems({QStringLiteral("WAITING"), QStringLiteral("PROCESSED")});
    cboStatus->setCurrentIndex(0);
    cboStatus_Click();
    tabOption_Click();
}

void frmEmailReportSchedule::tabOption_Click()
{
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
    const int topRow = Grid->Rows() > 1 ? Grid->TopRow() : 0;
    // A job is deleted only when it was chosen in the list as it stands now.
    m_selectedJob = 0;
    m_highlighted = 0;
    if (m_tabKey.isEmpty()) {
        outputforms::layoutGrid(Grid, QStringLiteral("EMAILSCHREPORT"), 0);
        return;
    }
    outputforms::layoutGrid(Grid, QStringLiteral("EMAILSCH") + m_tabKey, 1);
    QString call;
    if (m_tabKey == kReport)
        call = Procedure_Call_Text(QStringLiteral("email_schedule_get"))
                   .arg(QString(), kC)
                   .arg(QString(), kC)
                   .arg(QStringLiteral("EMAILSCHREPORT"), kC);
    else
        call = Procedure_Call_Text(QStringLiteral("email_queue_list_get"))
                   .arg(cboStatus->currentText(), kC)
                   .arg(cboDate->currentText(), QStringLiteral("DATE"))
                   .arg(QStringLiteral("EMAILSCH") + m_tabKey, kC);
    outputforms::fillGrid(Grid, call);
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    if (topRow > 2 && topRow < Grid->Rows())
        Grid->setTopRow(topRow);
}

void frmEmailReportSchedule::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    m_highlighted = outputforms::highlightRow(m_highlighted, Grid);
    const int row = m_highlighted;
    if (row < 1)
        return;
    if (m_tabKey == kReport) {
        cboClient->setEditText(Grid->TextMatrix(row, 0));
        outputforms::findInList(Grid->TextMatrix(row, 1), cboEmailCode);
        outputforms::findInList(Grid->TextMatrix(row, 2), cboPeriodType);
        cboTime->setEditText(Grid->TextMatrix(row, 3));
        const QDate due = QDate::fromString(Grid->TextMatrix(row, 4).left(10), Qt::ISODate);
        if (due.isValid())
            dtpNextDue->setDate(due);
        txtEmailSubject->setText(Grid->TextMatrix(row, 6));
        txtEmailMessage->setPlainText(Grid->TextMatrix(row, 7));
    } else if (m_tabKey == kJob) {
        m_selectedJob = Grid->TextMatrix(row, 0).trimmed().toLongLong();
    }
}

void frmEmailReportSchedule::cboStatus_Click()
{
    if (cboStatus->currentText() != u"WAITING") {
        outputforms::setComboText(cboDate, shortDate(QDate::currentDate()));
        cboDate->setEnabled(true);
    } else {
        outputforms::setComboText(cboDate, QString());
        cboDate->setEnabled(false);
    }
    refreshList();
}

void frmEmailReportSchedule::cboDate_DropDown()
{
    const QDate start = QLocale::c().toDate(cboDate->currentText(), Program().Short_Date_Format);
    const std::optional<QDate> chosen = chooseDate ? chooseDate(this, start) : std::nullopt;
    outputforms::setComboText(cboDate, chosen ? shortDate(*chosen) : QString());
    refreshList();
}

void frmEmailReportSchedule::cmdCancel()
{
    dtpNextDue->setDate(QDate::currentDate());
    cboTime->setEditText(QStringLiteral("00:01"));
}

void frmEmailReportSchedule::cmdSave()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("email_schedule_update"))
                                     .arg(cboClient->currentText(), kC)
                                     .arg(cboEmailCode->currentText(), kC)
                                     .arg(cboPeriodType->currentText(), kC)
                                     .arg(cboTime->currentText(), kC)
                                     .arg(dtpNextDue, QStringLiteral("DATE"))
                                     .arg(txtEmailSubject->text(), kC)
                                     .arg(txtEmailMessage->toPlainText(), kC)
                                     .arg(Current_Login()->User_ID, kC));
    if (!rows || rows->isEmpty())
        return;
    if (rows->value(0, u"SQLstatus").toInt() < 0) {
        Show_Message(rows->text(0, u"sqlmsg"), rows->text(0, u"sqlmsg2"), Msg::Critical);
        return;
    }
    refreshList();
}

void frmEmailReportSchedule::cmdDelete()
{
    QString call;
    if (m_tabKey == kReport) {
        const QString client = cboClient->currentText().trimmed();
        const QString code = cboEmailCode->currentText().trimmed();
        if (Show_Message(QStringLiteral("Delete the email schedule?"), client + QStringLiteral(" / ") + code,
                         Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
            return;
        call = Procedure_Call_Text(QStringLiteral("email_schedule_delete"))
                   .arg(cboClient->currentText(), kC)
                   .arg(cboEmailCode->currentText(), kC)
                   .arg(Current_Login()->User_ID, kC);
    } else if (m_tabKey == kJob) {
        if (m_selectedJob <= 0) {
            Show_Message(QStringLiteral("Please select an email job."), {}, Msg::Information);
            return;
        }
        if (Show_Message(QStringLiteral("Delete the email job?"), QStringLiteral("Job No. %1").arg(m_selectedJob),
                         Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
            return;
        call = Procedure_Call_Text(QStringLiteral("email_queue_delete"))
                   .arg(Current_Login()->User_ID, kC)
                   .arg(m_selectedJob, QStringLiteral("N"));
    } else {
        return;
    }
    if (Run_Procedure(call, true))
        refreshList();
}

WMS_REGISTER_FORM(frmEmailReportSchedule);

} // namespace wms

#include "moc_EmailScheduleScreen.cpp"
