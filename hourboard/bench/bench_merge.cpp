// Merging "schedule.csv" changed in two places, on ten years of daily pages (3,650 records of
// eight entries and a memo): each side changed a hundred pages (some the same ones), emptied
// ten and added ten. Times the three-way merge alone (at most 50 ms median), with reading the
// base and the changed file from their bytes before it, as a followed change is taken in, and
// the two-way merge of a conflict copy. Run from build/bench in a Release build.

#include "hourboard/core/records.h"
#include "hourboard/core/schedulemerge.h"
#include "shared/benchsupport/benchsupport.h"
#include "shared/core/cp932.h"
#include "shared/core/textfile.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

using namespace hourboard;

constexpr int days = 3650;

QString page(QDate date, const QString &mark)
{
    QString line = datekey(date) + u',';
    static const char *const names[] = {"起床", "朝食",   "出勤", "会議",
                                        "昼食", "打合せ", "夕食", "読書"};
    for (int i = 0; i < 8; ++i)
        line += QStringLiteral("%1%2,%3:00,%3:45,")
                    .arg(QString::fromUtf8(names[i]), mark)
                    .arg(6 + 2 * i);
    return line + QStringLiteral("memo=\"一行目<BR>二行目\",end");
}

QStringList tenyears()
{
    QStringList lines;
    lines.reserve(days);
    const QDate first(2016, 1, 1);
    for (int i = 0; i < days; ++i)
        lines.append(page(first.addDays(i), QString()));
    return lines;
}

QStringList edited(QStringList lines, int first, int step, const QString &mark)
{
    const QDate start(2016, 1, 1);
    for (int i = first; i < lines.size(); i += step)
        lines[i] = page(start.addDays(i), mark);
    for (int i = 0; i < 10; ++i)
        lines.removeAt(first + 300 * i + 1);
    for (int i = 0; i < 10; ++i)
        lines.append(page(start.addDays(days + 10 * i + first), mark));
    return lines;
}

QByteArray filebytes(const QStringList &lines)
{
    return shared::cp932::encode(shared::textfile::crlfjoin(lines) + QStringLiteral("\r\n"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList base = tenyears();
    const QStringList ours = edited(base, 3, 37, QStringLiteral("*"));
    const QStringList theirs = edited(base, 40, 35, QStringLiteral("+"));
    const QByteArray basebytes = filebytes(base);
    const QByteArray theirbytes = filebytes(theirs);

    RecordsMerge merge;
    benchsupport::print(
        "three-way merge of a ten-year schedule.csv",
        benchsupport::measure(
            50, [&] { merge = mergerecords(base, ours, theirs, KeyKind::Date); }, 3));
    std::printf("  %lld records, %lld events\n", qlonglong(merge.lines.size()),
                qlonglong(merge.events.size()));
    benchsupport::print("the same with the base and the changed file read from their bytes",
                        benchsupport::measure(
                            50,
                            [&] {
                                merge = mergerecords(
                                    recordsversion(basebytes, KeyKind::Date).lines, ours,
                                    recordsversion(theirbytes, KeyKind::Date).lines, KeyKind::Date);
                            },
                            3));
    benchsupport::print("two-way merge of a conflict copy of it",
                        benchsupport::measure(
                            50,
                            [&] {
                                merge = mergerecordscopy(ours, theirs, shared::merge::Side::Theirs,
                                                         KeyKind::Date);
                            },
                            3));
    return 0;
}
