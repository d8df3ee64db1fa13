/*
 * Gives the freight amount shown during entry by multiplying through decimalProductText.
 */
#include "transport/FreightFigures.h"

#include "transport/TransportOrderFigures.h"

namespace wms::transport {

QString freightAmountText(const QString &revenueTons, const QString &rate)
{
    return decimalProductText(revenueTons, rate);
}

} // namespace wms::transport
