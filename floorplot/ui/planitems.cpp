/*
 * Defines the graphics items of the plan's scene: solid lines, labels, handles, the ruler pad, the
 * area frame and the underlay picture. Scene units are twips; extents given in pixels are
 * converted with twips::frompixels, and where text must show at its screen size the painter is
 * scaled by twips::perpixel so one unit is a pixel. Items that must not take the mouse accept no
 * buttons, while labels and handles pass their events to the handler or drag callbacks they were
 * given. Setters call prepareGeometryChange only when the bounding rect changes, and update
 * otherwise.
 */
#include "floorplot/ui/planitems.h"

#include "shared/core/twips.h"
#include "shared/ui/appearance.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <array>
#include <cmath>

namespace floorplot {

namespace {

using shared::appearance::SystemColour;
using shared::appearance::systemcolour;

// Cosmetic: the width stays in device pixels whatever the view's scale.
QPen cosmeticpen(const QColor &colour, double widthpixels)
{
    QPen pen(colour, widthpixels);
    pen.setCosmetic(true);
    return pen;
}

constexpr double labelpaddingpixels = 2;

// Items drawn with solid lines reach this far, in pixels, beyond their geometry.
constexpr double linemarginpixels = 2;

} // namespace

SolidLineItem::SolidLineItem(double widthpixels, const QColor &colour)
    : m_width(widthpixels)
    , m_colour(colour)
{
    // Hidden and transparent to the mouse until its owner shows it.
    setAcceptedMouseButtons(Qt::NoButton);
    setVisible(false);
}

void SolidLineItem::setlinecolour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

QRectF SolidLineItem::boundingRect() const
{
    // The line's box widened by two pixels, in twips, on each side, so a horizontal line still
    // gets a box four pixels high and a line up to that wide repaints fully.
    const double margin = shared::twips::frompixels(linemarginpixels);
    return QRectF(line().p1(), line().p2()).normalized().adjusted(-margin, -margin, margin, margin);
}

QPainterPath SolidLineItem::shape() const
{
    QPainterPath path;
    // Hit tests use the whole box rather than the thin line.
    path.addRect(boundingRect());
    return path;
}

void SolidLineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    drawsolidline(painter, line(), m_width, m_colour);
}

LabelItem::LabelItem()
{
    setVisible(false);
    // A label is drawn once and then only moved: its picture is kept, so that a plan of
    // thousands of shapes repaints without laying out thousands of texts.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

QFont LabelItem::font(bool bold)
{
    return shared::appearance::face(QStringLiteral("ＭＳ ゴシック"), 9.75, bold);
}

QString LabelItem::shown(const QString &caption)
{
    // Longer captions keep shownlength units and an ellipsis, one unit fewer when the last kept
    // one opens a surrogate pair: with shownlength 4 and "abc" followed by a pair, index 3 is a
    // high surrogate, so "abc…" shows and no half character.
    if (caption.size() <= shownlength)
        return caption;
    const qsizetype cut =
        caption.at(shownlength - 1).isHighSurrogate() ? shownlength - 1 : shownlength;
    return caption.left(cut) + u'…';
}

QSizeF LabelItem::measure(const QString &caption, bool bold)
{
    const QFontMetricsF metrics(font(bold));
    // The shown text's pixel width rounded up plus two pixels of padding, and its height rounded
    // up, both returned in twips.
    const double width = std::ceil(metrics.horizontalAdvance(shown(caption))) + labelpaddingpixels;
    const double height = std::ceil(metrics.height());
    return {shared::twips::frompixels(width), shared::twips::frompixels(height)};
}

void LabelItem::setlabel(const Label &label)
{
    // prepareGeometryChange must come before m_label changes, since boundingRect reads
    // m_label.box; a resize repaints anyway, so update runs only when just the text or style
    // changed, and a move needs neither.
    const bool resized =
        label.box.width != m_label.box.width || label.box.height != m_label.box.height;
    const bool restyled = label.caption != m_label.caption ||
                          label.highlighted != m_label.highlighted || label.bold != m_label.bold;
    if (resized)
        prepareGeometryChange();
    if (label.caption != m_label.caption)
        m_shown = shown(label.caption);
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
    // Highlighted: system highlight colours; otherwise the window background with black text.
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
        Qt::AlignCenter | Qt::TextSingleLine, m_shown);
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
    // Accepting the press makes this label the mouse grabber, so the move and release of the same
    // press come here too.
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

// A one-pixel line in the window's text colour.
MarkerLineItem::MarkerLineItem()
    : SolidLineItem(1, systemcolour(SystemColour::WindowText))
{}

HandleItem::HandleItem(DragCallbacks callbacks)
    : DraggedItem(std::move(callbacks))
{
    setRect(0, 0, handlesize, handlesize);
    setPen(Qt::NoPen);
    setBrush(Qt::black);
    setCursor(Qt::SizeVerCursor);
    setVisible(false);
}

// A concealed handle keeps its place, cursor and drags; only its painting is skipped.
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
    : SolidLineItem(2, QColor(0x80, 0x80, 0x80))
{}

AreaFrameItem::AreaFrameItem(std::function<void()> pressed)
    : m_pressed(std::move(pressed))
{
    setPen(cosmeticpen(Qt::black, 1));
    setBrush(Qt::NoBrush);
    // Presses of these buttons are accepted, and the callback, which may be empty, runs for each.
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
}

QRectF AreaFrameItem::boundingRect() const
{
    // Widened like the solid lines, since the edges are drawn by drawsolidline with the same
    // reach.
    const double margin = shared::twips::frompixels(linemarginpixels);
    return rect().normalized().adjusted(-margin, -margin, margin, margin);
}

void AreaFrameItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Clockwise from the top-left corner, one pixel wide, the corners closed.
    const QRectF frame = rect();
    const QPointF corners[4] = {frame.topLeft(), frame.topRight(), frame.bottomRight(),
                                frame.bottomLeft()};
    // (k + 1) % 4 closes the frame: k = 3 joins the bottom-left corner back to the top-left.
    for (std::size_t k = 0; k < 4; ++k)
        drawsolidline(painter, QLineF(corners[k], corners[(k + 1) % 4]), 1, Qt::black);
}

void AreaFrameItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (m_pressed)
        m_pressed();
}

UnderlayItem::UnderlayItem()
{
    setAcceptedMouseButtons(Qt::NoButton);
    setVisible(false);
}

void UnderlayItem::setpicture(const QImage &picture)
{
    // The bounding rect depends on the place only, so a new picture needs only a repaint.
    m_picture = picture;
    update();
}

void UnderlayItem::setplace(const QRectF &place)
{
    if (place == m_place)
        return;
    prepareGeometryChange();
    m_place = place;
}

QRectF UnderlayItem::boundingRect() const
{
    return m_place;
}

void UnderlayItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Nothing is drawn without a picture or with an empty place; otherwise the picture is scaled
    // to fill the place, smoothly, and save and restore keep that hint off later items.
    if (m_picture.isNull() || m_place.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(m_place, m_picture);
    painter->restore();
}

} // namespace floorplot
