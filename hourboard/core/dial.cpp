/*
 * Lays out the dial page in twips as a list of drawing items. dialpage sizes the circle from the
 * area, draws a filled polygon for each sector from dialsectors, then the rim, the hour ticks and
 * the numbers, and then places the names through diallabels and wraps the memo with memolines.
 * diallabels tries several radii inside each sector, checking each box with boxinsector against
 * the sector's visible part and the earlier inside labels. Names that fit nowhere go to a right or
 * a left list; spreadapart stacks each list apart, and the names are then pushed beyond the hour
 * ring and shortened with fitted. Angles are in degrees clockwise from the top throughout.
 */
#include "hourboard/core/dial.h"

#include "hourboard/core/daytimes.h"
#include "hourboard/core/pagetexts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hourboard {

namespace {

namespace drawing = shared::drawing;

// 360 degrees over 1440 minutes is a quarter degree per minute, so 6:00 (minute 360) lies at 90
// degrees, the right.
constexpr double degreesperminute = 360.0 / minutesperday;
// A 90-degree sector gets 45 steps: 46 arc points after the centre.
constexpr double arcstep = 2; // degrees between the points of an arc

// The page, in twips and points.
constexpr double titlesize = 14;
constexpr double namesize = 11;
constexpr double numbersize = 10;
constexpr double memosize = 10;
constexpr double titlegap = 400; // between the title and the hour numbers above the dial
constexpr double tickout = 110;  // the hour ticks stand outside the circle
constexpr double numbergap = 90; // between a tick and its number
constexpr double ringgap = 150;  // between the hour numbers and outside labels
constexpr double labelgap = 40;  // between outside labels of a side
// Inside labels keep this far within the rim; boxinsector measures every corner against radius
// minus this.
constexpr double insidemargin = 60;
// The gap between the outside labels' room and the memo's first line.
constexpr double memogap = 500;

constexpr drawing::Colour outlinecolour{96, 96, 96};
constexpr drawing::Colour leadercolour{80, 80, 80};

// The trailing blank is part of the measured indent of the memo lines; the label itself is drawn
// trimmed.
const QString memolabel = QStringLiteral("<メモ> ");

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// Hue (degrees), saturation and lightness (0 to 1) as red, green and blue.
drawing::Colour fromhsl(double hue, double saturation, double lightness)
{
    // For saturation 0.62 and lightness 0.8, chroma is (1 - 0.6) * 0.62 = 0.248.
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double h = hue / 60;
    const double x = chroma * (1 - std::abs(std::fmod(h, 2) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1)
        r = chroma, g = x;
    else if (h < 2)
        r = x, g = chroma;
    else if (h < 3)
        g = chroma, b = x;
    else if (h < 4)
        g = x, b = chroma;
    else if (h < 5)
        r = x, b = chroma;
    else
        r = chroma, b = x;
    // With that chroma, m is 0.676; at hue 0, red is (0.248 + 0.676) * 255, giving 236, and green
    // and blue are 0.676 * 255, giving 172.
    const double m = lightness - chroma / 2;
    const auto byte = [m](double v) { return int(std::lround((v + m) * 255)); };
    return {byte(r), byte(g), byte(b)};
}

// Whether an angle (degrees clockwise from the top) lies within a sector.
bool withinsweep(double angle, const DialSector &sector)
{
    // Adding 720 keeps fmod's argument positive. With a sector starting at 330 and sweeping 60,
    // the angle 10 gives fmod(400, 360) = 40, which is within the sweep. A point exactly at the
    // sector's end counts as inside.
    const double from = std::fmod(angle - sector.startangle + 720, 360);
    return from <= sector.sweep;
}

// The angle of a point seen from the centre, degrees clockwise from the top, 0 to under 360.
double angleof(QPointF centre, QPointF point)
{
    const QPointF d = point - centre;
    // Screen y grows downward, so atan2(x, -y) gives 0 for a point straight above the centre and
    // 90 for one to the right.
    const double angle = std::atan2(d.x(), -d.y()) * 180 / std::numbers::pi;
    return angle < 0 ? angle + 360 : angle;
}

// Whether a box lies within the part of a sector that shows: inside the sector, and not under
// a sector drawn after it.
bool boxinsector(const QRectF &box, const std::vector<DialSector> &sectors, std::size_t index,
                 const DialGeometry &g)
{
    const DialSector &sector = sectors[index];
    for (const QPointF &corner :
         {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const QPointF d = corner - g.centre;
        // Each corner must lie within the rim less insidemargin, so a name never touches the
        // circle's outline.
        if (std::hypot(d.x(), d.y()) > g.radius - insidemargin)
            return false;
        const double angle = angleof(g.centre, corner);
        if (!withinsweep(angle, sector))
            return false;
        // Sectors drawn later cover this one, so a corner inside any later sector would be hidden.
        for (std::size_t later = index + 1; later < sectors.size(); ++later) {
            if (withinsweep(angle, sectors[later]))
                return false;
        }
    }
    // The centre is the corner of every sector: a box around it lies in more than one.
    return !box.contains(g.centre) || sector.sweep >= 360;
}

// Outside labels of one side, in the order of their wanted places, kept apart and within the
// room.
void spreadapart(std::vector<DialLabel *> &side, const QRectF &room)
{
    // The labels are sorted by wanted top. Only the pointers are reordered; the labels vector
    // keeps the sectors' order.
    std::sort(side.begin(), side.end(),
              [](const DialLabel *a, const DialLabel *b) { return a->box.top() < b->box.top(); });
    // The downward pass moves each label to at least labelgap below the one above it.
    for (std::size_t i = 1; i < side.size(); ++i) {
        const double least = side[i - 1]->box.bottom() + labelgap;
        if (side[i]->box.top() < least)
            side[i]->box.moveTop(least);
    }
    // The upward pass runs i from the last label to the first, keeping the last label above
    // room.bottom and each label labelgap above the next.
    for (std::size_t i = side.size(); i-- > 0;) {
        const double most = i + 1 < side.size() ? side[i + 1]->box.top() - labelgap : room.bottom();
        if (side[i]->box.bottom() > most)
            side[i]->box.moveBottom(most);
    }
    // Finally no label starts above the room's top.
    for (DialLabel *label : side)
        label->box.moveTop(std::max(label->box.top(), room.top()));
}

} // namespace

drawing::Colour namecolour(const QString &name)
{
    // FNV-1a over the name's UTF-16 code units: the same in every run, unlike Qt's seeded hash.
    std::uint32_t hash = 2166136261u;
    // Trimming makes " 会議 " and "会議" the same colour.
    for (const QChar c : name.trimmed()) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    // The hue is the hash mod 360. The lightness is 0.76, 0.80 or 0.84, taken from the bits from
    // 12 up, and the saturation is fixed at 0.62.
    const double hue = double(hash % 360);
    const double lightness = 0.76 + double((hash >> 12) % 3) * 0.04;
    return fromhsl(hue, 0.62, lightness);
}

double DialSector::middleangle() const
{
    // The middle wraps past the top: a start of 330 with a sweep of 60 gives 0.
    return std::fmod(startangle + sweep / 2, 360);
}

std::vector<DialSector> dialsectors(const std::vector<Entry> &entries)
{
    std::vector<DialSector> sectors;
    for (const Entry &entry : entries) {
        // Entries without readable times are skipped, so a sector's index need not match its
        // entry's row.
        const std::optional<EntrySpan> span = entryspan(entry);
        if (!span)
            continue;
        DialSector sector;
        sector.name = entry.name.trimmed();
        sector.startminute = span->start;
        sector.endminute = span->end;
        // A start past 24:00 wraps, so 25:00 (minute 1500) starts at 15 degrees. The sweep stays
        // within 360 because entryspan caps a span at a day.
        sector.startangle = (span->start % minutesperday) * degreesperminute;
        sector.sweep = span->minutes() * degreesperminute;
        sector.colour = namecolour(sector.name);
        sectors.push_back(sector);
    }
    return sectors;
}

QPointF dialpoint(QPointF centre, double radius, double angle)
{
    // x uses sin and y uses -cos, so angle 0 points straight up and 90 points right.
    return centre + QPointF(radius * std::sin(radians(angle)), -radius * std::cos(radians(angle)));
}

std::vector<DialLabel> diallabels(const std::vector<DialSector> &sectors, const DialGeometry &g,
                                  const PageMeasure &measure)
{
    const double lineheight = measure.lineheight(g.textsize);
    std::vector<DialLabel> labels(sectors.size());
    std::vector<DialLabel *> right;
    std::vector<DialLabel *> left;
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const DialSector &sector = sectors[i];
        DialLabel &label = labels[i];
        label.text = sector.name;
        const double width = measure.width(sector.name, g.textsize);
        const double middle = sector.middleangle();
        // The fraction of the radius tried first is 0.62, then alternately nearer the rim and
        // nearer the centre; the first box that fits wins.
        for (const double share : {0.62, 0.74, 0.5, 0.84, 0.38}) {
            // An empty name is never placed inside; it takes the outside path with a zero-width
            // box.
            if (sector.name.isEmpty())
                break;
            QRectF box(0, 0, width, lineheight);
            box.moveCenter(dialpoint(g.centre, g.radius * share, middle));
            // Only earlier labels that were placed inside are checked; later sectors are not
            // placed yet, and outside labels stand beyond the dial.
            const bool clear = std::none_of(labels.begin(), labels.begin() + qsizetype(i),
                                            [&box](const DialLabel &other) {
                                                return other.inside && other.box.intersects(box);
                                            });
            if (clear && boxinsector(box, sectors, i, g)) {
                label.box = box;
                label.inside = true;
                break;
            }
        }
        if (label.inside)
            continue;
        // Wanted: level with the sector's middle just outside the hour numbers.
        const QPointF wanted = dialpoint(g.centre, g.hourring, middle);
        // The x of 0 is provisional: spreadapart uses only the vertical place, and the box is
        // rebuilt afterwards.
        label.box = QRectF(0, wanted.y() - lineheight / 2, width, lineheight);
        // The leader starts at nine tenths of the radius on the sector's middle angle; a middle of
        // 180 or less sends the label to the right side.
        label.leaderfrom = dialpoint(g.centre, g.radius * 0.9, middle);
        (middle <= 180 ? right : left).push_back(&label);
    }
    spreadapart(right, g.room);
    spreadapart(left, g.room);
    // Across from the hour numbers at their height, and cut short to the room left there.
    const auto clearance = [&g](const QRectF &box) {
        const double dy = box.top() > g.centre.y()      ? box.top() - g.centre.y()
                          : box.bottom() < g.centre.y() ? g.centre.y() - box.bottom()
                                                        : 0;
        return std::sqrt(std::max(0.0, g.hourring * g.hourring - dy * dy));
    };
    for (DialLabel *label : right) {
        // Right labels start ringgap beyond the ring, and their leader ends labelgap short of the
        // text.
        const double x = g.centre.x() + clearance(label->box) + ringgap;
        label->text = fitted(label->text, g.room.right() - x, g.textsize, measure);
        label->box =
            QRectF(x, label->box.top(), measure.width(label->text, g.textsize), lineheight);
        label->leaderto = QPointF(x - labelgap, label->box.center().y());
    }
    for (DialLabel *label : left) {
        // Left labels end at x, so the text is right-aligned against the ring, and the width is
        // measured after fitting.
        const double x = g.centre.x() - clearance(label->box) - ringgap;
        label->text = fitted(label->text, x - g.room.left(), g.textsize, measure);
        const double width = measure.width(label->text, g.textsize);
        label->box = QRectF(x - width, label->box.top(), width, lineheight);
        label->leaderto = QPointF(x + labelgap, label->box.center().y());
    }
    return labels;
}

QString dialtitle(const Timetable &m)
{
    if (m.weekmode()) {
        // templateday counts 1 as Sunday, so after clamping between sunday and saturday, minus one
        // picks one character from 日 to 土.
        static const QString names = QStringLiteral("日月火水木金土");
        return names.mid(std::clamp(m.templateday, sunday, saturday) - 1, 1) +
               QStringLiteral("曜日の予定");
    }
    return datetitle(m.pagedate);
}

drawing::Page dialpage(const DialSource &source, const PageMeasure &measure, QSizeF area)
{
    drawing::Page page;
    page.push_back(drawing::text({0, 0}, source.title, titlesize));

    const double numberheight = measure.lineheight(numbersize);
    const double widestnumber = measure.width(QStringLiteral("24"), numbersize);
    // Half the width for the dial and its numbers, a quarter on either side for labels.
    const double radius = std::max(500.0, std::min(area.width() * 0.31, area.height() * 0.3) -
                                              tickout - numbergap - numberheight);
    // The numbers' centres sit beyond the tick's outer end and the gap.
    const double numberradius = radius + tickout + numbergap + numberheight / 2;
    // The hour ring reaches the numbers' outer edge, using the larger of the line height and the
    // width of "24".
    const double hourring = numberradius + std::max(numberheight, widestnumber) / 2;
    // The centre lies hourring below the title and its gap, so the top numbers clear the title.
    const QPointF centre(area.width() / 2, measure.lineheight(titlesize) + titlegap + hourring);

    const std::vector<DialSector> sectors = dialsectors(source.entries);
    for (const DialSector &sector : sectors) {
        std::vector<QPointF> points{centre};
        // At least one step, so a zero sweep still yields a polygon.
        const int steps = std::max(1, int(std::ceil(sector.sweep / arcstep)));
        for (int i = 0; i <= steps; ++i)
            points.push_back(
                dialpoint(centre, radius, sector.startangle + sector.sweep * i / steps));
        page.push_back(drawing::polygon(points, outlinecolour, sector.colour));
    }
    std::vector<QPointF> rim;
    // The rim, 180 points, is drawn after the sectors, so it lies over their outer edges.
    for (int i = 0; i < int(360 / arcstep); ++i)
        rim.push_back(dialpoint(centre, radius, i * arcstep));
    page.push_back(drawing::polygon(rim, drawing::black));

    for (int hour = 0; hour < 24; ++hour) {
        const double angle = hour * 15;
        // The ticks at 0, 6, 12 and 18 are 1.6 times as long, and the extra length reaches inward
        // from the rim.
        const double length = hour % 6 == 0 ? tickout * 1.6 : tickout;
        page.push_back(drawing::line(dialpoint(centre, radius - (length - tickout), angle),
                                     dialpoint(centre, radius + tickout, angle), drawing::black));
        const QString number = QString::number(hour);
        const QPointF at = dialpoint(centre, numberradius, angle);
        page.push_back(drawing::text(
            {at.x() - measure.width(number, numbersize) / 2, at.y() - numberheight / 2}, number,
            numbersize));
    }

    const double dialbottom = centre.y() + hourring;
    DialGeometry geometry;
    geometry.centre = centre;
    geometry.radius = radius;
    geometry.textsize = namesize;
    geometry.hourring = hourring;
    // The room runs from half the title gap below the title down to half the title gap below the
    // dial's bottom, for the full width.
    geometry.room = QRectF(0, measure.lineheight(titlesize) + titlegap / 2, area.width(),
                           dialbottom - measure.lineheight(titlesize));
    for (const DialLabel &label : diallabels(sectors, geometry, measure)) {
        // Only outside labels get a leader line, drawn before the text.
        if (!label.inside)
            page.push_back(drawing::line(label.leaderfrom, label.leaderto, leadercolour));
        page.push_back(drawing::text(label.box.topLeft(), label.text, namesize));
    }

    if (source.memo.isEmpty())
        return page;
    // The memo starts memogap below the lower of the dial and the outside labels' room.
    const double memotop = std::max(dialbottom, geometry.room.bottom()) + memogap;
    const double textleft = measure.width(memolabel, memosize);
    const double lineheight = measure.lineheight(memosize);
    page.push_back(drawing::text({0, memotop}, memolabel.trimmed(), memosize));
    // The lines wrap to the width beside the label's indent.
    const QStringList lines = memolines(source.memo, area.width() - textleft, memosize, measure);
    double y = memotop;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // When one more line after this would pass the area's bottom and more lines remain, this
        // line ends in "…" and is the last one drawn.
        const bool last = y + 2 * lineheight > area.height() && i + 1 < lines.size();
        QString line = lines[i];
        if (last)
            line = fitted(line + u'…', area.width() - textleft, memosize, measure);
        page.push_back(drawing::text({textleft, y}, line, memosize));
        if (last)
            break;
        y += lineheight;
    }
    return page;
}

} // namespace hourboard
