#pragma once
// Twips: 1/1440 inch, 15 to a logical pixel. Window and drawing positions of the suite are
// given in twips; Qt scales logical pixels for high-density screens.

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <cmath>

namespace shared::twips {

inline constexpr double perpixel = 15.0;

inline constexpr double topixels(double twips)
{
    return twips / perpixel;
}
inline constexpr double frompixels(double pixels)
{
    return pixels * perpixel;
}
inline int topixelsrounded(double twips)
{
    return int(std::lround(twips / perpixel));
}
// A rectangle given in twips (left, top, width, height) as whole logical pixels.
inline QRect rect(double left, double top, double width, double height)
{
    return QRect(topixelsrounded(left), topixelsrounded(top), topixelsrounded(width),
                 topixelsrounded(height));
}

} // namespace shared::twips
