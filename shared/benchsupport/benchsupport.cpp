/*
 * Timing helpers for the benchmarks. measure runs the work a few times unrecorded, then times each
 * run in milliseconds; summarise turns the times into figures, and print writes them on one line.
 * followchanges times, for each run, how long after a change the widget is first painted showing
 * it, by watching its paint events with PaintWatch while a nested event loop waits; PaintCounter
 * only counts paints and keeps the last painted rectangle.
 */
#include "shared/benchsupport/benchsupport.h"

#include "shared/ui/application.h"
#include "shared/ui/messages.h"

#include <QApplication>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <numeric>

namespace benchsupport {

void preferoffscreen()
{
    // Only when unset or empty, so a platform named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void setupbenchmark(QApplication &app)
{
    shared::setupapplication(app);
    shared::messages::setautomatic(true);
}

double elapsedms(const QElapsedTimer &timer)
{
    // 2,500,000 ns elapsed gives 2.5 ms.
    return double(timer.nsecsElapsed()) / 1e6;
}

Figures summarise(std::vector<double> milliseconds)
{
    Figures figures;
    // No times give the default figures, with no division by zero in the mean.
    if (milliseconds.empty())
        return figures;
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&](double share) {
        // The index is truncated: for 50 runs, 0.5×49 = 24.5 picks index 24, 0.1 picks 4 and 0.9
        // picks 44; one run gives index 0 for all.
        return milliseconds[std::size_t(share * double(milliseconds.size() - 1))];
    };
    figures.runs = int(milliseconds.size());
    figures.median = at(0.5);
    figures.p10 = at(0.1);
    figures.p90 = at(0.9);
    figures.lowest = milliseconds.front();
    figures.highest = milliseconds.back();
    figures.mean = std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) /
                   double(milliseconds.size());
    return figures;
}

Figures measure(int runs, const std::function<void()> &work, int warmup)
{
    // Warm-up runs are not timed.
    for (int i = 0; i < warmup; ++i)
        work();
    std::vector<double> milliseconds;
    milliseconds.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        milliseconds.push_back(elapsedms(timer));
    }
    return summarise(std::move(milliseconds));
}

void print(const char *what, const Figures &f)
{
    // The mean and the lowest time are left out of the line.
    std::printf("%-56s runs %5d  median %8.3f ms  10%% %8.3f  90%% %8.3f  max %8.3f\n", what,
                f.runs, f.median, f.p10, f.p90, f.highest);
}

bool PaintCounter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        ++paints;
        lastpainted = static_cast<QPaintEvent *>(event)->rect();
    }
    // False lets every paint go on; the filter only watches.
    return false;
}

namespace {

// Notes when the widget is first painted with the change, and ends the wait.
class PaintWatch : public QObject
{
public:
    const QElapsedTimer *clock = nullptr;
    QEventLoop *loop = nullptr;
    std::function<bool()> shown;
    qint64 paintedat = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only the first paint of a run that already shows the change is noted, and only while a
        // wait is running.
        if (event->type() == QEvent::Paint && loop && paintedat < 0 && shown()) {
            paintedat = clock->nsecsElapsed();
            // The quit is queued, so the loop ends once this paint has been handled.
            QTimer::singleShot(0, loop, &QEventLoop::quit);
        }
        return false;
    }
};

} // namespace

Figures followchanges(QWidget *painted, int runs, double quiettime,
                      const std::function<void(int run)> &change,
                      const std::function<bool()> &shown)
{
    QElapsedTimer clock;
    clock.start();
    PaintWatch watch;
    watch.clock = &clock;
    watch.shown = shown;
    painted->installEventFilter(&watch);
    std::vector<double> added;
    for (int run = 0; run < runs; ++run) {
        QEventLoop loop;
        watch.loop = &loop;
        watch.paintedat = -1;
        change(run);
        // Taken after change returns, so the time spent making the change is not counted.
        const qint64 still = clock.nsecsElapsed();
        // At most five seconds are waited; a run with no paint by then stops the benchmark.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        watch.loop = nullptr;
        if (watch.paintedat < 0 || !shown())
            qFatal("the change was not shown");
        // The quiet time is taken off: painted 260 ms after the change with quiettime 250 counts
        // as 10 ms.
        added.push_back(double(watch.paintedat - still) / 1e6 - quiettime);
        QEventLoop pause;
        // The next change waits quiettime milliseconds, truncated to whole milliseconds.
        QTimer::singleShot(int(quiettime), &pause, &QEventLoop::quit);
        pause.exec();
    }
    painted->removeEventFilter(&watch);
    return summarise(added);
}

} // namespace benchsupport
