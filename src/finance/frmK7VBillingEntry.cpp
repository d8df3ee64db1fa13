#include "finance/frmK7VBillingEntry.h"

#include "finance/BillingEntryPages.h"

#include "core/UnsavedEdits.h"
#include "core/LineChoice.h"
#include "core/NumberBox.h"
#include "core/DocumentFind.h"
#include "core/MainFrame.h"
#include "core/NumberText.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerSession.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmK7VBillingEntry);

namespace {
using TypeCode::C;
using TypeCode::N;

const QString kWaiting = QStringLiteral("WAITING");
// The activity's description, the grid's one long text.
constexpr int kDescriptionCol = 7;
// The six columns that close every activity row, counted from its end.
constexpr int kBillRefFromEnd = 6;
constexpr int kDebitNoteFromEnd = 5;
constexpr int kDateFromFromEnd = 4;
constexpr int kDateToFromEnd = 3;
constexpr int kStatusFromEnd = 2;

// A page number typed or kept as text: its whole part, 0 for no number.
int pageNumber(const QString &text)
{
    return int(std::trunc(To_Number(text)));
}
} // namespace

frmK7VBillingEntry::frmK7VBillingEntry(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmK7VBillingEntry"));
    setWindowTitle(QStringLiteral("Billing - Billable ActivityMaintenance"));
    setToolbarLetters(QStringLiteral("CGPV"));
    setCaptionFromStatusBar(true);

    auto *Frame1 = makeFrame(this, QStringLiteral("Frame1"));
    cboCompany = makeCombo(Frame1, QStringLiteral("cboCompany"));
    upperCaseTyping(cboCompany);
    cboClient = makeCombo(Frame1, QStringLiteral("cboClient"), true, QStringLiteral("Only clients with active quotation"));
    upperCaseTyping(cboClient);
    cboBillRef = makeCombo(Frame1, QStringLiteral("cboBillRef"));
    upperCaseTyping(cboBillRef);
    dtpBillDateFrom = makeDateBox(Frame1, QStringLiteral("dtpBillDateFrom"));
    dtpBillDateTo = makeDateBox(Frame1, QStringLiteral("dtpBillDateTo"));
    cboCurrency = makeCombo(Frame1, QStringLiteral("cboCurrency"), false);
    txtStatus = makeLineEdit(Frame1, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    auto *keys = new QGridLayout(Frame1);
    addField(keys, 0, 0, QStringLiteral("Company"), cboCompany);
    addField(keys, 0, 1, QStringLiteral("Client"), cboClient);
    addField(keys, 0, 2, QStringLiteral("Billing Reference"), cboBillRef);
    addField(keys, 1, 0, QStringLiteral("Billing Date From"), dtpBillDateFrom);
    addField(keys, 1, 1, QStringLiteral("Billing Date To"), dtpBillDateTo);
    addField(keys, 1, 2, QStringLiteral("Currency"), cboCurrency);
    addField(keys, 1, 3, QStringLiteral("Status"), txtStatus);

    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    addKeyedTab(tabPage, QStringLiteral("Compute"), QStringLiteral("COMPUTE"), QStringLiteral("Compute Billable Services"));
    addKeyedTab(tabPage, QStringLiteral("Maintenance"), QStringLiteral("MAINTAIN"), QStringLiteral("Billable Services Maintenance"));
    addKeyedTab(tabPage, QStringLiteral("Debit Note"), QStringLiteral("DEBIT"),
                QStringLiteral("Debit Note Generation and Data Deletion"));

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    picPaging = makeNamed<QWidget>(this, QStringLiteral("picPaging"));
    cmdPage1 = makeButton(picPaging, QStringLiteral("cmdPage1"), QStringLiteral("|<"), QStringLiteral("First"));
    cmdLast = makeButton(picPaging, QStringLiteral("cmdLast"), QStringLiteral("<"), QStringLiteral("Previous"));
    txtPage = makeLineEdit(picPaging, QStringLiteral("txtPage"), 6, QStringLiteral("Current"));
    takeNumbersOnly(txtPage);
    txtPage->setText(QStringLiteral("1"));
    cmdNext = makeButton(picPaging, QStringLiteral("cmdNext"), QStringLiteral(">"), QStringLiteral("Next"));
    cmdPageLast = makeButton(picPaging, QStringLiteral("cmdPageLast"), QStringLiteral(">|"), QStringLiteral("Last"));
    auto *paging = new QHBoxLayout(picPaging);
    paging->setContentsMargins(0, 0, 0, 0);
    paging->addWidget(makeLabel(picPaging, QStringLiteral("Page")));
    for (QWidget *w : std::initializer_list<QWidget *>{cmdPage1, cmdLast, txtPage, cmdNext, cmdPageLast})
        paging->addWidget(w);
    paging->addStretch(1);

    m_compute = new BillingComputePage(this);
    m_lines = new BillingLinesPage(this);
    m_lock.showsLinesIn(m_lines->frame(), m_lines->lineKey());
    m_debit = new BillingDebitPage(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(tabPage);
    layout->addWidget(m_compute->frame());
    layout->addWidget(m_lines->frame());
    layout->addWidget(m_debit->frame());
    layout->addWidget(Grid, 1);
    layout->addWidget(picPaging);

    cboCompany->onDropDown = [this] {
        QString search = cboCompany->currentText();
        Select_Company(cboCompany, search);
    };
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    onFocusOut(cboClient, [this] { cboClient_LostFocus(); });
    cboBillRef->onDropDown = [this] { cboBillRef_DropDown(); };
    // The document's key: cboCompany, cboClient and cboBillRef (the screen
    // opens, and Clear puts the cursor, in the first empty one: a client is
    // one of the company's). A company typed is one of the list: an unknown
    // one is said and kept.
    markKeyBox(cboCompany);
    takeTypedCode(cboCompany, QStringLiteral("Company"));
    markKeyBox(cboClient);
    loadTypedKey(cboBillRef, [this] { billRefTyped(); });
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // On Maintenance the list's current row is the line shown (its reference
    // and line number), none while none is; the other tabs keep their own.
    {
        auto *ref = findChild<QLineEdit *>(QStringLiteral("txtRef"));
        auto *line = findChild<QLineEdit *>(QStringLiteral("txtLine"));
        Grid->followShownRecord(
            [this, ref, line] {
                if (m_tabKey != QLatin1String("MAINTAIN"))
                    return -1;
                for (int r = 1; r < Grid->Rows(); ++r)
                    if (Grid->TextMatrix(r, 1).trimmed() == ref->text().trimmed()
                        && !line->text().trimmed().isEmpty() && Grid->TextMatrix(r, 3).trimmed() == line->text().trimmed())
                        return r;
                return 0;
            },
            {ref, line});
    }
    connect(cmdPage1, &QPushButton::clicked, this, [this] { cmdPage1_Click(); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPageLast, &QPushButton::clicked, this, [this] { cmdPageLast_Click(); });
    onEnterKey(txtPage, [this] { txtPage_Enter(); });
}

void frmK7VBillingEntry::Form_Load()
{
    Setup_Gridbox(QStringLiteral("BILLENTRYDET"), 2, Grid);
    // The description gives way so that the amounts stay in view.
    Grid->setGivingColumn(kDescriptionCol);
    m_compute->setupGrid();
    // As many rows as the grid shows, fixed at load.
    Load_Parameter_Combo(cboCurrency, QStringLiteral("CURRENCY"), true);
    const QDate today = QDate::currentDate();
    dtpBillDateFrom->setDate(today.addDays(1 - today.day()));
    dtpBillDateTo->setDate(today);
    // No reference, no status: a reference's status is the one it has stored.
    txtStatus->clear();
    Default_Current_Company(cboCompany);
    chooseTab(QStringLiteral("COMPUTE"));
}

int frmK7VBillingEntry::pageSize() const
{
    return m_pageSize > 0 ? m_pageSize : Grid->rowsInView(kPageRowsBeforeShown);
}

QString frmK7VBillingEntry::company() const
{
    return cboCompany->currentText();
}

QString frmK7VBillingEntry::client() const
{
    return cboClient->currentText();
}

QString frmK7VBillingEntry::billRef() const
{
    return cboBillRef->currentText();
}

void frmK7VBillingEntry::setBillRef(const QString &ref)
{
    if (ref.isEmpty())
        emptyCombo(cboBillRef);
    else
        setOnlyItem(cboBillRef, ref);
}

QString frmK7VBillingEntry::status() const
{
    return txtStatus->text();
}

void frmK7VBillingEntry::setStatus(const QString &status)
{
    txtStatus->setText(status);
}

QString frmK7VBillingEntry::currency() const
{
    return cboCurrency->currentText();
}

QDate frmK7VBillingEntry::dateFrom() const
{
    return dtpBillDateFrom->date();
}

QDate frmK7VBillingEntry::dateTo() const
{
    return dtpBillDateTo->date();
}

void frmK7VBillingEntry::setPeriod(const QDate &from, const QDate &to)
{
    dtpBillDateFrom->setDate(from);
    dtpBillDateTo->setDate(to);
}

QString frmK7VBillingEntry::invoice() const
{
    return m_debit->invoice();
}

void frmK7VBillingEntry::setInvoice(const QString &debitNote)
{
    m_debit->setInvoice(debitNote);
}

QString frmK7VBillingEntry::lastPageTag() const
{
    return Tag(cmdPageLast);
}

void frmK7VBillingEntry::chooseTab(const QString &key)
{
    const int index = std::max(0, tabIndexOfKey(tabPage, key));
    if (index == tabPage->currentIndex())
        tabPage_Click();
    else
        tabPage->setCurrentIndex(index);
}

bool frmK7VBillingEntry::referenceOpen() const
{
    const QString shown = txtStatus->text().trimmed();
    return shown.isEmpty() || shown == kWaiting;
}

QString frmK7VBillingEntry::pageLetters() const
{
    ScreenPage *page = m_tabKey == QLatin1String("MAINTAIN") ? static_cast<ScreenPage *>(m_lines)
                       : m_tabKey == QLatin1String("DEBIT")  ? static_cast<ScreenPage *>(m_debit)
                                                             : static_cast<ScreenPage *>(m_compute);
    QString letters = page->toolbarLetters();
    if (m_lock.locked())
        letters.remove(u'S').remove(u'D');
    return letters;
}

void frmK7VBillingEntry::Lock_Closed_Reference()
{
    const bool closed = !cboBillRef->currentText().trimmed().isEmpty() && !referenceOpen();
    if (closed == m_lock.locked())
        return;
    if (closed)
        m_lock.lock({m_compute->frame(), m_lines->frame()});
    else
        m_lock.unlock();
    offerToolbarLetters(*this, pageLetters());
}

void frmK7VBillingEntry::activitiesChanged()
{
    m_activitiesChanged = true;
    if (m_tabKey == QLatin1String("DEBIT"))
        GetBillabelService();
}

void frmK7VBillingEntry::tabPage_Click()
{
    const QString before = m_tabKey;
    m_tabKey = currentTabKey(tabPage);
    Grid->setColWidth(0, 0);
    ScreenPage *page = m_compute;
    if (m_tabKey == QLatin1String("MAINTAIN")) {
        page = m_lines;
    } else if (m_tabKey == QLatin1String("DEBIT")) {
        // Activities saved, deleted or computed since the list was read are
        // read again: the page offers what is stored, never the list before.
        if (m_activitiesChanged && !cboClient->currentText().trimmed().isEmpty()
            && !cboBillRef->currentText().trimmed().isEmpty()) {
            const QPointer<frmK7VBillingEntry> self(this);
            GetBillabelService();
            if (!self)
                return;
        }
        if (Grid->Rows() <= 1) {
            refuseDebitPage(before);
            return;
        }
        Grid->setColWidth(0, int(std::lround(330 * pickers::gridColFactor())));
        m_debit->enterTab();
        page = m_debit;
    }
    setToolbarLetters(pageLetters());
    Set_Toolbar(formName(), windowTitle(), pageLetters());
    m_compute->frame()->setVisible(page == m_compute);
    m_lines->frame()->setVisible(page == m_lines);
    m_debit->frame()->setVisible(page == m_debit);
    // The list's current row is the tab's own at once: on Maintenance the
    // line shown (none while none is), though no box or row changed.
    Grid->followShownNow();
}

// The Debit Note page works on the activities of a reference: with none
// listed the user stays on the page before (tab, page and toolbar agreeing)
// and is told what is missing, the cursor in the billing reference.
void frmK7VBillingEntry::refuseDebitPage(const QString &before)
{
    const QString back = before.isEmpty() || before == QLatin1String("DEBIT") ? QStringLiteral("COMPUTE") : before;
    tabPage->setCurrentIndex(std::max(0, tabIndexOfKey(tabPage, back))); // runs the tab change for it
    const QPointer<frmK7VBillingEntry> self(this);
    if (cboBillRef->currentText().trimmed().isEmpty())
        Show_Message(QStringLiteral("Please specify required Billing Reference."), QString(), Msg::Information);
    else
        Show_Message(QStringLiteral("There is no activity to generate debit note."), QString(), Msg::Information);
    if (self)
        focusBillRef();
}

void frmK7VBillingEntry::cboClient_DropDown()
{
    m_lookupFlag = true;
    QString search = cboClient->currentText();
    Select_Company_Client(cboClient, cboCompany->currentText(), search);
    ClientQuotationValidity(QDate::currentDate());
}

void frmK7VBillingEntry::cboClient_LostFocus()
{
    if (m_lookupFlag) {
        m_lookupFlag = false;
        return;
    }
    // An unknown client is said and kept for correcting: nothing is read under it.
    if (!cboClient->currentText().trimmed().isEmpty() && checkTypedClient(cboClient, true).isEmpty())
        return;
    m_clientCurrency = Get_Client_Field(cboClient->currentText(), QStringLiteral("currency"));
    Find_In_List(m_clientCurrency, cboCurrency);
    Load_Bill_Group_Combo(m_lines->billingGroupBox(), cboClient->currentText());
}

void frmK7VBillingEntry::cboBillRef_DropDown()
{
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify client."), QString(), Msg::Information);
        return;
    }
    const QString typed = cboBillRef->currentText();
    Popup_Select_Row(QStringLiteral("BILLREF"), cboBillRef, {cboCompany->currentText(), cboClient->currentText(), typed});
    if (!letEventsRun(this))
        return;
    cmdGet();
}

bool frmK7VBillingEntry::ClientQuotationValidity(const QDate &date)
{
    if (cboClient->currentText().trimmed().isEmpty())
        return false;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_quotation_validity_check"))
                                                         .arg(signedOnUserId(), C)
                                                         .arg(cboClient->currentText(), C)
                                                         .arg(date, TypeCode::DATE));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (!a.answered)
        return false;
    // A quotation in force is valid to its last day; one ending soon is a warning.
    const bool inForce = a.done();
    if (!inForce || pageNumber(a.text(u"day_to_expiry")) <= 60)
        Show_Message(a.sqlmsg, a.sqlmsg2, inForce ? Msg::Exclamation : Msg::Critical);
    return inForce;
}

// A reference typed: read by the reference list's own read, so that an
// unknown one is said and leaves nothing of the reference shown before, and
// a known one lists its activities in its own status from the first page.
void frmK7VBillingEntry::billRefTyped()
{
    const QString typed = cboBillRef->currentText().trimmed();
    if (!cboClient->currentText().trimmed().isEmpty()) {
        Procedure_Call_Text call(QStringLiteral("popup_bill_ref_get"));
        call.arg(cboCompany->currentText(), C).arg(cboClient->currentText(), C).arg(typed, C);
        for (int i = 0; i < 12; ++i)
            call.arg(QString(), C);
        const auto rows = ExecuteSQL(call);
        int found = -1;
        for (int r = 0; rows && r < rows->rowCount() && found < 0; ++r)
            if (rows->text(r, u"bill_ref").trimmed().compare(typed, Qt::CaseInsensitive) == 0)
                found = r;
        if (rows && found < 0) {
            documentNotFound(cboBillRef, QStringLiteral("Billing reference"), [this] {
                cmdClear();
                m_debit->setInvoice(QString());
            });
            return;
        }
    }
    // A reference found shows over what is typed only once the user agrees.
    if (!foundKeyMayShow(cboBillRef))
        return;
    txtPage->setText(QStringLiteral("1"));
    cmdGet();
}

void frmK7VBillingEntry::cmdGet()
{
    getActivities(false);
}

void frmK7VBillingEntry::getActivities(bool samePage)
{
    enableKeepingFocus(picPaging, false);
    if (!letEventsRun(this))
        return;
    const QPointer<frmK7VBillingEntry> self(this);
    listActivities(samePage);
    if (self) // (a message of the list's may have waited while it closed)
        enableKeepingFocus(picPaging, true);
}

void frmK7VBillingEntry::GetBillabelService()
{
    listActivities(false);
}

// The reference's own record as the database holds it now: its stored
// status is what the screen shows, whatever the grid lists.
bool frmK7VBillingEntry::readReference()
{
    const QString ref = cboBillRef->currentText().trimmed();
    if (ref.isEmpty() || cboClient->currentText().trimmed().isEmpty())
        return false;
    Procedure_Call_Text call(QStringLiteral("popup_bill_ref_get"));
    call.arg(cboCompany->currentText(), C).arg(cboClient->currentText(), C).arg(ref, C);
    for (int i = 0; i < 12; ++i)
        call.arg(QString(), C);
    const auto rows = ExecuteSQL(call);
    for (int r = 0; rows && r < rows->rowCount(); ++r) {
        if (rows->text(r, u"bill_ref").trimmed().compare(ref, Qt::CaseInsensitive) != 0)
            continue;
        txtStatus->setText(rows->text(r, u"status").trimmed());
        m_debit->setInvoice(rows->text(r, u"debit_note").trimmed());
        m_debit->showState();
        return true;
    }
    return false;
}

// Lists one page of the reference's activities. The activities still to
// bill come first; a reference whose every activity its debit note bills
// lists the billed ones. Paging keeps the kind listed. The status shown is
// always the reference's stored status as read, never the kind listed.
void frmK7VBillingEntry::listActivities(bool sameKind)
{
    const QString kept = sameKind ? m_listedStatus : QString();
    Grid->setRows(1);
    m_listedStatus.clear();
    if (!sameKind)
        m_activitiesChanged = false;
    if (!letEventsRun(this))
        return;
    if (cboClient->currentText().trimmed().isEmpty()) {
        m_debit->showState();
        return;
    }
    const bool known = readReference();
    if (!known)
        txtStatus->clear();
    // A reference not stored yet lists (and computes) as an open one.
    const QString stored = txtStatus->text().trimmed().isEmpty() ? kWaiting : txtStatus->text().trimmed();
    auto load = [this](const QString &kind) {
        m_listedStatus = kind;
        Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("acc_billable_activity_get"))
                            .arg(cboClient->currentText(), C)
                            .arg(kind, C)
                            .arg(cboBillRef->currentText(), C)
                            .arg(QString(), N)
                            .arg(txtPage->text(), N)
                            .arg(pageSize(), N));
    };
    load(kept.isEmpty() ? stored : kept);
    if (Grid->Rows() <= 1 && kept.isEmpty() && known && !m_debit->invoice().trimmed().isEmpty())
        load(QStringLiteral("BILLED"));
    // A page past the end of the kind listed (a list shorter than the one
    // paged before, a page kept over F7) reads that kind's last page: the
    // list stays on its kind, the page box says the page shown, and the user
    // is told there is no more.
    int pastEnd = 0;
    if (Grid->Rows() > 1) {
        const int last = std::max(1, pageNumber(Grid->TextMatrix(Grid->Rows() - 1, Grid->Cols() - 1)));
        if (pageNumber(txtPage->text()) > last) {
            txtPage->setText(QString::number(last));
            pastEnd = last;
        }
    }
    const bool rows = Grid->Rows() > 1;
    if (rows) {
        const int last = Grid->Rows() - 1;
        const int cols = Grid->Cols();
        setBillRef(Grid->TextMatrix(last, cols - kBillRefFromEnd));
        m_debit->setInvoice(Grid->TextMatrix(last, cols - kDebitNoteFromEnd));
        // The reference's stored status, read with the rows.
        txtStatus->setText(Grid->TextMatrix(last, cols - kStatusFromEnd));
        const QDate from = boxDate(Grid->TextMatrix(last, cols - kDateFromFromEnd));
        const QDate to = boxDate(Grid->TextMatrix(last, cols - kDateToFromEnd));
        if (from.isValid())
            dtpBillDateFrom->setDate(from);
        if (to.isValid())
            dtpBillDateTo->setDate(to);
        setTag(cmdPageLast, Grid->TextMatrix(last, cols - 1));
    } else {
        // No reference shown: no debit note of one either, and the next
        // computation opens a new one.
        emptyCombo(cboBillRef);
        m_debit->setInvoice(QString());
        txtStatus->clear();
    }
    // The period of a reference with activities stays as it is.
    dtpBillDateFrom->setEnabled(!rows);
    dtpBillDateTo->setEnabled(!rows);
    // What the debit note page offers follows what is listed and stored now.
    m_debit->showState();
    if (pastEnd > 0)
        Show_Message(QStringLiteral("Last Page is"), QString::number(pastEnd), Msg::Critical);
}

void frmK7VBillingEntry::focusBillRef()
{
    Set_Focus_Safe(cboBillRef);
}

void frmK7VBillingEntry::GridLineRefresh(int lineNo)
{
    if (lineNo <= 0)
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_billable_activity_get"))
                                                         .arg(cboClient->currentText(), C)
                                                         .arg(txtStatus->text(), C)
                                                         .arg(cboBillRef->currentText(), C)
                                                         .arg(lineNo, N));
    if (!rows || rows->isEmpty())
        return;
    if (m_lines->lineRowTag().isEmpty()) {
        Grid->setRows(Grid->Rows() + 1);
        if (Grid->FixedRows() < 1)
            Grid->setFixedRows(1);
        m_lines->setLineRowTag(QString::number(Grid->Rows() - 1));
    }
    const int row = pageNumber(m_lines->lineRowTag());
    if (row < 1 || row >= Grid->Rows())
        return;
    for (int col = 0; col < rows->columnCount() && col < Grid->Cols(); ++col) {
        const QString text = shownCellText(*rows, 0, col);
        if (!text.isEmpty())
            Grid->setTextMatrix(row, col, text);
    }
}

void frmK7VBillingEntry::showPage(int page)
{
    txtPage->setText(QString::number(page));
    getActivities(true);
}

void frmK7VBillingEntry::cmdPage1_Click()
{
    showPage(1);
}

void frmK7VBillingEntry::cmdLast_Click()
{
    const int page = pageNumber(txtPage->text()) - 1;
    showPage(page > 0 ? page : 1);
}

void frmK7VBillingEntry::cmdNext_Click()
{
    const int last = pageNumber(Tag(cmdPageLast));
    const int page = pageNumber(txtPage->text()) + 1;
    showPage(page > last ? std::max(1, last) : page);
}

void frmK7VBillingEntry::cmdPageLast_Click()
{
    showPage(std::max(1, pageNumber(Tag(cmdPageLast))));
}

void frmK7VBillingEntry::txtPage_Enter()
{
    int page = pageNumber(txtPage->text());
    if (page < 0)
        return;
    if (page == 0)
        page = 1;
    const int last = std::max(1, pageNumber(Tag(cmdPageLast)));
    if (page > last) {
        Show_Message(QStringLiteral("Last Page is"), QString::number(last), Msg::Critical);
        page = last;
    }
    showPage(page);
}

void frmK7VBillingEntry::cmdClear()
{
    m_lines->clearLine();
    txtStatus->clear();
    Find_In_List(m_clientCurrency, cboCurrency);
    if (m_tabKey == QLatin1String("COMPUTE") || m_tabKey.isEmpty()) {
        emptyCombo(cboBillRef);
        m_debit->setInvoice(QString());
        Grid->setRows(1);
        dtpBillDateFrom->setEnabled(true);
        dtpBillDateTo->setEnabled(true);
        setTag(cmdPageLast, QStringLiteral("1"));
        txtPage->setText(QStringLiteral("1"));
        m_listedStatus.clear();
    }
    // A reference that stays shown keeps its stored status, read again.
    readReference();
    m_debit->showState();
}

void frmK7VBillingEntry::cmdSave()
{
    if (m_lock.locked())
        return; // Save is greyed: the reference is CLOSED
    if (m_tabKey == QLatin1String("MAINTAIN"))
        m_lines->cmdSave();
}

void frmK7VBillingEntry::cmdDelete()
{
    if (m_lock.locked())
        return;
    const int top = Grid->TopRow();
    if (m_tabKey == QLatin1String("MAINTAIN")) {
        if (!lineChosenToDelete(m_lines->activityRowId()))
            return;
        if (askBox(Translate(QStringLiteral("Deleting of selected line - Continue?")), Msg::YesNo | Msg::DefaultButton2)
            == Msg::Yes)
            m_lines->DeleteLine();
    } else if (m_tabKey == QLatin1String("DEBIT")) {
        // The ticks are counted in the grid now, not carried from earlier clicks.
        if (m_debit->tickedRows() > 0) {
            if (askBox(Translate(QStringLiteral("Deleting selected records - Continue?")), Msg::YesNo | Msg::DefaultButton2)
                == Msg::Yes)
                m_debit->DeleteSelected();
        } else if (askBox(Translate(QStringLiteral("Delete Bill Reference - Continue?")), Msg::YesNo | Msg::DefaultButton2)
                   == Msg::Yes) {
            m_debit->DeleteBillRef();
            GetBillabelService();
        }
    } else {
        return;
    }
    if (top > 1 && top < Grid->Rows())
        Grid->setTopRow(top);
}

void frmK7VBillingEntry::cmdPrint()
{
    m_debit->PrintBillableService(false);
}

void frmK7VBillingEntry::cmdPreview()
{
    m_debit->PrintBillableService(true);
}

void frmK7VBillingEntry::cmdHelp()
{
    Show_Help(QStringLiteral("3PL SERVICE BILLING"), this);
}

void frmK7VBillingEntry::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    const int row = Grid->Row();
    if (m_tabKey == QLatin1String("DEBIT"))
        m_debit->toggleRow(row);
    else
        m_lines->loadLine(row);
}

} // namespace wms

#include "moc_frmK7VBillingEntry.cpp"
