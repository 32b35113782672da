/*
 * Fits the room's two lengths, in their ratio, into the drawing surface less a 240-twip margin per
 * side, then centres the result. When that gives no positive, finite size, the frame keeps its
 * size but is still centred.
 */
#include "floorplot/core/areaframe.h"

#include <cmath>

namespace floorplot {

namespace {
constexpr double margins = 480; // 240 twips on each side
}

Box fitareaframe(const Box &frame, double lengthv, double lengthh, QSizeF surface)
{
    Box fitted = frame;
    const double room_w = surface.width() - margins;
    const double room_h = surface.height() - margins;
    if (lengthv > 0 && lengthh > 0) {
        double width = 0;
        double height = 0;
        // The smaller ratio limits. A room of 4800 by 3400 with lengthh 4 and lengthv 3 gives 1200
        // against 1133.3, so height is 3400 and width is trunc(4533.3) = 4533.
        if (room_w / lengthh < room_h / lengthv) {
            width = room_w;
            height = std::trunc(lengthv * (room_w / lengthh));
        } else {
            height = room_h;
            width = std::trunc(lengthh * (room_h / lengthv));
        }
        // A size no frame can take is skipped; the frame keeps its size.
        if (width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)) {
            fitted.width = float(width);
            fitted.height = float(height);
        }
    }
    fitted.left = float(surface.width() / 2 - double(fitted.width) / 2);
    fitted.top = float(surface.height() / 2 - double(fitted.height) / 2);
    return fitted;
}

} // namespace floorplot
