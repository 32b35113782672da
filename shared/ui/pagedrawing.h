#pragma once
// Drawing a page's list of items (shared/core/drawinglist.h) on a preview surface and on a
// printer's page, with the same code for both: every item lands at the same place in twips,
// texts in the given face at their item's point size.

#include "shared/core/drawinglist.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <functional>

class QPainter;

namespace shared {
class Surface;
}

namespace shared::drawing {

// A drawing colour as Qt's; no colour gives an invalid QColor (nothing is drawn with it).
QColor qcolour(const std::optional<Colour> &colour);

// Adds the page's items to a twips surface, after what it holds already; pictures are left
// out.
void drawonsurface(const Page &page, Surface &surface, const QFont &face);

// Draws the page with a painter whose device has dpi dots per inch and whose origin is the
// page's top-left corner.
void drawonpainter(const Page &page, QPainter &painter, double dpi, const QFont &face);

// The pictures of a page by their keys; a null image for a key it does not know.
using Pictures = std::function<QImage(const QString &key)>;

// The same with the page's pictures (a page without pictures needs none).
void drawonpainter(const Page &page, QPainter &painter, double dpi, const QFont &face,
                   const Pictures &pictures);

// Measures texts as they come out in the face, on the preview and on paper alike.
Measure measurein(const QFont &face);

// The height of a line of text in the face at a point size, in twips, as measurein measures.
using LineHeight = std::function<double(double pointsize)>;
LineHeight lineheightin(const QFont &face);

// The lines of a text item: where each one goes (in twips) and what it says. The first line
// stands at the item's corner, each further one at the left edge, lineheight lower.
struct PlacedLine
{
    QPointF topleft;
    QString text;
};
std::vector<PlacedLine> placedlines(const Item &item, double lineheight);

} // namespace shared::drawing
