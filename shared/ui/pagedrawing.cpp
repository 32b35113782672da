#include "shared/ui/pagedrawing.h"

#include "shared/core/twips.h"
#include "shared/ui/surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace shared::drawing {

namespace {

constexpr double twipsperinch = 1440;

QFont sized(const QFont &face, double pointsize)
{
    QFont font = face;
    if (pointsize > 0)
        font.setPointSizeF(pointsize);
    return font;
}

} // namespace

QColor qcolour(const std::optional<Colour> &colour)
{
    return colour ? QColor(colour->red, colour->green, colour->blue) : QColor();
}

std::vector<PlacedLine> placedlines(const Item &item, double lineheight)
{
    static const QRegularExpression linebreak(QStringLiteral("\r\n|\n|\r"));
    std::vector<PlacedLine> lines;
    const QStringList texts = item.text.split(linebreak);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QPointF topleft = i == 0 ? item.from : QPointF(0, item.from.y() + i * lineheight);
        lines.push_back({topleft, texts[i]});
    }
    return lines;
}

void drawonsurface(const Page &page, Surface &surface, const QFont &face)
{
    for (const Item &item : page) {
        switch (item.kind) {
        case Item::Kind::Text: {
            const QFont font = sized(face, item.pointsize);
            for (const PlacedLine &line : placedlines(item, surface.textheight(font)))
                surface.text(line.topleft, line.text, qcolour(item.pen), font);
            break;
        }
        case Item::Kind::Line:
            surface.line(item.from, item.to, qcolour(item.pen));
            break;
        case Item::Kind::Box:
            if (item.form == Item::BoxForm::Ellipse)
                surface.ellipse(item.from, item.to, qcolour(item.pen));
            else if (item.form == Item::BoxForm::Rectangle)
                surface.box(item.from, item.to, qcolour(item.pen), qcolour(item.fill));
            break;
        case Item::Kind::Polygon:
            surface.polygon(QPolygonF(QList<QPointF>(item.points.begin(), item.points.end())),
                            qcolour(item.pen), qcolour(item.fill));
            break;
        }
    }
}

Measure measurein(const QFont &face)
{
    return [face](const QString &text, double pointsize) {
        // At 20 pixels a point a pixel is a twip, and the text is measured large enough for
        // the small roundings of screen sizes not to count.
        constexpr int twipsperpoint = 20;
        QFont large = face;
        large.setPixelSize(int(std::lround(pointsize * twipsperpoint)));
        return QFontMetricsF(large).horizontalAdvance(text);
    };
}

LineHeight lineheightin(const QFont &face)
{
    return [face](double pointsize) {
        constexpr int twipsperpoint = 20;
        QFont large = face;
        large.setPixelSize(int(std::lround(pointsize * twipsperpoint)));
        return QFontMetricsF(large).height();
    };
}

void drawonpainter(const Page &page, QPainter &painter, double dpi, const QFont &face)
{
    drawonpainter(page, painter, dpi, face, {});
}

namespace {

// A box: filled, then outlined. An outline one screen pixel wide covers what the preview's
// pixels cover, the pixel right of and below each corner included; one of its own width lies
// on the box's edges, centred.
void drawbox(const Item &item, QPainter &painter, double perdot)
{
    const double penwidth = twips::perpixel / perdot;
    const QRectF exact = QRectF(item.from / perdot, item.to / perdot).normalized();
    const QRectF rect = exact.adjusted(0, 0, penwidth, penwidth);
    if (item.fill)
        painter.fillRect(rect, qcolour(item.fill));
    if (!item.pen)
        return;
    painter.setBrush(Qt::NoBrush);
    if (item.penwidth > 0) {
        painter.setPen(QPen(qcolour(item.pen), item.penwidth / perdot, Qt::SolidLine, Qt::SquareCap,
                            Qt::MiterJoin));
        painter.drawRect(exact);
        return;
    }
    const double half = penwidth / 2;
    painter.setPen(QPen(qcolour(item.pen), penwidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(rect.adjusted(half, half, -half, -half));
}

// The ellipse that fills the box, outlined on its edge.
void drawellipse(const Item &item, QPainter &painter, double perdot)
{
    const QRectF box = QRectF(item.from / perdot, item.to / perdot).normalized();
    const double width = (item.penwidth > 0 ? item.penwidth : double(twips::perpixel)) / perdot;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(qcolour(item.pen), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
    painter.restore();
}

// A picture's part stretched over the box; nothing for a picture that is not given.
void drawpicture(const Item &item, QPainter &painter, double perdot, const Pictures &pictures)
{
    const QImage image = pictures ? pictures(item.text) : QImage();
    if (image.isNull())
        return;
    const QRectF box = QRectF(item.from / perdot, item.to / perdot).normalized();
    const QRectF source = item.source.isValid() ? item.source : QRectF(image.rect());
    painter.save();
    painter.setOpacity(item.opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(box, image, source);
    painter.restore();
}

} // namespace

void drawonpainter(const Page &page, QPainter &painter, double dpi, const QFont &face,
                   const Pictures &pictures)
{
    const double perdot = twipsperinch / dpi; // twips per device dot
    const auto topoint = [perdot](QPointF twips) { return twips / perdot; };
    // Lines and outlines are as wide as one screen pixel, on paper as on the screen, and cover
    // what the preview's pixels cover: the pixel right of and below each point, both ends of a
    // line and both corners of a box included.
    const double penwidth = twips::perpixel / perdot;
    const QPointF halfpen(penwidth / 2, penwidth / 2);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Item &item : page) {
        switch (item.kind) {
        case Item::Kind::Text: {
            const QFont font = sized(face, item.pointsize);
            painter.setFont(font);
            const QFontMetricsF metrics(painter.font(), painter.device());
            painter.setPen(qcolour(item.pen));
            for (const PlacedLine &line : placedlines(item, metrics.height() * perdot)) {
                const QPointF topleft = topoint(line.topleft);
                painter.drawText(QPointF(topleft.x(), topleft.y() + metrics.ascent()), line.text);
            }
            break;
        }
        case Item::Kind::Line:
            if (item.penwidth > 0) {
                // A line of its own width lies on its points, centred.
                painter.setPen(
                    QPen(qcolour(item.pen), item.penwidth / perdot, Qt::SolidLine, Qt::SquareCap));
                painter.drawLine(topoint(item.from), topoint(item.to));
                break;
            }
            painter.setPen(QPen(qcolour(item.pen), penwidth, Qt::SolidLine, Qt::SquareCap));
            painter.drawLine(topoint(item.from) + halfpen, topoint(item.to) + halfpen);
            break;
        case Item::Kind::Box:
            if (item.form == Item::BoxForm::Ellipse)
                drawellipse(item, painter, perdot);
            else if (item.form == Item::BoxForm::Picture)
                drawpicture(item, painter, perdot, pictures);
            else
                drawbox(item, painter, perdot);
            break;
        case Item::Kind::Polygon: {
            // On the pixels the preview covers: each corner's pixel to its right and below.
            QPolygonF corners;
            for (const QPointF &point : item.points)
                corners << topoint(point) + halfpen;
            painter.setPen(item.pen ? QPen(qcolour(item.pen), penwidth, Qt::SolidLine,
                                           Qt::SquareCap, Qt::MiterJoin)
                                    : QPen(Qt::NoPen));
            painter.setBrush(item.fill ? QBrush(qcolour(item.fill)) : QBrush(Qt::NoBrush));
            painter.drawPolygon(corners);
            break;
        }
        }
    }
    painter.restore();
}

} // namespace shared::drawing
