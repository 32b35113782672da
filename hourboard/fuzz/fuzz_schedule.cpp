// "schedule.csv", the dated records, as the window loads them and opens their pages.

#include "hourboard/core/moduleschedule.h"
#include "hourboard/fuzz/recordfuzz.h"
#include "shared/fuzz/fuzzcheck.h"

namespace {

using namespace hourboard;

// The date a line's key names, read leniently: blanks around it, leading zeros.
std::optional<QDate> keydate(const QString &line)
{
    // The key is the text before the first comma, so a line with no comma has no date.
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    // A key of " 2004/03/11 " is trimmed to "2004/03/11" and split into "2004", "03" and "11"; any
    // number of parts other than three gives no date.
    const QList<QStringView> parts = QStringView(line).left(comma).trimmed().split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // A part longer than six characters is not read and leaves ok false; "03" reads as 3.
        values[i] = parts[i].size() <= 6 ? parts[i].toInt(&ok) : 0;
        if (!ok || values[i] < 0)
            return std::nullopt;
    }
    // The parts are taken as year, month and day; a day that does not exist, such as 2023/2/30,
    // gives no key.
    const QDate date(values[0], values[1], values[2]);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QList<qint64> keys(const QStringList &lines)
{
    QList<qint64> days;
    for (const QString &line : lines) {
        // Each day is kept once, as a Julian day number, in the order first seen.
        if (const auto date = keydate(line); date && !days.contains(date->toJulianDay()))
            days.append(date->toJulianDay());
    }
    return days;
}

std::optional<Record> find(const QStringList &lines, qint64 day)
{
    return finddatedrecord(lines, QDate::fromJulianDay(day));
}

void store(Timetable &timetable, qint64 day)
{
    // The key becomes the page's date before putdateline stores the page.
    timetable.pagedate = QDate::fromJulianDay(day);
    putdateline(timetable);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    recordfuzz::checkfile(fuzzsupport::bytesof(data, size),
                          {keys, find, store, &Timetable::schedulelines, KeyKind::Date});
    return 0;
}
