#pragma once
// Totals of the timetable: how much of a day is planned and how much is free, and for a range
// of dates how long and how often each entry name comes up.
//
// Entries whose start or end is no time are left out; the page keeps them as typed.

#include "hourboard/core/daytimes.h"
#include "hourboard/core/timetable.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace hourboard {

// A day's planned and free minutes: planned is the time some entry covers, entries laid on
// the day's 24 hours (an entry past midnight going on from 0:00) and overlaps counted once;
// free is the rest of the 24 hours.
struct DaySum
{
    int planned = 0;
    int free = minutesperday;
};
DaySum daysum(const std::vector<Entry> &entries);

// The line under the page's bars: "予定 6:30　空き 17:30".
QString daysumtext(const DaySum &sum);

// The dates from first to last, both included.
struct DateRange
{
    QDate first;
    QDate last;
};
// The week of a date, Monday to Sunday, as the week toolbar orders the weekdays.
DateRange weekof(QDate date);
// The month of a date, from its 1st to its last day.
DateRange monthof(QDate date);

// One entry name's total over a range: the minutes of all its entries and how many there are.
struct NameTotal
{
    QString name; // blanks around it taken off
    int minutes = 0;
    int count = 0;

    friend bool operator==(const NameTotal &, const NameTotal &) = default;
};

// The totals over the dates of a range (in either order), each date as its page shows it: its
// own record, or where it has none the template of its weekday. Largest total first; equal
// totals the more frequent first, then by name.
std::vector<NameTotal> nametotals(const QStringList &schedulelines, const QStringList &weeklines,
                                  const DateRange &range);

// The totals as the clipboard takes them: a heading row "名前", "合計", "回数" and a row for
// each name, its cells separated by tabs, every row ended by CR LF; totals as "h:mm".
QString totalsclipboardtext(const std::vector<NameTotal> &totals);

} // namespace hourboard
