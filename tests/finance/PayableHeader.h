#pragma once

#include "finance/frmK7VPayableEntry.h"

#include "core/LookupCombo.h"
#include "support/NamedControl.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

namespace wms::test {

// Types the header of a payable of VANTREL to LIFTCO dated 30 June 2026 in
// the currency, with the creditor's document reference (and street, when
// given), and saves it.
inline void saveLiftcoPayableHeader(frmK7VPayableEntry *form, const QString &currency, const QString &docRef,
                                    const QString &street = {})
{
    ctl<LookupCombo>(form, "cboCompany")->setEditText(QStringLiteral("VANTREL"));
    ctl<LookupCombo>(form, "cboCreditor")->setEditText(QStringLiteral("LIFTCO"));
    ctl<QLineEdit>(form, "txtCreditorName")->setText(QStringLiteral("Liftco Forklift Hire"));
    if (!street.isEmpty())
        ctl<QLineEdit>(form, "txtStreet")->setText(street);
    ctl<LookupCombo>(form, "cboCurrency")->setEditText(currency);
    ctl<QLineEdit>(form, "txtDocRef")->setText(docRef);
    ctl<QDateEdit>(form, "dtpAPdate")->setDate(QDate(2026, 6, 30));
    form->cmdSave();
}

} // namespace wms::test
