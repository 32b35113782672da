/*
 * Works with a shape's drawn elements in twips. layoutoutline places the segments and the circle
 * box from the row's offsets about a centre, and setvisibility picks which of them show.
 * drawncenter and drawnextent read the position back from those same elements, and the translate
 * helpers move them. For a triangle, drawncenter returns exactly the centre it was laid about,
 * because both use the vertex centroid.
 */
#include "floorplot/core/elements.h"

#include <algorithm>

namespace floorplot {

namespace {

// The end points that make a shape's drawn vertices: a line's Line1, a triangle's three
// segments, a rectangle's four.
int segmentsofcentre(const ShapeRow &row)
{
    const auto kind = kindof(row);
    if (kind == ShapeKind::Line)
        return 1;
    if (kind == ShapeKind::Triangle)
        return 3;
    return 4;
}

} // namespace

QPointF drawncenter(const ShapeRow &row, const ShapeElements &elements)
{
    const auto kind = kindof(row);
    if (kind == ShapeKind::Circle)
        return elements.circle.centre();
    // Each segment adds both its end points. In a closed rectangle or triangle every vertex is an
    // end point of two segments, so dividing by 2 × count gives the vertex mean. A line from (0,0)
    // to (10,4) gives (5,2).
    const int count = segmentsofcentre(row);
    double x = 0;
    double y = 0;
    for (int i = 0; i < count; ++i) {
        const Segment &s = elements.lines[std::size_t(i)];
        x += double(s.x1) + s.x2;
        y += double(s.y1) + s.y2;
    }
    return {x / (2 * count), y / (2 * count)};
}

QPointF drawnextent(const ShapeRow &row, const ShapeElements &elements)
{
    double mx = 0;
    // Both start at 0, so an extent never goes below 0, even when every point lies left of or
    // above the origin.
    double my = 0;
    if (kindof(row) == ShapeKind::Circle) {
        mx = std::max(mx, double(elements.circle.left) + elements.circle.width);
        my = std::max(my, double(elements.circle.top) + elements.circle.height);
        return {mx, my};
    }
    const int count = segmentsofcentre(row);
    for (int i = 0; i < count; ++i) {
        const Segment &s = elements.lines[std::size_t(i)];
        mx = std::max({mx, double(s.x1), double(s.x2)});
        my = std::max({my, double(s.y1), double(s.y2)});
    }
    return {mx, my};
}

bool sameplaces(const ShapeElements &a, const ShapeElements &b)
{
    // Only the label's position is compared; its size and caption may differ.
    return a.lines == b.lines && a.circle == b.circle && a.label.box.left == b.label.box.left &&
           a.label.box.top == b.label.box.top;
}

void translate(Segment &segment, double dx, double dy)
{
    segment.x1 = float(segment.x1 + dx);
    segment.y1 = float(segment.y1 + dy);
    segment.x2 = float(segment.x2 + dx);
    segment.y2 = float(segment.y2 + dy);
}

void translate(Box &box, double dx, double dy)
{
    box.left = float(box.left + dx);
    box.top = float(box.top + dy);
}

void translateoutline(ShapeElements &elements, double dx, double dy)
{
    for (Segment &segment : elements.lines)
        translate(segment, dx, dy);
    translate(elements.circle, dx, dy);
}

void setvisibility(ShapeElements &elements, const ShapeRow &row)
{
    const auto kind = kindof(row);
    const int segments = kind == ShapeKind::Line        ? 1
                         : kind == ShapeKind::Rectangle ? 4
                         : kind == ShapeKind::Triangle  ? 3
                                                        : 0;
    // Unknown kinds get zero segments and no circle, which hides everything but the label.
    for (int i = 0; i < 4; ++i)
        elements.linevisible[std::size_t(i)] = i < segments;
    elements.circlevisible = kind == ShapeKind::Circle;
}

void layoutoutline(ShapeElements &elements, const ShapeRow &row, const Offsets &offsets,
                   QPointF centre, double scale, bool bothsets)
{
    const auto kind = kindof(row);
    if (!kind)
        return;
    std::array<QPointF, 4> p;
    for (std::size_t k = 0; k < 4; ++k)
        p[k] = QPointF(offsets[2 * k], offsets[2 * k + 1]);
    // The triangle is recentred, so the centre passed in becomes its centroid, matching
    // drawncenter.
    if (kind == ShapeKind::Triangle) {
        const QPointF centroid = (p[0] + p[1] + p[2]) / 3;
        for (std::size_t k = 0; k < 3; ++k)
            p[k] -= centroid;
    }
    std::array<QPointF, 4> screen;
    for (std::size_t k = 0; k < 4; ++k)
        screen[k] = centre + p[k] * scale;
    const auto segment = [&screen](std::size_t from, std::size_t to) {
        return Segment{float(screen[from].x()), float(screen[from].y()), float(screen[to].x()),
                       float(screen[to].y())};
    };

    // Elements that a call does not lay keep their earlier values; a line sets only lines[0].
    const bool rectangleorcircle = kind == ShapeKind::Rectangle || kind == ShapeKind::Circle;
    switch (*kind) {
    case ShapeKind::Line:
        elements.lines[0] = segment(0, 1);
        break;
    case ShapeKind::Triangle:
        elements.lines[0] = segment(0, 1);
        elements.lines[1] = segment(1, 2);
        elements.lines[2] = segment(2, 0);
        break;
    case ShapeKind::Rectangle:
    case ShapeKind::Circle:
        break;
    }
    if (kind == ShapeKind::Rectangle || (bothsets && rectangleorcircle)) {
        for (std::size_t k = 0; k < 4; ++k)
            elements.lines[k] = segment(k, (k + 1) % 4);
    }
    if (kind == ShapeKind::Circle || (bothsets && rectangleorcircle)) {
        // The circle box spans vertex 1 to vertex 3. Offsets (-1,-0.5) and (1,0.5) about centre
        // (2000,1500) at scale 1000 give left 1000, top 1000, width 2000 and height 1000.
        elements.circle =
            Box{float(screen[0].x()), float(screen[0].y()), float(scale * (p[2].x() - p[0].x())),
                float(scale * (p[2].y() - p[0].y()))};
    }
}

} // namespace floorplot
