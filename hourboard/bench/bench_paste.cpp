// Speed of the clipboard import: 100 and 1,000 rows of three cells, as copied from a
// spreadsheet, pasted into an empty day page through the menu, the window drawn after it.
// The time per row must not grow with the number of rows (at most 2x from 100 to 1,000), and
// 1,000 rows must take at most 2 s in all. The splitting alone is timed beside it.
//
// Run from a Release build: build/bench/bench_hourboard_paste

#include "hourboard/core/cliptable.h"
#include "hourboard/ui/frmTime.h"
#include "shared/benchsupport/benchsupport.h"
#include "shared/core/dates.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace benchsupport;

namespace {

QString copiedrows(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        const int hour = 6 + i % 16;
        text += QStringLiteral("予定%1\t%2:00\t%2:45\n").arg(i).arg(hour);
    }
    return text;
}

// Pastes the rows into a fresh window on an empty folder; returns the milliseconds of the
// paste and the window's painting after it.
double pasteonce(const QString &text, int rows)
{
    QTemporaryDir dir;
    hourboard::frmTime window(dir.path());
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    QGuiApplication::clipboard()->setText(text);
    auto *paste = window.findChild<QAction *>(QStringLiteral("mnuExcelpaste"));
    QElapsedTimer timer;
    timer.start();
    paste->trigger();
    window.repaint();
    const double ms = elapsedms(timer);
    if (window.timetable().entrycount != rows)
        qFatal("pasted %d rows of %d", window.timetable().entrycount, rows);
    window.quitwithoutsaving();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferoffscreen();
    QApplication app(argc, argv);
    benchsupport::setupbenchmark(app);
    shared::clock::setfixedtoday(QDate(2004, 3, 11));

    struct Size
    {
        int rows;
        int runs;
    };
    double perrow[2] = {};
    double total1000 = 0;
    int at = 0;
    for (const Size size : {Size{100, 20}, Size{1000, 5}}) {
        const QString text = copiedrows(size.rows);
        const Figures split = measure(
            20, [&] { hourboard::cliptablerows(text); }, 2);
        const QByteArray splitname = QStringLiteral("split %1 rows").arg(size.rows).toUtf8();
        print(splitname.constData(), split);

        std::vector<double> times;
        pasteonce(text, size.rows); // warm-up
        for (int run = 0; run < size.runs; ++run)
            times.push_back(pasteonce(text, size.rows));
        const Figures paste = summarise(times);
        const QByteArray pastename =
            QStringLiteral("paste %1 rows through the menu").arg(size.rows).toUtf8();
        print(pastename.constData(), paste);
        perrow[at] = paste.median / size.rows;
        std::printf("  per row %.4f ms\n", perrow[at]);
        if (size.rows == 1000)
            total1000 = paste.median;
        ++at;
    }
    std::printf("per row at 1000 / per row at 100: %.2f (at most 2)\n", perrow[1] / perrow[0]);
    std::printf("1000 rows in all: %.1f ms (at most 2000)\n", total1000);
    return 0;
}
