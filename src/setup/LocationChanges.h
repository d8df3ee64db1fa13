#pragma once

#include <QStringList>

namespace wms {

class FlexGrid;

// Positions of the location list's columns (grid layout "LOCATIONS").
enum LocationListColumn {
    ColFlag = 0, ColWarehouse = 1, ColLocation = 2, ColZone = 4, ColStorage = 5, ColBonded = 6,
    ColPhyHeight = 7, ColPhyWidth = 8, ColPhyDepth = 9, ColHeight = 10, ColWidth = 11, ColDepth = 12,
    ColVolume = 13, ColWeight = 14, ColPallets = 15, ColSkus = 16, ColStatus = 17, ColCheckDigit = 18
};

struct LocationSaveOutcome
{
    int ticked = 0;         // rows marked "Y"
    bool answered = false;  // the database answered the call
    bool failed = false;    // the call failed: ExecuteSQL said so already
    QStringList refusals;   // one message per refused location; nothing saved when any
    bool saved() const { return ticked > 0 && answered && refusals.isEmpty(); }
};

// Saves the ticked rows of the location list in one call that changes all of
// them or none ("redefine_locations_set"); each value goes as the
// single-location call would send it. Saved rows are unticked.
LocationSaveOutcome Save_Ticked_Locations(FlexGrid *grid);

} // namespace wms
