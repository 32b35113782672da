#include "floorplot/ui/planitems.h"

#include "shared/core/twips.h"
#include "shared/ui/appearance.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace floorplot {

namespace {

using shared::appearance::SystemColour;
using shared::appearance::systemcolour;

QPen cosmeticpen(const QColor &colour, double widthpixels)
{
    QPen pen(colour, widthpixels);
    pen.setCosmetic(true);
    return pen;
}

QColor colourof(qint32 colour)
{
    return shared::appearance::fromcolournumber(quint32(colour));
}

constexpr double labelpaddingpixels = 2;

} // namespace

SegmentItem::SegmentItem()
{
    setAcceptedMouseButtons(Qt::NoButton);
    setVisible(false);
    setcolour(0);
}

void SegmentItem::setcolour(qint32 colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    m_pencolour = colourof(colour);
    setPen(cosmeticpen(m_pencolour, 2));
}

QRectF SegmentItem::boundingRect() const
{
    const double margin = shared::twips::frompixels(2);
    return QRectF(line().p1(), line().p2()).normalized().adjusted(-margin, -margin, margin, margin);
}

QPainterPath SegmentItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void SegmentItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Two one-pixel lines side by side: the look of a two-pixel pen, drawn on the painter's
    // fast path for thin lines, which matters for plans of thousands of shapes.
    const QLineF segment = line();
    const double pixel = 1 / std::max(1e-9, std::abs(painter->worldTransform().m11()));
    const bool flat = std::abs(segment.dx()) >= std::abs(segment.dy());
    const QPointF across = flat ? QPointF(0, pixel) : QPointF(pixel, 0);
    const QLineF lines[2] = {segment, segment.translated(across)};
    painter->setPen(cosmeticpen(m_pencolour, 0));
    painter->drawLines(lines, 2);
}

EllipseItem::EllipseItem()
{
    setAcceptedMouseButtons(Qt::NoButton);
    setVisible(false);
    setcolour(0);
}

void EllipseItem::setbox(const Box &box)
{
    const QRectF rect(box.left, box.top, box.width, box.height);
    if (rect == m_box)
        return;
    prepareGeometryChange();
    m_box = rect;
}

void EllipseItem::setcolour(qint32 colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    m_pen = colourof(colour);
    update();
}

QRectF EllipseItem::circlerect() const
{
    const QRectF box = m_box.normalized();
    const double diameter = std::min(box.width(), box.height());
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(box.center());
    return circle;
}

QRectF EllipseItem::boundingRect() const
{
    // The pen's two pixels, in twips, on every side.
    const double margin = shared::twips::frompixels(2);
    return circlerect().adjusted(-margin, -margin, margin, margin);
}

void EllipseItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(cosmeticpen(m_pen, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circlerect());
}

LabelItem::LabelItem()
{
    setVisible(false);
}

QFont LabelItem::font(bool bold)
{
    return shared::appearance::face(QStringLiteral("ＭＳ ゴシック"), 9.75, bold);
}

QSizeF LabelItem::measure(const QString &caption, bool bold)
{
    const QFontMetricsF metrics(font(bold));
    const double width = std::ceil(metrics.horizontalAdvance(caption)) + labelpaddingpixels;
    const double height = std::ceil(metrics.height());
    return {shared::twips::frompixels(width), shared::twips::frompixels(height)};
}

void LabelItem::setlabel(const Label &label)
{
    const bool resized =
        label.box.width != m_label.box.width || label.box.height != m_label.box.height;
    const bool restyled = label.caption != m_label.caption ||
                          label.highlighted != m_label.highlighted || label.bold != m_label.bold;
    if (resized)
        prepareGeometryChange();
    if (label.caption != m_label.caption || label.bold != m_label.bold) {
        m_text.setText(label.caption);
        m_text.setTextFormat(Qt::PlainText);
        m_text.prepare(QTransform(), font(label.bold));
    }
    m_label = label;
    setPos(label.box.left, label.box.top);
    setVisible(label.visible);
    if (restyled && !resized)
        update();
}

QRectF LabelItem::boundingRect() const
{
    return QRectF(0, 0, m_label.box.width, m_label.box.height);
}

void LabelItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF rect = boundingRect();
    painter->fillRect(rect, systemcolour(m_label.highlighted ? SystemColour::Highlight
                                                             : SystemColour::WindowBackground));
    painter->save();
    // One unit a pixel, so that the font has its own size on the screen.
    painter->scale(shared::twips::perpixel, shared::twips::perpixel);
    painter->setFont(font(m_label.bold));
    painter->setPen(m_label.highlighted ? systemcolour(SystemColour::HighlightText)
                                        : QColor(Qt::black));
    painter->drawText(
        QRectF(0, 0, shared::twips::topixels(rect.width()), shared::twips::topixels(rect.height())),
        Qt::AlignCenter | Qt::TextSingleLine, m_label.caption);
    painter->restore();
}

NameLabelItem::NameLabelItem(int row, LabelHandler *handler)
    : m_row(row)
    , m_handler(handler)
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
}

void NameLabelItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    m_handler->labelpressed(m_row, event->scenePos());
}

void NameLabelItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_handler->labelmoved(m_row, event->scenePos(), int(event->buttons()));
}

void NameLabelItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    m_handler->labelreleased(m_row);
}

void NameLabelItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    m_handler->labeldoubleclicked(m_row);
}

GhostLabelItem::GhostLabelItem()
{
    setAcceptedMouseButtons(Qt::NoButton);
}

MarkerLineItem::MarkerLineItem()
{
    setAcceptedMouseButtons(Qt::NoButton);
    setPen(cosmeticpen(systemcolour(SystemColour::WindowText), 1));
    setVisible(false);
}

HandleItem::HandleItem(DragCallbacks callbacks)
    : DraggedItem(std::move(callbacks))
{
    setRect(0, 0, handlesize, handlesize);
    setPen(Qt::NoPen);
    setBrush(Qt::black);
    setCursor(Qt::SizeVerCursor);
    setVisible(false);
}

void HandleItem::setconcealed(bool concealed)
{
    if (concealed == m_concealed)
        return;
    m_concealed = concealed;
    update();
}

void HandleItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (!m_concealed)
        QGraphicsRectItem::paint(painter, option, widget);
}

GhostSquareItem::GhostSquareItem()
{
    setRect(0, 0, handlesize, handlesize);
    setPen(Qt::NoPen);
    setBrush(Qt::black);
    setAcceptedMouseButtons(Qt::NoButton);
    setVisible(false);
}

RulerPadItem::RulerPadItem(DragCallbacks callbacks)
    : DraggedItem(std::move(callbacks))
{
    setCursor(Qt::CrossCursor);
    setVisible(false);
}

QString RulerPadItem::caption()
{
    return QStringLiteral("　定規計測中");
}

void RulerPadItem::setrect(const QRectF &rect)
{
    if (rect == m_rect)
        return;
    prepareGeometryChange();
    m_rect = rect;
}

QRectF RulerPadItem::boundingRect() const
{
    return m_rect;
}

void RulerPadItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    // One unit a pixel, so that the font has its own size on the screen.
    painter->translate(m_rect.topLeft());
    painter->scale(shared::twips::perpixel, shared::twips::perpixel);
    painter->setFont(shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 9, true));
    painter->setPen(QColor(0x80, 0x80, 0x80));
    painter->drawText(QRectF(0, 0, shared::twips::topixels(m_rect.width()),
                             shared::twips::topixels(m_rect.height())),
                      Qt::AlignCenter | Qt::TextSingleLine, caption());
    painter->restore();
}

RulerLineItem::RulerLineItem()
{
    setAcceptedMouseButtons(Qt::NoButton);
    setPen(cosmeticpen(QColor(0x80, 0x80, 0x80), 2));
    setVisible(false);
}

AreaFrameItem::AreaFrameItem(std::function<void()> pressed)
    : m_pressed(std::move(pressed))
{
    setPen(cosmeticpen(Qt::black, 1));
    setBrush(Qt::NoBrush);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
}

void AreaFrameItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (m_pressed)
        m_pressed();
}

} // namespace floorplot
