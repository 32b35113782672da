/*
 * Draws the picture for the manual's procedure page. drawexample builds a real main window off
 * screen and sets the example room's size. It adds shapes through the same label and rotate press,
 * move and release calls a user's drag makes, renders the window and records, in window pixels,
 * where the callouts point. manualpicture then walks manuallabels and, for each label whose target
 * lies outside its own box, draws only a line from the label to that point and a dot there.
 * labelbox scales the label places, given in twips over manualpictureplace, to the picture;
 * calloutfont and calloutcolour give each style its look.
 */
#include "floorplot/ui/manualpicture.h"

#include "floorplot/ui/frmMain.h"
#include "floorplot/ui/surfaceview.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <optional>

namespace floorplot {

namespace {

// The example: a room of six mats, 2.7 m by 3.6 m, and the window as wide as the picture,
// with a band below it for the numbered steps.
const QString examplewidth = QStringLiteral("2.7");
const QString exampleheight = QStringLiteral("3.6");
constexpr int examplewindowheight = 478;

// Lines of step and heading callouts; pointer callouts use pointerblue for both line and text.
const QColor calloutline(0xd0, 0x40, 0x20);
const QColor pointerblue(0, 0, 255);

// Every point and rectangle is in the example window's pixels. These equal the picture's pixels,
// because the window is rendered at the image's origin.
struct Example
{
    QRect lengths;
    QRect shapebuttons;
    QRect editbuttons;
    QRect savebutton;
    QPointF label;  // the middle of the selected shape's label's left side
    QPointF handle; // centre of the rotate handle
    QPointF shape;  // lowest point of the selected shape
    double frameleft = 0;
    double surfacetop = 0;
};

// Maps the widget's top-left into window coordinates and keeps the widget's size.
QRect within(const QWidget *window, const QWidget *widget)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// A shape of the example: made, given its kind, name and sizes, and dragged by its label to
// its place (metres from the room's top-left corner), as a user would.
int addshape(Plan &plan, ShapeKind kind, const QString &name, double a, double b, double c,
             qint32 colour, QPointF metres)
{
    // newshape makes the new shape the active one, so activeshape read right after gives its row.
    plan.newshape();
    const int row = plan.activeshape();
    plan.applystyle(kind, name, a, b, c, colour);
    const Box frame = plan.areaframe();
    // metres times the area scale from the frame's top-left corner; a negative metre value lands
    // left of or above the frame.
    const QPointF target = QPointF(frame.left, frame.top) + metres * plan.areascale();
    const QPointF from = plan.drawncenter(row);
    plan.labelpress(row, from);
    plan.labelmove(row, target, 1);
    plan.labelrelease(row);
    return row;
}

// Turns the selected shape by degrees, clockwise, by its rotate handle.
void turn(Plan &plan, double degrees)
{
    // reach keeps the drag at the handle's own distance from the centre.
    const QPointF handle = plan.marker().handle.centre();
    const QPointF centre = plan.activecenter();
    const double reach = std::hypot(handle.x() - centre.x(), handle.y() - centre.y());
    const double angle = degrees * M_PI / 180;
    plan.rotatepress(handle);
    // The release point lies at the given angle from the positive x axis with y pointing down. For
    // 135 it is reach × (−0.71, 0.71) from the centre, below and to the left.
    plan.rotatemove(centre + reach * QPointF(std::cos(angle), std::sin(angle)));
    plan.rotaterelease();
}

void select(Plan &plan, int row)
{
    // A press and release with no move in between selects the row's shape without moving it.
    plan.labelpress(row, plan.drawncenter(row));
    plan.labelrelease(row);
}

// Renders the example window into painter and tells where its parts are.
Example drawexample(QPainter &painter)
{
    frmMain window(QString{});
    // The window takes the picture's full width, so its pixels line up with the picture's
    // horizontally.
    window.resize(manualpicturesize.width(), examplewindowheight);
    window.ArealengthH->setText(examplewidth);
    window.ArealengthV->setText(exampleheight);
    // Laying out again after the lengths are set lets areaframe and areascale reflect 2.7 by 3.6
    // before any shape is placed by them.
    window.relayout();
    Plan &plan = window.plan();
    addshape(plan, ShapeKind::Rectangle, QStringLiteral("ベッド"), 1.0, 2.0, 0, 8388608,
             {2.15, 1.05});
    addshape(plan, ShapeKind::Circle, QStringLiteral("テーブル"), 0.8, 0.8, 0, 32768, {1.0, 1.5});
    addshape(plan, ShapeKind::Rectangle, QStringLiteral("机"), 1.0, 0.5, 0, windowtextcolour,
             {0.55, 3.3});
    addshape(plan, ShapeKind::Rectangle, QStringLiteral("本棚"), 0.9, 0.3, 0, 0, {0.5, 0.2});
    addshape(plan, ShapeKind::Triangle, QStringLiteral("棚"), 0.6, 0.6, 0.85, 192, {2.5, 3.45});
    // turn acts on the active shape, here the triangle just added.
    turn(plan, 135);
    // A sofa on its way in, to the left of the room: selected, and turned a little.
    const int sofa = addshape(plan, ShapeKind::Rectangle, QStringLiteral("ソファ"), 1.2, 0.55, 0,
                              windowtextcolour, {-0.6, 1.55});
    turn(plan, -12);
    // Selecting the sofa last leaves its marker and rotate handle as the ones drawn and pointed
    // at.
    select(plan, sofa);
    plan.setchanged(false);

    window.render(&painter, QPoint(0, 0));

    // Scene point → Baseframe's own coordinates → window pixels.
    const auto onwindow = [&window](QPointF scene) {
        return QPointF(window.Baseframe->mapTo(&window, window.Baseframe->mapFromScene(scene)));
    };
    Example example;
    example.lengths =
        within(&window, window.ArealengthV).united(within(&window, window.ArealengthH));
    example.shapebuttons = within(&window, window.CmdNew).united(within(&window, window.CmdStyle));
    example.editbuttons = within(&window, window.CmdCopy).united(within(&window, window.CmdDelate));
    example.savebutton = within(&window, window.Toollabel2[2]);
    const Box label = plan.elements(sofa).label.box;
    example.label = onwindow(QPointF(label.left, label.centre().y()));
    example.handle = onwindow(plan.marker().handle.centre());
    const QPointF extent = plan.activeextent();
    // x of the active centre with y of activeextent, the lowest point by Example's own note.
    example.shape = onwindow(QPointF(plan.activecenter().x(), extent.y()));
    // Only x is kept; the AreaFrame callout takes its y from its label, so its line runs level.
    example.frameleft = onwindow(QPointF(plan.areaframe().left, 0)).x();
    example.surfacetop = window.Baseframe->y();
    return example;
}

// The label's box on the picture, in the picture's pixels.
QRectF labelbox(const ManualLabel &label)
{
    // Label places are twips within manualpictureplace; sx and sy turn them into picture pixels.
    const double sx = double(manualpicturesize.width()) / manualpictureplace.width();
    const double sy = double(manualpicturesize.height()) / manualpictureplace.height();
    const QPointF topleft((label.place.left() - manualpictureplace.left()) * sx,
                          (label.place.top() - manualpictureplace.top()) * sy);
    QSizeF size(label.place.width() * sx, label.place.height() * sy);
    // A width of zero means the box is sized by its text: the text is measured in pixels, turned
    // into twips with perpixel, then scaled like a place.
    if (label.place.width() == 0) {
        const QSizeF text = QFontMetricsF(calloutfont(label.style)).size(0, label.text);
        size = QSizeF(text.width() * shared::twips::perpixel * sx,
                      text.height() * shared::twips::perpixel * sy);
    }
    return QRectF(topleft, size);
}

std::optional<QPointF> targetof(const Example &example, const ManualLabel &label, const QRectF &box)
{
    // The middle of a control's lower edge, where step callouts end.
    const auto underneath = [](const QRect &r) { return QPointF(r.center().x(), r.bottom()); };
    switch (label.target) {
    case CalloutTarget::None:
        return std::nullopt;
    case CalloutTarget::AreaLengths:
        return underneath(example.lengths);
    case CalloutTarget::ShapeButtons:
        return underneath(example.shapebuttons);
    case CalloutTarget::EditButtons:
        return underneath(example.editbuttons);
    case CalloutTarget::SaveButton:
        return underneath(example.savebutton);
    case CalloutTarget::ShapeLabel:
        return example.label;
    case CalloutTarget::RotateHandle:
        return example.handle;
    case CalloutTarget::Shape:
        return example.shape;
    case CalloutTarget::AreaFrame:
        return QPointF(example.frameleft, box.center().y());
    }
    return std::nullopt;
}

} // namespace

const std::vector<ManualLabel> &manuallabels()
{
    using S = CalloutStyle;
    using T = CalloutTarget;
    // Entries with width 0 are sized from their text by labelbox; None targets get no line.
    static const std::vector<ManualLabel> labels = {
        {QStringLiteral("①エリアフレーム長さ設定"), QRect(2010, 6690, 0, 0), S::Step,
         T::AreaLengths},
        {QStringLiteral("②シェイプ作成"), QRect(4980, 6690, 0, 0), S::Step, T::ShapeButtons},
        {QStringLiteral("③シェイプ、ラベル移動（左上参照）"), QRect(5490, 7005, 0, 0), S::Step,
         T::None},
        {QStringLiteral("④シェイプ編集"), QRect(7875, 6690, 0, 0), S::Step, T::EditButtons},
        {QStringLiteral("⑤保存"), QRect(9825, 6690, 0, 0), S::Step, T::SaveButton},
        {QStringLiteral("③シェイプ、ラベル移動"), QRect(180, 2430, 0, 0), S::Step, T::ShapeLabel},
        {QStringLiteral("シェイプ移動"), QRect(345, 2955, 0, 0), S::Heading, T::None},
        {QStringLiteral("　ラベルをマウス左ボタンでドラッグする。"), QRect(585, 3195, 1920, 405),
         S::Explanation, T::None},
        {QStringLiteral("シェイプ回転"), QRect(345, 3690, 0, 0), S::Heading, T::RotateHandle},
        {QStringLiteral("　回転ハンドルをドラッグする。"), QRect(615, 3930, 1920, 405),
         S::Explanation, T::None},
        {QStringLiteral("ラベル移動"), QRect(345, 4440, 0, 0), S::Heading, T::None},
        {QStringLiteral("　ラベルをマウス右ボタンでドラッグする。"), QRect(630, 4650, 1920, 405),
         S::Explanation, T::None},
        {QStringLiteral("↑シェイプ"), QRect(3135, 4005, 0, 0), S::Pointer, T::Shape},
        {QStringLiteral("エリアフレーム→"), QRect(3210, 4770, 0, 0), S::Pointer, T::AreaFrame},
    };
    return labels;
}

QFont calloutfont(CalloutStyle style)
{
    switch (style) {
    case CalloutStyle::Step:
        return shared::appearance::face(QStringLiteral("ＭＳ ゴシック"), 11.25, true);
    case CalloutStyle::Heading:
        return shared::appearance::face(QStringLiteral("ＭＳ ゴシック"), 9.75, true);
    case CalloutStyle::Explanation:
        return shared::appearance::uifont();
    case CalloutStyle::Pointer:
        return shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 9.75, true);
    }
    return shared::appearance::uifont();
}

QColor calloutcolour(CalloutStyle style)
{
    return style == CalloutStyle::Pointer ? pointerblue : QColor(Qt::black);
}

QImage manualpicture()
{
    QImage image(manualpicturesize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const Example example = drawexample(painter);

    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const ManualLabel &label : manuallabels()) {
        const QRectF box = labelbox(label);
        const std::optional<QPointF> target = targetof(example, label, box);
        // A label with no target, or whose target lies inside its own box, gets no line.
        if (!target || box.contains(*target))
            continue;
        QPolygonF route;
        // The save button is reached around the room rather than straight, running 4 pixels below
        // the top of the surface.
        if (label.target == CalloutTarget::SaveButton) {
            // From the top bar to the foot of the picture: along the top of the surface and
            // down its right side, clear of the room.
            const double along = example.surfacetop + 4;
            route << QPointF(box.center().x(), box.top()) << QPointF(box.center().x(), along)
                  << QPointF(target->x(), along) << *target;
        } else {
            // From the point of the label nearest to what it names.
            route << QPointF(std::clamp(target->x(), box.left(), box.right()),
                             std::clamp(target->y(), box.top(), box.bottom()))
                  << *target;
        }
        const QColor colour = label.style == CalloutStyle::Pointer ? pointerblue : calloutline;
        painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(route);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // A dot of radius 2.5 marks the end of each callout on the thing it names.
        painter.drawEllipse(*target, 2.5, 2.5);
    }
    return image;
}

} // namespace floorplot
