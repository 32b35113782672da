// "weeksche.csv", the weekday templates, as the window loads them and opens their pages.

#include "hourboard/core/moduleschedule.h"
#include "hourboard/fuzz/recordfuzz.h"
#include "shared/fuzz/fuzzcheck.h"

namespace {

using namespace hourboard;

QList<qint64> keys(const QStringList &)
{
    // All seven weekdays are opened, whatever the lines hold, so a weekday with no record is
    // checked to stay without one.
    return {1, 2, 3, 4, 5, 6, 7};
}

std::optional<Record> find(const QStringList &lines, qint64 weekday)
{
    return findweekrecord(lines, int(weekday));
}

void store(Timetable &timetable, qint64 weekday)
{
    // The weekday becomes the page's template day before putweekline stores the page.
    timetable.templateday = int(weekday);
    putweekline(timetable);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The week templates are held in weeklines and keyed by weekday.
    recordfuzz::checkfile(fuzzsupport::bytesof(data, size),
                          {keys, find, store, &Timetable::weeklines, KeyKind::Weekday});
    return 0;
}
