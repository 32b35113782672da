/*
 * Builds the drawing items of a page and scales a whole page. Each builder fills a default Item
 * field by field and leaves the other fields at their defaults. A polygon also keeps its bounding
 * corners in from and to.
 */
#include "shared/core/drawinglist.h"

#include <algorithm>

namespace shared::drawing {

Item text(QPointF topleft, const QString &text, double pointsize, Colour colour)
{
    Item item;
    item.kind = Item::Kind::Text;
    item.from = topleft;
    // A text's to equals its corner, so the item has no extent of its own.
    item.to = topleft;
    item.pen = colour;
    item.pointsize = pointsize;
    item.text = text;
    return item;
}

Item line(QPointF from, QPointF to, Colour colour)
{
    Item item;
    item.kind = Item::Kind::Line;
    item.from = from;
    item.to = to;
    item.pen = colour;
    return item;
}

Item box(QPointF corner1, QPointF corner2, std::optional<Colour> outline,
         std::optional<Colour> fill)
{
    Item item;
    item.kind = Item::Kind::Box;
    item.from = corner1;
    item.to = corner2;
    item.pen = outline;
    item.fill = fill;
    return item;
}

Item polygon(const std::vector<QPointF> &points, std::optional<Colour> outline,
             std::optional<Colour> fill)
{
    Item item;
    item.kind = Item::Kind::Polygon;
    item.points = points;
    // With no points, from and to stay at the origin.
    if (!points.empty()) {
        QPointF least = points.front();
        QPointF most = points.front();
        for (const QPointF &p : points) {
            least = QPointF(std::min(least.x(), p.x()), std::min(least.y(), p.y()));
            most = QPointF(std::max(most.x(), p.x()), std::max(most.y(), p.y()));
        }
        item.from = least;
        item.to = most;
    }
    item.pen = outline;
    item.fill = fill;
    return item;
}

Item ellipse(QPointF corner1, QPointF corner2, Colour outline)
{
    Item item;
    item.kind = Item::Kind::Box;
    item.form = Item::BoxForm::Ellipse;
    item.from = corner1;
    item.to = corner2;
    item.pen = outline;
    return item;
}

Item picture(QPointF corner1, QPointF corner2, const QString &key, const QRectF &source,
             double opacity)
{
    Item item;
    item.kind = Item::Kind::Box;
    item.form = Item::BoxForm::Picture;
    item.from = corner1;
    item.to = corner2;
    item.text = key;
    item.source = source;
    item.opacity = opacity;
    return item;
}

Item widened(Item item, double width)
{
    // Takes the item by value, so it can wrap a builder, as in widened(line(a, b, black), 30).
    item.penwidth = width;
    return item;
}

Page scaled(const Page &page, double factor)
{
    Page result = page;
    for (Item &item : result) {
        item.from *= factor;
        item.to *= factor;
        // A 10-point text at (1440, 720) scaled by 2 becomes a 20-point text at (2880, 1440).
        item.pointsize *= factor;
        for (QPointF &point : item.points)
            point *= factor;
        // A width of 0 stays 0 and so still means one screen pixel, while 30 twips at factor 2
        // becomes 60. source and opacity are left alone, being in the picture's pixels and without
        // unit.
        item.penwidth *= factor;
    }
    return result;
}

} // namespace shared::drawing
