#pragma once
// The ruler: a straight line drawn on a pad over the plan, read in metres.

#include "floorplot/core/elements.h"

#include <QString>

namespace floorplot {

struct Ruler
{
    bool on = false;          // the pad covers the surface
    Segment line;             // jyougi, in surface twips
    bool linevisible = false; // a measurement is shown
    QString reading = QStringLiteral("0");
};

// The metres a distance on the surface stands for: by the vertical length and the frame's
// height when the vertical length is the longer one, otherwise by the horizontal length and
// the frame's width.
double rulermetres(double twips, double lengthv, double lengthh, double framewidth,
                   double frameheight);

// A reading as the ruler shows it: rounded to two decimals, never fewer, with no digit before
// the point below 1 (.50, 12.35, .00). A reading that is no number shows as "0".
QString readingtext(double metres);

} // namespace floorplot
