#pragma once
// The printed page of the shown day, laid out once for the print preview and the printer: the
// date with its weekday, the memo, the column headings, an hour scale 8000 twips wide, and for
// each entry its name, start and end texts with its bar on the scale.
// Drawn from pagedate, pagememo, entrytable, entrycount, rowheight and the hour range, which
// it only reads.
//
// The page is laid out as designed (the scale from x = 3600, rows 500 twips apart from
// y = 1500) and then fitted to the paper: scaled as a whole to the printable width, its rows
// going on to further sheets where one is full. Nothing runs into anything else: a text longer
// than its column is cut short with "…", the memo's lines stand under one another beside its
// label and wrap at the page's edge, and the table moves down below a memo that needs the
// room.

#include "hourboard/core/timetable.h"
#include "shared/core/drawinglist.h"

#include <QSizeF>
#include <functional>
#include <vector>

namespace hourboard {

// The options of the print window.
struct PageOptions
{
    bool ruledlines = false;  // light grey lines between the rows and at the hours
    bool timelengths = false; // each entry's length of time after its bar
};

// How texts come out on paper, in twips at a point size: how wide a text is, and how high a
// line of text.
struct PageMeasure
{
    shared::drawing::Measure width;
    std::function<double(double pointsize)> lineheight;
};

// The page as designed, on one sheet as long as it needs, before it is fitted to the paper.
shared::drawing::Page printpage(const Timetable &timetable, const PageOptions &options,
                                const PageMeasure &measure);

// The width of the page as designed, in twips: from the left edge to the end of the hour
// scale and room for a time length after it, and a margin as wide as the left one.
double printpagewidth(const PageMeasure &measure);

// The page fitted to sheets whose printable area is area, in twips: scaled as a whole to the
// area's width (never enlarged), and as many sheets as its rows need, each with the date, the
// headings and the hour scale above its rows, and at its foot its number among the sheets
// ("2/3") when there are several. The items of each sheet are in twips from the area's
// top-left corner.
std::vector<shared::drawing::Page> printsheets(const Timetable &timetable,
                                               const PageOptions &options,
                                               const PageMeasure &measure, QSizeF area);

} // namespace hourboard
