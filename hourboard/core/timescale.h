#pragma once
// Time texts on the hour scale: typed numbers turned into times, where a time text stands on
// the scale, the bar of an entry and its length of time.
//
// A time text is normally an hour of one or two digits (0 to 27), a colon and two digits of
// minutes. Texts that are no time of day (24:00 and later, 3:75) stand at the whole hour of
// their leading number, so an entry can run past midnight up to the scale's last hour.

#include "hourboard/core/timetable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace hourboard {

// The time text for a typed number: 930 gives 9:30, 1545 gives 15:45, 2700 gives 27:00.
// Numbers outside 300 to 2700 give an empty text. Minutes are not checked (375 gives 3:75).
QString number_to_time(double n);

// The shown hour range.
struct HourRange
{
    double hourstart = 0;
    double hourend = 24;
    double span() const { return hourend - hourstart; }
};

// The number printed at an hour of the scale: the hour after the blank of a number's sign
// place (" 9", " 23").
QString hournumber(double hour);

// Every how many hours the scale prints its number, so that no number runs into the next one
// printed: 1 where each number fits its hour, 2 for every other hour, and so on, counted from
// the range's first hour, which always has its number. The ticks stand at every hour all the
// same. r: twips per hour; width: a printed number's width in twips.
int numberstep(const HourRange &range, double r,
               const std::function<double(const QString &)> &width);

// Whether a day page can draw the range: both ends are hours from 0 to 48 (a day and the
// night after it, which entries running past midnight reach). An end before the start can be
// drawn: the page then has no scale.
bool drawable(const HourRange &range);

// The range a page is drawn with: the range when it can be drawn, otherwise the default range
// of 0 to 24, as when no range is given.
HourRange shownrange(const HourRange &range);

// A time text read for the scale: an hour (the leading number where it lies in the range)
// and the minute of the text read as a time of day.
struct ScaleTime
{
    double hour = 0;
    int minute = 0;
};
ScaleTime startonscale(const QString &text, const HourRange &range);
ScaleTime endonscale(const QString &text, const HourRange &range);

// The x of a time on a scale with r twips per hour, from the hour hourstart.
double scalex(const ScaleTime &time, const HourRange &range, double r);

// The minutes from the start of the day of a time text: hours (past 23 for the night after
// the day, up to 99), a colon and two digits of minutes ("9:30", "26:00"), seconds allowed
// ("7:00:00"), or a bare hour ("9"). None for any other text.
std::optional<int> clockminutes(const QString &text);

// Every time of the day and the night after it that a time box shows, "0:00" to "27:59".
const QStringList &everytime();

// An entry's length of time, as "h:mm": from its start to its end, an end before the start
// being on the next day (22:00 to 2:00 is 4:00, as is 22:00 to 26:00), whatever hours the
// scale shows. Empty when the start or the end is no time.
QString timelength(const QString &start, const QString &end);

// An entry's bar, in twips from the scale's left edge. An end before the start (an entry that
// ends after midnight, typed with a smaller hour) runs the bar past the scale's right edge.
struct Bar
{
    double left = 0;
    double width = 0;
    double right() const { return left + width; }
    QString length; // the entry's length of time, "h:mm"; empty when it has none
};
Bar placebar(const Entry &entry, const HourRange &range, double r);

} // namespace hourboard
