/*
 * Bills in batch: the user ticks clients, or single documents of a client, on several tabs, and
 * one Compute works through the ticks of all of them. One grid serves every tab, so a tab change
 * first saves the grid's ticks in m_ticked under m_shownTab, then loads the new tab's list and
 * puts back the ticks saved for it. Compute works from m_ticked rather than from the grid, and so
 * brings it up to date with keepTicks before it starts. Each key then goes through computeRow and
 * ComputeBillable, and a success removes it from m_ticked.
 */
#include "finance/frmK7VBatchBillCompute.h"

#include "finance/BillingEntryPages.h"

#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmK7VBatchBillCompute);

namespace {
using TypeCode::C;

QString userGroup()
{
    // With nobody signed on the group is empty, so the list calls still get an argument.
    return Current_Login() ? Current_Login()->User_Group : QString();
}
} // namespace

frmK7VBatchBillCompute::frmK7VBatchBillCompute(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmK7VBatchBillCompute"));
    setWindowTitle(QStringLiteral("Batch Billing Computation"));
    setToolbarLetters(QString(""));
    setCaptionFromStatusBar(true);

    auto *fraCompany = makeFrame(this, QStringLiteral("fraCompany"));
    cboCompany = makeCombo(fraCompany, QStringLiteral("cboCompany"));
    upperCaseTyping(cboCompany);
    auto *company = new QGridLayout(fraCompany);
    addField(company, 0, 0, QStringLiteral("Company"), cboCompany);
    fraClient = makeFrame(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    auto *client = new QGridLayout(fraClient);
    addField(client, 0, 0, QStringLiteral("Client"), cboClient);
    fraDate = makeFrame(this, QStringLiteral("fraDate"));
    dtpFrom = makeDateBox(fraDate, QStringLiteral("dtpFrom"));
    dtpTo = makeDateBox(fraDate, QStringLiteral("dtpTo"));
    auto *dates = new QGridLayout(fraDate);
    addField(dates, 0, 0, QStringLiteral("Date From"), dtpFrom);
    addField(dates, 0, 1, QStringLiteral("Date To"), dtpTo);

    // The keys steer the rest of the screen: RECEIPT and SALESORDER list documents, and a tab with
    // another key is handled as a service tab, its key passed on to the list and computation
    // calls.
    tabOption = makeTabs(this, QStringLiteral("tabOption"), {});
    addKeyedTab(tabOption, QStringLiteral("Receipt"), QStringLiteral("RECEIPT"), QStringLiteral("Receipt Related Services"));
    addKeyedTab(tabOption, QStringLiteral("Sales Order"), QStringLiteral("SALESORDER"), QStringLiteral("Sales Orders Related Services"));
    addKeyedTab(tabOption, QStringLiteral("Storage"), QStringLiteral("STORAGE"), QStringLiteral("Storage Services"));
    addKeyedTab(tabOption, QStringLiteral("Adhoc"), QStringLiteral("ADHOC"), QStringLiteral("Adhoc Services"));
    addKeyedTab(tabOption, QStringLiteral("System"), QStringLiteral("SYSTEM"), QStringLiteral("Warehouse Tasks Related Services"));
    addKeyedTab(tabOption, QStringLiteral("Fixed"), QStringLiteral("FIXED"), QStringLiteral("Fixed Services Charges"));

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    cmdSelect = makeButton(this, QStringLiteral("cmdSelect"), QStringLiteral("Select All"));
    cmdUnSelect = makeButton(this, QStringLiteral("cmdUnSelect"), QStringLiteral("UnSelect All"));
    cmdCompute = makeButton(this, QStringLiteral("cmdCompute"), QStringLiteral("Compute"));

    auto *keys = new QHBoxLayout;
    keys->addWidget(fraCompany);
    keys->addWidget(fraClient);
    keys->addWidget(fraDate);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdUnSelect);
    buttons->addStretch(1);
    buttons->addWidget(cmdCompute);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(tabOption);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);

    // Ticks are stored without their company, so they are dropped before another one is picked;
    // cmdClear leaves the company box alone, and the text typed there still serves as the search.
    cboCompany->onDropDown = [this] {
        cmdClear();
        QString search = cboCompany->currentText();
        Select_Company(cboCompany, search);
    };
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // Connected only after the tabs were added: QTabBar emits currentChanged when its first tab
    // arrives, which would run tabOption_Click before Grid was created.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { MarkAllRows(QStringLiteral("Y")); });
    connect(cmdUnSelect, &QPushButton::clicked, this, [this] { MarkAllRows(QStringLiteral("N")); });
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });
}

void frmK7VBatchBillCompute::Form_Load()
{
    // The company is set before chooseTab, whose list calls read it.
    Default_Current_Company(cboCompany);
    dtpFrom->setDate(QDate::currentDate());
    dtpTo->setDate(QDate::currentDate());
    chooseTab(QStringLiteral("RECEIPT"));
}

void frmK7VBatchBillCompute::Form_Unload()
{
    Close_Report_Window();
}

bool frmK7VBatchBillCompute::documentMode() const
{
    const QString key = currentTabKey(tabOption);
    return key == QLatin1String("RECEIPT") || key == QLatin1String("SALESORDER");
}

void frmK7VBatchBillCompute::chooseTab(const QString &key)
{
    // A key that is not found gives a negative index, which becomes 0, the first tab. QTabBar
    // sends no signal when the index stays the same, so the tab already current is loaded by a
    // direct call.
    const int index = std::max(0, tabIndexOfKey(tabOption, key));
    if (index == tabOption->currentIndex())
        tabOption_Click();
    else
        tabOption->setCurrentIndex(index);
}

void frmK7VBatchBillCompute::tabOption_Click()
{
    // Must come first: the grid still holds the rows of the tab being left, and m_shownTab still
    // names it, although the tab bar has already moved on.
    keepTicks();
    m_shownTab = currentTabKey(tabOption);
    // Both frames are hidden, then one is shown: document tabs need a client to list, service tabs
    // a period to compute.
    fraClient->setVisible(false);
    fraDate->setVisible(false);
    if (documentMode()) {
        fraClient->setVisible(true);
        LoadBillableDocuments();
    } else {
        fraDate->setVisible(true);
        LoadBillableClients();
    }
    // Runs after the load, since it matches the saved keys against the rows now in the grid.
    showTicks();
}

QString frmK7VBatchBillCompute::rowKey(int row) const
{
    // Tested on m_shownTab and not with documentMode(), because during a tab change the tab bar is
    // already on the new tab while the grid has the old rows. Client ABC with document R100 gives
    // "ABC\tR100" on RECEIPT; on STORAGE client ABC gives "ABC\t".
    const bool documents = m_shownTab == QLatin1String("RECEIPT") || m_shownTab == QLatin1String("SALESORDER");
    return Grid->TextMatrix(row, 1) + u'\t' + (documents ? Grid->TextMatrix(row, 3) : QString());
}

// The ticks of the tab shown, kept before it is left or computed.
void frmK7VBatchBillCompute::keepTicks()
{
    // Empty until the first tab has been shown; there are no ticks to keep then.
    if (m_shownTab.isEmpty())
        return;
    // operator[] creates the entry even when no row is ticked. That empty list tells showTicks
    // that the user left the tab without ticks, as against a tab not kept yet.
    QStringList &ticked = m_ticked[m_shownTab];
    // Only keys of rows now in the grid are added or removed; a stored key without a row here
    // stays as it is.
    for (int row = 1; row < Grid->Rows(); ++row) {
        const QString key = rowKey(row);
        const bool tick = Grid->TextMatrix(row, 0) == QLatin1String("Y");
        if (tick && !ticked.contains(key))
            ticked << key;
        else if (!tick)
            ticked.removeAll(key);
    }
}

// A tab shown again shows the ticks the user left on it; one shown the first
// time keeps those its list came with.
void frmK7VBatchBillCompute::showTicks()
{
    if (!m_ticked.contains(m_shownTab))
        return;
    const QStringList ticked = m_ticked.value(m_shownTab);
    for (int row = 1; row < Grid->Rows(); ++row)
        Grid->setTextMatrix(row, 0, ticked.contains(rowKey(row)) ? QStringLiteral("Y") : QStringLiteral("N"));
}

void frmK7VBatchBillCompute::SetupBatchGrid(const QString &mode)
{
    Setup_Gridbox(mode == QLatin1String("SERVICE") ? QStringLiteral("BILLBATCHSRV") : QStringLiteral("BILLBATCHDOC"), 1, Grid);
    // Document lists share one layout, so the heading of the number column is made from the tab's
    // text: "Receipt" gives "Receipt Number" where the translation leaves the word unchanged.
    if (mode == QLatin1String("DOCUMENT") && Grid->Cols() > 3)
        Grid->setTextMatrix(0, 3, Translate(tabOption->tabText(tabOption->currentIndex())) + QStringLiteral(" Number"));
}

void frmK7VBatchBillCompute::LoadBillableClients()
{
    SetupBatchGrid(QStringLiteral("SERVICE"));
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("get_billable_client"))
                        .arg(userGroup(), C)
                        .arg(cboCompany->currentText(), C)
                        .arg(currentTabKey(tabOption), C));
}

void frmK7VBatchBillCompute::LoadBillableDocuments()
{
    SetupBatchGrid(QStringLiteral("DOCUMENT"));
    // Documents are listed for one client; without one only the grid's layout is set up and no
    // call is made.
    if (cboClient->currentText().trimmed().isEmpty())
        return;
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("get_billable_document"))
                        .arg(userGroup(), C)
                        .arg(cboCompany->currentText(), C)
                        .arg(currentTabKey(tabOption), C)
                        .arg(cboClient->currentText(), C));
}

void frmK7VBatchBillCompute::cboClient_DropDown()
{
    QString search = cboClient->currentText();
    Select_Company_Client(cboClient, cboCompany->currentText(), search);
    // Runs whether or not the lookup changed the client, so the documents are read again each
    // time.
    LoadBillableDocuments();
}

void frmK7VBatchBillCompute::cmdClear()
{
    m_ticked.clear();
    // Row 0 is the heading, so one row means an empty list.
    Grid->setRows(1);
    emptyCombo(cboClient);
}

void frmK7VBatchBillCompute::MarkAllRows(const QString &flag)
{
    // Changes the grid only; m_ticked follows at the next keepTicks, on a tab change or Compute.
    for (int row = 1; row < Grid->Rows(); ++row)
        Grid->setTextMatrix(row, 0, flag);
}

void frmK7VBatchBillCompute::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    const int row = Grid->Row();
    // A click in any column toggles the row's tick; a flag other than "Y", blank included, becomes
    // "Y".
    Grid->setTextMatrix(row, 0, Grid->TextMatrix(row, 0) == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
}

Result_Protocol frmK7VBatchBillCompute::ComputeBillable(const QString &tabKey, const QString &client, const QString &reference)
{
    // Document procedures take the client and the document number and no dates. Service tabs use
    // the two date boxes as they stand at Compute, so their rows share one period, whichever tab
    // is shown.
    QString sql;
    if (tabKey == QLatin1String("RECEIPT") || tabKey == QLatin1String("SALESORDER"))
        sql = Procedure_Call_Text(tabKey == QLatin1String("RECEIPT") ? QStringLiteral("billable_activity_receipt_compute")
                                                                      : QStringLiteral("billable_activity_sales_order_compute"))
                  .arg(signedOnUserId(), C)
                  .arg(client, C)
                  .arg(reference, C);
    else
        sql = BillingComputePage::computationCall(tabKey, client, reference, dtpFrom->date(), dtpTo->date());
    return Result_Protocol::of(ExecuteSQL(sql));
}

bool frmK7VBatchBillCompute::computeRow(const QString &tabKey, const QString &key, QStringList &failures,
                                        QString *billRef)
{
    const bool documents = tabKey == QLatin1String("RECEIPT") || tabKey == QLatin1String("SALESORDER");
    // Splits what rowKey joined: the client is the part before the first tab character, the
    // document number all that follows it.
    const QString client = key.section(u'\t', 0, 0);
    // A service row gets its billing reference from the computation, only
    // when it bills something.
    const QString reference = documents ? key.section(u'\t', 1) : QString();
    const Result_Protocol answer = ComputeBillable(tabKey, client, reference);
    if (answer.answered && answer.SQLstatus == 0) {
        *billRef = documents ? reference : answer.text(u"bill_ref");
        return true;
    }
    // Returning false without adding to failures is how the caller learns that the user has
    // already seen the error.
    if (answer.failed)
        return false; // said by ExecuteSQL: nothing more of it
    // Gives a line such as "ABC R100: " plus the procedure's messages, or "ABC: " for a service
    // row. "no answer" is for a call that did not fail but returned no result to judge.
    failures << client + (documents ? QStringLiteral(" ") + reference : QString()) + QStringLiteral(": ")
                    + (answer.answered ? answer.sqlmsg + QLatin1Char(' ') + answer.sqlmsg2
                                       : Translate(QStringLiteral("no answer")));
    return false;
}

// Every tab's ticked rows are computed, the tab shown first; a computed row
// is unticked, so a second Compute does not bill it again.
void frmK7VBatchBillCompute::cmdCompute_Click()
{
    // Brings in the ticks made on the shown tab since it was loaded; without this they would be
    // missed.
    keepTicks();
    bool any = false;
    for (auto it = m_ticked.cbegin(); it != m_ticked.cend(); ++it)
        any = any || !it.value().isEmpty();
    if (!any)
        return;
    // The shown tab is put in front and skipped in the loop, so that its rows are not computed
    // twice.
    QStringList tabs{m_shownTab};
    for (int i = 0; i < tabOption->count(); ++i)
        if (const QString key = tabOption->tabData(i).toString().toUpper(); key != m_shownTab)
            tabs << key;
    const bool documents = documentMode();
    QStringList failures;
    int saidAlready = 0; // rows whose call failed, said by ExecuteSQL
    {
        // The inner block ends the wait cursor before a message box can open.
        WaitCursor wait;
        for (const QString &tab : std::as_const(tabs)) {
            // A copy, because the loop removes computed keys from m_ticked[tab] while it walks the
            // list. A tab with nothing stored gives an empty list.
            const QStringList keys = m_ticked.value(tab);
            for (const QString &key : keys) {
                QString billRef;
                // The length before the call shows whether computeRow added a line; a failure that
                // leaves it unchanged was already reported.
                const qsizetype listed = failures.size();
                if (!computeRow(tab, key, failures, &billRef)) {
                    if (failures.size() == listed)
                        ++saidAlready;
                    continue;
                }
                // Done row by row, so a row that fails keeps its tick and is tried again by the
                // next Compute.
                m_ticked[tab].removeAll(key);
                // Other tabs have no rows in the grid to update; their ticks are shown from
                // m_ticked when they are next opened.
                if (tab != m_shownTab)
                    continue;
                for (int row = 1; row < Grid->Rows(); ++row) {
                    if (rowKey(row) != key)
                        continue;
                    // The billing reference has its own column in each layout: 5 for documents, 4
                    // for services.
                    Grid->setTextMatrix(row, documents ? 5 : 4, billRef);
                    // The grid has to be unticked too, or the next keepTicks would store the key
                    // again and the row would be billed twice.
                    Grid->setTextMatrix(row, 0, QStringLiteral("N"));
                }
            }
        }
    }
    // After a refusal already shown nothing more is said of it: no
    // completion either (not every row was computed).
    if (failures.isEmpty()) {
        // With three rows ticked, two computed and one failed in ExecuteSQL, failures is empty and
        // saidAlready is 1, so no message follows. Once failures has a line, the message below
        // appears whatever saidAlready holds.
        if (saidAlready == 0)
            Show_Message(QStringLiteral("Batch Computation Completed"), QString(), Msg::Information);
    } else
        Show_Message(QStringLiteral("Batch Computation Completed"),
                     Translate(QStringLiteral("Not computed:")) + QLatin1Char('\n') + failures.join(QLatin1Char('\n')),
                     Msg::Critical);
}

} // namespace wms

#include "moc_frmK7VBatchBillCompute.cpp"
