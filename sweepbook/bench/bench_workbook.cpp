// Reading a workbook whose memo section holds many memo entries: 10,000 and 100,000 of them
// (the list has 201 rows, so that entries name the same rows again and again, as a file that
// another program or a sync went wrong on may). Reading must grow with the length of the
// file: the time per memo entry at 100,000 is at most twice that at 10,000. Also opens the
// working list on the larger file, as the program does at start. Run from build/bench in a
// Release build.

#include "shared/benchsupport/benchsupport.h"
#include "shared/core/cp932.h"
#include "shared/core/textfile.h"
#include "sweepbook/core/datamanager.h"
#include "sweepbook/core/workbookfile.h"
#include "sweepbook/core/workbookformat.h"
#include "sweepbook/ui/frmMain.h"
#include "sweepbook/ui/workbookedits.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace sweepbook;

// A workbook of a full list with entries memo entries, as the file holds it.
QByteArray workbookwith(int entries)
{
    datamanager data;
    for (int r = 0; r < listrows; ++r) {
        data.worklist[std::size_t(r)] = {r % 10 == 0 ? QStringLiteral("台所") : QString(),
                                         QStringLiteral("換気扇のフィルター %1").arg(r),
                                         QStringLiteral("1"), QStringLiteral("30"),
                                         QStringLiteral("2024/05/03")};
    }
    data.roominfomake();
    QString text = workbooktext(data);
    QString memos;
    for (int i = 0; i < entries; ++i)
        memos += QStringLiteral("<memoNO.%1>フィルターは二枚重ね\r\n%2 回目<memo end>")
                     .arg(i % listrows, 3, 10, QLatin1Char('0'))
                     .arg(i);
    text.replace(QStringLiteral("[memo]\r\n"), QStringLiteral("[memo]\r\n") + memos);
    return shared::cp932::encode(text);
}

struct Reading
{
    int entries;
    benchsupport::Figures figures;
};

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);

    std::vector<Reading> readings;
    for (const int entries : {10'000, 100'000}) {
        const QByteArray bytes = workbookwith(entries);
        datamanager data;
        const benchsupport::Figures figures = benchsupport::measure(
            entries >= 100'000 ? 5 : 20,
            [&] {
                data.clear();
                const ReadProblem problem = readworkbooktext(shared::cp932::decode(bytes), data);
                if (!problem.none() || data.rowmemos[7].isEmpty())
                    std::exit(1);
            },
            1);
        std::printf("%d memo entries, %lld bytes\n", entries, static_cast<long long>(bytes.size()));
        benchsupport::print("decoding and reading the workbook", figures);
        readings.push_back({entries, figures});
    }
    const double small = readings[0].figures.median / readings[0].entries;
    const double large = readings[1].figures.median / readings[1].entries;
    std::printf(
        "time per memo entry: %.3f us at 10,000, %.3f us at 100,000, ratio %.2f (at most 2)\n",
        small * 1000, large * 1000, large / small);

    // The program's start on the larger file: the file read, the tables, the list drawn.
    QTemporaryDir folder;
    if (!shared::textfile::writebytes(folder.filePath(QStringLiteral("cleaning.dat")),
                                      workbookwith(100'000))
             .ok)
        return 1;
    datamanager data;
    Workbookedits edits(data);
    frmMain list(edits, folder.path());
    const benchsupport::Figures start = benchsupport::measure(
        5, [&] { list.loadworkbook(); }, 1);
    benchsupport::print("opening the working list on 100,000 memo entries", start);
    return large / small <= 2 ? 0 : 1;
}
