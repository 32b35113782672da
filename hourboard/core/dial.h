#pragma once
// The day as a 24-hour dial: 0:00 at the top, the hours going round clockwise, each entry a
// sector from its start to its end (an end past 24:00 going on through 0:00), in a colour of
// its name, the name inside its sector where it fits and outside with a leader line where it
// does not, hour ticks with their numbers, and the page's memo below. Laid out once as a list
// of drawing items for the dial window and the printer alike.
//
// Entries whose start or end is no time are left out; the page keeps them as typed.

#include "hourboard/core/printpage.h"
#include "hourboard/core/timetable.h"
#include "shared/core/drawinglist.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace hourboard {

// The colour of an entry name: the same name (blanks around it aside) the same light colour
// on every page and in every run, different names mostly different ones.
shared::drawing::Colour namecolour(const QString &name);

// An entry's sector, in degrees clockwise from the top: it starts at startangle (0 to under
// 360) and sweeps sweep degrees (0 to 360), a minute being a quarter of a degree.
struct DialSector
{
    QString name; // blanks around it taken off
    int startminute = 0;
    int endminute = 0;
    double startangle = 0;
    double sweep = 0;
    shared::drawing::Colour colour;

    double middleangle() const;
};

// The sectors of the entries with readable times, in the page's order.
std::vector<DialSector> dialsectors(const std::vector<Entry> &entries);

// A point of the dial: at a radius from the centre, at an angle in degrees clockwise from the
// top.
QPointF dialpoint(QPointF centre, double radius, double angle);

// Where a sector's name stands: a box inside the sector, or outside the dial with a leader
// line from the sector to the box.
struct DialLabel
{
    QString text; // the name, cut short with "…" where even the room outside is too narrow
    QRectF box;   // in twips, as the text comes out
    bool inside = false;
    QPointF leaderfrom; // on the sector (outside labels only)
    QPointF leaderto;   // at the box's near side
};

struct DialGeometry
{
    QPointF centre;
    double radius = 0;
    double textsize = 0; // the names' point size
    QRectF room;         // where outside labels may stand
    double hourring = 0; // outside labels keep clear of the circle of this radius
};

// The labels of the sectors, in the sectors' order: inside where the whole name fits in the
// part of its sector that shows (sectors are drawn in order, a later one over an earlier one),
// otherwise outside on the sector's side of the dial, near its middle, the outside
// labels of a side kept apart from one another.
std::vector<DialLabel> diallabels(const std::vector<DialSector> &sectors,
                                  const DialGeometry &geometry, const PageMeasure &measure);

// What a dial page shows: a title, the entries and the stored memo ("<BR>" between its lines).
struct DialSource
{
    QString title;
    std::vector<Entry> entries;
    QString memo;
};

// The title of a dial: "2004年3月11日 (木)" for a dated page, "月曜日の予定" for a template.
QString dialtitle(const Timetable &timetable);

// The dial page laid out for a printable area of the size given, in twips: the title at the
// top, the dial in the middle of the width, the memo below it (as much as the area holds, the
// last line ending in "…" where it holds no more).
shared::drawing::Page dialpage(const DialSource &source, const PageMeasure &measure, QSizeF area);

} // namespace hourboard
