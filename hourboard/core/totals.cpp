/*
 * Computes the totals the page and the totals window show. daysum lays each entry on the day as
 * minute stretches, sorts them and sweeps them once so that overlaps count once. nametotals picks
 * each date's own record, or its weekday's template, and adds up minutes and counts by trimmed
 * name. weekof and monthof give the ranges, and totalsclipboardtext formats the result as
 * tab-separated rows.
 */
#include "hourboard/core/totals.h"

#include "hourboard/core/moduleschedule.h"
#include "hourboard/core/records.h"
#include "shared/core/dates.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <optional>

namespace hourboard {

DaySum daysum(const std::vector<Entry> &entries)
{
    // The entries' stretches on the day's 24 hours; one past midnight in two pieces.
    std::vector<std::pair<int, int>> stretches;
    for (const Entry &entry : entries) {
        const std::optional<EntrySpan> span = entryspan(entry);
        // Entries without a time span, or with no positive length, add nothing.
        if (!span || span->minutes() <= 0)
            continue;
        // The start is taken modulo the day. For example, a start of 23:00 (1380) lasting 120
        // minutes ends at 1500, which gives the stretches (1380, 1440) and (0, 60).
        const int start = span->start % minutesperday;
        const int end = start + span->minutes();
        stretches.emplace_back(start, std::min(end, minutesperday));
        if (end > minutesperday)
            stretches.emplace_back(0, end - minutesperday);
    }
    std::sort(stretches.begin(), stretches.end());
    int planned = 0;
    int reached = 0; // the end of what is counted so far
    // The stretches are sorted by start, and each adds only its part past reached. For (60, 180)
    // and (120, 240): the first adds 120 and reached becomes 180; the second adds 60; planned is
    // 180.
    for (const auto &[start, end] : stretches) {
        planned += std::max(0, end - std::max(start, reached));
        reached = std::max(reached, end);
    }
    return {planned, minutesperday - planned};
}

QString daysumtext(const DaySum &sum)
{
    return QStringLiteral("予定 %1　空き %2")
        .arg(durationtext(sum.planned), durationtext(sum.free));
}

DateRange weekof(QDate date)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Sunday steps back 6 days to its
    // Monday.
    const QDate monday = date.addDays(1 - date.dayOfWeek());
    return {monday, monday.addDays(6)};
}

DateRange monthof(QDate date)
{
    const QDate first(date.year(), date.month(), 1);
    return {first, first.addDays(date.daysInMonth() - 1)};
}

std::vector<NameTotal> nametotals(const QStringList &schedulelines, const QStringList &weeklines,
                                  const DateRange &range)
{
    // A range given in either order is put in order, and a range with an invalid end yields no
    // totals.
    const QDate first = std::min(range.first, range.last);
    const QDate last = std::max(range.first, range.last);
    if (!first.isValid() || !last.isValid())
        return {};

    // The record of each date in the range: the last line keyed by it, as a page opens it.
    QHash<qint64, qsizetype> recordof;
    // insert replaces an earlier index for the same day, so the last line for a date wins. Days
    // are keyed by their Julian day number.
    for (qsizetype i = 0; i < schedulelines.size(); ++i) {
        const QDate date = keydate(schedulelines[i]);
        if (date.isValid() && date >= first && date <= last)
            recordof.insert(date.toJulianDay(), i);
    }
    // Index 0 stays unused. Each weekday's template is looked up at most once, and a weekday
    // without one counts as an empty table.
    std::array<std::optional<EntryTable>, 8> templates; // by weekday, 1 Sunday
    const auto templateof = [&](int weekday) -> const EntryTable & {
        std::optional<EntryTable> &entries = templates[std::size_t(weekday)];
        if (!entries) {
            const std::optional<Record> record = findweekrecord(weeklines, weekday);
            entries = record ? record->entries : EntryTable{};
        }
        return *entries;
    };

    QHash<QString, qsizetype> indexof;
    std::vector<NameTotal> totals;
    const auto count = [&](const EntryTable &entries) {
        for (const Entry &entry : entries) {
            const std::optional<EntrySpan> span = entryspan(entry);
            if (!span)
                continue;
            // Names are compared after trimming. A new name is appended to totals and indexed, and
            // every entry with a span adds 1 to the count, whatever its minutes.
            const QString name = entry.name.trimmed();
            auto found = indexof.constFind(name);
            if (found == indexof.constEnd()) {
                found = indexof.insert(name, qsizetype(totals.size()));
                totals.push_back({name, 0, 0});
            }
            NameTotal &total = totals[std::size_t(*found)];
            total.minutes += span->minutes();
            ++total.count;
        }
    };
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        const auto record = recordof.constFind(date.toJulianDay());
        if (record != recordof.constEnd())
            count(readrecord(schedulelines[*record]).entries);
        else
            count(templateof(shared::weekdayfromsunday1(date)));
    }
    std::sort(totals.begin(), totals.end(), [](const NameTotal &a, const NameTotal &b) {
        if (a.minutes != b.minutes)
            return a.minutes > b.minutes;
        if (a.count != b.count)
            return a.count > b.count;
        return a.name < b.name;
    });
    return totals;
}

namespace {

// A name as one cell: a tab or a line break in it would start another.
QString celltext(QString name)
{
    // The name is taken by value, so replacing characters in place leaves the caller's text alone.
    for (QChar &c : name) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return name;
}

} // namespace

QString totalsclipboardtext(const std::vector<NameTotal> &totals)
{
    QString text = QStringLiteral("名前\t合計\t回数\r\n");
    // The two texts fill %1 and %2, and the second arg call fills %3 with the count.
    for (const NameTotal &total : totals)
        text += QStringLiteral("%1\t%2\t%3\r\n")
                    .arg(celltext(total.name), durationtext(total.minutes))
                    .arg(total.count);
    return text;
}

} // namespace hourboard
