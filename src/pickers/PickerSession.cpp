/*
 * Passes reads and writes straight through to the one object that Globals() answers. Nothing is
 * cached here, so a value set by one picker is what the next one reads.
 */
#include "pickers/PickerSession.h"

#include "session/SessionGlobals.h"

namespace wms::pickers {

QString currentClient() { return Globals().Current_Client; }
void setCurrentClient(const QString &client) { Globals().Current_Client = client; }
QString currentCompany() { return Globals().Current_Company; }
void setCurrentCompany(const QString &company) { Globals().Current_Company = company; }
QString currentWarehouse() { return Globals().Current_Warehouse; }
void setCurrentWarehouse(const QString &warehouse) { Globals().Current_Warehouse = warehouse; }
double widthRatio() { return Globals().Width_Ratio; }
double gridRowFactor() { return Globals().Grid_Ratio_Rows; }
double gridColFactor() { return Globals().Grid_Ratio_Cols; }
int gridRowHeight() { return Globals().Grid_Row_Height; }
bool gridColourCoding() { return Globals().Grid_Colour_Coding; }
bool autoReturnOneRow() { return Globals().Auto_Return_One_Row; }

// Overwrites all six fields: one left alone in the struct goes to its default, such as a row
// height of 240, and does not keep its current value. Client, company and warehouse stay as they
// are.
void setSessionValuesForTest(const SessionValuesForTest &values)
{
    SessionGlobals &g = Globals();
    g.Width_Ratio = values.widthRatio;
    g.Grid_Ratio_Rows = values.gridRowFactor;
    g.Grid_Ratio_Cols = values.gridColFactor;
    g.Grid_Row_Height = values.gridRowHeight;
    g.Grid_Colour_Coding = values.gridColourCoding;
    g.Auto_Return_One_Row = values.autoReturnOneRow;
}

} // namespace wms::pickers
