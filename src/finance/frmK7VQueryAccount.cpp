/*
 * Lists a company's account documents for a client or creditor, and the details of the one picked.
 * The OPTION_TYPE parameter, read on the first activation, chooses the grid layouts and the code
 * sent to the procedures, and "BRC" also opens the reconciliation frame and the save. A click in
 * the grid sets m_document, which the Details tab needs; going back to the Summary tab clears it.
 * Both tabs share one grid, so each load sets up its columns before filling it.
 */
#include "finance/frmK7VQueryAccount.h"

#include "core/ControlState.h"
#include "core/UnsavedEdits.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmK7VQueryAccount);

namespace {
using TypeCode::C;
using TypeCode::DATE;

// The option that opens reconciliation. It is compared with m_optionType, which is upper-cased
// when read, so this must stay in capitals.
const QString kReconcile = QStringLiteral("BRC");
} // namespace

frmK7VQueryAccount::frmK7VQueryAccount(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmK7VQueryAccount"));
    setWindowTitle(QStringLiteral("Account Query"));
    setToolbarLetters(QStringLiteral("CG"));
    setCaptionFromStatusBar(true);

    auto *keys = new QGridLayout;
    lblCompany = makeLabel(this, QStringLiteral("Company"), QStringLiteral("lblCompany"));
    cboCompany = makeCombo(this, QStringLiteral("cboCompany"));
    upperCaseTyping(cboCompany);
    // Kept as a member because Setup_Query_Option gives it another text, "Creditor", when the
    // option is "AP".
    lblClient = makeLabel(this, QStringLiteral("Client"), QStringLiteral("lblClient"));
    cboClient = makeCombo(this, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    cboStatus = makeCombo(this, QStringLiteral("cboStatus"), false);
    dtpDate = makeDateBox(this, QStringLiteral("dtpDate"));
    keys->addWidget(lblCompany, 0, 0);
    keys->addWidget(cboCompany, 0, 1);
    keys->addWidget(lblClient, 0, 2);
    keys->addWidget(cboClient, 0, 3);
    addField(keys, 1, 0, QStringLiteral("Status"), cboStatus);
    addField(keys, 1, 1, QStringLiteral("Start Date"), dtpDate);

    fraReconciliation = makeFrame(this, QStringLiteral("fraReconciliation"), QStringLiteral("Reconciliation"));
    txtCheckNo = makeLineEdit(fraReconciliation, QStringLiteral("txtCheckNo"));
    txtCheckDate = makeLineEdit(fraReconciliation, QStringLiteral("txtCheckDate"));
    txtReference = makeLineEdit(fraReconciliation, QStringLiteral("txtReference"));
    for (QLineEdit *box : {txtCheckNo, txtCheckDate, txtReference})
        makeReadOnly(box);
    dtpEncashDate = makeDateBox(fraReconciliation, QStringLiteral("dtpEncashDate"));
    dtpEncashDate->setDate(QDate::currentDate());
    auto *reconcile = new QGridLayout(fraReconciliation);
    addField(reconcile, 0, 0, QStringLiteral("Check Number"), txtCheckNo);
    addField(reconcile, 0, 1, QStringLiteral("Check Date"), txtCheckDate);
    addField(reconcile, 1, 0, QStringLiteral("Reference"), txtReference);
    addField(reconcile, 1, 1, QStringLiteral("Encashment Date"), dtpEncashDate);
    // Hidden until Setup_Query_Option knows the option; it is shown again for kReconcile.
    fraReconciliation->hide();

    tabOption = makeTabs(this, QStringLiteral("tabOption"),
                         {{QStringLiteral("Summary"), QStringLiteral("SUMMARY")},
                          {QStringLiteral("Details"), QStringLiteral("DETAILS")}});
    // One grid serves both tabs, so what it shows is whatever Load_Summary_Grid or
    // Load_Detail_Grid filled in last.
    grdQuery = makeNamed<FlexGrid>(this, QStringLiteral("grdQuery"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(fraReconciliation);
    layout->addWidget(tabOption);
    layout->addWidget(grdQuery, 1);

    // The accounts queried are a company's, for a client.
    markKeyBox(cboCompany);
    // A company typed is one of the list: an unknown one is said and kept.
    takeTypedCode(cboCompany, QStringLiteral("Company"));
    markKeyBox(cboClient);
    // The reconciliation the save sends (a document picked, its encashment date).
    watchRecordFieldsIn(fraReconciliation);
    // The rows listed belong to the company chosen before, so the grid is cut to its title row
    // once the choice has been made.
    cboCompany->onDropDown = [this] {
        QString search = cboCompany->currentText();
        Select_Company(cboCompany, search);
        grdQuery->setRows(1);
    };
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // This signal also comes when code changes the tab, which tabOption_Click relies on when it
    // sends the user back to the summary.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(grdQuery, &FlexGrid::cellClicked, this, [this] { grdQuery_Click(); });
}

void frmK7VQueryAccount::Form_Load()
{
    // Set on load so that the next activation does the setup that depends on the option. cmdClear
    // runs here with the option not yet read on a first load, and so takes its ordinary branch.
    m_firstActivation = true;
    Default_Current_Company(cboCompany);
    cmdClear();
}

void frmK7VQueryAccount::Form_Activate()
{
    // A window is activated each time the user returns to it; without this check every return
    // would reset the status and read the list again.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    Setup_Query_Option();
    tabOption_Click();
}

void frmK7VQueryAccount::Setup_Query_Option()
{
    fraReconciliation->hide();
    cboStatus->clear();
    cboStatus->addItems({QStringLiteral("ALL"), QStringLiteral("OPEN"), QStringLiteral("CLOSED")});
    // The status list is filled after the load's Clear: the query starts with "ALL".
    cboStatus->setCurrentIndex(0);
    lblCompany->setText(Translate(QStringLiteral("Company")));
    lblClient->setText(Translate(QStringLiteral("Client")));
    // Trimmed and upper-cased, so " ap " in the parameter works as "AP" in the comparisons and in
    // the codes built from it.
    m_optionType = Get_Parameter_Value(QStringLiteral("OPTION_TYPE"), Tag(this)).trimmed().toUpper();
    Setup_Gridbox(m_optionType, 1, grdQuery);
    if (m_optionType == u"AP")
        lblClient->setText(Translate(QStringLiteral("Creditor")));
    // A client (a creditor) typed is one of the company's: an unknown one is
    // said and kept; without a company the need of one is said instead.
    takeTypedCode(cboClient, m_optionType == u"AP" ? QStringLiteral("Creditor") : QStringLiteral("Client"));
    if (m_optionType == kReconcile) {
        // The save is offered for this option alone, so the toolbar is set again with the longer
        // letters; cmdSave checks the option for itself as well.
        fraReconciliation->show();
        setToolbarLetters(QStringLiteral("CGS"));
        Set_Toolbar(formName(), windowTitle(), toolbarLetters());
    }
}

void frmK7VQueryAccount::cboClient_DropDown()
{
    // The company's clients are listed: without a company that is said (a
    // client typed stays for when the company is given).
    if (cboCompany->currentText().trimmed().isEmpty()) {
        refuseAt(cboCompany, QStringLiteral("Please specify Company"), Msg::Information);
        return;
    }
    // Creditors come from a lookup of their own, narrowed by the company, the text typed and "AP";
    // other options list the company's clients.
    if (m_optionType == u"AP") {
        Popup_Select_Row(QStringLiteral("COMPANYTRADE"), cboClient,
                         {cboCompany->currentText(), cboClient->currentText(), QStringLiteral("AP")});
    } else {
        QString search = cboClient->currentText();
        Select_Company_Client(cboClient, cboCompany->currentText(), search);
    }
    if (!cboClient->currentText().trimmed().isEmpty()) {
        // The tabs stay disabled until grdQuery_Click picks a document from the new list, since
        // the details need one.
        tabOption->setEnabled(false);
        cmdGet();
    }
}

void frmK7VQueryAccount::cmdGet()
{
    // Without a company nothing is read, and the grid stays as it is.
    if (!cboCompany->currentText().trimmed().isEmpty())
        Load_Summary_Grid();
}

// The option with "H" added names both the layout and the query, "AP" giving "APH". The fourth
// argument is blank for the list; Load_Reconciliation calls the same procedure with a document in
// that place.
void frmK7VQueryAccount::Load_Summary_Grid()
{
    Setup_Gridbox(m_optionType + u'H', 1, grdQuery);
    Load_Grid(grdQuery, Procedure_Call_Text(QStringLiteral("frmQueryAccount2_header_get"))
                            .arg(m_optionType + u'H', C)
                            .arg(cboCompany->currentText(), C)
                            .arg(cboClient->currentText(), C)
                            .arg(QString(), C)
                            .arg(cboStatus->currentText(), C)
                            .arg(dtpDate->date(), DATE));
}

// The counterpart with "D" added, "AP" giving "APD". Company and document name what is read; the
// client, status and start date are not sent.
void frmK7VQueryAccount::Load_Detail_Grid()
{
    Setup_Gridbox(m_optionType + u'D', 1, grdQuery);
    Load_Grid(grdQuery, Procedure_Call_Text(QStringLiteral("frmQueryAccount2_detail_get"))
                            .arg(m_optionType + u'D', C)
                            .arg(cboCompany->currentText(), C)
                            .arg(m_document, C));
}

void frmK7VQueryAccount::tabOption_Click()
{
    if (currentTabKey(tabOption) == u"SUMMARY") {
        // The choice is dropped with the reload, so a row must be clicked again before the details
        // can be opened.
        m_document.clear();
        Load_Summary_Grid();
        // Row 0 is the title row, so the first row that can be scrolled to is 1.
        if (m_summaryTopRow == 0)
            m_summaryTopRow = 1;
        // The list may have become shorter: a remembered top row 30 with 12 rows now falls back to
        // 1.
        if (grdQuery->Rows() >= 2)
            grdQuery->setTopRow(m_summaryTopRow < grdQuery->Rows() ? m_summaryTopRow : 1);
        return;
    }
    // Taken before the details replace the rows in the shared grid, so that the summary can return
    // to the same place.
    m_summaryTopRow = grdQuery->TopRow();
    if (!m_document.isEmpty()) {
        Load_Detail_Grid();
        return;
    }
    // Back on the list before it is said: the tab and its page agree while the box shows.
    tabOption->setCurrentIndex(0);
    // The tab change above has already run this method again for the summary, so the list is
    // loaded by the time the message shows.
    Show_Message(QStringLiteral("Please select document."), {}, Msg::Critical);
}

void frmK7VQueryAccount::grdQuery_Click()
{
    if (grdQuery->Rows() < 2 || grdQuery->Row() < 1)
        return;
    // The row highlighted before is passed in and the new one kept, so that the next click can
    // hand it over in turn.
    m_highlightedRow = Highlight_Grid_Row(m_highlightedRow, grdQuery);
    // Column 0 of the clicked row is the key the detail and reconciliation reads send.
    m_document = grdQuery->TextMatrix(grdQuery->Row(), 0);
    if (m_optionType == kReconcile)
        Load_Reconciliation();
    tabOption->setEnabled(true);
}

// Reads the one picked document with the same company, client, status and date as the list, and
// fills the frame from the first row of the answer.
void frmK7VQueryAccount::Load_Reconciliation()
{
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("frmQueryAccount2_header_get"))
                                                         .arg(m_optionType + u'H', C)
                                                         .arg(cboCompany->currentText(), C)
                                                         .arg(cboClient->currentText(), C)
                                                         .arg(m_document, C)
                                                         .arg(cboStatus->currentText(), C)
                                                         .arg(dtpDate->date(), DATE));
    // A payment not found leaves no reference or cheque of the payment before,
    // which a save would mark encashed.
    if (!documentFound(rows, nullptr, QString(), [this] { clearReconciliation(); }))
        return;
    // This box is more than display: cmdSave sends its text as the payment to reconcile.
    txtReference->setText(rows->text(0, u"payment_ref"));
    txtCheckNo->setText(rows->text(0, u"check_no"));
    const QDate chequeDate = rows->value(0, u"check_date").toDate();
    // A missing check date leaves the box blank.
    txtCheckDate->setText(chequeDate.isValid() ? shortDateText(chequeDate) : QString());
    // A cheque not yet encashed offers today.
    const QDate encashed = rows->value(0, u"encash_date").toDate();
    dtpEncashDate->setDate(encashed.isValid() ? encashed : QDate::currentDate());
}

void frmK7VQueryAccount::cmdClear()
{
    emptyCombo(cboClient);
    // On the first load the status list is still empty, and -1 then chooses nothing.
    cboStatus->setCurrentIndex(cboStatus->count() > 0 ? 0 : -1);
    // The start date goes back to 1 January of the current year, so a clear on 15 May gives 1
    // January of that same year.
    dtpDate->setDate(QDate(QDate::currentDate().year(), 1, 1));
    // For reconciliation the list stays and the payment's boxes are emptied instead; the other
    // options lose their rows.
    if (m_optionType != kReconcile) {
        grdQuery->setRows(1);
        return;
    }
    clearReconciliation();
}

// Emptying the reference is what makes cmdSave refuse until another payment is picked; the
// encashment date goes back to today.
void frmK7VQueryAccount::clearReconciliation()
{
    for (QLineEdit *box : {txtReference, txtCheckNo, txtCheckDate})
        box->clear();
    dtpEncashDate->setDate(QDate::currentDate());
}

void frmK7VQueryAccount::cmdSave()
{
    if (m_optionType != kReconcile)
        return;
    if (txtReference->text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please select document."), {}, Msg::Critical);
        return;
    }
    // Sends the reference shown in the frame and not m_document, so what is saved is the payment
    // the user sees there.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_bank_check_reconcile"))
                      .arg(cboCompany->currentText(), C)
                      .arg(txtReference->text(), C)
                      .arg(dtpEncashDate->date(), DATE)
                      .arg(signedOnUserId(), C),
                  true);
    // The list is read again to show the state after the save; the frame keeps its payment, as
    // this read does not touch it.
    cmdGet();
}

void frmK7VQueryAccount::cmdHelp()
{
    Show_Help(QStringLiteral("3PL SERVICE BILLING"), this);
}

} // namespace wms

#include "moc_frmK7VQueryAccount.cpp"
