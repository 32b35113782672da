#pragma once
// Helpers for the suite's benchmark programs: the same start-up for all of them, timing, and
// one way of summing up and printing the figures.

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

class QApplication;
class QEventLoop;

namespace benchsupport {

// Benchmarks run on the offscreen platform unless QT_QPA_PLATFORM names another. Call before
// the QApplication is made.
void preferoffscreen();

// The suite's font and Japanese Qt dialogs; message boxes are answered without showing.
void setupbenchmark(QApplication &app);

double elapsedms(const QElapsedTimer &timer);

struct Figures
{
    int runs = 0;
    double median = 0;
    double mean = 0;
    double p10 = 0;
    double p90 = 0;
    double lowest = 0;
    double highest = 0;
};

Figures summarise(std::vector<double> milliseconds);

// Times work runs times, after warmup untimed runs.
Figures measure(int runs, const std::function<void()> &work, int warmup = 0);

// One line: what was timed, the number of runs, the median and the spread.
void print(const char *what, const Figures &figures);

// Notes the time of the first paint event a widget receives once shown() holds (installed as
// its event filter), on the clock given, and then ends the loop waiting for it: the moment a
// change made elsewhere is on the screen.
class PaintWatch : public QObject
{
public:
    QElapsedTimer *clock = nullptr;
    QEventLoop *loop = nullptr;
    std::function<bool()> shown;
    qint64 paintedat = -1; // nanoseconds on clock; −1 until painted

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Counts the paint events a widget receives (installed as its event filter), to show that
// every round really painted, and keeps the rectangle of the last one.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    QRect lastpainted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace benchsupport
