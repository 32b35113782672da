/*
 * Converts between the twips placement of a window's outer frame and Qt's pixel position and
 * client size. Going from twips to pixels subtracts nominalframe; going back adds it.
 * applyplacement checks the values before it calls clientsize, and windowkeysof builds on
 * placementof.
 */
#include "shared/ui/windowplacement.h"

#include "shared/core/twips.h"

#include <cmath>

namespace shared {

namespace {
constexpr double largestpixels = 32767; // no screen is larger; beyond, window systems refuse
}

QSize clientsize(double widthtwips, double heighttwips)
{
    // An outer size of 800 x 600 pixels gives a client area of 792 x 570.
    return QSize(twips::topixelsrounded(widthtwips) - nominalframe.left() - nominalframe.right(),
                 twips::topixelsrounded(heighttwips) - nominalframe.top() - nominalframe.bottom());
}

void setminimumclient(QWidget *window, double widthtwips, double heighttwips)
{
    // No frame is subtracted here: the twips are taken as the client's own minimum.
    window->setMinimumSize(twips::topixelsrounded(widthtwips), twips::topixelsrounded(heighttwips));
}

Placement placementof(const QWidget *window)
{
    // For a top-level widget, pos() is the frame's top-left corner, so left and top need no frame
    // added.
    const QPoint position = window->pos();
    const QSize client = window->size();
    return {twips::frompixels(position.x()), twips::frompixels(position.y()),
            twips::frompixels(client.width() + nominalframe.left() + nominalframe.right()),
            twips::frompixels(client.height() + nominalframe.top() + nominalframe.bottom())};
}

bool applyplacement(QWidget *window, const Placement &placement)
{
    for (double value : {placement.left, placement.top, placement.width, placement.height}) {
        // All four values are checked before anything moves; NaN, infinity or more than 32767
        // pixels either way rejects the placement.
        if (!std::isfinite(value) || std::fabs(twips::topixels(value)) > largestpixels)
            return false;
    }
    const QSize client = clientsize(placement.width, placement.height);
    // An outer width of 8 pixels or less, or a height of 30 or less, leaves no client area.
    if (client.width() < 1 || client.height() < 1)
        return false;
    window->move(twips::topixelsrounded(placement.left), twips::topixelsrounded(placement.top));
    window->resize(client);
    return true;
}

settingslines::WindowKeys windowkeysof(const QWidget *window)
{
    const Placement placement = placementof(window);
    // Minimised is tested first, so a window that reports both states is stored as 1.
    const double state = window->isMinimized() ? 1 : window->isMaximized() ? 2 : 0;
    return {placement.left, placement.top, placement.width, placement.height, state};
}

} // namespace shared
