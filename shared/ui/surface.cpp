#include "shared/ui/surface.h"

#include "shared/core/twips.h"
#include "shared/ui/accessibility.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace shared {

Surface::Surface(Unit unit, QWidget *parent)
    : QWidget(parent)
    , m_unit(unit)
{
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // A picture to assistive technology, whose description is the texts drawn on it.
    accessibility::setrole(this, QAccessible::Graphic);
}

double Surface::unitsperpixel() const
{
    return m_unit == Unit::Twips ? twips::perpixel : 1.0;
}

double Surface::topixels(double units) const
{
    return units / unitsperpixel();
}

QPointF Surface::topixels(QPointF point) const
{
    return point / unitsperpixel();
}

void Surface::requestrepaint()
{
    if (m_repaintrequested)
        return;
    m_repaintrequested = true;
    update();
}

void Surface::clear()
{
    m_operations.clear();
    requestrepaint();
}

void Surface::append(Operation operation)
{
    m_operations.push_back(std::move(operation));
    requestrepaint();
}

void Surface::line(QPointF from, QPointF to, const QColor &colour, double widthpixels)
{
    Operation op;
    op.kind = Operation::Kind::Line;
    op.points = {from, to};
    op.pen = colour;
    op.penwidth = widthpixels;
    append(std::move(op));
}

void Surface::box(QPointF corner1, QPointF corner2, const QColor &outline, const QColor &fill)
{
    Operation op;
    op.kind = Operation::Kind::Box;
    op.points = {corner1, corner2};
    op.pen = outline;
    op.fill = fill;
    append(std::move(op));
}

void Surface::polygon(const QPolygonF &points, const QColor &outline, const QColor &fill)
{
    Operation op;
    op.kind = Operation::Kind::Polygon;
    op.points = points;
    op.pen = outline;
    op.fill = fill;
    append(std::move(op));
}

void Surface::ellipse(QPointF corner1, QPointF corner2, const QColor &outline, const QColor &fill)
{
    Operation op;
    op.kind = Operation::Kind::Ellipse;
    op.points = {corner1, corner2};
    op.pen = outline;
    op.fill = fill;
    append(std::move(op));
}

void Surface::text(QPointF topleft, const QString &text, const QColor &colour, const QFont &font)
{
    Operation op;
    op.kind = Operation::Kind::Text;
    op.points = {topleft};
    op.pen = colour;
    op.text = text;
    op.font = font;
    append(std::move(op));
}

void Surface::text(QPointF topleft, const QString &text, const QColor &colour)
{
    this->text(topleft, text, colour, font());
}

double Surface::textwidth(const QString &text, const QFont &font) const
{
    return fromunits(QFontMetricsF(font, this).horizontalAdvance(text));
}

double Surface::textheight(const QFont &font) const
{
    return fromunits(QFontMetricsF(font, this).height());
}

double Surface::TextHeights::height(const QFont &font)
{
    if (!m_valid || font != m_font) {
        m_font = font;
        m_height = QFontMetricsF(font).height();
        m_valid = true;
    }
    return m_height;
}

// The rectangle of a polygon of four whole-pixel points that is an upright rectangle, or an
// empty one: such polygons, the most common ones, are filled without the general rasterizer.
static QRect uprightrect(const QPolygonF &points)
{
    if (points.size() != 4)
        return {};
    for (const QPointF &p : points) {
        if (p.x() != std::floor(p.x()) || p.y() != std::floor(p.y()))
            return {};
    }
    const QRectF bounds = points.boundingRect();
    for (int i = 0; i < 4; ++i) {
        const QPointF &a = points[i];
        const QPointF &b = points[(i + 1) % 4];
        if (a.x() != b.x() && a.y() != b.y())
            return {};
        if ((a.x() != bounds.left() && a.x() != bounds.right()) ||
            (a.y() != bounds.top() && a.y() != bounds.bottom()))
            return {};
    }
    return bounds.toRect();
}

// One-pixel outlines and upright or level one-pixel lines are filled as thin rectangles: the
// same pixels as the pen draws, without the rasteriser's per-pixel work, which made up most of
// a list's repaint.
static void fillpixels(QPainter &painter, const QRect &pixels, const QColor &colour)
{
    if (!pixels.isEmpty())
        painter.fillRect(pixels, colour);
}

// The outline drawRect(r) draws with a one-pixel pen: r's edges, right and bottom included.
static void outline(QPainter &painter, const QRect &r, const QColor &colour)
{
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    fillpixels(painter, QRect(r.x(), r.y(), r.width() + 1, 1), colour);
    fillpixels(painter, QRect(r.x(), bottom, r.width() + 1, 1), colour);
    fillpixels(painter, QRect(r.x(), r.y() + 1, 1, r.height() - 1), colour);
    fillpixels(painter, QRect(right, r.y() + 1, 1, r.height() - 1), colour);
}

// The whole-pixel rectangle from one corner to the other, both included, in whatever order
// the corners come (QRect::normalized() would leave out a pixel for reversed corners).
static QRect spanning(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

static bool iswhole(double value)
{
    return value == std::floor(value);
}

// The pixels of an upright or level line between whole-pixel ends, both ends included, as a
// one-pixel pen draws it; an empty rectangle for any other line.
static QRect straightline(const QLineF &line)
{
    if (!iswhole(line.x1()) || !iswhole(line.y1()) || !iswhole(line.x2()) || !iswhole(line.y2()))
        return {};
    const QPoint a = line.p1().toPoint();
    const QPoint b = line.p2().toPoint();
    if (a.x() != b.x() && a.y() != b.y())
        return {};
    return spanning(a, b);
}

// Whole-pixel rectangle covering both corners, as drawn boxes cover them.
static QRect cornerrect(QPointF a, QPointF b)
{
    const QPoint p(int(std::lround(a.x())), int(std::lround(a.y())));
    const QPoint q(int(std::lround(b.x())), int(std::lround(b.y())));
    return spanning(p, q);
}

QRectF Surface::pixelbounds(const Operation &op, TextHeights &heights) const
{
    if (op.kind == Operation::Kind::Text) {
        // Text is not clipped to anything and may run on to the right edge; only its line
        // height bounds it from above and below.
        const QPointF p = topixels(op.points.first());
        return QRectF(p.x(), p.y() - 2, 1e9, heights.height(op.font) + 4);
    }
    if (op.points.isEmpty())
        return {};
    const QRectF bounds = op.points.boundingRect();
    const QRectF pixels(topixels(bounds.topLeft()), topixels(bounds.bottomRight()));
    return pixels.adjusted(-op.penwidth - 1, -op.penwidth - 1, op.penwidth + 1, op.penwidth + 1);
}

const QStaticText &Surface::laidout(const QString &text, const QFont &font)
{
    constexpr qsizetype largest = 4096;
    if (m_layoutfontkey.isEmpty() || font != m_layoutfont) {
        m_layoutfont = font;
        m_layoutfontkey = font.key() + QChar(0);
    }
    const QString key = m_layoutfontkey + text;
    auto found = m_layouts.constFind(key);
    if (found != m_layouts.constEnd())
        return *found;
    if (m_layouts.size() >= largest)
        m_layouts.clear();
    QStaticText layout(text);
    layout.setTextFormat(Qt::PlainText);
    layout.setPerformanceHint(QStaticText::AggressiveCaching);
    layout.prepare(QTransform(), font);
    return *m_layouts.insert(key, layout);
}

void Surface::paintEvent(QPaintEvent *event)
{
    m_repaintrequested = false;
    QPainter painter(this);
    const QRectF exposed = event->rect();
    TextHeights heights;
    for (const Operation &op : m_operations) {
        if (!pixelbounds(op, heights).intersects(exposed))
            continue;
        const QPen pen = op.pen.isValid() ? QPen(op.pen, op.penwidth) : QPen(Qt::NoPen);
        switch (op.kind) {
        case Operation::Kind::Line: {
            const QLineF line(topixels(op.points[0]), topixels(op.points[1]));
            const QRect straight = op.penwidth == 1 ? straightline(line) : QRect();
            if (!straight.isEmpty() && op.pen.isValid()) {
                painter.fillRect(straight, op.pen);
                break;
            }
            painter.setPen(pen);
            painter.drawLine(line);
            break;
        }
        case Operation::Kind::Box: {
            const QRect r = cornerrect(topixels(op.points[0]), topixels(op.points[1]));
            if (op.fill.isValid())
                painter.fillRect(r, op.fill);
            if (op.pen.isValid() && op.penwidth == 1) {
                outline(painter, r.adjusted(0, 0, -1, -1), op.pen);
            } else if (op.pen.isValid()) {
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r.adjusted(0, 0, -1, -1));
            }
            break;
        }
        case Operation::Kind::Polygon: {
            QPolygonF pixels;
            for (const QPointF &p : op.points)
                pixels << topixels(p);
            const QRect upright = uprightrect(pixels);
            if (!upright.isEmpty() && op.penwidth == 1) {
                // The same pixels as the general path: the fill covers the pixels inside the
                // corners, the outline runs on the corners' own rows and columns.
                if (op.fill.isValid())
                    painter.fillRect(upright, op.fill);
                if (op.pen.isValid())
                    outline(painter, upright, op.pen);
                break;
            }
            painter.setPen(pen);
            painter.setBrush(op.fill.isValid() ? QBrush(op.fill) : QBrush(Qt::NoBrush));
            painter.drawPolygon(pixels);
            break;
        }
        case Operation::Kind::Ellipse:
            painter.setPen(pen);
            painter.setBrush(op.fill.isValid() ? QBrush(op.fill) : QBrush(Qt::NoBrush));
            painter.drawEllipse(QRectF(topixels(op.points[0]), topixels(op.points[1])));
            break;
        case Operation::Kind::Text: {
            painter.setPen(op.pen);
            painter.setFont(op.font);
            painter.drawStaticText(topixels(op.points[0]), laidout(op.text, op.font));
            break;
        }
        }
    }
}

} // namespace shared
