/*
 * Builds and runs the header page of a quotation: dates, currency, address, remarks, minimum
 * total, and the buttons that copy or delete its details. Company, client, quotation number,
 * status and quote date belong to the form, so loads and saves pass through m_form as well as the
 * page's own boxes. A load fills the boxes from one server row and then has the terms page load; a
 * save sends the whole header back and takes over the number answered. m_loadedQuotation,
 * m_addressClient, m_currency and m_shown record what the boxes stand for and must be kept in step
 * with each load, save and clear.
 */
#include "finance/QuotationHeaderPage.h"

#include "finance/QuotationLinesPage.h"
#include "finance/QuotationTermsPage.h"
#include "finance/frmK7VBillingSetup.h"

#include "core/UnsavedEdits.h"
#include "core/NumberBox.h"
#include "core/DateBoxes.h"
#include "core/ControlEvents.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

using TypeCode::C;

// m_shown gets three callbacks: the key of the record on screen, a test whether the server has
// that quotation, and a reload. They read the form when they run, so they follow the number and
// company shown at that moment. The client argument is left blank in the test and the reload, so
// the quotation is looked up by company and number.
QuotationHeaderPage::QuotationHeaderPage(frmK7VBillingSetup *form)
    : ScreenPage(QStringLiteral("HEADER"), form)
    , m_form(form)
    , m_shown(QStringLiteral("Quotation"), [this] { return recordKeyOf({m_form->company(), m_form->quotationNo()}); },
              [this] {
                  return anyRow(Procedure_Call_Text(QStringLiteral("acc_service_quotation_get"))
                                    .arg(m_form->company(), C)
                                    .arg(QString(), C)
                                    .arg(m_form->quotationNo(), C));
              },
              [this] {
                  // The lines are read again only after the header has loaded; loadHeader takes
                  // care of the terms itself.
                  if (loadHeader(QString()))
                      m_form->linesPage()->Load_Quotation_Grid(0);
              })
{
    build();
}

QWidget *QuotationHeaderPage::frame() const { return fraHeader; }

// The order matters: the frame comes first because it is the parent of the boxes, and the bindings
// and handlers come last because they need the boxes to exist.
void QuotationHeaderPage::build()
{
    fraHeader = makeFrame(m_form, QStringLiteral("fraHeader"), QStringLiteral("Client Information"));
    auto dateBox = [this](const char *name) {
        auto *d = makeDateBox(fraHeader, QString::fromLatin1(name));
        return d;
    };
    dtpValidFrom = dateBox("dtpValidFrom");
    dtpValidTill = dateBox("dtpValidTill");
    cboCurrency = makeCombo(fraHeader, QStringLiteral("cboCurrency"), false);
    // A currency typed is found in the list, or said and kept.
    takeTypedCode(cboCurrency, QStringLiteral("Currency"));
    cboPayment = makeCombo(fraHeader, QStringLiteral("cboPayment"), false);
    cboCountry = makeCombo(fraHeader, QStringLiteral("cboCountry"), true);
    cboState = makeCombo(fraHeader, QStringLiteral("cboState"), true);
    txtStreet = makeLineEdit(fraHeader, QStringLiteral("txtStreet"), 60);
    txtBuilding = makeLineEdit(fraHeader, QStringLiteral("txtBuilding"), 60);
    txtStreet3 = makeLineEdit(fraHeader, QStringLiteral("txtStreet3"), 60);
    txtCity = makeLineEdit(fraHeader, QStringLiteral("txtCity"), 40);
    txtPostCode = makeLineEdit(fraHeader, QStringLiteral("txtPostCode"), 20);
    txtPhone = makeLineEdit(fraHeader, QStringLiteral("txtPhone"), 30);
    txtFax = makeLineEdit(fraHeader, QStringLiteral("txtFax"), 30);
    txtContact = makeLineEdit(fraHeader, QStringLiteral("txtContact"), 60);
    txtRemark = makeLineEdit(fraHeader, QStringLiteral("txtRemark"), 200);
    txtRemark2 = makeLineEdit(fraHeader, QStringLiteral("txtRemark2"), 200);
    txtMinTotal = makeLineEdit(fraHeader, QStringLiteral("txtMinTotal"), 15, QStringLiteral("Leave Blank if Not Applicable"));
    takeNumbersOnly(txtMinTotal);
    // This grid has no parent yet; it joins the frame when the vertical layout takes it in further
    // down. The copy frame's grid is set on its own frame directly.
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Valid From"), dtpValidFrom);
    addField(g, 0, 1, QStringLiteral("Valid Till"), dtpValidTill);
    addField(g, 1, 0, QStringLiteral("Currency"), cboCurrency);
    addField(g, 1, 1, QStringLiteral("Payment Term"), cboPayment);
    addField(g, 2, 0, QStringLiteral("Address"), txtStreet, 2);
    // The empty captions here and on the next two address rows let building, third street line and
    // city read as one block under "Address".
    addField(g, 3, 0, QString(), txtBuilding, 2);
    addField(g, 4, 0, QString(), txtStreet3, 2);
    addField(g, 5, 0, QString(), txtCity);
    addField(g, 5, 1, QStringLiteral("State"), cboState);
    addField(g, 6, 0, QStringLiteral("Country"), cboCountry);
    addField(g, 6, 1, QStringLiteral("Postal Code"), txtPostCode);
    addField(g, 7, 0, QStringLiteral("Telephone"), txtPhone);
    addField(g, 7, 1, QStringLiteral("Fax Number"), txtFax);
    addField(g, 8, 0, QStringLiteral("Attention"), txtContact, 2);
    addField(g, 9, 0, QStringLiteral("Remark 1"), txtRemark, 2);
    addField(g, 10, 0, QStringLiteral("Remark 2"), txtRemark2, 2);
    addField(g, 11, 0, QStringLiteral("Minimum Total"), txtMinTotal);

    fraCopy = makeFrame(fraHeader, QStringLiteral("fraCopy"), QStringLiteral("Copy Quotation Lines"));
    cboSrcCompany = makeCombo(fraCopy, QStringLiteral("cboSrcCompany"), true);
    upperCaseTyping(cboSrcCompany);
    txtScrQuotation = makeLineEdit(fraCopy, QStringLiteral("txtScrQuotation"), 20);
    upperCaseTyping(txtScrQuotation);
    cmdQuotationCopy = makeButton(fraCopy, QStringLiteral("cmdQuotationCopy"),
                                  QStringLiteral("Copy Details from Source Quotation"),
                                  QStringLiteral("Both Siurce and Target Company / Quotation Must be specified"));
    cmdCopyTerm = makeButton(fraCopy, QStringLiteral("cmdCopyTerm"),
                             QStringLiteral("Copy Terms and Conditions from Source Quotation"));
    cmdDeleteAllDetails = makeButton(fraCopy, QStringLiteral("cmdDeleteAllDetails"), QStringLiteral("Delete Details"));
    auto *cg = new QGridLayout(fraCopy);
    addField(cg, 0, 0, QStringLiteral("Source Company"), cboSrcCompany);
    addField(cg, 0, 1, QStringLiteral("Quotation Ref"), txtScrQuotation);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdQuotationCopy);
    buttons->addWidget(cmdCopyTerm);
    buttons->addWidget(cmdDeleteAllDetails);
    cg->addLayout(buttons, 1, 0, 1, 4);

    auto *v = new QVBoxLayout(fraHeader);
    v->addLayout(g);
    v->addWidget(fraCopy);
    v->addStretch();

    // m_currency follows the currency box so that a refused save can put the stored currency back.
    // Each place that loads, saves or clears a quotation has to call markStored once the box is
    // right.
    m_currency.bind(cboCurrency, QStringLiteral("Currency"));
    // These column names are read from two answers, "get_client" and "acc_service_quotation_get",
    // so a column bound here must be in both. The city stays outside because the client's answer
    // calls it "Town" and the quotation's "city"; state and country are combo boxes and are set
    // one by one.
    m_address.bind(txtContact, QStringLiteral("contact_person"))
        .bind(txtStreet, QStringLiteral("Street"))
        .bind(txtBuilding, QStringLiteral("Building"))
        .bind(txtStreet3, QStringLiteral("Street3"))
        .bind(txtPostCode, QStringLiteral("post_code"))
        .bind(txtPhone, QStringLiteral("Phone"))
        .bind(txtFax, QStringLiteral("fax"));

    // The minimum total is money of the quotation's currency.
    showMoneyWhenLeft(txtMinTotal, [this] { return cboCurrency->currentText().trimmed(); });
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    // The country goes along with the state text, so the choice of states can depend on the
    // country shown when the list is opened.
    cboState->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("COUNTRY_STATE"), cboState, {cboCountry->currentText(), cboState->currentText()});
    };
    cboSrcCompany->onDropDown = [this] {
        QString search = cboSrcCompany->currentText();
        Select_Company(cboSrcCompany, search);
    };
    connect(cmdQuotationCopy, &QPushButton::clicked, this, [this] { cmdQuotationCopy_Click(); });
    connect(cmdCopyTerm, &QPushButton::clicked, this, [this] { cmdCopyTerm_Click(); });
    connect(cmdDeleteAllDetails, &QPushButton::clicked, this, [this] { cmdDeleteAllDetails_Click(); });
}

// The state box gets no list here; its choices come from the pop-up opened in its drop-down
// handler.
void QuotationHeaderPage::loadChoices()
{
    Load_Parameter_Combo(cboCurrency, QStringLiteral("Currency"), true);
    Load_Parameter_Combo(cboPayment, QStringLiteral("PAY-TERM"), true);
    Load_Parameter_Combo(cboCountry, QStringLiteral("COUNTRY"), true);
}

// Both copy buttons read the source through these two, so spaces around a typed company or number
// do not reach the server.
QString QuotationHeaderPage::sourceCompany() const { return cboSrcCompany->currentText().trimmed(); }
QString QuotationHeaderPage::sourceQuotation() const { return txtScrQuotation->text().trimmed(); }

// Returns the form and this page to a new, unsaved quotation: today's dates, no number and no
// client. The source company and quotation in the copy frame are left as typed.
void QuotationHeaderPage::Clear_Quotation_Header()
{
    m_form->setStatus(QStringLiteral("DATA ENTRY"));
    m_form->setQuotationNo(QString());
    m_form->setClient(QString());
    m_form->clientName()->clear();
    m_address.clear();
    txtCity->clear();
    m_form->quoteDate()->setDate(QDate::currentDate());
    dtpValidFrom->setDate(QDate::currentDate());
    dtpValidTill->setDate(QDate::currentDate());
    emptyCombo(cboState);
    emptyCombo(cboCountry);
    cboCurrency->setCurrentIndex(-1);
    // Marked after the box is emptied, so that no currency is the stored state of a new quotation
    // and not the currency of the one before.
    m_currency.markStored();
    cboPayment->setCurrentIndex(-1);
    txtMinTotal->clear();
    txtRemark->clear();
    txtRemark2->clear();
    m_addressClient.clear();
    // Without this, typing the number of the quotation just cleared would count as already loaded,
    // and loadTypedQuotation would not read it.
    m_loadedQuotation.clear();
    m_shown.forget();
}

// Fills name and address from the client's master record, replacing what the boxes hold. Payment
// term and currency are only proposed: a blank one in the record leaves the present choice, and a
// missing client does not clear them.
void QuotationHeaderPage::Load_Client_Address()
{
    const QString client = m_form->client();
    // A client not found (or none) shows no name or address of the client
    // before, which a save would send under this client.
    const auto clearAddress = [this, &client] {
        m_form->clientName()->clear();
        m_address.clear();
        txtCity->clear();
        emptyCombo(cboState);
        emptyCombo(cboCountry);
        // Recorded for a blank or unknown client too, so m_addressClient matches the form's client
        // after either outcome.
        m_addressClient = client;
    };
    if (client.isEmpty()) {
        clearAddress();
        return;
    }
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_client")).arg(client, C));
    // clearAddress is handed over for the case that no client is found; the return keeps the code
    // below from reading a row that is not there.
    if (!documentFound(rows, nullptr, QString(), clearAddress))
        return;
    m_form->clientName()->setText(rows->text(0, u"client_name"));
    m_address.load(*rows);
    txtCity->setText(rows->text(0, u"Town"));
    setControlText(cboState, rows->text(0, u"State"));
    setControlText(cboCountry, rows->text(0, u"Country"));
    const QString term = rows->text(0, u"payment_term").trimmed();
    if (!term.isEmpty())
        Find_In_List(term, cboPayment);
    // markStored is not called after this choice, unlike in loadHeader: the client's currency is
    // not yet the one saved with the quotation.
    const QString currency = rows->text(0, u"Currency").trimmed();
    if (!currency.isEmpty())
        Find_In_List(currency, cboCurrency);
    m_addressClient = client;
}

// Here the client on the form narrows the search, so a number belonging to another client is not
// expected to load; loadTypedQuotation passes a blank client instead.
bool QuotationHeaderPage::Load_Quotation_Header()
{
    return loadHeader(m_form->client());
}

// A number typed loads its quotation as the list does, whichever client the
// client box shows (the quotation brings its own).
bool QuotationHeaderPage::loadTypedQuotation()
{
    // A blank number or the one already loaded is not read again, which keeps edits on the page
    // from being overwritten. With "Q100" loaded, typing "q100" returns false without a call.
    // False therefore means that nothing was loaded, not that the number is unknown.
    const QString number = m_form->quotationNo();
    if (number.isEmpty() || number.compare(m_loadedQuotation, Qt::CaseInsensitive) == 0)
        return false;
    return loadHeader(QString());
}

// The shared load behind the typed number, the client's quotation and the reload of m_shown. It
// returns true once the page is filled; on false the boxes and the recorded state are as they
// were.
bool QuotationHeaderPage::loadHeader(const QString &client)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_service_quotation_get"))
                                     .arg(m_form->company(), C)
                                     .arg(client, C)
                                     .arg(m_form->quotationNo(), C));
    // A failed call and an empty answer are treated alike and without a message, so a caller that
    // wants to tell the user has to do so itself.
    if (!rows || rows->rowCount() == 0)
        return false;
    // A quotation typed and found shows over what is typed only once the user agrees.
    if (!foundKeyMayShow(m_form->quotationBox()))
        return false;
    // The record is taken over only after both tests above. Set any earlier, a load the user
    // declined would mark the number as loaded, and typing it again would do nothing.
    m_loadedQuotation = m_form->quotationNo();
    m_shown.loaded();
    // The flag stays up from before the client is set until the terms are loaded. A return added
    // in between would have to lower it first, or the form would go on seeing a lookup in
    // progress.
    m_form->Client_Lookup_Busy = true;
    m_form->setClient(rows->text(0, u"Client"));
    m_form->quoteDate()->setDate(answeredDate(*rows, u"quote_date"));
    dtpValidFrom->setDate(answeredDate(*rows, u"valid_from"));
    dtpValidTill->setDate(answeredDate(*rows, u"valid_till"));
    m_form->setStatus(rows->text(0, u"Status"));
    Find_In_List(rows->text(0, u"Currency"), cboCurrency);
    // Must follow the choice of the currency, since this is the value a refused save goes back to.
    m_currency.markStored();
    Find_In_List(rows->text(0, u"payment_term"), cboPayment);
    // In the quotation's currency, every digit kept: a save sends it back.
    txtMinTotal->setText(rows->value(0, u"min_total").isNull()
                             ? QString()
                             : moneyText(Decimal::value(rows->value(0, u"min_total")), rows->text(0, u"Currency"),
                                         Digits::Every));
    // The address is the one kept with the quotation, which may differ from the client's master
    // record. The client name alone is fetched from the master, by a separate read further down.
    m_address.load(*rows);
    txtCity->setText(rows->text(0, u"city"));
    txtRemark->setText(rows->text(0, u"Remark"));
    txtRemark2->setText(rows->text(0, u"remark2"));
    setControlText(cboState, rows->text(0, u"State"));
    setControlText(cboCountry, rows->text(0, u"Country"));
    m_form->clientName()->setText(Get_Client_Field(m_form->client(), QStringLiteral("client_name")));
    // Records the address as belonging to this client although it came from the quotation, as
    // Load_Client_Address does for the master address.
    m_addressClient = m_form->client();
    // Terms belong to every successful header load. The lines do not: whoever calls has to load
    // them, as the reload in the constructor does.
    m_form->termsPage()->Load_Quotation_Terms();
    m_form->Client_Lookup_Busy = false;
    return true;
}

// Sends the complete header, new or changed, in one call. Both tests come before the call is
// built, so a bad minimum total or a no from m_shown leaves server and page unchanged.
void QuotationHeaderPage::Save_Quotation_Header()
{
    if (!numberBoxesValid({txtMinTotal}))
        return;
    if (!m_shown.maySave())
        return;
    // The values follow the order of the procedure's parameters, not that of the screen:
    // valid-from stands near the end, far from valid-till, and the third street line and the state
    // come after the user. A value moved or inserted here shifts those behind it.
    const QString call = Procedure_Call_Text(QStringLiteral("acc_service_quotation_master_update"))
                             .arg(m_form->company(), C)
                             .arg(m_form->client(), C)
                             .arg(m_form->quotationNo(), C)
                             .arg(m_form->quoteDate()->date(), TypeCode::DATE)
                             .arg(dtpValidTill->date(), TypeCode::DATE)
                             .arg(m_form->status(), C)
                             .arg(cboCurrency->currentText(), C)
                             .arg(cboPayment->currentText(), C)
                             .arg(txtStreet->text(), C)
                             .arg(txtBuilding->text(), C)
                             .arg(txtCity->text(), C)
                             .arg(cboCountry->currentText(), C)
                             .arg(txtPostCode->text(), C)
                             .arg(txtPhone->text(), C)
                             .arg(txtFax->text(), C)
                             .arg(txtContact->text(), C)
                             .arg(txtRemark->text(), C)
                             .arg(signedOnUserId(), C)
                             .arg(txtStreet3->text(), C)
                             .arg(cboState->currentText(), C)
                             .arg(txtMinTotal, TypeCode::N)
                             .arg(dtpValidFrom->date(), TypeCode::DATE)
                             .arg(txtRemark2->text(), C);
    // There are three outcomes: no answer gives a fixed message and changes nothing, a done save
    // takes over the number and marks the page as stored, and a refusal puts the currency back.
    // The last two end by showing the server's own answer.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    if (!answer.answered) {
        Show_Message(QStringLiteral("Quotation not saved."), QString(), Msg::Critical);
        return;
    }
    // A refused save keeps the number shown (blank for a new quotation).
    if (answer.done()) {
        // A new quotation is sent with a blank number and gets its number here. m_loadedQuotation
        // is set from the form straight after, so the new number is not taken for a typed one that
        // still has to be loaded.
        m_form->setQuotationNo(answer.text(u"quotation_no"));
        m_loadedQuotation = m_form->quotationNo();
        m_shown.loaded();
        m_currency.markStored();
    } else {
        restoreRefusedCurrency(m_currency, QStringLiteral("Currency"), answer);
    }
    answer.show();
}

// Copies the source's details into the quotation on the form. Repeating it adds the records again,
// hence the question, with the second button, No, as its default.
void QuotationHeaderPage::cmdQuotationCopy_Click()
{
    if (askBox(Translate(QStringLiteral("Multiple click of Cop will result in duplicated records. Proceed?")),
               Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_service_quotation_copy"))
                      .arg(signedOnUserId(), C)
                      .arg(m_form->company(), C)
                      .arg(m_form->quotationNo(), C)
                      .arg(sourceCompany(), C)
                      .arg(sourceQuotation(), C),
                  false);
    // The source is emptied whatever the procedure answered, so another copy needs the source to
    // be entered again.
    emptyCombo(cboSrcCompany);
    txtScrQuotation->clear();
}

// Replaces the terms, using the same source boxes as the copy of the lines but leaving them
// filled. Copying terms first and lines second thus needs the source typed once; the other way
// round it has to be typed twice.
void QuotationHeaderPage::cmdCopyTerm_Click()
{
    if (askBox(Translate(QStringLiteral("Existing Terms and Conditions will superseded. Proceed?")),
               Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_service_quotation_term_copy"))
                      .arg(signedOnUserId(), C)
                      .arg(m_form->company(), C)
                      .arg(m_form->quotationNo(), C)
                      .arg(sourceCompany(), C)
                      .arg(sourceQuotation(), C),
                  false);
    // The terms page still shows the old terms at this point, so it is read again from the server.
    m_form->termsPage()->Load_Quotation_Terms();
}

// Deletes by the company and number on the form; the source boxes play no part. The user id goes
// last here, while the two copy procedures take it first.
void QuotationHeaderPage::cmdDeleteAllDetails_Click()
{
    if (askBox(Translate(QStringLiteral("There is no reversal. Procced with deletion?")), Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_service_quotation_details_delete"))
                      .arg(m_form->company(), C)
                      .arg(m_form->quotationNo(), C)
                      .arg(signedOnUserId(), C),
                  false);
}

} // namespace wms

#include "moc_QuotationHeaderPage.cpp"
