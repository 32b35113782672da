#pragma once
// The plan printed to scale: one page with the title line (the plan's name, "縮尺 1:50" and
// the date), the area frame, the shapes with their names, the underlay where it is shown, a
// scale bar and the area line, laid out as a list of drawing items in twips for the suite's
// printing. At 1:50 a metre of the floor is 20 mm on paper.

#include "floorplot/core/floorarea.h"
#include "floorplot/core/underlay.h"
#include "shared/core/drawinglist.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace floorplot {

// The scales the print dialog offers, as their denominators (1:20 … 1:100).
inline constexpr std::array<int, 4> printscales = {20, 30, 50, 100};

struct PrintedShape
{
    Outline outline;     // metres on the floor
    QPointF labelcentre; // metres on the floor
    QString name;
    qint32 color = 0;
};

// The underlay as printed: the picture given to the printer under key, of pixels size, lying
// as placement says for a picture of that size.
struct PrintedUnderlay
{
    QString key;
    QSize pixels;
    Underlay placement;
};

struct PrintContent
{
    QString title; // the plan's name
    QString date;  // as the title line shows it
    QSizeF floor;  // 横 × 縦, metres
    std::vector<PrintedShape> shapes;
    std::optional<PrintedUnderlay> underlay;
    QString arealine;
};

// The plan's shapes as printed: outlines and label centres carried into metres on its floor.
PrintContent printcontent(const Plan &plan);

// What is printed of the plan, in metres: the floor and every outline.
QRectF printextent(const PrintContent &content);

// The part of a page's printable area (twips) where the plan goes, between the title line
// and the scale bar with the area line.
QRectF planregion(QSizeF area);

// Whether the plan fits on a page with that printable area at 1:denominator.
bool fits(const PrintContent &content, double denominator, QSizeF area);

// The largest scale, as a whole denominator, at which the plan fits the area.
int fittingdenominator(const PrintContent &content, QSizeF area);

// The first of the areas (pages) on which the plan fits at 1:denominator.
std::optional<std::size_t> firstfitting(const PrintContent &content, double denominator,
                                        const std::vector<QSizeF> &areas);

// Twips on paper for metres on the floor at 1:denominator.
double papertwips(double metres, double denominator);

// The page, the plan centred in its region.
shared::drawing::Page printedplan(const PrintContent &content, int denominator, QSizeF area,
                                  const shared::drawing::Measure &measure);

} // namespace floorplot
