// The console's query modes chosen by a tab: the application log and the
// service messages, the interface picks and the message centre.
#include "operations/ManagePages.h"
#include "operations/frmManage.h"

#include "core/Config.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
using TypeCode::DATE;
} // namespace

// One class serves several modes, so all widgets are built here whichever mode is passed; showPage
// later hides what the mode does not use and replaces the blank placeholder tab with the mode's
// own tabs.
ManageServicePage::ManageServicePage(frmManage *console, const QString &mode)
    : ManagePage(console, mode)
{
    m_frame = makeFrame(console, QStringLiteral("fraService"));
    tabService = makeNamed<QTabBar>(m_frame, QStringLiteral("tabService"));
    tabService->addTab(QString());
    fraAppLog = makeFrame(m_frame, QStringLiteral("fraAppLog"), QStringLiteral("Query Date"));
    txtDateService = makeLineEdit(fraAppLog, QStringLiteral("txtDateService"), 12);
    cmdDateService = makeButton(fraAppLog, QStringLiteral("cmdDateService"), QStringLiteral("..."));
    fraapplicationlog = makeFrame(fraAppLog, QStringLiteral("fraapplicationlog"));
    txtDateTo = makeLineEdit(fraapplicationlog, QStringLiteral("txtDateTo"), 12);
    cmdDateTo = makeButton(fraapplicationlog, QStringLiteral("cmdDateTo"), QStringLiteral("..."));
    cboActivity = makeCombo(fraapplicationlog, QStringLiteral("cboActivity"));
    txtMsg = makeLineEdit(fraapplicationlog, QStringLiteral("txtMsg"), 100,
                          QStringLiteral("For pattern search, prefix and/or suffix string with %"));
    cboUserID = makeCombo(fraapplicationlog, QStringLiteral("cboUserID"));
    auto *fal = new QGridLayout(fraapplicationlog);
    addField(fal, 0, 0, QStringLiteral("Date To"), withButton(txtDateTo, cmdDateTo));
    addField(fal, 0, 2, QStringLiteral("Activity / Procedure"), cboActivity);
    addField(fal, 1, 0, QStringLiteral("Message"), txtMsg);
    addField(fal, 1, 2, QStringLiteral("User ID"), cboUserID);
    auto *fa = new QHBoxLayout(fraAppLog);
    fa->addWidget(withButton(txtDateService, cmdDateService));
    fa->addWidget(fraapplicationlog, 1);
    auto *fsv = new QVBoxLayout(m_frame);
    fsv->addWidget(tabService);
    fsv->addWidget(fraAppLog);
    clearRecord();

    // Connected after the placeholder tab is added: a QTabBar makes its first tab current and
    // emits currentChanged, which would start a query while the page is still being constructed.
    connect(tabService, &QTabBar::currentChanged, this, [this] { tabService_Click(); });
    cboActivity->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("SYSOBJECT_FIELD"), cboActivity, {QStringLiteral("P"), QString(), cboActivity->currentText()});
    };
    // A date box left blank falls back to today before the reload, so the queries of this page get
    // a start date from this button.
    connect(cmdDateService, &QPushButton::clicked, this, [this] {
        Popup_Date_Select(QString(), txtDateService, {});
        if (txtDateService->text().trimmed().isEmpty())
            txtDateService->setText(shortDateText(QDate::currentDate()));
        tabService_Click();
    });
    // A blank To date gets no such fallback here and is handed to the log query as it stands.
    connect(cmdDateTo, &QPushButton::clicked, this, [this] {
        Popup_Date_Select(QString(), txtDateTo, {});
        tabService_Click();
    });
}

QString ManageServicePage::toolbarLetters() const
{
    if (key() == u"QRYMSGCENTER")
        return QStringLiteral("CDGPV");
    return key() == u"QRYSERVICE" ? QStringLiteral("CG") : QStringLiteral("C");
}

// The tab's key does three jobs: it selects the log branch, goes to the procedures as an argument
// and, for the interface picks, names the grid layout.
QString ManageServicePage::tabKey() const { return currentTabKey(tabService); }

void ManageServicePage::showPage()
{
    const bool messages = key() == u"QRYMSGCENTER";
    fraAppLog->setVisible(key() == u"QRYSERVICE");
    if (messages)
        tabService_Click();
    // Removing and adding tabs changes the current tab, and each change would run tabService_Click
    // and with it a query on a half-filled bar. The blocker holds until the method returns.
    const QSignalBlocker block(tabService);
    while (tabService->count() > 0)
        tabService->removeTab(0);
    // The mode picks the parameter group that supplies the tabs: QRYMSGCENTER takes MSG_TYPE,
    // QRYIPICK takes IPICK_QRY and any other mode takes SERVICE_QRY.
    Load_Parameter_Tabs(tabService,
                        messages                   ? QStringLiteral("MSG_TYPE")
                        : key() == u"QRYIPICK" ? QStringLiteral("IPICK_QRY")
                                               : QStringLiteral("SERVICE_QRY"),
                        QStringLiteral("DESC"));
    // Signals are still blocked here, so the newly loaded first tab has announced nothing; this
    // direct call is what starts its query.
    if (!messages)
        tabService_Click();
}

// Runs on a tab change, after either date button and from showPage. It prepares the controls of
// the current tab and then asks the console to refresh, rather than calling loadList itself.
void ManageServicePage::tabService_Click()
{
    fraapplicationlog->setVisible(tabKey() == u"APP_LOG");
    if (tabKey() == u"APP_LOG") {
        Setup_Gridbox(QStringLiteral("APP_LOG"), 1, sharedList());
        Load_User_Combo(cboUserID, QString());
        // The blank entry on top lets a user go back to no user filter, and the cleared text makes
        // that the starting state each time the user list is reloaded.
        cboUserID->insertItem(0, QString());
        cboUserID->setEditText(QString());
        Set_Toolbar(m_console->formName(), m_console->windowTitle(), QStringLiteral("CG"));
    }
    m_console->cmdGet();
}

// Sets the grid layout first, then builds one procedure call for the mode and tab and gives it to
// the console to fill the list. Each argument travels with its type code: C, N or DATE.
void ManageServicePage::loadList()
{
    FlexGrid *list = sharedList();
    QString sql;
    if (key() == u"QRYSERVICE") {
        Setup_Gridbox(QStringLiteral("HQRYSERVICE"), 1, list);
        if (tabKey() == u"APP_LOG") {
            // The application log has columns of its own, so its layout replaces the general
            // service layout set just above.
            Setup_Gridbox(QStringLiteral("APP_LOG"), 1, list);
            // The log is not read on dates alone: an activity, a message or a user must be given,
            // and blanks count as nothing. With all three empty the grid keeps its headings and no
            // query runs; a message of "%stock%" by itself is enough to go on.
            if (cboActivity->currentText().trimmed().isEmpty() && txtMsg->text().trimmed().isEmpty()
                && cboUserID->currentText().trimmed().isEmpty())
                return;
            sql = Procedure_Call_Text(QStringLiteral("application_log_get")).arg(txtDateService->text(), DATE)
                      .arg(txtDateTo->text(), DATE).arg(cboActivity->currentText(), C).arg(txtMsg->text(), C)
                      .arg(cboUserID->currentText(), C);
        } else {
            // The other service tabs share one procedure, told apart by the tab key. They take a
            // single date, so the To date plays no part.
            sql = Procedure_Call_Text(QStringLiteral("application_log_service_msg_get")).arg(tabKey(), C)
                      .arg(txtDateService->text(), DATE);
        }
    } else if (key() == u"QRYMSGCENTER") {
        Setup_Gridbox(QStringLiteral("MSGCENTER"), 3, list);
        // The signed-on user is part of the query, so the centre lists messages for that user and
        // the current tab.
        sql = Procedure_Call_Text(QStringLiteral("msg_center_get")).arg(signedOnUserId(), C).arg(tabKey(), C);
    } else {
        // Here the tab key is also the layout name: a new interface pick tab needs a grid layout
        // stored under the same key.
        Setup_Gridbox(tabKey(), 1, list);
        sql = Procedure_Call_Text(QStringLiteral("ipicks_query_get")).arg(tabKey(), C);
    }
    m_console->Fill_List(sql, key() == u"QRYMSGCENTER");
}

// Puts both dates back to today; the activity, message and user filters are left as they are.
void ManageServicePage::clearRecord()
{
    const QString today = shortDateText(QDate::currentDate());
    txtDateService->setText(today);
    txtDateTo->setText(today);
}

bool ManageServicePage::rowChosen(int row)
{
    Q_UNUSED(row);
    if (key() == u"QRYIPICK")
        Show_Message(QStringLiteral("Option is not support in function."), QStringLiteral("Please verify with vendor."),
                     Msg::Information);
    return true;
}

// Without marked messages Delete offers to delete them all.
void ManageServicePage::deleteRecord()
{
    // Delete has a meaning in the message centre alone; in the other modes the request ends here
    // without a word.
    if (key() != u"QRYMSGCENTER")
        return;
    if (m_console->Marked_Count <= 0)
        MsgDeleteAll();
    else
        MsgDeleteSelected();
}

void ManageServicePage::MsgDeleteAll()
{
    if (askBox(Translate(QStringLiteral("Delete ALL messages?")), Msg::YesNo) != Msg::Yes)
        return;
    // Called with user and tab but no message number, unlike the call in MsgDeleteSelected. "All"
    // therefore means the signed-on user's messages of the current tab, not those of other tabs.
    Execute_Command(Procedure_Call_Text(QStringLiteral("msg_center_delete")).arg(signedOnUserId(), C).arg(tabKey(), C));
    m_console->cmdGet();
}

// Marked messages are deleted only after the user confirms.
void ManageServicePage::MsgDeleteSelected()
{
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    if (askBox(Translate(QStringLiteral("Delete selected messages?")), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    FlexGrid *list = sharedList();
    // Row 0 holds the headings. Column 0 carries the mark and column 1 the message number: with
    // "Y" in rows 2 and 4, two calls are made, one for each of those numbers.
    for (int r = 1; r < list->Rows(); ++r) {
        if (list->TextMatrix(r, 0) != u"Y")
            continue;
        Execute_Command(Procedure_Call_Text(QStringLiteral("msg_center_delete")).arg(signedOnUserId(), C).arg(tabKey(), C)
                            .arg(list->TextMatrix(r, 1), N));
    }
    // The marked rows are gone, so the count must go too; a leftover count would send the next
    // Delete here instead of to MsgDeleteAll.
    m_console->Marked_Count = 0;
    m_console->cmdGet();
}

// The message centre's report of the signed-on user's messages.
void ManageServicePage::printDocument(const QString &reference, bool preview)
{
    Q_UNUSED(reference);
    if (key() != u"QRYMSGCENTER")
        return;
    ReportClass &report = Report_Engine();
    report.reportName(QStringLiteral("msg_center_report.rpt"));
    // The user is the report's one parameter, which is why the reference is ignored and the
    // current tab does not narrow what is printed.
    report.Parm_List(1, signedOnUserId());
    preview ? report.Preview_Report() : report.Print_Report();
}

} // namespace wms
