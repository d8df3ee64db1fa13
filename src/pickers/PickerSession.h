#pragma once

#include <QString>

namespace wms::pickers {

// The program-wide values of the session that the pickers read and move:
// the current client, company and warehouse, the scaling ratios and the grid
// settings of the configuration. They live in the session library; every
// picker reaches them here, in one place.
QString currentClient();
void setCurrentClient(const QString &client);
QString currentCompany();
void setCurrentCompany(const QString &company);
QString currentWarehouse();
void setCurrentWarehouse(const QString &warehouse);

double widthRatio();
// Grid_Ratio: the row factor and the column factor.
double gridRowFactor();
double gridColFactor();
int gridRowHeight();
bool gridColourCoding();
bool autoReturnOneRow();

// The scaling and configuration values at once, for tests.
struct SessionValuesForTest
{
    double widthRatio = 1.0;
    double gridRowFactor = 1.0;
    double gridColFactor = 1.0;
    int gridRowHeight = 240;
    bool gridColourCoding = false;
    bool autoReturnOneRow = false;
};
void setSessionValuesForTest(const SessionValuesForTest &values);

} // namespace wms::pickers
