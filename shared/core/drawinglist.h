#pragma once
// A page as a list of drawing items, laid out once and drawn the same way on the screen and on
// paper: a preview surface and a printer replay the same list (shared/ui/pagedrawing.h).
//
// Positions are in twips from the top-left corner of the page. Texts are placed by their
// top-left corner; a text holding line breaks goes on with its further lines at the page's left
// edge (x = 0), one line below the other. Lines and outlines are one screen pixel (15 twips)
// wide on every device, unless an item gives a width of its own. A picture is named by a key;
// whoever draws the page is given the pictures by their keys.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace shared::drawing {

struct Colour
{
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Colour &, const Colour &) = default;
};

inline constexpr Colour black{0, 0, 0};

struct Item
{
    enum class Kind { Text, Line, Box, Polygon };
    // What a box holds: its rectangle, the ellipse that fills it, or a picture stretched over
    // it.
    enum class BoxForm { Rectangle, Ellipse, Picture };

    Kind kind = Kind::Text;
    QPointF from;                      // Text: its top-left corner; Line: one end; Box: one corner
    QPointF to;                        // Line: the other end; Box: the opposite corner
    BoxForm form = BoxForm::Rectangle; // Box
    std::optional<Colour> pen;   // the colour of a text, a line or a box's (polygon's) outline
    std::optional<Colour> fill;  // a box's (polygon's) fill
    double pointsize = 0;        // Text
    QString text;                // Text; a picture box: the picture's key
    double penwidth = 0;         // Line, Box: in twips; 0 is one screen pixel
    QRectF source;               // a picture box: the part of the picture shown, in its pixels
    double opacity = 1;          // a picture box: 1 opaque, less lets the paper show through
    std::vector<QPointF> points; // Polygon: its corners in order (from and to: its bounds)
};

using Page = std::vector<Item>;

// How wide a text comes out on the page at a point size, in twips: for pages that keep texts
// from running into each other. The window layer measures in the page's face
// (shared/ui/pagedrawing.h).
using Measure = std::function<double(const QString &text, double pointsize)>;

Item text(QPointF topleft, const QString &text, double pointsize, Colour colour = black);
Item line(QPointF from, QPointF to, Colour colour);
// A box from corner to corner, in whatever order the corners come: filled, outlined, or
// filled and then outlined.
Item box(QPointF corner1, QPointF corner2, std::optional<Colour> outline,
         std::optional<Colour> fill = std::nullopt);
// A box holding the ellipse that fills it, outlined.
Item ellipse(QPointF corner1, QPointF corner2, Colour outline);
// A box holding the part source of the picture named key, stretched over it.
Item picture(QPointF corner1, QPointF corner2, const QString &key, const QRectF &source,
             double opacity = 1);
// The item with lines and outlines width twips wide.
Item widened(Item item, double width);

// A closed polygon through the points: filled, outlined, or filled and then outlined.
Item polygon(const std::vector<QPointF> &points, std::optional<Colour> outline,
             std::optional<Colour> fill = std::nullopt);

// The page made larger or smaller as a whole: every position and every point size by the
// factor, from the page's top-left corner. Lines stay one pixel wide.
Page scaled(const Page &page, double factor);

} // namespace shared::drawing
