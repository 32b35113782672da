// Speed of merging records changed in two places, on ten years of daily records (3,650, as a
// "schedule.csv" of that age holds): three-way with a hundred fields changed, records added and
// deleted on each side, and two-way (a conflict copy) of the same two versions.
//
// Run from a Release build: build/bench/bench_shared_merge

#include "shared/benchsupport/benchsupport.h"
#include "shared/core/dates.h"
#include "shared/core/recordmerge.h"

#include <QCoreApplication>
#include <cstdio>

using namespace benchsupport;
using shared::merge::Record;
using shared::merge::Records;

namespace {

constexpr int recordcount = 3650;

// A day's page: its date as the key, its entries as one field and its memo as another.
Records tenyears()
{
    Records records;
    records.reserve(recordcount);
    const QDate first(2016, 1, 1);
    for (int i = 0; i < recordcount; ++i) {
        records.append({shared::ymdtext(first.addDays(i)),
                        {QStringLiteral("起床,6:00,6:30,朝食,7:00,7:30,出勤,8:00,9:00,会議,10:00,"
                                        "11:30,昼食,12:00,13:00,打合せ,14:00,15:00"),
                         QStringLiteral("memo=\"一行目<BR>二行目\"")}});
    }
    return records;
}

// One side's edits: fields changed every step records from first, records deleted and added.
Records edited(Records records, int first, int step, const QString &mark)
{
    for (int i = first; i < records.size(); i += step)
        records[i].fields[1] = mark + QString::number(i);
    for (int i = 0; i < 10; ++i)
        records.removeAt(first + 300 * i + 1);
    for (int i = 0; i < 10; ++i)
        records.insert(first + 350 * i, {mark + QString::number(i), {QStringLiteral("new")}});
    return records;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Records base = tenyears();
    const Records ours = edited(base, 3, 73, QStringLiteral("ours"));
    const Records theirs = edited(base, 40, 71, QStringLiteral("theirs"));

    shared::merge::Result result;
    print("three-way merge of 3,650 records",
          measure(
              50, [&] { result = shared::merge::threeway(base, ours, theirs); }, 3));
    std::printf("  %lld records, %lld events\n", qlonglong(result.records.size()),
                qlonglong(result.events.size()));
    print("two-way merge of 3,650 records",
          measure(
              50,
              [&] { result = shared::merge::twoway(ours, theirs, shared::merge::Side::Theirs); },
              3));
    std::printf("  %lld records, %lld events\n", qlonglong(result.records.size()),
                qlonglong(result.events.size()));
    return 0;
}
