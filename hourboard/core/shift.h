#pragma once
// Shifting the rest of a day: an entry and every entry below it (or only the chain that
// follows it without a gap) moved by a number of minutes, when one runs late or early.
//
// Both times of an entry move; they keep the page's form ("H:MM", hours 0 to 27). A shift
// that would take a time out of that range moves nothing. Entries whose start or end is no
// time are left as typed, and they end a chain.

#include "hourboard/core/pagechange.h"
#include "hourboard/core/timetable.h"

#include <QString>
#include <optional>
#include <vector>

namespace hourboard {

// The most minutes the shift dialog moves by, earlier or later: half a day.
inline constexpr int largestshift = 720;

struct Shift
{
    RowsChange change; // changes nothing when no entry could move
    int moved = 0;     // the entries it moves
    // A time the shift would take out of the page's range: its row, the entry's name, the
    // time and where the shift would take it.
    struct OutOfRange
    {
        int row = 0;
        QString name;
        QString time;
        int shifted = 0; // minutes from the day's start, below 0 or past 27:59
    };
    std::optional<OutOfRange> refused;
};

// Moves the entry of row fromrow (1-based) and those below it by minutes. chainonly: only the
// entries that follow it without a gap, each starting when the one before it ends.
Shift shiftrest(const std::vector<Entry> &rows, int fromrow, int minutes, bool chainonly);

// The minutes that bring a start time to the minute of the day nowminute (0 to 1439): to that
// minute of the day or of the night after it, whichever is nearer. None when the start is no
// time.
std::optional<int> minutestonow(const QString &start, int nowminute);

} // namespace hourboard
