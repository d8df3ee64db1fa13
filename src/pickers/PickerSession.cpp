#include "pickers/PickerSession.h"

#ifdef WMS_HAVE_SESSION
#include "session/SessionGlobals.h"
#endif

namespace wms::pickers {

#ifdef WMS_HAVE_SESSION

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

#else

namespace {
struct Values
{
    QString client, company, warehouse;
    SessionValuesForTest settings;
};
Values &values()
{
    static Values v;
    return v;
}
} // namespace

QString currentClient() { return values().client; }
void setCurrentClient(const QString &client) { values().client = client; }
QString currentCompany() { return values().company; }
void setCurrentCompany(const QString &company) { values().company = company; }
QString currentWarehouse() { return values().warehouse; }
void setCurrentWarehouse(const QString &warehouse) { values().warehouse = warehouse; }
double widthRatio() { return values().settings.widthRatio; }
double gridRowFactor() { return values().settings.gridRowFactor; }
double gridColFactor() { return values().settings.gridColFactor; }
int gridRowHeight() { return values().settings.gridRowHeight; }
bool gridColourCoding() { return values().settings.gridColourCoding; }
bool autoReturnOneRow() { return values().settings.autoReturnOneRow; }
void setSessionValuesForTest(const SessionValuesForTest &v) { values().settings = v; }

#endif

} // namespace wms::pickers
