/*
 * Finds the angle that points a shape towards the mouse and turns a row's stored vertex offsets by
 * it. turnangle gets the angle from the direction's cosine and sine through atan and the rounded
 * turn constants. turnedoffsets rotates each vertex the kind uses and leaves the rest at 0.
 */
#include "floorplot/core/rotation.h"

#include <cmath>

namespace floorplot {

namespace {

// π/2, π and 2π rounded: the angle lies within 4e-6 radians of the exact direction.
constexpr double quarterturn = 1.5708;
constexpr double halfturn = 3.1415926;
constexpr double fullturn = 6.2831852;

// How many vertices of a kind turn.
int turningvertices(ShapeKind kind)
{
    // A circle gives 0 vertices, so turnedoffsets returns nothing for it.
    switch (kind) {
    case ShapeKind::Line:
        return 2;
    case ShapeKind::Rectangle:
        return 4;
    case ShapeKind::Triangle:
        return 3;
    case ShapeKind::Circle:
        break;
    }
    return 0;
}

} // namespace

std::optional<double> turnangle(QPointF centre, QPointF target)
{
    const double dx = target.x() - centre.x();
    const double dy = target.y() - centre.y();
    const double d = std::sqrt(dx * dx + dy * dy);
    const double c = dx / d;
    const double s = dy / d;
    // A target on the centre makes d 0 and both ratios NaN.
    if (!std::isfinite(c) || !std::isfinite(s))
        return std::nullopt;
    if (c == 0 || s == 0)
        return 0.0;
    const double sinemagnitude = std::sqrt(1 - c * c);
    // For a direction 45° down-right, c = s ≈ 0.7071 gives atan(1) + π/2 ≈ 2.3562, and the branch
    // below returns 2π − 2.3562 − π ≈ 0.7854. For 45° up-right, s < 0 gives 2.3562 − π ≈ −0.7854.
    const double fromvertical = std::atan(c / sinemagnitude) + quarterturn;
    if (s < 0)
        return fromvertical - halfturn;
    return fullturn - fromvertical - halfturn;
}

std::optional<Offsets> turnedoffsets(const ShapeRow &row, double theta)
{
    const auto kind = kindof(row);
    const int vertices = kind ? turningvertices(*kind) : 0;
    if (vertices == 0)
        return std::nullopt;
    const double cosine = std::cos(theta);
    const double sine = std::sin(theta);
    Offsets turned{};
    for (int k = 1; k <= vertices; ++k) {
        const double x = row.x(k);
        const double y = row.y(k);
        // With y growing downwards, a positive theta turns clockwise on the screen: vertex (1, 0)
        // turned by π/2 becomes (0, 1), below the centre.
        turned[std::size_t(2 * (k - 1))] = x * cosine - y * sine;
        turned[std::size_t(2 * (k - 1) + 1)] = x * sine + y * cosine;
    }
    if (kind == ShapeKind::Triangle) {
        for (std::size_t side = 6; side < 9; ++side)
            turned[side] = row.offsets[side];
    }
    return turned;
}

} // namespace floorplot
