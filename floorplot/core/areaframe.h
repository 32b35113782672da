#pragma once
// The area frame: the rectangle that stands for the room, with the proportions of its two
// lengths, fitted and centred in the drawing surface.

#include "floorplot/core/elements.h"

#include <QSizeF>

namespace floorplot {

// The frame's width, height and centre as last recorded, to carry shapes to a new frame.
struct FrameRecord
{
    float width = 0;
    float height = 0;
    float cx = 0;
    float cy = 0;

    friend bool operator==(const FrameRecord &, const FrameRecord &) = default;
};

// Fits the frame into a surface of the given size in twips, leaving 240 twips on each side:
// the side that limits takes the whole room and the other the whole-number part of its share.
// Without two positive lengths, or when no room is left, the frame keeps its size. The frame
// is centred either way.
Box fitareaframe(const Box &frame, double lengthv, double lengthh, QSizeF surface);

} // namespace floorplot
