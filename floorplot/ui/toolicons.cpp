/*
 * Draws five toolbar icons as vector paths on a 22 by 22 unit grid, and a two-bevel button face
 * from the palette's colours. drawtoolicon maps the grid onto the given box and calls one drawing
 * routine for the chosen icon. Each routine relies on drawing order, with later parts covering
 * earlier ones. Most coordinates end in .5, so that one-unit pens fall on whole pixels at the
 * usual size.
 */
#include "floorplot/ui/toolicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace floorplot {

namespace {

// Icons are drawn on a grid of 22 by 22 units, one unit a pixel at the usual size.
constexpr double gridsize = 22;

const QColor outline(0x40, 0x40, 0x48);
const QColor paper(0xff, 0xff, 0xff);
const QColor textline(0x9a, 0xa4, 0xb4);

QPen outlinepen(const QColor &colour = outline)
{
    // Mitre joins keep outline corners sharp instead of bevelled.
    QPen pen(colour, 1);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A sheet of paper with a few lines of text on it.
void sheet(QPainter &p, const QRectF &rect)
{
    p.setPen(outlinepen());
    p.setBrush(paper);
    p.drawRect(rect);
    p.setPen(QPen(textline, 1));
    // Lines are drawn every 2.5 units from 3 below the top, stopping 1.5 short of the bottom. A
    // 14-unit sheet from 1.5 to 15.5 gets lines at 4.5, 7, 9.5 and 12.
    for (double y = rect.top() + 3; y < rect.bottom() - 1.5; y += 2.5)
        p.drawLine(QPointF(rect.left() + 2, y), QPointF(rect.right() - 2, y));
}

// A small window: frame, title bar and client area.
void window(QPainter &p, const QRectF &rect, const QColor &title)
{
    p.setPen(outlinepen());
    p.setBrush(paper);
    p.drawRect(rect);
    p.setPen(Qt::NoPen);
    p.setBrush(title);
    // The bar sits half a unit inside the frame's stroke and is 3.5 units tall.
    p.drawRect(QRectF(rect.left() + 0.5, rect.top() + 0.5, rect.width() - 1, 3.5));
}

void newwindow(QPainter &p)
{
    window(p, QRectF(6.5, 2.5, 13, 11), QColor(0x9a, 0xb0, 0xd0));
    // The back window is drawn first, so this one covers its lower left.
    window(p, QRectF(2.5, 7.5, 13, 12), QColor(0x2f, 0x5f, 0xb3));
    // A four-pointed spark: this window is a new one.
    QPainterPath spark;
    const QPointF c(17.5, 15.5);
    // Four tips five units from the centre, joined through inner corners 1.2 units off each axis,
    // give a thin four-pointed star.
    spark.moveTo(c + QPointF(0, -5));
    spark.lineTo(c + QPointF(1.2, -1.2));
    spark.lineTo(c + QPointF(5, 0));
    spark.lineTo(c + QPointF(1.2, 1.2));
    spark.lineTo(c + QPointF(0, 5));
    spark.lineTo(c + QPointF(-1.2, 1.2));
    spark.lineTo(c + QPointF(-5, 0));
    spark.lineTo(c + QPointF(-1.2, -1.2));
    spark.closeSubpath();
    p.setPen(outlinepen(QColor(0xa0, 0x78, 0x00)));
    p.setBrush(QColor(0xff, 0xd2, 0x2e));
    p.drawPath(spark);
}

void open(QPainter &p)
{
    const QColor edge(0x8a, 0x64, 0x10);
    QPainterPath back;
    back.moveTo(1.5, 18.5);
    back.lineTo(1.5, 4.5);
    back.lineTo(7.5, 4.5);
    back.lineTo(9, 6.5);
    back.lineTo(17.5, 6.5);
    back.lineTo(17.5, 18.5);
    back.closeSubpath();
    p.setPen(outlinepen(edge));
    p.setBrush(QColor(0xd9, 0xa2, 0x2b));
    p.drawPath(back);
    // A sheet looks out of the folder.
    p.setPen(outlinepen());
    // Drawn after the folder's back and before the flap, so the sheet shows between them.
    p.setBrush(paper);
    p.drawRect(QRectF(4.5, 3.5, 10, 8));
    QPainterPath flap;
    flap.moveTo(1.5, 18.5);
    flap.lineTo(5, 9.5);
    flap.lineTo(21, 9.5);
    flap.lineTo(17.5, 18.5);
    flap.closeSubpath();
    p.setPen(outlinepen(edge));
    p.setBrush(QColor(0xf6, 0xc8, 0x4c));
    p.drawPath(flap);
}

void save(QPainter &p)
{
    QPainterPath body;
    body.moveTo(2.5, 2.5);
    body.lineTo(17, 2.5);
    body.lineTo(19.5, 5);
    body.lineTo(19.5, 19.5);
    body.lineTo(2.5, 19.5);
    body.closeSubpath();
    p.setPen(outlinepen(QColor(0x1c, 0x2c, 0x55)));
    p.setBrush(QColor(0x2f, 0x52, 0x96));
    p.drawPath(body);
    // The metal shutter with its window, and the label.
    p.setPen(outlinepen(QColor(0x60, 0x66, 0x70)));
    p.setBrush(QColor(0xc9, 0xce, 0xd6));
    p.drawRect(QRectF(6.5, 2.5, 9, 6));
    // The shutter's window is a gap filled in the body colour.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x52, 0x96));
    p.drawRect(QRectF(12, 3.5, 2, 4));
    p.setPen(outlinepen(QColor(0x1c, 0x2c, 0x55)));
    p.setBrush(paper);
    p.drawRect(QRectF(5.5, 11.5, 11, 8));
    p.setPen(QPen(QColor(0xc0, 0x40, 0x40), 1));
    p.drawLine(QPointF(7, 14), QPointF(15, 14));
    p.setPen(QPen(textline, 1));
    p.drawLine(QPointF(7, 16.5), QPointF(15, 16.5));
}

void copy(QPainter &p)
{
    sheet(p, QRectF(2.5, 1.5, 11, 14));
    // The second sheet, drawn later, overlaps the first.
    sheet(p, QRectF(8.5, 6.5, 11, 14));
}

void paste(QPainter &p)
{
    // The board comes first, then the clip on its top edge, then a sheet lying over its lower
    // right.
    p.setPen(outlinepen(QColor(0x6a, 0x42, 0x14)));
    p.setBrush(QColor(0xb9, 0x82, 0x3f));
    p.drawRoundedRect(QRectF(2.5, 3.5, 14, 17), 1.5, 1.5);
    p.setPen(outlinepen(QColor(0x60, 0x66, 0x70)));
    p.setBrush(QColor(0xd4, 0xd8, 0xde));
    p.drawRoundedRect(QRectF(6.5, 1.5, 6, 4), 1, 1);
    sheet(p, QRectF(9.5, 8.5, 10, 12));
}

} // namespace

void drawtoolicon(QPainter &painter, ToolIcon icon, const QRectF &box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(box.topLeft());
    // Each axis is scaled on its own, so a box that is not square stretches the icon.
    painter.scale(box.width() / gridsize, box.height() / gridsize);
    switch (icon) {
    case ToolIcon::NewWindow:
        newwindow(painter);
        break;
    case ToolIcon::Open:
        open(painter);
        break;
    case ToolIcon::Save:
        save(painter);
        break;
    case ToolIcon::Copy:
        copy(painter);
        break;
    case ToolIcon::Paste:
        paste(painter);
        break;
    }
    // Restoring undoes the translation, scale and render hint, leaving the caller's painter as it
    // was.
    painter.restore();
}

void drawbuttonface(QPainter &painter, const QRectF &rect, bool pressed, const QPalette &palette)
{
    painter.save();
    // Antialiasing is off, so one-unit fills cover whole pixels without blending.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor face = palette.color(QPalette::Button);
    // darker(112) shows the pressed face at about 1/1.12 of its brightness.
    painter.fillRect(rect, pressed ? face.darker(112) : face);
    // Two bevels, each a pixel wide: the outer one in the light and shadow colours, the inner
    // one in the midlight and dark ones.
    const QColor upperouter =
        pressed ? palette.color(QPalette::Shadow) : palette.color(QPalette::Light);
    const QColor lowerouter =
        pressed ? palette.color(QPalette::Light) : palette.color(QPalette::Shadow);
    const QColor upperinner =
        pressed ? palette.color(QPalette::Dark) : palette.color(QPalette::Midlight);
    const QColor lowerinner =
        pressed ? palette.color(QPalette::Midlight) : palette.color(QPalette::Dark);
    // The top row and left column take the upper colour, then the bottom row and right column take
    // the lower one. Those later fills win the top-right and bottom-left corners.
    const auto bevel = [&painter](const QRectF &r, const QColor &upper, const QColor &lower) {
        painter.fillRect(QRectF(r.left(), r.top(), r.width(), 1), upper);
        painter.fillRect(QRectF(r.left(), r.top(), 1, r.height()), upper);
        painter.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), lower);
        painter.fillRect(QRectF(r.right() - 1, r.top(), 1, r.height()), lower);
    };
    bevel(rect, upperouter, lowerouter);
    // For a 24 by 24 rect at the origin, the outer bevel's bottom row is y 23, and the inner one,
    // inset by one, has its rows at y 1 and 22.
    bevel(rect.adjusted(1, 1, -1, -1), upperinner, lowerinner);
    painter.restore();
}

} // namespace floorplot
