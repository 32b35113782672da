/*
 * Draws the six bundled tool pictures with QPainter onto a fixed 200×150 white canvas and writes
 * them as BMP files into a household's empty picture folder. The table shipped pairs each file
 * name with its drawing function. Its order is the index used by both shippedtoolnames and
 * drawtoolpicture, so name i always matches picture i. The drawing functions work in canvas
 * coordinates and share the rod and outlinepen helpers for the common dark outline.
 */
#include "sweepbook/ui/toolpictures.h"

#include "shared/core/programfolder.h"
#include "shared/core/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace sweepbook {

namespace {

// Every draw function's coordinates assume this canvas; changing the size without scaling them
// would clip the drawings or leave them off-centre.
constexpr int picturewidth = 200;
constexpr int pictureheight = 150;
const QColor outline(70, 60, 50);

QPen outlinepen(double width = 2.5)
{
    return QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A thick stroke with a dark edge: a handle, a pipe, a hose.
void rod(QPainter &p, const QPainterPath &path, double width, const QColor &colour)
{
    p.setBrush(Qt::NoBrush);
    // The outline is stroked first at width plus 4, then the colour on top at the given width,
    // which leaves a 2-pixel dark edge on each side.
    p.setPen(QPen(outline, width + 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void rod(QPainter &p, QPointF from, QPointF to, double width, const QColor &colour)
{
    QPainterPath path(from);
    path.lineTo(to);
    rod(p, path, width, colour);
}

void drawbroom(QPainter &p)
{
    rod(p, QPointF(124, 8), QPointF(99, 92), 7, QColor(176, 120, 62));
    QPainterPath fan(QPointF(86, 94));
    fan.lineTo(112, 94);
    fan.lineTo(150, 138);
    fan.quadTo(100, 150, 48, 138);
    fan.closeSubpath();
    p.setPen(outlinepen());
    p.setBrush(QColor(228, 190, 96));
    p.drawPath(fan);
    p.setPen(QPen(QColor(178, 136, 58), 1.5));
    // Nine bristle lines, t from 0.1 to 0.9: the top end moves across the 22-wide neck from x 88,
    // the bottom end across the fan from x 52 to 146, dipping by up to 6 in the middle (t 0.5
    // gives x 99 at both ends and y 145 at the bottom) to follow the curved edge.
    for (int k = 1; k < 10; ++k) {
        const double t = k / 10.0;
        p.drawLine(QPointF(88 + 22 * t, 97), QPointF(52 + 94 * t, 139 + 6 * std::sin(M_PI * t)));
    }
    p.setPen(QPen(QColor(60, 130, 72), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(73, 112), QPointF(126, 112));
    p.setPen(outlinepen(2));
    p.setBrush(QColor(200, 52, 48));
    // The red band is drawn last so it covers the join of the handle, which ends at y 92, and the
    // fan, which starts at y 94.
    p.drawPolygon(QPolygonF({{82, 86}, {116, 86}, {118, 98}, {80, 98}}));
}

void drawcloth(QPainter &p)
{
    // The translation and rotation stay on this painter, but drawtoolpicture uses a new painter
    // for each picture, so no other drawing inherits them.
    p.translate(100, 78);
    p.rotate(-8);
    const QRectF cloth(-66, -46, 132, 92);
    p.setPen(outlinepen());
    p.setBrush(QColor(238, 242, 250));
    p.drawRect(cloth);
    // The stitches of a sewn floor cloth: a border and a cross.
    const QRectF inner = cloth.adjusted(10, 10, -10, -10);
    p.setPen(QPen(QColor(60, 100, 190), 2, Qt::DashLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner);
    p.drawLine(inner.topLeft(), inner.bottomRight());
    p.drawLine(inner.topRight(), inner.bottomLeft());
    p.setPen(QPen(QColor(200, 206, 222), 2));
    p.drawLine(QPointF(-66, 30), QPointF(66, 30)); // a fold
}

void drawbucket(QPainter &p)
{
    // The handle is drawn first so the body and rim painted afterwards cover its ends at x 52 and
    // 148; the pivots are drawn over them last.
    QPainterPath handle(QPointF(52, 52));
    handle.cubicTo(56, 0, 144, 0, 148, 52);
    p.setPen(QPen(QColor(120, 120, 128), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(handle);

    QPainterPath body(QPointF(50, 52));
    body.lineTo(68, 132);
    body.quadTo(100, 146, 132, 132);
    body.lineTo(150, 52);
    body.closeSubpath();
    // A horizontal gradient across the bucket's 100-pixel width, lightest at 35 percent of it.
    QLinearGradient shade(50, 0, 150, 0);
    shade.setColorAt(0, QColor(60, 128, 205));
    shade.setColorAt(0.35, QColor(120, 178, 235));
    shade.setColorAt(1, QColor(48, 108, 185));
    p.setPen(outlinepen());
    p.setBrush(shade);
    p.drawPath(body);
    p.setPen(QPen(QColor(40, 90, 160), 2));
    p.drawLine(QPointF(56, 78), QPointF(144, 78));
    p.drawLine(QPointF(62, 106), QPointF(138, 106));

    p.setPen(outlinepen());
    p.setBrush(QColor(150, 196, 240));
    // The rim ellipse, then a smaller, lighter one a pixel lower for the inside.
    p.drawEllipse(QPointF(100, 52), 50, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 232, 250));
    p.drawEllipse(QPointF(100, 53), 42, 8);
    p.setBrush(QColor(80, 80, 90));
    p.drawEllipse(QPointF(52, 52), 3.5, 3.5);
    p.drawEllipse(QPointF(148, 52), 3.5, 3.5);
}

void drawvacuum(QPainter &p)
{
    // Floor nozzle and pipe.
    rod(p, QPointF(66, 40), QPointF(44, 122), 6, QColor(176, 178, 188));
    p.setPen(outlinepen());
    p.setBrush(QColor(84, 86, 98));
    p.drawRoundedRect(QRectF(14, 120, 62, 16), 5, 5);
    // Hose from the grip to the body.
    QPainterPath hose(QPointF(70, 38));
    // The hose runs from the grip to inside the body; the grip and the body, painted after it,
    // cover both of its ends.
    hose.cubicTo(96, 20, 86, 112, 118, 98);
    rod(p, hose, 8, QColor(128, 128, 136));
    p.setPen(outlinepen());
    p.setBrush(QColor(60, 60, 70));
    p.drawRoundedRect(QRectF(58, 28, 22, 14), 4, 4);
    // Body on its wheels.
    QLinearGradient shade(0, 80, 0, 136);
    shade.setColorAt(0, QColor(236, 96, 88));
    shade.setColorAt(1, QColor(178, 44, 40));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(108, 78, 78, 54), 24, 24);
    p.setBrush(QColor(250, 210, 200));
    p.drawEllipse(QPointF(150, 96), 12, 8);
    p.setBrush(QColor(50, 50, 56));
    p.drawEllipse(QPointF(124, 134), 9, 9);
    p.drawEllipse(QPointF(170, 134), 9, 9);
}

void drawsponge(QPainter &p)
{
    const QColor yellow(250, 214, 82);
    const QColor green(64, 152, 84);
    p.setPen(outlinepen());
    // Top face, green scouring side.
    p.setBrush(QColor(96, 180, 108));
    // Faces are painted top, right, then front, so the front face's outline lies over the edges it
    // shares with the side faces.
    p.drawPolygon(QPolygonF({{40, 66}, {146, 66}, {168, 46}, {62, 46}}));
    // Right face: green band over yellow.
    p.setBrush(QColor(220, 180, 60));
    p.drawPolygon(QPolygonF({{146, 66}, {168, 46}, {168, 104}, {146, 124}}));
    p.setBrush(QColor(46, 126, 66));
    p.drawPolygon(QPolygonF({{146, 66}, {168, 46}, {168, 60}, {146, 80}}));
    // Front face.
    p.setBrush(yellow);
    p.drawRect(QRectF(40, 66, 106, 58));
    p.setBrush(green);
    p.drawRect(QRectF(40, 66, 106, 14));
    // Pores have no outline and all lie below y 80, where the green band ends, so they fall on the
    // yellow part.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(222, 178, 48));
    const QPointF pores[] = {{54, 92},  {72, 104}, {90, 90},   {108, 110}, {126, 94},
                             {62, 114}, {98, 100}, {134, 112}, {116, 86},  {80, 116}};
    for (const QPointF &pore : pores)
        p.drawEllipse(pore, 3.2, 2.4);
}

void drawbrush(QPainter &p)
{
    // Bristles under the back.
    p.setPen(outlinepen());
    p.setBrush(QColor(244, 230, 186));
    p.drawRect(QRectF(46, 94, 108, 34));
    p.setPen(QPen(QColor(196, 166, 104), 1.5));
    // A bristle line every 6 from x 52 to 148, 17 in all.
    for (double x = 52; x < 150; x += 6)
        p.drawLine(QPointF(x, 97), QPointF(x, 126));
    // Handle arching over the back.
    QPainterPath handle(QPointF(62, 76));
    handle.cubicTo(66, 26, 134, 26, 138, 76);
    // The handle is drawn before the back so the back, spanning y 70 to 96, covers its two feet at
    // y 76.
    rod(p, handle, 10, QColor(186, 128, 70));
    // The wooden back.
    QLinearGradient shade(0, 68, 0, 98);
    shade.setColorAt(0, QColor(214, 160, 98));
    shade.setColorAt(1, QColor(160, 104, 52));
    p.setPen(outlinepen());
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(36, 70, 128, 26), 12, 12);
}

struct Shipped
{
    const char16_t *name;
    void (*draw)(QPainter &);
};

// The names are UTF-16 literals read with QString::fromUtf16; their order is the picture index.
const Shipped shipped[] = {
    {u"ほうき.bmp", drawbroom},  {u"ぞうきん.bmp", drawcloth},  {u"バケツ.bmp", drawbucket},
    {u"掃除機.bmp", drawvacuum}, {u"スポンジ.bmp", drawsponge}, {u"ブラシ.bmp", drawbrush},
};

} // namespace

QStringList shippedtoolnames()
{
    QStringList names;
    for (const Shipped &tool : shipped)
        names.append(QString::fromUtf16(tool.name));
    return names;
}

QImage drawtoolpicture(int index)
{
    // RGB32 has no alpha, so the white fill is the background saved into the BMP.
    QImage image(picturewidth, pictureheight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // index is used without a bounds check, so it must lie within shipped, from 0 to 5.
    shipped[index].draw(painter);
    return image;
}

QStringList shiptoolpictures(const QString &folder)
{
    // Any entry in the folder, hidden and system ones included, or a missing folder means nothing
    // is written and an empty list is returned.
    const QDir pictures(shared::infolder(folder, QStringLiteral("toolsbmp")));
    if (!pictures.exists() ||
        !pictures.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return {};
    QStringList written;
    const QStringList names = shippedtoolnames();
    for (int i = 0; i < names.size(); ++i) {
        QByteArray bitmap;
        // Each picture is encoded to BMP in memory first and then written in one piece with
        // writebytes.
        QBuffer buffer(&bitmap);
        // The chain stops at the first failure; a picture that fails is left out of the returned
        // list, and the loop goes on with the next one.
        if (buffer.open(QIODevice::WriteOnly) && drawtoolpicture(i).save(&buffer, "BMP") &&
            shared::textfile::writebytes(pictures.filePath(names[i]), bitmap).ok)
            written.append(names[i]);
    }
    return written;
}

} // namespace sweepbook
