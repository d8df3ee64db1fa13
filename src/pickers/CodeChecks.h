#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace wms {

class Decimal;

// Yes/no checks of codes and actions. None writes to the database, clears a
// field or moves the focus. Checks marked "reports through ok" leave a failed
// call, a missing column or an unreadable status to the caller (see PickerErrors.h);
// they then answer false without their message.

bool Customer_Exists(const QString &client, const QString &customer);
bool Matching_Product_Exists(const QString &client, const QString &item);
// "Invalid Customer Code" unless exactly one customer. Reports through ok.
bool Customer_Code_Valid(const QString &client, const QString &customer, bool *ok = nullptr);
// "Invalid Supplier Code" unless exactly one supplier. Reports through ok.
bool Supplier_Code_Valid(const QString &client, const QString &supplier, bool *ok = nullptr);
// "Item Code invalid / inactive." for an unknown or inactive item. Reports through ok.
bool Item_Code_Valid(const QString &client, const QString &item, bool *ok = nullptr);
// True for a blank location or one whose status is "AVAIL".
bool Location_Is_Available(const QString &warehouse, const QString &location);
bool Stock_Owner_Valid(const QString &client, const QString &customer, const QString &item);
// Mode "T": the item is serial-tracked; "R": serial numbers are recorded (an
// item without a row counts as recorded); any other mode: false.
bool Check_Serial_Flag(const QString &client, const QString &item, const QString &mode);
// Failures are written to the error log; the check then answers false.
bool Check_Serial_WO(const QString &client, const QString &worksOrderNo);
// Status -100 shows the procedure's message. Reports through ok.
bool Check_Value_Add_Activity(const QString &client, bool *ok = nullptr);
// A refused file shows the procedure's messages. Reports through ok.
bool Check_WI_Import(const QString &importFile, bool *ok = nullptr);
// True (after a message naming them) when zones of the warehouse have no
// location. Reports through ok.
bool Check_Zones_Without_Locations(const QString &warehouse, const QString &zone, bool *ok = nullptr);

// The client's 10-character change mask of a document type ("RC", "SO",
// "PO", "DO", "TO"); "YNNNNNNNNN" when unset. Reports through ok.
QString Get_Change_Status_Mask(const QString &client, const QString &documentType, bool *ok = nullptr);
// Whether a document in that status may still be changed under the mask.
bool Status_Change_Allowed(const QString &mask, const QString &status);
// Shows the costing area by the client's costing setting and the screen's
// mode ("COSTING" or "PRICING").
void Show_Costing_Control(QWidget *control, const QString &client, const QString &mode);
// The quantity (a box's value read with Decimal::typed) rounded half away
// from zero to 3 decimals when the unit allows decimals, else to a whole
// number: the one rounding of quantities to their unit.
Decimal Apply_UOM_Decimals(const QString &uom, const Decimal &quantity);
// A quantity box left: its figure shown rounded to the unit (Apply_UOM_Decimals).
// Blank stays blank (a new line's quantity is not 0 until typed) and a text
// that is no number stays as typed, for the save's check to say.
void roundQuantityToUnit(QLineEdit *box, const QString &uom);

} // namespace wms
