#pragma once
// The printed page of the shown day, laid out once for the print preview and the printer: the
// date with its weekday, the memo, the column headings, an hour scale 8000 twips wide from
// x = 3600, and for each entry its name, start and end texts with its bar on the scale.
// Drawn from pagedate, pagememo, entrytable, entrycount, rowheight and the hour range, which
// it only reads.

#include "hourboard/core/timetable.h"
#include "shared/core/drawinglist.h"

namespace hourboard {

// The options of the print window.
struct PageOptions
{
    bool ruledlines = false;  // light grey lines between the rows and at the hours
    bool timelengths = false; // each entry's length of time after its bar
};

shared::drawing::Page printpage(const Timetable &timetable, const PageOptions &options);

// The height of the page, in twips: its rows and 3000 twips for the head and the margin.
double printpageheight(int entrycount);

} // namespace hourboard
