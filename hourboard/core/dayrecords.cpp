/*
 * Finds the record a day shows. The page on screen wins when it is that date. Next comes the day's
 * dated record, then the shown template when it is that weekday's. Then comes the weekday's
 * template, else an empty Record.
 */
#include "hourboard/core/dayrecords.h"

#include "hourboard/core/moduleschedule.h"
#include "shared/core/dates.h"

namespace hourboard {

Record dayshows(const QStringList &schedulelines, const QStringList &weeklines,
                const ShownPage &shown, QDate day)
{
    if (!shown.weekmode && shown.date == day)
        return shown.record;
    if (std::optional<Record> dated = finddatedrecord(schedulelines, day))
        return *dated;
    const int weekday = shared::weekdayfromsunday1(day);
    if (shown.weekmode && shown.templateday == weekday)
        return shown.record;
    return findweekrecord(weeklines, weekday).value_or(Record());
}

} // namespace hourboard
