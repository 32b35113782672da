#pragma once
// How much of the room the furniture takes: the floor (the area frame, 縦 × 横), the furniture
// (every shape's outline, overlapping shapes counted once and parts outside the room not at
// all) and the free floor between them, in square metres.
//
// Outlines are taken in metres on the floor, from the frame's top-left corner, y downwards:
// each shape's outline from its offsets, about its drawn centre. Lines have no area. Circles
// are polygons fine enough for a ten-thousandth of their area; a circle that overlaps nothing
// and lies inside the room counts exactly.

#include "floorplot/core/plan.h"

#include <QPointF>
#include <QRectF>
#include <memory>
#include <optional>
#include <vector>

namespace floorplot {

// A shape's outline on the floor, in metres.
struct Outline
{
    enum class Form { None, Segment, Polygon, Circle };
    Form form = Form::None;
    std::vector<QPointF> points; // Segment: its two ends; Polygon: the vertices in order
    QPointF centre;              // Circle
    double radius = 0;           // Circle
};

// The outline of a live shape whose drawn centre stands at centre (metres on the floor).
// None for a shape of no known kind or with numbers that are not finite.
Outline shapeoutline(const ShapeRow &row, QPointF centre);

// The area an outline covers (a segment and none cover none).
double outlinearea(const Outline &outline);

// A segment's length; 0 for other forms.
double outlinelength(const Outline &outline);

// The outline of a plan's shape on its floor: its drawn centre carried from the surface into
// metres from the frame's top-left corner. None while the lengths are not valid.
Outline planoutline(const Plan &plan, int row);

struct AreaFigures
{
    double floor = 0;     // 縦 × 横
    double furniture = 0; // the union of the outlines, within the floor
    double free() const { return floor - furniture; }
};

// Square metres a 畳 and a 坪 stand for in property listings.
inline constexpr double squaremetrespermat = 1.62;
inline constexpr double squaremetrespertsubo = 400.0 / 121.0;

// The area of the union of outlines within the rectangle floor (origin at 0,0): computed
// once per call, without memory of earlier calls.
double furniturearea(const std::vector<Outline> &outlines, QSizeF floor);

// The figures of a plan, kept up to date cheaply: outlines that did not change since the last
// call are not clipped again, and groups of overlapping shapes none of whose members changed
// are not united again, so that after an edit only the edited shape's group costs time.
class FloorArea
{
public:
    FloorArea();
    ~FloorArea();
    FloorArea(const FloorArea &) = delete;
    FloorArea &operator=(const FloorArea &) = delete;

    // Nothing while the plan's lengths are not valid.
    std::optional<AreaFigures> measure(const Plan &plan);

private:
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

} // namespace floorplot
