#pragma once

#include "core/Decimal.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace wms {

// The program-wide values that start-up, the configuration load and the
// sign-on set, beyond those every library keeps in core's Program().
struct SessionGlobals
{
    // Client, company and warehouse last chosen; set at sign-on, moved by the pickers.
    QString Current_Client;
    QString Current_Company;
    QString Current_Warehouse;

    QString Double_Quote_Char = QStringLiteral("\"");
    int Pallet_Check_Suffix_Length = 1;

    // Scaling: client area of the main window against the design size (twips).
    double Width_Ratio = 1.0;
    double Height_Ratio = 1.0;
    double Font_Ratio = 1.0;
    int MDI_Client_Width = 10710;
    int MDI_Client_Height = 7455;
    bool Resize_Grids = false;
    double Grid_Ratio_Rows = 1.0;
    double Grid_Ratio_Cols = 1.0;

    // From the system configuration.
    int Grid_Row_Height = 240;
    bool Grid_Colour_Coding = false;
    bool Auto_Return_One_Row = false;
    QString Email_Method;
    bool Alert_Preview = false;
    bool Print_Queue_Enabled = false;
    bool Short_Pick_Alert = false;
    bool Short_Supplied_Alert = false;
    bool User_SO_Release = false;
    QString Bonded_Prefix;
    int Bonded_Prefix_Length = 0;
    Decimal GST_Percent;
    int Export_Text_Format = 0;
    QString VMI_Client, VMI_Customer, VMI_Warehouse;
    QString Excel_Title_Color;
    int Minute_Inactive = 0;
    int Time_Diff = 30;

    // Recomputes the ratios from the main window's client area (pixels).
    void updateScaling(int clientWidthPixels, int clientHeightPixels);
};

SessionGlobals &Globals();

} // namespace wms
