/*
 * Stores the shown page into a list of record lines and finds records again. putdateline and
 * putweekline both go through putline, each with its key text and a predicate that picks the lines
 * of that key, so lines of other keys or of no key stay where they are. The finders scan the same
 * way through findrecord and return the parsed record of the last matching line.
 */
#include "hourboard/core/moduleschedule.h"

namespace hourboard {

namespace {

template <typename Matches>
void putline(QStringList &lines, const QString &key, const Timetable &timetable, Matches matches)
{
    // A page with no rows has nothing to store, so every line of its key is removed, its memo with
    // it.
    if (timetable.entrycount != 0) {
        const QString line =
            recordline(key, timetable.entrytable, timetable.entrycount, timetable.pagememo);
        bool replaced = false;
        // Every matching line is overwritten, so duplicate lines of a key all become the new line,
        // each in its place.
        for (QString &existing : lines) {
            if (matches(existing)) {
                existing = line;
                replaced = true;
            }
        }
        if (!replaced)
            lines.append(line);
    } else {
        lines.removeIf(matches);
    }
}

template <typename Matches>
std::optional<Record> findrecord(const QStringList &lines, Matches matches)
{
    // The scan runs from the end, so the last of several matching lines wins.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (matches(lines[i]))
            return readrecord(lines[i]);
    }
    return std::nullopt;
}

} // namespace

void putdateline(Timetable &timetable)
{
    const QDate date = timetable.pagedate;
    // The line is written with datekey, and the old lines are found with datekeymatches.
    putline(timetable.schedulelines, datekey(date), timetable,
            [date](const QString &line) { return datekeymatches(line, date); });
}

void putweekline(Timetable &timetable)
{
    const int weekday = timetable.templateday;
    // The weekday is written as a bare number, 1 for Sunday.
    putline(timetable.weeklines, QString::number(weekday), timetable,
            [weekday](const QString &line) { return weekkeymatches(line, weekday); });
}

std::optional<Record> finddatedrecord(const QStringList &schedulelines, QDate date)
{
    return findrecord(schedulelines,
                      [date](const QString &line) { return datekeymatches(line, date); });
}

std::optional<Record> findweekrecord(const QStringList &weeklines, int weekday)
{
    return findrecord(weeklines,
                      [weekday](const QString &line) { return weekkeymatches(line, weekday); });
}

} // namespace hourboard
