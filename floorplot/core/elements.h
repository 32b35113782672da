#pragma once
// The drawn elements of a shape and of the selection marker, in twips on the drawing surface.
// A shape's position lives only here: its centre is taken from its elements, and its outline
// is laid from the table's offsets around that centre.

#include "floorplot/core/shapetable.h"

#include <QPointF>
#include <QString>
#include <array>

namespace floorplot {

struct Segment
{
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;

    friend bool operator==(const Segment &, const Segment &) = default;
};

struct Box
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    QPointF centre() const { return {double(left) + width / 2.0, double(top) + height / 2.0}; }

    friend bool operator==(const Box &, const Box &) = default;
};

// A name label: sized to its caption by the window layer.
struct Label
{
    Box box;
    QString caption;
    bool visible = false;
    bool highlighted = false; // highlight fill and text: the selected shape's label
    bool bold = false;        // while it is dragged
};

// Line1 to Line4, Circle1 and Shapename of one row.
struct ShapeElements
{
    std::array<Segment, 4> lines{};
    std::array<bool, 4> linevisible{};
    Box circle;
    bool circlevisible = false;
    qint32 color = 0;
    Label label;
};

// Activeline and Rotatehandle: shown together, for the selected shape only. The handle is
// hidden while it is dragged.
struct Marker
{
    Segment line;
    Box handle;
    bool visible = false;
    bool handlevisible = false;
};

inline constexpr float handlesize = 135;

// The centroid of the drawn vertices: the midpoint of a line, the centre of a circle's box,
// the mean of a rectangle's or triangle's segment end points. Other kind codes take the
// rectangle's rule.
QPointF drawncenter(const ShapeRow &row, const ShapeElements &elements);

// The greatest x and y over the same points, each starting from 0.
QPointF drawnextent(const ShapeRow &row, const ShapeElements &elements);

// Whether two rows' elements stand at the same places: segments, circle box and label.
bool sameplaces(const ShapeElements &a, const ShapeElements &b);

// Moves every segment end point and the circle's box, visible or not.
void translateoutline(ShapeElements &elements, double dx, double dy);
void translate(Segment &segment, double dx, double dy);
void translate(Box &box, double dx, double dy);

// Shows the elements the kind draws and hides the others (the label is left alone).
void setvisibility(ShapeElements &elements, const ShapeRow &row);

// Lays the outline of the row about centre at scale twips per metre: a triangle about the
// centroid of its vertices, other kinds as stored. Only the kind's own elements move, unless
// bothsets: then a rectangle or circle lays both its segments and its circle box.
void layoutoutline(ShapeElements &elements, const ShapeRow &row, const Offsets &offsets,
                   QPointF centre, double scale, bool bothsets = false);

} // namespace floorplot
