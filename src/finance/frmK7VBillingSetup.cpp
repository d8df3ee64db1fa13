/*
 * Keeps a client's quotation of logistic services: its header, terms, detail lines and rates, each
 * edited on a page under its own tab. The screen holds the key boxes and the current tab, and
 * hands Save, Clear, Get and Delete to a page or to a stored procedure by that tab. Tab changes
 * run through tabPage_Click, which checks that the tab may be entered, shows the frames it needs
 * and remembers it as the tab to fall back to. A refused tab sends the user back through
 * selectTab, which runs the same handler again. Closing, activating and printing work on the
 * company and quotation number then in the boxes.
 */
#include "finance/frmK7VBillingSetup.h"

#include "finance/QuotationHeaderPage.h"
#include "finance/QuotationLinesPage.h"
#include "finance/QuotationRatesPage.h"
#include "finance/QuotationTermsPage.h"

#include "core/UnsavedEdits.h"
#include "core/ControlState.h"
#include "core/ControlEvents.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmK7VBillingSetup);

using TypeCode::C;

namespace {
// The first four are tab keys, and the current one is also sent to the delete procedure as the
// level to delete, so their spelling is part of that call. DELETED is a quotation status, not a
// tab.
const QString kHeader = QStringLiteral("HEADER");
const QString kTerms = QStringLiteral("TERMS");
const QString kDetail = QStringLiteral("DETAIL");
const QString kRate = QStringLiteral("RATE");
const QString kDeleted = QStringLiteral("DELETED");
} // namespace

frmK7VBillingSetup::frmK7VBillingSetup(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmK7VBillingSetup"));
    setWindowTitle(QStringLiteral("Billing - Logistic Services Setup"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    fraCompany = makeFrame(this, QStringLiteral("fraCompany"));
    cboCompany = makeCombo(fraCompany, QStringLiteral("cboCompany"), true);
    cboClient = makeCombo(fraCompany, QStringLiteral("cboClient"), true);
    upperCaseTyping(cboCompany);
    upperCaseTyping(cboClient);
    txtClient = makeLineEdit(fraCompany, QStringLiteral("txtClient"), 0);
    // Filled by code: the client list writes it on a choice, and the focus-out check below writes
    // it for a typed client.
    makeReadOnly(txtClient);
    cboQuotation = makeCombo(fraCompany, QStringLiteral("cboQuotation"), true);
    upperCaseTyping(cboQuotation);
    dtpDate = makeDateBox(fraCompany, QStringLiteral("dtpDate"));
    txtStatus = makeLineEdit(fraCompany, QStringLiteral("txtStatus"), 0);
    makeReadOnly(txtStatus);
    auto *kg = new QGridLayout(fraCompany);
    addField(kg, 0, 0, QStringLiteral("Company"), cboCompany);
    addField(kg, 0, 1, QStringLiteral("Client"), cboClient);
    addField(kg, 0, 2, QStringLiteral("Client Name"), txtClient);
    addField(kg, 1, 0, QStringLiteral("Quotation Ref"), cboQuotation);
    addField(kg, 1, 1, QStringLiteral("Date"), dtpDate);
    addField(kg, 1, 2, QStringLiteral("Status"), txtStatus);

    // The bar starts empty and its tabs are found by key, not by position. Header is added first,
    // which makes it the tab that is current when the form loads.
    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    addKeyedTab(tabPage, QStringLiteral("Header"), kHeader);
    addKeyedTab(tabPage, QStringLiteral("Terms"), kTerms, QStringLiteral("Quotation Terms and Conditions"));
    addKeyedTab(tabPage, QStringLiteral("Details"), kDetail);
    addKeyedTab(tabPage, QStringLiteral("Rates"), kRate);
    cmdQuotationActivate = makeButton(this, QStringLiteral("cmdQuotationActivate"), QStringLiteral("Activate Quotation"));
    cmdFileAttach = makeButton(this, QStringLiteral("cmdFileAttach"), QStringLiteral("File Attachment"),
                               QStringLiteral("Multiple files attachment"));

    m_header = new QuotationHeaderPage(this);
    m_terms = new QuotationTermsPage(this);
    m_lines = new QuotationLinesPage(this);
    m_rates = new QuotationRatesPage(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(tabPage, 1);
    buttons->addWidget(cmdQuotationActivate);
    buttons->addWidget(cmdFileAttach);
    auto *top = new QVBoxLayout(this);
    top->addWidget(fraCompany);
    top->addLayout(buttons);
    // The page frames share one column. tabPage_Click hides them all and shows those of the chosen
    // tab, so a frame added here must be added to its hide list too.
    top->addWidget(m_header->frame(), 1);
    top->addWidget(m_terms->frame(), 1);
    top->addWidget(m_lines->detailFrame(), 1);
    top->addWidget(m_lines->frame());
    top->addWidget(m_rates->frame(), 1);
    resize(1100, 760);

    cboCompany->onDropDown = [this] {
        QString search = cboCompany->currentText();
        Select_Company(cboCompany, search);
    };
    cboClient->onDropDown = [this] {
        // While the list is open the flag keeps the focus-out handler below from checking a client
        // that is still being chosen.
        Client_Lookup_Busy = true;
        QString search = cboClient->currentText();
        Select_Company_Client(cboClient, company(), search, txtClient);
        Client_Lookup_Busy = false;
    };
    onFocusOut(cboClient, [this] {
        // Leaving the box unchanged keeps the quotation's own address.
        // An unknown client is said and kept for correcting; the address
        // read clears the client before.
        if (!Client_Lookup_Busy && client() != m_header->addressClient()) {
            // Its name shows as the list's choice shows it (none for an unknown one).
            txtClient->setText(checkTypedClient(cboClient, true));
            m_header->Load_Client_Address();
        }
    });
    cboQuotation->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("QUOTATION"), cboQuotation,
                         {company(), QStringLiteral("CURRENT"), signedOnUserId(), client()});
        // A list closed with no quotation in the box is not reported. Only a number that is there
        // but cannot be loaded counts as not found.
        if (!m_header->Load_Quotation_Header() && !quotationNo().isEmpty())
            quotationNotFound();
    };
    // The document's key: cboCompany and cboQuotation (Clear puts the cursor in the first empty one).
    markKeyBox(cboCompany);
    // A company typed is one of the list: an unknown one is said and kept.
    takeTypedCode(cboCompany, QStringLiteral("Company"));
    loadTypedKey(cboQuotation, [this] {
        // A quotation is read under its company: without one the user is
        // told so, never left with a number that silently loads nothing.
        if (company().isEmpty()) {
            refuseAt(cboCompany, QStringLiteral("Please specify Company"), {}, Msg::Critical);
            return;
        }
        // A number that loads brings its lines with it. One that does not is reported as unknown,
        // unless the load was kept back or the header already shows that very quotation.
        if (m_header->loadTypedQuotation())
            m_lines->Load_Quotation_Grid(0);
        else if (!keyLoadKeptBack(cboQuotation) && !m_header->showsQuotation(quotationNo()))
            quotationNotFound();
    });
    connect(tabPage, &QTabBar::currentChanged, this, [this] {
        // Tab changes made while the screen is still being built are ignored. Form_Load runs the
        // handler itself once the pages are ready.
        if (isLoaded())
            tabPage_Click();
    });
    connect(cmdQuotationActivate, &QPushButton::clicked, this, [this] { cmdQuotationActivate_Click(); });
    connect(cmdFileAttach, &QPushButton::clicked, this,
            [this] { Show_File_Attachments(QStringLiteral("QUOTATION"), company(), quotationNo()); });
}

frmK7VBillingSetup::~frmK7VBillingSetup() = default;

// The key values are read from the boxes at each call and no copy is kept, so a number typed but
// not yet loaded is already what quotationNo() returns to the pages, the delete and the print.
QString frmK7VBillingSetup::company() const { return cboCompany->currentText().trimmed(); }
QString frmK7VBillingSetup::client() const { return cboClient->currentText().trimmed(); }
QString frmK7VBillingSetup::quotationNo() const { return cboQuotation->currentText().trimmed(); }
QString frmK7VBillingSetup::status() const { return txtStatus->text().trimmed(); }
void frmK7VBillingSetup::setStatus(const QString &status) { txtStatus->setText(status); }
void frmK7VBillingSetup::setQuotationNo(const QString &number) { setOnlyItem(cboQuotation, number); }
void frmK7VBillingSetup::setClient(const QString &code) { setOnlyItem(cboClient, code); }

// The order matters: tabPage_Click must set Current_Tab before cmdClear, which chooses what to
// clear by it and on Header clears all four pages. The default company comes after the clear, so
// that the clear cannot undo it.
void frmK7VBillingSetup::Form_Load()
{
    for (ScreenPage *page : std::initializer_list<ScreenPage *>{m_terms, m_lines, m_rates})
        page->showPage();
    m_header->loadChoices();
    m_lines->loadChoices();
    m_rates->loadChoices();
    tabPage_Click();
    dtpDate->setDate(QDate::currentDate());
    cmdClear();
    Default_Current_Company(cboCompany);
}

// Makes sure tabPage_Click runs whether or not the tab changes. QTabBar signals only a real
// change, so the handler is called directly when the tab is already current. A key without a tab
// does nothing.
void frmK7VBillingSetup::selectTab(const QString &key)
{
    const int index = tabIndexOfKey(tabPage, key);
    if (index < 0)
        return;
    if (tabPage->currentIndex() == index)
        tabPage_Click();
    else
        tabPage->setCurrentIndex(index);
}

void frmK7VBillingSetup::refuseTab(const QString &backTo)
{
    // The tab returned to is switched to as any selected tab is; one that
    // would refuse again (the tab itself, or any but Header of a deleted
    // quotation) gives way to Header.
    const QString key = backTo.isEmpty() || backTo == Current_Tab || status() == kDeleted ? kHeader : backTo;
    // For example, Rates refused after Details returns to Details, but with Rates itself as the
    // last tab it goes to Header. tabPage_Click has run for the new tab by the time this returns.
    selectTab(key);
}

// Checks the chosen tab, then shows its frames. Header is accepted without a quotation, which is
// what lets a refusal end there instead of refusing again.
void frmK7VBillingSetup::tabPage_Click()
{
    Current_Tab = currentTabKey(tabPage);
    if (Current_Tab != kHeader) {
        if (quotationNo().isEmpty()) {
            titledBox(QStringLiteral("Please select / create quotation."), Msg::Critical);
            selectTab(kHeader);
            // The nested call has already shown the Header tab and set Current_Tab and Last_Tab,
            // so this one must not go on.
            return;
        }
        if (status() == kDeleted) {
            titledBox(QStringLiteral("Quotation have been deleted."), Msg::Critical);
            refuseTab(Last_Tab);
            return;
        }
    }
    // Company, client and quotation can be changed on the Header tab only, so the key stays the
    // same while lines, terms and rates are worked on.
    fraCompany->setEnabled(false);
    for (QWidget *f : {m_header->frame(), m_terms->frame(), m_lines->detailFrame(), m_lines->frame(), m_rates->frame()})
        f->hide();
    if (Current_Tab == kHeader) {
        fraCompany->setEnabled(true);
        m_header->frame()->show();
    } else if (Current_Tab == kTerms) {
        m_terms->frame()->show();
    } else if (Current_Tab == kDetail) {
        // Current_Tab is already DETAIL here, so this clears the service line alone and leaves the
        // header, terms and rates. It also happens when a refused Rates tab falls back to Details.
        cmdClear();
        m_lines->detailFrame()->show();
        m_lines->frame()->show();
        m_lines->billCodeFrame()->setEnabled(true);
        m_lines->Load_Quotation_Grid(0);
        m_lines->Apply_Service_Type_Rules();
    } else if (Current_Tab == kRate) {
        m_lines->detailFrame()->show();
        m_rates->frame()->show();
        // Rates belong to one detail line, so that line stays in view with its bill code frame
        // disabled. The Details branch enables the frame again.
        m_lines->billCodeFrame()->setEnabled(false);
        // The first thing missing is the one reported: line, then bill code, then billing group.
        QString refusal;
        if (m_lines->lineNo().isEmpty())
            refusal = QStringLiteral("Please specify billing detail line.");
        else if (m_lines->billCode().isEmpty())
            refusal = QStringLiteral("Please specify bill code.");
        else if (m_lines->billingGroup().isEmpty())
            refusal = QStringLiteral("Please specify billing group.");
        if (!refusal.isEmpty()) {
            Show_Message(refusal, QString(), Msg::Critical);
            refuseTab(Last_Tab);
            return;
        }
        // Runs the grid's click handler without a click, and only once a line, bill code and
        // billing group are known.
        m_rates->grdRate_Click();
    }
    // Reached only by a tab that was accepted. During a refusal Last_Tab therefore still names the
    // tab the user came from.
    Last_Tab = Current_Tab;
}

// Tells whether the user may save, and shows the reason itself when not, so a caller just returns.
// Access level 50 and above may amend in any status; at 49 the status must be WAITING or DATA
// ENTRY, and a blank one is refused as well.
bool frmK7VBillingSetup::amendmentAllowed() const
{
    const QString s = status();
    if (Current_Login()->AccessLvl < 50 && s != u"WAITING" && s != u"DATA ENTRY") {
        titledBox(QStringLiteral("Quotation have been confirmed or deleted.") + QStringLiteral("\r\r")
                      + QStringLiteral("Amendment not allowed."),
                  Msg::Information);
        return false;
    }
    return true;
}

void frmK7VBillingSetup::cmdSave()
{
    if (!amendmentAllowed())
        return;
    if (Current_Tab == kHeader)
        m_header->Save_Quotation_Header();
    else if (Current_Tab == kDetail)
        m_lines->Save_Service_Line();
    else if (Current_Tab == kRate)
        m_rates->Save_Rate_Tier();
    else if (Current_Tab == kTerms)
        m_terms->Save_Quotation_Term();
}

// On Header the whole quotation is cleared, on another tab just that tab's own entry. What goes
// depends on Current_Tab, so code that calls this must have the right tab set first.
void frmK7VBillingSetup::cmdClear()
{
    if (Current_Tab == kHeader) {
        m_header->Clear_Quotation_Header();
        m_lines->Clear_Service_Line();
        m_rates->Clear_Rate_Tier();
        m_terms->clearRecord();
    } else if (Current_Tab == kDetail) {
        m_lines->Clear_Service_Line();
    } else if (Current_Tab == kRate) {
        m_rates->clearRecord();
    } else if (Current_Tab == kTerms) {
        m_terms->clearRecord();
    }
}

// An unknown number is named and leaves no other quotation on the screen:
// its lines, rates and terms go too (a number not stored has none to read).
void frmK7VBillingSetup::quotationNotFound()
{
    // The header is cleared by the function handed to documentNotFound; the three grids are
    // emptied here.
    documentNotFound(cboQuotation, QStringLiteral("Quotation"), [this] { m_header->Clear_Quotation_Header(); });
    m_lines->emptyQuotationGrid();
    m_rates->emptyRateGrid();
    m_terms->emptyTermGrid();
}

void frmK7VBillingSetup::cmdGet()
{
    if (Current_Tab == kHeader)
        m_header->loadTypedQuotation();
    // Rates reads its own grid. The other tabs read the quotation's lines, on Header after the
    // header itself.
    if (Current_Tab == kRate)
        m_rates->Load_Rate_Grid();
    else
        m_lines->Load_Quotation_Grid(0);
}

void frmK7VBillingSetup::cmdDelete()
{
    // Terms are deleted by their own page. Header, Details and Rates share one procedure, which is
    // told the level by the tab key.
    if (Current_Tab == kTerms)
        m_terms->Delete_Quotation_Term();
    else
        Delete_Quotation_Entry();
}

// Deletes the quotation, the selected line or the selected rate tier, depending on the tab. Only
// closing the whole quotation asks first, with No as the default button.
void frmK7VBillingSetup::Delete_Quotation_Entry()
{
    if (Current_Tab == kHeader
        && askBox(QStringLiteral("Confirm Closing of Quotation?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    if ((Current_Tab == kDetail || Current_Tab == kRate) && m_lines->lineNo().isEmpty()) {
        titledBox(QStringLiteral("No selected line to delete."), Msg::Critical);
        return;
    }
    // The arguments grow with the level: four for HEADER, a fifth for DETAIL with the line number,
    // and eight for RATE with grade, order type and the start of the tier. They are added in the
    // order the call sends them.
    Procedure_Call_Text call(QStringLiteral("acc_service_quotation_delete2"));
    call.arg(signedOnUserId(), C).arg(Current_Tab, C).arg(company(), C).arg(quotationNo(), C);
    if (Current_Tab == kDetail || Current_Tab == kRate)
        call.arg(m_lines->lineNo(), TypeCode::N);
    if (Current_Tab == kRate)
        call.arg(m_rates->grade(), C).arg(m_rates->orderType(), C).arg(m_rates->tierFrom(), TypeCode::N);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    if (!answer.answered) {
        // A call that failed was said by ExecuteSQL: nothing more is said.
        if (!answer.failed)
            Show_Message(QStringLiteral("Nothing was deleted: the server gave no answer."), QString(), Msg::Critical);
        return;
    }
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
    // A refused delete leaves the fields as they were.
    if (answer.SQLstatus < 0)
        return;
    // Kept because the reload below may switch tabs and so change Current_Tab.
    const QString tab = Current_Tab;
    cmdClear();
    if (tab == kDetail) {
        m_lines->Load_Quotation_Grid(0);
        // When the last line has gone the screen moves to Header and shows the quotation as
        // DELETED, which makes tabPage_Click refuse the other tabs. The status is set only if the
        // switch took place, and only on the screen.
        if (!m_lines->hasLines()) {
            selectTab(kHeader);
            if (Current_Tab != kDetail)
                setStatus(kDeleted);
        }
    } else if (tab == kRate) {
        // The tier list and the grid are both read again, since the deleted tier may still be in
        // either.
        m_rates->Load_Tier_From_Combo();
        m_rates->Load_Rate_Grid();
    }
}

// Gives the number of billing groups the client has. A failed call, an empty result or a value
// that is not a number all give 0, which makes activation skip the comparison.
int frmK7VBillingSetup::Count_Client_Billing_Groups(const QString &clientCode) const
{
    const QString call = QStringLiteral("billing_group_client_count ") + SQL_Value(QStringLiteral("BILL GROUP"), C)
                         + QStringLiteral(" , ") + SQL_Value(clientCode, C);
    const auto rows = ExecuteSQL(call);
    return rows && rows->rowCount() > 0 ? rows->text(0, u"cltbg_count").toInt() : 0;
}

int frmK7VBillingSetup::Count_Quoted_Billing_Groups(const QString &clientCode, const QString &quotation) const
{
    // A blank client or quotation counts as 0 without a call to the server.
    if (clientCode.trimmed().isEmpty() || quotation.trimmed().isEmpty())
        return 0;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("billing_group_count")).arg(clientCode, C).arg(quotation, C));
    return rows && rows->rowCount() > 0 ? rows->text(0, u"bg_count").toInt() : 0;
}

// Activates the quotation after up to two questions: a warning when billing groups are unquoted,
// then the authorisation. The server's answer decides the outcome.
void frmK7VBillingSetup::cmdQuotationActivate_Click()
{
    const int clientGroups = Count_Client_Billing_Groups(client());
    if (quotationNo().isEmpty()) {
        titledBox(QStringLiteral("Please selected quotation to activate."), Msg::Critical);
        return;
    }
    // With 3 client groups and 2 quoted the user is asked whether to go on; with 3 and 3, or with
    // no client groups at all, nothing is asked. The quoted groups are counted only when the
    // client has some.
    if (clientGroups > 0 && Count_Quoted_Billing_Groups(client(), quotationNo()) != clientGroups
        && askBox(QStringLiteral("Not all client's billing groups have been quoted. Continue?"), Msg::YesNo) != Msg::Yes)
        return;
    // The authorisation names the quotation, so that the server takes it for this one only.
    if (!m_authoriser.Authorised(Translate(QStringLiteral("Activate selected quotation?")) + QStringLiteral(" - ")
                                     + quotationNo(),
                                 QStringLiteral("Y"), QString())) {
        titledBox(QStringLiteral("Activation of Quotation NOT Authorised!"), Msg::Critical);
        return;
    }
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_service_quotation_activate"))
                                                                      .arg(company(), C)
                                                                      .arg(quotationNo(), C)
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered)
        return;
    if (answer.SQLstatus >= 0) {
        // The new status is taken from the server's answer, so the screen shows what was stored
        // without reading the quotation again.
        setStatus(answer.text(u"Status"));
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    } else {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    }
}

// Prints or previews the quotation through one set of parameters, so both show the same document.
void frmK7VBillingSetup::Print_Report(bool preview)
{
    // A blank client is passed as the word ALL, not as an empty parameter.
    const QString clientParameter = client().isEmpty() ? QStringLiteral("ALL") : client();
    const QString templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - Services Quotation"));
    // Without a template there is nothing to print (the missing template has been reported).
    if (templateName.isEmpty())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    // Parameters go by number, so these positions must match the ones the report template expects:
    // company, client, quotation, user.
    report.Parm_List(1, company());
    report.Parm_List(2, clientParameter);
    report.Parm_List(3, quotationNo());
    report.Parm_List(4, signedOnUserId());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

// Hands out the box as a plain QWidget, so callers can use it as a widget without knowing its
// combo type.
QWidget *frmK7VBillingSetup::quotationBox() const
{
    return cboQuotation;
}

} // namespace wms

#include "moc_frmK7VBillingSetup.cpp"
