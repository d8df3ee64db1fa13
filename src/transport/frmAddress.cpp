/*
 * Lets the user enter or edit one address in a dialog and hands the saved result back to whoever
 * opened it. takeValues has to run before Form_Load, because the address id it stores decides
 * whether a stored address is read. The text boxes are loaded and read through the m_fields
 * bindings, while state and country are handled separately since choosing a country refills the
 * list of states. OK sends every box to the update procedure, and m_answer is filled only once
 * that procedure has accepted them.
 */
#include "transport/frmAddress.h"

#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmAddress);

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

frmAddress::frmAddress(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmAddress"));
    setWindowTitle(QStringLiteral("Address Form"));
    setLogsAccess(true);

    auto *fraAddress = makeFrame(this, QStringLiteral("fraAddress"), QStringLiteral("Address"));
    txtAddress1 = makeLineEdit(fraAddress, QStringLiteral("txtAddress1"), 60);
    txtAddress2 = makeLineEdit(fraAddress, QStringLiteral("txtAddress2"), 60);
    txtAddress3 = makeLineEdit(fraAddress, QStringLiteral("txtAddress3"), 60);
    txtCity = makeLineEdit(this, QStringLiteral("txtCity"), 40);
    cboState = makeCombo(this, QStringLiteral("cboState"));
    cboCountry = makeCombo(this, QStringLiteral("cboCountry"));
    txtPostCode = makeLineEdit(this, QStringLiteral("txtPostCode"), 12);
    cmdUpdate = makeButton(this, QStringLiteral("cmdUpdate"), QStringLiteral("OK"));
    cmdAbort = makeButton(this, QStringLiteral("cmdAbort"), QStringLiteral("Cancel"));
    upperCaseTyping(cboState);
    upperCaseTyping(cboCountry);

    auto *lines = new QVBoxLayout(fraAddress);
    for (QLineEdit *line : {txtAddress1, txtAddress2, txtAddress3})
        lines->addWidget(line);
    auto *fields = new QGridLayout;
    addField(fields, 0, 0, QStringLiteral("City"), txtCity);
    addField(fields, 1, 0, QStringLiteral("State"), cboState);
    addField(fields, 2, 0, QStringLiteral("Country"), cboCountry);
    addField(fields, 3, 0, QStringLiteral("Postal code"), txtPostCode);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdAbort);
    auto *top = new QVBoxLayout(this);
    top->addWidget(fraAddress);
    top->addLayout(fields);
    top->addLayout(buttons);

    // These names are also the keys cmdUpdate_Click reads the boxes by, so a name changed here
    // must be changed there too.
    m_fields.bind(txtAddress1, QStringLiteral("address1"))
        .bind(txtAddress2, QStringLiteral("address2"))
        .bind(txtAddress3, QStringLiteral("address3"))
        .bind(txtCity, QStringLiteral("city"))
        .bind(txtPostCode, QStringLiteral("PostCode"));

    // The signal also fires when code changes the selection, which Load_Address relies on to get
    // the states of the stored country.
    connect(cboCountry, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { cboCountry_Click(); });
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    cboState->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("COUNTRY_STATE"), cboState, {cboCountry->currentText(), cboState->currentText()});
    };
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
}

void frmAddress::takeValues(const DialogValues &values)
{
    m_addressId = values.value(address::AddressId).trimmed();
    m_passengerNo = values.value(address::PassengerNo).trimmed();
}

void frmAddress::Form_Load()
{
    // The countries must be listed before the address is loaded; otherwise showListed would not
    // find the stored country and would insert it as an extra entry.
    Load_Parameter_Combo(cboCountry, QStringLiteral("COUNTRY"), true);
    Load_Address();
}

void frmAddress::Load_Address()
{
    // Without an id there is nothing to read: the boxes stay empty and cmdUpdate_Click later sends
    // the blank id along.
    if (m_addressId.isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("address_master_get")).arg(m_addressId, N));
    if (!rows || rows->isEmpty())
        return;
    m_fields.load(*rows);
    const QString state = rows->text(0, u"State");
    showListed(cboState, state);
    showListed(cboCountry, rows->text(0, u"Country")); // loads the country's states
    // Selecting the country has just run cboCountry_Click, which reloads the state list, so the
    // state is selected once more against the new list.
    showListed(cboState, state);
}

// Selects the value in the list, or puts it at the top and selects it.
void frmAddress::showListed(LookupCombo *combo, const QString &value)
{
    if (value.trimmed().isEmpty() || Find_In_List(value, combo))
        return;
    // A stored value missing from the list is added, so that saving sends it back unchanged. If
    // entry 0 was selected, the insert moves it to 1, and selecting 0 is then a real change that
    // fires the combo's signal.
    combo->insertItem(0, value.trimmed());
    combo->setCurrentIndex(0);
}

void frmAddress::cboCountry_Click()
{
    const QString country = cboCountry->currentText().trimmed();
    // A blank country leaves the state list as it stands.
    if (country.isEmpty())
        return;
    Load_State_Combo(cboState, country, QString());
}

void frmAddress::cmdUpdate_Click()
{
    // The arguments go by position: id, passenger number, three address lines, city, state,
    // country, postal code. State and country are taken from the combos' text, so an entry typed
    // but not listed is sent as well.
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("address_master_update"))
                       .arg(m_addressId, N)
                       .arg(m_passengerNo, C)
                       .arg(m_fields.text(QStringLiteral("address1")), C)
                       .arg(m_fields.text(QStringLiteral("address2")), C)
                       .arg(m_fields.text(QStringLiteral("address3")), C)
                       .arg(m_fields.text(QStringLiteral("city")), C)
                       .arg(cboState->currentText(), C)
                       .arg(cboCountry->currentText(), C)
                       .arg(m_fields.text(QStringLiteral("PostCode")), C)));
    if (!answer.answered) {
        reject(); // nothing came back: the caller keeps what it had
        return;
    }
    if (!answer.done()) {
        answer.show(); // refused: nothing goes back, the typed address stays
        return;
    }
    // The answer is filled before accept() ends the dialog, with the address text and id as the
    // procedure returned them, not as typed.
    m_answer = {{address::Address, answer.text(u"address")}, {address::AddressId, answer.text(u"address_id")}};
    accept();
}

void frmAddress::cmdAbort_Click()
{
    reject();
}

} // namespace wms

#include "moc_frmAddress.cpp"
