/*
 * Lays out the plan printed to scale as a list of drawing items in twips. printcontent carries the
 * plan's shapes and label centres into metres on its floor. printextent takes the floor rectangle
 * grown by every outline. planregion is what is left of the page between the title line and the
 * footer. fits, fittingdenominator and firstfitting compare that extent, scaled to paper, with the
 * region. printedplan pushes the title, underlay, frame, outlines, labels, scale bar and area
 * line, all placed from the same extent and region.
 */
#include "floorplot/core/printlayout.h"

#include <algorithm>
#include <cmath>

namespace floorplot {

namespace {

namespace drawing = shared::drawing;

// 1440 twips to the inch, so about 56.69 twips to the millimetre.
constexpr double twipspermillimetre = 1440 / 25.4;
constexpr double titlesize = 11;
constexpr double labelsize = 7;
constexpr double footersize = 8;
constexpr double arealinesize = 9;
// Heights in twips: a line of text of a point size takes about 1.5 times that in height.
double lineheight(double pointsize)
{
    // A point is 20 twips, so the 11 pt title line takes 11 × 20 × 1.5 = 330 twips.
    return pointsize * 20 * 1.5;
}
// About 2.1 mm and 1.9 mm on paper.
constexpr double gap = 120;
constexpr double barheight = 110;
// Widths in twips: the frame's walls 0.5 mm, outlines 0.35 mm.
constexpr double framewidth = 28;
constexpr double outlinewidth = 20;

double footerheight()
{
    // 120 + 110 + 40 + 240 + 270 = 780 twips. The 40 and the two line heights must stay in step
    // with where printedplan puts the bar labels and the area line.
    return gap + barheight + 40 + lineheight(footersize) + lineheight(arealinesize);
}

double titleheight()
{
    // 330 + 120 = 450 twips kept clear at the top of the page.
    return lineheight(titlesize) + gap;
}

drawing::Colour colourof(qint32 color)
{
    // 0x00BBGGRR; the system's window-text colour prints black.
    if (color < 0)
        return drawing::black;
    // 192 gives red 192; 32768 (0x8000) gives green 128; 8388608 (0x800000) gives blue 128. The
    // window-text value 0x80000008 is negative as a qint32 and takes the branch above.
    return {color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff};
}

// A circle gives the square around it, and points give their smallest enclosing box. An outline
// with no points gives the null rectangle at the origin, which the floor rectangle already covers.
QRectF outlinebounds(const Outline &outline)
{
    if (outline.form == Outline::Form::Circle) {
        const double r = outline.radius;
        return QRectF(outline.centre - QPointF(r, r), outline.centre + QPointF(r, r));
    }
    if (outline.points.empty())
        return {};
    QPointF low = outline.points.front();
    QPointF high = low;
    for (QPointF p : outline.points) {
        low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
        high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
    }
    return QRectF(low, high);
}

// The scale bar: its length in metres and the steps it is cut in.
struct Bar
{
    double metres;
    int steps;
};

// At 1:50 one metre is 1000 / 50 = 20 mm, so {1, 10} is taken. At 1:100 one metre is only 10 mm,
// so {5, 5} (50 mm) is taken. Above about 1:6667 even 100 m is under 15 mm, and the 500 m bar is
// used.
Bar barfor(double denominator)
{
    // The first that comes out at least 15 mm long on paper.
    for (const Bar bar : {Bar{1, 10}, Bar{5, 5}, Bar{10, 10}, Bar{50, 5}, Bar{100, 10}}) {
        if (bar.metres * 1000 / denominator >= 15)
            return bar;
    }
    return {500, 5};
}

QString metrestext(double metres)
{
    return QString::number(metres) + QStringLiteral(" m");
}

} // namespace

// Only the floor size and the shapes are filled here; title, date, underlay and area line stay
// empty. When the plan's lengths are not valid, the content has a floor but no shapes. Label
// centres are moved to the area frame's top-left and divided by the area's scale, the same
// carrying into metres the outlines get.
PrintContent printcontent(const Plan &plan)
{
    PrintContent content;
    content.floor = QSizeF(plan.valueh(), plan.valuev());
    if (!plan.lengthsvalid())
        return content;
    const double scale = plan.areascale();
    const Box &frame = plan.areaframe();
    for (int i = 1; i <= plan.shapecount(); ++i) {
        const Outline outline = planoutline(plan, i);
        if (outline.form == Outline::Form::None)
            continue;
        const QPointF label = plan.elements(i).label.box.centre();
        content.shapes.push_back({outline,
                                  QPointF((label.x() - double(frame.left)) / scale,
                                          (label.y() - double(frame.top)) / scale),
                                  plan.row(i).name, plan.row(i).color});
    }
    return content;
}

QRectF printextent(const PrintContent &content)
{
    QRectF extent(QPointF(0, 0), content.floor);
    for (const PrintedShape &shape : content.shapes) {
        const QRectF bounds = outlinebounds(shape.outline);
        // An outline whose box has no finite size leaves the extent as it was.
        if (std::isfinite(bounds.width()) && std::isfinite(bounds.height())) {
            extent = QRectF(QPointF(std::min(extent.left(), bounds.left()),
                                    std::min(extent.top(), bounds.top())),
                            QPointF(std::max(extent.right(), bounds.right()),
                                    std::max(extent.bottom(), bounds.bottom())));
        }
    }
    return extent;
}

QRectF planregion(QSizeF area)
{
    // The region's top is at 450 twips, and its height is the area's height less 450 and 780. A
    // short page can give a height of 0 or below.
    return QRectF(0, titleheight(), area.width(), area.height() - titleheight() - footerheight());
}

double papertwips(double metres, double denominator)
{
    // At 1:50 one metre is 20 mm, or about 1133.9 twips.
    return metres * 1000 / denominator * twipspermillimetre;
}

bool fits(const PrintContent &content, double denominator, QSizeF area)
{
    const QRectF extent = printextent(content);
    const QRectF region = planregion(area);
    // Half a twip of play for the roundings of paper sizes.
    return papertwips(extent.width(), denominator) <= region.width() + 0.5 &&
           papertwips(extent.height(), denominator) <= region.height() + 0.5;
}

int fittingdenominator(const PrintContent &content, QSizeF area)
{
    const QRectF extent = printextent(content);
    const QRectF region = planregion(area);
    // Written as !(x > 0) so that a NaN size also returns 0.
    if (!(region.width() > 0) || !(region.height() > 0))
        return 0;
    // The denominator at which the extent just fills the region. For example, 10 m wide at 1:1 is
    // about 566929 twips; across a region 10000 twips wide that needs 1:56.69.
    const double needed = std::max(papertwips(extent.width(), 1) / region.width(),
                                   papertwips(extent.height(), 1) / region.height());
    if (!std::isfinite(needed) || needed > 1e9)
        return 0;
    // Rounded up to the next whole denominator (57 above). Taking off 1e-9 keeps an exact whole
    // ratio such as 50.0000000001 from becoming 51. An extent of no size still gives 1.
    return std::max(1, int(std::ceil(needed - 1e-9)));
}

std::optional<std::size_t> firstfitting(const PrintContent &content, double denominator,
                                        const std::vector<QSizeF> &areas)
{
    // Areas are tried in the order given, so the caller's order sets the preference.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (fits(content, denominator, areas[i]))
            return i;
    }
    return std::nullopt;
}

drawing::Page printedplan(const PrintContent &content, int denominator, QSizeF area,
                          const drawing::Measure &measure)
{
    drawing::Page page;
    const double d = denominator;
    const QRectF extent = printextent(content);
    const QRectF region = planregion(area);
    // The extent's top-left corner on the page; the plan centred in its region.
    const QPointF origin(region.left() + (region.width() - papertwips(extent.width(), d)) / 2,
                         region.top() +
                             std::max(0.0, (region.height() - papertwips(extent.height(), d)) / 2));
    // Metres are taken relative to the extent's top-left. If an outline reaches 1 m left of the
    // floor, the floor's corner lands about 1134 twips right of origin at 1:50.
    const auto onpage = [&](QPointF metres) {
        return origin + QPointF(papertwips(metres.x() - extent.left(), d),
                                papertwips(metres.y() - extent.top(), d));
    };

    // Placed at the page's top-left corner, inside the 450 twips planregion keeps clear.
    page.push_back(drawing::text(
        {0, 0}, content.title + QStringLiteral("　縮尺 1:%1　").arg(denominator) + content.date,
        titlesize));

    if (content.underlay) {
        const PrintedUnderlay &underlay = *content.underlay;
        const Underlay &placed = underlay.placement;
        // The picture's rectangle on the floor in metres: its pixel size times metres per pixel,
        // placed at its left/top.
        const QRectF picture(QPointF(placed.left, placed.top),
                             QSizeF(underlay.pixels.width() * placed.metresperpixel,
                                    underlay.pixels.height() * placed.metresperpixel));
        // Only the part of the picture that lies over the printed extent is drawn, and its pixel
        // rectangle is found with floortopixel. It is skipped when there is no overlap or no
        // positive scale. The strength goes to the printer divided by 100.
        const QRectF shown = picture & extent;
        if (shown.isValid() && placed.metresperpixel > 0) {
            const QRectF source(floortopixel(placed, shown.topLeft()),
                                floortopixel(placed, shown.bottomRight()));
            page.push_back(drawing::picture(onpage(shown.topLeft()), onpage(shown.bottomRight()),
                                            underlay.key, source, placed.strength / 100.0));
        }
    }

    // The floor's rectangle, from (0, 0) to its width × height in metres.
    page.push_back(drawing::widened(
        drawing::box(onpage({0, 0}), onpage({content.floor.width(), content.floor.height()}),
                     drawing::black),
        framewidth));

    for (const PrintedShape &shape : content.shapes) {
        const drawing::Colour colour = colourof(shape.color);
        const Outline &outline = shape.outline;
        if (outline.form == Outline::Form::Circle) {
            const QPointF r(outline.radius, outline.radius);
            page.push_back(drawing::widened(
                drawing::ellipse(onpage(outline.centre - r), onpage(outline.centre + r), colour),
                outlinewidth));
            continue;
        }
        const std::size_t count = outline.points.size();
        // A segment draws only its first side, from point 0 to point 1. Other forms draw one side
        // per point, and the modulo closes the outline: with 3 points the sides are 0–1, 1–2 and
        // 2–0.
        const std::size_t sides = outline.form == Outline::Form::Segment ? 1 : count;
        for (std::size_t k = 0; k < sides; ++k) {
            page.push_back(
                drawing::widened(drawing::line(onpage(outline.points[k]),
                                               onpage(outline.points[(k + 1) % count]), colour),
                                 outlinewidth));
        }
    }

    // The names on white, centred on their labels' places.
    for (const PrintedShape &shape : content.shapes) {
        const double width = measure(shape.name, labelsize);
        // 7 pt × 20 × 1.25 = 175 twips.
        const double height = labelsize * 20 * 1.25;
        const QPointF centre = onpage(shape.labelcentre);
        const QPointF topleft = centre - QPointF(width / 2, height / 2);
        // The white box has no outline and reaches 30 twips past the text on each side. It is
        // pushed before the name, which then lies on it.
        page.push_back(drawing::box(topleft - QPointF(30, 0), topleft + QPointF(width + 30, height),
                                    std::nullopt, drawing::Colour{255, 255, 255}));
        page.push_back(drawing::text(topleft, shape.name, labelsize));
    }

    // The scale bar under the plan region, its steps black and white in turn.
    const Bar bar = barfor(d);
    // The bar starts at the page's left edge, not under the plan, a gap below the region.
    const double bartop = region.bottom() + gap;
    // At 1:50 the bar is {1, 10}, so each step is 0.1 m = 2 mm ≈ 113.4 twips, and the whole bar is
    // about 1134 twips.
    const double step = papertwips(bar.metres / bar.steps, d);
    for (int k = 0; k < bar.steps; ++k) {
        const QPointF from(k * step, bartop);
        const QPointF to((k + 1) * step, bartop + barheight);
        page.push_back(drawing::box(from, to, drawing::black,
                                    k % 2 == 0 ? drawing::black : drawing::Colour{255, 255, 255}));
    }
    // The same 40 twips footerheight counts.
    const double labeltop = bartop + barheight + 40;
    page.push_back(drawing::text({0, labeltop}, QStringLiteral("0"), footersize));
    const QString end = metrestext(bar.metres);
    // The end label is centred under the bar's right end.
    page.push_back(drawing::text({bar.steps * step - measure(end, footersize) / 2, labeltop}, end,
                                 footersize));
    // One footer line below the bar labels, which fills the 780 twips footerheight reserves.
    page.push_back(
        drawing::text({0, labeltop + lineheight(footersize)}, content.arealine, arealinesize));
    return page;
}

} // namespace floorplot
