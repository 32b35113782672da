// Merging "cleaning.dat" changed in two places: a full workbook (201 rows, a room every ten
// rows with its photo and notes, tools and a memo on every row) changed on each side (rows
// ticked on both, some the same ones, a memo, a room's note, a row deleted and one added on
// each side). Times the three-way merge alone (at most 5 ms median), with reading the base and
// the changed file from their bytes before it, as a followed change is taken in, and the
// two-way merge of a conflict copy. Run from build/bench in a Release build.

#include "shared/benchsupport/benchsupport.h"
#include "shared/core/cp932.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/core/workbookmerge.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

using namespace sweepbook;

datamanager fullworkbook()
{
    datamanager data;
    for (int r = 0; r < listrows; ++r) {
        data.worklist[std::size_t(r)] = {
            r % 10 == 0 ? QStringLiteral("部屋 %1").arg(r / 10) : QString(),
            QStringLiteral("換気扇のフィルター %1").arg(r), QStringLiteral("1"),
            QStringLiteral("30"), QStringLiteral("2026/11/%1").arg(r % 28 + 1)};
        data.worktools[std::size_t(r)] = {QStringLiteral("brush.bmp"),
                                          QStringLiteral("cloth%1.bmp").arg(r % 7)};
        data.rowmemos[std::size_t(r)] = QStringLiteral("フィルターは二枚重ね\r\n%1 回目").arg(r);
    }
    data.roominfomake();
    for (Room &room : data.rooms)
        room = {room.name,
                room.itemcount,
                room.name + QStringLiteral(".jpg"),
                {QStringLiteral("LED-60W"), QStringLiteral("フィルター F-12"), QString()}};
    return data;
}

// One side's day: rows ticked from first every step rows, a memo and a room's note changed, a
// row deleted and one added.
datamanager edited(datamanager data, int first, int step, const QString &mark)
{
    for (int r = first; r < listrows; r += step)
        data.worklist[std::size_t(r)][completed] = QStringLiteral("2026/12/%1").arg(r % 13 + 1);
    data.rowmemos[std::size_t(first + 3)] += mark;
    data.rooms[first % 5].notes[2] = mark;
    data.deleterow(first + 50);
    data.insertrow(first + 120);
    data.worklist[std::size_t(first + 120)] = {QString(), mark, QStringLiteral("0.5"),
                                               QStringLiteral("7"), QString()};
    data.roominfomake();
    return data;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const datamanager base = fullworkbook();
    const datamanager ours = edited(base, 2, 9, QStringLiteral("この画面"));
    const datamanager theirs = edited(base, 5, 7, QStringLiteral("ほかのPC"));
    const QByteArray basebytes = shared::cp932::encode(workbooktext(base));
    const QByteArray theirbytes = shared::cp932::encode(workbooktext(theirs));

    WorkbookMerge merge;
    benchsupport::print("three-way merge of a 201-row workbook",
                        benchsupport::measure(
                            200, [&] { merge = mergeworkbook(base, ours, theirs); }, 5));
    std::printf("  %lld events, %s\n", qlonglong(merge.events.size()),
                merge.fits() ? "fits" : "does not fit");
    benchsupport::print("the same with the base and the changed file read from their bytes",
                        benchsupport::measure(
                            200,
                            [&] {
                                merge = mergeworkbook(workbookversion(basebytes).data, ours,
                                                      workbookversion(theirbytes).data);
                            },
                            5));
    benchsupport::print(
        "two-way merge of a conflict copy of it",
        benchsupport::measure(
            200, [&] { merge = mergeworkbookcopy(ours, theirs, shared::merge::Side::Theirs); }, 5));
    return 0;
}
