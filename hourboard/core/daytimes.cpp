/*
 * Turns an entry's start and end texts into minutes with clockminutes, and formats minutes back as
 * the page writes times.
 */
#include "hourboard/core/daytimes.h"

#include "hourboard/core/timescale.h"

#include <algorithm>

namespace hourboard {

std::optional<EntrySpan> entryspan(const Entry &entry)
{
    const std::optional<int> start = clockminutes(entry.start);
    std::optional<int> end = clockminutes(entry.end);
    if (!start || !end)
        return std::nullopt;
    // For 22:00 to 2:00, the end 120 becomes 1560, which gives a 240-minute span.
    while (*end < *start)
        *end += minutesperday;
    // The span is capped at one day: 0:00 to 27:59 ends at 1440.
    return EntrySpan{*start, std::min(*end, *start + minutesperday)};
}

QString clocktext(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString durationtext(int minutes)
{
    return clocktext(minutes);
}

} // namespace hourboard
