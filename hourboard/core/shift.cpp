/*
 * Computes the row changes that shift a day's entries, and the minutes that bring a start to now.
 * shiftrest copies rows from fromrow, gives new times to those whose times read, and cuts the
 * change at the last moved row. A single out-of-range time cancels the whole shift.
 */
#include "hourboard/core/shift.h"

#include "hourboard/core/daytimes.h"
#include "hourboard/core/timescale.h"

#include <cstdlib>

namespace hourboard {

namespace {

struct Times
{
    int start = 0;
    int end = 0;
};

// Both times of the entry as they are typed, each read on its own.
std::optional<Times> timesof(const Entry &entry)
{
    const std::optional<int> start = clockminutes(entry.start);
    const std::optional<int> end = clockminutes(entry.end);
    if (!start || !end)
        return std::nullopt;
    return Times{*start, *end};
}

bool inrange(int minutes)
{
    return minutes >= 0 && minutes <= latestminute;
}

} // namespace

Shift shiftrest(const std::vector<Entry> &rows, int fromrow, int minutes, bool chainonly)
{
    Shift shift;
    const int count = int(rows.size());
    if (fromrow < 1 || fromrow > count || minutes == 0)
        return shift;
    std::vector<Entry> after;
    int lastmoved = 0;
    std::optional<Times> previous;
    for (int row = fromrow; row <= count; ++row) {
        const Entry &entry = rows[std::size_t(row - 1)];
        const std::optional<Times> times = timesof(entry);
        if (chainonly) {
            // The chain goes on while each start is the end before it, at the same time of
            // day (an entry ending at 24:00 is followed by one starting at 0:00).
            const bool linked =
                times && (!previous || (times->start - previous->end) % minutesperday == 0);
            if (!linked)
                break;
        }
        after.push_back(entry);
        // Outside a chain, a row without two readable times is kept unchanged in after but does
        // not count as moved.
        if (!times)
            continue;
        previous = times;
        for (const auto &[text, value] :
             {std::pair{&entry.start, times->start}, std::pair{&entry.end, times->end}}) {
            if (!inrange(value + minutes)) {
                shift.refused = Shift::OutOfRange{row, entry.name, *text, value + minutes};
                // The fresh result drops the rows already moved, and moved becomes 0.
                return {RowsChange{}, 0, shift.refused};
            }
        }
        after.back().start = clocktext(times->start + minutes);
        after.back().end = clocktext(times->end + minutes);
        lastmoved = row;
        ++shift.moved;
    }
    if (lastmoved == 0)
        return shift;
    // Unreadable rows after the last moved one are cut off: with fromrow 2, row 4 moved and row 5
    // unreadable, three rows stay.
    after.resize(std::size_t(lastmoved - fromrow + 1));
    shift.change.at = fromrow;
    shift.change.removed.assign(rows.begin() + fromrow - 1, rows.begin() + lastmoved);
    shift.change.inserted = std::move(after);
    return shift;
}

std::optional<int> minutestonow(const QString &start, int nowminute)
{
    const std::optional<int> from = clockminutes(start);
    if (!from)
        return std::nullopt;
    int best = nowminute - *from;
    const int tonight = nowminute + minutesperday - *from;
    // With now at 0:10 (10) and a start of 23:50 (1430), best is -1420. 24:10 still lies in the
    // page's range, so the nearer 20 is taken.
    if (nowminute + minutesperday <= latestminute && std::abs(tonight) < std::abs(best))
        best = tonight;
    return best;
}

} // namespace hourboard
