#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QLineEdit;
class QPushButton;

namespace wms {

class LookupCombo;

namespace address {
// The exchange keys: "address_id" and "passenger_no" go in; on OK after a
// saved address, "address" (the address as one text) and "address_id" come
// back. A refused save answers nothing.
inline const QString AddressId = QStringLiteral("address_id");
inline const QString PassengerNo = QStringLiteral("passenger_no");
inline const QString Address = QStringLiteral("address");
} // namespace address

// One address, shown and saved: three lines, city, state, country and post
// code. OK saves it and hands its text and id back; a refusal is shown and
// the dialog stays open with what was typed; Cancel saves nothing.
class frmAddress : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmAddress(QWidget *parent = nullptr);

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;
    DialogValues givenValues() const override { return m_answer; }

    void cmdUpdate_Click();
    void cmdAbort_Click();

protected:
    void Form_Load() override;

private:
    void Load_Address();
    void cboCountry_Click();
    static void showListed(LookupCombo *combo, const QString &value);

    QLineEdit *txtAddress1, *txtAddress2, *txtAddress3, *txtCity, *txtPostCode;
    LookupCombo *cboState, *cboCountry;
    QPushButton *cmdUpdate, *cmdAbort;
    RecordBinding m_exchange; // nothing is preset by control
    RecordBinding m_fields;
    QString m_addressId, m_passengerNo;
    DialogValues m_answer;
};

} // namespace wms
