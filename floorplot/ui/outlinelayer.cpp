#include "floorplot/ui/outlinelayer.h"

#include "shared/core/twips.h"
#include "shared/ui/appearance.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>
#include <map>

namespace floorplot {

namespace {

// The scale of the surface really painted on: for a widget painted into an image or a
// picture (QWidget::render, grab), that one's, not the widget's.
double devicepixelratio(const QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    const QPaintDevice *device =
        engine && engine->paintDevice() ? engine->paintDevice() : painter->device();
    return device ? device->devicePixelRatio() : 1.0;
}

// The point moved to the centre of the device pixel it lies in.
QPointF pixelcentre(QPointF device)
{
    return {std::floor(device.x()) + 0.5, std::floor(device.y()) + 0.5};
}

QPen cosmeticpen(const QColor &colour, double widthpixels)
{
    QPen pen(colour, widthpixels);
    pen.setCosmetic(true);
    return pen;
}

// Outlines reach this far, in pixels, beyond their geometry.
constexpr double marginpixels = 2;

// Wherever a shape is dragged, the layer covers it.
constexpr double reach = 1e9;

} // namespace

void drawsolidlines(QPainter *painter, const std::vector<QLineF> &lines, double widthpixels,
                    const QColor &colour)
{
    const double ratio = devicepixelratio(painter);
    const QTransform todevice = painter->worldTransform() * QTransform::fromScale(ratio, ratio);
    if (!todevice.isInvertible() || lines.empty())
        return;
    const int count = std::clamp(int(std::lround(widthpixels * ratio)), 1, 16);
    const int before = (count - 1) / 2; // lines on the lower side of the line itself
    const int after = count - 1 - before;
    std::vector<QLineF> device;
    device.reserve(lines.size() * std::size_t(count));
    for (const QLineF &line : lines) {
        QPointF a = pixelcentre(todevice.map(line.p1()));
        QPointF b = pixelcentre(todevice.map(line.p2()));
        const bool flat = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
        // Square ends: the lower end reaches back over the lines drawn before the line
        // itself, the upper end on over those after it, so that two lines meeting at a corner
        // close it.
        double &alow = flat ? a.rx() : a.ry();
        double &blow = flat ? b.rx() : b.ry();
        double &low = alow <= blow ? alow : blow;
        double &high = alow <= blow ? blow : alow;
        low -= before;
        high += after;
        for (int k = 0; k < count; ++k) {
            const double shift = k - before;
            const QPointF across = flat ? QPointF(0, shift) : QPointF(shift, 0);
            device.emplace_back(a + across, b + across);
        }
    }
    // Drawn in device pixels, with the painter's own transform set aside meanwhile.
    painter->save();
    painter->setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter->setPen(cosmeticpen(colour, 0));
    painter->drawLines(device.data(), int(device.size()));
    painter->restore();
}

void drawsolidline(QPainter *painter, const QLineF &line, double widthpixels, const QColor &colour)
{
    drawsolidlines(painter, {line}, widthpixels, colour);
}

QRectF DrawnCircle::circlerect() const
{
    const QRectF box = m_box.normalized();
    const double diameter = std::min(box.width(), box.height());
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(box.center());
    return circle;
}

QRectF DrawnCircle::boundingRect() const
{
    const double margin = shared::twips::frompixels(marginpixels);
    return circlerect().adjusted(-margin, -margin, margin, margin);
}

OutlineLayer::OutlineLayer()
    : m_rows(1)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

QRectF OutlineLayer::boundsof(const Row &row)
{
    QRectF bounds;
    const double margin = shared::twips::frompixels(marginpixels);
    for (const DrawnSegment &segment : row.lines) {
        if (segment.m_visible) {
            bounds |= QRectF(segment.m_line.p1(), segment.m_line.p2())
                          .normalized()
                          .adjusted(-margin, -margin, margin, margin);
        }
    }
    if (row.circle.m_visible)
        bounds |= row.circle.boundingRect();
    return bounds;
}

void OutlineLayer::setrow(int index, const ShapeElements &elements)
{
    if (std::size_t(index) >= m_rows.size())
        m_rows.resize(std::size_t(index) + 1);
    Row &row = m_rows[std::size_t(index)];
    const QRectF before = row.bounds;
    for (std::size_t k = 0; k < 4; ++k) {
        const Segment &s = elements.lines[k];
        row.lines[k].m_line = QLineF(s.x1, s.y1, s.x2, s.y2);
        row.lines[k].m_visible = elements.linevisible[k];
    }
    row.circle.m_box = QRectF(elements.circle.left, elements.circle.top, elements.circle.width,
                              elements.circle.height);
    row.circle.m_visible = elements.circlevisible;
    const QColor colour = shared::appearance::fromcolournumber(quint32(elements.color));
    const bool recoloured = colour != row.colour;
    row.colour = colour;
    row.bounds = boundsof(row);
    if (before != row.bounds) {
        update(before);
        update(row.bounds);
    } else if (recoloured) {
        update(row.bounds);
    }
}

void OutlineLayer::removelastrow()
{
    if (m_rows.size() <= 1)
        return;
    update(m_rows.back().bounds);
    m_rows.pop_back();
}

void OutlineLayer::clear()
{
    m_rows.assign(1, Row{});
    update();
}

QRectF OutlineLayer::boundingRect() const
{
    return QRectF(-reach, -reach, 2 * reach, 2 * reach);
}

void OutlineLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QRectF exposed = option->exposedRect;
    // The straight lines of each colour together, in the order their colours first come.
    std::vector<std::pair<QRgb, std::vector<QLineF>>> lines;
    std::map<QRgb, std::size_t> colours;
    for (std::size_t i = 1; i < m_rows.size(); ++i) {
        const Row &row = m_rows[i];
        if (row.bounds.isEmpty() || !row.bounds.intersects(exposed))
            continue;
        const QRgb rgb = row.colour.rgba();
        auto known = colours.find(rgb);
        if (known == colours.end()) {
            known = colours.emplace(rgb, lines.size()).first;
            lines.emplace_back(rgb, std::vector<QLineF>());
        }
        for (const DrawnSegment &segment : row.lines) {
            if (segment.m_visible)
                lines[known->second].second.push_back(segment.m_line);
        }
        if (row.circle.m_visible) {
            // Two pixels at every scale of the screen.
            painter->setPen(cosmeticpen(row.colour, 2 * devicepixelratio(painter)));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(row.circle.circlerect());
        }
    }
    for (const auto &[rgb, group] : lines)
        drawsolidlines(painter, group, 2, QColor::fromRgba(rgb));
}

} // namespace floorplot
