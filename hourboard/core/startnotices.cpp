/*
 * Turns a day's entries into start notifications. The starts are read as minutes and
 * stable-sorted, and each one becomes a notice timed from the date's midnight.
 */
#include "hourboard/core/startnotices.h"

#include "hourboard/core/daytimes.h"
#include "hourboard/core/timescale.h"

#include <algorithm>

namespace hourboard {

std::vector<StartNotice> startnotices(const Record &day, QDate date)
{
    struct Start
    {
        int minute;
        const Entry *entry;
    };
    std::vector<Start> starts;
    for (const Entry &entry : day.entries) {
        if (const std::optional<int> minute = clockminutes(entry.start))
            starts.push_back({*minute, &entry});
    }
    std::stable_sort(starts.begin(), starts.end(),
                     [](const Start &a, const Start &b) { return a.minute < b.minute; });

    const QString memoline = day.memo.section(u'\n', 0, 0).trimmed();
    const QDateTime midnight(date, QTime(0, 0));
    std::vector<StartNotice> notices;
    for (const Start &start : starts) {
        StartNotice notice;
        // Minutes past 1439 fall on the next date: 25:30 (1530) comes at 1:30 of the day after.
        notice.at = midnight.addSecs(qint64(start.minute) * 60);
        // The times as the clock shows them when the notice comes.
        notice.summary =
            (clocktext(start.minute % minutesperday) + u' ' + start.entry->name.trimmed())
                .trimmed();
        QStringList body;
        if (const std::optional<int> end = clockminutes(start.entry->end))
            body << clocktext(*end % minutesperday) + QStringLiteral(" まで");
        // The memo line goes to the earliest start, which need not be the page's first row.
        if (notices.empty() && !memoline.isEmpty())
            body << memoline;
        notice.body = body.join(u'\n');
        notices.push_back(notice);
    }
    return notices;
}

} // namespace hourboard
