#include "session/SessionGlobals.h"

#include <cmath>

namespace wms {

SessionGlobals &Globals()
{
    static SessionGlobals values;
    return values;
}

void SessionGlobals::updateScaling(int clientWidthPixels, int clientHeightPixels)
{
    // 15 twips per pixel at 96 dpi; the design area is 10710 x 7455 twips.
    MDI_Client_Width = clientWidthPixels * 15;
    MDI_Client_Height = clientHeightPixels * 15;
    Width_Ratio = MDI_Client_Width / 10710.0;
    Height_Ratio = MDI_Client_Height / 7455.0;
    Font_Ratio = std::round(std::min(Width_Ratio, Height_Ratio) * 10000.0) / 10000.0;
    Grid_Ratio_Rows = Resize_Grids ? Height_Ratio : 1.0;
    Grid_Ratio_Cols = Resize_Grids ? Width_Ratio : 1.0;
}

} // namespace wms
