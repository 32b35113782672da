#pragma once
// An entry's place in its day, for what reads the day as a whole (the dial, the totals, the
// notifications and shifts): its start and end as minutes from the day's start. Entries whose
// start or end is no time have none, and these readers leave them out; the page keeps them
// as typed.

#include "hourboard/core/timetable.h"

#include <QString>
#include <optional>

namespace hourboard {

inline constexpr int minutesperday = 24 * 60;
// The latest time a page's time box takes: 27:59, in the night after the day.
inline constexpr int latestminute = 27 * 60 + 59;

// An entry's start and end in minutes from the day's start: the end after the start (an end
// typed before the start is on the next day, as 22:00 to 2:00), at most a day after it.
struct EntrySpan
{
    int start = 0;
    int end = 0;
    int minutes() const { return end - start; }
};
std::optional<EntrySpan> entryspan(const Entry &entry);

// A time as the page writes it: the hour without a leading zero (past 23 for the night after
// the day), ":" and two digits of minutes; 570 gives "9:30", 1500 gives "25:00".
QString clocktext(int minutes);

// A length of time as "h:mm": 390 gives "6:30", 1440 gives "24:00".
QString durationtext(int minutes);

} // namespace hourboard
