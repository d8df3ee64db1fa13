// Client Profiles Maintenance: the client record saved with its company link
// and the warehouses serving it, all or nothing, and shown in the lists.
#include "master/frmClient.h"

#include "master/frmUDFparameter.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/ListFollow.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"

namespace wms {

using TypeCode::C;
using TypeCode::N;

// The series the client keeps: the chosen item, or the loaded series when the
// list does not hold it (so a save does not drop it).
QString frmClient::seriesArgument() const
{
    // An index of 0 or more means that an entry of the list is chosen, and this wins over whatever
    // was loaded.
    if (cboSeqGroup->currentIndex() >= 0)
        return cboSeqGroup->currentText();
    // Nothing is chosen here. If the loaded series is S7 and the list lacks it, S7 is sent again;
    // if the list does hold S7, the empty choice is taken as meant and an empty text is sent.
    return cboSeqGroup->findText(m_loadedSeries) < 0 ? m_loadedSeries : QString();
}

// Saves the record in three stages: the key guard may stop it, saveClientWithCompany() writes
// everything in one transaction, and only after the commit are the key and the lists brought up to
// date.
void frmClient::Update_Client_Master()
{
    // This must come before any writing, since it is the point where a save onto another stored
    // client can still be turned down.
    if (!m_shown.maySave())
        return;
    // After a failed save the list is read again for the prefix shown, and the method leaves
    // before loaded(), so the screen's key is not marked as that of a stored record.
    if (!saveClientWithCompany()) {
        Load_Client_List(Current_Prefix);
        return;
    }
    // From here on the code in the box counts as the client shown, so a second save under it is a
    // save of the same record.
    m_shown.loaded();
    // The saved client shows in the list at once, under its own prefix (a new
    // first letter joins the prefix grid), its row current.
    showCodeInLists(codeLists(), txtClientCode->text(), Current_Prefix, m_lastPrefixRow, m_lastRow);
}

// The client record and its company link stand or fall together: the link is
// written only when the record was saved.
bool frmClient::saveClientWithCompany()
{
    // This fixed text fills three neighbouring arguments of the call below; no box on the screen
    // feeds it, so each save sends the same value.
    const QString mask = QStringLiteral("YNNNNNNNNN");
    // The arguments are matched by position, so one added, dropped or moved here shifts all that
    // follow and has to be changed together with the procedure. Fields bound in m_record are
    // fetched by column name, as a control or as text; ticks go as yes or no texts and tab bars as
    // the key of their current tab. Only pallet_seq and pallet_length are passed as N, the others
    // as C.
    const QString call = Procedure_Call_Text(QStringLiteral("client_master_update"))
                             .arg(Current_Login()->User_ID, C)
                             .arg(txtClientCode, C)
                             .arg(cboStatus->currentText(), C)
                             .arg(cboClientName->currentText(), C)
                             .arg(m_record.control(QStringLiteral("contact_person")), C)
                             .arg(m_record.control(QStringLiteral("Street")), C)
                             .arg(m_record.control(QStringLiteral("Building")), C)
                             .arg(m_record.control(QStringLiteral("Street3")), C)
                             .arg(m_record.control(QStringLiteral("Town")), C)
                             .arg(m_record.text(QStringLiteral("State")), C)
                             .arg(m_record.text(QStringLiteral("Country")), C)
                             .arg(m_record.control(QStringLiteral("post_code")), C)
                             .arg(m_record.control(QStringLiteral("Phone")), C)
                             .arg(m_record.control(QStringLiteral("fax")), C)
                             .arg(m_record.control(QStringLiteral("email")), C)
                             .arg(m_record.control(QStringLiteral("bill_to")), C)
                             .arg(m_record.control(QStringLiteral("bill_street")), C)
                             .arg(m_record.control(QStringLiteral("bill_building")), C)
                             .arg(m_record.control(QStringLiteral("bill_street3")), C)
                             .arg(m_record.control(QStringLiteral("bill_town")), C)
                             .arg(m_record.text(QStringLiteral("bill_state")), C)
                             .arg(m_record.text(QStringLiteral("bill_country")), C)
                             .arg(m_record.control(QStringLiteral("bill_postcode")), C)
                             .arg(seriesArgument(), C)
                             .arg(m_record.control(QStringLiteral("ean_code")), C)
                             .arg(m_record.control(QStringLiteral("country_code")), C)
                             .arg(cboPickBy->currentText(), C)
                             .arg(To_Yes_No(chkReference->isChecked()), C)
                             .arg(currentTabKey(tabPricing), C)
                             .arg(To_Yes_No(chkDlvryConfirmation->isChecked()), C)
                             .arg(To_Yes_No(chkCustOwner->isChecked()), C)
                             .arg(QString(), C)
                             .arg(m_record.text(QStringLiteral("payment_term")), C)
                             .arg(m_record.text(QStringLiteral("Currency")), C)
                             .arg(cboPickMethod->currentText(), C)
                             .arg(cboPutawayMethod->currentText(), C)
                             .arg(cboPickSeqMethod->currentText(), C)
                             .arg(currentTabKey(tabIncoming), C)
                             .arg(currentTabKey(tabOutgoing), C)
                             .arg(m_record.control(QStringLiteral("file_prefix_inship")), C)
                             .arg(m_record.control(QStringLiteral("file_prefix_outship")), C)
                             .arg(To_Yes_No(chkBackOrderFlag->isChecked()), C)
                             .arg(cboRCHchangeCS->currentText(), C)
                             .arg(cboSOHchangeCS->currentText(), C)
                             .arg(mask, C)
                             .arg(mask, C)
                             .arg(mask, C)
                             .arg(QStringLiteral("N"), C)
                             .arg(currentTabKey(tabPickPackFirst), C)
                             .arg(cboBankCode->currentText(), C)
                             .arg(m_record.control(QStringLiteral("acct_no")), C)
                             .arg(To_Yes_No(chkTruckLoading->isChecked()), C)
                             .arg(m_record.control(QStringLiteral("pallet_seq")), N)
                             .arg(m_record.control(QStringLiteral("pallet_length")), N)
                             .arg(m_record.control(QStringLiteral("pallet_alpha")), C);
    // The call text is complete before the transaction opens, so the transaction spans only the
    // three procedure runs and not the reading of the screen.
    TransactionScope scope;
    // Both signs of trouble are tested, the procedure's own result and the state of the
    // transaction; either one ends the save before the company link is tried.
    if (!Run_Procedure(call, false) || scope.failed()) {
        scope.rollback();
        return false;
    }
    const bool linked = Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_company_client_relation_update"))
                                          .arg(cboCompany->currentText(), C)
                                          .arg(txtClientCode, C)
                                          .arg(Current_Login()->User_ID, C),
                                      true);
    // The rollback here also takes back the client record written just before, so a client is not
    // left stored with an outdated company.
    if (!linked || scope.failed()) {
        scope.rollback();
        return false;
    }
    // The warehouses travel as one comma-joined text: WH1 and WH2 ticked gives WH1,WH2, and none
    // ticked gives an empty text. A code containing a comma could not be told apart from two
    // codes.
    const bool served = Run_Procedure(Procedure_Call_Text(QStringLiteral("client_warehouse_update"))
                                          .arg(txtClientCode, C)
                                          .arg(Served_Warehouses().join(u','), C)
                                          .arg(Current_Login()->User_ID, C),
                                      true);
    // The last step can still undo the record and the company link, which keeps the three writes
    // all or nothing.
    if (!served || scope.failed()) {
        scope.rollback();
        return false;
    }
    // The commit's own result is returned, so a commit that fails is treated by
    // Update_Client_Master() like a refused save.
    return scope.commit();
}

} // namespace wms
