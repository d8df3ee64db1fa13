/*
 * Shrinks a copy of a font, measuring the text after each step, until it fits or reaches one
 * point.
 */
#include "core/FittedFont.h"

#include <QFontMetricsF>

#include <algorithm>

namespace wms {

QFont fontFitting(const QFont &font, const QString &text, double width)
{
    QFont fitted = font;
    if (width <= 0 || text.isEmpty())
        return fitted;
    double size = fitted.pointSizeF() > 0 ? fitted.pointSizeF() : fitted.pixelSize() * 0.75;
    for (double wide = QFontMetricsF(fitted).horizontalAdvance(text); wide > width && size > 1;
         wide = QFontMetricsF(fitted).horizontalAdvance(text)) {
        // Each pass takes off at least 5%: 10 points measuring 200 for a width of 100 becomes 5.
        size = std::max(1.0, std::min(size * 0.95, size * width / wide));
        fitted.setPointSizeF(size);
    }
    return fitted;
}

} // namespace wms
