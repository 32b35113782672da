#pragma once
// Turning a shape about its centre: the angle towards the mouse and the turned outline. The
// turn is stored in the shape's offsets, never as an angle, so each turn starts from where the
// shape stands.

#include "floorplot/core/shapetable.h"

#include <QPointF>
#include <optional>

namespace floorplot {

// The turn, in radians clockwise on the screen (y grows downwards), that points the shape's own
// x axis from centre towards target. A target exactly level with the centre or exactly above
// or below it gives no turn. Nothing when the direction is unknown (target on the centre).
std::optional<double> turnangle(QPointF centre, QPointF target);

// The row's offsets turned about the shape's centre by theta: the vertices of a line,
// rectangle or triangle (a triangle's sides are copied as they are; vertices the kind does not
// use become 0). Nothing for a circle or an unknown kind, which do not turn.
std::optional<Offsets> turnedoffsets(const ShapeRow &row, double theta);

} // namespace floorplot
