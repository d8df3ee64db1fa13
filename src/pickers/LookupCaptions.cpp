/*
 * Holds the words that lookup lists are titled with, keyed by lookup type, and the list of types
 * that are answered by a query of their own. A caption request cleans up the type it is given and
 * reads it from a constant table; the second list is handed out as it stands. The two are kept by
 * hand and nothing ties them together in code, so a type with its own query has to be entered in
 * both. Neither table changes once it is built, and no order of calls is needed.
 */
#include "pickers/LookupCaptions.h"

#include <QHash>

namespace wms {

namespace {

// The keys must be written in upper case and without blanks at either end, because lookupCaption
// brings the type it is asked for into that form before it searches. A key entered as "Item" would
// never be found. Blanks and underscores inside a key count: "LOCATION NO" and "PALLET_NUM" are
// found only when spelled just so.
const QHash<QString, QString> &lookupCaptions()
{
    // Built once, on the first call, and kept for the rest of the run, so later calls only search
    // it. Each key should stand here once: when a QHash is filled from a list that holds a key
    // twice, the later entry silently replaces the earlier one. Captions may repeat, as
    // "Warehouses" does for WHSE_CLT, GRIDSEL_WHSE and WAREHOUSE, so a caption cannot be turned
    // back into its type.
    static const QHash<QString, QString> captions = {
        // The lookups with a query of their own.
        {QStringLiteral("CLIENT"), QStringLiteral("Clients")},
        {QStringLiteral("DESPATCH_CLIENT"), QStringLiteral("Clients")},
        {QStringLiteral("WHSETASKOS"), QStringLiteral("Open Works Orders")},
        {QStringLiteral("ITEM"), QStringLiteral("Products")},
        {QStringLiteral("ITEM_UOM"), QStringLiteral("Units of the Product")},
        {QStringLiteral("PICKFACE"), QStringLiteral("Pick Faces")},
        {QStringLiteral("APP_STATUS"), QStringLiteral("Statuses")},
        {QStringLiteral("PALLET_SCAN"), QStringLiteral("Pallets of the Receipt")},
        {QStringLiteral("SIZECOLORCLASS"), QStringLiteral("Product Attributes")},
        {QStringLiteral("STOCKTAKE"), QStringLiteral("Stock Takes")},
        {QStringLiteral("CYCLECOUNT"), QStringLiteral("Cycle Counts")},
        {QStringLiteral("CARTONRECORDING"), QStringLiteral("Carton Recordings")},
        {QStringLiteral("WHSE_CLT"), QStringLiteral("Warehouses")},
        {QStringLiteral("WHSE_USER"), QStringLiteral("Your Warehouses")},
        {QStringLiteral("LOCATION"), QStringLiteral("Locations")},
        {QStringLiteral("LOCATION NO"), QStringLiteral("Locations")},
        {QStringLiteral("LOCATION FR"), QStringLiteral("From Locations")},
        {QStringLiteral("LOCATION TO"), QStringLiteral("To Locations")},
        {QStringLiteral("PALLET_QUERY"), QStringLiteral("Pallets")},
        {QStringLiteral("ZONE_LOCATION"), QStringLiteral("Locations of the Zone")},
        {QStringLiteral("RECEIPT LOCATION"), QStringLiteral("Putaway Locations")},
        {QStringLiteral("TRX_CODE"), QStringLiteral("Transaction Codes")},
        {QStringLiteral("DEBTOR"), QStringLiteral("Debtors")},
        {QStringLiteral("CREDITOR"), QStringLiteral("Creditors")},
        {QStringLiteral("CRM CUSTOMER"), QStringLiteral("Service Customers")},
        {QStringLiteral("CRM JOB"), QStringLiteral("Service Jobs")},
        {QStringLiteral("USERGROUPHELP"), QStringLiteral("User Groups")},
        // The lookups of the database's lookup table.
        {QStringLiteral("ACCOUNT PAYABLE"), QStringLiteral("Payables")},
        {QStringLiteral("AIRWAYBILL"), QStringLiteral("Air Waybills")},
        {QStringLiteral("BILL GROUP"), QStringLiteral("Billing Groups")},
        {QStringLiteral("BILLABLE"), QStringLiteral("Documents to Bill")},
        {QStringLiteral("BILLLADING"), QStringLiteral("Bills of Lading")},
        {QStringLiteral("BILLREF"), QStringLiteral("Billing References")},
        {QStringLiteral("BILL_CALCULATION"), QStringLiteral("Billing Calculation Methods")},
        {QStringLiteral("BILL_UOM"), QStringLiteral("Billing Units")},
        {QStringLiteral("CHEQUE"), QStringLiteral("Cheques")},
        {QStringLiteral("CLT_LOCATION"), QStringLiteral("Locations of the Client's Stock")},
        {QStringLiteral("COMPANY"), QStringLiteral("Companies")},
        {QStringLiteral("COMPANY CLIENT"), QStringLiteral("Clients of the Company")},
        {QStringLiteral("COMPANYTRADE"), QStringLiteral("Trade Partners")},
        {QStringLiteral("COUNTRY_STATE"), QStringLiteral("States")},
        {QStringLiteral("CREDIT"), QStringLiteral("Credit Notes")},
        {QStringLiteral("CUSTOMER"), QStringLiteral("Customers")},
        {QStringLiteral("DEBIT"), QStringLiteral("Debit Notes")},
        {QStringLiteral("DEKIT"), QStringLiteral("Dekitting Orders")},
        {QStringLiteral("DELIVERY ORDER"), QStringLiteral("Delivery Orders")},
        {QStringLiteral("DELIVER_TO"), QStringLiteral("Delivery Addresses")},
        {QStringLiteral("DEPOSIT VOUCHER"), QStringLiteral("Receipt Vouchers")},
        {QStringLiteral("ENTITY"), QStringLiteral("Business Entities")},
        {QStringLiteral("EQUIPMENT"), QStringLiteral("Equipment")},
        {QStringLiteral("FYR"), QStringLiteral("Financial Years")},
        {QStringLiteral("GRIDSEL_WHSE"), QStringLiteral("Warehouses")},
        {QStringLiteral("GROUP_ITEM"), QStringLiteral("Products of the Group")},
        {QStringLiteral("IW_TRANSFER"), QStringLiteral("Inter-Warehouse Transfers")},
        {QStringLiteral("KITTING"), QStringLiteral("Kit Orders")},
        {QStringLiteral("LOAD REFERENCE"), QStringLiteral("Truck Loads")},
        {QStringLiteral("LOAD_UNLOAD"), QStringLiteral("Load and Unload Points")},
        {QStringLiteral("MRA"), QStringLiteral("Material Returns")},
        {QStringLiteral("ORDER_TYPE"), QStringLiteral("Order Types")},
        {QStringLiteral("OWNER_TRF"), QStringLiteral("Ownership Transfers")},
        {QStringLiteral("PALLET_NUM"), QStringLiteral("Pallets in Stock")},
        {QStringLiteral("PARAMETER"), QStringLiteral("Codes")},
        {QStringLiteral("PARAMETERSORTED"), QStringLiteral("Codes")},
        {QStringLiteral("PAYMENT VOUCHER"), QStringLiteral("Payment Vouchers")},
        {QStringLiteral("PO_LC"), QStringLiteral("Purchase Orders by Letter of Credit")},
        {QStringLiteral("PRICE_REF"), QStringLiteral("Price Lists")},
        {QStringLiteral("PSGR_TRIP"), QStringLiteral("Vessel Trips")},
        {QStringLiteral("PURCHASE"), QStringLiteral("Purchase Orders")},
        {QStringLiteral("QUOTATION"), QStringLiteral("Quotations")},
        {QStringLiteral("RECEIPT"), QStringLiteral("Receipts")},
        {QStringLiteral("ROUTE"), QStringLiteral("Delivery Routes")},
        {QStringLiteral("SALESORDER"), QStringLiteral("Sales Orders")},
        {QStringLiteral("SHIP PACK"), QStringLiteral("Shipment Packings")},
        {QStringLiteral("STKQRY1"), QStringLiteral("Available Stock by Attributes")},
        {QStringLiteral("STKQRYLOC"), QStringLiteral("Available Stock by Location")},
        {QStringLiteral("STKQRYPLT"), QStringLiteral("Available Stock by Pallet")},
        {QStringLiteral("STOCK LOCATION"), QStringLiteral("Locations of the Product")},
        {QStringLiteral("STOCK_OWNER"), QStringLiteral("Stock Owners")},
        {QStringLiteral("SUBSTITUTE"), QStringLiteral("Substitute Products")},
        {QStringLiteral("SUPPLIER"), QStringLiteral("Suppliers")},
        {QStringLiteral("TIME_INTERVAL"), QStringLiteral("Times of Day")},
        {QStringLiteral("TRANSPORT"), QStringLiteral("Transport Orders")},
        {QStringLiteral("WAREHOUSE"), QStringLiteral("Warehouses")},
        {QStringLiteral("WHSE_ZONE"), QStringLiteral("Zones")},
    };
    // Handing out a reference is sound because the table is static and outlives the call; a plain
    // local would be gone by the time the caller read it.
    return captions;
}

} // namespace

// Upper or lower case and blanks around the type make no difference to the answer: " salesorder "
// is trimmed and raised to "SALESORDER" and gives "Sales Orders". Blanks inside the type are kept,
// so "SALES ORDER" is another key, one the table does not hold.
QString lookupCaption(const QString &lookupType)
{
    // value() gives a default QString for a key that is not there and adds nothing to the table,
    // so an unknown or empty type ends in an empty caption rather than an error. A caller that
    // needs a title in that case has to supply its own.
    return lookupCaptions().value(lookupType.trimmed().toUpper());
}

// The types are the same ones, in the same order, as the first block of the caption table; a type
// added to one belongs in the other too, or it would be listed without a caption. The reference
// stays good for the whole run, since the list is static.
const QStringList &ownQueryLookupTypes()
{
    // The entries are in upper case, and the caller's type is not adjusted here as lookupCaption
    // does it. QStringList compares with regard to case unless told otherwise, so a type should be
    // trimmed and raised to upper case before it is searched for in this list.
    static const QStringList types = {
        QStringLiteral("CLIENT"),        QStringLiteral("DESPATCH_CLIENT"),  QStringLiteral("WHSETASKOS"),
        QStringLiteral("ITEM"),          QStringLiteral("ITEM_UOM"),         QStringLiteral("PICKFACE"),
        QStringLiteral("APP_STATUS"),    QStringLiteral("PALLET_SCAN"),      QStringLiteral("SIZECOLORCLASS"),
        QStringLiteral("STOCKTAKE"),     QStringLiteral("CYCLECOUNT"),       QStringLiteral("CARTONRECORDING"),
        QStringLiteral("WHSE_CLT"),      QStringLiteral("WHSE_USER"),        QStringLiteral("LOCATION"),
        QStringLiteral("LOCATION NO"),   QStringLiteral("LOCATION FR"),      QStringLiteral("LOCATION TO"),
        QStringLiteral("PALLET_QUERY"),  QStringLiteral("ZONE_LOCATION"),    QStringLiteral("RECEIPT LOCATION"),
        QStringLiteral("TRX_CODE"),      QStringLiteral("DEBTOR"),           QStringLiteral("CREDITOR"),
        QStringLiteral("CRM CUSTOMER"),  QStringLiteral("CRM JOB"),          QStringLiteral("USERGROUPHELP"),
    };
    return types;
}

} // namespace wms
