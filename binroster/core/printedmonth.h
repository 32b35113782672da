#pragma once
// The shown month laid out for one printed page: the year and month, the row of weekday names,
// and the grid of the month's weeks with each day's number and labels. Labels are wrapped
// within their day's cell and shown in full; when a day holds more than its cell can take at
// the usual size, every label of the page is set smaller until all fit. Today is not marked:
// the page stays right after today has passed.

#include "binroster/core/ruletable.h"
#include "shared/core/drawinglist.h"

#include <QSizeF>
#include <QString>
#include <functional>

namespace binroster {

// How texts come out in the printing face, in twips.
struct TextMeasure
{
    std::function<double(const QString &text, double pointsize)> width;
    std::function<double(double pointsize)> lineheight;
};

// The page within area (the printable width and height, in twips).
shared::drawing::Page printedmonth(int year, int month, const RuleTable &table, QSizeF area,
                                   const TextMeasure &measure);

// The text broken into lines no wider than width: between any two characters of Japanese
// text, after a blank in Latin text where one is near, never before closing punctuation.
QStringList wrappedlines(const QString &text, double width, double pointsize,
                         const TextMeasure &measure);

} // namespace binroster
