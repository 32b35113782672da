// Speed of the clipboard import: 1,000, 10,000 and 100,000 rows of three cells, as copied
// from a spreadsheet, pasted into an empty day page through the menu, the window drawn after
// it; then the step to the next day (the page stored and left) and the window's end. The
// time per row must not grow with the number of rows: at 100,000 rows at most 2x what it is
// at 1,000. The splitting alone is timed beside it.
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
#include <memory>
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

struct Times
{
    double paste = 0; // milliseconds
    double step = 0;
    double close = 0;
};

// Pastes the rows into a fresh window on an empty folder, steps to the next day and ends the
// window.
Times pasteonce(const QString &text, int rows)
{
    QTemporaryDir dir;
    auto window = std::make_unique<hourboard::frmTime>(dir.path());
    window->resize(800, 600);
    window->show();
    QApplication::processEvents();
    QGuiApplication::clipboard()->setText(text);
    Times times;
    QElapsedTimer timer;
    timer.start();
    window->findChild<QAction *>(QStringLiteral("mnuExcelpaste"))->trigger();
    window->repaint();
    times.paste = elapsedms(timer);
    if (window->timetable().entrycount != rows)
        qFatal("pasted %d rows of %d", window->timetable().entrycount, rows);
    QApplication::processEvents();

    timer.start();
    window->findChild<QAction *>(QStringLiteral("mnuNextday"))->trigger();
    window->repaint();
    times.step = elapsedms(timer);
    if (window->timetable().schedulelines.size() != 1 || window->timetable().entrycount != 0)
        qFatal("the pasted page was not stored");

    timer.start();
    window->quitwithoutsaving();
    window.reset();
    times.close = elapsedms(timer);
    return times;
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
    const Size sizes[] = {{1000, 10}, {10000, 5}, {100000, 3}};
    std::vector<double> perrow;
    for (const Size size : sizes) {
        const QString text = copiedrows(size.rows);
        const Figures split = measure(
            std::max(3, 200000 / size.rows), [&] { hourboard::readcliptable(text); }, 1);
        print(QStringLiteral("split %1 rows").arg(size.rows).toUtf8().constData(), split);

        std::vector<double> pastes, steps, closes;
        pasteonce(text, size.rows); // warm-up
        for (int run = 0; run < size.runs; ++run) {
            const Times times = pasteonce(text, size.rows);
            pastes.push_back(times.paste);
            steps.push_back(times.step);
            closes.push_back(times.close);
        }
        const Figures paste = summarise(pastes);
        print(QStringLiteral("paste %1 rows through the menu").arg(size.rows).toUtf8().constData(),
              paste);
        print(QStringLiteral("  then step to the next day").toUtf8().constData(), summarise(steps));
        print(QStringLiteral("  then end the window").toUtf8().constData(), summarise(closes));
        perrow.push_back(paste.median / size.rows);
        std::printf("  per row %.4f ms\n", perrow.back());
    }
    std::printf("per row at 100000 / per row at 1000: %.2f (at most 2)\n",
                perrow.back() / perrow.front());
    return 0;
}
