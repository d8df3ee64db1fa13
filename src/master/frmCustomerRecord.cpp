// Customer Maintenance: the customer record loaded, saved and deleted, and
// its boxes and billing boxes cleared.
#include "master/frmCustomer.h"

#include "master/EntityAddress.h"
#include "master/ClientRules.h"
#include "master/CustomerRules.h"
#include "master/frmUDFparameter.h"
#include "core/FigureBoxes.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/KeyBox.h"
#include "core/Messages.h"

#include <QPointer>
#include "core/ScreenKit.h"
#include "core/ValueHelpers.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/ListFollow.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"

#include <QLineEdit>

namespace wms {

using TypeCode::C;
using TypeCode::N;

// Returns false for a blank code, a failed read or an unknown customer, in each case before a box
// is changed, so what was on screen stays.
bool frmCustomer::Load_Customer()
{
    if (txtCustomer->text().trimmed().isEmpty())
        return false;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec get_customer_info")).arg(client(), C).arg(txtCustomer, C));
    if (!rows || rows->rowCount() == 0)
        return false;
    // m_shown follows the record through its life: told here and after a good save, asked by
    // maySave() before a save, and told to forget when the boxes are cleared.
    m_shown.loaded();
    const ResultSet &r = *rows;
    const auto t = [&r](const char16_t *column) { return r.text(0, QStringView(column)); };
    Set_Combo_Text(cboCustName, t(u"customer_name"));
    Set_Combo_Text(cboStatus, t(u"Status"));
    Set_Combo_Text(cboPickBy, t(u"pick_by"));
    // A stored value that is missing from the list leaves the box without a choice, instead of the
    // one made for the customer before.
    if (!Find_In_List(t(u"seq_group"), cboSeqGroup))
        cboSeqGroup->setCurrentIndex(-1);
    if (!Find_In_List(t(u"despatch"), cboDespatch))
        cboDespatch->setCurrentIndex(-1);
    // Only "Y" ticks the box; an empty column or another letter unticks it.
    chkFullPickFlag->setChecked(t(u"full_pick_flag").trimmed() == u"Y");
    chkBackOrder->setChecked(t(u"backorder").trimmed() == u"Y");
    // Both field sets read the same row, each taking its own columns.
    m_record.load(r);
    m_billing.load(r);
    // Takes the code box out of the tab order while a customer is shown; Clear_Customer_Fields()
    // puts it back.
    txtCustomer->setFocusPolicy(Qt::ClickFocus);
    return true;
}

// Saves in a fixed order: permission from m_shown, the values gathered from the boxes, defaults
// applied, the results written back to the boxes, and then the call, which reads the boxes again.
// The lists are brought into line last, after a refusal as well.
void frmCustomer::Update_Customer_Master()
{
    if (!m_shown.maySave())
        return;
    // Finds a column in the main record first and in the billing set second, so the call below
    // need not know which of the two holds it.
    const auto f = [this](const char *column) {
        const QString c = QString::fromLatin1(column);
        return m_record.control(c) ? m_record.text(c) : m_billing.text(c);
    };
    // The same search as f, but it hands over the control itself instead of its text.
    const auto box = [this](const char *column) {
        const QString c = QString::fromLatin1(column);
        return m_record.control(c) ? m_record.control(c) : m_billing.control(c);
    };
    // Carries just the fields that the defaults read or may fill, not the whole record.
    master::CustomerSaveFields d;
    d.customer = txtCustomer->text();
    d.name = cboCustName->currentText();
    d.street = f("Street");
    d.building = f("Building");
    d.town = f("Town");
    d.country = f("Country");
    d.postCode = f("post_code");
    d.customerGroup = f("customer_group");
    d.stockOwnerGroup = f("stk_owner_group");
    d.priceType = f("price_type");
    d.paymentTerm = f("payment_term");
    d.billTo = f("bill_to");
    d.billStreet = f("bill_street");
    d.billBuilding = f("bill_building");
    d.billTown = f("bill_town");
    d.billCountry = f("bill_country");
    d.billPostCode = f("bill_postcode");
    master::applyCustomerSaveDefaults(d);
    // The defaults must be back in the boxes before the call is built, since its arguments come
    // from the boxes and not from d. The customer's own name and address feed the defaults but are
    // not written back.
    m_record.setText(QStringLiteral("customer_group"), d.customerGroup);
    m_record.setText(QStringLiteral("stk_owner_group"), d.stockOwnerGroup);
    m_billing.setText(QStringLiteral("price_type"), d.priceType);
    m_record.setText(QStringLiteral("payment_term"), d.paymentTerm);
    m_billing.setText(QStringLiteral("bill_to"), d.billTo);
    m_billing.setText(QStringLiteral("bill_street"), d.billStreet);
    m_billing.setText(QStringLiteral("bill_building"), d.billBuilding);
    m_billing.setText(QStringLiteral("bill_town"), d.billTown);
    m_billing.setText(QStringLiteral("bill_country"), d.billCountry);
    m_billing.setText(QStringLiteral("bill_postcode"), d.billPostCode);

    // No names go with the values, so their order alone ties them to the procedure's parameters: a
    // new field has to be added at the matching place. The pallet sequence and pallet length go as
    // numbers, the rest as text.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("customer_master_update"))
                               .arg(Current_Login()->User_ID, C)
                               .arg(QStringLiteral("Y"), C)
                               .arg(cboStatus->currentText(), C)
                               .arg(client(), C)
                               .arg(txtCustomer, C)
                               .arg(cboCustName->currentText(), C)
                               .arg(box("contact_person"), C)
                               .arg(box("Street"), C)
                               .arg(box("Building"), C)
                               .arg(box("Town"), C)
                               .arg(f("Country"), C)
                               .arg(box("post_code"), C)
                               .arg(box("Phone"), C)
                               .arg(box("fax"), C)
                               .arg(f("email"), C)
                               .arg(box("ShortName"), C)
                               .arg(cboDespatch->currentText(), C)
                               .arg(cboSeqGroup->currentText(), C)
                               .arg(box("bill_to"), C)
                               .arg(box("bill_street"), C)
                               .arg(box("bill_building"), C)
                               .arg(box("bill_town"), C)
                               .arg(f("bill_country"), C)
                               .arg(box("bill_postcode"), C)
                               .arg(f("payment_term"), C)
                               .arg(To_Yes_No(chkFullPickFlag->isChecked()), C)
                               .arg(To_Yes_No(chkBackOrder->isChecked()), C)
                               .arg(cboPickBy->currentText(), C)
                               .arg(box("ean_code"), C)
                               .arg(box("country_code"), C)
                               .arg(box("pallet_seq"), N)
                               .arg(f("stk_owner_group"), C)
                               .arg(f("customer_group"), C)
                               .arg(f("product_group"), C)
                               .arg(f("price_type"), C)
                               .arg(f("Currency"), C)
                               .arg(box("pick_window"), C)
                               .arg(box("Street3"), C)
                               .arg(f("State"), C)
                               .arg(box("bill_street3"), C)
                               .arg(f("bill_state"), C)
                               .arg(box("pallet_length"), N)
                               .arg(box("pallet_alpha"), C)
                               .arg(box("delivery_window"), C));
    // No answer: the failure was shown; the record stays as it is.
    const auto answer = Result_Protocol::of(rows);
    if (!answer.answered)
        return;
    // The sign decides: -1 is a refusal and shows as critical, 0 is a plain save and shows as
    // information, 1 is a save with a warning and shows as an exclamation.
    const int status = answer.SQLstatus;
    const QString message = answer.sqlmsg;
    if (status < 0) {
        // A refusal keeps the whole record, its code included, for correction.
        Messages().showBox(Msg::Critical, Program().App_Title, message);
    } else {
        // A warning saved the customer: its code stays, the warning is shown as one.
        Messages().showBox(status == 0 ? Msg::Information : Msg::Exclamation, Program().App_Title, message);
        // Trimmed before showCodeInLists() reads the box below, so blanks typed round the code are
        // not carried into the lists.
        txtCustomer->setText(txtCustomer->text().trimmed());
        m_shown.loaded();
    }
    // The lists follow: a saved code shows under its letter (a new letter
    // joins the prefix list), its row current; a refused one has no row.
    showCodeInLists(codeLists(), txtCustomer->text(), Current_Prefix, m_lastPrefixRow, m_lastCustomerRow);
}

// Bundles what showCodeInLists() needs to find a code and refill the list. It is built afresh for
// each call, so the client is the current one; the callback holds this form and must not outlive
// it.
CodeLists frmCustomer::codeLists()
{
    return {grdPrefix, grdCustomer, QStringLiteral("CUSTOMER"), client(),
            [this](const QString &prefix) { Load_Customer_List(prefix); }};
}

// The second button, No, is the default, so a stray Enter deletes nothing. The boxes are cleared
// on success alone, while the list is reread either way.
void frmCustomer::Delete_Customer()
{
    if (Messages().showBox(Msg::YesNo | Msg::DefaultButton2, Program().App_Title,
                           Translate(QStringLiteral("Confirm deletion?")))
        != Msg::Yes)
        return;
    // A refused delete leaves the customer on screen.
    if (Run_Procedure(Procedure_Call_Text(QStringLiteral("delete_customer"))
                          .arg(client(), C)
                          .arg(txtCustomer, C)
                          .arg(Current_Login()->User_ID, C),
                      false))
        cmdClear();
    // Without a current prefix the list is reread under "ALL".
    Load_Customer_List(Current_Prefix.isEmpty() ? QStringLiteral("ALL") : Current_Prefix);
}

// Brings the form back to an empty customer, its billing and delivery boxes included. Back order
// starts from the client's default and the status from ACTIVE, not from blank.
void frmCustomer::Clear_Customer_Fields()
{
    m_shown.forget();
    clearList(cboCustName);
    m_record.clear();
    clearList(cboPickBy);
    chkFullPickFlag->setChecked(false);
    chkBackOrder->setChecked(Client_Backorder_Default);
    cboDespatch->setCurrentIndex(-1);
    cboSeqGroup->setCurrentIndex(-1);
    Set_Combo_Text(cboStatus, QStringLiteral("ACTIVE"));
    txtCustomer->setFocusPolicy(Qt::StrongFocus);
    Clear_Billing_Fields();
    Clear_Delivery_Fields();
    // One row is the heading, so both grids end up without data rows.
    grdDelivery->setRows(1);
    grdInstruction->setRows(1);
}

// Kept apart from the main record's clearing, so billing can be emptied while the rest of the
// customer stays.
void frmCustomer::Clear_Billing_Fields()
{
    m_billing.clear();
}

void frmCustomer::numericCheck(QLineEdit *box, const QString &message)
{
    sayBadFigureAndKeepIt(box, message);
}

} // namespace wms
