/*
 * Converts a distance drawn on the surface into metres, by the area's longer length, and formats
 * the reading.
 */
#include "floorplot/core/ruler.h"

#include <cmath>

namespace floorplot {

double rulermetres(double twips, double lengthv, double lengthh, double framewidth,
                   double frameheight)
{
    // With equal lengths, the width is used.
    if (lengthh < lengthv)
        return twips * lengthv / frameheight;
    return twips * lengthh / framewidth;
}

QString readingtext(double metres)
{
    if (!std::isfinite(metres))
        return QStringLiteral("0");
    QString text = QString::number(metres, 'f', 2);
    // "0.50" becomes ".50"; "12.35" and "-0.50" stay as they are.
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    return text;
}

} // namespace floorplot
