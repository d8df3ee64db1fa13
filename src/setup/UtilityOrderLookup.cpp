/*
 * Picks the list that the order combo is filled from, and the status it is limited to, by the tool
 * code. Receipts go through Popup_Select_Row, sales and delivery orders through Popup_Select_Text.
 */
#include "setup/UtilityOrderLookup.h"

#include "pickers/Lookup.h"

#include <QComboBox>

namespace wms::utility {

void orderLookup(const QString &tool, const QString &client, QComboBox *cboOrder)
{
    if (client.trimmed().isEmpty())
        return;
    // What has been typed so far is handed to whichever lookup opens.
    QString typed = cboOrder->currentText();
    if (tool == QLatin1String("UNDO_RECEIPT_CHECKIN") || tool == QLatin1String("REOPEN_RECEIPT")) {
        const QString status = tool == QLatin1String("REOPEN_RECEIPT") ? QStringLiteral("CLOSED") : QStringLiteral("PUTAWAY");
        // When no receipt is taken, the focus goes back to the combo.
        if (!Popup_Select_Row(QStringLiteral("RECEIPT"), cboOrder, {client, typed, status}))
            cboOrder->setFocus();
        return;
    }
    QString type, status;
    if (tool == QLatin1String("UNDO_CLOSED_NOPICK_SO") || tool == QLatin1String("SO_CONNOTE")) {
        type = QStringLiteral("SALESORDER");
        status = QStringLiteral("CLOSED");
    } else if (tool == QLatin1String("UNDO_SO_RELEASE")) {
        type = QStringLiteral("SALESORDER");
        status = QStringLiteral("PICKING");
    } else if (tool == QLatin1String("EMAIL_DO_ASN")) {
        type = QStringLiteral("DELIVERY ORDER");
        status = QStringLiteral("ALL");
    } else {
        return;
    }
    // A copy, so the caller's client stays unchanged whatever the lookup does with its argument.
    QString key1 = client;
    // A list closed without a choice leaves the order typed as it was.
    Popup_Select_Text(cboOrder, type, key1, typed, status);
}

} // namespace wms::utility
