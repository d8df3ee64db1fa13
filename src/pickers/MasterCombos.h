#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace wms {

// Master-data combo boxes (and one list box). They follow the loader pattern
// of the code-list combos; the rules that differ are noted per loader. The
// loaders marked "reports through ok" leave a failure to the calling screen:
// *ok becomes false (when not given, the failure is written to the error log).

// The clients of a user group ("get_client" for a blank group). One client is
// selected and locked; with several, the current client (or the first) is
// selected. The current client follows the selection.
void Load_Client_Combo(QComboBox *combo, const QString &userGroup);
void Load_Customer_Group_Combo(QComboBox *combo, const QString &client);
// Customer codes; with `names`, each followed by ten blanks and the name.
void Load_Customer_Combo(QComboBox *combo, const QString &client, bool names);
// The warehouses of a client for the user's group, the first selected;
// "No warehouse valid for client / user" when there is none. Reports through ok.
void Load_Warehouse_Combo(QComboBox *combo, const QString &client, const QString &item, bool *ok = nullptr);
// Reports through ok.
void Load_Delivery_Combo(QComboBox *combo, const QString &client, const QString &customer, bool *ok = nullptr);
// The task operators (from access level 30); the signed-on user is always
// offered and selected. Reports through ok.
void Load_Task_Operator_Combo(QComboBox *combo, const QString &warehouse, const QString &client,
                              const QString &code, const QString &flag, bool *ok = nullptr);
void Load_Product_Owner_Combo(QComboBox *combo, const QString &client, const QString &item);
// Keeps what the user typed while the list reloads.
void Load_Purchase_Order_Combo(QComboBox *combo, const QString &client, const QString &status,
                               const QString &columnName);
// Reports through ok.
void Load_Container_Combo(QComboBox *combo, const QString &client, const QString &direction,
                          const QString &shipmentNo, bool *ok = nullptr);
// An empty first item, selected, also without shipments. Reports through ok.
void Load_Shipment_Combo(QComboBox *combo, const QString &direction, const QString &status, const QString &client,
                         bool *ok = nullptr);
// "Please Specify Client." for a blank client or warehouse (the list kept as
// it was); otherwise the client's stations, the first selected. A failed call
// only empties the list (ok stays true).
void Load_Station_Combo(QComboBox *combo, const QString &client, const QString &warehouse, bool *ok = nullptr);
void Load_Supplier_Combo(QComboBox *combo, const QString &client, bool flag);
void Load_User_Combo(QComboBox *combo, const QString &userToSelect);
// A combo box or list box. Reports through ok.
void Load_Authorised_Group_Combo(QWidget *list, const QString &groupToSelect, bool *ok = nullptr);
// One warehouse: shown and locked; several: the signed-on user's own warehouse
// (the current warehouse) selected, else the first, unlocked.
void Load_User_Warehouse_Combo(QComboBox *combo, const QString &userId);
void Load_Facility_Combo(QComboBox *combo, const QString &facilityType);
// An empty first item and the first station selected; failures are logged.
void Load_WhseStation(QComboBox *combo, const QString &warehouse, const QString &stationType);
void Load_Zone_Combo(QComboBox *combo, const QString &warehouse, bool flag);
// Adds to what the box already holds.
void Load_Preferred_Locations(QComboBox *combo, const QString &client, const QString &item);

} // namespace wms
